// The item reports printed as the report generator prints them, over a company whose item tree
// has three levels, items of two and three units, stock in two warehouses, purchases at
// changing costs, sales, a sales return, adjustments of quantity and of value and a very large
// stock: the item list and the warehouse list, the stock card and the item history list with
// their running quantity, the inventory valuation in summary and in detail. Every printed
// figure is compared with a plain computation over the item history made here, under the
// average method and under first-in-first-out.

#include "ItemReportFixture.h"

#include "core/PreferenceData.h"
#include "core/UtilitySQL.h"
#include "model/NvModelRegistration.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "reports/framework/NvxReport.h"
#include "reports/framework/ReportFrameworkText.h"
#include "reports/generator/NvReportGenerator.h"
#include "reports/inventory/ItemReports.h"
#include "reports/inventory/WarehouseReports.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <map>

using namespace testsupport;

namespace {

using ValuationHistRow = ItemHistRead;

class ItemValuationReportsTest : public ItemReportFixture {
protected:
    const char* ClerkRights() const override { return "ITEMC = 1, ITEME = 1, ITEMR = 1, WAREHOUSER = 1"; }
    void SetUp() override
    {
        ItemReportFixture::SetUp();
        PrintsPdf = true;
        Items();
    }

    // GRP > SUB > BRG-A (pieces, dozens, boxes), GRP > BRG-B (kilograms, sacks), and BESAR on
    // its own; the history of a quarter.
    void Items()
    {
        for (const char* sql : {
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, INDENTLEVEL, FIRSTPARENTITEM, "
                 "UNIT1, UNITPRICE) values ('GRP', 'Kelompok', 0, 0, 0, 1, 8, 0, 'GRP', 'PCS', 0)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, INDENTLEVEL, FIRSTPARENTITEM, "
                 "PARENTITEM, UNIT1, UNITPRICE) values ('SUB', 'Sub Kelompok', 0, 0, 0, 2, 5, 1, 'GRP', 'GRP', 'PCS', 0)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, INDENTLEVEL, FIRSTPARENTITEM, "
                 "PARENTITEM, UNIT1, UNIT2, RATIO2, UNIT3, RATIO3, UNITPRICE) values "
                 "('BRG-A', 'Baut', 0, 0, 0, 3, 4, 2, 'GRP', 'SUB', 'PCS', 'LSN', 12, 'DUS', 144, 1500)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, INDENTLEVEL, FIRSTPARENTITEM, "
                 "PARENTITEM, UNIT1, UNIT2, RATIO2, UNITPRICE) values ('BRG-B', 'Paku', 0, 0, 0, 6, 7, 1, 'GRP', 'GRP', 'KG', 'SAK', 50, 300)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, INDENTLEVEL, FIRSTPARENTITEM, "
                 "UNIT1, UNITPRICE) values ('BESAR', 'Stok Besar', 0, 0, 0, 9, 10, 0, 'BESAR', 'PCS', 60000)",
                 "update WAREHS set ADDRESS1 = 'Jl. Merdeka 1', ADDRESS3 = 'Jakarta', PIC = 'Budi' where WAREHOUSEID = 1",
             })
            Exec(QString::fromLatin1(sql));
        WriteHistory({
            {1, "BRG-A", "2026-01-05", "20", "1000", "A", 1},
            {2, "BRG-A", "2026-01-06", "10", "1000", "A", 2},
            {3, "BRG-A", "2026-02-03", "12", "1250", "P", 1},
            {4, "BRG-A", "2026-02-10", "-15", "1071.4286", "S", 1},
            {5, "BRG-A", "2026-02-10", "3", "1071.4286", "C", 1},
            {6, "BRG-A", "2026-02-20", "0", "500", "AV", 1},
            {7, "BRG-A", "2026-02-28", "-2.5", "1090", "A", 2},
            {8, "BRG-A", "2026-03-02", "-1", "1090", "S", 1},
            {9, "BRG-B", "2026-01-05", "100", "200", "A", 1},
            {10, "BRG-B", "2026-02-15", "-40", "200", "S", 1},
            {11, "BESAR", "2026-02-01", "10000000", "50000", "P", 1},
        });
    }

    std::vector<ValuationHistRow> History() { return ItemReportFixture::History(QStringLiteral("order by ITEMNO, TXDATE, ITEMHISTID")); }

    // A movement's value as the costing keeps it: under FIFO an outgoing row keeps the whole
    // cost it took, an adjustment bringing goods in its whole value; otherwise quantity times
    // unit cost; a row of no quantity is its value.
    static Currency Value(const ValuationHistRow& h, bool fifo)
    {
        static const QStringList outgoing{"S", "SD", "J", "A", "D", "DPI", "MR", "IU", "M3"};
        if (fifo && h.Qty.Raw() < 0 && outgoing.contains(h.Type))
            return Currency() - (h.Cost.Raw() < 0 ? Currency() - h.Cost : h.Cost);
        if (h.Qty.Raw() == 0 || (fifo && h.Type == QLatin1String("A")))
            return h.Cost;
        return h.Qty * h.Cost;
    }

    // The printed rows whose first cell is the text.
    static std::vector<QStringList> RowsOf(const QStringList& rows, const QString& first)
    {
        std::vector<QStringList> found;
        for (const QString& row : rows) {
            const QStringList c = Cells(row);
            if (!c.isEmpty() && c.first() == first)
                found.push_back(c);
        }
        return found;
    }
    // A date as the report prints it.
    static QString Printed(QDate d)
    {
        return QLocale(QLocale::English).toString(d, QStringLiteral("dd MMM yyyy"));
    }
    using ItemReportFixture::Printed;
};

const QStringList ValuationFebruary{QStringLiteral("PARAMDATE1#=#01/02/2026"), QStringLiteral("PARAMDATE2#=#28/02/2026")};

} // namespace

