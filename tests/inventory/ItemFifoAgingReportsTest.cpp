// The first-in-first-out valuation detail and the inventory aging reports, printed as the report
// generator prints them, over a company costing first in first out: purchases at changing
// costs, an adjustment bringing goods in at a value of its own, sales that take several layers,
// one that empties the stock, a purchase onto a stock of several layers and an adjustment out,
// costed by the costing itself. The layers the procedures and the printed report show are
// compared with a first-in-first-out walk over the item history made here; the aging bands with
// a plain split of the stock on hand by the age of what came in last.

#include "ItemReportFixture.h"

#include "core/CompanyData.h"
#include "core/PreferenceData.h"
#include "core/UtilitySQL.h"
#include "model/NvModelRegistration.h"
#include "posting/RecalcCost.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "reports/framework/NvxReport.h"
#include "reports/generator/NvReportGenerator.h"
#include "reports/inventory/ItemAgingReports.h"
#include "reports/inventory/ItemFifoReports.h"
#include "reports/inventory/StockAnalysisReports.h"
#include "reports/inventory/WarehouseReports.h"
#include "support/ReportIndexClerk.h"
#include "support/ScriptedDialogs.h"
#include "rtl/SysUtils.h"
#include "shell/ShowPageForms.h"
#include "ui/ShowPage.h"
#include "reports/generator/ReportPriview.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <deque>
#include <map>

using namespace testsupport;

namespace {

using FifoHistRow = ItemHistRead;

// One cost layer: the history row that made it, the quantity and the unit cost.
struct FifoLayer {
    int Source;
    Currency Qty, Unit;
};

// What the test's own walk gives for one movement: the layers it took or made and the layers of
// the stock after it.
struct FifoStep {
    std::vector<FifoLayer> Moved, Stock;
    bool Outgoing = false;
};

class ItemFifoAgingReportsTest : public ItemReportFixture {
protected:
    const char* ClerkRights() const override { return "ITEMC = 1, ITEME = 1, ITEMR = 1, WAREHOUSER = 1"; }
    void SetUp() override
    {
        ItemReportFixture::SetUp();
        PrintsPdf = true;
    }
    void BeforeDetach() override
    {
        TfrmReportPriview::SetExportFileAsker({});
        if (FPages)
            FreeRegisterShowPage();
    }
    // The report index and the pages it opens, as the program installs them at start.
    void InstallReports()
    {
        RegisterShowPageForms(CreateRegisterShowPage());
        FPages = true;
        InstallReportFramework();
        InstallReportGenerator();
    }

    // GRP > BRG-F and GRP > BRG-G; BRG-F with the movements of a quarter, costed by the costing.
    void Items()
    {
        for (const char* sql : {
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, INDENTLEVEL, FIRSTPARENTITEM, "
                 "UNIT1, UNITPRICE) values ('GRP', 'Kelompok', 0, 0, 0, 1, 6, 0, 'GRP', 'PCS', 0)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, INDENTLEVEL, FIRSTPARENTITEM, "
                 "PARENTITEM, UNIT1, UNITPRICE) values ('BRG-F', 'Lem', 0, 0, 0, 2, 3, 1, 'GRP', 'GRP', 'PCS', 2000)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, INDENTLEVEL, FIRSTPARENTITEM, "
                 "PARENTITEM, UNIT1, UNITPRICE) values ('BRG-G', 'Cat', 0, 0, 0, 4, 5, 1, 'GRP', 'GRP', 'PCS', 3000)",
             })
            Exec(QString::fromLatin1(sql));
        // Outgoing rows start without a cost: the costing gives them theirs.
        WriteHistory({
            {1, "BRG-F", "2026-01-05", "10", "1000", "P"},   {2, "BRG-F", "2026-01-10", "5", "1200.5", "P"},
            {3, "BRG-F", "2026-01-20", "4", "4400", "A"},    {4, "BRG-F", "2026-02-02", "-12", "0", "S"},
            {5, "BRG-F", "2026-02-05", "6", "1300", "P"},    {6, "BRG-F", "2026-02-10", "-13", "0", "S"},
            {7, "BRG-F", "2026-02-15", "8", "1250", "P"},    {8, "BRG-F", "2026-02-20", "-3", "0", "S"},
            {9, "BRG-F", "2026-02-25", "-1", "0", "A"},      {10, "BRG-F", "2026-03-03", "2", "1400", "P"},
            {11, "BRG-G", "2025-09-01", "7", "500", "P"},    {12, "BRG-G", "2025-12-20", "5", "520", "P"},
            {13, "BRG-G", "2026-02-01", "-9", "0", "S"},     {14, "BRG-G", "2026-02-27", "3", "530", "P"},
        });
        TRecalc_Cost costing;
        for (const char* item : {"BRG-F", "BRG-G"})
            costing.RecalcFIFO(*Q, QLatin1String(item), -1, -1, -1, EncodeDate(1, 1, 1), {}, Tr.get());
        Tr->Commit();
        Tr->StartTransaction();
    }

