/*
 * Turns prepared report pages into PDF files, picture files and CSV text. PDF, picture and CSV
 * output each begin by having frxPrintSequence turn the page range into a list of page indexes.
 * PDF and pictures are then painted page by page with printing switched on, while CSV goes through
 * frxBuildExportTable, which sorts the text items into rows and columns, and writes the cell texts
 * as they are. frxCellNumber stands apart from that path: it decides whether a cell's text may be
 * stored as a number, and which one. Nothing is kept between calls, and failures to create or
 * write a file are raised as exceptions.
 */
#include "report/ReportExport.h"
#include "report/Report.h"

#include "report/ReportPrint.h"
#include "report/ReportRender.h"
#include "rtl/Currency.h"
#include "rtl/SysUtils.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtGui/QImageWriter>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <algorithm>
#include <cmath>
#include <map>

namespace ReportExportDetail {

constexpr double SameLineMm = 0.5; // tops or lefts this close belong to one row or column

// Clusters sorted values: each cluster is represented by its smallest value.
std::vector<double> Clustered(std::vector<double> values)
{
    // The loop compares a value only with the last start taken, so the values must be in ascending
    // order. The distance is measured from the start, not from the previous value: 10.0, 10.4 and
    // 10.8 give the starts 10.0 and 10.8.
    std::sort(values.begin(), values.end());
    std::vector<double> out;
    for (double v : values)
        if (out.empty() || v - out.back() > SameLineMm)
            out.push_back(v);
    return out;
}

int ClusterOf(const std::vector<double>& starts, double v)
{
    // The last start not beyond v (within the tolerance).
    auto it = std::upper_bound(starts.begin(), starts.end(), v + SameLineMm);
    // With starts 10 and 20, a value of 19.7 gives 1 and 19.4 gives 0. A value before the first
    // start falls into cluster 0 instead of giving -1.
    return it == starts.begin() ? 0 : static_cast<int>(it - starts.begin()) - 1;
}

bool Exported(const TfrxPreparedItem& it)
{
    // Both passes of frxBuildExportTable use this same test, so an item that gets a cell has also
    // had its left edge counted among the columns. Style is read only for text items, and must be
    // set for them.
    return it.Kind == TfrxItemKind::Text && it.Style->Printable && !it.Text.trimmed().isEmpty();
}

// The top by which an item finds its row: a view moved down to the bottom of its grown band
// stays on the row of the band's other views.
double RowTop(const TfrxPreparedItem& it)
{
    return it.Bounds.normalized().top() - it.Style->RowLift;
}

QString CellText(const QString& text)
{
    QString s = text;
    // The pair has to go first: replacing single carriage returns before it would turn one CR LF
    // into two line breaks.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

} // namespace ReportExportDetail

TfrxExportTable frxBuildExportTable(const TfrxPreparedPages& pages, const std::vector<int>& pageIndexes)
{
    using namespace ReportExportDetail;
    // The cells point at the prepared items instead of copying them, so the table's Item pointers
    // are good only as long as those items exist.
    TfrxExportTable table;

    // Columns are shared by all the pages, so every left edge is gathered before any row is made.
    // Rows are worked out page by page, since tops start afresh on each page.
    std::vector<double> lefts;
    for (int p : pageIndexes)
        for (const TfrxPreparedItem& it : pages.Page(p).Items)
            if (Exported(it))
                lefts.push_back(it.Bounds.normalized().left());
    table.ColumnLefts = Clustered(lefts);
    const size_t columns = table.ColumnLefts.size();
    std::vector<double> rightMost(columns, 0.0);

    for (int p : pageIndexes) {
        const TfrxPreparedPage& page = pages.Page(p);
        std::vector<const TfrxPreparedItem*> items;
        std::vector<double> tops;
        for (const TfrxPreparedItem& it : page.Items)
            if (Exported(it)) {
                items.push_back(&it);
                tops.push_back(RowTop(it));
            }
        // A page with nothing to export adds no rows and no entry in PageFirstRows, so that list
        // can be shorter than pageIndexes and must not be matched with it by position.
        if (items.empty())
            continue;
        const std::vector<double> rowTops = Clustered(tops);
        const int firstRow = static_cast<int>(table.Rows.size());
        // Every row holds a cell for every column: a table beyond this many cells would take
        // hundreds of megabytes and is refused instead.
        constexpr double MaxExportCells = 5'000'000;
        // Checked before the rows are allocated, and counted with the rows of earlier pages. With
        // 20 columns, 250,000 rows still pass and one more is refused.
        if (double(table.Rows.size() + rowTops.size()) * double(columns) > MaxExportCells)
            throw EReportError(QStringLiteral("Export: the pages make a table of %1 rows and %2 columns, more than the %3 cells an "
                                              "export may hold")
                                   .arg(table.Rows.size() + rowTops.size())
                                   .arg(columns)
                                   .arg(MaxExportCells, 0, 'f', 0));
        table.PageFirstRows.push_back(firstRow);
        table.Rows.resize(table.Rows.size() + rowTops.size(), std::vector<TfrxExportCell>(columns));
        std::vector<double> rowBottoms(rowTops.size(), 0.0);

        // Left to right inside a cell when several items share it.
        std::stable_sort(items.begin(), items.end(), [](const TfrxPreparedItem* a, const TfrxPreparedItem* b) {
            // The sort is stable, so items with equal left edges keep their order on the page.
            return a->Bounds.normalized().left() < b->Bounds.normalized().left();
        });
        for (const TfrxPreparedItem* it : items) {
            const QRectF b = it->Bounds.normalized();
            const int row = ClusterOf(rowTops, RowTop(*it));
            const int col = ClusterOf(table.ColumnLefts, b.left());
            // Both edges are updated before the shared-cell case leaves the loop, so an item that
            // only adds text to a cell still counts for the row height and column width.
            rowBottoms[static_cast<size_t>(row)] = std::max(rowBottoms[static_cast<size_t>(row)], b.bottom());
            rightMost[static_cast<size_t>(col)] = std::max(rightMost[static_cast<size_t>(col)], b.right());
            TfrxExportCell& cell = table.Rows[static_cast<size_t>(firstRow + row)][static_cast<size_t>(col)];
            const QString text = CellText(it->Text);
            // The leftmost item owns the cell: it supplies Item and the span, and later ones only
            // append their text after a space.
            if (cell.Item) {
                cell.Text += QLatin1Char(' ') + text;
                continue;
            }
            cell.Text = text;
            cell.Item = it;
            int span = 1;
            // With columns at 10, 40 and 70, an item from 10 to 70.3 spans two: it reaches past
            // 40, but goes beyond 70 by less than the tolerance.
            while (col + span < static_cast<int>(columns) && table.ColumnLefts[static_cast<size_t>(col + span)] < b.right() - SameLineMm)
                ++span;
            cell.ColumnSpan = span;
        }
        for (size_t r = 0; r < rowTops.size(); ++r) {
            // A row reaches down to the next row's top, so gaps between rows are part of the
            // height. The page's last row has no next one and ends at its lowest item. The 1 mm
            // minimum keeps heights positive.
            const double next = r + 1 < rowTops.size() ? rowTops[r + 1] : rowBottoms[r];
            table.RowHeights.push_back(std::max(next - rowTops[r], 1.0));
        }
    }
    for (size_t c = 0; c < columns; ++c) {
        // This has to wait until all pages are done, because the last column's width comes from
        // the furthest right edge found on any of them.
        const double next = c + 1 < columns ? table.ColumnLefts[c + 1] : rightMost[c];
        table.ColumnWidths.push_back(std::max(next - table.ColumnLefts[c], 1.0));
    }
    // A cell spanning columns that hold text of their own (on other rows) still only covers
    // empty neighbours on its own row.
    for (auto& row : table.Rows)
        for (size_t c = 0; c < row.size(); ++c) {
            int span = 1;
            // The index stays inside the row, because the span was already limited to the existing
            // columns. A span of 3 whose second neighbour holds an item becomes 2.
            while (span < row[c].ColumnSpan && !row[c + static_cast<size_t>(span)].Item)
                ++span;
            row[c].ColumnSpan = span;
        }
    return table;
}

namespace reportexport_detail {

// The text as shown, read as one number: digits with optional grouping and decimals, a sign or
// parentheses; a leading zero before another digit ("007") marks a code, not a number.
bool NumberText(const QString& text, QChar decimalSeparator, QChar thousandSeparator, double* number, int* decimals,
                bool* grouped)
{
    // The results are written only on success. "(1,234.50)" with a point and a comma as separators
    // gives -1234.5, two decimals, grouped.
    QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    bool negative = false;
    // Only one sign form is taken: in "(-5)" or "-(5)" the second sign reaches the loop below and
    // is refused.
    if (s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')'))) {
        negative = true;
        s = s.mid(1, s.size() - 2).trimmed();
    } else if (s.startsWith(QLatin1Char('-'))) {
        negative = true;
        s = s.mid(1).trimmed();
    }
    QString plain;
    int digitsBeforeDecimal = 0;
    // The value -1 means no separator so far, which tells an ungrouped "1234" from a group that
    // has just begun at 0 digits.
    int groupDigits = -1; // digits since the last group separator
    bool seenDecimal = false, seenGroup = false;
    int decimalDigits = 0;
    for (QChar c : s) {
        // isDigit also accepts digits of other scripts, so the range check limits it to 0 to 9.
        if (c.isDigit() && c.unicode() < 128) {
            plain += c;
            if (seenDecimal)
                ++decimalDigits;
            else {
                ++digitsBeforeDecimal;
                if (groupDigits >= 0)
                    ++groupDigits;
            }
        } else if (!seenDecimal && c == decimalSeparator) {
            if (digitsBeforeDecimal == 0 || (groupDigits >= 0 && groupDigits != 3))
                return false;
            seenDecimal = true;
            plain += QLatin1Char('.');
        } else if (!seenDecimal && !thousandSeparator.isNull() && c == thousandSeparator) {
            // The first group may hold one to three digits and the later ones exactly three, so
            // "1234,567" stops here. "12,34" is caught by the check after the loop.
            if (digitsBeforeDecimal == 0 || (groupDigits >= 0 && groupDigits != 3) || (groupDigits < 0 && digitsBeforeDecimal > 3))
                return false;
            groupDigits = 0;
            seenGroup = true;
        } else {
            return false;
        }
    }
    if (digitsBeforeDecimal == 0 || (seenDecimal && decimalDigits == 0) || (groupDigits >= 0 && groupDigits != 3))
        return false;
    // "0" and "0.5" pass, since no digit follows the zero directly.
    if (plain.size() > 1 && plain[0] == QLatin1Char('0') && plain[1].isDigit())
        return false;
    bool ok = false;
    const double d = plain.toDouble(&ok);
    if (!ok)
        return false;
    *number = negative ? -d : d;
    *decimals = decimalDigits;
    *grouped = seenGroup;
    return true;
}

} // namespace reportexport_detail

