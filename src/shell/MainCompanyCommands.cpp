// The main window's commands on the company file as a whole: new, open, close, alias, backup,
// restore, repair, the accountant's copy, consolidation, cut-off, user profile, password, quick
// setup, period end and the audit log. Each checks its preconditions, fills a command record and
// hands it to the module that does the work.
#include "shell/MainForm.h"

#include "shell/MainCommands.h"
#include "shell/ShellText.h"
#include "ui/ShowPage.h"
#include "shell/TreeViewMenu.h"

#include "core/DatabaseDM.h"
#include "core/MainDM.h"
#include "core/NvDataAccess.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityDialog.h"
#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "settings/Registry.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "widgets/SkinEngine.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QMenuBar>

namespace MainCompanyCommandsDetail {

// Puts the caller's words in place of "%s" and throws. It never returns, so callers may use the
// tested entry in the next statement without an else.
[[noreturn]] void Missing(const QString& what)
{
    throw Exception(ShellText::MSG_NOSERVICE.Text().replace(QLatin1String("%s"), what));
}

// "Desc|*.X|Other|*.Y" as a file dialog's filter: "Desc (*.X);;Other (*.Y)".
QString DialogFilter(const QString& filter)
{
    // The parts are read in pairs, and a last description without a pattern is dropped. Several
    // patterns in one part are parted by ";" here and by blanks in Qt:
    // "Backup|*.gbk;*.fbk|All|*.*" gives "Backup (*.gbk *.fbk);;All (*.*)".
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts.at(i) + QStringLiteral(" (") + QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                       QLatin1Char(')');
    return filters.join(QStringLiteral(";;"));
}

// The desktop calculators looked for, in this order, when the settings name none that is
// installed.
constexpr const char* DesktopCalculators[] = {"gnome-calculator", "galculator", "kcalc", "mate-calc", "qalculate-gtk", "xcalc"};

// Fills the entries that need no module: the three questions and the calculator. The others stay
// empty std::function objects, and calling one of those throws std::bad_function_call, so they are
// tested before each use.
TMainCommandServices MakeDefaults()
{
    TMainCommandServices services;
    services.InputQuery = [](const QString& title, const QString& prompt, QString& value) {
        bool ok = false;
        const QString text = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, value, &ok);
        // The caller's text is replaced on OK alone; after a cancel it still holds what it held
        // before.
        if (ok)
            value = text;
        return ok;
    };
    // The object name is for entries that replace this one and is ignored here. Qt returns an
    // empty string when the user cancels, which callers take as "no file".
    services.ChooseOpenFile = [](const QString&, const QString& filter) {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), QString(), DialogFilter(filter));
    };
    services.ChooseSaveFile = [](const QString&, const QString& filter) {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), QString(), DialogFilter(filter));
    };
    services.RunCalculator = [] {
        // PREFERENCES\Calculator may name a program; otherwise the first desktop calculator found
        // on the search path. With none the clerk is told so, rather than nothing happening.
        TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
        const QString chosen = reg.ReadString(QStringLiteral("PREFERENCES"), QStringLiteral("Calculator"), QString()).trimmed();
        QString program;
        // A configured program that cannot be found leaves program empty, just as no setting does,
        // so the search below takes over in both cases.
        if (!chosen.isEmpty())
            program = QStandardPaths::findExecutable(chosen);
        for (const char* name : DesktopCalculators) {
            // Tested at the top of the loop, so a configured program that was found skips the
            // whole list and otherwise the first hit ends the search.
            if (!program.isEmpty())
                break;
            program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        }
        if (program.isEmpty()) {
            Dialogs().ShowMessage(ShellText::MSG_NOCALCULATOR.Text());
            return;
        }
        // Started detached: the calculator keeps running when this program ends. False means the
        // system could not start it, although the file was found.
        if (!QProcess::startDetached(program, {}))
            Dialogs().ShowMessage(ShellText::MSG_CALCULATORNOTSTARTED.Text().replace(QStringLiteral("%s"), QFileInfo(program).fileName()));
    };
    return services;
}

// The signed-in user's level for the commands' checks: not connected or not known is a plain
// user's level.
int CommandUserLevel()
{
    // The negative value has to be mapped before the commands compare it: a check such as "level >
    // 1" would let -1 through.
    const int level = GetCurrentUserLevel();
    return level < 0 ? UnknownUserLevel : level;
}

// Shows the message and returns normally; it raises nothing, so the caller has to leave the
// command itself.
void ShowNoRight()
{
    Dialogs().ShowMessage(ProjectResourceString::strMsg.Text());
}

