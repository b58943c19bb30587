#include "projects/ProjectRab.h"

#include "core/ExactAmount.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "projects/ProjectText.h"
#include "projects/RabText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QHash>
#include <QtCore/QVariant>
#include <algorithm>
#include <map>

namespace {

constexpr TRounding RabRounding = RoundingPolicy::ProjectRabAmount;
const Currency One = Currency(1);
// The largest whole quantity a NUMERIC(18,4) column holds.
constexpr qint64 LargestRaw = 9223372036854770000LL;

[[noreturn]] void TooLarge()
{
    throw Exception(RabText::AMOUNT_TOO_LARGE.Text());
}

// A sum of products of four-decimal values, worked exactly: each product of n raw values is
// held in ten-thousandths to the power n; Rounded brings the sum back to four decimals once.
class TExactSum {
public:
    explicit TExactSum(int factors) : FFactors(factors) {}
    void Add(std::initializer_list<qint64> raws)
    {
        __int128 p = 1;
        for (qint64 r : raws)
            if (__builtin_mul_overflow(p, __int128(r), &p))
                TooLarge();
        if (__builtin_add_overflow(FSum, p, &FSum))
            TooLarge();
    }
    Currency Rounded() const
    {
        try {
            return RawRatio({FSum}, {RawPow10(4 * (FFactors - 1))}, RabRounding);
        } catch (const EConvertError&) {
            TooLarge();
        }
    }

private:
    int FFactors;
    __int128 FSum = 0;
};

Currency Plus(Currency a, Currency b)
{
    qint64 r;
    if (__builtin_add_overflow(a.Raw(), b.Raw(), &r) || r > LargestRaw || r < -LargestRaw)
        TooLarge();
    return Currency::FromRaw(r);
}

// a x b / c on four-decimal values, rounded once (c 0 counts as 1).
Currency MulDiv(Currency a, Currency b, Currency c)
{
    try {
        return RawRatio({a.Raw(), b.Raw()}, {c.Raw() == 0 ? 10000 : c.Raw()}, RabRounding);
    } catch (const EConvertError&) {
        TooLarge();
    }
}

Currency RatioOrOne(Currency r)
{
    return r.Raw() == 0 ? One : r;
}

QVariant V(Currency c)
{
    return QVariant::fromValue(c);
}
QVariant DateValue(const QDate& d)
{
    return d.isValid() ? QVariant::fromValue(TDateTime::FromQDate(d)) : QVariant();
}
QVariant IntOrNull(int v)
{
    return v > 0 ? QVariant(v) : QVariant();
}

// Items of a material line: the rules a material and a budget material both follow.
struct TItemRow {
    QString Description, Unit1, Unit2, Unit3;
    Currency Ratio2, Ratio3;
};

TItemRow ReadItem(TIBSQL& q, const QString& itemNo)
{
    TItemRow r;
    if (ReadOneRow(q, QStringLiteral("select ITEMDESCRIPTION, UNIT1, UNIT2, UNIT3, RATIO2, RATIO3 from ITEM where ITEMNO = ?"), {itemNo})) {
        r.Description = q.Fields(0).AsString();
        r.Unit1 = q.Fields(1).AsString().trimmed();
        r.Unit2 = q.Fields(2).AsString().trimmed();
        r.Unit3 = q.Fields(3).AsString().trimmed();
        r.Ratio2 = q.Fields(4).AsCurrency();
        r.Ratio3 = q.Fields(5).AsCurrency();
    }
    q.Close();
    return r;
}

} // namespace

struct TProjectRab::TState {
    std::vector<TRabLine> Lines;
    std::vector<TBudgetMaterial> Items;
    std::vector<TBudgetCost> Costs;
    Currency Rab, Addendum, Budget;
    bool Modified, RabChanged;
};

TProjectRab::TProjectRab(std::function<TIBSQL&()> sql, std::function<TRabProject()> project, std::function<void()> beginEdit)
    : FSql(std::move(sql)), FProject(std::move(project)), FBeginEdit(std::move(beginEdit))
{
}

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

void TProjectRab::RunCommand(const std::function<void()>& change)
{
    if (FInCommand) {
        change();
        return;
    }
    if (FBeginEdit)
        FBeginEdit();
    TState before = Snapshot();
    FInCommand = true;
    try {
        change();
        Totals();
        FInCommand = false;
    } catch (...) {
        FInCommand = false;
        Restore(std::move(before));
        throw;
    }
    FModified = true;
    if (OnAmountsChanged)
        OnAmountsChanged();
}

void TProjectRab::Changed()
{
    FRabChanged = true;
}

// ------------------------------------------------------------------ reading and writing

void TProjectRab::Load(int projectID)
{
    FLines.clear();
    FBudgetItems.clear();
    FBudgetCosts.clear();
    FModified = false;
    FRabChanged = false;
    FRabAmount = FAddendumAmount = FBudgetAmount = Currency();
    if (projectID <= 0)
        return;
    TIBSQL& q = Q();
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
    Totals();
    BudgetAmountFromLines();
}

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
    FModified = true;
    if (OnAmountsChanged)
        OnAmountsChanged();
}

void TProjectRab::Write(int projectID)
{
    if (!FModified)
        return;
    CheckStoredLinesStillFree(projectID);
    TIBSQL& q = Q();
    // the lines as they are now replace those stored (their details go with them)
    ExecSQLValues(q, QStringLiteral("delete from PROJECTJOB where PROJECTID = ?"), {projectID});
    ExecSQLValues(q, QStringLiteral("delete from PROJECTBUDGETITEM where ID = ?"), {projectID});
    ExecSQLValues(q, QStringLiteral("delete from PROJECTBUDGETCOST where ID = ?"), {projectID});
    q.Close();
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
    const auto write = [&q](const QString& table, const QStringList& columns, const std::vector<QVariantList>& rows) {
        if (rows.empty())
            return;
        const QString single = QStringLiteral("insert into %1 (%2) values (%3)")
                                   .arg(table, columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u','));
        InsertRowBlocks(q, table, columns, rows, 32, [&](size_t row) { ExecSQLValues(q, single, rows[row]); });
        q.Close();
    };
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
        if (s.ToVendor && (deleted || !it.value()) && JobUsedInPurchases(s.ID))
            throw Exception(Format(ProjectText::CANNOT_BE_CHANGED.Text(), {RabText::SUBCONTRACTOR.Text()}) + QLatin1Char('\r') +
                            RabText::USED_IN_TRANSACTIONS.Text());
    }
}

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
    TExactSum real(2);
    for (const TRabMaterial& m : l.Materials)
        real.Add({m.Quantity.Raw(), m.StandardPrice.Raw()});
    for (const TRabCost& c : l.Costs)
        real.Add({c.Quantity.Raw(), c.StandardPrice.Raw()});
    l.RealPrice = real.Rounded();
    l.UnitPrice = factored.Rounded();
}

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

void TProjectRab::Reprice(int row)
{
    PriceJob(FLines.at(size_t(row)));
}

bool TProjectRab::HasAddendumLines() const
{
    return std::any_of(FLines.begin(), FLines.end(), [](const TRabLine& l) { return l.IsAddendum; });
}

int TProjectRab::RowOfID(int id) const
{
    for (size_t i = 0; i < FLines.size(); ++i)
        if (FLines[i].ID == id)
            return int(i);
    return -1;
}

// ------------------------------------------------------------------ line rules

bool TProjectRab::LineFixed(const TRabLine& l) const
{
    const TRabProject p = FProject();
    return !p.CutOff && !p.IsNew && p.FixedRab && !l.IsAddendum;
}

void TProjectRab::CheckLineChangeable(const TRabLine& l) const
{
    if (LineFixed(l))
        throw Exception(Format(ProjectText::CANNOT_BE_CHANGED.Text(), {RabText::DATA.Text()}));
}

TRabLine& TProjectRab::Edit(int row, bool checkFixed)
{
    if (row < 0 || size_t(row) >= FLines.size())
        throw Exception(Format(RabText::NOT_FOUND.Text(), {RabText::JOB.Text()}));
    TRabLine& l = FLines[size_t(row)];
    if (checkFixed)
        CheckLineChangeable(l);
    return l;
}

TRabLine& TProjectRab::EditJob(int row)
{
    TRabLine& l = Edit(row);
    if (l.IsHeader())
        throw Exception(Format(ProjectText::MUST_BE.Text(), {RabText::TYPE.Text(), RabText::JOB.Text()}));
    return l;
}

void TProjectRab::CheckQuantity(const TRabLine& job, Currency q) const
{
    if (q.Raw() == 0)
        throw Exception(RabText::ZERO_QUANTITY.Text());
    if (q.Raw() < 0 && !job.IsAddendum)
        throw Exception(Format(ProjectText::BIGGER_THAN_ZERO.Text(), {RabText::QUANTITY.Text()}));
}

