// The statement editor as a clerk uses it: the title typed, the format picked, lines typed into
// the grid with the type chosen by its letter and Enter moving on; OK, Esc and closing with a
// line half-typed (a question between); the copy dialog's list. Then what the database holds.
#include "CustomStatementFixture.h"

#include "core/ProjectResourceString.h"
#include "data/IBCustomDataSet.h"
#include "ledger/FinancialStmtDM.h"
#include "ledger/FinancialStmtForm.h"
#include "ledger/FinancialStmtText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/SearchForms.h"
#include "support/ScriptedDialogs.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Graphics.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace fstest;
using namespace ProjectResourceString;

class StatementEditorWindowTest : public CustomStatementTest {
protected:
    void SetUp() override
    {
        CustomStatementTest::SetUp();
        SetApplicationExceptionHandler([this](const std::exception& e) {
            if (dynamic_cast<const EAbort*>(&e)) return;
            const auto* general = dynamic_cast<const Exception*>(&e);
            Errors << (general ? general->Message() : QString::fromUtf8(e.what()));
        });
        // Every account search that comes up is answered with the next scripted key (Enter
        // takes the row the search stands on, Esc leaves it); one nobody expects fails.
        SetSearchFormShowHook([this](TNvSearchForm* s) {
            Searched << s->objectName();
            Seeded << (s->editNo ? s->editNo->text() : QString());
            QPointer<TNvSearchForm> form(s);
            const bool scripted = !SearchKeys.isEmpty();
            const int key = scripted ? SearchKeys.takeFirst() : int(Qt::Key_Escape);
            if (!scripted)
                ADD_FAILURE() << "an account search came up that the test did not expect";
            QTimer::singleShot(0, s, [form, key] {
                if (!form) return;
                // The clerk looks at the list before taking a row: it stands on what was typed.
                const QString seed = form->editNo ? form->editNo->text() : QString();
                if (!seed.isEmpty() && form->Query.Active())
                    QTest::qWaitFor([&] {
                        return !form || form->Query.FieldByName(QStringLiteral("GLACCOUNT"))->AsString().startsWith(seed);
                    }, 1000);
                if (!form) return;
                QWidget* at = form->focusWidget() ? form->focusWidget() : form.data();
                QTest::keyClick(at, Qt::Key(key));
                if (form && form->isVisible()) form->SetModalResult(mrCancel);
            });
        });
    }
    void TearDown() override
    {
        SetSearchFormShowHook(nullptr);
        delete Form.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetApplicationExceptionHandler(nullptr);
        CustomStatementTest::TearDown();
    }
    TfrmFinancialStmt* Open(int id)
    {
        Form = CreateForm<TfrmFinancialStmt>(nullptr, id);
        Form->show();
        QApplication::setActiveWindow(Form.data());
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form.data()));
        QCoreApplication::processEvents();
        return Form.data();
    }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    static void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = Focus();
        ASSERT_TRUE(target);
        QTest::keyClick(target, Qt::Key(key), mods);
        QCoreApplication::processEvents();
    }
    static void Type(const QString& text)
    {
        for (QChar c : text) {
            QWidget* target = Focus();
            ASSERT_TRUE(target);
            QTest::keyClicks(target, QString(c));
        }
        QCoreApplication::processEvents();
        ActivateAgain();
    }
    // As the desktop does when a dialog over the window closes, the window is active again.
    static void ActivateAgain()
    {
        if (QApplication::activeWindow())
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QLatin1String("frmFinancialStmt")) {
                QApplication::setActiveWindow(w);
                QCoreApplication::processEvents();
            }
    }
    QStringList Lines()
    {
        return Rows(QStringLiteral("select l.SEQ, l.LINEHEADING, coalesce(l.LINETYPE, '') from FSTMTLIN l order by l.SEQ"));
    }
    QPointer<TfrmFinancialStmt> Form;
    QStringList Errors;
    QList<int> SearchKeys;   // the keys that answer the coming searches, in turn
    QStringList Searched;    // the searches that came up, by name
    QStringList Seeded;      // what each search was given to look for
};

