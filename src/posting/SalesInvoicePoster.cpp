/*
 * Builds the journal of one sales invoice or delivery order from a filled TSalesInvoicePosting and
 * posts it under a header made from the same structure. Post hands its own line list to
 * BuildJournal, which decides the order of the lines, and passes the result on to the posting
 * overload that takes a header. Accounts the caller has looked up already arrive as optionals; the
 * others are read on q when their line needs them.
 */
#include "posting/SalesInvoicePoster.h"

#include "core/CompanyData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"

namespace {

// The receivable account of the home currency: the taxes of a foreign customer's invoice are
// home-currency amounts and go to it.
QString HomeReceivableAccount(TIBSQL& q)
{
    int home = 0;
    if (const TCompanyData* company = GetCompanyData())
        home = company->DefaultCurrencyID;
    else
        home = SelectInteger(q, QStringLiteral("select coalesce(DefaultCurrencyID, 0) from Company"));
    if (home <= 0)
        throw Exception(ProjectResourceString::MSG_ERR_DEF_CURRENCY.Text());
    return GetDefaultARAccount(q, home);
}

} // namespace

void TPost_SI::BuildJournal(TIBSQL& q, const TSalesInvoicePosting& inv, TJurnalLineList& lines)
{
    lines.clear();
    if (!inv.DeliveryOrder) {
        // The flag is up only during the check and comes down on both ways out; left up after a
        // throw, it would still hold for the next document this poster checks.
        CheckSalesDiscountAccount = inv.CashDiscount != Currency();
        try {
            CheckCurrencyAccounts(q, inv.CurrencyID, inv.ReceivableDefault);
        } catch (...) {
            CheckSalesDiscountAccount = false;
            throw;
        }
        CheckSalesDiscountAccount = false;
        if (!inv.DepositTo.isEmpty() && inv.Payment != Currency())
            AddPaymentLines(inv, lines);
        AddReceivableLine(inv, lines);
        AddFreightLine(inv, lines);
        if (inv.CashDiscount != Currency())
            AddCashDiscountLines(inv,
                                 inv.TermDiscountAccount ? *inv.TermDiscountAccount
                                                         : GetDefAccntByNumberName(q, inv.CurrencyID,
                                                                                   QStringLiteral("Sales Term Discount")),
                                 lines);
        AddItemDiscountLines(inv, lines);
        if (inv.Tax1 != Currency() || inv.Tax2 != Currency()) {
            // An account handed in wins even when it is empty, as only its presence is tested.
            // Because this sits inside the tax test, a missing home currency cannot refuse an
            // untaxed foreign invoice here.
            const QString taxReceivable = inv.TaxReceivableAccount ? *inv.TaxReceivableAccount
                                          : inv.CustomerForeign            ? HomeReceivableAccount(q)
                                                                           : inv.ARAccount;
            AddTaxLines(taxReceivable, inv.Tax1Account, inv.Tax1, lines);
            AddTaxLines(taxReceivable, inv.Tax2Account, inv.Tax2, lines);
        }
        AddDownPaymentLines(q, inv, lines);
    }
    AddItemLines(q, inv, lines);
}

void TPost_SI::Post(TIBSQL& q, const TSalesInvoicePosting& inv)
{
    TJurnalLineList lines;
    BuildJournal(q, inv, lines);
    TJurnalRec header(inv.GLHistID, QString(), QString(), inv.Description, inv.InvoiceDate, QVariant(inv.CustomerID),
                      inv.InvoiceID, inv.UserID);
    Post(q, header, inv.InvoiceNo, inv.DeliveryOrder ? 1 : 0, lines, JournalBalance::DocumentRounding);
}
