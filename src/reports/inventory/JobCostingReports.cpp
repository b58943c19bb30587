/*
 * Builds the job-costing reports in two layers. The DefineFields methods bind three query objects
 * to their columns, captions, widths and coded values, and each DefineReport then fills a report
 * definition that names those columns by alias. Most reports share the helpers in the unnamed
 * namespaces: related tables come first, then used columns, then groups, and Finish sets the
 * closing flags. The company preferences decide where the warehouse appears, and the user rights
 * decide who may open a report. RegisterJobCostingReports makes both layers known to their
 * registries.
 */
#include "reports/inventory/JobCostingReports.h"

#include "core/PreferenceData.h"
#include "core/UserPrivilage.h"
#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/framework/ReportDefinition.h"
#include "reports/inventory/SerialNumberReportText.h"
#include "rtl/Format.h"

namespace SnTxt = SerialNumberReportText;

// The three query objects descend from TNvCustomObjSPROC, and the class infos set up here are the
// ones RegisterJobCostingReports hands to the object registry.
NV_IMPLEMENT_CLASS(TNvObjJC_RptJrn, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjJC_RptJrn>, {})
NV_IMPLEMENT_CLASS(TNvObjJC_RptList, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjJC_RptList>, {})
NV_IMPLEMENT_CLASS(TNvObjJC_Rpt_Hist, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjJC_Rpt_Hist>, {})

namespace {

// Joins two captions with the second in parentheses: "Item No" and "Account No" would give "Item
// No (Account No)".
const QString Pair = QStringLiteral("%s (%s)");

// Tells whether the warehouse is kept per line instead of per job. Without loaded preferences the
// answer is false, so the reports fall back to the job's own warehouse.
bool WarehousePerLine()
{
    const TPreferenceData* p = GetPreferenceData();
    return p && p->WarehousePerItem;
}

// Without loaded preferences this is false too, and the control quantity field then gets a blank
// caption.
bool ControlQuantity()
{
    const TPreferenceData* p = GetPreferenceData();
    return p && p->ControlQtyMeasurement;
}

// One row of a field table. Prop points at a member of the object being defined, so the row is
// only meant to live for the DefineJcColumns call it is passed to.
struct TJcColumn {
    TNvObjectProperty* Prop;
    const char* Column;
    QString Caption;
    int Width;
};

// Applies each row to its property. Column is read as Latin-1, so column names have to stay plain
// ASCII or Latin-1 literals.
void DefineJcColumns(std::initializer_list<TJcColumn> columns)
{
    for (const auto& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption);
        c.Prop->SetDisplayWidth(c.Width);
    }
}

// The detail status of a history row: the step it records.
void SetDetailStatus(TNvObjectProperty& prop)
{
    // Codes and texts are matched by position, so "2" reads as the to-account text and "3" as the
    // to-item text. The report filters compare the same codes: the finished report takes 2 and
    // above, the job list takes those below 2. Changing a code here means changing those filters
    // as well.
    NvSetCoded(prop, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
               {SnTxt::JC_STATUS_CREATE.Text(), SnTxt::JC_STATUS_EDIT.Text(), SnTxt::JC_STATUS_TO_ACCOUNT.Text(),
                SnTxt::JC_STATUS_TO_ITEM.Text()});
    prop.SetHasValueList(true);
}

} // namespace

