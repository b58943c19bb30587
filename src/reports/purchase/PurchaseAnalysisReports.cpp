/*
 * Builds the definitions of the purchase analysis reports: open orders and requisitions, line
 * histories, down payments, purchases by item and vendor, expenses and returns. Each DefineReport
 * runs its base class first and then adds tables with their filters and joins, used columns,
 * groups and totals to the definition tree, mostly through the small helpers below. Dates are
 * written as the placeholders PARAMDATE1 and PARAMDATE2, so a definition holds no actual dates.
 * Order matters throughout: a joined procedure takes its arguments from tables added before it,
 * and the order of the Group calls is the order of nesting. The three reports with period columns
 * do a second step in PrepareRelatedTables, where the per-period procedures are joined.
 */
#include "reports/purchase/PurchaseAnalysisReports.h"

#include "core/UserPrivilage.h"
#include "core/UtilityPeriod.h"
#include "reports/framework/ReportSplitColumns.h"
#include "reports/inventory/InventoryReportObjects.h"
#include "reports/purchase/PurchaseAnalysisObjects.h"
#include "reports/purchase/PurchaseAnalysisText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <optional>

namespace PATxt = PurchaseAnalysisText;

namespace {

// Fills a filter or join with both period placeholders; the format needs exactly two %s, start
// date first. Dates("(%s, %s)") gives "(PARAMDATE1, PARAMDATE2)": the names of the parameters, not
// their values.
QString Dates(const char* format)
{
    return Format(QLatin1String(format), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")});
}

// The counterpart of Dates for cut-off reports, which know one date only; the format holds a
// single %s and PARAMDATE2 is not mentioned.
QString AsOf(const char* format) { return Format(QLatin1String(format), {QStringLiteral("PARAMDATE1")}); }

// The filter comes before the join in the arguments, and either may be empty. A filter starts with
// "AND" because it continues a condition; a join for a procedure starts with its argument list,
// followed by the ON clause.
TRptNode Table(TNvxReport& r, const char* name, const QString& filter, const QString& join, const char* alias = nullptr)
{
    TRptNode t = r.AddRelatedTable(QLatin1String(name), QString(), filter, join);
    // Written only when the table is read under another name. Filters, joins and column aliases
    // must then use that name instead of the table's own.
    if (alias)
        t.SetText("ALIASTABLENAME", QLatin1String(alias));
    return t;
}

// A hidden column is still part of the definition, so custom expressions, group bands, filters and
// scripts can refer to it without it taking a place in the rows.
TRptNode Hidden(TNvxReport& r, const char* alias) { return r.AddUsedColumn(QLatin1String(alias), false); }
TRptNode Shown(TNvxReport& r, const char* alias) { return r.AddUsedColumn(QLatin1String(alias), true); }

void Columns(TNvxReport& r, std::initializer_list<const char*> shown)
{
    // The columns are added in the order of the list, so reordering a caller's list reorders the
    // definition.
    for (const char* a : shown)
        Shown(r, a);
}

// A group with the flags named; a flag left unnamed keeps the default of a new group (the
// header and footer follow REPORTGROUPS/VISIBLE).
TRptNode Group(TNvxReport& r, const char* alias, const char* order = "ASC", std::optional<bool> header = {},
               std::optional<bool> footer = {}, bool underline = false)
{
    // Read at the moment of the call, so a later change of REPORTGROUPS/VISIBLE does not reach
    // groups already added. Example: Group(r, "PO.PODATE", "ASC", false) switches the header off
    // for good, while the footer takes the value of this flag.
    const bool visible = r.Definition().Child("REPORTGROUPS").Flag("VISIBLE");
    return r.AddReportGroup(QLatin1String(alias), QLatin1String(order), header.value_or(visible), footer.value_or(visible), underline,
                            false, QString(), QString());
}

// Names the columns printed in a group's band, after those it already has. They need not be among
// the used columns: the open orders by vendor print PO_VENDORID.NAME here without adding it as a
// column.
void GroupColumns(const TRptNode& group, std::initializer_list<const char*> aliases)
{
    for (const char* a : aliases)
        group.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(a));
}

// The call names no group. The reports here place it after the group whose footer is to carry the
// sums and before the next Group call; keep that position when adding a group.
void GroupTotals(TNvxReport& r, std::initializer_list<const char*> aliases)
{
    for (const char* a : aliases)
        r.AddGroupColumnTotal(QLatin1String(a));
}

void NoGrandTotal(TNvxReport& r) { r.Definition().Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false); }

// The open balance of a history line: a carrier column over the line's own quantities.
void BalanceQuantity(TNvxReport& r, const char* quantity, const char* taken)
{
    // Only the taken quantity is added here, as the expression below reads it. The line's full
    // quantity is left to the callers, and all three list it among the columns of their line
    // group.
    Hidden(r, taken);
    const TRptNode c = Hidden(r, "GET_REPORTCUSTOMFIELD.CUSTOMFIELD1");
    // The expression is text with bracketed column names, worked out per row by the report. For an
    // order line it reads "[PODET.QUANTITY]-[PODET.QTYRECV]": 10 ordered and 4 received leave 6.
    c.SetText("CUSTOMVALUE", QStringLiteral("[%1]-[%2]").arg(QLatin1String(quantity), QLatin1String(taken)));
    c.SetText("TITLE", PATxt::CAP_BALANCE_QTY.Text());
}

// Answers false when there is no privilege object, so a report guarded by it stays closed rather
// than open in that case.
bool Right(const char* column)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QLatin1String(column));
}

} // namespace

// ------------------------------------------------------------------ open orders and requisitions

QString TNvxReportOpenPurchaseOrderByVendor::GetReportTitle() { return PATxt::OPEN_PO_VENDOR_TITLE.Text(); }
QString TNvxReportOpenPurchaseOrderByVendor::GetReportDescription() { return PATxt::OPEN_PO_VENDOR_DESC.Text(); }

void TNvxReportOpenPurchaseOrderByVendor::DefineReport()
{
    // The base has to run first, since the calls below add to the definition it sets up. The same
    // holds for the other DefineReport methods here.
    TNvxReportPurchaseOrder::DefineReport();
    // One date only: the report shows the orders dated up to and including the cut-off, however
    // old they are.
    Table(*this, "PO", AsOf("AND PO.PODATE <= %s"), QString());
    // The procedure is called with the order's key, so PO must already be among the tables. The ON
    // clause repeats the key to tie the returned row to its order.
    Table(*this, "GET_OTHERPODATA", QString(), QStringLiteral("(PO.POID) ON PO.POID=GET_OTHERPODATA.POID"));
    Columns(*this, {"PO.PONO", "PO.PODATE", "PO.EXPECTED", "PO.POAMOUNT"});
    // The status test hangs on the column and not on the table, so removing this column from the
    // definition would also remove the restriction to open orders.
    Shown(*this, "GET_OTHERPODATA.STATUS").List("FILTERS").AddLine(QStringLiteral("GET_OTHERPODATA.STATUS in ('2','3')"));
    // Vendors are sorted by number, in descending order, while the band prints the name. Header
    // and footer are forced on, whatever REPORTGROUPS/VISIBLE says, because the vendor's name and
    // total have no other place.
    GroupColumns(Group(*this, "PO_VENDORID.PERSONNO", "DESC", true, true), {"PO_VENDORID.NAME"});
    GroupTotals(*this, {"PO.POAMOUNT"});
    // Inside a vendor's block its orders by date and number, without bands of their own.
    Group(*this, "PO.PODATE", "ASC", false, false);
    Group(*this, "PO.PONO", "ASC", false, false);
    NoGrandTotal(*this);
    // In this file 0 goes with the reports that use PARAMDATE1 alone and 1 with those that use
    // both dates; change it together with AsOf or Dates.
    Definition().SetInteger("OPTIONPARAMDATE", 0);
}

