// The lookups, cost lookups and bookkeeping the manufacturing documents share, on work orders,
// releases, results and standard-cost adjustments the tests write: the standing of work-order
// lines, the standard cost in force at a date, the lookups offered with and without the right
// to release freely, and the item-history keys of release lines whose item changes.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"

#include "data/MemTable.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "manufacturing/ManufactureItemHistPost.h"
#include "manufacturing/ManufactureUtility.h"
#include "manufacturing/NvxIBQueryClass.h"
#include "manufacturing/UpdateWODet.h"
#include "posting/ItemUpdateUnit.h"
#include "rtl/SysUtils.h"

using namespace ledgertest;
using testsupport::RowsOnFile;

namespace {

class ManufactureLookupsTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : {
                 "update ITEM set INVENTORYGLACCNT = '1301', INVENTORYGROUP = 0, DEFSTANDARDCOST = 1000 where ITEMNO = 'A'",
                 "update ITEM set INVENTORYGLACCNT = '1301', INVENTORYGROUP = 3, DEFSTANDARDCOST = 250.5 where ITEMNO = 'B'",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGLACCNT, INVENTORYGROUP) values "
                 "('O''NEIL', 'Kutip', 0, '1302', 2)",
                 "insert into WO (ID, WONO, FINISHED) values (1, 'WO-1', 0)",
                 "insert into WO (ID, WONO, FINISHED) values (2, 'WO-2', 1)",
                 // Line 10: two materials, 4 x 1 of A and 2 boxes of 6 of B.
                 "insert into WODET (ID, WOID, JOBDESCRIPTION, ITEMNO, QUANTITY, UNITRATIO, STATUS) values (10, 1, 'Rakit', "
                 "'B', 5, 1, 0)",
                 "insert into WODETMAT (WODETID, SEQ, ITEMNO, QUANTITY, UNITRATIO, COST) values (10, 1, 'A', 4, 1, 1000)",
                 "insert into WODETMAT (WODETID, SEQ, ITEMNO, QUANTITY, UNITRATIO, COST) values (10, 2, 'B', 2, 6, 250.5)",
                 "insert into WODETEXPENSE (WODETID, SEQ, PRODEXPENSEID, QUANTITY, STANDARDCOST) values (10, 1, null, 3, "
                 "1500.25)",
                 // Line 11: no materials. Line 12: closed by the clerk. Line 13: of the finished work order.
                 "insert into WODET (ID, WOID, JOBDESCRIPTION, ITEMNO, QUANTITY, UNITRATIO, STATUS) values (11, 1, 'Cat', "
                 "'B', 1, 1, 0)",
                 "insert into WODET (ID, WOID, JOBDESCRIPTION, ITEMNO, QUANTITY, UNITRATIO, STATUS) values (12, 1, 'Tutup', "
                 "'B', 1, 1, 2)",
                 "insert into WODET (ID, WOID, JOBDESCRIPTION, ITEMNO, QUANTITY, UNITRATIO, STATUS) values (13, 2, 'Lama', "
                 "'B', 1, 1, 1)",
             })
            Exec(QString::fromLatin1(s));
        Commit();
    }
    void Release(int id, const char* date, int line, int woSeq, const char* item, const char* qty, const char* ratio)
    {
        Exec(QStringLiteral("update or insert into MATRLS (ID, RELEASENO, RELEASEDATE, WOID, WODETID) values (%1, 'MR-%1', "
                            "'%2', 1, %3) matching (ID)")
                 .arg(id)
                 .arg(QLatin1String(date))
                 .arg(line));
        Exec(QStringLiteral("insert into MATRLSDET (ID, SEQ, ITEMNO, QUANTITY, UNITRATIO, WOSEQ, WODETID) values (%1, "
                            "(select coalesce(max(SEQ), 0) + 1 from MATRLSDET where ID = %1), '%2', %3, %4, %5, %6)")
                 .arg(id)
                 .arg(QLatin1String(item), QLatin1String(qty), QLatin1String(ratio))
                 .arg(woSeq)
                 .arg(line));
    }
    void Result(int id, const char* date, int line, const char* portion)
    {
        Exec(QStringLiteral("insert into PRODRESULT (ID, RESULTNO, RESULTDATE, WOID, WODETID) values (%1, 'PR-%1', '%2', 1, "
                            "%3)")
                 .arg(id)
                 .arg(QLatin1String(date))
                 .arg(line));
        Exec(QStringLiteral("insert into PRODRESULTDET (ID, SEQ, ITEMNO, QUANTITY, UNITRATIO, PORTION, WODETID) values "
                            "(%1, 1, 'B', 1, 1, %2, %3)")
                 .arg(id)
                 .arg(QLatin1String(portion))
                 .arg(line));
    }
    QString Standing(int line)
    {
        return RowsOnFile(Company.Path(), QStringLiteral("select STATUS, MAXDATE from WODET where ID = %1").arg(line)).value(0);
    }
    void Update(int line)
    {
        TUpdateWODet update;
        update.AddLine(1, line);
        update.AddLine(1, line);
        update.AddLine(1, -1);
        EXPECT_EQ(update.Lines().size(), 1);
        update.UpdateAll(Q());
        Commit();
    }
};

} // namespace

