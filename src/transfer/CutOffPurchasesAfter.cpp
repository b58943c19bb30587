/*
 * Carries purchase documents from an old database into a new one around a cut-off date: bills and
 * returns dated after it, down payments still open at it, expense bills that straddle it, and
 * payments that settle what copies owe beyond their originals. A typical step picks old rows in
 * GetSourceSQL, and its ImportRows drains that cursor, reads the old documents whole and rebuilds
 * each through a document module inside WriteDocument, where a throw costs that one document. Ids
 * differ between the two files, so copies are found again by number, vendor and posted flag. Down
 * payments therefore have to be in the new file before the bills that use them, and charged bills
 * before their expense bills. The down-payment step leaves invoice ids in
 * Context->PurchaseOwingApart, which the settlement of vendors later adds to what a copy owes.
 */
#include "transfer/CutOffPurchasesAfter.h"
#include "transfer/CutOffPurchaseRows.h"
#include "transfer/CutOffPurchases.h"
#include "core/DocumentColumns.h"
#include "core/ProjectResourceString.h"
#include "core/TaxData.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityItem.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "purchase/APChequeDM.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/DebitMemoDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "transfer/CutOffContext.h"
#include "transfer/CutOffSales.h"
#include "transfer/CutOffText.h"
#include <QtCore/QHash>
#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace cutoffpurchase {

// Collects the serial numbers that moved with one item history row, with the quantity of each. An
// id of zero or less gives an empty result without a query, and callers test Empty() before they
// put serials on a line.
TSerials ReadSerials(TIBSQL& old, int itemHistId)
{
    TSerials result;
    if (itemHistId <= 0)
        return result;
    // The query runs once, as the loop's first expression, and Eof is tested before the first
    // pass, so a history row without serials never enters the body. The same form is used for the
    // other reading loops here.
    for (ExecSQLValues(old, QStringLiteral("select s.SerialNumber, h.Quantity from SNHistory h join SerialNumbers s on s.SNID = h.SNID "
                                           "where h.ItemHistId = ? order by h.SNID"),
                       {itemHistId});
         !old.Eof(); old.Next()) {
        const QString number = Text(old, 0);
        // A blank number is left out of both lists, so Numbers and Quantities keep naming the same
        // serials.
        if (number.isEmpty())
            continue;
        result.Numbers << number;
        result.Quantities.insert(number, old.Fields(1).AsCurrency());
    }
    old.Close();
    return result;
}

// Drains the step's cursor and closes it before any document is written, so the writing loops do
// not depend on an open source query. The ids keep the query's order, which matters where one
// document has to be copied before another that names it. The first column must be the id.
std::vector<int> SourceIds(TIBSQL& source)
{
    std::vector<int> ids;
    for (; !source.Eof(); source.Next())
        ids.push_back(source.Fields(0).AsInteger());
    source.Close();
    return ids;
}

// Finds an order of the new file by vendor, number, line position and item together, and returns
// its id or 0. An order with the right number but another item at that position counts as not
// found, so a bill line is never tied to a different item's order line.
int NewOrderLine(TIBSQL& q, int vendor, const QString& orderNo, int seq, const QString& item)
{
    // The values are bound in the order of the question marks: the line number comes first because
    // the join condition stands before the where clause.
    ExecSQLValues(q, QStringLiteral("select m.POId from PO m join PODet d on d.POId = m.POId and d.Seq = ? where m.VendorId = ? and "
                                    "m.PONo = ? and d.ItemNo = ?"),
                  {seq, vendor, orderNo, item});
    const int order = q.Eof() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    return order;
}

// Closes whole orders, every line and then the header, not just the lines that were billed. The
// set holds each order once, however many bill lines named it.
void CloseOrders(TIBSQL& q, const QSet<int>& orders)
{
    for (int id : orders) {
        ExecSQLValues(q, QStringLiteral("update PODet set Closed = 1 where POId = ?"), {id});
        q.Close();
        ExecSQLValues(q, QStringLiteral("update PO set Closed = 1 where POId = ?"), {id});
        q.Close();
    }
}

// Uses a statement of its own on the old file, so a cursor the caller is reading stays where it
// is. The result is never empty: a job 17 without a number, or without a row, gives "17".
QString OldJobNumber(TReffCutOff& context, int jobId)
{
    TIBSQL q;
    q.SetDatabase(&context.OldDatabase());
    q.SetTransaction(&context.OldTransaction());
    ExecSQLValues(q, QStringLiteral("select JobNo from ProjectJob where Id = ?"), {jobId});
    const QString number = q.Eof() ? QString() : Text(q, 0);
    q.Close();
    return number.isEmpty() ? QString::number(jobId) : number;
}

} // namespace cutoffpurchase

