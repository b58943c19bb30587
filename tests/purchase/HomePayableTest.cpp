// The home currency's payable: the account the company's default currency names for payables.
// A dollar bill owes its tax there and the fiscal payment of that tax takes it off there.

#include "PurchaseFixture.h"

#include "core/ProjectResourceString.h"

using namespace ProjectResourceString;

namespace purchasetest {

TEST_F(PurchaseTest, TheFiscalPaymentOfADollarBillTakesTheTaxOffTheHomeCurrencysPayable)
{
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2103', "
                        "'Payable IDR taxes', 13, 1)"));
    Exec(QStringLiteral("update DEFACCNT set GLACCOUNT = '2103' where NAME = '1 Account Payable'"));
    Commit();
    ASSERT_EQ(SelectText(Q(), QStringLiteral("select AP from GET_AP_DEFAULT_CURRENCY")), QStringLiteral("2103"));

    auto bill = Invoice({{"B", "10", "10"}}, DollarVendor);
    bill->SetRate(C("14000"));
    bill->SetFiscalRate(C("14000"));
    bill->SetTaxes(1, 0);
    bill->SetInvoiceIsTaxable(true);
    bill->SaveAndCommit();
    const int billID = bill->Header().APInvoiceID;
    EXPECT_EQ(JournalAmount(bill->Header().GLHistID, "2103"), C("-140000"));
    bill.reset();

    auto fiscal = Payment(-1, DollarVendor);
    fiscal->SetFiscalPayment(true);
    fiscal->SetBankAccount(QString(Accounts::Cash));
    fiscal->TogglePayment(billID);
    EXPECT_EQ(fiscal->Header().ChequeAmount, C("140000"));
    fiscal->SaveAndCommit();
    const int gl = fiscal->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, "2103"), C("140000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Cash), C("-140000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), Currency());
    EXPECT_EQ(Balance("2103"), Currency());
    EXPECT_EQ(Balance(Accounts::Payable), Currency());
    EXPECT_EQ(Read(QStringLiteral("select OWINGDC from APINV where APINVOICEID = %1").arg(billID)), Currency());
    ExpectBooksBalance();
}

// Without a default currency, or without its payable, the procedure names no account.
TEST_F(PurchaseTest, TheHomeCurrencysPayableIsNoneWithoutTheDefaultCurrencyOrItsAccount)
{
    Exec(QStringLiteral("delete from DEFACCNT where NAME = '1 Account Payable'"));
    Commit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GET_AP_DEFAULT_CURRENCY where AP is not null")), 0);
    Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Account Payable', '2101')"));
    Exec(QStringLiteral("update COMPANY set DEFAULTCURRENCYID = null"));
    Commit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GET_AP_DEFAULT_CURRENCY")), 0);
    Exec(QStringLiteral("update COMPANY set DEFAULTCURRENCYID = 1"));
    Commit();
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select AP from GET_AP_DEFAULT_CURRENCY")), QString(Accounts::Payable));
}


// A currency whose rate divides: the bill's rupiah tax is its dollars' tax divided by the fiscal
// rate, so the dollars owed leave out that tax multiplied back by it, and the withholding base of
// an inclusive-tax bill is worked out the same way.
TEST_F(PurchaseTest, ADividedCurrencysBillOwesItsDollarsWithoutItsTaxMultipliedBack)
{
    Exec(QStringLiteral("update CURRENCY set EXCHANGERATETYPE = 1, EXCHANGERATE = 0.5 where CURRENCYID = 2"));
    Commit();
    for (const bool inclusive : {false, true}) {
        SCOPED_TRACE(inclusive ? "inclusive tax" : "tax on top");
        auto bill = Invoice({{"B", "10", "10"}}, DollarVendor);
        bill->SetRate(C("0.5"));
        bill->SetFiscalRate(C("0.25"));
        bill->SetTaxes(1, 0);
        bill->SetInvoiceIsTaxable(true);
        bill->SetInclusiveTax(inclusive);
        bill->SaveAndCommit();
        const int id = bill->Header().APInvoiceID;
        bill.reset();
        const Currency tax = Read(QStringLiteral("select coalesce(ROUNDEDTAX1AMOUNT, TAX1AMOUNT) from APINV where "
                                                 "APINVOICEID = %1").arg(id));
        const Currency amount = Read(QStringLiteral("select INVOICEAMOUNT from APINV where APINVOICEID = %1").arg(id));
        const Currency dollarsOfTax = tax * C("0.25");
        EXPECT_EQ(tax, inclusive ? C("36.3636") : C("40"));
        EXPECT_EQ(Read(QStringLiteral("select PRIMEOWING from GET_VALUE_PI(%1)").arg(id)), amount - dollarsOfTax);
        EXPECT_EQ(Read(QStringLiteral("select BASEOWING from GET_VALUE_PI(%1)").arg(id)), tax);
        auto pay = Payment(-1, DollarVendor);
        bool found = false;
        for (const TAPOpenInvoice& o : pay->OpenInvoices())
            if (o.APInvoiceID == id) {
                found = true;
                EXPECT_EQ(o.Owing, amount - dollarsOfTax);
            }
        EXPECT_TRUE(found);
    }
}

} // namespace purchasetest
