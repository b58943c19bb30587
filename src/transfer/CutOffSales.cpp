#include "transfer/CutOffSales.h"
#include "transfer/CutOffProjects.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityItem.h"
#include "core/UtilityQuery.h"
#include "transfer/CutOffContext.h"
#include "transfer/CutOffOpeningLine.h"
#include "transfer/CutOffText.h"
#include "inventory/AdjustItemDM.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARPaymentDM.h"
#include "sales/CreditMemoDM.h"
#include "sales/QuotationDM.h"
#include "core/TaxData.h"
#include "sales/SalesOrderDM.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include <QtCore/QDebug>
#include <QtCore/QHash>
#include <algorithm>
#include <vector>

namespace {

int CutOffInt(TIBSQL& q, int field)
{
    return q.Fields(field).IsNull() ? 0 : q.Fields(field).AsInteger();
}

QString CutOffText_(TIBSQL& q, int field)
{
    return q.Fields(field).IsNull() ? QString() : q.Fields(field).AsString().trimmed();
}

QDate CutOffDate(TIBSQL& q, int field)
{
    return q.Fields(field).IsNull() ? QDate() : q.Fields(field).AsDateTime().ToQDate();
}

Currency CutOffRate(TIBSQL& q, int field)
{
    const Currency rate = q.Fields(field).IsNull() ? Currency(1) : q.Fields(field).AsCurrency();
    return rate.Raw() == 0 ? Currency(1) : rate;
}

// How many tries the tax part of a carried invoice gets to reach the old file's figure: the first
// pair of lines brings it there up to the rounding of the conversion, a second pair passes it by
// the least the invoice's currency can hold (which the cut-off receipt then settles).
constexpr int FiscalOwingTries = 3;

// The columns of an old invoice a carried one takes, and where they come from (the owing at the
// date bound first): read by ReadCarriedInvoice.
#define CUTOFF_INVOICE_HEAD \
    "i.ARInvoiceId, i.InvoiceNo, i.CustomerId, p.CurrencyId, p.Name, i.InvoiceDate, i.SalesmanId, i.WarehouseId, i.Description, " \
    "i.Rate, i.FiscalRate, i.TermsId, i.PurchaseOrderNo, i.ShipTo1, i.ShipTo2, i.ShipTo3, i.ShipTo4, i.ShipTo5, i.ShipVia, i.FOB, " \
    "i.TemplateId, i.ARAccount, coalesce(i.CustomerIsTaxable, 0), i.Tax1Id, i.Tax2Id, coalesce(i.InclusiveTax, 0), i.TaxFormNumber, " \
    "i.ShipDate, i.TaxDate, coalesce(i.RecurringId, (select first 1 r.Id from RecurringDetail r where r.InvoiceId = i.ARInvoiceId))"
const char* const CarriedInvoiceColumns = CUTOFF_INVOICE_HEAD ", coalesce(o.Owing, 0), coalesce(o.OwingDC, 0)";
const char* const CarriedInvoiceFrom =
    "from ARInv i join PersonData p on p.Id = i.CustomerId left join Owing_SI(?, i.ARInvoiceId) o on o.ARInvoiceId = i.ARInvoiceId";
// What invoices dated by the date (bound five times) used of down-payment line d. The bills of
// the open contractor projects are written again whole, with the down payments they used, so
// what they used is not taken off here.
QString DownPaymentUsedByTheDate()
{
    return QStringLiteral("coalesce((select sum(u.BrutoUnitPrice) from ARDPDet u join ARInv m on m.ARInvoiceId = u.ARInvoiceId where u.DPId = "
                          "d.ARInvoiceId and u.DPSeq = d.Seq and m.InvoiceDate <= ? and not (m.ProjectPmtSeq is not null and exists(select 1 "
                          "from Project pu where pu.ProjectId = m.ProjectId and %1))), 0)")
        .arg(CutOffOpenProjectCondition(QStringLiteral("pu")));
}

// A down-payment line of invoice i that invoices dated by the date did not use up.
QString UnusedDownPayment()
{
    return QStringLiteral("exists(select 1 from ARInvDet d where d.ARInvoiceId = i.ARInvoiceId and d.ItemNo = '-1' and d.BrutoUnitPrice > %1)")
        .arg(DownPaymentUsedByTheDate());
}

// The values of the two above: the date five times.
QVariantList DownPaymentUsedValues(const QDate& date)
{
    return {date, date, date, date, date};
}

void ReadCarriedInvoice(TIBSQL& q, TCutOffInvoiceSource& s)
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
void CarryRecurringLink(TReffCutOff& c, const TCutOffInvoiceSource& s, int newId)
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

QString CarriedLineKey(const QString& table, const QString& number, int oldSeq)
{
    return QStringLiteral("%1|%2|%3").arg(table, number).arg(oldSeq);
}

// The lines a document was written with, in the order written (the old lines' numbers), kept
// for the documents after the date that link to them: the new file numbers them in that order.
void RememberCarriedLines(TReffCutOff& c, const QString& table, const QString& number, int newId, const std::vector<int>& oldSeqs)
{
    TIBSQL& q = c.NewSQL();
    std::vector<int> seqs;
    for (ExecSQLValues(q, table == QLatin1String("SO")          ? QStringLiteral("select Seq from SODet where SOId = ? order by Seq")
                          : table == QLatin1String("Quotation") ? QStringLiteral("select Seq from QuotationDet where QuoteId = ? order by Seq")
                                                                : QStringLiteral("select Seq from ARInvDet where ARInvoiceId = ? order by Seq"),
                       {newId});
         !q.Eof(); q.Next())
        seqs.push_back(q.Fields(0).AsInteger());
    q.Close();
    for (size_t k = 0; k < oldSeqs.size() && k < seqs.size(); ++k)
        c.CarriedSalesLines.insert(CarriedLineKey(table, number, oldSeqs[k]), seqs[k]);
}

// What a receipt's order row received in advance less what receipts dated by the date (bound)
// used of it: r the order row.
const char* const UnusedOfOrderRow =
    "r.PaymentAmount - coalesce((select sum(t.SetlmentAmount) from ARSOPmt_Det t join ARSOPmt u on u.SOPmtId = t.SOPmtId join "
    "ARPmt x on x.PaymentId = u.PaymentId where t.ParentSOPmtId = r.SOPmtId and coalesce(x.ChequeDate, x.PaymentDate) <= ? and "
    "coalesce(x.Void, 0) = 0), 0)";

// The rows of receipts dated after the date (bound) that pay order m down: their copies pay it
// on the order's copy. A voided one counts, its copy receiving before it is voided.
const char* const OrderLaterDownPayments =
    "from ARSOPmt r join ARPmt p on p.PaymentId = r.PaymentId where r.SOID = m.SOId and r.PaymentAmount > 0 and "
    "coalesce(p.ChequeDate, p.PaymentDate) > ?";

// Whether order m holds a down payment received by a receipt dated by the date (bound) that
// receipts dated by it (bound) had not used up.
QString OrderKeepsDownPayment()
{
    return QStringLiteral("exists(select 1 from ARSOPmt r join ARPmt p on p.PaymentId = r.PaymentId where r.SOID = m.SOId and "
                          "r.PaymentAmount > 0 and coalesce(p.ChequeDate, p.PaymentDate) <= ? and coalesce(p.Void, 0) = 0 and %1 > 0)")
        .arg(QLatin1String(UnusedOfOrderRow));
}

// What is left at the date of the down payments on order m: those receipts dated by the date
// (bound twice) received and did not use up, and the down-payment lines of invoices dated by it
// (bound twice) less what invoices dated by it used of them.
QString OrderUnusedDownPayment()
{
    return QStringLiteral("coalesce((select sum(%1) from ARSOPmt r join ARPmt p on p.PaymentId = r.PaymentId where r.SOID = m.SOId and "
                          "r.PaymentAmount > 0 and coalesce(p.ChequeDate, p.PaymentDate) <= ? and coalesce(p.Void, 0) = 0), 0) + "
                          "coalesce((select sum(v.BrutoUnitPrice - coalesce((select sum(u.BrutoUnitPrice) from ARDPDet u join ARInv w on "
                          "w.ARInvoiceId = u.ARInvoiceId where u.DPID = v.ARInvoiceId and u.DPSeq = v.Seq and w.InvoiceDate <= ?), 0)) "
                          "from ARInvDet v join ARInv a on a.ARInvoiceId = v.ARInvoiceId where v.SOID = m.SOId and v.ItemNo = '-1' and "
                          "a.InvoiceDate <= ?), 0)")
        .arg(QLatin1String(UnusedOfOrderRow));
}

// A carried quotation or sales order: each line keeps the price it was sold at in the old file
// (one the clerk changed by hand included), and the line of the opening-balance item standing for
// the rest of an order's old amount is the cut-off's own, whatever the running user may change of
// selling prices.
template <class Module>
class TCarriedSalesDocument : public Module {
public:
    using Module::Module;
    void SetLinePrice(int i, Currency price)
    {
        this->ChangeLine(i, [&](TSalesDocumentLine& l) { l.UnitPrice = price; });
    }
};
using TCarriedSalesOrder = TCarriedSalesDocument<TdmSalesOrder>;
using TCarriedQuotation = TCarriedSalesDocument<TdmQuotation>;

} // namespace

void CutOffOwingAt(TIBSQL& q, const QDate& date, int arInvoiceId, Currency& owing, Currency& owingDC)
{
    ExecSQLValues(q, QStringLiteral("select coalesce(Owing, 0), coalesce(OwingDC, 0) from Owing_SI(?, ?)"), {date, arInvoiceId});
    owing = q.Eof() ? Currency() : q.Fields(0).AsCurrency();
    owingDC = q.Eof() ? Currency() : q.Fields(1).AsCurrency();
    q.Close();
}

void FitItemUnit(TReffCutOff& c, const QString& itemNo, const QString& unit, Currency ratio)
{
    if (unit.isEmpty() || itemNo.isEmpty())
        return;
    if (ratio.Raw() <= 0)
        ratio = Currency(1);
    TIBSQL& q = c.NewSQL();
    const Currency has = ItemUnitRatio(q, itemNo, unit);
    q.Close();
    if (has.Raw() > 0) {
        // The item has the unit: one of its second or third units whose ratio changed since the
        // line was written takes the line's ratio (for the run only).
        if (has == ratio)
            return;
        ExecSQLValues(q, QStringLiteral("select coalesce(Unit2, ''), coalesce(Unit3, '') from Item where ItemNo = ?"), {itemNo});
        const int place = q.Eof() ? 0 : q.Fields(0).AsString().trimmed() == unit ? 2 : q.Fields(1).AsString().trimmed() == unit ? 3 : 0;
        q.Close();
        if (place == 0)
            return;
        ExecSQLValues(q, place == 2 ? QStringLiteral("update Item set Ratio2 = ? where ItemNo = ?")
                                    : QStringLiteral("update Item set Ratio3 = ? where ItemNo = ?"),
                      {QVariant::fromValue(ratio), itemNo});
        q.Close();
        if (!c.FittedItemUnits.contains(itemNo))
            c.FittedItemUnits << itemNo;
        return;
    }
    if (!SelectExists(q, QStringLiteral("select 1 from Item where ItemNo = ?"), {itemNo})) {
        q.Close();
        return;
    }
    q.Close();
    ExecSQLValues(q, QStringLiteral("select coalesce(Unit2, ''), coalesce(Unit3, '') from Item where ItemNo = ?"), {itemNo});
    // The second unit's place when free, else the third's (for the run only).
    const bool second = q.Fields(0).AsString().trimmed().isEmpty();
    q.Close();
    ExecSQLValues(q, second ? QStringLiteral("update Item set Unit2 = ?, Ratio2 = ? where ItemNo = ?")
                            : QStringLiteral("update Item set Unit3 = ?, Ratio3 = ? where ItemNo = ?"),
                  {unit, QVariant::fromValue(ratio), itemNo});
    q.Close();
    if (!c.FittedItemUnits.contains(itemNo))
        c.FittedItemUnits << itemNo;
}

void RestoreFittedItemUnits(TReffCutOff& c)
{
    TIBSQL& old = c.OldSQL();
    TIBSQL& q = c.NewSQL();
    for (const QString& item : std::as_const(c.FittedItemUnits)) {
        ExecSQLValues(old, QStringLiteral("select Unit1, Unit2, Unit3, Ratio2, Ratio3 from Item where ItemNo = ?"), {item});
        if (old.Eof()) {
            old.Close();
            continue;
        }
        QVariantList values;
        for (int i = 0; i < 3; ++i)
            values << (old.Fields(i).IsNull() ? QVariant() : QVariant(old.Fields(i).AsString()));
        for (int i = 3; i < 5; ++i)
            values << (old.Fields(i).IsNull() ? QVariant() : QVariant::fromValue(old.Fields(i).AsCurrency()));
        old.Close();
        values << item;
        ExecSQLValues(q, QStringLiteral("update Item set Unit1 = ?, Unit2 = ?, Unit3 = ?, Ratio2 = ?, Ratio3 = ? where ItemNo = ?"), values);
        q.Close();
    }
    c.FittedItemUnits.clear();
    TReffCutOff::CommitAndRestart(c.NewTransaction());
}

// ---------------------------------------------------------------- TImport_SalesDocBefore

