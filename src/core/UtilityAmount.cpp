#include "UtilityAmount.h"
#include "DatabaseDM.h"

#include "ProjectResourceString.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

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

namespace UtilityAmountDetail {

long double Units(long double v)
{
    return std::nearbyintl(v * 10000.0L);
}

} // namespace UtilityAmountDetail

bool CurrDiffers(long double a, long double b) { return UtilityAmountDetail::Units(a) != UtilityAmountDetail::Units(b); }
bool CurrEquals(long double a, long double b) { return UtilityAmountDetail::Units(a) == UtilityAmountDetail::Units(b); }
bool CurrGreater(long double a, long double b) { return UtilityAmountDetail::Units(a) > UtilityAmountDetail::Units(b); }
bool CurrLess(long double a, long double b) { return UtilityAmountDetail::Units(a) < UtilityAmountDetail::Units(b); }
bool CurrIsZero(long double a) { return UtilityAmountDetail::Units(a) == 0; }
bool CurrIsPositive(long double a) { return UtilityAmountDetail::Units(a) > 0; }
bool CurrIsNegative(long double a) { return UtilityAmountDetail::Units(a) < 0; }
bool CurrIsNotNegative(long double a) { return UtilityAmountDetail::Units(a) >= 0; }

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

QString NormalizeNumberText(const QString& text, const TFormatSettings& settings)
{
    const QChar decimal = settings.DecimalSeparator;
    QString kept;
    for (QChar c : text)
        if ((c.unicode() >= '0' && c.unicode() <= '9') || c == u',' || c == u'-' || c == u'.')
            kept += c;
    const int lastDot = int(kept.lastIndexOf(u'.'));
    const int lastComma = int(kept.lastIndexOf(u','));
    QString r;
    if (lastDot >= 0 && lastComma >= 0) {
        // Both marks: the last one written is the decimal mark, the others group thousands.
        const int decimalAt = std::max(lastDot, lastComma);
        for (int i = 0; i < kept.size(); ++i) {
            const QChar c = kept[i];
            if (i == decimalAt) r += decimal;
            else if (c != u'.' && c != u',') r += c;
        }
    } else {
        bool seen = false;
        for (QChar c : kept) {
            if (c == u'.' || c == u',') {
                if (!seen) r += decimal;
                seen = true;
            } else {
                r += c;
            }
        }
    }
    if (r.isEmpty())
        r = QStringLiteral("0");
    return r;
}

QString NormalizeNumberText(const QString& text)
{
    return NormalizeNumberText(text, FormatSettings());
}

Currency StrToAmount(const QString& text, const TFormatSettings& settings)
{
    QString t;
    for (QChar c : text)
        if (c == u'-' || (c.unicode() >= '0' && c.unicode() <= '9') || c == settings.DecimalSeparator)
            t += c;
    if (t.isEmpty())
        t = QStringLiteral("0");
    long double v = 0;
    if (!TryStrToFloat(t, v, settings))
        return Currency();
    try {
        return Currency::FromExtended(v);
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

// The value of a part: a fixed amount after '#', else a percentage; false when it is no number.
bool PartValue(const QString& part, bool& fixed, long double& value)
{
    fixed = IsFixedDiscountPart(part);
    return TryStrToFloat(NormalizeNumberText(part), value);
}

} // namespace UtilityAmountDetail

bool IsFixedDiscountPart(const QString& part)
{
    const int hash = int(part.indexOf(u'#'));
    if (hash < 0)
        return false;
    const QString before = part.left(hash);
    return before.isEmpty() || NormalizeNumberText(before) == QLatin1String("0");
}

bool IsValidDiscountFormula(const QString& formula)
{
    using namespace UtilityAmountDetail;
    const QString text = formula.trimmed();
    const int separators = CountSeparators(text);
    for (int i = 1; i <= separators + 1; ++i) {
        const QString part = separators ? GetDiscountPart(text, i) : text;
        if (IsFixedDiscountPart(part))
            continue;
        long double v = 0;
        if (!TryStrToFloat(NormalizeNumberText(part), v) || v > 100)
            return false;
    }
    return true;
}

long double CalcDiscountFormula(const QString& formula, int decimals, Currency amount)
{
    using namespace UtilityAmountDetail;
    const QString text = formula.trimmed();
    if (text.isEmpty())
        return 0;
    const long double a = amount.ToExtended();
    const auto fail = [] { throw Exception(ProjectResourceString::MSG_DISCOUNT_MORE100.Text()); };
    const int separators = CountSeparators(text);
    if (separators == 0) {
        bool fixed = false;
        long double v = 0;
        if (!PartValue(text, fixed, v)) fail();
        if (fixed) return v;
        if (v > 100) fail();
        const long double raw = a * v / 100;
        long double scale = 1;
        for (int i = 0; i < decimals; ++i) scale *= 10;
        const long double scaled = raw * scale;
        if (std::fabs(scaled) >= 9.2233720368547758e18L)
            return (long double)RoundHalfAway(raw * 10000) / 10000;
        return (long double)RoundHalfAway(scaled) / scale;
    }
    long double r = 0;
    for (int i = 1; i <= separators + 1; ++i) {
        QString separator;
        const QString part = GetDiscountPart(text, i, separator);
        bool fixed = false;
        long double v = 0;
        if (!PartValue(part, fixed, v)) fail();
        if (fixed) {
            r += v;
            continue;
        }
        if (v > 100) fail();
        if (separator == QLatin1String("+"))
            r += (a - r) * v / 100;
        else
            r += a * v / 100;
    }
    return r;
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
