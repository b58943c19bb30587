// The salesman card typed as a clerk types: the names, a commission code keyed into the grid
// (its sentence shown beside it), OK; an unknown code brings its message and no row; closing a
// changed card asks, and Cancel keeps it. The card shows its Indonesian texts.

#include "support/LedgerFixture.h"
#include "support/ClerkKeyboard.h"
#include "support/QStringPrint.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"

#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "sales/SalesmanDM.h"
#include "sales/SalesmanForm.h"
#include "shell/ResourceStringUnit.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QApplication>

using namespace ledgertest;
using namespace testsupport;
using namespace ProjectResourceString;

namespace {

// Drives a real TfrmSalesman window with key strokes and mouse clicks, then compares what it
// shows, what its module holds and what the company has stored. SetUp stores one commission rule
// and the language before it builds the window, since the tests rely on both. Keys go to whatever
// has the focus, so a test sets the focus first and lets events run before it reads a result.
// Answers to dialogs are given to Dialogs before the step that opens them, and its lists of
// messages and questions grow through a test.
class SalesmanWindowTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        // The tests that key K1 need this rule on file: the window takes only codes it can find,
        // as the unknown ZZ shows.
        Exec(QStringLiteral("insert into COMISSIONRANGE (COMISSIONID, CODE, CALCULATEFROM, CALCULATEFROMOF, SELECTRANGE, "
                            "FROMAMOUNT, TOAMOUNT, COMMISSION, COMTYPE, CALCULATEPER) values (1, 'K1', 1, 0, 0, 1000000, "
                            "5000000, 2.5, 1, 0)"));
        Commit();
        // The language is saved before the messages are loaded and the window is built, so that
        // titles, labels and MSG_CONFIRM_SAVE are compared in one language.
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
        Form = new TfrmSalesman(nullptr, Db.get(), -1, 1);
        // The tests read the window after it has closed (isVisible, RelationID) and TearDown
        // deletes it. Left to delete itself on closing, it would leave Form dangling and be
        // deleted twice.
        Form->setAttribute(Qt::WA_DeleteOnClose, false);
        Form->show();
        Form->activateWindow();
        // Key strokes need an active window to have a focus widget. A failure here ends SetUp, and
        // the test body is then not run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form));
    }
    void TearDown() override
    {
        // The window was built on the connection in Db, so it goes before the base class tears the
        // fixture down. If SetUp stopped before creating it, Form is still null and delete does
        // nothing.
        delete Form;
        Messages.RestoreLanguage();
        LedgerTest::TearDown();
    }
    // Looks the result up by the company's path, not through the window's module. The columns of a
    // row come joined by a bar, as in Budi|Hartono|K1.
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }

    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
    TfrmSalesman* Form = nullptr;
};

} // namespace

TEST_F(SalesmanWindowTest, AClerkKeysASalesmanWithACommissionRuleAndSaves)
{
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("<Penjual Baru>"));
    EXPECT_EQ(Form->findChild<QLabel*>(QStringLiteral("lblFirstName"))->text(), QStringLiteral("Nama Depan:"));
    EXPECT_EQ(Form->PageControl1->tabText(1), QStringLiteral("Catatan"));
    Form->edtFirstName->setFocus();
    // Tab carries the typing from the first name to the last name; the title then joins the two.
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Budi")).Key(Qt::Key_Tab).Text(QStringLiteral("Hartono")).Type(3000));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Budi Hartono"));
    Form->grdCommission->setFocus();
    Form->grdCommission->setCurrentCell(0, 0);
    // Typed in small letters on purpose: k1 must find the rule stored as K1.
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("k1")).Key(Qt::Key_Return).Type(3000));
    QTest::qWait(30);
    // Stops the test if the code was not taken, before the sentence in column 1 of that row is
    // read.
    ASSERT_EQ(Form->Module().Commissions().size(), 1u);
    EXPECT_TRUE(Form->grdCommission->item(0, 1)->text().startsWith(QStringLiteral("Dihitung berdasarkan Jumlah")));
    ShotOfWindow(Form, "frmSalesman");
    QTest::mouseClick(Form->btnOK, Qt::LeftButton);
    QTest::qWait(30);
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(Form->isVisible());
    // Inner joins give a row only if the salesman, the link and the rule are all on file, so this
    // one row proves the whole card was saved.
    EXPECT_EQ(Rows(QStringLiteral("select s.FIRSTNAME, s.LASTNAME, r.CODE from SALESMAN s join SALESMANCOMISSION c on "
                                  "c.SALESMANID = s.SALESMANID join COMISSIONRANGE r on r.COMISSIONID = c.COMISSIONID")),
              QStringList{QStringLiteral("Budi|Hartono|K1")});
}

