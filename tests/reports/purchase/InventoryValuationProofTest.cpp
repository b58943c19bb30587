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

// The first-in-first-out layers, the aging bands, the stock card and a large purchase on the
// same two companies, the reports printed as the generator prints them.

#include "posting/UpdateThread.h"
#include "reports/inventory/ItemAgingReports.h"
#include "reports/inventory/ItemFifoReports.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <deque>
#include <tuple>

namespace {

// One cost layer: the history row that made it, its quantity and unit cost.
struct ProofLayer {
    int Source;
    Currency Qty, Unit;
};
// What the plain walk gives for one movement: the layers it took or made, the stock after it.
struct ProofStep {
    std::vector<ProofLayer> Moved, Stock;
    bool Outgoing = false;
};
struct ProofHist {
    int ID;
    QDate Date;
    QString Type;
    Currency Qty, Cost;
};

// The plain first-in-first-out walk over an item's history in date order: what comes in is a
// layer at the back (an adjustment at its value over its quantity), what goes out is taken
// from the front.
std::map<int, ProofStep> FifoWalk(const std::vector<ProofHist>& history)
{
    static const QStringList outgoing{"S", "SD", "J", "A", "D", "DPI", "MR", "IU", "M3"};
    std::map<int, ProofStep> steps;
    std::deque<ProofLayer> stock;
    for (const ProofHist& h : history) {
        ProofStep& s = steps[h.ID];
        s.Outgoing = h.Qty.Raw() < 0 && outgoing.contains(h.Type);
        if (!s.Outgoing) {
            const ProofLayer l{h.ID, h.Qty, h.Type == QLatin1String("A") ? h.Cost / h.Qty : h.Cost};
            stock.push_back(l);
            s.Moved.push_back(l);
        } else {
            Currency rest = Currency() - h.Qty;
            while (rest.Raw() > 0 && !stock.empty()) {
                ProofLayer& f = stock.front();
                const Currency take = f.Qty.Raw() <= rest.Raw() ? f.Qty : rest;
                s.Moved.push_back({f.Source, take, f.Unit});
                f.Qty -= take;
                rest -= take;
                if (f.Qty.Raw() == 0)
                    stock.pop_front();
            }
        }
        s.Stock.assign(stock.begin(), stock.end());
    }
    return steps;
}

QStringList ProofCells(const QString& row)
{
    return ReportRowCells(row);
}
bool ProofIsNumber(const QString& c)
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9][0-9.,]*$"));
    return number.match(c).hasMatch();
}
// A printed figure ("1,234.50") as a number.
Currency ProofNum(QString text)
{
    text.remove(QLatin1Char(','));
    text.remove(QLatin1Char(' '));
    return Currency::FromString(text);
}
// A figure as the report shows it: two decimals, halves away from zero.
Currency ProofShown(Currency c)
{
    const int64_t raw = c.Raw();
    return Currency::FromRaw(raw >= 0 ? (raw + 50) / 100 * 100 : -((-raw + 50) / 100 * 100));
}
std::vector<Currency> ProofFigures(const QStringList& cells)
{
    std::vector<Currency> figures;
    for (const QString& c : cells)
        if (ProofIsNumber(c.trimmed()))
            figures.push_back(ProofNum(c.trimmed()));
    return figures;
}
QString ProofDate(QDate d)
{
    return QLocale(QLocale::English).toString(d, QStringLiteral("dd MMM yyyy"));
}
const QStringList ProofItems{QStringLiteral("BAHAN"), QStringLiteral("SEMEN"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("S")};

class InventoryProofLayersTest : public InventoryValuationProofTest {
protected:
    void SetUp() override
    {
        InventoryValuationProofTest::SetUp();
        if (!HasFatalFailure())
            RunCostPass();
    }
    // The pass the program's rebuild thread runs after the saves: the item balances, then the
    // queued cost recalculations, so that the history holds the costs the costing leaves.
    void RunCostPass()
    {
        Tr->Commit();
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        TItemHist_Update items;
        Tr->StartTransaction();
        ASSERT_TRUE(items.TryLock(q));
        items.ApplyItemHistUpdates(q, nullptr);
        Tr->Commit();
        Tr->StartTransaction();
        ASSERT_TRUE(items.TryLock(q));
        items.RecalcChangedCosts(q, nullptr, nullptr);
        Tr->Commit();
        Tr->StartTransaction();
        ASSERT_EQ(Rows(QStringLiteral("select count(*) from ITEMHIST_RECALC")), QStringList{QStringLiteral("0")});
    }
    std::vector<ProofHist> ItemHistory(const QString& item)
    {
        std::vector<ProofHist> rows;
        for (const QString& r : Rows(QStringLiteral("select ITEMHISTID, TXDATE, TXTYPE, QUANTITY, COST from ITEMHIST where ITEMNO = '%1' "
                                                    "order by TXDATE, ITEMHISTID").arg(item))) {
            const QStringList c = r.split(u':');
            if (c.size() != 5) {
                ADD_FAILURE() << r.toStdString();
                continue;
            }
            rows.push_back({c[0].toInt(), QDate::fromString(c[1], Qt::ISODate), c[2], Amount(c[3]), Amount(c[4])});
        }
        return rows;
    }
    // The statement's rows with every figure in its shortest form.
    QStringList Figures(const QString& sql)
    {
        QStringList rows;
        for (const QString& r : Rows(sql)) {
            QStringList cols = r.split(u':');
            for (QString& c : cols)
                c = Amount(c).ToString();
            rows << cols.join(u'|');
        }
        return rows;
    }
    // The plain split of an item's stock on hand at a date into the five bands of the range: what
    // is on hand is what came in last.
    struct AgedPart {
        QDate Date;
        int Band;
        Currency Qty;
    };
    std::vector<Currency> Bands(const QString& item, QDate asOf, int range, Currency* onHand, std::vector<AgedPart>* parts = nullptr)
    {
        const std::vector<ProofHist> history = ItemHistory(item);
        Currency q;
        for (const ProofHist& h : history)
            if (h.Date <= asOf)
                q += h.Qty;
        *onHand = q;
        std::vector<Currency> b(5);
        Currency rest = q;
        for (auto it = history.rbegin(); it != history.rend() && rest.Raw() > 0; ++it) {
            if (it->Date > asOf || it->Qty.Raw() <= 0)
                continue;
            const Currency part = it->Qty.Raw() < rest.Raw() ? it->Qty : rest;
            const int age = int(it->Date.daysTo(asOf));
            const int band = std::min(4, age <= 0 ? 0 : (age - 1) / range);
            b[band] += part;
            rest -= part;
            if (parts)
                parts->insert(parts->begin(), {it->Date, band, part});
        }
        return b;
    }
};

} // namespace

