// An invoice whose prices include the tax shares its sales over its item lines by what each line
// sells for without the tax: a taxed sack and an untaxed service each keep what the ledger
// credits on their own sales accounts, the total staying what the invoice's journal holds.
#include "SalesReportsFixture.h"

#include "sales/ARInvoiceDM.h"

#include <gtest/gtest.h>

using namespace salesreporttest;

namespace {

class SalesInclusiveTaxTest : public SalesReportsTest {};

TEST_F(SalesInclusiveTaxTest, ATaxedAndAnUntaxedLineKeepTheirOwnSales)
{
    struct Case {
        int Day;
        const char* Number;
        const char* Discount; // on the service
    };
    for (const Case& c : {Case{20, "INCL-1", ""}, Case{21, "INCL-2", "10"}}) {
        SCOPED_TRACE(c.Number);
        TdmARInvoice dm(nullptr, false, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(HomeCustomer);
        dm.SetInvoiceDate(D(2026, 4, c.Day));
        dm.EnteredInvoiceNo = QLatin1String(c.Number);
        dm.SetTaxes(1, 0);
        dm.SetInclusiveTax(true);
        // A sack at 1,100 with its 10% VAT, a service at 1,000 without tax.
        int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, Currency(1));
        dm.SetLinePrice(i, Currency(1100));
        dm.SetLineTaxCodes(i, QStringLiteral("P"));
        i = dm.AppendLine(QStringLiteral("S"));
        dm.SetLineQuantity(i, Currency(1));
        dm.SetLinePrice(i, Currency(1000));
        dm.SetLineDiscount(i, QLatin1String(c.Discount));
        dm.SetLineTaxCodes(i, QString());
        dm.SaveAndCommit();
        const int id = dm.Header().ARInvoiceID;
        const QString day = QStringLiteral("2026-04-%1").arg(c.Day);
        // Each item alone on its sales account.
        const auto ledger = [&](const char* accounts) {
            return Sum(QStringLiteral("select -sum(BASEAMOUNT) from GLHIST where INVOICEID = %1 and SOURCE = 'AR' and TRANSTYPE = 'INV' and "
                                      "GLACCOUNT in (%2)").arg(id).arg(QLatin1String(accounts)));
        };
        const Currency sack = ledger("'4101'"), service = ledger("'4102', '4201'");
        ASSERT_EQ(sack, Currency(1000));
        EXPECT_EQ(Sum(QStringLiteral("select SALESAMOUNT from GET_SALESPERITEM('A', '%1', '%1')").arg(day)), sack);
        EXPECT_EQ(Sum(QStringLiteral("select SALESAMOUNT from GET_SALESPERITEM('S', '%1', '%1')").arg(day)), service);
        EXPECT_EQ(Sum(QStringLiteral("select SALESAMOUNT from GET_SALESARINV(%1)").arg(id)), sack + service);
        // The line keeps its own amount as the invoice shows it, tax included.
        EXPECT_EQ(Sum(QStringLiteral("select EXTAMOUNT from GET_SALESITEMPERINVOICE('A', '%1', '%1')").arg(day)), Currency(1100));
    }
}

} // namespace
