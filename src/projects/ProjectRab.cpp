/*
 * Holds a project's RAB and budget in memory between a read and a save. Load fills the vectors
 * from the tables, changes run through RunCommand, which can put the state back, and PrepareSave,
 * Write and SavedAs follow in that order at a save. Prices flow upwards: PriceJob works a job out
 * from its details, then Totals sums jobs into headers and into the RAB and addendum amounts.
 * FModified decides whether a save has anything to write, while FRabChanged separately records
 * that the RAB has moved on from its budget.
 */
#include "projects/ProjectRab.h"
#include "projects/ProjectRabInternal.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "projects/ProjectText.h"
#include "projects/RabText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QHash>
#include <QtCore/QVariant>
#include <algorithm>

namespace {

// An invalid date becomes an empty QVariant, the null of the column. Load leaves the QDate unset
// when it reads null, so a line without dates comes back without them.
QVariant DateValue(const QDate& d)
{
    return d.isValid() ? QVariant::fromValue(TDateTime::FromQDate(d)) : QVariant();
}
// For references in which 0 means none: the grouping header, the exchanged job, the analysis line
// and the budget line's job. Zero goes out as an empty value and Load turns null into 0 again, so
// a top-level line with TotalID 0 is stored as null and read back as 0.
QVariant IntOrNull(int v)
{
    return v > 0 ? QVariant(v) : QVariant();
}

} // namespace

// Everything a refused command must put back. A new member that commands change has to be added
// here, in Snapshot and in Restore, or a refusal would leave it altered.
struct TProjectRab::TState {
    std::vector<TRabLine> Lines;
    std::vector<TBudgetMaterial> Items;
    std::vector<TBudgetCost> Costs;
    Currency Rab, Addendum, Budget;
    bool Modified, RabChanged;
};

// beginEdit may be empty and is tested before each call. The sql and project functions are called
// untested, so both must be given.
TProjectRab::TProjectRab(std::function<TIBSQL&()> sql, std::function<TRabProject()> project, std::function<void()> beginEdit)
    : FSql(std::move(sql)), FProject(std::move(project)), FBeginEdit(std::move(beginEdit))
{
}

// Full copies of the vectors, details included, so a command costs time in proportion to the whole
// RAB; many changes are cheaper inside one command. The values are matched to TState by position,
// so the order here must follow its members.
TProjectRab::TState TProjectRab::Snapshot() const
{
    return {FLines, FBudgetItems, FBudgetCosts, FRabAmount, FAddendumAmount, FBudgetAmount, FModified, FRabChanged};
}

void TProjectRab::Restore(TState&& s)
{
    FLines = std::move(s.Lines);
    FBudgetItems = std::move(s.Items);
    FBudgetCosts = std::move(s.Costs);
    FRabAmount = s.Rab;
    FAddendumAmount = s.Addendum;
    FBudgetAmount = s.Budget;
    FModified = s.Modified;
    FRabChanged = s.RabChanged;
}

// The outermost command takes the snapshot, recomputes the totals once and reports the amounts.
// Any exception from the change or the totals restores the snapshot and goes on to the caller, so
// a change may throw halfway without tidying up after itself.
void TProjectRab::RunCommand(const std::function<void()>& change)
{
    // A command started inside another just runs. The outer one's snapshot already covers it, so a
    // failure in the inner change undoes the outer one as well, provided the exception is let
    // through.
    if (FInCommand) {
        change();
        return;
    }
    // Asked before the snapshot and outside the try: if the project refuses to go into edit, the
    // exception leaves with nothing changed and FInCommand still false.
    if (FBeginEdit)
        FBeginEdit();
    TState before = Snapshot();
    FInCommand = true;
    try {
        change();
        Totals();
        // Lowered before the callback below, so a handler that starts a change gets a command of
        // its own with its own snapshot. Left raised, the flag would make every later command run
        // without one.
        FInCommand = false;
    } catch (...) {
        FInCommand = false;
        Restore(std::move(before));
        throw;
    }
    // Set only once the change has gone through. After a refusal the flag has its earlier value
    // from the snapshot, so a refused command alone does not make the RAB count as modified.
    FModified = true;
    if (OnAmountsChanged)
        OnAmountsChanged();
}

