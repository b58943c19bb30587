// The customer receipt module: the header as the clerk changes it (customer, bank, number series,
// fiscal receipt, cheque, department, project, void) and its amounts (the equivalent in the home
// currency, the credit applied and what is left to distribute).

#include "ARPaymentDM.h"
#include "ARPaymentDMInternal.h"

#include "ReceiptText.h"

#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityEvents.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "core/DocumentText.h"
#include "core/PurchaseText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"

#include <algorithm>

using namespace ProjectResourceString;
using namespace DocumentFields;

namespace {

// x at rate r: multiplied for a currency quoted directly (rate type 0), else divided; four
// decimals, half away from zero.
Currency CrConv(Currency x, Currency r, int rateType)
{
    if (r.Raw() == 0)
        r = Currency(1);
    return ConvertAmount(x, r, rateType);
}

// The reverse of Conv: a home-currency amount in the currency.
Currency CrConvBack(Currency x, Currency r, int rateType)
{
    if (r.Raw() == 0)
        r = Currency(1);
    return ConvertAmountBack(x, r, rateType);
}

} // namespace

void TdmARPayment::BeginEdit()
{
    if (MarkChangeOfHeld())
        return;
    TIBSQL& q = *FSQL;
    const int id = FHeader.PaymentID;
    HoldStoredDocument(QStringLiteral("select 1 from ARPMT where PAYMENTID = ?"), id, [&](TIBSQL& s) {
        MarkEditPoint();
        return FPoster.LockRecord(s, id, true);
    });
    // What another clerk committed since the receipt was opened is read back first: a receipt
    // that differs from the one shown is shown as it stands now, and the change starts again.
    ReloadAsStored();
    try {
        for (const TARInvoicePayment& a : FAllocations)
            LockInvoice(a.ARInvoiceID);
        for (const TAROrderPayment& o : FOrders)
            LockOrder(o.SOID);
    } catch (...) {
        FHeldInvoices.clear();
        FMaxPayable.clear();
        FHeldOrders.clear();
        throw;
    }
    CheckTransactionPeriod(q, STR_CHEQUEDATE.Text(), nullptr, FHeader.ChequeDate, false);
    FEditing = true;
    FModified = true;
}

// Reads the receipt back as another clerk may have committed it since it was shown. One that
// differs from what the window shows is shown as it stands now and the change or deletion
// stops: with a window, after the clerk was told so; otherwise with the message.
void TdmARPayment::ReloadAsStored()
{
    const QString shown = StoredState();
    LoadPayment(FHeader.PaymentID);
    FChangedByOther = false;
    if (StoredState() == shown)
        return;
    FHeldInvoices.clear();
    FMaxPayable.clear();
    FHeldOrders.clear();
    FBankAtOpen = FHeader.BankAccount;
    EnteredSequenceNo = FProposedNo = FHeader.SequenceNo;
    DoSetCaptionForm(QStringLiteral("Sales Receipt ") + FHeader.SequenceNo);
    if (InformRefreshToUser) {
        ShowTransactionChangedMsg(parent());
        Abort();
    }
    throw Exception(MSG_TRANSACTIONHASCAHANGED.Text());
}

// What the receipt holds of everything its save stores, as text: two states differ exactly when
// the stored receipt was changed.
QString TdmARPayment::StoredState() const
{
    const TARPaymentHeader& h = FHeader;
    QStringList parts = PaymentHeaderState(h);
    parts << QString::number(h.CustomerID) << QString::number(h.OverPay.Raw()) << h.AROverPay << QString::number(h.Posted)
          << QString::number(h.ApplyFromCredit) << QString::number(h.ReturnCredit);
    QStringList invoices, orders, credit;
    for (const TARInvoicePayment& a : FAllocations)
        invoices << PaymentAllocationState(a.ARInvoiceID, a);
    for (const TAROrderPayment& o : FOrders)
        orders << PaymentOrderState(o.SOID, o.PaymentAmount, o.DPAccount, o.Settlements, &TARSettlement::ParentSOPmtID);
    for (const TCreditUse& c : FCreditUsed)
        credit << QString::number(c.ParentPaymentID) + QLatin1Char('|') + QString::number(c.Amount.Raw());
    AppendPaymentStateRows(parts, invoices);
    AppendPaymentStateRows(parts, orders);
    AppendPaymentStateRows(parts, credit);
    return parts.join(QChar(0x1F));
}

