/*
 * Carries purchase documents from an old file into a new one around a cut-off date. An import step
 * builds its SELECT in GetSourceSQL; ImportRows copies the headers into memory, reads the details
 * from the old database and rebuilds the documents through the business modules of the new one.
 * Requisitions, orders and receipts up to the date keep what is left of them; later ones go whole
 * and link to copies made earlier, so original line numbers are kept and the stages at the end run
 * in a fixed order. The context shares copied payments, orders held for down payments and owing
 * carried apart.
 */
#include "transfer/CutOffPurchases.h"
#include "transfer/CutOffPurchaseRows.h"
#include "transfer/CutOffPurchasesAfter.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "core/TaxData.h"
#include "core/UtilityItem.h"
#include "core/UtilityQuery.h"
#include "transfer/CutOffContext.h"
#include "transfer/CutOffSales.h"
#include "transfer/CutOffText.h"
#include "transfer/CutOffUnit.h"
#include "purchase/APChequeDM.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/PurchaseOrderDM.h"
#include "purchase/RequisitionDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include <QtCore/QSet>
#include <algorithm>

namespace {

// The sum, in base units and four decimals, of a statement's quantities and unit ratios.
QString PurchaseBaseSum(const char* table, const char* join, const char* condition)
{
    // A ratio of null or 0 counts as 1, and a sum over no rows becomes 0 instead of null. Two
    // boxes of ratio 12 and three pieces of ratio 0 give 24 + 3 = 27. The condition may name the
    // outer line as d, and its placeholders are bound in the order in which the finished statement
    // shows them.
    return QStringLiteral("(select cast(coalesce(sum(dd.Quantity * iif(coalesce(dd.UnitRatio, 0) = 0, 1, dd.UnitRatio)), 0) "
                          "as numeric(18,4)) from %1 dd join %2 where %3)")
        .arg(QLatin1String(table), QLatin1String(join), QLatin1String(condition));
}

// The lines of one old document, the columns in the order of TCutOffPurchaseLine's reading below.
std::vector<TCutOffPurchaseLine> PurchaseReadLines(TIBSQL& q, const QString& sql, const QVariantList& values,
                                                   const std::function<void(const TIBSQL&, TCutOffPurchaseLine&)>& more)
{
    std::vector<TCutOffPurchaseLine> lines;
    // The statement is run afresh for one document and closed after the loop, so a caller can
    // reuse the same TIBSQL for its next document or for another query.
    for (ExecSQLValues(q, sql, values); !q.Eof(); q.Next()) {
        TCutOffPurchaseLine l;
        l.Seq = cutoffpurchase::Integer(q, 0);
        l.ItemNo = cutoffpurchase::Text(q, 1);
        l.Description = cutoffpurchase::Text(q, 2);
        l.Quantity = q.Fields(3).AsCurrency();
        l.Unit = cutoffpurchase::Text(q, 4);
        l.UnitRatio = q.Fields(5).AsCurrency();
        l.DeptId = cutoffpurchase::Integer(q, 6);
        l.ProjectId = cutoffpurchase::Integer(q, 7);
        // The ten reserved texts sit in columns 8 to 17, right behind the project; a null is read
        // as an empty string, which PurchaseWriteLine later skips.
        for (int k = 0; k < 10; ++k)
            l.Reserved[size_t(k)] = q.Fields(8 + k).IsNull() ? QString() : q.Fields(8 + k).AsString();
        // Column 18 is in base units, while Quantity in column 3 is in the line's own unit.
        // CutOffRemainingQuantity brings the two together.
        l.Used = q.Fields(18).AsCurrency();
        // The caller's reader takes the columns from 19 on. It runs once per row and in row order,
        // so a reader that pushes one link per call keeps its links at the same index as the lines
        // returned here.
        more(q, l);
        lines.push_back(l);
    }
    q.Close();
    return lines;
}

// The columns every line statement starts with (0 to 17), then what was taken up (18).
QString PurchaseLineColumns(const char* description)
{
    // The argument is the name of the description column. A null ratio becomes 1 here but a stored
    // 0 stays 0, so code that divides by UnitRatio must still handle zero. Adding or removing a
    // column shifts the indexes read in PurchaseReadLines and in the callers' readers.
    return QStringLiteral("d.Seq, d.ItemNo, d.%1, d.Quantity, d.ItemUnit, coalesce(d.UnitRatio, 1), coalesce(d.DeptId, 0), "
                          "coalesce(d.ProjectId, 0), d.ItemReserved1, d.ItemReserved2, d.ItemReserved3, d.ItemReserved4, "
                          "d.ItemReserved5, d.ItemReserved6, d.ItemReserved7, d.ItemReserved8, d.ItemReserved9, d.ItemReserved10")
        .arg(QLatin1String(description));
}

// The lines a document carries. Before the date each line's quantity becomes what is left of
// it and the kind's test says which stay (what each line links to kept in step); after the date
// every line goes whole.
template <class Link>
void PurchaseKeepLines(bool before, std::vector<TCutOffPurchaseLine>& rows, std::vector<Link>& links,
                       const std::function<bool(const TCutOffPurchaseLine&, const Link&)>& keep)
{
    if (!before)
        return;
    // A caller without links passes an empty vector, as the requisitions do; resizing gives each
    // row a default link so that links[k] below is valid.
    links.resize(rows.size());
    std::vector<TCutOffPurchaseLine> keptRows;
    std::vector<Link> keptLinks;
    for (size_t k = 0; k < rows.size(); ++k) {
        TCutOffPurchaseLine l = rows[k];
        // The quantity is reduced before the test, so keep sees what is left and not what was
        // ordered.
        l.Quantity = CutOffRemainingQuantity(l);
        // Lines taken up in full, or beyond their quantity, have nothing positive left and are
        // dropped whatever keep would say. With 10 ordered and 12 taken the rest is -2, so the
        // line goes.
        if (l.Quantity.Raw() > 0 && keep(l, links[k])) {
            keptRows.push_back(l);
            keptLinks.push_back(links[k]);
        }
    }
    // Both vectors are replaced together; callers go on indexing links with the row's index.
    rows.swap(keptRows);
    links.swap(keptLinks);
}

// What every carried line takes, through the module's own setters, once its item is set: unit,
// quantity, price, discount and taxes (of priced documents), department, project, the reserved
// texts and the job (one the new file refuses is named among the warnings).
template <class Module>
void PurchaseWriteLine(TReffCutOff& context, Module& dm, int i, const TCutOffPurchaseLine& l, int line, QStringList& warnings)
{
    // A unit means something only for a line with an item. The old file's ratio goes to
    // FitItemUnit before the line is given the unit, and the quantity follows the unit because it
    // is expressed in it.
    if (!l.ItemNo.isEmpty() && !l.Unit.isEmpty()) {
        FitItemUnit(context, l.ItemNo, l.Unit, l.UnitRatio);
        dm.SetLineUnit(i, l.Unit);
    }
    dm.SetLineQuantity(i, l.Quantity);
    // Decided at compile time: for a module that has no SetLineTaxCodes the whole block is left
    // out, so the one template also serves a module without prices, discounts or taxes.
    if constexpr (requires { dm.SetLineTaxCodes(i, l.TaxCodes); }) {
        dm.SetLinePrice(i, l.Price);
        if (!l.DiscPC.isEmpty())
            dm.SetLineDiscount(i, l.DiscPC);
        // Unlike the discount, the tax codes are passed on even when empty, so a line without
        // codes is explicitly written as such.
        dm.SetLineTaxCodes(i, l.TaxCodes);
    }
    if (l.DeptId > 0)
        dm.SetLineDeptID(i, l.DeptId);
    if (l.ProjectId > 0)
        dm.SetLineProjectID(i, l.ProjectId);
    for (int r = 0; r < 10; ++r)
        if (!l.Reserved[size_t(r)].isEmpty())
            dm.SetLineReserved(i, r, l.Reserved[size_t(r)]);
    // The line argument serves the warning text only; i is the index in the module, and the two
    // differ once earlier lines have been left behind.
    cutoffpurchase::OptionalJob(context, dm, i, l.JobId, line, warnings);
}

} // namespace

// Tells how much of a line is still open, in the line's own unit. Used is in base units and is
// divided by the ratio first: 10 boxes of 12 with 30 pieces used leave 10 - 30 / 12 = 7.5 boxes.
// The result is rounded to four decimals and can be zero or negative when as much or more was
// taken than the line held; PurchaseKeepLines drops such lines.
Currency CutOffRemainingQuantity(const TCutOffPurchaseLine& line)
{
    // A zero ratio is read as 1, the same reading PurchaseBaseSum uses when it adds up what was
    // taken, and it keeps the division below defined.
    const Currency ratio = line.UnitRatio.Raw() == 0 ? Currency(1) : line.UnitRatio;
    return (line.Quantity - line.Used / ratio).RoundedAway(4);
}

// ------------------------------------------------------------------ requisitions

void TImport_Req::GetSourceSQL(QString& sql, QVariantList& values)
{
    // Documents up to the date are chosen with "earlier than the next day", so a document stamped
    // with a time on the cut-off day itself still belongs to them. For a cut-off on 31 March the
    // bound is 1 April.
    const QDate date = Context->GetCutOffDate();
    // ImportRows reads these columns by position, so the list and its reading have to change
    // together.
    sql = QStringLiteral("select m.ReqId, m.ReqNo, m.ReqDate, m.Description, coalesce(m.TemplateId, 0), coalesce(m.IsClosed, 0) "
                         "from Requisition m where %1 order by m.ReqId")
              .arg(Before() ? QStringLiteral("m.ReqDate < ?") : QStringLiteral("m.ReqDate > ?"));
    values = {Before() ? DayAfter(date) : date};
}

