#include "model/objects/NvObjManufacture.h"
#include "core/PreferenceData.h"
#include "core/UtilityTransHistory.h"
#include "model/objects/NvObjDefine.h"
#include "rtl/Format.h"

// Lines of the two lists of one master answer their own element names as detail lines: each
// list reads back only its own lines.
NV_IMPLEMENT_CLASS(TNvObjMFShtDet, &TNvObjDetailItem::ClassInfo(), &NvFactory<TNvObjMFShtDet>,
                   { info.SetDetailXMLName(QStringLiteral("ITEMLINE")); })
NV_IMPLEMENT_CLASS(TNvObjMFShtGL, &TNvObjDetailAccount::ClassInfo(), &NvFactory<TNvObjMFShtGL>,
                   { info.SetXMLName(QStringLiteral("MFSHTGL")).SetDetailXMLName(QStringLiteral("ACCOUNTLINE")); })
NV_IMPLEMENT_CLASS(TNvObjMFSht, &TNvObjectMasterDetail::ClassInfo(), &NvFactory<TNvObjMFSht>,
                   { info.SetXMLName(QStringLiteral("MFSHT")).SetTransactionType(115); })
NV_IMPLEMENT_CLASS(TNvObjJobCostingRODet, &TNvObjDetailItem::ClassInfo(), &NvFactory<TNvObjJobCostingRODet>,
                   { info.SetDetailXMLName(QStringLiteral("ITEMLINE")); })
NV_IMPLEMENT_CLASS(TNvObjJobCostingRO, &TNvObjectFirstMasterDetail::ClassInfo(), &NvFactory<TNvObjJobCostingRO>,
                   { info.SetXMLName(QStringLiteral("JOBCOSTINGRO")).SetTransactionType(RollOverHistoryKind); })
NV_IMPLEMENT_CLASS(TNvObjPersonInCharge, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjPersonInCharge>, {})
NV_IMPLEMENT_CLASS(TNvObjProdDepartment, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjProdDepartment>, {})
NV_IMPLEMENT_CLASS(TNvObjProdExpense, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjProdExpense>, {
    info.SetXMLName(QStringLiteral("PRODEXPENSE"))
        .SetModuleCode(QStringLiteral("AC"))
        .SetDocumentCode(QStringLiteral("PEX"))
        .SetTransactionType(139);
})
NV_IMPLEMENT_CLASS(TNvObjBOMMatDet, &TNvObjDetailItem::ClassInfo(), &NvFactory<TNvObjBOMMatDet>,
                   { info.SetXMLName(QStringLiteral("PRODBOMMAT")).SetDetailXMLName(QStringLiteral("PRODBOMMAT")); })
NV_IMPLEMENT_CLASS(TNvObjBOMProdExpenseDet, &TNvCustomObjectDetail::ClassInfo(), &NvFactory<TNvObjBOMProdExpenseDet>,
                   { info.SetXMLName(QStringLiteral("PRODBOMEXPENSE")).SetDetailXMLName(QStringLiteral("PRODBOMEXPENSE")); })
NV_IMPLEMENT_CLASS(TNvObjBOM, &TNvObjectFirstMasterDetail::ClassInfo(), &NvFactory<TNvObjBOM>, {
    info.SetXMLName(QStringLiteral("PRODBOM"))
        .SetModuleCode(QStringLiteral("AC"))
        .SetDocumentCode(QStringLiteral("BOM"))
        .SetTransactionType(140);
})
NV_IMPLEMENT_CLASS(TNvObjWODetMat, &TNvObjDetailItem::ClassInfo(), &NvFactory<TNvObjWODetMat>,
                   { info.SetXMLName(QStringLiteral("WODETMAT")).SetDetailXMLName(QStringLiteral("WODETMAT")); })
NV_IMPLEMENT_CLASS(TNvObjWODetExpense, &TNvCustomObjectDetail::ClassInfo(), &NvFactory<TNvObjWODetExpense>,
                   { info.SetXMLName(QStringLiteral("WODETEXPENSE")).SetDetailXMLName(QStringLiteral("WODETEXPENSE")); })
NV_IMPLEMENT_CLASS(TNvObjWorkOrderDet, &TNvObjectFirstMasterDetail::ClassInfo(), &NvFactory<TNvObjWorkOrderDet>,
                   { info.SetXMLName(QStringLiteral("WODET")); })
NV_IMPLEMENT_CLASS(TNvObjWorkOrder, &TNvObjectFirstMasterDetail::ClassInfo(), &NvFactory<TNvObjWorkOrder>, {
    info.SetXMLName(QStringLiteral("WO")).SetModuleCode(QStringLiteral("AC")).SetDocumentCode(QStringLiteral("WO")).SetTransactionType(145);
})
NV_IMPLEMENT_CLASS(TNvObjMatReleaseDet, &TNvObjDetailItem::ClassInfo(), &NvFactory<TNvObjMatReleaseDet>,
                   { info.SetXMLName(QStringLiteral("MATRLSDET")).SetDetailXMLName(QStringLiteral("ITEMLINE")); })
