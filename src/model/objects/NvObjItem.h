/*
 * Declares the properties that make up items and warehouses, as members constructed with their
 * owner and their own name. The declarations fix just the type of each value; columns, captions
 * and tags are attached later by the DefineFields and DefineXML overrides. An item is the centre:
 * it refers to a category, a warehouse and ledger accounts through lookup properties, and it holds
 * its grouping and commission lines in two detail tables. The narrower variants inherit all
 * properties and override DefineFields alone.
 */
#pragma once
// Item categories, items with their grouping (assembly) and commission lines, the report source
// of grouping lines, the trimmed item variants, and warehouses.

#include "model/table/NvCustomObject.h"
#include <array>

// Its key is the inherited Id and its name is declared unique. Items refer to it through
// CategoryID.
class TNvObjItemCategory : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjItemCategory)
public:
    using TNvObjectMasterData::TNvObjectMasterData;
    TNvVarchar60Property Name{this, "Name"};
    void DefineFields() override;
    void DefineXML() override;
};

// One component line of a grouping item; it lives in the item's XML and its data module.
class TNvObjGrouping : public TNvCustomObjectDetail {
    NV_OBJECT_CLASS(TNvObjGrouping)
public:
    using TNvCustomObjectDetail::TNvCustomObjectDetail;
    // A lookup to the component item. The item that the line belongs to is not among the
    // properties declared here.
    TNvLUItemProperty ItemID{this, "ItemID"};
    TNvVarchar40Property Description{this, "Description"};
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvVarchar3Property ItemUnit{this, "ItemUnit"};
    void DefineFields() override;
    void DefineXML() override;
};

// The grouping lines as a report source.
class TNvObjGroupingReport : public TNvCustomObjectDetail {
    NV_OBJECT_CLASS(TNvObjGroupingReport)
public:
    using TNvCustomObjectDetail::TNvCustomObjectDetail;
    // A lookup to the group, used as the key of this source in place of the inherited Id.
    TNvLUGroupProperty GroupNo{this, "GroupNo"};
    // The line's place in its group, held in a property of its own next to the inherited Seq. It
    // is bound to the SEQ column and hidden.
    TNvIntegerProperty GroupSeq{this, "GroupSeq"};
    TNvLUItemProperty ItemNo{this, "ItemNo"};
    TNvVarchar3Property ItemUnit{this, "ItemUnit"};
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvCurrencyProperty QtyControl{this, "QtyControl"};
    void DefineFields() override;
    // A report source only: no XML tags, so no line-number key either.
    void DefineXMLKey() override {}
};

// One commission range of an item; the row has no key column of its own.
class TNvObjItemComission : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvObjItemComission)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    // Item and commission range together are the whole content of the row. DefineXML takes the tag
    // from the inherited Id, so these two are what travels.
    TNvLUItemProperty ItemID{this, "ItemID"};
    TNvLUComissionRangeProperty ComissionID{this, "ComissionID"};
    void DefineFields() override;
    void DefineXML() override;
};