// Defines the rows behind the detailed reports, one per item or account line of a job. JC_ID is
// the key field and also the column on which AddSheetHistory joins these rows to their sheet.
void TNvObjJC_RptList::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("JC_RPTLIST"));
    SetKeyField(QStringLiteral("JC_ID"));
    SetPageClassName(QStringLiteral("TShowPage_JobCosting"));
    // Some captions depend on the preferences, which are read while this table is built, so a
    // later preference change does not reach an object already defined. The percent sign of the
    // allocated caption is passed as an argument because in the pattern itself it would begin a
    // placeholder.
    DefineJcColumns({
        {&JC_ID, "JC_ID", QString(), 80},
        {&JC_ROType, "JC_ROTYPE", SnTxt::CAP_TYPE.Text(), 80},
        {&JC_Nomor, "JC_NOMOR", Format(Pair, {SnTxt::JC_CAP_ITEM_NO.Text(), SnTxt::JC_CAP_ACCOUNT_NO.Text()}), 135},
        {&JC_UseDate, "JC_USEDATE", SnTxt::JC_CAP_USAGE_DATE.Text(), 80},
        {&JC_Desc, "JC_DESC", Format(Pair, {SnTxt::CAP_DESCRIPTION.Text(), SnTxt::JC_CAP_NOTES.Text()}), 160},
        {&JC_Notes, "JC_NOTES", SnTxt::JC_CAP_NOTES.Text(), 160},
        {&JC_Quantity, "JC_QUANTITY", SnTxt::CAP_QTY.Text(), 50},
        {&JC_QtyControl, "JC_QTYCONTROL", ControlQuantity() ? SnTxt::JC_CAP_CONTROL_QTY.Text() : QString(), 80},
        {&JC_ItemUnit, "JC_ITEMUNIT", SnTxt::CAP_UNIT.Text(), 30},
        {&JC_AmountItem, "JC_AMOUNTITEM", SnTxt::JC_CAP_ITEM_AMOUNT.Text(), 120},
        {&JC_AmountJC, "JC_AMOUNTJC", SnTxt::JC_CAP_TOTAL_COSTING.Text(), 80},
        {&JC_Cost, "JC_COST", SnTxt::CAP_COST.Text(), 80},
        {&JC_CostPerUnit, "JC_COSTPERUNIT", SnTxt::JC_CAP_COST_PER_UNIT.Text(), 120},
        {&JC_Allocated, "JC_ALLOCATED", Format(Pair, {SnTxt::JC_CAP_ALLOCATED_VALUE.Text(), QStringLiteral("%")}), 120},
        {&JC_GLAmount, "JC_GLAMOUNT", SnTxt::JC_CAP_BASE_AMOUNT.Text(), 120},
        {&JC_DetAmount, "JC_DETAMOUNT", SnTxt::JC_CAP_ALLOCATED_COST.Text(), 120},
        {&JC_DeptID, "JC_DEPTID", SnTxt::JC_CAP_DEPT.Text(), 80},
        {&JC_ProjectID, "JC_PROJECTID", SnTxt::JC_CAP_PROJECT.Text(), 80},
        {&JC_FinishedDate, "JC_FINISHEDDATE", SnTxt::JC_CAP_FINISHED_DATE.Text(), 80},
        {&JC_Status, "JC_STATUS", SnTxt::JC_CAP_DETAIL_STATUS.Text(), 200},
        {&JC_WareHSID, "JC_WAREHSID", QString(), 80},
        {&JC_WarehouseIDDet, "JC_WAREHOUSEIDDET",
         WarehousePerLine() ? Format(QStringLiteral("%s %s"), {SnTxt::JC_CAP_WAREHOUSE.Text(), SnTxt::JC_CAP_DETAIL.Text()}) : QString(),
         80},
    });
    // The ten custom item fields are found by name and number rather than listed. The run counts
    // from 0 and the columns from 1, so n = 1 gives reserved[0] the column JC_ITEMRESERVED1 and n
    // = 10 gives reserved[9] the column JC_ITEMRESERVED10.
    const std::vector<TNvObjectProperty*> reserved = NvNumberedRun(*this, "JC_ItemReserved", 10);
    for (int n = 1; n <= 10; ++n) {
        reserved[size_t(n - 1)]->SetFieldName(QStringLiteral("JC_ITEMRESERVED%1").arg(n));
        reserved[size_t(n - 1)]->SetCaption(NvItemCustomFieldCaption(n));
    }
    // The display script set after this puts a translated text inside a single-quoted Pascal
    // literal. Each apostrophe in the text is therefore doubled, so "can't" becomes "can''t"; a
    // single one would end the literal early and break the script.
    SetDetailStatus(JC_Status);
    // A line not finished yet carries day zero as its finishing date.
    JC_FinishedDate.DisplayScript() = {QStringLiteral("IF (SELFTABLE.JC_FINISHEDDATE = 0) then"),
                                       QStringLiteral("  TfrxMemoView(sender).memo.text := '%1';")
                                           .arg(SnTxt::JC_NOT_YET.Text().replace(u'\'', QStringLiteral("''")))};
}

// Defines the summed history rows of a job, with item cost, expense amount and total side by side.
// MFID is the key here, not JC_ID, and the summary history report joins on it.
void TNvObjJC_Rpt_Hist::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("JC_RPT_HIST"));
    SetKeyField(QStringLiteral("MFID"));
    SetPageClassName(QStringLiteral("TShowPage_JobCosting"));
    DefineJcColumns({
        {&JC_SumCost, "JC_SUMCOST", SnTxt::JC_CAP_ITEM_AMOUNT.Text(), 140},
        {&JC_SumGLAmount, "JC_SUMGLAMOUNT", SnTxt::JC_CAP_EXPENSE_AMOUNT.Text(), 140},
        {&JC_TotalJC, "JC_TOTALJC", SnTxt::JC_CAP_TOTAL_JOB_COSTING.Text(), 140},
        {&JC_Status, "JC_STATUS", SnTxt::JC_CAP_DETAIL_STATUS.Text(), 150},
        {&JC_AmountItem, "", QString(), 80},
        {&JC_AmountJC, "", QString(), 80},
        {&JC_UseDate, "JC_USEDATE", SnTxt::JC_CAP_USAGE_DATE.Text(), 80},
        {&JC_FinishedDate, "JC_FINISHEDDATE", SnTxt::JC_CAP_FINISHED_DATE.Text(), 80},
    });
    // Uses the same status codes as the line rows, so a step reads alike in the summary and the
    // detail.
    SetDetailStatus(JC_Status);
}