bool TdmARPayment::CustomerForeign() const
{
    return FHeader.CustomerCurrencyID > 0 && FHomeCurrency > 0 && FHeader.CustomerCurrencyID != FHomeCurrency;
}

Currency TdmARPayment::CustomerCurrencyRate(Currency own)
{
    if (!CustomerForeign())
        return Currency(1);
    const Currency last = GetLastCurrencyRate(*FSQL, FHeader.CustomerCurrencyID);
    if (last.Raw() != 0)
        return last;
    return own.Raw() == 0 ? Currency(1) : own;
}

bool TdmARPayment::BankForeign() const
{
    return FHeader.BankCurrencyID > 0 && FHomeCurrency > 0 && FHeader.BankCurrencyID != FHomeCurrency;
}

int TdmARPayment::ReceiptCurrency() const
{
    return FHeader.FiscalPayment ? FHomeCurrency : FHeader.CustomerCurrencyID;
}

int TdmARPayment::ReceiptRateType() const
{
    return FHeader.FiscalPayment ? 0 : FHeader.CustomerRateType;
}

void TdmARPayment::SetCustomerID(int customerID)
{
    if ((!FAllocations.empty() || !FOrders.empty()) && customerID != FHeader.CustomerID)
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_INVOICES.Text(), {ReceiptText::BILL_TO.Text()}));
    TIBSQL& q = *FSQL;
    const TPaymentPerson person = ReadPaymentPerson(q, customerID, 0, STR_CUSTOMER.Text(), FHomeCurrency);
    BeginEdit();
    FHeader.CustomerID = customerID;
    FHeader.CustomerCurrencyID = person.CurrencyID;
    FHeader.CustomerRateType = person.RateType;
    FHeader.Rate = person.Rate;
    const int currency = person.CurrencyID;
    FHeader.FiscalPayment = false;
    // The first account, by name, that the customer may pay into in its own currency.
    const QString bank = SelectText(q, QStringLiteral("select first 1 GLACCOUNT from QUERYBANK(?) where SUSPENDED = 0 and "
                                                      "CURRENCYID = ?"),
                                    {customerID, currency});
    if (bank.isEmpty()) {
        FHeader.BankAccount.clear();
        FHeader.BankCurrencyID = 0;
        FHeader.BankRateType = 0;
    } else {
        SetBankAccount(bank);
    }
    FHeader.Void = false;
    FHeader.ApplyFromCredit = false;
    RefreshCredit();
    // A customer in a foreign currency: the clerk may state today's rate.
    if (CustomerForeign())
        AskRate(FHeader.CustomerCurrencyID);
}