// A line is finished once its results reach 100 per cent and every material is released in full
// in base units; one material short keeps it open; a line closed by hand stays closed and only
// its date moves; a line without materials is finished by its results alone.
TEST_F(ManufactureLookupsTest, WorkOrderLinesFollowTheirReleasesAndResults)
{
    Result(1, "2026-03-02", 10, "60");
    Release(5, "2026-03-04", 10, 1, "A", "4", "1");
    Update(10);
    EXPECT_EQ(Standing(10), QStringLiteral("0|2026-03-04"));

    Result(2, "2026-03-06", 10, "40");
    // 11 of the 12 base units of B.
    Release(6, "2026-03-05", 10, 2, "B", "11", "1");
    Update(10);
    EXPECT_EQ(Standing(10), QStringLiteral("0|2026-03-06"));

    Release(7, "2026-03-07", 10, 2, "B", "0.1", "10");
    Update(10);
    EXPECT_EQ(Standing(10), QStringLiteral("1|2026-03-07"));
    TIBSQL& q = Q();
    EXPECT_TRUE(TUpdateWODet::IsLineComplete(q, 10));
    EXPECT_EQ(TUpdateWODet::GetLastActivityDate(q, -1, 10), EncodeDate(2026, 3, 7));

    Result(3, "2026-03-08", 11, "100");
    Update(11);
    EXPECT_EQ(Standing(11), QStringLiteral("1|2026-03-08"));

    Result(4, "2026-03-09", 12, "30");
    Update(12);
    EXPECT_EQ(Standing(12), QStringLiteral("2|2026-03-09"));
}

