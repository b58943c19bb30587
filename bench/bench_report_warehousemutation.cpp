// The warehouse mutation summary (opening balance, in, out and balance per warehouse and item)
// over 1,000,000 item-history rows of 2,000 items in 20 warehouses and 20,000 transfers
// between them (--rows=N for another row count), in one run:
//   the generator's statement of the report as the program builds it, every row read
//   beside the raw SQL that computes the same sums in one pass over the item history and the
//   transfers (the opening balance of the day before the range, in and out over it)
//                                                                      (target: at most 3)
// and, as the floor, the hand-written statement over the same procedures the report joins
// (LIST_MUTASIITEMBYWHSUMTOT per warehouse, GET_ITEMBALANCEWH per line): what is left to the
// generator is the difference between the floor and the statement.
//
// BENCH_REPORT_ROUNDS=<n> sets the rounds (default 3).
#include "GeneratedReportBench.h"
#include "RawStatement.h"
#include "fb/IBDatabase.h"
#include "model/NvModelRegistration.h"
#include "reports/inventory/WarehouseMutationReports.h"
#include "reports/inventory/WarehouseReports.h"
#include "rtl/SysUtils.h"

namespace {

int Rows = 1000000;
int Rounds = 3;
constexpr int Warehouses = 20;
constexpr int Items = 2000;

struct Company : TGeneratedReportCompany {
    Company()
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        WriteCompanyAndClerk(q, 2026, "WAREHOUSER");
        RunStatementWithoutParams(q, QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
            "INSERT INTO WAREHS (WAREHOUSEID, NAME) VALUES (:I, 'Gudang ' || LPAD(:I, 2, '0')); I = I + 1; END END").arg(Warehouses));
        RunStatementWithoutParams(q, QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
            "INSERT INTO ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED, ISROOT, INDENTLEVEL, LFT, RGT) VALUES "
            "('BRG-' || LPAD(:I, 5, '0'), 'Barang ' || :I, 0, 'PCS', 0, 0, 0, 2 * :I + 2, 2 * :I + 3); I = I + 1; END END")
                                         .arg(Items));
        Tr->Commit();
        Tr->StartTransaction();
        // A year of movements: every tenth an issue, the rest receipts, spread over the items,
        // the warehouses and the days.
        RunStatementWithoutParams(q, QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
            "INSERT INTO ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, QTYCONTROL, COST, TXTYPE, WAREHOUSEID, INVOICEID) VALUES "
            "(:I + 1, 'BRG-' || LPAD(MOD(:I, %2), 5, '0'), DATEADD(MOD(:I * 7, 365) DAY TO DATE '2026-01-01'), "
            "IIF(MOD(:I, 10) = 0, -(MOD(:I, 7) + 1), MOD(:I, 13) + 1), 0, 1000, IIF(MOD(:I, 10) = 0, 'S', 'P'), "
            "MOD(:I / %2, %3) + 1, :I); I = I + 1; END END")
                                         .arg(Rows)
                                         .arg(Items)
                                         .arg(Warehouses));
        Tr->Commit();
        Tr->StartTransaction();
        RunStatementWithoutParams(q, QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
            "INSERT INTO WTRAN (TRANSFERID, TRANSFERNO, TRANSFERDATE, FROMWHID, TOWHID, DESCRIPTION) VALUES (:I + 1, 'T-' || :I, "
            "DATEADD(MOD(:I * 11, 365) DAY TO DATE '2026-01-01'), MOD(:I, %2) + 1, MOD(:I + 3, %2) + 1, 'Pindah'); "
            "INSERT INTO WTRANDET (TRANSFERID, SEQ, ITEMNO, QUANTITY, UNITRATIO) VALUES (:I + 1, 1, "
            "'BRG-' || LPAD(MOD(:I * 17, %3), 5, '0'), MOD(:I, 5) + 1, 1); I = I + 1; END END")
                                         .arg(Rows / 50)
                                         .arg(Warehouses)
                                         .arg(Items));
        ExecSQLValues(q, QStringLiteral("delete from ITEMHIST_UPDATE"));
        SignInClerk();
    }
};

Company& TheCompany()
{
    static Company c;
    return c;
}

size_t ReadAll(Company& c, const QByteArray& sql)
{
    size_t n = 0;
    ReadRawRows(*c.Db, sql, [&](auto&) { ++n; });
    return n;
}

