#include "model/objects/NvObjBranchCodes.h"
#include "model/objects/NvObjDefine.h"

NV_IMPLEMENT_CLASS(TNvObjBranchCodes, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjBranchCodes>,
                   { info.SetXMLName(QStringLiteral("BRANCHCODES")); })

void TNvObjBranchCodes::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("BRANCHCODES"));
    // The branch table has no transaction columns, and its key is the branch id itself.
    SetUseTransactionFields(false);
    SetKeyField(QStringLiteral("BRANCHCODEID"));
    NvDefineColumns({{&BranchCode, "BRANCHCODE", "Branch ID"},
                     {&BranchName, "BRANCHNAME", "Branch Name"},
                     {&IsNative, "ISNATIVE", nullptr}});
    UniqueKeys().Add(&BranchCode);
}

void TNvObjBranchCodes::DefineXML()
{
    TNvCustomObjectTable::DefineXML();
    NvDefineTags({{&Id, "BRANCHCODEID"}, {&BranchCode, "BRANCHCODE", true}, {&BranchName, "BRANCHNAME"}, {&IsNative, "ISNATIVE"}});
    // The branch code is written from the start.
    BranchCode.GetXMLProperty().MarkRead();
}
