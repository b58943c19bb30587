// The ending of a contractor project of 1,000,000 billed 400,000 on its first term (its second
// term not invoiced yet), whose work-in-process account took 150,000 from its sales invoice and
// gave 100,000 to a material in use and 20,000 to a labour payment: the two warnings equal plain
// sums over the invoices and ledger rows, the question for the term without invoice, the project
// finished while the ending stands and reopened when it goes, the refusals, and two clerks
// ending one project at once.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"

#include "core/CommonText.h"
#include "core/ProjectResourceString.h"
#include "core/UtilitySQL.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "fb/IBDatabase.h"
#include "projects/MatInUsedText.h"
#include "projects/ProjectEndingDM.h"
#include "projects/ProjectEndingForm.h"
#include "projects/ProjectSurveyDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvActivitiesForm.h"
#include "vcl/DBCtrls.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

namespace endingtest {
using namespace ledgertest;
using namespace ProjectResourceString;
using testsupport::RowsOnFile;

namespace {

// Fixture for the ending tests. It extends the ledger company with one contractor project whose
// figures can be checked by hand, and gives the tests shortcuts to open an ending module and to
// read stored rows back with plain SQL, apart from the module under test.
class ProjectEndingTest : public LedgerTest {
protected:
    // The base SetUp has to run first: project 6 is updated here, not inserted, and Exec needs the
    // company database to be open.
    void SetUp() override
    {
        LedgerTest::SetUp();
        // Project 6 gets the two terms: term 1 is billed by invoice 900 (400,000 of item S, the
        // project's own ITEMNO) and term 2 has no ARINV row. Account 1320 receives -150,000 from
        // the invoice, 100,000 from the material in use and 20,000 from the labour voucher. The
        // voucher and both GLHIST postings balance to zero with a row on another account. Projects
        // 7 and 9 are there to be refused: 7 has type 0, and 9 has no COGSACCOUNT. Headers come
        // before their detail rows.
        for (const char* s : {
                 "update COMPANY set FISCALYEAR = 2000, STARTMONTH = 1",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1320', 'Pekerjaan dalam proses', 10)",
                 "update PROJECT set TYPEOFPROJECT = 1, PDPACCOUNT = '1320', COGSACCOUNT = '5101', PROJECTAMOUNT = 1000000, ITEMNO = "
                 "'S' where PROJECTID = 6",
                 "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT) values (7, 'P-7', 'Umum', 0)",
                 "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, PDPACCOUNT) values (9, 'P-9', 'Tanpa HPP', 1, "
                 "'1320')",
                 "insert into PROJECTPAYMENT (ID, SEQ, DESCRIPTION, JOBPERCENTAGE, BILLPERCENTAGE, LINENO) values (6, 1, 'Termin 1', 40, "
                 "40, 1)",
                 "insert into PROJECTPAYMENT (ID, SEQ, DESCRIPTION, JOBPERCENTAGE, BILLPERCENTAGE, LINENO) values (6, 2, 'Termin 2', 60, "
                 "60, 2)",
                 "insert into ARINV (ARINVOICEID, INVOICENO, INVOICEDATE, CUSTOMERID, PROJECTID, PROJECTPMTSEQ, GLHISTID, RATE) values "
                 "(900, 'INV-1', '2026-03-01', 10, 6, 1, 9900, 1)",
                 "insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, UNITPRICE, BRUTOUNITPRICE) values (900, 1, 'S', 1, 400000, "
                 "400000)",
                 "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, "
                 "PROJECTID) values (9900, 0, '1320', 2026, 3, 'AR', 'INV', '2026-03-01', -150000, -150000, 6)",
                 "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, "
                 "PROJECTID) values (9900, 1, '1201', 2026, 3, 'AR', 'INV', '2026-03-01', 150000, 150000, 6)",
                 "insert into MATINUSED (ID, USEDNO, USEDDATE, PROJECTID, WAREHOUSEID, PDPACCOUNT, GLHISTID) values (1, 'MU-1', "
                 "'2026-03-02', 6, 1, '1320', 9901)",
                 "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, "
                 "PROJECTID) values (9901, 0, '1320', 2026, 3, 'IN', 'USE', '2026-03-02', 100000, 100000, 6)",
                 "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, "
                 "PROJECTID) values (9901, 1, '1301', 2026, 3, 'IN', 'USE', '2026-03-02', -100000, -100000, 6)",
                 "insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE) values (50, 'J-1', 'GL', 'PRJ', '2026-03-03')",
                 "insert into JVDET (JVID, SEQ, GLACCOUNT, PROJECTID, GLAMOUNT) values (50, 1, '1320', 6, 20000)",
                 "insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT) values (50, 2, '1101', -20000)",
             })
            Exec(QString::fromLatin1(s));
        // The user has to be there before the next update, because an SQL update that matches no
        // row raises no error and the rights would silently be missing.
        AddUser(1, QStringLiteral("MANAJER"), 2);
        // The survey columns are set as well because the first test opens a TdmProjectSurvey as
        // user 1 and expects a message about the finished project.
        Exec(QStringLiteral("update USERS set PROJENDINGC = 1, PROJENDINGE = 1, PROJENDINGD = 1, PROJSURVEYC = 1, PROJSURVEYE = 1 "
                            "where USERID = 1"));
        // Other connections to the company file see committed rows only, and the two-clerk test
        // opens a second one.
        Commit();
    }
    // Opens an ending module as user 1: id -1 starts a new ending, a stored ID opens that one.
    // Without db the fixture's own connection is used; a connection passed in must outlive the
    // returned module, which the caller owns.
    std::unique_ptr<TdmProjectEnding> Module(int id, TIBDatabase* db = nullptr)
    {
        auto dm = std::make_unique<TdmProjectEnding>(nullptr, db ? db : Db.get(), nullptr, id, 0, 1, false);
        // Event registration is switched off before ConnectDatabase runs, so that connecting
        // already finds the setting.
        dm->SetRegisterEvents(false);
        dm->ConnectDatabase();
        return dm;
    }
    // Returns one string for each row, its columns joined by "|", as in "2026-03-31|Serah
    // terima|1".
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    // Reads the first row of a one-column query. With no row at all, value(0) yields an empty
    // string instead of failing on the index.
    Currency Scalar(const QString& sql) { return Currency::FromString(Rows(sql).value(0)); }
};

} // namespace

TEST_F(ProjectEndingTest, TheWarningsEqualPlainSumsAndTheEndingFinishesTheProject)
{
    auto dm = Module(-1);
    std::pair<Currency, Currency> told;
    // The handler must be in place before the project number is set: the figures are compared
    // right after that call, with nothing else run in between to raise the warning.
    dm->OnEndingWarning = [&](Currency outstanding, Currency pdp) { told = {outstanding, pdp}; };
    dm->SetEndingDate(EncodeDate(2026, 3, 31));
    dm->SetProjectNo(QStringLiteral("P-6"));
    // Outstanding is the project amount less the billed lines: 1,000,000 - 400,000 = 600,000. A
    // line counts when its item is the project's ITEMNO and its invoice belongs to a term with a
    // job percentage above zero; term 1 has 40. Without such a line the sum would be null, and so
    // would the result.
    const Currency outstanding =
        Scalar(QStringLiteral("select p.PROJECTAMOUNT - (select sum(d.BRUTOUNITPRICE) from ARINV m join ARINVDET d on d.ARINVOICEID = "
                              "m.ARINVOICEID and d.ITEMNO = p.ITEMNO join PROJECTPAYMENT t on t.ID = m.PROJECTID and t.SEQ = "
                              "m.PROJECTPMTSEQ and t.JOBPERCENTAGE > 0 where m.PROJECTID = p.PROJECTID) from PROJECT p where "
                              "p.PROJECTID = 6"));
    // The invoice credits account 1320, so its -150,000 is negated first; then the material and
    // the labour are taken off: 150,000 - 100,000 - 20,000 = 30,000. The filter on 1320 in each
    // part drops the balancing rows, which would otherwise bring the sums to zero. RDB$DATABASE is
    // Firebird's one-row table, used to select a bare expression.
    const Currency pdp = Scalar(QStringLiteral(
        "select (select -sum(h.BASEAMOUNT) from GLHIST h join ARINV m on m.GLHISTID = h.GLHISTID where m.PROJECTID = 6 and "
        "h.GLACCOUNT = '1320') - (select sum(h.BASEAMOUNT) from GLHIST h join MATINUSED m on m.GLHISTID = h.GLHISTID where "
        "m.PROJECTID = 6 and h.GLACCOUNT = '1320') - (select sum(d.GLAMOUNT) from JVDET d join JV j on j.JVID = d.JVID where "
        "j.TRANSTYPE = 'PRJ' and d.GLACCOUNT = '1320' and d.PROJECTID = 6) from RDB$DATABASE"));
    // The queries are first pinned to literal amounts, so that query and module cannot pass by
    // agreeing on the same wrong sum.
    EXPECT_EQ(outstanding, C("600000"));
    EXPECT_EQ(pdp, C("30000"));
    EXPECT_EQ(told.first, outstanding);
    EXPECT_EQ(told.second, pdp);
    EXPECT_EQ(dm->Warnings.PDPAmount, pdp);

    // The second term has no invoice: asked, No stores nothing; Yes ends the project.
    QStringList asked;
    // Answers by count: at the first question the list holds one text, so the answer is No; from
    // the second on it is Yes.
    dm->OnMessageConfirm = [&](const QString& text) {
        asked << text;
        return asked.size() > 1;
    };
    // A No must leave SaveData the way Abort does. Comparing with the message of a real Abort()
    // keeps the test free of that text.
    EXPECT_EQ(MessageOf([&] { dm->SaveData(true); }), MessageOf([] { Abort(); }));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTENDING")), QStringList{QStringLiteral("0")});
    ASSERT_TRUE(dm->SaveData(true));
    // Two questions for two saves: the refused attempt is not remembered, and the second save asks
    // again. This is an ASSERT because asked[0] is read next.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0], MatInUsedText::INVOICE_MISSING.Text() + QStringLiteral("\r") + MatInUsedText::CONTINUE_ASK.Text());
    EXPECT_EQ(Rows(QStringLiteral("select FINISHED from PROJECT where PROJECTID = 6")), QStringList{QStringLiteral("1")});
    // The ID is needed to reopen the ending below and has to be read before the module is
    // destroyed.
    const int id = dm->EndingID();
    // Closed before other modules choose the same project, so that the refusals below come from
    // what is stored and not from a module still holding P-6.
    dm.reset();

    // A finished project is not surveyed, nor ended twice.
    auto survey = std::make_unique<TdmProjectSurvey>(nullptr, Db.get(), nullptr, -1, 0, 1, false);
    survey->SetRegisterEvents(false);
    survey->ConnectDatabase();
    EXPECT_EQ(MessageOf([&] { survey->SetProjectNo(QStringLiteral("P-6")); }), Format(MSG_HAS_BEEN_STOPPED.Text(), {STR_PROJ.Text()}));
    survey.reset();
    auto twice = Module(-1);
    // The refusal differs from the survey's: a second ending is reported as a duplicate ending,
    // not as a stopped project, although FINISHED is 1 in both cases.
    EXPECT_EQ(MessageOf([&] { twice->SetProjectNo(QStringLiteral("P-6")); }),
              Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {MatInUsedText::ENDING.Text()}));
    twice.reset();