// The procedures of the reports against the item history: the opening balance before a date,
// the movements of a range, the rows of an item with its opening figures, the cost by the
// costing method and the stock-card source, under both costing methods; ten million pieces at
// Rp 50.000 compute without overflow.
TEST_F(ItemValuationReportsTest, ProceduresAgreeWithThePlainItemHistory)
{
    for (const char* method : {"AVERAGE", "FIFO"}) {
        Costing(method);
        const bool fifo = QLatin1String(method) == QLatin1String("FIFO");
        const std::vector<ValuationHistRow> history = History();
        const QDate from(2026, 2, 1), to(2026, 2, 28);
        for (const char* item : {"BRG-A", "BRG-B", "BESAR", "GRP"}) {
            Currency obQty, obValue, inQty, inValue, outQty, outValue;
            for (const ValuationHistRow& h : history) {
                if (h.Item != QLatin1String(item))
                    continue;
                const Currency v = Value(h, fifo);
                if (h.Date < from) {
                    obQty += h.Qty;
                    obValue += v;
                } else if (h.Date <= to) {
                    if (h.Qty.Raw() > 0 || (h.Qty.Raw() == 0 && v.Raw() > 0)) {
                        inQty += h.Qty;
                        inValue += v;
                    } else {
                        outQty -= h.Qty;
                        outValue -= v;
                    }
                }
            }
            const QString at = QStringLiteral(" %1 %2").arg(QLatin1String(method), QLatin1String(item));
            EXPECT_EQ(Figures(QStringLiteral("select QTYBAL, COSTBAL from GET_OBITEMS('%1', '2026-02-01')").arg(QLatin1String(item))),
                      QStringList{obQty.ToString() + u'|' + obValue.ToString()})
                << at.toStdString();
            EXPECT_EQ(Figures(QStringLiteral("select QTYIN, VALUEIN, QTYOUT, VALUEOUT from VIEW_ITEMTOT('%1', '2026-02-01', '2026-02-28')")
                               .arg(QLatin1String(item))),
                      QStringList{inQty.ToString() + u'|' + inValue.ToString() + u'|' + outQty.ToString() + u'|' + outValue.ToString()})
                << at.toStdString();
            // The ending figures the summary reads: before the day after the end.
            EXPECT_EQ(Figures(QStringLiteral("select QTYBAL, COSTBAL from GET_OBITEMS('%1', '2026-03-01')").arg(QLatin1String(item))),
                      QStringList{(obQty + inQty - outQty).ToString() + u'|' + (obValue + inValue - outValue).ToString()})
                << at.toStdString();
            // The cost on hand: FIFO companies ask for the day after.
            EXPECT_EQ(Figures(QStringLiteral("select TOTCOST from GET_COST_BY_COSTINGMETHOD('%1', '%2', %3)")
                               .arg(QLatin1String(item), QLatin1String(fifo ? "2026-03-01" : "2026-02-28"), (obQty + inQty - outQty).ToString())),
                      QStringList{(obValue + inValue - outValue).ToString()})
                << at.toStdString();
            // Every row of the range, with the opening figures on each.
            QStringList rows;
            for (const ValuationHistRow& h : history)
                if (h.Item == QLatin1String(item) && h.Date >= from && h.Date <= to)
                    rows << QStringLiteral("%1|%2|%3|%4").arg(h.ID).arg(h.Qty.ToString(), obQty.ToString(), obValue.ToString());
            if (rows.isEmpty())
                rows << QStringLiteral("null|null|%1|%2").arg(obQty.ToString(), obValue.ToString());
            EXPECT_EQ(Figures(QStringLiteral("select ITEMHISTID, QUANTITY, QTYBAL, COSTBAL from VIEW_ITEMHISTBYITEM('%1', '2026-02-01', "
                                          "'2026-02-28', 0)")
                               .arg(QLatin1String(item))),
                      rows)
                << at.toStdString();
        }
    }
    // The stock-card source: in and out from the quantity passed; a row that is not there gives nothing.
    EXPECT_EQ(Figures(QStringLiteral("select QTYDBT, QTYCRD, VALUEIN from GET_ITEMSRCNOSTOCKCARD(11, 0, 10000000, 0)")),
              QStringList{QStringLiteral("10000000|0|500000000000")});
    EXPECT_EQ(Figures(QStringLiteral("select QTYDBT, QTYCRD from GET_ITEMSRCNOSTOCKCARD(4, 0, -15, 0)")), QStringList{QStringLiteral("0|15")});
    EXPECT_TRUE(Figures(QStringLiteral("select QTYDBT from GET_ITEMSRCNOSTOCKCARD(999, 0, 1, 0)")).isEmpty());
}

