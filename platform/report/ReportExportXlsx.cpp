// The XLSX export: the export table written with libxlsxwriter, one worksheet, the items'
// fonts, colours, alignment and frames as cell formats, numbers as numbers.
#include "report/ReportExport.h"

#include "report/ReportPrint.h"
#include "rtl/SysUtils.h"

#include <QtCore/QFile>
#include <map>
#include <xlsxwriter.h>

namespace ReportExportXlsxDetail {

// Packs the channels as 0xRRGGBB, so (255, 128, 0) becomes 0xFF8000. Alpha is dropped, which is
// why callers that care about transparency test it first.
lxw_color_t ColorOf(const QColor& c)
{
    const lxw_color_t rgb = static_cast<lxw_color_t>((c.red() << 16) | (c.green() << 8) | c.blue());
    // libxlsxwriter reads colour 0 as "not set", so pure black has to go out as its own black
    // constant or it would be ignored.
    return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : rgb;
}

// The line style wins over the width: a dashed line gives the same dashed border at width 1 or 5.
// Only solid lines go on to the width steps, where 1.5 gives thin, 2.5 medium and 3 thick.
uint8_t BorderOf(const TfrxPreparedFrame& f)
{
    switch (f.Style) {
    case TfrxLineStyle::Dash: return LXW_BORDER_DASHED;
    case TfrxLineStyle::Dot: return LXW_BORDER_DOTTED;
    case TfrxLineStyle::DashDot: return LXW_BORDER_DASH_DOT;
    case TfrxLineStyle::DashDotDot: return LXW_BORDER_DASH_DOT_DOT;
    case TfrxLineStyle::Double: return LXW_BORDER_DOUBLE;
    case TfrxLineStyle::Solid: break;
    }
    if (f.Width >= 3)
        return LXW_BORDER_THICK;
    if (f.Width >= 2)
        return LXW_BORDER_MEDIUM;
    return LXW_BORDER_THIN;
}

// Two decimals with grouping give "#,##0.00"; none without grouping give "0". More than ten
// decimals are cut to ten, and zero or less leaves out the decimal point.
QString NumberFormat(int decimals, bool grouped)
{
    QString f = grouped ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        f += QLatin1Char('.') + QString(std::min(decimals, 10), QLatin1Char('0'));
    return f;
}

// Formats are made once per distinct look.
class FormatCache {
public:
    // The workbook is borrowed. It owns the formats made through it and frees them in
    // workbook_close, so the cache never frees them and must not be used after the close.
    explicit FormatCache(lxw_workbook* wb) : FBook(wb) {}

