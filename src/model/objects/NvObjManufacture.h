/*
 * Declares the production documents as objects whose members are typed properties rather than
 * plain values, each built with its owning object and a name. DefineFields is where a class
 * describes itself to the database and DefineXML where it describes itself to XML; a class without
 * the second override keeps what its base provides. Headers derive from a master-detail base and
 * most lines from a detail base, while further kinds of line hang on TNvObjDetailsTable members.
 * The documents refer to one another through lookup properties: release and result lines point to
 * a job, a job to its work order, and a period-end expense to a production record and a job.
 */
#pragma once
// Production: the job-costing sheet with its item and expense lines and its roll-over, the
// production master records, the bill of materials, the work order with its jobs and their
// materials and expenses, the material release, the product result and the period-end header
// with its production records.

#include "model/objects/NvObjDetailItem.h"
#include "model/objects/NvObjPurchase.h"
#include "model/property/NvNumberDetailProperty.h"

// The reserved texts Reserved1 .. Reserved10 of production documents, in runs.
#define NV_RESERVED_1_TO_4                                  \
    TNvVarchar80Property Reserved1{this, "Reserved1"};     \
    TNvVarchar80Property Reserved2{this, "Reserved2"};     \
    TNvVarchar80Property Reserved3{this, "Reserved3"};     \
    TNvVarchar80Property Reserved4{this, "Reserved4"};
// Standing apart from the first run, this lets a document stop at four texts or at five: the
// release and the result take Reserved1 to Reserved4, the bill and the work order add this one.
#define NV_RESERVED_5 TNvVarchar80Property Reserved5{this, "Reserved5"};
// Completes the ten texts on the expense lines of the bill of materials and of the work order. The
// macros declare members, so they belong inside a class body, and they bring their own closing
// semicolon.
#define NV_RESERVED_6_TO_10                                 \
    TNvVarchar80Property Reserved6{this, "Reserved6"};     \
    TNvVarchar80Property Reserved7{this, "Reserved7"};     \
    TNvVarchar80Property Reserved8{this, "Reserved8"};     \
    TNvVarchar80Property Reserved9{this, "Reserved9"};     \
    TNvVarchar80Property Reserved10{this, "Reserved10"};

// ------------------------------------------------------------------ job-costing sheet

class TNvObjMFShtDet : public TNvObjDetailItem {
    // Goes with an NV_IMPLEMENT_CLASS in a source file, which names the parent class, the factory
    // and settings such as the XML name. A new class needs both halves.
    NV_OBJECT_CLASS(TNvObjMFShtDet)
public:
    using TNvObjDetailItem::TNvObjDetailItem;
    // The inherited constructors still run these initialisers, so a property gets its owner and
    // name without a constructor written here. The name is a separate string that the compiler
    // does not compare with the member, so a rename has to change both.
    TNvVarchar240Property ItemOvDesc{this, "ItemOvDesc"};
    TNvCurrencyProperty Cost{this, "Cost"};
    TNvDateProperty MfDate{this, "MfDate"};
    TNvVarchar30Property Description{this, "Description"};
    // A lookup here, whereas release and result lines hold ItemHistID as a plain integer; code
    // shared by the line kinds cannot treat the two members as one type.
    TNvLUItemHistProperty ItemHistID{this, "ItemHistID"};
    TNvLUDepartmentProperty DeptID{this, "DeptID"};
    TNvLUProjectProperty ProjectID{this, "ProjectID"};
    TNvLUWareHSProperty WarehouseID{this, "WarehouseID"};
    TNvCurrencyProperty QtyControl{this, "QtyControl"};
    void DefineFields() override;
    void DefineXML() override;
};

// Expense line of the costing sheet. It derives from the account detail base and not the item one,
// so code written for item lines does not accept it.
class TNvObjMFShtGL : public TNvObjDetailAccount {
    NV_OBJECT_CLASS(TNvObjMFShtGL)
public:
    using TNvObjDetailAccount::TNvObjDetailAccount;
    TNvDateProperty GLDate{this, "GLDate"};
    TNvVarchar240Property Notes{this, "Notes"};
    void DefineFields() override;
    void DefineXML() override;
};

