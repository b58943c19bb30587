#pragma once
// The arithmetic of a sales invoice: net prices of tax-inclusive lines, line amounts after
// their discount formula, the taxable amounts of a line, the two taxes of the invoice with the
// share of the cash discount, the invoice amount, and the price of a project billing line.
// Every figure is worked exactly from the stored four-decimal amounts and rounded once, at the
// end, the way the rule of that figure says (halves to even, or halves away from zero).

#include "core/ExactAmount.h"
#include "rtl/Currency.h"

#include <QtCore/QString>
#include <initializer_list>

namespace SalesAmounts {

using ::RawRatio;
using ::TRounding;

// The price without the taxes it includes: 100 / (100 + rates of the header's codes that the
// line carries) x price, halves to even; the price itself without inclusive tax.
Currency NetUnitPrice(const QString& tax1Code, const QString& tax2Code, bool inclusive, const QString& lineTaxCodes,
                      Currency price, Currency tax2Rate, Currency tax1Rate);

// The discount per unit of a formula ("10", "10+5", "#500") against the price, 8 decimals.
// Raises the formula's message for a part above 100% or a text that is no number.
// (price - discount per unit) x quantity, halves away from zero (or as the rule given says: the
// orders', quotations' and returns' rules).
Currency LineAmount(const QString& discountFormula, Currency price, Currency quantity,
                    TRounding rounding = RoundingPolicy::SalesLineAmount);

// LineAmount of a document line, refused with "15 digit Limit exceeded" when it passes
// 922,337,203,685,477 either way (the largest whole amount of four decimals).
Currency LimitedLineAmount(const QString& discountFormula, Currency price, Currency quantity);

// The discount of the line taken net of included taxes: quantity x discount per unit x 100 / p,
// p the inclusive divisor of the line.
Currency LineDiscount(const QString& discountFormula, Currency price, Currency quantity, const QString& tax1Code,
                      const QString& tax2Code, const QString& lineTaxCodes, bool inclusive, Currency tax1Rate,
                      Currency tax2Rate);

struct TTaxable {
    Currency Amount1;
    Currency Amount2;
};
// The first and second taxable amount of a line amount: the whole amount for each code the
// line carries; with inclusive tax both taxes come out of each base (halves to even).
TTaxable TaxableAmounts(bool inclusive, const QString& lineTaxCodes, const QString& tax2Code, const QString& tax1Code,
                        Currency amount, Currency tax2Rate, Currency tax1Rate);

// One tax of the invoice in the tax (home) currency: taxable sum x fiscal rate (divided for an
// inverse rate) x rate / 100 x (1 - discount / subtotal), halves away from zero. A zero
// subtotal or fiscal rate counts as 1. (Another document's taxes give their own rule.)
Currency InvoiceTax(Currency taxableSum, Currency fiscalRate, bool inverseRate, Currency taxRate, Currency discount,
                    Currency subtotal, TRounding rounding = RoundingPolicy::SalesDocumentTax);
// The part of one tax the cash discount holds: rate / 100 x taxable sum x discount / subtotal,
// halves to even.
Currency DiscountTaxPart(Currency taxRate, Currency taxableSum, Currency discount, Currency subtotal);
// A tax in the invoice's currency: the tax-currency amount back at the fiscal rate, halves to
// even.
Currency TaxInDocumentCurrency(Currency tax, Currency fiscalRate, bool inverseRate);

// One tax of a sales order or quotation in the home currency: as InvoiceTax, except that lines
// summing to zero or less leave no discount to share, so the tax is the plain rate of its base.
Currency DocumentTax(Currency taxableSum, Currency rate, bool inverseRate, Currency taxRate, Currency discount,
                     Currency subtotal);

// Sales orders and quotations, each figure rounded once by the document's rule (RoundingPolicy
// SalesOrderAmount or QuotationAmount): their line amounts through LineAmount with that rule, and
// the taxable bases of a line amount: the whole amount for each code the line carries; when the
// price includes tax and a carried tax has a rate, what is left after both included taxes,
// amount x 100 / (100 + the carried rates), worked whole and rounded once.
TTaxable DocumentTaxableAmounts(bool inclusive, const QString& lineTaxCodes, const QString& tax2Code,
                                const QString& tax1Code, Currency amount, Currency tax2Rate, Currency tax1Rate,
                                TRounding rounding);
// The header discount a formula gives on the subtotal (four decimals).
Currency DocumentCashDiscount(const QString& formula, Currency subtotal, TRounding rounding);
// Quantity x price of a line is above the largest amount a document takes (922,337,203,685,477),
// compared exactly.
bool LineOverAmountLimit(Currency quantity, Currency price);

// The quantity of a grouping item's member line: the member's quantity per group times the
// quantity of the group line, exact to four decimals (halves away from zero), never rounded to
// whole groups.
Currency GroupMemberQuantity(Currency perGroup, Currency groupQuantity);

// Subtotal - cash discount + freight + the taxes when the prices do not include them.
Currency InvoiceAmount(Currency subtotal, Currency cashDiscount, Currency freight, Currency tax1, Currency tax2,
                       bool inclusive);

// The price of the line that bills one payment term of a project: on the last term what the
// contract leaves after the other terms' billing (never below 0); otherwise contract x bill
// percentage / 100 plus the contract adjustment, at four decimals (halves away from zero).
Currency ProjectTermPrice(bool lastTerm, Currency contractAmount, Currency billPercentage, Currency adjustment,
                          Currency billedByOtherTerms);

} // namespace SalesAmounts
