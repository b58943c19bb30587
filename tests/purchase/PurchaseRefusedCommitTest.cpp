// Purchase invoices, receipts of goods and vendor payments whose commit the server refuses, and
// clerks saving them at the same moment: what the company holds afterwards, the document stored
// once, whole, when saved again, and the series' next number as the stored documents make it.

#include "PurchaseFixture.h"
#include "support/SaveDuringCommit.h"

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
        QString firstOutcome;
        const QString secondOutcome = testsupport::SaveDuringCommit(
            *first, [&] { firstOutcome = MessageOf([&] { first->SaveAndCommit(); }); },
            [&] { return MessageOf([&] { second->SaveAndCommit(); }); },
            [&] {
                if (refused)
                    throw Exception(QStringLiteral("refused"));
            });
        EXPECT_EQ(firstOutcome, refused ? QStringLiteral("refused") : QStringLiteral("<no error>"));
        EXPECT_EQ(secondOutcome, QStringLiteral("<no error>"));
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

namespace {

// The next number of a bank account's own series, as committed ("" when it has none).
QString BankNextNumber(TIBSQL& q, const char* account)
{
    return SelectText(q, QStringLiteral("select coalesce(NextInvoiceNo, '') from GLAccnt where GLAccount = '%1'")
                             .arg(QString::fromLatin1(account)));
}

} // namespace

// The server refuses the commit of a posted payment, numbered from the payments' series or from
// its bank's own, twice: nothing of it is stored, neither series moves, the module holds it as new
// with its number, and the save after that stores it once; the series it was numbered from goes
// on after it (the bank's following the payments' own). A payment given up after a refused commit
// skips no number either.
TEST_F(PurchaseTest, APaymentWhoseCommitIsRefusedKeepsItsNumbersAndIsStoredOnce)
{
    testsupport::CreateCommitRefusal(*Db);
    const int invoice = SavedInvoice("B", "10", "1000");
    const QString owingOf = QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(invoice);
    for (const bool fromBank : {false, true}) {
        SCOPED_TRACE(fromBank ? "bank's series" : "payments' series");
        if (fromBank) {
            Exec(QStringLiteral("update GLAccnt set NextInvoiceNo = 'BK-1' where GLAccount = '1101'"));
            Commit();
        }
        const QString seriesBefore = StoredNextNumber(Q(), 17), bankBefore = BankNextNumber(Q(), Accounts::Cash);
        const Currency owing = Read(owingOf);
        const int payments = Rows(QStringLiteral("select count(*) from APCheq"));
        const int journals = Rows(QStringLiteral("select count(distinct GLHistID) from GLHist"));
        auto pay = Payment();
        pay->SetBankAccount(QString(Accounts::Cash));
        pay->SetInvoicePayment(invoice, C("1000"));
        const QString number = pay->EnteredSequenceNo;
        EXPECT_EQ(pay->NumberFromBankSeries(), fromBank);
        if (fromBank)
            EXPECT_EQ(number, QStringLiteral("BK-1"));
        for (int refusal = 0; refusal < 2; ++refusal) {
            SCOPED_TRACE(refusal);
            testsupport::MarkCommitRefused(*Db, *pay->WorkTransaction(), true);
            EXPECT_NE(MessageOf([&] { pay->SaveAndCommit(); }), QStringLiteral("<no error>"));
            EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCheq")), payments);
            EXPECT_EQ(Rows(QStringLiteral("select count(distinct GLHistID) from GLHist")), journals);
            EXPECT_EQ(Read(owingOf), owing);
            EXPECT_EQ(StoredNextNumber(Q(), 17), seriesBefore);
            EXPECT_EQ(BankNextNumber(Q(), Accounts::Cash), bankBefore);
            EXPECT_TRUE(pay->IsNewPayment());
            EXPECT_EQ(pay->EnteredSequenceNo, number);
        }
        pay->SaveAndCommit();
        const int id = pay->Header().ChequeID;
        EXPECT_EQ(pay->Header().SequenceNo, number);
        pay.reset();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCheq")), payments + 1);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCheq where SequenceNo = '%1'").arg(number)), 1);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInvChq where ChequeID = %1").arg(id)), 1);
        EXPECT_EQ(Rows(QStringLiteral("select count(distinct GLHistID) from GLHist")), journals + 1);
        EXPECT_EQ(Read(owingOf), owing - C("1000"));
        EXPECT_EQ(StoredNextNumber(Q(), 17), NextDocumentNumber(number));
        EXPECT_EQ(BankNextNumber(Q(), Accounts::Cash), fromBank ? NextDocumentNumber(number) : bankBefore);

        // Given up after its refused commit: nothing stored, the number offered again.
        auto givenUp = Payment();
        givenUp->SetBankAccount(QString(Accounts::Cash));
        givenUp->SetInvoicePayment(invoice, C("500"));
        const QString next = givenUp->EnteredSequenceNo;
        EXPECT_EQ(next, NextDocumentNumber(number));
        testsupport::MarkCommitRefused(*Db, *givenUp->WorkTransaction(), true);
        EXPECT_NE(MessageOf([&] { givenUp->SaveAndCommit(); }), QStringLiteral("<no error>"));
        givenUp.reset();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCheq")), payments + 1);
        EXPECT_EQ(StoredNextNumber(Q(), 17), next);
        EXPECT_EQ(BankNextNumber(Q(), Accounts::Cash), fromBank ? next : bankBefore);
        auto again = Payment();
        again->SetBankAccount(QString(Accounts::Cash));
        EXPECT_EQ(again->EnteredSequenceNo, next);
    }
    ExpectBooksBalance();
}