// Header of the costing sheet. It derives directly from TNvObjectMasterDetail, while the other
// headers declared here use TNvObjectFirstMasterDetail.
class TNvObjMFSht : public TNvObjectMasterDetail {
    NV_OBJECT_CLASS(TNvObjMFSht)
public:
    using TNvObjectMasterDetail::TNvObjectMasterDetail;
    TNvVarchar2000Property Description{this, "Description"};
    // The account, item and WIP amounts are three separate properties; nothing in the declaration
    // computes one from the others.
    TNvCurrencyProperty AccountAmount{this, "AccountAmount"};
    TNvCurrencyProperty ItemAmount{this, "ItemAmount"};
    TNvCurrencyProperty WIPAmount{this, "WIPAmount"};
    TNvLUWareHSProperty WarehouseID{this, "WarehouseID"};
    TNvIntegerProperty GLHistID{this, "GLHistID"};
    TNvBooleanProperty Finished{this, "Finished"};
    // The header uses the simple lookup types for department and project where its item lines use
    // the full ones. They are distinct types, so a helper written for one may not take the other.
    TNvLUSimpleDepartmentProperty DeptID{this, "DeptID"};
    TNvLUSimpleProjectProperty ProjectID{this, "ProjectID"};
    TNvLUSimpleGLAccntProperty WIPAccountID{this, "WIPAccountID"};
    // Lines of a second kind, held apart from the item lines because the two line classes have
    // different bases. The table is a member, so it lives exactly as long as the sheet.
    TNvObjDetailsTable DetailsGL{this, "DetailsGL"};
    void DefineFields() override;
    void DefineXML() override;
};

// ------------------------------------------------------------------ roll-over (XML only)

class TNvObjJobCostingRODet : public TNvObjDetailItem {
    // Shares department, project, warehouse and QtyControl with the costing-sheet line, but
    // carries Allocated instead of Cost and has no ItemHistID.
    NV_OBJECT_CLASS(TNvObjJobCostingRODet)
public:
    using TNvObjDetailItem::TNvObjDetailItem;
    TNvCurrencyProperty Allocated{this, "Allocated"};
    TNvLUDepartmentProperty DeptID{this, "DeptID"};
    TNvLUProjectProperty ProjectID{this, "ProjectID"};
    TNvLUWareHSProperty WarehouseID{this, "WarehouseID"};
    TNvCurrencyProperty QtyControl{this, "QtyControl"};
    // The numbers a finished item that keeps serial numbers comes in with.
    TNvObjDetailsTable SerialNumbers{this, "SerialNumbers"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjJobCostingRO : public TNvObjectFirstMasterDetail {
    NV_OBJECT_CLASS(TNvObjJobCostingRO)
public:
    using TNvObjectFirstMasterDetail::TNvObjectFirstMasterDetail;
    // Plain text rather than a lookup, so the type itself does not tie the number to an existing
    // sheet.
    TNvVarchar30Property MFNo{this, "MFNo"};
    // A code held as a small integer; the declaration neither lists nor limits its values.
    TNvSmallintProperty ROType{this, "ROType"};
    TNvDateProperty RODate{this, "RODate"};
    TNvLUWareHSProperty WarehouseID{this, "WarehouseID"};
    TNvLUSimpleDepartmentProperty DeptID{this, "DeptID"};
    TNvLUSimpleProjectProperty ProjectID{this, "ProjectID"};
    TNvLUSimpleGLAccntProperty ROAccount{this, "ROAccount"};
    void DefineFields() override;
    void DefineXML() override;
};

// ------------------------------------------------------------------ production masters

class TNvObjPersonInCharge : public TNvCustomObjectTable {
    // A flat record without lines. It has no DefineXML override, so giving these members tags of
    // their own means adding one.
    NV_OBJECT_CLASS(TNvObjPersonInCharge)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvVarchar30Property InChargeNo{this, "InChargeNo"};
    TNvVarchar60Property InChargeName{this, "InChargeName"};
    TNvVarchar60Property JobTitle{this, "JobTitle"};
    void DefineFields() override;
};

// Flat like the person in charge, and likewise without an XML override. The work order refers to
// it through ProdDepartmentId.
class TNvObjProdDepartment : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvObjProdDepartment)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvVarchar20Property ProdDepartmentName{this, "ProdDepartmentName"};
    TNvMemoProperty Description{this, "Description"};
    void DefineFields() override;
};

