#pragma once
// Printed documents in several copies: after a prepared report's own pages come copy 1 of every
// page, then copy 2 of every page, and so on; the calling form adds its caption objects to each
// copy and to the page it was made from. The captions of the tax documents come from
// TNvPajakLabel: the sheet notes of tax invoices and the copy captions of VAT invoices.

#include "report/PreparedPages.h"

#include <QtCore/QString>
#include <functional>
#include <memory>

class QWidget;
class TfrxReport;

class TNvCompositeReport {
public:
    // Asked to add objects to a page: copy 0 is the report's own page, 1 to Copies the copies.
    using TAddCopy = std::function<void(int copy, TfrxPreparedPage& page)>;

    // The report is not owned. The copies are a byte's worth: below 0 none, above 255 255.
    TNvCompositeReport(TfrxReport* report, int copies);

    TfrxReport* Report() const { return FReport; }
    int Copies() const { return FCopies; }
    TAddCopy OnAddCopy;

    // Appends the copies to the report's prepared pages (nothing without a report or copies).
    void ComposeCopies();
    // The same on a page store; an empty store is a programming error.
    void ComposeCopies(TfrxPreparedPages& pages);

    // The one road of the forms that print in copies: makes the composite for the report,
    // hands it the form's handler, appends the copies and lets the composite go.
    static void Compose(TfrxReport& report, int copies, TAddCopy onAddCopy);

    // Composes the copies and shows the pages in the document preview, which takes the report
    // over; the shown window (nullptr without a report).
    static QWidget* Execute(std::unique_ptr<TfrxReport> report, int copies, TAddCopy onAddCopy, const QString& title);

private:
    TfrxReport* FReport;
    int FCopies;
};

// The caption objects of the copies of tax documents; positions in designer pixels.
class TNvPajakLabel {
public:
    // The sheet note of a tax invoice: framed on all sides, Arial 8, centred vertically; copy 0
    // names the issuer's sheet, copy 1 the buyer's, other copies have no text.
    TfrxPreparedItem CreateCopyNoteMemo(int copy) const;
    // The copy caption of a VAT invoice (GetVatCopyCaption), Arial 7, framed when asked.
    TfrxPreparedItem CreateVatCopyMemo(int copy, bool framed) const;
};

// The copy handlers of the forms that print tax documents: the sales invoice puts the VAT copy
// caption (unframed) on every page, the purchase return the sheet note.
TNvCompositeReport::TAddCopy SalesInvoiceCopyHandler();
TNvCompositeReport::TAddCopy PurchaseReturnCopyHandler();

// The caption of a VAT-invoice copy: the whole text of "VATMemoCopy<copy>.ina" in the folder
// (the program's folder when empty) when that file exists, else the built-in caption of copies
// 0 to 2, else the empty text. A file that cannot be read, or of more than 64 KB, raises
// EInOutError naming it.
QString GetVatCopyCaption(int copy, const QString& folder = QString());
