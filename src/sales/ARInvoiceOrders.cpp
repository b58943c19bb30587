// The sales-order and quotation side of a sales invoice or delivery order: quotation lines
// copied in, the quotation each line came from, and the check at save that no order line gives
// more than it has left.

#include "ARInvoiceDM.h"
#include "SalesDocumentDM.h"
#include "SalesHelpers.h"
#include "ARInvoiceDMInternal.h"
#include "core/ExactAmount.h"
#include "sales/SalesFormText.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QSet>
#include <QtCore/QVariant>
#include <algorithm>
#include <map>
#include <optional>

using namespace ProjectResourceString;

void TdmARInvoice::CheckOrderQuantities()
{
    CheckDownPaymentLines();
    std::map<std::pair<int, int>, const TARInvoiceLine*> checked;
    for (const TARInvoiceLine& l : FLines)
        if (l.SOID > 0 && l.DOID <= 0 && l.ItemNo != QLatin1String("-1"))
            checked.emplace(std::make_pair(l.SOID, l.SOSeq), &l);
    for (const auto& [key, line] : checked) {
        const Currency left = SOOutstanding(*line);
        if (left.Raw() >= 0)
            continue;
        // What was left before this document, in the line's unit.
        Currency mine, stored;
        for (const TARInvoiceLine& l : FLines)
            if (l.SOID == key.first && l.SOSeq == key.second && l.DOID <= 0)
                mine += l.Quantity * l.UnitRatio;
        // An order cut below what this document took already: it may keep that, or give back.
        for (const TARInvoiceLine& l : FStoredLines)
            if (l.SOID == key.first && l.SOSeq == key.second && l.DOID <= 0)
                stored += l.Quantity * l.UnitRatio;
        if (mine <= stored)
            continue;
        TIBSQL& q = Statement("order number");
        const QString number = SelectText(q, QStringLiteral("select SONO from SO where SOID = ?"), {key.first});
        const Currency before = (left + mine) / CurrOrOne(line->UnitRatio);
        throw Exception(Format(MSG_SO_LINE_OVER_DELIVERED.Text(), {number, line->ItemNo, before.ToString()}));
    }
}

// The customer of a document the invoice takes from (0: the document is gone): the invoice's
// when it has none yet, else it must be the invoice's.
void TdmARInvoice::TakeSourceCustomer(int customer)
{
    if (customer <= 0)
        throw Exception(MSG_DATAHASDELETE.Text());
    if (FHeader.CustomerID <= 0)
        SetCustomerID(customer);
    else if (customer != FHeader.CustomerID)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_CUSTOMER.Text()}));
}

