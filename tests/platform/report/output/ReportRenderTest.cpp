// Painting prepared pages into images: text lands in its box and on its side of it, fills,
// lines, preview-only items, rotation, barcodes module by module, fonts the same size on
// devices of different resolution.
#include "report/Barcode128.h"
#include "report/ReportRender.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <gtest/gtest.h>

namespace {

constexpr double RenderScale = 4.0; // pixels per mm

QImage RenderPage(const TfrxPreparedPage& page, const TfrxRenderOptions& options = {}, double scale = RenderScale)
{
    QImage img(qRound(page.PaperWidth * scale), qRound(page.PaperHeight * scale), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    frxRenderPage(p, page, scale, {}, options);
    p.end();
    return img;
}

bool IsDark(QRgb c) { return qGray(c) < 128 && qAlpha(c) > 128; }

// Dark pixels inside a rectangle given in millimetres.
int DarkPixels(const QImage& img, const QRectF& mm, double scale = RenderScale)
{
    const QRect r = frxToDevice(mm, scale).toAlignedRect().intersected(img.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += IsDark(img.pixel(x, y)) ? 1 : 0;
    return n;
}

// The ink's extent inside a rectangle in millimetres, in pixels.
QRect InkBox(const QImage& img, const QRectF& mm)
{
    const QRect r = frxToDevice(mm, RenderScale).toAlignedRect().intersected(img.rect());
    QRect box;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (IsDark(img.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

TfrxPreparedItem TextItem(const QString& text, const QRectF& bounds, TfrxHAlign h = TfrxHAlign::Left,
                          TfrxVAlign v = TfrxVAlign::Top)
{
    TfrxPreparedItem it;
    it.Kind = TfrxItemKind::Text;
    it.Text = text;
    it.Bounds = bounds;
    it.Edit().Font.Size = 14;
    it.Edit().Font.Bold = true;
    it.Edit().HAlign = h;
    it.Edit().VAlign = v;
    it.Edit().WordWrap = false;
    return it;
}

} // namespace

TEST(ReportRender, PageIsWhiteAndTextFollowsAlignment)
{
    TfrxPreparedPage page;
    page.PaperWidth = 100;
    page.PaperHeight = 100;
    const struct {
        TfrxHAlign h;
        TfrxVAlign v;
        QRectF inkSide;  // where the ink must be (mm)
        QRectF emptySide; // where there must be none
    } cases[] = {
        {TfrxHAlign::Left, TfrxVAlign::Top, {10, 10, 40, 12}, {60, 10, 30, 30}},
        {TfrxHAlign::Right, TfrxVAlign::Top, {60, 10, 30, 12}, {10, 10, 40, 30}},
        {TfrxHAlign::Left, TfrxVAlign::Bottom, {10, 28, 40, 12}, {10, 10, 80, 17}},
        {TfrxHAlign::Center, TfrxVAlign::Center, {30, 18, 40, 14}, {10, 10, 14, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.h) * 10 + int(c.v));
        page.Items = {TextItem(QStringLiteral("MMMM"), QRectF(10, 10, 80, 30), c.h, c.v)};
        const QImage img = RenderPage(page);
        EXPECT_EQ(img.pixel(1, 1), qRgb(255, 255, 255));
        EXPECT_GT(DarkPixels(img, c.inkSide), 50);
        EXPECT_EQ(DarkPixels(img, c.emptySide), 0);
        EXPECT_EQ(DarkPixels(img, QRectF(0, 0, 100, 9.5)), 0);    // nothing above the box
        EXPECT_EQ(DarkPixels(img, QRectF(0, 40.5, 100, 59)), 0);  // nor below it
    }
}

TEST(ReportRender, TextIsClippedToItsBoxAndWraps)
{
    TfrxPreparedPage page;
    page.PaperWidth = 100;
    page.PaperHeight = 60;
    TfrxPreparedItem wide = TextItem(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW"), QRectF(10, 5, 20, 10));
    TfrxPreparedItem wrapped = TextItem(QStringLiteral("WW WW WW"), QRectF(10, 25, 22, 30));
    wrapped.Edit().WordWrap = true;
    page.Items = {wide, wrapped};
    const QImage img = RenderPage(page);
    EXPECT_GT(DarkPixels(img, QRectF(10, 5, 20, 10)), 50);
    EXPECT_EQ(DarkPixels(img, QRectF(30.5, 5, 69, 10)), 0);
    // Three words in a narrow box make three lines: ink reaches well below the first line.
    const QRect ink = InkBox(img, QRectF(10, 25, 22, 30));
    EXPECT_GT(ink.height(), 2.5 * 14 * 25.4 / 72 * RenderScale * 0.6);
}

TEST(ReportRender, FillsLinesFramesAndShapes)
{
    TfrxPreparedPage page;
    page.PaperWidth = 100;
    page.PaperHeight = 100;
    TfrxPreparedItem fill;
    fill.Kind = TfrxItemKind::Text;
    fill.Bounds = QRectF(10, 10, 20, 10);
    fill.Edit().FillColor = QColor(Qt::red);
    fill.Edit().Frame = {fsBottom, 4, QColor(Qt::blue), TfrxLineStyle::Solid};
    TfrxPreparedItem line;
    line.Kind = TfrxItemKind::Line;
    line.Bounds = QRectF(10, 50, 80, 0);
    line.Edit().Pen.Width = 4;
    TfrxPreparedItem ellipse;
    ellipse.Kind = TfrxItemKind::Ellipse;
    ellipse.Bounds = QRectF(60, 60, 30, 30);
    ellipse.Edit().FillColor = QColor(Qt::green);
    ellipse.Edit().Pen.Width = 0;
    page.Items = {fill, line, ellipse};

    const QImage img = RenderPage(page);
    EXPECT_EQ(img.pixel(frxToDevice(QRectF(20, 15, 0, 0), RenderScale).topLeft().toPoint()), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(QPoint(20 * 4, 20 * 4)), qRgb(0, 0, 255));   // bottom frame line
    EXPECT_EQ(img.pixel(QPoint(50 * 4, 50 * 4)), qRgb(0, 0, 0));     // the line
    EXPECT_EQ(img.pixel(QPoint(50 * 4, 53 * 4)), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(QPoint(75 * 4, 75 * 4)), qRgb(0, 255, 0));   // ellipse centre
    EXPECT_EQ(img.pixel(QPoint(61 * 4, 61 * 4)), qRgb(255, 255, 255)); // outside the ellipse, inside its box

    // Without backgrounds the fills are gone, the lines stay.
    TfrxRenderOptions plain;
    plain.Background = false;
    const QImage bare = RenderPage(page, plain);
    EXPECT_EQ(bare.pixel(QPoint(20 * 4, 15 * 4)), qRgb(255, 255, 255));
    EXPECT_EQ(bare.pixel(QPoint(50 * 4, 50 * 4)), qRgb(0, 0, 0));
}

TEST(ReportRender, PreviewOnlyItemsAreNotPrinted)
{
    TfrxPreparedPage page;
    page.PaperWidth = 50;
    page.PaperHeight = 50;
    TfrxPreparedItem mark = TextItem(QStringLiteral("X"), QRectF(5, 5, 20, 20));
    mark.Edit().FillColor = QColor(Qt::black);
    mark.Edit().Printable = false;
    page.Items = {mark};
    EXPECT_GT(DarkPixels(RenderPage(page), QRectF(5, 5, 20, 20)), 1000);
    TfrxRenderOptions printing;
    printing.Printing = true;
    EXPECT_EQ(DarkPixels(RenderPage(page, printing), QRectF(5, 5, 20, 20)), 0);
}

TEST(ReportRender, RotatedTextRunsUpwards)
{
    TfrxPreparedPage page;
    page.PaperWidth = 100;
    page.PaperHeight = 100;
    TfrxPreparedItem text = TextItem(QStringLiteral("MMMMMMM"), QRectF(40, 10, 20, 80), TfrxHAlign::Center, TfrxVAlign::Center);
    text.Edit().Rotation = 90;
    page.Items = {text};
    const QRect ink = InkBox(RenderPage(page), text.Bounds);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.height(), 2 * ink.width());
}

TEST(ReportRender, BarcodeBarsFollowTheModules)
{
    const Barcode128::TEncoding code = Barcode128::Encode(QStringLiteral("12"), TfrxBarcodeType::Code128Auto);
    TfrxPreparedPage page;
    page.PaperWidth = 60;
    page.PaperHeight = 30;
    TfrxPreparedItem bc;
    bc.Kind = TfrxItemKind::Barcode;
    bc.Edit().BarcodeText = QStringLiteral("12");
    bc.Edit().BarcodeShowText = true;
    bc.Bounds = QRectF(5, 5, code.Modules.size(), 20); // one module per millimetre
    page.Items = {bc};
    const QImage img = RenderPage(page);
    QString seen;
    const int y = 7 * 4;
    for (int m = 0; m < code.Modules.size(); ++m)
        seen += IsDark(img.pixel((5 + m) * 4 + 2, y)) ? QLatin1Char('1') : QLatin1Char('0');
    EXPECT_EQ(seen, code.Modules);
    // The human-readable line lies below the bars: text ink in the lower part, gaps between.
    const int textRow = (5 + 20) * 4 - 6;
    int changes = 0;
    for (int x = 5 * 4; x < (5 + code.Modules.size()) * 4 - 1; ++x)
        changes += IsDark(img.pixel(x, textRow)) != IsDark(img.pixel(x + 1, textRow)) ? 1 : 0;
    EXPECT_LT(changes, 20); // bars would give ~2 changes per bar; two digits give a few
}

TEST(ReportRender, FontsHaveTheSameSizeOnEveryDevice)
{
    TfrxPreparedFont font;
    font.Size = 12;
    QImage screen(10, 10, QImage::Format_ARGB32);
    QImage printer(10, 10, QImage::Format_ARGB32);
    printer.setDotsPerMeterX(qRound(600 / 0.0254));
    printer.setDotsPerMeterY(qRound(600 / 0.0254));
    const double scale = 10;
    const double a = QFontMetricsF(frxDeviceFont(font, scale, &screen), &screen).height();
    const double b = QFontMetricsF(frxDeviceFont(font, scale, &printer), &printer).height();
    EXPECT_NEAR(a, b, a * 0.05);
    // 12 points is 4.23 mm: the line height is a little above that.
    EXPECT_GT(a, 4.23 * scale);
    EXPECT_LT(a, 4.23 * scale * 1.5);
}

// A label laid out a little lower than its font's line (as the printed-form templates lay their
// labels out: 15 screen pixels for a 10 point font) shows its line whole: the descenders of
// "Penjualan" and the comma of "1.000,50" are not cut, the ink is that of the same text in a box
// with room to spare. Lines below the first stay cut by the box.
TEST(ReportRender, ALabelLowerThanItsLineShowsTheLineWhole)
{
    const double templateHeight = 15 * 25.4 / 96;
    const auto ink = [](const QString& text, TfrxVAlign v, double height) {
        TfrxPreparedPage page;
        page.PaperWidth = 100;
        page.PaperHeight = 60;
        TfrxPreparedItem it = TextItem(text, QRectF(10, 20, 80, height), TfrxHAlign::Left, v);
        it.Edit().Font.Size = 10;
        it.Edit().Font.Bold = false;
        page.Items = {it};
        return InkBox(RenderPage(page), QRectF(0, 0, 100, 60));
    };
    for (const TfrxVAlign v : {TfrxVAlign::Top, TfrxVAlign::Center, TfrxVAlign::Bottom}) {
        SCOPED_TRACE(int(v));
        const QString text = QStringLiteral("Faktur Penjualan 1.000,50");
        EXPECT_EQ(ink(text, v, templateHeight).size(), ink(text, v, 12).size());
    }
    // A second line in a box of one stays out.
    const QRect two = ink(QStringLiteral("Faktur\nPenjualan"), TfrxVAlign::Top, templateHeight);
    EXPECT_EQ(two.size(), ink(QStringLiteral("Faktur"), TfrxVAlign::Top, 12).size());
}
