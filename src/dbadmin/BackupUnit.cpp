#include "dbadmin/BackupUnit.h"
#include "dbadmin/DbAdminText.h"
#include "dbadmin/IncompleteMark.h"
#include "core/DatabaseDM.h"
#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "fb/IBServices.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"
#include <algorithm>
#include <cstdio>
#include <optional>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProgressBar>
#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

Q_LOGGING_CATEGORY(lcBackup, "kestrova.dbadmin.backup")

namespace BackupText {
QString FailedToBackup()
{
    return QStringLiteral("Failed to backup !, check file %s \rand make sure not in read only property.");
}
QString FileNotFoundRemote()
{
    return QStringLiteral("File Not Found in Remote Computer %s !\rPlease check if the path location database is correct");
}
} // namespace BackupText

namespace {

bool BkpOnMainThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

void BkpStepBar(QProgressBar* bar)
{
    if (!bar || !BkpOnMainThread())
        return;
    const int next = bar->value() + 1;
    bar->setValue(next > bar->maximum() ? bar->minimum() : next);
}

QString BkpPassword(const QString& stored)
{
    return stored.isEmpty() ? QString() : DecryptDBPassword(stored);
}

QString BkpCanonical(const QString& file)
{
    const QFileInfo fi(file);
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? fi.absoluteFilePath() : c;
}

// True when the name is the company open in this program.
bool BkpIsOpenCompany(const QString& serverName, const QString& path)
{
    TIBDatabase* db = GetIBDatabase();
    if (!db || !db->Connected())
        return false;
    QString openServer, openPath;
    SplitServiceDatabaseName(db->DatabaseName(), openServer, openPath);
    if (openServer.isEmpty() != serverName.isEmpty())
        return false;
    if (!serverName.isEmpty())
        return openServer.compare(serverName, Qt::CaseInsensitive) == 0 && openPath.trimmed() == path.trimmed();
    return BkpCanonical(openPath) == BkpCanonical(path);
}

// A restore on a server that failed after the tool had created the target leaves a half-written
// company under the target name: it is dropped again. Only a database this run created is
// dropped (the tool says so); one that existed before is refused by the tool and never touched.
void BkpDropHalfRestored(const QString& server, const QString& target, const QString& userName, const QString& password,
                         const QStringList& output)
{
    const bool created = std::any_of(output.cbegin(), output.cend(), [&](const QString& line) {
        return line.contains(QLatin1String("created database")) && line.contains(target.trimmed());
    });
    if (!created)
        return;
    try {
        TIBDatabase db;
        db.SetDatabaseName(server + QLatin1Char(':') + target.trimmed());
        db.Params() << QStringLiteral("user_name=") + (userName.isEmpty() ? QStringLiteral("SYSDBA") : userName);
        if (!password.isEmpty())
            db.Params() << QStringLiteral("password=") + password;
        db.Open();
        db.DropDatabase();
    } catch (const Exception& e) {
        qCWarning(lcBackup) << "The half-restored database" << target << "could not be dropped:" << e.Message();
    }
}

// Takes the copy's backup mark away from a file just restored.
void BkpClearCopyBackupMark(const QString& restored, const QString& userName, const QString& password)
{
    TIBDatabase db;
    db.SetDatabaseName(restored);
    db.SetLoginPrompt(false);
    db.Params() << QStringLiteral("user_name=") + (userName.isEmpty() ? QStringLiteral("SYSDBA") : userName);
    if (!password.isEmpty())
        db.Params() << QStringLiteral("password=") + password;
    db.Open();
    {
        TIBTransaction tr;
        tr.SetDefaultDatabase(&db);
        tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        TIBSQL q;
        q.SetDatabase(&db);
        q.SetTransaction(&tr);
        tr.StartTransaction();
        try {
            // A backup of no company (the table is missing) holds no mark.
            q.SetSQLText(QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'UPGRADE'"));
            q.ExecQuery();
            const bool hasTable = !q.Eof();
            q.Close();
            if (hasTable)
                ClearCopyBackupMark(q);
            tr.Commit();
        } catch (...) {
            q.Close();
            if (tr.InTransaction())
                tr.Rollback();
            throw;
        }
    }
    db.Close();
}

} // namespace

QString BackupLocalFileOf(const QString& serverName, const QString& path)
{
    return serverName.trimmed().isEmpty() ? path : QString();
}

// ---------------------------------------------------------------- TBackUpDatabase

TBackUpDatabase::TBackUpDatabase() = default;
TBackUpDatabase::~TBackUpDatabase() = default;

bool TBackUpDatabase::Execute()
{
    FErrorMessage.clear();
    if (FProgressBar && BkpOnMainThread()) {
        FProgressBar->setValue(0);
        FProgressBar->setMaximum(100);
    }
    const bool mainThread = BkpOnMainThread();
    std::optional<THourGlass> hourGlass;
    if (mainThread)
        hourGlass.emplace();
    TIBBackupService service;
    bool ok = false;
    try {
        service.SetServerName(FServerName);
        const QString user = FUserName.isEmpty() ? QStringLiteral("SYSDBA") : FUserName;
        service.Params() = {QStringLiteral("user_name=") + user};
        const QString password = BkpPassword(FPassword);
        if (!password.isEmpty())
            service.Params() << QStringLiteral("password=") + password;
        service.Attach();
        service.Verbose = bool(OnOutputLine);
        service.Options = FRepairMode ? (TIBBackupService::IgnoreChecksums | TIBBackupService::IgnoreLimbo
                                         | TIBBackupService::NoGarbageCollection)
                                      : 0u;
        service.DatabaseName = FDatabaseName;
        service.BackupFile = {FBackupFile};
        service.OnOutputLine = OnOutputLine;
        service.OnWait = [this, mainThread] {
            if (OnProgressStep)
                OnProgressStep();
            else
                BkpStepBar(FProgressBar);
            if (mainThread)
                QCoreApplication::processEvents();
        };
        service.ServiceStart();
        service.WaitForEnd();
        ok = true;
    } catch (const Exception& e) {
        FErrorMessage = BackupText::FailedToBackup().replace(QStringLiteral("%s"), FDatabaseName) + QStringLiteral("\r\n")
                        + QStringLiteral(" (%1)").arg(e.Message());
        qCWarning(lcBackup) << "Backup of" << FDatabaseName << "failed:" << e.Message();
    }
    if (FProgressBar && mainThread)
        FProgressBar->setValue(0);
    try {
        service.Detach();
    } catch (const Exception&) {
        // The service ended with the attachment; nothing is left to free.
    }
    hourGlass.reset();
    return ok;
}

bool TdbBackup::BackupDatabase(const QString& serverName, const QString& databaseName, const QString& backupFile,
                               const QString& userName, const QString& storedPassword, QProgressBar* progressBar,
                               QString& errorMessage)
{
    TBackUpDatabase backup;
    backup.FProgressBar = progressBar;
    backup.FServerName = serverName;
    backup.FDatabaseName = databaseName;
    backup.FBackupFile = backupFile;
    backup.FUserName = userName;
    backup.FPassword = storedPassword;
    if (BkpOnMainThread())
        QCoreApplication::processEvents();
    const bool ok = backup.Execute();
    errorMessage = backup.FErrorMessage;
    return ok;
}

// ---------------------------------------------------------------- TdbRestore

QString TdbRestore::BackupToolPath()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/gbak");
    if (QFileInfo(beside).isExecutable())
        return beside;
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    return onPath.isEmpty() ? QStringLiteral("/usr/bin/gbak") : onPath;
}