bool frxCellNumber(const TfrxPreparedItem& item, const QString& text, QChar decimalSeparator, QChar thousandSeparator,
                   double* number, int* decimals, bool* grouped, bool* percent)
{
    // The inner call leaves percent out, so a second sign, as in "5%%", is not a number. The
    // decimals reported are those shown before the sign: "12.50 %" reports 2 although the result
    // is 0.125.
    if (percent) {
        *percent = false;
        const QString t = text.trimmed();
        if (t.endsWith(QLatin1Char('%'))) {
            if (!frxCellNumber(item, t.chopped(1), decimalSeparator, thousandSeparator, number, decimals, grouped))
                return false;
            *number /= 100;
            *percent = true;
            return true;
        }
    }
    int shownDecimals = 0;
    bool shownGrouped = false;
    double shown = 0;
    // Only a text that is one number as it stands becomes a number: "Page 1 of 3" or "seven 7"
    // stay texts whatever value the memo's last expression had.
    if (!reportexport_detail::NumberText(text, decimalSeparator, thousandSeparator, &shown, &shownDecimals, &shownGrouped))
        return false;
    // These are set before the item's value is looked at, so they mean something only when the
    // call returns true.
    if (decimals)
        *decimals = shownDecimals;
    if (grouped)
        *grouped = shownGrouped;
    const QVariant& v = item.Value;
    if (!v.isValid()) {
        *number = shown;
        return true;
    }
    // The value behind the text keeps the digits the display format rounded away, when it is
    // the number shown: a memo's value is its last expression's, which may be only part of the
    // text ("-[X]", "([X])", "[A][B]").
    double value = 0;
    // Kinds not listed, such as a bool or a string, end in the refusal below even when the shown
    // text reads as a number.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        value = v.toDouble();
        break;
    default:
        if (v.metaType() == QMetaType::fromType<Currency>()) {
            value = v.value<Currency>().ToDouble();
            break;
        }
        // A value of another kind (a code, a date, a name) is never read as a number, so codes
        // such as "001" keep their text.
        return false;
    }
    if (!std::isfinite(value))
        return false;
    // The value counts as the number shown when it lies within half a unit of the last shown
    // decimal, with a little slack for floating-point error. For "1,234.57" the value 1234.5678 is
    // off by 0.0022, under 0.005, and is used. For "(5)" with the value 5 the difference is 10, so
    // the shown -5 is used.
    const double halfUnit = 0.5 * std::pow(10.0, -shownDecimals);
    *number = std::abs(value - shown) <= halfUnit * (1 + 1e-9) + 1e-12 * std::abs(shown) ? value : shown;
    return true;
}

