/*
 * Defines two kinds of documents with lines: inventory adjustments, and adjustments of material
 * standard cost. In both, the master binds its own columns and then tells its Details list the
 * class of the lines and their owner. Lines use the same key column name as their master,
 * ITEMADJID or ID, which ties them to the document. A further line class shows the last standard
 * cost as a report source on top of the ordinary cost line.
 */
#include "model/objects/NvObjItemAdj.h"
#include "model/objects/NvObjDefine.h"

// The lines have to be registered with TNvObjDetailItem as base, since the item properties and the
// custom fields used below come from there.
NV_IMPLEMENT_CLASS(TNvObjItemAdjDet, &TNvObjDetailItem::ClassInfo(), &NvFactory<TNvObjItemAdjDet>,
                   { info.SetDetailXMLName(QStringLiteral("ITEMLINE")); })
NV_IMPLEMENT_CLASS(TNvObjItemAdj, &TNvObjectMasterDetail::ClassInfo(), &NvFactory<TNvObjItemAdj>,
                   { info.SetXMLName(QStringLiteral("ITEMADJ")).SetTransactionType(120); })
NV_IMPLEMENT_CLASS(TNvObjMaterialStdCostDet, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjMaterialStdCostDet>,
                   { info.SetXMLName(QStringLiteral("MATERIALSTDCOSTDET")); })
NV_IMPLEMENT_CLASS(TNvObjLastStdCostDet, &TNvObjMaterialStdCostDet::ClassInfo(), &NvFactory<TNvObjLastStdCostDet>, {})
NV_IMPLEMENT_CLASS(TNvObjMaterialStandardCost, &TNvObjectFirstMasterDetail::ClassInfo(), &NvFactory<TNvObjMaterialStandardCost>, {
    info.SetXMLName(QStringLiteral("MATERIALSTANDARDCOST"))
        .SetModuleCode(QStringLiteral("AC"))
        .SetDocumentCode(QStringLiteral("MSC"))
        .SetTransactionType(20);
})

// ------------------------------------------------------------------ inventory adjustment

void TNvObjItemAdjDet::DefineFields()
{
    TNvObjDetailItem::DefineFields();
    SetTableName(QStringLiteral("ITADJDET"));
    // The column holds the adjustment's id, the same name that the master uses as its key, so
    // lines of one adjustment have the same value in it.
    SetKeyField(QStringLiteral("ITEMADJID"));
    SetPageClassName(QStringLiteral("TShowPage_InventoryAdjustment"));
    NvNoBranchColumn(*this);
    // Quantity is inherited and is redefined here, so the base call has to come first. The
    // property CurrencyQTY is bound to CURRENTQTY: it holds the current quantity, not an amount of
    // money.
    NvDefineColumns({{&Quantity, "", ""},
                     {&NewQTY, "NEWQTY", "New Quantity"},
                     {&CurrencyQTY, "CURRENTQTY", "Current Quantity"},
                     {&QtyDifference, "QTYDIFFERENCE", "Qty Different"},
                     {&CurrentValue, "CURRENTVALUE", "Current Value"},
                     {&NewValue, "NEWVALUE", "New Value"},
                     {&ValueDifference, "VALUEDIFFERENCE", "Value Difference", 110},
                     {&ItemHistID, "ITEMHISTID", "Item History"},
                     {&DeptID, "DEPTID", "Department "},
                     {&ProjectID, "PROJECTID", "Project "},
                     {&Allocated, "ALLOCATED", "Allocated Value"},
                     {&QtyControl, "QTYCONTROL", "Control Qty"},
                     {&QtyDifferentRatio, "QTYDIFFERENTRATIO", "Qty. Diff. Ratio", 100},
                     {&WarehouseID, "WAREHOUSEID", nullptr}});
    // The caption reads "Warehouse Detail", which keeps the line's warehouse apart from the
    // master's, captioned "Warehouse" on the same page class.
    WarehouseID.SetCaption(QStringLiteral("Warehouse") + QLatin1Char(' ') + QStringLiteral("Detail"));
    // Takes the captions from the same source as the item itself, numbered from 1, so index 0 gets
    // the caption of custom field 1 and a line shows the headings known from the item.
    const auto reserved = ItemReservedFields();
    for (size_t i = 0; i < reserved.size(); ++i)
        reserved[i]->SetCaption(NvItemCustomFieldCaption(int(i) + 1));
}

void TNvObjItemAdjDet::DefineXML()
{
    TNvObjDetailItem::DefineXML();
    // Lists the properties that travel with a line. QtyDifferentRatio has a column but is not in
    // this list; a new column travels only when it is added here too.
    NvTagsAsColumns({&NewQTY, &CurrencyQTY, &QtyDifference, &CurrentValue, &NewValue, &ValueDifference, &ItemHistID, &DeptID,
                     &ProjectID, &Allocated, &QtyControl, &WarehouseID});
}

