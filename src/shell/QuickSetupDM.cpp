/*
 * Backs the company setup wizard: one data module owns a single transaction and lends it to the
 * modules behind the wizard's pages, so currencies, taxes, people, items and assets are all
 * written in the same unit of work. ConnectDatabase has to run first, because the queries have no
 * database until then; the held modules are created when their Open method is first called.
 * PostPendingEdits writes the rows still being typed, CommitWork makes the work so far durable,
 * and Rollback drops what was not yet committed. Default accounts, tax, warehouse and general list
 * entries are seeded from fixed values and from two text files in the standard folder. Database
 * events refresh the open lists and reach the wizard window through callbacks and a posted
 * message.
 */
#include "shell/QuickSetupDM.h"

#include "core/CompanyData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "core/UtilityText.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "ledger/GLAccountDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "setup/CompanyDM.h"
#include "setup/CurrencyDM.h"
#include "setup/CusTypeDM.h"
#include "setup/ItemDummyDM.h"
#include "setup/PersonDM.h"
#include "setup/PersonDummyDM.h"
#include "setup/PreferenceDM.h"
#include "setup/TaxDM.h"
#include "setup/TermDM.h"
#include "inventory/WarehouseDM.h"
#include "inventory/ItemCategoryDM.h"
#include "assets/FixAssetTypeDM.h"
#include "assets/FixedAssetDM.h"
#include "importer/ImportDataAccount.h"
#include "importer/ImportForm.h"
#include "fb/IBEvents.h"
#include "setup/DepartmentDM.h"
#include "projects/ProjectDM.h"
#include "setup/shipmentDM.h"
#include "vcl/Messages.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTextStream>

namespace QuickSetupDMText {
constinit TResString STANDARD_FILE_MISSING{"QS_STANDARD_FILE_MISSING",
                                           "Standard default chart of accounts file not found!, please reinstall KESTROVA."};
constinit TResString ALREADY_EXIST{"QS_ALREADY_EXIST", "%s already exist"};
constinit TResString ACCOUNT{"QS_ACCOUNT", "Account"};
// The %s takes the path of the conflict list that ImportStandardAccounts has written just before
// it raises this text.
constinit TResString CONFLICTS{"QS_CONFLICTS",
                               "Default account for standard account exists in\rexisting chart of accounts.You have to "
                               "rename\raccount number of accounts listed in file :\r%s"};
constinit TResString UNKNOWN_TYPE{"QS_UNKNOWN_TYPE", "Unknown account type %s of account %s"};
constinit TResString GENERAL{"QS_GENERAL", "General"};
constinit TResString MAIN_WAREHOUSE{"QS_MAIN_WAREHOUSE", "Main Warehouse"};

// The message tables translate these texts.
const TResStringGroup QuickSetupDMTexts{&STANDARD_FILE_MISSING, &ALREADY_EXIST, &ACCOUNT, &CONFLICTS, &UNKNOWN_TYPE, &GENERAL,
                                    &MAIN_WAREHOUSE};
} // namespace QuickSetupDMText

using namespace QuickSetupDMText;

namespace {

// Returns a reference to one text shared by the whole process, so SetStandardFolder can write
// through it and StandardFolder reads the same value. An empty text means that no other folder was
// chosen.
QString& StandardFolderOverride()
{
    static QString folder;
    return folder;
}

// The item default accounts and the lines of the standard file that give them.
struct TItemDefault {
    const char* name;
    // Counted from 1, the way GetStandardAccountNo counts, not as an array index.
    int line;
};
const TItemDefault ItemDefaults[] = {
    {"ITEM_INVENTORY", 1}, {"ITEM_SALESDISCOUNT", 5}, {"ITEM_SALES", 2},         {"ITEM_SALESRET", 4},
    {"ITEM_PURCHASERET", 1}, {"ITEM_COGS", 6},      {"ITEM_GOODINTRANSIT", 11}, {"ITEM_PURCHASE", 10},
    {"ITEM_UNBILLED", 7},
};

// These texts are the second half of a key in DEFACCNT: the currency's ID, a space and the kind,
// such as "1 Account Payable". The spelling is therefore data, and correcting a word would make
// the lookup miss the stored rows. CreateCurrencyDefaultAccounts uses the same seven kinds.
const char* const QsCurrencyKinds[] = {"Account Payable",        "Account Receivable", "Realize Gain or Loss",
                                     "Sales Term Discount",    "Unrealize Gain or Loss", "Advance Sales",
                                     "Advance Purchase"};

// The account types of the standard chart by their English names.
const std::pair<const char*, int> AccountTypeNames[] = {
    {"Cash/Bank", 7},          {"Account Receivable", 8},       {"Inventory", 9},       {"Other Current Asset", 10},
    {"Fixed Asset", 11},       {"Accumulated Depreciation", 12}, {"Other Asset", 6},     {"Account Payable", 13},
    {"Other Current Liability", 14}, {"Long Term Liability", 15}, {"Equity", 16},       {"Revenue", 17},
    {"Cost of Goods Sold", 18}, {"Expense", 19},                {"Other Expense", 20},  {"Other Income", 21},
};

// Accepts either the English name of the table or the caption the account module gives for the
// type, ignoring case and outer blanks: " cash/bank " gives 7. An unknown name gives -1, which
// callers have to treat as no type.
int AccountTypeOfName(const QString& name)
{
    for (const auto& [text, type] : AccountTypeNames)
        if (name.trimmed().compare(QLatin1String(text), Qt::CaseInsensitive) == 0 ||
            name.trimmed().compare(TdmGLAccount::AccountTypeCaption(type), Qt::CaseInsensitive) == 0)
            return type;
    return -1;
}

} // namespace

