// Purchase orders and requisitions through their modules: amounts and taxes worked exactly from
// the lines, what a save writes and what a failed one leaves, closing and receiving, lines taken
// from requisitions with the quantities both sides count, two clerks at once, and the lists'
// guarded deletions.

#include "PurchaseFixture.h"
#include "support/IndonesianMessages.h"
#include "purchase/PurchaseDocumentText.h"
#include "PurchaseOrderFixture.h"
#include "support/ScopedPreferences.h"
#include "support/ScriptedDialogs.h"

#include "core/PreferenceData.h"

#include "core/ProjectResourceString.h"
#include "fb/IBDatabase.h"
#include "purchase/PurchaseOrderDM.h"
#include "purchase/PurchaseOrderText.h"
#include "core/PurchaseText.h"
#include "purchase/RequisitionDM.h"
#include "sales/SalesDocumentDM.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace ProjectResourceString;
using namespace purchasetest;
using testsupport::SecondUser;

namespace {


TEST_F(PurchaseOrderTest, AnOrderStoresItsLinesAmountsAndTaxesExactly)
{
    auto dm = NewOrder({{"A", "10", "1000"}, {"B", "3", "333.3333"}});
    dm->SetLineDiscount(0, QStringLiteral("10"));
    const QString proposed = dm->PONumberText;
    const TPurchaseOrderHeader& h = dm->Header();
    EXPECT_EQ(dm->Line(0).Amount, C("9000"));
    EXPECT_EQ(dm->Line(1).Amount, C("999.9999"));
    EXPECT_EQ(h.SubTotal, C("9999.9999"));
    EXPECT_EQ(h.Tax1Amount, C("1000"));   // 9,999.9999 x 10 %, halves away from zero
    EXPECT_EQ(h.POAmount, C("10999.9999"));
    dm->SaveAndCommit();
    const int id = dm->Header().POID;
    dm.reset();
    EXPECT_EQ(Text(QStringLiteral("select PONO from PO where POID = %1").arg(id)), proposed);
    EXPECT_EQ(Read(QStringLiteral("select POAMOUNT from PO where POID = %1").arg(id)), C("10999.9999"));
    EXPECT_EQ(Read(QStringLiteral("select TAX1AMOUNT from PO where POID = %1").arg(id)), C("1000"));
    EXPECT_EQ(Read(QStringLiteral("select sum(TAXABLEAMOUNT1) from PODET where POID = %1").arg(id)), C("9999.9999"));
    EXPECT_EQ(Read(QStringLiteral("select min(SEQ) from PODET where POID = %1").arg(id)), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from TRANSHISTORY where TRANSACTIONID = (select TRANSACTIONID "
                                  "from PO where POID = %1)")
                       .arg(id)),
              C("1"));
}

TEST_F(PurchaseOrderTest, TaxesFollowInclusivePricesDiscountsAndForeignRates)
{
    struct Case {
        const char* Name;
        int Vendor;
        bool Inclusive;
        const char* Discount;
        const char* Tax1;      // home currency
        const char* Total;     // order currency
    };
    const Case cases[] = {
        {"exclusive", Vendor, false, nullptr, "100", "1100"},
        {"inclusive", Vendor, true, nullptr, "90.9091", "1000"},
        {"cash discount", Vendor, false, "100", "90", "990"},
        {"dollars at 15,000", DollarVendor, false, nullptr, "1500000", "1100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto dm = NewOrder({{"A", "1", "1000"}}, c.Vendor);
        dm->SetInclusiveTax(c.Inclusive);
        if (c.Discount)
            dm->SetCashDiscount(C(c.Discount));
        EXPECT_EQ(dm->Header().Tax1Amount, C(c.Tax1));
        EXPECT_EQ(dm->Header().POAmount, C(c.Total));
        dm->SaveAndCommit();
        const int id = dm->Header().POID;
        dm.reset();
        EXPECT_EQ(Read(QStringLiteral("select TAX1AMOUNT from PO where POID = %1").arg(id)), C(c.Tax1));
        EXPECT_EQ(Read(QStringLiteral("select POAMOUNT from PO where POID = %1").arg(id)), C(c.Total));
    }
}

// An order whose stored tax was replaced on opening (it lay more than one unit off the lines)
// is saved with a total that agrees with the tax it now carries: the subtotal comes from the
// lines, never back from the stored total.
TEST_F(PurchaseOrderTest, AReplacedTaxNeverLeavesATotalThatDisagreesWithIt)
{
    const int id = SavedOrder({{"A", "1", "1000"}});
    ExecCommit(QStringLiteral("update PO set TAX1AMOUNT = 150, POAMOUNT = 1150 where POID = %1").arg(id));
    auto dm = Order(id);
    EXPECT_EQ(dm->Header().Tax1Amount, C("100"));
    EXPECT_EQ(dm->Header().SubTotal, C("1000"));
    EXPECT_EQ(dm->Header().POAmount, C("1100"));
    dm->SetDescription(QStringLiteral("checked"));
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select TAX1AMOUNT from PO where POID = %1").arg(id)), C("100"));
    EXPECT_EQ(Read(QStringLiteral("select POAMOUNT from PO where POID = %1").arg(id)), C("1100"));
    // A stored tax within one unit of the lines' stays as it was typed, and the total with it.
    ExecCommit(QStringLiteral("update PO set TAX1AMOUNT = 100.5, POAMOUNT = 1100.5 where POID = %1").arg(id));
    auto again = Order(id);
    EXPECT_EQ(again->Header().Tax1Amount, C("100.5"));
    EXPECT_EQ(again->Header().POAmount, C("1100.5"));
}

// A stored tax within one unit of what the lines give is kept as stored through every
// recomputation of the order's totals, and the total with it, while a cash discount typed stays
// what was typed: an order of 1,006 stored with a tax of 100 (its lines give 100.6) keeps 100
// when its freight changes and when it is saved; a typed discount of 50 takes the tax to 95.6,
// more than a unit off; a price changed after it keeps the discount of 50, and a tax stored as
// 95.7 stays 95.7 where the lines give 95.75.
TEST_F(PurchaseOrderTest, AStoredTaxWithinOneUnitIsKeptThroughTheRecomputedTotals)
{
    const int id = SavedOrder({{"A", "1", "1006"}});
    const QString stored = QStringLiteral("select %1 from PO where POID = %2");
    ASSERT_EQ(Read(stored.arg(QStringLiteral("TAX1AMOUNT")).arg(id)), C("100.6"));
    ExecCommit(QStringLiteral("update PO set TAX1AMOUNT = 100, POAMOUNT = 1106 where POID = %1").arg(id));
    struct Step {
        const char* Name;
        std::function<void(TdmPurchaseOrder&)> Change;
        const char* Discount;
        const char* Tax1;
        const char* Total;
    };
    const Step steps[] = {
        {"opened", [](TdmPurchaseOrder&) {}, "0", "100", "1106"},
        {"freight",
         [](TdmPurchaseOrder& o) {
             o.SetFreight(C("10"));
             o.SetFreightAccnt(QString(Accounts::FreightExpense));
         },
         "0", "100", "1116"},
        {"saved and opened", [](TdmPurchaseOrder&) {}, "0", "100", "1116"},
        {"discount typed", [](TdmPurchaseOrder& o) { o.SetCashDiscount(C("50")); }, "50", "95.6", "1061.6"},
        {"price after the discount", [](TdmPurchaseOrder& o) { o.SetLinePrice(0, C("1007")); }, "50", "95.7", "1062.7"},
        {"saved, opened and repriced", [](TdmPurchaseOrder& o) { o.SetLinePrice(0, C("1007.5")); }, "50", "95.7", "1063.2"},
    };
    std::unique_ptr<TdmPurchaseOrder> dm;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Name);
        if (!dm || QByteArray(s.Name).startsWith("saved")) {
            if (dm)
                dm->SaveAndCommit();
            dm = Order(id);
        }
        s.Change(*dm);
        const TPurchaseOrderHeader& h = dm->Header();
        EXPECT_EQ(h.CashDiscount, C(s.Discount));
        EXPECT_EQ(h.Tax1Amount, C(s.Tax1));
        EXPECT_EQ(h.POAmount, C(s.Total));
    }
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Read(stored.arg(QStringLiteral("CASHDISCOUNT")).arg(id)), C("50"));
    EXPECT_EQ(Read(stored.arg(QStringLiteral("TAX1AMOUNT")).arg(id)), C("95.7"));
    EXPECT_EQ(Read(stored.arg(QStringLiteral("POAMOUNT")).arg(id)), C("1063.2"));
}

