#include "ExactAmount.h"
#include "rtl/ResString.h"

#include "rtl/SysUtils.h"

#include <array>
#include <cstdint>

namespace {

using u128 = unsigned __int128;
using u64 = std::uint64_t;

// An unsigned 256-bit number as four 64-bit limbs, lowest first.
struct U256 {
    std::array<u64, 4> L{};
};

[[noreturn]] void OutOfRange()
{
    throw EConvertError(SCurrencyOutOfRange.Text());
}

U256 MulSmall(const U256& a, u64 b)
{
    U256 r;
    u128 carry = 0;
    for (int i = 0; i < 4; ++i) {
        const u128 p = u128(a.L[size_t(i)]) * b + carry;
        r.L[size_t(i)] = u64(p);
        carry = p >> 64;
    }
    if (carry != 0)
        OutOfRange();
    return r;
}

U256 Add(const U256& a, const U256& b)
{
    U256 r;
    u128 carry = 0;
    for (int i = 0; i < 4; ++i) {
        const u128 s = u128(a.L[size_t(i)]) + b.L[size_t(i)] + carry;
        r.L[size_t(i)] = u64(s);
        carry = s >> 64;
    }
    if (carry != 0)
        OutOfRange();
    return r;
}

U256 Mul(const U256& a, u128 b)
{
    const U256 low = MulSmall(a, u64(b));
    const u64 high = u64(b >> 64);
    if (high == 0)
        return low;
    U256 shifted = MulSmall(a, high);
    if (shifted.L[3] != 0)
        OutOfRange();
    shifted.L = {0, shifted.L[0], shifted.L[1], shifted.L[2]};
    return Add(low, shifted);
}

// Quotient and remainder of a 256-bit number by a divisor below 2^126.
void DivMod(const U256& a, u128 d, U256& q, u128& rem)
{
    q = U256();
    rem = 0;
    // Almost every amount's product fits in 128 bits: the machine divides it at once.
    if (a.L[2] == 0 && a.L[3] == 0) {
        const u128 n = (u128(a.L[1]) << 64) | a.L[0];
        const u128 quotient = n / d;
        rem = n % d;
        q.L[0] = u64(quotient);
        q.L[1] = u64(quotient >> 64);
        return;
    }
    for (int bit = 255; bit >= 0; --bit) {
        rem = (rem << 1) | ((a.L[size_t(bit / 64)] >> (bit % 64)) & 1u);
        if (rem >= d) {
            rem -= d;
            q.L[size_t(bit / 64)] |= u64(1) << (bit % 64);
        }
    }
}

// The product of num over the product of den, unrounded: its sign, and numerator and
// denominator without it. A zero in num makes it zero at once (den is not looked at then).
struct TRawProduct {
    bool Zero = false;
    bool Negative = false;
    U256 N;
    u128 D = 1;
};

TRawProduct RawProduct(std::initializer_list<__int128> num, std::initializer_list<__int128> den)
{
    TRawProduct r;
    r.N.L[0] = 1;
    for (__int128 v : num) {
        if (v == 0) {
            r.Zero = true;
            return r;
        }
        if (v < 0) {
            r.Negative = !r.Negative;
            v = -v;
        }
        r.N = Mul(r.N, u128(v));
    }
    for (__int128 v : den) {
        if (v == 0)
            throw EConvertError(QStringLiteral("Division by zero"));
        if (v < 0) {
            r.Negative = !r.Negative;
            v = -v;
        }
        if (u128(v) > (u128(1) << 126) / r.D)
            OutOfRange();
        r.D *= u128(v);
    }
    return r;
}

int Compare(const U256& a, const U256& b)
{
    for (int i = 3; i >= 0; --i)
        if (a.L[size_t(i)] != b.L[size_t(i)])
            return a.L[size_t(i)] < b.L[size_t(i)] ? -1 : 1;
    return 0;
}

U256 Wide(u128 v)
{
    U256 r;
    r.L[0] = u64(v);
    r.L[1] = u64(v >> 64);
    return r;
}

// A ratio as a whole part and what is left, whole + rest / den with 0 <= rest < den (the whole
// part rounded towards minus infinity).
struct TFloorRatio {
    __int128 Whole = 0;
    u128 Rest = 0;
    u128 Den = 1;
};

TFloorRatio FloorRatio(std::initializer_list<__int128> num, std::initializer_list<__int128> den)
{
    const TRawProduct p = RawProduct(num, den);
    TFloorRatio r;
    if (p.Zero)
        return r;
    r.Den = p.D;
    const bool negative = p.Negative;
    const u128 d = p.D;
    U256 q;
    u128 rem = 0;
    DivMod(p.N, d, q, rem);
    if (q.L[2] != 0 || q.L[3] != 0 || (q.L[1] >> 62) != 0)
        OutOfRange();
    const __int128 whole = __int128((u128(q.L[1]) << 64) | q.L[0]);
    if (!negative) {
        r.Whole = whole;
        r.Rest = rem;
    } else {
        r.Whole = rem == 0 ? -whole : -whole - 1;
        r.Rest = rem == 0 ? 0 : d - rem;
    }
    return r;
}

} // namespace

Currency RawRatioSum(std::initializer_list<__int128> num1, std::initializer_list<__int128> den1,
                     std::initializer_list<__int128> num2, std::initializer_list<__int128> den2, TRounding rounding)
{
    const TFloorRatio a = FloorRatio(num1, den1);
    const TFloorRatio b = FloorRatio(num2, den2);
    // The sum is whole + f, f = ra / da + rb / db in [0, 2): 2 f against 1 and 3 (in halves),
    // compared as 2 (ra db + rb da) against da db and 3 da db.
    const __int128 whole = a.Whole + b.Whole;
    const U256 twiceRest = MulSmall(Add(Mul(Wide(a.Rest), b.Den), Mul(Wide(b.Rest), a.Den)), 2);
    const U256 one = Mul(Wide(a.Den), b.Den);
    const U256 three = Add(one, MulSmall(one, 2));
    __int128 raw = 0;
    bool tie = false;
    if (const int c = Compare(twiceRest, one); c < 0)
        raw = whole;
    else if (c == 0) {
        raw = whole;
        tie = true;
    } else if (const int c3 = Compare(twiceRest, three); c3 < 0)
        raw = whole + 1;
    else if (c3 == 0) {
        raw = whole + 1;
        tie = true;
    } else
        raw = whole + 2;
    // A tie lies half-way above raw.
    if (tie) {
        if (rounding == TRounding::HalfAway)
            raw = raw >= 0 ? raw + 1 : raw;
        else if ((raw & 1) != 0)
            ++raw;
    }
    if (raw > __int128(INT64_MAX) - 1 || raw < -(__int128(INT64_MAX) - 1))
        OutOfRange();
    return Currency::FromRaw(std::int64_t(raw));
}

Currency RawRatio(std::initializer_list<__int128> num, std::initializer_list<__int128> den, TRounding rounding)
{
    const TRawProduct p = RawProduct(num, den);
    if (p.Zero)
        return Currency();
    const bool negative = p.Negative;
    const u128 d = p.D;
    U256 q;
    u128 rem = 0;
    DivMod(p.N, d, q, rem);
    if (q.L[1] != 0 || q.L[2] != 0 || q.L[3] != 0 || q.L[0] > u64(INT64_MAX) - 1)
        OutOfRange();
    std::int64_t raw = std::int64_t(q.L[0]);
    const u128 twice = rem * 2;
    if (twice > d || (twice == d && (rounding == TRounding::HalfAway || (raw & 1) != 0)))
        ++raw;
    return Currency::FromRaw(negative ? -raw : raw);
}

