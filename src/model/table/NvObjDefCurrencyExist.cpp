#include "model/table/NvObjDefCurrencyExist.h"

NV_IMPLEMENT_CLASS(TNvObjDef_Currency_Exist, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjDef_Currency_Exist>, {})

void TNvObjDef_Currency_Exist::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("IS_DEF_CURRENCY_EXIST"));
    SetKeyField(QStringLiteral("EXIST"));
    Id.SetSelected(true);
}