// A quantity in another unit: mode 2 from base units into the unit of the ratio (an item
// without that unit gives 0), mode 1 from the unit of the ratio into base units.
TEST_F(ItemValuationReportsTest, DefaultQuantityConvertsBetweenUnits)
{
    struct Case {
        const char* Qty;
        const char* Ratio;
        int Mode;
        const char* Expected;
    } cases[] = {
        {"30", "12", 2, "2.5"},       {"10", "3", 2, "3.3333"},  {"-20", "3", 2, "-6.6667"},
        {"30", "null", 2, "0"},       {"30", "0", 2, "0"},       {"2.5", "12", 1, "30"},
        {"10000000", "144", 1, "1440000000"}, {"7", "null", 1, "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Figures(QStringLiteral("select DEFQTY, ITEMNO from GETDEFAULTQTY('BRG-A', %1, %2, %3)")
                           .arg(QLatin1String(c.Qty), QLatin1String(c.Ratio))
                           .arg(c.Mode)),
                  QStringList{Currency::FromString(QLatin1String(c.Expected)).ToString() + QStringLiteral("|BRG-A")})
            << c.Qty << ' ' << c.Ratio << ' ' << c.Mode;
    EXPECT_EQ(Figures(QStringLiteral("select WAREHOUSEID, ADDRESS from GETADDRESSWH(1)")), QStringList{QStringLiteral("1|Jl. Merdeka 1 Jakarta")});
    EXPECT_TRUE(Figures(QStringLiteral("select ADDRESS from GETADDRESSWH(99)")).isEmpty());
}

// The stock card of ValuationFebruary: per leaf stock item its opening quantity in the header, each
// movement's in and out, and after each the running quantity, equal line by line to the
// opening quantity plus every movement up to it; the parents and an item without movements are
// not listed. The history list shows the same running quantity.
TEST_F(ItemValuationReportsTest, StockCardRunsTheQuantityLineByLine)
{
    Costing("AVERAGE");
    const std::vector<ValuationHistRow> history = History();
    for (const TNvxReportClass* cls : {&ReportClassOf<TNvxReportInventoryStockCard>(), &ReportClassOf<TNvxReportItemHistoryList>()}) {
        auto r = Report(*cls, ValuationFebruary);
        const QStringList rows = Printed(*r);
        const QString csv = rows.join(u'\n');
        for (const char* item : {"BRG-A", "BRG-B", "BESAR"}) {
            Currency running;
            for (const ValuationHistRow& h : history)
                if (h.Item == QLatin1String(item) && h.Date < QDate(2026, 2, 1))
                    running += h.Qty;
            for (const ValuationHistRow& h : history) {
                if (h.Item != QLatin1String(item) || h.Date < QDate(2026, 2, 1) || h.Date > QDate(2026, 2, 28))
                    continue;
                running += h.Qty;
                // The movement's line: its description (the history row's) and, last, the running quantity.
                const QString desc = QStringLiteral("Gerak %1").arg(h.ID);
                QStringList line;
                for (const QString& row : rows)
                    if (Cells(row).contains(desc))
                        line = Cells(row);
                ASSERT_FALSE(line.isEmpty()) << cls->ClassName.toStdString() << ' ' << desc.toStdString() << '\n' << csv.toStdString();
                const int at = line.indexOf(desc);
                // In, out, then the running quantity follow the description (the price between on the history list).
                const QStringList figures = line.mid(at + 1);
                ASSERT_GE(figures.size(), 3) << csv.toStdString();
                EXPECT_EQ(Num(figures.at(figures.size() - (cls == &ReportClassOf<TNvxReportInventoryStockCard>() ? 2 : 1))), Shown(running))
                    << cls->ClassName.toStdString() << ' ' << desc.toStdString() << '\n' << csv.toStdString();
            }
        }
        EXPECT_FALSE(csv.contains(QLatin1String("Sub Kelompok"))) << csv.toStdString();
        EXPECT_FALSE(csv.contains(QLatin1String("Gerak 8"))) << csv.toStdString();
    }
}

