// What purchase orders still have to bring in is the items' quantity on order, in their base
// unit: saving, changing, closing, receiving and deleting orders move it by exactly what changed,
// a save or deletion that fails half-way moves nothing, and two clerks ordering the same item
// both count. Deleting an order whose own down payment was booked takes that journal off the
// ledger with it.

#include "PurchaseOrderFixture.h"

#include "core/LockConflictUnit.h"
#include "core/ProjectResourceString.h"
#include "purchase/PurchaseOrderText.h"
#include "support/CompanyFixture.h"

#include <gtest/gtest.h>

using namespace ProjectResourceString;
using namespace purchasetest;
using testsupport::SecondUser;

namespace {

class PurchaseOnOrderTest : public PurchaseOrderTest {
protected:
    Currency OnOrder(const char* item)
    {
        return Read(QStringLiteral("select coalesce(ONORDER, 0) from ITEM where ITEMNO = '%1'").arg(QLatin1String(item)));
    }
    void ExpectOnOrder(const char* a, const char* b)
    {
        EXPECT_EQ(OnOrder("A"), C(a));
        EXPECT_EQ(OnOrder("B"), C(b));
    }
};

TEST_F(PurchaseOnOrderTest, EverySaveChangeCloseReceiptAndDeletionMovesTheQuantityOnOrderExactly)
{
    ExpectOnOrder("0", "0");
    int id = 0;
    {
        // 3 boxes of ten of A and 2 of B.
        auto dm = NewOrder({{"A", "3", "50000"}, {"B", "2", "100"}});
        dm->SetLineUnit(0, QStringLiteral("BOX"));
        dm->SetLineQuantity(0, C("3"));
        dm->SaveAndCommit();
        id = dm->Header().POID;
    }
    ExpectOnOrder("30", "2");
    {
        auto dm = Order(id);
        dm->SetLineQuantity(0, C("5"));
        dm->DeleteLine(1);
        dm->SaveAndCommit();
    }
    ExpectOnOrder("50", "0");
    {
        auto dm = Order(id);
        dm->SetLineQuantity(dm->AppendLine(QStringLiteral("B")), C("4.5"));
        dm->SaveAndCommit();
    }
    ExpectOnOrder("50", "4.5");
    // Two boxes come in; what comes in beyond a line's quantity is no negative order.
    Receive(id, 0, "2");
    ExpectOnOrder("30", "4.5");
    // A second order of A counts beside the first.
    const int other = SavedOrder({{"A", "7", "1000"}});
    ExpectOnOrder("37", "4.5");
    {
        auto dm = Order(id);
        dm->SetClosed(true);
        dm->SaveAndCommit();
    }
    ExpectOnOrder("7", "0");
    {
        auto dm = Order(id);
        dm->SetClosed(false);
        dm->SaveAndCommit();
    }
    ExpectOnOrder("37", "4.5");
    // Deleting takes off what the lines still had to bring in: the three boxes not received.
    TdmPurchaseOrders list(nullptr, nullptr, Clerk, Db.get());
    list.ConnectDatabase();
    EXPECT_TRUE(list.DeleteOrder(id));
    ExpectOnOrder("7", "0");
    EXPECT_TRUE(list.DeleteOrder(other));
    ExpectOnOrder("0", "0");
}

TEST_F(PurchaseOnOrderTest, ASaveOrDeletionFailingHalfWayLeavesTheQuantitiesOnOrderAsTheyWere)
{
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1503', "
                              "'Uang muka pembelian', 8, 1)"));
    const int id = SavedOrder({{"A", "4", "1000"}, {"B", "1", "500"}});
    ExpectOnOrder("4", "1");
    {
        // The next number is held by another clerk: nothing of the new order is stored.
        auto dm = NewOrder({{"A", "2", "5000"}});
        SecondUser other(Company.Path(), QStringLiteral("update or insert into NEXTINVOICENUMBER (MODULEID, NEXTNUMBER) "
                                                        "values (1, 'PO-HELD') matching (MODULEID)"));
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), MSG_NEXTNUMBER_BUSY.Text());
        EXPECT_EQ(ReadIn(dm->WorkTransaction(), QStringLiteral("select ONORDER from ITEM where ITEMNO = 'A'")), C("4"));
        dm->Cancel();
    }
    ExpectOnOrder("4", "1");

    // The order's own down payment of 1,000, booked under its journal number (as older data
    // holds it): cash paid, the advance on the down-payment account.
    const int glHistID = JournalOf(Posted::PurchaseOrder, id);
    ASSERT_GT(glHistID, 0);
    ExecCommit(QStringLiteral("update PO set DP = 1000, DPACCOUNT = '1503' where POID = %1").arg(id));
    for (const auto& [seq, account, amount] : {std::tuple{0, "1503", "1000"}, std::tuple{1, Accounts::Cash, "-1000"}})
        ExecCommit(QStringLiteral("insert into GLBALANCETEMP (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, NEWBASEAMOUNT, "
                                  "OLDBASEAMOUNT, NEWPRIMEAMOUNT, OLDPRIMEAMOUNT, SOURCE, TRANSTYPE, TRANSDESCRIPTION, "
                                  "TRANSDATE, USERID) values (%1, %2, '%3', 2026, 3, %4, 0, %4, 0, 'AP', 'DP', 'Uang muka', "
                                  "'2026-03-05', 1)")
                       .arg(glHistID)
                       .arg(seq)
                       .arg(QLatin1String(account), QLatin1String(amount)));
    EXPECT_EQ(Balance("1503"), C("1000"));

    TdmPurchaseOrders list(nullptr, nullptr, Clerk, Db.get());
    list.ConnectDatabase();
    {
        // Another clerk holds the journal: the deletion fails after the lines went, and takes
        // them back with the quantities on order.
        SecondUser other(Company.Path(),
                         QStringLiteral("update GLHIST set TRANSDESCRIPTION = 'held' where GLHISTID = %1").arg(glHistID));
        EXPECT_NE(MessageOf([&] { list.DeleteOrder(id); }), QStringLiteral("<no error>"));
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO where POID = %1").arg(id)), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PODET where POID = %1").arg(id)), 2);
    ExpectOnOrder("4", "1");
    EXPECT_EQ(Balance("1503"), C("1000"));

    EXPECT_TRUE(list.DeleteOrder(id));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO where POID = %1").arg(id)), 0);
    ExpectOnOrder("0", "0");
    EXPECT_EQ(Balance("1503"), Currency());
    EXPECT_EQ(Balance(Accounts::Cash), Currency());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHIST where GLHISTID = %1").arg(glHistID)), 0);
    ExpectBooksBalance();
}

