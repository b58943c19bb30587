/*
 * Prices bills of materials in raw ten-thousandths through one shared statement. A roll-up first
 * loads the two cost adjustments and all reachable bills into memory, then BuildCost recurses over
 * them without reading another bill. HomeCost still queries during that recursion, which works
 * because every loading loop has closed the statement by then. The results kept in FBills,
 * FBuildCosts and the two documents hold for one root and one pair of dates, so each roll-up
 * starts by discarding them. The two single-cost getters use a document of their own and leave
 * that state alone.
 */
#include "core/BOMUtilities.h"

#include "core/ExactAmount.h"
#include "core/NvDataAccess.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QStringList>
#include <vector>

namespace BOMUtilitiesText {
constinit TResString MSG_BOM_CONTAINS_ITSELF{"MSG_BOM_CONTAINS_ITSELF", "Bill of materials %s contains itself"};
const TResStringGroup Texts{&MSG_BOM_CONTAINS_ITSELF};
} // namespace BOMUtilitiesText

namespace {
// x, or 1 when it is 0 (or none).
int64_t OrOne(const TIBSQLField& f)
{
    // Null and 0 both become raw 10000. Build quantities and unit ratios are divisors later, so
    // this keeps the ratios from dividing by zero; a material line's quantity or a conversion's
    // hours left empty count as 1 in the same way.
    const int64_t raw = f.IsNull() ? 0 : f.AsCurrency().Raw();
    return raw == 0 ? Currency(1).Raw() : raw;
}

int64_t RawOf(const TIBSQLField& f) { return f.IsNull() ? 0 : f.AsCurrency().Raw(); }

// a x b, refused when it leaves what 128 bits hold.
__int128 Mul(__int128 a, __int128 b)
{
    // Signed overflow is undefined in C++, so the builtin has to detect it; testing the result
    // afterwards would come too late.
    __int128 r;
    if (__builtin_mul_overflow(a, b, &r))
        throw EConvertError(QStringLiteral("Currency value out of range"));
    return r;
}

__int128 Add(__int128 a, __int128 b)
{
    __int128 r;
    if (__builtin_add_overflow(a, b, &r))
        throw EConvertError(QStringLiteral("Currency value out of range"));
    return r;
}

// One whole unit in raw form. Multiplying or dividing by it shifts a product by one scale of ten
// thousand.
constexpr __int128 Raw1 = 10000;
} // namespace

// One bill as it is stored: what it builds and its lines (quantities times line ratios, in raw
// ten-thousandths of ten-thousandths).
struct TBOMUtilities::TBill {
    // Stays false in the empty bill that FBills.value() returns for an unknown ID, which is how
    // callers tell a missing bill from a loaded one.
    bool Found = false;
    QString Number;
    int64_t QtyBuild = 10000;
    int64_t UnitRatio = 10000;
    struct TMaterial {
        QString ItemNo;
        int64_t Quantity = 0;
        int64_t Ratio = 10000;
    };
    std::vector<TMaterial> Materials;
    struct TConversion {
        int ExpenseID = 0;
        int64_t Hours = 0;
    };
    std::vector<TConversion> Conversions;
};

// The adjustment in force at the date, and what it and the masters give once read.
struct TBOMUtilities::TCostDocument {
    bool Loaded = false;
    // -1 when the table holds no adjustment at all; Lines is then empty and the masters' defaults
    // apply.
    int ID = -1;
    struct TLine {
        Currency Cost;
        // 0 when the line names no currency; the cost is then taken as home currency.
        int CurrencyID = 0;
    };
    // Keyed by item number, or by the conversion cost's ID written as decimal text, so that both
    // kinds share one structure.
    QHash<QString, TLine> Lines;
    QHash<int, int64_t> Rates;
    // Costs HomeCost has already worked out, including those from the masters, so an item used in
    // many bills is queried and rounded once.
    QHash<QString, Currency> Home;
};

TBOMUtilities::TBOMUtilities(TNvDatabase* database, TNvTransaction* transaction)
    : FSQL(std::make_unique<TNvSQL>()), FItemDoc(std::make_unique<TCostDocument>()),
      FConvDoc(std::make_unique<TCostDocument>())
{
    FSQL->SetDatabase(database);
    FSQL->SetTransaction(transaction);
}

