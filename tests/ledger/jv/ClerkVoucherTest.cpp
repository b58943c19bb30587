// A clerk at the shown journal voucher window: keys go to whatever has the focus, as they
// would from a keyboard: account numbers and amounts typed into the grid, Tab and Enter, Down
// for a new line, Esc, Ctrl+S with the cell editor still open, a message box in between. The
// voucher is then found again in the list, changed, saved again and deleted; afterwards the
// test reads what the database holds.
#include "ClerkFixture.h"

#include "support/ScriptedDialogs.h"

#include "ledger/JVForm.h"
#include "ledger/JVsForm.h"
#include "ledger/JVsFormDM.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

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
        Type(QStringLiteral("1101"));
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
    // A third line begun and given up with Esc twice leaves the voucher as it was.
    Key(Qt::Key_Down);
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
    Type(QStringLiteral("4101"));
    Key(Qt::Key_Escape);
    Key(Qt::Key_Escape);
    EXPECT_EQ(f->Module()->tblJVDet.RecordCount(), 2);
    EXPECT_EQ(Totals(), QStringLiteral("Debit: 100 Credit: 100"));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Errors.size(), 1) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(FormGone());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 1);
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST order by SEQ")),
              (QStringList{QStringLiteral("6201:100"), QStringLiteral("1101:-100")}));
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
