/*
 * Builds the definitions of the sales reports. Each DefineReport runs an inherited one first, then
 * writes tables, columns, groups and options into the tree behind Definition(), mostly through the
 * small helpers below. Call order matters: a joined procedure takes its arguments from tables
 * added before it, and a total goes to the group added last. Before a run, the
 * PrepareRelatedTables overrides fit that definition to the options and columns then in force.
 * LocateProfitColumns leaves three column positions in the report object for
 * SetProfitPercentTotals to read. RegisterSalesReports enters the query objects and then the
 * report classes in their registries.
 */
#include "reports/sales/SalesReports.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityPeriod.h"
#include "reports/framework/ReportConst.h"
#include "reports/framework/ReportSplitColumns.h"
#include "reports/inventory/InventoryReportObjects.h"
#include "reports/sales/SalesReportObjects.h"
#include "reports/sales/SalesReportText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <optional>

namespace SRTxt = SalesReportText;

namespace {

// Asks the user's rights object for one named right. With no rights object the answer is no, so
// the HasViewRight methods built on it refuse the report instead of following a null pointer.
bool SalesRight(const char* column)
{
    // The object is fetched at each call and not kept, so a change of user or of rights counts
    // from the next question on.
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QLatin1String(column));
}

// The format with the words of the report's dates in place of its "%s": both, or the as-of date.
QString SalesDates(const char* format)
{
    // The parameter names go into the text, not dates: "AND SO.SODATE BETWEEN %s AND %s" becomes
    // "AND SO.SODATE BETWEEN PARAMDATE1 AND PARAMDATE2". The definition therefore fixes no range,
    // and the dates kept under those two names can change after it is built. A format must place
    // its two %s in the order from, to.
    return Format(QLatin1String(format), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")});
}

// For formats with a single %s: "AND SO.SODATE <= %s" becomes "AND SO.SODATE <= PARAMDATE1". The
// as-of date thus shares its parameter with the start of a from-to range.
QString SalesAsOf(const char* format) { return Format(QLatin1String(format), {QStringLiteral("PARAMDATE1")}); }

// The filter is a condition beginning with AND. The join is the text that follows the table: empty
// for a first table, otherwise a procedure's arguments in brackets, an alias, an ON condition or a
// whole INNER JOIN. A first table's filter may name tables joined later, as the down payment
// report does with SODPLOOKUP. The returned node is a handle, so writing through it changes the
// definition itself.
TRptNode SalesTable(TNvxReport& r, const char* name, const QString& filter, const QString& join, const char* alias = nullptr)
{
    TRptNode t = r.AddRelatedTable(QLatin1String(name), QString(), filter, join);
    // The join text is left as it came, so a joined table that goes by another name needs that
    // name in its join as well, as GET_OTHERARINVDATA_DO has. A null alias writes nothing.
    if (alias)
        t.SetText("ALIASTABLENAME", QLatin1String(alias));
    return t;
}

// Used columns: shown, or hidden when the alias starts with '-'.
void SalesColumns(TNvxReport& r, std::initializer_list<const char*> aliases)
{
    // "-SO.FREIGHT" is added as SO.FREIGHT with the visible flag off, "SO.SONO" as it stands with
    // the flag on. The order of the list counts: LocateProfitColumns and CommissionFooter turn a
    // column's position into the COLUMNVALUE number that totals and scripts read.
    for (const char* a : aliases)
        r.AddUsedColumn(QLatin1String(a[0] == '-' ? a + 1 : a), a[0] != '-');
}

// A group with the flags named; a flag left unnamed keeps the default of a new group (the header
// and footer follow REPORTGROUPS/VISIBLE).
TRptNode SalesGroup(TNvxReport& r, const char* alias, const char* order = "ASC", std::optional<bool> header = {},
                    std::optional<bool> footer = {})
{
    // Read when the group is added, so a later change of VISIBLE does not reach it. The optional
    // flags tell "left out" from "false": SalesGroup(r, x, "ASC", false) switches the header off
    // and leaves the footer to VISIBLE.
    const bool visible = r.Definition().Child("REPORTGROUPS").Flag("VISIBLE");
    return r.AddReportGroup(QLatin1String(alias), QLatin1String(order), header.value_or(visible), footer.value_or(visible), false, false,
                            QString(), QString());
}

// Works on the node it is given, so unlike a total it does not depend on which group was added
// last. Each call appends, and naming a column twice would list it twice.
void SalesGroupColumns(const TRptNode& group, std::initializer_list<const char*> aliases)
{
    for (const char* a : aliases)
        group.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(a));
}

// No group is named here: the totals go to the group added last, so the call has to stand between
// that group and the next one. The per-invoice item commission report relies on this by calling it
// once after each of two groups.
void SalesTotals(TNvxReport& r, std::initializer_list<const char*> aliases)
{
    for (const char* a : aliases)
        r.AddGroupColumnTotal(QLatin1String(a));
}

// A text written into a quoted string of a script line: each single quote doubled.
QString SalesQuoted(const QString& text)
{
    // QString::replace changes the string in place, hence the copy of the const argument.
    // "Seller's share" becomes "Seller''s share"; with a single quote left as it is, the script's
    // string would end early and the rest of the caption would be read as code.
    QString t = text;
    return t.replace(QLatin1Char('\''), QStringLiteral("''"));
}

// Clears just the flag. Total texts already set on the columns, such as GRANDTOTALTEXT, stay in
// the definition.
void SalesNoGrandTotal(TNvxReport& r) { r.Definition().Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false); }

// The open documents of a customer: number, date and the document columns given, the status in
// queue or waiting, one group per customer (number descending) with the amount's total, then by
// date and by number.
struct OpenByCustomer {
    // The structure borrows everything it names. It is filled in the braces of the call, and the
    // array behind an initializer_list lives no longer than that full expression, so it must not
    // be stored for later use.
    const char* Table;
    // Has one %s for the as-of date and starts with AND, since SalesTable takes it as a first
    // table's filter.
    const char* AsOfFilter;
    // The procedure that gives the document's figures. DefineOpenByCustomer appends ".STATUS" and
    // ".INVOICEAMOUNT" to this name, so the procedure put here must have both columns.
    const char* Other;
    const char* OtherJoin;
    std::initializer_list<const char*> Columns;
    // The group's key, while CustomerName is what the group shows. Grouping by number keeps two
    // customers of the same name apart, which grouping by the name would merge.
    const char* Customer;
    const char* CustomerName;
    const char* Date;
    const char* Number;
    // The direction of the document numbers within one date, "ASC" or "DESC"; the date itself is
    // sorted ascending in either case.
    const char* NumberOrder;
};

// Shared by the order and the quotation report, which differ in names, in the columns shown and in
// the direction of the numbers. The caller must have run its inherited DefineReport already,
// because this adds to the definition and clears nothing.
void DefineOpenByCustomer(TNvxReport& r, const OpenByCustomer& d)
{
    SalesTable(r, d.Table, SalesAsOf(d.AsOfFilter), QString());
    SalesTable(r, d.Other, QString(), QLatin1String(d.OtherJoin));
    SalesColumns(r, d.Columns);
    const QString status = QLatin1String(d.Other) + QStringLiteral(".STATUS");
    // The filter hangs on the column's own node, so the status column has to be among the used
    // columns for the filter to exist. For orders the line reads GET_OTHERSODATA.STATUS in
    // ('2','3').
    r.AddUsedColumn(status, true).List("FILTERS").AddLine(status + QStringLiteral(" in ('2','3')"));
    // Header and footer are both asked for by name, so the customer and the total show whatever
    // REPORTGROUPS/VISIBLE says.
    SalesGroupColumns(SalesGroup(r, d.Customer, "DESC", true, true), {d.CustomerName});
    // Has to come before the next SalesGroup; one line later the total would belong to the date
    // group, which has no footer to show it.
    r.AddGroupColumnTotal(QLatin1String(d.Other) + QStringLiteral(".INVOICEAMOUNT"));
    // This group and the next have neither header nor footer: they only sort the documents within
    // a customer, first by date, then by number.
    SalesGroup(r, d.Date, "ASC", false, false);
    SalesGroup(r, d.Number, d.NumberOrder, false, false);
    SalesNoGrandTotal(r);
    // The value 0 goes with the filters that use PARAMDATE1 alone; the reports with a from-to
    // range set 1.
    r.Definition().SetInteger("OPTIONPARAMDATE", 0);
}

// The open lines of an item: the line tables joined to the documents of the as-of date, the line
// status on process or waiting, one group per item with the ordered and shipped totals.
struct OpenByItem {
    // Borrowed text and lists, as in OpenByCustomer: good for the length of the call and no
    // longer.
    const char* Table;
    const char* AsOfFilter;
    const char* Other;
    const char* OtherJoin;
    // The document's line table. It has to be added before Value, whose join passes the line's SEQ
    // to the procedure.
    const char* Lines;
    const char* LinesJoin;
    // The procedure that gives each line's status; DefineOpenByItem appends ".STATUSITEM" to this
    // name to build its filter.
    const char* Value;
    const char* ValueJoin;
    std::initializer_list<const char*> Columns;
    // The group's key, with ItemName as the text shown for it, so items that share a description
    // still form separate groups.
    const char* Item;
    const char* ItemName;
    const char* Quantity;
    const char* Shipped;
    const char* Date;
};

// The four tables form a chain: the document, its figures, its lines, then the value of each line.
// Each later join reads columns of an earlier table, so their order cannot be changed freely.
void DefineOpenByItem(TNvxReport& r, const OpenByItem& d)
{
    SalesTable(r, d.Table, SalesAsOf(d.AsOfFilter), QString());
    SalesTable(r, d.Other, QString(), QLatin1String(d.OtherJoin));
    SalesTable(r, d.Lines, QString(), QLatin1String(d.LinesJoin));
    SalesTable(r, d.Value, QString(), QLatin1String(d.ValueJoin));
    SalesColumns(r, d.Columns);
    // It is the line's status that decides here, not the document's: an order with one finished
    // and one waiting line shows up under the waiting line's item only.
    const QString status = QLatin1String(d.Value) + QStringLiteral(".STATUSITEM");
    r.AddUsedColumn(status, true).List("FILTERS").AddLine(status + QStringLiteral(" in ('2','3')"));
    SalesGroupColumns(SalesGroup(r, d.Item), {d.ItemName});
    // Both sums land in the item's group. Lines of 10 ordered and 4 shipped, and of 5 ordered and
    // 0 shipped, total 15 and 4.
    SalesTotals(r, {d.Quantity, d.Shipped});
    SalesGroup(r, d.Date, "ASC", false);
    SalesNoGrandTotal(r);
    r.Definition().SetInteger("OPTIONPARAMDATE", 0);
}

// A document history: the document, its other data, its lines (and their values) and the uses
// of each line; the use columns, the balance of the line (its quantity less what it shipped),
// one group per document and per line with the used total, sorted by date and use.
struct History {
    // The first table of the report. HistoryFilter later finds it by position and not by name.
    const char* Table;
    // May be null when the table goes by its own name; the delivery history reads ARINV as
    // DELIVERYORDER. OtherAlias follows the same rule.
    const char* Alias;
    // Must be the same text that the report's PrepareRelatedTables hands to HistoryFilter, because
    // that call writes the filter anew; the constants QuoteDates, OrderDates and DeliveryDates
    // serve both places.
    const char* DateFilter;
    const char* Other;
    const char* OtherAlias;
    const char* OtherJoin;
    const char* Lines;
    const char* LinesJoin;
    // May be null together with ValueJoin; the delivery history has no such procedure and leaves
    // the table out.
    const char* Value;
    const char* ValueJoin;
    // The procedure that returns the documents made from a line, one row for each use. Its
    // arguments come from the line table, so it is joined last.
    const char* Uses;
    const char* UsesJoin;
    std::initializer_list<const char*> UseColumns;
    // The line's quantity, from which Shipped is taken to give the balance. Both are written in
    // square brackets into the balance formula and so must be full table and column names.
    const char* Quantity;
    const char* Shipped;
    const char* Document;
    std::initializer_list<const char*> DocumentColumns;
    const char* Line;
    std::initializer_list<const char*> LineColumns;
    // The quantity taken by one use; its sum per line stands under the line's group.
    const char* Used;
    const char* Date;
    // The last sort key, which puts the uses of one line in order: a date for quotations, a
    // history number for orders and deliveries.
    const char* UseOrder;
    // Read through without a check, so it must point to a text. A pointer is kept so that the
    // wording is fetched when the definition is built.
    const TResString* OnlyWithTrans;
};

void DefineHistory(TNvxReport& r, const History& d)
{
    // Has to stay the first table added: HistoryFilter replaces the filter of table 0 before a
    // run.
    SalesTable(r, d.Table, SalesDates(d.DateFilter), QString(), d.Alias);
    SalesTable(r, d.Other, QString(), QLatin1String(d.OtherJoin), d.OtherAlias);
    SalesTable(r, d.Lines, QString(), QLatin1String(d.LinesJoin));
    if (d.Value)
        SalesTable(r, d.Value, QString(), QLatin1String(d.ValueJoin));
    SalesTable(r, d.Uses, QString(), QLatin1String(d.UsesJoin));
    SalesColumns(r, d.UseColumns);
    // Hidden, but still needed: the balance formula below refers to it by name.
    r.AddUsedColumn(QLatin1String(d.Shipped), false);
    const TRptNode balance = r.AddUsedColumn(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"), false);
    // For orders this gives [SODET.QUANTITY]-[SODET.QTYSHIPPED]: a line of 10 with 4 shipped has a
    // balance of 6. The balance comes from the line's own shipped quantity, not from adding up the
    // uses listed under it.
    balance.SetText("CUSTOMVALUE", QStringLiteral("[%1]-[%2]").arg(QLatin1String(d.Quantity), QLatin1String(d.Shipped)));
    balance.SetText("TITLE", SRTxt::CAP_BALANCE_QTY.Text());
    SalesGroupColumns(SalesGroup(r, d.Document), d.DocumentColumns);
    SalesGroupColumns(SalesGroup(r, d.Line), d.LineColumns);
    // Stands between the line's group and the date's, so the used quantity is summed per line and
    // not per document.
    r.AddGroupColumnTotal(QLatin1String(d.Used));
    SalesGroup(r, d.Date, "ASC", false);
    SalesGroup(r, d.UseOrder, "ASC", false);
    SalesNoGrandTotal(r);
    const TRptNode root = r.Definition();
    // The value 1 goes with a from-to range, as the date filters of all three histories use both
    // parameters.
    root.SetInteger("OPTIONPARAMDATE", 1);
    // The option starts switched on, so a new report leaves out lines that nothing was made from.
    // The flag below offers the choice, and HistoryFilter acts on it.
    root.SetFlag("SHOWONLYWITHTRANS", true);
    root.SetText("TEXTONLYWITHTRANS", d.OnlyWithTrans->Text());
    root.SetFlag("OPTIONSHOWONLYWITHTRANS", true);
}

// The first table's date filter, with the condition that the line was used while the option is
// on.
void HistoryFilter(const TRptNode& root, const char* dateFilter, const char* usedNumber)
{
    // The filter is built from the plain date filter at each run rather than added to the stored
    // one. Turning the option off thus removes the condition, and repeated runs do not pile it up.
    QString filter = SalesDates(dateFilter);
    // With the option on, orders end up with "AND (SO.SODATE BETWEEN PARAMDATE1 AND PARAMDATE2)
    // AND SO_HISTORY.PROCEEDINVOICENO IS NOT NULL". The number is null where the join found no use
    // of the line.
    if (root.Flag("SHOWONLYWITHTRANS"))
        filter += QStringLiteral(" AND %1 IS NOT NULL").arg(QLatin1String(usedNumber));
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    // A definition without tables is left alone. Whatever filter the first table had is
    // overwritten, so a further fixed condition has to go into the date filter constant to last.
    if (tables.Count() > 0)
        tables[0].SetText("FIXEDFILTER", filter);
}

} // namespace

