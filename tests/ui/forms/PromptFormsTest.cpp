// The exchange-rate prompt (writing into a real dataset's rate field) and the date prompt
// (refusing dates outside its range, typed or picked).

#include "core/ProjectResourceString.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/DateForm.h"
#include "ui/ExchangeRateForm.h"
#include "ui/SelectPPH23Form.h"

#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "support/CompanyFixture.h"
#include "support/IndonesianMessages.h"
#include "support/OtherWindow.h"
#include "ui/NvFormProp.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QPointer>
#include <cmath>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace promptformstest {

// Drives the exchange-rate prompt, the date prompt and the withholding dialog through their own
// widgets and checks what each accepts, refuses and hands back. A refusal reaches the tests
// through the application exception handler, which gathers the message texts in a list to compare.
// That handler holds a reference to the fixture or to a local list, so whoever installs it takes
// it off again before the list goes. The modal prompts block their caller, so those tests queue a
// zero timer first, and its lambda works the form from inside the prompt's own event loop.
class ExchangeRatePromptTest : public testsupport::CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('2100', 'VAT Out', 10)"));
        // Comes after the account, which this row names in TAXGLACCOUNT. The rate starts at 10, so
        // 15250.5 read back later can only come from the prompt.
        ExecCommit(QStringLiteral("insert into TAX (TAXID, TAXCODE, TAXNAME, TAXGLACCOUNT, RATE) values (1, 'P', 'VAT', '2100', 10)"));
        SetApplicationExceptionHandler([this](const std::exception& e) { Errors << QString::fromUtf8(e.what()); });
    }
    void TearDown() override
    {
        // The handler captured this fixture, so it is taken off while Errors still exists.
        SetApplicationExceptionHandler(nullptr);
        CompanyTest::TearDown();
    }
    QStringList Errors;
};

TEST_F(ExchangeRatePromptTest, RateTypedGoesIntoTheDocumentsField)
{
    TIBDataSet ds;
    ds.SetDatabase(Db.get());
    ds.SetTransaction(Tr.get());
    ds.SetSelectSQL(QStringLiteral("select TAXID, RATE from TAX order by TAXID"));
    // The OLD_ prefix binds the key as it was before the edit, so the update finds its row.
    ds.SetModifySQL(QStringLiteral("update TAX set RATE = :RATE where TAXID = :OLD_TAXID"));
    ds.SetRefreshSQL(QStringLiteral("select TAXID, RATE from TAX where TAXID = :TAXID"));
    // Declared after the dataset it points to, so it is destroyed first.
    TDataSource source(&ds);
    ds.Open();

    QString shownCaption;
    // Measured while the form is up, compared after it has closed. Each pair starts unequal (-1
    // against -2), so if the lambda never gets to measure, the comparisons fail instead of passing
    // by chance.
    int formWidth = -1, expectedWidth = -2, okLeft = -1, expectedOkLeft = -2, editLeft = -1, expectedEditLeft = -2;
    QString formCaption;
    // Must be queued before the blocking call below. Capturing the locals by reference works
    // because they outlive that call.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TfrmExRate*>(QApplication::activeModalWidget());
        // The cast gives null when no modal widget is active or it is of another class; then a
        // visible top-level prompt is looked for instead.
        if (!form) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<TfrmExRate*>(w); f && f->isVisible())
                    form = f;
        }
        ASSERT_NE(form, nullptr);
        formCaption = form->windowTitle();
        shownCaption = form->lblCaption->text();
        formWidth = form->width();
        // The caption keeps the same margin on both sides: at x 10 with a width of 200 it asks for
        // a form 220 wide.
        expectedWidth = form->lblCaption->width() + 2 * form->lblCaption->x();
        okLeft = form->btnOK->x();
        // Halves round to the even number in the default rounding mode: a form 221 wide and a
        // button 80 wide give 70.5, so 70.
        expectedOkLeft = int(std::nearbyint(formWidth / 2.0 - form->btnOK->width() / 2.0));
        editLeft = form->editRate->x();
        expectedEditLeft = form->Label1->x() + form->Label1->width() + 5;
        form->editRate->setFocus();
        // With everything selected, the first key typed replaces the rate of 10 instead of adding
        // to it.
        form->editRate->selectAll();
        QTest::keyClicks(form->editRate, QStringLiteral("15250.5"));
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(ShowExchangeRatePrompt(&source, QStringLiteral("USD")), mrOk);

    EXPECT_EQ(formCaption, QStringLiteral("Currency"));
    EXPECT_EQ(shownCaption, QStringLiteral("Please setup the exchange rate for USD currency"));
    EXPECT_EQ(formWidth, expectedWidth);
    EXPECT_EQ(okLeft, expectedOkLeft);
    EXPECT_EQ(editLeft, expectedEditLeft);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();

    // The rate is checked in the field first and in the table after Post, which tells a value that
    // stopped in the record buffer from one the update statement wrote. The second query shares
    // the transaction, so it needs no commit to see the change.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("RATE"))->AsCurrency(), Currency::FromString(QStringLiteral("15250.5")));
    ds.Post();
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    q.SetSQLText(QStringLiteral("select RATE from TAX where TAXID = 1"));
    q.ExecQuery();
    EXPECT_EQ(q.FieldByName(QStringLiteral("RATE")).AsCurrency(), Currency::FromString(QStringLiteral("15250.5")));
}

