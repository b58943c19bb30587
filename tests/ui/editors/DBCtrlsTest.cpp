#include "EditorsFixture.h"

#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NVDBDateEdit.h"
#include "vcl/DBCtrls.h"

#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

using namespace editorstest;

namespace {

const QStringList dbctrlsCurrencyColumns{QStringLiteral("CURRENCYID"), QStringLiteral("CURRENCYNAME"),
                                         QStringLiteral("CURRENCYSYMBOL"), QStringLiteral("EXCHANGERATE")};
const QStringList dbctrlsCompanyColumns{QStringLiteral("COMPANYNO"), QStringLiteral("COMPANYNAME"),
                                        QStringLiteral("TAXDATE"), QStringLiteral("USECATEGORY"),
                                        QStringLiteral("TAXATIONNUMBER")};

QString DbCtrlsDateText(int y, int m, int d) { return FormatDateTime(QStringLiteral("dd/mm/yyyy"), EncodeDate(y, m, d)); }

} // namespace

TEST_F(EditorsTest, DBEditShowsFollowsAndWritesBack)
{
    TIBDataSet ds;
    Setup(ds, QStringLiteral("CURRENCY"), QStringLiteral("CURRENCYID"), dbctrlsCurrencyColumns);
    TDataSource src(&ds);
    auto* edit = new TDBEdit(Window.get());
    edit->setObjectName(QStringLiteral("edtName"));
    edit->SetDataSource(&src);
    edit->SetDataField(QStringLiteral("CURRENCYNAME"));
    ds.Open();
    ShowWindow();
    ASSERT_EQ(Window->findChild<TDBEdit*>(QStringLiteral("edtName")), edit);

    EXPECT_EQ(edit->text(), QStringLiteral("IDR"));
    ds.Next();
    EXPECT_EQ(edit->text(), QStringLiteral("USD"));

    // Typing starts the edit; Enter writes the field; the post stores it.
    Focus(edit);
    edit->selectAll();
    KeyClicks(edit, QStringLiteral("EUR"));
    EXPECT_EQ(ds.State(), TDataSetState::dsEdit);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CURRENCYNAME"))->AsString(), QStringLiteral("USD"));
    KeyClick(edit, Qt::Key_Return);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CURRENCYNAME"))->AsString(), QStringLiteral("EUR"));
    ds.Post();
    EXPECT_EQ(StoredText(QStringLiteral("select CURRENCYNAME from CURRENCY where CURRENCYID = 2")), QStringLiteral("EUR"));

    // Esc drops what was typed.
    edit->selectAll();
    KeyClicks(edit, QStringLiteral("JPY"));
    KeyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), QStringLiteral("EUR"));
    ds.Cancel();

    // A post writes what the edit still holds (the focus never left).
    edit->selectAll();
    KeyClicks(edit, QStringLiteral("SGD"));
    ds.Post();
    EXPECT_EQ(StoredText(QStringLiteral("select CURRENCYNAME from CURRENCY where CURRENCYID = 2")), QStringLiteral("SGD"));

    // Leaving the control writes the field.
    auto* other = new QLineEdit(Window.get());
    other->show();
    edit->selectAll();
    KeyClicks(edit, QStringLiteral("AUD"));
    Focus(other);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CURRENCYNAME"))->AsString(), QStringLiteral("AUD"));
    ds.Cancel();
}

