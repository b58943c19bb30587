// Down payments paid on a purchase order through vendor payments are settled against the order's
// bill by a later payment: the money leaves the down-payment account at the rate it was paid at,
// the bill owes that much less, the order counts what of its down payments is used, and a
// change or deletion gives it all back exactly. A closed order takes no down payment.

#include "PurchaseFixture.h"
#include "purchase/PaymentText.h"

#include "core/ProjectResourceString.h"
#include "fb/IBError.h"
#include "core/PurchaseText.h"
#include "rtl/Format.h"
#include "sales/ReceiptText.h"

using namespace ProjectResourceString;

namespace purchasetest {

namespace {

class OrderSettlementTest : public PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        Exec(QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID, RATE, POAMOUNT, DPACCOUNT) values (1, 'PO-1', "
                            "'2026-03-01', 20, 1, 50000, '1501')"));
        Exec(QStringLiteral("insert into PODET (POID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, BRUTOUNITPRICE, "
                            "TAXCODES, QTYRECV, CLOSED) values (1, 1, 'A', 10, 'PCS', 1, 5000, 'P', 0, 0)"));
        Exec(QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID, RATE, POAMOUNT, CLOSED) values (2, 'PO-2', "
                            "'2026-03-01', 20, 1, 80000, 1)"));
        Commit();
    }

    Currency Used() { return Read(QStringLiteral("select coalesce(DPUSED, 0) from PO where POID = 1")); }
    Currency DP() { return Read(QStringLiteral("select coalesce(DP, 0) from PO where POID = 1")); }

    // A committed payment of a down payment on PO-1.
    int PaidDownPayment(const char* amount)
    {
        auto pay = Payment();
        pay->SetOrderDownPayment(1, C(amount));
        pay->SaveAndCommit();
        return pay->Header().ChequeID;
    }

    // A committed bill of 30,000 without tax.
    int Bill()
    {
        auto dm = Invoice({{"A", "5", "6000"}});
        dm->SetInvoiceIsTaxable(false);
        dm->SaveAndCommit();
        return dm->Header().APInvoiceID;
    }

    Currency Owing(int invoice)
    {
        return Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(invoice));
    }
};

} // namespace

// The down payment of an order goes on an account that exists and is no parent, each refusal in
// its own words; nothing is taken onto the payment.
TEST_F(OrderSettlementTest, TheDownPaymentAccountIsRefusedInItsOwnWords)
{
    Exec(QStringLiteral("update PO set DPACCOUNT = null where POID = 1"));
    Commit();
    auto pay = Payment();
    const struct {
        const char* Account;
        QString Message;
    } cases[] = {
        {"9999", Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {STR_ACCOUNT.Text() + QStringLiteral(" '9999'")})},
        {"1100", Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {STR_ACCOUNT.Text() + QStringLiteral(" '1100'")})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageOf([&] { pay->SetOrderDownPayment(1, C("1000"), QString::fromLatin1(c.Account)); }), c.Message)
            << c.Account;
        EXPECT_TRUE(pay->Orders().empty()) << c.Account;
    }
}

