// The inventory valuation over a company made through the purchase, sales and inventory data
// modules, once costing by the average and once first-in-first-out: two items of a three-level
// tree, of three and of two units, bought at changing costs (one purchase in pallets) into two
// warehouses, sent back to the vendor in part, sold and partly returned by the customer, moved
// between the warehouses, adjusted in quantity and in value, and counted in each warehouse. Per item the opening, in, out and
// ending quantity and value the summary prints equal a plain computation over ITEMHIST written
// here, and the ending values of all items add up to the inventory account's balance in GLHIST.

#include "support/ReportCompanyTest.h"
#include "support/ReportIndexClerk.h"

#include "inventory/AdjustItemDM.h"
#include "inventory/StockOpnameDM.h"
#include "inventory/StockTransDM.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/DebitMemoDM.h"
#include "purchase/PurchaseForms.h"
#include "reports/inventory/ItemReports.h"
#include "reports/inventory/WarehouseReports.h"
#include "sales/ARInvoiceDM.h"
#include "sales/CreditMemoDM.h"
#include "sales/SalesForms.h"

#include <gtest/gtest.h>

#include <QtWidgets/QComboBox>

#include <map>

using namespace testsupport;
using namespace testsupport::reportcompany;

namespace {

const char* const AverageSeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2026, STARTMONTH = 1, STARTDATE = '2026-01-01'",
    "update ITEM set UNIT1 = 'SAK', COSTMETHOD = 'AVERAGE', INVENTORYGLACCNT = '1301', COGSGLACCNT = '5101', "
    "PURCHASERETGLACCNT = '1301' where ITEMTYPE = 0",
    // The printed form of purchase returns a new company has.
    "insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (700, 7, 'Retur', 1)",
    // A three-level item tree: BAHAN > SEMEN > A, and BAHAN > B; A in sacks, pallets of ten and
    // trucks of a hundred, B in sacks and pallets of twenty.
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, LFT, RGT, INDENTLEVEL, FIRSTPARENTITEM, UNIT1) values "
    "('BAHAN', 'Bahan bangunan', 0, 0, 1, 8, 0, 'BAHAN', 'SAK')",
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, LFT, RGT, INDENTLEVEL, FIRSTPARENTITEM, PARENTITEM, UNIT1) "
    "values ('SEMEN', 'Semen', 0, 0, 2, 5, 1, 'BAHAN', 'BAHAN', 'SAK')",
    "update ITEM set LFT = 3, RGT = 4, INDENTLEVEL = 2, FIRSTPARENTITEM = 'BAHAN', PARENTITEM = 'SEMEN', UNIT2 = 'PAL', "
    "RATIO2 = 10, UNIT3 = 'TRK', RATIO3 = 100 where ITEMNO = 'A'",
    "update ITEM set LFT = 6, RGT = 7, INDENTLEVEL = 1, FIRSTPARENTITEM = 'BAHAN', PARENTITEM = 'BAHAN', UNIT2 = 'PAL', "
    "RATIO2 = 20 where ITEMNO = 'B'",
    "update ITEM set LFT = 9, RGT = 10, INDENTLEVEL = 0, FIRSTPARENTITEM = ITEMNO where ITEMNO = 'S'",
};
const char* const FifoSeed[] = {
    "update COMPANY set RESERVED3 = 'FIFO', FISCALYEAR = 2026, STARTMONTH = 1, STARTDATE = '2026-01-01'",
    "update ITEM set UNIT1 = 'SAK', COSTMETHOD = 'FIFO', INVENTORYGLACCNT = '1301', COGSGLACCNT = '5101', "
    "PURCHASERETGLACCNT = '1301' where ITEMTYPE = 0",
    // The printed form of purchase returns a new company has.
    "insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (700, 7, 'Retur', 1)",
    // A three-level item tree: BAHAN > SEMEN > A, and BAHAN > B; A in sacks, pallets of ten and
    // trucks of a hundred, B in sacks and pallets of twenty.
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, LFT, RGT, INDENTLEVEL, FIRSTPARENTITEM, UNIT1) values "
    "('BAHAN', 'Bahan bangunan', 0, 0, 1, 8, 0, 'BAHAN', 'SAK')",
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, LFT, RGT, INDENTLEVEL, FIRSTPARENTITEM, PARENTITEM, UNIT1) "
    "values ('SEMEN', 'Semen', 0, 0, 2, 5, 1, 'BAHAN', 'BAHAN', 'SAK')",
    "update ITEM set LFT = 3, RGT = 4, INDENTLEVEL = 2, FIRSTPARENTITEM = 'BAHAN', PARENTITEM = 'SEMEN', UNIT2 = 'PAL', "
    "RATIO2 = 10, UNIT3 = 'TRK', RATIO3 = 100 where ITEMNO = 'A'",
    "update ITEM set LFT = 6, RGT = 7, INDENTLEVEL = 1, FIRSTPARENTITEM = 'BAHAN', PARENTITEM = 'BAHAN', UNIT2 = 'PAL', "
    "RATIO2 = 20 where ITEMNO = 'B'",
    "update ITEM set LFT = 9, RGT = 10, INDENTLEVEL = 0, FIRSTPARENTITEM = ITEMNO where ITEMNO = 'S'",
};

