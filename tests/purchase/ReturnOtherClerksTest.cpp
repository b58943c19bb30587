// Purchase returns while other clerks work on the same company through their own connections:
// the very first returns without invoice saved at the same moment, an item or the returned bill
// changed and committed by another user while a return is open.

#include "ReturnFixture.h"
#include "support/SaveDuringCommit.h"

#include "core/ProjectResourceString.h"
#include "purchase/DebitMemoText.h"
#include "rtl/Format.h"

#include <QtCore/QThread>
#include <thread>

using namespace purchasetest;
using namespace ProjectResourceString;

namespace {

class ReturnOtherClerksTest : public ReturnTest {
protected:
    // A new return without invoice of one piece of A at 3000 on the connection.
    std::unique_ptr<TdmDebitMemo> WithoutInvoice(TIBDatabase* db)
    {
        auto dm = Return(-1, Vendor, db);
        dm->SetWithoutInvoice(true);
        const int i = dm->AppendLine(QStringLiteral("A"));
        dm->SetLineQuantity(i, C("1"));
        dm->SetLinePrice(i, C("3000"));
        return dm;
    }
};

} // namespace

// Two clerks make the company's very first returns without invoice at the same moment: the
// first has saved and is committing when the second saves. Both are saved, each with an
// invoice of its own and a number of its own.
TEST_F(ReturnOtherClerksTest, TwoFirstReturnsWithoutInvoiceAtOnceAreBothSaved)
{
    SavedInvoice("A", "10", "3000");
    AllowReturnsBeyondInvoices();
    ASSERT_EQ(Rows(QStringLiteral("select count(*) from ITEM where ITEMNO = '0'")), 0);
    auto other = testsupport::OpenCompany(Company.Path());
    auto first = WithoutInvoice(Db.get());
    auto second = WithoutInvoice(other.get());
    // The second saves while the first has saved all and not yet committed, and waits out the
    // moment the first's commit holds the numbering rows.
    const QString refused = testsupport::SaveDuringCommit(
        *first, [&] { first->SaveAndCommit(); }, [&] { return MessageOf([&] { second->SaveAndCommit(); }); });
    EXPECT_EQ(refused, QStringLiteral("<no error>"));
    Commit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRETURN where WITHOUTPI = 1")), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct INVOICENO) from APRETURN")), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct r.APINVOICEID) from APRETURN r join APINV a on a.APINVOICEID = "
                                  "r.APINVOICEID where a.INVFROMPR = 1")),
              2);
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), C("8"));
    EXPECT_TRUE(UnbalancedJournals().empty());
    first.reset();
    second.reset();
    other.reset();
}