// Sets up the queries, their fields and the handlers but opens nothing. The fields and hooks must
// be in place before the first open, which can only follow ConnectDatabase.
TdmQS::TdmQS(QObject* owner, TIBDatabase* database, HWND ownerWindow, int userID)
    : TAnchestorDataModule(owner), FDatabase(database), FOwnerWindow(ownerWindow), FUserID(userID),
      FTrans(std::make_unique<TIBTransaction>()), FSQL(std::make_unique<TIBSQL>()),
      FBaseCurrencies(std::make_unique<TIBQuery>()), FGLAccount(std::make_unique<TIBQuery>()), FEvents(new TIBEvents(this))
{
    // The error log of an earlier setup's import is not this one's.
    SetLastImportLogName(QString());
    DataModuleCreate(this);
    SetRelationID(QStringLiteral("-"));
    // With nowait a row locked by another transaction fails at once instead of blocking the
    // wizard; PostPendingEdits turns that error into a readable message. Read committed with
    // rec_version lets the lists see what others have committed since the transaction began,
    // without stopping at their uncommitted changes.
    FTrans->Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    FBaseCurrencies->SetName(QStringLiteral("qryCurrency"));
    // The empty second line is a reserved place: OpenBaseCurrencies overwrites the line at index 1
    // with its condition. The list must keep two lines, in this order.
    FBaseCurrencies->SQL() = QStringList{QStringLiteral("select CurrencyID, CurrencyName from Currency"), QString()};
    FGLAccount->SetName(QStringLiteral("qryGLAccount"));
    // CountChild counts the direct sub-accounts, and both the calculated columns and
    // SumAccountBalances use it to tell a parent from an account with a balance of its own. The
    // two parameters are filled in BeforeOpen.
    FGLAccount->SetSQLText(QStringLiteral(
        "select g.GLAccount, g.AccountName, g.AccountType, (select BaseAmount from Get_SaldoAccount(g.GLAccount, :AsOf, "
        ":FStart)) Balance, (select count(*) from GLAccnt c where c.ParentAccount = g.GLAccount) CountChild from GLAccnt g "
        "where coalesce(g.IsRoot, 0) = 0 order by g.GLAccount"));
    FGLAccount->AddField(QStringLiteral("GLACCOUNT"), TFieldType::ftString, 30);
    FGLAccount->AddField(QStringLiteral("ACCOUNTNAME"), TFieldType::ftString, 60);
    FGLAccount->AddField(QStringLiteral("ACCOUNTTYPE"), TFieldType::ftSmallint);
    FGLAccount->AddField(QStringLiteral("BALANCE"), TFieldType::ftBCD);
    FGLAccount->AddField(QStringLiteral("COUNTCHILD"), TFieldType::ftInteger);
    for (const char* side : {"DEBET", "CREDIT"})
        FGLAccount->AddField(QLatin1String(side), TFieldType::ftBCD, 0, TFieldKind::fkCalculated)
            ->SetDisplayFormat(QStringLiteral("#,##0.##;(#,##0.##)"));
    // The dates are set at each open, so a list reopened on another day moves along. Opened on 17
    // March, it asks for balances as of 17 March with a start of 1 March.
    FGLAccount->BeforeOpen = [this](TDataSet*) {
        const QDate today = QDate::currentDate();
        FGLAccount->ParamByName(QStringLiteral("AsOf")).SetAsDate(TDateTime::FromQDate(today));
        FGLAccount->ParamByName(QStringLiteral("FStart")).SetAsDate(TDateTime::FromQDate(QDate(today.year(), today.month(), 1)));
    };
    FGLAccount->OnCalcFields = [](TDataSet* d) {
        TField* debit = d->FieldByName(QStringLiteral("DEBET"));
        TField* credit = d->FieldByName(QStringLiteral("CREDIT"));
        debit->SetAsCurrency(Currency());
        credit->Clear();
        // an account with sub-accounts shows no side: its balance is theirs
        if (d->FieldByName(QStringLiteral("COUNTCHILD"))->AsInteger() != 0)
            return;
        const Currency balance = d->FieldByName(QStringLiteral("BALANCE"))->AsCurrency();
        // The sign chooses the column, and a zero balance counts as a debit. A balance of -250
        // leaves the debit empty and shows 250 as credit.
        if (balance >= Currency()) {
            debit->SetAsCurrency(balance);
        } else {
            debit->Clear();
            credit->SetAsCurrency(-balance);
        }
    };
    // Hooked to the open itself, so the totals are sent out again after a reopen caused by a
    // database event as well.
    FGLAccount->AfterOpen = [this](TDataSet*) { SumAccountBalances(); };
    FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) { EventAlert(name); };
}

// The order matters: events go first so that no alert reaches a module being taken apart, then the
// queries and modules that work in the transaction, and the transaction last. Work that was never
// committed is rolled back here.
TdmQS::~TdmQS()
{
    if (FEvents->Registered())
        FEvents->UnRegisterEvents();
    FGLAccount->Close();
    FBaseCurrencies->Close();
    FreeModules();
    if (FTrans->InTransaction())
        FTrans->Rollback();
}

// The held modules are created without an owner, so these deletes are what frees them; a module
// added to the class has to be added here too. Setting each pointer to null lets its Open method
// build the module anew, and deleting one that was never opened does nothing.
void TdmQS::FreeModules()
{
    delete FItemGrid;
    FItemGrid = nullptr;
    delete FCurrency;
    FCurrency = nullptr;
    delete FCompany;
    FCompany = nullptr;
    delete FTerm;
    FTerm = nullptr;
    delete FTax;
    FTax = nullptr;
    delete FCusType;
    FCusType = nullptr;
    delete FCustomer;
    FCustomer = nullptr;
    delete FVendor;
    FVendor = nullptr;
    delete FPreference;
    FPreference = nullptr;
    delete FShipment;
    FShipment = nullptr;
    delete FWarehouse;
    FWarehouse = nullptr;
    delete FItemCategory;
    FItemCategory = nullptr;
    delete FDepartment;
    FDepartment = nullptr;
    delete FProject;
    FProject = nullptr;
    delete FFisFAType;
    FFisFAType = nullptr;
    delete FFixAssetType;
    FFixAssetType = nullptr;
    delete FFixedAsset;
    FFixedAsset = nullptr;
}

// Binds the queries and the events to the database and makes sure a transaction is running. A
// second call does no harm: a running transaction is kept and the events are registered only once.
void TdmQS::ConnectDatabase()
{
    FTrans->SetDefaultDatabase(FDatabase);
    FSQL->SetDatabase(FDatabase);
    FSQL->SetTransaction(FTrans.get());
    for (TIBQuery* q : {FBaseCurrencies.get(), FGLAccount.get()}) {
        q->SetDatabase(FDatabase);
        q->SetTransaction(FTrans.get());
    }
    // Everything the wizard posts is bulk work (a whole chart, every opening balance): the row
    // events stay silent in its transaction, and each commit announces the one refresh-all event
    // instead, which every list takes as all of its events.
    FTrans->SetRowEventsSuspended(true);
    if (!FTrans->InTransaction())
        FTrans->StartTransaction();
    FEvents->SetDatabase(FDatabase);
    if (!FEvents->Registered()) {
        FEvents->SetEvents({QStringLiteral("COMPANY"), QStringLiteral("CURRENCY"), QStringLiteral("DELETEDEFAULTCURRENCY"),
                            QStringLiteral("GL_ACCOUNT"), QStringLiteral("GL_ACTUAL"), QStringLiteral("GLACCNT"),
                            QStringLiteral("GLACCOUNTCHANGE"), QStringLiteral("ITEM"), QStringLiteral("PERSON_DATA"),
                            QStringLiteral("SETDEFAULTCURRENCY"), QStringLiteral("TAX")});
        FEvents->RegisterEvents();
    }
}

// Brings the wizard up to date after a change announced by the database. The name is compared in
// upper case, and names without a branch here are ignored.
void TdmQS::EventAlert(const QString& eventName)
{
    // The refreshes below read through the shared transaction, so an alert that arrives while none
    // is running is dropped.
    if (!FTrans->InTransaction())
        return;
    const QString name = eventName.toUpper();
    if (name == QLatin1String("GLACCNT") || name == QLatin1String("GL_ACCOUNT") || name == QLatin1String("GL_ACTUAL")) {
        // The trial balance is only reopened if a page has opened it already; an alert does not
        // open it for the first time.
        if (FGLAccount->Active())
            OpenTrialBalance();
    } else if (name == QLatin1String("CURRENCY")) {
        OpenBaseCurrencies(true);
        // The message is posted, not sent, so the window handles it after this handler has
        // returned and the list has been reopened.
        PostMessage(FOwnerWindow, WM_CURRENCYCHANGED, 0, 0);
    } else if (name == QLatin1String("SETDEFAULTCURRENCY") || name == QLatin1String("DELETEDEFAULTCURRENCY")) {
        // The flag tells the two events apart: true when a default currency was set, false when it
        // was removed.
        if (OnSetDefaultCurrency)
            OnSetDefaultCurrency(this, name == QLatin1String("SETDEFAULTCURRENCY"));
    } else if (name == QLatin1String("COMPANY")) {
        // a currency card made or removed the default currency (its save writes the company row)
        if (OnSetDefaultCurrency)
            OnSetDefaultCurrency(this, IsDefaultCurrencyExist(*FSQL) != -1);
    }
}