// Built on the master-data base, unlike the two records above, and the one of the three that
// describes itself to XML. The expense lines of the bill and of the work order choose it through
// TNvLUProdExpenseProp.
class TNvObjProdExpense : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjProdExpense)
public:
    using TNvObjectMasterData::TNvObjectMasterData;
    TNvVarchar30Property ExpenseNo{this, "ExpenseNo"};
    TNvVarchar60Property ExpenseName{this, "ExpenseName"};
    // The expense lines have cost properties of their own, Cost on the bill and StandardCost on
    // the work order, so a line can differ from this default.
    TNvCurrencyProperty DefStandardCost{this, "DefStandardCost"};
    TNvBooleanProperty Suspended{this, "Suspended"};
    TNvLUSimpleGLAccntProperty GLAccount{this, "GLAccount"};
    void DefineFields() override;
    void DefineXML() override;
};

// ------------------------------------------------------------------ bill of materials

class TNvObjBOMMatDet : public TNvObjDetailItem {
    // Adds just the cost; the rest of a material line comes from TNvObjDetailItem.
    NV_OBJECT_CLASS(TNvObjBOMMatDet)
public:
    using TNvObjDetailItem::TNvObjDetailItem;
    TNvCurrencyProperty Cost{this, "Cost"};
    void DefineFields() override;
    void DefineXML() override;
};

// An expense line names a production expense and not an item, so it derives from the bare detail
// base and declares its lookup, amounts and ten reserved texts itself.
class TNvObjBOMProdExpenseDet : public TNvCustomObjectDetail {
    NV_OBJECT_CLASS(TNvObjBOMProdExpenseDet)
public:
    using TNvCustomObjectDetail::TNvCustomObjectDetail;
    // Spelled ProdExpenseID here and ProdExpenseId on the work-order line. C++ names are
    // case-sensitive, so code cannot be moved between the two unchanged.
    TNvLUProdExpenseProp ProdExpenseID{this, "ProdExpenseID"};
    TNvCurrencyProperty Cost{this, "Cost"};
    TNvCurrencyProperty ConvHour{this, "ConvHour"};
    NV_RESERVED_1_TO_4
    NV_RESERVED_5
    NV_RESERVED_6_TO_10
    void DefineFields() override;
    void DefineXML() override;
};

// A bill has two kinds of line, materials and expenses. The product is the header's ItemNo, with
// its own unit and ratio, so it does not appear as a line.
class TNvObjBOM : public TNvObjectFirstMasterDetail {
    NV_OBJECT_CLASS(TNvObjBOM)
public:
    using TNvObjectFirstMasterDetail::TNvObjectFirstMasterDetail;
    TNvVarchar30Property BOMNo{this, "BOMNo"};
    TNvVarchar125Property Description{this, "Description"};
    TNvLUItemProperty ItemNo{this, "ItemNo"};
    TNvCurrencyProperty MinQty{this, "MinQty"};
    TNvCurrencyProperty UnitRatio{this, "UnitRatio"};
    TNvVarchar3Property BOMUnit{this, "BOMUnit"};
    TNvBooleanProperty Suspended{this, "Suspended"};
    TNvCurrencyProperty QtyBuild{this, "QtyBuild"};
    NV_RESERVED_1_TO_4
    NV_RESERVED_5
    TNvLUTemplateProperty TemplateID{this, "TemplateID"};
    TNvBooleanProperty BOMIsDefault{this, "BOMIsDefault"};
    // Expense lines need a table apart from the materials, since the two line classes share no
    // item base.
    TNvObjDetailsTable Details_BOMProdExpenseDet{this, "Details_BOMProdExpenseDet"};
    void DefineFields() override;
    void DefineXML() override;
};