// A stored tax the lines no longer give puts the order into edit when it is opened: saved
// without any other change, the order stores the tax and the total that follows it. A stored
// tax within one unit of the lines' leaves the order as it is; so does an order the clerk may
// not change (closed), which only shows the figures.
TEST_F(PurchaseOrderTest, AnOrderWhoseStoredTaxWasReplacedStoresItAtTheNextSave)
{
    const int id = SavedOrder({{"A", "1", "1000"}});
    ExecCommit(QStringLiteral("update PO set TAX1AMOUNT = 150, POAMOUNT = 1150 where POID = %1").arg(id));
    auto dm = Order(id);
    EXPECT_TRUE(dm->IsModified());
    EXPECT_EQ(dm->Header().Tax1Amount, C("100"));
    EXPECT_EQ(dm->Header().POAmount, C("1100"));
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select TAX1AMOUNT from PO where POID = %1").arg(id)), C("100"));
    EXPECT_EQ(Read(QStringLiteral("select POAMOUNT from PO where POID = %1").arg(id)), C("1100"));

    ExecCommit(QStringLiteral("update PO set TAX1AMOUNT = 101, POAMOUNT = 1101 where POID = %1").arg(id));
    auto within = Order(id);
    EXPECT_FALSE(within->IsModified());
    EXPECT_EQ(within->Header().Tax1Amount, C("101"));
    EXPECT_FALSE(within->SaveOrder());
    within.reset();
    EXPECT_EQ(Read(QStringLiteral("select TAX1AMOUNT from PO where POID = %1").arg(id)), C("101"));

    ExecCommit(QStringLiteral("update PO set TAX1AMOUNT = 150, POAMOUNT = 1150, CLOSED = 1 where POID = %1").arg(id));
    auto closed = Order(id);
    EXPECT_FALSE(closed->IsModified());
    EXPECT_EQ(closed->Header().POAmount, C("1100"));
    closed->SaveAndCommit();
    closed.reset();
    EXPECT_EQ(Read(QStringLiteral("select TAX1AMOUNT from PO where POID = %1").arg(id)), C("150"));
}

// A stored tax of 0 where the lines give 0.5 is within one unit: the order opens as it is
// stored, not changed. Once the clerk changes it, the order carries the tax its lines give; so
// does an order stored without tax that is made taxed.
TEST_F(PurchaseOrderTest, AStoredTaxOfZeroWithinOneUnitOpensAsStored)
{
    const int id = SavedOrder({{"A", "1", "5"}});
    ExecCommit(QStringLiteral("update PO set TAX1AMOUNT = 0, POAMOUNT = 5 where POID = %1").arg(id));
    auto dm = Order(id);
    EXPECT_FALSE(dm->IsModified());
    EXPECT_EQ(dm->Header().Tax1Amount, Currency());
    EXPECT_EQ(dm->Header().POAmount, C("5"));
    EXPECT_FALSE(dm->SaveOrder());
    dm->SetLinePrice(0, C("6"));
    EXPECT_EQ(dm->Header().Tax1Amount, C("0.6"));
    EXPECT_EQ(dm->Header().POAmount, C("6.6"));
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select TAX1AMOUNT from PO where POID = %1").arg(id)), C("0.6"));

    ExecCommit(QStringLiteral("update PO set VENDORISTAXABLE = 0, TAX1AMOUNT = 0, POAMOUNT = 6 where POID = %1").arg(id));
    auto untaxed = Order(id);
    EXPECT_FALSE(untaxed->IsModified());
    EXPECT_EQ(untaxed->Header().POAmount, C("6"));
    untaxed->SetVendorIsTaxable(true);
    EXPECT_EQ(untaxed->Header().Tax1Amount, C("0.6"));
    EXPECT_EQ(untaxed->Header().POAmount, C("6.6"));
    untaxed->Cancel();
}