    // Deleted, the ending reopens the project.
    auto stored = Module(id);
    stored->DeleteEnding(true);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTENDING")), QStringList{QStringLiteral("0")});
    // Deleting has to undo both effects of the save: the PROJECTENDING row and the flag on the
    // project.
    EXPECT_EQ(Rows(QStringLiteral("select FINISHED from PROJECT where PROJECTID = 6")), QStringList{QStringLiteral("0")});
}

TEST_F(ProjectEndingTest, RefusalsAndTwoClerksEndingOneProject)
{
    struct Case {
        const char* Name;
        const char* Project;
        QString Message;
    };
    // Each case breaks one condition: P-7 is on file but of type 0, X is not on file, and P-9 is a
    // contractor project with a work-in-process account but no COGS account.
    const std::vector<Case> cases{
        {"general project", "P-7", Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_PROJECT.Text(), Str_ContractorProject.Text()})},
        {"unknown project", "X", Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {STR_PROJ.Text() + QStringLiteral(" X")})},
        {"no COGS account", "P-9", Format(MSG_DEFAULT_NOT_DEFINED.Text(), {STR_ACCOUNT.Text(), STR_PROJ.Text()})},
    };
    for (const Case& c : cases) {
        // Adds the case name to the failure output, since all cases share the same expectation.
        SCOPED_TRACE(c.Name);
        auto dm = Module(-1);
        dm->SetEndingDate(EncodeDate(2026, 3, 31));
        // The choice of project and the save run inside one MessageOf, so the case passes
        // whichever of the two refuses. If SetProjectNo throws, SaveData is not reached.
        EXPECT_EQ(MessageOf([&] {
                      dm->SetProjectNo(QString::fromLatin1(c.Project));
                      dm->SaveData(true);
                  }),
                  c.Message);
    }
    // Module a chooses the project and saves nothing; the choice alone must be enough to keep a
    // second clerk out.
    auto a = Module(-1);
    a->SetProjectNo(QStringLiteral("P-6"));
    // A connection of its own stands for the second clerk. It is declared before b, so b is
    // destroyed first and never outlives its database.
    auto other = testsupport::OpenCompany(Company.Path());
    auto b = Module(-1, other.get());
    EXPECT_EQ(MessageOf([&] { b->SetProjectNo(QStringLiteral("P-6")); }), MSG_CANNOT_LOCKED.Text());
    // A refused choice must leave the module without a project, not half set to P-6.
    EXPECT_EQ(b->ProjectID, 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTENDING")), QStringList{QStringLiteral("0")});
}