// Reopens the currency list, narrowed to currencies with a rate of 1 when asked. The current row's
// ID is read before the close, as the cursor is lost with it, and looked up again afterwards.
void TdmQS::OpenBaseCurrencies(bool onlyRate1)
{
    FOnlyRate1 = onlyRate1;
    const QVariant current = FBaseCurrencies->Active() && !FBaseCurrencies->IsEmpty()
                                 ? FBaseCurrencies->FieldByName(QStringLiteral("CURRENCYID"))->Value()
                                 : QVariant();
    FBaseCurrencies->Close();
    FBaseCurrencies->SQL()[1] = onlyRate1 ? QStringLiteral("Where ExchangeRate=1") : QString();
    FBaseCurrencies->Open();
    if (current.isValid() && !current.isNull())
        FBaseCurrencies->Locate(QStringLiteral("CURRENCYID"), Variant(current.toInt()));
}

// Rereads the currency grid without losing typed text. It leaves the grid alone while a row is
// edited or a new row has content, and does nothing before the grid is open.
void TdmQS::RefreshCurrencies()
{
    if (!FCurrency || !FCurrency->DataSet()->Active())
        return;
    TDataSet* d = FCurrency->DataSet();
    // a row being typed (a new one too) is kept: the list follows at the next post
    if (d->State() == TDataSetState::dsEdit || (d->State() == TDataSetState::dsInsert && d->Modified()))
        return;
    // An empty new row at the end of the grid would block the refresh, so it is cancelled first
    // and appended again once the rows are back. The clerk finds the grid as it was, ready for a
    // new currency.
    const bool inserting = d->State() == TDataSetState::dsInsert;
    if (inserting)
        d->Cancel();
    // Read after the cancel, so it is the ID of a stored row and not of the empty new one. Zero
    // stands for an empty list and skips the lookup.
    const int key = d->IsEmpty() ? 0 : d->FieldByName(QStringLiteral("CURRENCYID"))->AsInteger();
    try {
        FCurrency->RefreshKeepPosition();
    } catch (...) {
        // A failed refresh still puts the cursor back on its row before the error goes on to the
        // caller.
        if (key != 0 && !d->IsEmpty())
            d->Locate(QStringLiteral("CURRENCYID"), Variant(key));
        throw;
    }
    if (key != 0 && !d->IsEmpty())
        d->Locate(QStringLiteral("CURRENCYID"), Variant(key));
    if (inserting)
        d->Append();
}

// Skipped before the module exists and while a department is being edited, since rereading would
// disturb the row being typed.
void TdmQS::RefreshDepartments()
{
    if (!FDepartment || FDepartment->Editing())
        return;
    FDepartment->RefreshKeepPosition();
}

void TdmQS::RefreshProjects()
{
    if (!FProject || FProject->Editing())
        return;
    FProject->RefreshKeepPosition();
}

// Closing and opening, not a plain refresh, is what runs the BeforeOpen and AfterOpen hooks, so
// the dates and the totals are renewed together with the rows.
void TdmQS::OpenTrialBalance()
{
    FGLAccount->Close();
    FGLAccount->Open();
}

// Walks the open list and hands the two totals to OnSetCredit; nothing is kept here. Accounts with
// sub-accounts are left out, or their amounts would count twice: a parent of 300 over accounts of
// 100 and 200 must add 300, not 600.
void TdmQS::SumAccountBalances()
{
    Currency debit, credit;
    // The walk moves the cursor of the list the page shows, so the place is marked and restored,
    // or the first row is taken if the mark no longer holds.
    const TBookmark at = FGLAccount->Bookmark();
    for (FGLAccount->First(); !FGLAccount->Eof(); FGLAccount->Next()) {
        if (FGLAccount->FieldByName(QStringLiteral("COUNTCHILD"))->AsInteger() != 0)
            continue;
        const Currency balance = FGLAccount->FieldByName(QStringLiteral("BALANCE"))->AsCurrency();
        // Subtracting a negative balance makes the credit total positive. Balances of 500, -300
        // and -200 end as a debit of 500 and a credit of 500.
        if (balance >= Currency())
            debit += balance;
        else
            credit -= balance;
    }
    if (FGLAccount->BookmarkValid(at))
        FGLAccount->GotoBookmark(at);
    else
        FGLAccount->First();
    if (OnSetCredit)
        OnSetCredit(this, debit, credit);
}

void TdmQS::PostCustomerGrid()
{
    if (!FCustomer)
        return;
    TDataSet* d = FCustomer->GridModule()->tblDummy();
    if (d->State() == TDataSetState::dsInsert || d->State() == TDataSetState::dsEdit)
        d->Post();
}

void TdmQS::PostVendorGrid()
{
    if (!FVendor)
        return;
    TDataSet* d = FVendor->GridModule()->tblDummy();
    if (d->State() == TDataSetState::dsInsert || d->State() == TDataSetState::dsEdit)
        d->Post();
}

// Commits but keeps the transaction context, so the open lists of the pages stay usable. What has
// been committed here can no longer be undone by Rollback.
void TdmQS::CommitWork()
{
    if (FTrans->InTransaction())
        FTrans->CommitRetaining();
}

// Ends the transaction for real and starts the next one at once, because the rest of the module
// expects one to be running; EventAlert, for instance, ignores alerts without it. Only work since
// the last commit is lost.
void TdmQS::Rollback()
{
    if (FTrans->InTransaction())
        FTrans->Rollback();
    FTrans->StartTransaction();
}

// ---- held modules

namespace {
// A template because the modules are used here through their own classes and share just the shape
// of OnConfirmDel. The callers pass a lambda that looks at OnConfirmDelete when the question comes
// up, so a handler assigned after a module was opened is still found. Without a handler the cancel
// flag stays as the module set it.
template <class T>
void WireConfirm(T* module, const std::function<void(const QString&, bool&)>& confirm)
{
    module->OnConfirmDel = [confirm](QObject*, const QString& text, bool& cancel) {
        if (confirm)
            confirm(text, cancel);
    };
}
} // namespace

// Opens the currency grid inside the wizard's transaction; a second call changes nothing. The
// other Open methods below follow the same pattern of module, quick-setup mode, delete question
// and data.
void TdmQS::OpenCurrencies()
{
    if (FCurrency)
        return;
    FCurrency = new TdmCurrency(nullptr, FDatabase, FTrans.get(), 0, 0, -1, 2, FUserID);
    FCurrency->SetIsQuickSetup(true);
    WireConfirm(FCurrency, [this](const QString& t, bool& c) { if (OnConfirmDelete) OnConfirmDelete(t, c); });
    FCurrency->OnSetDefaultCurrency = [this](QObject*, bool isSet) {
        if (OnSetDefaultCurrency)
            OnSetDefaultCurrency(this, isSet);
    };
    // every currency saved is made durable at once, with the default accounts it brought along
    FCurrency->OnAfterPost = [this](QObject*) { CommitWork(); };
    FCurrency->OpenData();
}