// The order's figures at their ties (a fifth decimal of exactly 5), worked by hand: the taxes in
// the home currency go half away from zero; the cash discount of a formula and the taxes back in
// the order's currency go to the even last digit.
TEST_F(PurchaseOrderTest, TheOrdersFiguresRoundTheirTiesAsEachFigureSays)
{
    struct Case {
        const char* Name;
        int Vendor;
        const char* Price;          // one A at this price
        const char* Formula;        // cash discount formula, or nullptr
        const char* Discount;       // cash discount amount typed, or nullptr
        const char* CashDiscount;   // expected
        const char* Tax1;           // home currency
        const char* Tax1Doc;        // order currency
        const char* Total;
    };
    const Case cases[] = {
        // 1,000.0005 x 10 % = 100.00005
        {"home tax away from zero", Vendor, "1000.0005", nullptr, nullptr, "0", "100.0001", "100.0001", "1100.0006"},
        // 1,000 x 10 % x 999.9985 / 1,000 = 99.99985
        {"discounted tax away from zero", Vendor, "1000", nullptr, "0.0015", "0.0015", "99.9999", "99.9999", "1099.9984"},
        // 1,000.01 x (10 % + 90 % x 5 %) = 145.00145; the tax 10 % of 855.0086 = 85.50086
        {"formula discount to even", Vendor, "1000.01", "10+5", nullptr, "145.0014", "85.5009", "85.5009", "940.5095"},
        // 1,000.0005 dollars x 15,000 x 10 % = 1,500,000.75; back at 15,000: 100.00005
        {"tax in dollars to even", DollarVendor, "1000.0005", nullptr, nullptr, "0", "1500000.75", "100", "1100.0005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto dm = NewOrder({{"A", "1", c.Price}}, c.Vendor);
        if (c.Formula)
            dm->SetCashDiscPC(QString::fromLatin1(c.Formula));
        if (c.Discount)
            dm->SetCashDiscount(C(c.Discount));
        const TPurchaseOrderHeader& h = dm->Header();
        EXPECT_EQ(h.CashDiscount, C(c.CashDiscount));
        EXPECT_EQ(h.Tax1Amount, C(c.Tax1));
        EXPECT_EQ(h.Tax1DocAmount, C(c.Tax1Doc));
        EXPECT_EQ(h.POAmount, C(c.Total));
        dm->SaveAndCommit();
        const int id = h.POID;
        dm.reset();
        EXPECT_EQ(Read(QStringLiteral("select CASHDISCOUNT from PO where POID = %1").arg(id)), C(c.CashDiscount));
        EXPECT_EQ(Read(QStringLiteral("select TAX1AMOUNT from PO where POID = %1").arg(id)), C(c.Tax1));
        EXPECT_EQ(Read(QStringLiteral("select POAMOUNT from PO where POID = %1").arg(id)), C(c.Total));
    }
}

// Two clerks on one order: the first clerk's window holds the order when the second changes its
// description and a quantity and saves. The first clerk's change of the description is stopped
// with the notice and he sees the second clerk's order; his change typed again is stored on it.
// The module's own save is no other clerk's change; a module without a window is refused with
// the message.
TEST_F(PurchaseOrderTest, AnOrderAnotherClerkSavedIsShownAgainBeforeTheClerksChange)
{
    const int id = SavedOrder({{"A", "4", "1000"}});
    testsupport::ScriptedDialogs dialogs;
    auto db2 = testsupport::OpenCompany(Company.Path());
    auto mine = Order(id);
    mine->InformRefreshToUser = true;
    int reloaded = 0;
    mine->OnOrderReloaded = [&] { ++reloaded; };
    QTest::qWait(300); // the events' first answer
    {
        auto theirs = Order(id, Vendor, db2.get());
        theirs->SetDescription(QStringLiteral("theirs"));
        theirs->SetLineQuantity(0, C("6"));
        theirs->SaveAndCommit();
    }
    ASSERT_TRUE(testsupport::WaitFor([&] { return mine->ChangedByAnotherUser(); }));
    dialogs.Answer(mrOk);
    EXPECT_THROW(mine->SetDescription(QStringLiteral("mine")), EAbort) << "stopped silently";
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(dialogs.Messages()[0], MSG_TRANSACTIONHASCAHANGED.Text());
    EXPECT_EQ(dialogs.Questions()[0].type, TMsgDlgType::mtInformation);
    EXPECT_EQ(reloaded, 1);
    EXPECT_TRUE(mine->Reloaded());
    EXPECT_FALSE(mine->ChangedByAnotherUser());
    EXPECT_EQ(mine->Header().Description, QStringLiteral("theirs"));
    EXPECT_EQ(mine->Line(0).Quantity, C("6"));
    EXPECT_EQ(mine->Header().POAmount, C("6600"));
    EXPECT_FALSE(mine->IsModified());
    mine->SetDescription(QStringLiteral("mine"));
    mine->SaveAndCommit();
    EXPECT_EQ(Text(QStringLiteral("select DESCRIPTION from PO where POID = %1").arg(id)), QStringLiteral("mine"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from PODET where POID = %1").arg(id)), C("6"));
    EXPECT_EQ(Read(QStringLiteral("select POAMOUNT from PO where POID = %1").arg(id)), C("6600"));

    QTest::qWait(300); // its own event
    mine->SetDescription(QStringLiteral("mine again"));
    mine->SaveAndCommit();
    EXPECT_EQ(dialogs.Messages().size(), 1) << "its own save told nothing";
    EXPECT_EQ(Text(QStringLiteral("select DESCRIPTION from PO where POID = %1").arg(id)), QStringLiteral("mine again"));

    auto plain = Order(id);
    {
        auto theirs = Order(id, Vendor, db2.get());
        theirs->SetDescription(QStringLiteral("theirs again"));
        theirs->SaveAndCommit();
    }
    EXPECT_EQ(MessageOf([&] { plain->SetDescription(QStringLiteral("plain")); }), MSG_TRANSACTIONHASCAHANGED.Text());
    EXPECT_EQ(plain->Header().Description, QStringLiteral("theirs again"));
    plain->SetDescription(QStringLiteral("plain"));
    plain->SaveAndCommit();
    EXPECT_EQ(Text(QStringLiteral("select DESCRIPTION from PO where POID = %1").arg(id)), QStringLiteral("plain"));
    EXPECT_EQ(dialogs.Remaining(), 0);
}

TEST_F(PurchaseOrderTest, EntryRulesRefuseWhatTheOrderCannotHold)
{
    auto dm = NewOrder({{"A", "1", "1000"}});
    EXPECT_EQ(MessageOf([&] { dm->SetVendorID(DollarVendor); }),
              Format(MSG_SO_CUSTOMER_HAS_LINES.Text(), {STR_VENDOR.Text()}));
    EXPECT_EQ(MessageOf([&] { dm->AppendLine(QStringLiteral("-1")); }),
              Format(MSG_CANNOTUSED.Text(), {strDownPayment.Text()}));
    EXPECT_EQ(MessageOf([&] { dm->SetLineQuantity(0, C("0")); }),
              Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    const QString over100 = QStringLiteral("Discount must be less than or same as 100%");
    EXPECT_EQ(MessageOf([&] { dm->SetLineDiscount(0, QStringLiteral("120")); }), over100);
    EXPECT_EQ(MessageOf([&] { dm->SetCashDiscPC(QStringLiteral("120")); }), over100);
    EXPECT_EQ(MessageOf([&] { dm->SetCashDiscPC(QStringLiteral("10+101")); }), over100);
    EXPECT_EQ(dm->Header().CashDiscount, Currency());
    EXPECT_TRUE(dm->Header().CashDiscPC.isEmpty());
    dm->SetCashDiscount(C("1000.0001"));
    EXPECT_EQ(MessageOf([&] { dm->SaveOrder(); }), MSG_SO_DISCOUNT_OVER_SUBTOTAL.Text());
    dm->SetCashDiscount(C("0"));
    dm->SetFreight(C("50"));
    EXPECT_EQ(MessageOf([&] { dm->SaveOrder(); }), MSG_PO_FREIGHT_ACCOUNT_EMPTY.Text());
    dm->SetFreightAccnt(QString(Accounts::FreightExpense));
    EXPECT_EQ(MessageOf([&] { dm->SetFreightAccnt(QString(Accounts::Payable)); }),
              Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("Account '2101'")}));
    dm->PONumberText = QStringLiteral("PO'1");
    EXPECT_NE(MessageOf([&] { dm->SaveOrder(); }), QStringLiteral("<no error>"));
    dm->PONumberText = QStringLiteral("PO-1");
    // A unit of ratio 10 multiplies the price by 10.
    dm->SetLineUnit(0, QStringLiteral("BOX"));
    EXPECT_EQ(dm->Line(0).UnitPrice, C("10000"));
    EXPECT_EQ(dm->Line(0).UnitRatio, C("10"));
    EXPECT_TRUE(dm->SaveOrder());
    EXPECT_EQ(ReadIn(dm->WorkTransaction(), QStringLiteral("select POAMOUNT from PO where PONO = 'PO-1'")), C("11050"));

    auto empty = Order(-1, 0);
    empty->SetDescription(QStringLiteral("no vendor yet"));
    EXPECT_EQ(MessageOf([&] { empty->SaveOrder(); }), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_VENDOR.Text()}));
    empty->SetVendorID(Vendor);
    EXPECT_EQ(MessageOf([&] { empty->SaveOrder(); }), Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
}

// The stored next number is held by another clerk's save: the order's save gives up after its
// header and lines were written, and nothing of it is in the database; the next save stores it.
TEST_F(PurchaseOrderTest, ASaveFailingHalfWayStoresNothing)
{
    auto dm = NewOrder({{"A", "2", "5000"}, {"B", "1", "2500"}});
    {
        SecondUser other(Company.Path(), QStringLiteral("update or insert into NEXTINVOICENUMBER (MODULEID, NEXTNUMBER) "
                                                        "values (1, 'PO-HELD') matching (MODULEID)"));
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), MSG_NEXTNUMBER_BUSY.Text());
        EXPECT_EQ(ReadIn(dm->WorkTransaction(), QStringLiteral("select count(*) from PO")), C("0"));
        EXPECT_EQ(ReadIn(dm->WorkTransaction(), QStringLiteral("select count(*) from PODET")), C("0"));
        EXPECT_EQ(ReadIn(dm->WorkTransaction(), QStringLiteral("select count(*) from TRANSHISTORY")), C("0"));
        EXPECT_EQ(dm->LineCount(), 2);
        EXPECT_TRUE(dm->IsNewOrder());
    }
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PODET")), C("2"));
    EXPECT_EQ(Read(QStringLiteral("select POAMOUNT from PO")), C("13750"));
}

TEST_F(PurchaseOrderTest, AnOrderBeingChangedIsHeldFromOtherClerks)
{
    const int id = SavedOrder({{"A", "4", "1000"}});
    auto db2 = testsupport::OpenCompany(Company.Path());
    auto first = Order(id);
    auto second = Order(id, Vendor, db2.get());
    first->SetLineQuantity(0, C("5"));
    EXPECT_EQ(MessageOf([&] { second->SetLineQuantity(0, C("6")); }), MSG_CANNOT_LOCKED.Text());
    first->SaveAndCommit();
    // The first clerk's order is read again at the second's next change, which he makes again.
    EXPECT_EQ(MessageOf([&] { second->SetDescription(QStringLiteral("after the first")); }),
              MSG_TRANSACTIONHASCAHANGED.Text());
    EXPECT_EQ(second->Line(0).Quantity, C("5"));
    second->SetDescription(QStringLiteral("after the first"));
    second->SaveAndCommit();
    second.reset();
    first.reset();
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from PODET where POID = %1").arg(id)), C("5"));
    EXPECT_EQ(Read(QStringLiteral("select POAMOUNT from PO where POID = %1").arg(id)), C("5500"));
}

// A clerk changes a line of an order another clerk changed meanwhile: the order is read again
// when the edit begins, and a line the other clerk removed is not swapped for the one that took
// its place.
TEST_F(PurchaseOrderTest, ALineAnotherClerkRemovedIsNotSwappedForTheNext)
{
    const int id = SavedOrder({{"A", "4", "1000"}, {"B", "5", "100"}});
    auto db2 = testsupport::OpenCompany(Company.Path());
    auto first = Order(id);
    {
        auto second = Order(id, Vendor, db2.get());
        second->DeleteLine(0);
        second->SaveAndCommit();
    }
    // The first clerk still sees A on the first row and types its quantity: he is told, and sees
    // the order as the other clerk left it.
    ASSERT_EQ(first->Line(0).ItemNo, QStringLiteral("A"));
    EXPECT_EQ(MessageOf([&] { first->SetLineQuantity(0, C("7")); }), MSG_TRANSACTIONHASCAHANGED.Text());
    ASSERT_EQ(first->LineCount(), 1);
    EXPECT_EQ(first->Line(0).ItemNo, QStringLiteral("B"));
    EXPECT_EQ(first->Line(0).Quantity, C("5"));
    first->SaveAndCommit();
    first.reset();
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from PODET where POID = %1 and ITEMNO = 'B'").arg(id)), C("5"));
    // Lines the other clerk moved: the clerk is told, and his change typed again on the row he
    // now sees lands on the line he means.
    const int other = SavedOrder({{"A", "4", "1000"}, {"B", "5", "100"}});
    auto third = Order(other);
    {
        auto fourth = Order(other, Vendor, db2.get());
        fourth->DeleteLine(0);
        fourth->AppendLine(QStringLiteral("A"));
        fourth->SaveAndCommit();
    }
    ASSERT_EQ(third->Line(1).ItemNo, QStringLiteral("B"));
    EXPECT_EQ(MessageOf([&] { third->SetLineQuantity(1, C("8")); }), MSG_TRANSACTIONHASCAHANGED.Text());
    ASSERT_EQ(third->Line(0).ItemNo, QStringLiteral("B"));
    third->SetLineQuantity(0, C("8"));
    third->SaveAndCommit();
    third.reset();
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from PODET where POID = %1 and ITEMNO = 'B'").arg(other)), C("8"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from PODET where POID = %1 and ITEMNO = 'A'").arg(other)), C("1"));
}

