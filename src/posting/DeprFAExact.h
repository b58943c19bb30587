#pragma once
// The exact numbers of depreciation. Every figure of a depreciation run (the yearly amount of a
// method, its share of a slice of months, the book value replayed year by year) is an exact
// fraction of whole numbers: nothing is rounded on the way, and a figure is brought to four
// decimals once, half to even, when it is written as an amount. The declining method multiplies
// the book value by the same fraction once a year, so its numbers outgrow any fixed width; they
// are held in as many digits as they need.

#include "rtl/Currency.h"

#include <QtCore/QVarLengthArray>
#include <cstdint>

// A whole number of any size: sign and magnitude, 32-bit limbs, lowest first, no leading zero
// limb (zero has none).
class TDeprInteger {
public:
    TDeprInteger() = default;
    TDeprInteger(std::int64_t v);

    bool IsZero() const { return FLimbs.isEmpty(); }
    bool IsNegative() const { return FNegative; }
    TDeprInteger Abs() const;
    friend TDeprInteger operator+(const TDeprInteger& a, const TDeprInteger& b);
    friend TDeprInteger operator-(const TDeprInteger& a, const TDeprInteger& b);
    friend TDeprInteger operator*(const TDeprInteger& a, const TDeprInteger& b);
    TDeprInteger operator-() const;
    // Truncated quotient and remainder (the remainder takes the dividend's sign); divisor not 0.
    static void DivMod(const TDeprInteger& a, const TDeprInteger& b, TDeprInteger& q, TDeprInteger& r);
    static TDeprInteger Gcd(TDeprInteger a, TDeprInteger b);
    friend int Compare(const TDeprInteger& a, const TDeprInteger& b);
    bool IsOdd() const { return !FLimbs.isEmpty() && (FLimbs[0] & 1u); }
    // The value when it fits 64 bits; raises the out-of-range error otherwise.
    std::int64_t ToInt64() const;

    using TLimbs = QVarLengthArray<std::uint32_t, 8>;

private:
    TLimbs FLimbs;
    bool FNegative = false;
    void Trim();
};

// An exact fraction: numerator and a positive denominator without a common factor.
class TDeprExact {
public:
    TDeprExact() : FDen(1) {}
    TDeprExact(int v) : FNum(v), FDen(1) {}
    static TDeprExact Of(Currency amount);
    static TDeprExact Ratio(std::int64_t num, std::int64_t den);

    bool IsZero() const { return FNum.IsZero(); }
    friend TDeprExact operator+(const TDeprExact& a, const TDeprExact& b);
    friend TDeprExact operator-(const TDeprExact& a, const TDeprExact& b);
    friend TDeprExact operator*(const TDeprExact& a, const TDeprExact& b);
    friend TDeprExact operator/(const TDeprExact& a, const TDeprExact& b);
    TDeprExact& operator+=(const TDeprExact& b) { return *this = *this + b; }
    TDeprExact& operator-=(const TDeprExact& b) { return *this = *this - b; }
    friend int Compare(const TDeprExact& a, const TDeprExact& b);
    friend bool operator<(const TDeprExact& a, const TDeprExact& b) { return Compare(a, b) < 0; }
    friend bool operator>(const TDeprExact& a, const TDeprExact& b) { return Compare(a, b) > 0; }
    friend bool operator==(const TDeprExact& a, const TDeprExact& b) { return Compare(a, b) == 0; }
    // The value at four decimals, half to even; raises the out-of-range error when it does not fit.
    Currency ToCurrency() const;
    // The whole number nearest to the value, half to even.
    std::int64_t RoundedInteger() const;

private:
    TDeprExact(TDeprInteger num, TDeprInteger den);
    TDeprInteger FNum, FDen;
};