void TNvObjItemAdj::DefineFields()
{
    TNvObjectMasterDetail::DefineFields();
    SetTableName(QStringLiteral("ITEMADJ"));
    // The key stays in the inherited Id, which DefineXML tags ITEMADJID.
    SetKeyField(QStringLiteral("ITEMADJID"));
    SetPageClassName(QStringLiteral("TShowPage_InventoryAdjustment"));
    NvNoBranchColumn(*this);
    // The document number sits in the inherited-style property InvoiceNo but is stored in ADJNO,
    // so search for both names when tracing it.
    NvDefineColumns({{&AdjAccount, "ADJACCOUNT", "GL Account"},
                     {&AdjDate, "ADJDATE", "Adj. Date"},
                     {&AdjCheck, "ADJCHECK", "Adjust Type"},
                     {&Description, "DESCRIPTION", "Description", 150},
                     {&TotalValue, "TOTALVALUE", "Total Value"},
                     {&WarehouseID, "WAREHOUSEID", "Warehouse"},
                     {&Locked_By, "LOCKED_BY", ""},
                     {&Locked_Time, "LOCKED_TIME", ""},
                     {&InvoiceNo, "ADJNO", "Adjust No"},
                     {&GLPeriod, "GLPERIOD", "GL Period"},
                     {&GLYear, "GLYEAR", "Year"},
                     {&TemplateID, "TEMPLATEID", "Template"}});
    // Code 0 adjusts the quantity and 1 the value. The lines have current, new and difference
    // columns for both.
    NvSetCoded(AdjCheck, {QStringLiteral("0"), QStringLiteral("1")}, {QStringLiteral("Quantity Adjust"), QStringLiteral("Value Adjust")});
    // Sets the class of the lines that the list holds, and makes this adjustment their owner.
    Details.ObjectList.SetItemClass(&TNvObjItemAdjDet::ClassInfo());
    Details.ObjectList.SetOwner(this);
}

void TNvObjItemAdj::DefineXML()
{
    TNvObjectMasterDetail::DefineXML();
    // The sender's transaction travels, so that a deletion finds what it made.
    SetTransactionXML(true);
    NvNoBranchColumn(*this);
    SetTableName(QStringLiteral("ITEMADJ"));
    // Id is tagged by hand with the name of the key column; the remaining tags are listed in the
    // next call.
    NvDefineTags({{&Id, "ITEMADJID"}});
    NvTagsAsColumns({&AdjAccount, &AdjDate, &AdjCheck, &Description, &TotalValue, &WarehouseID, &Locked_By, &Locked_Time, &InvoiceNo,
                     &GLPeriod, &GLYear, &TemplateID});
}

// ------------------------------------------------------------------ material standard cost

void TNvObjMaterialStdCostDet::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("MATERIALSTDCOSTDET"));
    // The id of the whole adjustment, not of a line. Two items in adjustment 5 both have ID 5, and
    // ItemNo, added as a row key below, tells them apart.
    SetKeyField(QStringLiteral("ID"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&ItemNo, "ITEMNO", "Item No"}, {&StandardCost, "STANDARDCOST", "Standard Cost", 120}});
    // Price1 to Price5 are not in the column list above and are left to this helper. DefineXML and
    // the derived class both rely on them.
    NvDefinePriceLevels(*this);
    // The lines of one adjustment share its id: each is its item's row.
    AddRowKeyFieldName(ItemNo.FieldName());
}

void TNvObjMaterialStdCostDet::DefineXML()
{
    TNvCustomObjectTable::DefineXML();
    NvDefineTags({{&ItemNo, "ITEMNO", true}});
    NvTagsAsColumns({&StandardCost, &Price1, &Price2, &Price3, &Price4, &Price5});
    ItemNo.GetXMLProperty().MarkRead();
}

// Keeps the table and columns of the cost line but appears under a report source name of its own.
// The base call has to come first, because it sets the captions that are replaced and cleared
// here.
void TNvObjLastStdCostDet::DefineFields()
{
    TNvObjMaterialStdCostDet::DefineFields();
    SetReportSourceName(QStringLiteral("LASTBUDGETCOST"));
    StandardCost.SetCaption(QStringLiteral("Last Budget Cost"));
    // Of the item number, cost and price columns, just StandardCost keeps a caption, the new one
    // set above.
    NvClearCaptions({&ItemNo, &Price1, &Price2, &Price3, &Price4, &Price5});
}

void TNvObjMaterialStandardCost::DefineFields()
{
    TNvObjectFirstMasterDetail::DefineFields();
    SetTableName(QStringLiteral("MATERIALSTANDARDCOST"));
    // The lines have a key column of the same name, ID, which links them to this record.
    SetKeyField(QStringLiteral("ID"));
    NvDefineColumns({{&StandardNo, "STANDARDNO", "Adjustment No.", 120},
                     {&StandardDate, "STANDARDDATE", "Adjustment Date", 120},
                     {&EffectiveDate, "EFFECTIVEDATE", "Effective Date", 120},
                     {&Description, "DESCRIPTION", "Description", 160}});
    // The lines are of the ordinary cost class, not the last-cost variant, which this document
    // does not use.
    Details.ObjectList.SetItemClass(&TNvObjMaterialStdCostDet::ClassInfo());
    Details.ObjectList.SetOwner(this);
}

void TNvObjMaterialStandardCost::DefineXML()
{
    TNvObjectFirstMasterDetail::DefineXML();
    SetTransactionXML(true);
    // Id and number get their tags here one by one, the dates and the description in the next
    // call. The lines have tags of their own in TNvObjMaterialStdCostDet.
    NvDefineTags({{&Id, "ID"}, {&StandardNo, "STANDARDNO", true}});
    NvTagsAsColumns({&StandardDate, &EffectiveDate, &Description});
}
