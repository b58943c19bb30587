/*
 * Builds the customer-claim (RMA) reports: claims, the activities on them, components used,
 * income, invoiced claims, and the defect analysis and history of items. The DefineFields methods
 * map the columns of stored procedures and of the component table to captions, widths, code texts
 * and print scripts. The DefineReport methods then join those sources to RMA, ACTIONACTIVITY or
 * ITEM and pick columns, groups and totals by TABLE.COLUMN alias, so names must be spelled alike
 * in both halves. A period travels through the SQL texts as the names PARAMDATE1 and PARAMDATE2.
 * The components-used report also rebuilds its filter and footer scripts in PrepareRelatedTables,
 * from an option that may have changed since its definition.
 */
#include "reports/inventory/RmaReports.h"

#include "core/UserPrivilage.h"
#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/framework/ReportDefinition.h"
#include "reports/inventory/InventoryReportText.h"
#include "reports/inventory/SerialNumberReportText.h"
#include "rtl/Format.h"

#include <utility>

namespace SnTxt = SerialNumberReportText;
namespace InvTxt = InventoryReportText;

// The parent named in each line is the same class whose DefineFields the object calls first.
// TNvObjRMAComponentUsed is the exception among these: it reads a real table, so its parent is
// TNvObjectMasterData and not the stored-procedure base.
NV_IMPLEMENT_CLASS(TNvObjGet_StatusRMA, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_StatusRMA>, {})
NV_IMPLEMENT_CLASS(TNvObjRMAComponentUsed, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjRMAComponentUsed>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_RMAProfit, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_RMAProfit>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_InvoicedRMA, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_InvoicedRMA>, {})
NV_IMPLEMENT_CLASS(TNvObjItem_Defect_Anlys, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjItem_Defect_Anlys>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_SN_FirstIn, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_SN_FirstIn>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_SN_FirstOut, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_SN_FirstOut>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_SN_FirstReturn, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_SN_FirstReturn>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_SN_LastReturn, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_SN_LastReturn>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_SN_CountRMA, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_SN_CountRMA>, {})

namespace {

// One row of a column table. Prop points at a member of the object being defined and is not owned.
// Width may be left out: STATUS gives none and gets 80, INVOICEVALUE asks for 120.
struct RmaColumn {
    TNvObjectProperty* Prop;
    const char* Column;
    QString Caption;
    int Width = 80;
};

// Call it after the base DefineFields. It sets field name, caption and width only; codes, drills
// and print scripts are set separately afterwards.
void RmaColumns(std::initializer_list<RmaColumn> columns)
{
    for (const RmaColumn& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption);
        c.Prop->SetDisplayWidth(c.Width);
    }
}

// The HasViewRight methods in these reports all come here, so the right's name is spelled once.
// Without a rights object the answer is no.
bool RmaRight()
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QStringLiteral("RMAR"));
}

// Puts the parameter names, not dates, into the text: "AND RMA.RMADATE BETWEEN %s AND %s" becomes
// "AND RMA.RMADATE BETWEEN PARAMDATE1 AND PARAMDATE2". The format needs exactly two %s, start of
// the period first.
QString RmaDates(const char* format)
{
    return Format(QLatin1String(format), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")});
}

// Keeps only activities with a component. In SQL a comparison with NULL is not true, so the <> ''
// test also drops an activity that has no component row, not just one with an empty item number.
const char* const CompUsedFilter = "AND RMACOMPONENTUSED.ITEMNO <> '' AND ACTIONACTIVITY.ENTRYDATE BETWEEN %s AND %s";
// The same period without the component test, for when activities that used nothing are wanted
// too.
const char* const ActionDateFilter = "AND ACTIONACTIVITY.ENTRYDATE BETWEEN %s AND %s";
// A report script line that sets a band's visibility by whether the component has an item number.
// It is used for the column band and for the group footers, so both follow the same test.
const char* const NoComponentHidden = "  TfrxBand(Sender).Visible := RMACOMPONENTUSED_ITEMNO.ITEMNO <> Null;";

} // namespace

// ------------------------------------------------------------------ query objects

