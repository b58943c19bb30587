#pragma once
// Printed-form templates, the layouts that documents name in their template id.

#include "model/table/NvCustomObject.h"

class TNvObjTemplate : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjTemplate)
public:
    using TNvObjectMasterData::TNvObjectMasterData;
    TNvVarchar40Property TemplateName{this, "TemplateName"};
    void DefineFields() override;
    void DefineXML() override;
};