void TProjectRab::CheckNotSurveyed(const TRabLine& l)
{
    if (FProject().IsNew)
        return;
    if (SelectExists(Q(), QStringLiteral("select first 1 ID from PROJECTSURVEYDET where JOBID = ?"), {l.ID}))
        throw Exception(Format(RabText::CANNOT_DELETE.Text(), {ProjectText::THIS_RECORD.Text()}) + QLatin1Char('\r') +
                        Format(RabText::ALREADY_EXISTS.Text(), {RabText::PROJECT_SURVEY.Text()}));
}

bool TProjectRab::JobUsedInPurchases(int jobID)
{
    const int project = FProject().ProjectID;
    for (const char* table : {"REQUISITIONDET", "PODET", "APITMDET", "APRETDET"}) {
        const QString sql = jobID > 0 ? QStringLiteral("select first 1 PROJECTID from %1 where JOBID = ? and PROJECTID = ?").arg(QLatin1String(table))
                                      : QStringLiteral("select first 1 PROJECTID from %1 where JOBID is not null and PROJECTID = ?")
                                            .arg(QLatin1String(table));
        if (SelectExists(Q(), sql, jobID > 0 ? QVariantList{jobID, project} : QVariantList{project}))
            return true;
    }
    return false;
}

void TProjectRab::CheckSubcontractOff(const TRabLine& l)
{
    if (FProject().IsNew || l.IsHeader())
        return;
    if (JobUsedInPurchases(l.ID))
        throw Exception(Format(ProjectText::CANNOT_BE_CHANGED.Text(), {RabText::SUBCONTRACTOR.Text()}) + QLatin1Char('\r') +
                        RabText::USED_IN_TRANSACTIONS.Text());
}

int TProjectRab::NextJobID()
{
    int id = ReadOneInteger(Q(), QStringLiteral("select ID from GETPROJECTJOBID"));
    // a key given to a line of this RAB not stored yet is passed over as well
    while (RowOfID(id) >= 0)
        id = ReadOneInteger(Q(), QStringLiteral("select ID from GETPROJECTJOBID"));
    return id;
}

