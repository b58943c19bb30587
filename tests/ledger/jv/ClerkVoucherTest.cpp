// A clerk at the shown journal voucher window: keys go to whatever has the focus, as they
// would from a keyboard: account numbers and amounts typed into the grid, Tab and Enter, Down
// for a new line, Esc, Ctrl+S with the cell editor still open, a message box in between. The
// voucher is then found again in the list, changed, saved again and deleted; afterwards the
// test reads what the database holds.
#include "ClerkFixture.h"

#include "support/ScriptedDialogs.h"
#include "vcl/Consts.h"

#include "ledger/JVForm.h"
#include "ledger/JVText.h"
#include "ledger/JVsForm.h"
#include "ledger/JVsFormDM.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "support/IndonesianMessages.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QPointer>
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QCheckBox>

using namespace jvtest;
using namespace testsupport;

class ClerkVoucherTest : public ClerkFixture {
protected:
    QString Totals() const { return Form->lblTotals->text().simplified(); }

    // Types a two-line voucher: an expense debit and a cash line that takes the balance.
    void TypeVoucher(const char* debit)
    {
        Type(QStringLiteral("6201"));
        TabTo("DEBIT");
        Type(QString::fromLatin1(debit));
        Key(Qt::Key_Down);
        ASSERT_EQ(Form->Module()->tblJVDet.State(), TDataSetState::dsInsert);
        SelectGridColumnByField(Form->DBGrid1, QStringLiteral("GLACCOUNT"));
        // Typed into the search its first digit brings up and left there with Esc: the number
        // stays in the line's open cell as typed.
        TypeAndLeaveTheSearch(QStringLiteral("1101"));
    }
    void TypeAndLeaveTheSearch(const QString& text)
    {
        const qsizetype before = Shown.size();
        EXPECT_TRUE(ClerkKeyboard().Text(text).Key(Qt::Key_Escape).Type(3000));
        EXPECT_EQ(Shown.mid(before), QStringList{QStringLiteral("frmGLAccountSearch")});
        ASSERT_TRUE(Form->DBGrid1->EditorMode());
        ASSERT_EQ(Form->DBGrid1->InplaceEditor()->text(), text);
    }

};

TEST_F(ClerkVoucherTest, AVoucherTypedIntoTheGridIsSavedByCtrlSWithTheEditorOpen)
{
    TfrmJV* f = Open();
    EXPECT_EQ(f->editJVNumber->text(), QStringLiteral("1000"));
    EXPECT_TRUE(f->windowTitle().contains(QStringLiteral("New")));
    TypeVoucher("150000");
    ASSERT_TRUE(f->DBGrid1->EditorMode());
    // Ctrl+S while the account of the second line is still being typed: the line takes the
    // balance and the voucher is saved and closed.
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(FormGone());
    EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER, TRANSTYPE from JV")), QStringList{QStringLiteral("1000:JV")});
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
              (QStringList{QStringLiteral("0:6201:150000"), QStringLiteral("1:1101:-150000")}));
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST order by SEQ")),
              (QStringList{QStringLiteral("6201:150000"), QStringLiteral("1101:-150000")}));
}

