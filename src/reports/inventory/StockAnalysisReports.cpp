/*
 * Defines a stock position summary, its detail by open order, and a history of selling prices,
 * together with the stored-procedure objects that supply their figures. A report's DefineReport
 * fills the definition tree with joined procedures, columns, print scripts and groups; the joins
 * pass the parameter PARAMDATE1 by name where a procedure needs the report date. Later hooks
 * rework that tree: RemoveExcludedColumns writes totals or captions once the base class has
 * settled the columns, and PrepareRelatedTables of the price history adds one joined procedure per
 * adjustment of the chosen year. The registration at the end enters the objects and the reports in
 * their two registries.
 */
#include "reports/inventory/StockAnalysisReports.h"

#include "core/CompanyData.h"
#include "core/DatabaseDM.h"
#include "core/UtilityPeriod.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "reports/generator/NvReportGenerator.h"
#include "rtl/DateTime.h"
#include "rtl/SysUtils.h"
#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/inventory/InventoryReportText.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"

#include <algorithm>
#include <vector>

namespace InvTxt = InventoryReportText;

NV_IMPLEMENT_CLASS(TNvObjGet_ItemOrder, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_ItemOrder>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_TotItemOrder, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_TotItemOrder>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_TotItemSales, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_TotItemSales>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_SalesPrice, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_SalesPrice>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_SalesLast_Peritem, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_SalesLast_Peritem>, {})

