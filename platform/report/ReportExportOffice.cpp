// The exports that office programs read beside XLSX: the XML spreadsheet, RTF, and the
// OpenDocument spreadsheet and text (ODS, ODT); and the TIFF picture of a page where the
// Qt in use has no TIFF writer of its own. All lay the pages out through the export table.
#include "report/ReportExport.h"

#include "report/Report.h"
#include "report/ReportPrint.h"
#include "rtl/SysUtils.h"

#include <QtCore/QFile>
#include <QtCore/QtEndian>
#include <QtGui/QImage>
#include <algorithm>
#include <array>
#include <cmath>

namespace ReportExportOfficeDetail {

// Takes finished bytes because the formats differ in encoding: the XML spreadsheet is UTF-8, RTF
// is Latin-1, and the archives and TIFF are binary. The file is opened without Qt's text mode, so
// line ends are not translated, which would spoil the binary formats.
void WriteBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInOutError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw EInOutError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}

// Gives the table exports in this group the same choice of pages and the same grid. Only the page
// range is set; the other print options keep their defaults.
TfrxExportTable TableOf(const TfrxPreparedPages& pages, const QString& pageRange)
{
    TfrxPrintOptions range;
    range.PageRange = pageRange;
    return frxBuildExportTable(pages, frxPrintSequence(pages, range));
}

