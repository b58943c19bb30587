/*
 * Brings a company database up to date by running a fixed list of steps inside one transaction.
 * The Upgrade table holds a row per step whose Status is a count: above 0 means work is pending, 0
 * means done. TUpgradeVer4::Execute locks the Company row, sets the period bounds aside, builds
 * the steps by name from the factory map, runs them in list order, restores the bounds and
 * commits. A step does its work in a savepoint and then sets its Status to 0 or, on failure,
 * raises it and keeps messages in FLog, which its destructor appends to the day's log file. The
 * program version is written when no step has failed.
 */
#include "dbadmin/UpgradeUnit.h"

#include "core/CompanyData.h"
#include "core/ParentChild.h"
#include "core/PreferenceData.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "dbadmin/AccessCompare.h"
#include "dbadmin/DbAdminText.h"
#include "dbadmin/UpgradeAssetSteps.h"
#include "dbadmin/UpgradeCleanupSteps.h"
#include "dbadmin/UpgradeIdentitySteps.h"
#include "dbadmin/UpgradeManufacturingSteps.h"
#include "dbadmin/UpgradeMasterSteps.h"
#include "dbadmin/UpgradeTaxSteps.h"
#include "dbadmin/UpgradeTemplate.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QTextStream>
#include <QtWidgets/QProgressBar>

#include <cstdint>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

namespace UpgradeUnitDetail {

// The root row of both trees, items and accounts, carries this key. RebuildTree inserts a row with
// it when a table has rows but no root.
const QString UpgradeTreeRootKey = QStringLiteral("-170381");

// An empty value means that no folder was set and LogFolder picks one itself. Being a local
// static, the string is created at the first call.
QString& LogFolderOverride()
{
    static QString folder;
    return folder;
}

// Declared ahead of its definition, which needs the Factory template and stands near the end.
QMap<QString, TUpgradeStepFactory>& StepFactories();

// Callers join a transaction that is already running; starting it a second time is avoided here. A
// null transaction is passed over.
void StartIfIdle(TIBTransaction* tr)
{
    if (tr && !tr->InTransaction())
        tr->StartTransaction();
}

// The query is closed at once, so the same object can take the next statement. Suited to
// statements whose rows nobody reads.
void Run(TIBSQL& q, const QString& sql, const QVariantList& values = {})
{
    ExecSQLValues(q, sql, values);
    q.Close();
}

// A name of the system tables without the blanks that pad it; blanks in front belong to it
// (a quoted name may begin with one).
QString UnpaddedName(QString name)
{
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name;
}

// The first column of every row, unpadded.
QStringList Column(TIBSQL& q, const QString& sql, const QVariantList& values = {})
{
    // The rows are copied out and the query closed before the caller acts on them. The grant
    // methods depend on this: their statements change the very system tables that the list was
    // read from.
    QStringList out;
    ExecSQLValues(q, sql, values);
    for (; !q.Eof(); q.Next())
        out << UnpaddedName(q.Fields(0).AsString());
    q.Close();
    return out;
}

// A step of the list that no module of this program has registered: its row stays as it is;
// while it is pending the run cannot be called complete.
class TUpgradeNotAvailable : public TUpgrade_NoInitialize {
public:
    // Takes its name and section from the list entry, since one class serves for any step without
    // a factory.
    TUpgradeNotAvailable(const TUpgradeStepInfo& info, QProgressBar* bar, TIBTransaction* tr, TIBDatabase* db)
        : TUpgrade_NoInitialize(bar, tr, db), FName(QString::fromLatin1(info.ClassName))
    {
        FSectionName = QString::fromLatin1(info.SectionName);
        // Some entries have an empty section, for example TUpgrade_Data_PersonData; the class name
        // then heads the log block.
        if (FSectionName.isEmpty())
            FSectionName = FName;
    }
    // Base methods find the row in Upgrade through ClassName(), so returning the listed name makes
    // them work on the row of the step that could not be created.
    QString ClassName() const override { return FName; }
    bool Execute() override
    {
        // No row (-1) and a finished row (0) both count as success. With Status 2 the step logs a
        // line and returns false, and TUpgradeVer4::Execute then leaves the program version
        // unwritten.
        if (StepStatus(FName) <= 0)
            return true;
        FLog << QStringLiteral("This upgrade step is not part of this program yet; its work stays pending.");
        return false;
    }

private:
    QString FName;
};

} // namespace UpgradeUnitDetail

using namespace UpgradeUnitDetail;

// ------------------------------------------------------------------ TUpgrade_Data