    lxw_format* Get(const TfrxPreparedItem& it, const QString& numberFormat)
    {
        // The number format is part of the key: one style shown as "0.00" in one cell and as plain
        // text in another needs two formats. The bars keep neighbouring values from running
        // together. A style property newly applied below has to join the key too, or cells that
        // differ only in it would share the first one's format.
        const QString key = QStringLiteral("%1|%2|%3%4%5%6|%7|%8|%9|%10|%11|%12|%13|%14|%15|%16")
                                .arg(it.Style->Font.Family)
                                .arg(it.Style->Font.Size)
                                .arg(int(it.Style->Font.Bold))
                                .arg(int(it.Style->Font.Italic))
                                .arg(int(it.Style->Font.Underline))
                                .arg(int(it.Style->Font.StrikeOut))
                                .arg(it.Style->FontColor.name(QColor::HexArgb))
                                .arg(it.Style->FillColor.isValid() ? it.Style->FillColor.name(QColor::HexArgb) : QString())
                                .arg(int(it.Style->HAlign))
                                .arg(int(it.Style->VAlign))
                                .arg(int(it.Style->WordWrap))
                                .arg(it.Style->Rotation)
                                .arg(it.Style->Frame.Sides)
                                .arg(int(BorderOf(it.Style->Frame)))
                                .arg(it.Style->Frame.Color.name(QColor::HexArgb))
                                .arg(numberFormat);
        auto found = FFormats.find(key);
        if (found != FFormats.end())
            return found->second;
        lxw_format* f = workbook_add_format(FBook);
        const QByteArray family = it.Style->Font.Family.toUtf8();
        format_set_font_name(f, family.constData());
        format_set_font_size(f, it.Style->Font.Size);
        if (it.Style->Font.Bold)
            format_set_bold(f);
        if (it.Style->Font.Italic)
            format_set_italic(f);
        if (it.Style->Font.Underline)
            format_set_underline(f, LXW_UNDERLINE_SINGLE);
        if (it.Style->Font.StrikeOut)
            format_set_font_strikeout(f);
        if (it.Style->FontColor.isValid() && it.Style->FontColor != QColor(Qt::black))
            format_set_font_color(f, ColorOf(it.Style->FontColor));
        // A fully transparent fill has to be skipped here, since ColorOf drops the alpha and would
        // turn it into an opaque background.
        if (it.Style->FillColor.isValid() && it.Style->FillColor.alpha() > 0)
            format_set_bg_color(f, ColorOf(it.Style->FillColor));
        switch (it.Style->HAlign) {
        case TfrxHAlign::Left: format_set_align(f, LXW_ALIGN_LEFT); break;
        case TfrxHAlign::Right: format_set_align(f, LXW_ALIGN_RIGHT); break;
        case TfrxHAlign::Center: format_set_align(f, LXW_ALIGN_CENTER); break;
        case TfrxHAlign::Justify: format_set_align(f, LXW_ALIGN_JUSTIFY); break;
        }
        // libxlsxwriter stores horizontal and vertical alignment apart, so this second group of
        // calls does not undo the first.
        switch (it.Style->VAlign) {
        case TfrxVAlign::Top: format_set_align(f, LXW_ALIGN_VERTICAL_TOP); break;
        case TfrxVAlign::Bottom: format_set_align(f, LXW_ALIGN_VERTICAL_BOTTOM); break;
        case TfrxVAlign::Center: format_set_align(f, LXW_ALIGN_VERTICAL_CENTER); break;
        }
        if (it.Style->WordWrap && it.Text.contains(QLatin1Char('\n')))
            format_set_text_wrap(f);
        // Brings negative and large angles into 0..359: -90 becomes 270 and 450 becomes 90. Only
        // the two upright directions are carried over; text at another angle, such as 45 or 180,
        // is written unrotated.
        const int rotation = ((it.Style->Rotation % 360) + 360) % 360;
        if (rotation == 90)
            format_set_rotation(f, 90);
        else if (rotation == 270)
            format_set_rotation(f, -90);
        // Sides is a set of flags, so each side is tested by itself; those present share one
        // border style and one colour.
        if (it.Style->Frame.Sides != fsNone) {
            const uint8_t border = BorderOf(it.Style->Frame);
            const lxw_color_t color = ColorOf(it.Style->Frame.Color);
            if (it.Style->Frame.Sides & fsLeft) {
                format_set_left(f, border);
                format_set_left_color(f, color);
            }
            if (it.Style->Frame.Sides & fsRight) {
                format_set_right(f, border);
                format_set_right_color(f, color);
            }
            if (it.Style->Frame.Sides & fsTop) {
                format_set_top(f, border);
                format_set_top_color(f, color);
            }
            if (it.Style->Frame.Sides & fsBottom) {
                format_set_bottom(f, border);
                format_set_bottom_color(f, color);
            }
        }
        // An empty number format marks a text cell and leaves the format at the library's default.
        if (!numberFormat.isEmpty()) {
            const QByteArray nf = numberFormat.toUtf8();
            format_set_num_format(f, nf.constData());
        }
        FFormats.emplace(key, f);
        return f;
    }

private:
    lxw_workbook* FBook;
    std::map<QString, lxw_format*> FFormats;
};

// Passes a successful result through and otherwise ends the export. The workbook is freed on the
// failure path, so the exception is what keeps the caller from touching it again.
void Check(lxw_error error, lxw_workbook* wb, const QString& fileName)
{
    if (error == LXW_NO_ERROR)
        return;
    // The workbook is abandoned: closing it would write a half-made file, so it is closed
    // and the file removed.
    workbook_close(wb);
    // The removal has to follow the close, because closing is what writes the file.
    QFile::remove(fileName);
    throw EInOutError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, QString::fromUtf8(lxw_strerror(error))));
}

} // namespace ReportExportXlsxDetail

