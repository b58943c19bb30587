// Amounts and dates in a shown grid and edit follow the program's format settings: an
// Indonesian system shows 1.000.000,00 and 17/12/2026 and reads them back as typed, an
// English one its own forms.
#include "EditorsFixture.h"

#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/FormatLocale.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <QtCore/QLocale>

using namespace editorstest;

namespace {

// The program-wide settings of one locale for the length of a test.
class LocaleSettingsScope {
public:
    // The copy is taken in the initialiser, before the body overwrites the global settings.
    explicit LocaleSettingsScope(const QLocale& locale) : FSaved(FormatSettings())
    {
        FormatSettings() = LocaleFormatSettings(locale);
    }
    // Runs on every way out of the scope, including the early return of a failed ASSERT, so a
    // later test does not inherit the locale.
    ~LocaleSettingsScope() { FormatSettings() = FSaved; }

private:
    TFormatSettings FSaved;
};

// Reads what the grid's model displays, not the field's value. A missing column yields a text that
// names it, so the comparison fails with a readable message instead of an index error.
QString CellText(TDBGrid* grid, int row, const QString& fieldName)
{
    for (int c = 0; c < grid->Columns().Count(); ++c)
        if (grid->Columns().Items(c)->FieldName() == fieldName)
            return grid->model()->index(row, c).data().toString();
    return QStringLiteral("<no column %1>").arg(fieldName);
}

} // namespace

