/*
 * Spreads the present cost of a job over the product lines of its stored results and posts the
 * affected results again. RecostJobs first updates the lines of all given jobs and collects the
 * results that changed, then hands each of them once to RepostResult, which rebuilds journal and
 * item history from the stored lines. SettleJobs adds the update of the jobs themselves.
 * Everything runs through the caller's one query object, so each result set is copied and closed
 * before the next statement, and nothing is committed here.
 */
#include "manufacturing/ProductResultCost.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "manufacturing/ManufactureUtility.h"
#include "manufacturing/ProdMatResultDM.h"
#include "manufacturing/ProductionFields.h"
#include "manufacturing/UpdateWODet.h"
#include "posting/ItemUpdateUnit.h"
#include "rtl/SysUtils.h"

#include <QtCore/QMap>
#include <QtCore/QSet>

#include <vector>

namespace PF = ProductionFields;

namespace {
// Portions are percentages, so this is a job whose cost is fully distributed.
const Currency FullPortion(100);

// Total is the cost as stored, NewTotal the one worked out now; comparing the two decides whether
// the line is written.
struct TProductLine {
    int ResultID = 0;
    int Seq = 0;
    Currency Quantity, Ratio, Portion, Total;
    Currency NewTotal;
};

Currency ValueAt(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); }

// The journal and the item history of one stored result, posted again from its lines.
void RepostResult(TIBSQL& q, int resultID, int userID)
{
    ExecSQLValues(q, QStringLiteral("select GLHistID, ResultNo, cast(ResultDate as date), WIPAccount from ProdResult where ID = ?"), {resultID});
    // A result that is no longer stored has nothing to post and is passed over.
    if (q.Eof()) {
        q.Close();
        return;
    }
    // The header values are copied out because q is reused for the lines.
    const int glHistID = q.Fields(0).AsInteger();
    const QString number = q.Fields(1).AsString();
    const TDateTime date = q.Fields(2).AsDateTime();
    const QString wip = q.Fields(3).AsString();
    q.Close();
    struct TLine {
        QString Item;
        Currency Quantity, Ratio, Cost, Total, QtyControl;
        int Seq = 0, Warehouse = 0, ItemHistID = 0;
    };
    std::vector<TLine> lines;
    // Only lines whose item has type 0, or no type, take part in the posting.
    ExecSQLValues(q, QStringLiteral("select d.Seq, d.ItemNo, d.Quantity, d.UnitRatio, d.Cost, d.TotalCost, d.WarehouseID, d.ItemHistID, "
                                    "d.QtyControl from ProdResultDet d join Item i on i.ItemNo = d.ItemNo where d.ID = ? and "
                                    "coalesce(i.ItemType, 0) = 0 order by d.Seq"),
                  {resultID});
    // The values follow the order of the members of TLine, not that of the select. A ratio of zero
    // is read as 1, which the division for LineCost below depends on, and a missing warehouse or
    // history ID becomes -1.
    for (; !q.Eof(); q.Next())
        lines.push_back({q.Fields(1).AsString(), ValueAt(q, 2), PF::OneIfZero(ValueAt(q, 3)), ValueAt(q, 4), ValueAt(q, 5), ValueAt(q, 8),
                         q.Fields(0).AsInteger(), q.Fields(6).IsNull() ? -1 : q.Fields(6).AsInteger(),
                         q.Fields(7).IsNull() ? -1 : q.Fields(7).AsInteger()});
    q.Close();
    TJurnalLineList journal;
    // The result's item posting writes one warehouse a call: the lines go by their warehouses.
    QMap<int, TItemList> items;
    for (const TLine& l : lines) {
        const QString inventory = ManufactureUtility::GetItemInventoryAccount(q, l.Item);
        // Debits the item's inventory account and credits the result's WIP account with the full
        // line total.
        ProductResultCost::AddJournalPair(journal, inventory, wip, l.Total);
        TItemRecord r;
        r.LineSeq = l.Seq;
        r.ItemNo = l.Item;
        r.UnitRatio = l.Ratio;
        // The quantity is in base units, and old and new are equal because a re-costing changes
        // the value of a line, not its quantity.
        r.NewQty = l.Quantity * l.Ratio;
        r.OldQty = r.NewQty;
        r.ItemHistID = l.ItemHistID;
        r.LineDate = date;
        r.NewWarehouseID = l.Warehouse;
        r.OldWarehouseID = l.Warehouse;
        // The cost per base unit: 24 for a unit with ratio 12 gives 2.
        r.LineCost = l.Cost / l.Ratio;
        r.QtyControl = l.QtyControl;
        r.InventoryAccount = inventory;
        items[l.Warehouse].push_back(r);
    }
    // Checked before anything is posted, so an unbalanced journal leaves through the exception
    // without reaching the poster.
    if (SumJournalLines(journal) != Currency())
        throw EAssertionFailed(QStringLiteral("The product result's journal does not balance"));
    // Carries the history ID already stored with the result, so the posting refers to that entry.
    TJurnalRec header(glHistID, QString(), QString(), QString(), date, Variant(), resultID, userID);
    TPost_ProdResult poster;
    poster.Post(q, header, number, journal);
    // A fresh poster is used for each warehouse, in ascending order of its number.
    for (auto it = items.begin(); it != items.end(); ++it) {
        TPostItem_ProdResult itemPoster;
        itemPoster.PostResult(q, resultID, date, it.key(), number, it.value());
    }
}
} // namespace

