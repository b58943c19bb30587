// The item list beside a plain select through the program's statement layer (TIBSQL), in one
// run: a company of 100,000 items (a tenth with stock history), opened by the item module in list
// mode with every column the list window shows, beside the same select of the same columns in
// the same order fetched whole into memory. --rows=N items (default 100000), --rounds=N timed
// rounds per side.

#include "BenchMain.h"

#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/ItemDM.h"
#include "inventory/ItemText.h"
#include "rtl/Currency.h"
#include "support/CompanyFixture.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int BenchItemRows = 100000;
int BenchItemRounds = 6;

void SeedItems(TIBDatabase& db, int rows)
{
    testsupport::CompanySession s(db);
    ExecSQLValues(s.Q, QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME) values (1, 'Pusat')"));
    RunStatementWithoutParams(s.Q, QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNITPRICE, SUSPENDED, ISROOT, "
                                 "INDENTLEVEL, LFT, RGT) values ('BRG-' || lpad(:i, 6, '0'), 'Barang nomor ' || :i, "
                                 "mod(:i, 3), 'PCS', mod(:i * 37, 100000) + 0.5, 0, 0, 0, 2 * :i + 2, 2 * :i + 3); "
                                 "if (mod(:i, 10) = 0) then insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, "
                                 "COST, TXTYPE, WAREHOUSEID) values (:i + 1, 'BRG-' || lpad(:i, 6, '0'), '2026-01-01', "
                                 "mod(:i, 70) + 1, 1000, 'A', 1); "
                                 "i = i + 1; end end")
                                 .arg(rows));
    ExecSQLValues(s.Q, QStringLiteral("delete from ITEMHIST_UPDATE"));
    // The company counts its items as the item module keeps the count.
    ExecSQLValues(s.Q, QStringLiteral("update COMPANY set TOTALITEMCOUNT = %1").arg(rows));
    ExecSQLValues(s.Q, QStringLiteral("insert into COMPANY (COMPANYNO, COMPANYNAME, TOTALITEMCOUNT) select 1, 'PT Sinar', %1 "
                                      "from RDB$DATABASE where not exists (select 1 from COMPANY)").arg(rows));
    s.T.Commit();
}

struct RawRow {
    QString No, Description, TypeName, Unit;
    Currency Price, Qty;
};

void BM_ItemListOpen(benchmark::State& state)
{
    testsupport::TempCompany company;
    auto db = testsupport::OpenCompany(company.Path());
    SeedItems(*db, BenchItemRows);
    std::vector<RawRow> raw;
    int shown = 0;
    // The statement a new list reads with, taken from a list-mode module.
    QString listText;
    {
        TdmItem dm(nullptr, 1, QString(), 1, nullptr, db.get());
        dm.ConnectDatabase(true);
        listText = dm.ListSelectText(false);
    }
    const TBenchSide reference{"plain_select_TIBSQL", [&] { raw.clear(); },
                               [&] {
                                   testsupport::CompanySession s(*db);
                                   s.Q.Close();
                                   s.Q.SetSQLText(listText);
                                   s.Q.ParamByName(QStringLiteral("T0")).SetAsString(ItemText::TYPE_INVENTORY.Text());
                                   s.Q.ParamByName(QStringLiteral("T1")).SetAsString(ItemText::TYPE_NON_INVENTORY.Text());
                                   s.Q.ParamByName(QStringLiteral("T2")).SetAsString(ItemText::TYPE_SERVICE.Text());
                                   s.Q.ParamByName(QStringLiteral("T3")).SetAsString(ItemText::TYPE_GROUPING.Text());
                                   s.Q.ExecQuery();
                                   for (; !s.Q.Eof(); s.Q.Next())
                                       raw.push_back({s.Q.Fields(0).AsString(), s.Q.Fields(1).AsString(),
                                                      s.Q.Fields(2).AsString(), s.Q.Fields(3).AsString(),
                                                      s.Q.Fields(4).AsCurrency(), s.Q.Fields(5).AsCurrency()});
                                   s.Q.Close();
                                   s.T.Commit();
                               }};
    const TBenchSide measured{"item_list", nullptr, [&] {
                                  TdmItem dm(nullptr, 1, QString(), 1, nullptr, db.get());
                                  dm.ConnectDatabase(true);
                                  dm.OpenList();
                                  shown = dm.tblList().RecordCount();
                              }};
    RunAlternating(state, "item list of 100,000 items", reference, measured, BenchItemRounds);
    if (shown != int(raw.size()) || shown != BenchItemRows)
        state.SkipWithError("the two sides read different rows");
}

} // namespace

BENCHMARK(BM_ItemListOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--rows=", &BenchItemRows}, {"--rounds=", &BenchItemRounds}});
}
