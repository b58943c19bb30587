#include "reports/sales/SalesReports.h"

#include "core/PreferenceData.h"
#include "core/UserPrivilage.h"
#include "reports/sales/SalesReportObjects.h"
#include "reports/sales/SalesReportText.h"
#include "rtl/Format.h"

#include <optional>

namespace SRTxt = SalesReportText;

namespace {

bool SalesRight(const char* column)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QLatin1String(column));
}

// The format with the words of the report's dates in place of its "%s": both, or the as-of date.
QString SalesDates(const char* format)
{
    return Format(QLatin1String(format), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")});
}

QString SalesAsOf(const char* format) { return Format(QLatin1String(format), {QStringLiteral("PARAMDATE1")}); }

TRptNode SalesTable(TNvxReport& r, const char* name, const QString& filter, const QString& join, const char* alias = nullptr)
{
    TRptNode t = r.AddRelatedTable(QLatin1String(name), QString(), filter, join);
    if (alias)
        t.SetText("ALIASTABLENAME", QLatin1String(alias));
    return t;
}

// Used columns: shown, or hidden when the alias starts with '-'.
void SalesColumns(TNvxReport& r, std::initializer_list<const char*> aliases)
{
    for (const char* a : aliases)
        r.AddUsedColumn(QLatin1String(a[0] == '-' ? a + 1 : a), a[0] != '-');
}

// A group with the flags named; a flag left unnamed keeps the default of a new group (the header
// and footer follow REPORTGROUPS/VISIBLE).
TRptNode SalesGroup(TNvxReport& r, const char* alias, const char* order = "ASC", std::optional<bool> header = {},
                    std::optional<bool> footer = {})
{
    const bool visible = r.Definition().Child("REPORTGROUPS").Flag("VISIBLE");
    return r.AddReportGroup(QLatin1String(alias), QLatin1String(order), header.value_or(visible), footer.value_or(visible), false, false,
                            QString(), QString());
}

void SalesGroupColumns(const TRptNode& group, std::initializer_list<const char*> aliases)
{
    for (const char* a : aliases)
        group.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(a));
}

void SalesTotals(TNvxReport& r, std::initializer_list<const char*> aliases)
{
    for (const char* a : aliases)
        r.AddGroupColumnTotal(QLatin1String(a));
}

void SalesNoGrandTotal(TNvxReport& r) { r.Definition().Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false); }

// The open documents of a customer: number, date and the document columns given, the status in
// queue or waiting, one group per customer (number descending) with the amount's total, then by
// date and by number.
struct OpenByCustomer {
    const char* Table;
    const char* AsOfFilter;
    const char* Other;
    const char* OtherJoin;
    std::initializer_list<const char*> Columns;
    const char* Customer;
    const char* CustomerName;
    const char* Date;
    const char* Number;
    const char* NumberOrder;
};

void DefineOpenByCustomer(TNvxReport& r, const OpenByCustomer& d)
{
    SalesTable(r, d.Table, SalesAsOf(d.AsOfFilter), QString());
    SalesTable(r, d.Other, QString(), QLatin1String(d.OtherJoin));
    SalesColumns(r, d.Columns);
    const QString status = QLatin1String(d.Other) + QStringLiteral(".STATUS");
    r.AddUsedColumn(status, true).List("FILTERS").AddLine(status + QStringLiteral(" in ('2','3')"));
    SalesGroupColumns(SalesGroup(r, d.Customer, "DESC", true, true), {d.CustomerName});
    r.AddGroupColumnTotal(QLatin1String(d.Other) + QStringLiteral(".INVOICEAMOUNT"));
    SalesGroup(r, d.Date, "ASC", false, false);
    SalesGroup(r, d.Number, d.NumberOrder, false, false);
    SalesNoGrandTotal(r);
    r.Definition().SetInteger("OPTIONPARAMDATE", 0);
}

// The open lines of an item: the line tables joined to the documents of the as-of date, the line
// status on process or waiting, one group per item with the ordered and shipped totals.
struct OpenByItem {
    const char* Table;
    const char* AsOfFilter;
    const char* Other;
    const char* OtherJoin;
    const char* Lines;
    const char* LinesJoin;
    const char* Value;
    const char* ValueJoin;
    std::initializer_list<const char*> Columns;
    const char* Item;
    const char* ItemName;
    const char* Quantity;
    const char* Shipped;
    const char* Date;
};

