#pragma once
// The company tasks of the main window as the program carries them out: the open-company task
// through the data-file entry, the opening sequence (validation, sign-in, version checks,
// structure compare and upgrade, the silent reopen after an upgrade), the data-upgrade check
// and its runner, and the last steps of an open. Installed at start-up (Startup.cpp).

#include "dbadmin/AccessCompare.h"
#include "core/CompanyServices.h"

class TfrmMain;

class TOpeningServices : public TCompanyServices {
public:
    TOpeningServices();
    void OpenDataFile(TDBInfo& info) override;
    QString StartDatabase(TDBInfo& info, const QString& password, bool force, bool remember) override;
    bool UpgradePending() override;
    void RunUpgrade(HWND mainWindow) override;
    bool ItemDefaultAccountsComplete() override;
    void RunDefaultAccountWizard(HWND mainWindow) override;
    void FinishOpening() override;
    void RunCommand(TCompanyCommand command) override;

    // The data upgrade of the steps of the Upgrade table: the progress window's run
    // (ShowUpgradeVer3); emptied, the steps stay scheduled for a later open.
    TDataUpgradeRunner DataUpgrade;
    // Tests script the login dialog through this (empty: the login window).
    std::function<int(QString& userName, QString& password, bool passwordGiven)> LoginDialog;

private:
    // Runs one opening sequence on the connected company; -1 opened.
    int RunSequence(TDBInfo& info, const QString& password, bool validate, bool runDataUpgrade, QString& user);
    int FDepth = 0;
    QString FPassword;
};
