#pragma once
// Questions about a customer or a sales document that the sales modules share, each answered by
// one or a few statements on the caller's statement object, in the caller's transaction:
// foreign currency, the accounts a posting uses, balance and credit limit, opening-balance
// invoices. Nothing here keeps state or commits.

#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "rtl/ResString.h"

#include <QtCore/QString>

#include <map>
#include <utility>

class TIBSQL;

namespace SalesText {
// What a credit limit that a sales document would pass is named in its message.
extern TResString CUSTOMER_CREDIT;
// A customer whose credit-limit days reach back before the first date there is.
extern TResString CHECK_LIMIT_DAYS;
} // namespace SalesText

// The price level of a customer (0 when it has none); TInfo_Item::LevelPrice gives the item's
// selling price of it: levels 2 to 5 their own price, any other level or none the first price.
int CustomerPriceLevel(TIBSQL& q, int customerID);
// The selling price of an item at a price level in force on a date: the item's own price of the
// level, or that of the latest selling-price adjustment effective on or before the date
// (GET_SALESPRICE); levels 2 to 5 their own column, any other level or none the first.
Currency SellingPriceAt(TIBSQL& q, const QString& itemNo, int priceLevel, TDateTime date);

class TARInvoice {
public:
    // The customer's currency is not the company's default currency.
    bool IsForeignCustomer(TIBSQL& q, int customerID);
    // False for an empty account; otherwise the account's currency is not the default currency.
    bool IsForeignAccount(TIBSQL& q, const QString& account);
    // The sales term discount account of the customer's currency.
    QString GetTermDiscountAccount(TIBSQL& q, int customerID);
    // The receivable account a tax posting of the customer uses: the default currency's for a
    // foreign customer, otherwise the document's own (defaultAccount).
    QString GetTaxARAccount(TIBSQL& q, int customerID, const QString& defaultAccount);
    // The customer's balance at the date.
    Currency GetCustomerBalance(TIBSQL& q, int customerID, TDateTime date);
    // The customer's credit limit; 0 means none.
    Currency GetCreditLimit(TIBSQL& q, int customerID);
    // Balance plus amount above the limit (reaching it exactly is allowed); never without a limit.
    bool IsCreditLimitExceeded(TIBSQL& q, int customerID, Currency amount, TDateTime date);
    // The customer has a sales invoice older than its credit-limit days that still owed something
    // at the date; never for a customer without credit-limit days.
    bool HasOverdueInvoices(TIBSQL& q, int customerID, TDateTime date);
    // The same, with the customer's credit-limit days already read by the caller.
    bool HasOverdueInvoices(TIBSQL& q, int customerID, TDateTime date, int days);
    // The invoice holds a customer's opening balance.
    bool IsOpeningBalanceInvoice(int arInvoiceID, TIBSQL& q);
    // What a quotation line (a sales-order line) still has open in its own unit: its quantity
    // less what the documents taking it used (in base units) over the line's ratio (0 counts
    // as 1). A service line with nothing left counts 1 open; any other line may go below 0.
    // leftInBase, when given, receives the same exactly in base units (the line's quantity
    // times its ratio less what was used; no service rule), for a caller that splits an odd rest.
    Currency QuotationLineOpenQty(TIBSQL& q, int quoteID, int seq, Currency* leftInBase = nullptr);
    Currency SalesOrderLineOpenQty(TIBSQL& q, int soID, int seq, Currency* leftInBase = nullptr);
};

// What a stored sales return brought back into stock may have left again since. Deleting the
// return, or taking back less of an item (lowering a line, dropping it, moving it to another
// warehouse), takes the difference out again: each item and warehouse whose base quantity goes
// down (taken: new less stored, below 0) is refused with "not enough on hand" when its stock of
// every movement on file would fall below nothing, unless the company lets warehouse quantities
// go negative. Read on q, which is closed afterwards.
void CheckReturnWithdrawal(TIBSQL& q, const std::map<std::pair<QString, int>, Currency>& taken);

// An order (or a quotation) proceeds once the documents taking its lines have taken each of
// them whole, and no longer once one is open again (an invoice deleted or made smaller). A
// closed document keeps its mark; one whose mark already says so is not written.
void UpdateOrderProceed(TIBSQL& q, int soID);
void UpdateQuotationProceed(TIBSQL& q, int quoteID);
