/*
 * Describes the result sets of the project procedures to the report generator, so that reports can
 * select from them as if they were tables. Every DefineFields follows the same path: the base
 * class first, then the procedure's name as table name, the key column, and one PrjRptColumns call
 * that ties the properties to result columns. Visibility and the wording of coded values are set
 * after that call. Captions are fetched while DefineFields runs, so an object keeps the wording
 * that was current then. No query runs here; the objects share no state, only the helper and the
 * caption texts.
 */
#include "reports/projects/ProjectReportObjects.h"

#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "core/PreferenceData.h"
#include "reports/projects/ProjectReportText.h"

namespace PrjTxt = ProjectReportText;

// Each line supplies the class information behind one NV_OBJECT_CLASS declaration: the parent's
// class information and a factory for creating the object by class. A new query object needs a
// line here besides its DefineFields. The place among the registered objects is not decided by the
// order of these lines but in RegisterProjectQueryObjects.
NV_IMPLEMENT_CLASS(TNvObjPROJECT_INDENT, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjPROJECT_INDENT>, {})
NV_IMPLEMENT_CLASS(TNvObjIsChildProject, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjIsChildProject>, {})
NV_IMPLEMENT_CLASS(TNvObjParent_Project, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjParent_Project>, {})
NV_IMPLEMENT_CLASS(TNvObjView_ProjectJob, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjView_ProjectJob>, {})
NV_IMPLEMENT_CLASS(TNvObjGetProgressJob, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGetProgressJob>, {})
NV_IMPLEMENT_CLASS(TNvObjView_ProjectBudget, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjView_ProjectBudget>, {})
NV_IMPLEMENT_CLASS(TNvObjGETOTHERPROGRESSSURVEY, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGETOTHERPROGRESSSURVEY>, {})
NV_IMPLEMENT_CLASS(TNvObjView_MatInUsed, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjView_MatInUsed>, {})
NV_IMPLEMENT_CLASS(TNvObjViewProjectJobDetailRAP, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjViewProjectJobDetailRAP>, {})
NV_IMPLEMENT_CLASS(TNvObjViewProjectJobDetail, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjViewProjectJobDetail>, {})
NV_IMPLEMENT_CLASS(TNvObjVIEW_PROJECTCONTROL_ITEM, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjVIEW_PROJECTCONTROL_ITEM>, {})
NV_IMPLEMENT_CLASS(TNvObjGET_PROJECTCONTROL, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGET_PROJECTCONTROL>, {})
NV_IMPLEMENT_CLASS(TNvObjGetProjectOverview, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGetProjectOverview>, {})
NV_IMPLEMENT_CLASS(TNvObjView_ProjectJobItem, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjView_ProjectJobItem>, {})
NV_IMPLEMENT_CLASS(TNvObjViewProjectBudgetItem, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjViewProjectBudgetItem>, {})
NV_IMPLEMENT_CLASS(TNvObjGetLastCostByProjectJob, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGetLastCostByProjectJob>, {})
NV_IMPLEMENT_CLASS(TNvObjView_ProjectPriceAnalysis, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjView_ProjectPriceAnalysis>, {})

namespace {

// Column name, caption (empty: no report column) and width of the listed properties.
struct PrjRptColumn {
    // Points into the object being defined and is not owned; the list that holds it lasts only for
    // the PrjRptColumns call.
    TNvObjectProperty* Prop;
    // The column as the procedure returns it, which can differ from the property's name:
    // OtherProgress reads LASTPROGRESS, and DetailUnit reads UNIT in two classes but DETAILUNIT in
    // a third.
    const char* Column;
    QString Caption;
    // Used when an entry stops after its caption. In VIEW_PROJECTBUDGET, for example, ITEMCOSTNO
    // asks for 120 while QUANTITY gives no width and gets 80.
    int Width = 80;
};

// Writes name, caption and width into the properties and touches nothing else, so visibility and
// coded values remain the caller's business. An entry without a caption still gets its field name,
// which keeps the column known to the object although no report offers it.
void PrjRptColumns(std::initializer_list<PrjRptColumn> columns)
{
    // The entries are const, but the property behind the pointer is not, so it can be changed
    // through them.
    for (const PrjRptColumn& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption);
        c.Prop->SetDisplayWidth(c.Width);
    }
}

} // namespace

