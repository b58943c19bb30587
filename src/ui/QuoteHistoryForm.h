#pragma once
// "Proceeded By" of a sales quotation in a history pop-up: the sales orders, delivery orders and
// sales invoices made from the quotation, or from one of its lines, with the quantity each took.
// Showing another quotation's history refills the same window; a double click opens the document.

#include "ui/HistoryPopup.h"

#include "fb/IBDatabase.h"

#include <QtCore/QPointer>

class TIBDatabase;
class TIBTransaction;

class TfrmQuoteHistory : public THistoryPopup {
    Q_OBJECT
public:
    TfrmQuoteHistory();

    // The history of the quotation (itemSeq -1) or of one line, read in the caller's
    // transaction, in the one window.
    static TfrmQuoteHistory* ShowHistory(TIBDatabase* database, TIBTransaction* transaction, const QString& quoteNo,
                                         int quoteID, int itemSeq, const QString& itemNo);
    // What the window shows read again (another user's order or invoice may have taken from the
    // quotation since).
    void Reload();
    // The document kind of a row: 1 sales order, 2 delivery order, 3 sales invoice.
    int RowSource(int row) const { return row >= 0 && row < FSources.size() ? FSources[row] : 0; }

protected:
    QString PageOfRow(int row) override;

private:
    QList<int> FSources;
    QPointer<TIBDatabase> FDatabase;
    QPointer<TIBTransaction> FTransaction;
    QString FQuoteNo, FItemNo;
    int FQuoteID = 0;
    int FItemSeq = -1;
};