QString TProjectRab::IntToRoman(int n)
{
    static const std::pair<int, const char*> steps[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                                                        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    QString r;
    n = std::max(n, 1);
    for (const auto& [value, letters] : steps)
        while (n >= value) {
            r += QLatin1String(letters);
            n -= value;
        }
    return r.left(10);
}

// The header a new line at the row is grouped under: the last header above it (-1 none).
int TProjectRab::HeaderAbove(int row) const
{
    for (int i = std::min(row, int(FLines.size())) - 1; i >= 0; --i)
        if (FLines[size_t(i)].IsHeader())
            return i;
    return -1;
}

int TProjectRab::NewLine(int lineType, int beforeRow)
{
    const TRabProject p = FProject();
    TRabLine l;
    l.ID = NextJobID();
    l.LineType = lineType;
    l.IsAddendum = p.FixedRab;
    const bool append = beforeRow < 0 || size_t(beforeRow) >= FLines.size();
    int row;
    if (append) {
        row = int(FLines.size());
        l.LineNo = FLines.empty() ? 1 : FLines.back().LineNo + 1;
    } else {
        row = beforeRow;
        l.LineNo = FLines[size_t(row)].LineNo;
        for (size_t i = size_t(row); i < FLines.size(); ++i)
            ++FLines[i].LineNo;
    }
    if (lineType == 0) {
        if (append)
            l.JobNo = IntToRoman(1 + int(std::count_if(FLines.begin(), FLines.end(), [](const TRabLine& x) { return x.IsHeader(); })));
    } else {
        const int header = HeaderAbove(row);
        if (header >= 0) {
            const TRabLine& h = FLines[size_t(header)];
            l.TotalID = h.ID;
            l.FactorQty = h.FactorQty;
            l.FactorItem = h.FactorItem;
            l.FactorCost = h.FactorCost;
        }
        if (append) {
            const int total = l.TotalID;
            const auto count = std::count_if(FLines.begin(), FLines.end(), [total](const TRabLine& x) {
                return total > 0 ? x.TotalID == total : (x.TotalID == 0 && !x.IsHeader());
            });
            l.JobNo = QString::number(count + 1);
        }
    }
    FLines.insert(FLines.begin() + row, std::move(l));
    return row;
}

int TProjectRab::AddHeaderLine(int beforeRow)
{
    int row = -1;
    RunCommand([&] { row = NewLine(0, beforeRow); });
    return row;
}

int TProjectRab::AddJobLine(int beforeRow)
{
    int row = -1;
    RunCommand([&] { row = NewLine(1, beforeRow); });
    return row;
}

void TProjectRab::SetDescription(int row, const QString& text)
{
    RunCommand([&] {
        TRabLine& l = Edit(row);
        if (text.trimmed().isEmpty())
            throw Exception(Format(ProjectText::NOT_ENTERED.Text(), {RabText::DESCRIPTION.Text()}));
        l.Description = text.left(240);
        if (l.IsToVendor)
            Changed();
    });
}

void TProjectRab::SetNotes(int row, const QString& text)
{
    RunCommand([&] { Edit(row).Notes = text.left(240); });
}

void TProjectRab::SetJobUnit(int row, const QString& unit)
{
    RunCommand([&] { Edit(row).JobUnit = unit.left(10); });
}

void TProjectRab::SetDates(int row, QDate start, QDate finish)
{
    RunCommand([&] {
        TRabLine& l = Edit(row);
        l.StartDate = start;
        l.FinishDate = finish;
    });
}

void TProjectRab::ScaleDetails(TRabLine& l, int multiSeq, Currency now, Currency before)
{
    if (l.IsHeader() || before.Raw() == 0 || now == before)
        return;
    for (TRabMaterial& m : l.Materials)
        if (multiSeq < 0 || m.MultiSeq == multiSeq)
            m.Quantity = MulDiv(m.Quantity, now, before);
    for (TRabCost& c : l.Costs)
        if (c.CostType == 0 && (multiSeq < 0 || c.MultiSeq == multiSeq))
            c.Quantity = MulDiv(c.Quantity, now, before);
    if (multiSeq < 0)
        for (TRabAnalysisLine& a : l.Analyses)
            a.Quantity = MulDiv(a.Quantity, now, before);
    PriceJob(l);
    Changed();
}

void TProjectRab::PushDown(int headerID, bool factors, const TRabLine& header, Currency now, Currency before)
{
    for (size_t i = 0; i < FLines.size(); ++i) {
        if (FLines[i].TotalID != headerID)
            continue;
        TRabLine& l = Edit(int(i));
        const Currency was = l.Quantity;
        if (now != before && before.Raw() != 0) {
            l.Quantity = MulDiv(was, now, before);
            ScaleDetails(l, -1, l.Quantity, was);
        }
        if (factors) {
            l.FactorQty = header.FactorQty;
            l.FactorItem = header.FactorItem;
            l.FactorCost = header.FactorCost;
            PriceJob(l);
        }
        if (l.IsHeader()) {
            const TRabLine copy = l;
            PushDown(copy.ID, factors, copy, copy.Quantity, was);
        }
    }
}

void TProjectRab::SetQuantity(int row, Currency quantity)
{
    RunCommand([&] {
        TRabLine& l = Edit(row);
        CheckQuantity(l, quantity);
        const Currency before = l.Quantity;
        l.Quantity = quantity;
        if (l.IsHeader()) {
            const TRabLine copy = l;
            PushDown(copy.ID, false, copy, quantity, before);
        } else {
            ScaleDetails(l, -1, quantity, before);
        }
    });
}

void TProjectRab::SetFactors(int row, Currency factorQty, Currency factorItem, Currency factorCost)
{
    RunCommand([&] {
        TRabLine& l = Edit(row);
        const auto changed = [](Currency before, Currency now) { return before.Raw() != 0 && before != now; };
        bool factorChange = changed(l.FactorQty, factorQty) || changed(l.FactorItem, factorItem) || changed(l.FactorCost, factorCost);
        l.FactorQty = factorQty;
        l.FactorItem = factorItem;
        l.FactorCost = factorCost;
        if (!l.IsHeader()) {
            PriceJob(l);
            Changed();
            return;
        }
        if (factorChange && OnGetToContinue)
            factorChange = OnGetToContinue(RabText::UPDATE_FACTOR.Text());
        if (factorChange) {
            const TRabLine copy = l;
            PushDown(copy.ID, true, copy, copy.Quantity, copy.Quantity);
        }
    });
}

void TProjectRab::SetLineType(int row, int lineType)
{
    RunCommand([&] {
        TRabLine& l = Edit(row);
        if (lineType == l.LineType)
            return;
        if (lineType == 0) {
            if (l.HasDetails())
                throw Exception(RabText::DELETE_DETAIL_FIRST.Text());
            l.TotalID = 0;
            l.IsToVendor = false;
        }
        l.LineType = lineType == 0 ? 0 : 1;
        if (l.LineType == 1) {
            // a former header's group goes to the top level
            for (TRabLine& x : FLines)
                if (x.TotalID == l.ID)
                    x.TotalID = 0;
            PriceJob(l);
        }
    });
}

void TProjectRab::SetTotalID(int row, int headerID)
{
    RunCommand([&] {
        TRabLine& l = Edit(row);
        if (headerID == l.ID)
            throw Exception(Format(ProjectText::MUST_BE.Text(), {RabText::HEADER.Text(), ProjectText::DIFFERENT.Text()}));
        if (headerID > 0) {
            const int h = RowOfID(headerID);
            if (h < 0 || !FLines[size_t(h)].IsHeader())
                throw Exception(Format(ProjectText::MUST_BE.Text(), {RabText::TYPE.Text(), RabText::HEADER.Text()}));
            // the new header must not lie inside the line's own group
            for (int up = headerID, guard = 0; up > 0; ++guard) {
                if (up == l.ID || guard > int(FLines.size()))
                    throw Exception(RabText::OWN_GROUP.Text());
                const int r = RowOfID(up);
                up = r < 0 ? 0 : FLines[size_t(r)].TotalID;
            }
        }
        l.TotalID = headerID;
    });
}

void TProjectRab::MoveLineUp(int row)
{
    if (row <= 0 || size_t(row) >= FLines.size())
        return;
    RunCommand([&] {
        std::swap(FLines[size_t(row)].LineNo, FLines[size_t(row - 1)].LineNo);
        std::swap(FLines[size_t(row)], FLines[size_t(row - 1)]);
    });
}

void TProjectRab::MoveLineDown(int row)
{
    if (row < 0 || size_t(row) + 1 >= FLines.size())
        return;
    MoveLineUp(row + 1);
}

int TProjectRab::AssignFollowingJobsToHeader(int row)
{
    int stop = row;
    RunCommand([&] {
        const TRabLine& h = Edit(row, false);
        if (!h.IsHeader())
            throw Exception(Format(ProjectText::MUST_BE.Text(), {RabText::TYPE.Text(), RabText::HEADER.Text()}));
        const int id = h.ID;
        size_t i = size_t(row) + 1;
        for (; i < FLines.size() && !FLines[i].IsHeader(); ++i)
            Edit(int(i)).TotalID = id;
        stop = int(std::min(i, FLines.size() - 1));
    });
    return stop;
}

void TProjectRab::ToggleSubcontract(int row)
{
    RunCommand([&] {
        TRabLine& l = Edit(row);
        if (l.IsHeader())
            return;
        if (l.ExchangeID > 0)
            throw Exception(Format(ProjectText::CANNOT_BE_CHANGED.Text(), {RabText::SUBCONTRACTOR.Text()}));
        if (l.IsToVendor)
            CheckSubcontractOff(l);
        l.IsToVendor = !l.IsToVendor;
        Changed();
    });
}

int TProjectRab::ExchangeJob(int row)
{
    int made = -1;
    RunCommand([&] {
        const TRabProject p = FProject();
        const TRabLine replaced = Edit(row, false);
        if (replaced.IsHeader() || replaced.IsAddendum || !p.FixedRab)
            throw Exception(Format(ProjectText::CANNOT_BE_CHANGED.Text(), {RabText::DATA.Text()}));
        if (std::none_of(FLines.begin(), FLines.end(), [](const TRabLine& l) { return l.IsAddendum && l.IsHeader(); })) {
            const int h = NewLine(0, -1);
            FLines[size_t(h)].Description = RabText::ADDENDUM.Text();
        }
        made = NewLine(1, -1);
        TRabLine& l = FLines[size_t(made)];
        l.Description = Format(RabText::EXCHANGE_DESCRIPTION.Text(), {replaced.Description, RabText::EXCHANGE.Text()}).left(240);
        l.Quantity = -replaced.Quantity;
        l.JobUnit = replaced.JobUnit;
        l.StartDate = replaced.StartDate;
        l.FinishDate = replaced.FinishDate;
        l.FactorItem = replaced.FactorItem;
        l.FactorCost = replaced.FactorCost;
        l.IsToVendor = replaced.IsToVendor;
        l.ExchangeID = replaced.ID;
        for (TRabAnalysisLine a : replaced.Analyses) {
            a.Quantity = -a.Quantity;
            l.Analyses.push_back(a);
        }
        for (TRabMaterial m : replaced.Materials) {
            ValidateItem(m.ItemNo);
            m.Quantity = -m.Quantity;
            l.Materials.push_back(m);
        }
        for (TRabCost c : replaced.Costs) {
            c.Quantity = -c.Quantity;
            l.Costs.push_back(c);
        }
        PriceJob(l);
        Changed();
    });
    return made;
}

void TProjectRab::DeleteLine(int row)
{
    RunCommand([&] {
        const TRabLine l = Edit(row);
        CheckNotSurveyed(l);
        if (l.IsToVendor) {
            CheckSubcontractOff(l);
            const auto it = std::find_if(FBudgetItems.begin(), FBudgetItems.end(), [&l](const TBudgetMaterial& b) { return b.JobID == l.ID; });
            if (it != FBudgetItems.end())
                FBudgetItems.erase(it);
        }
        FLines.erase(FLines.begin() + row);
        for (TRabLine& x : FLines)
            if (x.TotalID == l.ID)
                x.TotalID = 0;
        if (l.HasDetails())
            Changed();
        BudgetAmountFromLines();
    });
}

// ------------------------------------------------------------------ materials and costs

void TProjectRab::ValidateItem(const QString& itemNo)
{
    TIBSQL& q = Q();
    const QString what = ProjectText::ITEM_NO.Text() + QLatin1Char(' ') + itemNo;
    // The hidden root of the item tree is no item.
    if (!ReadOneRow(q, QStringLiteral("select i.SUSPENDED, i.ITEMTYPE, (select first 1 c.ITEMNO from ITEM c where c.PARENTITEM = i.ITEMNO) "
                                      "from ITEM i where i.ITEMNO = ? and coalesce(i.ISROOT, 0) = 0"),
                    {itemNo})) {
        q.Close();
        throw Exception(Format(RabText::NOT_FOUND_ESC.Text(), {itemNo}));
    }
    const bool suspended = q.Fields(0).AsInteger() == 1;
    const int type = q.Fields(1).AsInteger();
    const bool parent = !q.Fields(2).IsNull();
    q.Close();
    if (type == 1 && (itemNo == QLatin1String("-1") || itemNo == QLatin1String("0") || itemNo == FProject().ItemVendor))
        throw Exception(Format(ProjectText::CANNOT_BE_USED.Text(), {what}));
    if (type > 1)
        throw Exception(Format(ProjectText::MUST_BE.Text(),
                               {ProjectText::ITEM_NO.Text(), RabText::INVENTORY_PART.Text() + QLatin1Char(' ') + RabText::OR_WORD.Text() +
                                                                 QLatin1Char(' ') + ProjectText::NON_INVENTORY_PART.Text()}));
    if (suspended)
        throw Exception(Format(ProjectText::HAS_BEEN_SUSPENDED.Text(), {itemNo}));
    if (parent)
        throw Exception(Format(ProjectText::IS_A_PARENT.Text(), {itemNo}));
}

namespace {
const char* PriceColumn(int level)
{
    switch (level) {
    case 0:
    case 1:
        return "PRICE1";
    case 2:
        return "PRICE2";
    case 3:
        return "PRICE3";
    case 4:
        return "PRICE4";
    default:
        return "PRICE5";
    }
}
QDate StartOrToday(const TRabProject& p)
{
    return p.StartDate.isValid() ? p.StartDate : QDate::currentDate();
}
} // namespace

// The material's price per unit of the ratio at the owner's price level and the project's rate.
Currency TProjectRab::MaterialPrice(const QString& itemNo, Currency ratio, bool latest, Currency* standardCost)
{
    const TRabProject p = FProject();
    TIBSQL& q = Q();
    const QString columns = QStringLiteral("d.%1, d.STANDARDCOST").arg(QLatin1String(PriceColumn(p.PriceLevel)));
    const QString from = QStringLiteral(" from MATERIALSTDCOSTDET d join MATERIALSTANDARDCOST s on s.ID = d.ID where d.ITEMNO = ? ");
    bool found = false;
    if (latest)
        found = ReadOneRow(q, QStringLiteral("select first 1 ") + columns + from + QStringLiteral("order by s.ID desc"), {itemNo});
    else {
        const QVariant start = QVariant::fromValue(TDateTime::FromQDate(StartOrToday(p)));
        found = ReadOneRow(q, QStringLiteral("select first 1 ") + columns + from + QStringLiteral("and s.EFFECTIVEDATE <= ? order by s.EFFECTIVEDATE desc, s.ID desc"),
                           {itemNo, start}) ||
                ReadOneRow(q, QStringLiteral("select first 1 ") + columns + from + QStringLiteral("order by s.EFFECTIVEDATE, s.ID"), {itemNo});
    }
    const Currency price = found ? q.Fields(0).AsCurrency() : Currency();
    if (standardCost)
        *standardCost = found ? q.Fields(1).AsCurrency() : Currency();
    q.Close();
    return MulDiv(price, RatioOrOne(ratio), RatioOrOne(p.Rate));
}

Currency TProjectRab::CostPrice(int costID, bool latest, Currency* standardCost)
{
    const TRabProject p = FProject();
    TIBSQL& q = Q();
    const QString column = QLatin1String(PriceColumn(p.PriceLevel));
    const QString adjusted = QStringLiteral("select first 1 d.%1, d.STANDARDCOST from PROJECTSTANDARDCOSTDET d join PROJECTSTANDARDCOST s "
                                            "on s.ID = d.ID where d.COSTID = ? order by %2")
                                 .arg(column);
    bool found;
    if (latest)
        found = ReadOneRow(q, adjusted.arg(QStringLiteral("s.ID desc")), {costID});
    else {
        found = ReadOneRow(q, QStringLiteral("select ADJID, %1, STANDARDCOST from GET_PROJECTCOSTPRICE(?, ?)").arg(column),
                           {costID, QVariant::fromValue(TDateTime::FromQDate(StartOrToday(p)))});
        if (found && q.Fields(0).AsInteger() != -1) {
            const Currency price = q.Fields(1).AsCurrency();
            if (standardCost)
                *standardCost = q.Fields(2).AsCurrency();
            q.Close();
            return MulDiv(price, One, RatioOrOne(p.Rate));
        }
        found = ReadOneRow(q, QStringLiteral("select DEFAULTPRICE, DEFAULTCOST from PROJECTCOST where ID = ?"), {costID});
        if (found && q.Fields(0).AsCurrency().Raw() == 0 && q.Fields(1).AsCurrency().Raw() == 0)
            found = ReadOneRow(q, adjusted.arg(QStringLiteral("s.EFFECTIVEDATE, s.ID")), {costID});
    }
    const Currency price = found ? q.Fields(0).AsCurrency() : Currency();
    if (standardCost)
        *standardCost = found ? q.Fields(1).AsCurrency() : Currency();
    q.Close();
    return MulDiv(price, One, RatioOrOne(p.Rate));
}

void TProjectRab::FillMaterial(TRabMaterial& m, const QString& itemNo)
{
    const QString number = itemNo.trimmed();
    if (number.isEmpty())
        throw Exception(Format(ProjectText::NOT_ENTERED.Text(), {ProjectText::ITEM_NO.Text()}));
    ValidateItem(number);
    const TItemRow item = ReadItem(Q(), number);
    m.ItemNo = number;
    m.Description = item.Description;
    m.Unit = item.Unit1;
    m.UnitRatio = One;
    if (m.Quantity.Raw() == 0)
        m.Quantity = One;
    m.StandardPrice = MaterialPrice(number, One, false);
}

void TProjectRab::CheckUnit(const QString& itemNo, const QString& unit, Currency* ratio)
{
    const TItemRow item = ReadItem(Q(), itemNo);
    if (!unit.isEmpty() && unit == item.Unit2)
        *ratio = RatioOrOne(item.Ratio2);
    else if (!unit.isEmpty() && unit == item.Unit3)
        *ratio = RatioOrOne(item.Ratio3);
    else if (unit == item.Unit1)
        *ratio = One;
    else
        throw Exception(Format(RabText::NOT_FOUND.Text(), {RabText::UNIT.Text() + QLatin1Char(' ') + unit}));
}

int TProjectRab::CostIDOf(const QString& costNo)
{
    TIBSQL& q = Q();
    const QString number = costNo.trimmed();
    if (number.isEmpty())
        throw Exception(Format(ProjectText::NOT_ENTERED.Text(), {RabText::PROJECT_COST.Text()}));
    if (!ReadOneRow(q, QStringLiteral("select ID, coalesce(SUSPENDED, 0) from PROJECTCOST where PROJECTCOSTNO = ?"), {number})) {
        q.Close();
        throw Exception(Format(RabText::NOT_FOUND_ESC.Text(), {number}));
    }
    const int id = q.Fields(0).AsInteger();
    const bool suspended = q.Fields(1).AsInteger() == 1;
    q.Close();
    if (suspended)
        throw Exception(Format(ProjectText::HAS_BEEN_SUSPENDED.Text(), {number}));
    return id;
}

void TProjectRab::FillCost(TRabCost& c, int costID)
{
    TIBSQL& q = Q();
    if (!ReadOneRow(q, QStringLiteral("select PROJECTCOSTNO, DESCRIPTION, coalesce(COSTTYPE, 0), UNIT, coalesce(SUSPENDED, 0) from PROJECTCOST "
                                      "where ID = ?"),
                    {costID})) {
        q.Close();
        throw Exception(Format(RabText::NOT_FOUND_ESC.Text(), {QString::number(costID)}));
    }
    c.CostID = costID;
    c.CostNo = q.Fields(0).AsString().trimmed();
    c.Description = q.Fields(1).AsString().left(125);
    c.CostType = q.Fields(2).AsInteger();
    c.Unit = q.Fields(3).AsString().trimmed().left(3);
    const bool suspended = q.Fields(4).AsInteger() == 1;
    q.Close();
    if (suspended)
        throw Exception(Format(ProjectText::HAS_BEEN_SUSPENDED.Text(), {c.CostNo}));
    if (c.Quantity.Raw() == 0)
        c.Quantity = One;
    c.StandardPrice = CostPrice(costID, false);
}

namespace {
template <class T>
int NextSeq(const std::vector<T>& rows)
{
    int seq = 0;
    for (const T& r : rows)
        seq = std::max(seq, r.Seq);
    return seq + 1;
}
} // namespace

int TProjectRab::AddMaterial(int row, const QString& itemNo)
{
    int index = -1;
    RunCommand([&] {
        TRabLine& l = EditJob(row);
        TRabMaterial m;
        FillMaterial(m, itemNo);
        m.Seq = NextSeq(l.Materials);
        l.Materials.push_back(m);
        index = int(l.Materials.size()) - 1;
        PriceJob(l);
        Changed();
    });
    return index;
}

void TProjectRab::SetMaterialQuantity(int row, int index, Currency quantity)
{
    RunCommand([&] {
        TRabLine& l = EditJob(row);
        CheckQuantity(l, quantity);
        l.Materials.at(size_t(index)).Quantity = quantity;
        PriceJob(l);
        Changed();
    });
}

void TProjectRab::SetMaterialUnit(int row, int index, const QString& unit)
{
    RunCommand([&] {
        TRabLine& l = EditJob(row);
        TRabMaterial& m = l.Materials.at(size_t(index));
        Currency ratio;
        CheckUnit(m.ItemNo, unit.trimmed(), &ratio);
        if (ratio != m.UnitRatio)
            m.StandardPrice = MulDiv(m.StandardPrice, ratio, m.UnitRatio);
        m.Unit = unit.trimmed();
        m.UnitRatio = ratio;
        PriceJob(l);
        Changed();
    });
}

void TProjectRab::SetMaterialPrice(int row, int index, Currency price)
{
    RunCommand([&] {
        TRabLine& l = EditJob(row);
        l.Materials.at(size_t(index)).StandardPrice = price;
        PriceJob(l);
        Changed();
    });
}

void TProjectRab::SetMaterialItem(int row, int index, const QString& itemNo)
{
    RunCommand([&] {
        TRabLine& l = EditJob(row);
        TRabMaterial& m = l.Materials.at(size_t(index));
        TRabMaterial replaced = m;
        FillMaterial(replaced, itemNo);
        m = replaced;
        PriceJob(l);
        Changed();
    });
}

void TProjectRab::RefreshMaterialPrice(int row, int index, bool latest)
{
    RunCommand([&] {
        TRabLine& l = EditJob(row);
        TRabMaterial& m = l.Materials.at(size_t(index));
        m.StandardPrice = MaterialPrice(m.ItemNo, m.UnitRatio, latest);
        PriceJob(l);
        Changed();
    });
}

void TProjectRab::DeleteMaterial(int row, int index)
{
    RunCommand([&] {
        TRabLine& l = EditJob(row);
        l.Materials.erase(l.Materials.begin() + index);
        PriceJob(l);
        Changed();
    });
}

int TProjectRab::AddCost(int row, const QString& costNo)
{
    int index = -1;
    RunCommand([&] {
        TRabLine& l = EditJob(row);
        TRabCost c;
        FillCost(c, CostIDOf(costNo));
        c.Seq = NextSeq(l.Costs);
        l.Costs.push_back(c);
        index = int(l.Costs.size()) - 1;
        PriceJob(l);
        Changed();
    });
    return index;
}

void TProjectRab::SetCostQuantity(int row, int index, Currency quantity)
{
    RunCommand([&] {
        TRabLine& l = EditJob(row);
        CheckQuantity(l, quantity);
        l.Costs.at(size_t(index)).Quantity = quantity;
        PriceJob(l);
        Changed();
    });
}

void TProjectRab::SetCostPrice(int row, int index, Currency price)
{
    RunCommand([&] {
        TRabLine& l = EditJob(row);
        l.Costs.at(size_t(index)).StandardPrice = price;
        PriceJob(l);
        Changed();
    });
}

void TProjectRab::SetCostItem(int row, int index, const QString& costNo)
{
    RunCommand([&] {
        TRabLine& l = EditJob(row);
        TRabCost& c = l.Costs.at(size_t(index));
        TRabCost replaced = c;
        FillCost(replaced, CostIDOf(costNo));
        c = replaced;
        PriceJob(l);
        Changed();
    });
}

void TProjectRab::SetCostUnit(int row, int index, const QString& unit)
{
    RunCommand([&] { EditJob(row).Costs.at(size_t(index)).Unit = unit.trimmed().left(3); });
}

void TProjectRab::RefreshCostPrice(int row, int index, bool latest)
{
    RunCommand([&] {
        TRabLine& l = EditJob(row);
        TRabCost& c = l.Costs.at(size_t(index));
        c.StandardPrice = CostPrice(c.CostID, latest);
        PriceJob(l);
        Changed();
    });
}

void TProjectRab::DeleteCost(int row, int index)
{
    RunCommand([&] {
        TRabLine& l = EditJob(row);
        l.Costs.erase(l.Costs.begin() + index);
        PriceJob(l);
        Changed();
    });
}

void TProjectRab::RepriceDetails(bool latest)
{
    RunCommand([&] {
        for (size_t i = 0; i < FLines.size(); ++i) {
            // the lines of a fixed RAB keep the prices agreed; its addendum lines follow
            if (FLines[i].IsHeader() || !FLines[i].HasDetails() || LineFixed(FLines[i]))
                continue;
            TRabLine& l = EditJob(int(i));
            for (TRabMaterial& m : l.Materials)
                m.StandardPrice = MaterialPrice(m.ItemNo, m.UnitRatio, latest);
            for (TRabCost& c : l.Costs)
                c.StandardPrice = CostPrice(c.CostID, latest);
            PriceJob(l);
        }
        Changed();
    });
}

void TProjectRab::ConvertPrices(Currency previousRate, Currency rate)
{
    const __int128 before = previousRate.Raw() == 0 ? One.Raw() : previousRate.Raw();
    const __int128 after = rate.Raw() == 0 ? One.Raw() : rate.Raw();
    // the lines of a fixed RAB keep the prices agreed in the project's currency
    const auto converted = [this](const TRabLine& l) {
        return !l.IsHeader() && (!l.Materials.empty() || !l.Costs.empty()) && !LineFixed(l);
    };
    if (before == after || std::none_of(FLines.begin(), FLines.end(), converted))
        return;
    RunCommand([&] {
        for (size_t i = 0; i < FLines.size(); ++i) {
            if (!converted(FLines[i]))
                continue;
            TRabLine& l = EditJob(int(i));
            for (TRabMaterial& m : l.Materials)
                m.StandardPrice = RawRatio({m.StandardPrice.Raw(), before}, {after}, RoundingPolicy::ProjectRabAmount);
            for (TRabCost& c : l.Costs)
                c.StandardPrice = RawRatio({c.StandardPrice.Raw(), before}, {after}, RoundingPolicy::ProjectRabAmount);
            PriceJob(l);
        }
        Changed();
    });
}

// ------------------------------------------------------------------ price analyses

void TProjectRab::AddAnalysisMaterialsAndCosts(TRabLine& job, int analysisID, int multiSeq, Currency multiplier)
{
    struct TRow {
        QString Number;
        Currency Quantity, Ratio;
        QString Unit;
        int CostType = 0;
    };
    std::vector<TRow> materials, costs;
    TIBSQL& q = Q();
    ExecSQLValues(q, QStringLiteral("select ITEMNO, QUANTITY, UNITRATIO, UNIT from PPAMATERIAL where ID = ? order by SEQ"), {analysisID});
    for (; !q.Eof(); q.Next())
        materials.push_back({q.Fields(0).AsString().trimmed(), q.Fields(1).AsCurrency(), q.Fields(2).AsCurrency(), q.Fields(3).AsString().trimmed()});
    q.Close();
    ExecSQLValues(q, QStringLiteral("select p.COSTID, p.QUANTITY, coalesce(c.COSTTYPE, 0) from PPACOST p join PROJECTCOST c on c.ID = p.COSTID "
                                    "where p.ID = ? order by p.SEQ"),
                  {analysisID});
    for (; !q.Eof(); q.Next())
        costs.push_back({q.Fields(0).AsString(), q.Fields(1).AsCurrency(), Currency(), QString(), q.Fields(2).AsInteger()});
    q.Close();
    const Currency by = RatioOrOne(multiplier);
    for (const TRow& r : materials) {
        TRabMaterial m;
        FillMaterial(m, r.Number);
        m.Quantity = r.Quantity;
        m.UnitRatio = RatioOrOne(r.Ratio);
        m.Unit = r.Unit;
        m.StandardPrice = MulDiv(m.StandardPrice, m.UnitRatio, One);
        if (multiSeq > 0) {
            m.MultiSeq = multiSeq;
            m.Quantity = MulDiv(r.Quantity, by, One);
        }
        m.Seq = NextSeq(job.Materials);
        job.Materials.push_back(m);
    }
    for (const TRow& r : costs) {
        TRabCost c;
        FillCost(c, r.Number.toInt());
        c.Quantity = r.Quantity;
        if (multiSeq > 0) {
            c.MultiSeq = multiSeq;
            if (r.CostType == 0)
                c.Quantity = MulDiv(r.Quantity, by, One);
        }
        c.Seq = NextSeq(job.Costs);
        job.Costs.push_back(c);
    }
}

void TProjectRab::AddAnalysisSubAnalyses(TRabLine& job, int analysisID, int multiSeq, Currency multiplier, int depth)
{
    struct TPending {
        int ID, Seq;
        Currency Quantity;
    };
    std::vector<TPending> pending;
    std::vector<std::tuple<int, QString, QString, Currency, QString>> rows;
    TIBSQL& q = Q();
    ExecSQLValues(q, QStringLiteral("select m.PPAID, a.ANALYSISNO, a.DESCRIPTION, m.QUANTITY, m.UNIT from PPAMULTI m inner join "
                                    "PROJECTPRICEANALYSIS a on m.PPAID = a.ID and coalesce(a.SUSPENDED, 0) = 0 where m.ID = ? order by m.SEQ"),
                  {analysisID});
    for (; !q.Eof(); q.Next())
        rows.emplace_back(q.Fields(0).AsInteger(), q.Fields(1).AsString().trimmed(), q.Fields(2).AsString(), q.Fields(3).AsCurrency(),
                          q.Fields(4).AsString().trimmed());
    q.Close();
    for (const auto& [id, number, description, quantity, unit] : rows) {
        if (multiSeq < 1) {
            TRabAnalysisLine a;
            a.Seq = NextSeq(job.Analyses);
            a.AnalysisNo = number;
            a.Description = description.left(240);
            a.Quantity = quantity;
            a.Unit = unit.left(3);
            job.Analyses.push_back(a);
            pending.push_back({id, a.Seq, quantity});
        } else {
            pending.push_back({id, multiSeq, quantity});
        }
    }
    for (TPending& p : pending) {
        if (multiSeq >= 1)
            p.Quantity = MulDiv(RatioOrOne(multiplier), p.Quantity, One);
        AddAnalysisContent(job, p.ID, p.Seq, p.Quantity, depth + 1);
    }
}

void TProjectRab::AddAnalysisContent(TRabLine& job, int analysisID, int multiSeq, Currency multiplier, int depth)
{
    if (depth > 64)
        throw Exception(Format(RabText::ANALYSIS_TOO_DEEP.Text(), {QString::number(analysisID)}));
    AddAnalysisMaterialsAndCosts(job, analysisID, multiSeq, multiplier);
    AddAnalysisSubAnalyses(job, analysisID, multiSeq, multiplier, depth);
}

void TProjectRab::DropAnalysisContent(TRabLine& job, int seq)
{
    std::erase_if(job.Materials, [seq](const TRabMaterial& m) { return m.MultiSeq == seq; });
    std::erase_if(job.Costs, [seq](const TRabCost& c) { return c.MultiSeq == seq; });
}

void TProjectRab::TakePriceAnalysis(int row, int analysisID, bool addToJob)
{
    RunCommand([&] {
        TRabLine& l = EditJob(row);
        TIBSQL& q = Q();
        if (!ReadOneRow(q, QStringLiteral("select DESCRIPTION, NOTES from PROJECTPRICEANALYSIS where ID = ?"), {analysisID})) {
            q.Close();
            throw Exception(Format(RabText::NOT_FOUND.Text(), {RabText::PRICE_ANALYSIS.Text()}));
        }
        const QString description = q.Fields(0).AsString(), notes = q.Fields(1).AsString();
        q.Close();
        if (!addToJob) {
            l.Description = description.left(240);
            l.Notes = notes.left(240);
            l.Materials.clear();
            l.Costs.clear();
            l.Analyses.clear();
        }
        const size_t materials = l.Materials.size(), costs = l.Costs.size(), analyses = l.Analyses.size();
        AddAnalysisMaterialsAndCosts(l, analysisID, -1, One);
        AddAnalysisSubAnalyses(l, analysisID, -1, One, 0);
        // An analysis is the recipe of one unit of work, while a job's details cover its whole
        // volume: what was taken is scaled to the job's quantity as a typed change of the
        // quantity scales it (materials, direct costs and analysis lines; indirect costs stay).
        // A job stored without a volume takes one unit rather than emptied quantities.
        if (l.Quantity != One && l.Quantity.Raw() != 0) {
            for (size_t i = materials; i < l.Materials.size(); ++i)
                l.Materials[i].Quantity = MulDiv(l.Materials[i].Quantity, l.Quantity, One);
            for (size_t i = costs; i < l.Costs.size(); ++i)
                if (l.Costs[i].CostType == 0)
                    l.Costs[i].Quantity = MulDiv(l.Costs[i].Quantity, l.Quantity, One);
            for (size_t i = analyses; i < l.Analyses.size(); ++i)
                l.Analyses[i].Quantity = MulDiv(l.Analyses[i].Quantity, l.Quantity, One);
        }
        PriceJob(l);
        Changed();
    });
}

int TProjectRab::AddAnalysisLine(int row, const QString& analysisNo, Currency quantity)
{
    int index = -1;
    RunCommand([&] {
        TRabLine& l = EditJob(row);
        const Currency qty = quantity.Raw() == 0 ? One : quantity;
        CheckQuantity(l, qty);
        TIBSQL& q = Q();
        if (!ReadOneRow(q, QStringLiteral("select ID, DESCRIPTION from PROJECTPRICEANALYSIS where ANALYSISNO = ?"), {analysisNo.trimmed()})) {
            q.Close();
            throw Exception(Format(RabText::NOT_FOUND_ESC.Text(), {analysisNo.trimmed()}));
        }
        const int id = q.Fields(0).AsInteger();
        TRabAnalysisLine a;
        a.Description = q.Fields(1).AsString().left(240);
        q.Close();
        a.Seq = NextSeq(l.Analyses);
        a.AnalysisNo = analysisNo.trimmed();
        a.Quantity = qty;
        l.Analyses.push_back(a);
        index = int(l.Analyses.size()) - 1;
        AddAnalysisContent(l, id, a.Seq, qty, 0);
        PriceJob(l);
        Changed();
    });
    return index;
}

void TProjectRab::SetAnalysisLineQuantity(int row, int index, Currency quantity)
{
    RunCommand([&] {
        TRabLine& l = EditJob(row);
        CheckQuantity(l, quantity);
        TRabAnalysisLine& a = l.Analyses.at(size_t(index));
        const Currency before = a.Quantity;
        a.Quantity = quantity;
        ScaleDetails(l, a.Seq, quantity, before);
    });
}

void TProjectRab::SetAnalysisLineUnit(int row, int index, const QString& unit)
{
    RunCommand([&] { EditJob(row).Analyses.at(size_t(index)).Unit = unit.trimmed().left(3); });
}

void TProjectRab::DeleteAnalysisLine(int row, int index)
{
    RunCommand([&] {
        TRabLine& l = EditJob(row);
        const int seq = l.Analyses.at(size_t(index)).Seq;
        DropAnalysisContent(l, seq);
        l.Analyses.erase(l.Analyses.begin() + index);
        PriceJob(l);
        Changed();
    });
}

Currency TProjectRab::AnalysisLineStandardTotal(int row, int index) const
{
    const TRabLine& l = Line(row);
    const int seq = l.Analyses.at(size_t(index)).Seq;
    TExactSum s(2);
    for (const TRabMaterial& m : l.Materials)
        if (m.MultiSeq == seq)
            s.Add({m.Quantity.Raw(), m.StandardPrice.Raw()});
    for (const TRabCost& c : l.Costs)
        if (c.MultiSeq == seq)
            s.Add({c.Quantity.Raw(), c.StandardPrice.Raw()});
    return s.Rounded();
}

Currency TProjectRab::AnalysisLineFactoredTotal(int row, int index) const
{
    const TRabLine& l = Line(row);
    const int seq = l.Analyses.at(size_t(index)).Seq;
    TExactSum s(4);
    for (const TRabMaterial& m : l.Materials)
        if (m.MultiSeq == seq)
            s.Add({m.Quantity.Raw(), l.FactorQty.Raw(), m.StandardPrice.Raw(), l.FactorItem.Raw()});
    for (const TRabCost& c : l.Costs)
        if (c.MultiSeq == seq)
            s.Add({c.Quantity.Raw(), l.FactorQty.Raw(), c.StandardPrice.Raw(), l.FactorCost.Raw()});
    return s.Rounded();
}

// ------------------------------------------------------------------ the budget

void TProjectRab::BudgetAmountFromLines()
{
    TExactSum s(2);
    for (const TBudgetMaterial& b : FBudgetItems)
        s.Add({b.Quantity.Raw(), b.UnitCost.Raw()});
    for (const TBudgetCost& b : FBudgetCosts)
        s.Add({b.Quantity.Raw(), b.StandardCost.Raw()});
    FBudgetAmount = s.Rounded();
}

void TProjectRab::GenerateBudget()
{
    if (!FRabChanged)
        return;
    RunCommand([&] {
        const TRabProject p = FProject();
        const bool subcontracted = std::any_of(FLines.begin(), FLines.end(), [](const TRabLine& l) { return !l.IsHeader() && l.IsToVendor; });
        if (subcontracted && p.ItemVendor.trimmed().isEmpty())
            throw Exception(Format(ProjectText::NOT_ENTERED.Text(), {RabText::SUBCON_ITEM.Text()}));
        // materials in base units per item, costs per cost item, over the jobs not sub-contracted
        std::map<QString, std::pair<QString, TExactSum>> items; // key: the number in upper case
        std::map<int, std::pair<Currency, QString>> costs;
        for (const TRabLine& l : FLines) {
            if (l.IsHeader() || l.IsToVendor)
                continue;
            for (const TRabMaterial& m : l.Materials) {
                auto it = items.try_emplace(m.ItemNo.toUpper(), m.ItemNo, TExactSum(2)).first;
                it->second.second.Add({m.Quantity.Raw(), RatioOrOne(m.UnitRatio).Raw()});
            }
            for (const TRabCost& c : l.Costs) {
                auto [it, made] = costs.try_emplace(c.CostID, Currency(), c.Unit);
                it->second.first = Plus(it->second.first, c.Quantity);
                if (it->second.second.isEmpty())
                    it->second.second = c.Unit;
            }
        }
        const auto keptCost = [this](const QString& item) -> const TBudgetMaterial* {
            for (const TBudgetMaterial& b : FBudgetItems)
                if (b.ItemNo == item)
                    return &b;
            return nullptr;
        };
        std::vector<TBudgetMaterial> madeItems;
        for (auto& [key, entry] : items) {
            const QString& itemNo = entry.first;
            Currency quantity;
            try {
                quantity = entry.second.Rounded();
            } catch (const Exception&) {
                throw Exception(Format(RabText::BUDGET_TOO_LARGE.Text(), {itemNo}));
            }
            TBudgetMaterial b;
            b.ItemNo = itemNo;
            b.BudgetType = 0;
            const TItemRow item = ReadItem(Q(), itemNo);
            b.Description = item.Description;
            if (const TBudgetMaterial* kept = keptCost(itemNo))
                b.StandardCost = kept->StandardCost;
            else
                MaterialPrice(itemNo, One, false, &b.StandardCost);
            // the largest unit that holds the quantity whole
            b.Unit = item.Unit1;
            b.UnitRatio = One;
            b.Quantity = quantity;
            for (const auto& [unit, ratio] : {std::pair{item.Unit3, item.Ratio3}, std::pair{item.Unit2, item.Ratio2}}) {
                if (unit.isEmpty() || ratio.Raw() == 0 || quantity < ratio)
                    continue;
                const Currency inUnit = MulDiv(quantity, One, ratio);
                if (MulDiv(inUnit, ratio, One) == quantity) {
                    b.Unit = unit;
                    b.UnitRatio = ratio;
                    b.Quantity = inUnit;
                    break;
                }
            }
            b.UnitCost = MulDiv(b.StandardCost, b.UnitRatio, One);
            madeItems.push_back(b);
        }
        // one line of the sub-contract item per sub-contracted job (an exchange joins its job's line)
        std::vector<const TRabLine*> subcons;
        for (const TRabLine& l : FLines)
            if (!l.IsHeader() && l.IsToVendor)
                subcons.push_back(&l);
        std::sort(subcons.begin(), subcons.end(), [](const TRabLine* a, const TRabLine* b) { return a->ID < b->ID; });
        const QVariant today = QVariant::fromValue(TDateTime::FromQDate(QDate::currentDate()));
        for (const TRabLine* l : subcons) {
            Currency cost;
            for (const TRabMaterial& m : l->Materials) {
                const Currency standard = SelectCurrency(Q(), QStringLiteral("select first 1 STANDARDCOST from MATERIALSTDCOSTDET where ITEMNO = ? "
                                                                             "order by ID desc"),
                                                         {m.ItemNo});
                cost = Plus(cost, RawRatio({m.Quantity.Raw(), RatioOrOne(m.UnitRatio).Raw(), standard.Raw()}, {RawPow10(8)}, RabRounding));
            }
            for (const TRabCost& c : l->Costs) {
                const Currency standard =
                    ReadOneCurrency(Q(), QStringLiteral("select STANDARDCOST from GET_PROJECTCOSTPRICE(?, ?)"), {c.CostID, today});
                cost = Plus(cost, MulDiv(c.Quantity, standard, One));
            }
            const auto joined = l->ExchangeID > 0 ? std::find_if(madeItems.begin(), madeItems.end(),
                                                                 [l](const TBudgetMaterial& b) { return b.JobID == l->ExchangeID; })
                                                  : madeItems.end();
            if (joined == madeItems.end()) {
                TBudgetMaterial b;
                b.ItemNo = p.ItemVendor.trimmed();
                b.Description = l->Description;
                b.Quantity = l->Quantity;
                b.StandardCost = MulDiv(cost, One, l->Quantity);
                b.UnitCost = b.StandardCost;
                b.Unit = ReadItem(Q(), b.ItemNo).Unit1;
                b.BudgetType = 0;
                b.JobID = l->ID;
                madeItems.push_back(b);
            } else {
                joined->Quantity = Plus(joined->Quantity, l->Quantity);
                joined->StandardCost = Plus(joined->StandardCost, MulDiv(cost, One, Currency::FromRaw(std::abs(l->Quantity.Raw()))));
                joined->UnitCost = joined->StandardCost;
            }
        }
        std::vector<TBudgetCost> madeCosts;
        for (const auto& [costID, entry] : costs) {
            TBudgetCost b;
            b.CostID = costID;
            b.BudgetType = 0;
            b.Quantity = entry.first;
            b.Unit = entry.second;
            TRabCost filled;
            FillCost(filled, costID);
            b.CostNo = filled.CostNo;
            b.Description = filled.Description;
            const auto kept = std::find_if(FBudgetCosts.begin(), FBudgetCosts.end(), [costID](const TBudgetCost& k) { return k.CostID == costID; });
            if (kept != FBudgetCosts.end())
                b.StandardCost = kept->StandardCost;
            else
                CostPrice(costID, false, &b.StandardCost);
            madeCosts.push_back(b);
        }
        // the lines entered by hand follow, in item order
        std::vector<TBudgetMaterial> manualItems;
        for (const TBudgetMaterial& b : FBudgetItems)
            if (b.BudgetType == 1)
                manualItems.push_back(b);
        std::stable_sort(manualItems.begin(), manualItems.end(), [](const TBudgetMaterial& a, const TBudgetMaterial& b) { return a.ItemNo < b.ItemNo; });
        madeItems.insert(madeItems.end(), manualItems.begin(), manualItems.end());
        for (const TBudgetCost& b : FBudgetCosts)
            if (b.BudgetType == 1)
                madeCosts.push_back(b);
        // what material in use of the project took outside the budget
        if (!p.IsNew) {
            TIBSQL& q = Q();
            ExecSQLValues(q, QStringLiteral("select d.ITEMNO, d.QUANTITY, d.UNITRATIO from MATINUSEDITEM d join MATINUSED m on m.ID = d.ID "
                                            "where m.PROJECTID = ? order by d.ITEMNO"),
                          {p.ProjectID});
            std::map<QString, TExactSum> used;
            for (; !q.Eof(); q.Next()) {
                const QString item = q.Fields(0).AsString().trimmed();
                if (std::any_of(madeItems.begin(), madeItems.end(), [&item](const TBudgetMaterial& b) { return b.ItemNo == item; }))
                    continue;
                used.try_emplace(item, TExactSum(2)).first->second.Add({q.Fields(1).AsCurrency().Raw(), RatioOrOne(q.Fields(2).AsCurrency()).Raw()});
            }
            q.Close();
            for (auto& [item, sum] : used) {
                TBudgetMaterial b;
                b.ItemNo = item;
                b.BudgetType = 2;
                b.Quantity = sum.Rounded();
                const TItemRow row = ReadItem(Q(), item);
                b.Description = row.Description;
                b.Unit = row.Unit1;
                MaterialPrice(item, One, false, &b.StandardCost);
                b.UnitCost = b.StandardCost;
                madeItems.push_back(b);
            }
        }
        int seq = 0;
        for (TBudgetMaterial& b : madeItems)
            b.Seq = ++seq;
        seq = 0;
        for (TBudgetCost& b : madeCosts)
            b.Seq = ++seq;
        FBudgetItems = std::move(madeItems);
        FBudgetCosts = std::move(madeCosts);
        BudgetAmountFromLines();
        FRabChanged = false;
    });
}

namespace {
QString JoinWords(std::initializer_list<QString> words)
{
    QStringList l(words);
    return l.join(QLatin1Char(' '));
}
} // namespace

int TProjectRab::AddBudgetMaterial(const QString& itemNo)
{
    int index = -1;
    RunCommand([&] {
        TRabMaterial probe;
        FillMaterial(probe, itemNo);
        TBudgetMaterial b;
        b.ItemNo = probe.ItemNo;
        b.Description = probe.Description;
        b.Unit = probe.Unit;
        b.Quantity = One;
        MaterialPrice(b.ItemNo, One, false, &b.StandardCost);
        b.UnitCost = b.StandardCost;
        b.Seq = NextSeq(FBudgetItems);
        FBudgetItems.push_back(b);
        index = int(FBudgetItems.size()) - 1;
        BudgetAmountFromLines();
    });
    return index;
}

namespace {
void RefuseGeneratedMaterial(const TBudgetMaterial& b)
{
    if (b.BudgetType == 0)
        throw Exception(Format(RabText::CANNOT_EDIT_THIS.Text(), {JoinWords({RabText::ITEM.Text(), RabText::AND_WORD.Text(), RabText::QUANTITY.Text()})}));
}
void RefuseGeneratedCost(const TBudgetCost& b)
{
    if (b.BudgetType == 0)
        throw Exception(Format(RabText::CANNOT_EDIT_THIS.Text(), {JoinWords({RabText::COST_NO.Text(), RabText::AND_WORD.Text(), RabText::QUANTITY.Text()})}));
}
} // namespace

void TProjectRab::SetBudgetMaterialItem(int index, const QString& itemNo)
{
    RunCommand([&] {
        TBudgetMaterial& b = FBudgetItems.at(size_t(index));
        RefuseGeneratedMaterial(b);
        TRabMaterial probe;
        FillMaterial(probe, itemNo);
        TBudgetMaterial replaced = b;
        replaced.ItemNo = probe.ItemNo;
        replaced.Description = probe.Description;
        replaced.Unit = probe.Unit;
        replaced.UnitRatio = One;
        if (replaced.Quantity.Raw() == 0)
            replaced.Quantity = One;
        MaterialPrice(replaced.ItemNo, One, false, &replaced.StandardCost);
        replaced.UnitCost = replaced.StandardCost;
        b = replaced;
        BudgetAmountFromLines();
    });
}

void TProjectRab::SetBudgetCostItem(int index, const QString& costNo)
{
    RunCommand([&] {
        TBudgetCost& b = FBudgetCosts.at(size_t(index));
        RefuseGeneratedCost(b);
        TRabCost probe;
        FillCost(probe, CostIDOf(costNo));
        TBudgetCost replaced = b;
        replaced.CostID = probe.CostID;
        replaced.CostNo = probe.CostNo;
        replaced.Description = probe.Description;
        replaced.Unit = probe.Unit;
        if (replaced.Quantity.Raw() == 0)
            replaced.Quantity = One;
        CostPrice(replaced.CostID, false, &replaced.StandardCost);
        b = replaced;
        BudgetAmountFromLines();
    });
}

void TProjectRab::SetBudgetMaterialQuantity(int index, Currency quantity)
{
    RunCommand([&] {
        TBudgetMaterial& b = FBudgetItems.at(size_t(index));
        RefuseGeneratedMaterial(b);
        if (quantity.Raw() == 0)
            throw Exception(RabText::ZERO_QUANTITY.Text());
        b.Quantity = quantity;
        BudgetAmountFromLines();
    });
}

void TProjectRab::SetBudgetMaterialUnit(int index, const QString& unit)
{
    RunCommand([&] {
        TBudgetMaterial& b = FBudgetItems.at(size_t(index));
        RefuseGeneratedMaterial(b);
        Currency ratio;
        CheckUnit(b.ItemNo, unit.trimmed(), &ratio);
        b.Unit = unit.trimmed();
        b.UnitRatio = ratio;
        b.UnitCost = MulDiv(b.StandardCost, ratio, One);
        BudgetAmountFromLines();
    });
}

void TProjectRab::SetBudgetMaterialUnitCost(int index, Currency unitCost)
{
    RunCommand([&] {
        TBudgetMaterial& b = FBudgetItems.at(size_t(index));
        b.UnitCost = unitCost;
        b.StandardCost = MulDiv(unitCost, One, b.UnitRatio);
        BudgetAmountFromLines();
    });
}

void TProjectRab::RefreshBudgetMaterialCost(int index, bool latest)
{
    RunCommand([&] {
        TBudgetMaterial& b = FBudgetItems.at(size_t(index));
        if (b.ItemNo.trimmed().isEmpty())
            return;
        Currency standard;
        MaterialPrice(b.ItemNo, One, latest, &standard);
        b.StandardCost = standard;
        b.UnitCost = MulDiv(standard, RatioOrOne(b.UnitRatio), One);
        BudgetAmountFromLines();
    });
}

void TProjectRab::DeleteBudgetMaterial(int index)
{
    RunCommand([&] {
        const TBudgetMaterial b = FBudgetItems.at(size_t(index));
        const QString refused = Format(RabText::CANNOT_DELETE.Text(), {ProjectText::THIS_RECORD.Text()});
        if (b.BudgetType == 0)
            throw Exception(refused);
        const TRabProject p = FProject();
        const bool other = std::count_if(FBudgetItems.begin(), FBudgetItems.end(), [&b](const TBudgetMaterial& x) { return x.ItemNo == b.ItemNo; }) > 1;
        if (!p.IsNew && !other &&
            SelectExists(Q(), QStringLiteral("select first 1 d.ID from MATINUSEDITEM d join MATINUSED m on m.ID = d.ID where m.PROJECTID = ? and "
                                             "d.ITEMNO = ?"),
                         {p.ProjectID, b.ItemNo}))
            throw Exception(refused);
        FBudgetItems.erase(FBudgetItems.begin() + index);
        BudgetAmountFromLines();
    });
}

int TProjectRab::AddBudgetCost(const QString& costNo)
{
    int index = -1;
    RunCommand([&] {
        TRabCost probe;
        FillCost(probe, CostIDOf(costNo));
        TBudgetCost b;
        b.CostID = probe.CostID;
        b.CostNo = probe.CostNo;
        b.Description = probe.Description;
        b.Unit = probe.Unit;
        b.Quantity = One;
        CostPrice(b.CostID, false, &b.StandardCost);
        b.Seq = NextSeq(FBudgetCosts);
        FBudgetCosts.push_back(b);
        index = int(FBudgetCosts.size()) - 1;
        BudgetAmountFromLines();
    });
    return index;
}

void TProjectRab::SetBudgetCostQuantity(int index, Currency quantity)
{
    RunCommand([&] {
        TBudgetCost& b = FBudgetCosts.at(size_t(index));
        RefuseGeneratedCost(b);
        if (quantity.Raw() == 0)
            throw Exception(RabText::ZERO_QUANTITY.Text());
        b.Quantity = quantity;
        BudgetAmountFromLines();
    });
}

void TProjectRab::SetBudgetCostStandardCost(int index, Currency cost)
{
    RunCommand([&] {
        FBudgetCosts.at(size_t(index)).StandardCost = cost;
        BudgetAmountFromLines();
    });
}

void TProjectRab::RefreshBudgetCostCost(int index, bool latest)
{
    RunCommand([&] {
        TBudgetCost& b = FBudgetCosts.at(size_t(index));
        if (b.CostID <= 0)
            return;
        Currency standard;
        CostPrice(b.CostID, latest, &standard);
        b.StandardCost = standard;
        BudgetAmountFromLines();
    });
}

void TProjectRab::DeleteBudgetCost(int index)
{
    RunCommand([&] {
        if (FBudgetCosts.at(size_t(index)).BudgetType == 0)
            throw Exception(Format(RabText::CANNOT_DELETE.Text(), {ProjectText::THIS_RECORD.Text()}));
        FBudgetCosts.erase(FBudgetCosts.begin() + index);
        BudgetAmountFromLines();
    });
}

// ------------------------------------------------------------------ copies of another RAB

int TProjectRab::AppendCopies(const std::vector<TRabLine>& lines, int days)
{
    int skipped = 0;
    RunCommand([&] {
        QHash<int, int> headers; // the copied header's ID: its copy's
        for (const TRabLine& from : lines) {
            if (from.Quantity.Raw() < 0) {
                ++skipped;
                continue;
            }
            const int row = NewLine(from.IsHeader() ? 0 : 1, -1);
            TRabLine& l = FLines[size_t(row)];
            if (from.Description.trimmed().isEmpty())
                throw Exception(Format(ProjectText::NOT_ENTERED.Text(), {RabText::DESCRIPTION.Text()}));
            CheckQuantity(l, from.Quantity);
            if (!from.JobNo.isEmpty())
                l.JobNo = from.JobNo.left(10);
            l.Description = from.Description.left(240);
            l.Quantity = from.Quantity;
            l.JobUnit = from.JobUnit.left(10);
            l.FactorQty = from.FactorQty;
            l.FactorItem = from.FactorItem;
            l.FactorCost = from.FactorCost;
            l.IsToVendor = !from.IsHeader() && from.IsToVendor;
            if (from.StartDate.isValid())
                l.StartDate = from.StartDate.addDays(days);
            if (from.FinishDate.isValid())
                l.FinishDate = from.FinishDate.addDays(days);
            if (from.TotalID > 0 && headers.contains(from.TotalID))
                l.TotalID = headers.value(from.TotalID);
            if (from.IsHeader()) {
                headers.insert(from.ID, l.ID);
                continue;
            }
            QHash<int, int> seqs;
            for (const TRabAnalysisLine& a : from.Analyses) {
                TRabAnalysisLine copy = a;
                CheckQuantity(l, a.Quantity);
                copy.Seq = NextSeq(l.Analyses);
                copy.StandardPrice = Currency();
                seqs.insert(a.Seq, copy.Seq);
                l.Analyses.push_back(copy);
            }
            for (const TRabMaterial& x : from.Materials) {
                TRabMaterial m;
                FillMaterial(m, x.ItemNo);
                CheckQuantity(l, x.Quantity);
                m.Quantity = x.Quantity;
                if (!x.Unit.isEmpty() && x.Unit != m.Unit) {
                    Currency ratio;
                    CheckUnit(m.ItemNo, x.Unit, &ratio);
                    m.StandardPrice = MulDiv(m.StandardPrice, ratio, m.UnitRatio);
                    m.Unit = x.Unit;
                    m.UnitRatio = ratio;
                }
                m.MultiSeq = seqs.value(x.MultiSeq, 0);
                m.Seq = NextSeq(l.Materials);
                l.Materials.push_back(m);
            }
            for (const TRabCost& x : from.Costs) {
                TRabCost c;
                FillCost(c, x.CostID);
                CheckQuantity(l, x.Quantity);
                c.Quantity = x.Quantity;
                c.MultiSeq = seqs.value(x.MultiSeq, 0);
                c.Seq = NextSeq(l.Costs);
                l.Costs.push_back(c);
            }
            PriceJob(l);
            Changed();
        }
    });
    return skipped;
}