QString Xml(const QString& text)
{
    // Escaping adds only printable characters, so dropping the control characters afterwards
    // cannot damage an entity. A text of "A", character 1 and "&B" becomes "A&amp;B".
    QString t = text.toHtmlEscaped();
    // Characters XML 1.0 cannot carry are left out.
    t.removeIf([](QChar c) { return c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'); });
    return t;
}

// Fifteen significant digits hide binary rounding noise: the sum of 0.1 and 0.2 is written as 0.3.
// The decimal sign is a point whatever the locale, as the XML formats expect.
QString Number(double v) { return QString::number(v, 'g', 15); }

QString Mm(double v) { return QString::number(v, 'f', 2) + QStringLiteral("mm"); }

// Tells whether a page other than the first begins at this row. The search skips the first entry,
// so for a row above 0 PageFirstRows must hold at least one.
bool IsPageStart(const TfrxExportTable& table, size_t row)
{
    return row > 0 && std::find(table.PageFirstRows.begin() + 1, table.PageFirstRows.end(), int(row)) != table.PageFirstRows.end();
}

// ---------------------------------------------------------------------------------- ZIP

quint32 Crc32(const QByteArray& data)
{
    // Built on the first call and kept for later ones. Entry i is the checksum step of the single
    // byte i, which lets the loop below take a whole byte at a time instead of eight bits.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // The register starts with all bits set and is inverted at the end, as the CRC-32 of ZIP
    // requires. Empty data gives 0, and the digits "123456789" give 0xCBF43926.
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : data)
        crc = table[(crc ^ quint8(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Writes the low byte first on any machine, as both ZIP and TIFF files here need: 0x1234 becomes
// the bytes 34 12.
void Put16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

// The 32-bit partner of Put16. The ZIP signature 0x04034b50 comes out as 50 4B 03 04, which begins
// with the letters PK.
void Put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// A ZIP archive of stored (uncompressed) entries, in the order given; OpenDocument wants its
// "mimetype" entry first and stored.
QByteArray StoredZip(const std::vector<std::pair<QByteArray, QByteArray>>& entries)
{
    // The local headers and data go straight to out, while the matching directory records gather
    // in central until the entries are done.
    QByteArray out, central;
    // A fixed stamp makes equal contents give equal archives, byte for byte. Year 20 after 1980,
    // month 1 and day 1 pack into 20 * 512 + 32 + 1 = 10273.
    const quint16 dosTime = 0, dosDate = (2000 - 1980) << 9 | 1 << 5 | 1;
    for (const auto& [name, data] : entries) {
        // Taken before the local header is written, because the directory record must point at
        // that header and not at the data behind it.
        const quint32 offset = quint32(out.size());
        const quint32 crc = Crc32(data);
        Put32(out, 0x04034b50u);
        Put16(out, 20);
        Put16(out, 0);
        // Method 0 means stored, which is why the packed and unpacked sizes below are the same
        // number.
        Put16(out, 0);
        Put16(out, dosTime);
        Put16(out, dosDate);
        Put32(out, crc);
        Put32(out, quint32(data.size()));
        Put32(out, quint32(data.size()));
        Put16(out, quint16(name.size()));
        Put16(out, 0);
        out += name;
        out += data;
        // The directory record repeats the local header's method, stamp, checksum and sizes.
        // Readers find entries through it, so a change to one header must be made in the other
        // too.
        Put32(central, 0x02014b50u);
        Put16(central, 20);
        Put16(central, 20);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, dosTime);
        Put16(central, dosDate);
        Put32(central, crc);
        Put32(central, quint32(data.size()));
        Put32(central, quint32(data.size()));
        Put16(central, quint16(name.size()));
        // No extra field, comment, disk number or file attributes; the 32-bit offset of the local
        // header follows them.
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put32(central, 0);
        Put32(central, offset);
        central += name;
    }
    // Must be read before the directory is appended, since it tells where the directory begins.
    const quint32 centralOffset = quint32(out.size());
    out += central;
    Put32(out, 0x06054b50u);
    Put16(out, 0);
    Put16(out, 0);
    // The count stands twice: entries on this disk and entries in total, which agree because the
    // archive is a single piece.
    Put16(out, quint16(entries.size()));
    Put16(out, quint16(entries.size()));
    Put32(out, quint32(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    // Sizes and offsets were narrowed to 32 bits on the way. An archive large enough for them to
    // wrap exceeds this bound, so it is refused here and never reaches the caller.
    if (out.size() > 0x7FFFFFFF)
        throw EReportError(QStringLiteral("The export is larger than an archive of this kind may hold"));
    return out;
}

// Wraps the content in the smallest package used here: type, manifest and content.xml. There is no
// separate styles part, so each style that the content names must be defined within the content
// itself.
QByteArray OdfPackage(const char* mimeType, const QString& content)
{
    const QByteArray mime(mimeType);
    const QByteArray manifest = QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\">\n"
        " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" manifest:media-type=\"")
        + mime + QByteArrayLiteral("\"/>\n <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
                                   "</manifest:manifest>\n");
    // The type entry must stay first. The same type is given for the root in the manifest, so both
    // come from one value.
    return StoredZip({{"mimetype", mime}, {"META-INF/manifest.xml", manifest}, {"content.xml", content.toUtf8()}});
}

// Goes into the root element of both document kinds right behind its name, hence the leading
// space. A prefix used in the markup below must be declared here.
const char* const OdfNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\""
    " office:version=\"1.2\"";

// The number style "N1" of the amounts and the cell style "ceN" that carries it: positive
// figures through "N1P", negative ones with their sign, brackets or red ink.
QString OdfNumberStyles(const TfrxOfficeExportOptions& o)
{
    // A negative number of places means that amounts get no format. OdfCells makes the same test
    // before it names "ceN", so the style is not referred to when it is absent.
    if (o.DecimalPlaces < 0)
        return QString();
    // With two places, option 0 always shows both (1.5 as 1.50), option 2 shows none, and other
    // values show up to two, so that 1.5 stays 1.5.
    const int places = o.DecimalOption == 2 ? 0 : std::min(o.DecimalPlaces, 15);
    const int least = o.DecimalOption == 0 ? places : 0;
    const QString number = QStringLiteral("<number:number number:decimal-places=\"%1\" number:min-decimal-places=\"%2\" "
                                          "number:min-integer-digits=\"1\" number:grouping=\"true\"/>")
                               .arg(places)
                               .arg(least);
    QString before, after;
    // The sign is literal text around the figure. With two fixed places, -1234.5 reads 1,234.50-
    // for 1, (1,234.50) for 2 and -1,234.50 otherwise.
    switch (o.NegativeSign) {
    case 1: after = QStringLiteral("<number:text>-</number:text>"); break;
    case 2:
        before = QStringLiteral("<number:text>(</number:text>");
        after = QStringLiteral("<number:text>)</number:text>");
        break;
    default: before = QStringLiteral("<number:text>-</number:text>"); break;
    }
    QString s = QStringLiteral("<number:number-style style:name=\"N1P\">%1</number:number-style>").arg(number);
    // N1 itself describes negative values; its map hands values from zero upwards to N1P, which
    // has neither sign nor red ink.
    s += QStringLiteral("<number:number-style style:name=\"N1\">%1%2%3%4<style:map style:condition=\"value()&gt;=0\" "
                        "style:apply-style-name=\"N1P\"/></number:number-style>")
             .arg(o.NegativeInRed ? QStringLiteral("<style:text-properties fo:color=\"#ff0000\"/>") : QString(), before, number, after);
    s += QStringLiteral("<style:style style:name=\"ceN\" style:family=\"table-cell\" style:data-style-name=\"N1\"/>");
    return s;
}

// The automatic styles of the table's columns, "co1" ..., and of bold and aligned paragraphs.
QString OdfTableStyles(const TfrxExportTable& table, bool text, const QString& numberStyles = QString())
{
    // Automatic styles must precede the body. The number styles come from the caller, and the text
    // document passes none because its cells hold no numbers.
    QString s = QStringLiteral("<office:automatic-styles>") + numberStyles;
    for (size_t c = 0; c < table.ColumnWidths.size(); ++c)
        s += QStringLiteral("<style:style style:name=\"co%1\" style:family=\"table-column\"><style:table-column-properties "
                            "style:column-width=\"%2\"/></style:style>")
                 .arg(c + 1)
                 .arg(Mm(table.ColumnWidths[c]));
    // Names count through the whole table from 1, so row 0 is "ro1". In a text document the height
    // is a minimum and a row may grow with its text; in a spreadsheet it is the height itself.
    for (size_t r = 0; r < table.RowHeights.size(); ++r)
        s += QStringLiteral("<style:style style:name=\"ro%1\" style:family=\"table-row\"><style:table-row-properties "
                            "style:%2row-height=\"%3\"/></style:style>")
                 .arg(r + 1)
                 .arg(text ? QStringLiteral("min-") : QString())
                 .arg(Mm(table.RowHeights[r]));
    // The text document's tables are as wide as their columns together, so that the columns keep
    // their widths instead of being fitted to the page.
    double total = 0;
    for (double w : table.ColumnWidths)
        total += w;
    s += QStringLiteral("<style:style style:name=\"ta1\" style:family=\"table\"><style:table-properties style:width=\"%1\" "
                        "table:align=\"left\"/></style:style>")
             .arg(Mm(total));
    // Defines the eight names from "Pstart0" to "Pjustify1", where the last digit tells bold.
    // ParagraphStyle and OdfParagraphs put these names together on their own, so the pattern must
    // change in all three places.
    for (const char* align : {"start", "end", "center", "justify"})
        for (int bold = 0; bold < 2; ++bold)
            s += QStringLiteral("<style:style style:name=\"P%1%2\" style:family=\"paragraph\"><style:paragraph-properties "
                                "fo:text-align=\"%1\"/><style:text-properties fo:font-weight=\"%3\"/></style:style>")
                     .arg(QLatin1String(align))
                     .arg(bold)
                     .arg(bold ? QStringLiteral("bold") : QStringLiteral("normal"));
    // Used on the empty paragraph that frxOdtContent puts between the tables of two pages.
    s += QStringLiteral("<style:style style:name=\"PB\" style:family=\"paragraph\"><style:paragraph-properties "
                        "fo:break-before=\"page\"/></style:style>");
    return s + QStringLiteral("</office:automatic-styles>");
}

// Picks one of the paragraph styles that OdfTableStyles defines: a bold, right-aligned item gives
// "Pend1". The alignment words are those of the fo:text-align attribute, so left becomes "start"
// and right "end".
QString ParagraphStyle(const TfrxPreparedItem& it)
{
    const char* align = "start";
    switch (it.Style->HAlign) {
    case TfrxHAlign::Left: break;
    case TfrxHAlign::Right: align = "end"; break;
    case TfrxHAlign::Center: align = "center"; break;
    case TfrxHAlign::Justify: align = "justify"; break;
    }
    return QStringLiteral("P%1%2").arg(QLatin1String(align)).arg(it.Style->Font.Bold ? 1 : 0);
}

// The cell's text as paragraphs, one per line.
QString OdfParagraphs(const TfrxExportCell& cell, bool asNumber = false)
{
    // A cell exported as a number can be aligned right whatever its item says; the bold setting is
    // still kept.
    const QString style = asNumber ? QStringLiteral("Pend%1").arg(cell.Item->Style->Font.Bold ? 1 : 0) : ParagraphStyle(*cell.Item);
    QString t = cell.Text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QString out;
    // Splitting keeps empty lines, so a blank line in the report remains a blank paragraph, and an
    // empty text still gives one paragraph.
    for (const QString& line : t.split(QLatin1Char('\n')))
        out += QStringLiteral("<text:p text:style-name=\"%1\">%2</text:p>").arg(style, Xml(line));
    return out;
}

// Writes the cells of one row for both OpenDocument kinds. With numbers false, as the text
// document asks, each filled cell is typed as a string.
QString OdfCells(const TfrxExportTable& table, size_t r, bool numbers, const TfrxOfficeExportOptions& o)
{
    QString out;
    const auto& row = table.Rows[r];
    for (size_t c = 0; c < row.size();) {
        const TfrxExportCell& cell = row[c];
        if (!cell.Item) {
            out += QStringLiteral("<table:table-cell/>");
            ++c;
            continue;
        }
        // Kept between 1 and the columns left in the row. At column 3 of a row of 5, a span of 4
        // is cut to 2, so the covered cells do not run past the table.
        const int span = std::max(1, std::min(cell.ColumnSpan, int(row.size() - c)));
        double number = 0;
        QString attributes;
        int decimals = 0;
        bool grouped = false;
        // When numbers is false the text is not parsed at all. Otherwise the call also reports the
        // decimals and grouping found, which decide about the amounts' format below.
        const bool isNumber =
            numbers && frxCellNumber(*cell.Item, cell.Text, o.DecimalSeparator, o.ThousandSeparator, &number, &decimals, &grouped);
        if (isNumber) {
            // The attribute carries the value to calculate with, while the paragraph inside the
            // cell still holds the text as the report printed it.
            attributes = QStringLiteral(" office:value-type=\"float\" office:value=\"%1\"").arg(Number(number));
            // Only a figure printed as an amount (decimals, grouping or brackets) takes the
            // amounts' format: a code or a count such as "1000" stays as it reads.
            if (o.DecimalPlaces >= 0 && (decimals > 0 || grouped || cell.Text.contains(QLatin1Char('('))))
                attributes += QStringLiteral(" table:style-name=\"ceN\"");
        } else {
            attributes = QStringLiteral(" office:value-type=\"string\"");
        }
        if (span > 1)
            attributes += QStringLiteral(" table:number-columns-spanned=\"%1\"").arg(span);
        out += QStringLiteral("<table:table-cell%1>%2</table:table-cell>").arg(attributes, OdfParagraphs(cell, isNumber && o.RightAlignedAsNumber));
        // OpenDocument wants an element for each column under a span. Without them the following
        // cells would slide to the left.
        for (int k = 1; k < span; ++k)
            out += QStringLiteral("<table:covered-table-cell/>");
        c += size_t(span);
    }
    return out;
}

// Refers to the "co" styles in the order in which OdfTableStyles numbered them. A table without
// columns still gets one, because the format requires it.
QString OdfColumns(const TfrxExportTable& table)
{
    QString out;
    for (size_t c = 0; c < table.ColumnWidths.size(); ++c)
        out += QStringLiteral("<table:table-column table:style-name=\"co%1\"/>").arg(c + 1);
    if (table.ColumnWidths.empty())
        out += QStringLiteral("<table:table-column/>");
    return out;
}

// ---------------------------------------------------------------------------------- RTF

QString Rtf(const QString& text)
{
    QString out;
    for (QChar ch : text) {
        const ushort u = ch.unicode();
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('{') || ch == QLatin1Char('}'))
            out += QLatin1Char('\\') + ch;
        else if (ch == QLatin1Char('\n'))
            out += QStringLiteral("\\line ");
        else if (ch == QLatin1Char('\r'))
            continue;
        else if (u < 0x20)
            continue;
        else if (u < 0x80)
            out += ch;
        else
            out += QStringLiteral("\\u%1?").arg(short(u));
    }
    return out;
}

// A twip is 1/1440 inch, so 210 mm gives 11906. Negative measures become 0 and large ones stop at
// 10 metres, which keeps the result well within int.
int Twips(double mm) { return int(std::lround(std::clamp(mm, 0.0, 10000.0) * 1440.0 / 25.4)); }

// ---------------------------------------------------------------------------------- TIFF

// A baseline TIFF: one strip of uncompressed 8-bit RGB, little-endian.
QByteArray TiffOf(const QImage& source)
{
    // This format keeps red, green and blue as three bytes in that order, just as the strip stores
    // them; an alpha channel is lost.
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    const quint32 w = quint32(image.width()), h = quint32(image.height());
    const quint32 stripBytes = w * h * 3;
    // The length is given because the mark ends in a zero byte, which a plain string constructor
    // would take for the end. "II" announces little-endian numbers, as Put16 and Put32 write them.
    QByteArray out("II*\0", 4);
    // Must equal the number of tag calls below, because the offsets that follow are computed from
    // it.
    const quint16 tags = 12;
    const quint32 ifd = 8;
    const quint32 extra = ifd + 2 + tags * 12 + 4; // bits per sample, then the two resolutions
    // With 12 tags, extra is 8 + 2 + 144 + 4 = 158. The three sample sizes take 6 bytes and each
    // resolution 8, so the resolutions stand at 164 and 172 and the pixels at 180. The data must
    // be written in just this order.
    const quint32 bitsAt = extra, xResAt = extra + 6, yResAt = extra + 14, stripAt = extra + 22;
    Put32(out, ifd);
    Put16(out, tags);
    const auto tag = [&](quint16 id, quint16 type, quint32 count, quint32 value) {
        Put16(out, id);
        Put16(out, type);
        Put32(out, count);
        // A single short sits in the first two bytes of the four-byte value field, and the rest is
        // padding. Other entries fill the field with a 32-bit value or the offset of data that
        // does not fit.
        if (type == 3 && count == 1) {
            Put16(out, quint16(value));
            Put16(out, 0);
        } else {
            Put32(out, value);
        }
    };
    // TIFF wants the tags in ascending order, so a new one must go in at its place and not at the
    // end.
    tag(256, 4, 1, w);
    tag(257, 4, 1, h);
    tag(258, 3, 3, bitsAt);
    tag(259, 3, 1, 1);
    tag(262, 3, 1, 2);
    tag(273, 4, 1, stripAt);
    tag(277, 3, 1, 3);
    tag(278, 4, 1, h);
    tag(279, 4, 1, stripBytes);
    tag(282, 5, 1, xResAt);
    tag(283, 5, 1, yResAt);
    tag(296, 3, 1, 2);
    // Offset 0 ends the chain of directories: the file holds a single picture.
    Put32(out, 0);
    for (int i = 0; i < 3; ++i)
        Put16(out, 8);
    // Qt keeps dots per metre and the file names the inch as its unit: 11811 becomes 300. The
    // lower bound avoids a resolution of 0 when the image has none. Each one is written as a
    // fraction over 1.
    const quint32 dpiX = quint32(std::max(1, qRound(image.dotsPerMeterX() * 0.0254)));
    const quint32 dpiY = quint32(std::max(1, qRound(image.dotsPerMeterY() * 0.0254)));
    Put32(out, dpiX);
    Put32(out, 1);
    Put32(out, dpiY);
    Put32(out, 1);
    // Copied line by line because QImage pads lines to four bytes: a picture 5 pixels wide has 15
    // bytes of colour in a line of 16, and the padding must not reach the strip.
    for (int y = 0; y < image.height(); ++y)
        out.append(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype(w) * 3);
    return out;
}

} // namespace ReportExportOfficeDetail

// Writes the export table as a single worksheet in one XML text. Of the items' looks only bold is
// carried over, through the style "b"; widths and heights come from the table.
QString frxXmlSpreadsheetText(const TfrxPreparedPages& pages, const TfrxOfficeExportOptions& options)
{
    using namespace ReportExportOfficeDetail;
    const TfrxExportTable table = TableOf(pages, options.PageRange);
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
                                 "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                                 "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
                                 "<Styles><Style ss:ID=\"b\"><Font ss:Bold=\"1\"/></Style></Styles>\n");
    const QString sheet = options.SheetName.isEmpty() ? QStringLiteral("Sheet1") : options.SheetName;
    out += QStringLiteral("<Worksheet ss:Name=\"%1\">\n<Table>\n").arg(Xml(sheet));
    // Widths and heights are given in points here, not millimetres: 25.4 mm becomes 72.00.
    for (double w : table.ColumnWidths)
        out += QStringLiteral("<Column ss:Width=\"%1\"/>\n").arg(QString::number(w * 72.0 / 25.4, 'f', 2));
    for (size_t r = 0; r < table.Rows.size(); ++r) {
        out += QStringLiteral("<Row ss:Height=\"%1\">").arg(QString::number(table.RowHeights[r] * 72.0 / 25.4, 'f', 2));
        const auto& row = table.Rows[r];
        // Empty places are not written, and in this format a cell follows its predecessor unless
        // it names its column. The flag remembers that the next one must do so: with items in
        // columns 0 and 3 only, the second gets ss:Index 4, counted from 1.
        bool skipped = false;
        for (size_t c = 0; c < row.size();) {
            const TfrxExportCell& cell = row[c];
            if (!cell.Item) {
                skipped = true;
                ++c;
                continue;
            }
            const int span = std::max(1, std::min(cell.ColumnSpan, int(row.size() - c)));
            QString attributes;
            if (skipped)
                attributes += QStringLiteral(" ss:Index=\"%1\"").arg(c + 1);
            // MergeAcross counts the additional columns, so a span of 3 is written as 2.
            if (span > 1)
                attributes += QStringLiteral(" ss:MergeAcross=\"%1\"").arg(span - 1);
            if (cell.Item->Style->Font.Bold)
                attributes += QStringLiteral(" ss:StyleID=\"b\"");
            double number = 0;
            QString data;
            // Text that does not read as a number with the given separators stays a string, as
            // does everything when AsText is set.
            if (!options.AsText && frxCellNumber(*cell.Item, cell.Text, options.DecimalSeparator, options.ThousandSeparator, &number))
                data = QStringLiteral("<Data ss:Type=\"Number\">%1</Data>").arg(Number(number));
            else
                data = QStringLiteral("<Data ss:Type=\"String\">%1</Data>").arg(Xml(cell.Text));
            out += QStringLiteral("<Cell%1>%2</Cell>").arg(attributes, data);
            // After a merged cell the next one names its column as well, so its place does not
            // depend on how a reader counts merged columns.
            skipped = span > 1;
            c += size_t(span);
            if (span > 1 && c < row.size() && !row[c].Item)
                skipped = true;
        }
        out += QStringLiteral("</Row>\n");
    }
    out += QStringLiteral("</Table>\n</Worksheet>\n</Workbook>\n");
    return out;
}

void frxExportToXmlSpreadsheet(const TfrxPreparedPages& pages, const QString& fileName, const TfrxOfficeExportOptions& options)
{
    // The encoding must match the one declared in the first line of the XML.
    ReportExportOfficeDetail::WriteBytes(fileName, frxXmlSpreadsheetText(pages, options).toUtf8());
}

// Writes each row of the export table as an RTF table row: first the right edges of its cells,
// then their contents. The result holds only ASCII characters, because Rtf turns the others into
// escapes.
QString frxRtfText(const TfrxPreparedPages& pages, const TfrxOfficeExportOptions& options)
{
    using namespace ReportExportOfficeDetail;
    const TfrxExportTable table = TableOf(pages, options.PageRange);
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss Arial;}}\n");
    // The size and margins of the report's first page serve the whole document. A report without
    // pages keeps the reader's defaults.
    if (pages.Count() > 0) {
        const TfrxPreparedPage first = pages.PaperOf(0);
        out += QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margt%4\\margr%5\\margb%6%7\n")
                   .arg(Twips(first.PaperWidth))
                   .arg(Twips(first.PaperHeight))
                   .arg(Twips(first.LeftMargin))
                   .arg(Twips(first.TopMargin))
                   .arg(Twips(first.RightMargin))
                   .arg(Twips(first.BottomMargin))
                   .arg(first.Orientation == TfrxPageOrientation::Landscape ? QStringLiteral("\\landscape") : QString());
    }
    for (size_t r = 0; r < table.Rows.size(); ++r) {
        // The break is a paragraph outside the table, so it has to come before the row definition
        // begins.
        if (options.PageBreaks && IsPageStart(table, r))
            out += QStringLiteral("\\pard\\page\n");
        out += QStringLiteral("\\trowd\\trgaph30\\trrh%1").arg(Twips(table.RowHeights[r]));
        const auto& row = table.Rows[r];
        // RTF wants the cell edges of a row before the first cell's content, so the contents are
        // collected here and added after the loop.
        QString cells;
        // Edges are measured from the left of the row and rounded from the running sum, so
        // rounding errors do not add up. Columns of 10 and 20 mm end at 567 and 1701 twips.
        double right = 0;
        for (size_t c = 0; c < row.size();) {
            const TfrxExportCell& cell = row[c];
            // An empty place still counts as a cell one column wide, because each edge needs its
            // matching \cell.
            const int span = cell.Item ? std::max(1, std::min(cell.ColumnSpan, int(row.size() - c))) : 1;
            for (int k = 0; k < span; ++k)
                right += table.ColumnWidths[c + size_t(k)];
            out += QStringLiteral("\\cellx%1").arg(Twips(right));
            QString text;
            if (cell.Item) {
                const TfrxPreparedItem& it = *cell.Item;
                const char* align = "\\ql";
                switch (it.Style->HAlign) {
                case TfrxHAlign::Left: break;
                case TfrxHAlign::Right: align = "\\qr"; break;
                case TfrxHAlign::Center: align = "\\qc"; break;
                case TfrxHAlign::Justify: align = "\\qj"; break;
                }
                // RTF gives font sizes in half points: 10.5 becomes 21.
                const int halfPoints = int(std::lround(std::clamp(double(it.Style->Font.Size), 1.0, 1638.0) * 2));
                // The blank before the text ends the last control word; without it a text that
                // begins with a digit would be read as part of the font size. The text is filled
                // in last, so a "%1" in it stays as it is.
                text = QStringLiteral("%1\\fs%2%3 %4").arg(QLatin1String(align)).arg(halfPoints)
                           .arg(it.Style->Font.Bold ? QStringLiteral("\\b") : QString(), Rtf(cell.Text));
            }
            // The braces confine size and bold to this cell.
            cells += QStringLiteral("\\pard\\intbl{%1}\\cell\n").arg(text);
            c += size_t(span);
        }
        out += QLatin1Char('\n') + cells + QStringLiteral("\\row\n");
    }
    out += QStringLiteral("\\pard\n}\n");
    return out;
}