void TdmQS::OpenCompany()
{
    if (FCompany)
        return;
    // A new company file has no company row yet: the wizard is where it is made.
    if (!SelectExists(*FSQL, QStringLiteral("select 1 from COMPANY"))) {
        ExecSQLValues(*FSQL, QStringLiteral("insert into COMPANY (COMPANYNO) values (0)"));
        FSQL->Close();
    }
    FCompany = new TdmCompany(nullptr, FDatabase, FTrans.get(), FUserID);
    // The basic mode is handed over just once, when the module is made. It has to be settled
    // before the first call, since later calls return above.
    FCompany->QS_BasicMode = BasicMode;
    FCompany->RegisterEvents = false;
    FCompany->OpenData();
}

void TdmQS::OpenTerms()
{
    if (FTerm)
        return;
    FTerm = new TdmTerm(nullptr, FDatabase, FTrans.get(), 0, 0, -1, 1, FUserID);
    FTerm->SetIsQuickSetup(true);
    WireConfirm(FTerm, [this](const QString& t, bool& c) { if (OnConfirmDelete) OnConfirmDelete(t, c); });
    FTerm->OpenData();
}

void TdmQS::OpenTaxes()
{
    if (FTax)
        return;
    FTax = new TdmTax(nullptr, FDatabase, FTrans.get(), -1, 1, FUserID);
    FTax->SetIsQuickSetup(true);
    WireConfirm(FTax, [this](const QString& t, bool& c) { if (OnConfirmDelete) OnConfirmDelete(t, c); });
    FTax->OpenData();
}

void TdmQS::OpenCustomerTypes()
{
    if (FCusType)
        return;
    FCusType = new TdmCusType(nullptr, FDatabase, FTrans.get(), 0, 0, -1, 1, FUserID);
    FCusType->SetIsQuickSetup(true);
    WireConfirm(FCusType, [this](const QString& t, bool& c) { if (OnConfirmDelete) OnConfirmDelete(t, c); });
    FCusType->OpenData();
}

void TdmQS::OpenShipVias()
{
    if (FShipment)
        return;
    FShipment = new TdmShipment(nullptr, FDatabase, FTrans.get(), 0, 0, -1, 1, FUserID);
    FShipment->SetIsQuickSetup(true);
    WireConfirm(FShipment, [this](const QString& t, bool& c) { if (OnConfirmDelete) OnConfirmDelete(t, c); });
    FShipment->OpenData();
}

void TdmQS::OpenWarehouses()
{
    if (FWarehouse)
        return;
    FWarehouse = new TdmWarehouse(nullptr, FDatabase, FTrans.get(), 0, 0, -1, 1, FUserID);
    FWarehouse->SetIsQuickSetup(true);
    WireConfirm(FWarehouse, [this](const QString& t, bool& c) { if (OnConfirmDelete) OnConfirmDelete(t, c); });
    FWarehouse->OpenData();
}

void TdmQS::OpenItemCategories()
{
    if (FItemCategory)
        return;
    FItemCategory = new TdmItemCategory(nullptr, FDatabase, FTrans.get(), 0, 0, -1, 1, FUserID);
    FItemCategory->SetIsQuickSetup(true);
    FItemCategory->OpenData();
}

void TdmQS::OpenDepartments()
{
    if (FDepartment)
        return;
    FDepartment = new TdmDepartment(nullptr, FDatabase, FTrans.get(), 0, FUserID, 2);
    FDepartment->SetIsQuickSetup(true);
    WireConfirm(FDepartment, [this](const QString& t, bool& c) { if (OnConfirmDelete) OnConfirmDelete(t, c); });
    FDepartment->ConnectDatabase();
}

void TdmQS::OpenProjects()
{
    if (FProject)
        return;
    FProject = new TdmProject(nullptr, FDatabase, FTrans.get(), 0, FUserID, 2);
    FProject->SetIsQuickSetup(true);
    WireConfirm(FProject, [this](const QString& t, bool& c) { if (OnConfirmDelete) OnConfirmDelete(t, c); });
    FProject->OnRefreshData = [this](QObject*) { RefreshProjects(); };
    FProject->ConnectDatabase();
}

void TdmQS::OpenFiscalAssetTypes()
{
    if (FFisFAType)
        return;
    FFisFAType = new TdmFisFAType(nullptr, 2, -1, FUserID, FOwnerWindow, 0, FTrans.get(), FDatabase);
    WireConfirm(FFisFAType, [this](const QString& t, bool& c) { if (OnConfirmDelete) OnConfirmDelete(t, c); });
    FFisFAType->AttachDatabase();
}

void TdmQS::OpenAssetTypes()
{
    if (FFixAssetType)
        return;
    FFixAssetType = new TdmFixAssetType(nullptr, 2, -1, FUserID, FTrans.get(), FDatabase);
    WireConfirm(FFixAssetType, [this](const QString& t, bool& c) { if (OnConfirmDelete) OnConfirmDelete(t, c); });
    FFixAssetType->AttachDatabase();
}

void TdmQS::OpenFixedAssets()
{
    if (FFixedAsset)
        return;
    FFixedAsset = new TdmFixedAsset(nullptr, FDatabase, FTrans.get(), FUserID, -1, 2);
    // This module's delete question is wired by hand: its event is named OnConfirmDelete, so
    // WireConfirm does not fit it.
    FFixedAsset->OnConfirmDelete = [this](QObject*, const QString& t, bool& abandon) {
        if (OnConfirmDelete)
            OnConfirmDelete(t, abandon);
    };
    FFixedAsset->AttachDatabase();
}

void TdmQS::OpenCustomers()
{
    if (FCustomer) {
        // Compares with the mode the grid was last given, so it has to come before the assignment
        // below. The lookups are rebuilt only when the wizard has switched between basic and full
        // mode since the last visit.
        if (FCustomer->GridModule()->BasicMode != BasicMode)
            FCustomer->UseQuickSetupLookups(BasicMode);
        FCustomer->GridModule()->BasicMode = BasicMode;
        return;
    }
    FCustomer = new TdmCustomer(nullptr, FDatabase, FTrans.get(), -3, FUserID);
    FCustomer->SetSortColumn(TSortType::stNo);
    // a stored person deleted from the grid is asked for by number and name
    WireConfirm(FCustomer, [this](const QString& t, bool& c) { if (OnConfirmDelete) OnConfirmDelete(t, c); });
    FCustomer->OpenData();
    FCustomer->UseQuickSetupLookups(BasicMode);
    FCustomer->GridModule()->BasicMode = BasicMode;
    if (!FCustomer->GridModule()->tblDummy()->Active())
        FCustomer->GridModule()->tblDummy()->Open();
}

void TdmQS::OpenVendors()
{
    if (FVendor) {
        // As for customers, the old mode must be compared before it is overwritten.
        if (FVendor->GridModule()->BasicMode != BasicMode)
            FVendor->UseQuickSetupLookups(BasicMode);
        FVendor->GridModule()->BasicMode = BasicMode;
        return;
    }
    FVendor = new TdmVendor(nullptr, FDatabase, FTrans.get(), -3, FUserID);
    FVendor->SetSortColumn(TSortType::stNo);
    // a stored person deleted from the grid is asked for by number and name
    WireConfirm(FVendor, [this](const QString& t, bool& c) { if (OnConfirmDelete) OnConfirmDelete(t, c); });
    FVendor->OpenData();
    FVendor->UseQuickSetupLookups(BasicMode);
    FVendor->GridModule()->BasicMode = BasicMode;
    if (!FVendor->GridModule()->tblDummy()->Active())
        FVendor->GridModule()->tblDummy()->Open();
}

