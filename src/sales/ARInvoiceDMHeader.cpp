// The sales invoice module: the header as the clerk changes it (the customer and what follows
// from it, dates, terms, salesman, rate, taxes, discount and freight, the project term it
// bills, and the cash taken with it).

#include "ARInvoiceDM.h"
#include "ARInvoiceDMInternal.h"

#include "core/ARInvoiceAmounts.h"

#include "core/DocumentColumns.h"
#include "core/ItemCons.h"
#include "core/LockConflictUnit.h"
#include "core/ParentChild.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityItem.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityMasterRecord.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "core/UtilityCurrency.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <algorithm>

using namespace ProjectResourceString;
using namespace SalesAmounts;
using namespace DocumentColumns;

// ---- editing

// Everything a save writes of the document, as committed now; empty when it is gone.
QString TdmARInvoice::Fingerprint(int id)
{
    return DocumentFingerprint(Statement("stamp of header"),
                               QStringLiteral("select INVOICENO, INVOICEDATE, CUSTOMERID, WAREHOUSEID, DESCRIPTION, RATE, "
                                              "FISCALRATE, INCLUSIVETAX, TAX1ID, TAX2ID, CASHDISCPC, CASHDISCOUNT, FREIGHT, "
                                              "FREIGHTACCNT, GLHISTID, DEPOSITTO, PAYMENT, INVOICEAMOUNT, OWING, ARACCOUNT, "
                                              "CUSTOMERISTAXABLE, PROJECTID from ARINV where ARINVOICEID = ?"),
                               Statement("stamp of lines"),
                               {QStringLiteral("select SEQ, ITEMNO, QUANTITY, ITEMUNIT, BRUTOUNITPRICE, ITEMDISCPC, TAXCODES, "
                                               "WAREHOUSEID, DEPTID, PROJECTID, ITEMHISTID, ITEMOVDESC from ARINVDET where "
                                               "ARINVOICEID = ? order by SEQ")},
                               id);
}

void TdmARInvoice::BeginEdit()
{
    // An invoice a sales return made is the return's to change.
    CheckNotReturnedInvoice();
    if (MarkChangeOfHeld())
        return;
    // A clerk who may not change the document does not hold it from those who may.
    if (!FRightEdit && !FIsUpdateFromSR)
        throw Exception(MSG_CANNOT_EDIT.Text());
    TIBSQL& q = *FSQL;
    const int id = FHeader.ARInvoiceID;
    if (Fingerprint(id).isEmpty())
        throw Exception(MSG_DATAHASDELETE.Text());
    // The date the document is stored under (the header may hold one a refused commit left)
    // and its last line, in one read; what another user changes from here to the lock is found
    // by the fingerprint below.
    ReadOneRow(q, QStringLiteral("select a.INVOICEDATE, (select coalesce(max(d.SEQ), 0) from ARINVDET d where "
                                 "d.ARINVOICEID = a.ARINVOICEID) from ARINV a where a.ARINVOICEID = ?"),
               {id});
    const TDateTime storedDate = q.Eof() ? FHeader.InvoiceDate : q.Fields(0).AsDateTime();
    const int lastSeq = q.Eof() ? 0 : IntOf(q, 1);
    q.Close();
    // A document of a closed period stays as it is, also when the change would move it out; it
    // is refused before it is held, so that others (a receipt paying it) go on.
    CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, storedDate, false);
    if (!FPoster.LockRecord(q, id, true))
        throw Exception(MSG_CANNOT_LOCKED.Text());
    if (FDeliveryOrder && SelectExists(q, QStringLiteral("select 1 from ARINVDET where DOID = ?"), {id}))
        throw Exception(Format(MSG_DO_INVOICE_EXISTS.Text(), {FHeader.InvoiceNo}));
    // Held now: what another user committed since the document was opened is read back, and
    // the clerk's change is not laid over it.
    if (Fingerprint(id) != FOpenedFingerprint) {
        OpenInvoice(id);
        throw Exception(MSG_TRANSACTIONHASCAHANGED.Text());
    }
    // A document billing a project finished since is changed only when the clerk says so.
    if (FHeader.ProjectID > 0 && OnConfirmProjectFinished) {
        ExecSQLValues(q, QStringLiteral("select FINISHED, PROJECTNO from PROJECT where PROJECTID = ?"), {FHeader.ProjectID});
        const bool finished = !q.Eof() && IntOf(q, 0) == 1;
        const QString projectNo = q.Eof() ? QString() : q.Fields(1).AsString();
        q.Close();
        if (finished && !OnConfirmProjectFinished(Format(MSG_HAS_BEEN_STOPPED.Text(), {STR_PROJECT.Text() + QLatin1Char(' ') + projectNo}) +
                                                  QLatin1Char('\r') + MSG_WARN_GLACCNT_2.Text()))
            Abort();
    }
    FNextSeq = std::max(FNextSeq, lastSeq + 1);
    RememberStored();
    FEditing = true;
    FModified = true;
}