bool TdbRestore::RestoreDatabase(const QString& serverName, const QString& targetName, const QString& backupFile,
                                 const QString& userName, const QString& storedPassword, int pageSize, bool raiseOnError,
                                 QProgressBar* progressBar)
{
    if (!backupFile.toUpper().contains(QLatin1String(".GBK")) || !targetName.toUpper().contains(QLatin1String(".GDB")))
        throw EAssertionFailed(QStringLiteral("A restore needs a .gbk backup file and a .gdb target"));
    Output.clear();
    const QString server = serverName.trimmed();
    const QString localTarget = BackupLocalFileOf(server, targetName);

    auto fail = [&](const QString& message) {
        if (raiseOnError)
            throw Exception(message);
        return false;
    };
    // Never over an existing file, nor over the company this program has open.
    if ((!localTarget.isEmpty() && QFileInfo::exists(localTarget)) || BkpIsOpenCompany(server, targetName)) {
        State = 2;
        return fail(DbAdminText::STR_DATABASE_EXISTS.Text());
    }
    if (!localTarget.isEmpty() && !QFileInfo(QFileInfo(localTarget).absolutePath()).isDir())
        return fail(DbAdminText::STR_FOLDER_NOT_FOUND.Text());
    if (!localTarget.isEmpty() && !QFileInfo::exists(backupFile))
        return fail(DbAdminText::STR_NOT_FOUND.Text().replace(QStringLiteral("%s"), backupFile));

    // A file on this computer is restored under a working name of this run alone and takes the
    // target name only when the restore is complete: no half-written company ever carries the
    // target name, and two restores onto one name at once never take each other's file.
    const QString working = localTarget.isEmpty()
        ? targetName
        : QFileInfo(localTarget).absolutePath() + QStringLiteral("/.") + QFileInfo(localTarget).fileName()
              + QStringLiteral(".%1-%2.restoring").arg(QCoreApplication::applicationPid()).arg(QRandomGenerator::global()->generate64(), 0, 16);

    QStringList args;
    args << QStringLiteral("-c") << QStringLiteral("-v") << QStringLiteral("-user")
         << (userName.isEmpty() ? QStringLiteral("SYSDBA") : userName);
    if (!server.isEmpty())
        args << QStringLiteral("-service") << server + QStringLiteral(":service_mgr");
    if (pageSize > 0)
        args << QStringLiteral("-page_size") << QString::number(pageSize);
    // The retries of a repair: the indexes come back inactive (duplicates a damage left behind
    // no longer stop the restore), and on the last try the constraints are not checked either.
    // Such a database is only a source for moving its rows into a new one.
    if (FRetryOption1 || FRetryOption2)
        args << QStringLiteral("-inactive");
    if (FRetryOption2)
        args << QStringLiteral("-no_validity");
    // The backup file reaches the tool as a file, never as one of its switches: a name on this
    // computer goes over in full, a name on the server that starts with a dash gets "./".
    QString backupArg = backupFile;
    if (server.isEmpty())
        backupArg = QFileInfo(backupFile).absoluteFilePath();
    else if (backupArg.startsWith(QLatin1Char('-')))
        backupArg.prepend(QStringLiteral("./"));
    args << backupArg << working;

    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The password goes through the environment, never onto the command line where every
    // user of the computer could read it.
    env.remove(QStringLiteral("ISC_PASSWORD"));
    const QString password = BkpPassword(storedPassword);
    if (!password.isEmpty())
        env.insert(QStringLiteral("ISC_PASSWORD"), password);
    tool.setProcessEnvironment(env);
    tool.setWorkingDirectory(QDir::currentPath());
    tool.setProcessChannelMode(QProcess::MergedChannels);
    // Nothing answers the tool's questions (a damaged file makes it ask for the next volume).
    tool.setStandardInputFile(QProcess::nullDevice());
#ifdef Q_OS_LINUX
    // A restore is of no use once this program is gone (nobody gives the file its name): the
    // tool ends with the thread that started it.
    tool.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
#endif
    if (progressBar) {
        progressBar->setValue(0);
        progressBar->setMaximum(100);
    }
    const bool mainThread = BkpOnMainThread();
    QByteArray pending;
    auto takeLines = [&](bool all) {
        pending += tool.readAll();
        int nl;
        while ((nl = pending.indexOf('\n')) >= 0 || (all && !pending.isEmpty())) {
            const QByteArray raw = nl >= 0 ? pending.left(nl) : pending;
            pending.remove(0, nl >= 0 ? nl + 1 : pending.size());
            const QString line = QString::fromLocal8Bit(raw).trimmed();
            if (line.isEmpty())
                continue;
            Output << line;
            if (OnOutputLine)
                OnOutputLine(line);
            BkpStepBar(progressBar);
        }
    };
    tool.start(BackupToolPath(), args);
    bool started = tool.waitForStarted(30000);
    QString startError;
    if (!started) {
        startError = tool.errorString();
    } else {
        while (!tool.waitForFinished(100)) {
            if (tool.state() == QProcess::NotRunning)
                break;
            takeLines(false);
            BkpStepBar(progressBar);
            if (mainThread)
                QCoreApplication::processEvents();
        }
        takeLines(true);
    }
    if (progressBar)
        progressBar->setValue(0);

    // A run is good only when the tool ran to its end, said so in its last words and ended with
    // exit code 0: through the services manager a backup file that breaks off part-way ends the
    // output early with exit code 0 and no error line.
    const bool exitedClean = started && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    const bool finished = std::any_of(Output.cbegin(), Output.cend(), [](const QString& line) {
        return line.contains(QLatin1String("finishing, closing, and going home"));
    });
    const bool ok = exitedClean && finished;
    if (ok && (OnRestored || !KeepsCopyBackupMark)) {
        const QString restored = localTarget.isEmpty() ? (server.isEmpty() ? targetName : server + QLatin1Char(':') + targetName) : working;
        try {
            if (!KeepsCopyBackupMark)
                BkpClearCopyBackupMark(restored, userName, password);
            if (OnRestored)
                OnRestored(restored);
        } catch (const std::exception& e) {
            if (!localTarget.isEmpty())
                QFile::remove(working);
            else
                BkpDropHalfRestored(server, targetName, userName, password, Output);
            const auto* shown = dynamic_cast<const Exception*>(&e);
            return fail(shown ? shown->Message() : QString::fromUtf8(e.what()));
        }
    }
    if (ok && !localTarget.isEmpty()) {
        // The name is claimed by creating it exclusively, then the restored file is moved over the
        // claim: a rename alone replaces a company another restore moved there a moment before
        // wherever the file system cannot refuse an existing target in one step.
        QFile claim(localTarget);
        if (!claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            QFile::remove(working);
            // Another restore made the company under this name meanwhile: it stays as it is.
            if (QFileInfo::exists(localTarget)) {
                State = 2;
                return fail(DbAdminText::STR_DATABASE_EXISTS.Text());
            }
            return fail(QStringLiteral("Cannot move the restored database to %1").arg(localTarget));
        }
        claim.close();
        if (std::rename(QFile::encodeName(working).constData(), QFile::encodeName(localTarget).constData()) != 0) {
            QFile::remove(localTarget);
            QFile::remove(working);
            return fail(QStringLiteral("Cannot move the restored database to %1").arg(localTarget));
        }
    }
    if (ok)
        return true;

    if (!localTarget.isEmpty())
        QFile::remove(working);
    else if (started)
        BkpDropHalfRestored(server, targetName, userName, password, Output);
    // The tool's verbose lines say what it did; the lines that say what went wrong are its errors
    // (or, when it named none, its last lines).
    QStringList told;
    for (const QString& line : std::as_const(Output))
        if (line.contains(QLatin1String("ERROR")) || line.contains(QLatin1String("already exist")))
            told << line;
    if (told.isEmpty() && exitedClean)
        told << QStringLiteral("The backup file %1 ends before the restore was complete: it is damaged or incomplete.")
                    .arg(backupFile);
    if (told.isEmpty())
        told = Output.mid(std::max<qsizetype>(0, Output.size() - 5));
    const QString text = started ? told.join(QLatin1Char('\n')) : startError;
    qCWarning(lcBackup) << "Restore of" << backupFile << "failed:" << text;
    if (text.contains(QLatin1String("already exist")))
        State = 2;
    if (!raiseOnError)
        return false;
    if (text.contains(QLatin1String("already exist")))
        throw Exception(DbAdminText::STR_DATABASE_EXISTS.Text());
    if (!text.contains(QLatin1String("cannot open")) || server.isEmpty())
        throw Exception(text.isEmpty() ? QStringLiteral("The restore failed") : text);
    const QString host = server.section(QLatin1Char('/'), 0, 0);
    throw Exception(BackupText::FileNotFoundRemote().replace(QStringLiteral("%s"), host));
}

// ---------------------------------------------------------------- TThreadBackup

TThreadBackup::TThreadBackup(const QString& serverName, const QString& databaseName, const QString& backupFile,
                             const QString& userName, const QString& storedPassword, QProgressBar* progressBar)
    : FServerName(serverName), FDatabaseName(databaseName), FBackupFile(backupFile), FUserName(userName),
      FPassword(storedPassword), FProgressBar(progressBar)
{
}

void TThreadBackup::run()
{
    TBackUpDatabase backup;
    backup.FServerName = FServerName;
    backup.FDatabaseName = FDatabaseName;
    backup.FBackupFile = FBackupFile;
    backup.FUserName = FUserName;
    backup.FPassword = FPassword;
    QProgressBar* bar = FProgressBar;
    backup.OnProgressStep = [bar] {
        if (bar)
            QMetaObject::invokeMethod(bar, [bar] { BkpStepBar(bar); }, Qt::QueuedConnection);
    };
    const bool ok = backup.Execute();
    if (OnBackupDone)
        OnBackupDone(this, ok, backup.FErrorMessage);
}
