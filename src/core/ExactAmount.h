#pragma once
// Exact arithmetic of amounts, and the rounding rules the documents follow.
//
// Every computed amount of a document is worked exactly from the stored four-decimal values
// and brought back to four decimals once, where its rule rounds it. Each rule says how a tie
// (a fifth decimal of exactly 5 with nothing after it) goes: to the even last digit, or away
// from zero. The rules differ by document family and, within a family, by figure; a caller
// names the rule of its figure from RoundingPolicy below instead of choosing a tie rule
// itself, so that a family's rules can be read in one place.

#include "rtl/Currency.h"

#include <initializer_list>

// How a tie goes when a figure is brought back to four decimals.
enum class TRounding {
    HalfEven, // 0.00005 -> 0.0000, 0.00015 -> 0.0002 (the processor's default rounding)
    HalfAway, // 0.00005 -> 0.0001, -0.00005 -> -0.0001
};

// The product of the raw (ten-thousandth) values in num divided by the product of den, rounded
// once with the given rule. Worked in 256 bits; raises EConvertError "Currency value out of
// range" when the result does not fit, and "Division by zero" for a zero in den.
Currency RawRatio(std::initializer_list<__int128> num, std::initializer_list<__int128> den, TRounding rounding);

// The sum of two exact ratios, each the product of its num over the product of its den as
// RawRatio takes them, rounded once with the given rule (neither is rounded before they are
// added). Raises as RawRatio does.
Currency RawRatioSum(std::initializer_list<__int128> num1, std::initializer_list<__int128> den1,
                     std::initializer_list<__int128> num2, std::initializer_list<__int128> den2, TRounding rounding);

// 10^n, a factor of RawRatio (n from 0 to 38).
constexpr __int128 RawPow10(int n)
{
    __int128 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// The rounding rule of each figure, named after it. A figure not named here follows its
// family's general rule.
namespace RoundingPolicy {

// Sales quotations, orders, deliveries and invoices: line amounts (price less discount, times
// quantity) and the taxes of the document, halves away from zero; other intermediate results
// (net prices of tax-inclusive lines, included tax shares, discounts net of tax, conversions
// at a rate) halves to even.
inline constexpr TRounding SalesLineAmount = TRounding::HalfAway;
inline constexpr TRounding SalesDocumentTax = TRounding::HalfAway;
inline constexpr TRounding SalesIntermediate = TRounding::HalfEven;
// Sales orders and quotations: each figure of the lines and the header (line amounts, the
// taxable base left after the taxes a price includes, the header discount of a formula) is
// brought back to four decimals once, halves to even; only their two taxes halve away from
// zero (SalesDocumentTax).
inline constexpr TRounding SalesOrderAmount = TRounding::HalfEven;
inline constexpr TRounding QuotationAmount = TRounding::HalfEven;

// Customer receipts and vendor payments: computed amounts halves away from zero.
inline constexpr TRounding PaymentAmount = TRounding::HalfAway;

// Sales returns: each stored product halves to even unless its step says otherwise.
inline constexpr TRounding SalesReturnAmount = TRounding::HalfEven;

// Purchase invoices and receipts of goods: computed amounts halves away from zero. A line's
// split (its gross after the discount per unit, its taxable bases and its net price) and the
// invoice's taxes after the cash discount, the returns' taxes worked the same way included.
inline constexpr TRounding PurchaseInvoiceAmount = TRounding::HalfAway;
inline constexpr TRounding PurchaseLineSplit = TRounding::HalfAway;
inline constexpr TRounding PurchaseInvoiceTax = TRounding::HalfAway;

// Purchase orders, requisitions and returns: stored values halves to even unless a step says
// half away from zero.
inline constexpr TRounding PurchaseDocumentAmount = TRounding::HalfEven;
// A purchase order's two taxes in the home currency (lines' taxable sum x rate, less the cash
// discount's share, at the fiscal rate): halves away from zero. Its cash discount from a
// formula and its taxes back in the order's currency follow PurchaseDocumentAmount.
inline constexpr TRounding PurchaseOrderTax = TRounding::HalfAway;
// A purchase return's price per unit from its bill (cost at the bill's rate, less the freight
// and tax-rounding shares, with the included taxes put back, times the unit ratio), that
// tax-rounding share itself and the return's two taxes: halves away from zero. The line's
// amount (price x quantity) and what it moves in base units follow PurchaseDocumentAmount.
inline constexpr TRounding PurchaseReturnPrice = TRounding::HalfAway;
inline constexpr TRounding PurchaseReturnTaxRoundingShare = TRounding::HalfAway;
inline constexpr TRounding PurchaseReturnTax = TRounding::HalfAway;

// Inventory documents (adjustments, opening balances, transfers): each stored value rounded to
// four decimals once, halves to even; a value the documents round half away from zero says so.
inline constexpr TRounding InventoryAmount = TRounding::HalfEven;
inline constexpr TRounding InventoryValueHalfAway = TRounding::HalfAway;
// An adjustment line's current value: the stock on hand times the exact cost of one unit (the
// cost of the costed quantity over that quantity), rounded once.
inline constexpr TRounding InventoryCurrentValue = TRounding::HalfEven;
// The value of an item history row, quantity x unit cost, as the company database works it (its
// casts halve away from zero): a journal's inventory line that must equal the row takes it so.
inline constexpr TRounding ItemHistoryValue = TRounding::HalfAway;
// A roll-over line's share of the job's cost: its allocated percentage of the cost, rounded once.
inline constexpr TRounding InventoryRollOverShare = TRounding::HalfEven;

// Financial ratios and highlights (worked by the company database): each ratio, percentage and
// average rounded once to four decimals, halves away from zero.
inline constexpr TRounding FinancialRatio = TRounding::HalfAway;

// An item's price or cost per unit carried into another of its units (times the base units of
// the new unit over those of the old one), and a project term's billing figures (its share of the
// contract, the correction of a changed contract): each rounded once, halves to even.
inline constexpr TRounding ItemUnitPrice = TRounding::HalfEven;
inline constexpr TRounding ProjectBillingAmount = TRounding::HalfEven;
// A contractor project's tax on its project amount at the owner's rate: rounded once, halves to even.
inline constexpr TRounding ProjectTaxAmount = TRounding::HalfEven;
// A contractor project's RAB: a job's prices from its details and factors, a detail scaled with its
// job, a price at the owner's level and the project's rate, the budget's quantities and costs: each
// rounded once, halves to even.
inline constexpr TRounding ProjectRabAmount = TRounding::HalfEven;

// Document taxes: an amount carried into the tax currency at the fiscal rate halves to even;
// a tax carried back into the document's currency halves away from zero. The tax files' own
// figures (a line's tax, a tenth of a base, a cash discount's share) halve to even.
inline constexpr TRounding TaxToTaxCurrency = TRounding::HalfEven;
inline constexpr TRounding TaxToDocumentCurrency = TRounding::HalfAway;
inline constexpr TRounding TaxFileFigure = TRounding::HalfEven;

// A cut-off's exchange rate worked from an account's base and prime differences: rounded once,
// halves to even.
inline constexpr TRounding CutOffDerivedRate = TRounding::HalfEven;
// The value of the part of a FIFO layer still on hand, its quantity times its unit cost: rounded
// as the file's own costing rounds it, halves away from zero.
inline constexpr TRounding CutOffLayerValue = TRounding::HalfAway;

} // namespace RoundingPolicy