// What the stored invoice is, remembered as it goes into edit (held, so it stays so): its number,
// customer, receivable account, warehouse, dates, cash discount and what it owes. An invoice made
// of other invoices' lines remembers nothing.
void TdmARInvoice::RememberStored()
{
    const TARInvoiceHeader& h = FHeader;
    if (FNew || h.GetFromOther == 1)
        return;
    TMasterSales& s = FSales;
    s.SetInvoiceNo(h.InvoiceNo);
    s.SetCustomerID(h.CustomerID);
    s.SetARAccount(h.ARAccount);
    s.SetWarehouseID(h.WarehouseID);
    s.SetInvoiceDate(h.InvoiceDate);
    s.SetCashDiscPC(h.CashDiscPC);
    s.SetCashDiscount(h.CashDiscount);
    s.SetTaxDate(h.HasTaxDate ? h.TaxDate : TDateTime());
    s.SetTotalOwing(SelectCurrency(*FSQL, QStringLiteral("Select TotalOwing from Get_Value_SI(?)"), {h.ARInvoiceID}));
}

void TdmARInvoice::SetCustomerID(int customerID)
{
    // The lines were priced and checked for the customer they were entered for.
    if (customerID != FHeader.CustomerID && !FLines.empty())
        throw Exception(Format(MSG_SO_CUSTOMER_HAS_LINES.Text(), {STR_CUSTOMER.Text()}));
    BeginEdit();
    TIBSQL& q = Statement("customer");
    if (customerID != FHeader.CustomerID)
        CheckCustomerChangeable(q);
    if (customerID <= 0) {
        // The customer cleared: what came from it goes with it.
        TARInvoiceHeader& h = FHeader;
        h.CustomerID = h.CurrencyID = 0;
        h.Tax1ID = h.Tax2ID = 0;
        LoadTax(0, h.Tax1Code, h.Tax1Rate, h.Tax1Account);
        LoadTax(0, h.Tax2Code, h.Tax2Rate, h.Tax2Account);
        h.CustomerIsTaxable = false;
        FCustomerHasTaxes = false;
        h.TermsID = h.SalesmanID = 0;
        for (QString& line : h.ShipTo)
            line.clear();
        h.ProjectID = h.ProjectPmtSeq = 0;
        h.CogsAmount = h.ProjectAmount = Currency();
        FProjectBilling.Clear();
        Recompute();
        return;
    }
    // A person that is not on file, suspended, or no customer is named as such.
    ExecSQLValues(q, QStringLiteral("Select Name, Suspended from PersonData Where ID=?"), {customerID});
    const bool onFile = !q.Eof();
    const QString name = onFile ? q.Fields(0).AsString() : QString();
    const bool suspended = onFile && !q.Fields(1).IsNull() && q.Fields(1).AsInteger() == 1;
    q.Close();
    if (!onFile)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_CUSTOMER.Text() + QStringLiteral(" ID")}));
    if (suspended)
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {name}));
    // The customer's currency and taxes and what the invoice takes from it, with its currency's
    // receivable account and rate and its taxes' codes, rates and accounts, in one read.
    ReadOneRow(q, QStringLiteral("select p.CURRENCYID, p.TAX1ID, p.TAX2ID, p.TERMSID, p.SALESMANID, p.NAME, "
                                 "p.ADDRESSLINE1, p.ADDRESSLINE2, p.CITY, p.ZIPCODE, p.STATEPROV, p.COUNTRY, p.PHONE, "
                                 "p.DEFAULTDISC, (select first 1 d.GLACCOUNT from DEFACCNT d where d.NAME = "
                                 "cast(p.CURRENCYID as varchar(11)) || ' Account Receivable'), (select "
                                 "coalesce(c.EXCHANGERATE, 1) from CURRENCY c where c.CURRENCYID = p.CURRENCYID), "
                                 "t1.TAXCODE, t1.RATE, t1.TAXGLACCOUNT, t2.TAXCODE, t2.RATE, t2.TAXGLACCOUNT, (select "
                                 "coalesce(c.EXCHANGERATETYPE, 0) from CURRENCY c where c.CURRENCYID = p.CURRENCYID), "
                                 "coalesce(p.DEFAULTINCLUSIVETAX, 0) from PERSONDATA p left join TAX t1 on t1.TAXID = p.TAX1ID left join TAX t2 on t2.TAXID = "
                                 "p.TAX2ID where p.ID = ? and p.PERSONTYPE = 0 and coalesce(p.SUSPENDED, 0) = 0"),
               {customerID});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(ARInvoiceText::NOT_FOUND_OR_SUSPENDED.Text(), {STR_CUSTOMER.Text()}));
    }
    const int currency = IntOf(q, 0);
    const int tax1 = IntOf(q, 1), tax2 = IntOf(q, 2);
    TakeCustomerDefaults(q, 3);
    const QString receivable = q.Fields(14).IsNull() ? QString() : q.Fields(14).AsString();
    const Currency currencyRate = CurOf(q, 15);
    const auto taxOf = [&q](int taxID, int first) {
        TDocumentTax tax;
        if (taxID <= 0)
            return tax;
        tax.Code = q.Fields(first).AsString().trimmed();
        tax.Rate = CurOf(q, first + 1);
        tax.Account = q.Fields(first + 2).IsNull() ? QString() : q.Fields(first + 2).AsString();
        return tax;
    };
    const TDocumentTax customerTax1 = taxOf(tax1, 16), customerTax2 = taxOf(tax2, 19);
    const int rateType = IntOf(q, 22);
    const bool defaultInclusive = IntOf(q, 23) == 1;
    q.Close();
    if (customerID != FHeader.CustomerID && FHeader.ProjectID > 0) {
        // Projects and their terms belong to a customer.
        FHeader.ProjectID = FHeader.ProjectPmtSeq = 0;
        FHeader.CogsAmount = FHeader.ProjectAmount = Currency();
        FProjectBilling.Clear();
    }
    FHeader.CustomerID = customerID;
    FHeader.CurrencyID = currency;
    // The currency's rate and how it is applied; a foreign currency takes the rate of its latest
    // posting and the fiscal rate of its latest invoice when there are such.
    const int home = FHomeCurrency;
    FHeader.RateType = rateType;
    if (currency > 0 && currency != home) {
        FHeader.Rate = currencyRate.Raw() > 0 ? currencyRate : Currency(1);
        if (const Currency last = GetLastCurrencyRate(q, currency); last.Raw() > 0)
            FHeader.Rate = last;
        FHeader.FiscalRate = FHeader.Rate;
        FLastFiscalRate = GetLastFiscalRate(q, currency);
        if (FLastFiscalRate.Raw() != 0)
            FHeader.FiscalRate = FLastFiscalRate;
    } else {
        FHeader.Rate = FHeader.FiscalRate = Currency(1);
        FLastFiscalRate = Currency();
    }
    FHeader.ARAccount = FDeliveryOrder || currency <= 0 ? QString() : receivable;
    FCustomerHasTaxes = tax1 > 0 || tax2 > 0;
    FHeader.CustomerIsTaxable = !FDeliveryOrder && (tax1 > 0 || tax2 > 0);
    if (FHeader.CustomerIsTaxable)
        FHeader.InclusiveTax = defaultInclusive;
    FHeader.Tax1ID = tax1;
    FHeader.Tax2ID = tax2;
    FHeader.Tax1Code = customerTax1.Code;
    FHeader.Tax1Rate = customerTax1.Rate;
    FHeader.Tax1Account = customerTax1.Account;
    FHeader.Tax2Code = customerTax2.Code;
    FHeader.Tax2Rate = customerTax2.Rate;
    FHeader.Tax2Account = customerTax2.Account;
    ProposeTaxNumber(q, customerID);
    // The freight account the last invoice used, while it may still carry freight.
    if (const QString freight = GetLastFreightAccount(q, 0); !freight.isEmpty() && freight != FHeader.FreightAccount) {
        const bool usable = SelectExists(
            q, QStringLiteral("select 1 from GLACCNT a where a.GLACCOUNT = ? and a.ACCOUNTTYPE not in (7, 8, 13) and "
                              "coalesce(a.SUSPENDED, 0) = 0 and not exists (select 1 from GLACCNT c where c.PARENTACCOUNT = "
                              "a.GLACCOUNT) and (a.CURRENCYID is null or a.CURRENCYID = ?)"),
            {freight, FHomeCurrency});
        if (usable)
            FHeader.FreightAccount = freight;
    }
    for (TARInvoiceLine& l : FLines)
        PriceLine(l);
    Recompute();
}

