// The purchase return module: the header as the clerk changes it (the vendor, the invoice the
// goods go back on or none, dates and tax numbers, warehouse, taxes, rates and the payable).

#include "purchase/DebitMemoDM.h"
#include "purchase/DebitMemoDMInternal.h"

#include "purchase/DebitMemoText.h"
#include "core/PurchaseText.h"

#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/ARInvoiceAmounts.h"
#include "settings/Registry.h"
#include "core/CommonText.h"

#include <algorithm>

using namespace ProjectResourceString;

// ---- header

void TdmDebitMemo::SetVendorID(int vendorID)
{
    // Choosing the vendor already on the return passes even where a change would be refused, since
    // the checks below are not reached.
    if (vendorID == FHeader.VendorID)
        return;
    // FInfo was loaded for the present vendor's invoice or, without an invoice, from the vendor's
    // own settings. The source therefore has to be cleared before the vendor can change.
    if (FHeader.APInvoiceID > 0 || FHeader.WithoutPI)
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_INVOICES.Text(), {DebitMemoText::VENDORS.Text()}));
    CheckNoLines(STR_VENDOR.Text());
    TIBSQL& q = *FSQL;
    int currency = 0;
    if (vendorID > 0) {
        ExecSQLValues(q, QStringLiteral("select NAME, coalesce(SUSPENDED, 0), CURRENCYID from PERSONDATA where ID = ? and "
                                        "PERSONTYPE = 1"),
                      {vendorID});
        if (q.Eof()) {
            q.Close();
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_VENDOR.Text()}));
        }
        const QString name = q.Fields(0).AsString();
        const bool suspended = IntOf(q, 1) == 1;
        currency = IntOf(q, 2);
        q.Close();
        if (suspended) {
            const QString refusal = Format(MSG_ERROR_SUSPENDED.Text(), {STR_VENDOR.Text() + QLatin1Char(' ') + name});
            // The handler only gets the text of the refusal. The exception follows whether or not
            // one is set, so a handler cannot let a suspended vendor through.
            if (OnVendorSuspendedErr)
                OnVendorSuspendedErr(refusal);
            throw Exception(refusal);
        }
    }
    // The edit begins after the last check of the vendor, so a refusal above leaves the header as
    // it was.
    BeginEdit();
    FHeader.VendorID = vendorID;
    // Clearing the vendor (0) puts the return back in the home currency; otherwise the currency
    // would stay that of the vendor just removed.
    FHeader.CurrencyID = vendorID > 0 ? currency : FHomeCurrency;
    FHeader.WithoutPI = false;
    Recompute();
}

// Turns a typed vendor number into an ID and leaves the remaining checks, suspension among them,
// to SetVendorID. A blank number clears the vendor. If two vendors share a number, max(ID) takes
// the higher ID; if none has it, coalesce gives 0 and the number is refused.
void TdmDebitMemo::SetPersonNo(const QString& personNo)
{
    const QString number = personNo.trimmed();
    if (number.isEmpty()) {
        SetVendorID(0);
        return;
    }
    const int id = SelectInteger(*FSQL, QStringLiteral("select coalesce(max(ID), 0) from PERSONDATA where PERSONTYPE = 1 and "
                                                       "PERSONNO = ?"),
                                 {number});
    if (id <= 0)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(),
                               {QStringLiteral("Vendor No.'") + number + QLatin1Char('\'')}));
    SetVendorID(id);
}

