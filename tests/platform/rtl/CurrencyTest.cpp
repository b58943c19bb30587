// Fixed-point amounts: text, exact arithmetic with half-to-even rounding, conversions and range.
#include "rtl/Currency.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Lets the tables below state amounts as decimal text, so no amount passes through a binary
// double. Text that is no amount raises EConvertError.
Currency CurrencyTestValue(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }

// The raw value counts ten-thousandths: 12.34 is 123400. The last two rows are the ends of
// int64_t, and the negative end reaches one unit further than the positive one.
TEST(Currency, ParsesAndPrintsPlainText)
{
    struct Case { const char* text; int64_t raw; const char* printed; };
    const Case cases[] = {
        {"0", 0, "0"}, {"1", 10000, "1"}, {"-0.0001", -1, "-0.0001"}, {"1234.5", 12345000, "1234.5"},
        {"+7.25", 72500, "7.25"}, {" 12.3400 ", 123400, "12.34"},
        {"922337203685477.5807", std::numeric_limits<int64_t>::max(), "922337203685477.5807"},
        {"-922337203685477.5808", std::numeric_limits<int64_t>::min(), "-922337203685477.5808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Currency v = CurrencyTestValue(c.text);
        EXPECT_EQ(v.Raw(), c.raw);
        EXPECT_EQ(v.ToString(), QString::fromLatin1(c.printed));
    }
}

// Text with more than four decimals is refused, not rounded, and so are exponents and the comma.
// The long number is one unit above the largest amount.
TEST(Currency, RejectsTextThatIsNoAmount)
{
    for (const char* bad : {"", "-", "1,5", "1.23456", "12a", "1.2.3", "922337203685477.5808", "1e3"}) {
        SCOPED_TRACE(bad);
        // A start value that no row could produce by accident shows that a failed read leaves the
        // output untouched.
        Currency out = Currency(5);
        EXPECT_FALSE(Currency::TryFromString(QString::fromLatin1(bad), out));
        EXPECT_EQ(out, Currency(5));
        EXPECT_THROW(Currency::FromString(QString::fromLatin1(bad)), EConvertError);
    }
}

// A tie goes to the even fourth decimal, and the sign does not matter. Traced in raw units: 10001
// * 5000 / 10000 = 5000.5 becomes 5000, while 10003 * 5000 / 10000 = 5001.5 becomes 5002.
TEST(Currency, MultipliesAndDividesRoundingTheFifthDecimalHalfToEven)
{
    struct Case { const char* a; char op; const char* b; const char* expected; };
    const Case cases[] = {
        {"1.0001", '*', "0.5", "0.5"},      // 0.50005 -> even 0.5000
        {"1.0003", '*', "0.5", "0.5002"},   // 0.50015 -> even 0.5002
        {"-1.0003", '*', "0.5", "-0.5002"},
        {"12.5", '*', "3", "37.5"},
        {"1", '/', "3", "0.3333"},
        {"2", '/', "3", "0.6667"},
        {"0.0001", '/', "2", "0"},          // 0.00005 -> even 0
        {"0.0003", '/', "2", "0.0002"},     // 0.00015 -> even 0.0002
        {"-0.0003", '/', "2", "-0.0002"},
        {"100", '/', "-8", "-12.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + c.op + c.b);
        // Whatever is not '*' divides, so a new operator in the table needs a branch here.
        const Currency r = c.op == '*' ? CurrencyTestValue(c.a) * CurrencyTestValue(c.b) : CurrencyTestValue(c.a) / CurrencyTestValue(c.b);
        EXPECT_EQ(r, CurrencyTestValue(c.expected));
    }
}

// Results beyond the range must raise instead of wrapping round. Dividing by 0.5 doubles the
// amount and overflows just as the multiplication does. Division by zero is checked as the general
// Exception, not as EConvertError.
TEST(Currency, OverflowAndDivisionByZeroRaise)
{
    const Currency big = Currency::FromRaw(std::numeric_limits<int64_t>::max());
    EXPECT_THROW(big * Currency(2), EConvertError);
    EXPECT_THROW(big / CurrencyTestValue("0.5"), EConvertError);
    EXPECT_THROW(Currency(1) / Currency(0), Exception);
    EXPECT_THROW(Currency::FromDouble(1e300), EConvertError);
    // With scale 0 the value counts whole units and has to be multiplied by 10000, which no longer
    // fits.
    EXPECT_THROW(Currency::FromScaled(std::numeric_limits<int64_t>::max(), 0), EConvertError);
    EXPECT_THROW(Currency::FromExtended(1e20L), EConvertError);
}

TEST(Currency, AdditionAndSubtractionRaiseOutOfRange)
{
    const Currency max = Currency::FromRaw(std::numeric_limits<int64_t>::max());
    const Currency min = Currency::FromRaw(std::numeric_limits<int64_t>::min());
    const Currency unit = Currency::FromRaw(1);
    // The table holds operations as data, so that one loop can check both the raising and the
    // passing cases.
    enum class Op { Add, Sub, AddAssign, SubAssign, Negate, Units };  // Units: Currency(a.Raw()) as whole units
    struct Case { Currency a; Op op; Currency b; bool raises; Currency expected; };
    // The edges lie one unit apart. Negating the minimum fails because int64_t has no positive
    // counterpart for it, and 1 - min fails for the same reason. For whole units the factor is
    // 10000: 922337203685478 would give 9223372036854780000, above the limit of
    // 9223372036854775807, while 922337203685477 gives 9223372036854770000 and fits.
    const Case cases[] = {
        {max, Op::Add, unit, true, {}},          {min, Op::Sub, unit, true, {}},
        {max, Op::AddAssign, max, true, {}},     {min, Op::SubAssign, max, true, {}},
        {unit, Op::Sub, min, true, {}},          {min, Op::Negate, {}, true, {}},
        {max, Op::Sub, unit, false, Currency::FromRaw(std::numeric_limits<int64_t>::max() - 1)},
        {min, Op::Add, max, false, Currency::FromRaw(-1)},
        {max, Op::Negate, {}, false, Currency::FromRaw(-std::numeric_limits<int64_t>::max())},
        {Currency(2), Op::AddAssign, CurrencyTestValue("0.5"), false, CurrencyTestValue("2.5")},
        {Currency::FromRaw(922337203685478), Op::Units, {}, true, {}},
        {Currency::FromRaw(-922337203685478), Op::Units, {}, true, {}},
        {Currency::FromRaw(std::numeric_limits<int64_t>::min()), Op::Units, {}, true, {}},
        {Currency::FromRaw(922337203685477), Op::Units, {}, false, Currency::FromRaw(9223372036854770000)},
        {Currency::FromRaw(-922337203685477), Op::Units, {}, false, Currency::FromRaw(-9223372036854770000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.a.ToString() + QStringLiteral(" op%1 ").arg(int(c.op)) + c.b.ToString()).toStdString());
        const auto run = [&c] {
            // The assigning operators work on this copy, since the row itself is const.
            Currency r = c.a;
            switch (c.op) {
            case Op::Add: return c.a + c.b;
            case Op::Sub: return c.a - c.b;
            case Op::AddAssign: r += c.b; return r;
            case Op::SubAssign: r -= c.b; return r;
            case Op::Negate: return -c.a;
            case Op::Units: return Currency(c.a.Raw());
            }
            return r;
        };
        if (c.raises) {
            // A plain EXPECT_THROW would not look at the message, which must be the same for each
            // raising operation.
            try {
                run();
                ADD_FAILURE() << "no error";
            } catch (const EConvertError& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Currency value out of range"));
            }
        } else {
            EXPECT_EQ(run(), c.expected);
        }
    }
}

TEST(Currency, FromDoubleAndExtendedRoundToTenThousandthsHalfToEven)
{
    struct Case { long double v; int64_t raw; };
    const Case cases[] = {
        {0.0, 0}, {1.5, 15000}, {0.00005L, 0}, {0.00015L, 2}, {-0.00015L, -2}, {2.71828L, 27183}, {-1234.56789L, -12345679},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(double(c.v));
        EXPECT_EQ(Currency::FromExtended(c.v).Raw(), c.raw);
    }
    EXPECT_EQ(Currency::FromDouble(0.5).Raw(), 5000);
    // The double nearest to -19.99 is not exact, so cutting off instead of rounding could lose a
    // unit here.
    EXPECT_EQ(Currency::FromDouble(-19.99).Raw(), -199900);
}

// The scale says how many decimals the integer holds: 123 with scale 2 is 1.23, raw 12300. Above
// four decimals digits are lost and ties go to even: 12345 with scale 5 is raw 1234.5 and becomes
// 1234, while 12355 becomes 1236.
TEST(Currency, FromScaledAndToScaledFollowTheColumnScale)
{
    struct Case { int64_t value; int decimals; int64_t raw; };
    const Case cases[] = {
        {123, 0, 1230000}, {123, 2, 12300}, {-5, 4, -5}, {12345, 5, 1234}, {12355, 5, 1236}, {-12345, 5, -1234}, {15, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Currency::FromScaled(c.value, c.decimals).Raw(), c.raw);
    }
    EXPECT_EQ(CurrencyTestValue("1.2345").ToScaled(2), 123);
    // Going out follows the same rule: 1.2355 with three decimals is 1235.5 and becomes 1236.
    EXPECT_EQ(CurrencyTestValue("1.2355").ToScaled(3), 1236);
    EXPECT_EQ(CurrencyTestValue("-1.5").ToScaled(6), -1500000);
}

// Here ties move away from zero, unlike the operators above: 2.5 becomes 3, where half to even
// would give 2. The digits are judged in one step: 1.0049 to two decimals is 1, whereas rounding
// first to 1.005 and then again would give 1.01.
TEST(Currency, RoundedAwayAndFractionTests)
{
    struct Case { const char* v; int decimals; const char* expected; };
    const Case cases[] = {
        {"2.5", 0, "3"}, {"-2.5", 0, "-3"}, {"2.4999", 0, "2"}, {"1.005", 2, "1.01"}, {"-1.005", 2, "-1.01"},
        {"1.0049", 2, "1"}, {"7.1234", 4, "7.1234"}, {"7.1235", 3, "7.124"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(CurrencyTestValue(c.v).RoundedAway(c.decimals), CurrencyTestValue(c.expected));
    }
    EXPECT_TRUE(CurrencyTestValue("1.0001").HasFraction());
    EXPECT_FALSE(CurrencyTestValue("-3").HasFraction());
}

// The same text can be a number or not, depending on the settings: "1,25" is read with the comma
// settings and refused with the default ones. Spaces around the number and an exponent are
// accepted, but an exponent without digits is not.
TEST(StrToFloat, ReadsNumbersWithTheSettingsDecimalMark)
{
    TFormatSettings comma = DefaultFormatSettings();
    comma.DecimalSeparator = u',';
    long double v = 0;
    EXPECT_TRUE(TryStrToFloat(QStringLiteral(" -12.5 "), v, DefaultFormatSettings()));
    EXPECT_EQ(v, -12.5L);
    EXPECT_TRUE(TryStrToFloat(QStringLiteral("1,25"), v, comma));
    EXPECT_EQ(v, 1.25L);
    EXPECT_TRUE(TryStrToFloat(QStringLiteral("2E3"), v, DefaultFormatSettings()));
    EXPECT_EQ(v, 2000.0L);
    for (const char* bad : {"", "1,25", "1.2.3", "abc", "1e", "--1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(TryStrToFloat(QString::fromLatin1(bad), v, DefaultFormatSettings()));
    }
    EXPECT_THROW(StrToFloat(QStringLiteral("x"), DefaultFormatSettings()), EConvertError);
}

} // namespace
