// The sales documents dated after the cut-off date, copied whole into the new file: invoices,
// delivery orders and down-payment invoices, returns and their second save, and the quotations
// and orders the clerk closed in the old file.

#include "transfer/CutOffSales.h"
#include "transfer/CutOffSalesRows.h"
#include "core/UtilityItem.h"
#include "core/UtilityQuery.h"
#include "transfer/CutOffContext.h"
#include "transfer/CutOffText.h"
#include "sales/ARInvoiceDM.h"
#include "sales/CreditMemoDM.h"
#include "core/TaxData.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include <QtCore/QHash>
#include <algorithm>
#include <vector>

// ---------------------------------------------------------------- TImport_SIAfter

namespace {

// One line of a document after the date as the old file holds it.
struct TAfterLine {
    // Number of the line in the old document. The copy may number its lines differently, so this
    // number is only good for finding the new one through Context->CarriedSalesLines, not for
    // addressing a line of the module.
    int Seq = 0;
    QString Item, Description, Unit, Discount, TaxCodes;
    QString Reserved[10];
    // The query turns a missing or zero unit ratio into 1 and a missing quantity or price is read
    // as zero, so the figures can be handed to the module without a test for null.
    Currency Ratio = Currency(1), Quantity, Price;
    // -1 is "no warehouse" because 0 counts as a real warehouse id when the line is written; for
    // department and project it is 0 that means none.
    int Warehouse = -1, Dept = 0, Project = 0;
    // The order and the delivery order it came from, by number and line.
    QString OrderNo, OrderDPAccount, DeliveryNo;
    // Whether the line has a link is decided by the number texts being filled; the line numbers
    // then pick the line within that document. With -1 there, no carried line is expected to be
    // found.
    int OrderSeq = -1, DeliverySeq = -1;
    // The quotation it came from, by number and line.
    QString QuoteNo;
    int QuoteSeq = -1;
    // The old line of the grouping item it is a member of (-1: none).
    int GroupSeq = -1;
};

// A down payment an invoice after the date used: the down-payment invoice by number and line.
struct TAfterDPUse {
    // Together with Seq this names the used line in old terms; the import turns both into the new
    // file's id and line number before it compares them with what the module offers.
    QString Number;
    int Seq = 0;
    Currency Amount;
};

// One old document held in memory in full: the head from the step's source query, lines and used
// down payments added by ReadAfterLines. Nothing in it refers to ids of new documents, as links
// are kept by number until the document is written.
struct TAfterDocument {
    TCutOffInvoiceSource Invoice;
    bool Delivery = false, DownPayment = false, CashSales = false;
    QString CashDiscPC, FreightAccount, DepositTo, ChequeNo, TaxFormCode;
    QString BillTo[5];
    Currency CashDiscount, Freight, Payment;
    // Tax amounts as the old file rounded them, for the document and for its down-payment part.
    // They are handed to the module rather than left to its own calculation, which could round
    // differently.
    Currency Rounded1, Rounded2, Rounded1DP, Rounded2DP;
    QDate ChequeDate;
    std::vector<TAfterLine> Lines;
    std::vector<TAfterDPUse> Uses;
};

// Adds the lines and the down payments used to a document whose head is already read;
// Invoice.OldId must be set. Both queries run one after the other on the same query object, so the
// first is closed before the second opens.
void ReadAfterLines(TIBSQL& old, TAfterDocument& d)
{
    // The left joins keep lines that came from no order, delivery or quotation, their number then
    // reading as empty. Delivery orders live in ARInv like invoices, hence the second join to that
    // table. The order by Seq matters to the writer: a member finds its grouping item only if that
    // item's line was handled earlier.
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
        // A line may have no quantity or price at all, such as a pure text line; it is carried
        // with zero.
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
    // The unit comes first and the ratio is compared afterwards on the line as it then stands,
    // since choosing a unit can change the ratio. FitItemUnit has to run before SetLineUnit so
    // that the item knows the unit. For a line in BOX of 12 on an item that now has no BOX, the
    // item gets BOX at 12, then the line takes it.
    if (!l.Unit.isEmpty() && dm.Line(i).ItemUnit.trimmed() != l.Unit) {
        FitItemUnit(c, l.Item, l.Unit, l.Ratio);
        dm.SetLineUnit(i, l.Unit);
    }
    if (dm.Line(i).UnitRatio != l.Ratio)
        dm.SetLineUnitRatio(i, l.Ratio);
    if (!l.Description.isEmpty())
        dm.SetLineDescription(i, l.Description);
    // Quantity, then price, discount and tax codes are written after the unit, so that what stands
    // on the line at the end is the old document's figure, whatever a copied order or the item's
    // own defaults put there before.
    dm.SetLineQuantity(i, l.Quantity);
    // The warehouse of a delivered line is the delivery's.
    if (!delivered && l.Warehouse >= 0)
        dm.SetLineWarehouseID(i, l.Warehouse);
    dm.SetLinePrice(i, l.Price);
    dm.SetLineDiscount(i, l.Discount);
    dm.SetLineTaxCodes(i, l.TaxCodes);
    // Zero means the old line had no department, and then nothing is set; the same holds for the
    // project below.
    if (l.Dept > 0)
        dm.SetLineDeptID(i, l.Dept);
    if (l.Project > 0)
        dm.SetLineProjectID(i, l.Project);
    // An empty old field is written too when the module's line holds something in that place,
    // which blanks out text brought in by a copied order, delivery or quotation. Where both are
    // empty the call is spared.
    for (int k = 0; k < 10; ++k)
        if (!l.Reserved[k].isEmpty() || !dm.Line(i).Reserved[k].isEmpty())
            dm.SetLineReserved(i, k, l.Reserved[k]);
}

// Looks up one id in the new file by document number; the query must take the number as its single
// parameter and give the id in its first column. Returns 0 when nothing is found, which callers
// treat as a missing link, and the first row's id when there are several. The query object is
// closed again, as the caller goes on using it.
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
    // Stays null in a run that met no delivery order, and deleting null does nothing.
    delete FDelivery;
}

