// The sales invoice module: the delivery orders and sales orders it bills, what each of their
// lines has left, and the lines copied from them.

#include "ARInvoiceDM.h"
#include "ARInvoiceDMInternal.h"
#include "SalesHelpers.h"

#include "core/ARInvoiceAmounts.h"

#include "core/DocumentColumns.h"
#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityQuery.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QSet>
#include <algorithm>
#include <map>

using namespace ProjectResourceString;
using namespace SalesAmounts;
using namespace DocumentColumns;

Currency TdmARInvoice::DOOutstanding(const TARInvoiceLine& l, int self)
{
    TIBSQL& q = Statement("delivery outstanding");
    // What the delivery line delivered, less what other invoices billed of it and what sales
    // returns of the delivery order took back.
    ExecSQLValues(q, QStringLiteral("select coalesce(o.QUANTITY * o.UNITRATIO, 0), (select coalesce(sum(i.QUANTITY * "
                                    "i.UNITRATIO), 0) from ARINVDET i where i.DOID = o.ARINVOICEID and i.DOSEQ = o.SEQ "
                                    "and i.ARINVOICEID <> ?), (select coalesce(sum(cast(r.QUANTITY * "
                                    "iif(coalesce(r.UNITRATIO, 0) = 0, 1, r.UNITRATIO) as numeric(18, 4))), 0) from "
                                    "ARREFDET r where r.INVDO = o.ARINVOICEID and r.INVOICESEQ = o.SEQ) from ARINVDET o "
                                    "where o.ARINVOICEID = ? and o.SEQ = ?"),
                  {FHeader.ARInvoiceID, l.DOID, l.DOSeq});
    Currency left;
    if (!q.Eof())
        left = CurOf(q, 0) - CurOf(q, 1) - CurOf(q, 2);
    q.Close();
    return LeftAfterOtherLines(left, self, [&l](const TARInvoiceLine& other) {
        return other.DOID == l.DOID && other.DOSeq == l.DOSeq;
    });
}

Currency TdmARInvoice::LeftAfterOtherLines(Currency left, int self,
                                           const std::function<bool(const TARInvoiceLine&)>& billsTheSame) const
{
    for (int j = 0; j < int(FLines.size()); ++j) {
        const TARInvoiceLine& other = FLines[size_t(j)];
        if (j != self && billsTheSame(other))
            left -= other.Quantity * other.UnitRatio;
    }
    return left;
}

void TdmARInvoice::RefuseOverLeft(const TARInvoiceLine& l, Currency left)
{
    if (l.Quantity * l.UnitRatio <= left)
        return;
    const Currency shown = left / CurrOrOne(l.UnitRatio);
    throw Exception(Format(MSG_QTYALLOWINWOE.Text(),
                           {FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), shown.Raw(), FormatSettings()) +
                            QLatin1Char(' ') + l.ItemUnit}));
}

void TdmARInvoice::CheckDOQuantity(const TARInvoiceLine& l, int self) { RefuseOverLeft(l, DOOutstanding(l, self)); }

// The delivery orders the invoice bills are held until the transaction ends, and what each of
// their lines has left to bill is read again now that no other clerk can bill it meanwhile.
void TdmARInvoice::LockDeliveryOrders()
{
    QSet<int> held;
    for (const TARInvoiceLine& l : FLines) {
        if (l.DOID <= 0 || held.contains(l.DOID))
            continue;
        held.insert(l.DOID);
        if (!FPoster.LockRecord(*FSQL, l.DOID, true))
            throw Exception(MSG_CANNOT_LOCKED.Text());
    }
    for (int i = 0; i < int(FLines.size()); ++i)
        if (FLines[size_t(i)].DOID > 0)
            CheckDOQuantity(FLines[size_t(i)], i);
}

// The cost the delivery order took out of stock for the part of its line billed here.
Currency TdmARInvoice::DOLineCost(const TARInvoiceLine& l, Currency baseQty)
{
    return StoredHistoryCost(l.DOItemHistID, baseQty);
}

Currency TdmARInvoice::StoredHistoryCost(int itemHistID, Currency baseQty)
{
    TIBSQL& q = Statement("delivery cost");
    ExecSQLValues(q, QStringLiteral("select coalesce(h.COST, 0), coalesce(h.COSTAVR, h.COST, 0), coalesce(h.QUANTITY, 0), "
                                    "(select first 1 RESERVED3 from COMPANY) from ITEMHIST h where h.ITEMHISTID = ?"),
                  {itemHistID});
    Currency cost;
    if (!q.Eof()) {
        const Currency rowCost = CurOf(q, 0), average = CurOf(q, 1), rowQty = CurOf(q, 2);
        if (q.Fields(3).AsString().trimmed() == QLatin1String("FIFO") && rowQty.Raw() != 0)
            cost = RawRatio({rowCost.Raw(), baseQty.Raw()}, {-rowQty.Raw()}, TRounding::HalfAway);
        else
            cost = RawRatio({average.Raw(), baseQty.Raw()}, {Currency::Scale}, TRounding::HalfAway);
    }
    q.Close();
    return cost;
}

