// A vendor payment open while other clerks work: another clerk's change of the payment shown
// marks it, and the next change reads it again (the window's module tells the clerk first and
// stops the change silently); a vendor, bank account or template another clerk deletes is let
// go of by the payment being entered, the template falling back to the default one, and the
// window is told which list to read again.

#include "PurchaseFixture.h"

#include "support/OtherUserEvents.h"
#include "support/ScriptedDialogs.h"

#include "core/ProjectResourceString.h"
#include "rtl/SysUtils.h"

#include <QtTest/QTest>

using namespace purchasetest;
using namespace ProjectResourceString;

TEST_F(PurchaseTest, AnotherClerksChangeOfTheShownPaymentIsToldAndShownAnew)
{
    // Ten at 1,000 plus 1,000 tax leave 11,000 owing, so the 3,000 paid first and the 2,000 it is
    // later changed to both fit.
    const int invoice = SavedInvoice("B", "10", "1000");
    int id = 0;
    {
        auto pay = Payment();
        pay->SetInvoicePayment(invoice, C("3000"));
        pay->SaveAndCommit();
        id = pay->Header().ChequeID;
    }
    testsupport::ScriptedDialogs dialogs;
    auto mine = Payment(id);
    // With this on, the notice comes as a dialog and the change ends in EAbort; otherwise the
    // notice is the text of the exception thrown.
    mine->InformRefreshToUser = true;
    // Events arrive only once the listener is registered, so the saves below must wait for it.
    ASSERT_TRUE(testsupport::ListenerReady(*mine));
    EXPECT_TRUE(mine->Events()->Events().contains(QStringLiteral("AP_CHEQUE%1").arg(id)));
    // Its own save is no other clerk's change.
    mine->SetDescription(QStringLiteral("own"));
    mine->SaveAndCommit();
    // Gives the event of its own save time to arrive; were it taken for another clerk's, the next
    // change would stop here.
    QTest::qWait(300);
    mine->SetChequeNo(QStringLiteral("C-0"));
    mine->SaveAndCommit();
    // Both values in one row show that the second save kept what the first had stored.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ where DESCRIPTION = 'own' and CHEQUENO = 'C-0'")), 1);

    auto other = testsupport::OpenCompany(Company.Path());
    {
        auto theirs = Payment(id, Vendor, other.get());
        theirs->SetInvoicePayment(invoice, C("2000"));
        theirs->SetDescription(QStringLiteral("theirs"));
        theirs->SaveAndCommit();
    }
    // The event arrives some time after the other clerk's commit, so the mark is waited for before
    // the next change is tried.
    ASSERT_TRUE(testsupport::WaitFor([&] { return mine->ChangedByAnotherUser(); }));
    // Queued beforehand, because the dialog opens inside the call below.
    dialogs.Answer(mrOk);
    EXPECT_THROW(mine->SetDescription(QStringLiteral("mine")), EAbort) << "stopped silently after the clerk was told";
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(dialogs.Messages()[0], MSG_TRANSACTIONHASCAHANGED.Text());
    // Reading the payment again clears the mark, otherwise the next change would be stopped as
    // well.
    EXPECT_FALSE(mine->ChangedByAnotherUser());
    EXPECT_EQ(mine->Header().Description, QStringLiteral("theirs")) << "shown as it stands now";
    ASSERT_EQ(mine->Allocations().size(), 1u);
    EXPECT_EQ(mine->Allocations()[0].PaymentAmount, C("2000"));
    // The next change is made to the payment as it stands.
    mine->SetDescription(QStringLiteral("mine"));
    mine->SaveAndCommit();
    // The amount of 2,000 shows that the save went over the other clerk's version and did not
    // bring back the 3,000 first loaded here.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ where CHEQUEID = %1 and DESCRIPTION = 'mine' and "
                                  "CHEQUEAMOUNT = 2000")
                       .arg(id)),
              1);
    // Worked out from the stored rows: 11,000 less the one allocation of 2,000 leaves 9,000.
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(invoice)),
              Read(QStringLiteral("select INVOICEAMOUNT - (select sum(PAYMENTAMOUNT) from APINVCHQ where APINVOICEID = "
                                  "%1) from APINV where APINVOICEID = %1")
                       .arg(invoice)));
    mine.reset();
    other.reset();
    ExpectBooksBalance();
}

TEST_F(PurchaseTest, AVendorBankOrTemplateAnotherClerkDeletesIsLetGoOfByTheNewPayment)
{
    // The vendor, bank account and templates exist for this test only, and the payment is never
    // saved, so no stored payment refers to them when they are deleted.
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (22, 'P22', 1, "
                              "'CV Sementara', 1)"));
    ExecCommit(QString::fromLatin1(testsupport::NewBankSQL));
    ExecCommit(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME) values (800, 10, 'Cek A')"));
    ExecCommit(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME) values (900, 10, 'Cek B')"));
    auto dm = Payment(-1, 22);
    const int defaultTemplate = dm->Header().TemplateID;
    ASSERT_EQ(defaultTemplate, 800) << "the lowest of the payment templates";
    dm->SetBankAccount(QStringLiteral("1103"));
    // Moved off the default on purpose: with 800 still chosen, deleting 900 would not show the
    // fallback.
    dm->SetTemplateID(900);
    QStringList told;
    dm->OnLookupChanged = [&](const QString& table) { told << table; };
    ASSERT_TRUE(testsupport::ListenerReady(*dm));
    EXPECT_FALSE(dm->Events()->Events().filter(QStringLiteral("AP_CHEQUE")).size() > 1) << "a new payment has no name yet";
    // The two inserts take nothing from the payment, so their check is simply true and only the
    // notice to the window is tested.
    const struct {
        const char* SQL;
        const char* Told;
        std::function<bool()> Cleared;
    } cases[] = {
        {"delete from TEMPLATE where TEMPLATEID = 900", "TEMPLATE", [&] { return dm->Header().TemplateID == defaultTemplate; }},
        {"delete from GLACCNT where GLACCOUNT = '1103'", "GL_ACCOUNT", [&] { return dm->Header().BankAccount.isEmpty(); }},
        {"delete from PERSONDATA where ID = 22", "PERSON_DATA", [&] { return dm->Header().VendorID == 0; }},
        {"insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (7, 'D7', 'Gudang')", "DEPARTMENT",
         [&] { return true; }},
        {"insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT) values (8, 'P-8', 'Jalan', 0)",
         "PROJECTDATA", [&] { return true; }},
    };
    // The names told pile up over the cases, which works because each case waits for a different
    // table.
    for (const auto& c : cases) {
        testsupport::ExecOnFile(Company.Path(), QString::fromLatin1(c.SQL));
        EXPECT_TRUE(testsupport::WaitFor([&] { return told.contains(QString::fromLatin1(c.Told)); })) << c.SQL;
        // Read once without a further wait, so the payment must have let go by the time the
        // table's name is seen.
        EXPECT_TRUE(c.Cleared()) << c.SQL;
    }
}
