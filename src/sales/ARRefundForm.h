#pragma once
// The sales return window: the header (number, date, customer, the sales invoice or delivery
// order returned against, or none for a return without invoice with the receivable account it
// credits, salesman, warehouse when the company keeps several, rates and tax numbers of a
// foreign or taxable return, the tax switches, description), the returned lines in a grid (item,
// description, quantity, unit, price, discount, tax codes, amount, department, project,
// warehouse, serial numbers), and the footer (subtotal, cash discount, the two taxes, total),
// over the sales return data module. A line is taken from the invoice by its item number (or all
// that is left of the invoice with one button); what is typed goes to the module at once and a
// refused value shows its message with the line as it was. Previous and Next browse the stored
// returns, Preview prints through the return's template; Ctrl+S saves with the cell editor still
// open; closing with unsaved changes asks.

#include "rtl/Currency.h"
#include "ui/NvActivitiesForm.h"

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TDateEdit;
class TIBDatabase;
class TLanguageForm;
class TdmCreditMemo;

class TfrmARRefund : public TfrmActivity {
    Q_OBJECT
public:
    TfrmARRefund(QWidget* owner, TIBDatabase* database, int userID, int arRefundID);
    ~TfrmARRefund() override;

    TdmCreditMemo& Module() { return *FModule; }

    QComboBox* cboTemplate = nullptr;
    QLineEdit* edtRefNo = nullptr;
    TDateEdit* edtDate = nullptr;
    QLineEdit* edtCustNo = nullptr;
    QComboBox* cbCustomer = nullptr;
    QLabel* txtAddress = nullptr;
    QComboBox* cbInvoice = nullptr;
    QComboBox* cboSalesman = nullptr;
    QComboBox* cbWarehouse = nullptr;
    QLineEdit* edtRate = nullptr;
    QLineEdit* edtFiscalRate = nullptr;
    QLineEdit* edtTaxNo = nullptr;
    TDateEdit* edtFiscalDate = nullptr;
    QCheckBox* cbCustTaxAble = nullptr;
    QCheckBox* cbTaxInc = nullptr;
    QComboBox* cboAccount = nullptr;
    QLineEdit* edtDescription = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* popNew = nullptr;
    QAction* popDelete = nullptr;
    QAction* popSerialNo = nullptr;
    QAction* popPriceHistory = nullptr;
    QLabel* lblSubTotal = nullptr;
    QLineEdit* editDiscPC = nullptr;
    QLineEdit* edtCashDiscount = nullptr;
    QLabel* lblTax1Caption = nullptr;
    QLabel* lblTax1 = nullptr;
    QLabel* lblTax2Caption = nullptr;
    QLabel* lblTax2 = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblTaxIncluded = nullptr;
    QPushButton* btnAllItems = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnClose = nullptr;

    enum Column {
        ColItem,
        ColDescription,
        ColQty,
        ColUnit,
        ColPrice,
        ColDisc,
        ColTax,
        ColAmount,
        ColDept,
        ColProject,
        ColWarehouse,
        ColSN,
        ColQtyControl,
        ColResv1,
        ColResv10 = ColResv1 + 9,
        ColCount
    };

    // Saves what is shown; false when the module refused it (its message was shown).
    bool Save();
    // Saves, then prints through the return's template: on screen, or to the printer.
    void Print(bool preview);
    // The serial numbers of a line, picked from those it may bring back.
    void ShowSerialNumbers(int row);
    // The customer's earlier prices of the line's item; the one chosen becomes the line's price.
    void ShowSalesPriceHistory(int row);
    // What a cell's button does (a double click or Ctrl+Enter): the searches of department,
    // project, warehouse and free field, the price history, the serial numbers.
    void CellAction(int row, int column);
    void ApplyTemplateLayout();
    // Tests see what the print would show instead of the preview.
    static void SetPrintHook(std::function<void(int templateID, int arRefundID, int maxDetail, bool preview)> hook);

protected:
    // The return's number takes typing only with the company's right to edit document numbers.
    void RegisterNumberEdits() override;
    bool GoToFirstLine() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool HasUnsavedWork() override;
    bool SaveEntry() override { return Save(); }
    void DropChanges() override;
    void FormShow(QObject* sender) override;
    void WndProc(const TMessageEvent& message) override;

private:
    void ShowOptionalColumns();
    void CellChanged(int row, int column);
    // What each column of the lines hands its cell to.
    TCellFields LineCellFields();
    void ShowHeader() override;
    void ShowLines();
    void ShowLine(int row);
    void ShowTotals();
    void UpdateLineCaption();
    void UpdateHeaderVisibility();
    void FillCustomers();
    void FillInvoices();
    void FillWarehouses();
    void FillSalesmen();
    void FillTemplates();
    void FillAccounts();
    // A new line; with search, the item search opens for it where any item may come back.
    void NewLine(bool search = false);
    void DeleteLine();
    bool IsPickerColumn(int column) const;
    // With any item allowed in a return, the empty line's item cell searches the items.
    bool MaySearchItem(int row) const;
    void SearchItem(int row, const QString& prefill = QString());
    void PlaceFixedColumns();
    bool MayShowPriceHistory(int row) const;
    void Browse(void (TdmCreditMemo::*operation)());
    // Hands what the open cell editor or the focused field shows to the module; false when the
    // module refused some of it.
    bool CommitOpenEditor() override;
    // RunGuarded, counting the refusals.
    bool Guarded(const std::function<void()>& action);
    QString Amount(Currency v) const;
    Currency ParseAmount(const QString& text) const;

    TIBDatabase* FDatabase;
    std::unique_ptr<TdmCreditMemo> FModule;
    // The display format of the lines' price and amount: the return's currency with its symbol.
    QString FLineFormat = QStringLiteral("#,##0.####");
    int FRefusals = 0;
    bool FWaitingSalesman = false;
    // Whether the clerk may print returns (create or change them).
    bool FMayPrint = true;
    // The letters of the company's taxes: what the tax cell takes.
    QString FTaxCodes;
    // What the return's template shows of the footer: the two tax lines and the total.
    bool FTemplateShowsTax1 = true, FTemplateShowsTax2 = true, FTemplateShowsTotal = true;
};
