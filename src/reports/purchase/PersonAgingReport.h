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

void DefineAgingDetail(TNvxReport& r, const TAgingSide& side);
void PrepareAgingDetail(const TRptNode& root, const TAgingSide& side);
void DefineAgingSummary(TNvxReport& r, const TAgingSide& side);
// Also gives back, once, the home-currency footer lines and carriers the user took off the totals.
void PrepareAgingSummary(const TRptNode& root, const TAgingSide& side);

} // namespace PersonAging
