#include "model/objects/NvObjTermopmt.h"
#include "model/objects/NvObjDefine.h"

NV_IMPLEMENT_CLASS(TNvObjTermopmt, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjTermopmt>, {
    info.SetXMLName(QStringLiteral("TERM")).SetModuleCode(QStringLiteral("AC")).SetDocumentCode(QStringLiteral("TRM"));
})

void TNvObjTermopmt::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("TERMOPMT"));
    SetKeyField(QStringLiteral("TERMID"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&DiscPC, "DISCPC", "Discount"},
                     {&DiscDays, "DISCDAYS", "Disc. Days"},
                     {&NetDays, "NETDAYS", "Net Days"},
                     {&TermName, "TERMNAME", "Name", 120},
                     {&COD, "COD", nullptr},
                     {&TermMemo, "TERMMEMO", "Description", 140}});
    UniqueKeys().Add(&TermName);
}

void TNvObjTermopmt::DefineXML()
{
    TNvObjectMasterData::DefineXML();
    NvDefineTags({{&Id, "TERMID"},
                  {&DiscPC, "DISCPC"},
                  {&DiscDays, "DISCDAYS"},
                  {&NetDays, "NETDAYS"},
                  {&TermName, "TERMNAME", true},
                  {&COD, "COD"},
                  {&TermMemo, "TERMMEMO"}});
}