std::vector<TdmDebitMemo::TInvoiceChoice> TdmDebitMemo::InvoiceChoices()
{
    std::vector<TInvoiceChoice> out;
    if (FHeader.VendorID <= 0)
        return out;
    TIBSQL& q = *FSQL;
    // Without preferences the wider list applies: posted invoices and those with OutstandingRI =
    // 1. Both forms of the filter are closed in parentheses, because further conditions are
    // appended with "and" and would otherwise bind to the last "or" branch alone.
    const bool outstandingOnly = Prefs() && Prefs()->PurchaseReturnOutstandingOnly;
    // The conditions after the first hold for every document listed: an invoice a return without
    // invoice made for itself is never offered, posted or not (SetInvoiceID refuses it).
    QString filter = outstandingOnly ? QStringLiteral(" (M.OutstandingRI = 1) and ((M.IsOutstanding = 1) or (M.Posted=0)) ")
                                     : QStringLiteral(" ((M.Posted = 1) or (M.OutstandingRI = 1))");
    // The accountant returns against posted invoices only.
    if (SelectExists(q, QStringLiteral("select 1 from USERS where USERID = ? and upper(USERNAME) = 'AKUNTAN'"), {FUserID}))
        filter += QStringLiteral(" and (M.Posted = 1)");
    filter += QStringLiteral(" and (M.InvFromPR is null or M.InvFromPR = 0)");
    // The invoice already on the return is matched by its ID, outside the filter, so it stays in
    // the list even when the filter would drop it, for example once it is no longer outstanding.
    // An invoice with a blank number shows its SEQUENCENO, and the list is sorted by the number
    // shown.
    ReadSourceChoices(QStringLiteral("select M.APINVOICEID, coalesce(nullif(trim(M.INVOICENO), ''), M.SEQUENCENO), "
                                     "M.INVOICEDATE, coalesce(M.POSTED, 0) from APINV M where M.VENDORID = ? and "
                                     "coalesce(M.IsDPPO, 0) = 0 and ((M.APInvoiceID = ?) or (%1)) order by 2")
                          .arg(filter),
                      {FHeader.VendorID, FHeader.APInvoiceID},
                      [&](int id, const QString& number, TDateTime date, int posted) {
                          out.push_back({id, number, date, posted == 0});
                      });
    return out;
}

void TdmDebitMemo::SetInvoiceID(int apInvoiceID)
{
    // The same ID is normally nothing to do. The exception is a positive ID while WithoutPI is
    // set: there the call goes on, because the mode would still have to change.
    if (apInvoiceID == FHeader.APInvoiceID && !(apInvoiceID > 0 && FHeader.WithoutPI))
        return;
    CheckNoLines(strInvoiceNo.Text());
    if (FHeader.WithoutPI && FHeader.OpenedWithoutInvoice)
        throw Exception(Format(DebitMemoText::CANNOT_BE_CHANGED.Text(), {strInvoiceNo.Text()}));
    TIBSQL& q = *FSQL;
    // Zero or less takes the invoice off. The ID is cleared before LoadSourceInfo and Recompute
    // run, so that both see a return with no invoice.
    if (apInvoiceID <= 0) {
        BeginEdit();
        FHeader.APInvoiceID = 0;
        LoadSourceInfo();
        Recompute();
        return;
    }
    ExecSQLValues(q, QStringLiteral("select coalesce(nullif(trim(INVOICENO), ''), SEQUENCENO), VENDORID, "
                                    "coalesce(ISDPPO, 0), coalesce(INVFROMPR, 0) from APINV where APINVOICEID = ?"),
                  {apInvoiceID});
    // Eof is tested first, so no field is read from an empty result. A return without a vendor, an
    // invoice of another vendor and the two excluded kinds of invoice all get the same message as
    // an unknown ID.
    if (q.Eof() || FHeader.VendorID <= 0 || IntOf(q, 1) != FHeader.VendorID || IntOf(q, 2) == 1 || IntOf(q, 3) == 1) {
        q.Close();
        throw Exception(DebitMemoText::INVOICE_NOT_EXIST.Text());
    }
    const QString number = q.Fields(0).AsString();
    q.Close();
    BeginEdit();
    // Held until the transaction ends: no other clerk returns against it, or bills it, meanwhile.
    LockSource(apInvoiceID, number);
    // The header changes only after LockSource has returned; if that throws, the return still
    // points at its former invoice.
    TDebitMemoHeader& h = FHeader;
    h.APInvoiceID = apInvoiceID;
    h.WithoutPI = false;
    LoadSourceInfo();
    // Warehouse 0 is a valid ID; a negative one means the source names none, and the header then
    // keeps its own.
    if (FInfo.WarehouseID >= 0)
        h.WarehouseID = FInfo.WarehouseID;
    h.IsTaxable = FInfo.IsTaxable == 1;
    h.InclusiveTax = FInfo.InclusiveTax == 1;
    h.RateType = FInfo.RateType;
    // The tax flag, rates and rate type just taken over all enter the tax calculation, so the
    // totals are worked out anew.
    Recompute();
}