// ------------------------------------------------------------------ bases

bool TNvxReportSales::HasViewRight() const { return SalesRight("SALESR"); }
bool TNvxReportSalesOrder::HasViewRight() const { return SalesRight("SOR"); }
bool TNvxReportDeliveryOrder::HasViewRight() const { return SalesRight("DOR"); }
bool TNvxReportSalesQuotation::HasViewRight() const { return SalesRight("QUOTATION_R"); }
// Needs both rights: someone who may see sales reports but not commissions is refused, and the
// other way round.
bool TNvxReportSalesCommission::HasViewRight() const { return SalesRight("SALESR") && SalesRight("COMMISSION"); }

// Gives 4 when the preferences use categories, otherwise -1. Missing preferences count as not
// using them.
int TNvxReportSalesCommission::GetIndexGroup()
{
    const TPreferenceData* preferences = GetPreferenceData();
    return preferences && preferences->UseCategory ? 4 : -1;
}

// Finds where the sales, profit and percent columns of one table stand among the used columns and
// keeps the positions in the report object. It searches again at each call because the positions
// shift when columns are added, removed or moved.
void TNvxReportSales::LocateProfitColumns(const TRptNode& root, const QString& alias)
{
    // A position of its own marks a column not found: the first used column is a column like
    // any other.
    SalesAmountIndex = GrossProfitIndex = GrossProfitPercentIndex = -1;
    const QString sales = alias + QStringLiteral(".SALESAMOUNT");
    const QString profit = alias + QStringLiteral(".GROSSPROFIT");
    const QString percent = alias + QStringLiteral(".GROSSPROFITPERCENT");
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    for (int i = 0; i < columns.Count(); ++i) {
        const QString name = columns[i].Text("ALIASNAME");
        // Whole names are compared, so GROSSPROFITPERCENT is not taken for GROSSPROFIT although it
        // begins with it. If a name occurs twice, the later position stays.
        if (name == sales)
            SalesAmountIndex = i;
        else if (name == profit)
            GrossProfitIndex = i;
        else if (name == percent)
            GrossProfitPercentIndex = i;
    }
}

// Replaces the percent column's group and grand total by a ratio of sums, since percentages cannot
// be added. Profit 50 on sales of 100 and 30 on 300 are 50% and 10% by row, but 80 / 400 = 20%
// together. LocateProfitColumns must have run on the same root just before.
void TNvxReportSales::SetProfitPercentTotals(const TRptNode& root) const
{
    // With one of the three columns missing nothing can be worked out, and the column's total
    // texts stay as they were.
    if (SalesAmountIndex < 0 || GrossProfitIndex < 0 || GrossProfitPercentIndex < 0)
        return;
    // Positions count from 0, the query's value columns from 1: sales at position 3 is read as
    // COLUMNVALUE_4.
    const auto field = [](int i) { return QStringLiteral("<First_Query.\"COLUMNVALUE_%1\">").arg(i + 1); };
    const QString s = field(SalesAmountIndex), g = field(GrossProfitIndex);
    // The test for zero comes first because a group whose invoices and returns cancel out would
    // otherwise divide by zero; such a group shows 0.
    const QString ratio = Format(QStringLiteral("IIF(SUM(%s,0,0) = 0, 0 , SUM(%s,0,0) / SUM(%s,0,1) * 100 )"), {s, g, s});
    const TRptNode c = root.Child("USEDCOLUMNS").List("COLUMN")[GrossProfitPercentIndex];
    c.SetText("USERTOTALTEXT", ratio);
    c.SetText("GRANDTOTALTEXT", ratio);
}

// ------------------------------------------------------------------ document lists

QString TNvxReportSalesInvoiceList::GetReportTitle() { return SRTxt::SI_LIST_TITLE.Text(); }
QString TNvxReportSalesInvoiceList::GetReportDescription() { return SRTxt::SI_LIST_DESC.Text(); }

void TNvxReportSalesInvoiceList::DefineReport()
{
    TNvxReportSales::DefineReport();
    // ARINV holds delivery orders as well as invoices. DELIVERYORDER=0 keeps the invoices, and the
    // delivery order list takes the rows with 1.
    SalesTable(*this, "ARINV", SalesDates("AND ARINV.DELIVERYORDER=0 AND (ARINV.INVOICEDATE BETWEEN %s AND %s)"), QString());
    // The bracket is the procedure's argument, taken from the invoice row, so ARINV must be added
    // first. The ON part then ties the result back to the same invoice.
    SalesTable(*this, "GET_SALESARINV", QString(), QStringLiteral("(ARINV.ARINVOICEID) ON ARINV.ARINVOICEID=GET_SALESARINV.ARINVOICEID"));
    SalesTable(*this, "GET_PROPERTYOFTIME", QString(),
               SalesDates("(ARINV.INVOICEDATE, %s, %s) ON ARINV.INVOICEDATE=GET_PROPERTYOFTIME.PROPERTYDATE"));
    SalesColumns(*this, {"ARINV.INVOICENO", "ARINV.INVOICEDATE"});
    // The prefix ARINV_ARINVOICEID stands for a record reached through that column of ARINV, just
    // as ARINV_CUSTOMERID.NAME is the name of the invoice's customer. The caption is given because
    // these are not plain columns of the invoice table. All three are hidden at first.
    AddUsedColumnTitled(QStringLiteral("ARINV_ARINVOICEID.AGE"), SRTxt::CAP_AGE.Text(), false);
    AddUsedColumnTitled(QStringLiteral("ARINV_ARINVOICEID.DUEDATE"), SRTxt::CAP_DUE_DATE.Text(), false);
    AddUsedColumnTitled(QStringLiteral("ARINV_ARINVOICEID.STATUS"), SRTxt::CAP_STATUS.Text(), false);
    SalesColumns(*this, {"ARINV_CUSTOMERID.PERSONNO", "ARINV_CUSTOMERID.NAME", "ARINV.INVOICEAMOUNT", "ARINV.OWING", "-ARINV.OWINGDC",
                         "ARINV.DESCRIPTION", "-ARINV.GETFROMOTHER"});
    Definition().SetInteger("OPTIONPARAMDATE", 1);
}

QString TNvxReportSalesReturnList::GetReportTitle() { return SRTxt::SR_LIST_TITLE.Text(); }
QString TNvxReportSalesReturnList::GetReportDescription() { return SRTxt::SR_LIST_DESC.Text(); }
bool TNvxReportSalesReturnList::HasViewRight() const { return SalesRight("CMR"); }

void TNvxReportSalesReturnList::DefineReport()
{
    TNvxReportSales::DefineReport();
    SalesTable(*this, "ARREFUND", SalesDates("AND ARREFUND.INVOICEDATE BETWEEN %s AND %s"), QString());
    // Same pattern as the invoice list: the return's key goes in as the argument and comes back in
    // the ON condition, giving one row of figures per return.
    SalesTable(*this, "GET_SALESARREFUND", QString(),
               QStringLiteral("(ARREFUND.ARREFUNDID) ON ARREFUND.ARREFUNDID=GET_SALESARREFUND.ARREFUNDID"));
    // VIEW_SR takes a return and a customer. The customer is passed as NULL, so the return alone
    // selects the row.
    SalesTable(*this, "VIEW_SR", QString(), QStringLiteral("(ARREFUND.ARREFUNDID, NULL) ON ARREFUND.ARREFUNDID=VIEW_SR.ARREFUNDID"));
    SalesColumns(*this, {"ARREFUND.INVOICENO", "ARREFUND.INVOICEDATE", "ARREFUND_ARINVOICEID.INVOICENO", "-ARREFUND_ARINVOICEID.RATE",
                         "-ARREFUND_ARINVOICEID.FISCALRATE", "ARREFUND_CUSTOMERID.NAME", "-ARREFUND_CUSTOMERID_CURRENCYID.CURRENCYNAME",
                         "ARREFUND.INVOICEAMOUNT", "-VIEW_SR.INVOICEAMOUNT", "-VIEW_SR.BASETAXAMOUNT", "ARREFUND.DESCRIPTION",
                         "-ARREFUND.INCLUSIVETAX", "-ARREFUND.CASHDISCOUNT", "-VIEW_SR.DISC"});
    Definition().SetInteger("OPTIONPARAMDATE", 1);
}

QString TNvxReportSalesOrderList::GetReportTitle() { return SRTxt::SO_LIST_TITLE.Text(); }
QString TNvxReportSalesOrderList::GetReportDescription() { return SRTxt::SO_LIST_DESC.Text(); }
bool TNvxReportSalesOrderList::HasViewRight() const { return SalesRight("SOR"); }

void TNvxReportSalesOrderList::DefineReport()
{
    TNvxReport::DefineReport();
    SalesTable(*this, "SO", SalesDates("AND SO.SODATE BETWEEN %s AND %s"), QString());
    // The status and the total shown in the list come from this procedure, not from SO itself, so
    // without this join GET_OTHERSODATA.STATUS and .INVOICEAMOUNT would have no source.
    SalesTable(*this, "GET_OTHERSODATA", QString(), QStringLiteral("(SO.SOID) ON SO.SOID=GET_OTHERSODATA.SOID"));
    SalesColumns(*this, {"SO.SODATE", "SO.SONO", "-SO.ESTSHIPDATE", "SO_CUSTOMERID.PERSONNO", "SO_CUSTOMERID.NAME",
                         "-SO_CUSTOMERID_CURRENCYID.CURRENCYNAME", "GET_OTHERSODATA.STATUS", "SO.PONO", "-SO.CASHDISCOUNT",
                         "-GET_OTHERSODATA.TAXAMOUNT", "-SO.TAX1AMOUNT", "-SO.TAX2AMOUNT", "-SO.FREIGHT", "GET_OTHERSODATA.INVOICEAMOUNT",
                         "-SO.DP", "-SO.DPUSED", "SO.DESCRIPTION"});
    Definition().Child("USEDCOLUMNS").SetFlag("WORDWRAP", true);
    SalesNoGrandTotal(*this);
    Definition().SetInteger("OPTIONPARAMDATE", 1);
}

QString TNvxReportDeliveryOrderList::GetReportTitle() { return SRTxt::DO_LIST_TITLE.Text(); }
QString TNvxReportDeliveryOrderList::GetReportDescription() { return SRTxt::DO_LIST_DESC.Text(); }
bool TNvxReportDeliveryOrderList::HasViewRight() const { return SalesRight("DOR"); }

void TNvxReportDeliveryOrderList::DefineReport()
{
    TNvxReportSales::DefineReport();
    // Reads the same table as the invoice list, but the rows with DELIVERYORDER=1 and under the
    // name DELIVERYORDER. The first DELIVERYORDER in the filter is therefore the table's alias and
    // the second its column.
    SalesTable(*this, "ARINV", SalesDates("AND DELIVERYORDER.DELIVERYORDER=1 AND (DELIVERYORDER.INVOICEDATE BETWEEN %s AND %s)"), QString(),
               "DELIVERYORDER");
    SalesColumns(*this, {"DELIVERYORDER.INVOICENO", "DELIVERYORDER.INVOICEDATE"});
    AddUsedColumnTitled(QStringLiteral("DELIVERYORDER_ARINVOICEID.STATUS"), SRTxt::CAP_STATUS.Text(), false);
    SalesColumns(*this, {"DELIVERYORDER_CUSTOMERID.PERSONNO", "DELIVERYORDER_CUSTOMERID.NAME", "DELIVERYORDER.OWING", "DELIVERYORDER.OWINGDC",
                         "DELIVERYORDER.DESCRIPTION"});
    Definition().SetInteger("OPTIONPARAMDATE", 1);
}

QString TNvxReportSalesQuotationList::GetReportTitle() { return SRTxt::SQ_LIST_TITLE.Text(); }
QString TNvxReportSalesQuotationList::GetReportDescription() { return SRTxt::SQ_LIST_DESC.Text(); }
bool TNvxReportSalesQuotationList::HasViewRight() const { return SalesRight("QUOTATION_R"); }

void TNvxReportSalesQuotationList::DefineReport()
{
    TNvxReport::DefineReport();
    SalesTable(*this, "QUOTATION", SalesDates("AND QUOTATION.QUOTEDATE BETWEEN %s AND %s"), QString());
    SalesTable(*this, "GET_OTHERQUOTEDATA", QString(), QStringLiteral("(QUOTATION.QUOTEID) ON QUOTATION.QUOTEID=GET_OTHERQUOTEDATA.QUOTEID"));
    SalesColumns(*this, {"QUOTATION.QUOTEDATE", "QUOTATION.QUOTENO", "QUOTATION_CUSTOMERID.PERSONNO", "QUOTATION_CUSTOMERID.NAME",
                         "-QUOTATION_CUSTOMERID_CURRENCYID.CURRENCYNAME"});
    // Added on its own rather than in a list because its width is set as well; the columns are
    // split into two lists around it to keep its place.
    AddUsedColumn(QStringLiteral("GET_OTHERQUOTEDATA.STATUS"), true).SetInteger("WIDTH", 50);
    SalesColumns(*this, {"-QUOTATION.CASHDISCOUNT", "-GET_OTHERQUOTEDATA.TAXAMOUNT", "-QUOTATION.TAX1AMOUNT", "-QUOTATION.TAX2AMOUNT",
                         "-QUOTATION.FREIGHT", "GET_OTHERQUOTEDATA.INVOICEAMOUNT", "QUOTATION.DESCRIPTION"});
    // Two groups without bands, used for sorting: latest date first, and within a date the highest
    // number first.
    SalesGroup(*this, "QUOTATION.QUOTEDATE", "DESC", false, false);
    SalesGroup(*this, "QUOTATION.QUOTENO", "DESC", false, false);
    SalesNoGrandTotal(*this);
    Definition().SetInteger("OPTIONPARAMDATE", 1);
}