// The orders the invoice takes from, and those its removed lines give back to: the save
// rewrites what each of them shipped.
void TdmARInvoice::LockSalesOrders()
{
    QSet<int> held;
    for (const std::vector<TARInvoiceLine>* lines : {&FLines, &FStoredLines})
        for (const TARInvoiceLine& l : *lines) {
            if (l.SOID <= 0 || held.contains(l.SOID))
                continue;
            held.insert(l.SOID);
            LockSalesOrder(*FSQL, l.SOID);
        }
}

void TdmARInvoice::LockSalesOrder(TIBSQL& q, int soID)
{
    if (FOrderPoster.LockRecord(q, soID, true))
        return;
    const QString number = SelectText(q, QStringLiteral("select SONO from SO where SOID = ?"), {soID});
    throw Exception(Format(MSG_PI_ORDER_BEING_EDITED.Text(), {number}));
}

// What of a sales-order line no invoice or delivery took yet, less this invoice's lines on it.
Currency TdmARInvoice::SOOutstanding(const TARInvoiceLine& l)
{
    TIBSQL& q = Statement("order outstanding");
    ExecSQLValues(q, QStringLiteral("select s.QUANTITY * coalesce(s.UNITRATIO, 1), (select coalesce(sum(i.QUANTITY * "
                                    "i.UNITRATIO), 0) from ARINVDET i where i.SOID = s.SOID and i.SOSEQ = s.SEQ and "
                                    "i.DOID is null and i.ARINVOICEID <> ?) from SODET s where s.SOID = ? and s.SEQ = ?"),
                  {FHeader.ARInvoiceID, l.SOID, l.SOSeq});
    Currency left;
    if (!q.Eof())
        left = CurOf(q, 0) - CurOf(q, 1);
    q.Close();
    for (const TARInvoiceLine& other : FLines)
        if (other.SOID == l.SOID && other.SOSeq == l.SOSeq && other.DOID <= 0)
            left -= other.Quantity * other.UnitRatio;
    return left;
}

void TdmARInvoice::CopySalesOrder(int soID)
{
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select CUSTOMERID from SO where SOID = ?"), {soID});
    const int customer = q.Eof() ? 0 : IntOf(q, 0);
    q.Close();
    TakeSourceCustomer(customer);
    BeginEdit();
    LockSalesOrder(q, soID);
    TakeShipping(soID, true);
    ExecSQLValues(q, QStringLiteral("select s.SEQ, s.ITEMNO, s.ITEMOVDESC, s.ITEMUNIT, s.UNITRATIO, s.UNITPRICE, s.DISCPC, "
                                    "s.TAXCODES, s.DEPTID, s.PROJECTID, s.GROUPSEQ, s.ITEMRESERVED1, s.ITEMRESERVED2, s.ITEMRESERVED3, "
                                    "s.ITEMRESERVED4, s.ITEMRESERVED5, s.ITEMRESERVED6, s.ITEMRESERVED7, s.ITEMRESERVED8, "
                                    "s.ITEMRESERVED9, s.ITEMRESERVED10 from SODET s join ITEM i on i.ITEMNO = s.ITEMNO "
                                    "where s.SOID = ? and coalesce(s.CLOSED, 0) = 0 and coalesce(i.SUSPENDED, 0) = 0 "
                                    "order by s.SEQ"),
                  {soID});
    std::vector<TARInvoiceLine> taken;
    for (; !q.Eof(); q.Next()) {
        TARInvoiceLine l;
        l.Seq = 0; // not new: the item's proposals are not taken
        l.SOSeq = q.Fields(0).AsInteger();
        l.ItemNo = q.Fields(1).AsString();
        l.Description = q.Fields(2).AsString();
        l.ItemUnit = q.Fields(3).AsString();
        l.UnitRatio = q.Fields(4).IsNull() ? Currency(1) : q.Fields(4).AsCurrency();
        l.BrutoUnitPrice = CurOf(q, 5);
        l.ItemDiscPC = q.Fields(6).AsString();
        l.TaxCodes = q.Fields(7).AsString().trimmed();
        l.DeptID = IntOf(q, 8);
        l.ProjectID = IntOf(q, 9);
        l.GroupSeq = IntOf(q, 10);   // the order's, until the line has its own number
        for (int k = 0; k < 10; ++k)
            l.Reserved[k] = q.Fields(11 + k).IsNull() ? QString() : q.Fields(11 + k).AsString();
        l.SOID = soID;
        taken.push_back(l);
    }
    q.Close();
    std::map<int, int> groups;
    TARInvoice ask;
    TIBSQL& open = Statement("order open");
    for (TARInvoiceLine& l : taken) {
        const Currency ratio = l.UnitRatio;
        LoadItem(l);
        l.UnitRatio = ratio;
        TakeItemWarehouse(l);
        // What the order line has open (what stored invoices and deliveries, this document's
        // stored lines among them, took counted off), less what this document's lines take of
        // it beyond what it had stored. A service all taken is not billed once more.
        Currency left;
        ask.SalesOrderLineOpenQty(open, soID, l.SOSeq, &left);
        for (const TARInvoiceLine& other : FLines)
            if (other.SOID == soID && other.SOSeq == l.SOSeq && other.DOID <= 0)
                left -= other.Quantity * other.UnitRatio;
        for (const TARInvoiceLine& other : FStoredLines)
            if (other.SOID == soID && other.SOSeq == l.SOSeq && other.DOID <= 0)
                left += other.Quantity * other.UnitRatio;
        if (left.Raw() <= 0)
            continue;
        l.Quantity = left / CurrOrOne(l.UnitRatio);
        // A rest that no number of the order's unit gives exactly (one of a box of three gone)
        // is taken in the item's first unit, at the order's price for that unit.
        if (l.Quantity * CurrOrOne(l.UnitRatio) != left) {
            l.ItemUnit = FItemInfo.Unit1;
            l.BrutoUnitPrice = l.BrutoUnitPrice / CurrOrOne(l.UnitRatio);
            l.UnitRatio = Currency(1);
            l.Quantity = left;
        }
        l.Seq = FNextSeq++;
        MapCopiedGroup(groups, l, l.SOSeq, l.GroupSeq);
        PriceLine(l);
        FLines.push_back(l);
    }
    TakeFreightAndDiscountFromOrders();
    Recompute();
    // The order's down payments pay the invoice billing it.
    if (!FDeliveryOrder)
        UseDPOfOrders({soID}, false);
}