void DefineOpenByItem(TNvxReport& r, const OpenByItem& d)
{
    SalesTable(r, d.Table, SalesAsOf(d.AsOfFilter), QString());
    SalesTable(r, d.Other, QString(), QLatin1String(d.OtherJoin));
    SalesTable(r, d.Lines, QString(), QLatin1String(d.LinesJoin));
    SalesTable(r, d.Value, QString(), QLatin1String(d.ValueJoin));
    SalesColumns(r, d.Columns);
    const QString status = QLatin1String(d.Value) + QStringLiteral(".STATUSITEM");
    r.AddUsedColumn(status, true).List("FILTERS").AddLine(status + QStringLiteral(" in ('2','3')"));
    SalesGroupColumns(SalesGroup(r, d.Item), {d.ItemName});
    SalesTotals(r, {d.Quantity, d.Shipped});
    SalesGroup(r, d.Date, "ASC", false);
    SalesNoGrandTotal(r);
    r.Definition().SetInteger("OPTIONPARAMDATE", 0);
}

// A document history: the document, its other data, its lines (and their values) and the uses
// of each line; the use columns, the balance of the line (its quantity less what it shipped),
// one group per document and per line with the used total, sorted by date and use.
struct History {
    const char* Table;
    const char* Alias;
    const char* DateFilter;
    const char* Other;
    const char* OtherAlias;
    const char* OtherJoin;
    const char* Lines;
    const char* LinesJoin;
    const char* Value;
    const char* ValueJoin;
    const char* Uses;
    const char* UsesJoin;
    std::initializer_list<const char*> UseColumns;
    const char* Quantity;
    const char* Shipped;
    const char* Document;
    std::initializer_list<const char*> DocumentColumns;
    const char* Line;
    std::initializer_list<const char*> LineColumns;
    const char* Used;
    const char* Date;
    const char* UseOrder;
    const TResString* OnlyWithTrans;
};

void DefineHistory(TNvxReport& r, const History& d)
{
    SalesTable(r, d.Table, SalesDates(d.DateFilter), QString(), d.Alias);
    SalesTable(r, d.Other, QString(), QLatin1String(d.OtherJoin), d.OtherAlias);
    SalesTable(r, d.Lines, QString(), QLatin1String(d.LinesJoin));
    if (d.Value)
        SalesTable(r, d.Value, QString(), QLatin1String(d.ValueJoin));
    SalesTable(r, d.Uses, QString(), QLatin1String(d.UsesJoin));
    SalesColumns(r, d.UseColumns);
    r.AddUsedColumn(QLatin1String(d.Shipped), false);
    const TRptNode balance = r.AddUsedColumn(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"), false);
    balance.SetText("CUSTOMVALUE", QStringLiteral("[%1]-[%2]").arg(QLatin1String(d.Quantity), QLatin1String(d.Shipped)));
    balance.SetText("TITLE", SRTxt::CAP_BALANCE_QTY.Text());
    SalesGroupColumns(SalesGroup(r, d.Document), d.DocumentColumns);
    SalesGroupColumns(SalesGroup(r, d.Line), d.LineColumns);
    r.AddGroupColumnTotal(QLatin1String(d.Used));
    SalesGroup(r, d.Date, "ASC", false);
    SalesGroup(r, d.UseOrder, "ASC", false);
    SalesNoGrandTotal(r);
    const TRptNode root = r.Definition();
    root.SetInteger("OPTIONPARAMDATE", 1);
    root.SetFlag("SHOWONLYWITHTRANS", true);
    root.SetText("TEXTONLYWITHTRANS", d.OnlyWithTrans->Text());
    root.SetFlag("OPTIONSHOWONLYWITHTRANS", true);
}

// The first table's date filter, with the condition that the line was used while the option is
// on.
void HistoryFilter(const TRptNode& root, const char* dateFilter, const char* usedNumber)
{
    QString filter = SalesDates(dateFilter);
    if (root.Flag("SHOWONLYWITHTRANS"))
        filter += QStringLiteral(" AND %1 IS NOT NULL").arg(QLatin1String(usedNumber));
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    if (tables.Count() > 0)
        tables[0].SetText("FIXEDFILTER", filter);
}

} // namespace