// Defines the job-costing side of a ledger entry. JC_GLHISTID is the key by which the journal
// report ties each row back to its GLHIST record.
void TNvObjJC_RptJrn::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("JC_RPTJRN"));
    SetKeyField(QStringLiteral("JC_GLHISTID"));
    const QString pair = QStringLiteral("%s (%s)");
    // Debit and credit come twice, in base and in prime currency, and the caption in parentheses
    // is what tells the two pairs apart.
    const struct {
        TNvObjectProperty* Prop;
        const char* Column;
        QString Caption;
        int Width;
    } columns[] = {{&JC_GLHistId, "JC_GLHISTID", QString(), 80},
                   {&JC_Seq, "JC_SEQ", QString(), 80},
                   {&JC_ID, "JC_ID", QString(), 80},
                   {&JC_No, "JC_NO", QString(), 80},
                   {&JC_Invoice, "JC_INVOICE", SnTxt::CAP_SOURCE_NO.Text(), 80},
                   {&JC_SourceType, "JC_SOURCETYPE", SnTxt::CAP_SOURCE.Text(), 200},
                   {&JC_Debit, "JC_DEBIT", Format(pair, {SnTxt::CAP_DEBIT.Text(), SnTxt::CAP_BASE.Text()}), 80},
                   {&JC_Credit, "JC_CREDIT", Format(pair, {SnTxt::CAP_CREDIT.Text(), SnTxt::CAP_BASE.Text()}), 80},
                   {&JC_PDebit, "JC_PDEBIT", Format(pair, {SnTxt::CAP_DEBIT.Text(), SnTxt::CAP_PRIME.Text()}), 80},
                   {&JC_PCredit, "JC_PCREDIT", Format(pair, {SnTxt::CAP_CREDIT.Text(), SnTxt::CAP_PRIME.Text()}), 80},
                   {&JC_Desc, "JC_DESC", SnTxt::CAP_DESCRIPTION.Text(), 220}};
    for (const auto& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption);
        c.Prop->SetDisplayWidth(c.Width);
    }
    // Each code is a source and a transaction type with one blank between them, as in "PR JOB".
    // The journal report filters GLHIST on the same sources and types, so a new kind of entry
    // needs a code here and a place in that filter.
    NvSetCoded(JC_SourceType, {QStringLiteral("GL JV"), QStringLiteral("PR JOB"), QStringLiteral("IT ADJ")},
               {SnTxt::JC_SOURCE_JV.Text(), SnTxt::JC_SOURCE_JOB.Text(), SnTxt::JC_SOURCE_ITEMS.Text()});
    JC_SourceType.SetHasValueList(true);
}

// With no user rights loaded the report is refused. The department and project reports call this
// first and then ask for one more right.
bool TNvxReportJobCosting::HasViewRight() const
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QStringLiteral("JOBCOSTINGR"));
}

namespace {

// The two %s stay open while this text is joined to other conditions, and AddSheetHistory fills
// them. A condition joined to it must not bring a %s of its own, since only two values are
// supplied.
const QString UseDateRange = QStringLiteral("JC_RPTLIST.JC_USEDATE BETWEEN %s AND %s");

// Appends to the node's list in the order given, so a script spread over several strings keeps its
// line order.
void AddLines(const TRptNode& node, const char* list, std::initializer_list<QString> lines)
{
    const TRptList l = node.List(list);
    for (const QString& line : lines)
        l.AddLine(line);
}

// The sheet with its history rows, selected by the filter (its %s the two report dates).
void AddSheetHistory(TNvxReport& r, const QString& filter)
{
    // The names of the date parameters go into the filter, not their values. The detailed history
    // thus gets "AND JC_RPTLIST.JC_USEDATE BETWEEN PARAMDATE1 AND PARAMDATE2". Every filter passed
    // in starts with AND, because it continues a condition instead of opening one.
    r.AddRelatedTable(QStringLiteral("MFSHT"), QString(),
                      Format(filter, {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}), QString());
    // MFSHT.MFID appears twice: first in parentheses as the argument of JC_RPTLIST, then in the
    // join condition. The argument refers to the sheet, so MFSHT is added before this table.
    r.AddRelatedTable(QStringLiteral("JC_RPTLIST"), QString(), QString(), QStringLiteral("(MFSHT.MFID) ON MFSHT.MFID=JC_RPTLIST.JC_ID"));
}

// An item line prints its item number, an account line its account between " + ".
void AddNumberColumn(TNvxReport& r, bool shown, int width = 0, bool titled = false)
{
    // The column is used even when not shown, since a group header may print it while the detail
    // rows do not. A width of 0 and titled = false leave those settings untouched.
    const TRptNode c = r.AddUsedColumn(QStringLiteral("JC_RPTLIST.JC_NOMOR"), shown);
    if (width > 0)
        c.SetInteger("WIDTH", width);
    if (titled)
        c.SetText("TITLE", Format(Pair, {SnTxt::JC_CAP_ITEM_NO.Text(), SnTxt::JC_CAP_ACCOUNT_NO.Text()}));
    // Row type 2 is an item line and prints its number as it is. Any other type takes the else
    // branch, so account 5100 prints as " + 5100 + ". The line before "else" carries no semicolon
    // because Pascal does not allow one there.
    AddLines(c, "USERSCRIPTS",
             {QStringLiteral("if (JC_RPTLIST.JC_ROTYPE = 2) then"), QStringLiteral("  TfrxMemoView(Sender).memo.text := JC_RPTLIST.JC_NOMOR"),
              QStringLiteral("else"),
              QStringLiteral("  TfrxMemoView(Sender).memo.text := ' + ' + JC_RPTLIST.JC_NOMOR + ' + ';")});
}

// An account line prints its description, a blank and its notes.
void AddDescriptionColumn(TNvxReport& r, bool shown, int width = 0)
{
    // Works like the number column and tests the same row type, so both columns of a line agree on
    // whether it is an item or an account.
    const TRptNode c = r.AddUsedColumn(QStringLiteral("JC_RPTLIST.JC_DESC"), shown);
    if (width > 0)
        c.SetInteger("WIDTH", width);
    AddLines(c, "USERSCRIPTS",
             {QStringLiteral("if (JC_RPTLIST.JC_ROTYPE = 2) then"), QStringLiteral("  TfrxMemoView(Sender).memo.text := JC_RPTLIST.JC_DESC"),
              QStringLiteral("else"),
              QStringLiteral("  TfrxMemoView(Sender).memo.text := JC_RPTLIST.JC_DESC + ' ' + JC_RPTLIST.JC_NOTES;")});
}

// The job's work-in-process account with its name in parentheses, then the hidden name column.
void AddJobAccountColumns(TNvxReport& r, bool shown, int width, bool withName = true)
{
    const TRptNode c = r.AddUsedColumn(QStringLiteral("MFSHT_WIPACCOUNT.GLACCOUNT"), shown);
    c.SetInteger("WIDTH", width);
    c.SetText("TITLE", Format(Pair, {SnTxt::JC_CAP_JOB_ACC_NO.Text(), SnTxt::JC_CAP_JOB_ACC_NAME.Text()}));
    // The script also reads ACCOUNTNAME, which is why the name is added as a hidden column. A
    // caller that passes withName = false has to add that column itself, as the finished report
    // does at the end of its columns.
    AddLines(c, "USERSCRIPTS",
             {QStringLiteral("TfrxMemoView(Sender).memo.text := MFSHT_WIPACCOUNT.GLACCOUNT + ' (' + MFSHT_WIPACCOUNT.ACCOUNTNAME + ')';")});
    if (withName)
        r.AddUsedColumn(QStringLiteral("MFSHT_WIPACCOUNT.ACCOUNTNAME"), false);
}

// Adds one group and lists the columns its header prints. The node is returned so that the caller
// can set flags or add columns that depend on a preference. Groups enter the definition in call
// order, so moving a call changes how the report is sorted and nested.
TRptNode Group(TNvxReport& r, const char* alias, bool header, bool footer, std::initializer_list<const char*> columns = {},
               const QString& order = QStringLiteral("ASC"))
{
    const TRptNode g = r.AddReportGroup(QLatin1String(alias), order, header, footer, false, false, QString(), QString());
    for (const char* c : columns)
        g.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(c));
    return g;
}