// The stock card reads the item's line of its last budget and price adjustment up to the card's
// end date through its own join text (no table of the procedure that finds it). A user who adds
// that standard cost sees, per item, the line of the latest effective date not after the end
// date (the higher document number on one date); an adjustment effective later does not count.
TEST_F(ItemValuationReportsTest, StockCardOffersTheLastBudgetCostUpToItsEndDate)
{
    Costing("AVERAGE");
    for (const char* sql : {
             "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION) values "
             "(1, 'BUD-01', '2026-01-02', '2026-01-10', 'Januari')",
             "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST) values (1, 'BRG-A', 900)",
             "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST) values (1, 'BRG-B', 180)",
             "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION) values "
             "(2, 'BUD-02', '2026-02-01', '2026-02-14', 'Februari pertama')",
             "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST) values (2, 'BRG-A', 1100)",
             "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION) values "
             "(3, 'BUD-03', '2026-02-02', '2026-02-14', 'Februari kedua')",
             "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST) values (3, 'BRG-A', 1175.5)",
             "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION) values "
             "(4, 'BUD-04', '2026-02-03', '2026-03-01', 'Maret')",
             "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST) values (4, 'BRG-A', 4444)",
             "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST) values (4, 'BRG-B', 333)",
             "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST) values (4, 'BESAR', 7777)",
         })
        Exec(QString::fromLatin1(sql));
    Tr->Commit();
    Tr->StartTransaction();
    for (const TNvxReportClass* cls : {&ReportClassOf<TNvxReportInventoryStockCard>(), &ReportClassOf<TNvxReportItemHistoryList>(),
                                       &ReportClassOf<TNvxReportInventoryStockCardByControlQty>()}) {
        auto r = Report(*cls, ValuationFebruary);
        const TRptList tables = r->Definition().Child("RELATEDTABLES").List("TABLE");
        const QString control = cls == &ReportClassOf<TNvxReportInventoryStockCardByControlQty>() ? QStringLiteral("1") : QStringLiteral("0");
        const std::vector<std::pair<QString, QString>> expected{
            {"ITEM", ""},
            {"VIEW_ITEMHISTBYITEM", "(ITEM.ITEMNO, PARAMDATE1, PARAMDATE2, " + control + ") ON ITEM.ITEMNO=VIEW_ITEMHISTBYITEM.ITEMNO"},
            {"GETITEMPRICEPRIME", "(VIEW_ITEMHISTBYITEM.ITEMHISTID) ON VIEW_ITEMHISTBYITEM.ITEMHISTID = GETITEMPRICEPRIME.ITEMHISTID"},
            {"GET_ITEMSRCNOSTOCKCARD", "(VIEW_ITEMHISTBYITEM.ITEMHISTID, VIEW_ITEMHISTBYITEM.TRANSFERID, VIEW_ITEMHISTBYITEM.QUANTITY, 0) "
                                       "ON VIEW_ITEMHISTBYITEM.ITEMHISTID = GET_ITEMSRCNOSTOCKCARD.ITEMHISTID"},
            {"MATERIALSTDCOSTDET", "LASTBUDGETCOST ON ITEM.ITEMNO=LASTBUDGETCOST.ITEMNO AND LASTBUDGETCOST.ID=(SELECT ID FROM "
                                   "GET_LASTSTANDARDCOSTADJID(ITEM.ITEMNO, PARAMDATE2))"},
        };
        ASSERT_GE(tables.Count(), int(expected.size())) << cls->ClassName.toStdString();
        for (int i = 0; i < int(expected.size()); ++i) {
            EXPECT_EQ(tables.Items(i).Text("TABLENAME"), expected[i].first) << cls->ClassName.toStdString() << ' ' << i;
            EXPECT_EQ(tables.Items(i).Text("JOINFIELDS"), expected[i].second) << cls->ClassName.toStdString() << ' ' << i;
        }
        EXPECT_EQ(tables.Items(4).Text("ALIASTABLENAME"), QLatin1String("LASTBUDGETCOST"));
        for (int i = 0; i < tables.Count(); ++i)
            EXPECT_NE(tables.Items(i).Text("TABLENAME"), QLatin1String("GET_LASTSTANDARDCOSTADJID")) << cls->ClassName.toStdString() << ' ' << i;
        EXPECT_EQ(tables.Items(0).Text("FIXEDFILTER"),
                  QLatin1String("AND (ITEM.ITEMTYPE = 0) AND (ITEM.RGT-ITEM.LFT)=1 AND NOT((GET_ITEMSRCNOSTOCKCARD.QTYDBT IS NULL) OR "
                                "(GET_ITEMSRCNOSTOCKCARD.QTYCRD IS NULL))"));
        if (cls == &ReportClassOf<TNvxReportInventoryStockCardByControlQty>())
            continue;

        r->AddUsedColumn(QStringLiteral("LASTBUDGETCOST.STANDARDCOST"), true);
        const QStringList rows = Printed(*r);
        const QString csv = rows.join(u'\n');
        const std::vector<ValuationHistRow> history = History();
        for (const char* item : {"BRG-A", "BRG-B", "BESAR"}) {
            // The plain reading: the latest effective date up to the end, then the highest number.
            ExecSQLText(*Q, QStringLiteral("select first 1 d.STANDARDCOST from MATERIALSTDCOSTDET d inner join MATERIALSTANDARDCOST h on "
                                           "h.ID = d.ID where d.ITEMNO = '%1' and h.EFFECTIVEDATE <= '2026-02-28' order by "
                                           "h.EFFECTIVEDATE desc, h.ID desc")
                                .arg(QLatin1String(item)));
            const bool has = !Q->Eof();
            const Currency cost = has ? Q->Fields(0).AsCurrency() : Currency();
            Q->Close();
            const QString name = QLatin1String(item);
            EXPECT_EQ(has, name != QLatin1String("BESAR")) << item;
            if (name == QLatin1String("BRG-A"))
                EXPECT_EQ(cost, Currency::FromString(QStringLiteral("1175.5")));
            if (name == QLatin1String("BRG-B"))
                EXPECT_EQ(cost, Currency::FromString(QStringLiteral("180")));
            // Every movement line of the item in the range ends with that standard cost; the one
            // effective after the end date is printed nowhere.
            int lines = 0;
            for (const ValuationHistRow& h : history) {
                if (h.Item != name || h.Date < QDate(2026, 2, 1) || h.Date > QDate(2026, 2, 28))
                    continue;
                const QString desc = QStringLiteral("Gerak %1").arg(h.ID);
                for (const QString& row : rows) {
                    const QStringList c = Cells(row);
                    if (!c.contains(desc))
                        continue;
                    ++lines;
                    if (has)
                        EXPECT_EQ(Num(c.last()), Shown(cost)) << cls->ClassName.toStdString() << ' ' << item << '\n' << csv.toStdString();
                    EXPECT_FALSE(row.contains(QLatin1String("7,777")) || row.contains(QLatin1String("7.777")) ||
                                 row.contains(QLatin1String("4,444")) || row.contains(QLatin1String("4.444")))
                        << row.toStdString();
                }
            }
            EXPECT_GT(lines, 0) << cls->ClassName.toStdString() << ' ' << item << '\n' << csv.toStdString();
        }
    }
}

