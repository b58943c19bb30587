#pragma once
// "Cheque(s)" of a purchase invoice in a history pop-up: each vendor payment that paid it, with
// what it paid of the invoice, the payment's whole amount and the discount it took. The
// purchase-invoice list keeps it on its current invoice while it is open; a double click opens
// the payment.

#include "ui/HistoryPopup.h"

class TIBDatabase;
class TIBTransaction;

class TfrmAPInvoiceCheques : public THistoryPopup {
    Q_OBJECT
public:
    TfrmAPInvoiceCheques();

    // Fills the one window (made when none is open) with the payments of the invoice and shows
    // it; source 1 is the purchase-invoice list.
    static TfrmAPInvoiceCheques* ShowCheques(int source, TIBDatabase* database, TIBTransaction* transaction,
                                             int apInvoiceID, const QString& invoiceNo);
    // The payments of another invoice, the window staying where it is.
    void Load(TIBDatabase* database, TIBTransaction* transaction, int apInvoiceID, const QString& invoiceNo);
    int HistorySource() const { return FSource; }
    int InvoiceID() const { return FInvoiceID; }

protected:
    QString PageOfRow(int row) override;

private:
    int FSource = 1;
    int FInvoiceID = 0;
};
