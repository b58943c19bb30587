/*
 * Checks number formatting and integer reading against tables of inputs and exact expected texts.
 * Format's specifier tables pass through one shared runner, while pictures, currency layouts,
 * float layouts and integer texts loop inside their own tests. Settings are handed over
 * explicitly, either the English defaults or a variant with a decimal comma and "Rp". One test
 * instead swaps the program-wide settings and must put them back, since they are shared by the
 * whole process.
 */
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Separators and currency layout as an Indonesian company uses them.
TFormatSettings IndonesianFormatSettings()
{
    // Starting from the defaults leaves everything but these five fields English, month and day
    // names included.
    TFormatSettings fs = DefaultFormatSettings();
    fs.DecimalSeparator = u',';
    fs.ThousandSeparator = u'.';
    fs.CurrencyString = QStringLiteral("Rp");
    fs.CurrencyFormat = 2;  // "Rp 1"
    fs.NegCurrFormat = 12;  // "Rp -1"
    return fs;
}

struct FormatCase {
    const char* Fmt;
    // The C++ type written in a row is part of the case: -1 and -1LL give different texts for %u
    // and %x, and 1 is not accepted where 1.0 would be.
    std::vector<TVarRec> Args;
    const char* Expected;
};

// Formats each row with the given settings. A mismatch does not stop the loop, and the trace names
// the format string of the failing row.
void RunFormatCases(const std::vector<FormatCase>& cases, const TFormatSettings& fs)
{
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.Fmt);
        EXPECT_EQ(Format(QString::fromUtf8(c.Fmt), c.Args, fs), QString::fromUtf8(c.Expected));
    }
}

} // namespace