void TImport_SalesDocBefore::GetSourceSQL(QString& sql, QVariantList& values)
{
    // What a line had taken of it by the date, in base units: orders of a quotation, invoices and
    // delivery orders (an invoice billing a delivery counts with the delivery).
    const QString invoiced = QStringLiteral(
        "coalesce((select sum(i.Quantity * coalesce(nullif(i.UnitRatio, 0), 1)) from ARInvDet i join ARInv a on a.ARInvoiceId = "
        "i.ARInvoiceId where i.%1 = d.%2 and i.%3 = d.Seq and i.DOID is null and a.InvoiceDate <= ?), 0)");
    const QString later = QStringLiteral("exists(select 1 from ARInvDet i join ARInv a on a.ARInvoiceId = i.ARInvoiceId where i.%1 = d.%2 and "
                                         "i.%3 = d.Seq and a.InvoiceDate > ?)");
    const QDate date = Context->GetCutOffDate();
    if (Orders()) {
        sql = QStringLiteral(
                  "select m.SOId, m.SONo, m.CustomerId, m.SODate, m.Description, coalesce(m.TaxInclusive, 0), coalesce(m.CustomerIsTaxable, 0), "
                  "m.Rate, m.CashDiscPC, m.CashDiscount, m.SalesmanId, m.Freight, m.TemplateId, m.ShipTo1, m.ShipTo2, m.ShipTo3, m.ShipTo4, "
                  "m.ShipTo5, d.Seq, d.ItemNo, d.ItemOvDesc, d.ItemUnit, d.Quantity, coalesce(nullif(d.UnitRatio, 0), 1), d.UnitPrice, "
                  "d.TaxCodes, d.DiscPC, dp.DeptNo, pr.ProjectNo, d.ItemReserved1, d.ItemReserved2, d.ItemReserved3, d.ItemReserved4, "
                  "d.ItemReserved5, d.ItemReserved6, d.ItemReserved7, d.ItemReserved8, d.ItemReserved9, d.ItemReserved10, %1, "
                  "m.EstShipDate, m.Terms, m.PONo, m.ShipVia, m.FOB, m.DPAccount, cast(null as varchar(500)), qn.QuoteNo, d.QuoteSeq, "
                  "%3, d.GroupSeq, %4 from SO m join SODet d on d.SOId = m.SOId left join Department dp on dp.DeptId = d.DeptId left join Project pr on "
                  "pr.ProjectId = d.ProjectId left join Quotation qn on qn.QuoteId = d.QuoteId where %2 order by m.SOId, d.Seq")
                  .arg(After() ? QStringLiteral("0") : invoiced.arg(QStringLiteral("SOID"), QStringLiteral("SOId"), QStringLiteral("SOSEQ")),
                       After() ? QStringLiteral("m.SODate > ?")
                               : QStringLiteral("m.SODate <= ? and (coalesce(d.Closed, 0) = 0 or ") +
                                     later.arg(QStringLiteral("SOID"), QStringLiteral("SOId"), QStringLiteral("SOSEQ")) +
                                     QStringLiteral(" or ") + OrderKeepsDownPayment() + QStringLiteral(" or exists(select 1 ") +
                                     QLatin1String(OrderLaterDownPayments) +
                                     QStringLiteral(") or exists(select 1 from ARInvDet v join ARInv a on a.ARInvoiceId = v.ARInvoiceId "
                                                    "where v.SOID = m.SOId and v.ItemNo = '-1' and a.InvoiceDate > ?))"),
                       After() ? QStringLiteral("0") : QStringLiteral("cast(%1 as numeric(18,4))").arg(OrderUnusedDownPayment()),
                       After() ? QStringLiteral("0")
                               : QStringLiteral("cast(coalesce((select sum(r.PaymentAmount) %1), 0) + coalesce((select "
                                                "sum(v.BrutoUnitPrice) from ARInvDet v join ARInv a on a.ARInvoiceId = v.ARInvoiceId "
                                                "where v.SOID = m.SOId and v.ItemNo = '-1' and a.InvoiceDate > ?), 0) as numeric(18,4))")
                                     .arg(QLatin1String(OrderLaterDownPayments)));
        // An order whose down payment received by a receipt is left to use, or that receipts or
        // down-payment invoices after the date pay down on, is carried even with nothing left of
        // its lines, for the documents after the date.
        if (After())
            values = {date};
        else
            values = QVariantList(13, date);
        return;
    }
    if (After()) {
        sql = QStringLiteral(
            "select m.QuoteId, m.QuoteNo, m.CustomerId, m.QuoteDate, m.Description, coalesce(m.TaxInclusive, 0), coalesce(m.CustomerIsTaxable, 0), "
            "m.Rate, m.CashDiscPC, m.CashDiscount, m.SalesmanId, m.Freight, m.TemplateId, m.QuoteTo1, m.QuoteTo2, m.QuoteTo3, m.QuoteTo4, "
            "m.QuoteTo5, d.Seq, d.ItemNo, d.ItemOvDesc, d.ItemUnit, d.Quantity, coalesce(nullif(d.UnitRatio, 0), 1), d.UnitPrice, "
            "d.TaxCodes, d.ItemDiscPC, dp.DeptNo, pr.ProjectNo, d.ItemReserved1, d.ItemReserved2, d.ItemReserved3, d.ItemReserved4, "
            "d.ItemReserved5, d.ItemReserved6, d.ItemReserved7, d.ItemReserved8, d.ItemReserved9, d.ItemReserved10, 0, cast(null as date), "
            "cast(null as integer), cast(null as varchar(30)), cast(null as integer), cast(null as varchar(30)), cast(null as varchar(30)), "
            "m.Notes, cast(null as varchar(30)), cast(null as integer), 0, d.GroupSeq, 0 from Quotation m join QuotationDet d on d.QuoteId = m.QuoteId left "
            "join Department dp on dp.DeptId = d.DeptId left join Project pr on pr.ProjectId = d.ProjectId where m.QuoteDate > ? "
            "order by m.QuoteId, d.Seq");
        values = {date};
        return;
    }
    sql = QStringLiteral(
              "select m.QuoteId, m.QuoteNo, m.CustomerId, m.QuoteDate, m.Description, coalesce(m.TaxInclusive, 0), coalesce(m.CustomerIsTaxable, 0), "
              "m.Rate, m.CashDiscPC, m.CashDiscount, m.SalesmanId, m.Freight, m.TemplateId, m.QuoteTo1, m.QuoteTo2, m.QuoteTo3, m.QuoteTo4, "
              "m.QuoteTo5, d.Seq, d.ItemNo, d.ItemOvDesc, d.ItemUnit, d.Quantity, coalesce(nullif(d.UnitRatio, 0), 1), d.UnitPrice, "
              "d.TaxCodes, d.ItemDiscPC, dp.DeptNo, pr.ProjectNo, d.ItemReserved1, d.ItemReserved2, d.ItemReserved3, d.ItemReserved4, "
              "d.ItemReserved5, d.ItemReserved6, d.ItemReserved7, d.ItemReserved8, d.ItemReserved9, d.ItemReserved10, %1 + coalesce((select "
              "sum(o.Quantity * coalesce(nullif(o.UnitRatio, 0), 1)) from SODet o join SO s on s.SOId = o.SOId where o.QuoteId = d.QuoteId "
              "and o.QuoteSeq = d.Seq and s.SODate <= ?), 0), cast(null as date), cast(null as integer), cast(null as varchar(30)), "
              "cast(null as integer), cast(null as varchar(30)), cast(null as varchar(30)), m.Notes, cast(null as varchar(30)), "
              "cast(null as integer), 0, d.GroupSeq, 0 from Quotation m join QuotationDet d on d.QuoteId = m.QuoteId left join Department dp on dp.DeptId = d.DeptId left join "
              "Project pr on pr.ProjectId = d.ProjectId where m.QuoteDate <= ? and (coalesce(d.Closed, 0) = 0 or %2 or exists(select 1 "
              "from SODet o join SO s on s.SOId = o.SOId where o.QuoteId = d.QuoteId and o.QuoteSeq = d.Seq and s.SODate > ?)) "
              "order by m.QuoteId, d.Seq")
              .arg(invoiced.arg(QStringLiteral("QUOTEID"), QStringLiteral("QuoteId"), QStringLiteral("QUOTESEQ")),
                   later.arg(QStringLiteral("QUOTEID"), QStringLiteral("QuoteId"), QStringLiteral("QUOTESEQ")));
    values = {date, date, date, date, date};
}

bool TImport_SalesDocBefore::ImportRows(TIBSQL& source)
{
    struct Line {
        int seq;
        QString item, description, unit, taxCodes, discount, dept, project, quoteNo;
        QString reserved[10];
        Currency quantity, price;
        int quoteSeq = -1; // the quotation line it came from, by number and line
        Currency ratio = Currency(1);
        bool done = false;  // nothing left of it: carried closed, at what was ordered
        int groupSeq = -1;  // the old line of the grouping item it is a member of
    };
    struct Document {
        int id;
        QString number;
        int customer;
        QDate date, shipDate;
        QString description, cashDiscPC, poNo, fob, dpAccount, notes;
        bool inclusive, taxable;
        Currency rate, cashDiscount, freight;
        Currency downPayment; // received by receipts by the date and left to use then
        Currency laterDownPayment; // received by receipts and down-payment invoices after the date
        int salesman, templateId, terms, shipVia;
        QString shipTo[5];
        std::vector<Line> lines;
    };
    std::vector<Document> documents;
    for (; !source.Eof(); source.Next()) {
        // What is left of the line at the date, in its own unit.
        const Currency ratio = source.Fields(23).AsCurrency();
        const Currency ordered = source.Fields(22).AsCurrency();
        const Currency taken = source.Fields(39).AsCurrency();
        const Currency left = After() ? ordered : ordered - taken / ratio;
        const Currency downPayment = source.Fields(49).IsNull() ? Currency() : source.Fields(49).AsCurrency();
        const Currency laterDownPayment = source.Fields(51).IsNull() ? Currency() : source.Fields(51).AsCurrency();
        const bool keepsDownPayment = downPayment.Raw() > 0 || laterDownPayment.Raw() > 0;
        if (!After() && left.Raw() <= 0 && !keepsDownPayment)
            continue;
        const int id = source.Fields(0).AsInteger();
        if (documents.empty() || documents.back().id != id) {
            Document d;
            d.id = id;
            d.number = CutOffText_(source, 1);
            d.customer = source.Fields(2).AsInteger();
            d.date = CutOffDate(source, 3);
            d.description = CutOffText_(source, 4);
            d.inclusive = CutOffInt(source, 5) == 1;
            d.taxable = CutOffInt(source, 6) == 1;
            d.rate = CutOffRate(source, 7);
            d.cashDiscPC = CutOffText_(source, 8);
            d.cashDiscount = source.Fields(9).IsNull() ? Currency() : source.Fields(9).AsCurrency();
            d.salesman = CutOffInt(source, 10);
            d.freight = source.Fields(11).IsNull() ? Currency() : source.Fields(11).AsCurrency();
            d.templateId = CutOffInt(source, 12);
            for (int i = 0; i < 5; ++i)
                d.shipTo[i] = CutOffText_(source, 13 + i);
            d.shipDate = CutOffDate(source, 40);
            d.terms = CutOffInt(source, 41);
            d.poNo = CutOffText_(source, 42);
            d.shipVia = CutOffInt(source, 43);
            d.fob = CutOffText_(source, 44);
            d.dpAccount = CutOffText_(source, 45);
            d.notes = CutOffText_(source, 46);
            d.downPayment = downPayment;
            d.laterDownPayment = laterDownPayment;
            documents.push_back(d);
        }
        Line l;
        l.seq = source.Fields(18).AsInteger();
        l.item = CutOffText_(source, 19);
        l.description = CutOffText_(source, 20);
        l.unit = CutOffText_(source, 21);
        l.ratio = ratio;
        l.done = left.Raw() <= 0;
        l.groupSeq = source.Fields(50).IsNull() ? -1 : source.Fields(50).AsInteger();
        l.quantity = l.done ? ordered : left;
        l.price = source.Fields(24).IsNull() ? Currency() : source.Fields(24).AsCurrency();
        l.taxCodes = CutOffText_(source, 25);
        l.discount = CutOffText_(source, 26);
        l.dept = CutOffText_(source, 27);
        l.project = CutOffText_(source, 28);
        for (int i = 0; i < 10; ++i)
            l.reserved[i] = CutOffText_(source, 29 + i);
        if (After()) {
            l.quoteNo = CutOffText_(source, 47);
            l.quoteSeq = source.Fields(48).IsNull() ? -1 : source.Fields(48).AsInteger();
        }
        documents.back().lines.push_back(l);
    }
    source.Close();
    // Lines with nothing left stay behind, unless nothing else is left of the order: then it is
    // carried closed, its lines as ordered, so that its down payment has an order to be on.
    for (Document& d : documents)
        if (std::any_of(d.lines.begin(), d.lines.end(), [](const Line& l) { return !l.done; }))
            d.lines.erase(std::remove_if(d.lines.begin(), d.lines.end(), [](const Line& l) { return l.done; }), d.lines.end());
    if (documents.empty())
        return false;
    std::unique_ptr<TdmSalesDocument> module;
    TCarriedSalesOrder* order = nullptr;
    TCarriedQuotation* quotation = nullptr;
    if (Orders())
        module.reset(order = new TCarriedSalesOrder(nullptr, Context->UserID, &Context->NewTransaction(), &Context->NewDatabase()));
    else
        module.reset(quotation = new TCarriedQuotation(nullptr, Context->UserID, &Context->NewTransaction(), &Context->NewDatabase()));
    TdmSalesDocument& dm = *module;
    dm.ConnectDatabase();
    // Documents after the date keep their dates.
    const QDate date = After() ? QDate() : Context->GetCutOffDate();
    const TResString& kind = Orders() ? CutOffText::STR_KIND_SALES_ORDER : CutOffText::STR_KIND_QUOTATION;
    TIBSQL& q = Context->NewSQL();
    bool written = false;
    int ticks = 0, counter = 0;
    for (const Document& d : documents) {
        QStringList missing;
        written |= WriteDocument(kind, d.number, [&] {
            missing.clear();
            dm.Open(-1);
            dm.EnteredNumber = d.number;
            dm.SetCustomerID(d.customer);
            dm.SetDate(TDateTime::FromQDate(std::max(d.date, date)));
            dm.SetDescription(d.description);
            dm.SetCustomerIsTaxable(d.taxable);
            dm.SetInclusiveTax(d.inclusive);
            dm.SetRate(d.rate);
            if (d.salesman > 0)
                dm.SetSalesmanID(d.salesman);
            dm.SetTemplateID(d.templateId);
            for (int i = 0; i < 5; ++i)
                dm.SetShipTo(i, d.shipTo[i]);
            dm.SetFreight(d.freight);
            if (order) {
                if (d.shipDate.isValid())
                    order->SetEstShipDate(TDateTime::FromQDate(std::max(d.shipDate, date)));
                order->SetTerms(d.terms);
                order->SetPONo(d.poNo);
                if (d.shipVia > 0)
                    order->SetShipVia(d.shipVia);
                order->SetFOB(d.fob);
                if (!d.dpAccount.isEmpty())
                    order->SetDPAccount(d.dpAccount);
            } else {
                quotation->SetNotes(d.notes);
            }
            // Lines a copied quotation brought that the old order did not take.
            std::vector<bool> kept;
            QHash<QString, std::pair<int, int>> copied; // quotation copied in: its new id and the first of its lines
            QHash<int, int> groupLines;                 // old line of a grouping item to its line in the module
            for (const Line& l : d.lines) {
                int i = -1;
                if (order && !l.quoteNo.isEmpty()) {
                    if (!copied.contains(l.quoteNo)) {
                        const int id = SelectInteger(q, QStringLiteral("select coalesce(max(QuoteId), 0) from Quotation where QuoteNo = ?"),
                                                     {l.quoteNo});
                        q.Close();
                        const int first = dm.LineCount();
                        if (id > 0)
                            order->CopyQuotations({id});
                        copied.insert(l.quoteNo, {id, first});
                    }
                    kept.resize(size_t(dm.LineCount()), false);
                    const auto range = copied.value(l.quoteNo);
                    const auto newSeq = Context->CarriedSalesLines.constFind(CarriedLineKey(QStringLiteral("Quotation"), l.quoteNo, l.quoteSeq));
                    if (range.first > 0 && newSeq != Context->CarriedSalesLines.constEnd())
                        for (int k = range.second; k < dm.LineCount(); ++k)
                            if (dm.Line(k).QuoteID == range.first && dm.Line(k).QuoteSeq == *newSeq && !kept[size_t(k)]) {
                                i = k;
                                break;
                            }
                    if (i < 0)
                        missing << Format(CutOffText::STR_LINK_NOT_FOUND.Text(),
                                          {CutOffText::STR_KIND_QUOTATION.Text(), l.quoteNo, QString::number(l.quoteSeq)});
                }
                // A member of a grouping item takes a member line the module put under the
                // copy of its group line; the members the old document did not hold go.
                if (i < 0 && l.groupSeq >= 0)
                    i = MemberLineOfGroup(dm, groupLines, kept, l.groupSeq, l.item);
                if (i < 0)
                    i = dm.AppendLine(l.item);
                if (dm.Line(i).ItemType == 3)
                    groupLines.insert(l.seq, i);
                kept.resize(size_t(dm.LineCount()), false);
                kept[size_t(i)] = true;
                if (!l.unit.isEmpty()) {
                    FitItemUnit(*Context, l.item, l.unit, l.ratio);
                    dm.SetLineUnit(i, l.unit);
                }
                if (!l.description.isEmpty())
                    dm.SetLineDescription(i, l.description);
                dm.SetLineQuantity(i, l.quantity);
                if (order)
                    order->SetLinePrice(i, l.price);
                else
                    quotation->SetLinePrice(i, l.price);
                dm.SetLineTaxCodes(i, l.taxCodes);
                dm.SetLineDiscount(i, l.discount);
                dm.SetLineDeptNo(i, l.dept);
                dm.SetLineProjectNo(i, l.project);
                for (int k = 0; k < 10; ++k)
                    if (!l.reserved[k].isEmpty())
                        dm.SetLineReserved(i, k, l.reserved[k]);
                if (l.done)
                    dm.SetLineClosed(i, true);
            }
            for (int k = dm.LineCount() - 1; k >= 0; --k)
                if (k >= int(kept.size()) || !kept[size_t(k)])
                    dm.DeleteLine(k);
            // An amount of cash discount stands only where no formula gives it and it is not above
            // the document's total.
            if (!d.cashDiscPC.isEmpty())
                dm.SetCashDiscPC(d.cashDiscPC);
            else if (d.cashDiscount.Raw() != 0 && d.cashDiscount <= dm.Header().Subtotal)
                dm.SetCashDiscount(d.cashDiscount);
            // The down payments left to use and those received after the date may be more than
            // what is left of the lines.
            const Currency downPayments = d.downPayment + d.laterDownPayment;
            if (order && downPayments.Raw() > 0) {
                dm.Recompute();
                cutoffopening::AppendDownPaymentRest(*order, q, downPayments, dm.Header().Total);
            }
            dm.Save();
            std::vector<int> seqs;
            for (const Line& l : d.lines)
                seqs.push_back(l.seq);
            RememberCarriedLines(*Context, order ? QStringLiteral("SO") : QStringLiteral("Quotation"), d.number, dm.Header().ID, seqs);
        });
        for (const QString& m : missing)
            LogWarning(Format(CutOffText::STR_LOG_LINE.Text(), {kind.Text(), d.number, m}));
        CountProgress(ticks, counter);
    }
    return written;
}

// ---------------------------------------------------------------- TImport_SOPmtBefore

void TImport_SOPmtBefore::GetSourceSQL(QString& sql, QVariantList& values)
{
    sql = QStringLiteral("select m.PaymentId, m.SequenceNo, m.BillToId, m.BankAccount, coalesce(m.Rate, 1), m.Description, "
                         "coalesce(m.TemplateId, 0), coalesce(m.DeptId, 0), coalesce(m.ProjectId, 0), s.SONo, %1, s.DPAccount, "
                         "coalesce(m.ChequeDate, m.PaymentDate) from ARSOPmt r join ARPmt m on m.PaymentId = r.PaymentId join SO s on s.SOId = r.SOID where r.PaymentAmount > 0 "
                         "and coalesce(m.ChequeDate, m.PaymentDate) <= ? and coalesce(m.Void, 0) = 0 order by m.PaymentId, r.Seq, r.SOPmtId")
              .arg(QLatin1String(UnusedOfOrderRow));
    const QDate date = Context->GetCutOffDate();
    values = {date, date};
}

