// Goods taken in on purchase orders: receipts of goods and purchase invoices take the open
// lines of the vendor's orders, the order lines count what was received, a change or deletion
// gives it back, and no order line ever receives more than was ordered, two clerks at once
// included.

#include "PurchaseFixture.h"
#include "purchase/PurchaseDocumentText.h"
#include "support/IndonesianMessages.h"

#include "core/ProjectResourceString.h"
#include "purchase/PurchaseOrderDM.h"
#include "core/PurchaseText.h"
#include "fb/IBEvents.h"

using namespace ProjectResourceString;

namespace purchasetest {

namespace {

class PurchaseOrderLinesTest : public PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        // PO-1: 10 PCS of A at 4,000 and 5 M3 of B at 2,000, 60 freight; PO-2: 2 BOX of A.
        Exec(QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID, RATE, POAMOUNT, FREIGHT, FREIGHTACCNT, "
                            "DESCRIPTION, DPACCOUNT) values (1, 'PO-1', '2026-03-01', 20, 1, 50000, 60, '6101', "
                            "'Order one', '1501')"));
        Exec(QStringLiteral("insert into PODET (POID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, BRUTOUNITPRICE, "
                            "TAXCODES, QTYRECV, CLOSED) values (1, 1, 'A', 10, 'PCS', 1, 4000, 'P', 0, 0)"));
        Exec(QStringLiteral("insert into PODET (POID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, BRUTOUNITPRICE, "
                            "TAXCODES, QTYRECV, CLOSED) values (1, 2, 'B', 5, 'M3', 1, 2000, 'P', 0, 0)"));
        Exec(QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID, RATE, POAMOUNT) values (2, 'PO-2', "
                            "'2026-03-01', 20, 1, 80000)"));
        Exec(QStringLiteral("insert into PODET (POID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, BRUTOUNITPRICE, "
                            "QTYRECV, CLOSED) values (2, 1, 'A', 2, 'BOX', 10, 40000, 0, 0)"));
        Commit();
    }

    Currency Received(int po, int seq)
    {
        return Read(QStringLiteral("select coalesce(QTYRECV, 0) from PODET where POID = %1 and SEQ = %2").arg(po).arg(seq));
    }
};

} // namespace

TEST_F(PurchaseOrderLinesTest, ReceiptsTakeTheOpenOrderLinesAndTheOrderCountsWhatCameIn)
{
    auto first = Module(-1, true);
    first->GetFromPOs({QStringLiteral("PO-1")});
    ASSERT_EQ(first->LineCount(), 2);
    EXPECT_EQ(first->Line(0).ItemNo, QStringLiteral("A"));
    EXPECT_EQ(first->Line(0).Quantity, C("10"));
    EXPECT_EQ(first->Line(0).BrutoUnitPrice, C("4000"));
    EXPECT_EQ(first->Line(0).POID, 1);
    EXPECT_EQ(first->Line(1).Quantity, C("5"));
    EXPECT_EQ(first->ExpenseCount(), 0); // a receipt carries no freight
    EXPECT_EQ(first->Header().Description, QStringLiteral("Order one"));
    first->SetLineQuantity(0, C("4"));
    first->SaveAndCommit();
    const int firstID = first->Header().APInvoiceID;
    EXPECT_EQ(Received(1, 1), C("4"));
    EXPECT_EQ(Received(1, 2), C("5"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv where APInvoiceID = %1 and GetFromPO = 1 and "
                                  "PurchaseOrderNo = 'PO-1'")
                       .arg(firstID)),
              1);

    // What is left: 6 PCS of A; B is received in full. An order of boxes is received in boxes.
    auto bill = Module();
    bill->GetFromPOs({QStringLiteral("PO-1"), QStringLiteral("PO-2")});
    ASSERT_EQ(bill->LineCount(), 2);
    EXPECT_EQ(bill->Line(0).Quantity, C("6"));
    EXPECT_EQ(bill->Line(1).ItemUnit, QStringLiteral("BOX"));
    EXPECT_EQ(bill->Line(1).Quantity, C("2"));
    EXPECT_EQ(bill->Line(1).UnitRatio, C("10"));
    ASSERT_EQ(bill->ExpenseCount(), 1); // the first order's freight
    EXPECT_EQ(bill->Expense(0).Amount, C("60"));
    bill->SaveAndCommit();
    EXPECT_EQ(Received(1, 1), C("10"));
    EXPECT_EQ(Received(2, 1), C("2"));
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A' and TxType = 'P'")), C("30"));

    // A change gives back what the line no longer takes in; a deletion gives back all of it.
    auto change = Module(firstID, true);
    change->SetLineQuantity(0, C("1"));
    change->SaveAndCommit();
    EXPECT_EQ(Received(1, 1), C("7"));
    TdmAPInvoices receipts(nullptr, true, Clerk, nullptr, Db.get());
    receipts.ConnectDatabase();
    receipts.DeleteInvoice(firstID);
    EXPECT_EQ(Received(1, 1), C("6"));
    EXPECT_EQ(Received(1, 2), C("0"));
    auto again = Module(-1, true);
    again->GetFromPOs({QStringLiteral("PO-1")});
    ASSERT_EQ(again->LineCount(), 2);
    EXPECT_EQ(again->Line(0).Quantity, C("4"));
    EXPECT_EQ(again->Line(1).Quantity, C("5"));
    // Taken off again: the document has no order lines left.
    again->DeletePOLines();
    EXPECT_EQ(again->LineCount(), 0);
    EXPECT_FALSE(again->Header().GetFromPO);
    ExpectBooksBalance();
}

