// The sales by item and by customer over a company made through the sales data modules: each
// item's and customer's sales (net of returns, which come negative), cost and profit equal plain
// SQL over the ledger and the item history, the grand total is what the ledger holds on the
// revenue accounts for the range, a split's period columns sum to its total column and a split
// too fine for one statement is refused before the run with the number of periods that fit; a
// period's amount opens the detail for exactly that period.
#include "SalesReportsFixture.h"

#include "support/ScopedPreferences.h"

#include "core/PreferenceData.h"
#include "core/UtilityAmount.h"
#include "report/PreparedPages.h"
#include "reports/sales/SalesReports.h"

#include <QtCore/QRegularExpression>
#include <gtest/gtest.h>

using namespace salesreporttest;

namespace {

class SalesByItemCustomerTest : public SalesReportsTest {};

// What the ledger holds on the revenue accounts (sales, service, sales and term discounts; the
// returns debit the sales account) for March, with the sign turned.
const char* const LedgerSales = "select -sum(BASEAMOUNT) from GLHIST where SOURCE = 'AR' and TRANSTYPE in ('INV', 'RTR') and "
                                "GLACCOUNT in ('4101', '4102', '4201', '4301', '4302') and TRANSDATE between '2026-03-01' and '2026-03-31'";

TEST_F(SalesByItemCustomerTest, EachItemsSalesCostAndProfitAreTheLedgersAndTheItemHistorys)
{
    auto r = Report<TNvxReportSalesByItem>(D(2026, 3, 1), D(2026, 3, 31));
    for (const char* c : {"GET_SALESPERITEM.COGSAMOUNT", "GET_SALESPERITEM.GROSSPROFIT"})
        r->Definition().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QLatin1String(c)).SetFlag("VISIBLEONVIEW", true);
    const QStringList rows = Printed(*r);
    const QString text = rows.join(u'\n');
    // Every invoice of the company holds one item line: an item's sales are its documents' as
    // their journals hold them on the revenue accounts, its cost what its goods' movements took.
    struct Item {
        const char* No;
    };
    Currency grand;
    for (const Item& i : {Item{"A"}, Item{"S"}}) {
        SCOPED_TRACE(i.No);
        const Currency sales = Sum(QStringLiteral(
            "select -sum(G.BASEAMOUNT) from GLHIST G where G.SOURCE = 'AR' and G.TRANSDATE between '2026-03-01' and '2026-03-31' and "
            "G.GLACCOUNT in ('4101', '4102', '4201', '4301', '4302') and ((G.TRANSTYPE = 'INV' and exists(select 1 from ARINVDET D where "
            "D.ARINVOICEID = G.INVOICEID and D.ITEMNO = '%1')) or (G.TRANSTYPE = 'RTR' and exists(select 1 from ARREFDET D where "
            "D.ARREFUNDID = G.INVOICEID and D.ITEMNO = '%1')))").arg(QLatin1String(i.No)));
        const Currency cost = Sum(QStringLiteral("select cast(coalesce(sum(-QUANTITY * COST), 0) as numeric(18,4)) from ITEMHIST where ITEMNO = '%1' "
                                                 "and TXTYPE in ('S', 'SD', 'C') and TXDATE between '2026-03-01' and '2026-03-31'")
                                      .arg(QLatin1String(i.No)));
        const QString name = Rows(QStringLiteral("select ITEMDESCRIPTION from ITEM where ITEMNO = '%1'").arg(QLatin1String(i.No))).value(0);
        const QStringList row = RowWith(rows, name);
        ASSERT_FALSE(row.isEmpty()) << name.toStdString() << "\n" << text.toStdString() << "\n" << LastSql.toStdString();
        for (const Currency& c : {sales, cost, sales - cost})
            EXPECT_TRUE(row.contains(Money(c))) << Money(c).toStdString() << " in " << row.join(u'|').toStdString();
        EXPECT_EQ(Sum(QStringLiteral("select SALESAMOUNT from GET_SALESPERITEM('%1', '2026-03-01', '2026-03-31')").arg(QLatin1String(i.No))), sales);
        EXPECT_EQ(Sum(QStringLiteral("select COGSAMOUNT from GET_SALESPERITEM('%1', '2026-03-01', '2026-03-31')").arg(QLatin1String(i.No))), cost);
        grand += sales;
    }
    // The sold sacks net of the one taken back: 4 + 3 + 1 - 1.
    EXPECT_EQ(Sum(QStringLiteral("select SALESQTY from GET_SALESPERITEM('A', '2026-03-01', '2026-03-31')")), Currency(7));
    EXPECT_EQ(grand, Sum(QLatin1String(LedgerSales)));
    EXPECT_TRUE(text.contains(Money(grand))) << Money(grand).toStdString() << "\n" << text.toStdString();
    // Largest amount first.
    EXPECT_LT(rows.indexOf(QRegularExpression(QStringLiteral(".*Jasa pasang.*"))), rows.indexOf(QRegularExpression(QStringLiteral(".*Semen.*"))));
}

