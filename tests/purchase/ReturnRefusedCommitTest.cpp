// Purchase returns whose commit the server refuses, saved before in the same transaction or not,
// with and without an invoice, and clerks saving returns at the same moment: the return stored
// once, whole, when saved again, and the returns' series as the stored returns make it.

#include "ReturnFixture.h"
#include "support/SaveDuringCommit.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityText.h"

#include <QtCore/QThread>
#include <algorithm>
#include <thread>

using namespace purchasetest;
using namespace ProjectResourceString;

namespace {

constexpr int ReturnSeries = 2;
constexpr int InvoiceSeries = 13;

QString StoredReturnNextNumber(TIBSQL& q, int moduleID)
{
    return SelectText(q, QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = %1").arg(moduleID));
}

class ReturnCommitTest : public ReturnTest {
protected:
    // What the company holds of returns, as committed.
    struct Held {
        int Returns, Lines, Journals, Histories;
        Currency Stock, Owing;
        bool operator==(const Held&) const = default;
    };
    Held Holding(int bill)
    {
        return {Rows(QStringLiteral("select count(*) from APReturn")), Rows(QStringLiteral("select count(*) from APRetDet")),
                Rows(QStringLiteral("select count(distinct GLHistID) from GLHist where Source = 'AP' and TransType = 'RTR'")),
                Rows(QStringLiteral("select count(*) from TransHistory")),
                Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")),
                bill > 0 ? Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(bill)) : Currency()};
    }
    // A new return of two pieces of the bill's first line.
    std::unique_ptr<TdmDebitMemo> ReturnOf(int bill, const char* qty = "2", TIBDatabase* db = nullptr)
    {
        auto dm = Return(-1, Vendor, db);
        dm->SetInvoiceID(bill);
        dm->SetLineQuantity(dm->AddSourceLine(1), C(qty));
        return dm;
    }
};

} // namespace