// ------------------------------------------------------------------ bases

bool TNvxReportSales::HasViewRight() const { return SalesRight("SALESR"); }
bool TNvxReportSalesOrder::HasViewRight() const { return SalesRight("SOR"); }
bool TNvxReportDeliveryOrder::HasViewRight() const { return SalesRight("DOR"); }
bool TNvxReportSalesQuotation::HasViewRight() const { return SalesRight("QUOTATION_R"); }
bool TNvxReportSalesCommission::HasViewRight() const { return SalesRight("SALESR") && SalesRight("COMMISSION"); }

int TNvxReportSalesCommission::GetIndexGroup()
{
    const TPreferenceData* preferences = GetPreferenceData();
    return preferences && preferences->UseCategory ? 4 : -1;
}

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
        if (name == sales)
            SalesAmountIndex = i;
        else if (name == profit)
            GrossProfitIndex = i;
        else if (name == percent)
            GrossProfitPercentIndex = i;
    }
}

void TNvxReportSales::SetProfitPercentTotals(const TRptNode& root) const
{
    if (SalesAmountIndex < 0 || GrossProfitIndex < 0 || GrossProfitPercentIndex < 0)
        return;
    const auto field = [](int i) { return QStringLiteral("<First_Query.\"COLUMNVALUE_%1\">").arg(i + 1); };
    const QString s = field(SalesAmountIndex), g = field(GrossProfitIndex);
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
    SalesTable(*this, "ARINV", SalesDates("AND ARINV.DELIVERYORDER=0 AND (ARINV.INVOICEDATE BETWEEN %s AND %s)"), QString());
    SalesTable(*this, "GET_SALESARINV", QString(), QStringLiteral("(ARINV.ARINVOICEID) ON ARINV.ARINVOICEID=GET_SALESARINV.ARINVOICEID"));
    SalesTable(*this, "GET_PROPERTYOFTIME", QString(),
               SalesDates("(ARINV.INVOICEDATE, %s, %s) ON ARINV.INVOICEDATE=GET_PROPERTYOFTIME.PROPERTYDATE"));
    SalesColumns(*this, {"ARINV.INVOICENO", "ARINV.INVOICEDATE"});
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
    SalesTable(*this, "GET_SALESARREFUND", QString(),
               QStringLiteral("(ARREFUND.ARREFUNDID) ON ARREFUND.ARREFUNDID=GET_SALESARREFUND.ARREFUNDID"));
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
    AddUsedColumn(QStringLiteral("GET_OTHERQUOTEDATA.STATUS"), true).SetInteger("WIDTH", 50);
    SalesColumns(*this, {"-QUOTATION.CASHDISCOUNT", "-GET_OTHERQUOTEDATA.TAXAMOUNT", "-QUOTATION.TAX1AMOUNT", "-QUOTATION.TAX2AMOUNT",
                         "-QUOTATION.FREIGHT", "GET_OTHERQUOTEDATA.INVOICEAMOUNT", "QUOTATION.DESCRIPTION"});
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
    DefineOpenByCustomer(*this, {"SO", "AND SO.SODATE <= %s", "GET_OTHERSODATA", "(SO.SOID) ON SO.SOID=GET_OTHERSODATA.SOID",
                                 {"SO.SONO", "SO.SODATE", "SO.ESTSHIPDATE", "GET_OTHERSODATA.INVOICEAMOUNT"}, "SO_CUSTOMERID.PERSONNO",
                                 "SO_CUSTOMERID.NAME", "SO.SODATE", "SO.SONO", "ASC"});
}

QString TNvxReportOpenSalesQuotationByCustomer::GetReportTitle() { return SRTxt::OPEN_SQ_CUSTOMER_TITLE.Text(); }
QString TNvxReportOpenSalesQuotationByCustomer::GetReportDescription() { return SRTxt::OPEN_SQ_CUSTOMER_DESC.Text(); }

