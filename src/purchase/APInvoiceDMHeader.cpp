// The purchase invoice module: the header as the clerk changes it (the vendor and what follows
// from it, numbers and dates, the payable, rate, taxes, discount and the cash paid with it).

#include "APInvoiceDM.h"
#include "APInvoiceDMInternal.h"

#include "core/PurchaseText.h"
#include "purchase/PurchaseOrderText.h"

#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "purchase/APInvoice.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/ARInvoiceAmounts.h"

using namespace ProjectResourceString;
using namespace SalesAmounts;

// ---- editing

QString TdmAPInvoice::Fingerprint(int id)
{
    return DocumentFingerprint(Statement("stamp of header"),
                               QStringLiteral("select SEQUENCENO, INVOICENO, INVOICEDATE, VENDORID, WAREHOUSEID, DESCRIPTION, RATE, "
                                              "FISCALRATE, INCLUSIVETAX, INVOICEISTAXABLE, TAX1ID, TAX2ID, CASHDISCPC, CASHDISCOUNT, "
                                              "GLHISTID, PAIDFROM, PAYMENT, INVOICEAMOUNT, APACCOUNT from APINV where APINVOICEID = ?"),
                               Statement("stamp of lines"),
                               {QStringLiteral("select SEQ, ITEMNO, QUANTITY, ITEMUNIT, BRUTOUNITPRICE, ITEMDISCPC, TAXCODES, "
                                               "WAREHOUSEID, ITEMHISTID from APITMDET where APINVOICEID = ? order by SEQ"),
                                QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT, ALLOCTOITEMCOST from APINVDET where APINVOICEID = ? "
                                               "order by SEQ")},
                               id);
}

void TdmAPInvoice::BeginEdit()
{
    if (MarkChangeOfHeld())
        return;
    TIBSQL& q = *FSQL;
    const int id = FHeader.APInvoiceID;
    if (Fingerprint(id).isEmpty())
        throw Exception(MSG_DATAHASDELETE.Text());
    if (!IsInternalUpdate)
        CheckEditRight();
    CheckNotOpeningBalance();
    // The invoice a purchase return made is the return's: only the return changes it.
    if (!UpdateFromPR &&
        SelectExists(q, QStringLiteral("select 1 from APINV where APINVOICEID = ? and INVFROMPR = 1"), {id}))
        throw Exception(MSG_RETURNED_INVOICE_NO_EDIT.Text());
    // Its charged expenses are billed by another vendor's bill, which cleared them as they are.
    if (!IsReposting) {
        const QString billedAt =
            SelectText(q, QStringLiteral("select first 1 INVOICENO from APINV where EXPENSESOFBILLID = ?"), {id});
        if (!billedAt.isEmpty())
            throw Exception(Format(MSG_PI_EXPENSES_BILLED.Text(), {billedAt}));
    }
    // A bill of a closed period stays as it is, also when the change would move it out; it is
    // refused before it is held (by the date it is stored under: the header may hold one a
    // refused commit left), so that others (a payment paying it) go on.
    if (!IsInternalUpdate && !IsReposting) {
        ReadOneRow(q, QStringLiteral("select INVOICEDATE from APINV where APINVOICEID = ?"), {id});
        const TDateTime storedDate = q.Eof() ? FHeader.InvoiceDate : q.Fields(0).AsDateTime();
        q.Close();
        CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, storedDate, false);
    }
    if (!FPoster.LockRecord(q, id, true))
        throw Exception(MSG_CANNOT_LOCKED.Text());
    if (!FHeader.IsInvoice && !IsInternalUpdate &&
        SelectExists(q, QStringLiteral("select 1 from APITMDET where RIID = ?"), {id}))
        throw Exception(Format(MSG_PI_BILLS_EXIST.Text(), {FHeader.SequenceNo}));
    // The document, an item of its lines or an account of its expenses changed by another user
    // since it was read: it is read again, and the change that began stops, telling why (a
    // program without a clerk is told as well: a silent stop would pass for a change made).
    QString changed;
    if (Fingerprint(id) != FOpenedFingerprint)
        changed = MSG_TRANSACTIONHASCAHANGED.Text();
    else if (ItemsChangedByOthers())
        changed = Format(MSG_ITMACCTRANHASCHANGEDNREFRESH.Text(), {STR_ITEMS.Text()});
    else if (AccountsChangedByOthers())
        changed = Format(MSG_ITMACCTRANHASCHANGEDNREFRESH.Text(), {STR_ACCOUNTS.Text()});
    if (!changed.isEmpty()) {
        OpenInvoice(id);
        throw Exception(changed);
    }
    FNextSeq = std::max(FNextSeq, SelectInteger(q, QStringLiteral("select coalesce(max(SEQ), 0) from APITMDET where "
                                                                   "APINVOICEID = ?"),
                                                {id}) + 1);
    FEditing = true;
    FModified = true;
}

