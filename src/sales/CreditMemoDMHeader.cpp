// The sales return module: the header as the clerk changes it (the customer, the invoice the goods
// come back on or none, dates, warehouse, salesman, cash discount, the receivable, rates and
// taxes).

#include "CreditMemoDM.h"
#include "CreditMemoDMInternal.h"

#include "core/DocumentStatements.h"

#include "core/ARInvoiceAmounts.h"
#include "ReturnText.h"

#include "core/ParentChild.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityEvents.h"
#include "core/UtilityQuery.h"
#include "core/PurchaseText.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"

#include <algorithm>

using namespace ProjectResourceString;
using namespace SalesAmounts;

// The first change of a stored return holds its row and its invoice; one that another user
// changed or deleted since it was opened is read again (or refused) instead of written over.
void TdmCreditMemo::BeginEdit()
{
    // Every setter in this file calls BeginEdit before it touches the header, so it runs many
    // times in one edit. Once MarkChangeOfHeld reports the return as held, the checks and locks
    // below are skipped.
    if (MarkChangeOfHeld())
        return;
    // A clerk who may not change the return, or one of a closed period, is refused before it is
    // held: the return stays free for those who may.
    if (!FRightEdit)
        throw Exception(MSG_CANNOT_EDIT.Text());
    // The period is checked against the date the header still has, because SetInvoiceDate assigns
    // its new date only after this call.
    CheckTransactionPeriod(*FSQL, STR_DATE.Text(), nullptr, FHeader.InvoiceDate, false);
    HoldStoredReturn([this] {
        // With InformRefreshToUser set, Abort leaves by exception, so the calling setter stops
        // before it assigns its value. Without it the callback simply returns and the change goes
        // on.
        if (InformRefreshToUser) {
            ShowTransactionChangedMsg(parent());
            Abort();
        }
    });
    // Another user changed an item of the lines: the return is read again with its items as they
    // are now; the window's clerk is told and starts the change again on what is shown.
    if (FLinesChangedByOther) {
        OpenReturn(FHeader.ARRefundID);
        if (InformRefreshToUser) {
            ShowItemChangedMsg(parent());
            Abort();
        }
    }
    // The invoice is held after a possible OpenReturn above, so the id and number used here are
    // those of the header as last read. A return with no invoice has nothing more to hold.
    if (FHeader.ARInvoiceID > 0)
        HoldSource(FHeader.ARInvoiceID, FHeader.SourceNo);
    // Both flags are set last: an exception from a check or a hold above leaves this point
    // unreached.
    FEditing = true;
    FModified = true;
}

void TdmCreditMemo::SetCustomerID(int customerID)
{
    if (customerID == FHeader.CustomerID)
        return;
    // Invoice and lines belong to the present customer, so both must be gone before the customer
    // may change.
    if (FHeader.ARInvoiceID > 0)
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_INVOICES.Text(), {STR_CUSTOMERS.Text()}));
    if (!FLines.empty())
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {STR_CUSTOMERS.Text()}));
    // FSQL is shared with BeginEdit and the lookups further down. The customer's row is therefore
    // copied into locals and the query closed before anything else runs on it.
    TIBSQL& q = *FSQL;
    int currency = 0, tax1 = 0, tax2 = 0, salesman = 0;
    // Customer 0 or below skips the lookup and clears the customer: currency, taxes and salesman
    // stay 0 and are written to the header like that.
    if (customerID > 0) {
        ExecSQLValues(q, QStringLiteral("select CURRENCYID, TAX1ID, TAX2ID, coalesce(SUSPENDED, 0), NAME, SALESMANID "
                                        "from PERSONDATA where ID = ? and PERSONTYPE = 0"),
                      {customerID});
        if (q.Eof()) {
            q.Close();
            throw Exception(Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {STR_CUSTOMER.Text()}));
        }
        currency = IntOf(q, 0);
        tax1 = IntOf(q, 1);
        tax2 = IntOf(q, 2);
        const bool suspended = IntOf(q, 3) == 1;
        const QString name = q.Fields(4).AsString();
        salesman = IntOf(q, 5);
        q.Close();
        if (suspended)
            throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {name}));
    }
    // All refusals come before this call, so an unknown or suspended customer does not start an
    // edit.
    BeginEdit();
    TCreditMemoHeader& h = FHeader;
    h.WithoutSI = false;
    h.ARAccount.clear();
    h.CustomerID = customerID;
    h.CurrencyID = currency;
    h.Tax1ID = tax1;
    h.Tax2ID = tax2;
    h.SalesmanID = salesman;
    LoadTax(tax1, h.Tax1Code, h.Tax1Rate, h.Tax1Account);
    LoadTax(tax2, h.Tax2Code, h.Tax2Rate, h.Tax2Account);
    // One tax is enough to make the return taxable: a customer with tax ids 3 and 0 gives true,
    // one with 0 and 0 gives false.
    h.CustomerIsTaxable = tax1 > 0 || tax2 > 0;
    h.InclusiveTax = false;
    // Rates go back to 1 so that none from the former customer's currency stays. A foreign rate
    // comes later, from the chosen invoice or from LoadDefaultsWithoutInvoice.
    h.Rate = h.FiscalRate = Currency(1);
    h.RateType = currency > 0 ? SelectInteger(q, QStringLiteral("select coalesce(EXCHANGERATETYPE, 0) from CURRENCY "
                                                                 "where CURRENCYID = ?"),
                                              {currency})
                              : 0;
    Recompute();
}

