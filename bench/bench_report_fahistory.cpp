// The fixed-asset history of 10,000 assets, each depreciated month by month for 60 months
// (January 2020 to December 2024), for the year 2024: the report generator's statement of the
// history report as the program builds it (the assets, each asset's history rows with its
// opening and closing balances, the settings at the end date, the period of each row) read to
// its last row, beside the raw SQL that computes the same figures, a GROUP BY over the assets'
// ledger rows (the balances before the year and each journal's cost, accumulated depreciation
// and expense in it) run through the client library's object API   (target: at most 3)
// and, as the measured floor, the same statement's sources alone: the assets joined with the
// history procedure, without the generator's further joins and columns. Before anything is timed
// the two sides' totals are compared: the bench stops when they differ. Each side has a warm-up,
// then the sides in turn, their order rotating; medians and ratios.
//
// The bench's definition leaves out the history's preset filter on disposed assets (a literal the
// raw reading does not bind; no asset here is disposed). Measured on 10,000 assets (a shared,
// loaded machine): raw GROUP BY 2.9 s, the history procedure alone 3.6 s (1.24), the generator's
// statement 8.9 s: a ratio of 3.03, 2.44 over the floor, which the report's further sources take
// (the settings at the end date, the period of every row, the account names, the custom fields).
//
// --assets=N (default 10000); BENCH_REPORT_ROUNDS=<n> sets the rounds (default 5).
#include "GeneratedReportBench.h"
#include "RawStatement.h"
#include "ReportBench.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "model/NvModelRegistration.h"
#include "model/NvObject.h"
#include "reports/other/FixedAssetReports.h"
#include "reports/other/OtherReports.h"
#include "rtl/Currency.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

int Assets = 10000;
int Rounds = 5;

const QString From = QStringLiteral("'2024-01-01'");
const QString To = QStringLiteral("'2024-12-31'");

// The raw side: per asset the balances before the year, then per journal of the year its
// movements on the asset, accumulated-depreciation and expense accounts.
const char* const RawSql =
    "SELECT G.FASSETID, 0, "
    "SUM(IIF(G.GLACCOUNT = F.ASSETACC, G.BASEAMOUNT, 0)), -SUM(IIF(G.GLACCOUNT = F.ACMDEPRACC, G.BASEAMOUNT, 0)), "
    "SUM(IIF(G.GLACCOUNT = F.DEPREXPACC, G.BASEAMOUNT, 0)) "
    "FROM GLHIST G JOIN FIXASSET F ON F.ASSETID = G.FASSETID WHERE G.TRANSDATE < '2024-01-01' AND F.PURCHASEDATE <= '2024-12-31' "
    "AND F.DISPOSED = 0 GROUP BY G.FASSETID "
    "UNION ALL "
    "SELECT G.FASSETID, G.GLHISTID, "
    "SUM(IIF(G.GLACCOUNT = F.ASSETACC, G.BASEAMOUNT, 0)), -SUM(IIF(G.GLACCOUNT = F.ACMDEPRACC, G.BASEAMOUNT, 0)), "
    "SUM(IIF(G.GLACCOUNT = F.DEPREXPACC, G.BASEAMOUNT, 0)) "
    "FROM GLHIST G JOIN FIXASSET F ON F.ASSETID = G.FASSETID WHERE G.TRANSDATE BETWEEN '2024-01-01' AND '2024-12-31' "
    "AND F.PURCHASEDATE <= '2024-12-31' AND F.DISPOSED = 0 GROUP BY G.FASSETID, G.GLHISTID";

// The floor: the history procedure of every asset, nothing joined to it.
const char* const FloorSql = "SELECT R.FA_ASSETCOST, R.FA_ACMDEPR, R.FA_DEPREXP, R.FA_OBCOST, R.FA_OBACM, R.FA_OBDEPR, R.ICODE "
                             "FROM FIXASSET F LEFT OUTER JOIN FA_REPORT(F.ASSETID, '2024-01-01', '2024-12-31') R ON R.FA_ID = F.ASSETID "
                             "WHERE F.PURCHASEDATE <= '2024-12-31' AND F.DISPOSED = 0";