NV_IMPLEMENT_CLASS(TNvObjMaterialRelease, &TNvObjectFirstMasterDetail::ClassInfo(), &NvFactory<TNvObjMaterialRelease>, {
    info.SetXMLName(QStringLiteral("MATRLS"))
        .SetModuleCode(QStringLiteral("PD"))
        .SetDocumentCode(QStringLiteral("MR"))
        .SetTransactionType(150);
})
NV_IMPLEMENT_CLASS(TNvObjProductResultDet, &TNvObjDetailItem::ClassInfo(), &NvFactory<TNvObjProductResultDet>,
                   { info.SetXMLName(QStringLiteral("PRODUCTRESULTDET")).SetDetailXMLName(QStringLiteral("ITEMLINE")); })
NV_IMPLEMENT_CLASS(TNvObjProductResult, &TNvObjectFirstMasterDetail::ClassInfo(), &NvFactory<TNvObjProductResult>, {
    info.SetXMLName(QStringLiteral("PRODRESULT"))
        .SetModuleCode(QStringLiteral("PD"))
        .SetDocumentCode(QStringLiteral("RES"))
        .SetTransactionType(155);
})
NV_IMPLEMENT_CLASS(TNvObjPEExpenseProd, &TNvCustomObjectDetail::ClassInfo(), &NvFactory<TNvObjPEExpenseProd>,
                   { info.SetXMLName(QStringLiteral("PEEXPENSEPROD")); })
NV_IMPLEMENT_CLASS(TNvObjPEProduction, &TNvObjectFirstMasterDetail::ClassInfo(), &NvFactory<TNvObjPEProduction>,
                   { info.SetXMLName(QStringLiteral("PEPRODUCTION")); })
NV_IMPLEMENT_CLASS(TNvObjPeriodEnd, &TNvObjectFirstMasterDetail::ClassInfo(), &NvFactory<TNvObjPeriodEnd>,
                   { info.SetXMLName(QStringLiteral("PERIOD_END")); })

namespace {

bool NvWarehousePerLine()
{
    const TPreferenceData* pref = GetPreferenceData();
    return pref && pref->WarehousePerItem;
}

// A run of reserved texts: columns and tags PREFIX1 .. PREFIXn, captions from the function.
template <typename Caption>
void NvDefineReservedRun(TNvObject& obj, const char* property, const char* column, int count, Caption caption, bool tags)
{
    const auto run = NvNumberedRun(obj, property, count);
    for (size_t i = 0; i < run.size(); ++i) {
        const int n = int(i) + 1;
        run[i]->SetFieldName(QLatin1String(column) + QString::number(n));
        run[i]->SetCaption(caption(n, run[i]->FieldName()));
        if (tags)
            run[i]->GetXMLProperty().SetTagName(run[i]->FieldName());
    }
}

// "Reserved" followed by " 1" .. " n".
QString NvReservedCaption(int n, const QString&) { return QStringLiteral("Reserved") + QStringLiteral(" %1").arg(n); }
QString NvColumnCaption(int, const QString& column) { return column; }
QString NvCompanyCaption(int n, const QString&) { return NvItemCustomFieldCaption(n); }

// Item line conventions shared by the release and result lines.
void NvDefineProductionItemLine(TNvObjDetailItem& line, const char* table)
{
    line.SetTableName(QLatin1String(table));
    line.SetKeyField(QStringLiteral("ID"));
    NvDefineColumns({{&line.Seq, "SEQ", "Seq"},
                     {&line.ItemNo, "ITEMNO", "Item", 100},
                     {&line.Quantity, "QUANTITY", "Quantity", 100},
                     {&line.ItemUnit, "UNIT", "Unit"},
                     {&line.UnitRatio, "UNITRATIO", "Unit Ratio"}});
    NvDefineReservedRun(line, "ItemReserved", "ITEMRESERVED", 10, &NvCompanyCaption, false);
    line.SetSecondKeyFieldName(line.Seq.FieldName());
    NvNoBranchColumn(line);
}

} // namespace

// ------------------------------------------------------------------ job-costing sheet

void TNvObjMFShtDet::DefineFields()
{
    TNvObjDetailItem::DefineFields();
    SetTableName(QStringLiteral("MFSHTDET"));
    SetKeyField(QStringLiteral("MFID"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&Seq, "SEQ", "SEQ"},
                     {&ItemOvDesc, "ITEMOVDESC", "ITEMOVDESC"},
                     {&Cost, "COST", "COST"},
                     {&MfDate, "MFDATE", "MFDATE"},
                     {&Description, "DESCRIPTION", "Description"},
                     {&ItemHistID, "ITEMHISTID", "ITEMHISTID"},
                     {&DeptID, "DEPTID", "Department"},
                     {&ProjectID, "PROJECTID", "Project"},
                     {&WarehouseID, "WAREHOUSEID", NvWarehousePerLine() ? "Warehouse" : ""},
                     {&QtyControl, "QTYCONTROL", "QTYCONTROL"}});
}