// Marks the budget as behind the RAB. The flag is part of the snapshot, so a refusal takes the
// mark back too.
void TProjectRab::Changed()
{
    FRabChanged = true;
}

// ------------------------------------------------------------------ reading and writing

void TProjectRab::Load(int projectID)
{
    // The old content goes first, whatever the ID. With 0 or less the result is an empty,
    // unmodified RAB with zero amounts, and no query is run.
    FLines.clear();
    FBudgetItems.clear();
    FBudgetCosts.clear();
    FModified = false;
    FRabChanged = false;
    FRabAmount = FAddendumAmount = FBudgetAmount = Currency();
    if (projectID <= 0)
        return;
    TIBSQL& q = Q();
    // Job ID to position in FLines. The detail queries below return rows by job ID, not by line
    // number, so each row finds its line through this map. It holds only while no line is
    // inserted, moved or removed during the read.
    QHash<int, size_t> rowOf;
    ExecSQLValues(q, QStringLiteral("select ID, LINENO, JOBNO, DESCRIPTION, QUANTITY, JOBUNIT, STARTDATE, FINISHDATE, LINETYPE, "
                                    "TOTALID, UNITPRICE, REALPRICE, ITEMPRICE, COSTPRICE, FACTORQTY, FACTORITEM, FACTORCOST, "
                                    "ISTOVENDOR, ISADDENDUM, EXCHANGEID, NOTES from PROJECTJOB where PROJECTID = ? order by LINENO, ID"),
                  {projectID});
    for (; !q.Eof(); q.Next()) {
        TRabLine l;
        l.ID = q.Fields(0).AsInteger();
        l.LineNo = q.Fields(1).AsInteger();
        l.JobNo = q.Fields(2).AsString();
        l.Description = q.Fields(3).AsString();
        l.Quantity = q.Fields(4).AsCurrency();
        l.JobUnit = q.Fields(5).AsString();
        if (!q.Fields(6).IsNull())
            l.StartDate = q.Fields(6).AsDateTime().ToQDate();
        if (!q.Fields(7).IsNull())
            l.FinishDate = q.Fields(7).AsDateTime().ToQDate();
        l.LineType = q.Fields(8).AsInteger();
        l.TotalID = q.Fields(9).IsNull() ? 0 : q.Fields(9).AsInteger();
        l.UnitPrice = q.Fields(10).AsCurrency();
        l.RealPrice = q.Fields(11).AsCurrency();
        l.ItemPrice = q.Fields(12).AsCurrency();
        l.CostPrice = q.Fields(13).AsCurrency();
        l.FactorQty = q.Fields(14).AsCurrency();
        l.FactorItem = q.Fields(15).AsCurrency();
        l.FactorCost = q.Fields(16).AsCurrency();
        l.IsToVendor = q.Fields(17).AsInteger() == 1;
        l.IsAddendum = q.Fields(18).AsInteger() == 1;
        l.ExchangeID = q.Fields(19).IsNull() ? 0 : q.Fields(19).AsInteger();
        l.Notes = q.Fields(20).AsString();
        rowOf.insert(l.ID, FLines.size());
        FLines.push_back(std::move(l));
    }
    q.Close();
    // The same query object serves one statement after another, each closed before the next.
    // Details come in SEQ order within a job, which fixes the index by which the other methods
    // address them.
    ExecSQLValues(q, QStringLiteral("select d.ID, d.SEQ, d.ITEMNO, d.QUANTITY, d.UNIT, d.UNITRATIO, d.STANDARDPRICE, d.DETAILDESCRIPTION, "
                                    "d.MULTISEQ from PROJECTJOBITEM d join PROJECTJOB j on j.ID = d.ID where j.PROJECTID = ? "
                                    "order by d.ID, d.SEQ"),
                  {projectID});
    for (; !q.Eof(); q.Next()) {
        TRabMaterial m;
        m.Seq = q.Fields(1).AsInteger();
        m.ItemNo = q.Fields(2).AsString().trimmed();
        m.Quantity = q.Fields(3).AsCurrency();
        m.Unit = q.Fields(4).AsString().trimmed();
        m.UnitRatio = RatioOrOne(q.Fields(5).AsCurrency());
        m.StandardPrice = q.Fields(6).AsCurrency();
        m.Description = q.Fields(7).AsString();
        m.MultiSeq = q.Fields(8).IsNull() ? 0 : q.Fields(8).AsInteger();
        FLines[rowOf.value(q.Fields(0).AsInteger())].Materials.push_back(m);
    }
    q.Close();
    // An outer join, so a cost line whose labour cost is gone from PROJECTCOST is still read, with
    // an empty number and type 0. An inner join would drop it here, and the next save would then
    // delete it for good.
    ExecSQLValues(q, QStringLiteral("select d.ID, d.SEQ, d.COSTID, c.PROJECTCOSTNO, coalesce(c.COSTTYPE, 0), d.QUANTITY, d.STANDARDPRICE, "
                                    "d.UNIT, d.DETAILDESCRIPTION, d.MULTISEQ from PROJECTJOBCOST d join PROJECTJOB j on j.ID = d.ID "
                                    "left join PROJECTCOST c on c.ID = d.COSTID where j.PROJECTID = ? order by d.ID, d.SEQ"),
                  {projectID});
    for (; !q.Eof(); q.Next()) {
        TRabCost c;
        c.Seq = q.Fields(1).AsInteger();
        c.CostID = q.Fields(2).AsInteger();
        c.CostNo = q.Fields(3).AsString().trimmed();
        c.CostType = q.Fields(4).AsInteger();
        c.Quantity = q.Fields(5).AsCurrency();
        c.StandardPrice = q.Fields(6).AsCurrency();
        c.Unit = q.Fields(7).AsString().trimmed();
        c.Description = q.Fields(8).AsString();
        c.MultiSeq = q.Fields(9).IsNull() ? 0 : q.Fields(9).AsInteger();
        FLines[rowOf.value(q.Fields(0).AsInteger())].Costs.push_back(c);
    }
    q.Close();
    ExecSQLValues(q, QStringLiteral("select d.ID, d.SEQ, d.ANALYSISNO, d.QUANTITY, d.UNIT, d.STANDARDPRICE, d.DETAILDESCRIPTION "
                                    "from PROJECTJOBMULTI d join PROJECTJOB j on j.ID = d.ID where j.PROJECTID = ? order by d.ID, d.SEQ"),
                  {projectID});
    for (; !q.Eof(); q.Next()) {
        TRabAnalysisLine a;
        a.Seq = q.Fields(1).AsInteger();
        a.AnalysisNo = q.Fields(2).AsString().trimmed();
        a.Quantity = q.Fields(3).AsCurrency();
        a.Unit = q.Fields(4).AsString().trimmed();
        a.StandardPrice = q.Fields(5).AsCurrency();
        a.Description = q.Fields(6).AsString();
        FLines[rowOf.value(q.Fields(0).AsInteger())].Analyses.push_back(a);
    }
    q.Close();
    ExecSQLValues(q, QStringLiteral("select SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, STANDARDCOST, UNITCOST, BUDGETTYPE, DETAILDESCRIPTION, "
                                    "JOBID from PROJECTBUDGETITEM where ID = ? order by BUDGETTYPE, SEQ"),
                  {projectID});
    for (; !q.Eof(); q.Next()) {
        TBudgetMaterial b;
        b.Seq = q.Fields(0).AsInteger();
        b.ItemNo = q.Fields(1).AsString().trimmed();
        b.Quantity = q.Fields(2).AsCurrency();
        b.Unit = q.Fields(3).AsString().trimmed();
        b.UnitRatio = RatioOrOne(q.Fields(4).AsCurrency());
        b.StandardCost = q.Fields(5).AsCurrency();
        b.UnitCost = q.Fields(6).AsCurrency();
        b.BudgetType = q.Fields(7).AsInteger();
        b.Description = q.Fields(8).AsString();
        b.JobID = q.Fields(9).IsNull() ? 0 : q.Fields(9).AsInteger();
        FBudgetItems.push_back(b);
    }
    q.Close();
    ExecSQLValues(q, QStringLiteral("select p.SEQ, p.COSTID, c.PROJECTCOSTNO, p.QUANTITY, p.STANDARDCOST, p.BUDGETTYPE, p.UNIT, "
                                    "p.DETAILDESCRIPTION from PROJECTBUDGETCOST p left join PROJECTCOST c on c.ID = p.COSTID "
                                    "where p.ID = ? order by p.BUDGETTYPE, p.SEQ"),
                  {projectID});
    for (; !q.Eof(); q.Next()) {
        TBudgetCost b;
        b.Seq = q.Fields(0).AsInteger();
        b.CostID = q.Fields(1).AsInteger();
        b.CostNo = q.Fields(2).AsString().trimmed();
        b.Quantity = q.Fields(3).AsCurrency();
        b.StandardCost = q.Fields(4).AsCurrency();
        b.BudgetType = q.Fields(5).AsInteger();
        b.Unit = q.Fields(6).AsString().trimmed();
        b.Description = q.Fields(7).AsString();
        FBudgetCosts.push_back(b);
    }
    q.Close();
    // Jobs keep the prices they were stored with, as PriceJob is not called here. Header prices
    // are summed afresh, replacing the stored ones.
    Totals();
    BudgetAmountFromLines();
}