TEST_F(OrderSettlementTest, ALaterPaymentSettlesTheOrdersDownPaymentsAgainstItsBill)
{
    const int first = PaidDownPayment("20000");
    const int bill = Bill();
    EXPECT_EQ(Balance(Accounts::PurchaseAdvance), C("20000"));

    auto pay = Payment();
    pay->SetInvoicePayment(bill, C("30000"));
    const std::vector<TAPOrderDownPayment> open = pay->OrderDownPayments(1);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open.front().Owing, C("20000"));
    EXPECT_EQ(open.front().ChequeID, first);
    // No more than the down payment is settled, and the refusal leaves no order line behind.
    EXPECT_EQ(MessageOf([&] { pay->SetOrderSettlement(1, open.front().POCheqID, C("20000.0001")); }),
              ReceiptText::SETTLEMENT_OVER_DP.Text());
    EXPECT_TRUE(pay->Orders().empty());
    EXPECT_EQ(MessageOf([&] { pay->SettleOrderDownPayments(1, C("20001")); }), ReceiptText::SETTLEMENT_OVER_DP.Text());
    EXPECT_TRUE(pay->Orders().empty());
    pay->SetOrderSettlement(1, open.front().POCheqID, C("15000"));
    ASSERT_EQ(pay->Orders().size(), 1u);
    EXPECT_EQ(pay->Orders().front().PaymentAmount, C("-15000"));
    EXPECT_EQ(pay->Header().ChequeAmount, C("15000"));
    pay->SaveAndCommit();
    const int second = pay->Header().ChequeID;
    const int gl = pay->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("30000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::PurchaseAdvance), C("-15000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Cash), C("-15000"));
    EXPECT_EQ(Owing(bill), Currency());
    EXPECT_EQ(Used(), C("15000"));
    EXPECT_EQ(DP(), C("20000"));
    EXPECT_EQ(Balance(Accounts::PurchaseAdvance), C("5000"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APPOChq_Det where SetlmentAmount = 15000")), 1);
    // The schema's own reading of the order's down payments agrees with the order.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO p join GET_PODP(1) d on d.POID = p.POID where d.DP = 20000 and "
                                  "d.DPUSED = 15000 and p.DP = d.DP and p.DPUSED = d.DPUSED")),
              1);

    // The settlement as the schema lists it for the settling line.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from VIEW_POCHEQDET(1, %1, %2) where POCHEQID = %3 and PARENTPOCHEQID = "
                                  "%3 and SETLMENTAMOUNT = 15000 and OWING = 20000 and FORMNO is not null")
                       .arg(pay->Orders().front().POCheqID)
                       .arg(second)
                       .arg(open.front().POCheqID)),
              1);
    // Opened again it shows what it settled; what is open of the down payment is the rest.
    auto again = Payment(second);
    ASSERT_EQ(again->Orders().size(), 1u);
    ASSERT_EQ(again->Orders().front().Settlements.size(), 1u);
    EXPECT_EQ(again->Orders().front().Settlements.front().Amount, C("15000"));
    EXPECT_EQ(again->OrderDownPayments(1).front().Owing, C("20000"));
    EXPECT_EQ(again->OrderDownPayments(1).front().Settled, C("15000"));
    again->Cancel();
    auto third = Payment();
    EXPECT_EQ(third->OrderDownPayments(1).front().Owing, C("5000"));
    third->Cancel();

    // The paying payment keeps at least what was settled of it: lowered or deleted, refused,
    // with nothing changed.
    const QString lessThanUsed = Format(ReceiptText::LESS_THAN_USED.Text(), {QStringLiteral("15,000")});
    auto lower = Payment(first);
    EXPECT_EQ(MessageOf([&] { lower->SetOrderDownPayment(1, C("10000")); }), lessThanUsed);
    EXPECT_EQ(MessageOf([&] { lower->SetOrderDownPayment(1, C("0")); }), lessThanUsed);
    ASSERT_EQ(lower->Orders().size(), 1u);
    EXPECT_EQ(lower->Orders().front().PaymentAmount, C("20000"));
    // What was settled exactly is still paid.
    lower->SetOrderDownPayment(1, C("15000"));
    lower->Cancel();
    // Deleted, it is refused as the down payment a settlement used.
    auto removing = Payment(first);
    EXPECT_EQ(MessageOf([&] { removing->DeleteCheque(); }),
              Format(PaymentText::SETTLEMENT_USED.Text(), {removing->Header().SequenceNo}));
    EXPECT_EQ(DP(), C("20000"));
    EXPECT_EQ(Used(), C("15000"));
    EXPECT_EQ(Balance(Accounts::PurchaseAdvance), C("5000"));

    // Changed to the whole down payment: the account is empty.
    auto change = Payment(second);
    change->SettleOrderDownPayments(1, C("20000"));
    EXPECT_EQ(change->Header().ChequeAmount, C("10000"));
    change->SaveAndCommit();
    EXPECT_EQ(Used(), C("20000"));
    EXPECT_EQ(Balance(Accounts::PurchaseAdvance), Currency());
    EXPECT_EQ(Owing(bill), Currency());

    // Turned back into a down payment of its own: the settlement is gone.
    auto turned = Payment(second);
    turned->SetOrderDownPayment(1, C("1000"));
    EXPECT_TRUE(turned->Orders().front().Settlements.empty());
    turned->Cancel();

    // Deleted: the settlement comes back exactly.
    auto gone = Payment(second);
    gone->DeleteCheque();
    EXPECT_EQ(Used(), Currency());
    EXPECT_EQ(DP(), C("20000"));
    EXPECT_EQ(Balance(Accounts::PurchaseAdvance), C("20000"));
    EXPECT_EQ(Owing(bill), C("30000"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APPOChq_Det")), 0);
    ExpectBooksBalance();
}

TEST_F(OrderSettlementTest, ASettlementWhoseCommitFailsStoresNothing)
{
    PaidDownPayment("20000");
    const int bill = Bill();
    auto pay = Payment();
    pay->OnBeforeCommit = [] { throw Exception(QStringLiteral("commit refused")); };
    pay->SetInvoicePayment(bill, C("30000"));
    pay->SettleOrderDownPayments(1, C("12000"));
    EXPECT_EQ(MessageOf([&] { pay->SaveAndCommit(); }), QStringLiteral("commit refused"));
    pay.reset();
    EXPECT_EQ(Used(), Currency());
    EXPECT_EQ(Owing(bill), C("30000"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APPOChq_Det")), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APPOChq where PaymentAmount < 0")), 0);
    EXPECT_EQ(Balance(Accounts::PurchaseAdvance), C("20000"));
}

