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

#include "purchase/APInvoiceDM.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "ui/NvActivitiesForm.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QAction;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;
class TDateEdit;
class TIBDatabase;
class TLanguageForm;
class TMessageEvent;
class TdmAPInvoice;
class TNvAPFooterInfo;
class TNvDatabase;
class TNvSQL;
class TNvTransaction;
class TDrillDownStatement;
class TPopEx_PIfromRI;
struct TParamData;

class TfrmAPInvoice : public TfrmActivity {
    Q_OBJECT
protected:
    // The document number takes typing only with the company's right to edit document numbers.
    void RegisterNumberEdits() override;

private:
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
    QLineEdit* edtVendNo = nullptr;   // the vendor by its number
    QComboBox* cboVendor = nullptr;
    QLabel* lblVendorCurr = nullptr;  // the vendor's currency
    QLabel* txtAddress = nullptr;     // the vendor's address, as the template shows it
    QLineEdit* editInvoiceNo = nullptr;
    QLineEdit* editSeqNo = nullptr;
    TDateEdit* editInvoiceDate = nullptr;
    QComboBox* cboWarehouse = nullptr;
    QCheckBox* cboVendorTaxable = nullptr;
    QCheckBox* cboInclusiveTax = nullptr;
    QLineEdit* editRate = nullptr;
    QLineEdit* editFiscalRate = nullptr;
    QLineEdit* editDescription = nullptr;
    QComboBox* cboTerms = nullptr;
    QComboBox* cboFOB = nullptr;
    QComboBox* cboShipVia = nullptr;
    TDateEdit* editShipDate = nullptr;
    // What the invoice amounts to; worked out from its lines, never typed.
    QLineEdit* editInvoiceAmount = nullptr;
    // pages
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
    // the freight the vendor bills on a purchase invoice, and the account it is booked on (shown
    // with some freight)
    QLabel* lblFreight = nullptr;
    QLineEdit* edtFreight = nullptr;
    QLabel* lblFreightAccount = nullptr;
    QComboBox* cboFreightAccount = nullptr;
    // the vendor's tax invoice: shown with the taxes
    QLabel* lblInvTax = nullptr;
    QLineEdit* editInvTax1 = nullptr;
    QLineEdit* editInvTax2 = nullptr;
    TDateEdit* edtTaxDate = nullptr;
    // the payable account: shown when the vendor's currency has more than one
    QLabel* lblAPAccount = nullptr;
    QComboBox* cboAPAccount = nullptr;
    QComboBox* cboBank = nullptr;
    QLabel* lblPayment = nullptr;     // the cash paid with the invoice: shown when there is some
    QLineEdit* edtPayment = nullptr;
    QLabel* lblFooter = nullptr;
    // commands
    // Previews the document, or prints it at once with "&Printer" ticked in its menu.
    QToolButton* btnPreview = nullptr;
    QAction* mnuPreview = nullptr;
    QAction* mnuPrinter = nullptr;
    QPushButton* btnMakeInvoice = nullptr;
    // The invoice paid: "Purchase Payment" (what it owes) or "Fiscal Payment" (what it owes in
    // the fiscal currency); the button runs the ticked one.
    QToolButton* ProceedInvoiceButton = nullptr;
    QAction* mnuPurchasePayment = nullptr;
    QAction* mnuFiscalPayment = nullptr;
    QPushButton* btnCalc = nullptr;
    QPushButton* btnPrevious = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnClose = nullptr;
    // Lines from other documents: purchase orders, receive items, down payments.
    QToolButton* btnSelectData = nullptr;
    QAction* mnuSelectPO = nullptr;
    QAction* mnuSelectRI = nullptr;
    QAction* mnuSelectDP = nullptr;
    // Memorized transactions: lines from one, or this document kept as one.
    QToolButton* MemorizeButton = nullptr;
    QAction* mnuGetMemorize = nullptr;
    QAction* mnuMemorize = nullptr;
    QPushButton* RecurringButton = nullptr;
    QPushButton* btnJurnal = nullptr;
    // Lines from a contractor project: its jobs or its budget items (shown when the company
    // keeps projects).
    QToolButton* btnSelectfrProject = nullptr;
    QAction* mnuSelectJob = nullptr;
    QAction* mnuSelectBudget = nullptr;
    // The item grid's menu.
    QMenu* popItem = nullptr;
    QAction* SearchItem1 = nullptr;
    QAction* SerialNo1 = nullptr;
    QAction* PriceHistorySeparator = nullptr;    // before the price history, a purchase invoice's only
    QAction* PurchasePriceHistory1 = nullptr;
    QAction* DeleteLine1 = nullptr;
    QAction* NewItem1 = nullptr;     // the item card for a new item (Ctrl+E)
    QAction* ShowBill1 = nullptr;
    QAction* NewLine1 = nullptr;     // a new line, its item looked for at once (Ctrl+I)
    // The expense grid's menu: a new line, its account looked for at once; the line deleted.
    QMenu* popExpense = nullptr;
    QAction* NewExpense1 = nullptr;
    QAction* DeleteExpense1 = nullptr;
    QMenu* popDPUsed = nullptr;
    QAction* DeleteDP1 = nullptr;
    // Shown on a purchase invoice paid in full.
    QLabel* ImagePaid = nullptr;
    // Opens a page of the program (the vendor payment, a new invoice of a receive item, the bill of
    // a receive item's line, a line's order or receive item, a down payment's invoice or order).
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
        ColReserved1,                     // the ten custom fields of the line
        ColQtyControl = ColReserved1 + 10,
        ColJob,                           // the project job's description (hidden)
        ColQtyUsed,                       // a receive item's line: what bills took of it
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
    enum DPColumn { DPDescription, DPTax, DPTotal, DPInvoiceNo, DPPONo, DPInclusive, DPColCount };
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
    // A vendor payment of this invoice's owing (fiscal: of its owing in the fiscal currency).
    void PayInvoice(bool fiscal = false);
    // The next or the previous document of the kind (saving this one first).
    void Navigate(bool next);
    // The documents of a kind to take lines from: 63 purchase orders, 34 receive items, 61 down
    // payments, 57 memorized transactions.
    void ChooseDocuments(int kind);
    // Saves the document and keeps it as a memorized transaction.
    void MemorizeTransaction();
    // Saves the invoice and opens its recurring schedule.
    void MakeRecurring();
    void ShowJournal();
    // The serial numbers of the current item line, as the clerk types them.
    void EditSerialNumbers();
    // The search of a line cell (a double click or Ctrl+Enter): the account of a new expense
    // line, the department or project of an item or expense line. The number chosen goes into
    // the cell as if typed.
    void SearchLineCell(QTableWidget* grid, int row, int column);
    // Where the grids' columns stand and which are shown, after the template: the preferences
    // decide the unit, department, project, warehouse and control quantity; the window's own
    // columns end the item grid.
    void ApplyColumnRules();
    // The item card for a new item, from a line that has none; the item it saves goes on it.
    void NewItem();
    // Lines from the project jobs (jobs) or budget items the clerk ticks.
    void FromProject(bool jobs);
    // The prices the item was bought at from the vendor.
    void ShowPriceHistory();
    // Opens the purchase invoice that billed a line of this receive item.
    void ShowBill(int apInvoiceID);
    std::vector<std::pair<int, QString>> BillsOfLine(int seq) const;
    // Fills a new document as a page asks: from a recurring schedule's row, or a memorized one.
    void StartFromRecurring(int recurringID, int seq);
    // Fills a new document with what is still open of a purchase order of the vendor.
    void StartFromPurchaseOrder(int vendorID, const QString& poNumber);
    // The exchange-rate prompt of a foreign vendor's invoice (the currency's name; the rate it
    // shows and the clerk's). False when the clerk left no rate.
    bool AskExchangeRate(const QString& currency, Currency& rate);
    // Where a page that makes an account for this window writes the account's number before it
    // answers: 1025 a GL account for an expense line, 2053 a bank account.
    QString* NewAccountReturnBuffer() { return &FNewAccountBuffer; }
    // The action buttons (Next, Previous, Save, New, Preview, Close) while a long command runs:
    // off, then back on as the clerk's rights allow.
    void SetActionButtonsEnabled(bool enabled);
    // Shows the item grid and puts it on the column of a line field, the current line kept; the
    // empty line's first column is not left by it.
    void FocusItemGridAt(const QString& field);

protected:
    bool HasUnsavedWork() override;
    bool SaveEntry() override;
    void DropChanges() override;
    // The stored document shown, for the tree menu's list of recently opened records.
    void InitRelationID() override;
    bool GoToFirstLine() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void WndProc(const TMessageEvent& message) override;

private:
    void BuildControls();
    void BuildCommandControls();
    void UpdatePaidStamp();
    void ShowCashPayment();
    // Shift+Tab on the first cell of the first line: the focus goes back to the control before
    // the grid.
    bool LeaveGridBackwards(QTableWidget* grid);
    // PageDown outside the grids: the item grid's first line, at its first shown column.
    void GoToFirstItemLine();
    // The bill's number is not typed yet (with report: the clerk is told, at its box).
    bool InvoiceNoMissing(bool report);
    void NewLine(QTableWidget* grid);
    void FillLookups();
    // The vendors the expenses may be charged to: the active ones other than the bill's own, and
    // the one the bill charges (suspended since, it still shows). Refilled when either changes.
    void FillShipVendors();
    void ItemCellChanged(int row, int column);
    // What each column of the item lines hands its cell to (the item itself aside).
    TCellFields LineCellFields();
    void ExpenseCellChanged(int row, int column);
    // The amount of a down payment used, typed in its "Total DP" cell.
    void DownPaymentCellChanged(int row, int column);
    void ShowItemLine(int row);
    void ShowExpenseLine(int row);
    void ShowHeader() override;
    void ShowHeaderLookups();
    void LookupChanged(TdmAPInvoice::TLookup lookup);
    void ShowSequenceNo();
    void ShowTotals();
    void ShowDownPayments();
    void ShowSourceColumns();
    void EnsureEmptyRows();
    bool CommitOpenEditor() override;
    bool RefuseUnreadableDate(TDateEdit* box);
    bool ApplyField(QWidget* field);
    void VendorChosen();
    bool VendorNoEntered();
    void FillAPAccounts();
    // The cash and bank accounts the vendor's invoice may be paid from with it.
    void FillBanks();
    // The accounts freight may be booked on (leaf accounts of the home currency that are no cash,
    // bank, down-payment or payable account, with the one the bill holds); the freight and its
    // account shown for a purchase invoice, the account only with some freight.
    void ShowFreight();
    // The freight being typed: the total shows it at once.
    void FreightTyped(const QString& text);
    void ShowVendorAddress();
    // The header fields a card page fills once it saves a new record.
    enum PendingField { PendingNone, PendingVendor, PendingTerms, PendingWarehouse, PendingShipVia, PendingShipVend };
    // The empty first entry of a list picked from the dropped list: the card of a new record
    // opens; true when it did.
    bool NewRecordPicked(QComboBox* box, PendingField field);
    void TakeNewRecord(int id);
    void TakeNewItem();
    // The purchase order or the receive item a line came from, on its own page.
    void OpenSourceOf(int row, int column);
    bool ApplyDateField(TDateEdit* box, TDateTime stored, const std::function<void(TDateTime)>& set);
    void EnterPressed(QTableWidget* grid);
    void DeleteRow(QTableWidget* grid);
    void ApplyTemplateLayout();
    void UpdateModeControls();
    QString Text(const char* key, const char* english) const;
    Currency ParseAmount(const QString& text) const;
    QString AccountName(const QString& account) const;
    bool HasRight(const char* column) const;
    bool IsItemNo(const QString& itemNo) const;