bool TdmARInvoice::TakeSourcesTogether(const std::vector<int>& ids, bool orders)
{
    if (ids.empty())
        return false;
    TIBSQL& q = *FSQL;
    QVariantList values;
    for (int id : ids)
        values << id;
    const QString in = QStringList(QList<QString>(qsizetype(ids.size()), QStringLiteral("?"))).join(QStringLiteral(", "));
    const QString table = orders ? QStringLiteral("SO") : QStringLiteral("QUOTATION");
    const QString key = orders ? QStringLiteral("SOID") : QStringLiteral("QUOTEID");
    ReadOneRow(q,
               QStringLiteral("select count(distinct coalesce(RATE, 1)), count(*), sum(iif(coalesce(TAXINCLUSIVE, 0) = 1, 1, 0)), "
                              "%1 from %2 where %3 in (%4)")
                   .arg(orders ? QStringLiteral("count(distinct iif(coalesce(DP, 0) - coalesce(DPUSED, 0) > 0, "
                                                "coalesce(DPACCOUNT, ''), null))")
                               : QStringLiteral("0"),
                        table, key, in),
               values);
    const auto count = [&q](int i) { return q.Fields(i).IsNull() ? 0 : q.Fields(i).AsInteger(); };
    const int rates = count(0);
    const int sources = count(1);
    const int inclusive = count(2);
    const int dpAccounts = count(3);
    q.Close();
    if (rates > 1)
        throw Exception(MSG_SO_DIFFERENT_RATE.Text());
    if (dpAccounts > 1)
        throw Exception(Format(SalesFormText::DIFFERENT_DP_ACCOUNT.Text(), {SalesFormText::SALES_ORDER.Text()}));
    const bool include = !FDeliveryOrder && inclusive > 0;
    if (include && inclusive < sources && OnConfirmInclusiveTax &&
        !OnConfirmInclusiveTax((orders ? SalesFormText::ORDERS_INCLUSIVE : SalesFormText::QUOTATIONS_INCLUSIVE).Text()))
        Abort();
    // Open lines of items suspended since stay behind; the clerk is told which first, and
    // copies nothing without saying so.
    for (int id : ids) {
        QStringList items;
        ExecSQLValues(q, orders ? QStringLiteral("select s.ITEMNO from SODET s join ITEM i on i.ITEMNO = s.ITEMNO where s.SOID = ? "
                                                 "and coalesce(s.CLOSED, 0) = 0 and s.QUANTITY > coalesce(s.QTYSHIPPED, 0) and "
                                                 "i.SUSPENDED = 1 order by s.SEQ")
                                : QStringLiteral("select q.ITEMNO from QUOTATIONDET q join ITEM i on i.ITEMNO = q.ITEMNO where "
                                                 "q.QUOTEID = ? and coalesce(q.CLOSED, 0) = 0 and q.QUANTITY > coalesce(q.QTYSHIP, "
                                                 "0) and i.SUSPENDED = 1 order by q.SEQ"),
                      {id});
        for (; !q.Eof(); q.Next())
            items << q.Fields(0).AsString();
        q.Close();
        if (items.isEmpty())
            continue;
        const QString number =
            SelectText(q, orders ? QStringLiteral("select SONO from SO where SOID = ?") : QStringLiteral("select QUOTENO from QUOTATION where QUOTEID = ?"),
                       {id});
        const QString document = (orders ? SalesFormText::SALES_ORDER.Text() : STR_QUOTATION.Text()) + QLatin1Char(' ') + number;
        const QString text =
            Format(MSG_ERROR_SUSPENDED.Text(), {Format(MSG_SO_ITEM_ON_DOCUMENT.Text(), {items.join(QStringLiteral(", ")), document})}) +
            QLatin1Char('\r') + MSG_DO_YOU_WANT_CONT.Text();
        if (!OnConfirmSuspendedItems || !OnConfirmSuspendedItems(text))
            Abort();
    }
    return include;
}

// The invoice takes the last source's taxes, rate and description (a quotation's address too;
// an order's came with its lines), and on an invoice the cash discounts of them all as an
// amount. An invoice carries taxes when a source it takes does, or a down payment it uses.
void TdmARInvoice::TakeSourcesHeader(const std::vector<int>& ids, bool orders, bool inclusive)
{
    if (ids.empty())
        return;
    TIBSQL& q = *FSQL;
    Currency discount, rate;
    int tax1 = 0, tax2 = 0;
    bool taxable = false;
    QString description, to[5];
    for (int id : ids) {
        ReadOneRow(q, orders ? QStringLiteral("select coalesce(TAX1ID, 0), coalesce(TAX2ID, 0), DESCRIPTION, null, null, null, "
                                              "null, null, coalesce(CASHDISCOUNT, 0), coalesce(RATE, 0), "
                                              "coalesce(CUSTOMERISTAXABLE, 0) from SO where SOID = ?")
                             : QStringLiteral("select coalesce(TAX1ID, 0), coalesce(TAX2ID, 0), DESCRIPTION, QUOTETO1, QUOTETO2, "
                                              "QUOTETO3, QUOTETO4, QUOTETO5, coalesce(CASHDISCOUNT, 0), coalesce(RATE, 0), "
                                              "coalesce(CUSTOMERISTAXABLE, 0) from QUOTATION where QUOTEID = ?"),
                   {id});
        if (!q.Eof()) {
            tax1 = q.Fields(0).AsInteger();
            tax2 = q.Fields(1).AsInteger();
            description = q.Fields(2).AsString();
            for (int k = 0; k < 5; ++k)
                to[k] = q.Fields(3 + k).AsString();
            discount += q.Fields(8).AsCurrency();
            rate = q.Fields(9).AsCurrency();
            taxable = taxable || q.Fields(10).AsInteger() != 0;
        }
        q.Close();
    }
    FHeader.Description = description;
    if (!orders)
        for (int k = 0; k < 5; ++k)
            FHeader.ShipTo[k] = to[k];
    // All are at one rate (checked before the copy); a source without one leaves the invoice's.
    if (rate.Raw() > 0 && rate != FHeader.Rate)
        SetRate(rate);
    if (!FDeliveryOrder) {
        const bool withTax = taxable || std::any_of(FDPUses.begin(), FDPUses.end(),
                                                    [](const TARInvoiceDPUse& d) { return d.CustomerIsTaxable; });
        if (withTax != FHeader.CustomerIsTaxable)
            SetCustomerIsTaxable(withTax);
    }
    if (!FDeliveryOrder && !FHeader.CustomerIsTaxable) {
        // Kept for a later switch to taxes; without them the lines carry no tax code.
        FHeader.Tax1ID = tax1;
        FHeader.Tax2ID = tax2;
    } else if (tax1 != FHeader.Tax1ID || tax2 != FHeader.Tax2ID)
        SetTaxes(tax1, tax2);
    // Orders give their cash discounts in the share the invoice bills of them, as their lines
    // came; quotations the sum of theirs.
    if (!FDeliveryOrder && orders) {
        TakeFreightAndDiscountFromOrders();
        Recompute();
    } else if (!FDeliveryOrder)
        SetCashDiscount(discount);
    if (inclusive && FHeader.CustomerIsTaxable && !FHeader.InclusiveTax)
        SetInclusiveTax(true);
}