bool TImport_SOPmtBefore::ImportRows(TIBSQL& source)
{
    struct OrderRow { QString orderNo, account; Currency left; };
    struct Receipt {
        int id = 0, customer = 0, templateId = 0, dept = 0, project = 0;
        QString number, bank, description;
        QDate date;
        Currency rate;
        std::vector<OrderRow> orders;
    };
    std::vector<Receipt> receipts;
    for (; !source.Eof(); source.Next()) {
        const Currency left = source.Fields(10).IsNull() ? Currency() : source.Fields(10).AsCurrency();
        if (left.Raw() <= 0)
            continue;
        const int id = source.Fields(0).AsInteger();
        if (receipts.empty() || receipts.back().id != id) {
            Receipt r;
            r.id = id;
            r.number = CutOffText_(source, 1);
            r.customer = source.Fields(2).AsInteger();
            r.bank = CutOffText_(source, 3);
            r.rate = CutOffRate(source, 4);
            r.description = source.Fields(5).IsNull() ? QString() : source.Fields(5).AsString();
            r.templateId = source.Fields(6).AsInteger();
            r.dept = source.Fields(7).AsInteger();
            r.project = source.Fields(8).AsInteger();
            r.date = source.Fields(12).IsNull() ? QDate() : source.Fields(12).AsDateTime().ToQDate();
            receipts.push_back(r);
        }
        receipts.back().orders.push_back({CutOffText_(source, 9), CutOffText_(source, 11), left});
    }
    source.Close();
    if (receipts.empty())
        return false;
    TdmARPayment dm(nullptr, &Context->NewDatabase(), &Context->NewTransaction(), -1, Context->UserID);
    dm.IsRegisterEvent = false;
    dm.UseBankNumbering = false;
    dm.OpenData();
    TIBSQL& q = Context->NewSQL();
    const QDate date = Context->GetCutOffDate();
    bool written = false;
    int counter = 0;
    for (const Receipt& r : receipts) {
        // One without a number of its own takes one of the cut-off series; the receipts after the
        // date using it find it by the old receipt.
        const QString number = r.number.isEmpty() ? MakeCutOffNumber(QStringLiteral("ARPmt"), QStringLiteral("SequenceNo"), counter) : r.number;
        const QString name = r.number.isEmpty() ? UnnumberedName(r.date, r.customer, r.bank) : r.number;
        const bool saved = WriteDocument(CutOffText::STR_KIND_SALES_RECEIPT, name, [&] {
            dm.OpenPayment(-1);
            dm.EnteredSequenceNo = number;
            dm.SetCustomerID(r.customer);
            dm.SetBankAccount(r.bank);
            if (r.rate != Currency(1))
                dm.SetRate(r.rate);
            dm.SetChequeDate(TDateTime::FromQDate(date));
            dm.SetPaymentDate(TDateTime::FromQDate(date));
            dm.SetDescription(r.description);
            if (r.templateId > 0)
                dm.SetTemplateID(r.templateId);
            if (r.dept > 0)
                dm.SetDeptID(r.dept);
            if (r.project > 0)
                dm.SetProjectID(r.project);
            for (const OrderRow& o : r.orders) {
                const int order = SelectInteger(q, QStringLiteral("select coalesce(max(SOId), 0) from SO where SONo = ? and CustomerId = ?"),
                                                {o.orderNo, r.customer});
                q.Close();
                // Without its order the money would be nobody's down payment.
                if (order <= 0)
                    throw Exception(Format(CutOffText::STR_NOT_FOUND.Text(),
                                           {QStringLiteral("%1 '%2'").arg(CutOffText::STR_KIND_SALES_ORDER.Text(), o.orderNo)}));
                dm.SetOrderPayment(order, o.left, o.account);
            }
            dm.SetChequeAmountToTotal();
            dm.SavePayment();
        });
        if (saved) {
            Context->CopiedSalesReceipts.insert(r.id, dm.Header().PaymentID);
            written = true;
            CommitEvery(FCommitCounter, true);
        }
        Context->StepProgress();
    }
    return written;
}

// ---------------------------------------------------------------- TImport_ARInv

TImport_ARInv::~TImport_ARInv()
{
    delete FModule;
}

const TResString& TImport_ARInv::Caption() const
{
    return CutOffText::STR_KIND_SALES_INVOICE;
}

int TImport_ARInv::FindExistingInvoice(const QString& invoiceNo, int customerId)
{
    TIBSQL& q = Context->NewSQL();
    ExecSQLValues(q, QStringLiteral("select ARInvoiceId from ARInv where InvoiceNo = ? and CustomerId = ? and DeliveryOrder = 0"),
                  {invoiceNo, customerId});
    const int id = q.Eof() ? -1 : q.Fields(0).AsInteger();
    q.Close();
    return id;
}

TdmARInvoice& TImport_ARInv::Module()
{
    if (!FModule) {
        FModule = new TdmARInvoice(nullptr, false, Context->UserID, &Context->NewTransaction(), &Context->NewDatabase());
        FModule->IsRegisterEvent = false;
        FModule->ConnectDatabase();
    }
    return *FModule;
}

Currency TImport_ARInv::RoundedTaxes() const
{
    const TARInvoiceHeader& h = FModule->Header();
    return h.RoundedTax1Amount + h.RoundedTax2Amount;
}

Currency TImport_ARInv::OwingBeforeTax() const
{
    const TARInvoiceHeader& h = FModule->Header();
    if (!h.CustomerIsTaxable || h.CurrencyID == Context->HomeCurrencyId)
        return h.InvoiceAmount;
    // The tax is owed in the home currency apart: what the invoice owes in its own currency is the
    // rest of its amount.
    const Currency rate = h.FiscalRate.Raw() == 0 ? Currency(1) : h.FiscalRate;
    const Currency taxInCurrency = h.RateType == 0 ? RoundedTaxes() / rate : RoundedTaxes() * rate;
    return h.InvoiceAmount - taxInCurrency;
}

void TImport_ARInv::AddFiscalOwingPair(Currency fiscalOwing)
{
    TdmARInvoice& dm = *FModule;
    const TARInvoiceHeader& h = dm.Header();
    const Currency rate = h.FiscalRate.Raw() == 0 ? Currency(1) : h.FiscalRate;
    // The tax in the invoice's currency that converts to the home figure, and the price it is the
    // tax of. The tax is kept to four decimals in the invoice's currency: what is too small for
    // that is carried by the smallest tax there is, and the cut-off receipt settles the excess.
    Currency taxInCurrency = h.RateType == 0 ? fiscalOwing / rate : fiscalOwing * rate;
    if (taxInCurrency.Raw() <= 0)
        taxInCurrency = Currency::FromRaw(1);
    Currency price = taxInCurrency * Currency(100) / FTaxRate;
    if (price * FTaxRate / Currency(100) < taxInCurrency)
        price += Currency::FromRaw(1);
    const int taxed = dm.AppendLine(QStringLiteral("0"));
    dm.SetLineQuantity(taxed, Currency(1));
    dm.SetLineTaxCodes(taxed, FTaxCode);
    dm.SetLinePrice(taxed, price);
    const int counter = dm.AppendLine(QStringLiteral("0"));
    dm.SetLineQuantity(counter, Currency(1));
    dm.SetLineTaxCodes(counter, QString());
    dm.SetLinePrice(counter, -price);
}

void TImport_ARInv::OpenCarriedInvoice(TdmARInvoice& dm, const TCutOffInvoiceSource& s)
{
    const QDate date = Context->GetCutOffDate();
    const QDate monthStart(date.year(), date.month(), 1);
    dm.OpenInvoice(-1);
    dm.EnteredInvoiceNo = s.InvoiceNo;
    dm.SetCustomerID(s.CustomerId);
    dm.SetInvoiceDate(TDateTime::FromQDate(std::max(s.InvoiceDate, date)));
    dm.SetCashDiscPC(QString());
    if (s.SalesmanId > 0)
        dm.SetSalesmanID(s.SalesmanId);
    // An invoice without a warehouse takes the module's own.
    if (s.WarehouseId >= 0)
        dm.SetWarehouseID(s.WarehouseId);
    dm.SetDescription(s.Description);
    // At a cut-off inside a month, an invoice of an earlier month in another currency takes the
    // rate its currency has in the new file.
    Currency rate = s.Rate;
    if (date != PeriodEndOnOrBefore(date) && rate != Currency(1) && s.CurrencyId != Context->HomeCurrencyId && s.InvoiceDate < monthStart)
        rate = GetExchangeRate(s.CurrencyId);
    dm.SetRate(rate);
    dm.SetFiscalRate(s.FiscalRate);
    dm.SetTermsID(s.TermsId);
    dm.SetPurchaseOrderNo(s.PurchaseOrderNo);
    for (int i = 0; i < 5; ++i)
        dm.SetShipTo(i, s.ShipTo[i]);
    if (s.ShipVia > 0)
        dm.SetShipVia(s.ShipVia);
    dm.SetFOB(s.FOB);
    dm.SetTemplateID(s.TemplateId);
    if (!s.ARAccount.isEmpty())
        dm.SetARAccount(s.ARAccount);
}

bool TImport_ARInv::WriteInvoice(const TCutOffInvoiceSource& s)
{
    if (FindExistingInvoice(s.InvoiceNo, s.CustomerId) >= 0) {
        LogWarning(Format(CutOffText::STR_LOG_LINE.Text(), {Caption().Text(), s.InvoiceNo, CutOffText::STR_ALREADY_IN_NEW_FILE.Text()}));
        return false;
    }
    const bool written = WriteDocument(Caption(), s.InvoiceNo, [&] { FillCarriedInvoice(s); });
    // Committing ends the savepoints of the transaction: only between documents.
    if (written)
        CommitEvery(FCommitCounter, true);
    return written;
}

void TImport_ARInv::FillCarriedInvoice(const TCutOffInvoiceSource& s)
{
    const QDate date = Context->GetCutOffDate();
    {
        TdmARInvoice& dm = Module();
        OpenCarriedInvoice(dm, s);
        dm.SetCustomerIsTaxable(s.CustomerIsTaxable || s.OwingDC.Raw() != 0);
        if (s.CustomerIsTaxable || s.OwingDC.Raw() != 0) {
            dm.SetTaxes(s.Tax1Id, s.Tax2Id);
            // The tax part is carried by lines of the first tax that has a rate; the customer's
            // default tax of 10% when neither has one.
            FTaxCode.clear();
            FTaxRate = Currency();
            const TARInvoiceHeader& h = dm.Header();
            if (h.Tax1ID > 0 && h.Tax1Rate.Raw() > 0) {
                FTaxCode = h.Tax1Code;
                FTaxRate = h.Tax1Rate;
            } else if (h.Tax2ID > 0 && h.Tax2Rate.Raw() > 0) {
                FTaxCode = h.Tax2Code;
                FTaxRate = h.Tax2Rate;
            } else if (s.OwingDC.Raw() != 0) {
                TIBSQL& q = Context->NewSQL();
                ExecSQLValues(q, QStringLiteral("select first 1 TaxId from Tax order by iif(Rate = 10, 0, 1), TaxId"));
                const int tax = q.Eof() ? 0 : q.Fields(0).AsInteger();
                q.Close();
                dm.SetTaxes(tax, 0);
                FTaxCode = dm.Header().Tax1Code;
                FTaxRate = dm.Header().Tax1Rate;
            }
            // The lines carry their taxes on top of their amounts.
            dm.SetInclusiveTax(false);
        }
        dm.SetTaxFormNumber(s.TaxFormNumber);
        dm.SetShipDate(s.ShipDate.isValid(), TDateTime::FromQDate(std::max(s.ShipDate, date)));
        dm.SetTaxDate(s.TaxDate.isValid(), TDateTime::FromQDate(std::max(s.TaxDate, date)));
        // The tax part owed in the home currency first: a taxed line and its counter-line leave
        // only their tax on the invoice.
        if (s.OwingDC.Raw() != 0) {
            if (FTaxRate.Raw() <= 0)
                throw Exception(CutOffText::STR_NO_TAX_FOR_FISCAL_OWING.Text());
            for (int i = 0; i < FiscalOwingTries && RoundedTaxes() < s.OwingDC; ++i)
                AddFiscalOwingPair(s.OwingDC - RoundedTaxes());
        }
        // Then what it owes in its own currency.
        const Currency rest = s.Owing - OwingBeforeTax();
        if (rest.Raw() != 0) {
            const int line = dm.AppendLine(QStringLiteral("0"));
            dm.SetLineQuantity(line, Currency(1));
            dm.SetLineTaxCodes(line, QString());
            dm.SetLinePrice(line, rest);
        }
        dm.CheckStockAtSave = false;
        dm.SetRecurringID(s.RecurringId);
        dm.SaveInvoice();
        CarryRecurringLink(*Context, s, dm.Header().ARInvoiceID);
        RememberInvoice(s.CustomerId);
    }
}

// ---------------------------------------------------------------- TImport_SI

void TImport_SI::GetSourceSQL(QString& sql, QVariantList& values)
{
    // A down-payment invoice with a part not used by the date is the down-payment step's.
    // The bills of open contractor projects are the project step's, carried whole.
    sql = QStringLiteral("select %1 %2 where i.InvoiceDate < ? and i.DeliveryOrder = 0 and (o.Owing <> 0 or o.OwingDC <> 0) and not "
                         "(coalesce(i.GetFromOther, 0) = 2 and %3) and not (i.ProjectPmtSeq is not null and exists(select 1 from Project pj "
                         "where pj.ProjectId = i.ProjectId and %4)) order by i.ARInvoiceId")
              .arg(QLatin1String(CarriedInvoiceColumns), QLatin1String(CarriedInvoiceFrom), UnusedDownPayment(),
                   CutOffOpenProjectCondition(QStringLiteral("pj")));
    const QDate date = Context->GetCutOffDate();
    values = QVariantList{date, DayAfter(date)} + DownPaymentUsedValues(date) + QVariantList{date, date, date, date};
}

bool TImport_SI::ImportRows(TIBSQL& source)
{
    TIBSQL& q = Context->NewSQL();
    EnsureOpeningBalanceItem(q, false);
    q.Close();
    std::vector<TCutOffInvoiceSource> rows;
    for (; !source.Eof(); source.Next()) {
        TCutOffInvoiceSource s;
        ReadCarriedInvoice(source, s);
        rows.push_back(s);
    }
    source.Close();
    bool written = false;
    int ticks = 0, counter = 0;
    for (const TCutOffInvoiceSource& s : rows) {
        written |= WriteInvoice(s);
        CountProgress(ticks, counter);
    }
    return written;
}

// ---------------------------------------------------------------- TImport_DPBefore

const TResString& TImport_DPBefore::Caption() const
{
    return CutOffText::STR_KIND_SALES_DOWN_PAYMENT;
}

void TImport_DPBefore::GetSourceSQL(QString& sql, QVariantList& values)
{
    // Each down-payment line with what invoices dated by the date used of it, and its order.
    sql = QStringLiteral("select %1, d.Seq, d.BrutoUnitPrice - %5, "
                         "d.TaxCodes, s.SONo, s.DPAccount %2 join ARInvDet d on d.ARInvoiceId = i.ARInvoiceId left join SO s on "
                         "s.SOId = d.SOID where i.InvoiceDate < ? and i.DeliveryOrder = 0 and coalesce(i.GetFromOther, 0) = 2 and "
                         "d.ItemNo = '-1' and %3 and not (i.ProjectPmtSeq is not null and exists(select 1 from Project pj where pj.ProjectId = "
                         "i.ProjectId and %4)) order by i.ARInvoiceId, d.Seq")
              .arg(QLatin1String(CarriedInvoiceColumns), QLatin1String(CarriedInvoiceFrom), UnusedDownPayment(),
                   CutOffOpenProjectCondition(QStringLiteral("pj")), DownPaymentUsedByTheDate());
    const QDate date = Context->GetCutOffDate();
    values = DownPaymentUsedValues(date) + QVariantList{date, DayAfter(date)} + DownPaymentUsedValues(date) + QVariantList{date, date, date, date};
}