TEST_F(PurchaseOnOrderTest, TwoClerksOrderingTheSameItemBothCount)
{
    auto db2 = testsupport::OpenCompany(Company.Path());
    auto first = NewOrder({{"A", "2", "1000"}});
    auto second = Order(-1, Vendor, db2.get());
    second->SetLineQuantity(second->AppendLine(QStringLiteral("A")), C("3"));
    second->SetLinePrice(0, C("1000"));
    // The first clerk's order is written, not yet committed: the second waits for it.
    ASSERT_TRUE(first->SaveOrder());
    EXPECT_EQ(MessageOf([&] { second->SaveAndCommit(); }), FormatEditedByOtherMsg(STR_ITEM.Text(), QString()));
    EXPECT_TRUE(second->IsNewOrder());
    first->SaveAndCommit();
    second->SaveAndCommit();
    second.reset();
    first.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO")), 2);
    EXPECT_EQ(OnOrder("A"), C("5"));
    // Changed by both, one after the other, the quantity is what both orders now hold.
    const int a = Rows(QStringLiteral("select min(POID) from PO"));
    const int b = Rows(QStringLiteral("select max(POID) from PO"));
    auto one = Order(a);
    one->SetLineQuantity(0, C("10"));
    one->SaveAndCommit();
    auto two = Order(b, Vendor, db2.get());
    two->SetLineQuantity(0, C("1"));
    two->SaveAndCommit();
    two.reset();
    one.reset();
    EXPECT_EQ(OnOrder("A"), C("11"));

    // A receipt of the first order while the second clerk's order of A is written, not yet
    // committed: the receipt is held back and stores nothing; once the order is in, it goes.
    const QString poNo = Text(QStringLiteral("select PONO from PO where POID = %1").arg(a));
    auto held = Order(b, Vendor, db2.get());
    held->SetLineQuantity(0, C("2"));
    ASSERT_TRUE(held->SaveOrder());
    auto receipt = Module(-1, true);
    receipt->GetFromPOs({poNo});
    ASSERT_EQ(receipt->LineCount(), 1);
    receipt->SetLineQuantity(0, C("4"));
    EXPECT_EQ(MessageOf([&] { receipt->SaveAndCommit(); }), FormatEditedByOtherMsg(STR_ITEM.Text(), QString()));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV")), 0);
    held->SaveAndCommit();
    held.reset();
    receipt->SaveAndCommit();
    receipt.reset();
    EXPECT_EQ(Read(QStringLiteral("select QTYRECV from PODET where POID = %1").arg(a)), C("4"));
    EXPECT_EQ(OnOrder("A"), C("8"));
}

} // namespace