// Switches between a return against an invoice and one without. Either way the invoice ID is
// dropped and FInfo replaced: from the vendor when going without, by an empty one when going back.
// A return opened without an invoice cannot be switched.
void TdmDebitMemo::SetWithoutInvoice(bool without)
{
    if (without == FHeader.WithoutPI)
        return;
    CheckNoLines(strInvoiceNo.Text());
    if (FHeader.OpenedWithoutInvoice)
        throw Exception(Format(DebitMemoText::CANNOT_BE_CHANGED.Text(), {strInvoiceNo.Text()}));
    if (without && FHeader.VendorID <= 0)
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_VENDOR.Text()}));
    // Goods go back without an invoice only where the company lets returns go beyond invoices.
    if (without && !FAnyItem)
        throw Exception(DebitMemoText::INVOICE_NOT_EXIST.Text());
    BeginEdit();
    TDebitMemoHeader& h = FHeader;
    h.WithoutPI = without;
    h.APInvoiceID = 0;
    InvNoNone.clear();
    if (without) {
        FInfo.LoadFromVendor(*FSQL, h.VendorID);
        // A currency that names no default payable account owes to its first payable account.
        if (FInfo.APAccount.isEmpty()) {
            // The choices come sorted by account name, so the first is the first by name, not by
            // number. With no choices the account stays empty.
            const auto choices = APAccountChoices();
            if (!choices.empty())
                FInfo.APAccount = choices.front().first;
        }
        h.IsTaxable = FInfo.IsTaxable == 1;
        h.InclusiveTax = false;
        h.RateType = FInfo.RateType;
    } else {
        FInfo = TInfo_PI();
        // The assignment above replaced the whole of FInfo, home currency included, so that is put
        // back.
        FInfo.HomeCurrencyID = FHomeCurrency;
    }
    Recompute();
}

// Dates move in a chain: the invoice date can carry the tax date, and SetTaxDate can carry the SSP
// date. With all three on 5 March and no tax reported, setting 9 March moves all three; had the
// tax date been 7 March, only the invoice date would move.
void TdmDebitMemo::SetInvoiceDate(TDateTime date)
{
    BeginEdit();
    TDebitMemoHeader& h = FHeader;
    // The tax date follows the date while it is the same and no tax of the return is reported.
    const bool taxDateFollows = h.TaxDate == h.InvoiceDate && !h.ReportedTax1 && !h.ReportedTax2;
    // The comparison above has to come before this assignment, as it needs the old invoice date.
    h.InvoiceDate = date;
    if (taxDateFollows)
        SetTaxDate(date);
}

void TdmDebitMemo::SetTaxDate(TDateTime date)
{
    BeginEdit();
    // Compared before the tax date is overwritten. An SSP date set apart stays put, until the two
    // dates are equal again.
    const bool sspFollows = FHeader.SSPDate == FHeader.TaxDate;
    FHeader.TaxDate = date;
    if (sspFollows)
        FHeader.SSPDate = date;
}

void TdmDebitMemo::SetSSPDate(TDateTime date)
{
    BeginEdit();
    FHeader.SSPDate = date;
}

void TdmDebitMemo::SetTaxNo(const QString& number)
{
    BeginEdit();
    // Blanks are trimmed before the cut, so leading ones do not use up the 50 characters; anything
    // longer is cut without a message.
    FHeader.TaxNo = number.trimmed().left(50);
}

void TdmDebitMemo::SetWarehouseID(int warehouseID)
{
    if (warehouseID == FHeader.WarehouseID)
        return;
    // A negative ID means no warehouse and is accepted without a lookup, while 0 is looked up like
    // any other warehouse.
    if (warehouseID >= 0 &&
        !SelectExists(*FSQL, QStringLiteral("select 1 from WAREHS where WAREHOUSEID = ? and coalesce(SUSPENDED, 0) = 0"),
                      {warehouseID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_WAREHOUSE.Text()}));
    BeginEdit();
    FHeader.WarehouseID = warehouseID;
}

