// Reading the old file's sales rows, shared by the sales steps of a cut-off: its fields, the
// head of a carried invoice, and the lines a carried document was written with.

#pragma once

#include "transfer/CutOffContext.h"
#include "transfer/CutOffSales.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include <QtCore/QDate>
#include <QtCore/QHash>
#include <vector>

namespace {

inline int CutOffInt(TIBSQL& q, int field)
{
    return q.Fields(field).IsNull() ? 0 : q.Fields(field).AsInteger();
}

inline QString CutOffText_(TIBSQL& q, int field)
{
    return q.Fields(field).IsNull() ? QString() : q.Fields(field).AsString().trimmed();
}

inline QDate CutOffDate(TIBSQL& q, int field)
{
    return q.Fields(field).IsNull() ? QDate() : q.Fields(field).AsDateTime().ToQDate();
}

inline Currency CutOffRate(TIBSQL& q, int field)
{
    const Currency rate = q.Fields(field).IsNull() ? Currency(1) : q.Fields(field).AsCurrency();
    return rate.Raw() == 0 ? Currency(1) : rate;
}

// The columns of an old invoice a carried one takes, and where they come from (the owing at the
// date bound first): read by ReadCarriedInvoice.
#define CUTOFF_INVOICE_HEAD \
    "i.ARInvoiceId, i.InvoiceNo, i.CustomerId, p.CurrencyId, p.Name, i.InvoiceDate, i.SalesmanId, i.WarehouseId, i.Description, " \
    "i.Rate, i.FiscalRate, i.TermsId, i.PurchaseOrderNo, i.ShipTo1, i.ShipTo2, i.ShipTo3, i.ShipTo4, i.ShipTo5, i.ShipVia, i.FOB, " \
    "i.TemplateId, i.ARAccount, coalesce(i.CustomerIsTaxable, 0), i.Tax1Id, i.Tax2Id, coalesce(i.InclusiveTax, 0), i.TaxFormNumber, " \
    "i.ShipDate, i.TaxDate, coalesce(i.RecurringId, (select first 1 r.Id from RecurringDetail r where r.InvoiceId = i.ARInvoiceId))"

inline void ReadCarriedInvoice(TIBSQL& q, TCutOffInvoiceSource& s)
{
    s.OldId = q.Fields(0).AsInteger();
    s.InvoiceNo = CutOffText_(q, 1);
    s.CustomerId = q.Fields(2).AsInteger();
    s.CurrencyId = CutOffInt(q, 3);
    s.CustomerName = CutOffText_(q, 4);
    s.InvoiceDate = CutOffDate(q, 5);
    s.SalesmanId = CutOffInt(q, 6);
    s.WarehouseId = q.Fields(7).IsNull() ? -1 : q.Fields(7).AsInteger();
    s.Description = CutOffText_(q, 8);
    s.Rate = CutOffRate(q, 9);
    s.FiscalRate = CutOffRate(q, 10);
    s.TermsId = CutOffInt(q, 11);
    s.PurchaseOrderNo = CutOffText_(q, 12);
    for (int i = 0; i < 5; ++i)
        s.ShipTo[i] = CutOffText_(q, 13 + i);
    s.ShipVia = CutOffInt(q, 18);
    s.FOB = CutOffText_(q, 19);
    s.TemplateId = CutOffInt(q, 20);
    s.ARAccount = CutOffText_(q, 21);
    s.CustomerIsTaxable = CutOffInt(q, 22) == 1;
    s.Tax1Id = CutOffInt(q, 23);
    s.Tax2Id = CutOffInt(q, 24);
    s.InclusiveTax = CutOffInt(q, 25) == 1;
    s.TaxFormNumber = CutOffText_(q, 26);
    s.ShipDate = CutOffDate(q, 27);
    s.TaxDate = CutOffDate(q, 28);
    s.RecurringId = CutOffInt(q, 29);
    s.Owing = q.Fields(30).AsCurrency();
    s.OwingDC = q.Fields(31).AsCurrency();
}

// The recurring schedule's rows the old invoice was made for, at its copy.
inline void CarryRecurringLink(TReffCutOff& c, const TCutOffInvoiceSource& s, int newId)
{
    if (s.RecurringId <= 0)
        return;
    TIBSQL& q = c.NewSQL();
    ExecSQLValues(q, QStringLiteral("update RecurringDetail set InvoiceId = ? where Id = ? and InvoiceId = ?"), {newId, s.RecurringId, s.OldId});
    q.Close();
}

// The first member line of the item, not taken yet, that the module put under the line of the
// old grouping item line groupSeq (the old line's number to the module's line in groupLines);
// -1 when there is none (the group line copied otherwise, or its members changed since).
template <class Module>
int MemberLineOfGroup(Module& dm, const QHash<int, int>& groupLines, const std::vector<bool>& kept, int groupSeq, const QString& item)
{
    const auto group = groupLines.constFind(groupSeq);
    if (group == groupLines.constEnd())
        return -1;
    const int seq = dm.Line(*group).Seq;
    for (int k = *group + 1; k < dm.LineCount(); ++k) {
        const auto& m = dm.Line(k);
        if (m.GroupSeq != seq)
            break;
        if (m.ItemNo.trimmed() == item && (k >= int(kept.size()) || !kept[size_t(k)]))
            return k;
    }
    return -1;
}

inline QString CarriedLineKey(const QString& table, const QString& number, int oldSeq)
{
    return QStringLiteral("%1|%2|%3").arg(table, number).arg(oldSeq);
}

} // namespace
