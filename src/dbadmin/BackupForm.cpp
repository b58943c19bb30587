/*
 * Runs the backup and the restore of a company database, either through a modal dialog or silently
 * with the same form never shown. ShowBackupRestore copies the caller's connection data into the
 * shared DBInfo, calls Setup, and then shows the form or calls BackupAction or RestoreAction
 * directly. A backup to one file runs in the calling thread; one to two files runs in two threads
 * whose results meet in BackupDone. The rows of LOGIN are taken out before a backup and put back
 * by FinishBackup. Failures travel as exceptions up to btnOKClick, the threads' finished handler
 * or ShowBackupRestore.
 */
#include "dbadmin/BackupForm.h"
#include "rtl/Format.h"
#include "core/ProjectResourceString.h"
#include "dbadmin/BackupUnit.h"
#include "dbadmin/DataFileModule.h"
#include "dbadmin/DbAdminText.h"
#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "fb/IBServices.h"
#include "vcl/Dialogs.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QMutexLocker>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>
#include <utility>

namespace BackupFormText {
constinit TResString NO_SERVER{"BACKUPFORM_NO_SERVER", "No server Name"};
constinit TResString FAILED{"BACKUPFORM_FAILED", "Back up failed"};

// The message tables translate these texts.
const TResStringGroup BackupFormTexts{&NO_SERVER, &FAILED};
} // namespace BackupFormText