// The precision of an integer is a minimum number of digits, filled with zeros and not counting
// the sign: "%.5d" turns -42 into "-00042". The width is applied afterwards with blanks, so
// "%8.5d" puts two in front of those six characters. A precision below the digit count cuts
// nothing.
TEST(FormatTest, IntegerSpecifiers)
{
    // Unsigned and hexadecimal output show a negative number at the size of its argument: -1 gives
    // 4294967295 or FFFFFFFF, and -1LL the 64-bit forms. Hex digits are capitals for both %x and
    // %X.
    RunFormatCases({
        {"%d", {42}, "42"},
        {"%d", {-42}, "-42"},
        {"[%5d]", {42}, "[   42]"},
        {"[%-5d]", {42}, "[42   ]"},
        {"%.5d", {-42}, "-00042"},
        {"[%8.5d]", {-42}, "[  -00042]"},
        {"%.1d", {123}, "123"},
        {"%d", {std::numeric_limits<long long>::min()}, "-9223372036854775808"},
        {"%d", {std::numeric_limits<unsigned long long>::max()}, "18446744073709551615"},
        {"%u", {-1}, "4294967295"},
        {"%u", {-1LL}, "18446744073709551615"},
        {"%x", {255}, "FF"},
        {"%X", {255}, "FF"},
        {"%.4x", {255}, "00FF"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%x", {-1LL}, "FFFFFFFFFFFFFFFF"},
        {"%D", {7}, "7"},
    }, DefaultFormatSettings());
}

// An explicit index also moves the position from which later specifiers continue. "%1:s %s %0:s
// %s" with a, b, c takes b, then c, goes back to a, and then takes b again.
TEST(FormatTest, TextIndexWidthAndStar)
{
    // A star takes its number from the argument list, and a negative width aligns left. "%*:s"
    // with 1, "x", "y" gives x, because the index counts the star's own argument as number 0. For
    // text the precision is a maximum length. Surplus arguments are ignored.
    RunFormatCases({
        {"%s", {"abc"}, "abc"},
        {"%s", {QStringLiteral("äöü")}, "äöü"},
        {"%.2s", {"abc"}, "ab"},
        {"[%5s]", {"abc"}, "[  abc]"},
        {"[%-5s]", {"abc"}, "[abc  ]"},
        {"[%-5.2s]", {"abc"}, "[ab   ]"},
        {"%s%s", {u'x', 'y'}, "xy"},
        {"%0:s-%1:s-%0:s", {"a", "b"}, "a-b-a"},
        {"%1:s %s %0:s %s", {"a", "b", "c"}, "b c a b"},
        {"[%*d]", {5, 42}, "[   42]"},
        {"[%*d]", {-5, 42}, "[42   ]"},
        {"[%-*.*f]", {8, 1, 2.25}, "[2.3     ]"},
        {"%*:s", {1, "x", "y"}, "x"},
        {"100%%", {}, "100%"},
        {"%5.1f%%", {12.34}, " 12.3%"},
        {"no specifiers", {1, 2}, "no specifiers"},
        {"%p", {reinterpret_cast<const void*>(0x1F)}, "000000000000001F"},
    }, DefaultFormatSettings());
}

// Halves round away from zero, judged by the decimal value as written: 1.005 becomes 1.01 although
// the nearest double lies slightly below it. A result that rounds to zero loses its minus, so
// -0.001 gives "0.00".
TEST(FormatTest, FloatSpecifiers)
{
    // For %e and %g the precision counts significant digits, not decimals: "%.3e" gives 1.23 and
    // an exponent. %g turns to an exponent when the whole part needs more digits than the
    // precision. So 999.7 at three digits rounds up to 1000, which needs four, and gives "1E3".
    // Small values change over between 0.0001 and 0.00001.
    RunFormatCases({
        {"%f", {1.5}, "1.50"},
        {"%.2f", {1.005}, "1.01"},
        {"%.2f", {2.675}, "2.68"},
        {"%.2f", {-2.675}, "-2.68"},
        {"%.0f", {0.5}, "1"},
        {"%.0f", {-0.5}, "-1"},
        {"%.0f", {2.5}, "3"},
        {"%.2f", {-0.001}, "0.00"},
        {"%.3f", {0.0}, "0.000"},
        {"%f", {99.999}, "100.00"},
        {"%f", {1e20}, "1E20"},
        {"%e", {1234.5}, "1.23450000000000E+003"},
        {"%.3e", {-0.000123456}, "-1.23E-004"},
        {"%.1e", {1234.0}, "1E+003"},
        {"%e", {0.0}, "0.00000000000000E+000"},
        {"%g", {1234.5}, "1234.5"},
        {"%g", {0.1 + 0.2}, "0.3"},
        {"%g", {1e15}, "1E15"},
        {"%g", {123456789012345.0}, "123456789012345"},
        {"%g", {0.0001}, "0.0001"},
        {"%g", {0.00001}, "1E-5"},
        {"%.3g", {1234.5}, "1.23E3"},
        {"%.3g", {999.7}, "1E3"},
        {"%g", {0.0}, "0"},
        {"%n", {1234567.891}, "1,234,567.89"},
        {"%.0n", {-1234.5}, "-1,235"},
        {"%n", {999.999}, "1,000.00"},
        {"%n", {12.0}, "12.00"},
        {"%m", {1234.5}, "$1,234.50"},
        {"%m", {-1234.5}, "($1,234.50)"},
        {"%.0m", {1234.5}, "$1,235"},
        {"%f", {std::nan("")}, "NAN"},
        {"%n", {-std::numeric_limits<double>::infinity()}, "-INF"},
    }, DefaultFormatSettings());
}

// FromCurrency takes a 64-bit count of ten-thousandths. The two extreme values have 19 digits,
// more than a double can hold, so a detour through floating point would show in the last places.
TEST(FormatTest, CurrencyArgumentsAreExact)
{
    // Rounding works on the units: -50 is -0.0050 and becomes ($0.01), while -49 is -0.0049 and
    // becomes $0.00 without parentheses. Likewise 10050 is 1.0050 and gives 1.01.
    RunFormatCases({
        {"%.4f", {TVarRec::FromCurrency(std::numeric_limits<long long>::min())}, "-922337203685477.5808"},
        {"%.4n", {TVarRec::FromCurrency(std::numeric_limits<long long>::max())}, "922,337,203,685,477.5807"},
        {"%m", {TVarRec::FromCurrency(123456789)}, "$12,345.68"},
        {"%m", {TVarRec::FromCurrency(-50)}, "($0.01)"},
        {"%m", {TVarRec::FromCurrency(-49)}, "$0.00"},
        {"%f", {TVarRec::FromCurrency(10050)}, "1.01"},
        {"%g", {TVarRec::FromCurrency(12345)}, "1.2345"},
    }, DefaultFormatSettings());
}

// The same specifiers as above change their separators and currency layout through the settings
// alone; the format strings stay as they are.
TEST(FormatTest, ExplicitSettingsDriveSeparatorsAndCurrency)
{
    const TFormatSettings id = IndonesianFormatSettings();
    RunFormatCases({
        {"%n", {1234567.891}, "1.234.567,89"},
        {"%f", {1234.5}, "1234,50"},
        {"%m", {1234.5}, "Rp 1.234,50"},
        {"%m", {-1234.5}, "Rp -1.234,50"},
        {"%g", {0.25}, "0,25"},
    }, id);

    TFormatSettings noGrouping = DefaultFormatSettings();
    // A null character as thousand separator switches grouping off, and no stray character is
    // written between the digits.
    noGrouping.ThousandSeparator = QChar();
    EXPECT_EQ(Format(QStringLiteral("%n"), {1234567.0}, noGrouping), QStringLiteral("1234567.00"));
}

// The layout codes fix where the sign or parentheses, the currency string and the blank go.
// Negative amounts have sixteen, 0 to 15, and positive amounts four, 0 to 3. The tables cover both
// ranges completely.
TEST(FormatTest, NegativeCurrencyLayouts)
{
    const struct {
        int NegCurrFormat;
        const char* Expected;
    } cases[] = {
        {0, "($1.50)"}, {1, "-$1.50"}, {2, "$-1.50"}, {3, "$1.50-"}, {4, "(1.50$)"}, {5, "-1.50$"},
        {6, "1.50-$"}, {7, "1.50$-"}, {8, "-1.50 $"}, {9, "-$ 1.50"}, {10, "1.50 $-"}, {11, "$ 1.50-"},
        {12, "$ -1.50"}, {13, "1.50- $"}, {14, "($ 1.50)"}, {15, "(1.50 $)"},
    };
    for (const auto& c : cases) {
        // Fresh defaults in each round keep the layout code as the one difference between rows.
        TFormatSettings fs = DefaultFormatSettings();
        fs.NegCurrFormat = c.NegCurrFormat;
        EXPECT_EQ(Format(QStringLiteral("%m"), {-1.5}, fs), QString::fromUtf8(c.Expected)) << c.NegCurrFormat;
    }
    const struct {
        int CurrencyFormat;
        const char* Expected;
    } positive[] = {{0, "$1.50"}, {1, "1.50$"}, {2, "$ 1.50"}, {3, "1.50 $"}};
    for (const auto& c : positive) {
        TFormatSettings fs = DefaultFormatSettings();
        fs.CurrencyFormat = c.CurrencyFormat;
        EXPECT_EQ(Format(QStringLiteral("%m"), {1.5}, fs), QString::fromUtf8(c.Expected)) << c.CurrencyFormat;
    }
}

// Two messages are told apart: one for a malformed specifier or an argument of the wrong kind, the
// other for too few arguments. Both quote the complete format string, not just the failing
// specifier.
TEST(FormatTest, BadFormatsAndArgumentsRaiseConvertError)
{
    // Numbers are not converted between kinds: an integer is refused by %f and a double by %d. A
    // star needs an integer, so the text "5" does not serve as a width. An excessive width is
    // refused as well.
    const struct {
        const char* Fmt;
        std::vector<TVarRec> Args;
        const char* Message;
    } cases[] = {
        {"%d", {"x"}, "Format '%d' invalid or incompatible with argument"},
        {"%d", {1.5}, "Format '%d' invalid or incompatible with argument"},
        {"%s", {1}, "Format '%s' invalid or incompatible with argument"},
        {"%f", {1}, "Format '%f' invalid or incompatible with argument"},
        {"%x", {2.0}, "Format '%x' invalid or incompatible with argument"},
        {"%p", {1}, "Format '%p' invalid or incompatible with argument"},
        {"Total %k", {1}, "Format 'Total %k' invalid or incompatible with argument"},
        {"50%", {}, "Format '50%' invalid or incompatible with argument"},
        {"%5", {1}, "Format '%5' invalid or incompatible with argument"},
        {"%*d", {"5", 1}, "Format '%*d' invalid or incompatible with argument"},
        {"%99999999d", {1}, "Format '%99999999d' invalid or incompatible with argument"},
        {"%d %d", {1}, "No argument for format '%d %d'"},
        {"%2:s", {"a", "b"}, "No argument for format '%2:s'"},
        {"%*d", {}, "No argument for format '%*d'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Fmt);
        try {
            Format(QString::fromUtf8(c.Fmt), c.Args, DefaultFormatSettings());
            // Reached only when Format returned normally, which is itself the failure.
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.Message));
        }
    }
}

