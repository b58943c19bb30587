// The salesmen's commissions per period on their invoices, over a company made through the sales
// data modules: the summary gives each commissioned salesman's sales net of returns, cost and
// profit as the ledger and the item history hold them and the commission his rule pays on them;
// its detail lists his invoices and the return and prints the same commission under his totals;
// a figure of the summary opens the detail for the salesman and the dates.
#include "SalesReportsFixture.h"

#include "core/UserPrivilage.h"
#include "core/UtilityAmount.h"
#include "report/PreparedPages.h"
#include "reports/sales/SalesReports.h"

#include <gtest/gtest.h>

using namespace salesreporttest;

namespace {

class SalesCommissionTest : public SalesReportsTest {
protected:
    void SetUp() override
    {
        SalesReportsTest::SetUp();
        ExecCommit(QStringLiteral("update USERS set COMMISSION = 1 where USERID = 1"));
        GetUserPrivilage()->Reload();
    }
    // Budi's sales of March as the ledger holds them on the revenue accounts of his documents.
    Currency BudiSales()
    {
        return Sum(QStringLiteral(
            "select -sum(G.BASEAMOUNT) from GLHIST G where G.GLACCOUNT in ('4101', '4102', '4201', '4301') and ((G.TRANSTYPE = 'INV' and "
            "G.INVOICEID in (select ARINVOICEID from ARINV where SALESMANID = 1)) or (G.TRANSTYPE = 'RTR' and G.INVOICEID in (select "
            "R.ARREFUNDID from ARREFUND R join ARINV I on I.ARINVOICEID = R.ARINVOICEID where coalesce(R.SALESMANID, I.SALESMANID) = 1)))"));
    }
    // His rule: 2.5% of the period's sales, to four decimals half away from zero.
    static Currency Commission(Currency sales) { return ExactToCurrency(TExactDecimal{__int128(sales.Raw()) * 25, 7}, TRounding::HalfAway); }
};

TEST_F(SalesCommissionTest, TheSummaryGivesEachSalesmansSalesAndTheCommissionHisRulePays)
{
    auto r = Report<TNvxReportSalesCommissionInvoicePerPeriodSummary>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    const QString text = rows.join(u'\n');
    const Currency sales = BudiSales();
    const Currency cost = Sum(QStringLiteral("select cast(sum(-H.QUANTITY * H.COST) as numeric(18,4)) from ITEMHIST H where H.TXTYPE in ('SD', 'S', 'C') "
                                             "and H.INVOICEID <> %1 and H.TXDATE between '2026-03-01' and '2026-03-31'").arg(SampleInvoice));
    const QStringList budi = RowWith(rows, QStringLiteral("Budi Santoso"));
    for (const Currency& c : {sales, cost, sales - cost, Commission(sales)})
        EXPECT_TRUE(budi.contains(Money(c))) << Money(c).toStdString() << " in " << budi.join(u'|').toStdString() << "\n" << text.toStdString()
                                             << "\n" << LastSql.toStdString();
    EXPECT_EQ(Sum(QStringLiteral("select COMMISSION from GET_COMMISSIONINVOICEPERPERIOD(1, %1, 0)").arg(sales.ToString())), Commission(sales));
    // Ani sold the dollar invoice: no rule of hers pays.
    const QStringList ani = RowWith(rows, QStringLiteral("Ani Wijaya"));
    EXPECT_TRUE(ani.contains(Money(Currency()))) << ani.join(u'|').toStdString();
    // A figure opens the detail for the salesman and the summary's dates.
    QStringList tags;
    const TfrxPreparedPages& pages = LastReport->PreparedPages();
    for (int p = 0; p < pages.Count(); ++p)
        for (const TfrxPreparedItem& item : pages.Page(p).Items)
            if (item.TagStr.contains(QLatin1String("TNvxReportSalesCommissionInvoicePerPeriod<")))
                tags << item.TagStr;
    EXPECT_FALSE(tags.filter(QStringLiteral("SALESMANNAME#LIKE#'Budi Santoso'")).filter(QStringLiteral("PARAMDATE2#=#31/3/2026")).isEmpty())
        << tags.join(u'\n').left(2000).toStdString();
}

TEST_F(SalesCommissionTest, TheDetailListsTheSalesmansDocumentsAndTheCommissionUnderHisTotals)
{
    auto r = Report<TNvxReportSalesCommissionInvoicePerPeriod>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    const QString text = rows.join(u'\n');
    const QString ret = Rows(QStringLiteral("select INVOICENO from ARREFUND where ARREFUNDID = %1").arg(Return)).value(0);
    for (const QString& document : {QStringLiteral("SI-0305"), QStringLiteral("ON-100%_1"), ret})
        EXPECT_FALSE(RowWith(rows, document).isEmpty()) << document.toStdString() << "\n" << text.toStdString() << "\n" << LastSql.toStdString();
    // Ani's invoice has no commission rule behind it, the free sample no salesman.
    for (const char* other : {"US-0307", "CG-0308"})
        EXPECT_TRUE(RowWith(rows, QLatin1String(other)).isEmpty()) << other;
    const Currency sales = BudiSales();
    EXPECT_TRUE(text.contains(Money(sales))) << text.toStdString();
    const QStringList commission = RowWith(rows, QStringLiteral("Komisi"));
    EXPECT_TRUE(commission.contains(Money(Commission(sales)))) << commission.join(u'|').toStdString() << "\n" << text.toStdString();
    // Prepared twice, one commission line.
    r->PrepareRelatedTables(r->Definition());
    r->PrepareRelatedTables(r->Definition());
    const TRptNode group = r->Definition().Child("REPORTGROUPS").List("GROUP")[0];
    EXPECT_EQ(group.List("GROUPCOLUMNTOTAL")[2].List("MOREFOOTER").Count(), 1);
    // Without the commission right neither opens.
    ExecCommit(QStringLiteral("update USERS set COMMISSION = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    EXPECT_FALSE(r->HasViewRight());
}

TEST_F(SalesCommissionTest, TheItemCommissionPaysOnTheSalesmansItemSalesOfThePeriod)
{
    // Budi's sacks net of the one taken back: 4 + 3 - 1; his rule pays 100 for every two.
    auto r = Report<TNvxReportSalesCommissionItemPerPeriodSummary>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    const QString text = rows.join(u'\n');
    const Currency sacks = Sum(QStringLiteral("select cast(sum(-H.QUANTITY) as numeric(18,4)) from ITEMHIST H where H.ITEMNO = 'A' and H.TXTYPE in "
                                              "('SD', 'S', 'C') and H.INVOICEID <> %1 and H.TXDATE between '2026-03-01' and '2026-03-31'").arg(SampleInvoice));
    EXPECT_EQ(sacks, Currency(6));
    const QStringList semen = RowWith(rows, QStringLiteral("Semen"));
    EXPECT_TRUE(semen.contains(QStringLiteral("6.00")) && semen.contains(Money(Currency(300)))) << semen.join(u'|').toStdString() << "\n"
                                                                                             << text.toStdString() << "\n" << LastSql.toStdString();
    // The detail lists his invoice lines of the item, no return: seven sacks, the same rule.
    auto d = Report<TNvxReportSalesCommissionItemPerPeriod>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList lines = Printed(*d);
    const QString detail = lines.join(u'\n');
    for (const char* invoice : {"SI-0305", "ON-100%_1"})
        EXPECT_FALSE(RowWith(lines, QLatin1String(invoice)).isEmpty()) << invoice << "\n" << detail.toStdString() << "\n" << LastSql.toStdString();
    EXPECT_TRUE(RowWith(lines, Rows(QStringLiteral("select INVOICENO from ARREFUND where ARREFUNDID = %1").arg(Return)).value(0)).isEmpty());
    const QStringList commission = RowWith(lines, QStringLiteral("Komisi"));
    EXPECT_TRUE(commission.contains(Money(Currency(300)))) << commission.join(u'|').toStdString() << "\n" << detail.toStdString();
    EXPECT_EQ(Sum(QStringLiteral("select COMMISSION from GET_COMMISSIONITEMPERPERIOD(1, 'A', 7, 0, 0)")), Currency(300));
}

TEST_F(SalesCommissionTest, ThePerInvoiceCommissionsAreEachInvoicesOwnUnderTheSalesmansRules)
{
    // Ani's dollar invoice: its rupiah sales pass 5,000 (50), its three services earn 10 each.
    const Currency sales = Sum(QStringLiteral("select SALESAMOUNT from GET_SALESARINV(%1)").arg(DollarInvoice));
    EXPECT_EQ(sales, Sum(QStringLiteral("select -sum(BASEAMOUNT) from GLHIST where INVOICEID = %1 and TRANSTYPE = 'INV' and GLACCOUNT = '4102'")
                             .arg(DollarInvoice)));
    EXPECT_EQ(Sum(QStringLiteral("select COMMISSION from GET_COMMISSIONINVOICEPERINVOICE(%1, %2, %2)").arg(DollarInvoice).arg(sales.ToString())),
              Currency(50));
    auto r = Report<TNvxReportSalesCommissionInvoicePerInvoice>(D(2026, 3, 1), D(2026, 3, 31));
    EXPECT_TRUE(r->Definition().Flag("SHOWREPORTASANALYSIS"));
    const QString text = Printed(*r).join(u'\n');
    for (const QString& t : {QStringLiteral("Ani Wijaya"), Money(sales), Money(Currency(50))})
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString() << "\n" << LastSql.toStdString();
    // Budi settles per period: none of his invoices is here.
    EXPECT_FALSE(text.contains(QStringLiteral("Budi Santoso"))) << text.toStdString();
    auto items = Report<TNvxReportSalesCommissionItemPerInvoice>(D(2026, 3, 1), D(2026, 3, 31));
    const QString itemText = Printed(*items).join(u'\n');
    for (const QString& t : {QStringLiteral("Ani Wijaya"), QStringLiteral("Jasa pasang"), Money(Currency(30))})
        EXPECT_TRUE(itemText.contains(t)) << t.toStdString() << "\n" << itemText.toStdString() << "\n" << LastSql.toStdString();
}

TEST_F(SalesCommissionTest, ARulePaysOnAnyAmountAnAmountHolds)
{
    // Budi's 2.5% on thirty-seven billion of a period.
    EXPECT_EQ(Sum(QStringLiteral("select COMMISSION from GET_COMMISSIONINVOICEPERPERIOD(1, 37000000000, 0)")), Currency(925000000));
    const Currency largest = Currency::FromRaw(INT64_MAX);
    // A percentage rule of the basis to four decimals, a half away from zero; a step rule once for
    // every step of the basis.
    struct Case {
        Currency Basis, PcBase;
        int SelRange;
        Currency From;
        int ComType;
        Currency Rate;
    };
    const Case cases[] = {
        {Currency(int64_t(37000000000)), Currency(int64_t(37000000000)), 0, Currency(), 1, Currency::FromString(QStringLiteral("2.5"))},
        {largest, largest, 0, Currency(), 1, Currency(100)},
        {Currency(1), -largest, 0, Currency(), 1, Currency::FromString(QStringLiteral("99.9999"))},
        {Currency(1), Currency::FromRaw(1), 0, Currency(), 1, Currency(50)},
        {Currency(1), Currency::FromRaw(-1), 0, Currency(), 1, Currency(50)},
        {Currency(1), Currency::FromString(QStringLiteral("123456789012.3456")), 0, Currency(), 1, Currency::FromString(QStringLiteral("12.3457"))},
        {largest, Currency(), 1, Currency::FromRaw(1), 0, Currency::FromRaw(1)},
        {Currency(int64_t(100000000000)), Currency(), 1, Currency(3), 0, Currency(2)},
        {Currency(int64_t(-100000000000)), Currency(), 1, Currency(3), 0, Currency(2)},
    };
    for (const Case& c : cases) {
        Currency expected;
        if (c.ComType == 1)
            expected = ExactToCurrency(TExactDecimal{__int128(c.PcBase.Raw()) * c.Rate.Raw(), 10}, TRounding::HalfAway);
        else if (c.SelRange == 1 && c.Basis > Currency())
            expected = Currency::FromRaw((c.Basis.Raw() / c.From.Raw()) * c.Rate.Raw());
        const QString sql = QStringLiteral("select COMMISSION from GET_COMMISSIONOFRULE(%1, %2, %3, %4, 0, %5, %6)")
                                .arg(c.Basis.ToString(), c.PcBase.ToString())
                                .arg(c.SelRange)
                                .arg(c.From.ToString())
                                .arg(c.ComType)
                                .arg(c.Rate.ToString());
        EXPECT_EQ(Sum(sql), expected) << sql.toStdString();
    }
}

} // namespace