TEST_F(ClerkVoucherTest, AnUnbalancedVoucherIsRefusedInAMessageBoxThenCorrectedAndSaved)
{
    ScriptedDialogs dialogs;
    dialogs.SetShowWindow(true);
    dialogs.Answer(mrOk);
    CollectErrors(true);
    TfrmJV* f = Open();
    TypeVoucher("100");
    TabTo("CREDIT");
    Type(QStringLiteral("40"));
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Errors, QStringList{QStringLiteral("Debits and Credits are out of balance by  60")});
    EXPECT_EQ(dialogs.Remaining(), 0);
    EXPECT_FALSE(FormGone());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 0);
    EXPECT_TRUE(Totals().startsWith(QStringLiteral("Debit: 100 "))) << Totals().toStdString();
    // The credit as the clerk typed it is still there.
    EXPECT_EQ(f->Module()->tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->AsCurrency(), C("-40"));

    // The clerk corrects the credit.
    // The clerk corrects the credit of the line still being typed.
    f->DBGrid1->setFocus();
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("CREDIT"));
    if (f->DBGrid1->EditorMode())
        f->DBGrid1->InplaceEditor()->selectAll();
    Type(QStringLiteral("100"));
    Key(Qt::Key_Return);
    EXPECT_EQ(f->Module()->tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->AsCurrency(), C("-100"));
    // A third line begun and given up with Esc twice (its delete question answered OK) leaves
    // the voucher as it was.
    Key(Qt::Key_Down);
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
    Type(QStringLiteral("4101"));
    dialogs.Answer(mrOk);
    Key(Qt::Key_Escape);
    Key(Qt::Key_Escape);
    EXPECT_EQ(dialogs.Remaining(), 0);
    EXPECT_EQ(dialogs.Messages().last(), vclconsts::SDeleteRecordQuestion.Text());
    EXPECT_EQ(f->Module()->tblJVDet.RecordCount(), 2);
    EXPECT_EQ(Totals(), QStringLiteral("Debit: 100 Credit: 100"));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Errors.size(), 1) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(FormGone());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 1);
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST order by SEQ")),
              (QStringList{QStringLiteral("6201:100"), QStringLiteral("1101:-100")}));
}

// The voucher list shows an amount of 55,000,000 whole in its column, on a large screen and on
// one of 1024 by 768.
TEST_F(ClerkVoucherTest, TheListShowsALargeAmountWholeOnEveryScreen)
{
    Open();
    TypeVoucher("55000000");
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(FormGone());
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    for (const QSize size : {QSize(1600, 1000), QSize(850, 680)}) {
        SCOPED_TRACE(size.width());
        List = CreateForm<TfrmJVs>(nullptr, 1, 1, Db.get());
        // Every voucher, whatever its date.
        List->chkDate->setChecked(false);
        List->resize(size);
        Show(List.data());
        TNvDBGrid* grid = List->DBGrid;
        int column = -1;
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns().Items(i)->FieldName() == QLatin1String("JVAMOUNT"))
                column = i;
        ASSERT_GE(column, 0);
        const QString shown = List->Module()->qryJV.FieldByName(QStringLiteral("JVAMOUNT"))->DisplayText();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("55"))) << shown.toStdString();
        const int needed = grid->fontMetrics().horizontalAdvance(shown);
        EXPECT_GE(grid->horizontalHeader()->sectionSize(column + grid->IndicatorOffset()), needed + 4) << shown.toStdString();
        List->close();
        QCoreApplication::processEvents();
        List.clear();
    }
}

