#pragma once
// Departments (a tree under a root row) and the variant that offers only number and name.

#include "model/table/NvCustomObject.h"

class TNvObjDepartment : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjDepartment)
public:
    using TNvObjectMasterData::TNvObjectMasterData;
    TNvVarchar30Property DeptNo{this, "DeptNo"};
    TNvVarchar60Property DeptName{this, "DeptName"};
    TNvLUSimpleDepartmentProperty SubDeptID{this, "SubDeptID"};
    TNvIntegerProperty IndentLevel{this, "IndentLevel"};
    TNvLUSimpleDepartmentProperty ParentDeptID{this, "ParentDeptID"};
    TNvBooleanProperty Suspended{this, "Suspended"};
    TNvMemoProperty Description{this, "Description"};
    TNvBooleanProperty IsSubDept{this, "IsSubDept"};
    TNvVarchar60Property ContactName{this, "ContactName"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjSimpleDepartment : public TNvObjDepartment {
    NV_OBJECT_CLASS(TNvObjSimpleDepartment)
public:
    using TNvObjDepartment::TNvObjDepartment;
    void DefineFields() override;
};
