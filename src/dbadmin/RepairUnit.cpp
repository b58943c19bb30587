/*
 * Repairs a damaged database file in stages, going on to the next only when the last did not bring
 * a sound file. RepairSteps validates the file, mends it in place, then backs it up and restores
 * it under a new name, and as a last resort moves the rows into a new database through the
 * TMoveDataUnit object. Repair sets the shared state of a run (file, server, connection data, kept
 * copy, mended flag) and calls PutBack when the steps fail or throw. One validation service object
 * serves both checking and mending, so each use attaches it anew and detaches it afterwards.
 * QuickValidate stands apart from this chain and yields only the first report line or a code.
 */
#include "dbadmin/RepairUnit.h"
#include "dbadmin/BackupUnit.h"
#include "dbadmin/DbAdminText.h"
#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBServices.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include <cstdio>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QPlainTextEdit>
#include <optional>

Q_LOGGING_CATEGORY(lcRepair, "kestrova.dbadmin.repair")

namespace RepairText {
// The texts, one line a text, are listed in RepairText.def: TEXT_KEYED(NAME, "KEY", "English").
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "dbadmin/RepairText.def"
#undef TEXT_KEYED

// The message tables translate these texts.
const TResStringGroup RepairTexts{
#define TEXT_KEYED(name, key, english) &name,
#include "dbadmin/RepairText.def"
#undef TEXT_KEYED
};
} // namespace RepairText

using namespace RepairText;

