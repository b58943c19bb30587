#pragma once
// One default account of the company under its fixed role name. The table has no id column:
// a row is addressed by its name.

#include "model/table/NvCustomObject.h"

class TNvObjDefAccnt : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvObjDefAccnt)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvVarchar40Property Name{this, "Name"};
    TNvLUGLAccntProperty GLAccountID{this, "GLAccountID"};
    void DefineFields() override;
    void DefineXML() override;
};
