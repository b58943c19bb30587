#pragma once
// The posters of purchase invoices (and receipts of goods) and of purchase returns: one
// structure each that the document's data module fills from its header, its item work list,
// its expense lines and its applied down payments, and the one build order that turns it into
// a journal and posts it through TPost_PI or TPost_DM. Nothing here reads a dataset; what the
// builders read of the database (default accounts, stored item costs, the returned invoice)
// is read on the caller's statement.

#include "posting/GLAccntUpdateUnit.h"

#include <QtCore/QString>
#include <vector>

// What a purchase invoice or a receipt of goods hands its poster. Amounts are in the vendor's
// currency unless said otherwise; item values (the records' NewValue) and taxes are home-
// currency amounts.
struct TPurchaseInvoicePosting {
    // ---- the document
    int InvoiceID = 0;              // also locates the stored item costs of a receipt
    QString InvoiceNo;
    int GLHistID = 0;
    TDateTime InvoiceDate;
    int VendorID = 0;
    int UserID = 0;
    bool IsInvoice = true;          // false: a receipt of goods
    QString Description;            // empty: "Purchase Invoice :number" (or "Receive Item :...")

    // ---- currency
    int CurrencyID = 0;             // the vendor's currency
    bool VendorForeign = false;     // that currency is not the home currency
    Currency Rate = Currency(1);    // RATE
    int RateType = 0;               // RATETYPE: 0 multiplies, 1 divides

    // ---- the payable
    QString APAccount;
    Currency Total;                 // lines less cash discount plus expenses less charged ones
    Currency Deduction;             // the taxes an inclusive invoice contains
    Currency Adjustment;            // rounding correction (home currency) onto the first line

    // ---- the item work list, expenses and taxes
    TItemList Items;
    TJurnalLineList ExpenseLines;   // the module's expense lines; BaseAmount in the vendor's currency
    Currency Tax1, Tax2;            // home-currency amounts
    QString Tax1Account, Tax2Account;
    // The payable the taxes are owed on: a foreign-currency vendor owes them in the home
    // currency, on the home currency's payable; empty: APAccount.
    QString TaxAPAccount;

    // ---- down payments
    std::vector<TAppliedDownPayment> DownPayments;
    Currency DownPaymentTotal;      // PAYMENT of an invoice paid by down payments

    // ---- cash paid with the invoice
    QString PaidFrom;               // the bank account; empty: none
    Currency Payment;
    TDateTime ChequeDate;
    bool BankForeign = false;
    int BankRateType = 0;
    // The rate of the bank's currency the cash is paid at when the invoice is in the home
    // currency and the bank is not; unset, the invoice's rate.
    Currency BankRate;
};

// What a purchase return hands its poster.
struct TPurchaseReturnPosting {
    // ---- the document
    int ReturnID = 0;
    QString ReturnNo;
    int GLHistID = 0;
    TDateTime ReturnDate;
    int VendorID = 0;
    int UserID = 0;
    QString Description;            // empty: "Purchase Return : number"

    // ---- the returned invoice (or receipt of goods) and the returned lines
    int APInvoiceID = 0;
    Currency Rate = Currency(1);    // the returned invoice's rate
    int RateType = 0;
    Currency Subtotal;              // the returned amount before Adjustment
    Currency Adjustment;            // the small amount the return leaves outside its lines
    TItemList Items;

    // ---- taxes (home-currency amounts), against the payable account for taxes
    QString TaxAPAccount;
    Currency Tax1, Tax2;
    QString Tax1Account, Tax2Account;
};

// The journal of a purchase invoice (debit +, credit -; "converted" means at the invoice's rate
// when the vendor is foreign):
//
//   Dr inventory (unbilled goods for    each record's value (home currency)
//      a line billing a receipt)
//   Dr expense accounts                 each expense line converted (merged only with equal
//                                       account, department, project and description)
//   Dr tax accounts                     tax 1 and tax 2 (home amounts)
//   Cr payable for taxes (TaxAPAccount) the same
//   Dr payable                          each down payment converted at the invoice's rate
//   Cr down-payment accounts            the same at the down payment's own (revalued) rate
//      (what the paid total exceeds the applied ones: once more, on the last account)
//   Dr/Cr realized gain or loss         what the two rates leave
//   Cr payable                          total less deduction, converted; the rounding
//                                       correction onto the journal's first line
//   with cash paid:   Dr payable        Payment, dated ChequeDate
//                     Cr bank (PaidFrom) Payment
//
// A receipt of goods posts only its stock:
//
//   Dr inventory                        each record's stored item cost
//   Cr unbilled goods                   the same
//
// What the conversions leave, up to 0.009, comes off the journal's first line
// (JournalBalance::DocumentRounding); a larger difference refuses the posting before anything
// is written.
class TPurchaseInvoicePoster {
public:
    explicit TPurchaseInvoicePoster(TPost_PI& post) : FPost(post) {}

    // Builds the journal in its fixed order into lines (which it empties first).
    void BuildJournal(TIBSQL& q, const TPurchaseInvoicePosting& inv, TJurnalLineList& lines);
    // Builds the journal and posts it in the caller's transaction. Nothing is written when it
    // fails.
    void Post(TIBSQL& q, const TPurchaseInvoicePosting& inv);

private:
    TPost_PI& FPost;
};

// The journal of a purchase return (amounts converted at the returned invoice's rate):
//
//   returned from a billed invoice:
//     Dr payable                        subtotal + adjustment
//     Cr inventory                      the cost of the returned stock (items without stock:
//                                       their amount, the adjustment shared over the lines)
//     Dr/Cr cost of goods sold          cost less the returned amount
//   returned from a receipt no invoice has billed:
//     Dr unbilled goods                 the cost of the returned stock (items without stock:
//                                       the received cost)
//     Dr unbilled goods, Cr cost of     the received cost less the cost of the returned stock
//        goods sold
//     Cr inventory                      the cost of the returned stock (received cost)
//   Dr payable for taxes                tax 1 and tax 2 (home amounts)
//   Cr tax accounts                     the same
//
// The lines balance exactly (the last returned line takes what the converted total leaves);
// any difference refuses the posting.
class TPurchaseReturnPoster {
public:
    explicit TPurchaseReturnPoster(TPost_DM& post) : FPost(post) {}

    void BuildJournal(TIBSQL& q, const TPurchaseReturnPosting& ret, TJurnalLineList& lines);
    void Post(TIBSQL& q, const TPurchaseReturnPosting& ret);

private:
    TPost_DM& FPost;
};