// The standard cost in force at a date: the latest adjustment on or before it, else the earliest;
// the highest key among one date; the default when that adjustment has no line. Item numbers go
// to the statements as values, quotes and all.
TEST_F(ManufactureLookupsTest, CostLookupsReadTheAdjustmentInForce)
{
    for (const char* s : {
             "insert into ITEMSTANDARDCOST (ID, STDCOSTADJNO, EFFECTIVEDATE) values (1, 'SC-1', '2026-02-01')",
             "insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST) values (1, 'A', 1100.1234)",
             "insert into ITEMSTANDARDCOST (ID, STDCOSTADJNO, EFFECTIVEDATE) values (2, 'SC-2', '2026-04-01')",
             "insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST) values (2, 'A', 1200)",
             "insert into ITEMSTANDARDCOST (ID, STDCOSTADJNO, EFFECTIVEDATE) values (3, 'SC-3', '2026-04-01')",
             "insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST) values (3, 'A', 1300)",
             "insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST) values (3, 'O''NEIL', 77.7777)",
             "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, DEFSTANDARDCOST) values (4, 'CC-4', 900)",
             "insert into CONVERSIONSTANDARDCOST (ID, CONVERSIONSTDCOSTNO, EFFECTIVEDATE) values (1, 'CS-1', '2026-03-01')",
             "insert into CONVERSIONSTANDARDCOSTDET (ID, COSTID, RATEPERHOUR) values (1, 4, 950.5)",
         })
        Exec(QString::fromLatin1(s));
    Commit();
    using namespace ManufactureUtility;
    TIBSQL& q = Q();
    const struct {
        const char* Item;
        TDateTime Date;
        const char* Cost;
    } cases[] = {
        {"A", EncodeDate(2026, 1, 15), "1100.1234"}, // before every adjustment: the earliest
        {"A", EncodeDate(2026, 3, 31), "1100.1234"},
        {"A", EncodeDate(2026, 4, 1), "1300"},       // two of one date: the higher key
        {"B", EncodeDate(2026, 4, 2), "250.5"},      // no line: the default
        {"O'NEIL", EncodeDate(2026, 5, 1), "77.7777"},
        {"NONE", EncodeDate(2026, 5, 1), "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetLastStandardCost(q, QString::fromLatin1(c.Item), c.Date), C(c.Cost)) << c.Item;
    EXPECT_EQ(GetConversionStandardCost(q, 4, EncodeDate(2026, 2, 1)), C("950.5"));
    EXPECT_EQ(GetConversionStandardCost(q, 99, EncodeDate(2026, 2, 1)), Currency());
    // 4 x 1000 + 2 x 250.5 + 3 x 1500.25
    EXPECT_EQ(GetWODetTotalCost(q, 10), C("9001.75"));
    EXPECT_EQ(GetWODetTotalCost(q, 99), Currency());
    EXPECT_EQ(GetItemInventoryAccount(q, QStringLiteral("O'NEIL")), QStringLiteral("1302"));
    EXPECT_EQ(GetItemInventoryAccount(q, QStringLiteral("NONE")), QString());
}

// A sub-assembly nobody priced costs what its default bill rolls up to, for one of it: a bill
// making two of SUB from 3 of A (1,300 on the date) and two hours of CC-4 (950.5 an hour) gives
// (3,900 + 1,901) / 2 a piece. A priced item keeps its own price beside its bill, and an item
// whose only default bill is suspended stays unpriced.
TEST_F(ManufactureLookupsTest, AnUnpricedSubAssemblyCostsWhatItsDefaultBillRollsUpToForOneOfIt)
{
    for (const char* s : {
             "insert into ITEMSTANDARDCOST (ID, STDCOSTADJNO, EFFECTIVEDATE) values (3, 'SC-3', '2026-04-01')",
             "insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST) values (3, 'A', 1300)",
             "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, DEFSTANDARDCOST) values (4, 'CC-4', 900)",
             "insert into CONVERSIONSTANDARDCOST (ID, CONVERSIONSTDCOSTNO, EFFECTIVEDATE) values (1, 'CS-1', '2026-03-01')",
             "insert into CONVERSIONSTANDARDCOSTDET (ID, COSTID, RATEPERHOUR) values (1, 4, 950.5)",
             "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGLACCNT, INVENTORYGROUP) values ('SUB', 'Rangka', 0, "
             "'1301', 2)",
             "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGLACCNT, INVENTORYGROUP) values ('SUB9', 'Rangka lama', 0, "
             "'1301', 2)",
             "insert into PRODBOM (BOMID, BOMNO, ITEMNO, QTYBUILD, UNITRATIO, BOMISDEFAULT, SUSPENDED) values (1, 'BOM-1', 'SUB', 2, 1, "
             "1, 0)",
             "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (1, 1, 'A', 3, 1)",
             "insert into PRODBOMEXPENSE (BOMID, SEQ, PRODEXPENSEID, CONVHOUR) values (1, 1, 4, 2)",
             "insert into PRODBOM (BOMID, BOMNO, ITEMNO, QTYBUILD, UNITRATIO, BOMISDEFAULT, SUSPENDED) values (2, 'BOM-2', 'B', 1, 1, "
             "1, 0)",
             "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (2, 1, 'A', 5, 1)",
             "insert into PRODBOM (BOMID, BOMNO, ITEMNO, QTYBUILD, UNITRATIO, BOMISDEFAULT, SUSPENDED) values (3, 'BOM-3', 'SUB9', 1, "
             "1, 1, 1)",
             "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (3, 1, 'A', 5, 1)",
         })
        Exec(QString::fromLatin1(s));
    Commit();
    using namespace ManufactureUtility;
    TIBSQL& q = Q();
    const struct {
        const char* Item;
        const char* Cost;
    } cases[] = {{"SUB", "2900.5"}, {"B", "250.5"}, {"SUB9", "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(GetLastStandardCost(q, QString::fromLatin1(c.Item), EncodeDate(2026, 5, 1)), C(c.Cost)) << c.Item;
}


// and the one already on the document; the products are the work-in-process and finished items.
TEST_F(ManufactureLookupsTest, LookupsOfferWhatTheUserMayChoose)
{
    auto rows = [&](TNvxIBQuery& query, const char* field) {
        query.Close();
        query.SetDatabase(Db.get());
        query.SetTransaction(Tr.get());
        query.Open();
        QStringList list;
        for (query.First(); !query.Eof(); query.Next())
            list << query.FieldByName(QString::fromLatin1(field))->AsString();
        return list;
    };
    TIBWOQuery restricted(false), free(true);
    EXPECT_EQ(rows(restricted, "WONo"), QStringList{QStringLiteral("WO-1")});
    restricted.SetSelectedID(2);
    EXPECT_EQ(rows(restricted, "WONo"), (QStringList{QStringLiteral("WO-1"), QStringLiteral("WO-2")}));
    EXPECT_EQ(rows(free, "WONo"), (QStringList{QStringLiteral("WO-1"), QStringLiteral("WO-2")}));

    TIBWODetQuery lines(false);
    EXPECT_EQ(rows(lines, "JobDescription"), (QStringList{QStringLiteral("Cat"), QStringLiteral("Rakit")}));
    lines.SetSelectedID(13);
    lines.SetWorkOrderFilter(2);
    EXPECT_EQ(rows(lines, "JobDescription"), QStringList{QStringLiteral("Lama")});

    TIBItemProductQuery products;
    EXPECT_EQ(rows(products, "ItemNo"), (QStringList{QStringLiteral("B"), QStringLiteral("O'NEIL")}));
    TIBItemUnitQuery units;
    units.SetDatabase(Db.get());
    units.SetTransaction(Tr.get());
    units.OpenForItem(QStringLiteral("A"));
    QStringList unitList;
    units.GetUnits(unitList);
    EXPECT_EQ(unitList.size(), units.RecordCount());
}

// A release line keeps its item-history key while it keeps its item, also when changed back to
// it; another item takes a new key and drops the line's serial numbers; the work list holds the
// line's change in base units.
TEST_F(ManufactureLookupsTest, ReleaseLinesKeepTheirItemHistoryKeys)
{
    TMemTable header, lines;
    header.AddField(QStringLiteral("RELEASEDATE"), TFieldType::ftDate);
    for (const char* name : {"SEQ", "ITEMHISTID", "WAREHOUSEID"})
        lines.AddField(QString::fromLatin1(name), TFieldType::ftInteger);
    lines.AddField(QStringLiteral("ITEMNO"), TFieldType::ftString, 30);
    for (const char* name : {"QUANTITY", "UNITRATIO", "QTYCONTROL"})
        lines.AddField(QString::fromLatin1(name), TFieldType::ftBCD);
    header.Open();
    header.Append();
    header.FieldByName(QStringLiteral("RELEASEDATE"))->SetAsDateTime(EncodeDate(2026, 3, 1));
    header.Post();
    lines.Open();
    lines.Append();
    lines.FieldByName(QStringLiteral("SEQ"))->SetAsInteger(1);
    lines.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("A"));
    lines.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(C("2"));
    lines.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(C("12"));
    lines.FieldByName(QStringLiteral("ITEMHISTID"))->SetAsInteger(500);
    lines.FieldByName(QStringLiteral("WAREHOUSEID"))->SetAsInteger(1);
    lines.Post();

    TManufactureItemHistPost post;
    post.HeaderDataSet = &header;
    post.LineDataSet = &lines;
    post.SeqField = lines.FieldByName(QStringLiteral("SEQ"));
    post.ItemNoField = lines.FieldByName(QStringLiteral("ITEMNO"));
    post.QuantityField = lines.FieldByName(QStringLiteral("QUANTITY"));
    post.UnitRatioField = lines.FieldByName(QStringLiteral("UNITRATIO"));
    post.ItemHistIDField = lines.FieldByName(QStringLiteral("ITEMHISTID"));
    post.QtyControlField = lines.FieldByName(QStringLiteral("QTYCONTROL"));
    post.WarehouseIDField = lines.FieldByName(QStringLiteral("WAREHOUSEID"));
    post.DateField = header.FieldByName(QStringLiteral("RELEASEDATE"));
    post.SQL = &Q();
    int changes = 0;
    post.OnItemChanged = [&] { ++changes; };
    post.HookDataSetEvents();

    header.Edit();
    ASSERT_EQ(post.ItemList().size(), 1u);
    EXPECT_EQ(post.ItemList()[0].OldQty, C("24"));

    lines.Edit();
    lines.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("B"));
    lines.Post();
    EXPECT_EQ(changes, 1);
    const int newKey = lines.FieldByName(QStringLiteral("ITEMHISTID"))->AsInteger();
    EXPECT_NE(newKey, 500);
    EXPECT_GT(newKey, 0);

    lines.Edit();
    lines.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("A"));
    lines.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(C("3"));
    lines.Post();
    EXPECT_EQ(lines.FieldByName(QStringLiteral("ITEMHISTID"))->AsInteger(), 500);
    EXPECT_EQ(changes, 2);
    TItemRecord probe;
    probe.LineSeq = 1;
    probe.ItemNo = QStringLiteral("A");
    const int i = FindItemRecord(post.ItemList(), probe);
    ASSERT_GE(i, 0);
    EXPECT_EQ(post.ItemList()[size_t(i)].NewQty, C("36"));
    EXPECT_EQ(post.ItemList()[size_t(i)].OldQty, C("24"));

    lines.Edit();
    lines.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("S"));
    EXPECT_EQ(MessageOf([&] { lines.Post(); }),
              QStringLiteral("Default Inventory Account for Item No. S is not yet defined...."));
}