// The first-in-first-out company: for every movement of A and B the layers the procedures give
// (the movement's own and the stock's after it, quantity and unit cost) equal the plain walk; a
// sale's layers add up to the cost the costing stored; the printed detail of January shows every
// layer of every movement once, equal to the walk's.
TEST_P(InventoryProofLayersTest, FifoLayersEqualThePlainWalk)
{
    if (!Fifo())
        GTEST_SKIP() << "first-in-first-out company only";
    auto r = Report<TNvxReportInventoryValuationDetFIFO>(D(2026, 1, 1), D(2026, 1, 31));
    const QStringList rows = Printed(*r);
    const QString csv = rows.join(u'\n');
    ASSERT_FALSE(rows.isEmpty()) << LastSql.toStdString();
    EXPECT_FALSE(csv.contains(QLatin1String("dihitung ulang"))) << csv.toStdString();
    for (const char* itemText : {"A", "B"}) {
        const QString item = QLatin1String(itemText);
        SCOPED_TRACE(itemText);
        const std::vector<ProofHist> history = ItemHistory(item);
        const std::map<int, ProofStep> steps = FifoWalk(history);
        ASSERT_FALSE(history.empty());
        for (const ProofHist& h : history) {
            const ProofStep& s = steps.at(h.ID);
            QStringList moved, stock;
            Currency taken;
            for (const ProofLayer& l : s.Moved) {
                moved << QStringLiteral("%1|%2").arg(l.Qty.ToString(), l.Unit.ToString());
                taken += l.Qty * l.Unit;
            }
            for (const ProofLayer& l : s.Stock)
                stock << QStringLiteral("%1|%2").arg(l.Qty.ToString(), l.Unit.ToString());
            if (s.Outgoing && h.Type == QLatin1String("S"))
                EXPECT_EQ(taken, h.Cost) << h.ID << " a sale's layers add up to its stored cost";
            const QString bounds = QStringLiteral("from GET_FIRSTLAST_ITEMHISTID(%1) F, ").arg(h.ID);
            EXPECT_EQ(Figures(QStringLiteral("select iif(V.QTYOUT <> 0, V.QTYOUT, V.QTYIN), iif(V.QTYOUT <> 0, V.COSTOUT, V.COSTIN) %1"
                                             "VIEW_ITEMHIST(%2, F.FIRSTID, F.FIRSTQUANTITY, F.LASTID, F.LASTQUANTITY, 0) V order by V.HISTSEQ")
                              .arg(bounds)
                              .arg(h.ID)),
                      moved)
                << h.ID << ' ' << h.Type.toStdString();
            EXPECT_EQ(Figures(QStringLiteral("select V.QTY, V.COST %1"
                                             "VIEW_ITEMHIST(%2, F.FIRSTBALID, F.FIRSTBALQTY, F.LASTBALID, F.LASTBALQTY, 1) V order by V.HISTSEQ")
                              .arg(bounds)
                              .arg(h.ID)),
                      stock)
                << h.ID << ' ' << h.Type.toStdString();
        }
        // The printed rows of the item: from its header; per movement as many rows as the larger
        // of its movement layers and its stock layers, every layer's figures printed once.
        int at = -1;
        for (int i = 0; i < rows.size(); ++i)
            if (ProofCells(rows[i]).contains(item))
                at = i;
        ASSERT_GE(at, 0) << csv.toStdString();
        int line = at + 3;
        Currency inQty, inValue, outQty, outValue, balQty, balValue;
        for (const ProofHist& h : history) {
            const ProofStep& s = steps.at(h.ID);
            for (const ProofLayer& l : s.Moved) {
                const Currency v = !s.Outgoing && h.Type == QLatin1String("A") ? h.Cost : l.Qty * l.Unit;
                (s.Outgoing ? outQty : inQty) += l.Qty;
                (s.Outgoing ? outValue : inValue) += v;
            }
            balQty = balValue = Currency();
            for (const ProofLayer& l : s.Stock) {
                balQty += l.Qty;
                balValue += l.Qty * l.Unit;
            }
            const size_t n = std::max<size_t>(s.Moved.size(), std::max<size_t>(s.Stock.size(), 1));
            std::vector<Currency> printed, expected;
            for (size_t k = 0; k < n; ++k, ++line) {
                ASSERT_LT(line, rows.size()) << h.ID << '\n' << csv.toStdString();
                const QStringList cells = ProofCells(rows[line]);
                EXPECT_EQ(!cells.isEmpty() && cells.first() == ProofDate(h.Date), k == 0) << h.ID << ' ' << rows[line].toStdString();
                // The figures stand after the date, the kind and the document's number (which
                // may be a number itself).
                const std::vector<Currency> f = ProofFigures(rows[line].split(u';').mid(6));
                printed.insert(printed.end(), f.begin(), f.end());
                if (k < s.Moved.size()) {
                    const ProofLayer& l = s.Moved[k];
                    const Currency v = !s.Outgoing && h.Type == QLatin1String("A") ? h.Cost : l.Qty * l.Unit;
                    for (const Currency& c : s.Outgoing ? std::vector<Currency>{Currency(), Currency(), Currency(), l.Qty, l.Unit, v}
                                                        : std::vector<Currency>{l.Qty, l.Unit, v, Currency(), Currency(), Currency()})
                        expected.push_back(ProofShown(c));
                }
                if (s.Stock.empty()) {
                    for (int i = 0; i < 3; ++i)
                        expected.push_back(Currency());
                } else if (k < s.Stock.size()) {
                    const ProofLayer& l = s.Stock[k];
                    for (const Currency& c : {l.Qty, l.Unit, l.Qty * l.Unit})
                        expected.push_back(ProofShown(c));
                }
            }
            const auto less = [](Currency a, Currency b) { return a.Raw() < b.Raw(); };
            std::sort(printed.begin(), printed.end(), less);
            std::sort(expected.begin(), expected.end(), less);
            EXPECT_EQ(printed, expected) << h.ID << ' ' << h.Type.toStdString() << '\n' << csv.toStdString();
        }
        // The footer: in, out, and the stock after the last movement.
        ASSERT_LT(line, rows.size()) << csv.toStdString();
        EXPECT_EQ(ProofFigures(ProofCells(rows[line])),
                  (std::vector<Currency>{ProofShown(inQty), ProofShown(inValue), ProofShown(outQty), ProofShown(outValue), ProofShown(balQty),
                                         ProofShown(balValue)}))
            << rows[line].toStdString() << '\n' << csv.toStdString();
    }
}