void TdmARPayment::SetBankAccount(const QString& account)
{
    const QString a = account.trimmed();
    if (a.isEmpty()) {
        BeginEdit();
        SetPaymentBank(FHeader, QString(), 0, 0);
        // Without an account the receipt is at the customer's rate again, unless the clerk
        // stated one of the customer's currency above 1.
        if (FHeader.CustomerID > 0) {
            TIBSQL& q = *FSQL;
            const Currency own = SelectCurrency(q, QStringLiteral("select coalesce(EXCHANGERATE, 0) from CURRENCY where "
                                                                  "CURRENCYID = ?"),
                                                {FHeader.CustomerCurrencyID});
            if (own.Raw() == 0 || own == Currency(1) || FHeader.Rate <= Currency(1))
                FHeader.Rate = CustomerCurrencyRate(own);
        }
        // A new receipt numbered from the account's series goes back to the receipts' series.
        ChooseNumberSeries();
        return;
    }
    TIBSQL& q = *FSQL;
    // An account the customer may pay into, not suspended (unless the stored receipt has it).
    ExecSQLValues(q, QStringLiteral("select b.CURRENCYID, coalesce(c.EXCHANGERATETYPE, 0), coalesce(c.EXCHANGERATE, 1) from "
                                    "QUERYBANK(?) b left join CURRENCY c on c.CURRENCYID = b.CURRENCYID where b.GLACCOUNT = "
                                    "? and (b.SUSPENDED = 0 or b.GLACCOUNT = ?)"),
                  {FHeader.CustomerID, a, FBankAtOpen});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_BANK.Text() + QLatin1Char('\'') + a + QLatin1Char('\'')}));
    }
    const int currency = IntOf(q, 0);
    const int rateType = IntOf(q, 1);
    const Currency bankRate = RateOf(q, 2);
    q.Close();
    BeginEdit();
    const int before = FHeader.BankCurrencyID;
    SetPaymentBank(FHeader, a, currency, rateType);
    // A home-currency customer paying into a foreign account pays at that account's rate; a
    // fiscal receipt into a home-currency account is at rate 1.
    bool askRate = false;
    if (FHeader.FiscalPayment && !BankForeign()) {
        FHeader.Rate = Currency(1);
    } else if (!CustomerForeign() && BankForeign() && currency != before) {
        FHeader.Rate = bankRate;
        askRate = bankRate != Currency(1);
    } else if (!CustomerForeign() && !BankForeign()) {
        FHeader.Rate = Currency(1);
    }
    ChooseNumberSeries();
    if (askRate)
        AskRate(currency);
}

// A new receipt numbered from its bank account's own series while the account has one, else
// from the receipts' series; a number the clerk typed stays.
void TdmARPayment::ChooseNumberSeries()
{
    FNumberSeries.Choose(FNew && UseBankNumbering, *FNumbering, *FSQL, FHeader.BankAccount, FProposedNo,
                         EnteredSequenceNo);
}

void TdmARPayment::SetFiscalPayment(bool fiscal)
{
    if (fiscal == FHeader.FiscalPayment)
        return;
    if (!FAllocations.empty() || !FOrders.empty())
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_INVOICES.Text(), {STR_PI_FISCAL_PAYMENT.Text()}));
    if (fiscal && !CustomerForeign())
        return;
    BeginEdit();
    FHeader.FiscalPayment = fiscal;
    // What the held invoices may take is read again in the other kind of owing.
    FHeldInvoices.clear();
    FMaxPayable.clear();
    RefreshCredit();
    if (fiscal && !BankForeign())
        FHeader.Rate = Currency(1);
}

void TdmARPayment::SetChequeAmount(Currency amount)
{
    if (FHeader.ReturnCredit && amount.Raw() != 0)
        throw Exception(ReceiptText::RETURN_NO_CHEQUE.Text());
    BeginEdit();
    FHeader.ChequeAmount = amount;
}

void TdmARPayment::SetChequeNo(const QString& number)
{
    CheckRejectedChars(number, Str_Number.Text());
    BeginEdit();
    FHeader.ChequeNo = number.trimmed().left(30);
}

void TdmARPayment::SetDeptID(int deptID)
{
    BeginEdit();
    FHeader.DeptID = deptID;
}

void TdmARPayment::SetProjectID(int projectID)
{
    BeginEdit();
    FHeader.ProjectID = projectID;
}

