// The period-end window as a clerk uses it: the month picked and the year typed from the
// keyboard, a rate typed into the grid, OK; then the books. The year's two-digit forms, the
// default currency that cannot be changed, the taller rate panel, and the cut-off mode.
#include "PeriodEndFixture.h"

#include "core/UtilityPeriod.h"
#include "ledger/PeriodEndDM.h"
#include "ledger/PeriodEndForm.h"
#include "ledger/PeriodEndText.h"
#include "dbadmin/DataFileModule.h"
#include "rtl/SysUtils.h"
#include "support/ScriptedDialogs.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

using namespace petest;

class PeriodEndWindowTest : public PeriodEndTest {
protected:
    void SetUp() override
    {
        PeriodEndTest::SetUp();
        // As the program's handler: a silent abort is not shown.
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
        PeriodEndTest::TearDown();
    }
    TfrmPeriodEnd* Open(QStringList* periods = nullptr)
    {
        Form = CreateForm<TfrmPeriodEnd>(nullptr, Db.get(), 1, periods);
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
        for (QChar c : text) {
            QWidget* target = Focus();
            ASSERT_TRUE(target);
            QTest::keyClick(target, c.toLatin1());
        }
        QCoreApplication::processEvents();
    }
    QString Row() { return Form->Module()->tblCurrency.FieldByName(QStringLiteral("CURRENCYNAME"))->AsString(); }
    QPointer<TfrmPeriodEnd> Form;
    QStringList Errors;
};

TEST_F(PeriodEndWindowTest, TheClerkClosesJanuaryWithARateTypedIntoTheGrid)
{
    Opening("1102", "140000", "10");
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    TfrmPeriodEnd* f = Open();
    // A new installation speaks Indonesian.
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Akhir Periode"));
    EXPECT_EQ(f->lblLastPE->text(), QStringLiteral("Akhir Periode Terakhir:"));
    EXPECT_EQ(f->btnCancel->text(), QStringLiteral("&Batal"));
    EXPECT_EQ(f->lblLastPeriodEnd->text(), PeriodEndText::NONE.Text());
    ASSERT_EQ(Focus(), f->cboPeriod);
    // The month by its first letter, the year in two digits. The window opens on today's month;
    // stepped down to the last month, the first J is January.
    for (int month = f->cboPeriod->currentIndex(); month < 11; ++month)
        Key(Qt::Key_Down);
    EXPECT_EQ(f->cboPeriod->currentIndex(), 11);
    Type(QStringLiteral("J"));
    EXPECT_EQ(f->cboPeriod->currentIndex(), 0);
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focus(), f->editYear);
    f->editYear->selectAll();
    Type(QStringLiteral("24"));
    Key(Qt::Key_Return);
    EXPECT_EQ(f->editYear->text(), QStringLiteral("2024"));
    EXPECT_EQ(f->Module()->RateMonth(), 1);
    EXPECT_EQ(f->Module()->RateYear(), 2024);
    ASSERT_EQ(Focus(), f->DBGrid);
    EXPECT_EQ(f->DBGrid->SelectedIndex(), 1);
    EXPECT_EQ(Row(), QStringLiteral("IDR"));
    // The home currency's rate cannot be typed.
    Type(QStringLiteral("2"));
    EXPECT_EQ(Errors, QStringList{PeriodEndText::CANNOT_CHANGE_DEFAULT.Text()});
    Errors.clear();
    Key(Qt::Key_Down);
    ASSERT_EQ(Row(), QStringLiteral("USD"));
    Type(QStringLiteral("14000"));
    Key(Qt::Key_Return);   // the rate is taken; on to the next currency's name
    EXPECT_EQ(Row(), QStringLiteral("UNIT"));
    Key(Qt::Key_Return);   // its rate
    EXPECT_EQ(f->DBGrid->SelectedIndex(), 1);
    Key(Qt::Key_Down);     // no new row below the last currency
    EXPECT_EQ(f->Module()->tblCurrency.RecordCount(), 3);
    Key(Qt::Key_Return);   // past the last rate: the next control
    ASSERT_EQ(Focus(), f->btnOK);
    Key(Qt::Key_Space);
    EXPECT_EQ(Errors, QStringList());
    EXPECT_EQ(dialogs.Messages(), QStringList{PeriodEndText::COMPLETE.Text()});
    EXPECT_EQ(f->ModalResult(), mrOk);
    EXPECT_EQ(RevaluationLines().mid(0, 3), (QStringList{"1102:140000:10", "1102:-140000:-10", "7101:0:0"}));
    EXPECT_EQ(Rows(QStringLiteral("select c.CURRENCYID, c.RATE from PECURRENCY c inner join PERIOD_END p on p.PEID = "
                                  "c.PEID and p.PERIOD = 1 and p.TAHUN = 2024 order by c.SEQ")),
              (QStringList{"1:1", "2:14000", "3:15000"}));
    // The currency's own rate stays.
    EXPECT_EQ(Rows(QStringLiteral("select EXCHANGERATE from CURRENCY where CURRENCYID = 2")), QStringList{QStringLiteral("15000")});
}

