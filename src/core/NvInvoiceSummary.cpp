/*
 * Reads the owing figures of one invoice in a single query and copies them into the summary's
 * members. Load prepares the statement, the derived class chooses the sales or purchase tables in
 * ReadSummary, and both hand the result to TakeRow.
 */
#include "core/NvInvoiceSummary.h"

#include "core/UtilityCurrency.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include <cassert>

namespace {
// TakeRow reads these by position, 0 to 9, so a column added or moved here must be moved there
// too.
const char* const SummaryColumns = "p.CurrencyId, a.OWING, a.OWINGDC, a.PAIDAMOUNT, a.TAXPAIDAMOUNT, a.DISCPAYMENT, "
                                   "a.TAXDISCPAYMENT, a.RETURNAMOUNT, a.TAXRETURNAMOUNT, a.PPh23Amount";
}

void TNvInvoiceSummary::Load()
{
    assert(Transaction && "the owing summary needs a transaction");
    if (!Transaction)
        return;
    TIBSQL q;
    q.SetDatabase(Transaction->DefaultDatabase());
    q.SetTransaction(Transaction);
    ReadSummary(q);
}

void TNvInvoiceSummary::TakeRow(TIBSQL& q)
{
    if (q.Eof()) {
        q.Close();
        return;
    }
    // A null amount counts as zero.
    const auto amount = [&](int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); };
    const int currencyID = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
    Owing = amount(1);
    OwingDC = amount(2);
    PaidAmount = amount(3);
    TaxPaidAmount = amount(4);
    DiscPayment = amount(5);
    TaxDiscPayment = amount(6);
    ReturnAmount = amount(7);
    TaxReturnAmount = amount(8);
    PPh23Amount = amount(9);
    q.Close();
    // The lookup is given the same statement, so the row is copied out and q closed first. The ::
    // is needed because the member of that name hides the function.
    IsHomeCurrency = ::IsHomeCurrency(q, currencyID);
}

void TNvARSummary::ReadSummary(TIBSQL& q)
{
    ExecSQLValues(q, QStringLiteral("select %1 from ARInv a inner join PersonData p on a.CustomerId = p.Id where "
                                    "a.ARInvoiceId = ?")
                         .arg(QLatin1String(SummaryColumns)),
                  {InvoiceID});
    TakeRow(q);
}

void TNvAPSummary::ReadSummary(TIBSQL& q)
{
    ExecSQLValues(q, QStringLiteral("select %1 from APInv a inner join PersonData p on a.VendorId = p.Id where "
                                    "a.APInvoiceId = ?")
                         .arg(QLatin1String(SummaryColumns)),
                  {InvoiceID});
    TakeRow(q);
}