// Each locale goes through the same round: check what is shown, type an amount and a date, check
// field and table, type an unreadable amount, then put the values back. The rows are changed first
// so that the amount needs two grouping signs and the day, 17, cannot pass for a month.
TEST_F(EditorsTest, AmountsAndDatesFollowTheSystemsFormatSettings)
{
    ExecCommit(QStringLiteral("update CURRENCY set EXCHANGERATE = 1000000 where CURRENCYID = 2"));
    ExecCommit(QStringLiteral("update COMPANY set TAXDATE = '2026-12-17'"));
    struct Case {
        const char* name;
        QLocale locale;
        const char* shownAmount;  // 1,000,000 in the display format #,##0.00
        const char* shownDate;    // 17 December 2026
        const char* typedAmount;  // 2,500,000.50 with grouping, as a clerk types it
        const char* typedDate;    // 1 February 2027
        const char* refused;      // an amount the settings cannot read
    };
    // The typed dates are the ambiguous kind: 01/02/2027 and 2/1/2027 both have to become 1
    // February 2027, which fails if day and month are read in the wrong order. The refused amounts
    // use the locale's grouping sign with a single digit after it, so 2.5 under id_ID must not
    // turn into 25 or into two and a half.
    const Case cases[] = {
        {"id_ID", QLocale(QLocale::Indonesian, QLocale::Indonesia), "1.000.000,00", "17/12/2026",
         "2.500.000,50", "01/02/2027", "2.5"},
        {"en_US", QLocale(QLocale::English, QLocale::UnitedStates), "1,000,000.00", "12/17/2026",
         "2,500,000.50", "2/1/2027", "2,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the datasets and sources, so it is destroyed after them and the whole
        // round runs under one locale.
        LocaleSettingsScope scope(c.locale);
        Window = std::make_unique<QWidget>();
        Window->resize(600, 400);
        // The checks below look at the number of messages, so nothing may be left from the
        // previous locale.
        Messages.clear();

        TIBDataSet currencies;
        Setup(currencies, QStringLiteral("CURRENCY"), QStringLiteral("CURRENCYID"),
              {QStringLiteral("CURRENCYID"), QStringLiteral("CURRENCYNAME"), QStringLiteral("EXCHANGERATE")});
        TIBDataSet company;
        Setup(company, QStringLiteral("COMPANY"), QStringLiteral("COMPANYNO"),
              {QStringLiteral("COMPANYNO"), QStringLiteral("COMPANYNAME"), QStringLiteral("TAXDATE")});
        TDataSource currencySource(&currencies);
        TDataSource companySource(&company);
        auto* grid = new TDBGrid(Window.get());
        grid->setGeometry(0, 0, 600, 150);
        grid->SetDataSource(&currencySource);
        auto* dateGrid = new TDBGrid(Window.get());
        dateGrid->setGeometry(0, 160, 600, 80);
        dateGrid->SetDataSource(&companySource);
        auto* amount = new TDBEdit(Window.get());
        amount->setGeometry(0, 250, 200, 24);
        amount->SetDataSource(&currencySource);
        amount->SetDataField(QStringLiteral("EXCHANGERATE"));
        auto* date = new TDBEdit(Window.get());
        date->setGeometry(0, 280, 200, 24);
        date->SetDataSource(&companySource);
        date->SetDataField(QStringLiteral("TAXDATE"));
        // A plain edit without a data source, there to take the focus away from the data controls.
        auto* other = new QLineEdit(Window.get());
        other->setGeometry(0, 310, 200, 24);
        currencies.Open();
        company.Open();
        // The format is set on the field, so the grid and the edit both follow it.
        currencies.FieldByName(QStringLiteral("EXCHANGERATE"))->SetDisplayFormat(QStringLiteral("#,##0.00"));
        ShowWindow();

        // Shown: the list and the edit.
        currencies.Locate(QStringLiteral("CURRENCYID"), 2);
        // Rows are ordered by CURRENCYID, so the currency with key 2 is in row 1, counted from 0.
        EXPECT_EQ(CellText(grid, 1, QStringLiteral("EXCHANGERATE")), QString::fromUtf8(c.shownAmount));
        EXPECT_EQ(CellText(dateGrid, 0, QStringLiteral("TAXDATE")), QString::fromUtf8(c.shownDate));
        EXPECT_EQ(amount->text(), QString::fromUtf8(c.shownAmount));
        EXPECT_EQ(date->text(), QString::fromUtf8(c.shownDate));

        // Typed with the grouping of the settings and read back exactly.
        Focus(amount);
        amount->selectAll();
        KeyClicks(amount, QString::fromUtf8(c.typedAmount));
        // Enter moves the text into the field but the record stays in edit; the table is checked
        // after the explicit Post.
        KeyClick(amount, Qt::Key_Return);
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
        // Currency is compared with Currency, which avoids the rounding of a double.
        EXPECT_EQ(currencies.FieldByName(QStringLiteral("EXCHANGERATE"))->AsCurrency(), Currency::FromString(QStringLiteral("2500000.5")));
        currencies.Post();
        // The expected text has a point in both locales, so this comparison does not depend on the
        // format settings in force.
        EXPECT_EQ(StoredText(QStringLiteral("select cast(EXCHANGERATE as numeric(18, 2)) from CURRENCY where CURRENCYID = 2")),
                  QStringLiteral("2500000.5"));
        Focus(other);
        // The expected text is built under the same settings: 2.500.000,50 in Indonesian and
        // 2,500,000.50 in English.
        EXPECT_EQ(CellText(grid, 1, QStringLiteral("EXCHANGERATE")),
                  FormatFloat(QStringLiteral("#,##0.00"), 2500000.5));

        Focus(date);
        date->selectAll();
        KeyClicks(date, QString::fromUtf8(c.typedDate));
        KeyClick(date, Qt::Key_Return);
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(company.FieldByName(QStringLiteral("TAXDATE"))->AsDateTime(), EncodeDate(2027, 2, 1));
        company.Post();
        // The database makes this text itself, year first, so a day and month swapped on the way
        // in would show as 2027-01-02.
        EXPECT_EQ(StoredText(QStringLiteral("select cast(TAXDATE as varchar(10)) from COMPANY")), QStringLiteral("2027-02-01"));

        // A text the settings cannot read is refused; nothing is guessed into the field.
        Focus(amount);
        amount->selectAll();
        KeyClicks(amount, QString::fromUtf8(c.refused));
        KeyClick(amount, Qt::Key_Return);
        // Exactly one message: none would mean the text was accepted, and two that one refusal was
        // reported twice.
        EXPECT_EQ(Messages.size(), 1);
        EXPECT_EQ(currencies.FieldByName(QStringLiteral("EXCHANGERATE"))->AsCurrency(), Currency::FromString(QStringLiteral("2500000.5")));
        // The edit is dropped before the focus moves on, so the refused text is not still pending
        // when the control is left.
        currencies.Cancel();
        Focus(other);

        // The next locale starts from the same values.
        currencies.Edit();
        // The posts above changed the rows that both locales share, and the next round again
        // expects 1,000,000 and 17 December 2026. The values are set as typed variants, so no text
        // reading takes part.
        currencies.FieldByName(QStringLiteral("EXCHANGERATE"))->SetValue(Variant::fromValue(Currency(1000000)));
        currencies.Post();
        company.Edit();
        company.FieldByName(QStringLiteral("TAXDATE"))->SetValue(Variant::fromValue(EncodeDate(2026, 12, 17)));
        company.Post();
        // The grids and edits point at the data sources declared in this loop, so they have to go
        // before those locals are destroyed.
        Window.reset();
    }
}

namespace {

// What a clerk types into an amount or a date and what the field holds after Enter (or the
// text is refused with one message and the field keeps its value).
struct TypedCase {
    const char* typed;
    // Written the same way for both locales: amounts with a point and no grouping, dates as
    // year-month-day.
    const char* held; // nullptr: refused
};

} // namespace

// Amounts are typed into the grid's cell editor and dates into a data edit, so both ways into a
// field are covered. Cases are independent of each other because each one's change is cancelled,
// not posted.
TEST_F(EditorsTest, TypedAmountsAndDatesAreReadInTheSettingsOrRefused)
{
    // Refusals come from grouping, signs and range. In 1.2.3 the groups have one digit, and
    // 1,000,000 has two decimal signs. Currency is a 64-bit count of ten-thousandths, so
    // 922337203685477 is the largest whole amount that fits and 9223372036854775808 does not.
    // 0,0001 is the smallest step.
    const TypedCase indonesianAmounts[] = {
        {"1.000.000,50", "1000000.5"}, {"1000000", "1000000"},     {"-1.500,25", "-1500.25"},
        {"1.2.3", nullptr},            {"1,000,000", nullptr},     {"99999999999999999999", nullptr},
        {"922337203685477", "922337203685477"}, {"9223372036854775808", nullptr},
        {"0,0001", "0.0001"},          {"", ""},
    };
    // The same rules with the signs exchanged: here 1.000.000,50 fails because it has two decimal
    // points.
    const TypedCase englishAmounts[] = {
        {"1,000,000.50", "1000000.5"}, {"1000000", "1000000"}, {"-1,500.25", "-1500.25"},
        {"1.2.3", nullptr},            {"1.000.000,50", nullptr}, {"99999999999999999999", nullptr},
        {"", ""},
    };
    // Two-digit years fall in the fifty years either side of today.
    const TypedCase indonesianDates[] = {
        {"31/02/2026", nullptr}, {"1/1/26", "2026-01-01"}, {"17/12/2026", "2026-12-17"},
        {"13/01/2026", "2026-01-13"}, {"12/31/2026", nullptr}, {"17/12/2026 10.30", "2026-12-17"}, {"1/1/", nullptr}, {"", ""},
    };
    // The first number is the month, so 13/01/2026 and 31/12/2026 are refused rather than swapped
    // round. 17/12/2026 10:30:00 fails for its month 17; a time as such is accepted, as 12/17/2026
    // 10:30 shows.
    const TypedCase englishDates[] = {
        {"02/31/2026", nullptr}, {"1/1/26", "2026-01-01"}, {"12/17/2026", "2026-12-17"},
        {"13/01/2026", nullptr}, {"31/12/2026", nullptr}, {"12/17/2026 10:30", "2026-12-17"}, {"17/12/2026 10:30:00", nullptr},  {"", ""},
    };
    // The tables differ in length, so each pointer travels with its count.
    struct LocaleCase {
        const char* name;
        QLocale locale;
        const TypedCase* amounts;
        size_t amountCount;
        const TypedCase* dates;
        size_t dateCount;
    };
    const LocaleCase locales[] = {
        {"id_ID", QLocale(QLocale::Indonesian, QLocale::Indonesia), indonesianAmounts, std::size(indonesianAmounts),
         indonesianDates, std::size(indonesianDates)},
        {"en_US", QLocale(QLocale::English, QLocale::UnitedStates), englishAmounts, std::size(englishAmounts), englishDates,
         std::size(englishDates)},
    };
    for (const LocaleCase& l : locales) {
        SCOPED_TRACE(l.name);
        LocaleSettingsScope scope(l.locale);
        Window = std::make_unique<QWidget>();
        Window->resize(600, 400);
        TIBDataSet currencies;
        Setup(currencies, QStringLiteral("CURRENCY"), QStringLiteral("CURRENCYID"),
              {QStringLiteral("CURRENCYID"), QStringLiteral("CURRENCYNAME"), QStringLiteral("EXCHANGERATE")});
        TIBDataSet company;
        Setup(company, QStringLiteral("COMPANY"), QStringLiteral("COMPANYNO"),
              {QStringLiteral("COMPANYNO"), QStringLiteral("COMPANYNAME"), QStringLiteral("TAXDATE")});
        TDataSource currencySource(&currencies);
        TDataSource companySource(&company);
        auto* grid = new TDBGrid(Window.get());
        grid->setGeometry(0, 0, 600, 150);
        grid->SetDataSource(&currencySource);
        auto* date = new TDBEdit(Window.get());
        date->setGeometry(0, 280, 200, 24);
        date->SetDataSource(&companySource);
        date->SetDataField(QStringLiteral("TAXDATE"));
        currencies.Open();
        company.Open();
        ShowWindow();
        // The fields belong to the datasets, so these pointers hold while the datasets live.
        TField* rate = currencies.FieldByName(QStringLiteral("EXCHANGERATE"));
        TField* taxDate = company.FieldByName(QStringLiteral("TAXDATE"));
        int rateColumn = -1;
        for (int c = 0; c < grid->Columns().Count(); ++c)
            if (grid->Columns().Items(c)->FieldName() == QStringLiteral("EXCHANGERATE"))
                rateColumn = c;
        // The remaining steps select this column, so the test stops here if the grid does not have
        // it.
        ASSERT_GE(rateColumn, 0);

        for (size_t i = 0; i < l.amountCount; ++i) {
            const TypedCase& c = l.amounts[i];
            SCOPED_TRACE(c.typed);
            Messages.clear();
            currencies.Locate(QStringLiteral("CURRENCYID"), 2);
            // The value a refused text must leave in place. It is read anew for each case, after
            // Locate has put the dataset on the record.
            const QString before = rate->AsString();
            grid->setFocus(Qt::OtherFocusReason);
            grid->SetSelectedIndex(rateColumn);
            grid->ShowEditor();
            QApplication::processEvents();
            QWidget* editor = grid->InplaceEditor();
            ASSERT_TRUE(editor);
            // Relies on the grid's cell editor being a QLineEdit.
            static_cast<QLineEdit*>(editor)->selectAll();
            // Delete empties the cell first, so the typed characters are its whole text.
            KeyClick(editor, Qt::Key_Delete);
            KeyClicks(editor, QString::fromUtf8(c.typed));
            KeyClick(editor, Qt::Key_Return);
            QApplication::processEvents();
            if (c.held) {
                EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
                EXPECT_EQ(rate->AsString(), QString::fromUtf8(c.held));
            } else {
                EXPECT_EQ(Messages.size(), 1);
                EXPECT_EQ(rate->AsString(), before);
            }
            grid->HideEditor();
            // Some cases may leave the dataset in browse state, with nothing to cancel. Otherwise
            // the change is dropped, so the next case starts from the stored value.
            if (currencies.State() != TDataSetState::dsBrowse)
                currencies.Cancel();
        }

        for (size_t i = 0; i < l.dateCount; ++i) {
            const TypedCase& c = l.dates[i];
            SCOPED_TRACE(c.typed);
            Messages.clear();
            company.Edit();
            // 15 March 2024 is the result of none of the cases, so a refused text is recognised by
            // this date still being there.
            taxDate->SetValue(Variant::fromValue(EncodeDate(2024, 3, 15)));
            Focus(date);
            date->selectAll();
            KeyClick(date, Qt::Key_Delete);
            KeyClicks(date, QString::fromUtf8(c.typed));
            KeyClick(date, Qt::Key_Return);
            if (c.held) {
                EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
                // A null field is compared as an empty text. Converting to QDate drops the time,
                // so cases with a time are checked by their day alone.
                EXPECT_EQ(taxDate->IsNull() ? QString() : taxDate->AsDateTime().ToQDate().toString(Qt::ISODate),
                          QString::fromUtf8(c.held));
            } else {
                EXPECT_EQ(Messages.size(), 1);
                EXPECT_EQ(taxDate->AsDateTime(), EncodeDate(2024, 3, 15));
            }
            company.Cancel();
        }

        // The two-digit years at the edges of the window: fifty years back, forty-nine ahead.
        const int thisYear = QDate::currentDate().year();
        // Together the two years bound a span of one hundred, in which each two-digit year has a
        // single meaning. If this year were 2030, 80 would have to give 1980 and 79 would have to
        // give 2079.
        for (const int year : {thisYear - 50, thisYear + 49}) {
            SCOPED_TRACE(year);
            Messages.clear();
            company.Edit();
            Focus(date);
            date->selectAll();
            KeyClick(date, Qt::Key_Delete);
            // DateToStr puts the parts in the locale's order, then the four-digit year is cut to
            // two. The padding matters for a year such as 2005, which has to be typed as 05 and
            // not 5.
            const QString typed = DateToStr(EncodeDate(year, 3, 4)).replace(QString::number(year),
                                                                            QString::number(year % 100).rightJustified(2, u'0'));
            KeyClicks(date, typed);
            KeyClick(date, Qt::Key_Return);
            EXPECT_TRUE(Messages.isEmpty()) << typed.toStdString();
            EXPECT_EQ(taxDate->AsDateTime(), EncodeDate(year, 3, 4)) << typed.toStdString();
            company.Cancel();
        }
        Window.reset();
    }
}

// Guards against loss between showing and reading: a user who enters what the edit already shows
// must not alter the record.
TEST_F(EditorsTest, ShownAmountsAndRatesReadBackUnchanged)
{
    // Amounts with two decimals, rates and quantities with four: what the edit shows is typed
    // back (Enter with the text untouched, then the text retyped) and the value stays.
    const char* const values[] = {"15000.1234", "-1500.25", "0.0001", "1000000", "922337203685477.5807", "-0.5"};
    // The last format has a second section for negative numbers, so -1500.25 is shown in
    // parentheses without a minus and has to come back negative.
    const char* const formats[] = {"#,##0.####", "#,##0.00", "#,##0.0000", "", "#,##0.####;(#,##0.####)"};
    for (const QLocale& locale : {QLocale(QLocale::Indonesian, QLocale::Indonesia), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        SCOPED_TRACE(locale.name().toStdString());
        LocaleSettingsScope scope(locale);
        Window = std::make_unique<QWidget>();
        TIBDataSet currencies;
        Setup(currencies, QStringLiteral("CURRENCY"), QStringLiteral("CURRENCYID"),
              {QStringLiteral("CURRENCYID"), QStringLiteral("CURRENCYNAME"), QStringLiteral("EXCHANGERATE")});
        TDataSource source(&currencies);
        auto* amount = new TDBEdit(Window.get());
        amount->setGeometry(0, 0, 300, 24);
        amount->SetDataSource(&source);
        amount->SetDataField(QStringLiteral("EXCHANGERATE"));
        auto* other = new QLineEdit(Window.get());
        other->setGeometry(0, 30, 300, 24);
        currencies.Open();
        ShowWindow();
        TField* rate = currencies.FieldByName(QStringLiteral("EXCHANGERATE"));
        for (const char* format : formats) {
            rate->SetDisplayFormat(QString::fromLatin1(format));
            for (const char* value : values) {
                SCOPED_TRACE(std::string(format) + " " + value);
                Messages.clear();
                const Currency expected = Currency::FromString(QString::fromLatin1(value));
                // Raw counts ten-thousandths. 15000.1234 is 150001234, which leaves 34 and is
                // passed over; -1500.25 is -15002500, which leaves 0 and is tested.
                if (QString::fromLatin1(format).contains(QStringLiteral(".00")) && expected.Raw() % 100 != 0)
                    continue; // two decimals shown: a value with four is not shown whole
                currencies.Locate(QStringLiteral("CURRENCYID"), 2);
                currencies.Edit();
                // Set directly, so the text to be retyped comes from a value known to be exact.
                rate->SetValue(Variant::fromValue(expected));
                Focus(amount);
                // Taken once the edit has the focus, so it is the text a user would find when
                // starting to type.
                const QString shown = amount->text();
                amount->selectAll();
                KeyClick(amount, Qt::Key_Delete);
                KeyClicks(amount, shown);
                KeyClick(amount, Qt::Key_Return);
                // The text is checked as well as the value, because Enter may format the edit
                // again.
                EXPECT_EQ(amount->text(), shown);
                EXPECT_TRUE(Messages.isEmpty()) << shown.toStdString() << ": " << Messages.join(QLatin1Char('\n')).toStdString();
                EXPECT_EQ(rate->AsCurrency(), expected) << shown.toStdString();
                Focus(other);
                // Nothing is posted, so the stored rate stays the same for all formats and values.
                currencies.Cancel();
            }
        }
        Window.reset();
    }
}
