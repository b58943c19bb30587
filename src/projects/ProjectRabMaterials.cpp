// A project's RAB: the materials and costs of its lines and their prices, and the price analyses
// a line takes them from.

#include "projects/ProjectRab.h"
#include "projects/ProjectRabInternal.h"

#include "core/ExactAmount.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "projects/ProjectText.h"
#include "projects/RabText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>
#include <algorithm>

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
    // The three values are copied out before Close, as the fields are not to be read after it.
    const bool suspended = q.Fields(0).AsInteger() == 1;
    const int type = q.Fields(1).AsInteger();
    const bool parent = !q.Fields(2).IsNull();
    q.Close();
    // For type 1 three numbers are reserved: "-1", "0" and the project's own ItemVendor. They
    // cannot be used as materials.
    if (type == 1 && (itemNo == QLatin1String("-1") || itemNo == QLatin1String("0") || itemNo == FProject().ItemVendor))
        throw Exception(Format(ProjectText::CANNOT_BE_USED.Text(), {what}));
    // Types 0 and 1 pass, higher ones are refused. This comes before the suspended and parent
    // tests, so an item failing several tests is reported for its type.
    if (type > 1)
        throw Exception(Format(ProjectText::MUST_BE.Text(),
                               {ProjectText::ITEM_NO.Text(), RabText::INVENTORY_PART.Text() + QLatin1Char(' ') + RabText::OR_WORD.Text() +
                                                                 QLatin1Char(' ') + ProjectText::NON_INVENTORY_PART.Text()}));
    if (suspended)
        throw Exception(Format(ProjectText::HAS_BEEN_SUSPENDED.Text(), {itemNo}));
    // The subquery of the select finds a child item if there is one; an item with children is a
    // group and cannot be used itself.
    if (parent)
        throw Exception(Format(ProjectText::IS_A_PARENT.Text(), {itemNo}));
}

namespace {
// Levels 0 and 1 share the first column; 5, anything higher and negative levels take the last. The
// result is one of five fixed names, which is why callers can place it in the statement text as a
// column.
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
    // With latest, the price list with the highest ID counts, whatever its date. Otherwise it is
    // the list in force at the project's start, or today when there is no start date.
    const TRabProject p = FProject();
    TIBSQL& q = Q();
    const QString columns = QStringLiteral("d.%1, d.STANDARDCOST").arg(QLatin1String(PriceColumn(p.PriceLevel)));
    const QString from = QStringLiteral(" from MATERIALSTDCOSTDET d join MATERIALSTANDARDCOST s on s.ID = d.ID where d.ITEMNO = ? ");
    bool found = false;
    if (latest)
        found = ReadOneRow(q, QStringLiteral("select first 1 ") + columns + from + QStringLiteral("order by s.ID desc"), {itemNo});
    else {
        const QVariant start = QVariant::fromValue(TDateTime::FromQDate(StartOrToday(p)));
        // The second query runs only if the first finds nothing, that is, when every list begins
        // after the start; the earliest then counts. With lists from day 10 and day 20, a start on
        // day 15 takes the first, day 25 the second, and day 5 falls back to the first. The ID
        // settles lists of the same day.
        found = ReadOneRow(q, QStringLiteral("select first 1 ") + columns + from + QStringLiteral("and s.EFFECTIVEDATE <= ? order by s.EFFECTIVEDATE desc, s.ID desc"),
                           {itemNo, start}) ||
                ReadOneRow(q, QStringLiteral("select first 1 ") + columns + from + QStringLiteral("order by s.EFFECTIVEDATE, s.ID"), {itemNo});
    }
    // An item in no price list gets price zero and is not refused.
    const Currency price = found ? q.Fields(0).AsCurrency() : Currency();
    // The standard cost is handed out as stored, neither multiplied by the ratio nor divided by
    // the rate. A caller that does not need it passes null.
    if (standardCost)
        *standardCost = found ? q.Fields(1).AsCurrency() : Currency();
    q.Close();
    // Multiplies by the unit's ratio and divides by the rate with a single rounding: 100 at ratio
    // 12 and rate 2 gives 600. A ratio or rate of zero counts as 1.
    return MulDiv(price, RatioOrOne(ratio), RatioOrOne(p.Rate));
}

