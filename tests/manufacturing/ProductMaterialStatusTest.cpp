// The product and material status over a company with a chair (finished good) made by its default
// bill from wood and a frame (work in process), the frame by its own bill from nails, stock, purchase
// and sales orders, an open job with a release and a result and a closed one: every item's figures
// equal plain SQL over the orders, jobs and item history, and what the shortages suggest follows
// through the bills; the view's sections, filters and sorting; the stored figures per connection.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "manufacturing/ProdMatStatDM.h"
#include "manufacturing/ProductMaterialStatus.h"
#include "manufacturing/ProductionText.h"
#include "rtl/Format.h"

using namespace ledgertest;
using testsupport::RowsOnFile;

namespace {

class ProductMaterialStatusTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : {
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1) values ('P', 'Kursi', 0, 3, 'PCS')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1) values ('Q', 'Meja', 0, 3, 'PCS')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1) values ('W', 'Rangka', 0, 2, 'PCS')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, MINIMUMQTY) values ('M1', 'Kayu', 0, 0, "
                 "'KG', 10)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, MINIMUMQTY) values ('M2', 'paku', 0, 1, "
                 "'PCS', 30)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1) values ('N', 'Ongkos', 1, 0, 'PCS')",
                 // The chair: 3 kg of wood and a frame per 2 chairs, at least 4 a run.
                 "insert into PRODBOM (BOMID, BOMNO, ITEMNO, QTYBUILD, MINQTY, UNITRATIO, BOMISDEFAULT, SUSPENDED) values (1, 'B-1', "
                 "'P', 2, 4, 1, 1, 0)",
                 "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (1, 1, 'M1', 3, 1)",
                 "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (1, 2, 'W', 1, 1)",
                 // The frame: 2 nails each.
                 "insert into PRODBOM (BOMID, BOMNO, ITEMNO, QTYBUILD, MINQTY, UNITRATIO, BOMISDEFAULT, SUSPENDED) values (2, 'B-2', "
                 "'W', 1, 0, 1, 1, 0)",
                 "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (2, 1, 'M2', 2, 1)",
                 // A bill that is not the default one counts for nothing.
                 "insert into PRODBOM (BOMID, BOMNO, ITEMNO, QTYBUILD, MINQTY, UNITRATIO, BOMISDEFAULT, SUSPENDED) values (3, 'B-3', "
                 "'Q', 1, 0, 1, 0, 0)",
                 "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (3, 1, 'M1', 100, 1)",
                 // Purchase orders: 6 kg still to come, 2 dozen nails; a closed line and a received one count for nothing.
                 "insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QTYRECV, CLOSED) values (1, 1, 'M1', 10, 1, 4, 0)",
                 "insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QTYRECV, CLOSED) values (1, 2, 'M2', 2, 12, 0, 0)",
                 "insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QTYRECV, CLOSED) values (1, 3, 'M1', 50, 1, 0, 1)",
                 "insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QTYRECV, CLOSED) values (1, 4, 'M1', 5, 1, 5, 0)",
                 // Sales orders: 8 chairs and 2 tables still to ship.
                 "insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QTYSHIPPED, CLOSED) values (1, 1, 'P', 9, 1, 1, 0)",
                 "insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QTYSHIPPED, CLOSED) values (1, 2, 'Q', 2, 1, 0, 0)",
                 "insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QTYSHIPPED, CLOSED) values (1, 3, 'Q', 7, 1, 0, 1)",
                 // An open job of 2 chairs planning 3 kg of wood, 1 released and 1 chair made; a closed job of 5.
                 "insert into WODET (ID, WOID, ITEMNO, QUANTITY, UNITRATIO, STATUS) values (1, 1, 'P', 2, 1, 0)",
                 "insert into WODETMAT (WODETID, SEQ, ITEMNO, QUANTITY, UNITRATIO) values (1, 1, 'M1', 3, 1)",
                 "insert into WODET (ID, WOID, ITEMNO, QUANTITY, UNITRATIO, STATUS) values (2, 1, 'P', 5, 1, 2)",
                 "insert into WODETMAT (WODETID, SEQ, ITEMNO, QUANTITY, UNITRATIO) values (2, 1, 'M1', 40, 1)",
                 "insert into MATRLS (ID, RELEASENO, WOID, WODETID) values (1, 'R-1', 1, 1)",
                 "insert into MATRLSDET (ID, SEQ, ITEMNO, QUANTITY, UNITRATIO) values (1, 1, 'M1', 1, 1)",
                 "insert into PRODRESULT (ID, RESULTNO, WOID, WODETID) values (1, 'H-1', 1, 1)",
                 "insert into PRODRESULTDET (ID, SEQ, ITEMNO, QUANTITY, UNITRATIO, PORTION) values (1, 1, 'P', 1, 1, 50)",
             })
            Exec(QString::fromLatin1(s));
        Exec(Stock(9001, "P", "1"));
        Exec(Stock(9002, "M1", "20"));
        Exec(Stock(9003, "M2", "3"));
        Commit();
    }
    static QString Stock(int histID, const char* item, const char* quantity)
    {
        return QStringLiteral("insert into ITEMBALTEMP (ITEMHISTID, ITEMNO, NEWQTY, OLDQTY, INVERT, GLYEAR, GLPERIOD, TRANSTYPE, "
                              "TRANSDATE, COST, COSTAVR, NEWWAREHOUSE, OLDWAREHOUSE, QTYCONTROL) values (%1, '%2', %3, 0, 0, "
                              "2026, 1, 'P', '2026-01-10', 1000, 1000, 1, 1, 0)")
            .arg(histID)
            .arg(QString::fromLatin1(item), QString::fromLatin1(quantity));
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    // The figure of the item by plain SQL (empty for none).
    Currency Plain(const QString& sql, const QString& item)
    {
        const QStringList r = Rows(QString(sql).replace(QLatin1String("$ITEM"), QStringLiteral("'%1'").arg(item)));
        return r.isEmpty() || r.first().isEmpty() || r.first() == QLatin1String("<null>") ? Currency() : Currency::FromString(r.first());
    }
    static Currency C(const char* v) { return Currency::FromString(QString::fromLatin1(v)); }
    // The item's figures as the module holds them: on hand, on purchase, product WO, material WO,
    // on sales, component required, min production, required to produce, to order, reorder, to produce.
    static QStringList Figures(const TProductMaterialStatCol& c)
    {
        QStringList out;
        for (Currency v : {c.OnHand, c.OnPurchase, c.ProjectedWO, c.AllocatedWO, c.OnSales, c.CompRequired, c.MinQtyProduce, c.ReqToProduce,
                           c.ReqToOrder, c.ToOrder, c.ToProduce})
            out << v.ToString();
        return out;
    }
};