bool TImport_DPBefore::ImportRows(TIBSQL& source)
{
    struct Line { int seq; Currency left; QString taxCodes, orderNo, account; };
    struct DownPayment { TCutOffInvoiceSource invoice; std::vector<Line> lines; };
    std::vector<DownPayment> rows;
    for (; !source.Eof(); source.Next()) {
        const int id = source.Fields(0).AsInteger();
        if (rows.empty() || rows.back().invoice.OldId != id) {
            rows.emplace_back();
            ReadCarriedInvoice(source, rows.back().invoice);
        }
        const Currency left = source.Fields(33).AsCurrency();
        if (left.Raw() > 0)
            rows.back().lines.push_back({source.Fields(32).AsInteger(), left, CutOffText_(source, 34), CutOffText_(source, 35),
                                         CutOffText_(source, 36)});
    }
    source.Close();
    bool written = false;
    int ticks = 0, counter = 0;
    for (const DownPayment& d : rows) {
        const TCutOffInvoiceSource& s = d.invoice;
        if (FindExistingInvoice(s.InvoiceNo, s.CustomerId) >= 0) {
            LogWarning(Format(CutOffText::STR_LOG_LINE.Text(), {Caption().Text(), s.InvoiceNo, CutOffText::STR_ALREADY_IN_NEW_FILE.Text()}));
            continue;
        }
        int apart = 0;
        const int apartCounter = FApartCounter;
        const bool saved = WriteDocument(Caption(), s.InvoiceNo, [&] {
            TdmARInvoice& dm = Module();
            OpenCarriedInvoice(dm, s);
            dm.MakeDPInvoice(s.CustomerIsTaxable, s.Tax1Id, s.Tax2Id, s.InclusiveTax);
            dm.SetTaxFormNumber(s.TaxFormNumber);
            const QDate date = Context->GetCutOffDate();
            dm.SetShipDate(s.ShipDate.isValid(), TDateTime::FromQDate(std::max(s.ShipDate, date)));
            dm.SetTaxDate(s.TaxDate.isValid(), TDateTime::FromQDate(std::max(s.TaxDate, date)));
            TIBSQL& q = Context->NewSQL();
            for (const Line& l : d.lines) {
                // The order it is the down payment of, when the new file holds it.
                int order = 0;
                if (!l.orderNo.isEmpty()) {
                    ExecSQLValues(q, QStringLiteral("select SOId from SO where SONo = ? and CustomerId = ?"), {l.orderNo, s.CustomerId});
                    order = q.Eof() ? 0 : q.Fields(0).AsInteger();
                    q.Close();
                }
                dm.AppendDPLine(l.left, l.taxCodes, l.account, order);
            }
            dm.CheckStockAtSave = false;
            dm.SaveInvoice();
            RememberInvoice(s.CustomerId);
            std::vector<int> seqs;
            for (const Line& l : d.lines)
                seqs.push_back(l.seq);
            const int copy = dm.Header().ARInvoiceID;
            RememberCarriedLines(*Context, QStringLiteral("ARInv"), s.InvoiceNo, copy, seqs);
            // What the old invoice owed beyond what the copy owes, on an invoice of its own.
            Currency owing, owingDC;
            CutOffOwingAt(q, date, copy, owing, owingDC);
            const Currency beyond = s.Owing - owing, beyondDC = s.OwingDC - owingDC;
            apart = 0;
            if (beyond.Raw() > 0 || beyondDC.Raw() > 0) {
                TCutOffInvoiceSource rest = s;
                rest.InvoiceNo = MakeCutOffNumber(QStringLiteral("ARInv"), QStringLiteral("InvoiceNo"), FApartCounter,
                                                  QStringLiteral("and DeliveryOrder = 0"));
                rest.Description = Format(CutOffText::STR_LOG_LINE.Text(), {Caption().Text(), s.InvoiceNo, s.Description}).left(250);
                rest.Owing = beyond.Raw() > 0 ? beyond : Currency();
                rest.OwingDC = beyondDC.Raw() > 0 ? beyondDC : Currency();
                rest.RecurringId = 0;
                EnsureOpeningBalanceItem(q, false);
                q.Close();
                FillCarriedInvoice(rest);
                apart = Module().Header().ARInvoiceID;
            }
        });
        if (saved) {
            if (apart > 0)
                Context->SalesOwingApart.insert(QStringLiteral("%1|%2").arg(s.CustomerId).arg(s.InvoiceNo), apart);
            CommitEvery(FCommitCounter, true);
        } else {
            FApartCounter = apartCounter;
        }
        written |= saved;
        CountProgress(ticks, counter);
    }
    return written;
}

// ---------------------------------------------------------------- TImport_DOBefore

void TImport_DOBefore::GetSourceSQL(QString& sql, QVariantList& values)
{
    // Per line, in base units, what invoices dated by the date billed of it; the quantity its
    // goods left the stock with and their unit cost.
    sql = QStringLiteral(
        "select m.ARInvoiceId, m.InvoiceNo, m.CustomerId, m.InvoiceDate, m.Description, m.WarehouseId, m.ShipTo1, m.ShipTo2, m.ShipTo3, "
        "m.ShipTo4, m.ShipTo5, m.ShipVia, m.FOB, m.PurchaseOrderNo, m.SalesmanId, m.TemplateId, d.Seq, d.ItemNo, d.ItemOvDesc, "
        "d.ItemUnit, coalesce(nullif(d.UnitRatio, 0), 1), d.Quantity, coalesce((select sum(x.Quantity * coalesce(nullif(x.UnitRatio, 0), "
        "1)) from ARInvDet x join ARInv i on i.ARInvoiceId = x.ARInvoiceId where x.DOID = m.ARInvoiceId and x.DOSeq = d.Seq and "
        "i.DeliveryOrder = 0 and i.InvoiceDate <= ?), 0), d.WarehouseId, h.Quantity, h.Cost, d.BrutoUnitPrice, d.TaxCodes, d.ItemDiscPC, "
        "d.DeptId, d.ProjectId, d.ItemReserved1, d.ItemReserved2, d.ItemReserved3, d.ItemReserved4, d.ItemReserved5, d.ItemReserved6, "
        "d.ItemReserved7, d.ItemReserved8, d.ItemReserved9, d.ItemReserved10, d.GroupSeq from ARInv m join ARInvDet d on d.ARInvoiceId = "
        "m.ARInvoiceId left join ItemHist h on h.ItemHistId = d.ItemHistId where m.DeliveryOrder = 1 and m.InvoiceDate < ? "
        "order by m.ARInvoiceId, d.Seq");
    const QDate date = Context->GetCutOffDate();
    values = {date, DayAfter(date)};
}

bool TImport_DOBefore::ImportRows(TIBSQL& source)
{
    struct Line {
        QString item, description, unit, taxCodes, discount;
        QString reserved[10];
        Currency ratio, quantity, price, value;
        int seq, warehouse, dept, project;
        int groupSeq; // the old line of the grouping item it is a member of (-1: none)
        bool stock;
    };
    struct Delivery {
        int id, customer, warehouse, shipVia, salesman, templateId;
        QString number, description, fob, poNo;
        QString shipTo[5];
        QDate date;
        std::vector<Line> lines;
    };
    std::vector<Delivery> deliveries;
    for (; !source.Eof(); source.Next()) {
        const Currency ratio = source.Fields(20).AsCurrency();
        const Currency left = source.Fields(21).AsCurrency() - source.Fields(22).AsCurrency() / ratio;
        if (left.Raw() <= 0)
            continue;
        const int id = source.Fields(0).AsInteger();
        if (deliveries.empty() || deliveries.back().id != id) {
            Delivery d;
            d.id = id;
            d.number = CutOffText_(source, 1);
            d.customer = source.Fields(2).AsInteger();
            d.date = CutOffDate(source, 3);
            d.description = CutOffText_(source, 4);
            d.warehouse = source.Fields(5).IsNull() ? -1 : source.Fields(5).AsInteger();
            for (int i = 0; i < 5; ++i)
                d.shipTo[i] = CutOffText_(source, 6 + i);
            d.shipVia = CutOffInt(source, 11);
            d.fob = CutOffText_(source, 12);
            d.poNo = CutOffText_(source, 13);
            d.salesman = CutOffInt(source, 14);
            d.templateId = CutOffInt(source, 15);
            deliveries.push_back(d);
        }
        Line l;
        l.seq = source.Fields(16).AsInteger();
        l.item = CutOffText_(source, 17);
        l.description = CutOffText_(source, 18);
        l.unit = CutOffText_(source, 19);
        l.ratio = ratio;
        l.quantity = left;
        l.warehouse = source.Fields(23).IsNull() ? -1 : source.Fields(23).AsInteger();
        // The goods of a stock line at the unit cost the delivery took them out at, for what is left.
        l.stock = !source.Fields(24).IsNull() && source.Fields(24).AsCurrency().Raw() != 0;
        if (l.stock) {
            Currency cost = source.Fields(25).IsNull() ? Currency() : source.Fields(25).AsCurrency();
            if (cost.Raw() < 0)
                cost = -cost;
            l.value = cost * (left * ratio);
        }
        l.price = source.Fields(26).IsNull() ? Currency() : source.Fields(26).AsCurrency();
        l.taxCodes = CutOffText_(source, 27);
        l.discount = CutOffText_(source, 28);
        l.dept = CutOffInt(source, 29);
        l.project = CutOffInt(source, 30);
        for (int i = 0; i < 10; ++i)
            l.reserved[i] = CutOffText_(source, 31 + i);
        l.groupSeq = source.Fields(41).IsNull() ? -1 : source.Fields(41).AsInteger();
        deliveries.back().lines.push_back(l);
    }
    source.Close();
    if (deliveries.empty())
        return false;
    TdmARInvoice dm(nullptr, true, Context->UserID, &Context->NewTransaction(), &Context->NewDatabase());
    dm.IsRegisterEvent = false;
    dm.ConnectDatabase();
    dm.SetIgnoreUpdateRatio(true);
    TdmAdjustItem adjustment(nullptr, Context->UserID, &Context->NewTransaction(), &Context->NewDatabase());
    adjustment.IsRegisterEvent = false;
    adjustment.ByOpeningBalance = true;
    adjustment.ConnectDatabase();
    const QDate date = Context->GetCutOffDate();
    bool written = false;
    int ticks = 0, counter = 0;
    for (const Delivery& d : deliveries) {
        if (SelectExists(Context->NewSQL(), QStringLiteral("select 1 from ARInv where InvoiceNo = ? and DeliveryOrder = 1"), {d.number})) {
            Context->NewSQL().Close();
            LogWarning(Format(CutOffText::STR_LOG_LINE.Text(), {CutOffText::STR_KIND_DELIVERY_ORDER.Text(), d.number,
                                                                CutOffText::STR_ALREADY_IN_NEW_FILE.Text()}));
            continue;
        }
        Context->NewSQL().Close();
        const int numbering = FAdjustmentCounter;
        const bool saved = WriteDocument(CutOffText::STR_KIND_DELIVERY_ORDER, d.number, [&] {
            // The goods first, in the warehouse each line takes them from.
            bool stock = false;
            for (const Line& l : d.lines)
                stock |= l.stock;
            if (stock) {
                adjustment.OpenAdjustment(-1);
                adjustment.EnteredAdjNo = MakeCutOffNumber(QStringLiteral("ItemAdj"), QStringLiteral("AdjNo"), FAdjustmentCounter);
                adjustment.SetAdjDate(TDateTime::FromQDate(date));
                adjustment.SetAdjAccount(GetOpeningBalanceEquity(Context->NewSQL()));
                Context->NewSQL().Close();
                adjustment.SetAdjustValue(true);
                adjustment.SetDescription(Format(CutOffText::STR_LOG_LINE.Text(), {CutOffText::STR_KIND_DELIVERY_ORDER.Text(), d.number,
                                                                                    CutOffText::STR_ITEM_OPENING_BALANCE.Text()}).left(250));
                if (d.warehouse >= 0)
                    adjustment.SetWarehouseID(d.warehouse);
                for (const Line& l : d.lines) {
                    if (!l.stock)
                        continue;
                    const int i = adjustment.AppendLine();
                    adjustment.SetLineItemNo(i, l.item);
                    adjustment.SetLineWarehouseID(i, l.warehouse >= 0 ? l.warehouse : d.warehouse);
                    adjustment.SetLineQtyDifference(i, l.quantity * l.ratio);
                    adjustment.SetLineValueDifference(i, l.value);
                    adjustment.PostLine(i);
                }
                adjustment.SaveAdjustment();
            }
            dm.OpenInvoice(-1);
            dm.EnteredInvoiceNo = d.number;
            dm.SetCustomerID(d.customer);
            dm.SetInvoiceDate(TDateTime::FromQDate(std::max(d.date, date)));
            if (d.salesman > 0)
                dm.SetSalesmanID(d.salesman);
            if (d.warehouse >= 0)
                dm.SetWarehouseID(d.warehouse);
            dm.SetDescription(d.description);
            dm.SetPurchaseOrderNo(d.poNo);
            for (int i = 0; i < 5; ++i)
                dm.SetShipTo(i, d.shipTo[i]);
            if (d.shipVia > 0)
                dm.SetShipVia(d.shipVia);
            dm.SetFOB(d.fob);
            dm.SetTemplateID(d.templateId);
            // A member of a grouping item takes a member line the module put under the copy of
            // its group line; the members the old delivery no longer holds go.
            std::vector<bool> kept;
            QHash<int, int> groupLines;
            for (const Line& l : d.lines) {
                int i = l.groupSeq >= 0 ? MemberLineOfGroup(dm, groupLines, kept, l.groupSeq, l.item) : -1;
                if (i < 0)
                    i = dm.AppendLine(l.item);
                if (dm.Line(i).ItemType == 3)
                    groupLines.insert(l.seq, i);
                kept.resize(size_t(dm.LineCount()), false);
                kept[size_t(i)] = true;
                if (!l.unit.isEmpty()) {
                    FitItemUnit(*Context, l.item, l.unit, l.ratio);
                    dm.SetLineUnit(i, l.unit);
                }
                dm.SetLineUnitRatio(i, l.ratio);
                if (!l.description.isEmpty())
                    dm.SetLineDescription(i, l.description);
                dm.SetLineQuantity(i, l.quantity);
                if (l.warehouse >= 0)
                    dm.SetLineWarehouseID(i, l.warehouse);
                dm.SetLinePrice(i, l.price);
                dm.SetLineTaxCodes(i, l.taxCodes);
                dm.SetLineDiscount(i, l.discount);
                if (l.dept > 0)
                    dm.SetLineDeptID(i, l.dept);
                if (l.project > 0)
                    dm.SetLineProjectID(i, l.project);
                for (int k = 0; k < 10; ++k)
                    if (!l.reserved[k].isEmpty())
                        dm.SetLineReserved(i, k, l.reserved[k]);
            }
            for (int k = dm.LineCount() - 1; k >= 0; --k)
                if (k >= int(kept.size()) || !kept[size_t(k)])
                    dm.DeleteLine(k);
            dm.CheckStockAtSave = false;
            dm.SaveInvoice();
            std::vector<int> seqs;
            for (const Line& l : d.lines)
                seqs.push_back(l.seq);
            RememberCarriedLines(*Context, QStringLiteral("DO"), d.number, dm.Header().ARInvoiceID, seqs);
        });
        // A refused delivery order's adjustment number is free again.
        if (!saved)
            FAdjustmentCounter = numbering;
        else
            CommitEvery(FCommitCounter, true);
        written |= saved;
        CountProgress(ticks, counter);
    }
    return written;
}

// ---------------------------------------------------------------- TImport_SIAfter