void TdmARInvoice::CopyDeliveryOrders(const std::vector<int>& doIDs)
{
    TIBSQL& q = *FSQL;
    std::vector<int> copied;
    for (int doID : doIDs) {
        // One another clerk holds is told and passed over; the others are billed.
        if (!FDeliveryOrder && !FPoster.LockRecord(q, doID, true)) {
            const QString text = Format(MSG_PI_INVOICE_BEING_EDITED.Text(),
                                        {SelectText(q, QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = ?"), {doID})});
            if (!OnInformUser)
                throw Exception(text);
            OnInformUser(text);
            continue;
        }
        CopyDeliveryOrderLines(doID);
        copied.push_back(doID);
    }
    TakeDeliveryHeader(copied);
}

void TdmARInvoice::CopyDeliveryOrder(int doID)
{
    CopyDeliveryOrderLines(doID);
    TakeDeliveryHeader({doID});
}

// The warehouse of the last delivery order billed (one still in use), and its tax treatment: taxes when a
// delivery order or a sales order it delivered carries them (or a down payment used does),
// included when one of them includes them. A delivery order made here holds no taxes of its
// own, so one that neither carries taxes nor delivered an order leaves the invoice's as they are.
void TdmARInvoice::TakeDeliveryHeader(const std::vector<int>& doIDs)
{
    if (FDeliveryOrder || doIDs.empty())
        return;
    TIBSQL& q = *FSQL;
    bool told = false, taxable = false, inclusive = false;
    int warehouse = 0;
    for (int doID : doIDs) {
        // A warehouse suspended since is not taken: the invoice keeps its own.
        ReadOneRow(q, QStringLiteral("select coalesce(a.CUSTOMERISTAXABLE, 0), coalesce(a.INCLUSIVETAX, 0), "
                                     "iif(coalesce(w.SUSPENDED, 0) = 1, 0, coalesce(a.WAREHOUSEID, 0)) from ARINV a "
                                     "left join WAREHS w on w.WAREHOUSEID = a.WAREHOUSEID where a.ARINVOICEID = ?"),
                   {doID});
        if (!q.Eof()) {
            if (IntOf(q, 0) == 1)
                told = taxable = true;
            inclusive = inclusive || IntOf(q, 1) == 1;
            if (IntOf(q, 2) > 0)
                warehouse = IntOf(q, 2);
        }
        q.Close();
        ReadOneRow(q, QStringLiteral("select count(*), coalesce(max(coalesce(s.CUSTOMERISTAXABLE, 0)), 0), "
                                     "coalesce(max(coalesce(s.TAXINCLUSIVE, 0)), 0) from SO s where s.SOID in (select "
                                     "d.SOID from ARINVDET d where d.ARINVOICEID = ? and d.SOID is not null)"),
                   {doID});
        if (!q.Eof() && IntOf(q, 0) > 0) {
            told = true;
            taxable = taxable || IntOf(q, 1) == 1;
            inclusive = inclusive || IntOf(q, 2) == 1;
        }
        q.Close();
    }
    if (warehouse > 0)
        FHeader.WarehouseID = warehouse;
    if (told) {
        const bool withTax = taxable || std::any_of(FDPUses.begin(), FDPUses.end(),
                                                    [](const TARInvoiceDPUse& d) { return d.CustomerIsTaxable; });
        if (withTax != FHeader.CustomerIsTaxable)
            SetCustomerIsTaxable(withTax);
    }
    if (inclusive && FHeader.CustomerIsTaxable && !FHeader.InclusiveTax)
        SetInclusiveTax(true);
}

void TdmARInvoice::CopyDeliveryOrderLines(int doID)
{
    if (FDeliveryOrder)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {TypeSalesInvoice.Text()}));
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select CUSTOMERID from ARINV where ARINVOICEID = ? and DELIVERYORDER = 1"), {doID});
    const int customer = q.Eof() ? 0 : IntOf(q, 0);
    q.Close();
    TakeSourceCustomer(customer);
    BeginEdit();
    if (!FPoster.LockRecord(q, doID, true))
        throw Exception(Format(MSG_PI_INVOICE_BEING_EDITED.Text(),
                               {SelectText(q, QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = ?"), {doID})}));
    TakeShipping(doID, false);
    ExecSQLValues(q, QStringLiteral("select d.SEQ, d.ITEMNO, d.ITEMOVDESC, d.QUANTITY, d.ITEMUNIT, d.UNITRATIO, "
                                    "d.BRUTOUNITPRICE, d.ITEMDISCPC, d.TAXCODES, d.WAREHOUSEID, d.DEPTID, d.PROJECTID, "
                                    "d.ITEMHISTID, d.GROUPSEQ, d.QTYCONTROL from ARINVDET d where d.ARINVOICEID = ? order by d.SEQ"),
                  {doID});
    std::vector<TARInvoiceLine> taken;
    for (; !q.Eof(); q.Next()) {
        TARInvoiceLine l;
        l.Seq = 0; // not new: the item's proposals are not taken
        l.DOSeq = q.Fields(0).AsInteger();
        l.ItemNo = q.Fields(1).AsString();
        l.Description = q.Fields(2).AsString();
        l.Quantity = CurOf(q, 3);
        l.ItemUnit = q.Fields(4).AsString();
        l.UnitRatio = q.Fields(5).IsNull() ? Currency(1) : q.Fields(5).AsCurrency();
        l.BrutoUnitPrice = CurOf(q, 6);
        l.ItemDiscPC = q.Fields(7).AsString();
        l.TaxCodes = q.Fields(8).AsString();
        l.WarehouseID = DocumentFields::WarehouseOf(q, 9);
        l.DeptID = IntOf(q, 10);
        l.ProjectID = IntOf(q, 11);
        l.DOItemHistID = IntOf(q, 12);
        l.GroupSeq = IntOf(q, 13);   // the delivery's, until the line has its own number
        l.QtyControl = CurOf(q, 14);
        l.DOID = doID;
        taken.push_back(l);
    }
    q.Close();
    std::map<int, int> groups;
    for (TARInvoiceLine& l : taken) {
        const Currency ratio = l.UnitRatio;
        LoadItem(l);
        l.UnitRatio = ratio;
        const Currency left = DOOutstanding(l, -1);
        if (left.Raw() <= 0)
            continue;
        // The control quantity in the share of the delivered quantity the invoice bills.
        const Currency delivered = l.Quantity;
        l.Quantity = left / CurrOrOne(l.UnitRatio);
        if (delivered.Raw() != 0)
            l.QtyControl = RawRatio({l.QtyControl.Raw(), l.Quantity.Raw()}, {delivered.Raw()},
                                    RoundingPolicy::SalesIntermediate);
        l.Seq = FNextSeq++;
        MapCopiedGroup(groups, l, l.DOSeq, l.GroupSeq);
        PriceLine(l);
        FLines.push_back(l);
    }
    TakeFreightAndDiscountFromOrders();
    Recompute();
    // The down payments of the orders it delivered pay the invoice, unless already used here.
    UseDPOfDeliveredOrders(doID);
}