// The form is built but not shown. Its components are looked up by object name, and LanguageForm1
// is asked for as a plain QObject, so its presence is checked but not its class.
TEST(ExchangeRatePrompt, DesignWithoutTabAndWithItsComponents)
{
    TfrmExRate* form = CreateForm<TfrmExRate>();
    EXPECT_NE(form->findChild<TNvFormProperty*>(QStringLiteral("FormProperty")), nullptr);
    EXPECT_NE(form->findChild<QObject*>(QStringLiteral("LanguageForm1")), nullptr);
    EXPECT_FALSE(form->FormProperty->SaveForm());
    EXPECT_TRUE(form->HelpFileName().isEmpty());
    EXPECT_TRUE(form->btnOK->isDefault());
    EXPECT_EQ(MainChildWindowCount(), 0) << "the prompt is no child window";
    delete form;
}

// ---------------------------------------------------------------- date prompt

class DatePromptTest : public ::testing::Test {
protected:
    // The range is the whole of 2024 and the box starts on 1 March, inside it, so a refusal in a
    // test comes from the date that test enters.
    void SetUp() override
    {
        SetApplicationExceptionHandler([this](const std::exception& e) { Errors << QString::fromUtf8(e.what()); });
        Form = CreateForm<TDatefrm>();
        Form->SetMinDate(EncodeDate(2024, 1, 1));
        Form->SetMaxDate(EncodeDate(2024, 12, 31));
        Form->edtDate->SetDate(EncodeDate(2024, 3, 1));
    }
    void TearDown() override
    {
        // The pointer turns null if the form is already gone, and deleting null does nothing.
        delete Form.data();
        SetApplicationExceptionHandler(nullptr);
    }
    // Focus checks mean something only in the active window, since QApplication::focusWidget looks
    // there; hence the wait for activation before the box is given the focus.
    void ShowActive()
    {
        Form->show();
        QApplication::setActiveWindow(Form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form));
        Form->edtDate->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), Form->edtDate);
    }
    // The refusal as the clerk reads it: the message text with the prompt's caption (both in the
    // language of the installation) and the limit.
    QString Refusal(const TResString& message, const char* limit) const
    {
        // The caption fills the first placeholder and the limit the second. The caption is read
        // from the live label, so the form must exist when this is called.
        return Format(message.Text(), {Form->Label1->text(), QString::fromLatin1(limit)});
    }
    QPointer<TDatefrm> Form;
    QStringList Errors;
};

// All cases share one form. An accepted date moves the focus on to BtnYes, a refused one keeps it
// in the box, and Return closes the form in neither case.
TEST_F(DatePromptTest, TypedDateOutsideTheRangeIsRefused)
{
    struct Case {
        const char* typed;
        QString error;      // empty: accepted, the focus moves on
    };
    // Dates are typed day first: 05/01/2025 is 5 January, just past the maximum, and 31/12/2023 is
    // one day short of the minimum. Both limits themselves are accepted.
    const Case cases[] = {
        {"05/01/2025", Refusal(ProjectResourceString::STR_ERREXPDATE1, "31 Dec 2024")},
        {"31/12/2023", Refusal(ProjectResourceString::STR_ERREXPDATE2, "1 Jan 2024")},
        {"01/01/2024", QString()},
        {"31/12/2024", QString()},
        {"15/06/2024", QString()},
    };
    ShowActive();
    for (const Case& c : cases) {
        Errors.clear();
        // An accepted date in the round before left the focus on BtnYes, so the box needs it back
        // before typing.
        Form->edtDate->setFocus();
        Form->edtDate->selectAll();
        QTest::keyClicks(Form->edtDate, QString::fromLatin1(c.typed));
        QTest::keyClick(Form->edtDate, Qt::Key_Return);
        if (c.error.isEmpty()) {
            EXPECT_TRUE(Errors.isEmpty()) << c.typed << ": " << Errors.join(u'|').toStdString();
            EXPECT_EQ(QApplication::focusWidget(), Form->BtnYes) << c.typed;
        } else {
            // Comparing the whole list checks the wording and also that the date was refused once,
            // not twice.
            EXPECT_EQ(Errors, QStringList{c.error}) << c.typed;
            EXPECT_EQ(QApplication::focusWidget(), Form->edtDate) << c.typed;
        }
        EXPECT_TRUE(Form->isVisible()) << c.typed;
    }
}

