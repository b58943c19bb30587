#pragma once
// What the main window asks of the company-database tasks: the process-wide connection
// settings, and the tasks themselves (open dialog, sign-in, structure and version checks, the
// start commands of the welcome window). The main window only calls this interface; the
// database-administration and sign-in code install the implementation at start-up. Until
// something is installed every task raises a plain "not available" message.

#include "rtl/SysUtils.h"
#include "vcl/Messages.h"

#include <QtCore/QString>

#include <memory>

// The connection settings of the company connection, read at start-up.
struct TDBInfo {
    bool IsLocal = true;      // the database lies on this computer
    QString ServerName;
    int Protocol = 0;
    QString DatabaseName;
    QString LastUserName;
    QString UserPassword;
    QString ServerUser;
    QString ServerPassword;   // as stored (enciphered); deciphered at each use
    int PageSize = 8192;
    int Port = 3051;
    bool ConnectByWAN = false;
    QString AliasName;
};

// The one process-wide instance.
TDBInfo& GetDBInfo();

// Start-up commands of the welcome window that the company tasks carry out.
enum class TCompanyCommand { NewCompany, Open, Repair, Restore };

class TCompanyServices {
public:
    virtual ~TCompanyServices() = default;
    // Connects the company connection to info.DatabaseName (the open-company task). Raises on
    // failure; an exception whose help context is 1 means the server is not ready.
    virtual void OpenDataFile(TDBInfo& info) = 0;
    // Signs a user in on the connected company and runs the start-up checks; returns the
    // signed-in user's name. A refused sign-in raises the silent abort.
    virtual QString StartDatabase(TDBInfo& info, const QString& password, bool force, bool remember) = 0;
    // True when the Upgrade table holds an unfinished upgrade.
    virtual bool UpgradePending() = 0;
    // Runs the upgrade; posts 2108 to the main window when it finishes.
    virtual void RunUpgrade(HWND mainWindow) = 0;
    // True when the items' default accounts are complete (the check after sign-in).
    virtual bool ItemDefaultAccountsComplete() = 0;
    // The default-account wizard; posts 2098 to the main window when it finishes.
    virtual void RunDefaultAccountWizard(HWND mainWindow) = 0;
    // The last steps of an open: the upgrade marked finished, administrators given the newer
    // rights.
    virtual void FinishOpening() = 0;
    // A start command chosen in the welcome window (or the File menu).
    virtual void RunCommand(TCompanyCommand command) = 0;
};

// The open-company task's failure when the database server does not answer.
class EServerNotReady : public Exception {
public:
    using Exception::Exception;
};


// The services in force: the installed ones, else the built-in ones that raise "not available".
TCompanyServices& CompanyServices();
// The services in force while none are installed (the shell's built-in ones, set as the library
// loads).
void SetBuiltInCompanyServices(TCompanyServices* services);
// Installs services and returns the ones replaced.
std::unique_ptr<TCompanyServices> SetCompanyServices(std::unique_ptr<TCompanyServices> services);