void TdmARInvoice::CopyQuotations(const std::vector<int>& quoteIDs)
{
    const bool inclusive = TakeSourcesTogether(quoteIDs, false);
    for (int id : quoteIDs)
        CopyQuotation(id);
    TakeSourcesHeader(quoteIDs, false, inclusive);
}

void TdmARInvoice::CopySalesOrders(const std::vector<int>& soIDs)
{
    const bool inclusive = TakeSourcesTogether(soIDs, true);
    for (int id : soIDs)
        CopySalesOrder(id);
    TakeSourcesHeader(soIDs, true, inclusive);
}

void TdmARInvoice::CopyQuotation(int quoteID)
{
    TIBSQL& q = *FSQL;
    const int customer =
        SelectInteger(q, QStringLiteral("select coalesce(max(CUSTOMERID), 0) from QUOTATION where QUOTEID = ?"), {quoteID});
    TakeSourceCustomer(customer);
    BeginEdit();
    TPost_Quotation lock;
    if (!lock.LockRecord(q, quoteID, true)) {
        const QString number =
            SelectText(q, QStringLiteral("select QUOTENO from QUOTATION where QUOTEID = ?"), {quoteID});
        throw Exception(Format(MSG_QUOTATION_BEING_EDITED.Text(), {number}));
    }
    ExecSQLValues(q, QStringLiteral("select d.SEQ, d.ITEMNO, d.ITEMOVDESC, d.QUANTITY, d.ITEMUNIT, d.UNITRATIO, "
                                    "d.UNITPRICE, d.ITEMDISCPC, d.TAXCODES, d.DEPTID, d.PROJECTID, null, "
                                    "coalesce(i.ITEMTYPE, 0), d.GROUPSEQ, d.ITEMRESERVED1, "
                                    "d.ITEMRESERVED2, d.ITEMRESERVED3, d.ITEMRESERVED4, d.ITEMRESERVED5, d.ITEMRESERVED6, "
                                    "d.ITEMRESERVED7, d.ITEMRESERVED8, d.ITEMRESERVED9, d.ITEMRESERVED10 from QUOTATIONDET d "
                                    "join ITEM i on i.ITEMNO = d.ITEMNO where d.QUOTEID = ? and coalesce(d.CLOSED, 0) = 0 "
                                    "and coalesce(i.SUSPENDED, 0) = 0 order by d.SEQ"),
                  {quoteID});
    auto cur = [&q](int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); };
    std::vector<TARInvoiceLine> taken;
    std::vector<bool> services;
    for (; !q.Eof(); q.Next()) {
        TARInvoiceLine l;
        l.Seq = 0; // not new: the item's proposals are not taken
        l.QuoteSeq = q.Fields(0).AsInteger();
        l.ItemNo = q.Fields(1).AsString();
        l.Description = q.Fields(2).AsString();
        l.ItemUnit = q.Fields(4).AsString();
        l.UnitRatio = cur(5).Raw() > 0 ? cur(5) : Currency(1);
        l.BrutoUnitPrice = cur(6);
        l.ItemDiscPC = q.Fields(7).AsString();
        l.TaxCodes = q.Fields(8).AsString().trimmed();
        l.DeptID = q.Fields(9).IsNull() ? 0 : q.Fields(9).AsInteger();
        l.ProjectID = q.Fields(10).IsNull() ? 0 : q.Fields(10).AsInteger();
        services.push_back(q.Fields(12).AsInteger() == 2);
        l.QuoteID = quoteID;
        l.GroupSeq = q.Fields(13).IsNull() ? 0 : q.Fields(13).AsInteger();   // the quotation's, for now
        // the custom fields of the quotation's line
        for (int k = 0; k < 10; ++k)
            l.Reserved[size_t(k)] = q.Fields(14 + k).AsString();
        taken.push_back(l);
    }
    q.Close();
    std::map<int, int> groups;
    TARInvoice ask;
    TIBSQL& open = Statement("quotation open");
    for (size_t k = 0; k < taken.size(); ++k) {
        TARInvoiceLine& l = taken[k];
        // What the quotation line has open (what orders and stored invoices, this one's stored
        // lines among them, took counted off), less what this document's lines take of it
        // beyond what it had stored.
        Currency base;
        const Currency units = ask.QuotationLineOpenQty(open, quoteID, l.QuoteSeq, &base);
        Currency current, stored;
        for (const TARInvoiceLine& other : FLines)
            if (other.QuoteID == quoteID && other.QuoteSeq == l.QuoteSeq)
                current += other.Quantity * other.UnitRatio;
        for (const TARInvoiceLine& other : FStoredLines)
            if (other.QuoteID == quoteID && other.QuoteSeq == l.QuoteSeq)
                stored += other.Quantity * other.UnitRatio;
        Currency left = base - (current - stored);
        // A service all taken is billed once more, unless this document bills it already.
        if (services[k] && base.Raw() <= 0 && units == Currency(1))
            left = l.UnitRatio - current;
        if (left.Raw() <= 0)
            continue;
        const Currency ratio = l.UnitRatio;
        LoadItem(l);
        l.UnitRatio = ratio;
        TakeItemWarehouse(l);
        l.Quantity = left / CurrOrOne(ratio);
        // A rest that no number of the quotation's unit gives exactly is taken in the item's
        // first unit, at the quotation's price for that unit.
        if (l.Quantity * CurrOrOne(ratio) != left) {
            l.ItemUnit = FItemInfo.Unit1;
            l.BrutoUnitPrice = l.BrutoUnitPrice / CurrOrOne(ratio);
            l.UnitRatio = Currency(1);
            l.Quantity = left;
        }
        l.Seq = FNextSeq++;
        MapCopiedGroup(groups, l, l.QuoteSeq, l.GroupSeq);
        PriceLine(l);
        FLines.push_back(l);
    }
    // The quotation's salesman, when it has one.
    const int salesman = SelectInteger(q, QStringLiteral("select coalesce(SALESMANID, 0) from QUOTATION where QUOTEID = ?"),
                                       {quoteID});
    if (salesman > 0)
        FHeader.SalesmanID = salesman;
    TakeFreightAndDiscountFromOrders();
    Recompute();
}