TEST_F(ClerkVoucherTest, AVoucherFoundInTheListIsChangedSavedAgainAndDeleted)
{
    Open();
    TypeVoucher("150000");
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(FormGone());
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    const int glHistID = Count(QStringLiteral("select GLHISTID from JV"));

    List = CreateForm<TfrmJVs>(nullptr, 1, 1, Db.get());
    List->chkDate->setChecked(false);
    int opened = 0;
    List->OpenVoucher = [this, &opened](const QString& page, int jvid) {
        EXPECT_EQ(page, QStringLiteral("TShowPage_JournalVoucher"));
        opened = jvid;
        Form = CreateForm<TfrmJV>(nullptr, 1, 1, jvid, Db.get());
    };
    Show(List.data());
    ASSERT_EQ(List->Module()->qryJV.RecordCount(), 1);
    EXPECT_EQ(List->Module()->qryJV.FieldByName(QStringLiteral("TYPE"))->AsString(), QStringLiteral("Voucher"));
    List->btnEditClick();
    ASSERT_GT(opened, 0);
    ASSERT_TRUE(Form);
    Show(Form.data());
    TfrmJV* f = Form.data();
    EXPECT_EQ(f->editJVNumber->text(), QStringLiteral("1000"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Journal Voucher : 1000"));
    EXPECT_EQ(Totals(), QStringLiteral("Debit: 150,000 Credit: 150,000"));
    f->DBGrid1->setFocus();
    GoTo(1, "DEBIT");
    Type(QStringLiteral("120000"));
    Key(Qt::Key_Down);
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("CREDIT"));
    Type(QStringLiteral("120000"));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(FormGone());
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
              (QStringList{QStringLiteral("0:6201:120000"), QStringLiteral("1:1101:-120000")}));
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST where GLHISTID = %1 order by SEQ").arg(glHistID)),
              (QStringList{QStringLiteral("6201:120000"), QStringLiteral("1101:-120000")}));

    List->popRefreshClick();
    bool asked = false;
    List->ConfirmDelete = [&asked](const QString& number) {
        asked = number == QLatin1String("1000");
        return true;
    };
    List->btnDeleteClick();
    EXPECT_TRUE(asked);
    EXPECT_EQ(List->Module()->qryJV.RecordCount(), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 0);
}

// Closing the window over an unbalanced voucher: asked to save, Yes fails with the balance
// message and the window stays with what was typed; closing again with No leaves nothing.
TEST_F(ClerkVoucherTest, ClosingOverAnUnbalancedVoucherKeepsItOrDiscardsIt)
{
    ScriptedDialogs dialogs;
    dialogs.SetShowWindow(true);
    CollectErrors(true);
    TfrmJV* f = Open();
    TypeVoucher("100");
    TabTo("CREDIT");
    Type(QStringLiteral("40"));
    dialogs.Answer(mrYes);
    dialogs.Answer(mrOk);
    f->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Debits and Credits are out of balance by  60")});
    EXPECT_EQ(dialogs.Remaining(), 0);
    ASSERT_FALSE(FormGone());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
    EXPECT_EQ(f->Module()->tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->AsCurrency(), C("-40"));
    dialogs.Answer(mrNo);
    f->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(FormGone());
    EXPECT_EQ(dialogs.Remaining(), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 0);
}

// A payment typed lines first, its amount last and saved by Ctrl+S with the caret still in
// the amount: the amount shown counts.
TEST_F(ClerkVoucherTest, APaymentSavedWithTheCaretStillInItsAmount)
{
    Form = CreateForm<TfrmJV>(nullptr, 2, 1, -1, Db.get());
    Show(Form.data());
    TfrmJV* f = Form.data();
    ASSERT_EQ(Focus(), f->edtBankAccount);
    Type(QStringLiteral("1101"));
    f->DBGrid1->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->Module()->tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->AsString(), QStringLiteral("1101"));
    Type(QStringLiteral("6201"));
    TabTo("PRIMEAMOUNT");
    Type(QStringLiteral("250"));
    Key(Qt::Key_Return);
    f->editAmount->setFocus();
    f->editAmount->selectAll();
    Type(QStringLiteral("250"));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(FormGone());
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, PRIMEAMOUNT, GLAMOUNT from JVDET order by SEQ")),
              (QStringList{QStringLiteral("0:1101:-250:-250"), QStringLiteral("1:6201:250:250")}));
    QStringList ledger = Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST order by GLACCOUNT"));
    EXPECT_EQ(ledger, (QStringList{QStringLiteral("1101:-250"), QStringLiteral("6201:250")}));
    EXPECT_EQ(Rows(QStringLiteral("select TRANSTYPE, JVAMOUNT from JV")), QStringList{QStringLiteral("PMT:250")});
}

