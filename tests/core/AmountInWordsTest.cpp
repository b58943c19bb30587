// Amounts in English and Indonesian words, and the month texts of the report functions.
#include "SettingsSandbox.h"
#include "core/AmountInWords.h"
#include "core/UtilitySettings.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Checks the exact text that amounts and months turn into, in English and Indonesian. Amounts go
// in as strings through Currency::FromString, so table entries such as 0.005 reach the converters
// without a detour through floating point. The fixed tables need no settings, since their language
// comes from the function called, a flag, or code 0 (English) or 1 (Indonesian). The last test
// instead changes the stored language step by step, so its checks depend on their order.
Currency WordsTestAmount(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }

TEST(AmountInWords, English)
{
    struct Case { const char* amount; const char* words; };
    // Cents are rounded to two places and written without padding: 0.005 gives 1/100, while 0.004
    // rounds away to empty text. A zero whole part adds no word, so 0.45 starts with a capitalised
    // "And".
    const Case cases[] = {
        {"1234567.89", "One million two hundred thirty-four thousand five hundred sixty-seven and 89/100"},
        {"1000.05", "One thousand and 5/100"}, {"100", "One hundred"}, {"0", ""}, {"0.45", "And 45/100"},
        {"-15", "Minus fifteen"}, {"11", "Eleven"}, {"20", "Twenty"}, {"21", "Twenty-one"}, {"1000000", "One million"},
        {"2000000000", "Two billion"}, {"1000000000000", "One trillion"}, {"110.5", "One hundred ten and 50/100"},
        {"0.004", ""}, {"0.005", "And 1/100"}, {"-0.45", "Minus and 45/100"}, {"919", "Nine hundred nineteen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(AmountToWordsEn(WordsTestAmount(c.amount)), QString::fromLatin1(c.words));
        // The flag of the wrapper selects the language: false must match the English converter,
        // true the Indonesian one.
        EXPECT_EQ(AmountToWords(false, WordsTestAmount(c.amount)), QString::fromLatin1(c.words));
    }
}

TEST(AmountInWords, Indonesian)
{
    struct Case { const char* amount; const char* words; };
    // One thousand contracts to "seribu" even after a million (1001000), but 21000 keeps "satu
    // ribu". Unlike English, zero is spelled "Nol". Decimals are read as two-digit hundredths: 0.5
    // becomes fifty, and 0.05 keeps its leading "nol".
    const Case cases[] = {
        {"1234567.89", "Satu juta dua ratus tiga puluh empat ribu lima ratus enam puluh tujuh koma delapan puluh sembilan"},
        {"1000", "Seribu"}, {"1100000", "Satu juta seratus ribu"}, {"0", "Nol"}, {"0.05", "Nol koma nol lima"}, {"11", "Sebelas"},
        {"10", "Sepuluh"}, {"15", "Lima belas"}, {"1001", "Seribu satu"}, {"2001", "Dua ribu satu"}, {"101", "Seratus satu"},
        {"-250", "Minus dua ratus lima puluh"}, {"1000000000", "Satu milyar"}, {"0.5", "Nol koma lima puluh"},
        {"21000", "Dua puluh satu ribu"}, {"1001000", "Satu juta seribu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(AmountToWordsId(WordsTestAmount(c.amount)), QString::fromLatin1(c.words));
        EXPECT_EQ(AmountToWords(true, WordsTestAmount(c.amount)), QString::fromLatin1(c.words));
    }
}

TEST(AmountInWords, LargestAmounts)
{
    // The raw value counts ten-thousandths, so the int64 maximum is 922337203685477.5807, which
    // rounds to 58 hundredths.
    const Currency largest = Currency::FromRaw(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(AmountToWordsEn(largest),
              QStringLiteral("Nine hundred twenty-two trillion three hundred thirty-seven billion two hundred three million "
                             "six hundred eighty-five thousand four hundred seventy-seven and 58/100"));
    EXPECT_EQ(AmountToWordsId(largest),
              QStringLiteral("Sembilan ratus dua puluh dua trilyun tiga ratus tiga puluh tujuh milyar dua ratus tiga juta "
                             "enam ratus delapan puluh lima ribu empat ratus tujuh puluh tujuh koma lima puluh delapan"));
    // The minimum has no positive int64 counterpart, so a converter that simply negated the raw
    // value would overflow here.
    const Currency smallest = Currency::FromRaw(std::numeric_limits<int64_t>::min());
    EXPECT_TRUE(AmountToWordsEn(smallest).startsWith(QStringLiteral("Minus nine hundred twenty-two trillion")));
    EXPECT_TRUE(AmountToWordsId(smallest).endsWith(QStringLiteral("koma lima puluh delapan")));
}

TEST(ReportMonths, PatternsAndNames)
{
    const TNvFuncLib lib;
    struct Case { int month; const char* format; int code; const char* text; };
    // The run of m letters, in either case, picks the form: one gives the plain number, two a
    // padded number, three the short name, four or more the full name. No m in the pattern, or a
    // month outside 1 to 12, gives empty text.
    const Case cases[] = {
        {3, "dd mmm yyyy", 1, "Mar"}, {3, "mmmm", 1, "Maret"}, {3, "m", 1, "3"}, {3, "MM/yyyy", 1, "03"},
        {3, "dd yyyy", 1, ""}, {13, "mmmm", 1, ""}, {0, "m", 0, ""}, {8, "mmmmmm", 0, "August"}, {8, "mmm", 1, "Agu"},
        {12, "mm", 0, "12"}, {5, "mmmm", 0, "May"}, {5, "mmmm", 1, "Mei"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatMonthByPattern(lib, c.month, QString::fromLatin1(c.format), c.code), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(GetMonthPattern(lib, QStringLiteral("yyyy")), QString());
    EXPECT_EQ(GetMonthPattern(lib, QStringLiteral("d-m-y")), QStringLiteral("m"));
    EXPECT_EQ(GetMonthNameByLanguage(2, 1), QStringLiteral("Februari"));
    // Code 2 yields no name here; this function does not fall back to the stored language.
    EXPECT_EQ(GetMonthNameByLanguage(2, 2), QString());
    EXPECT_EQ(GetTwoDigitMonth(7), QStringLiteral("07"));
    EXPECT_EQ(GetTwoDigitMonth(11), QStringLiteral("11"));
}

TEST(ReportMonths, OtherCodesFollowTheLanguageSetting)
{
    // Must precede the first lookup, as the checks before the first save expect no stored
    // language.
    coretest::SettingsSandbox sandbox;
    const TNvFuncLib lib;
    EXPECT_EQ(ResolveReportLanguage(lib, 5), 1); // nothing stored: Indonesian
    EXPECT_EQ(FormatMonthByPattern(lib, 10, QStringLiteral("mmmm"), -1), QStringLiteral("Oktober"));
    EXPECT_EQ(AmountToWordsByLanguage(lib, 9, Currency(1000)), QStringLiteral("Seribu"));
    SaveLanguageSetting(0);
    EXPECT_EQ(ResolveReportLanguage(lib, 5), 0);
    EXPECT_EQ(AmountToWordsByLanguage(lib, 9, Currency(1000)), QStringLiteral("One thousand"));
    // An explicit code 1 still wins over the stored 0.
    EXPECT_EQ(AmountToWordsByLanguage(lib, 1, Currency(1000)), QStringLiteral("Seribu"));
    // A stored value that is neither 0 nor 1 passes through as no known language, and the amount
    // text comes back empty.
    SaveLanguageSetting(7);
    EXPECT_EQ(AmountToWordsByLanguage(lib, 9, Currency(1000)), QString());
}

} // namespace