namespace {

// One line of a document after the date as the old file holds it.
struct TAfterLine {
    int Seq = 0;
    QString Item, Description, Unit, Discount, TaxCodes;
    QString Reserved[10];
    Currency Ratio = Currency(1), Quantity, Price;
    int Warehouse = -1, Dept = 0, Project = 0;
    // The order and the delivery order it came from, by number and line.
    QString OrderNo, OrderDPAccount, DeliveryNo;
    int OrderSeq = -1, DeliverySeq = -1;
    // The quotation it came from, by number and line.
    QString QuoteNo;
    int QuoteSeq = -1;
    // The old line of the grouping item it is a member of (-1: none).
    int GroupSeq = -1;
};

// A down payment an invoice after the date used: the down-payment invoice by number and line.
struct TAfterDPUse {
    QString Number;
    int Seq = 0;
    Currency Amount;
};

struct TAfterDocument {
    TCutOffInvoiceSource Invoice;
    bool Delivery = false, DownPayment = false, CashSales = false;
    QString CashDiscPC, FreightAccount, DepositTo, ChequeNo, TaxFormCode;
    QString BillTo[5];
    Currency CashDiscount, Freight, Payment;
    Currency Rounded1, Rounded2, Rounded1DP, Rounded2DP;
    QDate ChequeDate;
    std::vector<TAfterLine> Lines;
    std::vector<TAfterDPUse> Uses;
};

void ReadAfterLines(TIBSQL& old, TAfterDocument& d)
{
    for (ExecSQLValues(old, QStringLiteral(
             "select d.Seq, d.ItemNo, d.ItemOvDesc, d.ItemUnit, coalesce(nullif(d.UnitRatio, 0), 1), d.Quantity, d.BrutoUnitPrice, "
             "d.ItemDiscPC, d.TaxCodes, d.WarehouseId, d.DeptId, d.ProjectId, d.ItemReserved1, d.ItemReserved2, d.ItemReserved3, "
             "d.ItemReserved4, d.ItemReserved5, d.ItemReserved6, d.ItemReserved7, d.ItemReserved8, d.ItemReserved9, d.ItemReserved10, "
             "s.SONo, s.DPAccount, d.SOSeq, o.InvoiceNo, d.DOSeq, qn.QuoteNo, d.QuoteSeq, d.GroupSeq from ARInvDet d left join SO s on s.SOId = d.SOID "
             "left join ARInv o on o.ARInvoiceId = d.DOID left join Quotation qn on qn.QuoteId = d.QuoteId where d.ARInvoiceId = ? "
             "order by d.Seq"),
                       {d.Invoice.OldId});
         !old.Eof(); old.Next()) {
        TAfterLine l;
        l.Seq = old.Fields(0).AsInteger();
        l.Item = CutOffText_(old, 1);
        l.Description = CutOffText_(old, 2);
        l.Unit = CutOffText_(old, 3);
        l.Ratio = old.Fields(4).AsCurrency();
        l.Quantity = old.Fields(5).IsNull() ? Currency() : old.Fields(5).AsCurrency();
        l.Price = old.Fields(6).IsNull() ? Currency() : old.Fields(6).AsCurrency();
        l.Discount = CutOffText_(old, 7);
        l.TaxCodes = CutOffText_(old, 8);
        l.Warehouse = old.Fields(9).IsNull() ? -1 : old.Fields(9).AsInteger();
        l.Dept = CutOffInt(old, 10);
        l.Project = CutOffInt(old, 11);
        for (int i = 0; i < 10; ++i)
            l.Reserved[i] = CutOffText_(old, 12 + i);
        l.OrderNo = CutOffText_(old, 22);
        l.OrderDPAccount = CutOffText_(old, 23);
        l.OrderSeq = old.Fields(24).IsNull() ? -1 : old.Fields(24).AsInteger();
        l.DeliveryNo = CutOffText_(old, 25);
        l.DeliverySeq = old.Fields(26).IsNull() ? -1 : old.Fields(26).AsInteger();
        l.QuoteNo = CutOffText_(old, 27);
        l.QuoteSeq = old.Fields(28).IsNull() ? -1 : old.Fields(28).AsInteger();
        l.GroupSeq = old.Fields(29).IsNull() ? -1 : old.Fields(29).AsInteger();
        d.Lines.push_back(l);
    }
    old.Close();
    for (ExecSQLValues(old, QStringLiteral("select m.InvoiceNo, u.DPSeq, u.BrutoUnitPrice from ARDPDet u join ARInv m on m.ARInvoiceId = "
                                           "u.DPId where u.ARInvoiceId = ? order by m.InvoiceNo, u.DPSeq"),
                       {d.Invoice.OldId});
         !old.Eof(); old.Next())
        d.Uses.push_back({CutOffText_(old, 0), old.Fields(1).AsInteger(), old.Fields(2).AsCurrency()});
    old.Close();
}

// The old line's figures on line i of the module.
void SetAfterLine(TReffCutOff& c, TdmARInvoice& dm, int i, const TAfterLine& l, bool delivered)
{
    if (!l.Unit.isEmpty() && dm.Line(i).ItemUnit.trimmed() != l.Unit) {
        FitItemUnit(c, l.Item, l.Unit, l.Ratio);
        dm.SetLineUnit(i, l.Unit);
    }
    if (dm.Line(i).UnitRatio != l.Ratio)
        dm.SetLineUnitRatio(i, l.Ratio);
    if (!l.Description.isEmpty())
        dm.SetLineDescription(i, l.Description);
    dm.SetLineQuantity(i, l.Quantity);
    // The warehouse of a delivered line is the delivery's.
    if (!delivered && l.Warehouse >= 0)
        dm.SetLineWarehouseID(i, l.Warehouse);
    dm.SetLinePrice(i, l.Price);
    dm.SetLineDiscount(i, l.Discount);
    dm.SetLineTaxCodes(i, l.TaxCodes);
    if (l.Dept > 0)
        dm.SetLineDeptID(i, l.Dept);
    if (l.Project > 0)
        dm.SetLineProjectID(i, l.Project);
    for (int k = 0; k < 10; ++k)
        if (!l.Reserved[k].isEmpty() || !dm.Line(i).Reserved[k].isEmpty())
            dm.SetLineReserved(i, k, l.Reserved[k]);
}

int NewIdByNumber(TIBSQL& q, const QString& sql, const QString& number)
{
    ExecSQLValues(q, sql, {number});
    const int id = q.Eof() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    return id;
}

} // namespace

TImport_SIAfter::~TImport_SIAfter()
{
    delete FDelivery;
}

TdmARInvoice& TImport_SIAfter::DeliveryModule()
{
    if (!FDelivery) {
        FDelivery = new TdmARInvoice(nullptr, true, Context->UserID, &Context->NewTransaction(), &Context->NewDatabase());
        FDelivery->IsRegisterEvent = false;
        FDelivery->ConnectDatabase();
        FDelivery->SetIgnoreUpdateRatio(true);
    }
    return *FDelivery;
}

void TImport_SIAfter::GetSourceSQL(QString& sql, QVariantList& values)
{
    sql = QStringLiteral(
        "select " CUTOFF_INVOICE_HEAD ", 0, 0, coalesce(i.DeliveryOrder, 0), coalesce(i.GetFromOther, 0), i.CashDiscPC, i.CashDiscount, "
        "i.Freight, i.FreightAccnt, i.RoundedTax1Amount, i.RoundedTax2Amount, i.RoundedTax1DP, i.RoundedTax2DP, i.DepositTo, i.Payment, "
        "i.ChequeDate, i.ChequeNo, i.TaxFormCode, i.BillTo1, i.BillTo2, i.BillTo3, i.BillTo4, i.BillTo5, coalesce(i.CashSales, 0) "
        "from ARInv i join PersonData p on p.Id = i.CustomerId where i.InvoiceDate > ? and coalesce(i.InvFromSR, 0) = 0 and i.ProjectPmtSeq is "
        "null order by iif(coalesce(i.GetFromOther, 0) = 2, 0, "
        "iif(i.DeliveryOrder = 1, 1, 2)), i.InvoiceDate, i.ARInvoiceId");
    values = {Context->GetCutOffDate()};
}

bool TImport_SIAfter::ImportRows(TIBSQL& source)
{
    const auto amount = [&source](int field) { return source.Fields(field).IsNull() ? Currency() : source.Fields(field).AsCurrency(); };
    std::vector<TAfterDocument> documents;
    for (; !source.Eof(); source.Next()) {
        TAfterDocument d;
        ReadCarriedInvoice(source, d.Invoice);
        d.Delivery = CutOffInt(source, 32) == 1;
        d.DownPayment = CutOffInt(source, 33) == 2;
        d.CashDiscPC = CutOffText_(source, 34);
        d.CashDiscount = amount(35);
        d.Freight = amount(36);
        d.FreightAccount = CutOffText_(source, 37);
        d.Rounded1 = amount(38);
        d.Rounded2 = amount(39);
        d.Rounded1DP = amount(40);
        d.Rounded2DP = amount(41);
        d.DepositTo = CutOffText_(source, 42);
        d.Payment = amount(43);
        d.ChequeDate = CutOffDate(source, 44);
        d.ChequeNo = CutOffText_(source, 45);
        d.TaxFormCode = CutOffText_(source, 46);
        for (int i = 0; i < 5; ++i)
            d.BillTo[i] = CutOffText_(source, 47 + i);
        d.CashSales = CutOffInt(source, 52) == 1;
        documents.push_back(d);
    }
    source.Close();
    if (documents.empty())
        return false;
    TIBSQL& old = Context->OldSQL();
    for (TAfterDocument& d : documents)
        ReadAfterLines(old, d);
    TIBSQL& q = Context->NewSQL();
    EnsureOpeningBalanceItem(q, false);
    q.Close();
    bool written = false;
    int ticks = 0, counter = 0;
    for (const TAfterDocument& d : documents) {
        const TCutOffInvoiceSource& s = d.Invoice;
        const TResString& kind = d.Delivery ? CutOffText::STR_KIND_DELIVERY_ORDER
                                 : d.DownPayment ? CutOffText::STR_KIND_SALES_DOWN_PAYMENT
                                                 : CutOffText::STR_KIND_SALES_INVOICE;
        if (SelectExists(q, QStringLiteral("select 1 from ARInv where InvoiceNo = ? and CustomerId = ? and DeliveryOrder = ?"),
                         {s.InvoiceNo, s.CustomerId, d.Delivery ? 1 : 0})) {
            q.Close();
            LogWarning(Format(CutOffText::STR_LOG_LINE.Text(), {kind.Text(), s.InvoiceNo, CutOffText::STR_ALREADY_IN_NEW_FILE.Text()}));
            continue;
        }
        q.Close();
        QStringList missing;
        std::vector<std::pair<int, int>> lineSeqs; // old line, new line
        TdmARInvoice& dm = d.Delivery ? DeliveryModule() : Module();
        TTaxData rounded, roundedDP;
        const bool saved = WriteDocument(kind, s.InvoiceNo, [&] {
            missing.clear();
            lineSeqs.clear();
            // The taxes are the old document's as rounded there.
            rounded.SetRoundedTax1Amount(d.Rounded1);
            rounded.SetRoundedTax2Amount(d.Rounded2);
            roundedDP.SetRoundedTax1Amount(d.Rounded1DP);
            roundedDP.SetRoundedTax2Amount(d.Rounded2DP);
            // The module lets go of the handed taxes whatever becomes of the save.
            struct Handed {
                TdmARInvoice& dm;
                ~Handed()
                {
                    try {
                        dm.SetTaxCutOff(nullptr);
                        dm.SetTaxDPCutOff(nullptr);
                    } catch (const std::exception& e) {
                        qWarning() << "The handed taxes of a copied invoice were not let go:" << e.what();
                    }
                }
            } handed{dm};
            OpenCarriedInvoice(dm, s);
            if (s.TemplateId <= 0)
                dm.SetTemplateID(0);
            for (int i = 0; i < 5; ++i)
                if (!d.BillTo[i].isEmpty())
                    dm.SetBillTo(i, d.BillTo[i]);
            dm.SetShipDate(s.ShipDate.isValid(), TDateTime::FromQDate(s.ShipDate.isValid() ? s.ShipDate : s.InvoiceDate));
            const auto linkMissing = [&](const TResString& target, const QString& number, int seq) {
                missing << Format(CutOffText::STR_LINK_NOT_FOUND.Text(), {target.Text(), number, QString::number(seq)});
            };
            if (d.DownPayment) {
                dm.MakeDPInvoice(s.CustomerIsTaxable, s.Tax1Id, s.Tax2Id, s.InclusiveTax);
                for (const TAfterLine& l : d.Lines) {
                    int order = 0;
                    if (!l.OrderNo.isEmpty()) {
                        order = NewIdByNumber(q, QStringLiteral("select SOId from SO where SONo = ?"), l.OrderNo);
                        if (order <= 0)
                            missing << Format(CutOffText::STR_DOCUMENT_LINK_NOT_FOUND.Text(),
                                              {CutOffText::STR_KIND_SALES_ORDER.Text(), l.OrderNo});
                    }
                    const int i = dm.AppendDPLine(l.Price, l.TaxCodes, l.OrderDPAccount, order);
                    lineSeqs.push_back({l.Seq, dm.Line(i).Seq});
                }
            } else {
                if (!d.Delivery) {
                    dm.SetCustomerIsTaxable(s.CustomerIsTaxable);
                    if (s.CustomerIsTaxable)
                        dm.SetTaxes(s.Tax1Id, s.Tax2Id);
                    dm.SetInclusiveTax(s.InclusiveTax);
                }
                // Lines a copied order or delivery brought that the old document did not bill,
                // and member lines of grouping items the old document did not hold.
                std::vector<int> taken;
                std::vector<bool> kept;
                QHash<int, int> groupLines; // old line of a grouping item to its line in the module
                QHash<QString, std::pair<int, int>> copied; // document copied in: the range of its lines
                for (const TAfterLine& l : d.Lines) {
                    int at = -1;
                    const bool fromDelivery = !l.DeliveryNo.isEmpty();
                    const bool fromQuote = !fromDelivery && l.OrderNo.isEmpty() && !l.QuoteNo.isEmpty();
                    if (fromDelivery || fromQuote || !l.OrderNo.isEmpty()) {
                        const QString table = fromDelivery ? QStringLiteral("DO") : fromQuote ? QStringLiteral("Quotation") : QStringLiteral("SO");
                        const QString number = fromDelivery ? l.DeliveryNo : fromQuote ? l.QuoteNo : l.OrderNo;
                        const int oldSeq = fromDelivery ? l.DeliverySeq : fromQuote ? l.QuoteSeq : l.OrderSeq;
                        const QString key = table + QLatin1Char('|') + number;
                        if (!copied.contains(key)) {
                            const int id = fromDelivery
                                               ? NewIdByNumber(q, QStringLiteral("select ARInvoiceId from ARInv where InvoiceNo = ? and DeliveryOrder = 1"), number)
                                           : fromQuote ? NewIdByNumber(q, QStringLiteral("select QuoteId from Quotation where QuoteNo = ?"), number)
                                                       : NewIdByNumber(q, QStringLiteral("select SOId from SO where SONo = ?"), number);
                            const int before = dm.LineCount();
                            if (id > 0) {
                                if (fromDelivery)
                                    dm.CopyDeliveryOrder(id);
                                else if (fromQuote)
                                    dm.CopyQuotation(id);
                                else
                                    dm.CopySalesOrder(id);
                            }
                            copied.insert(key, {id, before});
                            kept.resize(size_t(dm.LineCount()), false);
                            for (int k = before; k < dm.LineCount(); ++k)
                                kept[size_t(k)] = false;
                        }
                        const auto range = copied.value(key);
                        const auto newSeq = Context->CarriedSalesLines.constFind(CarriedLineKey(table, number, oldSeq));
                        if (range.first > 0 && newSeq != Context->CarriedSalesLines.constEnd()) {
                            for (int k = range.second; k < dm.LineCount(); ++k) {
                                const TARInvoiceLine& c = dm.Line(k);
                                const bool same = fromDelivery ? c.DOID == range.first && c.DOSeq == *newSeq
                                                  : fromQuote  ? c.QuoteID == range.first && c.QuoteSeq == *newSeq
                                                               : c.SOID == range.first && c.SOSeq == *newSeq && c.DOID <= 0;
                                if (same && !kept[size_t(k)]) {
                                    at = k;
                                    break;
                                }
                            }
                        }
                        // A delivered line billed without its delivery would take the goods out a
                        // second time: the document is refused rather.
                        if (at < 0 && fromDelivery)
                            throw Exception(Format(CutOffText::STR_DELIVERY_LINK_NOT_FOUND.Text(),
                                                   {CutOffText::STR_KIND_DELIVERY_ORDER.Text(), number, QString::number(oldSeq)}));
                        if (at < 0)
                            linkMissing(fromQuote ? CutOffText::STR_KIND_QUOTATION : CutOffText::STR_KIND_SALES_ORDER, number, oldSeq);
                    }
                    // A member of a grouping item the document holds takes a member line the
                    // module put under the copy of its group line.
                    if (at < 0 && l.GroupSeq >= 0)
                        at = MemberLineOfGroup(dm, groupLines, kept, l.GroupSeq, l.Item);
                    if (at < 0) {
                        at = dm.AppendLine(l.Item);
                        kept.resize(size_t(dm.LineCount()), false);
                    }
                    if (dm.Line(at).ItemType == 3)
                        groupLines.insert(l.Seq, at);
                    kept[size_t(at)] = true;
                    SetAfterLine(*Context, dm, at, l, dm.Line(at).DOID > 0);
                    taken.push_back(at);
                    lineSeqs.push_back({l.Seq, dm.Line(at).Seq});
                }
                for (int k = dm.LineCount() - 1; k >= 0; --k)
                    if (k >= int(kept.size()) || !kept[size_t(k)])
                        dm.DeleteLine(k);
                // The down payments the old invoice used, of their copies.
                while (dm.DPUseCount() > 0)
                    dm.DeleteDPUse(dm.DPUseCount() - 1);
                if (!d.Delivery && !d.Uses.empty()) {
                    std::vector<int> invoices;
                    QHash<QString, int> wanted; // "<id>|<new line>" to the use's index in d.Uses
                    for (size_t u = 0; u < d.Uses.size(); ++u) {
                        const TAfterDPUse& use = d.Uses[u];
                        const int id = NewIdByNumber(q, QStringLiteral("select ARInvoiceId from ARInv where InvoiceNo = ? and GetFromOther = 2"),
                                                     use.Number);
                        const auto seq = Context->CarriedSalesLines.constFind(CarriedLineKey(QStringLiteral("ARInv"), use.Number, use.Seq));
                        if (id <= 0 || seq == Context->CarriedSalesLines.constEnd()) {
                            linkMissing(CutOffText::STR_KIND_SALES_DOWN_PAYMENT, use.Number, use.Seq);
                            continue;
                        }
                        if (std::find(invoices.begin(), invoices.end(), id) == invoices.end())
                            invoices.push_back(id);
                        wanted.insert(QStringLiteral("%1|%2").arg(id).arg(*seq), int(u));
                    }
                    if (!invoices.empty())
                        dm.UseDPInvoices(invoices);
                    for (int k = dm.DPUseCount() - 1; k >= 0; --k) {
                        const TARInvoiceDPUse& use = dm.DPUse(k);
                        const auto w = wanted.constFind(QStringLiteral("%1|%2").arg(use.DPID).arg(use.DPSeq));
                        if (w == wanted.constEnd())
                            dm.DeleteDPUse(k);
                        else if (use.BrutoUnitPrice != d.Uses[size_t(*w)].Amount)
                            dm.SetDPUseAmount(k, d.Uses[size_t(*w)].Amount);
                    }
                }
                if (!d.Delivery) {
                    if (!d.CashDiscPC.isEmpty())
                        dm.SetCashDiscPC(d.CashDiscPC);
                    else
                        dm.SetCashDiscount(d.CashDiscount);
                    if (d.Freight.Raw() != 0)
                        dm.SetFreight(d.Freight, d.FreightAccount);
                }
            }
            if (!d.Delivery) {
                dm.SetTaxFormNumber(s.TaxFormNumber);
                if (!d.TaxFormCode.isEmpty())
                    dm.SetTaxFormCode(d.TaxFormCode);
                dm.SetTaxDate(s.TaxDate.isValid(), TDateTime::FromQDate(s.TaxDate.isValid() ? s.TaxDate : s.InvoiceDate));
                dm.SetTaxCutOff(&rounded);
                dm.SetTaxDPCutOff(&roundedDP);
                if (!d.DepositTo.isEmpty() && d.Payment.Raw() != 0) {
                    dm.SetPayment(d.DepositTo, d.Payment, TDateTime::FromQDate(d.ChequeDate.isValid() ? d.ChequeDate : s.InvoiceDate));
                    dm.SetChequeNo(d.ChequeNo);
                }
                if (d.CashSales)
                    dm.SetCashSales(true);
            }
            dm.CheckStockAtSave = false;
            if (!d.Delivery)
                dm.SetRecurringID(s.RecurringId);
            dm.SaveInvoice();
            if (!d.Delivery)
                CarryRecurringLink(*Context, s, dm.Header().ARInvoiceID);
        });
        if (saved) {
            for (const auto& [oldSeq, newSeq] : lineSeqs)
                Context->CarriedSalesLines.insert(CarriedLineKey(d.Delivery ? QStringLiteral("DO") : QStringLiteral("ARInv"), s.InvoiceNo, oldSeq),
                                                  newSeq);
            for (const QString& m : missing)
                LogWarning(Format(CutOffText::STR_LOG_LINE.Text(), {kind.Text(), s.InvoiceNo, m}));
            CommitEvery(FCommitCounter, true);
        }
        written |= saved;
        CountProgress(ticks, counter);
    }
    return written;
}