// ------------------------------------------------------------------ work order

class TNvObjWODetMat : public TNvObjDetailItem {
    // Compared with the material line of a bill this adds QtyTaken, so that the quantity taken is
    // recorded against the job's own line.
    NV_OBJECT_CLASS(TNvObjWODetMat)
public:
    using TNvObjDetailItem::TNvObjDetailItem;
    TNvCurrencyProperty QtyTaken{this, "QtyTaken"};
    TNvCurrencyProperty Cost{this, "Cost"};
    void DefineFields() override;
    void DefineXML() override;
};

// Has Quantity and StandardCost where the bill's expense line has Cost and ConvHour. Filling an
// order from a bill therefore needs an explicit mapping, not a copy by member name.
class TNvObjWODetExpense : public TNvCustomObjectDetail {
    NV_OBJECT_CLASS(TNvObjWODetExpense)
public:
    using TNvCustomObjectDetail::TNvCustomObjectDetail;
    TNvLUProdExpenseProp ProdExpenseId{this, "ProdExpenseId"};
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvCurrencyProperty StandardCost{this, "StandardCost"};
    NV_RESERVED_1_TO_4
    NV_RESERVED_5
    NV_RESERVED_6_TO_10
    void DefineFields() override;
    void DefineXML() override;
};

// A job belongs to a work order and is a header as well: the master-detail base lets it own
// materials and expenses, which an item line could not. WOID leads back to the order. Releases,
// results and period-end expenses refer to the job through TNvLUWorkOrderDetProp, so its identity
// matters beyond the order.
class TNvObjWorkOrderDet : public TNvObjectFirstMasterDetail {
    NV_OBJECT_CLASS(TNvObjWorkOrderDet)
public:
    using TNvObjectFirstMasterDetail::TNvObjectFirstMasterDetail;
    // Declared first, so it is built before the other members of this class and destroyed after
    // them.
    TNvObjDetailsTable DetailsExpense{this, "DetailsExpense"};
    TNvLUWorkOrderProperty WOID{this, "WOID"};
    TNvVarchar125Property JobDescription{this, "JobDescription"};
    TNvLUItemProperty ItemNo{this, "ItemNo"};
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvVarchar3Property ItemUnit{this, "ItemUnit"};
    TNvCurrencyProperty UnitRatio{this, "UnitRatio"};
    // The order is a lookup but SOSeq is a bare integer, so the sequence means something only
    // together with the order beside it.
    TNvLUSimpleSalesOrderProperty SOId{this, "SOId"};
    TNvIntegerProperty SOSeq{this, "SOSeq"};
    TNvSmallintProperty Status{this, "Status"};
    // These ten texts are written out because the NV_RESERVED macros would name them Reserved1 to
    // Reserved10. Code that reaches reserved texts by name needs the ItemReserved prefix for a
    // job.
    TNvVarchar80Property ItemReserved1{this, "ItemReserved1"};
    TNvVarchar80Property ItemReserved2{this, "ItemReserved2"};
    TNvVarchar80Property ItemReserved3{this, "ItemReserved3"};
    TNvVarchar80Property ItemReserved4{this, "ItemReserved4"};
    TNvVarchar80Property ItemReserved5{this, "ItemReserved5"};
    TNvVarchar80Property ItemReserved6{this, "ItemReserved6"};
    TNvVarchar80Property ItemReserved7{this, "ItemReserved7"};
    TNvVarchar80Property ItemReserved8{this, "ItemReserved8"};
    TNvVarchar80Property ItemReserved9{this, "ItemReserved9"};
    TNvVarchar80Property ItemReserved10{this, "ItemReserved10"};
    void DefineFields() override;
    void DefineXML() override;
};