// A second module beside the one from Module(), set up for delivery orders by the constructor's
// second argument. It is made when the first delivery order is written and reused for the later
// ones, so a run without deliveries does not pay for it.
TdmARInvoice& TImport_SIAfter::DeliveryModule()
{
    if (!FDelivery) {
        FDelivery = new TdmARInvoice(nullptr, true, Context->UserID, &Context->NewTransaction(), &Context->NewDatabase());
        FDelivery->IsRegisterEvent = false;
        FDelivery->StoreNextNumberWithTheSave(true);
        FDelivery->ConnectDatabase();
        FDelivery->SetIgnoreUpdateRatio(true);
    }
    return *FDelivery;
}

void TImport_SIAfter::GetSourceSQL(QString& sql, QVariantList& values)
{
    // The sort key puts down payments at 0, delivery orders at 1 and the rest at 2, ahead of the
    // date: a delivery dated the 9th is written before an invoice dated the 3rd, so the invoice
    // can find it. The two constant zeros fill columns 30 and 31, which puts DeliveryOrder at 32;
    // ImportRows reads by position, so a column added here shifts all the numbers there.
    sql = QStringLiteral(
        "select " CUTOFF_INVOICE_HEAD ", 0, 0, coalesce(i.DeliveryOrder, 0), coalesce(i.GetFromOther, 0), i.CashDiscPC, i.CashDiscount, "
        "i.Freight, i.FreightAccnt, i.RoundedTax1Amount, i.RoundedTax2Amount, i.RoundedTax1DP, i.RoundedTax2DP, i.DepositTo, i.Payment, "
        "i.ChequeDate, i.ChequeNo, i.TaxFormCode, i.BillTo1, i.BillTo2, i.BillTo3, i.BillTo4, i.BillTo5, coalesce(i.CashSales, 0) "
        "from ARInv i join PersonData p on p.Id = i.CustomerId where i.InvoiceDate > ? and coalesce(i.InvFromSR, 0) = 0 and i.ProjectPmtSeq is "
        "null order by iif(coalesce(i.GetFromOther, 0) = 2, 0, "
        "iif(i.DeliveryOrder = 1, 1, 2)), i.InvoiceDate, i.ARInvoiceId");
    // The comparison is strict: a document dated on the cut-off date itself is not picked up here
    // but counts as one by the date.
    values = {Context->GetCutOffDate()};
}

