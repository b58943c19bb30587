// Purchase invoices, receipts of goods and vendor payments whose commit the server refuses, and
// clerks saving them at the same moment: what the company holds afterwards, the document stored
// once, whole, when saved again, and the series' next number as the stored documents make it.

#include "PurchaseFixture.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityText.h"

#include <QtCore/QThread>
#include <algorithm>
#include <thread>

using namespace purchasetest;
using namespace ProjectResourceString;

namespace {

// The series' next number of a module, as committed ("" when the module has none yet).
QString StoredNextNumber(TIBSQL& q, int moduleID)
{
    return SelectText(q, QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = %1").arg(moduleID));
}

struct InvoiceKind {
    const char* Name;
    bool ReceiveItem;
    int ModuleID;
};
constexpr InvoiceKind InvoiceKinds[] = {{"purchase invoice", false, 13}, {"receipt of goods", true, 14}};

} // namespace

// The server refuses the commit of a posted bill, twice: nothing of it is stored, the series still
// proposes its number, the module holds it as new with what the clerk entered, and the save after
// that stores it once under that number, its lines, journal and item history once, and the series
// goes on after it. A bill given up after a refused commit skips no number either.
TEST_F(PurchaseTest, ABillWhoseCommitIsRefusedKeepsItsNumberAndIsStoredOnce)
{
    testsupport::CreateCommitRefusal(*Db);
    for (const InvoiceKind& kind : InvoiceKinds) {
        SCOPED_TRACE(kind.Name);
        Invoice({{"B", "1", "100"}}, Vendor, kind.ReceiveItem)->SaveAndCommit();
        const int before = Rows(QStringLiteral("select count(*) from APInv"));
        const int journals = Rows(QStringLiteral("select count(distinct GLHistID) from GLHist"));
        const Currency stock = Read(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = 'A'"));
        auto dm = Invoice({{"A", "2", "1000"}, {"B", "1", "500"}}, Vendor, kind.ReceiveItem);
        const QString number = dm->EnteredSequenceNo;
        ASSERT_EQ(StoredNextNumber(Q(), kind.ModuleID), number);
        for (int refusal = 0; refusal < 2; ++refusal) {
            SCOPED_TRACE(refusal);
            testsupport::MarkCommitRefused(*Db, *dm->WorkTransaction(), true);
            EXPECT_NE(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
            EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), before);
            EXPECT_EQ(Rows(QStringLiteral("select count(distinct GLHistID) from GLHist")), journals);
            EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = 'A'")), stock);
            EXPECT_EQ(StoredNextNumber(Q(), kind.ModuleID), number);
            EXPECT_TRUE(dm->IsNewDocument());
            EXPECT_TRUE(dm->IsModified());
            EXPECT_EQ(dm->LineCount(), 2);
            EXPECT_EQ(dm->EnteredSequenceNo, number);
            EXPECT_EQ(Module(-1, kind.ReceiveItem)->EnteredSequenceNo, number);
        }
        dm->SaveAndCommit();
        const int id = dm->Header().APInvoiceID;
        EXPECT_EQ(dm->Header().SequenceNo, number);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), before + 1);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv where SequenceNo = '%1' and Posted = %2")
                           .arg(number)
                           .arg(kind.ReceiveItem ? 0 : 1)),
                  1);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APItmDet where APInvoiceID = %1").arg(id)), 2);
        EXPECT_EQ(Rows(QStringLiteral("select count(distinct GLHistID) from GLHist")), journals + 1);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from TransHistory where TransactionID = (select TransactionID "
                                      "from APInv where APInvoiceID = %1)").arg(id)), 1);
        EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = 'A'")),
                  stock + C("2"));
        EXPECT_EQ(StoredNextNumber(Q(), kind.ModuleID), NextDocumentNumber(number));
        dm.reset();

        // Given up after its refused commit: nothing stored, the number offered again.
        auto givenUp = Invoice({{"B", "3", "100"}}, Vendor, kind.ReceiveItem);
        const QString next = givenUp->EnteredSequenceNo;
        testsupport::MarkCommitRefused(*Db, *givenUp->WorkTransaction(), true);
        EXPECT_NE(MessageOf([&] { givenUp->SaveAndCommit(); }), QStringLiteral("<no error>"));
        givenUp->Cancel();
        EXPECT_TRUE(givenUp->IsNewDocument());
        EXPECT_EQ(givenUp->EnteredSequenceNo, next);
        givenUp.reset();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), before + 1);
        EXPECT_EQ(StoredNextNumber(Q(), kind.ModuleID), next);
        EXPECT_EQ(Module(-1, kind.ReceiveItem)->EnteredSequenceNo, next);
    }
    ExpectBooksBalance();
}

