/*
 * Holds what one cut-off run works with: a connection, transaction and statement for each of the
 * two company files, the cut-off date and the log. The constructor connects to the old file, or
 * takes over the caller's connection, and starts a transaction there; the new file's side is only
 * prepared and has to be opened and started later. The steps then share these statements, commit
 * through the helpers here and have the queued balance changes applied. At the end, uncommitted
 * work in both files is rolled back and an unwritten log is written.
 */
#include "transfer/CutOffContext.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "transfer/CutOffText.h"
#include "dbadmin/DbCreate.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "posting/UpdateThread.h"
#include "rtl/SysUtils.h"
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTextStream>

Q_LOGGING_CATEGORY(lcCutOffContext, "kestrova.cutoff.context")

QDate PeriodEndOnOrBefore(const QDate& date)
{
    if (date.day() == date.daysInMonth())
        return date;
    // The day before the first of the month is the previous month's end whatever its length: 15
    // March 2023 gives 28 February 2023.
    return QDate(date.year(), date.month(), 1).addDays(-1);
}

// ---------------------------------------------------------------- TErrorLog

TErrorLog::TErrorLog(const TDBInfo& info) : FInfo(info) {}

// A run that ends early, by an exception for instance, still leaves its lines on disk this way.
TErrorLog::~TErrorLog()
{
    if (!FWritten)
        WriteFile();
}

