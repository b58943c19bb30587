// Goods taken in on purchase orders: receipts of goods and purchase invoices take the open
// lines of the vendor's orders, the order lines count what was received, a change or deletion
// gives it back, and no order line ever receives more than was ordered, two clerks at once
// included.

#include "PurchaseFixture.h"

#include "core/ProjectResourceString.h"
#include "purchase/PurchaseText.h"

using namespace ProjectResourceString;

namespace purchasetest {

namespace {

class PurchaseOrderTest : public PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        // PO-1: 10 PCS of A at 4,000 and 5 M3 of B at 2,000, 60 freight; PO-2: 2 BOX of A.
        Exec(QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID, RATE, POAMOUNT, FREIGHT, FREIGHTACCNT, "
                            "DESCRIPTION, DPACCOUNT) values (1, 'PO-1', '2026-03-01', 20, 1, 50000, 60, '6101', "
                            "'Order one', '1401')"));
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

TEST_F(PurchaseOrderTest, ReceiptsTakeTheOpenOrderLinesAndTheOrderCountsWhatCameIn)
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

TEST_F(PurchaseOrderTest, AnOrderLineNeverReceivesMoreThanWasOrdered)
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
TEST_F(PurchaseOrderTest, TwoClerksNeverReceiveOneOrderLineTwice)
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

} // namespace purchasetest
