#include "transfer/UndoConsolidation.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

TUndoConsolidation::TUndoConsolidation(TIBDatabase* database, TIBTransaction* transaction)
    : FDatabase(database), FTransaction(transaction), FSQL(std::make_unique<TIBSQL>())
{
    FSQL->SetDatabase(database);
    FSQL->SetTransaction(transaction);
}

TUndoConsolidation::~TUndoConsolidation() = default;

void TUndoConsolidation::LoadCompanies(QStringList& names)
{
    FIDs.clear();
    FNotes.clear();
    names.clear();
    TIBSQL& q = *FSQL;
    q.Close();
    q.SetSQLText(QStringLiteral("select ID, NAME, NOTES from PERSONDATA where PERSONTYPE = 2 order by ID desc"));
    q.ExecQuery();
    for (; !q.Eof(); q.Next()) {
        FIDs << q.Fields(0).AsInteger();
        names << q.Fields(1).AsString().trimmed();
        FNotes << q.Fields(2).AsString().trimmed();
    }
    q.Close();
}

int TUndoConsolidation::UndoCompany(int id)
{
    TIBSQL& q = *FSQL;
    const auto run = [&q, id](const QString& sql) {
        q.Close();
        q.SetSQLText(sql);
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ExecQuery();
    };
    // The company is held first: an import of it running on another computer stops this undo
    // (its rows would come in after the delete and outlive the company).
    run(QStringLiteral("select ID from PERSONDATA where ID = :ID and PERSONTYPE = 2 with lock"));
    q.Close();
    run(QStringLiteral("delete from GLHIST where CONSOLIDATIONID = :ID"));
    const int removed = int(q.RowsAffected());
    run(QStringLiteral("select (select count(*) from GLHIST where PERSONID = :ID) + "
                       "(select count(*) from JVDET where SUBSIDIARY = :ID) from RDB$DATABASE"));
    const bool stillNamed = q.Fields(0).AsInteger() > 0;
    q.Close();
    if (!stillNamed) {
        // Nothing names the company any more: its person goes, and with it the balance the
        // queue would still fold for it (the accounts' balances still follow the queue).
        run(QStringLiteral("update GLHIST_UPDATE set PERSONID = null where PERSONID = :ID"));
        run(QStringLiteral("delete from PERSONBALANCE where PERSONID = :ID"));
        run(QStringLiteral("delete from PERSONDATA where PERSONTYPE = 2 and ID = :ID"));
    }
    q.Close();
    return removed;
}
