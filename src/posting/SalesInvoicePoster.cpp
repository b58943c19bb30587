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

void TSalesInvoicePoster::BuildJournal(TIBSQL& q, const TSalesInvoicePosting& inv, TJurnalLineList& lines)
{
    lines.clear();
    if (!inv.DeliveryOrder) {
        FPost.CheckSalesDiscountAccount = inv.CashDiscount != Currency();
        try {
            FPost.CheckCurrencyAccounts(q, inv.CurrencyID, inv.ReceivableDefault);
        } catch (...) {
            FPost.CheckSalesDiscountAccount = false;
            throw;
        }
        FPost.CheckSalesDiscountAccount = false;
        if (!inv.DepositTo.isEmpty() && inv.Payment != Currency())
            FPost.AddPaymentLines(inv, lines);
        FPost.AddReceivableLine(inv, lines);
        FPost.AddFreightLine(inv, lines);
        if (inv.CashDiscount != Currency())
            FPost.AddCashDiscountLines(
                inv, GetDefAccntByNumberName(q, inv.CurrencyID, QStringLiteral("Sales Term Discount")), lines);
        FPost.AddItemDiscountLines(inv, lines);
        if (inv.Tax1 != Currency() || inv.Tax2 != Currency()) {
            const QString taxReceivable = inv.CustomerForeign ? HomeReceivableAccount(q) : inv.ARAccount;
            FPost.AddTaxLines(taxReceivable, inv.Tax1Account, inv.Tax1, lines);
            FPost.AddTaxLines(taxReceivable, inv.Tax2Account, inv.Tax2, lines);
        }
        FPost.AddDownPaymentLines(q, inv, lines);
    }
    FPost.AddItemLines(q, inv, lines);
}

void TSalesInvoicePoster::Post(TIBSQL& q, const TSalesInvoicePosting& inv)
{
    TJurnalLineList lines;
    BuildJournal(q, inv, lines);
    TJurnalRec header(inv.GLHistID, QString(), QString(), inv.Description, inv.InvoiceDate, QVariant(inv.CustomerID),
                      inv.InvoiceID, inv.UserID);
    FPost.Post(q, header, inv.InvoiceNo, inv.DeliveryOrder ? 1 : 0, lines, JournalBalance::DocumentRounding);
}
