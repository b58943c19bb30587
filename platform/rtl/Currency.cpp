/*
 * Does fixed-point money arithmetic on a 64-bit count of ten-thousandths, so 1.5 is held as 15000.
 * Conversions, products and quotients widen to 128 bits first and are range-checked before
 * narrowing back, so an oversized result raises EConvertError instead of wrapping. Scaling down,
 * multiplying and dividing share one helper that rounds ties to even, while RoundedAway sends ties
 * away from zero. Text is parsed exactly, without passing through floating point.
 */
#include "Currency.h"
#include "ResString.h"
#include "SysUtils.h"
#include <cmath>
#include <limits>

constinit TResString SCurrencyOutOfRange{"SCurrencyOutOfRange", "Currency value out of range"};

namespace {

// Divides a 128-bit value, rounding the remainder half to even.
int64_t CurrencyDivRoundEven(__int128 num, __int128 den)
{
    // Reached from operator/ when the divisor is zero; this raises a plain Exception, not
    // EConvertError.
    if (den == 0)
        throw Exception(QStringLiteral("Division by zero"));
    // With den positive, the sign of num alone gives the sign of the result.
    if (den < 0) { num = -num; den = -den; }
    __int128 q = num / den;
    __int128 r = num % den;
    __int128 twice = (r < 0 ? -r : r) * 2;
    // Ties move only an odd quotient: 25/10 stays 2, 35/10 becomes 4. The step direction comes
    // from num because q may be 0, as in -7/10, which gives -1.
    if (twice > den || (twice == den && (q % 2) != 0))
        q += (num < 0) ? -1 : 1;
    if (q > std::numeric_limits<int64_t>::max() || q < std::numeric_limits<int64_t>::min())
        throw EConvertError(SCurrencyOutOfRange.Text());
    return int64_t(q);
}

__int128 CurrencyPow10(int n)
{
    __int128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

} // namespace

void Currency::RaiseOutOfRange()
{
    throw EConvertError(SCurrencyOutOfRange.Text());
}

Currency Currency::FromDouble(double v)
{
    if (!std::isfinite(v))
        throw EConvertError(QStringLiteral("Invalid floating point value for a currency"));
    const double scaled = v * double(Scale);
    // The limit lies slightly below the int64_t maximum, so the cast below stays defined after
    // rounding.
    if (std::fabs(scaled) >= 9.2e18)
        throw EConvertError(SCurrencyOutOfRange.Text());
    return FromRaw(int64_t(std::nearbyint(scaled))); // default rounding mode: half to even
}

Currency Currency::FromScaled(int64_t value, int decimals)
{
    if (decimals <= 4) {
        const __int128 r = __int128(value) * CurrencyPow10(4 - decimals);
        if (r > std::numeric_limits<int64_t>::max() || r < std::numeric_limits<int64_t>::min())
            throw EConvertError(SCurrencyOutOfRange.Text());
        return FromRaw(int64_t(r));
    }
    // 12345 with 5 decimals is divided by 10; the tie 1234.5 goes to 1234, that is 0.1234.
    return FromRaw(CurrencyDivRoundEven(value, CurrencyPow10(decimals - 4)));
}

int64_t Currency::ToScaled(int decimals) const
{
    if (decimals >= 4) {
        const __int128 r = __int128(FValue) * CurrencyPow10(decimals - 4);
        if (r > std::numeric_limits<int64_t>::max() || r < std::numeric_limits<int64_t>::min())
            throw EConvertError(SCurrencyOutOfRange.Text());
        return int64_t(r);
    }
    return CurrencyDivRoundEven(FValue, CurrencyPow10(4 - decimals));
}

// Returns false and leaves out unchanged on bad input. ".5" and "1." pass; a lone sign, group
// separators or a fifth decimal, even a zero, do not.
bool Currency::TryFromString(const QString& text, Currency& out) noexcept
{
    const QString t = text.trimmed();
    int i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) { neg = t[i] == u'-'; ++i; }
    __int128 whole = 0;
    int digits = 0, decimals = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' && !point) { point = true; continue; }
        if (!c.isDigit() || c.unicode() > '9') return false;
        if (point) {
            if (++decimals > 4) return false;
        }
        whole = whole * 10 + (c.unicode() - '0');
        ++digits;
        // Stops long digit runs early, leaving room for the later scaling by up to 10000 in 128
        // bits.
        if (whole > (__int128(1) << 70)) return false;
    }
    if (digits == 0) return false;
    whole *= CurrencyPow10(4 - decimals);
    if (neg) whole = -whole;
    if (whole > std::numeric_limits<int64_t>::max() || whole < std::numeric_limits<int64_t>::min())
        return false;
    out = FromRaw(int64_t(whole));
    return true;
}

Currency Currency::FromString(const QString& text)
{
    Currency c;
    if (!TryFromString(text, c))
        throw EConvertError(QStringLiteral("'%1' is not a valid currency value").arg(text));
    return c;
}

QString Currency::ToString() const
{
    const bool neg = FValue < 0;
    // Widened before negating, since the lowest int64_t has no positive counterpart in 64 bits.
    const unsigned __int128 a = neg ? (unsigned __int128)(-(__int128)FValue) : (unsigned __int128)FValue;
    const uint64_t whole = uint64_t(a / Scale);
    uint64_t frac = uint64_t(a % Scale);
    QString s = QString::number(whole);
    if (frac) {
        // Padding keeps leading zeros: raw 10500 leaves 500, which becomes "0500", then "05",
        // giving "1.05".
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(u'0')) f.chop(1);
        s += u'.' + f;
    }
    return neg ? u'-' + s : s;
}

Currency Currency::operator*(Currency o) const
{
    // The raw product carries the scale twice, so one factor is divided out.
    return FromRaw(CurrencyDivRoundEven(__int128(FValue) * o.FValue, Scale));
}

Currency Currency::operator/(Currency o) const
{
    // Scaling the dividend first keeps four decimals in the quotient.
    return FromRaw(CurrencyDivRoundEven(__int128(FValue) * Scale, o.FValue));
}

Currency Currency::RoundedAway(int decimals) const
{
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    const int64_t unit = int64_t(CurrencyPow10(4 - decimals));
    int64_t q = FValue / unit;
    const int64_t r = FValue % unit;
    if (2 * (r < 0 ? -r : r) >= unit)
        q += FValue < 0 ? -1 : 1;
    const __int128 back = __int128(q) * unit;
    if (back > std::numeric_limits<int64_t>::max() || back < std::numeric_limits<int64_t>::min())
        throw EConvertError(SCurrencyOutOfRange.Text());
    return FromRaw(int64_t(back));
}

Currency Currency::FromExtended(long double v)
{
    if (!std::isfinite(v))
        throw EConvertError(QStringLiteral("Invalid floating point value for a currency"));
    const long double scaled = v * (long double)Scale;
    if (std::fabs(scaled) >= 9.2233720368547758e18L)
        throw EConvertError(SCurrencyOutOfRange.Text());
    return FromRaw(int64_t(std::nearbyintl(scaled))); // default rounding mode: half to even
}