// The numbering row held by another clerk's save refuses the bill's save at its end: nothing of
// it is stored, the series is as it was, and saving it again once the row is free stores it once.
TEST_F(PurchaseTest, ABillRefusedByItsHeldNumberingRowLeavesTheSeriesAndIsStoredOnce)
{
    SavedInvoice("B", "1", "100");
    auto dm = Invoice({{"A", "2", "1000"}});
    const QString number = dm->EnteredSequenceNo;
    {
        testsupport::SecondUser other(
            Company.Path(), QStringLiteral("update NextInvoiceNumber set NextNumber = NextNumber where ModuleID = 13"));
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), MSG_NEXTNUMBER_BUSY.Text());
        EXPECT_TRUE(dm->IsNewDocument());
        EXPECT_EQ(dm->LineCount(), 1);
        other.Commit();
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), 1);
    EXPECT_EQ(StoredNextNumber(Q(), 13), number);
    dm->SaveAndCommit();
    EXPECT_EQ(dm->Header().SequenceNo, number);
    dm.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct GLHistID) from GLHist")), 2);
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), C("2"));
    EXPECT_EQ(StoredNextNumber(Q(), 13), NextDocumentNumber(number));
    ExpectBooksBalance();
}

// Two clerks save bills at the same moment, each on an attachment of its own: the second saves
// while the first is posted and not yet committed, then again while the first's commit is
// refused. Each bill is stored once under a number of its own, and the series proposes the one
// after the last.
TEST_F(PurchaseTest, TwoClerksSavingBillsAtTheSameMomentTakeNumbersOfTheirOwn)
{
    SavedInvoice("B", "1", "100");
    auto otherDb = testsupport::OpenCompany(Company.Path());
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "first commit refused" : "both committed");
        auto first = Invoice({{"B", "1", "100"}});
        auto second = Invoice({{"B", "2", "100"}}, Vendor, false, otherDb.get());
        const QString offered = first->EnteredSequenceNo;
        EXPECT_EQ(second->EnteredSequenceNo, offered);
        QString secondOutcome;
        std::thread secondSave;
        first->OnBeforeCommit = [&] {
            secondSave = std::thread([&] { secondOutcome = MessageOf([&] { second->SaveAndCommit(); }); });
            QThread::msleep(600);
            if (refused)
                throw Exception(QStringLiteral("refused"));
        };
        EXPECT_EQ(MessageOf([&] { first->SaveAndCommit(); }),
                  refused ? QStringLiteral("refused") : QStringLiteral("<no error>"));
        secondSave.join();
        EXPECT_EQ(secondOutcome, QStringLiteral("<no error>"));
        first->OnBeforeCommit = nullptr;
        if (refused)
            first->SaveAndCommit();
        const QString one = first->Header().SequenceNo, two = second->Header().SequenceNo;
        EXPECT_NE(one, two);
        for (const QString& number : {one, two})
            EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv where SequenceNo = '%1'").arg(number)), 1)
                << number.toStdString();
        EXPECT_EQ(std::min(one, two), offered);
        EXPECT_EQ(std::max(one, two), NextDocumentNumber(offered));
        if (!refused) {
            EXPECT_EQ(StoredNextNumber(Q(), 13), NextDocumentNumber(two));
            EXPECT_EQ(Module()->EnteredSequenceNo, NextDocumentNumber(two));
        } else {
            // The series may still propose the number the other clerk took: the next bill's
            // save replaces it with the next free one, none left between.
            auto next = Invoice({{"B", "1", "100"}});
            next->SaveAndCommit();
            EXPECT_EQ(next->Header().SequenceNo, NextDocumentNumber(std::max(one, two)));
        }
    }
    otherDb.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), 6);
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct SequenceNo) from APInv")), 6);
    ExpectBooksBalance();
}
