// The statement list's module and the auto-create dialog: deleting a statement with all it
// holds, a refused or failing deletion that leaves everything, the titles the dialog proposes
// and refuses as a clerk types them, and the statements the automatic creation writes.
#include "CustomStatementFixture.h"

#include "core/ProjectResourceString.h"
#include "data/IBCustomDataSet.h"
#include "ledger/FinancialStmtDM.h"
#include "ledger/FinancialStmtText.h"
#include "ledger/GLReportsDM.h"
#include "ledger/InTitleForm.h"
#include "vcl/Graphics.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "shell/ResourceStringUnit.h"
#include "vcl/Controls.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace fstest;
using namespace ProjectResourceString;

// Drives the statement list's data module and the title dialog against a real test database, with
// keys sent to whatever widget has the focus. List() connects a module whose callbacks write into
// the fixture's Enabled and Questions and read CancelDelete, while errors that reach the
// application's handler collect in Errors. Full() fills a statement and Held() counts what is left
// of it, so a deletion can be checked table by table. OpenDialog() must run before Key() or
// Type(), which need a focused widget.
class StatementListTest : public CustomStatementTest {
protected:
    void SetUp() override
    {
        CustomStatementTest::SetUp();
        SetApplicationExceptionHandler([this](const std::exception& e) {
            // EAbort is the silent stop, so it is not recorded; a test that expects an empty
            // Errors is not disturbed by it.
            if (dynamic_cast<const EAbort*>(&e)) return;
            const auto* general = dynamic_cast<const Exception*>(&e);
            Errors << (general ? general->Message() : QString::fromUtf8(e.what()));
        });
    }
    void TearDown() override
    {
        // The pointer is null when a test has already deleted the dialog, and deleting null does
        // nothing. Deferred deletions are flushed next, while the database of the base fixture is
        // still there.
        delete Dialog.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The handler captures this fixture, so it has to be gone before the fixture is.
        SetApplicationExceptionHandler(nullptr);
        CustomStatementTest::TearDown();
    }
    std::unique_ptr<TdmGLReports> List()
    {
        auto dm = std::make_unique<TdmGLReports>();
        dm->SetDatabase(Db.get());
        // The callbacks are set before ConnectDatabase(), because the tests read Enabled straight
        // after List() and connecting is what first reports it. They capture the fixture, so the
        // module must not outlive the test.
        dm->OnSetEnable_Btn = [this](QObject*, bool on) { Enabled = on; };
        dm->OnConfirmDelete = [this](QObject*, const QString& question, bool& cancel) {
            Questions << question;
            cancel = CancelDelete;
        };
        dm->ConnectDatabase();
        return dm;
    }
    // A statement with a line of each kind, an account row and a link.
    int Full(const QString& title)
    {
        // Format 6 is a balance sheet format; each entry gives a line's name and its kind. The
        // account row and the link below both hang on the Kas line, the link pointing to Jumlah as
        // its total.
        const int id = Statement(title, 6, {QStringLiteral("Kas:Detail"), QStringLiteral("Jumlah:Total")});
        const int kas = LineID(id, QStringLiteral("Kas"));
        ExecCommit(QStringLiteral("insert into FSTMTLAC (STMTLINID, SEQ, ACCOUNTFROM, ACCOUNTTO) values (%1, 1, '1101', '1103')").arg(kas));
        ExecCommit(QStringLiteral("insert into FSTMTLTO (STMTLINID, TOTALLINESEQ, SEQENTERED) values (%1, %2, 1)")
                       .arg(kas).arg(LineID(id, QStringLiteral("Jumlah"))));
        return id;
    }
    // Gives four counts as statement/lines/account rows/links. A statement from Full() reads
    // "1/2/1/1", and "0/0/0/0" once it is deleted. Account rows and links are found by joining
    // through their line.
    QString Held(int id)
    {
        return QString::number(Count(QStringLiteral("select count(*) from FSTMT where STMTID = %1").arg(id))) + QLatin1Char('/') +
            QString::number(Count(QStringLiteral("select count(*) from FSTMTLIN where STMTID = %1").arg(id))) + QLatin1Char('/') +
            QString::number(Count(QStringLiteral("select count(*) from FSTMTLAC a join FSTMTLIN l on l.STMTLINID = a.STMTLINID where l.STMTID = %1").arg(id))) +
            QLatin1Char('/') +
            QString::number(Count(QStringLiteral("select count(*) from FSTMTLTO a join FSTMTLIN l on l.STMTLINID = a.STMTLINID where l.STMTID = %1").arg(id)));
    }
    TfrmInTitle* OpenDialog(TdmGLReports& list)
    {
        Dialog = new TfrmInTitle(nullptr, list.TransLook(), Db.get());
        Dialog->AfterConstruction();
        Dialog->show();
        QApplication::setActiveWindow(Dialog.data());
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns one. Without an active window there may be no focus widget for the
        // keys.
        EXPECT_TRUE(QTest::qWaitForWindowActive(Dialog.data()));
        QCoreApplication::processEvents();
        return Dialog.data();
    }
    static void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        // A failed ASSERT leaves only this helper; the calling test goes on with its next
        // statement.
        ASSERT_TRUE(target);
        QTest::keyClick(target, Qt::Key(key), mods);
        QCoreApplication::processEvents();
    }
    static void Type(const QString& text)
    {
        for (QChar c : text) {
            // The focus is looked up again for each character, so typing follows the focus if a
            // character moves it.
            QWidget* target = QApplication::focusWidget();
            ASSERT_TRUE(target);
            QTest::keyClicks(target, QString(c));
        }
        QCoreApplication::processEvents();
    }

    // Clears itself when the dialog is destroyed, so a test may delete the dialog early and
    // TearDown() still works.
    QPointer<TfrmInTitle> Dialog;
    QStringList Errors, Questions;
    bool Enabled = false;
    bool CancelDelete = false;
};

