#include "shell/OpeningServices.h"

#include "shell/Login.h"
#include "shell/MainCommands.h"
#include "shell/MainForm.h"

#include "dbadmin/UpgradeVer3Form.h"
#include "setup/DefAccver2Form.h"

#include "core/DatabaseDM.h"
#include "core/MainDM.h"
#include "core/NvDataAccess.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include <QtCore/QDebug>

TOpeningServices::TOpeningServices() : DataUpgrade(ShowUpgradeVer3) {}

void TOpeningServices::OpenDataFile(TDBInfo& info)
{
    TDLLData data;
    data.Database = GetIBDatabase();
    data.DBInfo = info;
    data.Silent = 0;
    // The company's global data is read once the opening sequence has brought the structure
    // up to date: an older file may lack columns the program reads.
    TdmMain* dm = GetMainDM();
    const bool skipped = dm && dm->SkipGlobalDataLoad();
    if (dm)
        dm->SetSkipGlobalDataLoad(true);
    try {
        RunDataFileModule(DataFileCode::OpenCompany, data);
    } catch (...) {
        if (dm)
            dm->SetSkipGlobalDataLoad(skipped);
        throw;
    }
    if (dm)
        dm->SetSkipGlobalDataLoad(skipped);
    info = data.DBInfo;
}

int TOpeningServices::RunSequence(TDBInfo& info, const QString& password, bool validate, bool runDataUpgrade, QString& user)
{
    TfrmMain* main = GetMainForm();
    TGUIStartDB gui(main ? main->Handle() : 0);
    gui.DBInfo = info;
    gui.DatabaseName = info.DatabaseName;
    gui.SetLastUserName(info.LastUserName);
    if (main) {
        gui.ProgressBar = main->ProgressBar();
        gui.OnStatusText = [main](int panel, const QString& text) { main->SetStatusText(panel, text); };
        gui.OnRefreshPeriod = [main] { main->ShowPeriod(); };
        gui.OnNewCompany = [main](bool isNew) { main->SetNewCompany(isNew); };
        gui.OnBeforeDisconnect = [main] {
            if (TfrmTreeViewMenu* tree = main->TreeViewMenu())
                tree->SaveTreeMenu(true);
            if (TdmMain* dm = GetMainDM())
                dm->EndBalanceRebuild();
        };
    }
    gui.OnStartBalanceRebuild = [] {
        if (TdmMain* dm = GetMainDM())
            dm->StartBalanceRebuild();
    };
    gui.OnLoginDialog = LoginDialog ? LoginDialog : [](QString& userName, QString& password, bool) {
        return ShowLogin(userName, password) ? mrOk : mrCancel;
    };
    // After a structure upgrade the company is opened again without a question and the
    // sequence runs once more, this time with the data upgrade.
    gui.OnReopen = [this, &gui](bool upgrade) {
        TNvDatabase* db = GetNvDatabase();
        if (!db)
            return;
        db->SetConnected(true);
        QString nestedUser;
        TDBInfo nested = gui.DBInfo;
        ++FDepth;
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{FDepth};
        RunSequence(nested, gui.LoginPassword, false, upgrade, nestedUser);
    };
    TNvStartDB start(&gui, GetMainDM());
    int result = 0;
    start.OpenDatabase(password, result, validate, runDataUpgrade);
    if (gui.LoggedIn)
        user = gui.LoginUserName.toUpper();
    if (result == -1) {
        FPassword = gui.LoginPassword;
        user = gui.LoginUserName.toUpper();
        info.LastUserName = gui.DBInfo.LastUserName;
        info.UserPassword = gui.DBInfo.UserPassword;
        if (!gui.DatabaseName.isEmpty())
            info.DatabaseName = gui.DatabaseName;
    }
    return result;
}

QString TOpeningServices::StartDatabase(TDBInfo& info, const QString& password, bool /*force*/, bool remember)
{
    QString user;
    // After File, Open the file is validated before anyone signs in; a new company is not.
    int result = 0;
    const HWND main = GetMainForm() ? GetMainForm()->Handle() : 0;
    // The company's global data waits for the structure to be settled (see OpenDataFile);
    // the validation's reconnect and the reopen after an upgrade leave it alone as well.
    TdmMain* dm = GetMainDM();
    const bool skipped = dm && dm->SkipGlobalDataLoad();
    if (dm)
        dm->SetSkipGlobalDataLoad(true);
    struct Restore {
        TdmMain* dm;
        bool value;
        ~Restore()
        {
            if (dm)
                dm->SetSkipGlobalDataLoad(value);
        }
    };
    try {
        Restore restore{dm, skipped};
        result = RunSequence(info, password, remember, false, user);
    } catch (...) {
        // The checks closed the company before their message reaches the main window, which
        // goes back to its start state.
        if (!IsDatabaseConnected() && main)
            PostMessage(main, WM_NV_STARTUP, 0, 0);
        throw;
    }
    if (result == -1 && IsDatabaseConnected() && dm && !dm->SkipGlobalDataLoad())
        dm->dbMainAfterConnect(dm->dbMain());
    if (result != -1 || !IsDatabaseConnected()) {
        // A refused sign-in has told the main window itself; a company the checks closed after
        // the sign-in has not.
        if (!user.isEmpty() && main)
            PostMessage(main, WM_NV_STARTUP, 0, 0);
        Abort();
    }
    return user;
}