// Reuses Load by pointing FSql at the other file's statement for the length of the call. The
// project's own function is put back on success and on failure alike; otherwise later reads and
// writes would go to the source file.
void TProjectRab::TakeCarried(TIBSQL& source, int projectID)
{
    const std::function<TIBSQL&()> own = FSql;
    FSql = [&source]() -> TIBSQL& { return source; };
    try {
        Load(projectID);
    } catch (...) {
        FSql = own;
        throw;
    }
    FSql = own;
    BudgetAmountFromLines();
    if (FBeginEdit)
        FBeginEdit();
    // Has to come after Load, which clears the flag. Without it Write would return at once and the
    // carried lines would never reach this project's tables.
    FModified = true;
    if (OnAmountsChanged)
        OnAmountsChanged();
}

void TProjectRab::Write(int projectID)
{
    if (!FModified)
        return;
    // Must run before the deletes below, since it compares the lines in memory with the rows still
    // stored.
    CheckStoredLinesStillFree(projectID);
    TIBSQL& q = Q();
    // the lines as they are now replace those stored (their details go with them)
    ExecSQLValues(q, QStringLiteral("delete from PROJECTJOB where PROJECTID = ?"), {projectID});
    ExecSQLValues(q, QStringLiteral("delete from PROJECTBUDGETITEM where ID = ?"), {projectID});
    ExecSQLValues(q, QStringLiteral("delete from PROJECTBUDGETCOST where ID = ?"), {projectID});
    q.Close();
    // One list of rows for each table. The values stand in the order of the column names given to
    // the write calls further down, so a column added in one place must be added at the same
    // position in the other.
    std::vector<QVariantList> lines, items, costs, multis, budgetItems, budgetCosts;
    lines.reserve(FLines.size());
    for (const TRabLine& l : FLines) {
        lines.push_back({l.ID, projectID, l.LineNo, l.JobNo, l.Description, V(l.Quantity), l.JobUnit, DateValue(l.StartDate),
                         DateValue(l.FinishDate), l.LineType, IntOrNull(l.TotalID), V(l.FactorQty), V(l.FactorItem), V(l.FactorCost),
                         V(l.ItemPrice), V(l.CostPrice), V(l.RealPrice), V(l.UnitPrice), l.IsToVendor ? 1 : 0, l.IsAddendum ? 1 : 0,
                         IntOrNull(l.ExchangeID), l.Notes});
        for (const TRabMaterial& m : l.Materials)
            items.push_back({l.ID, m.Seq, m.ItemNo, V(m.Quantity), m.Unit, V(m.StandardPrice), V(m.UnitRatio), m.Description,
                             IntOrNull(m.MultiSeq)});
        for (const TRabCost& c : l.Costs)
            costs.push_back({l.ID, c.Seq, c.CostID, V(c.Quantity), V(c.StandardPrice), c.Unit, c.Description.left(125), IntOrNull(c.MultiSeq)});
        for (const TRabAnalysisLine& a : l.Analyses)
            multis.push_back({l.ID, a.Seq, a.AnalysisNo, V(a.Quantity), a.Unit, V(a.StandardPrice), a.Description});
    }
    for (const TBudgetMaterial& b : FBudgetItems)
        budgetItems.push_back({projectID, b.Seq, b.ItemNo, V(b.Quantity), b.Unit, V(b.UnitRatio), V(b.StandardCost), V(b.UnitCost),
                               b.BudgetType, b.Description, IntOrNull(b.JobID)});
    for (const TBudgetCost& b : FBudgetCosts)
        budgetCosts.push_back({projectID, b.Seq, b.CostID, V(b.Quantity), V(b.StandardCost), b.BudgetType, b.Unit, b.Description.left(125)});
    // Builds the one-row statement from the column list: for ID and SEQ it ends in "(ID,SEQ)
    // values (?,?)". The callback given to InsertRowBlocks uses it to insert a single row by its
    // index. An empty list runs no statement.
    const auto write = [&q](const QString& table, const QStringList& columns, const std::vector<QVariantList>& rows) {
        if (rows.empty())
            return;
        const QString single = QStringLiteral("insert into %1 (%2) values (%3)")
                                   .arg(table, columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u','));
        InsertRowBlocks(q, table, columns, rows, 32, [&](size_t row) { ExecSQLValues(q, single, rows[row]); });
        q.Close();
    };
    // Jobs are inserted before their materials, costs and analysis lines, which carry the job's
    // ID.
    write(QStringLiteral("PROJECTJOB"),
          {"ID", "PROJECTID", "LINENO", "JOBNO", "DESCRIPTION", "QUANTITY", "JOBUNIT", "STARTDATE", "FINISHDATE", "LINETYPE", "TOTALID",
           "FACTORQTY", "FACTORITEM", "FACTORCOST", "ITEMPRICE", "COSTPRICE", "REALPRICE", "UNITPRICE", "ISTOVENDOR", "ISADDENDUM",
           "EXCHANGEID", "NOTES"},
          lines);
    write(QStringLiteral("PROJECTJOBITEM"),
          {"ID", "SEQ", "ITEMNO", "QUANTITY", "UNIT", "STANDARDPRICE", "UNITRATIO", "DETAILDESCRIPTION", "MULTISEQ"}, items);
    write(QStringLiteral("PROJECTJOBCOST"), {"ID", "SEQ", "COSTID", "QUANTITY", "STANDARDPRICE", "UNIT", "DETAILDESCRIPTION", "MULTISEQ"},
          costs);
    write(QStringLiteral("PROJECTJOBMULTI"), {"ID", "SEQ", "ANALYSISNO", "QUANTITY", "UNIT", "STANDARDPRICE", "DETAILDESCRIPTION"}, multis);
    write(QStringLiteral("PROJECTBUDGETITEM"),
          {"ID", "SEQ", "ITEMNO", "QUANTITY", "UNIT", "UNITRATIO", "STANDARDCOST", "UNITCOST", "BUDGETTYPE", "DETAILDESCRIPTION", "JOBID"},
          budgetItems);
    write(QStringLiteral("PROJECTBUDGETCOST"), {"ID", "SEQ", "COSTID", "QUANTITY", "STANDARDCOST", "BUDGETTYPE", "UNIT", "DETAILDESCRIPTION"},
          budgetCosts);
}