// Copies all headers first, then treats one requisition at a time: its lines are read from the old
// file with what orders took of them, filtered by PurchaseKeepLines and written through one reused
// module. Returns true when at least one requisition was written, false also when there was none
// to carry.
bool TImport_Req::ImportRows(TIBSQL& source)
{
    struct Header { int id; QString number; TDateTime date; QString description; int templateId; bool closed; };
    std::vector<Header> headers;
    for (; !source.Eof(); source.Next())
        headers.push_back({source.Fields(0).AsInteger(), cutoffpurchase::Text(source, 1), source.Fields(2).AsDateTime(),
                           source.Fields(3).IsNull() ? QString() : source.Fields(3).AsString(), source.Fields(4).AsInteger(),
                           source.Fields(5).AsInteger() == 1});
    // The headers are in memory now, so the source statement is not held open while documents are
    // written.
    source.Close();
    if (headers.empty())
        return false;
    const QDate date = Context->GetCutOffDate();
    // Three placeholders, bound in textual order: the day after the cut-off for the quantity
    // ordered by the date, the cut-off for the count of later order lines, and the requisition's
    // id. The reader below finds the line's date, notes, job and that count in columns 19 to 22.
    const QString sql = QStringLiteral("select %1, %2, d.ReqDate, d.Notes, coalesce(d.JobId, 0), (select count(*) from PODet dd join PO dm "
                                       "on dd.POId = dm.POId where dm.PODate > ? and dd.ReqId = d.ReqId and dd.ReqSeq = d.Seq) "
                                       "from RequisitionDet d where d.ReqId = ? order by d.Seq")
                            .arg(PurchaseLineColumns("ItemOvDesc"),
                                 PurchaseBaseSum("PODet", "PO dm on dd.POId = dm.POId", "dm.PODate < ? and dd.ReqId = d.ReqId and "
                                                                                       "dd.ReqSeq = d.Seq"));
    // The lines come from the old database in its own transaction, while the module below writes
    // to the new one; the two never share a statement.
    TIBSQL lines;
    lines.SetDatabase(&Context->OldDatabase());
    lines.SetTransaction(&Context->OldTransaction());
    TDMRequisition dm(nullptr, Context->UserID, &Context->NewTransaction(), &Context->NewDatabase());
    dm.IsRegisterEvent = false;
    dm.IsCutOff = true;
    dm.ConnectDatabase();
    bool written = false;
    for (const Header& h : headers) {
        // Set when an order after the date draws on at least one line. Up to the date, a closed
        // requisition gets past the filter only through such a line, so it is always written open;
        // closing it at once therefore concerns requisitions dated after the cut-off that no later
        // order uses.
        bool drawnLater = false;
        std::vector<TCutOffPurchaseLine> rows = PurchaseReadLines(
            lines, sql, {DayAfter(date), date, h.id}, [&drawnLater](const TIBSQL& q, TCutOffPurchaseLine& l) {
                l.Date = q.Fields(19).AsDateTime();
                // For a requisition, l.Closed does not say that the line is closed: it is borrowed
                // to mark a line a later order draws on, and the filter below reads it in that
                // sense.
                l.Notes = q.Fields(20).IsNull() ? QString() : q.Fields(20).AsString();
                l.JobId = cutoffpurchase::Integer(q, 21);
                l.Closed = q.Fields(22).AsInteger() > 0; // an order after the date draws on it
                // Gathered over all lines as they are read, before the filter drops those with
                // nothing left.
                drawnLater |= l.Closed;
            });
        // A closed requisition stays behind unless an order after the date draws on it; what is
        // left of a line is what the orders on or before the date did not take.
        std::vector<bool> none;
        // An open requisition keeps each line with something left; a closed one only the lines a
        // later order uses. If a closed requisition has lines of 10 and 5 and a later order names
        // the first, just that line goes, with its rest. The vector none merely satisfies the link
        // parameter.
        PurchaseKeepLines<bool>(Before(), rows, none, [&h](const TCutOffPurchaseLine& l, bool) { return !h.closed || l.Closed; });
        if (rows.empty())
            continue;
        QStringList missing;
        const bool ok = WriteDocument(CutOffText::STR_KIND_REQUISITION, h.number, [&] {
            // Emptied inside the body, so the list holds only what the latest run of the body
            // found.
            missing.clear();
            // One module object serves all requisitions of the loop, so opening with -1 has to
            // come before the setters on every pass.
            dm.OpenRequisition(-1);
            dm.CurrentNumber = h.number;
            dm.SetReqDate(cutoffpurchase::RaisedDate(h.date, date));
            dm.SetDescription(h.description);
            if (h.templateId > 0)
                dm.SetTemplateID(h.templateId);
            for (const TCutOffPurchaseLine& l : rows) {
                const int i = dm.AppendLine(l.ItemNo, l.Description);
                // Seq counts from 0 while a reader of the log counts from 1, hence the + 1 for the
                // line named in warnings.
                PurchaseWriteLine(*Context, dm, i, l, l.Seq + 1, missing);
                dm.SetLineReqDate(i, cutoffpurchase::RaisedDate(l.Date, date));
                if (!l.Notes.isEmpty())
                    dm.SetLineNotes(i, l.Notes);
            }
            // The line numbers of the original, by which the orders after the date name the lines
            // (those with nothing left stay behind).
            for (size_t k = 0; k < rows.size(); ++k)
                dm.SetLineSeq(int(k), 100000 + int(k));
            // Two passes, because a line's final number may still be held by another line. Suppose
            // the new lines hold 0 and 1 and the originals are 1 and 2: renumbering directly would
            // put the first on 1 while the second still has it. Parking all of them from 100000 up
            // first avoids the clash, as long as original numbers stay below that.
            for (size_t k = 0; k < rows.size(); ++k)
                dm.SetLineSeq(int(k), rows[k].Seq);
            // One an order after the date draws on is closed again when that order is carried.
            if (h.closed && !drawnLater)
                dm.SetClosed(true);
            dm.SaveData();
        });
        // Warnings about jobs are logged only for a requisition that was really written.
        if (ok)
            for (const QString& m : missing)
                LogWarning(Format(CutOffText::STR_LOG_LINE.Text(), {CutOffText::STR_KIND_REQUISITION.Text(), h.number, m}));
        written |= ok;
        Context->StepProgress();
    }
    return written;
}

// ------------------------------------------------------------------ purchase orders

void TImport_PO::GetSourceSQL(QString& sql, QVariantList& values)
{
    // Before the date the statement has four placeholders in textual order: those of the unused
    // down payment, the one for payments after the date, and the date bound of the where clause,
    // which comes last although it is %1. After the date both sums are the constant 0 and one
    // value is enough.
    const QDate date = Context->GetCutOffDate();
    sql = QStringLiteral("select m.POId, m.PONo, m.PODate, m.Expected, m.VendorId, m.Description, m.ShipTo1, m.ShipTo2, m.ShipTo3, "
                         "m.ShipTo4, m.ShipTo5, coalesce(m.ShipVia, 0), coalesce(m.TermId, 0), m.FOB, coalesce(m.Rate, 1), "
                         "coalesce(m.InclusiveTax, 0), coalesce(m.VendorIsTaxable, 0), m.CashDiscPC, coalesce(m.CashDiscount, 0), "
                         "coalesce(m.Freight, 0), m.FreightAccnt, m.DPAccount, coalesce(m.TemplateId, 0), coalesce(m.Closed, 0), %2, %3 "
                         "from PO m where %1 order by m.POId")
              .arg(Before() ? QStringLiteral("m.PODate < ?") : QStringLiteral("m.PODate > ?"),
                   Before() ? QStringLiteral("cast(%1 as numeric(18,4))").arg(cutoffpurchase::OrderUnusedDownPayment()) : QStringLiteral("0"),
                   // What payments after the date pay down on it: their copies pay it on the
                   // order's copy. A voided one counts, its copy paying before it is voided.
                   Before() ? QStringLiteral("coalesce((select sum(r.PaymentAmount) from APPOCHQ r join APCheq p on p.ChequeId = "
                                             "r.ChequeId where r.POId = m.POId and r.PaymentAmount > 0 and coalesce(p.ChequeDate, "
                                             "p.PaymentDate) > ?), 0)")
                            : QStringLiteral("0"));
    // An order holding a down payment paid by the date that is left to use is carried even with
    // nothing left of its lines, for the payments after the date that settle it.
    values = Before() ? QVariantList{date, date, date, DayAfter(date)} : QVariantList{date};
}