// Holds what applies to the order as a whole. Item, quantity, unit and status stand on the jobs,
// so one order can cover several products.
class TNvObjWorkOrder : public TNvObjectFirstMasterDetail {
    NV_OBJECT_CLASS(TNvObjWorkOrder)
public:
    using TNvObjectFirstMasterDetail::TNvObjectFirstMasterDetail;
    TNvVarchar30Property WONo{this, "WONo"};
    TNvDateProperty WODate{this, "WODate"};
    TNvDateProperty ExpectedDate{this, "ExpectedDate"};
    TNvVarchar80Property Description{this, "Description"};
    TNvBooleanProperty Finished{this, "Finished"};
    TNvLUPersonInChargeProp PersonInChargeId{this, "PersonInChargeId"};
    TNvLUProdDepartmentProp ProdDepartmentId{this, "ProdDepartmentId"};
    NV_RESERVED_1_TO_4
    NV_RESERVED_5
    TNvLUTemplateProperty FormulaTemplateID{this, "FormulaTemplateID"};
    // Has the same type as FormulaTemplateID, so mixing up the two compiles without complaint.
    TNvLUTemplateProperty TemplateID{this, "TemplateID"};
    TNvBooleanProperty UpdateMR{this, "UpdateMR"};
    void DefineFields() override;
    void DefineXML() override;
};

// ------------------------------------------------------------------ material release