TEST(FormatTest, OverloadsWithoutSettingsUseTheProgramWideSettings)
{
    // A copy, not a reference: FormatSettings() hands out the shared object, which the next line
    // overwrites.
    const TFormatSettings saved = FormatSettings();
    FormatSettings() = IndonesianFormatSettings();
    // The results are collected under the changed settings and compared after the restore. The
    // comma in "1,3" and the grouping point in "1.234,50" can thus only come from the program-wide
    // settings.
    const QString formatted = Format(QStringLiteral("%.1f|%s"), {1.25, QStringLiteral("a") + QStringLiteral("b")});
    const QString floated = FormatFloat(QStringLiteral("#,##0.00"), 1234.5);
    const QString general = FloatToStr(1.5);
    FormatSettings() = saved;

    EXPECT_EQ(formatted, QStringLiteral("1,3|ab"));
    EXPECT_EQ(floated, QStringLiteral("1.234,50"));
    EXPECT_EQ(general, QStringLiteral("1,5"));
    // The point shows that the settings in force before the test are back.
    EXPECT_EQ(Format(QStringLiteral("%.1f"), {1.25}), QStringLiteral("1.3"));
}

// Other tests rely on these defaults for their expected texts. The name arrays count from zero, so
// index 11 is December and index 6 Saturday.
TEST(FormatTest, DefaultSettingsAreEnglish)
{
    const TFormatSettings fs = DefaultFormatSettings();
    EXPECT_EQ(fs.DecimalSeparator, u'.');
    EXPECT_EQ(fs.ThousandSeparator, u',');
    EXPECT_EQ(fs.CurrencyDecimals, 2);
    EXPECT_EQ(fs.DateSeparator, u'/');
    EXPECT_EQ(fs.TimeSeparator, u':');
    EXPECT_EQ(fs.LongMonthNames[0], QStringLiteral("January"));
    EXPECT_EQ(fs.ShortMonthNames[11], QStringLiteral("Dec"));
    EXPECT_EQ(fs.LongDayNames[0], QStringLiteral("Sunday"));
    EXPECT_EQ(fs.ShortDayNames[6], QStringLiteral("Sat"));
}