// The server refuses the commit of a new return, twice, saved at the commit or before it in the
// same transaction: nothing of it is stored, the module holds it as new with its line and its
// number (saved at the commit, the series still proposes it), and the save after that stores it
// once under that number, with its line, journal and item history once; the series goes on
// after it.
TEST_F(ReturnCommitTest, AReturnWhoseCommitIsRefusedKeepsItsNumberAndIsStoredOnce)
{
    testsupport::CreateCommitRefusal(*Db);
    const int bill = SavedInvoice("A", "10", "3000");
    SavedReturn(bill, 1, "1");
    for (const bool savedBefore : {false, true}) {
        SCOPED_TRACE(savedBefore ? "saved before the commit" : "saved at the commit");
        const Held before = Holding(bill);
        auto dm = ReturnOf(bill);
        const QString number = dm->EnteredNo;
        ASSERT_EQ(StoredReturnNextNumber(Q(), ReturnSeries), number);
        for (int refusal = 0; refusal < 2; ++refusal) {
            SCOPED_TRACE(refusal);
            if (savedBefore)
                ASSERT_TRUE(dm->SaveReturn());
            testsupport::MarkCommitRefused(*Db, *dm->WorkTransaction(), true);
            EXPECT_NE(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
            EXPECT_TRUE(Holding(bill) == before);
            // A save the module makes apart from its commit stores the next number apart, and
            // that stays: the series proposes the number after it either way.
            EXPECT_EQ(StoredReturnNextNumber(Q(), ReturnSeries), savedBefore ? NextDocumentNumber(number) : number);
            EXPECT_TRUE(dm->IsNew());
            EXPECT_EQ(dm->LineCount(), 1);
            EXPECT_EQ(dm->EnteredNo, number);
        }
        dm->SaveAndCommit();
        const int id = dm->Header().APReturnID;
        EXPECT_FALSE(dm->IsNew());
        EXPECT_EQ(dm->Header().InvoiceNo, number);
        dm.reset();
        const Held after = Holding(bill);
        EXPECT_EQ(after.Returns, before.Returns + 1);
        EXPECT_EQ(after.Lines, before.Lines + 1);
        EXPECT_EQ(after.Journals, before.Journals + 1);
        EXPECT_EQ(after.Histories, before.Histories + 1);
        EXPECT_EQ(after.Stock, before.Stock - C("2"));
        EXPECT_EQ(after.Owing, before.Owing - C("6600"));
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APReturn where InvoiceNo = '%1'").arg(number)), 1);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRetDet where APReturnID = %1").arg(id)), 1);
        EXPECT_EQ(StoredReturnNextNumber(Q(), ReturnSeries), NextDocumentNumber(number));
    }
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A return saved in the transaction, changed, and its commit refused: the module goes back to
// before the first of the saves, so that the next save stores it whole, once, as last entered.
// A stored return changed twice the same way keeps what is stored, and its change is stored once.
TEST_F(ReturnCommitTest, AReturnSavedTwiceBeforeARefusedCommitIsStoredOnceAsLastEntered)
{
    testsupport::CreateCommitRefusal(*Db);
    const int bill = SavedInvoice("A", "10", "3000");
    const Held before = Holding(bill);
    auto dm = ReturnOf(bill);
    const QString number = dm->EnteredNo;
    ASSERT_TRUE(dm->SaveReturn());
    dm->SetLineQuantity(0, C("3"));
    testsupport::MarkCommitRefused(*Db, *dm->WorkTransaction(), true);
    EXPECT_NE(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_TRUE(Holding(bill) == before);
    EXPECT_TRUE(dm->IsNew());
    EXPECT_EQ(dm->Line(0).Quantity, C("3"));
    dm->SaveAndCommit();
    const int id = dm->Header().APReturnID;
    EXPECT_EQ(dm->Header().InvoiceNo, number);
    dm.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APReturn")), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRetDet")), 1);
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), before.Stock - C("3"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(bill)), before.Owing - C("9900"));
    EXPECT_EQ(StoredReturnNextNumber(Q(), ReturnSeries), NextDocumentNumber(number));

    auto change = Return(id);
    change->SetLineQuantity(0, C("4"));
    ASSERT_TRUE(change->SaveReturn());
    change->SetLineQuantity(0, C("5"));
    testsupport::MarkCommitRefused(*Db, *change->WorkTransaction(), true);
    EXPECT_NE(MessageOf([&] { change->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_FALSE(change->IsNew());
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), before.Stock - C("3"));
    EXPECT_EQ(change->Line(0).Quantity, C("5"));
    change->SaveAndCommit();
    change.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APReturn")), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRetDet")), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHist where Source = 'AP' and TransType = 'RTR'")) > 0, true);
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), before.Stock - C("5"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(bill)), before.Owing - C("16500"));
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A return without invoice whose commit is refused: neither the return nor the invoice it makes
// is stored, neither series moves, and saved again the return and its one invoice are stored once.
TEST_F(ReturnCommitTest, AReturnWithoutInvoiceWhoseCommitIsRefusedMakesItsInvoiceOnce)
{
    testsupport::CreateCommitRefusal(*Db);
    SavedInvoice("A", "10", "3000");
    AllowReturnsBeyondInvoices();
    const int bills = Rows(QStringLiteral("select count(*) from APInv"));
    const QString invoiceNext = StoredReturnNextNumber(Q(), InvoiceSeries);
    auto dm = Return();
    dm->SetWithoutInvoice(true);
    const int i = dm->AppendLine(QStringLiteral("A"));
    dm->SetLineQuantity(i, C("1"));
    dm->SetLinePrice(i, C("3000"));
    const QString number = dm->EnteredNo;
    testsupport::MarkCommitRefused(*Db, *dm->WorkTransaction(), true);
    EXPECT_NE(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APReturn")), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), bills);
    EXPECT_EQ(StoredReturnNextNumber(Q(), InvoiceSeries), invoiceNext);
    EXPECT_TRUE(dm->IsNew());
    dm->SaveAndCommit();
    const int invoice = dm->Header().APInvoiceID;
    dm.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APReturn where WithoutPI = 1 and InvoiceNo = '%1'").arg(number)), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), bills + 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv where APInvoiceID = %1 and InvFromPR = 1").arg(invoice)), 1);
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), C("9"));
    EXPECT_EQ(StoredReturnNextNumber(Q(), ReturnSeries), NextDocumentNumber(number));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// The returns' numbering row held by another clerk's save refuses the save at its end: nothing is
