// The company services in force until the database tasks install theirs.

#include "core/CompanyServices.h"

#include "shell/Login.h"
#include "shell/MainCommands.h"
#include "shell/MainForm.h"

#include "core/DatabaseDM.h"
#include "shell/ShellText.h"

#include "rtl/SysUtils.h"

namespace DefaultCompanyServicesDetail {

// What stands in until the company tasks are installed: sign-in is real, each other task says
// plainly that it is not available; the checks report nothing to do.
class TMissingServices : public TCompanyServices {
public:
    // The open-company task without a dialog: the data-file command 1 on the settings.
    void OpenDataFile(TDBInfo& info) override
    {
        TDLLData data;
        data.Database = GetIBDatabase();
        data.DBInfo = info;
        data.Silent = 0;
        RunDataFileModule(DataFileCode::OpenCompany, data);
        info = data.DBInfo;
    }
    // Sign-in through the dialog; the start-up checks after it come with the database tasks.
    QString StartDatabase(TDBInfo& info, const QString& password, bool, bool) override
    {
        QString name = info.LastUserName;
        QString typed = password;
        if (!ShowLogin(name, typed, GetMainWindow()))
            Abort();
        info.LastUserName = name.toUpper();
        return info.LastUserName;
    }
    bool UpgradePending() override { return false; }
    void RunUpgrade(HWND) override { Missing(QStringLiteral("The database upgrade")); }
    bool ItemDefaultAccountsComplete() override { return true; }
    void RunDefaultAccountWizard(HWND) override { Missing(QStringLiteral("The default-account wizard")); }
    void FinishOpening() override {}
    // The welcome window's start commands are the main window's File commands.
    void RunCommand(TCompanyCommand command) override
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

private:
    [[noreturn]] static void Missing(const QString& what)
    {
        throw Exception(ShellText::MSG_NOSERVICE.Text().replace(QLatin1String("%s"), what));
    }
};

TMissingServices& StandIn()
{
    static TMissingServices services;
    return services;
}

// In force from the loading of the library on.
const bool Registered = (SetBuiltInCompanyServices(&StandIn()), true);

} // namespace DefaultCompanyServicesDetail