// Runs as one command, so a refusal also brings back any lines dropped on the way. An unmodified
// RAB is not checked at all, just as Write then writes nothing.
void TProjectRab::PrepareSave(int* row)
{
    if (row)
        *row = -1;
    if (!FModified)
        return;
    RunCommand([&] {
        // a line made and left untouched is no line
        const auto untouched = [this](const TRabLine& l) {
            return l.JobNo.trimmed().isEmpty() && l.Description.trimmed().isEmpty() && !l.HasDetails() &&
                   std::none_of(FLines.begin(), FLines.end(), [&l](const TRabLine& x) { return x.TotalID == l.ID; });
        };
        std::erase_if(FLines, untouched);
        for (size_t i = 0; i < FLines.size(); ++i)
            if (FLines[i].Description.trimmed().isEmpty()) {
                if (row)
                    *row = int(i);
                throw Exception(Format(ProjectText::NOT_ENTERED.Text(), {RabText::DESCRIPTION.Text()}));
            }
        // the items and labour costs the lines name, as they stand now
        TIBSQL& q = Q();
        // Sets, so an item or labour cost used on many lines is looked up once. Budget lines are
        // included, because they can name items and costs that no job uses.
        QSet<QString> items;
        QSet<int> costs;
        for (const TRabLine& l : FLines) {
            for (const TRabMaterial& m : l.Materials)
                items.insert(m.ItemNo);
            for (const TRabCost& c : l.Costs)
                costs.insert(c.CostID);
        }
        for (const TBudgetMaterial& b : FBudgetItems)
            items.insert(b.ItemNo);
        for (const TBudgetCost& b : FBudgetCosts)
            costs.insert(b.CostID);
        const QString recheck = ProjectText::THIS_RECORD.Text();
        for (const QString& item : items)
            if (!item.isEmpty() && !SelectExists(q, QStringLiteral("select 1 from ITEM where ITEMNO = ?"), {item}))
                throw Exception(Format(RabText::CHANGED_BY_OTHERS.Text(), {ProjectText::ITEM_NO.Text() + QLatin1Char(' ') + item, recheck}));
        for (int cost : costs) {
            if (cost <= 0 || SelectExists(q, QStringLiteral("select 1 from PROJECTCOST where ID = ?"), {cost}))
                continue;
            // The record is gone from PROJECTCOST, so its number for the message comes from the
            // lines that still hold it, the RAB's first and then the budget's.
            QString number;
            for (const TRabLine& l : FLines)
                for (const TRabCost& c : l.Costs)
                    if (c.CostID == cost && number.isEmpty())
                        number = c.CostNo;
            for (const TBudgetCost& b : FBudgetCosts)
                if (b.CostID == cost && number.isEmpty())
                    number = b.CostNo;
            throw Exception(Format(RabText::CHANGED_BY_OTHERS.Text(), {RabText::COST_NO.Text() + QLatin1Char(' ') + number, recheck}));
        }
    });
}

