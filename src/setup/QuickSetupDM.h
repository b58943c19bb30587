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
class TIBTransaction;
class TIBSQL;
class TdmCompany;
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
    TDMNotifyEvent OnRefreshOBE;
    std::function<void(QObject* sender, bool isSet)> OnSetDefaultCurrency;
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
    void OpenCurrencies();
    void OpenCompany();
    void OpenTerms();
    void OpenTaxes();
    void OpenCustomerTypes();
    void OpenCustomers();
    void OpenVendors();
    // The item grid showing the items of the type (-1 every type), new rows of that type.
    void OpenItems(int itemType);
    void CreatePreferences();
    // ---- saving
    void CommitWork();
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
    QString StandardFile(const QString& name);
    void FreeModules();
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
    QString FConflictsFile;
};
