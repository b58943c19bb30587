// Checks a sales invoice makes while it is saved: the cash taken with it against what it amounts
// to, in the currency the invoice is kept in, and its tax-invoice number against the numbers
// other taxable invoices carry.

#include "ARInvoiceDM.h"

#include "core/LockConflictUnit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

using namespace ProjectResourceString;

// The cash taken with the invoice in the invoice's terms. The cash is in the currency of the
// account it went into: taken into an account of another currency than the customer's, it is
// brought into the invoice's currency at the rate of that account's currency for a rupiah
// invoice, at the invoice's own rate for a foreign one.
Currency TdmARInvoice::PaymentInInvoiceTerms()
{
    const TARInvoiceHeader& h = FHeader;
    if (h.DepositTo.isEmpty() || h.Payment.Raw() == 0)
        return Currency();
    TIBSQL& q = Statement("payment currency");
    ExecSQLValues(q, QStringLiteral("select coalesce(a.CURRENCYID, 0), coalesce(c.EXCHANGERATE, 0), "
                                    "coalesce(c.EXCHANGERATETYPE, 0) from GLACCNT a left join CURRENCY c on "
                                    "c.CURRENCYID = a.CURRENCYID where a.GLACCOUNT = ?"),
                  {h.DepositTo});
    const int bankCurrency = q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
    Currency bankRate = q.Eof() || q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency();
    const int bankRateType = q.Eof() || q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
    q.Close();
    if (bankRate.Raw() == 0)
        bankRate = Currency(1);
    const bool foreignInvoice = h.CurrencyID > 0 && h.CurrencyID != FHomeCurrency;
    const bool otherCurrency = bankCurrency > 0 && h.CurrencyID > 0 && bankCurrency != h.CurrencyID;
    if (!otherCurrency)
        return h.Payment;
    return foreignInvoice ? ConvertAmountBack(h.Payment, h.Rate.Raw() == 0 ? Currency(1) : h.Rate, h.RateType)
                          : ConvertAmount(h.Payment, bankRate, bankRateType);
}

// The cash taken may not pass what the invoice amounts to. A foreign invoice's taxes are paid
// apart, so the cash is held against the invoice less them.
void TdmARInvoice::CheckPaymentAmount()
{
    const TARInvoiceHeader& h = FHeader;
    if (FDeliveryOrder || h.DepositTo.isEmpty())
        return;
    // Cash paid out against an invoice that is owed to us is no cash taken.
    if (h.Payment.Raw() < 0 && h.InvoiceAmount.Raw() >= 0)
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_PAYMENT.Text()}));
    if (h.Payment.Raw() <= 0)
        return;
    const bool foreignInvoice = h.CurrencyID > 0 && h.CurrencyID != FHomeCurrency;
    const Currency payment = PaymentInInvoiceTerms();
    const Currency limit = foreignInvoice ? h.InvoiceAmount - h.Tax1DocAmount - h.Tax2DocAmount : h.InvoiceAmount;
    if (payment > limit)
        throw Exception(Format(MSG_PAYMENT_MORE_THAN_INVOICE.Text(), {STR_PAYMENT.Text()}));
}

// Other clerks saving taxable invoices at the same moment are held off while the number is
// checked, so that two invoices saved at once cannot both take a number neither saw the other
// take: the active range of tax numbers is held until the transaction ends; a company keeping no
// ranges has its company row held instead (a lock, not a write: no one is told the company
// changed). A clerk who finds it held is told so and saves again once the other has finished.
void TdmARInvoice::HoldTaxNumbers()
{
    if (FDeliveryOrder || !FHeader.CustomerIsTaxable || FHeader.TaxFormNumber.isEmpty() || !OnGetContinueTaxNoIsSame)
        return;
    TIBSQL& q = *FSQL;
    try {
        ExecSQLValues(q, QStringLiteral("update TAXNUMBER set ACTIVENUMBER = ACTIVENUMBER where ACTIVENUMBER = 1"));
        q.Close();
        if (!SelectExists(q, QStringLiteral("select 1 from TAXNUMBER where ACTIVENUMBER = 1"), {})) {
            ExecSQLValues(q, QStringLiteral("select COMPANYNO from COMPANY with lock"));
            for (; !q.Eof(); q.Next()) {
            }
            q.Close();
        }
    } catch (const std::exception& e) {
        q.Close();
        if (!IsRowLockConflict(e))
            throw;
        throw Exception(MSG_CANNOT_LOCKED.Text());
    }
}

// A tax number another taxable invoice carries is kept only when the clerk says so; otherwise the
// number gets the focus and the save ends without a word, to be corrected. Without anyone to ask
// the number is taken as it is.
void TdmARInvoice::CheckTaxNumberNotUsed()
{
    const TARInvoiceHeader& h = FHeader;
    if (FDeliveryOrder || !h.CustomerIsTaxable || h.TaxFormNumber.isEmpty() || !OnGetContinueTaxNoIsSame)
        return;
    if (!SelectExists(*FSQL, QStringLiteral("select 1 from ARINV where TAXFORMNUMBER = ? and ARINVOICEID <> ? and "
                                            "DELIVERYORDER = 0 and CUSTOMERISTAXABLE = 1"),
                      {h.TaxFormNumber, h.ARInvoiceID}))
        return;
    const QString question = Format(MSG_ERROR_KEY_VIOLATE_1.Text(),
                                    {O_TAXNUMBER.Text() + QStringLiteral(" '") + h.TaxFormNumber + QLatin1Char('\'')}) +
                             QLatin1Char('\r') + MSG_WARN_GLACCNT_2.Text();
    if (OnGetContinueTaxNoIsSame(question))
        return;
    if (OnFocusTaxInvNo)
        OnFocusTaxInvNo();
    Abort();
}
