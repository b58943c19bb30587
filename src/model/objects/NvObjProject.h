#pragma once
// Projects (general and contractor projects), their jobs with item, cost and analysis lines,
// and the project cost master.

#include "model/table/NvCustomObject.h"

class TNvObjCustomProject : public TNvObjectFirstMasterDetail {
    NV_OBJECT_CLASS(TNvObjCustomProject)
public:
    using TNvObjectFirstMasterDetail::TNvObjectFirstMasterDetail;
    TNvVarchar30Property ProjectNo{this, "ProjectNo"};
    TNvVarchar60Property ProjectName{this, "ProjectName"};
    TNvSmallintProperty TypeOfProject{this, "TypeOfProject"};
    TNvVarchar60Property ContactName{this, "ContactName"};
    TNvVarchar60Property ManagerName{this, "ManagerName"};
    TNvDateProperty StartDate{this, "StartDate"};
    TNvDateProperty FinishedDate{this, "FinishedDate"};
    TNvCurrencyProperty PercentCompleted{this, "PercentCompleted"};
    TNvLUSimpleCustomerProperty LinkedCustomer{this, "LinkedCustomer"};
    TNvLUSimpleProjectProperty SubProjectID{this, "SubProjectID"};
    TNvIntegerProperty IndentLevel{this, "IndentLevel"};
    TNvLUSimpleProjectProperty ParentProjectID{this, "ParentProjectID"};
    TNvBooleanProperty Suspended{this, "Suspended"};
    TNvBooleanProperty Finished{this, "Finished"};
    TNvBooleanProperty SubProject{this, "SubProject"};
    TNvMemoProperty Description{this, "Description"};
    TNvCurrencyProperty Rate{this, "Rate"};
    TNvVarchar60Property ProjectType{this, "ProjectType"};
    TNvVarchar125Property ProjectState{this, "ProjectState"};
    TNvMemoProperty Location{this, "Location"};
    TNvSmallintProperty BillType{this, "BillType"};
    TNvVarchar30Property ContractNo{this, "ContractNo"};
    TNvVarchar30Property SPKNo{this, "SPKNo"};
    TNvLUSimpleGLAccntProperty PDPAccount{this, "PDPAccount"};
    TNvLUSimpleGLAccntProperty PDDAccount{this, "PDDAccount"};
    TNvLUSimpleGLAccntProperty SalesAccount{this, "SalesAccount"};
    TNvLUSimpleGLAccntProperty COGSAccount{this, "COGSAccount"};
    TNvLUSimpleGLAccntProperty VarianceAccount{this, "VarianceAccount"};
    TNvBooleanProperty FixedRAB{this, "FixedRAB"};
    TNvCurrencyProperty ServiceAmount{this, "ServiceAmount"};
    TNvCurrencyProperty RoundedAmount{this, "RoundedAmount"};
    TNvCurrencyProperty OtherAmount{this, "OtherAmount"};
    TNvCurrencyProperty RABAmount{this, "RABAmount"};
    TNvCurrencyProperty ProjectAmount{this, "ProjectAmount"};
    TNvCurrencyProperty AddendumAmount{this, "AddendumAmount"};
    TNvPercentageProperty ServicePC{this, "ServicePC"};
    TNvLUSimpleItemProperty ItemNo{this, "ItemNo"};
    TNvCurrencyProperty BudgetAmount{this, "BudgetAmount"};
    TNvLUSimpleItemProperty ItemVendor{this, "ItemVendor"};
    void DefineFields() override;
};