namespace {

// Status codes of a validation that could not start.
constexpr int64_t RprBadDpbContent = 335544325; // another attachment keeps the validation out
constexpr int64_t RprIoError = 335544344;       // the file could not be opened or read
// "Summary of validation errors": the validation ran and found something; the service ends in
// failure with its report as the status (at the start already when the engine was quick).
constexpr int64_t RprValidationSummary = 335740952;

// The report lines of a validation that ended with its summary.
QStringList RprReportLines(const EIBError& error)
{
    QStringList lines;
    // Blank lines are dropped and trim also takes a trailing carriage return, so a message of
    // blank lines alone gives an empty list.
    for (const QString& line : error.Message().split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

void RprPump()
{
    // Does nothing without an application object. Otherwise pending events run right here, in the
    // middle of a repair step, which is how a cancel click can be noticed while the engine works.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

bool RprHasGui()
{
    // A plain QCoreApplication fails the cast, so hourglass and input dialog are skipped in a
    // program without widgets.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

QString RprArg(const TResString& text, const QString& value)
{
    // Each %s takes the value and other percent signs stay as they are, so a path that itself
    // contains something like %1 comes through unchanged.
    return text.Text().replace(QLatin1String("%s"), value);
}

int RprLastSeparator(const QString& path)
{
    // Both separators count on every platform, since the path may belong to a server of another
    // system. Without a separator the result is -1, and the callers' + 1 turns that into 0: an
    // empty folder and the whole path as the name.
    return int(std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))));
}

// An answer as the repair takes it: its file name alone, ".GDB" added unless it has it.
QString RprNameOfAnswer(const QString& answer)
{
    // A folder typed with the answer is cut off; callers put the damaged file's folder in front.
    // Another extension is kept and extended: "new.gdb" stays, "new" becomes "new.GDB" and
    // "new.fdb" becomes "new.fdb.GDB". An empty result tells AskName to ask again.
    QString name = RepairFileNameOf(answer.trimmed());
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    const QString ext = dot >= 0 ? name.mid(dot).toUpper() : QString();
    if (!name.isEmpty() && ext != QLatin1String(".GDB"))
        name += QStringLiteral(".GDB");
    return name;
}

} // namespace

QString RepairFolderOf(const QString& path)
{
    // The closing separator stays on, so callers append a file name directly.
    return path.left(RprLastSeparator(path) + 1);
}

QString RepairFileNameOf(const QString& path)
{
    return path.mid(RprLastSeparator(path) + 1);
}

TRepairDB::TRepairDB(QPlainTextEdit* logMemo)
    : FService(std::make_unique<TIBValidationService>()), FLogMemo(logMemo), FMover(std::make_unique<TMoveDataUnit>())
{
    // The log handler holds a plain pointer to this object, which owns the mover and so outlives
    // it. Pumping after each message keeps the window alive during a long move.
    FMover->StopOnError = true;
    FMover->OnMessage = [this](const QString& text) {
        Log(text);
        RprPump();
    };
}

TRepairDB::~TRepairDB()
{
    // An exception leaving a destructor would end the program, so a failed detach is swallowed.
    try {
        FService->Detach();
    } catch (const Exception&) {
        // The handle is gone either way.
    }
}

void TRepairDB::SetServer(const QString& text)
{
    // Only the part before the first backslash counts: "srv\share" gives "srv". An empty name
    // switches to local, but a name given here does not switch local off.
    const int slash = int(text.indexOf(QLatin1Char('\\')));
    FServerName = (slash < 0 ? text : text.left(slash)).trimmed();
    if (FServerName.isEmpty())
        FLocal = true;
}

QString TRepairDB::ServerName() const
{
    return Local() ? QString() : FServerName;
}

QString TRepairDB::ServerNameWithPort() const
{
    const QString server = ServerName();
    // A server text with a slash is taken to carry its port already. With port 3051 "srv" becomes
    // "srv/3051", while "srv/3052" stays as it is; a port of 0 or less adds nothing.
    if (server.isEmpty() || FConnection.Port <= 0 || server.contains(QLatin1Char('/')))
        return server;
    return QStringLiteral("%1/%2").arg(server).arg(FConnection.Port);
}

QString TRepairDB::FullName(const QString& path) const
{
    // A local file keeps its bare path; a remote one reads like "srv/3051:/data/firm.gdb".
    const QString server = ServerNameWithPort();
    return server.isEmpty() ? path : server + QLatin1Char(':') + path;
}

QString TRepairDB::RepairFileName(const QString& path, const QDateTime& now)
{
    // The stamp goes before the last dot: "firm.old.gdb" becomes "firm.old_Repair_", twelve digits
    // for day, month, two-digit year, hour, minute and second, then ".gdb". A name without a dot
    // comes back unchanged, with no stamp.
    const QString name = RepairFileNameOf(path);
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    if (dot < 0)
        return name;
    return name.left(dot) + QStringLiteral("_Repair_") + now.toString(QStringLiteral("ddMMyyhhmmss")) + name.mid(dot);
}

void TRepairDB::Log(const QString& text)
{
    qCInfo(lcRepair).noquote() << text;
    if (FLogMemo) {
        // The empty paragraph sets the entries apart in the memo; the other two outputs get the
        // text alone.
        FLogMemo->appendPlainText(QString());
        FLogMemo->appendPlainText(text);
    }
    if (OnLog)
        OnLog(text);
}

void TRepairDB::CancelPoint()
{
    // Without a handler nothing cancels. The EAbort passes through RepairSteps up to Repair, which
    // puts the file back if it was mended and throws on, so this may only be called between steps,
    // when no service is working on the file.
    bool cancel = false;
    if (OnCancelQuery)
        OnCancelQuery(cancel);
    if (cancel) {
        Log(STR_CANCELLED.Text());
        throw EAbort(STR_CANCELLED.Text());
    }
}

void TRepairDB::Attach()
{
    // The service object is used again for each validation and mend, so an attachment left from
    // the step before is given up first.
    if (FService->Active())
        FService->Detach();
    FService->SetServerName(ServerNameWithPort());
    const QString user = FConnection.ServerUser.isEmpty() ? QStringLiteral("SYSDBA") : FConnection.ServerUser;
    std::optional<THourGlass> hourGlass;
    if (RprHasGui())
        hourGlass.emplace();
    // The assignment replaces the whole list, so user and password of an earlier attach do not
    // pile up; the password line must therefore come after it.
    FService->Params() = {QStringLiteral("user_name=") + user};
    if (!FConnection.ServerPassword.isEmpty())
        FService->Params() << QStringLiteral("password=") + DecryptDBPassword(FConnection.ServerPassword);
    FService->Attach();
}

QString TRepairDB::StartFailure(const EIBError& error, bool log)
{
    // Turns a failed start into the code the callers branch on: -2 when another attachment is in
    // the way, -3 when the file cannot be read, -1 for the rest. The message is kept in
    // FLastReport because the code alone loses it; RepairSteps shows it for -3.
    FLastReport = error.Message();
    QString code = QStringLiteral("-1");
    if (error.HasGDSCode(RprBadDpbContent))
        code = QStringLiteral("-2");
    else if (error.HasGDSCode(RprIoError))
        code = QStringLiteral("-3");
    if (log) {
        Log(error.Message() + QStringLiteral(": ") + STR_INVALID_FILE_TYPE.Text());
        Log(error.Message());
    }
    qCWarning(lcRepair).noquote() << "The validation of" << FDatabaseFile << "did not run:" << error.Message();
    return code;
}

QString TRepairDB::Validate()
{
    // The result has three meanings: empty for no errors found, "-1" to "-3" when the validation
    // did not start, otherwise the report with its lines joined. RepairSteps must test the codes
    // before it treats the text as a report.
    FLastReport.clear();
    Log(STR_ATTACHING.Text());
    try {
        Attach();
    } catch (const EIBInterBaseError&) {
        MessageDlg(STR_CANT_CONNECT.Text(), TMsgDlgType::mtError, mbOK);
    }
    try {
        FService->DatabaseName = FDatabaseFile;
        FService->Options = TIBValidationService::ValidateDB | TIBValidationService::ValidateFull;
        FService->ServiceStart();
    } catch (const EIBError& e) {
        // Here the engine finished before the start call returned. There is no output left to
        // read, and the error's text is the report.
        if (e.HasGDSCode(RprValidationSummary)) {
            try {
                FService->Detach();
            } catch (const Exception&) {
            }
            FLastReport = RprReportLines(e).join(QStringLiteral("\r\n"));
            return FLastReport;
        }
        const QString code = StartFailure(e, true);
        try {
            FService->Detach();
        } catch (const Exception&) {
        }
        return code;
    }
    QStringList lines;
    FService->OnOutputLine = [&lines](const QString& line) { lines << line; };
    FService->OnWait = [] { RprPump(); };
    try {
        FService->WaitForEnd();
    } catch (const EIBError& e) {
        // A validation that found errors ends in failure: its report is the error's text.
        if (!e.HasGDSCode(RprValidationSummary))
            Log(e.Message());
        lines << RprReportLines(e);
    }
    // The line handler refers to the local list, which dies with this call while the service
    // object lives on, so it must not stay installed.
    FService->OnOutputLine = nullptr;
    FService->OnWait = nullptr;
    RprPump();
    QStringList trimmed;
    for (const QString& line : std::as_const(lines))
        if (!line.trimmed().isEmpty())
            trimmed << line.trimmed();
    try {
        FService->Detach();
    } catch (const Exception&) {
    }
    FLastReport = trimmed.join(QStringLiteral("\r\n"));
    return FLastReport;
}

void TRepairDB::QuickValidate(QString& result)
{
    // Both are cleared first because an empty result means that no error was found. Errors come
    // back as the first report line, a failed start as the code from StartFailure, which is told
    // here not to write to the log.
    result.clear();
    FLastReport.clear();
    RprPump();
    if (OnStatus)
        OnStatus(STR_ATTACHING.Text());
    try {
        Attach();
    } catch (const EIBInterBaseError&) {
        MessageDlg(STR_CANT_CONNECT.Text(), TMsgDlgType::mtError, mbOK);
    }
    std::optional<THourGlass> hourGlass;
    if (RprHasGui())
        hourGlass.emplace();
    bool start = true;
    try {
        FService->DatabaseName = FDatabaseFile;
        FService->Options = TIBValidationService::ValidateDB | TIBValidationService::ValidateFull;
        if (OnStatus)
            OnStatus(STR_STARTING_SERVICE.Text());
        RprPump();
        FService->ServiceStart();
    } catch (const EIBError& e) {
        // Without a started service there is no output, so the reading loop below must be skipped.
        start = false;
        if (e.HasGDSCode(RprValidationSummary)) {
            result = RprReportLines(e).value(0);
            FLastReport = result;
        } else {
            result = StartFailure(e, false);
        }
    }
    if (start) {
        // The first line of the report decides; the rest is read to the end so that the engine
        // has let go of the file before the caller attaches to it again.
        const QString location = RprArg(STR_VALIDATING, FDatabaseFile);
        try {
            while (!FService->Eof()) {
                if (OnStatus && result.isEmpty())
                    OnStatus(location);
                const QString line = FService->GetNextLine().trimmed();
                // Only the first line that is not blank is kept; later ones are read and dropped.
                if (result.isEmpty() && !line.isEmpty())
                    result = line;
            }
        } catch (const EIBError& e) {
            // A validation that found errors ends in failure with its report as the error.
            if (result.isEmpty())
                result = RprReportLines(e).value(0);
            // A failure without any text must not look like a file without errors.
            if (result.isEmpty())
                result = QStringLiteral("-1");
        }
        FLastReport = result;
    }
    // The cursor is restored before the detach, not at the end of the call.
    hourGlass.reset();
    try {
        if (FService->Active())
            FService->Detach();
    } catch (const Exception&) {
    }
}

void TRepairDB::Mend()
{
    Attach();
    // Nothing below makes sense without an attachment, so this stops the run before the file is
    // touched; FMended is then still false and PutBack leaves the file alone.
    if (!FService->Active())
        throw EAssertionFailed(QStringLiteral("The validation service is not attached"));
    FService->DatabaseName = FDatabaseFile;
    FService->Options = TIBValidationService::IgnoreChecksum | TIBValidationService::MendDB | TIBValidationService::ValidateFull;
    try {
        FService->ServiceStart();
        // Set as soon as the service has started, before its output is read: from here on the file
        // may have changed, and PutBack relies on this flag even if reading fails.
        FMended = true;
    } catch (const EIBError& e) {
        if (!e.HasGDSCode(RprValidationSummary))
            throw;
        // The mend ran at once and reports what it found.
        FMended = true;
        Log(e.Message());
        try {
            FService->Detach();
        } catch (const Exception&) {
        }
        return;
    }
    // This flag only ends the polling and is lost when the call returns. The run itself is broken
    // off by a later CancelPoint, which asks OnCancelQuery again.
    bool cancel = false;
    try {
        while (!FService->Eof() && !cancel) {
            FService->GetNextLine();
            RprPump();
            if (OnCancelQuery)
                OnCancelQuery(cancel);
        }
        // A mend cannot be broken off inside the engine: after a cancel the rest of its output
        // is read without further ado, so that nothing touches the file while the engine still
        // works on it.
        while (!FService->Eof())
            FService->GetNextLine();
    } catch (const EIBError& e) {
        // The mend ends in failure when it found errors; what it found is its report.
        Log(e.Message());
    }
    try {
        FService->Detach();
    } catch (const Exception&) {
    }
}

bool TRepairDB::BackupForRepair()
{
    const QDateTime now = Now ? Now() : QDateTime::currentDateTime();
    QString name = RepairFileName(FDatabaseFile, now);
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    // The backup lies beside the damaged file: "firm.gdb" gives "firm_Repair_", the stamp and
    // ".gbk". A name without a dot gets no stamp, so "firm" gives "firm.gbk".
    name = (dot >= 0 ? name.left(dot) : name) + QStringLiteral(".gbk");
    FBackupFile = RepairFolderOf(FDatabaseFile) + name;
    Log(STR_TRY_BACKUP.Text() + QLatin1Char(' ') + FBackupFile);
    // The backup of a damaged file passes over bad checksums and limbo transactions and leaves
    // the garbage where it is.
    TBackUpDatabase backup;
    backup.FRepairMode = true;
    backup.FServerName = ServerNameWithPort();
    backup.FDatabaseName = FDatabaseFile;
    backup.FBackupFile = FBackupFile;
    backup.FUserName = FConnection.ServerUser;
    backup.FPassword = FConnection.ServerPassword;
    const bool ok = backup.Execute();
    // A failed backup is no exception: false sends RepairSteps on to moving the rows straight from
    // the damaged file.
    if (!ok)
        Log(backup.FErrorMessage);
    return ok;
}

QString TRepairDB::AskName(const QString& caption, const QString& prompt)
{
    // Declining the question, or having no one to ask, means the default name, so a dialog's
    // Cancel does not stop the repair. The default is formed anew on each call, so a second
    // question after a taken name offers a later stamp.
    const QString defaultName = RepairFileName(FDatabaseFile, Now ? Now() : QDateTime::currentDateTime());
    for (;;) {
        QString value = defaultName;
        bool answered = false;
        if (OnInputQuery) {
            answered = OnInputQuery(caption, prompt, value);
        } else if (RprHasGui()) {
            bool ok = false;
            value = QInputDialog::getText(QApplication::activeWindow(), caption, prompt, QLineEdit::Normal, defaultName, &ok);
            answered = ok;
        }
        if (!answered)
            value = defaultName;
        // The default passes through here too and gets ".GDB" added if the damaged file has
        // another extension.
        const QString name = RprNameOfAnswer(value);
        if (!name.isEmpty())
            return name;
    }
}

int TRepairDB::RestoreUnderNewName()
{
    // The result tells which try came through: 0 the first, 1 or 2 a retry with changed options, 3
    // none. RepairSteps chooses the source of the row move by it.
    TdbRestore restore;
    for (;;) {
        const QString name = AskName(STR_RESTORE_CAPTION.Text(), STR_RESTORE_PROMPT.Text());
        FRestoredFile = RepairFolderOf(FDatabaseFile) + name;
        Log(RprArg(STR_RESTORING, FRestoredFile));
        restore.State = -1;
        restore.OnOutputLine = [](const QString&) { RprPump(); };
        if (restore.RestoreDatabase(ServerNameWithPort(), FRestoredFile, FBackupFile, FConnection.ServerUser,
                                    FConnection.ServerPassword, FConnection.PageSize, false, nullptr))
            return 0;
        // State 2 stands for a name already taken, which another name can cure, so the question is
        // put again. Other failures leave the loop and are retried under the same name. State is
        // reset before each try so that an old value cannot decide.
        if (restore.State == 2) {
            Log(RprArg(STR_ALREADY_EXIST, FRestoredFile));
            MessageDlg(DbAdminText::STR_DATABASE_EXISTS.Text(), TMsgDlgType::mtError, mbOK);
            continue;
        }
        break;
    }
    // The first option is not taken back here before the second try, which adds FRetryOption2 to
    // it.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        if (attempt == 1)
            restore.FRetryOption1 = true;
        else
            restore.FRetryOption2 = true;
        restore.State = -1;
        if (restore.RestoreDatabase(ServerNameWithPort(), FRestoredFile, FBackupFile, FConnection.ServerUser,
                                    FConnection.ServerPassword, FConnection.PageSize, false, nullptr))
            return attempt;
    }
    return 3;
}