void TNvxReportOpenSalesQuotationByCustomer::DefineReport()
{
    TNvxReportSalesQuotation::DefineReport();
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

constexpr const char* QuoteDates = "AND (QUOTATION.QUOTEDATE BETWEEN %s AND %s)";
constexpr const char* OrderDates = "AND (SO.SODATE BETWEEN %s AND %s)";
constexpr const char* DeliveryDates = "AND DELIVERYORDER.DELIVERYORDER=1 AND (DELIVERYORDER.INVOICEDATE BETWEEN %s AND %s)";

} // namespace

QString TNvxReportSalesQuotationHistory::GetReportTitle() { return SRTxt::SQ_HISTORY_TITLE.Text(); }
QString TNvxReportSalesQuotationHistory::GetReportDescription() { return SRTxt::SQ_HISTORY_DESC.Text(); }

void TNvxReportSalesQuotationHistory::DefineReport()
{
    TNvxReportSalesQuotation::DefineReport();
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
    HistoryFilter(root, QuoteDates, "QUOTE_HISTORY.INVOICENO");
}

QString TNvxReportSalesOrderHistory::GetReportTitle() { return SRTxt::SO_HISTORY_TITLE.Text(); }
QString TNvxReportSalesOrderHistory::GetReportDescription() { return SRTxt::SO_HISTORY_DESC.Text(); }

void TNvxReportSalesOrderHistory::DefineReport()
{
    TNvxReportSalesOrder::DefineReport();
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
    HistoryFilter(root, DeliveryDates, "DO_HISTORY.PROCEEDINVOICENO");
}

// ------------------------------------------------------------------ down payments

