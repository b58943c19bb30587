#pragma once
// Printing an inventory document (an item transfer, a serial-number entry) through its printed-
// form template: the template's layout is loaded, every database of the layout reads through
// the document's connection, the document's key goes into the layout's variable, and the
// prepared pages are either shown in the document preview window or printed at once.

#include <QtCore/QString>
#include <functional>
#include <memory>

class TIBDatabase;
class TIBTransaction;
class TfrxReport;

struct TDocumentPrint {
    int TemplateID = 0;
    // The layout's variable that names the document ("TransferID", "EntryID") and its value.
    QString KeyVariable;
    int KeyValue = 0;
    // Lines per printed page ("MaxInvDet"); 0 leaves the layout's own.
    int MaxDetail = 0;
    // The window's caption, for the preview's title.
    QString Caption;
    bool Preview = true;
};

// Prepares the document's pages and previews or prints them. A template without a layout is
// refused with a message and nothing is printed.
void PrintInventoryDocument(TIBDatabase* database, TIBTransaction* transaction, const TDocumentPrint& print);
// Previews (in the document preview window, which owns the report) or prints pages already
// prepared.
void ShowInventoryReport(std::unique_ptr<TfrxReport> report, const QString& caption, bool preview);
// The same with what the document's window allows its preview (DocumentPreview.h).
struct TDocumentPreviewOptions;
void ShowInventoryReport(std::unique_ptr<TfrxReport> report, const QString& caption, bool preview,
                         const TDocumentPreviewOptions& options);
// The document's pages prepared on its template, not yet shown (refused as PrintInventoryDocument
// refuses).
std::unique_ptr<TfrxReport> PrepareInventoryDocument(TIBDatabase* database, TIBTransaction* transaction,
                                                     const TDocumentPrint& print);
// The lines per printed page of the preferences ("HALF_DETAIL" of the program's settings,
// 256 when none, 5 when it is no number).
int InventoryLinesPerPage();
// Tests see the prepared report (and whether it was to be previewed) before it is shown.
void SetInventoryPrintHook(std::function<void(TfrxReport&, bool preview)> hook);
// Tests stand in for the printer: the pages a document sends to it go to standIn instead, as
// though printed (an empty function gives the printer back).
void SetInventoryPrinterStandIn(std::function<void(TfrxReport&)> standIn);
