#pragma once
// "Item Sales Price History": the prices an item was sold at to one customer, newest first, read
// from the view the caller names; the clerk picks one and the caller takes its price, unit and
// discount. Enter or a double click is OK, Esc cancels; OK on an empty list is refused silently.

#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "ui/AnchestorForm.h"

#include <vector>

class QPushButton;
class QTableWidget;
class TIBDatabase;
class TIBTransaction;
class TLanguageForm;

class TfrmSalesHistory : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmSalesHistory(QWidget* owner = nullptr);
    ~TfrmSalesHistory() override;

    struct Row {
        TDateTime InvoiceDate;
        QString InvoiceNo;
        Currency Quantity;
        QString ItemUnit;
        Currency UnitPrice;
        QString ItemDiscPC;
    };
    enum Column { ColDate, ColInvoiceNo, ColQuantity, ColUnit, ColPrice, ColDiscount, ColCount };

    QTableWidget* tblPrice = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    // The caption of the price column ("Selling Price").
    void SetPriceCaption(const QString& caption);
    // Reads the rows of the item and customer from the view (a name the program gives, not typed
    // text) in the caller's transaction.
    void Open(TIBDatabase* database, TIBTransaction* transaction, const QString& source, const QString& itemNo,
              int customerID);
    const std::vector<Row>& Rows() const { return FRows; }
    // The chosen row; nullptr when the list is empty.
    const Row* Chosen() const;

private:
    void TryOK();
    std::vector<Row> FRows;
};
