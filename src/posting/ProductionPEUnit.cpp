/*
 * Values the production work in progress of one month from sums read out of the manufacturing
 * documents, and offers that figure to report scripts as a formula function. A script call passes
 * from the report's handler through the argument checks to the free GetWIPAmount, which opens a
 * transaction, sets month and year, loads the default accounts and then asks the module for the
 * amount. The module works through five sections and adds the ledger's opening balance; one
 * statement lists the rows of a section and a second one looks up details, so a result has to be
 * closed before its statement is used again. Apart from this, a process-wide hook lets another
 * module re-cost the jobs whose expenses a period end touched.
 */
#include "posting/ProductionPEUnit.h"

#include "report/Report.h"
#include "rtl/Variant.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "posting/PostingText.h"
#include "rtl/DateTime.h"
#include "rtl/SysUtils.h"

#include <QtWidgets/QProgressBar>
#include <cmath>
#include <vector>

namespace {

// The running sum, rounded to four decimals after each addition.
void Add(Currency& sum, long double value)
{
    // Because of the rounding here, the number of additions matters: 0.00004 added three times
    // leaves 0, while 0.00012 added once gives 0.0001. Merging or splitting the additions of a
    // section can therefore move its last decimal.
    sum = Currency::FromExtended(sum.ToExtended() + value);
}

double Number(TIBSQL& q, int i)
{
    // A sum without "group by" returns one row even when nothing matched, with null in it. That is
    // why callers read such a sum without testing Eof, and why no match counts as 0.
    return q.Fields(i).IsNull() ? 0.0 : q.Fields(i).AsDouble();
}

QVariant DateValue(TDateTime d)
{
    return QVariant::fromValue(d);
}

// The parameters are the detail, the detail again and the period end's id. %1 becomes empty or
// "not", splitting the detail's expense cost into the accounts that period allocated to it and the
// remaining ones. If the period has no matching rows, the first form gives 0 and the "not" form
// the whole cost.
const char* const AllocatedCost =
    "select sum(cast(w.quantity as double precision)*cast(w.standardcost as double precision)) CostTotal from "
    "WoDetExpense w inner join ProdExpense p on w.ProdExpenseId = p.ExpenseId where WODETID = ? and %1 exists( select "
    "e.WODetId from PEProduction d inner join PEExpenseProd e on d.Id = e.Id and e.WODetId = ? where d.PEId = ? and "
    "d.GLAccount = p.GLAccount ) ";

} // namespace

TProductionPEMaster::TProductionPEMaster(TProductionPEModul* modul) : FModul(modul)
{
    // A new master starts at today's month and year, so a module whose setters are not called
    // values the current month.
    int year, month, day;
    DecodeDate(Date(), year, month, day);
    FMonth = int16_t(month);
    FYear = int16_t(year);
}

void TProductionPEMaster::SetMonth(int month)
{
    // The check comes before the assignment, so a refused month leaves the former one in place.
    if (month < 1 || month > 12)
        throw Exception(PostingText::INVALID_MONTH.Text());
    FMonth = int16_t(month);
}

void TProductionPEMaster::SetYear(int year)
{
    // 1951 is the first year accepted; a two-digit year such as 24 raises as well.
    if (year <= 1950)
        throw Exception(PostingText::INVALID_YEAR.Text());
    FYear = int16_t(year);
}

TProductionPEModul::TProductionPEModul() : FMaster(std::make_unique<TProductionPEMaster>(this)) {}

TProductionPEModul::~TProductionPEModul() = default;

void TProductionPEModul::SetDatabase(TIBDatabase* database)
{
    FDatabase = database;
    FDriver.SetDatabase(database);
    FLookUp.SetDatabase(database);
}

void TProductionPEModul::SetTransaction(TIBTransaction* transaction)
{
    // Both statements run in the caller's transaction. The module keeps plain pointers and does
    // not own what they point to, so the caller's objects must stay alive while it is in use.
    FTransaction = transaction;
    FDriver.SetTransaction(transaction);
    FLookUp.SetTransaction(transaction);
}