namespace {

// A hidden computed column: its title and its expression over other used columns.
void SalesComputed(TNvxReport& r, const char* field, const TResString& title, const QString& value)
{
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
    SalesTable(*this, "SO", SalesDates("AND SO.SODATE BETWEEN %s AND %s AND SO.DP > 0 AND SODPLOOKUP.ITEMNO = '-1'"), QString());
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
    SalesComputed(*this, "GET_REPORTCUSTOMFIELD.CUSTOMFIELD1", SRTxt::CAP_TOTAL_ORDER, QStringLiteral("[GET_SOAMOUNT.SOAMOUNT]"));
    SalesColumns(*this, {"-SO.DP", "-SO.DPUSED"});
    SalesComputed(*this, "GET_REPORTCUSTOMFIELD.CUSTOMFIELD2", SRTxt::CAP_AVAILABLE_DP, QStringLiteral("[SO.DP] - [SO.DPUSED]"));
    SalesColumns(*this, {"-SO.DESCRIPTION", "-SO_CUSTOMERID.NAME", "-SO_CUSTOMERID_CURRENCYID.CURRENCYNAME"});
    AddUsedColumnTitled(QStringLiteral("SODPLOOKUP_ARINVOICEID.INVOICENO"), SRTxt::CAP_DP_INVOICE.Text(), true);
    SalesColumns(*this, {"SODPLOOKUP_ARINVOICEID.INVOICEDATE", "SODPLOOKUP_ARINVOICEID.DESCRIPTION", "SODPLOOKUP_ARINVOICEID.INVOICEAMOUNT"});
    root.Child("USEDCOLUMNS").SetFlag("WORDWRAP", true);
    SalesGroup(*this, "SO.SODATE", "ASC", false, false);
    SalesGroupColumns(SalesGroup(*this, "SO.SONO"), {"SO.SONO", "SO.SODATE", "GET_REPORTCUSTOMFIELD.CUSTOMFIELD1", "SO.DESCRIPTION"});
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
    SalesTable(*this, "ARINV", SalesDates("AND ARDPINV.INVOICEDATE BETWEEN %s AND %s AND ARDPINV.GETFROMOTHER = 2"), QString(), "ARDPINV");
    SalesTable(*this, "ARDPDET", QString(), QStringLiteral("ARDPDET ON ARDPINV.ARINVOICEID=ARDPDET.DPID"));
    // The procedure's argument stands in the join, as for every joined procedure.
    SalesTable(*this, "GETDOWNPAYMENTBYARINV", QString(),
               QStringLiteral("(ARDPINV.ARINVOICEID) ON ARDPINV.ARINVOICEID=GETDOWNPAYMENTBYARINV.ARINVOICEID"));
    SalesColumns(*this, {"-ARDPINV.INVOICENO", "-ARDPINV.INVOICEDATE", "-ARDPINV.INVOICEAMOUNT", "-ARDPINV_CUSTOMERID.NAME",
                         "-ARDPINV_CUSTOMERID_CURRENCYID.CURRENCYNAME", "-ARDPINV.DESCRIPTION"});
    const std::pair<const char*, const TResString*> amounts[] = {{"GETDOWNPAYMENTBYARINV.AMOUNTDP", &SRTxt::CAP_DP_AMOUNT},
                                                                 {"GETDOWNPAYMENTBYARINV.USEDDP", &SRTxt::CAP_DP_USED_AMOUNT},
                                                                 {"GETDOWNPAYMENTBYARINV.AVAILABLEDP", &SRTxt::CAP_AVAILABLE_DP}};
    for (const auto& [alias, title] : amounts) {
        const TRptNode c = AddUsedColumn(QLatin1String(alias), false);
        c.SetText("TITLE", title->Text());
        c.SetInteger("WIDTH", 120);
        c.SetInteger("DATATYPE", 2);
    }
    SalesColumns(*this, {"-ARDPDET_SOID.SONO"});
    AddUsedColumnTitled(QStringLiteral("ARDPDET_ARINVOICEID.INVOICENO"), SRTxt::CAP_DP_USED_INVOICE.Text(), true);
    SalesColumns(*this, {"ARDPDET_ARINVOICEID.INVOICEDATE", "ARDPDET_ARINVOICEID.DESCRIPTION"});
    AddUsedColumn(QStringLiteral("ARDPDET.BRUTOUNITPRICE"), true).List("FILTERS").AddLine(QStringLiteral("ARDPDET.BRUTOUNITPRICE <> 0"));
    const QString usedOnly = QStringLiteral("TfrxBand(sender).Visible := ARDPDET_ARINVOICEID.INVOICENO <> NULL;");
    root.Child("USEDCOLUMNS").SetFlag("WORDWRAP", true);
    root.Child("USEDCOLUMNS").List("SCRIPTS").AddLine(usedOnly);
    SalesGroup(*this, "ARDPINV.INVOICEDATE", "ASC", false, false);
    const TRptNode g = SalesGroup(*this, "ARDPINV.INVOICENO");
    SalesGroupColumns(g, {"ARDPINV.INVOICENO", "ARDPINV.INVOICEDATE", "GETDOWNPAYMENTBYARINV.AMOUNTDP", "GETDOWNPAYMENTBYARINV.USEDDP",
                          "GETDOWNPAYMENTBYARINV.AVAILABLEDP"});
    SalesTotals(*this, {"ARDPDET.BRUTOUNITPRICE"});
    g.List("FOOTERSCRIPTS").AddLine(usedOnly);
    root.Child("REPORTGROUPS").SetFlag("WORDWRAP", true);
    root.SetInteger("OPTIONPARAMDATE", 1);
    SalesNoGrandTotal(*this);
}

// ------------------------------------------------------------------ registration

void RegisterSalesReports()
{
    RegisterSalesReportObjects();
    if (ReportClassRegistry().IndexOfReportClass(TNvxReportOpenSalesOrderByCustomer::StaticClassName()) >= 0)
        return;
    ReportClassRegistry().RegisterReportClasses(
        {&ReportClassOf<TNvxReportSalesInvoiceList>(), &ReportClassOf<TNvxReportSalesReturnList>(),
         &ReportClassOf<TNvxReportSalesOrderList>(), &ReportClassOf<TNvxReportDeliveryOrderList>(),
         &ReportClassOf<TNvxReportSalesQuotationList>(), &ReportClassOf<TNvxReportOpenSalesQuotationByCustomer>(), &ReportClassOf<TNvxReportOpenSalesQuotationByItem>(),
         &ReportClassOf<TNvxReportOpenSalesOrderByCustomer>(), &ReportClassOf<TNvxReportOpenSalesOrderByItem>(),
         &ReportClassOf<TNvxReportSalesQuotationHistory>(), &ReportClassOf<TNvxReportSalesOrderHistory>(),
         &ReportClassOf<TNvxReportDeliveryOrderHistory>(), &ReportClassOf<TNvxReportLineSpacer_Sales>(),
         &ReportClassOf<TNvxReportDPUsedSalesInv>(), &ReportClassOf<TNvxReportSODownPayment>()});
}