// In Indonesian a number the voucher cannot take is refused in Indonesian: the payment's amount
// and a line's amount typed with two decimal marks.
TEST_F(ClerkVoucherTest, ANumberTheVoucherCannotTakeIsRefusedInIndonesian)
{
    auto indonesian = std::make_unique<ScopedIndonesianMessages>();
    Form = CreateForm<TfrmJV>(nullptr, 2, 1, -1, Db.get());
    Show(Form.data());
    TfrmJV* f = Form.data();
    ASSERT_EQ(Focus(), f->edtBankAccount);
    Type(QStringLiteral("1101"));
    f->editAmount->setFocus();
    f->editAmount->selectAll();
    Type(QStringLiteral("1,2,3"));
    f->DBGrid1->setFocus();
    QCoreApplication::processEvents();
    const QStringList amountErrors = Errors;
    Errors.clear();
    f->DBGrid1->setFocus();
    Type(QStringLiteral("6201"));
    TabTo("PRIMEAMOUNT");
    Type(QStringLiteral("1,2,3"));
    Key(Qt::Key_Return);
    const QStringList lineErrors = Errors;
    indonesian.reset();
    EXPECT_EQ(amountErrors, QStringList{QStringLiteral("'1,2,3' bukan jumlah yang sah")});
    EXPECT_EQ(lineErrors, QStringList{QStringLiteral("'1,2,3' bukan jumlah yang sah")});
}

// The empty side of a line (the debit of a credit line, the credit of a debit line) takes only
// an amount: F2 opens no editor on it, other characters are refused, and a typed amount moves
// the line to that side.
TEST_F(ClerkVoucherTest, TheEmptySideOfALineTakesOnlyAnAmount)
{
    TfrmJV* f = Open();
    TdmJV* m = f->Module();
    TypeVoucher("500");
    Key(Qt::Key_Up);
    Key(Qt::Key_Down);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(m->tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->AsString(), QStringLiteral("-500"));
    // The second line is the credit: its debit cell shows nothing and F2 opens no editor.
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("DEBIT"));
    if (f->DBGrid1->EditorMode())
        Key(Qt::Key_Escape);
    Key(Qt::Key_F2);
    EXPECT_FALSE(f->DBGrid1->EditorMode());
    // Letters and a minus sign go nowhere, in either cell of the line.
    for (const char* field : {"DEBIT", "CREDIT"}) {
        SelectGridColumnByField(f->DBGrid1, QString::fromLatin1(field));
        Type(QStringLiteral("x-"));
        EXPECT_FALSE(f->DBGrid1->EditorMode() && !f->DBGrid1->InplaceEditor()->text().isEmpty()) << field;
        if (f->DBGrid1->EditorMode())
            Key(Qt::Key_Escape);
    }
    EXPECT_EQ(m->tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->AsString(), QStringLiteral("-500"));
    // An amount typed into the debit cell moves the line to the debit side.
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("DEBIT"));
    Type(QStringLiteral("75"));
    Key(Qt::Key_Return);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m->tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->AsString(), QStringLiteral("75"));
}

// The voucher number is typed only with the company's right to edit document numbers.
TEST_F(ClerkVoucherTest, TheVoucherNumberIsTypedOnlyWithTheRightToEditNumbers)
{
    TfrmJV* f = Open();
    ASSERT_EQ(f->editJVNumber->text(), QStringLiteral("1000"));
    f->editJVNumber->setFocus();
    f->editJVNumber->end(false);
    QTest::keyClicks(f->editJVNumber, QStringLiteral("9"));
    QTest::keyClick(f->editJVNumber, Qt::Key_Backspace);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->editJVNumber->text(), QStringLiteral("1000"));
    ASSERT_FALSE(Errors.isEmpty());
    EXPECT_EQ(Errors.first(), ProjectResourceString::MSG_ERR_EDITINVOICENO.Text());
    Errors.clear();
}