namespace {
// Shows a window and waits until it is active, because the tests type into widgets and check
// QApplication::focusWidget(), which depends on an active window. ASSERT_TRUE needs a void
// function and returns from this helper only; the calling test goes on after a failure.
void ShowActive(QWidget* w)
{
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}
} // namespace

// A clerk ends the project in the shown window: a general project typed first is refused with
// the cursor kept in the box; the contractor project typed with Enter shows both warnings in the
// memo; OK asks about the term without invoice (Cancel keeps the window, OK saves and closes).
// Opened again, a changed remark answered No at the closing question stays unsaved. The list
// shows the ending under its titles and its deletion, asked first, reopens the project.
TEST_F(ProjectEndingTest, AClerkEndsTheProjectInTheShownWindowAndTheListDeletesIt)
{
    testsupport::ScriptedDialogs dialogs;
    auto form = std::make_unique<TfrmProjectEnding>(nullptr, Db.get(), -1, 0, 1);
    ShowActive(form.get());
    // Nothing is warned about until a project is chosen.
    EXPECT_EQ(form->Memo1->toPlainText(), QString());
    form->edtStartDate->SetDate(EncodeDate(2026, 3, 31));
    form->edtMasterNo->setFocus();
    // The answer is queued before the keys are sent, because the message comes up while Return is
    // still being handled.
    dialogs.Answer(mrOk);
    QTest::keyClicks(form->edtMasterNo, QStringLiteral("P-7"));
    QTest::keyClick(form->edtMasterNo, Qt::Key_Return);
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(dialogs.Messages()[0], Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_PROJECT.Text(), Str_ContractorProject.Text()}));
    EXPECT_EQ(QApplication::focusWidget(), form->edtMasterNo);
    EXPECT_EQ(form->Module().ProjectID, 0);
    // Selecting the refused text makes the typing replace it; otherwise the box could hold both
    // numbers.
    form->edtMasterNo->selectAll();
    QTest::keyClicks(form->edtMasterNo, QStringLiteral("P-6"));
    QTest::keyClick(form->edtMasterNo, Qt::Key_Return);
    // No further answer is queued for this entry, so on failure the messages shown so far are
    // printed to tell why P-6 was not taken.
    ASSERT_EQ(form->Module().ProjectID, 6) << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    // The memo holds a heading and two numbered lines, with 600,000 and 30,000 written by the same
    // ShownAmount the activity window offers, so the test does not fix a number format.
    EXPECT_EQ(form->Memo1->toPlainText(),
              QStringList({MatInUsedText::WARNING.Text(),
                           QStringLiteral("1. ") + Format(MatInUsedText::OUTSTANDING_WARNING.Text(), {TfrmActivity::ShownAmount(C("600000"))}),
                           QStringLiteral("2. ") + Format(MatInUsedText::PDP_WARNING.Text(), {TfrmActivity::ShownAmount(C("30000"))})})
                  .join(QLatin1Char('\n')));
    // The counterpart of the refusal: an accepted number lets the cursor leave the box.
    EXPECT_NE(QApplication::focusWidget(), form->edtMasterNo);
    form->edtDescription->setFocus();
    QTest::keyClicks(form->edtDescription, QStringLiteral("Serah terima"));
    // Restart drops the message about P-7, so the list compared below holds the billing question
    // alone.
    dialogs.Restart();
    dialogs.Answer(mrCancel);
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages(),
              QStringList{MatInUsedText::INVOICE_MISSING.Text() + QStringLiteral("\r") + MatInUsedText::CONTINUE_ASK.Text()});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTENDING")), QStringList{QStringLiteral("0")});
    dialogs.Answer(mrOk);
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
    // Lets the event loop run briefly, so that anything the click left queued is done before the
    // window is checked.
    QTest::qWait(20);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Rows(QStringLiteral("select e.ENDINGDATE, e.DESCRIPTION, p.FINISHED from PROJECTENDING e join PROJECT p on p.PROJECTID = "
                                  "e.PROJECTID")),
              QStringList{QStringLiteral("2026-03-31|Serah terima|1")});
    // The closed window is hidden but still owned by the pointer, so its module can be asked for
    // the ID. This must happen before the reset.
    const int id = form->Module().EndingID();
    form.reset();

    // Opened by its ID with project 0, the window has to find the project number from the stored
    // ending.
    auto again = std::make_unique<TfrmProjectEnding>(nullptr, Db.get(), id, 0, 1);
    ShowActive(again.get());
    EXPECT_EQ(again->edtMasterNo->text(), QStringLiteral("P-6"));
    again->edtDescription->setFocus();
    QTest::keyClicks(again->edtDescription, QStringLiteral(" lagi"));
    dialogs.Restart();
    // No at the closing question discards the change and lets the window close; the stored remark
    // must still lack " lagi".
    dialogs.Answer(mrNo);
    again->close();
    QTest::qWait(20);
    EXPECT_EQ(dialogs.Messages(), QStringList{MSG_CONFIRM_SAVE.Text()});
    EXPECT_EQ(Rows(QStringLiteral("select DESCRIPTION from PROJECTENDING")), QStringList{QStringLiteral("Serah terima")});
    // The editing window is gone before the list deletes the same ending.
    again.reset();

    TfrmProjectsEnding list(nullptr, Db.get(), 1);
    ShowActive(&list);
    // The click toggles the date filter; after it the ending dated 31 March 2026 has to be listed.
    list.chkDate->click();
    ASSERT_EQ(list.DBGrid->rowCount(), 1);
    // The column is looked up by its title, so the test does not depend on column order. The -1
    // stops the test at the assertion below, before item() could return null and be dereferenced.
    int projectColumn = -1;
    for (int c = 0; c < list.DBGrid->columnCount(); ++c)
        if (list.DBGrid->horizontalHeaderItem(c)->text() == QStringLiteral("No. Proyek"))
            projectColumn = c;
    ASSERT_GE(projectColumn, 0);
    EXPECT_EQ(list.DBGrid->item(0, projectColumn)->text(), QStringLiteral("P-6"));
    // Delete works on the current row, so one has to be set first.
    list.DBGrid->setCurrentCell(0, 0);
    dialogs.Restart();
    dialogs.Answer(mrOk);
    QTest::mouseClick(list.btnDelete, Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages(),
              QStringList{Format(CommonText::MSG_DELETECONFIRM.Text(), {MatInUsedText::ENDING.Text() + QStringLiteral(" P-6")})});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTENDING")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select FINISHED from PROJECT where PROJECTID = 6")), QStringList{QStringLiteral("0")});
    // The grid must drop the deleted row by itself; nothing here asks it to reload.
    EXPECT_EQ(list.DBGrid->rowCount(), 0);
}