// No Return is pressed here: moving the focus to the button is enough to run the check, and the
// refusal brings the focus back to the box.
TEST_F(DatePromptTest, LeavingTheBoxChecksTheRange)
{
    ShowActive();
    Form->edtDate->selectAll();
    QTest::keyClicks(Form->edtDate, QStringLiteral("05/01/2025"));
    Form->BtnYes->setFocus();
    EXPECT_EQ(Errors, QStringList{Refusal(ProjectResourceString::STR_ERREXPDATE1, "31 Dec 2024")});
    EXPECT_EQ(QApplication::focusWidget(), Form->edtDate);
}

TEST_F(DatePromptTest, AnotherWindowTakingTheFocusIsNoExit)
{
    ShowActive();
    Form->edtDate->selectAll();
    ASSERT_TRUE(Form->edtDate->isVisible());
    QTest::keyClicks(Form->edtDate, QStringLiteral("05/01/2025"));
    // Another program's window (Alt+Tab) comes to the front and goes again: no check runs.
    testsupport::WithOtherWindowInFront();
    // The box still holds 5 January 2025, so an empty list shows that losing the focus to another
    // window did not count as leaving the box.
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    // The refusal's own message box takes the focus as well: the date is refused once.
    SetApplicationExceptionHandler([this](const std::exception& e) {
        // The message is recorded before the other window comes up, so a second check set off by
        // that change of focus would add a second entry.
        Errors << QString::fromUtf8(e.what());
        testsupport::WithOtherWindowInFront();
    });
    Form->edtDate->setFocus();
    QTest::keyClick(Form->edtDate, Qt::Key_Return);
    EXPECT_EQ(Errors, QStringList{Refusal(ProjectResourceString::STR_ERREXPDATE1, "31 Dec 2024")});
    EXPECT_TRUE(Form->isVisible());
}

// A pick is played by setting the calendar's date and calling OnDatePicked directly. A refused
// pick gives one message and leaves the earlier date in the box.
TEST_F(DatePromptTest, PickedDateOutsideTheRangeIsNotTaken)
{
    ShowActive();
    struct Case {
        QDate picked;
        bool taken;
    };
    const Case cases[] = {{QDate(2025, 2, 1), false}, {QDate(2023, 12, 31), false}, {QDate(2024, 7, 4), true}};
    for (const Case& c : cases) {
        Errors.clear();
        // Each round starts again from 1 March, so an unchanged date can be recognised.
        Form->edtDate->SetDate(EncodeDate(2024, 3, 1));
        Form->edtDate->DropDown();
        Form->edtDate->CalendarPanel()->SetCalendarDate(c.picked);
        Form->edtDate->CalendarPanel()->OnDatePicked();
        // Picking 1 February 2025 must leave 1 March 2024 in place; picking 4 July 2024 must
        // replace it.
        const TDateTime expected = c.taken ? TDateTime::FromQDate(c.picked) : EncodeDate(2024, 3, 1);
        EXPECT_EQ(Form->edtDate->Date(), expected) << c.picked.toString().toStdString();
        EXPECT_EQ(Errors.size(), c.taken ? 0 : 1) << c.picked.toString().toStdString();
    }
}

// The change date an asset's edit asks for: its caption in Indonesian is read whole, not cut
// at the width the English one needed.
TEST(DatePrompt, ItsIndonesianCaptionIsShownWhole)
{
    // Stands before the form is created, so the Indonesian messages are in force when the form
    // takes its caption.
    testsupport::ScopedIndonesianMessages indonesian;
    QPointer<TDatefrm> form = CreateForm<TDatefrm>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_EQ(form->Label1->text(), QStringLiteral(" Tanggal Perubahan"));
    // A label narrower than its size hint would cut the text.
    EXPECT_GE(form->Label1->width(), form->Label1->sizeHint().width());
    delete form.data();
}

