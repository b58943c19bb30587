#pragma once
// The vendor payment window: the payment's header (vendor, bank account, form number, dates,
// cheque number, rate, payee, memo, void and fiscal payment) over a grid of the vendor's open
// invoices, where the clerk ticks an invoice to pay it in full, types what it pays and the
// discount it takes with the discount's account (or several discount lines in their dialog),
// and a grid of the vendor's orders for down payments and their settlements; a footer of the
// owing, discount, amount and settlement totals. Every typed cell goes to the payment module at
// once; an allocation above what the invoice owes is refused with its message and the cell shows
// the payment's own. The printed-form template of the payment lays the window out: captions,
// which header entries, bank entries, columns and totals show, and where the columns stand.
// Ctrl+S saves with a cell editor still open; closing asks before typed work is lost; Preview
// saves and prints through the template.

#include "rtl/Currency.h"
#include "ui/NvActivitiesForm.h"

#include <QtCore/QVariant>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QSplitter;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TDateEdit;
class TIBDatabase;
class TIBSQL;
class TLanguageForm;
class TdmAPCheque;
struct TAPOpenInvoice;
struct TAPOpenOrder;

class TfrmAPCheque : public TfrmActivity {
    Q_OBJECT
protected:
    // The document number takes typing only with the company's right to edit document numbers.
    void RegisterNumberEdits() override;

private:
public:
    // chequeID: a stored payment, -1 a new one (with vendorID and invoiceID: a fiscal payment of
    // the invoice), -2 a new payment of the invoice's owing.
    TfrmAPCheque(QWidget* owner, TIBDatabase* database, int chequeID, int vendorID, int invoiceID, int userID);
    ~TfrmAPCheque() override;

    TdmAPCheque& Module() { return *FModule; }

    QLabel* lblCaption = nullptr;
    QLineEdit* editVendorNo = nullptr;
    QComboBox* cboVendor = nullptr;
    QLineEdit* edtSequenceNo = nullptr;
    TDateEdit* editPaymentDate = nullptr;
    QComboBox* cboBank = nullptr;
    QLineEdit* editBankAccnt = nullptr;
    QLabel* txtBankCurr = nullptr;
    QLineEdit* editRate = nullptr;
    QLineEdit* editChequeNo = nullptr;
    TDateEdit* editChequeDate = nullptr;
    QLabel* txtAmountInBank = nullptr;
    QLabel* lblBankBalance = nullptr;
    QCheckBox* chkFiscalPayment = nullptr;
    QCheckBox* chkVoid = nullptr;
    QLineEdit* editDescription = nullptr;
    // Whom the cheque is written to.
    QLineEdit* editPayee = nullptr;
    QComboBox* cboTemplate = nullptr;
    // The stamp shown while the payment is reconciled with the bank's statement.
    QLabel* ImagePaid = nullptr;
    QLabel* lblReconciled = nullptr;
    // The department and project the payment is booked to; the payment module keeps them
    // hidden (it says so after every open). The empty entry of each list reads "<New ...>"
    // while dropped down and makes a new one.
    QLabel* lblDept = nullptr;
    QComboBox* lcDept = nullptr;
    QLabel* lblProject = nullptr;
    QComboBox* lcProject = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    // The vendor's purchase orders with their down payments, below the invoices, shown when asked
    // for (the hidden "Show PO's" box holds whether it is).
    QSplitter* Splitter1 = nullptr;
    QTableWidget* DBGrid2 = nullptr;
    QCheckBox* cboShowPO = nullptr;
    QMenu* popInvoice = nullptr;
    QAction* DiscountInfo1 = nullptr;
    QAction* popSelectInvoice = nullptr;
    QAction* PPh231 = nullptr;
    QAction* ShowInvoice1 = nullptr;
    QAction* ShowPO1 = nullptr;
    QMenu* popOrder = nullptr;
    QAction* mnuDPAccnt = nullptr;
    QAction* mnuSettlement = nullptr;
    // The print modes: the voucher previewed or printed, or the PPh 23 slip of the current invoice
    // through one of its templates.
    QMenu* popPrint = nullptr;
    QAction* popPreview = nullptr;
    QAction* popPrinter = nullptr;
    QMenu* PPh23Certificate1 = nullptr;
    QPushButton* btnPrevious = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnJournal = nullptr;
    QLabel* lblFooter = nullptr;
    // The early-payment discount the current invoice's terms give at the cheque's date.
    QLabel* lblDiscSuggestion = nullptr;
    // Prints in the mode its menu marked last.
    QToolButton* btnPreview = nullptr;
    QPushButton* btnClear = nullptr;
    // The ellipsis of the current "Payment Amount" or "PPh Ps.23" cell.
    QToolButton* btnCellEllipsis = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnClose = nullptr;