TEST_F(EditorsTest, DBEditReadOnlyAndFieldLengthAndCharacters)
{
    TIBDataSet ds;
    Setup(ds, QStringLiteral("CURRENCY"), QStringLiteral("CURRENCYID"), dbctrlsCurrencyColumns);
    TDataSource src(&ds);
    auto* edit = new TDBEdit(Window.get());
    edit->SetDataSource(&src);
    edit->SetDataField(QStringLiteral("CURRENCYNAME"));
    auto* id = new TDBEdit(Window.get());
    id->SetDataSource(&src);
    id->SetDataField(QStringLiteral("CURRENCYID"));
    ds.Open();
    ShowWindow();
    EXPECT_EQ(edit->maxLength(), ds.FieldByName(QStringLiteral("CURRENCYNAME"))->Size());

    edit->SetReadOnly(true);
    KeyClicks(edit, QStringLiteral("X"));
    EXPECT_EQ(edit->text(), QStringLiteral("IDR"));
    EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);

    // An integer field keeps what is typed (never a different number made by dropping keys) and
    // refuses a text that is no whole number when it is written.
    id->selectAll();
    KeyClicks(id, QStringLiteral("7a.b"));
    EXPECT_EQ(id->text(), QStringLiteral("7a.b"));
    EXPECT_THROW(id->UpdateRecord(), std::exception);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CURRENCYID"))->AsInteger(), 1);
    ds.Cancel();

    // A read-only field cannot be changed either.
    edit->SetReadOnly(false);
    ds.FieldByName(QStringLiteral("CURRENCYNAME"))->SetReadOnly(true);
    ds.Refresh();
    KeyClicks(edit, QStringLiteral("X"));
    EXPECT_EQ(edit->text(), QStringLiteral("IDR"));
    EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
}

// While its record is edited a box the clerk may type into shows the field's text, ready to be
// typed over; a disabled box (a total, a last value) keeps showing it as it is displayed.
TEST_F(EditorsTest, ADisabledDBEditShowsItsFieldAsDisplayedWhileTheRecordIsEdited)
{
    TIBDataSet ds;
    Setup(ds, QStringLiteral("CURRENCY"), QStringLiteral("CURRENCYID"), dbctrlsCurrencyColumns);
    TDataSource src(&ds);
    auto* shown = new TDBEdit(Window.get());
    shown->SetDataSource(&src);
    shown->SetDataField(QStringLiteral("EXCHANGERATE"));
    shown->setEnabled(false);
    auto* typed = new TDBEdit(Window.get());
    typed->SetDataSource(&src);
    typed->SetDataField(QStringLiteral("EXCHANGERATE"));
    ds.Open();
    ds.FieldByName(QStringLiteral("EXCHANGERATE"))->SetDisplayFormat(QStringLiteral("#,##0.##"));
    ds.FieldByName(QStringLiteral("EXCHANGERATE"))->SetEditFormat(QStringLiteral("0.####"));
    ds.Next();
    ShowWindow();
    const QString display = ds.FieldByName(QStringLiteral("EXCHANGERATE"))->DisplayText();
    const QString text = ds.FieldByName(QStringLiteral("EXCHANGERATE"))->Text();
    ASSERT_NE(display, text);
    EXPECT_EQ(shown->text(), display);
    ds.Edit();
    ds.FieldByName(QStringLiteral("CURRENCYSYMBOL"))->SetAsString(QStringLiteral("US$"));
    EXPECT_EQ(typed->text(), text);
    EXPECT_EQ(shown->text(), display);
    ds.Cancel();
}