struct Company : TGeneratedReportCompany {
    Company()
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        WriteCompanyAndClerk(q, 2020, "FAR");
        const char* setup[] = {
            "update or insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1101', 'Cash', 7, 1, 2) matching "
            "(GLACCOUNT)",
            "update or insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1801', 'Assets', 11, 3, 4) matching "
            "(GLACCOUNT)",
            "update or insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1802', 'Accumulated', 12, 5, 6) matching "
            "(GLACCOUNT)",
            "update or insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('6301', 'Depreciation', 19, 7, 8) matching "
            "(GLACCOUNT)",
            "insert into FAFISCAL (ASSETFISTYPE, FAFISDESC, FISRATE, FISESTLIFE, DEPRMETHOD) values (1, 'Kelompok 1', 25, '4', 11)",
            "insert into FASETTYP (ASSETTYPE, FATYPEDESC, AFISTYPEID) values (1, 'Kendaraan', 1)",
        };
        for (const char* sql : setup)
            ExecSQLValues(q, QString::fromLatin1(sql));
        // Every asset bought on 5 January 2020 for 60 months: its acquisition journal, then one
        // depreciation voucher a month (expense debited, accumulated depreciation credited).
        RunStatementWithoutParams(
            q, QStringLiteral(
                   "execute block as declare i integer = 1; declare m integer; declare c numeric(18,4); declare d numeric(18,4); "
                   "declare t date; begin while (i <= %1) do begin c = 60000 + mod(i * 7919, 50000); d = c / 60; "
                   "insert into FIXASSET (ASSETID, ASSETCODE, ASSETNAME, ASSETTYPE, PURCHASEDATE, USAGEDATE, DEPMETHOD, ASSETCOST, RESIDU, "
                   "ESTIMATEDLIFE, ASSETACC, ACMDEPRACC, DEPREXPACC, DISPOSED, QUANTITY, WITHFIRSTYEAR, FISASSET, INTANGIBLE, "
                   "ACQUISITIONHISTID, LASTJOURNALDATE) values (:i, 'FA-' || :i, 'Asset', 1, '2020-01-05', '2020-01-05', 11, :c, 0, 60, "
                   "'1801', '1802', '6301', 0, 1, 0, 1, 0, :i * 100, '2024-12-31'); "
                   "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, "
                   "FASSETID) values (:i * 100, 0, '1801', 2020, 1, 'FA', 'ACQ', '2020-01-05', :c, :c, :i); "
                   "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, "
                   "FASSETID) values (:i * 100, 1, '1101', 2020, 1, 'FA', 'ACQ', '2020-01-05', -:c, -:c, :i); "
                   "m = 1; while (m <= 60) do begin "
                   "t = dateadd(-1 day to dateadd(m month to date '2020-01-01')); "
                   "insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, GLYEAR, GLPERIOD, TRANSDESCRIPTION, JVAMOUNT, POSTED, "
                   "GLHISTID) values (:i * 100 + :m, 'DP-' || (:i * 100 + :m), 'FA', 'DPR', :t, extract(year from :t), "
                   "extract(month from :t), 'Depreciation', :d, 0, :i * 100 + :m); "
                   "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, "
                   "FASSETID, INVOICEID) values (:i * 100 + :m, 0, '6301', extract(year from :t), extract(month from :t), 'GL', 'JV', :t, :d, :d, :i, "
                   ":i * 100 + :m); "
                   "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, "
                   "FASSETID, INVOICEID) values (:i * 100 + :m, 1, '1802', extract(year from :t), extract(month from :t), 'GL', 'JV', :t, -:d, -:d, "
                   ":i, :i * 100 + :m); "
                   "m = m + 1; end i = i + 1; end end")
                   .arg(Assets));
        q.Close();
        SignInClerk();
    }
};

// The totals of cost, accumulated depreciation and expense including the opening balances.
struct Totals {
    Currency Cost, Accumulated, Expense;
    bool operator==(const Totals&) const = default;
};