// Works like the requisition step, with three additions: lines after the date are linked to
// requisition copies, an order may be carried for its down payments alone, and requisitions that
// were closed in the old file are closed again after the last order. Returns true when at least
// one order was written.
bool TImport_PO::ImportRows(TIBSQL& source)
{
    struct Header {
        int id = 0;
        QString number;
        TDateTime date, expected;
        int vendor = 0;
        QString description;
        std::array<QString, 5> shipTo;
        int shipVia = 0, term = 0;
        QString fob;
        Currency rate;
        bool inclusive = false, taxable = false;
        QString cashDiscPC;
        Currency cashDiscount, freight;
        QString freightAccount, dpAccount;
        int templateId = 0;
        bool closed = false;
        Currency downPayment; // paid by the date and left to use at it
        Currency laterDownPayment; // paid after the date
    };
    std::vector<Header> headers;
    for (; !source.Eof(); source.Next()) {
        Header h;
        h.id = source.Fields(0).AsInteger();
        h.number = cutoffpurchase::Text(source, 1);
        h.date = source.Fields(2).AsDateTime();
        // A missing expected date stays an empty TDateTime, recognised later by its Value of 0, so
        // the copy is not given a date the old order never had.
        h.expected = source.Fields(3).IsNull() ? TDateTime() : source.Fields(3).AsDateTime();
        h.vendor = source.Fields(4).AsInteger();
        h.description = source.Fields(5).IsNull() ? QString() : source.Fields(5).AsString();
        for (int k = 0; k < 5; ++k)
            h.shipTo[size_t(k)] = source.Fields(6 + k).IsNull() ? QString() : source.Fields(6 + k).AsString();
        h.shipVia = source.Fields(11).AsInteger();
        h.term = source.Fields(12).AsInteger();
        h.fob = cutoffpurchase::Text(source, 13);
        h.rate = source.Fields(14).AsCurrency();
        h.inclusive = source.Fields(15).AsInteger() == 1;
        h.taxable = source.Fields(16).AsInteger() == 1;
        h.cashDiscPC = cutoffpurchase::Text(source, 17);
        h.cashDiscount = source.Fields(18).AsCurrency();
        h.freight = source.Fields(19).AsCurrency();
        h.freightAccount = cutoffpurchase::Text(source, 20);
        h.dpAccount = cutoffpurchase::Text(source, 21);
        h.templateId = source.Fields(22).AsInteger();
        h.closed = source.Fields(23).AsInteger() == 1;
        h.downPayment = source.Fields(24).AsCurrency();
        h.laterDownPayment = source.Fields(25).AsCurrency();
        headers.push_back(h);
    }
    source.Close();
    if (headers.empty())
        return false;
    const QDate date = Context->GetCutOffDate();
    // Receipts and bills of the order's lines on or before the date; a bill of a receipt counts
    // through its receipt.
    const QString sql = QStringLiteral("select %1, %2, coalesce(d.BrutoUnitPrice, 0), d.ItemDiscPC, d.TaxCodes, coalesce(d.JobId, 0), "
                                       "coalesce(d.Closed, 0), coalesce(d.ReqId, 0), coalesce(d.ReqSeq, -1), r.ReqNo, "
                                       "coalesce(r.IsClosed, 0), (select count(*) from APItmDet dd join APInv dm on dd.APInvoiceId = "
                                       "dm.APInvoiceId where dm.InvoiceDate > ? and dd.POId = d.POId and dd.POSeq = d.Seq and "
                                       "dd.RIID is null) from PODet d left join Requisition r on r.ReqId = d.ReqId where d.POId = ? "
                                       "order by d.Seq")
                            .arg(PurchaseLineColumns("ItemOvDesc"),
                                 PurchaseBaseSum("APItmDet", "APInv dm on dd.APInvoiceId = dm.APInvoiceId",
                                                 "dm.InvoiceDate < ? and dd.POId = d.POId and dd.POSeq = d.Seq and dd.RIID is null"));
    // The statement above takes the day after the cut-off for the quantity billed by the date, the
    // cut-off for the count of later bills, and the order's id. Columns 19 to 25 belong to the
    // line itself; 26 to 28 go to its link: requisition number, whether that requisition is
    // closed, and the later bills.
    TIBSQL lines;
    lines.SetDatabase(&Context->OldDatabase());
    lines.SetTransaction(&Context->OldTransaction());
    // One shared statement on the new file. It is closed after each query, so the next user of it,
    // here or in a helper, finds it free.
    TIBSQL& q = Context->NewSQL();
    TdmPurchaseOrder dm(nullptr, Context->UserID, &Context->NewTransaction(), &Context->NewDatabase());
    dm.IsRegisterEvent = false;
    dm.ConnectDatabase();
    // Requisitions to close are collected over all orders and closed after the loop. Closing one
    // straight away would change it while further orders may still have to link to it.
    QSet<int> closeRequisitions;
    bool written = false;
    for (const Header& h : headers) {
        struct Link { QString reqNo; bool reqClosed = false; int laterBills = 0; };
        std::vector<Link> links;
        std::vector<TCutOffPurchaseLine> rows = PurchaseReadLines(
            lines, sql, {DayAfter(date), date, h.id}, [&links](const TIBSQL& r, TCutOffPurchaseLine& l) {
                l.Price = r.Fields(19).AsCurrency();
                l.DiscPC = cutoffpurchase::Text(r, 20);
                l.TaxCodes = cutoffpurchase::Text(r, 21);
                l.JobId = cutoffpurchase::Integer(r, 22);
                l.Closed = r.Fields(23).AsInteger() == 1;
                l.ReqId = cutoffpurchase::Integer(r, 24);
                // A missing sequence is read as -1, because 0 is a real line number; looking up -1
                // finds no requisition line with a normal number.
                l.ReqSeq = r.Fields(25).AsInteger();
                links.push_back({cutoffpurchase::Text(r, 26), r.Fields(27).AsInteger() == 1, r.Fields(28).AsInteger()});
            });
        // A closed line stays behind unless a bill after the date draws on it.
        const std::vector<TCutOffPurchaseLine> ordered = rows;
        // Full copies are kept because the filter reduces both vectors. They are needed again when
        // the order is carried only for its down payments, and ordered also gives the highest line
        // number of the original.
        const std::vector<Link> orderedLinks = links;
        PurchaseKeepLines<Link>(Before(), rows, links, [](const TCutOffPurchaseLine& l, const Link& link) {
            return !l.Closed || link.laterBills > 0;
        });
        // Nothing left of it but its unused down payment or those paid after the date: its lines
        // as ordered, open until the payments after the date are on it, then closed.
        const bool onlyForDownPayment = rows.empty() && (h.downPayment + h.laterDownPayment).Raw() > 0 && !ordered.empty();
        // This arises only up to the date, since later orders lose no line to the filter. Example:
        // an order for 10 pieces is fully received, but 200 of its 500 down payment is unused; it
        // is carried with all 10 pieces so that later payments find an order to settle against.
        if (onlyForDownPayment) {
            rows = ordered;
            links = orderedLinks;
            links.resize(rows.size());
        }
        if (rows.empty())
            continue;
        // Collected per order and merged into closeRequisitions only if the order is written, so a
        // refused order closes nothing.
        QSet<int> closes;
        QStringList missing;
        const bool ok = WriteDocument(CutOffText::STR_KIND_PURCHASE_ORDER, h.number, [&] {
            closes.clear();
            missing.clear();
            dm.OpenOrder(-1);
            dm.PONumberText = h.number;
            dm.SetVendorID(h.vendor);
            // The order's date is worked out once because the expected date below is compared with
            // it: an expected day earlier than the order's is replaced by the order's.
            const TDateTime orderDate = cutoffpurchase::RaisedDate(h.date, date);
            dm.SetPODate(orderDate);
            // An expected date (none is 0) on the order's day at the earliest.
            if (h.expected.Value() > 0)
                dm.SetExpected(cutoffpurchase::RaisedDate(h.expected, date).ToQDate() < orderDate.ToQDate() ? orderDate
                                                                                                   : cutoffpurchase::RaisedDate(h.expected, date));
            dm.SetDescription(h.description);
            for (int k = 0; k < 5; ++k)
                if (!h.shipTo[size_t(k)].isEmpty())
                    dm.SetShipTo(k, h.shipTo[size_t(k)]);
            if (h.shipVia > 0)
                dm.SetShipVia(h.shipVia);
            if (h.term > 0)
                dm.SetTermID(h.term);
            if (!h.fob.isEmpty())
                dm.SetFOB(h.fob);
            // Asked after the vendor and the date are set. An order in the home currency, or one
            // with no positive rate, is left with the rate the module has.
            if (dm.IsForeignCurrency() && h.rate.Raw() > 0)
                dm.SetRate(h.rate);
            dm.SetVendorIsTaxable(h.taxable);
            dm.SetInclusiveTax(h.inclusive);
            if (h.freight.Raw() != 0)
                dm.SetFreight(h.freight);
            if (!h.freightAccount.isEmpty())
                dm.SetFreightAccnt(h.freightAccount);
            if (!h.dpAccount.isEmpty())
                dm.SetDPAccount(h.dpAccount);
            if (h.templateId > 0)
                dm.SetTemplateID(h.templateId);
            // Exactly one line is appended per row, so module line k is row k. The renumbering and
            // the closing of lines below depend on that match.
            for (size_t k = 0; k < rows.size(); ++k) {
                const TCutOffPurchaseLine& l = rows[k];
                const int i = dm.AppendLine(l.ItemNo);
                if (!l.Description.isEmpty())
                    dm.SetLineDescription(i, l.Description);
                PurchaseWriteLine(*Context, dm, i, l, l.Seq + 1, missing);
                // Orders up to the date get no requisition link: what they took has already been
                // subtracted from the requisition's lines, and a link would count it a second
                // time.
                if (Before() || l.ReqId <= 0)
                    continue;
                // The requisition line of the same number and line in the new file, holding the
                // same item.
                const QString reqNo = links[k].reqNo;
                // The old id is useless in the new file, so the requisition is found by number,
                // line and item. This works because the requisition step gave its copies the
                // original line numbers back.
                ExecSQLValues(q, QStringLiteral("select m.ReqId from Requisition m join RequisitionDet d on d.ReqId = m.ReqId and "
                                                "d.Seq = ? where m.ReqNo = ? and d.ItemNo = ?"),
                              {l.ReqSeq, reqNo, l.ItemNo});
                const int newReq = q.Eof() ? 0 : q.Fields(0).AsInteger();
                q.Close();
                // A missing requisition line does not refuse the order. The line stays without a
                // link and the warning names number and line, counted from 1.
                if (newReq <= 0) {
                    missing << Format(CutOffText::STR_LINK_NOT_FOUND.Text(), {CutOffText::STR_KIND_REQUISITION.Text(), reqNo,
                                                                              QString::number(l.ReqSeq + 1)});
                    continue;
                }
                dm.SetLineRequisition(i, newReq, l.ReqSeq);
                // Whether the requisition was closed is known from the old file, but the id
                // collected is that of the copy.
                if (links[k].reqClosed)
                    closes << newReq;
            }
            // The line numbers of the original, by which receipts and bills after the date name
            // the lines (those with nothing left stay behind).
            for (size_t k = 0; k < rows.size(); ++k)
                dm.SetLineSeq(int(k), 100000 + int(k));
            // The same two passes as for requisitions, against the same clash of numbers. They
            // must come before the down payment line is appended, while lines and rows still match
            // one to one.
            for (size_t k = 0; k < rows.size(); ++k)
                dm.SetLineSeq(int(k), rows[k].Seq);
            // Closed states are copied only for orders after the date. Up to the date a closed
            // line is here because a later bill draws on it, or because of a down payment, and has
            // to be open for that. A closed order is closed as a whole; otherwise its closed lines
            // are marked singly.
            if (!Before() && h.closed) {
                dm.SetClosed(true);
            } else if (!Before()) {
                for (size_t k = 0; k < rows.size(); ++k)
                    if (rows[k].Closed)
                        dm.SetLineClosed(int(k), true);
            }
            // A discount given as an amount was meant for the whole order, so it is capped at what
            // the remaining lines are worth: 100 of discount on 80 left becomes 80. The recompute
            // brings POAmount up to date before the comparison. A percentage, where there is one,
            // takes precedence and needs no cap.
            if (h.cashDiscPC.isEmpty() && h.cashDiscount.Raw() != 0) {
                dm.Recompute();
                dm.SetCashDiscount(std::min(h.cashDiscount, dm.Header().POAmount));
            } else if (!h.cashDiscPC.isEmpty()) {
                dm.SetCashDiscPC(h.cashDiscPC);
            }
            // The down payments left to use and those paid after the date may be more than what
            // is left of the lines.
            const Currency downPayments = h.downPayment + h.laterDownPayment;
            // Recomputed again because a cash discount may just have been set, and the down
            // payments are compared with the order's current amount.
            if (downPayments.Raw() > 0) {
                dm.Recompute();
                const int i = cutoffopening::AppendDownPaymentRest(dm, q, downPayments, dm.Header().POAmount);
                if (i >= 0) {
                    int seq = 0;
                    for (const TCutOffPurchaseLine& l : ordered)
                        seq = std::max(seq, l.Seq + 1);
                    dm.SetLineSeq(i, seq);
                }
            }
            dm.SaveOrder();
        });
        // The new order's id is remembered in the context; MovePurchasesAfter closes these orders
        // once the later payments are on them.
        if (ok && onlyForDownPayment)
            Context->PurchaseOrdersHoldingDownPayment.insert(dm.Header().POID);
        if (ok) {
            closeRequisitions += closes;
            for (const QString& m : missing)
                LogWarning(Format(CutOffText::STR_LOG_LINE.Text(), {CutOffText::STR_KIND_PURCHASE_ORDER.Text(), h.number, m}));
        }
        written |= ok;
        Context->StepProgress();
    }
    // Runs after the last order, directly on the table, with the ids of the copies in the new
    // file.
    for (int id : closeRequisitions) {
        ExecSQLValues(q, QStringLiteral("update Requisition set IsClosed = 1 where ReqId = ?"), {id});
        q.Close();
    }
    return written;
}