void TRepairDB::DropDatabase(const QString& fullName)
{
    Log(RprArg(STR_DROP, fullName));
    RprPump();
    // Dropping needs an attachment of its own. Errors are only logged, because callers drop while
    // another exception is on its way or a result is already settled, and a failed clean-up must
    // not replace either.
    try {
        TIBDatabase db;
        db.SetLoginPrompt(false);
        db.SetDatabaseName(fullName);
        db.Params() << QStringLiteral("user_name=") + (FConnection.ServerUser.isEmpty() ? QStringLiteral("SYSDBA") : FConnection.ServerUser);
        if (!FConnection.ServerPassword.isEmpty())
            db.Params() << QStringLiteral("password=") + DecryptDBPassword(FConnection.ServerPassword);
        db.Open();
        db.DropDatabase();
    } catch (const Exception& e) {
        Log(e.Message());
        qCWarning(lcRepair).noquote() << "Could not drop" << fullName << ":" << e.Message();
    }
}

bool TRepairDB::ImportFrom(const QString& source)
{
    Log(RprArg(STR_IMPORTING, QLatin1Char('"') + source + QLatin1Char('"')));
    FMover->ConnectionData = FConnection;
    FMover->ServerName = ServerName();
    FMover->SourceName = FullName(source);
    // The loop runs until a move ends, well or not, or fails for a reason other than the name.
    for (;;) {
        const QString name = AskName(STR_MOVE_CAPTION.Text(), STR_MOVE_PROMPT.Text());
        FMover->TargetPath = RepairFolderOf(FDatabaseFile) + name;
        const QString target = FullName(FMover->TargetPath);
        // This must be looked up before Execute, since afterwards a file made by this run could
        // not be told from an older one. It covers local files only, as a path on a server cannot
        // be checked from here.
        const bool existed = FLocal && QFileInfo::exists(FMover->TargetPath);
        try {
            if (FMover->Execute()) {
                FRepairedFile = FMover->TargetPath;
                MessageDlg(RprArg(STR_NAME_NOW, target), TMsgDlgType::mtInformation, mbOK);
                return true;
            }
            DropDatabase(target);
            return false;
        } catch (const Exception& e) {
            // A taken name and a missing folder are recognised by their message texts alone. If
            // the mover worded them otherwise, the exception would leave the loop instead of
            // leading to a new question.
            const bool nameTaken = e.Message().contains(DbAdminText::STR_DATABASE_EXISTS.Text())
                                   || e.Message().contains(DbAdminText::STR_FOLDER_NOT_FOUND.Text());
            // Only a database this run made is dropped; one that was there before stays.
            if (!nameTaken && !existed && (!FLocal || QFileInfo::exists(FMover->TargetPath)))
                DropDatabase(target);
            if (!nameTaken)
                throw;
            Log(RprArg(STR_ALREADY_EXIST, target));
            MessageDlg(e.Message(), TMsgDlgType::mtError, mbOK);
        }
    }
}

