#pragma once
// The poster of sales invoices and delivery orders: one structure that the invoice's data
// module fills from its header, its item work list and its applied down payments, which
// TPost_SI (GLAccntUpdateUnit.h) turns into a journal in one build order and posts. Nothing
// here reads a dataset; the default accounts the build needs are read on the caller's
// statement.

#include "posting/GLAccntUpdateUnit.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <optional>
#include <vector>

// What a sales invoice hands its poster. Amounts are in the customer's currency unless said
// otherwise; taxes are home-currency amounts.
struct TSalesInvoicePosting {
    // ---- the document
    int InvoiceID = 0;
    QString InvoiceNo;
    int GLHistID = 0;
    TDateTime InvoiceDate;
    int CustomerID = 0;
    int UserID = 0;
    bool DeliveryOrder = false;
    QString Description;            // empty: "Sales Invoice : number" (or "Delivery Order : ...")

    // ---- currency
    int CurrencyID = 0;             // the customer's currency
    bool CustomerForeign = false;   // that currency is not the home currency
    Currency Rate = Currency(1);    // RATE
    int RateType = 0;               // RATETYPE: 0 multiplies, 1 divides

    // ---- figures of the header
    QString ARAccount;
    // The company's receivable account of the currency, when the save read it already in its
    // transaction (empty: the currency has none); unset, the posting reads it.
    std::optional<QString> ReceivableDefault;
    Currency Subtotal;              // the lines' extended amounts
    Currency Freight;
    QString FreightAccount;
    int ProjectID = 0;              // the invoice's project: lines of freight and discounts
    Currency CashDiscount;
    Currency Tax1, Tax2;            // the net amount of each tax
    // The same taxes in the invoice's currency, when they are kept at a fiscal rate of their own
    // (Tax1 and Tax2 are then in the home currency); unset, they are Tax1 and Tax2.
    std::optional<Currency> DocumentTax1, DocumentTax2;
    QString Tax1Account, Tax2Account;
    // The sales term discount account of the customer's currency and the receivable account the
    // taxes go to (the home currency's for a foreign customer), when the caller asked them on the
    // customer already; unset, the posting reads them by the invoice's currency.
    std::optional<QString> TermDiscountAccount;
    std::optional<QString> TaxReceivableAccount;
    Currency TaxableTotal1, TaxableTotal2;
    Currency DiscountTax1, DiscountTax2; // the taxes the cash discount contains
    bool TaxInclusive = false;
    bool HalfAwayRounding = false;  // quantity times price rounded half away from zero

    // ---- cash received with the invoice
    QString DepositTo;              // the bank account; empty: none
    Currency Payment;
    TDateTime ChequeDate;
    bool BankForeign = false;
    int BankRateType = 0;
    // The rate of the bank's currency the cash is taken at when the invoice is in the home
    // currency and the bank is not; unset, the invoice's rate.
    Currency BankRate;

    // ---- the item work list, down payments and project billing
    TItemList Items;
    std::vector<TAppliedDownPayment> DownPayments;
    Currency DownPaymentTotal;      // PAYMENT of an invoice paid by down payments
    bool IsProjectBilling = false;
    TDetailProject ProjectBilling;
    // Accounts already known to be of profit and loss (true) or not, read with the save's other
    // facts; an account not in it is read when its line is placed.
    QHash<QString, bool> ProfitAndLoss;

    // The taxes an inclusive invoice contains (0 otherwise).
    Currency InvoiceTax1() const { return DocumentTax1.value_or(Tax1); }
    Currency InvoiceTax2() const { return DocumentTax2.value_or(Tax2); }
    Currency IncludedTaxes() const { return TaxInclusive ? InvoiceTax1() + InvoiceTax2() : Currency(); }
    Currency IncludedDiscountTaxes() const { return TaxInclusive ? DiscountTax1 + DiscountTax2 : Currency(); }
    // In the home currency when the customer is foreign, at the invoice's rate.
    Currency Converted(Currency amount) const
    {
        return CustomerForeign ? ConvertAmount(amount, Rate, RateType) : amount;
    }
    Currency ConvertedBack(Currency amount) const
    {
        return CustomerForeign ? ConvertAmountBack(amount, Rate, RateType) : amount;
    }
};

// The journal of a sales invoice (debit +, credit -; "converted" means at the invoice's rate
// when the customer is foreign):
//
//   with cash received:  Dr bank (DepositTo)              Payment
//                        Cr receivable                     Payment
//   Dr receivable                      freight + subtotal - included taxes - cash discount
//   Cr freight account                 freight
//   Dr sales term discount             cash discount less its taxes, shared over the items
//   Dr item sales discount accounts    each line's discount
//   Dr receivable (home currency's     tax 1 and tax 2 (home amounts)
//      when the customer is foreign)
//   Cr tax accounts                    tax 1 and tax 2
//   Dr down-payment accounts           the down payments applied, at their own (revalued) rates
//   Cr receivable                      the same amounts at the invoice's rate
//   Dr/Cr realized gain or loss        what the two rates leave
//   Cr sales accounts                  each line's gross less its tax share and allocation
//      (project billing: down-payment or sales account of the project; recognised revenue and
//      cost of the project moved between its four accounts)
//   Dr cost of goods sold              each stock line's cost (goods in transit for a delivery
//   Cr inventory                       order; goods in transit when the line was delivered)
//   Dr/Cr last sales account           converted subtotal less the converted revenue lines
//
// A delivery order posts the cost lines only. What the conversions leave, up to 0.009, comes off
// the journal's first line (JournalBalance::DocumentRounding); a larger difference refuses the
// posting before anything is written. TPost_SI::BuildJournal builds it in this order;
// TPost_SI::Post(q, invoice) builds and posts it.