// ------------------------------------------------------------------ receipts of goods

void TImport_RI::GetSourceSQL(QString& sql, QVariantList& values)
{
    // Receipts and posted purchase invoices share the table APInv: the rows with Posted 0 or null
    // are taken here, while TImport_PI takes those with Posted 1.
    sql = QStringLiteral("select m.APInvoiceId, m.InvoiceNo, m.SequenceNo, m.VendorId, m.Description, m.InvoiceDate, m.ShipDate, "
                         "coalesce(m.TermsId, 0), coalesce(m.Rate, 1), m.PurchaseOrderNo, coalesce(m.WarehouseId, 0), "
                         "coalesce(m.FiscalRate, 1), coalesce(m.ShipVia, 0), m.FOB, coalesce(m.InclusiveTax, 0), "
                         "coalesce(m.InvoiceIsTaxable, 0), coalesce(m.Tax1Id, 0), coalesce(m.Tax2Id, 0), m.APAccount "
                         "from APInv m where coalesce(m.Posted, 0) = 0 and %1 order by m.APInvoiceId")
              .arg(Before() ? QStringLiteral("m.InvoiceDate < ?") : QStringLiteral("m.InvoiceDate > ?"));
    values = {Before() ? DayAfter(Context->GetCutOffDate()) : Context->GetCutOffDate()};
}

// Rebuilds receipts of goods. Up to the date a receipt keeps what neither a bill nor a return took
// of it and gets no order link; after the date it goes whole, with serial numbers and links to the
// order copies. Returns true when at least one receipt was written.
bool TImport_RI::ImportRows(TIBSQL& source)
{
    // Extends the common bill header so that CutOffWriteBillHeader can take it as it is; the
    // fields added here are read by this step alone.
    struct Header : TCutOffBillHeader {
        Currency rate;
        QString orderNo;
        Currency fiscalRate;
        bool inclusive = false, taxable = false;
        int tax1 = 0, tax2 = 0;
    };
    std::vector<Header> headers;
    for (; !source.Eof(); source.Next()) {
        Header h;
        h.id = source.Fields(0).AsInteger();
        h.number = cutoffpurchase::Text(source, 1);
        h.sequence = cutoffpurchase::Text(source, 2);
        h.vendor = source.Fields(3).AsInteger();
        h.description = source.Fields(4).IsNull() ? QString() : source.Fields(4).AsString();
        h.date = source.Fields(5).AsDateTime();
        h.shipDate = source.Fields(6).IsNull() ? TDateTime() : source.Fields(6).AsDateTime();
        h.terms = source.Fields(7).AsInteger();
        h.rate = source.Fields(8).AsCurrency();
        h.orderNo = cutoffpurchase::Text(source, 9);
        h.warehouse = source.Fields(10).AsInteger();
        h.fiscalRate = source.Fields(11).AsCurrency();
        h.shipVia = source.Fields(12).AsInteger();
        h.fob = cutoffpurchase::Text(source, 13);
        h.inclusive = source.Fields(14).AsInteger() == 1;
        h.taxable = source.Fields(15).AsInteger() == 1;
        h.tax1 = source.Fields(16).AsInteger();
        h.tax2 = source.Fields(17).AsInteger();
        h.account = cutoffpurchase::Text(source, 18);
        headers.push_back(h);
    }
    source.Close();
    if (headers.empty())
        return false;
    const QDate date = Context->GetCutOffDate();
    // What bills and returns on or before the date took of each line, in base units.
    const QString sql =
        QStringLiteral("select %1, %2 + %3, coalesce(d.BrutoUnitPrice, 0), d.ItemDiscPC, d.TaxCodes, coalesce(d.WarehouseId, 0), "
                       "coalesce(d.JobId, 0), coalesce(d.POId, 0), coalesce(d.POSeq, 0), p.PONo, coalesce(p.Closed, 0), coalesce(d.ItemHistId, 0) "
                       "from APItmDet d left join PO p on p.POId = d.POId where d.APInvoiceId = ? order by d.Seq")
            .arg(PurchaseLineColumns("ItemOvDesc"),
                 PurchaseBaseSum("APItmDet", "APInv dm on dd.APInvoiceId = dm.APInvoiceId",
                                 "dm.InvoiceDate < ? and dd.RIID = d.APInvoiceId and dd.RISeq = d.Seq"),
                 PurchaseBaseSum("APRetDet", "APReturn dm on dd.APReturnId = dm.APReturnId",
                                 "dm.InvoiceDate < ? and dd.INVRI = d.APInvoiceId and dd.InvoiceSeq = d.Seq"));
    // Two sums make up column 18, one of bills and one of returns, so the day after the cut-off is
    // bound twice before the receipt's id. Of 10 received with 4 billed and 1 returned by the
    // date, 5 are left. Columns 19 to 23 go to the line and 24 to 28 to its link.
    TIBSQL lines;
    lines.SetDatabase(&Context->OldDatabase());
    lines.SetTransaction(&Context->OldTransaction());
    TdmAPInvoice dm(nullptr, true, Context->UserID, &Context->NewTransaction(), &Context->NewDatabase());
    dm.SetIsCutOff(true);
    dm.IsRegisterEvent = false;
    dm.ConnectDatabase();
    TIBSQL& q = Context->NewSQL();
    // Orders to close are gathered from all receipts and closed after the loop, so each receipt is
    // linked while the order copies are still as the order step left them.
    QSet<int> closeOrders;
    bool written = false;
    for (const Header& h : headers) {
        struct Link { int poId = 0; int poSeq = 0; QString poNo; bool closed = false; int hist = 0; };
        std::vector<Link> links;
        std::vector<TCutOffPurchaseLine> rows =
            PurchaseReadLines(lines, sql, {DayAfter(date), DayAfter(date), h.id}, [&links](const TIBSQL& r, TCutOffPurchaseLine& l) {
                l.Price = r.Fields(19).AsCurrency();
                l.DiscPC = cutoffpurchase::Text(r, 20);
                l.TaxCodes = cutoffpurchase::Text(r, 21);
                l.WarehouseId = cutoffpurchase::Integer(r, 22);
                l.JobId = cutoffpurchase::Integer(r, 23);
                links.push_back({cutoffpurchase::Integer(r, 24), cutoffpurchase::Integer(r, 25), cutoffpurchase::Text(r, 26),
                                 r.Fields(27).AsInteger() == 1, cutoffpurchase::Integer(r, 28)});
            });
        // A receipt after the date brings its serial numbers in again; what is left of one by the
        // date is in the serial stock the item balances place.
        std::vector<cutoffpurchase::TSerials> serials(rows.size());
        // Read before the filter, with the link of the same index. That is sound because the
        // filter changes nothing after the date; up to the date the entries stay empty and are not
        // used. The statement lines is free again here, closed by PurchaseReadLines.
        if (!Before())
            for (size_t k = 0; k < rows.size(); ++k)
                serials[k] = cutoffpurchase::ReadSerials(lines, links[k].hist);
        // Before the date the order links stay behind: what the receipt took of its orders is
        // taken off them.
        PurchaseKeepLines<Link>(Before(), rows, links, [](const TCutOffPurchaseLine&, const Link&) { return true; });
        if (rows.empty())
            continue;
        QSet<int> closes;
        QStringList missing;
        const bool ok = WriteDocument(CutOffText::STR_KIND_RECEIVE_ITEMS, h.number, [&] {
            closes.clear();
            missing.clear();
            CutOffWriteBillHeader(dm, h, date);
            // Rates of 1 or without a positive value are not passed on. Both rates follow the
            // header, which has set the vendor and the date by then.
            if (h.rate.Raw() > 0 && h.rate != Currency(1))
                dm.SetRate(h.rate);
            if (h.fiscalRate.Raw() > 0 && h.fiscalRate != Currency(1))
                dm.SetFiscalRate(h.fiscalRate);
            dm.SetInvoiceIsTaxable(h.taxable);
            dm.SetTaxes(h.tax1, h.tax2);
            dm.SetInclusiveTax(h.inclusive);
            for (size_t k = 0; k < rows.size(); ++k) {
                const TCutOffPurchaseLine& l = rows[k];
                const int i = dm.AppendLine(l.ItemNo);
                if (l.WarehouseId > 0)
                    dm.SetLineWarehouseID(i, l.WarehouseId);
                PurchaseWriteLine(*Context, dm, i, l, l.Seq, missing);
                // Comes after AppendLine has placed the item, so the receipt's own text is what
                // remains; an empty one leaves the line's description as it is.
                if (!l.Description.isEmpty())
                    dm.SetLineDescription(i, l.Description);
                // Everything below, serial numbers and order links, applies to receipts after the
                // date only.
                if (Before())
                    continue;
                if (!serials[k].Empty())
                    dm.SetLineSerialNumbers(i, serials[k].Numbers, serials[k].Quantities);
                const Link& link = links[k];
                // A line that came from no order, or whose order was not found in the old file,
                // has nothing to link and needs no warning.
                if (link.poId <= 0 || link.poNo.isEmpty())
                    continue;
                // The order line of the same number and line of the vendor in the new file.
                const int newOrder = cutoffpurchase::NewOrderLine(q, h.vendor, link.poNo, link.poSeq, l.ItemNo);
                // As with requisitions, a missing order line costs the link and a warning, not the
                // receipt.
                if (newOrder <= 0) {
                    missing << Format(CutOffText::STR_LINK_NOT_FOUND.Text(), {CutOffText::STR_KIND_PURCHASE_ORDER.Text(), link.poNo,
                                                                              QString::number(link.poSeq + 1)});
                    continue;
                }
                dm.SetLinePurchaseOrder(i, newOrder, link.poSeq);
                if (link.closed)
                    closes << newOrder;
            }
            // The line numbers of the original, by which the bills after the date name the lines.
            for (size_t k = 0; k < rows.size(); ++k)
                dm.SetLineSeq(int(k), 100000 + int(k));
            // Two passes again, so that no line takes a number another line still holds.
            for (size_t k = 0; k < rows.size(); ++k)
                dm.SetLineSeq(int(k), rows[k].Seq);
            dm.SaveInvoice();
        });
        if (ok) {
            // Merged only after success; a receipt that was refused leaves its orders open.
            closeOrders += closes;
            for (const QString& m : missing)
                LogWarning(Format(CutOffText::STR_LOG_LINE.Text(), {CutOffText::STR_KIND_RECEIVE_ITEMS.Text(), h.number, m}));
        }
        written |= ok;
        Context->StepProgress();
    }
    cutoffpurchase::CloseOrders(q, closeOrders);
    return written;
}

