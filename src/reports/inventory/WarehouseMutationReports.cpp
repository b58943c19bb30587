/*
 * Builds the summary and the detail report of item movements per warehouse, together with the two
 * query objects that describe their source procedures. WhMutTables gives both reports the same
 * chain of tables, differing only in the movement source. The summary works out its closing
 * balance within a row, while the detail carries a running balance in the report variable
 * VarValue1, which a group script sets and a row script updates. PrepareRelatedTables then adjusts
 * the detail's layout once the columns are known. The query objects and the reports go into
 * separate registries at the end.
 */
#include "reports/inventory/WarehouseMutationReports.h"

#include "core/CompanyData.h"
#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/framework/NvxReport.h"
#include "reports/inventory/InventoryReportObjects.h"
#include "reports/inventory/InventoryReportText.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"

#include <iterator>
#include <vector>

namespace InvTxt = InventoryReportText;

NV_IMPLEMENT_CLASS(TNvObjList_MutasiItemByWHSumTot, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjList_MutasiItemByWHSumTot>, {})
NV_IMPLEMENT_CLASS(TNvObjList_MutasiItemByWH, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjList_MutasiItemByWH>, {})

namespace {

// These texts are constant-initialized, so they exist before the group below takes their
// addresses, whatever the order of the other static objects.
constinit TResString WHMUT_SUM_TITLE{"INVRPT_WHMUT_SUM_TITLE", "Mutation By Warehouse By Item - Summary"};
constinit TResString WHMUT_TITLE{"INVRPT_WHMUT_TITLE", "Mutation By Warehouse By Item"};
constinit TResString WHMUT_DESC{"INVRPT_WHMUT_DESC", "Show of Items mutation from warehouses group by Warehouse."};
constinit TResString WHMUT_OPENING{"INVRPT_WHMUT_OPENING", "Opening Balance"};
constinit TResString WHMUT_QTY_DIFFERENCE{"INVRPT_WHMUT_QTY_DIFFERENCE", "Qty Difference"};
// Differs from WHMUT_ITEM_NO only in its key and the trailing blank. The summary's query object
// uses this one, the detail's the other.
constinit TResString WHMUT_ITEM_NO_SUM{"INVRPT_WHMUT_ITEM_NO_SUM", "Item No. "};
constinit TResString WHMUT_ITEM_NO{"INVRPT_WHMUT_ITEM_NO", "Item No."};
constinit TResString WHMUT_PRICE{"INVRPT_WHMUT_PRICE", "Price"};

// A text added above has to be listed here as well to belong to the group.
const TResStringGroup WarehouseMutationTexts{&WHMUT_SUM_TITLE,      &WHMUT_TITLE,       &WHMUT_DESC,   &WHMUT_OPENING,
                                             &WHMUT_QTY_DIFFERENCE, &WHMUT_ITEM_NO_SUM, &WHMUT_ITEM_NO, &WHMUT_PRICE};

// Sets field name, caption and display width in one step. The column name is read as Latin-1, and
// callers that pass no width get 80.
void WhMutColumn(TNvObjectProperty& p, const char* column, const QString& caption, int width = 80)
{
    p.SetFieldName(QLatin1String(column));
    p.SetCaption(caption);
    p.SetDisplayWidth(width);
}

// The caption of item custom field n (1-based): the company's caption, "CustomFieldn" where it
// has none.
QString WhMutCustomFieldCaption(int n)
{
    const TCompanyData* company = GetCompanyData();
    // Without company data the caption counts as empty, and trimming makes a caption of blanks
    // count as empty too, so both cases end in the numbered default.
    const QString caption = company ? company->ItemCustomField(n).trimmed() : QString();
    return caption.isEmpty() ? InvTxt::CAP_CUSTOM_FIELD.Text().arg(n) : caption;
}

// Appends the aliases to the group's header columns in the order given. Nothing is cleared first,
// so a second call on the same group adds to the list.
void WhMutGroupColumns(const TRptNode& group, std::initializer_list<const char*> aliases)
{
    for (const char* a : aliases)
        group.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(a));
}

