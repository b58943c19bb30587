// The inventory valuation, the stock card and the first-in-first-out valuation detail as the
// report generator builds them, each beside the raw SQL that computes the same figures
// (target: at most 3 times the raw side), with the report's sources alone as the measured floor.
//
// 1. Valuation summary over ITEMS items of ROWS item-history rows each (default 10,000 x 100 =
//    1,000,000 rows), first half of 2026: the generator's statement against one GROUP BY over the
//    item history (opening, in, out and ending quantity and value per item); floor: the item
//    joined with GET_OBITEMS (twice) and VIEW_ITEMTOT only.
// 2. Stock card over the same rows: the generator's statement against the raw rows of the range
//    with the opening quantity per item; floor: the item joined with VIEW_ITEMHISTBYITEM and
//    GET_ITEMSRCNOSTOCKCARD only.
// 3. FIFO detail of one item of FIFO movements (default 100,000), costed by the costing, stock
//    held in about 15 open layers: the generator's statement (every movement layer joined with
//    every stock layer after the movement) against one EXECUTE BLOCK that walks the history once,
//    first in first out, giving the same layers; floor: the layer procedures joined alone.
// Before anything is timed the sides' totals are compared: the bench stops when they differ.
//
// Measured (a shared, loaded machine, 3 rounds): the valuation over 1,000,000 rows of 10,000 items,
// raw GROUP BY 3.10 s, procedures alone 1.75 s, the generator's statement 1.87 s: ratio 0.60. The
// stock card over the same rows (250,000 movements in the range), raw 10.7 s, procedures alone
// 9.2 s, the generator's statement 17.8 s: ratio 1.67. The FIFO detail of 5,000 movements
// (107,430 joined rows), raw walk 0.68 s, layer procedures alone 3.53 s (the floor: 5.2), the
// generator's statement 12.2 s: ratio 18, 3.45 over the floor; it grows linearly, so 100,000
// movements take about 20 times as long on both sides. The target is not met and the floor says
// why: the report's shape joins every movement layer with every stock layer, and Firebird runs
// the stock-layer procedure (and the layer counts) again for every movement-layer row, each stock
// layer asking GET_ITEMSRCNO for the document that made it, where the raw walk reads the history
// once.
//
// --items=N --rows=N --fifo=N; BENCH_REPORT_ROUNDS=<n> sets the rounds (default 3).
#include "GeneratedReportBench.h"
#include "RawStatement.h"
#include "ReportBench.h"

#include "core/PreferenceData.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "model/NvModelRegistration.h"
#include "posting/RecalcCost.h"
#include "reports/inventory/ItemFifoReports.h"
#include "reports/inventory/ItemReports.h"
#include "reports/inventory/WarehouseReports.h"
#include "rtl/Currency.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>