// Opened from its project (the project's control menu), the ending holds all it needs: OK at
// once, the billing question answered OK, ends the project.
TEST_F(ProjectEndingTest, AnEndingOpenedOnItsProjectIsSavedByOKAlone)
{
    testsupport::ScriptedDialogs dialogs;
    auto form = std::make_unique<TfrmProjectEnding>(nullptr, Db.get(), -1, 6, 1);
    ShowActive(form.get());
    ASSERT_EQ(form->Module().ProjectID, 6);
    // With the project passed to the constructor, the warnings are there from the start, without
    // any typing.
    EXPECT_FALSE(form->Memo1->toPlainText().isEmpty());
    // Neither date nor remark is entered, so the window's own starting values must be enough to
    // save.
    dialogs.Answer(mrOk);
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(dialogs.Messages(),
              QStringList{MatInUsedText::INVOICE_MISSING.Text() + QStringLiteral("\r") + MatInUsedText::CONTINUE_ASK.Text()});
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Rows(QStringLiteral("select e.PROJECTID, p.FINISHED from PROJECTENDING e join PROJECT p on p.PROJECTID = e.PROJECTID")),
              QStringList{QStringLiteral("6|1")});
}

// An ending opened on its project holds what OK would save: closing it asks first; Cancel keeps
// the window, No closes it and ends nothing.
TEST_F(ProjectEndingTest, AnEndingOpenedOnItsProjectAsksBeforeItCloses)
{
    testsupport::ScriptedDialogs dialogs;
    auto form = std::make_unique<TfrmProjectEnding>(nullptr, Db.get(), -1, 6, 1);
    ShowActive(form.get());
    ASSERT_EQ(form->Module().ProjectID, 6);
    dialogs.Answer(mrCancel);
    form->close();
    QTest::qWait(20);
    EXPECT_EQ(dialogs.Messages(), QStringList{MSG_CONFIRM_SAVE.Text()});
    EXPECT_TRUE(form->isVisible());
    // Without Restart the second closing would add to the first one's message and the list would
    // hold two entries.
    dialogs.Restart();
    dialogs.Answer(mrNo);
    form->close();
    QTest::qWait(20);
    EXPECT_EQ(dialogs.Messages(), QStringList{MSG_CONFIRM_SAVE.Text()});
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTENDING")), QStringList{QStringLiteral("0")});
    // Nothing has written FINISHED for project 6 here, so it may still be null; coalesce reads
    // that as not finished.
    EXPECT_EQ(Rows(QStringLiteral("select coalesce(FINISHED, 0) from PROJECT where PROJECTID = 6")), QStringList{QStringLiteral("0")});
}

