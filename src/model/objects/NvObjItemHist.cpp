#include "model/objects/NvObjItemHist.h"
#include "model/objects/NvObjDefine.h"

NV_IMPLEMENT_CLASS(TNvObjItemHist, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjItemHist>, {})

void TNvObjItemHist::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("ITEMHIST"));
    SetKeyField(QStringLiteral("ITEMHISTID"));
    SetUseTransactionFields(false);
    NvDefineColumns({{&ItemNo, "ITEMNO", "Item"}, {&TxDate, "TXDATE", "Date"}, {&Quantity, "QUANTITY", "Quantity"}});
}