// ------------------------------------------------------------------ carried purchase invoices

void TImport_PI::GetSourceSQL(QString& sql, QVariantList& values)
{
    // OWING_PI gives what an invoice owes as of the date bound first; the second value limits the
    // invoice date. A row without a result has nulls in both owing columns, fails the test and
    // drops out, so only invoices that owe something, in their own currency or in home-currency
    // tax, are carried.
    sql = QStringLiteral("select i.APInvoiceId, i.InvoiceNo, i.SequenceNo, i.VendorId, i.Description, i.InvoiceDate, i.ShipDate, "
                         "i.TaxDate, coalesce(i.TermsId, 0), coalesce(i.Rate, 1), i.PurchaseOrderNo, coalesce(i.WarehouseId, 0), "
                         "i.APAccount, coalesce(i.FiscalRate, 1), coalesce(i.ShipVia, 0), i.FOB, coalesce(i.InvoiceIsTaxable, 0), "
                         "coalesce(i.Tax1Id, 0), coalesce(i.Tax2Id, 0), coalesce(i.InclusiveTax, 0), o.Owing, o.OwingDC, coalesce(i.IsDPPO, 0) "
                         "from APInv i left join OWING_PI(?, i.APInvoiceId) o on o.APInvoiceId = i.APInvoiceId "
                         "where (o.Owing <> 0 or o.OwingDC <> 0) and i.InvoiceDate < ? and i.Posted = 1 order by i.APInvoiceId");
    const QDate date = Context->GetCutOffDate();
    values = {date, DayAfter(date)};
}

namespace {

// The price of a line "0" of the tax code whose tax (rate in percent) in the home currency is
// the amount: in the invoice's currency at the fiscal rate (RateType 0: home = amount x rate).
Currency PurchaseTaxBase(Currency tax, Currency fiscalRate, int rateType, Currency taxRate)
{
    // Example with RateType 0: a tax of 1,100,000 in the home currency at a rate of 11,000 and 10
    // percent gives 1,100,000 / 11,000 x 100 / 10 = 1,000, and 10 percent of 1,000 at 11,000 is
    // 1,100,000 again. For other rate types the rate multiplies instead. taxRate must not be 0;
    // CutOffWriteOwingInvoice checks it first.
    const Currency hundred(100);
    const Currency rate = fiscalRate.Raw() == 0 ? Currency(1) : fiscalRate;
    return rateType != 0 ? (tax * rate * hundred / taxRate) : (tax / rate * hundred / taxRate);
}

} // namespace

// Opens a fresh invoice in the module and fills in the header fields shared by receipts and owing
// invoices. Rates, taxes and lines are left to the caller, which has to add them afterwards. With
// raiseDate false the invoice keeps its own date, but the ship and tax dates still go through
// RaisedDate.
void CutOffWriteBillHeader(TdmAPInvoice& dm, const TCutOffBillHeader& h, const QDate& cutOff, bool raiseDate)
{
    dm.OpenInvoice(-1);
    // The vendor comes first, so that whatever it brings along is overwritten by the values of the
    // old bill set below.
    SetVendorWithoutRatePrompt(dm, h.vendor);
    dm.EnteredSequenceNo = h.sequence;
    dm.SetInvoiceNo(h.number);
    dm.SetInvoiceDate(raiseDate ? cutoffpurchase::RaisedDate(h.date, cutOff) : h.date);
    // A date missing in the old file has the value 0 and is not passed on; the same holds for the
    // tax date. Empty texts and ids of 0 or less below are skipped likewise.
    if (h.shipDate.Value() > 0)
        dm.SetShipDate(cutoffpurchase::RaisedDate(h.shipDate, cutOff));
    if (h.taxDate.Value() > 0)
        dm.SetTaxDate(cutoffpurchase::RaisedDate(h.taxDate, cutOff));
    dm.SetDescription(h.description);
    if (h.terms > 0)
        dm.SetTermsID(h.terms);
    if (h.shipVia > 0)
        dm.SetShipVia(h.shipVia);
    if (!h.fob.isEmpty())
        dm.SetFOB(h.fob);
    if (h.warehouse > 0)
        dm.SetWarehouseID(h.warehouse);
    if (!h.account.isEmpty())
        dm.SetAPAccount(h.account);
}