void TdmARInvoice::LoadQuotationLinks()
{
    TIBSQL& q = Statement("quotation links");
    ExecSQLValues(q, QStringLiteral("select SHIPTO1, SHIPTO2, SHIPTO3, SHIPTO4, SHIPTO5, SHIPVIA, FOB, TAXFORMCODE, "
                                    "TAXDATE, CHEQUENO, coalesce(PRINTED, 0), coalesce(GETFROMOTHER, 0), coalesce(INVFROMSR, 0), "
                                    "coalesce(REPORTEDTAX1, 0) + coalesce(REPORTEDTAX2, 0) "
                                    "from ARINV where ARINVOICEID = ?"),
                  {FHeader.ARInvoiceID});
    FHeader.GetFromOther = 0;
    FHeader.InvFromSR = false;
    if (!q.Eof()) {
        for (int k = 0; k < 5; ++k)
            FHeader.ShipTo[k] = q.Fields(k).AsString();
        FHeader.ShipVia = TSalesFields::IntOf(q, 5);
        FHeader.FOB = q.Fields(6).AsString();
        FHeader.TaxFormCode = q.Fields(7).AsString();
        FHeader.HasTaxDate = !q.Fields(8).IsNull();
        FHeader.TaxDate = FHeader.HasTaxDate ? q.Fields(8).AsDateTime() : TDateTime();
        FHeader.ChequeNo = q.Fields(9).AsString();
        FHeader.Printed = q.Fields(10).AsInteger() == 1;
        FHeader.GetFromOther = q.Fields(11).AsInteger();
        FHeader.InvFromSR = q.Fields(12).AsInteger() == 1;
        FTaxReported = q.Fields(13).AsInteger() != 0;
    }
    q.Close();
    ExecSQLValues(q, QStringLiteral("select SEQ, DPACCOUNT from ARINVDET where ARINVOICEID = ? and DPACCOUNT is not null"),
                  {FHeader.ARInvoiceID});
    for (; !q.Eof(); q.Next())
        for (TARInvoiceLine& l : FLines)
            if (l.Seq == q.Fields(0).AsInteger()) {
                l.DPAccount = q.Fields(1).AsString();
                l.SalesAccount = l.DPAccount;
            }
    q.Close();
    ExecSQLValues(q, QStringLiteral("select SEQ, QUOTEID, QUOTESEQ from ARINVDET where ARINVOICEID = ? and QUOTEID is "
                                    "not null"),
                  {FHeader.ARInvoiceID});
    for (; !q.Eof(); q.Next())
        for (TARInvoiceLine& l : FLines)
            if (l.Seq == q.Fields(0).AsInteger()) {
                l.QuoteID = q.Fields(1).AsInteger();
                l.QuoteSeq = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
            }
    q.Close();
}