namespace {

int Items = 10000;
int RowsPerItem = 100;
int FifoMovements = 100000;
int Rounds = 3;

const QString From = QStringLiteral("DATE '2026-01-01'");
const QString To = QStringLiteral("DATE '2026-06-30'");

// A movement's value as the average costing keeps it, whole part first.
#define BENCH_VALUE "(CAST(TRUNC(H.QUANTITY) AS BIGINT) * H.COST + CAST((H.QUANTITY - TRUNC(H.QUANTITY)) * H.COST AS NUMERIC(18,4)))"

const char* const RawValuationSql =
    "SELECT H.ITEMNO, "
    "SUM(IIF(H.TXDATE < '2026-01-01', H.QUANTITY, 0)), SUM(IIF(H.TXDATE < '2026-01-01', " BENCH_VALUE ", 0)), "
    "SUM(IIF(H.TXDATE >= '2026-01-01' AND H.QUANTITY > 0, H.QUANTITY, 0)), SUM(IIF(H.TXDATE >= '2026-01-01' AND H.QUANTITY > 0, " BENCH_VALUE ", 0)), "
    "SUM(IIF(H.TXDATE >= '2026-01-01' AND H.QUANTITY < 0, -H.QUANTITY, 0)), SUM(IIF(H.TXDATE >= '2026-01-01' AND H.QUANTITY < 0, -" BENCH_VALUE ", 0)), "
    "SUM(H.QUANTITY), SUM(" BENCH_VALUE ") "
    "FROM ITEMHIST H WHERE H.TXDATE <= '2026-06-30' GROUP BY H.ITEMNO";

const char* const FloorValuationSql =
    "SELECT O.QTYBAL, O.COSTBAL, T.QTYIN, T.VALUEIN, T.QTYOUT, T.VALUEOUT, E.QTYBAL, E.COSTBAL FROM ITEM I "
    "LEFT JOIN GET_OBITEMS(I.ITEMNO, '2026-01-01') O ON O.ITMNO = I.ITEMNO "
    "LEFT JOIN VIEW_ITEMTOT(I.ITEMNO, '2026-01-01', '2026-06-30') T ON T.ITMNO = I.ITEMNO "
    "LEFT JOIN GET_OBITEMS(I.ITEMNO, '2026-07-01') E ON E.ITMNO = I.ITEMNO WHERE I.ITEMTYPE = 0";

const char* const RawStockCardSql =
    "SELECT H.ITEMNO, H.ITEMHISTID, H.TXDATE, H.QUANTITY, "
    "(SELECT COALESCE(SUM(B.QUANTITY), 0) FROM ITEMHIST B WHERE B.ITEMNO = H.ITEMNO AND B.TXDATE < '2026-01-01') "
    "FROM ITEMHIST H WHERE H.TXDATE BETWEEN '2026-01-01' AND '2026-06-30' ORDER BY H.ITEMNO, H.TXDATE, H.ITEMHISTID";

const char* const FloorStockCardSql =
    "SELECT V.ITEMHISTID, S.QTYDBT, S.QTYCRD FROM ITEM I "
    "LEFT JOIN VIEW_ITEMHISTBYITEM(I.ITEMNO, '2026-01-01', '2026-06-30', 0) V ON V.ITEMNO = I.ITEMNO "
    "LEFT JOIN GET_ITEMSRCNOSTOCKCARD(V.ITEMHISTID, V.TRANSFERID, V.QUANTITY, 0) S ON S.ITEMHISTID = V.ITEMHISTID "
    "WHERE I.ITEMTYPE = 0 AND I.RGT - I.LFT = 1";

// The FIFO walk of the raw side: per movement the layers it took or made (KIND 0) and the layers
// of the stock after it (KIND 1), quantity and value.
const char* const RawFifoSql =
    "EXECUTE BLOCK RETURNS (HID INTEGER, KIND INTEGER, LQ NUMERIC(18,4), LV NUMERIC(18,4)) AS "
    "DECLARE FID INTEGER; DECLARE FDATE DATE; DECLARE FOFF NUMERIC(18,4); DECLARE D DATE; DECLARE T VARCHAR(3); "
    "DECLARE MQ NUMERIC(18,4); DECLARE MC NUMERIC(18,4); DECLARE REST NUMERIC(18,4); DECLARE LID INTEGER; DECLARE LDATE DATE; "
    "DECLARE LSIZE NUMERIC(18,4); DECLARE LUNIT NUMERIC(18,4); DECLARE AV NUMERIC(18,4); "
    "BEGIN "
    "  SELECT FIRST 1 ITEMHISTID, TXDATE FROM ITEMHIST WHERE ITEMNO = 'FIFO1' AND QUANTITY > 0 ORDER BY ITEMNO, TXDATE, ITEMHISTID INTO :FID, :FDATE; "
    "  FOFF = 0; "
    "  FOR SELECT ITEMHISTID, TXDATE, TXTYPE, QUANTITY, COST FROM ITEMHIST WHERE ITEMNO = 'FIFO1' ORDER BY ITEMNO, TXDATE, ITEMHISTID "
    "    INTO :HID, :D, :T, :MQ, :MC DO "
    "  BEGIN "
    "    KIND = 0; "
    "    IF (MQ < 0) THEN "
    "    BEGIN "
    "      REST = -MQ; "
    "      FOR SELECT ITEMHISTID, TXDATE, QUANTITY, COST FROM ITEMHIST WHERE ITEMNO = 'FIFO1' AND QUANTITY > 0 "
    "        AND TXDATE >= :FDATE AND (TXDATE > :FDATE OR (TXDATE = :FDATE AND ITEMHISTID >= :FID)) ORDER BY ITEMNO, TXDATE, ITEMHISTID "
    "        INTO :LID, :LDATE, :LSIZE, :LUNIT DO "
    "      BEGIN "
    "        AV = LSIZE - IIF(LID = FID, FOFF, 0); "
    "        LQ = IIF(AV < REST, AV, REST); "
    "        IF (LQ > 0) THEN BEGIN LV = CAST(TRUNC(LQ) AS BIGINT) * LUNIT + CAST((LQ - TRUNC(LQ)) * LUNIT AS NUMERIC(18,4)); SUSPEND; END "
    "        REST = REST - LQ; FID = LID; FDATE = LDATE; FOFF = LSIZE - AV + LQ; "
    "        IF (REST = 0) THEN LEAVE; "
    "      END "
    "    END "
    "    ELSE "
    "    BEGIN LQ = MQ; LV = CAST(TRUNC(MQ) AS BIGINT) * MC + CAST((MQ - TRUNC(MQ)) * MC AS NUMERIC(18,4)); SUSPEND; END "
    "    KIND = 1; "
    "    FOR SELECT ITEMHISTID, QUANTITY, COST FROM ITEMHIST WHERE ITEMNO = 'FIFO1' AND QUANTITY > 0 "
    "      AND TXDATE BETWEEN :FDATE AND :D AND (TXDATE > :FDATE OR (TXDATE = :FDATE AND ITEMHISTID >= :FID)) "
    "      AND (TXDATE < :D OR (TXDATE = :D AND ITEMHISTID <= :HID)) "
    "      ORDER BY ITEMNO, TXDATE, ITEMHISTID INTO :LID, :LSIZE, :LUNIT DO "
    "    BEGIN "
    "      LQ = LSIZE - IIF(LID = FID, FOFF, 0); "
    "      IF (LQ > 0) THEN BEGIN LV = CAST(TRUNC(LQ) AS BIGINT) * LUNIT + CAST((LQ - TRUNC(LQ)) * LUNIT AS NUMERIC(18,4)); SUSPEND; END "
    "    END "
    "  END "
    "END";

const char* const FloorFifoSql =
    "SELECT B.QTY, B.VALUEALL FROM VIEW_ITEMHISTBYITEM('FIFO1', '2000-01-01', '2099-12-31', 0) V "
    "LEFT JOIN GET_FIRSTLAST_ITEMHISTID(V.ITEMHISTID) F ON F.ITEMHISTID = V.ITEMHISTID "
    "LEFT JOIN VIEW_ITEMHIST(V.ITEMHISTID, F.FIRSTID, F.FIRSTQUANTITY, F.LASTID, F.LASTQUANTITY, 0) M ON M.HISTID = F.ITEMHISTID "
    "LEFT JOIN VIEW_ITEMHIST(V.ITEMHISTID, F.FIRSTBALID, F.FIRSTBALQTY, F.LASTBALID, F.LASTBALQTY, 1) B ON B.HISTID = F.ITEMHISTID";

struct Company : TGeneratedReportCompany {
    Company()
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        WriteCompanyAndClerk(q, 2025, "ITEMR");
        ExecSQLValues(q, QStringLiteral("update USERS set WAREHOUSER = 1 where USERID = 1"));
        // Items as leaves of one tree level; each item's rows alternate a purchase and a sale over
        // 2025 and 2026, the stock growing slowly.
        RunStatementWithoutParams(
            q, QStringLiteral("execute block as declare i integer = 1; declare k integer; declare n varchar(30); begin "
                              "while (i <= %1) do begin n = 'I' || lpad(i, 6, '0'); "
                              "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, INDENTLEVEL, FIRSTPARENTITEM, "
                              "UNIT1, UNITPRICE) values (:n, 'Barang ' || :i, 0, 0, 0, 2 * :i, 2 * :i + 1, 0, :n, 'PCS', 1000); "
                              "k = 1; while (k <= %2) do begin "
                              "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, QTYCONTROL, COST, TXTYPE, WAREHOUSEID, INVOICEID, DESCRIPTION) "
                              "values (:i * 1000 + :k, :n, dateadd(mod(:k * 7, 730) day to date '2025-01-01'), iif(mod(:k, 2) = 1, 10, -7), "
                              "iif(mod(:k, 2) = 1, 10, -7), 100 + mod(:i + :k, 37), iif(mod(:k, 2) = 1, 'P', 'S'), 1, 0, 'Gerak'); "
                              "k = k + 1; end i = i + 1; end end")
                   .arg(Items)
                   .arg(RowsPerItem));
        // The FIFO item: twenty purchases of 5, then sales of 7 and purchases of 7 in turn.
        RunStatementWithoutParams(
            q, QStringLiteral("execute block as declare k integer = 1; begin "
                              "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, INDENTLEVEL, FIRSTPARENTITEM, "
                              "UNIT1, UNITPRICE) values ('FIFO1', 'Barang FIFO', 0, 0, 0, 100000000, 100000001, 0, 'FIFO1', 'PCS', 1000); "
                              "while (k <= %1) do begin "
                              "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, QTYCONTROL, COST, TXTYPE, WAREHOUSEID, INVOICEID, DESCRIPTION) "
                              "values (50000000 + :k, 'FIFO1', dateadd(:k / 10 day to date '2000-01-01'), "
                              "iif(:k <= 20, 5, iif(mod(:k, 2) = 1, -7, 7)), iif(:k <= 20, 5, iif(mod(:k, 2) = 1, -7, 7)), "
                              "iif(:k <= 20 or mod(:k, 2) = 0, 100 + mod(:k, 53), 0), iif(:k <= 20 or mod(:k, 2) = 0, 'P', 'S'), 1, 0, 'Gerak'); "
                              "k = k + 1; end end")
                   .arg(FifoMovements));
        q.Close();
        Tr->Commit();
        Tr->StartTransaction();
        TRecalc_Cost costing;
        costing.RecalcFIFO(q, QStringLiteral("FIFO1"), -1, -1, -1, EncodeDate(1, 1, 1), {}, Tr.get());
        SignInClerk();
        RegisterBusinessObjects();
        RegisterInventoryReports();
    }
    void Costing(const char* method)
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        ExecSQLValues(q, QStringLiteral("update COMPANY set RESERVED3 = '%1'").arg(QLatin1String(method)));
        Tr->Commit();
        Tr->StartTransaction();
        if (!GetPreferenceData())
            SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
        GetPreferenceData()->LoadFromSQL(q);
        q.Close();
    }
};