// Another user changes an item of a return's line and commits while a new return is being
// entered: the save is refused with the message that the return cannot go on, nothing of it is
// stored and what was entered is discarded; entered again, the return saves with the item as it
// is now. What the return takes nothing of (the item on order by another user's purchase order,
// its notes) refuses nothing.
TEST_F(ReturnOtherClerksTest, AnItemChangedByAnotherUserRefusesTheSave)
{
    const int bill = SavedInvoice("A", "10", "3000");
    const Currency stock = Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'"));
    const auto enter = [&](TdmDebitMemo& dm) {
        dm.SetInvoiceID(bill);
        dm.SetLineQuantity(dm.AddSourceLine(1), C("2"));
    };
    auto dm = Return();
    enter(*dm);
    testsupport::ExecOnFile(Company.Path(), QStringLiteral("update ITEM set ONORDER = coalesce(ONORDER, 0) + 5, NOTES = "
                                                           "'checked' where ITEMNO = 'A'"));
    dm->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRETURN")), 1);
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), stock - C("2"));

    dm = Return();
    enter(*dm);
    // The other user gives the item a box of twelve.
    testsupport::ExecOnFile(Company.Path(), QStringLiteral("update ITEM set UNIT2 = 'BOX', RATIO2 = 12 where ITEMNO = 'A'"));
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }),
              Format(MSG_ITEMACCTRANSHASCHANGED.Text(), {STR_ITEMS.Text()}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRETURN")), 1);
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), stock - C("2"));
    EXPECT_EQ(dm->LineCount(), 0);
    EXPECT_TRUE(dm->IsNew());
    // Entered again: saved.
    dm->SetVendorID(Vendor);
    dm->SetInvoiceDate(March10);
    enter(*dm);
    dm->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRETURN")), 2);
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), stock - C("4"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A stored return whose item, or whose bill, another user changes and commits while it is open:
// its first change is refused with the notice that it is read again, and it is read again; then
// it is changed and saved as ever.
TEST_F(ReturnOtherClerksTest, AStoredReturnIsReadAgainWhenItsItemOrBillChanged)
{
    const int bill = SavedInvoice("A", "10", "3000");
    const int id = SavedReturn(bill, 1, "2");
    struct Case {
        const char* What;
        QString Change;
        QString Notice;
    };
    const Case cases[] = {
        {"the item's units", QStringLiteral("update ITEM set UNIT2 = 'BOX', RATIO2 = 12 where ITEMNO = 'A'"),
         Format(MSG_ITMACCTRANHASCHANGEDNREFRESH.Text(), {STR_ITEMS.Text()})},
        {"the bill's tax rate", QStringLiteral("update APINV set TAX1RATE = 11 where APINVOICEID = %1").arg(bill),
         MSG_TRANSACTIONHASCAHANGED.Text()},
    };
    int quantity = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto dm = Return(id);
        testsupport::ExecOnFile(Company.Path(), c.Change);
        EXPECT_EQ(MessageOf([&] { dm->SetLineQuantity(0, C("3")); }), c.Notice);
        EXPECT_EQ(dm->Line(0).Quantity, Currency(quantity));
        EXPECT_FALSE(dm->IsModified());
        ++quantity;
        dm->SetLineQuantity(0, Currency(quantity));
        dm->SaveAndCommit();
        EXPECT_EQ(Read(QStringLiteral("select QUANTITY from APRETDET where APRETURNID = %1").arg(id)), Currency(quantity));
    }
    EXPECT_EQ(Read(QStringLiteral("select TAX1RATE from APRETURN where APRETURNID = %1").arg(id)), C("11"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A clerk without the right to create returns opens no new one: not by the module, not after
// the last return, not by Save & New; the return on screen stays, saved.
TEST_F(ReturnOtherClerksTest, ANewReturnNeedsTheRightToCreate)
{
    const int bill = SavedInvoice("A", "10", "3000");
    const int id = SavedReturn(bill, 1, "2");
    Exec(QStringLiteral("update USERS set DMC = 0 where USERID = %1").arg(Clerk));
    Commit();
    const QString refused = MSG_CANNOT_INSERT.Text();
    {
        TdmDebitMemo fresh(nullptr, -1, Clerk, nullptr, Db.get());
        EXPECT_EQ(MessageOf([&] { fresh.ConnectDatabase(); }), refused);
        // Nothing can be typed into the new return that was refused.
        EXPECT_EQ(MessageOf([&] { fresh.SetVendorID(Vendor); }), refused);
        EXPECT_EQ(fresh.Header().VendorID, 0);
        EXPECT_EQ(MessageOf([&] { fresh.SaveAndCommit(); }), Format(MSG_ERROR_EMPTY.Text(), {DebitMemoText::DETAIL.Text()}));
    }
    auto dm = Return(id);
    EXPECT_EQ(MessageOf([&] { dm->OpenReturn(-1); }), refused);
    EXPECT_EQ(dm->Header().APReturnID, id);
    dm->SetLineQuantity(0, C("3"));
    EXPECT_EQ(MessageOf([&] { dm->NextReturn(); }), refused);
    EXPECT_EQ(dm->Header().APReturnID, id);
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from APRETDET where APRETURNID = %1").arg(id)), C("3"));
    dm->SetLineQuantity(0, C("4"));
    EXPECT_EQ(MessageOf([&] { dm->SaveAndNew(); }), refused);
    EXPECT_EQ(dm->Header().APReturnID, id);
    EXPECT_FALSE(dm->IsNew());
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from APRETDET where APRETURNID = %1").arg(id)), C("4"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRETURN")), 1);
}