// Goods received on a line: it keeps its item and unit, is neither deleted nor cut to what came
// in, also when the receipt is committed while the clerk is changing the order.
TEST_F(PurchaseOrderTest, AReceivedLineIsNeitherChangedAwayNorCutBelowWhatCameIn)
{
    const int id = SavedOrder({{"A", "10", "1000"}, {"B", "5", "100"}});
    Receive(id, 0, "4");
    auto dm = Order(id);
    EXPECT_EQ(dm->Line(0).QtyRecv, C("4"));
    EXPECT_EQ(MessageOf([&] { dm->SetLineItem(0, QStringLiteral("B")); }),
              Format(MSG_PO_ITEM_RECEIVED.Text(), {QStringLiteral("'A'")}));
    EXPECT_EQ(MessageOf([&] { dm->SetLineUnit(0, QStringLiteral("BOX")); }),
              Format(MSG_PO_ITEM_RECEIVED.Text(), {STR_PO_LINE_UNIT.Text()}));
    EXPECT_EQ(MessageOf([&] { dm->DeleteLine(0); }), Format(MSG_PO_RECEIVED_LINE.Text(), {QStringLiteral("A")}));
    EXPECT_EQ(MessageOf([&] { dm->SetLineQuantity(0, C("4")); }),
              Format(MSG_PO_ITEM_RECEIVED.Text(), {STR_QTY.Text()}));
    dm->SetLineQuantity(0, C("6"));
    // Meanwhile a receipt takes three more of the first line: the order is refused whole.
    Receive(id, 0, "3");
    EXPECT_NE(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from PODET where POID = %1 and SEQ = 0").arg(id)), C("10"));
    EXPECT_EQ(Read(QStringLiteral("select POAMOUNT from PO where POID = %1").arg(id)), C("11550"));
    // Everything received: the order is fully received at once and refuses every change.
    Receive(id, 0, "3");
    Receive(id, 1, "5");
    EXPECT_EQ(Read(QStringLiteral("select PROCEED from PO where POID = %1").arg(id)), C("1"));
    auto done = Order(id);
    EXPECT_TRUE(done->Header().Proceed);
    EXPECT_EQ(MessageOf([&] { done->SetDescription(QStringLiteral("again")); }), MSG_PO_EDIT_FULL_RECEIVED.Text());
    EXPECT_EQ(MessageOf([&] { done->SetClosed(false); }), MSG_PO_EDIT_FULL_RECEIVED.Text());
}

// The receipts and invoices write what came in on the lines; the order turns fully received the
// moment its last line is in, without waiting for a clerk to save it again, and turns back when a
// receipt is taken away.
TEST_F(PurchaseOrderTest, AnOrderIsFullyReceivedTheMomentItsLastLineComesIn)
{
    const int id = SavedOrder({{"A", "10", "1000"}, {"B", "5", "100"}});
    const QString proceed = QStringLiteral("select coalesce(PROCEED, 0) from PO where POID = %1").arg(id);
    Receive(id, 0, "10");
    EXPECT_EQ(Read(proceed), C("0"));
    Receive(id, 1, "4");
    EXPECT_EQ(Read(proceed), C("0"));
    Receive(id, 1, "1");
    EXPECT_EQ(Read(proceed), C("1"));
    {
        TdmPurchaseOrders list(nullptr, nullptr, Clerk, Db.get());
        list.ConnectDatabase();
        list.ApplyFilter();
        ASSERT_EQ(list.Rows().size(), 1u);
        EXPECT_EQ(list.Rows()[0].Status, STR_FULLRECV.Text());
    }
    {
        auto done = Order(id);
        EXPECT_EQ(MessageOf([&] { done->AppendLine(QStringLiteral("A")); }), MSG_PO_EDIT_FULL_RECEIVED.Text());
        EXPECT_EQ(MessageOf([&] { done->SetDescription(QStringLiteral("more")); }), MSG_PO_EDIT_FULL_RECEIVED.Text());
    }
    // A receipt of the second line is deleted: the order is open again, and takes changes.
    Receive(id, 1, "-5");
    EXPECT_EQ(Read(proceed), C("0"));
    auto open = Order(id);
    open->SetDescription(QStringLiteral("waiting for B"));
    open->SaveAndCommit();
    open.reset();
    EXPECT_EQ(Read(proceed), C("0"));
    EXPECT_EQ(Text(QStringLiteral("select DESCRIPTION from PO where POID = %1").arg(id)), QStringLiteral("waiting for B"));
}

TEST_F(PurchaseOrderTest, ClosingAnOrderAndReopeningWhatWasNotReceived)
{
    const int id = SavedOrder({{"A", "10", "1000"}, {"B", "5", "100"}});
    Receive(id, 1, "5");
    auto dm = Order(id);
    dm->SetClosed(true);
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select sum(CLOSED) from PODET where POID = %1").arg(id)), C("2"));
    auto closed = Order(id);
    EXPECT_EQ(MessageOf([&] { closed->SetDescription(QStringLiteral("x")); }), MSG_PO_EDIT_CLOSED.Text());
    EXPECT_EQ(MessageOf([&] { closed->AppendLine(QStringLiteral("B")); }), MSG_PO_EDIT_CLOSED.Text());
    closed.reset();
    auto reopen = Order(id);
    reopen->SetClosed(false);
    EXPECT_FALSE(reopen->Line(0).Closed);
    EXPECT_TRUE(reopen->Line(1).Closed);   // received in full, it stays closed
    reopen->SetDescription(QStringLiteral("reopened"));
    reopen->SaveAndCommit();
    reopen.reset();
    EXPECT_EQ(Read(QStringLiteral("select CLOSED from PO where POID = %1").arg(id)), C("0"));
    // Closing the last open line closes the order.
    auto line = Order(id);
    line->SetLineClosed(0, true);
    EXPECT_TRUE(line->Header().Closed);
}

// The refusal to delete an order that has a down payment names the order in the clerk's language
// (Indonesian on a new installation).
TEST_F(PurchaseOrderTest, TheDownPaymentRefusalNamesTheOrderInTheClerksLanguage)
{
    const int paid = SavedOrder({{"B", "1", "500"}});
    ExecCommit(QStringLiteral("insert into APCHEQ (CHEQUEID, SEQUENCENO, VENDORID) values (900, 'PAY-900', %1)").arg(Vendor));
    ExecCommit(QStringLiteral("insert into APPOCHQ (CHEQUEID, POID, POCHEQID) values (900, %1, 900)").arg(paid));
    const QString paidNo = Text(QStringLiteral("select PONO from PO where POID = %1").arg(paid));
    testsupport::ScopedIndonesianMessages indonesian;
    TdmPurchaseOrders list(nullptr, nullptr, Clerk, Db.get());
    list.ConnectDatabase();
    const QString refusal = MessageOf([&] { list.DeleteOrder(paid); });
    EXPECT_TRUE(refusal.contains(QStringLiteral("No. Pesanan Pembelian : ") + paidNo)) << refusal.toStdString();
    EXPECT_FALSE(refusal.contains(QStringLiteral("Purchase Order No")));
}

TEST_F(PurchaseOrderTest, ListsShowStatusAndDeleteOnlyWhatNothingUses)
{
    const int free = SavedOrder({{"A", "1", "1000"}});
    const int billed = SavedOrder({{"A", "2", "1000"}});
    const int paid = SavedOrder({{"B", "1", "500"}});
    Receive(billed, 0, "2");
    const int invoice = SavedInvoice("A", "2", "1000");
    ExecCommit(QStringLiteral("update APITMDET set POID = %1, POSEQ = 0 where APINVOICEID = %2").arg(billed).arg(invoice));
    ExecCommit(QStringLiteral("update PO set PROCEED = 1 where POID = %1").arg(billed));
    ExecCommit(QStringLiteral("insert into APCHEQ (CHEQUEID, SEQUENCENO, VENDORID) values (900, 'PAY-900', %1)").arg(Vendor));
    ExecCommit(QStringLiteral("insert into APPOCHQ (CHEQUEID, POID, POCHEQID) values (900, %1, 900)").arg(paid));

    TdmPurchaseOrders list(nullptr, nullptr, Clerk, Db.get());
    list.ConnectDatabase();
    list.ApplyFilter();
    ASSERT_EQ(list.Rows().size(), 3u);
    for (const auto& r : list.Rows())
        EXPECT_EQ(r.Status, r.POID == billed ? STR_FULLRECV.Text() : STR_ONPROCESS.Text());
    const QString billedNo = Text(QStringLiteral("select PONO from PO where POID = %1").arg(billed));
    const QString paidNo = Text(QStringLiteral("select PONO from PO where POID = %1").arg(paid));
    EXPECT_EQ(MessageOf([&] { list.DeleteOrder(billed); }),
              Format(MSG_PO_DELETE_USED.Text(), {Format(PurchaseDocumentText::ORDER_NAMED.Text(), {billedNo})}));
    EXPECT_EQ(MessageOf([&] { list.DeleteOrder(paid); }),
              Format(MSG_PO_DELETE_DOWN_PAYMENT.Text(), {Format(PurchaseDocumentText::ORDER_NO_NAMED.Text(), {paidNo})}));
    bool asked = false;
    list.OnConfirmDel = [&](const QString&, bool& yes) {
        asked = true;
        yes = false;
    };
    EXPECT_FALSE(list.DeleteOrder(free));
    EXPECT_TRUE(asked);
    list.OnConfirmDel = nullptr;
    EXPECT_TRUE(list.DeleteOrder(free));
    EXPECT_FALSE(list.DeleteOrder(free));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO")), C("2"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PODET where POID = %1").arg(free)), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PODET where POID = %1").arg(billed)), C("1"));
    // An order another clerk holds is not deleted.
    auto held = Order(paid);
    held->SetDescription(QStringLiteral("held"));
    ExecCommit(QStringLiteral("delete from APPOCHQ"));
    EXPECT_EQ(MessageOf([&] { list.DeleteOrder(paid); }), MSG_CANNOT_LOCKED.Text());
}