TEST_F(SalesByItemCustomerTest, TheItemDetailListsEachLineAndAReturnAsAReturnThatOpensTheReturn)
{
    auto r = Report<TNvxReportSalesByItemDetail>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    const QString text = rows.join(u'\n');
    const QString ret = Rows(QStringLiteral("select INVOICENO from ARREFUND where ARREFUNDID = %1").arg(Return)).value(0);
    const QStringList returned = RowWith(rows, ret);
    EXPECT_TRUE(returned.contains(Money(Sum(QStringLiteral("select -sum(BASEAMOUNT) from GLHIST where TRANSTYPE = 'RTR' and INVOICEID = %1 "
                                                           "and GLACCOUNT in ('4101', '4201')").arg(Return)))))
        << returned.join(u'|').toStdString() << "\n" << text.toStdString() << "\n" << LastSql.toStdString();
    for (const char* invoice : {"SI-0305", "ON-100%_1", "US-0307"})
        EXPECT_FALSE(RowWith(rows, QLatin1String(invoice)).isEmpty()) << invoice;
    // The free sample sells nothing but its cost is not 0: it stays.
    EXPECT_FALSE(RowWith(rows, QStringLiteral("CG-0308")).isEmpty());
    // The delivery order is no sale.
    EXPECT_TRUE(RowWith(rows, QStringLiteral("DO-0303")).isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("select INVOICETYPE from GET_SALESITEMPERINVOICE('A', '2026-03-14', '2026-03-14')")), QStringList{QStringLiteral("1")});
    // A return line's cell opens the sales return page, an invoice line's the sales invoice page
    // (the row's type chooses).
    const QStringList tags = DrillTags("MODULEDRILL");
    EXPECT_FALSE(tags.filter(QStringLiteral("TShowPage_SalesReturn")).isEmpty()) << tags.join(u'\n').left(2000).toStdString();
    EXPECT_FALSE(tags.filter(QStringLiteral("TShowPage_SalesInvoice")).isEmpty());
}