    // The invoice grid's columns, in the order of the template's grid section.
    enum Column {
        ColPay,
        ColInvoiceNo,
        ColInvoiceDate,
        ColDiscDate,
        ColDueDate,
        ColInvoiceAmount,
        ColOwing,
        ColPayment,
        ColDescription,
        ColDiscount,
        ColDiscAccount,
        ColPPh23,
        ColCount
    };

    // The order grid's columns: the template's order-grid section names them from "Pay" to
    // "Description"; the down-payment account the order's money sits on comes last.
    enum OrderColumn {
        OColPay,
        OColPONo,
        OColDate,
        OColDueDate,
        OColAmount,
        OColOwing,
        OColPayment,
        OColPaymentBase,
        OColDescription,
        OColDPAccount,
        OColCount
    };

    void Save();
    // A long command (save, save and new, previous, next): the action buttons stay off and the
    // hourglass shows until it ends, also when it fails; each button gets back its own state.
    void RunLongCommand(const std::function<void()>& command);
    void Preview(bool toPreview = true);
    // The slip of income tax article 23 of the current invoice (template -1: the default one).
    void PrintPPh23(int templateID);
    // Runs the print in the mode the print menu marked last.
    void PrintClick();
    void SetShowPO(bool show);
    // Pays every invoice not paid yet, or (the second time) clears every invoice.
    void SelectAllInvoices();
    void EditPPh23();
    // The discount lines of the current bill in their dialog (message 2052).
    void EditDiscounts();
    void SelectDPAccount();
    void EditSettlement();
    void ShowJournal();
    // Saves and shows the payment before (or after) this one; after the last one a new payment.
    void Navigate(bool next);
    // Opens a purchase invoice in its window; tests may replace it.
    std::function<void(int apInvoiceID)> OpenInvoice;