Totals RawTotals(Company& c, size_t& rows)
{
    Totals t;
    rows = 0;
    ReadRawRows(*c.Db, QByteArray(RawSql), [&](TRawSelect& s) {
        t.Cost += s.Amount(2);
        t.Accumulated += s.Amount(3);
        t.Expense += s.Amount(4);
        ++rows;
    });
    return t;
}

// The two sides' totals compared, then the sides timed.
void Compare(benchmark::State& state)
{
    static Company c;
    // The preset filter on disposed assets is a bound literal, which the raw reading cannot bind: it
    // is taken off (no asset of the bench is disposed).
    const QByteArray definition =
        ReportClassDefinition<TNvxReportFixedAssetHist>(EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), [](const TRptNode& root) {
            root.Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("FIXASSET.DISPOSED")).List("FILTERS").Clear();
        });
    // The cost, accumulated depreciation and expense columns with their opening balances.
    const TGeneratedSql generated = GeneratedSql(c.Db.get(), c.Tr.get(), definition, {4, 5, 7}, From, To);
    size_t rawRows = 0;
    const Totals raw = RawTotals(c, rawRows);
    Totals fromGenerator;
    size_t generatorRows = 0;
    ReadProgramRows(c, generated.Sql, [&](TIBSQL& q) {
        fromGenerator.Cost += q.Fields(int(generated.Places[0])).AsCurrency();
        fromGenerator.Accumulated += q.Fields(int(generated.Places[1])).AsCurrency();
        fromGenerator.Expense += q.Fields(int(generated.Places[2])).AsCurrency();
        ++generatorRows;
    });
    // The generator's rows carry the opening balances on each asset's first row.
    Totals opening;
    ReadProgramRows(c, QByteArray("SELECT SUM(R.FA_OBCOST), SUM(R.FA_OBACM), SUM(R.FA_OBDEPR) FROM FIXASSET F LEFT JOIN "
                                  "FA_REPORT(F.ASSETID, '2024-01-01', '2024-12-31') R ON R.FA_ID = F.ASSETID WHERE R.ICODE = -1"),
                [&](TIBSQL& q) {
                    opening.Cost = q.Fields(0).AsCurrency();
                    opening.Accumulated = q.Fields(1).AsCurrency();
                    opening.Expense = q.Fields(2).AsCurrency();
                });
    fromGenerator.Cost += opening.Cost;
    fromGenerator.Accumulated += opening.Accumulated;
    fromGenerator.Expense += opening.Expense;
    if (!(fromGenerator == raw))
        throw std::runtime_error("the generator's history and the raw sums differ: cost " + fromGenerator.Cost.ToString().toStdString() +
                                 " against " + raw.Cost.ToString().toStdString());
    std::printf("%d assets: %zu rows of the generator's statement, %zu of the raw GROUP BY\n", Assets, generatorRows, rawRows);
    size_t sink = 0;
    RunAlternatingWithFloor(
        state, "fixed-asset history", {"raw GROUP BY", nullptr, [&] { sink += RawTotals(c, rawRows).Cost.Raw() != 0; }},
        ProgramRowsSide("history procedure alone (floor)", c, QByteArray(FloorSql), sink),
        GeneratorRowsSide(c, definition, {4, 5, 7}, From, To, sink),
        Rounds);
    benchmark::DoNotOptimize(sink);
}

} // namespace

int main(int argc, char** argv)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--assets=", 9) == 0)
            Assets = std::max(1, std::atoi(argv[i] + 9));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    int largeRows = 0;
    return GeneratedReportBenchMain(argc, argv, Rounds, largeRows, 0, [] {
        if (TRegisterObject::Instance().Count() == 0)
            RegisterBusinessObjects();
        RegisterOtherReports();
        RegisterComparison("FixedAssetHistory/Generated_vs_Raw", [](benchmark::State& state) {
            try {
                Compare(state);
            } catch (const Firebird::FbException& e) {
                throw std::runtime_error(RawErrorText(e));
            }
        });
    });
}
