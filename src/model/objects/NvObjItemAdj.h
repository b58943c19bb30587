#pragma once
// Inventory adjustments with their lines, and material standard costs with their lines and
// the last-budget-cost view.

#include "model/objects/NvObjDetailItem.h"

class TNvObjItemAdjDet : public TNvObjDetailItem {
    NV_OBJECT_CLASS(TNvObjItemAdjDet)
public:
    using TNvObjDetailItem::TNvObjDetailItem;
    TNvCurrencyProperty NewQTY{this, "NewQTY"};
    TNvCurrencyProperty CurrencyQTY{this, "CurrencyQTY"};
    TNvCurrencyProperty QtyDifference{this, "QtyDifference"};
    TNvCurrencyProperty CurrentValue{this, "CurrentValue"};
    TNvCurrencyProperty NewValue{this, "NewValue"};
    TNvCurrencyProperty ValueDifference{this, "ValueDifference"};
    TNvIntegerProperty ItemHistID{this, "ItemHistID"};
    TNvLUDepartmentProperty DeptID{this, "DeptID"};
    TNvLUProjectProperty ProjectID{this, "ProjectID"};
    TNvCurrencyProperty Allocated{this, "Allocated"};
    TNvCurrencyProperty QtyControl{this, "QtyControl"};
    TNvCurrencyProperty QtyDifferentRatio{this, "QtyDifferentRatio"};
    TNvLUWareHSProperty WarehouseID{this, "WarehouseID"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjItemAdj : public TNvObjectMasterDetail {
    NV_OBJECT_CLASS(TNvObjItemAdj)
public:
    using TNvObjectMasterDetail::TNvObjectMasterDetail;
    TNvLUGLAccntProperty AdjAccount{this, "AdjAccount"};
    TNvDateProperty AdjDate{this, "AdjDate"};
    TNvBooleanProperty AdjCheck{this, "AdjCheck"};
    TNvVarchar2000Property Description{this, "Description"};
    TNvCurrencyProperty TotalValue{this, "TotalValue"};
    TNvLUWareHSProperty WarehouseID{this, "WarehouseID"};
    TNvVarchar30Property Locked_By{this, "Locked_By"};
    TNvDateProperty Locked_Time{this, "Locked_Time"};
    void DefineFields() override;
    void DefineXML() override;
};

// One material's new costs: a plain row under its adjustment's id, told apart by its item.
class TNvObjMaterialStdCostDet : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvObjMaterialStdCostDet)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvLUItemProperty ItemNo{this, "ItemNo"};
    TNvCurrencyProperty StandardCost{this, "StandardCost"};
    TNvCurrencyProperty Price1{this, "Price1"};
    TNvCurrencyProperty Price2{this, "Price2"};
    TNvCurrencyProperty Price3{this, "Price3"};
    TNvCurrencyProperty Price4{this, "Price4"};
    TNvCurrencyProperty Price5{this, "Price5"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjLastStdCostDet : public TNvObjMaterialStdCostDet {
    NV_OBJECT_CLASS(TNvObjLastStdCostDet)
public:
    using TNvObjMaterialStdCostDet::TNvObjMaterialStdCostDet;
    void DefineFields() override;
};

class TNvObjMaterialStandardCost : public TNvObjectFirstMasterDetail {
    NV_OBJECT_CLASS(TNvObjMaterialStandardCost)
public:
    using TNvObjectFirstMasterDetail::TNvObjectFirstMasterDetail;
    TNvVarchar30Property StandardNo{this, "StandardNo"};
    TNvDateProperty StandardDate{this, "StandardDate"};
    TNvDateProperty EffectiveDate{this, "EffectiveDate"};
    TNvVarchar256Property Description{this, "Description"};
    void DefineFields() override;
    void DefineXML() override;
};