void TNvObjMFShtDet::DefineXML()
{
    TNvObjDetailItem::DefineXML();
    NvTagsAsColumns({&ItemOvDesc, &Cost, &MfDate, &Description, &ItemHistID, &DeptID, &ProjectID, &WarehouseID, &QtyControl});
}

void TNvObjMFShtGL::DefineFields()
{
    TNvObjDetailAccount::DefineFields();
    SetTableName(QStringLiteral("MFSHTGL"));
    SetKeyField(QStringLiteral("MFID"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&Seq, "SEQ", "SEQ"},
                     {&GLDate, "GLDATE", "GLDATE"},
                     {&Notes, "NOTES", "NOTES"},
                     {&GLAccountID, "GLACCOUNT", "Account"},
                     {&GLAmount, "GLAMOUNT", "GLAMOUNT"},
                     {&DeptID, "DEPTID", "Department"},
                     {&ProjectID, "PROJECTID", "Project"}});
    SetSecondKeyFieldName(Seq.FieldName());
}

void TNvObjMFShtGL::DefineXML()
{
    TNvObjDetailAccount::DefineXML();
    NvDefineTags({{&Seq, "KeyID", true}, {&GLDate, "GLDATE"}, {&Notes, "NOTES"}});
}

void TNvObjMFSht::DefineFields()
{
    TNvObjectMasterDetail::DefineFields();
    SetTableName(QStringLiteral("MFSHT"));
    SetKeyField(QStringLiteral("MFID"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&Description, "DESCRIPTION", "Description", 150},
                     {&AccountAmount, "ACCOUNTAMOUNT", "Expense Amount", 120},
                     {&ItemAmount, "ITEMAMOUNT", ""},
                     {&WIPAmount, "WIPAMOUNT", nullptr},
                     {&WarehouseID, "WAREHOUSEID", NvWarehousePerLine() ? "" : "Warehouse"},
                     {&GLHistID, "GLHISTID", ""},
                     {&Finished, "FINISHED", "Status", 180},
                     {&DeptID, "DEPTID", "Dept."},
                     {&ProjectID, "PROJECTID", "Project"},
                     {&WIPAccountID, "WIPACCOUNT", "WIP Account"},
                     {&InvoiceNo, "MFNO", "Batch No."},
                     {&InvoiceDate, "SHEETDATE", "Date"},
                     {&GLPeriod, "GLPERIOD", "Period"},
                     {&GLYear, "GLYEAR", "Year"},
                     {&TemplateID, "TEMPLATEID", "Template"}});
    WIPAmount.SetCaption(Format(QStringLiteral("%s %s"), {QStringLiteral("WIP Account"), QStringLiteral("Amount")}));
    NvSetCoded(Finished, {QStringLiteral("0"), QStringLiteral("1")}, {QStringLiteral("On Process"), QStringLiteral("Finished")});
    Details.ObjectList.SetItemClass(&TNvObjMFShtDet::ClassInfo());
    Details.ObjectList.SetOwner(this);
    DetailsGL.ObjectList.SetItemClass(&TNvObjMFShtGL::ClassInfo());
    DetailsGL.ObjectList.SetOwner(this);
}

void TNvObjMFSht::DefineXML()
{
    TNvObjectMasterDetail::DefineXML();
    // The sender's transaction and branch travel, so that a deletion finds what it made.
    SetTransactionXML(true);
    NvNoBranchColumn(*this);
    SetTableName(QStringLiteral("MFSHT"));
    NvDefineTags({{&Id, "MFID"}, {&WIPAccountID, "WIPACCOUNTID"}});
    NvTagsAsColumns({&Description, &AccountAmount, &ItemAmount, &WIPAmount, &WarehouseID, &GLHistID, &Finished, &DeptID, &ProjectID,
                     &InvoiceNo, &InvoiceDate, &GLPeriod, &GLYear, &TemplateID});
    // The batch number does not locate a sheet.
    InvoiceNo.GetXMLProperty().SetKeyMode(2);
}

// ------------------------------------------------------------------ roll-over