// A picture can hold sections for positive, negative and zero values, divided by semicolons
// outside quotes. The section follows the rounded value: 0.004 at two decimals counts as zero.
// Without a zero section, -0.004 uses the first one and shows no minus. An empty negative section
// falls back to the first with a minus in front.
TEST(FormatFloatTest, Pictures)
{
    // A 0 forces a digit and a # drops it when not needed, so 0.5 gives ".5" with "#.##". Surplus
    // whole digits are not cut: "00" still shows 12345. Literals may stand between digits, as 1234
    // in "00-00" gives "12-34". The minus comes before literal text, as in "-$5.00".
    const struct {
        const char* Fmt;
        double Value;
        const char* Expected;
    } cases[] = {
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0.00", 0.5, "0.50"},
        {"#,##0.00", -1234.5, "-1,234.50"},
        {"#,##0.00;(#,##0.00);Zero", -1234.5, "(1,234.50)"},
        {"#,##0.00;(#,##0.00);Zero", 1234.5, "1,234.50"},
        {"#,##0.00;(#,##0.00);Zero", 0.0, "Zero"},
        {"#,##0.00;(#,##0.00);Zero", 0.004, "Zero"},
        {"#,##0.00;(#,##0.00);Zero", -0.004, "Zero"},
        {"#,##0.00;(#,##0.00)", -0.004, "0.00"},
        {"#,##0.00;;Zero", -5.0, "-5.00"},
        {"0.00", 1.005, "1.01"},
        {"0.00", -1.005, "-1.01"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"#,##0", -0.4, "0"},
        {"0.##", 1.0, "1"},
        {"0.##", 1.5, "1.5"},
        {"0.0#", 1.0, "1.0"},
        {"#.##", 0.5, ".5"},
        {"#", 0.0, ""},
        {"000", 7.0, "007"},
        {"00-00", 1234.0, "12-34"},
        {"00", 12345.0, "12345"},
        {"#,#", 1234567.0, "1,234,567"},
        {".00", 12.5, "12.50"},
        {"0.00E+00", 1234.0, "1.23E+03"},
        {"0.00E-00", 1234.0, "1.23E03"},
        {"0.00E+00", 0.000123, "1.23E-04"},
        {"0.00e-0", 0.000123, "1.23e-4"},
        {"00.0E+0", 1234.0, "12.3E+2"},
        {"0.0E+00", 0.0, "0.0E+00"},
        {"0.00E+00", 9.999, "1.00E+01"},
        {"\"Rp \"#,##0", 1500.0, "Rp 1,500"},
        {"#,##0 'kg'", 12.0, "12 kg"},
        {"'a;b' 0", 3.0, "a;b 3"},
        {"$#,##0.00", -5.0, "-$5.00"},
        {"0.0", 0.05, "0.1"},
        {"0.0", 0.04999, "0.0"},
        {"0.00", 1e20, "1E20"},
        {"", 1.5, "1.5"},
    };
    // In the exponent rows E+ writes a plus sign and E- leaves it out. The whole places set the
    // scale, so "00.0E+0" shows 1234 as 12.3E+2. Rounding can carry into the exponent: 9.999
    // becomes 1.00E+01.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Fmt);
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.Fmt), c.Value, DefaultFormatSettings()), QString::fromUtf8(c.Expected))
            << c.Value;
    }
}