namespace {

using namespace DocumentColumns;
using cutoffpurchase::RaisedDate;

// Reads null and blank alike as an empty string, and trims, so the result can be compared directly
// with literals such as "-1" and with numbers from the other file. Texts whose spaces count, such
// as descriptions and the reserved fields, are read without it.
QString TextByName(const TIBSQL& q, const char* name)
{
    const TIBSQLField& f = q.FieldByName(QString::fromLatin1(name));
    return f.IsNull() ? QString() : f.AsString().trimmed();
}

// Passes an empty date as the default. Callers recognise a date that is not there by Value() not
// being above zero.
TDateTime DateOf(const TIBSQL& q, const char* name)
{
    return DateByName(q, QString::fromLatin1(name), TDateTime());
}

int IntOf(const TIBSQL& q, const char* name) { return IntByName(q, QString::fromLatin1(name)); }
Currency CurOf(const TIBSQL& q, const char* name) { return CurByName(q, QString::fromLatin1(name)); }

// What a copy takes of an old purchase invoice's header ("select * from APInv").
struct TOldInvoice {
    // The key in the old file. It serves for look-ups there and for relinking a recurring
    // schedule; the copy's own id comes from dm.Header() after the save.
    int Id = 0;
    QString Number, Sequence;
    int Vendor = 0;
    QString Description;
    TDateTime Date, ShipDate, TaxDate;
    int Terms = 0;
    Currency Rate, FiscalRate;
    int Warehouse = 0;
    QString Account;
    int ShipVia = 0;
    QString FOB;
    bool Taxable = false, Inclusive = false, DownPayment = false;
    int Tax1 = 0, Tax2 = 0;
    QString TaxNo1, TaxNo2;
    int ExpensesOfBill = 0;
    QString ExpensesOfBillAccount;
    int ExpensesDateType = 0;
    int ShipVendor = 0;
    QString CashDiscPC;
    Currency CashDiscount;
    Currency Freight;
    QString FreightAccount;
    // Both are ids of the old file that are tried unchanged in the new one. A template that is
    // refused becomes a warning, and a schedule that is not there is passed over.
    int Template = 0, Recurring = 0;
    int RateType = 0;
    // The taxes as the old file rounded them, first those of the invoice and then those of its
    // down-payment part. They are handed to the module as fixed figures, and the first pair is
    // compared with the saved copy.
    Currency Rounded1, Rounded2, RoundedDP1, RoundedDP2;
    // InvoiceAmount is what the copy of a later bill must reproduce exactly, and the base for the
    // share still left of a down payment billed on expense lines.
    Currency InvoiceAmount, Tax1Amount, Tax2Amount, DPAmount;
    // cash paid with the invoice
    QString PaidFrom;
    Currency Payment;
    TDateTime ChequeDate;
};

// Takes one header from the current row of a "select *", by column name, so the order of the
// table's columns does not matter. The caller must have checked Eof first.
TOldInvoice ReadOldInvoice(const TIBSQL& q)
{
    TOldInvoice h;
    h.Id = IntOf(q, "APINVOICEID");
    h.Number = TextByName(q, "INVOICENO");
    h.Sequence = TextByName(q, "SEQUENCENO");
    h.Vendor = IntOf(q, "VENDORID");
    // Read without trimming, so the text keeps the spaces it was entered with.
    h.Description = q.FieldByName(QStringLiteral("DESCRIPTION")).IsNull() ? QString() : q.FieldByName(QStringLiteral("DESCRIPTION")).AsString();
    h.Date = DateOf(q, "INVOICEDATE");
    h.ShipDate = DateOf(q, "SHIPDATE");
    h.TaxDate = DateOf(q, "TAXDATE");
    h.Terms = IntOf(q, "TERMSID");
    h.Rate = RateByName(q, QStringLiteral("RATE"));
    h.FiscalRate = RateByName(q, QStringLiteral("FISCALRATE"));
    h.Warehouse = IntOf(q, "WAREHOUSEID");
    h.Account = TextByName(q, "APACCOUNT");
    h.ShipVia = IntOf(q, "SHIPVIA");
    h.FOB = TextByName(q, "FOB");
    h.Taxable = FlagByName(q, QStringLiteral("INVOICEISTAXABLE"));
    h.Inclusive = FlagByName(q, QStringLiteral("INCLUSIVETAX"));
    h.DownPayment = IntOf(q, "ISDPPO") == 1;
    h.Tax1 = IntOf(q, "TAX1ID");
    h.Tax2 = IntOf(q, "TAX2ID");
    h.TaxNo1 = TextByName(q, "INVTAXNO1");
    h.TaxNo2 = TextByName(q, "INVTAXNO2");
    h.ExpensesOfBill = IntOf(q, "EXPENSESOFBILLID");
    h.ExpensesOfBillAccount = TextByName(q, "EXPENSESOFBILLACCNT");
    h.ExpensesDateType = IntOf(q, "EXPENSESJOURNALDATETYPE");
    h.ShipVendor = IntOf(q, "SHIPVENDID");
    h.CashDiscPC = TextByName(q, "CASHDISCPC");
    h.CashDiscount = CurOf(q, "CASHDISCOUNT");
    h.Freight = CurOf(q, "FREIGHT");
    h.FreightAccount = TextByName(q, "FREIGHTACCNT");
    h.Template = IntOf(q, "TEMPLATEID");
    h.Recurring = IntOf(q, "RECURRINGID");
    h.RateType = IntOf(q, "RATETYPE");
    h.Rounded1 = CurOf(q, "ROUNDEDTAX1AMOUNT");
    h.Rounded2 = CurOf(q, "ROUNDEDTAX2AMOUNT");
    h.RoundedDP1 = CurOf(q, "ROUNDEDTAX1DP");
    h.RoundedDP2 = CurOf(q, "ROUNDEDTAX2DP");
    h.InvoiceAmount = CurOf(q, "INVOICEAMOUNT");
    h.Tax1Amount = CurOf(q, "TAX1AMOUNT");
    h.Tax2Amount = CurOf(q, "TAX2AMOUNT");
    h.DPAmount = CurOf(q, "DPAMOUNT");
    h.PaidFrom = TextByName(q, "PAIDFROM");
    h.Payment = CurOf(q, "PAYMENT");
    h.ChequeDate = DateOf(q, "CHEQUEDATE");
    return h;
}

// Loads all headers up front and closes the statement after each one, leaving it free for the
// look-ups that follow. An id without a row is dropped silently, so the result can be shorter than
// ids; the steps loop over the headers and not over the ids.
std::vector<TOldInvoice> ReadOldInvoices(TIBSQL& old, const std::vector<int>& ids)
{
    std::vector<TOldInvoice> result;
    for (int id : ids) {
        ExecSQLValues(old, QStringLiteral("select * from APInv where APInvoiceId = ?"), {id});
        if (!old.Eof())
            result.push_back(ReadOldInvoice(old));
        old.Close();
    }
    return result;
}

// The header of a copy: the old one's vendor, numbers, dates (raised to the cut-off date when
// asked), terms, rates, accounts, taxes and tax invoice numbers.
void WriteInvoiceHeader(TdmAPInvoice& dm, const TOldInvoice& h, const QDate& cutOff, bool raise, bool inclusive, QStringList& warnings)
{
    // Starts without fixed taxes. Those belong to a single document, and a caller that wants them
    // attaches them again shortly before its own save.
    dm.SetTaxCutOff(nullptr);
    dm.SetTaxDPCutOff(nullptr);
    TCutOffBillHeader b;
    b.id = h.Id;
    b.number = h.Number;
    b.sequence = h.Sequence;
    b.vendor = h.Vendor;
    b.description = h.Description;
    b.date = h.Date;
    b.shipDate = h.ShipDate;
    b.taxDate = h.TaxDate;
    b.terms = h.Terms;
    b.warehouse = h.Warehouse;
    b.account = h.Account;
    b.shipVia = h.ShipVia;
    b.fob = h.FOB;
    // The fields common to all copied bills go in with one call; rates, taxes and template are
    // laid over them afterwards.
    CutOffWriteBillHeader(dm, b, cutOff, raise);
    // Only a rate other than 1 is written. With 1 the module keeps the rate it already holds, and
    // the fiscal rate below works the same way.
    if (h.Rate != Currency(1))
        dm.SetRate(h.Rate);
    if (h.FiscalRate != Currency(1))
        dm.SetFiscalRate(h.FiscalRate);
    if (h.DownPayment)
        dm.SetIsDownPayment(true);
    dm.SetInvoiceIsTaxable(h.Taxable);
    dm.SetTaxes(h.Tax1, h.Tax2);
    // The parameter can only switch inclusive tax off, never on. The steps that write untaxed
    // copies pass false, so an old bill with tax inside its prices does not bring that setting
    // along.
    dm.SetInclusiveTax(inclusive && h.Inclusive);
    if (!h.TaxNo1.isEmpty())
        dm.SetInvTaxNo1(h.TaxNo1);
    if (!h.TaxNo2.isEmpty())
        dm.SetInvTaxNo2(h.TaxNo2);
    // A form the new file does not hold gives way to its default one, named.
    if (h.Template > 0) {
        try {
            // Caught here because a missing form is worth a warning and no more; let through, the
            // exception would cost the whole document.
            dm.SetTemplateID(h.Template);
        } catch (const std::exception&) {
            warnings << Format(CutOffText::STR_NOT_FOUND.Text(), {ProjectResourceString::Str_Template.Text()}) + QLatin1Char(' ') +
                            QString::number(h.Template);
        }
    }
}

// The recurring schedule that made the old invoice (when the new file holds it) made its copy:
// the schedule's row points at the copy, the copy at the schedule.
void RelinkRecurring(TIBSQL& q, const TOldInvoice& h, int copy)
{
    // Nothing to link when the old invoice came from no schedule or no copy was saved.
    if (h.Recurring <= 0 || copy <= 0)
        return;
    // The schedule is looked up under its old id, so the link is made only when the new file holds
    // a schedule with that same id.
    const bool carried = SelectExists(q, QStringLiteral("select 1 from Recurring where Id = ?"), {h.Recurring});
    q.Close();
    if (!carried)
        return;
    ExecSQLValues(q, QStringLiteral("update APInv set RecurringId = ? where APInvoiceId = ?"), {h.Recurring, copy});
    q.Close();
    // The condition on the old invoice id limits the change to the row that named this invoice.
    // With old invoice 120 copied as 45, the row holding 120 now holds 45, and the schedule's rows
    // for other invoices stay as they are.
    ExecSQLValues(q, QStringLiteral("update RecurringDetail set InvoiceId = ? where Id = ? and InvoiceId = ?"), {copy, h.Recurring, h.Id});
    q.Close();
}

// The copy of the old invoice in the new file: same number, vendor and posting.
int NewInvoiceId(TIBSQL& q, const QString& number, int vendor, bool posted)
{
    // A blank number identifies nothing and would match any unnumbered invoice of the vendor.
    if (number.isEmpty())
        return 0;
    // If several invoices match, the lowest id wins, so repeated look-ups agree with each other.
    // The posted flag tells bills from receipts of goods, which share this table: callers pass
    // true for the former and false for the latter. The statement may stand on either file.
    ExecSQLValues(q, QStringLiteral("select first 1 APInvoiceId from APInv where InvoiceNo = ? and VendorId = ? and Posted = ? order by APInvoiceId"),
                  {number, vendor, posted ? 1 : 0});
    const int id = q.Eof() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    return id;
}

// Asks the database's own OWING_PI procedure, so the same call gives the figure in the old file or
// the new one, depending on where q stands. The second figure is the one the fiscal settlement
// compares. No row leaves both at zero.
void OwingAt(TIBSQL& q, const QDate& date, int invoice, Currency& owing, Currency& owingDC)
{
    ExecSQLValues(q, QStringLiteral("select coalesce(Owing, 0), coalesce(OwingDC, 0) from OWING_PI(?, ?)"), {date, invoice});
    owing = q.Eof() ? Currency() : q.Fields(0).AsCurrency();
    owingDC = q.Eof() ? Currency() : q.Fields(1).AsCurrency();
    q.Close();
}

// What the old down payment owed at the date (in either figure) beyond what its copy owes, a
// down payment used before it was paid: carried in the copy's savepoint on an invoice of the
// cut-off series of the same vendor, rates and taxes on the opening-balance item, which the
// payments after the date paying the old invoice pay first. Its id (0: nothing beyond).
int CarryOwingApart(TImportCutoff& step, TReffCutOff& context, TdmAPInvoice& dm, const TOldInvoice& h, int copy, Currency owedAtDate,
                    Currency owedAtDateDC, int& counter)
{
    // Needs the copy to be saved already, because what it owes is read from the database. It runs
    // inside the callback that writes the copy, so the two invoices stand or fall together.
    TIBSQL& q = context.NewSQL();
    Currency owing, owingDC;
    OwingAt(q, context.GetCutOffDate(), copy, owing, owingDC);
    // An original that owed 100 at the date with a copy owing 60 leaves 40 to carry. One positive
    // figure is enough to write the extra invoice.
    const Currency beyond = owedAtDate - owing, beyondDC = owedAtDateDC - owingDC;
    if (beyond.Raw() <= 0 && beyondDC.Raw() <= 0)
        return 0;
    EnsureOpeningBalanceItem(q, false);
    q.Close();
    TCutOffOwingInvoice rest;
    // Taking a number moves the caller's counter on. The callers note its value beforehand and put
    // it back when the document fails.
    rest.number = step.MakeCutOffNumber(QStringLiteral("APInv"), QStringLiteral("InvoiceNo"), counter, QStringLiteral("and Posted = 1"));
    rest.sequence = rest.number;
    rest.vendor = h.Vendor;
    // The invoice has a number of the cut-off series, so the original's number and description are
    // kept in its text, cut to 250 characters.
    rest.description = Format(CutOffText::STR_LOG_LINE.Text(), {CutOffText::STR_KIND_PURCHASE_INVOICE.Text(), h.Number, h.Description}).left(250);
    rest.date = h.Date;
    rest.taxDate = h.TaxDate;
    rest.terms = h.Terms;
    rest.rate = h.Rate;
    rest.warehouse = h.Warehouse;
    rest.account = h.Account;
    rest.fiscalRate = h.FiscalRate;
    rest.taxable = h.Taxable;
    rest.tax1 = h.Tax1;
    rest.tax2 = h.Tax2;
    // A figure that is not above zero is sent as zero: 40 beyond in the first and -5 in the second
    // become an owing of 40 and 0.
    rest.owing = beyond.Raw() > 0 ? beyond : Currency();
    rest.owingDC = beyondDC.Raw() > 0 ? beyondDC : Currency();
    // These locals are lent to the module for this one save and detached below, before they go out
    // of scope.
    TTaxData tax, noDownPaymentTax;
    CutOffWriteOwingInvoice(context, dm, rest, tax, noDownPaymentTax);
    // The module now holds the extra invoice and no longer the copy, so a caller that needs the
    // copy's id has to take it before this call.
    const int id = dm.Header().APInvoiceID;
    dm.SetTaxCutOff(nullptr);
    dm.SetTaxDPCutOff(nullptr);
    return id;
}

// Formats a sum for messages, with thousands separated and up to four decimals; trailing zeros are
// dropped, so 12.5000 shows one decimal.
QString Amount(Currency c) { return FormatFloat(QStringLiteral("#,##0.####"), c.ToDouble()); }

// One item line of an old purchase document, with the numbers of what it links to.
struct TOldItemLine {
    // The line's number in the old invoice. Copies get it back after all their lines stand,
    // because returns and down-payment uses refer to lines by it.
    int Seq = 0;
    QString ItemNo, Description, Unit, DiscPC, TaxCodes;
    Currency Quantity, UnitRatio, Price, QtyControl;
    // Zero means not set for these ids, and the writers skip it. Hist is the item history row
    // through which the line's serial numbers are found.
    int Warehouse = 0, Dept = 0, Project = 0, Job = 0, Hist = 0;
    std::array<QString, 10> Reserved;
    // POID is an old id and serves just to tell that the line came from an order; the order's copy
    // is found through PONo and POSeq.
    int POID = 0, POSeq = 0;
    QString PONo;
    bool POClosed = false;
    // RIID above zero marks a line that billed a receipt of goods. Such a line is brought in by
    // copying the receipt, not by appending an item.
    int RIID = 0, RISeq = 0;
    QString RINo;
};

// Reads the lines in the order of their numbers and adds the numbers of the linked order and
// receipt, since their ids mean nothing in the new file. Callers build further lists index for
// index beside this one.
std::vector<TOldItemLine> ReadItemLines(TIBSQL& old, int invoice)
{
    std::vector<TOldItemLine> lines;
    // Left joins keep the lines that have no order or receipt. The LINK_ names keep the joined
    // columns apart from those of the line's own table.
    for (ExecSQLValues(old, QStringLiteral("select d.*, p.PONo LINK_PONO, coalesce(p.Closed, 0) LINK_POCLOSED, r.InvoiceNo LINK_RINO "
                                           "from APItmDet d left join PO p on p.POID = d.POID left join APInv r on r.APInvoiceId = d.RIID "
                                           "where d.APInvoiceId = ? order by d.Seq"),
                       {invoice});
         !old.Eof(); old.Next()) {
        TOldItemLine l;
        l.Seq = IntOf(old, "SEQ");
        l.ItemNo = TextByName(old, "ITEMNO");
        l.Description = old.FieldByName(QStringLiteral("ITEMOVDESC")).IsNull() ? QString() : old.FieldByName(QStringLiteral("ITEMOVDESC")).AsString();
        l.Unit = TextByName(old, "ITEMUNIT");
        l.DiscPC = TextByName(old, "ITEMDISCPC");
        l.TaxCodes = TextByName(old, "TAXCODES");
        l.Quantity = CurOf(old, "QUANTITY");
        l.UnitRatio = RateByName(old, QStringLiteral("UNITRATIO"));
        l.Price = CurOf(old, "BRUTOUNITPRICE");
        l.QtyControl = CurOf(old, "QTYCONTROL");
        l.Warehouse = IntOf(old, "WAREHOUSEID");
        l.Dept = IntOf(old, "DEPTID");
        l.Project = IntOf(old, "PROJECTID");
        l.Job = IntOf(old, "JOBID");
        l.Hist = IntOf(old, "ITEMHISTID");
        // The columns count from 1 and the array from 0: k = 0 reads ITEMRESERVED1. Null becomes
        // an empty string, which the writers leave out.
        for (int k = 0; k < 10; ++k) {
            const TIBSQLField& f = old.FieldByName(QStringLiteral("ITEMRESERVED%1").arg(k + 1));
            l.Reserved[size_t(k)] = f.IsNull() ? QString() : f.AsString();
        }
        l.POID = IntOf(old, "POID");
        l.POSeq = IntOf(old, "POSEQ");
        l.PONo = TextByName(old, "LINK_PONO");
        l.POClosed = IntOf(old, "LINK_POCLOSED") == 1;
        l.RIID = IntOf(old, "RIID");
        l.RISeq = IntOf(old, "RISEQ");
        l.RINo = TextByName(old, "LINK_RINO");
        lines.push_back(l);
    }
    old.Close();
    return lines;
}

// The line's own values on a line of the module (the item set already).
void FillItemLine(TReffCutOff& context, TdmAPInvoice& dm, int i, const TOldItemLine& l, bool received, QStringList& warnings)
{
    // Unit, quantity, price, discount and tax codes are set only where they differ from what the
    // module filled in, so figures that already agree are left alone.
    const TAPInvoiceLine& now = dm.Line(i);
    if (!received && !l.Unit.isEmpty() && now.ItemUnit != l.Unit) {
        // The item is fitted to the old line's unit and ratio before the line is switched to that
        // unit.
        FitItemUnit(context, l.ItemNo, l.Unit, l.UnitRatio);
        dm.SetLineUnit(i, l.Unit);
    }
    if (now.Quantity != l.Quantity)
        dm.SetLineQuantity(i, l.Quantity);
    // The price follows unit and quantity and is compared with the line as it stands now, since
    // those setters may have changed it. Discount and tax codes are read afresh in the same way.
    if (dm.Line(i).BrutoUnitPrice != l.Price)
        dm.SetLinePrice(i, l.Price);
    if (dm.Line(i).ItemDiscPC.trimmed() != l.DiscPC)
        dm.SetLineDiscount(i, l.DiscPC);
    if (dm.Line(i).TaxCodes.trimmed() != l.TaxCodes)
        dm.SetLineTaxCodes(i, l.TaxCodes);
    // A line billed from a receipt ends here: it keeps the warehouse, department, project,
    // description and job it came in with, and takes from the bill just the figures above.
    if (received)
        return;
    if (l.Warehouse > 0)
        dm.SetLineWarehouseID(i, l.Warehouse);
    if (l.Dept > 0)
        dm.SetLineDeptID(i, l.Dept);
    if (l.Project > 0)
        dm.SetLineProjectID(i, l.Project);
    if (!l.Description.isEmpty())
        dm.SetLineDescription(i, l.Description);
    for (int r = 0; r < 10; ++r)
        if (!l.Reserved[size_t(r)].isEmpty())
            dm.SetLineReserved(i, r, l.Reserved[size_t(r)]);
    if (l.QtyControl.Raw() != 0)
        dm.SetLineQtyControl(i, l.QtyControl);
    cutoffpurchase::OptionalJob(context, dm, i, l.Job, l.Seq, warnings);
}

// The expense rows of an old invoice, those charged to the item cost and a vendor only when asked.
struct TOldExpense {
    QString Account, Description;
    Currency Amount;
    int Dept = 0, Project = 0;
    bool Alloc = false, Charge = false;
};

// The caller brings the statement, so one reader serves for all expense rows of a bill, for the
// charged ones alone, or for those matching another bill's accounts. The statement must deliver
// the columns of APInvDet under their own names.
std::vector<TOldExpense> ReadExpenses(TIBSQL& old, const QString& sql, const QVariantList& values)
{
    std::vector<TOldExpense> rows;
    // The braces fill TOldExpense by position, so the values must stay in the order in which its
    // fields are declared.
    for (ExecSQLValues(old, sql, values); !old.Eof(); old.Next())
        rows.push_back({TextByName(old, "GLACCOUNT"),
                        old.FieldByName(QStringLiteral("DESCRIPTION")).IsNull() ? QString() : old.FieldByName(QStringLiteral("DESCRIPTION")).AsString(),
                        CurOf(old, "GLAMOUNT"), IntOf(old, "DEPTID"), IntOf(old, "PROJECTID"), IntOf(old, "ALLOCTOITEMCOST") == 1,
                        IntOf(old, "CHARGETOVENDOR") == 1});
    old.Close();
    return rows;
}

// Appends the rows to whatever the open invoice already holds and clears nothing, which is what
// lets charged rows join an existing copy. Departments and projects of zero and empty descriptions
// are left unset.
void WriteExpenses(TdmAPInvoice& dm, const std::vector<TOldExpense>& rows)
{
    for (const TOldExpense& e : rows) {
        const int i = dm.AppendExpense(e.Account, e.Amount, e.Alloc);
        if (e.Dept > 0)
            dm.SetExpenseDeptID(i, e.Dept);
        if (e.Project > 0)
            dm.SetExpenseProjectID(i, e.Project);
        if (!e.Description.isEmpty())
            dm.SetExpenseDescription(i, e.Description);
        if (e.Charge)
            dm.SetExpenseChargeToVendor(i, true);
    }
}

// The old file's statement for look-ups beside the step's source.
struct TOldStatement {
    TIBSQL q;
    explicit TOldStatement(TReffCutOff& context)
    {
        q.SetDatabase(&context.OldDatabase());
        q.SetTransaction(&context.OldTransaction());
    }
};

// The "0" line that brings what a copy owes to nothing.
void OwingNothing(TdmAPInvoice& dm)
{
    // The owing has to be worked out first, or it would not yet cover the lines and expenses just
    // written.
    dm.Recompute();
    const Currency owes = dm.Header().Owing;
    if (owes.Raw() == 0)
        return;
    // The opposite amount cancels it: a bill that owes 250 gets a line of -250. The second
    // recompute brings the totals up to date for the save.
    cutoffpurchase::AppendOpeningLine(dm, -owes);
    dm.Recompute();
}

} // namespace