// OK on an ending that is not new and was not changed saves nothing again: no question, no second
// ending, the window closes; a new ending opened from the menu without a project and OK'd at
// once is told the project is missing, stays open and closes by Esc without a question.
TEST_F(ProjectEndingTest, OKOnAnUnchangedEndingSavesNothingAgain)
{
    testsupport::ScriptedDialogs dialogs;
    // Declared outside the block, so the ID survives the first window, which is destroyed before
    // the ending is opened again.
    int id = 0;
    {
        auto form = std::make_unique<TfrmProjectEnding>(nullptr, Db.get(), -1, 6, 1);
        ShowActive(form.get());
        dialogs.Answer(mrOk);
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
        QTest::qWait(20);
        ASSERT_FALSE(form->isVisible());
        id = form->Module().EndingID();
    }
    // A snapshot of the row with its ID, so that the comparison after the second OK notices an
    // added ending, a changed value and a row replaced under a new ID.
    const QStringList stored = Rows(QStringLiteral("select e.ID, e.ENDINGDATE, e.DESCRIPTION, p.FINISHED from PROJECTENDING e join PROJECT p "
                                                   "on p.PROJECTID = e.PROJECTID"));
    ASSERT_EQ(stored.size(), 1);
    {
        auto again = std::make_unique<TfrmProjectEnding>(nullptr, Db.get(), id, 0, 1);
        ShowActive(again.get());
        ASSERT_FALSE(again->Module().IsNew());
        // No answer is queued after this, since the unchanged ending must not raise any dialog.
        dialogs.Restart();
        QTest::mouseClick(again->btnOK, Qt::LeftButton);
        QTest::qWait(20);
        EXPECT_EQ(dialogs.Messages(), QStringList{});
        EXPECT_FALSE(again->isVisible());
    }
    EXPECT_EQ(Rows(QStringLiteral("select e.ID, e.ENDINGDATE, e.DESCRIPTION, p.FINISHED from PROJECTENDING e join PROJECT p "
                                  "on p.PROJECTID = e.PROJECTID")),
              stored);

    auto blank = std::make_unique<TfrmProjectEnding>(nullptr, Db.get(), -1, 0, 1);
    ShowActive(blank.get());
    dialogs.Restart();
    dialogs.Answer(mrOk);
    QTest::mouseClick(blank->btnOK, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(dialogs.Messages(), QStringList{Format(MSG_ERROR_EMPTY.Text(), {STR_PROJ.Text()})});
    EXPECT_TRUE(blank->isVisible());
    dialogs.Restart();
    // Esc goes to the focused widget as a real key press would; if nothing has the focus, it goes
    // to the window, so keyClick never gets a null target.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : blank.get(), Qt::Key_Escape);
    QTest::qWait(20);
    // A new ending without a project has nothing to lose and closes unasked, unlike one opened on
    // its project.
    EXPECT_EQ(dialogs.Messages(), QStringList{});
    EXPECT_FALSE(blank->isVisible());
    // The one row is the ending saved at the start of this test; the blank window added none.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTENDING")), QStringList{QStringLiteral("1")});
}

// The list sorts as a clerk asks: a click on a column title sorts by it, a second click the other
// way round; the pop-up menu's Sort items sort ascending by their column and its ticked item
// follows the titles.
TEST_F(ProjectEndingTest, TheListSortsByItsTitlesAndItsPopupMenu)
{
    // The rows are written directly, past the module's checks, so that even P-9, which a module
    // refuses to end, can be listed. The values pull the orders apart: by number P-6 comes first,
    // but by date and by remark P-9 does.
    Exec(QStringLiteral("insert into PROJECTENDING (ID, ENDINGDATE, DESCRIPTION, PROJECTID) values (1, '2026-05-01', 'Beta', 6)"));
    Exec(QStringLiteral("insert into PROJECTENDING (ID, ENDINGDATE, DESCRIPTION, PROJECTID) values (2, '2026-04-01', 'alfa', 9)"));
    Commit();
    TfrmProjectsEnding list(nullptr, Db.get(), 1);
    ShowActive(&list);
    // Clicked only if ticked, so the filter ends up off either way and both dates are listed.
    if (list.chkDate->isChecked())
        list.chkDate->click();
    ASSERT_EQ(list.DBGrid->rowCount(), 2);
    // Finds a column by its trimmed title. A missing title marks the test failed and returns
    // column 0, so the later steps still have a valid index.
    const auto column = [&](const QString& title) {
        for (int c = 0; c < list.DBGrid->columnCount(); ++c)
            if (list.DBGrid->horizontalHeaderItem(c)->text().trimmed() == title)
                return c;
        ADD_FAILURE() << title.toStdString();
        return 0;
    };
    // Returns one column's texts from top to bottom, which is how the tests below observe the row
    // order.
    const auto order = [&](int c) {
        QStringList shown;
        for (int r = 0; r < list.DBGrid->rowCount(); ++r)
            shown << list.DBGrid->item(r, c)->text();
        return shown;
    };
    const int number = column(QStringLiteral("No. Proyek"));
    const int remark = column(QStringLiteral("Keterangan"));
    const int date = column(QStringLiteral("Tanggal"));
    EXPECT_EQ(order(number), (QStringList{QStringLiteral("P-6"), QStringLiteral("P-9")}));
    // Clicks 5 pixels inside the title's corner. The click goes to the header's viewport, which
    // receives the mouse events, and sectionViewportPosition already allows for scrolling.
    const auto clickTitle = [&](int c) {
        QHeaderView* header = list.DBGrid->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(c) + 5, 5));
    };
    // Ascending by date puts 1 April (P-9) before 1 May (P-6), the reverse of the order by number.
    clickTitle(date);
    EXPECT_EQ(order(number), (QStringList{QStringLiteral("P-9"), QStringLiteral("P-6")}));
    clickTitle(date);
    EXPECT_EQ(order(number), (QStringList{QStringLiteral("P-6"), QStringLiteral("P-9")}));
    EXPECT_EQ(list.DBGrid->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    // "alfa" before "Beta": any case.
    clickTitle(remark);
    // A comparison by character code would put "Beta" first, as B is 65 + 1 = 66 and a is 97.
    EXPECT_EQ(order(remark), (QStringList{QStringLiteral("alfa"), QStringLiteral("Beta")}));
    // Edit of the pop-up menu opens the current row's ending.
    ASSERT_NE(list.Sort.Popup, nullptr);
    auto* byNumber = list.Sort.SortMenu->findChild<QAction*>(QStringLiteral("ProjectNo1"));
    ASSERT_NE(byNumber, nullptr);
    EXPECT_FALSE(byNumber->isChecked());
    // The title click on the remark column must have moved the tick in the menu, although the menu
    // itself was not used.
    EXPECT_TRUE(list.Sort.SortMenu->findChild<QAction*>(QStringLiteral("Description1"))->isChecked());
    byNumber->trigger();
    EXPECT_TRUE(byNumber->isChecked());
    EXPECT_EQ(order(number), (QStringList{QStringLiteral("P-6"), QStringLiteral("P-9")}));
    int opened = 0;
    // Replaces the opening of a window with a recorder, so the test can see which ID the list asks
    // for.
    list.OpenDocument = [&](int id) { opened = id; };
    list.DBGrid->setCurrentCell(1, 0);
    list.Sort.Popup->findChild<QAction*>(QStringLiteral("popEdit"))->trigger();
    // Sorted by number, row 1 is P-9, whose ending has ID 2. Were the insertion or date order
    // confused with the shown one, the ID could differ.
    EXPECT_EQ(opened, 2);
}