// Unlike the other Open methods this one does its work on each call: the same grid serves
// different item types, so the filter, the type given to new rows and the rows themselves are set
// again every time.
void TdmQS::OpenItems(int itemType)
{
    if (!FItemGrid) {
        FItemGrid = new TdmItemDummy(nullptr, FDatabase, FTrans.get(), FUserID);
        FItemGrid->OnConfirmDelete = [this](const QString& t, bool& c) {
            if (OnConfirmDelete)
                OnConfirmDelete(t, c);
        };
    }
    FItemGrid->BasicMode = BasicMode;
    FItemGrid->SetItemTypeFilter(itemType);
    FItemGrid->DefaultItemType = itemType;
    FItemGrid->Reload();
}

// Having this module changes other answers: GetOpeningBalanceEquity only reads the stored default
// until it exists, and EquityAccountsMissing simply says yes. Call it before relying on either of
// them to make an account.
void TdmQS::CreatePreferences()
{
    if (FPreference)
        return;
    FPreference = new TdmPreference(nullptr, FDatabase, FTrans.get(), FUserID);
    FPreference->OpenData();
    FPreference->CombosAttached = false;
    FPreference->EditsAttached = false;
    FPreference->CallerMode = 2;
}

// Writes whatever the pages still have in editing into the shared transaction, without committing
// it as a whole. An error stops at the row that caused it, and the rows posted before it stay
// posted until a commit or a rollback.
void TdmQS::PostPendingEdits()
{
    // a row another user holds is named as such, not by the server's text
    try {
        PostPendingRows();
    } catch (const EAbort&) {
        // An abort is a silent cancel and carries no message for the user. It is caught first so
        // that the general handler below does not examine it as a database error.
        throw;
    } catch (const std::exception& e) {
        if (IsRowHeldError(e))
            throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
        throw;
    }
}

// Goes through the held modules one by one and skips those never opened. Modules with a save
// method of their own are saved through it, so their checks run; the grids backed by a dummy table
// are posted directly.
void TdmQS::PostPendingRows()
{
    const auto editing = [](TDataSet* d) {
        return d && d->Active() && (d->State() == TDataSetState::dsInsert || d->State() == TDataSetState::dsEdit);
    };
    // A grid's new row that nothing was typed into is dropped, not saved.
    const auto pending = [&](TDataSet* d) {
        if (!editing(d))
            return false;
        // Must be called only where a save follows, because it is more than a test: it cancels an
        // untouched new row and then answers false.
        if (d->State() == TDataSetState::dsInsert && !d->Modified()) {
            d->Cancel();
            return false;
        }
        return true;
    };
    if (FCurrency && pending(FCurrency->DataSet()))
        FCurrency->SaveCurrency();
    if (FCompany && editing(FCompany->tblCompany())) {
        TDataSet* c = FCompany->tblCompany();
        // In basic mode the fiscal year follows from the start date. A start on 31 December 2024
        // gives fiscal year 2024 and, if no period is set yet, period 1 of 2025.
        if (BasicMode && !c->FieldByName(QStringLiteral("STARTDATE"))->IsNull()) {
            const QDate start = c->FieldByName(QStringLiteral("STARTDATE"))->AsDateTime().ToQDate();
            c->FieldByName(QStringLiteral("FISCALYEAR"))->SetAsInteger(start.year());
            // The basic page shows no periods: transactions begin in the month after the start.
            TField* month = c->FieldByName(QStringLiteral("DEFAULTPERIODPP"));
            TField* year = c->FieldByName(QStringLiteral("DEFAULTPERIODYYYY"));
            // Month and year belong together: if either one is missing or zero both are written,
            // and a complete pair is left as it is.
            if (month->IsNull() || month->AsInteger() == 0 || year->IsNull() || year->AsInteger() == 0) {
                const QDate next = start.addMonths(1);
                month->SetAsInteger(next.month());
                year->SetAsInteger(next.year());
            }
        }
        FCompany->PostCompany(false);
        // Has to follow the post above, since it reads the company's memo back from the database
        // and not from the row being edited.
        CreateDefaultVAT();
    }
    if (FTerm && pending(FTerm->DataSet()))
        FTerm->SaveTerm();
    if (FTax && pending(FTax->DataSet()))
        FTax->SaveTax();
    if (FCusType && pending(FCusType->DataSet()))
        FCusType->SaveData();
    if (FShipment && pending(FShipment->DataSet()))
        FShipment->SaveShipment();
    if (FWarehouse && pending(FWarehouse->DataSet()))
        FWarehouse->SaveWarehouse();
    if (FItemCategory && pending(FItemCategory->DataSet()))
        FItemCategory->SaveCategory();
    if (FProject && FProject->Editing() && pending(FProject->DataSet()))
        FProject->SaveProject();
    if (FDepartment && FDepartment->Editing() && pending(FDepartment->DataSet()))
        FDepartment->SaveDepartment();
    // The counterpart of the save methods for the dummy tables: an untouched new row is cancelled,
    // anything else in editing is posted.
    const auto post = [&](TDataSet* d) {
        if (!editing(d))
            return;
        if (d->State() == TDataSetState::dsInsert && !d->Modified())
            d->Cancel();
        else
            d->Post();
    };
    if (FItemGrid)
        post(FItemGrid->DummyItem());
    if (FFisFAType && FFisFAType->Mirror())
        post(FFisFAType->Mirror()->tblFiscalFADummy());
    if (FFixAssetType && pending(FFixAssetType->DataSet()))
        FFixAssetType->SaveRecord();
    if (FFixedAsset && FFixedAsset->Mirror())
        post(FFixedAsset->Mirror()->tblFADummy());
    if (FCustomer)
        post(FCustomer->GridModule()->tblDummy());
    if (FVendor)
        post(FVendor->GridModule()->tblDummy());
}

// ---- standard data

QString TdmQS::StandardFolder()
{
    if (!StandardFolderOverride().isEmpty())
        return StandardFolderOverride();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Data Excel"));
}

// Holds for the whole process, not for one wizard. An empty text brings back the folder beside the
// program.
void TdmQS::SetStandardFolder(const QString& folder)
{
    StandardFolderOverride() = folder;
}

// Returns only a path that existed a moment ago and raises the missing-file message otherwise, so
// callers need no test for an empty path.
QString TdmQS::StandardFile(const QString& name)
{
    const QString path = QDir(StandardFolder()).filePath(name);
    if (!QFileInfo::exists(path))
        throw Exception(STANDARD_FILE_MISSING.Text());
    return path;
}

