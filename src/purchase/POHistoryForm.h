#pragma once
// "Proceeded By": the purchase invoices and receipts made from a purchase order, or from one of
// its lines, in a small window at the top right of the screen; a double click opens the document
// when the clerk may open that kind. One window serves the whole program: showing the history of
// another order replaces its rows and caption.

#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "ui/AnchestorForm.h"

#include <functional>
#include <vector>

class QTableWidget;
class TIBDatabase;
class TLanguageForm;
class TNvFormProperty;

class TfrmPOHistory : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmPOHistory(QWidget* owner);
    ~TfrmPOHistory() override;

    struct Row {
        int APInvoiceID = 0;
        TDateTime InvoiceDate;
        QString InvoiceNo;
        Currency InvoiceAmount;
        bool Posted = false;
        QString ItemNo;
        Currency QtyUsed;
    };

    enum Column { ColDate, ColInvoiceNo, ColSource, ColAmount, ColQtyUsed, ColCount };

    // Shows the history of an order (itemSeq -1) or of one of its lines, in the one window of
    // the program (made when there is none); returns that window.
    static TfrmPOHistory* ShowHistory(TIBDatabase* database, const QString& poNumber, int poID, int itemSeq, int userID);

    QTableWidget* DBGrid1 = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;
    TNvFormProperty* FormProperty = nullptr;   // the preferred fonts
    const std::vector<Row>& Rows() const { return FRows; }
    // Opens a document of the list; refused without the right to open its kind.
    void OpenRow(int row);
    // Opens a purchase invoice (posted) or receipt through the page registry; tests may replace it.
    std::function<void(int apInvoiceID, bool posted)> OpenInvoice;

protected:
    // The colours and skin of the form base, then the preferred fonts.
    void FormCreate(QObject* sender) override;

private:
    void Load(TIBDatabase* database, const QString& poNumber, int poID, int itemSeq, int userID);
    QString SourceText(bool posted) const;

    std::vector<Row> FRows;
    bool FAllowPurchaseOpen = false;
    bool FAllowReceiptOpen = false;
};