TEST(DatePrompt, AskReturnsTheDateOnYesAndKeepsARefusedDateOpen)
{
    QStringList errors;
    SetApplicationExceptionHandler([&](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    struct Case {
        const char* name;
        TDateTime start;
        const char* button;        // the button pressed last
        bool expected;
        // Above 0 it also makes the run press Yes first, ahead of the button named in the case.
        int errorCount;
    };
    const Case cases[] = {
        {"in range, Yes", EncodeDate(2024, 5, 6), "BtnYes", true, 0},
        {"in range, No", EncodeDate(2024, 5, 6), "BtnNo", false, 0},
        {"out of range: Yes refused, then No", EncodeDate(2025, 5, 6), "BtnNo", false, 1},
    };
    for (const Case& c : cases) {
        errors.clear();
        // Starts true because the in-range cases never try a refused Yes and so never set it.
        bool stayedOpen = true;
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TDatefrm*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            if (c.errorCount > 0) {
                QTest::mouseClick(form->BtnYes, Qt::LeftButton);
                // Read between the two clicks: 6 May 2025 is refused on Yes, and the form must
                // still be there for No to close it.
                stayedOpen = form->isVisible();
            }
            QTest::mouseClick(form->findChild<QPushButton*>(QString::fromLatin1(c.button)), Qt::LeftButton);
        });
        // A copy, so the date after the call can be held against the start; no case edits the box,
        // so both must agree whichever button was pressed.
        TDateTime date = c.start;
        EXPECT_EQ(AskDateInRange(date, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)), c.expected) << c.name;
        EXPECT_EQ(date, c.start) << c.name;
        EXPECT_EQ(errors.size(), c.errorCount) << c.name;
        EXPECT_TRUE(stayedOpen) << c.name;
    }
    // The handler refers to the local list, which ends with this test.
    SetApplicationExceptionHandler(nullptr);
}

// The withholding dialog of a foreign-currency partner: a fiscal rate of 0 is refused naming the
// rate, with the focus on it and the dialog open; an amount without a tax code is refused naming
// the code; an amount of 0 closes without a code; the kinds of income are the seventy of the
// withholding slips, keyed 1 to 8 and 10 to 620.
TEST(WithholdingDialog, RefusesAZeroFiscalRateAndAnAmountWithoutATaxCode)
{
    QStringList errors;
    SetApplicationExceptionHandler([&](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    TPPh23Line line;
    line.AmountBeforeTax = Currency(1000);
    struct Case {
        const char* what;
        const char* rate;
        const char* amount;
        bool withCode;
        QString message;  // empty: closed with OK
    } cases[] = {
        {"zero rate", "0", "20", true, Format(ProjectResourceString::MSG_MUST_BIGGER_THAN_ZERO.Text(), {QStringLiteral("Fiscal Rate")})},
        {"amount without code", "15000", "20", false,
         Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {QStringLiteral("PPh Ps.23")})},
        {"nothing withheld", "15000", "0", false, QString()},
        {"code and rate", "15000", "20", true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        // A new dialog each round, so no result or text carries over from the case before.
        TfrmSelectPPh23 dialog(nullptr, {{7, QStringLiteral("PPh 23 - 2%"), Currency(2)}}, line, true);
        dialog.show();
        // setText also works on a disabled box, so the cases alone would not notice one the clerk
        // cannot type in.
        ASSERT_TRUE(dialog.edtFiscalRate->isEnabled());
        if (c.withCode)
            dialog.cboPPH23->setCurrentIndex(1);
        dialog.edtFiscalRate->setText(QLatin1String(c.rate));
        dialog.PPh23val->setText(QLatin1String(c.amount));
        // The dialog was opened with show, not modally, so the click has been handled by the time
        // it returns and no timer is needed.
        dialog.BitBtn1->click();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(dialog.ModalResult(), mrOk);
        } else {
            EXPECT_EQ(errors, QStringList{c.message});
            EXPECT_NE(dialog.ModalResult(), mrOk);
        }
    }
    SetApplicationExceptionHandler(nullptr);
    const auto& kinds = TfrmSelectPPh23::IncomeKinds();
    // Asserted before the look-ups below, so position 8 is known to exist. Keys 1 to 8 fill
    // positions 0 to 7, and as 9 is left out, position 8 holds 10.
    ASSERT_EQ(kinds.size(), 70u);
    EXPECT_EQ(kinds.front().first, 1);
    EXPECT_EQ(QString::fromUtf8(kinds.front().second), QStringLiteral("Dividen"));
    EXPECT_EQ(kinds[8].first, 10);
    EXPECT_EQ(kinds.back().first, 620);
}

} // namespace promptformstest
