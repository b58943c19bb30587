#pragma once
// The company tasks as the tests fill them for the program's main window: the file is opened
// with the embedded engine and the user signs in without a dialog.
#include "core/CompanyServices.h"
#include "core/DatabaseDM.h"
#include "core/UserPrivilage.h"
#include "support/CompanyFixture.h"
#include "support/UserRights.h"

#include <QtCore/QFileInfo>

namespace testsupport {

class TTestCompanyServices : public TCompanyServices {
public:
    int UserID = 0;
    QString UserName;
    int Opens = 0;
    void OpenDataFile(TDBInfo& info) override
    {
        ++Opens;
        if (!QFileInfo::exists(info.DatabaseName))
            throw Exception(QStringLiteral("I/O error for file \"%1\"").arg(info.DatabaseName));
        ConnectCompany(*GetNvDatabase(), info.DatabaseName);
    }
    QString StartDatabase(TDBInfo&, const QString&, bool, bool) override
    {
        SetCurrentUserID(UserID);
        return UserName;
    }
    bool UpgradePending() override { return false; }
    void RunUpgrade(HWND) override {}
    bool ItemDefaultAccountsComplete() override { return true; }
    void RunDefaultAccountWizard(HWND) override {}
    void FinishOpening() override {}
    void RunCommand(TCompanyCommand) override {}
};

} // namespace testsupport