// ---------------------------------------------------------------- TImport_SRAfter

void TImport_SRAfter::GetSourceSQL(QString& sql, QVariantList& values)
{
    sql = QStringLiteral("select r.ARRefundId, r.InvoiceNo, r.CustomerId, r.InvoiceDate, coalesce(r.WithoutSI, 0), i.InvoiceNo, "
                         "coalesce(i.DeliveryOrder, 0), coalesce(r.Rate, 1), coalesce(r.FiscalRate, 1), coalesce(r.CustomerIsTaxable, 0), "
                         "coalesce(r.InclusiveTax, 0), coalesce(r.CashDiscount, 0), r.CashDiscPC, r.Description, r.WarehouseId, r.TaxNo, "
                         "r.TaxDate, coalesce(r.SalesmanId, 0), coalesce(r.TemplateId, 0), i.ARAccount, i.ARInvoiceId, i.InvoiceDate from ARRefund r "
                         "left join ARInv i on "
                         "i.ARInvoiceId = r.ARInvoiceId where r.InvoiceDate > ? order by r.InvoiceDate, r.ARRefundId");
    values = {Context->GetCutOffDate()};
}

bool TImport_SRAfter::ImportRows(TIBSQL& source)
{
    struct Line {
        QString item, unit, discount, dept, project;
        QString reserved[10];
        Currency quantity, price, ratio = Currency(1);
        int invoiceSeq = 0;
        int seq = 0, groupSeq = -1; // its line and the line of the grouping item it is a member of
    };
    struct Return {
        int id = 0, customer = 0, warehouse = -1, salesman = 0, templateId = 0;
        QString number, source, cashDiscPC, description, taxNo, arAccount;
        QDate date, taxDate;
        bool withoutInvoice = false, fromDelivery = false, taxable = false, inclusive = false;
        // An invoice settled by the date, which stays behind: the return goes without it.
        bool sourceSettled = false;
        int sourceId = 0;
        QDate sourceDate;
        Currency rate, fiscalRate, cashDiscount;
        std::vector<Line> lines;
    };
    std::vector<Return> returns;
    for (; !source.Eof(); source.Next()) {
        Return r;
        r.id = source.Fields(0).AsInteger();
        r.number = CutOffText_(source, 1);
        r.customer = source.Fields(2).AsInteger();
        r.date = CutOffDate(source, 3);
        r.withoutInvoice = source.Fields(4).AsInteger() == 1;
        r.source = CutOffText_(source, 5);
        r.fromDelivery = source.Fields(6).AsInteger() == 1;
        r.rate = CutOffRate(source, 7);
        r.fiscalRate = CutOffRate(source, 8);
        r.taxable = source.Fields(9).AsInteger() == 1;
        r.inclusive = source.Fields(10).AsInteger() == 1;
        r.cashDiscount = source.Fields(11).AsCurrency();
        r.cashDiscPC = CutOffText_(source, 12);
        r.description = source.Fields(13).IsNull() ? QString() : source.Fields(13).AsString();
        r.warehouse = source.Fields(14).IsNull() ? -1 : source.Fields(14).AsInteger();
        r.taxNo = CutOffText_(source, 15);
        r.taxDate = CutOffDate(source, 16);
        r.salesman = source.Fields(17).AsInteger();
        r.templateId = source.Fields(18).AsInteger();
        r.arAccount = CutOffText_(source, 19);
        r.sourceId = source.Fields(20).IsNull() ? 0 : source.Fields(20).AsInteger();
        r.sourceDate = CutOffDate(source, 21);
        returns.push_back(r);
    }
    source.Close();
    if (returns.empty())
        return false;
    TIBSQL& old = Context->OldSQL();
    for (Return& r : returns) {
        if (!r.withoutInvoice && !r.fromDelivery && r.sourceId > 0 && r.sourceDate.isValid() && r.sourceDate <= Context->GetCutOffDate()) {
            Currency owing, owingDC;
            CutOffOwingAt(old, Context->GetCutOffDate(), r.sourceId, owing, owingDC);
            r.sourceSettled = owing.Raw() == 0 && owingDC.Raw() == 0;
        }
        for (ExecSQLValues(old, QStringLiteral("select d.ItemNo, d.ItemUnit, d.Quantity, d.BruttoUnitPrice, d.ItemDiscPC, dp.DeptNo, "
                                               "pr.ProjectNo, coalesce(d.InvoiceSeq, 0), d.ItemReserved1, d.ItemReserved2, d.ItemReserved3, "
                                               "d.ItemReserved4, d.ItemReserved5, d.ItemReserved6, d.ItemReserved7, d.ItemReserved8, "
                                               "d.ItemReserved9, d.ItemReserved10, coalesce(nullif(d.UnitRatio, 0), 1), d.Seq, d.GroupSeq from ARRefDet d left join Department dp on dp.DeptId = "
                                               "d.DeptId left join Project pr on pr.ProjectId = d.ProjectId where d.ARRefundId = ? order by "
                                               "d.Seq"),
                           {r.id});
             !old.Eof(); old.Next()) {
            Line l;
            l.item = CutOffText_(old, 0);
            l.unit = CutOffText_(old, 1);
            l.quantity = old.Fields(2).IsNull() ? Currency() : old.Fields(2).AsCurrency();
            l.price = old.Fields(3).IsNull() ? Currency() : old.Fields(3).AsCurrency();
            l.discount = CutOffText_(old, 4);
            l.dept = CutOffText_(old, 5);
            l.project = CutOffText_(old, 6);
            l.invoiceSeq = old.Fields(7).AsInteger();
            for (int k = 0; k < 10; ++k)
                l.reserved[k] = CutOffText_(old, 8 + k);
            l.ratio = old.Fields(18).AsCurrency();
            l.seq = old.Fields(19).AsInteger();
            l.groupSeq = old.Fields(20).IsNull() ? -1 : old.Fields(20).AsInteger();
            r.lines.push_back(l);
        }
        old.Close();
    }
    TdmCreditMemo dm(nullptr, Context->UserID, &Context->NewTransaction(), &Context->NewDatabase());
    dm.IsRegisterEvent = false;
    dm.NoCommit = true;
    dm.ConnectDatabase();
    TIBSQL& q = Context->NewSQL();
    bool written = false;
    for (const Return& r : returns) {
        QStringList missing;
        int savedId = 0;
        bool withoutInvoice = r.withoutInvoice;
        const bool saved = WriteDocument(CutOffText::STR_KIND_SALES_RETURN, r.number, [&] {
            missing.clear();
            dm.OpenReturn(-1);
            dm.EnteredNo = r.number;
            dm.SetCustomerID(r.customer);
            dm.SetInvoiceDate(TDateTime::FromQDate(r.date));
            int invoice = 0;
            withoutInvoice = r.withoutInvoice;
            if (!withoutInvoice) {
                ExecSQLValues(q, QStringLiteral("select ARInvoiceId from ARInv where InvoiceNo = ? and CustomerId = ? and DeliveryOrder = ?"),
                              {r.source, r.customer, r.fromDelivery ? 1 : 0});
                invoice = q.Eof() ? 0 : q.Fields(0).AsInteger();
                q.Close();
                // The invoice was settled by the date and stayed behind: the return takes back
                // the goods without it, its carrying invoice under the old invoice's number.
                withoutInvoice = invoice <= 0 && r.sourceSettled;
            }
            if (withoutInvoice) {
                dm.SetWithoutSI(true);
                if (!r.arAccount.isEmpty())
                    dm.SetARAccountForSI(r.arAccount);
                dm.SetRate(r.rate);
                dm.SetFiscalRate(r.fiscalRate);
                // A return without invoice keeps the number of the invoice that carried it in
                // the old file.
                if (!r.source.isEmpty())
                    dm.SetCarryingInvoiceNo(r.source);
            } else {
                if (invoice <= 0)
                    throw Exception(Format(CutOffText::STR_NOT_FOUND.Text(),
                                           {QStringLiteral("%1 '%2'").arg((r.fromDelivery ? CutOffText::STR_KIND_DELIVERY_ORDER
                                                                                           : CutOffText::STR_KIND_SALES_INVOICE).Text(), r.source)}));
                dm.SetInvoiceID(invoice);
            }
            dm.SetCustomerIsTaxable(r.taxable);
            dm.SetInclusiveTax(r.inclusive);
            if (r.warehouse >= 0)
                dm.SetWarehouseID(r.warehouse);
            if (r.salesman > 0)
                dm.SetSalesmanID(r.salesman);
            if (r.templateId > 0)
                dm.SetTemplateID(r.templateId);
            dm.SetDescription(r.description);
            if (!r.taxNo.isEmpty())
                dm.SetTaxNo(r.taxNo);
            // A member of a grouping item takes a member line the module put under the copy of
            // its group line; the members the old return did not hold go.
            std::vector<bool> kept;
            QHash<int, int> groupLines;
            for (const Line& l : r.lines) {
                int i = l.groupSeq >= 0 ? MemberLineOfGroup(dm, groupLines, kept, l.groupSeq, l.item) : -1;
                if (i < 0 && !withoutInvoice && l.invoiceSeq > 0) {
                    const auto seq = Context->CarriedSalesLines.constFind(
                        CarriedLineKey(r.fromDelivery ? QStringLiteral("DO") : QStringLiteral("ARInv"), r.source, l.invoiceSeq));
                    if (seq != Context->CarriedSalesLines.constEnd())
                        i = dm.AddSourceLine(*seq, false, false);
                    else
                        missing << Format(CutOffText::STR_LINK_NOT_FOUND.Text(),
                                          {(r.fromDelivery ? CutOffText::STR_KIND_DELIVERY_ORDER : CutOffText::STR_KIND_SALES_INVOICE).Text(),
                                           r.source, QString::number(l.invoiceSeq)});
                }
                if (i < 0)
                    i = dm.AppendLine(l.item);
                if (dm.Line(i).ItemType == 3)
                    groupLines.insert(l.seq, i);
                kept.resize(size_t(dm.LineCount()), false);
                kept[size_t(i)] = true;
                if (!l.unit.isEmpty() && (dm.Line(i).ItemUnit.trimmed() != l.unit || dm.Line(i).UnitRatio != l.ratio)) {
                    FitItemUnit(*Context, l.item, l.unit, l.ratio);
                    dm.SetLineUnit(i, l.unit);
                }
                dm.SetLineQuantity(i, l.quantity);
                if (!r.fromDelivery)
                    dm.SetLinePrice(i, l.price);
                dm.SetLineDiscount(i, l.discount);
                dm.SetLineDeptNo(i, l.dept);
                dm.SetLineProjectNo(i, l.project);
                for (int k = 0; k < 10; ++k)
                    if (!l.reserved[k].isEmpty())
                        dm.SetLineReserved(i, k, l.reserved[k]);
            }
            for (int k = dm.LineCount() - 1; k >= 0; --k)
                if (k >= int(kept.size()) || !kept[size_t(k)])
                    dm.DeleteLine(k);
            if (!r.cashDiscPC.isEmpty())
                dm.SetCashDiscPC(r.cashDiscPC);
            else if (r.cashDiscount.Raw() != 0)
                dm.SetCashDiscount(r.cashDiscount);
            if (r.taxDate.isValid())
                dm.SetTaxDate(TDateTime::FromQDate(r.taxDate));
            dm.SaveReturn();
            savedId = dm.Header().ARRefundID;
        });
        if (saved) {
            Context->CopiedSalesReturns << savedId;
            for (const QString& m : missing)
                LogWarning(Format(CutOffText::STR_LOG_LINE.Text(), {CutOffText::STR_KIND_SALES_RETURN.Text(), r.number, m}));
            CommitEvery(FCommitCounter, true);
        }
        written |= saved;
        Context->StepProgress();
    }
    return written;
}

// ---------------------------------------------------------------- TImport_SRResave

void TImport_SRResave::Execute()
{
    if (Context->CopiedSalesReturns.isEmpty())
        return;
    TdmCreditMemo dm(nullptr, Context->UserID, &Context->NewTransaction(), &Context->NewDatabase());
    dm.IsRegisterEvent = false;
    dm.NoCommit = true;
    dm.ConnectDatabase();
    TIBSQL& q = Context->NewSQL();
    for (const int id : std::as_const(Context->CopiedSalesReturns)) {
        ExecSQLValues(q, QStringLiteral("select InvoiceNo from ARRefund where ARRefundId = ?"), {id});
        const QString number = q.Eof() ? QString::number(id) : CutOffText_(q, 0);
        q.Close();
        WriteDocument(CutOffText::STR_KIND_SALES_RETURN, number, [&] {
            dm.OpenReturn(id);
            dm.RepostAsStored();
        });
        Context->StepProgress();
    }
    TReffCutOff::CommitAndRestart(Context->NewTransaction());
}

// ---------------------------------------------------------------- TImport_SalesDocClosed

