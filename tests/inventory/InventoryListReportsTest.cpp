// The item list, the adjustment detail, the count sheet and the item-quantity sources as the
// report generator runs them: the cost source follows the company's costing method as it is
// written, the latest budget and price adjustment up to the as-of date gives the item's budget
// line, the leaf-only totals find their columns by their exact names, the adjustment detail's
// warehouse column follows the warehouse preferences, the count sheet asks for the chosen
// warehouse's balance, and a source joined under a second name offers its own captions.

#include "ItemReportFixture.h"

#include "core/PreferenceData.h"
#include "reports/inventory/AdjustmentListReports.h"
#include "reports/inventory/CountSheetReports.h"
#include "reports/inventory/ItemReports.h"
#include "reports/inventory/TransferListReports.h"
#include "reports/inventory/WarehouseReports.h"

using namespace testsupport;

namespace {

class InventoryListReportsTest : public ItemReportFixture {
protected:
    const char* ClerkRights() const override
    {
        return "ITEMC = 1, ITEME = 1, ITEMR = 1, WAREHOUSER = 1, INVADJUSTMENTR = 1, ITEMTRANSFERR = 1, GROUPINGR = 1";
    }
    void SetUp() override
    {
        ItemReportFixture::SetUp();
        // GRP > BRG-A, GRP > BRG-B; BRG-A with stock and two budget and price adjustments.
        for (const char* sql : {
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, INDENTLEVEL, FIRSTPARENTITEM, "
                 "UNIT1, UNITPRICE) values ('GRP', 'Kelompok', 0, 0, 0, 1, 6, 0, 'GRP', 'PCS', 0)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, INDENTLEVEL, FIRSTPARENTITEM, "
                 "PARENTITEM, UNIT1, UNIT2, RATIO2, UNITPRICE) values ('BRG-A', 'Baut', 0, 0, 0, 2, 3, 1, 'GRP', 'GRP', 'PCS', 'LSN', 12, 1500)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, INDENTLEVEL, FIRSTPARENTITEM, "
                 "PARENTITEM, UNIT1, UNITPRICE) values ('BRG-B', 'Paku', 0, 0, 0, 4, 5, 1, 'GRP', 'GRP', 'KG', 300)",
                 "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION) values "
                 "(1, 'ANG-1', '2026-01-02', '2026-01-10', 'Awal tahun')",
                 "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION) values "
                 "(2, 'ANG-2', '2026-02-25', '2026-03-10', 'Kenaikan')",
                 "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1) values (1, 'BRG-A', 910.5, 1400)",
                 "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1) values (2, 'BRG-A', 1175.25, 1600)",
             })
            Exec(QString::fromLatin1(sql));
        WriteHistory({{1, "BRG-A", "2026-01-05", "24", "1000", "A", 1}, {2, "BRG-B", "2026-01-05", "10", "200", "A", 1}});
    }

    static TRptNode TableOf(const TNvxReport& r, const QString& alias)
    {
        const TRptList tables = r.Definition().Child("RELATEDTABLES").List("TABLE");
        for (int i = 0; i < tables.Count(); ++i)
            if (tables.Items(i).Text("ALIASTABLENAME") == alias)
                return tables.Items(i);
        return {};
    }
    static TRptNode ColumnOf(const TNvxReport& r, const QString& alias)
    {
        const int i = TNvxReport::IndexOfUsedColumn(r.Definition(), alias);
        return i < 0 ? TRptNode() : r.Definition().Child("USEDCOLUMNS").List("COLUMN").Items(i);
    }
    // The printed line whose first cell is the text.
    static QStringList LineOf(const QStringList& rows, const QString& first)
    {
        for (const QString& row : rows) {
            const QStringList c = Cells(row);
            if (!c.isEmpty() && c.first() == first)
                return c;
        }
        return {};
    }
};

} // namespace

