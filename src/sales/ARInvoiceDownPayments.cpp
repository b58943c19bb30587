/*
 * Builds and checks down-payment invoices of sales orders. CreateDPInvoiceFromOrder reads the
 * order, then MarkDPInvoice turns the header into a down-payment invoice and AddDPLinesForOrders
 * bills what is left of each order; MakeDPInvoice and AppendDPLine do the same work for a chosen
 * customer and typed lines. GetFromOther of 2 marks such an invoice and item "-1" marks its lines,
 * and CheckDownPaymentLines holds the two together at save. Several methods share the one
 * statement FSQL, so each result is copied out and closed before another method is called.
 */
#include "sales/ARInvoiceDM.h"

#include "core/CheckTax.h"
#include "core/RecalculateDP.h"

#include "sales/SalesDocumentDM.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityItem.h"
#include "core/UtilityQuery.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "fb/IBSQL.h"
#include "rtl/Currency.h"
#include "rtl/ResString.h"

#include <QtCore/QSet>
#include <QtCore/QVariant>
#include <algorithm>
#include <map>

namespace DefAccountText {
extern TResString ADVANCE_SALES;
}

// The orders an invoice's lines belong to, now and as stored, have their down payments worked
// out again with the save.
void TdmARInvoice::RecalculateOrderDownPayments()
{
    // The stored lists matter as much as the current ones: an order whose line or used down
    // payment was taken off since the last save appears in them alone, and its figure would
    // otherwise keep an amount this invoice no longer bills.
    TRecalculateDP recalc(FTransaction, FDatabase);
    for (const TARInvoiceLine& l : FLines)
        recalc.AddOrder(l.SOID);
    for (const TARInvoiceLine& l : FStoredLines)
        recalc.AddOrder(l.SOID);
    for (const TARInvoiceDPUse& d : FDPUses)
        recalc.AddOrder(d.SOID);
    for (const TARInvoiceDPUse& d : FStoredDPUses)
        recalc.AddOrder(d.SOID);
    recalc.Execute();
}

// ---- down-payment invoices of sales orders

void TdmARInvoice::CreateDPInvoiceFromOrder(int soID)
{
    if (FDeliveryOrder || !FLines.empty() || !FDPUses.empty())
        throw Exception(Format(ProjectResourceString::MSG_CANNOTUSED.Text(), {ProjectResourceString::strDownPayment.Text()}));
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select CUSTOMERID, coalesce(CUSTOMERISTAXABLE, 0), TAX1ID, TAX2ID from SO where SOID = ?"),
                  {soID});
    if (q.Eof()) {
        q.Close();
        throw Exception(ProjectResourceString::MSG_DATAHASDELETE.Text());
    }
    const int customer = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
    const bool taxable = q.Fields(1).AsInteger() == 1;
    const int tax1 = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
    const int tax2 = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
    q.Close();
    // Refused on the way (the order held by another clerk, no advance account), the invoice
    // stays as it was.
    const TARInvoiceHeader before = FHeader;
    try {
        // The customer comes first because AddDPLinesForOrders refuses an order whose customer is
        // not the header's. It also has to precede MarkDPInvoice, whose tax values are the ones
        // that must stand in the end.
        if (FHeader.CustomerID != customer)
            SetCustomerID(customer);
        MarkDPInvoice(taxable, tax1, tax2, taxable);
        AddDPLinesForOrders({soID});
    } catch (...) {
        FHeader = before;
        FLines.clear();
        Recompute();
        throw;
    }
}

// Changes header fields without recomputing, so the caller has to: MakeDPInvoice calls Recompute
// itself, while CreateDPInvoiceFromOrder relies on the one that ends AddDPLinesForOrders. A
// customer that is not taxable gets tax IDs of 0 and no inclusive tax, whatever was passed, and
// any cash discount is dropped.
void TdmARInvoice::MarkDPInvoice(bool customerIsTaxable, int tax1ID, int tax2ID, bool inclusiveTax)
{
    BeginEdit();
    TARInvoiceHeader& h = FHeader;
    h.GetFromOther = 2;
    h.CustomerIsTaxable = customerIsTaxable;
    h.InclusiveTax = customerIsTaxable && inclusiveTax;
    h.Tax1ID = customerIsTaxable ? tax1ID : 0;
    h.Tax2ID = customerIsTaxable ? tax2ID : 0;
    LoadTax(h.Tax1ID, h.Tax1Code, h.Tax1Rate, h.Tax1Account);
    LoadTax(h.Tax2ID, h.Tax2Code, h.Tax2Rate, h.Tax2Account);
    h.CashDiscPC.clear();
    h.CashDiscount = Currency();
}