void TProductionPEModul::LoadDefaultAccounts()
{
    // Must run before GetWIPAmount, whose opening balance is read for the account stored here.
    FWIPAccount = SelectText(FLookUp, QStringLiteral("Select GLACCOUNT from DEFACCNT where NAME like ?"), {QStringLiteral("WIP_INVENTORY")});
    FPOVariance = SelectText(FLookUp, QStringLiteral("Select GLACCOUNT from DEFACCNT where NAME like ?"), {QStringLiteral("PO_VARIANT")});
}

int TProductionPEModul::PeriodEndID(int month, int year)
{
    // GetWIPAmount takes 0 as "no period end for this month". The query runs on FLookUp, so don't
    // call this while rows of FLookUp are still being read.
    return SelectInteger(FLookUp, QStringLiteral("select PEID from PERIOD_END where Period = ? and Tahun = ? "), {month, year});
}

double TProductionPEModul::ExpenseCost(int woDetID, int peid, bool allocated)
{
    ExecSQLValues(FLookUp, QString::fromLatin1(AllocatedCost).arg(allocated ? QString() : QStringLiteral("not")),
                  {woDetID, woDetID, peid});
    const double cost = Number(FLookUp, 0);
    // Closed before returning, because callers go straight on to their next query with the same
    // statement.
    FLookUp.Close();
    return cost;
}

bool TProductionPEModul::FinishedInMonth(int woDetID)
{
    ExecSQLValues(FLookUp, QStringLiteral("select Status, MaxDate from WODet where Id = ?"), {woDetID});
    bool finished = false;
    if (!FLookUp.Eof() && !FLookUp.Fields(1).IsNull()) {
        const int status = FLookUp.Fields(0).AsInteger();
        int year, month, day;
        DecodeDate(FLookUp.Fields(1).AsDateTime(), year, month, day);
        // Matches what the sections for finished (status 1) and closed (status 2) details select
        // by MaxDate. With month 3 of 2024 set, status 1 and a MaxDate of 15 March 2024 give true;
        // status 0 or a date in April gives false. A missing row or a null MaxDate also gives
        // false.
        finished = (status == 1 || status == 2) && month == FMaster->Month() && year == FMaster->Year();
    }
    FLookUp.Close();
    return finished;
}

void TProductionPEModul::Step()
{
    // The bar is optional. GetWIPAmount steps it five times, once after each section, whether or
    // not the section found rows.
    if (FBar)
        FBar->setValue(FBar->value() + 1);
}

