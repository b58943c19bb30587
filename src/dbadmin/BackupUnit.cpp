#include "dbadmin/BackupUnit.h"
#include "dbadmin/DbAdminText.h"
#include "core/DatabaseDM.h"
#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "fb/IBServices.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"
#include <optional>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProgressBar>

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

    // A file on this computer is restored under a working name and takes the target name only
    // when the restore is complete: no half-written company ever carries the target name.
    const QString working = localTarget.isEmpty()
        ? targetName
        : QFileInfo(localTarget).absolutePath() + QStringLiteral("/.") + QFileInfo(localTarget).fileName()
              + QStringLiteral(".restoring");
    if (!localTarget.isEmpty())
        QFile::remove(working);

    QStringList args;
    args << QStringLiteral("-c") << QStringLiteral("-v") << QStringLiteral("-user")
         << (userName.isEmpty() ? QStringLiteral("SYSDBA") : userName);
    if (!server.isEmpty())
        args << QStringLiteral("-service") << server + QStringLiteral(":service_mgr");
    if (pageSize > 0)
        args << QStringLiteral("-page_size") << QString::number(pageSize);
    args << backupFile << working;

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

    // A run is good only when the tool ran to its end and said so with exit code 0.
    const bool ok = started && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    if (ok && !localTarget.isEmpty()) {
        if (!QFile::rename(working, localTarget)) {
            QFile::remove(working);
            return fail(QStringLiteral("Cannot move the restored database to %1").arg(localTarget));
        }
    }
    if (ok)
        return true;

    if (!localTarget.isEmpty())
        QFile::remove(working);
    // The tool's verbose lines say what it did; the lines that say what went wrong are its errors
    // (or, when it named none, its last lines).
    QStringList told;
    for (const QString& line : std::as_const(Output))
        if (line.contains(QLatin1String("ERROR")) || line.contains(QLatin1String("already exist")))
            told << line;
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
