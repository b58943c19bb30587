// The inventory report classes built and printed over the item company as the report generator
// prints them (Indonesian texts of a new installation): the quantity of every item per
// warehouse (which warehouse columns show, the quantities, the filters, at most fifty
// balance columns), the movements of an item per warehouse with the balance after each, the
// printout of item groupings and of selling-price adjustments. What is printed is compared
// with what the database holds.

#include "ItemReportFixture.h"

#include "model/NvModelRegistration.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "reports/framework/NvxReport.h"
#include "reports/generator/NvReportGenerator.h"
#include "reports/inventory/WarehouseReports.h"
#include "support/IndonesianMessages.h"

#include <QtCore/QRegularExpression>
#include <functional>

using namespace testsupport;

namespace {

class InventoryReportsTest : public ItemReportFixture {
protected:
    const char* ClerkRights() const override
    {
        return "ITEMC = 1, ITEME = 1, WAREHOUSER = 1, GROUPINGR = 1, CHANGESELLINGPRICE = 1";
    }

    // Ten more warehouses, "Gudang A" to "Gudang J" (IDs 3 to 12); Cabang and Gudang C
    // suspended.
    void TwelveWarehouses()
    {
        for (int i = 0; i < 10; ++i)
            Exec(QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME, SUSPENDED) values (%1, 'Gudang %2', %3)")
                     .arg(i + 3)
                     .arg(QChar(u'A' + i))
                     .arg(i == 2 ? 1 : 0));
        Exec(QStringLiteral("update WAREHS set SUSPENDED = 1 where WAREHOUSEID = 2"));
        Tr->Commit();
        Tr->StartTransaction();
    }

    // The titles of the warehouse columns the definition shows.
    static QStringList ShownWarehouses(TNvxReport& r)
    {
        QStringList titles;
        const TRptList columns = r.Definition().Child("USEDCOLUMNS").List("COLUMN");
        for (int i = 0; i < columns.Count(); ++i)
            if (columns.Items(i).Text("ALIASNAME").contains(QLatin1String("GET_ITEMBALANCEWH")) &&
                columns.Items(i).Flag("VISIBLEONVIEW"))
                titles << columns.Items(i).Text("TITLE");
        return titles;
    }

    std::unique_ptr<TNvxReport> Quantities(const std::vector<int>& selected, bool control)
    {
        auto r = ReportClassOf<TNvxReportQuantityItemByWarehouse>().CreateBare();
        auto& q = static_cast<TNvxReportQuantityItemByWarehouse&>(*r);
        q.ClearSelectedWarehouses();
        for (int id : selected)
            q.AddSelectedWarehouse(id);
        q.ShowControlQty = control;
        r->BuildDefinition();
        return r;
    }

    // Two selling-price adjustments of the items, with their lines.
    void PriceAdjustments()
    {
        Items();
        for (const char* sql : {
                 "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION) values "
                 "(1, 'SP-001', '2026-03-01', '2026-03-02', 'Harga Maret')",
                 "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION) values "
                 "(2, 'SP-002', '2026-04-01', '2026-04-02', 'Harga April')",
                 "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1, PRICE2) values (1, 'KBL-01', 900, 1500, 1400)",
                 "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1) values (1, 'LMP-01', 400, 700)",
                 "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1) values (2, 'LMP-01', 450, 800)"})
            Exec(QString::fromLatin1(sql));
        Tr->Commit();
        Tr->StartTransaction();
    }

    // The printed line that starts with the text (after blanks and separators).
    static QString Line(const QStringList& rows, const QString& start)
    {
        for (const QString& row : rows) {
            QString t = row;
            while (!t.isEmpty() && (t.at(0) == u';' || t.at(0) == u' '))
                t.remove(0, 1);
            if (t.startsWith(start))
                return row;
        }
        return QString();
    }
    // The items of the items-by-warehouse window: KBL-01 10 in Pusat, LMP-01 4 in Cabang, the
    // parent INDUK with its child ANAK 3 in Pusat.
    void Items()
    {
        NewItem(QStringLiteral("KBL-01"), 0, "10", "1000", 1);
        NewItem(QStringLiteral("LMP-01"), 0, "4", "500", 2);
        NewItem(QStringLiteral("INDUK"), 0);
        auto m = Module();
        m->NewItem(0);
        TDataSet& d = m->dstItem();
        d.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("ANAK"));
        d.FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(QStringLiteral("Anak"));
        d.FieldByName(QStringLiteral("UNIT1"))->SetAsString(QStringLiteral("PCS"));
        d.FieldByName(QStringLiteral("PARENTITEM"))->SetAsString(QStringLiteral("INDUK"));
        d.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(Amt("3"));
        d.FieldByName(QStringLiteral("COST"))->SetAsCurrency(Amt("100"));
        m->SetCardWarehouseID(1);
        m->SaveItem();
        m.reset();
        Tr->Commit();
        Tr->StartTransaction();
    }
};

} // namespace