void TNvObjGet_StatusRMA::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_STATUSRMA"));
    SetKeyField(QStringLiteral("RMAID"));
    RmaColumns({{&Status, "STATUS", SnTxt::CAP_STATUS.Text()}});
    // Codes and texts pair by position: "0" is received, "1" canceled, "2" repaired, "3" replaced
    // and "4" returned. A new status needs an entry at the same place in both lists.
    NvSetCoded(Status, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
               {SnTxt::RMA_STATUS_RECEIVED.Text(), SnTxt::RMA_STATUS_CANCELED.Text(), SnTxt::RMA_STATUS_REPAIRED.Text(),
                SnTxt::RMA_STATUS_REPLACED.Text(), SnTxt::RMA_STATUS_RETURNED.Text()});
    Status.SetHasValueList(true);
}

void TNvObjRMAComponentUsed::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("RMACOMPONENTUSED"));
    // The key is the activity the component was used on, so several component rows can share one
    // key value. The components-used report joins on this column.
    SetKeyField(QStringLiteral("ACTIONACTIVITYID"));
    RmaColumns({{&ItemNo, "ITEMNO", SnTxt::CAP_COMPONENT.Text()},
                {&Quantity, "QUANTITY", SnTxt::CAP_QUANTITY.Text(), 100},
                {&ItemUnit, "UNIT", SnTxt::CAP_UNIT.Text(), 40},
                {&UnitRatio, "UNITRATIO", SnTxt::CAP_UNIT_RATIO.Text()}});
}

void TNvObjGet_RMAProfit::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_RMAPROFIT"));
    SetKeyField(QStringLiteral("RMAID"));
    // Here the key is the claim's RMAID and the page named is the claim page. GET_SN_FIRSTRETURN
    // and GET_SN_LASTRETURN use the same pair; rows that stand for invoices or deliveries use a
    // drill script on TRANSTYPE instead.
    SetPageClassName(QStringLiteral("TShowPage_CustomerClaim"));
    RmaColumns({{&InvoiceValue, "INVOICEVALUE", SnTxt::CAP_COMPONENT_AMOUNT.Text(), 120},
                {&RMACost, "RMACOST", SnTxt::CAP_COST.Text(), 100},
                {&RMAProfit, "RMAPROFIT", SnTxt::CAP_GROSS_PROFIT.Text(), 100}});
}

void TNvObjGet_InvoicedRMA::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_INVOICEDRMA"));
    // The row is identified by the invoice, although the procedure is called with a claim; the
    // report joins on RMAID.
    SetKeyField(QStringLiteral("INVOICEID"));
    RmaColumns({{&InvoiceNo, "INVOICENO", SnTxt::CAP_INVOICE_NO.Text()},
                {&InvoiceDate, "INVOICEDATE", SnTxt::CAP_INVOICE_DATE.Text()},
                {&InvoiceAmount, "INVOICEAMOUNT", SnTxt::CAP_INVOICE_AMOUNT.Text(), 120},
                {&ComponentAmount, "COMPONENTAMOUNT", SnTxt::CAP_COMPONENT_AMOUNT.Text(), 120},
                {&CustomerID, "CUSTOMERID", SnTxt::CAP_CUSTOMER.Text()},
                {&TransType, "TRANSTYPE", SnTxt::CAP_TYPE.Text()},
                {&Duration, "DURATION", SnTxt::CAP_DURATION.Text()}});
    // A claim can be charged by a sales invoice (S) or a delivery order (DO). The same two codes
    // appear in GET_SN_FIRSTOUT.
    NvSetCoded(TransType, {QStringLiteral("S"), QStringLiteral("DO")}, {InvTxt::MOVE_SALES_INVOICE.Text(), InvTxt::MOVE_DELIVERY_ORDER.Text()});
    TransType.SetHasValueList(true);
    // The duration prints with the word for days after it.
    Duration.DisplayScript() = {Format(QStringLiteral("TfrxMemoView(Sender).memo.text := floattostr(SELFTABLE.DURATION) + ' %s';"),
                                       {QString(SnTxt::CAP_DAY.Text()).replace(u'\'', QStringLiteral("''"))})};
    // Format yields "TRANSTYPE##SELFTABLE.TRANSTYPE", so the document's kind is read from the row
    // itself and one script serves both invoices and delivery orders.
    const QString drill = Format(QStringLiteral("%s##SELFTABLE.TRANSTYPE"), {QStringLiteral("TRANSTYPE")});
    // The list type is written out so that pointers to different property classes convert to their
    // common base; a bare braced list of mixed pointer types would not compile.
    for (TNvObjectProperty* p : std::initializer_list<TNvObjectProperty*>{&TransType, &InvoiceNo, &InvoiceDate, &InvoiceAmount,
                                                                           &ComponentAmount, &CustomerID, &Duration}) {
        p->SetDrillDown(true);
        p->DrillDownScript() = {drill};
    }
}