// A group with neither header nor footer prints nothing and only orders the rows. Where the call
// stands among the Group calls therefore matters.
void SortOnly(TNvxReport& r, std::initializer_list<const char*> aliases)
{
    for (const char* a : aliases)
        Group(r, a, false, false);
}

// Comes last in the reports that use it. The journal report does not call it and sets the same two
// values itself.
void Finish(TNvxReport& r, bool grandTotal)
{
    r.Definition().Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", grandTotal);
    r.Definition().SetInteger("OPTIONPARAMDATE", 1);
}

// Refuses when no rights are loaded, like TNvxReportJobCosting::HasViewRight, but for whichever
// right is named.
bool HasRight(const char* right)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QLatin1String(right));
}

} // namespace

QString TNvxReportJobCostingHistDet::GetReportTitle() { return SnTxt::JC_HIST_DET_TITLE.Text(); }
QString TNvxReportJobCostingHistDet::GetReportDescription() { return SnTxt::JC_HIST_DET_DESC.Text(); }

// Prints the lines of each job under a job header, split by status and use date, with the
// allocated cost summed for each status group.
void TNvxReportJobCostingHistDet::DefineReport()
{
    TNvxReport::DefineReport();
    // Read once because it decides two places that must agree: the warehouse is either a column of
    // the lines or an entry in the job header, never both.
    const bool perLine = WarehousePerLine();
    AddSheetHistory(*this, QStringLiteral("AND ") + UseDateRange);
    AddNumberColumn(*this, true);
    AddDescriptionColumn(*this, true);
    for (const char* a : {"JC_RPTLIST.JC_QUANTITY", "JC_RPTLIST.JC_ITEMUNIT", "JC_RPTLIST.JC_COSTPERUNIT", "JC_RPTLIST.JC_ALLOCATED"})
        AddUsedColumn(QLatin1String(a), true);
    AddUsedColumnTitled(QStringLiteral("JC_RPTLIST.JC_DETAMOUNT"), SnTxt::JC_CAP_AMOUNT_EXTENDED.Text(), true);
    if (perLine)
        AddUsedColumnTitled(QStringLiteral("JC_RPTLIST_JC_WAREHOUSEIDDET.NAME"), SnTxt::JC_CAP_WAREHOUSE.Text(), false);
    AddUsedColumn(QStringLiteral("JC_RPTLIST_JC_DEPTID.DEPTNO"), true);
    AddUsedColumn(QStringLiteral("JC_RPTLIST_JC_PROJECTID.PROJECTNO"), true);
    // Hidden in the lines but needed all the same: the job header below prints this account, and
    // its title and its name in parentheses are set here.
    AddJobAccountColumns(*this, false, 120);
    const TRptNode groups = Definition().Child("REPORTGROUPS");
    groups.SetInteger("DEVIDEDCOLUMN", 2);
    groups.SetFlag("FIRSTCOLUMNSHOWASBLOCK", true);
    const TRptNode job = Group(*this, "MFSHT.MFNO", true, false,
                               {"MFSHT.MFNO", "MFSHT.SHEETDATE", "MFSHT.DESCRIPTION", "MFSHT_WIPACCOUNT.GLACCOUNT"});
    job.SetFlag("PAGEBREAK", true);
    // Completes the four header columns given above. With the warehouse kept per job six more
    // follow, making ten; with the warehouse per line it is left out and the header has nine.
    QStringList rest;
    if (!perLine)
        rest << QStringLiteral("MFSHT_WAREHOUSEID.NAME");
    rest << QStringLiteral("MFSHT_DEPTID.DEPTNO") << QStringLiteral("MFSHT_PROJECTID.PROJECTNO") << QStringLiteral("MFSHT.FINISHED")
         << QStringLiteral("JC_RPTLIST.JC_AMOUNTJC") << QStringLiteral("JC_RPTLIST.JC_FINISHEDDATE");
    for (const QString& a : rest)
        job.List("GROUPCOLUMN").Add().SetText("ALIASNAME", a);
    Group(*this, "JC_RPTLIST.JC_STATUS", true, true, {"JC_RPTLIST.JC_STATUS", "JC_RPTLIST.JC_USEDATE"});
    // AddGroupColumnTotal is called directly after the group whose footer is to carry the sum,
    // here and in the other reports. Keep it ahead of the next group when adding one.
    AddGroupColumnTotal(QStringLiteral("JC_RPTLIST.JC_DETAMOUNT"));
    SortOnly(*this, {"MFSHT.SHEETDATE", "JC_RPTLIST.JC_STATUS", "JC_RPTLIST.JC_USEDATE", "JC_RPTLIST.JC_NOMOR"});
    Finish(*this, false);
}