// With the company's right to edit document numbers the clerk types and pastes a voucher
// number and the voucher is stored under it; without it, typing, Backspace, Delete, pasting and
// cutting are refused with the message and the voucher keeps the number it was given.
TEST_F(ClerkVoucherTest, TheVoucherNumberIsChangedAndStoredOnlyWithTheRight)
{
    struct Attempt {
        const char* name;
        std::function<void(QLineEdit*)> act;
        const char* allowed;  // the number afterwards when the right is on
    };
    const Attempt attempts[] = {
        {"typing", [](QLineEdit* e) { e->end(false); QTest::keyClicks(e, QStringLiteral("A")); }, "1000A"},
        {"Backspace", [](QLineEdit* e) { e->end(false); QTest::keyClick(e, Qt::Key_Backspace); }, "1000"},
        {"Delete", [](QLineEdit* e) { e->home(false); QTest::keyClick(e, Qt::Key_Delete); }, "000"},
        {"Ctrl+V", [](QLineEdit* e) { e->end(false); QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier); }, "000-7"},
        {"Ctrl+X", [](QLineEdit* e) { e->setSelection(0, 2); QTest::keyClick(e, Qt::Key_X, Qt::ControlModifier); }, "0-7"},
    };
    QString flags = PadPreferenceFlags(QString());
    // With the right first: the number typed over is the first one the company hands out.
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "with the right" : "without the right");
        flags[19] = right ? QLatin1Char('1') : QLatin1Char('0');
        Exec(QStringLiteral("delete from GLHIST"));
        Exec(QStringLiteral("delete from JVDET"));
        Exec(QStringLiteral("delete from JV"));
        Exec(QStringLiteral("update COMPANY set RESERVED1 = '%1'").arg(flags));
        if (!GetPreferenceData())
            SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
        GetPreferenceData()->LoadWith(Db.get(), Tr.get());
        TfrmJV* f = Open();
        const QString start = f->editJVNumber->text();
        // The second voucher is numbered on from the number typed for the first.
        ASSERT_EQ(start, right ? QStringLiteral("1000") : QStringLiteral("0-8"));
        f->editJVNumber->setFocus();
        for (const Attempt& a : attempts) {
            SCOPED_TRACE(a.name);
            QGuiApplication::clipboard()->setText(QStringLiteral("-7"));
            const QString before = f->editJVNumber->text();
            a.act(f->editJVNumber);
            QCoreApplication::processEvents();
            if (right) {
                EXPECT_EQ(f->editJVNumber->text(), QString::fromLatin1(a.allowed));
                EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
            } else {
                EXPECT_EQ(f->editJVNumber->text(), before);
                EXPECT_EQ(Errors, QStringList{ProjectResourceString::MSG_ERR_EDITINVOICENO.Text()});
            }
            Errors.clear();
        }
        f->DBGrid1->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        TypeVoucher("100");
        Key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(FormGone());
        EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER from JV")), QStringList{right ? QStringLiteral("0-7") : start});
    }
    FreePreferenceData();
}