TEST_F(PurchaseOrderLinesTest, AnOrderLineNeverReceivesMoreThanWasOrdered)
{
    const QString fourLeft = Format(MSG_QTYALLOWINWOE.Text(), {QStringLiteral("4 PCS")});
    auto dm = Module(-1, true);
    dm->GetFromPOs({QStringLiteral("PO-1")});
    dm->SetLineQuantity(0, C("11"));
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), Format(MSG_QTYALLOWINWOE.Text(), {QStringLiteral("10 PCS")}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), 0);
    EXPECT_EQ(Received(1, 1), C("0"));
    dm->SetLineQuantity(0, C("6"));
    dm->SaveAndCommit();

    // Two lines of one order line count together.
    auto two = Module(-1, true);
    two->GetFromPOs({QStringLiteral("PO-1")});
    ASSERT_EQ(two->LineCount(), 1); // B is in
    EXPECT_EQ(two->Line(0).Quantity, C("4"));
    two->GetFromPOs({QStringLiteral("PO-1")}); // nothing more is open
    EXPECT_EQ(two->LineCount(), 1);
    two->SetLineQuantity(0, C("3"));
    two->SaveAndCommit();
    auto edit = Module(two->Header().APInvoiceID, true);
    edit->SetLineQuantity(0, C("5"));
    EXPECT_EQ(MessageOf([&] { edit->SaveAndCommit(); }), fourLeft);
    EXPECT_EQ(Received(1, 1), C("9"));
}