std::vector<TdmCreditMemo::TInvoiceChoice> TdmCreditMemo::InvoiceChoices()
{
    std::vector<TInvoiceChoice> out;
    if (FHeader.CustomerID <= 0)
        return out;
    const TPreferenceData* prefs = GetPreferenceData();
    // Without preference data the wider list is offered, the same as with the setting off.
    const bool outstanding = prefs && prefs->SalesReturnOutstandingOnly;
    // A delivery order is offered while some of its goods are not billed yet; with only the
    // outstanding invoices shown, an invoice while it owes something, and a delivery order still
    // under that same rule.
    const QString outstandingDO = QStringLiteral("exists (select 1 from ARINVDET D where D.ARINVOICEID = M.ARINVOICEID and "
                                                 "D.QUANTITY > coalesce(D.SISTATQTY, 0))");
    const QString which =
        outstanding ? QStringLiteral("((coalesce(M.DeliveryOrder, 0) = 0 and M.IsOutstanding = 1) or "
                                     "(M.DeliveryOrder = 1 and %1))")
                          .arg(outstandingDO)
                    : QStringLiteral("(coalesce(M.DeliveryOrder, 0) = 0 or %1)").arg(outstandingDO);
    // The invoice already on the return passes by its id even when the filter would now drop it,
    // for example once it is fully paid, so the current choice stays in the list. It must still
    // belong to the customer.
    ReadSourceChoices(QStringLiteral("select M.ARINVOICEID, M.INVOICENO, M.INVOICEDATE, coalesce(M.DELIVERYORDER, 0) "
                                     "from ARINV M where M.CUSTOMERID = ? and coalesce(M.GETFROMOTHER, 0) <> 2 and "
                                     "((M.ARINVOICEID = ?) or (%1 and coalesce(M.INVFROMSR, 0) = 0)) "
                                     "order by M.INVOICEDATE, M.INVOICENO")
                          .arg(which),
                      {FHeader.CustomerID, FHeader.ARInvoiceID},
                      [&](int id, const QString& number, TDateTime date, int deliveryOrder) {
                          out.push_back({id, number, date, deliveryOrder == 1});
                      });
    return out;
}

