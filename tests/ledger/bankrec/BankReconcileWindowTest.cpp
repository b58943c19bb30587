// The reconciliation window typed into as a clerk does: the account and the statement date and
// balance typed into the header, the movements ticked with Space and a click on their Clear
// cell, the out-of-balance following each tick, Ctrl+S with a question in between, and what the
// database holds afterwards.

#include "BankRecFixture.h"

#include "support/ScriptedDialogs.h"

#include "core/ProjectResourceString.h"
#include "ledger/BankReconcileForm.h"
#include "ledger/BankReconcileText.h"
#include "rtl/Format.h"
#include "rtl/FormatLocale.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

using namespace brctest;

namespace {

class BankReconcileWindowTest : public BankRecTest {
protected:
    void SetUp() override
    {
        BankRecTest::SetUp();
        // The silent abort of a declined question is not shown; every other error is collected.
        SetApplicationExceptionHandler([this](const std::exception& e) {
            if (dynamic_cast<const EAbort*>(&e))
                return;
            const auto* general = dynamic_cast<const Exception*>(&e);
            Errors << (general ? general->Message() : QString::fromUtf8(e.what()));
        });
    }
    void TearDown() override
    {
        delete Form.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetApplicationExceptionHandler(nullptr);
        BankRecTest::TearDown();
    }
    TfrmBankReconcile* Open(int id = -1)
    {
        Form = CreateForm<TfrmBankReconcile>(nullptr, Db.get(), id, QString(), 1);
        Form->resize(1000, 600);
        Form->show();
        QApplication::setActiveWindow(Form.data());
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form.data()));
        QCoreApplication::processEvents();
        return Form.data();
    }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = Focus();
        ASSERT_TRUE(target);
        QTest::keyClick(target, Qt::Key(key), mods);
        QCoreApplication::processEvents();
    }
    void Type(const QString& text)
    {
        QTest::keyClicks(Focus(), text);
        QCoreApplication::processEvents();
    }
    // Clicks into the edit, empties it and types the text.
    void TypeInto(QWidget* edit, const QString& text)
    {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        Type(text);
    }
    // Moves the grid to the movement with the number, in the Clear column.
    void GoTo(const char* number)
    {
        TDataSet& d = Form->Module()->TblBankRecDet;
        ASSERT_TRUE(d.Locate(QStringLiteral("NUMBER"), Variant(QString::fromLatin1(number)))) << number;
        SelectGridColumnByField(Form->DBGrid1, QStringLiteral("CLEAR"));
        QCoreApplication::processEvents();
    }
    // Clicks the cell of the current movement in the column of the field.
    void ClickCell(const char* field)
    {
        TDBGrid* g = Form->DBGrid1;
        int col = -1;
        for (int i = 0; i < g->Columns().Count(); ++i)
            if (g->Columns()[i]->FieldName() == QLatin1String(field))
                col = i;
        ASSERT_GE(col, 0);
        SelectGridColumnByField(Form->DBGrid1, QString::fromLatin1(field));
        const QModelIndex index = g->currentIndex();
        const QRect r = g->visualRect(index);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QCoreApplication::processEvents();
    }
    QString Text(const char* label) const { return Form->findChild<QLabel*>(QString::fromLatin1(label))->text(); }
    static QString Amount(const char* text) { return TdmBankReconcile::FormatAmount(C(text)); }

    QPointer<TfrmBankReconcile> Form;
    QStringList Errors;
};

} // namespace