// Compares the stored jobs with those in memory. A deleted job goes to the survey check; a stored
// sub-contracted job that is deleted or no longer sub-contracted goes to the purchase check. So
// job 7, kept but taken off its sub-contractor, gets only the purchase check, while job 9, deleted
// and never sub-contracted, gets only the survey check. A new project has no stored lines to
// compare.
void TProjectRab::CheckStoredLinesStillFree(int projectID)
{
    if (FProject().IsNew)
        return;
    struct TStored {
        int ID;
        bool ToVendor;
    };
    std::vector<TStored> stored;
    TIBSQL& q = Q();
    ExecSQLValues(q, QStringLiteral("select ID, coalesce(ISTOVENDOR, 0), coalesce(LINETYPE, 1) from PROJECTJOB where PROJECTID = ?"),
                  {projectID});
    // Stored headers are left out; a null line type counts as a job.
    for (; !q.Eof(); q.Next())
        if (q.Fields(2).AsInteger() != 0)
            stored.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsInteger() == 1});
    q.Close();
    QHash<int, bool> kept; // the lines kept, sub-contracted or not
    kept.reserve(qsizetype(FLines.size()));
    for (const TRabLine& l : FLines)
        kept.insert(l.ID, l.IsToVendor);
    for (const TStored& s : stored) {
        const auto it = kept.constFind(s.ID);
        const bool deleted = it == kept.cend();
        if (deleted) {
            TRabLine probe;
            probe.ID = s.ID;
            CheckNotSurveyed(probe);
        }
        // The order of the tests matters: for a deleted line the iterator is at the end and must
        // not be read, which the test of deleted prevents.
        if (s.ToVendor && (deleted || !it.value()) && JobUsedInPurchases(s.ID))
            throw Exception(Format(ProjectText::CANNOT_BE_CHANGED.Text(), {RabText::SUBCONTRACTOR.Text()}) + QLatin1Char('\r') +
                            RabText::USED_IN_TRANSACTIONS.Text());
    }
}