// An invoice a customer receipt or a sales return settles stays with the customer they were made
// for (the stored one, whatever another clerk committed since); so does an invoice that belongs
// to a parent invoice, or one other invoices belong to.
void TdmARInvoice::CheckCustomerChangeable(TIBSQL& q)
{
    // Nothing can belong to an invoice not stored yet (its id may be drawn already).
    const int id = FHeader.ARInvoiceID;
    if (id <= 0 || FNew)
        return;
    if (SelectExists(q, QStringLiteral("select 1 from ARINVPMT where ARINVOICEID = ?"), {id})) {
        const QString stored = SelectText(
            q, QStringLiteral("select NAME from PERSONDATA where ID = (select CUSTOMERID from ARINV where ARINVOICEID = ?)"), {id});
        throw Exception(Format(MSG_PI_CHANGE_HAS.Text(), {STR_CUSTOMER.Text(), stored, STR_PAYMENT.Text()}));
    }
    if (SelectExists(q, QStringLiteral("select 1 from ARREFUND where ARINVOICEID = ?"), {id}))
        throw Exception(Format(MSG_PI_CHANGE_HAS.Text(),
                               {STR_CUSTOMER.Text(), STR_INVOICE.Text() + QLatin1Char(' ') + FHeader.InvoiceNo, STR_RETURN.Text()}));
    if (SelectExists(q, QStringLiteral("select 1 from ARINV where ARINVOICEID = ? and PARENTARINVID is not null"), {id}) ||
        SelectExists(q, QStringLiteral("select 1 from ARINV where PARENTARINVID = ?"), {id}))
        throw Exception(Format(MSG_CANNOT_CHANGE.Text(), {STR_CUSTOMER.Text()}));
}

