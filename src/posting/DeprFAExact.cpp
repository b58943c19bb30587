/*
 * Computes with whole numbers and fractions of any size. The helpers in the unnamed namespace work
 * on bare magnitudes; TDeprInteger adds the sign and trims the results. The TDeprExact operators
 * form an unreduced numerator and denominator and hand them to the private constructor, which
 * brings them to lowest terms. Rounding happens in DeprRoundHalfEven, which ToCurrency and
 * RoundedInteger share. The helpers expect trimmed input, since they judge size by the number of
 * limbs.
 */
#include "posting/DeprFAExact.h"

#include "rtl/ResString.h"
#include "rtl/SysUtils.h"

#include <algorithm>

namespace {

using TLimbs = TDeprInteger::TLimbs;
using u32 = std::uint32_t;
using u64 = std::uint64_t;

void DeprTrimLimbs(TLimbs& a)
{
    while (!a.isEmpty() && a.last() == 0)
        a.removeLast();
}

// Returns -1, 0 or 1. More limbs means a larger number only because neither side has a leading
// zero limb.
int DeprCompareMag(const TLimbs& a, const TLimbs& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (qsizetype i = a.size() - 1; i >= 0; --i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

TLimbs DeprAddMag(const TLimbs& a, const TLimbs& b)
{
    const TLimbs& longer = a.size() >= b.size() ? a : b;
    const TLimbs& shorter = a.size() >= b.size() ? b : a;
    // One spare limb for the last carry: {0xFFFFFFFF} + {1} gives {0, 1}. Without a carry the
    // spare limb is zero and is trimmed off.
    TLimbs r(longer.size() + 1);
    u64 carry = 0;
    for (qsizetype i = 0; i < longer.size(); ++i) {
        const u64 s = u64(longer[i]) + (i < shorter.size() ? shorter[i] : 0u) + carry;
        r[i] = u32(s);
        carry = s >> 32;
    }
    r[longer.size()] = u32(carry);
    DeprTrimLimbs(r);
    return r;
}

// a - b for a >= b.
TLimbs DeprSubMag(const TLimbs& a, const TLimbs& b)
{
    TLimbs r(a.size());
    std::int64_t borrow = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        std::int64_t d = std::int64_t(a[i]) - (i < b.size() ? std::int64_t(b[i]) : 0) - borrow;
        // A negative digit borrows 2^32 from the next limb. For {0, 1} - {1} the low limb is -1,
        // stored as 0xFFFFFFFF, and the high limb becomes 1 - 0 - 1 = 0 and is trimmed.
        borrow = d < 0 ? 1 : 0;
        if (d < 0)
            d += std::int64_t(1) << 32;
        r[i] = u32(d);
    }
    DeprTrimLimbs(r);
    return r;
}

TLimbs DeprMulMag(const TLimbs& a, const TLimbs& b)
{
    if (a.isEmpty() || b.isEmpty())
        return {};
    TLimbs r(a.size() + b.size());
    // The rows below add into r, and QVarLengthArray leaves the integers of a sized array
    // uninitialised.
    std::fill(r.begin(), r.end(), 0u);
    for (qsizetype i = 0; i < a.size(); ++i) {
        u64 carry = 0;
        for (qsizetype j = 0; j < b.size(); ++j) {
            // Cannot overflow: the largest case, (2^32 - 1)^2 + 2 * (2^32 - 1), is exactly 2^64 -
            // 1.
            const u64 t = u64(a[i]) * b[j] + r[i + j] + carry;
            r[i + j] = u32(t);
            carry = t >> 32;
        }
        // Earlier rows have not reached this limb, so the carry is stored rather than added.
        r[i + b.size()] = u32(carry);
    }
    DeprTrimLimbs(r);
    return r;
}

int DeprBitLength(const TLimbs& a)
{
    if (a.isEmpty())
        return 0;
    u32 top = a.last();
    int bits = 0;
    while (top) {
        ++bits;
        top >>= 1;
    }
    return int(a.size() - 1) * 32 + bits;
}

// Doubles the number and puts bit in the lowest place. An empty array stays empty for bit 0 and
// becomes {1} for bit 1, so zero keeps its form without limbs.
void DeprShiftLeft1(TLimbs& a, u32 bit)
{
    u32 carry = bit;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const u32 next = a[i] >> 31;
        a[i] = (a[i] << 1) | carry;
        carry = next;
    }
    if (carry)
        a.append(carry);
}

void DeprShiftRight(TLimbs& a, int bits)
{
    const int limbs = bits / 32;
    const int rest = bits % 32;
    if (limbs >= a.size()) {
        a.clear();
        return;
    }
    if (limbs > 0)
        a.remove(0, limbs);
    // Skipped for whole-limb shifts, because shifting a 32-bit value by 32 is undefined. Going
    // upward, a[i + 1] is still unshifted when its low bits are taken.
    if (rest) {
        for (qsizetype i = 0; i < a.size(); ++i) {
            a[i] >>= rest;
            if (i + 1 < a.size())
                a[i] |= a[i + 1] << (32 - rest);
        }
    }
    DeprTrimLimbs(a);
}

int DeprTrailingZeros(const TLimbs& a)
{
    int n = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] == 0) {
            n += 32;
            continue;
        }
        u32 v = a[i];
        while (!(v & 1u)) {
            v >>= 1;
            ++n;
        }
        return n;
    }
    return n;
}