TEST_F(SalesByItemCustomerTest, EachCustomersSalesSplitIntoMonthsSumToTheTotalAndTheLedger)
{
    auto r = Report<TNvxReportSalesByCustomer>(D(2026, 1, 15), D(2026, 3, 31));
    r->Definition().SetInteger("SPLITAMOUNT", 3);
    const QStringList rows = Printed(*r);
    const QString text = rows.join(u'\n');
    Currency grand;
    for (int customer : {HomeCustomer, DollarCustomer, OddCustomer}) {
        SCOPED_TRACE(customer);
        const Currency sales = Sum(QStringLiteral(
            "select -sum(G.BASEAMOUNT) from GLHIST G where G.SOURCE = 'AR' and G.TRANSTYPE in ('INV', 'RTR') and G.PERSONID = %1 and "
            "G.GLACCOUNT in ('4101', '4102', '4201', '4301', '4302') and G.TRANSDATE between '2026-01-15' and '2026-03-31'").arg(customer));
        const QString name = Rows(QStringLiteral("select NAME from PERSONDATA where ID = %1").arg(customer)).value(0);
        const QStringList row = RowWith(rows, name);
        ASSERT_FALSE(row.isEmpty()) << name.toStdString() << "\n" << text.toStdString() << "\n" << LastSql.toStdString();
        // January and February sold nothing: 0, 0, March and the total.
        EXPECT_EQ(row.count(Money(Currency())), 2) << row.join(u'|').toStdString();
        EXPECT_EQ(row.count(Money(sales)), 2) << Money(sales).toStdString() << " in " << row.join(u'|').toStdString();
        grand += sales;
    }
    EXPECT_EQ(grand, Sum(QLatin1String(LedgerSales)));
    // The free sample's customer bought for nothing in every period: not listed.
    EXPECT_TRUE(RowWith(rows, QStringLiteral("CV Contoh Gratis")).isEmpty());
    // The columns: the two part months as date ranges, February by its name, then the total.
    const TRptList columns = r->Definition().Child("USEDCOLUMNS").List("COLUMN");
    r->PrepareRelatedTables(r->Definition());
    QStringList titles;
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i].Text("ALIASNAME").startsWith(QLatin1String("GET_SALESPERPERSON_")))
            titles << columns[i].Text("TITLE") + u'@' + QString::number(columns[i].Integer("WIDTH"));
    ASSERT_EQ(titles.size(), 4) << titles.join(u'|').toStdString();
    EXPECT_EQ(titles[3], QStringLiteral("Total@90"));
    EXPECT_EQ(titles[1].section(u'@', 1), QStringLiteral("90"));
    // A period's amount opens the customer's detail for that period, with its amount column.
    const QStringList tags = DrillTags();
    const QStringList detail = tags.filter(QStringLiteral("<PAGENAME>TNvxReportSalesByCustomerDetail</PAGENAME>"))
                                   .filter(QStringLiteral("<COLUMNLINE>GET_SALESPERSONPERINVOICE.SALESAMOUNT</COLUMNLINE>"));
    const auto period = [](const char* from, const char* to) {
        return QStringLiteral("<FILTERLINE>PARAMDATE1#=#%1</FILTERLINE></FILTERS><FILTERS><FILTERLINE>PARAMDATE2#=#%2</FILTERLINE>")
            .arg(QLatin1String(from), QLatin1String(to));
    };
    for (const auto& [from, to] : {std::pair{"15/1/2026", "31/1/2026"}, std::pair{"1/2/2026", "28/2/2026"}, std::pair{"1/3/2026", "31/3/2026"},
                                   std::pair{"15/1/2026", "31/3/2026"}})
        EXPECT_FALSE(detail.filter(period(from, to)).isEmpty()) << from << " " << to << "\n" << detail.join(u'\n').left(2000).toStdString();
}

TEST_F(SalesByItemCustomerTest, ADailySplitOverTwoYearsIsRefusedWithTheNumberOfPeriodsThatFit)
{
    auto r = Report<TNvxReportSalesByCustomer>(D(2025, 1, 1), D(2026, 12, 31));
    r->Definition().SetInteger("SPLITAMOUNT", 1);
    QString message;
    try {
        r->PrepareRelatedTables(r->Definition());
    } catch (const Exception& e) {
        message = e.Message();
    }
    const int fit = SalesPeriodsThatFit(0);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Pembagian menjadi 730 periode"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("paling banyak "))) << message.toStdString();
    EXPECT_LT(fit, 730);
    // A month split of the same range runs.
    auto monthly = Report<TNvxReportSalesByCustomer>(D(2025, 1, 1), D(2026, 12, 31));
    monthly->Definition().SetInteger("SPLITAMOUNT", 3);
    EXPECT_FALSE(Printed(*monthly).isEmpty());
}