QString TNvxReportOpenPurchaseOrderByItem::GetReportTitle() { return PATxt::OPEN_PO_ITEM_TITLE.Text(); }
QString TNvxReportOpenPurchaseOrderByItem::GetReportDescription() { return PATxt::OPEN_PO_ITEM_DESC.Text(); }

void TNvxReportOpenPurchaseOrderByItem::DefineReport()
{
    TNvxReportPurchaseOrder::DefineReport();
    // The order itself must not be closed, and below each line must also have an open status of
    // its own. An order with one finished and one open line therefore appears with the open line
    // only.
    Table(*this, "PO", AsOf("AND (PO.PODATE <= %s) AND (PO.CLOSED=0)"), QString());
    Table(*this, "GET_OTHERPODATA", QString(), QStringLiteral("(PO.POID) ON PO.POID=GET_OTHERPODATA.POID"));
    Table(*this, "PODET", QString(), QStringLiteral("ON PO.POID=PODET.POID"));
    // This procedure takes the line number first and the order second, the reverse of PO_HISTORY.
    // Both are keys, so swapped arguments would look up another line instead of being noticed.
    Table(*this, "GET_VALUE_PODET", QString(),
          QStringLiteral("(PODET.SEQ, PO.POID) ON PO.POID=GET_VALUE_PODET.POID AND PODET.SEQ=GET_VALUE_PODET.SEQ"));
    Columns(*this, {"PO.PONO", "PO.PODATE", "PODET.QUANTITY", "PODET.QTYRECV", "PODET.ITEMUNIT"});
    // The line's own status decides here, not the order's as in the report by vendor; the filter
    // lives and dies with this column.
    Shown(*this, "GET_VALUE_PODET.STATUSITEM").List("FILTERS").AddLine(QStringLiteral("GET_VALUE_PODET.STATUSITEM in ('2','3')"));
    GroupColumns(Group(*this, "PODET_ITEMNO.ITEMNO"), {"PODET_ITEMNO.ITEMDESCRIPTION"});
    GroupTotals(*this, {"PODET.QUANTITY", "PODET.QTYRECV"});
    // Sorts an item's lines by order date without a header; the footer is left to
    // REPORTGROUPS/VISIBLE.
    Group(*this, "PO.PODATE", "ASC", false);
    NoGrandTotal(*this);
    Definition().SetInteger("OPTIONPARAMDATE", 0);
}

QString TNvxReportOpenRequisitionByItem::GetReportTitle() { return PATxt::OPEN_REQ_ITEM_TITLE.Text(); }
QString TNvxReportOpenRequisitionByItem::GetReportDescription() { return PATxt::OPEN_REQ_ITEM_DESC.Text(); }

void TNvxReportOpenRequisitionByItem::DefineReport()
{
    TNvxReportPurchaseRequisition::DefineReport();
    // The filter hangs on REQUISITION but also tests REQUISITIONDET, which is joined below, so
    // that join cannot be dropped on its own. The test is per line: with 10 requested, a line with
    // 4 ordered stays and a line with 10 ordered disappears, even if the rest of its requisition
    // is still open.
    Table(*this, "REQUISITION", AsOf("AND (REQUISITION.REQDATE <= %s) AND (REQUISITIONDET.QUANTITY > REQUISITIONDET.QTYORDERED)"),
          QString());
    Table(*this, "GET_OTHERREQDATA", QString(), QStringLiteral("(REQUISITION.REQID) ON REQUISITION.REQID=GET_OTHERREQDATA.REQID"));
    Table(*this, "REQUISITIONDET", QString(), QStringLiteral("ON REQUISITION.REQID=REQUISITIONDET.REQID"));
    Columns(*this, {"REQUISITION.REQNO", "REQUISITION.REQDATE", "REQUISITIONDET.QUANTITY", "REQUISITIONDET.QTYORDERED",
                    "REQUISITIONDET.ITEMUNIT", "GET_OTHERREQDATA.STATUS"});
    // Grouping by item brings the open lines of different requisitions together, which is why the
    // requisition's number and date are columns of the rows and not of a band.
    GroupColumns(Group(*this, "REQUISITIONDET_ITEMNO.ITEMNO"), {"REQUISITIONDET_ITEMNO.ITEMDESCRIPTION"});
    GroupTotals(*this, {"REQUISITIONDET.QTYORDERED"});
    Group(*this, "REQUISITION.REQDATE", "ASC", false);
    NoGrandTotal(*this);
    Definition().SetInteger("OPTIONPARAMDATE", 0);
}

// ------------------------------------------------------------------ histories

QString TNvxReportPurchaseOrderHistory::GetReportTitle() { return PATxt::PO_HISTORY_TITLE.Text(); }
QString TNvxReportPurchaseOrderHistory::GetReportDescription() { return PATxt::PO_HISTORY_DESC.Text(); }

void TNvxReportPurchaseOrderHistory::DefineReport()
{
    TNvxReportPurchaseOrder::DefineReport();
    // BETWEEN includes both ends. The period selects the orders by their own date; the receipts
    // and invoices listed under them may be dated later.
    Table(*this, "PO", Dates("AND (PO.PODATE BETWEEN %s AND %s)"), QString());
    Table(*this, "GET_OTHERPODATA", QString(), QStringLiteral("(PO.POID) ON PO.POID=GET_OTHERPODATA.POID"));
    Table(*this, "PODET", QString(), QStringLiteral("ON PO.POID=PODET.POID"));
    Table(*this, "GET_VALUE_PODET", QString(),
          QStringLiteral("(PODET.SEQ, PO.POID) ON PO.POID=GET_VALUE_PODET.POID AND PODET.SEQ=GET_VALUE_PODET.SEQ"));
    // Here the order comes first and the line second. The procedure returns a row per later
    // document, so the columns of the order and its line repeat on each of them and belong in the
    // group bands.
    Table(*this, "PO_HISTORY", QString(), QStringLiteral("(PODET.POID, PODET.SEQ) ON PODET.POID=PO_HISTORY.POID AND PODET.SEQ=PO_HISTORY.SEQ"));
    Columns(*this, {"PO_HISTORY.PROCEEDTYPE", "PO_HISTORY.PROCEEDINVOICENO", "PO_HISTORY.PROCEEDDATE", "PO_HISTORY.PROCEEDQUANTITY"});
    // Must stay together with the CUSTOMFIELD1 entry in the line group below, the one place where
    // the hidden balance is printed.
    BalanceQuantity(*this, "PODET.QUANTITY", "PODET.QTYRECV");
    GroupColumns(Group(*this, "PO.PONO"), {"PO.PONO", "PO.PODATE", "PO_VENDORID.NAME", "GET_OTHERPODATA.STATUS"});
    GroupColumns(Group(*this, "PO_HISTORY.SEQ"),
                 {"PODET_ITEMNO.ITEMNO", "PODET.ITEMOVDESC", "PODET.QUANTITY", "PODET.ITEMUNIT", "GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"});
    GroupTotals(*this, {"PO_HISTORY.PROCEEDQUANTITY"});
    Group(*this, "PO.PODATE", "ASC", false);
    // Puts the documents of one order line in the order of their history IDs.
    Group(*this, "PO_HISTORY.PROCEEDGLHISTID", "ASC", false);
    NoGrandTotal(*this);
    Definition().SetInteger("OPTIONPARAMDATE", 1);
}