void TdmARInvoice::SetInvoiceDate(TDateTime date)
{
    BeginEdit();
    // The tax date follows the date while the two are one and no tax return took the taxes.
    if (!FTaxReported && FHeader.HasTaxDate && FHeader.TaxDate.Days() == FHeader.InvoiceDate.Days())
        FHeader.TaxDate = DateOf(date);
    FHeader.InvoiceDate = date;
    if (FHeader.DepositTo.isEmpty())
        FHeader.ChequeDate = date;
}

void TdmARInvoice::SetWarehouseID(int warehouseID)
{
    if (warehouseID != FHeader.WarehouseID)
        CheckWarehouse(warehouseID);
    BeginEdit();
    FHeader.WarehouseID = warehouseID;
}

void TdmARInvoice::SetDescription(const QString& text)
{
    BeginEdit();
    FHeader.Description = text.left(2000);
}

void TdmARInvoice::TakeCustomerDefaults(TIBSQL& q, int first)
{
    TARInvoiceHeader& h = FHeader;
    h.TermsID = IntOf(q, first);
    const int salesman = IntOf(q, first + 1);
    const auto text = [&q, first](int k) { return q.Fields(first + k).AsString().trimmed(); };
    h.BillTo[0] = text(2).left(125);
    h.BillTo[1] = text(3).left(100);
    h.BillTo[2] = text(4).left(100);
    h.BillTo[3] = QString(text(5) + QLatin1Char(' ') + text(6)).trimmed().left(61);
    h.BillTo[4] = QString(text(7) + QLatin1Char(' ') + text(8) + QLatin1Char(' ') + text(9)).trimmed().left(172);
    // The customer's usual cash discount; one the invoice could not work out is left out.
    const QString discount = text(10);
    h.CashDiscPC = !discount.isEmpty() && IsValidDiscountFormula(discount) ? discount : QString();
    const TPreferenceData* preferences = GetPreferenceData();
    if (preferences && preferences->UseCategory)
        h.SalesmanID = salesman;
}

void TdmARInvoice::SetPurchaseOrderNo(const QString& number)
{
    BeginEdit();
    FHeader.PurchaseOrderNo = number.trimmed().left(30);
}

void TdmARInvoice::SetTermsID(int termID)
{
    BeginEdit();
    if (termID > 0 && termID != FHeader.TermsID &&
        !SelectExists(*FSQL, QStringLiteral("select 1 from TERMOPMT where TERMID = ?"), {termID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QString::number(termID)}));
    FHeader.TermsID = std::max(termID, 0);
}

void TdmARInvoice::SetSalesmanID(int salesmanID)
{
    try {
        BeginEdit();
    } catch (...) {
        if (OnSalesmanDisplayEmpty)
            OnSalesmanDisplayEmpty();
        throw;
    }
    if (salesmanID > 0 && salesmanID != FHeader.SalesmanID &&
        !SelectExists(*FSQL, QStringLiteral("select 1 from SALESMAN where SALESMANID = ? and coalesce(SUSPENDED, 0) = 0"),
                      {salesmanID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QString::number(salesmanID)}));
    FHeader.SalesmanID = std::max(salesmanID, 0);
}