void TdmDebitMemo::SetTemplateID(int templateID)
{
    if (templateID == FHeader.TemplateID)
        return;
    // Unlike a warehouse, a template of 0 counts as none and is not looked up.
    if (templateID > 0 &&
        !SelectExists(*FSQL, QStringLiteral("select 1 from TEMPLATE where TEMPLATEID = ? and TEMPLATETYPE = 7"), {templateID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {CommonText::STR_TEMPLATE.Text()}));
    BeginEdit();
    FHeader.TemplateID = templateID;
}

void TdmDebitMemo::SetIsTaxable(bool taxable)
{
    if (taxable == FHeader.IsTaxable)
        return;
    BeginEdit();
    FHeader.IsTaxable = taxable;
    // Inclusive tax cannot outlast the taxable flag. SetInclusiveTax also prices the lines again,
    // but returns early when the flag was already off, so the Recompute below is still needed.
    if (!taxable)
        SetInclusiveTax(false);
    Recompute();
}

void TdmDebitMemo::SetInclusiveTax(bool inclusive)
{
    // Asking for inclusive tax on a return that is not taxable is turned into "off" without an
    // error.
    if (inclusive && !FHeader.IsTaxable)
        inclusive = false;
    if (inclusive == FHeader.InclusiveTax)
        return;
    BeginEdit();
    FHeader.InclusiveTax = inclusive;
    // Every line is priced again: the net price and the taxable amounts change, the entered
    // price stays.
    for (TDebitMemoLine& l : FLines)
        PriceLine(l);
    Recompute();
}

void TdmDebitMemo::SetRate(Currency rate)
{
    if (rate == FInfo.Rate)
        return;
    if (rate.Raw() <= 0)
        throw Exception(DebitMemoText::RATE_ZERO.Text());
    // A currency ID of 0 or less counts as the home currency, whose rate can only be 1.
    const bool home = FHeader.CurrencyID <= 0 || FHeader.CurrencyID == FHomeCurrency;
    if (home && rate != Currency(1))
        throw Exception(Format(DebitMemoText::MUST_BE.Text(), {DebitMemoText::RATE.Text(), QStringLiteral("1")}));
    // Against an invoice the rate is the invoice's own; it can be changed only on a return without
    // one.
    if (!FHeader.WithoutPI)
        throw Exception(Format(DebitMemoText::CANNOT_BE_CHANGED.Text(), {DebitMemoText::RATE.Text()}));
    if (FHeader.APInvoiceID > 0 &&
        SelectExists(*FSQL, QStringLiteral("select 1 from APINVCHQ where APINVOICEID = ?"), {FHeader.APInvoiceID}))
        throw Exception(Format(DebitMemoText::CANNOT_CHANGE_EXIST.Text(),
                               {DebitMemoText::RATE.Text(), DebitMemoText::PURCHASE_PAYMENT.Text()}));
    BeginEdit();
    // No Recompute here: the totals use the fiscal rate and the rate type, not this rate.
    FInfo.Rate = rate;
}

void TdmDebitMemo::SetFiscalRate(Currency rate)
{
    if (rate == FInfo.FiscalRate)
        return;
    if (rate.Raw() <= 0)
        throw Exception(DebitMemoText::RATE_ZERO.Text());
    const bool home = FHeader.CurrencyID <= 0 || FHeader.CurrencyID == FHomeCurrency;
    if (home && rate != Currency(1))
        throw Exception(Format(DebitMemoText::MUST_BE.Text(), {DebitMemoText::FISCAL_RATE.Text(), QStringLiteral("1")}));
    if (!FHeader.WithoutPI)
        throw Exception(Format(DebitMemoText::CANNOT_BE_CHANGED.Text(), {DebitMemoText::FISCAL_RATE.Text()}));
    if (FHeader.APInvoiceID > 0 &&
        SelectExists(*FSQL, QStringLiteral("select 1 from APINVCHQ where APINVOICEID = ?"), {FHeader.APInvoiceID}))
        throw Exception(Format(DebitMemoText::CANNOT_CHANGE_EXIST.Text(),
                               {DebitMemoText::FISCAL_RATE.Text(), DebitMemoText::PURCHASE_PAYMENT.Text()}));
    BeginEdit();
    FInfo.FiscalRate = rate;
    // The fiscal rate enters the tax calculation, so here, unlike in SetRate, the totals have to
    // follow.
    Recompute();
}

// Lists the accounts that can take the payable: in the return's currency (home when none is set),
// not suspended, and without child accounts. SetAPAccount accepts a non-blank account only from
// this list.
std::vector<std::pair<QString, QString>> TdmDebitMemo::APAccountChoices()
{
    std::vector<std::pair<QString, QString>> out;
    TIBSQL& q = Statement("payable accounts");
    const int currency = FHeader.CurrencyID > 0 ? FHeader.CurrencyID : FHomeCurrency;
    ExecSQLValues(q, QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME from GLACCNT g where g.ACCOUNTTYPE = 13 and "
                                    "g.CURRENCYID = ? and coalesce(g.SUSPENDED, 0) = 0 and not exists (select 1 from "
                                    "GLACCNT c where c.PARENTACCOUNT = g.GLACCOUNT) order by g.ACCOUNTNAME"),
                  {currency});
    for (; !q.Eof(); q.Next())
        out.emplace_back(q.Fields(0).AsString(), q.Fields(1).AsString());
    q.Close();
    return out;
}