void TNvObjJobCostingRODet::DefineFields()
{
    TNvObjDetailItem::DefineFields();
    SetTableName(QStringLiteral("JOBCOSTINGRODET"));
    for (TNvObjectProperty* p : std::initializer_list<TNvObjectProperty*>{&Seq, &ItemNo, &Quantity, &ItemUnit, &UnitRatio, &DeptID,
                                                                          &WarehouseID, &QtyControl, &ProjectID, &Allocated,
                                                                          &BranchCodeID})
        p->SetFieldName(QString());
    // A line of its own: nothing of it is stored.
    TransactionID.SetFieldName(QString());
    ImportedTransactionID.SetFieldName(QString());
    for (TNvObjectProperty* p : ItemReservedFields())
        p->SetFieldName(QString());
    SetKeyField(QString());
    SerialNumbers.ObjectList.SetItemClass(&TNvObjSNDetail::ClassInfo());
    SerialNumbers.ObjectList.SetOwner(this);
}

void TNvObjJobCostingRODet::DefineXML()
{
    TNvObjDetailItem::DefineXML();
    for (TNvObjectProperty* p : ItemReservedFields())
        p->GetXMLProperty().SetTagName(QString());
    NvDefineTags({{&Allocated, "ALLOCATED"}, {&DeptID, "DEPTID"}, {&ProjectID, "PROJECTID"}, {&WarehouseID, "WAREHOUSEID"},
                  {&QtyControl, "QTYCONTROL"}});
}

void TNvObjJobCostingRO::DefineFields()
{
    TNvObjectFirstMasterDetail::DefineFields();
    SetTableName(QStringLiteral("JOBCOSTINGRO"));
    NvNoBranchColumn(*this);
    SetUseTransactionFields(false);
    for (TNvObjectProperty* p : std::initializer_list<TNvObjectProperty*>{&MFNo, &ROType, &RODate, &WarehouseID, &DeptID, &ProjectID,
                                                                          &ROAccount})
        p->SetFieldName(QString());
    SetKeyField(QString());
    Details.ObjectList.SetItemClass(&TNvObjJobCostingRODet::ClassInfo());
    Details.ObjectList.SetOwner(this);
}

void TNvObjJobCostingRO::DefineXML()
{
    TNvObjectFirstMasterDetail::DefineXML();
    SetTableName(QStringLiteral("JOBCOSTINGRO"));
    // The sender's transaction travels, so that a deletion finds the roll-over it made.
    SetTransactionXML(true);
    NvDefineTags({{&Id, "MFID"},
                  {&MFNo, "MFNO"},
                  {&ROType, "ROTYPE"},
                  {&RODate, "RODATE"},
                  {&WarehouseID, "WAREHOUSEID"},
                  {&DeptID, "DEPTID"},
                  {&ProjectID, "PROJECTID"},
                  {&ROAccount, "ROACCOUNT"}});
}

// ------------------------------------------------------------------ production masters

void TNvObjPersonInCharge::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("PERSONINCHARGE"));
    SetKeyField(QStringLiteral("INCHARGEID"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&InChargeNo, "INCHARGENO", "Person Charge No.", 120},
                     {&InChargeName, "INCHARGENAME", "Person Charge Name", 150},
                     {&JobTitle, "JOBTITLE", "Job Title", 140}});
}

void TNvObjProdDepartment::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("PRODDEPARTMENT"));
    SetKeyField(QStringLiteral("PRODDEPARTMENTID"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&ProdDepartmentName, "PRODDEPARTMENTNAME", "Name", 180}, {&Description, "DESCRIPTION", "Description", 280}});
}

void TNvObjProdExpense::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("PRODEXPENSE"));
    SetKeyField(QStringLiteral("EXPENSEID"));
    NvDefineColumns({{&ExpenseNo, "EXPENSENO", "Conversion Cost No.", 140},
                     {&ExpenseName, "EXPENSENAME", "Description", 180},
                     {&DefStandardCost, "DEFSTANDARDCOST", "Default Standard Cost", 200},
                     {&Suspended, "SUSPENDED", "Status", 100},
                     {&GLAccount, "GLACCOUNT", "Account"}});
    NvSetCoded(Suspended, {QStringLiteral("0"), QStringLiteral("1")}, {QStringLiteral("Active"), QStringLiteral("Suspended")});
    UniqueKeys().Add(&ExpenseNo);
}

void TNvObjProdExpense::DefineXML()
{
    TNvObjectMasterData::DefineXML();
    // The sender's transaction and branch travel, so that a deletion finds what it made.
    SetTransactionXML(true);
    NvDefineTags({{&Id, "EXPENSEID"}, {&ExpenseNo, "EXPENSENO", true}});
    NvTagsAsColumns({&ExpenseName, &DefStandardCost, &Suspended, &GLAccount});
}

// ------------------------------------------------------------------ bill of materials

