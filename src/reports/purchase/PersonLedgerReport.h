#pragma once
// The subsidiary ledgers and histories of both sides, the receivables and the payables: per
// person, its opening balance, every movement of a period on its receivable and payable accounts
// with the running balance in its own and in the home currency (the detail), the movements summed
// by kind up to the ending balance (the summary), or grouped by kind with their counts and totals
// (the history). A side names its person alias, its balance alias and its kinds; the steps here
// fill the definition and prepare it before every run.

#include "reports/framework/NvxReport.h"

namespace PersonLedger {

// The names and texts of one side's ledgers.
struct TLedgerSide {
    QString Alias;         // the person table's alias (CUSTOMER)
    int PersonType = 0;    // 0 customers, 1 vendors
    QString Balance;       // the alias of the person's balance (GET_CUSTOMERPERSONBALANCE)
    QString PersonWord;    // "Customer", in the option's text
    QString NumberColumn;  // the movement's number shown in the detail (SOURCENO)
    // The history's kinds: invoice, payment and return, with their captions.
    const char* InvoiceKind;
    const char* PaymentKind;
    const char* ReturnKind;
    QString InvoiceText, PaymentText, ReturnText;
    // The summary's source and its invoice and return columns (SI, SR); the titles of the
    // home-currency totals of invoices and returns.
    QString Subs;
    const char* InvoiceColumn;
    const char* ReturnColumn;
    QString InvoiceTaxTitle, ReturnTaxTitle;
    // The report the summary's amounts open.
    QString DetailReport;
};

// The person filter: the side's persons and, when asked, only those with a ledger entry (a GLHIST
// row of theirs) dated in the period; the detail and the summary list the same persons.
QString PersonFilter(const TLedgerSide& side, bool onlyWithTransactions);

void DefineLedgerDetail(TNvxReport& r, const TLedgerSide& side);
// The person filter by the option, the running balances' scripts written again (once) and the
// opening balances set above the balance columns.
void PrepareLedgerDetail(const TRptNode& root, const TLedgerSide& side);
void DefineLedgerHistory(TNvxReport& r, const TLedgerSide& side);
void DefineLedgerSummary(TNvxReport& r, const TLedgerSide& side);
// The person filter by the option.
void PrepareLedgerSummary(const TRptNode& root, const TLedgerSide& side);

} // namespace PersonLedger