namespace {

QString BkfSucceeded(const QString& what)
{
    return QStringLiteral("%1 succeeded").arg(what);
}

// A program with a plain QCoreApplication, or with no application object at all, has no cursor to
// override; the cast gives null in both cases.
bool BkfHasGui()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

void BkfWaitCursor()
{
    if (BkfHasGui())
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void BkfNormalCursor()
{
    if (!BkfHasGui())
        return;
    // Qt stacks override cursors, so two calls of BkfWaitCursor would need two restores. The loop
    // empties the whole stack, including cursors set outside this dialog.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// A group box of one file name: its label, the edit, the browse button and an example below.
QGroupBox* BackupFileBox(QWidget* parent, const QString& name, const QString& caption,
                         const std::pair<QString, QString>& label, const QString& editName,
                         const QString& buttonName, const QString& example, QLineEdit*& edit,
                         QPushButton*& button)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    auto* g = new QGridLayout(box);
    auto* lbl = new QLabel(label.second, box);
    lbl->setObjectName(label.first);
    // The edit and the button go back to the caller through the reference parameters, while the
    // box owns them as their parent.
    edit = new QLineEdit(box);
    edit->setObjectName(editName);
    // The buddy makes the label's & shortcut move the focus into the edit.
    lbl->setBuddy(edit);
    button = new QPushButton(QStringLiteral("..."), box);
    button->setObjectName(buttonName);
    g->addWidget(lbl, 0, 0);
    g->addWidget(edit, 0, 1);
    g->addWidget(button, 0, 2);
    // Named after its box's label ("lblDirectoryExample"), so that the language file gives it.
    auto* hint = new QLabel(example, box);
    hint->setObjectName(label.first + QStringLiteral("Example"));
    g->addWidget(hint, 1, 1);
    return box;
}

} // namespace

TDBInfo& TfrmBackUp::DBInfo()
{
    // One copy serves every instance of the form and outlives each of them, which lets
    // ShowBackupRestore fill it before the form exists.
    static TDBInfo info;
    return info;
}

TfrmBackUp::TfrmBackUp(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmBackUp"));
    SetCaption(QStringLiteral("Back Up Database"));
    setWindowFlag(Qt::Tool, true);
    auto* layout = new QVBoxLayout(this);

    FgboxDirectory = BackupFileBox(this, QStringLiteral("gboxDirectory"), QStringLiteral("Directory"),
                                   {QStringLiteral("lblDirectory"), QStringLiteral("&File Name")},
                                   QStringLiteral("editDirectory"), QStringLiteral("btnfileSearch"),
                                   QStringLiteral("example: /home/data/nvr.gbk"), FeditDirectory, FbtnfileSearch);
    FgboxDatabase = BackupFileBox(this, QStringLiteral("gboxDatabase"), QStringLiteral("Database"),
                                  {QStringLiteral("lblDBName"), QStringLiteral("Database &Name")},
                                  QStringLiteral("editDBName"), QStringLiteral("btnDbSearch"),
                                  QStringLiteral("example: /home/data/nvr.gdb"), FeditDBName, FbtnDbSearch);
    FgbLocation = new QGroupBox(QStringLiteral("Location"), this);
    FgbLocation->setObjectName(QStringLiteral("gbLocation"));
    {
        auto* g = new QGridLayout(FgbLocation);
        FrbtLocal = new QRadioButton(QStringLiteral("&Local"), FgbLocation);
        FrbtLocal->setObjectName(QStringLiteral("rbtLocal"));
        // Checked before the toggled signal is connected below, so LocationChanged does not run
        // for it. That is why the server label and edit are hidden by hand further down.
        FrbtLocal->setChecked(true);
        FrbtRemote = new QRadioButton(QStringLiteral("&Remote"), FgbLocation);
        FrbtRemote->setObjectName(QStringLiteral("rbtRemote"));
        FlblServerName = new QLabel(QStringLiteral("&Server Name"), FgbLocation);
        FlblServerName->setObjectName(QStringLiteral("lblServerName"));
        FeditServerName = new QLineEdit(FgbLocation);
        FeditServerName->setObjectName(QStringLiteral("editServerName"));
        FlblServerName->setBuddy(FeditServerName);
        g->addWidget(FrbtLocal, 0, 0);
        g->addWidget(FrbtRemote, 0, 1);
        g->addWidget(FlblServerName, 1, 0);
        g->addWidget(FeditServerName, 1, 1);
        FlblServerName->setVisible(false);
        FeditServerName->setVisible(false);
    }
    layout->addWidget(FgboxDirectory);
    layout->addWidget(FgboxDatabase);
    layout->addWidget(FgbLocation);
    auto* buttons = new QHBoxLayout;
    FbtnOK = new QPushButton(QStringLiteral("&OK"), this);
    FbtnOK->setObjectName(QStringLiteral("btnOK"));
    FbtnOK->setDefault(true);
    FbtnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    FbtnCancel->setObjectName(QStringLiteral("btnCancel"));
    FbtnCancel->setProperty("Cancel", true);
    buttons->addStretch();
    buttons->addWidget(FbtnOK);
    buttons->addWidget(FbtnCancel);
    layout->addLayout(buttons);

    // The two radio buttons exclude each other, so the local one toggles whichever of them is
    // clicked and one connection covers both.
    connect(FrbtLocal, &QRadioButton::toggled, this, [this] { LocationChanged(); });
    connect(FbtnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(FbtnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    connect(FbtnfileSearch, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QString(), QDir::currentPath(),
                                                       QStringLiteral("Kestrova Backup Data (*.gbk *.GBK);;All File (*)"));
        // A cancelled file dialog gives an empty name, and the text already in the edit then
        // stays.
        if (!f.isEmpty())
            FeditDirectory->setText(f);
        UpdateOK();
    });
    connect(FbtnDbSearch, &QPushButton::clicked, this, [this] {
        // A save dialog accepts a name that does not exist yet, which a restore target needs. It
        // asks nothing about overwriting, because choosing a name writes nothing here and
        // RestoreDatabase refuses a local target that already exists.
        const QString f = QFileDialog::getSaveFileName(this, QString(), QDir::currentPath(),
                                                       QStringLiteral("Kestrova Data (*.gdb *.GDB);;All File (*)"), nullptr,
                                                       QFileDialog::DontConfirmOverwrite);
        if (!f.isEmpty())
            FeditDBName->setText(f);
        UpdateOK();
    });
}

TfrmBackUp::~TfrmBackUp()
{
    // Every backup thread of the dialog ends before the dialog goes.
    while (FRunning > 0) {
        // The finished handlers that lower FRunning are queued to this thread, so events must be
        // processed here; a plain blocking wait would never end. They also use the form's members,
        // which are still alive at this point. The short sleep keeps the loop from spinning when
        // no event is pending.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
}

// Prepares the form for one run and must be called after DBInfo is filled, because the backup
// layout depends on the database name in it.
void TfrmBackUp::Setup(int mode, bool silent, TIBDatabase* database, const QString& file1, const QString& file2)
{
    FMode = mode;
    FSilent = silent;
    FDatabase = database;
    FFile1 = file1;
    FFile2 = file2;
    FRunning = 0;
    if (FMode == 2) {
        SetCaption(DbAdminText::STR_BACKUPFORM_BACKUP.Text());
        FgboxDirectory->setTitle(DbAdminText::STR_BACKUPFORM_BACKUP_TO.Text());
        // When the connection data already names a database, there is nothing to choose, so the
        // database and location boxes are hidden and btnOKClick leaves that name alone.
        if (!DBInfo().DatabaseName.isEmpty()) {
            FgboxDatabase->setVisible(false);
            FgbLocation->setVisible(false);
        } else {
            FgboxDatabase->setVisible(true);
            FgboxDatabase->setTitle(DbAdminText::STR_BACKUPFORM_FROM.Text());
            FeditDBName->clear();
            FeditServerName->clear();
        }
    } else {
        SetCaption(DbAdminText::STR_BACKUPFORM_RESTORE.Text());
        FgboxDirectory->setTitle(DbAdminText::STR_BACKUPFORM_RESTORE_FROM.Text());
        FgboxDatabase->setTitle(DbAdminText::STR_BACKUPFORM_TO.Text());
    }
    // Only the first file can be edited in the dialog; the second one stays in FFile2 as the
    // caller gave it.
    FeditDirectory->setText(file1);
}

void TfrmBackUp::LocationChanged()
{
    const bool local = FrbtLocal->isChecked();
    FlblServerName->setVisible(!local);
    FeditServerName->setVisible(!local);
    // The browse dialogs show the folders of this computer, so they are offered only for a local
    // database.
    FbtnfileSearch->setVisible(local);
    FbtnDbSearch->setVisible(local);
}

void TfrmBackUp::UpdateOK()
{
    // Reveals and focuses OK once both names are filled in; it never hides the button again.
    if (!FeditDirectory->text().isEmpty() && !FeditDBName->text().isEmpty()) {
        FbtnOK->setVisible(true);
        FbtnOK->setFocus();
    }
}

QProgressBar* TfrmBackUp::MainProgressBar() const
{
    // Looks through the program's top-level windows for a bar with this object name and takes the
    // first one found. The result may be null, and the backup and restore code then runs without
    // showing progress.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* bar = w->findChild<QProgressBar*>(QStringLiteral("RECALCPROGBAR")))
            return bar;
    return nullptr;
}

void TfrmBackUp::btnOKClick()
{
    // The work below processes events while it waits, so an enabled button could start a second
    // run or close the dialog in the middle of the first.
    FbtnOK->setEnabled(false);
    FbtnCancel->setEnabled(false);
    BkfWaitCursor();
    try {
        // The box is visible only when Setup found no database name, so the typed name is taken
        // over in that case alone.
        if (FgboxDatabase->isVisible() && FMode == 2)
            DBInfo().DatabaseName = FeditDBName->text();
        if (FMode == 2)
            BackupAction();
        else
            RestoreAction();
        BkfNormalCursor();
        FbtnOK->setEnabled(true);
        FbtnCancel->setEnabled(true);
        // With two files BackupAction returns as soon as the threads have started. The dialog then
        // closes before their result is known, and the finished handler reports it while the
        // destructor waits.
        SetModalResult(mrOk);
    } catch (const Exception& e) {
        BkfNormalCursor();
        FbtnOK->setEnabled(true);
        FbtnCancel->setEnabled(true);
        // mrNone keeps the dialog open with its entries, so the user can correct them and press OK
        // again.
        SetModalResult(mrNone);
        MessageDlg(e.Message(), TMsgDlgType::mtError, mbOK);
    }
}

// Reads the LOGIN rows into memory and deletes them in the same transaction, so that a backup of
// this database taken now carries no logins. Without a connected database nothing is read, and the
// cleared flag tells RestoreLoginRows that there is nothing to put back.
void TfrmBackUp::SaveLoginRows()
{
    FLoginRows.clear();
    FLoginRowsSaved = false;
    if (!FDatabase || !FDatabase->Connected())
        return;
    TIBTransaction tr;
    // With nowait, a row locked by another transaction raises an error at once instead of blocking
    // until the lock is released.
    tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tr.SetDefaultDatabase(FDatabase);
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&tr);
    tr.StartTransaction();
    q.SetSQLText(QStringLiteral("SELECT SERIAL_NUMBER, COMPUTER_NAME, LOGIN_TIME, USER_ID, IPADDRESS, HandleDB FROM LOGIN"));
    for (q.ExecQuery(); !q.Eof(); q.Next()) {
        LoginRow r;
        r.SerialNumber = q.Fields(0).AsString();
        r.ComputerName = q.Fields(1).AsString();
        r.LoginTime = q.Fields(2).AsString();
        // NULL is remembered apart from the value, so that a missing user comes back as NULL and
        // not as user 0. The handle below is treated the same way.
        r.UserIDNull = q.Fields(3).IsNull();
        r.UserID = r.UserIDNull ? 0 : q.Fields(3).AsInteger();
        r.IPAddress = q.Fields(4).AsString();
        r.HandleNull = q.Fields(5).IsNull();
        r.HandleDB = r.HandleNull ? 0 : q.Fields(5).AsInteger();
        FLoginRows.push_back(r);
    }
    q.Close();
    q.SetSQLText(QStringLiteral("DELETE FROM LOGIN"));
    q.ExecQuery();
    tr.Commit();
    // Set only after the commit: if a step above raises, the deletion was not committed and the
    // rows must not be inserted again.
    FLoginRowsSaved = true;
}

void TfrmBackUp::RestoreLoginRows()
{
    if (!FLoginRowsSaved || !FDatabase || !FDatabase->Connected())
        return;
    // Cleared before the insert, so that a second call cannot write the same rows twice.
    FLoginRowsSaved = false;
    TIBTransaction tr;
    tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tr.SetDefaultDatabase(FDatabase);
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&tr);
    tr.StartTransaction();
    q.SetSQLText(QStringLiteral("INSERT INTO LOGIN (SERIAL_NUMBER, COMPUTER_NAME, LOGIN_TIME, USER_ID, IPADDRESS,HandleDB) "
                                "VALUES (:SN,:COMPNAME,:TIME,:USERID,:IPADDRESS,:HandleDB)"));
    for (const LoginRow& r : FLoginRows) {
        // A row whose serial number is empty or only blanks is not written back.
        if (r.SerialNumber.trimmed().isEmpty())
            continue;
        q.ParamByName(QStringLiteral("SN")).SetAsString(r.SerialNumber);
        q.ParamByName(QStringLiteral("COMPNAME")).SetAsString(r.ComputerName);
        q.ParamByName(QStringLiteral("TIME")).SetAsString(r.LoginTime);
        if (r.UserIDNull)
            q.ParamByName(QStringLiteral("USERID")).Clear();
        else
            q.ParamByName(QStringLiteral("USERID")).SetAsInteger(r.UserID);
        q.ParamByName(QStringLiteral("IPADDRESS")).SetAsString(r.IPAddress);
        if (r.HandleNull)
            q.ParamByName(QStringLiteral("HandleDB")).Clear();
        else
            q.ParamByName(QStringLiteral("HandleDB")).SetAsInteger(r.HandleDB);
        q.ExecQuery();
    }
    tr.Commit();
    FLoginRows.clear();
}

