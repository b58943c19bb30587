// The trading path of docs/trading.md in the real program, keys only: the built `kestrova` on a
// display of its own (1600x1000, a new installation's settings), a company made through File > New,
// the quick setup, the taxes, both VATs, the second warehouse, the purchases up to the goods
// received, the sales from quotation to receipt and return, the transfer, the count and the period
// end, then File > Exit; the company file is read back afterwards and every figure compared with a
// plain computation over what it holds. The screenshots of every step stay in
// walk-shots/trading-path to be looked at.

#include "support/CompanyFixture.h"
#include "support/RealProgram.h"
#include "support/WalkSteps.h"
#include "walk/TradingWalk.h"

#include "rtl/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QMap>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace testsupport;
using namespace testsupport::walktitles;

class TradingPathWalk : public TWalkTest {
protected:
    TradingPathWalk() : TWalkTest(QStringLiteral("dagang.gdb")) {}
    QStringList Rows(const QString& sql) const { return RowsOnFile(Company(), sql); }
};

TEST_F(TradingPathWalk, TheTradingPathIsTypedAndTheBooksAgreeWithTheirHistory)
{
    using namespace tradingwalk;
    TXDisplay display(WalkScreenSize());
    TRealProgram program(display, Home());
    TXClerk clerk(display, WalkShotFolder(QStringLiteral("trading-path")));
    ASSERT_NO_FATAL_FAILURE(CreateCompanyAndSignIn(clerk, Company()));
    // A new installation shows its reminder at sign-in; Jendela > Tutup Semua clears the area.
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow));
    clerk.Press({QStringLiteral("alt+j"), QStringLiteral("s")});
    ASSERT_NO_FATAL_FAILURE(QuickSetup(clerk));
    ASSERT_NO_FATAL_FAILURE(TaxCards(clerk));
    ASSERT_NO_FATAL_FAILURE(CustomerTax(clerk));
    ASSERT_NO_FATAL_FAILURE(VendorTax(clerk));
    // File > New makes the company with its warehouse "CENTRE".
    ASSERT_NO_FATAL_FAILURE(SecondWarehouseAndOpeningStock(clerk, QStringLiteral("CENTRE")));
    ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));
    ASSERT_NO_FATAL_FAILURE(PurchaseCycle(clerk));
    ASSERT_NO_FATAL_FAILURE(BillFromReceipt(clerk));
    ASSERT_NO_FATAL_FAILURE(PreviewBill(clerk));
    ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));
    ASSERT_NO_FATAL_FAILURE(PayBill(clerk));
    ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));
    ASSERT_NO_FATAL_FAILURE(SalesCycle(clerk));
    ASSERT_NO_FATAL_FAILURE(SalesReturn(clerk));
    ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));
    ASSERT_NO_FATAL_FAILURE(ReturnToVendor(clerk));
    ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));
    ASSERT_NO_FATAL_FAILURE(TransferAndStockCount(clerk));
    ASSERT_NO_FATAL_FAILURE(PeriodEnd(clerk));
    ASSERT_NO_FATAL_FAILURE(LeaveThroughFileExit(clerk, program));

    // ---- what the wizard made: the company, the customer and vendor, the items
    // the start date as offered: the last day of last month
    const QDate today = QDate::currentDate();
    EXPECT_EQ(Rows(QStringLiteral("select COMPANYNAME || '|' || STARTDATE from COMPANY")),
              QStringList{QStringLiteral("PT Dagang Makmur|") + today.addDays(-today.day()).toString(Qt::ISODate)});
    // the customer and the vendor the wizard made, each with the VAT as its first tax
    EXPECT_EQ(Rows(QStringLiteral("select p.NAME || '|' || coalesce(t.TAXCODE, '-') from PERSONDATA p left join TAX t on t.TAXID = "
                                  "p.TAX1ID where p.NAME in ('Toko Maju', 'CV Pemasok Jaya') order by p.NAME")),
              (QStringList{QStringLiteral("CV Pemasok Jaya|P"), QStringLiteral("Toko Maju|P")}));
    EXPECT_EQ(Rows(QStringLiteral("select ITEMDESCRIPTION || '|' || UNIT1 || '|' || cast(UNITPRICE as integer) from ITEM "
                                  "where ITEMDESCRIPTION in ('Kopi Bubuk', 'Gula Pasir') order by ITEMDESCRIPTION")),
              (QStringList{QStringLiteral("Gula Pasir|KG|16000"), QStringLiteral("Kopi Bubuk|PCS|25000")}));
    EXPECT_EQ(Rows(QStringLiteral("select TAXNAME || '|' || TAXCODE || '|' || cast(RATE as integer) || '|' || TAXGLACCOUNT || '|' || "
                                  "PTAXGLACCOUNT from TAX order by TAXCODE")),
              (QStringList{QStringLiteral("PPN|P|10|210301|110601"), QStringLiteral("PPh 23|W|2|110602|210303")}));

    // ---- the opening invoices of the quick setup: one each, owing what was typed
    EXPECT_EQ(Rows(QStringLiteral("select p.NAME || '|' || cast(a.INVOICEAMOUNT as integer) || '|' || cast(a.OWING as integer) from "
                                  "ARINV a join PERSONDATA p on p.ID = a.CUSTOMERID where a.DELIVERYORDER = 0 and a.INVOICEDATE = (select "
                                  "STARTDATE from COMPANY) union all select p.NAME || '|' || cast(a.INVOICEAMOUNT as integer) || '|' || "
                                  "cast(a.OWING as integer) from APINV a join PERSONDATA p on p.ID = a.VENDORID where a.INVOICEDATE = "
                                  "(select STARTDATE from COMPANY)")),
              (QStringList{QStringLiteral("Toko Maju|2500000|2500000"), QStringLiteral("CV Pemasok Jaya|1750000|1750000")}));

    // ---- what each side stored, and the stock per warehouse: the wizard's and the new item's,
    // moved by the purchase receipt, the purchase return, the delivery and the sales return in the
    // first warehouse, then
    // the transfer and the count
    CheckPurchaseSide(Company(), true);
    CheckSalesSide(Company());
    CheckPrintedInvoice(Home());
    const QString first = QStringLiteral("@CENTRE");
    CheckStockSide(Company(),
                   {{QStringLiteral("Kopi Bubuk") + first, Currency(20 - 8 + 2)}, {QStringLiteral("Gula Pasir") + first, Currency(50 - 30 - 5)}},
                   true);

    // ---- what every invoice owes, the opening ones included: its amount less what was paid,
    // discounted or withheld against it and what came back
    const QMap<QString, Currency> receivable = AmountsByKey(
        Company(), QStringLiteral("select 'AR' || ARINVOICEID, INVOICEAMOUNT - OWING - coalesce((select sum(PAYMENTAMOUNT + "
                                  "coalesce(PPH23AMOUNT, 0) + coalesce(DISCTAKENAMOUNT, 0)) from ARINVPMT p where p.ARINVOICEID = "
                                  "a.ARINVOICEID), 0) - coalesce((select sum(INVOICEAMOUNT) from ARREFUND r where r.ARINVOICEID = "
                                  "a.ARINVOICEID), 0) from ARINV a where DELIVERYORDER = 0"));
    EXPECT_EQ(receivable, (QMap<QString, Currency>{})) << "an invoice whose owing is not its amount less what settled it";
    const QMap<QString, Currency> payable = AmountsByKey(
        Company(), QStringLiteral("select 'AP' || APINVOICEID, INVOICEAMOUNT - OWING - coalesce((select sum(PAYMENTAMOUNT + "
                                  "coalesce(DISCOUNT, 0)) from APINVCHQ c where c.APINVOICEID = a.APINVOICEID), 0) - coalesce(("
                                  "select sum(INVOICEAMOUNT + coalesce(TAX1AMOUNT, 0) + coalesce(TAX2AMOUNT, 0)) from APRETURN r "
                                  "where r.APINVOICEID = a.APINVOICEID), 0) from APINV a where POSTED = 1"));
    EXPECT_EQ(payable, (QMap<QString, Currency>{})) << "a bill whose owing is not its amount less what settled it";

    // ---- the ledger: every voucher balances
    EXPECT_EQ(Rows(QStringLiteral("select GLHISTID || ':' || sum(BASEAMOUNT) from GLHIST group by GLHISTID having sum(BASEAMOUNT) <> 0")),
              QStringList());

    // ---- the ledger by hand, debits positive: the bank paid the bill whole (goods 945,000, freight
    // 150,000, VAT 94,500) and took the receipt; the receivable is the opening invoice and the
    // invoice less the receipt, the PPh 23 withheld and the return (50,000 less its 5 % with VAT);
    // the payable is the opening bill and the bill less its payment and the sugar sent back
    // (62,500 with VAT); the VAT in is the bill's less the return's, the VAT out the invoice's
    // less the return's, the PPh 23 prepaid what the customer withheld
    const Currency bill = Currency(945000 + 150000 + 94500), received = Currency(697680), withheld = Currency(12920);
    const Currency invoice = Currency(710600), returnedIn = Currency(47500 + 4750), returnedOut = Currency(62500 + 6250);
    EXPECT_EQ(AmountsByKey(Company(), QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST where GLACCOUNT in ('110102', "
                                                     "'110301', '210101', '110601', '210301', '110602')")),
              (QMap<QString, Currency>{{QStringLiteral("110102"), received - bill},
                                       {QStringLiteral("110301"), Currency(2500000) + invoice - received - withheld - returnedIn},
                                       {QStringLiteral("210101"), -(Currency(1750000) + bill - bill - returnedOut)},
                                       {QStringLiteral("110601"), Currency(94500 - 6250)},
                                       {QStringLiteral("210301"), -Currency(64600 - 4750)},
                                       {QStringLiteral("110602"), withheld}}));

    // ---- the balance table against a plain sum of the ledger per account, year and period: each
    // posting sits in the period of its date (the fiscal year of a new company is the calendar
    // year), the actual row's period column holds that period's postings and its opening column
    // stays 0
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHIST where GLYEAR <> extract(year from TRANSDATE) or GLPERIOD <> "
                                  "extract(month from TRANSDATE)")),
              QStringList{QStringLiteral("0")});
    EXPECT_FALSE(Rows(QStringLiteral("select distinct GLYEAR from GLHIST")).isEmpty());
    QStringList periods;
    for (int period = 1; period <= 12; ++period)
        periods << QStringLiteral("select GLACCOUNT || ':' || GLYEAR || ':' || %1, BASEAMOUNT%1 from GLACTUAL where "
                                  "ACTUALBUDGET = 'A'").arg(period);
    EXPECT_EQ(AmountsByKey(Company(), periods.join(QStringLiteral(" union all "))),
              AmountsByKey(Company(), QStringLiteral("select GLACCOUNT || ':' || GLYEAR || ':' || GLPERIOD, BASEAMOUNT from GLHIST")));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLACTUAL where ACTUALBUDGET = 'A' and coalesce(BASEAMOUNTOPBAL, 0) <> 0")),
              QStringList{QStringLiteral("0")});
}
