// The prepared-page store: page order under insert, clone and delete, and the XML round trip.
#include "report/PreparedPages.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a page whose single text item carries the caption, so the tests can tell pages apart by
// reading it back with Captions. The default paper is A4 portrait in millimetres; passing 297, 210
// turns it on its side and makes the page recognisable by its size too.
TfrxPreparedPage PageWithCaption(const QString& caption, double width = 210, double height = 297)
{
    TfrxPreparedPage page;
    page.PaperWidth = width;
    page.PaperHeight = height;
    TfrxPreparedItem item;
    item.Bounds = QRectF(10, 10, 50, 5);
    item.Text = caption;
    page.Items.push_back(item);
    return page;
}

QStringList Captions(const TfrxPreparedPages& pages)
{
    QStringList out;
    // Only the first item counts, so a page's caption has to be its first item; a page without
    // items shows as "-".
    for (const TfrxPreparedPage& p : pages.Pages())
        out << (p.Items.empty() ? QStringLiteral("-") : p.Items.front().Text);
    return out;
}

} // namespace

TEST(PreparedPages, InsertCloneDeleteKeepOrder)
{
    TfrxPreparedPages pages;
    pages.AddPage(PageWithCaption("A"));
    pages.AddPage(PageWithCaption("B", 297, 210));
    pages.InsertPage(1, PageWithCaption("X"));
    EXPECT_EQ(Captions(pages), QStringList({"A", "X", "B"}));
    pages.InsertPage(99, PageWithCaption("Z")); // past the end appends
    pages.InsertPage(-3, PageWithCaption("F")); // before the start goes first
    EXPECT_EQ(Captions(pages), QStringList({"F", "A", "X", "B", "Z"}));

    // An empty page takes its model's paper, not its items.
    TfrxPreparedPage& empty = pages.InsertEmptyPage(1, 3);
    // The model index counts pages before the insertion: 3 is B in F, A, X, B, Z, which has the
    // 297 x 210 paper. Counted afterwards, 3 would be X with 210 x 297, and the next two checks
    // would fail.
    EXPECT_TRUE(empty.Items.empty());
    EXPECT_EQ(empty.PaperWidth, 297);
    EXPECT_EQ(empty.PaperHeight, 210);
    EXPECT_EQ(Captions(pages), QStringList({"F", "-", "A", "X", "B", "Z"}));

    pages.ClonePage(2);     // appended
    pages.ClonePage(4, 0);  // to the front
    EXPECT_EQ(Captions(pages), QStringList({"B", "F", "-", "A", "X", "B", "Z", "A"}));
    // The clone at the front pushed its original from index 4 to 5.
    EXPECT_EQ(pages.Page(0), pages.Page(5));

    // A clone is independent of its original.
    pages.Page(0).Items.front().Text = "changed";
    EXPECT_EQ(pages.Page(5).Items.front().Text, "B");

    // Takes both clones off again. The count is read after the first deletion, so the second call
    // removes index 6 of the seven pages left.
    pages.DeletePage(0);
    pages.DeletePage(pages.Count() - 1);
    EXPECT_EQ(Captions(pages), QStringList({"F", "-", "A", "X", "B", "Z"}));

    // Six pages remain, so 6 is the first index out of range. InsertPage moves a bad position to
    // the nearest end, but a bad index of an existing page throws, and so does a bad model index
    // even when the position, here 0, is fine.
    EXPECT_THROW(pages.Page(6), EAssertionFailed);
    EXPECT_THROW(pages.Page(-1), EAssertionFailed);
    EXPECT_THROW(pages.DeletePage(6), EAssertionFailed);
    EXPECT_THROW(pages.ClonePage(6), EAssertionFailed);
    EXPECT_THROW(pages.InsertEmptyPage(0, 6), EAssertionFailed);
    pages.Clear();
    EXPECT_EQ(pages.Count(), 0);
}