TModalResult Ask(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons)
{
    return Dialogs().MessageDlg(QApplication::applicationName(), message, type, buttons);
}

// Raises instead of returning null, so the result can be used untested. It also serves as a bare
// connection check when the result is dropped.
TIBDatabase* ConnectedDatabase()
{
    TIBDatabase* db = GetIBDatabase();
    if (!db || !IsDatabaseConnected())
        throw Exception(ProjectResourceString::STR_OPENDATABASEFIRST.Text());
    return db;
}

// The backup names of a close: the database's file (server part dropped) with a blank and the
// English weekday, or the month and year, before the extension ".gbk".
QString CloseBackupName(const QString& databaseName, const QString& suffix)
{
    // On a Monday, "srv/3050:/data/acme.fdb" loses everything up to the first colon, then its
    // extension, and becomes "/data/acme Monday.gbk".
    const int colon = databaseName.indexOf(QLatin1Char(':'));
    const QString file = colon >= 0 ? databaseName.mid(colon + 1) : databaseName;
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    const int sep = std::max(file.lastIndexOf(QLatin1Char('/')), file.lastIndexOf(QLatin1Char('\\')));
    // The last dot counts as the start of an extension just when it stands after the last
    // separator. In "/data.v2/acme" it belongs to the folder, and the whole name is kept.
    const QString stem = dot > sep ? file.left(dot) : file;
    return stem + QLatin1Char(' ') + suffix + QStringLiteral(".gbk");
}

// Ends the accountant's copy by clearing its ID and the divided period in one update. It is
// committed on its own, independent of the main transaction; an exception before Commit rolls it
// back through the destructor.
void SetAccountantCopyCleared(TIBDatabase* db)
{
    TOwnStatement write(db);
    write.Run(QStringLiteral("Update Company set AccountantCopyID=Null, DividedMonth=Null, DividedYear=Null"));
    write.Commit();
}

} // namespace MainCompanyCommandsDetail

using namespace MainCompanyCommandsDetail;

// The transaction runs from construction on, so an instance should live briefly. With "nowait" a
// row locked by somebody else raises an error at once instead of blocking the window; with
// "read_committed" and "rec_version" the statements read the latest committed row versions.
TOwnStatement::TOwnStatement(TIBDatabase* db)
{
    Transaction.SetDefaultDatabase(db);
    Transaction.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    Transaction.StartTransaction();
    SQL.SetDatabase(db);
    SQL.SetTransaction(&Transaction);
}

// Runs on normal exit and on an exception alike. The result is closed before its transaction ends.
// Blocks that merely read can leave out Commit and let the rollback here end the transaction.
TOwnStatement::~TOwnStatement()
{
    SQL.Close();
    if (Transaction.InTransaction())
        Transaction.Rollback();
}

// Closing first lets one instance run several statements in the same transaction, such as a select
// followed by an update; values needed from the earlier result must be copied out before. A
// statement with parameters bypasses this method and sets text, parameters and ExecQuery on SQL
// directly.
void TOwnStatement::Run(const QString& sql)
{
    SQL.Close();
    SQL.SetSQLText(sql);
    SQL.ExecQuery();
}

// Fields must be read before this call, because the result is closed. No new transaction is
// started afterwards, so the instance is used up.
void TOwnStatement::Commit()
{
    SQL.Close();
    Transaction.Commit();
}

// Built with the defaults on the first call and kept until the program ends. The reference is to
// the one shared record, so an entry assigned through it is in force for all later calls.
TMainCommandServices& MainCommandServices()
{
    static TMainCommandServices services = MakeDefaults();
    return services;
}

// The entry's number is passed through unchanged, and its meaning depends on the command: the
// restore goes on at 0, the cut-off at a value above 0.
int RunDataFileModule(uint8_t code, TDLLData& data)
{
    auto& entry = MainCommandServices().ExecuteDataFileModule;
    if (!entry)
        Missing(QStringLiteral("The company-file task"));
    return entry(code, data);
}

int RunConsolidationModule(int code, TDLLData& data)
{
    auto& entry = MainCommandServices().ExecuteConsolidationModule;
    if (!entry)
        Missing(QStringLiteral("The consolidation"));
    return entry(code, data);
}

int RunPeriodEndModule(int code, TDLLData& data)
{
    auto& entry = MainCommandServices().ExecutePeriodEndModule;
    if (!entry)
        Missing(QStringLiteral("The period end"));
    return entry(code, data);
}

