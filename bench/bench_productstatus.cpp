// The product and material status of many items beside the raw queries that read the same
// figures, in one run: --items=N stock items (default 100,000) of the four production types, a
// default bill for every finished good needing two materials and a work-in-process item, stock
// for every other item, open purchase-order lines for every third, sales-order lines for every
// fourth and open jobs with their planned materials, a release and a result. The reference runs
// the statements the module runs (bills, items, on hand, purchases, jobs' products and materials,
// sales) and reads their rows; the module also finds each row's item, works out the balances, the
// explosion through the default bills and the suggestions. Before the clock starts, one item's
// figures are compared with a plain sum. --rounds=N timed rounds.

#include "BenchMain.h"
#include "BenchServer.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "manufacturing/ProductMaterialStatus.h"
#include "rtl/Currency.h"
#include "support/CompanyFixture.h"

namespace {

int StatusItems = 100000;
int StatusRounds = 4;

void SeedStatus(TIBDatabase& db, int items)
{
    testsupport::CompanySession s(db);
    s.Q.SetParamCheck(false);
    ExecSQLValues(s.Q, QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME) values (1, 'Pusat')"));
    const auto block = [&](const QString& body) {
        s.Q.Close();
        s.Q.SetSQLText(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin %2 i = i + 1; end end")
                           .arg(items)
                           .arg(body));
        s.Q.ExecQuery();
        s.Q.Close();
    };
    block(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, MINIMUMQTY) values ('I' || :i, 'Item ' || :i, "
                         "0, mod(:i, 4), mod(:i, 7));"));
    // A default bill for every finished good (type 3): two raw materials and a work-in-process item.
    block(QStringLiteral("if (mod(i, 4) = 3) then begin insert into PRODBOM (BOMID, BOMNO, ITEMNO, QTYBUILD, MINQTY, UNITRATIO, "
                         "BOMISDEFAULT, SUSPENDED) values (:i, 'B' || :i, 'I' || :i, 2, 5, 1, 1, 0); insert into PRODBOMMAT (BOMID, SEQ, "
                         "MATERIALNO, MATERIALQTY, UNITRATIO) values (:i, 1, 'I' || (:i - 3), 3, 1); insert into PRODBOMMAT (BOMID, SEQ, "
                         "MATERIALNO, MATERIALQTY, UNITRATIO) values (:i, 2, 'I' || (:i - 2), 1.5, 1); insert into PRODBOMMAT (BOMID, SEQ, "
                         "MATERIALNO, MATERIALQTY, UNITRATIO) values (:i, 3, 'I' || (:i - 1), 1, 1); end"));
    block(QStringLiteral("if (mod(i, 2) = 0) then insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, WAREHOUSEID, TXTYPE) "
                         "values (:i + 1, 'I' || :i, '2026-01-10', mod(:i, 13) + 1, 10, 1, 'P');"));
    block(QStringLiteral("if (mod(i, 3) = 0) then insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QTYRECV, CLOSED) values "
                         "(1, :i, 'I' || :i, 9, 1, 2, 0);"));
    block(QStringLiteral("if (mod(i, 4) = 0 or mod(i, 4) = 3) then insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QTYSHIPPED, "
                         "CLOSED) values (1, :i, 'I' || :i, 11, 1, 1, 0);"));
    block(QStringLiteral("if (mod(i, 40) = 3) then begin insert into WODET (ID, WOID, ITEMNO, QUANTITY, UNITRATIO, STATUS) values (:i, 1, "
                         "'I' || :i, 4, 1, 0); insert into WODETMAT (WODETID, SEQ, ITEMNO, QUANTITY, UNITRATIO) values (:i, 1, "
                         "'I' || (:i - 3), 6, 1); insert into MATRLS (ID, RELEASENO, WOID, WODETID) values (:i, 'R' || :i, 1, :i); "
                         "insert into MATRLSDET (ID, SEQ, ITEMNO, QUANTITY, UNITRATIO) values (:i, 1, 'I' || (:i - 3), 2, 1); "
                         "insert into PRODRESULT (ID, RESULTNO, WOID, WODETID) values (:i, 'H' || :i, 1, :i); insert into PRODRESULTDET "
                         "(ID, SEQ, ITEMNO, QUANTITY, UNITRATIO, PORTION) values (:i, 1, 'I' || :i, 1, 1, 25); end"));
    s.T.Commit();
}

