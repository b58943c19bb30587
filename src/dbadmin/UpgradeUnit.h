#pragma once
// The data upgrade of a company database written by an older program: one class per repair
// (a step), run in a fixed order by the driver TUpgradeVer4 over one transaction of the
// company database, with the bookkeeping table Upgrade telling per step whether its work is
// still pending (Status above 0) or done (0), and a daily log file "UpgradeLogs/ddmmyyyy.AUD"
// of what went wrong.
//
// Units of work: the driver's transaction first takes the company row (the sign-in of any
// other attachment finds it held and is refused, as during a structure upgrade) and keeps it
// until the run ends. Each step runs inside a savepoint of that transaction: a step that
// fails is undone to where it began, its row's Status is raised, and the next opening runs it
// again; a step that succeeds is marked done in the same unit as its work. The run commits
// once, at its end, also when a step raised; a run that never ends leaves nothing behind.
//
// The steps of other modules join the run through RegisterUpgradeStep under their class
// name; a step of the list that no module has registered yet leaves its row as it is (and a
// pending one makes the run report failure, so the program version is not written).

#include "rtl/SysUtils.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <functional>
#include <memory>
#include <vector>

class QProgressBar;
class TIBDatabase;
class TIBSQL;
class TIBTransaction;
class Currency;

// Marker rows of table Upgrade that are no steps.
inline constexpr const char* UpgradeMarkerRunning = "UPGRADING";
inline constexpr const char* UpgradeMarkerCutOff = "CUTOFFQRDP";

class TUpgrade_Data {
public:
    // Stores the progress bar, transaction and database (none owned) and makes the two
    // statement objects on them. Construct steps through CreateUpgradeStep (or call
    // Initialize yourself): the row check of Initialize is virtual.
    TUpgrade_Data(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    // Writes the log block when the step logged anything; never throws.
    virtual ~TUpgrade_Data();
    TUpgrade_Data(const TUpgrade_Data&) = delete;
    TUpgrade_Data& operator=(const TUpgrade_Data&) = delete;

    // The name of the step's Upgrade row: its class name as declared.
    virtual QString ClassName() const { return QStringLiteral("TUpgrade_Data"); }
    // Inserts the step's row with Status 0 when it is missing.
    virtual void Initialize();
    // The step's run; True on success.
    virtual bool Execute();

    // Raises the step's Status by value.
    void AddStatus(int value);
    // Sets the step's Status to 0 on the statement, then gives spare memory back.
    void MarkDone(TIBSQL& q);
    // A point where the work so far could be kept: the run is one transaction held until its
    // end (see above), so this only lets pending events run.
    void CommitPoint();
    // One step of the progress bar (while below its maximum) and pending events.
    void StepIt();
    // Failed: the Status goes up by 1; then one step of the given bar.
    void StepProgress(QProgressBar* progressBar, bool failed);
    // "Update Company set Reserved2=:ApplVer" with the running program's version.
    void SetApplicationVersion(TIBSQL& q);

    // The day's log file: the log folder + "ddmmyyyy.AUD".
    static QString GetLogFileName();
    // The log folder: "UpgradeLogs/" beside the program, or in the user data folder when the
    // program's folder cannot be written. Tests point it elsewhere (empty: the default).
    static QString LogFolder();
    static void SetLogFolder(const QString& folder);

    const QStringList& Log() const { return FLog; }
    const QString& SectionName() const { return FSectionName; }

protected:
    // The step's data work; empty here.
    virtual void DoUpgrade() {}
    virtual void InsertUpgradeRow(const QString& objectName, int status);

    // The standard shapes of a step's run. Gated: only when the step's row exists with a
    // Status above 0 does the work (DoUpgrade, then the extra work) run and the row get
    // marked done. Ungated: always. Both run inside a savepoint: an Exception undoes the
    // work, goes to the log and raises the Status by the number of log lines; the result is
    // then False. Other exceptions undo the work and pass on.
    bool RunGated(const std::function<void()>& extra = {});
    bool RunUngated(const std::function<void()>& extra = {});
    // Whether a step runs: always, while its row is pending (Status above 0), or only while
    // its Status is exactly 1 (a step that failed once waits for someone to look).
    enum class TGate { None, Pending, ExactlyOne };
    // The shape of the steps that catch every exception: the work (DoUpgrade, then the extra
    // work) runs under the gate inside a savepoint and the row is marked done; any exception
    // undoes the work, its reason goes to the log and the Status goes up by 1; the result is
    // then False.
    bool RunCounted(TGate gate, const std::function<void()>& extra = {});
    // Whether the gate lets the step's work run now.
    bool GateOpen(TGate gate);
    // Runs one statement on FExecQuery with its values bound as parameters.
    void Exec(const QString& sql, const QVariantList& values = {});
    // Sets each of the columns of table to value where it is null (names and value are the
    // step's own text, never outside input).
    void FillNulls(const QString& table, const QStringList& columns, const QString& value = QStringLiteral("0"));
    // A quantity in a line's own unit from base quantities elsewhere: the one column the
    // statement selects, a sum of quantities times their unit ratios (null for none), divided
    // by the line's unit ratio, exact at four places however large (halves away from nought).
    // The engine's own quotient of those two would need twelve places and overflow from some
    // nine million base units on. Runs on FQuery.
    Currency QuantityInLineUnit(const QString& baseSumSql, const QVariantList& values, Currency unitRatio);
    // The quantity billed of each line of a delivering document (a delivery order, a receipt
    // of goods), as the invoice modules keep it: the lines of table that name the line through
    // link/linkSeq, in the line's own unit (a unit ratio of 0 or none counts as 1), written to
    // column. The names are the step's own, never outside text.
    void FillBilledQuantities(const QString& table, const QString& column, const QString& key, const QString& link,
                              const QString& linkSeq, int documentID);
    // Runs work inside a savepoint of the transaction; undone and passed on when it raises.
    void InSavepoint(const std::function<void()>& work);
    // The step's Status, or -1 when it has no row.
    int StepStatus(const QString& objectName);

    bool FLogHeaderWritten = false;
    // Set by a step's work that succeeded but must run again at the next run: its row is not
    // marked done.
    bool FStillPending = false;
    std::unique_ptr<TIBSQL> FQuery;
    std::unique_ptr<TIBSQL> FExecQuery;
    TIBTransaction* FTransaction = nullptr;
    TIBDatabase* FDatabase = nullptr;
    QProgressBar* FProgressBar = nullptr;
    QStringList FLog;
    QString FSectionName;

private:
    bool RunShape(TGate gate, bool counted, const std::function<void()>& extra);
    void WriteLogBlock() noexcept;
};

// Steps whose construction leaves the Upgrade table alone.
class TUpgrade_NoInitialize : public TUpgrade_Data {
public:
    using TUpgrade_Data::TUpgrade_Data;
    QString ClassName() const override { return QStringLiteral("TUpgrade_NoInitialize"); }
    void Initialize() override {}
};

// Fills the users' right columns still null and grants the database user GUEST read access to
// every table and view and execute access to every procedure it lacks. Runs at every run.
class TUpgrade_Grant_User : public TUpgrade_NoInitialize {
public:
    TUpgrade_Grant_User(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    ~TUpgrade_Grant_User() override;
    QString ClassName() const override { return QStringLiteral("TUpgrade_Grant_User"); }
    bool Execute() override;

    void FillUserRights();
    void FillCreateSerialNumber();
    void GrantSelectToGuest();
    void GrantExecuteToGuest();

private:
    std::unique_ptr<TIBSQL> FGrantQuery;
};

// Rebuilds the nested-set bounds of the item and the account tree when a row has none.
class TUpgrade_ParentChild : public TUpgrade_NoInitialize {
public:
    using TUpgrade_NoInitialize::TUpgrade_NoInitialize;
    QString ClassName() const override { return QStringLiteral("TUpgrade_ParentChild"); }
    bool Execute() override;