// The list deletes only what it shows, names the return that uses an order, and a row another
// clerk holds during the deletion (a line) is refused as the order being held, nothing deleted.
TEST_F(PurchaseOrderTest, TheListDeletesOnlyItsOwnOrdersAndNamesEveryRefusal)
{
    const int shown = SavedOrder({{"A", "1", "1000"}});
    const int hidden = SavedOrder({{"A", "2", "1000"}});
    const int returned = SavedOrder({{"B", "1", "500"}});
    ExecCommit(QStringLiteral("update PO set CLOSED = 1 where POID = %1").arg(hidden));
    ExecCommit(QStringLiteral("insert into APRETURN (APRETURNID, INVOICENO) values (80, 'PR-80')"));
    ExecCommit(QStringLiteral("insert into APRETDET (APRETURNID, SEQ, POID) values (80, 0, %1)").arg(returned));
    const QString returnedNo = Text(QStringLiteral("select PONO from PO where POID = %1").arg(returned));

    TdmPurchaseOrders list(nullptr, nullptr, Clerk, Db.get());
    list.ConnectDatabase();
    TPurchaseOrderListFilter onProcess;
    onProcess.Closed = false;
    onProcess.FullReceived = false;
    list.ApplyFilter(onProcess);
    ASSERT_EQ(list.Rows().size(), 2u);
    // The closed order is not in the list: nothing happens to it.
    EXPECT_FALSE(list.DeleteOrder(hidden));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO where POID = %1").arg(hidden)), 1);
    EXPECT_EQ(MessageOf([&] { list.DeleteOrder(returned); }), Format(MSG_PO_DELETE_RETURN.Text(), {returnedNo}));
    {
        SecondUser other(Company.Path(), QStringLiteral("update PODET set QUANTITY = QUANTITY where POID = %1").arg(shown));
        EXPECT_EQ(MessageOf([&] { list.DeleteOrder(shown); }), MSG_CANNOT_LOCKED.Text());
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PODET where POID = %1").arg(shown)), 1);
    EXPECT_TRUE(list.DeleteOrder(shown));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO")), 2);
    // The document exchange asks for one order by its key, whatever its status.
    TPurchaseOrderListFilter one;
    one.POID = hidden;
    list.ApplyFilter(one);
    ASSERT_EQ(list.Rows().size(), 1u);
    EXPECT_TRUE(list.DeleteOrder(hidden));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO where POID = %1").arg(hidden)), 0);
}

// ---- requisitions

// A clerk changes a line of a requisition another clerk changed meanwhile: a line the other
// clerk removed is not swapped for the one that took its place.
TEST_F(PurchaseOrderTest, ARequisitionLineAnotherClerkRemovedIsNotSwappedForTheNext)
{
    int id = 0;
    {
        auto req = Requisition();
        req->AppendLine(QStringLiteral("A"));
        req->SetLineQuantity(0, C("4"));
        req->AppendLine(QStringLiteral("B"));
        req->SetLineQuantity(1, C("5"));
        req->SaveAndCommit();
        id = req->Header().ReqID;
    }
    auto db2 = testsupport::OpenCompany(Company.Path());
    auto first = Requisition(id);
    {
        TDMRequisition second(nullptr, Clerk, nullptr, db2.get());
        second.ConnectDatabase();
        second.OpenRequisition(id);
        second.DeleteLine(0);
        second.SaveAndCommit();
    }
    ASSERT_EQ(first->Line(0).ItemNo, QStringLiteral("A"));
    EXPECT_EQ(MessageOf([&] { first->SetLineQuantity(0, C("7")); }), MSG_DATAHASDELETE.Text());
    ASSERT_EQ(first->LineCount(), 1);
    EXPECT_EQ(first->Line(0).Quantity, C("5"));
    first->SaveAndCommit();
    first.reset();
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from REQUISITIONDET where REQID = %1 and ITEMNO = 'B'").arg(id)), C("5"));
}

TEST_F(PurchaseOrderTest, ARequisitionStoresItsLinesAndRefusesWhatItCannotHold)
{
    auto req = Requisition();
    const QString proposed = req->CurrentNumber;
    req->AppendLine(QStringLiteral("A"));
    req->SetLineQuantity(0, C("12.5"));
    req->AppendLine(QString(), QStringLiteral("Printer paper"));
    EXPECT_EQ(req->Line(1).UnitRatio, C("1"));
    EXPECT_EQ(MessageOf([&] { req->SetLineProjectID(1, Project); }),
              Format(MSG_REQ_NOT_REQUIRED.Text(), {QStringLiteral("Project ")}));
    EXPECT_EQ(MessageOf([&] { req->SetLineQuantity(0, C("-1")); }),
              Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    EXPECT_EQ(MessageOf([&] { req->AppendLine(QStringLiteral("-1")); }), QStringLiteral("Item -1 can not be used"));
    req->SaveAndCommit();
    const int id = req->Header().ReqID;
    req.reset();
    EXPECT_EQ(Text(QStringLiteral("select REQNO from REQUISITION where REQID = %1").arg(id)), proposed);
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from REQUISITIONDET where REQID = %1").arg(id)), C("13.5"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from REQUISITIONDET where REQID = %1 and ITEMNO is null").arg(id)),
              C("1"));
    auto empty = Requisition();
    EXPECT_EQ(MessageOf([&] { empty->SetDescription(QStringLiteral("nothing")); empty->SaveData(); }),
              Format(MSG_ERROR_EMPTY.Text(), {QStringLiteral("Items")}));
}

// An item of the lines another clerk changes while the order is being changed refuses its save;
// what other orders move of the item's balances does not, nor do the order's own saves.
TEST_F(PurchaseOrderTest, ASaveWhoseItemAnotherClerkChangedIsRefused)
{
    const int id = SavedOrder({{"A", "10", "1000"}, {"B", "5", "100"}});
    auto dm = Order(id);
    dm->SetLineQuantity(0, C("12"));
    // Another clerk orders A as well: the item's on-order balance moves, its definition does not.
    SavedOrder({{"A", "3", "1000"}});
    dm->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from PODET where POID = %1 and ITEMNO = 'A'").arg(id)), C("12"));
    // Its own next change and save go through.
    dm->SetLineQuantity(0, C("11"));
    dm->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from PODET where POID = %1 and ITEMNO = 'A'").arg(id)), C("11"));
    // Another clerk changes the units of B meanwhile: the save is refused and nothing is written.
    dm->SetLineQuantity(0, C("9"));
    {
        SecondUser other(Company.Path(), QStringLiteral("update ITEM set UNIT2 = 'DUS', RATIO2 = 12 where ITEMNO = 'B'"));
        other.Commit();
    }
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }),
              Format(MSG_ITEMACCTRANSHASCHANGED.Text(), {STR_ITEMS.Text()}));
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from PODET where POID = %1 and ITEMNO = 'A'").arg(id)), C("11"));
}