// ------------------------------------------------------------------ purchase invoices after the date

void TImport_APInvAfter::GetSourceSQL(QString& sql, QVariantList& values)
{
    // One class serves two selections: down-payment invoices, or the ordinary bills without those
    // made from a return. Ordinary bills are sorted by the bill they charge expenses on, so that
    // one is copied first. If bill 5 holds expenses of bill 9, their sort keys are 9 and 0, and
    // bill 9 comes before bill 5 despite its higher id.
    sql = DownPayments() ? QStringLiteral("select APInvoiceId from APInv where InvoiceDate > ? and coalesce(IsDPPO, 0) = 1 and Posted = 1 "
                                          "order by APInvoiceId")
                         : QStringLiteral("select APInvoiceId from APInv where InvoiceDate > ? and coalesce(IsDPPO, 0) = 0 and "
                                          "coalesce(InvFromPR, 0) = 0 and Posted = 1 order by coalesce(ExpensesOfBillId, 0), APInvoiceId");
    values = {Context->GetCutOffDate()};
}

// Reads all an invoice needs from the old file first, then rebuilds it in one callback: header,
// receipts, lines, line numbers, down payments, expenses, fixed taxes, save and a check against
// the original. A throw at any point drops this invoice and the loop goes on with the next.
// Missing orders, receipts and charged bills are warnings; a missing down payment is an error.
bool TImport_APInvAfter::ImportRows(TIBSQL& source)
{
    const std::vector<int> ids = cutoffpurchase::SourceIds(source);
    if (ids.empty())
        return false;
    const QDate date = Context->GetCutOffDate();
    TOldStatement lookup(*Context);
    TIBSQL& old = lookup.q;
    TIBSQL& q = Context->NewSQL();
    const std::vector<TOldInvoice> headers = ReadOldInvoices(old, ids);
    TdmAPInvoice dm(nullptr, false, Context->UserID, &Context->NewTransaction(), &Context->NewDatabase());
    dm.SetIsCutOff(true);
    dm.IsRegisterEvent = false;
    dm.OnDownPaymentRefused = nullptr;
    dm.ConnectDatabase();
    // Orders to be closed are gathered over the whole run and closed after the last invoice, so
    // none is closed while a later invoice may still have to bill it.
    QSet<int> closeOrders;
    bool written = false;
    for (const TOldInvoice& h : headers) {
        const std::vector<TOldItemLine> lines = ReadItemLines(old, h.Id);
        const std::vector<TOldExpense> expenses =
            ReadExpenses(old, QStringLiteral("select * from APInvDet where APInvoiceId = ? order by Seq"), {h.Id});
        // dpSeq 0: the whole of a down payment billed on an expense line.
        struct DPRow { int dpId; int dpSeq; QString number; Currency amount; };
        // The old invoice's own uses of down payments, with the number of each down-payment
        // invoice so that its copy can be found.
        std::vector<DPRow> dpRows;
        for (ExecSQLValues(old, QStringLiteral("select d.DPId, iif(exists(select 1 from APItmDet l where l.APInvoiceId = d.DPId and l.Seq = "
                                               "d.DPSeq and l.ItemNo = '-1'), d.DPSeq, 0), m.InvoiceNo, coalesce(d.BrutoUnitPrice, 0) from "
                                               "APDPDet d join APInv m on m.APInvoiceId = d.DPId where d.APInvoiceId = ? order by d.DPId, d.DPSeq"),
                           {h.Id});
             !old.Eof(); old.Next())
            dpRows.push_back({old.Fields(0).AsInteger(), old.Fields(1).AsInteger(), cutoffpurchase::Text(old, 2), old.Fields(3).AsCurrency()});
        old.Close();
        // The charged bill of an expense bill, by its number and vendor.
        QString billNo;
        int billVendor = 0;
        // Stays true when the charged bill is not found. That does no harm, because billNo is then
        // empty and the look-up by an empty number gives 0.
        bool billPosted = true;
        if (h.ExpensesOfBill > 0) {
            ExecSQLValues(old, QStringLiteral("select InvoiceNo, VendorId, Posted from APInv where APInvoiceId = ?"), {h.ExpensesOfBill});
            if (!old.Eof()) {
                billNo = cutoffpurchase::Text(old, 0);
                billVendor = cutoffpurchase::Integer(old, 1);
                billPosted = cutoffpurchase::Integer(old, 2) == 1;
            }
            old.Close();
        }
        // Runs index for index with lines. A line from a receipt gets an empty entry, as serials
        // are set just on lines that are appended.
        std::vector<cutoffpurchase::TSerials> serials;
        for (const TOldItemLine& l : lines)
            serials.push_back(l.RIID > 0 ? cutoffpurchase::TSerials() : cutoffpurchase::ReadSerials(old, l.Hist));

        // Filled for this invoice alone and merged into closeOrders after a successful save, so a
        // refused invoice closes no order.
        QSet<int> closes;
        QStringList missing;
        // Declared outside the callback because the module is given their addresses, which must
        // stay valid until they are detached after the write.
        TTaxData tax, taxDP;
        const bool ok = WriteDocument(CutOffText::STR_KIND_PURCHASE_INVOICE, h.Number, [&] {
            // Emptied at the start, so nothing from an earlier pass through the callback is
            // reported or closed.
            closes.clear();
            missing.clear();
            // The invoice is dated after the cut-off, so its dates are not raised, and inclusive
            // tax is kept as it was.
            WriteInvoiceHeader(dm, h, date, false, true, missing);
            if (h.ShipVendor > 0)
                dm.SetChargedVendorID(h.ShipVendor);
            if (h.ExpensesOfBill > 0) {
                const int bill = NewInvoiceId(q, billNo, billVendor, billPosted);
                if (bill > 0) {
                    dm.SetExpensesOfBill(billNo, h.ExpensesOfBillAccount);
                    dm.SetExpensesJournalDateType(h.ExpensesDateType);
                } else {
                    // The expense bill is still written, without the link, and the warning names
                    // the bill it belonged to.
                    missing << Format(CutOffText::STR_LINK_NOT_FOUND.Text(), {CutOffText::STR_KIND_PURCHASE_INVOICE.Text(), billNo, QStringLiteral("-")});
                }
            }
            // The receipts billed: their lines come in as the module bills a receipt, each then
            // given the quantity and price the old line billed.
            std::vector<int> indexOf(lines.size(), -1);
            QHash<int, int> receipts; // old receipt id -> new one
            for (const TOldItemLine& l : lines) {
                if (l.RIID <= 0 || receipts.contains(l.RIID))
                    continue;
                // Looked up as unposted, which is how receipts are stored. A result of 0 is
                // remembered too, so a missing receipt is searched for once and not for each of
                // its lines.
                const int ri = NewInvoiceId(q, l.RINo, h.Vendor, false);
                receipts.insert(l.RIID, ri);
                if (ri > 0)
                    dm.CopyReceiveItem(ri);
            }
            // Has to be sized after the last receipt is copied and before any line is appended: it
            // covers exactly the lines the receipts brought in.
            std::vector<bool> claimed(size_t(dm.LineCount()), false);
            for (size_t k = 0; k < lines.size(); ++k) {
                const TOldItemLine& l = lines[k];
                if (l.RIID <= 0)
                    continue;
                const int ri = receipts.value(l.RIID);
                // Receipt, receipt line and item must all agree. The claimed mark keeps two old
                // lines that billed the same receipt line from both taking one line of the copy.
                for (int i = 0; ri > 0 && i < dm.LineCount(); ++i)
                    if (!claimed[size_t(i)] && dm.Line(i).RIID == ri && dm.Line(i).RISeq == l.RISeq && dm.Line(i).ItemNo == l.ItemNo) {
                        claimed[size_t(i)] = true;
                        indexOf[k] = i;
                        break;
                    }
                // The line is not lost: its index stays -1, and the loop below appends it as a
                // line of its own without the receipt.
                if (indexOf[k] < 0)
                    missing << Format(CutOffText::STR_LINK_NOT_FOUND.Text(), {CutOffText::STR_KIND_RECEIVE_ITEMS.Text(), l.RINo,
                                                                              QString::number(l.RISeq)});
            }
            // What the receipts brought in that the old bill did not bill goes off again.
            for (int i = dm.LineCount() - 1; i >= 0; --i)
                if (!claimed[size_t(i)])
                    dm.DeleteLine(i);
            for (size_t k = 0; k < lines.size(); ++k)
                if (indexOf[k] >= 0)
                    indexOf[k] = int(std::count(claimed.begin(), claimed.begin() + indexOf[k], true));
            // Lines matched to a receipt are filled where they stand and the rest appended behind
            // them, so the positions worked out above stay right.
            for (size_t k = 0; k < lines.size(); ++k) {
                const TOldItemLine& l = lines[k];
                if (indexOf[k] >= 0) {
                    FillItemLine(*Context, dm, indexOf[k], l, true, missing);
                    continue;
                }
                int i = -1;
                // "-1" is the item of down-payment lines. One with an order goes through the
                // order's copy, so that the payment stays tied to that order.
                if (l.ItemNo == QLatin1String("-1") && h.DownPayment && l.POID > 0 && !l.PONo.isEmpty()) {
                    // A down payment of an order: on the order's copy.
                    ExecSQLValues(q, QStringLiteral("select first 1 1 from PO where PONo = ? and VendorId = ?"), {l.PONo, h.Vendor});
                    const bool found = !q.Eof();
                    q.Close();
                    if (found) {
                        // After the call the last line is taken as the one just added.
                        dm.AddDownPaymentLines({l.PONo});
                        i = dm.LineCount() - 1;
                    } else {
                        missing << Format(CutOffText::STR_LINK_NOT_FOUND.Text(), {CutOffText::STR_KIND_PURCHASE_ORDER.Text(), l.PONo, QStringLiteral("-")});
                    }
                }
                // Reached by ordinary items, and by a down payment whose order is not in the new
                // file, which then goes in as a plain "-1" line.
                if (i < 0)
                    i = dm.AppendLine(l.ItemNo);
                indexOf[k] = i;
                FillItemLine(*Context, dm, i, l, false, missing);
                if (!serials[k].Empty())
                    dm.SetLineSerialNumbers(i, serials[k].Numbers, serials[k].Quantities);
                // Nothing more to link without an order, and a down-payment line has already been
                // through its order above.
                if (l.ItemNo == QLatin1String("-1") || l.POID <= 0 || l.PONo.isEmpty())
                    continue;
                // The order line of the same number and line of the vendor in the new file.
                const int order = cutoffpurchase::NewOrderLine(q, h.Vendor, l.PONo, l.POSeq, l.ItemNo);
                if (order <= 0) {
                    // The order's lines count from 0; the clerk counts them from 1.
                    missing << Format(CutOffText::STR_LINK_NOT_FOUND.Text(), {CutOffText::STR_KIND_PURCHASE_ORDER.Text(), l.PONo,
                                                                              QString::number(l.POSeq + 1)});
                    continue;
                }
                // The old position can be used as it is, because NewOrderLine has just found the
                // same item there in the new order.
                dm.SetLinePurchaseOrder(i, order, l.POSeq);
                // Whether an order is closed is taken from the old file and not worked out from
                // the quantities billed so far.
                if (l.POClosed)
                    closes << order;
            }
            // The line numbers of the original, which returns and later documents name.
            for (size_t k = 0; k < lines.size(); ++k)
                dm.SetLineSeq(indexOf[k], 100000 + int(k));
            // A second pass is needed so that no line is given a number another still holds:
            // swapping 1 and 2 directly would leave two lines with the same number for a moment.
            // The first pass parks them at 100000 and up, which relies on the old numbers being
            // lower.
            for (size_t k = 0; k < lines.size(); ++k)
                dm.SetLineSeq(indexOf[k], lines[k].Seq);
            // The down payments used: those the receipts' orders brought give way to the old rows.
            while (!dm.DownPayments().empty())
                dm.DeleteDownPaymentRow(int(dm.DownPayments().size()) - 1);
            for (const DPRow& d : dpRows) {
                const int dp = NewInvoiceId(q, d.number, h.Vendor, true);
                // This ends the copy, unlike a missing order or receipt: without the down payment
                // the invoice would owe more than the original.
                if (dp <= 0)
                    throw Exception(Format(CutOffText::STR_LINK_NOT_FOUND.Text(), {CutOffText::STR_KIND_PURCHASE_INVOICE.Text(), d.number,
                                                                                   QString::number(d.dpSeq)}));
                // A use of the whole invoice is set as one amount, with no line to look for.
                if (d.dpSeq <= 0) {
                    dm.SetDownPaymentUse(dp, d.amount);
                    continue;
                }
                // Searches anew each time it is called, because adding down payments in between
                // changes the list. It gives -1 when the row is not there.
                const auto row = [&] {
                    const auto& rows = dm.DownPayments();
                    for (size_t r = 0; r < rows.size(); ++r)
                        if (rows[r].DPID == dp && rows[r].DPSeq == d.dpSeq)
                            return int(r);
                    return -1;
                };
                if (row() < 0)
                    dm.AddDownPaymentsOfInvoices({d.number});
                const int r = row();
                if (r < 0)
                    throw Exception(Format(CutOffText::STR_LINK_NOT_FOUND.Text(), {CutOffText::STR_KIND_PURCHASE_INVOICE.Text(), d.number,
                                                                                   QString::number(d.dpSeq)}));
                dm.SetDownPaymentRowAmount(r, d.amount);
            }
            // Rows of the down-payment invoices taken in that the old invoice did not use.
            for (int r = int(dm.DownPayments().size()) - 1; r >= 0; --r) {
                const TAPDownPaymentUse& u = dm.DownPayments()[size_t(r)];
                const bool used = std::any_of(dpRows.begin(), dpRows.end(), [&](const DPRow& d) {
                    return d.dpSeq == u.DPSeq && NewInvoiceId(q, d.number, h.Vendor, true) == u.DPID;
                });
                if (!used)
                    dm.DeleteDownPaymentRow(r);
            }
            WriteExpenses(dm, expenses);
            if (h.Freight.Raw() != 0)
                dm.SetFreight(h.Freight, h.FreightAccount);
            // Both an account and an amount are needed for a payment made with the invoice. If the
            // old cheque has no date, the payment takes the invoice's.
            if (!h.PaidFrom.isEmpty() && h.Payment.Raw() != 0)
                dm.SetPayment(h.PaidFrom, h.Payment, h.ChequeDate.Value() > 0 ? h.ChequeDate : h.Date);
            // A stored percentage goes before a stored amount; the amount is used just when there
            // is no percentage.
            if (!h.CashDiscPC.isEmpty())
                dm.SetCashDiscPC(h.CashDiscPC);
            else if (h.CashDiscount.Raw() != 0)
                dm.SetCashDiscount(h.CashDiscount);
            // The old invoice's rounded taxes, not what the lines would round to now.
            tax.SetRateType(h.RateType != 0);
            tax.SetFiscalRate(h.FiscalRate);
            tax.SetRoundedTax1Amount(h.Rounded1);
            tax.SetRoundedTax2Amount(h.Rounded2);
            taxDP.SetRateType(h.RateType != 0);
            taxDP.SetFiscalRate(h.FiscalRate);
            taxDP.SetRoundedTax1Amount(h.RoundedDP1);
            taxDP.SetRoundedTax2Amount(h.RoundedDP2);
            // Attached when all lines and expenses are in and before the recompute, so the totals
            // that are saved rest on the old rounded taxes.
            dm.SetTaxCutOff(&tax);
            dm.SetTaxDPCutOff(&taxDP);
            dm.Recompute();
            dm.SaveInvoice();
            // Done inside the callback, so a copy refused by the check below does not leave the
            // schedule pointing at it.
            RelinkRecurring(q, h, dm.Header().APInvoiceID);
            // The copy stands for the original or not at all.
            ExecSQLValues(q, QStringLiteral("select coalesce(InvoiceAmount, 0), coalesce(RoundedTax1Amount, 0), coalesce(RoundedTax2Amount, 0) "
                                            "from APInv where APInvoiceId = ?"),
                          {dm.Header().APInvoiceID});
            // The figures are read back from the database, so the check covers what was really
            // stored and not what the module still holds in memory.
            const Currency amount = q.Eof() ? Currency() : q.Fields(0).AsCurrency();
            const Currency tax1 = q.Eof() ? Currency() : q.Fields(1).AsCurrency();
            const Currency tax2 = q.Eof() ? Currency() : q.Fields(2).AsCurrency();
            q.Close();
            // The comparison is exact, with no tolerance: an original of 110.00 and a copy of
            // 110.01 end in an error that shows both amounts, and the invoice is not carried.
            if (amount != h.InvoiceAmount || tax1 != h.Rounded1 || tax2 != h.Rounded2)
                throw Exception(Format(CutOffText::STR_COPY_DIFFERS.Text(), {Amount(amount), Amount(tax1 + tax2), Amount(h.InvoiceAmount),
                                                                             Amount(h.Rounded1 + h.Rounded2)}));
        });
        // Detached after success and failure alike, since both objects end with this pass of the
        // loop while the module lives on.
        dm.SetTaxCutOff(nullptr);
        dm.SetTaxDPCutOff(nullptr);
        // Missing links are reported just for a copy that was kept; a refused one has nothing to
        // warn about.
        if (ok) {
            closeOrders += closes;
            for (const QString& m : missing)
                LogWarning(Format(CutOffText::STR_LOG_LINE.Text(), {CutOffText::STR_KIND_PURCHASE_INVOICE.Text(), h.Number, m}));
        }
        written |= ok;
        Context->StepProgress();
    }
    cutoffpurchase::CloseOrders(q, closeOrders);
    return written;
}

