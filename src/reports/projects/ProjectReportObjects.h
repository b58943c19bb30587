#pragma once
// The query objects of the project reports: each describes one selectable procedure of the
// company database for the report generator (its name, its key column and the columns a report
// may show, with their captions and widths). The generator finds them in the object registry by
// the procedure's name.

#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"

// PROJECT_INDENT(project): the project's number prepared for the indented tree display.
class TNvObjPROJECT_INDENT : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjPROJECT_INDENT)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUSimpleProjectProperty ProjectId{this, "ProjectId"};
    TNvVarchar300Property ProjectNo_Indent{this, "ProjectNo_Indent"};
    void DefineFields() override;
};

// ISCHILDPROJECT(project): the number of the project's sub-projects (0: none).
class TNvObjIsChildProject : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjIsChildProject)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUSimpleProjectProperty ProjectId{this, "ProjectId"};
    TNvBooleanProperty ChildCount{this, "ChildCount"};
    void DefineFields() override;
};

// PARENT_PROJECT(project number, option): the project's place in the tree.
class TNvObjParent_Project : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjParent_Project)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar30Property FirstProjectNo{this, "FirstProjectNo"};
    TNvVarchar240Property Project_Indent{this, "Project_Indent"};
    TNvIntegerProperty CountChild{this, "CountChild"};
    void DefineFields() override;
};

// VIEW_PROJECTJOB(project, flag, view kind): the lines of a project's job view.
class TNvObjView_ProjectJob : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjView_ProjectJob)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty ViewNo{this, "ViewNo"};
    TNvLUSimpleProjectJobProperty JobId{this, "JobId"};
    TNvIntegerProperty ViewType{this, "ViewType"};
    TNvLUSimpleProjectProperty ProjectId{this, "ProjectId"};
    void DefineFields() override;
};

// GETPROGRESSJOB(survey, job, contract value): a job's progress at one survey.
class TNvObjGetProgressJob : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGetProgressJob)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUSimpleProjectJobProperty JobId{this, "JobId"};
    TNvCurrencyProperty ProgressPC{this, "ProgressPC"};
    TNvCurrencyProperty ProgressRAB{this, "ProgressRAB"};
    TNvCurrencyProperty Progress{this, "Progress"};
    void DefineFields() override;
};

// VIEW_PROJECTBUDGET(project): the budget lines (materials and costs) of a project.
class TNvObjView_ProjectBudget : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjView_ProjectBudget)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUSimpleProjectProperty ProjectId{this, "ProjectId"};
    TNvVarchar30Property ItemCostNo{this, "ItemCostNo"};
    TNvVarchar240Property Description{this, "Description"};
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvVarchar3Property Unit{this, "Unit"};
    TNvCurrencyProperty StandardCost{this, "StandardCost"};
    TNvCurrencyProperty TotalCost{this, "TotalCost"};
    TNvCurrencyProperty UnitRatio{this, "UnitRatio"};
    TNvSmallintProperty BudgetType{this, "BudgetType"};
    TNvSmallintProperty DetailType{this, "DetailType"};
    void DefineFields() override;
};

// GETOTHERPROGRESSSURVEY(job, survey, date): what the project's other surveys recorded of a job.
class TNvObjGETOTHERPROGRESSSURVEY : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGETOTHERPROGRESSSURVEY)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty JobId{this, "JobId"};
    TNvIntegerProperty SurveyId{this, "SurveyId"};
    TNvCurrencyProperty OtherProgress{this, "OtherProgress"};
    void DefineFields() override;
};

// VIEW_MATINUSED(document): the materials and costs of one material-in-use document.
class TNvObjView_MatInUsed : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjView_MatInUsed)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty UsedId{this, "UsedId"};
    TNvIntegerProperty Seq{this, "Seq"};
    TNvVarchar30Property ItemCostNo{this, "ItemCostNo"};
    TNvVarchar240Property Description{this, "Description"};
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvCurrencyProperty Unitratio{this, "Unitratio"};
    TNvVarchar3Property DetailUnit{this, "DetailUnit"};
    TNvCurrencyProperty StandardCost{this, "StandardCost"};
    TNvIntegerProperty WarehouseId{this, "WarehouseId"};
    TNvVarchar125Property Notes{this, "Notes"};
    TNvCurrencyProperty QtyControl{this, "QtyControl"};
    TNvVarchar30Property ExpenseAccount{this, "ExpenseAccount"};
    TNvVarchar30Property PrepaidAccount{this, "PrepaidAccount"};
    TNvSmallintProperty DetailType{this, "DetailType"};
    void DefineFields() override;
};

// VIEW_PROJECTPRICEANALYSIS(analysis): the sub-analyses, materials and costs of one analysis.
class TNvObjView_ProjectPriceAnalysis : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjView_ProjectPriceAnalysis)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty PPAID{this, "PPAID"};
    TNvIntegerProperty Seq{this, "Seq"};
    TNvVarchar30Property ItemCostNo{this, "ItemCostNo"};
    TNvVarchar256Property Description{this, "Description"};
    TNvVarchar240Property Memo{this, "Memo"};
    TNvVarchar3Property DetailUnit{this, "DetailUnit"};
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvCurrencyProperty UnitRatio{this, "UnitRatio"};
    TNvCurrencyProperty StandardCost{this, "StandardCost"};
    TNvCurrencyProperty StandardPrice{this, "StandardPrice"};
    TNvSmallintProperty DetailType{this, "DetailType"};
    void DefineFields() override;
};

