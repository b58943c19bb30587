#pragma once
// The sales return window: the header (number, date, customer, the sales invoice or delivery
// order returned against, warehouse when the company keeps several, tax number, description),
// the returned lines in a grid, and the footer (subtotal, cash discount, tax, total), over the
// sales return data module. A line is taken from the invoice by its item number (or all that is
// left of the invoice with one button); its quantity, unit, price and discount are typed in the
// grid. Ctrl+S saves with the cell editor still open; closing with unsaved changes asks.

#include "rtl/Currency.h"
#include "ui/AnchestorForm.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDateEdit;
class TIBDatabase;
class TLanguageForm;
class TdmCreditMemo;

class TfrmARRefund : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmARRefund(QWidget* owner, TIBDatabase* database, int userID, int arRefundID);
    ~TfrmARRefund() override;

    TdmCreditMemo& Module() { return *FModule; }

    QLineEdit* edtRefNo = nullptr;
    TDateEdit* edtDate = nullptr;
    QComboBox* cbCustomer = nullptr;
    QComboBox* cbInvoice = nullptr;
    QComboBox* cbWarehouse = nullptr;
    QLineEdit* edtTaxNo = nullptr;
    QLineEdit* edtDescription = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QLabel* lblSubTotal = nullptr;
    QLineEdit* edtCashDiscount = nullptr;
    QLabel* lblTax = nullptr;
    QLabel* lblTotal = nullptr;
    QPushButton* btnAllItems = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnClose = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    enum Column { ColItem, ColDescription, ColQty, ColUnit, ColPrice, ColDisc, ColTax, ColAmount, ColCount };

    // Saves what is shown; false when the module refused it (its message was shown).
    bool Save();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;

private:
    void CellChanged(int row, int column);
    void ShowHeader();
    void ShowLines();
    void ShowLine(int row);
    void ShowTotals();
    void FillCustomers();
    void FillInvoices();
    void FillWarehouses();
    // Hands what the open cell editor or the focused field shows to the module; false when the
    // module refused some of it.
    bool CommitOpenEditor();
    // RunGuarded, counting the refusals.
    bool Guarded(const std::function<void()>& action);
    QString Amount(Currency v) const;
    Currency ParseAmount(const QString& text) const;

    std::unique_ptr<TdmCreditMemo> FModule;
    bool FFilling = false;
    int FRefusals = 0;
};