QString TNvxReportReceiveItemHistory::GetReportTitle() { return PATxt::RI_HISTORY_TITLE.Text(); }
QString TNvxReportReceiveItemHistory::GetReportDescription() { return PATxt::RI_HISTORY_DESC.Text(); }

void TNvxReportReceiveItemHistory::DefineReport()
{
    TNvxReportReceiveItem::DefineReport();
    // Receipts are rows of APINV, the table the invoices come from too, read here under the name
    // RECEIVEITEM. The filter and every later join and column rely on that name, and POSTED=0 is
    // part of what selects the rows.
    Table(*this, "APINV", Dates("AND RECEIVEITEM.POSTED=0 AND (RECEIVEITEM.INVOICEDATE BETWEEN %s AND %s)"), QString(), "RECEIVEITEM");
    // The alias stands twice, in the join text and as the last argument. The two must agree, or
    // the columns that start with GET_OTHERAPINVDATA_RI would point to a name the query does not
    // have.
    Table(*this, "GET_OTHERAPINVDATA", QString(),
          QStringLiteral("(RECEIVEITEM.APINVOICEID) GET_OTHERAPINVDATA_RI ON RECEIVEITEM.APINVOICEID=GET_OTHERAPINVDATA_RI.APINVOICEID"),
          "GET_OTHERAPINVDATA_RI");
    Table(*this, "APITMDET", QString(), QStringLiteral("ON RECEIVEITEM.APINVOICEID=APITMDET.APINVOICEID"));
    Table(*this, "RI_HISTORY", QString(),
          QStringLiteral("(APITMDET.APINVOICEID, APITMDET.SEQ) ON RI_HISTORY.APINVOICEID=APITMDET.APINVOICEID AND RI_HISTORY.SEQ=APITMDET.SEQ"));
    Columns(*this, {"RI_HISTORY.PROCEEDTYPE", "RI_HISTORY.PROCEEDINVOICENO", "RI_HISTORY.PROCEEDDATE", "RI_HISTORY.PROCEEDQUANTITY"});
    // For a receipt line the taken quantity is QTYUSED: 12 received with 5 used leave 7.
    BalanceQuantity(*this, "APITMDET.QUANTITY", "APITMDET.QTYUSED");
    TRptNode g = Group(*this, "RECEIVEITEM.INVOICENO");
    g.SetFlag("SHOWGROUPCOLUMNTITLE", true);
    GroupColumns(g, {"RECEIVEITEM.INVOICENO", "RECEIVEITEM.INVOICEDATE", "GET_OTHERAPINVDATA_RI.STATUS", "RECEIVEITEM_VENDORID.NAME"});
    // The variable now stands for the line group; the receipt group is complete by this point.
    // Both switch on the titles of their band columns, which the other two histories leave at the
    // default.
    g = Group(*this, "RI_HISTORY.SEQ");
    g.SetFlag("SHOWGROUPCOLUMNTITLE", true);
    GroupColumns(g, {"APITMDET_ITEMNO.ITEMNO", "APITMDET.ITEMOVDESC", "APITMDET.QUANTITY", "GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"});
    // The total of the line's rows, and one empty line under it.
    AddGroupColumnTotal(QStringLiteral("RI_HISTORY.PROCEEDQUANTITY"));
    Group(*this, "RECEIVEITEM.INVOICEDATE", "ASC", false);
    Group(*this, "RI_HISTORY.PROCEEDGLHISTID", "ASC", false);
    NoGrandTotal(*this);
    Definition().SetInteger("OPTIONPARAMDATE", 1);
}

QString TNvxReportRequisitionHistory::GetReportTitle() { return PATxt::REQ_HISTORY_TITLE.Text(); }
QString TNvxReportRequisitionHistory::GetReportDescription() { return PATxt::REQ_HISTORY_DESC.Text(); }

void TNvxReportRequisitionHistory::DefineReport()
{
    TNvxReportPurchaseRequisition::DefineReport();
    Table(*this, "REQUISITION", Dates("AND (REQUISITION.REQDATE BETWEEN %s AND %s)"), QString());
    Table(*this, "GET_OTHERREQDATA", QString(), QStringLiteral("(REQUISITION.REQID) ON REQUISITION.REQID=GET_OTHERREQDATA.REQID"));
    Table(*this, "REQUISITIONDET", QString(), QStringLiteral("ON REQUISITION.REQID=REQUISITIONDET.REQID"));
    // Requisition first, line second, as in PO_HISTORY; both keys return in the ON clause because
    // a line number says nothing without its requisition.
    Table(*this, "REQ_HISTORY", QString(),
          QStringLiteral("(REQUISITIONDET.REQID, REQUISITIONDET.SEQ) ON REQUISITIONDET.REQID=REQ_HISTORY.REQID AND "
                         "REQUISITIONDET.SEQ=REQ_HISTORY.SEQ"));
    // There is no type column as in the other two histories, since a requisition line leads only
    // to orders. The vendor is shown per row instead, because one line may be ordered from several
    // vendors.
    Columns(*this, {"REQ_HISTORY.PROCEEDINVOICENO", "REQ_HISTORY.PROCEEDDATE", "REQ_HISTORY.PROCEEDQUANTITY",
                    "REQ_HISTORY_PROCEEDVENDORID.NAME"});
    // Measures what is still to be ordered: 20 requested with 15 ordered leave 5.
    BalanceQuantity(*this, "REQUISITIONDET.QUANTITY", "REQUISITIONDET.QTYORDERED");
    GroupColumns(Group(*this, "REQUISITION.REQNO"), {"REQUISITION.REQNO", "REQUISITION.REQDATE", "GET_OTHERREQDATA.STATUS"});
    GroupColumns(Group(*this, "REQ_HISTORY.SEQ"), {"REQUISITIONDET_ITEMNO.ITEMNO", "REQUISITIONDET.QUANTITY", "REQUISITIONDET.ITEMUNIT",
                                                   "GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"});
    GroupTotals(*this, {"REQ_HISTORY.PROCEEDQUANTITY"});
    Group(*this, "REQUISITION.REQDATE", "ASC", false);
    Group(*this, "REQ_HISTORY.PROCEEDGLHISTID", "ASC", false);
    NoGrandTotal(*this);
    Definition().SetInteger("OPTIONPARAMDATE", 1);
}

// ------------------------------------------------------------------ down payments

QString TNvxReportDPUsedPurchaseInv::GetReportTitle() { return PATxt::DP_USED_TITLE.Text(); }
QString TNvxReportDPUsedPurchaseInv::GetReportDescription() { return PATxt::DP_USED_DESC.Text(); }

