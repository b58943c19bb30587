#include "core/ARInvoiceAmounts.h"

#include "core/UtilityAmount.h"
#include "core/ProjectResourceString.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <limits>

#include <array>
#include <cstdint>

namespace SalesAmounts {

namespace {

constexpr __int128 Unit = Currency::Scale;

__int128 Pow10(int n)
{
    __int128 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

bool Carries(const QString& code, const QString& lineTaxCodes)
{
    return !code.isEmpty() && lineTaxCodes.contains(code);
}

// The discount per unit, exactly, as units / 10^scale.
TExactDecimal DiscountPerUnit(const QString& formula, Currency price)
{
    if (formula.trimmed().isEmpty())
        return {};
    return CalcDiscountFormula(formula, 8, price);
}

} // namespace

Currency NetUnitPrice(const QString& tax1Code, const QString& tax2Code, bool inclusive, const QString& lineTaxCodes,
                      Currency price, Currency tax2Rate, Currency tax1Rate)
{
    if (!inclusive)
        return price;
    Currency pct(100);
    if (Carries(tax1Code, lineTaxCodes))
        pct += tax1Rate;
    if (Carries(tax2Code, lineTaxCodes))
        pct += tax2Rate;
    // 100 / pct x price: raw = 100 x price_raw x 10^4 / pct_raw.
    return RawRatio({100, price.Raw(), Unit}, {pct.Raw()}, TRounding::HalfEven);
}

Currency LineAmount(const QString& discountFormula, Currency price, Currency quantity, TRounding rounding)
{
    return DiscountedLineAmount(discountFormula, price, quantity, rounding);
}

Currency LimitedLineAmount(const QString& discountFormula, Currency price, Currency quantity)
{
    constexpr std::int64_t limit = 922337203685477LL * Currency::Scale;
    Currency amount;
    try {
        amount = LineAmount(discountFormula, price, quantity);
    } catch (const EConvertError&) {
        amount = Currency::FromRaw(std::numeric_limits<std::int64_t>::max());
    }
    if (amount.Raw() > limit || amount.Raw() < -limit)
        throw Exception(Format(ProjectResourceString::MSG_LIMIT_EXCEEDED.Text(), {ProjectResourceString::STR_15Digit.Text()}));
    return amount;
}

Currency LineDiscount(const QString& discountFormula, Currency price, Currency quantity, const QString& tax1Code,
                      const QString& tax2Code, const QString& lineTaxCodes, bool inclusive, Currency tax1Rate,
                      Currency tax2Rate)
{
    const TExactDecimal d = DiscountPerUnit(discountFormula, price);
    const Currency p = InclusiveTaxDivisor(tax1Code, tax2Code, lineTaxCodes, inclusive, tax1Rate, tax2Rate);
    // quantity x d x 100 / p with d = u/10^s: raw = q_raw u 100 10^4 / (10^s p_raw).
    return RawRatio({quantity.Raw(), d.Units, 100, Unit}, {Pow10(d.Scale), p.Raw()}, TRounding::HalfEven);
}

TTaxable TaxableAmounts(bool inclusive, const QString& lineTaxCodes, const QString& tax2Code, const QString& tax1Code,
                        Currency amount, Currency tax2Rate, Currency tax1Rate)
{
    const bool has1 = Carries(tax1Code, lineTaxCodes);
    const bool has2 = Carries(tax2Code, lineTaxCodes);
    Currency pct(100);
    if (has1)
        pct += tax1Rate;
    Currency pct2 = pct;
    if (has2)
        pct2 += tax2Rate;
    TTaxable t;
    t.Amount1 = has1 ? amount : Currency();
    t.Amount2 = has2 ? amount : Currency();
    if (inclusive) {
        const Currency v = has1 ? RawRatio({tax1Rate.Raw(), amount.Raw()}, {pct2.Raw()}, TRounding::HalfEven) : Currency();
        const Currency w = has2 ? RawRatio({amount.Raw(), tax2Rate.Raw()}, {pct2.Raw()}, TRounding::HalfEven) : Currency();
        if (v.Raw() != 0)
            t.Amount1 = t.Amount1 - v - w;
        if (w.Raw() != 0)
            t.Amount2 = t.Amount2 - v - w;
    }
    return t;
}

Currency InvoiceTax(Currency taxableSum, Currency fiscalRate, bool inverseRate, Currency taxRate, Currency discount,
                    Currency subtotal, TRounding rounding)
{
    const Currency s = subtotal.Raw() == 0 ? Currency(1) : subtotal;
    const Currency f = fiscalRate.Raw() == 0 ? Currency(1) : fiscalRate;
    const __int128 share = __int128(s.Raw()) - discount.Raw();
    if (!inverseRate)
        // T F R (S - D) / (100 S): raw = T F R (S-D) / (10^10 S).
        return RawRatio({taxableSum.Raw(), f.Raw(), taxRate.Raw(), share}, {Pow10(10), s.Raw()}, rounding);
    // T / F x R / 100 x (S - D) / S: raw = T R (S-D) / (F 100 S).
    return RawRatio({taxableSum.Raw(), taxRate.Raw(), share}, {f.Raw(), 100, s.Raw()}, rounding);
}

Currency DocumentTax(Currency taxableSum, Currency rate, bool inverseRate, Currency taxRate, Currency discount,
                     Currency subtotal)
{
    if (subtotal.Raw() <= 0)
        return InvoiceTax(taxableSum, rate, inverseRate, taxRate, Currency(), Currency());
    return InvoiceTax(taxableSum, rate, inverseRate, taxRate, discount, subtotal);
}

TTaxable DocumentTaxableAmounts(bool inclusive, const QString& lineTaxCodes, const QString& tax2Code,
                                const QString& tax1Code, Currency amount, Currency tax2Rate, Currency tax1Rate,
                                TRounding rounding)
{
    const bool has1 = Carries(tax1Code, lineTaxCodes);
    const bool has2 = Carries(tax2Code, lineTaxCodes);
    TTaxable t;
    t.Amount1 = has1 ? amount : Currency();
    t.Amount2 = has2 ? amount : Currency();
    if (!inclusive || amount.Raw() == 0)
        return t;
    Currency divisor(100);
    if (has1)
        divisor += tax1Rate;
    if (has2)
        divisor += tax2Rate;
    // amount - amount x r1 / D - amount x r2 / D = amount x 100 / D: raw = a 100 10^4 / D_raw.
    const Currency left = RawRatio({amount.Raw(), 100, Unit}, {divisor.Raw()}, rounding);
    if (has1 && tax1Rate.Raw() != 0)
        t.Amount1 = left;
    if (has2 && tax2Rate.Raw() != 0)
        t.Amount2 = left;
    return t;
}

Currency DocumentCashDiscount(const QString& formula, Currency subtotal, TRounding rounding)
{
    return ExactToCurrency(CalcDiscountFormula(formula, 4, subtotal), rounding);
}

bool LineOverAmountLimit(Currency quantity, Currency price)
{
    // |q p| / 10^8 > 922,337,203,685,477.
    constexpr __int128 limit = __int128(922337203685477) * Unit * Unit;
    __int128 product = __int128(quantity.Raw()) * price.Raw();
    if (product < 0)
        product = -product;
    return product > limit;
}

Currency GroupMemberQuantity(Currency perGroup, Currency groupQuantity)
{
    return RawRatio({perGroup.Raw(), groupQuantity.Raw()}, {Currency::Scale}, TRounding::HalfAway);
}

Currency DiscountTaxPart(Currency taxRate, Currency taxableSum, Currency discount, Currency subtotal)
{
    const Currency s = subtotal.Raw() == 0 ? Currency(1) : subtotal;
    // R / 100 x T x D / S: raw = R T D / (10^6 S).
    return RawRatio({taxRate.Raw(), taxableSum.Raw(), discount.Raw()}, {Pow10(6), s.Raw()}, TRounding::HalfEven);
}

Currency TaxInDocumentCurrency(Currency tax, Currency fiscalRate, bool inverseRate)
{
    const Currency f = fiscalRate.Raw() == 0 ? Currency(1) : fiscalRate;
    if (f == Currency(1))
        return tax;
    if (inverseRate)
        return RawRatio({tax.Raw(), f.Raw()}, {Unit}, TRounding::HalfEven);
    return RawRatio({tax.Raw(), Unit}, {f.Raw()}, TRounding::HalfEven);
}

Currency InvoiceAmount(Currency subtotal, Currency cashDiscount, Currency freight, Currency tax1, Currency tax2,
                       bool inclusive)
{
    Currency amount = subtotal - cashDiscount + freight;
    if (!inclusive)
        amount += tax1 + tax2;
    return amount;
}

Currency ProjectTermPrice(bool lastTerm, Currency contractAmount, Currency billPercentage, Currency adjustment,
                          Currency billedByOtherTerms)
{
    if (lastTerm) {
        const Currency rest = contractAmount - billedByOtherTerms;
        return rest.Raw() > 0 ? rest : Currency();
    }
    // contract x pct / 100: raw = C P / 10^6.
    return RawRatio({contractAmount.Raw(), billPercentage.Raw()}, {Pow10(6)}, TRounding::HalfAway) + adjustment;
}

} // namespace SalesAmounts
