/*
 * Paints prepared pages through a QPainter, turning millimetres into device pixels with a single
 * scale. frxRenderPage lays down the white paper and passes the items in list order to
 * frxRenderItem, which converts the bounds and picks a drawing routine by kind. Text, pictures and
 * barcodes are painted as fill, content and frame, in that order, so the frame lies on top. The
 * routines share the painter and change its pen, clip and transform, so they depend on the save
 * and restore pairs around them.
 */
#include "report/ReportRender.h"

#include "report/Barcode128.h"
#include "rtl/SysUtils.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPaintDevice>
#include <cmath>

namespace ReportRenderDetail {

// Double maps to a solid pen because StrokeLine draws the pair itself. DrawShape has no such step,
// so a shape with a double pen gets one solid outline.
Qt::PenStyle PenStyleOf(TfrxLineStyle style)
{
    switch (style) {
    case TfrxLineStyle::Dash: return Qt::DashLine;
    case TfrxLineStyle::Dot: return Qt::DotLine;
    case TfrxLineStyle::DashDot: return Qt::DashDotLine;
    case TfrxLineStyle::DashDotDot: return Qt::DashDotDotLine;
    case TfrxLineStyle::Solid:
    case TfrxLineStyle::Double: return Qt::SolidLine;
    }
    return Qt::SolidLine;
}

// A line of the given device width; a double line is two lines a third of the width each,
// one third apart, centred on the line.
void StrokeLine(QPainter& p, QPointF a, QPointF b, const QColor& color, double width, TfrxLineStyle style)
{
    // A zero width has to stop here, since Qt draws a pen of width 0 as a one-pixel line.
    if (width <= 0 || !color.isValid())
        return;
    if (style != TfrxLineStyle::Double) {
        QPen pen(color, width, PenStyleOf(style), Qt::FlatCap);
        p.setPen(pen);
        p.drawLine(a, b);
        return;
    }
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    // Without a length there is no direction, and the normal below would divide by zero.
    if (len <= 0)
        return;
    const QPointF normal(-d.y() / len, d.x() / len);
    const double thin = std::max(width / 3.0, 0.5);
    QPen pen(color, thin, Qt::SolidLine, Qt::FlatCap);
    p.setPen(pen);
    const QPointF off = normal * thin;
    p.drawLine(a - off, b - off);
    p.drawLine(a + off, b + off);
}

QString NormalizedLines(const QString& text)
{
    QString s = text;
    // Pairs go first; otherwise the next replacement would turn each "\r\n" into two line breaks.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

int AlignmentFlags(const TfrxPreparedItem& item)
{
    int flags = 0;
    switch (item.Style->HAlign) {
    case TfrxHAlign::Left: flags |= Qt::AlignLeft; break;
    case TfrxHAlign::Right: flags |= Qt::AlignRight; break;
    case TfrxHAlign::Center: flags |= Qt::AlignHCenter; break;
    case TfrxHAlign::Justify: flags |= Qt::AlignJustify; break;
    }
    switch (item.Style->VAlign) {
    case TfrxVAlign::Top: flags |= Qt::AlignTop; break;
    case TfrxVAlign::Bottom: flags |= Qt::AlignBottom; break;
    case TfrxVAlign::Center: flags |= Qt::AlignVCenter; break;
    }
    if (item.Style->WordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

void DrawFrame(QPainter& p, const TfrxPreparedFrame& frame, const QRectF& r, double scale)
{
    if (frame.Sides == fsNone)
        return;
    // The strokes are centred on the edges of the rectangle, so half of their width falls outside
    // it.
    const double w = frxPenWidth(frame.Width, scale);
    if (frame.Sides & fsTop)
        StrokeLine(p, r.topLeft(), r.topRight(), frame.Color, w, frame.Style);
    if (frame.Sides & fsBottom)
        StrokeLine(p, r.bottomLeft(), r.bottomRight(), frame.Color, w, frame.Style);
    if (frame.Sides & fsLeft)
        StrokeLine(p, r.topLeft(), r.bottomLeft(), frame.Color, w, frame.Style);
    if (frame.Sides & fsRight)
        StrokeLine(p, r.topRight(), r.bottomRight(), frame.Color, w, frame.Style);
}

void DrawText(QPainter& p, const TfrxPreparedItem& item, const QRectF& r, double scale, const TfrxRenderOptions& o)
{
    if (o.Background && item.Style->FillColor.isValid())
        p.fillRect(r, item.Style->FillColor);
    if (!item.Text.isEmpty()) {
        p.save();
        const QFont font = frxDeviceFont(item.Style->Font, scale, p.device());
        // Brings any angle into 0 to 359: -90 becomes 270 and 450 becomes 90.
        const int rotation = ((item.Style->Rotation % 360) + 360) % 360;
        // A box lower than one line of its font (a label laid out a few points short) still shows
        // that line whole: the box grows on the side the text runs over, so that descenders and
        // commas are not cut; what the box cuts sideways and the lines below the first stay cut.
        QRectF clip = r;
        const double line = QFontMetricsF(font, p.device()).height() + 2 * item.Style->GapY * scale;
        // For a line of 20 in a box of 14, the missing 6 goes below for Top, above for Bottom, and
        // 3 to each side for Center. Fill and frame keep the original box.
        if (rotation == 0 && clip.height() < line) {
            const double more = line - clip.height();
            switch (item.Style->VAlign) {
            case TfrxVAlign::Top: clip.setBottom(clip.bottom() + more); break;
            case TfrxVAlign::Bottom: clip.setTop(clip.top() - more); break;
            case TfrxVAlign::Center: clip.adjust(0, -more / 2, 0, more / 2); break;
            }
        }
        // Intersecting keeps a clip the caller has already set. It is set before the rotation, so
        // it stays an upright box.
        p.setClipRect(clip, Qt::IntersectClip);
        p.setFont(font);
        p.setPen(item.Style->FontColor.isValid() ? item.Style->FontColor : QColor(Qt::black));
        QRectF inner = clip.adjusted(item.Style->GapX * scale, item.Style->GapY * scale, -item.Style->GapX * scale,
                                     -item.Style->GapY * scale);
        if (rotation != 0) {
            p.translate(r.center());
            p.rotate(-rotation);
            const bool quarter = rotation == 90 || rotation == 270;
            const double w = quarter ? inner.height() : inner.width();
            const double h = quarter ? inner.width() : inner.height();
            inner = QRectF(-w / 2, -h / 2, w, h);
        }
        p.drawText(inner, AlignmentFlags(item), NormalizedLines(item.Text));
        p.restore();
    }
    // Drawn after the restore, so neither the clip nor the rotation touches the frame.
    DrawFrame(p, item.Style->Frame, r, scale);
}

void DrawShape(QPainter& p, const TfrxPreparedItem& item, const QRectF& r, double scale, const TfrxRenderOptions& o)
{
    const double w = frxPenWidth(item.Style->Pen.Width, scale);
    p.save();
    p.setBrush(o.Background && item.Style->FillColor.isValid() ? QBrush(item.Style->FillColor) : QBrush(Qt::NoBrush));
    // NoPen is needed for a zero width, which would otherwise still give a thin outline.
    if (w > 0 && item.Style->Pen.Color.isValid())
        p.setPen(QPen(item.Style->Pen.Color, w, PenStyleOf(item.Style->Pen.Style)));
    else
        p.setPen(Qt::NoPen);
    if (item.Kind == TfrxItemKind::Ellipse)
        p.drawEllipse(r);
    else if (item.Kind == TfrxItemKind::Diamond)
        p.drawPolygon(QPolygonF{QPointF(r.center().x(), r.top()), QPointF(r.right(), r.center().y()),
                                QPointF(r.center().x(), r.bottom()), QPointF(r.left(), r.center().y())});
    else
        p.drawRect(r);
    p.restore();
}

void DrawPicture(QPainter& p, const TfrxPreparedItem& item, const QRectF& r, double scale, const TfrxRenderOptions& o)
{
    if (o.Background && item.Style->FillColor.isValid())
        p.fillRect(r, item.Style->FillColor);
    const QImage& img = item.Style->Picture;
    if (!img.isNull() && r.width() > 0 && r.height() > 0) {
        QSizeF size;
        // KeepAspect counts only together with Stretch: a 400 x 200 picture in a 100 x 100 box
        // becomes 100 x 50.
        if (item.Style->Stretch) {
            size = r.size();
            if (item.Style->KeepAspect)
                size = QSizeF(img.size()).scaled(r.size(), Qt::KeepAspectRatio);
        } else {
            // Natural size: the picture's own resolution, 96 dots per inch when it has none.
            const double dpmX = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() : 96.0 / 0.0254;
            const double dpmY = img.dotsPerMeterY() > 0 ? img.dotsPerMeterY() : 96.0 / 0.0254;
            // Dots divided by dots per metre give metres, hence the 1000 to reach millimetres. At
            // 96 dots per inch, about 3780 per metre, 378 dots come to roughly 100 mm.
            size = QSizeF(img.width() / dpmX * 1000.0 * scale, img.height() / dpmY * 1000.0 * scale);
        }
        QPointF at = r.topLeft();
        // A centred picture larger than the box starts outside it and is cut equally on opposite
        // sides.
        if (item.Style->Center)
            at = r.center() - QPointF(size.width() / 2, size.height() / 2);
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRectF(at, size), img);
        p.restore();
    }
    DrawFrame(p, item.Style->Frame, r, scale);
}

void DrawBarcode(QPainter& p, const TfrxPreparedItem& item, const QRectF& r, double scale, const TfrxRenderOptions& o)
{
    if (o.Background && item.Style->FillColor.isValid())
        p.fillRect(r, item.Style->FillColor);
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    const QFont font = frxDeviceFont(item.Style->Font, scale, p.device());
    p.setFont(font);
    try {
        // Encoding comes before the first bar, so when it raises, the message is not painted over
        // half a barcode.
        const Barcode128::TEncoding code = Barcode128::Encode(item.Style->BarcodeText, item.Style->BarcodeType);
        const double textHeight = item.Style->BarcodeShowText ? QFontMetricsF(font, p.device()).height() : 0.0;
        // The caption takes its height from the bottom of the box; a box lower than the caption
        // gets no bars.
        const double barsHeight = std::max(0.0, r.height() - textHeight);
        const double module = r.width() / code.Modules.size();
        const QColor ink = item.Style->FontColor.isValid() ? item.Style->FontColor : QColor(Qt::black);
        int i = 0;
        const int n = static_cast<int>(code.Modules.size());
        // Each run of ones becomes one rectangle, because separate modules at fractional positions
        // could show hairlines between them. "1101" gives a bar over modules 0 to 1 and another
        // over module 3.
        while (i < n) {
            if (code.Modules[i] != QLatin1Char('1')) {
                ++i;
                continue;
            }
            int j = i;
            while (j < n && code.Modules[j] == QLatin1Char('1'))
                ++j;
            p.fillRect(QRectF(r.left() + i * module, r.top(), (j - i) * module, barsHeight), ink);
            i = j;
        }
        if (item.Style->BarcodeShowText) {
            p.setPen(ink);
            p.drawText(QRectF(r.left(), r.top() + barsHeight, r.width(), textHeight), Qt::AlignHCenter | Qt::AlignTop,
                       item.Style->BarcodeText);
        }
    } catch (const Exception& e) {
        // A text the symbology cannot carry shows the reason in place of the bars.
        p.setPen(QColor(Qt::red));
        p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, e.Message());
    }
    p.restore();
    DrawFrame(p, item.Style->Frame, r, scale);
}

} // namespace ReportRenderDetail

QRectF frxToDevice(const QRectF& mm, double scale, QPointF origin)
{
    return QRectF(origin.x() + mm.left() * scale, origin.y() + mm.top() * scale, mm.width() * scale, mm.height() * scale);
}

double frxPenWidth(double designerPixels, double scale)
{
    return designerPixels <= 0 ? 0.0 : frxPixelsToMm(designerPixels) * scale;
}

QFont frxDeviceFont(const TfrxPreparedFont& f, double scale, const QPaintDevice* device)
{
    QFont font(f.Family);
    // Wanted height in device pixels: points -> millimetres -> device pixels; the device turns
    // points into pixels with its own logical resolution, so divide that out again.
    const double wantedPixels = f.Size * frxMmPerInch / 72.0 * scale;
    const double dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
    // Qt accepts only point sizes above zero, hence the floor.
    font.setPointSizeF(std::max(wantedPixels * 72.0 / dpi, 0.1));
    font.setBold(f.Bold);
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    font.setStrikeOut(f.StrikeOut);
    // Hinting would fit glyphs to the pixel grid and change text widths from one resolution to
    // another.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void frxRenderItem(QPainter& painter, const TfrxPreparedItem& item, double scale, QPointF origin,
                   const TfrxRenderOptions& options)
{
    using namespace ReportRenderDetail;
    if (options.Printing && !item.Style->Printable)
        return;
    const QRectF r = frxToDevice(item.Bounds, scale, origin);
    switch (item.Kind) {
    case TfrxItemKind::Text: DrawText(painter, item, r, scale, options); break;
    case TfrxItemKind::Line:
        // The bounds are not normalized for a line, so a negative width or height keeps its
        // direction and can give the rising diagonal.
        StrokeLine(painter, r.topLeft(), r.bottomRight(), item.Style->Pen.Color, frxPenWidth(item.Style->Pen.Width, scale), item.Style->Pen.Style);
        break;
    case TfrxItemKind::Rect:
    case TfrxItemKind::Diamond:
    case TfrxItemKind::Ellipse: DrawShape(painter, item, r.normalized(), scale, options); break;
    case TfrxItemKind::Picture: DrawPicture(painter, item, r.normalized(), scale, options); break;
    case TfrxItemKind::Barcode: DrawBarcode(painter, item, r.normalized(), scale, options); break;
    }
}

void frxRenderPage(QPainter& painter, const TfrxPreparedPage& page, double scale, QPointF origin,
                   const TfrxRenderOptions& options)
{
    painter.save();
    // Covers the whole paper; without it the items go over whatever the painter already shows.
    if (options.PageBackground)
        painter.fillRect(QRectF(origin, QSizeF(page.PaperWidth * scale, page.PaperHeight * scale)), Qt::white);
    for (const TfrxPreparedItem& item : page.Items) {
        painter.save();
        frxRenderItem(painter, item, scale, origin, options);
        painter.restore();
    }
    painter.restore();
}
