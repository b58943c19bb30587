#pragma once
// What a document writes, for the benches that compare two ways of writing it: the rows of
// every table of the company by table, and the difference of two such counts as text
// ("GLHIST 6, JV 1"). A bench stops when its sides do not write the same rows.
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "support/CompanyFixture.h"

#include <QtCore/QStringList>
#include <map>

inline std::map<QString, int> CompanyTableRows(TIBDatabase& db)
{
    testsupport::CompanySession s(db);
    QStringList tables;
    ExecSQLValues(s.Q, QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0 and "
                                      "RDB$VIEW_BLR is null and RDB$RELATION_TYPE = 0"));
    for (; !s.Q.Eof(); s.Q.Next())
        tables << s.Q.Fields(0).AsString();
    s.Q.Close();
    std::map<QString, int> rows;
    for (const QString& t : tables)
        rows[t] = SelectInteger(s.Q, QStringLiteral("select count(*) from \"%1\"").arg(t));
    s.T.Commit();
    return rows;
}

inline QString CompanyRowDelta(const std::map<QString, int>& before, const std::map<QString, int>& after)
{
    QStringList parts;
    for (const auto& [table, n] : after) {
        const auto it = before.find(table);
        const int d = n - (it == before.end() ? 0 : it->second);
        if (d != 0)
            parts << QStringLiteral("%1 %2").arg(table).arg(d);
    }
    return parts.join(QStringLiteral(", "));
}

// A numbering row of a bench side's own (module id Module, counting from First), far from the
// program's numbers. The sides that take turns document by document then never take a number
// another side has shown: the module shows its next number when a document is opened and
// looks for a free one at the save when that was taken meanwhile, as with two clerks.
inline int BenchOwnNumbering(TIBDatabase& db, int module, const QString& first)
{
    testsupport::CompanySession s(db);
    ExecSQLValues(s.Q, QStringLiteral("update or insert into NEXTINVOICENUMBER (MODULEID, NEXTNUMBER) values (?, ?) "
                                      "matching (MODULEID)"),
                  {module, first});
    s.T.Commit();
    return module;
}