void TdmARInvoice::WriteQuotationLinks()
{
    QSet<int> quotes;
    TIBSQL& q = Statement("quotation links");
    // The kind of link and the shipping are written with the header row.
    for (const TARInvoiceLine& l : FLines) {
        if (l.DPAccount.isEmpty())
            continue;
        ExecSQLValues(q, QStringLiteral("update ARINVDET set DPACCOUNT = ? where ARINVOICEID = ? and SEQ = ?"),
                      {l.DPAccount, FHeader.ARInvoiceID, l.Seq});
        q.Close();
    }
    for (const TARInvoiceLine& l : FLines) {
        if (l.QuoteID <= 0)
            continue;
        quotes.insert(l.QuoteID);
        ExecSQLValues(q, QStringLiteral("update ARINVDET set QUOTEID = ?, QUOTESEQ = ? where ARINVOICEID = ? and SEQ = ?"),
                      {l.QuoteID, l.QuoteSeq, FHeader.ARInvoiceID, l.Seq});
        q.Close();
    }
    for (const TARInvoiceLine& l : FStoredLines)
        if (l.QuoteID > 0)
            quotes.insert(l.QuoteID);
    for (int id : quotes) {
        ExecSQLValues(q, QStringLiteral("update QUOTATIONDET d set d.QTYSHIP = (select TOTALUSED from "
                                        "GET_QTY_QUOTE(d.QUOTEID, d.SEQ)) / iif(coalesce(d.UNITRATIO, 0) = 0, 1, "
                                        "d.UNITRATIO) where d.QUOTEID = ?"),
                      {id});
        q.Close();
        UpdateQuotationProceed(q, id);
    }
}

void TdmARInvoice::LockGivenBackDocuments()
{
    TIBSQL& q = *FSQL;
    QSet<int> held;
    for (const TARInvoiceLine& l : FLines)
        held.insert(l.DOID);
    for (const TARInvoiceLine& l : FStoredLines) {
        if (l.DOID <= 0 || held.contains(l.DOID))
            continue;
        held.insert(l.DOID);
        if (!FPoster.LockRecord(q, l.DOID, true))
            throw Exception(MSG_CANNOT_LOCKED.Text());
    }
    QSet<int> quotes;
    // The quotations' poster is made only for an invoice that has quotations to hold.
    std::optional<TPost_Quotation> lock;
    for (const std::vector<TARInvoiceLine>* lines : {&FLines, &FStoredLines})
        for (const TARInvoiceLine& l : *lines) {
            if (l.QuoteID <= 0 || quotes.contains(l.QuoteID))
                continue;
            quotes.insert(l.QuoteID);
            if (!lock)
                lock.emplace();
            if (!lock->LockRecord(q, l.QuoteID, true)) {
                const QString number =
                    SelectText(q, QStringLiteral("select QUOTENO from QUOTATION where QUOTEID = ?"), {l.QuoteID});
                throw Exception(Format(MSG_QUOTATION_BEING_EDITED.Text(), {number}));
            }
        }
}