void SplitAliasServerAndPath(const QString& databaseName, QString& server, QString& path)
{
    // The loop stops at the second colon, as more make no difference. "srv:C:\data\a.fdb" has two
    // and gives "srv" and "C:\data\a.fdb"; "srv:/data/a.fdb" has one followed by "/" and gives
    // "srv" and "/data/a.fdb"; "C:\data\a.fdb" has one followed by "\" and stays whole under
    // "LOCAL".
    int colons = 0;
    int first = -1;
    for (int i = 0; i < databaseName.size() && colons < 2; ++i) {
        if (databaseName.at(i) != QLatin1Char(':'))
            continue;
        if (colons++ == 0)
            first = i;
    }
    // The size test comes before at(), which must not be called beyond the end when the colon is
    // the last character.
    const bool split = colons >= 2 || (colons == 1 && first + 1 < databaseName.size() && databaseName.at(first + 1) == QLatin1Char('/'));
    if (split) {
        server = databaseName.left(first);
        path = databaseName.mid(first + 1);
    } else {
        server = QStringLiteral("LOCAL");
        path = databaseName;
    }
}

QString AccountantBackupFileName(const QString& databasePath, const QDateTime& now)
{
    // Taking the later of the two separators handles paths of either style. The separator stays in
    // the folder; a bare file name gives an empty folder.
    const int sep = std::max(databasePath.lastIndexOf(QLatin1Char('\\')), databasePath.lastIndexOf(QLatin1Char('/')));
    const QString folder = sep >= 0 ? databasePath.left(sep + 1) : QString();
    const QDate d = now.date();
    const QTime t = now.time();
    // Month 3, day 5 and 9:07:02 add "35972" to the year. The folder is joined outside the arg
    // chain, so a "%1" in a path is not taken for a place marker.
    return folder + QStringLiteral("%1%2%3%4%5%6.GBK").arg(d.year()).arg(d.month()).arg(d.day()).arg(t.hour()).arg(t.minute()).arg(t.second());
}

