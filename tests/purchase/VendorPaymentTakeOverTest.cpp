// A down payment an older version kept on the purchase order itself (its DP, with a journal of
// its own) taken over by a new vendor payment: the payment pays exactly that down payment, dated
// and rated as the order, from the bank account the order's journal paid it from, and posts on
// that journal; the order's down payments and its journal stay as they were in amount.

#include "PurchaseFixture.h"

#include "support/OtherUserEvents.h"

#include "core/ProjectResourceString.h"

using namespace purchasetest;
using namespace ProjectResourceString;

TEST_F(PurchaseTest, AnOrdersOwnDownPaymentIsTakenOverByANewPayment)
{
    // A rupiah bank that comes first by name: the one a new payment of the vendor starts with.
    ExecCommit(QString::fromLatin1(testsupport::NewBankSQL));
    ExecCommit(QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID, POAMOUNT, DP, DPUSED, DPACCOUNT, GLHISTID, "
                              "RATE) values (70, 'PO-70', '2026-03-02', 20, 5000, 1500, 0, '1501', 95000, 1)"));
    ExecCommit(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, TRANSDATE, BASEAMOUNT, "
                              "PRIMEAMOUNT, TRANSDESCRIPTION) values (95000, 1, '1501', 2026, 3, '2026-03-02', 1500, 1500, "
                              "'DP PO-70')"));
    ExecCommit(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, TRANSDATE, BASEAMOUNT, "
                              "PRIMEAMOUNT, TRANSDESCRIPTION) values (95000, 2, '1101', 2026, 3, '2026-03-02', -1500, -1500, "
                              "'DP PO-70')"));
    {
        auto plain = Payment();
        ASSERT_EQ(plain->Header().BankAccount, QStringLiteral("1103"));
        plain->Cancel();
    }
    const auto fresh = [&] {
        auto dm = std::make_unique<TdmAPCheque>(nullptr, Db.get(), nullptr, -1, Clerk);
        dm->IsRegisterEvent = false;
        dm->ConnectDatabase();
        return dm;
    };
    ASSERT_EQ(Rows(QStringLiteral("select count(*) from VIEW_POCHEQ_4UPGRADE(20) where POIDFROMINV = 70 and OWING = 3500 "
                                  "and POID is null and PAY = ' '")),
              1);
    {
        auto other = fresh();
        EXPECT_EQ(MessageOf([&] { other->OpenToTakeOverOrderDownPayment(DollarVendor, 70); }), MSG_DATAHASDELETE.Text())
            << "not that vendor's order";
    }
    auto dm = fresh();
    dm->OpenToTakeOverOrderDownPayment(Vendor, 70);
    EXPECT_TRUE(dm->TakesOverOrderDownPayment());
    EXPECT_EQ(dm->Header().ChequeDate, EncodeDate(2026, 3, 2));
    EXPECT_EQ(dm->Header().PaymentDate, EncodeDate(2026, 3, 2));
    EXPECT_EQ(dm->Header().BankAccount, QStringLiteral("1101")) << "the account the order's journal paid from";
    EXPECT_EQ(dm->Header().GLHistID, 95000);
    ASSERT_EQ(dm->Orders().size(), 1u);
    EXPECT_EQ(dm->Orders()[0].PaymentAmount, C("1500"));
    EXPECT_EQ(dm->Header().ChequeAmount, C("1500"));
    dm->SaveAndCommit();
    EXPECT_FALSE(dm->TakesOverOrderDownPayment());
    const int id = dm->Header().ChequeID;
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select DP from PO where POID = 70")), C("1500")) << "the order held it already";
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ where CHEQUEID = %1 and GLHISTID = 95000 and BANKACCNT = "
                                  "'1101' and CHEQUEAMOUNT = 1500 and CHEQUEDATE = '2026-03-02'")
                       .arg(id)),
              1);
    EXPECT_EQ(Read(QStringLiteral("select sum(PAYMENTAMOUNT) from APPOCHQ where POID = 70")), C("1500"));
    // The journal is the payment's now, in the same amounts, not doubled.
    EXPECT_EQ(Read(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLHISTID = 95000 and GLACCOUNT = '1501'")), C("1500"));
    EXPECT_EQ(Read(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLHISTID = 95000 and GLACCOUNT = '1101'")), C("-1500"));
    EXPECT_EQ(Read(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLHISTID = 95000")), Currency());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from VIEW_POCHEQ_4UPGRADE(20)")), 0);
    {
        auto again = fresh();
        EXPECT_EQ(MessageOf([&] { again->OpenToTakeOverOrderDownPayment(Vendor, 70); }), MSG_DATAHASDELETE.Text())
            << "taken over once";
    }
    // Changed later, it is a payment like any other: the order's down payments move by what changes.
    auto later = Payment(id);
    later->SetOrderDownPayment(70, C("1000"));
    later->SaveAndCommit();
    later.reset();
    EXPECT_EQ(Read(QStringLiteral("select DP from PO where POID = 70")),
              Read(QStringLiteral("select sum(PAYMENTAMOUNT) from APPOCHQ where POID = 70 and PAYMENTAMOUNT > 0")));
    EXPECT_EQ(Read(QStringLiteral("select DP from PO where POID = 70")), C("1000"));
    ExpectBooksBalance();
}