// The item master record, keyed by ItemNo. DefineFields wires the detail tables to their line
// classes and to this object, so it has to run before lines are put into them.
class TNvObjItem : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjItem)
public:
    using TNvObjectMasterData::TNvObjectMasterData;
    // Has an XML tag and no column, so a value put here goes into the exchange but not into the
    // item's row.
    TNvVarchar30Property OldItemNo{this, "OldItemNo"};
    TNvVarchar30Property ItemNo{this, "ItemNo"};
    TNvVarchar240Property ItemDescription{this, "ItemDescription"};
    // 0 inventory, 1 non-inventory, 2 service, 3 group; a word in XML. It has to stay an integer
    // property, since the XML getter casts it to that type.
    TNvIntegerProperty ItemType{this, "ItemType"};
    TNvBooleanProperty SubItem{this, "SubItem"};
    TNvLUItemParentProperty ParentItemID{this, "ParentItemID"};
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvCurrencyProperty OnOrder{this, "OnOrder"};
    TNvCurrencyProperty OnSales{this, "OnSales"};
    TNvCurrencyProperty UnitPrice{this, "UnitPrice"};
    TNvCurrencyProperty UnitPrice2{this, "UnitPrice2"};
    TNvCurrencyProperty UnitPrice3{this, "UnitPrice3"};
    TNvCurrencyProperty UnitPrice4{this, "UnitPrice4"};
    TNvCurrencyProperty UnitPrice5{this, "UnitPrice5"};
    TNvCurrencyProperty Cost{this, "Cost"};
    TNvBooleanProperty Suspended{this, "Suspended"};
    TNvCurrencyProperty MinimumQty{this, "MinimumQty"};
    TNvVarchar3Property Unit1{this, "Unit1"};
    TNvVarchar3Property Unit2{this, "Unit2"};
    TNvVarchar3Property Unit3{this, "Unit3"};
    TNvCurrencyProperty UnitRatio2{this, "UnitRatio2"};
    TNvCurrencyProperty UnitRatio3{this, "UnitRatio3"};
    TNvPercentageProperty DiscPC{this, "DiscPC"};
    TNvVarchar3Property TaxCodes{this, "TaxCodes"};
    TNvVarchar3Property PTaxCodes{this, "PTaxCodes"};
    TNvLUSimpleVendorProperty PreferedVendor{this, "PreferedVendor"};
    // Ten free fields whose captions come from the company setup. Adding an eleventh also means
    // changing the size and the content of the array that ReservedFields returns, or the loops
    // will pass it by.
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
    // This and the next seven properties are lookups to ledger accounts, one for each kind of
    // posting. The reorder variant clears the captions of all eight.
    TNvLUSimpleGLAccntProperty InventoryGLAccntID{this, "InventoryGLAccntID"};
    TNvLUSimpleGLAccntProperty COGSGLAccntID{this, "COGSGLAccntID"};
    TNvLUSimpleGLAccntProperty PurchaseRetGLAccntID{this, "PurchaseRetGLAccntID"};
    TNvLUSimpleGLAccntProperty SalesGLAccntID{this, "SalesGLAccntID"};
    TNvLUSimpleGLAccntProperty SalesRetGLAccntID{this, "SalesRetGLAccntID"};
    TNvLUSimpleGLAccntProperty SalesDiscountAccntID{this, "SalesDiscountAccntID"};
    TNvLUSimpleGLAccntProperty GoodsTransitAccntID{this, "GoodsTransitAccntID"};
    TNvLUSimpleGLAccntProperty UnbilledInvAccountID{this, "UnbilledInvAccountID"};
    TNvVarchar500Property Notes{this, "Notes"};
    TNvVarchar7Property CostMethod{this, "CostMethod"};
    // Plain text and not a lookup like ParentItemID. It is hidden from the user but does have an
    // XML tag.
    TNvVarchar30Property FirstParentItemID{this, "FirstParentItemID"};
    TNvIntegerProperty IndentLevel{this, "IndentLevel"};
    TNvLUSimpleWareHSProperty WarehouseID{this, "WarehouseID"};
    TNvLUSimpleProjectProperty ProjectID{this, "ProjectID"};
    TNvLUSimpleDepartmentProperty DeptID{this, "DeptID"};
    TNvVarchar20Property FormatLogo{this, "FormatLogo"};
    TNvCurrencyProperty Weight{this, "Weight"};
    TNvCurrencyProperty DeliveryLeadTime{this, "DeliveryLeadTime"};
    TNvCurrencyProperty DimHeight{this, "DimHeight"};
    TNvCurrencyProperty DimWidth{this, "DimWidth"};
    TNvCurrencyProperty DimDepth{this, "DimDepth"};
    // Part type with codes 0 to 4. On printed forms it is shown just for items whose ItemType is
    // 0.
    TNvIntegerProperty InventoryGroup{this, "InventoryGroup"};
    TNvLUItemCategoryProperty CategoryID{this, "CategoryID"};
    TNvCurrencyProperty DefStandardCost{this, "DefStandardCost"};
    // Lines of class TNvObjGrouping. DetailsComm below holds those of class TNvObjItemComission.
    TNvObjDetailsTable DetailsGroup{this, "DetailsGroup"};
    TNvObjDetailsTable DetailsComm{this, "DetailsComm"};
    // Captioned as left and right node, with IsRoot as the root node. The three have columns but
    // no XML tags, so an exchanged item does not carry its tree position.
    TNvIntegerProperty Lft{this, "Lft"};
    TNvIntegerProperty Rgt{this, "Rgt"};
    TNvIntegerProperty IsRoot{this, "IsRoot"};
    // A yes/no value kept as an integer, 1 or 0, as are ForceSN, CanDelivWhereNoStok and
    // ManageExpiredDate. SNType between them is different: 1 is serial and 2 is batch.
    TNvIntegerProperty ManageSerialBatch{this, "ManageSerialBatch"};
    TNvIntegerProperty ForceSN{this, "ForceSN"};
    TNvIntegerProperty CanDelivWhereNoStok{this, "CanDelivWhereNoStok"};
    TNvIntegerProperty SNType{this, "SNType"};
    TNvIntegerProperty ManageExpiredDate{this, "ManageExpiredDate"};
    TNvIntegerProperty AutoCalcGroupCost{this, "AutoCalcGroupCost"};
    TNvDateProperty StockOpnameDate{this, "StockOpnameDate"};
    void DefineFields() override;
    void DefineXML() override;
    // The item row alone: its grouping and commission lines have no key of their own and are
    // kept by the item's data module.
    bool Load(const Variant& id) override;
    // Reserved1 .. Reserved10.
    std::array<TNvObjectProperty*, 10> ReservedFields();

    // "inventory", "noninventory", "service", "group".
    static QString ItemTypeToText(int code);
    // Ignores letter case and gives 0, inventory, for a text that it does not know.
    static int TextToItemType(const QString& text);
};