// The valuation summary of ValuationFebruary: per item the opening, in, out and ending quantity and value
// equal the plain sums over the item history (values as the costing keeps them), under both
// methods; ten million pieces at Rp 50.000 print; the grand total is the sum over the items.
TEST_F(ItemValuationReportsTest, ValuationSummaryEqualsThePlainSums)
{
    for (const char* method : {"AVERAGE", "FIFO"}) {
        Costing(method);
        const bool fifo = QLatin1String(method) == QLatin1String("FIFO");
        const std::vector<ValuationHistRow> history = History();
        auto r = Report(ReportClassOf<TNvxReportInventoryValuationSummary>(), ValuationFebruary);
        const QStringList rows = Printed(*r);
        const QString csv = rows.join(u'\n');
        for (const char* item : {"BRG-A", "BRG-B", "BESAR"}) {
            Currency f[8];
            for (const ValuationHistRow& h : history) {
                if (h.Item != QLatin1String(item) || h.Date > QDate(2026, 2, 28))
                    continue;
                const Currency v = Value(h, fifo);
                if (h.Date < QDate(2026, 2, 1)) {
                    f[0] += h.Qty;
                    f[1] += v;
                } else if (h.Qty.Raw() > 0 || (h.Qty.Raw() == 0 && v.Raw() > 0)) {
                    f[2] += h.Qty;
                    f[3] += v;
                } else {
                    f[4] -= h.Qty;
                    f[5] -= v;
                }
                f[6] += h.Qty;
                f[7] += v;
            }
            const auto lines = RowsOf(rows, QLatin1String(item));
            ASSERT_EQ(lines.size(), 1u) << method << ' ' << item << '\n' << csv.toStdString();
            ASSERT_EQ(lines[0].size(), 9) << csv.toStdString();
            for (int i = 0; i < 8; ++i)
                EXPECT_EQ(Num(lines[0].at(i + 1)), Shown(f[i])) << method << ' ' << item << ' ' << i << '\n' << csv.toStdString();
        }
    }
}

// The valuation detail: per leaf item the opening quantity and value, then the running quantity
// and value after each movement, equal to the plain running sums; the last line's value is
// the value the costing keeps at the end.
TEST_F(ItemValuationReportsTest, ValuationDetailRunsQuantityAndValue)
{
    for (const char* method : {"AVERAGE", "FIFO"}) {
        Costing(method);
        const bool fifo = QLatin1String(method) == QLatin1String("FIFO");
        const std::vector<ValuationHistRow> history = History();
        auto r = Report(ReportClassOf<TNvxReportInventoryValuationDet>(), ValuationFebruary);
        const QStringList rows = Printed(*r);
        const QString csv = rows.join(u'\n');
        Currency qty, value;
        QString item;
        for (const ValuationHistRow& h : history) {
            if (h.Item != item) {
                item = h.Item;
                qty = value = Currency();
            }
            if (h.Date > QDate(2026, 2, 28))
                continue;
            qty += h.Qty;
            value += Value(h, fifo);
            if (h.Date < QDate(2026, 2, 1))
                continue;
            // The movement's line ends with the running quantity and value.
            QStringList line;
            for (const QString& row : rows) {
                const QStringList c = Cells(row);
                if (c.size() > 3 && c.first() == Printed(h.Date) &&
                    Num(c.at(c.size() - 2)) == Shown(qty) && Num(c.last()) == Shown(value))
                    line = c;
            }
            EXPECT_FALSE(line.isEmpty()) << method << ' ' << h.ID << ' ' << qty.ToString().toStdString() << ' '
                                         << value.ToString().toStdString() << '\n' << csv.toStdString();
        }
    }
}