void TdmCreditMemo::SetInvoiceID(int arInvoiceID)
{
    if (arInvoiceID == FHeader.ARInvoiceID)
        return;
    // Lines are tied to the invoice they were taken from, so it can be changed or removed only
    // while there are none.
    if (!FLines.empty())
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {strInvoiceNo.Text()}));
    // A stored return without invoice keeps the invoice that carries it.
    if (FHeader.WithoutSI && FStoredInvoiceID > 0)
        throw Exception(Format(ReturnText::CANNOT_BE_CHANGED.Text(), {strInvoiceNo.Text()}));
    TIBSQL& q = *FSQL;
    // Zero or less removes the invoice. Its discount goes with it, while the rates, taxes,
    // warehouse and salesman stay as they are.
    if (arInvoiceID <= 0) {
        BeginEdit();
        LoadSource(0);
        FHeader.ARInvoiceID = 0;
        FHeader.CashDiscount = Currency();
        FHeader.CashDiscountTyped = false;
        FHeader.CashDiscPC.clear();
        Recompute();
        return;
    }
    ExecSQLValues(q, QStringLiteral("select INVOICENO, CUSTOMERID, coalesce(GETFROMOTHER, 0), coalesce(INVFROMSR, 0), "
                                    "RATE, FISCALRATE, coalesce(RATETYPE, 0), coalesce(INCLUSIVETAX, 0), "
                                    "coalesce(CUSTOMERISTAXABLE, 0), TAX1ID, TAX2ID, WAREHOUSEID, SALESMANID from ARINV "
                                    "where ARINVOICEID = ?"),
                  {arInvoiceID});
    // The id may come from elsewhere than InvoiceChoices, so its exclusions are repeated here:
    // another customer's invoice, GETFROMOTHER 2 and INVFROMSR 1 are refused. Eof is tested first
    // because the other tests read fields of the row.
    if (q.Eof() || IntOf(q, 1) != FHeader.CustomerID || FHeader.CustomerID <= 0 || IntOf(q, 2) == 2 || IntOf(q, 3) == 1) {
        q.Close();
        throw Exception(ReturnText::INVOICE_NOT_EXIST.Text());
    }
    // Everything needed is copied out and the query closed first, since BeginEdit runs its own
    // statements on the same FSQL.
    const QString number = q.Fields(0).AsString();
    const Currency rate = RatioOrOne(CurOf(q, 4)), fiscal = RatioOrOne(CurOf(q, 5));
    const int rateType = IntOf(q, 6);
    const bool inclusive = IntOf(q, 7) == 1, taxable = IntOf(q, 8) == 1;
    const int tax1 = IntOf(q, 9), tax2 = IntOf(q, 10), warehouse = IntOf(q, 11), salesman = IntOf(q, 12);
    q.Close();
    BeginEdit();
    // Held until the transaction ends: no other clerk returns against it meanwhile.
    LockSource(arInvoiceID, number);
    TCreditMemoHeader& h = FHeader;
    h.WithoutSI = false;
    LoadSource(arInvoiceID);
    h.ARInvoiceID = arInvoiceID;
    // Rates, tax settings and tax ids are those stored on the invoice and not the customer's
    // present ones, so the return is reckoned on the terms of the sale.
    h.Rate = rate;
    h.FiscalRate = fiscal;
    h.RateType = rateType;
    h.InclusiveTax = inclusive;
    h.CustomerIsTaxable = taxable;
    h.Tax1ID = tax1;
    h.Tax2ID = tax2;
    LoadTax(tax1, h.Tax1Code, h.Tax1Rate, h.Tax1Account);
    LoadTax(tax2, h.Tax2Code, h.Tax2Rate, h.Tax2Account);
    // Warehouse 0 is taken over as a real value, whereas a salesman of 0 leaves the one already on
    // the return.
    if (warehouse >= 0)
        h.WarehouseID = warehouse;
    if (salesman > 0)
        h.SalesmanID = salesman;
    // A discount typed before this invoice was chosen no longer counts as the clerk's own. Both
    // the flag and the formula must go before Recompute.
    h.CashDiscountTyped = false;
    h.CashDiscPC.clear();
    Recompute();
}

void TdmCreditMemo::SetInvoiceDate(TDateTime date)
{
    BeginEdit();
    // The tax date follows the return's date while they are equal and no tax of it was reported.
    const bool taxDateFollows = FHeader.TaxDate == FHeader.InvoiceDate && !FHeader.TaxReported;
    FHeader.InvoiceDate = date;
    if (taxDateFollows)
        FHeader.TaxDate = date;
}

