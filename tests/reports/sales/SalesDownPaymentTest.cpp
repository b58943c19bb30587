// The down-payment reports over a company made through the sales data modules: the order with a
// down payment lists its down-payment invoice with the order's total and what is left of the down
// payment, and the down-payment invoice lists the sales invoice that used it with what it used
// and what is left, each against the sales tables.
#include "SalesReportsFixture.h"

#include "reports/sales/SalesReports.h"

#include <gtest/gtest.h>

using namespace salesreporttest;

namespace {

class SalesDownPaymentTest : public SalesReportsTest {};

TEST_F(SalesDownPaymentTest, TheOrdersDownPaymentListsItsInvoiceAndTheOrdersTotal)
{
    auto r = Report<TNvxReportSODownPayment>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    const QString text = rows.join(u'\n');
    const QString order = Rows(QStringLiteral("select SONO from SO where SOID = %1").arg(TakenOrder)).value(0);
    // The order's total in its own currency: its lines less its discount, its freight and the
    // tax the prices did not include.
    const Currency total = Sum(QStringLiteral("select INVAMOUNT - coalesce(CASHDISCOUNT, 0) + coalesce(FREIGHT, 0) + "
                                              "iif(coalesce(TAXINCLUSIVE, 0) = 0, coalesce(TAX1AMOUNT, 0) + coalesce(TAX2AMOUNT, 0), 0) "
                                              "from SO where SOID = %1").arg(TakenOrder));
    const QStringList header = RowWith(rows, order);
    EXPECT_TRUE(header.contains(Money(total))) << header.join(u'|').toStdString() << "\n" << text.toStdString() << "\n" << LastSql.toStdString();
    const QStringList dp = RowWith(rows, QStringLiteral("DP-0302"));
    EXPECT_TRUE(dp.contains(Money(Sum(QStringLiteral("select INVOICEAMOUNT from ARINV where ARINVOICEID = %1").arg(DownPayment)))))
        << dp.join(u'|').toStdString() << "\n" << text.toStdString();
    // The order without a down payment is not listed.
    EXPECT_TRUE(RowWith(rows, Rows(QStringLiteral("select SONO from SO where SOID = %1").arg(OpenOrder)).value(0)).isEmpty());
}

TEST_F(SalesDownPaymentTest, TheDownPaymentUsedListsTheInvoiceThatUsedItAndWhatIsLeft)
{
    auto r = Report<TNvxReportDPUsedSalesInv>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    const QString text = rows.join(u'\n');
    const QStringList f = Rows(QStringLiteral(
        "select (select cast(sum(D.BRUTOUNITPRICE * D.QUANTITY) as numeric(18,4)) from ARINVDET D where D.ARINVOICEID = A.ARINVOICEID and D.ITEMNO = '-1') || '|' || "
        "(select sum(U.BRUTOUNITPRICE) from ARDPDET U where U.DPID = A.ARINVOICEID) from ARINV A where A.ARINVOICEID = %1").arg(DownPayment))
                              .value(0)
                              .split(u'|');
    ASSERT_EQ(f.size(), 2);
    const Currency amount = Currency::FromString(f[0]), used = Currency::FromString(f[1]);
    const QString procedure = QStringLiteral("from GETDOWNPAYMENTBYARINV(%1)").arg(DownPayment);
    EXPECT_EQ(Sum(QStringLiteral("select AMOUNTDP ") + procedure), amount);
    EXPECT_EQ(Sum(QStringLiteral("select USEDDP ") + procedure), used);
    EXPECT_EQ(Sum(QStringLiteral("select AVAILABLEDP ") + procedure), amount - used);
    const QStringList header = RowWith(rows, QStringLiteral("DP-0302"));
    EXPECT_TRUE(header.contains(Money(amount)) && header.contains(Money(used)) && header.contains(Money(amount - used)))
        << header.join(u'|').toStdString() << "\n" << text.toStdString() << "\n" << LastSql.toStdString();
    const QStringList use = RowWith(rows, QStringLiteral("SI-0305"));
    EXPECT_TRUE(use.contains(Money(used))) << use.join(u'|').toStdString() << "\n" << text.toStdString();
    // Ordinary invoices head no group.
    for (const char* invoice : {"ON-100%_1", "US-0307"})
        EXPECT_TRUE(RowWith(rows, QLatin1String(invoice)).isEmpty()) << invoice;
}

TEST_F(SalesDownPaymentTest, TheOrdersTotalBringsItsUnincludedTaxesIntoTheOrdersCurrencyByItsRateType)
{
    // The order in a currency at 2 to the rupiah: taxes the prices do not include are divided by
    // the rate with rate type 0 and multiplied by it otherwise; taxes included add nothing.
    const struct {
        int RateType, Inclusive;
        const char* Taxes;
    } cases[] = {{0, 0, "(TAX1AMOUNT + coalesce(TAX2AMOUNT, 0)) / 2"}, {1, 0, "(TAX1AMOUNT + coalesce(TAX2AMOUNT, 0)) * 2"}, {0, 1, "0"}};
    const QString order = Rows(QStringLiteral("select SONO from SO where SOID = %1").arg(TakenOrder)).value(0);
    ASSERT_GT(Sum(QStringLiteral("select TAX1AMOUNT from SO where SOID = %1").arg(TakenOrder)), Currency());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Taxes);
        ExecCommit(QStringLiteral("update SO set RATE = 2, RATETYPE = %1, TAXINCLUSIVE = %2 where SOID = %3").arg(c.RateType).arg(c.Inclusive).arg(TakenOrder));
        const Currency total = Sum(QStringLiteral("select INVAMOUNT - coalesce(CASHDISCOUNT, 0) + coalesce(FREIGHT, 0) + %1 from SO where SOID = %2")
                                       .arg(QLatin1String(c.Taxes))
                                       .arg(TakenOrder));
        auto r = Report<TNvxReportSODownPayment>(D(2026, 3, 1), D(2026, 3, 31));
        const QStringList rows = Printed(*r);
        const QStringList header = RowWith(rows, order);
        EXPECT_TRUE(header.contains(Money(total))) << Money(total).toStdString() << " in " << header.join(u'|').toStdString() << "\n"
                                                   << rows.join(u'\n').toStdString();
    }
}

} // namespace