// The item list at the end of ValuationFebruary: every item in tree order with its quantity on hand,
// the total of the quantities counts leaves only (the parents GRP and SUB stay out), the
// quantity in the second unit is the quantity over its ratio, and the hidden costs of the stock
// on hand are the value the costing keeps. A stored definition that lost the child-count column
// gets it back, hidden and required, and still totals leaves only.
TEST_F(ItemValuationReportsTest, ItemListPrintsQuantitiesAndTotalsLeavesOnly)
{
    for (const char* method : {"AVERAGE", "FIFO"}) {
        Costing(method);
        const bool fifo = QLatin1String(method) == QLatin1String("FIFO");
        const std::vector<ValuationHistRow> history = History();
        std::map<QString, Currency> qty, value;
        for (const ValuationHistRow& h : history)
            if (h.Date <= QDate(2026, 2, 28)) {
                qty[h.Item] += h.Qty;
                value[h.Item] += Value(h, fifo);
            }
        auto r = Report(ReportClassOf<TNvxReportItemList>(), {QStringLiteral("PARAMDATE1#=#28/02/2026")});
        // The cost on hand and the second unit shown as well.
        const TRptList columns = r->Definition().Child("USEDCOLUMNS").List("COLUMN");
        for (int i = 0; i < columns.Count(); ++i)
            if (columns.Items(i).Text("ALIASNAME") == QLatin1String("GET_COST_BY_COSTINGMETHOD.TOTCOST"))
                columns.Items(i).SetFlag("VISIBLEONVIEW", true);
        columns.AddColumn(QStringLiteral("DEFQUANTITY2.DEFQTY")).SetFlag("VISIBLEONVIEW", true);
        // A definition that holds the child-count column, then one that lost it.
        columns.AddColumn(QStringLiteral("ISCHILD.CHILDCOUNT")).SetFlag("VISIBLEONVIEW", false);
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) {
                // A stored definition without the child-count column.
                const int c = TNvxReport::IndexOfUsedColumn(r->Definition(), QStringLiteral("ISCHILD.CHILDCOUNT"));
                if (c >= 0)
                    columns.Delete(c);
            }
            const QStringList rows = Printed(*r);
            const QString csv = rows.join(u'\n');
            Currency total;
            for (const char* item : {"BRG-A", "BRG-B", "BESAR", "GRP", "SUB"}) {
                const auto lines = RowsOf(rows, QLatin1String(item));
                ASSERT_EQ(lines.size(), 1u) << method << ' ' << item << '\n' << csv.toStdString();
                const QStringList& l = lines[0];
                EXPECT_EQ(Num(l.at(2)), Shown(qty[QLatin1String(item)])) << method << ' ' << item << '\n' << csv.toStdString();
                EXPECT_EQ(Num(l.at(3)), Shown(value[QLatin1String(item)])) << method << ' ' << item << '\n' << csv.toStdString();
                if (QLatin1String(item) == QLatin1String("BRG-A"))
                    EXPECT_EQ(Num(l.last()), Currency::FromString(QStringLiteral("2.29"))) << csv.toStdString();
                if (QLatin1String(item) != QLatin1String("GRP") && QLatin1String(item) != QLatin1String("SUB"))
                    total += qty[QLatin1String(item)];
            }
            // The tree's order: every item after its parent.
            EXPECT_LT(csv.indexOf(QLatin1String("\nGRP")), csv.indexOf(QLatin1String("SUB"))) << csv.toStdString();
            EXPECT_LT(csv.indexOf(QLatin1String("SUB")), csv.indexOf(QLatin1String("BRG-A"))) << csv.toStdString();
            EXPECT_LT(csv.indexOf(QLatin1String("\nGRP")), csv.indexOf(QLatin1String("BRG-B"))) << csv.toStdString();
            bool found = false;
            for (const QString& row : rows)
                for (const QString& c : Cells(row))
                    found = found || (QRegularExpression(QStringLiteral("^-?[0-9.,]+$")).match(c).hasMatch() && Num(c) == Shown(total));
            EXPECT_TRUE(found) << method << ' ' << pass << ' ' << total.ToString().toStdString() << '\n' << csv.toStdString();
        }
        const int c = TNvxReport::IndexOfUsedColumn(r->Definition(), QStringLiteral("ISCHILD.CHILDCOUNT"));
        EXPECT_EQ(c, -1) << "the test's own definition is not changed by a run";
    }
}

// The warehouse list: every warehouse by name with its person in charge; the joined address.
TEST_F(ItemValuationReportsTest, WarehouseListShowsEveryWarehouse)
{
    auto r = Report(ReportClassOf<TNvxReportWarehouseList>(), {});
    const TRptList columns = r->Definition().Child("USEDCOLUMNS").List("COLUMN");
    columns.Items(TNvxReport::IndexOfUsedColumn(r->Definition(), QStringLiteral("GETADDRESSWH.ADDRESS"))).SetFlag("VISIBLEONVIEW", true);
    const QStringList rows = Printed(*r);
    const QString csv = rows.join(u'\n');
    EXPECT_LT(csv.indexOf(QLatin1String("Cabang")), csv.indexOf(QLatin1String("Pusat"))) << csv.toStdString();
    const auto pusat = RowsOf(rows, QStringLiteral("Pusat"));
    ASSERT_EQ(pusat.size(), 1u) << csv.toStdString();
    EXPECT_TRUE(pusat[0].contains(QStringLiteral("Budi"))) << csv.toStdString();
    EXPECT_TRUE(pusat[0].contains(QStringLiteral("Jl. Merdeka 1 Jakarta"))) << csv.toStdString();
    EXPECT_EQ(r->Definition().Child("REPORTHEADERS").List("HEADER").FindByHeaderType(2).Text("TITLE"), QStringLiteral("Daftar Gudang"));
}

// While the cost recalculation still has movements of stock items queued, the valuation says so
// in its header; once the queue is empty the note is gone.
TEST_F(ItemValuationReportsTest, ValuationSaysWhenCostsAreStillBeingRecalculated)
{
    Costing("AVERAGE");
    Exec(QStringLiteral("insert into ITEMHIST_RECALC (ITEMNO, RECALC_TXDATE, RECALC_ITEMHIST, CHANGEDID) values ('BRG-A', '2026-02-03', 3, 3)"));
    Tr->Commit();
    Tr->StartTransaction();
    const QString note = QStringLiteral("Biaya 1 barang masih dihitung ulang: nilainya dapat berubah");
    for (const TNvxReportClass* cls :
         {&ReportClassOf<TNvxReportInventoryValuationSummary>(), &ReportClassOf<TNvxReportInventoryValuationDet>()}) {
        auto r = Report(*cls, ValuationFebruary);
        EXPECT_TRUE(Printed(*r).join(u'\n').contains(note)) << cls->ClassName.toStdString();
    }
    Exec(QStringLiteral("delete from ITEMHIST_RECALC"));
    Tr->Commit();
    Tr->StartTransaction();
    auto r = Report(ReportClassOf<TNvxReportInventoryValuationSummary>(), ValuationFebruary);
    EXPECT_FALSE(Printed(*r).join(u'\n').contains(QLatin1String("dihitung ulang")));
}