    // A long command: the action buttons off and the hourglass shown until it ends, failed or not.
    class TBusyCommand {
    public:
        explicit TBusyCommand(TfrmAPInvoice* form);
        ~TBusyCommand();
        TBusyCommand(const TBusyCommand&) = delete;
        TBusyCommand& operator=(const TBusyCommand&) = delete;

    private:
        TfrmAPInvoice* FForm;
    };
    // The focus moved on from where the clerk was, a cell being typed taken first.
    void MoveFocusOn();
    void TakeNewBankAccount();

    std::unique_ptr<TdmAPInvoice> FModule;
    // The footer's texts of the bill shown; its summary lines are read again when set.
    std::unique_ptr<TNvAPFooterInfo> FFooter;
    bool FFooterReload = true;
    int FBusyCommands = 0;
    bool FActionsEnabled = true;
    // Set while the window puts the item grid on a column for the module: leaving the empty
    // line's first column then is not the clerk leaving the grid.
    bool FSuppressItemColExit = false;
    TIBDatabase* FDatabase = nullptr;
    int FUserID = 0;
    bool FReceiveItem = false;
    bool FSearchQueued = false;    // a typed item number opens the search once the editor is done
    int FLayoutTemplate = -1;
    // The expense lines' two marks, as the module last told (a new layout keeps them so).
    bool FApplyCostShown = true;
    // The document last shown: another one loaded opens on the page its lines are on.
    int FShownDocument = -2;
    // The display format of the lines' prices and amounts: the vendor's currency with its symbol.
    QString FLineFormat = QStringLiteral("#,##0.####");
    // What the template says of the serial-number column (none: the company's preference).
    std::optional<bool> FTemplateShowsSN;
    // The template shows the vendor's address.
    bool FShowVendorAddress = false;
    // The template shows the vendor (and with it the vendor's currency).
    bool FVendorShown = true;
    // The bill's vendor and charged vendor the charged vendors' list was filled for.
    std::pair<int, int> FShipVendorsOf{-1, -1};
    PendingField FPendingField = PendingNone;
    // The number of an item the item card saved.
    QString FNewItemBuffer;
    // The number of an account the account card saved from the account search.
    QString FNewAccountBuffer;
    void TakeNewAccount();
    void PutOnLine(QTableWidget* grid, QString& buffer);
    static bool IsSearchCell(bool items, int column);
    // The number the recurring schedule answers with.
    QString FRecurringBuffer;
    // The bills of the line the item menu was opened on.
    std::vector<std::pair<int, QString>> FLineBills;
    // On a receive item: the "Purchase Invoices" drill-down of the item menu, read through a
    // statement of its own on the window's connection.
    std::unique_ptr<TDrillDownStatement> FDrillStatement;
    std::unique_ptr<TPopEx_PIfromRI> FInvoicesOfLine;
    void RefreshInvoicesOfLine(int row);
};