class InventoryValuationProofTest : public ReportCompanyTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ReportCompanyTest::SetUp();
        RegisterInventoryReports();
        BuildCompany();
    }
    std::span<const char* const> CompanySeed() const override
    {
        return Fifo() ? std::span<const char* const>(FifoSeed) : std::span<const char* const>(AverageSeed);
    }
    const char* ClerkRights() const override
    {
        return "PURCHASEC = 1, PURCHASEE = 1, PURCHASER = 1, SALESC = 1, SALESE = 1, SALESR = 1, "
               "CMC = 1, CME = 1, CMR = 1, ITEMR = 1, WAREHOUSER = 1, CUSTOMERR = 1, VENDORR = 1, ITEMTRANSFERC = 1, "
               "INVADJUSTMENTC = 1, INVADJUSTMENTV = 1, DMC = 1, DME = 1, DMR = 1";
    }
    bool Fifo() const { return QLatin1String(GetParam()) == QLatin1String("FIFO"); }

    // 5 January a pallet of ten sacks of A at 10,000; 8 January ten of A at 1,300 and five of B at 700
    // (the company shows no warehouse selector: the bills and the sale keep the first warehouse
    // whatever their lines name); 15 January twelve of A and three of B sold; 20 January two of A
    // returned by the customer.
    void BuildCompany()
    {
        const auto buy = [&](int day, const char* number,
                             std::initializer_list<std::tuple<const char*, const char*, const char*, int, const char*>> lines) {
            SavePurchaseInvoice(HomeVendor, D(2026, 1, day), QString::fromLatin1(number), [&](TdmAPInvoice& dm) {
                for (const auto& [item, qty, price, warehouse, unit] : lines) {
                    const int i = dm.AppendLine(QLatin1String(item));
                    if (unit)
                        dm.SetLineUnit(i, QLatin1String(unit));
                    dm.SetLineQuantity(i, Amount(qty));
                    dm.SetLinePrice(i, Amount(price));
                    dm.SetLineWarehouseID(i, warehouse);
                }
            });
        };
        buy(5, "PI-0105", {{"A", "1", "10000", 1, "PAL"}});
        buy(8, "PI-0108", {{"A", "10", "1300", 1, nullptr}, {"B", "5", "700", 2, nullptr}});
        // 9 January two sacks of A of that invoice sent back to the vendor.
        const int secondBill = Rows(QStringLiteral("select APINVOICEID from APINV where INVOICENO = 'PI-0108'")).value(0).toInt();
        SavePurchaseReturn(HomeVendor, D(2026, 1, 9), secondBill, [](TdmDebitMemo& dm) {
            const int i = dm.AddSourceLine(1);
            dm.SetLineQuantity(i, Amount("2"));
        });
        Sale = SaveSalesInvoice(HomeCustomer, D(2026, 1, 15), "SI-0115", [](TdmARInvoice& dm) {
            int i = dm.AppendLine(QStringLiteral("A"));
            dm.SetLineQuantity(i, Amount("12"));
            dm.SetLinePrice(i, Amount("2000"));
            dm.SetLineWarehouseID(i, 1);
            i = dm.AppendLine(QStringLiteral("B"));
            dm.SetLineQuantity(i, Amount("3"));
            dm.SetLinePrice(i, Amount("1500"));
            dm.SetLineWarehouseID(i, 2);
        });
        SaveSalesReturn(HomeCustomer, D(2026, 1, 20), Sale, [](TdmCreditMemo& dm) {
            dm.AddSourceLine(1, false);
            dm.SetLineQuantity(0, Amount("2"));
        });
        // 22 January three sacks of A moved to the second warehouse.
        {
            TdmStockTrans dm(nullptr, 1, -1, nullptr, Db.get());
            dm.ConnectDatabase();
            dm.SetTransferDate(D(2026, 1, 22));
            dm.SetFromWHID(1);
            dm.SetToWHID(2);
            const int i = dm.AppendLine();
            dm.SetLineItemNo(i, QStringLiteral("A"));
            dm.SetLineQuantity(i, Amount("3"));
            dm.PostLine(i);
            dm.SaveAndCommit();
        }
        // 25 January one sack of A found missing in the first warehouse; 28 January B revalued
        // by 300 in the second.
        const auto adjust = [&](int day, bool value, int warehouse, const char* item, const char* difference) {
            TdmAdjustItem dm(nullptr, 1, nullptr, Db.get());
            dm.ConnectDatabase();
            dm.OpenAdjustment(-1);
            dm.SetAdjDate(D(2026, 1, day));
            dm.SetAdjAccount(QStringLiteral("5101"));
            dm.SetWarehouseID(warehouse);
            dm.SetAdjustValue(value);
            const int i = dm.AppendLine();
            dm.SetLineItemNo(i, QLatin1String(item));
            dm.SetLineWarehouseID(i, warehouse);
            if (value) {
                dm.SetLineNewQty(i, dm.Line(i).CurrentQty);
                dm.SetLineValueDifference(i, Amount(difference));
            } else {
                dm.SetLineQtyDifference(i, Amount(difference));
            }
            dm.PostLine(i);
            dm.SaveAndCommit();
        };
        adjust(25, false, 1, "A", "-1");
        // A first-in-first-out item is revalued only with a quantity: the average company alone.
        if (!Fifo())
            adjust(28, true, 2, "B", "300");
        // 30 January the first warehouse counted: four sacks of B where two are on the books (two
        // more priced at B's last cost); the second: two of A where the transfer left three.
        // Each warehouse is counted on its own, as a company that shows the warehouse selector
        // ("Multi Gudang") counts; without it a count is of the item's whole stock.
        const auto count = [&](int warehouse, const char* item, const char* counted) {
            const bool loaded = GetPreferenceData() != nullptr;
            if (!loaded)
                SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
            TPreferenceData* preferences = GetPreferenceData();
            const bool multi = preferences->MultiWarehouse;
            preferences->MultiWarehouse = true;
            struct TRestore {
                TPreferenceData* P;
                bool V, Loaded;
                ~TRestore()
                {
                    if (Loaded)
                        P->MultiWarehouse = V;
                    else
                        FreePreferenceData();
                }
            } restore{preferences, multi, loaded};
            TdmStockOpname dm(nullptr, nullptr, 1, -1, Db.get());
            dm.ConnectDatabase();
            dm.SetStockDate(D(2026, 1, 30));
            dm.SetCollector(QStringLiteral("Budi"));
            dm.SetWarehouseID(warehouse);
            dm.AddItem(QLatin1String(item), Amount(counted));
            dm.SaveStockOpname(true);
            ASSERT_EQ(dm.Links().size(), 1u) << item;
        };
        count(1, "B", "4");
        count(2, "A", "2");
    }

    struct Movement {
        QString Item, Type;
        QDate Date;
        Currency Qty, Cost;
    };
    std::vector<Movement> History()
    {
        std::vector<Movement> rows;
        for (const QString& r : Rows(QStringLiteral("select ITEMNO, TXTYPE, TXDATE, QUANTITY, COST from ITEMHIST order by ITEMNO, TXDATE, ITEMHISTID"))) {
            const QStringList c = r.split(u':');
            if (c.size() != 5) {
                ADD_FAILURE() << r.toStdString();
                continue;
            }
            rows.push_back({c[0], c[1], QDate::fromString(c[2], Qt::ISODate), Amount(c[3]), Amount(c[4])});
        }
        return rows;
    }
    // A movement's value as the costing keeps it: under first-in-first-out an outgoing sale or
    // adjustment keeps the whole cost it took and an incoming adjustment its whole value; a
    // purchase return keeps the whole cost of its quantity under either method; a row of no
    // quantity is its value; otherwise quantity times unit cost.
    Currency Value(const Movement& m) const
    {
        static const QStringList outgoing{"S", "SD", "J", "A", "D", "DPI", "MR", "IU", "M3"};
        static const QStringList purchaseReturns{"D", "DPI"};
        if (m.Qty.Raw() < 0 && ((Fifo() && outgoing.contains(m.Type)) || purchaseReturns.contains(m.Type)))
            return Currency() - (m.Cost.Raw() < 0 ? Currency() - m.Cost : m.Cost);
        if (m.Qty.Raw() == 0 || (Fifo() && m.Type == QLatin1String("A")))
            return m.Cost;
        return m.Qty * m.Cost;
    }

    int Sale = 0;
};

} // namespace