void frxExportToPdf(const TfrxPreparedPages& pages, const QString& fileName, const TfrxPdfExportOptions& options)
{
    TfrxPrintOptions range;
    range.PageRange = options.PageRange;
    // Worked out before the file is opened, so an error raised here leaves an existing file as it
    // was.
    const std::vector<int> sequence = frxPrintSequence(pages, range);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInOutError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    {
        // The inner block ends the writer before the file is closed, because the writer still uses
        // the file until then.
        QPdfWriter writer(&file);
        writer.setResolution(options.Resolution > 0 ? options.Resolution : 600);
        writer.setTitle(options.Title);
        writer.setCreator(options.Creator);
        TfrxRenderOptions render;
        render.Printing = true;
        if (sequence.empty()) {
            // A report without pages still gives a readable document: one blank sheet.
            QPainter blank(&writer);
        } else {
            frxPaintPages(writer, pages, sequence, render);
        }
    }
    // Closing flushes what is still buffered, so the error is read after it to catch a failed last
    // write, as on a full disk.
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}

QStringList frxExportToImages(const TfrxPreparedPages& pages, const QString& fileName, const TfrxImageExportOptions& options)
{
    TfrxPrintOptions range;
    range.PageRange = options.PageRange;
    const std::vector<int> sequence = frxPrintSequence(pages, range);
    const int dpi = options.Resolution > 0 ? options.Resolution : 96;
    // Pixels per millimetre: at 96 dpi a page 210 mm wide becomes 794 pixels.
    const double scale = dpi / frxMmPerInch;
    const QFileInfo info(fileName);
    QStringList files;
    TfrxRenderOptions render;
    render.Printing = true;
    for (int index : sequence) {
        const TfrxPreparedPage page = pages.PageCopy(index);
        QImage image(std::max(1, qRound(page.PaperWidth * scale)), std::max(1, qRound(page.PaperHeight * scale)),
                     QImage::Format_RGB32);
        // Qt stores the resolution per metre and an inch is 0.0254 m, so 96 dpi becomes 3780.
        // Without it the file would not carry the resolution asked for.
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        // A new QImage has undefined pixels, so the paper must be filled before painting.
        image.fill(Qt::white);
        {
            // The block ends the painter before the image is written out.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            frxRenderPage(painter, page, scale, QPointF(0, 0), render);
        }
        QString target = fileName;
        if (sequence.size() > 1) {
            const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
            // The number is the page's place in the report, not in the selection: pages 1 and 3 of
            // "report.png" become "report_1.png" and "report_3.png".
            target = info.dir().filePath(info.completeBaseName() + QStringLiteral("_%1").arg(index + 1) + suffix);
        }
        const QByteArray format = options.Format.toLower();
        // The fallback is used only when Qt has no TIFF writer, and the Quality option plays no
        // part in it.
        if ((format == "tif" || format == "tiff") && !QImageWriter::supportedImageFormats().contains("tiff")) {
            frxWriteTiff(image, target);
            files << target;
            continue;
        }
        QImageWriter writer(target, options.Format);
        if (options.Quality >= 0)
            writer.setQuality(options.Quality);
        // A failure stops the export, and files already written for earlier pages stay on disk.
        if (!writer.write(image))
            throw EInOutError(QStringLiteral("Cannot write file \"%1\". %2").arg(target, writer.errorString()));
        files << target;
    }
    return files;
}