void TNvxReportDPUsedPurchaseInv::DefineReport()
{
    TNvxReportPurchase::DefineReport();
    const TRptNode root = Definition();
    // Down payments are invoices with ISDPPO = 1, read from APINV under the name APDPINV. The
    // period applies to the date of the down payment, not to that of the invoices which used it.
    Table(*this, "APINV", Dates("AND APDPINV.INVOICEDATE BETWEEN %s AND %s AND APDPINV.ISDPPO = 1"), QString(), "APDPINV");
    // Each row links a down payment (DPID) to an invoice that used it (APINVOICEID), so a down
    // payment used by three invoices gives three rows.
    Table(*this, "APDPDET", QString(), QStringLiteral("APDPDET ON APDPINV.APINVOICEID=APDPDET.DPID"));
    // The procedure's argument stands in the join, as for every joined procedure: the generator
    // reads the procedure's columns from the database by its bare name.
    Table(*this, "GETDOWNPAYMENTBYAPINV", QString(),
          QStringLiteral("(APDPINV.APINVOICEID) ON APDPINV.APINVOICEID=GETDOWNPAYMENTBYAPINV.APINVOICEID"));
    // These values are the same on all rows of one down payment, so they are kept out of the rows;
    // number and date are printed in the group band instead.
    for (const char* a : {"APDPINV.INVOICENO", "APDPINV.INVOICEDATE", "APDPINV.INVOICEAMOUNT", "APDPINV_VENDORID.NAME",
                          "APDPINV_VENDORID_CURRENCYID.CURRENCYNAME", "APDPINV.DESCRIPTION"})
        Hidden(*this, a);
    const std::pair<const char*, const TResString*> amounts[] = {{"GETDOWNPAYMENTBYAPINV.AMOUNTDP", &PATxt::CAP_DP_AMOUNT},
                                                                 {"GETDOWNPAYMENTBYAPINV.USEDDP", &PATxt::CAP_DP_USED_AMOUNT},
                                                                 {"GETDOWNPAYMENTBYAPINV.AVAILABLEDP", &PATxt::CAP_AVAILABLE_DP}};
    // The three amounts belong to the down payment as a whole and would be repeated on each using
    // invoice. They are hidden here and named in the group's columns below, with the captions set
    // in this loop.
    for (const auto& [alias, title] : amounts) {
        const TRptNode c = Hidden(*this, alias);
        c.SetText("TITLE", title->Text());
        c.SetInteger("WIDTH", 120);
        c.SetInteger("DATATYPE", 2);
    }
    Hidden(*this, "APDPDET_POID.PONO");
    AddUsedColumnTitled(QStringLiteral("APDPDET_APINVOICEID.INVOICENO"), PATxt::CAP_DP_USED_INVOICE.Text(), true);
    Columns(*this, {"APDPDET_APINVOICEID.INVOICEDATE", "APDPDET_APINVOICEID.DESCRIPTION"});
    // Leaves out links that used nothing of the down payment.
    Shown(*this, "APDPDET.BRUTOUNITPRICE").List("FILTERS").AddLine(QStringLiteral("APDPDET.BRUTOUNITPRICE <> 0"));
    // A line of the report's own script, run with the band as Sender. It is not SQL, where a
    // comparison with NULL is never true. It hides the band when there is no using invoice.
    const QString usedOnly = QStringLiteral("TfrxBand(sender).Visible := APDPDET_APINVOICEID.INVOICENO <> NULL;");
    root.Child("USEDCOLUMNS").List("SCRIPTS").AddLine(usedOnly);
    root.Child("USEDCOLUMNS").SetFlag("WORDWRAP", true);
    // Comes before the group by number, so the down payments appear by date. It has no bands; with
    // the two groups swapped the number would decide the order.
    Group(*this, "APDPINV.INVOICEDATE", "ASC", false, false);
    // The empty header value means "follow REPORTGROUPS/VISIBLE", while the footer is always on
    // for the total of the used amounts.
    const TRptNode g = Group(*this, "APDPINV.INVOICENO", "ASC", {}, true);
    GroupColumns(g, {"APDPINV.INVOICENO", "APDPINV.INVOICEDATE", "GETDOWNPAYMENTBYAPINV.AMOUNTDP", "GETDOWNPAYMENTBYAPINV.USEDDP",
                     "GETDOWNPAYMENTBYAPINV.AVAILABLEDP"});
    GroupTotals(*this, {"APDPDET.BRUTOUNITPRICE"});
    // The same test on the footer: a down payment without a using invoice keeps its header, with
    // the available amount, but gets no total line.
    g.List("FOOTERSCRIPTS").AddLine(usedOnly);
    root.Child("REPORTGROUPS").SetFlag("WORDWRAP", true);
    root.SetInteger("OPTIONPARAMDATE", 1);
    NoGrandTotal(*this);
}

QString TNvxReportPODownPayment::GetReportTitle() { return PATxt::PO_DP_TITLE.Text(); }
QString TNvxReportPODownPayment::GetReportDescription() { return PATxt::PO_DP_DESC.Text(); }

void TNvxReportPODownPayment::DefineReport()
{
    TNvxReportPurchaseOrder::DefineReport();
    const TRptNode root = Definition();
    // The last condition tests PODPLOOKUP, the name given to the table joined next, so the two
    // lines depend on each other. Orders without a down payment are left out by DP > 0.
    Table(*this, "PO", Dates("AND PO.PODATE BETWEEN %s AND %s AND PO.DP > 0 AND PODPLOOKUP.ITEMNO = '-1'"), QString());
    // The lines come from APITMDET under the name PODPLOOKUP, written both in the join and as the
    // alias argument; the two have to match.
    Table(*this, "APITMDET", QString(), QStringLiteral("PODPLOOKUP ON PO.POID=PODPLOOKUP.POID"), "PODPLOOKUP");
    for (const char* a : {"PO.PONO", "PO.PODATE", "PO.DESCRIPTION"})
        Hidden(*this, a);
    TRptNode c = Hidden(*this, "GET_REPORTCUSTOMFIELD.CUSTOMFIELD1");
    c.SetText("TITLE", PATxt::CAP_SUB_TOTAL.Text());
    // Takes freight and taxes out of the order amount. With amount 1150, TAX1AMOUNT 100,
    // TAX2AMOUNT 0 and freight 50, INCLUSIVETAX 0 gives 1150 - 100 - 50 = 1000. With INCLUSIVETAX
    // 1 the taxes are first added and then subtracted, so only the freight goes off: 1100.
    c.SetText("CUSTOMVALUE", QStringLiteral("[PO.POAMOUNT] + ([PO.INCLUSIVETAX]*([PO.TAX1AMOUNT] + [PO.TAX2AMOUNT]))- [PO.TAX1AMOUNT] - "
                                            "[PO.TAX2AMOUNT] - [PO.FREIGHT]"));
    // The columns that the two custom expressions read in brackets; removing one breaks the
    // expression that names it.
    for (const char* a : {"PO.INCLUSIVETAX", "PO.TAX1AMOUNT", "PO.TAX2AMOUNT", "PO.FREIGHT", "PO.POAMOUNT", "PO.DP", "PO.DPUSED"})
        Hidden(*this, a);
    // A second carrier column, since CUSTOMFIELD1 already holds the subtotal. A down payment of
    // 500 with 200 used shows 300.
    c = Hidden(*this, "GET_REPORTCUSTOMFIELD.CUSTOMFIELD2");
    c.SetText("TITLE", PATxt::CAP_AVAILABLE_DP.Text());
    c.SetText("CUSTOMVALUE", QStringLiteral("[PO.DP] - [PO.DPUSED]"));
    Hidden(*this, "PO_VENDORID.NAME");
    Hidden(*this, "PO_VENDORID_CURRENCYID.CURRENCYNAME");
    AddUsedColumnTitled(QStringLiteral("PODPLOOKUP_APINVOICEID.INVOICENO"), PATxt::CAP_DP_INVOICE.Text(), true);
    Columns(*this, {"PODPLOOKUP_APINVOICEID.INVOICEDATE", "PODPLOOKUP_APINVOICEID.DESCRIPTION", "PODPLOOKUP_APINVOICEID.INVOICEAMOUNT"});
    root.Child("USEDCOLUMNS").SetFlag("WORDWRAP", true);
    // Sorts the orders by date first; the group by number inside it then has the visible bands.
    Group(*this, "PO.PODATE", "ASC", false, false);
    GroupColumns(Group(*this, "PO.PONO"), {"PO.PONO", "PO.PODATE", "PO.POAMOUNT", "PO.DESCRIPTION"});
    GroupTotals(*this, {"PODPLOOKUP_APINVOICEID.INVOICEAMOUNT"});
    root.Child("REPORTGROUPS").SetFlag("WORDWRAP", true);
    root.SetInteger("OPTIONPARAMDATE", 1);
    NoGrandTotal(*this);
}