QString TNvxReportJobCostingHistSum::GetReportTitle() { return SnTxt::JC_HIST_SUM_TITLE.Text(); }
QString TNvxReportJobCostingHistSum::GetReportDescription() { return SnTxt::JC_HIST_SUM_DESC.Text(); }

// Works on JC_RPT_HIST instead of the line rows, so it cannot use AddSheetHistory and adds its own
// pair of tables. The dates are tested against the use date of the history rows, not the date of
// the sheet.
void TNvxReportJobCostingHistSum::DefineReport()
{
    TNvxReport::DefineReport();
    AddRelatedTable(QStringLiteral("MFSHT"), QString(),
                    Format(QStringLiteral("AND JC_RPT_HIST.JC_USEDATE BETWEEN %s AND %s"), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}),
                    QString());
    AddRelatedTable(QStringLiteral("JC_RPT_HIST"), QString(), QString(), QStringLiteral("(MFSHT.MFID) ON JC_RPT_HIST.MFID=MFSHT.MFID"));
    for (const char* a : {"JC_RPT_HIST.JC_USEDATE", "JC_RPT_HIST.JC_STATUS", "JC_RPT_HIST.JC_SUMCOST", "JC_RPT_HIST.JC_SUMGLAMOUNT",
                          "JC_RPT_HIST.JC_TOTALJC"})
        AddUsedColumn(QLatin1String(a), true);
    // Stands before the job group so that jobs follow their sheet date, and jobs of the same date
    // follow their number.
    SortOnly(*this, {"MFSHT.SHEETDATE"});
    const TRptNode job = Group(*this, "MFSHT.MFNO", true, false,
                               {"MFSHT.MFNO", "MFSHT.SHEETDATE", "MFSHT.DESCRIPTION", "MFSHT_WIPACCOUNT.GLACCOUNT"});
    // The warehouse belongs in the job header only while it is kept per job; the header then has
    // six columns, otherwise five.
    if (!WarehousePerLine())
        job.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QStringLiteral("MFSHT_WAREHOUSEID.NAME"));
    job.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QStringLiteral("MFSHT.FINISHED"));
    SortOnly(*this, {"JC_RPT_HIST.JC_STATUS", "JC_RPT_HIST.JC_USEDATE"});
    Finish(*this, false);
}

QString TNvxReportJobCostingFinished::GetReportTitle() { return SnTxt::JC_FINISHED_TITLE.Text(); }
QString TNvxReportJobCostingFinished::GetReportDescription() { return SnTxt::JC_FINISHED_DESC.Text(); }

