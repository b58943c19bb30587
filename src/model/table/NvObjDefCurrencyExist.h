#pragma once
// Query object telling whether the company's default currency exists.

#include "model/table/NvCustomObject.h"

class TNvObjDef_Currency_Exist : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjDef_Currency_Exist)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    // Source IS_DEF_CURRENCY_EXIST; the single selected column EXIST.
    void DefineFields() override;
};