Company& TheCompany()
{
    static Company c;
    return c;
}

// Every item, as the clerk chooses it in the format window's item filter.
void AllItems(const TRptNode& root)
{
    root.Child("REPORTFILTERITEM").SetInteger("LFT", 0);
    root.Child("REPORTFILTERITEM").SetInteger("RGT", 0);
}

void Fail(const std::string& what, Currency a, Currency b)
{
    throw std::runtime_error(what + ": " + a.ToString().toStdString() + " against " + b.ToString().toStdString());
}

void CompareValuation(benchmark::State& state)
{
    Company& c = TheCompany();
    c.Costing("AVERAGE");
    const QByteArray definition =
        ReportClassDefinition<TNvxReportInventoryValuationSummary>(EncodeDate(2026, 1, 1), EncodeDate(2026, 6, 30), AllItems);
    // Opening, in, out and ending: COLUMNVALUE_3 to _10.
    const TGeneratedSql generated = GeneratedSql(c.Db.get(), c.Tr.get(), definition, {3, 4, 5, 6, 7, 8, 9, 10}, From, To);
    Currency raw[8], gen[8];
    ReadRawRows(*c.Db, QByteArray(RawValuationSql), [&](TRawSelect& s) {
        for (unsigned i = 0; i < 8; ++i)
            raw[i] += s.Amount(i + 1);
    });
    size_t rows = 0;
    ReadProgramRows(c, generated.Sql, [&](TIBSQL& q) {
        for (int i = 0; i < 8; ++i)
            gen[i] += q.Fields(int(generated.Places[size_t(i)])).AsCurrency();
        ++rows;
    });
    for (int i = 0; i < 8; ++i)
        if (raw[i].Raw() != gen[i].Raw())
            Fail("valuation column " + std::to_string(i + 3), gen[i], raw[i]);
    std::printf("valuation: %d items, %d history rows, %zu rows of the generator's statement; ending value %s\n", Items,
                Items * RowsPerItem, rows, gen[7].ToString().toUtf8().constData());
    size_t sink = 0;
    RunAlternatingWithFloor(
        state, "inventory valuation", RawRowsSide("raw GROUP BY", *c.Db, QByteArray(RawValuationSql), sink),
        ProgramRowsSide("procedures alone (floor)", c, QByteArray(FloorValuationSql), sink),
        GeneratorRowsSide(c, definition, 1, From, To, sink),
        Rounds);
    benchmark::DoNotOptimize(sink);
}