void TdmARPayment::SetVoid(bool voidReceipt)
{
    if (voidReceipt == FHeader.Void)
        return;
    if (voidReceipt && (!FAllocations.empty() || !FOrders.empty() || FHeader.ReturnCredit) && OnConfirmVoid &&
        !OnConfirmVoid(Format(DocumentText::CONFIRM_VOID.Text(), {STR_CUSTOMER.Text()})))
        Abort();
    BeginEdit();
    if (voidReceipt) {
        // The memo keeps a trace of what the receipt paid: the customer, the invoices and the
        // orders from the last to the first, and the cheque.
        TIBSQL& q = *FSQL;
        ExecSQLValues(q, QStringLiteral("select p.PERSONNO, p.NAME, c.CURRENCYNAME, o.CURRENCYNAME, b.CURRENCYNAME from "
                                        "PERSONDATA p left join CURRENCY c on c.CURRENCYID = ? left join CURRENCY o on "
                                        "o.CURRENCYID = p.CURRENCYID left join CURRENCY b on b.CURRENCYID = ? where p.ID = ?"),
                      {ReceiptCurrency(), FHeader.BankCurrencyID, FHeader.CustomerID});
        const auto text = [&](int i) { return q.Eof() ? QString() : q.Fields(i).AsString(); };
        QString memo = QStringLiteral("Customer No.") + text(0) + QStringLiteral(" - ") + text(1);
        const QString currency = text(2);
        const QString orderCurrency = text(3);
        const QString bankCurrency = text(4);
        q.Close();
        const auto amount = [](Currency a) {
            return FormatCurrUnits(QStringLiteral("#,###.####"), a.Raw(), FormatSettings());
        };
        bool first = true;
        for (auto it = FAllocations.rbegin(); it != FAllocations.rend(); ++it) {
            if (it->PaymentAmount.Raw() == 0)
                continue;
            memo += QLatin1Char(',');
            if (first)
                memo += QStringLiteral("Paid Invoice No.");
            first = false;
            memo += QLatin1Char('"') + it->InvoiceNo + QStringLiteral("\"=") + currency + QLatin1Char(' ') +
                    amount(it->PaymentAmount);
        }
        first = true;
        for (auto it = FOrders.rbegin(); it != FOrders.rend(); ++it) {
            if (it->PaymentAmount.Raw() == 0)
                continue;
            memo += QLatin1Char(',');
            if (first)
                memo += QStringLiteral("Payment PO No.");
            first = false;
            memo += QLatin1Char('"') + it->SONo + QStringLiteral("\"=") + orderCurrency + QLatin1Char(' ') +
                    amount(it->PaymentAmount);
        }
        memo += QStringLiteral(",Cheque Amount=") +
                (FHeader.ChequeAmount.Raw() != 0 ? QString(bankCurrency + QLatin1Char(' ') + amount(FHeader.ChequeAmount))
                                                 : QString(currency + QStringLiteral(" 0")));
        FHeader.Description = (FHeader.Description.trimmed().isEmpty() ? memo : FHeader.Description + QStringLiteral("  ") + memo)
                                  .left(2000);
        FAllocations.clear();
        FOrders.clear();
        FHeader.ChequeAmount = Currency();
    }
    FHeader.Void = voidReceipt;
    if (voidReceipt) {
        FHeader.ApplyFromCredit = false;
        FHeader.ReturnCredit = false;
    }
}

// ---- amounts

Currency TdmARPayment::EquivalentAmount() const
{
    const TARPaymentHeader& h = FHeader;
    const int c = ReceiptCurrency();
    const Currency r = h.Rate.Raw() == 0 ? Currency(1) : h.Rate;
    if (c == h.BankCurrencyID || h.BankCurrencyID <= 0)
        return h.ChequeAmount;
    if (c == FHomeCurrency)
        // Into a foreign account: the account's own rate type says how its amount becomes home.
        return CrConv(h.ChequeAmount, r, h.BankRateType);
    // A foreign customer paying into a home-currency account: back from home at the rate.
    return CrConvBack(h.ChequeAmount, r, ReceiptRateType());
}

Currency TdmARPayment::TotalAllocated() const
{
    Currency t;
    for (const TARInvoicePayment& a : FAllocations)
        t += a.PaymentAmount;
    for (const TAROrderPayment& o : FOrders)
        t += FHeader.FiscalPayment ? CrConv(o.PaymentAmount, FHeader.Rate, 0) : o.PaymentAmount;
    return t;
}

void TdmARPayment::SetApplyFromCredit(bool apply)
{
    if (apply == FHeader.ApplyFromCredit)
        return;
    BeginEdit();
    FHeader.ApplyFromCredit = apply;
    if (!apply)
        FHeader.ReturnCredit = false;
    RefreshCredit();
}