// Which warehouse columns the quantity report shows: by default the first eight active ones by
// name; a selection exactly those (suspended or not); in control-quantity mode the control
// columns of the selection, titled with the warehouse, none without a selection. Every
// warehouse stays offered in the format dialog.
TEST_F(InventoryReportsTest, QuantityReportShowsTheDefaultOrTheChosenWarehouseColumns)
{
    TwelveWarehouses();
    const QString control = QStringLiteral(" (Kuantitas Kendali)");
    struct Case {
        std::vector<int> Selected;
        bool Control;
        QStringList Shown;
    } cases[] = {
        {{}, false, {"Gudang A", "Gudang B", "Gudang D", "Gudang E", "Gudang F", "Gudang G", "Gudang H", "Gudang I"}},
        {{2, 5, 1}, false, {"Cabang", "Gudang C", "Pusat"}},
        {{1, 3}, true, {QStringLiteral("Gudang A") + control, QStringLiteral("Pusat") + control}},
        {{}, true, {}},
    };
    for (const Case& c : cases) {
        auto r = Quantities(c.Selected, c.Control);
        EXPECT_EQ(ShownWarehouses(*r), c.Shown) << c.Selected.size() << ' ' << c.Control;
        int offered = 0;
        const TRptList columns = r->Definition().Child("USEDCOLUMNS").List("COLUMN");
        for (int i = 0; i < columns.Count(); ++i)
            if (columns.Items(i).Text("ALIASNAME").startsWith(QLatin1String("GET_ITEMBALANCEWH_D.")))
                offered += columns.Items(i).Flag("VISIBLEONMODIFY") ? 1 : 0;
        EXPECT_EQ(offered, c.Control ? 24 : 12);
    }
    auto r = Quantities({}, false);
    EXPECT_EQ(r->Definition().Child("REPORTHEADERS").List("HEADER").FindByHeaderType(2).Text("TITLE"),
              QStringLiteral("Daftar Kuantitas Barang per Gudang"));
}