// ------------------------------------------------------------------ lists

bool TNvxReportRMA::HasViewRight() const { return RmaRight(); }

QString TNvxReportRMAList::GetReportTitle() { return SnTxt::RMA_LIST_TITLE.Text(); }
QString TNvxReportRMAList::GetReportDescription() { return SnTxt::RMA_LIST_TITLE.Text(); }
bool TNvxReportRMAList::HasViewRight() const { return RmaRight(); }

void TNvxReportRMAList::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    // The period is tested against the claim's own date, not against the dates of the activities
    // joined below.
    AddRelatedTable(QStringLiteral("RMA"), QString(), RmaDates("AND RMA.RMADATE BETWEEN %s AND %s"), QString());
    // Join text for a procedure starts with its argument list, here the claim's key, and only then
    // the ON clause. A plain table such as ACTIONACTIVITY starts directly at ON.
    AddRelatedTable(QStringLiteral("GET_STATUSRMA"), QString(), QString(), QStringLiteral("(RMA.RMAID) ON RMA.RMAID=GET_STATUSRMA.RMAID"));
    AddRelatedTable(QStringLiteral("ACTIONACTIVITY"), QString(), QString(), QStringLiteral("ON RMA.RMAID=ACTIONACTIVITY.RMAID"));
    // The order of the rows is the order of the columns. Those marked false are added to the
    // definition but start out not shown.
    const struct {
        const char* Alias;
        bool Shown;
    } columns[] = {{"RMA.RMANO", true},          {"RMA.RMADATE", true},         {"RMA_ITEMNO.ITEMNO", false},
                   {"RMA_ITEMNO.ITEMDESCRIPTION", true}, {"RMA.SERIALNUMBER", true}, {"RMA_CUSTOMERID.NAME", true},
                   {"ACTIONACTIVITY.ACTIVITYNO", false}, {"GET_STATUSRMA.STATUS", true}};
    for (const auto& c : columns)
        AddUsedColumn(QLatin1String(c.Alias), c.Shown);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    // 1 goes with a report whose SQL uses PARAMDATE1 and PARAMDATE2; the lists of production,
    // which have no period, set 0.
    root.SetInteger("OPTIONPARAMDATE", 1);
}

QString TNvxReportActionActivitiesList::GetReportTitle() { return SnTxt::RMA_ACTION_LIST_TITLE.Text(); }
bool TNvxReportActionActivitiesList::HasViewRight() const { return RmaRight(); }

void TNvxReportActionActivitiesList::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    // Here the activity leads and its entry date is what counts: a claim dated in January with
    // work entered in March appears in a March report, whereas the claim list would put it in
    // January.
    AddRelatedTable(QStringLiteral("ACTIONACTIVITY"), QString(), RmaDates(ActionDateFilter), QString());
    AddRelatedTable(QStringLiteral("RMA"), QString(), QString(), QStringLiteral("ON ACTIONACTIVITY.RMAID=RMA.RMAID"));
    const struct {
        const char* Alias;
        bool Shown;
    } columns[] = {{"ACTIONACTIVITY.ACTIVITYNO", true},       {"ACTIONACTIVITY.ENTRYDATE", true},         {"RMA.RMANO", true},
                   {"RMA.PROBLEMDESC", false},                {"RMA_ITEMNO.ITEMNO", true},                {"RMA_ITEMNO.ITEMDESCRIPTION", false},
                   {"RMA_ITEMNO.ITEMTYPE", false},            {"RMA.SERIALNUMBER", false},                {"ACTIONACTIVITY.TECHNICIAN", true},
                   {"ACTIONACTIVITY_ITEMNOREPLACE.ITEMNO", false}, {"ACTIONACTIVITY_ITEMNOREPLACE.ITEMTYPE", false}};
    for (const auto& c : columns)
        AddUsedColumn(QLatin1String(c.Alias), c.Shown);
    // The serial number of the unit given as replacement, reached through the activity's SNID. It
    // gets a title of its own because RMA.SERIALNUMBER, the claimed unit's number, can stand in
    // the same report.
    AddUsedColumnTitled(QStringLiteral("ACTIONACTIVITY_SNID.SERIALNUMBER"), SnTxt::CAP_REPL_SERIAL.Text(), false);
    AddUsedColumn(QStringLiteral("ACTIONACTIVITY.ACTIONTYPE"), false);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