void TdmAPInvoice::SetVendorID(int vendorID)
{
    // The lines were ordered, priced and taxed for the vendor they were entered for.
    if (!FLines.empty() && vendorID != FHeader.VendorID && FHeader.VendorID > 0)
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {STR_VENDOR.Text()}));
    // A stored invoice that vendor payments pay stays with its vendor: moved, the first
    // vendor's payments would settle another vendor's debt.
    if (vendorID != FHeader.VendorID)
        CheckKeptForReturns(STR_VENDOR.Text());
    if (!FNew && vendorID != FHeader.VendorID &&
        SelectExists(*FSQL, QStringLiteral("select 1 from APINVCHQ where APINVOICEID = ?"), {FHeader.APInvoiceID})) {
        const QString name =
            SelectText(*FSQL, QStringLiteral("select NAME from PERSONDATA where ID = ?"), {FHeader.VendorID});
        throw Exception(Format(MSG_PI_CHANGE_HAS.Text(), {STR_VENDOR.Text(), name, STR_PAYMENT.Text()}));
    }
    // Cash entered with the invoice was counted in the vendor's currency.
    if (vendorID != FHeader.VendorID && FHeader.Payment.Raw() != 0)
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_PAYMENT.Text(), {STR_VENDOR.Text()}));
    // No vendor: the document waits for one (it is not saved without); its lines keep the
    // currency they were priced in, so only a vendor of that currency takes them.
    if (vendorID <= 0) {
        if (FHeader.VendorID > 0)
            BeginEdit();
        FHeader.VendorID = 0;
        if (FLines.empty()) {
            // What the vendor brought goes with it: its payable, taxes and terms.
            FHeader.CurrencyID = 0;
            FHeader.APAccount.clear();
            FHeader.TermsID = 0;
            FHeader.Tax1ID = FHeader.Tax2ID = 0;
            FHeader.Tax1Code.clear();
            FHeader.Tax2Code.clear();
            FHeader.Tax1Rate = FHeader.Tax2Rate = Currency();
            FHeader.Tax1Account.clear();
            FHeader.Tax2Account.clear();
            Recompute();
        }
        return;
    }
    BeginEdit();
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select CURRENCYID, TAX1ID, TAX2ID, coalesce(SUSPENDED, 0), NAME, PERSONNO, "
                                    "coalesce(DEFAULTINCLUSIVETAX, 0) from PERSONDATA where ID = ? and PERSONTYPE = 1"),
                  {vendorID});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_PI_NOT_FOUND_OR_SUSPENDED.Text(), {STR_VENDOR.Text()}));
    }
    const int currency = IntOf(q, 0);
    const int tax1 = IntOf(q, 1), tax2 = IntOf(q, 2);
    const bool suspended = IntOf(q, 3) == 1;
    const QString name = q.Fields(4).AsString();
    const QString number = q.Fields(5).AsString();
    const bool defaultInclusive = IntOf(q, 6) == 1;
    q.Close();
    if (suspended)
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {QStringLiteral("'%1 %2: %3'").arg(STR_VENDOR.Text(), number, name)}));
    CheckPaymentCurrencies(FHeader.PaidFrom, FHeader.Payment, currency);
    // The vendor's payable is its currency's default one, which must be usable.
    const QString payable = currency <= 0 ? QString() : GetDefaultAPAccount(q, currency);
    if (!payable.isEmpty())
        CheckPayableUsable(payable, currency);
    FHeader.VendorID = vendorID;
    FHeader.CurrencyID = currency;
    bool askRate = false;
    if (FHeader.ChargedVendorID == vendorID)
        FHeader.ChargedVendorID = 0;
    if (currency > 0 && currency != FHomeCurrency) {
        ExecSQLValues(q, QStringLiteral("select coalesce(EXCHANGERATE, 1), coalesce(EXCHANGERATETYPE, 0) from CURRENCY "
                                        "where CURRENCYID = ?"),
                      {currency});
        Currency rate = q.Eof() ? Currency(1) : CurOf(q, 0);
        FHeader.RateType = q.Eof() ? 0 : IntOf(q, 1);
        q.Close();
        // The rate and fiscal rate the currency was last used at, unless documents are posted
        // again as they stand.
        Currency fiscal;
        if (!IsReposting) {
            if (const Currency last = GetLastCurrencyRate(q, currency); last.Raw() > 0)
                rate = last;
            fiscal = GetLastFiscalRate(q, currency);
        }
        FHeader.Rate = rate.Raw() > 0 ? rate : Currency(1);
        FHeader.FiscalRate = fiscal.Raw() > 0 ? fiscal : FHeader.Rate;
        askRate = !FReceiveItem && FHeader.Rate != Currency(1);
    } else {
        FHeader.Rate = FHeader.FiscalRate = Currency(1);
        FHeader.RateType = 0;
    }
    FHeader.APAccount = payable;
    // The vendor's own terms and invoice description, and the tax number of its latest bill.
    ExecSQLValues(q, QStringLiteral("select TERMSID, DEFAULTINVDESCRIPTION from PERSONDATA where ID = ?"), {vendorID});
    const int terms = q.Eof() ? 0 : IntOf(q, 0);
    const QString description = q.Eof() ? QString() : q.Fields(1).AsString();
    q.Close();
    if (terms > 0)
        FHeader.TermsID = terms;
    if (FHeader.Description.isEmpty())
        FHeader.Description = description;
    if (!FReceiveItem)
        if (const QString last = TAPInvoice::GetLastTaxInvoiceNo(q, vendorID); !last.isEmpty())
            FHeader.InvTaxNo1 = last;
    FHeader.InvoiceIsTaxable = tax1 > 0 || tax2 > 0;
    // A taxed vendor's prices include its taxes as its card says; untaxed, they include none.
    FHeader.InclusiveTax = FHeader.InvoiceIsTaxable && defaultInclusive;
    FHeader.Tax1ID = tax1;
    FHeader.Tax2ID = tax2;
    LoadTax(tax1, FHeader.Tax1Code, FHeader.Tax1Rate, FHeader.Tax1Account);
    LoadTax(tax2, FHeader.Tax2Code, FHeader.Tax2Rate, FHeader.Tax2Account);
    for (TAPInvoiceLine& l : FLines)
        PriceLine(l);
    Recompute();
    if (askRate && OnShowRateDialog)
        OnShowRateDialog(GetCurrencyName(q, currency));
}