void TNvObjBOMMatDet::DefineFields()
{
    TNvObjDetailItem::DefineFields();
    SetTableName(QStringLiteral("PRODBOMMAT"));
    SetKeyField(QStringLiteral("BOMID"));
    Id.SetCaption(QStringLiteral("BOMID"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&Seq, "SEQ", "SEQ"},
                     {&ItemNo, "MATERIALNO", "MATERIALNO"},
                     {&Quantity, "MATERIALQTY", "MATERIALQTY"},
                     {&UnitRatio, "UNITRATIO", "UNITRATIO"},
                     {&ItemUnit, "UNIT", "UNIT"},
                     {&Cost, "COST", "COST"}});
    for (TNvObjectProperty* p : ItemReservedFields())
        p->SetFieldName(QString());
    SetSecondKeyFieldName(Seq.FieldName());
}

void TNvObjBOMMatDet::DefineXML()
{
    TNvObjDetailItem::DefineXML();
    for (TNvObjectProperty* p : ItemReservedFields())
        p->GetXMLProperty().SetTagName(QString());
    NvDefineTags({{&Id, "BOMID"}, {&Seq, "KeyID", true}});
    NvTagsAsColumns({&ItemNo, &Quantity, &UnitRatio, &ItemUnit, &Cost});
}

void TNvObjBOMProdExpenseDet::DefineFields()
{
    TNvCustomObjectDetail::DefineFields();
    SetTableName(QStringLiteral("PRODBOMEXPENSE"));
    SetKeyField(QStringLiteral("BOMID"));
    Id.SetCaption(QStringLiteral("BOMID"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&Seq, "SEQ", "SEQ"},
                     {&ProdExpenseID, "PRODEXPENSEID", "PRODEXPENSEID"},
                     {&Cost, "COST", "COST"},
                     {&ConvHour, "CONVHOUR", "CONVHOUR"}});
    NvDefineReservedRun(*this, "Reserved", "RESERVED", 10, &NvColumnCaption, false);
    SetSecondKeyFieldName(Seq.FieldName());
}

void TNvObjBOMProdExpenseDet::DefineXML()
{
    TNvCustomObjectDetail::DefineXML();
    NvDefineTags({{&Id, "BOMID"}, {&Seq, "KeyID", true}});
    NvTagsAsColumns({&ProdExpenseID, &Cost, &ConvHour});
    NvDefineReservedRun(*this, "Reserved", "RESERVED", 10, &NvColumnCaption, true);
}

void TNvObjBOM::DefineFields()
{
    TNvObjectFirstMasterDetail::DefineFields();
    SetTableName(QStringLiteral("PRODBOM"));
    SetKeyField(QStringLiteral("BOMID"));
    SetPageClassName(QStringLiteral("TShowPage_BOM"));
    SetTransactionXML(true);
    NvDefineColumns({{&BOMNo, "BOMNO", "BOM No."},
                     {&Description, "DESCRIPTION", "Description"},
                     {&ItemNo, "ITEMNO", "Item"},
                     {&MinQty, "MINQTY", "Min Qty"},
                     {&UnitRatio, "UNITRATIO", "Unit Ratio"},
                     {&BOMUnit, "UNIT", "unit"},
                     {&Suspended, "SUSPENDED", "Suspended"},
                     {&QtyBuild, "QTYBUILD", "Built For"},
                     {&TemplateID, "TEMPLATEID", "Template"},
                     {&BOMIsDefault, "BOMISDEFAULT", "Default"}});
    NvDefineReservedRun(*this, "Reserved", "RESERVED", 5, &NvColumnCaption, false);
    NvSetYesNo(Suspended);
    NvSetYesNo(BOMIsDefault);
    UniqueKeys().Add(&BOMNo);
    Details.ObjectList.SetItemClass(&TNvObjBOMMatDet::ClassInfo());
    Details.ObjectList.SetOwner(this);
    Details_BOMProdExpenseDet.ObjectList.SetItemClass(&TNvObjBOMProdExpenseDet::ClassInfo());
    Details_BOMProdExpenseDet.ObjectList.SetOwner(this);
}

void TNvObjBOM::DefineXML()
{
    TNvObjectFirstMasterDetail::DefineXML();
    // The sender's transaction and branch travel, so that a deletion finds what it made.
    SetTransactionXML(true);
    NvDefineTags({{&Id, "BOMID"}, {&BOMNo, "BOMNO", true}});
    NvTagsAsColumns({&Description, &ItemNo, &MinQty, &UnitRatio, &BOMUnit, &Suspended, &QtyBuild, &TemplateID, &BOMIsDefault});
    NvDefineReservedRun(*this, "Reserved", "RESERVED", 5, &NvColumnCaption, true);
}

// ------------------------------------------------------------------ work order