Currency TProjectRab::CostPrice(int costID, bool latest, Currency* standardCost)
{
    // Looks for a price in up to three places when latest is off: the price procedure for the
    // start date, the defaults of the cost itself, and the earliest adjustment. With latest on,
    // the adjustment with the highest ID is the one source.
    const TRabProject p = FProject();
    TIBSQL& q = Q();
    const QString column = QLatin1String(PriceColumn(p.PriceLevel));
    // Only the column is filled in here. The second marker stays open for the order, which each
    // use below supplies with another arg call.
    const QString adjusted = QStringLiteral("select first 1 d.%1, d.STANDARDCOST from PROJECTSTANDARDCOSTDET d join PROJECTSTANDARDCOST s "
                                            "on s.ID = d.ID where d.COSTID = ? order by %2")
                                 .arg(column);
    bool found;
    if (latest)
        found = ReadOneRow(q, adjusted.arg(QStringLiteral("s.ID desc")), {costID});
    else {
        found = ReadOneRow(q, QStringLiteral("select ADJID, %1, STANDARDCOST from GET_PROJECTCOSTPRICE(?, ?)").arg(column),
                           {costID, QVariant::fromValue(TDateTime::FromQDate(StartOrToday(p)))});
        // An ADJID of -1 sends the search on to the defaults. This branch returns by itself
        // because its columns are shifted by one: the price is in field 1, not 0.
        if (found && q.Fields(0).AsInteger() != -1) {
            const Currency price = q.Fields(1).AsCurrency();
            if (standardCost)
                *standardCost = q.Fields(2).AsCurrency();
            q.Close();
            return MulDiv(price, One, RatioOrOne(p.Rate));
        }
        found = ReadOneRow(q, QStringLiteral("select DEFAULTPRICE, DEFAULTCOST from PROJECTCOST where ID = ?"), {costID});
        // The defaults are passed over only if price and cost are both zero; a zero price with a
        // cost beside it stands. If there is no adjustment either, found turns false and the price
        // is zero.
        if (found && q.Fields(0).AsCurrency().Raw() == 0 && q.Fields(1).AsCurrency().Raw() == 0)
            found = ReadOneRow(q, adjusted.arg(QStringLiteral("s.EFFECTIVEDATE, s.ID")), {costID});
    }
    // Whichever query ran last, price is in field 0 and cost in field 1, so one reading serves
    // them all.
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
    // Checked before the first field of m is written, so a refused item leaves m as it was.
    ValidateItem(number);
    const TItemRow item = ReadItem(Q(), number);
    m.ItemNo = number;
    m.Description = item.Description;
    m.Unit = item.Unit1;
    // The item is entered in its first unit, to which the ratio of one and the price read below
    // belong. Callers that want another unit must set unit, ratio and price together afterwards.
    m.UnitRatio = One;
    // A quantity already present is kept, which lets SetMaterialItem exchange the item without
    // losing it. A new row starts at one.
    if (m.Quantity.Raw() == 0)
        m.Quantity = One;
    m.StandardPrice = MaterialPrice(number, One, false);
}

void TProjectRab::CheckUnit(const QString& itemNo, const QString& unit, Currency* ratio)
{
    const TItemRow item = ReadItem(Q(), itemNo);
    // A blank unit must not match an item whose second or third unit is blank, so it is compared
    // with the first unit alone. A ratio of zero in the item counts as one.
    if (!unit.isEmpty() && unit == item.Unit2)
        *ratio = RatioOrOne(item.Ratio2);
    else if (!unit.isEmpty() && unit == item.Unit3)
        *ratio = RatioOrOne(item.Ratio3);
    else if (unit == item.Unit1)
        *ratio = One;
    else
        throw Exception(Format(RabText::NOT_FOUND.Text(), {RabText::UNIT.Text() + QLatin1Char(' ') + unit}));
}