TEST_P(InventoryValuationProofTest, TheValuationEqualsTheItemHistoryAndTheLedger)
{
    const std::vector<Movement> history = History();
    // Two purchases of three lines, two sales lines, the return, the adjustments, the two
    // counts; the transfer moves stock between warehouses without a movement of the item's total.
    ASSERT_EQ(history.size(), Fifo() ? 10u : 11u) << Rows(QStringLiteral("select ITEMNO, TXTYPE, QUANTITY, COST from ITEMHIST")).join(u'\n').toStdString();
    const QDate from(2026, 1, 6), to(2026, 1, 31);
    auto r = Report<TNvxReportInventoryValuationSummary>(D(2026, 1, 6), D(2026, 1, 31));
    const QStringList rows = Printed(*r);
    const QString csv = rows.join(u'\n');
    Currency endingValues;
    for (const char* item : {"A", "B"}) {
        SCOPED_TRACE(item);
        Currency f[8];
        for (const Movement& m : history) {
            if (m.Item != QLatin1String(item) || m.Date > to)
                continue;
            const Currency v = Value(m);
            if (m.Date < from) {
                f[0] += m.Qty;
                f[1] += v;
            } else if (m.Qty.Raw() > 0 || (m.Qty.Raw() == 0 && v.Raw() > 0)) {
                f[2] += m.Qty;
                f[3] += v;
            } else {
                f[4] -= m.Qty;
                f[5] -= v;
            }
            f[6] += m.Qty;
            f[7] += v;
        }
        endingValues += f[7];
        const QStringList line = RowWith(rows, QLatin1String(item));
        ASSERT_EQ(line.size(), 9) << csv.toStdString() << '\n' << LastSql.toStdString();
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(line.at(i + 1), Money(f[i])) << i << '\n' << csv.toStdString();
    }
    // Twenty sacks of A bought, two sent back, twelve sold, two back from the customer, one
    // missing and one more short at the count; five of B bought, three sold and two found.
    EXPECT_EQ(RowWith(rows, QStringLiteral("A")).value(7), Money(Amount("6")));
    EXPECT_EQ(RowWith(rows, QStringLiteral("B")).value(7), Money(Amount("4")));
    // Each count moved its own warehouse only: A keeps its four sacks in the first.
    EXPECT_EQ(Sum(QStringLiteral("select sum(QUANTITY) from GET_ITEMBALANCEWH('2026-01-31', 'A', 1)")), Amount("4"));
    EXPECT_EQ(Sum(QStringLiteral("select sum(QUANTITY) from GET_ITEMBALANCEWH('2026-01-31', 'A', 2)")), Amount("2"));
    EXPECT_EQ(Sum(QStringLiteral("select sum(QUANTITY) from GET_ITEMBALANCEWH('2026-01-31', 'B', 1)")), Amount("4"));
    // The ending values are what the ledger holds on the inventory account.
    const Currency ledger = Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1301' and TRANSDATE <= '2026-01-31'"));
    EXPECT_EQ(endingValues, ledger) << endingValues.ToString().toStdString() << " / " << ledger.ToString().toStdString() << '\n'
                                    << Rows(QStringLiteral("select ITEMNO, TXTYPE, QUANTITY, COST, COSTAVR from ITEMHIST order by ITEMHISTID")).join(u'\n').toStdString()
                                    << '\n' << Rows(QStringLiteral("select SOURCE, TRANSTYPE, BASEAMOUNT from GLHIST where GLACCOUNT = '1301' order by GLHISTID")).join(u'\n').toStdString();
}