void TdmCreditMemo::SetWarehouseID(int warehouseID)
{
    // Warehouse 0 is looked up like any other, and a suspended one is refused. A negative id skips
    // the lookup and is stored as given.
    if (warehouseID >= 0 &&
        !SelectExists(*FSQL, QStringLiteral("select 1 from WAREHS where WAREHOUSEID = ? and coalesce(SUSPENDED, 0) = 0"),
                      {warehouseID}))
        throw Exception(Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {STR_WAREHOUSE.Text()}));
    BeginEdit();
    FHeader.WarehouseID = warehouseID;
}

void TdmCreditMemo::SetSalesmanID(int salesmanID)
{
    // Zero or a negative id means no salesman and is accepted without a lookup.
    if (salesmanID > 0 &&
        !SelectExists(*FSQL, QStringLiteral("select 1 from SALESMAN where SALESMANID = ?"), {salesmanID}))
        throw Exception(Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {STR_SALESMAN.Text()}));
    BeginEdit();
    FHeader.SalesmanID = salesmanID;
}

void TdmCreditMemo::SetTemplateID(int templateID)
{
    if (templateID == FHeader.TemplateID)
        return;
    // Only an existing template of this type is accepted. Zero and negative ids skip the lookup
    // and are stored as 0.
    if (templateID > 0 &&
        !SelectExists(*FSQL, QStringLiteral("select 1 from TEMPLATE where TEMPLATEID = ? and TEMPLATETYPE = 3"), {templateID}))
        throw Exception(Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {Str_Template.Text()}));
    BeginEdit();
    FHeader.TemplateID = templateID > 0 ? templateID : 0;
}

// The cash discount as a formula of percentages over the lines ("10", "5+2", fixed amounts
// marked with "#"); an empty formula leaves no discount.
void TdmCreditMemo::SetCashDiscPC(const QString& formula)
{
    const QString pc = formula.trimmed();
    // An empty formula is let through as the way to remove the discount; any other text must pass
    // the formula check.
    if (!pc.isEmpty() && !IsValidDiscountFormula(pc))
        throw Exception(ReturnText::DISCOUNT_OVER_100.Text());
    // The limit counts the trimmed text: 60 characters pass, 61 are refused.
    if (pc.size() > 60)
        throw Exception(ReturnText::DISCOUNT_OVER_100.Text());
    BeginEdit();
    // The copy is taken after BeginEdit, because that may read the return again; an earlier copy
    // could bring back outdated values.
    const TCreditMemoHeader before = FHeader;
    // The flag is set for an empty formula too, so the resulting zero stands as the clerk's own
    // choice.
    FHeader.CashDiscountTyped = true;
    FHeader.CashDiscPC = pc;
    if (pc.isEmpty())
        FHeader.CashDiscount = Currency();
    try {
        Recompute();
    } catch (...) {
        // A formula that Recompute refuses leaves no trace: the header is put back, the second
        // Recompute brings the amounts in line with it, and the caller still gets the error. The
        // edit itself stays begun.
        FHeader = before;
        Recompute();
        throw;
    }
}

void TdmCreditMemo::SetTaxDate(TDateTime date)
{
    // Setting the same date again does not begin an edit, so the return is not held or marked as
    // changed for nothing.
    if (date == FHeader.TaxDate)
        return;
    BeginEdit();
    FHeader.TaxDate = date;
}