TEST_F(StatementEditorWindowTest, TheClerkTypesANewStatementAndSavesItWithOK)
{
    TfrmFinancialStmt* f = Open(-1);
    // A new installation speaks Indonesian.
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Laporan Keuangan"));
    EXPECT_EQ(f->Label1->text(), QStringLiteral("Judul"));
    ASSERT_EQ(Focus(), f->editStmtTitle);
    // typing a line before title and format is refused and sends the clerk back to the title
    f->DBGrid->setFocus();
    Type(QStringLiteral("x"));
    EXPECT_EQ(Errors, QStringList{Format(MSG_ERROR_UPDATEDATA_1.Text(),
                                         {FinancialStmtText::TITLE.Text() + QStringLiteral(", ") + FinancialStmtText::FORMAT.Text()})});
    Errors.clear();
    ASSERT_EQ(Focus(), f->editStmtTitle);
    Type(QStringLiteral("Laba Rugi Saya"));
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focus(), f->cboCFormat);
    Key(Qt::Key_Down);
    EXPECT_EQ(f->Module()->tblFStmt->FieldByName(QStringLiteral("FORMATINDEX"))->AsInteger(), 1);
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focus(), f->DBGrid) << (Focus() ? qPrintable(Focus()->objectName() + QStringLiteral("/") + QString::fromLatin1(Focus()->metaObject()->className())) : "none");
    f->DBGrid->SetSelectedIndex(0);
    Type(QStringLiteral("Penjualan"));
    Key(Qt::Key_Return);                  // on to "Type"
    EXPECT_EQ(f->DBGrid->SelectedIndex(), 1);
    Type(QStringLiteral("b"));            // no type has this letter
    Type(QStringLiteral("7"));
    EXPECT_TRUE(f->Module()->tblFStmtLin->FieldByName(QStringLiteral("LINETYPE"))->IsNull());
    Type(QStringLiteral("l"));
    EXPECT_EQ(f->Module()->tblFStmtLin->FieldByName(QStringLiteral("LINETYPE"))->AsString(), QStringLiteral("ListDetail"));
    Type(QStringLiteral("d"));
    EXPECT_EQ(f->Module()->tblFStmtLin->FieldByName(QStringLiteral("LINETYPE"))->AsString(), QStringLiteral("Detail"));
    Key(Qt::Key_Return);                  // on to "Level"
    EXPECT_EQ(f->DBGrid->SelectedIndex(), 2);
    Key(Qt::Key_Return);                  // past the last column of the last line: a new line
    EXPECT_EQ(f->Module()->tblFStmtLin->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->DBGrid->SelectedIndex(), 0);
    Type(QStringLiteral("Jumlah"));
    Key(Qt::Key_Return);
    Type(QStringLiteral("T"));
    EXPECT_EQ(f->Module()->tblFStmtLin->FieldByName(QStringLiteral("LINETYPE"))->AsString(), QStringLiteral("Total"));
    EXPECT_EQ(Errors, QStringList());
    // OK with the line still being typed stores the whole statement
    QTest::mouseClick(f->btnOK, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(Errors, QStringList());
    EXPECT_EQ(Rows(QStringLiteral("select STMTTITLE, FORMATINDEX from FSTMT")), QStringList{QStringLiteral("Laba Rugi Saya:1")});
    EXPECT_EQ(Lines(), (QStringList{QStringLiteral("1:Penjualan:Detail"), QStringLiteral("2:Jumlah:Total")}));
}

TEST_F(StatementEditorWindowTest, ClosingANewStatementRightAwayAsksNothingAndStoresNothing)
{
    testsupport::ScriptedDialogs dialogs;
    TfrmFinancialStmt* f = Open(-1);
    Type(QStringLiteral("Neraca Saya"));
    Key(Qt::Key_Escape);
    f->Close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.Questions().empty());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from FSTMT")), 0);
}

TEST_F(StatementEditorWindowTest, ClosingWithALineHalfTypedAsksAndNoDiscardsEverything)
{
    const int id = Statement(QStringLiteral("Neraca"), 6, {QStringLiteral("Kas:Detail")});
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrCancel);
    dialogs.Answer(mrNo);
    TfrmFinancialStmt* f = Open(id);
    f->DBGrid->setFocus();
    f->DBGrid->SetSelectedIndex(0);
    Key(Qt::Key_Down);   // a new line below the last
    Type(QStringLiteral("Bank"));
    Key(Qt::Key_Return);
    Type(QStringLiteral("d"));
    EXPECT_FALSE(f->Close());          // Cancel keeps the window
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->Close());           // No throws the work away
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.Questions().size(), 2u);
    EXPECT_EQ(dialogs.Questions()[0].message, MSG_CONFIRM_SAVE.Text());
    EXPECT_EQ(Lines(), QStringList{QStringLiteral("1:Kas:Detail")});
    EXPECT_EQ(Errors, QStringList());
    (void)id;
}