// ------------------------------------------------------------------ purchases by item and vendor

namespace {

// The common start of the item reports: the procedure lists the items with purchases in the
// period, and its ITEMNO is the argument of the procedures joined afterwards. Call it before
// adding any of those.
void ItemHasPurchaseTables(TNvxReport& r)
{
    Table(r, "GET_ITEMHASPURCHASE", QString(), Dates("(%s, %s)"));
    // The join is spelled out in full because ITEM is read under the name
    // GET_ITEMHASPURCHASE_ITEMNO, the prefix by which the reports reach its description and unit.
    // Being an inner join, it drops a listed number that has no row in ITEM.
    Table(r, "ITEM", QString(),
          QStringLiteral("INNER JOIN ITEM GET_ITEMHASPURCHASE_ITEMNO ON GET_ITEMHASPURCHASE.ITEMNO=GET_ITEMHASPURCHASE_ITEMNO.ITEMNO"));
}

// The same arrangement for vendors. The vendor key is matched with PERSONDATA.ID, while sorting by
// PERSONNO and printing NAME go through the alias GET_VENDORHASPURCHASE_VENDORID.
void VendorHasPurchaseTables(TNvxReport& r)
{
    Table(r, "GET_VENDORHASPURCHASE", QString(), Dates("(%s, %s)"));
    Table(r, "PERSONDATA", QString(),
          QStringLiteral("INNER JOIN PERSONDATA GET_VENDORHASPURCHASE_VENDORID ON GET_VENDORHASPURCHASE.VENDORID=GET_VENDORHASPURCHASE_VENDORID.ID"));
}

// The hidden, required type column of a transaction report (the drill script tests it).
void RequiredType(TNvxReport& r, const char* alias)
{
    const TRptNode c = Hidden(r, alias);
    // The column is not shown, so this flag marks that it must stay in the report all the same;
    // ReturnsOnly also depends on finding it.
    c.SetFlag("COLUMNISREQUIRED", true);
}

// Keeps the rows of one invoice type only, the purchase returns.
void ReturnsOnly(const TRptNode& root, const QString& typeColumn)
{
    // Looks the column up by its full alias. If no column matches, nothing is changed and no error
    // is raised, so a misspelt alias would leave all invoice types in the report.
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    for (int i = 0; i < columns.Count(); ++i) {
        const TRptNode c = columns[i];
        if (c.Text("ALIASNAME") != typeColumn)
            continue;
        // Earlier filters of this column are removed first, so the new one stands alone and a
        // repeated call does not pile up conditions.
        c.List("FILTERS").Clear();
        c.List("FILTERS").AddLine(typeColumn + QStringLiteral(" in ('1')"));
    }
}

} // namespace

QString TNvxReportPurchaseByItem::GetReportTitle() { return PATxt::BY_ITEM_TITLE.Text(); }
QString TNvxReportPurchaseByItem::GetReportDescription() { return PATxt::BY_ITEM_DESC.Text(); }

void TNvxReportPurchaseByItem::DefineReport()
{
    TNvxReportPurchase::DefineReport();
    ItemHasPurchaseTables(*this);
    // Tests the quantity alone: an item whose quantity comes to 0 is left out even when an amount
    // remains. The item detail keeps such an item, as it accepts either value.
    Table(*this, "GET_PURCHASEPERITEM", QStringLiteral("AND GET_PURCHASEPERITEM.PURCHASEQTY<>0"),
          Dates("(GET_ITEMHASPURCHASE.ITEMNO, %s, %s) ON GET_PURCHASEPERITEM.ITEMNO=GET_ITEMHASPURCHASE.ITEMNO"));
    Columns(*this, {"GET_ITEMHASPURCHASE_ITEMNO.ITEMDESCRIPTION", "GET_PURCHASEPERITEM.PURCHASEQTY", "GET_ITEMHASPURCHASE_ITEMNO.UNIT1",
                    "GET_PURCHASEPERITEM.PURCHASEAMOUNT"});
    // Serves as a ranking, with the largest amount first. It has no bands, so the rows look
    // ungrouped.
    Group(*this, "GET_PURCHASEPERITEM.PURCHASEAMOUNT", "DESC", false, false);
    Definition().SetInteger("OPTIONPARAMDATE", 1);
    SetDefaultParamDates();
}

QString TNvxReportPurchaseByItemDetail::GetReportTitle() { return PATxt::BY_ITEM_DETAIL_TITLE.Text(); }
QString TNvxReportPurchaseByItemDetail::GetReportDescription() { return PATxt::BY_ITEM_DETAIL_DESC.Text(); }