// The related tables of both reports: the warehouses that have movements in the range, the
// movement source, the item and the warehouse balance on the day before the range.
void WhMutTables(TNvxReport& report, const QString& source)
{
    // The condition names the movement source, which is joined only by the next call. A warehouse
    // for which the source returns no item is dropped by it.
    report.AddRelatedTable(QStringLiteral("WAREHS"), QString(), QStringLiteral("AND %1.ITEMNO IS NOT NULL").arg(source), QString());
    // The source is a procedure called per warehouse with the date range, so WAREHS has to come
    // before it in the table list.
    report.AddRelatedTable(source, QString(), QString(),
                           Format(QStringLiteral("(WAREHS.WAREHOUSEID, %s, %s) ON WAREHS.WAREHOUSEID=%s.WAREHOUSEID"),
                                  {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2"), source}));
    report.AddRelatedTable(QStringLiteral("ITEM"), QString(), QString(), QStringLiteral("ON %1.ITEMNO=ITEM.ITEMNO").arg(source));
    // The balance is asked per item and warehouse of the movement row. With a range starting on 10
    // March the procedure receives 9 March, so movements of the 10th are not counted both in the
    // opening balance and in the range. The placeholders are filled by position: the date first,
    // then the source three times.
    report.AddRelatedTable(QStringLiteral("GET_ITEMBALANCEWH"), QString(), QString(),
                           Format(QStringLiteral("(%s -1, %s.ITEMNO, %s.WAREHOUSEID) ON %s.ITEMNO=GET_ITEMBALANCEWH.ITEMNOWH"),
                                  {QStringLiteral("PARAMDATE1"), source, source, source}));
}

} // namespace

// ------------------------------------------------------------------ query objects

void TNvObjList_MutasiItemByWHSumTot::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("LIST_MUTASIITEMBYWHSUMTOT"));
    SetKeyField(QStringLiteral("ITEMNO"));
    WhMutColumn(InQty, "INQTY", InvTxt::CAP_QTY_IN.Text());
    WhMutColumn(OutQty, "OUTQTY", InvTxt::CAP_QTY_OUT.Text());
    WhMutColumn(ItemNo, "ITEMNO", WHMUT_ITEM_NO_SUM.Text());
    // A quantity opens the detail of the same warehouse and item over the same range.
    InQty.SetDrillDown(false);
    // The target report is named in a plain string, so the compiler does not notice when that
    // class is renamed. The two date entries hand this report's range on, which keeps the detail's
    // figures comparable with the quantity clicked.
    InQty.DrillDownScript() = {
        Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QStringLiteral("TNvxReportMutationByWarehouseByItem")}),
        QStringLiteral("WAREHS.NAME#LIKE#WAREHS.NAME"), QStringLiteral("LIST_MUTASIITEMBYWH.ITEMNO#LIKE#ITEM.ITEMNO"),
        Format(QStringLiteral("%s#=#'%s'"), {QStringLiteral("PARAMDATE1"), QStringLiteral("TABLE_PARAMDATE1")}),
        Format(QStringLiteral("%s#=#'%s'"), {QStringLiteral("PARAMDATE2"), QStringLiteral("TABLE_PARAMDATE2")})};
    OutQty.SetDrillDown(false);
    // Copied after the script of InQty is complete; a later change to one of the scripts has to be
    // made with the other in mind.
    OutQty.DrillDownScript() = InQty.DrillDownScript();
}

void TNvObjList_MutasiItemByWH::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("LIST_MUTASIITEMBYWH"));
    SetKeyField(QStringLiteral("INVOICEID"));
    SetPageClassName(QStringLiteral("TShowPage_ItemHistory"));
    WhMutColumn(TransType, "TRANSTYPE", InvTxt::CAP_TYPE.Text(), 120);
    WhMutColumn(Description, "DESCRIPTION", InvTxt::CAP_DESCRIPTION.Text(), 120);
    WhMutColumn(TXDate, "TXDATE", InvTxt::CAP_DATE.Text());
    WhMutColumn(InQty, "INQTY", InvTxt::CAP_QTY_IN.Text());
    WhMutColumn(OutQty, "OUTQTY", InvTxt::CAP_QTY_OUT.Text());
    WhMutColumn(TxQuantity, "TXQUANTITY", WHMUT_QTY_DIFFERENCE.Text());
    WhMutColumn(ItemNo, "ITEMNO", WHMUT_ITEM_NO.Text());
    WhMutColumn(SourceNo, "SOURCENO", InvTxt::CAP_SOURCE_NO.Text());
    // WhMutTables joins the source to WAREHS on this field. It has an empty caption, and neither
    // report here adds it as a column.
    WhMutColumn(WarehouseID, "WAREHOUSEID", QString());
    WhMutColumn(Price, "PRICE", WHMUT_PRICE.Text());
    WhMutColumn(ItemHistID, "ITEMHISTID", InvTxt::CAP_HISTORY_ID.Text());
    WhMutColumn(TransferID, "TRANSFERID", InvTxt::CAP_TRANSFER_ID.Text());
    TNvObjectProperty* reserved[] = {&Reserved1, &Reserved2, &Reserved3, &Reserved4, &Reserved5,
                                     &Reserved6, &Reserved7, &Reserved8, &Reserved9, &Reserved10};
    // The array counts from 0, fields and captions from 1: i = 0 gives RESERVED1 with the caption
    // of custom field 1. The bound must match the ten entries of the array. The temporary Latin-1
    // string lives until the call returns, which is long enough for WhMutColumn to read it.
    for (int i = 0; i < 10; ++i)
        WhMutColumn(*reserved[i], QStringLiteral("RESERVED%1").arg(i + 1).toLatin1().constData(), WhMutCustomFieldCaption(i + 1));
    NvSetCoded(TransType, WarehouseMovementCodes(), WarehouseMovementTexts());
    // A movement opens the document of its kind.
    const QStringList drill{Format(QStringLiteral("%s##SELFTABLE.TRANSTYPE"), {QStringLiteral("TRANSTYPE")})};
    // TxQuantity and WarehouseID are not in this list and so get no drill-down here.
    std::vector<TNvObjectProperty*> drilled{&TransType, &Description, &TXDate, &InQty,      &OutQty,    &ItemNo,
                                            &SourceNo,  &Price,       &ItemHistID, &TransferID};
    drilled.insert(drilled.end(), std::begin(reserved), std::end(reserved));
    for (TNvObjectProperty* p : drilled) {
        p->SetDrillDown(true);
        p->DrillDownScript() = drill;
    }
}

