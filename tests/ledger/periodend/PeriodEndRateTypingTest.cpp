// The month's rates typed into the shown period-end window as a clerk types them: a rate left
// in the open editor when OK is pressed, a rate that is no number answered by a message box,
// and Esc in the open editor.
#include "PeriodEndFixture.h"

#include "core/UtilityPeriod.h"
#include "ledger/PeriodEndDM.h"
#include "ledger/PeriodEndForm.h"
#include "ledger/PeriodEndText.h"
#include "rtl/SysUtils.h"
#include "support/ScriptedDialogs.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace petest;

class PeriodEndRateTypingTest : public PeriodEndTest {
protected:
    void SetUp() override
    {
        PeriodEndTest::SetUp();
        SetApplicationExceptionHandler([this](const std::exception& e) {
            if (dynamic_cast<const EAbort*>(&e))
                return;
            const auto* general = dynamic_cast<const Exception*>(&e);
            Errors << (general ? general->Message() : QString::fromUtf8(e.what()));
        });
        Opening("1102", "140000", "10");
    }
    void TearDown() override
    {
        delete Form.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetApplicationExceptionHandler(nullptr);
        PeriodEndTest::TearDown();
    }
    // The window open on January 2024, the focus on the dollar's rate.
    TfrmPeriodEnd* OpenOnTheDollar()
    {
        Form = CreateForm<TfrmPeriodEnd>(nullptr, Db.get(), 1, nullptr);
        Form->show();
        QApplication::setActiveWindow(Form.data());
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form.data()));
        QCoreApplication::processEvents();
        // Stepped down to the last month (the window opens on today's), the first J is January.
        for (int month = Form->cboPeriod->currentIndex(); month < 11; ++month)
            Key(Qt::Key_Down);
        Type(QStringLiteral("J"));
        EXPECT_EQ(Form->cboPeriod->currentIndex(), 0);
        Key(Qt::Key_Tab);
        Form->editYear->selectAll();
        Type(QStringLiteral("2024"));
        Key(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), Form->DBGrid);
        Key(Qt::Key_Down);
        EXPECT_EQ(Form->Module()->tblCurrency.FieldByName(QStringLiteral("CURRENCYNAME"))->AsString(), QStringLiteral("USD"));
        EXPECT_EQ(Form->DBGrid->SelectedIndex(), 1);
        return Form.data();
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_TRUE(target);
        QTest::keyClick(target, Qt::Key(key), mods);
        QCoreApplication::processEvents();
    }
    void Type(const QString& text)
    {
        for (QChar c : text) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_TRUE(target);
            QTest::keyClick(target, c.toLatin1());
        }
        QCoreApplication::processEvents();
    }
    QString DollarRate()
    {
        TDataSet& rates = Form->Module()->tblCurrency;
        rates.Locate(QStringLiteral("CURRENCYID"), Variant(2));
        return rates.FieldByName(QStringLiteral("EXCHANGERATE"))->AsCurrency().ToString();
    }
    QStringList JanuaryRates()
    {
        return Rows(QStringLiteral("select c.CURRENCYID, c.RATE from PECURRENCY c inner join PERIOD_END p on p.PEID = "
                                   "c.PEID and p.PERIOD = 1 and p.TAHUN = 2024 order by c.SEQ"));
    }
    QPointer<TfrmPeriodEnd> Form;
    QStringList Errors;
};

// The rate still in the editor when the clerk presses Alt+O is the rate the month is closed with.
TEST_F(PeriodEndRateTypingTest, ARateLeftInTheOpenEditorIsTheRateOfTheRun)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    TfrmPeriodEnd* f = OpenOnTheDollar();
    Type(QStringLiteral("14500.5"));
    ASSERT_TRUE(f->DBGrid->EditorMode());
    Key(Qt::Key_O, Qt::AltModifier);
    // The button's key presses it a moment later.
    QTest::qWaitFor([&] { return !f->isVisible() || !Errors.isEmpty(); }, 2000);
    EXPECT_EQ(Errors, QStringList());
    EXPECT_EQ(dialogs.Messages(), QStringList{PeriodEndText::COMPLETE.Text()});
    EXPECT_EQ(JanuaryRates(), (QStringList{"1:1", "2:14500.5", "3:15000"}));
    EXPECT_EQ(RevaluationLines().mid(0, 3), (QStringList{"1102:145005:10", "1102:-140000:-10", "7101:-5005:-5005"}));
}