// The customer by the number the clerk types (whatever its letter case); empty: none.
void TdmCreditMemo::SetCustomerNo(const QString& text)
{
    const QString number = text.trimmed();
    if (number.isEmpty()) {
        SetCustomerID(0);
        return;
    }
    // When numbers differ only in letter case, such as c01 and C01, the customer with the lowest
    // id is taken.
    const int id = SelectInteger(*FSQL, QStringLiteral("select first 1 ID from PERSONDATA where PERSONTYPE = 0 and "
                                                        "upper(PERSONNO) = upper(?) order by ID"),
                                 {number});
    if (id <= 0)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(),
                               {STR_CUSTNO.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')}));
    // SetCustomerID applies its own refusals, so a suspended customer, or a return with an invoice
    // or lines, fails there.
    SetCustomerID(id);
}

QString TdmCreditMemo::CustomerNo()
{
    if (FHeader.CustomerID <= 0)
        return {};
    return SelectText(*FSQL, QStringLiteral("select PERSONNO from PERSONDATA where ID = ?"), {FHeader.CustomerID});
}

// The customer's address on one line: the first line, then the second, the city, the province
// and the post code, each after a comma when the customer has it.
QString TdmCreditMemo::CustomerAddress()
{
    if (FHeader.CustomerID <= 0)
        return {};
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select ADDRESSLINE1, ADDRESSLINE2, CITY, STATEPROV, ZIPCODE from PERSONDATA where ID = ? "
                                    "and PERSONTYPE = 0"),
                  {FHeader.CustomerID});
    QString address;
    if (!q.Eof()) {
        address = q.Fields(0).AsString();
        // The loop follows the column order of the select, so the two must change together. A null
        // column adds no comma: without a second address line the city comes straight after the
        // first.
        for (int k = 1; k < 5; ++k)
            if (!q.Fields(k).IsNull())
                address += QLatin1Char(',') + q.Fields(k).AsString() + (k == 3 ? QStringLiteral(" ") : QString());
    }
    q.Close();
    return address;
}

void TdmCreditMemo::SetTaxNo(const QString& number)
{
    BeginEdit();
    // Text beyond 50 characters is cut off without a message.
    FHeader.TaxNo = number.left(50);
}

void TdmCreditMemo::SetCashDiscount(Currency amount)
{
    BeginEdit();
    // Amount and formula exclude each other: typing an amount drops the formula.
    FHeader.CashDiscPC.clear();
    // A negative amount is a signal, not a value: it withdraws the typed discount and leaves the
    // figure to Recompute. Zero is a real entry and means the clerk wants no discount.
    if (amount.Raw() < 0) {
        FHeader.CashDiscountTyped = false;
    } else {
        FHeader.CashDiscountTyped = true;
        FHeader.CashDiscount = amount;
    }
    Recompute();
}

// What a return without invoice takes when it is chosen: the rate of the customer's currency
// (the last one its sales invoices used, else the currency's), and the currency's receivable
// account.
void TdmCreditMemo::LoadDefaultsWithoutInvoice()
{
    TCreditMemoHeader& h = FHeader;
    TIBSQL& q = *FSQL;
    // This stays in force for the home currency and for a customer without a currency.
    h.Rate = h.FiscalRate = Currency(1);
    if (h.CurrencyID > 0 && h.CurrencyID != FHomeCurrency) {
        // The search covers invoices of all customers with this currency. With 1.10 on 3 March and
        // 1.20 on 5 March it takes 1.20; on the same date the higher invoice id wins.
        Currency rate = SelectCurrency(q, QStringLiteral("select first 1 coalesce(I.RATE, 0) from ARINV I join PERSONDATA P on "
                                                         "P.ID = I.CUSTOMERID where P.CURRENCYID = ? and coalesce(I.RATE, 0) > 0 "
                                                         "order by I.INVOICEDATE desc, I.ARINVOICEID desc"),
                                       {h.CurrencyID});
        if (rate.Raw() <= 0)
            rate = SelectCurrency(q, QStringLiteral("select coalesce(EXCHANGERATE, 1) from CURRENCY where CURRENCYID = ?"),
                                  {h.CurrencyID});
        // Both rates start equal; SetRate and SetFiscalRate can then change them separately.
        h.Rate = h.FiscalRate = RatioOrOne(rate);
    }
    h.ARAccount = h.CurrencyID > 0 ? GetDefaultARAccount(q, h.CurrencyID) : QString();
}