void TNvObjWODetMat::DefineFields()
{
    TNvObjDetailItem::DefineFields();
    SetTableName(QStringLiteral("WODETMAT"));
    SetKeyField(QStringLiteral("WODETID"));
    NvDefineColumns({{&Seq, "SEQ", nullptr},
                     {&ItemNo, "ITEMNO", nullptr},
                     {&Quantity, "QUANTITY", nullptr},
                     {&ItemUnit, "UNIT", nullptr},
                     {&UnitRatio, "UNITRATIO", nullptr},
                     {&QtyTaken, "QTYTAKEN", "Qty Taken"},
                     {&Cost, "COST", "Cost"}});
    NvDefineReservedRun(*this, "ItemReserved", "RESERVED", 10, &NvCompanyCaption, false);
    SetSecondKeyFieldName(Seq.FieldName());
}

void TNvObjWODetMat::DefineXML()
{
    TNvObjDetailItem::DefineXML();
    NvDefineTags({{&Cost, "COST"}});
}

void TNvObjWODetExpense::DefineFields()
{
    TNvCustomObjectDetail::DefineFields();
    SetTableName(QStringLiteral("WODETEXPENSE"));
    SetKeyField(QStringLiteral("WODETID"));
    NvDefineColumns({{&Seq, "SEQ", nullptr},
                     {&ProdExpenseId, "PRODEXPENSEID", "Prod. Expense"},
                     {&Quantity, "QUANTITY", "Quantity"},
                     {&StandardCost, "STANDARDCOST", "Standard Cost"}});
    NvDefineReservedRun(*this, "Reserved", "RESERVED", 10, [](int n, const QString&) { return QStringLiteral("Reserved %1").arg(n); },
                        false);
    SetSecondKeyFieldName(Seq.FieldName());
}

void TNvObjWODetExpense::DefineXML()
{
    TNvCustomObjectDetail::DefineXML();
    NvDefineTags({{&Seq, "KeyID", true}});
    NvTagsAsColumns({&ProdExpenseId, &Quantity, &StandardCost});
    NvTagsAsColumns({&Reserved1, &Reserved2, &Reserved3, &Reserved4, &Reserved5, &Reserved6, &Reserved7, &Reserved8, &Reserved9,
                     &Reserved10});
}

void TNvObjWorkOrderDet::DefineFields()
{
    TNvObjectFirstMasterDetail::DefineFields();
    SetTableName(QStringLiteral("WODET"));
    SetKeyField(QStringLiteral("ID"));
    Id.SetCaption(QStringLiteral("Id"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&WOID, "WOID", "Work Order"},
                     {&JobDescription, "JOBDESCRIPTION", "Job Description", 170},
                     {&ItemNo, "ITEMNO", "Item No.", 120},
                     {&Quantity, "QUANTITY", "Quantity"},
                     {&ItemUnit, "UNIT", "Unit", 40},
                     {&UnitRatio, "UNITRATIO", "Unit Ratio"},
                     {&SOId, "SOID", "Sales Order"},
                     {&SOSeq, "SOSEQ", "SO Seq"},
                     {&Status, "STATUS", "Status"}});
    NvDefineReservedRun(*this, "ItemReserved", "ITEMRESERVED", 10, &NvCompanyCaption, false);
    // The jobs of a work order are found by the order's id, not by their own.
    SetMasterLinkFieldName(WOID.FieldName());
    Details.ObjectList.SetItemClass(&TNvObjWODetMat::ClassInfo());
    Details.ObjectList.SetOwner(this);
    DetailsExpense.ObjectList.SetItemClass(&TNvObjWODetExpense::ClassInfo());
    DetailsExpense.ObjectList.SetOwner(this);
}

void TNvObjWorkOrderDet::DefineXML()
{
    TNvObjectFirstMasterDetail::DefineXML();
    SetTransactionXML(false);
    NvDefineTags({{&Id, "ID"}, {&JobDescription, "JOBDESCRIPTION", true}});
    NvTagsAsColumns({&ItemNo, &Quantity, &ItemUnit, &UnitRatio});
    NvDefineReservedRun(*this, "ItemReserved", "ITEMRESERVED", 10, &NvCompanyCaption, true);
}

void TNvObjWorkOrder::DefineFields()
{
    TNvObjectFirstMasterDetail::DefineFields();
    SetTableName(QStringLiteral("WO"));
    SetKeyField(QStringLiteral("ID"));
    SetPageClassName(QStringLiteral("TShowPage_WorkOrder"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&WONo, "WONO", "WO No."},
                     {&WODate, "WODATE", "WO Date", 65},
                     {&ExpectedDate, "EXPECTEDDATE", "Expected Date", 90},
                     {&Description, "DESCRIPTION", "Description"},
                     {&Finished, "FINISHED", "Finished"},
                     {&PersonInChargeId, "PERSONINCHARGEID", "PersonInCharge"},
                     {&ProdDepartmentId, "PRODDEPARTMENTID", "ProdDepartment"},
                     {&FormulaTemplateID, "FORMULATEMPLATEID", "Formula Template Id"},
                     {&TemplateID, "TEMPLATEID", "Template"},
                     {&UpdateMR, "UPDATEMR", "Update MR"}});
    NvDefineReservedRun(*this, "Reserved", "RESERVED", 5, [](int n, const QString&) { return QStringLiteral("Reserved %1").arg(n); },
                        false);
    WONo.SetHasValueList(true);
    WONo.SetValueListSource(Format(QStringLiteral(";%s;%s;%s"), {WONo.FieldName(), WONo.FieldName(), GetTableName()}));
    NvSetYesNo(Finished);
    NvSetYesNo(UpdateMR);
    UniqueKeys().Add(&WONo);
    Details.ObjectList.SetItemClass(&TNvObjWorkOrderDet::ClassInfo());
    Details.ObjectList.SetOwner(this);
}