QString TErrorLog::GetFileName()
{
    // The name holds the time to the second, so it is built once; a second build would point to
    // another file.
    if (FFileName.isEmpty()) {
        QString folder = FFolder.isEmpty() ? GetUserDataFolder() : FFolder;
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        // The company file's own name, whatever server or folder it lies in.
        QString name = FInfo.DatabaseName;
        // Cuts off a server but keeps a drive letter: "srv:C:\Data\Firm.fdb" is cut after its last
        // colon, at index 5, while in "C:\Data\Firm.fdb" the colon at index 1 is followed by a
        // backslash and stays. Both end as "Firm".
        const int colon = name.lastIndexOf(QLatin1Char(':'));
        if (colon > 1 || (colon == 1 && name.size() > 2 && name.at(2) != QLatin1Char('\\') && name.at(2) != QLatin1Char('/')))
            name = name.mid(colon + 1);
        name = QFileInfo(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();
        FFileName = QStringLiteral("%1%2_CutOff%3.log")
                        .arg(folder, name, QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyhhmmss")));
    }
    return FFileName;
}

void TErrorLog::WriteFile()
{
    // A run without errors or warnings leaves no file behind.
    if (Errors.isEmpty() && Warnings.isEmpty())
        return;
    QFile file(GetFileName());
    if (!file.open(QIODevice::Append | QIODevice::Text)) {
        qCWarning(lcCutOffContext) << "The cut-off log cannot be written:" << file.fileName() << file.errorString();
        return;
    }
    QTextStream out(&file);
    out << '\n';
    for (const QString& line : std::as_const(Errors))
        out << line << '\n';
    out << '\n';
    if (!Warnings.isEmpty()) {
        out << CutOffText::STR_WARNING_HEADING.Text() << '\n';
        for (const QString& line : std::as_const(Warnings))
            out << line << '\n';
        out << '\n';
    }
    // The stream buffers its text, so a full disk may show only at the flush; the check has to
    // come after it.
    out.flush();
    if (out.status() != QTextStream::Ok || file.error() != QFileDevice::NoError) {
        qCWarning(lcCutOffContext) << "The cut-off log was cut short:" << file.fileName() << file.errorString();
        return;
    }
    FWritten = true;
}

// ---------------------------------------------------------------- TReffCutOff

TReffCutOff::TReffCutOff(const QString& oldFileName, TIBDatabase* oldDatabase, const TDBInfo& info)
    : FOldFileName(oldFileName), FInfo(info)
{
    // Only a name with a colon gets the port, and not when "/<port>" already stands in it.
    if (FInfo.Port > 0 && FOldFileName.contains(QLatin1Char(':')) && !FOldFileName.contains(QStringLiteral("/%1").arg(FInfo.Port)))
        FOldFileName = AddPortToServer(FOldFileName, FInfo.Port);
    FSharesOldDatabase = oldDatabase != nullptr;
    if (FSharesOldDatabase) {
        FOldDatabase = oldDatabase;
    } else {
        FOwnOldDatabase = std::make_unique<TIBDatabase>();
        FOldDatabase = FOwnOldDatabase.get();
        ConnectDatabase(*FOldDatabase, FOldFileName);
    }
    FOldTransaction = std::make_unique<TIBTransaction>();
    SetupTransaction(*FOldTransaction, *FOldDatabase);
    FOldSQL = std::make_unique<TIBSQL>();
    FOldSQL->SetDatabase(FOldDatabase);
    FOldSQL->SetTransaction(FOldTransaction.get());
    FNewDatabase = std::make_unique<TIBDatabase>();
    // The empty name sets the sign-in without connecting. The new transaction is therefore set up
    // by hand below: SetupTransaction would also start it, which needs an open connection.
    ConnectDatabase(*FNewDatabase, QString());
    FNewTransaction = std::make_unique<TIBTransaction>();
    FNewTransaction->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    FNewTransaction->SetDefaultAction(TTransactionAction::TARollback);
    FNewTransaction->SetDefaultDatabase(FNewDatabase.get());
    FNewSQL = std::make_unique<TIBSQL>();
    FNewSQL->SetDatabase(FNewDatabase.get());
    FNewSQL->SetTransaction(FNewTransaction.get());
    FErrorLog = std::make_unique<TErrorLog>(FInfo);
}

TReffCutOff::~TReffCutOff()
{
    FOldSQL->Close();
    FNewSQL->Close();
    // Each rollback has its own try, so that a failure on the new file does not keep the old one
    // from being rolled back, and no exception leaves the destructor.
    for (TIBTransaction* tr : {FNewTransaction.get(), FOldTransaction.get()}) {
        try {
            if (tr->InTransaction())
                tr->Rollback();
        } catch (const std::exception& e) {
            qCWarning(lcCutOffContext) << "Rollback at the end of the cut-off failed:" << e.what();
        }
    }
    try {
        if (FNewDatabase->Connected())
            FNewDatabase->Close();
        if (FOwnOldDatabase && FOwnOldDatabase->Connected())
            FOwnOldDatabase->Close();
    } catch (const std::exception& e) {
        qCWarning(lcCutOffContext) << "Disconnecting at the end of the cut-off failed:" << e.what();
    }
    // Statements were given plain pointers to their transactions, so they go first, while the
    // connections still exist.
    FOldSQL.reset();
    FNewSQL.reset();
    FOldTransaction.reset();
    FNewTransaction.reset();
}

void TReffCutOff::ConnectDatabase(TIBDatabase& database, const QString& name) const
{
    database.SetDatabaseName(name);
    database.SetLoginPrompt(false);
    database.SetSQLDialect(3);
    // Cleared first, so that a second call on the same connection does not pile up sign-in
    // entries.
    database.Params().clear();
    database.Params() << QStringLiteral("user_name=") + (FInfo.ServerUser.isEmpty() ? QStringLiteral("SYSDBA") : FInfo.ServerUser);
    const QString password = ConnectionPassword(FInfo);
    if (!password.isEmpty())
        database.Params() << QStringLiteral("password=") + password;
    if (!name.isEmpty())
        database.Open();
}

void TReffCutOff::SetupTransaction(TIBTransaction& transaction, TIBDatabase& database)
{
    transaction.SetDefaultDatabase(&database);
    transaction.SetDefaultAction(TTransactionAction::TARollback);
    // With nowait a lock held by another attachment raises an error at once instead of stalling
    // the run.
    transaction.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    if (!transaction.InTransaction())
        transaction.StartTransaction();
}

QDate TReffCutOff::GetCutOffDate(const QDate& today)
{
    if (FCutOffDate.isValid())
        return FCutOffDate;
    // On 10 May 2024 this gives 31 December 2023; a company that started on 1 March 2024 gets 31
    // December 2024 instead. The result is kept, so later calls ignore their argument.
    QDate date = today.month() == 12 && today.day() == 31 ? today : QDate(today.year() - 1, 12, 31);
    const QDate start = GetCompanyStartDate(*FOldSQL).ToQDate();
    FOldSQL->Close();
    if (start.isValid() && date < start)
        date = QDate(start.year(), 12, 31);
    FCutOffDate = date;
    return FCutOffDate;
}

int TReffCutOff::ReadCostMethod()
{
    const QString text = SelectText(*FOldSQL, QStringLiteral("Select RESERVED3 from COMPANY"));
    CostMethod = text == QLatin1String("FIFO") ? 2 : 1;
    return CostMethod;
}

QString TReffCutOff::CostMethodText() const
{
    // A method not chosen yet (0) also reads as AVERAGE.
    return CostMethod == 2 ? QStringLiteral("FIFO") : QStringLiteral("AVERAGE");
}

void TReffCutOff::StepProgress() const
{
    if (OnProgress)
        OnProgress();
}

void TReffCutOff::CommitAndRestart(TIBTransaction& transaction)
{
    if (transaction.InTransaction()) {
        transaction.Commit();
        TrimWorkingSet();
    }
    transaction.StartTransaction();
}

void TReffCutOff::CommitRetaining(TIBTransaction& transaction) const
{
    StepProgress();
    // Without an active transaction nothing is committed and nothing is started, unlike in
    // CommitAndRestart.
    if (transaction.InTransaction()) {
        transaction.CommitRetaining();
        TrimWorkingSet();
        StepProgress();
    }
}

void TReffCutOff::RebuildHistories(TIBSQL& statement) const
{
    TGLHist_Update ledger;
    TItemHist_Update items;
    ledger.OnStep = [this] { StepProgress(); };
    items.OnStep = ledger.OnStep;
    // The old file is the cut-off's alone (the wizard refuses while others are signed in), the
    // new one is this run's: the rebuild lock is taken only to keep a late workstation out.
    items.TryLock(statement);
    // One kind of update can queue work for another, so the rounds go on until all four find
    // nothing. Each call stands left of the "||": the other way round, a true flag would skip it.
    for (;;) {
        bool worked = ledger.ApplyGLHistUpdates(statement, nullptr);
        worked = items.ApplyItemHistUpdates(statement, nullptr) || worked;
        worked = TItemHist_Update::FoldItemState(statement) || worked;
        worked = items.RecalcChangedCosts(statement, nullptr, statement.Transaction()) || worked;
        if (!worked)
            break;
    }
    statement.Close();
}
