#pragma once
// Fixed-point money: a signed 64-bit count of ten-thousandths (a rate of 1 is 10000).
// Arithmetic is exact; multiplication and division round the fifth decimal half to even.
// Whole units beyond the range, addition, subtraction, negation, multiplication and division
// raise EConvertError when the result leaves the range.

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <compare>
#include <cstdint>
#include <limits>

class TResString;
// The refusal of an amount beyond what a Currency holds ("Currency value out of range"): a
// program-wide text, so that the message tables show it in the installation's language.
extern TResString SCurrencyOutOfRange;

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() noexcept = default;
    constexpr Currency(int v) noexcept : FValue(int64_t(v) * Scale) {}
    // Whole units; raises EConvertError beyond 922337203685477 either way.
    constexpr Currency(int64_t v)
    {
        if (__builtin_mul_overflow(v, Scale, &FValue)) RaiseOutOfRange();
    }

    // From the raw count of ten-thousandths.
    static constexpr Currency FromRaw(int64_t raw) noexcept { Currency c; c.FValue = raw; return c; }
    // From a double, rounded to four decimals half to even; raises EConvertError out of range.
    static Currency FromDouble(double v);
    // From an integer value with the given number of decimals (a column's scale), exact
    // when scale <= 4, rounded half to even otherwise.
    static Currency FromScaled(int64_t value, int decimals);
    // Parses "-1234.5678" (with '.' as the decimal mark, no thousands marks);
    // raises EConvertError for anything else or more than four decimals.
    static Currency FromString(const QString& text);
    static bool TryFromString(const QString& text, Currency& out) noexcept;

    constexpr int64_t Raw() const noexcept { return FValue; }
    double ToDouble() const noexcept { return double(FValue) / Scale; }
    // The value as an integer count of units of 10^-decimals (for a column of that scale).
    int64_t ToScaled(int decimals) const;
    // Plain text with '.' and as few decimals as needed: "1234.5", "-0.0001", "0".
    QString ToString() const;
    // Whole part, truncated towards zero.
    constexpr int64_t Trunc() const noexcept { return FValue / Scale; }
    // True when the value has a fraction of a unit.
    constexpr bool HasFraction() const noexcept { return FValue % Scale != 0; }
    // Rounded to 0-4 decimals with halves away from zero (2.5 -> 3, -2.5 -> -3); exact.
    Currency RoundedAway(int decimals) const;

    // The 80-bit extended value that intermediate arithmetic works in.
    long double ToExtended() const noexcept { return (long double)FValue / Scale; }
    // An extended value back to a currency: nearest ten-thousandth, ties to even;
    // raises EConvertError out of range.
    static Currency FromExtended(long double v);

    constexpr Currency operator-() const
    {
        if (FValue == std::numeric_limits<int64_t>::min()) RaiseOutOfRange();
        return FromRaw(-FValue);
    }
    constexpr Currency operator+(Currency o) const
    {
        int64_t r = 0;
        if (__builtin_add_overflow(FValue, o.FValue, &r)) RaiseOutOfRange();
        return FromRaw(r);
    }
    constexpr Currency operator-(Currency o) const
    {
        int64_t r = 0;
        if (__builtin_sub_overflow(FValue, o.FValue, &r)) RaiseOutOfRange();
        return FromRaw(r);
    }
    Currency operator*(Currency o) const;
    Currency operator/(Currency o) const;
    constexpr Currency& operator+=(Currency o) { return *this = *this + o; }
    constexpr Currency& operator-=(Currency o) { return *this = *this - o; }
    Currency& operator*=(Currency o) { return *this = *this * o; }
    Currency& operator/=(Currency o) { return *this = *this / o; }
    constexpr auto operator<=>(const Currency&) const noexcept = default;
    constexpr bool operator==(const Currency&) const noexcept = default;

private:
    // Raises EConvertError "Currency value out of range".
    [[noreturn]] static void RaiseOutOfRange();

    int64_t FValue = 0;
};

Q_DECLARE_METATYPE(Currency)