void TRepairDB::KeepCopy()
{
    // An empty FKeptCopy means there is no copy, and PutBack then does nothing. That is the case
    // for each remote database.
    FKeptCopy.clear();
    if (!FLocal || !QFileInfo::exists(FDatabaseFile))
        return;
    const QString name = RepairFileNameOf(FDatabaseFile);
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    const QString stamp = (Now ? Now() : QDateTime::currentDateTime()).toString(QStringLiteral("ddMMyyhhmmss"));
    QString copy = RepairFolderOf(FDatabaseFile) + (dot >= 0 ? name.left(dot) : name) + QStringLiteral("_Damaged_") + stamp
                   + (dot >= 0 ? name.mid(dot) : QString());
    // An existing copy is not overwritten: if the name ending in the stamp is taken, "_2" is added
    // after the stamp, then "_3" and so on.
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = RepairFolderOf(FDatabaseFile) + (dot >= 0 ? name.left(dot) : name) + QStringLiteral("_Damaged_%1_%2").arg(stamp).arg(n)
               + (dot >= 0 ? name.mid(dot) : QString());
    // Throwing here keeps RepairSteps from reaching Mend, so the file is not mended without a copy
    // to go back to.
    if (!QFile::copy(FDatabaseFile, copy))
        throw Exception(QStringLiteral("The damaged file could not be copied to %1 before the repair; nothing was changed.").arg(copy));
    // Recorded only after the copy succeeded, so PutBack does not pick up a partial one.
    FKeptCopy = copy;
    Log(RprArg(STR_COPY_KEPT, copy));
}