TEST_F(EditorsTest, DBMemoCheckBoxAndRadioGroupWriteTheirFields)
{
    TIBDataSet ds;
    Setup(ds, QStringLiteral("COMPANY"), QStringLiteral("COMPANYNO"), dbctrlsCompanyColumns);
    TDataSource src(&ds);
    auto* memo = new TDBMemo(Window.get());
    memo->setObjectName(QStringLiteral("mmoName"));
    memo->SetDataSource(&src);
    memo->SetDataField(QStringLiteral("COMPANYNAME"));
    auto* check = new TDBCheckBox(Window.get());
    check->setObjectName(QStringLiteral("cbCategory"));
    check->SetDataSource(&src);
    check->SetDataField(QStringLiteral("USECATEGORY"));
    check->SetValueChecked(QStringLiteral("1"));
    check->SetValueUnchecked(QStringLiteral("0"));
    auto* radio = new TDBRadioGroup(Window.get());
    radio->setObjectName(QStringLiteral("rgTaxation"));
    radio->SetItems({QStringLiteral("None"), QStringLiteral("Simple"), QStringLiteral("Full")});
    radio->SetValues({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    radio->SetDataSource(&src);
    radio->SetDataField(QStringLiteral("TAXATIONNUMBER"));
    ds.Open();
    ShowWindow();

    EXPECT_EQ(memo->Text(), QStringLiteral("PT Maju"));
    EXPECT_EQ(check->checkState(), Qt::Unchecked);
    EXPECT_EQ(radio->ItemIndex(), 1);

    memo->moveCursor(QTextCursor::End);
    KeyClicks(memo, QStringLiteral(" Jaya"));
    EXPECT_EQ(ds.State(), TDataSetState::dsEdit);
    MouseClick(check, Qt::LeftButton);
    EXPECT_EQ(check->checkState(), Qt::Checked);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("USECATEGORY"))->AsInteger(), 1);
    MouseClick(radio->findChild<QRadioButton*>(QStringLiteral("Item2")), Qt::LeftButton);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("TAXATIONNUMBER"))->AsInteger(), 2);
    // The memo's text is still only in the control; the post collects it.
    EXPECT_EQ(memo->Text(), QStringLiteral("PT Maju Jaya"));
    ds.Post();
    EXPECT_EQ(StoredText(QStringLiteral("select COMPANYNAME || '/' || USECATEGORY || '/' || TAXATIONNUMBER from COMPANY")),
              QStringLiteral("PT Maju Jaya/1/2"));

    // A value in neither list: unchecked, or grayed when allowed; no button for an unknown value.
    ds.Edit();
    ds.FieldByName(QStringLiteral("USECATEGORY"))->SetAsInteger(5);
    ds.FieldByName(QStringLiteral("TAXATIONNUMBER"))->SetAsInteger(9);
    EXPECT_EQ(check->checkState(), Qt::Unchecked);
    EXPECT_EQ(radio->ItemIndex(), -1);
    check->SetAllowGrayed(true);
    EXPECT_EQ(check->checkState(), Qt::PartiallyChecked);
    ds.Cancel();

    // Read-only controls refuse the click.
    check->SetAllowGrayed(false);
    check->SetReadOnly(true);
    radio->SetReadOnly(true);
    MouseClick(check, Qt::LeftButton);
    MouseClick(radio->findChild<QRadioButton*>(QStringLiteral("Item0")), Qt::LeftButton);
    EXPECT_EQ(check->checkState(), Qt::Checked);
    EXPECT_EQ(radio->ItemIndex(), 2);
    EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
}

TEST_F(EditorsTest, LookupComboOverTheAccountTable)
{
    TIBDataSet taxes;
    Setup(taxes, QStringLiteral("TAX"), QStringLiteral("TAXID"),
          {QStringLiteral("TAXID"), QStringLiteral("TAXCODE"), QStringLiteral("TAXNAME"), QStringLiteral("TAXGLACCOUNT")});
    TIBQuery accounts;
    accounts.SetDatabase(Db.get());
    accounts.SetTransaction(Tr.get());
    accounts.SetSQLText(QStringLiteral("select GLACCOUNT, ACCOUNTNAME from GLACCNT order by GLACCOUNT"));
    TDataSource taxSource(&taxes), accountSource(&accounts);
    auto* combo = new TDBLookupComboBox(Window.get());
    combo->setObjectName(QStringLiteral("cboTaxAccount"));
    combo->SetDataSource(&taxSource);
    combo->SetDataField(QStringLiteral("TAXGLACCOUNT"));
    combo->SetListSource(&accountSource);
    combo->SetKeyField(QStringLiteral("GLACCOUNT"));
    combo->SetListField(QStringLiteral("ACCOUNTNAME"));
    accounts.Open();
    taxes.Open();
    ShowWindow();

    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Sales Tax"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("VAT Out"));
    taxes.Next();
    EXPECT_EQ(combo->currentText(), QStringLiteral("Luxury Tax"));

    combo->SelectRow(1);
    EXPECT_EQ(taxes.State(), TDataSetState::dsEdit);
    EXPECT_EQ(taxes.FieldByName(QStringLiteral("TAXGLACCOUNT"))->AsString(), QStringLiteral("2200"));
    taxes.Post();
    EXPECT_EQ(StoredText(QStringLiteral("select TAXGLACCOUNT from TAX where TAXID = 2")), QStringLiteral("2200"));

    // A key that is not in the list shows nothing.
    taxes.Edit();
    taxes.FieldByName(QStringLiteral("TAXGLACCOUNT"))->SetAsString(QStringLiteral("9999"));
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_TRUE(VarIsNull(combo->KeyValue()));
    taxes.Cancel();

    // Read-only: choosing is refused and the record stays.
    combo->SetReadOnly(true);
    combo->SelectRow(0);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Sales Tax"));
    EXPECT_EQ(taxes.State(), TDataSetState::dsBrowse);
}