// Both companies at the end of January by a range of a week: per item the summary's five bands
// equal the plain split and add up to the quantity on hand; the grand total counts leaves only
// (the parents' rows are not added again); the detail's footer per item equals its bands.
TEST_P(InventoryProofLayersTest, AgingBandsSumToTheQuantityOnHand)
{
    const QDate asOf(2026, 1, 31);
    constexpr int range = 7;
    auto r = Report<TNvxReportInventoryAgingSummary>(D(2026, 1, 31), D(2026, 1, 31));
    r->Definition().SetInteger("AGINGRANGE", range);
    const QStringList rows = Printed(*r);
    const QString csv = rows.join(u'\n');
    std::vector<Currency> total(6);
    std::map<QString, std::vector<Currency>> expectedBands;
    for (const char* itemText : {"A", "B"}) {
        const QString item = QLatin1String(itemText);
        Currency onHand;
        const std::vector<Currency> bands = Bands(item, asOf, range, &onHand);
        Currency sum;
        for (const Currency& c : bands)
            sum += c;
        EXPECT_EQ(sum, onHand) << itemText;
        EXPECT_EQ(onHand, Sum(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = '%1' and TXDATE <= '2026-01-31'").arg(item)));
        std::vector<Currency> expected{ProofShown(onHand)};
        for (const Currency& c : bands)
            expected.push_back(ProofShown(c));
        expectedBands[item] = std::vector<Currency>(expected.begin() + 1, expected.end());
        const QStringList line = RowWith(rows, item);
        EXPECT_EQ(ProofFigures(line), expected) << itemText << '\n' << csv.toStdString() << '\n' << LastSql.toStdString();
        for (size_t i = 0; i < 6; ++i)
            total[i] += expected[i];
    }
    // The grand total: the last row of six figures alone.
    std::vector<Currency> last;
    for (const QString& row : rows) {
        const QStringList c = ProofCells(row);
        if (!c.isEmpty() && ProofIsNumber(c.first()) && c.size() == 6)
            last = ProofFigures(c);
    }
    EXPECT_EQ(last, total) << csv.toStdString();

    auto d = Report<TNvxReportInventoryAgingDetail>(D(2026, 1, 31), D(2026, 1, 31));
    d->Definition().SetInteger("AGINGRANGE", range);
    const QStringList detail = Printed(*d);
    const QString detailCsv = detail.join(u'\n');
    EXPECT_FALSE(detailCsv.contains(QLatin1String("Bahan bangunan"))) << detailCsv.toStdString();

    for (const auto& [item, bands] : expectedBands) {
        int header = -1;
        for (int i = 0; i < detail.size(); ++i)
            if (ProofCells(detail[i]).contains(item))
                header = i;
        ASSERT_GE(header, 0) << item.toStdString() << '\n' << detailCsv.toStdString();
        // The rows behind the bands, one per movement of what is on hand in date order with its
        // part in its band, then the footer equal to the bands.
        Currency onHand;
        std::vector<AgedPart> parts;
        Bands(item, asOf, range, &onHand, &parts);
        ASSERT_FALSE(parts.empty()) << item.toStdString();
        ASSERT_LT(header + int(parts.size()) + 1, detail.size()) << detailCsv.toStdString();
        for (size_t k = 0; k < parts.size(); ++k) {
            const QStringList cells = ProofCells(detail[header + 1 + int(k)]);
            EXPECT_TRUE(cells.contains(ProofDate(parts[k].Date))) << item.toStdString() << ' ' << k << '\n' << detailCsv.toStdString();
            std::vector<Currency> expected(5);
            expected[parts[k].Band] = ProofShown(parts[k].Qty);
            const std::vector<Currency> f = ProofFigures(cells);
            ASSERT_GE(f.size(), 5u) << detailCsv.toStdString();
            EXPECT_EQ(std::vector<Currency>(f.end() - 5, f.end()), expected) << item.toStdString() << ' ' << k << '\n' << detailCsv.toStdString();
        }
        EXPECT_EQ(ProofFigures(ProofCells(detail[header + 1 + int(parts.size())])), bands) << item.toStdString() << '\n' << detailCsv.toStdString();
    }
}

// Both companies, the stock card from 6 to 31 January line by line against the plain
// computation: every history row of the range and both sides of the transfer (a row out of the
// first warehouse, a row into the second), with the quantity in or out, the running quantity
// from the opening stock and the warehouse.
TEST_P(InventoryProofLayersTest, StockCardRunsLineByLineWithTheTransfer)
{
    struct Move {
        QDate Date;
        bool Transfer;
        int ID, Side;
        Currency Qty;
        int Warehouse;
    };
    std::map<int, QString> names;
    for (const QString& r : Rows(QStringLiteral("select WAREHOUSEID, NAME from WAREHS")))
        names[r.section(u':', 0, 0).toInt()] = r.section(u':', 1);
    auto r = Report<TNvxReportInventoryStockCard>(D(2026, 1, 6), D(2026, 1, 31));
    const QStringList rows = Printed(*r);
    const QString csv = rows.join(u'\n');
    static const QRegularExpression date(QStringLiteral("^[0-9]{2} [A-Za-z]{3} [0-9]{4}$"));
    int transferRows = 0;
    for (const char* itemText : {"A", "B"}) {
        const QString item = QLatin1String(itemText);
        SCOPED_TRACE(itemText);
        std::vector<Move> moves;
        for (const QString& row : Rows(QStringLiteral("select TXDATE, ITEMHISTID, QUANTITY, WAREHOUSEID from ITEMHIST where ITEMNO = '%1' "
                                                      "and TXDATE between '2026-01-06' and '2026-01-31'").arg(item))) {
            const QStringList c = row.split(u':');
            moves.push_back({QDate::fromString(c[0], Qt::ISODate), false, c[1].toInt(), 0, Amount(c[2]), c[3].toInt()});
        }
        for (const QString& row : Rows(QStringLiteral("select T.TRANSFERDATE, T.TRANSFERID, D.QUANTITY * coalesce(nullif(D.UNITRATIO, 0), 1), "
                                                      "T.FROMWHID, T.TOWHID from WTRANDET D join WTRAN T on T.TRANSFERID = D.TRANSFERID "
                                                      "where D.ITEMNO = '%1' and T.TRANSFERDATE between '2026-01-06' and '2026-01-31'")
                                           .arg(item))) {
            const QStringList c = row.split(u':');
            const QDate d = QDate::fromString(c[0], Qt::ISODate);
            moves.push_back({d, true, c[1].toInt(), 0, Currency() - Amount(c[2]), c[3].toInt()});
            moves.push_back({d, true, c[1].toInt(), 1, Amount(c[2]), c[4].toInt()});
        }
        // On one date the transfers first, out before in, then the history rows in their order.
        std::stable_sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) {
            return std::make_tuple(a.Date, !a.Transfer, a.ID, a.Side) < std::make_tuple(b.Date, !b.Transfer, b.ID, b.Side);
        });
        std::vector<QStringList> body;
        bool in = false;
        for (const QString& row : rows) {
            const QStringList c = ProofCells(row);
            if (c.isEmpty())
                continue;
            if (ProofItems.contains(c.first())) {
                in = c.first() == item;
                continue;
            }
            if (in && date.match(c.first()).hasMatch())
                body.push_back(c);
        }
        ASSERT_EQ(body.size(), moves.size()) << csv.toStdString();
        Currency running = Sum(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = '%1' and TXDATE < '2026-01-06'").arg(item));
        for (size_t i = 0; i < moves.size(); ++i) {
            const Move& m = moves[i];
            const QStringList& line = body[i];
            running += m.Qty;
            transferRows += m.Transfer;
            const std::string where = "line " + std::to_string(i + 1) + ": " + line.join(u'|').toStdString();
            ASSERT_GE(line.size(), 5) << where;
            EXPECT_EQ(line.first(), ProofDate(m.Date)) << where;
            EXPECT_EQ(line.last(), names[m.Warehouse]) << where;
            EXPECT_EQ(ProofNum(line.at(line.size() - 4)), m.Qty.Raw() > 0 ? m.Qty : Currency()) << where;
            EXPECT_EQ(ProofNum(line.at(line.size() - 3)), m.Qty.Raw() < 0 ? Currency() - m.Qty : Currency()) << where;
            EXPECT_EQ(ProofNum(line.at(line.size() - 2)), running) << where;
        }
        EXPECT_EQ(running, Sum(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = '%1' and TXDATE <= '2026-01-31'").arg(item)));
    }
    // The transfer of A: a row out and a row in.
    EXPECT_EQ(transferRows, 2);
}

// Ten million sacks of B at Rp 50.000 bought through the purchase module: the valuation summary
// prints B's ending value exact (five hundred billion and what B held before).
TEST_P(InventoryProofLayersTest, TenMillionUnitsAtFiftyThousandPrintExact)
{
    const Currency before = Sum(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'B'"));
    SavePurchaseInvoice(HomeVendor, D(2026, 1, 30), QStringLiteral("PI-0130"), [](TdmAPInvoice& dm) {
        const int i = dm.AppendLine(QStringLiteral("B"));
        dm.SetLineQuantity(i, Amount("10000000"));
        dm.SetLinePrice(i, Amount("50000"));
        dm.SetLineWarehouseID(i, 1);
    });
    ASSERT_NO_FATAL_FAILURE(RunCostPass());
    Currency quantity, value, inValue;
    for (const Movement& m : History())
        if (m.Item == QLatin1String("B")) {
            const Currency v = Value(m);
            quantity += m.Qty;
            value += v;
            if (m.Date >= QDate(2026, 1, 6) && (m.Qty.Raw() > 0 || (m.Qty.Raw() == 0 && v.Raw() > 0)))
                inValue += v;
        }
    EXPECT_EQ(quantity, before + Amount("10000000"));
    auto r = Report<TNvxReportInventoryValuationSummary>(D(2026, 1, 6), D(2026, 1, 31));
    const QStringList rows = Printed(*r);
    const QString csv = rows.join(u'\n');
    const QStringList line = RowWith(rows, QStringLiteral("B"));
    ASSERT_EQ(line.size(), 9) << csv.toStdString() << '\n' << LastSql.toStdString();
    EXPECT_EQ(line.at(7), Money(quantity)) << csv.toStdString();
    EXPECT_EQ(line.at(8), Money(value)) << csv.toStdString();
    EXPECT_EQ(line.at(4), Money(inValue)) << csv.toStdString();
    EXPECT_GT(inValue.Raw(), Amount("500000000000").Raw());
    // The detail runs B's value up to the same ending value; the first-in-first-out detail prints
    // the purchase's layer at its whole value.
    auto detail = Report<TNvxReportInventoryValuationDet>(D(2026, 1, 6), D(2026, 1, 31));
    const QString detailCsv = Printed(*detail).join(u'\n');
    EXPECT_TRUE(detailCsv.contains(Money(value))) << Money(value).toStdString() << '\n' << detailCsv.toStdString();
    if (Fifo()) {
        auto fifo = Report<TNvxReportInventoryValuationDetFIFO>(D(2026, 1, 6), D(2026, 1, 31));
        const QString fifoCsv = Printed(*fifo).join(u'\n');
        EXPECT_TRUE(fifoCsv.contains(QLatin1String("500,000,000,000.00"))) << fifoCsv.toStdString();
        EXPECT_TRUE(fifoCsv.contains(Money(value))) << Money(value).toStdString() << '\n' << fifoCsv.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Costing, InventoryProofLayersTest, testing::Values("AVERAGE", "FIFO"));