// Turns a typed cost number into its ID. A blank, unknown or suspended number ends in an
// exception, so the ID returned can be given to FillCost directly.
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
    // The fields are written before the suspended test, so a refusal can leave c half filled.
    // Callers therefore pass a new row or a copy, not the row in the list.
    c.CostID = costID;
    c.CostNo = q.Fields(0).AsString().trimmed();
    c.Description = q.Fields(1).AsString().left(125);
    c.CostType = q.Fields(2).AsInteger();
    c.Unit = q.Fields(3).AsString().trimmed().left(3);
    // Tested here again although CostIDOf does it too, because price analyses and ExchangeJob come
    // in with an ID and skip CostIDOf.
    const bool suspended = q.Fields(4).AsInteger() == 1;
    q.Close();
    if (suspended)
        throw Exception(Format(ProjectText::HAS_BEEN_SUSPENDED.Text(), {c.CostNo}));
    // As for materials, an existing quantity survives the exchange of the cost, and an empty one
    // becomes one.
    if (c.Quantity.Raw() == 0)
        c.Quantity = One;
    c.StandardPrice = CostPrice(costID, false);
}

int TProjectRab::AddMaterial(int row, const QString& itemNo)
{
    int index = -1;
    RunCommand([&] {
        TRabLine& l = EditJob(row);
        TRabMaterial m;
        // Filled before it is added to the list, so a refused item leaves no empty row behind.
        FillMaterial(m, itemNo);
        // One more than the highest Seq in use, not the number of rows: with 1 and 3 left the next
        // is 4.
        m.Seq = NextSeq(l.Materials);
        l.Materials.push_back(m);
        index = int(l.Materials.size()) - 1;
        // The job is priced after its rows have their final state. The other methods that alter
        // quantities, prices or rows keep this order too.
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
        // The at call throws on an index outside the list.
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
        // The present price is converted, not read again, so a typed price survives: 10 at ratio 1
        // becomes 120 at ratio 12, and going back gives 10. This must precede the write of
        // UnitRatio, since the old ratio is the divisor.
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
        // The typed price stands until a refresh, a repricing, a change of unit or rate, or
        // another item replaces it.
        l.Materials.at(size_t(index)).StandardPrice = price;
        PriceJob(l);
        Changed();
    });
}

void TProjectRab::SetMaterialDescription(int row, int index, const QString& text)
{
    RunCommand([&] { EditJob(row).Materials.at(size_t(index)).Description = text.left(240); });
}

void TProjectRab::SetMaterialItem(int row, int index, const QString& itemNo)
{
    RunCommand([&] {
        TRabLine& l = EditJob(row);
        TRabMaterial& m = l.Materials.at(size_t(index));
        // Works on a copy, so that an exception from FillMaterial leaves the row untouched.
        // Quantity, Seq and MultiSeq stay, while item, text, unit, ratio and price are new.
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
        // The row's present ratio goes in, so the price fits the unit chosen and not the item's
        // first unit.
        m.StandardPrice = MaterialPrice(m.ItemNo, m.UnitRatio, latest);
        PriceJob(l);
        Changed();
    });
}

void TProjectRab::DeleteMaterial(int row, int index)
{
    RunCommand([&] {
        TRabLine& l = EditJob(row);
        (void)l.Materials.at(size_t(index));
        // The at call just above is there for its range check; begin() + index checks nothing
        // itself.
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
        // The number is resolved and the cost filled before the row joins the list, so each
        // refusal leaves the job's costs as they were.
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
        // A copy for the same reason as in SetMaterialItem. The new cost brings its own CostType,
        // which decides whether later changes of the job's quantity scale the row.
        TRabCost replaced = c;
        FillCost(replaced, CostIDOf(costNo));
        c = replaced;
        PriceJob(l);
        Changed();
    });
}

void TProjectRab::SetCostUnit(int row, int index, const QString& unit)
{
    // Cost units are free text of up to three characters. Unlike a material's unit they are not
    // looked up and have no ratio, so the price stays as it is.
    RunCommand([&] { EditJob(row).Costs.at(size_t(index)).Unit = unit.trimmed().left(3); });
}

