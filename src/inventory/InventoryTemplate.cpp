/*
 * Reads the TemplDet rows of one template into a map keyed by section and sequence, in a local
 * transaction that lives no longer than the call.
 */
#include "inventory/InventoryTemplate.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

TTemplateLayout ReadTemplateLayout(TIBDatabase* database, int templateID)
{
    TTemplateLayout rows;
    TIBTransaction tr;
    tr.SetDefaultDatabase(database);
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(&tr);
    ExecSQLValues(q, QStringLiteral("select Section, Seq, DefaultCaption, Screen, OrderNumber from TemplDet where TemplateID = ? "
                                    "order by Section, Seq"),
                  {templateID});
    // A null Screen counts as hidden and a null OrderNumber as 0. If two rows share Section and
    // Seq, the one read later replaces the other.
    for (; !q.Eof(); q.Next())
        rows[{q.Fields(0).AsInteger(), q.Fields(1).AsInteger()}] = {q.Fields(2).AsString().trimmed(),
                                                                     !q.Fields(3).IsNull() && q.Fields(3).AsInteger() == 1,
                                                                     q.Fields(4).IsNull() ? 0 : q.Fields(4).AsInteger()};
    q.Close();
    return rows;
}