// A rate that is no number is answered with a message, the window stays as it was and nothing
// is written; the clerk mends the rate and closes the month with it.
TEST_F(PeriodEndRateTypingTest, ARateThatIsNoNumberIsRefusedAndTheClerkMendsIt)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    TfrmPeriodEnd* f = OpenOnTheDollar();
    Type(QStringLiteral("14.5.0"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Errors.size(), 1);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PERIOD_END")), 0);
    Errors.clear();
    // The clerk types the rate again.
    if (!f->DBGrid->EditorMode())
        f->DBGrid->SetSelectedIndex(1);
    QApplication::focusWidget()->setFocus();
    Key(Qt::Key_A, Qt::ControlModifier);
    Type(QStringLiteral("14000"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Errors, QStringList());
    EXPECT_EQ(DollarRate(), QStringLiteral("14000"));
    QTest::mouseClick(f->btnOK, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(Errors, QStringList());
    EXPECT_EQ(JanuaryRates(), (QStringList{"1:1", "2:14000", "3:15000"}));
}

// The home currency keeps its rate of 1 when its cell's editor is open too: F2 opens it and a
// digit typed there is refused with the window's message, as it is on the grid; the dollar's
// rate typed next goes in whole.
TEST_F(PeriodEndRateTypingTest, TheHomeCurrencysRateTakesNoTypingInItsOpenEditor)
{
    TfrmPeriodEnd* f = OpenOnTheDollar();
    Key(Qt::Key_Up);
    ASSERT_EQ(f->Module()->tblCurrency.FieldByName(QStringLiteral("CURRENCYID"))->AsInteger(), f->Module()->DefaultCurrencyID());
    Key(Qt::Key_F2);
    ASSERT_TRUE(f->DBGrid->EditorMode());
    const QString shown = f->DBGrid->InplaceEditor()->text();
    Type(QStringLiteral("5"));
    EXPECT_EQ(Errors, QStringList{PeriodEndText::CANNOT_CHANGE_DEFAULT.Text()});
    EXPECT_EQ(f->DBGrid->InplaceEditor()->text(), shown);
    Errors.clear();
    Key(Qt::Key_Escape);
    Key(Qt::Key_Down);
    Type(QStringLiteral("14200"));
    ASSERT_TRUE(f->DBGrid->EditorMode());
    EXPECT_EQ(f->DBGrid->InplaceEditor()->text(), QStringLiteral("14200"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Errors, QStringList());
    EXPECT_EQ(DollarRate(), QStringLiteral("14200"));
    TDataSet& rates = f->Module()->tblCurrency;
    rates.Locate(QStringLiteral("CURRENCYID"), Variant(f->Module()->DefaultCurrencyID()));
    EXPECT_EQ(rates.FieldByName(QStringLiteral("EXCHANGERATE"))->AsCurrency(), Currency(1));
}

// Esc in the open editor takes back what was typed; the window stays open. A second Esc closes it
// without a run.
TEST_F(PeriodEndRateTypingTest, EscInTheOpenEditorTakesBackTheTypedRate)
{
    TfrmPeriodEnd* f = OpenOnTheDollar();
    Type(QStringLiteral("99"));
    ASSERT_TRUE(f->DBGrid->EditorMode());
    Key(Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(DollarRate(), QStringLiteral("15000"));
    EXPECT_EQ(f->ModalResult(), mrNone);
    Key(Qt::Key_Escape);
    EXPECT_EQ(f->ModalResult(), mrCancel);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV where SOURCE = 'PE'")), 0);
}

// A rate that is no number still in the editor when OK is clicked stops the run before anything
// is written; the window stays open with its buttons.
TEST_F(PeriodEndRateTypingTest, OkWithARateThatIsNoNumberInTheEditorRunsNothing)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    TfrmPeriodEnd* f = OpenOnTheDollar();
    Type(QStringLiteral("1,4.0.0"));
    QTest::mouseClick(f->btnOK, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(Errors.size(), 1) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogs.Messages(), QStringList());
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->btnOK->isEnabled());
    EXPECT_TRUE(f->btnCancel->isEnabled());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PERIOD_END")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV where SOURCE = 'PE'")), 0);
}