// The cost source is asked for the day after the as-of date only under "FIFO" written so; the
// item list joins its nine sources in order, the latest budget line through the adjustment the
// as-of date reaches.
TEST_F(InventoryListReportsTest, ItemListSourcesFollowTheCostingMethodAsWritten)
{
    const QString fifoJoin = QStringLiteral("(ITEM.ITEMNO, PARAMDATE1 + 1, GETITEMQUANTITY.QUANTITY) ON ITEM.ITEMNO = GET_COST_BY_COSTINGMETHOD.ITEMNO");
    const QString sameDay = QStringLiteral("(ITEM.ITEMNO, PARAMDATE1, GETITEMQUANTITY.QUANTITY) ON ITEM.ITEMNO = GET_COST_BY_COSTINGMETHOD.ITEMNO");
    const struct {
        const char* Method;
        QString Join;
    } cases[] = {{"FIFO", fifoJoin}, {"AVERAGE", sameDay}, {"", sameDay}, {"fifo", sameDay}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Method);
        Costing(c.Method);
        auto r = Report(ReportClassOf<TNvxReportItemList>(), {QStringLiteral("PARAMDATE1#=#28/02/2026")});
        const TRptList tables = r->Definition().Child("RELATEDTABLES").List("TABLE");
        const QStringList expected{"ITEM", "GETITEMQUANTITY", "DEFQUANTITY2", "DEFQUANTITY3", "GET_COST_BY_COSTINGMETHOD",
                                   "LASTBUDGETCOST", "ISCHILD", "GET_ENHANCEDUNITITEM_RPT", "ITEM_INDENTED_VER3"};
        ASSERT_GE(tables.Count(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            EXPECT_EQ(tables.Items(i).Text("ALIASTABLENAME"), expected[i]) << i;
        EXPECT_EQ(TableOf(*r, QStringLiteral("GET_COST_BY_COSTINGMETHOD")).Text("JOINFIELDS"), c.Join);
        EXPECT_EQ(TableOf(*r, QStringLiteral("LASTBUDGETCOST")).Text("JOINFIELDS"),
                  QStringLiteral("LASTBUDGETCOST ON ITEM.ITEMNO=LASTBUDGETCOST.ITEMNO AND LASTBUDGETCOST.ID=(SELECT ID FROM "
                                 "GET_LASTSTANDARDCOSTADJID(ITEM.ITEMNO, PARAMDATE1))"));
        EXPECT_FALSE(Printed(*r).isEmpty()) << LastSql.toStdString();
    }
}

// The budget line added as columns is the one of the latest adjustment effective on or before
// the as-of date; an item that no adjustment names prints none.
TEST_F(InventoryListReportsTest, ItemListOffersTheLatestBudgetLineUpToTheAsOfDate)
{
    Costing("AVERAGE");
    for (const char* asOf : {"28/02/2026", "15/03/2026", "05/01/2026"}) {
        SCOPED_TRACE(asOf);
        const QDate date = QDate::fromString(QLatin1String(asOf), QStringLiteral("dd/MM/yyyy"));
        const QStringList plain = Rows(QStringLiteral("select first 1 D.STANDARDCOST from MATERIALSTANDARDCOST M join MATERIALSTDCOSTDET D "
                                                      "on D.ID = M.ID where D.ITEMNO = 'BRG-A' and M.EFFECTIVEDATE <= '%1' "
                                                      "order by M.EFFECTIVEDATE desc")
                                           .arg(date.toString(Qt::ISODate)));
        auto r = Report(ReportClassOf<TNvxReportItemList>(), {QStringLiteral("PARAMDATE1#=#") + QLatin1String(asOf)});
        r->Definition().Child("USEDCOLUMNS").List("COLUMN").AddColumn(QStringLiteral("LASTBUDGETCOST.STANDARDCOST"));
        const QStringList rows = Printed(*r);
        const QStringList a = LineOf(rows, QStringLiteral("BRG-A")), b = LineOf(rows, QStringLiteral("BRG-B"));
        ASSERT_FALSE(a.isEmpty()) << rows.join(u'\n').toStdString();
        ASSERT_FALSE(b.isEmpty()) << rows.join(u'\n').toStdString();
        if (plain.isEmpty())
            EXPECT_TRUE(a.last().isEmpty() || Num(a.last()) == Currency()) << a.join(u'|').toStdString();
        else
            EXPECT_EQ(Num(a.last()), Shown(Currency::FromString(plain.first()))) << a.join(u'|').toStdString();
        EXPECT_TRUE(b.last().isEmpty() || Num(b.last()) == Currency()) << b.join(u'|').toStdString();
    }
}

// Before a run the four quantity columns get the leaf-only total by their exact names; the
// child-count column is found whatever the case of its alias, and is brought back hidden and
// required when a stored definition lost it.
TEST_F(InventoryListReportsTest, ItemListLeafTotalsFindTheirColumnsByName)
{
    Costing("AVERAGE");
    const auto leaf = [](int c, int n) {
        return QStringLiteral("SUM(IIF(<First_Query.\"COLUMNVALUE_%1\">=0,<First_Query.\"COLUMNVALUE_%2\">,0),0,1)").arg(c).arg(n);
    };
    auto r = Report(ReportClassOf<TNvxReportItemList>(), {QStringLiteral("PARAMDATE1#=#28/02/2026")});
    const TRptList columns = r->Definition().Child("USEDCOLUMNS").List("COLUMN");
    EXPECT_FALSE(ColumnOf(*r, QStringLiteral("GETITEMQUANTITY.CONTROLQTY"))) << "the company keeps no control quantity";
    columns.AddColumn(QStringLiteral("GETITEMQUANTITY.CONTROLQTY"));
    columns.AddColumn(QStringLiteral("defquantity2.defqty"));
    columns.AddColumn(QStringLiteral("DEFQUANTITY3.DEFQTY"));
    columns.AddColumn(QStringLiteral("IsChild.ChildCount"));
    const int count = columns.Count();
    r->RemoveExcludedColumns(r->Definition());
    ASSERT_EQ(columns.Count(), count) << "the child-count column is found whatever its case";
    const int c = TNvxReport::IndexOfUsedColumn(r->Definition(), QStringLiteral("ISCHILD.CHILDCOUNT")) + 1;
    EXPECT_EQ(c, count);
    for (const char* alias : {"GETITEMQUANTITY.QUANTITY", "GETITEMQUANTITY.CONTROLQTY", "DEFQUANTITY3.DEFQTY"}) {
        const int n = TNvxReport::IndexOfUsedColumn(r->Definition(), QLatin1String(alias)) + 1;
        EXPECT_EQ(columns.Items(n - 1).Text("USERTOTALTEXT"), leaf(c, n)) << alias;
        EXPECT_EQ(columns.Items(n - 1).Text("GRANDTOTALTEXT"), leaf(c, n)) << alias;
    }
    EXPECT_TRUE(ColumnOf(*r, QStringLiteral("defquantity2.defqty")).Text("USERTOTALTEXT").isEmpty());
    EXPECT_TRUE(ColumnOf(*r, QStringLiteral("ITEM.UNITPRICE")).Text("USERTOTALTEXT").isEmpty());

    // A stored definition without the child-count column gets it back at its end.
    columns.Delete(c - 1);
    r->RemoveExcludedColumns(r->Definition());
    const TRptNode back = columns.Items(columns.Count() - 1);
    EXPECT_EQ(back.Text("ALIASNAME"), QStringLiteral("ISCHILD.CHILDCOUNT"));
    EXPECT_FALSE(back.Flag("VISIBLEONVIEW"));
    EXPECT_TRUE(back.Flag("COLUMNISREQUIRED"));
    const int q = TNvxReport::IndexOfUsedColumn(r->Definition(), QStringLiteral("GETITEMQUANTITY.QUANTITY")) + 1;
    EXPECT_EQ(columns.Items(q - 1).Text("GRANDTOTALTEXT"), leaf(columns.Count(), q));
}

// The adjustment detail's hidden "Warehouse" column is the line's warehouse only where the
// company keeps several warehouses and chooses one per line; either way the detail runs.
TEST_F(InventoryListReportsTest, AdjustmentDetailWarehouseColumnFollowsThePreferences)
{
    Costing("AVERAGE");
    const struct {
        bool Multi, PerLine;
        const char* Alias;
    } cases[] = {{false, false, "ITEMADJ_WAREHOUSEID.NAME"},
                 {false, true, "ITEMADJ_WAREHOUSEID.NAME"},
                 {true, false, "ITEMADJ_WAREHOUSEID.NAME"},
                 {true, true, "ITADJDET_WAREHOUSEID.NAME"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Alias);
        GetPreferenceData()->MultiWarehouse = c.Multi;
        GetPreferenceData()->WarehousePerItem = c.PerLine;
        auto r = Report(ReportClassOf<TNvxReportInventoryAdjustmentListDetail>(),
                        {QStringLiteral("PARAMDATE1#=#01/01/2026"), QStringLiteral("PARAMDATE2#=#31/03/2026")});
        const TRptNode mine = ColumnOf(*r, QLatin1String(c.Alias));
        ASSERT_TRUE(mine) << c.Multi << c.PerLine;
        EXPECT_FALSE(mine.Flag("VISIBLEONVIEW"));
        EXPECT_EQ(mine.Text("TITLE"), QStringLiteral("Gudang"));
        const QString other = QLatin1String(c.Alias) == QLatin1String("ITEMADJ_WAREHOUSEID.NAME") ? QStringLiteral("ITADJDET_WAREHOUSEID.NAME")
                                                                                                  : QStringLiteral("ITEMADJ_WAREHOUSEID.NAME");
        EXPECT_FALSE(ColumnOf(*r, other));
        mine.SetFlag("VISIBLEONVIEW", true);
        Printed(*r);
    }
    GetPreferenceData()->MultiWarehouse = false;
    GetPreferenceData()->WarehousePerItem = false;
}

// Before each run the count sheet asks for the chosen warehouse's balance; a definition without
// the balance source runs unchanged but for the leaf-only totals. Parents print bold by the
// same lines as the item list's.
TEST_F(InventoryListReportsTest, CountSheetAsksForTheChosenWarehouse)
{
    auto r = ReportClassOf<TNvxReportPhysicalInventoryCountSheet>().Create(false);
    ASSERT_TRUE(r);
    const TRptNode root = r->Definition();
    EXPECT_EQ(TableOf(*r, QStringLiteral("GET_ITEMBALANCEWH")).Text("JOINFIELDS"),
              QStringLiteral("(PARAMDATE1, ITEM.ITEMNO, -1) ON ITEM.ITEMNO=GET_ITEMBALANCEWH.ITEMNOWH "));
    const QStringList bold = ColumnOf(*r, QStringLiteral("ITEM.UNIT1")).List("USERSCRIPTS").Lines();
    EXPECT_EQ(bold, (QStringList{QStringLiteral("TfrxMemoView(Sender).FONT.STYLE := 0;"),
                                 QStringLiteral("IF(ISCHILD.CHILDCOUNT >0) then  TfrxMemoView(Sender).FONT.STYLE := fsBold;")}));
    root.Child("REPORTFILTERWAREHOUSE").SetInteger("WAREHOUSEID", 2);
    r->PrepareRelatedTables(root);
    EXPECT_EQ(TableOf(*r, QStringLiteral("GET_ITEMBALANCEWH")).Text("JOINFIELDS"),
              QStringLiteral("(PARAMDATE1, ITEM.ITEMNO, 2) ON ITEM.ITEMNO=GET_ITEMBALANCEWH.ITEMNOWH "));

    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = tables.Count() - 1; i >= 0; --i)
        if (tables.Items(i).Text("ALIASTABLENAME") == QLatin1String("GET_ITEMBALANCEWH"))
            tables.Delete(i);
    const auto tableTexts = [&tables] {
        QStringList texts;
        for (int i = 0; i < tables.Count(); ++i)
            texts << tables.Items(i).Text("TABLENAME") + QLatin1Char('|') + tables.Items(i).Text("JOINFIELDS") + QLatin1Char('|') +
                         tables.Items(i).Text("FIXEDFILTER");
        return texts;
    };
    const QStringList before = tableTexts();
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    for (int i = 0; i < columns.Count(); ++i) {
        columns.Items(i).SetText("USERTOTALTEXT", QString());
        columns.Items(i).SetText("GRANDTOTALTEXT", QString());
    }
    r->PrepareRelatedTables(root);
    EXPECT_EQ(tableTexts(), before) << "the sources stay as they are";
    const int c = TNvxReport::IndexOfUsedColumn(root, QStringLiteral("ISCHILD.CHILDCOUNT")) + 1;
    const int n = TNvxReport::IndexOfUsedColumn(root, QStringLiteral("GET_ITEMBALANCEWH.QUANTITY")) + 1;
    EXPECT_EQ(columns.Items(n - 1).Text("USERTOTALTEXT"),
              QStringLiteral("SUM(IIF(<First_Query.\"COLUMNVALUE_%1\">=0,<First_Query.\"COLUMNVALUE_%2\">,0),0,1)").arg(c).arg(n));
}