// Lists the costs that have been moved on. Status >= 2 keeps the codes for to account and to item
// and drops created and edited rows.
void TNvxReportJobCostingFinished::DefineReport()
{
    TNvxReport::DefineReport();
    AddSheetHistory(*this, QStringLiteral("AND JC_RPTLIST.JC_STATUS >= 2  AND ") + UseDateRange);
    // The account's name comes last here.
    AddJobAccountColumns(*this, true, 200, false);
    AddNumberColumn(*this, true, 160, true);
    AddUsedColumn(QStringLiteral("JC_RPTLIST.JC_STATUS"), true);
    // A line with quantity 0 shows an empty cell instead of a zero.
    AddLines(AddUsedColumn(QStringLiteral("JC_RPTLIST.JC_QUANTITY"), true), "USERSCRIPTS",
             {QStringLiteral("  TfrxMemoView(Sender).Visible := JC_RPTLIST.JC_QUANTITY <> 0;")});
    AddUsedColumn(QStringLiteral("JC_RPTLIST.JC_ITEMUNIT"), true);
    AddUsedColumn(QStringLiteral("JC_RPTLIST.JC_DETAMOUNT"), true);
    AddUsedColumn(QStringLiteral("MFSHT_WIPACCOUNT.ACCOUNTNAME"), false);
    SortOnly(*this, {"MFSHT.SHEETDATE"});
    // Unlike the history reports, the job group has a footer, which carries the allocated total of
    // the whole job.
    const TRptNode job = Group(*this, "MFSHT.MFNO", true, true,
                               {"MFSHT.MFNO", "MFSHT.SHEETDATE", "MFSHT.DESCRIPTION", "JC_RPTLIST.JC_AMOUNTITEM", "MFSHT.ACCOUNTAMOUNT",
                                "JC_RPTLIST.JC_AMOUNTJC", "JC_RPTLIST.JC_FINISHEDDATE"});
    job.SetFlag("WORDWRAP", true);
    job.SetFlag("SHOWGROUPCOLUMNTITLE", true);
    AddGroupColumnTotal(QStringLiteral("JC_RPTLIST.JC_DETAMOUNT"));
    SortOnly(*this, {"JC_RPTLIST.JC_USEDATE"});
    Finish(*this, false);
}

QString TNvxReportJobCostingByItem::GetReportTitle() { return SnTxt::JC_BY_ITEM_TITLE.Text(); }
QString TNvxReportJobCostingByItem::GetReportDescription() { return SnTxt::JC_BY_ITEM_DESC.Text(); }

// Turns the view round: the item is the group and the jobs that used it are the rows. JC_ROTYPE =
// 2 admits item lines only, so the account branch of the number and description scripts is not
// reached here.
void TNvxReportJobCostingByItem::DefineReport()
{
    TNvxReport::DefineReport();
    AddSheetHistory(*this, QStringLiteral("AND JC_RPTLIST.JC_ROTYPE = 2  AND ") + UseDateRange);
    for (const char* a : {"MFSHT.MFNO", "MFSHT.DESCRIPTION", "JC_RPTLIST.JC_USEDATE", "JC_RPTLIST.JC_STATUS", "JC_RPTLIST.JC_QUANTITY",
                          "JC_RPTLIST.JC_ITEMUNIT"})
        AddUsedColumn(QLatin1String(a), true);
    AddUsedColumnTitled(QStringLiteral("JC_RPTLIST.JC_COSTPERUNIT"), SnTxt::JC_CAP_AVERAGE_COST.Text(), true);
    AddUsedColumn(QStringLiteral("JC_RPTLIST.JC_DETAMOUNT"), true);
    AddJobAccountColumns(*this, false, 200);
    // Number and description are hidden in the rows because the item's group header prints them
    // once.
    AddNumberColumn(*this, false, 0, true);
    AddDescriptionColumn(*this, false, 200);
    Group(*this, "JC_RPTLIST.JC_NOMOR", true, false, {"JC_RPTLIST.JC_NOMOR", "JC_RPTLIST.JC_DESC"});
    SortOnly(*this, {"MFSHT.SHEETDATE", "MFSHT.MFNO", "JC_RPTLIST.JC_USEDATE", "JC_RPTLIST.JC_COSTPERUNIT"});
    Finish(*this, false);
}

QString TNvxReportJobCostingByExpense::GetReportTitle() { return SnTxt::JC_BY_EXPENSE_TITLE.Text(); }
QString TNvxReportJobCostingByExpense::GetReportDescription() { return SnTxt::JC_BY_EXPENSE_DESC.Text(); }

// The counterpart of the item report for account lines, selected by JC_ROTYPE = 1. Notes are a
// shown column of their own, as the script that joins them to the description is not added here.
// Each account closes with its total.
void TNvxReportJobCostingByExpense::DefineReport()
{
    TNvxReport::DefineReport();
    AddSheetHistory(*this, QStringLiteral("AND JC_RPTLIST.JC_ROTYPE = 1  AND ") + UseDateRange);
    for (const char* a : {"MFSHT.MFNO", "MFSHT.DESCRIPTION", "JC_RPTLIST.JC_USEDATE", "JC_RPTLIST.JC_STATUS", "JC_RPTLIST.JC_NOTES",
                          "JC_RPTLIST.JC_DETAMOUNT"})
        AddUsedColumn(QLatin1String(a), true);
    AddJobAccountColumns(*this, false, 200);
    Group(*this, "JC_RPTLIST.JC_NOMOR", true, true, {"JC_RPTLIST.JC_NOMOR", "JC_RPTLIST.JC_DESC"});
    AddGroupColumnTotal(QStringLiteral("JC_RPTLIST.JC_DETAMOUNT"));
    SortOnly(*this, {"MFSHT.SHEETDATE", "MFSHT.MFNO", "JC_RPTLIST.JC_USEDATE"});
    Finish(*this, false);
}