TEST_F(SalesByItemCustomerTest, TheCustomerDetailListsTheDocumentsAndACustomerFilterTakesTheApostrophe)
{
    auto r = Report<TNvxReportSalesByCustomerDetail>(D(2026, 3, 1), D(2026, 3, 31));
    r->AssignReportFilters({QStringLiteral("GET_CUSTOMERHASSALES_CUSTOMERID.NAME#in#('PT O''Neil 100%_Jaya')")});
    const QStringList rows = Printed(*r);
    const QString text = rows.join(u'\n');
    EXPECT_FALSE(RowWith(rows, QStringLiteral("ON-100%_1")).isEmpty()) << text.toStdString() << "\n" << LastSql.toStdString();
    EXPECT_FALSE(RowWith(rows, Rows(QStringLiteral("select INVOICENO from ARREFUND where ARREFUNDID = %1").arg(Return)).value(0)).isEmpty());
    for (const char* other : {"SI-0305", "US-0307", "CG-0308"})
        EXPECT_TRUE(RowWith(rows, QLatin1String(other)).isEmpty()) << other;
    // The customer's footer: the invoice less the return.
    EXPECT_TRUE(text.contains(Money(Sum(QStringLiteral("select SALESAMOUNT from GET_SALESPERPERSON(%1, '3/1/2026', '3/31/2026')").arg(OddCustomer)))))
        << text.toStdString();
    EXPECT_EQ(Sum(QStringLiteral("select SALESAMOUNT from GET_SALESPERPERSON(%1, '3/1/2026', '3/31/2026')").arg(OddCustomer)),
              Sum(QStringLiteral("select -sum(BASEAMOUNT) from GLHIST where PERSONID = %1 and GLACCOUNT in ('4101', '4201') and TRANSTYPE in ('INV', 'RTR')")
                      .arg(OddCustomer)));
}

} // namespace

namespace {

// The amount and quantity of each item per week from a Wednesday: the periods run Wednesday to
// Tuesday, the last cut at the report's end; each item's periods sum to its total, the
// quantities are the item's net of its return; a filter set on the amount column reaches every
// period column and no rebuild multiplies it.
TEST_F(SalesByItemCustomerTest, TheItemAmountAndQuantityByWeekSumToTheirTotals)
{
    auto r = Report<TNvxReportSalesAmountByItem>(D(2026, 3, 4), D(2026, 3, 16));
    r->Definition().SetInteger("SPLITAMOUNT", 2);
    const QStringList rows = Printed(*r);
    const QString text = rows.join(u'\n');
    // 4-10 March, 11-16 March, then the total.
    const Currency week1 = Sum(QStringLiteral("select SALESAMOUNT from GET_SALESPERITEM('A', '2026-03-04', '2026-03-10')"));
    const Currency week2 = Sum(QStringLiteral("select SALESAMOUNT from GET_SALESPERITEM('A', '2026-03-11', '2026-03-16')"));
    const Currency whole = Sum(QStringLiteral("select SALESAMOUNT from GET_SALESPERITEM('A', '2026-03-04', '2026-03-16')"));
    EXPECT_EQ(week1 + week2, whole);
    EXPECT_LT(week2, Currency()) << "the week of the return";
    const QStringList sacks = RowWith(rows, QStringLiteral("Semen"));
    for (const Currency& c : {week1, week2, whole})
        EXPECT_TRUE(sacks.contains(Money(c))) << Money(c).toStdString() << " in " << sacks.join(u'|').toStdString() << "\n" << text.toStdString();
    // Quantities: the first week's 4 + 3 + 1 sacks, the second's one taken back.
    auto q = Report<TNvxReportSalesQtyByItem>(D(2026, 3, 4), D(2026, 3, 16));
    q->Definition().SetInteger("SPLITAMOUNT", 2);
    const QStringList qty = RowWith(Printed(*q), QStringLiteral("Semen"));
    for (const char* c : {"8.00", "-1.00", "7.00"})
        EXPECT_TRUE(qty.contains(QLatin1String(c))) << c << " in " << qty.join(u'|').toStdString();
    // A filter on the amount column: every period column takes it once, rebuild after rebuild.
    auto f = Report<TNvxReportSalesAmountByItem>(D(2026, 3, 4), D(2026, 3, 16));
    f->Definition().SetInteger("SPLITAMOUNT", 2);
    f->Definition().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("GET_SALESPERITEM.SALESAMOUNT"))
        .List("FILTERS").AddLine(QStringLiteral("GET_SALESPERITEM.SALESAMOUNT > 0"));
    for (int run = 0; run < 3; ++run)
        f->PrepareRelatedTables(f->Definition());
    const TRptList columns = f->Definition().Child("USEDCOLUMNS").List("COLUMN");
    int periods = 0;
    for (int i = 0; i < columns.Count(); ++i) {
        const QString alias = columns[i].Text("ALIASNAME");
        if (!alias.startsWith(QLatin1String("GET_SALESPERITEM_")))
            continue;
        const bool total = columns[i].Text("TITLE") == QLatin1String("Jumlah");
        EXPECT_EQ(columns[i].List("FILTERS").Count(), total ? 0 : 1) << alias.toStdString();
        periods += total ? 0 : 1;
    }
    EXPECT_EQ(periods, 2);
}