// Taking a requisition: a line without an item asks whether to choose or create one, and No
// skips it; a line of a suspended item is skipped with its error box naming the item.
TEST_F(PurchaseOrderTest, ARequisitionsBlankAndSuspendedLinesAreAskedAndToldInTheirWords)
{
    auto req = Requisition();
    req->AppendLine(QStringLiteral("A"));
    req->SetLineQuantity(0, C("3"));
    req->AppendLine(QString(), QStringLiteral("Toner"));
    req->SetLineQuantity(1, C("2"));
    req->AppendLine(QStringLiteral("B"));
    req->SetLineQuantity(2, C("4"));
    req->SaveAndCommit();
    const QString reqNo = req->Header().ReqNo;
    req.reset();
    ExecCommit(QStringLiteral("update ITEM set SUSPENDED = 1 where ITEMNO = 'A'"));

    auto po = Order();
    struct Asked {
        QString Text;
        TMsgDlgType Type;
        TMsgDlgButtons Buttons;
    };
    std::vector<Asked> asked;
    po->OnSetMsgDialog = [&](const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
        asked.push_back({text, type, buttons});
        return type == TMsgDlgType::mtConfirmation ? mrNo : mrOk;
    };
    bool searched = false;
    po->OnChooseItemForBlankLine = [&](const QString&) {
        searched = true;
        return QStringLiteral("B");
    };
    po->OnSelectRequisition = [&](QStringList& list, bool) { list << reqNo; };
    po->GetFromRequisition(true);
    ASSERT_EQ(po->LineCount(), 1);
    EXPECT_EQ(po->Line(0).ItemNo, QStringLiteral("B"));
    EXPECT_FALSE(searched);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].Text, Format(MSG_ERROR_SUSPENDED.Text(), {STR_ITEM.Text() + QStringLiteral(" \"A\"")}));
    EXPECT_EQ(asked[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(asked[0].Buttons, mbOK);
    EXPECT_EQ(asked[1].Text, Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("'Toner'")}) + QLatin1Char('\r') +
                                 PurchaseDocumentText::BLANK_ITEM_QUESTION.Text());
    EXPECT_EQ(asked[1].Type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(asked[1].Buttons, mbYes | mbNo);
    // In English: the words of the question and of the box.
    EXPECT_EQ(PurchaseDocumentText::BLANK_ITEM_QUESTION.Default(),
              QStringLiteral("No record for this item! Do you want choose/create a Item?"));
}

// A requisition -> order -> receipt -> invoice chain: the order takes what the requisition still
// lacks, the requisition counts what was ordered and received, a second order takes only the
// rest, and nothing counted can be deleted away.
TEST_F(PurchaseOrderTest, TheRequisitionOrderReceiptChainKeepsQuantitiesExact)
{
    auto req = Requisition();
    req->AppendLine(QStringLiteral("A"));
    req->SetLineQuantity(0, C("10"));
    req->AppendLine(QString(), QStringLiteral("Toner"));
    req->SetLineQuantity(1, C("2"));
    req->SaveAndCommit();
    const int reqID = req->Header().ReqID;
    const QString reqNo = req->Header().ReqNo;
    req.reset();

    auto po = Order();
    QString asked;
    po->OnChooseItemForBlankLine = [&](const QString& description) {
        asked = description;
        return QStringLiteral("B");
    };
    po->OnSelectRequisition = [&](QStringList& list, bool) { list << reqNo; };
    po->GetFromRequisition(true);
    EXPECT_EQ(asked, QStringLiteral("Toner"));
    ASSERT_EQ(po->LineCount(), 2);
    EXPECT_EQ(po->Line(0).Quantity, C("10"));
    EXPECT_EQ(po->Line(0).UnitPrice, C("0"));
    EXPECT_EQ(po->Line(0).ReqNo, reqNo);
    EXPECT_EQ(po->Line(1).ItemNo, QStringLiteral("B"));
    po->SetLineQuantity(0, C("4"));
    po->SetLinePrice(0, C("1250.125"));
    po->SetLinePrice(1, C("99.99"));
    po->SaveAndCommit();
    const int poID = po->Header().POID;
    EXPECT_EQ(po->Header().POAmount, C("5720.528"));   // 5,000.5 + 199.98 = 5,200.48 and its tax 520.048
    po.reset();
    EXPECT_EQ(Read(QStringLiteral("select QTYORDERED from REQUISITIONDET where REQID = %1 and SEQ = 0").arg(reqID)),
              C("4"));
    EXPECT_EQ(Read(QStringLiteral("select QTYORDERED from REQUISITIONDET where REQID = %1 and SEQ = 1").arg(reqID)),
              C("2"));
    // The blank requisition line now names the item the order chose.
    EXPECT_EQ(Text(QStringLiteral("select ITEMNO from REQUISITIONDET where REQID = %1 and SEQ = 1").arg(reqID)),
              QStringLiteral("B"));

    // A second order takes only what is left.
    auto second = Order();
    second->ImportRequisitionLines({reqNo});
    ASSERT_EQ(second->LineCount(), 1);
    EXPECT_EQ(second->Line(0).Quantity, C("6"));
    second->SetLineUnit(0, QStringLiteral("BOX"));   // 6 pieces as 0.6 box is still 6 pieces
    second->SetLineQuantity(0, C("0.6"));
    second->SetLinePrice(0, C("10000"));
    second->SaveAndCommit();
    second.reset();
    EXPECT_EQ(Read(QStringLiteral("select QTYORDERED from REQUISITIONDET where REQID = %1 and SEQ = 0").arg(reqID)),
              C("10"));
    auto third = Order();
    third->ImportRequisitionLines({reqNo});
    EXPECT_EQ(third->LineCount(), 0);
    third.reset();

    // Goods come in against the first order: the requisition counts them.
    Receive(poID, 0, "4");
    EXPECT_EQ(Read(QStringLiteral("select QTYRECEIVED from REQUISITIONDET where REQID = %1 and SEQ = 0").arg(reqID)),
              C("4"));
    // The invoice of the receipt bills what the order priced.
    auto invoice = Invoice({{"A", "4", "1250.125"}});
    invoice->SaveAndCommit();
    EXPECT_EQ(invoice->Header().InvoiceAmount, C("5500.5500"));
    const int invoiceID = invoice->Header().APInvoiceID;
    invoice.reset();
    ExecCommit(QStringLiteral("update APITMDET set POID = %1, POSEQ = 0 where APINVOICEID = %2").arg(poID).arg(invoiceID));

    // What was ordered and received is deleted neither from the requisition nor with it.
    auto reqAgain = Requisition(reqID);
    EXPECT_EQ(MessageOf([&] { reqAgain->DeleteLine(0); }), QStringLiteral("Cannot delete A. It is used in transaction(s)"));
    EXPECT_EQ(MessageOf([&] { reqAgain->SetLineQuantity(0, C("9")); }),
              Format(MSG_REQ_BELOW_ORDERED.Text(), {QStringLiteral("A"), C("10").ToString()}));
    reqAgain.reset();
    TdmRequisitions reqs(nullptr, nullptr, Clerk, Db.get());
    reqs.ConnectDatabase();
    reqs.ApplyFilter();
    ASSERT_EQ(reqs.Rows().size(), 1u);
    EXPECT_EQ(reqs.Rows()[0].Status, 1);   // ordered in full
    EXPECT_EQ(MessageOf([&] { reqs.DeleteRequisition(reqID); }), Format(MSG_REQ_DELETE_USED.Text(), {reqNo}));
    TdmPurchaseOrders orders(nullptr, nullptr, Clerk, Db.get());
    orders.ConnectDatabase();
    EXPECT_NE(MessageOf([&] { orders.DeleteOrder(poID); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from REQUISITIONDET where REQID = %1").arg(reqID)), C("2"));
}

// Two clerks taking the same requisition at once: the second is refused while the first holds
// it, and takes only the rest once the first has saved.
TEST_F(PurchaseOrderTest, TwoClerksNeverOrderTheSameRequisitionLineTwice)
{
    auto req = Requisition();
    req->AppendLine(QStringLiteral("A"));
    req->SetLineQuantity(0, C("10"));
    req->SaveAndCommit();
    const QString reqNo = req->Header().ReqNo;
    req.reset();
    auto db2 = testsupport::OpenCompany(Company.Path());
    auto first = Order();
    auto second = Order(-1, Vendor, db2.get());
    first->ImportRequisitionLines({reqNo});
    first->SetLineQuantity(0, C("7"));
    EXPECT_EQ(MessageOf([&] { second->ImportRequisitionLines({reqNo}); }),
              Format(MSG_PO_REQUISITION_EDITED.Text(), {reqNo}));
    EXPECT_EQ(second->LineCount(), 0);
    first->SaveAndCommit();
    second->ImportRequisitionLines({reqNo});
    ASSERT_EQ(second->LineCount(), 1);
    EXPECT_EQ(second->Line(0).Quantity, C("3"));
    second->SaveAndCommit();
    second.reset();
    first.reset();
    EXPECT_EQ(Read(QStringLiteral("select QTYORDERED from REQUISITIONDET")), C("10"));
}

TEST_F(PurchaseOrderTest, ARequisitionNothingUsesIsDeletedWhole)
{
    auto req = Requisition();
    req->AppendLine(QStringLiteral("B"));
    req->SaveAndCommit();
    const int id = req->Header().ReqID;
    req.reset();
    TdmRequisitions list(nullptr, nullptr, Clerk, Db.get());
    list.ConnectDatabase();
    list.ApplyFilter();
    ASSERT_EQ(list.Rows().size(), 1u);
    EXPECT_EQ(list.Rows()[0].Status, 3);
    EXPECT_TRUE(list.DeleteRequisition(id));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from REQUISITION")), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from REQUISITIONDET")), C("0"));
}

} // namespace