// Needs a chosen customer and an invoice without lines or used down payments. As there are no
// lines to lose, putting the header back and recomputing is enough to undo a refusal.
void TdmARInvoice::MakeDPInvoice(bool customerIsTaxable, int tax1ID, int tax2ID, bool inclusiveTax)
{
    if (FDeliveryOrder || !FLines.empty() || !FDPUses.empty() || FHeader.CustomerID <= 0)
        throw Exception(Format(ProjectResourceString::MSG_CANNOTUSED.Text(), {ProjectResourceString::strDownPayment.Text()}));
    const TARInvoiceHeader before = FHeader;
    try {
        MarkDPInvoice(customerIsTaxable, tax1ID, tax2ID, inclusiveTax);
        Recompute();
    } catch (...) {
        FHeader = before;
        Recompute();
        throw;
    }
}

// Builds the line without adding it to FLines. The item number is set before LoadItem, which is
// given nothing but the line; tax codes, discount and accounts are set after it so that they stand
// over the item's own. PriceLine comes last, once quantity, ratio and price are in place.
TARInvoiceLine TdmARInvoice::MakeDPLine(Currency bruto, const QString& taxCodes, const QString& account, int soID)
{
    TIBSQL& q = *FSQL;
    EnsureDownPaymentItem(q);
    TARInvoiceLine l;
    l.ItemNo = QStringLiteral("-1");
    LoadItem(l);
    l.Seq = FNextSeq++;
    l.Quantity = Currency(1);
    l.UnitRatio = Currency(1);
    l.TaxCodes = taxCodes;
    l.ItemDiscPC.clear();
    l.BrutoUnitPrice = bruto;
    l.SOID = soID;
    l.DPAccount = account;
    l.SalesAccount = account;
    PriceLine(l);
    return l;
}

int TdmARInvoice::AppendDPLine(Currency bruto, const QString& taxCodes, const QString& account, int soID)
{
    using namespace ProjectResourceString;
    if (FDeliveryOrder || FHeader.GetFromOther != 2)
        throw Exception(Format(MSG_CANNOTUSED.Text(), {strDownPayment.Text()}));
    const QString codes = taxCodes.trimmed();
    // At most three codes fit on a line, and the message quotes the first one too many: "ABCD" is
    // refused with 'D'. The blanks around the text are trimmed before counting.
    if (codes.size() > 3)
        throw Exception(Format(MSG_INVALID_TAXCODE.Text(), {QLatin1Char('\'') + codes.mid(3, 1) + QLatin1Char('\'')}));
    TIBSQL& q = *FSQL;
    TCheckTaxItem().Validate(q, codes);
    QString credited = account.trimmed();
    if (credited.isEmpty())
        credited = GetDefAccntByNumberName(q, FHeader.CurrencyID, QStringLiteral("Advance Sales"));
    q.Close();
    if (credited.isEmpty())
        throw Exception(Format(MSG_DEFAULT_ACCNT_NOT_FOUND.Text(), {DefAccountText::ADVANCE_SALES.Text(), STR_CURRENCY.Text()}));
    BeginEdit();
    // The index of the new line is also the size to shrink back to if Recompute refuses it, and it
    // is what the caller gets back. The sequence number taken from FNextSeq is not returned, so a
    // refused line leaves a gap.
    const size_t at = FLines.size();
    FLines.push_back(MakeDPLine(bruto, codes, credited, soID));
    try {
        Recompute();
    } catch (...) {
        FLines.resize(at);
        Recompute();
        throw;
    }
    return int(at);
}