// Two clerks take goods in on one order at the same moment: the one who holds the order keeps
// it until its transaction ends, the other is refused at once; a stored receipt raised by its
// clerk after the other received the rest is refused for what is left, and the order counts
// exactly what both stored.
TEST_F(PurchaseOrderLinesTest, TwoClerksNeverReceiveOneOrderLineTwice)
{
    auto other = testsupport::OpenCompany(Company.Path());
    auto earlier = Invoice({}, Vendor, true, other.get());
    earlier->GetFromPOs({QStringLiteral("PO-1")});
    earlier->SetLineQuantity(0, C("3"));
    earlier->DeleteLine(1);
    earlier->SaveAndCommit();
    const int earlierID = earlier->Header().APInvoiceID;
    EXPECT_EQ(Received(1, 1), C("3"));

    auto second = Module(earlierID, true, Vendor, other.get()); // opened by the second clerk
    auto first = Module(-1, true);
    first->GetFromPOs({QStringLiteral("PO-1")});
    EXPECT_EQ(first->Line(0).Quantity, C("7"));
    // The first clerk holds the order: the second cannot take goods in on it meanwhile.
    second->SetLineQuantity(0, C("4"));
    EXPECT_EQ(MessageOf([&] { second->SaveAndCommit(); }), Format(MSG_PI_ORDER_BEING_EDITED.Text(), {QStringLiteral("PO-1")}));
    auto third = Module(-1, true, Vendor, other.get());
    EXPECT_EQ(MessageOf([&] { third->GetFromPOs({QStringLiteral("PO-1")}); }),
              Format(MSG_PI_ORDER_BEING_EDITED.Text(), {QStringLiteral("PO-1")}));
    EXPECT_EQ(third->LineCount(), 0);
    ASSERT_TRUE(first->SaveInvoice()); // stored, not committed: still held
    EXPECT_EQ(MessageOf([&] { second->SaveAndCommit(); }), Format(MSG_PI_ORDER_BEING_EDITED.Text(), {QStringLiteral("PO-1")}));
    first->SaveAndCommit();
    // Now the rest is taken: the second clerk's raise is refused for the nothing left.
    EXPECT_EQ(MessageOf([&] { second->SaveAndCommit(); }), Format(MSG_QTYALLOWINWOE.Text(), {QStringLiteral("3 PCS")}));
    second->SetLineQuantity(0, C("3"));
    second->SaveAndCommit();
    EXPECT_EQ(Received(1, 1), C("10"));
    EXPECT_EQ(Read(QStringLiteral("select sum(d.Quantity) from APItmDet d where d.POID = 1 and d.POSeq = 1")), C("10"));
    ExpectBooksBalance();
}

// Down payments for the vendor's orders: paid from the bank onto the order's down-payment
// account, the order's total of them follows every save, change, void and deletion, and never
// exceeds the order's amount.
TEST_F(PurchaseOrderLinesTest, PaymentsPayDownPaymentsOfOrdersNeverAboveTheOrder)
{
    const QString over = Format(MSG_PO_TOTAL_DP_OVER.Text(), {STR_PO.Text()});
    auto DP = [&](int po) { return Read(QStringLiteral("select coalesce(DP, 0) from PO where POID = %1").arg(po)); };
    auto pay = Payment();
    ASSERT_EQ(pay->OpenOrders().size(), 2u);
    pay->SetOrderDownPayment(1, C("20000"));
    EXPECT_EQ(pay->Header().ChequeAmount, C("20000"));
    EXPECT_EQ(pay->Orders().front().DPAccount, QString(Accounts::PurchaseAdvance));
    // An order without a down-payment account takes the one given.
    EXPECT_EQ(MessageOf([&] { pay->SetOrderDownPayment(2, C("1000")); }), ERR_DPACCOUNT_EMPTY.Text());
    EXPECT_EQ(MessageOf([&] { pay->SetOrderDownPayment(2, C("-5"), QString(Accounts::PurchaseAdvance)); }),
              Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_PAYMENT.Text()}));
    pay->SetOrderDownPayment(2, C("1000"), QString(Accounts::PurchaseAdvance));
    EXPECT_EQ(pay->Header().ChequeAmount, C("21000"));
    pay->SaveAndCommit();
    const int first = pay->Header().ChequeID;
    const int glFirst = pay->Header().GLHistID;
    EXPECT_EQ(DP(1), C("20000"));
    EXPECT_EQ(DP(2), C("1000"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO where POID = 2 and DPACCOUNT = '1501'")), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APPOChq where ChequeID = %1").arg(first)), 2);
    EXPECT_EQ(JournalAmount(glFirst, Accounts::PurchaseAdvance), C("21000"));
    EXPECT_EQ(JournalAmount(glFirst, Accounts::Cash), C("-21000"));

    // What is left of PO-1 is 30,000: one more is refused, with nothing stored.
    auto more = Payment();
    EXPECT_EQ(MessageOf([&] { more->SetOrderDownPayment(1, C("30000.0001")); }), over);
    more->SetOrderDownPayment(1, C("30000"));
    more->SaveAndCommit();
    const int second = more->Header().ChequeID;
    EXPECT_EQ(DP(1), C("50000"));

    // Raising the first payment's down payment now goes over: refused at the save too, when the
    // order line was taken before the other payment was stored.
    auto change = Payment(first);
    change->SetOrderDownPayment(1, C("5000"));
    change->SaveAndCommit();
    EXPECT_EQ(DP(1), C("35000"));
    auto raise = Payment(first);
    EXPECT_EQ(MessageOf([&] { raise->SetOrderDownPayment(1, C("20001")); }), over);
    raise->Cancel();

    // Deleted: the order gets its down payment back; voided: the same.
    auto gone = Payment(second);
    gone->DeleteCheque();
    EXPECT_EQ(DP(1), C("5000"));
    auto voided = Payment(first);
    voided->SetVoid(true);
    EXPECT_TRUE(voided->Orders().empty());
    voided->SaveAndCommit();
    EXPECT_EQ(DP(1), C("0"));
    EXPECT_EQ(DP(2), C("0"));
    EXPECT_EQ(Balance(Accounts::PurchaseAdvance), Currency());
    EXPECT_EQ(Balance(Accounts::Cash), Currency());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Two clerks pay down payments on one order at the same moment: the order is held by the first
