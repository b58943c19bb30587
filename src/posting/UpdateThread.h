#pragma once
// The background balance rebuild. Posting does not touch the period balance tables: the
// company database queues the changes of the ledger and item history in GLHist_Update,
// ItemHist_Update and ItemHist_Recalc and announces them ("GLHIST_UPDATE", "ITEM_TRANSFER").
// The rebuild folds the queued rows into GLActual, PersonBalance and ItemBalance, has item
// costs recalculated (TRecalc_Cost), and deletes what it consumed. It runs on a thread of its
// own with its own connection; the one-row table Lock_Table keeps the rebuilds of several
// workstations apart. The cut-off runs the same passes on its own thread and transaction.

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QThread>
#include <atomic>
#include <functional>
#include <memory>

class QObject;
class TIBDatabase;
class TIBSQL;
class TIBTransaction;

// Progress of a pass as a bar shows it. The worker thread never touches the bar, nor any
// pointer to it: each change in percent goes to the report function, which hands it to the
// main thread (TThread_Item's relay), where alone the bar is looked up and set.
class TRebuildProgress {
public:
    explicit TRebuildProgress(std::function<void(int percent)> report);
    void Reset(int maximum);
    void Step();
    void Fill();
    void Zero();

private:
    void Show(int maximum, int value);
    std::function<void(int percent)> FReport;
    int FMaximum = 0;
    int FValue = 0;
    int FShownPercent = -1;
};

// Asked between rows: true ends the pass without finishing it (the program is closing).
using TRebuildTerminating = std::function<bool()>;

// The ledger pass: GLHist_Update into GLActual and PersonBalance.
class TGLHist_Update {
public:
    std::function<void()> OnStep; // once per row when no bar is given
    TRebuildTerminating Terminating;
    // True when it processed at least one row. The statement's transaction must be active.
    bool ApplyGLHistUpdates(TIBSQL& q, TRebuildProgress* bar);
    // Reads the whole queue once, after the pass's delete has been committed: the engine cleans
    // the deleted rows up on that first read, which then costs the rebuild's own thread and
    // connection instead of the next user who reads the queue. The statement's transaction
    // must have started after that commit. Returns the rows still queued.
    static int SweepQueue(TIBSQL& q);
};

// The lock, the item-balance pass (ItemHist_Update into ItemBalance) and the cost pass.
class TItemHist_Update {
public:
    std::function<void()> OnStep;
    TRebuildTerminating Terminating;
    // True when this workstation now holds the rebuild lock (until the transaction ends).
    bool TryLock(TIBSQL& q);
    bool ApplyItemHistUpdates(TIBSQL& q, TRebuildProgress* bar);
    // The same clean-up read of ItemHist_Update after the item pass's delete was committed.
    static int SweepQueue(TIBSQL& q);
    // Folds the waiting changes of the item history into the kept quantities per warehouse and
    // the kept cost points (the database's ITEMSTATE_FOLD), in the caller's snapshot
    // transaction; true when there were any.
    static bool FoldItemState(TIBSQL& q);
    // The clean-up read of ItemState_Update after the fold's delete was committed.
    static int SweepStateQueue(TIBSQL& q);
    // The commit groups of the cost recalculator when it owns its transaction (rows per group;
    // 0 keeps the recalculator's own).
    int CostCommitRows = 0;
    // The queue of cost recalculations; outside transaction or none (then each queue row is
    // committed on its own).
    bool RecalcChangedCosts(TIBSQL& q, TRebuildProgress* bar, TIBTransaction* outside);
};

// The rebuild thread: its own connection made from the main connection's name and its two
// parameter lines (user name and password), lower priority.
class TThread_Item : public QThread {
public:
    // The connection must carry exactly two parameter lines (an assertion failure otherwise).
    TThread_Item(TIBDatabase& database, QObject* progressBar);
    // Asks the thread to end at once and waits for it.
    ~TThread_Item() override;

    // Ends the rebuild after its current pass.
    void RequestStop() { FStop = true; }
    bool StopRequested() const { return FStop; }
    // Ends the rebuild at the next row (the passes under way are rolled back, what the cost
    // pass committed row by row stays).
    void RequestTerminate() { FStop = true; FTerminate = true; }
    bool TerminateRequested() const { return FTerminate; }

    // Called on the worker thread when the rebuild has ended, whatever its outcome.
    std::function<void()> OnDone;
    // Called on the worker thread with the error that ended the rebuild (none by default).
    std::function<void(const QString&)> OnError;
    // Called on the worker thread with the percent of the pass under way once the rebuild has run
    // longer than LongProgressAfterMs, and with -1 when a rebuild that reported so has ended.
    std::function<void(int percent)> OnLongProgress;
    int LongProgressAfterMs = 1000;
    // How long a step waits for the lock another workstation holds before the rebuild ends
    // with MSG_REBUILD_LOCK_HELD, and the pause between two tries.
    int LockWaitMs = 10000;
    static constexpr unsigned long LockRetryPauseMs = 50;

protected:
    void run() override;
    virtual void Rebuild();

private:
    QString FDatabaseName;
    QString FUserLine;
    QString FPasswordLine;
    QString FCharacterSet;
    // Lives on the main thread and outlives the worker (the destructor waits for it first): the
    // worker posts each percent to it; it alone holds the bar, weakly, so that a bar gone with
    // its window (or a company whose opening failed) is simply no longer set.
    std::unique_ptr<QObject> FRelay;
    QPointer<QObject> FBar;
    bool FHasBar = false;
    std::atomic<bool> FStop{false};
    std::atomic<bool> FTerminate{false};
};

// Fills the main data module's seam: from now on StartBalanceRebuild runs TThread_Item.
void InstallBalanceRebuild();