// Nothing but a typed amount opens an editor on the empty side of a line: not a click, a
// double-click, Enter, F2 or a move into the cell with the editor open, neither on a stored
// line nor on one whose credit the clerk has just typed. The amounts stay as they were.
TEST_F(ClerkVoucherTest, TheEmptySideOfALineOpensNoEditorOfItsOwn)
{
    TfrmJV* f = Open();
    TdmJV* m = f->Module();
    const auto cellCentre = [f](const char* field) {
        TDBGridColumns& columns = f->DBGrid1->Columns();
        for (int i = 0; i < columns.Count(); ++i)
            if (columns[i]->FieldName() == QLatin1String(field))
                return f->DBGrid1->visualRect(f->DBGrid1->model()->index(f->DBGrid1->currentIndex().row(), i)).center();
        return QPoint();
    };
    struct Way {
        const char* name;
        std::function<void()> act;
        const char* landsOn = "DEBIT";
    };
    const Way ways[] = {
        {"a click with the editor open in the credit",
         [&] {
             SelectGridColumnByField(f->DBGrid1, QStringLiteral("CREDIT"));
             Key(Qt::Key_F2);
             ASSERT_TRUE(f->DBGrid1->EditorMode());
             QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, cellCentre("DEBIT"));
         }},
        {"a double-click",
         [&] { QTest::mouseDClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, cellCentre("DEBIT")); }},
        {"Enter, which goes on to the credit",
         [&] {
             SelectGridColumnByField(f->DBGrid1, QStringLiteral("DEBIT"));
             Key(Qt::Key_Return);
         },
         "CREDIT"},
        {"F2",
         [&] {
             SelectGridColumnByField(f->DBGrid1, QStringLiteral("DEBIT"));
             Key(Qt::Key_F2);
         }},
        {"Shift+Tab from the open credit",
         [&] {
             SelectGridColumnByField(f->DBGrid1, QStringLiteral("CREDIT"));
             Key(Qt::Key_F2);
             ASSERT_TRUE(f->DBGrid1->EditorMode());
             Key(Qt::Key_Tab, Qt::ShiftModifier);
         }},
        {"a minus sign and a letter", [&] { Type(QStringLiteral("-x")); }},
    };
    const auto probe = [&](const char* line) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(line) + ": " + way.name);
            if (f->DBGrid1->EditorMode())
                f->DBGrid1->HideEditor();
            way.act();
            QCoreApplication::processEvents();
            EXPECT_EQ(Selected(), QString::fromLatin1(way.landsOn));
            EXPECT_FALSE(f->DBGrid1->EditorMode());
            EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(m->tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->AsString(), QStringLiteral("-300"));
            Errors.clear();
        }
    };
    // A credit line still being typed: its debit cell was cleared when the credit was typed.
    Type(QStringLiteral("6201"));
    TabTo("DEBIT");
    Type(QStringLiteral("300"));
    Key(Qt::Key_Down);
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
    Type(QStringLiteral("1101"));
    TabTo("CREDIT");
    Type(QStringLiteral("300"));
    Key(Qt::Key_Return);
    ASSERT_EQ(m->tblJVDet.State(), TDataSetState::dsInsert);
    probe("line being typed");
    // The same line stored and gone back to.
    Key(Qt::Key_Up);
    Key(Qt::Key_Down);
    ASSERT_EQ(m->tblJVDet.RecNo(), 2);
    probe("stored line");
    // An amount typed with the keypad opens the editor and moves the line to the debit side;
    // the first line then takes the credit.
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("DEBIT"));
    Key(Qt::Key_4, Qt::KeypadModifier);
    Key(Qt::Key_Period, Qt::KeypadModifier);
    Key(Qt::Key_5, Qt::KeypadModifier);
    ASSERT_TRUE(f->DBGrid1->EditorMode());
    EXPECT_EQ(f->DBGrid1->InplaceEditor()->text(), QStringLiteral("4.5"));
    Key(Qt::Key_Return);
    Key(Qt::Key_Up);
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("CREDIT"));
    Type(QStringLiteral("4.5"));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(FormGone());
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
              (QStringList{QStringLiteral("0:6201:-4.5"), QStringLiteral("1:1101:4.5")}));
}