QString frxCsvText(const TfrxPreparedPages& pages, const TfrxCsvExportOptions& options)
{
    TfrxPrintOptions range;
    range.PageRange = options.PageRange;
    const TfrxExportTable table = frxBuildExportTable(pages, frxPrintSequence(pages, range));
    const QString sep = options.Separator.isEmpty() ? QStringLiteral(";") : options.Separator;
    QString out;
    for (const auto& row : table.Rows) {
        QStringList fields;
        // Empty cells give empty fields, so every line has the same number of fields. Column spans
        // are not expressed.
        for (const TfrxExportCell& cell : row) {
            QString f = cell.Text;
            if (f.contains(sep) || f.contains(QLatin1Char('"')) || f.contains(QLatin1Char('\n'))
                || f.contains(QLatin1Char('\r'))) {
                // Inner quotes are doubled before the outer ones are added, so that only the inner
                // ones are: say "hi" becomes "say ""hi""". Quoting also keeps a line break inside
                // a cell from ending the row.
                f.replace(QLatin1String("\""), QLatin1String("\"\""));
                f = QLatin1Char('"') + f + QLatin1Char('"');
            }
            fields << f;
        }
        out += fields.join(sep) + QLatin1String("\r\n");
    }
    return out;
}

void frxExportToCsv(const TfrxPreparedPages& pages, const QString& fileName, const TfrxCsvExportOptions& options)
{
    // The text is complete before the file is opened and truncated, so a table refused as too
    // large does not destroy an existing file.
    const QString text = frxCsvText(pages, options);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInOutError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    QByteArray bytes;
    if (options.Utf8Bom)
        bytes = QByteArray("\xEF\xBB\xBF");
    bytes += text.toUtf8();
    // A write may only fill the buffer, so the flush is part of the test: it brings a disk error
    // out here, where it can still be raised.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw EInOutError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}