// Laporan > Indeks Laporan > "Persediaan": the valuation previews with the dates typed into its
// format window, saves as PDF and exports; the exported ending value of each item is the item
// history's.
TEST_P(InventoryValuationProofTest, TheValuationOpensFromTheReportIndexSavesAsPdfAndExports)
{
    TfrmNvIndexReport* index = ShowReportIndex(QStringLiteral("Persediaan"));
    ASSERT_NE(index, nullptr);
    // The format window comes up with no item chosen: the clerk types the dates and picks every
    // item in the item filter.
    ClickListRow(index->lvDetail, QStringLiteral("Penilaian Persediaan"));
    WhenModalShown<TfrmNvReportFormats>(index, [this](TfrmNvReportFormats* f) {
        TypeFormatDates(f, D(2026, 1, 6), D(2026, 1, 31), D(2026, 1, 31));
        QComboBox* items = f->cbfilterItemDesc;
        const int all = items->findText(ProjectResourceString::STR_ALL_FOR_CBO.Text(), Qt::MatchStartsWith);
        EXPECT_GE(all, 0);
        items->setFocus();
        items->setCurrentIndex(all);
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
        QApplication::processEvents();
        if (f->isVisible())
            QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    QTest::mouseClick(index->btnPreview, Qt::LeftButton);
    TfrmReportPriview* preview = NewReportPreview(before);
    ASSERT_NE(preview, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Errors, QStringList());
    PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QStringLiteral("penilaian"), files));
    EXPECT_TRUE(files.PdfText.contains(QLatin1String("Penilaian Persediaan"))) << files.PdfText.toStdString();
    EXPECT_FALSE(files.XlsxXml.isEmpty());
    for (const char* item : {"A", "B"}) {
        Currency ending;
        for (const Movement& m : History())
            if (m.Item == QLatin1String(item))
                ending += Value(m);
        EXPECT_TRUE(files.Csv.contains(Money(ending))) << item << ' ' << Money(ending).toStdString() << '\n' << files.Csv.toStdString();
    }
    preview->close();
    index->close();
}

INSTANTIATE_TEST_SUITE_P(Costing, InventoryValuationProofTest, testing::Values("AVERAGE", "FIFO"));