void TdmARInvoice::SetShipVia(int shipViaID)
{
    try {
        BeginEdit();
    } catch (...) {
        if (OnShipViaDisplayEmpty)
            OnShipViaDisplayEmpty();
        throw;
    }
    if (shipViaID > 0 && shipViaID != FHeader.ShipVia &&
        !SelectExists(*FSQL, QStringLiteral("select 1 from SHIPMENT where SHIPID = ?"), {shipViaID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QString::number(shipViaID)}));
    FHeader.ShipVia = std::max(shipViaID, 0);
}

void TdmARInvoice::SetBillTo(int index, const QString& text)
{
    static const int widths[5] = {125, 100, 100, 61, 172};
    if (index < 0 || index > 4)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_BILLTO.Text()}));
    BeginEdit();
    FHeader.BillTo[index] = text.left(widths[index]);
}

void TdmARInvoice::SetShipDate(bool hasDate, TDateTime date)
{
    BeginEdit();
    FHeader.HasShipDate = hasDate;
    FHeader.ShipDate = hasDate ? date : TDateTime();
}

void TdmARInvoice::SetCashSales(bool cashSales)
{
    BeginEdit();
    FHeader.CashSales = cashSales;
}

void TdmARInvoice::SetRate(Currency rate)
{
    if (rate.Raw() == 0)
        throw Exception(ARInvoiceText::ZERO_RATE.Text());
    if (rate.Raw() < 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_RATE.Text()}));
    BeginEdit();
    FHeader.Rate = rate;
    Recompute();
}

void TdmARInvoice::SetCustomerRate(Currency rate)
{
    SetRate(rate);
    if (FLastFiscalRate.Raw() == 0 && FHeader.FiscalRate != rate)
        SetFiscalRate(rate);
}

void TdmARInvoice::SetFiscalRate(Currency rate)
{
    if (rate.Raw() == 0)
        throw Exception(ARInvoiceText::ZERO_RATE.Text());
    if (rate.Raw() < 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_RATE.Text()}));
    BeginEdit();
    FHeader.FiscalRate = rate;
    // Taxable amounts rounded in the tax currency follow the rate.
    if (FInvoiceTax.PreferenceFlag())
        for (TARInvoiceLine& l : FLines)
            PriceLine(l);
    Recompute();
}

void TdmARInvoice::CheckNotReturnedInvoice() const
{
    if (FHeader.InvFromSR && !FIsUpdateFromSR)
        throw Exception(MSG_RETURNED_INVOICE_NO_EDIT.Text());
}

void TdmARInvoice::SetInclusiveTax(bool inclusive)
{
    if (inclusive != FHeader.InclusiveTax)
        CheckNotReturnedInvoice();
    CheckDPInvoiceTaxesKept(inclusive != FHeader.InclusiveTax);
    BeginEdit();
    const TARInvoiceHeader before = FHeader;
    FHeader.InclusiveTax = inclusive;
    RepriceAllLines(before);
}

void TdmARInvoice::RepriceAllLines(const TARInvoiceHeader& headerBefore)
{
    const std::vector<TARInvoiceLine> linesBefore = FLines;
    try {
        for (TARInvoiceLine& l : FLines)
            PriceLine(l);
        Recompute();
    } catch (const EConvertError&) {
        FHeader = headerBefore;
        FLines = linesBefore;
        Recompute();
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()}));
    }
}

void TdmARInvoice::SetCustomerIsTaxable(bool taxable)
{
    if (taxable != FHeader.CustomerIsTaxable)
        CheckNotReturnedInvoice();
    // Taxes stay while down payments used carry them.
    if (!taxable && std::any_of(FDPUses.begin(), FDPUses.end(), [](const TARInvoiceDPUse& d) { return d.CustomerIsTaxable; }))
        throw Exception(MSG_USED_DP_TAXABLE.Text());
    CheckDPInvoiceTaxesKept(taxable != FHeader.CustomerIsTaxable);
    BeginEdit();
    const TARInvoiceHeader before = FHeader;
    TARInvoiceHeader& h = FHeader;
    h.CustomerIsTaxable = taxable && !FDeliveryOrder;
    if (h.CustomerIsTaxable) {
        // The customer's taxes again, with their codes, rates and accounts.
        TIBSQL& q = Statement("customer taxes");
        ExecSQLValues(q, QStringLiteral("select TAX1ID, TAX2ID from PERSONDATA where ID = ?"), {h.CustomerID});
        h.Tax1ID = q.Eof() ? 0 : IntOf(q, 0);
        h.Tax2ID = q.Eof() ? 0 : IntOf(q, 1);
        q.Close();
        LoadTax(h.Tax1ID, h.Tax1Code, h.Tax1Rate, h.Tax1Account);
        LoadTax(h.Tax2ID, h.Tax2Code, h.Tax2Rate, h.Tax2Account);
    } else {
        // No tax codes: the lines carry none of the header's, and prices include no tax.
        h.Tax1Code.clear();
        h.Tax2Code.clear();
        h.InclusiveTax = false;
    }
    if (h.CustomerID > 0 && taxable != before.CustomerIsTaxable)
        ProposeTaxNumber(Statement("customer taxes"), h.CustomerID);
    RepriceAllLines(before);
}

