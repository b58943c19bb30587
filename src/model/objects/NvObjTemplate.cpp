#include "model/objects/NvObjTemplate.h"
#include "model/objects/NvObjDefine.h"

NV_IMPLEMENT_CLASS(TNvObjTemplate, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjTemplate>,
                   { info.SetXMLName(QStringLiteral("TEMPLATE")); })

void TNvObjTemplate::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("TEMPLATE"));
    SetKeyField(QStringLiteral("TEMPLATEID"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&TemplateName, "NAME", "Template Name", 120}});
    UniqueKeys().Add(&TemplateName);
}

void TNvObjTemplate::DefineXML()
{
    TNvObjectMasterData::DefineXML();
    NvDefineTags({{&Id, "TEMPLATEID"}, {&TemplateName, "NAME", true}});
}
