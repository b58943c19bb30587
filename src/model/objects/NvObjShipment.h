#pragma once
// Ship-via names; a new one draws its id from GETSHIPMENTID.

#include "model/table/NvCustomObject.h"

class TNvObjShipment : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjShipment)
public:
    TNvObjShipment();
    TNvVarchar50Property Name{this, "Name"};
    void DefineFields() override;
    void DefineXML() override;
};
