#include "UtilityAmount.h"
#include "rtl/ResString.h"
#include "DatabaseDM.h"

#include "ProjectResourceString.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::int64_t RoundHalfAway(long double value)
{
    if (value > 0) {
        long double r = std::trunc(value);
        if (std::trunc(value + 0.5L) > r) r += 1;
        return std::int64_t(r);
    }
    long double r = std::trunc(value);
    if (std::trunc(value - 0.5L) < r) r -= 1;
    return std::int64_t(r);
}

Currency RoundAmount(int n, bool wholeUnits, bool roundUp, Currency amount)
{
    if (wholeUnits) {
        std::int64_t c = amount.Trunc();
        if (roundUp && amount.HasFraction()) c += 1;
        if (n > 1) {
            const std::int64_t r = c % n;
            if (roundUp && r > 0) c += n - r;
            else c -= r;
        }
        return Currency(c);
    }
    if (n >= 4) return amount;
    return amount.RoundedAway(n < 0 ? 0 : n);
}

Currency CurrOrOne(Currency amount)
{
    return amount.Raw() == 0 ? Currency(1) : amount;
}

QString CurrToPlainText(Currency amount)
{
    TFormatSettings fs = DefaultFormatSettings();
    fs.DecimalSeparator = u'.';
    return FormatCurrUnits(QStringLiteral("0.####"), amount.Raw(), fs);
}

Currency InclusiveTaxDivisor(const QString& tax1Code, const QString& tax2Code, const QString& lineTaxCodes,
                             bool inclusive, Currency tax1Rate, Currency tax2Rate)
{
    Currency divisor(100);
    if (!inclusive)
        return divisor;
    if (!tax1Code.isEmpty() && lineTaxCodes.contains(tax1Code))
        divisor = Currency(100) + tax1Rate;
    if (!tax2Code.isEmpty() && lineTaxCodes.contains(tax2Code))
        divisor += tax2Rate;
    return divisor;
}

// ---- number texts ----

namespace UtilityAmountDetail {

__int128 Pow10(int n)
{
    __int128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Divides rounding halves away from zero; den > 0.
__int128 DivRoundAway(__int128 num, __int128 den)
{
    __int128 q = num / den;
    const __int128 r = num % den;
    if (2 * (r < 0 ? -r : r) >= den)
        q += num < 0 ? -1 : 1;
    return q;
}

[[noreturn]] void RaiseOutOfRange()
{
    throw EConvertError(SCurrencyOutOfRange.Text());
}

// x * p / 10^k rounded half away from zero, without an intermediate that the result does
// not need: x = q * 10^k + r gives q * p + r * p / 10^k. Raises when the result overflows.
__int128 MulDivPow10(__int128 x, __int128 p, int k)
{
    const __int128 unit = Pow10(k);
    const __int128 q = x / unit, r = x % unit;
    __int128 whole = 0, result = 0;
    if (__builtin_mul_overflow(q, p, &whole) || __builtin_add_overflow(whole, DivRoundAway(r * p, unit), &result))
        RaiseOutOfRange();
    return result;
}

// Without trailing zeros after the decimal mark, so that equal values have equal fields.
TExactDecimal Reduced(TExactDecimal d)
{
    while (d.Scale > 0 && d.Units % 10 == 0) {
        d.Units /= 10;
        --d.Scale;
    }
    return d;
}

} // namespace UtilityAmountDetail

Currency ExactToCurrency(const TExactDecimal& d)
{
    return ExactToCurrency(d, TRounding::HalfAway);
}

Currency ExactToCurrency(const TExactDecimal& d, TRounding rounding)
{
    using namespace UtilityAmountDetail;
    __int128 raw = 0;
    if (d.Scale <= 4) {
        raw = d.Units * Pow10(4 - d.Scale);
    } else {
        const __int128 unit = Pow10(d.Scale - 4);
        raw = d.Units / unit;
        const __int128 r = d.Units % unit;
        const __int128 twice = 2 * (r < 0 ? -r : r);
        if (twice > unit || (twice == unit && (rounding == TRounding::HalfAway || (raw & 1) != 0)))
            raw += d.Units < 0 ? -1 : 1;
    }
    if (raw > std::numeric_limits<int64_t>::max() || raw < std::numeric_limits<int64_t>::min())
        RaiseOutOfRange();
    return Currency::FromRaw(int64_t(raw));
}

bool TryParseDecimalText(const QString& text, QChar decimal, TExactDecimal& value)
{
    using namespace UtilityAmountDetail;
    int i = 0;
    const bool negative = i < text.size() && text[i] == u'-';
    if (negative) ++i;
    __int128 units = 0;
    // Zeros after the decimal mark count only once a digit other than 0 follows them, so that
    // "1.000...0" reads as 1 however many zeros it has.
    int digits = 0, scale = 0, heldZeros = 0;
    bool point = false, seen = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == decimal && !point) {
            point = true;
            continue;
        }
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
        seen = true;
        if (point && c == u'0') {
            ++heldZeros;
            continue;
        }
        for (; heldZeros > 0; --heldZeros) {
            units *= 10;
            ++scale;
            if (units != 0) ++digits;  // leading zeros add nothing
            if (digits > MaxDecimalDigits || scale > MaxDecimalDigits)
                return false;
        }
        if (point) ++scale;
        units = units * 10 + (c.unicode() - '0');
        if (units != 0) ++digits;
        if (digits > MaxDecimalDigits || scale > MaxDecimalDigits)
            return false;
    }
    if (!seen)
        return false;
    value.Units = negative ? -units : units;
    value.Scale = scale;
    return true;
}