TEST_F(StatementListTest, DeletingAStatementTakesItsLinesRowsAndLinksAlong)
{
    const int a = Full(QStringLiteral("A Neraca"));
    const int b = Full(QStringLiteral("B Neraca"));
    auto list = List();
    EXPECT_TRUE(Enabled);
    ASSERT_EQ(list->tblFStmt->RecordCount(), 2);
    CancelDelete = true;
    // Cancelling the question ends in EAbort, not in a normal return, and every count must stay as
    // it was.
    EXPECT_THROW(list->DeleteStatement(), EAbort);
    EXPECT_EQ(Questions, QStringList{Format(FinancialStmtText::DELETE_QUESTION.Text(), {QStringLiteral("'A Neraca'")})});
    EXPECT_EQ(Held(a), QStringLiteral("1/2/1/1"));
    CancelDelete = false;
    list->DeleteStatement();
    EXPECT_EQ(Held(a), QStringLiteral("0/0/0/0"));
    EXPECT_EQ(Held(b), QStringLiteral("1/2/1/1"));
    EXPECT_TRUE(Enabled);
    // Nothing moves the list between the two calls: after A is gone, B is the current statement.
    // With B deleted the list is empty and the buttons go off.
    list->DeleteStatement();
    EXPECT_EQ(Held(b), QStringLiteral("0/0/0/0"));
    EXPECT_FALSE(Enabled);
    EXPECT_EQ(list->tblFStmt->RecordCount(), 0);
}

TEST_F(StatementListTest, ADeletionFailingHalfWayLeavesTheWholeStatement)
{
    const int a = Full(QStringLiteral("A Neraca"));
    auto list = List();
    {
        // another workstation holds the statement's total line: its account rows and links are
        // deleted before the lines fail
        testsupport::SecondUser other(Company.Path(), QStringLiteral("update FSTMTLIN set SEQ = SEQ where STMTID = %1").arg(a));
        // The other user's update changes no value but keeps the lines locked until its commit, so
        // this deletion must report an error.
        EXPECT_NE(fstest::ErrorOf([&] { list->DeleteStatement(); }), QString());
        other.Commit();
    }
    // The account row and the link count again, so the part already deleted was rolled back with
    // the rest.
    EXPECT_EQ(Held(a), QStringLiteral("1/2/1/1"));
    EXPECT_EQ(list->tblFStmt->RecordCount(), 1);
    list->DeleteStatement();
    EXPECT_EQ(Held(a), QStringLiteral("0/0/0/0"));
}

