/*
 * Owns the connection to the open company with its two transactions, and builds or releases
 * everything that depends on it as the connection opens and closes. BindMainConnection has to
 * attach the queries, statements and transactions to the database before they are used. After a
 * connect, database alerts arrive in eventMainEventAlert, which reloads the company row, adjusts
 * the statement lines or starts a balance rebuild. FRebuildCount and FRebuildAgain keep rebuilds
 * from overlapping, and the rebuild's reports return to the main thread as queued calls. FsqlMisc
 * and FtransUpdate are shared by the upgrade check, the statement lines and the accountant's copy,
 * so a commit made by one also commits what another left pending there.
 */
#include "MainDM.h"

#include "CompanyData.h"
#include "DatabaseDM.h"
#include "NvDataAccess.h"
#include "PreferenceData.h"
#include "UserPrivilage.h"
#include "UtilityQuery.h"
#include "UtilitySQL.h"
#include "UtilityTransHistory.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "vcl/Controls.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>

namespace MainDMDetail {

// Hands out the pointer by reference, so one function serves both reading and setting. It does not
// own the module.
TdmMain*& Singleton()
{
    static TdmMain* module = nullptr;
    return module;
}

// CheckUpgradeNeeded looks for this key both as an ItemNo in Item and as a GLAccount in GLAccnt; a
// filled table without such a row counts as a broken tree.
const QString RootKey = QStringLiteral("-170381");
const QString Upgrading = QStringLiteral("UPGRADING");
const QString CutOffQRDP = QStringLiteral("CUTOFFQRDP");

// A transaction that is already running is left alone, so its uncommitted work survives; a null
// pointer is ignored.
void StartIfIdle(TIBTransaction* t)
{
    if (t && !t->InTransaction())
        t->StartTransaction();
}

// On return the transaction is active even if it was idle on entry. If Commit throws, the restart
// is not reached and the exception goes to the caller.
void CommitAndRestart(TIBTransaction* t)
{
    if (!t)
        return;
    if (t->InTransaction())
        t->Commit();
    t->StartTransaction();
}

// The data checks in their order; the users' flag columns have their own step (index 14).
const char* const DataChecks[] = {
    "Select 1 from Item where ItemType in (0,1,2) and ((ForceSN is null) or (SerialNumberType is null) or "
    "(ManageExpired is null) or (ManageSN is null))",
    "Select 1 from Users where CreateSerialNumber is null",
    "select RDB$Procedure_Name from RDB$Procedures R where RDB$Procedure_Name not in (select RDB$Relation_Name from "
    "RDB$User_Privileges where RDB$User = 'GUEST' and RDB$Relation_Name is not null) union select distinct "
    "RDB$Relation_Name from RDB$Relation_Fields R where RDB$Relation_Name not containing '$' and RDB$Relation_Name "
    "not in (select RDB$Relation_Name from RDB$User_Privileges where RDB$User = 'GUEST' and RDB$Relation_Name is "
    "not null) ",
    "Select 1 from APINV where RateType is null or PPH23Amount is null or UPDATEBYBILLTYPE is null",
    "Select 1 from APINV where Payment <> 0 and PaidFrom is not null",
    "Select 1 from APITMDET where QTYUSED is null",
    "Select 1 from APINVDET where ALLOCTOITEMCOST is null or CHARGETOVENDOR is null",
    "Select 1 from ARINV where PPH23Amount is null  or RateType is null",
    "Select 1 from ARINV where Payment <> 0 and DepositTo is not null",
    "Select 1 from ARINV where Tax1AmountDP is null and RoundedTax1DP is null",
    "Select 1 from APINV where Tax1AmountDP is null and RoundedTax1DP is null",
    "Select 1 from ARINV where GetFromOther is null and GetFromOther is null",
    "Select 1 from APINVCHQ where PPH23Amount is null ",
    "Select 1 from APRETURN where RateType is null",
};

// Queried after the users' flag columns and before the template look-ups in RunDataChecks. As in
// the other lists, a returned row is the finding.
const char* const LaterDataChecks[] = {
    "Select 1 from Currency where ExchangeRateType is null",
};

// Queried last. Some entries look for broken links rather than nulls: an ARINVDET line with
// UsedINSIID set, for example, is a finding when no line points back to it through DOID and DOSeq.
const char* const FinalDataChecks[] = {
    "Select 1 from ARINVDET where SISTATQTY is null",
    "Select A.ARInvoiceID from ARINVDET A where A.UsedINSIID Is not null and not exists (select ARInvoiceID from "
    "ARINVDET where DOID=A.ARINVOICEID and DOSeq=A.Seq)",
    "Select A.* from APITMDET A where A.BILLID Is not null and not exists (select APInvoiceID from APITMDET where "
    "RIID=A.APINVOICEID and RISeq=A.Seq)",
    "Select D.*, A.ARInvoiceID From ARRefund A inner join ARRefDet D on D.ARRefundID=A.ARRefundID where (D.INVDO <> "
    "A.ARInvoiceID) and D.INVDO is not null",
    "Select 1 from ARPMT where RETURNCREDIT is null",
    "Select ControlOpeningBal from ItemBalance where ControlOpeningBal is null",
    "Select 1 from Persondata where CREDITLIMITDAYS is null and PersonType = 0",
    "Select 1 from Persondata where DEFAULTINCLUSIVETAX is null",
    "Select 1 from ItemHist where QtyControl is null",
    "Select 1 from ARRefDet where UnitRatio is null or UnitRatio = 0",
    "select 1 from templdet where fielddata = '[SNLine]' and enablescreen = 0",
    "select 1 from Salesman where SALESMANNAME is null",
    "select 1 from Users where QUOTATIONV is null",
    "select 1 from ARINV where DeliveryOrder=0 and MaxChequeDate is null and ((DPAmount <> 0) or (DPTax <> 0))",
    "select 1 from GLACCNT where AccountType in (10, 14, 15) and CurrencyID is null",
};

} // namespace MainDMDetail

