// The format settings a locale gives (Indonesian and English systems) and the reading of
// numbers typed in them.
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/FormatLocale.h"

#include <QtCore/QLocale>
#include <gtest/gtest.h>

namespace {

// Language and territory are both named, so the results do not follow the locale of the machine
// that runs the tests.
TFormatSettings IndonesianSettings() { return LocaleFormatSettings(QLocale(QLocale::Indonesian, QLocale::Indonesia)); }
TFormatSettings EnglishSettings() { return LocaleFormatSettings(QLocale(QLocale::English, QLocale::UnitedStates)); }

} // namespace

// The number pictures keep the same placeholders in both rows: a comma asks for grouping and a
// point marks the decimals. The characters written come from the settings, so "#,##0.00" gives
// "1.000.000,00" for id_ID and "1,000,000.00" for en_US.
TEST(FormatLocale, IndonesianAndEnglishSystemsWriteTheirOwnForms)
{
    struct Case {
        const char* name;
        TFormatSettings settings;
        const char* amount;     // 1,000,000 with two decimals
        const char* negative;   // -1,234.5 with up to two decimals
        const char* date;       // 17 December 2026 in the short date format
        const char* monthDate;  // the same with the short month name
        const char* currency;
    };
    const Case cases[] = {
        {"id_ID", IndonesianSettings(), "1.000.000,00", "-1.234,5", "17/12/2026", "17 Des 2026", "Rp"},
        {"en_US", EnglishSettings(), "1,000,000.00", "-1,234.5", "12/17/2026", "17 Dec 2026", "$"},
    };
    const TDateTime day = EncodeDate(2026, 12, 17);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1000000.0, c.settings), QString::fromUtf8(c.amount));
        // The amount is counted in ten-thousandths, so 1,000,000 is passed as 10,000,000,000. That
        // exceeds 32 bits, which is why the factor is an LL literal. The text must match the one
        // made from the double above.
        EXPECT_EQ(FormatCurrUnits(QStringLiteral("#,##0.00"), 1000000LL * 10000, c.settings), QString::fromUtf8(c.amount));
        // The # places drop a trailing zero, so -1234.5 shows one decimal. With no negative
        // section in the picture, the minus goes in front.
        EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.##"), -1234.5, c.settings), QString::fromUtf8(c.negative));
        EXPECT_EQ(DateToStr(day, c.settings), QString::fromUtf8(c.date));
        EXPECT_EQ(FormatDateTime(QStringLiteral("dd mmm yyyy"), day, c.settings), QString::fromUtf8(c.monthDate));
        EXPECT_EQ(c.settings.CurrencyString, QString::fromUtf8(c.currency));
        // What is shown is read back in the same settings.
        TDateTime back;
        // Day and month order is taken from the settings: "17/12/2026" is day first, "12/17/2026"
        // month first. The assertion ends the test when the text is refused, as back would then
        // hold no result to compare.
        ASSERT_TRUE(TryStrToDate(QString::fromUtf8(c.date), back, c.settings));
        EXPECT_EQ(back, day);
    }
    // A year is always shown with four digits, whatever the locale's short form.
    EXPECT_TRUE(IndonesianSettings().ShortDateFormat.contains(QStringLiteral("yyyy")));
    EXPECT_EQ(IndonesianSettings().DateSeparator, u'/');
    // The name arrays count from zero: months start at January and days at Sunday.
    EXPECT_EQ(IndonesianSettings().LongMonthNames[0], QStringLiteral("Januari"));
    EXPECT_EQ(EnglishSettings().LongDayNames[0], QStringLiteral("Sunday"));
}

