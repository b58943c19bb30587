#include "CustomerReceiptPoster.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <algorithm>

QString TCustomerReceiptPoster::BuildJournal(TIBSQL& q, const TCustomerReceiptPosting& r, TJurnalLineList& lines)
{
    using namespace ProjectResourceString;
    if (r.Void) {
        VoidedChequeJournal(r.BankAccount, lines);
        return QString();
    }
    lines.clear();
    const bool fiscal = r.Fiscal;
    // A fiscal receipt pays home-currency amounts: the customer's currency counts as the home one.
    const bool customerForeign = r.CustomerForeign && !fiscal;
    const Currency rate = r.Rate.Raw() == 0 ? Currency(1) : r.Rate;
    const int rateType = r.CustomerRateType;
    // The receipt's rate for what the customer's currency is worth at home today.
    const auto today = [&](Currency x) { return customerForeign ? ConvertAmount(x, rate, rateType) : x; };

    // The bank at what the money is worth today.
    if (r.ChequeAmount.Raw() != 0) {
        Currency base;
        if (!r.BankForeign)
            base = r.ChequeAmount;
        else if (r.BankCurrencyID == r.CustomerCurrencyID && !fiscal)
            base = ConvertAmount(r.ChequeAmount, rate, rateType);
        else
            base = ConvertAmount(r.ChequeAmount, rate, r.BankRateType);
        AddLine(lines, JournalLine(r.BankAccount, base, r.ChequeAmount));
    }
    // The earlier overpayments used: taken off the account that carries each.
    for (const TCustomerReceiptPosting::TCredit& c : r.CreditsUsed) {
        const Currency base = customerForeign ? ConvertAmount(c.Amount, c.Rate, rateType) : c.Amount;
        AddOrMergeLine(lines, JournalLine(c.Account, base, c.Amount));
    }
    QString fiscalAR;
    if (fiscal) {
        fiscalAR = SelectText(q, QStringLiteral("select AR from GET_AR_DEFAULT_CURRENCY")).trimmed();
        q.Close();
        if (fiscalAR.isEmpty())
            throw Exception(Format(MSG_DEFAULT_ACCNT_NOT_FOUND.Text(), {STR_ACCOUNT.Text(), QStringLiteral("AR")}));
    }
    std::vector<const TCustomerReceiptPosting::TInvoice*> invoices;
    for (const TCustomerReceiptPosting::TInvoice& a : r.Invoices)
        invoices.push_back(&a);
    std::stable_sort(invoices.begin(), invoices.end(),
                     [](const auto* x, const auto* y) { return x->InvoiceNo < y->InvoiceNo; });
    for (const TCustomerReceiptPosting::TInvoice* a : invoices) {
        for (const TPaymentDiscountLine& d : a->Discounts) {
            if (d.Amount.Raw() == 0)
                continue;
            if (d.Account.isEmpty())
                throw Exception(r.NoDiscountAccountText);
            AddLine(lines, JournalLine(d.Account, today(d.Amount), d.Amount, d.ProjectID, d.DeptID));
        }
        if (a->PPh23Amount.Raw() != 0) {
            // At the withholding's fiscal rate, quoted as the customer's currency is.
            const Currency base = customerForeign ? ConvertAmount(a->PPh23Amount, a->FiscalRate, rateType) : a->PPh23Amount;
            AddLine(lines, JournalLine(a->PPh23Account, base, a->PPh23Amount));
        }
        // The receivable at the rate it was booked at: the invoice's, or the latest period-end
        // revaluation of the account between the invoice and the cheque.
        const Currency gross = a->Settled;
        if (gross.Raw() == 0)
            continue;
        Currency booked = Currency(1);
        if (customerForeign)
            booked = LatestRevaluationRate(q, a->ARAccount, a->InvoiceDate, r.ChequeDate, a->InvoiceRate);
        const Currency base = customerForeign ? ConvertAmount(gross, booked, rateType) : gross;
        AddOrMergeLine(lines, JournalLine(fiscal ? fiscalAR : a->ARAccount, -base, -gross));
    }
    // Down payments received are owed to the customer at today's rate; those used leave at the
    // rate they were received at.
    for (const TCustomerReceiptPosting::TOrder& o : r.Orders) {
        if (o.PaymentAmount.Raw() == 0)
            continue;
        if (o.DPAccount.isEmpty())
            throw Exception(ERR_DPACCOUNT_EMPTY.Text());
        if (o.PaymentAmount.Raw() > 0) {
            AddLine(lines, JournalLine(o.DPAccount, -today(o.PaymentAmount), -o.PaymentAmount));
        } else {
            for (const TCustomerReceiptPosting::TSettlement& s : o.Settlements) {
                const Currency base = r.CustomerForeign ? ConvertAmount(s.Amount, s.Rate, rateType) : s.Amount;
                AddOrMergeLine(lines, JournalLine(o.DPAccount, base, s.Amount));
            }
        }
    }
    // Credit paid back: the bank pays out what the credit lines took off the customer's
    // accounts (their prime amounts), at the receipt's rate.
    if (r.ReturnCredit) {
        Currency paidBack;
        for (const TCustomerReceiptPosting::TCredit& c : r.CreditsUsed)
            paidBack += c.Amount;
        if (paidBack.Raw() != 0) {
            const Currency w = -paidBack;
            Currency base = w;
            Currency prime = w;
            if (!r.CustomerForeign || fiscal) {
                // The credit is in the home currency (a fiscal receipt's too).
                if (r.BankForeign)
                    prime = ConvertAmountBack(w, rate, r.BankRateType);
            } else if (r.BankCurrencyID == r.CustomerCurrencyID) {
                base = ConvertAmount(w, rate, r.BankRateType);
            } else {
                base = ConvertAmount(w, rate, rateType);
                prime = r.BankForeign ? w : base;
            }
            AddLine(lines, JournalLine(r.BankAccount, base, prime));
        }
    }
    // Received beyond the allocations: owed to the customer on the currency's receivable.
    QString overPayAccount;
    if (r.OverPay.Raw() != 0) {
        const int currency = fiscal ? r.HomeCurrencyID : r.CustomerCurrencyID;
        overPayAccount = r.DefaultAccount(currency, false);
        AddLine(lines, JournalLine(overPayAccount, -today(r.OverPay), -r.OverPay));
    }
    // What is left is the realized difference of the rates.
    const int realizedCurrency =
        customerForeign ? r.CustomerCurrencyID : (r.BankForeign ? r.BankCurrencyID : r.CustomerCurrencyID);
    CloseWithRealizedDifference(
        *this, lines, [&] { return r.DefaultAccount(realizedCurrency, true); }, r.ProjectID, r.DeptID);
    return overPayAccount;
}

void TCustomerReceiptPoster::Post(TIBSQL& q, const TCustomerReceiptPosting& r, TJurnalLineList& lines)
{
    TJurnalRec journal(r.GLHistID, QString(), QString(), r.Description.left(80), r.ChequeDate,
                       r.CustomerID > 0 ? QVariant(r.CustomerID) : QVariant(), r.PaymentID, r.UserID);
    journal.SetDeleteMark(r.Void);
    Post(q, journal, r.PaymentNo, lines);
}
