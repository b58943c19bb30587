/*
 * Turns print options into a flat list of page indexes and paints that list onto a paged device.
 * Control runs from frxPrintWithDialog, which fills the options from the dialog, to frxPrintPages,
 * which has frxPrintSequence build the list, and on to frxPaintPages, which sets the paper for
 * each entry and leaves the drawing to frxRenderPage. Range texts and the dialog count pages from
 * 1, the lists from 0. Order and copies are already settled in the list, so the painting loop
 * simply walks it.
 */
#include "report/ReportPrint.h"

#include "rtl/SysUtils.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QPagedPaintDevice>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <algorithm>
#include <cmath>

namespace ReportPrintDetail {

struct PaperId {
    int Id;
    QPageSize::PageSizeId Size;
};

const PaperId KnownPapers[] = {
    {psLetter, QPageSize::Letter}, {psLegal, QPageSize::Legal}, {psA3, QPageSize::A3},  {psA4, QPageSize::A4},
    {psA5, QPageSize::A5},         {psB5, QPageSize::B5},       {psFolio, QPageSize::Folio},
};

// The tolerance absorbs rounded measures: Letter is 215.9 x 279.4 mm, so a page stored as 216 x
// 279 still counts as Letter.
bool SameMeasure(double a, double b) { return std::fabs(a - b) < 1.0; }

} // namespace ReportPrintDetail