// A click on the summary's cost opens the item's detail for the summary's dates with the
// detail's cost column shown; a click on its amount shows the amount column alone.
TEST_F(SalesByItemCustomerTest, ASummaryFigureOpensTheItemsDetailForItsDatesShowingThatFigure)
{
    auto r = Report<TNvxReportSalesByItem>(D(2026, 3, 1), D(2026, 3, 31));
    r->Definition().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("GET_SALESPERITEM.COGSAMOUNT")).SetFlag("VISIBLEONVIEW", true);
    Printed(*r);
    const QStringList tags = DrillTags().filter(QStringLiteral("<PAGENAME>TNvxReportSalesByItemDetail</PAGENAME>"));
    const QString dates = QStringLiteral("<FILTERLINE>PARAMDATE1#=#1/3/2026</FILTERLINE></FILTERS><FILTERS><FILTERLINE>PARAMDATE2#=#31/3/2026</FILTERLINE>");
    for (const char* column : {"COGSAMOUNT", "SALESAMOUNT", "SALESQTY"}) {
        SCOPED_TRACE(column);
        const QStringList drills = tags.filter(QStringLiteral("<COLUMNLINE>GET_SALESITEMPERINVOICE.%1</COLUMNLINE>").arg(QLatin1String(column)));
        ASSERT_FALSE(drills.isEmpty()) << tags.join(u'\n').left(3000).toStdString();
        // Each names its item and the summary's dates, and shows only the column clicked.
        EXPECT_FALSE(drills.filter(QStringLiteral("GET_ITEMHASSALES_ITEMNO.ITEMNO#LIKE#")).filter(QRegularExpression(QStringLiteral("ITEMNO#LIKE#'*A'*<"))).isEmpty())
            << drills.join(u'\n').left(2000).toStdString();
        for (const QString& d : drills) {
            EXPECT_TRUE(d.contains(dates)) << d.toStdString();
            EXPECT_EQ(d.count(QStringLiteral("<COLUMNLINE>")), 1) << d.toStdString();
        }
    }
}

// The detail's query object is made anew for every run: the control quantity is offered exactly
// while the company counts control quantities, the ten item custom fields always, under the
// company's captions or their own names; a return line reads "Retur" in the type column.
TEST_F(SalesByItemCustomerTest, TheItemDetailOffersTheControlQuantityWhileCountedAndTheCustomFieldsAlways)
{
    const auto offered = [&](TNvxReport& r) {
        QStringList names;
        const TRptList body = LastGenerator->Definition().Child("BODYCOLUMNS").List("COLUMN");
        for (int i = 0; i < body.Count(); ++i)
            names << body[i].Text("ALIASNAME") + u'=' + body[i].Text("TITLE");
        return names;
    };
    testsupport::ScopedPreferences preferences;
    for (const bool counted : {false, true, false}) {
        SCOPED_TRACE(counted);
        GetPreferenceData()->ControlQtyMeasurement = counted;
        auto r = Report<TNvxReportSalesByItemDetail>(D(2026, 3, 1), D(2026, 3, 31));
        r->Definition().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("GET_SALESITEMPERINVOICE.INVOICETYPE")).SetFlag("VISIBLEONVIEW", true);
        const QStringList rows = Printed(*r);
        const QStringList names = offered(*r);
        EXPECT_EQ(names.filter(QStringLiteral("GET_SALESITEMPERINVOICE.QTYCONTROL=")).size(), counted ? 1 : 0) << names.join(u'|').left(4000).toStdString();
        for (int n = 1; n <= 10; ++n)
            EXPECT_TRUE(names.contains(QStringLiteral("GET_SALESITEMPERINVOICE.ITEMRESERVED%1=CustomField%1").arg(n))) << n;
        const QString ret = Rows(QStringLiteral("select INVOICENO from ARREFUND where ARREFUNDID = %1").arg(Return)).value(0);
        EXPECT_TRUE(RowWith(rows, ret).contains(QStringLiteral("Retur"))) << RowWith(rows, ret).join(u'|').toStdString();
        EXPECT_TRUE(RowWith(rows, QStringLiteral("SI-0305")).contains(QStringLiteral("Faktur"))) << RowWith(rows, QStringLiteral("SI-0305")).join(u'|').toStdString();
        // The return's cells open that return, the invoice's that invoice.
        const QStringList tags = DrillTags("MODULEDRILL");
        for (const auto& [page, id] : {std::pair{"TShowPage_SalesReturn", Return}, std::pair{"TShowPage_SalesInvoice", OddInvoice}})
            EXPECT_FALSE(tags.filter(QStringLiteral("<PAGENAME>%1</PAGENAME><RELATIONID>%2</RELATIONID>").arg(QLatin1String(page)).arg(id)).isEmpty())
                << page << "\n" << tags.join(u'\n').left(3000).toStdString();
    }
}