// The printed quantities are each warehouse's balance at the date, transfers included; the
// category and the item subtree filter the rows; without parents only leaf items are listed.
TEST_F(InventoryReportsTest, QuantityReportPrintsEachWarehousesBalanceAndFollowsTheFilters)
{
    Items();
    Exec(QStringLiteral("insert into ITEMCATEGORY (CATEGORYID, NAME) values (7, 'Lampu')"));
    Exec(QStringLiteral("update ITEM set CATEGORYID = 7 where ITEMNO = 'LMP-01'"));
    Exec(QStringLiteral("insert into WTRAN (TRANSFERID, TRANSFERNO, TRANSFERDATE, FROMWHID, TOWHID) values (1, 'T-1', current_date, 1, 2)"));
    Exec(QStringLiteral("insert into WTRANDET (TRANSFERID, SEQ, ITEMNO, QUANTITY, UNITRATIO) values (1, 1, 'KBL-01', 4, 1)"));
    Tr->Commit();
    Tr->StartTransaction();

    auto r = Quantities({1, 2}, false);
    QStringList rows = Printed(*r);
    // Cabang comes before Pusat (by name): KBL-01 4 and 6, LMP-01 4 and 0, ANAK 0 and 3.
    EXPECT_EQ(Cells(Line(rows, QStringLiteral("KBL-01"))), (QStringList{"KBL-01", "Barang KBL-01", "4.00", "6.00"}))
        << rows.join(u'\n').toStdString();
    EXPECT_EQ(Cells(Line(rows, QStringLiteral("LMP-01"))), (QStringList{"LMP-01", "Barang LMP-01", "4.00", "0.00"}));
    EXPECT_EQ(Cells(Line(rows, QStringLiteral("ANAK"))), (QStringList{"ANAK", "Anak", "0.00", "3.00"}));
    EXPECT_EQ(Cells(Line(rows, QStringLiteral("INDUK"))), (QStringList{"INDUK", "Barang INDUK", "0.00", "0.00"}));
    // The warehouses by name, only the chosen ones, under the Indonesian title row; the items in tree order.
    EXPECT_EQ(Cells(Line(rows, QStringLiteral("No. Barang"))).mid(2), (QStringList{"Cabang", "Pusat"}));
    const QString csv = rows.join(u'\n');
    EXPECT_LT(csv.indexOf(QLatin1String("INDUK")), csv.indexOf(QLatin1String("ANAK")));

    // The category's items only.
    r = Quantities({1, 2}, false);
    r->AssignReportFilters({QStringLiteral("ITEM_CATEGORYID.NAME#in#('Lampu')")});
    rows = Printed(*r);
    EXPECT_FALSE(Line(rows, QStringLiteral("LMP-01")).isEmpty()) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(Line(rows, QStringLiteral("KBL-01")).isEmpty()) << rows.join(u'\n').toStdString();

    // The subtree of INDUK, and without parents only its leaf.
    const int lft = Int(QStringLiteral("select LFT from ITEM where ITEMNO = 'INDUK'"));
    const int rgt = Int(QStringLiteral("select RGT from ITEM where ITEMNO = 'INDUK'"));
    for (bool parents : {true, false}) {
        r = Quantities({1, 2}, false);
        r->Definition().SetFlag("SHOWPARENT", parents);
        r->AssignReportFilters({QStringLiteral("ITEM.LFT#>=#%1").arg(lft), QStringLiteral("ITEM.RGT#<=#%1").arg(rgt)});
        rows = Printed(*r);
        EXPECT_FALSE(Line(rows, QStringLiteral("ANAK")).isEmpty()) << rows.join(u'\n').toStdString();
        EXPECT_EQ(Line(rows, QStringLiteral("INDUK")).isEmpty(), !parents) << rows.join(u'\n').toStdString();
        EXPECT_TRUE(Line(rows, QStringLiteral("KBL-01")).isEmpty()) << rows.join(u'\n').toStdString();
    }
}

// Of sixty warehouse columns switched on, the first fifty by position get a balance source of
// their own; the rest are hidden again under the placeholder. A column whose warehouse is not a
// number is left out without counting. Hidden columns join nothing.
TEST_F(InventoryReportsTest, AtMostFiftyWarehouseColumnsAreBuilt)
{
    // No warehouse of the company chosen: only the columns added here are shown.
    auto r = Quantities({999}, false);
    const TRptNode root = r->Definition();
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    const auto add = [&](const QString& id, bool shown) {
        const TRptNode c = columns.Add();
        c.SetText("ALIASNAME", TNvxReportQuantityItemByWarehouse::PlaceholderAlias(QStringLiteral("QUANTITY")));
        c.SetText("CUSTOMVALUE", id);
        c.SetFlag("VISIBLEONVIEW", shown);
    };
    add(QStringLiteral("x"), true);
    for (int id = 100; id < 160; ++id)
        add(QString::number(id), true);
    add(QStringLiteral("500"), false);
    columns.Items(columns.Count() - 1).SetText("ALIASNAME", QStringLiteral("GET_ITEMBALANCEWH_500.QUANTITY"));
    ReportClassOf<TNvxReportQuantityItemByWarehouse>().CreateBare()->RemoveExcludedColumns(root);

    QStringList joined;
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < tables.Count(); ++i)
        if (tables.Items(i).Text("ALIASTABLENAME").startsWith(QLatin1String("GET_ITEMBALANCEWH_")) &&
            tables.Items(i).Text("ALIASTABLENAME") != QLatin1String("GET_ITEMBALANCEWH_D"))
            joined << tables.Items(i).Text("ALIASTABLENAME");
    ASSERT_EQ(joined.size(), 50);
    EXPECT_EQ(joined.first(), QStringLiteral("GET_ITEMBALANCEWH_100"));
    EXPECT_EQ(joined.last(), QStringLiteral("GET_ITEMBALANCEWH_149"));
    const int c = TNvxReport::IndexOfUsedColumn(root, QStringLiteral("ISCHILD.CHILDCOUNT")) + 1;
    for (int i = 0; i < columns.Count(); ++i) {
        const TRptNode col = columns.Items(i);
        const QString id = col.Text("CUSTOMVALUE");
        if (id == QLatin1String("x")) {
            EXPECT_EQ(col.Text("ALIASNAME"), TNvxReportQuantityItemByWarehouse::PlaceholderAlias(QStringLiteral("QUANTITY")));
        } else if (id.toInt() >= 150) {
            EXPECT_FALSE(col.Flag("VISIBLEONVIEW")) << id.toStdString();
            EXPECT_EQ(col.Text("ALIASNAME"), QStringLiteral("GET_ITEMBALANCEWH_D.QUANTITY")) << id.toStdString();
        } else if (id.toInt() >= 100) {
            EXPECT_EQ(col.Text("ALIASNAME"), QStringLiteral("GET_ITEMBALANCEWH_%1.QUANTITY").arg(id));
            // Parents (child count above 0) stay out of the totals.
            EXPECT_EQ(col.Text("GRANDTOTALTEXT"),
                      QStringLiteral("SUM(IIF(<First_Query.\"COLUMNVALUE_%1\">=0,<First_Query.\"COLUMNVALUE_%2\">,0),0,1)").arg(c).arg(i + 1));
        }
    }
}