class TNvObjProject : public TNvObjCustomProject {
    NV_OBJECT_CLASS(TNvObjProject)
public:
    using TNvObjCustomProject::TNvObjCustomProject;
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjSimpleProject : public TNvObjProject {
    NV_OBJECT_CLASS(TNvObjSimpleProject)
public:
    using TNvObjProject::TNvObjProject;
    void DefineFields() override;
};

class TNvObjGeneralProject : public TNvObjCustomProject {
    NV_OBJECT_CLASS(TNvObjGeneralProject)
public:
    using TNvObjCustomProject::TNvObjCustomProject;
    void DefineFields() override;
};

class TNvObjContractorProject : public TNvObjCustomProject {
    NV_OBJECT_CLASS(TNvObjContractorProject)
public:
    using TNvObjCustomProject::TNvObjCustomProject;
    void DefineFields() override;
};

// The lines of a job: items, project costs and price analyses.
class TNvObjProjectJobItem : public TNvCustomObjectDetail {
    NV_OBJECT_CLASS(TNvObjProjectJobItem)
public:
    using TNvCustomObjectDetail::TNvCustomObjectDetail;
    TNvLUItemProperty ItemNo{this, "ItemNo"};
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvVarchar3Property ItemUnit{this, "ItemUnit"};
    TNvCurrencyProperty StandardPrice{this, "StandardPrice"};
    TNvCurrencyProperty UnitRatio{this, "UnitRatio"};
    TNvMemoProperty DetailDescription{this, "DetailDescription"};
    TNvIntegerProperty MultiSeq{this, "MultiSeq"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjProjectJobCost : public TNvCustomObjectDetail {
    NV_OBJECT_CLASS(TNvObjProjectJobCost)
public:
    using TNvCustomObjectDetail::TNvCustomObjectDetail;
    TNvLUProjectCostProperty CostId{this, "CostId"};
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvCurrencyProperty StandardPrice{this, "StandardPrice"};
    TNvVarchar3Property CostUnit{this, "CostUnit"};
    TNvVarchar125Property DetailDescription{this, "DetailDescription"};
    TNvIntegerProperty MultiSeq{this, "MultiSeq"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjProjectJobMulti : public TNvCustomObjectDetail {
    NV_OBJECT_CLASS(TNvObjProjectJobMulti)
public:
    using TNvCustomObjectDetail::TNvCustomObjectDetail;
    TNvVarchar30Property AnalysisNo{this, "AnalysisNo"};
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvVarchar3Property MultiUnit{this, "MultiUnit"};
    TNvCurrencyProperty StandardPrice{this, "StandardPrice"};
    TNvMemoProperty DetailDescription{this, "DetailDescription"};
    void DefineFields() override;
    void DefineXML() override;
};

// One line of a project's budget (a header or a job).
class TNvObjProjectJob : public TNvObjectFirstMasterDetail {
    NV_OBJECT_CLASS(TNvObjProjectJob)
public:
    using TNvObjectFirstMasterDetail::TNvObjectFirstMasterDetail;
    TNvObjDetailsTable DetailsCost{this, "DetailsCost"};
    TNvObjDetailsTable DetailsMulti{this, "DetailsMulti"};
    TNvLUSimpleProjectProperty ProjectId{this, "ProjectId"};
    TNvIntegerProperty LineNo{this, "LineNo"};
    TNvVarchar10Property JobNo{this, "JobNo"};
    TNvMemoProperty Description{this, "Description"};
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvVarchar10Property JobUnit{this, "JobUnit"};
    TNvDateProperty StartDate{this, "StartDate"};
    TNvDateProperty FinishDate{this, "FinishDate"};
    TNvIntegerProperty LineType{this, "LineType"};
    TNvLUSimpleProjectJobProperty TotalId{this, "TotalId"};
    TNvCurrencyProperty FactorQty{this, "FactorQty"};
    TNvCurrencyProperty FactorItem{this, "FactorItem"};
    TNvCurrencyProperty FactorCost{this, "FactorCost"};
    TNvCurrencyProperty ItemPrice{this, "ItemPrice"};
    TNvCurrencyProperty CostPrice{this, "CostPrice"};
    TNvCurrencyProperty RealPrice{this, "RealPrice"};
    TNvCurrencyProperty UnitPrice{this, "UnitPrice"};
    TNvBooleanProperty IsToVendor{this, "IsToVendor"};
    TNvBooleanProperty IsAddendum{this, "IsAddendum"};
    TNvMemoProperty Notes{this, "Notes"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjSimpleProjectJob : public TNvObjProjectJob {
    NV_OBJECT_CLASS(TNvObjSimpleProjectJob)
public:
    using TNvObjProjectJob::TNvObjProjectJob;
    void DefineFields() override;
};

class TNvObjProjectCost : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjProjectCost)
public:
    using TNvObjectMasterData::TNvObjectMasterData;
    TNvVarchar30Property ProjectCostNo{this, "ProjectCostNo"};
    TNvVarchar125Property Description{this, "Description"};
    TNvSmallintProperty CostType{this, "CostType"};
    TNvBooleanProperty Suspended{this, "Suspended"};
    TNvLUGLAccntProperty ExpenseAccount{this, "ExpenseAccount"};
    TNvLUGLAccntProperty PrepaidAccount{this, "PrepaidAccount"};
    TNvCurrencyProperty DefaultPrice{this, "DefaultPrice"};
    TNvCurrencyProperty DefaultCost{this, "DefaultCost"};
    void DefineFields() override;
    void DefineXML() override;
};
