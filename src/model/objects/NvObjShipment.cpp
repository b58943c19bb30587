#include "model/objects/NvObjShipment.h"
#include "model/objects/NvObjDefine.h"
#include "model/table/NvPK.h"
#include "rtl/Format.h"

NV_IMPLEMENT_CLASS(TNvObjShipment, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjShipment>, {
    info.SetXMLName(QStringLiteral("SHIPMENT")).SetModuleCode(QStringLiteral("AC")).SetDocumentCode(QStringLiteral("SHP"));
})

TNvObjShipment::TNvObjShipment() { SetKeyProcedure(NvNew<TNvSproc_GETSHIPMENTID>()); }

void TNvObjShipment::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("SHIPMENT"));
    SetKeyField(QStringLiteral("SHIPID"));
    NvDefineColumns({{&Name, "Name", "Name", 150}, {&BranchCodeID, "", nullptr}});
    Name.SetHasValueList(true);
    Name.SetValueListSource(Format(QStringLiteral(";%s;%s;%s;;"), {Name.FieldName(), Name.FieldName(), GetTableName()}));
    UniqueKeys().Add(&Name);
}

void TNvObjShipment::DefineXML()
{
    TNvObjectMasterData::DefineXML();
    NvDefineTags({{&Name, "NAME", true}});
}