bool TdmARInvoice::InvoiceHasTax() const
{
    const TARInvoiceHeader& h = FHeader;
    if (FDeliveryOrder || !h.CustomerIsTaxable)
        return false;
    const auto carried = [this](const QString& code) {
        return !code.isEmpty() && std::any_of(FLines.begin(), FLines.end(),
                                              [&code](const TARInvoiceLine& l) { return l.TaxCodes.contains(code); });
    };
    const bool first = h.Tax1ID > 0 && (FSales.Tax1Amount().Raw() != 0 || carried(h.Tax1Code));
    const bool second = h.Tax2ID > 0 && (FSales.Tax2Amount().Raw() != 0 || carried(h.Tax2Code));
    return first || second;
}

void TdmARInvoice::SetTaxes(int tax1ID, int tax2ID)
{
    BeginEdit();
    const TARInvoiceHeader before = FHeader;
    FHeader.Tax1ID = tax1ID;
    FHeader.Tax2ID = tax2ID;
    LoadTax(tax1ID, FHeader.Tax1Code, FHeader.Tax1Rate, FHeader.Tax1Account);
    LoadTax(tax2ID, FHeader.Tax2Code, FHeader.Tax2Rate, FHeader.Tax2Account);
    RepriceAllLines(before);
}

void TdmARInvoice::SetCashDiscPC(const QString& formula)
{
    CheckNotReturnedInvoice();
    if (!formula.trimmed().isEmpty() && !IsValidDiscountFormula(formula.trimmed()))
        throw Exception(ARInvoiceText::DISCOUNT_OVER.Text());
    BeginEdit();
    FHeader.CashDiscPC = formula.trimmed();
    Recompute();
}

void TdmARInvoice::SetCashDiscount(Currency amount)
{
    CheckNotReturnedInvoice();
    BeginEdit();
    FHeader.CashDiscPC.clear();
    FHeader.CashDiscount = amount;
    Recompute();
}

void TdmARInvoice::SetFreight(Currency amount, const QString& account)
{
    const QString a = account.trimmed();
    if (a != FHeader.FreightAccount && !a.isEmpty())
        CheckFreightAccount(a);
    BeginEdit();
    FHeader.Freight = amount;
    FHeader.FreightAccount = a;
    Recompute();
}

// A freight account chosen: one not suspended, with no sub-accounts, of the kinds that may carry
// freight (not a bank, receivable or payable account).
void TdmARInvoice::CheckFreightAccount(const QString& account)
{
    TIBSQL& q = Statement("freight account");
    const QString named = STR_ACCOUNT.Text() + QStringLiteral(" '") + account + QLatin1Char('\'');
    ReadOneRow(q, QStringLiteral("select coalesce(SUSPENDED, 0), ACCOUNTTYPE from GLACCNT where GLACCOUNT = ?"), {account});
    const bool onFile = !q.Eof();
    const bool suspended = onFile && q.Fields(0).AsInteger() == 1;
    const int type = onFile ? q.Fields(1).AsInteger() : -1;
    q.Close();
    if (suspended)
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {named}));
    FPoster.CheckAccountNotParent(q, account);
    if (!onFile || type == 7 || type == 8 || type == 13)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {named}));
}

void TdmARInvoice::SetTaxFormNumber(const QString& number)
{
    const QString text = number.trimmed();
    CheckRejectedChars(text, T_INVTAXNO.Text());
    if (text.size() > 30)
        throw Exception(MSG_ERROR_INVOICENO.Text());
    BeginEdit();
    FHeader.TaxFormNumber = text;
}