void TdmCreditMemo::SetWithoutSI(bool withoutSI)
{
    if (withoutSI == FHeader.WithoutSI)
        return;
    if (!FLines.empty())
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {strInvoiceNo.Text()}));
    // Once the return is stored with an invoice that carries it, it cannot be switched back to one
    // with an invoice.
    if (FStoredInvoiceID > 0 && FHeader.WithoutSI)
        throw Exception(Format(ReturnText::CANNOT_BE_CHANGED.Text(), {strInvoiceNo.Text()}));
    BeginEdit();
    TCreditMemoHeader& h = FHeader;
    // The discount is cleared in both directions, as it was meant for the former kind of return.
    h.CashDiscount = Currency();
    h.CashDiscountTyped = false;
    h.CashDiscPC.clear();
    h.WithoutSI = withoutSI;
    if (withoutSI) {
        LoadSource(0);
        h.ARInvoiceID = 0;
        h.InvNoNone.clear();
        // The customer's own taxes and rate type, not those of an invoice chosen before.
        TIBSQL& q = *FSQL;
        // The left join keeps the taxes of a customer who has no currency; only the rate type is
        // then 0. If no customer row is found, all three become 0.
        ExecSQLValues(q, QStringLiteral("select P.TAX1ID, P.TAX2ID, coalesce(C.EXCHANGERATETYPE, 0) from PERSONDATA P left "
                                        "join CURRENCY C on C.CURRENCYID = P.CURRENCYID where P.ID = ?"),
                      {h.CustomerID});
        h.Tax1ID = q.Eof() ? 0 : IntOf(q, 0);
        h.Tax2ID = q.Eof() ? 0 : IntOf(q, 1);
        h.RateType = q.Eof() ? 0 : IntOf(q, 2);
        q.Close();
        LoadTax(h.Tax1ID, h.Tax1Code, h.Tax1Rate, h.Tax1Account);
        LoadTax(h.Tax2ID, h.Tax2Code, h.Tax2Rate, h.Tax2Account);
        h.InclusiveTax = false;
        h.CustomerIsTaxable = h.Tax1ID > 0 || h.Tax2ID > 0;
        // It runs its own queries on the same FSQL, which is why q is closed above. It relies on
        // the currency SetCustomerID put in the header.
        LoadDefaultsWithoutInvoice();
    } else {
        // The receivable account is a choice for returns without invoice only. Rates and taxes
        // stay until an invoice is chosen and brings its own.
        h.ARAccount.clear();
    }
    Recompute();
}

std::vector<std::pair<QString, QString>> TdmCreditMemo::ARAccountChoices()
{
    std::vector<std::pair<QString, QString>> out;
    if (FHeader.CustomerID <= 0)
        return out;
    TIBSQL& q = Statement("receivable accounts");
    // Accounts that have others below them are left out: if 1100 is the parent of 1101 and 1102,
    // only those two can be offered.
    ExecSQLValues(q, QStringLiteral("select G.GLACCOUNT, G.ACCOUNTNAME from GLACCNT G where G.ACCOUNTTYPE = 8 and G.CURRENCYID = "
                                    "? and coalesce(G.SUSPENDED, 0) = 0 and not exists (select 1 from GLACCNT C where "
                                    "C.PARENTACCOUNT = G.GLACCOUNT) order by G.GLACCOUNT"),
                  {FHeader.CurrencyID});
    for (; !q.Eof(); q.Next())
        out.emplace_back(q.Fields(0).AsString(), q.Fields(1).AsString());
    q.Close();
    return out;
}

void TdmCreditMemo::SetARAccountForSI(const QString& account)
{
    const QString a = account.trimmed();
    if (a == FHeader.ARAccount)
        return;
    // An empty account clears the choice. Any other must be in the list just offered, so without a
    // customer, where that list is empty, every account is refused.
    if (!a.isEmpty()) {
        const auto choices = ARAccountChoices();
        if (std::none_of(choices.begin(), choices.end(), [&](const auto& c) { return c.first == a; }))
            throw Exception(Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {ReturnText::AR_ACCOUNT.Text()}));
    }
    BeginEdit();
    FHeader.ARAccount = a;
}