bool TdmARPayment::ReturnCreditAllowed() const
{
    return FHeader.ApplyFromCredit && FAllocations.empty() && FOrders.empty() && !FHeader.Void;
}

void TdmARPayment::SetReturnCredit(bool returnCredit)
{
    if (returnCredit == FHeader.ReturnCredit)
        return;
    if (returnCredit && !ReturnCreditAllowed())
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_INVOICES.Text(), {QStringLiteral("Return Overpay")}));
    BeginEdit();
    FHeader.ReturnCredit = returnCredit;
    if (returnCredit) {
        FHeader.ChequeAmount = Currency();
        FHeader.ChequeNo.clear();
    }
}

Currency TdmARPayment::AmountToDistribute() const
{
    return EquivalentAmount() + (FHeader.ApplyFromCredit ? FCredit : Currency());
}

void TdmARPayment::RefreshCredit()
{
    FCredit = Currency();
    if (FHeader.CustomerID <= 0)
        return;
    TIBSQL& q = Statement("credit");
    ExecSQLValues(q, QStringLiteral("select coalesce(sum(OVERPAY - coalesce(OVERPAYUSED, 0)), 0) + coalesce((select "
                                    "sum(AMOUNT) from ARPMT_USECREDIT where PAYMENTID = ?), 0) from ARPMT where BILLTOID = ? "
                                    "and OVERPAY > 0 and PAYMENTID <> ? and coalesce(FISCALPMT, 0) = ?"),
                  {FHeader.PaymentID, FHeader.CustomerID, FHeader.PaymentID, FHeader.FiscalPayment ? 1 : 0});
    FCredit = CurOf(q, 0);
    q.Close();
}

void TdmARPayment::LoadCreditUsed()
{
    FCreditUsed.clear();
    TIBSQL& q = Statement("credit used");
    ExecSQLValues(q, QStringLiteral("select u.PARENTPAYMENTID, u.AMOUNT, p.AROVERPAY, coalesce(p.RATE, 1) from ARPMT_USECREDIT "
                                    "u join ARPMT p on p.PAYMENTID = u.PARENTPAYMENTID where u.PAYMENTID = ? order by "
                                    "p.PAYMENTDATE, p.CHEQUENO, p.PAYMENTID"),
                  {FHeader.PaymentID});
    for (; !q.Eof(); q.Next())
        FCreditUsed.push_back({q.Fields(0).AsInteger(), CurOf(q, 1), q.Fields(2).AsString(), RateOf(q, 3)});
    q.Close();
}

// The database keeps on each earlier receipt what later ones use of its overpayment: deleting
// the rows gives it back (each earlier receipt held first).
void TdmARPayment::ReleaseCredit()
{
    TIBSQL& q = Statement("release credit");
    for (const TCreditUse& c : FCreditUsed)
        if (!FPoster.LockRecord(q, c.ParentPaymentID, false))
            throw Exception(MSG_CANNOT_LOCKED.Text());
    // A receipt never stored has no credit rows to take back.
    if (!FNew || !FCreditUsed.empty())
        ExecSQLValues(q, QStringLiteral("delete from ARPMT_USECREDIT where PAYMENTID = ?"), {FHeader.PaymentID});
    q.Close();
    FCreditUsed.clear();
}