// Write leaves FModified set, so if the save fails after it the lines are still due to be written
// next time. FRabChanged is not cleared here: saving does not bring the budget up to date.
void TProjectRab::SavedAs(int projectID)
{
    (void)projectID;
    FModified = false;
}

// ------------------------------------------------------------------ prices and totals

void TProjectRab::PriceJob(TRabLine& l)
{
    if (l.IsHeader())
        return;
    TExactSum items(2), costs(2), factored(4);
    for (const TRabMaterial& m : l.Materials) {
        items.Add({m.Quantity.Raw(), m.StandardPrice.Raw()});
        factored.Add({m.Quantity.Raw(), l.FactorQty.Raw(), m.StandardPrice.Raw(), l.FactorItem.Raw()});
    }
    for (const TRabCost& c : l.Costs) {
        costs.Add({c.Quantity.Raw(), c.StandardPrice.Raw()});
        factored.Add({c.Quantity.Raw(), l.FactorQty.Raw(), c.StandardPrice.Raw(), l.FactorCost.Raw()});
    }
    l.ItemPrice = items.Rounded();
    l.CostPrice = costs.Rounded();
    // Summed again from the details rather than added from the two rounded prices, so it is
    // rounded once and may differ from their sum in the last digit.
    TExactSum real(2);
    for (const TRabMaterial& m : l.Materials)
        real.Add({m.Quantity.Raw(), m.StandardPrice.Raw()});
    for (const TRabCost& c : l.Costs)
        real.Add({c.Quantity.Raw(), c.StandardPrice.Raw()});
    l.RealPrice = real.Rounded();
    l.UnitPrice = factored.Rounded();
}