// The copies of a multi-copy print land after the originals, one run of pages per copy:
// copy j of page i is inserted at n - 1 + j * (i + 1).
TEST(PreparedPages, CopiesInsertedAtTheirPositions)
{
    TfrxPreparedPages pages;
    pages.AddPage(PageWithCaption("1"));
    pages.AddPage(PageWithCaption("2", 297, 210));
    // Taken before the loop because Count() grows with every insertion. The formula needs the
    // number of originals, and they keep indexes 0 to n - 1 since no copy goes in before n.
    const int n = pages.Count();
    const int copies = 2;
    for (int i = 0; i < n; ++i)
        for (int j = 1; j <= copies; ++j) {
            const QString caption = pages.Page(i).Items.front().Text + QStringLiteral("c%1").arg(j);
            // With n = 2 and two copies, page 0 goes to 2 and 3, giving 1, 2, 1c1, 1c2. Page 1
            // then goes to 3 and 5: 2c1 slips in before 1c2, and 2c2 ends the list.
            TfrxPreparedPage& page = pages.InsertEmptyPage(n - 1 + j * (i + 1), i);
            page.Items.push_back(PageWithCaption(caption).Items.front());
        }
    EXPECT_EQ(Captions(pages), QStringList({"1", "2", "1c1", "2c1", "1c2", "2c2"}));
    EXPECT_EQ(pages.Page(3).PaperWidth, 297);
    EXPECT_EQ(pages.Page(4).PaperWidth, 210);
}

TEST(PreparedPages, XmlRoundTripIsExact)
{
    TfrxPreparedPages pages;
    TfrxPreparedPage& p1 = pages.AddPage();
    p1.PaperWidth = 297;
    p1.PaperHeight = 210;
    p1.Orientation = TfrxPageOrientation::Landscape;
    p1.PaperSize = psA4;
    p1.LeftMargin = 7.25;
    // A third has no finite binary or decimal form, so the text needs up to 17 significant digits
    // to give the same double back.
    p1.TopMargin = 1.0 / 3.0;

    TfrxPreparedItem text;
    text.Kind = TfrxItemKind::Text;
    text.Bounds = QRectF(12.7, 0.1 + 0.2, 80.125, 4.5);
    // Each part is something XML can lose: outer spaces, a CR LF pair that parsers turn into a
    // single LF, markup characters, a control character XML 1.0 forbids even as a reference, and
    // letters outside ASCII.
    text.Text = QStringLiteral("  Lembar ke-1\r\n<&> \"quoted\" \x01 ünïcødé  ");
    text.Value = 1234.5678;
    text.Edit().Font = {QStringLiteral("Courier New"), 8.5, true, true, true, true};
    text.Edit().FontColor = QColor(10, 20, 30, 40);
    text.Edit().FillColor = QColor(Qt::yellow);
    text.Edit().HAlign = TfrxHAlign::Right;
    text.Edit().VAlign = TfrxVAlign::Center;
    text.Edit().WordWrap = false;
    text.Edit().Rotation = 90;
    text.Edit().GapX = 1.5;
    text.Edit().GapY = 0;
    text.Edit().Frame = {fsLeft | fsBottom, 2.5, QColor(Qt::red), TfrxLineStyle::DashDot};
    text.Edit().Name = QStringLiteral("Memo1");
    text.TagStr = QStringLiteral("ACCOUNTNO");
    text.Edit().Hint = QStringLiteral("drill here");
    text.Edit().Tag = -17;
    text.Edit().Cursor = 214;
    text.Edit().Printable = false;
    text.Edit().OnPreviewClick = QStringLiteral("Memo1OnPreviewClick");
    text.Edit().OnPreviewDblClick = QStringLiteral("Memo1OnPreviewDblClick");
    // One entry per kind of value that must keep its type: 1 << 40 does not fit in 32 bits, the
    // time has 6 milliseconds, and an invalid QVariant is a different entry from VarNull().
    text.Edit().Data = {{"Column", 3},
                 {"Key", QStringLiteral("INV/001")},
                 {"Date", QDate(2026, 2, 28)},
                 {"When", QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6))},
                 {"Big", qlonglong(1) << 40},
                 {"Flag", true},
                 {"Nested", QVariantMap{{"a", QVariantList{1, "x", 2.25}}}},
                 {"Nothing", QVariant()},
                 {"Null", VarNull()},
                 {"Amount", QVariant::fromValue(Currency::FromRaw(-123456789012345))},
                 {"Posted", QVariant::fromValue(TDateTime(46000.123456789))}};
    p1.Items.push_back(text);

    TfrxPreparedItem line;
    line.Kind = TfrxItemKind::Line;
    // A horizontal line has zero height, so QRectF::isEmpty() is true for these bounds although
    // they are meaningful.
    line.Bounds = QRectF(0, 50, 100, 0);
    line.Edit().Pen = {0.5, QColor(Qt::blue), TfrxLineStyle::Double};
    p1.Items.push_back(line);

    TfrxPreparedItem picture;
    picture.Kind = TfrxItemKind::Picture;
    picture.Bounds = QRectF(1, 2, 3, 4);
    picture.Edit().Picture = QImage(5, 3, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it is filled before anything compares it. The
    // alpha of 200 tests transparency, and the green pixel in the last column and row shows up
    // flipped or cut-off images.
    picture.Edit().Picture.fill(QColor(1, 2, 3, 200));
    picture.Edit().Picture.setPixelColor(4, 2, QColor(Qt::green));
    picture.Edit().Stretch = false;
    picture.Edit().KeepAspect = false;
    picture.Edit().Center = true;
    p1.Items.push_back(picture);

    TfrxPreparedPage& p2 = pages.AddPage();
    TfrxPreparedItem barcode;
    barcode.Kind = TfrxItemKind::Barcode;
    barcode.Bounds = QRectF(5, 5, 40, 12);
    barcode.Edit().BarcodeType = TfrxBarcodeType::Code128C;
    // The leading zero is lost if the text is ever treated as a number.
    barcode.Edit().BarcodeText = QStringLiteral("0123456789");
    barcode.Edit().BarcodeShowText = false;
    p2.Items.push_back(barcode);
    TfrxPreparedItem shape;
    shape.Kind = TfrxItemKind::Ellipse;
    shape.Bounds = QRectF(5, 30, 20, 10);
    shape.Value = QStringLiteral("");
    p2.Items.push_back(shape);
    pages.AddPage(); // an empty page survives too

    TfrxPreparedPages back;
    back.LoadFromString(pages.SaveToString());
    // Stops the test here on a wrong count, since the checks below index into the pages.
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.Page(0).Items.at(0).Text, text.Text);
    EXPECT_EQ(back.Page(0).Items.at(0).Style->Data, text.Style->Data);
    // Checked apart from the comparison of whole pages because QVariant equality may convert
    // between numeric types.
    EXPECT_EQ(back.Page(0).Items.at(0).Value.typeId(), QMetaType::Double);
    EXPECT_TRUE(VarIsCurrency(back.Page(0).Items.at(0).Style->Data.value("Amount")));
    EXPECT_TRUE(VarIsNull(back.Page(0).Items.at(0).Style->Data.value("Null")));
    EXPECT_TRUE(back == pages);

    // Through a file as well.
    QTemporaryDir dir;
    const QString file = dir.filePath("report.kpr");
    pages.SaveToFile(file);
    TfrxPreparedPages fromFile;
    fromFile.LoadFromFile(file);
    EXPECT_TRUE(fromFile == pages);
}

