// The HTML and plain-text exports.
#include "report/ReportExport.h"

#include "report/Report.h"
#include "report/ReportPrint.h"
#include "rtl/SysUtils.h"

#include <QtCore/QFile>
#include <algorithm>
#include <cmath>

namespace ReportExportHtmlDetail {

QString Mm(double v) { return QString::number(v, 'f', 2) + QStringLiteral("mm"); }

// The HexRgb form has no alpha part, so callers that care about transparency must test it before
// they come here, as CellStyle does for the fill.
QString CssColor(const QColor& c) { return c.name(QColor::HexRgb); }

// Builds one border value, such as "1px dashed #000000", that CellStyle repeats for each side the
// frame has. CSS has no dash-dot line, so both dash-dot styles fall back to dashed.
QString BorderCss(const TfrxPreparedFrame& f)
{
    const char* style = "solid";
    switch (f.Style) {
    case TfrxLineStyle::Dash:
    case TfrxLineStyle::DashDot:
    case TfrxLineStyle::DashDotDot: style = "dashed"; break;
    case TfrxLineStyle::Dot: style = "dotted"; break;
    case TfrxLineStyle::Double: style = "double"; break;
    case TfrxLineStyle::Solid: break;
    }
    // A double border needs three pixels to show two lines with a gap between them, and the other
    // styles get at least one. A solid frame 0.5 wide becomes 1px, a double one 3px.
    const double px = f.Style == TfrxLineStyle::Double ? std::max(3.0, f.Width) : std::max(1.0, f.Width);
    return QStringLiteral("%1px %2 %3").arg(QString::number(px, 'g', 4), QLatin1String(style), CssColor(f.Color));
}

// Turns an item's style into the inline declarations of its table cell. Values a browser assumes
// anyway, such as left alignment and black text, are left out to keep the file small. The caller
// escapes the result for the attribute it stands in.
QString CellStyle(const TfrxPreparedItem& it)
{
    QStringList css;
    // An apostrophe in the family name would end the quoted CSS string early, so apostrophes are
    // removed.
    css << QStringLiteral("font-family:'%1'").arg(QString(it.Style->Font.Family).remove(QLatin1Char('\'')).toHtmlEscaped());
    css << QStringLiteral("font-size:%1pt").arg(QString::number(it.Style->Font.Size, 'g', 4));
    if (it.Style->Font.Bold)
        css << QStringLiteral("font-weight:bold");
    if (it.Style->Font.Italic)
        css << QStringLiteral("font-style:italic");
    // Both decorations must share one declaration, because a second text-decoration would replace
    // the first. With both set the value reads "underline line-through".
    if (it.Style->Font.Underline || it.Style->Font.StrikeOut)
        css << QStringLiteral("text-decoration:%1%2")
                   .arg(it.Style->Font.Underline ? QStringLiteral("underline") : QString(),
                        it.Style->Font.StrikeOut ? QStringLiteral(" line-through") : QString());
    if (it.Style->FontColor.isValid() && it.Style->FontColor != QColor(Qt::black))
        css << QStringLiteral("color:") + CssColor(it.Style->FontColor);
    // A colour that is not set or is fully transparent writes no background, so that it does not
    // turn into a solid fill once CssColor drops the alpha.
    if (it.Style->FillColor.isValid() && it.Style->FillColor.alpha() > 0)
        css << QStringLiteral("background:") + CssColor(it.Style->FillColor);
    switch (it.Style->HAlign) {
    case TfrxHAlign::Left: break;
    case TfrxHAlign::Right: css << QStringLiteral("text-align:right"); break;
    case TfrxHAlign::Center: css << QStringLiteral("text-align:center"); break;
    case TfrxHAlign::Justify: css << QStringLiteral("text-align:justify"); break;
    }
    switch (it.Style->VAlign) {
    case TfrxVAlign::Top: css << QStringLiteral("vertical-align:top"); break;
    case TfrxVAlign::Bottom: css << QStringLiteral("vertical-align:bottom"); break;
    case TfrxVAlign::Center: css << QStringLiteral("vertical-align:middle"); break;
    }
    if (!it.Style->WordWrap)
        css << QStringLiteral("white-space:nowrap");
    // Sides is a set of bits, so each side is tested on its own and any combination of borders can
    // come out.
    if (it.Style->Frame.Sides != fsNone) {
        const QString b = BorderCss(it.Style->Frame);
        if (it.Style->Frame.Sides & fsLeft)
            css << QStringLiteral("border-left:") + b;
        if (it.Style->Frame.Sides & fsTop)
            css << QStringLiteral("border-top:") + b;
        if (it.Style->Frame.Sides & fsRight)
            css << QStringLiteral("border-right:") + b;
        if (it.Style->Frame.Sides & fsBottom)
            css << QStringLiteral("border-bottom:") + b;
    }
    return css.join(QLatin1Char(';'));
}

// Replaces the file with the text as UTF-8 and raises EInOutError when it cannot be created or
// fully written.
void WriteFile(const QString& fileName, const QString& text)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInOutError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    const QByteArray bytes = text.toUtf8();
    // The flush pushes Qt's buffer out while an error can still be reported; left to the
    // destructor, a full disk would go unnoticed.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw EInOutError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}

// The largest character grid one page of the plain-text export may take.
constexpr int MaxTextLines = 1'000'000;
constexpr int MaxTextColumns = 100'000;

// Puts text into a line of characters at a column, widening the line as needed.
void PutText(QString& line, int column, const QString& text)
{
    // Text that would begin left of the line is moved to its first column instead of losing
    // characters.
    column = std::max(column, 0);
    if (column + text.size() > MaxTextColumns)
        throw EReportError(QStringLiteral("Text export: a text stands %1 characters to the right, more than the %2 a line may hold")
                               .arg(column)
                               .arg(MaxTextColumns));
    if (line.size() < column + text.size())
        line.resize(column + text.size(), QLatin1Char(' '));
    // Overwrites what stands there, so where two items overlap the one placed later wins. The
    // resize above made sure that the whole range exists.
    line.replace(column, text.size(), text);
}

} // namespace ReportExportHtmlDetail