namespace {

constinit TResString ANALYSIS_TITLE{"INVRPT_ANALYSIS_TITLE", "Inventory Analysis"};
constinit TResString ANALYSIS_DESC{"INVRPT_ANALYSIS_DESC", "Shows your inventories position. This report consist of quantity on "
                                                           "hand, quantity on sales, and quantity on order."};
constinit TResString ANALYSIS_DET_TITLE{"INVRPT_ANALYSIS_DET_TITLE", "Inventory Analysis Detail"};
constinit TResString ANALYSIS_DET_DESC{"INVRPT_ANALYSIS_DET_DESC", "Details of Inventory Analysis Summary. This report consist of "
                                                                   "your purchase order and your sales order."};
constinit TResString ANALYSIS_ON_HAND{"INVRPT_ANALYSIS_ON_HAND", "On Hand"};
constinit TResString ANALYSIS_AVAILABLE{"INVRPT_ANALYSIS_AVAILABLE", "Available Qty"};
constinit TResString ANALYSIS_ON_ORDER{"INVRPT_ANALYSIS_ON_ORDER", "On Order"};
constinit TResString ANALYSIS_ON_SALES{"INVRPT_ANALYSIS_ON_SALES", "On Sales"};
constinit TResString ANALYSIS_WEEK{"INVRPT_ANALYSIS_WEEK", "Sales/Week"};
constinit TResString ANALYSIS_MONTH{"INVRPT_ANALYSIS_MONTH", "Sales/Month"};
constinit TResString ANALYSIS_ORDER_NO{"INVRPT_ANALYSIS_ORDER_NO", "PO/SO No"};
constinit TResString ANALYSIS_ORDER_DATE{"INVRPT_ANALYSIS_ORDER_DATE", "PO/SO Date"};
constinit TResString ANALYSIS_ORDER_TYPE{"INVRPT_ANALYSIS_ORDER_TYPE", "Transaction Type"};
constinit TResString ANALYSIS_PERSON{"INVRPT_ANALYSIS_PERSON", "Cust/Vend"};
constinit TResString ANALYSIS_TO_RECEIVE{"INVRPT_ANALYSIS_TO_RECEIVE", "Qty to Recv"};
constinit TResString ANALYSIS_TO_SHIP{"INVRPT_ANALYSIS_TO_SHIP", "Qty to Ship"};
constinit TResString ANALYSIS_SHIP_DATE{"INVRPT_ANALYSIS_SHIP_DATE", "Exp/Ship Date"};
constinit TResString ANALYSIS_PURCHASE_ORDER{"INVRPT_ANALYSIS_PURCHASE_ORDER", "Purchase Order"};
constinit TResString ANALYSIS_SALES_ORDER{"INVRPT_ANALYSIS_SALES_ORDER", "Sales Order"};
constinit TResString ANALYSIS_DEFAULT{"INVRPT_ANALYSIS_DEFAULT", "Default"};
constinit TResString PRICEHIST_TITLE{"INVRPT_PRICEHIST_TITLE", "Item Sales Price Adjustment History"};
constinit TResString PRICEHIST_DESC{"INVRPT_PRICEHIST_DESC", "Shows Item Sales Price History changed in Selling Price Adjustment"};
// %1 takes the price level, 1 to 5, and %2 the adjustment's effective date as text; a translation
// has to keep both markers.
constinit TResString PRICEHIST_LEVEL{"INVRPT_PRICEHIST_LEVEL", "Level %1 Changed at %2"};
// %1 is the year, %2 the number of adjustments found and %3 the number that fits, filled in that
// order by PrepareRelatedTables.
constinit TResString PRICEHIST_TOO_MANY{"INVRPT_PRICEHIST_TOO_MANY",
                                        "The year %1 has %2 selling price adjustments; one report can show at most %3 of them."};

// Lists every text declared above; a text added there needs its address here too if it is to
// belong to the group.
const TResStringGroup StockAnalysisTexts{
    &ANALYSIS_TITLE,    &ANALYSIS_DESC,        &ANALYSIS_DET_TITLE,      &ANALYSIS_DET_DESC,   &ANALYSIS_ON_HAND,
    &ANALYSIS_AVAILABLE, &ANALYSIS_ON_ORDER,   &ANALYSIS_ON_SALES,       &ANALYSIS_WEEK,       &ANALYSIS_MONTH,
    &ANALYSIS_ORDER_NO, &ANALYSIS_ORDER_DATE,  &ANALYSIS_ORDER_TYPE,     &ANALYSIS_PERSON,     &ANALYSIS_TO_RECEIVE,
    &ANALYSIS_TO_SHIP,  &ANALYSIS_SHIP_DATE,   &ANALYSIS_PURCHASE_ORDER, &ANALYSIS_SALES_ORDER, &ANALYSIS_DEFAULT,
    &PRICEHIST_TITLE,   &PRICEHIST_DESC,       &PRICEHIST_LEVEL,         &PRICEHIST_TOO_MANY};

// Ties a property to a column of the procedure's result. The width applies to the display; callers
// pass an empty caption for an item number that serves the join rather than the reader.
void AnColumn(TNvObjectProperty& p, const char* column, const QString& caption, int width = 80)
{
    p.SetFieldName(QLatin1String(column));
    p.SetCaption(caption);
    p.SetDisplayWidth(width);
}

// Takes the caption the company gave custom field n. Without company data, or when that caption is
// empty or just blanks, the numbered standard caption is used, so n = 3 gives that text with 3
// filled in.
QString AnCustomFieldCaption(int n)
{
    const TCompanyData* company = GetCompanyData();
    const QString caption = company ? company->ItemCustomField(n).trimmed() : QString();
    return caption.isEmpty() ? InvTxt::CAP_CUSTOM_FIELD.Text().arg(n) : caption;
}

QString AnLeafTotal(int c, int n)
{
    return Format(QStringLiteral("SUM(IIF(<First_Query.\"COLUMNVALUE_%d\">=0,<First_Query.\"COLUMNVALUE_%d\">,0),0,1)"), {c, n});
}

// Scripts of the last used column.
void AnIndentScript(const TRptNode& root)
{
    // The scripts go to whichever column is last at this moment, so a call has to follow directly
    // on the AddUsedColumn it is meant for. Another column added in between would take the script
    // instead, and the list must not be empty.
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    const TRptList scripts = columns.Items(columns.Count() - 1).List("USERSCRIPTS");
    // Left grows and Width shrinks by the same amount, so the right edge stays in place and the
    // text does not run into the next column. At indent level 2 the memo moves 20 to the right and
    // becomes 20 narrower. The script reads ITEM.INDENTLEVEL, which is why the reports using it
    // carry that column hidden.
    scripts.AddLine(Format(QStringLiteral("TfrxMemoView(Sender).Left := TfrxMemoView(Sender).Left + ITEM.INDENTLEVEL * %d;"), {10}));
    scripts.AddLine(Format(QStringLiteral("TfrxMemoView(Sender).Width := TfrxMemoView(Sender).Width - ITEM.INDENTLEVEL * %d;"), {10}));
}

void AnParentBoldScript(const TRptNode& root)
{
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    const TRptList scripts = columns.Items(columns.Count() - 1).List("USERSCRIPTS");
    // The style is set back to plain before the test, so that the result depends on the current
    // row alone and bold from a parent row cannot carry over to a childless item printed after it.
    // ISCHILD.CHILDCOUNT has to be among the used columns for the test to work.
    scripts.AddLine(QStringLiteral("TfrxMemoView(Sender).FONT.STYLE := 0;"));
    scripts.AddLine(QStringLiteral("IF(ISCHILD.CHILDCOUNT >0) then  TfrxMemoView(Sender).FONT.STYLE := fsBold;"));
}

// The 1-based number of a used column, appended hidden and required when a stored definition
// lost it.
int AnFindOrAddRequiredColumn(const TRptNode& root, const QString& name)
{
    int i = TNvxReport::IndexOfUsedColumn(root, name);
    if (i < 0) {
        const TRptNode c = root.Child("USEDCOLUMNS").List("COLUMN").AddColumn(name);
        c.SetFlag("VISIBLEONVIEW", false);
        c.SetFlag("COLUMNISREQUIRED", true);
        // Looks the new column up again instead of assuming its place, so the result rests on the
        // same search as for a column that was already there.
        i = TNvxReport::IndexOfUsedColumn(root, name);
    }
    // Turns the 0-based index into the number used in the COLUMNVALUE_n names of the total
    // expressions; the first column gives 1. Callers subtract 1 again to address the column list.
    return i + 1;
}

// The names in brackets are used-column aliases, so a report that prints this value must also
// carry those three columns. With 10 on hand, 5 on order and 3 on sales it gives 12.
const char* const AvailableValue = "[GETITEMQUANTITY.QUANTITY]+[GET_TOTITEMORDER.ONORDER]-[GET_TOTITEMSALES.ONSALES]";

} // namespace

// ------------------------------------------------------------------ query objects