TEST(PreparedPages, LoadRejectsForeignTextAndKeepsPages)
{
    TfrxPreparedPages pages;
    pages.AddPage(PageWithCaption("kept"));
    const char* bad[] = {
        "",
        "<html/>",
        "<PreparedReport><Page PaperWidth=\"abc\"/></PreparedReport>",
        "<PreparedReport><Page><Item Kind=\"Blob\"/></Page></PreparedReport>",
        "<PreparedReport><Page><Item Kind=\"Text\" HAlign=\"9\"/></Page></PreparedReport>",
        "<PreparedReport><Page><Item Kind=\"Text\"><Text>unclosed</Item></Page></PreparedReport>",
    };
    // The same store serves every case, so a load that fails must leave the pages as they were.
    // The unclosed element matters most: the error comes only after a page and an item have been
    // started.
    for (const char* xml : bad) {
        SCOPED_TRACE(xml);
        EXPECT_THROW(pages.LoadFromString(QString::fromUtf8(xml)), EConvertError);
        EXPECT_EQ(Captions(pages), QStringList({"kept"}));
    }
    // Trouble with the file itself raises EInOutError, unlike bad content, which raises
    // EConvertError. Saving does not create the missing directory.
    EXPECT_THROW(pages.LoadFromFile(QStringLiteral("/nonexistent/dir/report.kpr")), EInOutError);
    EXPECT_THROW(pages.SaveToFile(QStringLiteral("/nonexistent/dir/report.kpr")), EInOutError);
}
