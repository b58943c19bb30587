/*
 * Fills gaps in the new file's standard costs from the old file, in three steps of the same shape:
 * item costs, hourly conversion rates, and material costs with their selling prices. Each step
 * lists the keys that had a value in the old file by the cut-off date, opens the new file's
 * document in force at that date and adds the keys it lacks, each with its latest old value.
 * Without keys or without such a document a step does nothing. Values already in the new document
 * are left as they are.
 */
#include "transfer/CutOffCosts.h"
#include "core/UtilityQuery.h"
#include "transfer/CutOffContext.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/MaterialStdCostDM.h"
#include "manufacturing/StandardCostDM.h"
#include "rtl/Currency.h"
#include <QtCore/QSet>
#include <vector>

// Finds the latest document on or before the date, the highest Id winning on the same day. With a
// cut-off at 31 December, documents of 1 December, 31 December and 15 January give the one of 31
// December. The callers take zero or less as "none".
int CutOffDocumentInForce(TIBSQL& q, const QString& table, const QDate& date)
{
    // The table name is one of the three fixed names of the callers.
    const int id = SelectInteger(q, QStringLiteral("select first 1 Id from %1 where EffectiveDate < ? order by EffectiveDate desc, Id desc").arg(table),
                                 {DayAfter(date)});
    q.Close();
    return id;
}

namespace {

// Keys in the old file that had a value on or before the date, in order.
QStringList CutOffKeysBefore(TIBSQL& q, const QString& sql, const QDate& date)
{
    // The SQL must have the date as its one parameter and the key as its first column. Reading the
    // whole list first frees the statement, which the callers use again for each key's value.
    QStringList keys;
    for (ExecSQLValues(q, sql, {DayAfter(date)}); !q.Eof(); q.Next())
        keys << q.Fields(0).AsString().trimmed();
    q.Close();
    return keys;
}

QString CutOffRootItem(TIBSQL& q)
{
    const QString root = SelectText(q, QStringLiteral("select first 1 ItemNo from Item where IsRoot = 1")).trimmed();
    q.Close();
    return root;
}

// The root is tested for being empty because a file without a root item would otherwise have its
// empty result compared with item numbers.
bool CutOffSkippedItem(const QString& itemNo, const QString& root)
{
    return itemNo == QLatin1String("0") || itemNo == QLatin1String("-1") || (!root.isEmpty() && itemNo == root);
}

// Without CommitEachStep the lines stay uncommitted in the new file's transaction, and a later
// rollback takes them away too.
void CutOffFinishCostStep(TReffCutOff& context)
{
    if (context.CommitEachStep)
        TReffCutOff::CommitAndRestart(context.NewTransaction());
}

} // namespace

void TImport_ItemStdCost::Execute()
{
    const QDate date = Context->GetCutOffDate();
    TIBSQL& src = Context->OldSQL();
    const QStringList keys = CutOffKeysBefore(src, QStringLiteral("select distinct d.ItemNo from ItemStandardCost m join ItemStandardCostDet d on "
                                                                  "d.Id = m.Id where m.EffectiveDate < ? order by 1"),
                                              date);
    if (keys.isEmpty())
        return;
    // The step extends an existing document and does not create one.
    const int id = CutOffDocumentInForce(Context->NewSQL(), QStringLiteral("ItemStandardCost"), date);
    if (id <= 0)
        return;
    const QString root = CutOffRootItem(Context->NewSQL());
    TdmItemStandardCost dm(nullptr, false, Context->UserID, id, &Context->NewTransaction(), &Context->NewDatabase());
    dm.SetRegisterEvents(false);
    dm.SetupDataSets();
    // Numbers are trimmed here as in the key list; padding on one side would make a present item
    // look missing and add it twice.
    QSet<QString> present;
    for (const TStdCostLine& l : dm.Lines)
        present.insert(l.Number.trimmed());
    for (const QString& itemNo : keys) {
        if (present.contains(itemNo) || CutOffSkippedItem(itemNo, root))
            continue;
        // The newest document by the date that names the item counts, even if later ones by then
        // leave it out. With 100 from January, 120 from November and 130 from the next January, a
        // cut-off at 31 December takes 120.
        const Currency cost = SelectCurrency(src, QStringLiteral("select first 1 d.StandardCost from ItemStandardCostDet d join ItemStandardCost m "
                                                                 "on m.Id = d.Id and m.EffectiveDate < ? where d.ItemNo = ? order by "
                                                                 "m.EffectiveDate desc, d.Id desc"),
                                             {DayAfter(date), itemNo});
        src.Close();
        dm.AddLine(itemNo);
        // Relies on AddLine having put the new line at the end.
        dm.SetStandardCost(int(dm.Lines.size()) - 1, cost);
        Context->StepProgress();
    }
    // Commits only after a successful save, so a refused document does not trigger the step's
    // commit.
    if (dm.SaveData(false))
        CutOffFinishCostStep(*Context);
}