// A source joined under a second name offers that name's captions: the default quantity of a
// transfer line, the quantity in the item's second unit, today's stock of a grouping's member.
TEST_F(InventoryListReportsTest, SecondNamesOfferTheirOwnCaptions)
{
    Costing("AVERAGE");
    auto list = Report(ReportClassOf<TNvxReportItemList>(), {QStringLiteral("PARAMDATE1#=#28/02/2026")});
    list->Definition().Child("USEDCOLUMNS").List("COLUMN").AddColumn(QStringLiteral("DEFQUANTITY2.DEFQTY"));
    QString printed = Printed(*list).join(u'\n');
    EXPECT_TRUE(printed.contains(QLatin1String("Kuantitas Satuan 2"))) << printed.toStdString();
    // 24 pieces are 2 dozens.
    const QStringList a = LineOf(Printed(*list), QStringLiteral("BRG-A"));
    ASSERT_FALSE(a.isEmpty());
    EXPECT_EQ(Num(a.last()), Currency::FromString(QStringLiteral("2")));

    Exec(QStringLiteral("insert into WTRAN (TRANSFERID, TRANSFERNO, TRANSFERDATE, FROMWHID, TOWHID, DESCRIPTION) values "
                        "(1, 'PB-1', '2026-02-10', 1, 2, 'Pindah')"));
    Exec(QStringLiteral("insert into WTRANDET (TRANSFERID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO) values (1, 0, 'BRG-A', 2, 'LSN', 12)"));
    Tr->Commit();
    Tr->StartTransaction();
    auto transfer = Report(ReportClassOf<TNvxReportItemTransferListDetail>(),
                           {QStringLiteral("PARAMDATE1#=#01/02/2026"), QStringLiteral("PARAMDATE2#=#28/02/2026")});
    const QStringList rows = Printed(*transfer);
    printed = rows.join(u'\n');
    EXPECT_TRUE(printed.contains(QLatin1String("Kuantitas Standar"))) << printed.toStdString();
    const QStringList line = LineOf(rows, QStringLiteral("BRG-A"));
    ASSERT_FALSE(line.isEmpty()) << printed.toStdString();
    EXPECT_EQ(Num(line.at(2)), Currency::FromString(QStringLiteral("24"))) << line.join(u'|').toStdString();

    Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, UNITPRICE) values "
                        "('PKT', 'Paket baut', 3, 0, 0, 7, 8, 20000)"));
    Exec(QStringLiteral("insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT) values ('PKT', 1, 'BRG-A', 2, 'PCS')"));
    Tr->Commit();
    Tr->StartTransaction();
    auto grouping = ReportClassOf<TNvxReportItemGroupPreview>().Create(false);
    grouping->Definition().Child("USEDCOLUMNS").List("COLUMN").AddColumn(QStringLiteral("GETITEMQUANTITYNODRILL.QUANTITY"));
    const QStringList members = Printed(*grouping);
    printed = members.join(u'\n');
    EXPECT_TRUE(printed.contains(QLatin1String("Kuantitas Stok"))) << printed.toStdString();
    const QStringList member = LineOf(members, QStringLiteral("BRG-A"));
    ASSERT_FALSE(member.isEmpty()) << printed.toStdString();
    EXPECT_EQ(Num(member.last()), Cur(QStringLiteral("select QUANTITY from GETITEMQUANTITY('BRG-A', current_date, -1)")))
        << member.join(u'|').toStdString();
}