// Builds a stand-alone invoice that owes what the old one owed at the date, without its original
// lines: a taxed line for tax owed in the home currency, then an opening line for the rest. After
// saving, the owing is read back and a difference throws. Both tax objects belong to the caller
// and must outlive the module's use of them, because the module keeps pointers to them.
void CutOffWriteOwingInvoice(TReffCutOff& context, TdmAPInvoice& dm, const TCutOffOwingInvoice& h, TTaxData& cutOffTax,
                             TTaxData& noDownPaymentTax)
{
    const QDate date = context.GetCutOffDate();
    TIBSQL& q = context.NewSQL();
    // The module is reused from invoice to invoice, so pointers to an earlier invoice's tax data
    // are dropped before anything is computed.
    dm.SetTaxCutOff(nullptr);
    dm.SetTaxDPCutOff(nullptr);
    CutOffWriteBillHeader(dm, h, date);
    // At a cut-off inside a month, a bill of an earlier month in another currency takes the rate
    // its currency has in the new file; the tax owed in the home currency stays at the bill's own
    // fiscal rate.
    Currency rate = h.rate.Raw() > 0 ? h.rate : Currency(1);
    const int currency = dm.Header().CurrencyID;
    // Applies only when the cut-off is not a period end and the bill dates from before the
    // cut-off's month. With a cut-off on 15 May, a foreign bill of 20 April takes the rate of the
    // Currency table, while one of 3 May keeps its own. If that table holds no rate, null or 0,
    // the bill's rate stays.
    if (date != PeriodEndOnOrBefore(date) && rate != Currency(1) && currency > 0 && currency != context.HomeCurrencyId &&
        h.date.ToQDate() < QDate(date.year(), date.month(), 1)) {
        ExecSQLValues(q, QStringLiteral("select ExchangeRate from Currency where CurrencyId = ?"), {currency});
        if (!q.Eof() && !q.Fields(0).IsNull() && q.Fields(0).AsCurrency().Raw() != 0)
            rate = q.Fields(0).AsCurrency();
        q.Close();
    }
    if (rate != Currency(1))
        dm.SetRate(rate);
    if (h.fiscalRate.Raw() > 0 && h.fiscalRate != Currency(1))
        dm.SetFiscalRate(h.fiscalRate);
    dm.SetInvoiceIsTaxable(h.taxable);
    dm.SetTaxes(h.tax1, h.tax2);
    // PurchaseTaxBase yields an amount before tax, so the tax has to come on top of the price even
    // if the old invoice had its taxes included.
    dm.SetInclusiveTax(false);
    // The tax part owed in the home currency: a taxed line "0" whose tax is that part, and
    // the rounding of the company's taxes made up by one more pair of lines.
    if (h.owingDC.Raw() != 0) {
        // Tax can be computed only on a taxable invoice with at least one tax. The inner test is
        // asked separately because the invoice may have its taxes and lack just the flag.
        if (!dm.Header().InvoiceIsTaxable || (dm.Header().Tax1ID <= 0 && dm.Header().Tax2ID <= 0)) {
            dm.SetInvoiceIsTaxable(true);
            if (dm.Header().Tax1ID <= 0 && dm.Header().Tax2ID <= 0) {
                // For an invoice without any tax, one with a rate of 10 is preferred and otherwise
                // the lowest TaxId is taken.
                const int tax = SelectInteger(q, QStringLiteral("select first 1 TaxId from Tax order by iif(Rate = 10, 0, 1), TaxId"));
                q.Close();
                dm.SetTaxes(tax, 0);
            }
        }
        // One tax carries the whole amount: the first if it has a rate, otherwise the second.
        const bool first = dm.Header().Tax1ID > 0 && dm.Header().Tax1Rate.Raw() != 0;
        const QString code = first ? dm.Header().Tax1Code : dm.Header().Tax2Code;
        const Currency taxRate = first ? dm.Header().Tax1Rate : dm.Header().Tax2Rate;
        // A zero rate would end in a division by zero in PurchaseTaxBase, so the invoice is
        // refused here.
        if (taxRate.Raw() == 0)
            throw Exception(CutOffText::STR_NO_TAX_FOR_FISCAL_OWING.Text());
        const auto taxed = [&](Currency tax, bool withCounter) {
            const Currency base = PurchaseTaxBase(tax, dm.Header().FiscalRate, dm.Header().RateType, taxRate).RoundedAway(4);
            // A tax so small that its base rounds to nothing adds no line.
            if (base.Raw() == 0)
                return;
            int i = dm.AppendLine(QStringLiteral("0"));
            dm.SetLineQuantity(i, Currency(1));
            dm.SetLinePrice(i, base);
            dm.SetLineTaxCodes(i, code);
            // The counter line takes the same amount off again without tax codes. With a base of
            // 1,000 at 10 percent the lines add up to 1,000 - 1,000 = 0 and only the tax of 100 is
            // left.
            if (withCounter) {
                i = dm.AppendLine(QStringLiteral("0"));
                dm.SetLineQuantity(i, Currency(1));
                dm.SetLinePrice(i, -base);
                dm.SetLineTaxCodes(i, QString());
            }
        };
        // The counter line is wanted when nothing but tax is owed. In the other case the opening
        // line further down evens out the base.
        taxed(h.owingDC, h.owing.Raw() == 0);
        // The tax owed itself, not what the line's rounded amount gives of it.
        cutOffTax.SetFiscalRate(dm.Header().FiscalRate);
        // The base was rounded to four decimals, so tax computed from it could miss the old amount
        // slightly. The exact amount is given for the chosen tax and zero for the other.
        cutOffTax.SetRateType(dm.Header().RateType != 0);
        cutOffTax.SetRoundedTax1Amount(first ? h.owingDC : Currency());
        cutOffTax.SetRoundedTax2Amount(first ? Currency() : h.owingDC);
        noDownPaymentTax.SetFiscalRate(dm.Header().FiscalRate);
        // Handed over before the recompute, so that both it and the later save run with these
        // amounts in place.
        dm.SetTaxCutOff(&cutOffTax);
        dm.SetTaxDPCutOff(&noDownPaymentTax);
    }
    dm.Recompute();
    // What the invoice owes in its own currency: a foreign vendor is owed its tax apart.
    const bool foreign = dm.Header().CurrencyID > 0 && dm.Header().CurrencyID != context.HomeCurrencyId;
    // For a foreign vendor the header's owing includes the tax, which is tracked on its own as
    // OwingDC. With a line of 1,000 and tax of 100 the header owes 1,100, of which 1,000 counts
    // here; if the old invoice owed 1,500, the correction is 500.
    Currency owes = dm.Header().Owing;
    if (foreign && dm.Header().InvoiceIsTaxable && !dm.Header().InclusiveTax)
        owes -= dm.Header().Tax1DocAmount + dm.Header().Tax2DocAmount;
    const Currency correction = h.owing - owes;
    // The correction may have either sign; without a difference no line is added.
    if (correction.Raw() != 0)
        cutoffpurchase::AppendOpeningLine(dm, correction);
    dm.SaveInvoice();
    // The copy owes what the old file owed at the date, or it is not carried.
    ExecSQLValues(q, QStringLiteral("select Owing, OwingDC from OWING_PI(?, ?)"), {date, dm.Header().APInvoiceID});
    // No row counts as owing nothing. An invoice chosen by TImport_PI owes at least one of the two
    // amounts, so an empty result cannot pass the comparison below, which allows no tolerance.
    const Currency newOwing = q.Eof() ? Currency() : q.Fields(0).AsCurrency();
    const Currency newOwingDC = q.Eof() ? Currency() : q.Fields(1).AsCurrency();
    q.Close();
    if (newOwing != h.owing || newOwingDC != h.owingDC)
        throw Exception(Format(CutOffText::STR_OWING_DIFFERS.Text(), {newOwing.ToString(), newOwingDC.ToString(), h.owing.ToString(),
                                                                        h.owingDC.ToString()}));
}

// Carries the posted invoices that still owe something at the date, each rebuilt by
// CutOffWriteOwingInvoice. Invoices found in the new file already are passed over. Returns true
// when at least one was written.
bool TImport_PI::ImportRows(TIBSQL& source)
{
    using Header = TCutOffOwingInvoice;
    std::vector<Header> headers;
    for (; !source.Eof(); source.Next()) {
        Header h;
        h.id = source.Fields(0).AsInteger();
        h.number = cutoffpurchase::Text(source, 1);
        h.sequence = cutoffpurchase::Text(source, 2);
        h.vendor = source.Fields(3).AsInteger();
        h.description = source.Fields(4).IsNull() ? QString() : source.Fields(4).AsString();
        h.date = source.Fields(5).AsDateTime();
        h.shipDate = source.Fields(6).IsNull() ? TDateTime() : source.Fields(6).AsDateTime();
        h.taxDate = source.Fields(7).IsNull() ? TDateTime() : source.Fields(7).AsDateTime();
        h.terms = source.Fields(8).AsInteger();
        h.rate = source.Fields(9).AsCurrency();
        h.orderNo = cutoffpurchase::Text(source, 10);
        h.warehouse = source.Fields(11).AsInteger();
        h.account = cutoffpurchase::Text(source, 12);
        h.fiscalRate = source.Fields(13).AsCurrency();
        h.shipVia = source.Fields(14).AsInteger();
        h.fob = cutoffpurchase::Text(source, 15);
        h.taxable = source.Fields(16).AsInteger() == 1;
        h.tax1 = source.Fields(17).AsInteger();
        h.tax2 = source.Fields(18).AsInteger();
        h.inclusive = source.Fields(19).AsInteger() == 1;
        h.owing = source.Fields(20).AsCurrency();
        h.owingDC = source.Fields(21).AsCurrency();
        h.downPayment = source.Fields(22).AsInteger() == 1;
        headers.push_back(h);
    }
    source.Close();
    if (headers.empty())
        return false;
    TIBSQL& q = Context->NewSQL();
    // Done once, before the first invoice, because CutOffWriteOwingInvoice may append opening
    // lines to any of them.
    EnsureOpeningBalanceItem(q, false);
    q.Close();
    TdmAPInvoice dm(nullptr, false, Context->UserID, &Context->NewTransaction(), &Context->NewDatabase());
    dm.SetIsCutOff(true);
    dm.IsRegisterEvent = false;
    dm.ConnectDatabase();
    bool written = false;
    for (const Header& h : headers) {
        // Number and vendor together identify an invoice, since different vendors may use the same
        // number. TImport_DPPO runs before this step, so down payment invoices it has carried are
        // met here and passed over without a warning.
        ExecSQLValues(q, QStringLiteral("select first 1 1 from APInv where InvoiceNo = ? and VendorId = ? and Posted = 1"), {h.number, h.vendor});
        const bool present = !q.Eof();
        q.Close();
        if (present) {
            // A down payment of orders open at the date is carried by its lines; what it owes
            // beyond the old file's owing is settled with the vendor's other differences.
            if (!h.downPayment)
                LogWarning(Format(CutOffText::STR_LOG_LINE.Text(), {CutOffText::STR_KIND_PURCHASE_INVOICE.Text(), h.number,
                                                                    CutOffText::STR_ALREADY_IN_NEW_FILE.Text()}));
            Context->StepProgress();
            continue;
        }
        // New objects per invoice, so no tax amount of one invoice reaches the next.
        TTaxData cutOffTax, noDownPaymentTax;
        const bool ok = WriteDocument(CutOffText::STR_KIND_PURCHASE_INVOICE, h.number,
                                      [&] { CutOffWriteOwingInvoice(*Context, dm, h, cutOffTax, noDownPaymentTax); });
        // Cleared whether or not the invoice was written: the two objects die at the end of this
        // pass, and the module would be left pointing at them.
        dm.SetTaxCutOff(nullptr);
        dm.SetTaxDPCutOff(nullptr);
        written |= ok;
        Context->StepProgress();
    }
    return written;
}

// ------------------------------------------------------------------ vendor payments after the date

void TImport_VPAfter::GetSourceSQL(QString& sql, QVariantList& values)
{
    // A payment counts by its cheque date, or by its payment date if it has none. Ordering by that
    // date puts a payment before later ones that settle its down payments, which look up its copy.
    // The where clause is matched word for word in TImport_VPAfterError::GetSourceSQL, so a change
    // here must be repeated there.
    sql = QStringLiteral("select c.ChequeId, c.SequenceNo, c.BankAccnt, c.PaymentDate, c.ChequeNo, c.ChequeDate, coalesce(c.Rate, 1), "
                         "c.Description, coalesce(c.FiscalPmt, 0), coalesce(c.DeptId, 0), coalesce(c.ProjectId, 0), coalesce(c.Void, 0), "
                         "c.VendorId, c.Payee, coalesce(c.TemplateId, 0) from APCheq c where coalesce(c.ChequeDate, c.PaymentDate) > ? "
                         "order by coalesce(c.ChequeDate, c.PaymentDate), c.ChequeId");
    values = {Context->GetCutOffDate()};
}

// Runs the whole payment import once per listed id. FCurrent carries the id into GetSourceSQL,
// which narrows the statement to that one payment, so the second attempt uses the same writing
// code as the first.
void TImport_VPAfterError::Execute()
{
    if (!PaymentIds)
        return;
    // Each listed payment once, in the first attempt's order.
    QStringList ids = *PaymentIds;
    ids.removeDuplicates();
    for (const QString& id : std::as_const(ids)) {
        FCurrent = id.toInt();
        TImport_VPAfter::Execute();
    }
}