namespace {

// The stored next number of requisitions is held by another clerk's save: the requisition's save
// gives up after its header and lines were written, and nothing of it is in the database; the
// next save stores it once.
TEST_F(PurchaseOrderTest, ARequisitionSaveFailingHalfWayStoresNothing)
{
    auto req = Requisition();
    req->AppendLine(QStringLiteral("A"));
    req->AppendLine(QString(), QStringLiteral("Toner"));
    {
        SecondUser other(Company.Path(), QStringLiteral("update or insert into NEXTINVOICENUMBER (MODULEID, NEXTNUMBER) "
                                                        "values (45, 'REQ-HELD') matching (MODULEID)"));
        EXPECT_EQ(MessageOf([&] { req->SaveAndCommit(); }), MSG_NEXTNUMBER_BUSY.Text());
        EXPECT_EQ(Read(QStringLiteral("select count(*) from REQUISITION")), C("0"));
        EXPECT_EQ(Read(QStringLiteral("select count(*) from REQUISITIONDET")), C("0"));
        EXPECT_EQ(req->LineCount(), 2);
        EXPECT_TRUE(req->IsNewRecord());
    }
    req->SaveAndCommit();
    req.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from REQUISITION")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from REQUISITIONDET")), C("2"));
}

} // namespace

namespace {

// The company's tax rounding (a new company rounds to whole rupiah, down): the order keeps its
// tax as computed and the rounded one beside it, and adds the rounded tax to its total, as the
// bill will; a dollar order adds the rounded rupiah tax divided back by its rate.
TEST_F(PurchaseOrderTest, TheCompanysTaxRoundingGivesTheOrdersTotal)
{
    const testsupport::ScopedPreferences preferences(Q());
    Commit();
    ASSERT_TRUE(GetPreferenceData()->RoundTaxPerInvoice);
    auto order = NewOrder({{"A", "3", "3333.33"}});
    EXPECT_EQ(order->Header().Tax1Amount, C("999.999"));
    EXPECT_EQ(order->Header().RoundedTax1Amount, C("999"));
    EXPECT_EQ(order->Header().POAmount, C("10998.99"));
    order->SaveAndCommit();
    const int id = order->Header().POID;
    order.reset();
    EXPECT_EQ(Read(QStringLiteral("select TAX1AMOUNT from PO where POID = %1").arg(id)), C("999.999"));
    EXPECT_EQ(Read(QStringLiteral("select ROUNDEDTAX1AMOUNT from PO where POID = %1").arg(id)), C("999"));
    EXPECT_EQ(Read(QStringLiteral("select POAMOUNT from PO where POID = %1").arg(id)), C("10998.99"));
    auto again = Order(id);
    EXPECT_EQ(again->Header().POAmount, C("10998.99"));
    again.reset();

    auto dollars = NewOrder({{"A", "1", "10.01"}}, DollarVendor);
    dollars->SetRate(C("15000"));
    EXPECT_EQ(dollars->Header().Tax1Amount, C("15015"));         // 1.001 dollars
    dollars->SetLinePrice(0, C("10.0133"));
    EXPECT_EQ(dollars->Header().Tax1Amount, C("15019.95"));
    EXPECT_EQ(dollars->Header().RoundedTax1Amount, C("15019"));
    EXPECT_EQ(dollars->Header().POAmount, C("10.0133") + C("1.0013"));   // 15,019 / 15,000
}

} // namespace

namespace {

// A stored order drawn from a requisition, changed and not saved yet: the requisition's lines are
// proposed again for what the changed order no longer takes (a line cut from 10 to 4 frees 6, a
// line taken off frees what it held), never for what it still takes; saved, the requisition
// counts exactly what the order holds.
TEST_F(PurchaseOrderTest, RequisitionLinesAreProposedFromTheOrdersUnsavedChanges)
{
    auto req = Requisition();
    req->AppendLine(QStringLiteral("A"));
    req->SetLineQuantity(0, C("10"));
    req->AppendLine(QStringLiteral("B"));
    req->SetLineQuantity(1, C("5"));
    req->SaveAndCommit();
    const QString reqNo = req->Header().ReqNo;
    req.reset();
    auto order = Order();
    order->ImportRequisitionLines({reqNo});
    ASSERT_EQ(order->LineCount(), 2);
    order->SaveAndCommit();
    const int id = order->Header().POID;
    order.reset();

    auto changed = Order(id);
    changed->ImportRequisitionLines({reqNo});
    EXPECT_EQ(changed->LineCount(), 2);   // all of it is ordered
    changed->SetLineQuantity(0, C("4"));
    changed->DeleteLine(1);
    changed->ImportRequisitionLines({reqNo});
    ASSERT_EQ(changed->LineCount(), 3);
    EXPECT_EQ(changed->Line(1).ItemNo, QStringLiteral("A"));
    EXPECT_EQ(changed->Line(1).Quantity, C("6"));
    EXPECT_EQ(changed->Line(2).ItemNo, QStringLiteral("B"));
    EXPECT_EQ(changed->Line(2).Quantity, C("5"));
    changed->ImportRequisitionLines({reqNo});
    EXPECT_EQ(changed->LineCount(), 3);
    changed->SaveAndCommit();
    changed.reset();
    EXPECT_EQ(Read(QStringLiteral("select QTYORDERED from REQUISITIONDET where ITEMNO = 'A'")), C("10"));
    EXPECT_EQ(Read(QStringLiteral("select QTYORDERED from REQUISITIONDET where ITEMNO = 'B'")), C("5"));
}

} // namespace

namespace {

// An order opened from the reorder reminder starts with the item's preferred vendor and a line of
// the item for its minimum quantity (at least one); a rupiah vendor leaves nothing to ask, a
// dollar vendor its rate; an item without a preferred vendor, or with a suspended one, starts an
// empty order.
TEST_F(PurchaseOrderTest, AnOrderFromTheReorderReminderTakesThePreferredVendorAndMinimum)
{
    Exec(QStringLiteral("update ITEM set PREFEREDVENDOR = %1, MINIMUMQTY = 12 where ITEMNO = 'A'").arg(Vendor));
    Exec(QStringLiteral("update ITEM set PREFEREDVENDOR = %1, MINIMUMQTY = 0 where ITEMNO = 'B'").arg(DollarVendor));
    Commit();
    struct Case {
        const char* Item;
        int Vendor;
        const char* Quantity;
        bool Focus;
    };
    const Case cases[] = {{"A", Vendor, "12", true}, {"B", DollarVendor, "1", false}, {"C", 0, nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Item);
        auto dm = std::make_unique<TdmPurchaseOrder>(nullptr, Clerk, nullptr, Db.get());
        dm->ConnectDatabase();
        bool focused = false;
        dm->OnButtonOKFocus = [&] { focused = true; };
        dm->AutoInsertItemNo = QString::fromLatin1(c.Item);
        dm->OpenOrder(-2);
        EXPECT_TRUE(dm->IsNewOrder());
        EXPECT_EQ(dm->Header().VendorID, c.Vendor);
        EXPECT_EQ(focused, c.Focus);
        if (!c.Quantity) {
            EXPECT_EQ(dm->LineCount(), 0);
            continue;
        }
        ASSERT_EQ(dm->LineCount(), 1);
        EXPECT_EQ(dm->Line(0).ItemNo, QString::fromLatin1(c.Item));
        EXPECT_EQ(dm->Line(0).Quantity, C(c.Quantity));
    }
    ExecCommit(QStringLiteral("update PERSONDATA set SUSPENDED = 1 where ID = %1").arg(Vendor));
    auto dm = std::make_unique<TdmPurchaseOrder>(nullptr, Clerk, nullptr, Db.get());
    dm->ConnectDatabase();
    dm->AutoInsertItemNo = QStringLiteral("A");
    dm->OpenOrder(-2);
    EXPECT_EQ(dm->Header().VendorID, 0);
    EXPECT_EQ(dm->LineCount(), 0);
}

} // namespace