namespace {

// The department and project analyses: the jobs of each department or project with their lines.
void DefineJobsOf(TNvxReport& r, const char* filter, const char* number, const char* name, bool total)
{
    // The filter text has to end in "AND " because the date range is attached directly behind it.
    AddSheetHistory(r, QLatin1String(filter) + UseDateRange);
    AddNumberColumn(r, true, 200, true);
    r.AddUsedColumn(QStringLiteral("JC_RPTLIST.JC_USEDATE"), true);
    r.AddUsedColumn(QStringLiteral("JC_RPTLIST.JC_STATUS"), true);
    AddDescriptionColumn(r, false, 200);
    for (const char* a : {"JC_RPTLIST.JC_QUANTITY", "JC_RPTLIST.JC_ITEMUNIT", "JC_RPTLIST.JC_DETAMOUNT"})
        r.AddUsedColumn(QLatin1String(a), true);
    AddJobAccountColumns(r, false, 200);
    // The total flag drives both the footer and the sum, so the two cannot get out of step. The
    // department report passes true and gets both; the project report passes false and gets
    // neither.
    Group(r, number, true, total, {number, name});
    if (total)
        r.AddGroupColumnTotal(QStringLiteral("JC_RPTLIST.JC_DETAMOUNT"));
    // Placed between the outer group and the job group, so that jobs run by sheet date within each
    // department or project.
    SortOnly(r, {"MFSHT.SHEETDATE"});
    Group(r, "MFSHT.MFNO", true, false,
          {"MFSHT.MFNO", "MFSHT.DESCRIPTION", "JC_RPTLIST.JC_AMOUNTITEM", "MFSHT.ACCOUNTAMOUNT", "JC_RPTLIST.JC_AMOUNTJC"});
    SortOnly(r, {"JC_RPTLIST.JC_USEDATE", "JC_RPTLIST.JC_NOMOR"});
    Finish(r, false);
}

} // namespace

QString TNvxReportJobCostingByDepartment::GetReportTitle() { return SnTxt::JC_BY_DEPT_TITLE.Text(); }
QString TNvxReportJobCostingByDepartment::GetReportDescription() { return SnTxt::JC_BY_DEPT_DESC.Text(); }
// Both rights are required: without the job-costing right the department right is not even asked
// for.
bool TNvxReportJobCostingByDepartment::HasViewRight() const { return TNvxReportJobCosting::HasViewRight() && HasRight("DEPTR"); }

void TNvxReportJobCostingByDepartment::DefineReport()
{
    TNvxReport::DefineReport();
    // Sheets without a department are left out by the IS NOT NULL test, so these totals need not
    // add up to those of all jobs.
    DefineJobsOf(*this, "AND MFSHT.DEPTID IS NOT NULL AND ", "MFSHT_DEPTID.DEPTNO", "MFSHT_DEPTID.DEPTNAME", true);
}

QString TNvxReportJobCostingByProject::GetReportTitle() { return SnTxt::JC_BY_PROJECT_TITLE.Text(); }
QString TNvxReportJobCostingByProject::GetReportDescription() { return SnTxt::JC_BY_PROJECT_DESC.Text(); }
bool TNvxReportJobCostingByProject::HasViewRight() const { return TNvxReportJobCosting::HasViewRight() && HasRight("PROJR"); }

void TNvxReportJobCostingByProject::DefineReport()
{
    TNvxReport::DefineReport();
    // Sheets without a project are left out in the same way, and the groups print without a total.
    DefineJobsOf(*this, "AND MFSHT.PROJECTID IS NOT NULL AND ", "MFSHT_PROJECTID.PROJECTNO", "MFSHT_PROJECTID.PROJECTNAME", false);
}

QString TNvxReportJobCostingList::GetReportTitle() { return SnTxt::JC_LIST_TITLE.Text(); }
bool TNvxReportJobCostingList::HasViewRight() const { return HasRight("JOBCOSTINGR"); }

// Lists jobs with rows not yet moved to an account or item, chosen by the date of the sheet rather
// than the use date of its lines.
void TNvxReportJobCostingList::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    root.SetFlag("ANALYSISABILITY", false);
    // One line per job: the rows of a job that agree in every selected column print once; a sheet
    // without lines yet is listed too.
    root.SetInteger("SQLSELECTTYPE", 1);
    // The IS NULL test is what keeps a sheet without lines: its status is null, and null < 2 is
    // not true in SQL, so the second test alone would drop it.
    AddRelatedTable(QStringLiteral("MFSHT"), QString(),
                    Format(QStringLiteral("AND (JC_RPTLIST.JC_STATUS IS NULL OR JC_RPTLIST.JC_STATUS < 2) AND MFSHT.SHEETDATE BETWEEN %s AND %s"),
                           {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}),
                    QString());
    AddRelatedTable(QStringLiteral("JC_RPTLIST"), QString(), QString(), QStringLiteral("(MFSHT.MFID) on MFSHT.MFID=JC_RPTLIST.JC_ID "));
    // These are figures of the job as a whole, which is what lets its rows fall together into one.
    // Adding a column that differs from line to line, such as JC_RPTLIST.JC_NOMOR, would print a
    // job once for each distinct value.
    for (const char* a : {"MFSHT.MFNO", "MFSHT.SHEETDATE", "MFSHT.DESCRIPTION", "JC_RPTLIST.JC_AMOUNTITEM", "MFSHT.ACCOUNTAMOUNT",
                          "JC_RPTLIST.JC_AMOUNTJC", "MFSHT.FINISHED"})
        AddUsedColumn(QLatin1String(a), true);
    // Newest sheets come first, and within one date the highest number.
    Group(*this, "MFSHT.SHEETDATE", false, false, {}, QStringLiteral("DESC"));
    Group(*this, "MFSHT.MFNO", false, false, {}, QStringLiteral("DESC"));
    Finish(*this, true);
}