void TdmARInvoice::SetProjectID(int projectID)
{
    TARInvoiceHeader& h = FHeader;
    if (projectID > 0) {
        if (h.CustomerID <= 0)
            throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_CUSTOMER.Text()}));
        // A billed term's lines and the down payments it uses go first.
        if (h.ProjectPmtSeq > 0 && (!FLines.empty() || !FDPUses.empty()))
            throw Exception(MSG_DELETE_DETAIL_FIRST.Text());
        const QString billingItem =
            SelectText(*FSQL, QStringLiteral("select ITEMNO from PROJECT where PROJECTID = ?"), {projectID}).trimmed();
        if (billingItem.isEmpty())
            throw Exception(Format(MSG_DEFAULT_NOT_DEFINED.Text(), {STR_ITEMNO.Text(), STR_PROJECT.Text().trimmed()}));
    }
    BeginEdit();
    h.ProjectID = projectID > 0 ? projectID : 0;
    h.ProjectPmtSeq = 0;
    h.CogsAmount = Currency();
    h.ProjectAmount = Currency();
    FProjectBilling.Clear();
}

void TdmARInvoice::LoadProjectAmount(bool withAmount)
{
    TARInvoiceHeader& h = FHeader;
    if (h.ProjectID <= 0 || h.ProjectPmtSeq <= 0) {
        FProjectBilling.Clear();
        return;
    }
    FProjectBilling.Load(Statement("project billing"), h.ProjectID, h.ProjectPmtSeq);
    if (withAmount)
        h.CogsAmount = FProjectBilling.Detail.COGSAmount;
    else
        FProjectBilling.SetCost(h.CogsAmount);
}

void TdmARInvoice::SetProjectPmtSeq(int termSeq)
{
    TARInvoiceHeader& h = FHeader;
    termSeq = std::max(termSeq, 0);
    TProjectBilling::CheckTerm(*FSQL, h.ARInvoiceID, h.CustomerID, h.ProjectID, termSeq);
    BeginEdit();
    // Either the whole term is taken, line and all, or the invoice stays as it was.
    const TARInvoiceHeader header = h;
    const std::vector<TARInvoiceLine> lines = FLines;
    const std::vector<TARInvoiceDPUse> dpUses = FDPUses;
    const int nextSeq = FNextSeq;
    try {
        h.ProjectPmtSeq = termSeq;
        h.ProjectAmount = Currency();
        if (h.ProjectID > 0 && termSeq > 0)
            FillTermLine();
        else
            LoadProjectAmount(false);
        UseProjectDownPayment();
    } catch (...) {
        FHeader = header;
        FLines = lines;
        FDPUses = dpUses;
        FNextSeq = nextSeq;
        LoadProjectAmount(false);
        Recompute();
        throw;
    }
}

// The line billing the term: the line of its item when there is one, else a new line.
void TdmARInvoice::FillTermLine()
{
    TARInvoiceHeader& h = FHeader;
    LoadProjectAmount(true);
    if (!FProjectBilling.Loaded())
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STerm.Text()}));
    const bool downPayment = FProjectBilling.IsDownPaymentTerm();
    const QString item = downPayment ? QStringLiteral("-1") : FProjectBilling.Detail.ItemNo;
    int i = -1;
    for (int k = 0; k < int(FLines.size()); ++k)
        if (FLines[size_t(k)].ItemNo == item) {
            i = k;
            break;
        }
    if (downPayment) {
        EnsureDownPaymentItem(*FSQL);
        h.CashDiscPC.clear();
    }
    const bool inserted = i < 0;
    if (inserted)
        i = AppendLine(item);
    const Currency price = FProjectBilling.TermPrice(Statement("project billing"));
    ChangeLine(i, [&](TARInvoiceLine& l) {
        l.Quantity = Currency(1);
        l.BrutoUnitPrice = price;
        l.ItemDiscPC.clear();
        if (inserted)
            l.TaxCodes = (h.Tax1ID > 0 ? h.Tax1Code : QString()) + (h.Tax2ID > 0 ? h.Tax2Code : QString());
    });
    // A down-payment term that bills nothing leaves no line.
    if (downPayment && price.Raw() == 0)
        DeleteLine(i);
    h.ProjectAmount = FProjectBilling.Detail.ProjectAmount;
    Recompute();
}

// The project of a billed term is held until the transaction ends, so that two clerks cannot
// bill the same term at once; the term is checked again once it is held.
void TdmARInvoice::LockProjectTerm()
{
    const TARInvoiceHeader& h = FHeader;
    if (FDeliveryOrder || h.ProjectID <= 0 || h.ProjectPmtSeq <= 0)
        return;
    TIBSQL& q = Statement("project lock");
    try {
        ExecSQLValues(q, QStringLiteral("update PROJECT set PROJECTID = PROJECTID where PROJECTID = ?"), {h.ProjectID});
        q.Close();
    } catch (const std::exception& e) {
        q.Close();
        if (!IsRowLockConflict(e))
            throw;
        throw Exception(MSG_CANNOT_LOCKED.Text());
    }
    TProjectBilling::CheckTerm(q, h.ARInvoiceID, h.CustomerID, h.ProjectID, h.ProjectPmtSeq);
}