void SetVendorWithoutRatePrompt(TdmAPInvoice& module, int vendorID)
{
    auto prompt = std::exchange(module.OnShowRateDialog, nullptr);
    try {
        module.SetVendorID(vendorID);
    } catch (...) {
        module.OnShowRateDialog = std::move(prompt);
        throw;
    }
    module.OnShowRateDialog = std::move(prompt);
}

void TdmAPInvoice::SetInvoiceNo(const QString& number)
{
    const QString text = number.trimmed();
    CheckRejectedChars(text, Str_Number.Text());
    BeginEdit();
    FHeader.InvoiceNo = text.left(30);
    if (FHeader.InvTaxNo2.isEmpty() && !FReceiveItem)
        FHeader.InvTaxNo2 = FHeader.InvoiceNo;
}

void TdmAPInvoice::SetInvoiceDate(TDateTime date)
{
    BeginEdit();
    // Cash paid on the invoice's date stays paid on it.
    if (FHeader.PaidFrom.isEmpty() || FHeader.ChequeDate == FHeader.InvoiceDate)
        FHeader.ChequeDate = date;
    FHeader.InvoiceDate = date;
    if (FHeader.TaxDateFollows)
        SetTaxDate(date);
}

void TdmAPInvoice::SetTaxDate(TDateTime date)
{
    if (date.Value() == 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {Str_FiscalDate.Text()}));
    BeginEdit();
    FHeader.TaxDate = date;
    FHeader.TaxDateFollows = FHeader.TaxDateFollows && date == FHeader.InvoiceDate;
    if (FHeader.SSPDateFollows)
        FHeader.SSPDate = date;
}