// Works in three passes: all heads are read and the source closed, then the lines of each are read
// from the old file, then the documents are written one by one. Returns true when at least one was
// written. Within the last pass a saved document's line numbers are recorded at once, because the
// next document may link to them.
bool TImport_SIAfter::ImportRows(TIBSQL& source)
{
    const auto amount = [&source](int field) { return source.Fields(field).IsNull() ? Currency() : source.Fields(field).AsCurrency(); };
    std::vector<TAfterDocument> documents;
    for (; !source.Eof(); source.Next()) {
        TAfterDocument d;
        ReadCarriedInvoice(source, d.Invoice);
        // These two flags choose the path through the writer: 1 in DeliveryOrder is a delivery
        // order, 2 in GetFromOther a down-payment invoice, and neither makes it a sales invoice.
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
    // The source is finished with before the old file is queried again for the lines.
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
        // The delivery flag is part of the test because a delivery order and an invoice may share
        // a number: with delivery order 100 of a customer already there, that customer's invoice
        // 100 is still copied. A match leaves the existing document untouched.
        if (SelectExists(q, QStringLiteral("select 1 from ARInv where InvoiceNo = ? and CustomerId = ? and DeliveryOrder = ?"),
                         {s.InvoiceNo, s.CustomerId, d.Delivery ? 1 : 0})) {
            q.Close();
            LogWarning(Format(CutOffText::STR_LOG_LINE.Text(), {kind.Text(), s.InvoiceNo, CutOffText::STR_ALREADY_IN_NEW_FILE.Text()}));
            continue;
        }
        q.Close();
        // Filled while the document is written but used after it is saved, so both live outside
        // the lambda.
        QStringList missing;
        std::vector<std::pair<int, int>> lineSeqs; // old line, new line
        TdmARInvoice& dm = d.Delivery ? DeliveryModule() : Module();
        // The module is given pointers to these two, so they must outlive the save and the moment
        // the module lets go of them. Declared out here, they are still there when the guard
        // inside the lambda runs.
        TTaxData rounded, roundedDP;
        // An exception thrown in the lambda gives up the whole document: the message becomes the
        // run's error for it, and the loop goes on with the next one.
        const bool saved = WriteDocument(kind, s.InvoiceNo, [&] {
            // Both lists start empty with the attempt, so they hold what this writing of the
            // document found and nothing from an earlier one.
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
                    // The destructor also runs while an exception from the save is on its way out;
                    // a second exception leaving it then would end the program. So a failure here
                    // is logged instead.
                    try {
                        dm.SetTaxCutOff(nullptr);
                        dm.SetTaxDPCutOff(nullptr);
                    } catch (const std::exception& e) {
                        qWarning() << "The handed taxes of a copied invoice were not let go:" << e.what();
                    }
                }
            } handed{dm};
            // Has to come before the other setters, which all work on the document the module has
            // open.
            OpenCarriedInvoice(dm, s);
            if (s.TemplateId <= 0)
                dm.SetTemplateID(0);
            for (int i = 0; i < 5; ++i)
                if (!d.BillTo[i].isEmpty())
                    dm.SetBillTo(i, d.BillTo[i]);
            // The first argument says whether there is a ship date at all; the second needs a
            // valid date in either case, so the invoice date stands in when there is none. The tax
            // date further down is handled alike.
            dm.SetShipDate(s.ShipDate.isValid(), TDateTime::FromQDate(s.ShipDate.isValid() ? s.ShipDate : s.InvoiceDate));
            const auto linkMissing = [&](const TResString& target, const QString& number, int seq) {
                // Missing links are collected here and logged after the save. If the document is
                // refused, its error is reported without warnings about a copy that does not
                // exist.
                missing << Format(CutOffText::STR_LINK_NOT_FOUND.Text(), {target.Text(), number, QString::number(seq)});
            };
            if (d.DownPayment) {
                // Turns the open invoice into a down-payment invoice with its taxes before the
                // lines are appended. Such a document takes a path of its own: no order or
                // delivery is copied in, and no discount, freight or used down payments are set.
                dm.MakeDPInvoice(s.CustomerIsTaxable, s.Tax1Id, s.Tax2Id, s.InclusiveTax);
                for (const TAfterLine& l : d.Lines) {
                    // Stays 0 when the line had no order or the new file lacks it. In the second
                    // case the line is still written, with the old order's down-payment account,
                    // and a warning is noted.
                    int order = 0;
                    if (!l.OrderNo.isEmpty()) {
                        order = NewIdByNumber(q, QStringLiteral("select SOId from SO where SONo = ?"), l.OrderNo);
                        if (order <= 0)
                            missing << Format(CutOffText::STR_DOCUMENT_LINK_NOT_FOUND.Text(),
                                              {CutOffText::STR_KIND_SALES_ORDER.Text(), l.OrderNo});
                    }
                    const int i = dm.AppendDPLine(l.Price, l.TaxCodes, l.OrderDPAccount, order);
                    // The number the module gave the line is remembered next to the old one; an
                    // invoice later in this run that used this down payment finds the line through
                    // it.
                    lineSeqs.push_back({l.Seq, dm.Line(i).Seq});
                }
            } else {
                if (!d.Delivery) {
                    // A delivery order has no tax treatment of its own to set. For an invoice it
                    // is set before the lines, and again after a delivery order is copied in,
                    // since that copy brings the delivery's.
                    dm.SetCustomerIsTaxable(s.CustomerIsTaxable);
                    if (s.CustomerIsTaxable)
                        dm.SetTaxes(s.Tax1Id, s.Tax2Id);
                    dm.SetInclusiveTax(s.InclusiveTax);
                }
                // Lines a copied order or delivery brought that the old document did not bill,
                // and member lines of grouping items the old document did not hold.
                std::vector<int> taken;
                // Entry k says whether line k of the module stands for a line of the old document.
                // It must be resized whenever the module may have gained lines, because it is
                // indexed by the module's line numbers; lines still false at the end are deleted.
                std::vector<bool> kept;
                QHash<int, int> groupLines; // old line of a grouping item to its line in the module
                // The pair holds the new document's id, or 0 when the new file lacks it, and the
                // module's line count before the copy, which is where the search for its lines
                // starts.
                QHash<QString, std::pair<int, int>> copied; // document copied in: the range of its lines
                for (const TAfterLine& l : d.Lines) {
                    // The line is sought in three ways, in this order: among the lines copied from
                    // its source document, among the members under its grouping item, and failing
                    // both as a new line appended for the item.
                    int at = -1;
                    // A line can name several sources, and the nearest one wins: delivery order,
                    // then sales order, then quotation. A line delivered from an order is thus
                    // looked up by its delivery, which is where its goods left the stock.
                    const bool fromDelivery = !l.DeliveryNo.isEmpty();
                    const bool fromQuote = !fromDelivery && l.OrderNo.isEmpty() && !l.QuoteNo.isEmpty();
                    if (fromDelivery || fromQuote || !l.OrderNo.isEmpty()) {
                        const QString table = fromDelivery ? QStringLiteral("DO") : fromQuote ? QStringLiteral("Quotation") : QStringLiteral("SO");
                        const QString number = fromDelivery ? l.DeliveryNo : fromQuote ? l.QuoteNo : l.OrderNo;
                        const int oldSeq = fromDelivery ? l.DeliverySeq : fromQuote ? l.QuoteSeq : l.OrderSeq;
                        // The table name keeps documents of different kinds apart when they share
                        // a number: order 7 and quotation 7 give "SO|7" and "Quotation|7".
                        const QString key = table + QLatin1Char('|') + number;
                        // A source document is copied into the module once, at the first line that
                        // names it; later lines naming it search what that copy brought. A failed
                        // lookup is remembered as well, so it is not repeated for each line.
                        if (!copied.contains(key)) {
                            const int id = fromDelivery
                                               ? NewIdByNumber(q, QStringLiteral("select ARInvoiceId from ARInv where InvoiceNo = ? and DeliveryOrder = 1"), number)
                                           : fromQuote ? NewIdByNumber(q, QStringLiteral("select QuoteId from Quotation where QuoteNo = ?"), number)
                                                       : NewIdByNumber(q, QStringLiteral("select SOId from SO where SONo = ?"), number);
                            const int before = dm.LineCount();
                            if (id > 0) {
                                if (fromDelivery) {
                                    dm.CopyDeliveryOrder(id);
                                    // The old document's own warehouse and tax treatment hold
                                    // over those the delivery gives.
                                    if (s.WarehouseId >= 0)
                                        dm.SetWarehouseID(s.WarehouseId);
                                    if (!d.Delivery) {
                                        dm.SetCustomerIsTaxable(s.CustomerIsTaxable);
                                        if (s.CustomerIsTaxable)
                                            dm.SetTaxes(s.Tax1Id, s.Tax2Id);
                                        dm.SetInclusiveTax(s.InclusiveTax);
                                    }
                                } else if (fromQuote)
                                    dm.CopyQuotation(id);
                                else
                                    dm.CopySalesOrder(id);
                            }
                            copied.insert(key, {id, before});
                            // The lines just brought in count as unclaimed until an old line takes
                            // them.
                            kept.resize(size_t(dm.LineCount()), false);
                            for (int k = before; k < dm.LineCount(); ++k)
                                kept[size_t(k)] = false;
                        }
                        const auto range = copied.value(key);
                        const auto newSeq = Context->CarriedSalesLines.constFind(CarriedLineKey(table, number, oldSeq));
                        if (range.first > 0 && newSeq != Context->CarriedSalesLines.constEnd()) {
                            // The search takes the first matching line not yet claimed, so two old
                            // lines never end up sharing one line of the module.
                            for (int k = range.second; k < dm.LineCount(); ++k) {
                                const TARInvoiceLine& c = dm.Line(k);
                                // A line brought in by a delivery order can carry its order's link
                                // as well. The test on DOID keeps such a line from being claimed
                                // by an old line that was billed straight from the order.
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
                        // The appended line gets its own entry, which the writes to kept below
                        // rely on.
                        kept.resize(size_t(dm.LineCount()), false);
                    }
                    // Item type 3 is the grouping item. Its place is noted under the old line
                    // number so that the members that follow can find it by their GroupSeq.
                    if (dm.Line(at).ItemType == 3)
                        groupLines.insert(l.Seq, at);
                    kept[size_t(at)] = true;
                    // Whether the warehouse is left alone depends on the line actually taken in
                    // the module, not on the old line's link.
                    SetAfterLine(*Context, dm, at, l, dm.Line(at).DOID > 0);
                    taken.push_back(at);
                    // The module's own line number is read back rather than assumed, as deleted
                    // and copied lines leave it different from the position.
                    lineSeqs.push_back({l.Seq, dm.Line(at).Seq});
                }
                for (int k = dm.LineCount() - 1; k >= 0; --k)
                    if (k >= int(kept.size()) || !kept[size_t(k)])
                        dm.DeleteLine(k);
                // The down payments the old invoice used, of their copies.
                while (dm.DPUseCount() > 0)
                    dm.DeleteDPUse(dm.DPUseCount() - 1);
                // The module takes down payments by whole invoice, so the copies of the invoices
                // used are loaded first, and then each use they bring is either dropped or given
                // the old amount.
                if (!d.Delivery && !d.Uses.empty()) {
                    std::vector<int> invoices;
                    QHash<QString, int> wanted; // "<id>|<new line>" to the use's index in d.Uses
                    for (size_t u = 0; u < d.Uses.size(); ++u) {
                        const TAfterDPUse& use = d.Uses[u];
                        const int id = NewIdByNumber(q, QStringLiteral("select ARInvoiceId from ARInv where InvoiceNo = ? and GetFromOther = 2"),
                                                     use.Number);
                        // Down-payment invoices are recorded under "ARInv", the same key table as
                        // ordinary invoices.
                        const auto seq = Context->CarriedSalesLines.constFind(CarriedLineKey(QStringLiteral("ARInv"), use.Number, use.Seq));
                        // Either the down-payment invoice or its line is missing: the use is left
                        // out with a warning and the invoice is written without it.
                        if (id <= 0 || seq == Context->CarriedSalesLines.constEnd()) {
                            linkMissing(CutOffText::STR_KIND_SALES_DOWN_PAYMENT, use.Number, use.Seq);
                            continue;
                        }
                        // Several lines used of one down-payment invoice must name that invoice
                        // once.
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
                // These come after the lines and the down payments are settled. A discount given
                // as a percentage text takes precedence; without one the amount is set, zero
                // included, so that a discount brought in by a copied document does not stay.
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
                // Handed over once lines, uses and discount are in place and before the save.
                // Until the guard above takes them back, the module holds these pointers.
                dm.SetTaxCutOff(&rounded);
                dm.SetTaxDPCutOff(&roundedDP);
                // Cash counts as taken only when there is both an account and an amount. The
                // cheque number goes with it, and a missing cheque date falls back to the invoice
                // date.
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
            // The new invoice's id is read from the header after the save, and the recurring link
            // that needs it is written inside the same savepoint, so it comes and goes with the
            // document.
            dm.SaveInvoice();
            if (!d.Delivery)
                CarryRecurringLink(*Context, s, dm.Header().ARInvoiceID);
        });
        // Done for saved documents only: a line number recorded for a refused one would lead a
        // later invoice, return or closing step to a line the new file does not have. Deliveries
        // and invoices go under separate key tables because they may share numbers.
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
    // The left join keeps returns that have no invoice row. Number, delivery flag, receivable
    // account, id and date are those of the linked invoice; ImportRows reads all columns by
    // position, so the two must be changed together.
    sql = QStringLiteral("select r.ARRefundId, r.InvoiceNo, r.CustomerId, r.InvoiceDate, coalesce(r.WithoutSI, 0), i.InvoiceNo, "
                         "coalesce(i.DeliveryOrder, 0), coalesce(r.Rate, 1), coalesce(r.FiscalRate, 1), coalesce(r.CustomerIsTaxable, 0), "
                         "coalesce(r.InclusiveTax, 0), coalesce(r.CashDiscount, 0), r.CashDiscPC, r.Description, r.WarehouseId, r.TaxNo, "
                         "r.TaxDate, coalesce(r.SalesmanId, 0), coalesce(r.TemplateId, 0), i.ARAccount, i.ARInvoiceId, i.InvoiceDate from ARRefund r "
                         "left join ARInv i on "
                         "i.ARInvoiceId = r.ARInvoiceId where r.InvoiceDate > ? order by r.InvoiceDate, r.ARRefundId");
    values = {Context->GetCutOffDate()};
}

// Reads all returns, then settles for each whether its invoice was already paid off and reads its
// lines, and only then starts writing. One module serves all the returns, and the ids of those
// saved are put on the list for the second save.
bool TImport_SRAfter::ImportRows(TIBSQL& source)
{
    struct Line {
        // Department and project are kept by their numbers here, which is what the return module's
        // setters take, unlike the ids used for invoices.
        QString item, unit, discount, dept, project;
        QString reserved[10];
        Currency quantity, price, ratio = Currency(1);
        // Line of the invoice or delivery order the goods were returned from; 0 means none, and
        // the line is then entered as a plain item line.
        int invoiceSeq = 0;
        int seq = 0, groupSeq = -1; // its line and the line of the grouping item it is a member of
    };
    struct Return {
        int id = 0, customer = 0, warehouse = -1, salesman = 0, templateId = 0;
        QString number, source, cashDiscPC, description, taxNo, arAccount;
        QDate date, taxDate;
        // The flags are read as the old file holds them; withoutInvoice can still be switched on
        // for a single return while it is written.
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
        // Applies to an invoice dated by the cut-off, not to a delivery order. It counts as
        // settled when both the invoice currency and the home-currency tax part are zero at the
        // date: 500 paid in full is settled, while 500 with 200 paid still owes 300 and its
        // carried copy is expected in the new file.
        if (!r.withoutInvoice && !r.fromDelivery && r.sourceId > 0 && r.sourceDate.isValid() && r.sourceDate <= Context->GetCutOffDate()) {
            Currency owing, owingDC;
            CutOffOwingAt(old, Context->GetCutOffDate(), r.sourceId, owing, owingDC);
            r.sourceSettled = owing.Raw() == 0 && owingDC.Raw() == 0;
        }
        // Ordered by line so that a grouping item is met before its members, as the writer needs.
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
    // Each return is written under a savepoint, which a commit from within the module would end;
    // committing is left to the step, between returns.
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
            // -1 opens a new return; the second save opens the same returns by their ids instead.
            dm.OpenReturn(-1);
            dm.EnteredNo = r.number;
            dm.SetCustomerID(r.customer);
            dm.SetInvoiceDate(TDateTime::FromQDate(r.date));
            int invoice = 0;
            withoutInvoice = r.withoutInvoice;
            if (!withoutInvoice) {
                // The number alone is not enough, since customers can share numbers and a delivery
                // order can share one with an invoice.
                ExecSQLValues(q, QStringLiteral("select ARInvoiceId from ARInv where InvoiceNo = ? and CustomerId = ? and DeliveryOrder = ?"),
                              {r.source, r.customer, r.fromDelivery ? 1 : 0});
                invoice = q.Eof() ? 0 : q.Fields(0).AsInteger();
                q.Close();
                // The invoice was settled by the date and stayed behind: the return takes back
                // the goods without it, its carrying invoice under the old invoice's number.
                withoutInvoice = invoice <= 0 && r.sourceSettled;
            }
            if (withoutInvoice) {
                // Without an invoice there is nothing to take the receivable account and the rates
                // from, so they are set from the old return. In the other branch SetInvoiceID ties
                // the return to the copy and the rates are not set here.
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
                // The source is missing and was not settled by the date, so the return is refused
                // instead of being written without its invoice.
                if (invoice <= 0)
                    throw Exception(Format(CutOffText::STR_NOT_FOUND.Text(),
                                           {QStringLiteral("%1 '%2'").arg((r.fromDelivery ? CutOffText::STR_KIND_DELIVERY_ORDER
                                                                                           : CutOffText::STR_KIND_SALES_INVOICE).Text(), r.source)}));
                dm.SetInvoiceID(invoice);
            }
            // Set after the invoice is chosen, so that the return's own tax treatment, warehouse
            // and the rest stand over what the invoice brought.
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
                // The group is tried before the invoice link: the module has already put a line
                // for the member under its grouping item, and adding the source line as well would
                // bring the goods back twice.
                int i = l.groupSeq >= 0 ? MemberLineOfGroup(dm, groupLines, kept, l.groupSeq, l.item) : -1;
                if (i < 0 && !withoutInvoice && l.invoiceSeq > 0) {
                    // The key table follows the kind of source, matching how the invoice step
                    // recorded its lines. When the line is not recorded, a warning is noted and
                    // the item is appended without a link.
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
                // Lines can have come in by any of the three ways above, a grouping item bringing
                // its members along, so the list is brought to the module's length before the line
                // is claimed.
                kept.resize(size_t(dm.LineCount()), false);
                kept[size_t(i)] = true;
                // The ratio is compared as well as the unit, because the line gets its ratio by
                // way of the item. If the line was written in BOX of 12 and the item now has BOX
                // at 10, the names agree but the item is fitted to 12 and the unit set again.
                if (!l.unit.isEmpty() && (dm.Line(i).ItemUnit.trimmed() != l.unit || dm.Line(i).UnitRatio != l.ratio)) {
                    FitItemUnit(*Context, l.item, l.unit, l.ratio);
                    dm.SetLineUnit(i, l.unit);
                }
                dm.SetLineQuantity(i, l.quantity);
                // For a return against a delivery order the price is left as the module has it.
                if (!r.fromDelivery)
                    dm.SetLinePrice(i, l.price);
                dm.SetLineDiscount(i, l.discount);
                dm.SetLineDeptNo(i, l.dept);
                dm.SetLineProjectNo(i, l.project);
                for (int k = 0; k < 10; ++k)
                    if (!l.reserved[k].isEmpty())
                        dm.SetLineReserved(i, k, l.reserved[k]);
            }
            // From the end down, so the remaining positions stay valid while lines are deleted;
            // anything no old line claimed goes.
            for (int k = dm.LineCount() - 1; k >= 0; --k)
                if (k >= int(kept.size()) || !kept[size_t(k)])
                    dm.DeleteLine(k);
            // The percentage text goes before the amount; with neither, no discount is set.
            if (!r.cashDiscPC.isEmpty())
                dm.SetCashDiscPC(r.cashDiscPC);
            else if (r.cashDiscount.Raw() != 0)
                dm.SetCashDiscount(r.cashDiscount);
            if (r.taxDate.isValid())
                dm.SetTaxDate(TDateTime::FromQDate(r.taxDate));
            dm.SaveReturn();
            // The id exists once the return is saved, and it is what the second save opens the
            // return by.
            savedId = dm.Header().ARRefundID;
        });
        if (saved) {
            // Added in the order written, by date and then by old id, which is the order
            // TImport_SRResave follows. A refused return is not listed and so is not saved a
            // second time.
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
    // With no returns copied there is nothing to write or commit.
    if (Context->CopiedSalesReturns.isEmpty())
        return;
    TdmCreditMemo dm(nullptr, Context->UserID, &Context->NewTransaction(), &Context->NewDatabase());
    dm.IsRegisterEvent = false;
    dm.NoCommit = true;
    dm.ConnectDatabase();
    TIBSQL& q = Context->NewSQL();
    for (const int id : std::as_const(Context->CopiedSalesReturns)) {
        // The number serves to name the return in an error; should the row not be found, its id is
        // shown instead.
        ExecSQLValues(q, QStringLiteral("select InvoiceNo from ARRefund where ARRefundId = ?"), {id});
        const QString number = q.Eof() ? QString::number(id) : CutOffText_(q, 0);
        q.Close();
        // Each return is written again under a savepoint of its own. When one is refused, the copy
        // from the first save stays as it was and the remaining returns are still done.
        WriteDocument(CutOffText::STR_KIND_SALES_RETURN, number, [&] {
            dm.OpenReturn(id);
            dm.RepostAsStored();
        });
        Context->StepProgress();
    }
    // The second saves are committed together once the loop is through.
    TReffCutOff::CommitAndRestart(Context->NewTransaction());
}

// ---------------------------------------------------------------- TImport_SalesDocClosed

void TImport_SalesDocClosed::Execute()
{
    // What is needed to close one kind of document: the table name as used in the keys of
    // CarriedSalesLines, the query for closed lines in the old file, and the updates that close a
    // line and a document head in the new file.
    struct Kind { const char* table; const char* sql; const char* lines; const char* header; };
    // The line update takes the line number first and the document number second, and the call
    // below passes them in that order. The max() makes the subquery give a single id even if a
    // number occurs more than once.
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
        // The closed lines are read in full and the old query closed before the updates start.
        // Each entry repeats whether its document's head is closed too.
        struct Closed { QString number; int seq; bool header; };
        std::vector<Closed> closed;
        for (ExecSQLValues(old, QString::fromLatin1(k.sql)); !old.Eof(); old.Next())
            closed.push_back({CutOffText_(old, 0), old.Fields(1).AsInteger(), old.Fields(2).AsInteger() == 1});
        old.Close();
        // Keeps the head update to one per document: an order with three closed lines gets three
        // line updates and one for its head. The set is new for each kind, since an order and a
        // quotation may share a number.
        QSet<QString> headers;
        for (const Closed& l : closed) {
            // Only the lines the copy holds, under the numbers it gave them.
            const auto line = Context->CarriedSalesLines.constFind(CarriedLineKey(QString::fromLatin1(k.table), l.number, l.seq));
            // The line was not carried, so there is nothing to close. The head is reached through
            // carried lines alone, which keeps the update from a document this run did not copy.
            if (line == Context->CarriedSalesLines.constEnd())
                continue;
            ExecSQLValues(q, QString::fromLatin1(k.lines), {*line, l.number});
            q.Close();
            // A document with some closed lines whose head is still open in the old file gets
            // those lines closed and keeps its head as it is.
            if (l.header && !headers.contains(l.number)) {
                headers.insert(l.number);
                ExecSQLValues(q, QString::fromLatin1(k.header), {l.number});
                q.Close();
            }
        }
    }
    // Orders and quotations are committed in one go after both kinds are done.
    TReffCutOff::CommitAndRestart(Context->NewTransaction());
}
