// The totals of a work price analysis nested five deep, 200 lines at every level (at each level
// above the lowest one line holds the analysis below, the others materials and labour costs),
// through the price analysis data module (the window's open of the analysis: its three line sets
// read at today's prices, each sub-analysis priced by the database's recursive procedure, and the
// sums worked exactly and rounded once) beside the raw recursive computation of the same cost and
// price on the client library's object API (one call of the procedure GETPPASTDCOST). Before the
// clock starts both sides' figures are compared: the bench stops when they differ. The module is
// made once, as a clerk's open window is, and reopens the analysis each time. Medians over the
// rounds and their ratio are printed. --rounds=N (default 8).

#include "BenchMain.h"
#include "BenchServer.h"
#include "RawStatement.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "projects/PriceAnalysisDM.h"
#include "rtl/SysUtils.h"
#include "support/CompanyFixture.h"

namespace {

int BenchRounds = 8;
constexpr int Levels = 5;
constexpr int LinesPerLevel = 200;
constexpr int Items = 100;
constexpr int Costs = 50;

// Items and labour costs with their adjustments in force, and the five analyses (ID 1 on top).
void Seed(TIBDatabase& db)
{
    testsupport::CompanySession s(db);
    ExecSQLValues(s.Q, QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL, PROJANALYSISC, PROJANALYSISE) values "
                                      "(1, 'CLERK', 2, 1, 1)"));
    ExecSQLValues(s.Q, QStringLiteral("insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values "
                                      "(1, 'M-1', '2020-01-01', '2020-01-01')"));
    ExecSQLValues(s.Q, QStringLiteral("insert into PROJECTSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values "
                                      "(1, 'S-1', '2020-01-01', '2020-01-01')"));
    for (int i = 0; i < Items; ++i) {
        const QString item = QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0'));
        ExecSQLValues(s.Q, QStringLiteral("insert into Item (ItemNo, ItemType, ItemDescription, Unit1, Unit2, Ratio2) values "
                                          "(?, 0, ?, 'KG', 'ZAK', 40)"),
                      {item, item});
        ExecSQLValues(s.Q, QStringLiteral("insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1) values (1, ?, ?, ?)"),
                      {item, QVariant::fromValue(Currency::FromString(QStringLiteral("%1.3333").arg(1000 + i))),
                       QVariant::fromValue(Currency::FromString(QStringLiteral("%1.125").arg(1200 + i)))});
    }
    for (int c = 1; c <= Costs; ++c) {
        ExecSQLValues(s.Q, QStringLiteral("insert into ProjectCost (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, UNIT) values "
                                          "(?, ?, ?, 0, 'OH')"),
                      {c, QStringLiteral("L%1").arg(c), QStringLiteral("Labour %1").arg(c)});
        ExecSQLValues(s.Q, QStringLiteral("insert into PROJECTSTANDARDCOSTDET (ID, COSTID, STANDARDCOST, PRICE1) values (1, ?, ?, ?)"),
                      {c, QVariant::fromValue(Currency::FromString(QStringLiteral("%1.5").arg(50000 + c))),
                       QVariant::fromValue(Currency::FromString(QStringLiteral("%1.25").arg(60000 + c)))});
    }
    // Every analysis first: a line holding the analysis below names it.
    for (int level = 1; level <= Levels; ++level)
        ExecSQLValues(s.Q, QStringLiteral("insert into PROJECTPRICEANALYSIS (ID, ANALYSISNO, DESCRIPTION, SUSPENDED) values (?, ?, ?, 0)"),
                      {level, QStringLiteral("P-%1").arg(level), QStringLiteral("Level %1").arg(level)});
    for (int level = 1; level <= Levels; ++level) {
        int seq = 0;
        if (level < Levels)
            ExecSQLValues(s.Q, QStringLiteral("insert into PPAMULTI (ID, SEQ, PPAID, QUANTITY) values (?, ?, ?, 1.25)"),
                          {level, ++seq, level + 1});
        const int materials = (LinesPerLevel - seq) / 2;
        for (int m = 0; m < materials; ++m)
            ExecSQLValues(s.Q, QStringLiteral("insert into PPAMATERIAL (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO) values (?, ?, ?, ?, ?, ?)"),
                          {level, ++seq, QStringLiteral("M%1").arg(m % Items, 3, 10, QLatin1Char('0')),
                           QVariant::fromValue(Currency::FromString(QStringLiteral("0.%1").arg(1000 + m))),
                           m % 2 ? QStringLiteral("ZAK") : QStringLiteral("KG"),
                           QVariant::fromValue(Currency(m % 2 ? 40 : 1))});
        while (seq < LinesPerLevel)
            ExecSQLValues(s.Q, QStringLiteral("insert into PPACOST (ID, SEQ, COSTID, QUANTITY, UNIT) values (?, ?, ?, ?, 'OH')"),
                          {level, ++seq, 1 + seq % Costs, QVariant::fromValue(Currency::FromString(QStringLiteral("0.0%1").arg(100 + seq)))});
    }
    s.T.Commit();
}

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where)
{
    auto db = testsupport::OpenCompany(databaseName);
    Seed(*db);
    TdmPriceAnalysis module(nullptr, db.get(), nullptr, 1, 1, false);
    module.SetupDataSets();
    TRawCounts counts;
    TRawTransaction tra(db->Handle(), counts, TRawTransaction::WaitingReader);
    TRawStatement raw(db->Handle(), tra.Handle(), "select STANDARDCOST, PRICE1 from GETPPASTDCOST(?, current_date)", counts);
    Currency rawCost, rawPrice;
    const auto runRaw = [&] {
        raw.SetInt(0, 1);
        raw.ForEachRow(tra.Handle(), [&] {
            rawCost = raw.AmountColumn(0);
            rawPrice = raw.AmountColumn(1);
        });
    };
    runRaw();
    module.OpenAnalysis(1);
    const TPPATotals t = module.Totals();
    if (t.Cost != rawCost || t.Price != rawPrice) {
        state.SkipWithError("the module and the recursive procedure do not give the same cost and price");
        return;
    }
    std::printf("%s: both sides give cost %s and price %s for %d levels of %d lines\n", where, qPrintable(t.Cost.ToString()),
                qPrintable(t.Price.ToString()), Levels, LinesPerLevel);
    std::fflush(stdout);
    const TBenchSide reference{"raw_recursive_procedure", nullptr, runRaw};
    const TBenchSide measured{"price_analysis_totals", nullptr, [&] { module.OpenAnalysis(1); }};
    const std::string what = std::string("totals of a price analysis nested five deep, ") + where;
    RunAlternating(state, what.c_str(), reference, measured, BenchRounds);
}

void BM_PriceAnalysisTotalsEmbedded(benchmark::State& state) { RunBenchEmbedded(state, RunConfiguration); }

} // namespace

BENCHMARK(BM_PriceAnalysisTotalsEmbedded)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--rounds=", &BenchRounds, 2}});
}