    void RebuildItemTree();
    void RebuildAccountTree();

private:
    struct TTreeShape {
        QString Table, Key, Parent, StartCheck, RowsQuery, DuplicateQuery, DuplicateLog;
    };
    void RebuildTree(const TTreeShape& shape);
};

// A name read from the system tables as a quoted identifier: the padding blanks dropped,
// double quotes doubled.
QString UpgradeQuotedName(const QString& name);

// The rights step alone, without a progress bar, in a transaction of its own that is
// committed afterwards (after a structure upgrade); its result.
bool RunGrantUserUpgrade(TIBDatabase* database);

// One entry of the run: the step's class (its Upgrade row) and its log section.
struct TUpgradeStepInfo {
    const char* ClassName;
    const char* SectionName;
};
// The 47 steps in the order of the run.
const std::vector<TUpgradeStepInfo>& UpgradeStepList();

using TUpgradeStepFactory =
    std::function<std::unique_ptr<TUpgrade_Data>(QProgressBar*, TIBTransaction*, TIBDatabase*)>;
// Makes a step of the list available to the run, replacing an earlier registration, which is
// returned (an empty factory removes the step).
TUpgradeStepFactory RegisterUpgradeStep(const QString& className, TUpgradeStepFactory factory);
bool IsUpgradeStepRegistered(const QString& className);
// Registers step class TStep under its class name.
template <class TStep>
void RegisterUpgradeStepClass(const char* className)
{
    RegisterUpgradeStep(QString::fromLatin1(className),
                        [](QProgressBar* bar, TIBTransaction* tr, TIBDatabase* db) -> std::unique_ptr<TUpgrade_Data> {
                            return std::make_unique<TStep>(bar, tr, db);
                        });
}
// The registered step, created and initialised; none when the class is not registered.
std::unique_ptr<TUpgrade_Data> CreateUpgradeStep(const QString& className, QProgressBar* progressBar,
                                                 TIBTransaction* transaction, TIBDatabase* database);

// The run could not start: another attachment holds the company row. Its message is the one
// to show the user; the engine's own reason goes to the log.
class EUpgradeCompanyHeld : public Exception {
public:
    using Exception::Exception;
};

class TUpgradeVer4 : public TUpgrade_Data {
public:
    // Sets the bar's maximum to the pending work and its position to 0; makes the log folder.
    TUpgradeVer4(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    ~TUpgradeVer4() override;
    QString ClassName() const override { return QStringLiteral("TUpgradeVer4"); }
    // The driver has no row of its own.
    void Initialize() override {}
    // The run: True only when every step returned True. Raises when the company row is held
    // by another attachment (nothing has run then) or when a step let an exception through
    // (the steps before it are kept, the period bounds restored, the run committed); the
    // held company row raises EUpgradeCompanyHeld.
    bool Execute() override;

    int CountPendingSteps();
    // The steps that ran, in order, with their results (for the progress window and tests).
    struct TStepResult {
        QString ClassName;
        bool Ran = false;
        bool Success = true;
    };
    const std::vector<TStepResult>& Results() const { return FResults; }
    // Called before each step of the list (tests fail a step here).
    std::function<void(const QString& className)> OnStep;

protected:
    void InsertUpgradeRow(const QString&, int) override {}

private:
    bool RunStep(const TUpgradeStepInfo& info);
    void TakeCompanyRow();

    TUpgrade_Data* FCurrentStep = nullptr;
    std::vector<TStepResult> FResults;
};