namespace UtilityAmountDetail {

QString NormalizeNumberText(const QString& text, QChar decimal)
{
    QString kept;
    int dots = 0, commas = 0;
    for (QChar c : text) {
        if ((c.unicode() >= '0' && c.unicode() <= '9') || c == u'-' || c == u'.' || c == u',')
            kept += c;
        dots += c == u'.';
        commas += c == u',';
    }
    // A mark written more than once groups thousands ("1.234.567"); of two marks written once
    // each, the last is the decimal mark ("1.234,5"); a single mark is the decimal mark.
    const int lastDot = dots == 1 ? int(kept.lastIndexOf(u'.')) : -1;
    const int lastComma = commas == 1 ? int(kept.lastIndexOf(u',')) : -1;
    const int decimalAt = std::max(lastDot, lastComma);
    QString r;
    for (int i = 0; i < kept.size(); ++i) {
        const QChar c = kept[i];
        if (i == decimalAt) r += decimal;
        else if (c != u'.' && c != u',') r += c;
    }
    if (r.isEmpty())
        r = QStringLiteral("0");
    return r;
}

} // namespace UtilityAmountDetail

QString NormalizeNumberText(const QString& text, const TFormatSettings& settings)
{
    return UtilityAmountDetail::NormalizeNumberText(text, settings.DecimalSeparator);
}

QString NormalizeNumberText(const QString& text)
{
    return NormalizeNumberText(text, FormatSettings());
}

Currency StrToAmount(const QString& text, const TFormatSettings& settings)
{
    QString t;
    const QChar decimal = settings.DecimalSeparator;
    for (QChar c : text)
        if (c == u'-' || (c.unicode() >= '0' && c.unicode() <= '9') || c == decimal)
            t += c;
    // The decimal mark written more than once groups thousands; the other mark, written once
    // after them, is then the decimal mark ("1.234.567,89" with '.'), as NormalizeNumberText reads it.
    if (t.count(decimal) > 1) {
        if (decimal == u'.' || decimal == u',')
            t = UtilityAmountDetail::NormalizeNumberText(text, decimal);
        else
            t.remove(decimal);
    }
    if (t.isEmpty())
        t = QStringLiteral("0");
    TExactDecimal v;
    if (!TryParseDecimalText(t, decimal, v))
        return Currency();
    try {
        return ExactToCurrency(v);
    } catch (const EConvertError&) {
        return Currency();
    }
}

Currency StrToAmount(const QString& text)
{
    return StrToAmount(text, FormatSettings());
}

QString GetCurrencyDisplayFormat(const QString& currencySymbol)
{
    return Format(QStringLiteral("%s #,##0.####;%s (#,##0.####)"), {currencySymbol, currencySymbol});
}

QString GetCurrencyDisplayFormat(int currencyID)
{
    return GetCurrencyDisplayFormat(GetCurrencySymbol(currencyID));
}

// ---- discount formulas ----

QString GetDiscountPart(const QString& formula, int n, QString& separator)
{
    separator.clear();
    int count = 0;
    int start = 0;
    for (int i = 0; i <= formula.size(); ++i) {
        const bool atSeparator = i < formula.size() && (formula[i] == u'+' || formula[i] == u';');
        if (i == formula.size() || atSeparator) {
            ++count;
            if (count == n)
                return formula.mid(start, i - start);
            if (i == formula.size())
                break;
            if (count == n - 1)
                separator = formula[i];
            start = i + 1;
        }
    }
    separator.clear();
    return QString();
}

QString GetDiscountPart(const QString& formula, int n)
{
    QString separator;
    return GetDiscountPart(formula, n, separator);
}