TEST_F(StatementEditorWindowTest, TheTypeOfADetailLineInUseCannotBeChanged)
{
    const int id = Statement(QStringLiteral("Neraca"), 6, {QStringLiteral("Kas:Detail")});
    ExecCommit(QStringLiteral("insert into FSTMTLAC (STMTLINID, SEQ, ACCOUNTFROM) values (%1, 1, '1101')").arg(LineID(id, QStringLiteral("Kas"))));
    TfrmFinancialStmt* f = Open(id);
    EXPECT_TRUE(f->Panel3->isEnabled());
    EXPECT_EQ(f->lblAccount->text(), QStringLiteral("Kas"));
    EXPECT_EQ(f->Module()->tblFStmtLAc->RecordCount(), 1);
    f->DBGrid->setFocus();
    f->DBGrid->SetSelectedIndex(1);
    Type(QStringLiteral("h"));
    EXPECT_EQ(Errors, QStringList{Format(FinancialStmtText::CANNOT_BE_CHANGED.Text(), {FinancialStmtText::TYPE.Text()})});
    f->Close();
    QCoreApplication::processEvents();
    EXPECT_EQ(Rows(QStringLiteral("select LINETYPE from FSTMTLIN")), QStringList{QStringLiteral("Detail")});
}

TEST_F(StatementEditorWindowTest, TheCopyListOffersOnlyOtherStatementsOfTheSameFamily)
{
    const int own = Statement(QStringLiteral("Neraca A"), 6);
    Statement(QStringLiteral("Neraca B"), 8);
    Statement(QStringLiteral("Laba C"), 2);
    ExecCommit(QStringLiteral("insert into FSTMT (STMTID, STMTTITLE, FORMATINDEX, ISDEFAULT) values (900, 'Neraca Standar', 6, 1)"));
    TfrmFinancialStmt* f = Open(own);
    auto dialog = std::make_unique<TfrmCopyFS>(f, 6, own, f->Module()->WorkTransaction(), Db.get());
    dialog->AfterConstruction();
    EXPECT_EQ(dialog->qryCopyFrom->RecordCount(), 1);
    EXPECT_EQ(dialog->qryCopyFrom->FieldByName(QStringLiteral("STMTTITLE"))->AsString(), QStringLiteral("Neraca B"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Salin Dari"));
}

TEST_F(StatementEditorWindowTest, AccountsAlreadyUsedAreAskedAboutBeforeTheRowIsKept)
{
    const int id = Statement(QStringLiteral("Neraca"), 6, {QStringLiteral("Kas:Detail"), QStringLiteral("Bank:Detail")});
    ExecCommit(QStringLiteral("insert into FSTMTLAC (STMTLINID, SEQ, ACCOUNTFROM, ACCOUNTTO) values (%1, 1, '1101', '1102')")
                   .arg(LineID(id, QStringLiteral("Kas"))));
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrNo);
    dialogs.Answer(mrYes);
    TfrmFinancialStmt* f = Open(id);
    f->DBGrid->setFocus();
    Key(Qt::Key_Down);
    EXPECT_EQ(f->lblAccount->text(), QStringLiteral("Bank"));
    f->DBGridAcc->setFocus();
    Key(Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_EQ(f->Module()->tblFStmtLAc->State(), TDataSetState::dsInsert);
    f->DBGridAcc->SetSelectedIndex(0);
    // The typed number opens the account search standing on it; Enter takes it.
    SearchKeys = {Qt::Key_Return, Qt::Key_Return};
    Type(QStringLiteral("1102"));
    Key(Qt::Key_Return);
    Type(QStringLiteral("1201"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Seeded, (QStringList{"1102", "1201"}));
    Key(Qt::Key_Return);   // past the last column: the row is posted, and asked about
    ASSERT_GE(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].message,
              Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {FinancialStmtText::ACCOUNT.Text() + QStringLiteral(" 1102")}) + QLatin1Char('\r') +
                  FinancialStmtText::WANT_CONTINUE.Text());
    // No: nothing kept, the row still being typed
    EXPECT_EQ(f->Module()->tblFStmtLAc->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Errors, QStringList());
    Key(Qt::Key_Return);   // Yes this time
    QTest::mouseClick(f->btnOK, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(Rows(QStringLiteral("select l.LINEHEADING, a.ACCOUNTFROM, a.ACCOUNTTO from FSTMTLAC a join FSTMTLIN l on l.STMTLINID = a.STMTLINID order by 1")),
              (QStringList{QStringLiteral("Bank:1102:1201"), QStringLiteral("Kas:1101:1102")}));
}

TEST_F(StatementEditorWindowTest, TheAccountSearchFillsTheFromAndToCellsOfTheAccountGrid)
{
    const int id = Statement(QStringLiteral("Neraca"), 6, {QStringLiteral("Kas:Detail")});
    TfrmFinancialStmt* f = Open(id);
    QStringList shown;
    QString seeded;
    // The clerk walks the search's list with the arrow keys and takes the row with Enter.
    const auto pick = [&](int downs, bool escape) {
        SetSearchFormShowHook([&shown, &seeded, downs, escape](TNvSearchForm* s) {
            shown << s->objectName();
            QPointer<TNvSearchForm> form(s);
            QTimer::singleShot(0, s, [form, &seeded, downs, escape] {
                if (!form) return;
                seeded = form->editNo ? form->editNo->text() : QString();
                QWidget* at = form->focusWidget() ? form->focusWidget() : form.data();
                for (int i = 0; i < downs; ++i) QTest::keyClick(at, Qt::Key_Down);
                QTest::keyClick(at, escape ? Qt::Key_Escape : Qt::Key_Return);
                if (form && form->isVisible()) {
                    ADD_FAILURE() << "the search stayed open on " << qPrintable(at->objectName());
                    form->SetModalResult(mrCancel);
                }
            });
        });
    };
    f->DBGrid->setFocus();
    EXPECT_EQ(f->lblAccount->text(), QStringLiteral("Kas"));
    f->DBGridAcc->setFocus();
    Key(Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_EQ(f->Module()->tblFStmtLAc->State(), TDataSetState::dsInsert);
    f->DBGridAcc->SetSelectedIndex(0);
    // The clerk begins the number: the search comes up by itself with what was typed.
    pick(1, false); // 1101, 1102: the second
    Type(QStringLiteral("11"));
    QCoreApplication::processEvents();
    EXPECT_EQ(seeded, QStringLiteral("11"));
    EXPECT_EQ(f->Module()->tblFStmtLAc->FieldByName(QStringLiteral("ACCOUNTFROM"))->AsString(), QStringLiteral("1102"));
    // The "To" cell: left with Esc nothing changes, then picked.
    f->DBGridAcc->SetSelectedIndex(1);
    pick(0, true);
    f->DBGridAcc->EditButtonClick();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->Module()->tblFStmtLAc->FieldByName(QStringLiteral("ACCOUNTTO"))->AsString().isEmpty());
    pick(2, false); // 1101, 1102, 1103: the third
    f->DBGridAcc->EditButtonClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->Module()->tblFStmtLAc->FieldByName(QStringLiteral("ACCOUNTTO"))->AsString(), QStringLiteral("1103"));
    // The account type column has no search.
    f->DBGridAcc->SetSelectedIndex(2);
    pick(0, true);
    f->DBGridAcc->EditButtonClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, (QStringList{"frmGLAccountSearch", "frmGLAccountSearch", "frmGLAccountSearch"}));
    EXPECT_EQ(Errors, QStringList());
    // OK with the row still being typed: it is posted and stored as picked, nothing asked.
    testsupport::ScriptedDialogs dialogs;
    QTest::mouseClick(f->btnOK, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(Rows(QStringLiteral("select l.LINEHEADING, a.ACCOUNTFROM, a.ACCOUNTTO from FSTMTLAC a join FSTMTLIN l on l.STMTLINID = a.STMTLINID")),
              QStringList{QStringLiteral("Kas:1102:1103")});
    EXPECT_EQ(dialogs.Questions().size(), 0u);
    EXPECT_EQ(Errors, QStringList());
}

TEST_F(StatementEditorWindowTest, ClosingWithAnAccountCellHalfTypedAsksAndYesStoresTheRow)
{
    const int id = Statement(QStringLiteral("Neraca"), 6, {QStringLiteral("Kas:Detail")});
    TfrmFinancialStmt* f = Open(id);
    f->DBGrid->setFocus();
    f->DBGridAcc->setFocus();
    Key(Qt::Key_Insert, Qt::ControlModifier);
    f->DBGridAcc->SetSelectedIndex(0);
    // The search that the typing opens is left with Esc: the typed number stays in the cell.
    SearchKeys = {Qt::Key_Escape};
    Type(QStringLiteral("1102"));
    EXPECT_EQ(Searched, QStringList{"frmGLAccountSearch"});
    ASSERT_TRUE(f->DBGridAcc->EditorMode());
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrYes);
    f->close();
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].message, MSG_CONFIRM_SAVE.Text());
    EXPECT_EQ(Errors, QStringList());
    EXPECT_EQ(Rows(QStringLiteral("select l.LINEHEADING, a.ACCOUNTFROM from FSTMTLAC a join FSTMTLIN l on l.STMTLINID = a.STMTLINID")),
              QStringList{QStringLiteral("Kas:1102")});
}