void TdmARInvoice::TakeShipping(int id, bool fromOrder)
{
    TIBSQL& q = Statement("shipping");
    ExecSQLValues(q, fromOrder ? QStringLiteral("select SHIPTO1, SHIPTO2, SHIPTO3, SHIPTO4, SHIPTO5, SHIPVIA, FOB, PONO, "
                                                "SALESMANID, TERMS, ESTSHIPDATE, null from SO where SOID = ?")
                               : QStringLiteral("select SHIPTO1, SHIPTO2, SHIPTO3, SHIPTO4, SHIPTO5, SHIPVIA, FOB, "
                                                "PURCHASEORDERNO, SALESMANID, TERMSID, INVOICEDATE, DESCRIPTION from "
                                                "ARINV where ARINVOICEID = ?"),
                  {id});
    if (!q.Eof()) {
        // Each value the source has replaces the invoice's; the last document copied wins.
        for (int k = 0; k < 5; ++k)
            if (!q.Fields(k).AsString().isEmpty())
                FHeader.ShipTo[k] = q.Fields(k).AsString();
        if (!q.Fields(5).IsNull())
            FHeader.ShipVia = q.Fields(5).AsInteger();
        if (!q.Fields(6).AsString().isEmpty())
            FHeader.FOB = q.Fields(6).AsString();
        if (!q.Fields(7).AsString().isEmpty())
            FHeader.PurchaseOrderNo = q.Fields(7).AsString();
        // The salesman and terms of the order, and when the goods went (or are to go).
        if (TSalesFields::IntOf(q, 8) > 0)
            FHeader.SalesmanID = TSalesFields::IntOf(q, 8);
        if (TSalesFields::IntOf(q, 9) > 0)
            FHeader.TermsID = TSalesFields::IntOf(q, 9);
        if (!q.Fields(10).IsNull()) {
            FHeader.HasShipDate = true;
            FHeader.ShipDate = q.Fields(10).AsDateTime();
        }
        if (!fromOrder && !q.Fields(11).AsString().isEmpty())
            FHeader.Description = q.Fields(11).AsString();
    }
    q.Close();
}