// Lays the chosen pages out as one HTML table. The export table supplies a single set of column
// widths for all pages, and each of its rows becomes a tr whose cells carry their style inline.
QString frxHtmlText(const TfrxPreparedPages& pages, const TfrxHtmlExportOptions& options)
{
    using namespace ReportExportHtmlDetail;
    TfrxPrintOptions range;
    range.PageRange = options.PageRange;
    const TfrxExportTable table = frxBuildExportTable(pages, frxPrintSequence(pages, range));
    QString out;
    out += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n")
               .arg(options.Title.toHtmlEscaped());
    out += QStringLiteral("<style>table{border-collapse:collapse;table-layout:fixed}td{padding:0 1px;overflow:hidden}</style>\n");
    out += QStringLiteral("</head>\n<body>\n<table>\n<colgroup>");
    for (double w : table.ColumnWidths)
        out += QStringLiteral("<col style=\"width:%1\">").arg(Mm(w));
    out += QStringLiteral("</colgroup>\n");
    // Index of the next page whose first row is awaited. It starts at 1 because the first page
    // needs no break before it. With first rows 0, 40 and 85, the rows 40 and 85 get the break.
    size_t nextPage = 1;
    for (size_t r = 0; r < table.Rows.size(); ++r) {
        QString rowStyle = QStringLiteral("height:") + Mm(table.RowHeights[r]);
        if (nextPage < table.PageFirstRows.size() && static_cast<int>(r) == table.PageFirstRows[nextPage]) {
            if (options.PageBreaks)
                rowStyle += QStringLiteral(";page-break-before:always");
            ++nextPage;
        }
        out += QStringLiteral("<tr style=\"%1\">").arg(rowStyle);
        const auto& row = table.Rows[r];
        // The loop has no step of its own: an empty place moves on by one column, a cell by the
        // columns it spans.
        for (size_t c = 0; c < row.size();) {
            const TfrxExportCell& cell = row[c];
            if (!cell.Item) {
                out += QStringLiteral("<td></td>");
                ++c;
                continue;
            }
            // Escaping comes before the line breaks are put in, or the br tags would be escaped
            // too and show as text.
            QString text = cell.Text.toHtmlEscaped();
            text.replace(QLatin1Char('\n'), QLatin1String("<br>"));
            // The three values go in with one arg call, so a "%1" inside the report's text is not
            // taken for a placeholder.
            out += QStringLiteral("<td%1 style=\"%2\">%3</td>")
                       .arg(cell.ColumnSpan > 1 ? QStringLiteral(" colspan=\"%1\"").arg(cell.ColumnSpan) : QString(),
                            CellStyle(*cell.Item).toHtmlEscaped(), text);
            // The columns under a span get no td of their own. The lower bound of 1 keeps the loop
            // moving if a span is 0.
            c += static_cast<size_t>(std::max(1, cell.ColumnSpan));
        }
        out += QStringLiteral("</tr>\n");
    }
    out += QStringLiteral("</table>\n</body>\n</html>\n");
    return out;
}