TEST_F(EditorsTest, DateEditParsesShowsAndRefusesInvalidDates)
{
    auto* edit = new TDateEdit(Window.get());
    edit->setObjectName(QStringLiteral("dtpDate"));
    auto* other = new QLineEdit(Window.get());
    ShowWindow();

    edit->SetDate(EncodeDate(2024, 2, 29));
    EXPECT_EQ(edit->text(), DbCtrlsDateText(2024, 2, 29));
    EXPECT_EQ(edit->Date(), EncodeDate(2024, 2, 29));
    edit->ClearDate();
    EXPECT_TRUE(edit->IsEmpty());
    EXPECT_EQ(edit->Date(), TDateTime());

    struct Case {
        const char* text;
        bool valid;
    };
    const QChar sep = FormatSettings().DateSeparator;
    const Case cases[] = {{"31/12/2024", true}, {"29/02/2024", true}, {"29/02/2023", false},
                          {"31/04/2024", false}, {"00/01/2024", false}, {"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        edit->setText(QString::fromLatin1(c.text).replace(QLatin1Char('/'), sep));
        EXPECT_EQ(edit->IsValidDate(), c.valid);
        if (c.valid)
            EXPECT_NO_THROW(edit->CheckValidDate());
        else
            EXPECT_THROW(edit->CheckValidDate(), EConvertError);
    }

    // Letters are not typed; digits and the separator are.
    edit->clear();
    Focus(edit);
    KeyClicks(edit, QStringLiteral("1a5") + sep + QStringLiteral("x03") + sep + QStringLiteral("2024"));
    EXPECT_EQ(edit->text(), QStringLiteral("15") + sep + QStringLiteral("03") + sep + QStringLiteral("2024"));
    EXPECT_EQ(edit->Date(), EncodeDate(2024, 3, 15));

    // Checked on exit: an invalid date is reported and the focus comes back.
    edit->SetCheckOnExit(true);
    edit->setText(QStringLiteral("31") + sep + QStringLiteral("02") + sep + QStringLiteral("2024"));
    Focus(other);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.at(0).contains(QStringLiteral("is not a valid date")));
    EXPECT_TRUE(edit->hasFocus());

    // Two-digit years are shown with four digits when asked.
    edit->SetYearDigits(TYearDigits::dyTwo);
    edit->SetDate(EncodeDate(2024, 3, 15));
    EXPECT_TRUE(edit->text().endsWith(sep + QStringLiteral("24")));
    edit->SetYearDigits(TYearDigits::dyFour);
    EXPECT_TRUE(edit->text().endsWith(sep + QStringLiteral("2024")));
}