void TdmAPInvoice::SetTermsID(int termsID)
{
    if (termsID > 0 && !SelectExists(*FSQL, QStringLiteral("select 1 from TERMOPMT where TERMID = ?"), {termsID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {S_TERMS.Text()}));
    BeginEdit();
    FHeader.TermsID = std::max(0, termsID);
}

void TdmAPInvoice::SetShipVia(int shipID)
{
    if (shipID > 0 && !SelectExists(*FSQL, QStringLiteral("select 1 from SHIPMENT where SHIPID = ?"), {shipID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_SHIPVIA.Text()}));
    BeginEdit();
    FHeader.ShipVia = std::max(0, shipID);
}

void TdmAPInvoice::SetFOB(const QString& text)
{
    BeginEdit();
    FHeader.FOB = text.trimmed().left(20);
}

void TdmAPInvoice::SetShipDate(TDateTime date)
{
    BeginEdit();
    FHeader.ShipDate = date;
}

void TdmAPInvoice::SetInvTaxNo1(const QString& number)
{
    SetTaxInvoiceNumber(FHeader.InvTaxNo1, number);
}

void TdmAPInvoice::SetInvTaxNo2(const QString& number)
{
    SetTaxInvoiceNumber(FHeader.InvTaxNo2, number);
}

// A part of the vendor's tax invoice number: trimmed, of no rejected character, 30 at most.
void TdmAPInvoice::SetTaxInvoiceNumber(QString& part, const QString& number)
{
    const QString text = number.trimmed();
    CheckRejectedChars(text, T_INVTAXNO.Text());
    if (text.length() > 30)
        throw Exception(MSG_ERROR_INVOICENO.Text());
    BeginEdit();
    part = text;
}

// Cash paid from an account of one currency for a vendor of another: one of the two is the
// home currency (the payment is converted through it).
void TdmAPInvoice::CheckPaymentCurrencies(const QString& bankAccount, Currency amount, int vendorCurrency)
{
    if (bankAccount.isEmpty() || amount.Raw() <= 0 || vendorCurrency <= 0 || vendorCurrency == FHomeCurrency)
        return;
    const int bankCurrency =
        SelectInteger(*FSQL, QStringLiteral("select coalesce(CURRENCYID, 0) from GLACCNT where GLACCOUNT = ?"), {bankAccount});
    if (bankCurrency > 0 && bankCurrency != vendorCurrency && bankCurrency != FHomeCurrency)
        throw Exception(Format(MSG_PI_BANK_CURRENCY_NOT_HOME.Text(), {STR_VENDOR.Text()}));
}

// A suspended payable is refused, unless it is the one the document was stored with; when it is
// the only payable of the currency, the clerk is told there is no other to take.
void TdmAPInvoice::CheckPayableUsable(const QString& account, int currencyID)
{
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select coalesce(SUSPENDED, 0), ACCOUNTNAME from GLACCNT where GLACCOUNT = ?"), {account});
    const bool suspended = !q.Eof() && IntOf(q, 0) == 1;
    const QString name = q.Eof() ? account : q.Fields(1).AsString();
    q.Close();
    if (!suspended)
        return;
    const int payables = SelectInteger(q, QStringLiteral("select count(*) from GLACCNT g where g.ACCOUNTTYPE = 13 and "
                                                         "g.CURRENCYID = ? and not exists (select 1 from GLACCNT c "
                                                         "where c.PARENTACCOUNT = g.GLACCOUNT)"),
                                       {currencyID});
    if (payables == 1)
        throw Exception(Format(MSG_PI_ONLY_PAYABLE_SUSPENDED.Text(),
                               {STR_APACCOUNT.Text() + QStringLiteral(" '") + name + QLatin1Char('\'')}));
    if (account != FLoadedAPAccount)
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {QLatin1Char('\'') + name + QLatin1Char('\'')}));
}