void TdmARInvoice::AddDPLinesForOrders(const std::vector<int>& soIDs)
{
    using namespace ProjectResourceString;
    if (FDeliveryOrder)
        throw Exception(Format(MSG_CANNOTUSED.Text(), {strDownPayment.Text()}));
    TIBSQL& q = *FSQL;
    BeginEdit();
    const std::vector<TARInvoiceLine> before = FLines;
    const TARInvoiceHeader headerBefore = FHeader;
    try {
        for (int soID : soIDs) {
            // The order is locked before its amount and billed down payment are read, so that the
            // remainder worked out below cannot be billed by another clerk in the meantime.
            LockSalesOrder(q, soID);
            ExecSQLValues(q, QStringLiteral("select a.SOAMOUNT, coalesce(s.DP, 0), s.DPACCOUNT, coalesce(s.TAX1AMOUNT, 0), "
                                            "coalesce(s.TAX2AMOUNT, 0), t1.TAXCODE, t2.TAXCODE, s.CUSTOMERID from SO s left "
                                            "join GET_SOAMOUNT(s.SOID) a on a.SOID = s.SOID left join TAX t1 on t1.TAXID = "
                                            "s.TAX1ID left join TAX t2 on t2.TAXID = s.TAX2ID where s.SOID = ?"),
                          {soID});
            if (q.Eof()) {
                q.Close();
                throw Exception(MSG_DATAHASDELETE.Text());
            }
            const Currency amount = q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency();
            const Currency billed = q.Fields(1).AsCurrency();
            QString account = q.Fields(2).AsString();
            QString codes;
            // A tax code goes onto the line only where the order really has an amount of that tax;
            // an order with a first tax of 100 and a second of 0 gives the first code alone.
            if (q.Fields(3).AsCurrency().Raw() != 0)
                codes += q.Fields(5).AsString().trimmed();
            if (q.Fields(4).AsCurrency().Raw() != 0)
                codes += q.Fields(6).AsString().trimmed();
            const int customer = q.Fields(7).IsNull() ? 0 : q.Fields(7).AsInteger();
            q.Close();
            if (customer != FHeader.CustomerID)
                throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_CUSTOMER.Text()}));
            if (account.isEmpty())
                account = GetDefAccntByNumberName(q, FHeader.CurrencyID, QStringLiteral("Advance Sales"));
            if (account.isEmpty())
                throw Exception(Format(MSG_DEFAULT_ACCNT_NOT_FOUND.Text(),
                                       {DefAccountText::ADVANCE_SALES.Text(), STR_CURRENCY.Text()}));
            // Where the goods go, how, by whom and on which terms, as the order has them.
            TakeShipping(soID, true);
            // The line bills the whole remainder: an order of 1,000 with 300 already in its DP
            // field gives a line of 700. Lines of several orders are all or nothing, since one
            // refusal puts back the lines and header held before the loop.
            FLines.push_back(MakeDPLine(amount - billed, codes, account, soID));
        }
    } catch (...) {
        q.Close();
        FLines = before;
        FHeader = headerBefore;
        Recompute();
        throw;
    }
    Recompute();
}

// At save: a down-payment invoice holds down-payment lines only, each of an amount, and all of
// them together not above what the order amounts to unless the clerk says so; an ordinary
// invoice or a delivery order holds none, unless it bills a project's down-payment term.
void TdmARInvoice::CheckDownPaymentLines()
{
    using namespace ProjectResourceString;
    const bool dpInvoice = FHeader.GetFromOther == 2;
    // Sums the lines by order first, because an order may be billed on several lines: 200 and 300
    // of one order are compared as 500. Lines without an order have nothing to be compared with
    // and are left out.
    std::map<int, Currency> perOrder;
    for (const TARInvoiceLine& l : FLines) {
        const bool dpLine = l.ItemNo == QLatin1String("-1");
        if (dpInvoice && !dpLine)
            throw Exception(Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_ITEM.Text(), strDownPayment.Text()}));
        // The down-payment term of a contractor project is billed on an ordinary invoice with
        // the down-payment item; the project's schedule, not an order, bounds it.
        if (!dpInvoice && dpLine) {
            if (FProjectBilling.IsDownPaymentTerm())
                continue;
            throw Exception(Format(MSG_CANNOTUSED.Text(), {strDownPayment.Text()}));
        }
        if (!dpLine)
            continue;
        if (l.BrutoUnitPrice.Raw() == 0)
            throw Exception(Format(MSG_ZERO_NOT_ALLOWED.Text(), {strDownPayment.Text()}));
        if (l.SOID > 0)
            perOrder[l.SOID] += l.BrutoUnitPrice;
    }
    CheckDPLinesCoverTheirUse();
    TIBSQL& q = Statement("down payments of order");
    for (const auto& [soID, mine] : perOrder) {
        // This invoice's stored lines are excluded, since their present amounts are already in the
        // sum; counting both would bill a saved invoice twice. With 300 on other invoices and an
        // order of 1,000, 700 here passes unasked and 701 asks. Without a handler the save goes
        // on.
        const Currency others = SelectCurrency(q, QStringLiteral("select coalesce(sum(BRUTOUNITPRICE), 0) from ARINVDET "
                                                                 "where ITEMNO = '-1' and SOID = ? and ARINVOICEID <> ?"),
                                               {soID, FHeader.ARInvoiceID});
        const Currency amount =
            SelectCurrency(q, QStringLiteral("select coalesce(SOAMOUNT, 0) from GET_SOAMOUNT(?)"), {soID});
        if (others + mine <= amount)
            continue;
        const QString text = Format(MSG_SO_LARGER_THAN.Text(), {strDownPayment.Text(), MENU_ACTIVITIES_SALES_SALESORDER.Text()});
        if (OnGetContinueOverDP && !OnGetContinueOverDP(text))
            Abort();
    }
}