// Cancel clicked while a rate that is no number is in the editor closes the window without a
// message about the rate.
TEST_F(PeriodEndRateTypingTest, CancelWithARateThatIsNoNumberInTheEditorClosesQuietly)
{
    TfrmPeriodEnd* f = OpenOnTheDollar();
    Type(QStringLiteral("1,4.0.0"));
    QTest::mouseClick(f->btnCancel, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(Errors, QStringList());
    EXPECT_EQ(f->ModalResult(), mrCancel);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PERIOD_END")), 0);
}

// The month not yet ended: the question stands on the screen as a box of its own; No leaves the
// window as it was with the typed rate, nothing written; Yes at the second OK closes the month
// with that rate.
TEST_F(PeriodEndRateTypingTest, TheQuestionOfAMonthNotYetEndedComesBetweenTwoOks)
{
    int year, month, day;
    DecodeDate(Date(), year, month, day);
    // This month has not ended yet, unless today is its last day: then the same month a year on.
    const bool lastDay = !(MonthEndDate(month, year) > Now());
    if (lastDay)
        ++year;
    testsupport::ScriptedDialogs dialogs;
    dialogs.SetShowWindow(true);
    dialogs.Answer(mrNo);
    Form = CreateForm<TfrmPeriodEnd>(nullptr, Db.get(), 1, nullptr);
    TfrmPeriodEnd* f = Form.data();
    f->show();
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QCoreApplication::processEvents();
    EXPECT_EQ(f->cboPeriod->currentIndex(), month - 1);
    Key(Qt::Key_Tab);
    if (lastDay) {
        f->editYear->selectAll();
        Type(QString::number(year));
    }
    Key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f->DBGrid);
    Key(Qt::Key_Down);
    Type(QStringLiteral("16000"));
    ASSERT_TRUE(f->DBGrid->EditorMode());
    Key(Qt::Key_O, Qt::AltModifier);
    QTest::qWaitFor([&] { return dialogs.Remaining() == 0; }, 2000);
    QTest::qWait(50);
    ASSERT_EQ(dialogs.Messages(), QStringList{PeriodEndText::NOT_END_OF_MONTH.Text()});
    EXPECT_EQ(Errors, QStringList());
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->btnOK->isEnabled());
    EXPECT_EQ(f->ModalResult(), mrNone);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PERIOD_END")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV where SOURCE = 'PE'")), 0);
    EXPECT_EQ(DollarRate(), QStringLiteral("16000"));
    // Again, and this time on.
    dialogs.Answer(mrYes);
    dialogs.Answer(mrOk);
    QApplication::setActiveWindow(f);
    QTest::qWaitForWindowActive(f);
    QTest::mouseClick(f->btnOK, Qt::LeftButton);
    QTest::qWaitFor([&] { return dialogs.Remaining() == 0; }, 2000);
    EXPECT_EQ(Errors, QStringList());
    EXPECT_EQ(f->ModalResult(), mrOk);
    EXPECT_EQ(Rows(QStringLiteral("select c.CURRENCYID, c.RATE from PECURRENCY c inner join PERIOD_END p on p.PEID = "
                                  "c.PEID and p.PERIOD = %1 and p.TAHUN = %2 order by c.SEQ")
                       .arg(month)
                       .arg(year)),
              (QStringList{"1:1", "2:16000", "3:15000"}));
}