// Needs a non-empty b, which DivMod checks. q and r are cleared before a and b are read, so they
// must be other objects than the inputs.
void DeprDivModMag(const TLimbs& a, const TLimbs& b, TLimbs& q, TLimbs& r)
{
    q.clear();
    r.clear();
    if (DeprCompareMag(a, b) < 0) {
        r = a;
        return;
    }
    if (b.size() == 1) {
        // One-limb divisor: limb by limb.
        q.resize(a.size());
        u64 rem = 0;
        for (qsizetype i = a.size() - 1; i >= 0; --i) {
            const u64 cur = (rem << 32) | a[i];
            // rem is below b[0], so the quotient digit fits 32 bits.
            q[i] = u32(cur / b[0]);
            rem = cur % b[0];
        }
        DeprTrimLimbs(q);
        if (rem)
            r.append(u32(rem));
        return;
    }
    const int bits = DeprBitLength(a);
    q.resize((bits + 31) / 32);
    std::fill(q.begin(), q.end(), 0u);
    // Long division in binary: r takes in the bits of a from the top. It was below b before the
    // shift, so one subtraction is enough to bring it below b again.
    for (int bit = bits - 1; bit >= 0; --bit) {
        DeprShiftLeft1(r, (a[bit / 32] >> (bit % 32)) & 1u);
        if (DeprCompareMag(r, b) >= 0) {
            r = DeprSubMag(r, b);
            q[bit / 32] |= u32(1) << (bit % 32);
        }
    }
    DeprTrimLimbs(q);
}

} // namespace

TDeprInteger::TDeprInteger(std::int64_t v)
{
    FNegative = v < 0;
    // Negating in unsigned arithmetic gives the right magnitude for INT64_MIN too, where -v would
    // overflow.
    u64 m = FNegative ? u64(0) - u64(v) : u64(v);
    while (m) {
        FLimbs.append(u32(m));
        m >>= 32;
    }
}

// Zero must not stay negative, or Compare would put it below a plain zero.
void TDeprInteger::Trim()
{
    DeprTrimLimbs(FLimbs);
    if (FLimbs.isEmpty())
        FNegative = false;
}

TDeprInteger TDeprInteger::Abs() const
{
    TDeprInteger r = *this;
    r.FNegative = false;
    return r;
}

TDeprInteger TDeprInteger::operator-() const
{
    TDeprInteger r = *this;
    if (!r.IsZero())
        r.FNegative = !r.FNegative;
    return r;
}

TDeprInteger operator+(const TDeprInteger& a, const TDeprInteger& b)
{
    TDeprInteger r;
    if (a.FNegative == b.FNegative) {
        r.FLimbs = DeprAddMag(a.FLimbs, b.FLimbs);
        r.FNegative = a.FNegative;
    } else if (DeprCompareMag(a.FLimbs, b.FLimbs) >= 0) {
        r.FLimbs = DeprSubMag(a.FLimbs, b.FLimbs);
        r.FNegative = a.FNegative;
    } else {
        r.FLimbs = DeprSubMag(b.FLimbs, a.FLimbs);
        r.FNegative = b.FNegative;
    }
    r.Trim();
    return r;
}

TDeprInteger operator-(const TDeprInteger& a, const TDeprInteger& b)
{
    return a + (-b);
}

TDeprInteger operator*(const TDeprInteger& a, const TDeprInteger& b)
{
    TDeprInteger r;
    r.FLimbs = DeprMulMag(a.FLimbs, b.FLimbs);
    r.FNegative = a.FNegative != b.FNegative;
    r.Trim();
    return r;
}

void TDeprInteger::DivMod(const TDeprInteger& a, const TDeprInteger& b, TDeprInteger& q, TDeprInteger& r)
{
    if (b.IsZero())
        throw EConvertError(QStringLiteral("Division by zero"));
    // Works in locals so that q and r may be the same objects as a and b; the TDeprExact
    // constructor passes num as both dividend and quotient. -7 / 2 gives -3, remainder -1.
    TDeprInteger quotient, remainder;
    DeprDivModMag(a.FLimbs, b.FLimbs, quotient.FLimbs, remainder.FLimbs);
    quotient.FNegative = a.FNegative != b.FNegative;
    remainder.FNegative = a.FNegative;
    quotient.Trim();
    remainder.Trim();
    q = quotient;
    r = remainder;
}