    // The invoice the withholding slip prints for: the current row of the invoice grid, or the
    // one that was current when the grid was last left.
    int PPh23InvoiceID() const;

protected:
    bool HasUnsavedWork() override;
    bool SaveEntry() override;
    void DropChanges() override;
    void WndProc(const TMessageEvent& message) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void FillLookups();
    void ShowHeader() override;
    void ShowOwnVendorAndBank();
    void ShowSequenceNo();
    void ShowInvoices();
    void ShowFooter();
    // The footer line: the owing, discount, amount and settlement totals the template shows.
    void UpdateFooterInfo();
    void UpdateBankBalanceVisibility();
    void SetBankBalance(Currency balance);
    Currency BankBalance(TIBSQL& q) const;
    void NewBankAccount();
    void FillDepartmentsAndProjects();
    // The exchange-rate question for the currency named; the rate given becomes the payment's.
    void AskForRate(const QString& currencyName);
    bool FAskingRate = false;
    // A department or project picked from its list (the empty entry picked from the dropped
    // list asks for a new one; reached with the arrow keys it clears the payment's).
    void DeptOrProjectChosen(QComboBox* box, int index);
    // The grids met and left as the clerk moves between the window's controls.
    void FocusMoved(QWidget* old, QWidget* now);
    void ShowDiscSuggestion(int row);
    void ShowOrders();
    void PlaceCellEllipsis();
    // The shown order grid takes half the grids' room, the bills the rest.
    void PlaceOrderGrid();
    void BuildOrderControls();
    void OrderCellChanged(int row, int column);
    void BuildPPh23TemplateMenu();
    void ResetPrintMode();
    // The current invoice row pays, discounts or withholds something; otherwise the clerk is
    // told to choose one first.
    bool CheckInvoiceSelected();
    void ShowCurrentInvoice();
    // The keys of the order grid: Space ticks, the amount takes no sign and, on a row that
    // settles down payments, no typing at all.
    bool OrderGridKey(QKeyEvent* key);
    // blanks: values for the template's variables it leaves empty.
    void PrintThrough(int templateID, const std::vector<std::pair<QString, QVariant>>& variables, bool toPreview,
                      const std::vector<std::pair<QString, QVariant>>& blanks = {});
    void CellChanged(int row, int column);
    bool CommitOpenEditor() override;
    bool RefuseUnreadableDate(TDateEdit* box);
    // A discount typed without its account (or an account without its amount) is handed to the
    // payment, which refuses it with its reason; false then.
    bool ApplyHalfTypedDiscounts();
    bool ApplyField(QWidget* field);
    void VendorNoEntered();
    void EnterPressed();
    void ApplyTemplateLayout();
    QString Text(const char* key, const char* english) const;
    Currency ParseAmount(const QString& text) const;
    bool HasRight(const char* column) const;
    QVariant ReportFunction(const QString& name);

    std::unique_ptr<TdmAPCheque> FModule;
    // The payment's number is typed only where the company lets its clerks edit document numbers.
    TIBDatabase* FDatabase = nullptr;
    int FUserID = 0;
    std::vector<TAPOpenInvoice> FShown;
    // The bills' order the clerk chose by a column's title (-1: by date as read); a second click
    // on the same title turns it round.
    int FSortColumn = -1;
    bool FSortDescending = false;
    void SortBy(int column);
    void SortShown();
    int FOrderSortColumn = -1;
    bool FOrderSortDescending = false;
    void SortOrdersBy(int column);
    void SortShownOrders();
    std::vector<TAPOpenOrder> FShownOrders;
    // Down-payment accounts chosen for orders the payment does not pay yet, by order.
    std::map<int, QString> FChosenDPAccount;
    int FPrintMode = 0;            // 0 preview, 1 printer, 2 the PPh 23 slip
    int FHomeCurrencyID = 0;
    Currency FOwingTotal;
    int FLayoutTemplate = -1;
    // What the template makes of the footer's four totals (owing, discount, amount, settlement).
    struct FooterItem {
        QString Caption;
        bool Visible = true;
    };
    FooterItem FFooterItems[4];
    bool FShowBankBalance = false;
    // The invoice current when the invoice grid was last left (0: none).
    int FLastInvoiceID = 0;
    QString FNewAccountBuffer;
    QMetaObject::Connection FFocusWatch;
    // Display formats of the vendor's and the bank's currencies.
    QString FVendorFormat = QStringLiteral("#,##0.####");
    QString FBankFormat = QStringLiteral("#,##0.####");
    // What the payment pays, discounts and withholds: the home currency's for a fiscal payment.
    QString FPaidFormat = QStringLiteral("#,##0.####");
    // Discounts typed without their account (or accounts without their amount), by invoice: the
    // grid keeps showing them until the other cell comes, and a save refuses them.
    struct HalfDiscount {
        QString Amount;
        QString Account;
    };
    std::map<int, HalfDiscount> FHalfDiscounts;
    // The payment and vendor the half-typed discounts belong to.
    std::pair<int, int> FHalfDiscountsOf{0, 0};
};