bool TRepairDB::OtherAttachmentsOnFile()
{
    // A file that cannot be attached to now is taken as held by someone else.
    try {
        TIBDatabase db;
        db.SetLoginPrompt(false);
        // The bare path is enough, because PutBack asks only when a kept copy exists, and only
        // local files have one.
        db.SetDatabaseName(FDatabaseFile);
        db.Params() << QStringLiteral("user_name=") + (FConnection.ServerUser.isEmpty() ? QStringLiteral("SYSDBA") : FConnection.ServerUser);
        if (!FConnection.ServerPassword.isEmpty())
            db.Params() << QStringLiteral("password=") + DecryptDBPassword(FConnection.ServerPassword);
        db.Open();
        TIBTransaction tr;
        tr.SetDefaultDatabase(&db);
        tr.StartTransaction();
        TIBSQL q;
        q.SetDatabase(&db);
        q.SetTransaction(&tr);
        // Our own attachment and the engine's system attachments are left out, so a count of 0
        // means that nobody else is in the file.
        q.SetSQLText(QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                    "and MON$SYSTEM_FLAG = 0"));
        q.ExecQuery();
        const bool others = q.Fields(0).AsInteger() > 0;
        q.Close();
        tr.Commit();
        // Our own attachment has to be closed before the answer goes back, since PutBack replaces
        // the file right after it.
        db.Close();
        return others;
    } catch (const Exception& e) {
        qCWarning(lcRepair).noquote() << "Could not look for other attachments on" << FDatabaseFile << ":" << e.Message();
        return true;
    }
}

