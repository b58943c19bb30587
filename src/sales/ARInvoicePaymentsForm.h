#pragma once
// "Payment(s)" of a sales invoice in a history pop-up: each receipt that paid it with what it
// paid of the invoice, the receipt's whole amount and the discount it gave. The invoice list
// keeps it on its current invoice while it is open; a double click opens the receipt.

#include "ui/HistoryPopup.h"

class TIBDatabase;
class TIBTransaction;

class TfrmARInvoicePayments : public THistoryPopup {
    Q_OBJECT
public:
    TfrmARInvoicePayments();

    // Fills the one window (made when none is open) with the payments of the invoice and shows
    // it; source 1 is the sales-invoice list.
    static TfrmARInvoicePayments* ShowPayments(int source, TIBDatabase* database, TIBTransaction* transaction,
                                               int arInvoiceID, const QString& invoiceNo);
    // The payments of another invoice, the window staying where it is.
    void Load(TIBDatabase* database, TIBTransaction* transaction, int arInvoiceID, const QString& invoiceNo);
    int HistorySource() const { return FSource; }
    int InvoiceID() const { return FInvoiceID; }
    const QString& InvoiceNo() const { return FInvoiceNo; }

protected:
    QString PageOfRow(int row) override;

private:
    int FSource = 1;
    int FInvoiceID = 0;
    QString FInvoiceNo;
};