TEST_F(PeriodEndWindowTest, TheYearIsWidenedFromTwoDigitsAndTooEarlyAYearIsRefused)
{
    TfrmPeriodEnd* f = Open();
    struct Case {
        const char* Typed;
        const char* Shown;
        bool Refused;
    };
    const Case cases[] = {{"24", "2024", false}, {"75", "1975", false}, {"1950", "1950", true}, {"2031", "2031", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        Errors.clear();
        f->editYear->setFocus(Qt::TabFocusReason);
        f->editYear->selectAll();
        Type(QString::fromLatin1(c.Typed));
        Key(Qt::Key_Tab);
        EXPECT_EQ(f->editYear->text(), QString::fromLatin1(c.Shown));
        EXPECT_EQ(Errors, c.Refused ? QStringList{PeriodEndText::INVALID_DATE.Text()} : QStringList());
        if (c.Refused)
            EXPECT_EQ(Focus(), f->editYear);
        else
            EXPECT_EQ(f->Module()->RateYear(), QString::fromLatin1(c.Shown).toInt());
    }
    // Letters are not taken by the year; a fifth digit types over the one after the caret.
    f->editYear->setFocus(Qt::TabFocusReason);
    f->editYear->setCursorPosition(0);
    Type(QStringLiteral("x1"));
    EXPECT_EQ(f->editYear->text(), QStringLiteral("1031"));
}

TEST_F(PeriodEndWindowTest, SixCurrenciesGetTheTallerPanel)
{
    {
        TfrmPeriodEnd* f = Open();
        EXPECT_EQ(f->PnlCurrency->height(), 168);
        delete Form.data();
    }
    for (int id = 4; id <= 6; ++id)
        Exec(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (%1, 'C%1', 100, 0)").arg(id));
    TfrmPeriodEnd* f = Open();
    EXPECT_EQ(f->PnlCurrency->height(), 230);
    EXPECT_EQ(f->height(), 41 + 230 + 60);
}

TEST_F(PeriodEndWindowTest, InCutOffModeTheMonthIsFixedAndTheRatesGoBack)
{
    Opening("1102", "140000", "10");
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    QStringList periods{QStringLiteral("1;2024")};
    TfrmPeriodEnd* f = Open(&periods);
    EXPECT_FALSE(f->cboPeriod->isEnabled());
    EXPECT_FALSE(f->editYear->isEnabled());
    EXPECT_FALSE(f->UpDownYear->isVisible());
    EXPECT_EQ(Focus(), f->DBGrid);
    EXPECT_EQ(f->cboPeriod->currentIndex(), 0);
    EXPECT_EQ(f->editYear->text(), QStringLiteral("2024"));
    QTest::mouseClick(f->btnOK, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(Errors, QStringList());
    EXPECT_EQ(f->RateLines(), (QStringList{"1;1", "2;15000", "3;15000"}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PECURRENCY")), 3);
}

// A run that fails leaves the window open with its buttons, and the books as they were; a run
// the clerk declines at the question likewise, silently.
TEST_F(PeriodEndWindowTest, AFailedOrDeclinedRunLeavesTheWindowOpenAndTheBooksAlone)
{
    Opening("1102", "140000", "10");
    QStringList periods{QStringLiteral("1;2024")};
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        TfrmPeriodEnd* f = Open(&periods);
        QTest::mouseClick(f->btnOK, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(Errors, QStringList());
        delete Form.data();
    }
    const QStringList lines = RevaluationLines();
    ASSERT_EQ(lines.size(), 12);
    // The gain and loss account of the dollar is gone: the run fails.
    Exec(QStringLiteral("delete from DEFACCNT where NAME = '2 Realize Gain or Loss'"));
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.Answer(mrYes);   // done before: go on
        TfrmPeriodEnd* f = Open(&periods);
        QTest::mouseClick(f->btnOK, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(Errors.size(), 1);
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->btnOK->isEnabled());
        EXPECT_TRUE(f->btnCancel->isEnabled());
        EXPECT_EQ(f->ModalResult(), mrNone);
        EXPECT_EQ(RevaluationLines(), lines);
        delete Form.data();
    }
    Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('2 Realize Gain or Loss', '7101')"));
    Errors.clear();
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.Answer(mrNo);    // done before: stop
        TfrmPeriodEnd* f = Open(&periods);
        f->Module()->tblCurrency.Locate(QStringLiteral("CURRENCYID"), Variant(2));
        f->Module()->tblCurrency.Edit();
        f->Module()->tblCurrency.FieldByName(QStringLiteral("EXCHANGERATE"))->SetAsCurrency(Currency(20000));
        f->Module()->tblCurrency.Post();
        QTest::mouseClick(f->btnOK, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(Errors, QStringList());
        EXPECT_EQ(dialogs.Messages(), QStringList{PeriodEndText::DONE_BEFORE.Text()});
        EXPECT_TRUE(f->btnOK->isEnabled());
        EXPECT_EQ(RevaluationLines(), lines);
    }
}

TEST_F(PeriodEndWindowTest, TheModuleEntryAnswersOnlyItsCommand)
{
    TDLLData data;
    data.Database = Db.get();
    data.UserID = 1;
    // The departments list's command is not the period end's: nothing opens.
    EXPECT_EQ(ExecutePeriodEndModule(52, data), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Command 46 shows the window modally; Esc closes it without a run.
    QTimer escape;
    escape.setInterval(20);
    QObject::connect(&escape, &QTimer::timeout, [&escape] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        escape.stop();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key_Escape);
    });
    escape.start();
    EXPECT_EQ(ExecutePeriodEndModule(46, data), mrCancel);
    escape.stop();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
}