void frxExportToRtf(const TfrxPreparedPages& pages, const QString& fileName, const TfrxOfficeExportOptions& options)
{
    // Latin-1 loses nothing here, since characters beyond ASCII were already written as escapes.
    ReportExportOfficeDetail::WriteBytes(fileName, frxRtfText(pages, options).toLatin1());
}

// Builds the content.xml of the spreadsheet with all pages on one sheet; page breaks are not
// written. The styles come first, and the columns, rows and cells then refer to them by name.
QString frxOdsContent(const TfrxPreparedPages& pages, const TfrxOfficeExportOptions& options)
{
    using namespace ReportExportOfficeDetail;
    const TfrxExportTable table = TableOf(pages, options.PageRange);
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content%1>")
                      .arg(QLatin1String(OdfNamespaces));
    out += OdfTableStyles(table, false, OdfNumberStyles(options));
    const QString sheet = options.SheetName.isEmpty() ? QStringLiteral("Sheet1") : options.SheetName;
    out += QStringLiteral("<office:body><office:spreadsheet><table:table table:name=\"%1\">").arg(Xml(sheet));
    out += OdfColumns(table);
    for (size_t r = 0; r < table.Rows.size(); ++r)
        out += QStringLiteral("<table:table-row table:style-name=\"ro%1\">%2</table:table-row>\n")
                   .arg(r + 1)
                   .arg(OdfCells(table, r, !options.AsText, options));
    out += QStringLiteral("</table:table></office:spreadsheet></office:body></office:document-content>\n");
    return out;
}