void TRepairDB::PutBack()
{
    // There is something to undo only if a mend started and the copy is still there; a run that
    // failed earlier left the file as it was.
    if (!FMended || FKeptCopy.isEmpty() || !QFileInfo::exists(FKeptCopy))
        return;
    // Someone who attached meanwhile works in the file: swapping it would lose that work.
    if (OtherAttachmentsOnFile()) {
        Log(RprArg(STR_NOT_PUT_BACK, FKeptCopy));
        return;
    }
    // The working copy lies in the same folder, so the rename stays within one file system and
    // moves no data. A leftover of that name is removed first because QFile::copy does not
    // overwrite.
    const QString working = FDatabaseFile + QStringLiteral(".putback");
    QFile::remove(working);
    if (!QFile::copy(FKeptCopy, working)) {
        qCWarning(lcRepair).noquote() << "Could not put" << FDatabaseFile << "back from" << FKeptCopy;
        return;
    }
    // One rename puts the copy in the file's place: at no moment is there no company file.
    if (std::rename(QFile::encodeName(working).constData(), QFile::encodeName(FDatabaseFile).constData()) != 0) {
        qCWarning(lcRepair).noquote() << "Could not put" << FDatabaseFile << "back from" << FKeptCopy;
        QFile::remove(working);
        return;
    }
    // The file is again as it was before the mend, so a further call has nothing to do. The kept
    // copy stays on disk, here and in the cases that give up above.
    FMended = false;
    Log(STR_PUT_BACK.Text());
}