void TImport_VPAfterError::GetSourceSQL(QString& sql, QVariantList& values)
{
    TImport_VPAfter::GetSourceSQL(sql, values);
    // The replacement works only while the searched text equals the clause built by the base
    // class; otherwise the statement would keep one placeholder while two values are bound. The id
    // goes behind the date in both the clause and the values.
    sql.replace(QStringLiteral("where coalesce(c.ChequeDate, c.PaymentDate) > ?"),
                QStringLiteral("where coalesce(c.ChequeDate, c.PaymentDate) > ? and c.ChequeId = ?"));
    values << FCurrent;
}

// Rebuilds the vendor payments after the date. For each one the paid invoices, their discounts,
// the orders and the down payments settled are read from the old file, then the payment is written
// against the copies in the new file. A missing copy refuses the whole payment, which then goes to
// RetryList if there is one and to the log otherwise.
bool TImport_VPAfter::ImportRows(TIBSQL& source)
{
    struct Header {
        int id = 0;
        QString number, bank;
        TDateTime paymentDate;
        QString chequeNo;
        TDateTime chequeDate;
        Currency rate;
        QString description;
        bool fiscal = false;
        int dept = 0, project = 0;
        bool isVoid = false;
        int vendor = 0;
        QString payee;
        int templateId = 0;
    };
    std::vector<Header> headers;
    for (; !source.Eof(); source.Next()) {
        Header h;
        h.id = source.Fields(0).AsInteger();
        h.number = cutoffpurchase::Text(source, 1);
        h.bank = cutoffpurchase::Text(source, 2);
        h.paymentDate = source.Fields(3).IsNull() ? TDateTime() : source.Fields(3).AsDateTime();
        h.chequeNo = cutoffpurchase::Text(source, 4);
        // Falls back on the payment date, the same rule by which the statement chose the row.
        h.chequeDate = source.Fields(5).IsNull() ? h.paymentDate : source.Fields(5).AsDateTime();
        h.rate = source.Fields(6).AsCurrency();
        h.description = source.Fields(7).IsNull() ? QString() : source.Fields(7).AsString();
        h.fiscal = source.Fields(8).AsInteger() == 1;
        h.dept = source.Fields(9).AsInteger();
        h.project = source.Fields(10).AsInteger();
        h.isVoid = source.Fields(11).AsInteger() == 1;
        h.vendor = source.Fields(12).AsInteger();
        h.payee = source.Fields(13).IsNull() ? QString() : source.Fields(13).AsString();
        h.templateId = source.Fields(14).AsInteger();
        headers.push_back(h);
    }
    source.Close();
    if (headers.empty())
        return false;
    const QDate date = Context->GetCutOffDate();
    TIBSQL lines;
    lines.SetDatabase(&Context->OldDatabase());
    lines.SetTransaction(&Context->OldTransaction());
    TIBSQL& q = Context->NewSQL();
    TdmAPCheque dm(nullptr, &Context->NewDatabase(), &Context->NewTransaction(), -1, Context->UserID);
    dm.UseBankNumbering = false;
    dm.IsRegisterEvent = false;
    dm.ConnectDatabase();
    bool written = false;
    for (const Header& h : headers) {
        struct Row {
            int id = 0;
            QString invoiceNo;
            int vendor = 0;
            Currency amount;
            int pph23Tax = 0;
            Currency pph23Amount;
            QString pph23Number;
            int pph23Type = 0;
            Currency pph23FiscalRate;
            std::vector<TAPChequeDiscount> discounts;
        };
        // The old invoice is kept as number and vendor because its id is not valid in the new
        // file; InvChqId stays only to fetch the discounts and to name the row in an error.
        std::vector<Row> rows;
        for (ExecSQLValues(lines, QStringLiteral("select p.InvChqId, s.InvoiceNo, s.VendorId, coalesce(p.PaymentAmount, 0), "
                                                 "coalesce(p.TaxPPh23, 0), coalesce(p.PPh23Amount, 0), p.PPh23Number, coalesce(p.PPh23Type, 0), "
                                                 "coalesce(p.PPh23FiscalRate, 0) from APInvChq p join APInv s on s.APInvoiceId = "
                                                 "p.APInvoiceId where p.ChequeId = ? order by p.InvChqId"),
                           {h.id});
             !lines.Eof(); lines.Next())
            rows.push_back({lines.Fields(0).AsInteger(), cutoffpurchase::Text(lines, 1), lines.Fields(2).AsInteger(), lines.Fields(3).AsCurrency(),
                            lines.Fields(4).AsInteger(), lines.Fields(5).AsCurrency(), cutoffpurchase::Text(lines, 6), lines.Fields(7).AsInteger(),
                            lines.Fields(8).AsCurrency(), {}});
        lines.Close();
        // A second loop, because one statement serves both queries: the payment rows have to be
        // read completely and closed before it can be run for the discounts. The orders and their
        // settlements below follow the same pattern.
        for (Row& r : rows) {
            for (ExecSQLValues(lines, QStringLiteral("select DiscAccount, coalesce(Discount, 0), coalesce(DeptId, 0), coalesce(ProjectId, 0) "
                                                     "from APInvChq_Disc where InvChqId = ? order by Seq"),
                               {r.id});
                 !lines.Eof(); lines.Next())
                r.discounts.push_back({cutoffpurchase::Text(lines, 0), lines.Fields(1).AsCurrency(), lines.Fields(2).AsInteger(),
                                       lines.Fields(3).AsInteger()});
            lines.Close();
        }
        // The orders it paid down payments of, or whose earlier down payments it settled (by the
        // payments that paid them: the old payment, its number to name it).
        struct Settlement {
            int payment = 0;
            QString number;
            Currency amount;
        };
        struct OrderRow {
            int id = 0;
            QString orderNo, account;
            Currency amount;
            std::vector<Settlement> settlements;
        };
        // An order row with settlements uses up earlier down payments; one without is itself a
        // down payment. The writing loop tells the two apart by whether the list is empty.
        std::vector<OrderRow> orders;
        for (ExecSQLValues(lines, QStringLiteral("select c.POCheqId, p.PONo, coalesce(c.PaymentAmount, 0), p.DPAccount from APPOCHQ c join PO "
                                                 "p on p.POId = c.POId where c.ChequeId = ? order by c.Seq, c.POCheqId"),
                           {h.id});
             !lines.Eof(); lines.Next())
            orders.push_back({lines.Fields(0).AsInteger(), cutoffpurchase::Text(lines, 1), cutoffpurchase::Text(lines, 3),
                              lines.Fields(2).AsCurrency(), {}});
        lines.Close();
        for (OrderRow& o : orders) {
            for (ExecSQLValues(lines, QStringLiteral("select m.ChequeId, m.SequenceNo, coalesce(t.SetlmentAmount, 0) from APPOCHQ_DET t join "
                                                     "APPOCHQ u on u.POCheqId = t.ParentPOCheqId join APCheq m on m.ChequeId = u.ChequeId "
                                                     "where t.POCheqId = ? order by m.SequenceNo, m.ChequeId"),
                               {o.id});
                 !lines.Eof(); lines.Next())
                o.settlements.push_back({lines.Fields(0).AsInteger(), cutoffpurchase::Text(lines, 1), lines.Fields(2).AsCurrency()});
            lines.Close();
        }
        // One without a number of its own takes one of the cut-off series.
        const QString number = h.number.isEmpty() ? MakeCutOffNumber(QStringLiteral("APCheq"), QStringLiteral("SequenceNo"), FNumberCounter) : h.number;
        // The made-up number means nothing to someone holding the old file, so an unnumbered
        // payment is named in the log by its date, vendor and bank.
        const QString name = h.number.isEmpty() ? UnnumberedName(h.chequeDate.ToQDate(), h.vendor, h.bank) : h.number;
        // Collected in one lambda so that an exception from any step inside refuses the payment as
        // a whole.
        const auto write = [&] {
            dm.OpenCheque(-1);
            dm.EnteredSequenceNo = number;
            dm.SetVendorID(h.vendor);
            dm.SetChequeDate(h.chequeDate);
            // The cheque date is taken as it stands, since the statement already limits it to
            // after the cut-off. The payment date has no such limit and may be missing, so it
            // falls back on the cheque date and goes through RaisedDate.
            dm.SetPaymentDate(cutoffpurchase::RaisedDate(h.paymentDate.Value() > 0 ? h.paymentDate : h.chequeDate, date));
            if (h.fiscal)
                dm.SetFiscalPayment(true);
            dm.SetBankAccount(h.bank);
            if (!h.chequeNo.isEmpty())
                dm.SetChequeNo(h.chequeNo);
            if (!h.payee.isEmpty())
                dm.SetPayee(h.payee);
            dm.SetDescription(h.description);
            if (h.templateId > 0)
                dm.SetTemplateID(h.templateId);
            if (h.dept > 0)
                dm.SetDeptID(h.dept);
            if (h.project > 0)
                dm.SetProjectID(h.project);
            if (h.rate.Raw() > 0 && h.rate != Currency(1))
                dm.SetRate(h.rate);
            for (const Row& r : rows) {
                // The invoice's copy: the same number of the same vendor.
                ExecSQLValues(q, QStringLiteral("select APInvoiceId from APInv where InvoiceNo = ? and VendorId = ? and Posted = 1"),
                              {r.invoiceNo, r.vendor});
                const int invoice = q.Eof() ? 0 : q.Fields(0).AsInteger();
                q.Close();
                // Without the invoice's copy the money would have no target. The exception refuses
                // the payment, and on the first attempt it is tried again later.
                if (invoice <= 0)
                    throw Exception(Format(CutOffText::STR_LINK_NOT_FOUND.Text(), {CutOffText::STR_KIND_PURCHASE_INVOICE.Text(), r.invoiceNo,
                                                                                   QString::number(r.id)}));
                // A down payment whose old owing was carried in part apart: that part is paid
                // first, in money, the withholding and discounts staying on the down payment.
                Currency amount = r.amount;
                // The map gives 0 for an invoice whose owing was not carried apart, and the
                // payment then goes to the one copy.
                const int apart = Context->PurchaseOwingApart.value(cutoffpurchase::OwingApartKey(r.vendor, r.invoiceNo));
                if (apart > 0) {
                    // Never more than the separate part still owes. For a payment of 1,000 with
                    // 300 owed apart, 300 go there and 700 remain for the down payment's copy.
                    const Currency part = std::min(dm.GetInvoiceOwing(apart), amount);
                    if (part.Raw() > 0) {
                        dm.SetInvoicePayment(apart, part);
                        amount -= part;
                    }
                    // With the money used up and neither discount nor withholding left to record,
                    // the down payment's copy is not touched at all.
                    if (amount.Raw() == 0 && r.discounts.empty() && r.pph23Tax <= 0)
                        continue;
                }
                dm.SetInvoicePayment(invoice, amount);
                if (!r.discounts.empty())
                    dm.SetInvoiceDiscounts(invoice, r.discounts);
                // The amount is set last, after tax, type and rate, so that the withheld amount of
                // the old file stands whatever those setters compute.
                if (r.pph23Tax > 0) {
                    dm.SetInvoicePPh23(invoice, r.pph23Tax, r.pph23Number);
                    if (r.pph23Type > 0)
                        dm.SetInvoicePPh23Type(invoice, r.pph23Type);
                    if (r.pph23FiscalRate.Raw() > 0)
                        dm.SetInvoicePPh23FiscalRate(invoice, r.pph23FiscalRate);
                    dm.SetInvoicePPh23Amount(invoice, r.pph23Amount);
                }
                // Set a second time because discounts and withholding were entered after the first
                // call and may have moved the payment; this call makes the old amount final.
                dm.SetInvoicePayment(invoice, amount);
            }
            // The orders' copies by number; the down payments settled, of the copies of the
            // payments that paid them. A missing one refuses the payment: its money would go
            // elsewhere.
            for (const OrderRow& o : orders) {
                // The maximum always yields one row, 0 standing for no such order; if several
                // orders share number and vendor, the one with the highest id is taken.
                const int order = SelectInteger(q, QStringLiteral("select coalesce(max(POId), 0) from PO where PONo = ? and VendorId = ?"),
                                                {o.orderNo, h.vendor});
                q.Close();
                if (order <= 0)
                    throw Exception(Format(CutOffText::STR_DOCUMENT_LINK_NOT_FOUND.Text(), {CutOffText::STR_KIND_PURCHASE_ORDER.Text(), o.orderNo}));
                if (o.settlements.empty()) {
                    dm.SetOrderDownPayment(order, o.amount, o.account);
                    continue;
                }
                for (const Settlement& t : o.settlements) {
                    // The copy the run made of the payment, whatever number it is stored under.
                    const int copy = Context->CopiedPurchasePayments.value(t.payment);
                    // The settlement must point to the row that paid the down payment on this
                    // order. PaymentAmount > 0 picks that row and passes over rows of the same
                    // payment that only settle earlier ones. A payment that was not copied gives 0
                    // and is refused below.
                    const int parent = copy <= 0 ? 0
                                                 : SelectInteger(q, QStringLiteral("select coalesce(max(POCheqId), 0) from APPOCHQ where "
                                                                                   "ChequeId = ? and POId = ? and PaymentAmount > 0"),
                                                                 {copy, order});
                    q.Close();
                    if (parent <= 0)
                        throw Exception(Format(CutOffText::STR_DOCUMENT_LINK_NOT_FOUND.Text(),
                                               {CutOffText::STR_KIND_PURCHASE_PAYMENT.Text(), t.number}));
                    dm.SetOrderSettlement(order, parent, t.amount);
                }
            }
            // Voided last, when all invoices and orders have their amounts, so the copy is a
            // complete payment before it is voided and saved.
            if (h.isVoid)
                dm.SetVoid(true);
            dm.SaveCheque();
        };
        // An empty text means the payment was written. Otherwise the first attempt only notes the
        // id for a retry, whatever the reason, and an attempt without a retry list logs the
        // refusal.
        const QString refusal = TryDocument(write);
        if (refusal.isEmpty()) {
            // Maps the old payment id to the new one, for later payments that settle its down
            // payments. It is entered only after success, so a refused payment cannot be taken for
            // a copied one.
            Context->CopiedPurchasePayments.insert(h.id, dm.Header().ChequeID);
            written = true;
        } else if (RetryList)
            RetryList->append(QString::number(h.id));
        else
            LogError(Format(CutOffText::STR_LOG_LINE.Text(), {CutOffText::STR_KIND_PURCHASE_PAYMENT.Text(), name, refusal}));
        Context->StepProgress();
    }
    return written;
}