void frxExportToOds(const TfrxPreparedPages& pages, const QString& fileName, const TfrxOfficeExportOptions& options)
{
    using namespace ReportExportOfficeDetail;
    // The type must fit the body inside: this one belongs to office:spreadsheet, the one in
    // frxExportToOdt to office:text.
    WriteBytes(fileName, OdfPackage("application/vnd.oasis.opendocument.spreadsheet", frxOdsContent(pages, options)));
}

QString frxOdtContent(const TfrxPreparedPages& pages, const TfrxOfficeExportOptions& options)
{
    using namespace ReportExportOfficeDetail;
    const TfrxExportTable table = TableOf(pages, options.PageRange);
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content%1>")
                      .arg(QLatin1String(OdfNamespaces));
    out += OdfTableStyles(table, true);
    out += QStringLiteral("<office:body><office:text>");
    // One table per exported page, so that each page of the report begins a page of its own.
    std::vector<int> starts = table.PageFirstRows;
    // An export without pages still passes through the loop once and yields a table, so the
    // document body is not empty.
    if (starts.empty())
        starts.push_back(0);
    for (size_t p = 0; p < starts.size(); ++p) {
        const size_t from = size_t(starts[p]);
        // A page ends where the next begins, and the last at the end of the table. First rows 0,
        // 40 and 85 of 120 rows give 0 to 39, 40 to 84 and 85 to 119.
        const size_t to = p + 1 < starts.size() ? size_t(starts[p + 1]) : table.Rows.size();
        if (p > 0 && options.PageBreaks)
            out += QStringLiteral("<text:p text:style-name=\"PB\"/>");
        out += QStringLiteral("<table:table table:name=\"Table%1\" table:style-name=\"ta1\">").arg(p + 1);
        out += OdfColumns(table);
        // The row index runs on across the pages, so it matches the "ro" styles, which are
        // numbered through the whole table.
        for (size_t r = from; r < to; ++r)
            out += QStringLiteral("<table:table-row table:style-name=\"ro%1\">%2</table:table-row>\n")
                       .arg(r + 1)
                       .arg(OdfCells(table, r, false, options));
        // A table needs at least one row, so a page without any gets an empty one.
        if (from >= to)
            out += QStringLiteral("<table:table-row><table:table-cell/></table:table-row>");
        out += QStringLiteral("</table:table>");
    }
    out += QStringLiteral("</office:text></office:body></office:document-content>\n");
    return out;
}

void frxExportToOdt(const TfrxPreparedPages& pages, const QString& fileName, const TfrxOfficeExportOptions& options)
{
    using namespace ReportExportOfficeDetail;
    WriteBytes(fileName, OdfPackage("application/vnd.oasis.opendocument.text", frxOdtContent(pages, options)));
}

// Writes a single picture, uncompressed. The printed size follows from the resolution stored in
// the image, so the caller has to set that beforehand.
void frxWriteTiff(const QImage& image, const QString& fileName)
{
    ReportExportOfficeDetail::WriteBytes(fileName, ReportExportOfficeDetail::TiffOf(image));
}