// An item with the same columns and tags but fewer captions. Prices, taxes, accounts, dimensions
// and defaults such as the warehouse lose theirs, while minimum quantity and preferred vendor keep
// them.
class TNvObjReorderItem : public TNvObjItem {
    NV_OBJECT_CLASS(TNvObjReorderItem)
public:
    using TNvObjItem::TNvObjItem;
    void DefineFields() override;
};

// The shortest item variant. It builds on the reorder variant, so a caption cleared there is gone
// here as well.
class TNvObjSimpleItem : public TNvObjReorderItem {
    NV_OBJECT_CLASS(TNvObjSimpleItem)
public:
    using TNvObjReorderItem::TNvObjReorderItem;
    void DefineFields() override;
};

class TNvObjWareHS : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjWareHS)
public:
    // Attaches the procedure that supplies warehouse ids. A derived warehouse gets it too, because
    // this constructor runs for it as well.
    TNvObjWareHS();
    TNvStringProperty Name{this, "Name"};
    TNvVarchar40Property Description{this, "Description"};
    TNvVarchar30Property Address1{this, "Address1"};
    TNvVarchar30Property Address2{this, "Address2"};
    TNvVarchar30Property Address3{this, "Address3"};
    TNvVarchar30Property PIC{this, "PIC"};
    TNvBooleanProperty Suspended{this, "Suspended"};
    void DefineFields() override;
    void DefineXML() override;
};

// Differs from the full warehouse in its captions: the address lines, the person in charge and the
// status have none.
class TNvObjSimpleWareHS : public TNvObjWareHS {
    NV_OBJECT_CLASS(TNvObjSimpleWareHS)
public:
    void DefineFields() override;
};