// A date picked in the calendar passes OnAcceptDate first: taken as it is, changed, refused
// silently or refused with a message; a refused pick leaves the edit and raises no change.
TEST_F(EditorsTest, DateEditAcceptDateMayChangeOrRefuseThePick)
{
    enum class TAction { Take, Change, Refuse, Raise };
    const struct Case {
        const char* name;
        TAction action;
        QDate shown;   // what the edit holds afterwards
        int changes;   // OnDateChanged calls
        int messages;
    } cases[] = {
        {"taken", TAction::Take, QDate(2024, 4, 1), 1, 0},
        {"changed by the handler", TAction::Change, QDate(2024, 4, 30), 1, 0},
        {"refused", TAction::Refuse, QDate(2024, 3, 15), 0, 0},
        {"refused with a message", TAction::Raise, QDate(2024, 3, 15), 0, 1},
    };
    auto* edit = new TDateEdit(Window.get());
    edit->setObjectName(QStringLiteral("dtpAccept"));
    ShowWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages.clear();
        edit->SetDate(EncodeDate(2024, 3, 15));
        int changes = 0;
        TDateTime seen;
        edit->OnDateChanged = [&] { ++changes; };
        edit->OnAcceptDate = [&](TDateEdit* sender, TDateTime& date, bool& accept) {
            EXPECT_EQ(sender, edit);
            seen = date;
            switch (c.action) {
            case TAction::Take: break;
            case TAction::Change: date = EncodeDate(2024, 4, 30); break;
            case TAction::Refuse: accept = false; break;
            case TAction::Raise: throw Exception(QStringLiteral("Date out of range"));
            }
        };
        Focus(edit);
        edit->DropDown();
        ASSERT_TRUE(edit->PopupVisible());
        TRxCalendarPanel* panel = edit->CalendarPanel();
        panel->SetCalendarDate(QDate(2024, 4, 1));
        KeyClick(panel->Calendar()->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview")), Qt::Key_Return);
        EXPECT_FALSE(edit->PopupVisible());
        EXPECT_EQ(seen, EncodeDate(2024, 4, 1));
        EXPECT_EQ(edit->Date().ToQDate(), c.shown);
        EXPECT_EQ(changes, c.changes);
        ASSERT_EQ(Messages.size(), c.messages);
        if (c.messages) {
            EXPECT_EQ(Messages.at(0), QStringLiteral("Date out of range"));
        }
    }
    edit->OnAcceptDate = nullptr;
    edit->OnDateChanged = nullptr;
}

TEST_F(EditorsTest, DataAwareDateEditAndCalendar)
{
    TIBDataSet ds;
    Setup(ds, QStringLiteral("COMPANY"), QStringLiteral("COMPANYNO"), dbctrlsCompanyColumns);
    TDataSource src(&ds);
    auto* edit = new TNvDBDateEdit(Window.get());
    edit->setObjectName(QStringLiteral("dtpTaxDate"));
    edit->SetDataSource(&src);
    edit->SetDataField(QStringLiteral("TAXDATE"));
    ds.Open();
    ShowWindow();

    EXPECT_EQ(edit->ButtonWidth(), 21);
    EXPECT_TRUE(edit->CheckOnExit());
    EXPECT_TRUE(edit->DefaultToday());
    EXPECT_EQ(edit->YearDigits(), TYearDigits::dyFour);
    EXPECT_EQ(edit->text(), DbCtrlsDateText(2024, 3, 15));

    // Ctrl+Enter opens the calendar at the field's date; a picked day goes to the field.
    Focus(edit);
    KeyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(edit->PopupVisible());
    TRxCalendarPanel* panel = edit->CalendarPanel();
    EXPECT_EQ(panel->CalendarDate(), QDate(2024, 3, 15));
    panel->SetCalendarDate(QDate(2024, 4, 1));
    KeyClick(panel->Calendar()->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview")), Qt::Key_Return);
    EXPECT_FALSE(edit->PopupVisible());
    EXPECT_EQ(ds.State(), TDataSetState::dsEdit);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("TAXDATE"))->AsDateTime(), EncodeDate(2024, 4, 1));
    ds.Post();
    EXPECT_EQ(StoredText(QStringLiteral("select extract(month from TAXDATE) from COMPANY")), QStringLiteral("4"));

    // An empty field: the calendar starts at today; Esc closes it without a value.
    ds.Edit();
    ds.FieldByName(QStringLiteral("TAXDATE"))->Clear();
    EXPECT_TRUE(edit->IsEmpty());
    edit->DropDown();
    ASSERT_TRUE(edit->PopupVisible());
    EXPECT_EQ(panel->CalendarDate(), Date().ToQDate());
    KeyClick(edit->PopupWindow(), Qt::Key_Escape);
    EXPECT_FALSE(edit->PopupVisible());
    EXPECT_TRUE(edit->IsEmpty());

    // Typed, then written when the focus leaves; an invalid text is refused and kept out of the field.
    auto* other = new QLineEdit(Window.get());
    other->show();
    Focus(edit);
    const QChar sep = FormatSettings().DateSeparator;
    KeyClicks(edit, QStringLiteral("10") + sep + QStringLiteral("05") + sep + QStringLiteral("2024"));
    Focus(other);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("TAXDATE"))->AsDateTime(), EncodeDate(2024, 5, 10));
    Focus(edit);
    edit->selectAll();
    KeyClicks(edit, QStringLiteral("32") + sep + QStringLiteral("05") + sep + QStringLiteral("2024"));
    Focus(other);
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("TAXDATE"))->AsDateTime(), EncodeDate(2024, 5, 10));
    ds.Cancel();
    EXPECT_EQ(edit->text(), DbCtrlsDateText(2024, 4, 1));
}

