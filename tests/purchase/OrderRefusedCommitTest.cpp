// Purchase orders and requisitions whose commit the server refuses, saved before in the same
// transaction or not, and clerks saving them at the same moment: the document stored once, whole,
// when saved again, and its series as the stored documents make it.

#include "PurchaseOrderFixture.h"

#include "core/UtilityText.h"

using namespace purchasetest;

namespace {

constexpr int OrderSeries = 1;
constexpr int RequisitionSeries = 45;

QString StoredNextNumber(TIBSQL& q, int moduleID)
{
    return SelectText(q, QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = %1").arg(moduleID));
}

// How a refused commit meets the document: saved at the commit, saved before it, or saved before
// it and changed again.
enum class SavedBefore { No, Once, AndChanged };
constexpr SavedBefore Ways[] = {SavedBefore::No, SavedBefore::Once, SavedBefore::AndChanged};
const char* NameOf(SavedBefore way)
{
    return way == SavedBefore::No ? "saved at the commit" : way == SavedBefore::Once ? "saved before" : "saved, then changed";
}

} // namespace

// The server refuses the commit of a new order, twice: nothing of it is stored and nothing is on
// order, the module holds it as new with its lines and number (saved at the commit, the series
// still proposes it), and the save after that stores it once, with its lines and history once,
// as last entered; the series goes on after it. A stored order's change refused the same way
// keeps what is stored, and is stored once when saved again.
TEST_F(PurchaseOrderTest, AnOrderWhoseCommitIsRefusedKeepsItsNumberAndIsStoredOnce)
{
    testsupport::CreateCommitRefusal(*Db);
    SavedOrder({{"B", "1", "100"}});
    const QString onOrder = QStringLiteral("select coalesce(ONORDER, 0) from ITEM where ITEMNO = 'A'");
    for (const SavedBefore way : Ways) {
        SCOPED_TRACE(NameOf(way));
        const int orders = Rows(QStringLiteral("select count(*) from PO"));
        const int lines = Rows(QStringLiteral("select count(*) from PODET"));
        const int histories = Rows(QStringLiteral("select count(*) from TRANSHISTORY"));
        const Currency ordered = Read(onOrder);
        auto dm = NewOrder({{"A", "2", "5000"}, {"B", "1", "2500"}});
        const QString number = dm->PONumberText;
        ASSERT_EQ(StoredNextNumber(Q(), OrderSeries), number);
        for (int refusal = 0; refusal < 2; ++refusal) {
            SCOPED_TRACE(refusal);
            if (way != SavedBefore::No)
                ASSERT_TRUE(dm->SaveOrder());
            if (way == SavedBefore::AndChanged)
                dm->SetLineQuantity(0, C("3"));
            testsupport::MarkCommitRefused(*Db, *dm->WorkTransaction(), true);
            EXPECT_NE(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
            EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO")), orders);
            EXPECT_EQ(Rows(QStringLiteral("select count(*) from PODET")), lines);
            EXPECT_EQ(Rows(QStringLiteral("select count(*) from TRANSHISTORY")), histories);
            EXPECT_EQ(Read(onOrder), ordered);
            if (way == SavedBefore::No)
                EXPECT_EQ(StoredNextNumber(Q(), OrderSeries), number);
            EXPECT_TRUE(dm->IsNewOrder());
            EXPECT_EQ(dm->LineCount(), 2);
            EXPECT_EQ(dm->PONumberText, number);
        }
        const Currency quantity = dm->Line(0).Quantity;
        dm->SaveAndCommit();
        const int id = dm->Header().POID;
        EXPECT_FALSE(dm->IsNewOrder());
        EXPECT_EQ(dm->Header().PONo, number);
        dm.reset();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO")), orders + 1);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO where PONO = '%1'").arg(number)), 1);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from PODET where POID = %1").arg(id)), 2);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from TRANSHISTORY")), histories + 1);
        EXPECT_EQ(Read(QStringLiteral("select QUANTITY from PODET where POID = %1 and ITEMNO = 'A'").arg(id)), quantity);
        EXPECT_EQ(Read(onOrder), ordered + quantity);
        EXPECT_EQ(StoredNextNumber(Q(), OrderSeries), NextDocumentNumber(number));
    }

    const int id = Rows(QStringLiteral("select max(POID) from PO"));
    const Currency ordered = Read(onOrder);
    auto change = Order(id);
    change->SetLineQuantity(0, C("7"));
    ASSERT_TRUE(change->SaveOrder());
    change->SetLineQuantity(0, C("9"));
    testsupport::MarkCommitRefused(*Db, *change->WorkTransaction(), true);
    EXPECT_NE(MessageOf([&] { change->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_FALSE(change->IsNewOrder());
    EXPECT_EQ(change->Line(0).Quantity, C("9"));
    EXPECT_EQ(Read(onOrder), ordered);
    change->SaveAndCommit();
    change.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PODET where POID = %1").arg(id)), 2);
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from PODET where POID = %1 and ITEMNO = 'A'").arg(id)), C("9"));
    EXPECT_EQ(Read(onOrder), ordered + C("6"));
}

// Two clerks save orders at the same moment on attachments of their own: the second saves and
// commits while the first is saved and not committed. Each is stored once under a number of its
// own, and the series proposes the one after the last. One given up after a refused commit leaves
// its number to the next.
TEST_F(PurchaseOrderTest, TwoClerksSavingOrdersAtTheSameMomentTakeNumbersOfTheirOwn)
{
    testsupport::CreateCommitRefusal(*Db);
    SavedOrder({{"B", "1", "100"}});
    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto first = NewOrder({{"A", "1", "100"}});
    auto second = Order(-1, Vendor, otherDb.get());
    second->SetLineQuantity(second->AppendLine(QStringLiteral("B")), C("2"));
    const QString offered = first->PONumberText;
    EXPECT_EQ(second->PONumberText, offered);
    ASSERT_TRUE(first->SaveOrder());
    second->SaveAndCommit();
    first->SaveAndCommit();
    const QString one = first->Header().PONo, two = second->Header().PONo;
    EXPECT_NE(one, two);
    EXPECT_EQ(std::min(one, two), offered);
    EXPECT_EQ(std::max(one, two), NextDocumentNumber(offered));
    first.reset();
    second.reset();
    otherDb.reset();
    for (const QString& number : {one, two})
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO where PONO = '%1'").arg(number)), 1) << number.toStdString();
    const QString next = NextDocumentNumber(std::max(one, two));
    EXPECT_EQ(StoredNextNumber(Q(), OrderSeries), next);

    auto givenUp = NewOrder({{"A", "1", "100"}});
    EXPECT_EQ(givenUp->PONumberText, next);
    testsupport::MarkCommitRefused(*Db, *givenUp->WorkTransaction(), true);
    EXPECT_NE(MessageOf([&] { givenUp->SaveAndCommit(); }), QStringLiteral("<no error>"));
    givenUp->Cancel();
    givenUp.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO")), 3);
    EXPECT_EQ(StoredNextNumber(Q(), OrderSeries), next);
    EXPECT_EQ(Order()->PONumberText, next);
}

// The same for a requisition: refused twice, saved at the commit, before it, or before it and
// changed again, it is stored once as last entered, and the series goes on after it; a stored
// requisition's change refused the same way is stored once when saved again.
TEST_F(PurchaseOrderTest, ARequisitionWhoseCommitIsRefusedKeepsItsNumberAndIsStoredOnce)
{
    testsupport::CreateCommitRefusal(*Db);
    {
        auto first = Requisition();
        first->AppendLine(QStringLiteral("B"));
        first->SaveAndCommit();
    }
    for (const SavedBefore way : Ways) {
        SCOPED_TRACE(NameOf(way));
        const int requisitions = Rows(QStringLiteral("select count(*) from REQUISITION"));
        const int lines = Rows(QStringLiteral("select count(*) from REQUISITIONDET"));
        const int histories = Rows(QStringLiteral("select count(*) from TRANSHISTORY"));
        auto req = Requisition();
        req->SetLineQuantity(req->AppendLine(QStringLiteral("A")), C("4"));
        req->AppendLine(QString(), QStringLiteral("Toner"));
        const QString number = req->CurrentNumber;
        ASSERT_EQ(StoredNextNumber(Q(), RequisitionSeries), number);
        for (int refusal = 0; refusal < 2; ++refusal) {
            SCOPED_TRACE(refusal);
            if (way != SavedBefore::No)
                ASSERT_TRUE(req->SaveData());
            if (way == SavedBefore::AndChanged)
                req->SetLineQuantity(0, C("6"));
            testsupport::MarkCommitRefused(*Db, *req->WorkTransaction(), true);
            EXPECT_NE(MessageOf([&] { req->SaveAndCommit(); }), QStringLiteral("<no error>"));
            EXPECT_EQ(Rows(QStringLiteral("select count(*) from REQUISITION")), requisitions);
            EXPECT_EQ(Rows(QStringLiteral("select count(*) from REQUISITIONDET")), lines);
            EXPECT_EQ(Rows(QStringLiteral("select count(*) from TRANSHISTORY")), histories);
            if (way == SavedBefore::No)
                EXPECT_EQ(StoredNextNumber(Q(), RequisitionSeries), number);
            EXPECT_TRUE(req->IsNewRecord());
            EXPECT_EQ(req->LineCount(), 2);
            EXPECT_EQ(req->CurrentNumber, number);
        }
        const Currency quantity = req->Line(0).Quantity;
        req->SaveAndCommit();
        const int id = req->Header().ReqID;
        EXPECT_FALSE(req->IsNewRecord());
        EXPECT_EQ(req->Header().ReqNo, number);
        req.reset();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from REQUISITION")), requisitions + 1);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from REQUISITION where REQNO = '%1'").arg(number)), 1);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from REQUISITIONDET where REQID = %1").arg(id)), 2);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from TRANSHISTORY")), histories + 1);
        EXPECT_EQ(Read(QStringLiteral("select QUANTITY from REQUISITIONDET where REQID = %1 and ITEMNO = 'A'").arg(id)),
                  quantity);
        EXPECT_EQ(StoredNextNumber(Q(), RequisitionSeries), NextDocumentNumber(number));
    }

    const int id = Rows(QStringLiteral("select max(REQID) from REQUISITION"));
    auto change = Requisition(id);
    change->SetLineQuantity(0, C("7"));
    ASSERT_TRUE(change->SaveData());
    change->SetLineQuantity(0, C("9"));
    testsupport::MarkCommitRefused(*Db, *change->WorkTransaction(), true);
    EXPECT_NE(MessageOf([&] { change->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_FALSE(change->IsNewRecord());
    EXPECT_EQ(change->Line(0).Quantity, C("9"));
    change->SaveAndCommit();
    change.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from REQUISITIONDET where REQID = %1").arg(id)), 2);
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from REQUISITIONDET where REQID = %1 and ITEMNO = 'A'").arg(id)),
              C("9"));
}

// An order's and a requisition's proposed number is taken by another clerk, so the save chooses
// the next free one, and the server refuses the commit; the number the save chose is what the
// document proposes then, and a third clerk, offered it by the series too, takes it. Saved again,
// the document is renumbered to the next free number as its proposal was, not refused as if the
// clerk had typed the number, and the series goes on after it.
TEST_F(PurchaseOrderTest, ARefusedOrderOrRequisitionWhoseChosenNumberIsTakenSinceIsRenumberedWhenSavedAgain)
{
    testsupport::CreateCommitRefusal(*Db);
    {
        SCOPED_TRACE("order");
        SavedOrder({{"B", "1", "100"}});
        auto dm = NewOrder({{"A", "1", "100"}});
        const QString proposed = dm->PONumberText, chosen = NextDocumentNumber(proposed), next = NextDocumentNumber(chosen);
        SavedOrder({{"B", "2", "100"}});
        testsupport::MarkCommitRefused(*Db, *dm->WorkTransaction(), true);
        EXPECT_NE(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_TRUE(dm->IsNewOrder());
        EXPECT_EQ(dm->PONumberText, chosen);
        auto third = NewOrder({{"B", "3", "100"}});
        EXPECT_EQ(third->PONumberText, chosen);
        third->SaveAndCommit();
        EXPECT_EQ(third->Header().PONo, chosen);
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(dm->Header().PONo, next);
        EXPECT_EQ(StoredNextNumber(Q(), OrderSeries), NextDocumentNumber(next));
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO")), 4);
    }
    {
        SCOPED_TRACE("requisition");
        const auto saved = [&] {
            auto r = Requisition();
            r->AppendLine(QStringLiteral("B"));
            r->SaveAndCommit();
            return r->Header().ReqNo;
        };
        saved();
        auto dm = Requisition();
        dm->AppendLine(QStringLiteral("A"));
        const QString proposed = dm->CurrentNumber, chosen = NextDocumentNumber(proposed), next = NextDocumentNumber(chosen);
        EXPECT_EQ(saved(), proposed);
        testsupport::MarkCommitRefused(*Db, *dm->WorkTransaction(), true);
        EXPECT_NE(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_TRUE(dm->IsNewRecord());
        EXPECT_EQ(dm->CurrentNumber, chosen);
        EXPECT_EQ(saved(), chosen);
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(dm->Header().ReqNo, next);
        EXPECT_EQ(StoredNextNumber(Q(), RequisitionSeries), NextDocumentNumber(next));
    }
}

// The numbering row held by another clerk's save refuses the order's and the requisition's save
// at its end: nothing is stored, the series is as it was, and saved again once the row is free the
// document is stored once under the number it showed.
TEST_F(PurchaseOrderTest, AnOrderOrRequisitionRefusedByAHeldNumberingRowIsStoredOnceUnderItsNumber)
{
    {
        SCOPED_TRACE("order");
        SavedOrder({{"B", "1", "100"}});
        auto order = NewOrder({{"A", "2", "100"}});
        const QString number = order->PONumberText;
        {
            testsupport::SecondUser other(Company.Path(),
                                          QStringLiteral("update NextInvoiceNumber set NextNumber = NextNumber where ModuleID = 1"));
            EXPECT_NE(MessageOf([&] { order->SaveAndCommit(); }), QStringLiteral("<no error>"));
            EXPECT_TRUE(order->IsNewOrder());
            other.Commit();
        }
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO")), 1);
        EXPECT_EQ(StoredNextNumber(Q(), OrderSeries), number);
        EXPECT_EQ(MessageOf([&] { order->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(order->Header().PONo, number);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO")), 2);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from PODET")), 2);
        EXPECT_EQ(StoredNextNumber(Q(), OrderSeries), NextDocumentNumber(number));
    }
    {
        SCOPED_TRACE("requisition");
        {
            auto r = Requisition();
            r->AppendLine(QStringLiteral("B"));
            r->SaveAndCommit();
        }
        auto req = Requisition();
        req->AppendLine(QStringLiteral("A"));
        const QString number = req->CurrentNumber;
        {
            testsupport::SecondUser other(Company.Path(),
                                          QStringLiteral("update NextInvoiceNumber set NextNumber = NextNumber where ModuleID = 45"));
            EXPECT_NE(MessageOf([&] { req->SaveAndCommit(); }), QStringLiteral("<no error>"));
            EXPECT_TRUE(req->IsNewRecord());
            other.Commit();
        }
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from REQUISITION")), 1);
        EXPECT_EQ(MessageOf([&] { req->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(req->Header().ReqNo, number);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from REQUISITION")), 2);
        EXPECT_EQ(StoredNextNumber(Q(), RequisitionSeries), NextDocumentNumber(number));
    }
}
