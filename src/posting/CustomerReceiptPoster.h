#pragma once
// The poster of customer receipts: one structure that the receipt's data module fills from its
// header, its invoice allocations, its down payments of sales orders and the earlier
// overpayments it uses, and the one build that turns it into a journal and posts it. Nothing
// here reads a dataset; what the build reads of the database (the revaluations of the
// receivable accounts, the home currency's receivable) is read on the caller's statement.

#include "posting/GLAccntUpdateUnit.h"
#include "posting/PaymentJournal.h"

#include <QtCore/QString>
#include <functional>
#include <vector>

// What a customer receipt hands its poster. Amounts are in the customer's currency (the home
// currency for a fiscal receipt) unless said otherwise.
// The cheque amount is in the bank account's currency; a fiscal receipt pays the invoices'
// owing in the home currency.
struct TCustomerReceiptPosting : TPaymentPostingBase {
    // ---- the document
    int PaymentID = 0;
    QString PaymentNo;
    int CustomerID = 0;             // 0: the journal names no person

    // ---- currencies
    int CustomerCurrencyID = 0;
    int HomeCurrencyID = 0;
    bool CustomerForeign = false;   // the customer's currency is not the home currency
    int CustomerRateType = 0;       // 0 multiplies, 1 divides

    // ---- the customer's earlier overpayments the receipt uses
    struct TCredit {
        QString Account;            // the earlier receipt's overpayment account
        Currency Amount;
        Currency Rate = Currency(1); // the earlier receipt's rate
    };
    std::vector<TCredit> CreditsUsed;
    bool ReturnCredit = false;      // the credit used is paid back out of the bank

    // ---- the invoices paid
    using TDiscount = TPaymentDiscountLine;
    struct TInvoice : TPaymentPostingInvoice {
        QString InvoiceNo;
        Currency Settled;           // payment, discounts and withholding
        QString ARAccount;
    };
    std::vector<TInvoice> Invoices;

    // ---- down payments of sales orders: received (a positive amount) or used (negative: the
    // earlier down payments settled, each at the rate it was received at)
    struct TSettlement {
        Currency Amount;
        Currency Rate = Currency(1);
    };
    struct TOrder {
        Currency PaymentAmount;
        QString DPAccount;
        std::vector<TSettlement> Settlements;
    };
    std::vector<TOrder> Orders;

    // ---- received beyond the allocations (0 when the credit is paid back)
    Currency OverPay;

    // The currency's default realized-difference account (realize) or receivable account; it
    // refuses, with its own message, a currency that has none.
    std::function<QString(int currencyID, bool realize)> DefaultAccount;
};

// The journal of a customer receipt (debit +, credit -; "today" is the receipt's rate for a
// foreign customer's receipt that is not fiscal, else the amount itself):
//
//   Dr bank                             the cheque amount at what it is worth today (the bank's
//                                       own rate type when its currency is not the customer's)
//   Dr each overpayment account used    the credit at the rate it was received at
//   for each invoice, by number:
//     Dr discount accounts              each discount today, with its project and department
//     Dr PPh 23 prepaid account         the withholding at its fiscal rate
//     Cr receivable (the home currency's what the allocation settles, at the invoice's rate or
//        for a fiscal receipt)          the latest period-end revaluation before the cheque
//   for each sales order:
//     Cr down-payment account           a down payment received, today
//     Dr down-payment account           the down payments used, at their own rates
//   with the credit paid back:
//     Cr bank                           what the credit lines took, at the receipt's rate
//   Cr the currency's receivable        received beyond the allocations, today
//   Dr/Cr realized gain or loss         what the rates leave, with the receipt's project and
//                                       department
//
// The journal balances exactly; a voided receipt builds one empty line on the bank.
class TCustomerReceiptPoster : public TPost_CR {
public:
    using TPost_CR::Post;

    // Builds the journal into lines (which it empties first); returns the account the
    // overpayment went to (empty: none).
    QString BuildJournal(TIBSQL& q, const TCustomerReceiptPosting& receipt, TJurnalLineList& lines);
    // Posts the lines BuildJournal built for the receipt, in the caller's transaction, under
    // the receipt's journal header.
    void Post(TIBSQL& q, const TCustomerReceiptPosting& receipt, TJurnalLineList& lines);
};