void TdmARInvoice::CopyRMAActions(const std::vector<int>& actionIDs)
{
    TIBSQL& q = *FSQL;
    struct TComponent {
        int ActionID = 0;
        QString ActivityNo;
        int Seq = 0;
        QString ItemNo;
        Currency Quantity;      // in base units
        QString Unit;
        Currency UnitRatio = Currency(1);
    };
    auto cur = [&q](int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); };
    bool added = false;
    for (const int actionID : actionIDs) {
        const int customer = SelectInteger(q, QStringLiteral("select coalesce(max(m.CUSTOMERID), 0) from ACTIONACTIVITY r "
                                                             "join RMA m on m.RMAID = r.RMAID where r.ACTIONACTIVITYID = ?"),
                                           {actionID});
        TakeSourceCustomer(customer);
        std::vector<TComponent> components;
        ExecSQLValues(q, QStringLiteral("select r.ACTIONACTIVITYID, r.ACTIVITYNO, a.SEQ, a.ITEMNO, a.QUANTITY, a.UNIT, "
                                        "a.UNITRATIO from RMACOMPONENTUSED a inner join ACTIONACTIVITY r on "
                                        "r.ACTIONACTIVITYID = a.ACTIONACTIVITYID where a.ACTIONACTIVITYID = ? "
                                        "order by a.ACTIONACTIVITYID, a.SEQ"),
                      {actionID});
        for (; !q.Eof(); q.Next()) {
            TComponent c;
            c.ActionID = q.Fields(0).AsInteger();
            c.ActivityNo = q.Fields(1).AsString();
            c.Seq = q.Fields(2).AsInteger();
            c.ItemNo = q.Fields(3).AsString();
            c.UnitRatio = cur(6).Raw() > 0 ? cur(6) : Currency(1);
            c.Quantity = cur(4) * c.UnitRatio;
            c.Unit = q.Fields(5).AsString().trimmed();
            components.push_back(c);
        }
        q.Close();
        if (components.empty())
            continue;
        BeginEdit();
        // The action is held until the transaction ends; one another clerk is editing is passed over.
        TPost_ActionActivity lock;
        if (!lock.LockRecord(q, actionID, true)) {
            if (OnInformUser)
                OnInformUser(Format(MSG_RMA_ACTION_BEING_EDITED.Text(), {components.front().ActivityNo}));
            continue;
        }
        for (const TComponent& c : components) {
            // What other invoices billed of the component (this one's stored lines are counted from
            // the lines it holds now).
            Currency open = c.Quantity - [&] {
                ExecSQLValues(q, QStringLiteral("select sum(QUANTITY * iif(coalesce(UNITRATIO, 0) = 0, 1, UNITRATIO)) from "
                                                "ARINVDET where ACTIONACTIVITYID = ? and RMACOMPONENTSEQ = ? and "
                                                "ARINVOICEID <> ?"),
                              {c.ActionID, c.Seq, FHeader.ARInvoiceID});
                const Currency billed = cur(0);
                q.Close();
                return billed;
            }();
            for (const TARInvoiceLine& l : FLines)
                if (l.ActionActivityID == c.ActionID && l.RMAComponentSeq == c.Seq)
                    open -= l.Quantity * l.UnitRatio;
            if (open.Raw() <= 0)
                continue;
            const int i = AppendLine(c.ItemNo);
            // The component's unit when the item has it and the rest is a whole number of it;
            // otherwise the item's first unit.
            Currency quantity = open;
            if (!c.Unit.isEmpty() && c.Unit != FLines[size_t(i)].ItemUnit && open / c.UnitRatio * c.UnitRatio == open) {
                const Currency firstUnitPrice = FLines[size_t(i)].BrutoUnitPrice;
                try {
                    SetLineUnit(i, c.Unit);
                    TARInvoiceLine& l = FLines[size_t(i)];
                    quantity = open / CurrOrOne(l.UnitRatio);
                    l.BrutoUnitPrice = firstUnitPrice * l.UnitRatio;
                } catch (const Exception&) {
                    // a unit the item no longer has: the first unit stays
                }
            }
            SetLineQuantity(i, quantity);
            FLines[size_t(i)].ActionActivityID = c.ActionID;
            FLines[size_t(i)].RMAComponentSeq = c.Seq;
            added = true;
        }
    }
    if (added)
        Recompute();
}

// What a service action's component has left to bill for the line: the component's quantity
// less what other invoices billed of it and what the other lines of this invoice bill (not the
// line `self`), in base units.
Currency TdmARInvoice::RMAOutstanding(const TARInvoiceLine& l, int self)
{
    TIBSQL& q = Statement("component outstanding");
    ExecSQLValues(q, QStringLiteral("select coalesce(max(a.QUANTITY * iif(coalesce(a.UNITRATIO, 0) = 0, 1, a.UNITRATIO)), 0), "
                                    "(select coalesce(sum(i.QUANTITY * iif(coalesce(i.UNITRATIO, 0) = 0, 1, i.UNITRATIO)), 0) "
                                    "from ARINVDET i where i.ACTIONACTIVITYID = ? and i.RMACOMPONENTSEQ = ? and "
                                    "i.ARINVOICEID <> ?) from RMACOMPONENTUSED a where a.ACTIONACTIVITYID = ? and a.SEQ = ?"),
                  {l.ActionActivityID, l.RMAComponentSeq, FHeader.ARInvoiceID, l.ActionActivityID, l.RMAComponentSeq});
    Currency left;
    if (!q.Eof())
        left = (q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency()) -
               (q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency());
    q.Close();
    return LeftAfterOtherLines(left, self, [&l](const TARInvoiceLine& other) {
        return other.ActionActivityID == l.ActionActivityID && other.RMAComponentSeq == l.RMAComponentSeq;
    });
}

void TdmARInvoice::CheckRMAQuantity(const TARInvoiceLine& l, int self)
{
    // A component billed past its quantity elsewhere leaves nothing, not less than nothing.
    RefuseOverLeft(l, std::max(RMAOutstanding(l, self), Currency()));
}