void CompareStockCard(benchmark::State& state)
{
    Company& c = TheCompany();
    c.Costing("AVERAGE");
    const QByteArray definition = ReportClassDefinition<TNvxReportInventoryStockCard>(EncodeDate(2026, 1, 1), EncodeDate(2026, 6, 30), AllItems);
    // In and out: COLUMNVALUE_5 and _6.
    const TGeneratedSql generated = GeneratedSql(c.Db.get(), c.Tr.get(), definition, {5, 6}, From, To);
    Currency rawNet, genNet;
    size_t rawRows = 0, genRows = 0;
    ReadRawRows(*c.Db, QByteArray(RawStockCardSql), [&](TRawSelect& s) {
        rawNet += s.Amount(3);
        ++rawRows;
    });
    ReadProgramRows(c, generated.Sql, [&](TIBSQL& q) {
        genNet += q.Fields(int(generated.Places[0])).AsCurrency() - q.Fields(int(generated.Places[1])).AsCurrency();
        ++genRows;
    });
    if (rawNet.Raw() != genNet.Raw() || rawRows != genRows)
        Fail("stock card net movement (" + std::to_string(genRows) + " rows against " + std::to_string(rawRows) + ")", genNet, rawNet);
    std::printf("stock card: %zu movements of the range\n", genRows);
    size_t sink = 0;
    RunAlternatingWithFloor(
        state, "stock card", RawRowsSide("raw rows with the opening", *c.Db, QByteArray(RawStockCardSql), sink),
        ProgramRowsSide("procedures alone (floor)", c, QByteArray(FloorStockCardSql), sink),
        GeneratorRowsSide(c, definition, 1, From, To, sink),
        Rounds);
    benchmark::DoNotOptimize(sink);
}