TEST_F(BankReconcileWindowTest, AClerkTicksTheStatementsMovementsAndSavesWithCtrlS)
{
    testsupport::ScriptedDialogs dialogs;
    Open();
    // A new installation speaks Indonesian.
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Rekonsiliasi Bank"));
    EXPECT_EQ(Text("lblBankAcc"), QStringLiteral("Akun Bank :"));
    EXPECT_EQ(Form->DBGrid1->Columns()[7]->Title().Caption(), QStringLiteral("Kliring"));
    EXPECT_EQ(Form->ClearButton->text(), BankReconcileText::CLEAR_ALL.Text());
    ASSERT_EQ(Focus(), Form->edtBankAcc) << "the window starts at the account";
    Type(QStringLiteral("1102"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Form->Module()->BankAccount(), QStringLiteral("1102"));
    EXPECT_EQ(Text("lblCurrency"), QStringLiteral("IDR"));
    TypeInto(Form->ToRecDate, FormatDateTime(FormatSettings().ShortDateFormat, D(2024, 1, 31)));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Form->Module()->StatementDate(), D(2024, 1, 31));
    EXPECT_EQ(Form->Module()->TblBankRecDet.RecordCount(), 6);
    EXPECT_EQ(Text("lblTotalOutStanding"), Amount("1200"));
    // The withdrawal column: the payment's amount, nothing on a deposit row.
    {
        TDBGrid* g = Form->DBGrid1;
        ASSERT_EQ(g->Columns()[6]->FieldName(), QStringLiteral("STRWITHDRAWL"));
        const auto cell = [&](int row) { return g->model()->data(g->model()->index(row, 6)).toString(); };
        EXPECT_EQ(cell(2), QStringLiteral("150")) << "VP-1";
        EXPECT_EQ(cell(0), QString()) << "DPT-1";
    }
    TypeInto(Form->edtBankAmount, QStringLiteral("1250"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Text("lblOutBalance"), Amount("1250"));

    // Into the movements: the caret stands in the Clear column; Space ticks, Space again unticks.
    Form->DBGrid1->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    GoTo("DPT-1");
    Key(Qt::Key_Space);
    EXPECT_EQ(Text("lblTotalClear"), Amount("1000"));
    EXPECT_EQ(Text("lblOutBalance"), Amount("250"));
    Key(Qt::Key_Space);
    EXPECT_EQ(Text("lblTotalClear"), Amount("0"));
    Key(Qt::Key_Space);
    // Space in another column ticks nothing; a click on a Date cell neither.
    GoTo("VP-1");
    SelectGridColumnByField(Form->DBGrid1, QStringLiteral("NUMBER"));
    Key(Qt::Key_Space);
    ClickCell("INVDATE");
    EXPECT_EQ(Text("lblTotalClear"), Amount("1000"));
    // A click on the Clear cell ticks.
    ClickCell("CLEAR");
    EXPECT_EQ(Text("lblTotalClear"), Amount("850"));
    // Enter in the Clear column walks down to the next movement.
    Key(Qt::Key_Return);
    EXPECT_EQ(Form->Module()->TblBankRecDet.FieldByName(QStringLiteral("NUMBER"))->AsString(), QStringLiteral("CR-1"));
    Key(Qt::Key_Space);
    EXPECT_EQ(Text("lblTotalClear"), Amount("1250"));
    EXPECT_EQ(Text("lblOutBalance"), Amount("0"));
    EXPECT_EQ(Text("lblTotalOutStanding"), Amount("-50"));

    // The statement balance is changed once more: Ctrl+S asks about the difference; the clerk
    // cancels and the window stays with everything as typed.
    TypeInto(Form->edtBankAmount, QStringLiteral("1300"));
    dialogs.Answer(mrCancel);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs.Messages(), QStringList{BankReconcileText::BALANCE_DIFFERENT.Text()});
    ASSERT_FALSE(Form.isNull());
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select count(*) from RECONCILIATION")),
              QStringList{"0"});
    TypeInto(Form->edtBankAmount, QStringLiteral("1250"));
    Key(Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Form.isNull() || !Form->isVisible()) << "Save & Close closes the window";
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, LASTPOSTEDDATE, LASTBANKBALANCE, BANKBOOKBALANCE from RECONCILIATION")),
              QStringList{"1102:2024-01-31:1250:1250"});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JVDET where RECONCILEID is not null and POSTED = 1")), QStringList{"1"});
    EXPECT_EQ(Rows(QStringLiteral("select RECONCILED from APCHEQ")), QStringList{"1"});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPMT where RECONCILEID is not null")), QStringList{"1"});
}

TEST_F(BankReconcileWindowTest, ClearAllTwiceAndClosingWithoutSaving)
{
    testsupport::ScriptedDialogs dialogs;
    Open();
    Type(QStringLiteral("1102"));
    Key(Qt::Key_Tab);
    TypeInto(Form->ToRecDate, FormatDateTime(FormatSettings().ShortDateFormat, D(2024, 1, 31)));
    Key(Qt::Key_Tab);
    QTest::mouseClick(Form->ClearButton, Qt::LeftButton);
    EXPECT_EQ(Text("lblTotalClear"), Amount("1200"));
    EXPECT_EQ(Form->ClearButton->text(), BankReconcileText::UNCLEAR_ALL.Text());
    QTest::mouseClick(Form->ClearButton, Qt::LeftButton);
    EXPECT_EQ(Text("lblTotalClear"), Amount("0"));
    EXPECT_EQ(Form->ClearButton->text(), BankReconcileText::CLEAR_ALL.Text());
    QTest::mouseClick(Form->ClearButton, Qt::LeftButton);
    // Closing asks; No drops every mark.
    dialogs.Answer(mrNo);
    Form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.Messages(), QStringList{ProjectResourceString::MSG_CONFIRM_SAVE.Text()});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JVDET where RECONCILEID is not null")), QStringList{"0"});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from RECONCILIATION")), QStringList{"0"});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(BankReconcileWindowTest, ClosingAReconciliationWhoseAccountWasNeverChosenAsksNothing)
{
    testsupport::ScriptedDialogs dialogs;
    Open();
    Form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from RECONCILIATION")), QStringList{"0"});
}
