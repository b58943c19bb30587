#pragma once
// "Proceeded By" of a sales order: the sales invoices, delivery orders and down-payment invoices
// made from the order, or from one of its lines, in one small window of the program that stays
// on top at the top right of the screen; showing the history of another order replaces its rows
// and caption. A double click opens the document when the clerk may open invoices.

#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "ui/AnchestorForm.h"

#include <functional>
#include <vector>

class QTableWidget;
class TIBDatabase;
class TIBTransaction;
class TLanguageForm;

class TfrmSOHistory : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmSOHistory(QWidget* owner);
    ~TfrmSOHistory() override;

    struct Row {
        int ARInvoiceID = 0;
        TDateTime InvoiceDate;
        QString InvoiceNo;
        int Source = 0;            // 0 an invoice, 1 a delivery order, 2 a down-payment invoice
        Currency InvoiceAmount;
        QString ItemNo;
        Currency QtyUsed;
    };
    enum Column { ColDate, ColInvoiceNo, ColSource, ColAmount, ColQtyUsed, ColCount };

    // The history of the order (itemSeq -1) or of one line, read in the caller's transaction;
    // the invoice rights decide whether a double click opens a document. Returns the one window.
    static TfrmSOHistory* ShowHistory(TIBDatabase* database, TIBTransaction* transaction, bool invoiceCreate,
                                      bool invoiceEdit, const QString& soNumber, int soID, int itemSeq,
                                      const QString& itemNo, int userID);

    QTableWidget* DBGrid1 = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;
    const std::vector<Row>& Rows() const { return FRows; }
    // Opens the document of a row (refused without an invoice right).
    void OpenRow(int row);
    // Opens a sales invoice or delivery order through the page registry; tests may replace it.
    std::function<void(int arInvoiceID, bool deliveryOrder)> OpenInvoice;

private:
    void Load(TIBDatabase* database, TIBTransaction* transaction, const QString& soNumber, int soID, int itemSeq,
              const QString& itemNo);
    QString SourceText(int source) const;

    std::vector<Row> FRows;
    bool FMayOpen = false;
};