// ------------------------------------------------------------------ components used

QString TNvxReportRMAActionCompUsed::GetReportTitle() { return SnTxt::RMA_COMP_USED_TITLE.Text(); }
QString TNvxReportRMAActionCompUsed::GetReportDescription() { return SnTxt::RMA_COMP_USED_DESC.Text(); }

void TNvxReportRMAActionCompUsed::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    // ACTIONACTIVITY has to stay the first table added, because PrepareRelatedTables later
    // replaces the filter of table 0. The filter set here matches the option's starting value
    // below.
    AddRelatedTable(QStringLiteral("ACTIONACTIVITY"), QString(), RmaDates(CompUsedFilter), QString());
    AddRelatedTable(QStringLiteral("RMA"), QString(), QString(), QStringLiteral("ON ACTIONACTIVITY.RMAID=RMA.RMAID"));
    AddRelatedTable(QStringLiteral("RMACOMPONENTUSED"), QString(), QString(),
                    QStringLiteral("ON ACTIONACTIVITY.ACTIONACTIVITYID=RMACOMPONENTUSED.ACTIONACTIVITYID"));
    // Not shown as detail columns. All but the claim number are printed once per activity instead,
    // as group columns further down.
    for (const char* alias : {"ACTIONACTIVITY.ENTRYDATE", "ACTIONACTIVITY.ACTIVITYNO", "ACTIONACTIVITY.TECHNICIAN", "ACTIONACTIVITY.ACTIONTYPE",
                              "RMA.RMANO"})
        AddUsedColumn(QLatin1String(alias), false);
    for (const char* alias : {"RMACOMPONENTUSED_ITEMNO.ITEMNO", "RMACOMPONENTUSED_ITEMNO.ITEMDESCRIPTION", "RMACOMPONENTUSED.QUANTITY",
                              "RMACOMPONENTUSED.UNIT"})
        AddUsedColumn(QLatin1String(alias), true);
    AddUsedColumn(QStringLiteral("RMACOMPONENTUSED.UNITRATIO"), false);
    // An activity without components may still bring one row with empty component columns; this
    // script decides whether the band for such a row prints.
    root.Child("USEDCOLUMNS").List("SCRIPTS").AddLine(QLatin1String(NoComponentHidden));
    // Sorts by date before the activity group, so activity 7 of 4 March comes before activity 2 of
    // 5 March. Added after the number group, the date could only order rows within one activity.
    AddReportGroup(QStringLiteral("ACTIONACTIVITY.ENTRYDATE"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    // Unlike the date group, this one prints: the first two flags are on, and its columns carry
    // the activity's own data with their titles.
    const TRptNode g =
        AddReportGroup(QStringLiteral("ACTIONACTIVITY.ACTIVITYNO"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    g.SetFlag("SHOWGROUPCOLUMNTITLE", true);
    for (const char* alias : {"ACTIONACTIVITY.ENTRYDATE", "ACTIONACTIVITY.ACTIVITYNO", "ACTIONACTIVITY.TECHNICIAN", "ACTIONACTIVITY.ACTIONTYPE"})
        g.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(alias));
    // Added while the activity group is the latest group, giving the quantity total per activity.
    // The report's grand total stays off.
    AddGroupColumnTotal(QStringLiteral("RMACOMPONENTUSED.QUANTITY"));
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
    // The filter option starts switched on. The text is its label, and OPTIONSHOWONLYWITHTRANS is
    // set along with it; PrepareRelatedTables reads SHOWONLYWITHTRANS, not the other flag.
    root.SetFlag("SHOWONLYWITHTRANS", true);
    root.SetText("TEXTONLYWITHTRANS", SnTxt::RMA_ONLY_WITH_COMPONENTS.Text());
    root.SetFlag("OPTIONSHOWONLYWITHTRANS", true);
}

// Brings the definition in line with the current options. The definition is changed in place, so
// each run must set the full result again and not build on the previous one.
void TNvxReportRMAActionCompUsed::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportRMA::PrepareRelatedTables(root);
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    // With the option on, only activities with components are read; with it off, every activity of
    // the period is. The count check leaves a definition without tables alone. The whole filter is
    // replaced, so other text in FIXEDFILTER of this table is lost.
    if (tables.Count() > 0)
        tables.Items(0).SetText("FIXEDFILTER", RmaDates(root.Flag("SHOWONLYWITHTRANS") ? CompUsedFilter : ActionDateFilter));
    const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
    for (int i = 0; i < groups.Count(); ++i) {
        const TRptList footer = groups.Items(i).List("FOOTERSCRIPTS");
        // Cleared first, because otherwise each run would add the same line once more. Any other
        // footer script on these groups is dropped too.
        footer.Clear();
        footer.AddLine(QLatin1String(NoComponentHidden));
    }
}

// ------------------------------------------------------------------ income and invoiced claims

QString TNvxReportRMAIncome::GetReportTitle() { return SnTxt::RMA_INCOME_TITLE.Text(); }
QString TNvxReportRMAIncome::GetReportDescription() { return SnTxt::RMA_INCOME_DESC.Text(); }

void TNvxReportRMAIncome::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    // The filter sits on RMA but tests a column of GET_RMAPROFIT, joined two steps later. That
    // alias must therefore stay in the report even if none of its columns are shown.
    AddRelatedTable(QStringLiteral("RMA"), QString(), RmaDates("AND GET_RMAPROFIT.RMAHAVEINVOICE=1 AND RMA.RMADATE BETWEEN %s AND %s"),
                    QString());
    AddRelatedTable(QStringLiteral("ACTIONACTIVITY"), QString(), QString(), QStringLiteral("ON RMA.RMAID=ACTIONACTIVITY.RMAID"));
    // The procedure is called once with each claim's key and returns the invoiced value, the cost
    // and the profit.
    AddRelatedTable(QStringLiteral("GET_RMAPROFIT"), QString(), QString(), QStringLiteral("(RMA.RMAID) ON RMA.RMAID=GET_RMAPROFIT.RMAID"));
    const struct {
        const char* Alias;
        bool Shown;
    } columns[] = {{"RMA.RMANO", true},        {"RMA.RMADATE", true},                {"RMA_ITEMNO.ITEMNO", false},
                   {"RMA.PROBLEMDESC", false}, {"RMA.SERIALNUMBER", false},          {"GET_RMAPROFIT.INVOICEVALUE", true},
                   {"GET_RMAPROFIT.RMACOST", true}, {"GET_RMAPROFIT.RMAPROFIT", true}};
    for (const auto& c : columns)
        AddUsedColumn(QLatin1String(c.Alias), c.Shown);
    AddReportGroup(QStringLiteral("RMA.RMANO"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    // The grand total is shown here, while the other claim reports switch it off.
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", true);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

QString TNvxReportInvoicedRMA::GetReportTitle() { return SnTxt::RMA_INVOICED_TITLE.Text(); }
QString TNvxReportInvoicedRMA::GetReportDescription() { return SnTxt::RMA_INVOICED_DESC.Text(); }

void TNvxReportInvoicedRMA::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    // Claims for which the procedure finds no invoice have a NULL INVOICEID and drop out. As in
    // the income report, the period applies to the claim's date, not the invoice's.
    AddRelatedTable(QStringLiteral("RMA"), QString(),
                    RmaDates("AND GET_INVOICEDRMA.INVOICEID IS NOT NULL AND RMA.RMADATE BETWEEN %s AND %s"), QString());
    AddRelatedTable(QStringLiteral("ACTIONACTIVITY"), QString(), QString(), QStringLiteral("ON RMA.RMAID=ACTIONACTIVITY.RMAID"));
    AddRelatedTable(QStringLiteral("GET_INVOICEDRMA"), QString(), QString(), QStringLiteral("(RMA.RMAID) ON RMA.RMAID=GET_INVOICEDRMA.RMAID"));
    const struct {
        const char* Alias;
        bool Shown;
    } columns[] = {{"RMA.RMANO", true},
                   {"RMA.RMADATE", true},
                   {"RMA_ITEMNO.ITEMNO", false},
                   {"RMA.PROBLEMDESC", false},
                   {"RMA.SERIALNUMBER", false},
                   {"GET_INVOICEDRMA.INVOICENO", true},
                   {"GET_INVOICEDRMA.TRANSTYPE", false},
                   {"GET_INVOICEDRMA.INVOICEDATE", true},
                   {"GET_INVOICEDRMA.INVOICEAMOUNT", true},
                   {"GET_INVOICEDRMA.COMPONENTAMOUNT", false},
                   {"GET_INVOICEDRMA.DURATION", true},
                   {"ACTIONACTIVITY.ACTIVITYNO", false},
                   {"ACTIONACTIVITY.ACTIONTYPE", true},
                   {"ACTIONACTIVITY.TECHNICIAN", false}};
    for (const auto& c : columns)
        AddUsedColumn(QLatin1String(c.Alias), c.Shown);
    // Three sort-only groups from the outside in: claim, then kind of document, then document
    // number. Invoices and delivery orders of one claim thus stay apart even when their numbers
    // overlap.
    for (const char* alias : {"RMA.RMANO", "GET_INVOICEDRMA.TRANSTYPE", "GET_INVOICEDRMA.INVOICENO"})
        AddReportGroup(QLatin1String(alias), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

// ------------------------------------------------------------------ defect analysis and history

namespace {
// The word goes inside a quoted string of a report script, where an apostrophe must be doubled: a
// translation "day's" becomes "day''s". Left single, it would end the string early and break the
// script.
QString DayWord()
{
    return QString(SnTxt::CAP_DAY.Text()).replace(u'\'', QStringLiteral("''"));
}

// A transaction drill on the type, copied to the date.
void DocumentDrill(TNvObjectProperty& type, TNvObjectProperty& date)
{
    // Both columns get the same script, so a click on the date also goes by the row's TRANSTYPE.
    // Use it only for an object whose procedure returns that column.
    const QString drill = Format(QStringLiteral("%s##SELFTABLE.TRANSTYPE"), {QStringLiteral("TRANSTYPE")});
    for (TNvObjectProperty* p : {&type, &date}) {
        p->SetDrillDown(true);
        p->DrillDownScript() = {drill};
    }
}
} // namespace

void TNvObjItem_Defect_Anlys::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("ITEM_DEFECT_ANLYS"));
    SetKeyField(QStringLiteral("ITEMNO"));
    RmaColumns({{&MinDefect, "MINDEFECT", SnTxt::CAP_SHORTEST_DEFECT.Text(), 100},
                {&MaxDefect, "MAXDEFECT", SnTxt::CAP_LONGEST_DEFECT.Text(), 100},
                {&AVGDefect, "AVGDEFECT", SnTxt::CAP_AVERAGE_DEFECT.Text(), 100},
                {&DefectPercent, "DEFECTPERCENT", SnTxt::CAP_DEFECT_PERCENT.Text()}});
    // The periods print in days (0 when empty), the percentage with its sign.
    for (auto [p, column] : {std::pair<TNvObjectProperty*, const char*>{&MinDefect, "MINDEFECT"}, {&MaxDefect, "MAXDEFECT"},
                             {&AVGDefect, "AVGDEFECT"}})
        p->DisplayScript() = {Format(QStringLiteral("TfrxMemoView(Sender).memo.text := floattostr(IIF(SELFTABLE.%s <> NULL, SELFTABLE.%s , 0) ) + ' %s';"),
                                     {QLatin1String(column), QLatin1String(column), DayWord()})};
    // This text does not pass through Format, so the single percent sign prints as it stands.
    // Moved into a Format call like the one above, it would be read as the start of a placeholder.
    DefectPercent.DisplayScript() = {QStringLiteral("TfrxMemoView(Sender).memo.text := floattostr(SELFTABLE.DEFECTPERCENT) + ' %';")};
    // Two lines: the class name of the history report, and the item number as the value to carry
    // over as its filter. The name is plain text, so renaming that class means changing it here as
    // well.
    const QStringList drill{Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QStringLiteral("TNvxReportItemDefectHistory")}),
                            QStringLiteral("ITEM.ITEMNO#=#ITEM.ITEMNO")};
    for (TNvObjectProperty* p : std::initializer_list<TNvObjectProperty*>{&MinDefect, &MaxDefect, &AVGDefect, &DefectPercent}) {
        p->SetDrillDown(false);
        p->DrillDownScript() = drill;
    }
}