TBOMUtilities::TBOMUtilities(TIBDatabase* database, TIBTransaction* transaction)
    : FIBSQL(std::make_unique<TIBSQL>()), FItemDoc(std::make_unique<TCostDocument>()), FConvDoc(std::make_unique<TCostDocument>())
{
    FIBSQL->SetDatabase(database);
    FIBSQL->SetTransaction(transaction);
}

TBOMUtilities::~TBOMUtilities() = default;

// Each constructor fills just one of the two statements. Whichever it is, there is only one, so a
// result must be read and closed before the next query starts.
TIBSQL& TBOMUtilities::Q() { return FIBSQL ? *FIBSQL : *FSQL->IBSQL(); }

// Picks the adjustment for the date, then reads its lines and its exchange rates. With adjustments
// of 1 March and 1 June, 15 May takes March's, and so does 1 February, through the min() branch.
void TBOMUtilities::LoadDocument(TCostDocument& doc, bool items, TDateTime date)
{
    // Starting from an empty document also drops Home; otherwise costs converted for an earlier
    // date would be reused.
    doc = TCostDocument();
    doc.Loaded = true;
    TIBSQL& q = Q();
    const QString header = items ? QStringLiteral("ITEMSTANDARDCOST") : QStringLiteral("CONVERSIONSTANDARDCOST");
    ExecSQLValues(q,
                  QStringLiteral("select first 1 ID from %1 where EFFECTIVEDATE = coalesce((select max(EFFECTIVEDATE) "
                                 "from %1 where EFFECTIVEDATE <= ?), (select min(EFFECTIVEDATE) from %1)) order by ID desc")
                      .arg(header),
                  {date.ToQDate()});
    doc.ID = q.Eof() || q.Fields(0).IsNull() ? -1 : q.Fields(0).AsInteger();
    q.Close();
    if (doc.ID < 0)
        return;
    ExecSQLValues(q,
                  items ? QStringLiteral("select ITEMNO, STANDARDCOST, CURRENCYID from ITEMSTANDARDCOSTDET where ID = ?")
                        : QStringLiteral("select COSTID, RATEPERHOUR, CURRENCYID from CONVERSIONSTANDARDCOSTDET where ID = ?"),
                  {doc.ID});
    // A null cost is stored as 0 and still counts as a line, so it hides the master's default. If
    // a key occurs twice, the row read last stays.
    for (; !q.Eof(); q.Next())
        doc.Lines.insert(q.Fields(0).AsString(), {q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency(),
                                                  q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger()});
    q.Close();
    ExecSQLValues(q,
                  items ? QStringLiteral("select CURRENCYID, EXCHANGERATE from ITEMSTDCOSTCURRENCYRATE where ITEMSTDCOSTID = ?")
                        : QStringLiteral("select CURRENCYID, EXCHANGERATE from CONVSTDCOSTCURRENCYRATE where CONVSTDCOSTID = ?"),
                  {doc.ID});
    for (; !q.Eof(); q.Next())
        doc.Rates.insert(q.Fields(0).AsInteger(), OrOne(q.Fields(1)));
    q.Close();
}

// Reads the whole adjustment on each call. The master is asked only when the adjustment has no
// line for the item.
Currency TBOMUtilities::GetItemStandardCost(const QString& itemNo, TDateTime date)
{
    TCostDocument doc;
    LoadDocument(doc, true, date);
    if (const auto it = doc.Lines.constFind(itemNo); it != doc.Lines.cend())
        return it->Cost;
    TIBSQL& q = Q();
    ExecSQLValues(q, QStringLiteral("select DEFSTANDARDCOST from ITEM where ITEMNO = ?"), {itemNo});
    const Currency cost = q.Eof() || q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency();
    q.Close();
    return cost;
}

Currency TBOMUtilities::GetConversionRatePerHour(int conversionID, TDateTime date)
{
    TCostDocument doc;
    LoadDocument(doc, false, date);
    // The number is turned into text to match the keys LoadDocument stores from COSTID.
    if (const auto it = doc.Lines.constFind(QString::number(conversionID)); it != doc.Lines.cend())
        return it->Cost;
    TIBSQL& q = Q();
    ExecSQLValues(q, QStringLiteral("select DEFSTANDARDCOST from PRODEXPENSE where EXPENSEID = ?"), {conversionID});
    const Currency cost = q.Eof() || q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency();
    q.Close();
    return cost;
}

