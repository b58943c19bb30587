// Freight billed on an invoice is no sale, whichever account the clerk books it on: with the
// freight on the sales account itself (where the journal merges it into the sales row), the
// invoice's sales are still its goods and services after their discounts, in the home currency,
// for a rupiah and a dollar invoice alike.
#include "SalesReportsFixture.h"

#include "reports/sales/SalesReports.h"
#include "sales/ARInvoiceDM.h"

#include <gtest/gtest.h>

using namespace salesreporttest;

namespace {

class SalesFreightTest : public SalesReportsTest {
protected:
    int Invoice(int customer, int day, const char* number, const char* rate, const char* freight, const char* freightAccount)
    {
        TdmARInvoice dm(nullptr, false, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(customer);
        dm.SetInvoiceDate(D(2026, 4, day));
        dm.EnteredInvoiceNo = QString::fromLatin1(number);
        if (rate)
            dm.SetRate(Currency::FromString(QLatin1String(rate)));
        dm.SetSalesmanID(1);
        int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, Currency(2));
        dm.SetLinePrice(i, Currency(1500));
        dm.SetLineDiscount(i, QStringLiteral("10"));
        i = dm.AppendLine(QStringLiteral("S"));
        dm.SetLineQuantity(i, Currency(1));
        dm.SetLinePrice(i, Currency(1000));
        dm.SetTaxes(1, 0);
        dm.SetCashDiscPC(QStringLiteral("5"));
        dm.SetFreight(Currency::FromString(QLatin1String(freight)), QLatin1String(freightAccount));
        dm.SaveAndCommit();
        return dm.Header().ARInvoiceID;
    }
};

TEST_F(SalesFreightTest, FreightBookedOnTheSalesAccountIsNoSale)
{
    struct Case {
        int Customer;
        int Day;
        const char* Number;
        const char* Rate;
        const char* Freight;
        const char* Account;
    };
    for (const Case& c : {Case{HomeCustomer, 20, "FR-IDR", nullptr, "300", "4101"}, Case{DollarCustomer, 21, "FR-USD", "15000", "10", "4102"},
                          Case{HomeCustomer, 22, "FR-OTHER", nullptr, "300", "4401"}}) {
        SCOPED_TRACE(c.Number);
        const int id = Invoice(c.Customer, c.Day, c.Number, c.Rate, c.Freight, c.Account);
        const QString day = QStringLiteral("2026-04-%1").arg(c.Day);
        // Two sacks at 1,500 less 10% and a service at 1,000, less 5% off the invoice, in
        // rupiah at the invoice's rate: what the revenue accounts hold less the freight they
        // took with it.
        const Currency rate = c.Rate ? Currency::FromString(QLatin1String(c.Rate)) : Currency(1);
        const Currency sales = (Currency(2700) + Currency(1000) - Currency::FromString(QStringLiteral("185"))) * rate;
        const Currency revenue = Sum(QStringLiteral("select -sum(BASEAMOUNT) from GLHIST where INVOICEID = %1 and SOURCE = 'AR' and TRANSTYPE = 'INV' "
                                                    "and GLACCOUNT in ('4101', '4102', '4201', '4301', '4302')").arg(id));
        const Currency freight = QLatin1String(c.Account) == QLatin1String("4401") ? Currency()
                                                                                   : Currency::FromString(QLatin1String(c.Freight)) * rate;
        ASSERT_EQ(revenue - freight, sales);
        EXPECT_EQ(Sum(QStringLiteral("select SALESAMOUNT from GET_SALESARINV(%1)").arg(id)), sales);
        EXPECT_EQ(Sum(QStringLiteral("select sum(SALESAMOUNT) from GET_SALESPERSONPERINVOICE(%1, '%2', '%2')").arg(c.Customer).arg(day)), sales);
        EXPECT_EQ(Sum(QStringLiteral("select SALESAMOUNT from GET_SALESPERITEM('A', '%1', '%1')").arg(day)) +
                      Sum(QStringLiteral("select SALESAMOUNT from GET_SALESPERITEM('S', '%1', '%1')").arg(day)),
                  sales);
        EXPECT_EQ(Sum(QStringLiteral("select SALESAMOUNT from GET_SALESPERSALESMAN(1, '%1', '%1')").arg(day)), sales);
    }
}

} // namespace