Currency TProductionPEModul::GetWIPAmount()
{
    const int month = FMaster->Month();
    const int year = FMaster->Year();
    const TDateTime first = EncodeDate(year, month, 1);
    // The last day is the day before the next month's first: for February 2024, 1 March less one
    // day is 29 February. December is set apart because month + 1 would be 13. Both dates are
    // inclusive bounds of the "between" conditions below.
    const TDateTime last = month == 12 ? EncodeDate(year, 12, 31) : IncDay(EncodeDate(year, month + 1, 1), -1);
    // Releases carry their date as text: read as a date.
    const QString releaseDate = QStringLiteral("cast(m.ReleaseDate as date)");

    // M: the month's releases at the planned unit cost, up to the planned quantity.
    Currency materials;
    {
        struct TRow {
            int Detail;
            QString Item;
            double Quantity;
        };
        // The rows are copied and FDriver closed before the lookups start; the later sections that
        // need lookups do the same.
        std::vector<TRow> rows;
        ExecSQLValues(FDriver,
                      QStringLiteral("select d.WODetID, d.ItemNo, sum( cast(d.Quantity as double precision) * "
                                     "cast(d.UnitRatio as double precision)) QtyTotal from MatRls m inner join MatRlsDet d "
                                     "on m.ID = d.ID where %1 between ? and ? group by d.WODetID, d.ItemNo")
                          .arg(releaseDate),
                      {DateValue(first), DateValue(last)});
        for (; !FDriver.Eof(); FDriver.Next())
            rows.push_back({FDriver.Fields(0).AsInteger(), FDriver.Fields(1).AsString(), Number(FDriver, 2)});
        FDriver.Close();
        for (const TRow& r : rows) {
            // What was released of this item for this detail before the month began. It has
            // already used up part of the plan.
            ExecSQLValues(FLookUp,
                          QStringLiteral("select sum( cast(d.Quantity as double precision) * cast(d.UnitRatio as double "
                                         "precision)) QtyTotal from MatRls m inner join MatRlsDet d on m.ID = d.ID and "
                                         "d.ItemNo = ? where %1 < ? and d.WODetId = ? ")
                              .arg(releaseDate),
                          {r.Item, DateValue(first), r.Detail});
            const double earlier = Number(FLookUp, 0);
            FLookUp.Close();
            ExecSQLValues(FLookUp,
                          QStringLiteral("select sum(cast(Quantity as double precision)*cast(UnitRatio as double precision)) "
                                         "QtyTotal, sum(cast(cost as double precision)*cast(quantity as double precision)) "
                                         "CostTotal from WODetMat where WODetId = ? and ItemNo = ? "),
                          {r.Detail, r.Item});
            const double planned = Number(FLookUp, 0);
            const double plannedCost = Number(FLookUp, 1);
            FLookUp.Close();
            // Caps the release at what the plan still leaves. With 100 planned at a total cost of
            // 500, 80 released earlier and 30 now, 110 exceeds 100, so 20 count and add 20 * 500 /
            // 100 = 100. If 120 had gone out earlier, the result is -20 and the test below drops
            // it. An item without a plan has planned 0 and must not reach the division.
            const double counted = r.Quantity + earlier > planned ? planned - earlier : r.Quantity;
            if (counted > 0 && planned != 0)
                Add(materials, (long double)counted * plannedCost / planned);
        }
    }
    Step();

    // E: the expenses allocated in this month's period end, by the portion produced.
    Currency expenses;
    // Without a period end nothing has been allocated yet, so the section stays 0.
    if (const int peid = PeriodEndID(month, year); peid != 0) {
        std::vector<std::pair<int, double>> rows;
        ExecSQLValues(FDriver,
                      QStringLiteral("select d.WODetId, sum(d.Portion) PortionTotal from ProdResult m inner join "
                                     "ProdResultDet d on m.Id = d.Id and d.Portion > 0 where m.ResultDate between ? and ? "
                                     "group by d.WODetId "),
                      {DateValue(first), DateValue(last)});
        for (; !FDriver.Eof(); FDriver.Next())
            rows.emplace_back(FDriver.Fields(0).AsInteger(), Number(FDriver, 1));
        FDriver.Close();
        // Portions are percentages: 25 of an allocated cost of 800 adds 200. Details finished or
        // closed in this month are left out because the last two sections settle them; adding them
        // here would count their expenses twice.
        for (const auto& [detail, portion] : rows)
            if (!FinishedInMonth(detail))
                Add(expenses, (long double)portion / 100 * ExpenseCost(detail, peid, true));
    }
    Step();

    // R: the cost of the month's production results.
    Currency results;
    // Grouped by detail, so the rounding in Add happens once per detail. This total is the one
    // that is subtracted in the final sum.
    ExecSQLValues(FDriver,
                  QStringLiteral("select d.WODetID, sum(cast(d.cost as double precision)* cast(d.Quantity as double "
                                 "precision)) CostTotal from ProdResult m inner join ProdResultDet d on m.ID = d.ID and "
                                 "d.Portion > 0 where m.ResultDate between ? and ? group by d.WODetId "),
                  {DateValue(first), DateValue(last)});
    for (; !FDriver.Eof(); FDriver.Next())
        Add(results, Number(FDriver, 1));
    FDriver.Close();
    Step();

    // C: the details closed in the month take their whole cost out again.
    Currency closed;
    {
        std::vector<std::pair<int, int>> details;
        ExecSQLValues(FDriver, QStringLiteral("select m.ID, m.WOId from WODet m where m.Status = 2 and m.MaxDate between ? and ? "),
                      {DateValue(first), DateValue(last)});
        for (; !FDriver.Eof(); FDriver.Next())
            details.emplace_back(FDriver.Fields(0).AsInteger(), FDriver.Fields(1).AsInteger());
        FDriver.Close();
        for (const auto& [detail, wo] : details) {
            // No date limit: the results of all months are added back, which cancels both this
            // month's share in the results section and what earlier months took off the balance.
            ExecSQLValues(FLookUp,
                          QStringLiteral("select sum(cast(d.cost as double precision)* cast(d.Quantity as double precision)) "
                                         "CostTotal from ProdResult m inner join ProdResultDet d on m.Id = d.Id and "
                                         "d.Portion > 0 where m.WOId = ? and d.WODetId = ?"),
                          {wo, detail});
            Add(closed, Number(FLookUp, 0));
            FLookUp.Close();
            struct TMonth {
                int Month, Year;
                double Portion;
            };
            std::vector<TMonth> months;
            // Portions are kept apart by month because each month's expenses were allocated by a
            // period end of its own.
            ExecSQLValues(FLookUp,
                          QStringLiteral("select extract(month from ResultDate) ResultMonth, extract(year from ResultDate) "
                                         "ResultYear, sum(d.Portion) PortionTotal from ProdResult pr inner join "
                                         "ProdResultDet d on pr.Id = d.Id and d.Portion > 0 where pr.WOId = ? and "
                                         "d.WODetId = ? group by extract(month from ResultDate), extract(year from "
                                         "ResultDate)"),
                          {wo, detail});
            for (; !FLookUp.Eof(); FLookUp.Next())
                months.push_back({FLookUp.Fields(0).AsInteger(), FLookUp.Fields(1).AsInteger(), Number(FLookUp, 2)});
            FLookUp.Close();
            for (const TMonth& m : months) {
                // This month's expenses of a closed detail were never added, since FinishedInMonth
                // kept them out, so there is nothing to take off.
                if (m.Month == month && m.Year == year)
                    continue;
                // PeriodEndID finishes its query on FLookUp before ExpenseCost starts another one
                // there. The months were copied beforehand for the same reason.
                const double cost = ExpenseCost(detail, PeriodEndID(m.Month, m.Year), true);
                if (cost != 0)
                    Add(closed, -((long double)m.Portion / 100 * cost));
            }
            std::vector<std::pair<QString, double>> released;
            // Releases over the detail's whole life, not just this month's, since their full value
            // has to leave the balance.
            ExecSQLValues(FLookUp,
                          QStringLiteral("select d.ItemNo, sum(cast(d.Quantity as double precision)* cast(d.UnitRatio as "
                                         "double precision)) ReleaseTotal from MatRls p inner join MatRlsDet d on p.Id = "
                                         "d.Id and d.WODetId = ? where p.WOId = ? group by d.ItemNo"),
                          {detail, wo});
            for (; !FLookUp.Eof(); FLookUp.Next())
                released.emplace_back(FLookUp.Fields(0).AsString(), Number(FLookUp, 1));
            FLookUp.Close();
            for (const auto& [item, quantity] : released) {
                ExecSQLValues(FLookUp,
                              QStringLiteral("select sum(cast(m.Quantity as double precision)* cast(m.UnitRatio as double "
                                             "precision)) MatTotal, sum(cast(m.Quantity as double precision)* cast(m.Cost "
                                             "as double precision)) CostTotal from WODetMat m where m.ItemNo = ? and "
                                             "m.WODetId = ? "),
                              {item, detail});
                const double planned = Number(FLookUp, 0);
                const double plannedCost = Number(FLookUp, 1);
                FLookUp.Close();
                // Uses the same cap as the materials section, so no more is taken off than was put
                // in. With 100 planned at a cost of 500, a release of 120 takes off 500 and a
                // release of 40 takes off 200. An item missing from the plan has a planned cost of
                // 0 and takes off nothing.
                if (planned <= quantity)
                    Add(closed, -(long double)plannedCost);
                else if (planned != 0)
                    Add(closed, -((long double)plannedCost / planned * quantity));
            }
        }
    }
    Step();

    // D: the expenses of the details finished in the month.
    Currency finished;
    {
        struct TRow {
            int Detail, Month, Year;
            double Portion;
        };
        std::vector<TRow> rows;
        ExecSQLValues(FDriver,
                      QStringLiteral("select m.ID, extract(month from ResultDate) ResultMonth, extract(year from ResultDate) "
                                     "ResultYear, sum(d.Portion) PortionTotal from WODet m inner join ProdResult pr on "
                                     "pr.WOId = m.WOId inner join ProdResultDet d on pr.Id = d.Id and m.Id = d.WODetId and "
                                     "d.Portion > 0 where m.Status = 1 and m.MaxDate between ? and ? group by m.ID, "
                                     "extract(month from ResultDate), extract(year from ResultDate)"),
                      {DateValue(first), DateValue(last)});
        for (; !FDriver.Eof(); FDriver.Next())
            rows.push_back({FDriver.Fields(0).AsInteger(), FDriver.Fields(1).AsInteger(), FDriver.Fields(2).AsInteger(),
                            Number(FDriver, 3)});
        FDriver.Close();
        for (const TRow& r : rows) {
            double cost = 0;
            // The month's own portion bears the detail's whole expense cost, because the expenses
            // section skipped it; another month's portion bears just what its period end left
            // unallocated. With expenses of 800, 600 of them allocated in the earlier month, and
            // portions of 50 in each month, this adds 50% of 200 and 50% of 800, or 500. The 300
            // counted in the earlier month completes the 800.
            if (r.Month == month && r.Year == year) {
                ExecSQLValues(FLookUp,
                              QStringLiteral("select sum(cast(w.quantity as double precision)*cast(w.standardcost as double "
                                             "precision)) CostTotal from WoDetExpense w where WODETID = ? "),
                              {r.Detail});
                cost = Number(FLookUp, 0);
                FLookUp.Close();
            } else {
                cost = ExpenseCost(r.Detail, PeriodEndID(r.Month, r.Year), false);
            }
            Add(finished, (long double)r.Portion / 100 * cost);
        }
    }
    Step();

    // The opening balance: the WIP account at the end of the month before.
    const int openingMonth = month == 1 ? 12 : month - 1;
    // For January 2024 the opening balance is that of December 2023.
    const int openingYear = month == 1 ? year - 1 : year;
    const Currency opening = SelectCurrency(FLookUp, QStringLiteral("Select nBaseAmount from GET_SALDOBASEPRIME(?, ?, ?) "),
                                            {FWIPAccount, openingMonth, openingYear});
    // The closed sum carries its own signs and may be negative. Take a closed detail with
    // materials of 100 and expenses of 30 from earlier months, and results of 90 earlier and 40
    // now: closed is 130 - 30 - 100 = 0 and results are 40, so an opening balance that holds 40
    // for it ends at 0.
    return (materials + expenses + closed + finished - results) + opening;
}