void TNvxReportPurchaseByItemDetail::DefineReport()
{
    TNvxReportPurchase::DefineReport();
    ItemHasPurchaseTables(*this);
    // A row stays if either its amount or its quantity is not 0, so a line that changes only the
    // value of a purchase is listed too.
    Table(*this, "GET_PURCHASEITEMPERINVOICE",
          QStringLiteral("AND ((GET_PURCHASEITEMPERINVOICE.PURCHASEAMOUNT<>0) OR (GET_PURCHASEITEMPERINVOICE.PURCHASEQTY<>0))"),
          Dates("(GET_ITEMHASPURCHASE.ITEMNO, %s, %s) ON GET_PURCHASEITEMPERINVOICE.ITEMNO=GET_ITEMHASPURCHASE.ITEMNO"));
    // Its second argument is the quantity of the transaction row, so this join has to follow the
    // one above.
    Table(*this, "GET_ENHANCEDUNITITEM_RPT", QString(),
          QStringLiteral("(GET_ITEMHASPURCHASE.ITEMNO, GET_PURCHASEITEMPERINVOICE.PURCHASEQTY) ON "
                         "GET_ENHANCEDUNITITEM_RPT.ITEMNO=GET_ITEMHASPURCHASE.ITEMNO"));
    Table(*this, "GET_PROPERTYOFTIME", QString(),
          Dates("(GET_PURCHASEITEMPERINVOICE.INVOICEDATE, %s, %s) ON GET_PURCHASEITEMPERINVOICE.INVOICEDATE=GET_PROPERTYOFTIME.PROPERTYDATE"));
    RequiredType(*this, "GET_PURCHASEITEMPERINVOICE.INVOICETYPE");
    Columns(*this, {"GET_PURCHASEITEMPERINVOICE.INVOICENO", "GET_PURCHASEITEMPERINVOICE.INVOICEDATE",
                    "GET_PURCHASEITEMPERINVOICE.INVOICEDESCRIPTION", "GET_PURCHASEITEMPERINVOICE.PURCHASEQTY",
                    "GET_ITEMHASPURCHASE_ITEMNO.UNIT1", "GET_PURCHASEITEMPERINVOICE.PURCHASEAMOUNT"});
    Definition().SetInteger("OPTIONPARAMDATE", 1);
    // Header and footer are forced on: the item's name stands in the header alone, and the totals
    // below need the footer.
    GroupColumns(Group(*this, "GET_ITEMHASPURCHASE_ITEMNO.ITEMNO", "ASC", true, true),
                 {"GET_ITEMHASPURCHASE_ITEMNO.ITEMNO", "GET_ITEMHASPURCHASE_ITEMNO.ITEMDESCRIPTION"});
    GroupTotals(*this, {"GET_PURCHASEITEMPERINVOICE.PURCHASEQTY", "GET_PURCHASEITEMPERINVOICE.PURCHASEAMOUNT"});
    Group(*this, "GET_PURCHASEITEMPERINVOICE.INVOICEDATE", "ASC", false, false);
    Group(*this, "GET_PURCHASEITEMPERINVOICE.INVOICENO", "ASC", false, false);
}

QString TNvxReportPurchaseByVendorDetail::GetReportTitle() { return PATxt::BY_VENDOR_DETAIL_TITLE.Text(); }
QString TNvxReportPurchaseByVendorDetail::GetReportDescription() { return PATxt::BY_VENDOR_DETAIL_DESC.Text(); }

void TNvxReportPurchaseByVendorDetail::DefineReport()
{
    TNvxReportPurchase::DefineReport();
    VendorHasPurchaseTables(*this);
    // Unlike the item detail this tests only the amount, since a vendor's transactions carry no
    // quantity. The vendor key is called PERSONID on the procedure's side.
    Table(*this, "GET_PURCHASEPERSONPERINVOICE", QStringLiteral("AND (GET_PURCHASEPERSONPERINVOICE.PURCHASEAMOUNT<>0)"),
          Dates("(GET_VENDORHASPURCHASE.VENDORID, %s, %s) ON GET_PURCHASEPERSONPERINVOICE.PERSONID=GET_VENDORHASPURCHASE.VENDORID"));
    Table(*this, "GET_PROPERTYOFTIME", QString(),
          Dates("(GET_PURCHASEPERSONPERINVOICE.INVOICEDATE, %s, %s) ON "
                "GET_PURCHASEPERSONPERINVOICE.INVOICEDATE=GET_PROPERTYOFTIME.PROPERTYDATE"));
    // Added hidden so that the returns report built on this one can restrict it to one type.
    RequiredType(*this, "GET_PURCHASEPERSONPERINVOICE.INVOICETYPE");
    Columns(*this, {"GET_PURCHASEPERSONPERINVOICE.INVOICENO", "GET_PURCHASEPERSONPERINVOICE.INVOICEDATE",
                    "GET_PURCHASEPERSONPERINVOICE.INVOICEDESCRIPTION", "GET_PURCHASEPERSONPERINVOICE.PURCHASEAMOUNT"});
    Definition().SetInteger("OPTIONPARAMDATE", 1);
    GroupColumns(Group(*this, "GET_VENDORHASPURCHASE_VENDORID.PERSONNO", "ASC", true, true),
                 {"GET_VENDORHASPURCHASE_VENDORID.PERSONNO", "GET_VENDORHASPURCHASE_VENDORID.NAME"});
    GroupTotals(*this, {"GET_PURCHASEPERSONPERINVOICE.PURCHASEAMOUNT"});
    Group(*this, "GET_PURCHASEPERSONPERINVOICE.INVOICEDATE", "ASC", false, false);
    Group(*this, "GET_PURCHASEPERSONPERINVOICE.INVOICENO", "ASC", false, false);
    Definition().SetOrientation("PAGEORIENTATION", TRptOrientation::Portrait);
}

namespace {

// The cross table of the item detail: rows, columns and the amount in the cells, in landscape on
// an endless page.
void PurchasePivot(const TRptNode& root, const char* rows, const char* columns)
{
    // The callers differ only in which name they pass for rows and which for columns; the measure
    // is the same, so both pivots add up to the same purchases.
    DefineReportCrossTable(root, rows, columns, "GET_PURCHASEITEMPERINVOICE.PURCHASEAMOUNT", true);
}

} // namespace

QString TNvxItemPurchaseByVendors::GetReportTitle() { return PATxt::ITEM_BY_VENDORS_TITLE.Text(); }
QString TNvxItemPurchaseByVendors::GetReportDescription() { return PATxt::ITEM_BY_VENDORS_DESC.Text(); }

void TNvxItemPurchaseByVendors::DefineReport()
{
    // Takes over the tables and filters of the item detail unchanged and then sets the cross table
    // on top. A change to the detail's filters therefore also changes both pivots.
    TNvxReportPurchaseByItemDetail::DefineReport();
    PurchasePivot(Definition(), "GET_ITEMHASPURCHASE_ITEMNO.ITEMDESCRIPTION", "GET_PURCHASEITEMPERINVOICE_PERSONID.NAME");
}

QString TNvxVendorPurchaseByItems::GetReportTitle() { return PATxt::VENDOR_BY_ITEMS_TITLE.Text(); }
QString TNvxVendorPurchaseByItems::GetReportDescription() { return PATxt::VENDOR_BY_ITEMS_DESC.Text(); }

void TNvxVendorPurchaseByItems::DefineReport()
{
    TNvxReportPurchaseByItemDetail::DefineReport();
    // The same two names as in the pivot above, swapped: vendors down, items across.
    PurchasePivot(Definition(), "GET_PURCHASEITEMPERINVOICE_PERSONID.NAME", "GET_ITEMHASPURCHASE_ITEMNO.ITEMDESCRIPTION");
}

// ------------------------------------------------------------------ period columns

