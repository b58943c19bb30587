// The standard-cost roll-up of a bill beside one raw recursive query computing the same cost, in
// one run: a five-level tree of 2,000 default bills (1, 5, 25, 125 and 1,844 of them), each
// needing two of each bill below it, two of a raw material and half an hour of a conversion
// cost. The raw side walks the tree in the database with a recursive query and sums the raw
// materials and hours times the quantities along the path; it rounds nothing and checks nothing
// (a bill leading back to itself would not end). Before the clock starts the two figures are
// compared: the bench stops when they differ. --bills=N (default 2000), --rounds=N timed rounds.

#include "BenchMain.h"
#include "BenchServer.h"

#include "core/BOMUtilities.h"
#include "core/NvDataAccess.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "support/CompanyFixture.h"

#include <vector>

namespace {

int BenchBills = 2000;
int BenchRounds = 4;

// Bills 1.. by level: each bill of a level under one of the level above, in turn.
void SeedBills(TIBDatabase& db, int bills)
{
    testsupport::CompanySession s(db);
    ExecSQLValues(s.Q, QStringLiteral("insert into PRODEXPENSE (EXPENSEID, EXPENSENO, DEFSTANDARDCOST) values (1, 'CC', 40)"));
    for (int r = 0; r < 50; ++r)
        ExecSQLValues(s.Q, QStringLiteral("insert into ITEM (ITEMNO, ITEMTYPE, INVENTORYGROUP, DEFSTANDARDCOST) values (?, 0, 0, ?)"),
                      {QStringLiteral("R%1").arg(r), QVariant::fromValue(Currency::FromString(QStringLiteral("%1.25").arg(r + 1)))});
    std::vector<int> sizes{1, 5, 25, 125};
    sizes.push_back(bills - 156);
    std::vector<std::vector<int>> levels;
    int next = 1;
    for (int size : sizes) {
        levels.emplace_back();
        for (int i = 0; i < size; ++i)
            levels.back().push_back(next++);
    }
    for (size_t l = 0; l < levels.size(); ++l) {
        for (size_t i = 0; i < levels[l].size(); ++i) {
            const int id = levels[l][i];
            ExecSQLValues(s.Q, QStringLiteral("insert into ITEM (ITEMNO, ITEMTYPE, INVENTORYGROUP) values (?, 0, 2)"),
                          {QStringLiteral("P%1").arg(id)});
            ExecSQLValues(s.Q, QStringLiteral("insert into PRODBOM (BOMID, BOMNO, ITEMNO, QTYBUILD, UNITRATIO, BOMISDEFAULT, "
                                              "SUSPENDED) values (?, ?, ?, 1, 1, 1, 0)"),
                          {id, QStringLiteral("BOM-%1").arg(id), QStringLiteral("P%1").arg(id)});
            int seq = 1;
            ExecSQLValues(s.Q, QStringLiteral("insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values "
                                              "(?, ?, ?, 2, 1)"),
                          {id, seq++, QStringLiteral("R%1").arg(id % 50)});
            if (l + 1 < levels.size())
                for (size_t c = i; c < levels[l + 1].size(); c += levels[l].size())
                    ExecSQLValues(s.Q, QStringLiteral("insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) "
                                                      "values (?, ?, ?, 2, 1)"),
                                  {id, seq++, QStringLiteral("P%1").arg(levels[l + 1][c])});
            ExecSQLValues(s.Q, QStringLiteral("insert into PRODBOMEXPENSE (BOMID, SEQ, PRODEXPENSEID, CONVHOUR) values (?, 1, 1, "
                                              "0.5)"),
                          {id});
        }
    }
    s.T.Commit();
}

Currency RollUp(TNvDatabase& nv)
{
    TNvTransaction tr;
    tr.SetDatabase(&nv);
    tr.StartTransaction();
    TBOMUtilities utilities(&nv, &tr);
    const Currency cost = utilities.GetBOMStandardCost(1, EncodeDate(2026, 1, 1), Currency(1));
    tr.Commit();
    return cost;
}

Currency RawQuery(TIBDatabase& db)
{
    testsupport::CompanySession s(db);
    ExecSQLValues(s.Q, QStringLiteral(
        "with recursive t (BOMID, F) as (select b.BOMID, cast(1 as numeric(18,4)) from PRODBOM b where b.BOMID = 1 union "
        "all select c.BOMID, cast(t.F * m.MATERIALQTY * m.UNITRATIO as numeric(18,4)) from t join PRODBOMMAT m on m.BOMID = "
        "t.BOMID join PRODBOM c on c.ITEMNO = m.MATERIALNO and c.BOMISDEFAULT = 1 and coalesce(c.SUSPENDED, 0) = 0) "
        "select sum(t.F * l.V) from t join (select m.BOMID, cast(m.MATERIALQTY * m.UNITRATIO * i.DEFSTANDARDCOST as "
        "numeric(18,4)) V from PRODBOMMAT m join ITEM i on i.ITEMNO = m.MATERIALNO where not exists (select 1 from PRODBOM c "
        "where c.ITEMNO = m.MATERIALNO and c.BOMISDEFAULT = 1) union all select e.BOMID, cast(e.CONVHOUR * x.DEFSTANDARDCOST "
        "as numeric(18,4)) from PRODBOMEXPENSE e join PRODEXPENSE x on x.EXPENSEID = e.PRODEXPENSEID) l on l.BOMID = t.BOMID"));
    const Currency cost = s.Q.Fields(0).AsCurrency();
    s.Q.Close();
    s.T.Commit();
    return cost;
}

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where)
{
    auto db = testsupport::OpenCompany(databaseName);
    SeedBills(*db, BenchBills);
    TNvDatabase nv;
    nv.Firebird()->AdoptDatabase(db.get());
    const Currency module = RollUp(nv);
    const Currency raw = RawQuery(*db);
    if (module != raw) {
        state.SkipWithError("the roll-up and the raw query do not give the same cost");
        nv.Firebird()->DetachDatabase();
        return;
    }
    std::printf("%s: both sides give %s for the tree of %d bills\n", where, qPrintable(module.ToString()), BenchBills);
    std::fflush(stdout);
    const TBenchSide reference{"raw_recursive_query", {}, [&] { RawQuery(*db); }};
    const TBenchSide measured{"bom_rollup", {}, [&] { RollUp(nv); }};
    const std::string what = std::string("standard cost of a five-level tree of bills, ") + where;
    RunAlternating(state, what.c_str(), reference, measured, BenchRounds);
    nv.Firebird()->DetachDatabase();
}

void BM_BOMRollUpEmbedded(benchmark::State& state) { RunBenchEmbedded(state, RunConfiguration); }

} // namespace

BENCHMARK(BM_BOMRollUpEmbedded)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--bills=", &BenchBills, 200}, {"--rounds=", &BenchRounds, 2}});
}