TEST_F(EditorsTest, CalcEditKeepsMoneyExact)
{
    TIBDataSet ds;
    Setup(ds, QStringLiteral("CURRENCY"), QStringLiteral("CURRENCYID"), dbctrlsCurrencyColumns);
    TDataSource src(&ds);
    auto* edit = new TDBCalcEdit(Window.get());
    edit->setObjectName(QStringLiteral("edtRate"));
    edit->SetDataSource(&src);
    edit->SetDataField(QStringLiteral("EXCHANGERATE"));
    edit->SetDecimalPlaces(4);
    edit->SetDisplayFormat(QStringLiteral("#,##0.0000"));
    auto* other = new QLineEdit(Window.get());
    ds.Open();
    ds.Next();
    ShowWindow();
    Focus(other);

    EXPECT_EQ(edit->Value(), Currency::FromRaw(150001234));
    const TFormatSettings& fs = FormatSettings();
    EXPECT_EQ(edit->text(), QStringLiteral("15") + fs.ThousandSeparator + QStringLiteral("000") + fs.DecimalSeparator +
                                QStringLiteral("1234"));

    // Typed; Enter writes the exact amount (a letter among the digits is kept, never dropped:
    // the edit refuses such a text as a whole when it is written).
    Focus(edit);
    edit->selectAll();
    KeyClicks(edit, QStringLiteral("98765") + fs.DecimalSeparator + QStringLiteral("4321"));
    EXPECT_EQ(edit->text(), QStringLiteral("98765") + fs.DecimalSeparator + QStringLiteral("4321"));
    KeyClick(edit, Qt::Key_Return);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("EXCHANGERATE"))->AsCurrency(), Currency::FromRaw(987654321));
    ds.Post();
    EXPECT_EQ(StoredText(QStringLiteral("select EXCHANGERATE from CURRENCY where CURRENCYID = 2")), QStringLiteral("98765.4321"));

    // The calculator: (12 + 0.5) * 3 = 37.5, written when "=" is pressed.
    edit->DropDown();
    ASSERT_TRUE(edit->PopupVisible());
    TRxCalculatorPanel* calc = edit->CalculatorPanel();
    calc->Press(QStringLiteral("C"));
    for (const char* k : {"1", "2", "+", ".", "5", "*", "3"})
        calc->Press(QString::fromLatin1(k));
    calc->Press(QStringLiteral("="));
    EXPECT_FALSE(edit->PopupVisible());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("EXCHANGERATE"))->AsCurrency(), Currency::FromRaw(375000));

    // Division by zero shows "Error" and keeps the popup open without a value.
    edit->DropDown();
    for (const char* k : {"7", "/", "0", "="})
        calc->Press(QString::fromLatin1(k));
    EXPECT_EQ(calc->DisplayText(), QStringLiteral("Error"));
    EXPECT_TRUE(edit->PopupVisible());
    edit->CloseUp(false);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("EXCHANGERATE"))->AsCurrency(), Currency::FromRaw(375000));
    ds.Cancel();

    // A text with five decimals is no amount of this program.
    Currency v;
    EXPECT_FALSE(TRxCalcEdit::TryTextToCurrency(QStringLiteral("1") + fs.DecimalSeparator + QStringLiteral("23456"), v));
    EXPECT_TRUE(TRxCalcEdit::TryTextToCurrency(QStringLiteral("-1") + fs.ThousandSeparator + QStringLiteral("234") +
                                                   fs.DecimalSeparator + QStringLiteral("5"), v));
    EXPECT_EQ(v, Currency::FromRaw(-12345000));
}