TEST_F(StatementEditorWindowTest, TypingIntoTheToCellOpensTheAccountSearchWithTheKeyTyped)
{
    const int id = Statement(QStringLiteral("Laba Rugi"), 1, {QStringLiteral("Penjualan:Detail")});
    TfrmFinancialStmt* f = Open(id);
    f->DBGrid->setFocus();
    f->DBGridAcc->setFocus();
    Key(Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_EQ(f->Module()->tblFStmtLAc->State(), TDataSetState::dsInsert);
    f->DBGridAcc->SetSelectedIndex(1);
    // One key: the search stands on the first account that begins with it; the cell keeps
    // none of the key, and Enter puts the account into it.
    SearchKeys = {Qt::Key_Return};
    Type(QStringLiteral("4"));
    EXPECT_EQ(Searched, QStringList{"frmGLAccountSearch"});
    EXPECT_EQ(f->Module()->tblFStmtLAc->FieldByName(QStringLiteral("ACCOUNTTO"))->AsString(), QStringLiteral("4101"));
    // Typing on in the cell the search filled opens no second search.
    f->DBGridAcc->SetSelectedIndex(0);
    SearchKeys = {Qt::Key_Return};
    Type(QStringLiteral("4101"));
    EXPECT_EQ(Searched.size(), 2);
    EXPECT_EQ(f->Module()->tblFStmtLAc->FieldByName(QStringLiteral("ACCOUNTFROM"))->AsString(), QStringLiteral("4101"));
    QTest::mouseClick(f->btnOK, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(Rows(QStringLiteral("select ACCOUNTFROM, ACCOUNTTO from FSTMTLAC")), QStringList{QStringLiteral("4101:4101")});
    EXPECT_EQ(Errors, QStringList());
}

TEST_F(StatementEditorWindowTest, ALineOrAccountRowAnotherUserSavesAppearsInTheOpenEditor)
{
    const int id = Statement(QStringLiteral("Neraca"), 6, {QStringLiteral("Kas:Detail")});
    TfrmFinancialStmt* f = Open(id);
    f->DBGrid->setFocus();
    EXPECT_EQ(f->Module()->tblFStmtLAc->RecordCount(), 0);
    // Another workstation adds an account row to the line and a line to the statement.
    const int lineID = LineID(id, QStringLiteral("Kas"));
    testsupport::ExecOnFile(Company.Path(),
                            QStringLiteral("insert into FSTMTLAC (STMTLINID, SEQ, ACCOUNTFROM, ACCOUNTTO) values (%1, 1, '1101', '1103')")
                                .arg(lineID));
    EXPECT_TRUE(testsupport::WaitFor([&] { return f->Module()->tblFStmtLAc->RecordCount() == 1; }))
        << "the account rows of the line are read again";
    EXPECT_EQ(f->Module()->tblFStmtLAc->FieldByName(QStringLiteral("ACCOUNTTO"))->AsString(), QStringLiteral("1103"));
    testsupport::ExecOnFile(Company.Path(),
                            QStringLiteral("insert into FSTMTLIN (STMTLINID, STMTID, SEQ, LINENO, LINEHEADING, LINETYPE) "
                                           "select gen_id(FSTMTLIN_GEN, 1), %1, 2, 0, 'Bank', 'Detail' from RDB$DATABASE")
                                .arg(id));
    EXPECT_TRUE(testsupport::WaitFor([&] { return f->Module()->tblFStmtLin->RecordCount() == 2; }))
        << "the lines are read again";
    EXPECT_EQ(f->Module()->tblFStmtLin->FieldByName(QStringLiteral("LINEHEADING"))->AsString(), QStringLiteral("Kas"))
        << "the clerk stays on the line they were on";
    EXPECT_EQ(Errors, QStringList());
}

TEST_F(StatementEditorWindowTest, TheWindowTakesTheSchemesColoursAndHelpOpensItsTopic)
{
    const int id = Statement(QStringLiteral("Neraca"), 6, {QStringLiteral("Kas:Detail")});
    TfrmFinancialStmt* f = Open(id);
    EXPECT_EQ(f->Panel3->palette().color(f->Panel3->backgroundRole()), ColorToQColor(f->SchemeForm()));
    for (TNvDBGrid* g : {f->DBGrid, f->DBGridAcc, f->NvDBGrid2})
        EXPECT_EQ(g->FixedColor(), f->SchemeGridFixed()) << g->objectName().toStdString();
    // Help without a topic for the window does nothing; a topic whose file is missing is named.
    QTest::mouseClick(f->btnHelp, Qt::LeftButton);
    EXPECT_EQ(Errors, QStringList());
    f->SetHelpFileName(QStringLiteral("no-such-topic.pdf"));
    QTest::mouseClick(f->btnHelp, Qt::LeftButton);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors.first().contains(QStringLiteral("no-such-topic.pdf"))) << Errors.first().toStdString();
}

// Keys and focus moves in the grids: Tab out of the first column of an empty new line goes to
// OK and drops the line; Delete in the account-type column empties the row's type; leaving the
// account grid or the total grid puts it back on its first row and first column.
TEST_F(StatementEditorWindowTest, TheGridsLeaveEmptyLinesTypesAndRowsAsTheClerkLeavesThem)
{
    const int id = Statement(QStringLiteral("Neraca"), 6, {QStringLiteral("Kas:Detail"), QStringLiteral("Jumlah:Total")});
    const int kas = LineID(id, QStringLiteral("Kas"));
    ExecCommit(QStringLiteral("insert into FSTMTLAC (STMTLINID, SEQ, ACCOUNTTYPE) values (%1, 1, 7)").arg(kas));
    ExecCommit(QStringLiteral("insert into FSTMTLAC (STMTLINID, SEQ, ACCOUNTFROM, ACCOUNTTO) values (%1, 2, '1101', '1102')").arg(kas));
    TfrmFinancialStmt* f = Open(id);
    TDataSet* lines = f->Module()->tblFStmtLin;
    TDataSet* rows = f->Module()->tblFStmtLAc;
    ASSERT_EQ(f->lblAccount->text(), QStringLiteral("Kas"));
    ASSERT_EQ(rows->RecordCount(), 2);

    // The account grid, left on its second row and second column, comes back to the first.
    f->DBGridAcc->setFocus();
    rows->Last();
    f->DBGridAcc->SetSelectedIndex(1);
    f->NvDBGrid2->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(rows->RecNo(), 1);
    EXPECT_EQ(f->DBGridAcc->SelectedIndex(), 0);

    // Delete in the type column of the first row (Cash/Bank) empties its type.
    f->DBGridAcc->setFocus();
    rows->First();
    f->DBGridAcc->SetSelectedIndex(2);
    ASSERT_FALSE(rows->FieldByName(QStringLiteral("ACCOUNTTYPE"))->IsNull());
    Key(Qt::Key_Delete);
    EXPECT_TRUE(rows->FieldByName(QStringLiteral("ACCOUNTTYPE"))->IsNull());
    EXPECT_TRUE(rows->FieldByName(QStringLiteral("sAccType"))->AsString().isEmpty());
    rows->Cancel();

    // A new line below the last, left empty: Tab out of its first column goes to OK, and the
    // line goes.
    f->DBGrid->setFocus();
    lines->Last();
    f->DBGrid->SetSelectedIndex(0);
    Key(Qt::Key_Down);
    ASSERT_EQ(lines->State(), TDataSetState::dsInsert);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), f->btnOK) << (Focus() ? qPrintable(Focus()->objectName()) : "none");
    EXPECT_EQ(lines->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(lines->RecordCount(), 2);
    // A line with a heading moves on to its type as before.
    lines->First();
    f->DBGrid->setFocus();
    f->DBGrid->SetSelectedIndex(0);
    Key(Qt::Key_Tab);
    EXPECT_EQ(f->DBGrid->SelectedIndex(), 1);
    EXPECT_EQ(Errors, QStringList());
}