QString TNvxReportJobCostingJrnDet::GetReportTitle() { return SnTxt::JC_JOURNAL_TITLE.Text(); }
QString TNvxReportJobCostingJrnDet::GetReportDescription() { return SnTxt::JC_JOURNAL_DESC.Text(); }

// Starts from the ledger, not from the job sheets, and prints the entries that belong to a job,
// grouped by source document.
void TNvxReportJobCostingJrnDet::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    // The sources and types admit job, adjustment and journal voucher entries, which other
    // business also posts. The test on JC_ID then drops those for which JC_RPTJRN finds no job.
    AddRelatedTable(QStringLiteral("GLHIST"), QString(),
                    Format(QStringLiteral("AND GLHIST.TRANSDATE BETWEEN %s AND %s AND GLHIST.SOURCE IN ('PR','IT','GL') AND GLHIST.TRANSTYPE "
                                          "IN ('JOB','ADJ','JV') AND GLHIST.FASSETID IS NULL AND JC_RPTJRN.JC_ID IS NOT NULL"),
                           {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}),
                    QString());
    // Five columns of the ledger entry go in as arguments, in this order, while the join itself
    // needs only GLHISTID.
    AddRelatedTable(QStringLiteral("JC_RPTJRN"), QString(), QString(),
                    QStringLiteral("(GLHIST.GLHISTID,GLHIST.INVOICEID,GLHIST.SOURCE,GLHIST.TRANSTYPE,GLHIST.SEQ) ON "
                                   "GLHIST.GLHISTID=JC_RPTJRN.JC_GLHISTID"));
    // The prime currency amounts are in the report but hidden, and only the base amounts are
    // totalled below.
    const struct {
        const char* Alias;
        bool Shown;
    } columns[] = {{"GLHIST_GLACCOUNT.GLACCOUNT", true}, {"GLHIST_GLACCOUNT.ACCOUNTNAME", true}, {"JC_RPTJRN.JC_DEBIT", true},
                   {"JC_RPTJRN.JC_CREDIT", true},        {"JC_RPTJRN.JC_PDEBIT", false},          {"JC_RPTJRN.JC_PCREDIT", false},
                   {"GLHIST_DEPTID.DEPTNO", true}};
    for (const auto& c : columns)
        AddUsedColumn(QLatin1String(c.Alias), c.Shown);
    // The date's header exists for the order and never prints.
    AddReportGroup(QStringLiteral("GLHIST.TRANSDATE"), QStringLiteral("ASC"), true, false, false, false, QString(), QString())
        .List("SCRIPTS")
        .AddLine(QStringLiteral("TfrxBand(Sender).Visible := False;"));
    // Orders the documents of a day by source without printing anything. It also keeps documents
    // apart that share a number but come from different sources.
    AddReportGroup(QStringLiteral("JC_RPTJRN.JC_SOURCETYPE"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    // The header repeats the date and source of the groups above it, because neither of those
    // prints a header of its own.
    const TRptNode g =
        AddReportGroup(QStringLiteral("JC_RPTJRN.JC_INVOICE"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    for (const char* alias : {"GLHIST.TRANSDATE", "JC_RPTJRN.JC_SOURCETYPE", "JC_RPTJRN.JC_INVOICE", "JC_RPTJRN.JC_DESC"})
        g.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(alias));
    AddGroupColumnTotal(QStringLiteral("JC_RPTJRN.JC_DEBIT"));
    AddGroupColumnTotal(QStringLiteral("JC_RPTJRN.JC_CREDIT"));
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", true);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

// Query objects and report classes go to separate registries. A new report class has to be added
// to the second list, and any new query object it reads to the first.
void RegisterJobCostingReports()
{
    TRegisterObject::Instance().RegisterClasses(
        {&TNvObjJC_RptList::ClassInfo(), &TNvObjJC_Rpt_Hist::ClassInfo(), &TNvObjJC_RptJrn::ClassInfo()});
    ReportClassRegistry().RegisterReportClasses(
        {&ReportClassOf<TNvxReportJobCostingByItem>(), &ReportClassOf<TNvxReportJobCostingByExpense>(),
         &ReportClassOf<TNvxReportJobCostingByDepartment>(), &ReportClassOf<TNvxReportJobCostingByProject>(),
         &ReportClassOf<TNvxReportJobCostingFinished>(), &ReportClassOf<TNvxReportLineSpacer_JobOrder>(),
         &ReportClassOf<TNvxReportJobCostingJrnDet>(), &ReportClassOf<TNvxReportJobCostingHistSum>(),
         &ReportClassOf<TNvxReportJobCostingHistDet>(), &ReportClassOf<TNvxReportJobCostingList>()});
}