void TNvObjWorkOrder::DefineXML()
{
    TNvObjectFirstMasterDetail::DefineXML();
    // The sender's transaction and branch travel, so that a deletion finds what it made.
    SetTransactionXML(true);
    NvNoBranchColumn(*this);
    NvDefineTags({{&Id, "ID"}, {&WONo, "WONO", true}});
    NvTagsAsColumns({&WODate, &ExpectedDate, &Description, &Finished, &PersonInChargeId, &ProdDepartmentId, &Reserved1, &Reserved2,
                     &Reserved3, &Reserved4, &Reserved5, &FormulaTemplateID, &TemplateID, &UpdateMR});
}

// ------------------------------------------------------------------ material release

void TNvObjMatReleaseDet::DefineFields()
{
    TNvObjDetailItem::DefineFields();
    NvDefineProductionItemLine(*this, "MATRLSDET");
    NvDefineColumns({{&InvSeq, "WOSEQ", "WO Seq"},
                     {&WarehouseID, "WAREHOUSEID", "Warehouse"},
                     {&Notes, "NOTES", "Notes"},
                     {&ItemHistID, "ITEMHISTID", "Hist Id"},
                     {&QtyControl, "QTYCONTROL", "Control Qty", 100},
                     {&WODetID, "WODETID", nullptr},
                     {&JobDescription, "", ""}});
    WODetID.SetCaption(QStringLiteral("Job") + QStringLiteral(" det"));
    SerialNumbers.ObjectList.SetItemClass(&TNvObjSNDetail::ClassInfo());
    SerialNumbers.ObjectList.SetOwner(this);
}

void TNvObjMatReleaseDet::DefineXML()
{
    TNvObjDetailItem::DefineXML();
    NvDefineTags({{&Id, "ID"}, {&ItemUnit, "UNIT"}, {&JobDescription, "JOBDESCRIPTION"}});
    NvTagsAsColumns({&InvSeq, &WarehouseID, &Notes, &QtyControl, &WODetID});
}

void TNvObjMaterialRelease::DefineFields()
{
    TNvObjectFirstMasterDetail::DefineFields();
    SetTableName(QStringLiteral("MATRLS"));
    SetKeyField(QStringLiteral("ID"));
    SetPageClassName(QStringLiteral("TShowPage_MaterialRelease"));
    NvDefineColumns({{&ReleaseNo, "RELEASENO", "Release No."},
                     {&ReleaseDate, "RELEASEDATE", "Release Date"},
                     {&Description, "DESCRIPTION", "Description", 200},
                     {&GLHistID, "GLHISTID", "GLHist"},
                     {&WODetID, "WODETID", "Job"},
                     {&WOId, "WOID", "Work Order"},
                     {&JobDescription, "", ""},
                     {&WIPAccount, "WIPACCOUNT", "WIP"},
                     {&WarehouseID, "WAREHOUSEID", "Warehouse"},
                     {&TemplateID, "TEMPLATEID", "Template"}});
    NvDefineReservedRun(*this, "Reserved", "RESERVED", 4, &NvReservedCaption, false);
    UniqueKeys().Add(&ReleaseNo);
    Details.ObjectList.SetItemClass(&TNvObjMatReleaseDet::ClassInfo());
    Details.ObjectList.SetOwner(this);
}

void TNvObjMaterialRelease::DefineXML()
{
    TNvObjectFirstMasterDetail::DefineXML();
    // The sender's transaction and branch travel, so that a deletion finds what it made.
    SetTransactionXML(true);
    NvDefineTags({{&Id, "ID"}, {&ReleaseNo, "RELEASENO", true}, {&JobDescription, "JOBDESCRIPTION"}});
    NvTagsAsColumns({&ReleaseDate, &Description, &WODetID, &WOId, &WIPAccount, &WarehouseID, &Reserved1, &Reserved2, &Reserved3,
                     &Reserved4, &TemplateID});
}

// ------------------------------------------------------------------ product result

