#pragma once
// The arithmetic of a purchase invoice that its sales counterpart does not share: the two
// taxes with the cash discount taken on items and expenses together, the exact sharing of one
// amount over weighted parts, and the cost of a line per base unit. Every figure is worked from
// the stored four-decimal amounts and rounded once.

#include "rtl/Currency.h"

#include <vector>

namespace PurchaseAmounts {

// One tax of the invoice in the tax (home) currency: taxable sum x fiscal rate (divided for an
// inverse rate) x rate / 100, less the part the cash discount takes off. The discount is taken
// on items plus expenses, so the part of it that falls on the taxed goods is
// discount x items / (items + expenses), and the tax shrinks by the same fraction:
// x (1 - discount / (items + expenses)), halves away from zero. The factor never turns the tax
// negative while the discount is within items plus expenses (the invoice refuses more).
Currency InvoiceTax(Currency taxableSum, Currency fiscalRate, bool inverseRate, Currency taxRate, Currency discount,
                    Currency itemAmount, Currency expenseAmount);

// Shares of total in proportion to the absolute weights (halves away from zero); the last part
// with a weight takes what the others leave, so the shares add up to total exactly. All shares
// are 0 when every weight is 0.
std::vector<Currency> Shares(Currency total, const std::vector<Currency>& weights);

// An amount at a rate in the home currency: multiplied (rate type 0) or divided; a zero rate
// counts as 1; halves away from zero.
Currency ToHome(Currency amount, Currency rate, int rateType);

// amount / quantity, halves away from zero; 0 for a zero quantity.
Currency PerUnit(Currency amount, Currency quantity);

} // namespace PurchaseAmounts