namespace {

// A requisition another clerk's order is drawing from cannot be deleted meanwhile, and not at
// all once that order is stored: the requisition keeps its lines and what was ordered of them.
TEST_F(PurchaseOrderTest, ARequisitionAnOrderIsBeingDrawnFromIsNeverDeletedUnderIt)
{
    Exec(QStringLiteral("update USERS set REQUISITION_D = 1 where USERID = %1").arg(Clerk));
    Commit();
    auto req = Requisition();
    req->AppendLine(QStringLiteral("A"));
    req->SetLineQuantity(0, C("10"));
    req->SaveAndCommit();
    const QString reqNo = req->Header().ReqNo;
    const int reqID = req->Header().ReqID;
    req.reset();
    auto db2 = testsupport::OpenCompany(Company.Path());
    TdmRequisitions list(nullptr, nullptr, Clerk, db2.get());
    list.ConnectDatabase();
    list.ApplyFilter();
    auto order = Order();
    order->ImportRequisitionLines({reqNo});
    order->SetLineQuantity(0, C("4"));
    EXPECT_EQ(MessageOf([&] { list.DeleteRequisition(reqID); }), MSG_CANNOT_LOCKED.Text());
    order->SaveAndCommit();
    EXPECT_EQ(MessageOf([&] { list.DeleteRequisition(reqID); }), Format(MSG_REQ_DELETE_USED.Text(), {reqNo}));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from REQUISITIONDET where REQID = %1").arg(reqID)), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select QTYORDERED from REQUISITIONDET where REQID = %1").arg(reqID)), C("4"));
}

} // namespace

namespace {

// Services, groups and the parents of other items are bought on no purchase document: the
// order, the requisition and the invoice refuse them with the same words, the line is not
// taken, and an item of the parent's family is taken as usual.
TEST_F(PurchaseOrderTest, ServicesGroupsAndParentItemsAreRefusedOnEveryPurchaseDocument)
{
    Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1) values ('G', 'Paket', 3, 'SET')"));
    Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1) values ('CAT', 'Cat', 0, 'KLG')"));
    Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, PARENTITEM) values "
                        "('CAT-PUTIH', 'Cat putih', 0, 'KLG', 'CAT')"));
    Commit();
    const QString again = QStringLiteral("\r") + MSG_PI_DIFFERENT_ITEM_NO.Text();
    const struct {
        const char* item;
        QString message;
    } cases[] = {
        {"S", MSG_PI_SERVICE_ITEM.Text() + again},
        {"G", MSG_PI_GROUP_ITEM.Text() + again},
        {"CAT", Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {QStringLiteral("CAT")})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const QString item = QString::fromLatin1(c.item);
        auto order = Order();
        EXPECT_EQ(MessageOf([&] { order->AppendLine(item); }), c.message);
        EXPECT_EQ(order->LineCount(), 0);
        const int line = order->AppendLine(QStringLiteral("A"));
        EXPECT_EQ(MessageOf([&] { order->SetLineItem(line, item); }), c.message);
        EXPECT_EQ(order->Line(line).ItemNo, QStringLiteral("A"));
        auto req = Requisition();
        EXPECT_EQ(MessageOf([&] { req->AppendLine(item); }), c.message);
        EXPECT_EQ(req->LineCount(), 0);
        auto bill = Module();
        EXPECT_EQ(MessageOf([&] { bill->AppendLine(item); }), c.message);
        EXPECT_EQ(bill->LineCount(), 0);
    }
    auto order = Order();
    order->AppendLine(QStringLiteral("CAT-PUTIH"));
    order->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PODET where ITEMNO = 'CAT-PUTIH'")), C("1"));
}

// Next and Previous walk the stored orders by their IDs: Next saves what was changed and opens a
// new order after the last; Previous drops an untouched new order and shows the last one, stays
// on the first order, and saves a new order that has a vendor (refused without lines).
TEST_F(PurchaseOrderTest, NextAndPreviousWalkTheOrdersAndDropAnUntouchedNewOne)
{
    const int first = SavedOrder({{"A", "1", "1000"}});
    const int second = SavedOrder({{"B", "2", "500"}});
    auto dm = Order(first);
    dm->SetDescription(QStringLiteral("dipindah"));
    dm->NextOrder();
    EXPECT_EQ(dm->Header().POID, second);
    EXPECT_EQ(Text(QStringLiteral("select DESCRIPTION from PO where POID = %1").arg(first)), QStringLiteral("dipindah"));
    dm->NextOrder();
    EXPECT_TRUE(dm->IsNewOrder());
    const int fresh = dm->Header().POID;
    EXPECT_GT(fresh, second);
    dm->PreviousOrder();
    EXPECT_EQ(dm->Header().POID, second);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO")), C("2"));
    dm->PreviousOrder();
    EXPECT_EQ(dm->Header().POID, first);
    dm->PreviousOrder();
    EXPECT_EQ(dm->Header().POID, first);
    EXPECT_FALSE(dm->IsNewOrder());

    auto vendorOnly = Order(-1, Vendor);
    EXPECT_EQ(MessageOf([&] { vendorOnly->PreviousOrder(); }), Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
    EXPECT_TRUE(vendorOnly->IsNewOrder());
    vendorOnly.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO")), C("2"));
}

// An order cut below what its down-payment invoices billed asks, in the clerk's language, whether
// to go on: No keeps the order unsaved and as typed, Yes stores it.
TEST_F(PurchaseOrderTest, AnOrderCutBelowItsDownPaymentsIsStoredOnlyWhenTheClerkAgrees)
{
    const int id = SavedOrder({{"A", "10", "1000"}});
    ExecCommit(QStringLiteral("update PO set DPACCOUNT = '%1' where POID = %2").arg(QString(Accounts::PurchaseAdvance)).arg(id));
    {
        auto dp = Module();
        dp->PrepareDownPaymentFromPO(id);
        dp->SetLinePrice(0, C("6000"));
        dp->SaveAndCommit();
    }
    ASSERT_EQ(Read(QStringLiteral("select sum(BRUTOUNITPRICE) from APITMDET where ITEMNO = '-1' and POID = %1").arg(id)),
              C("6000"));
    testsupport::ScopedIndonesianMessages indonesian;
    auto dm = Order(id);
    QStringList asked;
    bool answer = false;
    dm->OnGetContinueOverDP = [&](const QString& question) {
        asked << question;
        return answer;
    };
    dm->SetLineQuantity(0, C("2"));
    bool refused = false;
    try {
        dm->SaveAndCommit();
    } catch (const EAbort&) {
        refused = true;
    }
    EXPECT_TRUE(refused);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QStringLiteral("Uang Muka lebih besar dari Pesanan Pembelian\rAnda ingin melanjutkan ?"));
    EXPECT_EQ(dm->Line(0).Quantity, C("2"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from PODET where POID = %1").arg(id)), C("10"));
    answer = true;
    dm->SaveAndCommit();
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from PODET where POID = %1").arg(id)), C("2"));
    EXPECT_EQ(Read(QStringLiteral("select POAMOUNT from PO where POID = %1").arg(id)), dm->Header().POAmount);
}

// The typed number is refused in the clerk's language: blank, with a quote, or too long.
TEST_F(PurchaseOrderTest, ATypedNumberIsRefusedInTheClerksLanguage)
{
    testsupport::ScopedIndonesianMessages indonesian;
    const struct {
        const char* typed;
        const char* refusal;
    } cases[] = {
        {"  ", "Field No. Pesanan Pembelian harus diisi"},
        {"PO'1", "Field Nomor harus diisi"},
        {"PO-1234567890123456789012345678", "Nomor terlalu besar!\rMasukkan nomor yang lebih kecil."},
    };
    auto dm = NewOrder({{"A", "1", "1000"}});
    for (const auto& c : cases) {
        dm->PONumberText = QString::fromLatin1(c.typed);
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QString::fromLatin1(c.refusal)) << c.typed;
    }
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO")), C("0"));
}

// Two clerks begin new orders at once and are proposed one number: the first to save keeps it;
// the second is asked about the next free number and stored under it. A number a clerk typed
// that another order holds is refused, and nothing of that order is stored.
TEST_F(PurchaseOrderTest, TwoClerksProposedOneNumberAreStoredUnderTwo)
{
    auto first = NewOrder({{"A", "1", "1000"}});
    auto second = NewOrder({{"B", "2", "500"}});
    ASSERT_EQ(first->PONumberText, second->PONumberText);
    const QString proposed = first->PONumberText;
    QStringList asked;
    second->OnConfirmNumberChange = [&](const QString& from, const QString& to) {
        asked << from + QLatin1String(" > ") + to;
        return true;
    };
    first->SaveAndCommit();
    second->SaveAndCommit();
    ASSERT_EQ(asked.size(), 1);
    const QString taken = second->Header().PONo;
    EXPECT_NE(taken, proposed);
    EXPECT_EQ(asked[0], proposed + QLatin1String(" > ") + taken);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO where PONO = '%1'").arg(proposed)), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO where PONO = '%1'").arg(taken)), C("1"));

    auto typed = NewOrder({{"A", "3", "1000"}});
    typed->PONumberText = proposed;
    EXPECT_NE(MessageOf([&] { typed->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_TRUE(typed->IsNewOrder());
    typed.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO")), C("2"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PODET")), C("2"));
}

} // namespace
