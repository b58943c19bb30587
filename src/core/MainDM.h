#pragma once
// The main data module: the one connection to the open company and everything that exists
// exactly once while a company is open: the two default transactions, the users and company
// queries, a scratch statement, the main database-event listener, the creation and release of
// the global data objects (user rights, preferences, company data) on connect and disconnect,
// the checks that decide whether a company file needs an upgrade, the start of the
// background balance rebuild, and the company-row updates of the accountant's copy.
//
// The main window creates it first and keeps it for the whole run; it alone sets the hooks.
// Everything runs on the main thread; the balance rebuild runs on its own thread and reports
// its end back to the main thread.

#include "AnchestorDataModule.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>

class TDataSet;
class TIBDatabase;
class TIBEvents;
class TIBQuery;
class TIBSQL;
class TIBTransaction;
class TdmDatabase;

// The background balance rebuild as the main module drives it. The rebuild itself (its own
// connection and thread) is built elsewhere and plugged in through BalanceRebuildServices.
class TBalanceRebuildThread {
public:
    virtual ~TBalanceRebuildThread() = default;
    // Starts the work; the completion handler given at creation is called once when it ends,
    // from any thread.
    virtual void Start() = 0;
    // Asks the work to stop after its current pass.
    virtual void Stop() = 0;
    // The handler of the error that ended the work (called from any thread), set before Start.
    virtual void SetOnError(std::function<void(const QString&)> onError) { (void)onError; }
    // The handler of the progress of a rebuild that has run longer than afterMs (called from any
    // thread, set before Start): the percent of the pass under way, then -1 once it has ended.
    virtual void SetOnLongProgress(std::function<void(int percent)> onProgress, int afterMs)
    {
        (void)onProgress;
        (void)afterMs;
    }
};

struct TBalanceRebuildServices {
    // Makes a rebuild for the company connection and the progress bar (none allowed) that calls
    // onDone when it ends. While empty, no rebuild runs.
    std::function<std::unique_ptr<TBalanceRebuildThread>(TIBDatabase* database, QObject* progressBar,
                                                         std::function<void()> onDone)>
        CreateRebuild;
};
TBalanceRebuildServices& BalanceRebuildServices();

class TdmMain : public TAnchestorDataModule {
public:
    explicit TdmMain(QObject* owner = nullptr);
    ~TdmMain() override;

    // ---- components
    TIBDatabase* dbMain() const { return FdbMain; }
    TIBTransaction* transMain() const { return FtransMain; }
    TIBTransaction* transUpdate() const { return FtransUpdate; }
    TIBQuery& qryUsers() const { return *FqryUsers; }
    TIBQuery& qryCompany() const { return *FqryCompany; }
    TIBSQL& sqlMisc() const { return *FsqlMisc; }
    // The template of the live listener: its names, never registered itself.
    TIBEvents& eventMain() const { return *FeventMain; }
    // The live listener, created on connect and freed before disconnect; none meanwhile.
    TIBEvents* MainEvents() const { return FMainEvents.get(); }

    // ---- state
    bool SkipGlobalDataLoad() const { return FSkipGlobalDataLoad; }
    void SetSkipGlobalDataLoad(bool v) { FSkipGlobalDataLoad = v; }
    bool InternetConnection() const { return FInternetConnection; }
    void SetInternetConnection(bool v) { FInternetConnection = v; }
    bool IsAccountant() const { return FIsAccountant; }
    int RebuildCount() const { return FRebuildCount; }
    TBalanceRebuildThread* RebuildThread() const { return FRebuildThread.get(); }
    QObject* ProgressBar() const { return FProgressBar.data(); }
    void SetProgressBar(QObject* v) { FProgressBar = v; }

    // ---- hooks of the main window (each optional)
    TDMNotifyEvent OnAfterConnect;
    TDMNotifyEvent OnAfterDisconnect;
    std::function<void()> OnCompanyChanged;
    // Called on the main thread with the error that ended a balance rebuild (the lock another
    // workstation kept, a failed pass): the workstation tells it instead of ending in silence.
    std::function<void(const QString&)> OnRebuildError;
    // The progress of a rebuild that has run longer than RebuildProgressAfterMs, on the main
    // thread: the percent of the pass under way, then -1 once the rebuild has ended.
    std::function<void(int percent)> OnRebuildProgress;
    int RebuildProgressAfterMs = 1000;
    std::function<void(TDataSet*)> OnCompanyAfterOpen;
    std::function<void(TDataSet*)> OnCompanyBeforeClose;
    std::function<void(TDataSet*)> OnCompanyAfterClose;

    // ---- operations
    void DataModuleCreate(QObject* sender);
    void RefreshCompany();
    void RefreshUsers();
    // Whether the opened company needs an upgrade (the caller has started transUpdate).
    bool CheckUpgradeNeeded();
    void StartBalanceRebuild();
    void StopBalanceRebuild();
    // Ends a running rebuild and waits for its thread (and its connection) to be gone: the
    // company is about to be disconnected.
    void EndBalanceRebuild();
    void ClearAccountantCopy();
    // Leaves DividedMonth, DividedYear of the company row on the statement.
    void OpenDividedPeriod(TIBSQL& q);
    // Both -1: cleared; neither -1: stored; only one -1: nothing changes. Commits and starts
    // the statement's transaction again.
    void SetDividedPeriod(TIBSQL& q, int month, int year);

    // ---- handlers
    void dbMainAfterConnect(TIBDatabase* sender);
    void dbMainBeforeDisconnect(TIBDatabase* sender);
    void dbMainAfterDisconnect(TIBDatabase* sender);
    void eventMainEventAlert(TIBEvents* sender, const QString& eventName, int eventCount, bool& cancelAlerts);
    void qryUsersAfterOpen(TDataSet* dataSet);
    // The end of a balance rebuild, on the main thread.
    void BalanceRebuildDone();

private:
    void RefreshDefaultStatementLines();
    bool RunDataChecks();

    TIBDatabase* FdbMain;
    TIBTransaction* FtransMain;
    TIBTransaction* FtransUpdate;
    std::unique_ptr<TIBQuery> FqryUsers;
    std::unique_ptr<TIBQuery> FqryCompany;
    std::unique_ptr<TIBSQL> FsqlMisc;
    std::unique_ptr<TIBEvents> FeventMain;
    std::unique_ptr<TIBEvents> FMainEvents;
    bool FSkipGlobalDataLoad = false;
    bool FInternetConnection = false;
    bool FIsAccountant = false;
    int FRebuildCount = 0;
    // A change was announced while a rebuild ran: that rebuild may have passed its rows already,
    // so one more runs when it ends.
    bool FRebuildAgain = false;
    std::unique_ptr<TBalanceRebuildThread> FRebuildThread;
    // The main window's bar: gone with the window, never left dangling.
    QPointer<QObject> FProgressBar;
};

// The program-wide main module; set by the main window.
TdmMain* GetMainDM();
void SetMainDM(TdmMain* module);

// What the main window does right after creating the two modules: the global connection
// wrapper takes dbMain as its connection object, the transactions and datasets of the main
// module are bound to it, and the window's handle goes into the connection's tag.
void BindMainConnection(TdmMain& main, TdmDatabase& database, int windowHandle);