// An installed entry replaces everything below. Otherwise the steps run from refusable to final:
// the question, the child windows, the backup, then the reaction and the disconnect. Each refusal
// leaves by Abort, so the caller's code after this call does not run and the connection stays up.
void RunCloseDatabase(bool force, TCompanyCloseReactions& reactions)
{
    if (auto& close = MainCommandServices().CloseDatabase) {
        close(force, reactions);
        return;
    }
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    // With force set, neither the setting is read nor the question asked. Without a stored setting
    // the question is asked.
    if (!force && reg.ReadBool(QStringLiteral("PREFERENCES"), QStringLiteral("ConfirmBeforeExit"), true) &&
        Ask(ShellText::MSG_CLOSEDATA.Text(), TMsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        Abort();
    // Asked even when forced: force drops the questions to the user, not the consent of the child
    // windows. An empty CanClose counts as consent.
    if (reactions.CanClose && !reactions.CanClose())
        Abort();
    TNvDatabase* db = GetNvDatabase();
    const QString databaseName = db ? db->DatabaseName() : QString();
    // The backup is offered while the company is still connected, because the record below carries
    // the open connection.
    if (!force && reg.ReadBool(QStringLiteral("PREFERENCES"), QStringLiteral("BackupOnClose"), true) && !databaseName.isEmpty() &&
        IsDatabaseConnected()) {
        const QDate today = QDate::currentDate();
        // The English locale keeps the name independent of the desktop's language, so the same
        // weekday leads to the same file name on each computer.
        const QString daily = CloseBackupName(databaseName, QLocale(QLocale::English).dayName(today.dayOfWeek()));
        const QString monthly = CloseBackupName(databaseName, today.toString(QStringLiteral("MMyyyy")));
        const TModalResult answer = Ask(ShellText::MSG_BACKUPTO.Text().replace(QLatin1String("%s"), daily),
                                        TMsgDlgType::mtConfirmation, mbYesNoCancel);
        // Cancel gives up the close, while No goes on without a backup. The child windows have
        // already been closed at this point.
        if (answer == mrCancel)
            Abort();
        if (answer == mrYes) {
            TDLLData data;
            data.Application = qApp;
            data.Database = GetIBDatabase();
            data.DBInfo = GetDBInfo();
            data.Silent = 1;
            data.BackupFileName = daily;
            data.BackupFileName2 = monthly;
            try {
                RunDataFileModule(DataFileCode::Backup, data);
            } catch (const std::exception& e) {
                // The text decides what follows a failed backup: with no text, or one that
                // mentions an access violation, the company stays open; with another text the
                // failure is logged and the close goes on.
                const QString text = QString::fromUtf8(e.what());
                if (text.isEmpty() || text.toUpper().contains(QLatin1String("ACCESS VIOLATION")))
                    Abort();
                qWarning().noquote() << "The backup on close failed; the company is closed all the same:" << text;
            }
        }
    }
    // Comes after the last question and before the disconnect, so the reaction still has the
    // connection and is not run for a close the user refused.
    if (reactions.BeforeDisconnect)
        reactions.BeforeDisconnect();
    if (db && db->Connected())
        db->SetConnected(false);
}

// ------------------------------------------------------------------ the command record

TDLLData TfrmMain::NewDLLData(bool withTransaction) const
{
    // Starts a record with the current connection and settings. The main transaction is added on
    // request and when the main data module exists. The settings are a copy: what a module changes
    // in them takes effect through CopySettingsBack or an explicit assignment.
    TDLLData data;
    data.Database = GetIBDatabase();
    if (withTransaction)
        if (TdmMain* dm = GetMainDM())
            data.Transaction = dm->transMain();
    data.DBInfo = GetDBInfo();
    return data;
}

void TfrmMain::CopySettingsBack(const TDLLData& data)
{
    // Replaces the settings as a whole, so the record should come from a fresh NewDLLData call; an
    // old one would bring back outdated values.
    GetDBInfo() = data.DBInfo;
}

// ------------------------------------------------------------------ closing

void TfrmMain::CloseCompany(bool force)
{
    // Marks the close as running for the rest of the window. The guard below resets the mark on
    // return as well as when a refused close raises.
    FDatabaseTaskRunning = true;
    struct Finish {
        TfrmMain* self;
        ~Finish() { self->FDatabaseTaskRunning = false; }
    } finish{this};
    TCompanyCloseReactions reactions;
    // Both conditions are needed: a window still in the list counts as a refusal even when closing
    // them reported success. The lambdas use this and the local record, so an installed close must
    // call them before it returns.
    reactions.CanClose = [this] { return CloseAllChildWindows() && ChildForms().isEmpty(); };
    reactions.BeforeDisconnect = [this] {
        if (FTreeViewMenu)
            FTreeViewMenu->SaveTreeMenu(true);
        // The rebuild is ended here because the connection goes away right afterwards.
        if (TdmMain* dm = GetMainDM())
            dm->EndBalanceRebuild();
        if (GetUserPrivilage() && !GetMainDM())
            FreeUserPrivilage();
    };
    // A refusal raises out of this call, so the menus, the current company and the signed-in user
    // below stay as they were.
    RunCloseDatabase(force, reactions);
    EnableCompanyMenus(false);
    CompanyRowClosed();
    CompanyDisconnected();
    FCurrentCompany.clear();
    FSignedInUser.clear();
    FWelcomePageShown = false;
}

// ------------------------------------------------------------------ File menu

void TfrmMain::mnuFileNewClick()
{
    if (IsDatabaseConnected()) {
        if (Ask(ShellText::MSG_CLOSECOMPANYFIRST.Text(), TMsgDlgType::mtWarning, mbOKCancel) != mrOk)
            return;
        // Forced, because the warning just confirmed already stands for the user's consent.
        CloseCompany(true);
    }
    TDLLData data = NewDLLData(true);
    data.Silent = 1;
    {
        // The global data load is switched off while the module creates the company. The guard
        // switches it on again after an exception too, and the enclosing braces end it before the
        // reconnect below.
        TdmMain* dm = GetMainDM();
        struct Mark {
            TdmMain* dm;
            explicit Mark(TdmMain* m) : dm(m)
            {
                if (dm)
                    dm->SetSkipGlobalDataLoad(true);
            }
            ~Mark()
            {
                if (dm)
                    dm->SetSkipGlobalDataLoad(false);
            }
        } mark(dm);
        try {
            RunDataFileModule(DataFileCode::NewCompany, data);
        } catch (const EAbort&) {
            // The dialog was cancelled: nothing was created.
        }
    }
    // No company was connected when the module started, so a connection now means that one was
    // created.
    if (IsDatabaseConnected()) {
        TNvDatabase* db = GetNvDatabase();
        // The connection made while the load was switched off is dropped and made anew with the
        // load allowed.
        db->SetConnected(false);
        db->SetConnected(true);
        CopySettingsBack(data);
        FCurrentCompany = GetDBInfo().DatabaseName;
        if (!FCurrentCompany.isEmpty())
            OpenCompany(FSignInPassword, false, false);
        FStartupParam = 1;
        FNewCompany = true;
    } else {
        PostStartup();
    }
}

void TfrmMain::PostStartup()
{
    // Posted rather than sent: the message is handled after the running command has returned to
    // the event loop. FStartupParam travels along as its last argument.
    PostMessage(Handle(), WM_NV_STARTUP, 0, FStartupParam);
}

void TfrmMain::mnuFileOpenClick()
{
    // When the user refuses the close, the abort ends the command here and the old company stays
    // open.
    if (IsDatabaseConnected())
        CloseCompany(false);
    TDLLData data = NewDLLData();
    // OpenWithoutDialog sends the same command code with 0; this value is what tells the two
    // requests apart.
    data.Silent = 1;
    RunDataFileModule(DataFileCode::OpenCompany, data);
    CopySettingsBack(data);
    const QString name = GetDBInfo().DatabaseName;
    // Tested after the settings were copied back: an empty name means that no company was chosen.
    if (!name.isEmpty()) {
        FCurrentCompany = name;
        FNewCompany = false;
        OpenCompany(FSignInPassword, false, true);
    } else {
        Ask(ShellText::MSG_NOCOMPANYHASBEENOPENED.Text(), TMsgDlgType::mtWarning, mbOK);
        PostStartup();
    }
}

void TfrmMain::mnuFileCloseClick()
{
    CloseCompany(false);
}

void TfrmMain::mnuFileShutDownClick()
{
    // Goes through the window's close event, which can still refuse.
    close();
}

void TfrmMain::mnuSaveAsaliasClick()
{
    TNvDatabase* db = GetNvDatabase();
    if (!db || !db->Connected())
        return;
    QString server;
    QString path;
    SplitAliasServerAndPath(db->DatabaseName(), server, path);
    QString alias;
    // Repeats until the alias is not blank or the user cancels. The variable lives outside the
    // loop, so the text typed last is offered again.
    while (MainCommandServices().InputQuery(ShellText::STR_INPUTALIAS.Text(), ShellText::STR_ALIAS.Text(), alias)) {
        if (alias.trimmed().isEmpty()) {
            Ask(ShellText::MSG_ALIASEMPTY.Text(), TMsgDlgType::mtError, mbOK);
            continue;
        }
        auto& save = MainCommandServices().SaveAlias;
        if (!save)
            Missing(QStringLiteral("The alias list"));
        save(alias, server, path);
        return;
    }
}

void TfrmMain::mnuFileBackupClick()
{
    TDLLData data = NewDLLData();
    data.Application = qApp;
    // The backup on close sets 1 here and names both files; this command leaves the file names
    // unset.
    data.Silent = 0;
    RunDataFileModule(DataFileCode::Backup, data);
}

void TfrmMain::mnuFileRestoreClick()
{
    if (IsDatabaseConnected()) {
        Ask(ShellText::MSG_CLOSEBEFORERESTORE.Text(), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    TDLLData data = NewDLLData();
    data.Silent = 0;
    // A result other than 0 ends the command before the settings are touched.
    if (RunDataFileModule(DataFileCode::Restore, data) != 0)
        return;
    CopySettingsBack(data);
    if (GetDBInfo().DatabaseName.isEmpty())
        return;
    OpenWithoutDialog();
    // Tested again because opening has just copied the settings back, and the name may have
    // changed with them.
    if (!GetDBInfo().DatabaseName.isEmpty()) {
        FCurrentCompany = GetDBInfo().DatabaseName;
        OpenCompany(FSignInPassword, false, true);
    }
}

void TfrmMain::mnuFileRepairClick()
{
    if (IsDatabaseConnected()) {
        Ask(ShellText::MSG_CLOSEBEFOREREPAIR.Text(), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    TDLLData data = NewDLLData();
    data.Silent = 0;
    RunDataFileModule(DataFileCode::Repair, data);
}

void TfrmMain::mnuFileIBOClick()
{
    // Level 0 alone passes here; the journal import below admits level 1 as well.
    if (CommandUserLevel() != 0) {
        ShowNoRight();
        return;
    }
    TDLLData data = NewDLLData();
    RunConsolidationModule(ConsolidationCode::ImportBalanceOnly, data);
}

void TfrmMain::mnuFileImportCompanyClick()
{
    // Called for its exception when no company is open; the pointer is not needed.
    ConnectedDatabase();
    if (CommandUserLevel() > 1) {
        ShowNoRight();
        return;
    }
    TDLLData data = NewDLLData();
    RunConsolidationModule(ConsolidationCode::ImportJournal, data);
}

void TfrmMain::mnuFileUndoImportClick()
{
    TIBDatabase* db = GetIBDatabase();
    if (!db || !IsDatabaseConnected())
        throw Exception(ShellText::MSG_OPENDATABASEFIRST.Text());
    if (CommandUserLevel() > 1) {
        ShowNoRight();
        return;
    }
    int imported = 0;
    {
        // A count returns exactly one row, so its field is read without testing for the end. The
        // braces end the read transaction before the consolidation module starts.
        TOwnStatement read(db);
        read.Run(QStringLiteral("select count(ID) from PersonData where PersonType = 2"));
        imported = read.SQL.Fields(0).AsInteger();
    }
    if (imported == 0) {
        Dialogs().ShowMessage(ShellText::MSG_IMPORTFIRST.Text());
        return;
    }
    // The second check is stricter than the first. A level 1 user without any import is told to
    // import first, and with one is told that the right is missing.
    if (CommandUserLevel() != 0) {
        ShowNoRight();
        return;
    }
    TDLLData data = NewDLLData();
    RunConsolidationModule(ConsolidationCode::UndoImportJournal, data);
}

void TfrmMain::mnuFileCutOffClick()
{
    TIBDatabase* db = ConnectedDatabase();
    CheckNotInternetConnection();
    int computers = 0;
    {
        TOwnStatement read(db);
        read.Run(QStringLiteral("Select Count(COMPUTER_NAME) from Login"));
        computers = read.SQL.Fields(0).AsInteger();
        read.Commit();
    }
    // A count of 0 or 1 passes, 2 stops the command. The order matters: the child windows are not
    // closed when another computer is signed in. A window that refuses leads to the same message.
    if (!(computers < 2 && CloseAllChildWindows() && ChildForms().isEmpty())) {
        Ask(ShellText::MSG_CUTOFFOTHERUSERS.Text(), TMsgDlgType::mtWarning, mbOK);
        Abort();
    }
    // Unlike the other entries, an empty one is skipped without a message. An installed one raises
    // when the balances are not set up and so ends the cut-off here.
    if (auto& check = MainCommandServices().CheckOpeningBalanceSetup)
        check();
    TDLLData data = NewDLLData();
    data.UserID = GetCurrentUserID();
    if (RunDataFileModule(DataFileCode::CutOff, data) > 0 && !data.DBInfo.DatabaseName.isEmpty()) {
        // The old company is closed before the new settings are taken over, because the backup on
        // close fills its record from the current settings. A refused close raises, and the new
        // settings are then not used.
        CloseCompany(false);
        CopySettingsBack(data);
        ReopenCompany(true);
    }
}

void TfrmMain::ReopenCompany(bool force)
{
    // Opens the company the settings name at this moment, so the caller must have copied them back
    // first.
    OpenWithoutDialog();
    if (!GetDBInfo().DatabaseName.isEmpty()) {
        FCurrentCompany = GetDBInfo().DatabaseName;
        OpenCompany(FSignInPassword, force, false);
    }
}

void TfrmMain::SwitchCompanyFile(const QString& path)
{
    CloseCompany(true);
    TDBInfo& info = GetDBInfo();
    // The settings are changed in place, and OpenWithoutDialog takes them from there. Server
    // "srv", port 3050 and "/data/b.fdb" give "srv/3050:/data/b.fdb".
    info.DatabaseName = info.ServerName + QLatin1Char('/') + QString::number(info.Port) + QLatin1Char(':') + path;
    OpenWithoutDialog();
    // Set after the opening, since a failed one clears the current company and raises. It receives
    // the bare path here, not the full connection name.
    FCurrentCompany = path;
    OpenCompany(FSignInPassword, false, false);
}

void TfrmMain::OpenWithoutDialog()
{
    TDLLData data = NewDLLData();
    data.Silent = 0;
    try {
        RunDataFileModule(DataFileCode::OpenCompany, data);
    } catch (const std::exception&) {
        // The name is cleared in the settings too, so later tests for an empty DatabaseName see
        // that nothing is open. The plain throw then passes on the original exception with its
        // type.
        FCurrentCompany.clear();
        data.DBInfo.DatabaseName.clear();
        CopySettingsBack(data);
        throw;
    }
    CopySettingsBack(data);
}

void TfrmMain::KestrovaToXMLExecute()
{
    ShowMenuPage(QStringLiteral("TShowPage_ExtractMaintainForm"));
}

void TfrmMain::MnNewBranchClick()
{
    ShowMenuPage(QStringLiteral("TShowPage_NewBranch"));
}

// ------------------------------------------------------------------ accountant's copy

void TfrmMain::MnuCreateAccountantsCopyClick()
{
    ShowMenuPage(QStringLiteral("TShowPage_CreateAccountantCopy"));
}

void TfrmMain::MnuCancelAccountantsChangesClick()
{
    if (Ask(ShellText::MSG_CANCELACCOUNTANTCOPY.Text(), TMsgDlgType::mtConfirmation, mbYes | mbCancel) != mrYes)
        return;
    SetAccountantCopyCleared(ConnectedDatabase());
    SetCaption();
    ApplyAccountantCopyMenus();
}

void TfrmMain::MnuImportAccountantsChangesClick()
{
    TIBDatabase* db = ConnectedDatabase();
    TMainCommandServices& services = MainCommandServices();
    const QString file = services.ChooseOpenFile(QStringLiteral("OpenDialogImportAccountant"), ShellText::STR_ACCOUNTANTFILTER.Text());
    if (file.isEmpty())
        return;
    // The import is not possible without the backup: any answer but Yes ends the command.
    if (Ask(ShellText::MSG_BACKUPBEFOREIMPORT.Text(), TMsgDlgType::mtConfirmation, mbYesNo) != mrYes) {
        Ask(ShellText::MSG_IMPORTCANCELED.Text(), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    // Both entries are tested before anything is written, so a missing one cannot leave the
    // divided period cleared.
    if (!services.BackupDatabase)
        Missing(QStringLiteral("The server backup"));
    if (!services.AccountantExchange.Import)
        Missing(QStringLiteral("The import of accountant's changes"));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Qt keeps override cursors on a stack, so each one set needs one restore. The guard does it
    // on every way out, exceptions included.
    struct Restore {
        ~Restore() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    const QString databaseName = GetNvDatabase()->DatabaseName();
    // Cut at the first colon: "srv/3050:/data/a.fdb" gives "srv/3050" and "/data/a.fdb". A name
    // without a colon is all path, with an empty server.
    const int colon = databaseName.indexOf(QLatin1Char(':'));
    const QString server = colon >= 0 ? databaseName.left(colon) : QString();
    const QString path = colon >= 0 ? databaseName.mid(colon + 1) : databaseName;
    const QString backupFile = AccountantBackupFileName(path, QDateTime::currentDateTime());
    const TDBInfo& info = GetDBInfo();
    // An exception from the backup ends the command here, before the Company row is changed.
    services.BackupDatabase(server, path, backupFile, info.ServerUser, info.ServerPassword);
    Ask(ShellText::MSG_BACKUPSUCCEEDAT.Text().replace(
            QLatin1String("%s"), databaseName.section(QLatin1Char('/'), 0, 0) + QLatin1Char(',') + backupFile),
        TMsgDlgType::mtInformation, mbOK);

    // The divided period is cleared for the import and written back when it fails.
    QVariant month;
    // An invalid QVariant stands for Null, which keeps it distinct from a stored 0.
    QVariant year;
    {
        // Reading and clearing share one transaction. The values are copied out before the second
        // Run closes the result, and the commit comes before the import so that its own
        // transactions can see the cleared period.
        TOwnStatement write(db);
        write.Run(QStringLiteral("select DividedMonth, DividedYear from Company"));
        if (!write.SQL.Eof()) {
            month = write.SQL.Fields(0).IsNull() ? QVariant() : QVariant(write.SQL.Fields(0).AsInteger());
            year = write.SQL.Fields(1).IsNull() ? QVariant() : QVariant(write.SQL.Fields(1).AsInteger());
        }
        write.Run(QStringLiteral("Update Company set DividedMonth=Null, DividedYear=Null"));
        write.Commit();
    }
    QString errorFile;
    bool imported = false;
    // An exception is turned into a failed import with its text in place of the error file, so the
    // write-back below still takes place.
    try {
        imported = services.AccountantExchange.Import(file, errorFile);
    } catch (const std::exception& e) {
        errorFile = QString::fromUtf8(e.what());
    }
    if (imported) {
        SetCaption();
        SetAccountantCopyCleared(db);
        ApplyAccountantCopyMenus();
        Ask(ShellText::MSG_IMPORTACCOUNTANTDONE.Text(), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    // When both were Null there is nothing to write back, as the row already holds Null.
    if (month.isValid() && year.isValid()) {
        TOwnStatement write(db);
        write.SQL.SetSQLText(QStringLiteral("Update Company set DividedMonth=:M, DividedYear=:Y"));
        write.SQL.ParamByName(QStringLiteral("M")).SetAsInteger(month.toInt());
        write.SQL.ParamByName(QStringLiteral("Y")).SetAsInteger(year.toInt());
        write.SQL.ExecQuery();
        write.Commit();
    }
    QString message = ShellText::MSG_IMPORTACCOUNTANTFAILED.Text();
    // The markers are filled one at a time by position; replacing by text would put the same words
    // into both. The second search finds the marker that is left.
    message.replace(message.indexOf(QLatin1String("%s")), 2, errorFile);
    message.replace(message.indexOf(QLatin1String("%s")), 2, ShellText::MSG_IMPORTCANCELED.Text());
    Ask(message, TMsgDlgType::mtInformation, mbOK);
}

void TfrmMain::MnuExportChangesforClientClick()
{
    TMainCommandServices& services = MainCommandServices();
    const QString file = services.ChooseSaveFile(QStringLiteral("SaveDialogExportAccountant"), ShellText::STR_ACCOUNTANTFILTER.Text());
    if (file.isEmpty())
        return;
    if (!services.AccountantExchange.Export)
        Missing(QStringLiteral("The export of accountant's changes"));
    services.AccountantExchange.Export(file);
}

// ------------------------------------------------------------------ Setup and Activities

void TfrmMain::mnuEditUserProfileClick()
{
    // Levels 0 and 1 may edit the user profiles; from 2 on the command is refused.
    if (CommandUserLevel() >= 2) {
        ShowNoRight();
        return;
    }
    TDLLData data = NewDLLData();
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    data.DBInfo.LastUserName = reg.ReadString(QStringLiteral("Database"), QStringLiteral("LastUser"), QString());
    data.NotifyWindow = Handle();
    RunDataFileModule(DataFileCode::UserProfile, data);
    // The signed-in user's own rights may have been edited as well. The users and the rights are
    // therefore read again first, and the window's commands are set from them last.
    if (TdmMain* dm = GetMainDM())
        dm->RefreshUsers();
    if (TUserPrivilage* rights = GetUserPrivilage())
        rights->Reload();
    ApplyUserRights();
}

void TfrmMain::mnuEditPasswordClick()
{
    TDLLData data = NewDLLData();
    // Values already in the settings come first; the stored last user and the password from the
    // sign-in fill in for empty ones.
    if (data.DBInfo.LastUserName.isEmpty()) {
        TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
        data.DBInfo.LastUserName = reg.ReadString(QStringLiteral("Database"), QStringLiteral("LastUser"), QString());
    }
    if (data.DBInfo.UserPassword.isEmpty())
        data.DBInfo.UserPassword = FSignInPassword;
    RunDataFileModule(DataFileCode::ChangePassword, data);
    // Just the password is taken back; other changes in the record are dropped.
    GetDBInfo().UserPassword = data.DBInfo.UserPassword;
}

void TfrmMain::mnuFileQuickSetupClick()
{
    CloseAllChildWindows();
    // Remembered before the navigation is hidden, so that it can be shown again if it was open.
    FNavPanelWasOpen = FNavigationOpen;
    HideNavigation();
    EnableCompanyMenus(false);
    try {
        ShowMenuPage(QStringLiteral("TShowPage_QuickSetup"));
        // Whatever the page showed (the wizard, or the notice that it is not available), its
        // window closing gives the menus and the navigation back.
        QWidget* shown = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("frmQuickSetup"))
                shown = w;
        // Without a window there is no closing to wait for, so the closed message is posted at
        // once to bring the menus back.
        if (!shown) {
            PostMessage(Handle(), WM_NV_QUICKSETUPCLOSED, 0, 0);
            return;
        }
        // The lambda carries the window handle, and with this as context Qt drops the connection
        // when the main window goes first. Posting delays the reaction until the page's
        // destruction is over.
        const HWND self = Handle();
        QObject::connect(shown, &QObject::destroyed, this, [self] { PostMessage(self, WM_NV_QUICKSETUPCLOSED, 0, 0); });
    } catch (...) {
        // No closed message can be counted on after an exception, so the menus, the navigation and
        // the menu bar's skin are restored here before it is passed on.
        EnableCompanyMenusAgain();
        if (FNavPanelWasOpen)
            ShowNavigation();
        if (FSkinEngine->Active())
            FSkinEngine->SkinControl(FMenuBar);
        throw;
    }
}

void TfrmMain::actionPeriodEndExecute()
{
    // Like the new-company command, this one hands over the main transaction.
    TDLLData data = NewDLLData(true);
    data.UserID = GetCurrentUserID();
    data.PeriodEndMode = PeriodEndMenuMode;
    RunPeriodEndModule(PeriodEndCommand, data);
}

void TfrmMain::mnuAuditClick()
{
    auto& show = MainCommandServices().ShowDeleteAuditLog;
    if (!show)
        Missing(QStringLiteral("Deleting the audit log"));
    show(GetCurrentUserID());
}
