// The rates of a dollar vendor's payment that pays down payments and settles earlier ones: a
// fiscal payment counts its settlements in the home currency at the payment's rate, and they
// leave the down-payment account at the rate they were paid at; a payment of down payments only
// from a bank in a third currency books the difference of the rates on the realized gain or loss
// account of the bank's currency. Figures are held against plain sums of the stored rows.

#include "PurchaseFixture.h"

using namespace purchasetest;

namespace {

constexpr const char* DollarOrdersSQL[] = {
    "insert into PO (POID, PONO, PODATE, VENDORID, RATE, POAMOUNT, DPACCOUNT) values (3, 'PO-3', '2026-03-01', 21, "
    "15000, 100, '1502')",
    "insert into PO (POID, PONO, PODATE, VENDORID, RATE, POAMOUNT, DPACCOUNT) values (4, 'PO-4', '2026-03-01', 21, "
    "15000, 100, '1502')",
};

} // namespace

TEST_F(PurchaseTest, AFiscalSettlementFromTheDollarAccountCountsInTheHomeCurrency)
{
    for (const char* sql : DollarOrdersSQL)
        Exec(QString::fromLatin1(sql));
    Commit();
    {
        auto down = Payment(-1, DollarVendor);
        down->SetRate(C("14000"));
        down->SetOrderDownPayment(4, C("10"));
        down->SaveAndCommit();
    }
    auto fiscal = Payment(-1, DollarVendor);
    ASSERT_EQ(fiscal->Header().BankAccount, QString(Accounts::DollarBank));
    fiscal->SetFiscalPayment(true);
    fiscal->SetRate(C("15000"));
    const std::vector<TAPOrderDownPayment> open = fiscal->OrderDownPayments(4);
    ASSERT_EQ(open.size(), 1u);
    fiscal->SetOrderSettlement(4, open.front().POCheqID, C("4"));
    // The settlement of 4 dollars at the payment's rate, in the home currency; 4 dollars leave the bank.
    EXPECT_EQ(fiscal->Header().ChequeAmount, C("-60000"));
    EXPECT_EQ(fiscal->AmountInBank(), C("-4"));
    fiscal->SetRate(C("15500"));
    EXPECT_EQ(fiscal->Header().ChequeAmount, C("-62000")) << "worked out again with the rate";
    fiscal->SetRate(C("15000"));
    fiscal->SaveAndCommit();
    const int id = fiscal->Header().ChequeID, gl = fiscal->Header().GLHistID;
    EXPECT_EQ(Read(QStringLiteral("select CHEQUEAMOUNT from APCHEQ where CHEQUEID = %1").arg(id)),
              Read(QStringLiteral("select sum(c.PAYMENTAMOUNT * m.RATE) from APPOCHQ c join APCHEQ m on m.CHEQUEID = "
                                  "c.CHEQUEID where c.CHEQUEID = %1")
                       .arg(id)));
    // The down payment leaves its account at the 14,000 it was paid at; the bank gives back 4
    // dollars worth 60,000 at today's rate; the rest is the realized difference.
    const auto line = [&](const char* account, const char* column) {
        return Read(QStringLiteral("select coalesce(sum(%1), 0) from GLHIST where GLHISTID = %2 and GLACCOUNT = '%3'")
                        .arg(QString::fromLatin1(column))
                        .arg(gl)
                        .arg(QString::fromLatin1(account)));
    };
    EXPECT_EQ(line(Accounts::DollarPurchaseAdvance, "BASEAMOUNT"), C("-56000"));
    EXPECT_EQ(line(Accounts::DollarPurchaseAdvance, "PRIMEAMOUNT"), C("-4"));
    EXPECT_EQ(line(Accounts::DollarBank, "BASEAMOUNT"), C("60000"));
    EXPECT_EQ(line(Accounts::DollarBank, "PRIMEAMOUNT"), C("4"));
    EXPECT_EQ(line("7101", "BASEAMOUNT"), C("-4000"));
    EXPECT_EQ(Read(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLHISTID = %1").arg(gl)), Currency());
    ExpectBooksBalance();
}

TEST_F(PurchaseTest, DownPaymentsFromABankInAThirdCurrencyRealizeInTheBanksCurrency)
{
    for (const char* sql : DollarOrdersSQL)
        Exec(QString::fromLatin1(sql));
    for (const char* sql :
         {"insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (3, 'EUR', 17000)",
          "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1104', 'Bank EUR', 7, 3)",
          "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('7102', 'Realized gain or loss EUR', 21)",
          "insert into DEFACCNT (NAME, GLACCOUNT) values ('3 Realize Gain or Loss', '7102')"})
        Exec(QString::fromLatin1(sql));
    Commit();
    {
        auto down = Payment(-1, DollarVendor);
        down->SetRate(C("14000"));
        down->SetOrderDownPayment(4, C("10"));
        down->SaveAndCommit();
    }
    auto pay = Payment(-1, DollarVendor);
    pay->SetBankAccount(QStringLiteral("1104"));
    pay->SetRate(C("15000"));
    pay->SetOrderDownPayment(3, C("20"));
    const std::vector<TAPOrderDownPayment> open = pay->OrderDownPayments(4);
    ASSERT_EQ(open.size(), 1u);
    pay->SetOrderSettlement(4, open.front().POCheqID, C("10"));
    pay->SaveAndCommit();
    const int gl = pay->Header().GLHistID;
    // 20 dollars paid at 15,000, 10 settled at 14,000, 10 from the bank at 15,000: 10,000 left
    // over, on the euro's realized gain or loss account.
    EXPECT_EQ(Read(QStringLiteral("select -sum(BASEAMOUNT) from GLHIST where GLHISTID = %1 and GLACCOUNT <> '7102'").arg(gl)),
              C("-10000"));
    EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(BASEAMOUNT), 0) from GLHIST where GLHISTID = %1 and GLACCOUNT = '7102'")
                       .arg(gl)),
              C("-10000"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHIST where GLHISTID = %1 and GLACCOUNT = '7101'").arg(gl)), 0);
    // A bill paid at its own rate in the same payment books the difference in the vendor's currency.
    const int bill = SavedInvoice("B", "1", "50", DollarVendor);
    auto withBill = Payment(-1, DollarVendor);
    withBill->SetBankAccount(QStringLiteral("1104"));
    withBill->SetRate(C("15500"));
    withBill->SetInvoicePayment(bill, C("50"));
    withBill->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHIST where GLHISTID = %1 and GLACCOUNT = '7102'")
                       .arg(withBill->Header().GLHistID)),
              0);
    EXPECT_EQ(Read(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLHISTID = %1 and GLACCOUNT = '7101'")
                       .arg(withBill->Header().GLHistID)),
              Read(QStringLiteral("select -sum(BASEAMOUNT) from GLHIST where GLHISTID = %1 and GLACCOUNT <> '7101'")
                       .arg(withBill->Header().GLHistID)));
    ExpectBooksBalance();
}