// ProjectId has no caption and so never becomes a report column, while the indented number has one
// and is merely hidden. A report can therefore turn the number on, but not the id.
void TNvObjPROJECT_INDENT::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("PROJECT_INDENT"));
    SetKeyField(QStringLiteral("PROJECTID"));
    PrjRptColumns({{&ProjectId, "PROJECTID", QString()}, {&ProjectNo_Indent, "PROJECTNO_INDENT", PrjTxt::CAP_PROJECTNO_INDENT.Text()}});
    // Only the reports that add it themselves show it.
    ProjectNo_Indent.SetVisible(false);
}

// The count is hidden in the same way as the indented number above: it keeps its caption, so a
// report that wants it only has to make it visible.
void TNvObjIsChildProject::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("ISCHILDPROJECT"));
    SetKeyField(QStringLiteral("PROJECTID"));
    PrjRptColumns({{&ProjectId, "PROJECTID", QString()}, {&ChildCount, "CHILDCOUNT", PrjTxt::CAP_IS_CHILD.Text()}});
    ChildCount.SetVisible(false);
}

// Only the first parent's number is hidden here; the indented text and the child count keep the
// visibility they had.
void TNvObjParent_Project::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("PARENT_PROJECT"));
    // The key is given by column name alone; this class declares no property for PROJECTID.
    SetKeyField(QStringLiteral("PROJECTID"));
    PrjRptColumns({{&FirstProjectNo, "FIRSTPROJECTNO", PrjTxt::CAP_FIRST_PARENT.Text()},
                   {&Project_Indent, "PROJECT_INDENT", PrjTxt::CAP_ITEM_NO_INDENT.Text()},
                   {&CountChild, "COUNTCHILD", PrjTxt::CAP_COUNT_CHILD.Text()}});
    FirstProjectNo.SetVisible(false);
}

// The key is the job, not the view line, so ViewNo is an ordinary column here. ProjectId is bound
// without a caption because the project is not offered as a column of the job view.
void TNvObjView_ProjectJob::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_PROJECTJOB"));
    SetKeyField(QStringLiteral("JOBID"));
    PrjRptColumns({{&ViewNo, "VIEWNO", PrjTxt::CAP_VIEW_NO.Text()},
                   {&JobId, "JOBID", PrjTxt::CAP_JOB_ID.Text()},
                   {&ViewType, "VIEWTYPE", PrjTxt::CAP_VIEW_TYPE.Text()},
                   {&ProjectId, "PROJECTID", QString()}});
}

// Three progress figures stand side by side for one job, and only their captions tell them apart:
// ProgressPC is shown as the survey progress, ProgressRAB as the RAB progress, and Progress as
// plain progress.
void TNvObjGetProgressJob::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GETPROGRESSJOB"));
    SetKeyField(QStringLiteral("JOBID"));
    PrjRptColumns({{&JobId, "JOBID", PrjTxt::CAP_JOB_ID.Text()},
                   {&ProgressPC, "PROGRESSPC", PrjTxt::CAP_SURVEY_PROGRESS.Text()},
                   {&ProgressRAB, "PROGRESSRAB", PrjTxt::CAP_RAB_PROGRESS.Text()},
                   {&Progress, "PROGRESS", PrjTxt::CAP_PROGRESS.Text()}});
}