using namespace MainDMDetail;

// Returned by reference so that the program can plug in CreateRebuild. The object lives for the
// whole run and is shared by every caller.
TBalanceRebuildServices& BalanceRebuildServices()
{
    static TBalanceRebuildServices services;
    return services;
}

TdmMain* GetMainDM()
{
    return Singleton();
}

// Only the pointer is replaced: a module set earlier is not deleted, and the new one still belongs
// to its creator. The destructor of TdmMain clears the pointer if it still names that module.
void SetMainDM(TdmMain* module)
{
    Singleton() = module;
}

TdmMain::TdmMain(QObject* owner)
    : TAnchestorDataModule(owner), FdbMain(new TIBDatabase(this)), FtransMain(new TIBTransaction(this)),
      FtransUpdate(new TIBTransaction(this)), FqryUsers(std::make_unique<TIBQuery>()),
      FqryCompany(std::make_unique<TIBQuery>()), FsqlMisc(std::make_unique<TIBSQL>()),
      FeventMain(std::make_unique<TIBEvents>())
{
    FdbMain->setObjectName(QStringLiteral("dbMain"));
    FtransMain->setObjectName(QStringLiteral("transMain"));
    FtransUpdate->setObjectName(QStringLiteral("transUpdate"));
    // With these Firebird options each statement sees what others have committed, a reader gets
    // the last committed version of a row being changed, and a lock conflict raises an error at
    // once instead of waiting.
    const QStringList params{QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
    FtransMain->SetParams(params);
    FtransUpdate->SetParams(params);
    FdbMain->OnAfterConnect = [this](TIBDatabase* db) { dbMainAfterConnect(db); };
    FdbMain->OnBeforeDisconnect = [this](TIBDatabase* db) { dbMainBeforeDisconnect(db); };
    FdbMain->OnAfterDisconnect = [this](TIBDatabase* db) { dbMainAfterDisconnect(db); };

    FqryUsers->SetName(QStringLiteral("qryUsers"));
    // UserName has to be filled in before the query is opened; RefreshUsers does not set it. Rows
    // with a userlevel of -1 or less, or with none, are left out.
    FqryUsers->SQL() << QStringLiteral("Select * from Users") << QStringLiteral("Where userlevel >-1 and UserName = :UserName");
    FqryUsers->AfterOpen = [this](TDataSet* ds) { qryUsersAfterOpen(ds); };

    FqryCompany->SetName(QStringLiteral("qryCompany"));
    FqryCompany->SQL() << QStringLiteral(
        "Select COMPANYNAME, FISCALYEAR, DEFAULTCURRENCYID, ADDRESSLINE1, ADDRESSLINE2, ADDRESSLINE3, ADDRESSLINE4, "
        "ADDRESSLINE5, STARTMONTH, STARTDATE, MAINTAININVENTORY, DEFAULTPERIODYYYY, DEFAULTPERIODPP, RESERVED1, "
        "STARTDAY, WPERIODFROMYYYY, WPERIODFROMPP, WPERIODTOYYYY, WPERIODTOPP, EPERIODFROMYYYY, EPERIODFROMPP, "
        "EPERIODTOYYYY, EPERIODTOPP, UseCategory, ACCOUNTANTCOPYID")
                         << QStringLiteral("from Company");
    // The hook is tested when the event fires, not here, so the main window can assign it after
    // construction. The two handlers below work the same way.
    FqryCompany->AfterOpen = [this](TDataSet* ds) {
        if (OnCompanyAfterOpen)
            OnCompanyAfterOpen(ds);
    };
    FqryCompany->BeforeClose = [this](TDataSet* ds) {
        if (OnCompanyBeforeClose)
            OnCompanyBeforeClose(ds);
    };
    FqryCompany->AfterClose = [this](TDataSet* ds) {
        if (OnCompanyAfterClose)
            OnCompanyAfterClose(ds);
    };

    // dbMainAfterConnect copies these names to the live listener. eventMainEventAlert acts on
    // COMPANY, GLHIST_UPDATE, ITEM_TRANSFER and DEF_ACCOUNT; the other names pass through it
    // without effect.
    FeventMain->SetEvents({QStringLiteral("ACCOUNTSUSPENDEDCHANGE"), QStringLiteral("AD_GL_ACCOUNT"),
                           QStringLiteral("AD_ITEM"), QStringLiteral("AI_GL_ACCOUNT"), QStringLiteral("AI_ITEM"),
                           QStringLiteral("AR_INVOICE"), QStringLiteral("COMPANY"), QStringLiteral("DEF_ACCOUNT"),
                           QStringLiteral("GLACCOUNTCHANGE"), QStringLiteral("GLHIST_UPDATE"),
                           QStringLiteral("ITEM_TRANSFER"), QStringLiteral("ITEMNOCHANGE"),
                           QStringLiteral("ITEMORDER_UPDATE"), QStringLiteral("ITEMSUSPENDEDCHANGE"),
                           QStringLiteral("RMA")});
    FeventMain->OnEventAlert = [this](TIBEvents* s, const QString& n, int c, bool& cancel) {
        eventMainEventAlert(s, n, c, cancel);
    };
    DataModuleCreate(this);
}

TdmMain::~TdmMain()
{
    // The pointer is cleared only if it still names this module, so destroying an older one does
    // not unset its successor.
    if (Singleton() == this)
        Singleton() = nullptr;
    // The rebuild goes first, because its runner was created from the company connection that is
    // closed next.
    StopBalanceRebuild();
    FRebuildThread.reset();
    try {
        // The connection handlers are still attached here, so this close runs
        // dbMainBeforeDisconnect, which frees the listener and the global data objects.
        if (FdbMain->Connected())
            FdbMain->Close();
    } catch (const Exception&) {
        // The program is ending; a failed detach leaves nothing to keep.
    }
    // The handlers capture this module, while the database object is not deleted in this body;
    // cleared, they cannot call into a half-destroyed module.
    FdbMain->OnAfterConnect = nullptr;
    FdbMain->OnBeforeDisconnect = nullptr;
    FdbMain->OnAfterDisconnect = nullptr;
    FMainEvents.reset();
    FsqlMisc.reset();
    FqryUsers.reset();
    FqryCompany.reset();
}

// Puts the run-time state back to its starting values; the constructor calls it last, when the
// components exist.
void TdmMain::DataModuleCreate(QObject* sender)
{
    TAnchestorDataModule::DataModuleCreate(sender);
    FSkipGlobalDataLoad = false;
    FRebuildCount = 0;
    FProgressBar.clear();
    FInternetConnection = false;
}

// The users and company queries read on transMain, while sqlMisc works on transUpdate. Code that
// runs sqlMisc therefore starts and commits transUpdate, without disturbing the two open queries.
void BindMainConnection(TdmMain& main, TdmDatabase& database, int windowHandle)
{
    TIBDatabase* db = main.dbMain();
    // The backend is looked up in two steps; if either the connection wrapper or its Firebird part
    // is absent, the adoption is skipped and the bindings below are still made.
    if (TNvFirebird* backend = database.NvDatabase() ? database.NvDatabase()->Firebird() : nullptr)
        backend->AdoptDatabase(db);
    main.transMain()->SetDefaultDatabase(db);
    main.transUpdate()->SetDefaultDatabase(db);
    main.qryUsers().SetDatabase(db);
    main.qryUsers().SetTransaction(main.transMain());
    main.qryCompany().SetDatabase(db);
    main.qryCompany().SetTransaction(main.transMain());
    main.sqlMisc().SetDatabase(db);
    main.sqlMisc().SetTransaction(main.transUpdate());
    main.eventMain().SetDatabase(db);
    // A tag of -1 has a meaning of its own: dbMainAfterConnect then creates no live listener and
    // dbMainBeforeDisconnect releases none.
    SetTag(db, windowHandle);
}

// Closing and opening again is what fetches changed values, and it sends the window through its
// close and open hooks. The transaction must be active before Open, hence the start in between.
void TdmMain::RefreshCompany()
{
    FqryCompany->Close();
    StartIfIdle(FqryCompany->Transaction());
    FqryCompany->Open();
}

// Opening ends in qryUsersAfterOpen, so this also brings FIsAccountant up to date for the user
// named in the UserName parameter.
void TdmMain::RefreshUsers()
{
    FqryUsers->Close();
    StartIfIdle(FqryUsers->Transaction());
    FqryUsers->Open();
}

void TdmMain::qryUsersAfterOpen(TDataSet* dataSet)
{
    // FsqlMisc, used by the look-up below, runs on this transaction and not on the one of the
    // users query.
    StartIfIdle(FtransUpdate);
    // If no user matched, the data set is at its end, the look-up is skipped and the flag becomes
    // false.
    FIsAccountant = !dataSet->Eof() && IsAccountantUser(*FsqlMisc, dataSet->FieldByName(QStringLiteral("UserID"))->AsInteger());
}

// ------------------------------------------------------------------ connect and disconnect

void TdmMain::dbMainAfterConnect(TIBDatabase* sender)
{
    (void)sender;
    // A listener that already exists is kept, so a repeated call does not register the events
    // twice.
    if (!FMainEvents && Tag(FdbMain) != -1) {
        TIBDatabase* global = GetIBDatabase() ? GetIBDatabase() : FdbMain;
        FMainEvents = std::make_unique<TIBEvents>();
        FMainEvents->SetDatabase(global);
        FMainEvents->SetEvents(FeventMain->Events());
        FMainEvents->OnEventAlert = [this](TIBEvents* s, const QString& n, int c, bool& cancel) {
            eventMainEventAlert(s, n, c, cancel);
        };
        // Listening starts with the connection: the postings of this and every other
        // workstation announce their queued balance changes, and the rebuild folds them while
        // the program runs, not only at the next sign-in.
        try {
            FMainEvents->RegisterEvents();
        } catch (const Exception& e) {
            qWarning().noquote() << "The company's events cannot be listened to; balances are rebuilt at sign-in only:"
                                 << e.Message();
        }
    }
    // The user rights object is created before the skip flag is tested, so it exists even when the
    // other global data is not loaded.
    if (!GetUserPrivilage())
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
    // With the flag set, the preferences and company data are not created and OnAfterConnect is
    // not called either.
    if (FSkipGlobalDataLoad)
        return;
    if (!GetPreferenceData()) {
        SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
        GetPreferenceData()->Reload();
        // Carries the setting over a reconnect: dbMainBeforeDisconnect saved it in
        // FInternetConnection before the previous preferences were freed.
        GetPreferenceData()->ConnectedOverInternet = FInternetConnection;
    }
    if (!GetCompanyData()) {
        SetCompanyData(TKestrovaGlobalData::Create<TCompanyData>());
        GetCompanyData()->Reload();
    }
    if (OnAfterConnect)
        OnAfterConnect(this);
}

// Runs while the connection is still open, which the listener needs in order to cancel its
// registration. The global objects go afterwards, and the next connect creates them anew.
void TdmMain::dbMainBeforeDisconnect(TIBDatabase* sender)
{
    (void)sender;
    if (FMainEvents && Tag(FdbMain) != -1) {
        try {
            // Detached first, so that no alert reaches the module while the registration is being
            // cancelled.
            FMainEvents->OnEventAlert = nullptr;
            // RegisterEvents may have failed on connect, which leaves a listener that exists but
            // is not registered.
            if (FMainEvents->Registered())
                FMainEvents->UnRegisterEvents();
        } catch (const Exception&) {
            // The disconnect goes on whatever the listener says.
        }
        FMainEvents.reset();
    }
    if (GetUserPrivilage()) {
        // The setting must be read before FreePreferenceData below, and it is saved only when a
        // user rights object exists.
        if (const TPreferenceData* prefs = GetPreferenceData())
            FInternetConnection = prefs->ConnectedOverInternet;
        FreeUserPrivilage();
    }
    if (GetPreferenceData())
        FreePreferenceData();
    if (GetCompanyData())
        FreeCompanyData();
}

void TdmMain::dbMainAfterDisconnect(TIBDatabase* sender)
{
    // The hook receives the database as sender, whereas OnAfterConnect receives the module.
    if (OnAfterDisconnect)
        OnAfterDisconnect(sender);
}

// ------------------------------------------------------------------ events

void TdmMain::eventMainEventAlert(TIBEvents* sender, const QString& eventName, int eventCount, bool& cancelAlerts)
{
    (void)sender;
    (void)eventCount;
    (void)cancelAlerts;
    // An alert is dropped only when neither the global connection nor this module's own is open.
    if (!IsDatabaseConnected() && !FdbMain->Connected())
        return;
    if (eventName == QLatin1String("COMPANY")) {
        // The row and the preferences are reloaded before the hook is called, so the window's
        // handler finds the new values.
        RefreshCompany();
        if (TPreferenceData* prefs = GetPreferenceData())
            prefs->Reload();
        if (OnCompanyChanged)
            OnCompanyChanged();
    } else if (eventName == QLatin1String("GLHIST_UPDATE") || eventName == QLatin1String("ITEM_TRANSFER")) {
        // Cheap to call for each alert: while a rebuild is running, it only notes that one more is
        // wanted.
        StartBalanceRebuild();
    } else if (eventName == QLatin1String("DEF_ACCOUNT")) {
        RefreshDefaultStatementLines();
    }
}

// Brings the income tax lines of the default statements into line with the account in the
// preferences. One statement walks the lines while FsqlMisc updates them, both on FtransUpdate, so
// all changes are committed together at the end.
void TdmMain::RefreshDefaultStatementLines()
{
    TIBSQL lines;
    lines.SetDatabase(FsqlMisc->Database());
    lines.SetTransaction(FtransUpdate);
    StartIfIdle(FtransUpdate);
    if (TPreferenceData* prefs = GetPreferenceData())
        prefs->Reload();
    const TPreferenceData* prefs = GetPreferenceData();
    // Without preferences the account counts as empty, just like an account that is not set.
    const QString taxAccount = prefs ? prefs->IncomeTaxAccount : QString();
    const QString taxAccountName = prefs ? prefs->IncomeTaxAccountName : QString();
    ExecSQLText(lines, QStringLiteral("select a.StmtLinID, a.AccountFrom from fstmtlAc a inner join fstmtlin b on "
                                      "a.stmtlinID=b.stmtlinID inner join fstmt m on m.stmtid=b.stmtid where "
                                      "m.IsDefault=1 and m.formatIndex=1 and a.AccountType is null"));
    for (; !lines.Eof(); lines.Next()) {
        const int lineID = lines.Fields(0).AsInteger();
        const QString from = lines.Fields(1).IsNull() ? QString() : lines.Fields(1).AsString();
        // With tax account 2200, a line holding 2100 gets 2200 and the new heading, and a line
        // already holding 2200 is not touched, not even its heading. With no tax account, a line
        // holding 2100 is cleared, and one that is null or empty stays as it is.
        if (!taxAccount.isEmpty() && taxAccount != from) {
            ExecSQLValues(*FsqlMisc, QStringLiteral("Update fstmtlAc set AccountFrom = ? where STMTLINID=?"),
                          {taxAccount, lineID});
            ExecSQLValues(*FsqlMisc, QStringLiteral("Update fstmtlin set LineHeading = ? where STMTLINID=?"),
                          {taxAccountName, lineID});
        } else if (taxAccount.isEmpty() && !from.isEmpty()) {
            ExecSQLValues(*FsqlMisc, QStringLiteral("Update fstmtlAc set AccountFrom = Null where STMTLINID=?"), {lineID});
            ExecSQLValues(*FsqlMisc, QStringLiteral("Update fstmtlin set LineHeading = '' where STMTLINID=?"), {lineID});
        }
    }
    // Both statements are closed before the commit ends the transaction they run on.
    lines.Close();
    FsqlMisc->Close();
    CommitAndRestart(FtransUpdate);
}

// ------------------------------------------------------------------ balance rebuild

void TdmMain::StartBalanceRebuild()
{
    // However many alerts arrive during a run, they set one flag: three alerts lead to one further
    // rebuild, started by BalanceRebuildDone.
    if (FRebuildCount != 0) {
        FRebuildAgain = true;
        return;
    }
    FRebuildAgain = false;
    if (!BalanceRebuildServices().CreateRebuild)
        return;
    // The end is reported from the rebuild's thread; the handler runs on the main thread.
    QPointer<TdmMain> self(this);
    // Queued, so BalanceRebuildDone runs later from the main event loop. Called directly, it would
    // destroy the runner from inside the runner's own callback.
    auto done = [self] {
        if (self)
            QMetaObject::invokeMethod(
                self.data(),
                [self] {
                    if (self)
                        self->BalanceRebuildDone();
                },
                Qt::QueuedConnection);
    };
    FRebuildThread = BalanceRebuildServices().CreateRebuild(GetIBDatabase() ? GetIBDatabase() : FdbMain,
                                                            FProgressBar.data(), done);
    // FRebuildCount is still 0 here, so the next alert simply tries again.
    if (!FRebuildThread)
        return;
    FRebuildThread->SetOnError([self](const QString& error) {
        if (self)
            QMetaObject::invokeMethod(
                self.data(),
                [self, error] {
                    if (self && self->OnRebuildError)
                        self->OnRebuildError(error);
                },
                Qt::QueuedConnection);
    });
    // The hook is tested when the queued call runs, so the window may set or remove it while a
    // rebuild is under way.
    FRebuildThread->SetOnLongProgress(
        [self](int percent) {
            if (self)
                QMetaObject::invokeMethod(
                    self.data(),
                    [self, percent] {
                        if (self && self->OnRebuildProgress)
                            self->OnRebuildProgress(percent);
                    },
                    Qt::QueuedConnection);
        },
        RebuildProgressAfterMs);
    // Set before Start, because BalanceRebuildDone treats a reported end with any other count as
    // an error.
    FRebuildCount = 1;
    FRebuildThread->Start();
}

// Only asks and does not wait: the count stays 1 and the runner stays alive until
// BalanceRebuildDone. Clearing the flag keeps that end from starting another rebuild.
void TdmMain::StopBalanceRebuild()
{
    FRebuildAgain = false;
    if (FRebuildCount == 1 && FRebuildThread)
        FRebuildThread->Stop();
}

// Use this rather than StopBalanceRebuild when the connection must be free on return.
// FRebuildAgain may stay set; the next start clears it.
void TdmMain::EndBalanceRebuild()
{
    // The runner's destructor asks the thread to end at the next row and waits for it.
    FRebuildThread.reset();
    FRebuildCount = 0;
}

void TdmMain::BalanceRebuildDone()
{
    // A rebuild ended by EndBalanceRebuild still reports its end afterwards.
    if (FRebuildCount == 0 && !FRebuildThread)
        return;
    // Here either a runner exists or the count is not 0, so anything but 1 means that the count
    // and the runner have come apart.
    if (FRebuildCount != 1)
        throw EAssertionFailed(QStringLiteral("A balance rebuild ended that was not running"));
    // Both are reset before the restart below; with the count still at 1, StartBalanceRebuild
    // would only set the flag and return.
    FRebuildCount = 0;
    FRebuildThread.reset();
    // Changes announced while it ran are folded by one more pass, while the company is open.
    if (FRebuildAgain && FdbMain->Connected())
        StartBalanceRebuild();
    // Also drops a request that could not be served because the connection is closed, so it does
    // not carry over to the next company.
    FRebuildAgain = false;
}

// ------------------------------------------------------------------ accountant's copy

void TdmMain::ClearAccountantCopy()
{
    // Anything already pending on this transaction is committed together with the cleared columns.
    StartIfIdle(FtransUpdate);
    ExecSQLText(*FsqlMisc, QStringLiteral("Update Company set AccountantCopyID=Null, DividedMonth=Null, DividedYear=Null"));
    CommitAndRestart(FtransUpdate);
}

void TdmMain::OpenDividedPeriod(TIBSQL& q)
{
    // The statement may run on any transaction, not just transUpdate. It is left open and the
    // transaction running, so the caller reads the fields and closes it.
    StartIfIdle(q.Transaction());
    ExecSQLText(q, QStringLiteral("select DividedMonth, DividedYear from Company"));
}

void TdmMain::SetDividedPeriod(TIBSQL& q, int month, int year)
{
    StartIfIdle(q.Transaction());
    // Month 6 with year 2024 is stored, and -1 with -1 becomes two nulls. Month -1 with year 2024
    // meets neither condition, so no update runs, yet the commit below still ends whatever was
    // pending on the transaction.
    if (month != -1 && year != -1)
        ExecSQLValues(q, QStringLiteral("Update Company set DividedMonth=?, DividedYear=?"), {month, year});
    else if (month == -1 && year == -1)
        ExecSQLText(q, QStringLiteral("Update Company set DividedMonth=Null, DividedYear=Null"));
    q.Close();
    CommitAndRestart(q.Transaction());
}

// ------------------------------------------------------------------ upgrade checks

bool TdmMain::CheckUpgradeNeeded()
{
    TIBSQL& q = *FsqlMisc;
    // A tree is broken when its table has rows but lacks the root row. An empty Item or GLAccnt
    // table is not broken, and its root is then not looked up.
    const bool treeBroken =
        (SelectExists(q, QStringLiteral("select First 1 ItemNo from Item"))
         && !SelectExists(q, QStringLiteral("select LFT from ITEM Where ItemNo = ?"), {RootKey}))
        || (SelectExists(q, QStringLiteral("select First 1 GLAccount from GLAccnt"))
            && !SelectExists(q, QStringLiteral("select LFT from GLAccnt Where GLAccount = ?"), {RootKey}));

    // Three outcomes are kept apart: an invalid value means there is no mark row, a null means a
    // row without a status, and anything else is the status. The first decides between insert and
    // update below.
    const Variant status = SelectValue(q, QStringLiteral("select Status from Upgrade where upper(ObjectName)=?"), {Upgrading});
    const bool markExists = status.isValid();
    // A nonzero mark with two or more computers in Login is taken as an upgrade under way
    // elsewhere, and the answer is no without any write. With status 1 and one computer the check
    // goes on, as it does when a tree is broken.
    if (markExists && !VarIsNull(status) && status.toInt() != 0) {
        const int computers = SelectInteger(q, QStringLiteral("Select Count(Distinct COMPUTER_NAME) from Login"));
        if (computers >= 2 && !treeBroken)
            return false;
    }
    // The mark is committed at once, because other workstations can see it only after a commit.
    // Nothing in this method sets it back to 0, whatever the result.
    try {
        ExecSQLValues(q,
                      markExists ? QStringLiteral("update Upgrade set Status=1 where upper(ObjectName)=?")
                                 : QStringLiteral("insert into Upgrade (ObjectName, Status) values (?, 1)"),
                      {Upgrading});
        q.Close();
        if (q.Transaction()->InTransaction())
            q.Transaction()->Commit();
    } catch (const Exception&) {
        // Undoes the failed write and starts the transaction again before passing the error on, so
        // the caller still finds it active.
        if (q.Transaction()->InTransaction())
            q.Transaction()->Rollback();
        StartIfIdle(q.Transaction());
        throw;
    }
    StartIfIdle(q.Transaction());

    // Any other row in Upgrade means that an earlier result is on record, and the data checks are
    // not run again. Statuses 0, 0 and 1 sum to 1 and ask for an upgrade; a lone NOT NECESSARY row
    // sums to 0 and does not, unless a tree is broken.
    if (SelectExists(q, QStringLiteral("select ObjectName from Upgrade where not ObjectName in (?, ?)"),
                     {Upgrading, CutOffQRDP}))
        return treeBroken
               || SelectInteger(q, QStringLiteral("select Sum(Status) from Upgrade where not ObjectName in (?, ?)"),
                                {Upgrading, CutOffQRDP})
                      > 0;
    const bool found = RunDataChecks();
    if (!found) {
        // Records the negative result so that later calls take the short way above. The row is
        // written on the restarted transaction and is not committed here.
        ExecSQLText(q, QStringLiteral("insert into Upgrade (ObjectName, Status) values ('NOT NECESSARY', 0)"));
        q.Close();
    }
    return found;
}

bool TdmMain::RunDataChecks()
{
    TIBSQL& q = *FsqlMisc;
    bool found = false;
    // The query stands before the "||", so each check runs even after an earlier one has found
    // something. Swapping the operands would stop the queries at the first finding.
    for (const char* check : DataChecks)
        found = SelectExists(q, QString::fromLatin1(check)) || found;
    // Looks at the users' flag columns only if nothing was found so far, since one finding already
    // decides the result.
    if (!found) {
        // Only the USERS table itself: Firebird 3's own SEC$USERS has boolean columns too, which
        // USERS lacks, and a look-up of them would fail.
        ExecSQLText(q, QStringLiteral("Select RDB$FIELD_NAME FieldName from RDB$RELATION_FIELDS where "
                                      "RDB$RELATION_NAME = 'USERS' and RDB$FIELD_SOURCE like '%BOOLEAN%'"));
        // The names are collected first because the same statement is reused for the look-ups
        // below, which would end the walk through this result. They are trimmed because Firebird
        // pads system names with blanks.
        QStringList columns;
        for (; !q.Eof(); q.Next())
            columns << q.Fields(0).AsString().trimmed();
        q.Close();
        // One argument fills both places: a column FLAGA gives "Select FLAGA from USERS where
        // FLAGA is null". The first column with a null ends the loop.
        for (const QString& column : columns)
            if (SelectExists(q, QStringLiteral("Select %1 from USERS where %1 is null").arg(column))) {
                found = true;
                break;
            }
    }
    for (const char* check : LaterDataChecks)
        found = SelectExists(q, QString::fromLatin1(check)) || found;
    // The test is reversed here: a template type without any row is the finding.
    for (int templateType : {27, 28, 29, 31, 30})
        found = !SelectExists(q, QStringLiteral("Select 1 from Template where TemplateType=?"), {templateType}) || found;
    for (const char* check : FinalDataChecks)
        found = SelectExists(q, QString::fromLatin1(check)) || found;
    return found;
}