const char* const PlainOnHand = "select sum(QUANTITY) from ITEMHIST where ITEMNO = $ITEM";
const char* const PlainOnPurchase = "select sum((QUANTITY - QTYRECV) * UNITRATIO) from PODET where ITEMNO = $ITEM and CLOSED = 0 and "
                                    "QUANTITY > QTYRECV";
const char* const PlainOnSales = "select sum((QUANTITY - QTYSHIPPED) * UNITRATIO) from SODET where ITEMNO = $ITEM and CLOSED = 0 and "
                                 "QUANTITY > QTYSHIPPED";
const char* const PlainProjected =
    "select sum(maxvalue(0, w.QUANTITY * w.UNITRATIO - coalesce((select sum(r.QUANTITY * r.UNITRATIO) from PRODRESULTDET r join PRODRESULT h "
    "on h.ID = r.ID where h.WODETID = w.ID and r.ITEMNO = w.ITEMNO and r.PORTION > 0), 0))) from WODET w where w.STATUS = 0 and "
    "w.ITEMNO = $ITEM";
const char* const PlainAllocated =
    "select sum(maxvalue(0, m.QUANTITY * m.UNITRATIO - coalesce((select sum(r.QUANTITY * r.UNITRATIO) from MATRLSDET r join MATRLS h on "
    "h.ID = r.ID where h.WODETID = w.ID and r.ITEMNO = m.ITEMNO), 0))) from WODET w join WODETMAT m on m.WODETID = w.ID where w.STATUS = 0 "
    "and m.ITEMNO = $ITEM";

} // namespace