void TNvObjView_ProjectBudget::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_PROJECTBUDGET"));
    // The key names the project, not the line: all budget lines of one project carry the same
    // value, so it cannot be used to tell two lines apart.
    SetKeyField(QStringLiteral("PROJECTID"));
    PrjRptColumns({{&ProjectId, "PROJECTID", PrjTxt::CAP_PROJECT_ID.Text()},
                   {&ItemCostNo, "ITEMCOSTNO", PrjTxt::CAP_ITEM_COST_NO.Text(), 120},
                   {&Description, "DESCRIPTION", PrjTxt::CAP_DESCRIPTION.Text(), 150},
                   {&Quantity, "QUANTITY", PrjTxt::CAP_QUANTITY.Text()},
                   {&Unit, "UNIT", PrjTxt::CAP_UNIT.Text(), 50},
                   {&StandardCost, "STANDARDCOST", PrjTxt::CAP_STD_BUDGET.Text(), 100},
                   {&TotalCost, "TOTALCOST", PrjTxt::CAP_TOT_BUDGET.Text(), 100},
                   {&UnitRatio, "UNITRATIO", PrjTxt::CAP_UNIT_RATIO.Text()},
                   {&BudgetType, "BUDGETTYPE", PrjTxt::CAP_BUDGET_TYPE.Text()},
                   {&DetailType, "DETAILTYPE", PrjTxt::CAP_DETAIL_TYPE.Text()}});
    // Codes and texts are paired by position, so both lists must keep the same length and order: 0
    // prints as material and 1 as cost. The numbering belongs to this procedure; other objects
    // below use 1 for material.
    NvSetCoded(DetailType, {QStringLiteral("0"), QStringLiteral("1")}, {PrjTxt::CAP_MATERIAL.Text(), PrjTxt::CAP_COST.Text()});
}

// The property is called OtherProgress but reads LASTPROGRESS; a query that names the column must
// use the latter.
void TNvObjGETOTHERPROGRESSSURVEY::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GETOTHERPROGRESSSURVEY"));
    SetKeyField(QStringLiteral("JOBID"));
    PrjRptColumns({{&JobId, "JOBID", PrjTxt::CAP_JOB_ID.Text()},
                   {&SurveyId, "SURVEYID", PrjTxt::CAP_SURVEY_ID.Text()},
                   {&OtherProgress, "LASTPROGRESS", PrjTxt::CAP_LAST_PROGRESS.Text(), 100}});
}

// The key is the document, which its material and cost lines share; Seq is the column that numbers
// the lines.
void TNvObjView_MatInUsed::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_MATINUSED"));
    SetKeyField(QStringLiteral("USEDID"));
    // May be null, which the caption choice below treats like a company without control
    // quantities. The preference is read when the fields are defined, so a later change does not
    // reach an object already set up.
    const TPreferenceData* preferences = GetPreferenceData();
    PrjRptColumns({{&UsedId, "USEDID", PrjTxt::CAP_USED_ID.Text()},
                   {&Seq, "SEQ", PrjTxt::CAP_SEQ.Text()},
                   {&ItemCostNo, "ITEMCOSTNO", PrjTxt::CAP_ITEM_COST_NO.Text(), 100},
                   {&Description, "DESCRIPTION", PrjTxt::CAP_DESCRIPTION.Text(), 150},
                   {&Quantity, "QUANTITY", PrjTxt::CAP_QUANTITY.Text(), 100},
                   {&Unitratio, "UNITRATIO", PrjTxt::CAP_UNIT_RATIO.Text()},
                   {&DetailUnit, "UNIT", PrjTxt::CAP_UNIT.Text(), 50},
                   {&StandardCost, "STANDARDCOST", PrjTxt::CAP_STANDARD_COST.Text(), 100},
                   {&WarehouseId, "WAREHOUSEID", PrjTxt::CAP_WAREHOUSE_ID.Text()},
                   {&Notes, "NOTES", PrjTxt::CAP_NOTES.Text()},
                   // the control quantity is a column only where the company keeps one
                   {&QtyControl, "QTYCONTROL",
                    preferences && preferences->ControlQtyMeasurement ? PrjTxt::CAP_QTY_CONTROL.Text() : QString()},
                   {&ExpenseAccount, "EXPENSEACCOUNT", PrjTxt::CAP_EXPENSE_ACCOUNT.Text()},
                   {&PrepaidAccount, "PREPAIDACCOUNT", PrjTxt::CAP_PREPAID_ACCOUNT.Text()},
                   {&DetailType, "DETAILTYPE", PrjTxt::CAP_DETAIL_TYPE.Text()}});
    NvSetCoded(DetailType, {QStringLiteral("0"), QStringLiteral("1")}, {PrjTxt::CAP_MATERIAL.Text(), PrjTxt::CAP_COST.Text()});
}