// ------------------------------------------------------------------ order down payments open at the date

void TImport_DPPO::GetSourceSQL(QString& sql, QVariantList& values)
{
    // Every down-payment invoice by the date with a line not used up at the date, or billed on an
    // expense line and not used up.
    sql = QStringLiteral("select a.APInvoiceId from APInv a where a.InvoiceDate < ? and a.IsDPPO = 1 and a.Posted = 1 and (exists(select 1 "
                         "from APItmDet d where d.APInvoiceId = a.APInvoiceId and d.ItemNo = '-1' and d.BrutoUnitPrice > coalesce((select "
                         "sum(u.BrutoUnitPrice) from APDPDet u join APInv m on m.APInvoiceId = u.APInvoiceId where m.InvoiceDate < ? and "
                         "u.DPId = d.APInvoiceId and u.DPSeq = d.Seq), 0)) or (not exists(select 1 from APItmDet d where d.APInvoiceId = "
                         "a.APInvoiceId and d.ItemNo = '-1') and coalesce(a.InvoiceAmount, 0) > coalesce((select sum(u.BrutoUnitPrice) from "
                         "APDPDet u join APInv m on m.APInvoiceId = u.APInvoiceId where m.InvoiceDate < ? and u.DPId = a.APInvoiceId), 0))) "
                         "order by a.APInvoiceId");
    // Comparing with "before the next day" takes in the whole cut-off day, even where a date
    // carries a time: for 31 December the bound is 1 January. The three values go to the invoice
    // date and to the two sums of uses.
    const QDate next = DayAfter(Context->GetCutOffDate());
    values = {next, next, next};
}