// One of the leaf payable accounts of the vendor's currency; a suspended one only when it is
// the one the document was stored with.
void TdmAPInvoice::SetAPAccount(const QString& account)
{
    const QString a = account.trimmed();
    if (a == FHeader.APAccount)
        return;
    if (a.isEmpty())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_APACCOUNT.Text()}));
    if (FHeader.VendorID <= 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_VENDOR.Text()}));
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select coalesce(g.SUSPENDED, 0), g.ACCOUNTNAME from GLACCNT g where g.GLACCOUNT = ? and "
                                    "g.ACCOUNTTYPE = 13 and g.CURRENCYID = ? and not exists (select 1 from GLACCNT c "
                                    "where c.PARENTACCOUNT = g.GLACCOUNT)"),
                  {a, FHeader.CurrencyID});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_APACCOUNT.Text() + QStringLiteral(" '") + a + QLatin1Char('\'')}));
    }
    q.Close();
    CheckPayableUsable(a, FHeader.CurrencyID);
    // A payment or a return of a stored invoice settled its debt on the account it had.
    if (!FNew) {
        if (SelectExists(q, QStringLiteral("select 1 from APINVCHQ where APINVOICEID = ?"), {FHeader.APInvoiceID}))
            throw Exception(Format(MSG_PI_CHANGE_HAS.Text(), {STR_APACCOUNT.Text(), FHeader.SequenceNo, STR_PAYMENT.Text()}));
        if (SelectExists(q, QStringLiteral("select 1 from APRETURN where APINVOICEID = ?"), {FHeader.APInvoiceID}))
            throw Exception(Format(MSG_PI_CHANGE_HAS.Text(), {STR_APACCOUNT.Text(), FHeader.SequenceNo, STR_RETURN.Text()}));
    }
    BeginEdit();
    FHeader.APAccount = a;
}

void TdmAPInvoice::SetWarehouseID(int warehouseID)
{
    BeginEdit();
    FHeader.WarehouseID = warehouseID;
}

void TdmAPInvoice::SetDescription(const QString& text)
{
    BeginEdit();
    FHeader.Description = text.left(2000);
}

// The clerk is put on the rate a refusal names first.
void TdmAPInvoice::RefuseZeroRate(const std::function<void()>& focus)
{
    if (focus)
        focus();
    throw Exception(ERR_RATE_ZERO.Text());
}

void TdmAPInvoice::RefuseDiscountOverItems()
{
    const QString text = MSG_PI_DISCOUNT_OVER_ITEMS.Text();
    if (OnCannotAllocateDiscount)
        OnCannotAllocateDiscount(text);
    throw Exception(text);
}

void TdmAPInvoice::SetRate(Currency rate)
{
    if (rate.Raw() <= 0)
        RefuseZeroRate(OnFocusRate);
    if (rate != FHeader.Rate)
        CheckKeptForReturns(STR_RATE.Text());
    BeginEdit();
    FHeader.Rate = rate;
    Recompute();
}

void TdmAPInvoice::SetFiscalRate(Currency rate)
{
    if (rate.Raw() <= 0)
        RefuseZeroRate(OnFocusFiscalRate);
    if (rate != FHeader.FiscalRate)
        CheckKeptForReturns(STR_FISCALRATE.Text());
    BeginEdit();
    FHeader.FiscalRate = rate;
    Recompute();
}

void TdmAPInvoice::SetInclusiveTax(bool inclusive)
{
    if (inclusive != FHeader.InclusiveTax)
        CheckKeptForReturns(STR_INCLUSIVETAX.Text());
    if (inclusive != FHeader.InclusiveTax)
        CheckDownPaymentInvoiceTaxesKept();
    BeginEdit();
    FHeader.InclusiveTax = inclusive;
    for (TAPInvoiceLine& l : FLines)
        PriceLine(l);
    Recompute();
}

void TdmAPInvoice::SetInvoiceIsTaxable(bool taxable)
{
    if (!taxable && std::any_of(FDownPayments.begin(), FDownPayments.end(),
                                [](const TAPDownPaymentUse& d) { return d.Taxable; }))
        throw Exception(MSG_PI_USED_TAXABLE_DP.Text());
    if (taxable != FHeader.InvoiceIsTaxable)
        CheckKeptForReturns(STR_TAXATION.Text());
    if (taxable != FHeader.InvoiceIsTaxable)
        CheckDownPaymentInvoiceTaxesKept();
    BeginEdit();
    const bool changed = taxable != FHeader.InvoiceIsTaxable;
    FHeader.InvoiceIsTaxable = taxable;
    if (changed && taxable && FHeader.Tax1ID <= 0 && FHeader.Tax2ID <= 0) {
        // Taxed again: the vendor's taxes (taxes a program chose for it first stay).
        int tax1 = 0, tax2 = 0;
        if (FHeader.VendorID > 0) {
            ExecSQLValues(*FSQL, QStringLiteral("select coalesce(TAX1ID, 0), coalesce(TAX2ID, 0) from PERSONDATA where ID = ?"),
                          {FHeader.VendorID});
            if (!FSQL->Eof()) {
                tax1 = IntOf(*FSQL, 0);
                tax2 = IntOf(*FSQL, 1);
            }
            FSQL->Close();
        }
        FHeader.Tax1ID = tax1;
        FHeader.Tax2ID = tax2;
        LoadTax(tax1, FHeader.Tax1Code, FHeader.Tax1Rate, FHeader.Tax1Account);
        LoadTax(tax2, FHeader.Tax2Code, FHeader.Tax2Rate, FHeader.Tax2Account);
    } else if (changed && !taxable) {
        // Untaxed: no taxes, and prices that include none.
        FHeader.InclusiveTax = false;
        FHeader.Tax1ID = FHeader.Tax2ID = 0;
        LoadTax(0, FHeader.Tax1Code, FHeader.Tax1Rate, FHeader.Tax1Account);
        LoadTax(0, FHeader.Tax2Code, FHeader.Tax2Rate, FHeader.Tax2Account);
    } else if (!FHeader.InvoiceIsTaxable && FHeader.InclusiveTax) {
        FHeader.InclusiveTax = false;
    }
    for (TAPInvoiceLine& l : FLines)
        PriceLine(l);
    Recompute();
}