void TdmARPayment::ApplyCredit()
{
    ReleaseCredit();
    if (!FHeader.ApplyFromCredit || FHeader.Void)
        return;
    // A return of credit takes all of it.
    Currency needed = FHeader.ReturnCredit ? FCredit : TotalAllocated() - EquivalentAmount();
    if (needed.Raw() <= 0)
        return;
    // The oldest overpayments first; each earlier receipt is held while this one uses it.
    struct TOpen {
        int ID;
        Currency Left;
        QString Account;
        Currency Rate;
    };
    std::vector<TOpen> open;
    TIBSQL& q = Statement("open credit");
    ExecSQLValues(q, QStringLiteral("select PAYMENTID, OVERPAY - coalesce(OVERPAYUSED, 0), AROVERPAY, coalesce(RATE, 1) from "
                                    "ARPMT where BILLTOID = ? and OVERPAY > coalesce(OVERPAYUSED, 0) and PAYMENTID <> ? and "
                                    "coalesce(FISCALPMT, 0) = ? order by PAYMENTDATE, CHEQUENO, PAYMENTID"),
                  {FHeader.CustomerID, FHeader.PaymentID, FHeader.FiscalPayment ? 1 : 0});
    for (; !q.Eof(); q.Next())
        open.push_back({q.Fields(0).AsInteger(), CurOf(q, 1), q.Fields(2).AsString(), RateOf(q, 3)});
    q.Close();
    TIBSQL& w = Statement("release credit");
    for (const TOpen& o : open) {
        if (needed.Raw() <= 0)
            break;
        if (!FPoster.LockRecord(w, o.ID, false))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        // Read again now that it is held: what another clerk used meanwhile counts.
        ExecSQLValues(w, QStringLiteral("select OVERPAY - coalesce(OVERPAYUSED, 0) from ARPMT where PAYMENTID = ?"), {o.ID});
        const Currency left = w.Eof() ? Currency() : CurOf(w, 0);
        w.Close();
        if (left.Raw() <= 0)
            continue;
        const Currency take = std::min(left, needed);
        ExecSQLValues(w, QStringLiteral("insert into ARPMT_USECREDIT (PAYMENTID, PARENTPAYMENTID, AMOUNT) values (?, ?, ?)"),
                      {FHeader.PaymentID, o.ID, CrCur(take)});
        FCreditUsed.push_back({o.ID, take, o.Account, o.Rate});
        needed -= take;
    }
    w.Close();
    if ((needed.Raw()) > Currency::Scale / 1000)
        throw Exception(ReceiptText::TOTAL_OVER_DISTRIBUTE.Text());
}

Currency TdmARPayment::ChequeAmountNeeded() const
{
    const TARPaymentHeader& h = FHeader;
    // What the credit used does not pay.
    const Currency d = TotalAllocated() - (h.ApplyFromCredit ? FCredit : Currency());
    // Nothing is owed back by the bank: what the allocations need is never below 0, whatever
    // the currencies.
    if (d.Raw() <= 0)
        return Currency();
    const int c = ReceiptCurrency();
    if (c == h.BankCurrencyID || h.BankCurrencyID <= 0)
        return d;
    const Currency r = h.Rate.Raw() == 0 ? Currency(1) : h.Rate;
    // The smallest four-decimal amount of the bank's currency whose equivalent covers d.
    auto equivalent = [&](Currency x) {
        if (c == FHomeCurrency)
            return CrConv(x, r, h.BankRateType);
        return CrConvBack(x, r, ReceiptRateType());
    };
    Currency x = c == FHomeCurrency ? CrConvBack(d, r, h.BankRateType) : CrConv(d, r, ReceiptRateType());
    const Currency step = Currency::FromRaw(1);
    while (equivalent(x) < d)
        x += step;
    return x;
}

Currency TdmARPayment::OverPay() const
{
    if (FHeader.Void || FHeader.CustomerID <= 0 || FHeader.ReturnCredit)
        return Currency();
    // A cheque of exactly what covers the allocations overpays nothing: what its rounding up to
    // the bank currency's last decimal gives beyond them is a difference of the rates. (Down
    // payments used beyond the allocations need no cheque and stay the customer's.)
    if (const Currency needed = ChequeAmountNeeded(); needed.Raw() > 0 && FHeader.ChequeAmount == needed)
        return Currency();
    const Currency over = EquivalentAmount() - TotalAllocated();
    return over.Raw() > 0 ? over : Currency();
}

void TdmARPayment::SetChequeAmountToTotal()
{
    BeginEdit();
    FHeader.ChequeAmount = ChequeAmountNeeded();
}