// until its transaction ends; the second then reads what the first paid.
TEST_F(PurchaseOrderLinesTest, TwoClerksNeverPayAnOrderBeyondItsAmount)
{
    auto other = testsupport::OpenCompany(Company.Path());
    auto one = Payment();
    one->SetOrderDownPayment(1, C("30000"));
    ASSERT_TRUE(one->SaveCheque()); // stored, not committed
    auto two = Payment(-1, Vendor, other.get());
    EXPECT_EQ(MessageOf([&] { two->SetOrderDownPayment(1, C("30000")); }),
              Format(MSG_PI_ORDER_BEING_EDITED.Text(), {QStringLiteral("PO-1")}));
    EXPECT_TRUE(two->Orders().empty());
    one->SaveAndCommit();
    EXPECT_EQ(MessageOf([&] { two->SetOrderDownPayment(1, C("30000")); }), Format(MSG_PO_TOTAL_DP_OVER.Text(), {STR_PO.Text()}));
    two->SetOrderDownPayment(1, C("20000"));
    two->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select DP from PO where POID = 1")), C("50000"));
    EXPECT_EQ(Read(QStringLiteral("select sum(PaymentAmount) from APPOChq where POID = 1")), C("50000"));
    EXPECT_EQ(Balance(Accounts::PurchaseAdvance), C("50000"));
}