// Each item's footer totals its lines' quantity and amount as plain SQL sums them; a margin
// column the clerk adds totals as the summed profit over the summed sales, not as a sum of
// margins.
TEST_F(SalesByItemCustomerTest, TheItemDetailsFooterTotalsEachItemsLinesAndAnAddedMarginAsProfitOverSales)
{
    auto r = Report<TNvxReportSalesByItemDetail>(D(2026, 3, 1), D(2026, 4, 30));
    const TRptList used = r->Definition().Child("USEDCOLUMNS").List("COLUMN");
    used.FindByAliasName(QStringLiteral("GET_SALESITEMPERINVOICE.GROSSPROFIT")).SetFlag("VISIBLEONVIEW", true);
    r->AddUsedColumn(QStringLiteral("GET_SALESITEMPERINVOICE.GROSSPROFITPERCENT"), true);
    const TRptNode item = r->Definition().Child("REPORTGROUPS").List("GROUP")[0];
    ASSERT_EQ(item.Text("ALIASNAME"), QStringLiteral("GET_ITEMHASSALES_ITEMNO.ITEMDESCRIPTION"));
    for (const char* c : {"GET_SALESITEMPERINVOICE.GROSSPROFIT", "GET_SALESITEMPERINVOICE.GROSSPROFITPERCENT"})
        item.List("GROUPCOLUMNTOTAL").Add().SetText("ALIASNAME", QLatin1String(c));
    const QStringList rows = Printed(*r);
    const QString text = rows.join(u'\n');
    for (const char* no : {"A", "S"}) {
        SCOPED_TRACE(no);
        const QStringList sums = Rows(QStringLiteral("select sum(SALESQTY) || '|' || sum(SALESAMOUNT) || '|' || sum(GROSSPROFIT) || '|' || "
                                                     "sum(GROSSPROFITPERCENT) from GET_SALESITEMPERINVOICE('%1', '2026-03-01', '2026-04-30') "
                                                     "where SALESAMOUNT <> 0 or COGSAMOUNT <> 0 or SALESQTY <> 0").arg(QLatin1String(no)))
                                     .value(0).split(u'|');
        ASSERT_EQ(sums.size(), 4);
        const Currency qty = Amount(sums[0]), sales = Amount(sums[1]), profit = Amount(sums[2]);
        const Currency margin = ExactToCurrency(TExactDecimal{__int128(profit.Raw()) * 1000000 / sales.Raw(), 4}, TRounding::HalfAway);
        const QStringList footer = RowWith(rows, Money(sales));
        ASSERT_FALSE(footer.isEmpty()) << Money(sales).toStdString() << "\n" << text.toStdString() << "\n" << LastSql.toStdString();
        for (const Currency& c : {qty, profit, margin})
            EXPECT_TRUE(footer.contains(Money(c))) << Money(c).toStdString() << " in " << footer.join(u'|').toStdString() << "\n" << text.toStdString();
        EXPECT_FALSE(footer.contains(Money(Amount(sums[3])))) << "a sum of margins in " << footer.join(u'|').toStdString();
    }
}

} // namespace
