#include "transfer/CutOffSales.h"
#include "transfer/CutOffSalesRows.h"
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
#include "sales/QuotationDM.h"
#include "sales/SalesOrderDM.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include <QtCore/QHash>
#include <algorithm>
#include <vector>

namespace {

// How many tries the tax part of a carried invoice gets to reach the old file's figure: the first
// pair of lines brings it there up to the rounding of the conversion, a second pair passes it by
// the least the invoice's currency can hold (which the cut-off receipt then settles).
constexpr int FiscalOwingTries = 3;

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
    if (Orders()) {
        module.reset(order = new TCarriedSalesOrder(nullptr, Context->UserID, &Context->NewTransaction(), &Context->NewDatabase()));
        order->IsRegisterEvent = false;
        // Old orders come as they were: closed lines are written too, and a grouping member in a
        // unit its item lost takes the item's first unit.
        order->AllowEditClosed = true;
        order->IgnoreErrorUnitGrouping = true;
    } else {
        module.reset(quotation = new TCarriedQuotation(nullptr, Context->UserID, &Context->NewTransaction(), &Context->NewDatabase()));
        quotation->IsRegisterEvent = false;
    }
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
        // The new file is the run's alone: the next invoice number goes with the save, not
        // in a commit of its own per invoice.
        FModule->StoreNextNumberWithTheSave(true);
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
    dm.StoreNextNumberWithTheSave(true);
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
