// Rounding of amounts, comparison at four decimals, tax-inclusive divisors, discount formulas
// and entered number texts.
#include "core/ExactAmount.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

// The case tables keep amounts as text so that a value such as 922337203685477.5807 never passes
// through a floating-point literal, which could not hold all its digits.
Currency AmountTestValue(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }

// The point is passed in explicitly, so expected values do not follow the global FormatSettings
// that another test changes. A text that does not parse is reported with EXPECT_TRUE, which is not
// fatal: the value is still returned and the comparison that uses it runs as well.
TExactDecimal ExactTestValue(const char* text)
{
    TExactDecimal d;
    EXPECT_TRUE(TryParseDecimalText(QString::fromLatin1(text), u'.', d)) << text;
    return d;
}

} // namespace

// Failures show the decimal value.
void PrintTo(const TExactDecimal& d, std::ostream* os)
{
    // The sign is taken off first, because the remainder of a negative number is negative and
    // would not give a digit character. Units -125 with Scale 2 prints as -125e-2.
    __int128 u = d.Units < 0 ? -d.Units : d.Units;
    std::string digits;
    // Digits come out lowest first and are put in front. The loop tests at its end so that zero
    // still prints one digit.
    do {
        digits.insert(digits.begin(), char('0' + int(u % 10)));
        u /= 10;
    } while (u != 0);
    *os << (d.Units < 0 ? "-" : "") << digits << "e-" << d.Scale;
}