// Carries what is still open of each down payment at the date, under its old number and dated no
// earlier than the cut-off. Those billed on "-1" lines are rebuilt line by line, those billed on
// expense rows in proportion. What the original owed beyond its open part is added, so that
// payments after the date find the debt they settle.
bool TImport_DPPO::ImportRows(TIBSQL& source)
{
    const std::vector<int> ids = cutoffpurchase::SourceIds(source);
    if (ids.empty())
        return false;
    const QDate date = Context->GetCutOffDate();
    TIBSQL& q = Context->NewSQL();
    // The item behind "-1" lines and the opening-balance item are put in place before any copy is
    // written, as the lines below use them.
    EnsureDownPaymentItem(q);
    q.Close();
    EnsureOpeningBalanceItem(q, false);
    q.Close();
    TOldStatement lookup(*Context);
    TIBSQL& old = lookup.q;
    const std::vector<TOldInvoice> headers = ReadOldInvoices(old, ids);
    TdmAPInvoice dm(nullptr, false, Context->UserID, &Context->NewTransaction(), &Context->NewDatabase());
    dm.SetIsCutOff(true);
    dm.IsRegisterEvent = false;
    dm.ConnectDatabase();
    bool written = false;
    // A down payment billed on an expense line: what later bills have not used of it at the date, on
    // its expense rows with its taxes in proportion (those of a home-currency bill made up exactly).
    // What it owed at the date beyond that (not paid, yet used) goes apart.
    const auto carryExpenseDownPayment = [&](const TOldInvoice& h) {
        // What is left is the invoice amount less the uses by bills up to and including the
        // cut-off day. A later use does not count, because the bill that made it is itself copied.
        ExecSQLValues(old, QStringLiteral("select cast(coalesce(a.InvoiceAmount, 0) - coalesce((select sum(u.BrutoUnitPrice) from APDPDet u "
                                          "join APInv m on m.APInvoiceId = u.APInvoiceId where m.InvoiceDate < ? and u.DPId = a.APInvoiceId), 0) "
                                          "as numeric(18,4)) from APInv a where a.APInvoiceId = ?"),
                      {DayAfter(date), h.Id});
        const Currency left = old.Eof() ? Currency() : old.Fields(0).AsCurrency();
        old.Close();
        // Nothing left means nothing to carry. The test of the invoice amount also keeps the
        // divisions below from dividing by zero.
        if (left.Raw() <= 0 || h.InvoiceAmount.Raw() <= 0)
            return false;
        std::vector<TOldExpense> rows = ReadExpenses(old, QStringLiteral("select * from APInvDet where APInvoiceId = ? order by Seq"), {h.Id});
        if (rows.empty())
            return false;
        Currency owedAtDate, owedAtDateDC;
        OwingAt(old, date, h.Id, owedAtDate, owedAtDateDC);
        // Takes the part of a sum that belongs to what is left, multiplying before dividing. With
        // 55 left of an invoice of 110, a tax of 10 becomes 5.
        const auto share = [&](Currency c) { return (c * left / h.InvoiceAmount).RoundedAway(4); };
        TTaxData tax, taxDP;
        tax.SetRateType(h.RateType != 0);
        tax.SetFiscalRate(h.FiscalRate);
        tax.SetRoundedTax1Amount(share(h.Rounded1));
        tax.SetRoundedTax2Amount(share(h.Rounded2));
        // No rounded amounts are set here, since the copy is itself a down payment and uses none.
        taxDP.SetRateType(h.RateType != 0);
        taxDP.SetFiscalRate(h.FiscalRate);
        Currency expenses;
        for (const TOldExpense& e : rows)
            expenses += e.Amount;
        ExecSQLValues(q, QStringLiteral("select coalesce(CurrencyId, 0) from PersonData where Id = ?"), {h.Vendor});
        // A vendor that is not found or has no currency counts as one of the home currency.
        const bool home = q.Eof() || q.Fields(0).AsInteger() <= 0 || q.Fields(0).AsInteger() == Context->HomeCurrencyId;
        q.Close();
        // Where tax is added on top in home currency, the rows get what is left less the taxes, so
        // rows and taxes add up to it exactly: 55 left with a tax share of 5 gives 50. In the
        // other cases the old expense total is simply scaled.
        const Currency total = home && !h.Inclusive && h.Taxable ? left - share(h.Rounded1) - share(h.Rounded2)
                                                                 : (expenses * left / h.InvoiceAmount).RoundedAway(4);
        // The rows in proportion, the last taking what the rounding leaves.
        Currency given;
        for (size_t k = 0; k < rows.size(); ++k) {
            // Rows of 30 and 70 with a total of 50 become 15 and 35, the second being 50 less the
            // 15 already given. The division is used just when there are two rows or more.
            rows[k].Amount = k + 1 == rows.size() ? total - given : (rows[k].Amount * total / expenses).RoundedAway(4);
            given += rows[k].Amount;
        }
        QStringList missing;
        int apart = 0;
        // Noted before the write, because the callback may use up a number of the cut-off series.
        const int apartCounter = FApartCounter;
        const bool ok = WriteDocument(CutOffText::STR_KIND_PURCHASE_INVOICE, h.Number, [&] {
            missing.clear();
            // Raises the dates, unlike the copies of later bills: this one is dated by the cut-off
            // and must not lie before the new file's start.
            WriteInvoiceHeader(dm, h, date, true, true, missing);
            WriteExpenses(dm, rows);
            dm.SetTaxCutOff(&tax);
            dm.SetTaxDPCutOff(&taxDP);
            dm.Recompute();
            dm.SaveInvoice();
            // Comes after the save because it compares with what the stored copy owes. The copy's
            // id is passed along before the module moves to the extra invoice.
            apart = CarryOwingApart(*this, *Context, dm, h, dm.Header().APInvoiceID, owedAtDate, owedAtDateDC, FApartCounter);
        });
        dm.SetTaxCutOff(nullptr);
        dm.SetTaxDPCutOff(nullptr);
        // The invoice that took the number was not kept, so the number is free for the next one.
        if (!ok)
            FApartCounter = apartCounter;
        if (ok) {
            // Stored under the vendor and the original's number, which is how VendorDifferences
            // finds it to count both invoices together.
            if (apart > 0)
                Context->PurchaseOwingApart.insert(cutoffpurchase::OwingApartKey(h.Vendor, h.Number), apart);
            RememberInvoice(h.Vendor);
            for (const QString& m : missing)
                LogWarning(Format(CutOffText::STR_LOG_LINE.Text(), {CutOffText::STR_KIND_PURCHASE_INVOICE.Text(), h.Number, m}));
        }
        return ok;
    };
    for (const TOldInvoice& h : headers) {
        // A second copy under the same number would be ambiguous, because NewInvoiceId takes the
        // lowest id and later uses would all go to the first.
        if (NewInvoiceId(q, h.Number, h.Vendor, true) > 0) {
            LogWarning(Format(CutOffText::STR_LOG_LINE.Text(), {CutOffText::STR_KIND_PURCHASE_INVOICE.Text(), h.Number,
                                                                CutOffText::STR_ALREADY_IN_NEW_FILE.Text()}));
            continue;
        }
        // Decides between the two ways of carrying. A count gives a row in any case, so Eof need
        // not be tested.
        ExecSQLValues(old, QStringLiteral("select count(*) from APItmDet where APInvoiceId = ? and ItemNo = '-1'"), {h.Id});
        const bool onLines = old.Fields(0).AsInteger() > 0;
        old.Close();
        if (!onLines) {
            written |= carryExpenseDownPayment(h);
            Context->StepProgress();
            continue;
        }
        // The open part of each down-payment line at the date, in four decimals.
        struct Open { int seq; QString poNo; QString taxCodes; QString description; Currency left; };
        // One entry per line with something left. Lines already used up are not carried, so the
        // line numbers held here can have gaps.
        std::vector<Open> open;
        for (ExecSQLValues(old, QStringLiteral("select d.Seq, p.PONo, d.TaxCodes, d.ItemOvDesc, cast(d.BrutoUnitPrice - coalesce((select "
                                               "sum(u.BrutoUnitPrice) from APDPDet u join APInv m on m.APInvoiceId = u.APInvoiceId where "
                                               "m.InvoiceDate < ? and u.DPId = d.APInvoiceId and u.DPSeq = d.Seq), 0) as numeric(18,4)) from "
                                               "APItmDet d left join PO p on p.POID = d.POID where d.APInvoiceId = ? and d.ItemNo = '-1' order by d.Seq"),
                           {DayAfter(date), h.Id});
             !old.Eof(); old.Next())
            if (old.Fields(4).AsCurrency().Raw() > 0)
                open.push_back({old.Fields(0).AsInteger(), cutoffpurchase::Text(old, 1), cutoffpurchase::Text(old, 2),
                                old.Fields(3).IsNull() ? QString() : old.Fields(3).AsString(), old.Fields(4).AsCurrency()});
        old.Close();
        // Nothing is open on any line, so there is nothing for later bills to use and no copy is
        // made.
        if (open.empty())
            continue;
        // What it owed at the date: more than is left of it when bills by the date used part of
        // a down payment not yet paid.
        Currency owedAtDate, owedAtDateDC;
        OwingAt(old, date, h.Id, owedAtDate, owedAtDateDC);
        QStringList missing;
        int apart = 0;
        const int apartCounter = FApartCounter;
        const bool ok = WriteDocument(CutOffText::STR_KIND_PURCHASE_INVOICE, h.Number, [&] {
            missing.clear();
            WriteInvoiceHeader(dm, h, date, true, true, missing);
            for (const Open& o : open) {
                int i = -1;
                // The order is looked up in the new file first. If it is not there, the down
                // payment is still carried, as a plain "-1" line with a warning.
                if (!o.poNo.isEmpty()) {
                    ExecSQLValues(q, QStringLiteral("select first 1 1 from PO where PONo = ? and VendorId = ?"), {o.poNo, h.Vendor});
                    const bool found = !q.Eof();
                    q.Close();
                    if (found) {
                        dm.AddDownPaymentLines({o.poNo});
                        i = dm.LineCount() - 1;
                    } else {
                        missing << Format(CutOffText::STR_LINK_NOT_FOUND.Text(), {CutOffText::STR_KIND_PURCHASE_ORDER.Text(), o.poNo, QStringLiteral("-")});
                    }
                }
                if (i < 0)
                    i = dm.AppendLine(QStringLiteral("-1"));
                // With a quantity of 1 the price is the whole amount of the line: a down payment
                // of 100 with 30 used by the date goes in as 1 at 70.
                dm.SetLineQuantity(i, Currency(1));
                dm.SetLinePrice(i, o.left);
                dm.SetLineTaxCodes(i, o.taxCodes);
                if (!o.description.isEmpty())
                    dm.SetLineDescription(i, o.description);
            }
            // The line numbers of the original: the invoices after the date use them by number.
            for (size_t k = 0; k < open.size(); ++k)
                dm.SetLineSeq(int(k), 100000 + int(k));
            for (size_t k = 0; k < open.size(); ++k)
                dm.SetLineSeq(int(k), open[k].seq);
            dm.Recompute();
            // The rest of what it owed on the opening-balance item, untaxed: the copy owes what the
            // original owed while only what is left of it can still be used.
            // A foreign vendor is owed its tax apart, in the tax owing (inside the price or not).
            const bool foreign = dm.Header().CurrencyID > 0 && dm.Header().CurrencyID != Context->HomeCurrencyId;
            Currency owes = dm.Header().Owing;
            // The taxes are taken out so that the rest can be compared with the first of the two
            // owing figures. A copy owing 110 with a tax of 10 is compared as 100.
            if (foreign && dm.Header().InvoiceIsTaxable)
                owes -= dm.Header().Tax1DocAmount + dm.Header().Tax2DocAmount;
            const Currency more = owedAtDate - owes;
            // Just a shortfall is made up: an original that owed 100 against a copy owing 70 gives
            // a line of 30. A copy that owes more, because the original was partly paid, is left
            // to the settlement payments.
            if (more.Raw() > 0) {
                cutoffpurchase::AppendOpeningLine(dm, more);
                dm.Recompute();
            }
            dm.SaveInvoice();
            // The tax part a foreign vendor was owed beyond the tax of what is left.
            apart = CarryOwingApart(*this, *Context, dm, h, dm.Header().APInvoiceID, owedAtDate, owedAtDateDC, FApartCounter);
        });
        // Gives back the cut-off number a failed write may have taken, as in the expense case
        // above.
        if (!ok)
            FApartCounter = apartCounter;
        if (ok) {
            // An id of 0 means the copy owes as much as the original did, so there is no second
            // invoice to remember.
            if (apart > 0)
                Context->PurchaseOwingApart.insert(cutoffpurchase::OwingApartKey(h.Vendor, h.Number), apart);
            RememberInvoice(h.Vendor);
            for (const QString& m : missing)
                LogWarning(Format(CutOffText::STR_LOG_LINE.Text(), {CutOffText::STR_KIND_PURCHASE_INVOICE.Text(), h.Number, m}));
        }
        written |= ok;
        Context->StepProgress();
    }
    return written;
}

// ------------------------------------------------------------------ order down payments paid by the date

void TImport_POPmtBefore::GetSourceSQL(QString& sql, QVariantList& values)
{
    // The expression put in for %1 works out how much of the order's down payment is unused at the
    // date. Void payments and rows without a positive amount are left out. ImportRows depends on
    // the sorting by payment id.
    sql = QStringLiteral("select m.ChequeId, m.SequenceNo, m.VendorId, m.BankAccnt, coalesce(m.Rate, 1), m.Description, "
                         "coalesce(m.TemplateId, 0), coalesce(m.DeptId, 0), coalesce(m.ProjectId, 0), p.PONo, cast(%1 as numeric(18,4)), "
                         "p.DPAccount, m.ChequeNo, m.Payee, coalesce(m.ChequeDate, m.PaymentDate) from APPOCHQ r join APCheq m on m.ChequeId = r.ChequeId join PO p on "
                         "p.POId = r.POId where r.PaymentAmount > 0 and coalesce(m.ChequeDate, m.PaymentDate) <= ? and "
                         "coalesce(m.Void, 0) = 0 order by m.ChequeId, r.Seq, r.POCheqId")
              .arg(QLatin1String(cutoffpurchase::UnusedOfOrderDownPayment));
    const QDate date = Context->GetCutOffDate();
    // The first value belongs to the expression in the select list, which stands before the where
    // clause, and the second to the payment date.
    values = {date, date};
}