// The same sums in one pass: per warehouse and item, the balance before the range, in and out
// over it, from the item history and both sides of the transfers.
const char* const RawSums =
    "select X.WH, X.ITEMNO, sum(X.OPENING), sum(X.QIN), sum(X.QOUT) from ("
    "select H.WAREHOUSEID WH, H.ITEMNO, iif(H.TXDATE < DATE '2026-04-01', H.QUANTITY, 0) OPENING, "
    "iif(H.TXDATE >= DATE '2026-04-01' and H.QUANTITY > 0, H.QUANTITY, 0) QIN, "
    "iif(H.TXDATE >= DATE '2026-04-01' and H.QUANTITY < 0, -H.QUANTITY, 0) QOUT from ITEMHIST H "
    "where H.TXDATE <= DATE '2026-06-30' "
    "union all select W.TOWHID, D.ITEMNO, iif(W.TRANSFERDATE < DATE '2026-04-01', D.QUANTITY * D.UNITRATIO, 0), "
    "iif(W.TRANSFERDATE >= DATE '2026-04-01', D.QUANTITY * D.UNITRATIO, 0), 0 from WTRAN W join WTRANDET D on "
    "D.TRANSFERID = W.TRANSFERID where W.TRANSFERDATE <= DATE '2026-06-30' "
    "union all select W.FROMWHID, D.ITEMNO, iif(W.TRANSFERDATE < DATE '2026-04-01', -D.QUANTITY * D.UNITRATIO, 0), 0, "
    "iif(W.TRANSFERDATE >= DATE '2026-04-01', D.QUANTITY * D.UNITRATIO, 0) from WTRAN W join WTRANDET D on "
    "D.TRANSFERID = W.TRANSFERID where W.TRANSFERDATE <= DATE '2026-06-30') X "
    "group by X.WH, X.ITEMNO having sum(X.QIN) <> 0 or sum(X.QOUT) <> 0";

// The procedures the report joins, in a statement written by hand.
const char* const Floor =
    "select W.NAME, L.ITEMNO, B.QUANTITY, L.INQTY, L.OUTQTY from WAREHS W "
    "left join LIST_MUTASIITEMBYWHSUMTOT(W.WAREHOUSEID, DATE '2026-04-01', DATE '2026-06-30') L on L.WAREHOUSEID = W.WAREHOUSEID "
    "left join GET_ITEMBALANCEWH(DATE '2026-03-31', L.ITEMNO, L.WAREHOUSEID) B on B.ITEMNOWH = L.ITEMNO "
    "where L.ITEMNO is not null";

void BM_Summary(benchmark::State& state)
{
    Company& c = TheCompany();
    const QByteArray definition =
        ReportClassDefinition<TNvxReportMutationByWarehouseByItemSum>(EncodeDate(2026, 4, 1), EncodeDate(2026, 6, 30));
    const TGeneratedSql g = GeneratedSql(c.Db.get(), c.Tr.get(), definition, 0, QStringLiteral("DATE '2026-04-01'"),
                                         QStringLiteral("DATE '2026-06-30'"));
    // Both sides read the same lines before the clock starts.
    size_t raw = 0, generated = 0, floor = 0;
    const char* side = "raw sums";
    try {
        raw = ReadAll(c, RawSums);
        side = "procedures by hand";
        floor = ReadAll(c, Floor);
        side = "generator's statement";
        generated = ReadAll(c, g.Sql);
    } catch (const Firebird::FbException& e) {
        std::printf("%s: %s\n%s\n", side, RawErrorText(e).c_str(), g.Sql.constData());
        state.SkipWithError("a side's statement failed");
        return;
    }
    std::printf("warehouse mutation summary: %zu lines raw, %zu the floor, %zu the generator's statement\n", raw, floor, generated);
    if (raw != generated || raw != floor)
        state.SkipWithError("the sides read different line counts");
    size_t sink = 0;
    RunAlternatingWithFloor(state, "warehouse mutation summary", {"raw sums", nullptr, [&] { sink += ReadAll(c, RawSums); }},
                            {"procedures by hand", nullptr, [&] { sink += ReadAll(c, Floor); }},
                            {"generator's statement", nullptr, [&] { sink += ReadAll(c, g.Sql); }}, Rounds);
    benchmark::DoNotOptimize(sink);
}

} // namespace

int main(int argc, char** argv)
{
    int small = 10000;
    return GeneratedReportBenchMain(argc, argv, Rounds, Rows, small, [] {
        RegisterBusinessObjects();
        RegisterInventoryReports();
        RegisterComparison("WarehouseMutationSummary/Statement", [](benchmark::State& s) { BM_Summary(s); });
    });
}