void TImport_SalesDocClosed::Execute()
{
    struct Kind { const char* table; const char* sql; const char* lines; const char* header; };
    static const Kind kinds[] = {
        {"SO", "select m.SONo, d.Seq, coalesce(m.Closed, 0) from SO m join SODet d on d.SOId = m.SOId where coalesce(d.Closed, 0) = 1 "
               "order by m.SOId, d.Seq",
         "update SODet d set d.Closed = 1 where d.Seq = ? and d.SOId = (select max(s.SOId) from SO s where s.SONo = ?)",
         "update SO set Closed = 1 where SONo = ?"},
        {"Quotation", "select m.QuoteNo, d.Seq, coalesce(m.Closed, 0) from Quotation m join QuotationDet d on d.QuoteId = m.QuoteId "
                      "where coalesce(d.Closed, 0) = 1 order by m.QuoteId, d.Seq",
         "update QuotationDet d set d.Closed = 1 where d.Seq = ? and d.QuoteId = (select max(s.QuoteId) from Quotation s where "
         "s.QuoteNo = ?)",
         "update Quotation set Closed = 1 where QuoteNo = ?"},
    };
    TIBSQL& old = Context->OldSQL();
    TIBSQL& q = Context->NewSQL();
    for (const Kind& k : kinds) {
        struct Closed { QString number; int seq; bool header; };
        std::vector<Closed> closed;
        for (ExecSQLValues(old, QString::fromLatin1(k.sql)); !old.Eof(); old.Next())
            closed.push_back({CutOffText_(old, 0), old.Fields(1).AsInteger(), old.Fields(2).AsInteger() == 1});
        old.Close();
        QSet<QString> headers;
        for (const Closed& l : closed) {
            // Only the lines the copy holds, under the numbers it gave them.
            const auto line = Context->CarriedSalesLines.constFind(CarriedLineKey(QString::fromLatin1(k.table), l.number, l.seq));
            if (line == Context->CarriedSalesLines.constEnd())
                continue;
            ExecSQLValues(q, QString::fromLatin1(k.lines), {*line, l.number});
            q.Close();
            if (l.header && !headers.contains(l.number)) {
                headers.insert(l.number);
                ExecSQLValues(q, QString::fromLatin1(k.header), {l.number});
                q.Close();
            }
        }
    }
    TReffCutOff::CommitAndRestart(Context->NewTransaction());
}

// ---------------------------------------------------------------- TImport_CRAfter

void TImport_CRAfter::GetSourceSQL(QString& sql, QVariantList& values)
{
    sql = QStringLiteral("select m.PaymentId, m.SequenceNo, m.BillToId, m.BankAccount, m.PaymentDate, m.ChequeNo, m.ChequeDate, "
                         "coalesce(m.ChequeAmount, 0), coalesce(m.Rate, 1), m.Description, coalesce(m.FiscalPmt, 0), coalesce(m.DeptId, 0), "
                         "coalesce(m.ProjectId, 0), coalesce(m.Void, 0), coalesce(m.ApplyFromCredit, 0), coalesce(m.ReturnCredit, 0), "
                         "coalesce(m.TemplateId, 0) from ARPmt m where coalesce(m.ChequeDate, m.PaymentDate) > ? order by "
                         "coalesce(m.ChequeDate, m.PaymentDate), m.PaymentId");
    values = {Context->GetCutOffDate()};
}

bool TImport_CRAfter::ImportRows(TIBSQL& source)
{
    struct Row {
        int id = 0;
        QString invoiceNo;
        Currency amount, pph23Amount;
        int pph23Tax = 0;
        QString pph23Number;
        std::vector<TARPaymentDiscount> discounts;
    };
    // An order the receipt pays: a down payment received (above 0), or earlier down payments of
    // the order used, each by the receipt that received it (its number to name it).
    struct Settlement {
        int receipt = 0;
        QString number;
        Currency amount;
    };
    struct OrderRow {
        int id = 0;
        QString orderNo;
        Currency amount;
        std::vector<Settlement> settlements;
    };
    struct Receipt {
        int id = 0, customer = 0, dept = 0, project = 0, templateId = 0;
        QString number, bank, chequeNo, description;
        // What the log names it by: its number, else its date, customer and bank.
        QString name;
        QDate paymentDate, chequeDate;
        Currency cheque, rate;
        bool fiscal = false, isVoid = false, fromCredit = false, returnCredit = false;
        std::vector<Row> rows;
        std::vector<OrderRow> orders;
    };
    std::vector<Receipt> receipts;
    for (; !source.Eof(); source.Next()) {
        Receipt r;
        r.id = source.Fields(0).AsInteger();
        r.number = CutOffText_(source, 1);
        r.customer = source.Fields(2).AsInteger();
        r.bank = CutOffText_(source, 3);
        r.paymentDate = CutOffDate(source, 4);
        r.chequeNo = CutOffText_(source, 5);
        r.chequeDate = CutOffDate(source, 6);
        if (!r.chequeDate.isValid())
            r.chequeDate = r.paymentDate;
        if (!r.paymentDate.isValid())
            r.paymentDate = r.chequeDate;
        r.cheque = source.Fields(7).AsCurrency();
        r.rate = source.Fields(8).AsCurrency();
        r.description = source.Fields(9).IsNull() ? QString() : source.Fields(9).AsString();
        r.fiscal = source.Fields(10).AsInteger() == 1;
        r.dept = source.Fields(11).AsInteger();
        r.project = source.Fields(12).AsInteger();
        r.isVoid = source.Fields(13).AsInteger() == 1;
        r.fromCredit = source.Fields(14).AsInteger() == 1;
        r.returnCredit = source.Fields(15).AsInteger() == 1;
        r.templateId = source.Fields(16).AsInteger();
        receipts.push_back(r);
    }
    source.Close();
    if (receipts.empty())
        return false;
    // One without a number of its own takes one of the cut-off series.
    int counter = 0;
    for (Receipt& r : receipts) {
        r.name = r.number.isEmpty() ? UnnumberedName(r.chequeDate, r.customer, r.bank) : r.number;
        if (r.number.isEmpty())
            r.number = MakeCutOffNumber(QStringLiteral("ARPmt"), QStringLiteral("SequenceNo"), counter);
    }
    TIBSQL& old = Context->OldSQL();
    for (Receipt& r : receipts) {
        for (ExecSQLValues(old, QStringLiteral("select p.InvPmtId, i.InvoiceNo, coalesce(p.PaymentAmount, 0), coalesce(p.TaxPPh23, 0), "
                                               "coalesce(p.PPh23Amount, 0), p.PPh23Number from ARInvPmt p join ARInv i on i.ARInvoiceId = "
                                               "p.ARInvoiceId where p.PaymentId = ? order by p.Seq, p.InvPmtId"),
                           {r.id});
             !old.Eof(); old.Next()) {
            Row row;
            row.id = old.Fields(0).AsInteger();
            row.invoiceNo = CutOffText_(old, 1);
            row.amount = old.Fields(2).AsCurrency();
            row.pph23Tax = old.Fields(3).AsInteger();
            row.pph23Amount = old.Fields(4).AsCurrency();
            row.pph23Number = CutOffText_(old, 5);
            r.rows.push_back(row);
        }
        old.Close();
        for (Row& row : r.rows) {
            for (ExecSQLValues(old, QStringLiteral("select DiscAccountId, coalesce(Discount, 0), coalesce(DeptId, 0), coalesce(ProjectId, 0) "
                                                   "from ARInvPmt_Disc where InvPmtId = ? order by Seq"),
                               {row.id});
                 !old.Eof(); old.Next())
                row.discounts.push_back({CutOffText_(old, 0), old.Fields(1).AsCurrency(), old.Fields(2).AsInteger(), old.Fields(3).AsInteger()});
            old.Close();
        }
        for (ExecSQLValues(old, QStringLiteral("select r.SOPmtId, s.SONo, coalesce(r.PaymentAmount, 0) from ARSOPmt r join SO s on s.SOId = "
                                               "r.SOID where r.PaymentId = ? order by r.Seq, r.SOPmtId"),
                           {r.id});
             !old.Eof(); old.Next())
            r.orders.push_back({old.Fields(0).AsInteger(), CutOffText_(old, 1), old.Fields(2).AsCurrency(), {}});
        old.Close();
        for (OrderRow& o : r.orders) {
            for (ExecSQLValues(old, QStringLiteral("select p.PaymentId, p.SequenceNo, coalesce(t.SetlmentAmount, 0) from ARSOPmt_Det t join ARSOPmt "
                                                   "u on u.SOPmtId = t.ParentSOPmtId join ARPmt p on p.PaymentId = u.PaymentId where "
                                                   "t.SOPmtId = ? order by p.SequenceNo, p.PaymentId"),
                               {o.id});
                 !old.Eof(); old.Next())
                o.settlements.push_back({old.Fields(0).AsInteger(), CutOffText_(old, 1), old.Fields(2).AsCurrency()});
            old.Close();
        }
    }
    TdmARPayment dm(nullptr, &Context->NewDatabase(), &Context->NewTransaction(), -1, Context->UserID);
    dm.IsRegisterEvent = false;
    dm.UseBankNumbering = false;
    dm.OpenData();
    TIBSQL& q = Context->NewSQL();
    const auto write = [&](const Receipt& r) {
        dm.OpenPayment(-1);
        dm.EnteredSequenceNo = r.number;
        dm.SetCustomerID(r.customer);
        if (r.fiscal)
            dm.SetFiscalPayment(true);
        dm.SetBankAccount(r.bank);
        if (r.rate.Raw() > 0 && r.rate != Currency(1))
            dm.SetRate(r.rate);
        dm.SetChequeDate(TDateTime::FromQDate(r.chequeDate));
        dm.SetPaymentDate(TDateTime::FromQDate(r.paymentDate));
        if (!r.chequeNo.isEmpty())
            dm.SetChequeNo(r.chequeNo);
        dm.SetDescription(r.description);
        if (r.templateId > 0)
            dm.SetTemplateID(r.templateId);
        if (r.dept > 0)
            dm.SetDeptID(r.dept);
        if (r.project > 0)
            dm.SetProjectID(r.project);
        if (r.fromCredit)
            dm.SetApplyFromCredit(true);
        for (const Row& row : r.rows) {
            // The invoice's copy: the same number of the same customer.
            ExecSQLValues(q, QStringLiteral("select ARInvoiceId from ARInv where InvoiceNo = ? and CustomerId = ? and DeliveryOrder = 0"),
                          {row.invoiceNo, r.customer});
            const int invoice = q.Eof() ? 0 : q.Fields(0).AsInteger();
            q.Close();
            if (invoice <= 0)
                throw Exception(Format(CutOffText::STR_NOT_FOUND.Text(),
                                       {QStringLiteral("%1 '%2'").arg(CutOffText::STR_KIND_SALES_INVOICE.Text(), row.invoiceNo)}));
            // The module takes the withholding and the discounts out of the amount it is given.
            Currency gross = row.amount + row.pph23Amount;
            Currency taken = row.pph23Amount;
            for (const TARPaymentDiscount& discount : row.discounts) {
                gross += discount.Amount;
                taken += discount.Amount;
            }
            // The withholding and discounts of the old row on one invoice, with the cash given.
            const auto settle = [&](int target, Currency amount) {
                dm.SetInvoicePayment(target, amount);
                if (!row.discounts.empty())
                    dm.SetInvoiceDiscounts(target, row.discounts);
                if (row.pph23Tax > 0) {
                    dm.SetInvoicePPh23(target, row.pph23Tax, row.pph23Number);
                    const TARInvoicePayment* paid = dm.FindPayment(target);
                    if (paid && paid->PPh23Amount != row.pph23Amount)
                        dm.SetInvoicePPh23Amount(target, row.pph23Amount);
                }
            };
            // A down payment whose old owing was carried in part apart: the two together owe what
            // the old one owed, and the row settles them as it settled the old one. The cash goes
            // to the part apart first; the withholding and discounts stay with the down payment's
            // copy (its number and tax invoice) when its owing takes them, else they go with the
            // part apart, which then takes the cash up to its owing and the copy the rest.
            const int apart = Context->SalesOwingApart.value(QStringLiteral("%1|%2").arg(r.customer).arg(row.invoiceNo));
            if (apart > 0) {
                const QString owingOf = r.fiscal ? QStringLiteral("select coalesce(OwingDC, 0) from ARInv where ARInvoiceId = ?")
                                                 : QStringLiteral("select coalesce(Owing, 0) from ARInv where ARInvoiceId = ?");
                const Currency apartOwing = SelectCurrency(q, owingOf, {apart});
                q.Close();
                const Currency copyOwing = SelectCurrency(q, owingOf, {invoice});
                q.Close();
                const Currency cash = gross - taken;
                const Currency part = std::min(apartOwing, cash);
                if (taken.Raw() != 0 && copyOwing < gross - part && apartOwing >= taken) {
                    const Currency apartGross = taken + std::min(cash, apartOwing - taken);
                    settle(apart, apartGross);
                    if ((gross - apartGross).Raw() > 0)
                        dm.SetInvoicePayment(invoice, gross - apartGross);
                    continue;
                }
                if (part.Raw() > 0) {
                    dm.SetInvoicePayment(apart, part);
                    gross -= part;
                }
                if (gross.Raw() == 0)
                    continue;
            }
            settle(invoice, gross);
        }
        // The orders' copies by number; the down payments used, of the copies of the receipts
        // that received them. A missing one refuses the receipt: its money would go elsewhere.
        for (const OrderRow& o : r.orders) {
            const int order = SelectInteger(q, QStringLiteral("select coalesce(max(SOId), 0) from SO where SONo = ? and CustomerId = ?"),
                                            {o.orderNo, r.customer});
            q.Close();
            if (order <= 0)
                throw Exception(Format(CutOffText::STR_NOT_FOUND.Text(),
                                       {QStringLiteral("%1 '%2'").arg(CutOffText::STR_KIND_SALES_ORDER.Text(), o.orderNo)}));
            if (o.settlements.empty()) {
                dm.SetOrderPayment(order, o.amount);
                continue;
            }
            std::vector<std::pair<int, Currency>> used;
            for (const Settlement& t : o.settlements) {
                // The copy the run made of the receipt, whatever number it is stored under.
                const int copy = Context->CopiedSalesReceipts.value(t.receipt);
                const int parent = copy <= 0 ? 0
                                             : SelectInteger(q, QStringLiteral("select coalesce(max(SOPmtId), 0) from ARSOPmt where PaymentId = ? "
                                                                               "and SOID = ? and PaymentAmount > 0"),
                                                             {copy, order});
                q.Close();
                if (parent <= 0)
                    throw Exception(Format(CutOffText::STR_NOT_FOUND.Text(),
                                           {QStringLiteral("%1 '%2'").arg(CutOffText::STR_KIND_SALES_RECEIPT.Text(), t.number)}));
                used.push_back({parent, t.amount});
            }
            dm.SetOrderSettlements(order, used);
        }
        if (r.returnCredit)
            dm.SetReturnCredit(true);
        else
            dm.SetChequeAmount(r.cheque);
        if (r.isVoid)
            dm.SetVoid(true);
        dm.SavePayment();
        Context->CopiedSalesReceipts.insert(r.id, dm.Header().PaymentID);
    };
    bool written = false;
    std::vector<const Receipt*> refused;
    for (const Receipt& r : receipts) {
        const int errors = int(Context->ErrorLog().Errors.size());
        if (WriteDocument(CutOffText::STR_KIND_SALES_RECEIPT, r.name, [&] { write(r); })) {
            written = true;
            CommitEvery(FCommitCounter, true);
        } else if (int(Context->ErrorLog().Errors.size()) > errors) {
            // Named for now: the second attempt takes the error back when it carries the receipt.
            refused.push_back(&r);
        }
        Context->StepProgress();
    }
    for (const Receipt* r : refused) {
        QStringList& errors = Context->ErrorLog().Errors;
        const QString prefix = Format(CutOffText::STR_LOG_LINE.Text(), {CutOffText::STR_KIND_SALES_RECEIPT.Text(), r->name, QString()});
        if (!WriteDocument(CutOffText::STR_KIND_SALES_RECEIPT, r->name, [&] { write(*r); })) {
            // Named once, as the second attempt found it.
            for (int i = int(errors.size()) - 2; i >= 0; --i)
                if (errors[i].startsWith(prefix)) {
                    errors.removeAt(i);
                    break;
                }
            continue;
        }
        for (int i = int(errors.size()) - 1; i >= 0; --i)
            if (errors[i].startsWith(prefix)) {
                errors.removeAt(i);
                break;
            }
        written = true;
        CommitEvery(FCommitCounter, true);
    }
    return written;
}

// ---------------------------------------------------------------- TImport_OverpayCR

const TResString& TImport_OverpayCR::Caption() const
{
    return CutOffText::STR_KIND_OVERPAYMENT;
}

void TImport_OverpayCR::GetSourceSQL(QString& sql, QVariantList& values)
{
    // What a receipt by the date received beyond its invoices and was not used by then: what is
    // left of it now and what receipts after the date used of it.
    sql = QStringLiteral(
        "select m.BillToId, p.CurrencyId, p.Name, coalesce(m.FiscalPmt, 0), m.OverPay - coalesce(m.OverPayUsed, 0) + coalesce((select "
        "sum(u.Amount) from ARPmt_UseCredit u join ARPmt a on a.PaymentId = u.PaymentId where u.ParentPaymentId = m.PaymentId and "
        "a.ChequeDate > ?), 0) from ARPmt m join PersonData p on p.Id = m.BillToId where m.OverPay > 0 and m.ChequeDate < ? and "
        "coalesce(m.Void, 0) = 0 order by 4, 1");
    const QDate date = Context->GetCutOffDate();
    values = {date, DayAfter(date)};
}