// Two clerks save payments at the same moment on attachments of their own, from the payments'
// series and from the bank's: the second saves while the first is posted and not committed. Each
// is stored once under a number of its own, and the series (and the bank's) propose the one after
// the last.
TEST_F(PurchaseTest, TwoClerksSavingPaymentsAtTheSameMomentTakeNumbersOfTheirOwn)
{
    const int invoice = SavedInvoice("B", "10", "1000"), otherInvoice = SavedInvoice("B", "5", "1000");
    auto otherDb = testsupport::OpenCompany(Company.Path());
    for (const bool fromBank : {false, true}) {
        SCOPED_TRACE(fromBank ? "bank's series" : "payments' series");
        if (fromBank) {
            Exec(QStringLiteral("update GLAccnt set NextInvoiceNo = 'BK-1' where GLAccount = '1101'"));
            Commit();
        }
        auto first = Payment();
        auto second = Payment(-1, Vendor, otherDb.get());
        for (TdmAPCheque* p : {first.get(), second.get()})
            p->SetBankAccount(QString(Accounts::Cash));
        first->SetInvoicePayment(invoice, C("1000"));
        second->SetInvoicePayment(otherInvoice, C("2000"));
        const QString offered = first->EnteredSequenceNo;
        EXPECT_EQ(second->EnteredSequenceNo, offered);
        const QString secondOutcome = testsupport::SaveDuringCommit(
            *first, [&] { first->SaveAndCommit(); }, [&] { return MessageOf([&] { second->SaveAndCommit(); }); });
        EXPECT_EQ(secondOutcome, QStringLiteral("<no error>"));
        const QString one = first->Header().SequenceNo, two = second->Header().SequenceNo;
        EXPECT_EQ(one, offered);
        EXPECT_EQ(two, NextDocumentNumber(offered));
        for (const QString& number : {one, two})
            EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCheq where SequenceNo = '%1'").arg(number)), 1)
                << number.toStdString();
        EXPECT_EQ(StoredNextNumber(Q(), 17), NextDocumentNumber(two));
        if (fromBank)
            EXPECT_EQ(BankNextNumber(Q(), Accounts::Cash), NextDocumentNumber(two));
        auto next = Payment();
        next->SetBankAccount(QString(Accounts::Cash));
        EXPECT_EQ(next->EnteredSequenceNo, NextDocumentNumber(two));
    }
    otherDb.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCheq")), 4);
    ExpectBooksBalance();
}

// The payments' numbering row held by another clerk's save refuses the payment's save at its
// end: nothing of it is stored, the series is as it was, and it is stored once when saved again.
TEST_F(PurchaseTest, APaymentRefusedByItsHeldNumberingRowLeavesTheSeriesAndIsStoredOnce)
{
    const int invoice = SavedInvoice("B", "10", "1000");
    const QString owingOf = QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(invoice);
    const Currency owing = Read(owingOf);
    auto first = Payment();
    first->SetInvoicePayment(invoice, C("1000"));
    first->SaveAndCommit();
    first.reset();
    auto pay = Payment();
    pay->SetInvoicePayment(invoice, C("2000"));
    const QString number = pay->EnteredSequenceNo;
    {
        testsupport::SecondUser other(
            Company.Path(), QStringLiteral("update NextInvoiceNumber set NextNumber = NextNumber where ModuleID = 17"));
        EXPECT_EQ(MessageOf([&] { pay->SaveAndCommit(); }), MSG_NEXTNUMBER_BUSY.Text());
        EXPECT_TRUE(pay->IsNewPayment());
        other.Commit();
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCheq")), 1);
    EXPECT_EQ(StoredNextNumber(Q(), 17), number);
    pay->SaveAndCommit();
    EXPECT_EQ(pay->Header().SequenceNo, number);
    pay.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCheq")), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInvChq")), 2);
    EXPECT_EQ(Read(owingOf), owing - C("3000"));
    EXPECT_EQ(StoredNextNumber(Q(), 17), NextDocumentNumber(number));
    ExpectBooksBalance();
}