// The ending window follows the projects other clerks keep: a contractor project added meanwhile
// is offered at once. The list's Filter button hides and shows its date filter.
TEST_F(ProjectEndingTest, TheProjectListFollowsOtherClerksAndTheFilterButtonHidesTheFilter)
{
    auto form = std::make_unique<TfrmProjectEnding>(nullptr, Db.get(), -1, 0, 1);
    ASSERT_EQ(form->cboMasterProject->findText(QStringLiteral("Jembatan")), -1);
    // The first answer to an event registration in Firebird only reports the current counts. A
    // project added before it arrived could go unnoticed, so the test waits for it before the
    // other clerk writes.
    ASSERT_TRUE(testsupport::WaitFor([&] { return form->Module().Events() && !form->Module().Events()->AwaitingFirstAnswer(); }));
    {
        auto other = testsupport::OpenCompany(Company.Path());
        testsupport::CompanySession s(*other);
        ExecSQLText(s.Q, QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, PDPACCOUNT) values (12, "
                                        "'P-12', 'Jembatan', 1, '1301')"));
        // Firebird delivers events when the transaction commits, so the open window can learn of
        // the project only from here on.
        s.T.Commit();
    }
    // The notification arrives asynchronously, so the combo box is polled and not checked once.
    EXPECT_TRUE(testsupport::WaitFor([&] { return form->cboMasterProject->findText(QStringLiteral("Jembatan")) >= 0; }));
    form.reset();

    TfrmProjectsEnding list(nullptr, Db.get(), 1);
    list.show();
    testsupport::ShotOfWindow(&list, "project-endings-list");
    QWidget* panel = list.findChild<QWidget*>(QStringLiteral("pnlFilter"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    QTest::mouseClick(list.btnFilter, Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    // In Qt a widget is not visible while an ancestor is hidden, so the check box has to disappear
    // together with the panel.
    EXPECT_FALSE(list.chkDate->isVisible());
    QTest::mouseClick(list.btnFilter, Qt::LeftButton);
    EXPECT_TRUE(list.chkDate->isVisible());
}

} // namespace endingtest
