/*
 * Writes, clears and looks for two kinds of row in the table UPGRADE that mark a file as
 * unfinished. The write and clear functions work through the caller's statement and leave the
 * commit to the caller, while HoldsIncompleteMark and ForgetOwnCopyBackupMark run in a short
 * transaction of their own. The copy's backup mark carries the creation date of the file it was
 * written in, so comparing it with the date of the connected file tells the company itself from a
 * file restored from its backup.
 */
#include "dbadmin/IncompleteMark.h"
#include "dbadmin/DbAdminText.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"
#include <QtCore/QLoggingCategory>
#include <functional>

Q_LOGGING_CATEGORY(lcIncompleteMark, "kestrova.dbadmin.incomplete")

const char* const MoveDataIncompleteMark = "MOVE DATA INCOMPLETE";
// The text has 26 characters and so fits the varchar(30) cast in OwnCopyBackupMarkSQL; one longer
// than 30 would make that cast fail.
const char* const CopyBackupMark = "ACCOUNTANT COPY UNFINISHED";

namespace {

// The whole name of the copy's backup mark of the file the statement runs on, as SQL: the mark's
// name, a space and the file's own creation date (the first parameter is the mark's name).
const char* const OwnCopyBackupMarkSQL = "cast(? as varchar(30)) || ' ' || cast(d.MON$CREATION_DATE as varchar(28))";

// The work in a transaction of its own on the connection, read-only unless it writes.
void RunInTransaction(TIBDatabase& db, const std::function<void(TIBSQL&)>& work, bool write = false)
{
    // Declared before the statement, so that the statement is destroyed first, while its
    // transaction still exists.
    TIBTransaction tr;
    tr.SetDefaultDatabase(&db);
    QStringList params{QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
    if (!write)
        params << QStringLiteral("read");
    tr.SetParams(params);
    TIBSQL q;
    q.SetDatabase(&db);
    q.SetTransaction(&tr);
    try {
        tr.StartTransaction();
        work(q);
        // An early return inside the work lands here too, so its transaction ends with a commit as
        // usual.
        tr.Commit();
    } catch (...) {
        q.Close();
        if (tr.InTransaction())
            tr.Rollback();
        throw;
    }
}

// A select from a missing UPGRADE would raise, so the system table is asked first.
bool HasMarksTable(TIBSQL& q)
{
    ExecSQLValues(q, QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'UPGRADE'"));
    const bool hasTable = !q.Eof();
    q.Close();
    return hasTable;
}

} // namespace

void WriteIncompleteMark(TIBSQL& statement)
{
    // Matching on OBJECTNAME keeps this to one row, however often the mark is written.
    ExecSQLValues(statement, QStringLiteral("update or insert into UPGRADE (OBJECTNAME, STATUS) values (?, 1) matching (OBJECTNAME)"),
                  {QString::fromLatin1(MoveDataIncompleteMark)});
    statement.Close();
}

void ClearIncompleteMark(TIBSQL& statement)
{
    ExecSQLValues(statement, QStringLiteral("delete from UPGRADE where OBJECTNAME = ?"), {QString::fromLatin1(MoveDataIncompleteMark)});
    statement.Close();
    ClearCopyBackupMark(statement);
}

void WriteCopyBackupMark(TIBSQL& statement)
{
    // Marks of any date go first, so a company that was itself restored from such a backup ends up
    // with one row, under its own date.
    ClearCopyBackupMark(statement);
    ExecSQLValues(statement,
                  QStringLiteral("insert into UPGRADE (OBJECTNAME, STATUS) select %1, 1 from MON$DATABASE d")
                      .arg(QLatin1String(OwnCopyBackupMarkSQL)),
                  {QString::fromLatin1(CopyBackupMark)});
    statement.Close();
}

void ClearCopyBackupMark(TIBSQL& statement)
{
    // The prefix match takes the row whatever date follows the name.
    ExecSQLValues(statement, QStringLiteral("delete from UPGRADE where OBJECTNAME starting with ?"), {QString::fromLatin1(CopyBackupMark)});
    statement.Close();
}

bool HoldsIncompleteMark(TIBDatabase& db)
{
    bool marked = false;
    RunInTransaction(db, [&marked](TIBSQL& q) {
        if (!HasMarksTable(q))
            return;
        ExecSQLValues(q, QStringLiteral("select 1 from UPGRADE where OBJECTNAME = ? and STATUS <> 0"),
                      {QString::fromLatin1(MoveDataIncompleteMark)});
        marked = !q.Eof();
        q.Close();
        if (marked)
            return;
        // A file restored from the backup of an accountant's copy: not the company the backup
        // was taken of, and not yet a prepared copy.
        ExecSQLValues(q,
                      QStringLiteral("select 1 from UPGRADE u cross join MON$DATABASE d where u.OBJECTNAME starting with ? "
                                     "and u.OBJECTNAME is distinct from %1")
                          .arg(QLatin1String(OwnCopyBackupMarkSQL)),
                      {QString::fromLatin1(CopyBackupMark), QString::fromLatin1(CopyBackupMark)});
        marked = !q.Eof();
        q.Close();
    });
    return marked;
}

void ForgetOwnCopyBackupMark(TIBDatabase& db)
{
    try {
        RunInTransaction(
            db,
            [](TIBSQL& q) {
                if (!HasMarksTable(q))
                    return;
                ExecSQLValues(q, QStringLiteral("select count(*) from UPGRADE where OBJECTNAME starting with ?"),
                              {QString::fromLatin1(CopyBackupMark)});
                const bool held = q.Fields(0).AsInteger() > 0;
                q.Close();
                if (!held)
                    return;
                // The test on MON$SYSTEM_FLAG leaves out the engine's own attachments, which would
                // otherwise count as other users.
                ExecSQLValues(q, QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                                "and MON$SYSTEM_FLAG = 0"));
                const bool others = q.Fields(0).AsInteger() > 0;
                q.Close();
                if (others)
                    return;
                // Only the row under this file's own date goes. One with a foreign date must stay,
                // or HoldsIncompleteMark would no longer recognise an unprepared copy.
                ExecSQLValues(q,
                              QStringLiteral("delete from UPGRADE where OBJECTNAME in (select %1 from MON$DATABASE d)")
                                  .arg(QLatin1String(OwnCopyBackupMarkSQL)),
                              {QString::fromLatin1(CopyBackupMark)});
                q.Close();
            },
            true);
    } catch (const Exception& e) {
        qCWarning(lcIncompleteMark) << "The company's own mark of a copy's backup stays:" << e.Message();
    }
}

QString IncompleteFileText()
{
    return DbAdminText::STR_INCOMPLETE_FILE.Text();
}
