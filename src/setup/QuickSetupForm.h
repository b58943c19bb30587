#pragma once
// The quick-setup wizard: the window in which a new company is filled page by page. The basic
// setup asks only for the essentials and creates standard data for the rest: a currency, the
// standard chart of accounts, the default accounts, a general customer, vendor and item. Its
// pages: company information with the currencies, cash and bank balances, customers and
// vendors with what they owe or are owed, the inventory costing method, items with their
// stock, services, and a closing summary. Everything is typed in one transaction of the data
// module, made durable each time a page is left after its checks; a page whose data are
// refused says why and stays; closing before the end asks whether to keep what was not yet
// made durable. Finishing needs a trial balance whose debits equal its credits.
#include "rtl/Currency.h"
#include "rtl/ResString.h"
#include "ui/AnchestorForm.h"
#include <QtCore/QList>
#include <memory>
class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class TDataSource;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TfrmGLAccDummy;
class TIBDatabase;
class TdmQS;
// The wizard's messages (English defaults; the message tables translate them).
namespace QuickSetupText {
extern TResString STEP_COMPANY;          // "Step 1 of 7   - Company Information and Currency"
extern TResString NO_DEFAULT_CURRENCY;   // "Default currency does not exist. ..."
extern TResString FIELD_MUST_HAVE_VALUE; // "Field %s must have a value"
extern TResString COMPANY_NAME;          // "Company Name"
extern TResString SAVE_ASK;              // "Data has not been saved yet, do you wish to save your data?"
extern TResString NOT_BALANCED;          // the trial balance does not balance
extern TResString FINISH;                // "&Finish"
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
    TfrmQuickSetup(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmQuickSetup() override;
    TdmQS* dmQS() const { return FQS; }
    int ActivePage() const;
    QWidget* Page(int index) const;
    bool BasicMode() const;
    // ---- frame
    QStackedWidget* PageControl1 = nullptr;
    QWidget* pnlTabButtons = nullptr;
    QToolButton* btnTabCurrency = nullptr;
    QToolButton* btnTabCompany = nullptr;
    QToolButton* btnTabPersons = nullptr;
    QToolButton* btnTabItem = nullptr;
    QPushButton* btnFirst = nullptr;
    QPushButton* bntPrior = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnLast = nullptr;
    QPushButton* btnQuit = nullptr;
    QLabel* lblStep = nullptr;
    // ---- pages
    QRadioButton* rbIndonesia = nullptr;
    QRadioButton* rbEnglish = nullptr;
    QRadioButton* rbBasic = nullptr;
    QRadioButton* rbAdvance = nullptr;
    QPlainTextEdit* memoPrepare = nullptr;
    TDBEdit* editCompanyName = nullptr;
    TDBEdit* editAddress1 = nullptr;
    TDBEdit* editAddress2 = nullptr;
    TDBEdit* editAddress3 = nullptr;
    TDBDateEdit* editStartDate = nullptr;
    TDBLookupComboBox* cboCurrency = nullptr;
    TDBGrid* grdCurrency = nullptr;
    TfrmGLAccDummy* frmCashBank = nullptr;
    TDBGrid* grdCustomer = nullptr;
    TDBGrid* grdVendors = nullptr;
    QRadioButton* rbAverage = nullptr;
    QRadioButton* rbFIFO = nullptr;
    TDBGrid* grdItem = nullptr;
    TDBGrid* grdServices = nullptr;
    QTableWidget* grdBalSheet = nullptr;
    QLabel* lblCredit = nullptr;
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
    // Saves what the pages hold (rows of the grids included), committing when asked.
    void SaveWizardData(bool commit);
    // The standard data of a new company, asked for once when the basic setup starts; false
    // when the clerk declined.
    bool PrepareBasicData();
    // The summary of the closing page, one line each.
    QStringList SummaryLines();
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
private:
    void BuildFrame();
    void BuildPages();
    QWidget* NewPage(int index, const char* name, const QString& heading);
    TDBGrid* NewGrid(QWidget* parent, const char* name, TDataSource* source,
                     const QList<QPair<const char*, int>>& columns);
    void PageChanged();
    void ShowPage(int index);
    void UpdateNavigationButtons();
    void EnableNavigation();
    void PressGroupButtonOfPage(int index);
    void EnableGroupButtons(bool enabled);
    void EnsureCashOnDeliveryTerm();
    void ShowTrialBalance();
    void ShowCompanyPage();
    void ShowCashBankPage();
    void ShowPersonPage(bool customers);
    void ShowCostMethodPage();
    void ShowItemPage(int itemType);
    void ShowCongratulation();
    void ChangeCostingMethod(const QString& method);
    void AfterLanguageChange(bool english);
    // The grids' Enter: the next cell, after the last one the row is saved and the next row
    // (a new one at the end) begins.
    void HookGridEnter(TDBGrid* grid);
    QString CurrencyTotals(const QList<QPair<int, Currency>>& amounts, const QMap<int, QString>& names);
    TIBDatabase* FDatabase;
    int FUserID;
    TdmQS* FQS = nullptr;
    bool FFinished = false;
    bool FPageValidated = false;
    bool FShowing = false;
    std::unique_ptr<TDataSource> FCompanySource, FBaseCurrencySource, FCurrencySource, FCustomerSource,
        FVendorSource, FItemSource, FServiceSource;
    QList<QToolButton*> FGroupButtons;
    QList<QLabel*> FStepLabels;
};
// Registers the wizard's window with the page registry (page "TShowPage_QuickSetup").
void RegisterQuickSetupForms();
