/*
 * Runs a test of this same program in a child process, kills it at a chosen moment of its work and
 * judges the database file it leaves behind. The child announces the start of its work by creating
 * a mark file, and the parent counts the time from there. A run left to its end measures the work,
 * KillMoments spreads kills over that length, and JudgeLeftFile sorts each result by opening the
 * file as the program does. Further helpers look at tables and at processes that still hold files.
 */
#include "KilledRun.h"
#include "FirebirdServer.h"
#include "ScriptedDialogs.h"
#include "dbadmin/DataFileModule.h"
#include "dbadmin/IncompleteMark.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <algorithm>
#include <optional>
#include <cstdlib>
#include <unistd.h>

namespace testsupport {

// Carries the path of the mark file from parent to child; the stage name is appended to it.
const char* const KillBegunVariable = "KESTROVA_KILL_BEGUN";

// Only the existence of the empty file matters. Without the variable nothing happens, so the same
// work can also run outside RunChild.
void SayKillableWorkBegins(const QString& stage)
{
    const char* path = std::getenv(KillBegunVariable);
    if (!path)
        return;
    QFile f(QString::fromLocal8Bit(path) + stage);
    if (f.open(QIODevice::WriteOnly))
        f.close();
}

// The stage must equal the one the child passes to SayKillableWorkBegins, or the mark is never
// seen. A negative killAfterMs lets the work run to its end. If the child cannot be started, only
// Output is filled, with the reason.
TChildRun RunChild(const QString& test, const QMap<QString, QString>& environment, qint64 killAfterMs, const QString& stage)
{
    TChildRun run;
    QTemporaryDir marks(QDir::tempPath() + QStringLiteral("/kestrova-kill-XXXXXX"));
    const QString said = marks.path() + QStringLiteral("/begun");
    const QString begun = said + stage;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        env.insert(it.key(), it.value());
    // Set after the caller's variables, so it replaces an entry of the same name among them.
    env.insert(QString::fromLatin1(KillBegunVariable), said);
    // The embedded engine keeps its shared memory (lock tables, the user mapping) in files
    // every engine on the computer maps; a process killed while it holds one of their mutexes
    // leaves it held for good, and every other engine waits on it. The child's are its own.
    const QString lock = marks.path() + QStringLiteral("/lock");
    QDir().mkpath(lock);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), lock);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Disabled tests are allowed to run, so the child's test can be one that an ordinary run
    // skips.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + test, QStringLiteral("--gtest_also_run_disabled_tests")});
    if (!child.waitForStarted(30000)) {
        run.Output = child.errorString();
        return run;
    }
    // The child's start (a Qt application, the test framework) is no part of the work.
    QElapsedTimer waiting;
    waiting.start();
    // Short waits notice the mark within a few milliseconds. The loop also ends if the child exits
    // or two minutes pass.
    while (!QFile::exists(begun) && child.state() != QProcess::NotRunning && waiting.elapsed() < 120000)
        child.waitForFinished(2);
    // Checked again after the loop, as a quick child may have made the mark and ended between two
    // looks.
    run.Began = QFile::exists(begun);
    QElapsedTimer work;
    work.start();
    if (run.Began && killAfterMs >= 0) {
        // Waits in slices of at most 5 ms; with 3 ms left the slice is 4 ms. A child that ends
        // first stops the loop.
        while (work.elapsed() < killAfterMs && child.state() != QProcess::NotRunning)
            child.waitForFinished(int(std::min<qint64>(5, killAfterMs - work.elapsed() + 1)));
    } else if (run.Began) {
        // A run left to its end that does not end in minutes hangs: it is killed all the same.
        child.waitForFinished(180000);
    }
    run.WorkMs = work.elapsed();
    // Reached with a running child when the kill moment has come, when a full run hangs, or when
    // the mark never appeared. A child that ended by itself gets Finished and ExitCode instead of
    // KilledAtMs.
    if (child.state() != QProcess::NotRunning) {
        run.KilledAtMs = work.elapsed();
        child.kill();  // SIGKILL
        child.waitForFinished(30000);
    } else {
        run.Finished = child.exitStatus() == QProcess::NormalExit;
        run.ExitCode = child.exitCode();
    }
    run.Output = QString::fromLocal8Bit(child.readAll());
    return run;
}

// The same seed gives the same moments. With 5 rounds and 400 ms of work they are 0, three values
// from 0 to 399, and 450. One round gives just 0.
QList<qint64> KillMoments(int rounds, qint64 workMs, quint32 seed)
{
    QRandomGenerator random(seed);
    QList<qint64> moments;
    moments << 0;
    for (int i = 1; i < rounds - 1; ++i)
        moments << qint64(random.bounded(quint32(std::max<qint64>(1, workMs))));
    // Lies past the measured work, so that one round tries a kill at or after the end.
    if (rounds > 1)
        moments << workMs + 50;
    return moments;
}

namespace {

// The server part ("host/port", empty for a file on this computer) and the path of a name.
void SplitServerName(const QString& name, QString& server, QString& path)
{
    // A colon at index 1 is taken as a drive letter, not a server: localhost/3051:/tmp/a.fdb
    // splits into localhost/3051 and /tmp/a.fdb, while C:/a.fdb stays a plain path.
    const int colon = int(name.indexOf(QLatin1Char(':')));
    server = colon > 1 ? name.left(colon) : QString();
    path = colon > 1 ? name.mid(colon + 1) : name;
}

// To be called before Open, since the name and the sign-in parameters are used for attaching.
void SignInAsSysdba(TIBDatabase& db, const QString& name)
{
    db.SetDatabaseName(name);
    db.Params() << QStringLiteral("user_name=SYSDBA") << QStringLiteral("password=") + TestFirebirdServer::SysdbaPassword();
}

} // namespace