// The standard cost in the home currency: the line's cost at its document's rate, else the default.
Currency TBOMUtilities::HomeCost(TCostDocument& doc, bool items, const QString& key)
{
    if (const auto it = doc.Home.constFind(key); it != doc.Home.cend())
        return *it;
    Currency cost;
    if (const auto line = doc.Lines.constFind(key); line != doc.Lines.cend()) {
        // A currency without a rate in the document is converted one to one.
        const int64_t rate = line->CurrencyID != 0 ? doc.Rates.value(line->CurrencyID, Raw1) : Raw1;
        // Cost 2.5 at rate 15000 is 25000 x 150000000 / 10000 = 375000000 raw, or 37500.
        cost = RawRatio({line->Cost.Raw(), rate}, {Raw1}, RoundingPolicy::BOMStandardCost);
    } else {
        TIBSQL& q = Q();
        ExecSQLValues(q,
                      items ? QStringLiteral("select DEFSTANDARDCOST from ITEM where ITEMNO = ?")
                            : QStringLiteral("select DEFSTANDARDCOST from PRODEXPENSE where EXPENSEID = ?"),
                      {items ? QVariant(key) : QVariant(key.toInt())});
        // The master's default is used as it stands, with no conversion.
        cost = q.Eof() || q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency();
        q.Close();
    }
    doc.Home.insert(key, cost);
    return cost;
}

// Reads the bill and every bill below it, a level at a time.
void TBOMUtilities::LoadBills(int rootID)
{
    TIBSQL& q = Q();
    if (FDefaultBills.isEmpty()) {
        // insert() replaces an earlier entry, so with descending IDs the lowest BOMID wins: if
        // bills 7 and 3 are both default for an item, 3 remains.
        ExecSQLValues(q, QStringLiteral("select ITEMNO, BOMID from PRODBOM where BOMISDEFAULT = 1 and coalesce(SUSPENDED, 0) "
                                        "= 0 and ITEMNO is not null order by BOMID desc"));
        for (; !q.Eof(); q.Next())
            FDefaultBills.insert(q.Fields(0).AsString(), q.Fields(1).AsInteger());
        q.Close();
    }
    QList<int> frontier{rootID};
    while (!frontier.isEmpty()) {
        QList<int> next;
        // Splits a wide level into lists of at most 500 IDs to bound the length of the IN clause;
        // 1200 bills are read as 500, 500 and 200.
        for (int from = 0; from < frontier.size(); from += 500) {
            // Keys are integers the bills hold: written into the text as numbers.
            QStringList ids;
            for (int id : frontier.mid(from, 500))
                ids << QString::number(id);
            const QString in = ids.join(u',');
            ExecSQLValues(q, QStringLiteral("select BOMID, BOMNO, QTYBUILD, UNITRATIO from PRODBOM where BOMID in (%1)").arg(in));
            for (; !q.Eof(); q.Next()) {
                TBill& b = FBills[q.Fields(0).AsInteger()];
                b.Found = true;
                b.Number = q.Fields(1).AsString();
                b.QtyBuild = OrOne(q.Fields(2));
                b.UnitRatio = OrOne(q.Fields(3));
            }
            q.Close();
            ExecSQLValues(q, QStringLiteral("select BOMID, MATERIALNO, MATERIALQTY, UNITRATIO from PRODBOMMAT where BOMID in "
                                            "(%1) and MATERIALNO is not null order by BOMID, SEQ")
                                 .arg(in));
            for (; !q.Eof(); q.Next()) {
                const QString item = q.Fields(1).AsString();
                FBills[q.Fields(0).AsInteger()].Materials.push_back({item, OrOne(q.Fields(2)), OrOne(q.Fields(3))});
                // Each bill must be queued once only: a second reading would append its lines
                // again and double its cost. The frontier test covers bills of this level whose
                // block is still to be read. These tests also end the loop when bills form a
                // circle.
                if (const auto sub = FDefaultBills.constFind(item); sub != FDefaultBills.cend() && !FBills.contains(*sub) &&
                                                                    !next.contains(*sub) && !frontier.contains(*sub))
                    next << *sub;
            }
            q.Close();
            ExecSQLValues(q, QStringLiteral("select BOMID, PRODEXPENSEID, CONVHOUR from PRODBOMEXPENSE where BOMID in (%1) "
                                            "and PRODEXPENSEID is not null order by BOMID, SEQ")
                                 .arg(in));
            for (; !q.Eof(); q.Next())
                FBills[q.Fields(0).AsInteger()].Conversions.push_back({q.Fields(1).AsInteger(), OrOne(q.Fields(2))});
            q.Close();
        }
        frontier = next;
    }
}