TDeprInteger TDeprInteger::Gcd(TDeprInteger a, TDeprInteger b)
{
    // Binary gcd: shifts and subtractions only.
    TLimbs x = a.FLimbs, y = b.FLimbs;
    if (x.isEmpty())
        std::swap(x, y);
    if (y.isEmpty()) {
        TDeprInteger r;
        r.FLimbs = x;
        return r;
    }
    const int shift = std::min(DeprTrailingZeros(x), DeprTrailingZeros(y));
    DeprShiftRight(x, DeprTrailingZeros(x));
    // x is odd here and y is made odd on each pass, so their difference is even and y keeps
    // shrinking. For 12 and 18: shift is 1, x is 3, y goes 9, 6, 3, 0, and 3 shifted back by 1 is
    // 6.
    while (!y.isEmpty()) {
        DeprShiftRight(y, DeprTrailingZeros(y));
        if (DeprCompareMag(x, y) > 0)
            std::swap(x, y);
        y = DeprSubMag(y, x);
    }
    TDeprInteger r;
    r.FLimbs = x;
    for (int i = 0; i < shift; ++i)
        DeprShiftLeft1(r.FLimbs, 0);
    return r;
}

int Compare(const TDeprInteger& a, const TDeprInteger& b)
{
    if (a.FNegative != b.FNegative)
        return a.FNegative ? -1 : 1;
    const int m = DeprCompareMag(a.FLimbs, b.FLimbs);
    return a.FNegative ? -m : m;
}

std::int64_t TDeprInteger::ToInt64() const
{
    if (FLimbs.size() > 2)
        throw EConvertError(SCurrencyOutOfRange.Text());
    const u64 m = (FLimbs.size() > 0 ? u64(FLimbs[0]) : 0) | (FLimbs.size() > 1 ? u64(FLimbs[1]) << 32 : 0);
    if (m > u64(INT64_MAX))
        throw EConvertError(SCurrencyOutOfRange.Text());
    return FNegative ? -std::int64_t(m) : std::int64_t(m);
}

// ---- fractions

TDeprExact::TDeprExact(TDeprInteger num, TDeprInteger den)
{
    if (den.IsZero())
        throw EConvertError(QStringLiteral("Division by zero"));
    if (den.IsNegative()) {
        num = -num;
        den = -den;
    }
    // den is positive here, so the gcd is at least 1. 6/-4 becomes -6/4, then -3/2; 0/5 has gcd 5
    // and becomes 0/1.
    const TDeprInteger g = TDeprInteger::Gcd(num.Abs(), den);
    if (Compare(g, TDeprInteger(1)) != 0) {
        TDeprInteger rest;
        TDeprInteger::DivMod(num, g, num, rest);
        TDeprInteger::DivMod(den, g, den, rest);
    }
    FNum = num;
    FDen = den;
}

TDeprExact TDeprExact::Of(Currency amount)
{
    return TDeprExact(TDeprInteger(amount.Raw()), TDeprInteger(Currency::Scale));
}

TDeprExact TDeprExact::Ratio(std::int64_t num, std::int64_t den)
{
    return TDeprExact(TDeprInteger(num), TDeprInteger(den));
}

TDeprExact operator+(const TDeprExact& a, const TDeprExact& b)
{
    if (Compare(a.FDen, b.FDen) == 0)
        return TDeprExact(a.FNum + b.FNum, a.FDen);
    return TDeprExact(a.FNum * b.FDen + b.FNum * a.FDen, a.FDen * b.FDen);
}

TDeprExact operator-(const TDeprExact& a, const TDeprExact& b)
{
    if (Compare(a.FDen, b.FDen) == 0)
        return TDeprExact(a.FNum - b.FNum, a.FDen);
    return TDeprExact(a.FNum * b.FDen - b.FNum * a.FDen, a.FDen * b.FDen);
}

TDeprExact operator*(const TDeprExact& a, const TDeprExact& b)
{
    return TDeprExact(a.FNum * b.FNum, a.FDen * b.FDen);
}

TDeprExact operator/(const TDeprExact& a, const TDeprExact& b)
{
    // A zero b makes the new denominator zero and the constructor throws; a negative b makes it
    // negative and the constructor moves the sign to the numerator.
    return TDeprExact(a.FNum * b.FDen, a.FDen * b.FNum);
}

int Compare(const TDeprExact& a, const TDeprExact& b)
{
    // Cross-multiplying keeps the order because both denominators are positive.
    return Compare(a.FNum * b.FDen, b.FNum * a.FDen);
}

namespace {

// num / den (den > 0) to the nearest whole number, half to even.
std::int64_t DeprRoundHalfEven(const TDeprInteger& num, const TDeprInteger& den)
{
    TDeprInteger q, r;
    TDeprInteger::DivMod(num, den, q, r);
    const int c = Compare(r.Abs() * TDeprInteger(2), den);
    // The direction comes from num, since q may be 0 and have no sign: -3/4 has q 0, r -3, and 6 >
    // 4 gives -1. On a tie an odd q moves away from zero: -7/2 goes from -3 to -4, while -5/2
    // stays at -2.
    if (c > 0 || (c == 0 && q.IsOdd()))
        q = num.IsNegative() ? q - TDeprInteger(1) : q + TDeprInteger(1);
    return q.ToInt64();
}

} // namespace

Currency TDeprExact::ToCurrency() const
{
    return Currency::FromRaw(DeprRoundHalfEven(FNum * TDeprInteger(Currency::Scale), FDen));
}

std::int64_t TDeprExact::RoundedInteger() const
{
    return DeprRoundHalfEven(FNum, FDen);
}
