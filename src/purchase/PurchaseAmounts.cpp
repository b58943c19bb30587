/*
 * Works the purchase invoice figures on raw integers, so rounding happens once, in RawRatio, half
 * away from zero. The functions share no state, and a zero weight sum, rate or quantity is caught
 * before it becomes a divisor.
 */
#include "PurchaseAmounts.h"

#include "core/ARInvoiceAmounts.h"

using SalesAmounts::RawRatio;
using SalesAmounts::TRounding;

namespace PurchaseAmounts {

Currency InvoiceTax(Currency taxableSum, Currency fiscalRate, bool inverseRate, Currency taxRate, Currency discount,
                    Currency itemAmount, Currency expenseAmount)
{
    // The discount's base is items plus expenses, not the items alone: with items of 100,
    // expenses of 500 and a discount of 300 the tax keeps half, it does not turn negative.
    return SalesAmounts::InvoiceTax(taxableSum, fiscalRate, inverseRate, taxRate, discount, itemAmount + expenseAmount);
}

// Sharing 100 over weights 1, 1, 1 gives 33.3333, 33.3333 and, as the remainder, 33.3334.
std::vector<Currency> Shares(Currency total, const std::vector<Currency>& weights)
{
    std::vector<Currency> shares(weights.size());
    // Wider than the weights, so that adding many large ones can't overflow.
    __int128 sum = 0;
    int last = -1;
    for (size_t i = 0; i < weights.size(); ++i) {
        const int64_t w = weights[i].Raw() < 0 ? -weights[i].Raw() : weights[i].Raw();
        sum += w;
        if (w != 0)
            last = int(i);
    }
    // Without a weight there is nothing to divide by; every share stays 0, even for a nonzero
    // total.
    if (last < 0 || total.Raw() == 0)
        return shares;
    Currency given;
    for (int i = 0; i < last; ++i) {
        const int64_t w = weights[size_t(i)].Raw() < 0 ? -weights[size_t(i)].Raw() : weights[size_t(i)].Raw();
        shares[size_t(i)] = RawRatio({total.Raw(), w}, {sum}, TRounding::HalfAway);
        given += shares[size_t(i)];
    }
    shares[size_t(last)] = total - given;
    return shares;
}

Currency ToHome(Currency amount, Currency rate, int rateType)
{
    const Currency r = rate.Raw() == 0 ? Currency(1) : rate;
    // Both raw values carry the scale, so their product carries it twice and one is divided out.
    if (rateType == 0)
        return RawRatio({amount.Raw(), r.Raw()}, {Currency::Scale}, TRounding::HalfAway);
    return RawRatio({amount.Raw(), Currency::Scale}, {r.Raw()}, TRounding::HalfAway);
}

Currency PerUnit(Currency amount, Currency quantity)
{
    if (quantity.Raw() == 0)
        return Currency();
    return RawRatio({amount.Raw(), Currency::Scale}, {quantity.Raw()}, TRounding::HalfAway);
}

} // namespace PurchaseAmounts