void TProjectRab::SetCostDescription(int row, int index, const QString& text)
{
    RunCommand([&] { EditJob(row).Costs.at(size_t(index)).Description = text.left(125); });
}

void TProjectRab::RefreshCostPrice(int row, int index, bool latest)
{
    RunCommand([&] {
        TRabLine& l = EditJob(row);
        TRabCost& c = l.Costs.at(size_t(index));
        // Costs have no unit ratio; level, date and rate alone lead to the price.
        c.StandardPrice = CostPrice(c.CostID, latest);
        PriceJob(l);
        Changed();
    });
}

void TProjectRab::DeleteCost(int row, int index)
{
    RunCommand([&] {
        TRabLine& l = EditJob(row);
        (void)l.Costs.at(size_t(index));
        l.Costs.erase(l.Costs.begin() + index);
        PriceJob(l);
        Changed();
    });
}

void TProjectRab::RepriceDetails(bool latest)
{
    RunCommand([&] {
        // Locked lines have to be skipped here, since EditJob would throw on the first one and end
        // the whole run.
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
        // Called once after the loop, not for each job.
        Changed();
    });
}

// Restates the prices in place when the project's rate changes: each is multiplied by the old rate
// and divided by the new, so 100 at rate 2 becomes 50 at rate 4. Typed prices are converted like
// the others, as no price list is read.
void TProjectRab::ConvertPrices(Currency previousRate, Currency rate)
{
    // A rate of zero counts as one, as in MaterialPrice and CostPrice, so going from 0 to 1
    // changes nothing.
    const __int128 before = previousRate.Raw() == 0 ? One.Raw() : previousRate.Raw();
    const __int128 after = rate.Raw() == 0 ? One.Raw() : rate.Raw();
    // the lines of a fixed RAB keep the prices agreed in the project's currency
    const auto converted = [this](const TRabLine& l) {
        return !l.IsHeader() && (!l.Materials.empty() || !l.Costs.empty()) && !LineFixed(l);
    };
    // Equal rates, or no open job with materials or costs, end the call before a command is
    // started.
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
    // One row type serves both lists. For a cost, Number holds the cost's ID as text, and Ratio
    // and Unit stay empty.
    struct TRow {
        QString Number;
        Currency Quantity, Ratio;
        QString Unit;
        int CostType = 0;
    };
    // Both lists are read to the end and the query closed before a row is used, because
    // FillMaterial and FillCost call Q() for statements of their own.
    std::vector<TRow> materials, costs;
    TIBSQL& q = Q();
    ExecSQLValues(q, QStringLiteral("select ITEMNO, QUANTITY, UNITRATIO, UNIT from PPAMATERIAL where ID = ? order by SEQ"), {analysisID});
    for (; !q.Eof(); q.Next())
        materials.push_back({q.Fields(0).AsString().trimmed(), q.Fields(1).AsCurrency(), q.Fields(2).AsCurrency(), q.Fields(3).AsString().trimmed()});
    q.Close();
    // The inner join leaves out rows whose cost is no longer in PROJECTCOST.
    ExecSQLValues(q, QStringLiteral("select p.COSTID, p.QUANTITY, coalesce(c.COSTTYPE, 0) from PPACOST p join PROJECTCOST c on c.ID = p.COSTID "
                                    "where p.ID = ? order by p.SEQ"),
                  {analysisID});
    for (; !q.Eof(); q.Next())
        costs.push_back({q.Fields(0).AsString(), q.Fields(1).AsCurrency(), Currency(), QString(), q.Fields(2).AsInteger()});
    q.Close();
    const Currency by = RatioOrOne(multiplier);
    for (const TRow& r : materials) {
        TRabMaterial m;
        // Checks the item and fills in its text and its price for the first unit. Quantity, ratio
        // and unit are then replaced by those of the analysis.
        FillMaterial(m, r.Number);
        m.Quantity = r.Quantity;
        m.UnitRatio = RatioOrOne(r.Ratio);
        m.Unit = r.Unit;
        // The price just filled in holds for ratio one and must follow the analysis's unit: 5 at
        // ratio 12 becomes 60.
        m.StandardPrice = MulDiv(m.StandardPrice, m.UnitRatio, One);
        // A positive multiSeq ties the row to an analysis line and multiplies it by that line's
        // quantity: 0.5 per unit under a line of 8 gives 4. Otherwise the row stays at one unit's
        // quantity, and TakePriceAnalysis scales it afterwards.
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
            // Costs of another type keep the analysis's quantity, matching ScaleDetails, so a
            // later change of the line's quantity treats them alike.
            if (r.CostType == 0)
                c.Quantity = MulDiv(r.Quantity, by, One);
        }
        c.Seq = NextSeq(job.Costs);
        job.Costs.push_back(c);
    }
}