// Gathers the rows into payments, each with the orders it paid, then writes every payment anew on
// the cut-off date for the unused parts alone. The amount bills have already used stays behind in
// the old file.
bool TImport_POPmtBefore::ImportRows(TIBSQL& source)
{
    struct OrderRow { QString orderNo, account; Currency left; };
    struct Payment {
        int id = 0, vendor = 0, templateId = 0, dept = 0, project = 0;
        QString number, bank, description, chequeNo, payee;
        QDate date;
        Currency rate;
        std::vector<OrderRow> orders;
    };
    std::vector<Payment> payments;
    for (; !source.Eof(); source.Next()) {
        // Tested before the grouping, so a payment whose down payments are all used up never
        // starts an entry. A null counts as nothing left.
        const Currency left = source.Fields(10).IsNull() ? Currency() : source.Fields(10).AsCurrency();
        if (left.Raw() <= 0)
            continue;
        const int id = source.Fields(0).AsInteger();
        // Works because the rows of one payment lie next to each other in the query. Ids 7, 7 and
        // 9 give two payments, the first with two orders.
        if (payments.empty() || payments.back().id != id) {
            Payment p;
            p.id = id;
            p.number = cutoffpurchase::Text(source, 1);
            p.vendor = source.Fields(2).AsInteger();
            p.bank = cutoffpurchase::Text(source, 3);
            p.rate = source.Fields(4).AsCurrency();
            p.description = source.Fields(5).IsNull() ? QString() : source.Fields(5).AsString();
            p.templateId = source.Fields(6).AsInteger();
            p.dept = source.Fields(7).AsInteger();
            p.project = source.Fields(8).AsInteger();
            p.chequeNo = cutoffpurchase::Text(source, 12);
            p.payee = source.Fields(13).IsNull() ? QString() : source.Fields(13).AsString();
            p.date = source.Fields(14).IsNull() ? QDate() : source.Fields(14).AsDateTime().ToQDate();
            payments.push_back(p);
        }
        payments.back().orders.push_back({cutoffpurchase::Text(source, 9), cutoffpurchase::Text(source, 11), left});
    }
    source.Close();
    if (payments.empty())
        return false;
    TdmAPCheque dm(nullptr, &Context->NewDatabase(), &Context->NewTransaction(), -1, Context->UserID);
    // The module is not to number the payment from its bank; the number is given below through
    // EnteredSequenceNo.
    dm.UseBankNumbering = false;
    dm.IsRegisterEvent = false;
    dm.ConnectDatabase();
    TIBSQL& q = Context->NewSQL();
    // All copies take the cut-off date for cheque and payment. The payment's own date is used just
    // to describe it in messages.
    const TDateTime date = TDateTime::FromQDate(Context->GetCutOffDate());
    bool written = false;
    int counter = 0;
    for (const Payment& p : payments) {
        // One without a number of its own takes one of the cut-off series; the payments after
        // the date settling it find it by the old payment.
        const QString number = p.number.isEmpty() ? MakeCutOffNumber(QStringLiteral("APCheq"), QStringLiteral("SequenceNo"), counter) : p.number;
        // A payment without a number is named in messages by its date, vendor and bank, since the
        // number made up for it would not be found in the old file.
        const QString name = p.number.isEmpty() ? UnnumberedName(p.date, p.vendor, p.bank) : p.number;
        const bool saved = WriteDocument(CutOffText::STR_KIND_PURCHASE_PAYMENT, name, [&] {
            // The same module serves every payment, so each one starts by opening a new document
            // with -1.
            dm.OpenCheque(-1);
            dm.EnteredSequenceNo = number;
            dm.SetVendorID(p.vendor);
            dm.SetChequeDate(date);
            dm.SetPaymentDate(date);
            dm.SetBankAccount(p.bank);
            if (!p.chequeNo.isEmpty())
                dm.SetChequeNo(p.chequeNo);
            if (!p.payee.isEmpty())
                dm.SetPayee(p.payee);
            dm.SetDescription(p.description);
            if (p.templateId > 0)
                dm.SetTemplateID(p.templateId);
            if (p.dept > 0)
                dm.SetDeptID(p.dept);
            if (p.project > 0)
                dm.SetProjectID(p.project);
            // A rate of zero or below is never written, and 1 is left to the module.
            if (p.rate.Raw() > 0 && p.rate != Currency(1))
                dm.SetRate(p.rate);
            for (const OrderRow& o : p.orders) {
                // The aggregate gives a row even when no order matches, with 0 standing for none.
                // If the vendor has several orders of that number, the highest id is taken.
                const int order = SelectInteger(q, QStringLiteral("select coalesce(max(POId), 0) from PO where PONo = ? and VendorId = ?"),
                                                {o.orderNo, p.vendor});
                q.Close();
                // Without its order the money would be nobody's down payment.
                if (order <= 0)
                    throw Exception(Format(CutOffText::STR_NOT_FOUND.Text(),
                                           {QStringLiteral("%1 '%2'").arg(CutOffText::STR_KIND_PURCHASE_ORDER.Text(), o.orderNo)}));
                dm.SetOrderDownPayment(order, o.left, o.account);
            }
            dm.SaveCheque();
        });
        if (saved) {
            // Maps the old payment's id to the new one, for payments that have no number to be
            // found by. The module still holds the cheque just saved.
            Context->CopiedPurchasePayments.insert(p.id, dm.Header().ChequeID);
            written = true;
        }
        Context->StepProgress();
    }
    return written;
}

// ------------------------------------------------------------------ bills with expenses charged on

void TImport_PIExpense::GetSourceSQL(QString& sql, QVariantList& values)
{
    // Takes bills by the date that charged expenses on to another vendor and had no expense bill
    // by then. Where one had already arrived, the matter is closed and the bill need not be
    // carried for it.
    sql = QStringLiteral("select a.APInvoiceId from APInv a where a.ShipVendId is not null and a.InvoiceDate < ? and a.Posted = 1 and "
                         "exists(select 1 from APInvDet e where e.APInvoiceId = a.APInvoiceId and e.ChargeToVendor = 1) and not exists("
                         "select 1 from APInv m where m.ExpensesOfBillId = a.APInvoiceId and m.InvoiceDate < ?) order by a.APInvoiceId");
    // The same bound serves for the bill itself and for the expense bill that must not exist yet.
    const QDate next = DayAfter(Context->GetCutOffDate());
    values = {next, next};
}

// Carries such a bill with its goods and charged expenses, so that the expense bill still to come
// has something to refer to. An opening-balance line then offsets the amount, because the goods
// and charges must not change what the vendor is owed.
bool TImport_PIExpense::ImportRows(TIBSQL& source)
{
    const std::vector<int> ids = cutoffpurchase::SourceIds(source);
    if (ids.empty())
        return false;
    const QDate date = Context->GetCutOffDate();
    TIBSQL& q = Context->NewSQL();
    EnsureOpeningBalanceItem(q, false);
    q.Close();
    TOldStatement lookup(*Context);
    TIBSQL& old = lookup.q;
    const std::vector<TOldInvoice> headers = ReadOldInvoices(old, ids);
    TdmAPInvoice dm(nullptr, false, Context->UserID, &Context->NewTransaction(), &Context->NewDatabase());
    dm.SetIsCutOff(true);
    dm.IsRegisterEvent = false;
    dm.ConnectDatabase();
    bool written = false;
    for (const TOldInvoice& h : headers) {
        // Just the rows charged to a vendor are taken; the bill's other expenses have no later
        // bill waiting for them.
        const std::vector<TOldExpense> charged = ReadExpenses(
            old, QStringLiteral("select * from APInvDet where APInvoiceId = ? and ChargeToVendor = 1 order by Seq"), {h.Id});
        // The goods the expenses were charged on come in with them, at the cost they had; the
        // item balances make up the rest of the stock at the date.
        std::vector<TOldItemLine> goods = ReadItemLines(old, h.Id);
        // Lines from receipts and down-payment lines are taken out, which leaves the goods the
        // bill itself brought in.
        goods.erase(std::remove_if(goods.begin(), goods.end(), [](const TOldItemLine& l) { return l.RIID > 0 || l.ItemNo == QLatin1String("-1"); }),
                    goods.end());
        // Another step may have carried this bill already for what it still owed. Looked up before
        // the write, because it decides whether the copy is opened or made new.
        const int present = NewInvoiceId(q, h.Number, h.Vendor, true);
        const bool ok = WriteDocument(CutOffText::STR_KIND_PURCHASE_INVOICE, h.Number, [&] {
            // Zero for a bill made new, which is to owe nothing; for an existing copy it becomes
            // what that copy owes before the rows are added.
            Currency owes;
            // It owes nothing and is printed by no one: what it lacks of the original is no news.
            QStringList none;
            if (present > 0) {
                // Carried for what it owes: the goods and charged rows join the copy, which owes as
                // it did.
                dm.OpenInvoice(present);
                dm.Recompute();
                owes = dm.Header().Owing;
            } else {
                // Written without tax, with the cut-off date as the earliest date. The switches
                // after it also clear the tax settings the header brought along.
                WriteInvoiceHeader(dm, h, date, true, false, none);
                dm.SetInvoiceIsTaxable(false);
                dm.SetTaxes(0, 0);
            }
            dm.SetChargedVendorID(h.ShipVendor);
            // Each line is taken by value because its tax codes and job are cleared for the copy.
            // The list itself stays as read.
            for (TOldItemLine l : goods) {
                l.TaxCodes.clear();
                l.Job = 0;
                const int i = dm.AppendLine(l.ItemNo);
                FillItemLine(*Context, dm, i, l, false, none);
            }
            WriteExpenses(dm, charged);
            dm.Recompute();
            // The difference the new rows made is taken off again. A copy that owed 40 and now
            // owes 390 gets a line of -350 and owes 40 as before.
            const Currency more = dm.Header().Owing - owes;
            if (more.Raw() != 0)
                cutoffpurchase::AppendOpeningLine(dm, -more);
            dm.Recompute();
            dm.SaveInvoice();
        });
        // A bill that was already there is not reported again; this step made no new invoice for
        // its vendor.
        if (ok && present <= 0)
            RememberInvoice(h.Vendor);
        written |= ok;
        Context->StepProgress();
    }
    return written;
}

// ------------------------------------------------------------------ expense bills of later bills

void TImport_ImpAfterFwdB4::GetSourceSQL(QString& sql, QVariantList& values)
{
    // Picks the opposite case: the expense bill is dated by the cut-off and the bill it belongs to
    // after it, so the two would otherwise end up in different files.
    sql = QStringLiteral("select a.APInvoiceId from APInv a join APInv m on m.APInvoiceId = a.ExpensesOfBillId where a.InvoiceDate < ? and "
                         "a.Posted = 1 and m.InvoiceDate > ? order by a.APInvoiceId");
    const QDate date = Context->GetCutOffDate();
    values = {DayAfter(date), date};
}

bool TImport_ImpAfterFwdB4::ImportRows(TIBSQL& source)
{
    const std::vector<int> ids = cutoffpurchase::SourceIds(source);
    if (ids.empty())
        return false;
    const QDate date = Context->GetCutOffDate();
    TIBSQL& q = Context->NewSQL();
    EnsureOpeningBalanceItem(q, false);
    q.Close();
    TOldStatement lookup(*Context);
    TIBSQL& old = lookup.q;
    const std::vector<TOldInvoice> headers = ReadOldInvoices(old, ids);
    TdmAPInvoice dm(nullptr, false, Context->UserID, &Context->NewTransaction(), &Context->NewDatabase());
    dm.SetIsCutOff(true);
    dm.IsRegisterEvent = false;
    dm.ConnectDatabase();
    int counter = 0;
    bool written = false;
    for (const TOldInvoice& h : headers) {
        QString billNo;
        int billVendor = 0;
        ExecSQLValues(old, QStringLiteral("select InvoiceNo, VendorId from APInv where APInvoiceId = ?"), {h.ExpensesOfBill});
        if (!old.Eof()) {
            billNo = cutoffpurchase::Text(old, 0);
            billVendor = cutoffpurchase::Integer(old, 1);
        }
        old.Close();
        // The rows of this bill on accounts the charged bill charged on.
        const std::vector<TOldExpense> rows = ReadExpenses(
            old, QStringLiteral("select d.* from APInvDet d where d.APInvoiceId = ? and exists(select 1 from APInvDet m where m.APInvoiceId = ? "
                                "and m.GLAccount = d.GLAccount and m.AllocToItemCost = 1 and m.ChargeToVendor = 1) order by d.Seq"),
            {h.Id, h.ExpensesOfBill});
        // Kept so that a failed document gives its number back for the next one.
        const int counterBefore = counter;
        const QString number = MakeCutOffNumber(QStringLiteral("APInv"), QStringLiteral("SequenceNo"), counter, QStringLiteral("and Posted = 1"));
        QStringList missing;
        const bool ok = WriteDocument(CutOffText::STR_KIND_PURCHASE_INVOICE, number, [&] {
            missing.clear();
            // A separate header takes the cut-off number, and the original's keeps its own. The
            // other fields are the same in both.
            TOldInvoice copy = h;
            copy.Number = number;
            copy.Sequence = number;
            WriteInvoiceHeader(dm, copy, date, true, false, missing);
            // The old taxes are not repeated, because the copy stands for the expenses and not for
            // a debt.
            dm.SetInvoiceIsTaxable(false);
            dm.SetTaxes(0, 0);
            if (NewInvoiceId(q, billNo, billVendor, true) > 0) {
                dm.SetExpensesOfBill(billNo, h.ExpensesOfBillAccount);
                dm.SetExpensesJournalDateType(h.ExpensesDateType);
            } else {
                missing << Format(CutOffText::STR_LINK_NOT_FOUND.Text(), {CutOffText::STR_KIND_PURCHASE_INVOICE.Text(), billNo, QStringLiteral("-")});
            }
            // Without matching rows the bill gets an opening-balance line of zero, so it is not
            // saved without any line.
            if (rows.empty())
                cutoffpurchase::AppendOpeningLine(dm, Currency());
            WriteExpenses(dm, rows);
            // Must follow the expenses, since the line it adds is the exact opposite of what they
            // make the bill owe.
            OwingNothing(dm);
            dm.SaveInvoice();
        });
        if (!ok)
            counter = counterBefore;
        for (const QString& m : missing)
            LogWarning(Format(CutOffText::STR_LOG_LINE.Text(), {CutOffText::STR_KIND_PURCHASE_INVOICE.Text(), number, m}));
        written |= ok;
        Context->StepProgress();
    }
    return written;
}

// ------------------------------------------------------------------ purchase returns after the date

void TImport_PRAfter::GetSourceSQL(QString& sql, QVariantList& values)
{
    // The step's WithoutInvoice setting splits the returns into those made against an invoice and
    // those without one. Both go by date and then id, so earlier returns are written first.
    sql = QStringLiteral("select APReturnId from APReturn where InvoiceDate > ? and coalesce(WithoutPI, 0) = ? order by InvoiceDate, APReturnId");
    values = {Context->GetCutOffDate(), WithoutInvoice};
}