// Lines carry both a cost and a price per unit, which the analysis printout needs for its two
// totals. DetailUnit reads the column UNIT.
void TNvObjView_ProjectPriceAnalysis::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_PROJECTPRICEANALYSIS"));
    SetKeyField(QStringLiteral("PPAID"));
    PrjRptColumns({{&PPAID, "PPAID", PrjTxt::CAP_ID.Text()},
                   {&Seq, "SEQ", PrjTxt::CAP_SEQ.Text()},
                   {&ItemCostNo, "ITEMCOSTNO", PrjTxt::CAP_ITEM_COST_NO.Text(), 100},
                   {&Description, "DESCRIPTION", PrjTxt::CAP_DESCRIPTION.Text(), 130},
                   {&Memo, "MEMO", PrjTxt::CAP_MEMO.Text()},
                   {&DetailUnit, "UNIT", PrjTxt::CAP_UNIT.Text(), 40},
                   {&Quantity, "QUANTITY", PrjTxt::CAP_QUANTITY.Text(), 100},
                   {&UnitRatio, "UNITRATIO", PrjTxt::CAP_UNIT_RATIO.Text()},
                   {&StandardCost, "STANDARDCOST", PrjTxt::CAP_STANDARD_COST.Text(), 100},
                   {&StandardPrice, "STANDARDPRICE", PrjTxt::CAP_STANDARD_PRICE.Text(), 100},
                   {&DetailType, "DETAILTYPE", PrjTxt::CAP_DETAIL_TYPE.Text()}});
    // The codes are shifted by one against the budget and material-in-use objects, because 0
    // stands for a sub-analysis here: 1 is material and 2 is cost. Copying the two-entry list from
    // those objects would print materials as costs.
    NvSetCoded(DetailType, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")},
               {PrjTxt::WPA_TITLE.Text(), PrjTxt::CAP_MATERIAL.Text(), PrjTxt::CAP_COST.Text()});
}

// The budget-side counterpart of the job detail below: one unit amount (BUDGET) and one total
// (TOTALBUDGET), where the other has a pair of each. MultiNo and MultiDescription are captioned as
// the work price analysis a line belongs to.
void TNvObjViewProjectJobDetailRAP::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEWPROJECTJOBDETAILRAP"));
    SetKeyField(QStringLiteral("JOBID"));
    PrjRptColumns({{&JobId, "JOBID", QString()},
                   {&ItemCostNo, "ITEMCOSTNO", PrjTxt::CAP_ITEM_COST_NO.Text()},
                   {&Description, "DESCRIPTION", PrjTxt::CAP_DESCRIPTION.Text()},
                   {&Unit, "UNIT", PrjTxt::CAP_UNIT.Text(), 50},
                   {&Quantity, "QUANTITY", PrjTxt::CAP_QUANTITY.Text(), 90},
                   {&Budget, "BUDGET", PrjTxt::CAP_BUDGET.Text(), 100},
                   {&MultiNo, "MULTINO", PrjTxt::CAP_WPA_NO.Text()},
                   {&MultiDescription, "MULTIDESCRIPTION", PrjTxt::CAP_WPA_DESC.Text()},
                   {&DetailType, "DETAILTYPE", PrjTxt::CAP_DETAIL_TYPE.Text()},
                   {&TotalBudget, "TOTALBUDGET", PrjTxt::CAP_TOTAL.Text(), 100}});
    // Codes start at 1 here, and 0 has no text: 1 is material, 2 is cost, as in the price analysis
    // but without its sub-analysis entry.
    NvSetCoded(DetailType, {QStringLiteral("1"), QStringLiteral("2")}, {PrjTxt::CAP_MATERIAL.Text(), PrjTxt::CAP_COST.Text()});
}