QString UpgradeQuotedName(const QString& name)
{
    // Gives a quoted SQL identifier: padding blanks go first, because inside quotes they would
    // become part of the name, then inner quotes are doubled. The name A"B becomes "A""B".
    QString n = UnpaddedName(name);
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// Reading and writing have a query each, both on the caller's transaction, so a write does not
// disturb a result that is still being read. The transaction and database belong to the caller and
// must outlive the step.
TUpgrade_Data::TUpgrade_Data(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database)
    : FQuery(std::make_unique<TIBSQL>()), FExecQuery(std::make_unique<TIBSQL>()), FTransaction(transaction),
      FDatabase(database), FProgressBar(progressBar)
{
    for (TIBSQL* q : {FQuery.get(), FExecQuery.get()}) {
        q->SetDatabase(database);
        q->SetTransaction(transaction);
    }
}

// Messages gathered during the step's life go out here as one block. The section is taken from a
// field because a virtual ClassName() called from this destructor would no longer reach the
// derived class.
TUpgrade_Data::~TUpgrade_Data()
{
    FQuery.reset();
    FExecQuery.reset();
    if (!FLog.isEmpty())
        WriteLogBlock();
    FLog.clear();
}

// A step without a row gets one with Status 0, which counts as done: a gated step does not work
// until something raises its status. An existing row is left alone, even when its Status is null.
void TUpgrade_Data::Initialize()
{
    StartIfIdle(FTransaction);
    if (!SelectValue(*FQuery, QStringLiteral("select Status from Upgrade where ObjectName=?"), {ClassName()}).isValid())
        InsertUpgradeRow(ClassName(), 0);
}

void TUpgrade_Data::InsertUpgradeRow(const QString& objectName, int status)
{
    Run(*FExecQuery, QStringLiteral("insert into Upgrade (ObjectName, Status) values(?, ?)"), {objectName, status});
}

bool TUpgrade_Data::Execute()
{
    return RunGated();
}

// Returns -1 when there is no row, 0 when Status is null or 0, and otherwise the pending count.
// Callers that compare with > 0 treat the first two alike.
int TUpgrade_Data::StepStatus(const QString& objectName)
{
    const Variant v =
        SelectValue(*FQuery, QStringLiteral("select Status, ObjectName from Upgrade where ObjectName=?"), {objectName});
    if (!v.isValid())
        return -1;
    return VarIsNull(v) ? 0 : v.toInt();
}

// Adds to the count, so repeated failures pile up: Status 2 and a value of 1 give 3. Without
// coalesce a null Status would stay null, as null plus 1 is null. A step without a row stays
// without one.
void TUpgrade_Data::AddStatus(int value)
{
    Run(*FExecQuery, QStringLiteral("update Upgrade set Status = coalesce(Status, 0) + ? where ObjectName=?"),
        {value, ClassName()});
}

// Called within the savepoint of the work it confirms, so undoing the work takes the mark back
// too.
void TUpgrade_Data::MarkDone(TIBSQL& q)
{
    Run(q, QStringLiteral("update Upgrade set Status = 0 where ObjectName=?"), {ClassName()});
    TrimWorkingSet();
}

// Commits nothing in spite of its name. It lets Qt handle waiting events, and the run remains one
// transaction that can be rolled back whole.
void TUpgrade_Data::CommitPoint()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// The bar stops at its maximum, so a run with more rows than counted steps does not push it
// further. Events are handled so that the window repaints during long loops.
void TUpgrade_Data::StepIt()
{
    if (FProgressBar && FProgressBar->value() < FProgressBar->maximum())
        FProgressBar->setValue(FProgressBar->value() + 1);
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// A failure is recorded in the step's row even when there is no bar; without one the method ends
// there. When the bar stands at a multiple of ten, for instance after moving from 9 to 10,
// CommitPoint is called as well.
void TUpgrade_Data::StepProgress(QProgressBar* progressBar, bool failed)
{
    if (failed)
        AddStatus(1);
    if (!progressBar)
        return;
    if (progressBar->value() < progressBar->maximum())
        progressBar->setValue(progressBar->value() + 1);
    QCoreApplication::processEvents();
    if (progressBar->value() % 10 == 0)
        CommitPoint();
}

// Closes the query first, as it may still be open from earlier use. TUpgradeVer4::Execute calls
// this after a run in which no step failed, so the stored version tells that the data has reached
// this program's level.
void TUpgrade_Data::SetApplicationVersion(TIBSQL& q)
{
    q.Close();
    q.SetSQLText(QStringLiteral("update Company set Reserved2=:ApplVer"));
    q.ParamByName(QStringLiteral("ApplVer")).SetAsString(ProgramVersionText());
    q.ExecQuery();
    q.Close();
}

// A folder given to SetLogFolder wins. Otherwise the logs go beside the program, and the user's
// data folder is the last resort.
QString TUpgrade_Data::LogFolder()
{
    if (!LogFolderOverride().isEmpty())
        return LogFolderOverride();
    const QString besideProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/UpgradeLogs/");
    const QFileInfo programFolder(QCoreApplication::applicationDirPath());
    // An existing UpgradeLogs folder that can be written to is enough, even when the program
    // folder around it is read-only.
    if (programFolder.isWritable() || QFileInfo(besideProgram).isWritable())
        return besideProgram;
    return GetUserDataFolder() + QStringLiteral("UpgradeLogs/");
}

void TUpgrade_Data::SetLogFolder(const QString& folder)
{
    QString f = folder;
    // GetLogFileName joins folder and file name without a separator, so the slash has to be here:
    // "logs" is kept as "logs/". An empty folder stays empty and brings back the automatic choice.
    if (!f.isEmpty() && !f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    LogFolderOverride() = f;
}

QString TUpgrade_Data::GetLogFileName()
{
    // The name is made of day, month and year, so blocks written on the same day are appended to
    // one file. Both values go into a single arg call, so a "%2" inside the folder path is not
    // mistaken for the second placeholder.
    return QStringLiteral("%1%2.AUD").arg(LogFolder(), FormatDateTime(QStringLiteral("ddmmyyyy"), Now()));
}

// Runs from the destructor, possibly while another exception is unwinding the stack, so nothing
// may escape from it.
void TUpgrade_Data::WriteLogBlock() noexcept
{
    try {
        const QString name = GetLogFileName();
        QDir().mkpath(QFileInfo(name).absolutePath());
        QFile file(name);
        // A file that cannot be opened loses its block without a message.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            return;
        QTextStream out(&file);
        // Time and database name go out once, before the first block written while the flag is
        // unset; later blocks follow with their section line alone.
        if (!FLogHeaderWritten) {
            out << QStringLiteral("At %1 - %2")
                       .arg(FormatDateTime(QStringLiteral("dd-mmm-yy hh:nn:ss"), Now()),
                            FDatabase ? FDatabase->DatabaseName() : QString())
                << '\n'
                << '\n';
            FLogHeaderWritten = true;
        }
        out << '[' << FSectionName << ']' << '\n';
        for (const QString& line : FLog)
            out << line << '\n';
        out << '\n';
    } catch (...) {
        // The log is a courtesy: a run never fails because of it.
    }
}

// The savepoint has a query of its own, which leaves FQuery and FExecQuery free for the work. A
// transaction must be running before a savepoint can be set, hence StartIfIdle. An exception from
// the work reaches the caller.
void TUpgrade_Data::InSavepoint(const std::function<void()>& work)
{
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FTransaction);
    StartIfIdle(FTransaction);
    RunInSavepoint(q, work);
}

bool TUpgrade_Data::GateOpen(TGate gate)
{
    // Pending opens for 1, 2 or more, ExactlyOne for 1 alone: with Status 2 the first opens and
    // the second stays shut.
    switch (gate) {
    case TGate::None: return true;
    case TGate::Pending: return StepStatus(ClassName()) > 0;
    case TGate::ExactlyOne: return StepStatus(ClassName()) == 1;
    }
    return false;
}

void TUpgrade_Data::Exec(const QString& sql, const QVariantList& values)
{
    Run(*FExecQuery, sql, values);
}

// The value is put into the statement as SQL text, not bound as a parameter, so a text value must
// bring its own quotes. Rows that already have a value keep it, which makes a second call
// harmless.
void TUpgrade_Data::FillNulls(const QString& table, const QStringList& columns, const QString& value)
{
    for (const QString& c : columns)
        Exec(QStringLiteral("Update %1 set %2 = %3 where %2 is null").arg(table, c, value));
}

// Sets the column of each line of one document to the quantity that other lines of the same table
// have taken from it through link and linkSeq, expressed in the line's own unit. Two linked lines
// of 12 base units each give 24, which is 2 for a line with ratio 12.
void TUpgrade_Data::FillBilledQuantities(const QString& table, const QString& column, const QString& key,
                                         const QString& link, const QString& linkSeq, int documentID)
{
    // The lines are collected before the first update because QuantityInLineUnit uses FQuery again
    // and would end the loop's result.
    std::vector<std::pair<int, Currency>> lines;
    ExecSQLValues(*FQuery, QStringLiteral("select SEQ, UNITRATIO from %1 where %2 = ?").arg(table, key), {documentID});
    for (; !FQuery->Eof(); FQuery->Next()) {
        // A ratio that is null or 0 counts as 1; QuantityInLineUnit throws on 0.
        const Currency ratio = FQuery->Fields(1).IsNull() ? Currency() : FQuery->Fields(1).AsCurrency();
        lines.emplace_back(FQuery->Fields(0).AsInteger(), ratio.Raw() == 0 ? Currency(1) : ratio);
    }
    FQuery->Close();
    const QString billed = QStringLiteral("select sum(i.QUANTITY * i.UNITRATIO) from %1 i where i.%2 = ? and i.%3 = ?")
                               .arg(table, link, linkSeq);
    const QString update = QStringLiteral("update %1 set %2 = ? where %3 = ? and SEQ = ?").arg(table, column, key);
    for (const auto& [seq, ratio] : lines)
        Exec(update, {QVariant::fromValue(QuantityInLineUnit(billed, {documentID, seq}, ratio)), documentID, seq});
}

// Divides a sum in base units by the line's ratio in whole numbers, so no binary fraction blurs
// the result. A sum of 20 and a ratio of 3 give 2000000000 / 30000 = 66666, remainder 20000; twice
// the remainder exceeds the divisor, so the result is 66667, that is 6.6667.
Currency TUpgrade_Data::QuantityInLineUnit(const QString& baseSumSql, const QVariantList& values, Currency unitRatio)
{
    if (unitRatio.Raw() == 0)
        throw Exception(QStringLiteral("A unit ratio of 0 gives no quantity in the line's unit"));
    // The sum has eight places: its whole part and its eight decimals read apart, exactly.
    ExecSQLValues(*FQuery,
                  QStringLiteral("select cast(trunc(X.Q) as bigint), cast((X.Q - trunc(X.Q)) * 100000000 as bigint) from "
                                 "(select coalesce((%1), 0) from RDB$DATABASE) X (Q)")
                      .arg(baseSumSql),
                  values);
    // trunc cuts toward zero, so both parts carry the same sign and can simply be added: -1.5
    // arrives as -1 and -50000000. No row at all counts as 0.
    const __int128 whole = FQuery->Eof() ? 0 : FQuery->Fields(0).AsInt64();
    const __int128 fraction = FQuery->Eof() ? 0 : FQuery->Fields(1).AsInt64();
    FQuery->Close();
    // base / ratio at four places: (base * 10^8) / (ratio * 10^4) counts ten-thousandths.
    const __int128 dividend = whole * 100000000 + fraction;
    const __int128 divisor = unitRatio.Raw();
    __int128 q = dividend / divisor;
    // Rounds halves away from zero. Integer division has cut toward zero, so the correction goes
    // up for a positive quotient and down for a negative one, judged by the signs of both operands
    // because q itself may be 0.
    const __int128 r = dividend % divisor;
    if (2 * (r < 0 ? -r : r) >= (divisor < 0 ? -divisor : divisor))
        q += (dividend < 0) != (divisor < 0) ? -1 : 1;
    // Checked while the value still has 128 bits; the cast below would otherwise change a quantity
    // that is too large.
    if (q > std::numeric_limits<int64_t>::max() || q < std::numeric_limits<int64_t>::min())
        throw Exception(QStringLiteral("A quantity is beyond the largest the file holds"));
    return Currency::FromRaw(int64_t(q));
}

// Common course of the gated, ungated and counted runs: savepoint, gate, DoUpgrade, the extra
// work, then the done mark. A closed gate is a success without work. The counted form also turns
// other standard exceptions into a logged failure, while the uncounted form lets them through to
// the driver.
bool TUpgrade_Data::RunShape(TGate gate, bool counted, const std::function<void()>& extra)
{
    bool result = true;
    const auto work = [&] {
        InSavepoint([&] {
            // Read inside the savepoint, together with the work it decides on. Leaving here skips
            // MarkDone as well, so a status that did not fit the gate is kept.
            if (!GateOpen(gate))
                return;
            DoUpgrade();
            if (extra)
                extra();
            // FStillPending lets a step keep the work it did and yet leave its row as it was.
            if (!FStillPending)
                MarkDone(*FExecQuery);
        });
    };
    try {
        if (counted) {
            try {
                work();
            } catch (const Exception&) {
                // Passed on to the outer handler, which logs Message(); the next handler would log
                // what() instead.
                throw;
            } catch (const std::exception& e) {
                FLog << QString::fromUtf8(e.what());
                result = false;
            }
        } else {
            work();
        }
    } catch (const Exception& e) {
        FLog << e.Message();
        result = false;
    }
    // Comes after the savepoint has been undone, otherwise the raised status would vanish with the
    // work. The counted form adds 1, the other the number of log lines: Status 1 and three lines
    // give 4.
    if (!result)
        AddStatus(counted ? 1 : int(FLog.size()));
    return result;
}

bool TUpgrade_Data::RunGated(const std::function<void()>& extra)
{
    return RunShape(TGate::Pending, false, extra);
}

bool TUpgrade_Data::RunUngated(const std::function<void()>& extra)
{
    // Runs whatever the row says, so DoUpgrade must bear being repeated on data that is already
    // upgraded.
    return RunShape(TGate::None, false, extra);
}

bool TUpgrade_Data::RunCounted(TGate gate, const std::function<void()>& extra)
{
    return RunShape(gate, true, extra);
}

// ------------------------------------------------------------------ TUpgrade_Grant_User

TUpgrade_Grant_User::TUpgrade_Grant_User(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database), FGrantQuery(std::make_unique<TIBSQL>())
{
    FGrantQuery->SetDatabase(database);
    FGrantQuery->SetTransaction(transaction);
    // The step has no section of its own in the list; its failures are logged under its name.
    FSectionName = ClassName();
}

TUpgrade_Grant_User::~TUpgrade_Grant_User()
{
    FGrantQuery.reset();
}

// Has no gate and works at each run. That is possible because the fills touch null values alone
// and the grants go to objects on which GUEST holds nothing yet. The four parts succeed or are
// undone together.
bool TUpgrade_Grant_User::Execute()
{
    bool result = true;
    try {
        InSavepoint([this] {
            FillUserRights();
            FillCreateSerialNumber();
            GrantSelectToGuest();
            GrantExecuteToGuest();
            StepProgress(FProgressBar, false);
            QCoreApplication::processEvents();
            MarkDone(*FExecQuery);
        });
    } catch (const std::exception& e) {
        FLog << QString::fromUtf8(e.what());
        result = false;
    }
    if (!result) {
        // The mark is set after the savepoint is gone, so it survives. If even that fails, the
        // message goes to the debug output and the caller still gets false.
        try {
            StepProgress(FProgressBar, true);
        } catch (const std::exception& e) {
            qWarning().noquote() << "The rights upgrade could not be marked as failed:" << e.what();
        }
    }
    return result;
}

// Gives a value to rights that have none yet: 1 for users of level 0 and 0 for those above. A
// right already set to 0 or 1 is not touched.
void TUpgrade_Grant_User::FillUserRights()
{
    int status = StepStatus(QStringLiteral("TUpgrade_UpdatePrivilageUsers"));
    if (status < 0)
        status = 0;
    // The right columns of USERS: those of a Boolean domain, and, as this schema declares its
    // rights as plain small integers, every small-integer column but the user's level and the
    // serial-number right, which has a rule of its own (FillCreateSerialNumber). Only
    // USERS itself: other relations whose name contains USERS have columns USERS lacks.
    TIBSQL columns;
    columns.SetDatabase(FDatabase);
    columns.SetTransaction(FTransaction);
    const QStringList names = Column(
        columns, QStringLiteral("Select RF.RDB$FIELD_NAME FieldName from RDB$RELATION_FIELDS RF "
                                "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                "where RF.RDB$RELATION_NAME = 'USERS' and (RF.RDB$FIELD_SOURCE like '%BOOLEAN%' "
                                "or (F.RDB$FIELD_TYPE = 7 and coalesce(F.RDB$FIELD_SCALE, 0) = 0 "
                                "and RF.RDB$FIELD_NAME not in ('USERLEVEL', 'CREATESERIALNUMBER'))) order by RF.RDB$FIELD_POSITION"));
    static const QSet<QString> taxRights{QStringLiteral("TAXC"), QStringLiteral("TAXE"), QStringLiteral("TAXD"),
                                         QStringLiteral("TAXR")};
    for (const QString& name : names) {
        const QString column = UpgradeQuotedName(name);
        // Columns without a null are passed over, which saves two updates on USERS.
        if (!SelectExists(*FQuery, QStringLiteral("Select %1 from USERS where %1 is null").arg(column)))
            continue;
        // While the row of TUpgrade_UpdatePrivilageUsers, a step further down the list, stands at
        // exactly 1, nulls in the four tax rights are left in place.
        if (status == 1 && taxRights.contains(name.trimmed().toUpper()))
            continue;
        Run(*FExecQuery, QStringLiteral("Update Users set %1=1 where %1 is null and userlevel=0").arg(column));
        Run(*FExecQuery, QStringLiteral("Update Users set %1=0 where %1 is null and userlevel>0").arg(column));
    }
}

// Differs from the other rights in that level 1 gets it too. Level 2 is refused, and a user of
// another level keeps the null.
void TUpgrade_Grant_User::FillCreateSerialNumber()
{
    Run(*FExecQuery, QStringLiteral("Update Users set CreateSerialNumber=1 where (CreateSerialNumber is null) and "
                                    "(UserLevel in (0,1))"));
    Run(*FExecQuery, QStringLiteral("Update Users set CreateSerialNumber=0 where (CreateSerialNumber is null) and "
                                    "(UserLevel = 2)"));
}

void TUpgrade_Grant_User::GrantSelectToGuest()
{
    // RDB$Relation_Fields has a row per column, hence the distinct. A relation on which GUEST
    // already holds a privilege of whatever kind drops out, so a repeated run grants on new
    // relations alone.
    const QStringList relations = Column(
        *FQuery, QStringLiteral("select distinct RDB$Relation_Name from RDB$Relation_Fields R where (RDB$Relation_Name "
                                "not containing '$') and RDB$Relation_Name not in (select RDB$Relation_Name from "
                                "RDB$User_Privileges where RDB$User = 'GUEST')"));
    for (const QString& relation : relations)
        Run(*FGrantQuery, QStringLiteral("Grant Select on ") + UpgradeQuotedName(relation) + QStringLiteral(" to Guest"));
}

void TUpgrade_Grant_User::GrantExecuteToGuest()
{
    // The system table keeps the procedure's name in RDB$Relation_Name for execute rights. The
    // test for null matters: with a single null in the inner list, "not in" would be true for no
    // procedure and nothing would be granted.
    const QStringList procedures = Column(
        *FQuery, QStringLiteral("select RDB$Procedure_Name from RDB$Procedures R where RDB$Procedure_Name not in "
                                "(select RDB$Relation_Name from RDB$User_Privileges where RDB$User = 'GUEST' and "
                                "RDB$Relation_Name is not null)"));
    for (const QString& procedure : procedures)
        Run(*FGrantQuery,
            QStringLiteral("Grant Execute on Procedure ") + UpgradeQuotedName(procedure) + QStringLiteral(" to Guest"));
}

// Runs the rights step alone, outside the full upgrade and in a transaction of its own. With
// nowait, a row held by another user raises an error at once instead of blocking.
bool RunGrantUserUpgrade(TIBDatabase* database)
{
    TIBTransaction tr;
    tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tr.SetDefaultDatabase(database);
    tr.StartTransaction();
    bool ok = false;
    try {
        // Declared after the transaction, so the step and its queries are gone before the
        // transaction is destroyed.
        TUpgrade_Grant_User step(nullptr, &tr, database);
        ok = step.Execute();
        // Committed also when Execute returned false: its work was undone by the savepoint, and
        // what remains to be kept is the raised status.
        tr.Commit();
    } catch (...) {
        if (tr.InTransaction())
            tr.Rollback();
        throw;
    }
    return ok;
}

// ------------------------------------------------------------------ TUpgrade_ParentChild

bool TUpgrade_ParentChild::Execute()
{
    // An exception from the rebuild undoes it and goes on to the driver. Every row of both
    // trees is rewritten: the row events stay silent and every listener reads everything again.
    TRowEventsSuspension quiet(*FTransaction);
    // Both trees share one savepoint, so a failure in the accounts takes back the items too. A log
    // line stands for a tree with a repeated left bound; the status then rises by 1 or 2 and the
    // done mark is not set.
    InSavepoint([this] {
        RebuildItemTree();
        RebuildAccountTree();
        if (!FLog.isEmpty())
            AddStatus(int(FLog.size()));
        else
            MarkDone(*FExecQuery);
    });
    CommitPoint();
    // True even when repeated bounds were logged; in that case the raised status is what records
    // the trouble.
    return true;
}

void TUpgrade_ParentChild::RebuildAccountTree()
{
    // The rows query must give the key first and the parent second, and take the root key as its
    // single parameter; RebuildTree reads it by position. One account without a left bound is
    // enough to start the rebuild.
    RebuildTree({QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT"), QStringLiteral("ParentAccount"),
                 QStringLiteral("select GLACCOUNT from GLACCNT where lft is null"),
                 QStringLiteral("Select I.GLACCOUNT, I.ParentAccount from GLAccnt I left outer join "
                                "GLACCOUNT_INDENTED_VER3(I.GLACCOUNT) N on i.GLACCOUNT=N.GLACCOUNT where "
                                "I.GLACCOUNT<>? order by i.FIRSTPARENTACCOUNT, N.ACCOUNT_INDENT,I.GLACCOUNT,"
                                "I.INDENTLEVEL"),
                 QStringLiteral("select First 1 lft, Count(GLAccount) LftCount from GLACCNT group by Lft order by 2 Desc"),
                 QStringLiteral("LFT GLACCNT ADA YG LEBIH DARI 1")});
}

// Items of type 3 without a left bound do not start a rebuild. The rows query has no such filter,
// so they are given bounds once a rebuild runs for another reason.
void TUpgrade_ParentChild::RebuildItemTree()
{
    RebuildTree({QStringLiteral("ITEM"), QStringLiteral("ITEMNO"), QStringLiteral("ParentItem"),
                 QStringLiteral("select ItemNo from Item where Lft is null and ItemType <> 3"),
                 QStringLiteral("Select I.ItemNo, I.ParentItem from item I left outer join Item_Indented_Ver3(I.ItemNo) N "
                                "on i.ItemNo=N.ItemNo_Indent where ItemNo<>? order by i.FirstParentItem, "
                                "N.Item_Indent,I.ItemNo,I.INDENTLEVEL"),
                 QStringLiteral("select First 1 lft, Count(ItemNo) LftCount from ITEM group by Lft order by 2 Desc"),
                 QStringLiteral("LFT ITEM ADA YG LEBIH DARI 1")});
}

// The tree is built whole from the rows' parent links: every row becomes the last child of
// its parent in the order the query gives (parents first), which is where a placement one
// row at a time would put it, but in one pass. A row whose parent is missing, empty or the
// row itself hangs under the root; rows caught in a loop of parents do too, so every row gets
// a place and no bound is given twice.
void TUpgrade_ParentChild::RebuildTree(const TTreeShape& s)
{
    // A tree whose root row is missing is rebuilt as well: the opening calls it broken and
    // would ask for the upgrade at every opening while the root stays missing.
    const QString rootWhere = QStringLiteral(" where %1 = ?").arg(s.Key);
    const bool rootThere =
        SelectExists(*FQuery, QStringLiteral("select %1 from %2").arg(s.Key, s.Table) + rootWhere, {UpgradeTreeRootKey});
    // An empty table is not missing its root: there is nothing to hang under it, and the rebuild
    // is skipped.
    const bool rootMissing = !rootThere && SelectExists(*FQuery, QStringLiteral("select first 1 %1 from %2").arg(s.Key, s.Table));
    if (!rootMissing && !SelectExists(*FQuery, s.StartCheck))
        return;
    if (rootThere)
        Run(*FExecQuery, QStringLiteral("Update %1 set LFT=1, RGT=2").arg(s.Table) + rootWhere, {UpgradeTreeRootKey});
    else
        Run(*FExecQuery, QStringLiteral("insert into %1(%2, LFT, RGT, IsRoot) values(?, 1, 2, 1)").arg(s.Table, s.Key),
            {UpgradeTreeRootKey});
    // Old bounds are cleared first, so none of them can be left standing among the new ones.
    Run(*FExecQuery, QStringLiteral("Update %1 set LFT=Null, RGT=Null where %2 <> ?").arg(s.Table, s.Key), {UpgradeTreeRootKey});

    // Keys as the database compares them: trailing blanks do not count, so a link "W " names
    // the row "W".
    const auto asKey = [](QString k) {
        while (k.endsWith(QLatin1Char(' ')))
            k.chop(1);
        return k;
    };
    QStringList order;
    QHash<QString, QString> parentOf;
    ExecSQLValues(*FQuery, s.RowsQuery, {UpgradeTreeRootKey});
    for (; !FQuery->Eof(); FQuery->Next()) {
        const QString key = asKey(FQuery->Fields(0).AsString());
        // The outer join can return an item or account more than once. The first row decides both
        // its place in the order and its parent.
        if (parentOf.contains(key))
            continue;
        order << key;
        parentOf.insert(key, FQuery->Fields(1).IsNull() ? QString() : asKey(FQuery->Fields(1).AsString()));
    }
    FQuery->Close();

    QHash<QString, QStringList> children;
    QStringList top;
    for (const QString& key : order) {
        const QString parent = parentOf.value(key);
        if (parent.trimmed().isEmpty() || parent == key || parent == UpgradeTreeRootKey || !parentOf.contains(parent))
            top << key;
        else
            children[parent] << key;
    }
    // Left and right bounds come from one running counter, so a branch encloses its descendants.
    // With A holding B, and C beside A, the bounds are A 2 to 5, B 3 to 4, C 6 to 7 and the root 1
    // to 8.
    QHash<QString, std::pair<int, int>> bounds;
    int counter = 1; // the root's left bound
    const auto placeBranch = [&](const QString& start) {
        // Depth first without recursion: (key, next child index).
        std::vector<std::pair<QString, int>> stack;
        bounds.insert(start, {++counter, 0});
        stack.emplace_back(start, 0);
        while (!stack.empty()) {
            // These references point into the vector, and emplace_back may move its elements. The
            // index is therefore advanced before the push, and neither reference is used after it
            // or after pop_back.
            auto& [key, next] = stack.back();
            const QStringList kids = children.value(key);
            if (next < kids.size()) {
                const QString child = kids.at(next++);
                // A child that already has bounds is an ancestor in a loop of parents; skipping it
                // is what ends the walk.
                if (bounds.contains(child))
                    continue;
                bounds.insert(child, {++counter, 0});
                stack.emplace_back(child, 0);
            } else {
                // No children are left, so the branch closes: the right bound follows the last
                // number given to its descendants.
                bounds[key].second = ++counter;
                stack.pop_back();
            }
        }
    };
    for (const QString& key : top)
        placeBranch(key);
    // Picks up loops. If A names B as parent and B names A, neither is in top; the walk starts at
    // A, puts B below it and skips A when it turns up as B's child.
    for (const QString& key : order)
        if (!bounds.contains(key))
            placeBranch(key);

    const QString write = QStringLiteral("update %1 set LFT=?, RGT=? where %2 = ?").arg(s.Table, s.Key);
    // The order holds no root, as the rows query leaves it out; its right bound is not known until
    // the other rows are numbered.
    for (const QString& key : order) {
        const auto b = bounds.value(key);
        Run(*FExecQuery, write, {b.first, b.second, key});
        CommitPoint();
        StepIt();
    }
    // One more than the last bound given. Without other rows the counter is still 1 and the root
    // gets 1 and 2.
    Run(*FExecQuery, QStringLiteral("Update %1 set LFT=1, RGT=?").arg(s.Table) + rootWhere, {counter + 1, UpgradeTreeRootKey});
    CommitPoint();

    // The query puts the largest group first, so its single row tells whether a left bound occurs
    // more than once.
    ExecSQLValues(*FQuery, s.DuplicateQuery);
    const bool twice = !FQuery->Eof() && FQuery->Fields(1).AsInteger() > 1;
    FQuery->Close();
    // The new bounds stay, but the root loses its left one, and the log line makes Execute raise
    // the status instead of marking the step done.
    if (twice) {
        FLog << s.DuplicateLog;
        Run(*FExecQuery, QStringLiteral("Update %1 set lft=null").arg(s.Table) + rootWhere, {UpgradeTreeRootKey});
    }
}

// ------------------------------------------------------------------ the list of steps

const std::vector<TUpgradeStepInfo>& UpgradeStepList()
{
    // The order counts. The first entry runs before the company's periods are blanked, the others
    // after it. A class name must equal both the key in StepFactories and ObjectName in Upgrade; a
    // name without a factory runs as TUpgradeNotAvailable. The second value is the log section
    // used in that case.
    static const std::vector<TUpgradeStepInfo> steps{
        {"TUpgrade_RemoveIdx_LeftRightNode", "UpgradeRemoveIdxLeftRightNode"},
        {"TUpgrade_Data_Setting", "UpgradeSetting"},
        {"TUpgrade_Data_Company", "UpgradeCompany"},
        {"TUpgrade_PEProdV3", "UpgradePEProdV3"},
        {"TUpgrade_Data_Item", "UpgradeItem"},
        {"TUpgrade_TrimLeft", "UpgradeTrimLeft"},
        {"TUpgrade_ParentChild", ""},
        {"TUpgrade_SellingPrice", "UpgradeSellingPrice"},
        {"TUpgrade_Data_Account", "UpgradeAccount"},
        {"TUpgrade_Data_SI", "UpgradeSI"},
        {"TUpgrade_Data_DO", "UpgradeDOFixing415"},
        {"TUpgrade_Data_PI", "UpgradePI"},
        {"TUpgrade_Data_PR", "UpgradePR"},
        {"TUpgrade_Data_SR", "UpgradeSR"},
        {"TUpgrade_Grant_User", ""},
        {"TUpgrade_Data_CR", "UpgradeCR"},
        {"TUpgrade_Data_VP", "UpgradeVP"},
        {"TUpgrade_Data_Tax1111", "UpgradeTax1111"},
        {"TUpgrade_Data_TaxNo", "UpgradeTaxNo"},
        {"TUpgrade_Data_PersonData", ""},
        {"TUpgrade_Data_Template", "UpgradeTemplate"},
        {"TUpgrade_TemplateEE", "UpgradeTemplateEE"},
        {"TUpgrade_InventoryPartEE", "InventoryPartEE"},
        {"TUpgrade_BOM", "UpgradeBOM"},
        {"TUpgrade_EEUsers", "UpgradeEEUsers"},
        {"TUpgrade_FA", "UpgradeFA"},
        {"TUpgrade_HistoryEEv3", "HistoryEEv3"},
        {"TUpgrade_WIPAccount", "UpgradeWIPAccount"},
        {"TUpgrade_ItemBaseCostSI", "UpgradeItemBaseCostSI"},
        {"TUpgrade_MRPRDetail", "UpgradeMRPRDetail"},
        {"TUpgrade_GroupingSeq", "UpgradeGroupSeq"},
        {"TUpgrade_Data_Project", "UpgradeProject"},
        {"TUpgrade_TemplateRMAAction", "UpgradeTemplateRMAAction"},
        {"TUpgrade_SeparatorTax", "UpgradeSeparatorTax"},
        {"TUpgrade_FADisposed", "UpgradeFADisposed"},
        {"TUpgrade_ReconcileFaDisposed", "UpgradeReconcileFADisposed"},
        {"TUpgrade_MaxDateWODet", "UpgradeMaxDateWODet"},
        {"TUpgrade_InvoiceDP", "UpgradeInvoiceDP"},
        {"TUpgrade_PPh23FiscalRate", "UpgradePPh23FiscalRate"},
        {"TUpgrade_ProjectRootInTx", "UpgradeProjectRootInTx"},
        {"TUpgrade_DeleteTransactionId_ReqRI", "Upgrade_DeleteTransactionId_ReqRI"},
        {"TUpgrade_UpdatePrivilageUsers", "Upgrade_UpdatePrivilageUsers"},
        {"TUpgrade_TaxAmountTransaction", "Upgrade_TaxAmountTransaction"},
        {"TUpgrade_TemplateVATForeign", "Upgrade_TemplateVATForeign"},
        {"TUpgrade_ItemCostBaseSI", "Upgrade_ItemCostBaseSI"},
        {"TUpgrade_ItemCostBaseSR", "Upgrade_ItemCostBaseSR"},
        {"TUpgrade_TransactionId", "Upgrade_TransactionId"},
        {"TUpgrade_ReceiptQtyUsed", "Upgrade_ReceiptQtyUsed"},
    };
    return steps;
}

namespace UpgradeUnitDetail {
// The step class is fixed by the template argument and the lambda captures nothing, so the stored
// function can create a new step as often as it is called.
template <class TStep>
std::pair<QString, TUpgradeStepFactory> Factory(const char* className)
{
    return {QString::fromLatin1(className),
            [](QProgressBar* bar, TIBTransaction* tr, TIBDatabase* db) -> std::unique_ptr<TUpgrade_Data> {
                return std::make_unique<TStep>(bar, tr, db);
            }};
}
} // namespace UpgradeUnitDetail

QMap<QString, TUpgradeStepFactory>& UpgradeUnitDetail::StepFactories()
{
    // Built at the first call, so RegisterUpgradeStep works even when it is called during static
    // initialization elsewhere.
    static QMap<QString, TUpgradeStepFactory> factories = [] {
        QMap<QString, TUpgradeStepFactory> all;
        for (auto&& [name, factory] : {
                 Factory<TUpgrade_Grant_User>("TUpgrade_Grant_User"),
                 Factory<TUpgrade_ParentChild>("TUpgrade_ParentChild"),
                 Factory<TUpgrade_Data_Template>("TUpgrade_Data_Template"),
                 Factory<TUpgrade_TemplateVATForeign>("TUpgrade_TemplateVATForeign"),
                 Factory<TUpgrade_TemplateRMAAction>("TUpgrade_TemplateRMAAction"),
                 Factory<TUpgrade_TemplateEE>("TUpgrade_TemplateEE"),
                 Factory<TUpgrade_Data_Setting>("TUpgrade_Data_Setting"),
                 Factory<TUpgrade_Data_Company>("TUpgrade_Data_Company"),
                 Factory<TUpgrade_Data_Item>("TUpgrade_Data_Item"),
                 Factory<TUpgrade_Data_PersonData>("TUpgrade_Data_PersonData"),
                 Factory<TUpgrade_RemoveIdx_LeftRightNode>("TUpgrade_RemoveIdx_LeftRightNode"),
                 Factory<TUpgrade_TrimLeft>("TUpgrade_TrimLeft"),
                 Factory<TUpgrade_GroupingSeq>("TUpgrade_GroupingSeq"),
                 Factory<TUpgrade_SellingPrice>("TUpgrade_SellingPrice"),
                 Factory<TUpgrade_Data_Tax1111>("TUpgrade_Data_Tax1111"),
                 Factory<TUpgrade_FA>("TUpgrade_FA"),
                 Factory<TUpgrade_Data_Account>("TUpgrade_Data_Account"),
                 Factory<TUpgrade_EEUsers>("TUpgrade_EEUsers"),
                 Factory<TUpgrade_Data_Project>("TUpgrade_Data_Project"),
                 Factory<TUpgrade_PEProdV3>("TUpgrade_PEProdV3"),
                 Factory<TUpgrade_InventoryPartEE>("TUpgrade_InventoryPartEE"),
                 Factory<TUpgrade_HistoryEEv3>("TUpgrade_HistoryEEv3"),
                 Factory<TUpgrade_WIPAccount>("TUpgrade_WIPAccount"),
                 Factory<TUpgrade_MRPRDetail>("TUpgrade_MRPRDetail"),
                 Factory<TUpgrade_ProjectRootInTx>("TUpgrade_ProjectRootInTx"),
                 Factory<TUpgrade_DeleteTransactionId_ReqRI>("TUpgrade_DeleteTransactionId_ReqRI"),
                 Factory<TUpgrade_UpdatePrivilageUsers>("TUpgrade_UpdatePrivilageUsers"),
                 Factory<TUpgrade_TransactionId>("TUpgrade_TransactionId"),
                 Factory<TUpgrade_FADisposed>("TUpgrade_FADisposed"),
                 Factory<TUpgrade_ReconcileFaDisposed>("TUpgrade_ReconcileFaDisposed"),
                 Factory<TUpgrade_Data_TaxNo>("TUpgrade_Data_TaxNo"),
                 Factory<TUpgrade_InvoiceDP>("TUpgrade_InvoiceDP"),
                 Factory<TUpgrade_PPh23FiscalRate>("TUpgrade_PPh23FiscalRate"),
                 Factory<TUpgrade_TaxAmountTransaction>("TUpgrade_TaxAmountTransaction"),
                 Factory<TUpgrade_SeparatorTax>("TUpgrade_SeparatorTax"),
             })
            all.insert(name, factory);
        return all;
    }();
    return factories;
}

// Sets, replaces or, given an empty factory, removes the creator of a step. The returned value can
// be handed back later to restore the earlier state: if there was none, it is empty and the name
// is removed again.
TUpgradeStepFactory RegisterUpgradeStep(const QString& className, TUpgradeStepFactory factory)
{
    TUpgradeStepFactory previous = StepFactories().value(className);
    if (factory)
        StepFactories().insert(className, std::move(factory));
    else
        StepFactories().remove(className);
    return previous;
}

bool IsUpgradeStepRegistered(const QString& className)
{
    return StepFactories().contains(className);
}

std::unique_ptr<TUpgrade_Data> CreateUpgradeStep(const QString& className, QProgressBar* progressBar,
                                                 TIBTransaction* transaction, TIBDatabase* database)
{
    // An unknown name yields an empty function and so a null result, on which RunStep falls back
    // to TUpgradeNotAvailable.
    const TUpgradeStepFactory factory = StepFactories().value(className);
    if (!factory)
        return nullptr;
    std::unique_ptr<TUpgrade_Data> step = factory(progressBar, transaction, database);
    // Initialize is called here and not by the base constructor because it needs the virtual
    // ClassName() of the finished object.
    if (step)
        step->Initialize();
    return step;
}

// ------------------------------------------------------------------ TUpgradeVer4

TUpgradeVer4::TUpgradeVer4(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database)
    : TUpgrade_Data(progressBar, transaction, database)
{
    // The maximum is the sum of pending counts, held at 0 or above. Counting also commits what the
    // caller has open in the transaction, see the end of CountPendingSteps.
    if (progressBar) {
        progressBar->setMaximum(std::max(0, CountPendingSteps()));
        progressBar->setValue(0);
    }
    QDir().mkpath(LogFolder());
    FLogHeaderWritten = false;
}

TUpgradeVer4::~TUpgradeVer4() = default;

// Sums the counts, not the rows: statuses 1, 0 and 3 give 4. The marker of a running upgrade is
// left out of the sum.
int TUpgradeVer4::CountPendingSteps()
{
    StartIfIdle(FTransaction);
    const QString running = QString::fromLatin1(UpgradeMarkerRunning);
    int count = 0;
    if (SelectExists(*FQuery, QStringLiteral("select ObjectName from Upgrade where not ObjectName in (?, ?)"),
                     {running, QString::fromLatin1(UpgradeMarkerCutOff)})) {
        count = SelectInteger(*FQuery, QStringLiteral("select Sum(Status) from Upgrade where ObjectName<>?"), {running});
    } else {
        // With no step rows in Upgrade the figure comes from the data itself: 1 for items with
        // unset fields and 1 for objects not granted to GUEST, so the result is 0, 1 or 2.
        count = SelectExists(*FQuery, QStringLiteral("Select 1 from Item where (ForceSN is null) or (SerialNumberType is null) "
                                                     "or (ManageExpired is null) or (ManageSN is null)"))
                    ? 1
                    : 0;
        if (SelectExists(*FQuery,
                         QStringLiteral("select RDB$Procedure_Name from RDB$Procedures where RDB$Procedure_Name not in "
                                        "(select RDB$Relation_Name from RDB$User_Privileges where RDB$User = 'GUEST' and "
                                        "RDB$Relation_Name is not null) union select distinct RDB$Relation_Name from "
                                        "RDB$Relation_Fields where (RDB$Relation_Name not containing '$') and "
                                        "RDB$Relation_Name not in (select RDB$Relation_Name from RDB$User_Privileges "
                                        "where RDB$User = 'GUEST')")))
            ++count;
    }
    // The transaction stays usable afterwards, but changes pending in it are now permanent and can
    // no longer be rolled back.
    if (FTransaction && FTransaction->InTransaction())
        FTransaction->CommitRetaining();
    return count;
}

// Setting CompanyNo to itself changes no value but locks the row until the transaction ends, which
// keeps a second upgrade or a user's edit out. A database error here becomes EUpgradeCompanyHeld,
// and no step has run yet.
void TUpgradeVer4::TakeCompanyRow()
{
    try {
        Run(*FExecQuery, QStringLiteral("update Company set CompanyNo = CompanyNo"));
    } catch (const Exception& e) {
        qWarning().noquote() << "The data upgrade cannot start: another user is changing the company data:"
                             << e.Message();
        throw EUpgradeCompanyHeld(DbAdminText::STR_DATA_UPGRADE_HELD.Text());
    }
}

bool TUpgradeVer4::RunStep(const TUpgradeStepInfo& info)
{
    const QString name = QString::fromLatin1(info.ClassName);
    // Added before the listener is told and the step is created, so a step that fails still has
    // its entry; the code below reaches it through back().
    FResults.push_back({name, false, true});
    if (OnStep)
        OnStep(name);
    std::unique_ptr<TUpgrade_Data> step = CreateUpgradeStep(name, FProgressBar, FTransaction, FDatabase);
    const bool available = step != nullptr;
    if (!step)
        step = std::make_unique<TUpgradeNotAvailable>(info, FProgressBar, FTransaction, FDatabase);
    // Lets others see the running step. The guard is declared after the step and so is destroyed
    // first, which clears the pointer before the object goes, also when an exception leaves this
    // method.
    FCurrentStep = step.get();
    struct Forget {
        TUpgrade_Data*& current;
        ~Forget() { current = nullptr; }
    } forget{FCurrentStep};
    bool ok = false;
    try {
        // Whatever a step leaves behind when it raises is undone here, also for steps that
        // keep no savepoint of their own.
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(FTransaction);
        // A step that returns false without raising is not undone here, so the status it raised
        // and the work it chose to keep remain.
        RunInSavepoint(q, [&] { ok = step->Execute(); });
    } catch (...) {
        FResults.back().Ran = available;
        FResults.back().Success = false;
        // Passed on to Execute, where it ends the list; a plain false lets the next step run.
        throw;
    }
    FResults.back().Ran = available;
    FResults.back().Success = ok;
    return ok;
}

bool TUpgradeVer4::Execute()
{
    FResults.clear();
    StartIfIdle(FTransaction);
    // Must come before the bounds are read: once the row is locked, nobody else can change them
    // between this reading and the restore.
    TakeCompanyRow();

    // Same order as the select below and as saved, since the three are matched by index.
    static const char* const periodColumns[] = {"EPeriodFromYYYY", "EPeriodFromPP", "EPeriodToYYYY",
                                                "EPeriodTopp",     "WPeriodFromYYYY", "WPeriodFromPP",
                                                "WPeriodToYYYY",   "WPeriodToPP",     "FiscalYear"};
    int saved[9] = {};
    ExecSQLValues(*FExecQuery, QStringLiteral("Select EPeriodFromYYYY, EPeriodFromPP, EPeriodToYYYY, EPeriodTopp,"
                                              "WPeriodFromYYYY, WPeriodFromPP, WPeriodToYYYY, WPeriodToPP, FiscalYear "
                                              "from Company "));
    // Null bounds, or a Company table without a row, leave zeros, and the restore skips zeros.
    if (!FExecQuery->Eof())
        for (int i = 0; i < 9; ++i)
            saved[i] = FExecQuery->Fields(i).IsNull() ? 0 : FExecQuery->Fields(i).AsInteger();
    FExecQuery->Close();

    const std::vector<TUpgradeStepInfo>& steps = UpgradeStepList();
    bool result = true;
    std::exception_ptr failure;
    try {
        result = RunStep(steps.front()) && result;
        // From here to the restore the steps see a company without period bounds and with this
        // fiscal year.
        Run(*FExecQuery, QStringLiteral("Update Company Set EPeriodFromYYYY=Null, EPeriodFromPP=Null, EPeriodToYYYY=Null, "
                                        "EPeriodTopp=Null,WPeriodFromYYYY=Null, WPeriodFromPP=Null, WPeriodToYYYY=Null, "
                                        "WPeriodToPP=Null, FiscalYear=1990"));
        // RunStep stands left of the && on purpose of evaluation: the other way round, one failed
        // step would short-circuit the rest of the list. An exception does stop it.
        for (std::size_t i = 1; i < steps.size(); ++i)
            result = RunStep(steps[i]) && result;
        if (result)
            SetApplicationVersion(*FExecQuery);
    } catch (...) {
        // Kept for later, because the bounds have to be restored and the transaction ended first.
        failure = std::current_exception();
        result = false;
    }

    // The period bounds come back whatever happened; then the run is kept and the company row
    // is free again.
    try {
        // Positive values go back; a bound that was null or 0 is left null.
        for (int i = 0; i < 9; ++i)
            if (saved[i] > 0)
                Run(*FExecQuery, QStringLiteral("Update Company Set %1=?").arg(QLatin1String(periodColumns[i])), {saved[i]});
        // Commits after a failed step as well. Finished steps keep their results and Status 0, so
        // a later run finds them done, and failed ones keep their raised counts.
        if (FTransaction->InTransaction())
            FTransaction->Commit();
    } catch (...) {
        // Reached when a bound could not be restored or the commit failed. The whole run is then
        // undone, which also brings the bounds back; an earlier failure takes precedence over this
        // one when reported.
        if (FTransaction->InTransaction())
            FTransaction->Rollback();
        if (!failure)
            failure = std::current_exception();
    }
    // Raised when the transaction is already over, so the caller has nothing to undo. The reload
    // below is skipped.
    if (failure)
        std::rethrow_exception(failure);

    // The program's global data read again from what the run left.
    try {
        // The upgrade is already committed at this point, so trouble in reading the data again is
        // reported as a warning and does not change the result.
        if (TCompanyData* company = GetCompanyData())
            company->Reload();
        if (TPreferenceData* preferences = GetPreferenceData())
            preferences->Reload();
        if (TUserPrivilage* privileges = GetUserPrivilage())
            privileges->Reload();
    } catch (const std::exception& e) {
        qWarning().noquote() << "Reading the company data again after the data upgrade failed:" << e.what();
    }
    TrimWorkingSet();
    return result;
}