// A new payment takes its number from its bank account's own series; a number of that series
// already used on the account is passed over; switched off, the payments' series numbers it.
TEST_F(PurchaseOrderLinesTest, NewPaymentsTakeTheirNumberFromTheBankAccountsSeries)
{
    Exec(QStringLiteral("update GLACCNT set NEXTINVOICENO = 'KAS-0007' where GLACCOUNT = '1101'"));
    Commit();
    auto pay = Payment();
    EXPECT_TRUE(pay->NumberFromBankSeries());
    EXPECT_EQ(pay->EnteredSequenceNo, QStringLiteral("KAS-0007"));
    pay->SetOrderDownPayment(1, C("100"));
    pay->SaveAndCommit();
    EXPECT_EQ(pay->Header().SequenceNo, QStringLiteral("KAS-0007"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '1101' and NEXTINVOICENO = 'KAS-0008'")),
              1);

    // The account's next number set back to one in use: the next free one is taken.
    Exec(QStringLiteral("update GLACCNT set NEXTINVOICENO = 'KAS-0007' where GLACCOUNT = '1101'"));
    Commit();
    auto again = Payment();
    again->SetOrderDownPayment(1, C("100"));
    again->SaveAndCommit();
    EXPECT_EQ(again->Header().SequenceNo, QStringLiteral("KAS-0008"));

    // A number the clerk typed stays; a program that brings its numbers switches the series off.
    auto typed = Payment();
    typed->EnteredSequenceNo = QStringLiteral("MY-1");
    typed->SetBankAccount(QString(Accounts::Cash));
    typed->SetOrderDownPayment(1, C("100"));
    typed->SaveAndCommit();
    EXPECT_EQ(typed->Header().SequenceNo, QStringLiteral("MY-1"));
    auto plain = std::make_unique<TdmAPCheque>(nullptr, Db.get(), nullptr, -1, Clerk);
    plain->UseBankNumbering = false;
    plain->ConnectDatabase();
    const QString general = plain->EnteredSequenceNo;
    plain->SetVendorID(Vendor);
    EXPECT_FALSE(plain->NumberFromBankSeries());
    EXPECT_EQ(plain->EnteredSequenceNo, general);
}

// A payment opened for one invoice pays it in full; one opened for an order pays what its down
// payments do not cover yet, dated as the order; a document not open for the vendor is left out.
TEST_F(PurchaseOrderLinesTest, APaymentOpenedForAnInvoiceOrAnOrderPaysIt)
{
    const int invoice = SavedInvoice("B", "2", "1000"); // 2,000 and 200 tax
    auto pay = std::make_unique<TdmAPCheque>(nullptr, Db.get(), nullptr, -1, Clerk);
    pay->ConnectDatabase();
    pay->OpenForInvoice(Vendor, invoice);
    ASSERT_EQ(pay->Allocations().size(), 1u);
    EXPECT_EQ(pay->Header().ChequeAmount, C("2200"));
    pay->SaveAndCommit();
    pay->OpenForInvoice(Vendor, invoice); // paid: nothing left to pay
    EXPECT_TRUE(pay->Allocations().empty());

    auto order = std::make_unique<TdmAPCheque>(nullptr, Db.get(), nullptr, -1, Clerk);
    order->ConnectDatabase();
    order->OpenForOrder(Vendor, 1);
    ASSERT_EQ(order->Orders().size(), 1u);
    EXPECT_EQ(order->Header().ChequeAmount, C("50000"));
    EXPECT_EQ(order->Header().ChequeDate, EncodeDate(2026, 3, 1));
    order->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select DP from PO where POID = 1")), C("50000"));
    order->OpenForOrder(Vendor, 1); // covered in full
    EXPECT_TRUE(order->Orders().empty());
    order->OpenForOrder(DollarVendor, 1); // not that vendor's order
    EXPECT_TRUE(order->Orders().empty());
}

// A fiscal payment that settles an earlier down payment says so once it is stored; the payment
// of the down payment itself, or the settlement not yet stored, does not.
TEST_F(PurchaseOrderLinesTest, AStoredFiscalSettlementIsKnownToThePayment)
{
    Exec(QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID, RATE, POAMOUNT, DPACCOUNT) values (3, 'PO-3', "
                        "'2026-03-01', 21, 15000, 100, '1502')"));
    Commit();
    auto down = Payment(-1, DollarVendor);
    down->SetOrderDownPayment(3, C("10"));
    down->SaveAndCommit();
    EXPECT_FALSE(down->HasFiscalSettlement());

    auto fiscal = Payment(-1, DollarVendor);
    fiscal->SetFiscalPayment(true);
    const std::vector<TAPOrderDownPayment> open = fiscal->OrderDownPayments(3);
    ASSERT_EQ(open.size(), 1u);
    fiscal->SetOrderSettlement(3, open.front().POCheqID, C("4"));
    EXPECT_FALSE(fiscal->HasFiscalSettlement());
    fiscal->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APPOChq where ChequeID = %1 and PaymentAmount < 0")
                       .arg(fiscal->Header().ChequeID)),
              1);
    EXPECT_TRUE(fiscal->HasFiscalSettlement());
}

