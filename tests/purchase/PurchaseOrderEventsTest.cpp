// An order open in a window while other clerks work: a vendor payment of its down payment and a
// receipt of its goods show on the order at once, and a master record another clerk removes is
// dropped from the order being entered, so that its save does not meet a record that is gone.

#include "PurchaseOrderFixture.h"

#include "support/OtherUserEvents.h"

#include "fb/IBEvents.h"

namespace purchasetest {

// Keeps one purchase-order module open on the fixture's connection, changes the same company
// database from outside it, and waits until the open module has followed. The first test watches a
// stored order through its callbacks while a payment and a receipt are saved over a second
// connection. The second deletes records that a new order refers to, then saves that order. Both
// wait for the module's listener before the first outside change, since a change committed earlier
// could go unnoticed.
TEST_F(PurchaseOrderTest, PaymentsAndReceiptsOfAShownOrderShowAtOnce)
{
    const int id = SavedOrder({{"A", "4", "1000"}});
    const QString number = Text(QStringLiteral("select PONO from PO where POID = %1").arg(id));
    auto mine = Order(id);
    QStringList footers;
    int shown = 0;
    // The callbacks are set after Order() has loaded the order, so neither records that first
    // load.
    mine->OnSetFooterInfo = [&](const QString& text) { footers << text; };
    mine->OnRowsRefreshed = [&] { ++shown; };
    ASSERT_TRUE(testsupport::ListenerReady(*mine));
    auto db2 = testsupport::OpenCompany(Company.Path());
    {
        auto pay = Payment(-1, Vendor, db2.get());
        pay->SetOrderDownPayment(id, C("1500"), QString(Accounts::PurchaseAdvance));
        pay->SaveAndCommit();
    }
    ASSERT_TRUE(testsupport::WaitFor([&] { return !footers.isEmpty(); }));
    EXPECT_EQ(mine->Header().DP, Read(QStringLiteral("select DP from PO where POID = %1").arg(id)));
    EXPECT_EQ(mine->Header().DP, C("1500"));
    EXPECT_EQ(footers.last(), mine->FooterText());
    EXPECT_TRUE(footers.last().contains(QStringLiteral("1,500"))) << footers.last().toStdString();
    {
        auto receipt = Module(-1, true, Vendor, db2.get());
        receipt->GetFromPOs({number});
        // Three of the four ordered, so the received quantity can't be mistaken for the ordered
        // one.
        receipt->SetLineQuantity(0, C("3"));
        receipt->SaveAndCommit();
    }
    // Waits for the value itself: the payment may already have raised the counter and filled the
    // footer list.
    ASSERT_TRUE(testsupport::WaitFor([&] { return mine->Line(0).QtyRecv == C("3"); }));
    EXPECT_EQ(mine->Line(0).QtyRecv, Read(QStringLiteral("select QTYRECV from PODET where POID = %1").arg(id)));
    // One refresh for each outside change is the minimum; more are accepted.
    EXPECT_GE(shown, 2);
    EXPECT_FALSE(mine->IsModified()) << "only shown, nothing to save";
}

TEST_F(PurchaseOrderTest, AMasterRecordAnotherClerkRemovesLeavesTheOrderBeingEntered)
{
    ExecCommit(QStringLiteral("insert into SHIPMENT (SHIPID, NAME) values (3, 'Kapal Laut')"));
    ExecCommit(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, NETDAYS) values (45, 'N45', 45)"));
    ExecCommit(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (7, 'D7', 'Gudang')"));
    auto dm = NewOrder({{"A", "2", "1000"}});
    const int defaultTemplate = dm->Header().TemplateID;
    // Were the default already 900, the template case below would hold before its delete.
    ASSERT_NE(defaultTemplate, 900);
    ExecCommit(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME) values (900, 6, 'Pesanan B')"));
    dm->SetShipVia(3);
    dm->SetTermID(45);
    dm->SetTemplateID(900);
    dm->SetLineDeptID(0, 7);
    ASSERT_TRUE(testsupport::ListenerReady(*dm));
    struct Case {
        const char* SQL;
        std::function<bool()> Cleared;
    } cases[] = {
        {"delete from SHIPMENT where SHIPID = 3", [&] { return dm->Header().ShipVia == 0; }},
        {"delete from TERMOPMT where TERMID = 45", [&] { return dm->Header().TermID == 0; }},
        {"delete from DEPARTMENT where DEPTID = 7", [&] { return dm->Line(0).DeptID == 0; }},
        {"delete from TEMPLATE where TEMPLATEID = 900", [&] { return dm->Header().TemplateID == defaultTemplate; }},
    };
    for (const Case& c : cases) {
        testsupport::ExecOnFile(Company.Path(), QString::fromLatin1(c.SQL));
        EXPECT_TRUE(testsupport::WaitFor(c.Cleared)) << c.SQL;
    }
    dm->SaveAndCommit();
    const int id = dm->Header().POID;
    // The 0 held in the module for shipment and term is stored as null; coalesce lets a default
    // template of 0 match a null column too.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO where POID = %1 and SHIPVIA is null and TERMID is null and "
                                  "coalesce(TEMPLATEID, 0) = %2")
                       .arg(id)
                       .arg(defaultTemplate)),
              1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PODET where POID = %1 and DEPTID is null").arg(id)), 1);
}

} // namespace purchasetest