// A dataset that refuses the edit (BeforeEdit raising) must not let the error out of the
// key handler of any data-aware edit: the error reaches the application's handler and the
// text stays as it was.
TEST_F(EditorsTest, RefusedEditDoesNotLeaveTheKeyHandler)
{
    TIBDataSet ds;
    Setup(ds, QStringLiteral("CURRENCY"), QStringLiteral("CURRENCYID"), dbctrlsCurrencyColumns);
    TDataSource src(&ds);
    auto* edit = new TDBEdit(Window.get());
    edit->SetDataSource(&src);
    edit->SetDataField(QStringLiteral("CURRENCYNAME"));
    auto* memo = new TDBMemo(Window.get());
    memo->SetDataSource(&src);
    memo->SetDataField(QStringLiteral("CURRENCYSYMBOL"));
    auto* calc = new TDBCalcEdit(Window.get());
    calc->SetDataSource(&src);
    calc->SetDataField(QStringLiteral("EXCHANGERATE"));
    ds.BeforeEdit = [](TDataSet*) { throw Exception(QStringLiteral("Period is closed")); };
    ds.Open();
    ShowWindow();

    const struct {
        QWidget* control;
        QString typed;
    } cases[] = {{edit, QStringLiteral("X")}, {memo, QStringLiteral("X")}, {calc, QStringLiteral("7")}};
    for (const auto& c : cases) {
        Messages.clear();
        Focus(c.control);
        EXPECT_NO_THROW(KeyClicks(c.control, c.typed)) << c.control->metaObject()->className();
        EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
        EXPECT_TRUE(Messages.contains(QStringLiteral("Period is closed"))) << c.control->metaObject()->className();
    }
    EXPECT_EQ(edit->text(), QStringLiteral("IDR"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Rp"));
}

namespace {

// An amount typed with letters among its digits ("25OO000", O for 0) is never cut to another
// amount: the letters stay in the edit as typed, leaving the edit refuses the text with a message
// and keeps the focus there, and the field keeps its value. The same digits typed right are taken.
TEST_F(EditorsTest, AnAmountTypedWithLettersIsKeptAsTypedAndRefusedOnLeaving)
{
    struct Case {
        const char* name;
        std::function<QLineEdit*(TDataSource*)> make;
    };
    const Case cases[] = {
        {"data-aware edit",
         [this](TDataSource* src) {
             auto* e = new TDBEdit(Window.get());
             e->SetDataSource(src);
             e->SetDataField(QStringLiteral("EXCHANGERATE"));
             return static_cast<QLineEdit*>(e);
         }},
        {"calculator edit",
         [this](TDataSource* src) {
             auto* e = new TDBCalcEdit(Window.get());
             e->SetDataSource(src);
             e->SetDataField(QStringLiteral("EXCHANGERATE"));
             e->SetDecimalPlaces(4);
             return static_cast<QLineEdit*>(e);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages.clear();
        TIBDataSet ds;
        Setup(ds, QStringLiteral("CURRENCY"), QStringLiteral("CURRENCYID"), dbctrlsCurrencyColumns);
        TDataSource src(&ds);
        QLineEdit* edit = c.make(&src);
        auto* other = new QLineEdit(Window.get());
        ds.Open();
        ds.Next();
        ShowWindow();
        edit->show();
        other->show();
        const Currency before = ds.FieldByName(QStringLiteral("EXCHANGERATE"))->AsCurrency();
        Focus(edit);
        ASSERT_TRUE(edit->hasFocus());
        edit->selectAll();
        KeyClicks(edit, QStringLiteral("25OO000"));
        EXPECT_EQ(edit->text(), QStringLiteral("25OO000"));
        Focus(other);
        EXPECT_EQ(Messages.size(), 1) << Messages.join(u'|').toStdString();
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->text(), QStringLiteral("25OO000"));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("EXCHANGERATE"))->AsCurrency(), before);
        // Corrected: the amount as meant.
        edit->selectAll();
        KeyClicks(edit, QStringLiteral("2500000"));
        Focus(other);
        EXPECT_EQ(Messages.size(), 1) << Messages.join(u'|').toStdString();
        EXPECT_EQ(ds.FieldByName(QStringLiteral("EXCHANGERATE"))->AsCurrency(), Currency::FromRaw(25000000000LL));
        ds.Cancel();
        delete edit;
        delete other;
    }
}

} // namespace

namespace {

// The calculator edit reads a typed amount as the settings write it (Indonesian: "." groups
// thousands, "," is the decimal mark): a grouping mark out of its place ("2.5" meant as two and
// a half) is no amount, never the 25 its digits make; the program's own negative form "(5)" is.
TEST(CalcEditTypedAmounts, ReadInTheSettingsFormOrRefused)
{
    const TFormatSettings saved = FormatSettings();
    struct Restore {
        TFormatSettings s;
        ~Restore() { FormatSettings() = s; }
    } restore{saved};
    FormatSettings().DecimalSeparator = u',';
    FormatSettings().ThousandSeparator = u'.';
    const struct Case {
        const char* typed;
        bool number;
        int64_t raw;
    } cases[] = {
        {"2.500.000", true, 25000000000LL}, {"2500000", true, 25000000000LL}, {"2.500.000,25", true, 25000002500LL},
        {"-5", true, -50000}, {"(5)", true, -50000}, {"+7", true, 70000}, {"2500000\t", true, 25000000000LL},
        {" 12,5 ", true, 125000}, {"", true, 0}, {"2.5", false, 0}, {"1.2.3", false, 0}, {"2,500,000", false, 0},
        {"25.00.000", false, 0}, {"1e5", false, 0}, {"25OO000", false, 0}, {"12,34567", false, 0}, {"-", false, 0},
        {"(-5)", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Currency v = Currency::FromRaw(-1);
        EXPECT_EQ(TRxCalcEdit::TryTextToCurrency(QString::fromLatin1(c.typed), v), c.number);
        if (c.number)
            EXPECT_EQ(v, Currency::FromRaw(c.raw));
    }
}

} // namespace

namespace {

// Letters typed into an amount and taken back with Esc: the value before comes back in the edit,
// leaving it refuses nothing and the field keeps its value.
TEST_F(EditorsTest, AnAmountWithLettersTakenBackWithEscIsNotRefused)
{
    for (const bool calc : {false, true}) {
        SCOPED_TRACE(calc ? "calculator edit" : "data-aware edit");
        Messages.clear();
        TIBDataSet ds;
        Setup(ds, QStringLiteral("CURRENCY"), QStringLiteral("CURRENCYID"), dbctrlsCurrencyColumns);
        TDataSource src(&ds);
        QLineEdit* edit = nullptr;
        if (calc) {
            auto* e = new TDBCalcEdit(Window.get());
            e->SetDataSource(&src);
            e->SetDataField(QStringLiteral("EXCHANGERATE"));
            e->SetDecimalPlaces(4);
            edit = e;
        } else {
            auto* e = new TDBEdit(Window.get());
            e->SetDataSource(&src);
            e->SetDataField(QStringLiteral("EXCHANGERATE"));
            edit = e;
        }
        auto* other = new QLineEdit(Window.get());
        ds.Open();
        ds.Next();
        ShowWindow();
        edit->show();
        other->show();
        const Currency before = ds.FieldByName(QStringLiteral("EXCHANGERATE"))->AsCurrency();
        Focus(edit);
        const QString shown = edit->text();
        edit->selectAll();
        KeyClicks(edit, QStringLiteral("25OO000"));
        KeyClick(edit, Qt::Key_Escape);
        EXPECT_EQ(edit->text(), shown);
        Focus(other);
        EXPECT_TRUE(other->hasFocus());
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
        EXPECT_EQ(ds.FieldByName(QStringLiteral("EXCHANGERATE"))->AsCurrency(), before);
        if (ds.State() != TDataSetState::dsBrowse)
            ds.Cancel();
        delete edit;
        delete other;
    }
}

} // namespace