namespace UtilityAmountDetail {

int CountSeparators(const QString& text)
{
    int n = 0;
    for (QChar c : text)
        if (c == u'+' || c == u';') ++n;
    return n;
}

// Percentages beyond this size are no discount anyone means; they count as text that is no number.
constexpr __int128 MaxPercentUnits = 1000000;
constexpr int MaxPercentDecimals = 12;

// The value of a part: a fixed amount after '#', else a percentage; false when it is no number.
bool PartValue(const QString& part, bool& fixed, TExactDecimal& value)
{
    fixed = IsFixedDiscountPart(part);
    // A part with a letter in it is no number ("abc", "1e2"): refused, never read as its digits.
    for (QChar c : part)
        if (c.isLetter())
            return false;
    if (!TryParseDecimalText(NormalizeNumberText(part, u'.'), u'.', value))
        return false;
    if (fixed)
        return true;
    if (value.Scale > MaxPercentDecimals)
        return false;
    const __int128 limit = MaxPercentUnits * Pow10(value.Scale);
    return value.Units <= limit && value.Units >= -limit;
}

bool Above100(const TExactDecimal& percent)
{
    return percent.Units > 100 * Pow10(percent.Scale);
}

// Scale of the running discount of a formula with several parts: far below a ten-thousandth,
// so that the final rounding to four decimals sees the exact value in every practical case.
constexpr int RunningScale = 16;

} // namespace UtilityAmountDetail

bool IsFixedDiscountPart(const QString& part)
{
    const int hash = int(part.indexOf(u'#'));
    if (hash < 0)
        return false;
    const QString before = part.left(hash);
    return before.isEmpty() || UtilityAmountDetail::NormalizeNumberText(before, u'.') == QLatin1String("0");
}

bool IsValidDiscountFormula(const QString& formula)
{
    using namespace UtilityAmountDetail;
    const QString text = formula.trimmed();
    const int separators = CountSeparators(text);
    for (int i = 1; i <= separators + 1; ++i) {
        const QString part = separators ? GetDiscountPart(text, i) : text;
        bool fixed = false;
        TExactDecimal v;
        if (!PartValue(part, fixed, v))
            return false;
        if (fixed)
            continue;
        if (Above100(v))
            return false;
    }
    return true;
}

TExactDecimal CalcDiscountFormula(const QString& formula, int decimals, Currency amount)
{
    using namespace UtilityAmountDetail;
    const QString text = formula.trimmed();
    if (text.isEmpty())
        return {};
    const auto fail = [] { throw Exception(ProjectResourceString::MSG_DISCOUNT_MORE100.Text()); };
    // A discount outside the range of amounts raises; the value itself keeps every decimal.
    const auto checked = [](const TExactDecimal& d) {
        ExactToCurrency(d);
        return Reduced(d);
    };
    // Fixed parts are amounts: four decimals.
    const auto fixedAmount = [](const TExactDecimal& v) { return __int128(ExactToCurrency(v).Raw()); };
    const int separators = CountSeparators(text);
    if (separators == 0) {
        bool fixed = false;
        TExactDecimal v;
        if (!PartValue(text, fixed, v)) fail();
        if (fixed) return checked(TExactDecimal{fixedAmount(v), 4});
        if (Above100(v)) fail();
        // A * P / 100 in units of 10^-d, halves away from zero; beyond the decimals of the exact
        // value (four of A, two of the division and those of P) nothing is left to round.
        const int d = std::clamp(decimals, 0, v.Scale + 6);
        return checked(TExactDecimal{MulDivPow10(amount.Raw(), v.Units, v.Scale + 6 - d), d});
    }
    const __int128 a = __int128(amount.Raw()) * Pow10(RunningScale - 4);
    __int128 r = 0;
    for (int i = 1; i <= separators + 1; ++i) {
        QString separator;
        const QString part = GetDiscountPart(text, i, separator);
        bool fixed = false;
        TExactDecimal v;
        if (!PartValue(part, fixed, v)) fail();
        __int128 step = 0;
        if (fixed)
            step = fixedAmount(v) * Pow10(RunningScale - 4);
        else if (Above100(v))
            fail();
        else
            step = MulDivPow10(separator == QLatin1String("+") ? a - r : a, v.Units, v.Scale + 2);
        if (__builtin_add_overflow(r, step, &r))
            RaiseOutOfRange();
    }
    return checked(TExactDecimal{r, RunningScale});
}

Currency DiscountedLineAmount(const QString& formula, Currency price, Currency quantity, TRounding rounding)
{
    using namespace UtilityAmountDetail;
    const TExactDecimal d = formula.trimmed().isEmpty() ? TExactDecimal{} : CalcDiscountFormula(formula, 8, price);
    // (p/10^4 - u/10^s) x q/10^4: raw = (p 10^s - u 10^4) q / 10^(s+4).
    const __int128 net = __int128(price.Raw()) * Pow10(d.Scale) - d.Units * Pow10(4);
    return RawRatio({net, quantity.Raw()}, {Pow10(d.Scale + 4)}, rounding);
}

TCurrencyRateClm& GetCurrencyRateItem(TCurrencyRate& rates, int index)
{
    return rates.Items(index);
}

Currency GetCurrencyRateOf(const TCurrencyRate& rates, int currencyID)
{
    for (int i = 0; i < rates.Count(); ++i)
        if (rates.Items(i).CurrencyID == currencyID)
            return rates.Items(i).ExchangeRate;
    return Currency(1);
}