void TNvObjProductResultDet::DefineFields()
{
    TNvObjDetailItem::DefineFields();
    NvDefineProductionItemLine(*this, "PRODRESULTDET");
    NvDefineColumns({{&ItemHistID, "ITEMHISTID", "Hist Id"},
                     {&WarehouseID, "WAREHOUSEID", "Warehouse"},
                     {&Cost, "COST", "Cost"},
                     {&Portion, "PORTION", "Portion"},
                     {&QtyControl, "QTYCONTROL", "Control Qty", 100},
                     {&Notes, "NOTES", "Notes"},
                     {&WODetID, "WODETID", nullptr},
                     {&JobDescription, "", ""}});
    WODetID.SetCaption(QStringLiteral("Job") + QStringLiteral(" det"));
    SerialNumbers.ObjectList.SetItemClass(&TNvObjSNDetail::ClassInfo());
    SerialNumbers.ObjectList.SetOwner(this);
}

void TNvObjProductResultDet::DefineXML()
{
    TNvObjDetailItem::DefineXML();
    NvDefineTags({{&Id, "ID"}, {&ItemUnit, "UNIT"}, {&JobDescription, "JOBDESCRIPTION"}});
    NvTagsAsColumns({&WarehouseID, &Cost, &Portion, &QtyControl, &Notes, &WODetID});
}

void TNvObjProductResult::DefineFields()
{
    TNvObjectFirstMasterDetail::DefineFields();
    SetTableName(QStringLiteral("PRODRESULT"));
    SetKeyField(QStringLiteral("ID"));
    SetPageClassName(QStringLiteral("TShowPage_ProductResult"));
    NvDefineColumns({{&ResultNo, "RESULTNO", "Result No"},
                     {&ResultDate, "RESULTDATE", "Result Date"},
                     {&Description, "DESCRIPTION", "Description"},
                     {&WarehouseID, "WAREHOUSEID", "Warehouse"},
                     {&ResultTime, "RESULTTIME", "Result Time"},
                     {&GLHistID, "GLHISTID", ""},
                     {&WODetId, "WODETID", "Job"},
                     {&WOId, "WOID", "Work Order"},
                     {&JobDescription, "", ""},
                     {&WIPAccount, "WIPACCOUNT", "WIP"},
                     {&MasterNotes, "NOTES", "Notes"},
                     {&TemplateID, "TEMPLATEID", "Template"}});
    NvDefineReservedRun(*this, "Reserved", "RESERVED", 4, &NvReservedCaption, false);
    Details.ObjectList.SetItemClass(&TNvObjProductResultDet::ClassInfo());
    Details.ObjectList.SetOwner(this);
}

void TNvObjProductResult::DefineXML()
{
    TNvObjectFirstMasterDetail::DefineXML();
    // The sender's transaction and branch travel, so that a deletion finds what it made.
    SetTransactionXML(true);
    NvDefineTags({{&Id, "ID"}, {&ResultNo, "RESULTNO", true}, {&JobDescription, "JOBDESCRIPTION"}});
    NvTagsAsColumns({&ResultDate, &Description, &WarehouseID, &ResultTime, &WODetId, &WOId, &WIPAccount, &Reserved1, &Reserved2,
                     &Reserved3, &Reserved4, &MasterNotes, &TemplateID});
}

// ------------------------------------------------------------------ period end

void TNvObjPEExpenseProd::DefineFields()
{
    TNvCustomObjectDetail::DefineFields();
    SetTableName(QStringLiteral("PEEXPENSEPROD"));
    SetKeyField(QStringLiteral("ID"));
    NvDefineColumns({{&Seq, "SEQ", nullptr}, {&PEProdId, "", ""}, {&WODetId, "WODETID", ""}, {&Amount, "AMOUNT", ""}});
    SetSecondKeyFieldName(Seq.FieldName());
}

void TNvObjPEProduction::DefineFields()
{
    TNvObjectFirstMasterDetail::DefineFields();
    SetTableName(QStringLiteral("PEPRODUCTION"));
    SetKeyField(QStringLiteral("ID"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&PEId, "PEID", ""}, {&GLAccount, "GLACCOUNT", ""}, {&AllocatedAmount, "ALLOCATEDAMOUNT", ""}, {&Allocated, "ALLOCATED", ""}});
    Details.ObjectList.SetItemClass(&TNvObjPEExpenseProd::ClassInfo());
    Details.ObjectList.SetOwner(this);
}

void TNvObjPeriodEnd::DefineFields()
{
    TNvObjectFirstMasterDetail::DefineFields();
    SetTableName(QStringLiteral("PERIOD_END"));
    SetKeyField(QStringLiteral("PEID"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&Period, "PERIOD", ""}, {&Tahun, "TAHUN", ""}, {&IsManufacture, "ISMANUFACTURE", ""}, {&RePeriodEnd, "REPERIODEND", ""}});
    Details.ObjectList.SetItemClass(&TNvObjPEProduction::ClassInfo());
    Details.ObjectList.SetOwner(this);
}
