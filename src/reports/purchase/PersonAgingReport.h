#pragma once
// The aging reports of both sides, the receivables and the payables: one detail line per invoice
// owing at the aging date, or one summary line per person, each amount in its age bucket, the
// home-currency part printed under every amount of a person of another currency and totalled
// under the group's totals. A side names its procedures, its invoice table and its person column;
// the steps here fill the definition and prepare it before every run (the procedure called with
// the current range and basis, the buckets titled by the range).

#include "reports/framework/NvxReport.h"

namespace PersonAging {

// The names of one side's aging sources.
struct TAgingSide {
    QString Summary;    // the per-person procedure (AP_AGINGPAYMENT)
    QString Detail;     // the per-invoice procedure (AP_AGINGPAYDET)
    QString Invoice;    // the invoice table (APINV)
    QString InvoiceKey; // its key column (APINVOICEID)
    QString Person;     // the person column of the invoice and of the summary (VENDORID)
    QString OtherData;  // the invoice's other-data procedure (GET_OTHERAPINVDATA)
};

// A text written into a quoted string of a script line: each single quote doubled.
QString QuotedText(const QString& text);
// The name of the company's default currency, quoted as the scripts compare it.
QString HomeCurrencyName();
// Whether a total carries footer lines of its own (a new total starts with one empty line).
bool HasFooterLines(const TRptNode& total);
// A report variable of the name, started again at 0 when the group begins and moved by the line
// that every row runs (the rows' script), so that a footer can print it.
void GroupVariable(const TRptNode& root, const TRptNode& group, const QString& name, const QString& rowLine);
// The second line of an amount cell of a person outside the home currency (its currency column
// given): "+ " and the home-currency amount of the expression.
void HomeCurrencyLine(const TRptNode& column, const QString& currencyColumn, const QString& expression);
// Under a total, the home-currency total of the carrier column with a leading "+", shown for
// groups outside the home currency.
void HomeCurrencyFooter(const TRptNode& total, const QString& currencyColumn, const QString& carrier);

void DefineAgingDetail(TNvxReport& r, const TAgingSide& side);
void PrepareAgingDetail(const TRptNode& root, const TAgingSide& side);
void DefineAgingSummary(TNvxReport& r, const TAgingSide& side);
// Also gives back, once, the home-currency footer lines and carriers the user took off the totals.
void PrepareAgingSummary(const TRptNode& root, const TAgingSide& side);

} // namespace PersonAging