TEST(FormatFloatTest, SeparatorsComeFromTheSettings)
{
    const TFormatSettings id = IndonesianFormatSettings();
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234.5, id), QStringLiteral("1.234,50"));
    // The decimal comma applies to the mantissa as well, while the exponent part keeps its form.
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00E+00"), 1234.0, id), QStringLiteral("1,23E+03"));
}

// FormatCurrUnits takes ten-thousandths as a 64-bit integer, so the largest value keeps its four
// decimals.
TEST(FormatFloatTest, FixedPointAmountsAreExact)
{
    const TFormatSettings fs = DefaultFormatSettings();
    EXPECT_EQ(FormatCurrUnits(QStringLiteral("#,##0.0000"), 9223372036854775807LL, fs),
              QStringLiteral("922,337,203,685,477.5807"));
    EXPECT_EQ(FormatCurrUnits(QStringLiteral("#,##0.00"), 10050, fs), QStringLiteral("1.01"));
    // -10049 is -1.0049. It rounds to 1.00, which is not zero, so the negative section applies.
    EXPECT_EQ(FormatCurrUnits(QStringLiteral("#,##0.00;(#,##0.00)"), -10049, fs), QStringLiteral("(1.00)"));
    EXPECT_EQ(FormatCurrUnits(QString(), -12345678, fs), QStringLiteral("-1234.5678"));
}