// The movements of an item per warehouse: each warehouse with movements in the range starts at
// its balance before the range and shows the balance after every movement (in, then out, then
// the transfer); a warehouse without movements is not listed; the warehouse filter keeps only
// the named ones; the grand total reads "Total".
TEST_F(InventoryReportsTest, MutationByItemRunsTheBalanceOfEachWarehouse)
{
    for (const char* sql : {
             "insert into WAREHS (WAREHOUSEID, NAME) values (3, 'Timur')",
             "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, UNIT1) values "
             "('SMN', 'Semen', 0, 0, 0, 101, 102, 'SAK')",
             "insert into ITEMADJ (ITEMADJID, ADJNO, ADJDATE, DESCRIPTION, WAREHOUSEID) values (500, 'ADJ-500', '2026-03-05', 'Koreksi', 1)",
             "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, WAREHOUSEID, INVOICEID) values "
             "(9000, 'SMN', '2026-02-20', 7, 100, 'A', 1, 500)",
             "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, WAREHOUSEID, INVOICEID) values "
             "(9001, 'SMN', '2026-03-05', 5, 100, 'A', 1, 500)",
             "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, WAREHOUSEID, INVOICEID) values "
             "(9002, 'SMN', '2026-03-05', -2, 100, 'A', 1, 500)",
             "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, WAREHOUSEID, INVOICEID) values "
             "(9003, 'SMN', '2026-01-10', 9, 100, 'A', 3, 500)",
             "insert into WTRAN (TRANSFERID, TRANSFERNO, TRANSFERDATE, FROMWHID, TOWHID, DESCRIPTION) values "
             "(1, 'T-1', '2026-03-06', 1, 2, 'Ke cabang')",
             "insert into WTRANDET (TRANSFERID, SEQ, ITEMNO, QUANTITY, UNITRATIO, ITEMHISTID) values (1, 1, 'SMN', 1, 1, 9500)"})
        Exec(QString::fromLatin1(sql));
    Tr->Commit();
    Tr->StartTransaction();
    const QStringList period{QStringLiteral("PARAMDATE1#=#01/03/2026"), QStringLiteral("PARAMDATE2#=#31/03/2026")};

    auto r = ReportClassOf<TNvxReportMutationByItemByWarehouse>().Create(false);
    r->AssignReportFilters(period + QStringList{QStringLiteral("ITEM.ITEMNO#in#('SMN')")});
    QStringList rows = Printed(*r);
    const QString csv = rows.join(u'\n');
    // Pusat: 7 before; 5 in gives 12, 2 out 10, the transfer out 9. Cabang: the transfer in, 1.
    QStringList balances;
    for (const QString& row : rows)
        if (row.contains(QLatin1String("ADJ-500")) || row.contains(QLatin1String("T-1")))
            balances << Cells(row).last();
    EXPECT_EQ(balances, (QStringList{"1.00", "12.00", "10.00", "9.00"})) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("Koreksi"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("Pemindahan Barang"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QLatin1String("Timur"))) << csv.toStdString();
    EXPECT_FALSE(Line(rows, QStringLiteral("Total")).isEmpty()) << csv.toStdString();
    EXPECT_EQ(r->Definition().Child("REPORTGRANDTOTAL").Integer("FONTSIZE"), 9);

    // The warehouse filter of the items-by-warehouse window.
    r = ReportClassOf<TNvxReportMutationByItemByWarehouse>().Create(false);
    r->AssignReportFilters(period + QStringList{QStringLiteral("MUTASIBYITEM_WAREHOUSEID.NAME#in#('Pusat')"),
                                                QStringLiteral("ITEM.ITEMNO#in#('SMN')")});
    rows = Printed(*r);
    balances.clear();
    for (const QString& row : rows)
        if (row.contains(QLatin1String("ADJ-500")) || row.contains(QLatin1String("T-1")))
            balances << Cells(row).last();
    EXPECT_EQ(balances, (QStringList{"12.00", "10.00", "9.00"})) << rows.join(u'\n').toStdString();
    EXPECT_FALSE(rows.join(u'\n').contains(QLatin1String("Cabang"))) << rows.join(u'\n').toStdString();
}

