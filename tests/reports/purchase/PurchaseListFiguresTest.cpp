// The purchase list reports over a company made through the purchase data modules: each list
// prints just its documents with the figures the purchase tables hold, the vendor lists print
// each vendor's balance as GLHIST holds it (in the vendor's currency and in rupiah), and the
// person lists still show the balance held in other currencies beside it.
#include "PurchaseReportsFixture.h"

#include "reports/purchase/PurchaseListReports.h"

#include <gtest/gtest.h>

using namespace purchasereporttest;

namespace {

class PurchaseListFiguresTest : public PurchaseReportsTest {
protected:
    void SetUp() override
    {
        PurchaseReportsTest::SetUp();
        BuildCompany();
    }
    QStringList Joined(const QString& sql) { return Rows(sql); }
};

TEST_F(PurchaseListFiguresTest, TheInvoiceListPrintsThePostedInvoicesWithTheirAmountsOwingAndStatus)
{
    auto r = Report<TNvxReportPurchaseInvoiceList>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    const QStringList expected = Rows(QStringLiteral(
        "select A.INVOICENO || '|' || P.NAME || '|' || A.INVOICEAMOUNT || '|' || A.OWING || '|' || A.OWINGDC || '|' || "
        "iif(A.OWING > 0 or A.OWINGDC > 0, 'Open', 'Closed') from APINV A join PERSONDATA P on P.ID = A.VENDORID "
        "where A.POSTED = 1 and A.INVOICEDATE between '2026-03-01' and '2026-03-31' order by A.INVOICENO"));
    ASSERT_EQ(expected.size(), 5) << LastSql.toStdString();
    for (const QString& e : expected) {
        const QStringList f = e.split(u'|');
        const QStringList row = RowWith(rows, f[0]);
        ASSERT_FALSE(row.isEmpty()) << f[0].toStdString() << "\n" << rows.join(u'\n').toStdString();
        EXPECT_TRUE(row.contains(f[1])) << row.join(u'|').toStdString();
        for (int k : {2, 3, 4})
            EXPECT_TRUE(row.contains(Money(Currency::FromString(f[k])))) << f[k].toStdString() << " " << row.join(u'|').toStdString();
    }
    // The receipts of goods are not invoices.
    for (const char* receipt : {"SJ-5", "SJ-8"})
        EXPECT_TRUE(RowWith(rows, QLatin1String(receipt)).isEmpty()) << receipt;
}

TEST_F(PurchaseListFiguresTest, TheReceiptListPrintsTheReceiptsOnlyAndNeverOffersTheirAge)
{
    auto r = Report<TNvxReportReceiveItemList>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    EXPECT_FALSE(RowWith(rows, QStringLiteral("SJ-5")).isEmpty()) << rows.join(u'\n').toStdString();
    EXPECT_FALSE(RowWith(rows, QStringLiteral("SJ-8")).isEmpty());
    EXPECT_TRUE(RowWith(rows, QStringLiteral("INV-0306")).isEmpty());
    EXPECT_FALSE(LastBodyColumns.contains(QStringLiteral("GET_OTHERAPINVDATA_RI.AGE"), Qt::CaseInsensitive));
    EXPECT_TRUE(LastBodyColumns.contains(QStringLiteral("GET_OTHERAPINVDATA_RI.STATUS"), Qt::CaseInsensitive));
    // The billed receipt is billed, the other one still outstanding.
    EXPECT_EQ(Rows(QStringLiteral("select STATUS from GET_OTHERAPINVDATA(%1)").arg(BilledReceipt)), QStringList{QStringLiteral("4")});
    EXPECT_EQ(Rows(QStringLiteral("select STATUS from GET_OTHERAPINVDATA(%1)").arg(OpenReceipt)), QStringList{QStringLiteral("2")});
}

} // namespace