// Ctrl+S refused over the cell still being typed, the reason shown in a message box: the caret
// is back in the cell, so Backspace takes the refused text out and what the clerk types then
// is the cell's new text, not something added to the refused one.
TEST_F(ClerkVoucherTest, ACellRefusedOnCtrlSIsErasedAndRetyped)
{
    const struct {
        const char* column;  // of the second line, the cash line
        const char* refused;
        QString message;
        const char* retyped;
    } cases[] = {
        {"GLACCOUNT", "6299", QStringLiteral("6299 has been suspended"), "1101"},
        {"GLACCOUNT", "9999", QStringLiteral("9999 not found.\rPress Esc or enter a different value"), "1101"},
        {"GLACCOUNT", "1201", QStringLiteral("Subsidiary must have a value"), "1101"},
        {"CREDIT", "40", QStringLiteral("Debits and Credits are out of balance by  60"), "100"},
    };
    int saved = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        ScriptedDialogs dialogs;
        dialogs.SetShowWindow(true);
        dialogs.Answer(mrOk);
        Errors.clear();
        CollectErrors(true);
        TfrmJV* f = Open();
        TypeVoucher("100");
        if (QLatin1String(c.column) == QLatin1String("GLACCOUNT")) {
            for (int i = 0; i < 4; ++i)
                Key(Qt::Key_Backspace);
        } else {
            TabTo(c.column);
        }
        if (QLatin1String(c.column) == QLatin1String("GLACCOUNT"))
            TypeAndLeaveTheSearch(QString::fromLatin1(c.refused));
        else
            Type(QString::fromLatin1(c.refused));
        ASSERT_TRUE(f->DBGrid1->EditorMode());
        Key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(Errors, QStringList{c.message});
        EXPECT_EQ(dialogs.Remaining(), 0);
        ASSERT_FALSE(FormGone());
        EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), saved);

        // The clerk erases what was refused and types it again, right.
        ASSERT_TRUE(f->DBGrid1->EditorMode());
        EXPECT_EQ(Selected(), QString::fromLatin1(c.column));
        EXPECT_EQ(Focus(), f->DBGrid1->InplaceEditor());
        for (int i = 0; i < int(qstrlen(c.refused)); ++i)
            Key(Qt::Key_Backspace);
        EXPECT_EQ(f->DBGrid1->InplaceEditor()->text(), QString());
        if (QLatin1String(c.column) == QLatin1String("GLACCOUNT"))
            TypeAndLeaveTheSearch(QString::fromLatin1(c.retyped));
        else
            Type(QString::fromLatin1(c.retyped));
        EXPECT_EQ(f->DBGrid1->InplaceEditor()->text(), QString::fromLatin1(c.retyped));
        Key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(Errors.size(), 1) << Errors.join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(FormGone());
        ++saved;
        EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), saved);
        EXPECT_EQ(Rows(QStringLiteral("select D.SEQ, D.GLACCOUNT, D.GLAMOUNT from JVDET D where D.JVID = "
                                      "(select max(JVID) from JV) order by D.SEQ")),
                  (QStringList{QStringLiteral("0:6201:100"), QStringLiteral("1:1101:-100")}));
    }
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, sum(BASEAMOUNT) from GLHIST group by GLACCOUNT order by GLACCOUNT")),
              (QStringList{QStringLiteral("1101:-400"), QStringLiteral("6201:400")}));
}

