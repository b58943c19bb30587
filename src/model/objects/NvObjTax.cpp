#include "model/objects/NvObjTax.h"
#include "model/objects/NvObjDefine.h"
#include "model/table/NvPK.h"

NV_IMPLEMENT_CLASS(TNvObjTax, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjTax>, {
    info.SetXMLName(QStringLiteral("TAX"))
        .SetModuleCode(QStringLiteral("AC"))
        .SetDocumentCode(QStringLiteral("TAX"))
        .SetTransactionType(40);
})
NV_IMPLEMENT_CLASS(TNvObjSimpleTax, &TNvObjTax::ClassInfo(), &NvFactory<TNvObjSimpleTax>, {})
NV_IMPLEMENT_CLASS(TNvObjTaxCode, &TNvObjTax::ClassInfo(), &NvFactory<TNvObjTaxCode>, {})

TNvObjTax::TNvObjTax() { SetKeyProcedure(NvNew<TNvSPROC_GETTAXID>()); }

void TNvObjTax::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("TAX"));
    SetKeyField(QStringLiteral("TAXID"));
    NvDefineColumns({{&TaxGLAccountID, "TAXGLACCOUNT", "Sales Account", 90},
                     {&TaxName, "TAXNAME", "Name", 100},
                     {&Rate, "RATE", "Rate", 60},
                     {&TaxCode, "TAXCODE", "Code", 60},
                     {&TaxDescription, "TAXDESCRIPTION", "Description", 120},
                     {&PTaxGLAccountID, "PTAXGLACCOUNT", "Purchase Account", 90}});
    NvSetListSource(TaxName, QStringLiteral("TAXNAME"), QStringLiteral("TAXNAME"), QStringLiteral("TAX"));
    NvSetListSource(TaxCode, QStringLiteral("TAXCODE"), QStringLiteral("TAXCODE"), QStringLiteral("TAX"));
    UniqueKeys().Add(&TaxCode);
}

void TNvObjTax::DefineXML()
{
    TNvObjectMasterData::DefineXML();
    SetTransactionXML(true);
    NvDefineTags({{&TaxGLAccountID, "TAXGLACCOUNT"},
                  {&TaxName, "TAXNAME"},
                  {&Rate, "RATE"},
                  {&OldTaxCode, "OLD_TAXCODE"},
                  {&TaxCode, "TAXCODE", true},
                  {&TaxDescription, "TAXDESCRIPTION"},
                  {&PTaxGLAccountID, "PTAXGLACCOUNT"}});
}

void TNvObjSimpleTax::DefineFields()
{
    TNvObjTax::DefineFields();
    NvClearCaptions({&TaxGLAccountID, &PTaxGLAccountID});
}

void TNvObjTaxCode::DefineFields()
{
    TNvObjTax::DefineFields();
    // A reference through this object names the tax by its code.
    SetKeyField(QStringLiteral("TAXCODE"), TaxCode);
}
