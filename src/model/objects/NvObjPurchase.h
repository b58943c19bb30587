/*
 * Declares purchase documents as classes whose data members are properties, each built with a
 * pointer to its object and its own name. Headers and lines are separate classes, and DefineFields
 * and DefineXML are the virtual hooks where a class adds its own setup to the inherited one.
 * TNvObjCustomPurchaseInvoice holds what invoices, receipts and down-payment invoices share, and
 * its subclasses add or redefine only what differs. The two BySeq classes extend the finished
 * invoice and receipt, so they carry the same properties and change only the field setup. Hooks
 * that use these properties need a fully constructed object, because a virtual call made from a
 * base constructor does not reach the override.
 */
#pragma once
// Purchase documents: requisitions, purchase orders, purchase invoices, receipts of goods and
// down-payment invoices with their item lines, expense lines and the down payments used, and
// the variants that locate an invoice or a receipt by its form number.

#include "model/objects/NvObjDetailItem.h"
#include "model/objects/NvObjDocumentBase.h"

class TNvObjRequisitionDet : public TNvObjDetailItemInvoice {
    NV_OBJECT_CLASS(TNvObjRequisitionDet)
public:
    using TNvObjDetailItemInvoice::TNvObjDetailItemInvoice;
    // Properties are constructed in the order they are declared, after the base class, and receive
    // this while the object is still incomplete. Reordering them changes that construction order.
    TNvDateProperty ReqDate{this, "ReqDate"};
    TNvCurrencyProperty QtyOrder{this, "QtyOrder"};
    TNvCurrencyProperty QtyRecv{this, "QtyRecv"};
    TNvMemoProperty Notes{this, "Notes"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjRequisition : public TNvObjectMasterDetail {
    NV_OBJECT_CLASS(TNvObjRequisition)
public:
    using TNvObjectMasterDetail::TNvObjectMasterDetail;
    TNvVarchar2000Property Description{this, "Description"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjPurchaseOrderDet : public TNvObjDetailItemInvoice {
    NV_OBJECT_CLASS(TNvObjPurchaseOrderDet)
public:
    using TNvObjDetailItemInvoice::TNvObjDetailItemInvoice;
    TNvCurrencyProperty QtyRecv{this, "QtyRecv"};
    TNvBooleanProperty Closed{this, "Closed"};
    // ReqID is a lookup to a requisition while REQSEQ is a bare integer, so the property types
    // alone do not tie the two together. Code that sets one has to keep the other in step.
    TNvLURequisitionProperty ReqID{this, "ReqID"};
    TNvIntegerProperty REQSEQ{this, "REQSEQ"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjPurchaseOrder : public TNvObjOrder {
    NV_OBJECT_CLASS(TNvObjPurchaseOrder)
public:
    // Declaring this constructor without a using line means the base constructors are not
    // inherited. An order can therefore only be created without arguments, unlike the line classes
    // above.
    TNvObjPurchaseOrder();
    TNvLUVendorProperty VendorID{this, "VendorID"};
    void DefineFields() override;
    void DefineXML() override;
};

// An order's status read from GET_OTHERPODATA by its key: 0 fully received, 1 closed, 2 on process.
class TNvObjGet_OtherPOData : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_OtherPOData)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty DiscLvl1{this, "DiscLvl1"};
    TNvCurrencyProperty DiscLvl2{this, "DiscLvl2"};
    TNvCurrencyProperty DiscLvl3{this, "DiscLvl3"};
    TNvCurrencyProperty DiscLvl4{this, "DiscLvl4"};
    TNvCurrencyProperty DiscLvl5{this, "DiscLvl5"};
    // Compare with the numbers given above the class: 0 already means fully received, so a zero
    // must not be read as "no status".
    TNvIntegerProperty Status{this, "Status"};
    void DefineFields() override;
};

// An item line of a receipt of goods or a purchase invoice.
class TNvObjPurchaseItemDet : public TNvObjSNInvoiceDet {
    NV_OBJECT_CLASS(TNvObjPurchaseItemDet)
public:
    using TNvObjSNInvoiceDet::TNvObjSNInvoiceDet;
    // The three links use three different lookup types, so an order, a bill and a receipt each
    // resolve through their own kind of property.
    TNvLUSimplePurchaseOrderProperty POID{this, "POID"};
    TNvLUPurchaseInvoiceProperty BillID{this, "BillID"};
    TNvLUSimpleReceiveItemProperty RIID{this, "RIID"};
    void DefineFields() override;
    void DefineXML() override;
};

// An account line of a document.
class TNvObjDetailAccount : public TNvCustomObjectDetail {
    NV_OBJECT_CLASS(TNvObjDetailAccount)
public:
    using TNvCustomObjectDetail::TNvCustomObjectDetail;
    TNvLUSimpleGLAccntProperty GLAccountID{this, "GLAccountID"};
    TNvCurrencyProperty GLAmount{this, "GLAmount"};
    TNvLUSimpleDepartmentProperty DeptID{this, "DeptID"};
    TNvLUSimpleProjectProperty ProjectID{this, "ProjectID"};
    void DefineFields() override;
    void DefineXML() override;
};

// An expense line of a purchase invoice.
class TNvObjPurchaseInvoiceDet : public TNvObjDetailAccount {
    NV_OBJECT_CLASS(TNvObjPurchaseInvoiceDet)
public:
    using TNvObjDetailAccount::TNvObjDetailAccount;
    TNvVarchar80Property Description{this, "Description"};
    // ApplyToItem and ChargeToVendor are integers, unlike Closed on the order line, which is a
    // boolean property. The account, amount, department and project come from TNvObjDetailAccount.
    TNvIntegerProperty ApplyToItem{this, "ApplyToItem"};
    TNvIntegerProperty ChargeToVendor{this, "ChargeToVendor"};
    void DefineFields() override;
    void DefineXML() override;
};

// A down payment used by a purchase invoice.
class TNVObjAPDPDet : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNVObjAPDPDet)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvLUSimpleItemProperty ItemNo{this, "ItemNo"};
    TNvMemoProperty ItemOvDesc{this, "ItemOvDesc"};
    TNvVarchar3Property TaxCodes{this, "TaxCodes"};
    TNvCurrencyProperty DownPayment{this, "DownPayment"};
    TNvLUPurchaseOrderProperty POID{this, "POID"};
    // DPID and APInvoiceID share one lookup type, so the compiler cannot catch a swap: DPID goes
    // with DPSeq, APInvoiceID stands apart.
    TNvLUPurchaseInvoiceProperty DPID{this, "DPID"};
    TNvIntegerProperty DPSeq{this, "DPSeq"};
    TNvIntegerProperty InclusiveTax{this, "InclusiveTax"};
    TNvLUPurchaseInvoiceProperty APInvoiceID{this, "APInvoiceID"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjPODPLookup : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvObjPODPLookup)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    // The same property name as in TNVObjAPDPDet but another lookup type, so code written for one
    // does not accept the other by type.
    TNvLUPurchaseDPInvoiceProperty DPID{this, "DPID"};
    void DefineFields() override;
};

class TNvObjCustomPurchaseInvoice : public TNvObjectInvoice {
    NV_OBJECT_CLASS(TNvObjCustomPurchaseInvoice)
public:
    using TNvObjectInvoice::TNvObjectInvoice;
    TNvLUVendorProperty VendorID{this, "VendorID"};
    TNvVarchar30Property SequenceNo{this, "SequenceNo"};
    TNvCurrencyProperty ExpenseAmount{this, "ExpenseAmount"};
    TNvCurrencyProperty ItemAmount{this, "ItemAmount"};
    TNvLUSimpleGLAccntProperty APAccountID{this, "APAccountID"};
    TNvLUSimpleVendorProperty ShipVendor{this, "ShipVendor"};
    TNvVarchar30Property InvTaxNo2{this, "InvTaxNo2"};
    TNvVarchar30Property InvTaxNo1{this, "InvTaxNo1"};
    // Two separate line tables. Their type does not say which line class they hold; that is chosen
    // at run time, the way TNvObjRecurring does it with ObjectList.SetItemClass.
    TNvObjDetailsTable DetailsInvoice{this, "DetailsInvoice"};
    TNvObjDetailsTable DetailsDP{this, "DetailsDP"};
    TNvDateProperty SSPDate{this, "SSPDate"};
    // Points from one purchase invoice to another through the same kind of lookup that lines use
    // for their bill.
    TNvLUPurchaseInvoiceProperty ExpensesOfBillID{this, "ExpensesOfBillID"};
    TNvIntegerProperty ExpensesJournalDateType{this, "ExpensesJournalDateType"};
    TNvLUSimpleGLAccntProperty ExpensesOfBillAccnt{this, "ExpensesOfBillAccnt"};
    TNvVarchar30Property Locked_By{this, "Locked_By"};
    TNvDateProperty Locked_Time{this, "Locked_Time"};
    void DefineFields() override;
    void DefineXML() override;

protected:
    // Located by the form number and the posted flag instead of the invoice number.
    void KeyBySequenceNo();
};

class TNvObjPurchaseInvoice : public TNvObjCustomPurchaseInvoice {
    NV_OBJECT_CLASS(TNvObjPurchaseInvoice)
public:
    using TNvObjCustomPurchaseInvoice::TNvObjCustomPurchaseInvoice;
    TNvIntegerProperty InvoiceType{this, "InvoiceType"};
    // Declared here and again in TNvObjReceiveItem with a different lookup type, which is why the
    // shared base has no OtherData. Code holding only the base type cannot reach it.
    TNvLUOtherDataPIProperty OtherData{this, "OtherData"};
    void DefineFields() override;
    void DefineXML() override;
    // Returns a reference, so it must name a property that outlives the call, and the caller can
    // change the object through it. TNvObjReceiveItem overrides it too, while
    // TNvObjPurchaseDPInvoice keeps the inherited answer.
    TNvBooleanProperty& GetReceiveDelivery() override;
};

class TNvObjReceiveItem : public TNvObjCustomPurchaseInvoice {
    NV_OBJECT_CLASS(TNvObjReceiveItem)
public:
    using TNvObjCustomPurchaseInvoice::TNvObjCustomPurchaseInvoice;
    TNvLUOtherDataRIProperty OtherData{this, "OtherData"};
    void DefineFields() override;
    TNvBooleanProperty& GetReceiveDelivery() override;
};

class TNvObjPurchaseDPInvoice : public TNvObjCustomPurchaseInvoice {
    NV_OBJECT_CLASS(TNvObjPurchaseDPInvoice)
public:
    using TNvObjCustomPurchaseInvoice::TNvObjCustomPurchaseInvoice;
    // The only difference from the shared base is the field setup; no property is added, and the
    // XML setup is inherited unchanged.
    void DefineFields() override;
};

class TNvObjPurchaseInvoiceBySeq : public TNvObjPurchaseInvoice {
    NV_OBJECT_CLASS(TNvObjPurchaseInvoiceBySeq)
public:
    using TNvObjPurchaseInvoice::TNvObjPurchaseInvoice;
    void DefineFields() override;
};

class TNvObjReceiveItemBySeq : public TNvObjReceiveItem {
    NV_OBJECT_CLASS(TNvObjReceiveItemBySeq)
public:
    using TNvObjReceiveItem::TNvObjReceiveItem;
    void DefineFields() override;
};