// VIEWPROJECTJOBDETAILRAP(project, job, to vendor): a job's details at the budget costs.
class TNvObjViewProjectJobDetailRAP : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjViewProjectJobDetailRAP)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUSimpleProjectJobProperty JobId{this, "JobId"};
    TNvVarchar30Property ItemCostNo{this, "ItemCostNo"};
    TNvVarchar240Property Description{this, "Description"};
    TNvVarchar3Property Unit{this, "Unit"};
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvCurrencyProperty Budget{this, "Budget"};
    TNvVarchar30Property MultiNo{this, "MultiNo"};
    TNvVarchar240Property MultiDescription{this, "MultiDescription"};
    TNvSmallintProperty DetailType{this, "DetailType"};
    TNvCurrencyProperty TotalBudget{this, "TotalBudget"};
    void DefineFields() override;
};

// VIEWPROJECTJOBDETAIL(job, quantity, item and cost factors): a job's details at the RAB prices.
class TNvObjViewProjectJobDetail : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjViewProjectJobDetail)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUSimpleProjectJobProperty JobId{this, "JobId"};
    TNvVarchar30Property ItemCostNo{this, "ItemCostNo"};
    TNvVarchar240Property Description{this, "Description"};
    TNvVarchar3Property Unit{this, "Unit"};
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvCurrencyProperty StandardPrice{this, "StandardPrice"};
    TNvCurrencyProperty Price{this, "Price"};
    TNvVarchar30Property MultiNo{this, "MultiNo"};
    TNvVarchar240Property MultiDescription{this, "MultiDescription"};
    TNvSmallintProperty DetailType{this, "DetailType"};
    TNvCurrencyProperty TotalStandard{this, "TotalStandard"};
    TNvCurrencyProperty TotalPrice{this, "TotalPrice"};
    void DefineFields() override;
};

// VIEW_PROJECTJOBITEM(job, item, last cost, to-vendor flag, budget row's job): the quantity of
// an item one job takes and its price at the last cost.
class TNvObjView_ProjectJobItem : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjView_ProjectJobItem)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty JobId{this, "JobId"};
    TNvVarchar30Property ItemNo{this, "ItemNo"};
    TNvCurrencyProperty QuantityView{this, "QuantityView"};
    TNvCurrencyProperty PriceTotalView{this, "PriceTotalView"};
    void DefineFields() override;
};

// VIEWPROJECTBUDGETITEM(project): the items of a project's material budget; the item is a
// lookup, so a report shows its number and description from the item master.
class TNvObjViewProjectBudgetItem : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjViewProjectBudgetItem)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUItemProperty ItemNo{this, "ItemNo"};
    void DefineFields() override;
};

// GETLASTCOSTBYPROJECTJOB(item, FIFO flag, project, job): the last cost of one unit of an item.
class TNvObjGetLastCostByProjectJob : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGetLastCostByProjectJob)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty LastCost{this, "LastCost"};
    void DefineFields() override;
};

// VIEW_PROJECTCONTROL_ITEM(project): the budget lines of the quantity and cost control.
class TNvObjVIEW_PROJECTCONTROL_ITEM : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjVIEW_PROJECTCONTROL_ITEM)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUSimpleProjectProperty ProjectId{this, "ProjectId"};
    TNvVarchar30Property ItemCostNo{this, "ItemCostNo"};
    TNvIntegerProperty CostId{this, "CostId"};
    TNvIntegerProperty JobId{this, "JobId"};
    TNvVarchar240Property DetailDescription{this, "DetailDescription"};
    TNvCurrencyProperty TotalQuantity{this, "TotalQuantity"};
    TNvCurrencyProperty totalStandardCost{this, "totalStandardCost"};
    TNvVarchar3Property DetailUnit{this, "DetailUnit"};
    TNvCurrencyProperty UnitRatio{this, "UnitRatio"};
    TNvSmallintProperty DetailType{this, "DetailType"};
    void DefineFields() override;
};

// GET_PROJECTCONTROL(project, cost, item or cost number, job, date, unit ratio): what was
// realised of one budget line.
class TNvObjGET_PROJECTCONTROL : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGET_PROJECTCONTROL)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty ProjectId{this, "ProjectId"};
    TNvVarchar30Property ItemCostNo{this, "ItemCostNo"};
    TNvCurrencyProperty RequisitionQty{this, "RequisitionQty"};
    TNvCurrencyProperty POQty{this, "POQty"};
    TNvCurrencyProperty POCost{this, "POCost"};
    TNvCurrencyProperty RIQty{this, "RIQty"};
    TNvCurrencyProperty PIQty{this, "PIQty"};
    TNvCurrencyProperty PICost{this, "PICost"};
    TNvCurrencyProperty InUsedQty{this, "InUsedQty"};
    TNvCurrencyProperty InUsedCost{this, "InUsedCost"};
    TNvCurrencyProperty MaxQty{this, "MaxQty"};
    TNvCurrencyProperty MaxCost{this, "MaxCost"};
    void DefineFields() override;
};

// GETPROJECTOVERVIEW(project, date): a project at a glance.
class TNvObjGetProjectOverview : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGetProjectOverview)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty ProjectId{this, "ProjectId"};
    TNvVarchar240Property Description{this, "Description"};
    TNvCurrencyProperty Amount{this, "Amount"};
    TNvVarchar20Property Other{this, "Other"};
    TNvIntegerProperty Seq{this, "Seq"};
    void DefineFields() override;
};

// These classes are registered in their fixed place among the project reports' objects
// (RegisterProjectQueryObjects).