// The grouping printout: one page per grouping, its data in the header and its members in
// their entry order; one grouping printed through its number.
TEST_F(InventoryReportsTest, GroupingPrintoutHasOnePagePerGroupingWithItsMembersInOrder)
{
    Items();
    for (const char* sql : {
             "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, UNITPRICE, TAXCODES, MINIMUMQTY, "
             "SALESGLACCNT, SALESRETGLACCNT, SALESDISCOUNTACCNT) values ('PKT', 'Paket listrik', 3, 0, 0, 201, 202, 75000, 'P', 1, "
             "'4101', '4102', '5101')",
             "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, UNITPRICE) "
             "values ('PKT2', 'Paket kecil', 3, 0, 0, 203, 204, 5000)",
             "insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT) values ('PKT', 1, 'LMP-01', 2, 'PCS')",
             "insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT) values ('PKT', 2, 'KBL-01', 5, 'PCS')",
             "insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT) values ('PKT2', 1, 'ANAK', 1, 'PCS')"})
        Exec(QString::fromLatin1(sql));
    Tr->Commit();
    Tr->StartTransaction();
    auto r = ReportClassOf<TNvxReportItemGroupPreview>().Create(false);
    int pages = 0;
    QStringList rows = Printed(*r, &pages);
    QString csv = rows.join(u'\n');
    EXPECT_EQ(pages, 2) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("Paket listrik"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("Paket kecil"))) << csv.toStdString();
    // The members in their entry order, not by number.
    EXPECT_LT(csv.indexOf(QLatin1String("LMP-01")), csv.indexOf(QLatin1String("KBL-01"))) << csv.toStdString();

    r = ReportClassOf<TNvxReportItemGroupPreview>().Create(false);
    r->AssignReportFilters({QStringLiteral("GROUPDET_GROUPNO.ITEMNO#in#('PKT')")});
    rows = Printed(*r, &pages);
    csv = rows.join(u'\n');
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(csv.contains(QLatin1String("Paket listrik"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("75,000.00"))) << csv.toStdString();
    // The grouping item's accounts by name, looked up two levels deep.
    for (const char* account : {":;Penjualan", ":;Retur", ":;HPP"})
        EXPECT_TRUE(csv.contains(QLatin1String(account))) << account << '\n' << csv.toStdString();
    EXPECT_FALSE(csv.contains(QLatin1String("ANAK"))) << csv.toStdString();
}

