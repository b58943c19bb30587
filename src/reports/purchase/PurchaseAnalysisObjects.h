#pragma once
// The query objects of the purchase analysis reports: the state of an order line, the histories
// of order, receipt and requisition lines, the purchases per item and per vendor (totals and
// transactions) and the expense lines of purchase invoices. Each describes one selectable
// procedure of the company database to the report generator.

#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"

#include <array>

// GET_VALUE_PODET(line, order): an order line's status, discount and amount; opens the order.
class TNvObjGet_Value_PODet : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_Value_PODet)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty ItemDiscAmt{this, "ItemDiscAmt"};
    TNvCurrencyProperty DiscLvl1{this, "DiscLvl1"};
    TNvCurrencyProperty DiscLvl2{this, "DiscLvl2"};
    TNvCurrencyProperty DiscLvl3{this, "DiscLvl3"};
    TNvCurrencyProperty DiscLvl4{this, "DiscLvl4"};
    TNvCurrencyProperty DiscLvl5{this, "DiscLvl5"};
    TNvCurrencyProperty TotalPrice{this, "TotalPrice"};
    TNvIntegerProperty Status{this, "Status"};
    void DefineFields() override;
};

// The history of one document line: the later documents that took quantity from it. A click on
// a row's number, date or quantity opens that document, by the row's proceed type.
class TNvObjLineHistory : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjLineHistory)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty Seq{this, "Seq"};
    TNvVarchar30Property InvoiceNo{this, "InvoiceNo"};
    TNvDateProperty InvoiceDate{this, "InvoiceDate"};
    TNvCurrencyProperty InvoiceQuantity{this, "InvoiceQuantity"};
    // The control quantity a row took; a column of RI_HISTORY only, offered there beside the
    // quantity (PO_HISTORY leaves it without a column).
    TNvCurrencyProperty InvoiceControlQty{this, "InvoiceControlQty"};
    TNvIntegerProperty InvoiceType{this, "InvoiceType"};
    TNvIntegerProperty InvoiceHistID{this, "InvoiceHistID"};

protected:
    // The procedure, the pages opened for proceed type 0 and 1 and the captions of the types.
    void DefineHistory(const char* procedure, const char* page0, const char* page1, const QString& type0, const QString& type1);
};

// PO_HISTORY(order, line): the receipts (type 0) and invoices (type 1) made from an order line.
class TNvObjPO_HISTORY : public TNvObjLineHistory {
    NV_OBJECT_CLASS(TNvObjPO_HISTORY)
public:
    using TNvObjLineHistory::TNvObjLineHistory;
    void DefineFields() override;
};

// RI_HISTORY(receipt, line): the returns (type 0) and bills (type 1) of a receipt line.
class TNvObjRI_HISTORY : public TNvObjLineHistory {
    NV_OBJECT_CLASS(TNvObjRI_HISTORY)
public:
    using TNvObjLineHistory::TNvObjLineHistory;
    void DefineFields() override;
};

// REQ_HISTORY(requisition, line): the orders made from a requisition line; opens the order.
class TNvObjREQ_HISTORY : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjREQ_HISTORY)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty Seq{this, "Seq"};
    TNvVarchar30Property InvoiceNo{this, "InvoiceNo"};
    TNvDateProperty InvoiceDate{this, "InvoiceDate"};
    TNvCurrencyProperty InvoiceQuantity{this, "InvoiceQuantity"};
    TNvIntegerProperty InvoiceHistID{this, "InvoiceHistID"};
    TNvLUSimpleVendorProperty InvoiceVendorID{this, "InvoiceVendorID"};
    void DefineFields() override;
};

// GET_PURCHASEPERITEM(item, from, to): an item's purchased quantity and amount; a click opens
// the item's purchase detail for the dates of the clicked column.
class TNvObjGet_PurchasePerItem : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_PurchasePerItem)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty PurchaseQty{this, "PurchaseQty"};
    TNvCurrencyProperty PurchaseAmount{this, "PurchaseAmount"};
    void DefineFields() override;
};

// GET_ITEMHASPURCHASE(from, to): the items with purchases.
class TNvObjGet_ItemHasPurchase : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_ItemHasPurchase)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUItemProperty ItemNo{this, "ItemNo"};
    void DefineFields() override;
};