    std::vector<FifoHistRow> History(const char* item)
    {
        return ItemReportFixture::History(QStringLiteral("where ITEMNO = '%1' order by TXDATE, ITEMHISTID").arg(QLatin1String(item)));
    }

    // The plain first-in-first-out walk: what comes in is a layer at the back (an adjustment at
    // its value over its quantity), what goes out is taken from the front.
    static std::map<int, FifoStep> Walk(const std::vector<FifoHistRow>& history)
    {
        static const QStringList outgoing{"S", "SD", "J", "A", "D", "DPI", "MR", "IU", "M3"};
        std::map<int, FifoStep> steps;
        std::deque<FifoLayer> stock;
        for (const FifoHistRow& h : history) {
            FifoStep& s = steps[h.ID];
            s.Outgoing = outgoing.contains(h.Type) && !(h.Type == QLatin1String("A") && h.Qty.Raw() > 0);
            if (!s.Outgoing) {
                const FifoLayer l{h.ID, h.Qty, h.Type == QLatin1String("A") ? h.Cost / h.Qty : h.Cost};
                stock.push_back(l);
                s.Moved.push_back(l);
            } else {
                Currency rest = Currency() - h.Qty;
                while (rest.Raw() > 0 && !stock.empty()) {
                    FifoLayer& f = stock.front();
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

    static bool IsNumber(const QString& c)
    {
        static const QRegularExpression number(QStringLiteral("^-?[0-9][0-9.,]*$"));
        return number.match(c).hasMatch();
    }

private:
    bool FPages = false;
};

const QStringList FifoFebruary{QStringLiteral("PARAMDATE1#=#01/02/2026"), QStringLiteral("PARAMDATE2#=#28/02/2026")};

QString LayerText(const FifoLayer& l)
{
    return QStringLiteral("%1|%2|%3").arg(l.Qty.ToString(), l.Unit.ToString(), (l.Qty * l.Unit).ToString());
}

// "Tampilkan" on the report of that title; in the format window the clerk types the dates, takes
// every item in the item filter (the list opens on "<None>": Down moves to the row of all items),
// types the aging range when given, and OKs. The preview that came up, or null.
TfrmReportPriview* ShowForAllItems(TfrmNvIndexReport* index, const QString& title, TDateTime from, TDateTime to,
                                   const QString& agingRange = {}, bool* stayed = nullptr)
{
    return ShowRangedReport(index, title, from, to, agingRange, stayed, [](TfrmNvReportFormats* f) {
        f->ChoosePage(rfpFilters);
        f->cbfilterItemDesc->setFocus();
        QTest::keyClick(f->cbfilterItemDesc, Qt::Key_Down);
    });
}

} // namespace

// The procedures against the plain walk: for every movement the layers it took or made (in and
// out, unit cost and value; an outgoing movement's values add up to the whole cost the costing
// stored) and the layers of the stock after it with the document that made each, and their counts.
TEST_F(ItemFifoAgingReportsTest, LayerProceduresEqualThePlainWalk)
{
    Costing("FIFO");
    Items();
    for (const char* item : {"BRG-F", "BRG-G"}) {
        const std::vector<FifoHistRow> history = History(item);
        const std::map<int, FifoStep> steps = Walk(history);
        for (const FifoHistRow& h : history) {
            const FifoStep& s = steps.at(h.ID);
            QStringList moved;
            Currency value;
            for (const FifoLayer& l : s.Moved) {
                const Currency v = l.Qty * l.Unit;
                value += v;
                moved << (s.Outgoing ? QStringLiteral("0|0|0|%1|%2|%3") : QStringLiteral("%1|%2|%3|0|0|0"))
                             .arg(l.Qty.ToString(), l.Unit.ToString(), (h.Type == QLatin1String("A") && !s.Outgoing ? h.Cost : v).ToString());
            }
            if (s.Outgoing)
                EXPECT_EQ(h.Cost, value) << item << ' ' << h.ID << " the costing stored the whole cost of the layers taken";
            const QString bounds = QStringLiteral("from GET_FIRSTLAST_ITEMHISTID(%1) F, ").arg(h.ID);
            EXPECT_EQ(Figures(QStringLiteral("select V.QTYIN, V.COSTIN, V.VALUEIN, V.QTYOUT, V.COSTOUT, V.VALUEOUT %1"
                                             "VIEW_ITEMHIST(%2, F.FIRSTID, F.FIRSTQUANTITY, F.LASTID, F.LASTQUANTITY, 0) V order by V.HISTSEQ")
                              .arg(bounds)
                              .arg(h.ID)),
                      moved)
                << item << ' ' << h.ID;
            QStringList stockRows;
            for (const FifoLayer& l : s.Stock)
                stockRows << LayerText(l);
            EXPECT_EQ(Figures(QStringLiteral("select V.QTY, V.COST, V.VALUEALL %1"
                                             "VIEW_ITEMHIST(%2, F.FIRSTBALID, F.FIRSTBALQTY, F.LASTBALID, F.LASTBALQTY, 1) V order by V.HISTSEQ")
                              .arg(bounds)
                              .arg(h.ID)),
                      stockRows)
                << item << ' ' << h.ID;
            EXPECT_EQ(Figures(QStringLiteral("select M.MAXSEQTX, M.MAXSEQBAL %1 VIEW_ITEMHISTFIFOMAXSEQ(%2, F.FIRSTID, F.FIRSTQUANTITY, "
                                             "F.LASTID, F.LASTQUANTITY, F.FIRSTBALID, F.FIRSTBALQTY, F.LASTBALID, F.LASTBALQTY) M")
                              .arg(bounds)
                              .arg(h.ID)),
                      QStringList{QStringLiteral("%1|%2").arg(s.Moved.size()).arg(s.Stock.size())})
                << item << ' ' << h.ID;
        }
    }
    // A stock layer names the document that made it, by its kind.
    EXPECT_EQ(Figures(QStringLiteral("select V.CDTYPE from GET_FIRSTLAST_ITEMHISTID(5) F, "
                                     "VIEW_ITEMHIST(5, F.FIRSTBALID, F.FIRSTBALQTY, F.LASTBALID, F.LASTBALQTY, 1) V order by V.HISTSEQ")),
              (QStringList{QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("P")}));
    EXPECT_TRUE(Figures(QStringLiteral("select * from GET_FIRSTLAST_ITEMHISTID(999)")).isEmpty());
}

// The printed first-in-first-out detail of February: per item its opening quantity and value in
// the header; for every movement as many rows as the larger of its movement layers and its stock
// layers, the date on the first only, every movement layer and every stock layer printed exactly
// once and equal to the walk's; the footer's in, out and stock after the last movement equal the
// walk's. Listed in the report index only under "FIFO".
TEST_F(ItemFifoAgingReportsTest, FifoDetailPrintsEveryLayerOnce)
{
    Costing("AVERAGE");
    EXPECT_EQ(TNvxReportInventoryValuationDetFIFO::GetIndexGroup(), -1);
    Costing("fifo");
    EXPECT_EQ(TNvxReportInventoryValuationDetFIFO::GetIndexGroup(), -1);
    Costing("FIFO");
    EXPECT_EQ(TNvxReportInventoryValuationDetFIFO::GetIndexGroup(), 9);
    Items();
    auto r = Report(ReportClassOf<TNvxReportInventoryValuationDetFIFO>(), FifoFebruary);
    const QStringList rows = Printed(*r);
    const QString csv = rows.join(u'\n');
    ASSERT_FALSE(rows.isEmpty()) << LastSql.toStdString();
    for (const char* item : {"BRG-F", "BRG-G"}) {
        const std::vector<FifoHistRow> history = History(item);
        const std::map<int, FifoStep> steps = Walk(history);
        // The rows of the item: from its header to the next item's.
        int at = -1;
        for (int i = 0; i < rows.size(); ++i)
            if (Cells(rows[i]).contains(QLatin1String(item)))
                at = i;
        ASSERT_GE(at, 0) << item << '\n' << csv.toStdString();
        Currency opQty, opValue;
        for (const FifoHistRow& h : history)
            if (h.Date < QDate(2026, 2, 1)) {
                opQty += h.Qty;
                for (const FifoLayer& l : steps.at(h.ID).Moved)
                    opValue += steps.at(h.ID).Outgoing ? Currency() - l.Qty * l.Unit
                                                       : (h.Type == QLatin1String("A") ? h.Cost : l.Qty * l.Unit);
            }
        // The header: the item number with the opening quantity, the description with the opening
        // value, then the column titles.
        ASSERT_LT(at + 2, rows.size()) << csv.toStdString();
        EXPECT_EQ(Num(Cells(rows[at]).last()), Shown(opQty)) << item << ' ' << rows[at].toStdString();
        EXPECT_EQ(Num(Cells(rows[at + 1]).last()), Shown(opValue)) << item << ' ' << rows[at + 1].toStdString();
        int line = at + 3;
        Currency inQty, inValue, outQty, outValue, balQty, balValue;
        for (const FifoHistRow& h : history) {
            if (h.Date < QDate(2026, 2, 1) || h.Date > QDate(2026, 2, 28))
                continue;
            const FifoStep& s = steps.at(h.ID);
            const size_t n = std::max<size_t>(s.Moved.size(), std::max<size_t>(s.Stock.size(), 1));
            std::vector<Currency> movedPrinted, stockPrinted;
            for (size_t k = 0; k < n; ++k, ++line) {
                ASSERT_LT(line, rows.size()) << item << ' ' << h.ID << '\n' << csv.toStdString();
                const QStringList cells = Cells(rows[line]);
                const bool dated = !cells.isEmpty() && !IsNumber(cells.first());
                EXPECT_EQ(dated, k == 0) << item << ' ' << h.ID << ' ' << rows[line].toStdString();
                for (const QString& c : cells)
                    if (IsNumber(c))
                        (k < s.Moved.size() ? movedPrinted : stockPrinted).push_back(Num(c));
            }
            balQty = balValue = Currency();
            std::vector<Currency> expected;
            for (size_t k = 0; k < n; ++k) {
                if (k < s.Moved.size()) {
                    const FifoLayer& l = s.Moved[k];
                    const Currency v = !s.Outgoing && h.Type == QLatin1String("A") ? h.Cost : l.Qty * l.Unit;
                    // In (qty, cost, value) then out: the side not taken prints zeros.
                    for (const Currency& c : s.Outgoing ? std::vector<Currency>{Currency(), Currency(), Currency(), l.Qty, l.Unit, v}
                                                        : std::vector<Currency>{l.Qty, l.Unit, v, Currency(), Currency(), Currency()})
                        expected.push_back(Shown(c));
                    (s.Outgoing ? outQty : inQty) += l.Qty;
                    (s.Outgoing ? outValue : inValue) += v;
                }
                if (s.Stock.empty()) {
                    // No stock left: the stock cells stand on every row, empty figures.
                    for (int i = 0; i < 3; ++i)
                        expected.push_back(Currency());
                } else if (k < s.Stock.size()) {
                    const FifoLayer& l = s.Stock[k];
                    for (const Currency& c : {l.Qty, l.Unit, l.Qty * l.Unit})
                        expected.push_back(Shown(c));
                    balQty += l.Qty;
                    balValue += l.Qty * l.Unit;
                }
            }
            std::vector<Currency> printed = movedPrinted;
            printed.insert(printed.end(), stockPrinted.begin(), stockPrinted.end());
            std::vector<Currency> expectedSorted = expected;
            std::sort(printed.begin(), printed.end(), [](Currency a, Currency b) { return a.Raw() < b.Raw(); });
            std::sort(expectedSorted.begin(), expectedSorted.end(), [](Currency a, Currency b) { return a.Raw() < b.Raw(); });
            EXPECT_EQ(printed, expectedSorted) << item << ' ' << h.ID << '\n' << csv.toStdString();
        }
        // The footer: in, out, and the stock after the last movement of the range.
        ASSERT_LT(line, rows.size()) << csv.toStdString();
        std::vector<Currency> footer;
        for (const QString& c : Cells(rows[line]))
            if (IsNumber(c))
                footer.push_back(Num(c));
        EXPECT_EQ(footer, (std::vector<Currency>{Shown(inQty), Shown(inValue), Shown(outQty), Shown(outValue), Shown(balQty), Shown(balValue)}))
            << item << ' ' << rows[line].toStdString() << '\n' << csv.toStdString();
    }
    // A movement after the range is not printed.
    EXPECT_FALSE(csv.contains(QLatin1String("03 Mar 2026"))) << csv.toStdString();
    EXPECT_EQ(r->Definition().Child("REPORTHEADERS").List("HEADER").FindByHeaderType(2).Text("TITLE"),
              QStringLiteral("Rincian Penilaian Persediaan (FIFO)"));
}

// The aging at the end of February by the company's range of 30 days and by 15: the band titles
// from the range, every band of an item equal to the plain split of its stock on hand by the age
// of what came in last, the bands adding up to the quantity on hand; the summary's grand total
// counts leaves only, also for a stored definition that lost the child-count column; the detail
// lists the rows behind the bands. A range of 0 is refused with a message.
TEST_F(ItemFifoAgingReportsTest, AgingBandsSumToTheQuantityOnHand)
{
    Costing("FIFO");
    Items();
    // A parent with stock of its own (as a file converted from another program may hold).
    Exec(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, QTYCONTROL, COST, TXTYPE, WAREHOUSEID, INVOICEID) "
                        "values (50, 'GRP', '2026-02-20', 5, 5, 100, 'P', 1, 0)"));
    Tr->Commit();
    Tr->StartTransaction();
    const QDate asOf(2026, 2, 28);
    for (int range : {30, 15}) {
        // The plain split: what is on hand is what came in last.
        std::map<QString, std::vector<Currency>> bands;
        std::map<QString, Currency> onHand;
        for (const char* item : {"BRG-F", "BRG-G"}) {
            const std::vector<FifoHistRow> history = History(item);
            Currency q;
            for (const FifoHistRow& h : history)
                if (h.Date <= asOf)
                    q += h.Qty;
            onHand[QLatin1String(item)] = q;
            std::vector<Currency> b(5);
            Currency rest = q;
            for (auto it = history.rbegin(); it != history.rend() && rest.Raw() > 0; ++it) {
                if (it->Date > asOf || it->Qty.Raw() <= 0)
                    continue;
                const Currency part = it->Qty.Raw() < rest.Raw() ? it->Qty : rest;
                const int age = int(it->Date.daysTo(asOf));
                b[std::min(4, age <= 0 ? 0 : (age - 1) / range)] += part;
                rest -= part;
            }
            bands[QLatin1String(item)] = b;
            Currency sum;
            for (const Currency& c : b)
                sum += c;
            EXPECT_EQ(sum, q) << item;
            QStringList expected{QStringLiteral("%1|%2|%3|%4|%5|%6")
                                     .arg(q.ToString(), b[0].ToString(), b[1].ToString(), b[2].ToString(), b[3].ToString(), b[4].ToString())};
            EXPECT_EQ(Figures(QStringLiteral("select QTYBAL, QTY1_30, QTY31_60, QTY61_90, QTY91_120, QTY121UPPER from GETITEMAGING('%1', "
                                             "'2026-02-28', %2)")
                                  .arg(QLatin1String(item))
                                  .arg(range)),
                      expected)
                << item << ' ' << range;
        }
        // In the Indonesian texts of a new installation.
        const QStringList titles{QStringLiteral("Kts (1-%1)").arg(range), QStringLiteral("Kts (%1-%2)").arg(range + 1).arg(2 * range),
                                 QStringLiteral("Kts (%1-%2)").arg(2 * range + 1).arg(3 * range),
                                 QStringLiteral("Kts (%1-%2)").arg(3 * range + 1).arg(4 * range), QStringLiteral("Kts (>%1)").arg(4 * range)};
        for (int pass = 0; pass < 2; ++pass) {
            auto r = Report(ReportClassOf<TNvxReportInventoryAgingSummary>(), {QStringLiteral("PARAMDATE1#=#28/02/2026")});
            if (range != 30)
                r->Definition().SetInteger("AGINGRANGE", range);
            if (pass == 1) {
                // A stored definition without the child-count column.
                const TRptList columns = r->Definition().Child("USEDCOLUMNS").List("COLUMN");
                columns.Delete(TNvxReport::IndexOfUsedColumn(r->Definition(), QStringLiteral("ISCHILD.CHILDCOUNT")));
            }
            const QStringList rows = Printed(*r);
            const QString csv = rows.join(u'\n');
            for (const QString& t : titles)
                EXPECT_TRUE(csv.contains(t)) << range << ' ' << t.toStdString() << '\n' << csv.toStdString();
            EXPECT_FALSE(LastSql.contains(QLatin1String("COLUMNVALUE_0"))) << LastSql.toStdString();
            std::vector<Currency> total(6);
            for (const char* item : {"BRG-F", "BRG-G"}) {
                std::vector<QStringList> found;
                for (const QString& row : rows)
                    if (!Cells(row).isEmpty() && Cells(row).first() == QLatin1String(item))
                        found.push_back(Cells(row));
                ASSERT_EQ(found.size(), 1u) << item << '\n' << csv.toStdString();
                std::vector<Currency> printed;
                for (const QString& c : found[0])
                    if (IsNumber(c))
                        printed.push_back(Num(c));
                std::vector<Currency> expected{Shown(onHand[QLatin1String(item)])};
                for (const Currency& c : bands[QLatin1String(item)])
                    expected.push_back(Shown(c));
                EXPECT_EQ(printed, expected) << item << ' ' << range << '\n' << csv.toStdString();
                for (size_t i = 0; i < 6; ++i)
                    total[i] += expected[i];
            }
            // The parent GRP has figures of its own: the grand total leaves them out.
            std::vector<Currency> last;
            for (const QString& row : rows) {
                const QStringList c = Cells(row);
                if (!c.isEmpty() && IsNumber(c.first()) && c.size() == 6) {
                    last.clear();
                    for (const QString& v : c)
                        last.push_back(Num(v));
                }
            }
            EXPECT_EQ(last, total) << range << ' ' << pass << '\n' << csv.toStdString();
            std::vector<QStringList> parent;
            for (const QString& row : rows)
                if (!Cells(row).isEmpty() && Cells(row).first() == QLatin1String("GRP"))
                    parent.push_back(Cells(row));
            ASSERT_EQ(parent.size(), 1u) << csv.toStdString();
            EXPECT_EQ(Num(parent[0].at(2)), Currency(5)) << csv.toStdString();
        }
        // The detail: per leaf item the rows behind its bands, the footer equal to the bands.
        auto d = Report(ReportClassOf<TNvxReportInventoryAgingDetail>(), {QStringLiteral("PARAMDATE1#=#28/02/2026")});
        if (range != 30)
            d->Definition().SetInteger("AGINGRANGE", range);
        const QStringList rows = Printed(*d);
        const QString csv = rows.join(u'\n');
        for (const QString& t : titles)
            EXPECT_TRUE(csv.contains(t)) << range << ' ' << t.toStdString() << '\n' << csv.toStdString();
        EXPECT_FALSE(csv.contains(QLatin1String("Kelompok"))) << csv.toStdString();
        for (const char* item : {"BRG-F", "BRG-G"}) {
            std::vector<Currency> expected;
            for (const Currency& c : bands[QLatin1String(item)])
                expected.push_back(Shown(c));
            int header = -1;
            for (int i = 0; i < rows.size(); ++i)
                if (Cells(rows[i]).contains(QLatin1String(item)))
                    header = i;
            ASSERT_GE(header, 0) << csv.toStdString();
            bool footer = false;
            for (int i = header + 1; i < rows.size() && !footer; ++i) {
                std::vector<Currency> figures;
                for (const QString& c : Cells(rows[i]))
                    if (IsNumber(c))
                        figures.push_back(Num(c));
                footer = figures == expected;
            }
            EXPECT_TRUE(footer) << item << ' ' << range << '\n' << csv.toStdString();
        }
    }
    // A range of 0 or less is refused before the run, with a message.
    for (int range : {0, -5}) {
        for (const TNvxReportClass* cls : {&ReportClassOf<TNvxReportInventoryAgingSummary>(), &ReportClassOf<TNvxReportInventoryAgingDetail>()}) {
            auto r = Report(*cls, {QStringLiteral("PARAMDATE1#=#28/02/2026")});
            r->Definition().SetInteger("AGINGRANGE", range);
            try {
                r->PrepareRelatedTables(r->Definition());
                ADD_FAILURE() << "range " << range << " accepted";
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Rentang umur minimal satu hari."));
            }
        }
    }
}

// What a clerk sees at Laporan > Indeks Laporan > "Persediaan": the aging reports with their
// Indonesian titles, the FIFO detail only while the company costs first in first out; each opened
// there with the dates (and an aging range) typed into the format window, previewed, saved as
// PDF and exported, the exports holding the figures of the plain computation.
TEST_F(ItemFifoAgingReportsTest, ClerkOpensThemFromTheReportIndex)
{
    ScriptedDialogs dialogs;
    InstallReports();
    Costing("AVERAGE");
    Items();
    {
        TfrmNvIndexReport* index = ShowReportIndex(QStringLiteral("Persediaan"));
        ASSERT_NE(index, nullptr);
        const QStringList titles = IndexTitles(index);
        EXPECT_TRUE(titles.contains(QStringLiteral("Umur Persediaan"))) << titles.join(u',').toStdString();
        EXPECT_TRUE(titles.contains(QStringLiteral("Rincian Umur Persediaan"))) << titles.join(u',').toStdString();
        EXPECT_FALSE(titles.contains(QStringLiteral("Rincian Penilaian Persediaan (FIFO)"))) << titles.join(u',').toStdString();
        // The valuation in summary and in detail are listed under either method; the detail
        // opens for the dates typed.
        EXPECT_TRUE(titles.contains(QStringLiteral("Penilaian Persediaan"))) << titles.join(u',').toStdString();
        EXPECT_TRUE(titles.contains(QStringLiteral("Rincian Penilaian Persediaan"))) << titles.join(u',').toStdString();
        TfrmReportPriview* detail =
            ShowForAllItems(index, QStringLiteral("Rincian Penilaian Persediaan"), EncodeDate(2026, 2, 1), EncodeDate(2026, 2, 28));
        ASSERT_NE(detail, nullptr) << dialogs.Messages().join(u'\n').toStdString() << Errors.join(u'\n').toStdString();
        const QString all = frxCsvText(detail->Report()->PreparedPages());
        EXPECT_TRUE(all.contains(QLatin1String("BRG-F")) && all.contains(QLatin1String("02 Feb 2026"))) << all.toStdString();
        EXPECT_FALSE(all.contains(QLatin1String("20 Jan 2026"))) << all.toStdString();
        detail->close();
        index->close();
    }
    Costing("FIFO");
    TfrmNvIndexReport* index = ShowReportIndex(QStringLiteral("Persediaan"));
    ASSERT_NE(index, nullptr);
    EXPECT_TRUE(IndexTitles(index).contains(QStringLiteral("Rincian Penilaian Persediaan (FIFO)")));

    // The FIFO detail of February: the sale of 2 February took 10 at 1,000.00 and 2 at 1,200.50.
    TfrmReportPriview* fifo = ShowForAllItems(index, QStringLiteral("Rincian Penilaian Persediaan (FIFO)"), EncodeDate(2026, 2, 1),
                                               EncodeDate(2026, 2, 28));
    ASSERT_NE(fifo, nullptr) << dialogs.Messages().join(u'\n').toStdString() << Errors.join(u'\n').toStdString();
    PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(ExportPreview(*fifo, QStringLiteral("fifo"), files));
    ExpectExportsShow(files, {QStringLiteral("BRG-F"), QStringLiteral("02 Feb 2026")}, QStringLiteral("2,401.00"), QStringLiteral("2401"));
    fifo->close();

    // The aging summary at the end of February by 15 days: BRG-G's 3 pieces of December in the last band.
    TfrmReportPriview* aging =
        ShowForAllItems(index, QStringLiteral("Umur Persediaan"), EncodeDate(2026, 2, 28), EncodeDate(2026, 2, 28), QStringLiteral("15"));
    ASSERT_NE(aging, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    ASSERT_NO_FATAL_FAILURE(ExportPreview(*aging, QStringLiteral("umur"), files));
    ExpectExportsShow(files, {QStringLiteral("Kts (1-15)"), QStringLiteral("Kts (>60)")}, QStringLiteral("6.00"), QStringLiteral("6"));
    aging->close();

    // A range of 0 typed into the format window is refused there with a message; the window stays
    // open and no preview comes up.
    Errors.clear();
    bool stayed = false;
    TfrmReportPriview* refused = ShowForAllItems(index, QStringLiteral("Rincian Umur Persediaan"), EncodeDate(2026, 2, 28),
                                                 EncodeDate(2026, 2, 28), QStringLiteral("0"), &stayed);
    EXPECT_EQ(refused, nullptr);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(Errors.size(), 1) << Errors.join(u'\n').toStdString();
    EXPECT_EQ(Errors.first(), QStringLiteral("Rentang Umur Laporan harus bilangan bulat dari 1 sampai 999."));
    index->close();
}

// The FIFO detail's item filter: leaf stock items with a history row dated in the range while
// "only items with movements" is on, every leaf stock item while it is off; switched in the
// stored definition, it holds on the next build. A range without movements lists no item with
// the option on, and both leaves (never the parent) with it off.
TEST_F(ItemFifoAgingReportsTest, FifoDetailSelectsItemsByTheMovementsOption)
{
    Costing("FIFO");
    Items();
    const QString leaves = QStringLiteral(
        "AND ((ITEM.ITEMTYPE = 0) AND (ITEM.RGT-ITEM.LFT)=1AND NOT EXISTS (SELECT H2.ITEMNO FROM ITEM H2 WHERE H2.PARENTITEM=ITEM.ITEMNO))");
    const QString withMovements = QStringLiteral("AND EXISTS (SELECT H1.ITEMNO FROM ITEMHIST H1 WHERE H1.ITEMNO=ITEM.ITEMNO AND H1.TXDATE "
                                                 "BETWEEN PARAMDATE1 AND PARAMDATE2) ") + leaves;
    const QStringList april{QStringLiteral("PARAMDATE1#=#01/04/2026"), QStringLiteral("PARAMDATE2#=#30/04/2026")};
    for (bool only : {true, false}) {
        SCOPED_TRACE(only);
        auto r = Report(ReportClassOf<TNvxReportInventoryValuationDetFIFO>(), april);
        const TRptNode root = r->Definition();
        EXPECT_TRUE(root.Flag("OPTIONSHOWONLYWITHTRANS"));
        EXPECT_EQ(root.Text("TEXTONLYWITHTRANS"), QStringLiteral("Tampilkan hanya barang yang bertransaksi dalam rentang tanggal"));
        root.SetFlag("SHOWONLYWITHTRANS", only);
        r->PrepareRelatedTables(root);
        EXPECT_EQ(root.Child("RELATEDTABLES").List("TABLE").Items(0).Text("FIXEDFILTER"), only ? withMovements : leaves);
        const QString csv = Printed(*r).join(u'\n');
        EXPECT_EQ(csv.contains(QLatin1String("BRG-F")), !only) << csv.toStdString();
        EXPECT_EQ(csv.contains(QLatin1String("BRG-G")), !only) << csv.toStdString();
        EXPECT_FALSE(csv.contains(QLatin1String("Kelompok"))) << csv.toStdString();
    }
    // February has movements of both leaves: the option on lists them. The columns the format
    // dialog offers: the movement quantity as "Qty. Inv.", the stock layers with the document
    // that made them, none of the seventeen left out.
    auto r = Report(ReportClassOf<TNvxReportInventoryValuationDetFIFO>(), FifoFebruary);
    QStringList offered;
    QString qtyTitle;
    const QString csv = Printed(*r, nullptr, [&](TNvReportGenerator& g) {
                            const TRptList body = g.Definition().Child("BODYCOLUMNS").List("COLUMN");
                            for (int i = 0; i < body.Count(); ++i)
                                if (body.Items(i).Flag("VISIBLEONMODIFY"))
                                    offered << body.Items(i).Text("ALIASNAME").toUpper();
                            qtyTitle = body.FindByAliasName(QStringLiteral("VIEW_ITEMHISTBYITEM.QUANTITY")).Text("TITLE");
                        }).join(u'\n');
    EXPECT_TRUE(csv.contains(QLatin1String("BRG-F")) && csv.contains(QLatin1String("BRG-G"))) << csv.toStdString();
    EXPECT_EQ(qtyTitle, QStringLiteral("Kts. Faktur"));
    for (const char* a : {"GET_ITEMSRCNO.QTYDBT", "GET_ITEMSRCNO.QTYCRD", "GET_ITEMSRCNO.QTYIN", "GET_ITEMSRCNO.QTYOUT", "GET_ITEMSRCNO.COSTIN",
                          "GET_ITEMSRCNO.COSTOUT", "GET_ITEMSRCNO.VALUEIN", "GET_ITEMSRCNO.VALUEOUT", "FIFO_ITEMHIST.QTY", "FIFO_ITEMHIST.COST",
                          "FIFO_ITEMHIST.VALUEALL", "FIFOBAL_ITEMHIST.QTYIN", "FIFOBAL_ITEMHIST.COSTIN", "FIFOBAL_ITEMHIST.VALUEIN",
                          "FIFOBAL_ITEMHIST.QTYOUT", "FIFOBAL_ITEMHIST.COSTOUT", "FIFOBAL_ITEMHIST.VALUEOUT", "FIFO_ITEMHIST.CDTXNO",
                          "FIFO_ITEMHIST.HISTSEQ", "VIEW_ITEMHISTFIFOMAXSEQ.MAXSEQTX"})
        EXPECT_FALSE(offered.contains(QLatin1String(a))) << a;
    for (const char* a : {"FIFO_ITEMHIST.QTYIN", "FIFOBAL_ITEMHIST.QTY", "FIFOBAL_ITEMHIST.CDTXNO", "FIFOBAL_ITEMHIST.CDTYPE",
                          "VIEW_ITEMHISTBYITEM.QUANTITY"})
        EXPECT_TRUE(offered.contains(QLatin1String(a))) << a;
}

// The aging summary, the inventory analysis summary and the sales price history run in the item
// tree's order: by the hierarchy key up to 50,000 items, by the tree's left bound above that. The detail leaves out parents and an item numbered "0".
TEST_F(ItemFifoAgingReportsTest, AgingSortsByTheTreeAndTheDetailListsLeavesButItemZero)
{
    Costing("FIFO");
    Items();
    const auto reload = [this](int count) {
        Exec(QStringLiteral("update COMPANY set TotalItemCount = %1").arg(count));
        Tr->Commit();
        Tr->StartTransaction();
        auto company = TKestrovaGlobalData::Create<TCompanyData>();
        company->Reload();
        SetCompanyData(std::move(company));
    };
    // The inventory analysis summary and the sales price history order their lines alike.
    for (const auto& [count, key] : {std::pair<int, const char*>{50000, "ITEM_INDENTED_VER3.ITEM_INDENT"}, {50001, "ITEM.LFT"}}) {
        reload(count);
        for (const TNvxReportClass* cls : {&ReportClassOf<TNvxReportInventoryAgingSummary>(), &ReportClassOf<TNvxReportInventoryAnalysisSummary>(),
                                           &ReportClassOf<TNvxReportItemSalesPriceHistory>()}) {
            SCOPED_TRACE(cls->ClassName.toStdString());
            auto r = Report(*cls, {QStringLiteral("PARAMDATE1#=#28/02/2026")});
            const TRptList groups = r->Definition().Child("REPORTGROUPS").List("GROUP");
            ASSERT_EQ(groups.Count(), 2) << count;
            EXPECT_EQ(groups.Items(0).Text("ALIASNAME"), QLatin1String("ITEM.FIRSTPARENTITEM")) << count;
            EXPECT_EQ(groups.Items(1).Text("ALIASNAME"), QLatin1String(key)) << count;
            EXPECT_FALSE(Printed(*r).isEmpty()) << count << ' ' << LastSql.toStdString();
        }
    }
    reload(0);

    Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, INDENTLEVEL, FIRSTPARENTITEM, "
                        "UNIT1, UNITPRICE) values ('0', 'Barang Nol', 0, 0, 0, 7, 8, 0, '0', 'PCS', 0)"));
    Exec(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, QTYCONTROL, COST, TXTYPE, WAREHOUSEID, INVOICEID) "
                        "values (60, '0', '2026-02-20', 4, 4, 100, 'P', 1, 0)"));
    Tr->Commit();
    Tr->StartTransaction();
    auto d = Report(ReportClassOf<TNvxReportInventoryAgingDetail>(), {QStringLiteral("PARAMDATE1#=#28/02/2026")});
    EXPECT_EQ(d->Definition().Child("RELATEDTABLES").List("TABLE").Items(0).Text("FIXEDFILTER"),
              QStringLiteral("AND (ITEM.ITEMTYPE = 0)  AND (ITEM.ITEMNO <> '0') AND (ISCHILD.CHILDCOUNT = 0)"));
    const QString detail = Printed(*d).join(u'\n');
    EXPECT_FALSE(detail.contains(QLatin1String("Barang Nol"))) << detail.toStdString();
    EXPECT_FALSE(detail.contains(QLatin1String("Kelompok"))) << detail.toStdString();
    EXPECT_TRUE(detail.contains(QLatin1String("Lem")) && detail.contains(QLatin1String("Cat"))) << detail.toStdString();
    // The summary lists item "0" like any stock item.
    auto s = Report(ReportClassOf<TNvxReportInventoryAgingSummary>(), {QStringLiteral("PARAMDATE1#=#28/02/2026")});
    const QString summary = Printed(*s).join(u'\n');
    EXPECT_TRUE(summary.contains(QLatin1String("Barang Nol"))) << summary.toStdString();
}

// An aging range below one day gives no bands: both aging reports refuse to build with "The
// aging range must be at least one day." (in the installation's language) instead of
// splitting the quantity into empty bands.
TEST_F(ItemFifoAgingReportsTest, AgingRefusesARangeBelowOneDay)
{
    for (const TNvxReportClass* cls : {&ReportClassOf<TNvxReportInventoryAgingSummary>(), &ReportClassOf<TNvxReportInventoryAgingDetail>()})
        for (int range : {0, -5}) {
            auto r = Report(*cls, {QStringLiteral("PARAMDATE1#=#28/02/2026")});
            r->Definition().SetInteger("AGINGRANGE", range);
            QString message;
            try {
                cls->New()->PrepareRelatedTables(r->Definition());
            } catch (const Exception& e) {
                message = e.Message();
            }
            EXPECT_EQ(message, QStringLiteral("Rentang umur minimal satu hari.")) << cls->ClassName.toStdString() << ' ' << range;
        }
}