// Carries two price sets per line: StandardPrice with TotalStandard, captioned as the real price
// and total, and Price with TotalPrice. Quantity is likewise captioned as the real volume, unlike
// in the budget version above, so the two objects' captions are not interchangeable.
void TNvObjViewProjectJobDetail::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEWPROJECTJOBDETAIL"));
    SetKeyField(QStringLiteral("JOBID"));
    PrjRptColumns({{&JobId, "JOBID", QString()},
                   {&ItemCostNo, "ITEMCOSTNO", PrjTxt::CAP_ITEM_COST_NO.Text()},
                   {&Description, "DESCRIPTION", PrjTxt::CAP_DESCRIPTION.Text()},
                   {&Unit, "UNIT", PrjTxt::CAP_UNIT.Text(), 50},
                   {&Quantity, "QUANTITY", PrjTxt::CAP_REAL_VOL.Text(), 90},
                   {&StandardPrice, "STANDARDPRICE", PrjTxt::CAP_REAL_PRICE.Text(), 100},
                   {&Price, "PRICE", PrjTxt::CAP_PRICE.Text(), 100},
                   {&MultiNo, "MULTINO", PrjTxt::CAP_WPA_NO.Text()},
                   {&MultiDescription, "MULTIDESCRIPTION", PrjTxt::CAP_WPA_DESC.Text()},
                   {&DetailType, "DETAILTYPE", PrjTxt::CAP_DETAIL_TYPE.Text()},
                   {&TotalStandard, "TOTALSTANDARD", PrjTxt::CAP_REAL_TOTAL.Text(), 100},
                   {&TotalPrice, "TOTALPRICE", PrjTxt::CAP_PRICE_TOTAL.Text(), 100}});
    NvSetCoded(DetailType, {QStringLiteral("1"), QStringLiteral("2")}, {PrjTxt::CAP_MATERIAL.Text(), PrjTxt::CAP_COST.Text()});
}

// Job and item have no caption, so only the quantity and the price total can become columns. These
// are the two figures the budget-by-job report prints as a pair for each picked job; both are 120
// wide.
void TNvObjView_ProjectJobItem::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_PROJECTJOBITEM"));
    SetKeyField(QStringLiteral("JOBID"));
    PrjRptColumns({{&JobId, "JOBID", QString()},
                   {&ItemNo, "ITEMNO", QString()},
                   {&QuantityView, "QUANTITYVIEW", PrjTxt::CAP_QUANTITY.Text(), 120},
                   {&PriceTotalView, "PRICETOTALVIEW", PrjTxt::CAP_TOTAL_PRICE.Text(), 120}});
}

// Only the item is described; quantities and costs for it come from the job-item and last-cost
// objects.
void TNvObjViewProjectBudgetItem::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEWPROJECTBUDGETITEM"));
    SetKeyField(QStringLiteral("ITEMNO"));
    PrjRptColumns({{&ItemNo, "ITEMNO", PrjTxt::CAP_ITEM.Text()}});
}

void TNvObjGetLastCostByProjectJob::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GETLASTCOSTBYPROJECTJOB"));
    // Names the item as key although the object describes nothing but the cost; the item is known
    // to the report from the budget items.
    SetKeyField(QStringLiteral("ITEMNO"));
    PrjRptColumns({{&LastCost, "LASTCOST", PrjTxt::CAP_LAST_COST.Text()}});
}