void TdmAPInvoice::SetTaxes(int tax1ID, int tax2ID)
{
    if (tax1ID != FHeader.Tax1ID || tax2ID != FHeader.Tax2ID)
        CheckDownPaymentInvoiceTaxesKept();
    BeginEdit();
    FHeader.Tax1ID = tax1ID;
    FHeader.Tax2ID = tax2ID;
    LoadTax(tax1ID, FHeader.Tax1Code, FHeader.Tax1Rate, FHeader.Tax1Account);
    LoadTax(tax2ID, FHeader.Tax2Code, FHeader.Tax2Rate, FHeader.Tax2Account);
    for (TAPInvoiceLine& l : FLines)
        PriceLine(l);
    Recompute();
}

void TdmAPInvoice::SetCashDiscPC(const QString& formula)
{
    const QString f = formula.trimmed();
    if (!f.isEmpty() && !IsValidDiscountFormula(f))
        throw Exception(MSG_DISCOUNT_MORE100.Text());
    BeginEdit();
    const TAPInvoiceHeader before = FHeader;
    FHeader.CashDiscPC = f;
    if (f.isEmpty())
        FHeader.CashDiscount = Currency();
    Recompute();
    if (FHeader.CashDiscount.Raw() != 0 && FHeader.CashDiscount > FHeader.ItemAmount + FHeader.ExpenseAmount) {
        FHeader = before;
        throw Exception(MSG_PI_DISCOUNT_OVER_ITEMS.Text());
    }
}

void TdmAPInvoice::SetCashDiscount(Currency amount)
{
    if (amount.Raw() != 0 && amount > FHeader.ItemAmount + FHeader.ExpenseAmount)
        RefuseDiscountOverItems();
    BeginEdit();
    FHeader.CashDiscPC.clear();
    FHeader.CashDiscount = amount;
    Recompute();
}

void TdmAPInvoice::SetPayment(const QString& bankAccount, Currency amount, TDateTime chequeDate)
{
    const QString account = bankAccount.trimmed();
    // A bill that uses down payments is not paid at once as well, nor is a down-payment invoice
    // of orders (its order's payments pay it).
    if (!account.isEmpty() && amount.Raw() != 0 && (!FDownPayments.empty() || HasDownPaymentLines()))
        throw Exception(Format(MSG_NOT_REQUIRED.Text(), {STR_PAYMENT.Text()}));
    if (!account.isEmpty() && amount.Raw() != 0) {
        // Paid out of a bank or cash account in use, and never a negative amount.
        if (amount.Raw() < 0)
            throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_PAYMENT.Text()}));
        if (!SelectExists(*FSQL, QStringLiteral("select 1 from GLACCNT where GLACCOUNT = ? and ACCOUNTTYPE = 7 and "
                                                "coalesce(SUSPENDED, 0) = 0"),
                          {account}))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(),
                                   {STR_BANK.Text() + QStringLiteral(" '") + account + QLatin1Char('\'')}));
        FPoster.CheckAccountNotParent(*FSQL, account);
        CheckPaymentCurrencies(account, amount, FHeader.CurrencyID);
    }
    BeginEdit();
    FHeader.PaidFrom = amount.Raw() == 0 ? QString() : account;
    FHeader.Payment = account.isEmpty() ? Currency() : amount;
    FHeader.ChequeDate = chequeDate;
    Recompute();
}