// Every loaded item's quantities equal the plain sums; the chair's shortage of 6 (1 on hand and 1
// still to make against 8 ordered) is suggested whole (above its minimum run of 4) and needs 9 kg
// of wood and 3 frames; the frames' shortage of 3 needs 6 nails; the wood has a surplus above its
// minimum stock and is not reordered, the nails are ordered up to their minimum of 30; the table,
// with a bill that is not its default, needs nothing of the wood. A service and the ledger
// company's items without a production type are loaded with nothing to do.
TEST_F(ProductMaterialStatusTest, FiguresEqualPlainSQLAndShortagesFollowTheDefaultBills)
{
    TModulProductMaterialStatus module(Db.get());
    module.Load();
    const TProductMaterialStatTable& t = module.Table();
    EXPECT_EQ(t.Find(QStringLiteral("N")), nullptr);
    for (const char* item : {"P", "Q", "W", "M1", "M2"}) {
        SCOPED_TRACE(item);
        const TProductMaterialStatCol* c = t.Find(QString::fromLatin1(item));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->OnHand, Plain(QLatin1String(PlainOnHand), c->ItemNo));
        EXPECT_EQ(c->OnPurchase, Plain(QLatin1String(PlainOnPurchase), c->ItemNo));
        EXPECT_EQ(c->OnSales, Plain(QLatin1String(PlainOnSales), c->ItemNo));
        EXPECT_EQ(c->ProjectedWO, Plain(QLatin1String(PlainProjected), c->ItemNo));
        EXPECT_EQ(c->AllocatedWO, Plain(QLatin1String(PlainAllocated), c->ItemNo));
    }
    // on hand, purchase, product WO, material WO, sales, component, min prod, req prod, req order, reorder, to produce
    EXPECT_EQ(Figures(*t.Find(QStringLiteral("P"))), QStringList({"1", "0", "1", "0", "8", "0", "4", "6", "0", "0", "6"}));
    EXPECT_EQ(Figures(*t.Find(QStringLiteral("Q"))), QStringList({"0", "0", "0", "0", "2", "0", "0", "2", "0", "0", "2"}));
    EXPECT_EQ(Figures(*t.Find(QStringLiteral("W"))), QStringList({"0", "0", "0", "0", "0", "3", "0", "3", "0", "0", "3"}));
    EXPECT_EQ(Figures(*t.Find(QStringLiteral("M1"))), QStringList({"20", "6", "0", "2", "0", "9", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(Figures(*t.Find(QStringLiteral("M2"))), QStringList({"3", "24", "0", "0", "0", "6", "0", "0", "0", "9", "0"}));
    EXPECT_EQ(Figures(*t.Find(QStringLiteral("A"))), QStringList(11, QStringLiteral("0")));
    EXPECT_EQ(module.Warnings(), QStringList());
    // No transaction stays open between loads.
    EXPECT_FALSE(module.HoldsTransaction());
}

// A shortage below the minimum run is suggested at the minimum, and the materials are needed for
// it; a material at balance 0 is ordered up to its minimum stock.
TEST_F(ProductMaterialStatusTest, MinimumRunAndMinimumStock)
{
    Exec(QStringLiteral("update SODET set QUANTITY = 4 where SOID = 1 and SEQ = 1"));
    Exec(QStringLiteral("update PODET set QUANTITY = 4 where POID = 1 and SEQ = 2"));
    Commit();
    TModulProductMaterialStatus module(Db.get());
    module.Load();
    const TProductMaterialStatTable& t = module.Table();
    // The chair: 1 + 1 - 3 = -1, run of 4: 6 kg of wood and 2 frames; the frames: 4 nails.
    EXPECT_EQ(t.Find(QStringLiteral("P"))->ToProduce, C("4"));
    EXPECT_EQ(t.Find(QStringLiteral("M1"))->CompRequired, C("6"));
    EXPECT_EQ(t.Find(QStringLiteral("W"))->CompRequired, C("2"));
    EXPECT_EQ(t.Find(QStringLiteral("W"))->ToProduce, C("2"));
    // The nails: 3 + 48 - 4 = 47 above the minimum of 30: nothing; at 0 the whole minimum.
    EXPECT_EQ(t.Find(QStringLiteral("M2"))->ToOrder, C("0"));
    Exec(QStringLiteral("update PODET set QUANTITY = 0, QTYRECV = 0 where POID = 1 and SEQ = 2"));
    Exec(QStringLiteral("update WODET set STATUS = 1 where ID = 1"));
    Exec(QStringLiteral("update SODET set CLOSED = 1 where SOID = 1 and SEQ = 1"));
    Exec(QStringLiteral("insert into WODET (ID, WOID, ITEMNO, QUANTITY, UNITRATIO, STATUS) values (3, 1, 'W', 1, 1, 0)"));
    Exec(QStringLiteral("insert into WODETMAT (WODETID, SEQ, ITEMNO, QUANTITY, UNITRATIO) values (3, 1, 'M2', 3, 1)"));
    Commit();
    module.Load();
    EXPECT_EQ(t.Find(QStringLiteral("M2"))->Balance(), C("0"));
    EXPECT_EQ(t.Find(QStringLiteral("M2"))->ToOrder, C("30"));
    EXPECT_EQ(t.Find(QStringLiteral("M2"))->ReqToOrder, C("0"));
}

// A refresh after an event reads the figures it concerns from 0: a job closed leaves its product
// and materials with nothing, not with what they had.
TEST_F(ProductMaterialStatusTest, ARefreshStartsEveryItemAtZero)
{
    TModulProductMaterialStatus module(Db.get());
    module.Load();
    ASSERT_EQ(module.Table().Find(QStringLiteral("P"))->ProjectedWO, C("1"));
    ASSERT_EQ(module.Table().Find(QStringLiteral("M1"))->AllocatedWO, C("2"));
    Exec(QStringLiteral("update WODET set STATUS = 1 where ID = 1"));
    Exec(QStringLiteral("update SODET set QTYSHIPPED = 9 where SOID = 1 and SEQ = 1"));
    Commit();
    module.Refresh(QStringLiteral("WORK_ORDER"));
    EXPECT_EQ(module.Table().Find(QStringLiteral("P"))->ProjectedWO, C("0"));
    EXPECT_EQ(module.Table().Find(QStringLiteral("M1"))->AllocatedWO, C("0"));
    // The sales were not read again: still 8 to ship, so 7 to make now.
    EXPECT_EQ(module.Table().Find(QStringLiteral("P"))->ToProduce, C("7"));
    module.Refresh(QStringLiteral("SALES_ORDER"));
    EXPECT_EQ(module.Table().Find(QStringLiteral("P"))->ToProduce, C("0"));
    EXPECT_EQ(module.Table().Find(QStringLiteral("M1"))->CompRequired, C("0"));
}

// A default bill of build quantity 0 and default bills that need their own product are named and
// left out of the explosion; the rest is worked out as before.
TEST_F(ProductMaterialStatusTest, ZeroBuildAndCircularBillsAreNamed)
{
    Exec(QStringLiteral("update PRODBOM set QTYBUILD = 0 where BOMID = 2"));
    Commit();
    TModulProductMaterialStatus module(Db.get());
    module.Load();
    EXPECT_EQ(module.Warnings(), QStringList{Format(ProductionText::BOM_BUILD_ZERO.Text(), {QStringLiteral("B-2")})});
    EXPECT_EQ(module.Table().Find(QStringLiteral("M2"))->CompRequired, C("0"));
    EXPECT_EQ(module.Table().Find(QStringLiteral("M1"))->CompRequired, C("9"));

    // The frame's bill now needs a chair: chair -> frame -> chair.
    Exec(QStringLiteral("update PRODBOM set QTYBUILD = 1 where BOMID = 2"));
    Exec(QStringLiteral("insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (2, 2, 'P', 1, 1)"));
    Commit();
    module.Load();
    ASSERT_EQ(module.Warnings().size(), 1);
    EXPECT_TRUE(module.Warnings().first().contains(QLatin1String("B-"))) << module.Warnings().first().toStdString();
    // Whichever bill was left out, the other one's materials are still needed.
    const bool chairBillLeftOut = module.Warnings().first() == Format(ProductionText::BOM_CYCLE.Text(), {QStringLiteral("B-1"), QStringLiteral("P")});
    EXPECT_EQ(module.Table().Find(QStringLiteral("M1"))->CompRequired, chairBillLeftOut ? C("0") : C("9"));
}

// The view: sections in the order finished goods, work in process, subsidiary, raw, each behind a
// header, with a separator before all but the first; the type boxes, the column filter, the
// zero rows, the finished-good filter and the sorting; an event during a fill gives one more fill
// after it, not one inside it.
TEST_F(ProductMaterialStatusTest, TheViewsSectionsFiltersAndSorting)
{
    TdmProdMatStat dm(nullptr, Db.get(), false);
    dm.Load();
    const auto shown = [&] {
        QStringList rows;
        for (dm.QryProdMatStat.First(); !dm.QryProdMatStat.Eof(); dm.QryProdMatStat.Next())
            rows << QStringLiteral("%1:%2").arg(dm.QryProdMatStat.FieldByName(QStringLiteral("RowType"))->AsInteger())
                        .arg(dm.QryProdMatStat.FieldByName(QStringLiteral("ItemNo"))->AsString());
        return rows;
    };
    const QString goods = TdmProdMatStat::TypeCaption(3), wip = TdmProdMatStat::TypeCaption(2), sub = TdmProdMatStat::TypeCaption(1),
                  raw = TdmProdMatStat::TypeCaption(0);
    EXPECT_EQ(shown(), QStringList({"1:" + goods, "2:P", "2:Q", "0:", "1:" + wip, "2:W", "0:", "1:" + sub, "2:M2", "0:", "1:" + raw, "2:M1"}));
    dm.Sort(QStringLiteral("ItemNoIndent"), true);
    EXPECT_EQ(shown().mid(0, 3), QStringList({"1:" + goods, "2:Q", "2:P"}));
    dm.Filter.ShowWorkInProcess = false;
    dm.Filter.ShowRawMaterial = false;
    dm.Fill();
    EXPECT_EQ(shown(), QStringList({"1:" + goods, "2:Q", "2:P", "0:", "1:" + sub, "2:M2"}));
    dm.Filter = TFilterList();
    dm.Filter.ColumnFilter = {11, 2, C("2"), {}, {}}; // to produce > 2
    dm.Fill();
    EXPECT_EQ(shown(), QStringList({"1:" + goods, "2:P", "0:", "1:" + wip, "2:W"}));
    dm.Filter.ColumnFilter = {1, 5, {}, C("1"), C("3")}; // on hand from 1 to 3
    dm.Fill();
    EXPECT_EQ(shown(), QStringList({"1:" + goods, "2:P", "0:", "1:" + sub, "2:M2"}));
    dm.Filter = TFilterList();
    dm.SetFinishedGoodsNo(QStringLiteral("W"));
    EXPECT_EQ(shown(), QStringList({"1:" + wip, "2:W", "0:", "1:" + sub, "2:M2"}));
    dm.SetFinishedGoodsNo(QStringLiteral(" "));
    EXPECT_EQ(dm.FinishedGoodsNo(), ProjectResourceString::STR_ALL_FOR_CBO.Text());
    // The ledger company's item without a production type is never shown; rows with nothing at all
    // are shown only on asking.
    dm.Filter.HideZeroRows = false;
    dm.Fill();
    EXPECT_FALSE(shown().contains(QStringLiteral("2:A")));

    int inner = 0;
    dm.OnFillRow = [&] {
        if (inner++ == 0)
            dm.Fill();
    };
    const int before = dm.FillCount;
    dm.Fill();
    EXPECT_EQ(dm.FillCount, before + 2);
    EXPECT_FALSE(dm.Filling());
}

// The stored figures: each connection prints its own rows (two users at once each read theirs),
// a second print replaces the first, items no longer loaded lose their rows, and a save refused at
// its commit leaves the earlier print as it was.
TEST_F(ProductMaterialStatusTest, StoredFiguresArePerConnection)
{
    auto other = testsupport::OpenCompany(Company.Path());
    TModulProductMaterialStatus mine(Db.get()), theirs(other.get());
    mine.Load();
    Exec(QStringLiteral("update SODET set QTYSHIPPED = 9 where SOID = 1 and SEQ = 1"));
    Commit();
    theirs.Load();
    mine.SaveStatusTable();
    theirs.SaveStatusTable();
    const auto read = [](TIBDatabase* db, const char* item) {
        TIBTransaction tr;
        tr.SetDefaultDatabase(db);
        tr.StartTransaction();
        TIBSQL q;
        q.SetDatabase(db);
        q.SetTransaction(&tr);
        q.SetSQLText(QStringLiteral("select count(*), sum(SUGGESTEDTOPRODUCE) from PRODUCTMATERIALSTATUS where CONNECTIONID = "
                                    "current_connection and ITEMNO = '%1'")
                         .arg(QString::fromLatin1(item)));
        q.ExecQuery();
        const QString r = q.Fields(0).AsString() + u'|' + q.Fields(1).AsString();
        q.Close();
        tr.Commit();
        return r;
    };
    EXPECT_EQ(read(Db.get(), "P"), QStringLiteral("1|6"));
    EXPECT_EQ(read(other.get(), "P"), QStringLiteral("1|0"));
    // Every loaded item has its row with the module's figures.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PRODUCTMATERIALSTATUS")), QStringList{QString::number(2 * mine.Table().Count())});

    mine.SaveStatusTable();
    EXPECT_EQ(read(Db.get(), "P"), QStringLiteral("1|6"));
    Exec(QStringLiteral("update ITEM set ITEMTYPE = 1 where ITEMNO = 'Q'"));
    Commit();
    mine.Load();
    mine.SaveStatusTable();
    EXPECT_EQ(read(Db.get(), "Q"), QStringLiteral("0|"));
    EXPECT_EQ(read(other.get(), "Q"), QStringLiteral("1|2"));
    EXPECT_EQ(read(Db.get(), "P"), QStringLiteral("1|0"));

    mine.OnBeforeSaveCommit = [] { throw Exception(QStringLiteral("refused")); };
    Exec(QStringLiteral("update SODET set QTYSHIPPED = 1 where SOID = 1 and SEQ = 1"));
    Commit();
    mine.Load();
    ASSERT_EQ(mine.Table().Find(QStringLiteral("P"))->ToProduce, C("6"));
    EXPECT_THROW(mine.SaveStatusTable(), Exception);
    EXPECT_EQ(read(Db.get(), "P"), QStringLiteral("1|0"));

    // A connection that has ended leaves no rows behind once another one prints.
    mine.OnBeforeSaveCommit = nullptr;
    const QString before = Rows(QStringLiteral("select count(*) from PRODUCTMATERIALSTATUS")).value(0);
    other.reset();
    mine.SaveStatusTable();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PRODUCTMATERIALSTATUS")), QStringList{QString::number(mine.Table().Count())});
    EXPECT_NE(before, QString::number(mine.Table().Count()));
}

// The load's progress: a full load steps once per loaded item for the item list, the purchases,
// the materials' work-order lines and the sales, and once per product for the products' work-order
// lines, ending on its total; an event's refresh steps through only the passes it runs; both go
// back to 0 at the end.
TEST_F(ProductMaterialStatusTest, TheProgressStepsPerItemAndPass)
{
    TModulProductMaterialStatus module(Db.get());
    QList<QPair<int, int>> steps;
    module.OnProgress = [&](int done, int total) { steps << qMakePair(done, total); };
    module.Load();
    const int items = module.Table().Count();
    int products = 0;
    for (int i = 0; i < items; ++i)
        products += module.Table().Items(i).IsProduct() ? 1 : 0;
    ASSERT_GE(items, 5);
    ASSERT_EQ(products, 3);
    const struct {
        const char* Event;
        int Total;
    } loads[] = {{nullptr, 4 * items + products}, {"SALES_ORDER", items}, {"PURCHASE_ORDER", items}, {"ITEMBALANCE", items},
                 {"WORK_ORDER", products + items}, {"MATERIAL_RELEASE", items}, {"ITEM", 4 * items + products}};
    for (const auto& l : loads) {
        SCOPED_TRACE(l.Event ? l.Event : "load");
        if (l.Event) {
            steps.clear();
            module.Refresh(QString::fromLatin1(l.Event));
        }
        ASSERT_EQ(steps.size(), l.Total + 1);
        for (int k = 0; k < l.Total; ++k)
            EXPECT_EQ(steps[k], qMakePair(k + 1, l.Total));
        EXPECT_EQ(steps.last(), qMakePair(0, l.Total));
    }
}