// Opens the file by the program's own command and reports whether it exists, whether it opened
// and, if not, why. Existence is looked up on this computer's disk, also for a server name, so the
// server has to share that disk.
TOpening OpenThroughProgram(const QString& name)
{
    TOpening result;
    QString server, path;
    SplitServerName(name, server, path);
    result.Exists = QFileInfo::exists(path);
    if (!result.Exists)
        return result;
    TIBDatabase company;
    TDLLData data;
    data.Database = &company;
    data.DBInfo.IsLocal = server.isEmpty();
    data.DBInfo.ServerName = server.isEmpty() ? QStringLiteral("LOCALHOST") : server;
    data.DBInfo.ServerUser = QStringLiteral("SYSDBA");
    // A server's name carries its port; a server that does not answer is told in a message box,
    // answered here.
    std::optional<ScriptedDialogs> dialogs;
    if (!server.isEmpty()) {
        // The port is the part after the slash, 3051 for localhost/3051.
        data.DBInfo.Port = server.section(QLatin1Char('/'), 1).toInt();
        // Also writes the matching key to the key file, which has to happen before the command
        // runs.
        data.DBInfo.ServerPassword = StoredServerPassword(TestFirebirdServer::SysdbaPassword());
        dialogs.emplace();
        for (int i = 0; i < 3; ++i)
            dialogs->Answer(mrOk);
    }
    data.DBInfo.DatabaseName = name;
    data.Silent = 0;
    try {
        ExecuteDataFileModule(DataFileCommand::OpenCompany, data);
        // The connection itself decides, as the command may return without an exception and
        // without having connected.
        result.Opened = company.Connected();
        if (!result.Opened)
            result.Refusal = QStringLiteral("not connected");
    } catch (const Exception& e) {
        result.Refusal = e.Message();
    }
    if (company.Connected())
        company.Close();
    return result;
}

// Sets either Kind, for a state the file may be left in, or Fault, for one it may not. The refusal
// text is compared first; the direct attach then tells a file that is no database from one refused
// for some other reason. The caller's comparison runs only on a file that opened and has tables.
TLeftFile JudgeLeftFile(const QString& path, const std::function<QString(const QString& path)>& differenceFromWhole)
{
    TLeftFile left;
    const TOpening opening = OpenThroughProgram(path);
    if (!opening.Exists) {
        left.Kind = QStringLiteral("none");
    } else if (!opening.Opened) {
        if (opening.Refusal == IncompleteFileText())
            left.Kind = QStringLiteral("unfinished");
        else if (!AttachesAsDatabase(path))
            left.Kind = QStringLiteral("no database");
        else
            left.Fault = QStringLiteral("refused for another reason: ") + opening.Refusal;
    } else {
        QStringList tables = UserTables(path);
        // A file whose only table is UPGRADE counts as holding no company.
        tables.removeAll(QStringLiteral("UPGRADE"));
        if (tables.isEmpty()) {
            left.Kind = QStringLiteral("no company");
        } else {
            const QString difference = differenceFromWhole(path);
            if (difference.isEmpty())
                left.Kind = QStringLiteral("whole");
            else
                left.Fault = QStringLiteral("opened as a company but not whole: ") + difference;
        }
    }
    return left;
}

// QMap iterates in key order, so equal counts give equal text: whole 3 and none 2 become "none=2,
// whole=3".
QString Tally(const QMap<QString, int>& kinds)
{
    QStringList parts;
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
        parts << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
    return parts.join(QStringLiteral(", "));
}

// Asks only the engine, without the program's own checks, so a file that OpenThroughProgram
// refuses may still attach here.
bool AttachesAsDatabase(const QString& path)
{
    try {
        TIBDatabase db;
        SignInAsSysdba(db, path);
        db.Open();
        db.Close();
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// Failures are not raised: the list keeps what was read until then and is empty if the file did
// not attach.
QStringList UserTables(const QString& path)
{
    QStringList tables;
    try {
        TIBDatabase db;
        SignInAsSysdba(db, path);
        db.Open();
        TIBTransaction tr;
        tr.SetDefaultDatabase(&db);
        tr.StartTransaction();
        TIBSQL q;
        q.SetDatabase(&db);
        q.SetTransaction(&tr);
        // A null system flag counts as a user table; the trim removes the padding of the name
        // column. Views are listed too, as they are in the same system table.
        q.SetSQLText(QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1"));
        for (q.ExecQuery(); !q.Eof(); q.Next())
            tables << q.Fields(0).AsString();
        q.Close();
        tr.Commit();
        db.Close();
    } catch (const Exception&) {
    }
    return tables;
}

// Goes through the open descriptors under /proc and gives one "pid path" entry for each process
// found, leaving out this one. The folder is made canonical because the links there show resolved
// paths. Processes whose descriptors may not be read do not appear.
QStringList ProcessesHoldingFilesIn(const QString& folder)
{
    QStringList holders;
    const QString prefix = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
    const QString self = QString::number(::getpid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        // Keeps the numeric folders, which are the processes, and drops others such as /proc/net.
        pid.toInt(&number);
        if (!number || pid == self)
            continue;
        QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
        // The System filter is needed to list links whose target cannot be found by name, such as
        // sockets and deleted files.
        for (const QString& fd : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
            const QString target = QFileInfo(fds.filePath(fd)).symLinkTarget();
            if (target.startsWith(prefix)) {
                holders << QStringLiteral("%1 %2").arg(pid, target);
                break;
            }
        }
    }
    return holders;
}

} // namespace testsupport