TEST_F(SalesmanWindowTest, AnUnknownCodeIsRefusedAndClosingAChangedCardAsks)
{
    Form->edtLastName->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Santoso")).Type(3000));
    Form->grdCommission->setFocus();
    Form->grdCommission->setCurrentCell(0, 0);
    // The answer has to be waiting before the keys are typed, because the message opens while Type
    // is still running.
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("ZZ")).Key(Qt::Key_Return).Type(3000));
    QTest::qWait(30);
    EXPECT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_TRUE(Form->Module().Commissions().empty());
    Dialogs.Answer(mrCancel);
    Form->close();
    QTest::qWait(20);
    EXPECT_TRUE(Form->isVisible());
    // The box about ZZ counts as a question too, so there are two by now and the save question is
    // the last.
    ASSERT_EQ(Dialogs.Questions().size(), 2u);
    EXPECT_EQ(Dialogs.Questions().back().message, MSG_CONFIRM_SAVE.Text());
    Dialogs.Answer(mrYes);
    Form->close();
    QTest::qWait(20);
    EXPECT_FALSE(Form->isVisible());
    // A last name alone is enough to save; the refused code left nothing that stops it.
    EXPECT_EQ(Rows(QStringLiteral("select LASTNAME from SALESMAN")), QStringList{QStringLiteral("Santoso")});
}

// The e-mail button waits for an address and then writes to it; in the commission grid Enter
// after a code goes to the next row, Ctrl+I picks a new row's code in the search it opens and
// Ctrl+D takes the rule under the cursor away; a salesman another clerk stored meanwhile does
// not stop this one's save.
TEST_F(SalesmanWindowTest, EMailAndTheGridsKeysWorkAsTheClerkPressesThem)
{
    Exec(QStringLiteral("insert into COMISSIONRANGE (COMISSIONID, CODE, CALCULATEFROM, CALCULATEFROMOF, SELECTRANGE, "
                        "FROMAMOUNT, TOAMOUNT, COMMISSION, COMTYPE, CALCULATEPER) values (2, 'K2', 0, 1, 1, 10, 0, 500, "
                        "0, 1)"));
    Commit();
    QString mailedTo;
    // Catches the address in place of opening a mail program. The lambda holds mailedTo by
    // reference, which lives until the test ends.
    Form->OpenMail = [&](const QString& address) { mailedTo = address; };
    EXPECT_FALSE(Form->btnEmail->isEnabled());
    Form->edtFirstName->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Sari")).Key(Qt::Key_Tab).Text(QStringLiteral("Dewi")).Type(3000));
    Form->edtEmail->setFocus();
    // The blanks at both ends are typed on purpose: the address mailed to, and the one stored,
    // must come without them.
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral(" sari@contoh.co.id ")).Type(3000));
    ASSERT_TRUE(Form->btnEmail->isEnabled());
    QTest::mouseClick(Form->btnEmail, Qt::LeftButton);
    EXPECT_EQ(mailedTo, QStringLiteral("sari@contoh.co.id"));
    Form->PageControl1->setCurrentIndex(0);
    Form->grdCommission->setFocus();
    Form->grdCommission->setCurrentCell(0, 0);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("K1")).Key(Qt::Key_Return).Type(3000));
    QTest::qWait(30);
    // Enter took the code and went to the next row.
    EXPECT_EQ(QApplication::focusWidget(), Form->grdCommission);
    EXPECT_EQ(Form->grdCommission->currentRow(), 1);
    // Ctrl+I: a new row, its code picked in the search that opens.
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_I, Qt::ControlModifier)
                    .Then([] { ASSERT_NE(QApplication::activeModalWidget(), nullptr); })
                    .Text(QStringLiteral("K2"))
                    .Key(Qt::Key_Return)
                    .Type(3000));
    QTest::qWait(30);
    ASSERT_EQ(Form->Module().Commissions().size(), 2u);
    // Ctrl+D acts on the current row, so the cursor goes back to K1 in row 0; K2 must be the rule
    // that remains.
    Form->grdCommission->setCurrentCell(0, 0);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_D, Qt::ControlModifier).Type(3000));
    QTest::qWait(30);
    ASSERT_EQ(Form->Module().Commissions().size(), 1u);
    EXPECT_EQ(Form->Module().Commissions()[0].Code, QStringLiteral("K2"));
    {
        // A connection of its own stands for the other clerk. The block ends its session, after
        // the commit, before this window saves.
        auto otherDb = OpenCompany(Company.Path());
        CompanySession s(*otherDb);
        ExecSQLValues(s.Q, QStringLiteral("insert into SALESMAN (SALESMANID, FIRSTNAME, LASTNAME) values (77, 'Budi', 'Baru')"));
        s.T.Commit();
    }
    QTest::qWait(200);
    QTest::mouseClick(Form->btnOK, Qt::LeftButton);
    QTest::qWait(30);
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select s.EMAIL || '|' || r.CODE from SALESMAN s join SALESMANCOMISSION c on c.SALESMANID = "
                                  "s.SALESMANID join COMISSIONRANGE r on r.COMISSIONID = c.COMISSIONID where s.FIRSTNAME = "
                                  "'Sari'")),
              QStringList{QStringLiteral("sari@contoh.co.id|K2")});
}