namespace {

// The three period reports: the per-period procedure, its measure and the join of one period.
constexpr TReportPeriodSplit AmountByItem{"GET_PURCHASEPERITEM", ".PURCHASEAMOUNT",
                                          "(GET_ITEMHASPURCHASE.ITEMNO, '%s', '%s') GET_PURCHASEPERITEM_%d ON "
                                          "GET_PURCHASEPERITEM_%d.ITEMNO=GET_ITEMHASPURCHASE.ITEMNO",
                                          false, true};
// Shares the join text of AmountByItem, so a change there affects both reports; only the measure
// differs.
constexpr TReportPeriodSplit QtyByItem{"GET_PURCHASEPERITEM", ".PURCHASEQTY", AmountByItem.Join, false, true};
// In the join the quoted %s take the real dates of one period and both %d its number. For period 2
// the procedure is joined as GET_PURCHASEPERPERSON_2, which gives each period a name of its own
// and lets one procedure be joined many times.
constexpr TReportPeriodSplit ByVendor{"GET_PURCHASEPERPERSON", ".PURCHASEAMOUNT",
                                      "(GET_VENDORHASPURCHASE.VENDORID, '%s', '%s') GET_PURCHASEPERPERSON_%d ON "
                                      "GET_PURCHASEPERPERSON_%d.PERSONID=GET_VENDORHASPURCHASE.VENDORID",
                                      false, true};

// Hands over the texts along with the split: the caption of the total column and the message for a
// period count that is too high.
void PreparePeriods(TNvxReport& report, const TRptNode& root, const TReportPeriodSplit& m)
{
    PrepareReportPeriods(report, root, m, PATxt::CAP_TOTAL.Text(), PATxt::TOO_MANY_PERIODS.Text());
}

// Called by the three reports that also call PreparePeriods. The definition only offers the split
// and starts it at 0; the period columns are made later, in PrepareRelatedTables.
void OfferSplit(const TRptNode& root)
{
    root.SetFlag("OPTIONSPLITAMOUNT", true);
    root.SetInteger("SPLITAMOUNT", 0);
}

} // namespace

QString TNvxReportPurchaseAmountByItem::GetReportTitle() { return PATxt::AMOUNT_BY_ITEM_TITLE.Text(); }
QString TNvxReportPurchaseAmountByItem::GetReportDescription() { return PATxt::AMOUNT_BY_ITEM_DESC.Text(); }

void TNvxReportPurchaseAmountByItem::DefineReport()
{
    TNvxReportPurchaseByItem::DefineReport();
    OfferSplit(Definition());
    // Drops the base report's columns to put a shorter set in their place. Its tables, its filter
    // on quantity and its ranking by amount remain, so an item with quantity 0 is missing here
    // too.
    Definition().Child("USEDCOLUMNS").List("COLUMN").Clear();
    Shown(*this, "GET_ITEMHASPURCHASE_ITEMNO.ITEMDESCRIPTION");
    Hidden(*this, "GET_ITEMHASPURCHASE_ITEMNO.ITEMNO");
    Shown(*this, "GET_PURCHASEPERITEM.PURCHASEAMOUNT");
}

void TNvxReportPurchaseAmountByItem::PrepareRelatedTables(const TRptNode& root)
{
    // The base prepares the tables first and the period joins are then added. Both work on the
    // root passed in, which need not be the tree returned by Definition().
    TNvxReportPurchaseByItem::PrepareRelatedTables(root);
    PreparePeriods(*this, root, AmountByItem);
}

QString TNvxReportPurchaseQtyByItem::GetReportTitle() { return PATxt::QTY_BY_ITEM_TITLE.Text(); }
QString TNvxReportPurchaseQtyByItem::GetReportDescription() { return PATxt::QTY_BY_ITEM_DESC.Text(); }

void TNvxReportPurchaseQtyByItem::DefineReport()
{
    TNvxReportPurchaseByItem::DefineReport();
    OfferSplit(Definition());
    Definition().Child("USEDCOLUMNS").List("COLUMN").Clear();
    Shown(*this, "GET_ITEMHASPURCHASE_ITEMNO.ITEMDESCRIPTION");
    Hidden(*this, "GET_ITEMHASPURCHASE_ITEMNO.ITEMNO");
    // Uses a caption of its own for the unit instead of the column's default title.
    AddUsedColumnTitled(QStringLiteral("GET_ITEMHASPURCHASE_ITEMNO.UNIT1"), PATxt::CAP_UNIT.Text(), true);
    Shown(*this, "GET_PURCHASEPERITEM.PURCHASEQTY");
    // The base ranks by PURCHASEAMOUNT, a column this report has just removed, so its group has to
    // go as well.
    Definition().Child("REPORTGROUPS").List("GROUP").Clear();
}

void TNvxReportPurchaseQtyByItem::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportPurchaseByItem::PrepareRelatedTables(root);
    PreparePeriods(*this, root, QtyByItem);
}

QString TNvxReportPurchaseByVendor::GetReportTitle() { return PATxt::BY_VENDOR_TITLE.Text(); }
QString TNvxReportPurchaseByVendor::GetReportDescription() { return PATxt::BY_VENDOR_DESC.Text(); }

void TNvxReportPurchaseByVendor::DefineReport()
{
    TNvxReportPurchase::DefineReport();
    OfferSplit(Definition());
    VendorHasPurchaseTables(*this);
    // Leaves out vendors whose amount over the whole period is 0, for instance when returns cancel
    // the purchases.
    Table(*this, "GET_PURCHASEPERPERSON", QStringLiteral("AND ((GET_PURCHASEPERPERSON.PURCHASEAMOUNT<>0))"),
          Dates("(GET_VENDORHASPURCHASE.VENDORID, %s, %s) ON GET_PURCHASEPERPERSON.PERSONID=GET_VENDORHASPURCHASE.VENDORID"));
    Shown(*this, "GET_VENDORHASPURCHASE_VENDORID.NAME");
    Hidden(*this, "GET_VENDORHASPURCHASE_VENDORID.PERSONNO");
    Shown(*this, "GET_PURCHASEPERPERSON.PURCHASEAMOUNT");
    // Ranks the vendors by amount, largest first, without bands.
    Group(*this, "GET_PURCHASEPERPERSON.PURCHASEAMOUNT", "DESC", false, false);
    Definition().SetInteger("OPTIONPARAMDATE", 1);
    SetDefaultParamDates();
}

void TNvxReportPurchaseByVendor::PrepareRelatedTables(const TRptNode& root)
{
    // Same order as in the item reports: the base's preparation, then the joins of the periods.
    TNvxReportPurchase::PrepareRelatedTables(root);
    PreparePeriods(*this, root, ByVendor);
}

// ------------------------------------------------------------------ expenses and returns

QString TNvxReportPurchaseByExpense::GetReportTitle() { return PATxt::BY_EXPENSE_TITLE.Text(); }
QString TNvxReportPurchaseByExpense::GetReportDescription() { return PATxt::BY_EXPENSE_DESC.Text(); }