// Takes the job prices as they stand, so a job whose details or factors changed must be repriced
// first. For a header over jobs of 100 and 250 and an addendum job of 40, the header shows 390,
// the RAB amount is 350 and the addendum amount 40.
void TProjectRab::Totals()
{
    // header sums over their groups, nested headers first (the grouping has no loops)
    QHash<int, size_t> rowOf;
    for (size_t i = 0; i < FLines.size(); ++i)
        rowOf.insert(FLines[i].ID, i);
    QHash<int, std::vector<size_t>> children;
    for (size_t i = 0; i < FLines.size(); ++i)
        if (FLines[i].TotalID > 0)
            children[FLines[i].TotalID].push_back(i);
    std::vector<char> done(FLines.size(), 0);
    std::function<void(size_t)> sum = [&](size_t i) {
        if (done[i])
            return;
        // Marked before going down, so each line is summed once even when it was reached earlier
        // through its header, and the recursion ends in any case.
        done[i] = 1;
        TRabLine& h = FLines[i];
        if (!h.IsHeader())
            return;
        Currency unit, real, item, cost;
        for (size_t c : children.value(h.ID)) {
            sum(c);
            unit = Plus(unit, FLines[c].UnitPrice);
            real = Plus(real, FLines[c].RealPrice);
            item = Plus(item, FLines[c].ItemPrice);
            cost = Plus(cost, FLines[c].CostPrice);
        }
        h.UnitPrice = unit;
        h.RealPrice = real;
        h.ItemPrice = item;
        h.CostPrice = cost;
    };
    Currency rab, addendum;
    for (size_t i = 0; i < FLines.size(); ++i) {
        sum(i);
        const TRabLine& l = FLines[i];
        // Headers only repeat the prices of their jobs; adding them here would count those jobs
        // twice. A job counts whether or not it is grouped.
        if (l.IsHeader())
            continue;
        if (l.IsAddendum)
            addendum = Plus(addendum, l.UnitPrice);
        else
            rab = Plus(rab, l.UnitPrice);
    }
    FRabAmount = rab;
    FAddendumAmount = addendum;
}

// Refreshes this job only. The headers above it and the amounts follow when the surrounding
// command calls Totals. A row out of range throws from at().
void TProjectRab::Reprice(int row)
{
    PriceJob(FLines.at(size_t(row)));
}

// Headers count here too, although the addendum amount is summed from jobs alone.
bool TProjectRab::HasAddendumLines() const
{
    return std::any_of(FLines.begin(), FLines.end(), [](const TRabLine& l) { return l.IsAddendum; });
}

// Rows shift when lines are added, moved or deleted, whereas IDs stay, so a caller that keeps hold
// of a line across changes should keep the ID and look the row up again. Returns -1 when no line
// has it.
int TProjectRab::RowOfID(int id) const
{
    for (size_t i = 0; i < FLines.size(); ++i)
        if (FLines[i].ID == id)
            return int(i);
    return -1;
}