void CompareFifo(benchmark::State& state)
{
    Company& c = TheCompany();
    c.Costing("FIFO");
    const QByteArray definition = ReportClassDefinition<TNvxReportInventoryValuationDetFIFO>(
        EncodeDate(2000, 1, 1), EncodeDate(2099, 12, 31), [](const TRptNode& root) {
            // The one item, as the clerk picks it in the format window's item filter.
            root.Child("REPORTFILTERITEM").SetFlag("VISIBLE", true);
            root.Child("REPORTFILTERITEM").SetText("ITEMNO", QStringLiteral("FIFO1"));
            root.Child("REPORTFILTERITEM").SetInteger("LFT", 100000000);
            root.Child("REPORTFILTERITEM").SetInteger("RGT", 100000001);
        });
    const QString from = QStringLiteral("DATE '2000-01-01'"), to = QStringLiteral("DATE '2099-12-31'");
    // Movement value in and out, stock quantity and value: COLUMNVALUE_6, _9, _10 and _12.
    const TGeneratedSql generated = GeneratedSql(c.Db.get(), c.Tr.get(), definition, {6, 9, 10, 12}, from, to);
    // The raw walk's layers; the generator's rows pair every movement layer with every stock
    // layer, so each stock layer comes once per movement layer and each movement layer once per
    // stock layer (once when there is none).
    struct Move {
        int Layers = 0, Stock = 0;
        Currency Moved, StockQty, StockValue;
    };
    std::map<int, Move> moves;
    ReadRawRows(*c.Db, QByteArray(RawFifoSql), [&](TRawSelect& s) {
        Move& m = moves[int(s.Integer(0))];
        if (s.Integer(1) == 0) {
            ++m.Layers;
            m.Moved += s.Amount(3);
        } else {
            ++m.Stock;
            m.StockQty += s.Amount(2);
            m.StockValue += s.Amount(3);
        }
    });
    Currency rawMoved, rawStockQty, rawStockValue;
    size_t rawPairs = 0;
    for (const auto& [id, m] : moves) {
        const int n = std::max(1, m.Layers), k = std::max(1, m.Stock);
        rawPairs += size_t(n) * size_t(k);
        rawMoved += m.Moved * Currency(k);
        rawStockQty += m.StockQty * Currency(n);
        rawStockValue += m.StockValue * Currency(n);
    }
    Currency genMoved, genStockQty, genStockValue;
    size_t genRows = 0;
    ReadProgramRows(c, generated.Sql, [&](TIBSQL& q) {
        genMoved += q.Fields(int(generated.Places[0])).AsCurrency() + q.Fields(int(generated.Places[1])).AsCurrency();
        genStockQty += q.Fields(int(generated.Places[2])).AsCurrency();
        genStockValue += q.Fields(int(generated.Places[3])).AsCurrency();
        ++genRows;
    });
    if (genRows != rawPairs)
        throw std::runtime_error("FIFO rows: " + std::to_string(genRows) + " against " + std::to_string(rawPairs));
    if (genMoved.Raw() != rawMoved.Raw())
        Fail("FIFO movement values", genMoved, rawMoved);
    if (genStockQty.Raw() != rawStockQty.Raw())
        Fail("FIFO stock quantities", genStockQty, rawStockQty);
    if (genStockValue.Raw() != rawStockValue.Raw())
        Fail("FIFO stock values", genStockValue, rawStockValue);
    std::printf("FIFO detail: %d movements, %zu joined rows of the generator's statement\n", FifoMovements, genRows);
    size_t sink = 0;
    RunAlternatingWithFloor(
        state, "FIFO valuation detail", RawRowsSide("raw FIFO walk", *c.Db, QByteArray(RawFifoSql), sink),
        ProgramRowsSide("layer procedures alone (floor)", c, QByteArray(FloorFifoSql), sink),
        GeneratorRowsSide(c, definition, 1, from, to, sink),
        Rounds);
    benchmark::DoNotOptimize(sink);
}

} // namespace

int main(int argc, char** argv)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--items=", 8) == 0)
            Items = std::max(1, std::atoi(argv[i] + 8));
        else if (std::strncmp(argv[i], "--rows=", 7) == 0)
            RowsPerItem = std::max(2, std::atoi(argv[i] + 7));
        else if (std::strncmp(argv[i], "--fifo=", 7) == 0)
            FifoMovements = std::max(40, std::atoi(argv[i] + 7));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    int large = 0;
    return GeneratedReportBenchMain(argc, argv, Rounds, large, 0, [] {
        RegisterComparison("InventoryValuationSummary", CompareValuation);
        RegisterComparison("InventoryStockCard", CompareStockCard);
        RegisterComparison("InventoryValuationDetFIFO", CompareFifo);
    });
}