// A document's proposed number is taken by another clerk, so its save chooses the next free one,
// and the server refuses its commit; the number the save chose is what the document proposes
// then, and a third clerk, offered it by the series too, takes it. Saved again, the document is
// renumbered to the next free number as its proposal was, not refused as if the clerk had typed
// the number; the series goes on after it. A bill, a receipt of goods, and a payment numbered from
// the payments' series and from its bank's own.
TEST_F(PurchaseTest, ARefusedDocumentWhoseChosenNumberIsTakenSinceIsRenumberedWhenSavedAgain)
{
    testsupport::CreateCommitRefusal(*Db);
    const auto expectRenumbered = [&](const auto& make, int moduleID) {
        auto dm = make();
        const QString proposed = dm->EnteredSequenceNo, chosen = NextDocumentNumber(proposed),
                      next = NextDocumentNumber(chosen);
        {
            auto other = make();
            ASSERT_EQ(other->EnteredSequenceNo, proposed);
            other->SaveAndCommit();
        }
        testsupport::MarkCommitRefused(*Db, *dm->WorkTransaction(), true);
        EXPECT_NE(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(dm->EnteredSequenceNo, chosen);
        {
            auto third = make();
            EXPECT_EQ(third->EnteredSequenceNo, chosen);
            third->SaveAndCommit();
            EXPECT_EQ(third->Header().SequenceNo, chosen);
        }
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(dm->Header().SequenceNo, next);
        EXPECT_EQ(StoredNextNumber(Q(), moduleID), NextDocumentNumber(next));
        EXPECT_EQ(make()->EnteredSequenceNo, NextDocumentNumber(next));
    };
    for (const InvoiceKind& kind : InvoiceKinds) {
        SCOPED_TRACE(kind.Name);
        Invoice({{"B", "1", "100"}}, Vendor, kind.ReceiveItem)->SaveAndCommit();
        expectRenumbered([&] { return Invoice({{"B", "1", "100"}}, Vendor, kind.ReceiveItem); }, kind.ModuleID);
    }
    for (const bool fromBank : {false, true}) {
        SCOPED_TRACE(fromBank ? "payment, bank's series" : "payment, payments' series");
        if (fromBank) {
            Exec(QStringLiteral("update GLAccnt set NextInvoiceNo = 'BK-1' where GLAccount = '1101'"));
            Commit();
        }
        expectRenumbered(
            [&] {
                const int bill = SavedInvoice("B", "10", "1000");
                auto p = Payment();
                p->SetBankAccount(QString(Accounts::Cash));
                p->SetInvoicePayment(bill, C("100"));
                return p;
            },
            17);
        if (fromBank)
            EXPECT_EQ(BankNextNumber(Q(), Accounts::Cash), QStringLiteral("BK-4"));
    }
    ExpectBooksBalance();
}

// A document's save meets two numbers taken in turn: its proposed one stored by another clerk, the
// next one held by a third clerk's save not yet committed. It takes the one after, asking before
// each change, and is not refused as if the clerk had typed the second. A bill and a payment.
TEST_F(PurchaseTest, ASaveThatMeetsTwoTakenNumbersTakesTheNextFreeOne)
{
    auto dbB = testsupport::OpenCompany(Company.Path());
    auto dbD = testsupport::OpenCompany(Company.Path());
    {
        SCOPED_TRACE("bill");
        SavedInvoice("B", "1", "100");
        auto dm = Invoice({{"B", "1", "100"}});
        const QString n0 = dm->EnteredSequenceNo, n1 = NextDocumentNumber(n0), n2 = NextDocumentNumber(n1);
        Invoice({{"B", "2", "100"}}, Vendor, false, dbB.get())->SaveAndCommit();
        auto held = Invoice({{"B", "4", "100"}}, Vendor, false, dbD.get());
        ASSERT_TRUE(held->SaveInvoice());
        ASSERT_EQ(held->Header().SequenceNo, n1);
        QStringList asked;
        dm->OnConfirmNumberChange = [&](const QString& from, const QString& to) {
            asked << from + QStringLiteral(">") + to;
            return true;
        };
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(dm->Header().SequenceNo, n2);
        EXPECT_EQ(asked, (QStringList{n0 + QStringLiteral(">") + n1, n1 + QStringLiteral(">") + n2}));
        held->SaveAndCommit();
        EXPECT_EQ(Rows(QStringLiteral("select count(distinct SequenceNo) from APInv")), 4);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), 4);
    }
    {
        SCOPED_TRACE("payment");
        const int bill = SavedInvoice("B", "10", "1000"), billB = SavedInvoice("B", "10", "1000"),
                  billD = SavedInvoice("B", "10", "1000");
        auto dm = Payment();
        dm->SetInvoicePayment(bill, C("100"));
        const QString n0 = dm->EnteredSequenceNo, n1 = NextDocumentNumber(n0), n2 = NextDocumentNumber(n1);
        {
            auto other = Payment(-1, Vendor, dbB.get());
            other->SetInvoicePayment(billB, C("100"));
            other->SaveAndCommit();
            ASSERT_EQ(other->Header().SequenceNo, n0);
        }
        auto held = Payment(-1, Vendor, dbD.get());
        held->SetInvoicePayment(billD, C("100"));
        ASSERT_TRUE(held->SaveCheque());
        ASSERT_EQ(held->Header().SequenceNo, n1);
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(dm->Header().SequenceNo, n2);
        held->SaveAndCommit();
        EXPECT_EQ(Rows(QStringLiteral("select count(distinct SequenceNo) from APCheq")), 3);
    }
    dbB.reset();
    dbD.reset();
    ExpectBooksBalance();
}