Currency GetWIPAmount(TIBDatabase* database, int month, int year)
{
    // Declared before the module so that it is destroyed after the module's statements, which
    // refer to it.
    TIBTransaction transaction;
    transaction.SetDefaultDatabase(database);
    // With rec_version a read takes the last committed version of a row that another user is
    // changing, instead of being refused because of the pending change.
    transaction.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    transaction.StartTransaction();
    TProductionPEModul modul;
    modul.SetDatabase(database);
    modul.SetTransaction(&transaction);
    modul.SetReportMode(true);
    // Invalid months and years raise here, before the first query runs.
    modul.Master().SetMonth(month);
    modul.Master().SetYear(year);
    modul.LoadDefaultAccounts();
    const Currency amount = modul.GetWIPAmount();
    transaction.Commit();
    return amount;
}

bool CallWIPAmountScriptFunction(TIBDatabase* database, const QString& upperName, const QVariantList& args,
                                 QVariant& result)
{
    // The comparison is exact, so the name must already be in upper case. On a mismatch the result
    // is left untouched, and the caller can try another handler.
    if (upperName != QLatin1String("GETWIPAMOUNT"))
        return false;
    // Each argument as a 32-bit integer; a null, a text that is no number or a number beyond
    // the range is refused, never read as 0.
    const auto integer = [&](int i) {
        // An index beyond the list yields an empty variant, so a missing argument is refused just
        // like a null one.
        const Variant v = args.value(i);
        bool ok = false;
        double n = 0;
        if (!VarIsNullOrEmpty(v))
            n = v.metaType() == QMetaType::fromType<QString>() ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
        // The range is tested while the number is still a double, because converting an
        // out-of-range double to int is undefined.
        if (!ok || n < double(INT32_MIN) || n > double(INT32_MAX))
            throw EConvertError(QStringLiteral("Could not convert variant of type (%1) into type (Integer)")
                                    .arg(VarIsNullOrEmpty(v) ? QStringLiteral("Null") : QString::fromLatin1(v.typeName())));
        // Rounds to the nearest integer and, in the default rounding mode, halves to the even one:
        // 2.5 becomes 2 and 3.5 becomes 4.
        return int(std::nearbyint(n));
    };
    const int month = integer(0);
    const int year = integer(1);
    // A month such as 13 passes the integer check and is refused by SetMonth inside this call.
    result = QVariant::fromValue(GetWIPAmount(database, month, year));
    return true;
}