// The service actions whose components the invoice now bills more of than it had stored are held
// until the transaction ends, and what each component has left is read again now that no other
// clerk can bill it meanwhile.
void TdmARInvoice::LockRMAComponents()
{
    TIBSQL& q = *FSQL;
    std::map<std::pair<int, int>, Currency> stored, now;
    for (const TARInvoiceLine& l : FStoredLines)
        if (l.ActionActivityID > 0)
            stored[{l.ActionActivityID, l.RMAComponentSeq}] += l.Quantity * l.UnitRatio;
    for (const TARInvoiceLine& l : FLines)
        if (l.ActionActivityID > 0)
            now[{l.ActionActivityID, l.RMAComponentSeq}] += l.Quantity * l.UnitRatio;
    QSet<int> held;
    TPost_ActionActivity lock;
    for (const auto& [key, quantity] : now) {
        const auto before = stored.find(key);
        if ((before != stored.end() && quantity <= before->second) || held.contains(key.first))
            continue;
        held.insert(key.first);
        if (!lock.LockRecord(q, key.first, true))
            throw Exception(Format(MSG_RMA_ACTION_BEING_EDITED.Text(),
                                   {SelectText(q, QStringLiteral("select ACTIVITYNO from ACTIONACTIVITY where "
                                                                 "ACTIONACTIVITYID = ?"),
                                               {key.first})}));
    }
    for (int i = 0; i < int(FLines.size()); ++i) {
        const TARInvoiceLine& l = FLines[size_t(i)];
        if (l.ActionActivityID > 0 && held.contains(l.ActionActivityID))
            CheckRMAQuantity(l, i);
    }
}

// The freight and cash discount of the orders the invoice bills, each order's in the share of
// its amount the invoice's lines from it bill (all of it once they bill the whole order). Set
// as they come: the discount is not held against a subtotal still being filled.
void TdmARInvoice::TakeFreightAndDiscountFromOrders()
{
    if (FDeliveryOrder)
        return;
    std::vector<int> orders;
    for (const TARInvoiceLine& l : FLines)
        if (l.SOID > 0 && std::find(orders.begin(), orders.end(), l.SOID) == orders.end())
            orders.push_back(l.SOID);
    if (orders.empty()) {
        // The last line taken from an order is gone: so are the order's freight and discount.
        if (std::exchange(FFreightFromOrders, false)) {
            BeginEdit();
            FHeader.Freight = Currency();
            FHeader.CashDiscount = Currency();
        }
        return;
    }
    FFreightFromOrders = true;
    Currency freight, discount;
    QString freightAccount;
    TIBSQL& q = Statement("order freight");
    for (const int soID : orders) {
        ExecSQLValues(q, QStringLiteral("Select coalesce(Freight, 0), coalesce(CashDiscount, 0), coalesce(InvAmount, 0), "
                                        "FREIGHTACCNT from SO where SOId = ?"),
                      {soID});
        if (q.Eof()) {
            q.Close();
            continue;
        }
        const Currency orderFreight = CurOf(q, 0);
        const Currency orderDiscount = CurOf(q, 1);
        const Currency invAmount = CurOf(q, 2);
        const QString account = q.Fields(3).IsNull() ? QString() : q.Fields(3).AsString();
        q.Close();
        if (orderFreight.Raw() == 0 && orderDiscount.Raw() == 0)
            continue;
        Currency billed;
        for (const TARInvoiceLine& l : FLines) {
            if (l.SOID != soID)
                continue;
            const QString formula = l.ItemDiscPC.trimmed();
            const Currency off = formula.isEmpty() || formula == QLatin1String("0")
                                     ? Currency()
                                     : ExactToCurrency(CalcDiscountFormula(formula, 4, l.BrutoUnitPrice));
            billed += l.Quantity * (l.BrutoUnitPrice - off);
        }
        const Currency whole = CurrOrOne(invAmount);
        const auto share = [&](Currency value) {
            return invAmount <= billed ? value : RawRatio({value.Raw(), billed.Raw()}, {whole.Raw()}, TRounding::HalfEven);
        };
        if (orderFreight.Raw() != 0) {
            freight += share(orderFreight);
            if (freightAccount.isEmpty())
                freightAccount = account;
        }
        if (orderDiscount.Raw() != 0)
            discount += share(orderDiscount);
    }
    BeginEdit();
    FHeader.Freight = freight;
    if (FHeader.FreightAccount.isEmpty())
        FHeader.FreightAccount = freightAccount;
    FHeader.CashDiscount = discount;
}
