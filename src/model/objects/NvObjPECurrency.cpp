/*
 * Maps the rates of a period-end run to table PECURRENCY. PEID is the key and SEQ the second key,
 * so one run can hold several rows; in XML the object's id travels as PEID and Seq as KeyID.
 */
#include "model/objects/NvObjPECurrency.h"
#include "model/objects/NvObjDefine.h"

NV_IMPLEMENT_CLASS(TNvObjPECurrency, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjPECurrency>,
                   { info.SetXMLName(QStringLiteral("PECURRENCY")); })

void TNvObjPECurrency::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("PECURRENCY"));
    SetKeyField(QStringLiteral("PEID"));
    SetSecondKeyFieldName(QStringLiteral("SEQ"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&Seq, "SEQ", "SEQ"}, {&CurrencyID, "CURRENCYID", "CURRENCYID"}, {&Rate, "RATE", "Rate"}});
}

void TNvObjPECurrency::DefineXML()
{
    TNvCustomObjectTable::DefineXML();
    NvDefineTags({{&Id, "PEID"}, {&Seq, "KeyID", true}, {&CurrencyID, "CURRENCYID"}, {&Rate, "RATE"}});
}