void AddWIPAmountScriptFunction(TfrxReport& report, TIBDatabase* database)
{
    report.AddFunction(QString::fromLatin1(WIPAmountScriptDeclaration));
    // Copied before the event is replaced, so that handlers form a chain: a name not answered here
    // goes on to the earlier one, or gives an empty variant if there was none. The new handler
    // keeps the database pointer, which must stay valid as long as the report can call it.
    auto previous = report.OnUserFunction;
    report.OnUserFunction = [database, previous](const QString& upperName, QVariantList& args) -> QVariant {
        QVariant result;
        if (CallWIPAmountScriptFunction(database, upperName, args, result))
            return result;
        return previous ? previous(upperName, args) : QVariant();
    };
}

namespace {
// The single hook of the process. As a static inside a function it is built on first use, so it
// can be set even while other static objects are still being initialised.
TProductionRecost& ProductionRecostHook()
{
    static TProductionRecost hook;
    return hook;
}
} // namespace

void SetProductionResultRecost(TProductionRecost recost)
{
    // Replaces the routine set before; an empty function switches re-costing off.
    ProductionRecostHook() = std::move(recost);
}

void RecostProductionJobs(TIBSQL& q, const QList<int>& jobIDs, int userID)
{
    // The routine gets the caller's statement, and so works in the caller's transaction. An empty
    // job list does not reach it.
    if (ProductionRecostHook() && !jobIDs.isEmpty())
        ProductionRecostHook()(q, jobIDs, userID);
}

QList<int> PeriodEndJobs(TIBSQL& q, int peid)
{
    QList<int> jobs;
    // A job can have several expense rows in one period end, hence "distinct". The ids come from
    // the expense rows themselves, so whoever deletes those rows has to fetch this list first.
    ExecSQLValues(q, QStringLiteral("select distinct e.WODETID from PEEXPENSEPROD e join PEPRODUCTION p on p.ID = e.ID where p.PEID = ? "
                                    "and e.WODETID is not null"),
                  {peid});
    for (; !q.Eof(); q.Next())
        jobs << q.Fields(0).AsInteger();
    // Closing frees the statement, so the caller can hand the same one to RecostProductionJobs.
    q.Close();
    return jobs;
}
