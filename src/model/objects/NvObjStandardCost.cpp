#include "model/objects/NvObjStandardCost.h"
#include "model/objects/NvObjDefine.h"

NV_IMPLEMENT_CLASS(TNvObjItemStandardCost, &TNvObjectFirstMasterDetail::ClassInfo(), &NvFactory<TNvObjItemStandardCost>, {
    info.SetXMLName(QStringLiteral("ITEMSTANDARDCOST"))
        .SetModuleCode(QStringLiteral("AC"))
        .SetDocumentCode(QStringLiteral("SCA"))
        .SetTransactionType(-1);
})
NV_IMPLEMENT_CLASS(TNvObjItemStandardCostDet, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjItemStandardCostDet>,
                   { info.SetXMLName(QStringLiteral("ITEMSTANDARDCOSTDET")); })
NV_IMPLEMENT_CLASS(TNvObjConversionStandardCost, &TNvObjectMasterDetail::ClassInfo(), &NvFactory<TNvObjConversionStandardCost>,
                   { info.SetXMLName(QStringLiteral("CONVERSIONSTANDARDCOST")); })
NV_IMPLEMENT_CLASS(TNvObjConversionStandardCostDet, &TNvCustomObjectDetail::ClassInfo(),
                   &NvFactory<TNvObjConversionStandardCostDet>, { info.SetXMLName(QStringLiteral("CONVERSIONSTANDARDCOSTDET")); })

// ------------------------------------------------------------------ item standard cost

void TNvObjItemStandardCost::DefineFields()
{
    TNvObjectFirstMasterDetail::DefineFields();
    Details.ObjectList.SetItemClass(&TNvObjItemStandardCostDet::ClassInfo());
    Details.ObjectList.SetOwner(this);
    SetTableName(QStringLiteral("ITEMSTANDARDCOST"));
    SetKeyField(QStringLiteral("ID"));
    NvDefineColumns({{&AdjNo, "STDCOSTADJNO", "Adjustment No.", 120},
                     {&AdjDate, "STDCOSTADJDATE", "Adjustment Date", 120},
                     {&EffectiveDate, "EFFECTIVEDATE", "Effective Date", 120},
                     {&Description, "DESCRIPTION", "Description", 160}});
    // The document's id is no report column.
    Id.SetCaption(QString());
    NvNoBranchColumn(*this);
}

void TNvObjItemStandardCost::DefineXML()
{
    TNvObjectFirstMasterDetail::DefineXML();
    SetTransactionXML(true);
    NvDefineTags({{&Id, "ID"}, {&AdjNo, "STDCOSTADJNO", true}});
    NvTagsAsColumns({&AdjDate, &EffectiveDate, &Description});
}

void TNvObjItemStandardCostDet::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("ITEMSTANDARDCOSTDET"));
    SetKeyField(QStringLiteral("ID"));
    // The lines have no transaction columns of their own; the document holds them.
    SetUseTransactionFields(false);
    NvDefineColumns({{&StdCostID, "ID", ""}, {&ItemNo, "ITEMNO", "Item No."}, {&StandardCost, "STANDARDCOST", "Standard Cost", 120}});
    NvNoBranchColumn(*this);
    // The lines of one adjustment share its id: each is its item's row.
    AddRowKeyFieldName(ItemNo.FieldName());
}

// ------------------------------------------------------------------ conversion standard cost

void TNvObjConversionStandardCost::DefineFields()
{
    TNvObjectMasterDetail::DefineFields();
    Details.ObjectList.SetItemClass(&TNvObjConversionStandardCostDet::ClassInfo());
    Details.ObjectList.SetOwner(this);
    SetTableName(QStringLiteral("CONVERSIONSTANDARDCOST"));
    SetKeyField(QStringLiteral("ID"));
    // The table keeps no transaction, branch, template or period columns.
    SetUseTransactionFields(false);
    Id.SetCaption(QStringLiteral("ID"));
    NvDefineColumns({{&BranchCodeID, "", ""},
                     {&TemplateID, "", ""},
                     {&GLYear, "", ""},
                     {&GLPeriod, "", ""},
                     {&OldInvoiceNo, "", nullptr},
                     {&InvoiceNo, "", nullptr},
                     {&InvoiceDate, "", nullptr},
                     {&ConversionStdCostNo, "CONVERSIONSTDCOSTNO", "Adjustment No.", 125},
                     {&StdCostDate, "STDCOSTDATE", "Adjustment Date", 110},
                     {&EffectiveDate, "EFFECTIVEDATE", "Effective Date", 110},
                     {&Description, "DESCRIPTION", "Description", 220}});
}

void TNvObjConversionStandardCostDet::DefineFields()
{
    TNvCustomObjectDetail::DefineFields();
    SetTableName(QStringLiteral("CONVERSIONSTANDARDCOSTDET"));
    SetKeyField(QStringLiteral("ID"));
    SetUseTransactionFields(false);
    Id.SetCaption(QStringLiteral("Id"));
    // A rate is its expense's row of the document: the table numbers no lines.
    NvDefineColumns({{&BranchCodeID, "", ""},
                     {&Seq, "", ""},
                     {&CostID, "COSTID", "Cost"},
                     {&RatePerHour, "RATEPERHOUR", "Standard Cost", 120}});
    AddRowKeyFieldName(CostID.FieldName());
}