void TNvObjGet_ItemOrder::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_ITEMORDER"));
    // The key is the order, not the item, since one item can have several open orders; the detail
    // report joins the rows to the item through ITMNO instead.
    SetKeyField(QStringLiteral("POSOID"));
    AnColumn(POSONO, "POSONO", ANALYSIS_ORDER_NO.Text());
    AnColumn(POSODate, "POSODATE", ANALYSIS_ORDER_DATE.Text());
    AnColumn(TypeOrder, "TYPEORDER", ANALYSIS_ORDER_TYPE.Text(), 120);
    // The person's number, name and type in the detail report are reached through this column,
    // under the lookup name GET_ITEMORDER_ID.
    AnColumn(PersonID, "ID", ANALYSIS_PERSON.Text());
    AnColumn(OnOrder, "ONORDER", ANALYSIS_TO_RECEIVE.Text());
    AnColumn(OnSales, "ONSALES", ANALYSIS_TO_SHIP.Text());
    AnColumn(EstShipDate, "ESTSHIPDATE", ANALYSIS_SHIP_DATE.Text(), 100);
    TNvObjectProperty* reserved[] = {&Reserved1, &Reserved2, &Reserved3, &Reserved4, &Reserved5,
                                     &Reserved6, &Reserved7, &Reserved8, &Reserved9, &Reserved10};
    // The array keeps the properties in number order, so index 0 pairs with RESERVED1 and index 9
    // with RESERVED10, for the field as well as for the caption. The name passed as char pointer
    // belongs to a temporary that lives for this one call.
    for (int i = 0; i < 10; ++i)
        AnColumn(*reserved[i], QStringLiteral("RESERVED%1").arg(i + 1).toLatin1().constData(), AnCustomFieldCaption(i + 1));
    // The stored code is shown as text: '1' reads as a purchase order and '2' as a sales order.
    // The drill-down script below tests the raw codes, so the two places have to agree.
    NvSetCoded(TypeOrder, {QStringLiteral("1"), QStringLiteral("2")}, {ANALYSIS_PURCHASE_ORDER.Text(), ANALYSIS_SALES_ORDER.Text()});
    // A line opens its purchase or sales order.
    const QStringList drill{QStringLiteral("IF (SELFTABLE.TYPEORDER) = '1' THEN BEGIN"),
                            Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QStringLiteral("TShowPage_PurchaseOrder")}),
                            QStringLiteral("END ELSE IF (SELFTABLE.TYPEORDER) = '2' THEN BEGIN"),
                            Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QStringLiteral("TShowPage_SalesOrder")}),
                            QStringLiteral("END;")};
    // These six columns share one script, which picks the page by TYPEORDER of the clicked row.
    // The detail report therefore marks that column as required although it is hidden there. The
    // person and the custom fields get no drill-down here.
    for (TNvObjectProperty* p : std::vector<TNvObjectProperty*>{&TypeOrder, &POSONO, &POSODate, &OnOrder, &OnSales, &EstShipDate}) {
        p->SetDrillDown(true);
        p->DrillDownScript() = drill;
    }
}

void TNvObjGet_TotItemOrder::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_TOTITEMORDER"));
    // One total per item, so the item number is the key and also the column the reports compare
    // with ITEM.ITEMNO in their joins.
    SetKeyField(QStringLiteral("ITEMNO"));
    AnColumn(OnOrder, "ONORDER", ANALYSIS_ON_ORDER.Text());
    AnColumn(ItemNo, "ITEMNO", QString());
}

void TNvObjGet_TotItemSales::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_TOTITEMSALES"));
    SetKeyField(QStringLiteral("ITEMNO"));
    AnColumn(OnSales, "ONSALES", ANALYSIS_ON_SALES.Text());
    AnColumn(ItemNo, "ITEMNO", QString());
}

// One procedure supplies both the weekly and the monthly sales figure. The summary places the
// weekly one among its columns; the monthly one is described here but not placed by DefineReport.
void TNvObjGet_SalesLast_Peritem::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_SALESLAST_PERITEM"));
    SetKeyField(QStringLiteral("ITEMNO"));
    AnColumn(LastWeek_Qty, "LASTWEEK_QTY", ANALYSIS_WEEK.Text());
    AnColumn(LastMonth_Qty, "LASTMONTH_QTY", ANALYSIS_MONTH.Text());
}

// ------------------------------------------------------------------ summary

QString TNvxReportInventoryAnalysisSummary::GetReportTitle()
{
    return ANALYSIS_TITLE.Text();
}

QString TNvxReportInventoryAnalysisSummary::GetReportDescription()
{
    return ANALYSIS_DESC.Text();
}