// A fiscal payment pays no down payment; an order's down payments stay on the account the
// first payment put them on.
TEST_F(PurchaseOrderLinesTest, DownPaymentsRefusedOnAFiscalPaymentOrOnAnotherAccount)
{
    Exec(QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID, RATE, POAMOUNT, DPACCOUNT) values (3, 'PO-3', "
                        "'2026-03-01', 21, 15000, 100, '1502')"));
    Commit();
    auto fiscal = Payment(-1, DollarVendor);
    fiscal->SetFiscalPayment(true);
    EXPECT_EQ(MessageOf([&] { fiscal->SetOrderDownPayment(3, C("10")); }),
              Format(MSG_PI_FISCAL_ONLY_SETTLEMENT.Text(), {STR_PO.Text()}));
    EXPECT_TRUE(fiscal->Orders().empty());
    fiscal->SetFiscalPayment(false);
    fiscal->SetOrderDownPayment(3, C("10"));
    fiscal->SaveAndCommit();
    EXPECT_EQ(JournalAmount(fiscal->Header().GLHistID, Accounts::DollarPurchaseAdvance, true), C("10"));

    auto first = Payment();
    first->SetOrderDownPayment(1, C("100"));
    first->SaveAndCommit();
    auto second = Payment();
    EXPECT_EQ(MessageOf([&] { second->SetOrderDownPayment(1, C("100"), QString(Accounts::DollarPurchaseAdvance)); }),
              MSG_PI_DPACCOUNT_USED.Text());
    second->SetOrderDownPayment(1, C("100"), QString(Accounts::PurchaseAdvance));
    EXPECT_EQ(second->Orders().front().DPAccount, QString(Accounts::PurchaseAdvance));
}

// The account an order's down payment goes to is a posting account of the vendor's currency
// that is still in use; any other is refused and the payment takes no line of the order.
TEST_F(PurchaseOrderLinesTest, AnOrdersDownPaymentAccountIsOneInUseOfTheVendorsCurrency)
{
    Exec(QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID, RATE, POAMOUNT) values (4, 'PO-4', '2026-03-01', "
                        "21, 15000, 100)"));
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, SUSPENDED) values "
                        "('1509', 'Old advance USD', 10, 2, 1)"));
    Commit();
    auto shown = [](const char* account) -> QString { return STR_ACCOUNT.Text() + QStringLiteral(" '") + account + QLatin1Char('\''); };
    auto pay = Payment(-1, DollarVendor);
    struct Case {
        const char* account;
        QString message;
    };
    const Case cases[] = {{Accounts::PurchaseAdvance,
                           Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {shown(Accounts::PurchaseAdvance)})},
                          {"1509", Format(MSG_ERROR_SUSPENDED.Text(), {shown("1509")})}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        EXPECT_EQ(MessageOf([&] { pay->SetOrderDownPayment(4, C("10"), QString::fromLatin1(c.account)); }), c.message);
        EXPECT_TRUE(pay->Orders().empty());
    }
    // An order of nothing takes no down payment.
    Exec(QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID, RATE, POAMOUNT, DPACCOUNT) values (5, 'PO-5', "
                        "'2026-03-01', 21, 15000, 0, '1502')"));
    Commit();
    EXPECT_EQ(MessageOf([&] { pay->SetOrderDownPayment(5, C("0.0001")); }), Format(MSG_PO_TOTAL_DP_OVER.Text(), {STR_PO.Text()}));
    EXPECT_TRUE(pay->Orders().empty());
    pay->SetOrderDownPayment(4, C("10"), QString(Accounts::DollarPurchaseAdvance));
    pay->SaveAndCommit();
    EXPECT_EQ(JournalAmount(pay->Header().GLHistID, Accounts::DollarPurchaseAdvance, true), C("10"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO where POID = 4 and DPACCOUNT = '1502'")), 1);
}

// Saving and deleting purchase documents raises their events after the commit: the table's
// name, and the name followed by the document's key.
TEST_F(PurchaseOrderLinesTest, SavesAndDeletionsRaiseTheDocumentsEvents)
{
    const int invoice = SavedInvoice("B", "2", "1000");
    TIBEvents ev;
    QStringList got;
    ev.OnEventAlert = [&](TIBEvents*, const QString& name, int, bool&) { got << name; };
    ev.SetDatabase(Db.get());
    ev.SetEvents({QStringLiteral("AP_INVOICE"), QStringLiteral("AP_INVOICE%1").arg(invoice),
                  QStringLiteral("AP_CHEQUE"), QStringLiteral("APINVCHQ%1").arg(invoice), QStringLiteral("APPOCHQ1")});
    ev.RegisterEvents();
    ASSERT_TRUE(testsupport::WaitFor([&] { return !ev.AwaitingFirstAnswer(); }));
    auto pay = Payment();
    pay->TogglePayment(invoice);
    pay->SetOrderDownPayment(1, C("100"));
    ASSERT_TRUE(pay->SaveCheque());
    testsupport::WaitFor([] { return false; }, 300);
    EXPECT_TRUE(got.isEmpty()) << "nothing before the commit";
    pay->SaveAndCommit();
    ASSERT_TRUE(testsupport::WaitFor([&] { return got.size() >= 4; }));
    got.sort();
    EXPECT_EQ(got, (QStringList{QStringLiteral("APINVCHQ%1").arg(invoice), QStringLiteral("APPOCHQ1"),
                                QStringLiteral("AP_CHEQUE"), QStringLiteral("AP_INVOICE"),
                                QStringLiteral("AP_INVOICE%1").arg(invoice)}));
    got.clear();
    pay->DeleteCheque();
    ASSERT_TRUE(testsupport::WaitFor([&] { return got.contains(QStringLiteral("APINVCHQ%1").arg(invoice)); }));
    EXPECT_TRUE(got.contains(QStringLiteral("AP_CHEQUE")));
    got.clear();
    TdmAPInvoices list(nullptr, false, Clerk, nullptr, Db.get());
    list.ConnectDatabase();
    list.DeleteInvoice(invoice);
    ASSERT_TRUE(testsupport::WaitFor([&] { return got.contains(QStringLiteral("AP_INVOICE%1").arg(invoice)); }));
    ev.UnRegisterEvents();
}

} // namespace purchasetest

