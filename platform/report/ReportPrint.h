#pragma once
// Printing prepared pages: paper size and orientation of every page (by the drivers' paper
// ids, or a custom size in millimetres), copies collated or not, a range of pages, through a
// QPrinter (or any paged device: the PDF export paints the same way).

#include "report/PreparedPages.h"
#include "report/ReportRender.h"

#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <vector>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

struct TfrxPrintOptions {
    int Copies = 1;
    bool Collate = true;  // whole sets one after the other; otherwise each page Copies times
    QString PageRange;    // "1-3,5,8-" (pages numbered from 1); empty = all pages
    bool Reverse = false; // last page first
};

// The paper of a page: a standard size for the paper ids we know when its measures match,
// otherwise a custom size of the page's measures.
QPageSize frxPageSizeOf(const TfrxPreparedPage& page);
// Paper, orientation and no margins (items are placed from the paper's corner).
QPageLayout frxPageLayoutOf(const TfrxPreparedPage& page);

// Page indexes (from 0) of a page range text, in the order written, without repeats.
// Raises EConvertError for a text that is not a range or names no existing page.
std::vector<int> frxParsePageRange(const QString& range, int pageCount);

// The sequence of page indexes to paint for the options (range, reverse, copies, collation).
std::vector<int> frxPrintSequence(const TfrxPreparedPages& pages, const TfrxPrintOptions& options);

// Paints the pages in the given order onto a paged device, each page on a sheet of its own
// paper. Raises EInOutError when the device cannot be painted on. Returns the sheets painted.
int frxPaintPages(QPagedPaintDevice& device, const TfrxPreparedPages& pages, const std::vector<int>& sequence,
                  const TfrxRenderOptions& options);

// Prints through the printer as it is set up (printer name, output file), with the options.
int frxPrintPages(const TfrxPreparedPages& pages, QPrinter& printer, const TfrxPrintOptions& options = {});

// The print dialog, then printing with the copies and range chosen there (the current page is
// the preview's, from 0). False when cancelled.
bool frxPrintWithDialog(const TfrxPreparedPages& pages, QWidget* parent, int currentPage = 0);
