#pragma once
// Customer types; a new type draws its id from GETCUSTYPEID.

#include "model/table/NvCustomObject.h"

class TNvObjCustType : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjCustType)
public:
    TNvObjCustType();
    TNvName40Property OldTypeName{this, "OldTypeName"};
    TNvName40Property TypeName{this, "TypeName"};
    void DefineFields() override;
    void DefineXML() override;
};
