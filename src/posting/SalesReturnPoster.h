#pragma once
// The poster of sales returns: one structure that the return's data module fills from its
// header, its lines and the item records of the goods coming back, and the one build that
// turns it into a journal and posts it. Nothing here reads a dataset; what the build reads of
// the database (the default accounts, the kinds of the accounts) is read on the caller's
// statement.

#include "posting/GLAccntUpdateUnit.h"

#include <QtCore/QString>
#include <vector>

// What a sales return hands its poster. Amounts are in the return's currency unless said
// otherwise; the rounded taxes and the item costs are home-currency amounts.
struct TSalesReturnPosting {
    // ---- the document
    int ReturnID = 0;
    QString ReturnNo;
    int GLHistID = 0;
    TDateTime ReturnDate;
    int CustomerID = 0;
    int UserID = 0;
    QString Description;

    // ---- currency
    int CurrencyID = 0;             // the customer's
    int HomeCurrencyID = 0;
    bool Foreign = false;           // the return's currency is not the home currency
    Currency Rate = Currency(1);
    int RateType = 0;               // 0 multiplies, 1 divides

    // ---- figures of the header
    QString ARAccount;              // the returned invoice's receivable; empty: the currency's
    Currency Subtotal;
    Currency CashDiscount;
    bool InclusiveTax = false;
    Currency TaxableTotal1, TaxableTotal2;
    Currency DiscountTax1, DiscountTax2;    // the taxes the cash discount includes
    Currency Tax1DocAmount, Tax2DocAmount;  // the taxes in the return's currency
    Currency RoundedTax1Amount, RoundedTax2Amount; // the taxes posted (home currency)
    QString Tax1Account, Tax2Account;

    // ---- the returned lines (by their sequence) and the item records of the goods
    struct TLine {
        int Seq = 0;
        Currency Amount;            // after its discount
        Currency DiscountValue;     // the line discount net of included taxes
        Currency DiscountTax;       // the taxes the line discount includes
        Currency TaxableAmount1, TaxableAmount2;
        // From a delivery: what the delivery took its goods out at, TransitCost for
        // TransitQuantity.
        Currency TransitCost, TransitQuantity;
    };
    std::vector<TLine> Lines;
    TItemList Items;                // a record's LineSeq names its line

    // ---- the refusals, in the return's own words
    QString NoReturnAccountText;    // a line's item has no sales return account
    QString NoDiscountAccountText;  // a discounted line's item has no sales discount account
    QString NoTermDiscountAccountText; // the home currency has no sales term discount account
    QString UnbalancedText;         // the conversions leave more than the journal may round
};

// The journal of a sales return (debit +, credit -; "home" is at the return's rate when its
// currency is foreign; lines on accounts of profit and loss carry the line's project and
// department, the others none):
//
//   for each returned line:
//     Dr sales return account           the line's gross: amount, discount and the discount's
//                                       taxes, less (tax included) the taxes the line holds,
//                                       shared by taxable amounts, the last line taking what the
//                                       shares leave
//     Cr sales discount account         the line discount
//   Cr sales term discount (the home    the cash discount less the taxes it includes, shared
//      currency's)                      over the lines by their amounts, the last line taking
//                                       the rest; home amounts on both sides
//   Cr receivable                       subtotal less cash discount and the included taxes
//   Dr tax accounts                     the rounded taxes (home amounts)
//   Cr receivable (the home currency's  the same
//      when the return is foreign)
//   for each returned stock line:
//     Dr inventory                      the cost of the goods coming back
//     Cr goods in transit               from a delivery: the returned quantity's share of what
//                                       the delivery took out
//     Cr cost of goods sold             the rest of the cost
//
// What the conversions leave, up to 0.009, comes off the first line (off its prime amount too
// when that equals its base); more refuses the return.
class TSalesReturnPoster : public TPost_CM {
public:
    using TPost_CM::Post;

    // Builds the journal into lines (which it empties first); no lines for a return of nothing
    // priced and nothing costed.
    void BuildJournal(TIBSQL& q, const TSalesReturnPosting& ret, TJurnalLineList& lines);
    // Posts the lines BuildJournal built for the return, in the caller's transaction, under
    // the return's journal header.
    void Post(TIBSQL& q, const TSalesReturnPosting& ret, TJurnalLineList& lines);
};