void frxExportToXlsx(const TfrxPreparedPages& pages, const QString& fileName, const TfrxXlsxExportOptions& options)
{
    using namespace ReportExportXlsxDetail;
    // Only the page range is taken from the options; the print sequence then decides which pages
    // enter the table and in what order. The table is built before the workbook exists, so an
    // error there leaves no file behind.
    TfrxPrintOptions range;
    range.PageRange = options.PageRange;
    const TfrxExportTable table = frxBuildExportTable(pages, frxPrintSequence(pages, range));

    const QByteArray path = QFile::encodeName(fileName);
    lxw_workbook* wb = workbook_new(path.constData());
    if (!wb)
        throw EInOutError(QStringLiteral("Cannot create file \"%1\"").arg(fileName));
    // Excel allows at most 31 characters in a sheet name, so a longer one is cut. Characters Excel
    // forbids, such as a slash or a colon, are not replaced: the library then refuses the sheet
    // and the branch below reports it.
    const QByteArray sheetName = (options.SheetName.isEmpty() ? QStringLiteral("Sheet1") : options.SheetName.left(31)).toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheetName.constData());
    if (!ws) {
        workbook_close(wb);
        QFile::remove(fileName);
        throw EInOutError(QStringLiteral("Cannot create file \"%1\": bad sheet name").arg(fileName));
    }
    FormatCache formats(wb);

    for (size_t c = 0; c < table.ColumnWidths.size(); ++c) {
        // Column widths count characters of the default font, 7 pixels each plus 5 pixels of
        // padding: 75 pixels give (75 - 5) / 7 = 10. A column narrower than the padding would come
        // out negative and is held at 0.
        const double px = frxMmToPixels(table.ColumnWidths[c]);
        Check(worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), std::max(0.0, (px - 5) / 7), nullptr),
              wb, fileName);
    }
    // Row heights are in points, 72 to the inch.
    for (size_t r = 0; r < table.RowHeights.size(); ++r)
        Check(worksheet_set_row(ws, static_cast<lxw_row_t>(r), table.RowHeights[r] * 72.0 / frxMmPerInch, nullptr), wb, fileName);

    for (size_t r = 0; r < table.Rows.size(); ++r) {
        const auto& row = table.Rows[r];
        for (size_t c = 0; c < row.size(); ++c) {
            const TfrxExportCell& cell = row[c];
            // A position without an item stays untouched, with neither value nor format.
            if (!cell.Item)
                continue;
            double number = 0;
            int decimals = 0;
            bool grouped = false, percent = false;
            // A share ("12.50 %") is a number with a percent format, the fraction it shows.
            const bool numeric = !options.AsText
                && frxCellNumber(*cell.Item, cell.Text, options.DecimalSeparator, options.ThousandSeparator, &number, &decimals, &grouped,
                                 &percent);
            // The percent sign makes Excel multiply the shown value by 100, so 0.125 under "0.00%"
            // reads 12.50%.
            lxw_format* format =
                formats.Get(*cell.Item, numeric ? NumberFormat(decimals, grouped) + (percent ? QStringLiteral("%") : QString()) : QString());
            const QByteArray text = cell.Text.toUtf8();
            const auto rr = static_cast<lxw_row_t>(r);
            const auto cc = static_cast<lxw_col_t>(c);
            // The merge must come before the value: it writes its own empty text into the first
            // cell, which would wipe out a value written earlier. A span of 3 starting at column 2
            // covers columns 2 to 4. A span of 1 is left out because the library rejects a merge
            // of a single cell.
            if (options.MergeCells && cell.ColumnSpan > 1)
                Check(worksheet_merge_range(ws, rr, cc, rr, static_cast<lxw_col_t>(c + cell.ColumnSpan - 1), "", format), wb, fileName);
            // Text beyond Excel's limit of 32767 characters in a cell is refused by the library,
            // and Check then ends the whole export.
            if (numeric)
                Check(worksheet_write_number(ws, rr, cc, number, format), wb, fileName);
            else
                Check(worksheet_write_string(ws, rr, cc, text.constData(), format), wb, fileName);
        }
    }

    // A break stands above the row it names, so the first page needs none: first rows 0, 40 and 85
    // give breaks at 40 and 85. The cap stays below Excel's limit of 1023 manual breaks; pages
    // past it simply follow on.
    std::vector<lxw_row_t> breaks;
    if (options.PageBreaks)
        for (size_t i = 1; i < table.PageFirstRows.size() && breaks.size() < 1000; ++i)
            breaks.push_back(static_cast<lxw_row_t>(table.PageFirstRows[i]));
    if (!breaks.empty()) {
        // The library finds the end of the array by a zero.
        breaks.push_back(0);
        Check(worksheet_set_h_pagebreaks(ws, breaks.data()), wb, fileName);
    }

    // The file is really written here. The workbook is freed even when this fails, so the error is
    // thrown directly: Check would close it a second time.
    const lxw_error closed = workbook_close(wb);
    if (closed != LXW_NO_ERROR)
        throw EInOutError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, QString::fromUtf8(lxw_strerror(closed))));
}
