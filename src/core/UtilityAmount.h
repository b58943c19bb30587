#pragma once
// Amounts of the shared routine library: rounding of prices and taxes, comparison at four
// decimals, the divisor of tax-inclusive prices, discount formulas such as "10+5" or "#50;10",
// entered number texts and the display formats of amounts.

#include "core/ExactAmount.h"
#include "rtl/Currency.h"

#include <QtCore/QString>
#include <cstdint>
#include <vector>

struct TFormatSettings;

// Nearest integer, halves away from zero: 2.5 -> 3, -2.5 -> -3.
std::int64_t RoundHalfAway(long double value);
// Whole-units mode: to a multiple of n units (up with roundUp). Decimal mode: to n decimals
// (n >= 4 leaves the amount), halves away from zero.
Currency RoundAmount(int n, bool wholeUnits, bool roundUp, Currency amount);

// Comparisons of amounts, exact at four decimals.
inline bool CurrDiffers(Currency a, Currency b) { return a != b; }
inline bool CurrEquals(Currency a, Currency b) { return a == b; }
inline bool CurrGreater(Currency a, Currency b) { return a > b; }
inline bool CurrLess(Currency a, Currency b) { return a < b; }
inline bool CurrIsZero(Currency a) { return a.Raw() == 0; }
inline bool CurrIsPositive(Currency a) { return a.Raw() > 0; }
inline bool CurrIsNegative(Currency a) { return a.Raw() < 0; }
inline bool CurrIsNotNegative(Currency a) { return a.Raw() >= 0; }
// The amount, or 1 when it is zero.
Currency CurrOrOne(Currency amount);
// "0.####" with '.', for statement texts.
QString CurrToPlainText(Currency amount);

// 100, plus the rates of the taxes whose codes the line carries when the price includes tax.
Currency InclusiveTaxDivisor(const QString& tax1Code, const QString& tax2Code, const QString& lineTaxCodes,
                             bool inclusive, Currency tax1Rate, Currency tax2Rate);

// An exact decimal number: Units / 10^Scale. The routines below give it reduced (no trailing
// zero after the decimal mark), so equal values compare equal.
struct TExactDecimal {
    __int128 Units = 0;
    int Scale = 0;
    friend bool operator==(const TExactDecimal&, const TExactDecimal&) = default;
};
// The value as an amount, rounded half away from zero to four decimals; raises EConvertError
// "Currency value out of range" when it does not fit.
Currency ExactToCurrency(const TExactDecimal& value);
// The same with the tie rule of the figure (RoundingPolicy).
Currency ExactToCurrency(const TExactDecimal& value, TRounding rounding);

bool IsValidDiscountFormula(const QString& formula);
// The discount of a formula on an amount, worked in exact decimals: a single percentage
// rounded half away from zero to `decimals` (the documents pass 4 or 8), several parts summed
// unrounded (to sixteen decimals); fixed parts are amounts of four decimals. ExactToCurrency
// stores the result as an amount. Raises MSG_DISCOUNT_MORE100 for a part above 100% or text
// that is no number, EConvertError when the discount leaves the range of amounts.
TExactDecimal CalcDiscountFormula(const QString& formula, int decimals, Currency amount);
// A line's amount after its discount: (price - the formula's discount per unit at 8 decimals)
// x quantity, worked exactly and rounded once by the rule given (a document's line amount
// halves away from zero). An empty formula is no discount. Raises EConvertError when the
// amount does not fit.
Currency DiscountedLineAmount(const QString& formula, Currency price, Currency quantity, TRounding rounding);
// Part n (from 1) of a formula and the separator before it ('+' or ';', empty for part 1).
QString GetDiscountPart(const QString& formula, int n, QString& separator);
QString GetDiscountPart(const QString& formula, int n);
// A fixed amount: '#' with nothing (or 0) before it.
bool IsFixedDiscountPart(const QString& part);

// At most this many significant digits, and decimals, in a decimal text.
inline constexpr int MaxDecimalDigits = 30;
// Reads "-1234.5678" with the given decimal mark (no thousands marks, no blanks) exactly.
bool TryParseDecimalText(const QString& text, QChar decimal, TExactDecimal& value);

// Digits, '-' and at most one decimal mark (the settings' separator). A mark ('.' or ',')
// written more than once groups thousands and is dropped ("1.234.567" is 1234567); of two
// marks written once each, the last is the decimal mark ("1.234,5"); a single mark is the
// decimal mark. Empty gives "0".
QString NormalizeNumberText(const QString& text, const TFormatSettings& settings);
QString NormalizeNumberText(const QString& text);
// Digits, '-' and the decimal separator of the text as an amount, rounded half away from zero
// to four decimals; a separator written more than once groups thousands, and the other mark
// ('.' or ','), written once after them, is then the decimal mark. 0 when it does not convert.
Currency StrToAmount(const QString& text);
Currency StrToAmount(const QString& text, const TFormatSettings& settings);

// "<symbol> #,##0.####;<symbol> (#,##0.####)".
QString GetCurrencyDisplayFormat(const QString& currencySymbol);
// The same with the symbol of the company's currency of that ID.
QString GetCurrencyDisplayFormat(int currencyID);

// Exchange rates per currency, filled by the cost roll-up of bills of material.
struct TCurrencyRateClm {
    int CurrencyID = 0;
    Currency ExchangeRate = Currency(1);
};

class TCurrencyRate {
public:
    TCurrencyRateClm& Add() { FItems.emplace_back(); return FItems.back(); }
    int Count() const noexcept { return int(FItems.size()); }
    TCurrencyRateClm& Items(int index) { return FItems.at(size_t(index)); }
    const TCurrencyRateClm& Items(int index) const { return FItems.at(size_t(index)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TCurrencyRateClm> FItems;
};

TCurrencyRateClm& GetCurrencyRateItem(TCurrencyRate& rates, int index);
// The rate of the first item of the currency; 1 when there is none.
Currency GetCurrencyRateOf(const TCurrencyRate& rates, int currencyID);