bool TImport_OverpayCR::ImportRows(TIBSQL& source)
{
    TIBSQL& q = Context->NewSQL();
    EnsureOpeningBalanceItem(q, false);
    q.Close();
    std::vector<Group> groups;
    for (; !source.Eof(); source.Next()) {
        const int customer = source.Fields(0).AsInteger();
        const bool fiscal = CutOffInt(source, 3) == 1;
        const Currency amount = source.Fields(4).AsCurrency();
        if (groups.empty() || groups.back().CustomerId != customer || groups.back().Fiscal != fiscal)
            groups.push_back({customer, CutOffInt(source, 1), CutOffText_(source, 2), fiscal, Currency()});
        groups.back().Amount += amount;
    }
    source.Close();
    bool written = false;
    int ticks = 0, counter = 0;
    for (const Group& g : groups) {
        if (g.Amount.Raw() > 0)
            written |= CarryGroup(g);
        CountProgress(ticks, counter);
    }
    return written;
}

bool TImport_OverpayCR::CarryGroup(const Group& g)
{
    const QDate date = Context->GetCutOffDate();
    const QString invoiceNo = MakeCutOffNumber(QStringLiteral("ARInv"), QStringLiteral("InvoiceNo"), FInvoiceCounter,
                                               QStringLiteral("and DeliveryOrder = 0"));
    const QString receiptNo = MakeCutOffNumber(QStringLiteral("ARPmt"), QStringLiteral("SequenceNo"), FReceiptCounter);
    // The invoice and its receipt go in together or not at all.
    const bool written = WriteDocument(Caption(), g.Name, [&] {
        TdmARInvoice& dm = Module();
        dm.OpenInvoice(-1);
        dm.EnteredInvoiceNo = invoiceNo;
        dm.SetCustomerID(g.CustomerId);
        dm.SetInvoiceDate(TDateTime::FromQDate(date));
        dm.SetCashDiscPC(QString());
        dm.SetDescription(QStringLiteral("Overpay"));
        dm.SetShipDate(true, TDateTime::FromQDate(date));
        QString taxCode;
        if (g.Fiscal) {
            // Only the tax of the invoice is owed: it is what a fiscal receipt pays.
            dm.SetCustomerIsTaxable(true);
            TIBSQL& q = Context->NewSQL();
            ExecSQLValues(q, QStringLiteral("select first 1 TaxId from Tax order by iif(Rate = 10, 0, 1), TaxId"));
            const int tax = q.Eof() ? 0 : q.Fields(0).AsInteger();
            q.Close();
            dm.SetTaxes(tax, 0);
            dm.SetInclusiveTax(false);
            taxCode = dm.Header().Tax1Code;
            if (taxCode.isEmpty())
                throw Exception(CutOffText::STR_NO_TAX_FOR_FISCAL_OWING.Text());
        } else {
            dm.SetCustomerIsTaxable(false);
        }
        int line = dm.AppendLine(QStringLiteral("0"));
        dm.SetLineQuantity(line, Currency(1));
        dm.SetLineTaxCodes(line, taxCode);
        dm.SetLinePrice(line, Currency(100));
        if (g.Fiscal) {
            line = dm.AppendLine(QStringLiteral("0"));
            dm.SetLineQuantity(line, Currency(1));
            dm.SetLineTaxCodes(line, QString());
            dm.SetLinePrice(line, Currency(-100));
        }
        dm.CheckStockAtSave = false;
        dm.SaveInvoice();
        const int invoiceId = dm.Header().ARInvoiceID;
        RememberInvoice(g.CustomerId);

        TdmARPayment receipt(nullptr, &Context->NewDatabase(), &Context->NewTransaction(), -1, Context->UserID);
        receipt.IsRegisterEvent = false;
        receipt.UseBankNumbering = false;
        receipt.OpenData();
        receipt.OpenPayment(-1);
        receipt.EnteredSequenceNo = receiptNo;
        receipt.SetCustomerID(g.CustomerId);
        receipt.SetFiscalPayment(g.Fiscal);
        const QString bank = g.Fiscal ? FindCurrencyAccount(Context->HomeCurrencyId, Context->HomeCurrencyId)
                                      : FindCurrencyAccount(g.CurrencyId, Context->HomeCurrencyId);
        if (bank.isEmpty())
            throw Exception(CutOffText::STR_NO_BANK_ACCOUNT.Text());
        receipt.SetBankAccount(bank);
        receipt.SetChequeDate(TDateTime::FromQDate(date));
        receipt.SetPaymentDate(TDateTime::FromQDate(date));
        receipt.SetDescription(QStringLiteral("Overpay"));
        receipt.TogglePayment(invoiceId);
        const TARInvoicePayment* paid = receipt.FindPayment(invoiceId);
        if (!paid)
            throw Exception(Format(CutOffText::STR_NOT_FOUND.Text(), {invoiceNo}));
        TIBSQL& q = Context->NewSQL();
        const QString equity = GetOpeningBalanceEquity(q);
        q.Close();
        receipt.SetInvoiceDiscounts(invoiceId, {TARPaymentDiscount{equity, paid->Settled(), 0, 0}});
        // The overpaid amount in the bank's currency.
        Currency cheque = g.Amount;
        const TARPaymentHeader& h = receipt.Header();
        if (!g.Fiscal && h.BankCurrencyID != g.CurrencyId) {
            const Currency rate = h.Rate.Raw() == 0 ? Currency(1) : h.Rate;
            cheque = h.CustomerRateType != 0 ? g.Amount / rate : g.Amount * rate;
        }
        receipt.SetChequeAmount(cheque);
        receipt.SavePayment();
    });
    if (written)
        CommitEvery(FCommitCounter, true);
    return written;
}

// ---------------------------------------------------------------- TImport_CR

namespace {

// What a cut-off receipt takes off one invoice of the new file.
struct TCutOffSettlement {
    int Id = 0;
    QString Number;
    Currency Amount;
};

// One cut-off receipt of the customer at the date whose discounts on the opening-balance equity
// take each amount off its invoice, the cheque 0; true when it was saved (its refusal an error
// of the run naming it).
bool SaveSettlementReceipt(TImportTx& step, TReffCutOff& c, TdmARPayment& dm, int customerId, int currencyId, bool fiscal,
                           const QString& number, const std::vector<TCutOffSettlement>& settlements)
{
    if (settlements.empty())
        return false;
    const QDate date = c.GetCutOffDate();
    const QString equity = GetOpeningBalanceEquity(c.NewSQL());
    c.NewSQL().Close();
    return step.WriteDocument(CutOffText::STR_KIND_SALES_RECEIPT, number, [&] {
        dm.OpenPayment(-1);
        dm.EnteredSequenceNo = number;
        dm.SetCustomerID(customerId);
        dm.SetFiscalPayment(fiscal);
        const QString bank = fiscal ? step.FindCurrencyAccount(c.HomeCurrencyId, c.HomeCurrencyId)
                                    : step.FindCurrencyAccount(currencyId, c.HomeCurrencyId);
        if (bank.isEmpty())
            throw Exception(CutOffText::STR_NO_BANK_ACCOUNT.Text());
        dm.SetBankAccount(bank);
        if (!fiscal && currencyId != c.HomeCurrencyId)
            dm.SetRate(step.GetExchangeRate(currencyId));
        dm.SetChequeDate(TDateTime::FromQDate(date));
        dm.SetPaymentDate(TDateTime::FromQDate(date));
        dm.SetDescription(QStringLiteral("CutOff"));
        for (const TCutOffSettlement& d : settlements)
            dm.SetInvoiceDiscounts(d.Id, {TARPaymentDiscount{equity, d.Amount, 0, 0}});
        dm.SetChequeAmount(Currency());
        dm.SavePayment();
    });
}

} // namespace

bool TImport_CR::SettleDifferences(TdmARPayment& dm, int customerId, int currencyId, bool fiscal, const QString& number)
{
    const QDate date = Context->GetCutOffDate();
    TIBSQL& q = Context->NewSQL();
    TIBSQL& old = Context->OldSQL();
    // The customer's carried invoices in the new file, by number, with what they owe there.
    struct Invoice { int id; QString number; Currency owing, owingDC; };
    std::vector<Invoice> invoices;
    for (ExecSQLValues(q, QStringLiteral("select ARInvoiceId, InvoiceNo from ARInv where CustomerId = ? and DeliveryOrder = 0 and "
                                         "InvoiceDate <= ? order by InvoiceNo"),
                       {customerId, date});
         !q.Eof(); q.Next())
        invoices.push_back({q.Fields(0).AsInteger(), CutOffText_(q, 1), Currency(), Currency()});
    q.Close();
    // Asked one invoice at a time: the owing procedure is not joined in a read-committed reading.
    // A down payment whose old owing was carried in part on an invoice of its own owes with it.
    for (Invoice& inv : invoices) {
        CutOffOwingAt(q, date, inv.id, inv.owing, inv.owingDC);
        const int apart = Context->SalesOwingApart.value(QStringLiteral("%1|%2").arg(customerId).arg(inv.number));
        if (apart > 0) {
            Currency owing, owingDC;
            CutOffOwingAt(q, date, apart, owing, owingDC);
            inv.owing += owing;
            inv.owingDC += owingDC;
        }
    }
    std::vector<TCutOffSettlement> differences;
    for (const Invoice& inv : invoices) {
        ExecSQLValues(old, QStringLiteral("select ARInvoiceId from ARInv where InvoiceNo = ? and CustomerId = ? and DeliveryOrder = 0"),
                      {inv.number, customerId});
        const int oldId = old.Eof() ? -1 : old.Fields(0).AsInteger();
        old.Close();
        if (oldId < 0)
            continue;
        Currency owing, owingDC;
        CutOffOwingAt(old, date, oldId, owing, owingDC);
        const Currency difference = fiscal ? inv.owingDC - owingDC : inv.owing - owing;
        // A receipt only takes owing off: an invoice that owes less in the new file than it did is
        // named, so that the bookkeeper corrects it.
        if (difference.Raw() < 0)
            LogError(Format(CutOffText::STR_LOG_LINE.Text(), {CutOffText::STR_KIND_SALES_INVOICE.Text(), inv.number,
                                                              Format(CutOffText::STR_OWES_LESS.Text(), {FormatFloat(QStringLiteral("#,##0.####"), (-difference).ToDouble())})}));
        else if (difference.Raw() > 0)
            differences.push_back({inv.id, inv.number, difference});
    }
    return SaveSettlementReceipt(*this, *Context, dm, customerId, currencyId, fiscal, number, differences);
}

bool TImport_CR::ImportRows(TIBSQL& source)
{
    (void)source;
    TdmARPayment dm(nullptr, &Context->NewDatabase(), &Context->NewTransaction(), -1, Context->UserID);
    dm.IsRegisterEvent = false;
    dm.UseBankNumbering = false;
    dm.OpenData();
    QStringList customers = *InvoiceList;
    customers.sort();
    TIBSQL& q = Context->NewSQL();
    bool written = false;
    for (const QString& text : customers) {
        const int customerId = text.toInt();
        ExecSQLValues(q, QStringLiteral("select coalesce(CurrencyId, 0) from PersonData where Id = ?"), {customerId});
        const int currencyId = q.Eof() ? Context->HomeCurrencyId : q.Fields(0).AsInteger();
        q.Close();
        const int counter = FCounter;
        const QString number = MakeCutOffNumber(QStringLiteral("ARPmt"), QStringLiteral("SequenceNo"), FCounter);
        bool saved = SettleDifferences(dm, customerId, currencyId, false, number);
        // A foreign customer's tax part is settled by a fiscal receipt of the same number.
        if (currencyId != Context->HomeCurrencyId)
            saved |= SettleDifferences(dm, customerId, currencyId, true, number);
        // A number no receipt took is drawn again for the next customer.
        if (!saved)
            FCounter = counter;
        written |= saved;
        Context->StepProgress();
    }
    return written;
}

// ---------------------------------------------------------------- TImport_SIAfterCRBefore

void TImport_SIAfterCRBefore::GetSourceSQL(QString& sql, QVariantList& values)
{
    // What the owing procedure adds back for documents after a date, here for those by it: the
    // receipts' payments, discounts and withholding (fiscal ones apart) and the returns' amounts
    // before tax and their tax.
    const QString receipts = QStringLiteral(
        "coalesce((select sum(iif(%1, coalesce(d.PaymentAmount, 0) + coalesce(d.DiscTakenAmount, 0)%2, 0)) from ARInvPmt d join ARPmt m "
        "on m.PaymentId = d.PaymentId where d.ARInvoiceId = i.ARInvoiceId and coalesce(m.ChequeDate, m.PaymentDate) <= ?), 0)");
    const QString returns = QStringLiteral(
        "coalesce((select sum(coalesce(t.%1, 0)) from ARRefund f left join GetInvoiceTaxAmount_SR(f.ARRefundId) t on t.ARRefundId = "
        "f.ARRefundId where f.ARInvoiceId = i.ARInvoiceId and f.InvoiceDate <= ?), 0)");
    sql = QStringLiteral("select i.InvoiceNo, i.CustomerId, coalesce(p.CurrencyId, 0), %1, %2, %3, %4 from ARInv i join PersonData p on "
                         "p.Id = i.CustomerId where i.InvoiceDate > ? and i.DeliveryOrder = 0 and coalesce(i.InvFromSR, 0) = 0 and "
                         "(exists(select 1 from ARInvPmt d join ARPmt m on m.PaymentId = d.PaymentId where d.ARInvoiceId = i.ARInvoiceId "
                         "and coalesce(m.ChequeDate, m.PaymentDate) <= ?) or exists(select 1 from ARRefund f where f.ARInvoiceId = "
                         "i.ARInvoiceId and f.InvoiceDate <= ?)) order by i.CustomerId, i.InvoiceNo")
              .arg(receipts.arg(QStringLiteral("coalesce(m.FiscalPmt, 0) = 0"), QStringLiteral(" + coalesce(d.PPh23Amount, 0)")),
                   receipts.arg(QStringLiteral("m.FiscalPmt = 1"), QString()), returns.arg(QStringLiteral("InvoiceBeforeTax")),
                   returns.arg(QStringLiteral("BaseTaxAmount")));
    const QDate date = Context->GetCutOffDate();
    values = {date, date, date, date, date, date, date};
}

bool TImport_SIAfterCRBefore::ImportRows(TIBSQL& source)
{
    struct Customer {
        int id = 0, currency = 0;
        std::vector<TCutOffSettlement> plain, fiscal;
    };
    std::vector<Customer> customers;
    TIBSQL& q = Context->NewSQL();
    for (; !source.Eof(); source.Next()) {
        const QString number = CutOffText_(source, 0);
        const int customer = source.Fields(1).AsInteger();
        const int currency = source.Fields(2).AsInteger();
        const Currency paid = source.Fields(3).AsCurrency(), taxPaid = source.Fields(4).AsCurrency();
        const Currency returned = source.Fields(5).AsCurrency(), returnedTax = source.Fields(6).AsCurrency();
        // One owing in the home currency; a foreign invoice keeps its tax part apart.
        const bool home = currency == 0 || currency == Context->HomeCurrencyId;
        const Currency plain = home ? paid + taxPaid + returned + returnedTax : paid + returned;
        const Currency fiscal = home ? Currency() : taxPaid + returnedTax;
        // The copy; one the new file lacks is named by the step that copied the invoices.
        ExecSQLValues(q, QStringLiteral("select ARInvoiceId from ARInv where InvoiceNo = ? and CustomerId = ? and DeliveryOrder = 0"),
                      {number, customer});
        const int id = q.Eof() ? 0 : q.Fields(0).AsInteger();
        q.Close();
        if (id <= 0 || (plain.Raw() == 0 && fiscal.Raw() == 0))
            continue;
        if (customers.empty() || customers.back().id != customer)
            customers.push_back({customer, currency, {}, {}});
        if (plain.Raw() != 0)
            customers.back().plain.push_back({id, number, plain});
        if (fiscal.Raw() != 0)
            customers.back().fiscal.push_back({id, number, fiscal});
    }
    source.Close();
    if (customers.empty())
        return false;
    TdmARPayment dm(nullptr, &Context->NewDatabase(), &Context->NewTransaction(), -1, Context->UserID);
    dm.IsRegisterEvent = false;
    dm.UseBankNumbering = false;
    dm.OpenData();
    bool written = false;
    for (const Customer& c : customers) {
        const int counter = FCounter;
        const QString number = MakeCutOffNumber(QStringLiteral("ARPmt"), QStringLiteral("SequenceNo"), FCounter);
        bool saved = SaveSettlementReceipt(*this, *Context, dm, c.id, c.currency, false, number, c.plain);
        // The tax part by a fiscal receipt of the same number.
        saved |= SaveSettlementReceipt(*this, *Context, dm, c.id, c.currency, true, number, c.fiscal);
        if (!saved)
            FCounter = counter;
        written |= saved;
        Context->StepProgress();
    }
    return written;
}