// A second clerk never settles what the first has settled and not yet committed.
TEST_F(OrderSettlementTest, TwoClerksNeverSettleOneDownPaymentTwice)
{
    PaidDownPayment("20000");
    const int bill = Bill();
    auto other = testsupport::OpenCompany(Company.Path());
    auto one = Payment();
    one->SetInvoicePayment(bill, C("30000"));
    one->SettleOrderDownPayments(1, C("15000"));
    ASSERT_TRUE(one->SaveCheque()); // posted, not committed
    auto two = Payment(-1, Vendor, other.get());
    EXPECT_EQ(MessageOf([&] { two->SettleOrderDownPayments(1, C("10000")); }),
              Format(MSG_PI_ORDER_BEING_EDITED.Text(), {QStringLiteral("PO-1")}));
    one->SaveAndCommit();
    EXPECT_EQ(MessageOf([&] { two->SettleOrderDownPayments(1, C("10000")); }), ReceiptText::SETTLEMENT_OVER_DP.Text());
    two->SettleOrderDownPayments(1, C("5000"));
    two->SaveAndCommit();
    EXPECT_EQ(Used(), C("20000"));
    EXPECT_EQ(Balance(Accounts::PurchaseAdvance), Currency());
    ExpectBooksBalance();
}

// The database guards an order's totals whoever writes them.
TEST_F(OrderSettlementTest, TheDatabaseRefusesOrderTotalsBeyondTheirLimits)
{
    struct Case {
        const char* update;
        const char* error;
    };
    const Case cases[] = {{"update PO set DP = 50000.0001 where POID = 1", "DP_MORE_THAN_POAMOUNT"},
                          {"update PO set DP = 100, DPUSED = 100.0001 where POID = 1", "DPUSED_MORE_THAN_DP"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.update);
        EXPECT_TRUE(MessageOf([&] { Exec(QString::fromLatin1(c.update)); }).contains(QLatin1String(c.error)));
        FQ->Close();
        Tr->Rollback();
    }
    Exec(QStringLiteral("update PO set DP = 50000, DPUSED = 50000 where POID = 1"));
    Commit();
    EXPECT_EQ(Used(), C("50000"));
}