void TNvObjGet_SN_FirstIn::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_SN_FIRSTIN"));
    SetKeyField(QStringLiteral("INVOICEID"));
    RmaColumns({{&RecieveDate, "RECIEVEDATE", SnTxt::CAP_RECV_DATE.Text(), 100}, {&TransType, "TRANSTYPE", SnTxt::CAP_TYPE.Text()}});
    // Units come in by purchase invoice (P) or by receipt of items (RI), so the codes differ from
    // those of GET_SN_FIRSTOUT even though the column has the same name.
    NvSetCoded(TransType, {QStringLiteral("P"), QStringLiteral("RI")}, {InvTxt::MOVE_PURCHASE_INVOICE.Text(), InvTxt::MOVE_RECEIVE_ITEMS.Text()});
    TransType.SetHasValueList(true);
    // Has to come after RmaColumns only in the sense of reading order; it sets drill properties,
    // which the column mapping does not touch.
    DocumentDrill(TransType, RecieveDate);
}

void TNvObjGet_SN_FirstOut::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_SN_FIRSTOUT"));
    SetKeyField(QStringLiteral("INVOICEID"));
    RmaColumns({{&TransType, "TRANSTYPE", SnTxt::CAP_TYPE.Text()}, {&SalesDate, "SALESDATE", SnTxt::CAP_SALES_DATE.Text(), 100}});
    NvSetCoded(TransType, {QStringLiteral("S"), QStringLiteral("DO")}, {InvTxt::MOVE_SALES_INVOICE.Text(), InvTxt::MOVE_DELIVERY_ORDER.Text()});
    TransType.SetHasValueList(true);
    DocumentDrill(TransType, SalesDate);
}