// stored, the series is as it was, and the return is stored once when saved again. A return given
// up after a refused commit leaves the number for the next.
TEST_F(ReturnCommitTest, AReturnRefusedAtItsNumberingOrGivenUpLeavesTheSeries)
{
    testsupport::CreateCommitRefusal(*Db);
    const int bill = SavedInvoice("A", "10", "3000");
    SavedReturn(bill, 1, "1");
    const Held before = Holding(bill);
    auto dm = ReturnOf(bill);
    const QString number = dm->EnteredNo;
    {
        testsupport::SecondUser other(Company.Path(), QStringLiteral("update NextInvoiceNumber set NextNumber = "
                                                                     "NextNumber where ModuleID = 2"));
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), MSG_NEXTNUMBER_BUSY.Text());
        EXPECT_TRUE(dm->IsNew());
        other.Commit();
    }
    EXPECT_TRUE(Holding(bill) == before);
    EXPECT_EQ(StoredReturnNextNumber(Q(), ReturnSeries), number);
    dm->SaveAndCommit();
    EXPECT_EQ(dm->Header().InvoiceNo, number);
    dm.reset();
    EXPECT_EQ(Holding(bill).Returns, before.Returns + 1);
    EXPECT_EQ(Holding(bill).Stock, before.Stock - C("2"));

    auto givenUp = ReturnOf(bill, "1");
    const QString next = givenUp->EnteredNo;
    EXPECT_EQ(next, NextDocumentNumber(number));
    testsupport::MarkCommitRefused(*Db, *givenUp->WorkTransaction(), true);
    EXPECT_NE(MessageOf([&] { givenUp->SaveAndCommit(); }), QStringLiteral("<no error>"));
    givenUp->Cancel();
    EXPECT_TRUE(givenUp->IsNew());
    givenUp.reset();
    EXPECT_EQ(StoredReturnNextNumber(Q(), ReturnSeries), next);
    EXPECT_EQ(Return()->EnteredNo, next);
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Two clerks save returns at the same moment on attachments of their own: the second saves while
// the first is posted and not committed. Each is stored once under a number of its own and the
// series proposes the one after the last.
TEST_F(ReturnCommitTest, TwoClerksSavingReturnsAtTheSameMomentTakeNumbersOfTheirOwn)
{
    const int bill = SavedInvoice("A", "10", "3000"), otherBill = SavedInvoice("A", "10", "3000");
    SavedReturn(bill, 1, "1");
    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto first = ReturnOf(bill);
    auto second = ReturnOf(otherBill, "3", otherDb.get());
    const QString offered = first->EnteredNo;
    EXPECT_EQ(second->EnteredNo, offered);
    const QString secondOutcome = testsupport::SaveDuringCommit(
        *first, [&] { first->SaveAndCommit(); }, [&] { return MessageOf([&] { second->SaveAndCommit(); }); });
    EXPECT_EQ(secondOutcome, QStringLiteral("<no error>"));
    const QString one = first->Header().InvoiceNo, two = second->Header().InvoiceNo;
    EXPECT_EQ(one, offered);
    EXPECT_EQ(two, NextDocumentNumber(offered));
    first.reset();
    second.reset();
    otherDb.reset();
    for (const QString& number : {one, two})
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APReturn where InvoiceNo = '%1'").arg(number)), 1)
            << number.toStdString();
    EXPECT_EQ(StoredReturnNextNumber(Q(), ReturnSeries), NextDocumentNumber(two));
    EXPECT_EQ(Return()->EnteredNo, NextDocumentNumber(two));
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), C("14"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A return's proposed number is taken by another clerk's return, so its save chooses the next
// free one, and the server refuses its commit; the number the save chose is what the return
// proposes then, and a third clerk, offered it by the series too, takes it. Saved again, the
// return is renumbered to the next free number as its proposal was, not refused as if the clerk
// had typed the number, and the series goes on after it.
TEST_F(ReturnCommitTest, ARefusedReturnWhoseChosenNumberIsTakenSinceIsRenumberedWhenSavedAgain)
{
    testsupport::CreateCommitRefusal(*Db);
    const int bill = SavedInvoice("A", "10", "3000"), billB = SavedInvoice("A", "10", "3000"),
              billC = SavedInvoice("A", "10", "3000");
    SavedReturn(bill, 1, "1");
    auto dm = ReturnOf(bill, "1");
    const QString proposed = dm->EnteredNo, chosen = NextDocumentNumber(proposed), next = NextDocumentNumber(chosen);
    {
        auto other = ReturnOf(billB, "1");
        other->SaveAndCommit();
        ASSERT_EQ(other->Header().InvoiceNo, proposed);
    }
    testsupport::MarkCommitRefused(*Db, *dm->WorkTransaction(), true);
    EXPECT_NE(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_TRUE(dm->IsNew());
    EXPECT_EQ(dm->EnteredNo, chosen);
    {
        auto third = ReturnOf(billC, "1");
        EXPECT_EQ(third->EnteredNo, chosen);
        third->SaveAndCommit();
        ASSERT_EQ(third->Header().InvoiceNo, chosen);
    }
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(dm->Header().InvoiceNo, next);
    EXPECT_EQ(StoredReturnNextNumber(Q(), ReturnSeries), NextDocumentNumber(next));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APReturn")), 4);
}

// The saved-return sound follows a commit that went through, once; a refused commit and a save
// with nothing to store make none.
TEST_F(ReturnCommitTest, AReturnSoundsOnlyWhenItsCommitGoesThrough)
{
    testsupport::CreateCommitRefusal(*Db);
    const int bill = SavedInvoice("A", "10", "3000");
    auto dm = ReturnOf(bill);
    int sounds = 0;
    dm->OnPlaySound = [&] { ++sounds; };
    testsupport::MarkCommitRefused(*Db, *dm->WorkTransaction(), true);
    EXPECT_NE(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(sounds, 0);
    dm->SaveAndCommit();
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APReturn")), 1);
    dm->SaveAndCommit();
    EXPECT_EQ(sounds, 1);
}