// GET_PURCHASEITEMPERINVOICE(item, from, to): an item's purchase and return lines; a click
// opens the purchase invoice or the purchase return.
class TNvObjGet_PurchaseItemPerInvoice : public TNvObjGet_PurchasePerItem {
    NV_OBJECT_CLASS(TNvObjGet_PurchaseItemPerInvoice)
public:
    using TNvObjGet_PurchasePerItem::TNvObjGet_PurchasePerItem;
    TNvVarchar30Property InvoiceNo{this, "InvoiceNo"};
    TNvDateProperty InvoiceDate{this, "InvoiceDate"};
    TNvVarchar2000Property InvoiceDescription{this, "InvoiceDescription"};
    TNvIntegerProperty InvoiceType{this, "InvoiceType"};
    TNvLUVendorProperty PersonID{this, "PersonID"};
    TNvLUPurchaseInvoicePurcbyItemDetProperty PurchaseInvoice{this, "PurchaseInvoice"};
    TNvLUSimpleReceiveItemProperty ReceiveItem{this, "ReceiveItem"};
    TNvLUSimplePurchaseOrderProperty PurchaseOrder{this, "PurchaseOrder"};
    TNvLUSimpleVendorPaymentPurchbyItemDetProperty LastPayment{this, "LastPayment"};
    TNvVarchar240Property ItemOvDesc{this, "ItemOvDesc"};
    TNvCurrencyProperty InvoiceQty{this, "InvoiceQty"};
    TNvCurrencyProperty UnitPrice{this, "UnitPrice"};
    TNvVarchar3Property ItemUnit{this, "ItemUnit"};
    TNvVarchar20Property ItemDisc{this, "ItemDisc"};
    TNvCurrencyProperty ItemDiscAmt{this, "ItemDiscAmt"};
    TNvCurrencyProperty DiscLvl1{this, "DiscLvl1"};
    TNvCurrencyProperty DiscLvl2{this, "DiscLvl2"};
    TNvCurrencyProperty DiscLvl3{this, "DiscLvl3"};
    TNvCurrencyProperty DiscLvl4{this, "DiscLvl4"};
    TNvCurrencyProperty DiscLvl5{this, "DiscLvl5"};
    TNvCurrencyProperty ExtAmount{this, "ExtAmount"};
    TNvVarchar3Property TaxCodes{this, "TaxCodes"};
    TNvLUSimpleDepartmentProperty DeptID{this, "DeptID"};
    TNvLUSimpleProjectProperty ProjectID{this, "ProjectID"};
    TNvLUWareHSProperty Warehouse{this, "Warehouse"};
    TNvCurrencyProperty ControlQty{this, "ControlQty"};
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
};

// GET_PURCHASEPERPERSON(vendor, from, to): a vendor's purchase amount; a click opens the
// vendor's purchase detail for the dates of the clicked column.
class TNvObjGet_PurchasePerPerson : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_PurchasePerPerson)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty PurchaseAmount{this, "PurchaseAmount"};
    void DefineFields() override;
};

// GET_VENDORHASPURCHASE(from, to): the vendors with purchases.
class TNvObjGet_VendorHasPurchase : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_VendorHasPurchase)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUVendorProperty VendorID{this, "VendorID"};
    void DefineFields() override;
};

// GET_PURCHASEPERSONPERINVOICE(vendor, from, to): a vendor's purchase invoices and returns; a
// click opens the invoice or the return.
class TNvObjGet_PurchasePersonPerInvoice : public TNvObjGet_PurchasePerPerson {
    NV_OBJECT_CLASS(TNvObjGet_PurchasePersonPerInvoice)
public:
    using TNvObjGet_PurchasePerPerson::TNvObjGet_PurchasePerPerson;
    TNvVarchar30Property InvoiceNo{this, "InvoiceNo"};
    TNvDateProperty InvoiceDate{this, "InvoiceDate"};
    TNvVarchar2000Property InvoiceDescription{this, "InvoiceDescription"};
    TNvIntegerProperty InvoiceType{this, "InvoiceType"};
    TNvCurrencyProperty DiscLvl1{this, "DiscLvl1"};
    TNvCurrencyProperty DiscLvl2{this, "DiscLvl2"};
    TNvCurrencyProperty DiscLvl3{this, "DiscLvl3"};
    TNvCurrencyProperty DiscLvl4{this, "DiscLvl4"};
    TNvCurrencyProperty DiscLvl5{this, "DiscLvl5"};
    TNvCurrencyProperty InvoiceAmount{this, "InvoiceAmount"};
    TNvLUPurchaseInvoicePurcbyItemDetProperty PurchaseInvoice{this, "PurchaseInvoice"};
    TNvLUSimpleVendorPaymentPurchbyItemDetProperty LastPayment{this, "LastPayment"};
    void DefineFields() override;
};

// GET_INVOICEHASEXPENSE(from, to): the keys of the expense lines of purchase invoices and
// each line's amount in rupiah as the posting converted it.
class TNvObjGet_InvoiceHasExpense : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_InvoiceHasExpense)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty BaseAmount{this, "BaseAmount"};
    void DefineFields() override;
};

// Adds the classes to the object registry.
void RegisterPurchaseAnalysisObjects();
