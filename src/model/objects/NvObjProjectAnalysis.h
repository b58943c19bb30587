/*
 * Declares the table objects behind project surveys, standard-cost adjustments and price analyses.
 * Each property is a member built with its owner and its own name, in order of declaration; the
 * column it stands for is decided later, in DefineFields. Classes that override DefineXML also set
 * their XML tags there. Masters hold their lines in general lists whose line class is chosen in
 * the master's DefineFields, so no master names its line type here.
 */
#pragma once
// Contractor-project analysis: progress surveys of a project's jobs, standard-cost adjustments
// of project costs, work price analysis categories and documents with their material, cost and
// nested-analysis lines, and the material-in-use document.

#include "model/table/NvCustomObject.h"

// One job's progress within a survey; the survey's ID and the line's SEQ together form its key.
class TNvObjProjectSurveyDet : public TNvCustomObjectDetail {
    NV_OBJECT_CLASS(TNvObjProjectSurveyDet)
public:
    using TNvCustomObjectDetail::TNvCustomObjectDetail;
    TNvLUSimpleProjectJobProperty JobId{this, "JobId"};
    TNvCurrencyProperty Progress{this, "Progress"};
    void DefineFields() override;
    void DefineXML() override;
};

// Its lines are TNvObjProjectSurveyDet objects in the inherited Details.
class TNvObjProjectSurvey : public TNvObjectFirstMasterDetail {
    NV_OBJECT_CLASS(TNvObjProjectSurvey)
public:
    using TNvObjectFirstMasterDetail::TNvObjectFirstMasterDetail;
    TNvVarchar30Property SurveyNo{this, "SurveyNo"};
    TNvDateProperty SurveyDate{this, "SurveyDate"};
    TNvVarchar100Property Surveyor{this, "Surveyor"};
    TNvVarchar256Property Description{this, "Description"};
    TNvLUProjectProperty ProjectId{this, "ProjectId"};
    void DefineFields() override;
    void DefineXML() override;
};

// One project cost's standard cost and prices: a plain row under its adjustment's id, told
// apart by its cost.
class TNvObjProjectStandardCostDet : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvObjProjectStandardCostDet)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    // Part of the row key: costs 3 and 5 in adjustment 7 give the rows (7, 3) and (7, 5), while
    // the same cost entered twice in one adjustment would give the same key twice.
    TNvLUProjectCostProperty CostId{this, "CostId"};
    TNvCurrencyProperty StandardCost{this, "StandardCost"};
    TNvCurrencyProperty Price1{this, "Price1"};
    TNvCurrencyProperty Price2{this, "Price2"};
    TNvCurrencyProperty Price3{this, "Price3"};
    TNvCurrencyProperty Price4{this, "Price4"};
    TNvCurrencyProperty Price5{this, "Price5"};
    void DefineFields() override;
};

// The costs themselves are in the lines; this master adds the adjustment's number, its own date
// and a separate effective date.
class TNvObjProjectStandardCost : public TNvObjectFirstMasterDetail {
    NV_OBJECT_CLASS(TNvObjProjectStandardCost)
public:
    using TNvObjectFirstMasterDetail::TNvObjectFirstMasterDetail;
    TNvVarchar30Property StandardNo{this, "StandardNo"};
    TNvDateProperty StandardDate{this, "StandardDate"};
    TNvDateProperty EffectiveDate{this, "EffectiveDate"};
    TNvMemoProperty Description{this, "Description"};
    void DefineFields() override;
};

// Name is both the unique key and the XML key, so two categories must not share one.
class TNvObjWpaCategory : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjWpaCategory)
public:
    using TNvObjectMasterData::TNvObjectMasterData;
    TNvVarchar60Property Name{this, "Name"};
    void DefineFields() override;
    void DefineXML() override;
};

// Unlike the cost and nested-analysis lines, it also keeps a unit ratio beside the quantity and
// unit.
class TNvObjPPAMaterial : public TNvCustomObjectDetail {
    NV_OBJECT_CLASS(TNvObjPPAMaterial)
public:
    using TNvCustomObjectDetail::TNvCustomObjectDetail;
    TNvLUItemProperty ItemNo{this, "ItemNo"};
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvVarchar3Property ItemUnit{this, "ItemUnit"};
    TNvCurrencyProperty UnitRatio{this, "UnitRatio"};
    TNvMemoProperty Memo{this, "Memo"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjPPACost : public TNvCustomObjectDetail {
    NV_OBJECT_CLASS(TNvObjPPACost)
public:
    using TNvCustomObjectDetail::TNvCustomObjectDetail;
    TNvLUProjectCostProperty CostId{this, "CostId"};
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvVarchar3Property CostUnit{this, "CostUnit"};
    TNvVarchar125Property Memo{this, "Memo"};
    void DefineFields() override;
    void DefineXML() override;
};

// Places one price analysis inside another: the line's key says which analysis contains it, PPAId
// which one is contained.
class TNvObjPPAMulti : public TNvCustomObjectDetail {
    NV_OBJECT_CLASS(TNvObjPPAMulti)
public:
    using TNvCustomObjectDetail::TNvCustomObjectDetail;
    TNvLUPPAProperty PPAId{this, "PPAId"};
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvVarchar125Property Memo{this, "Memo"};
    TNvVarchar3Property MultiUnit{this, "MultiUnit"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjProjectPriceAnalysis : public TNvObjectFirstMasterDetail {
    NV_OBJECT_CLASS(TNvObjProjectPriceAnalysis)
public:
    using TNvObjectFirstMasterDetail::TNvObjectFirstMasterDetail;
    // Beside these two lists, the inherited Details holds the material lines; all three get their
    // line class and owner in DefineFields.
    TNvObjDetailsTable DetailsCost{this, "DetailsCost"};
    TNvObjDetailsTable DetailsMulti{this, "DetailsMulti"};
    TNvVarchar30Property AnalysisNo{this, "AnalysisNo"};
    TNvLUPPACategoryProp PPACategoryId{this, "PPACategoryId"};
    TNvVarchar256Property Description{this, "Description"};
    TNvBooleanProperty Suspended{this, "Suspended"};
    TNvVarchar100Property Estimator{this, "Estimator"};
    TNvVarchar500Property Notes{this, "Notes"};
    void DefineFields() override;
    void DefineXML() override;
};

// Stands alone without lines, and sets no XML tags of its own.
class TNvObjMatInUsed : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjMatInUsed)
public:
    using TNvObjectMasterData::TNvObjectMasterData;
    TNvVarchar30Property UsedNo{this, "UsedNo"};
    TNvDateProperty UsedDate{this, "UsedDate"};
    TNvVarchar125Property Description{this, "Description"};
    TNvLUProjectProperty ProjectId{this, "ProjectId"};
    TNvLUWareHSProperty WarehouseId{this, "WarehouseId"};
    TNvLUGLAccntProperty PdpAccount{this, "PdpAccount"};
    TNvIntegerProperty GLHistId{this, "GLHistId"};
    void DefineFields() override;
};