// ------------------------------------------------------------------ open orders and quotations

QString TNvxReportOpenSalesOrderByCustomer::GetReportTitle() { return SRTxt::OPEN_SO_CUSTOMER_TITLE.Text(); }
QString TNvxReportOpenSalesOrderByCustomer::GetReportDescription() { return SRTxt::OPEN_SO_CUSTOMER_DESC.Text(); }

void TNvxReportOpenSalesOrderByCustomer::DefineReport()
{
    TNvxReportSalesOrder::DefineReport();
    // The values follow the order of OpenByCustomer's fields, and most of them are plain strings,
    // so two swapped by mistake would still compile and show only in the finished query.
    DefineOpenByCustomer(*this, {"SO", "AND SO.SODATE <= %s", "GET_OTHERSODATA", "(SO.SOID) ON SO.SOID=GET_OTHERSODATA.SOID",
                                 {"SO.SONO", "SO.SODATE", "SO.ESTSHIPDATE", "GET_OTHERSODATA.INVOICEAMOUNT"}, "SO_CUSTOMERID.PERSONNO",
                                 "SO_CUSTOMERID.NAME", "SO.SODATE", "SO.SONO", "ASC"});
}

QString TNvxReportOpenSalesQuotationByCustomer::GetReportTitle() { return SRTxt::OPEN_SQ_CUSTOMER_TITLE.Text(); }
QString TNvxReportOpenSalesQuotationByCustomer::GetReportDescription() { return SRTxt::OPEN_SQ_CUSTOMER_DESC.Text(); }

void TNvxReportOpenSalesQuotationByCustomer::DefineReport()
{
    TNvxReportSalesQuotation::DefineReport();
    // Differs from the order report in more than its names: it shows the description in place of a
    // shipping date and lists the numbers of one date in descending order.
    DefineOpenByCustomer(*this, {"QUOTATION", "AND QUOTATION.QUOTEDATE <= %s", "GET_OTHERQUOTEDATA",
                                 "(QUOTATION.QUOTEID) ON QUOTATION.QUOTEID=GET_OTHERQUOTEDATA.QUOTEID",
                                 {"QUOTATION.QUOTENO", "QUOTATION.QUOTEDATE", "QUOTATION.DESCRIPTION", "GET_OTHERQUOTEDATA.INVOICEAMOUNT"},
                                 "QUOTATION_CUSTOMERID.PERSONNO", "QUOTATION_CUSTOMERID.NAME", "QUOTATION.QUOTEDATE", "QUOTATION.QUOTENO",
                                 "DESC"});
}

QString TNvxReportOpenSalesOrderByItem::GetReportTitle() { return SRTxt::OPEN_SO_ITEM_TITLE.Text(); }
QString TNvxReportOpenSalesOrderByItem::GetReportDescription() { return SRTxt::OPEN_SO_ITEM_DESC.Text(); }

void TNvxReportOpenSalesOrderByItem::DefineReport()
{
    TNvxReportSalesOrder::DefineReport();
    // GET_VALUE_SODET needs the line's SEQ together with the order's SOID, since SEQ by itself
    // does not tell which order a line belongs to; the ON part compares both for the same reason.
    DefineOpenByItem(*this, {"SO", "AND (SO.SODATE <= %s)", "GET_OTHERSODATA", "(SO.SOID) ON SO.SOID=GET_OTHERSODATA.SOID", "SODET",
                             "ON SO.SOID=SODET.SOID", "GET_VALUE_SODET",
                             "(SODET.SEQ, SO.SOID) ON SO.SOID=GET_VALUE_SODET.SOID AND SODET.SEQ=GET_VALUE_SODET.SEQ",
                             {"SO.SONO", "SO.SODATE", "SODET.QUANTITY", "SODET.QTYSHIPPED", "SODET.ITEMUNIT"}, "SODET_ITEMNO.ITEMNO",
                             "SODET_ITEMNO.ITEMDESCRIPTION", "SODET.QUANTITY", "SODET.QTYSHIPPED", "SO.SODATE"});
}

QString TNvxReportOpenSalesQuotationByItem::GetReportTitle() { return SRTxt::OPEN_SQ_ITEM_TITLE.Text(); }
QString TNvxReportOpenSalesQuotationByItem::GetReportDescription() { return SRTxt::OPEN_SQ_ITEM_DESC.Text(); }

void TNvxReportOpenSalesQuotationByItem::DefineReport()
{
    TNvxReportSalesQuotation::DefineReport();
    // Here the first table's filter also looks at the lines: a quotation line counts while
    // QUANTITY is above QTYSHIP and its quotation is not closed. A line of 10 with 10 shipped
    // drops out here, before its status is looked at. QUOTATIONDET is joined later, which a filter
    // may rely on.
    DefineOpenByItem(*this, {"QUOTATION",
                             "AND (QUOTATION.QUOTEDATE <= %s) AND (QUOTATIONDET.QUANTITY > QUOTATIONDET.QTYSHIP) AND (QUOTATION.CLOSED=0)",
                             "GET_OTHERQUOTEDATA", "(QUOTATION.QUOTEID) ON QUOTATION.QUOTEID=GET_OTHERQUOTEDATA.QUOTEID", "QUOTATIONDET",
                             "ON QUOTATION.QUOTEID=QUOTATIONDET.QUOTEID", "GET_VALUE_QUOTEDET",
                             "(QUOTATIONDET.SEQ, QUOTATION.QUOTEID) ON QUOTATION.QUOTEID=GET_VALUE_QUOTEDET.QUOTEID AND "
                             "QUOTATIONDET.SEQ=GET_VALUE_QUOTEDET.SEQ",
                             {"QUOTATION.QUOTENO", "QUOTATION.QUOTEDATE", "QUOTATIONDET.QUANTITY", "QUOTATIONDET.QTYSHIP",
                              "QUOTATIONDET.ITEMUNIT"},
                             "QUOTATIONDET_ITEMNO.ITEMNO", "QUOTATIONDET_ITEMNO.ITEMDESCRIPTION", "QUOTATIONDET.QUANTITY",
                             "QUOTATIONDET.QTYSHIP", "QUOTATION.QUOTEDATE"});
}

// ------------------------------------------------------------------ histories

namespace {

// These filters are used twice per report, in DefineReport and again by HistoryFilter before each
// run. Sharing the constant keeps the two from drifting apart.
constexpr const char* QuoteDates = "AND (QUOTATION.QUOTEDATE BETWEEN %s AND %s)";
constexpr const char* OrderDates = "AND (SO.SODATE BETWEEN %s AND %s)";
// Besides the dates it holds DELIVERYORDER=1; as HistoryFilter rewrites the whole filter from this
// text, leaving that out would let invoices into the delivery history.
constexpr const char* DeliveryDates = "AND DELIVERYORDER.DELIVERYORDER=1 AND (DELIVERYORDER.INVOICEDATE BETWEEN %s AND %s)";

} // namespace

QString TNvxReportSalesQuotationHistory::GetReportTitle() { return SRTxt::SQ_HISTORY_TITLE.Text(); }
QString TNvxReportSalesQuotationHistory::GetReportDescription() { return SRTxt::SQ_HISTORY_DESC.Text(); }

void TNvxReportSalesQuotationHistory::DefineReport()
{
    TNvxReportSalesQuotation::DefineReport();
    // The two nullptr values mean that QUOTATION and GET_OTHERQUOTEDATA go by their own names. The
    // lines are grouped by QUOTE_HISTORY.SEQ, the line number that the join matches with
    // QUOTATIONDET.SEQ, so two lines with the same item stay apart.
    DefineHistory(*this, {"QUOTATION", nullptr, QuoteDates, "GET_OTHERQUOTEDATA", nullptr,
                          "(QUOTATION.QUOTEID) ON QUOTATION.QUOTEID=GET_OTHERQUOTEDATA.QUOTEID", "QUOTATIONDET",
                          "ON QUOTATION.QUOTEID=QUOTATIONDET.QUOTEID", "GET_VALUE_QUOTEDET",
                          "(QUOTATIONDET.SEQ, QUOTATION.QUOTEID) ON QUOTATION.QUOTEID=GET_VALUE_QUOTEDET.QUOTEID AND "
                          "QUOTATIONDET.SEQ=GET_VALUE_QUOTEDET.SEQ",
                          "QUOTE_HISTORY",
                          "(QUOTATIONDET.QUOTEID, QUOTATIONDET.SEQ) ON QUOTATIONDET.QUOTEID=QUOTE_HISTORY.QUOTEID AND "
                          "QUOTATIONDET.SEQ=QUOTE_HISTORY.SEQ",
                          {"QUOTE_HISTORY.SOURCE", "QUOTE_HISTORY.INVOICENO", "QUOTE_HISTORY.INVOICEDATE", "QUOTE_HISTORY.QTYUSED"},
                          "QUOTATIONDET.QUANTITY", "QUOTATIONDET.QTYSHIP", "QUOTATION.QUOTENO",
                          {"QUOTATION.QUOTENO", "QUOTATION.QUOTEDATE", "QUOTATION_CUSTOMERID.NAME", "GET_OTHERQUOTEDATA.STATUS"},
                          "QUOTE_HISTORY.SEQ",
                          {"QUOTATIONDET_ITEMNO.ITEMNO", "QUOTATIONDET_ITEMNO.ITEMDESCRIPTION", "QUOTATIONDET.QUANTITY",
                           "QUOTATIONDET.ITEMUNIT", "GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"},
                          "QUOTE_HISTORY.QTYUSED", "QUOTATION.QUOTEDATE", "QUOTE_HISTORY.INVOICEDATE", &SRTxt::SQ_ONLY_WITH_TRANS});
}

void TNvxReportSalesQuotationHistory::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportSalesQuotation::PrepareRelatedTables(root);
    // Runs after the inherited step so that its filter is the one that stands. A quotation line
    // counts as used when QUOTE_HISTORY.INVOICENO is filled.
    HistoryFilter(root, QuoteDates, "QUOTE_HISTORY.INVOICENO");
}

QString TNvxReportSalesOrderHistory::GetReportTitle() { return SRTxt::SO_HISTORY_TITLE.Text(); }
QString TNvxReportSalesOrderHistory::GetReportDescription() { return SRTxt::SO_HISTORY_DESC.Text(); }

void TNvxReportSalesOrderHistory::DefineReport()
{
    TNvxReportSalesOrder::DefineReport();
    // The balance is SODET.QUANTITY less SODET.QTYSHIPPED, while the uses come from SO_HISTORY.
    // The item text is the line's own ITEMOVDESC, where the quotation history shows the item's
    // description.
    DefineHistory(*this, {"SO", nullptr, OrderDates, "GET_OTHERSODATA", nullptr, "(SO.SOID) ON SO.SOID=GET_OTHERSODATA.SOID", "SODET",
                          "ON SO.SOID=SODET.SOID", "GET_VALUE_SODET",
                          "(SODET.SEQ, SO.SOID) ON SO.SOID=GET_VALUE_SODET.SOID AND SODET.SEQ=GET_VALUE_SODET.SEQ", "SO_HISTORY",
                          "(SODET.SOID, SODET.SEQ) ON SODET.SOID=SO_HISTORY.SOID AND SODET.SEQ=SO_HISTORY.SEQ",
                          {"SO_HISTORY.PROCEEDTYPE", "SO_HISTORY.PROCEEDINVOICENO", "SO_HISTORY.PROCEEDDATE", "SO_HISTORY.PROCEEDQUANTITY"},
                          "SODET.QUANTITY", "SODET.QTYSHIPPED", "SO.SONO",
                          {"SO.SONO", "SO.SODATE", "SO_CUSTOMERID.NAME", "GET_OTHERSODATA.STATUS"}, "SO_HISTORY.SEQ",
                          {"SODET_ITEMNO.ITEMNO", "SODET.ITEMOVDESC", "SODET.QUANTITY", "SODET.ITEMUNIT", "GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"},
                          "SO_HISTORY.PROCEEDQUANTITY", "SO.SODATE", "SO_HISTORY.PROCEEDGLHISTID", &SRTxt::SO_ONLY_WITH_TRANS});
}

void TNvxReportSalesOrderHistory::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportSalesOrder::PrepareRelatedTables(root);
    HistoryFilter(root, OrderDates, "SO_HISTORY.PROCEEDINVOICENO");
}

QString TNvxReportDeliveryOrderHistory::GetReportTitle() { return SRTxt::DO_HISTORY_TITLE.Text(); }
QString TNvxReportDeliveryOrderHistory::GetReportDescription() { return SRTxt::DO_HISTORY_DESC.Text(); }

void TNvxReportDeliveryOrderHistory::DefineReport()
{
    TNvxReportDeliveryOrder::DefineReport();
    // The delivery is read from ARINV under an alias, so each later join and column must say
    // DELIVERYORDER and not ARINV. GET_OTHERARINVDATA is renamed too, in the join and in the alias
    // field alike. The balance takes SISTATQTY from the line's quantity, and the null pair leaves
    // out the line value procedure.
    DefineHistory(*this, {"ARINV", "DELIVERYORDER", DeliveryDates, "GET_OTHERARINVDATA", "GET_OTHERARINVDATA_DO",
                          "(DELIVERYORDER.ARINVOICEID) GET_OTHERARINVDATA_DO ON DELIVERYORDER.ARINVOICEID=GET_OTHERARINVDATA_DO.ARINVOICEID",
                          "ARINVDET", "ON DELIVERYORDER.ARINVOICEID=ARINVDET.ARINVOICEID", nullptr, nullptr, "DO_HISTORY",
                          "(ARINVDET.ARINVOICEID, ARINVDET.SEQ) ON DO_HISTORY.ARINVOICEID=ARINVDET.ARINVOICEID AND DO_HISTORY.SEQ=ARINVDET.SEQ",
                          {"DO_HISTORY.PROCEEDTYPE", "DO_HISTORY.PROCEEDINVOICENO", "DO_HISTORY.PROCEEDDATE", "DO_HISTORY.PROCEEDQUANTITY"},
                          "ARINVDET.QUANTITY", "ARINVDET.SISTATQTY", "DELIVERYORDER.INVOICENO",
                          {"DELIVERYORDER.INVOICENO", "DELIVERYORDER.INVOICEDATE", "DELIVERYORDER_CUSTOMERID.NAME", "GET_OTHERARINVDATA_DO.STATUS"},
                          "DO_HISTORY.SEQ",
                          {"ARINVDET_ITEMNO.ITEMNO", "ARINVDET.ITEMOVDESC", "ARINVDET.QUANTITY", "ARINVDET.ITEMUNIT",
                           "GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"},
                          "DO_HISTORY.PROCEEDQUANTITY", "DELIVERYORDER.INVOICEDATE", "DO_HISTORY.PROCEEDGLHISTID", &SRTxt::DO_ONLY_WITH_TRANS});
}

