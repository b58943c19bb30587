#pragma once
// One branch of a multi-branch company; every table row names its branch through this class.

#include "model/table/NvCustomObject.h"

class TNvObjBranchCodes : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvObjBranchCodes)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvVarchar10Property BranchCode{this, "BranchCode"};
    TNvVarchar100Property BranchName{this, "BranchName"};
    TNvSmallintProperty IsNative{this, "IsNative"};
    void DefineFields() override;
    void DefineXML() override;
};
