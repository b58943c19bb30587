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
    fiscal->SetBankAccount(QStringLiteral("1101"));
    fiscal->TogglePayment(billID);
    EXPECT_EQ(fiscal->Header().ChequeAmount, C("140000"));
    fiscal->SaveAndCommit();
    const int gl = fiscal->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, "2103"), C("140000"));
    EXPECT_EQ(JournalAmount(gl, "1101"), C("-140000"));
    EXPECT_EQ(JournalAmount(gl, "2101"), Currency());
    EXPECT_EQ(GL("2103"), Currency());
    EXPECT_EQ(GL("2101"), Currency());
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
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select AP from GET_AP_DEFAULT_CURRENCY")), QStringLiteral("2101"));
}

} // namespace purchasetest