void TNvxReportDeliveryOrderHistory::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportDeliveryOrder::PrepareRelatedTables(root);
    // DO_HISTORY.PROCEEDINVOICENO is the number of the return or invoice made from a delivery
    // line; the test for null on it picks out the used lines.
    HistoryFilter(root, DeliveryDates, "DO_HISTORY.PROCEEDINVOICENO");
}

// ------------------------------------------------------------------ down payments

namespace {

// A hidden computed column: its title and its expression over other used columns.
void SalesComputed(TNvxReport& r, const char* field, const TResString& title, const QString& value)
{
    // The alias names one of the numbered custom fields. Each computed column of a report needs a
    // number of its own, because groups and lists refer to it by that alias.
    const TRptNode c = r.AddUsedColumn(QLatin1String(field), false);
    c.SetText("TITLE", title.Text());
    c.SetText("CUSTOMVALUE", value);
}

} // namespace

QString TNvxReportSODownPayment::GetReportTitle() { return SRTxt::SO_DP_TITLE.Text(); }
QString TNvxReportSODownPayment::GetReportDescription() { return SRTxt::SO_DP_DESC.Text(); }

void TNvxReportSODownPayment::DefineReport()
{
    TNvxReportSalesOrder::DefineReport();
    const TRptNode root = Definition();
    // The conditions on SODPLOOKUP turn on a table that is joined in the next call; that works
    // because a filter may name any table of the report. Orders without a down payment are left
    // out by DP > 0.
    SalesTable(*this, "SO", SalesDates("AND SO.SODATE BETWEEN %s AND %s AND SO.DP > 0 AND SODPLOOKUP.ITEMNO = '-1'"), QString());
    // The join begins with the alias, as the ON condition and the columns below use SODPLOOKUP and
    // not ARINVDET. It finds invoice lines by the order they refer to.
    SalesTable(*this, "ARINVDET", QString(), QStringLiteral("SODPLOOKUP ON SO.SOID=SODPLOOKUP.SOID"), "SODPLOOKUP");
    // The order's total in its own currency as the order holds it: its taxes, kept in the tax
    // currency, come back at the order's rate exactly (a division in the report's script would
    // be a floating one).
    SalesTable(*this, "GET_SOAMOUNT", QString(), QStringLiteral("(SO.SOID) ON SO.SOID=GET_SOAMOUNT.SOID"));
    SalesColumns(*this, {"-SO.SONO", "-SO.SODATE", "-SO.INVAMOUNT", "-SO.CASHDISCOUNT", "-SO.TAXINCLUSIVE", "-SO.TAX1AMOUNT", "-SO.TAX2AMOUNT",
                         "-SO.FREIGHT", "-SO.RATETYPE", "-SO.RATE"});
    const TRptNode amount = AddUsedColumn(QStringLiteral("GET_SOAMOUNT.SOAMOUNT"), false);
    amount.SetText("TITLE", SRTxt::CAP_TOTAL_ORDER.Text());
    amount.SetInteger("DATATYPE", 2);
    // Passes the order's amount on as a custom field without changing it; the group header below
    // shows CUSTOMFIELD1. The source column stays hidden but must be there for the formula to
    // read.
    SalesComputed(*this, "GET_REPORTCUSTOMFIELD.CUSTOMFIELD1", SRTxt::CAP_TOTAL_ORDER, QStringLiteral("[GET_SOAMOUNT.SOAMOUNT]"));
    SalesColumns(*this, {"-SO.DP", "-SO.DPUSED"});
    // What is left of the order's down payment: with 500 paid and 200 used it shows 300.
    SalesComputed(*this, "GET_REPORTCUSTOMFIELD.CUSTOMFIELD2", SRTxt::CAP_AVAILABLE_DP, QStringLiteral("[SO.DP] - [SO.DPUSED]"));
    SalesColumns(*this, {"-SO.DESCRIPTION", "-SO_CUSTOMERID.NAME", "-SO_CUSTOMERID_CURRENCYID.CURRENCYNAME"});
    AddUsedColumnTitled(QStringLiteral("SODPLOOKUP_ARINVOICEID.INVOICENO"), SRTxt::CAP_DP_INVOICE.Text(), true);
    SalesColumns(*this, {"SODPLOOKUP_ARINVOICEID.INVOICEDATE", "SODPLOOKUP_ARINVOICEID.DESCRIPTION", "SODPLOOKUP_ARINVOICEID.INVOICEAMOUNT"});
    root.Child("USEDCOLUMNS").SetFlag("WORDWRAP", true);
    // Sorts the orders by date and shows nothing itself; the visible group is the one per order
    // number that follows.
    SalesGroup(*this, "SO.SODATE", "ASC", false, false);
    SalesGroupColumns(SalesGroup(*this, "SO.SONO"), {"SO.SONO", "SO.SODATE", "GET_REPORTCUSTOMFIELD.CUSTOMFIELD1", "SO.DESCRIPTION"});
    // Adds up the down payment invoices listed under one order, since the order's group is the
    // last one added at this point.
    SalesTotals(*this, {"SODPLOOKUP_ARINVOICEID.INVOICEAMOUNT"});
    root.Child("REPORTGROUPS").SetFlag("WORDWRAP", true);
    root.SetInteger("OPTIONPARAMDATE", 1);
    SalesNoGrandTotal(*this);
}

QString TNvxReportDPUsedSalesInv::GetReportTitle() { return SRTxt::DP_USED_TITLE.Text(); }
QString TNvxReportDPUsedSalesInv::GetReportDescription() { return SRTxt::DP_USED_DESC.Text(); }

void TNvxReportDPUsedSalesInv::DefineReport()
{
    TNvxReportSales::DefineReport();
    const TRptNode root = Definition();
    // ARINV is read under the name ARDPINV, and GETFROMOTHER = 2 selects the down payment
    // invoices. The columns ARDPDET_ARINVOICEID further down are the invoices that used them, so
    // two roles of the same table stay apart by name.
    SalesTable(*this, "ARINV", SalesDates("AND ARDPINV.INVOICEDATE BETWEEN %s AND %s AND ARDPINV.GETFROMOTHER = 2"), QString(), "ARDPINV");
    // Joined on DPID, the down payment that the detail row draws on, and not on the row's own
    // invoice number.
    SalesTable(*this, "ARDPDET", QString(), QStringLiteral("ARDPDET ON ARDPINV.ARINVOICEID=ARDPDET.DPID"));
    // The procedure's argument stands in the join, as for every joined procedure.
    SalesTable(*this, "GETDOWNPAYMENTBYARINV", QString(),
               QStringLiteral("(ARDPINV.ARINVOICEID) ON ARDPINV.ARINVOICEID=GETDOWNPAYMENTBYARINV.ARINVOICEID"));
    SalesColumns(*this, {"-ARDPINV.INVOICENO", "-ARDPINV.INVOICEDATE", "-ARDPINV.INVOICEAMOUNT", "-ARDPINV_CUSTOMERID.NAME",
                         "-ARDPINV_CUSTOMERID_CURRENCYID.CURRENCYNAME", "-ARDPINV.DESCRIPTION"});
    // The titles are held as pointers, so the texts are not copied into the table; each is fetched
    // in the loop when its column is made.
    const std::pair<const char*, const TResString*> amounts[] = {{"GETDOWNPAYMENTBYARINV.AMOUNTDP", &SRTxt::CAP_DP_AMOUNT},
                                                                 {"GETDOWNPAYMENTBYARINV.USEDDP", &SRTxt::CAP_DP_USED_AMOUNT},
                                                                 {"GETDOWNPAYMENTBYARINV.AVAILABLEDP", &SRTxt::CAP_AVAILABLE_DP}};
    // All three amounts are hidden as columns and shown in the group's header instead, where they
    // stand once per down payment and are not repeated for each use.
    for (const auto& [alias, title] : amounts) {
        const TRptNode c = AddUsedColumn(QLatin1String(alias), false);
        c.SetText("TITLE", title->Text());
        c.SetInteger("WIDTH", 120);
        c.SetInteger("DATATYPE", 2);
    }
    SalesColumns(*this, {"-ARDPDET_SOID.SONO"});
    AddUsedColumnTitled(QStringLiteral("ARDPDET_ARINVOICEID.INVOICENO"), SRTxt::CAP_DP_USED_INVOICE.Text(), true);
    SalesColumns(*this, {"ARDPDET_ARINVOICEID.INVOICEDATE", "ARDPDET_ARINVOICEID.DESCRIPTION"});
    // Leaves out detail rows whose amount is zero, which would list an invoice that used nothing.
    AddUsedColumn(QStringLiteral("ARDPDET.BRUTOUNITPRICE"), true).List("FILTERS").AddLine(QStringLiteral("ARDPDET.BRUTOUNITPRICE <> 0"));
    // One text for two places, the band of the columns here and the footer of the group below, so
    // that both are shown or hidden by the same test on the using invoice's number.
    const QString usedOnly = QStringLiteral("TfrxBand(sender).Visible := ARDPDET_ARINVOICEID.INVOICENO <> NULL;");
    root.Child("USEDCOLUMNS").SetFlag("WORDWRAP", true);
    root.Child("USEDCOLUMNS").List("SCRIPTS").AddLine(usedOnly);
    SalesGroup(*this, "ARDPINV.INVOICEDATE", "ASC", false, false);
    // The node is kept because the footer script is added to it after the totals.
    const TRptNode g = SalesGroup(*this, "ARDPINV.INVOICENO");
    SalesGroupColumns(g, {"ARDPINV.INVOICENO", "ARDPINV.INVOICEDATE", "GETDOWNPAYMENTBYARINV.AMOUNTDP", "GETDOWNPAYMENTBYARINV.USEDDP",
                          "GETDOWNPAYMENTBYARINV.AVAILABLEDP"});
    SalesTotals(*this, {"ARDPDET.BRUTOUNITPRICE"});
    g.List("FOOTERSCRIPTS").AddLine(usedOnly);
    root.Child("REPORTGROUPS").SetFlag("WORDWRAP", true);
    root.SetInteger("OPTIONPARAMDATE", 1);
    SalesNoGrandTotal(*this);
}

// ------------------------------------------------------------------ sales by item and by customer

int SalesPeriodsThatFit(int others) { return ReportPeriodsThatFit(others); }

namespace {

// The profit columns of the alias found among the used columns, and the percent column's totals
// made a ratio of sums.
void ProfitPercentTotals(TNvxReportSales& r, const TRptNode& root, const QString& alias)
{
    // The order is fixed: the second call reads the positions that the first one stores in the
    // report object. With a percent column not in use the pair changes nothing.
    r.LocateProfitColumns(root, alias);
    r.SetProfitPercentTotals(root);
}

// The used column A + suffix (A the per-line or per-document table's alias).
QString On(const QString& a, const char* suffix) { return a + QLatin1String(suffix); }

// The amount per period over the report's dates; the filter lines of the amount columns carry
// over to every period column.
void PrepareSalesPeriods(TNvxReport& report, const TRptNode& root, const char* table, const char* measure, const char* join)
{
    // The join is a pattern with places for a period's dates and number; it is passed on together
    // with the caption of the total column and the message for a range that gives too many
    // periods.
    PrepareReportPeriods(report, root, {table, measure, join, true, false}, SRTxt::CAP_TOTAL.Text(), SRTxt::TOO_MANY_PERIODS.Text());
}

void ItemHasSalesTables(TNvxReport& r)
{
    // The procedure comes first and has no ON part, so its join text is its argument list alone:
    // "(PARAMDATE1, PARAMDATE2)". It yields the items the rest of the report is built around.
    SalesTable(r, "GET_ITEMHASSALES", QString(), SalesDates("(%s, %s)"));
    // The item table is joined by hand under GET_ITEMHASSALES_ITEMNO, the name that the item
    // columns of these reports use. The inner join drops an item number that has no item record.
    SalesTable(r, "ITEM", QString(), QStringLiteral("INNER JOIN ITEM GET_ITEMHASSALES_ITEMNO ON GET_ITEMHASSALES.ITEMNO=GET_ITEMHASSALES_ITEMNO.ITEMNO"));
}

void CustomerHasSalesTables(TNvxReport& r)
{
    // The customers' counterpart of ItemHasSalesTables: the procedure gives the customers of the
    // range, and PERSONDATA is joined under GET_CUSTOMERHASSALES_CUSTOMERID to supply name and
    // number.
    SalesTable(r, "GET_CUSTOMERHASSALES", QString(), SalesDates("(%s, %s)"));
    SalesTable(r, "PERSONDATA", QString(),
               QStringLiteral("INNER JOIN PERSONDATA GET_CUSTOMERHASSALES_CUSTOMERID ON "
                              "GET_CUSTOMERHASSALES.CUSTOMERID=GET_CUSTOMERHASSALES_CUSTOMERID.ID"));
}

} // namespace

QString TNvxReportSalesByItem::GetReportTitle() { return SRTxt::BY_ITEM_TITLE.Text(); }
QString TNvxReportSalesByItem::GetReportDescription() { return SRTxt::BY_ITEM_DESC.Text(); }

void TNvxReportSalesByItem::DefineReport()
{
    TNvxReportSales::DefineReport();
    ItemHasSalesTables(*this);
    // An item stays if either figure differs from zero, so 3 pieces given away at no charge are
    // still listed, while an item with neither quantity nor amount is not.
    SalesTable(*this, "GET_SALESPERITEM", QStringLiteral("AND ((GET_SALESPERITEM.SALESAMOUNT<>0) OR (GET_SALESPERITEM.SALESQTY<>0))"),
               SalesDates("(GET_ITEMHASSALES.ITEMNO, %s, %s) ON GET_SALESPERITEM.ITEMNO=GET_ITEMHASSALES.ITEMNO"));
    // Takes the quantity worked out by GET_SALESPERITEM as its argument and so has to follow it.
    // DropUnitQuantities removes this table again in the reports that split by period.
    SalesTable(*this, "GET_ENHANCEDUNITITEM_RPT", QString(),
               QStringLiteral("(GET_ITEMHASSALES.ITEMNO, GET_SALESPERITEM.SALESQTY) ON GET_ENHANCEDUNITITEM_RPT.ITEMNO=GET_ITEMHASSALES.ITEMNO"));
    SalesColumns(*this, {"GET_ITEMHASSALES_ITEMNO.ITEMDESCRIPTION", "GET_SALESPERITEM.SALESQTY"});
    AddUsedColumnTitled(QStringLiteral("GET_ITEMHASSALES_ITEMNO.UNIT1"), SRTxt::CAP_UNIT_1.Text(), true);
    SalesColumns(*this, {"GET_SALESPERITEM.SALESAMOUNT", "-GET_SALESPERITEM.COGSAMOUNT", "-GET_SALESPERITEM.GROSSPROFIT"});
    // A group without header or footer, there to sort the items by amount with the largest first.
    SalesGroup(*this, "GET_SALESPERITEM.SALESAMOUNT", "DESC", false, false);
    Definition().SetInteger("OPTIONPARAMDATE", 1);
    // Called at the end, on the finished definition.
    SetDefaultParamDates();
}