// Rebuilds each return against the copy of the document it returned, or without an invoice when
// that document was settled before the date. The old file is read in full before the callback,
// where the saved amount must match the original exactly or the return is refused.
bool TImport_PRAfter::ImportRows(TIBSQL& source)
{
    const std::vector<int> ids = cutoffpurchase::SourceIds(source);
    if (ids.empty())
        return false;
    const QDate date = Context->GetCutOffDate();
    TOldStatement lookup(*Context);
    TIBSQL& old = lookup.q;
    TIBSQL& q = Context->NewSQL();
    // The old return's header with the fields of the returned document. Account and rates are
    // those of that document and are needed where the copy has no invoice to take them from.
    struct Header {
        int id = 0;
        QString number;
        int vendor = 0, templateId = 0, warehouse = 0;
        bool withoutPI = false, taxable = false, inclusive = false;
        QString invoiceNo;  // the returned document's number
        bool invoicePosted = true;
        int invoiceId = 0;
        TDateTime invoiceDate;  // the returned document's date
        QString description, taxNo, account;
        TDateTime date, taxDate, sspDate;
        Currency rate, fiscalRate, amount;
    };
    // One line of the old return. invoiceSeq is the number of the invoice line it went back from,
    // which is why copied invoices keep their old line numbers.
    struct Line {
        int seq = 0, invoiceSeq = 0, warehouse = 0, dept = 0, project = 0, job = 0, hist = 0;
        QString item, description, unit, taxCodes;
        Currency quantity, ratio, price;
        std::array<QString, 10> reserved;
    };
    bool written = false;
    TdmDebitMemo dm(nullptr, -1, Context->UserID, &Context->NewTransaction(), &Context->NewDatabase());
    dm.OnConfirmReturnAll = [] { return false; };
    dm.ConnectDatabase();
    // What the old file let go back (without an invoice, or beyond the lines of the copy that
    // carries an invoice owing at the date) goes back in the new one too.
    dm.AllowReturnsBeyondInvoices();
    for (int id : ids) {
        Header h;
        // The left join still gives a row for a return whose invoice id leads nowhere. The LINK_
        // names keep the invoice's number, rates and date apart from the return's own.
        ExecSQLValues(old, QStringLiteral("select r.*, i.InvoiceNo LINK_INVOICENO, i.Posted LINK_POSTED, i.APAccount LINK_APACCOUNT, "
                                          "i.Rate LINK_RATE, i.FiscalRate LINK_FISCALRATE, i.InvoiceDate LINK_INVOICEDATE from APReturn r left join APInv i on "
                                          "i.APInvoiceId = r.APInvoiceId where r.APReturnId = ?"),
                      {id});
        // A return that cannot be read is passed over, with the statement closed so that the next
        // one can use it.
        if (old.Eof()) {
            old.Close();
            continue;
        }
        h.id = id;
        h.number = TextByName(old, "INVOICENO");
        h.vendor = IntOf(old, "VENDORID");
        h.templateId = IntOf(old, "TEMPLATEID");
        h.warehouse = IntOf(old, "WAREHOUSEID");
        h.withoutPI = IntOf(old, "WITHOUTPI") == 1;
        h.taxable = FlagByName(old, QStringLiteral("ISTAXABLE"));
        h.inclusive = FlagByName(old, QStringLiteral("INCLUSIVETAX"));
        h.invoiceId = IntOf(old, "APINVOICEID");
        h.invoiceNo = TextByName(old, "LINK_INVOICENO");
        h.invoicePosted = IntOf(old, "LINK_POSTED") == 1;
        h.invoiceDate = DateOf(old, "LINK_INVOICEDATE");
        h.account = TextByName(old, "LINK_APACCOUNT");
        h.rate = RateByName(old, QStringLiteral("LINK_RATE"));
        h.fiscalRate = RateByName(old, QStringLiteral("LINK_FISCALRATE"));
        h.description = old.FieldByName(QStringLiteral("DESCRIPTION")).IsNull() ? QString() : old.FieldByName(QStringLiteral("DESCRIPTION")).AsString();
        h.taxNo = TextByName(old, "TAXNO");
        h.date = DateOf(old, "INVOICEDATE");
        h.taxDate = DateOf(old, "TAXDATE");
        h.sspDate = DateOf(old, "SSPDATE");
        h.amount = CurOf(old, "INVOICEAMOUNT");
        old.Close();
        std::vector<Line> lines;
        for (ExecSQLValues(old, QStringLiteral("select * from APRetDet where APReturnId = ? order by Seq"), {id}); !old.Eof(); old.Next()) {
            Line l;
            l.seq = IntOf(old, "SEQ");
            l.invoiceSeq = IntOf(old, "INVOICESEQ");
            l.warehouse = IntOf(old, "WAREHOUSEID");
            l.dept = IntOf(old, "DEPTID");
            l.project = IntOf(old, "PROJECTID");
            l.job = IntOf(old, "JOBID");
            l.hist = IntOf(old, "ITEMHISTID");
            l.item = TextByName(old, "ITEMNO");
            l.description = old.FieldByName(QStringLiteral("ITEMDESCRIPTION")).IsNull() ? QString()
                                                                                      : old.FieldByName(QStringLiteral("ITEMDESCRIPTION")).AsString();
            l.unit = TextByName(old, "ITEMUNIT");
            l.ratio = RateByName(old, QStringLiteral("UNITRATIO"));
            l.taxCodes = TextByName(old, "TAXCODES");
            l.quantity = CurOf(old, "QUANTITY");
            l.price = CurOf(old, "BRUTOUNITPRICE");
            for (int k = 0; k < 10; ++k) {
                const TIBSQLField& f = old.FieldByName(QStringLiteral("ITEMRESERVED%1").arg(k + 1));
                l.reserved[size_t(k)] = f.IsNull() ? QString() : f.AsString();
            }
            lines.push_back(l);
        }
        old.Close();
        // Index for index with lines, and read before the write so that the callback needs nothing
        // from the old file.
        std::vector<cutoffpurchase::TSerials> serials;
        for (const Line& l : lines)
            serials.push_back(cutoffpurchase::ReadSerials(old, l.hist));
        // The returned document's copy; one the new file lacks that owed nothing at the date was
        // settled before it (the return goes without invoice, remembering its number). One dated
        // after the date the run copies whole: without its copy (refused) the return is refused too.
        int invoice = 0;
        QString remembered;
        bool warn = false, sourceGone = false;
        // Three outcomes follow. With a copy, the return goes against it. Without one, a document
        // dated after the cut-off makes the return fail. An earlier document lets the return go
        // without invoice, with a warning if something was still owed on it at the date.
        if (!h.withoutPI && h.invoiceId > 0) {
            invoice = NewInvoiceId(q, h.invoiceNo, h.vendor, h.invoicePosted);
            if (invoice <= 0 && h.invoiceDate.Value() > 0 && h.invoiceDate.ToQDate() > date) {
                // Just noted here and thrown inside the callback, so that the failure is handled
                // as one of this return.
                sourceGone = true;
            } else if (invoice <= 0) {
                Currency owing, owingDC;
                OwingAt(old, date, h.invoiceId, owing, owingDC);
                // Either figure is enough: an invoice that was paid but still had a difference in
                // the second one counts as not settled.
                warn = owing.Raw() != 0 || owingDC.Raw() != 0;
                if (!warn)
                    remembered = h.invoiceNo;
            }
        }
        // A return without invoice keeps the number of the invoice it made in the old file.
        QString madeNo;
        // Here the invoice id is that of an invoice the return itself made, not of one it
        // returned.
        if (h.withoutPI && h.invoiceId > 0)
            madeNo = h.invoiceNo;
        QStringList missing;
        const bool ok = WriteDocument(CutOffText::STR_KIND_PURCHASE_RETURN, h.number, [&] {
            missing.clear();
            if (sourceGone)
                throw Exception(Format(CutOffText::STR_NOT_FOUND.Text(),
                                       {QStringLiteral("%1 '%2'").arg((h.invoicePosted ? CutOffText::STR_KIND_PURCHASE_INVOICE
                                                                                       : CutOffText::STR_KIND_RECEIVE_ITEMS).Text(),
                                                                      h.invoiceNo)}));
            dm.OpenReturn(-1);
            dm.EnteredNo = h.number;
            dm.SetVendorID(h.vendor);
            // With an invoice the return is tied to its copy and none of account, rates and tax
            // switches is set by hand. Without one they are taken from the old documents.
            if (invoice > 0) {
                dm.SetInvoiceID(invoice);
            } else {
                dm.SetWithoutInvoice(true);
                // At most one of the two is filled: madeNo needs a return without invoice, and
                // remembered one that had an invoice.
                dm.InvNoNone = !madeNo.isEmpty() ? madeNo : remembered;
                if (!h.account.isEmpty())
                    dm.SetAPAccount(h.account);
                if (h.rate != Currency(1))
                    dm.SetRate(h.rate);
                if (h.fiscalRate != Currency(1))
                    dm.SetFiscalRate(h.fiscalRate);
            }
            if (h.templateId > 0)
                dm.SetTemplateID(h.templateId);
            dm.SetInvoiceDate(h.date);
            if (h.warehouse > 0)
                dm.SetWarehouseID(h.warehouse);
            if (invoice <= 0) {
                dm.SetIsTaxable(h.taxable);
                dm.SetInclusiveTax(h.inclusive);
            }
            dm.SetDescription(h.description);
            if (h.taxDate.Value() > 0)
                dm.SetTaxDate(h.taxDate);
            if (h.sspDate.Value() > 0)
                dm.SetSSPDate(h.sspDate);
            if (!h.taxNo.isEmpty())
                dm.SetTaxNo(h.taxNo);
            for (size_t k = 0; k < lines.size(); ++k) {
                const Line& l = lines[k];
                // The line of the copy it went back from; the copy of an invoice owing at the date
                // holds what it owed, not the goods, and the line goes back against the invoice alone.
                bool fromSource = false;
                if (invoice > 0 && l.invoiceSeq > 0) {
                    // The line is trusted as the source only if it exists in the copy and holds
                    // the same item. Otherwise it is added by item, still within a return against
                    // that invoice, and the missing link is reported.
                    ExecSQLValues(q, QStringLiteral("select ItemNo from APItmDet where APInvoiceId = ? and Seq = ?"), {invoice, l.invoiceSeq});
                    fromSource = !q.Eof() && cutoffpurchase::Text(q, 0) == l.item;
                    q.Close();
                    if (!fromSource)
                        missing << Format(CutOffText::STR_LINK_NOT_FOUND.Text(), {CutOffText::STR_KIND_PURCHASE_INVOICE.Text(), h.invoiceNo,
                                                                                  QString::number(l.invoiceSeq)});
                }
                const int i = fromSource ? dm.AddSourceLine(l.invoiceSeq) : dm.AppendLine(l.item);
                // The module has to end up with the item that was returned; if it does not, the
                // whole return is refused.
                if (dm.Line(i).ItemNo != l.item)
                    throw Exception(Format(CutOffText::STR_LINK_NOT_FOUND.Text(), {CutOffText::STR_KIND_PURCHASE_INVOICE.Text(), h.invoiceNo,
                                                                                   QString::number(l.invoiceSeq)}));
                if (!l.unit.isEmpty() && dm.Line(i).ItemUnit != l.unit) {
                    FitItemUnit(*Context, l.item, l.unit, l.ratio);
                    dm.SetLineUnit(i, l.unit);
                }
                dm.SetLineQuantity(i, l.quantity);
                // A line taken from the invoice keeps the price the module gave it, and likewise
                // its tax codes. If that differs from the old return, the comparison of amounts
                // after the save shows it.
                if (!fromSource)
                    dm.SetLinePrice(i, l.price);
                if (!l.description.isEmpty())
                    dm.SetLineDescription(i, l.description);
                if (!fromSource && dm.Line(i).TaxCodes.trimmed() != l.taxCodes)
                    dm.SetLineTaxCodes(i, l.taxCodes);
                if (l.warehouse > 0)
                    dm.SetLineWarehouseID(i, l.warehouse);
                if (l.dept > 0)
                    dm.SetLineDeptID(i, l.dept);
                if (l.project > 0)
                    dm.SetLineProjectID(i, l.project);
                cutoffpurchase::OptionalJob(*Context, dm, i, l.job, l.seq, missing);
                for (int r = 0; r < 10; ++r)
                    if (!l.reserved[size_t(r)].isEmpty())
                        dm.SetLineReserved(i, r, l.reserved[size_t(r)]);
                if (!serials[k].Empty())
                    dm.SetLineSerialNumbers(i, serials[k].Numbers, serials[k].Quantities);
            }
            dm.Recompute();
            dm.SaveReturn();
            const int newId = dm.Header().APReturnID;
            // The copy stands for the original or not at all.
            ExecSQLValues(q, QStringLiteral("select coalesce(InvoiceAmount, 0) from APReturn where APReturnId = ?"), {newId});
            const Currency amount = q.Eof() ? Currency() : q.Fields(0).AsCurrency();
            q.Close();
            // Compared without tolerance. The message has a dash in place of the tax figures,
            // because just the total is checked here.
            if (amount != h.amount)
                throw Exception(Format(CutOffText::STR_COPY_DIFFERS.Text(), {Amount(amount), QStringLiteral("-"), Amount(h.amount), QStringLiteral("-")}));
        });
        if (ok) {
            // Put before the line warnings, since it explains why the return stands without its
            // invoice.
            if (warn)
                missing.prepend(Format(CutOffText::STR_NOT_FOUND.Text(), {CutOffText::STR_INVOICE_NO.Text()}) + QLatin1Char(' ') + h.invoiceNo);
            for (const QString& m : missing)
                LogWarning(Format(CutOffText::STR_LOG_LINE.Text(), {CutOffText::STR_KIND_PURCHASE_RETURN.Text(), h.number, m}));
        }
        written |= ok;
        Context->StepProgress();
    }
    return written;
}

