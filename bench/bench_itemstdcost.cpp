// An item standard-cost adjustment of 10,000 items loaded from their default standard costs and
// saved through its module (one commit), beside raw inserts of the same rows (the header and one
// line per item) in one transaction on one prepared statement, in one run. Untimed before each
// module round: a new adjustment opened and its 10,000 items chosen (each line filled as the
// window fills it). Before the clock starts one adjustment of each side is saved and their lines
// compared: the bench stops when they differ. --items=N (default 10000), --rounds=N timed rounds.

#include "BenchMain.h"
#include "BenchServer.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "manufacturing/StandardCostDM.h"
#include "rtl/Currency.h"
#include "support/CompanyFixture.h"

#include <memory>

namespace {

int BenchItems = 10000;
int BenchRounds = 4;

QStringList SeedItems(TIBDatabase& db, int items)
{
    testsupport::CompanySession s(db);
    ExecSQLValues(s.Q, QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL, STDCOSTC, STDCOSTE) values (1, 'CLERK', 2, 1, 1)"));
    QStringList numbers;
    for (int i = 0; i < items; ++i) {
        const QString item = QStringLiteral("M%1").arg(i, 5, 10, QLatin1Char('0'));
        ExecSQLValues(s.Q, QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, DEFSTANDARDCOST) "
                                          "values (?, ?, 0, 0, ?)"),
                      {item, QStringLiteral("Bahan %1").arg(i),
                       QVariant::fromValue(Currency::FromString(QStringLiteral("%1.125").arg(i % 977 + 1)))});
        numbers << item;
    }
    s.T.Commit();
    return numbers;
}

// The lines of one adjustment as text, for the comparison of the two sides.
QStringList LinesOf(TIBDatabase& db, int id)
{
    testsupport::CompanySession s(db);
    QStringList lines;
    ExecSQLValues(s.Q, QStringLiteral("select ITEMNO, STANDARDCOST from ITEMSTANDARDCOSTDET where ID = ? order by ITEMNO"), {id});
    for (; !s.Q.Eof(); s.Q.Next())
        lines << s.Q.Fields(0).AsString() + QLatin1Char('|') + s.Q.Fields(1).AsCurrency().ToString();
    s.Q.Close();
    s.T.Commit();
    return lines;
}

struct RawSide {
    RawSide(TIBDatabase& db, const QStringList& items) : Db(db), Items(items) {}
    // The same rows: the header and one line per item at its default standard cost.
    int SaveOne()
    {
        testsupport::CompanySession s(Db);
        const int id = SelectInteger(s.Q, QStringLiteral("select StdCostID from Get_ItemStdCostID"));
        ExecSQLValues(s.Q, QStringLiteral("insert into ITEMSTANDARDCOST (ID, STDCOSTADJNO, STDCOSTADJDATE, EFFECTIVEDATE) values "
                                          "(?, ?, current_date, current_date)"),
                      {id, QStringLiteral("RAW-%1").arg(id)});
        for (int i = 0; i < Items.size(); ++i)
            ExecSQLValues(s.Q, QStringLiteral("insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST) values (?, ?, ?)"),
                          {id, Items[i], QVariant::fromValue(Currency::FromString(QStringLiteral("%1.125").arg(i % 977 + 1)))});
        s.Q.Close();
        s.T.Commit();
        return id;
    }
    TIBDatabase& Db;
    const QStringList& Items;
};

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where)
{
    auto db = testsupport::OpenCompany(databaseName);
    const QStringList items = SeedItems(*db, BenchItems);
    RawSide raw(*db, items);
    TdmItemStandardCost module(nullptr, false, 1, -1, nullptr, db.get());
    module.SetRegisterEvents(false);
    module.SetupDataSets();
    const auto prepare = [&] {
        module.OpenRecord(-1);
        module.SetNumbers(items);
    };
    const auto save = [&] {
        module.LoadDefaultCosts();
        if (!module.SaveData(true))
            throw std::runtime_error("the adjustment was not saved");
    };
    prepare();
    save();
    const int rawID = raw.SaveOne();
    if (LinesOf(*db, module.DocumentID()) != LinesOf(*db, rawID) || LinesOf(*db, rawID).size() != BenchItems) {
        state.SkipWithError("the module and the raw inserts do not write the same lines");
        return;
    }
    std::printf("%s: both sides write the same %d lines\n", where, BenchItems);
    std::fflush(stdout);
    const TBenchSide reference{"raw_inserts", {}, [&] { raw.SaveOne(); }};
    const TBenchSide measured{"adjustment_module", prepare, save};
    const std::string what = std::string("item standard-cost adjustment of the items' defaults, ") + where;
    RunAlternating(state, what.c_str(), reference, measured, BenchRounds);
}

void BM_ItemStdCostEmbedded(benchmark::State& state) { RunBenchEmbedded(state, RunConfiguration); }

} // namespace

BENCHMARK(BM_ItemStdCostEmbedded)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--items=", &BenchItems, 10}, {"--rounds=", &BenchRounds, 2}});
}