void TNvxReportInventoryAnalysisSummary::DefineReport()
{
    TNvxReportInventory::DefineReport();
    const TRptNode root = Definition();
    // This is the parameter's name, not a date: it is written into the join texts, so the
    // quantity, the orders and the sales are all asked for as of the same report date.
    const QString date = QStringLiteral("PARAMDATE1");
    // The condition limits the report to items of type 0. ITEM comes first because the procedures
    // joined after it take ITEM.ITEMNO as an argument.
    AddRelatedTable(QStringLiteral("ITEM"), QString(), QStringLiteral("AND (ITEM.ITEMTYPE = 0)"), QString());
    // ISCHILD and the other procedures are joined by a text that starts with their arguments and
    // goes on with the ON condition. CHILDCOUNT from this one tells the scripts and totals about
    // an item's children.
    AddRelatedTable(QStringLiteral("ISCHILD"), QString(), QString(), QStringLiteral("(ITEM.ITEMNO, 1) ON ISCHILD.ITEMNO = ITEM.ITEMNO"));
    // Must stay ahead of the GETDEFAULTQTY and GET_ENHANCEDUNITITEM_RPT joins below, because they
    // take GETITEMQUANTITY.QUANTITY as an argument, and a joined procedure can use columns of the
    // tables before it, not of those after it.
    AddRelatedTable(QStringLiteral("GETITEMQUANTITY"), QString(), QString(),
                    Format(QStringLiteral("(ITEM.ITEMNO, %s, -1) ON ITEM.ITEMNO = GETITEMQUANTITY.ITEMNO_QTY"), {date}));
    // The same procedure is joined twice, once with RATIO2 and once with RATIO3, so each join
    // needs a name of its own. The alias stands both in the join text and in ALIASTABLENAME, and
    // the two must match for columns to find their table.
    AddRelatedTable(QStringLiteral("GETDEFAULTQTY"), QString(), QString(),
                    QStringLiteral("(ITEM.ITEMNO, GETITEMQUANTITY.QUANTITY , ITEM.RATIO2, 2) DEFQUANTITY2 ON ITEM.ITEMNO = DEFQUANTITY2.ITEMNO"))
        .SetText("ALIASTABLENAME", QStringLiteral("DEFQUANTITY2"));
    AddRelatedTable(QStringLiteral("GETDEFAULTQTY"), QString(), QString(),
                    QStringLiteral("(ITEM.ITEMNO, GETITEMQUANTITY.QUANTITY , ITEM.RATIO3, 2) DEFQUANTITY3 ON ITEM.ITEMNO = DEFQUANTITY3.ITEMNO"))
        .SetText("ALIASTABLENAME", QStringLiteral("DEFQUANTITY3"));
    AddRelatedTable(QStringLiteral("GET_ENHANCEDUNITITEM_RPT"), QString(), QString(),
                    QStringLiteral("(ITEM.ITEMNO, GETITEMQUANTITY.QUANTITY) ON GET_ENHANCEDUNITITEM_RPT.ITEMNO=ITEM.ITEMNO"));
    AddRelatedTable(QStringLiteral("GET_TOTITEMSALES"), QString(), QString(),
                    Format(QStringLiteral("(ITEM.ITEMNO, %s) ON ITEM.ITEMNO=GET_TOTITEMSALES.ITEMNO"), {date}));
    AddRelatedTable(QStringLiteral("GET_TOTITEMORDER"), QString(), QString(),
                    Format(QStringLiteral("(ITEM.ITEMNO, %s) ON ITEM.ITEMNO=GET_TOTITEMORDER.ITEMNO"), {date}));
    // The subselects choose a single standard-cost document for all items: of those sharing the
    // latest effective date, the one with the highest ID. If documents 7 and 9 both carry that
    // date, the lines of 9 are joined.
    AddRelatedTable(QStringLiteral("ITEMSTANDARDCOSTDET"), QString(), QString(),
                    QStringLiteral("ON ITEMSTANDARDCOSTDET.ITEMNO=ITEM.ITEMNO AND ITEMSTANDARDCOSTDET.ID=(SELECT MAX(ID) FROM "
                                   "ITEMSTANDARDCOST WHERE EFFECTIVEDATE=(SELECT MAX(EFFECTIVEDATE) FROM ITEMSTANDARDCOST)) "));
    AddRelatedTable(QStringLiteral("GET_SALESLAST_PERITEM"), QString(), QString(),
                    Format(QStringLiteral("(ITEM.ITEMNO, %s) ON ITEM.ITEMNO=GET_SALESLAST_PERITEM.ITEMNO"), {date}));
    AddRelatedTable(QStringLiteral("ITEM_INDENTED_VER3"), QString(), QString(),
                    QStringLiteral("(ITEM.ITEMNO) ON ITEM.ITEMNO=ITEM_INDENTED_VER3.ITEMNO_INDENT"));

    AddUsedColumn(QStringLiteral("ITEM.ITEMDESCRIPTION"), true);
    // Both script calls act on the description column just added; the indent is given to this
    // column alone, while bold for parents is repeated on other columns.
    AnIndentScript(root);
    AnParentBoldScript(root);
    AddUsedColumnTitled(QStringLiteral("GETITEMQUANTITY.QUANTITY"), ANALYSIS_ON_HAND.Text(), true);
    AnParentBoldScript(root);
    for (const char* alias : {"GET_TOTITEMORDER.ONORDER", "GET_TOTITEMSALES.ONSALES", "GET_SALESLAST_PERITEM.LASTWEEK_QTY"}) {
        AddUsedColumn(QLatin1String(alias), true);
        AnParentBoldScript(root);
    }
    // This column has no stored value of its own: CUSTOMVALUE gives the formula from the three
    // quantity columns added above, which must therefore stay in the report. With 10 on hand, 5 on
    // order and 3 on sales it prints 12.
    AddUsedColumnTitled(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"), ANALYSIS_AVAILABLE.Text(), true)
        .SetText("CUSTOMVALUE", QStringLiteral("[GETITEMQUANTITY.QUANTITY] + [GET_TOTITEMORDER.ONORDER] - [GET_TOTITEMSALES.ONSALES]"));
    AddUsedColumn(QStringLiteral("ITEM.UNIT1"), true);
    AnParentBoldScript(root);
    // Hidden columns that exist for the print scripts: without them the indent and the bold of the
    // visible columns would have nothing to read.
    for (const char* alias : {"ITEM.INDENTLEVEL", "ISCHILD.CHILDCOUNT"}) {
        AddUsedColumn(QLatin1String(alias), false);
        AnParentBoldScript(root);
    }
    // Neither group prints a header or footer; they set the order of the rows, first by the
    // topmost parent, then by position within its tree.
    AddReportGroup(QStringLiteral("ITEM.FIRSTPARENTITEM"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    const TCompanyData* company = GetCompanyData();
    // With many items the order comes from ITEM.LFT, a column of the item itself, rather than from
    // the result of the indenting procedure. Without company data the procedure's ITEM_INDENT is
    // used.
    AddReportGroup(company && company->LargeItemCount ? QStringLiteral("ITEM.LFT") : QStringLiteral("ITEM_INDENTED_VER3.ITEM_INDENT"),
                   QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.SetInteger("OPTIONPARAMDATE", 0);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", true);
}

void TNvxReportInventoryAnalysisSummary::RemoveExcludedColumns(const TRptNode& root)
{
    // The base call comes first because the totals below refer to columns by number, and a column
    // removed afterwards would shift those numbers.
    TNvxReportInventory::RemoveExcludedColumns(root);
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    for (int i = 0; i < columns.Count(); ++i) {
        // Clears the total texts of all columns first, so that totals remain just for the
        // quantity, order, sales and available columns filled in below; the weekly sales, for one,
        // get none.
        columns.Items(i).SetText("USERTOTALTEXT", QString());
        columns.Items(i).SetText("GRANDTOTALTEXT", QString());
    }
    // The total expressions need the numbers of these five columns even if a stored definition
    // lost some of them. A missing one is appended at the end, so numbers already found stay
    // valid. With just the columns that DefineReport adds here, c is 9, q is 2, o is 3, s is 4 and
    // a is 6.
    const int c = AnFindOrAddRequiredColumn(root, QStringLiteral("ISCHILD.CHILDCOUNT"));
    const int q = AnFindOrAddRequiredColumn(root, QStringLiteral("GETITEMQUANTITY.QUANTITY"));
    const int o = AnFindOrAddRequiredColumn(root, QStringLiteral("GET_TOTITEMORDER.ONORDER"));
    const int s = AnFindOrAddRequiredColumn(root, QStringLiteral("GET_TOTITEMSALES.ONSALES"));
    const int a = AnFindOrAddRequiredColumn(root, QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"));
    // Totals over leaf items only: a parent's figures repeat its children's.
    for (int n : {q, o, s}) {
        columns.Items(n - 1).SetText("USERTOTALTEXT", AnLeafTotal(c, n));
        columns.Items(n - 1).SetText("GRANDTOTALTEXT", AnLeafTotal(c, n));
    }
    // The available column holds a formula, so its total is built from the source columns, as q +
    // o - s row by row. The order of the arguments c, q, o, s must match the placeholders in the
    // text.
    const QString available =
        Format(QStringLiteral("SUM(IIF(<First_Query.\"COLUMNVALUE_%d\">=0,<First_Query.\"COLUMNVALUE_%d\"> + "
                              "<First_Query.\"COLUMNVALUE_%d\"> - <First_Query.\"COLUMNVALUE_%d\">,0),0,1)"),
               {c, q, o, s});
    columns.Items(a - 1).SetText("USERTOTALTEXT", available);
    columns.Items(a - 1).SetText("GRANDTOTALTEXT", available);
}

// ------------------------------------------------------------------ detail

QString TNvxReportInventoryAnalysisDetail::GetReportTitle()
{
    return ANALYSIS_DET_TITLE.Text();
}

QString TNvxReportInventoryAnalysisDetail::GetReportDescription()
{
    return ANALYSIS_DET_DESC.Text();
}

void TNvxReportInventoryAnalysisDetail::DefineReport()
{
    TNvxReportInventory::DefineReport();
    const TRptNode root = Definition();
    const QString date = QStringLiteral("PARAMDATE1");
    // LFT and RGT enclose an item's descendants, so a difference of 1 means that nothing lies
    // between them and the item has no children. An item with 4 and 5 is kept; one with 3 and 8
    // has others inside and is left out.
    AddRelatedTable(QStringLiteral("ITEM"), QString(), QStringLiteral("AND (ITEM.ITEMTYPE = 0) AND (ITEM.RGT-ITEM.LFT)=1"), QString());
    AddRelatedTable(QStringLiteral("GETITEMQUANTITY"), QString(), QString(),
                    Format(QStringLiteral("(ITEM.ITEMNO, %s, -1) ON ITEM.ITEMNO=GETITEMQUANTITY.ITEMNO_QTY"), {date}));
    AddRelatedTable(QStringLiteral("GET_TOTITEMORDER"), QString(), QString(),
                    Format(QStringLiteral("(ITEM.ITEMNO, %s) ON ITEM.ITEMNO=GET_TOTITEMORDER.ITEMNO"), {date}));
    AddRelatedTable(QStringLiteral("GET_TOTITEMSALES"), QString(), QString(),
                    Format(QStringLiteral("(ITEM.ITEMNO, %s) ON ITEM.ITEMNO=GET_TOTITEMSALES.ITEMNO"), {date}));
    // Yields a row per open order of the item, unlike the two totals above. Its item column is
    // called ITMNO, not ITEMNO, so the condition differs from its neighbours.
    AddRelatedTable(QStringLiteral("GET_ITEMORDER"), QString(), QString(),
                    Format(QStringLiteral("(ITEM.ITEMNO, %s) ON ITEM.ITEMNO=GET_ITEMORDER.ITMNO"), {date}));
    // One row per used column, in print order. Not shown means hidden on the lines, though the
    // column can still feed the item header, the formula, the sort or a script; required sets the
    // flag that marks it as needed.
    const struct {
        const char* Alias;
        bool Shown, Required;
    } columns[] = {{"GET_ITEMORDER_ID.PERSONNO", true, false}, {"GET_ITEMORDER_ID.NAME", true, false},
                   {"GET_ITEMORDER_ID.PERSONTYPE", false, true}, {"GET_ITEMORDER.POSONO", true, false},
                   {"GET_ITEMORDER.POSODATE", false, false}, {"GET_ITEMORDER.TYPEORDER", false, true},
                   {"GET_ITEMORDER.ONORDER", true, false}, {"GET_ITEMORDER.ONSALES", true, false},
                   {"GET_ITEMORDER.ESTSHIPDATE", true, false}, {"ITEM.ITEMNO", false, false},
                   {"ITEM.ITEMDESCRIPTION", false, false}, {"ITEM.INVENTORYGROUP", false, false},
                   {"ITEM.ITEMTYPE", false, true}, {"ITEM.UNIT1", false, false},
                   {"GETITEMQUANTITY.QUANTITY", false, false}, {"GET_TOTITEMORDER.ONORDER", false, false},
                   {"GET_TOTITEMSALES.ONSALES", false, false}, {"GET_REPORTCUSTOMFIELD.CUSTOMFIELD1", false, false}};
    const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
    for (const auto& col : columns) {
        const TRptNode c = used.AddColumn(QLatin1String(col.Alias));
        if (!col.Shown)
            c.SetFlag("VISIBLEONVIEW", false);
        if (col.Required)
            c.SetFlag("COLUMNISREQUIRED", true);
    }
    // Takes the last column of the table above as the available quantity, so CUSTOMFIELD1 has to
    // remain its final entry; a column appended after it would get this title and formula instead.
    const TRptNode available = used.Items(used.Count() - 1);
    available.SetText("TITLE", ANALYSIS_AVAILABLE.Text());
    available.SetText("CUSTOMVALUE", QLatin1String(AvailableValue));
    // An item without open order lines prints its header and no line.
    root.Child("USEDCOLUMNS").List("SCRIPTS").AddLine(QStringLiteral("TfrxBand(Sender).Visible := GET_ITEMORDER.TYPEORDER <> null;"));
    const TRptNode groups = root.Child("REPORTGROUPS");
    groups.SetFlag("FIRSTCOLUMNSHOWASBLOCK", true);
    groups.SetInteger("DEVIDEDCOLUMN", 2);
    // The outer group is the item: its header prints the item's data once and its page break
    // separates the items.
    TRptNode g = groups.List("GROUP").Add();
    g.SetText("ALIASNAME", QStringLiteral("ITEM.ITEMNO"));
    g.SetFlag("SHOWGROUPHEADER", true);
    g.SetFlag("SHOWGROUPFOOTER", false);
    g.SetFlag("PAGEBREAK", true);
    // These columns are hidden in the table above because they print here, in the item's header,
    // instead of repeating on each order line. A column moved out of this list would need its
    // shown flag set to appear.
    for (const char* a : {"ITEM.ITEMNO", "ITEM.ITEMDESCRIPTION", "ITEM.INVENTORYGROUP", "ITEM.UNIT1", "GETITEMQUANTITY.QUANTITY",
                          "GET_TOTITEMORDER.ONORDER", "GET_TOTITEMSALES.ONSALES", "GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"})
        g.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(a));
    g = groups.List("GROUP").Add();
    // The inner group prints nothing itself and puts an item's orders in date order; the date
    // column is hidden by default but still used for sorting.
    g.SetText("ALIASNAME", QStringLiteral("GET_ITEMORDER.POSODATE"));
    g.SetFlag("SHOWGROUPHEADER", false);
    g.SetFlag("SHOWGROUPFOOTER", false);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 0);
    root.SetFlag("ANALYSISABILITY", false);
}

void TNvxReportInventoryAnalysisDetail::RemoveExcludedColumns(const TRptNode& root)
{
    TNvxReportInventory::RemoveExcludedColumns(root);
    // The item's own custom fields read "Default ..." beside the order line's of the same caption.
    const TRptList columns = root.Child("BODYCOLUMNS").List("COLUMN");
    for (int i = 0; i < columns.Count(); ++i) {
        const TRptNode c = columns.Items(i);
        const QString alias = c.Text("ALIASNAME");
        // The match is for the item's own fields: GET_ITEMORDER.RESERVED1 does not contain
        // ITEM.RESERVED, as ORDER stands before its dot, so the order's captions stay as they are.
        if (!alias.contains(QLatin1String("ITEM.RESERVED")))
            continue;
        // A caption such as Colour becomes "Default Colour" in the untranslated text. The prefix
        // is added to whatever title the column has at this point.
        c.SetText("TITLE", Format(QStringLiteral("%s %s"), {ANALYSIS_DEFAULT.Text(), c.Text("TITLE")}));
        if (alias.compare(QLatin1String("ITEM.RESERVED10"), Qt::CaseInsensitive) == 0)
            break;
    }
}

// ------------------------------------------------------------------ sales price history

void TNvObjGet_SalesPrice::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_SALESPRICE"));
    SetKeyField(QStringLiteral("ITEMNO"));
    // The first price level has no digit in its column name, the others end in 2 to 5. The
    // captions are just the column names, because PrepareRelatedTables gives the report columns
    // their real titles.
    AnColumn(UnitPrice, "UNITPRICE", QStringLiteral("UNITPRICE"), 120);
    AnColumn(UnitPrice2, "UNITPRICE2", QStringLiteral("UNITPRICE2"), 120);
    AnColumn(UnitPrice3, "UNITPRICE3", QStringLiteral("UNITPRICE3"), 120);
    AnColumn(UnitPrice4, "UNITPRICE4", QStringLiteral("UNITPRICE4"), 120);
    AnColumn(UnitPrice5, "UNITPRICE5", QStringLiteral("UNITPRICE5"), 120);
}

QString TNvxReportItemSalesPriceHistory::GetReportTitle()
{
    return PRICEHIST_TITLE.Text();
}

QString TNvxReportItemSalesPriceHistory::GetReportDescription()
{
    return PRICEHIST_DESC.Text();
}

void TNvxReportItemSalesPriceHistory::DefineReport()
{
    // Sets up the item part alone. The price columns depend on the adjustments stored for the
    // chosen year, so they are added later, in PrepareRelatedTables.
    TNvxReportInventory::DefineReport();
    const TRptNode root = Definition();
    root.SetFlag("ANALYSISABILITY", false);
    AddRelatedTable(QStringLiteral("ITEM"), QString(), QStringLiteral("AND ITEM.ITEMTYPE IN (0,1,2,3)"), QString());
    AddRelatedTable(QStringLiteral("ISCHILD"), QString(), QString(), QStringLiteral("(ITEM.ITEMNO, 1) ON ISCHILD.ITEMNO = ITEM.ITEMNO"));
    AddRelatedTable(QStringLiteral("ITEM_INDENTED_VER3"), QString(), QString(),
                    QStringLiteral("(ITEM.ITEMNO) ON ITEM.ITEMNO=ITEM_INDENTED_VER3.ITEMNO_INDENT"));
    // Number and description are both indented and set bold for parents, each call acting on the
    // column added just before it.
    for (const char* alias : {"ITEM.ITEMNO", "ITEM.ITEMDESCRIPTION"}) {
        AddUsedColumn(QLatin1String(alias), true);
        AnIndentScript(root);
        AnParentBoldScript(root);
    }
    // Both stay hidden and feed the indent and bold scripts of the two columns above.
    AddUsedColumn(QStringLiteral("ITEM.INDENTLEVEL"), false);
    AddUsedColumn(QStringLiteral("ISCHILD.CHILDCOUNT"), false);
    AddReportGroup(QStringLiteral("ITEM.FIRSTPARENTITEM"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    const TCompanyData* company = GetCompanyData();
    AddReportGroup(company && company->LargeItemCount ? QStringLiteral("ITEM.LFT") : QStringLiteral("ITEM_INDENTED_VER3.ITEM_INDENT"),
                   QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", true);
    root.SetInteger("OPTIONPARAMDATE", 5);
}

int TNvxReportItemSalesPriceHistory::SalesPriceGroupsThatFit(const TRptNode& root)
{
    // Each price group joins one procedure; the item's tables, the lookups of its columns and
    // the two tables the framework joins to every report take the rest.
    int others = 0;
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < tables.Count(); ++i)
        if (!tables.Items(i).Text("TABLENAME").contains(QLatin1String("GET_SALESPRICE")))
            ++others;
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    for (int i = 0; i < columns.Count(); ++i) {
        const QString alias = columns.Items(i).Text("ALIASNAME");
        // The part before the dot is the table name. An alias without a dot gives -1, and left(-1)
        // returns the whole text.
        const QString table = alias.left(alias.indexOf(QLatin1Char('.')));
        // An underscore marks a lookup joined for a column. Names starting with GET_ or ITEM_ are
        // passed over, as the report's own procedures among the related tables carry such names
        // and were counted above. The count goes by column, so two columns of one lookup count
        // twice.
        if (table.contains(QLatin1Char('_')) && !table.startsWith(QLatin1String("GET_")) && !table.startsWith(QLatin1String("ITEM_")))
            ++others;
    }
    // With just the three tables of DefineReport and no lookups, others is 3 and the result is the
    // statement limit less 5. It is held at 0 when the other tables already use up the limit.
    return std::max(0, TNvReportGenerator::MaxStatementTables - others - 2);
}

namespace {

// The join of one price group: the item and the adjustment's effective date.
QString SalesPriceJoin(const QString& alias, const QString& mdy)
{
    // For the alias GET_SALESPRICE_2 this gives (ITEM.ITEMNO, 'date') GET_SALESPRICE_2 ON
    // ITEM.ITEMNO=GET_SALESPRICE_2.ITEMNO. PrepareRelatedTables also compares this text to see
    // whether a group is still current, so any change in its form makes stored groups rebuild.
    return Format(QStringLiteral("(ITEM.ITEMNO, '%s') %s ON ITEM.ITEMNO=%s.ITEMNO"), {mdy, alias, alias});
}

// The year's adjustments' effective dates in date and number order, read in a transaction of
// their own.
std::vector<TDateTime> SalesPriceDatesOfYear(TIBDatabase* database, int year)
{
    std::vector<TDateTime> dates;
    TIBTransaction transaction;
    transaction.SetDefaultDatabase(database);
    // Read committed sees what other users have committed by the time the query runs; with
    // rec_version a row under change is read in its last committed version, and nowait keeps the
    // report from waiting on a lock.
    transaction.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(&transaction);
    transaction.StartTransaction();
    try {
        // Number and ID settle the order of adjustments that share a date. The position in the
        // result becomes the group's number, so an unstable order could attach a group to a
        // different adjustment. Two adjustments on one date give two entries.
        q.SetSQLText(QStringLiteral("select EFFECTIVEDATE from MATERIALSTANDARDCOST where extract(year from EFFECTIVEDATE) = :AYEAR "
                                    "order by EFFECTIVEDATE, STANDARDNO, ID"));
        q.ParamByName(QStringLiteral("AYEAR")).SetAsInteger(year);
        q.ExecQuery();
        while (!q.Eof()) {
            dates.push_back(q.Fields(0).AsDateTime());
            q.Next();
        }
        q.Close();
        // The transaction has read and changed nothing, so rolling it back ends it without loss.
        transaction.Rollback();
    } catch (...) {
        // The failure may come from the rollback itself or after it, so the state is checked
        // before rolling back again; the error then goes on to the caller.
        if (transaction.InTransaction())
            transaction.Rollback();
        throw;
    }
    return dates;
}

} // namespace

void TNvxReportItemSalesPriceHistory::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportInventory::PrepareRelatedTables(root);
    int year = 0, month = 0, day = 0;
    // Just the year of the parameter date counts here: 15 March and 30 November of one year lead
    // to the same price groups.
    DecodeDate(root.Date("PARAMDATE1"), year, month, day);
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    // Drops the price tables together with their columns, since a column left behind would name an
    // alias that the statement no longer joins. Both loops run from the end, so a deletion does
    // not shift the entries still to be checked.
    const auto removeGroups = [&] {
        for (int i = tables.Count() - 1; i >= 0; --i)
            if (tables.Items(i).Text("TABLENAME").contains(QLatin1String("GET_SALESPRICE")))
                tables.Delete(i);
        for (int i = columns.Count() - 1; i >= 0; --i)
            if (columns.Items(i).Text("ALIASNAME").contains(QLatin1String("GET_SALESPRICE")))
                columns.Delete(i);
    };
    TIBDatabase* database = GetIBDatabase();
    // Without a connection the year's adjustments cannot be read, so groups from an earlier run
    // are removed and the report keeps its item columns.
    if (!database || !database->Connected()) {
        removeGroups();
        return;
    }
    // The groups stay as the clerk left them (hidden, retitled) while they are the year's
    // adjustments; a year changed, or an adjustment saved or deleted since, rebuilds them.
    const std::vector<TDateTime> dates = SalesPriceDatesOfYear(database, year);
    // Builds the join texts the year calls for and compares them, in order, with those held in the
    // definition. As a text contains both the group number and the date, an added, deleted or
    // redated adjustment shows up as a difference.
    QStringList wanted;
    for (size_t n = 0; n < dates.size(); ++n)
        wanted << SalesPriceJoin(QStringLiteral("GET_SALESPRICE_%1").arg(n + 1), DateToMDYStr(dates[n]));
    QStringList held;
    for (int i = 0; i < tables.Count(); ++i)
        if (tables.Items(i).Text("TABLENAME").contains(QLatin1String("GET_SALESPRICE")))
            held << tables.Items(i).Text("JOINFIELDS");
    // A year without adjustments does not return here but goes on to the removal; the loop below
    // then adds nothing.
    if (held == wanted && !wanted.isEmpty())
        return;
    removeGroups();
    // Measured after the old groups and their columns are gone. If the year has too many
    // adjustments, the exception therefore leaves the definition without price groups.
    const int fit = SalesPriceGroupsThatFit(root);
    if (int(dates.size()) > fit)
        throw Exception(PRICEHIST_TOO_MANY.Text().arg(year).arg(dates.size()).arg(fit));
    for (size_t n = 0; n < dates.size(); ++n) {
        // Numbering starts at 1, as in the wanted list above; if the two differed, the comparison
        // would fail on each run and the user's column settings would be lost every time.
        const QString alias = QStringLiteral("GET_SALESPRICE_%1").arg(n + 1);
        const QString d = DateToMDYStr(dates[n]);
        const TRptNode t = tables.AddTable(QStringLiteral("GET_SALESPRICE"));
        t.SetText("ALIASTABLENAME", alias);
        t.SetText("JOINFIELDS", SalesPriceJoin(alias, d));
        // An adjustment adds five columns, one per price level, of which the first is visible and
        // the others can be switched on. Three adjustments give 15 columns, 3 of them shown.
        for (int k = 1; k <= 5; ++k) {
            const TRptNode c =
                columns.AddColumn(k == 1 ? alias + QStringLiteral(".UNITPRICE") : alias + QStringLiteral(".UNITPRICE%1").arg(k));
            c.SetText("TITLE", PRICEHIST_LEVEL.Text().arg(k).arg(d));
            if (k > 1)
                c.SetFlag("VISIBLEONVIEW", false);
        }
    }
}

// ------------------------------------------------------------------ registration

void RegisterStockAnalysisReports()
{
    // These objects describe the procedures that the definitions above name as tables, such as
    // GET_ITEMORDER; a new query object has to be added here as well as implemented at the top.
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_ItemOrder::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_TotItemOrder::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_TotItemSales::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_SalesLast_Peritem::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_SalesPrice::ClassInfo()});
    // The report classes go to a registry of their own, separate from that of the query objects.
    ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReportInventoryAnalysisSummary>(),
                                                 &ReportClassOf<TNvxReportInventoryAnalysisDetail>(),
                                                 &ReportClassOf<TNvxReportItemSalesPriceHistory>()});
}