// Opens and saves again each return after the date once the stock of the new file is complete.
// Each is written on its own, so a refusal leaves the others untouched.
void TImport_PRResave::Execute()
{
    TIBSQL& q = Context->NewSQL();
    struct Return { int id; QString number; };
    std::vector<Return> returns;
    // The list is read to its end before the loop, as the loop writes to the same table. Going by
    // date and id has earlier returns costed before later ones.
    for (ExecSQLValues(q, QStringLiteral("select APReturnId, InvoiceNo from APReturn where InvoiceDate > ? order by InvoiceDate, APReturnId"),
                       {Context->GetCutOffDate()});
         !q.Eof(); q.Next())
        returns.push_back({q.Fields(0).AsInteger(), cutoffpurchase::Text(q, 1)});
    q.Close();
    if (returns.empty())
        return;
    TdmDebitMemo dm(nullptr, -1, Context->UserID, &Context->NewTransaction(), &Context->NewDatabase());
    dm.ConnectDatabase();
    // Needed here as in the first save: a return that was let through beyond its invoice would
    // otherwise be refused the second time.
    dm.AllowReturnsBeyondInvoices();
    for (const Return& r : returns) {
        // A return the new file refuses to save again is not costed against its stock: an error
        // of the run naming it, the return left as first saved, nothing of the second save kept.
        WriteDocument(CutOffText::STR_KIND_PURCHASE_RETURN, r.number, [&] {
            dm.OpenReturn(r.id);
            // Saved as it stands: what goes back is costed at the stock the new file holds now.
            dm.SetDescription(dm.Header().Description);
            dm.SaveReturn();
        });
        Context->StepProgress();
    }
    Finish(true);
}

// ------------------------------------------------------------------ settlement payments

void CutOffSettleVendor(TImportTx& step, TReffCutOff& context, int vendor, bool fiscal, const std::vector<TCutOffSettlementRow>& rows,
                        int& counter, bool withDescription)
{
    // Sorts the rows by sign. A copy that owes 100 where the original owed 60 has a difference of
    // 40 and is settled; one that owes less is logged as an error, since a payment cannot raise a
    // debt; zero needs nothing.
    std::vector<TCutOffSettlementRow> differences;
    for (const TCutOffSettlementRow& r : rows) {
        if (r.Difference.Raw() < 0)
            step.LogError(Format(CutOffText::STR_LOG_LINE.Text(), {CutOffText::STR_KIND_PURCHASE_INVOICE.Text(), r.InvoiceNo,
                                                                   Format(CutOffText::STR_OWES_LESS.Text(), {Amount(-r.Difference)})}));
        else if (r.Difference.Raw() > 0)
            differences.push_back(r);
    }
    if (differences.empty())
        return;
    TIBSQL& q = context.NewSQL();
    ExecSQLValues(q, QStringLiteral("select coalesce(CurrencyId, 0) from PersonData where Id = ?"), {vendor});
    // A vendor without a row or a currency is treated as one of the home currency.
    const int currency = q.Eof() || q.Fields(0).AsInteger() <= 0 ? context.HomeCurrencyId : q.Fields(0).AsInteger();
    q.Close();
    // The account that takes the other side of every discount below.
    const QString equity = GetOpeningBalanceEquity(q);
    q.Close();
    const int counterBefore = counter;
    const QString number = step.MakeCutOffNumber(QStringLiteral("APCheq"), QStringLiteral("SequenceNo"), counter);
    TdmAPCheque dm(nullptr, &context.NewDatabase(), &context.NewTransaction(), -1, context.UserID);
    dm.UseBankNumbering = false;
    dm.IsRegisterEvent = false;
    dm.ConnectDatabase();
    const QDate date = context.GetCutOffDate();
    const bool ok = step.WriteDocument(CutOffText::STR_KIND_PURCHASE_PAYMENT, number, [&] {
        dm.OpenCheque(-1);
        dm.EnteredSequenceNo = number;
        dm.SetVendorID(vendor);
        dm.SetChequeDate(TDateTime::FromQDate(date));
        dm.SetPaymentDate(TDateTime::FromQDate(date));
        if (fiscal)
            dm.SetFiscalPayment(true);
        // A fiscal payment settles the tax part and uses an account in home currency; an ordinary
        // one looks for an account in the vendor's currency.
        const QString bank = fiscal ? step.FindCurrencyAccount(context.HomeCurrencyId, context.HomeCurrencyId)
                                    : step.FindCurrencyAccount(currency, context.HomeCurrencyId);
        if (bank.isEmpty())
            throw Exception(CutOffText::STR_NO_BANK_ACCOUNT.Text());
        dm.SetBankAccount(bank);
        // The flag governs more than the text: the exchange rate of a foreign vendor is set just
        // when a description is wanted as well.
        if (!fiscal && currency != context.HomeCurrencyId && withDescription)
            dm.SetRate(step.GetExchangeRate(currency));
        if (withDescription)
            dm.SetDescription(QStringLiteral("CutOff"));
        // Each invoice is settled by a discount of its difference against the equity account, and
        // no paid amount is entered. One payment covers all the vendor's invoices.
        for (const TCutOffSettlementRow& d : differences)
            dm.SetInvoiceDiscounts(d.Invoice, {TAPChequeDiscount{equity, d.Difference, 0, 0}});
        dm.SaveCheque();
    });
    // No payment was kept, so its number can be used by the next.
    if (!ok)
        counter = counterBefore;
}

namespace {

// What each of the vendor's invoices by the date owes in the new file beyond what the invoice of
// the same number owed in the old one (the tax part when fiscal).
std::vector<TCutOffSettlementRow> VendorDifferences(TReffCutOff& context, int vendor, bool fiscal)
{
    const QDate date = context.GetCutOffDate();
    TIBSQL& q = context.NewSQL();
    TIBSQL& old = context.OldSQL();
    std::vector<TCutOffSettlementRow> rows;
    // Takes every posted invoice of the vendor up to and including the cut-off day. Each starts
    // with a difference of zero, which the settlement passes over.
    for (ExecSQLValues(q, QStringLiteral("select APInvoiceId, InvoiceNo from APInv where VendorId = ? and Posted = 1 and InvoiceDate < ? "
                                         "order by InvoiceDate, APInvoiceId"),
                       {vendor, DayAfter(date)});
         !q.Eof(); q.Next())
        rows.push_back({q.Fields(0).AsInteger(), cutoffpurchase::Text(q, 1), Currency()});
    q.Close();
    // Runs after the list is complete and the query closed, because OwingAt uses the same
    // statement.
    for (TCutOffSettlementRow& r : rows) {
        Currency owing, owingDC;
        OwingAt(q, date, r.Invoice, owing, owingDC);
        // A down payment whose old owing was carried in part apart owes with it.
        const int apart = context.PurchaseOwingApart.value(cutoffpurchase::OwingApartKey(vendor, r.InvoiceNo));
        // An invoice without an entry gives 0 and is taken alone. With one, both invoices are
        // compared together with the single debt of the original.
        if (apart > 0) {
            Currency apartOwing, apartOwingDC;
            OwingAt(q, date, apart, apartOwing, apartOwingDC);
            owing += apartOwing;
            owingDC += apartOwingDC;
        }
        const int oldId = NewInvoiceId(old, r.InvoiceNo, vendor, true);
        // Without an old invoice of that number there is nothing to compare, and the difference
        // stays zero.
        if (oldId <= 0)
            continue;
        Currency oldOwing, oldOwingDC;
        OwingAt(old, date, oldId, oldOwing, oldOwingDC);
        // If the copy owes 50, the invoice apart 10 and the original owed 30, the difference is
        // 30.
        r.Difference = fiscal ? owingDC - oldOwingDC : owing - oldOwing;
    }
    return rows;
}

} // namespace

// Reads nothing from the source. It works through the vendor ids held as text in InvoiceList and
// settles each vendor's invoices by the date down to what the old file says they owe.
bool TImport_VP::ImportRows(TIBSQL& source)
{
    (void)source;
    QStringList vendors = *InvoiceList;
    // The list can name a vendor several times, which would settle the same invoices repeatedly.
    // It is thinned out in a copy, so InvoiceList itself keeps its entries.
    vendors.removeDuplicates();
    // One counter for all vendors, so that numbers already taken in this run are not tried again
    // for each.
    int counter = 0;
    for (const QString& text : vendors) {
        const int vendor = text.toInt();
        TIBSQL& q = Context->NewSQL();
        ExecSQLValues(q, QStringLiteral("select coalesce(CurrencyId, 0) from PersonData where Id = ?"), {vendor});
        const int currency = q.Eof() ? Context->HomeCurrencyId : q.Fields(0).AsInteger();
        q.Close();
        CutOffSettleVendor(*this, *Context, vendor, false, VendorDifferences(*Context, vendor, false), counter, false);
        // A foreign vendor is owed its tax in a separate figure and so gets a second, fiscal
        // payment. The differences for it are worked out after the first payment is saved.
        if (currency > 0 && currency != Context->HomeCurrencyId)
            CutOffSettleVendor(*this, *Context, vendor, true, VendorDifferences(*Context, vendor, true), counter, false);
        Context->StepProgress();
    }
    return true;
}

// Picks bills dated after the cut-off that had a return or a payment by that day. Those earlier
// documents are not carried with the bill, so its copy would owe too much.
void TImport_PIAfterVPBefore::GetSourceSQL(QString& sql, QVariantList& values)
{
    sql = QStringLiteral("select a.APInvoiceId, a.InvoiceNo, a.VendorId, a.InvoiceDate from APInv a where a.InvoiceDate > ? and a.Posted = 1 "
                         "and (exists(select 1 from APReturn r where r.InvoiceDate < ? and r.APInvoiceId = a.APInvoiceId) or exists("
                         "select 1 from APCheq c join APInvChq i on c.ChequeId = i.ChequeId where i.APInvoiceId = a.APInvoiceId and "
                         "coalesce(c.ChequeDate, c.PaymentDate) < ?)) order by a.APInvoiceId");
    const QDate date = Context->GetCutOffDate();
    values = {date, DayAfter(date), DayAfter(date)};
}

// Brings the copy of such a bill down to what the original owed, by a settlement payment dated at
// the cut-off. The copies of the later bills must be in the new file by then.
bool TImport_PIAfterVPBefore::ImportRows(TIBSQL& source)
{
    struct Row { int id; QString number; int vendor; QDate date; };
    std::vector<Row> rows;
    for (; !source.Eof(); source.Next())
        rows.push_back({source.Fields(0).AsInteger(), cutoffpurchase::Text(source, 1), source.Fields(2).AsInteger(),
                        source.Fields(3).AsDateTime().ToQDate()});
    source.Close();
    TIBSQL& q = Context->NewSQL();
    TIBSQL& old = Context->OldSQL();
    int counter = 0;
    bool written = false;
    for (const Row& r : rows) {
        // A bill that was not copied has nothing to settle and is passed over.
        const int copy = NewInvoiceId(q, r.number, r.vendor, true);
        if (copy <= 0)
            continue;
        // Owing as of the bill's own date: what was paid and returned of it by the cut-off date
        // stayed behind in the old file; what came after the date is in both files alike.
        Currency owing, owingDC, oldOwing, oldOwingDC;
        OwingAt(q, r.date, copy, owing, owingDC);
        OwingAt(old, r.date, r.id, oldOwing, oldOwingDC);
        // For a bill of 100 with 30 paid before the cut-off, the original owes 70 and the copy
        // 100, so 30 is settled. A negative difference is logged by the settlement and not paid.
        if (owing != oldOwing) {
            CutOffSettleVendor(*this, *Context, r.vendor, false, {{copy, r.number, owing - oldOwing}}, counter, true);
            written = true;
        }
        // The second figure is settled by itself as a fiscal payment, and the shared counter keeps
        // its number apart from that of the first.
        if (owingDC != oldOwingDC) {
            CutOffSettleVendor(*this, *Context, r.vendor, true, {{copy, r.number, owingDC - oldOwingDC}}, counter, true);
            written = true;
        }
        Context->StepProgress();
    }
    return written;
}
