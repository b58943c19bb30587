/*
 * Maps the ending of a project onto PROJECTENDING, keyed by ID, with its date, description,
 * journal id and project. The base fields are defined first, so the names and captions set here
 * come on top.
 */
#include "model/objects/NvObjProjectEnding.h"

#include "model/objects/NvObjDefine.h"

NV_IMPLEMENT_CLASS(TNvObjProjectEnding, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjProjectEnding>, {})

void TNvObjProjectEnding::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("PROJECTENDING"));
    SetKeyField(QStringLiteral("ID"));
    Id.SetCaption(QStringLiteral("Id"));
    // The table has no branch column.
    NvNoBranchColumn(*this);
    NvDefineColumns({{&EndingDate, "ENDINGDATE", "Date"},
                     {&Description, "DESCRIPTION", "Description", 150},
                     {&GLHistId, "GLHISTID", "Hist Id"},
                     {&ProjectId, "PROJECTID", "Project Id"}});
}