bool TOpeningServices::UpgradePending()
{
    TdmMain* dm = GetMainDM();
    if (!dm || !dm->dbMain()->Connected())
        return false;
    if (!dm->transUpdate()->InTransaction())
        dm->transUpdate()->StartTransaction();
    const bool pending = dm->CheckUpgradeNeeded();
    if (dm->transUpdate()->InTransaction())
        dm->transUpdate()->Commit();
    return pending;
}

void TOpeningServices::RunUpgrade(HWND mainWindow)
{
    TdmMain* dm = GetMainDM();
    if (DataUpgrade && dm) {
        // The progress window posts 2108 to the main window once it has gone, also after a
        // run that stopped on an exception.
        try {
            DataUpgrade(dm->dbMain(), nullptr, mainWindow, WM_NV_UPGRADECHECKED);
            return;
        } catch (const std::exception& e) {
            qWarning().noquote() << "The data upgrade could not run:" << e.what();
        }
    } else {
        qWarning() << "No data upgrade is installed; the scheduled steps wait for the next open";
    }
    PostMessage(mainWindow, WM_NV_UPGRADECHECKED);
}

// The items' default accounts are incomplete when one of the sales-discount, goods-in-transit
// and unbilled defaults is missing while an item lacks its own: a sales-discount account, or,
// for an inventory or non-inventory item, a goods-in-transit or unbilled account.
bool TOpeningServices::ItemDefaultAccountsComplete()
{
    TdmMain* dm = GetMainDM();
    if (!dm || !dm->dbMain()->Connected())
        return true;
    TIBSQL& q = dm->sqlMisc();
    if (!q.Transaction()->InTransaction())
        q.Transaction()->StartTransaction();
    ExecSQLValues(q, QStringLiteral("select SALESDISCOUNT, GOODINTRANSIT, UNBILLED, INSERTDATA from GET_ITEM_DEF_ACCOUNT"));
    bool defaultsMissing = false;
    bool inserted = false;
    if (!q.Eof()) {
        for (int i = 0; i < 3; ++i)
            defaultsMissing = defaultsMissing || q.Fields(i).AsString().trimmed().isEmpty();
        inserted = !q.Fields(3).IsNull() && q.Fields(3).AsInteger() == 1;
    } else {
        defaultsMissing = true;
    }
    q.Close();
    if (inserted)
        q.Transaction()->CommitRetaining();
    if (!defaultsMissing)
        return true;
    return !SelectExists(q, QStringLiteral("select first 1 1 from ITEM where ITEMNO <> '0' and (coalesce(SALESDISCOUNTACCNT, "
                                           "'') = '' or (ITEMTYPE in (0, 1) and (coalesce(GOODSTRANSITACCNT, '') = '' or "
                                           "coalesce(UNBILLEDACCOUNT, '') = '')))"));
}

// The window posts 2098 to the main window once the accounts are saved; a window that cannot
// be made lets the opening go on.
void TOpeningServices::RunDefaultAccountWizard(HWND mainWindow)
{
    TdmMain* dm = GetMainDM();
    if (dm && ShowDefaultAccountsForm(dm->dbMain(), nullptr, mainWindow, WM_NV_DEFACCOUNTCHECKED) == 1)
        return;
    qWarning() << "The missing item default accounts window could not be shown";
    PostMessage(mainWindow, WM_NV_DEFACCOUNTCHECKED);
}

void TOpeningServices::FinishOpening()
{
    TdmMain* dm = GetMainDM();
    if (!dm || !dm->dbMain()->Connected())
        return;
    TMainStartDB data(dm);
    data.StartUpdate();
    ExecSQLValues(dm->sqlMisc(), QStringLiteral("update Upgrade set Status = 0 where upper(ObjectName) = 'UPGRADING'"));
    dm->sqlMisc().Close();
    data.CommitUpdate();
    data.GrantAdminRights();
}

void TOpeningServices::RunCommand(TCompanyCommand command)
{
    TfrmMain* main = GetMainForm();
    if (!main)
        return;
    switch (command) {
    case TCompanyCommand::NewCompany: main->mnuFileNewClick(); break;
    case TCompanyCommand::Open: main->mnuFileOpenClick(); break;
    case TCompanyCommand::Repair: main->mnuFileRepairClick(); break;
    case TCompanyCommand::Restore: main->mnuFileRestoreClick(); break;
    }
}