// A stored bill and a stored payment opened and saved unchanged, the commit refused: nothing was
// saved, so the document still counts as unchanged (closing its window asks nothing).
TEST_F(PurchaseTest, ARefusedCommitOfAnUnchangedDocumentLeavesItUnchanged)
{
    testsupport::CreateCommitRefusal(*Db);
    const int id = SavedInvoice("B", "1", "100");
    {
        auto dm = Module(id);
        EXPECT_FALSE(dm->IsModified());
        testsupport::MarkCommitRefused(*Db, *dm->WorkTransaction(), true);
        EXPECT_NE(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_FALSE(dm->IsModified()) << "bill";
    }
    int chequeID = 0;
    {
        auto p = Payment();
        p->SetInvoicePayment(id, C("50"));
        p->SaveAndCommit();
        chequeID = p->Header().ChequeID;
    }
    auto p = Payment(chequeID);
    EXPECT_FALSE(p->IsModified());
    testsupport::MarkCommitRefused(*Db, *p->WorkTransaction(), true);
    EXPECT_NE(MessageOf([&] { p->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_FALSE(p->IsModified()) << "payment";
}

// A stored bill saved once before its commit, changed again and refused, then a new receipt of
// goods of a serial-numbered item refused twice: each saved again is stored once, as last
// entered, its stock, journal and serial numbers once.
TEST_F(PurchaseTest, AnEditedBillAndASerialReceiptRefusedAreStoredOnceAsLastEntered)
{
    testsupport::CreateCommitRefusal(*Db);
    const int id = SavedInvoice("A", "2", "1000");
    const QString stockA = QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = 'A'");
    const QString journalRows = QStringLiteral("select count(*) from GLHist where GLHistID = (select GLHistID from "
                                               "APInv where APInvoiceID = %1)").arg(id);
    const int rows = Rows(journalRows);
    {
        auto dm = Module(id);
        dm->SetLineQuantity(0, C("3"));
        ASSERT_TRUE(dm->SaveInvoice());
        dm->SetLineQuantity(0, C("5"));
        testsupport::MarkCommitRefused(*Db, *dm->WorkTransaction(), true);
        EXPECT_NE(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(Read(stockA), C("2"));
        EXPECT_FALSE(dm->IsNewDocument());
        EXPECT_EQ(dm->Line(0).Quantity, C("5"));
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    }
    EXPECT_EQ(Read(stockA), C("5"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APItmDet where APInvoiceID = %1").arg(id)), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemHist where ItemNo = 'A'")), 1);
    EXPECT_EQ(Rows(journalRows), rows);

    auto r = Invoice({{"N", "2", "500"}}, Vendor, true);
    r->SetLineSerialNumbers(0, {QStringLiteral("SN-1"), QStringLiteral("SN-2")});
    for (int refusal = 0; refusal < 2; ++refusal) {
        SCOPED_TRACE(refusal);
        testsupport::MarkCommitRefused(*Db, *r->WorkTransaction(), true);
        EXPECT_NE(MessageOf([&] { r->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from SNHistory")), 0);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from SerialNumbers")), 0);
    }
    EXPECT_EQ(MessageOf([&] { r->SaveAndCommit(); }), QStringLiteral("<no error>"));
    r.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SNHistory")), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SerialNumbers")), 2);
    EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = 'N'")), C("2"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SNHistory h join ItemHist i on i.ItemHistID = h.ItemHistID")), 2);
    ExpectBooksBalance();
}