// The printout's header block and the designer's field list title the adjustment's columns with the
// business objects' captions: in Indonesian in a new installation, in English in an English one.
TEST_F(InventoryReportsTest, PriceAdjustmentHeaderBlockAndFieldListSpeakTheInstallationsLanguage)
{
    PriceAdjustments();
    struct Shown {
        QString Block, EffectiveDate, StandardCost, ItemDescription;
    };
    const auto prepare = [this] {
        auto r = ReportClassOf<TNvxReportMatStdCost>().Create(false);
        r->SetFilterText(QStringLiteral("SP-001"));
        Shown shown;
        // The field list the designer offers: the catalog of the report's tables.
        shown.Block = Printed(*r, nullptr, [&shown](TNvReportGenerator& g) {
                          const TRptList body = g.Definition().Child("BODYCOLUMNS").List("COLUMN");
                          const auto title = [&body](const char* alias) { return body.FindByAliasName(QLatin1String(alias)).Text("TITLE"); };
                          shown.EffectiveDate = title("MATERIALSTANDARDCOST.EFFECTIVEDATE");
                          shown.StandardCost = title("MATERIALSTDCOSTDET.STANDARDCOST");
                          shown.ItemDescription = title("MATERIALSTDCOSTDET_ITEMNO.ITEMDESCRIPTION");
                      }).join(u'\n');
        return shown;
    };
    Shown indonesian;
    {
        ScopedIndonesianMessages ina;
        indonesian = prepare();
    }
    SaveLanguageSetting(0);
    const Shown english = prepare();
    SaveLanguageSetting(1);

    const struct {
        const Shown& Report;
        const char* Language;
        QStringList Titles, Foreign;
        QString EffectiveDate, StandardCost, ItemDescription;
    } cases[] = {
        {indonesian, "Indonesian",
         {QStringLiteral("No. Penyesuaian"), QStringLiteral("Tanggal Penyesuaian"), QStringLiteral("Tanggal Berlaku")},
         {QStringLiteral("Adjustment"), QStringLiteral("Effective")},
         QStringLiteral("Tanggal Berlaku"), QStringLiteral("Biaya Standar"), QStringLiteral("Keterangan No. Barang")},
        {english, "English",
         {QStringLiteral("Adjustment No."), QStringLiteral("Adjustment Date"), QStringLiteral("Effective Date")},
         {QStringLiteral("Penyesuaian"), QStringLiteral("Berlaku")},
         QStringLiteral("Effective Date"), QStringLiteral("Standard Cost"), QStringLiteral("Item No Description")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Language);
        const QString& printed = c.Report.Block;
        EXPECT_TRUE(printed.contains(QLatin1String("Harga Maret"))) << printed.toStdString();
        EXPECT_FALSE(printed.contains(QLatin1String("Harga April"))) << printed.toStdString();
        for (const QString& t : c.Titles)
            EXPECT_TRUE(printed.contains(t)) << t.toStdString() << "\n" << printed.toStdString();
        for (const QString& t : c.Foreign)
            EXPECT_FALSE(printed.contains(t)) << t.toStdString() << "\n" << printed.toStdString();
        // The header block's titles come before the adjustment's values.
        EXPECT_LT(printed.indexOf(c.Titles.first()), printed.indexOf(QLatin1String("SP-001"))) << printed.toStdString();
        EXPECT_EQ(c.Report.EffectiveDate, c.EffectiveDate);
        EXPECT_EQ(c.Report.StandardCost, c.StandardCost);
        EXPECT_EQ(c.Report.ItemDescription, c.ItemDescription);
    }
}

// The selling-price adjustment printout: every adjustment under its own header with its lines;
// one adjustment through its number (the key column); a user without the right is refused.
TEST_F(InventoryReportsTest, PriceAdjustmentPrintoutShowsEachAdjustmentWithItsLines)
{
    PriceAdjustments();
    auto r = ReportClassOf<TNvxReportMatStdCost>().Create(false);
    QString csv = Printed(*r).join(u'\n');
    EXPECT_TRUE(csv.contains(QLatin1String("Harga Maret"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("Harga April"))) << csv.toStdString();
    EXPECT_LT(csv.indexOf(QLatin1String("Harga Maret")), csv.indexOf(QLatin1String("1,500.00")));
    EXPECT_LT(csv.indexOf(QLatin1String("1,500.00")), csv.indexOf(QLatin1String("Harga April")));

    r = ReportClassOf<TNvxReportMatStdCost>().Create(false);
    r->SetFilterText(QStringLiteral("SP-002"));
    csv = Printed(*r).join(u'\n');
    EXPECT_TRUE(csv.contains(QLatin1String("Harga April"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QLatin1String("Harga Maret"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("800.00"))) << csv.toStdString();

    Exec(QStringLiteral("update USERS set CHANGESELLINGPRICE = 0, WAREHOUSER = 0 where USERID = 1"));
    Tr->Commit();
    Tr->StartTransaction();
    GetUserPrivilage()->Reload();
    for (const TNvxReportClass* cls : {&ReportClassOf<TNvxReportMatStdCost>(), &ReportClassOf<TNvxReportQuantityItemByWarehouse>()})
        EXPECT_THROW(cls->Create(false), Exception) << cls->ClassName.toStdString();
}
