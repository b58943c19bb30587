#pragma once
// The steps of the walks that read reports as a bookkeeper does: a report opened from Laporan >
// Indeks Laporan by typing its category's and its own name, its preview exported to PDF through
// "Ekspor" and the save dialog, and the PDF read back (pdftotext) into lines and amounts.

#include "support/RealProgram.h"

#include "rtl/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

namespace reportwalk {

// A screenshot of the step, with the windows shown then written to the test's log.
void Shown(testsupport::TXClerk& clerk, const QString& step);

// Laporan > Indeks Laporan (its L, I): the categories take the keyboard; the category's name typed
// chooses it, Tab goes over to its reports, the report's name typed chooses it, Ctrl+Enter opens
// it: the format window, taken as offered with Enter (OK): the preview. A date given is typed
// over the range's end first, reached by its access key ("&Sampai", Alt+S).
void OpenFromIndex(testsupport::TXClerk& clerk, const QString& category, const QString& report, const QString& step,
                   const QDate& to = QDate());

// On the preview, which has the keyboard once its report is prepared: Ekspor (Alt+O), its first
// entry "PDF..." (Down, Enter), the file's path typed over the one offered in the save dialog, Enter.
void ExportShownPreview(testsupport::TXClerk& clerk, const QString& pdf, const QString& step);

// The text of a PDF file as pdftotext lays it out.
QString PdfText(const QString& pdf);

// The amounts a printed line holds ("2,500,000.00", "-64,600.00"), in their order.
QList<Currency> AmountsOf(const QString& line);

// The first word of a printed line.
QString FirstWord(const QString& line);

} // namespace reportwalk