// The cost of one build of the bill: its own lines exact and rounded once, plus for each material
// that is a sub-bill's product that bill's cost per build times the share of its build the line
// needs, rounded once.
Currency TBOMUtilities::BuildCost(int bomID, QList<int>& path)
{
    // Works depth first and keeps each finished result, so a sub-bill shared by several parents is
    // costed once. The bill must already be loaded.
    if (const auto it = FBuildCosts.constFind(bomID); it != FBuildCosts.cend())
        return *it;
    // This reference survives the recursion because every bill reached is already in FBills, so
    // operator[] adds no entry that could move the others.
    const TBill& bill = FBills[bomID];
    // path holds only the chain from the root down to here, so the same sub-bill under two
    // different parents is accepted and only a true circle raises.
    if (path.contains(bomID))
        throw Exception(Format(BOMUtilitiesText::MSG_BOM_CONTAINS_ITSELF.Text(), {bill.Number}));
    path << bomID;
    // Own lines in raw units cubed (quantity x ratio x cost).
    __int128 own = 0;
    Currency subBills;
    for (const TBill::TMaterial& m : bill.Materials) {
        // A default bill that was not loaded counts as none, and the material is priced at its own
        // standard cost.
        if (const auto sub = FDefaultBills.constFind(m.ItemNo); sub != FDefaultBills.cend() && FBills.value(*sub).Found) {
            const Currency build = BuildCost(*sub, path);
            const TBill& subBill = FBills[*sub];
            // If the sub-bill costs 100 per build of 10 and the line needs 3, its share is 100 x 3
            // / 10 = 30. The line's ratio and the sub-bill's unit ratio bring both quantities to
            // the same unit.
            subBills += RawRatio({build.Raw(), m.Quantity, m.Ratio}, {subBill.QtyBuild, subBill.UnitRatio},
                                 RoundingPolicy::BOMStandardCost);
        } else {
            own = Add(own, Mul(Mul(m.Quantity, m.Ratio), HomeCost(*FItemDoc, true, m.ItemNo).Raw()));
        }
    }
    for (const TBill::TConversion& c : bill.Conversions)
        own = Add(own, Mul(Mul(c.Hours, HomeCost(*FConvDoc, false, QString::number(c.ExpenseID)).Raw()), Raw1));
    path.removeLast();
    // Dividing by Raw1 twice returns to currency scale: 2 units, ratio 1, at 3.5 give 20000 x
    // 10000 x 35000 = 7 x 10^12, and over 10^8 that is 70000 raw, or 7.
    const Currency cost = RawRatio({own}, {Raw1, Raw1}, RoundingPolicy::BOMStandardCost) + subBills;
    FBuildCosts.insert(bomID, cost);
    return cost;
}

Currency TBOMUtilities::GetBOMStandardCost(int bomID, TDateTime date, Currency quantity)
{
    return GetBOMStandardCost(bomID, date, date, quantity);
}

Currency TBOMUtilities::GetBOMStandardCost(int bomID, TDateTime itemDate, TDateTime conversionDate, Currency quantity)
{
    // Must come before loading: LoadBills refills the default bills only when that table is empty
    // and appends lines to bills already there.
    FBills.clear();
    FDefaultBills.clear();
    FBuildCosts.clear();
    LoadDocument(*FItemDoc, true, itemDate);
    LoadDocument(*FConvDoc, false, conversionDate);
    LoadBills(bomID);
    // Checked before BuildCost, whose FBills[bomID] would otherwise create an empty bill and price
    // it at 0.
    if (!FBills.value(bomID).Found)
        throw Exception(Format(ProjectResourceString::MSG_BOM_NOT_FOUND.Text(), {QString::number(bomID)}));
    QList<int> path;
    const Currency build = BuildCost(bomID, path);
    const TBill& bill = FBills[bomID];
    // Raw1 balances the scale of the unit ratio. A build costing 120 that yields 10 prices 5 units
    // at 120 x 5 / 10 = 60.
    return RawRatio({build.Raw(), quantity.Raw(), Raw1}, {bill.QtyBuild, bill.UnitRatio}, RoundingPolicy::BOMStandardCost);
}