// Works in two ways. With multiSeq below 1 each sub-analysis becomes an analysis line of the job,
// and its content carries that line's Seq. With a multiSeq given, no line is added, and deeper
// content joins the analysis line already there.
void TProjectRab::AddAnalysisSubAnalyses(TRabLine& job, int analysisID, int multiSeq, Currency multiplier, int depth)
{
    struct TPending {
        int ID, Seq;
        Currency Quantity;
    };
    std::vector<TPending> pending;
    std::vector<std::tuple<int, QString, QString, Currency, QString>> rows;
    TIBSQL& q = Q();
    // Suspended sub-analyses drop out in the join without a message.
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
            // The Seq just given is what ties the content added below to this line.
            pending.push_back({id, a.Seq, quantity});
        } else {
            pending.push_back({id, multiSeq, quantity});
        }
    }
    for (TPending& p : pending) {
        // Quantities multiply on the way down: a line of 3 holding a sub-analysis of 2 passes on
        // 6, so a material of 0.5 in it comes to 3. Directly under the job there is nothing to
        // multiply, and the stored quantity goes on as it is.
        if (multiSeq >= 1)
            p.Quantity = MulDiv(RatioOrOne(multiplier), p.Quantity, One);
        AddAnalysisContent(job, p.ID, p.Seq, p.Quantity, depth + 1);
    }
}

void TProjectRab::AddAnalysisContent(TRabLine& job, int analysisID, int multiSeq, Currency multiplier, int depth)
{
    // An analysis that contains itself, directly or through others, would recurse without end.
    // Depths 0 to 64 are let through, the next one throws.
    if (depth > 64)
        throw Exception(Format(RabText::ANALYSIS_TOO_DEEP.Text(), {QString::number(analysisID)}));
    AddAnalysisMaterialsAndCosts(job, analysisID, multiSeq, multiplier);
    AddAnalysisSubAnalyses(job, analysisID, multiSeq, multiplier, depth);
}

// Removes what an analysis line brought in but not the line itself. Content of nested analyses
// carries the same Seq, so one pass takes it too.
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
        // Replacing takes over the analysis's texts and empties the job first; adding leaves texts
        // and existing details alone.
        if (!addToJob) {
            l.Description = description.left(240);
            l.Notes = notes.left(240);
            l.Materials.clear();
            l.Costs.clear();
            l.Analyses.clear();
        }
        // The sizes mark where the new rows begin; after a replacement all three are zero.
        // Existing rows already cover the job's whole volume and must not be scaled a second time.
        const size_t materials = l.Materials.size(), costs = l.Costs.size(), analyses = l.Analyses.size();
        // The -1 asks for untagged rows at one unit's quantity, and in the next call for analysis
        // lines of the job's own.
        AddAnalysisMaterialsAndCosts(l, analysisID, -1, One);
        AddAnalysisSubAnalyses(l, analysisID, -1, One, 0);
        // An analysis is the recipe of one unit of work, while a job's details cover its whole
        // volume: what was taken is scaled to the job's quantity as a typed change of the
        // quantity scales it (materials, direct costs and analysis lines; indirect costs stay).
        // A job stored without a volume takes one unit rather than emptied quantities.
        if (l.Quantity != One && l.Quantity.Raw() != 0) {
            // For a job of 20, a material of 0.3 per unit becomes 6. Content of sub-analyses lies
            // in the same range and is scaled with it.
            for (size_t i = materials; i < l.Materials.size(); ++i)
                l.Materials[i].Quantity = MulDiv(l.Materials[i].Quantity, l.Quantity, One);
            for (size_t i = costs; i < l.Costs.size(); ++i)
                if (l.Costs[i].CostType == 0)
                    l.Costs[i].Quantity = MulDiv(l.Costs[i].Quantity, l.Quantity, One);
            // Lines and their content must grow alike: a sub-analysis of 2 with a material of 0.5
            // brought in 1; for a job of 20 the line becomes 40 and the material 20, still 0.5 for
            // each.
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
        // Zero stands for one here and is replaced before CheckQuantity, which would refuse it.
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
        // The quantity given is taken for the whole job, so the content is multiplied by it and
        // not by the job's quantity as well.
        AddAnalysisContent(l, id, a.Seq, qty, 0);
        PriceJob(l);
        Changed();
    });
    return index;
}