bool TRepairDB::Repair(bool local, const QString& serverName, const QString& databasePath, const TDBInfo& connection)
{
    FLocal = local;
    FServerName = serverName.trimmed();
    // No server name means local, whatever the caller passed, so the file checks in KeepCopy and
    // ImportFrom apply.
    if (FServerName.isEmpty())
        FLocal = true;
    FDatabaseFile = databasePath.trimmed();
    FConnection = connection;
    // Results of an earlier run on the same object must go, or PutBack could act on the wrong
    // copy.
    FBackupFile.clear();
    FRestoredFile.clear();
    FRepairedFile.clear();
    FKeptCopy.clear();
    FMended = false;
    bool result = false;
    try {
        result = RepairSteps();
    } catch (...) {
        PutBack();
        throw;
    }
    // Failure arrives in two ways, as an exception above or as false here, and both undo the mend.
    // On success the damaged file stays as the mend left it, even if FRepairedFile names a new
    // database.
    if (!result)
        PutBack();
    return result;
}

bool TRepairDB::RepairSteps()
{
    const QString code = Validate();
    if (code.isEmpty()) {
        Log(STR_NO_ERROR.Text());
        FRepairedFile = FDatabaseFile;
        return true;
    }
    if (code == QLatin1String("-2")) {
        // Another attachment is on the file: nothing is mended or moved under its feet.
        Log(DbAdminText::STR_DB_USED_BY_OTHER.Text());
        throw Exception(DbAdminText::STR_DB_USED_BY_OTHER.Text());
    }
    if (code == QLatin1String("-3")) {
        // A file the server cannot read is no file without errors.
        const QString text = RprArg(STR_CANNOT_READ, FLastReport);
        Log(text);
        throw Exception(text);
    }
    if (code == QLatin1String("-1")) {
        Log(STR_VALIDATION_FAILED.Text());
        // The service gives no usable report, so mending is skipped and the rows are read from the
        // file as it stands. No kept copy is needed, as nothing has changed the file.
        return ImportFrom(FDatabaseFile);
    }
    CancelPoint();
    Log(code);
    Log(STR_FIXING.Text());
    // The copy must come before the mend, which writes to the file itself.
    KeepCopy();
    Mend();
    // Only an empty result ends the repair here. A code such as "-2" from this second validation
    // counts as not repaired and leads on to the backup.
    if (Validate().isEmpty()) {
        Log(STR_FINISHED.Text());
        FRepairedFile = FDatabaseFile;
        return true;
    }
    CancelPoint();
    if (!BackupForRepair()) {
        CancelPoint();
        Log(STR_BACKUP_FAILED.Text());
        return ImportFrom(FDatabaseFile);
    }
    CancelPoint();
    const int restored = RestoreUnderNewName();
    if (restored == 0) {
        Log(STR_FINISHED.Text());
        Log(RprArg(STR_NAME_NOW, FRestoredFile));
        FRepairedFile = FRestoredFile;
        MessageDlg(RprArg(STR_NAME_NOW, FullName(FRestoredFile)), TMsgDlgType::mtInformation, mbOK);
        return true;
    }
    const QString restoredName = FRestoredFile;
    // A retry that came through (the second or the third attempt) leaves a restored database
    // behind, whichever file the rows were moved from; a restore that failed leaves none.
    const auto dropRestored = [&] {
        // For a local file the existence check avoids a pointless attach; on a server the drop is
        // simply tried.
        if ((restored == 1 || restored == 2) && (!FLocal || QFileInfo::exists(restoredName)))
            DropDatabase(FullName(restoredName));
    };
    bool result = false;
    try {
        CancelPoint();
        Log(STR_RESTORE_FAILED.Text());
        // Only the database from the first retry serves as the source. After result 2 or 3 the
        // rows come from the damaged file, which the mend has already gone over.
        result = ImportFrom(restored == 1 ? restoredName : FDatabaseFile);
    } catch (...) {
        dropRestored();
        throw;
    }
    // The drop has to wait until the move is over, because after result 1 this database is the one
    // being read.
    dropRestored();
    return result;
}