namespace {

TEST(Rounding, HalfAwayFromZero)
{
    struct Case { long double v; int64_t expected; };
    // 0.5 and 2.5 are exact in binary, so these rows are true ties and not values that happen to
    // lie near one. Each tie has its negative twin, since rounding upward instead of away from
    // zero would pass the positive rows and give 0 for -0.5.
    const Case cases[] = {{0.5L, 1}, {-0.5L, -1}, {0, 0}, {2.5L, 3}, {-2.5L, -3}, {2.4999L, 2}, {-2.4999L, -2}, {7, 7}, {-7.5001L, -8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(double(c.v));
        EXPECT_EQ(RoundHalfAway(c.v), c.expected);
    }
}

TEST(Rounding, RoundAmountInDecimalAndWholeUnitModes)
{
    // The meaning of n depends on whole: without it n is a number of decimals, with it n is the
    // unit that the result is a multiple of. In the decimal rows up changes nothing: 1.004 at two
    // decimals stays 1.
    struct Case { int n; bool whole, up; const char* amount; const char* expected; };
    // In whole-unit mode 12345.67 by 100 is cut to 123 units, 12300, and up makes it 124 units. Up
    // adds a unit only when something was cut off: 12000 by 1000 stays, 12000.01 becomes 13000. A
    // unit of 0 acts like 1, so 2.9 gives 2. For -2.5 with up the integer part is -2 and one added
    // gives -1. Five decimals are more than an amount has, so 1.2345 comes back unchanged.
    const Case cases[] = {
        {2, false, false, "1.005", "1.01"}, {2, false, true, "1.004", "1"}, {0, false, false, "2.5", "3"},
        {0, false, false, "-2.5", "-3"}, {5, false, false, "1.2345", "1.2345"}, {4, false, false, "-0.0001", "-0.0001"},
        {1, false, false, "0.05", "0.1"}, {3, false, false, "9.9995", "10"},
        {100, true, false, "12345.67", "12300"}, {100, true, true, "12345.67", "12400"},
        {1000, true, true, "12000", "12000"}, {1000, true, true, "12000.01", "13000"}, {1000, true, false, "12999.99", "12000"},
        {1, true, true, "2.0001", "3"}, {0, true, false, "2.9", "2"},
        // Negative amounts: the integer part toward zero, one added with round-up.
        {1, true, true, "-2.5", "-1"}, {100, true, false, "-250", "-200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " n=" + std::to_string(c.n));
        EXPECT_EQ(RoundAmount(c.n, c.whole, c.up, AmountTestValue(c.amount)), AmountTestValue(c.expected));
    }
}

TEST(Comparison, ExactAtFourDecimals)
{
    struct Case { const char* a; const char* b; bool differs, greater, less; };
    // The last row holds the largest amount and the one just below it. A double has 53 bits of
    // precision and would make the two equal, so a comparison that goes through floating point
    // fails here.
    const Case cases[] = {
        {"1.0001", "1", true, true, false}, {"1", "1.0000", false, false, false},
        {"-0.0001", "0", true, false, true}, {"0.3", "0.3", false, false, false},
        {"922337203685477.5807", "922337203685477.5806", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const Currency a = AmountTestValue(c.a), b = AmountTestValue(c.b);
        EXPECT_EQ(CurrDiffers(a, b), c.differs);
        // Equality is checked as the strict opposite of CurrDiffers, so the two cannot drift apart
        // by using different tolerances.
        EXPECT_EQ(CurrEquals(a, b), !c.differs);
        EXPECT_EQ(CurrGreater(a, b), c.greater);
        EXPECT_EQ(CurrLess(a, b), c.less);
    }
    struct Sign { const char* a; bool zero, positive, negative; };
    // One ten-thousandth is the smallest step of an amount, and it already counts as positive or
    // negative; there is no band around zero that is treated as zero.
    const Sign signs[] = {{"0", true, false, false}, {"0.0001", false, true, false}, {"-0.0001", false, false, true}};
    for (const Sign& c : signs) {
        SCOPED_TRACE(c.a);
        const Currency a = AmountTestValue(c.a);
        EXPECT_EQ(CurrIsZero(a), c.zero);
        EXPECT_EQ(CurrIsPositive(a), c.positive);
        EXPECT_EQ(CurrIsNegative(a), c.negative);
        // Not negative includes zero, unlike CurrIsPositive.
        EXPECT_EQ(CurrIsNotNegative(a), !c.negative);
    }
    // Only an exact zero is replaced by one. The smallest negative amount is kept, so a caller
    // that divides by the result can still get a negative divisor.
    EXPECT_EQ(CurrOrOne(Currency()), Currency(1));
    EXPECT_EQ(CurrOrOne(AmountTestValue("-0.0001")), AmountTestValue("-0.0001"));
}

TEST(AmountTexts, PlainTextAndDisplayFormats)
{
    // The settings are global to the process, so they are saved here and put back below. The
    // checks between are EXPECT and not ASSERT: a fatal failure would leave the test early and let
    // the comma reach later tests.
    const TFormatSettings saved = FormatSettings();
    FormatSettings().DecimalSeparator = u',';
    FormatSettings().ThousandSeparator = u'.';
    // The plain text has a point and no grouping although the settings now ask for a comma and for
    // grouping with points.
    EXPECT_EQ(CurrToPlainText(AmountTestValue("1234567.125")), QStringLiteral("1234567.125"));
    EXPECT_EQ(CurrToPlainText(AmountTestValue("-0.5")), QStringLiteral("-0.5"));
    EXPECT_EQ(CurrToPlainText(Currency()), QStringLiteral("0"));
    // Writing the plain text must leave the global settings as the caller had them, so a temporary
    // change inside it would have to be undone.
    EXPECT_EQ(FormatSettings().DecimalSeparator, u',');
    FormatSettings() = saved;
    // The symbol stands in both sections of the format, and the second section, for negative
    // amounts, uses brackets in place of a minus sign. The four # places show decimals only where
    // there are any.
    EXPECT_EQ(GetCurrencyDisplayFormat(QStringLiteral("Rp")), QStringLiteral("Rp #,##0.####;Rp (#,##0.####)"));
}

TEST(TaxDivisor, AddsTheRatesOfTheLineTaxes)
{
    struct Case { const char* lineCodes; bool inclusive; const char* expected; };
    // The divisor is 100 plus the rate of each tax whose code occurs in the line: P adds 10 and S
    // adds 2, so PS gives 112. An amount of 112 that includes both taxes then holds 112 x 100 /
    // 112 = 100 before tax. When the price is not tax-inclusive the codes do not matter and the
    // divisor stays 100.
    const Case cases[] = {{"P", true, "110"}, {"S", true, "102"}, {"PS", true, "112"}, {"", true, "100"}, {"PS", false, "100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lineCodes);
        EXPECT_EQ(InclusiveTaxDivisor(QStringLiteral("P"), QStringLiteral("S"), QString::fromLatin1(c.lineCodes), c.inclusive,
                                      Currency(10), Currency(2)),
                  AmountTestValue(c.expected));
    }
    // Taxes without a code add nothing, even on a line that has codes. QString::contains finds an
    // empty text in any string, so a bare containment test would give 112 here.
    EXPECT_EQ(InclusiveTaxDivisor(QString(), QString(), QStringLiteral("PS"), true, Currency(10), Currency(2)), Currency(100));
}

TEST(DiscountFormula, Parts)
{
    struct Case { const char* text; int n; const char* part; const char* separator; };
    // Parts count from 1, and the separator handed back is the one before the part, so the first
    // part has none. Behind the last part both are empty. The second part of "10+" is also empty
    // but still reports its plus, which tells an empty part from one that does not exist.
    const Case cases[] = {
        {"10+5;2", 1, "10", ""}, {"10+5;2", 2, "5", "+"}, {"10+5;2", 3, "2", ";"}, {"10+5;2", 4, "", ""},
        {"10+", 2, "", "+"}, {"#50", 1, "#50", ""}, {"", 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " part " + std::to_string(c.n));
        QString separator;
        EXPECT_EQ(GetDiscountPart(QString::fromLatin1(c.text), c.n, separator), QString::fromLatin1(c.part));
        EXPECT_EQ(separator, QString::fromLatin1(c.separator));
    }
    // A # marks a fixed amount, also behind a single 0, but not behind another digit such as 5.
    EXPECT_TRUE(IsFixedDiscountPart(QStringLiteral("#50")));
    EXPECT_TRUE(IsFixedDiscountPart(QStringLiteral("0#50")));
    EXPECT_FALSE(IsFixedDiscountPart(QStringLiteral("5#50")));
    EXPECT_FALSE(IsFixedDiscountPart(QStringLiteral("50")));
}

TEST(DiscountFormula, Validity)
{
    struct Case { const char* text; bool valid; };
    // The limit of 100 holds for each percentage by itself, so 10+101 fails on its second part,
    // while a fixed amount such as #500 has no such limit. Negative percentages, surrounding
    // spaces and an empty part are accepted. Exponents are not: 1e2 is refused although it would
    // mean 100. The last row has a letter O among its digits.
    const Case cases[] = {
        {"10", true}, {"10+5", true}, {"10;5", true}, {"#50+10", true}, {" 10 ", true}, {"100", true}, {"100.01", false},
        {"10+101", false}, {"#500", true}, {"-5", true}, {"10+", true}, {"", true}, {"10+abc", false}, {"abc", false}, {"1e2", false}, {"#1O0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsValidDiscountFormula(QString::fromLatin1(c.text)), c.valid);
    }
}

TEST(DiscountFormula, Calculation)
{
    struct Case { const char* text; int decimals; const char* amount; const char* expected; };
    // After a plus the percentage takes what is left: 10+5 of 1000 is 100 and then 5% of 900, 145
    // in all. After a semicolon it takes the full amount: 100 + 50 = 150. A fixed part also lowers
    // what a following plus works on, so #50+10 is 50 + 95 = 145. A fixed discount may exceed the
    // amount: #75 of 10 stays 75.
    const Case cases[] = {
        {"10", 4, "1000", "100"}, {"10+5", 4, "1000", "145"}, {"10;5", 4, "1000", "150"}, {"#50+10", 4, "1000", "145"},
        {"10+#50", 4, "1000", "150"}, {"10+", 4, "1000", "100"}, {"   ", 4, "1000", "0"}, {"12.5", 0, "99", "12"},
        {"12.5", 2, "99.99", "12.5"}, {"#75", 0, "10", "75"}, {"33.3333", 2, "1", "0.33"}, {"10+10+10", 8, "1000", "271"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CalcDiscountFormula(QString::fromLatin1(c.text), c.decimals, AmountTestValue(c.amount)),
                  ExactTestValue(c.expected));
    }
    // A percentage over 100, one over 100 in a later part and a text that is no number all raise
    // the same message. The try block is there because EXPECT_THROW would check only the type.
    for (const char* bad : {"101", "10+150", "1-2"}) {
        SCOPED_TRACE(bad);
        try {
            CalcDiscountFormula(QString::fromLatin1(bad), 4, Currency(1000));
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Discount must be <= 100%"));
        }
    }
}

// Halves round away from zero on the exact value; binary fractions would put 0.265 below
// the half and 1.045 as well.
TEST(DiscountFormula, ExactDecimalsRoundHalvesAwayFromZero)
{
    struct Case { const char* text; int decimals; const char* amount; const char* expected; };
    // 17.5% of 8.70 is 1.5225 and goes down to 1.52, while 2.5% of 0.7 is 0.0175 and goes up to
    // 0.02. At eight decimals 12.345% of 0.0001 is 0.000012345, a tie in the ninth place, so it
    // ends in 35. For 10+10 of 0.05 the parts are 0.005 and 0.0045; rounding the second to four
    // decimals on its own would already give 0.0045, but three parts of a third each reach 10.01
    // only if their sum is kept exact.
    const Case cases[] = {
        {"10", 2, "2.65", "0.27"}, {"10", 2, "10.45", "1.05"}, {"10", 2, "-2.65", "-0.27"}, {"10", 2, "-10.45", "-1.05"},
        {"1", 2, "0.5", "0.01"}, {"50", 0, "2.5", "1"}, {"50", 0, "-3", "-2"}, {"0.1", 4, "0.05", "0.0001"},
        {"17.5", 2, "8.70", "1.52"}, {"2.5", 2, "0.7", "0.02"},
        // Eight decimals, as the document lines ask for the discount per unit: nothing is lost
        // to the four decimals of an amount.
        {"10", 8, "0.0005", "0.00005"}, {"10", 8, "0.1235", "0.01235"}, {"12.345", 8, "0.0001", "0.00001235"},
        {"33.3333", 8, "-1", "-0.33333300"}, {"12.5", 12, "0.0001", "0.0000125"},
        {"#1.500.000", 4, "5000000", "1500000"}, {"#1,500,000.5", 4, "0", "1500000.5"},
        {"100", 4, "922337203685477.5807", "922337203685477.5807"},
        // Several parts: exact running sum, one rounding at the end.
        {"10+10", 4, "0.05", "0.0095"}, {"33.3333;33.3333;33.3334", 4, "10.01", "10.01"}, {"50+50", 4, "0.0003", "0.000225"},
        {"10+10", 8, "0.0001", "0.000019"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " of " + c.amount);
        EXPECT_EQ(CalcDiscountFormula(QString::fromLatin1(c.text), c.decimals, AmountTestValue(c.amount)),
                  ExactTestValue(c.expected));
    }
    // Minus 100% of the lowest amount would be 922337203685477.5808, one step above the largest
    // amount, so the call must raise and not wrap to a negative value.
    EXPECT_THROW(CalcDiscountFormula(QStringLiteral("-100"), 4, Currency::FromRaw(std::numeric_limits<int64_t>::min())),
                 EConvertError);
}

// Amounts and percentages whose exact discount lies on half a cent: the discount at two
// decimals is the next cent away from zero. The reference is the construction itself.
TEST(DiscountFormula, TenThousandRandomHalfCentCases)
{
    // The inverse of the percentage is kept as a whole-number fraction, so the amount can be built
    // from the wanted discount without any rounding: 8% is 25/2, because 100 / 8 = 12.5.
    struct Percent { const char* text; int64_t num, den; };  // 100 / percent = num / den
    const Percent percents[] = {{"1", 100, 1},   {"2", 50, 1},    {"2.5", 40, 1},   {"4", 25, 1},     {"5", 20, 1},
                                {"8", 25, 2},    {"10", 10, 1},   {"12.5", 8, 1},   {"20", 5, 1},     {"25", 4, 1},
                                {"40", 5, 2},    {"50", 2, 1},    {"62.5", 8, 5},   {"80", 5, 4},     {"100", 1, 1}};
    // The seed is fixed and the values come from the engine by plain remainder. The C++ standard
    // fixes the output of mt19937_64 but not that of its distributions, so the cases are the same
    // on each platform and a failure can be repeated.
    std::mt19937_64 random(20261217);
    int checked = 0;
    while (checked < 10000) {
        const Percent& p = percents[random() % std::size(percents)];
        // Staying below 10^11 cents keeps half under 10^13, and times the largest num, 100, under
        // 10^15, well inside 64 bits.
        const int64_t cents = int64_t(random() % 100000000000ULL);
        const int64_t sign = random() % 2 ? -1 : 1;
        // The discount: cents + 0.5 cent, in ten-thousandths.
        const int64_t half = sign * (cents * 100 + 50);
        // An amount that would need more than four decimals cannot be stored, so the draw is
        // repeated and not counted.
        if ((half * p.num) % p.den != 0)
            continue;
        const Currency amount = Currency::FromRaw(half * p.num / p.den);
        // With 26 cents, a positive sign and 10%, half is 2650 (0.265), the amount is raw 26500
        // (2.65) and the expected discount is raw 2700 (0.27).
        const Currency expected = Currency::FromRaw(sign * (cents + 1) * 100);
        const Currency got = ExactToCurrency(CalcDiscountFormula(QString::fromLatin1(p.text), 2, amount));
        if (got != expected) {
            ADD_FAILURE() << p.text << "% of " << amount.ToString().toStdString() << " gave " << got.ToString().toStdString()
                          << ", expected " << expected.ToString().toStdString();
            // The first mismatch ends the test, so a broken rounding rule does not print thousands
            // of failures.
            return;
        }
        ++checked;
    }
}

TEST(NumberText, NormalizedWithTheLastMarkAsDecimal)
{
    TFormatSettings dot = DefaultFormatSettings();
    TFormatSettings comma = DefaultFormatSettings();
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u'.';
    struct Case { const char* text; const TFormatSettings* fs; const char* expected; };
    // With both marks present the later one is the decimal mark; a mark written once and alone is
    // decimal too, even if the settings use it for thousands. The settings decide only how the
    // decimal mark is written in the result. Letters and spaces are dropped, but minus signs stay
    // wherever they are, so the price style "Rp -1.000,-" gives "-1000.-", which is not yet a
    // number. Without digits the result is 0.
    const Case cases[] = {
        {"1.234,5", &dot, "1234.5"}, {"1,234.5", &dot, "1234.5"}, {"1.234.567,89", &dot, "1234567.89"},
        {"1.234,5", &comma, "1234,5"}, {"1,5", &dot, "1.5"}, {"1.5", &comma, "1,5"},
        {"", &dot, "0"}, {"abc", &dot, "0"}, {"Rp -1.000,-", &dot, "-1000.-"}, {" 12 345 ", &dot, "12345"},
        // A mark written more than once groups thousands, whatever the settings.
        {"1.2.3", &dot, "123"}, {"1.234.567", &dot, "1234567"}, {"1.234.567", &comma, "1234567"},
        {"1,234,567", &dot, "1234567"}, {"1,234,567", &comma, "1234567"}, {"#1.500.000", &dot, "1500000"},
        {"1,234,567.5", &dot, "1234567.5"}, {"1,234,567.5", &comma, "1234567,5"}, {"1.234.567,89", &comma, "1234567,89"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NormalizeNumberText(QString::fromLatin1(c.text), *c.fs), QString::fromLatin1(c.expected));
    }
}

TEST(NumberText, StrToAmountNeverRaises)
{
    TFormatSettings comma = DefaultFormatSettings();
    // Only the decimal separator is changed here; the thousand separator keeps its default, unlike
    // in the test before.
    comma.DecimalSeparator = u',';
    struct Case { const char* text; const TFormatSettings* fs; const char* expected; };
    const TFormatSettings dot = DefaultFormatSettings();
    // Text without a number and values beyond the range give 0 and no exception:
    // 922337203685477.5807 is still read, one ten-thousandth more is not. Range is judged by value
    // and not by length, so long runs of zeros before or after the digits do no harm. 0.12344 goes
    // down to 0.1234 and the tie 0.12345 goes up to 0.1235.
    const Case cases[] = {
        {"Rp 1,234.56", &dot, "1234.56"}, {"1.234,56", &comma, "1234.56"}, {"", &dot, "0"}, {"-", &dot, "0"},
        {"0.12344", &dot, "0.1234"}, {"-12.5", &dot, "-12.5"}, {"99999999999999999999", &dot, "0"},
        // Exact to four decimals, halves away from zero.
        {"0.12345", &dot, "0.1235"}, {"-0.00005", &dot, "-0.0001"}, {"0.10000000000000000001", &dot, "0.1"},
        {"1.00000000000000000000000000000000000000000000", &dot, "1"}, {"0.00000000000000000000000000000000001", &dot, "0"},
        {"00000000000000000000000000000000000000000012.50", &dot, "12.5"},
        {"922337203685477.5807", &dot, "922337203685477.5807"}, {"922337203685477.5808", &dot, "0"},
        // The decimal separator written more than once groups thousands.
        {"1.2.3", &dot, "123"}, {"Rp 1.234.567", &dot, "1234567"}, {"1,234,567", &comma, "1234567"},
        // ... and the other mark, written once after them, is the decimal mark.
        {"1.234.567,89", &dot, "1234567.89"}, {"1,234,567.89", &comma, "1234567.89"}, {"-1.234.567,5", &dot, "-1234567.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToAmount(QString::fromLatin1(c.text), *c.fs), AmountTestValue(c.expected));
    }
}

TEST(CurrencyRates, LookupByCurrency)
{
    TCurrencyRate rates;
    // Without any rates the answer is 1, so a multiplication by it leaves the amount as it is.
    EXPECT_EQ(GetCurrencyRateOf(rates, 2), Currency(1));
    TCurrencyRateClm& usd = rates.Add();
    usd.CurrencyID = 2;
    usd.ExchangeRate = Currency(15500);
    // A second entry for the same currency, with another rate, shows which of the two the lookup
    // takes.
    TCurrencyRateClm& usdAgain = rates.Add();
    usdAgain.CurrencyID = 2;
    usdAgain.ExchangeRate = Currency(1);
    // The first entry wins. A currency that is not in the list falls back to 1, with no error.
    EXPECT_EQ(GetCurrencyRateOf(rates, 2), Currency(15500));
    EXPECT_EQ(GetCurrencyRateOf(rates, 3), Currency(1));
    // This function goes by position from 0 and not by currency, so 1 reaches the second entry.
    // Unlike the lookup above it has no fallback: position 5 in a list of two raises.
    EXPECT_EQ(GetCurrencyRateItem(rates, 1).ExchangeRate, Currency(1));
    EXPECT_THROW(GetCurrencyRateItem(rates, 5), std::out_of_range);
}

// Two exact ratios added and rounded once: neither is rounded first, whatever their signs, and a
// tie of the sum goes as the rule says.
TEST(ExactRatioSum, TwoRatiosAreAddedBeforeTheyAreRounded)
{
    struct Case {
        __int128 N1, D1, N2, D2;
        std::int64_t Away, Even;
    };
    const Case cases[] = {
        // 1,000,004.97 / 10 rounded alone would be 100,000.5 and go up; with 10,000 it is 110,000.497
        {100000497, 1000, 10000, 1, 110000, 110000},
        // 1/3 + 1/6 = 1/2: a tie
        {1, 3, 1, 6, 1, 0},
        // 5/2 + 0 and 7/2 + 0: ties to even go down and up
        {5, 2, 0, 1, 3, 2},
        {7, 2, 0, 1, 4, 4},
        // -1/3 - 1/6 = -1/2: away from zero is -1, to even is 0
        {-1, 3, -1, 6, -1, 0},
        // -5/2 + 1/4 = -2.25
        {-5, 2, 1, 4, -2, -2},
        // 2/3 + 5/6 = 1.5: a tie above 1
        {2, 3, 5, 6, 2, 2},
        // 2/3 + 8/9 = 1.5556
        {2, 3, 8, 9, 2, 2},
        // 10/3 - 10/3 = 0
        {10, 3, -10, 3, 0, 0},
    };
    for (const Case& c : cases) {
        // Each term is given as lists of factors whose products form numerator and denominator, so
        // a caller need not multiply them first. Below, 10^20 twice is 10^40, more than 128 bits
        // can hold; over 10^30 and with 1/2 added it is 10000000000.5, which rounds to
        // 10000000001. The message casts to 64 bits because streams cannot print __int128; the
        // values in this table fit.
        EXPECT_EQ(RawRatioSum({c.N1}, {c.D1}, {c.N2}, {c.D2}, TRounding::HalfAway).Raw(), c.Away)
            << std::int64_t(c.N1) << "/" << std::int64_t(c.D1) << " + " << std::int64_t(c.N2) << "/"
            << std::int64_t(c.D2);
        EXPECT_EQ(RawRatioSum({c.N1}, {c.D1}, {c.N2}, {c.D2}, TRounding::HalfEven).Raw(), c.Even)
            << std::int64_t(c.N1) << "/" << std::int64_t(c.D1) << " + " << std::int64_t(c.N2) << "/"
            << std::int64_t(c.D2);
    }
    // Products beyond 128 bits on both sides: (10^20 x 10^20 + 1) / 10^30 + 1 / 2 x 10^10.
    EXPECT_EQ(RawRatioSum({RawPow10(20), RawPow10(20)}, {RawPow10(30)}, {1}, {2}, TRounding::HalfAway).Raw(),
              std::int64_t(10000000001));
    // A zero denominator raises the conversion error that callers already handle, where a plain
    // integer division would be undefined.
    EXPECT_THROW(RawRatioSum({1}, {0}, {1}, {1}, TRounding::HalfAway), EConvertError);
}

} // namespace