QPageSize frxPageSizeOf(const TfrxPreparedPage& page)
{
    using namespace ReportPrintDetail;
    // Standard sizes are described upright, so the sides are sorted before comparing. A 297 x 210
    // page is matched as A4, and frxPageLayoutOf adds the landscape turn.
    const double shortSide = std::min(page.PaperWidth, page.PaperHeight);
    const double longSide = std::max(page.PaperWidth, page.PaperHeight);
    for (const PaperId& p : KnownPapers) {
        if (p.Id != page.PaperSize)
            continue;
        const QSizeF mm = QPageSize::size(p.Size, QPageSize::Millimeter);
        if (SameMeasure(mm.width(), shortSide) && SameMeasure(mm.height(), longSide))
            return QPageSize(p.Size);
    }
    // An unknown id, or a known one whose measures disagree, ends here. ExactMatch keeps Qt from
    // swapping the size for a merely similar standard one.
    return QPageSize(QSizeF(shortSide, longSide), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

QPageLayout frxPageLayoutOf(const TfrxPreparedPage& page)
{
    const QPageLayout::Orientation o = page.PaperWidth > page.PaperHeight ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(frxPageSizeOf(page), o, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

std::vector<int> frxParsePageRange(const QString& range, int pageCount)
{
    std::vector<int> out;
    const QString text = range.trimmed();
    if (text.isEmpty()) {
        // A blank text selects all pages; with no pages it gives an empty list and raises nothing.
        for (int i = 0; i < pageCount; ++i)
            out.push_back(i);
        return out;
    }
    // The groups are first number, dash and last number: "3-5" fills all three, "8-" leaves the
    // last empty and "-4" the first.
    static const QRegularExpression part(QStringLiteral("^\\s*(\\d*)\\s*(-?)\\s*(\\d*)\\s*$"));
    const auto bad = [&] { return EConvertError(QStringLiteral("\"%1\" is not a valid page range").arg(range)); };
    for (const QString& chunk : text.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = part.match(chunk);
        // Rejects a part without a number, so "-" and the gap in "1,,3" both raise.
        if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(3).isEmpty()))
            throw bad();
        const bool dash = !m.captured(2).isEmpty();
        // Two numbers without a dash, as in "3 5", match the pattern and have to be refused here.
        if (!dash && !m.captured(3).isEmpty())
            throw bad();
        const int from = m.captured(1).isEmpty() ? 1 : m.captured(1).toInt();
        const int to = dash ? (m.captured(3).isEmpty() ? pageCount : m.captured(3).toInt()) : from;
        // Also catches numbers too large for an int, which toInt() turns into 0.
        if (from < 1 || to < from)
            throw bad();
        // Pages past the end are dropped: "4-9" of six pages gives 3, 4, 5. Repeats keep their
        // first place, so "3,1-4" gives 2, 0, 1, 3.
        for (int p = from; p <= std::min(to, pageCount); ++p)
            if (std::find(out.begin(), out.end(), p - 1) == out.end())
                out.push_back(p - 1);
    }
    if (out.empty())
        throw EConvertError(QStringLiteral("The page range \"%1\" names no page of the report").arg(range));
    return out;
}

std::vector<int> frxPrintSequence(const TfrxPreparedPages& pages, const TfrxPrintOptions& options)
{
    std::vector<int> set = frxParsePageRange(options.PageRange, pages.Count());
    // Reversed before the copies are made, so each collated set runs backwards. Two copies of
    // pages 0, 1, 2 give 0, 1, 2, 0, 1, 2 collated and 0, 0, 1, 1, 2, 2 otherwise.
    if (options.Reverse)
        std::reverse(set.begin(), set.end());
    const int copies = std::max(1, options.Copies);
    std::vector<int> out;
    if (options.Collate) {
        for (int c = 0; c < copies; ++c)
            out.insert(out.end(), set.begin(), set.end());
    } else {
        for (int p : set)
            out.insert(out.end(), static_cast<size_t>(copies), p);
    }
    return out;
}

int frxPaintPages(QPagedPaintDevice& device, const TfrxPreparedPages& pages, const std::vector<int>& sequence,
                  const TfrxRenderOptions& options)
{
    if (sequence.empty())
        return 0;
    // The first sheet starts with begin(), so its paper must be set before that. For later sheets
    // the layout is set before newPage(), as it takes effect with the next page.
    device.setPageLayout(frxPageLayoutOf(pages.PaperOf(sequence.front())));
    QPainter painter;
    if (!painter.begin(&device))
        throw EInOutError(QStringLiteral("The printer or output file cannot be opened"));
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double scale = device.logicalDpiX() / frxMmPerInch;
    int sheets = 0;
    for (size_t i = 0; i < sequence.size(); ++i) {
        const TfrxPreparedPage page = pages.PageCopy(sequence[i]);
        if (i > 0) {
            device.setPageLayout(frxPageLayoutOf(page));
            if (!device.newPage()) {
                painter.end();
                throw EInOutError(QStringLiteral("The printer refused a new page"));
            }
        }
        frxRenderPage(painter, page, scale, QPointF(0, 0), options);
        ++sheets;
    }
    // Ended by hand because the painter's destructor could not report a failure.
    if (!painter.end())
        throw EInOutError(QStringLiteral("The printout could not be completed"));
    return sheets;
}

int frxPrintPages(const TfrxPreparedPages& pages, QPrinter& printer, const TfrxPrintOptions& options)
{
    // Built before the printer is touched, so a bad range raises without changing its settings.
    const std::vector<int> sequence = frxPrintSequence(pages, options);
    // Copies are made here, so that every printer and the PDF output give the same sheets.
    printer.setCopyCount(1);
    // Puts the origin at the paper's corner instead of the printable area, as the item positions
    // expect.
    printer.setFullPage(true);
    TfrxRenderOptions render;
    render.Printing = true;
    return frxPaintPages(printer, pages, sequence, render);
}

bool frxPrintWithDialog(const TfrxPreparedPages& pages, QWidget* parent, int currentPage)
{
    if (pages.Empty())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(frxPageLayoutOf(pages.PaperOf(0)));
    printer.setFromTo(1, pages.Count());
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setMinMax(1, pages.Count());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    TfrxPrintOptions options;
    // Read before frxPrintPages sets the printer's own copy count to 1.
    options.Copies = std::max(1, printer.copyCount());
    options.Collate = printer.collateCopies();
    options.Reverse = printer.pageOrder() == QPrinter::LastPageFirst;
    // A first page of 0 means no range was entered; PageRange then stays empty and everything is
    // printed.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
        options.PageRange = QStringLiteral("%1-%2").arg(printer.fromPage()).arg(std::max(printer.fromPage(), printer.toPage()));
    else if (printer.printRange() == QPrinter::CurrentPage)
        options.PageRange = QString::number(std::clamp(currentPage, 0, pages.Count() - 1) + 1);
    frxPrintPages(pages, printer, options);
    return true;
}
