#pragma once
// "Item Sales Price History": the last five prices an item was sold or bought at to one person,
// newest first, from the view or procedure the caller names (the purchase windows name
// "View_Last_Item_Purchase_Price"); Enter or a double click takes the row, Esc leaves. The
// caller reads the chosen row's price, unit and discount.

#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "ui/AnchestorForm.h"

#include <vector>

class QLabel;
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

    QLabel* lblItem = nullptr;
    QTableWidget* grdPrice = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    // The title of the price column ("Purchase Price" for purchases).
    void SetPriceCaption(const QString& caption);
    // Reads the prices: the item's last five of the person from the source (a selectable
    // procedure of the program taking item, person and count), in the transaction given (or a
    // read transaction of its own).
    void Open(TIBDatabase* database, TIBTransaction* transaction, const QString& sourceName, const QString& itemNo,
              int personID);

    struct Row {
        TDateTime TxDate;
        Currency Qty;
        Currency UnitPrice;
        QString ItemDiscPC;
        QString ItemUnit;
    };
    const std::vector<Row>& Rows() const { return FRows; }
    // The chosen row (the current one); none when the list is empty.
    const Row* Chosen() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<Row> FRows;
};
