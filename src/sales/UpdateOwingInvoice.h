#pragma once
// The stored totals of sales invoices worked out again from the documents that touch them: what
// was invoiced before tax and in tax, paid (ordinary receipts and receipts of the tax part),
// discounted, returned and withheld, the down payments used, what is still owed (in the invoice's
// currency, and for a foreign-currency invoice its tax part in the tax currency apart), whether
// anything is outstanding and the latest payment date. A caller collects the invoices it has just
// touched (a saved invoice, the invoices of a receipt or return that was saved or deleted) and
// runs the recalculation in its own transaction before it commits; nothing here commits.

#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;
namespace owing_recalc {
struct TRow;
}

// What one invoice's row holds after the recalculation.
struct TInvoiceOwing {
    Currency PrimeOwing;      // OWING
    Currency BaseOwing;       // OWINGDC
    Currency InvAmtBeforeTax;
    Currency BaseTaxInvAmt;
    Currency PaidAmount;
    Currency TaxPaidAmount;
    Currency DiscPayment;
    Currency TaxDiscPayment;
    Currency ReturnAmount;
    Currency TaxReturnAmount;
    Currency ReturnAmountNoTax;
    bool IsOutstanding = false;
    TDateTime MaxChequeDate;  // 0: none
    Currency PPh23Amount;
    Currency DPAmount;
    Currency DPTax;
    bool operator==(const TInvoiceOwing&) const = default;
};

// What a new invoice is, as far as what it owes goes, before anything touches it.
struct TNewInvoiceOwingFacts {
    Currency Rate, FiscalRate;
    Currency InvoiceAmount;
    Currency RoundedTax1, RoundedTax2;   // its taxes as written (ROUNDEDTAX1AMOUNT, ROUNDEDTAX2AMOUNT)
    int CustomerCurrency = 0;            // 0: the customer has none
    int HomeCurrency = 0;
    bool CashTaken = false;              // cash taken with it into an account
    bool DownPaymentsUsed = false;
};

class TRecalculateOwing {
public:
    // Works on the caller's transaction and database (the transaction is started when idle).
    TRecalculateOwing(TIBTransaction* transaction, TIBDatabase* database);
    ~TRecalculateOwing();

    // Adds the invoice unless it is listed already.
    void AddInvoice(int arInvoiceID);
    void Clear() { FInvoices.clear(); }
    const std::vector<int>& Invoices() const { return FInvoices; }
    // Recalculates and writes every listed invoice; the list stays, so a second run recomputes
    // the same invoices. A database error goes to the caller; invoices before it are written in
    // the caller's transaction.
    void Execute();
    // The caller changed none of the listed invoices themselves, only documents that pay them
    // (a receipt): their stored amounts before tax and in tax are taken as they stand.
    bool InvoiceAmountsUnchanged = false;

    // The figures of one invoice as the database holds its documents now; an unknown invoice
    // gives all zeros.
    static TInvoiceOwing Calculate(TIBSQL& q, int arInvoiceID);
    static void Write(TIBSQL& q, int arInvoiceID, const TInvoiceOwing& owing);
    // The figures a new invoice comes to, told without reading: nothing pays, returns or
    // withholds anything of it yet. Only for an invoice without cash taken or down payments used
    // whose taxes count at a fiscal rate of 1; empty for any other. Its row written with them,
    // the recalculation of its save finds nothing to write; the recalculation still works them
    // out from the database and writes its own where they differ.
    static std::optional<TInvoiceOwing> NewInvoiceFigures(const TNewInvoiceOwingFacts& facts);

private:
    // The figures of one invoice from its row of the figures statement (figures), with dp for
    // the latest receipt of the down payments it uses. Each step runs on a statement of its own,
    // so that a recalculator kept by a module prepares each statement once.
    static TInvoiceOwing Compute(TIBSQL& dp, int arInvoiceID, const owing_recalc::TRow& figures);
    TIBSQL& Step(int step);

    TIBDatabase* FDatabase;
    TIBTransaction* FTransaction;
    std::unique_ptr<TIBSQL> FSQL;
    std::vector<std::unique_ptr<TIBSQL>> FSteps;
    std::vector<int> FInvoices;
};
