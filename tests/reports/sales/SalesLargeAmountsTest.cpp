// Rupiah amounts of a size a large firm bills: an invoice of about 100,000,000,000 over two
// lines and its return in full run through the sales reports without an overflow, every figure what the
// ledger holds.
#include "SalesReportsFixture.h"

#include "reports/sales/SalesReports.h"
#include "sales/ARInvoiceDM.h"
#include "sales/CreditMemoDM.h"

#include <gtest/gtest.h>

using namespace salesreporttest;

namespace {

class SalesLargeAmountsTest : public SalesReportsTest {};

// Both documents are saved through their data modules, then each procedure is held against the
// ledger. Sharing revenue over lines multiplies it by a line's amount before dividing: in units of
// four decimals about 1e15 * 5e14 = 5e29, while 64 bits end near 9.2e18.
TEST_F(SalesLargeAmountsTest, AHundredBillionInvoiceAndItsReturnAddUp)
{
    int invoice = 0;
    {
        TdmARInvoice dm(nullptr, false, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(HomeCustomer);
        dm.SetInvoiceDate(D(2026, 4, 20));
        dm.EnteredInvoiceNo = QStringLiteral("BIG-1");
        // Text, because neither price fits a 32-bit int. The two add up to 99,999,990,000.
        for (const char* price : {"50000000000", "49999990000"}) {
            const int i = dm.AppendLine(QStringLiteral("A"));
            dm.SetLineQuantity(i, Currency(1));
            dm.SetLinePrice(i, Currency::FromString(QLatin1String(price)));
        }
        dm.SaveAndCommit();
        invoice = dm.Header().ARInvoiceID;
    }
    int ret = 0;
    {
        TdmCreditMemo dm(nullptr, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenReturn(-1);
        dm.SetCustomerID(HomeCustomer);
        dm.SetInvoiceDate(D(2026, 4, 21));
        // The source invoice is set before its lines are added, since the sequence numbers below
        // are those of its lines.
        dm.SetInvoiceID(invoice);
        // Both lines with their whole quantity of one make the return a full one.
        for (int seq : {1, 2})
            dm.SetLineQuantity(dm.AddSourceLine(seq), Currency(1));
        dm.SaveAndCommit();
        ret = dm.Header().ARRefundID;
    }
    const auto ledger = [&](const char* type, int id) {
        // Revenue is credited as a negative BASEAMOUNT, so the turned sign gives a positive sale
        // and a negative return.
        return Sum(QStringLiteral("select -sum(BASEAMOUNT) from GLHIST where INVOICEID = %1 and SOURCE = 'AR' and TRANSTYPE = '%2' and "
                                  "GLACCOUNT in ('4101', '4102', '4201')").arg(id).arg(QLatin1String(type)));
    };
    const Currency sold = ledger("INV", invoice), returned = ledger("RTR", ret);
    // Stops here if the ledger itself is off, as every later figure is measured against it.
    ASSERT_EQ(sold, Currency::FromString(QStringLiteral("99999990000")));
    ASSERT_EQ(returned, -sold);
    // The day of the invoice, the day of the return, both.
    EXPECT_EQ(Sum(QStringLiteral("select SALESAMOUNT from GET_SALESPERITEM('A', '2026-04-20', '2026-04-20')")), sold);
    // Summed because this procedure gives a row per invoice line, here two.
    EXPECT_EQ(Sum(QStringLiteral("select sum(SALESAMOUNT) from GET_SALESITEMPERINVOICE('A', '2026-04-20', '2026-04-20')")), sold);
    EXPECT_EQ(Sum(QStringLiteral("select SALESAMOUNT from GET_SALESPERITEM('A', '2026-04-21', '2026-04-21')")), returned);
    // Over both days the sale and its return cancel to zero.
    EXPECT_EQ(Sum(QStringLiteral("select SALESAMOUNT from GET_SALESPERITEM('A', '2026-04-20', '2026-04-21')")), Currency());
    EXPECT_EQ(Sum(QStringLiteral("select SALESAMOUNT from GET_SALESARINV(%1)").arg(invoice)), sold);
    EXPECT_EQ(Sum(QStringLiteral("select SALESAMOUNT from GET_SALESARREFUND(%1)").arg(ret)), returned);
    // This view shows the return's amount as positive, unlike the sales procedures.
    EXPECT_EQ(Rows(QStringLiteral("select INVOICEAMOUNT, INVOICEBASEAMOUNT, RETURNBASEAMOUNT from VIEW_SR(%1, null)").arg(ret)),
              QStringList{QStringLiteral("99999990000:99999990000:99999990000")});
    // The report prints the invoice's amount.
    auto r = Report<TNvxReportSalesByItem>(D(2026, 4, 20), D(2026, 4, 20));
    // The range ends before the return's day, so the item's row holds the full sale.
    const QStringList rows = Printed(*r);
    EXPECT_TRUE(RowWith(rows, QStringLiteral("Semen")).contains(Money(sold))) << rows.join(u'\n').toStdString() << "\n" << Errors.join(u'|').toStdString();
}

} // namespace