namespace ProductResultCost {

// Both lines carry the same value, the credit as its negative: 150 becomes +150 and -150, so a
// pair adds up to zero. Base and prime amounts are the same.
void AddJournalPair(TJurnalLineList& lines, const QString& debitAccount, const QString& creditAccount, Currency value)
{
    TJurnalLineRec debit;
    ManufactureUtility::InitJournalLine(debit);
    debit.GLAccount = debitAccount;
    debit.BaseAmount = value;
    debit.PrimeAmount = value;
    AddJournalLine(lines, debit);
    TJurnalLineRec credit;
    ManufactureUtility::InitJournalLine(credit);
    credit.GLAccount = creditAccount;
    credit.BaseAmount = Currency() - value;
    credit.PrimeAmount = Currency() - value;
    AddJournalLine(lines, credit);
}

void RecostJobs(TIBSQL& q, const QList<int>& jobIDs, int keptResultID, int userID)
{
    // A set, because one result can hold lines of several jobs and must be posted only once.
    QSet<int> changedResults;
    for (const int job : jobIDs) {
        std::vector<TProductLine> lines;
        // The order by date, result and line decides which line counts as last and takes the
        // remainder.
        ExecSQLValues(q, QStringLiteral("select d.ID, d.Seq, d.Quantity, d.UnitRatio, d.Portion, d.TotalCost from ProdResultDet d join "
                                        "ProdResult p on p.ID = d.ID where d.WODetID = ? and d.Portion > 0 order by p.ResultDate, d.ID, "
                                        "d.Seq"),
                      {job});
        for (; !q.Eof(); q.Next())
            lines.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsInteger(), ValueAt(q, 2), PF::OneIfZero(ValueAt(q, 3)), ValueAt(q, 4),
                             ValueAt(q, 5), Currency()});
        q.Close();
        // A job without stored product lines has nothing to re-cost: its cost is not read.
        if (lines.empty())
            continue;
        const Currency cost = TdmProdMatResult::JobCost(q, job);
        Currency portions, kept;
        int last = -1;
        for (size_t i = 0; i < lines.size(); ++i) {
            // The portions of the kept result count towards the 100 %, but its lines can never be
            // the last one, as they must not change.
            portions += lines[i].Portion;
            if (lines[i].ResultID == keptResultID)
                kept += lines[i].Total;
            else
                last = int(i);
        }
        // Starts with what the kept result holds. With a cost of 1000 and portions of 30, 30 and
        // 40, where the first line is kept at 310, the second takes 300 and the last 1000 - 610 =
        // 390. If the portions made only 60, each line would take its plain share.
        Currency taken = kept;
        for (size_t i = 0; i < lines.size(); ++i) {
            TProductLine& l = lines[i];
            if (l.ResultID == keptResultID)
                continue;
            // At 100 % the last line takes what the others left; before, each its own portion.
            l.NewTotal = portions == FullPortion && int(i) == last
                             ? cost - taken
                             : RawRatio({l.Portion.Raw(), cost.Raw()}, {FullPortion.Raw()}, RoundingPolicy::ProductionAmount);
            // Added before the test for an unchanged line, since that line's share also reduces
            // what is left for the last one.
            taken += l.NewTotal;
            if (l.NewTotal == l.Total)
                continue;
            // The unit cost is stored along with the total and is derived from it and the line's
            // quantity, so the two stay in step.
            ExecSQLValues(q, QStringLiteral("update ProdResultDet set TotalCost = ?, Cost = ? where ID = ? and Seq = ?"),
                          {QVariant::fromValue(l.NewTotal), QVariant::fromValue(PF::Scaled(l.NewTotal, Currency(1), l.Quantity)), l.ResultID,
                           l.Seq});
            q.Close();
            changedResults.insert(l.ResultID);
        }
    }
    // Posting waits until all jobs are done, so that a result sees the final totals of all its
    // lines. Sorting gives a fixed order, which a QSet does not.
    QList<int> ordered(changedResults.cbegin(), changedResults.cend());
    std::sort(ordered.begin(), ordered.end());
    for (const int id : ordered)
        RepostResult(q, id, userID);
}

void RecostJobs(TIBSQL& q, const TUpdateWODet& jobs, int keptResultID, int userID)
{
    QList<int> ids;
    // Each entry is a text of fields separated by semicolons, with the job ID second: "7;42;x"
    // gives 42.
    for (const QString& entry : jobs.Lines())
        ids << entry.section(u';', 1, 1).toInt();
    RecostJobs(q, ids, keptResultID, userID);
}

void SettleJobs(TIBSQL& q, TUpdateWODet& jobs, int keptResultID, int userID)
{
    // The list is read by the re-costing and again by UpdateAll, so it may be emptied only at the
    // end.
    RecostJobs(q, jobs, keptResultID, userID);
    jobs.UpdateAll(q);
    jobs.Clear();
}

} // namespace ProductResultCost
