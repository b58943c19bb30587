#pragma once
// The poster of vendor payments: one structure that the payment's data module fills from its
// header, its invoice allocations and its down payments of purchase orders, and the one build
// that turns it into a journal and posts it. Nothing here reads a dataset; what the build reads
// of the database (the revaluations of the payable accounts, the realized-difference account)
// is read on the caller's statement.

#include "posting/GLAccntUpdateUnit.h"
#include "posting/PaymentJournal.h"

#include <QtCore/QString>
#include <vector>

// What a vendor payment hands its poster. Amounts are in the vendor's currency (the home
// currency for a fiscal payment) unless said otherwise.
// The cheque amount is in the vendor's currency; a fiscal payment pays the invoices' taxes owed
// in the home currency.
struct TVendorPaymentPosting : TPaymentPostingBase {
    // ---- the document
    int ChequeID = 0;
    QString ChequeNo;               // the payment's number
    int VendorID = 0;               // 0: the journal names no person

    // ---- currencies
    int VendorCurrencyID = 0;
    bool VendorForeign = false;     // the vendor's currency is not the home currency
    int VendorRateType = 0;         // 0 multiplies, 1 divides

    // The payable the taxes of a foreign-currency bill sit on (the home currency's), which a
    // fiscal payment of such bills takes them off; read by the module only then.
    QString TaxPayable;

    // ---- the invoices paid
    using TDiscount = TPaymentDiscountLine;
    struct TInvoice : TPaymentPostingInvoice {
        Currency PaymentAmount;     // what leaves the bank for the invoice
        QString APAccount;
    };
    std::vector<TInvoice> Invoices;

    // ---- down payments of purchase orders: paid (a positive amount) or settled (negative: the
    // earlier down payments settled, each with the home amount it leaves the account at)
    struct TSettlement {
        Currency Amount;
        Currency Base;
    };
    struct TOrder {
        Currency PaymentAmount;
        QString DPAccount;
        std::vector<TSettlement> Settlements;
    };
    std::vector<TOrder> Orders;
};

// The journal of a vendor payment (debit +, credit -; "converted" is at the payment's rate for a
// foreign vendor's payment that is not fiscal, else the amount itself):
//
//   for each invoice:
//     Dr payable (the home currency's   payment, discounts and withholding, at the invoice's rate
//        for the taxes of a foreign        or the latest period-end revaluation of the account
//        bill paid fiscally)               before the payment
//     Cr discount accounts              each discount converted, with its project and department
//     Cr PPh 23 payable                 the withholding at its fiscal rate (foreign vendor)
//   for each purchase order:
//     Dr down-payment account           a down payment paid, converted
//     Cr down-payment account           the down payments settled, at their own home amounts
//   Cr bank                             the cheque amount converted (a home-currency vendor paid
//                                       from a foreign bank: the bank's prime at the rate)
//   Dr/Cr realized gain or loss         what the rates leave, with the payment's project and
//                                       department
//
// The journal balances exactly; a voided payment builds one empty line on the bank.
class TVendorPaymentPoster : public TPost_MP {
public:
    using TPost_MP::Post;

    // Builds the journal into lines (which it empties first).
    void BuildJournal(TIBSQL& q, const TVendorPaymentPosting& payment, TJurnalLineList& lines);
    // Posts the lines BuildJournal built for the payment, in the caller's transaction, under
    // the payment's journal header.
    void Post(TIBSQL& q, const TVendorPaymentPosting& payment, TJurnalLineList& lines);
};