// TryLocalNumberText turns typed text into plain text with a point for decimals and no grouping,
// or returns false. A thousand separator must be followed by groups of three digits, so "1.5" is
// refused in Indonesian settings instead of being taken as 15 or as 1.5.
TEST(FormatLocale, TypedNumbersAreReadInTheSettingsAndNothingIsGuessed)
{
    struct Case {
        const char* text;
        const char* plain; // nullptr: refused
    };
    // Decimals keep their typed zeros. ",5" gains a leading 0, and "1.000," loses its dangling
    // comma. "12.34.567" fails on its two-digit group, and "25OO000" on its two letters O.
    // Parentheses mean a negative amount, "(1.500,25)" giving "-1500.25", but they must come as a
    // pair and hold no sign of their own.
    const Case indonesian[] = {
        {"1.000.000,00", "1000000.00"}, {"2.500.000,5", "2500000.5"}, {"1500000", "1500000"},
        {" -1.000 ", "-1000"},          {",5", "0.5"},                {"123,4567", "123.4567"},
        {"+12", "12"},                  {"25OO000", nullptr},         {"1.5", nullptr},
        {"1.0000", nullptr},            {"12.34.567", nullptr},       {"1,2,3", nullptr},
        {"", nullptr},                  {"-", nullptr},               {"1.000,", "1000"},
        {"1e5", nullptr},               {"Rp 1.000", nullptr},        {".000", nullptr},
        {"(1.500,25)", "-1500.25"},     {"(-1)", nullptr},            {"()", nullptr},
        {"(1.5)", nullptr},             {"1.000)", nullptr},          {"(12", nullptr},
    };
    // The roles are swapped here: "1.5" is a valid decimal, while "1,5" fails because a single
    // digit follows the grouping comma.
    const Case english[] = {
        {"1,000,000.00", "1000000.00"}, {"1.5", "1.5"},     {"1500000", "1500000"}, {"-1,234.5", "-1234.5"},
        {"1,5", nullptr},               {"1.000.000", nullptr}, {"25OO000", nullptr}, {"1,0000", nullptr},
    };
    const auto check = [](const TFormatSettings& settings, const auto& table) {
        for (const Case& c : table) {
            SCOPED_TRACE(c.text);
            QString plain;
            const bool read = TryLocalNumberText(QString::fromUtf8(c.text), plain, settings);
            EXPECT_EQ(read, c.plain != nullptr);
            // The texts are compared only when a result was both expected and given. A
            // disagreement about acceptance has already been reported by the check above.
            if (c.plain && read)
                EXPECT_EQ(plain, QString::fromUtf8(c.plain));
        }
    };
    check(IndonesianSettings(), indonesian);
    check(EnglishSettings(), english);

    // Where the settings give a point no meaning of its own it is read as the decimal point.
    TFormatSettings blanks = IndonesianSettings();
    // The decimal separator is still a comma, so a point is now neither separator. "1.25"
    // therefore reads as one and a quarter, where the unchanged settings would refuse it.
    blanks.ThousandSeparator = u' ';
    QString plain;
    ASSERT_TRUE(TryLocalNumberText(QStringLiteral("1 000,25"), plain, blanks));
    EXPECT_EQ(plain, QStringLiteral("1000.25"));
    ASSERT_TRUE(TryLocalNumberText(QStringLiteral("1.25"), plain, blanks));
    EXPECT_EQ(plain, QStringLiteral("1.25"));
}

// QtShortDateFormat translates a picture into Qt's pattern letters. Months must become capital M,
// because Qt reads a small m as minutes.
TEST(FormatLocale, QtDateEditorsShowTheSettingsShortDateFormat)
{
    EXPECT_EQ(QtShortDateFormat(IndonesianSettings()), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(QtShortDateFormat(EnglishSettings()), QStringLiteral("M/d/yyyy"));
    TFormatSettings dotted = DefaultFormatSettings();
    dotted.ShortDateFormat = QStringLiteral("yyyy/mm/dd");
    // The slash in a picture stands for the date separator, so "yyyy/mm/dd" comes out with points.
    dotted.DateSeparator = u'.';
    EXPECT_EQ(QtShortDateFormat(dotted), QStringLiteral("yyyy.MM.dd"));
    // Quoted text has to stay quoted in Qt's single quotes; otherwise the d of "de" would be read
    // as the day.
    dotted.ShortDateFormat = QStringLiteral("d \"de\" mmmm yy");
    EXPECT_EQ(QtShortDateFormat(dotted), QStringLiteral("d 'de' MMMM yy"));
    // What a Qt date editor shows in that pattern is read back in the settings.
    for (const TFormatSettings& s : {IndonesianSettings(), EnglishSettings()}) {
        // On the 7th of December both numbers could be a month, so reading them in the wrong order
        // would give 12 July and fail the comparison. The English pattern also shows the day
        // without a leading zero.
        const QString shown = QDate(2026, 12, 7).toString(QtShortDateFormat(s));
        TDateTime back;
        ASSERT_TRUE(TryStrToDate(shown, back, s)) << shown.toStdString();
        EXPECT_EQ(back, EncodeDate(2026, 12, 7));
    }
}