// The statements the module runs, their rows read and nothing else done.
const char* const RawStatusStatements[] = {
    "select b.BOMID, b.BOMNO, b.ITEMNO, d.MATERIALNO, d.MATERIALQTY, d.UNITRATIO, b.QTYBUILD, b.UNITRATIO from PRODBOM b join PRODBOMMAT d "
    "on d.BOMID = b.BOMID where b.BOMISDEFAULT = 1 and b.ITEMNO is not null and d.MATERIALNO is not null order by b.ITEMNO, b.BOMID, d.SEQ",
    "select a.ITEMNO, a.ITEMDESCRIPTION, a.INVENTORYGROUP, a.INDENTLEVEL, a.MINIMUMQTY from ITEM a where a.ITEMTYPE = 0 and not "
    "exists (select 1 from ITEM c where c.PARENTITEM = a.ITEMNO) order by a.INVENTORYGROUP desc, a.ITEMNO",
    "select b.ITEMNO, b.MINQTY, b.UNITRATIO from PRODBOM b where b.BOMISDEFAULT = 1 and b.ITEMNO is not null order by b.ITEMNO, b.BOMID",
    "select h.ITEMNO, sum(h.QUANTITY) from ITEMHIST h where h.TXDATE <= (select coalesce(max(TXDATE), current_date) from ITEMHIST) "
    "group by h.ITEMNO",
    "select d.ITEMNO, sum(cast((d.QUANTITY - d.QTYRECV) * coalesce(nullif(d.UNITRATIO, 0), 1) as numeric(18,4))) from PODET d where "
    "d.QUANTITY > d.QTYRECV and coalesce(d.CLOSED, 0) = 0 group by d.ITEMNO",
    "select d.ID, d.ITEMNO, cast(d.QUANTITY * coalesce(nullif(d.UNITRATIO, 0), 1) as numeric(18,4)) from WODET d where d.STATUS = 0 "
    "and d.ITEMNO is not null",
    "select coalesce(md.WODETID, m.WODETID), md.ITEMNO, sum(cast(md.QUANTITY * coalesce(nullif(md.UNITRATIO, 0), 1) as numeric(18,4))) "
    "from PRODRESULT m join PRODRESULTDET md on md.ID = m.ID where md.PORTION > 0 group by 1, 2",
    "select d.ID, dm.ITEMNO, sum(cast(dm.QUANTITY * coalesce(nullif(dm.UNITRATIO, 0), 1) as numeric(18,4))) from WODET d join WODETMAT dm "
    "on dm.WODETID = d.ID where d.STATUS = 0 group by d.ID, dm.ITEMNO",
    "select coalesce(md.WODETID, m.WODETID), md.ITEMNO, sum(cast(md.QUANTITY * coalesce(nullif(md.UNITRATIO, 0), 1) as numeric(18,4))) "
    "from MATRLS m join MATRLSDET md on md.ID = m.ID group by 1, 2",
    "select d.ITEMNO, sum(cast((d.QUANTITY - d.QTYSHIPPED) * coalesce(nullif(d.UNITRATIO, 0), 1) as numeric(18,4))) from SODET d where "
    "d.QUANTITY > d.QTYSHIPPED and coalesce(d.CLOSED, 0) = 0 group by d.ITEMNO",
};

int RawStatus(TIBDatabase& db)
{
    testsupport::CompanySession s(db);
    int rows = 0;
    for (const char* sql : RawStatusStatements) {
        ExecSQLValues(s.Q, QString::fromLatin1(sql));
        for (; !s.Q.Eof(); s.Q.Next()) {
            for (int f = 0; f < s.Q.FieldCount(); ++f)
                (void)s.Q.Fields(f).AsString();
            ++rows;
        }
        s.Q.Close();
    }
    s.T.Commit();
    return rows;
}

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where)
{
    auto db = testsupport::OpenCompany(databaseName);
    SeedStatus(*db, StatusItems);
    TModulProductMaterialStatus module(db.get());
    module.Load();
    // One finished good's on hand and sales against plain sums before the clock starts.
    {
        testsupport::CompanySession s(*db);
        const Currency onHand = SelectCurrency(s.Q, QStringLiteral("select coalesce(sum(QUANTITY), 0) from ITEMHIST where ITEMNO = 'I4'"));
        const Currency sales = SelectCurrency(s.Q, QStringLiteral("select coalesce(sum(QUANTITY - QTYSHIPPED), 0) from SODET where ITEMNO = 'I4'"));
        s.T.Commit();
        const TProductMaterialStatCol* item = module.Table().Find(QStringLiteral("I4"));
        if (!item || item->OnHand != onHand || item->OnSales != sales || module.Table().Count() != StatusItems) {
            state.SkipWithError("the module's figures differ from the plain sums");
            return;
        }
    }
    std::printf("%s: %d items loaded, %d raw rows read\n", where, module.Table().Count(), RawStatus(*db));
    std::fflush(stdout);
    const TBenchSide reference{"raw_status_queries", {}, [&] { RawStatus(*db); }};
    const TBenchSide measured{"product_material_status", {}, [&] { module.Load(); }};
    const std::string what = std::string("product and material status of ") + std::to_string(StatusItems) + " items, " + where;
    RunAlternating(state, what.c_str(), reference, measured, StatusRounds);
}

void BM_ProductStatusEmbedded(benchmark::State& state) { RunBenchEmbedded(state, RunConfiguration); }

} // namespace

BENCHMARK(BM_ProductStatusEmbedded)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--items=", &StatusItems, 100}, {"--rounds=", &StatusRounds, 2}});
}