void TfrmBackUp::BackupDone(bool success, const QString& error)
{
    // With two files this runs in the backup threads, possibly at the same moment, so the lock
    // guards the combined result and the error text.
    QMutexLocker lock(&FLock);
    // One failure is enough to fail the whole run: true followed by false gives false, and a later
    // true does not change it back.
    FSuccess = FSuccess && success;
    if (!error.isEmpty())
        FErrors += QStringLiteral("\r") + error;
}

// Checks the names, takes the logins out and starts the backup. With one file it returns when
// everything is finished; with two it returns while the threads are still running, and the caller
// has to watch RunningThreads.
void TfrmBackUp::BackupAction()
{
    if (FFile1.isEmpty() && FeditDirectory->text().isEmpty() && !FSilent) {
        if (FeditDirectory->isEnabled()) {
            FeditDirectory->setVisible(true);
            FeditDirectory->setFocus();
        }
        throw Exception(Format(ProjectResourceString::MSG_ERROR_EMPTY.Text(), {ProjectResourceString::Str_FileName.Text()}));
    }
    QProgressBar* bar = MainProgressBar();
    // A name typed in the dialog replaces the one passed to Setup.
    if (!FeditDirectory->text().isEmpty() && FeditDirectory->text() != FFile1)
        FFile1 = FeditDirectory->text();
    // The test ignores case: "nvr" becomes "nvr.gbk", while "nvr.GBK" stays as it is.
    // RestoreDatabase later accepts only backup names that contain this extension.
    if (!FFile1.toUpper().contains(QLatin1String(".GBK")))
        FFile1 += QStringLiteral(".gbk");
    if (!FFile2.isEmpty() && !FFile2.toUpper().contains(QLatin1String(".GBK")))
        FFile2 += QStringLiteral(".gbk");

    QString server, path;
    // The port is worked into the name before the split, so that it ends up in the server part
    // handed to the backup service.
    SplitServiceDatabaseName(AddPortToServer(DBInfo().DatabaseName, DBInfo().Port), server, path);
    if (path.trimmed().isEmpty())
        throw Exception(BackupFormText::NO_SERVER.Text());
    // Comes after the checks above, so that a refused name leaves the LOGIN table untouched.
    SaveLoginRows();
    // Starts as true because BackupDone can only turn it to false.
    FSuccess = true;
    FErrors.clear();
    const QString user = DBInfo().ServerUser;
    // Still in its stored form; TBackUpDatabase::Execute decrypts it just before use.
    const QString password = DBInfo().ServerPassword;

    if (!FFile2.isEmpty()) {
        for (const QString& file : {FFile1, FFile2}) {
            auto* thread = new TThreadBackup(server, path, file, user, password, bar);
            // Called from run() in the worker thread, before the thread emits finished. Both
            // results are therefore already merged when the last finished handler reads FSuccess.
            thread->OnBackupDone = [this](TThreadBackup*, bool ok, const QString& error) { BackupDone(ok, error); };
            // With the form as context the handler is queued to the form's own thread, so FRunning
            // needs no lock and message boxes may be shown. The last thread to end, whichever it
            // is, closes the backup.
            connect(thread, &QThread::finished, this, [this, thread] {
                thread->deleteLater();
                if (--FRunning == 0) {
                    if (FSuccess && !FSilent)
                        ShowMessage(BkfSucceeded(QStringLiteral("Back up")));
                    // Qt does not support exceptions leaving a slot, so the error that
                    // FinishBackup raises is shown here.
                    try {
                        FinishBackup();
                    } catch (const Exception& e) {
                        MessageDlg(e.Message(), TMsgDlgType::mtError, mbOK);
                    }
                }
            });
            // Both threads are counted before control returns to the event loop, so the count
            // cannot reach zero after the first one while the second is still to start.
            ++FRunning;
            thread->start(QThread::HighPriority);
        }
        return;
    }
    // The backup processes events while it runs in this thread, so the buttons are locked here
    // too, for callers that do not come through btnOKClick.
    FbtnOK->setEnabled(false);
    FbtnCancel->setEnabled(false);
    QString error;
    TdbBackup backup;
    const bool ok = backup.BackupDatabase(server, path, FFile1, user, password, bar, error);
    BackupDone(ok, error);
    if (ok && !FSilent)
        ShowMessage(BkfSucceeded(QStringLiteral("Back up")));
    FbtnOK->setEnabled(true);
    FbtnCancel->setEnabled(true);
    FinishBackup();
}

