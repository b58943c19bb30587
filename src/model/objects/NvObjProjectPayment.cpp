/*
 * Maps a project's billing terms onto PROJECTPAYMENT, where ID names the project and SEQ tells its
 * terms apart.
 */
#include "model/objects/NvObjProjectPayment.h"

#include "model/objects/NvObjDefine.h"

NV_IMPLEMENT_CLASS(TNvObjProjectPayment, &TNvCustomObjectDetail::ClassInfo(), &NvFactory<TNvObjProjectPayment>, {})

void TNvObjProjectPayment::DefineFields()
{
    TNvCustomObjectDetail::DefineFields();
    SetTableName(QStringLiteral("PROJECTPAYMENT"));
    SetKeyField(QStringLiteral("ID"));
    Id.SetCaption(QString());
    Seq.SetFieldName(QStringLiteral("SEQ"));
    // Needs the field name set just above; terms 1 and 2 of project 12 become (12, 1) and (12, 2).
    SetSecondKeyFieldName(Seq.FieldName());
    NvNoBranchColumn(*this);
    NvDefineColumns({{&Seq, nullptr, "Seq"},
                     {&ProjectId, "ID", "Project"},
                     {&JobPercentage, "JOBPERCENTAGE", "Job %"},
                     {&BillPercentage, "BILLPERCENTAGE", "Bill  %"},
                     {&LineNo, "LINENO", "No."}});
}