// A bill's proposed number was stored by another clerk, so its save chose the next one; a third
// clerk, saving while the bill's commit waits, passes over that one to the one after, and the
// bill's commit is refused. Saved again, the bill takes a free number, the series' next number
// comes after both, and the next bill is offered it.
TEST_F(PurchaseTest, TheNextNumberAfterARefusedRenumberedBillComesAfterAnotherClerksSavedMeanwhile)
{
    SavedInvoice("B", "1", "100");
    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto dm = Invoice({{"B", "1", "100"}});
    const QString n0 = dm->EnteredSequenceNo, n1 = NextDocumentNumber(n0), n2 = NextDocumentNumber(n1);
    Invoice({{"B", "2", "100"}})->SaveAndCommit();
    auto third = Invoice({{"B", "3", "100"}}, Vendor, false, otherDb.get());
    QString outcome;
    const QString thirdOutcome = testsupport::SaveDuringCommit(
        *dm, [&] { outcome = MessageOf([&] { dm->SaveAndCommit(); }); },
        [&] { return MessageOf([&] { third->SaveAndCommit(); }); },
        [] { throw Exception(QStringLiteral("refused")); });
    EXPECT_EQ(outcome, QStringLiteral("refused"));
    EXPECT_EQ(thirdOutcome, QStringLiteral("<no error>"));
    EXPECT_EQ(third->Header().SequenceNo, n2);
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    const QString last = std::max(dm->Header().SequenceNo, third->Header().SequenceNo);
    EXPECT_NE(dm->Header().SequenceNo, third->Header().SequenceNo);
    EXPECT_EQ(StoredNextNumber(Q(), 13), NextDocumentNumber(last));
    dm.reset();
    third.reset();
    otherDb.reset();
    EXPECT_EQ(Invoice({{"B", "4", "100"}})->EnteredSequenceNo, NextDocumentNumber(last));
}

// The bill of a receipt of goods at another price than the receipt's (the receipt posted again at
// the billed cost), its commit refused twice: stored once when saved again, the receipt's goods
// in once at the billed cost, and the books balance.
TEST_F(PurchaseTest, ABillRepricingItsReceiptRefusedTwiceIsStoredOnce)
{
    Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('DIFFUNBILLED', '5101')"));
    Commit();
    testsupport::CreateCommitRefusal(*Db);
    auto ri = Invoice({{"A", "10", "1000"}}, Vendor, true);
    ri->SetUpdateByBillType(0);
    ri->SaveAndCommit();
    const int riID = ri->Header().APInvoiceID;
    const int riGL = ri->Header().GLHistID;
    ri.reset();
    auto bill = Module();
    bill->SetInvoiceIsTaxable(false);
    bill->CopyReceiveItem(riID);
    bill->SetLinePrice(0, C("1100"));
    for (int refusal = 0; refusal < 2; ++refusal) {
        SCOPED_TRACE(refusal);
        testsupport::MarkCommitRefused(*Db, *bill->WorkTransaction(), true);
        EXPECT_NE(MessageOf([&] { bill->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(Read(QStringLiteral("select BrutoUnitPrice from APItmDet where APInvoiceID = %1").arg(riID)), C("1000"));
        EXPECT_EQ(Read(QStringLiteral("select max(Cost) from ItemHist where ItemNo = 'A'")), C("1000"));
    }
    EXPECT_EQ(MessageOf([&] { bill->SaveAndCommit(); }), QStringLiteral("<no error>"));
    const int gl = bill->Header().GLHistID;
    bill.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv where Posted = 1")), 1);
    EXPECT_EQ(Read(QStringLiteral("select BrutoUnitPrice from APItmDet where APInvoiceID = %1").arg(riID)), C("1100"));
    EXPECT_EQ(JournalAmount(riGL, Accounts::Inventory), C("11000"));
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), C("10"));
    EXPECT_EQ(Read(QStringLiteral("select max(Cost) from ItemHist where ItemNo = 'A'")), C("1100"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Unbilled), C("11000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("-11000"));
    EXPECT_EQ(Balance(Accounts::Unbilled), Currency());
    ExpectBooksBalance();
}