// Supplies the budget side of the control report, while GET_PROJECTCONTROL supplies what was
// realised. Both carry the project and the item or cost number, but ProjectId has a caption only
// in the other object.
void TNvObjVIEW_PROJECTCONTROL_ITEM::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_PROJECTCONTROL_ITEM"));
    SetKeyField(QStringLiteral("PROJECTID"));
    PrjRptColumns({{&ProjectId, "PROJECTID", QString()},
                   {&ItemCostNo, "ITEMCOSTNO", PrjTxt::CAP_ITEMCOST_NO.Text()},
                   {&CostId, "COSTID", PrjTxt::CAP_COST.Text()},
                   {&JobId, "JOBID", PrjTxt::CAP_JOB.Text()},
                   {&DetailDescription, "DETAILDESCRIPTION", PrjTxt::CAP_DESCRIPTION.Text(), 100},
                   {&TotalQuantity, "TOTALQUANTITY", PrjTxt::CAP_QTY_BUDGET.Text()},
                   {&totalStandardCost, "TOTALSTANDARDCOST", PrjTxt::CAP_COST_BUDGET.Text()},
                   {&DetailUnit, "DETAILUNIT", PrjTxt::CAP_UNIT.Text(), 50},
                   {&UnitRatio, "UNITRATIO", PrjTxt::CAP_RATIO.Text()},
                   {&DetailType, "DETAILTYPE", PrjTxt::CAP_TYPE.Text()}});
    // Three kinds, counted from 0: 0 is material, 1 is cost and 2 is other cost. Code 2 therefore
    // means something different here than in the job details, where it is plain cost.
    NvSetCoded(DetailType, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")},
               {PrjTxt::CAP_MATERIAL.Text(), PrjTxt::CAP_COST.Text(), PrjTxt::CAP_OTHER_COST.Text()});
}

// Ordered, invoiced, used and maximum figures come as a quantity and a cost, whereas requested and
// received goods have a quantity only. A report that pairs the columns has to allow for those two
// gaps.
void TNvObjGET_PROJECTCONTROL::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_PROJECTCONTROL"));
    SetKeyField(QStringLiteral("PROJECTID"));
    PrjRptColumns({{&ProjectId, "PROJECTID", PrjTxt::CAP_PROJECT_ID.Text()},
                   {&ItemCostNo, "ITEMCOSTNO", PrjTxt::CAP_ITEMCOST_NO.Text()},
                   {&RequisitionQty, "REQUISITIONQTY", PrjTxt::CAP_QTY_REQ.Text()},
                   {&POQty, "POQTY", PrjTxt::CAP_QTY_ORDERED.Text()},
                   {&POCost, "POCOST", PrjTxt::CAP_COST_ORDERED.Text()},
                   {&RIQty, "RIQTY", PrjTxt::CAP_QTY_RECEIPT.Text()},
                   {&PIQty, "PIQTY", PrjTxt::CAP_QTY_INVOICED.Text()},
                   {&PICost, "PICOST", PrjTxt::CAP_COST_INVOICED.Text(), 90},
                   {&InUsedQty, "INUSEDQTY", PrjTxt::CAP_QTY_USED.Text()},
                   {&InUsedCost, "INUSEDCOST", PrjTxt::CAP_COST_USED.Text()},
                   {&MaxQty, "MAXQTY", PrjTxt::CAP_MAX_QTY.Text()},
                   {&MaxCost, "MAXCOST", PrjTxt::CAP_MAX_COST.Text()}});
}

// The figures come as rows, not as columns: Description names the figure, Amount holds its value
// and Other is captioned as its unit. A further figure from the procedure thus needs no new
// property here. Description is given 250 because it carries the line's whole label.
void TNvObjGetProjectOverview::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GETPROJECTOVERVIEW"));
    SetKeyField(QStringLiteral("PROJECTID"));
    PrjRptColumns({{&ProjectId, "PROJECTID", PrjTxt::CAP_PROJECT_ID.Text()},
                   {&Description, "DESCRIPTION", PrjTxt::CAP_DESCRIPTION.Text(), 250},
                   {&Amount, "AMOUNT", PrjTxt::CAP_AMOUNT.Text(), 100},
                   {&Other, "OTHER", PrjTxt::CAP_UNIT.Text()},
                   {&Seq, "SEQ", PrjTxt::CAP_SEQ.Text()}});
}