void TNvObjGet_SN_FirstReturn::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_SN_FIRSTRETURN"));
    SetKeyField(QStringLiteral("RMAID"));
    SetPageClassName(QStringLiteral("TShowPage_CustomerClaim"));
    RmaColumns({{&FirstReturn, "FIRSTRETURN", SnTxt::CAP_FIRST_CLAIM.Text(), 100}});
}

void TNvObjGet_SN_LastReturn::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_SN_LASTRETURN"));
    SetKeyField(QStringLiteral("RMAID"));
    SetPageClassName(QStringLiteral("TShowPage_CustomerClaim"));
    RmaColumns({{&LastReturn, "LASTRETURN", SnTxt::CAP_LAST_CLAIM.Text(), 100}});
}

void TNvObjGet_SN_CountRMA::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_SN_COUNTRMA"));
    // The count serves as the key itself. It does not identify a serial number, so different
    // serial numbers can have the same key value.
    SetKeyField(QStringLiteral("NUMBEROFCLAIMS"));
    RmaColumns({{&NumberOfClaims, "NUMBEROFCLAIMS", SnTxt::CAP_CLAIMS.Text(), 100}});
}

QString TNvxReportItemDefectAnalysis::GetReportTitle() { return SnTxt::DEFECT_ANALYSIS_TITLE.Text(); }
QString TNvxReportItemDefectAnalysis::GetReportDescription() { return SnTxt::DEFECT_ANALYSIS_DESC.Text(); }

