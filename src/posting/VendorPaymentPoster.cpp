#include "VendorPaymentPoster.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDefAccount.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <algorithm>

void TVendorPaymentPoster::BuildJournal(TIBSQL& q, const TVendorPaymentPosting& p, TJurnalLineList& lines)
{
    using namespace ProjectResourceString;
    if (p.Void) {
        VoidedChequeJournal(p.BankAccount, lines);
        return;
    }
    lines.clear();
    // A fiscal payment pays home-currency amounts: the vendor's currency counts as the home one.
    const bool vendorForeign = p.VendorForeign && !p.Fiscal, bankForeign = p.BankForeign;
    const Currency rate = p.Rate.Raw() == 0 ? Currency(1) : p.Rate;
    // A foreign-currency bill owes its taxes on the home currency's payable (its journal put
    // them there): the fiscal payment that pays them takes them off there, at rate 1.
    QString taxPayable;
    if (p.Fiscal && p.VendorForeign && !p.Invoices.empty()) {
        taxPayable = p.TaxPayable;
        RequirePostingAccount(taxPayable, QStringLiteral("AP Account is empty"));
    }
    for (const TVendorPaymentPosting::TInvoice& a : p.Invoices) {
        // The payable at the invoice's rate, or at the last revaluation of the payable account
        // between the invoice and the payment.
        Currency discount;
        for (const TPaymentDiscountLine& d : a.Discounts)
            discount += d.Amount;
        const Currency gross = a.PaymentAmount + discount + a.PPh23Amount;
        Currency invoiceRate = Currency(1);
        if (vendorForeign)
            invoiceRate = LatestRevaluationRate(q, a.APAccount, a.InvoiceDate, p.ChequeDate, a.InvoiceRate);
        const Currency base = vendorForeign ? ConvertAmount(gross, invoiceRate, p.VendorRateType) : gross;
        if (gross.Raw() != 0)
            AddOrMergeLine(lines, JournalLine(taxPayable.isEmpty() ? a.APAccount : taxPayable, base, gross));
        for (const TPaymentDiscountLine& d : a.Discounts) {
            if (d.Account.isEmpty())
                throw Exception(p.NoDiscountAccountText);
            const Currency dBase = vendorForeign ? ConvertAmount(d.Amount, rate, p.VendorRateType) : d.Amount;
            AddLine(lines, JournalLine(d.Account, -dBase, -d.Amount, d.ProjectID, d.DeptID));
        }
        if (a.PPh23Amount.Raw() != 0) {
            const Currency tBase = vendorForeign ? ConvertAmount(a.PPh23Amount, a.FiscalRate, p.VendorRateType)
                                                 : a.PPh23Amount;
            AddLine(lines, JournalLine(a.PPh23Account, -tBase, -a.PPh23Amount));
        }
    }
    // Down payments for the vendor's orders, at the payment's rate.
    for (const TVendorPaymentPosting::TOrder& o : p.Orders) {
        if (o.PaymentAmount.Raw() == 0)
            continue;
        if (o.DPAccount.isEmpty())
            throw Exception(ERR_DPACCOUNT_EMPTY.Text());
        if (o.PaymentAmount.Raw() > 0) {
            const Currency base = vendorForeign ? ConvertAmount(o.PaymentAmount, rate, p.VendorRateType) : o.PaymentAmount;
            AddLine(lines, JournalLine(o.DPAccount, base, o.PaymentAmount));
            continue;
        }
        // Settled down payments leave the account at the home amounts the module worked out
        // for them.
        for (const TVendorPaymentPosting::TSettlement& st : o.Settlements)
            AddOrMergeLine(lines, JournalLine(o.DPAccount, -st.Base, -st.Amount));
    }
    const Currency amount = p.ChequeAmount;
    if (amount.Raw() != 0) {
        Currency base, prime;
        if (vendorForeign || !bankForeign) {
            base = -(vendorForeign ? ConvertAmount(amount, rate, p.VendorRateType) : amount);
            prime = bankForeign ? -amount : base;
        } else {
            base = -amount;
            prime = p.BankRateType != 0 ? -(amount * rate) : -(amount / rate);
        }
        AddLine(lines, JournalLine(p.BankAccount, base, prime));
    }
    // What is left is the realized difference of the rates: of the bank's currency while every
    // payable line stands at the home rate (no foreign vendor's bill paid at its own rate) and the
    // bank is foreign, else of the vendor's currency.
    const bool allAtHomeRate =
        !vendorForeign || std::none_of(p.Invoices.begin(), p.Invoices.end(), [](const TVendorPaymentPosting::TInvoice& a) {
            Currency discount;
            for (const TPaymentDiscountLine& d : a.Discounts)
                discount += d.Amount;
            return (a.PaymentAmount + discount + a.PPh23Amount).Raw() != 0;
        });
    const int realizedCurrency = allAtHomeRate && bankForeign ? p.BankCurrencyID : p.VendorCurrencyID;
    CloseWithRealizedDifference(
        *this, lines,
        [&] {
            const QString account = GetDefAccntByNumberName(q, realizedCurrency, QStringLiteral("Realize Gain or Loss"));
            if (account.isEmpty())
                throw Exception(Format(MSG_DEFAULT_ACCNT_NOT_FOUND.Text(),
                                       {STR_ACCOUNT.Text(),
                                        QLatin1Char('\'') + GetCurrencyName(q, realizedCurrency) + QLatin1Char('\'')}));
            return account;
        },
        p.ProjectID, p.DeptID);
}

void TVendorPaymentPoster::Post(TIBSQL& q, const TVendorPaymentPosting& p, TJurnalLineList& lines)
{
    TJurnalRec journal(p.GLHistID, QString(), QString(), p.Description.left(80), p.ChequeDate,
                       p.VendorID > 0 ? QVariant(p.VendorID) : QVariant(), p.ChequeID, p.UserID);
    journal.SetDeleteMark(p.Void);
    Post(q, journal, p.ChequeNo, lines);
}
