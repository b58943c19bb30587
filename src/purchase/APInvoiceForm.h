#pragma once
// The purchase invoice and receive-item window: the header (vendor, the vendor's bill number,
// form number, dates, warehouse, taxes, rates), three pages of lines (the items, the expenses of
// the bill with the vendor they are charged on to, the down payments the invoice uses) and the
// totals, the discount and the cash paid with the invoice under them, over the purchase invoice
// module. The kind is fixed when the window is made. Every typed cell goes to the module at once
// and the totals follow; the item grid takes its captions, visibility and places from the
// document's printed-form template, and so do the header's captions. Ctrl+S saves with a cell
// editor still open; closing asks before typed work is lost; Preview saves and prints through
// the template.

#include "rtl/Currency.h"
#include "ui/AnchestorForm.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;
class TDateEdit;
class TIBDatabase;
class TLanguageForm;
class TdmAPInvoice;
struct TParamData;

class TfrmAPInvoice : public TAnchestorForm {
    Q_OBJECT
public:
    // receiveItem: a receipt of goods (billed later) instead of a purchase invoice. vendorID and
    // recvItemID start a new invoice for the vendor that bills the receive item; vendorID and
    // poNumber a new document of what the vendor's order has outstanding; poIDForDP a new
    // down-payment invoice of that order.
    TfrmAPInvoice(QWidget* owner, TIBDatabase* database, int userID, int apInvoiceID, bool receiveItem,
                  int vendorID = 0, int recvItemID = 0, const QString& poNumber = QString(), int poIDForDP = 0);
    ~TfrmAPInvoice() override;

    TdmAPInvoice& Module() { return *FModule; }
    bool IsReceiveItem() const { return FReceiveItem; }

    // header
    QLabel* lblItemOnly = nullptr;
    QComboBox* cboVendor = nullptr;
    QLineEdit* editInvoiceNo = nullptr;
    QLineEdit* editSeqNo = nullptr;
    TDateEdit* editInvoiceDate = nullptr;
    QComboBox* cboWarehouse = nullptr;
    QCheckBox* cboVendorTaxable = nullptr;
    QCheckBox* cboInclusiveTax = nullptr;
    QLineEdit* editRate = nullptr;
    QLineEdit* editFiscalRate = nullptr;
    QLineEdit* editDescription = nullptr;
    // pages
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsItems = nullptr;
    QWidget* tsExpenses = nullptr;
    QWidget* tsUseDP = nullptr;
    QTableWidget* DBGrid2 = nullptr;   // items
    QTableWidget* DBGrid1 = nullptr;   // expenses
    QTableWidget* dbgDPUsed = nullptr; // down payments used
    QComboBox* cboShipVend = nullptr;  // the vendor the marked expenses are charged on to
    QPushButton* btnExpensesofBill = nullptr;
    // footer
    QLabel* lblTotItemExpense = nullptr;
    QLineEdit* edtDiskPersen = nullptr;
    QLineEdit* edtDiskon = nullptr;
    QLabel* lblTax1 = nullptr;
    QLabel* txtTax1 = nullptr;
    QLabel* lblTax2 = nullptr;
    QLabel* txtTax2 = nullptr;
    QLabel* lblTotInvoice = nullptr;
    QComboBox* cboBank = nullptr;
    QLineEdit* edtPayment = nullptr;
    QLabel* lblFooter = nullptr;
    // commands
    QPushButton* btnPreview = nullptr;
    QPushButton* btnMakeInvoice = nullptr;
    QPushButton* ProceedInvoiceButton = nullptr;
    QPushButton* btnCalc = nullptr;
    QPushButton* btnPrevious = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnClose = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;
    // Opens a page of the program (the vendor payment, a new invoice of a receive item).
    std::function<void(const QString& page, const QString& idText, const TParamData& params)> OpenPage;

    enum ItemColumn {
        ColItem,
        ColQuantity,
        ColUnit,
        ColDescription,
        ColPrice,
        ColDiscount,
        ColTax,
        ColAmount,
        ColDept,
        ColProject,
        ColWarehouse,
        ColSN,
        ColPO,
        ColRI,
        ItemColCount
    };
    enum ExpenseColumn {
        ExpAccount,
        ExpAccountName,
        ExpAmount,
        ExpDept,
        ExpProject,
        ExpNotes,
        ExpAlloc,
        ExpCharge,
        ExpColCount
    };
    // The template's grid sequence of an item column (-1: the template does not list it).
    static int TemplateSeq(int column);

    void Save();
    // Saves and prints (preview) the document through its printed-form template.
    void Preview(bool toPreview = true);
    // Opens the item search for the current item line (from what the clerk typed).
    void SearchItem();
    // The item search for a line, started from a typed text.
    void SearchItem(int row, const QString& typed);
    // The expenses-of-bill dialog over the header.
    void ShowExpensesOfBill();
    // A new purchase invoice billing this receive item.
    void MakeInvoice();
    // A vendor payment of this invoice's owing.
    void PayInvoice();
    // The next or the previous document of the kind (saving this one first).
    void Navigate(bool next);

protected:
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void FillLookups();
    void ItemCellChanged(int row, int column);
    void ExpenseCellChanged(int row, int column);
    void ShowItemLine(int row);
    void ShowExpenseLine(int row);
    void ShowHeader();
    void ShowTotals();
    void ShowDownPayments();
    void EnsureEmptyRows();
    bool CommitOpenEditor();
    bool RefuseUnreadableDate(TDateEdit* box);
    bool ApplyField(QWidget* field);
    bool ApplyShowingHeader(const std::function<void()>& apply);
    void VendorChosen();
    void EnterPressed(QTableWidget* grid);
    void DeleteRow(QTableWidget* grid);
    void ApplyTemplateLayout();
    void UpdateModeControls();
    QString Text(const char* key, const char* english) const;
    Currency ParseAmount(const QString& text) const;
    QString Amount(Currency v) const;
    QString AccountName(const QString& account) const;
    bool HasRight(const char* column) const;
    bool IsItemNo(const QString& itemNo) const;

    std::unique_ptr<TdmAPInvoice> FModule;
    TIBDatabase* FDatabase = nullptr;
    int FUserID = 0;
    bool FReceiveItem = false;
    bool FFilling = false;
    bool FApplying = false;
    bool FCellRefused = false;
    bool FSearchQueued = false;    // a typed item number opens the search once the editor is done
    int FLayoutTemplate = -1;
};
