#pragma once
// The data module behind the quick-setup wizard. It owns the wizard's one transaction and
// creates, on demand and once each, the card and list modules whose grids the wizard's pages
// show, all working in that transaction; work is made durable step by step with
// commit-retaining, and whatever is not committed when the module goes is rolled back.
// It also creates a new company's standard data (the default currency, the standard chart of
// accounts from the file beside the program, the item and per-currency default accounts, a VAT
// code, a general customer type, customer, vendor and item), answers the wizard's questions
// (is the company information complete, are the default accounts there) and sums the trial
// balance of what was entered.
#include "core/AnchestorDataModule.h"
#include "rtl/Currency.h"
#include "vcl/Messages.h"
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
class TIBDatabase;
class TIBEvents;
class TIBQuery;
class TIBTransaction;
class TIBSQL;
class TdmCompany;
class TdmDepartment;
class TdmProject;
class TdmFisFAType;
class TdmFixAssetType;
class TdmFixedAsset;
class TdmItemCategory;
class TdmShipment;
class TdmWarehouse;
class TdmCurrency;
class TdmCusType;
class TdmCustomer;
class TdmItemDummy;
class TdmPreference;
class TdmTax;
class TdmTerm;
class TdmVendor;
class TdmQS : public TAnchestorDataModule {
public:
    // The message the module posts to the wizard when the currencies changed.
    static constexpr unsigned WM_CURRENCYCHANGED = 213;
    TdmQS(QObject* owner, TIBDatabase* database, HWND ownerWindow, int userID);
    ~TdmQS() override;
    // Binds the statement to the database and starts the transaction.
    void ConnectDatabase();
    TIBTransaction* TransMaster() const { return FTrans.get(); }
    TIBSQL& IBSQL() const { return *FSQL; }
    TIBDatabase* Database() const { return FDatabase; }
    int UserID() const { return FUserID; }
    bool BasicMode = false;
    // The totals of the trial balance as the account query reads them.
    std::function<void(QObject* sender, Currency totalDebit, Currency totalCredit)> OnSetCredit;
    TDMNotifyEvent OnRefreshOBE;
    std::function<void(QObject* sender, bool isSet)> OnSetDefaultCurrency;
    // The list of standard numbers the chart holds already is to be shown to the clerk (the
    // wizard opens it in the desktop's text viewer), before the refusal that names it.
    std::function<void(QObject* sender, const QString& file)> OnShowConflicts;
    // The delete confirmation every held module asks; set cancel to keep the row.
    std::function<void(const QString& text, bool& cancel)> OnConfirmDelete;
    // ---- held modules (none until opened; freed with this module)
    TdmCurrency* dmCurrency() const { return FCurrency; }
    TdmCompany* dmCompany() const { return FCompany; }
    TdmTerm* dmTerm() const { return FTerm; }
    TdmTax* dmTax() const { return FTax; }
    TdmCusType* dmCusType() const { return FCusType; }
    TdmCustomer* dmCustomer() const { return FCustomer; }
    TdmVendor* dmVendor() const { return FVendor; }
    TdmItemDummy* ItemGrid() const { return FItemGrid; }
    TdmPreference* dmPreference() const { return FPreference; }
    TdmShipment* dmShipment() const { return FShipment; }
    TdmWarehouse* dmWarehouse() const { return FWarehouse; }
    TdmItemCategory* dmItemCategory() const { return FItemCategory; }
    TdmDepartment* dmDepartment() const { return FDepartment; }
    TdmProject* dmProject() const { return FProject; }
    TdmFisFAType* dmFisFAType() const { return FFisFAType; }
    TdmFixAssetType* dmFixAssetType() const { return FFixAssetType; }
    TdmFixedAsset* dmFixedAsset() const { return FFixedAsset; }
    // The company's currencies (CURRENCYID, CURRENCYNAME), those of rate 1 only when asked.
    TIBQuery* qryCurrency() const { return FBaseCurrencies.get(); }
    // Every account that is no root with its balance (BALANCE), its sub-account count and the
    // debit or credit side of a leaf (DEBET, CREDIT), by number.
    TIBQuery* qryGLAccount() const { return FGLAccount.get(); }
    void OpenCurrencies();
    void OpenCompany();
    void OpenTerms();
    void OpenTaxes();
    void OpenCustomerTypes();
    void OpenShipVias();
    void OpenWarehouses();
    void OpenItemCategories();
    void OpenDepartments();
    void OpenProjects();
    void OpenFiscalAssetTypes();
    void OpenAssetTypes();
    void OpenFixedAssets();
    void OpenBaseCurrencies(bool onlyRate1);
    // Reopens the currency list on the row it was on (a new row being typed is begun again).
    void RefreshCurrencies();
    void RefreshDepartments();
    // Reopens the project list on the row it was on, unless a project is being typed.
    void RefreshProjects();
    // Reads the trial balance again and reports its totals (OnSetCredit).
    void OpenTrialBalance();
    void OpenCustomers();
    void OpenVendors();
    // The item grid showing the items of the type (-1 every type), new rows of that type.
    void OpenItems(int itemType);
    void CreatePreferences();
    // ---- saving
    void CommitWork();
    // Posts the row of a grid being typed (none when the module is not held).
    void PostCustomerGrid();
    void PostVendorGrid();
    // Posts what the held modules are editing (rows of the grids included).
    void PostPendingEdits();
    // The company is asked to become durable or not: commit or roll back what is pending.
    void Rollback();
    // ---- standard data
    void CreateDefaultCurrency();
    // The standard chart of accounts (only the listed numbers when given); numbers already in
    // the chart are written to a conflicts file and nothing is imported.
    void ImportStandardAccounts(const QStringList& accountNos = {}, bool withParents = true);
    // Every account of the standard chart is there already, with the standard type: what an
    // earlier creation of the standard data made and made durable before a later step was refused.
    bool StandardChartInPlace();
    void SetStandardItemDefaultAccounts();
    void CompleteItemDefaultAccounts();
    bool CurrencyDefaultAccountsIncomplete();
    void CreateCurrencyDefaultAccounts();
    void CreateDefaultVAT();
    void CreateGeneralCustomerType();
    // A company without a warehouse gets one, where the opening stock of its items lies.
    void CreateDefaultWarehouse();
    void PrepareBasicLists();
    // The account number of the line (1-based) of the standard default-account file; empty
    // beyond its end or on a line without ";".
    QString GetStandardAccountNo(int lineNo);
    QString GetOpeningBalanceEquity();
    // ---- questions
    bool IsCompanyInfoComplete();
    bool AreItemDefaultAccountsSet();
    bool AreItemDefaultAccountsEmpty();
    bool EquityAccountsMissing();
    bool HasNoCustomerType();
    bool CanSetDefaultCurrency();
    int DefaultCurrencyID();
    // The inventory costing method ("FIFO" or "AVERAGE"); a company without one gets "FIFO".
    // A change is refused once items have history, and given to every item.
    QString CostingMethod();
    void SetCostingMethod(const QString& method);
    // ---- trial balance: every account with ledger postings, debit or credit in the default
    // currency, in account order.
    struct TBalanceRow {
        QString Account, Name;
        Currency Debit, Credit;
    };
    QList<TBalanceRow> TrialBalance();
    // The totals of the trial balance; balanced when they are equal.
    bool TrialBalanceBalanced(Currency& debit, Currency& credit);
    // The folder of the standard files ("Data Excel" beside the program).
    static QString StandardFolder();
    // Tests point the standard files elsewhere; empty goes back to the program's folder.
    static void SetStandardFolder(const QString& folder);
    // The file the last import conflicts were written to.
    const QString& ConflictsFile() const { return FConflictsFile; }
private:
    void PostPendingRows();
    QString StandardFile(const QString& name);
    void FreeModules();
    void EventAlert(const QString& eventName);
    void SumAccountBalances();
    TIBDatabase* FDatabase;
    HWND FOwnerWindow;
    int FUserID;
    std::unique_ptr<TIBTransaction> FTrans;
    std::unique_ptr<TIBSQL> FSQL;
    TdmCurrency* FCurrency = nullptr;
    TdmCompany* FCompany = nullptr;
    TdmTerm* FTerm = nullptr;
    TdmTax* FTax = nullptr;
    TdmCusType* FCusType = nullptr;
    TdmCustomer* FCustomer = nullptr;
    TdmVendor* FVendor = nullptr;
    TdmItemDummy* FItemGrid = nullptr;
    TdmPreference* FPreference = nullptr;
    TdmShipment* FShipment = nullptr;
    TdmWarehouse* FWarehouse = nullptr;
    TdmItemCategory* FItemCategory = nullptr;
    TdmDepartment* FDepartment = nullptr;
    TdmProject* FProject = nullptr;
    TdmFisFAType* FFisFAType = nullptr;
    TdmFixAssetType* FFixAssetType = nullptr;
    TdmFixedAsset* FFixedAsset = nullptr;
    std::unique_ptr<TIBQuery> FBaseCurrencies, FGLAccount;
    TIBEvents* FEvents = nullptr;
    bool FOnlyRate1 = false;
    QString FConflictsFile;
};
