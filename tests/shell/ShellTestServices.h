#pragma once
// The company tasks as the shell's tests fill them: the file is opened with the embedded engine
// and the user signs in without a dialog.
#include "support/UserRights.h"
#include "core/CompanyServices.h"

#include "core/DatabaseDM.h"
#include "support/CompanyFixture.h"

#include <QtCore/QFileInfo>

namespace shelltest {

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
        testsupport::ConnectCompany(*GetNvDatabase(), info.DatabaseName);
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

// Runs one statement on the connection in a transaction of its own and commits it.
inline void Exec(TIBDatabase& db, const QString& sql)
{
    TIBTransaction tr;
    tr.SetDefaultDatabase(&db);
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(&db);
    q.SetTransaction(&tr);
    q.SetSQLText(sql);
    q.ExecQuery();
    q.Close();
    tr.Commit();
}
inline void Exec(TIBDatabase& db, const char* sql)
{
    Exec(db, QString::fromLatin1(sql));
}


} // namespace shelltest