// The general layout keeps 15 significant digits, which hides binary noise: 0.1 + 0.2 gives "0.3".
// The last digit is rounded, so 2/3 ends in 7.
TEST(FloatToStrTest, GeneralAndOtherLayouts)
{
    const TFormatSettings fs = DefaultFormatSettings();
    const struct {
        double Value;
        const char* Expected;
    } general[] = {
        {0.0, "0"}, {1.5, "1.5"}, {-1234.5678, "-1234.5678"}, {1e15, "1E15"}, {123456789012345.0, "123456789012345"},
        {0.1 + 0.2, "0.3"}, {1e-5, "1E-5"}, {0.0001, "0.0001"}, {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"}, {-2.5e-10, "-2.5E-10"},
    };
    for (const auto& c : general)
        EXPECT_EQ(FloatToStr(c.Value, fs), QString::fromUtf8(c.Expected)) << c.Value;

    EXPECT_EQ(FloatToStrF(1234.567, TFloatFormat::ffFixed, 15, 2, fs), QStringLiteral("1234.57"));
    EXPECT_EQ(FloatToStrF(1234.567, TFloatFormat::ffNumber, 15, 1, fs), QStringLiteral("1,234.6"));
    EXPECT_EQ(FloatToStrF(-1234.567, TFloatFormat::ffCurrency, 15, 2, fs), QStringLiteral("($1,234.57)"));
    // The two numbers change meaning with the layout. Here 4 counts the mantissa's digits and 2 is
    // the least number of exponent digits, giving "1.235E+03". In the fixed layout they are
    // significant digits and decimals.
    EXPECT_EQ(FloatToStrF(1234.567, TFloatFormat::ffExponent, 4, 2, fs), QStringLiteral("1.235E+03"));
    EXPECT_EQ(FloatToStrF(1234.567, TFloatFormat::ffGeneral, 3, 2, fs), QStringLiteral("1.23E03"));
    // Five whole digits do not fit a precision of 3, so the fixed layout gives way to an exponent.
    EXPECT_EQ(FloatToStrF(12345.0, TFloatFormat::ffFixed, 3, 2, fs), QStringLiteral("1.23E4"));
}

// Leading blanks and tabs are accepted, trailing ones are not. A $ or 0x starts a hexadecimal
// number, which may fill all 32 bits: $FFFFFFFF reads as -1, and one more digit is refused. A sign
// may stand before the $, so "-$10" is -16.
TEST(IntegerTextTest, ConversionsFollowTheIntegerTextRules)
{
    // The smallest int is written as -2147483647 - 1 because 2147483648 by itself does not fit an
    // int.
    const struct {
        const char* Text;
        bool Valid;
        int Value;
    } cases[] = {
        {"12", true, 12},          {"  12", true, 12},       {"\t-12", true, -12},   {"+7", true, 7},
        {"$FF", true, 255},        {"-$10", true, -16},      {"0x1f", true, 31},     {"$FFFFFFFF", true, -1},
        {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1}, {"007", true, 7},
        {"2147483648", false, 0},  {"-2147483649", false, 0}, {"$100000000", false, 0}, {"12 ", false, 0},
        {"", false, 0},            {"1a", false, 0},         {"$", false, 0},        {"-", false, 0},
        {"1.5", false, 0},         {"0x", false, 0},         {"- 1", false, 0},      {"$G", false, 0},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.Text);
        SCOPED_TRACE(c.Text);
        // No row expects -99, so a value left untouched cannot pass for a converted one.
        int value = -99;
        EXPECT_EQ(TryStrToInt(text, value), c.Valid);
        EXPECT_EQ(StrToIntDef(text, -99), c.Valid ? c.Value : -99);
        if (c.Valid) {
            EXPECT_EQ(value, c.Value);
            EXPECT_EQ(StrToInt(text), c.Value);
        } else {
            try {
                StrToInt(text);
                ADD_FAILURE() << "no exception";
            } catch (const EConvertError& e) {
                // The message quotes the text exactly as given, blanks included.
                EXPECT_EQ(e.Message(), u'\'' + text + QStringLiteral("' is not a valid integer value"));
            }
        }
    }

    // The system's own integer texts: decimal digits only.
    const struct {
        // Unlike the functions above, this family accepts blanks on both sides and refuses
        // hexadecimal forms.
        const char* Text;
        bool Valid;
        int Value;
    } plain[] = {
        {"12", true, 12},   {" -12 ", true, -12}, {"+7", true, 7},     {"2147483647", true, 2147483647},
        {"1.5", false, 0},  {"0x10", false, 0},   {"$10", false, 0},   {"-$10", false, 0}, {"1e3", false, 0},
        {"", false, 0},     {"2147483648", false, 0}, {"1 2", false, 0},
    };
    for (const auto& c : plain) {
        SCOPED_TRACE(std::string("plain ") + c.Text);
        const QString text = QString::fromUtf8(c.Text);
        int value = -99;
        std::int64_t wideValue = -99;
        EXPECT_EQ(TryDecimalStrToInt(text, value), c.Valid);
        // 2147483648 is the one row where the sizes differ: too large for an int, valid in 64
        // bits. The text is wrapped in std::string because comparing two char pointers would
        // compare addresses.
        EXPECT_EQ(TryDecimalStrToInt64(text, wideValue), c.Valid || std::string(c.Text) == "2147483648");
        if (c.Valid) {
            EXPECT_EQ(value, c.Value);
            EXPECT_EQ(DecimalStrToInt(text), c.Value);
        } else {
            EXPECT_THROW(DecimalStrToInt(text), EConvertError);
        }
    }

    // With 64 bits to fill, eight F's are the positive 4294967295, and sixteen are needed for -1.
    // A seventeenth hex digit is refused.
    const struct {
        const char* Text;
        bool Valid;
        long long Value;
    } wide[] = {
        {"9223372036854775807", true, std::numeric_limits<long long>::max()},
        {"-9223372036854775808", true, std::numeric_limits<long long>::min()},
        {"$FFFFFFFFFFFFFFFF", true, -1},
        {"$FFFFFFFF", true, 4294967295LL},
        {"9223372036854775808", false, 0},
        {"$10000000000000000", false, 0},
    };
    for (const auto& c : wide) {
        SCOPED_TRACE(c.Text);
        std::int64_t value = 0;
        EXPECT_EQ(TryStrToInt64(QString::fromUtf8(c.Text), value), c.Valid);
        EXPECT_EQ(StrToInt64Def(QString::fromUtf8(c.Text), 5), c.Valid ? c.Value : 5);
    }
    EXPECT_THROW(StrToInt64(QStringLiteral("x")), EConvertError);

    EXPECT_EQ(IntToStr(-42), QStringLiteral("-42"));
    EXPECT_EQ(IntToStr(std::numeric_limits<long long>::min()), QStringLiteral("-9223372036854775808"));
    EXPECT_EQ(IntToHex(255, 4), QStringLiteral("00FF"));
    // The digit count is a minimum, and the number is shown at 64 bits, so -1 gives sixteen F's
    // despite the 2.
    EXPECT_EQ(IntToHex(-1, 2), QStringLiteral("FFFFFFFFFFFFFFFF"));
}
