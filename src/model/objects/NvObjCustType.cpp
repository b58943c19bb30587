#include "model/objects/NvObjCustType.h"
#include "model/objects/NvObjDefine.h"
#include "model/table/NvPK.h"

NV_IMPLEMENT_CLASS(TNvObjCustType, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjCustType>, {
    info.SetXMLName(QStringLiteral("CUSTOMERTYPE"))
        .SetModuleCode(QStringLiteral("AC"))
        .SetDocumentCode(QStringLiteral("CST"))
        .SetTransactionType(35);
})

TNvObjCustType::TNvObjCustType() { SetKeyProcedure(NvNew<TNvSproc_GETCUSTYPEID>()); }

void TNvObjCustType::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("CUSTTYPE"));
    SetKeyField(QStringLiteral("CUSTOMERTYPEID"));
    NvDefineColumns({{&TypeName, "TYPENAME", "Name", 100}});
    NvSetListSource(TypeName, QStringLiteral("TYPENAME"), QStringLiteral("TYPENAME"), QStringLiteral("CUSTTYPE"));
    UniqueKeys().Add(&TypeName);
}

void TNvObjCustType::DefineXML()
{
    TNvObjectMasterData::DefineXML();
    SetTransactionXML(true);
    NvDefineTags({{&OldTypeName, "OLD_TYPENAME"}, {&TypeName, "TYPENAME", true}});
}