// ------------------------------------------------------------------ the driver's stages

namespace {

// For steps that need nothing but the context. A step that shares a list with others or takes a
// setting is built by hand in the stages below, with the same Execute and progress call.
template <class Step>
void PurchaseRunStep(TReffCutOff& context)
{
    Step step(&context);
    step.Execute();
    context.StepProgress();
}

} // namespace

// Carries what is still open at the date, from requisitions to vendor payments. TImport_DPPO must
// run before TImport_PI, which passes over the invoices already present, and TImport_VP comes
// after the steps that fill the vendors list.
void TCutOff::MovePurchasesBefore()
{
    TReffCutOff& c = *FContext;
    // The vendors the invoice steps carried for more than the old file's owing, for the
    // settlement that closes the stage.
    QStringList vendors;
    // Takes the step by forwarding reference, so a temporary can be built in the call. The steps
    // hold a pointer to vendors, which outlives each of them.
    const auto invoices = [&c, &vendors](auto&& step) {
        step.InvoiceList = &vendors;
        step.Execute();
        c.StepProgress();
    };
    Stage(QStringLiteral("TImport_ReqBefore"));
    PurchaseRunStep<TImport_ReqBefore>(c);
    Stage(QStringLiteral("TImport_POBefore"));
    PurchaseRunStep<TImport_POBefore>(c);
    Stage(QStringLiteral("TImport_DPPO"));
    invoices(TImport_DPPO(&c));
    Stage(QStringLiteral("TImport_RIBefore"));
    PurchaseRunStep<TImport_RIBefore>(c);
    Stage(QStringLiteral("TImport_PI"));
    PurchaseRunStep<TImport_PI>(c);
    Stage(QStringLiteral("TImport_PIExpense"));
    invoices(TImport_PIExpense(&c));
    Stage(QStringLiteral("TImport_VP"));
    {
        TImport_VP step(&c);
        step.InvoiceList = &vendors;
        step.Execute();
        c.StepProgress();
    }
    // The person balances vouchers left per account close the purchases' stage.
    MoveJournalBalances();
}

// Carries the documents after the date in the order of their links: orders look up requisition
// copies, receipts look up order lines, and payments need the copies of invoices, orders and
// earlier payments. Moving a step ahead of what it links to would cost links or refuse documents.
void TCutOff::MovePurchasesAfter()
{
    TReffCutOff& c = *FContext;
    Stage(QStringLiteral("TImport_ReqAfter"));
    PurchaseRunStep<TImport_ReqAfter>(c);
    Stage(QStringLiteral("TImport_POAfter"));
    PurchaseRunStep<TImport_POAfter>(c);
    // The down payments paid by the date on the orders' copies once every order is in (a payment
    // may be dated before its order), before the payments after the date that settle them.
    Stage(QStringLiteral("TImport_POPmtBefore"));
    PurchaseRunStep<TImport_POPmtBefore>(c);
    Stage(QStringLiteral("TImport_DPPIAfter"));
    PurchaseRunStep<TImport_DPPIAfter>(c);
    Stage(QStringLiteral("TImport_RIAfter"));
    PurchaseRunStep<TImport_RIAfter>(c);
    Stage(QStringLiteral("TImport_PIAfter"));
    PurchaseRunStep<TImport_PIAfter>(c);
    // Returns without invoice, the payments (those waiting for a return against their invoice
    // put aside), the returns against invoices, then the second attempt at the payments.
    QStringList retry;
    // The same step runs twice, with 1 for returns without an invoice and with 0 for those against
    // one, because the first attempt at the payments has to come between the two.
    const auto returns = [&c](int withoutInvoice) {
        TImport_PRAfter step(&c);
        step.WithoutInvoice = withoutInvoice;
        step.Execute();
        c.StepProgress();
    };
    Stage(QStringLiteral("TImport_PRAfter"));
    returns(1);
    Stage(QStringLiteral("TImport_VPAfter"));
    {
        TImport_VPAfter step(&c);
        // With this list set, a refused payment is noted by its old id instead of being logged as
        // an error.
        step.RetryList = &retry;
        step.Execute();
        c.StepProgress();
    }
    Stage(QStringLiteral("TImport_PRAfter"));
    returns(0);
    Stage(QStringLiteral("TImport_VPAfterError"));
    {
        // Goes through the noted ids now that the returns against invoices are in. Only the first
        // attempt is given a RetryList here, so this one makes no further list.
        TImport_VPAfterError step(&c);
        step.PaymentIds = &retry;
        step.Execute();
        c.StepProgress();
    }
    // The orders carried only for their down payments, closed once every payment after the date
    // that pays them down further is on them.
    cutoffpurchase::CloseOrders(c.NewSQL(), c.PurchaseOrdersHoldingDownPayment);
    // Emptied once the orders are closed, so that the ids are not used again.
    c.PurchaseOrdersHoldingDownPayment.clear();
}

// Runs three closing steps in a fixed order. They share no list and take no setting, so all of
// them go through PurchaseRunStep.
void TCutOff::MovePurchasesLast()
{
    TReffCutOff& c = *FContext;
    Stage(QStringLiteral("TImport_ImpAfterFwdB4"));
    PurchaseRunStep<TImport_ImpAfterFwdB4>(c);
    Stage(QStringLiteral("TImport_PIAfterVPBefore"));
    PurchaseRunStep<TImport_PIAfterVPBefore>(c);
    Stage(QStringLiteral("TImport_PRResave"));
    PurchaseRunStep<TImport_PRResave>(c);
}