// What other documents already put on the order (a down-payment bill, say) counts too: the
// database's refusal reaches the clerk in the program's words and nothing is stored.
TEST_F(OrderSettlementTest, TheOrdersOwnTotalsRefuseAPaymentBeyondThem)
{
    PaidDownPayment("20000");
    Exec(QStringLiteral("update PO set DP = 45000 where POID = 1"));
    Commit();
    auto more = Payment();
    more->SetOrderDownPayment(1, C("10000"));
    EXPECT_EQ(MessageOf([&] { more->SaveAndCommit(); }), Format(MSG_PO_TOTAL_DP_OVER.Text(), {STR_PO.Text()}));
    more->Cancel();
    EXPECT_EQ(DP(), C("45000"));

    Exec(QStringLiteral("update PO set DP = 20000, DPUSED = 15000 where POID = 1"));
    Commit();
    const int bill = Bill();
    auto settle = Payment();
    settle->SetInvoicePayment(bill, C("30000"));
    settle->SettleOrderDownPayments(1, C("10000"));
    EXPECT_EQ(MessageOf([&] { settle->SaveAndCommit(); }), ReceiptText::DP_USED_OVER_DP.Text());
    settle->Cancel();
    EXPECT_EQ(Used(), C("15000"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APPOChq_Det")), 0);
}

// A foreign down payment settled in parts by payments at another rate leaves its account empty to
// the last digit; what the rates differ goes to the realised gain or loss.
TEST_F(OrderSettlementTest, AForeignDownPaymentSettledInPartsEmptiesItsAccountExactly)
{
    Exec(QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID, RATE, POAMOUNT, DPACCOUNT) values (3, 'PO-3', "
                        "'2026-03-01', 21, 14000, 1000, '1502')"));
    Commit();
    auto dp = Payment(-1, DollarVendor);
    dp->SetRate(C("14123.4567"));
    dp->SetOrderDownPayment(3, C("0.03"));
    dp->SaveAndCommit();
    for (int i = 0; i < 3; ++i) {
        auto inv = Invoice({{"B", "1", "1"}}, DollarVendor);
        inv->SetRate(C("14000"));
        inv->SaveAndCommit();
        auto pay = Payment(-1, DollarVendor);
        pay->SetRate(C("15000"));
        pay->SetInvoicePayment(inv->Header().APInvoiceID, C("1"));
        pay->SettleOrderDownPayments(3, C("0.01"));
        pay->SaveAndCommit();
    }
    EXPECT_EQ(Balance(Accounts::DollarPurchaseAdvance), Currency());
    ExpectBooksBalance();
}

// A second clerk deleting the paying payment while the first settles its down payment (posted,
// not committed) is refused, and after the commit is refused for what was settled.
TEST_F(OrderSettlementTest, ThePayingPaymentIsNotDeletedUnderASettlement)
{
    const int first = PaidDownPayment("20000");
    const int bill = Bill();
    auto other = testsupport::OpenCompany(Company.Path());
    auto one = Payment();
    one->SetInvoicePayment(bill, C("30000"));
    one->SettleOrderDownPayments(1, C("15000"));
    ASSERT_TRUE(one->SaveCheque()); // posted, not committed
    auto two = Payment(first, Vendor, other.get());
    EXPECT_FALSE(MessageOf([&] { two->DeleteCheque(); }).isEmpty());
    two->Cancel();
    one->SaveAndCommit();
    auto again = Payment(first, Vendor, other.get());
    EXPECT_EQ(MessageOf([&] { again->DeleteCheque(); }),
              Format(PaymentText::SETTLEMENT_USED.Text(), {again->Header().SequenceNo}));
    again->Cancel();
    EXPECT_EQ(DP(), C("20000"));
    EXPECT_EQ(Used(), C("15000"));
    EXPECT_EQ(Balance(Accounts::PurchaseAdvance), C("5000"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCheq where ChequeID = %1").arg(first)), 1);
    ExpectBooksBalance();
}

// The settling payments of a foreign down payment saved again, after all of them were saved and
// in any order, book what they booked before: the account stays empty to the last digit.
TEST_F(OrderSettlementTest, SettlingPaymentsSavedAgainKeepTheDownPaymentAccountEmpty)
{
    Exec(QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID, RATE, POAMOUNT, DPACCOUNT) values (3, 'PO-3', "
                        "'2026-03-01', 21, 14000, 1000, '1502')"));
    Commit();
    auto dp = Payment(-1, DollarVendor);
    dp->SetRate(C("14000.0020"));   // 0.01 and 0.02 of it round down, 0.03 up
    dp->SetOrderDownPayment(3, C("0.03"));
    dp->SaveAndCommit();
    dp.reset();
    std::vector<int> settling;
    for (int i = 0; i < 3; ++i) {
        auto inv = Invoice({{"B", "1", "1"}}, DollarVendor);
        inv->SetRate(C("14000"));
        inv->SaveAndCommit();
        auto pay = Payment(-1, DollarVendor);
        pay->SetRate(C("15000"));
        pay->SetInvoicePayment(inv->Header().APInvoiceID, C("1"));
        pay->SettleOrderDownPayments(3, C("0.01"));
        pay->SaveAndCommit();
        settling.push_back(pay->Header().ChequeID);
    }
    ASSERT_EQ(Balance(Accounts::DollarPurchaseAdvance), Currency());
    for (int cheque : {settling[0], settling[1], settling[0], settling[2]}) {
        SCOPED_TRACE(cheque);
        auto again = Payment(cheque);
        again->SetDescription(QStringLiteral("saved again"));
        again->SaveAndCommit();
        again.reset();
        EXPECT_EQ(Balance(Accounts::DollarPurchaseAdvance), Currency());
    }
    ExpectBooksBalance();
}

// Settling payments of a foreign down payment changed in any order: an earlier one settling
// less than it did, a later one settling what that freed, one deleted and another taking its
// part. Whichever settles the down payment whole takes what the others left of it, so the
// down-payment account never keeps a last digit while the down payment is settled in full.
TEST_F(OrderSettlementTest, SettlingPaymentsChangedInAnyOrderLeaveTheDownPaymentAccountEmpty)
{
    Exec(QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID, RATE, POAMOUNT, DPACCOUNT) values (3, 'PO-3', "
                        "'2026-03-01', 21, 14000, 1000, '1502')"));
    Commit();
    auto dp = Payment(-1, DollarVendor);
    dp->SetRate(C("14000.0020"));   // 0.03 of it is 420.0001, 0.01 and 0.005 of it 140 and 70
    dp->SetOrderDownPayment(3, C("0.03"));
    dp->SaveAndCommit();
    dp.reset();
    auto settle = [&](const char* amount) {
        auto inv = Invoice({{"B", "1", "1"}}, DollarVendor);
        inv->SetRate(C("14000"));
        inv->SaveAndCommit();
        auto pay = Payment(-1, DollarVendor);
        pay->SetRate(C("15000"));
        pay->SetInvoicePayment(inv->Header().APInvoiceID, C("1"));
        pay->SettleOrderDownPayments(3, C(amount));
        pay->SaveAndCommit();
        return pay->Header().ChequeID;
    };
    auto change = [&](int cheque, const char* amount) {
        auto pay = Payment(cheque);
        pay->SettleOrderDownPayments(3, C(amount));
        pay->SaveAndCommit();
    };
    const int a = settle("0.01");
    const int b = settle("0.02");
    EXPECT_EQ(Balance(Accounts::DollarPurchaseAdvance), Currency());
    // The earlier one settles less: what is left on the account is what is left of the down
    // payment at its rate.
    change(a, "0.005");
    EXPECT_EQ(Balance(Accounts::DollarPurchaseAdvance), C("70"));
    EXPECT_EQ(Balance(Accounts::DollarPurchaseAdvance, true), C("0.005"));
    const int c = settle("0.005");
    EXPECT_EQ(Balance(Accounts::DollarPurchaseAdvance), Currency());
    // The later one deleted and the earlier one taking its part back.
    auto gone = Payment(b);
    gone->DeleteCheque();
    gone.reset();
    change(a, "0.025");
    EXPECT_EQ(Balance(Accounts::DollarPurchaseAdvance), Currency());
    // Saved again as they are, nothing moves.
    for (int cheque : {c, a, c}) {
        auto again = Payment(cheque);
        again->SetDescription(QStringLiteral("saved again"));
        again->SaveAndCommit();
        EXPECT_EQ(Balance(Accounts::DollarPurchaseAdvance), Currency());
    }
    EXPECT_EQ(Balance(Accounts::DollarPurchaseAdvance, true), Currency());
    ExpectBooksBalance();
}

TEST_F(OrderSettlementTest, AClosedOrderTakesNoDownPayment)
{
    auto pay = Payment();
    EXPECT_EQ(MessageOf([&] { pay->SetOrderDownPayment(2, C("1000"), QString(Accounts::PurchaseAdvance)); }),
              STR_ORDER_ISALREADYCLOSED.Text());
    EXPECT_TRUE(pay->Orders().empty());
    // Nor does a payment stored before the order was closed raise its down payment afterwards.
    pay->SetOrderDownPayment(1, C("1000"));
    pay->SaveAndCommit();
    Exec(QStringLiteral("update PO set CLOSED = 1 where POID = 1"));
    Commit();
    auto raise = Payment(pay->Header().ChequeID);
    EXPECT_EQ(MessageOf([&] { raise->SetOrderDownPayment(1, C("2000")); }), STR_ORDER_ISALREADYCLOSED.Text());
    raise->Cancel();
    EXPECT_EQ(DP(), C("1000"));
}

// A settlement whose commit is refused is stored once when saved again; another clerk settling
// the same down payment between the two saves never makes the order's down payment used beyond
// what was paid.
TEST_F(OrderSettlementTest, ARefusedSettlementSavedAgainNeverSettlesBeyondTheDownPayment)
{
    PaidDownPayment("20000");
    const int bill = Bill(), otherBill = Bill();
    bool refuse = true;
    auto pay = Payment();
    pay->OnBeforeCommit = [&] {
        if (refuse)
            throw Exception(QStringLiteral("commit refused"));
    };
    pay->SetInvoicePayment(bill, C("30000"));
    pay->SettleOrderDownPayments(1, C("15000"));
    EXPECT_EQ(MessageOf([&] { pay->SaveAndCommit(); }), QStringLiteral("commit refused"));
    refuse = false;
    auto other = testsupport::OpenCompany(Company.Path());
    {
        auto two = Payment(-1, Vendor, other.get());
        MessageOf([&] {
            two->SetInvoicePayment(otherBill, C("30000"));
            two->SettleOrderDownPayments(1, C("10000"));
            two->SaveAndCommit();
        });
    }
    MessageOf([&] { pay->SaveAndCommit(); });
    pay.reset();
    other.reset();
    EXPECT_LE(Used(), DP());
    EXPECT_EQ(Balance(Accounts::PurchaseAdvance), DP() - Used());
    EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(SetlmentAmount), 0) from APPOChq_Det")), Used());
    ExpectBooksBalance();
}

} // namespace purchasetest
