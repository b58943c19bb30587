#pragma once
// Payment terms.

#include "model/table/NvCustomObject.h"

class TNvObjTermopmt : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjTermopmt)
public:
    using TNvObjectMasterData::TNvObjectMasterData;
    TNvPercentageProperty DiscPC{this, "DiscPC"};
    TNvSmallintProperty DiscDays{this, "DiscDays"};
    TNvSmallintProperty NetDays{this, "NetDays"};
    TNvStringProperty TermName{this, "TermName"};
    TNvBooleanProperty COD{this, "COD"};
    TNvMemoProperty TermMemo{this, "TermMemo"};
    void DefineFields() override;
    void DefineXML() override;
};
