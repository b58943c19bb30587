#pragma once
// The query objects of the item reports (item list, warehouse list, stock card, item history,
// inventory valuation): each describes one selectable procedure of the company database for the
// report generator, with the columns a report may show, their captions, widths and drill lines.

#include "model/table/NvCustomObject.h"
#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"

// GETDEFAULTQTY(item, quantity, ratio, mode): a quantity in another unit of the item.
class TNvObjGetDefaultQty : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGetDefaultQty)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty DefQty{this, "DefQty"};
    TNvVarchar30Property ItemNo{this, "ItemNo"};
    void DefineFields() override;
};

// The same procedure joined as DEFQUANTITY2: the quantity in the item's second unit.
class TNvObjQtyInUnit2 : public TNvObjGetDefaultQty {
    NV_OBJECT_CLASS(TNvObjQtyInUnit2)
public:
    using TNvObjGetDefaultQty::TNvObjGetDefaultQty;
    void DefineFields() override;
};

// The same procedure joined as DEFQUANTITY3: the quantity in the item's third unit.
class TNvObjQtyInUnit3 : public TNvObjGetDefaultQty {
    NV_OBJECT_CLASS(TNvObjQtyInUnit3)
public:
    using TNvObjGetDefaultQty::TNvObjGetDefaultQty;
    void DefineFields() override;
};

// GET_COST_BY_COSTINGMETHOD(item, date, quantity): last cost, value and average cost of the
// stock by the company's costing method.
class TNvObjGet_Cost_By_CostingMethod : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_Cost_By_CostingMethod)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty LastCost{this, "LastCost"};
    TNvCurrencyProperty TotCost{this, "TotCost"};
    TNvCurrencyProperty AvrCost{this, "AvrCost"};
    TNvVarchar30Property ItemNo{this, "ItemNo"};
    void DefineFields() override;
};

// GETADDRESSWH(warehouse): the warehouse's address as one text.
class TNvObjGetAddressWH : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGetAddressWH)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty WarehouseID{this, "WarehouseID"};
    TNvVarchar100Property Address{this, "Address"};
    void DefineFields() override;
};

// GET_ITEMSRCNO(history row, 0): the document behind an item movement with its quantity, cost
// and value in and out; every figure opens the document.
class TNvObjGet_ItemSrcNo : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_ItemSrcNo)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty ItemHistID{this, "ItemHistID"};
    TNvCurrencyProperty QtyDbt{this, "QtyDbt"};
    TNvCurrencyProperty QtyCrd{this, "QtyCrd"};
    TNvVarchar2000Property Description{this, "Description"};
    TNvVarchar20Property SourceNo{this, "SourceNo"};
    TNvVarchar2000Property DescHist{this, "DescHist"};
    TNvCurrencyProperty QtyIn{this, "QtyIn"};
    TNvCurrencyProperty QtyOut{this, "QtyOut"};
    TNvCurrencyProperty CostIn{this, "CostIn"};
    TNvCurrencyProperty CostOut{this, "CostOut"};
    TNvCurrencyProperty ValueIn{this, "ValueIn"};
    TNvCurrencyProperty ValueOut{this, "ValueOut"};
    TNvVarchar30Property TransType{this, "TransType"};
    TNvVarchar80Property Reserved1{this, "Reserved1"};
    TNvVarchar80Property Reserved2{this, "Reserved2"};
    TNvVarchar80Property Reserved3{this, "Reserved3"};
    TNvVarchar80Property Reserved4{this, "Reserved4"};
    TNvVarchar80Property Reserved5{this, "Reserved5"};
    TNvVarchar80Property Reserved6{this, "Reserved6"};
    TNvVarchar80Property Reserved7{this, "Reserved7"};
    TNvVarchar80Property Reserved8{this, "Reserved8"};
    TNvVarchar80Property Reserved9{this, "Reserved9"};
    TNvVarchar80Property Reserved10{this, "Reserved10"};
    void DefineFields() override;

protected:
    virtual QString SourceName() const;
};

// GET_ITEMSRCNOSTOCKCARD(history row, transfer, quantity, 0): the same columns for the stock
// card, its in and out quantities from the quantity the card passes.
class TNvObjGet_ItemSrcNoStockCard : public TNvObjGet_ItemSrcNo {
    NV_OBJECT_CLASS(TNvObjGet_ItemSrcNoStockCard)
public:
    using TNvObjGet_ItemSrcNo::TNvObjGet_ItemSrcNo;

protected:
    QString SourceName() const override;
};

// VIEW_ITEMHISTBYITEM(item, from, to, control): an item's history rows over a range with its
// opening quantity and value; a row opens its document.
class TNvObjView_ItemHistByItem : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjView_ItemHistByItem)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty ItemHistID{this, "ItemHistID"};
    TNvDateProperty TXDate{this, "TXDate"};
    TNvVarchar30Property TXtype{this, "TXtype"};
    TNvIntegerProperty InvoiceID{this, "InvoiceID"};
    TNvVarchar60Property Description{this, "Description"};
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvCurrencyProperty SellingPrice{this, "SellingPrice"};
    TNvCurrencyProperty Cost{this, "Cost"};
    TNvCurrencyProperty CostAVR{this, "CostAVR"};
    TNvCurrencyProperty PrevCost{this, "PrevCost"};
    TNvCurrencyProperty PrevQty{this, "PrevQty"};
    TNvIntegerProperty GLPeriod{this, "GLPeriod"};
    TNvIntegerProperty GLYear{this, "GLYear"};
    TNvLUWareHSProperty WarehouseID{this, "WarehouseID"};
    TNvIntegerProperty FIFOHistID{this, "FIFOHistID"};
    TNvCurrencyProperty FIFOStart{this, "FIFOStart"};
    TNvCurrencyProperty QtyBal{this, "QtyBal"};
    TNvCurrencyProperty CostBal{this, "CostBal"};
    void DefineFields() override;
};

// GET_OBITEMS(item, date): an item's quantity and value on hand before a date.
class TNvObjGet_OBItems : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_OBItems)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty QtyBal{this, "QtyBal"};
    TNvCurrencyProperty CostBal{this, "CostBal"};
    TNvVarchar30Property ItmNo{this, "ItmNo"};
    void DefineFields() override;
};

// VIEW_ITEMTOT(item, from, to): an item's quantity and value in and out over a range; each
// figure opens the valuation detail of the item for the same dates.
class TNvObjView_ItemTot : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjView_ItemTot)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty QtyIn{this, "QtyIn"};
    TNvCurrencyProperty ValueIn{this, "ValueIn"};
    TNvCurrencyProperty QtyOut{this, "QtyOut"};
    TNvCurrencyProperty ValueOut{this, "ValueOut"};
    TNvVarchar30Property ItmNo{this, "ItmNo"};
    void DefineFields() override;
};

// The movement kinds of the item history as the source-number objects name them: codes and
// texts, in the same order.
QStringList ItemSourceMovementCodes();
QStringList ItemSourceMovementTexts();

// Adds the classes to the object registry.
void RegisterItemReportObjects();
