#pragma once
// The arithmetic and one-statement look-ups that the purchase invoice module, the purchase
// invoice list and the purchase returns share: the invoice's taxes after its cash discount, the
// taxable bases and net price of one item line, what a purchase-order line has still to
// receive, the accounts the taxes go to, and what the orders behind an invoice say. It keeps no
// state: every look-up runs one statement in the caller's statement object and transaction and
// reads its first row.

#include "core/ExactAmount.h"
#include "rtl/Currency.h"

#include <QtCore/QString>

class TIBSQL;

// A tax of an invoice as it is worked, exactly and not yet rounded: in ten-thousandths,
// Base x Kept x Times / (Over x Items), where Base is the taxable amount times the tax's rate
// (raw values), Kept / Items what the cash discount leaves of the items, and Times / Over the
// fiscal rate and the scales. The two taxes of one invoice share everything but Base, so they
// add exactly; either may also be taken at a further rate.
class TInvoiceTaxAmount {
public:
    TInvoiceTaxAmount() = default;
    TInvoiceTaxAmount(__int128 base, __int128 kept, __int128 items, __int128 times, __int128 over)
        : FBase(base), FKept(kept), FItems(items), FTimes(times), FOver(over) {}

    bool IsZero() const { return FBase == 0 || FKept == 0 || FTimes == 0; }
    // Brought to four decimals once, by the figure's rule.
    Currency Rounded(TRounding rule) const;
    // The sum of two taxes of one invoice (or of a tax and nothing).
    TInvoiceTaxAmount operator+(const TInvoiceTaxAmount& other) const;
    // The tax at a rate: times it, or divided by it (a zero rate counts as 1).
    TInvoiceTaxAmount Times(Currency rate) const;
    TInvoiceTaxAmount Over(Currency rate) const;

private:
    __int128 FBase = 0, FKept = 1, FItems = 1, FTimes = 1, FOver = 1;
};

class TAPInvoice {
public:
    virtual ~TAPInvoice() = default;

    // The invoice's two taxes after the cash discount: the taxable totals less the discount's
    // share of the items, times the rates, in the home currency (times the fiscal rate, or
    // divided by it when the rate type is not 0). Exact and unrounded; the caller rounds.
    virtual void CalcInvoiceTaxes(int rateType, TInvoiceTaxAmount& tax1Amount, Currency taxableTotal1,
                                  Currency taxableTotal2, Currency tax1Rate, Currency tax2Rate, Currency fiscalRate,
                                  Currency cashDiscount, Currency itemAmount, TInvoiceTaxAmount& tax2Amount) const;

    // One item line's taxable bases (left as the caller set them for a tax the line's codes do
    // not name) and, when unitPrice is given, its net unit price: the price less the taxes it
    // includes. The gross is the quantity times the price less the discount per unit (its
    // formula worked to eight decimals, not rounded), rounded once; the bases of an inclusive
    // line are the gross less the shares of its taxes, and its net price the price less theirs,
    // each rounded once (the purchase line split's rule). Returns the gross.
    static Currency SplitLineTaxes(const QString& taxCodes, const QString& tax1Code, const QString& tax2Code,
                               const QString& discountText, int inclusiveTax, Currency tax1Rate, Currency tax2Rate,
                               Currency quantity, Currency brutoUnitPrice, Currency& taxable1, Currency& taxable2,
                               Currency* unitPrice);

    // What the order line has still to receive, in the order's unit: ordered less what invoices
    // and receipts took in (a bill of a receipt is not counted again) plus what was returned.
    static Currency GetPOLineOpenQty(TIBSQL& q, int poID, int poSeq);
    // The payable account an invoice's taxes are journalled against: the invoice's own for a
    // vendor of the home currency, else the home currency's default payable.
    static QString GetTaxAPAccount(TIBSQL& q, int vendorCurrencyID, const QString& invoiceAPAccount, int homeCurrencyID);
    static QString GetPurchaseTaxAccount(TIBSQL& q, int taxID);
    // The tax invoice number of the vendor's latest purchase invoice that has one.
    static QString GetLastTaxInvoiceNo(TIBSQL& q, int vendorID);
    // The item history row of an invoice line; 0 for no line (Seq 0 or below reads nothing).
    static int GetLineItemHistID(TIBSQL& q, int apInvoiceID, int seq);
    static int NewAPInvoiceID(TIBSQL& q);
    // No payment names the invoice.
    static bool IsUnpaid(TIBSQL& q, int apInvoiceID);
    static bool IsVendorOpeningBalance(int apInvoiceID, TIBSQL& q);
    // A purchase return of the invoice holds a line of the item for the invoice's line.
    static bool LineHasReturn(TIBSQL& q, const QString& itemNo, int apInvoiceID, int seq);
    // Some purchase invoice bills the receive item's line.
    static bool ReceiveItemLineBilled(TIBSQL& q, int riID, int riSeq);
    // 1 for a vendor of the home currency, else the invoice's rate.
    static Currency GetInvoiceRate(TIBSQL& q, int apInvoiceID, int vendorID);
    // The company's costing method as stored (RESERVED3).
    static QString GetCompanyReserved3(TIBSQL& q);
    // Over the purchase orders the invoice's lines came from, earliest first: 1 when any is
    // tax-inclusive (taxable), else the default; the earliest one's rate, else the default.
    static int GetPOInclusiveTax(TIBSQL& q, int apInvoiceID, int defaultValue);
    static int GetPOVendorIsTaxable(TIBSQL& q, int apInvoiceID, int defaultValue);
    static Currency GetPORate(TIBSQL& q, int apInvoiceID, Currency defaultValue);
    // The sum of a column over those orders (the column name is the program's own, never typed).
    static QString BuildPOSumSQL(const QString& columnName, int apInvoiceID);
    static Currency GetPOCashDiscount(TIBSQL& q, int apInvoiceID);
    // Amount plus extra, with the taxes added for an exclusive home-currency amount and taken
    // off for an inclusive foreign one.
    static Currency AdjustAmountForTaxes(bool inclusiveTax, Currency amount, Currency extra, Currency rate, Currency taxA,
                                         Currency taxB);
};