// The summary's tables are the item, the movement totals, the opening and the ending balance and
// the item's line of the latest standard-cost document, joined on that document's number alone
// (no header table of its own). A user who adds the standard cost sees the line of the highest
// document number among those of the latest effective date, even where an older date has a
// higher number; an item on no such document shows 0.
TEST_F(ItemValuationReportsTest, ValuationSummaryOffersTheLatestStandardCostLine)
{
    Costing("AVERAGE");
    for (const char* sql : {
             "insert into ITEMSTANDARDCOST (ID, STDCOSTADJNO, STDCOSTADJDATE, EFFECTIVEDATE, DESCRIPTION) values "
             "(1, 'SC-01', '2026-01-02', '2026-01-05', 'Januari')",
             "insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST) values (1, 'BRG-A', 900)",
             "insert into ITEMSTANDARDCOST (ID, STDCOSTADJNO, STDCOSTADJDATE, EFFECTIVEDATE, DESCRIPTION) values "
             "(2, 'SC-02', '2026-03-01', '2026-03-10', 'Maret pertama')",
             "insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST) values (2, 'BRG-A', 1100)",
             "insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST) values (2, 'BRG-B', 210)",
             "insert into ITEMSTANDARDCOST (ID, STDCOSTADJNO, STDCOSTADJDATE, EFFECTIVEDATE, DESCRIPTION) values "
             "(3, 'SC-03', '2026-03-02', '2026-03-10', 'Maret kedua')",
             "insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST) values (3, 'BRG-A', 1175.5)",
             "insert into ITEMSTANDARDCOST (ID, STDCOSTADJNO, STDCOSTADJDATE, EFFECTIVEDATE, DESCRIPTION) values "
             "(4, 'SC-04', '2026-03-03', '2026-02-01', 'Februari, dibuat belakangan')",
             "insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST) values (4, 'BRG-A', 4444)",
         })
        Exec(QString::fromLatin1(sql));
    Tr->Commit();
    Tr->StartTransaction();
    auto r = Report(ReportClassOf<TNvxReportInventoryValuationSummary>(), ValuationFebruary);
    const TRptList tables = r->Definition().Child("RELATEDTABLES").List("TABLE");
    const std::vector<std::pair<QString, QString>> expected{
        {"ITEM", ""},
        {"VIEW_ITEMTOT", "(ITEM.ITEMNO, PARAMDATE1, PARAMDATE2) ON ITEM.ITEMNO = VIEW_ITEMTOT.ITMNO"},
        {"GET_OBITEMS", "(ITEM.ITEMNO, PARAMDATE1) ON ITEM.ITEMNO=GET_OBITEMS.ITMNO"},
        {"ENDINGOBITEMS", "(ITEM.ITEMNO, PARAMDATE2 + 1) ENDINGOBITEMS ON ITEM.ITEMNO=ENDINGOBITEMS.ITMNO"},
        {"ITEMSTANDARDCOSTDET", "ON ITEMSTANDARDCOSTDET.ITEMNO=ITEM.ITEMNO AND ITEMSTANDARDCOSTDET.ID=(SELECT MAX(ID) FROM "
                                "ITEMSTANDARDCOST WHERE EFFECTIVEDATE=(SELECT MAX(EFFECTIVEDATE) FROM ITEMSTANDARDCOST)) "},
    };
    ASSERT_GE(tables.Count(), int(expected.size()));
    for (int i = 0; i < int(expected.size()); ++i) {
        EXPECT_EQ(tables.Items(i).Text("ALIASTABLENAME"), expected[i].first) << i;
        EXPECT_EQ(tables.Items(i).Text("JOINFIELDS"), expected[i].second) << i;
    }
    for (int i = 0; i < tables.Count(); ++i)
        EXPECT_NE(tables.Items(i).Text("TABLENAME"), QLatin1String("ITEMSTANDARDCOST")) << i;
    EXPECT_EQ(tables.Items(0).Text("FIXEDFILTER"), QLatin1String("AND (ITEM.ITEMTYPE = 0)"));

    r->AddUsedColumn(QStringLiteral("ITEMSTANDARDCOSTDET.STANDARDCOST"), true);
    const QStringList rows = Printed(*r);
    const QString csv = rows.join(u'\n');
    // The grand total sums every shown amount column over the items' lines, parents included.
    std::vector<Currency> sums(9);
    QStringList total;
    for (const QString& row : rows) {
        const QStringList cells = row.split(u';');
        if (cells.size() != 11 || cells.at(2).isEmpty() || cells.at(2).at(0).isLetter())
            continue;
        if (cells.at(1).isEmpty())
            total = cells.mid(2, 9);
        else
            for (int i = 0; i < 9; ++i)
                sums[i] += Num(cells.at(i + 2));
    }
    ASSERT_EQ(total.size(), 9) << csv.toStdString();
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Num(total.at(i)), sums[i]) << i << '\n' << csv.toStdString();
    // The plain reading of the latest line per item.
    std::map<QString, QString> standard{{"BRG-A", ""}, {"BRG-B", ""}, {"BESAR", ""}};
    ExecSQLText(*Q, QStringLiteral("select d.ITEMNO, d.STANDARDCOST from ITEMSTANDARDCOSTDET d where d.ID = (select max(h.ID) from "
                                   "ITEMSTANDARDCOST h where h.EFFECTIVEDATE = (select max(EFFECTIVEDATE) from ITEMSTANDARDCOST))"));
    for (; !Q->Eof(); Q->Next())
        standard[Q->Fields(0).AsString()] = Q->Fields(1).AsCurrency().ToString();
    Q->Close();
    EXPECT_EQ(standard.at(QStringLiteral("BRG-A")), Currency::FromString(QStringLiteral("1175.5")).ToString());
    for (const auto& [item, cost] : standard) {
        const auto lines = RowsOf(rows, item);
        ASSERT_EQ(lines.size(), 1u) << item.toStdString() << '\n' << csv.toStdString();
        ASSERT_EQ(lines[0].size(), 10) << item.toStdString() << '\n' << csv.toStdString();
        EXPECT_EQ(Num(lines[0].last()), cost.isEmpty() ? Currency() : Currency::FromString(cost)) << item.toStdString() << '\n'
                                                                                                 << csv.toStdString();
    }

    // The header is read by the class's own join only: a stored definition may not name it as a
    // table of its own, nor may its texts read any other table.
    const QByteArray kept = r->SaveDefinition();
    struct Hostile {
        const char* Field;
        QString Text;
        QString Message;
    };
    const QString otherJoin = QStringLiteral("ON ITEMSTANDARDCOSTDET.ITEMNO=ITEM.ITEMNO AND ITEMSTANDARDCOSTDET.ID=(SELECT MAX(GLHISTID) FROM GLHIST)");
    for (const Hostile& h : {Hostile{"TABLENAME", QStringLiteral("ITEMSTANDARDCOST"),
                                     ReportFrameworkText::TABLE_NOT_OWN.Text().arg(QStringLiteral("ITEMSTANDARDCOST"))},
                             Hostile{"JOINFIELDS", otherJoin,
                                     ReportFrameworkText::TEXT_READS_TABLE.Text().arg(otherJoin, QStringLiteral("ITEMSTANDARDCOSTDET"),
                                                                                      QStringLiteral("GLHIST"))}}) {
        TReportDefinition def;
        def.LoadFromXml(kept);
        def.Root().Child("RELATEDTABLES").List("TABLE").Items(4).SetText(h.Field, h.Text);
        QString message;
        try {
            r->LoadDefinition(def.ToXml());
        } catch (const EReportDefinitionError& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, h.Message) << h.Field;
        EXPECT_EQ(r->SaveDefinition(), kept) << h.Field;
    }
}