void TdmCreditMemo::SetCarryingInvoiceNo(const QString& number)
{
    if (!FHeader.WithoutSI)
        throw Exception(Format(ReturnText::CANNOT_BE_CHANGED.Text(), {strInvoiceNo.Text()}));
    BeginEdit();
    // The number is trimmed first and then cut to 30 characters, so leading blanks do not use up
    // the length.
    FHeader.InvNoNone = number.trimmed().left(30);
}

void TdmCreditMemo::SetRate(Currency rate)
{
    SetHeaderRate(FHeader.Rate, rate, STR_RATE.Text());
}

void TdmCreditMemo::SetFiscalRate(Currency rate)
{
    SetHeaderRate(FHeader.FiscalRate, rate, STR_FISCALRATE.Text());
}

// A rate of a return without invoice: 1 in the company's currency, above 0 in another, and
// fixed once a receipt paid the invoice that carries the return.
void TdmCreditMemo::SetHeaderRate(Currency& field, Currency rate, const QString& name)
{
    TCreditMemoHeader& h = FHeader;
    // An unchanged rate returns before the checks, so passing the same value again raises no error
    // even where the rate is locked.
    if (rate == field)
        return;
    if (!h.WithoutSI)
        throw Exception(Format(ReturnText::PRICE_LOCKED.Text(), {name}));
    // A customer without a currency is treated like one in the home currency: 1 is accepted, 1.05
    // is refused.
    if ((h.CurrencyID == FHomeCurrency || h.CurrencyID <= 0) && rate != Currency(1))
        throw Exception(Format(MSG_ERROR_MUST_SPECIFIC.Text(), {name, QStringLiteral("1")}));
    if (rate.Raw() <= 0)
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {name}));
    // The invoice id is above 0 here once an invoice carries this return. A payment on it was
    // reckoned at the present rate, so the rate must not move under it.
    if (h.ARInvoiceID > 0 &&
        SelectExists(*FSQL, QStringLiteral("select 1 from ARINVPMT where ARINVOICEID = ?"), {h.ARInvoiceID}))
        throw Exception(Format(ReturnText::CANNOT_CHANGE_EXIST.Text(), {name, ReturnText::SALES_RECEIPT.Text()}));
    BeginEdit();
    // The field is a reference to Rate or FiscalRate inside FHeader. It is assigned after
    // BeginEdit, which may read the header again and would overwrite an earlier value.
    field = rate;
    Recompute();
}

void TdmCreditMemo::PriceAllLines()
{
    // Each line is priced under the new tax settings before Recompute works on the lines as a
    // whole.
    for (TCreditMemoLine& l : FLines)
        PriceLine(l);
    Recompute();
}

void TdmCreditMemo::SetCustomerIsTaxable(bool taxable)
{
    if (taxable == FHeader.CustomerIsTaxable)
        return;
    // Goods coming back on a delivery order keep its tax settings; SetInclusiveTax refuses in the
    // same case.
    if (FHeader.SourceIsDO)
        throw Exception(Format(ReturnText::PRICE_LOCKED.Text(), {STR_CUSTOMER.Text()}));
    if (taxable && FHeader.Tax1ID <= 0 && FHeader.Tax2ID <= 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_TAXNAME.Text()}));
    BeginEdit();
    FHeader.CustomerIsTaxable = taxable;
    // Prices cannot include a tax that is not charged, so the inclusive flag falls with the
    // taxable one. SetInclusiveTax keeps the same rule from its side.
    if (!taxable)
        FHeader.InclusiveTax = false;
    PriceAllLines();
}

void TdmCreditMemo::SetInclusiveTax(bool inclusive)
{
    if (inclusive == FHeader.InclusiveTax)
        return;
    if (FHeader.SourceIsDO)
        throw Exception(Format(ReturnText::PRICE_LOCKED.Text(), {STR_INCLUSIVETAX.Text()}));
    // Only switching on needs a taxable customer; switching off has no such condition.
    if (inclusive && !FHeader.CustomerIsTaxable)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_TAXNAME.Text()}));
    BeginEdit();
    FHeader.InclusiveTax = inclusive;
    // The flag changes what a line's price means, so the lines are priced again instead of only
    // recomputing the totals.
    PriceAllLines();
}
