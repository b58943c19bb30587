#pragma once
// The shell's tests: the company tasks of the support library, and one statement run on a
// connection of the test's own.
#include "support/TestCompanyServices.h"

#include "core/DatabaseDM.h"
#include "support/CompanyFixture.h"

namespace shelltest {

using testsupport::TTestCompanyServices;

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