// A first name with a single quote is refused as the clerk leaves it, and the edit keeps the
// focus; the code cell's editor button opens the code search, whose choice goes into the row;
// the saved card names its salesman to the tree menu's recently opened records.
TEST_F(SalesmanWindowTest, TheNameIsCheckedAsItIsLeftAndTheCodeCellHasASearchButton)
{
    Form->edtFirstName->setFocus();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("O'Neil")).Key(Qt::Key_Tab).Type(3000));
    QTest::qWait(30);
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    // The message must show the refused character itself.
    EXPECT_TRUE(Dialogs.Messages().front().contains(QLatin1Char('\'')));
    EXPECT_EQ(QApplication::focusWidget(), Form->edtFirstName);
    // The refused text is still in the edit, so it is selected for the new name to replace it.
    Form->edtFirstName->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Budi")).Key(Qt::Key_Tab).Text(QStringLiteral("Hartono")).Type(3000));
    QTest::qWait(30);
    // Still the one message from before: the corrected name brings no other.
    EXPECT_EQ(Dialogs.Messages().size(), 1);
    Form->grdCommission->setFocus();
    Form->grdCommission->setCurrentCell(0, 0);
    // Set while the keys are being typed, since the search has closed again by the time Type
    // returns.
    bool searched = false;
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_F2)
                    .Then([&] {
                        // F2 opens the cell's editor, which then has the focus; the search button
                        // is looked for among its children.
                        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                        ASSERT_NE(editor, nullptr);
                        const auto buttons = editor->findChildren<QToolButton*>();
                        // A failed ASSERT leaves only this lambda, which is enough to keep front()
                        // from being called on an empty list.
                        ASSERT_FALSE(buttons.isEmpty());
                        QTest::mouseClick(buttons.front(), Qt::LeftButton);
                    })
                    .Then([&] { searched = QApplication::activeModalWidget() != nullptr; })
                    .Text(QStringLiteral("K1"))
                    .Key(Qt::Key_Return)
                    .Type(3000));
    QTest::qWait(30);
    EXPECT_TRUE(searched);
    ASSERT_EQ(Form->Module().Commissions().size(), 1u);
    EXPECT_EQ(Form->grdCommission->item(0, 0)->text(), QStringLiteral("K1"));
    QTest::mouseClick(Form->btnOK, Qt::LeftButton);
    QTest::qWait(30);
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select FIRSTNAME || ' ' || LASTNAME from SALESMAN")), QStringList{QStringLiteral("Budi Hartono")});
    // RelationID is the stored key as text. With no salesman on file value(0) gives an empty
    // string, so the comparison itself does not read past the list.
    EXPECT_EQ(Form->RelationID(), Rows(QStringLiteral("select SALESMANID from SALESMAN")).value(0));
}