void TfrmBackUp::FinishBackup()
{
    // The logins go back first, so they return even when the backup failed and the next lines
    // raise.
    RestoreLoginRows();
    // Each error was added with a leading carriage return, so "\rA\rB" is shown as "A\rB". A
    // silent run raises nothing here; ShowBackupRestore checks Success() instead.
    if (!FSuccess && !FSilent)
        throw Exception(FErrors.mid(1));
}

// Checks and completes both names, then restores in the calling thread. The target must be a new
// database, since RestoreDatabase refuses an existing local file and the company that is open.
void TfrmBackUp::RestoreAction()
{
    QString backupFile = FeditDirectory->text();
    if (backupFile.trimmed().isEmpty()) {
        FeditDirectory->setFocus();
        throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {QLatin1Char('"') + FgboxDirectory->title() + QLatin1Char('"')}));
    }
    // RestoreDatabase raises an assertion error for a backup name without .gbk or a target without
    // .gdb, so both are completed here.
    if (!backupFile.toUpper().contains(QLatin1String(".GBK")))
        backupFile += QStringLiteral(".gbk");
    QString target = FeditDBName->text();
    if (target.trimmed().isEmpty()) {
        FeditDBName->setFocus();
        throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {QLatin1Char('"') + FgboxDatabase->title() + QLatin1Char('"')}));
    }
    if (!target.toUpper().contains(QLatin1String(".GDB")))
        target += QStringLiteral(".gdb");
    // A file on this computer goes through the tool's own engine; a server gets its port.
    QString server;
    if (FrbtRemote->isChecked()) {
        server = FeditServerName->text().trimmed();
        // Server "nvr1" with port 3051 becomes "nvr1/3051"; a name that already contains a slash
        // keeps the port typed there.
        if (DBInfo().Port > 0 && !server.isEmpty() && !server.contains(QLatin1Char('/')))
            server = QStringLiteral("%1/%2").arg(server).arg(DBInfo().Port);
    }
    TdbRestore restore;
    // The argument true makes a failure raise, so the success message and the new database name
    // below are reached only after a complete restore.
    restore.RestoreDatabase(server, target, backupFile, DBInfo().ServerUser, DBInfo().ServerPassword, DBInfo().PageSize,
                            true, MainProgressBar());
    if (!FSilent)
        ShowMessage(BkfSucceeded(QStringLiteral("Restore")));
    // The connection data now points to the restored database, for example
    // "nvr1/3051:/home/data/nvr.gdb" on a server or just the path for a local file.
    DBInfo().DatabaseName = server.isEmpty() ? target : server + QLatin1Char(':') + target;
}