// ------------------------------------------------------------------ summary

QString TNvxReportMutationByWarehouseByItemSum::GetReportTitle()
{
    return WHMUT_SUM_TITLE.Text();
}

QString TNvxReportMutationByWarehouseByItemSum::GetReportDescription()
{
    return WHMUT_DESC.Text();
}

void TNvxReportMutationByWarehouseByItemSum::DefineReport()
{
    TNvxReportWarehouse::DefineReport();
    WhMutTables(*this, QStringLiteral("LIST_MUTASIITEMBYWHSUMTOT"));
    AddUsedColumn(QStringLiteral("ITEM.ITEMNO"), true);
    AddUsedColumn(QStringLiteral("ITEM.ITEMDESCRIPTION"), true);
    // The opening balance enters the balance formula below: opening 10, in 5 and out 3 give 12.
    // The formula refers to the three columns by alias, so a renamed alias has to be changed there
    // too.
    AddUsedColumnTitled(QStringLiteral("GET_ITEMBALANCEWH.QUANTITY"), WHMUT_OPENING.Text(), true);
    AddUsedColumn(QStringLiteral("LIST_MUTASIITEMBYWHSUMTOT.INQTY"), true);
    AddUsedColumn(QStringLiteral("LIST_MUTASIITEMBYWHSUMTOT.OUTQTY"), true);
    // Opening plus in minus out, over the row's own columns.
    AddUsedColumnTitled(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"), InvTxt::COL_BALANCE.Text(), true)
        .SetText("CUSTOMVALUE", QStringLiteral("[GET_ITEMBALANCEWH.QUANTITY]+[LIST_MUTASIITEMBYWHSUMTOT.INQTY]-"
                                               "[LIST_MUTASIITEMBYWHSUMTOT.OUTQTY]"));
    // The warehouse group comes first, so the item order below applies within each warehouse.
    AddReportGroup(QStringLiteral("WAREHS.NAME"), QStringLiteral("ASC"), true, false, false, false, QString(), QString());
    AddReportGroup(QStringLiteral("ITEM.ITEMNO"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    Definition().SetInteger("OPTIONPARAMDATE", 1);
}

// ------------------------------------------------------------------ detail

QString TNvxReportMutationByWarehouseByItem::GetReportTitle()
{
    return WHMUT_TITLE.Text();
}

QString TNvxReportMutationByWarehouseByItem::GetReportDescription()
{
    return WHMUT_DESC.Text();
}

void TNvxReportMutationByWarehouseByItem::DefineReport()
{
    TNvxReportWarehouse::DefineReport();
    const TRptNode root = Definition();
    WhMutTables(*this, QStringLiteral("LIST_MUTASIITEMBYWH"));
    for (const char* alias : {"LIST_MUTASIITEMBYWH.TXDATE", "LIST_MUTASIITEMBYWH.SOURCENO", "LIST_MUTASIITEMBYWH.TRANSTYPE",
                              "LIST_MUTASIITEMBYWH.DESCRIPTION", "LIST_MUTASIITEMBYWH.INQTY", "LIST_MUTASIITEMBYWH.OUTQTY"})
        AddUsedColumn(QLatin1String(alias), true);
    // The column only prints VarValue1. Its value comes from the row script and the start value
    // set by the item group, so the three places must keep using the same variable.
    AddUsedColumnTitled(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"), InvTxt::COL_BALANCE.Text(), true)
        .SetText("CUSTOMVALUE", QStringLiteral("Report.variables['VarValue1']"));
    // The balance after each movement, run for every detail row.
    const TRptList scripts = root.Child("USEDCOLUMNS").List("SCRIPTS");
    // Lines already in the list are dropped, so this sum is the only script run per row. From an
    // opening balance of 10, a row with 5 in shows 15 and the next with 3 out shows 12.
    scripts.Clear();
    scripts.AddLine(QStringLiteral("Report.variables['VarValue1'] := Report.variables['VarValue1'] + LIST_MUTASIITEMBYWH.INQTY - "
                                   "LIST_MUTASIITEMBYWH.OUTQTY; "));
    AddReportGroup(QStringLiteral("WAREHS.NAME"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    // The running balance starts at the item's balance in the warehouse before the range.
    const TRptNode item = AddReportGroup(QStringLiteral("ITEM.ITEMNO"), QStringLiteral("ASC"), true, true, false, false,
                                         QStringLiteral("Report.variables['VarValue1'] := GET_ITEMBALANCEWH.QUANTITY;"), QString());
    // The opening balance stands in the item header, so the reader sees the figure from which the
    // first row's balance is counted.
    WhMutGroupColumns(item, {"ITEM.ITEMNO", "ITEM.ITEMDESCRIPTION", "GET_ITEMBALANCEWH.QUANTITY"});
    // The call names no group; it is made while the item group is the latest one added, before the
    // sorting groups below.
    AddGroupColumnTotal(QStringLiteral("LIST_MUTASIITEMBYWH.INQTY"));
    AddGroupColumnTotal(QStringLiteral("LIST_MUTASIITEMBYWH.OUTQTY"));
    // The movements in date, history-row and transfer order.
    for (const char* alias : {"LIST_MUTASIITEMBYWH.TXDATE", "LIST_MUTASIITEMBYWH.ITEMHISTID", "LIST_MUTASIITEMBYWH.TRANSFERID"})
        AddReportGroup(QLatin1String(alias), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.SetInteger("OPTIONPARAMDATE", 1);
    // The report's grand total is hidden, so no sum over all warehouses is printed.
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

// Lines the opening balance up with the balance column. The layout scripts address a column by its
// position, so the positions are looked up by alias after the base class has done its preparation,
// not fixed in DefineReport.
void TNvxReportMutationByWarehouseByItem::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportWarehouse::PrepareRelatedTables(root);
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    int a = -1, b = -1;
    // The loop runs to the end of the list, so if an alias occurs twice the later position counts.
    for (int i = 0; i < columns.Count(); ++i) {
        const QString alias = columns.Items(i).Text("ALIASNAME");
        if (alias == QLatin1String("GET_ITEMBALANCEWH.QUANTITY"))
            a = i;
        if (alias == QLatin1String("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"))
            b = i;
    }
    if (a <= 0 || b <= 0)
        return;
    // The opening balance in the item's header stands above the balance column.
    const TRptNode opening = columns.Items(a);
    // Cleared before the visibility test, so preparing the same definition again does not pile up
    // lines, and an alignment set earlier disappears once the balance column is hidden.
    opening.List("USERSCRIPTS").Clear();
    if (columns.Items(b).Flag("VISIBLEONVIEW")) {
        // The list counts from 0 but the script's column objects from 1: a balance column at index
        // 6 is Column7. Left edge and width are both copied, so the two figures share the same
        // space.
        opening.List("USERSCRIPTS").AddLine(Format(QStringLiteral("TfrxMemoView(Sender).left := Column%d.left;"), {b + 1}));
        opening.List("USERSCRIPTS").AddLine(Format(QStringLiteral("TfrxMemoView(Sender).width := Column%d.width;"), {b + 1}));
    }
}

// ------------------------------------------------------------------ registration

void RegisterWarehouseMutationReports()
{
    // The query objects go to the object registry, the reports to the report registry. A new class
    // of either kind needs its entry in the matching call.
    TRegisterObject::Instance().RegisterClasses({&TNvObjList_MutasiItemByWHSumTot::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjList_MutasiItemByWH::ClassInfo()});
    ReportClassRegistry().RegisterReportClasses(
        {&ReportClassOf<TNvxReportMutationByWarehouseByItemSum>(), &ReportClassOf<TNvxReportMutationByWarehouseByItem>()});
}