TEST_F(StatementListTest, TheDialogProposesAFreeTitleAndRefusesEmptyAndUsedOnesAsTheClerkTypes)
{
    const QString bs = FinancialStmtText::BALANCE_SHEET.Text();
    Statement(bs, 6);
    // The used title is in capitals, so the proposal must compare without regard to case: the
    // plain title and ".1" are both taken, which leaves ".2".
    Statement(bs.toUpper() + QStringLiteral(".1"), 6);
    ExecCommit(QStringLiteral("insert into FSTMT (STMTID, STMTTITLE, FORMATINDEX, ISDEFAULT) values (900, 'Laba Standar', 1, 1)"));
    auto list = List();
    TfrmInTitle* d = OpenDialog(*list);
    // A new installation speaks Indonesian.
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Buat Otomatis"));
    EXPECT_EQ(d->cbBalanceSheet->text(), QStringLiteral("Neraca"));
    EXPECT_EQ(d->Label1->text(), QStringLiteral("Judul"));
    EXPECT_EQ(d->edtBS->text(), bs + QStringLiteral(".2"));
    EXPECT_EQ(d->edtIS->text(), STR_FSTMT_PROFITLOSS.Text());
    EXPECT_EQ(d->cboBSFormat->count(), 5);
    ASSERT_EQ(QApplication::focusWidget(), d->edtBS);
    // an empty title: the dialog stays, the edit keeps the focus
    d->edtBS->selectAll();
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Return);
    EXPECT_EQ(Errors, QStringList{Format(MSG_ERROR_UPDATEDATA_1.Text(), {QStringLiteral("Judul")})});
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), d->edtBS);
    Errors.clear();
    // The same title in small letters still counts as used. The refused text stays in the edit
    // with the caret at its end, so " Bulanan" typed next completes it to a free title.
    Type(bs.toLower());
    Key(Qt::Key_Return);
    EXPECT_EQ(Errors, QStringList{Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {bs.toLower()})});
    Errors.clear();
    Type(QStringLiteral(" Bulanan"));
    Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), d->cboBSFormat);
    Key(Qt::Key_Down);
    EXPECT_EQ(d->BalanceSheetFormat(), 7);
    // the profit and loss title of a default statement may be used again
    d->edtIS->setFocus();
    d->edtIS->selectAll();
    // Matches row 900 except for case; that row has ISDEFAULT 1, and so does not block the title.
    Type(QStringLiteral("laba standar"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Errors, QStringList());
    EXPECT_EQ(d->ModalResult(), mrOk);
    // The dialog only collects the choices; the statements are written by this call, which is
    // handed what the dialog holds.
    list->AutoCreate(d->edtBS->text(), d->edtIS->text(), d->cbIncomeStat->isChecked(), d->cbBalanceSheet->isChecked(),
                     d->ProfitLossFormat(), d->BalanceSheetFormat(), d->cbAccount->isChecked(), true, list->Transaction(), nullptr);
    // The conditions leave out the three statements set up above, so just the two new ones remain,
    // as title:format:default flag. Format 1 sorts before 7, and neither new statement is marked
    // as default.
    EXPECT_EQ(Rows(QStringLiteral("select STMTTITLE, FORMATINDEX, ISDEFAULT from FSTMT where STMTID <> 900 and upper(STMTTITLE) not starting with '%1.' "
                                  "and STMTTITLE <> '%2' order by FORMATINDEX").arg(bs.toUpper(), bs)),
              (QStringList{QStringLiteral("laba standar:1:0"), bs.toLower() + QStringLiteral(" Bulanan:7:0")}));
    EXPECT_GT(Count(QStringLiteral("select count(*) from FSTMTLIN l join FSTMT s on s.STMTID = l.STMTID where s.FORMATINDEX = 7")), 3);
}

// The dialog's panel and its statement boxes take the scheme's colour.
TEST_F(StatementListTest, TheDialogTakesTheSchemesColours)
{
    auto list = List();
    TfrmInTitle* d = OpenDialog(*list);
    ASSERT_NE(d, nullptr);
    const QColor scheme = ColorToQColor(d->SchemeForm());
    // Each widget is asked for its own background role, since the palette entry it paints with can
    // differ from one widget to the next.
    for (QWidget* w : std::initializer_list<QWidget*>{d->Panel1, d->cbBalanceSheet, d->cbIncomeStat, d->cbAccount})
        EXPECT_EQ(w->palette().color(w->backgroundRole()), scheme) << w->objectName().toStdString();
    d->close();
}

TEST_F(StatementListTest, BothBoxesClearedIsAcceptedAndCreatesNothing)
{
    auto list = List();
    TfrmInTitle* d = OpenDialog(*list);
    // the clerk tabs back to each box and clears it with the space bar
    Key(Qt::Key_Backtab);
    // The dialog opens with the focus in the balance sheet title, so one step back reaches its
    // box.
    ASSERT_EQ(QApplication::focusWidget(), d->cbBalanceSheet);
    Key(Qt::Key_Space);
    d->cbIncomeStat->setFocus();
    Key(Qt::Key_Space);
    EXPECT_FALSE(d->edtBS->isEnabled());
    EXPECT_FALSE(d->cboISFormat->isEnabled());
    // An empty title is refused while its box is ticked; here it must pass, because no balance
    // sheet is asked for.
    d->edtBS->setText(QString());
    QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(Errors, QStringList());
    EXPECT_EQ(d->ModalResult(), mrOk);
    // Titles and formats are still passed, but with both statement flags false they must lead to
    // no row in FSTMT.
    list->AutoCreate(d->edtBS->text(), d->edtIS->text(), false, false, 1, 6, true, true, list->Transaction(), nullptr);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from FSTMT")), 0);
}

TEST_F(StatementListTest, FormatNamesAndProposedTitlesSpeakTheInstalledLanguage)
{
    // The message file shipped beside the program, as the main window loads it.
    TLanguageResourceMsg messages;
    messages.LoadLanguage();
    EXPECT_EQ(TdmFinancialStmt::ColumnFormatText(1), QStringLiteral("Laba/Rugi: Standar"));
    EXPECT_EQ(TdmFinancialStmt::ColumnFormatText(7), QStringLiteral("Saldo: Multi Periode"));
    auto list = List();
    TfrmInTitle* d = OpenDialog(*list);
    // The texts are copied out first, because the widgets go with the dialog and the language is
    // restored before the comparison.
    const QString bs = d->edtBS->text(), is = d->edtIS->text(), first = d->cboBSFormat->itemText(0);
    delete Dialog.data();
    messages.RestoreLanguage();
    EXPECT_EQ(bs, QStringLiteral("Neraca"));
    EXPECT_EQ(is, QStringLiteral("Laba/Rugi"));
    // The dialog's list shows the bare format name, without the "Saldo: " that ColumnFormatText()
    // puts before it.
    EXPECT_EQ(first, QStringLiteral("Standar"));
}