void frxExportToHtml(const TfrxPreparedPages& pages, const QString& fileName, const TfrxHtmlExportOptions& options)
{
    // The text is complete before the file is opened, so an error while building it leaves an
    // existing file untouched.
    ReportExportHtmlDetail::WriteFile(fileName, frxHtmlText(pages, options));
}

// Draws each page on a grid of characters: an item's place in millimetres is divided by the
// character width and line height, and its lines are written over the grid. Only printable,
// non-empty text items take part.
QString frxPlainText(const TfrxPreparedPages& pages, const TfrxTextExportOptions& options)
{
    using namespace ReportExportHtmlDetail;
    TfrxPrintOptions range;
    range.PageRange = options.PageRange;
    const std::vector<int> sequence = frxPrintSequence(pages, range);
    // Both measures are divisors below, so zero or negative options are replaced by defaults.
    const double cw = options.CharWidth > 0 ? options.CharWidth : 2.54;
    const double lh = options.LineHeight > 0 ? options.LineHeight : 4.23;
    QString out;
    for (size_t n = 0; n < sequence.size(); ++n) {
        const TfrxPreparedPage page = pages.PageCopy(sequence[n]);
        QStringList lines;
        for (const TfrxPreparedItem& it : page.Items) {
            if (it.Kind != TfrxItemKind::Text || !it.Style->Printable || it.Text.isEmpty())
                continue;
            const QRectF b = it.Bounds.normalized();
            QString text = it.Text;
            // The pair goes first; replacing lone returns first would turn each "\r\n" into two
            // line breaks.
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            const QStringList parts = text.split(QLatin1Char('\n'));
            // Places are counted in doubles first: a place beyond the grid is refused, never
            // converted into a number of lines or characters that does not fit.
            const double leftChars = (b.left() + it.Style->GapX) / cw;
            const double widthChars = (b.width() - 2 * it.Style->GapX) / cw;
            const double topLines = b.top() / lh;
            if (!std::isfinite(leftChars) || !std::isfinite(widthChars) || !std::isfinite(topLines) || leftChars > MaxTextColumns
                || leftChars < -MaxTextColumns || topLines + parts.size() > MaxTextLines)
                throw EReportError(QStringLiteral("Text export: page %1 is larger than the %2 lines of %3 characters a page may hold")
                                       .arg(sequence[n] + 1)
                                       .arg(MaxTextLines)
                                       .arg(MaxTextColumns));
            const int left = static_cast<int>(std::lround(leftChars));
            // With a character width of 2.54 and no gap, an item at 25.4 mm that is 50.8 mm wide
            // starts at column 10 and holds 20 characters.
            const int width = std::max(1, static_cast<int>(std::lround(std::clamp(widthChars, 0.0, double(MaxTextColumns)))));
            // Text above the page's top edge goes on its first line.
            int row = static_cast<int>(std::lround(std::max(0.0, topLines)));
            for (const QString& raw : parts) {
                // Text longer than its item is cut at the right, so it does not run into its
                // neighbour. In a 20-character item at column 10, "12.50" starts at column 25 when
                // aligned right and at 17 when centred.
                const QString part = raw.trimmed().left(width);
                int col = left;
                if (it.Style->HAlign == TfrxHAlign::Right)
                    col = left + width - static_cast<int>(part.size());
                else if (it.Style->HAlign == TfrxHAlign::Center)
                    col = left + (width - static_cast<int>(part.size())) / 2;
                while (lines.size() <= row)
                    lines << QString();
                PutText(lines[row], col, part);
                ++row;
            }
        }
        // Blank lines at the foot are dropped, so a page is only as long as its last text.
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        // The separator stands between pages, not after the last, and is written for a page
        // without text as well, which keeps the page count right.
        if (n > 0)
            out += options.PageBreaks ? QStringLiteral("\f") : QStringLiteral("\r\n");
        for (const QString& l : lines) {
            QString t = l;
            while (t.endsWith(QLatin1Char(' ')))
                t.chop(1);
            out += t + QStringLiteral("\r\n");
        }
    }
    return out;
}

void frxExportToText(const TfrxPreparedPages& pages, const QString& fileName, const TfrxTextExportOptions& options)
{
    ReportExportHtmlDetail::WriteFile(fileName, frxPlainText(pages, options));
}