class TNvObjMatReleaseDet : public TNvObjDetailItem {
    // The line has a job and a warehouse of its own besides those of the header, so lines of one
    // release can serve different jobs or draw on different warehouses.
    NV_OBJECT_CLASS(TNvObjMatReleaseDet)
public:
    using TNvObjDetailItem::TNvObjDetailItem;
    TNvIntegerProperty InvSeq{this, "InvSeq"};
    TNvLUWareHSProperty WarehouseID{this, "WarehouseID"};
    TNvVarchar256Property Notes{this, "Notes"};
    TNvIntegerProperty ItemHistID{this, "ItemHistID"};
    TNvCurrencyProperty QtyControl{this, "QtyControl"};
    // One line can list several serial numbers, which makes a third level: release, line, numbers.
    TNvObjDetailsTable SerialNumbers{this, "SerialNumbers"};
    TNvLUWorkOrderDetProp WODetID{this, "WODetID"};
    TNvVarchar125Property JobDescription{this, "JobDescription"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjMaterialRelease : public TNvObjectFirstMasterDetail {
    NV_OBJECT_CLASS(TNvObjMaterialRelease)
public:
    using TNvObjectFirstMasterDetail::TNvObjectFirstMasterDetail;
    TNvVarchar30Property ReleaseNo{this, "ReleaseNo"};
    TNvVarchar80Property ReleaseDate{this, "ReleaseDate"};
    TNvVarchar80Property Description{this, "Description"};
    TNvIntegerProperty GLHistID{this, "GLHistID"};
    TNvLUWorkOrderDetProp WODetID{this, "WODetID"};
    // The order is held next to the job, although a job already leads to its order through WOID.
    // Code that sets one has to mind the other.
    TNvLUWorkOrderProperty WOId{this, "WOId"};
    TNvVarchar125Property JobDescription{this, "JobDescription"};
    TNvLUGLAccntProperty WIPAccount{this, "WIPAccount"};
    TNvLUSimpleWareHSProperty WarehouseID{this, "WarehouseID"};
    NV_RESERVED_1_TO_4
    TNvLUTemplateProperty TemplateID{this, "TemplateID"};
    void DefineFields() override;
    void DefineXML() override;
};

// ------------------------------------------------------------------ product result

class TNvObjProductResultDet : public TNvObjDetailItem {
    // Resembles the release line in job, warehouse, notes and serial numbers, but adds Cost and
    // Portion and has no InvSeq.
    NV_OBJECT_CLASS(TNvObjProductResultDet)
public:
    using TNvObjDetailItem::TNvObjDetailItem;
    TNvIntegerProperty ItemHistID{this, "ItemHistID"};
    TNvLUWareHSProperty WarehouseID{this, "WarehouseID"};
    TNvCurrencyProperty Cost{this, "Cost"};
    TNvCurrencyProperty Portion{this, "Portion"};
    TNvCurrencyProperty QtyControl{this, "QtyControl"};
    TNvVarchar256Property Notes{this, "Notes"};
    TNvLUWorkOrderDetProp WODetID{this, "WODetID"};
    TNvVarchar125Property JobDescription{this, "JobDescription"};
    TNvObjDetailsTable SerialNumbers{this, "SerialNumbers"};
    void DefineFields() override;
    void DefineXML() override;
};

// The header spells its job lookup WODetId while its lines spell it WODetID, so a template or
// macro used on both must allow for the difference.
class TNvObjProductResult : public TNvObjectFirstMasterDetail {
    NV_OBJECT_CLASS(TNvObjProductResult)
public:
    using TNvObjectFirstMasterDetail::TNvObjectFirstMasterDetail;
    TNvVarchar30Property ResultNo{this, "ResultNo"};
    TNvDateProperty ResultDate{this, "ResultDate"};
    TNvVarchar80Property Description{this, "Description"};
    TNvLUWareHSProperty WarehouseID{this, "WarehouseID"};
    // The moment of a result is split between ResultDate and this property; putting two results of
    // one day in order needs both.
    TNvTimeProperty ResultTime{this, "ResultTime"};
    TNvIntegerProperty GLHistID{this, "GLHistID"};
    TNvLUWorkOrderDetProp WODetId{this, "WODetId"};
    TNvLUWorkOrderProperty WOId{this, "WOId"};
    TNvVarchar125Property JobDescription{this, "JobDescription"};
    TNvLUGLAccntProperty WIPAccount{this, "WIPAccount"};
    NV_RESERVED_1_TO_4
    TNvMemoProperty MasterNotes{this, "MasterNotes"};
    TNvLUTemplateProperty TemplateID{this, "TemplateID"};
    void DefineFields() override;
    void DefineXML() override;
};

// ------------------------------------------------------------------ period end

class TNvObjPEExpenseProd : public TNvCustomObjectDetail {
    // Ties an amount to a pair: PEProdId leads up to the production record and WODetId across to
    // the job.
    NV_OBJECT_CLASS(TNvObjPEExpenseProd)
public:
    using TNvCustomObjectDetail::TNvCustomObjectDetail;
    TNvLUPEProdProperty PEProdId{this, "PEProdId"};
    TNvLUWorkOrderDetProp WODetId{this, "WODetId"};
    TNvCurrencyProperty Amount{this, "Amount"};
    void DefineFields() override;
};

// Points up to its period end through PEId and is a header itself, hence the master-detail base
// instead of a detail one.
class TNvObjPEProduction : public TNvObjectFirstMasterDetail {
    NV_OBJECT_CLASS(TNvObjPEProduction)
public:
    using TNvObjectFirstMasterDetail::TNvObjectFirstMasterDetail;
    TNvLUPeriodEndProperty PEId{this, "PEId"};
    TNvAccountNoDetailProperty GLAccount{this, "GLAccount"};
    TNvCurrencyProperty AllocatedAmount{this, "AllocatedAmount"};
    // Kept apart from the amount, so a zero AllocatedAmount need not be read as not yet allocated.
    TNvBooleanProperty Allocated{this, "Allocated"};
    void DefineFields() override;
};

// Top of the chain that runs from the period end to its production records and on to the amounts
// per job.
class TNvObjPeriodEnd : public TNvObjectFirstMasterDetail {
    NV_OBJECT_CLASS(TNvObjPeriodEnd)
public:
    using TNvObjectFirstMasterDetail::TNvObjectFirstMasterDetail;
    TNvIntegerProperty Period{this, "Period"};
    TNvIntegerProperty Tahun{this, "Tahun"};
    TNvBooleanProperty IsManufacture{this, "IsManufacture"};
    // A small integer, unlike IsManufacture, so it can hold more than yes and no.
    TNvSmallintProperty RePeriodEnd{this, "RePeriodEnd"};
    void DefineFields() override;
};