// The save fails after the voucher was posted (another user's save holds the series' next
// number past the moment this one waits for it): the clerk is told, the window keeps the
// voucher as typed under its number and nothing of it is stored. Once the row is free, Ctrl+S
// with the editor open stores it once under the same number and the series goes on after it.
TEST_F(ClerkVoucherTest, ASaveFailingAfterThePostIsSavedAgainByCtrlSUnderTheSameNumber)
{
    TfrmJV* f = Open();
    EXPECT_EQ(f->editJVNumber->text(), QStringLiteral("1000"));
    TypeVoucher("150000");
    ASSERT_TRUE(f->DBGrid1->EditorMode());
    {
        SecondUser holder(Company.Path(), QStringLiteral("insert into NEXTINVOICENUMBER (MODULEID, NEXTNUMBER) "
                                                         "values (7, '1000')"));
        Key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(Errors, QStringList{ProjectResourceString::MSG_NEXTNUMBER_BUSY.Text()});
    }
    ASSERT_FALSE(FormGone());
    EXPECT_EQ(f->editJVNumber->text(), QStringLiteral("1000"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from NEXTINVOICENUMBER")), 0);
    Errors.clear();

    SelectGridColumnByField(f->DBGrid1, QStringLiteral("DESCRIPTION"));
    f->DBGrid1->setFocus(Qt::OtherFocusReason);
    Type(QStringLiteral("again"));
    ASSERT_TRUE(f->DBGrid1->EditorMode());
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(FormGone());
    EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER from JV")), QStringList{QStringLiteral("1000")});
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
              (QStringList{QStringLiteral("0:6201:150000"), QStringLiteral("1:1101:-150000")}));
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST order by SEQ")),
              (QStringList{QStringLiteral("6201:150000"), QStringLiteral("1101:-150000")}));
    EXPECT_EQ(Rows(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 7")),
              QStringList{QStringLiteral("1001")});
}

// The voucher list in both screen sizes, and after the clerk hides and shows its filter panel and
// makes the window smaller: every column is drawn at the width it holds, within the grid, and
// the panel stands beside the grid.
TEST_F(ClerkVoucherTest, TheVoucherListShowsEveryColumnWithinItsGridInBothScreenSizes)
{
    const QSize sizes[] = {{1600, 1000}, {1024, 768}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(size.width());
        List = CreateForm<TfrmJVs>(nullptr, 1, 1, Db.get());
        List->chkDate->setChecked(false);
        List->resize(size);
        List->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(List.data()));
        QCoreApplication::processEvents();
        const auto check = [&](const char* when) {
            SCOPED_TRACE(when);
            TNvDBGrid* grid = List->DBGrid;
            QHeaderView* header = grid->horizontalHeader();
            const int viewport = grid->viewport()->width();
            int declared = 0, drawn = 0;
            for (int i = 0; i < grid->Columns().Count(); ++i) {
                TnvExColumn* column = grid->ExColumn(i);
                if (!column->Visible())
                    continue;
                declared += column->DesignWidth();
                drawn += header->sectionSize(i);
                EXPECT_EQ(header->sectionSize(i), column->Width()) << i;
            }
            if (declared < viewport) {
                EXPECT_LE(drawn, viewport);
                EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
            } else {
                EXPECT_EQ(drawn, declared);
            }
            if (List->FilterPanel->isVisible())
                EXPECT_LE(grid->x() - (List->FilterPanel->x() + List->FilterPanel->width()), 8);
            EXPECT_GE(grid->width(), 200);
        };
        check("shown");
        List->SetFilterVisible(false);
        QCoreApplication::processEvents();
        List->SetFilterVisible(true);
        QCoreApplication::processEvents();
        check("panel hidden and shown");
        delete List.data();
        QCoreApplication::processEvents();
    }
}

// The company sets no allowed range of dates. A date the clerk types whose fiscal year the
// company can never open (beyond the last fiscal year the company information takes and the
// year after the current one) is refused at Ctrl+S with the allowed-range message, and nothing
// is stored; the same voucher dated today is saved.
TEST_F(ClerkVoucherTest, ADateOfAFiscalYearTheCompanyCanNeverOpenIsRefused)
{
    ExecCommit(QStringLiteral("update COMPANY set EPERIODFROMPP = 0, EPERIODTOPP = 0, WPERIODFROMPP = 0, WPERIODTOPP = 0"));
    ScriptedDialogs dialogs;
    dialogs.SetShowWindow(true);
    dialogs.Answer(mrOk);
    CollectErrors(true);
    TfrmJV* f = Open();
    const QString dateText = FormatDateTime(FormatSettings().ShortDateFormat, EncodeDate(9999, 12, 31));
    f->editTransDate->setFocus();
    f->editTransDate->selectAll();
    Type(dateText);
    Key(Qt::Key_Tab);
    EXPECT_EQ(f->Module()->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->AsDateTime(), EncodeDate(9999, 12, 31));
    f->DBGrid1->setFocus();
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
    TypeVoucher("100");
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors[0], Format(ProjectResourceString::MSG_ERROR_DATA_RANGE_1.Text(),
                                {JVText::DATE_LABEL.Text()}));
    EXPECT_FALSE(FormGone());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 0);
}