namespace purchasetest {

// An order another clerk is taking goods in on cannot be deleted meanwhile, and once that
// receipt is committed it cannot be deleted at all: the order, its lines and what they
// received stay whole.
TEST_F(PurchaseOrderLinesTest, AnOrderAReceiptIsBeingSavedOnIsNeverDeletedUnderIt)
{
    Exec(QStringLiteral("update USERS set POD = 1 where USERID = %1").arg(Clerk));
    Commit();
    auto other = testsupport::OpenCompany(Company.Path());
    TdmPurchaseOrders list(nullptr, nullptr, Clerk, other.get());
    list.ConnectDatabase();
    auto receipt = Module(-1, true);
    receipt->GetFromPOs({QStringLiteral("PO-1")});
    receipt->SetLineQuantity(0, C("4"));
    ASSERT_TRUE(receipt->SaveInvoice()); // stored, not committed
    EXPECT_EQ(MessageOf([&] { list.DeleteOrder(1); }), MSG_CANNOT_LOCKED.Text());
    receipt->SaveAndCommit();
    EXPECT_EQ(MessageOf([&] { list.DeleteOrder(1); }), Format(MSG_PO_DELETE_USED.Text(), {Format(PurchaseDocumentText::ORDER_NAMED.Text(), {QStringLiteral("PO-1")})}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PODET where POID = 1")), 2);
    EXPECT_EQ(Received(1, 1), C("4"));
    EXPECT_EQ(Read(QStringLiteral("select ONORDER from ITEM where ITEMNO = 'A'")), C("26")); // 6 PCS here, 2 BOX of 10 on PO-2
}

// The refusal to delete an order that bills took names the order in the clerk's language
// (Indonesian on a new installation).
TEST_F(PurchaseOrderLinesTest, TheRefusedDeletionNamesTheOrderInTheClerksLanguage)
{
    Exec(QStringLiteral("update USERS set POD = 1 where USERID = %1").arg(Clerk));
    Commit();
    auto receipt = Module(-1, true);
    receipt->GetFromPOs({QStringLiteral("PO-1")});
    receipt->SetLineQuantity(0, C("4"));
    receipt->SaveAndCommit();
    testsupport::ScopedIndonesianMessages indonesian;
    TdmPurchaseOrders list(nullptr, nullptr, Clerk, Db.get());
    list.ConnectDatabase();
    const QString refusal = MessageOf([&] { list.DeleteOrder(1); });
    EXPECT_TRUE(refusal.contains(QStringLiteral("Pesanan Pembelian PO-1"))) << refusal.toStdString();
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("Tidak dapat menghapus"))) << refusal.toStdString();
}

} // namespace purchasetest