// Gives the text before the first semicolon of a line: a line "110301;Receivable" gives 110301. A
// number outside the file or a line without a semicolon gives an empty text, which callers read as
// no account. The file is read again on each call.
QString TdmQS::GetStandardAccountNo(int lineNo)
{
    QFile f(StandardFile(QStringLiteral("DefaultAccountQwelo.txt")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Exception(STANDARD_FILE_MISSING.Text());
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    QStringList kept = lines;
    // The line break at the end of the file leaves an empty last element that is no line. Only
    // that one is dropped; blank lines in between still count, so the numbers of the lines after
    // them hold.
    if (!kept.isEmpty() && kept.last().trimmed().isEmpty())
        kept.removeLast();
    if (lineNo < 1 || lineNo > kept.size())
        return QString();
    const QString line = kept[lineNo - 1];
    const int at = line.indexOf(QLatin1Char(';'));
    return at < 0 ? QString() : line.left(at).trimmed();
}

// Makes the rupiah the first currency, but only in an empty list. The rate of 1 is what lets it
// pass as a base currency, both in OpenBaseCurrencies and in CanSetDefaultCurrency.
void TdmQS::CreateDefaultCurrency()
{
    OpenCurrencies();
    TDataSet* d = FCurrency->DataSet();
    if (!d->IsEmpty())
        return;
    d->Append();
    d->FieldByName(QStringLiteral("CURRENCYNAME"))->SetAsString(QStringLiteral("IDR"));
    d->FieldByName(QStringLiteral("EXCHANGERATE"))->SetAsCurrency(Currency(1));
    d->FieldByName(QStringLiteral("COUNTRYNAME"))->SetAsString(QStringLiteral("Indonesia"));
    d->FieldByName(QStringLiteral("CURRENCYSYMBOL"))->SetAsString(QStringLiteral("Rp"));
    FCurrency->SaveCurrency();
    CommitWork();
}

// Imports from the standard chart in one of two ways. With parents the list of numbers is ignored
// and no filter is set; without parents only the given accounts are asked for. The result is not
// committed here, so Rollback can still drop it.
void TdmQS::ImportStandardAccounts(const QStringList& accountNos, bool withParents)
{
    const QString file = StandardFile(QStringLiteral("COAQwelo.csv"));
    if (!QFileInfo::exists(file))
        throw Exception(STANDARD_FILE_MISSING.Text());
    TChartLoadOptions options;
    options.Separator = u',';
    options.WithParents = withParents;
    if (!withParents)
        options.AccountNos = accountNos;
    // The chart is imported whole or not at all, and stays pending with the wizard's other work.
    options.Whole = true;
    // Numbers the chart has already: nothing is imported, the clerk renames them first.
    options.BeforeImport = [this](const QStringList& numbers) {
        // All conflicts are gathered before anything is refused, so the clerk gets the full list
        // at once. Returning normally lets the import go ahead; the exception at the end is what
        // stops it.
        QStringList conflicts;
        for (const QString& no : numbers)
            if (SelectExists(*FSQL, QStringLiteral("select 1 from GLACCNT where GLACCOUNT = ?"), {no}))
                conflicts << no + QLatin1Char(';') + Format(ALREADY_EXIST.Text(), {ACCOUNT.Text()});
        if (conflicts.isEmpty())
            return;
        // The user's folder is KESTROVA5 in the application-data folder already.
        QString folder = GetUserDataFolder();
        if (folder.isEmpty())
            folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Import"));
        QDir().mkpath(folder);
        // Day, hour and minute followed by a counter: the first list written on the 5th at 14:30
        // is 05143001.txt. The loop takes the first free number up to 99, so lists from the same
        // minute stay apart.
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("ddhhmm"));
        QString path;
        for (int n = 1; n < 100; ++n) {
            path = QDir(folder).filePath(stamp + QStringLiteral("%1.txt").arg(n, 2, 10, QLatin1Char('0')));
            if (!QFileInfo::exists(path))
                break;
        }
        QFile out(path);
        if (out.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
            out.write((conflicts.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        // Kept besides the callback and the message, so the path can still be reached after the
        // exception has passed.
        FConflictsFile = path;
        if (OnShowConflicts)
            OnShowConflicts(this, path);
        throw Exception(Format(CONFLICTS.Text(), {path}));
    };
    if (!FTrans->InTransaction())
        FTrans->StartTransaction();
    LoadChartOfAccounts(file, options, FUserID, FTrans.get(), FDatabase);
}

// Tells whether the chart of the company holds every account of the standard file with the same
// type. One missing account or one different type is enough for a no; further accounts in the
// company do not matter.
bool TdmQS::StandardChartInPlace()
{
    QFile f(StandardFile(QStringLiteral("COAQwelo.csv")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Exception(STANDARD_FILE_MISSING.Text());
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    int found = 0;
    // Starts at 1 because the first line holds the column headings.
    for (int i = 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        const QStringList c = line.split(QLatin1Char(','));
        const QString type = SelectText(*FSQL, QStringLiteral("select ACCOUNTTYPE from GLACCNT where GLACCOUNT = ?"),
                                        {c.value(0).trimmed()});
        // An empty type means the account was not found. A type name the table does not know gives
        // -1 and so counts as a difference as well.
        if (type.isEmpty() || type.toInt() != AccountTypeOfName(c.value(2)))
            return false;
        ++found;
    }
    // A file with nothing but headings proves nothing, so it answers no instead of a yes for zero
    // accounts checked.
    return found > 0;
}

// Hands over all nine defaults from the standard file, whether or not some are set already;
// CompleteItemDefaultAccounts is the one that fills gaps. The inventory account goes in twice, the
// second time for purchase returns.
void TdmQS::SetStandardItemDefaultAccounts()
{
    CreatePreferences();
    const QString inventory = GetStandardAccountNo(1);
    FPreference->SaveItemDefaultAccounts(GetStandardAccountNo(2), GetStandardAccountNo(4), inventory, GetStandardAccountNo(6),
                                         GetStandardAccountNo(10), inventory, GetStandardAccountNo(5),
                                         GetStandardAccountNo(11), GetStandardAccountNo(7), false);
}

// Looks up standard accounts only for the defaults still empty, imports those the chart lacks, and
// then saves. A default that is set already is passed as an empty text, because it never enters
// the map.
void TdmQS::CompleteItemDefaultAccounts()
{
    CreatePreferences();
    QMap<QString, QString> found;
    QStringList missing;
    for (const TItemDefault& d : ItemDefaults) {
        const QString name = QString::fromLatin1(d.name);
        if (!GetDefAccntLike(*FSQL, name).isEmpty())
            continue;
        const QString no = GetStandardAccountNo(d.line);
        found[name] = no;
        if (!no.isEmpty() && !missing.contains(no) &&
            !SelectExists(*FSQL, QStringLiteral("select 1 from GLACCNT where GLACCOUNT = ?"), {no}))
            missing << no;
    }
    // The accounts have to be in the chart before they can be named as defaults. If the import is
    // refused its exception ends the method here and no default is saved.
    if (!missing.isEmpty())
        ImportStandardAccounts(missing, false);
    const auto v = [&](const char* n) { return found.value(QString::fromLatin1(n)); };
    FPreference->SaveItemDefaultAccounts(v("ITEM_SALES"), v("ITEM_SALESRET"), v("ITEM_INVENTORY"), v("ITEM_COGS"),
                                         v("ITEM_PURCHASE"), v("ITEM_PURCHASERET"), v("ITEM_SALESDISCOUNT"),
                                         v("ITEM_GOODINTRANSIT"), v("ITEM_UNBILLED"), true);
}

// Answers yes as soon as one currency has a default account row whose account is empty. A kind
// without any row does not count, because the query looks for rows with a null account.
bool TdmQS::CurrencyDefaultAccountsIncomplete()
{
    TIBSQL ids;
    ids.SetDatabase(FDatabase);
    ids.SetTransaction(FTrans.get());
    ExecSQLValues(ids, QStringLiteral("select CURRENCYID from CURRENCY order by CURRENCYID"));
    QList<int> currencies;
    for (; !ids.Eof(); ids.Next())
        currencies << ids.Fields(0).AsInteger();
    // All IDs are read into the list and the query closed before the checks begin, one query per
    // currency and kind.
    ids.Close();
    for (int id : currencies)
        for (const char* kind : QsCurrencyKinds)
            if (SelectExists(*FSQL, QStringLiteral("select 1 from DEFACCNT where NAME = ? and GLACCOUNT is null"),
                             {QVariant(QString::number(id) + QLatin1Char(' ') + QString::fromLatin1(kind))}))
                return true;
    return false;
}

// Serves a single currency, the first one the query returns, and does nothing when there is none.
// The types are those of AccountTypeNames: advance sales are booked as a payable (13), advance
// purchases as a receivable (8).
void TdmQS::CreateCurrencyDefaultAccounts()
{
    TIBSQL first;
    first.SetDatabase(FDatabase);
    first.SetTransaction(FTrans.get());
    ExecSQLValues(first, QStringLiteral("Select CurrencyID, CurrencyName from Currency"));
    if (first.Eof())
        return;
    const int id = first.Fields(0).AsInteger();
    const QString name = first.Fields(1).AsString();
    first.Close();
    const struct {
        int start, type;
        const char* kind;
    } accounts[] = {{110301, 8, "Account Receivable"},    {210101, 13, "Account Payable"},
                    {910001, 19, "Realize Gain or Loss"},  {910002, 19, "Unrealize Gain or Loss"},
                    {210201, 13, "Advance Sales"},         {110401, 8, "Advance Purchase"},
                    {410103, 17, "Sales Term Discount"}};
    for (const auto& a : accounts)
        CreateNumberedDefaultAccount(*FSQL, a.start, a.type, QString::fromLatin1(a.kind), name, id);
}

// Adds a 10 percent tax in basic mode if everything it needs is there, and otherwise leaves
// quietly. It runs as a side step of saving the company, so a missing file or account must not
// spoil that save.
void TdmQS::CreateDefaultVAT()
{
    if (!BasicMode)
        return;
    OpenTaxes();
    // Any tax with this rate is enough, whatever its name, so repeated saves of the company do not
    // add a second one.
    if (SelectExists(*FSQL, QStringLiteral("select TaxCode from Tax where Rate=10")))
        return;
    QString sales, purchase;
    try {
        sales = GetStandardAccountNo(9);
        purchase = GetStandardAccountNo(8);
    } catch (const Exception&) {
        return;
    }
    if (sales.isEmpty() || purchase.isEmpty() ||
        !SelectExists(*FSQL, QStringLiteral("select 1 from GLACCNT where GLACCOUNT = ?"), {sales}) ||
        !SelectExists(*FSQL, QStringLiteral("select 1 from GLACCNT where GLACCOUNT = ?"), {purchase}))
        return;
    const QString memo = SelectText(*FSQL, QStringLiteral("select MEMO from COMPANY"));
    if (GetDelimitedToken(memo, QStringLiteral("|"), 2).trimmed().isEmpty())
        return;
    // P is tried first and then the alphabet without it. With P and A in use the new tax gets B.
    const QString candidates = QStringLiteral("PABCDEFGHIJKLMNOQRSTUVWXYZ");
    QString code;
    for (QChar c : candidates)
        if (!SelectExists(*FSQL, QStringLiteral("select TaxCode from Tax where TaxCode = ?"), {QString(c)})) {
            code = c;
            break;
        }
    // Every letter taken: the company keeps its own tax codes.
    if (code.isEmpty())
        return;
    // the tax card checks its accounts against the company's default currency as loaded at
    // sign-in: a currency made by the wizard since is read in first
    if (TCompanyData* company = GetCompanyData(); company && company->DefaultCurrencyID != DefaultCurrencyID())
        company->Reload();
    try {
        TDataSet* t = FTax->DataSet();
        t->Append();
        t->FieldByName(QStringLiteral("TAXNAME"))->SetAsString(QStringLiteral("PPN"));
        t->FieldByName(QStringLiteral("TAXCODE"))->SetAsString(code);
        t->FieldByName(QStringLiteral("RATE"))->SetAsCurrency(Currency(10));
        t->FieldByName(QStringLiteral("TAXDESCRIPTION"))->SetAsString(QStringLiteral("Pajak Pertambahan Nilai"));
        t->FieldByName(QStringLiteral("TAXGLACCOUNT"))->SetAsString(sales);
        t->FieldByName(QStringLiteral("PTAXGLACCOUNT"))->SetAsString(purchase);
        FTax->SaveTax();
    } catch (const Exception&) {
        // the unposted row is posted again with the next pending edits
    }
}

// Uses a module of its own that lives only for this call, so the wizard's warehouse page need not
// be open. Nothing happens if any warehouse exists, and the new one stays pending in the shared
// transaction.
void TdmQS::CreateDefaultWarehouse()
{
    if (SelectExists(*FSQL, QStringLiteral("select 1 from WAREHS")))
        return;
    TdmWarehouse warehouses(nullptr, FDatabase, FTrans.get(), 0, 0, -1, 1, FUserID);
    warehouses.SetIsQuickSetup(true);
    warehouses.OpenData();
    TDataSet* d = warehouses.DataSet();
    d->Append();
    // The warehouse a company is made with is warehouse 0: what a company keeping one warehouse
    // posts goes there.
    d->FieldByName(QStringLiteral("WAREHOUSEID"))->SetAsInteger(0);
    d->FieldByName(QStringLiteral("NAME"))->SetAsString(MAIN_WAREHOUSE.Text());
    warehouses.SaveWarehouse();
}

// Does not look for an existing type and would add another on each call; PrepareBasicLists asks
// HasNoCustomerType first.
void TdmQS::CreateGeneralCustomerType()
{
    OpenCustomerTypes();
    TDataSet* d = FCusType->DataSet();
    d->Append();
    d->FieldByName(QStringLiteral("TYPENAME"))->SetAsString(GENERAL.Text());
    FCusType->SaveData();
    CommitWork();
}

// Opens the three lists of the basic page and seeds each with one general entry. The grids must be
// open before their entries are added, as the new rows go in through them and not by SQL.
void TdmQS::PrepareBasicLists()
{
    OpenCustomers();
    OpenVendors();
    if (HasNoCustomerType())
        CreateGeneralCustomerType();
    // One missing default is enough to write the whole standard set again.
    if (BasicMode && !AreItemDefaultAccountsSet()) {
        SetStandardItemDefaultAccounts();
        CommitWork();
    }
    // the stock of the items typed here needs a warehouse to lie in
    CreateDefaultWarehouse();
    OpenItems(-1);
    // The name is the only mark of the general entry, so coming back to the page adds no second
    // one, while a renamed entry is made again. The vendor and item checks below work alike, the
    // item by its description and not its number.
    if (!SelectExists(*FSQL, QStringLiteral("Select Name from PersonData where PersonType=0 and Name = ?"),
                      {QStringLiteral("Pelanggan Umum")})) {
        TMemTable* t = FCustomer->GridModule()->tblDummy();
        t->Append();
        t->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Pelanggan Umum"));
        t->Post();
    }
    if (!SelectExists(*FSQL, QStringLiteral("Select Name from PersonData where PersonType=1 and Name = ?"),
                      {QStringLiteral("Pemasok Umum")})) {
        TMemTable* t = FVendor->GridModule()->tblDummy();
        t->Append();
        t->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Pemasok Umum"));
        t->Post();
    }
    if (!SelectExists(*FSQL, QStringLiteral("Select ItemNo from Item where ItemDescription = ?"),
                      {QStringLiteral("Barang Lain-lain")})) {
        TMemTable* t = FItemGrid->DummyItem();
        t->Append();
        t->FieldByName(QStringLiteral("ItemDescription"))->SetAsString(QStringLiteral("Barang Lain-lain"));
        // The type is entered as its caption, as a clerk would choose it in the grid, and the
        // caption is asked from the grid module so that it matches.
        t->FieldByName(QStringLiteral("CItemType"))->SetAsString(TdmItemDummy::CaptionOfItemType(1));
        t->FieldByName(QStringLiteral("ItemNo"))->SetAsString(QStringLiteral("MISC"));
        t->Post();
    }
}

QString TdmQS::GetOpeningBalanceEquity()
{
    // Without the preferences the stored default only; with them the default is made when the
    // chart has no account of that name. An account so named that is not the stored default is
    // left for the clerk to choose: it is not taken over here.
    if (!FPreference)
        return ::GetOpeningBalanceEquity(*FSQL);
    QString account;
    // A true result is committed at once and announced, so that a page showing the account can
    // refresh; otherwise only the account number is returned.
    if (FPreference->EnsureOpeningBalanceEquityAccount(true, account)) {
        CommitWork();
        if (OnRefreshOBE)
            OnRefreshOBE(this);
    }
    return account;
}

// ---- questions

bool TdmQS::IsCompanyInfoComplete()
{
    ExecSQLValues(*FSQL, QStringLiteral("select STARTDATE, FISCALYEAR, COMPANYNAME, DEFAULTPERIODPP, DEFAULTPERIODYYYY from company"));
    bool ok = !FSQL->Eof();
    if (ok) {
        // A zero counts as not filled, which catches a year or period that was stored but never
        // chosen. The company name is tested separately, for blanks only.
        const auto filled = [this](int i) { return !FSQL->Fields(i).IsNull() && FSQL->Fields(i).AsString().trimmed() != QLatin1String("0"); };
        ok = filled(0) && filled(1) && !FSQL->Fields(2).AsString().trimmed().isEmpty() && filled(3) && filled(4);
    }
    // The query object is shared by nearly all questions here, so it is closed before the answer
    // is returned.
    FSQL->Close();
    return ok;
}

bool TdmQS::AreItemDefaultAccountsSet()
{
    for (const TItemDefault& d : ItemDefaults)
        if (GetDefAccntLike(*FSQL, QString::fromLatin1(d.name)).isEmpty())
            return false;
    return true;
}

// Not the opposite of AreItemDefaultAccountsSet: when just some of the nine defaults are set, both
// answer no.
bool TdmQS::AreItemDefaultAccountsEmpty()
{
    for (const TItemDefault& d : ItemDefaults)
        if (!GetDefAccntLike(*FSQL, QString::fromLatin1(d.name)).isEmpty())
            return false;
    return true;
}

// More than a question once the preferences are open: the two steps below may add accounts, and
// the second may commit. Without the preferences it answers yes without looking at the chart.
bool TdmQS::EquityAccountsMissing()
{
    if (!FPreference)
        return true;
    QString retained;
    FPreference->EnsureRetainedEarningAccount(true, retained);
    if (retained.isEmpty())
        return true;
    return GetOpeningBalanceEquity().isEmpty();
}

bool TdmQS::HasNoCustomerType()
{
    return !SelectExists(*FSQL, QStringLiteral("select * from CUSTTYPE"));
}

int TdmQS::DefaultCurrencyID()
{
    return IsDefaultCurrencyExist(*FSQL);
}

// Judges the row the currency grid stands on: it must have a rate of 1 and not be the default
// already. If no default is stored, -1 takes its place and the second test passes for any real ID.
bool TdmQS::CanSetDefaultCurrency()
{
    if (!FCurrency || FCurrency->DataSet()->IsEmpty())
        return false;
    const QString stored = SelectText(*FSQL, QStringLiteral("select DefaultCurrencyID from company where DefaultCurrencyID is not null"));
    const int defaultID = stored.isEmpty() ? -1 : stored.toInt();
    TDataSet* d = FCurrency->DataSet();
    if (d->FieldByName(QStringLiteral("EXCHANGERATE"))->AsCurrency() != Currency(1))
        return false;
    return d->FieldByName(QStringLiteral("CURRENCYID"))->AsInteger() != defaultID;
}

// Asking can write: a company without a costing method is given FIFO, stored in the current
// transaction, so the answer is never empty.
QString TdmQS::CostingMethod()
{
    QString method = SelectText(*FSQL, QStringLiteral("select RESERVED3 from COMPANY")).trimmed().toUpper();
    if (method.isEmpty()) {
        SetCostingMethod(QStringLiteral("FIFO"));
        method = QStringLiteral("FIFO");
    }
    return method;
}

// Stores the method straight in the company row and has the preferences carry out a change. The
// steps are ordered around that update: pending company edits go in before it, and the old method
// is read before it is overwritten.
void TdmQS::SetCostingMethod(const QString& method)
{
    CreatePreferences();
    // the company record the pages edit keeps what is stored, not an older costing method
    if (FCompany && FCompany->tblCompany()->State() != TDataSetState::dsBrowse)
        FCompany->PostCompany(false);
    FPreference->OldCostingMethod = SelectText(*FSQL, QStringLiteral("select RESERVED3 from COMPANY")).trimmed().toUpper();
    FPreference->SetCostingMethod(method);
    ExecSQLValues(*FSQL, QStringLiteral("update COMPANY set RESERVED3 = ?"), {method});
    FSQL->Close();
    // A first choice is only stored; there is no earlier method to change from, so the change step
    // is left out.
    if (!FPreference->OldCostingMethod.isEmpty())
        FPreference->ApplyCostingMethod();
    // The new method becomes the old one for the next change made through the same preferences
    // module.
    FPreference->OldCostingMethod = method;
    // The update went past the company page's record, so that record is read again to show the new
    // method and not write the former one back.
    if (FCompany && FCompany->tblCompany()->State() == TDataSetState::dsBrowse)
        FCompany->RefreshCompany();
}

// ---- trial balance

QList<TdmQS::TBalanceRow> TdmQS::TrialBalance()
{
    // Adds up the posted ledger history per account, whatever its date, unlike the trial balance
    // list, which asks for balances as of today. Accounts whose postings cancel out are left out
    // by the query.
    QList<TBalanceRow> rows;
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FTrans.get());
    ExecSQLValues(q, QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME, sum(h.BASEAMOUNT) from GLHIST h join GLACCNT g on "
                                    "g.GLACCOUNT = h.GLACCOUNT group by g.GLACCOUNT, g.ACCOUNTNAME "
                                    "having sum(h.BASEAMOUNT) <> 0 order by g.GLACCOUNT"));
    for (; !q.Eof(); q.Next()) {
        TBalanceRow r;
        r.Account = q.Fields(0).AsString();
        r.Name = q.Fields(1).AsString();
        // Each row carries one side: a sum of 250 becomes a debit, a sum of -250 a credit of 250.
        // Zero cannot arrive here, since the query drops it.
        const Currency amount = q.Fields(2).AsCurrency();
        if (amount > Currency())
            r.Debit = amount;
        else
            r.Credit = Currency() - amount;
        rows << r;
    }
    q.Close();
    return rows;
}

// Overwrites both arguments with the totals of a fresh read and compares them exactly, without a
// tolerance. An empty ledger gives zero on both sides and counts as balanced.
bool TdmQS::TrialBalanceBalanced(Currency& debit, Currency& credit)
{
    debit = Currency();
    credit = Currency();
    for (const TBalanceRow& r : TrialBalance()) {
        debit = debit + r.Debit;
        credit = credit + r.Credit;
    }
    return debit == credit;
}