// The valuation detail's columns and items: under "AVERAGE" eleven columns with the cost per
// unit in and out, under any other method nine; while "only items with movements" is on, a range
// without movements lists no item, while it is off every leaf stock item with its opening
// figures (never a parent), and the item filter is the plain leaf filter.
TEST_F(ItemValuationReportsTest, ValuationDetailColumnsByCostingAndItemsByTheOption)
{
    for (const char* method : {"AVERAGE", "FIFO"}) {
        SCOPED_TRACE(method);
        Costing(method);
        auto r = Report(ReportClassOf<TNvxReportInventoryValuationDet>(), ValuationFebruary);
        const TRptList used = r->Definition().Child("USEDCOLUMNS").List("COLUMN");
        QStringList shown;
        for (int i = 0; i < used.Count(); ++i)
            if (used.Items(i).Flag("VISIBLEONVIEW"))
                shown << used.Items(i).Text("ALIASNAME");
        const bool average = QLatin1String(method) == QLatin1String("AVERAGE");
        EXPECT_EQ(shown.size(), average ? 11 : 9) << shown.join(u',').toStdString();
        EXPECT_EQ(shown.contains(QLatin1String("GET_ITEMSRCNO.COSTIN")), average);
        EXPECT_EQ(shown.contains(QLatin1String("GET_ITEMSRCNO.COSTOUT")), average);
        // The printed column titles of an item's page.
        const QStringList rows = Printed(*r);
        int titles = 0;
        for (const QString& row : rows)
            if (row.contains(QLatin1String("Nilai Saldo")))
                titles = std::max(titles, int(Cells(row).size()));
        EXPECT_EQ(titles, average ? 11 : 9) << rows.join(u'\n').toStdString();
    }
    Costing("AVERAGE");
    const QStringList april{QStringLiteral("PARAMDATE1#=#01/04/2026"), QStringLiteral("PARAMDATE2#=#30/04/2026")};
    for (bool only : {true, false}) {
        SCOPED_TRACE(only);
        auto r = Report(ReportClassOf<TNvxReportInventoryValuationDet>(), april);
        const TRptNode root = r->Definition();
        root.SetFlag("SHOWONLYWITHTRANS", only);
        r->PrepareRelatedTables(root);
        EXPECT_EQ(root.Child("RELATEDTABLES").List("TABLE").Items(0).Text("FIXEDFILTER"),
                  only ? QStringLiteral("AND (ITEM.ITEMTYPE = 0) AND (ITEM.RGT-ITEM.LFT)=1 AND NOT((GET_ITEMSRCNO.QTYDBT IS NULL) OR "
                                        "(GET_ITEMSRCNO.QTYCRD IS NULL))")
                       : QStringLiteral("AND (ITEM.ITEMTYPE = 0) AND (ITEM.RGT-ITEM.LFT)=1"));
        const QString csv = Printed(*r).join(u'\n');
        for (const char* item : {"BRG-A", "BRG-B", "BESAR"})
            EXPECT_EQ(csv.contains(QLatin1String(item)), !only) << item << '\n' << csv.toStdString();
        EXPECT_FALSE(csv.contains(QLatin1String("Kelompok"))) << csv.toStdString();
    }
}