void TProjectRab::SetAnalysisLineAnalysis(int row, int index, int analysisID)
{
    RunCommand([&] {
        TRabLine& l = EditJob(row);
        TRabAnalysisLine& a = l.Analyses.at(size_t(index));
        TIBSQL& q = Q();
        if (!ReadOneRow(q, QStringLiteral("select ANALYSISNO, DESCRIPTION from PROJECTPRICEANALYSIS where ID = ?"), {analysisID})) {
            q.Close();
            throw Exception(Format(RabText::NOT_FOUND.Text(), {RabText::PRICE_ANALYSIS.Text()}));
        }
        const QString number = q.Fields(0).AsString().trimmed(), description = q.Fields(1).AsString();
        q.Close();
        // The old content goes before the new comes in, since both carry the same Seq and could
        // not be told apart afterwards.
        if (!a.AnalysisNo.isEmpty())
            DropAnalysisContent(l, a.Seq);
        a.Description = description.left(240);
        a.AnalysisNo = number;
        // The quantity multiplies the new content below, so an empty one is set first, and line
        // and content agree.
        if (a.Quantity.Raw() == 0)
            a.Quantity = One;
        const int seq = a.Seq;
        const Currency quantity = a.Quantity;
        // The positive Seq keeps this call from adding analysis lines, so the line keeps its place
        // and number while its content changes.
        AddAnalysisContent(l, analysisID, seq, quantity, 0);
        PriceJob(l);
        Changed();
    });
}

void TProjectRab::SetAnalysisLineQuantity(int row, int index, Currency quantity)
{
    RunCommand([&] {
        TRabLine& l = EditJob(row);
        CheckQuantity(l, quantity);
        TRabAnalysisLine& a = l.Analyses.at(size_t(index));
        const Currency before = a.Quantity;
        a.Quantity = quantity;
        // Scales the present rows and does not read the analysis again, so changes made to them by
        // hand remain: from 2 to 5, a material of 3 becomes 7.5. ScaleDetails prices the job
        // itself, which is why no PriceJob follows.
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
        // The Seq is read while the line still exists; its content is found by it, not by the
        // index.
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
    // Two factors give products of eight decimals, summed exactly and rounded once at the end.
    // Three rows of 0.0001 at 0.5 make 0.00015 before the rounding, where rounding each row could
    // drift.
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
    // Four factors for each row, so the sum runs in sixteen decimals. Quantity 2 with FactorQty
    // 1.5, price 10 and FactorItem 1.1 gives 33.
    TExactSum s(4);
    for (const TRabMaterial& m : l.Materials)
        if (m.MultiSeq == seq)
            s.Add({m.Quantity.Raw(), l.FactorQty.Raw(), m.StandardPrice.Raw(), l.FactorItem.Raw()});
    // Costs share the quantity factor with the materials but take FactorCost for the price.
    for (const TRabCost& c : l.Costs)
        if (c.MultiSeq == seq)
            s.Add({c.Quantity.Raw(), l.FactorQty.Raw(), c.StandardPrice.Raw(), l.FactorCost.Raw()});
    return s.Rounded();
}
