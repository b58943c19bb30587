#pragma once
// The ending of a contractor project (PROJECTENDING): its date, remark, the journal it posted
// and the project.

#include "model/property/NvLookupProperty.h"
#include "model/table/NvCustomObject.h"

class TNvObjProjectEnding : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjProjectEnding)
public:
    using TNvObjectMasterData::TNvObjectMasterData;
    TNvDateProperty EndingDate{this, "EndingDate"};
    TNvVarchar125Property Description{this, "Description"};
    TNvIntegerProperty GLHistId{this, "GLHistId"};
    TNvLUSimpleProjectProperty ProjectId{this, "ProjectId"};
    void DefineFields() override;
};