void TNvxReportPurchaseByExpense::DefineReport()
{
    TNvxReportPurchase::DefineReport();
    const TRptNode root = Definition();
    // Returns the keys of the expense lines, invoice and line number; all other tables here are
    // attached through them.
    Table(*this, "GET_INVOICEHASEXPENSE", QString(), Dates("(%s, %s)"));
    // Both keys are needed. Joined by invoice alone, an invoice with 3 expense lines would give 3
    // x 3 = 9 rows and triple its amounts.
    Table(*this, "APINVDET", QString(),
          QStringLiteral(" ON GET_INVOICEHASEXPENSE.APINVOICEID=APINVDET.APINVOICEID AND GET_INVOICEHASEXPENSE.SEQ=APINVDET.SEQ"));
    Table(*this, "APINV", QString(), QStringLiteral(" ON GET_INVOICEHASEXPENSE.APINVOICEID=APINV.APINVOICEID"));
    Table(*this, "GET_PURCHASEAPINV", QString(), QStringLiteral("(APINV.APINVOICEID) ON APINV.APINVOICEID=GET_PURCHASEAPINV.APINVOICEID"));
    Table(*this, "GET_OTHERAPINVDATA", QString(), QStringLiteral("(APINV.APINVOICEID) ON APINV.APINVOICEID=GET_OTHERAPINVDATA.APINVOICEID"));
    Table(*this, "GET_PROPERTYOFTIME", QString(),
          Dates("(APINV.INVOICEDATE, %s, %s) ON APINV.INVOICEDATE=GET_PROPERTYOFTIME.PROPERTYDATE"));
    Columns(*this, {"APINV.INVOICENO", "APINV.INVOICEDATE", "APINV.DESCRIPTION"});
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    // Adds a column node directly, with just its alias and visibility. Title, width and scripts
    // are up to the caller, which is why the node is returned.
    const auto plain = [&](const char* alias, bool visible) {
        const TRptNode c = columns.Add();
        c.SetText("ALIASNAME", QLatin1String(alias));
        c.SetFlag("VISIBLEONVIEW", visible);
        return c;
    };
    for (const char* a : {"APINV_VENDORID.NAME", "APINV.RATE", "APINV.RATETYPE", "APINVDET_GLACCOUNT.GLACCOUNT",
                          "APINVDET_GLACCOUNT.ACCOUNTNAME", "APINVDET_GLACCOUNT_CURRENCYID.CURRENCYNAME", "APINVDET.GLAMOUNT"})
        plain(a, false);
    // The line in rupiah as the posting converted it (the rate times or into the amount, to four
    // decimals, ties to even), worked out exactly by the expense-line procedure: a division in
    // the report's script would be a floating one. No rate, no amount.
    plain("GET_INVOICEHASEXPENSE.BASEAMOUNT", false);
    // The visible amount is a custom column that repeats the hidden BASEAMOUNT, which leaves room
    // for a title of its own and the script below.
    const TRptNode converted = plain("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1", true);
    converted.SetText("TITLE", PATxt::CAP_EXPENSE.Text() + QStringLiteral(" -") + PATxt::CAP_DEFAULT.Text());
    converted.SetText("CUSTOMVALUE", QStringLiteral("[GET_INVOICEHASEXPENSE.BASEAMOUNT]"));
    converted.SetInteger("WIDTH", 120);
    // A line without a converted amount shows an empty cell. The script reads BASEAMOUNT itself,
    // so that hidden column has to stay in the list.
    converted.List("USERSCRIPTS").AddLine(
        QStringLiteral("IF (GET_INVOICEHASEXPENSE.BASEAMOUNT = NULL) THEN TfrxMemoView(Sender).Memo.Text := '';"));
    plain("APINVDET.DESCRIPTION", false);
    GroupColumns(Group(*this, "APINVDET_GLACCOUNT.GLACCOUNT", "ASC", true, true),
                 {"APINVDET_GLACCOUNT.GLACCOUNT", "APINVDET_GLACCOUNT.ACCOUNTNAME"});
    // Sums the rupiah values and not GLAMOUNT, which follows the account's currency, so lines
    // booked at different rates can be added up.
    GroupTotals(*this, {"GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"});
    Group(*this, "APINV.INVOICEDATE", "ASC", false, false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

QString TNvxReportPurchaseReturnByVendorDetail::GetReportTitle() { return PATxt::RETURN_BY_VENDOR_TITLE.Text(); }
QString TNvxReportPurchaseReturnByVendorDetail::GetReportDescription() { return PATxt::RETURN_BY_VENDOR_DESC.Text(); }
// The answer depends on the DMR right alone; the check of the base report is not consulted.
bool TNvxReportPurchaseReturnByVendorDetail::HasViewRight() const { return Right("DMR"); }

void TNvxReportPurchaseReturnByVendorDetail::DefineReport()
{
    TNvxReportPurchaseByVendorDetail::DefineReport();
    // Must come after the base's DefineReport, which adds the type column; before it there would
    // be no column to filter. Everything else, totals included, is that of the vendor detail, now
    // over returns only.
    ReturnsOnly(Definition(), QStringLiteral("GET_PURCHASEPERSONPERINVOICE.INVOICETYPE"));
}

QString TNvxReportPurchaseReturnByItemDetail::GetReportTitle() { return PATxt::RETURN_BY_ITEM_TITLE.Text(); }
QString TNvxReportPurchaseReturnByItemDetail::GetReportDescription() { return PATxt::RETURN_BY_ITEM_DESC.Text(); }
bool TNvxReportPurchaseReturnByItemDetail::HasViewRight() const { return Right("DMR"); }

void TNvxReportPurchaseReturnByItemDetail::DefineReport()
{
    TNvxReportPurchaseByItemDetail::DefineReport();
    // The alias differs from that of the vendor report because the item detail reads its rows from
    // another procedure; it must equal the one passed to RequiredType there.
    ReturnsOnly(Definition(), QStringLiteral("GET_PURCHASEITEMPERINVOICE.INVOICETYPE"));
}

void RegisterPurchaseAnalysisReports()
{
    // Both object registrations run on each call, also when the reports are already registered and
    // the function returns early below.
    RegisterPurchaseAnalysisObjects();
    RegisterInventoryReportObjects();
    // In the order of the report index, the line spacers between the analyses, the open
    // documents and histories, and the down payments; once (a spacer is added every time).
    if (ReportClassRegistry().IndexOfReportClass(TNvxReportPurchaseByVendor::StaticClassName()) >= 0)
        return;
    // The test above looks for TNvxReportPurchaseByVendor only, so that class must stay in this
    // list. Without it the test would never succeed, and a second call would register everything
    // again, both spacers included.
    ReportClassRegistry().RegisterReportClasses(
        {&ReportClassOf<TNvxReportPurchaseByVendor>(), &ReportClassOf<TNvxReportPurchaseByVendorDetail>(),
         &ReportClassOf<TNvxReportPurchaseAmountByItem>(), &ReportClassOf<TNvxReportPurchaseQtyByItem>(),
         &ReportClassOf<TNvxReportPurchaseByItem>(), &ReportClassOf<TNvxReportPurchaseByItemDetail>(),
         &ReportClassOf<TNvxVendorPurchaseByItems>(), &ReportClassOf<TNvxItemPurchaseByVendors>(),
         &ReportClassOf<TNvxReportPurchaseByExpense>(), &ReportClassOf<TNvxReportPurchaseReturnByVendorDetail>(),
         &ReportClassOf<TNvxReportPurchaseReturnByItemDetail>(), &ReportClassOf<TNvxReportLineSpacer_Purchase>(),
         &ReportClassOf<TNvxReportOpenRequisitionByItem>(), &ReportClassOf<TNvxReportOpenPurchaseOrderByVendor>(),
         &ReportClassOf<TNvxReportOpenPurchaseOrderByItem>(), &ReportClassOf<TNvxReportRequisitionHistory>(),
         &ReportClassOf<TNvxReportPurchaseOrderHistory>(), &ReportClassOf<TNvxReportReceiveItemHistory>(),
         &ReportClassOf<TNvxReportLineSpacer_Purchase>(), &ReportClassOf<TNvxReportDPUsedPurchaseInv>(),
         &ReportClassOf<TNvxReportPODownPayment>()});
}