int ShowBackupRestore(bool backup, bool silent, TDBInfo& info, const QString& backupFileName,
                      const QString& backupFileName2, TIBDatabase* database)
{
    // A silent backup to two files leaves the caller's connection data unchanged.
    const bool keepCallerInfo = backup && silent && !backupFileName.isEmpty() && !backupFileName2.isEmpty();
    try {
        // Must come before Setup, which reads the database name from this copy.
        TfrmBackUp::DBInfo() = info;
        BkfWaitCursor();
        TfrmBackUp form;
        form.AfterConstruction();
        form.Setup(backup ? 2 : 3, silent, database, backupFileName, backupFileName2);
        BkfNormalCursor();
        if (silent) {
            if (backup) {
                form.BackupAction();
            } else {
                // The silent restore puts the named backup into the connection data's file.
                form.editDBName()->setText(info.DatabaseName);
                form.RestoreAction();
            }
            // FRunning falls only in handlers delivered by the event loop, so the silent caller
            // has to process events until both threads are done.
            while (form.RunningThreads() > 0) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                QThread::msleep(5);
            }
            // Only a backup sets the success flag; a restore leaves it false and reports its
            // failure by raising, so it is not tested here.
            if (!form.Success() && backup)
                throw Exception(BackupFormText::FAILED.Text());
        } else if (form.ShowModal() != mrOk) {
            // A dialog closed without OK gives nothing back to the caller's connection data.
            return -1;
        }
        // Hands the changes back, such as the database name typed for a backup or the name of the
        // restored database.
        if (!keepCallerInfo)
            info = TfrmBackUp::DBInfo();
        return 0;
    } catch (const Exception& e) {
        // No exception leaves through this handler: the caller gets only the code 1, and the
        // reason goes to the log.
        qWarning("Backup or restore failed: %s", qPrintable(e.Message()));
        if (!keepCallerInfo)
            BkfNormalCursor();
        return 1;
    }
}

void RegisterBackupRestoreCommands()
{
    // Only the value 1 makes a run silent; any other value shows the dialog.
    SetDataFileCommand(DataFileCommand::Backup, [](TDLLData& data) -> std::int32_t {
        return ShowBackupRestore(true, data.Silent == 1, data.DBInfo, data.BackupFileName, data.BackupFileName2,
                                 data.Database);
    });
    SetDataFileCommand(DataFileCommand::Restore, [](TDLLData& data) -> std::int32_t {
        // A restore reads a single backup file, so the second name stays empty.
        return ShowBackupRestore(false, data.Silent == 1, data.DBInfo, data.BackupFileName, QString(), data.Database);
    });
}