void TdmARInvoice::SetCogsAmount(Currency amount)
{
    BeginEdit();
    FHeader.CogsAmount = amount;
    FProjectBilling.SetCost(amount);
}

void TdmARInvoice::SetProjectAndNextTerm(int projectID)
{
    SetProjectID(projectID);
    if (projectID <= 0)
        return;
    const int term = TProjectBilling::NextTerm(*FSQL, FHeader.CustomerID, projectID);
    if (term > 0)
        SetProjectPmtSeq(term);
}

void TdmARInvoice::CalculateProjectCOGS()
{
    const TARInvoiceHeader& h = FHeader;
    if (h.ProjectID <= 0 || h.ProjectPmtSeq <= 0 || !FProjectBilling.Loaded() ||
        FProjectBilling.Detail.PDPAccount.isEmpty())
        return;
    // A new invoice of a term before the last counts the cost up to its date.
    const TDateTime upTo = FNew && !FProjectBilling.IsLastTerm() ? h.InvoiceDate : TDateTime();
    const Currency total = TProjectBilling::ProjectCost(Statement("project billing"), h.ARInvoiceID, h.ProjectID,
                                                        FProjectBilling.Detail.PDPAccount, upTo);
    Currency cost = total;
    if (h.Rate != Currency(1))
        cost = h.RateType != 0 ? RawRatio({total.Raw(), h.Rate.Raw()}, {Currency::Scale}, TRounding::HalfAway)
                               : RawRatio({total.Raw(), Currency::Scale}, {h.Rate.Raw()}, TRounding::HalfAway);
    SetCogsAmount(cost);
}

// The header's project checks: a term with the project, the term's order, the project's four
// accounts, and one line billing the term (none only without a project cost).
void TdmARInvoice::CheckProjectBilling()
{
    TARInvoiceHeader& h = FHeader;
    if (h.ProjectID > 0 && h.ProjectPmtSeq <= 0) {
        // An invoice of a contractor project bills one of its terms; a general project is only a
        // dimension of the journal.
        if (SelectExists(*FSQL, QStringLiteral("select 1 from PROJECTPAYMENT where ID = ?"), {h.ProjectID}))
            throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_PROJECT_PAYMENT.Text()}));
        return;
    }
    if (h.ProjectID <= 0) {
        h.ProjectPmtSeq = 0;
        return;
    }
    TProjectBilling::CheckTerm(*FSQL, h.ARInvoiceID, h.CustomerID, h.ProjectID, h.ProjectPmtSeq);
    LoadProjectAmount(false);
    const TDetailProject& d = FProjectBilling.Detail;
    if (!FProjectBilling.Loaded() || d.PDPAccount.isEmpty() || d.PDDAccount.isEmpty() || d.SalesAccount.isEmpty() ||
        d.COGSAccount.isEmpty())
        throw Exception(Format(MSG_DEFAULT_NOT_DEFINED.Text(), {STR_ACCOUNT.Text(), STR_PROJECT.Text().trimmed()}));
    const auto billing = std::count_if(FLines.begin(), FLines.end(),
                                       [&](const TARInvoiceLine& l) { return l.ItemNo == d.ItemNo; });
    if (billing > 1)
        throw Exception(Format(MSG_ERROR_MUST_SPECIFIC.Text(), {d.ItemNo, QStringLiteral("1")}));
    if (billing == 0 && h.CogsAmount.Raw() != 0) {
        if (OnFocusCOGSAmount)
            OnFocusCOGSAmount();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ITEMNO.Text() + QLatin1Char(' ') + d.ItemNo}) +
                        QLatin1Char('\r') +
                        Format(MSG_ERROR_MUST_SPECIFIC.Text(), {ACCOUNTNAME_COGS.Text(), QStringLiteral("0")}));
    }
}

void TdmARInvoice::SetPayment(const QString& bankAccount, Currency amount, TDateTime chequeDate)
{
    CheckPaymentAccount(bankAccount);
    BeginEdit();
    FHeader.DepositTo = amount.Raw() == 0 ? QString() : bankAccount;
    FHeader.Payment = bankAccount.isEmpty() ? Currency() : amount;
    FHeader.ChequeDate = chequeDate;
    Recompute();
}
