#include "model/objects/NvObjDefAccnt.h"
#include "model/objects/NvObjDefine.h"

NV_IMPLEMENT_CLASS(TNvObjDefAccnt, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjDefAccnt>,
                   { info.SetXMLName(QStringLiteral("DEFACCNT")); })

void TNvObjDefAccnt::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("DEFACCNT"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&Name, "NAME", "NAME"}, {&GLAccountID, "GLACCOUNT", nullptr}});
    SetSecondKeyFieldName(Name.FieldName());
    UniqueKeys().Add(&Name);
}

void TNvObjDefAccnt::DefineXML()
{
    TNvCustomObjectTable::DefineXML();
    NvDefineTags({{&Name, "GLACCOUNT", true}, {&GLAccountID, "GLACCOUNTID"}});
}
