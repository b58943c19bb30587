#include "dbadmin/IncompleteMark.h"
#include "dbadmin/DbAdminText.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

const char* const MoveDataIncompleteMark = "MOVE DATA INCOMPLETE";

void WriteIncompleteMark(TIBSQL& statement)
{
    ExecSQLValues(statement, QStringLiteral("update or insert into UPGRADE (OBJECTNAME, STATUS) values (?, 1) matching (OBJECTNAME)"),
                  {QString::fromLatin1(MoveDataIncompleteMark)});
    statement.Close();
}

void ClearIncompleteMark(TIBSQL& statement)
{
    ExecSQLValues(statement, QStringLiteral("delete from UPGRADE where OBJECTNAME = ?"), {QString::fromLatin1(MoveDataIncompleteMark)});
    statement.Close();
}

bool HoldsIncompleteMark(TIBDatabase& db)
{
    TIBTransaction tr;
    tr.SetDefaultDatabase(&db);
    tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"), QStringLiteral("read")});
    TIBSQL q;
    q.SetDatabase(&db);
    q.SetTransaction(&tr);
    bool marked = false;
    try {
        tr.StartTransaction();
        ExecSQLValues(q, QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'UPGRADE'"));
        const bool hasTable = !q.Eof();
        q.Close();
        if (hasTable) {
            ExecSQLValues(q, QStringLiteral("select 1 from UPGRADE where OBJECTNAME = ? and STATUS <> 0"),
                          {QString::fromLatin1(MoveDataIncompleteMark)});
            marked = !q.Eof();
            q.Close();
        }
        tr.Commit();
    } catch (...) {
        q.Close();
        if (tr.InTransaction())
            tr.Rollback();
        throw;
    }
    return marked;
}

QString IncompleteFileText()
{
    return DbAdminText::STR_INCOMPLETE_FILE.Text();
}
