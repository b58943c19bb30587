#pragma once
// Every right of a user: each small-integer switch of the USERS table but the level set to 1,
// committed on a transaction of its own.

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include <QtCore/QStringList>

namespace testsupport {

// extra: more assignments of the same update ("USERLEVEL = 1" for a supervisor).
inline void GrantEveryRight(TIBDatabase& db, int userID, const QString& extra = QString())
{
    TIBTransaction tr;
    tr.SetDefaultDatabase(&db);
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(&db);
    q.SetTransaction(&tr);
    q.SetSQLText(QStringLiteral("select trim(rf.RDB$FIELD_NAME) from RDB$RELATION_FIELDS rf join RDB$FIELDS f on "
                                "f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME = 'USERS' and "
                                "f.RDB$FIELD_TYPE = 7 and rf.RDB$FIELD_NAME <> 'USERLEVEL'"));
    q.ExecQuery();
    QStringList sets;
    for (; !q.Eof(); q.Next())
        sets << q.Fields(0).AsString() + QStringLiteral(" = 1");
    q.Close();
    if (!extra.isEmpty())
        sets << extra;
    q.SetSQLText(QStringLiteral("update USERS set %1 where USERID = %2").arg(sets.join(QStringLiteral(", "))).arg(userID));
    q.ExecQuery();
    q.Close();
    tr.Commit();
}

} // namespace testsupport
