#pragma once
// The quick-setup wizard: the window in which a new company is filled page by page, in one of
// two setups. The basic setup asks only for the essentials and creates standard data for the
// rest (a currency, the standard chart of accounts, the default accounts, a general customer,
// vendor and item): company information with the currencies, cash and bank balances, customers
// and vendors with their outstanding invoices, the inventory costing method, items with their
// stock, services, and a closing summary. The advanced setup shows every list: currencies,
// company and tax information, the whole chart of accounts with opening balances, the
// per-currency default accounts, terms and taxes, customer types and ship-via methods,
// customers, vendors, warehouses and item categories, the item default accounts, the costing
// method, items, fiscal asset types, asset types and fixed assets, the trial balance and the
// preferences.
//
// Everything is typed in one transaction of the data module, made durable each time a page is
// left after its checks; a page whose data are refused says why and stays; closing before the
// end asks whether to keep what was not yet made durable. Finishing needs a trial balance whose
// debits equal its credits. Cards opened from the wizard (a new currency, tax, term, customer
// type, warehouse, account, asset type, department) answer with a posted message that puts the
// new record into the row that asked for it.
#include "rtl/Currency.h"
#include "rtl/ResString.h"
#include "ui/AnchestorForm.h"
#include <QtCore/QList>
#include <QtCore/QMap>
#include <array>
#include <functional>
#include <memory>
class QAbstractButton;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QToolButton;
class TDataSet;
class TDataSource;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TField;
class TfrmGLAccDummy;
class TIBDatabase;
class TNewAccountComboBox;
class TNvDBGrid;
class TdmQS;
// The wizard's messages (English defaults; the message tables translate them).
namespace QuickSetupText {
extern TResString STEP_COMPANY;          // "Step 1 of 7   - Company Information and Currency"
extern TResString STEP;                  // "Step %d of %d"
extern TResString NO_DEFAULT_CURRENCY;   // "Default currency does not exist. ..."
extern TResString FIELD_MUST_HAVE_VALUE; // "Field %s must have a value"
extern TResString COMPANY_NAME;          // "Company Name"
extern TResString SAVE_ASK;              // "Data has not been saved yet, do you wish to save your data?"
extern TResString NOT_BALANCED;          // the trial balance does not balance
extern TResString FINISH;                // "&Finish"
extern TResString NO_RECORD_TO_DELETE;   // "No Record To Delete"
} // namespace QuickSetupText
class TfrmQuickSetup : public TAnchestorForm {
    Q_OBJECT
public:
    // Page indexes, in the order of the pages.
    enum TPage {
        tsWelcome, tsSetupOption, tsCurrency, tsCurrency2, tsCurrency3, tsCOABasic, tsCompany2, tsCurrencyDefAcc,
        tsCompany3, tsPersonData, tsCustomer, tsVendor, tsExpense, tsProject, tsWarehouse, tsItemDefAcc,
        tsDefProduction, tsCostMethod, tsItem, tsItemServices, tsFiscalFA, tsFAtype, tsFixedAsset, tsBalSheet,
        tsAccountBal, tsCongratulation, PageCount
    };
    static constexpr int StepTotal = 18;
    // The replies of the cards the wizard opens (posted to its window).
    enum : unsigned {
        WM_NEWACCOUNT_TAX = 0x0401, WM_NEWTERM = 0x0403, WM_NEWCUSTTYPE = 0x0404, WM_NEWCURRENCY = 0x0405,
        WM_NEWTAX = 0x0407, WM_NEWACCOUNT = 0x0801, WM_NEXTPAGE = 0x0808, WM_NEWWAREHOUSE = 0x080B,
        WM_NEWFISCALTYPE = 0x080C, WM_NEWASSETTYPE = 0x080D, WM_NEWDEPARTMENT = 0x080E, WM_IMPORTED = 0x0814
    };
    TfrmQuickSetup(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmQuickSetup() override;
    TdmQS* dmQS() const { return FQS; }
    int ActivePage() const;
    QWidget* Page(int index) const;
    bool BasicMode() const;
    // The step an advanced page shows (0 for a page without one).
    static int AdvancedStep(int page);
    // ---- frame
    QStackedWidget* PageControl1 = nullptr;
    QTabBar* tabPages = nullptr;
    QWidget* pnlTabButtons = nullptr;
    QToolButton* btnTabCurrency = nullptr;
    QToolButton* btnTabCompany = nullptr;
    QToolButton* btnTabPersons = nullptr;
    QToolButton* BtnTabExpenses = nullptr;
    QToolButton* btnTabItem = nullptr;
    QToolButton* btnTabFixedAsset = nullptr;
    QToolButton* btnTabBalSheet = nullptr;
    QPushButton* btnFirst = nullptr;
    QPushButton* bntPrior = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnLast = nullptr;
    QPushButton* btnQuit = nullptr;
    // the closing page's own Finish, hidden: the Quit button takes its caption there
    QPushButton* btnFinish = nullptr;
    QLabel* lblStep = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* mnuNew = nullptr;
    QAction* mnuEdit = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuNewAccount = nullptr;
    QAction* popDefault = nullptr;
    QAction* mnuEditQtyWH = nullptr;
    // ---- welcome and setup
    QRadioButton* rbIndonesia = nullptr;
    QRadioButton* rbEnglish = nullptr;
    QRadioButton* rbBasic = nullptr;
    QRadioButton* rbAdvance = nullptr;
    QPlainTextEdit* memoPrepare = nullptr;
    // ---- currencies, company and tax identity
    QWidget* pnlCurrency = nullptr;
    // "Let Kestrova creates default accounts for new currency": hidden and ticked, so a new
    // currency always gets its default accounts; the currency module may ask it
    // (OnGetAutoAccount).
    QCheckBox* cboCurrCreateAccnt = nullptr;
    bool GetAutoAccount() const;
    TNvDBGrid* grdCurrency = nullptr;
    QPushButton* btnCurrAdd = nullptr;
    QPushButton* btnEditCurr = nullptr;
    QPushButton* btnCurrEdit = nullptr;
    TDBEdit* editCompanyName = nullptr;
    TDBEdit* editAddress1 = nullptr;
    TDBEdit* editAddress2 = nullptr;
    TDBEdit* editAddress3 = nullptr;
    TDBDateEdit* editStartDate = nullptr;
    QWidget* pnlStartDate = nullptr;
    TDBEdit* editFiscalYear = nullptr;
    TDBEdit* editDefaultPeriodPP = nullptr;
    TDBEdit* editDefaultPeriodYYYY = nullptr;
    TDBEdit* editWPeriodFromPP = nullptr;
    TDBLookupComboBox* cbWFrom = nullptr;
    TDBEdit* editWPeriodToPP = nullptr;
    TDBLookupComboBox* cbWTo = nullptr;
    TDBEdit* editEPeriodFromPP = nullptr;
    TDBLookupComboBox* cbEFrom = nullptr;
    TDBEdit* editEPeriodToPP = nullptr;
    TDBLookupComboBox* cbETo = nullptr;
    QLabel* lblLockNote = nullptr;
    TDBLookupComboBox* cboCurrency = nullptr;
    QWidget* pnlTax = nullptr;
    QLineEdit* editSN = nullptr;
    QLineEdit* editTaxNumber = nullptr;
    QLineEdit* editSK = nullptr;
    TDBDateEdit* editSKDate = nullptr;
    QLineEdit* editPaymentDate = nullptr;
    TDBEdit* edtJenis = nullptr;
    TDBEdit* edtKLU = nullptr;
    QLineEdit* edtBranchCode = nullptr;
    TDBEdit* edtTaxAddressLine1 = nullptr;
    TDBEdit* edtTaxAddressLine2 = nullptr;
    TDBEdit* edtTaxAddressLine3 = nullptr;
    TDBEdit* edtTaxCompanyName = nullptr;
    // ---- accounts
    TfrmGLAccDummy* frmCashBank = nullptr;
    TfrmGLAccDummy* frmChartOfAccount = nullptr;
    QPushButton* btnAddCOA = nullptr;
    QPushButton* btnEditCOA = nullptr;
    QPushButton* btnDelCOA = nullptr;
    QLabel* btnImportAccount = nullptr;
    QWidget* pnlEquity = nullptr;
    // The default-account pairs by slot (1 to 33): the entry edit and its look-up combo.
    std::array<QLineEdit*, 34> SlotEdits{};
    std::array<TNewAccountComboBox*, 34> SlotCombos{};
    QLineEdit* editOBEAcc = nullptr;
    QLineEdit* editREAcc = nullptr;
    TDBLookupComboBox* cboCurrDefAcc = nullptr;
    // ---- lists
    TNvDBGrid* grdTerms = nullptr;
    TNvDBGrid* grdTaxes = nullptr;
    TNvDBGrid* grdCustType = nullptr;
    TNvDBGrid* grdShipment = nullptr;
    TNvDBGrid* grdCustomer = nullptr;
    TNvDBGrid* grdVendors = nullptr;
    QPushButton* btnSplitCust = nullptr;
    QPushButton* btnSplitVend = nullptr;
    QLabel* lblTotalCust = nullptr;
    QLabel* lblTotalVendor = nullptr;
    TNvDBGrid* GridDepts = nullptr;
    TNvDBGrid* grdProject = nullptr;
    TNvDBGrid* grdWarehouse = nullptr;
    TNvDBGrid* grdItemCategory = nullptr;
    QRadioButton* rbAverage = nullptr;
    QRadioButton* rbFIFO = nullptr;
    // One grid for items and services, moved to the page shown (grdServices names the same grid).
    TNvDBGrid* grdItem = nullptr;
    TNvDBGrid* grdServices = nullptr;
    TNvDBGrid* grdFiscalFA = nullptr;
    TNvDBGrid* grdFAType = nullptr;
    TNvDBGrid* grdFixedAsset = nullptr;
    // ---- closing pages
    TNvDBGrid* grdBalSheet = nullptr;
    QLabel* lblCredit = nullptr;
    QPushButton* btnPreferences = nullptr;
    QLabel* lblSummary = nullptr;
    QPlainTextEdit* memoSum = nullptr;
    // ---- navigation
    void btnNextClick();
    void bntPriorClick();
    void btnFirstClick();
    void btnLastClick();
    void btnQuitClick();
    void btnFinishClick();
    // Shows the page of a group button (its tag) after the leaving-page check.
    void GroupButtonClick(QToolButton* button);
    void SetBasicMode(bool basic);
    // The checks before a page is entered; raises with the reason (the page that needs the
    // missing data is shown).
    void CheckBeforePageChange(int newIndex);
    // Saves what the pages hold (default accounts and rows of the grids included), committing when asked.
    void SaveWizardData(bool commit);
    // The standard data of a new company, asked for once when the basic setup starts; false
    // when the clerk declined.
    bool PrepareBasicData();
    // The summary of the closing page, one line each.
    QStringList SummaryLines();
    // ---- the list commands, as the buttons and the pop-up menu run them for a grid
    void AddClick(TDBGrid* grid);
    void EditClick(TDBGrid* grid);
    void DeleteClick(TDBGrid* grid);
    // The grid the pop-up menu acts on: the focused one of the pages' grids, or none.
    TDBGrid* FocusedGrid() const;
    void PopupMenu1Popup();
    void popDefaultClick();
    // ---- default accounts
    void LoadDefaultAccountBoxes();
    void SaveDefaultAccounts(bool commit);
    // Leaving a pair's entry edit: the account is checked and shown in its combo (raises).
    void SlotEditExit(int slot);
    // A pick in a pair's combo.
    void SlotComboPicked(int slot);
    void StoreCurrencyAccounts();
    void CurrencyDefAccChanged();
    // The account a new-account card created, for the pair, asset cell or tax cell waiting.
    void NewAccountReply(const QString& account);
    // The account the tax grid's search made (its own reply): into the tax row's selected account cell.
    void NewTaxAccountReply(const QString& account);
    // ---- the replies of cards opened from grids (what WndProc does with them)
    void NewCurrencyReply(int id);
    void NewTaxReply(int id);
    void NewCustomerTypeReply(int id);
    void NewTermReply(int id);
    void NewWarehouseReply(int id);
    void NewFiscalTypeReply(int id);
    void NewAssetTypeReply(int id);
    void NewDepartmentReply(int id);
    // ---- customers and vendors
    // The opening-balance invoices of the current person row.
    void ShowPersonInvoices(bool customers);
    QString PersonTotalText(bool customers);
    // ---- items and fixed assets
    void ShowItemOBForm();
    void ShowExtraUnits();
    // The first unit's ellipsis as the unit typed into its cell says (inventory parts only).
    void UpdateUnitButton();
    // Posts the item row being typed, as the grid is left.
    void PostItemRow();
    void ShowExpenditure();
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormKeyUp(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void WndProc(const TMessageEvent& message) override;
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
private:
    // One list grid of a page with its commands.
    struct TListGrid {
        TNvDBGrid* Grid = nullptr;
        QString FirstColumn;          // selected by a basic Add
        QString CardPage;             // opened by an advanced Add and Edit
        QString KeyField;             // the record ID text of an advanced Edit
        std::function<TDataSet*()> DataSet;
        std::function<void()> Save;   // the module's save of a pending row (advanced Add, Edit)
        std::function<void()> Remove; // Delete
        std::function<QString()> EditPage; // another card for Edit (a group item, a contractor project)
        bool CommitBeforeEdit = true;
    };
    void BuildFrame();
    void BuildPages();
    void BuildCompanyPages();
    void BuildAccountPages();
    void BuildListPages();
    void BuildDefaultAccountPages();
    void BuildItemAssetPages();
    void BuildClosingPages();
    QWidget* NewPage(int index, const char* name, const QString& heading);
    TNvDBGrid* NewGrid(QWidget* parent, const char* name, TDataSource* source,
                       const QList<std::tuple<const char*, const char*, int>>& columns);
    QPushButton* NewButton(QWidget* parent, const char* name, const char* caption, const char* icon);
    // Puts the warning sign before a page's note (the note moves into a row "pnl" + its name).
    void PutWarningImage(QLabel* text);
    // Add, Edit and Delete buttons in a row above the grid, wired to the list commands.
    QWidget* NewListButtons(QWidget* parent, TDBGrid* grid, const char* add, const char* edit, const char* del);
    void AddSlotPair(QWidget* parent, int slot, const char* caption, const char* editName, const char* comboName);
    TListGrid* ListOf(TDBGrid* grid);
    void PageChanged();
    void ShowPage(int index);
    void UpdateNavigationButtons();
    void EnableNavigation();
    void PressGroupButtonOfPage(int index);
    void SetPageTabs();
    void EnableGroupButtons(bool enabled);
    void EnsureCashOnDeliveryTerm();
    void ConfirmDelete(const QString& text, bool& cancel);
    void CommitKeepingRow(TDataSet* d);
    void OpenCard(const QString& page, const QString& idText, unsigned reply);
    void OpenImport(int kind, bool reply);
    QString StepText(int page) const;
    // ---- the pages as they are shown
    void ShowCurrencyPage();
    // The currency grid on the currency module's rows, and the module's question about the
    // default accounts of a new currency answered by the page's box.
    void BindCurrencyGrid();
    void ShowCompanyPage();
    void ShowTaxPage();
    void ShowCashBankPage();
    void ShowChartOfAccountPage();
    void HookAccountGridMenu(TfrmGLAccDummy* accounts);
    void ShowCurrencyDefAccPage();
    void ShowOtherListPage();
    void ShowPersonDataPage();
    void ShowPersonPage(bool customers);
    void ShowProjectPage();
    void ShowWarehousePage();
    void ShowCostMethodPage();
    void ShowItemPage(int itemType);
    void ShowFiscalFAPage();
    void ShowFATypePage();
    void ShowFixedAssetPage();
    // The date from which a change of a depreciated asset counts, asked of the clerk; false when
    // the clerk does not go on.
    bool ConfirmAssetDateChange();
    void ShowTrialBalance();
    void ShowCongratulation();
    void ApplyPersonColumnMode(bool customers);
    // The person grid's columns by their shares of the grid's width (600 pixels in the basic setup).
    void LayoutPersonColumns(bool customers);
    // The opening-balance button beside the person grid, level with its current row.
    void PlaceSplitButton(bool customers);
    void ApplyItemColumnMode(bool itemPage);
    void ChangeCostingMethod(const QString& method);
    void AfterLanguageChange(bool english, bool advance);
    void BindCompany();
    void EditCompanyRecord();
    void FocusCompanyField(int field);
    void GetTaxIdentityValue(int index, QString& value);
    void ReloadEquityAccountBoxes();
    void ResyncDefaultAccountBoxes();
    void FocusDefaultAccount(int slot);
    void ShowSlotAccount(int slot, const QString& account);
    void FillSlotCombo(int slot);
    void OpenNewAccountCard(int target, int accountType);
    QString MissingEquityAccount();
    bool ItemDefaultAccountsMissing();
    void PickTaxAccount();
    // The parent of the department row, from the department search.
    void PickParentDepartment();
    // The parent of the project row, from the project search; its customer, from the person search.
    void PickParentProject();
    void PickProjectCustomer();
    void SelectColumn(TDBGrid* grid, const QString& field, bool focus = true);
    // The grids' Enter: the next cell, after the last one the row is saved and the next row
    // (a new one at the end) begins.
    void HookGridEnter(TDBGrid* grid);
    QString CurrencyTotals(const QList<QPair<int, Currency>>& amounts, const QMap<int, QString>& names);
    TIBDatabase* FDatabase;
    int FUserID;
    TdmQS* FQS = nullptr;
    bool FFinished = false;
    bool FPageValidated = false;
    bool FRegrouping = false;
    // Columns selected by the modules' focus requests: a row refused after Enter on its last cell
    // keeps the cell the request chose instead of going back to the first column.
    int FColumnRequests = 0;
    bool FShowing = false;
    bool FAdvanceOnLanguage = false;
    QString FTextOnEnter;
    // set while a refused pair's box gets the focus back: its text on enter stays
    bool FKeepTextOnEnter = false;
    // What each pair held when it was last loaded or stored: only a changed group is stored.
    std::array<QString, 34> FStoredSlots;
    QString FCurrentCurrency;
    int FPendingAccountTarget = 0;
    QString FNewAccountBuffer;
    int FNewCurrencyTarget = 0;
    int FNewTaxTarget = 0;
    int FNewTypeTarget = -1;
    int FNewTermTarget = -1;
    int FNewWarehouseTarget = 0;
    std::unique_ptr<TDataSource> FCompanySource, FBaseCurrencySource, FCurrencySource, FCustomerSource,
        FVendorSource, FItemSource, FTermsSource, FTaxSource, FCustTypeSource, FShipmentSource, FDeptSource, FProjectSource,
        FWarehouseSource, FCategorySource, FFiscalFASource, FFATypeSource, FFixedAssetSource, FBalSheetSource,
        FCurrDefSource;
    std::array<std::unique_ptr<TDataSource>, 4> FPeriodUnitSources;
    QList<QToolButton*> FGroupButtons;
    QList<TListGrid> FLists;
    QMap<QString, QWidget*> FMovedHome;
};
// Registers the wizard's window with the page registry (page "TShowPage_QuickSetup").
void RegisterQuickSetupForms();