void TNvxReportItemDefectAnalysis::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    // Only items with a defect share above zero are listed. The period is missing from this filter
    // because the procedure takes it as arguments instead.
    AddRelatedTable(QStringLiteral("ITEM"), QString(), QStringLiteral("AND ITEM_DEFECT_ANLYS.DEFECTPERCENT > 0"), QString());
    // Expands to "(ITEM.ITEMNO, PARAMDATE1, PARAMDATE2) ON ...", so the figures are worked out
    // within the period and not merely filtered by it afterwards.
    AddRelatedTable(QStringLiteral("ITEM_DEFECT_ANLYS"), QString(), QString(),
                    RmaDates("(ITEM.ITEMNO, %s, %s) ON ITEM.ITEMNO=ITEM_DEFECT_ANLYS.ITEMNO"));
    AddUsedColumn(QStringLiteral("ITEM.ITEMNO"), true);
    AddUsedColumn(QStringLiteral("ITEM.ITEMDESCRIPTION"), false);
    AddUsedColumn(QStringLiteral("ITEM.ITEMTYPE"), false);
    for (const char* alias : {"ITEM_DEFECT_ANLYS.MINDEFECT", "ITEM_DEFECT_ANLYS.MAXDEFECT", "ITEM_DEFECT_ANLYS.AVGDEFECT",
                              "ITEM_DEFECT_ANLYS.DEFECTPERCENT"})
        AddUsedColumn(QLatin1String(alias), true);
    // Highest defect percentage first. The item number, also descending, only settles ties: with A
    // at 5, B at 2 and C at 5 the order is C, A, B.
    AddReportGroup(QStringLiteral("ITEM_DEFECT_ANLYS.DEFECTPERCENT"), QStringLiteral("DESC"), false, false, false, false, QString(), QString());
    AddReportGroup(QStringLiteral("ITEM.ITEMNO"), QStringLiteral("DESC"), false, false, false, false, QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

QString TNvxReportItemDefectHistory::GetReportTitle() { return SnTxt::DEFECT_HISTORY_TITLE.Text(); }
QString TNvxReportItemDefectHistory::GetReportDescription() { return SnTxt::DEFECT_HISTORY_DESC.Text(); }

void TNvxReportItemDefectHistory::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    // A row stays if at least one of the three dates is known, so a serial number that was
    // received but never sold or claimed is still listed. No period is applied in this report.
    AddRelatedTable(QStringLiteral("ITEM"), QString(),
                    QStringLiteral(" AND (GET_SN_FIRSTRETURN.FIRSTRETURN IS NOT NULL OR GET_SN_FIRSTIN.RECIEVEDATE IS NOT NULL OR "
                                   "GET_SN_FIRSTOUT.SALESDATE IS NOT NULL)"),
                    QString());
    // Gives one row per serial number of the item; the procedures joined next are called with that
    // serial number's SNID, so this table must come before them.
    AddRelatedTable(QStringLiteral("SERIALNUMBERS"), QString(), QString(), QStringLiteral("ON ITEM.ITEMNO=SERIALNUMBERS.ITEMNO"));
    // Each procedure takes the same argument and joins on the same column, so one text serves them
    // all. For the first it reads "(SERIALNUMBERS.SNID)ON SERIALNUMBERS.SNID=GET_SN_FIRSTIN.SNID".
    for (const char* table : {"GET_SN_FIRSTIN", "GET_SN_FIRSTOUT", "GET_SN_FIRSTRETURN", "GET_SN_LASTRETURN", "GET_SN_COUNTRMA"})
        AddRelatedTable(QLatin1String(table), QString(), QString(),
                        QStringLiteral("(SERIALNUMBERS.SNID)ON SERIALNUMBERS.SNID=%1.SNID").arg(QLatin1String(table)));
    const struct {
        const char* Alias;
        bool Shown;
    } columns[] = {{"ITEM.ITEMNO", false},
                   {"ITEM.ITEMTYPE", false},
                   {"ITEM.ITEMDESCRIPTION", false},
                   {"SERIALNUMBERS.SERIALNUMBER", true},
                   {"GET_SN_FIRSTIN.RECIEVEDATE", true},
                   {"GET_SN_FIRSTIN.TRANSTYPE", false},
                   {"GET_SN_FIRSTOUT.SALESDATE", true},
                   {"GET_SN_FIRSTOUT.TRANSTYPE", false},
                   {"GET_SN_FIRSTRETURN.FIRSTRETURN", true},
                   {"GET_SN_LASTRETURN.LASTRETURN", true},
                   {"GET_SN_COUNTRMA.NUMBEROFCLAIMS", true}};
    for (const auto& c : columns)
        AddUsedColumn(QLatin1String(c.Alias), c.Shown);
    // One printed group per item, holding its serial numbers. The item columns are therefore not
    // shown in the detail rows.
    AddReportGroup(QStringLiteral("ITEM.ITEMNO"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    // The claim count is totalled for the item, and the call comes before the serial-number group
    // is added, while the item group is still the latest one.
    AddGroupColumnTotal(QStringLiteral("GET_SN_COUNTRMA.NUMBEROFCLAIMS"));
    AddReportGroup(QStringLiteral("SERIALNUMBERS.SERIALNUMBER"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

// ------------------------------------------------------------------ registration

void RegisterRmaReports()
{
    // Registers the query objects one by one, so that the aliases used in the reports have a class
    // behind them. A new query object needs its own line here in addition to its
    // NV_IMPLEMENT_CLASS.
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_StatusRMA::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjRMAComponentUsed::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_RMAProfit::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_InvoicedRMA::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjItem_Defect_Anlys::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_SN_FirstIn::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_SN_FirstOut::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_SN_FirstReturn::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_SN_LastReturn::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_SN_CountRMA::ClassInfo()});
    // Lists the concrete reports only. TNvxReportRMA is left out, since it serves as a base that
    // supplies the shared right.
    ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReportRMAList>(), &ReportClassOf<TNvxReportActionActivitiesList>(),
                                                 &ReportClassOf<TNvxReportRMAActionCompUsed>(), &ReportClassOf<TNvxReportRMAIncome>(),
                                                 &ReportClassOf<TNvxReportInvoicedRMA>(), &ReportClassOf<TNvxReportItemDefectAnalysis>(),
                                                 &ReportClassOf<TNvxReportItemDefectHistory>()});
}