void TdmDebitMemo::SetAPAccount(const QString& account)
{
    const QString a = account.trimmed();
    if (a == FInfo.APAccount)
        return;
    if (!FHeader.WithoutPI)
        throw Exception(Format(DebitMemoText::CANNOT_BE_CHANGED.Text(), {DebitMemoText::AP_ACCOUNT.Text()}));
    const auto choices = APAccountChoices();
    // A blank account skips the list and clears the payable account.
    if (!a.isEmpty() && std::none_of(choices.begin(), choices.end(), [&](const auto& c) { return c.first == a; }))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ACCOUNT.Text() + QStringLiteral(" '") + a + QLatin1Char('\'')}));
    BeginEdit();
    FInfo.APAccount = a;
}

// The company lets returns go beyond their invoice, and the source is a posted invoice (goods of
// a receipt not billed yet go back only as far as they came in).
bool TdmDebitMemo::MayReturnBeyondSource() const { return FAnyItem && !FInfo.IsItemReceipt; }

// Decides whether AppendLine may add an item that has no line on the source. A return with neither
// an invoice nor the without-invoice mode takes no free lines.
bool TdmDebitMemo::CanAddLinesFreely() const
{
    if (FHeader.WithoutPI)
        return true;
    if (FHeader.APInvoiceID <= 0)
        return false;
    return !FInfo.IsItemReceipt && FAnyItem;
}

bool TdmDebitMemo::HasTaxCodeLines() const
{
    // One tax code is enough to go on, because HasCode answers false for an empty code.
    if (!FHeader.IsTaxable || (FInfo.Tax1Code.isEmpty() && FInfo.Tax2Code.isEmpty()))
        return false;
    return std::any_of(FLines.begin(), FLines.end(), [&](const TDebitMemoLine& l) {
        return HasCode(l.TaxCodes, FInfo.Tax1Code) || HasCode(l.TaxCodes, FInfo.Tax2Code);
    });
}

Currency TdmDebitMemo::ReturnTotal() const
{
    const TDebitMemoHeader& h = FHeader;
    // With inclusive tax the line amounts already contain the taxes, and adding them would count
    // them twice. An amount of 100 with taxes of 10 and 0 gives 110; an inclusive amount of 110
    // stays 110. The figures are those of the last Recompute.
    return h.InvoiceAmount + (h.InclusiveTax ? Currency() : h.Tax1DocAmount + h.Tax2DocAmount);
}