void TImport_ConvStdCost::Execute()
{
    const QDate date = Context->GetCutOffDate();
    TIBSQL& src = Context->OldSQL();
    // By the cost's number, which both files share with its id.
    std::vector<std::pair<int, QString>> keys;
    // The join to ProdExpense supplies the number that AddLine takes; a cost without a record
    // there is left out.
    for (ExecSQLValues(src, QStringLiteral("select distinct d.CostId, p.ExpenseNo from ConversionStandardCost m join ConversionStandardCostDet d "
                                           "on d.Id = m.Id join ProdExpense p on p.ExpenseId = d.CostId where m.EffectiveDate < ? order by 1"),
                       {DayAfter(date)});
         !src.Eof(); src.Next())
        keys.push_back({src.Fields(0).AsInteger(), src.Fields(1).AsString().trimmed()});
    src.Close();
    if (keys.empty())
        return;
    const int id = CutOffDocumentInForce(Context->NewSQL(), QStringLiteral("ConversionStandardCost"), date);
    if (id <= 0)
        return;
    TdmConversionStandardCost dm(nullptr, false, Context->UserID, id, &Context->NewTransaction(), &Context->NewDatabase());
    dm.SetRegisterEvents(false);
    dm.SetupDataSets();
    // Compared by id, not by number as for items, and with no root or special numbers to skip.
    QSet<int> present;
    for (const TStdCostLine& l : dm.Lines)
        present.insert(l.CostId);
    for (const auto& [costId, number] : keys) {
        if (present.contains(costId))
            continue;
        // The same rule as for item costs: the latest rate by the date, a later document's rate
        // being ignored.
        const Currency rate = SelectCurrency(src, QStringLiteral("select first 1 d.RatePerHour from ConversionStandardCostDet d join "
                                                                 "ConversionStandardCost m on m.Id = d.Id and m.EffectiveDate < ? where "
                                                                 "d.CostId = ? order by m.EffectiveDate desc, d.Id desc"),
                                             {DayAfter(date), costId});
        src.Close();
        dm.AddLine(number);
        dm.SetStandardCost(int(dm.Lines.size()) - 1, rate);
        Context->StepProgress();
    }
    if (dm.SaveData(false))
        CutOffFinishCostStep(*Context);
}

void TImport_PriceAdj::Execute()
{
    const QDate date = Context->GetCutOffDate();
    TIBSQL& src = Context->OldSQL();
    const QStringList keys = CutOffKeysBefore(src, QStringLiteral("select distinct d.ItemNo from MaterialStandardCost m join MaterialStdCostDet d "
                                                                  "on d.Id = m.Id where m.EffectiveDate < ? order by 1"),
                                              date);
    if (keys.isEmpty())
        return;
    const int id = CutOffDocumentInForce(Context->NewSQL(), QStringLiteral("MaterialStandardCost"), date);
    if (id <= 0)
        return;
    const QString root = CutOffRootItem(Context->NewSQL());
    TdmMaterialStdCost dm(nullptr, false, Context->UserID, id, &Context->NewTransaction(), &Context->NewDatabase());
    dm.SetupDataSets();
    QSet<QString> present;
    for (const TStdCostRow& r : dm.Rows)
        present.insert(r.ItemNo.trimmed());
    // Stays false when the document already holds every key or the rest are skipped items; it is
    // then neither saved nor committed.
    bool added = false;
    for (const QString& itemNo : keys) {
        if (present.contains(itemNo) || CutOffSkippedItem(itemNo, root))
            continue;
        // All six values come from one row, so cost and prices belong to the same document and are
        // not mixed from several dates.
        ExecSQLValues(src, QStringLiteral("select first 1 d.StandardCost, d.Price1, d.Price2, d.Price3, d.Price4, d.Price5 from MaterialStdCostDet d "
                                          "join MaterialStandardCost m on m.Id = d.Id and m.EffectiveDate < ? where d.ItemNo = ? order by "
                                          "m.EffectiveDate desc, d.Id desc"),
                      {DayAfter(date), itemNo});
        // Copied out before the statement is closed, as its fields are read from the current row.
        // A null becomes zero.
        Currency values[6];
        for (int f = 0; f < 6; ++f)
            values[f] = src.Fields(f).IsNull() ? Currency() : src.Fields(f).AsCurrency();
        src.Close();
        dm.AddItem(itemNo);
        const int row = int(dm.Rows.size()) - 1;
        // 10 the standard cost, 11 to 15 the five selling prices.
        for (int f = 0; f < 6; ++f)
            dm.SetRowValue(row, 10 + f, values[f]);
        added = true;
        Context->StepProgress();
    }
    if (added) {
        dm.SaveData(false);
        CutOffFinishCostStep(*Context);
    }
}