void TNvxReportSalesByItem::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportSales::PrepareRelatedTables(root);
    ProfitPercentTotals(*this, root, QStringLiteral("GET_SALESPERITEM"));
}

QString TNvxReportSalesByItemDetail::GetReportTitle() { return SRTxt::BY_ITEM_DETAIL_TITLE.Text(); }
QString TNvxReportSalesByItemDetail::GetReportDescription() { return SRTxt::BY_ITEM_DETAIL_DESC.Text(); }

void TNvxReportSalesByItemDetail::DefineReport()
{
    TNvxReportSales::DefineReport();
    // The alias of the per-line table comes from a method and is worked into each join, column and
    // filter below. A literal name in any of them would stop matching in a class that returns
    // another name.
    const QString a = GetSalesTableName();
    ItemHasSalesTables(*this);
    // A line stays if its amount, its cost or its quantity differs from zero. The alias stands
    // four times in these texts and is also stored as ALIASTABLENAME; all of these have to agree.
    AddRelatedTable(QStringLiteral("GET_SALESITEMPERINVOICE"), QString(),
                    Format(QStringLiteral("AND ((%s.SALESAMOUNT<>0) OR (%s.COGSAMOUNT<>0) OR (%s.SALESQTY<>0))"), {a, a, a}),
                    Format(QStringLiteral("(GET_ITEMHASSALES.ITEMNO, %s, %s) %s ON %s.ITEMNO=GET_ITEMHASSALES.ITEMNO"),
                           {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2"), a, a}))
        .SetText("ALIASTABLENAME", a);
    AddRelatedTable(QStringLiteral("GET_ENHANCEDUNITITEM_RPT"), QString(), QString(),
                    Format(QStringLiteral("(GET_ITEMHASSALES.ITEMNO, %s.SALESQTY) ON GET_ENHANCEDUNITITEM_RPT.ITEMNO=GET_ITEMHASSALES.ITEMNO"), {a}));
    // Gives the calendar properties of each invoice date. The graph reports built on this
    // definition take GET_PROPERTYOFTIME.REPORTPERIOD from here for their horizontal axis.
    AddRelatedTable(QStringLiteral("GET_PROPERTYOFTIME"), QString(), QString(),
                    Format(QStringLiteral("(%s.INVOICEDATE, %s, %s) ON %s.INVOICEDATE=GET_PROPERTYOFTIME.PROPERTYDATE"),
                           {a, QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2"), a}));
    // The type column must be in the list even though no caption or total uses it: ReturnsOnly
    // looks it up by name and hangs the filter for returns on it.
    AddUsedColumnEx(false, true, true, On(a, ".INVOICETYPE"));
    for (const char* c : {".INVOICENO", ".INVOICEDATE", ".INVOICEDESCRIPTION", ".SALESQTY"})
        AddUsedColumn(On(a, c), true);
    AddUsedColumn(QStringLiteral("GET_ITEMHASSALES_ITEMNO.UNIT1"), true);
    AddUsedColumn(On(a, ".SALESAMOUNT"), true);
    AddUsedColumn(On(a, ".COGSAMOUNT"), false);
    AddUsedColumn(On(a, ".GROSSPROFIT"), false);
    Definition().SetInteger("OPTIONPARAMDATE", 1);
    const TRptNode g = AddReportGroup(QStringLiteral("GET_ITEMHASSALES_ITEMNO.ITEMDESCRIPTION"), QStringLiteral("ASC"), true, true, false, false,
                                      QString(), QString());
    SalesGroupColumns(g, {"GET_ITEMHASSALES_ITEMNO.ITEMDESCRIPTION"});
    AddGroupColumnTotal(On(a, ".SALESQTY"));
    AddGroupColumnTotal(On(a, ".SALESAMOUNT"));
    // This group and the next just sort the lines of an item by date and then by number; the
    // totals above are already tied to the item's group.
    AddReportGroup(On(a, ".INVOICEDATE"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    AddReportGroup(On(a, ".INVOICENO"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    Definition().SetOrientation("PAGEORIENTATION", TRptOrientation::Portrait);
}

void TNvxReportSalesByItemDetail::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportSales::PrepareRelatedTables(root);
    // Uses the same alias as DefineReport; under another name the three columns would not be found
    // and the percent totals would stay as they were.
    ProfitPercentTotals(*this, root, GetSalesTableName());
}

QString TNvxReportSalesByCustomer::GetReportTitle() { return SRTxt::BY_CUSTOMER_TITLE.Text(); }
QString TNvxReportSalesByCustomer::GetReportDescription() { return SRTxt::BY_CUSTOMER_DESC.Text(); }

void TNvxReportSalesByCustomer::DefineReport()
{
    TNvxReportSales::DefineReport();
    // Offers the split of the amount by period. SPLITAMOUNT holds the choice and starts at 0;
    // PrepareSalesPeriods works from it before each run.
    Definition().SetFlag("OPTIONSPLITAMOUNT", true);
    Definition().SetInteger("SPLITAMOUNT", 0);
    CustomerHasSalesTables(*this);
    // A customer whose amount for the range comes to zero, for instance 100 sold and 100 returned,
    // is left out.
    SalesTable(*this, "GET_SALESPERPERSON", QStringLiteral("AND ((GET_SALESPERPERSON.SALESAMOUNT<>0))"),
               SalesDates("(GET_CUSTOMERHASSALES.CUSTOMERID, %s, %s) ON GET_SALESPERPERSON.PERSONID=GET_CUSTOMERHASSALES.CUSTOMERID"));
    SalesColumns(*this, {"GET_CUSTOMERHASSALES_CUSTOMERID.NAME", "-GET_CUSTOMERHASSALES_CUSTOMERID.PERSONNO", "GET_SALESPERPERSON.SALESAMOUNT"});
    SalesGroup(*this, "GET_SALESPERPERSON.SALESAMOUNT", "DESC", false, false);
    Definition().SetInteger("OPTIONPARAMDATE", 1);
    SetDefaultParamDates();
}

void TNvxReportSalesByCustomer::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportSales::PrepareRelatedTables(root);
    // The pattern takes a period's two dates as quoted values and its number twice. With number 2
    // it reads GET_SALESPERPERSON_2 ON GET_SALESPERPERSON_2.PERSONID=..., so each period is joined
    // under a name of its own and the same procedure can occur several times in one query.
    PrepareSalesPeriods(*this, root, "GET_SALESPERPERSON", ".SALESAMOUNT",
                        "(GET_CUSTOMERHASSALES.CUSTOMERID, '%s', '%s') GET_SALESPERPERSON_%d ON "
                        "GET_SALESPERPERSON_%d.PERSONID=GET_CUSTOMERHASSALES.CUSTOMERID");
}

QString TNvxReportSalesByCustomerDetail::GetReportTitle() { return SRTxt::BY_CUSTOMER_DETAIL_TITLE.Text(); }
QString TNvxReportSalesByCustomerDetail::GetReportDescription() { return SRTxt::BY_CUSTOMER_DETAIL_DESC.Text(); }

void TNvxReportSalesByCustomerDetail::DefineReport()
{
    TNvxReportSales::DefineReport();
    const QString a = GetSalesTableName();
    CustomerHasSalesTables(*this);
    // Documents whose amount and cost are both zero are left out. There is no test on quantity as
    // in the item detail, since a row here is a whole document.
    AddRelatedTable(QStringLiteral("GET_SALESPERSONPERINVOICE"), QString(),
                    Format(QStringLiteral("AND ((%s.SALESAMOUNT<>0) OR (%s.COGSAMOUNT<>0))"), {a, a}),
                    Format(QStringLiteral("(GET_CUSTOMERHASSALES.CUSTOMERID, %s, %s) %s ON %s.PERSONID=GET_CUSTOMERHASSALES.CUSTOMERID"),
                           {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2"), a, a}))
        .SetText("ALIASTABLENAME", a);
    AddRelatedTable(QStringLiteral("GET_PROPERTYOFTIME"), QString(), QString(),
                    Format(QStringLiteral("(%s.INVOICEDATE, %s, %s) ON %s.INVOICEDATE=GET_PROPERTYOFTIME.PROPERTYDATE"),
                           {a, QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2"), a}));
    AddUsedColumnEx(false, true, true, On(a, ".INVOICETYPE"));
    for (const char* c : {".INVOICENO", ".INVOICEDATE", ".INVOICEDESCRIPTION", ".SALESAMOUNT"})
        AddUsedColumn(On(a, c), true);
    AddUsedColumn(On(a, ".COGSAMOUNT"), false);
    AddUsedColumn(On(a, ".GROSSPROFIT"), false);
    Definition().SetInteger("OPTIONPARAMDATE", 1);
    // Grouped by the customer's number and headed by the name, so customers who share a name are
    // totalled separately.
    const TRptNode g = AddReportGroup(QStringLiteral("GET_CUSTOMERHASSALES_CUSTOMERID.PERSONNO"), QStringLiteral("ASC"), true, true, false, false,
                                      QString(), QString());
    SalesGroupColumns(g, {"GET_CUSTOMERHASSALES_CUSTOMERID.NAME"});
    AddGroupColumnTotal(On(a, ".SALESAMOUNT"));
    AddReportGroup(On(a, ".INVOICEDATE"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    AddReportGroup(On(a, ".INVOICENO"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    Definition().SetOrientation("PAGEORIENTATION", TRptOrientation::Portrait);
}

void TNvxReportSalesByCustomerDetail::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportSales::PrepareRelatedTables(root);
    ProfitPercentTotals(*this, root, GetSalesTableName());
}

// ------------------------------------------------------------------ item sales by period

namespace {

// Same form as the customer pattern: two quoted dates, then the period's number twice. It takes
// the item from the joined ITEM record.
constexpr const char* ItemPeriodJoin = "(GET_ITEMHASSALES_ITEMNO.ITEMNO, '%s', '%s') GET_SALESPERITEM_%d ON "
                                       "GET_SALESPERITEM_%d.ITEMNO=GET_ITEMHASSALES_ITEMNO.ITEMNO";

// The unit quantities read the unsplit quantity: a split report joins them nowhere.
void DropUnitQuantities(const TRptNode& root)
{
    // Walks from the end because deleting moves the later tables down by one; going forward would
    // skip the table after each one deleted. It runs when the report is defined and again before a
    // run, and does nothing if the table is already gone.
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = tables.Count() - 1; i >= 0; --i)
        if (tables[i].Text("TABLENAME").contains(QLatin1String("GET_ENHANCEDUNITITEM_RPT")))
            tables.Delete(i);
}

// The per-item report's columns replaced by the item, its hidden number and the measure given
// (with the unit before it when given); the split offered.
void DefineItemPeriods(TNvxReport& r, const char* unitTitleColumn, const char* measure)
{
    const TRptNode root = r.Definition();
    root.SetFlag("OPTIONSPLITAMOUNT", true);
    root.SetInteger("SPLITAMOUNT", 0);
    // The per-item report has already added its columns; they are cleared so that just one measure
    // remains to be spread over the periods. Tables other than the unit quantities are kept, as
    // the new columns still read from them.
    root.Child("USEDCOLUMNS").List("COLUMN").Clear();
    DropUnitQuantities(root);
    SalesColumns(r, {"GET_ITEMHASSALES_ITEMNO.ITEMDESCRIPTION", "-GET_ITEMHASSALES_ITEMNO.ITEMNO"});
    // A null title column means no unit, which suits the amount; the quantity passes UNIT1 and
    // gets it directly before the measure.
    if (unitTitleColumn)
        r.AddUsedColumnTitled(QLatin1String(unitTitleColumn), ProjectResourceString::strUnit.Text(), true);
    r.AddUsedColumn(QLatin1String(measure), true);
}

// The offered columns of the other measures left out.
void ExcludeOtherMeasures(const TRptNode& root, std::initializer_list<const char*> others)
{
    // Deals with the columns on offer, not the ones in use. The names are matched as parts, so
    // ".GROSSPROFIT" takes out GROSSPROFITPERCENT as well.
    const TRptList columns = root.Child("BODYCOLUMNS").List("COLUMN");
    for (int i = columns.Count() - 1; i >= 0; --i)
        for (const char* o : others)
            if (columns[i].Text("ALIASNAME").contains(QLatin1String(o))) {
                columns.Delete(i);
                // Needed after the deletion: columns[i] is now the next column, or past the end if
                // the last one was deleted, and must not be tested in this round.
                break;
            }
}

// The whole range's column is titled with the program's own word for a total.
void PrepareItemPeriods(TNvxReport& r, const TRptNode& root, const char* measure)
{
    DropUnitQuantities(root);
    PrepareReportPeriods(r, root, {"GET_SALESPERITEM", measure, ItemPeriodJoin, true, false}, ReportConst::STR_JUMLAH.Text(),
                         SRTxt::TOO_MANY_PERIODS.Text());
}

} // namespace

QString TNvxReportSalesAmountByItem::GetReportTitle() { return SRTxt::AMOUNT_BY_ITEM_TITLE.Text(); }
QString TNvxReportSalesAmountByItem::GetReportDescription() { return SRTxt::AMOUNT_BY_ITEM_DESC.Text(); }

void TNvxReportSalesAmountByItem::DefineReport()
{
    TNvxReportSalesByItem::DefineReport();
    // Comes after the per-item definition because it clears and replaces parts of it. The
    // inherited sort by SALESAMOUNT stays and suits this report.
    DefineItemPeriods(*this, nullptr, "GET_SALESPERITEM.SALESAMOUNT");
}

void TNvxReportSalesAmountByItem::RemoveExcludedColumns(const TRptNode& root)
{
    TNvxReportSalesByItem::RemoveExcludedColumns(root);
    ExcludeOtherMeasures(root, {".SALESQTY", ".COGSAMOUNT", ".GROSSPROFIT"});
}

void TNvxReportSalesAmountByItem::PrepareRelatedTables(const TRptNode& root)
{
    // The inherited step runs first, on the columns as the user left them; the period columns are
    // added afterwards, so they do not upset its search for the profit columns.
    TNvxReportSalesByItem::PrepareRelatedTables(root);
    PrepareItemPeriods(*this, root, ".SALESAMOUNT");
}

QString TNvxReportSalesQtyByItem::GetReportTitle() { return SRTxt::QTY_BY_ITEM_TITLE.Text(); }
QString TNvxReportSalesQtyByItem::GetReportDescription() { return SRTxt::QTY_BY_ITEM_DESC.Text(); }

void TNvxReportSalesQtyByItem::DefineReport()
{
    TNvxReportSalesByItem::DefineReport();
    DefineItemPeriods(*this, "GET_ITEMHASSALES_ITEMNO.UNIT1", "GET_SALESPERITEM.SALESQTY");
    // The inherited group sorts by SALESAMOUNT, which this report does not show. It is cleared
    // first, otherwise it would stay the leading sort key ahead of the quantity.
    Definition().Child("REPORTGROUPS").List("GROUP").Clear();
    SalesGroup(*this, "GET_SALESPERITEM.SALESQTY", "DESC", false, false);
}

void TNvxReportSalesQtyByItem::RemoveExcludedColumns(const TRptNode& root)
{
    TNvxReportSalesByItem::RemoveExcludedColumns(root);
    // The mirror of the amount report: here ".SALESAMOUNT" is left out and ".SALESQTY" stays on
    // offer.
    ExcludeOtherMeasures(root, {".SALESAMOUNT", ".COGSAMOUNT", ".GROSSPROFIT"});
}

void TNvxReportSalesQtyByItem::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportSalesByItem::PrepareRelatedTables(root);
    PrepareItemPeriods(*this, root, ".SALESQTY");
}

// ------------------------------------------------------------------ cross tables, returns, graphs

namespace {

void SalesPivot(const TRptNode& root, const char* rows, const char* columns)
{
    // The measure is named by the literal alias GET_SALESITEMPERINVOICE, so a report using this
    // must get that same name from GetSalesTableName.
    DefineReportCrossTable(root, rows, columns, "GET_SALESITEMPERINVOICE.SALESAMOUNT", false);
}

// The sales amount per month of the range, one series per subject (none: one series).
void SalesGraph(const TRptNode& root, int type, const char* amount, const char* subject)
{
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
    root.SetFlag("SHOWREPORTASANALYSIS", true);
    const TRptNode a = root.Child("ANALYSISFIELDS");
    a.SetInteger("ANALYSISTYPE", type);
    // The chart type is set for analysis type 3 alone; the annual graph passes 1 and leaves it
    // untouched.
    if (type == 3)
        a.SetInteger("CHARTTYPE", 0);
    // The lists are added to and not cleared, so this must run once per definition; a second call
    // would put the month axis and the amount in twice.
    a.Child("HORIZONTALOPTION").List("ALIASNAMES").Add().SetText("ALIASNAME", QStringLiteral("GET_PROPERTYOFTIME.REPORTPERIOD"));
    a.List("CONTENTFIELDS").Add().SetText("ALIASNAME", QLatin1String(amount));
    // Without a subject nothing is named for the vertical side, and the months form a single
    // series over all sales.
    if (subject)
        a.Child("VERTICALOPTION").List("ALIASNAMES").Add().SetText("ALIASNAME", QLatin1String(subject));
}

// From the first of this year to today.
void ThisYearToDate(const TRptNode& root)
{
    int y = 0, m = 0, d = 0;
    // Read once and used for both dates, so a run around midnight at the turn of the year cannot
    // mix two years.
    const TDateTime today = ::Date();
    DecodeDate(today, y, m, d);
    // On 15 March 2024 the range becomes 1 January 2024 to 15 March 2024. These are the two
    // parameters that SalesDates writes into the filters by name.
    root.SetDate("PARAMDATE1", EncodeDate(y, 1, 1));
    root.SetDate("PARAMDATE2", today);
}

// The per-document table's type column keeps the return lines only, with no other filter.
void ReturnsOnly(const TRptNode& root, const QString& table)
{
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    const QString type = table + QStringLiteral(".INVOICETYPE");
    for (int i = 0; i < columns.Count(); ++i) {
        if (columns[i].Text("ALIASNAME") != type)
            continue;
        // Earlier filters on the type are cleared first, since one that asked for another type
        // would together with this one leave no rows. If the type column is not among the used
        // columns, the report is not narrowed at all.
        columns[i].List("FILTERS").Clear();
        columns[i].List("FILTERS").AddLine(type + QStringLiteral(" in ('1')"));
    }
}

} // namespace

QString TNvxCustomerSalesByItems::GetReportTitle() { return SRTxt::CUSTOMER_BY_ITEMS_TITLE.Text(); }
QString TNvxCustomerSalesByItems::GetReportDescription() { return SRTxt::CUSTOMER_BY_ITEMS_DESC.Text(); }

void TNvxCustomerSalesByItems::DefineReport()
{
    TNvxReportSalesByItemDetail::DefineReport();
    // Keeps the tables and columns of the item detail and lays the cross table over them, with
    // customers down and items across. The report below swaps the two.
    SalesPivot(Definition(), "GET_SALESITEMPERINVOICE_PERSONID.NAME", "GET_ITEMHASSALES_ITEMNO.ITEMDESCRIPTION");
}

QString TNvxItemSalesByCustomers::GetReportTitle() { return SRTxt::ITEM_BY_CUSTOMERS_TITLE.Text(); }
QString TNvxItemSalesByCustomers::GetReportDescription() { return SRTxt::ITEM_BY_CUSTOMERS_DESC.Text(); }

void TNvxItemSalesByCustomers::DefineReport()
{
    TNvxReportSalesByItemDetail::DefineReport();
    SalesPivot(Definition(), "GET_ITEMHASSALES_ITEMNO.ITEMDESCRIPTION", "GET_SALESITEMPERINVOICE_PERSONID.NAME");
}

QString TNvxReportSalesReturnByCustomerDetail::GetReportTitle() { return SRTxt::RETURN_BY_CUSTOMER_TITLE.Text(); }
QString TNvxReportSalesReturnByCustomerDetail::GetReportDescription() { return SRTxt::RETURN_BY_CUSTOMER_DESC.Text(); }
bool TNvxReportSalesReturnByCustomerDetail::HasViewRight() const { return SalesRight("CMR"); }

void TNvxReportSalesReturnByCustomerDetail::DefineReport()
{
    TNvxReportSalesByCustomerDetail::DefineReport();
    // The name passed must be the one the inherited definition used for its type column, which is
    // why both ask GetSalesTableName.
    ReturnsOnly(Definition(), GetSalesTableName());
}

QString TNvxReportSalesReturnByItemDetail::GetReportTitle() { return SRTxt::RETURN_BY_ITEM_TITLE.Text(); }
QString TNvxReportSalesReturnByItemDetail::GetReportDescription() { return SRTxt::RETURN_BY_ITEM_DESC.Text(); }
bool TNvxReportSalesReturnByItemDetail::HasViewRight() const { return SalesRight("CMR"); }

void TNvxReportSalesReturnByItemDetail::DefineReport()
{
    TNvxReportSalesByItemDetail::DefineReport();
    ReturnsOnly(Definition(), GetSalesTableName());
}

QString TNvxReportItemSalesComparePerformance::GetReportTitle() { return SRTxt::ITEM_GRAPH_TITLE.Text(); }
QString TNvxReportItemSalesComparePerformance::GetReportDescription() { return SRTxt::ITEM_GRAPH_DESC.Text(); }

void TNvxReportItemSalesComparePerformance::DefineReport()
{
    TNvxReportSalesByItemDetail::DefineReport();
    // One series per item over the months. The salesman and customer graphs further down differ
    // from this one just in the subject.
    SalesGraph(Definition(), 3, "GET_SALESITEMPERINVOICE.SALESAMOUNT", "GET_ITEMHASSALES_ITEMNO.ITEMDESCRIPTION");
}

void TNvxReportItemSalesComparePerformance::SetDefaultParamDates()
{
    TNvxReportSalesByItemDetail::SetDefaultParamDates();
    // Replaces the range the inherited method has just set, so it has to come second.
    ThisYearToDate(Definition());
}

QString TNvxReportSalesmanSalesComparePerformance::GetReportTitle() { return SRTxt::SALESMAN_GRAPH_TITLE.Text(); }
QString TNvxReportSalesmanSalesComparePerformance::GetReportDescription() { return SRTxt::SALESMAN_GRAPH_DESC.Text(); }

void TNvxReportSalesmanSalesComparePerformance::DefineReport()
{
    TNvxReportSalesByItemDetail::DefineReport();
    SalesGraph(Definition(), 3, "GET_SALESITEMPERINVOICE.SALESAMOUNT", "GET_SALESITEMPERINVOICE_SALESMANID.SALESMANNAME");
}

void TNvxReportSalesmanSalesComparePerformance::SetDefaultParamDates()
{
    TNvxReportSalesByItemDetail::SetDefaultParamDates();
    ThisYearToDate(Definition());
}

QString TNvxReportCustomerSalesComparePerformance::GetReportTitle() { return SRTxt::CUSTOMER_GRAPH_TITLE.Text(); }
QString TNvxReportCustomerSalesComparePerformance::GetReportDescription() { return SRTxt::CUSTOMER_GRAPH_DESC.Text(); }

void TNvxReportCustomerSalesComparePerformance::DefineReport()
{
    TNvxReportSalesByItemDetail::DefineReport();
    SalesGraph(Definition(), 3, "GET_SALESITEMPERINVOICE.SALESAMOUNT", "GET_SALESITEMPERINVOICE_PERSONID.NAME");
}

void TNvxReportCustomerSalesComparePerformance::SetDefaultParamDates()
{
    TNvxReportSalesByItemDetail::SetDefaultParamDates();
    ThisYearToDate(Definition());
}

QString TNvxReportAnnualSales_Graph::GetReportTitle() { return SRTxt::ANNUAL_GRAPH_TITLE.Text(); }
QString TNvxReportAnnualSales_Graph::GetReportDescription() { return SRTxt::ANNUAL_GRAPH_DESC.Text(); }

void TNvxReportAnnualSales_Graph::DefineReport()
{
    TNvxReportSalesByCustomerDetail::DefineReport();
    // The customer and sort groups of the detail are removed, as this graph shows one series for
    // all customers. The annual amount comes from the per-document table, the other three graphs
    // read the per-line table.
    Definition().Child("REPORTGROUPS").List("GROUP").Clear();
    Definition().SetInteger("OPTIONPARAMDATE", 1);
    SalesGraph(Definition(), 1, "GET_SALESPERSONPERINVOICE.SALESAMOUNT", nullptr);
}

void TNvxReportAnnualSales_Graph::SetDefaultParamDates()
{
    TNvxReportSalesByCustomerDetail::SetDefaultParamDates();
    ThisYearToDate(Definition());
}

// ------------------------------------------------------------------ commissions

namespace {

// The commission line under a group's profit total, worked while the report prints by the
// report function of the call given from the positions of the columns named (the salesman
// first; the row's values for the salesman and item, the group's sums for the figures). Written
// anew at every run, since the columns may have moved; with a column missing there is no line.
void CommissionFooter(const TRptNode& root, const char* group, const char* profitTotal, std::initializer_list<const char*> arguments,
                      const char* call)
{
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    QList<int> positions;
    for (const char* a : arguments) {
        // Positions count from 1 to match the COLUMNVALUE numbers, which leaves 0 free to mean
        // that the column is not in use.
        int p = 0;
        for (int i = 0; i < columns.Count(); ++i)
            if (columns[i].Text("ALIASNAME") == QLatin1String(a))
                p = i + 1;
        positions << p;
    }
    const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
    TRptNode total;
    for (int g = 0; g < groups.Count(); ++g) {
        // Groups are looked up by their key column. If the user has removed the group or its
        // profit total, there is nothing to hang the line on and the function ends without a
        // change.
        if (groups[g].Text("ALIASNAME") != QLatin1String(group))
            continue;
        const TRptList totals = groups[g].List("GROUPCOLUMNTOTAL");
        for (int t = 0; t < totals.Count() && !total; ++t)
            if (totals[t].Text("ALIASNAME") == QLatin1String(profitTotal))
                total = totals[t];
        break;
    }
    if (!total)
        return;
    // Cleared before the columns are checked, so a line from an earlier run does not survive with
    // positions that no longer hold.
    total.List("MOREFOOTER").Clear();
    // The salesman's position may be missing: the figures and the item may not.
    for (int i = 1; i < positions.size(); ++i)
        if (positions[i] == 0)
            return;
    QString function = QLatin1String(call);
    // Each round fills the first "%d" still left, so the arguments have to be listed in the order
    // in which the call uses them, and there must be as many as the call has places. A position
    // once filled in is plain digits and cannot be matched again.
    for (int p : positions)
        function = function.replace(function.indexOf(QLatin1String("%d")), 2, QString::number(p));
    const TRptNode line = total.List("MOREFOOTER").Add();
    const TRptNode left = line.Child("LEFTMEMO");
    left.SetText("ALIASNAME", QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"));
    // The caption is set inside a quoted script string, hence SalesQuoted; a translation with an
    // apostrophe would otherwise break the script.
    left.List("SCRIPTS").AddLine(QStringLiteral("TfrxMemoView(Sender).Text := '%1'").arg(SalesQuoted(SRTxt::CAP_COMMISSION.Text())));
    const TRptNode centre = line.Child("CENTERMEMO");
    centre.SetText("ALIASNAME", QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"));
    // The script puts an expression in square brackets into the memo, to be worked out when it
    // prints. Quotes inside it are doubled because it stands within a quoted string; the call
    // itself is inserted as it is and so must not contain single quotes. The commission is divided
    // by NumDivider, the report's own scale for figures.
    centre.List("SCRIPTS").AddLine(QStringLiteral("TfrxMemoView(Sender).Text := '[FormatFloat(Report.Variables[''CurrFormat''],%1"
                                                  "/Report.Variables[''NumDivider''])]';")
                                       .arg(function));
}

} // namespace

QString TNvxReportSalesCommissionInvoicePerPeriodSummary::GetReportTitle() { return SRTxt::COMM_INVOICE_PERIOD_TITLE.Text(); }
QString TNvxReportSalesCommissionInvoicePerPeriodSummary::GetReportDescription() { return SRTxt::COMM_INVOICE_PERIOD_DESC.Text(); }

void TNvxReportSalesCommissionInvoicePerPeriodSummary::DefineReport()
{
    TNvxReportSalesCommission::DefineReport();
    const TRptNode root = Definition();
    SalesTable(*this, "SALESMAN", QString(), QString());
    // A salesman with neither sales nor cost in the range is left out. SALESMAN comes first
    // because its SALESMANID is the procedure's argument.
    SalesTable(*this, "GET_SALESPERSALESMAN", QStringLiteral("AND ((GET_SALESPERSALESMAN.SALESAMOUNT<>0) OR (GET_SALESPERSALESMAN.COGSAMOUNT<>0))"),
               SalesDates("(SALESMAN.SALESMANID, %s, %s) ON SALESMAN.SALESMANID=GET_SALESPERSALESMAN.SALESMANID"));
    // The commission is worked out from the sales and profit that GET_SALESPERSALESMAN returned
    // for the salesman, so this join must come after it.
    SalesTable(*this, "GET_COMMISSIONINVOICEPERPERIOD", QString(),
               QStringLiteral("(SALESMAN.SALESMANID, GET_SALESPERSALESMAN.SALESAMOUNT, GET_SALESPERSALESMAN.GROSSPROFIT) ON "
                              "SALESMAN.SALESMANID=GET_COMMISSIONINVOICEPERPERIOD.SALESMANID"));
    root.Child("USEDCOLUMNS").List("COLUMN").Clear();
    SalesColumns(*this, {"SALESMAN.SALESMANNAME", "GET_SALESPERSALESMAN.SALESAMOUNT", "GET_SALESPERSALESMAN.COGSAMOUNT",
                         "GET_SALESPERSALESMAN.GROSSPROFIT", "GET_COMMISSIONINVOICEPERPERIOD.COMMISSION"});
    root.Child("REPORTGROUPS").List("GROUP").Clear();
    SalesGroup(*this, "SALESMAN.SALESMANNAME", "ASC", false, false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

QString TNvxReportSalesCommissionInvoicePerPeriod::GetReportTitle() { return SRTxt::COMM_INVOICE_PERIOD_TITLE.Text(); }
QString TNvxReportSalesCommissionInvoicePerPeriod::GetReportDescription() { return SRTxt::COMM_INVOICE_PERIOD_DESC.Text(); }

void TNvxReportSalesCommissionInvoicePerPeriod::DefineReport()
{
    TNvxReportSalesCommission::DefineReport();
    const TRptNode root = Definition();
    // Starts the table list afresh after the inherited definition, so that
    // GET_CUSTOMERHASCOMISSION is the first table and the others can take their arguments from it.
    root.Child("RELATEDTABLES").List("TABLE").Clear();
    SalesTable(*this, "GET_CUSTOMERHASCOMISSION", QString(), SalesDates("(%s, %s)"));
    // The last argument is the procedure's "per period" switch, 1 here and 0 in the per-invoice
    // report further down.
    SalesTable(*this, "GET_SALESPERSONPERINVOICECOMM",
               QStringLiteral("AND ((GET_SALESPERSONPERINVOICECOMM.SALESAMOUNT<>0) OR (GET_SALESPERSONPERINVOICECOMM.COGSAMOUNT<>0))"),
               SalesDates("(GET_CUSTOMERHASCOMISSION.CUSTOMERID, %s, %s, 1) ON GET_SALESPERSONPERINVOICECOMM.PERSONID=GET_CUSTOMERHASCOMISSION.CUSTOMERID"));
    // The calendar properties follow MAXCHEQUEDATE and not the invoice date, so a period chosen on
    // them goes by that date.
    SalesTable(*this, "GET_PROPERTYOFTIME", QString(),
               SalesDates("(GET_SALESPERSONPERINVOICECOMM.MAXCHEQUEDATE, %s, %s) ON "
                          "GET_SALESPERSONPERINVOICECOMM.MAXCHEQUEDATE=GET_PROPERTYOFTIME.PROPERTYDATE"));
    root.Child("USEDCOLUMNS").List("COLUMN").Clear();
    SalesColumns(*this, {"GET_SALESPERSONPERINVOICECOMM.INVOICENO", "GET_SALESPERSONPERINVOICECOMM.INVOICEDATE",
                         "GET_SALESPERSONPERINVOICECOMM.SALESAMOUNT", "GET_SALESPERSONPERINVOICECOMM.COGSAMOUNT",
                         "GET_SALESPERSONPERINVOICECOMM.GROSSPROFIT"});
    // Hidden, and there for its filter: rows whose salesman has a blank name or none at all are
    // left out. The report's main group is keyed on the same column.
    AddUsedColumn(QStringLiteral("GET_SALESPERSONPERINVOICECOMM_SALESMANID.SALESMANNAME"), false)
        .List("FILTERS")
        .AddLine(QStringLiteral("NOT ((GET_SALESPERSONPERINVOICECOMM_SALESMANID.SALESMANNAME LIKE '') OR "
                                "(GET_SALESPERSONPERINVOICECOMM_SALESMANID.SALESMANNAME IS NULL))"));
    // Added for the commission line: CommissionFooter needs the salesman's ID as a column of the
    // query, since the group is keyed on the name.
    AddUsedColumnEx(false, true, true, QStringLiteral("GET_SALESPERSONPERINVOICECOMM.SALESMANID"));
    SalesNoGrandTotal(*this);
    root.Child("REPORTGROUPS").List("GROUP").Clear();
    AddReportGroup(QStringLiteral("GET_SALESPERSONPERINVOICECOMM_SALESMANID.SALESMANNAME"), QString(), true, true, false, false, QString(),
                   QString());
    // The total of GROSSPROFIT does double duty, as CommissionFooter looks for exactly this total
    // in the salesman's group and hangs the commission line under it.
    SalesTotals(*this, {"GET_SALESPERSONPERINVOICECOMM.SALESAMOUNT", "GET_SALESPERSONPERINVOICECOMM.COGSAMOUNT",
                        "GET_SALESPERSONPERINVOICECOMM.GROSSPROFIT"});
    AddReportGroup(QStringLiteral("GET_SALESPERSONPERINVOICECOMM.INVOICEDATE"), QString(), false, false, false, false, QString(), QString());
    root.SetInteger("OPTIONPARAMDATE", 1);
}

void TNvxReportSalesCommissionInvoicePerPeriod::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportSalesCommission::PrepareRelatedTables(root);
    // With the columns as DefineReport lays them out, SALESMANID is 7th, SALESAMOUNT 3rd and
    // GROSSPROFIT 5th, so the call reads COLUMNVALUE_7, then the sums of COLUMNVALUE_3 and
    // COLUMNVALUE_5. The commission is worked on the group's sums and not added up from the
    // invoices.
    CommissionFooter(root, "GET_SALESPERSONPERINVOICECOMM_SALESMANID.SALESMANNAME", "GET_SALESPERSONPERINVOICECOMM.GROSSPROFIT",
                     {"GET_SALESPERSONPERINVOICECOMM.SALESMANID", "GET_SALESPERSONPERINVOICECOMM.SALESAMOUNT",
                      "GET_SALESPERSONPERINVOICECOMM.GROSSPROFIT"},
                     "GetCommissionInvoicePeriod(<First_Query.\"COLUMNVALUE_%d\">,SUM(<First_Query.\"COLUMNVALUE_%d\">,0,0),"
                     "SUM(<First_Query.\"COLUMNVALUE_%d\">,0,0))");
}

QString TNvxReportSalesCommissionItemPerPeriodSummary::GetReportTitle() { return SRTxt::COMM_ITEM_PERIOD_TITLE.Text(); }
QString TNvxReportSalesCommissionItemPerPeriodSummary::GetReportDescription() { return SRTxt::COMM_ITEM_PERIOD_DESC.Text(); }

void TNvxReportSalesCommissionItemPerPeriodSummary::DefineReport()
{
    TNvxReportSalesCommission::DefineReport();
    const TRptNode root = Definition();
    root.Child("RELATEDTABLES").List("TABLE").Clear();
    SalesTable(*this, "SALESMAN", QString(), QString());
    // Gives one row for each salesman and item, where the invoice summary has one per salesman.
    SalesTable(*this, "GET_SALESITEMPERSALESMAN",
               QStringLiteral("AND ((GET_SALESITEMPERSALESMAN.SALESAMOUNT<>0) OR (GET_SALESITEMPERSALESMAN.COGSAMOUNT<>0))"),
               SalesDates("(SALESMAN.SALESMANID, %s, %s) ON SALESMAN.SALESMANID=GET_SALESITEMPERSALESMAN.SALESMANID"));
    // The item, quantity, sales and profit passed on are those of the same
    // GET_SALESITEMPERSALESMAN row, so the commission belongs to that item's sales.
    SalesTable(*this, "GET_COMMISSIONITEMPERPERIOD", QString(),
               QStringLiteral("(SALESMAN.SALESMANID, GET_SALESITEMPERSALESMAN.ITEMNO, GET_SALESITEMPERSALESMAN.SALESQTY, "
                              "GET_SALESITEMPERSALESMAN.SALESAMOUNT, GET_SALESITEMPERSALESMAN.GROSSPROFIT) ON "
                              "SALESMAN.SALESMANID=GET_COMMISSIONITEMPERPERIOD.SALESMANID"));
    root.Child("USEDCOLUMNS").List("COLUMN").Clear();
    SalesColumns(*this, {"GET_SALESITEMPERSALESMAN_ITEMNO.ITEMDESCRIPTION", "GET_SALESITEMPERSALESMAN.SALESQTY",
                         "GET_SALESITEMPERSALESMAN_ITEMNO.UNIT1", "GET_SALESITEMPERSALESMAN.SALESAMOUNT", "GET_SALESITEMPERSALESMAN.COGSAMOUNT",
                         "GET_SALESITEMPERSALESMAN.GROSSPROFIT", "GET_COMMISSIONITEMPERPERIOD.COMMISSION"});
    root.Child("REPORTGROUPS").List("GROUP").Clear();
    AddReportGroup(QStringLiteral("SALESMAN.SALESMANNAME"), QString(), true, true, false, false, QString(), QString());
    // The commission can be totalled like the other figures because each row already carries its
    // own amount from the procedure; no footer script is needed here.
    SalesTotals(*this, {"GET_SALESITEMPERSALESMAN.SALESQTY", "GET_SALESITEMPERSALESMAN.SALESAMOUNT", "GET_SALESITEMPERSALESMAN.COGSAMOUNT",
                        "GET_SALESITEMPERSALESMAN.GROSSPROFIT", "GET_COMMISSIONITEMPERPERIOD.COMMISSION"});
    root.SetInteger("OPTIONPARAMDATE", 1);
}

QString TNvxReportSalesCommissionItemPerPeriod::GetReportTitle() { return SRTxt::COMM_ITEM_PERIOD_TITLE.Text(); }
QString TNvxReportSalesCommissionItemPerPeriod::GetReportDescription() { return SRTxt::COMM_ITEM_PERIOD_DESC.Text(); }

void TNvxReportSalesCommissionItemPerPeriod::DefineReport()
{
    TNvxReportSalesCommission::DefineReport();
    const TRptNode root = Definition();
    root.Child("RELATEDTABLES").List("TABLE").Clear();
    SalesTable(*this, "GET_ITEMHASCOMMISSION", QString(), SalesDates("(%s, %s)"));
    SalesTable(*this, "GET_SALESITEMPERINVOICECOMM",
               QStringLiteral("AND ((GET_SALESITEMPERINVOICECOMM.SALESAMOUNT<>0) OR (GET_SALESITEMPERINVOICECOMM.COGSAMOUNT<>0))"),
               SalesDates("(GET_ITEMHASCOMMISSION.ITEMNO, %s, %s, 1) ON GET_SALESITEMPERINVOICECOMM.ITEMNO=GET_ITEMHASCOMMISSION.ITEMNO"));
    SalesTable(*this, "GET_PROPERTYOFTIME", QString(),
               SalesDates("(GET_SALESITEMPERINVOICECOMM.MAXCHEQUEDATE, %s, %s) ON "
                          "GET_SALESITEMPERINVOICECOMM.MAXCHEQUEDATE=GET_PROPERTYOFTIME.PROPERTYDATE"));
    root.Child("USEDCOLUMNS").List("COLUMN").Clear();
    // Only rows of type '0' are kept. The returns reports select '1' on their type column, so
    // return lines do not enter this commission.
    AddUsedColumnEx(false, true, true, QStringLiteral("GET_SALESITEMPERINVOICECOMM.INVOICETYPE"))
        .List("FILTERS")
        .AddLine(QStringLiteral("GET_SALESITEMPERINVOICECOMM.INVOICETYPE in ('0')"));
    SalesColumns(*this, {"GET_SALESITEMPERINVOICECOMM.INVOICENO", "GET_SALESITEMPERINVOICECOMM.INVOICEDATE", "GET_SALESITEMPERINVOICECOMM.SALESQTY",
                         "GET_ITEMHASCOMMISSION_ITEMNO.UNIT1", "GET_SALESITEMPERINVOICECOMM.SALESAMOUNT", "GET_SALESITEMPERINVOICECOMM.COGSAMOUNT",
                         "GET_SALESITEMPERINVOICECOMM.GROSSPROFIT"});
    AddUsedColumn(QStringLiteral("GET_SALESITEMPERINVOICECOMM_SALESMANID.SALESMANNAME"), false)
        .List("FILTERS")
        .AddLine(QStringLiteral("NOT ((GET_SALESITEMPERINVOICECOMM_SALESMANID.SALESMANNAME LIKE '') OR "
                                "(GET_SALESITEMPERINVOICECOMM_SALESMANID.SALESMANNAME IS NULL))"));
    AddUsedColumnEx(false, true, true, QStringLiteral("GET_SALESITEMPERINVOICECOMM.SALESMANID"));
    // The item's number is needed twice: as the key of the item group and as the second argument
    // of the commission call.
    AddUsedColumnEx(false, true, true, QStringLiteral("GET_ITEMHASCOMMISSION_ITEMNO.ITEMNO"));
    SalesNoGrandTotal(*this);
    root.Child("REPORTGROUPS").List("GROUP").Clear();
    AddReportGroup(QStringLiteral("GET_SALESITEMPERINVOICECOMM_SALESMANID.SALESMANNAME"), QString(), true, true, false, false, QString(),
                   QString());
    // The totals below go to this inner group, so quantity, sales, cost and profit are summed per
    // item within a salesman; the salesman's own group gets none.
    const TRptNode item = AddReportGroup(QStringLiteral("GET_ITEMHASCOMMISSION_ITEMNO.ITEMNO"), QString(), true, true, false, false, QString(),
                                         QString());
    SalesGroupColumns(item, {"GET_ITEMHASCOMMISSION_ITEMNO.ITEMDESCRIPTION"});
    SalesTotals(*this, {"GET_SALESITEMPERINVOICECOMM.SALESQTY", "GET_SALESITEMPERINVOICECOMM.SALESAMOUNT",
                        "GET_SALESITEMPERINVOICECOMM.COGSAMOUNT", "GET_SALESITEMPERINVOICECOMM.GROSSPROFIT"});
    AddReportGroup(QStringLiteral("GET_SALESITEMPERINVOICECOMM.INVOICEDATE"), QString(), false, false, false, false, QString(), QString());
    root.SetInteger("OPTIONPARAMDATE", 1);
}

void TNvxReportSalesCommissionItemPerPeriod::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportSalesCommission::PrepareRelatedTables(root);
    // The line stands under the item's profit total, so it prints once per salesman and item. As
    // DefineReport lays the columns out, the five positions are 10 for the salesman, 11 for the
    // item, 4 for the quantity, 6 for the sales and 8 for the profit.
    CommissionFooter(root, "GET_ITEMHASCOMMISSION_ITEMNO.ITEMNO", "GET_SALESITEMPERINVOICECOMM.GROSSPROFIT",
                     {"GET_SALESITEMPERINVOICECOMM.SALESMANID", "GET_ITEMHASCOMMISSION_ITEMNO.ITEMNO", "GET_SALESITEMPERINVOICECOMM.SALESQTY",
                      "GET_SALESITEMPERINVOICECOMM.SALESAMOUNT", "GET_SALESITEMPERINVOICECOMM.GROSSPROFIT"},
                     "GetCommissionItemPeriod(<First_Query.\"COLUMNVALUE_%d\">,<First_Query.\"COLUMNVALUE_%d\">,SUM(<First_Query.\"COLUMNVALUE_%d\">,0,0),"
                     "SUM(<First_Query.\"COLUMNVALUE_%d\">,0,0),SUM(<First_Query.\"COLUMNVALUE_%d\">,0,0))");
}

namespace {

// The analysis of a per-invoice commission report: the rows named down, the figures summed. The
// commissions are totalled per salesman (and item) only: no grand total over the salesmen.
void CommissionAnalysis(const TRptNode& root, std::initializer_list<const char*> rows, std::initializer_list<const char*> figures)
{
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Portrait);
    root.SetFlag("SHOWREPORTASANALYSIS", true);
    const TRptNode a = root.Child("ANALYSISFIELDS");
    a.SetInteger("ANALYSISTYPE", 0);
    a.Child("HORIZONTALOPTION").SetFlag("SHOWGRANDTOTAL", false);
    // The order of the rows is the order of nesting: the item report names the salesman first and
    // the item's description after it.
    for (const char* r : rows)
        a.Child("VERTICALOPTION").List("ALIASNAMES").Add().SetText("ALIASNAME", QLatin1String(r));
    for (const char* f : figures)
        a.List("CONTENTFIELDS").Add().SetText("ALIASNAME", QLatin1String(f));
}

} // namespace

QString TNvxReportSalesCommissionInvoicePerInvoice::GetReportTitle() { return SRTxt::COMM_INVOICE_INVOICE_TITLE.Text(); }
QString TNvxReportSalesCommissionInvoicePerInvoice::GetReportDescription() { return SRTxt::COMM_INVOICE_INVOICE_DESC.Text(); }

void TNvxReportSalesCommissionInvoicePerInvoice::DefineReport()
{
    TNvxReportSalesCommission::DefineReport();
    const TRptNode root = Definition();
    SalesTable(*this, "GET_CUSTOMERHASCOMISSION", QString(), SalesDates("(%s, %s)"));
    // Passes 0 as the "per period" argument, since here each invoice earns its own commission.
    SalesTable(*this, "GET_SALESPERSONPERINVOICECOMM",
               QStringLiteral("AND ((GET_SALESPERSONPERINVOICECOMM.SALESAMOUNT<>0) OR (GET_SALESPERSONPERINVOICECOMM.COGSAMOUNT<>0))"),
               SalesDates("(GET_CUSTOMERHASCOMISSION.CUSTOMERID, %s, %s, 0) ON GET_SALESPERSONPERINVOICECOMM.PERSONID=GET_CUSTOMERHASCOMISSION.CUSTOMERID"));
    SalesTable(*this, "GET_PROPERTYOFTIME", QString(),
               SalesDates("(GET_SALESPERSONPERINVOICECOMM.MAXCHEQUEDATE, %s, %s) ON "
                          "GET_SALESPERSONPERINVOICECOMM.MAXCHEQUEDATE=GET_PROPERTYOFTIME.PROPERTYDATE"));
    // Takes the figures of one invoice row and is tied back by INVOICEID, so each invoice line
    // shows the commission worked on its own sales and profit.
    SalesTable(*this, "GET_COMMISSIONINVOICEPERINVOICE", QString(),
               QStringLiteral("(GET_SALESPERSONPERINVOICECOMM.INVOICEID, GET_SALESPERSONPERINVOICECOMM.SALESAMOUNT, "
                              "GET_SALESPERSONPERINVOICECOMM.GROSSPROFIT) ON "
                              "GET_COMMISSIONINVOICEPERINVOICE.INVOICEID=GET_SALESPERSONPERINVOICECOMM.INVOICEID"));
    root.Child("USEDCOLUMNS").List("COLUMN").Clear();
    AddUsedColumnEx(false, true, true, QStringLiteral("GET_SALESPERSONPERINVOICECOMM.INVOICETYPE"))
        .List("FILTERS")
        .AddLine(QStringLiteral("GET_SALESPERSONPERINVOICECOMM.INVOICETYPE in ('0')"));
    SalesColumns(*this, {"GET_SALESPERSONPERINVOICECOMM.INVOICENO", "GET_SALESPERSONPERINVOICECOMM.INVOICEDATE",
                         "GET_SALESPERSONPERINVOICECOMM.SALESAMOUNT", "GET_SALESPERSONPERINVOICECOMM.COGSAMOUNT",
                         "GET_SALESPERSONPERINVOICECOMM.GROSSPROFIT", "GET_COMMISSIONINVOICEPERINVOICE.COMMISSION"});
    root.SetInteger("OPTIONPARAMDATE", 1);
    SalesNoGrandTotal(*this);
    root.Child("REPORTGROUPS").List("GROUP").Clear();
    AddReportGroup(QStringLiteral("GET_SALESPERSONPERINVOICECOMM_SALESMANID.SALESMANNAME"), QString(), true, true, false, false, QString(),
                   QString());
    // Named once and used twice, for the group's totals and for the analysis, so both show the
    // same figures. A local initializer_list built from braces keeps its array for as long as the
    // variable lives.
    const std::initializer_list<const char*> figures{"GET_SALESPERSONPERINVOICECOMM.SALESAMOUNT", "GET_SALESPERSONPERINVOICECOMM.COGSAMOUNT",
                                                     "GET_SALESPERSONPERINVOICECOMM.GROSSPROFIT", "GET_COMMISSIONINVOICEPERINVOICE.COMMISSION"};
    SalesTotals(*this, figures);
    AddReportGroup(QStringLiteral("GET_SALESPERSONPERINVOICECOMM.INVOICEDATE"), QString(), false, false, false, false, QString(), QString());
    // Comes last and switches the report to its analysis view; the groups and totals set up above
    // remain in the definition.
    CommissionAnalysis(root, {"GET_SALESPERSONPERINVOICECOMM_SALESMANID.SALESMANNAME"}, figures);
}

QString TNvxReportSalesCommissionItemPerInvoice::GetReportTitle() { return SRTxt::COMM_ITEM_INVOICE_TITLE.Text(); }
QString TNvxReportSalesCommissionItemPerInvoice::GetReportDescription() { return SRTxt::COMM_ITEM_INVOICE_DESC.Text(); }

void TNvxReportSalesCommissionItemPerInvoice::DefineReport()
{
    TNvxReportSalesCommission::DefineReport();
    const TRptNode root = Definition();
    SalesTable(*this, "GET_ITEMHASCOMMISSION", QString(), SalesDates("(%s, %s)"));
    SalesTable(*this, "GET_SALESITEMPERINVOICECOMM",
               QStringLiteral("AND ((GET_SALESITEMPERINVOICECOMM.SALESAMOUNT<>0) OR (GET_SALESITEMPERINVOICECOMM.COGSAMOUNT<>0))"),
               SalesDates("(GET_ITEMHASCOMMISSION.ITEMNO, %s, %s, 0) ON GET_SALESITEMPERINVOICECOMM.ITEMNO=GET_ITEMHASCOMMISSION.ITEMNO"));
    SalesTable(*this, "GET_PROPERTYOFTIME", QString(),
               SalesDates("(GET_SALESITEMPERINVOICECOMM.MAXCHEQUEDATE, %s, %s) ON "
                          "GET_SALESITEMPERINVOICECOMM.MAXCHEQUEDATE=GET_PROPERTYOFTIME.PROPERTYDATE"));
    SalesTable(*this, "GET_COMMISSIONITEMPERINVOICE", QString(),
               QStringLiteral("(GET_SALESITEMPERINVOICECOMM.INVOICEID, GET_ITEMHASCOMMISSION.ITEMNO, GET_SALESITEMPERINVOICECOMM.SALESQTY,"
                              "GET_SALESITEMPERINVOICECOMM.SALESAMOUNT, GET_SALESITEMPERINVOICECOMM.GROSSPROFIT) ON "
                              "GET_COMMISSIONITEMPERINVOICE.ITEMNO=GET_SALESITEMPERINVOICECOMM.ITEMNO AND "
                              "GET_SALESITEMPERINVOICECOMM.ITEMNO=GET_ITEMHASCOMMISSION.ITEMNO"));
    root.Child("USEDCOLUMNS").List("COLUMN").Clear();
    AddUsedColumnEx(false, true, true, QStringLiteral("GET_SALESITEMPERINVOICECOMM.INVOICETYPE"))
        .List("FILTERS")
        .AddLine(QStringLiteral("GET_SALESITEMPERINVOICECOMM.INVOICETYPE in ('0')"));
    SalesColumns(*this, {"GET_SALESITEMPERINVOICECOMM.INVOICENO", "GET_SALESITEMPERINVOICECOMM.INVOICEDATE", "GET_SALESITEMPERINVOICECOMM.SALESQTY",
                         "GET_SALESITEMPERINVOICECOMM.SALESAMOUNT", "GET_SALESITEMPERINVOICECOMM.COGSAMOUNT",
                         "GET_SALESITEMPERINVOICECOMM.GROSSPROFIT", "GET_COMMISSIONITEMPERINVOICE.COMMISSION"});
    root.SetInteger("OPTIONPARAMDATE", 1);
    SalesNoGrandTotal(*this);
    root.Child("REPORTGROUPS").List("GROUP").Clear();
    // Used for the salesman's group and again for the item's, which is why the two calls of
    // SalesTotals stand directly after the group each one serves.
    const std::initializer_list<const char*> totals{"GET_SALESITEMPERINVOICECOMM.SALESQTY", "GET_SALESITEMPERINVOICECOMM.SALESAMOUNT",
                                                    "GET_SALESITEMPERINVOICECOMM.COGSAMOUNT", "GET_SALESITEMPERINVOICECOMM.GROSSPROFIT",
                                                    "GET_COMMISSIONITEMPERINVOICE.COMMISSION"};
    AddReportGroup(QStringLiteral("GET_SALESITEMPERINVOICECOMM_SALESMANID.SALESMANNAME"), QString(), true, true, false, false, QString(),
                   QString());
    SalesTotals(*this, totals);
    const TRptNode item = AddReportGroup(QStringLiteral("GET_ITEMHASCOMMISSION_ITEMNO.ITEMNO"), QString(), true, true, false, false, QString(),
                                         QString());
    SalesGroupColumns(item, {"GET_ITEMHASCOMMISSION_ITEMNO.ITEMDESCRIPTION"});
    // The same figures a second time, now for the item within the salesman.
    SalesTotals(*this, totals);
    AddReportGroup(QStringLiteral("GET_SALESITEMPERINVOICECOMM.INVOICEDATE"), QString(), false, false, false, false, QString(), QString());
    // The analysis gets a list of its own because the quantity, though part of the totals, is not
    // among its figures.
    CommissionAnalysis(root, {"GET_SALESITEMPERINVOICECOMM_SALESMANID.SALESMANNAME", "GET_ITEMHASCOMMISSION_ITEMNO.ITEMDESCRIPTION"},
                       {"GET_SALESITEMPERINVOICECOMM.SALESAMOUNT", "GET_SALESITEMPERINVOICECOMM.COGSAMOUNT",
                        "GET_SALESITEMPERINVOICECOMM.GROSSPROFIT", "GET_COMMISSIONITEMPERINVOICE.COMMISSION"});
}

// ------------------------------------------------------------------ registration

void RegisterSalesReports()
{
    // The query objects are registered before the check below, so they are in place for the
    // definitions even when the report classes were entered earlier.
    RegisterSalesReportObjects();
    RegisterInventoryReportObjects();
    // One class stands for the whole list: if it is known, all have been registered and a second
    // call ends here. It must therefore stay in the list below, or each call would register
    // everything again.
    if (ReportClassRegistry().IndexOfReportClass(TNvxReportOpenSalesOrderByCustomer::StaticClassName()) >= 0)
        return;
    // The order of the list is deliberate. The line spacer occurs three times, after the returns
    // by item, after the annual graph and after the delivery history, and so divides the list into
    // blocks; a new report belongs inside the block it fits.
    ReportClassRegistry().RegisterReportClasses(
        {&ReportClassOf<TNvxReportSalesByCustomer>(), &ReportClassOf<TNvxReportSalesByCustomerDetail>(),
         &ReportClassOf<TNvxReportSalesAmountByItem>(), &ReportClassOf<TNvxReportSalesQtyByItem>(),
         &ReportClassOf<TNvxReportSalesByItem>(), &ReportClassOf<TNvxReportSalesByItemDetail>(),
         &ReportClassOf<TNvxCustomerSalesByItems>(), &ReportClassOf<TNvxItemSalesByCustomers>(),
         &ReportClassOf<TNvxReportSalesReturnByCustomerDetail>(), &ReportClassOf<TNvxReportSalesReturnByItemDetail>(),
         &ReportClassOf<TNvxReportLineSpacer_Sales>(), &ReportClassOf<TNvxReportItemSalesComparePerformance>(),
         &ReportClassOf<TNvxReportSalesmanSalesComparePerformance>(), &ReportClassOf<TNvxReportCustomerSalesComparePerformance>(),
         &ReportClassOf<TNvxReportAnnualSales_Graph>(),
         &ReportClassOf<TNvxReportLineSpacer_Sales>(), &ReportClassOf<TNvxReportSalesInvoiceList>(), &ReportClassOf<TNvxReportSalesReturnList>(),
         &ReportClassOf<TNvxReportSalesOrderList>(), &ReportClassOf<TNvxReportDeliveryOrderList>(),
         &ReportClassOf<TNvxReportSalesQuotationList>(), &ReportClassOf<TNvxReportOpenSalesQuotationByCustomer>(), &ReportClassOf<TNvxReportOpenSalesQuotationByItem>(),
         &ReportClassOf<TNvxReportOpenSalesOrderByCustomer>(), &ReportClassOf<TNvxReportOpenSalesOrderByItem>(),
         &ReportClassOf<TNvxReportSalesQuotationHistory>(), &ReportClassOf<TNvxReportSalesOrderHistory>(),
         &ReportClassOf<TNvxReportDeliveryOrderHistory>(), &ReportClassOf<TNvxReportLineSpacer_Sales>(),
         &ReportClassOf<TNvxReportSalesCommissionInvoicePerPeriodSummary>(), &ReportClassOf<TNvxReportSalesCommissionInvoicePerPeriod>(),
         &ReportClassOf<TNvxReportSalesCommissionItemPerPeriodSummary>(), &ReportClassOf<TNvxReportSalesCommissionItemPerPeriod>(),
         &ReportClassOf<TNvxReportSalesCommissionInvoicePerInvoice>(), &ReportClassOf<TNvxReportSalesCommissionItemPerInvoice>(),
         &ReportClassOf<TNvxReportDPUsedSalesInv>(), &ReportClassOf<TNvxReportSODownPayment>()});
}
