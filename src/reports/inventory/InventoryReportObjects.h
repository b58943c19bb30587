#pragma once
// The query objects of the inventory and warehouse reports: each describes one selectable
// procedure of the company database for the report generator (its name, its key column and the
// columns a report may show, with their captions, widths, drill lines and cell scripts). The
// generator finds them in the object registry by the procedure's name, or by the second name a
// related table carries as its alias.

#include "model/table/NvCustomObject.h"
#include "model/property/NvObjectProperty.h"

// GETITEMQUANTITY(item, date, -1): an item's quantity and control quantity on hand at a date; a
// quantity opens the item's stock card.
class TNvObjGetItemQuantity : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGetItemQuantity)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvCurrencyProperty ControlQty{this, "ControlQty"};
    TNvVarchar30Property ItemNo_Qty{this, "ItemNo_Qty"};
    TNvVarchar30Property ItemNo{this, "ItemNo"};
    void DefineFields() override;
};

// The same procedure joined as GETITEMQUANTITYNODRILL: "Stock Quantity" without drill-down and
// without the control quantity.
class TNvObjItemQuantityNoDrill : public TNvObjGetItemQuantity {
    NV_OBJECT_CLASS(TNvObjItemQuantityNoDrill)
public:
    using TNvObjGetItemQuantity::TNvObjGetItemQuantity;
    void DefineFields() override;
};

// GET_ENHANCEDUNITITEM_RPT(item, quantity): the printed cells show the quantity in the item's
// second and third unit.
class TNvObjGet_EnhancedUnitItem_Rpt : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_EnhancedUnitItem_Rpt)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar30Property ItemNo{this, "ItemNo"};
    TNvVarchar30Property Quantity{this, "Quantity"};
    void DefineFields() override;
};

// ITEM_INDENTED_VER3(item): the key that sorts every item after its parent.
class TNvObjITEM_INDENTED_VER3 : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjITEM_INDENTED_VER3)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar256Property Item_Indent{this, "Item_Indent"};
    void DefineFields() override;
};

// ISCHILD(key, kind): the number of children of an item (kind 1) or an account (kind 2).
class TNvObjIsChild : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjIsChild)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar30Property ItemNo{this, "ItemNo"};
    TNvIntegerProperty ChildCount{this, "ChildCount"};
    void DefineFields() override;
};

// GET_ITEMBALANCEWH(date, item, warehouse): an item's balance in one warehouse at a date.
class TNvObjGet_ItemByWH : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_ItemByWH)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvVarchar30Property ItemNoWH{this, "ItemNoWH"};
    TNvCurrencyProperty ControlQty{this, "ControlQty"};
    void DefineFields() override;
};

// GETITEMPRICEPRIME(history row): the price of an item movement in base and prime currency.
class TNvObjGetItemPricePrime : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGetItemPricePrime)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty ItemHistId{this, "ItemHistId"};
    TNvCurrencyProperty PriceBase{this, "PriceBase"};
    TNvCurrencyProperty PricePrime{this, "PricePrime"};
    void DefineFields() override;
};

// GET_AVERAGECOST(item, date, quantity): an item's average cost at a date.
class TNvObjGet_AverageCost : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_AverageCost)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar30Property ItemNo{this, "ItemNo"};
    TNvCurrencyProperty AverageCost{this, "AverageCost"};
    void DefineFields() override;
};

// MUTASIBYITEM(item, from, to): the movements of an item in every warehouse with the
// warehouse's balance before the range; a movement opens its document.
class TNvObjMutasiByItem : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjMutasiByItem)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar5Property TransType{this, "TransType"};
    TNvVarchar2020Property Description{this, "Description"};
    TNvDateProperty TXDate{this, "TXDate"};
    TNvCurrencyProperty InQty{this, "InQty"};
    TNvCurrencyProperty OutQty{this, "OutQty"};
    TNvVarchar30Property ItemNo{this, "ItemNo"};
    TNvVarchar30Property SourceNo{this, "SourceNo"};
    TNvLUWareHSProperty WarehouseID{this, "WarehouseID"};
    TNvCurrencyProperty UnitPrice{this, "UnitPrice"};
    TNvCurrencyProperty BeginBalance{this, "BeginBalance"};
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
    TNvIntegerProperty ItemHistID{this, "ItemHistID"};
    TNvIntegerProperty TransferID{this, "TransferID"};
    void DefineFields() override;
};

// The movement kinds of the item history as the warehouse reports name them: codes and texts,
// in the same order.
QStringList WarehouseMovementCodes();
QStringList WarehouseMovementTexts();

// Adds the classes to the object registry.
void RegisterInventoryReportObjects();
