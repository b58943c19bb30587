/*
 * Binds item categories, items, their grouping and commission lines, and warehouses to database
 * columns, captions, pick lists and XML tags. The work falls into two steps: DefineFields sets up
 * the table, key, columns and coded values, and DefineXML sets up the tags. Each override calls
 * its base version first and then adds to or changes what that set up. An item also tells its two
 * detail lists which class their lines have, and it translates its type between the stored number
 * and an XML word. The reorder and simple variants run the full definition and then take captions
 * away.
 */
#include "model/objects/NvObjItem.h"
#include "model/objects/NvObjDefine.h"
#include "model/ObjectCaptionText.h"
#include "core/ProjectResourceString.h"
#include "model/table/NvPK.h"

// The second argument of each registration names the class's direct C++ base, as TNvObjReorderItem
// names TNvObjItem and TNvObjSimpleItem names TNvObjReorderItem. If a base class changes in the
// header, the registration here has to change with it.
NV_IMPLEMENT_CLASS(TNvObjItemCategory, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjItemCategory>, {
    info.SetXMLName(QStringLiteral("ITEMCATEGORY")).SetModuleCode(QStringLiteral("AC")).SetDocumentCode(QStringLiteral("CAT"));
})
NV_IMPLEMENT_CLASS(TNvObjGrouping, &TNvCustomObjectDetail::ClassInfo(), &NvFactory<TNvObjGrouping>,
                   { info.SetDetailXMLName(QStringLiteral("GROUPDET")); })
NV_IMPLEMENT_CLASS(TNvObjGroupingReport, &TNvCustomObjectDetail::ClassInfo(), &NvFactory<TNvObjGroupingReport>,
                   { info.SetDetailXMLName(QStringLiteral("GroupingReport")); })
NV_IMPLEMENT_CLASS(TNvObjItemComission, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjItemComission>,
                   { info.SetXMLName(QStringLiteral("ITEMCOMISSION")); })
NV_IMPLEMENT_CLASS(TNvObjItem, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjItem>,
                   { info.SetXMLName(QStringLiteral("ITEM")).SetTransactionType(15); })
NV_IMPLEMENT_CLASS(TNvObjReorderItem, &TNvObjItem::ClassInfo(), &NvFactory<TNvObjReorderItem>, {})
NV_IMPLEMENT_CLASS(TNvObjSimpleItem, &TNvObjReorderItem::ClassInfo(), &NvFactory<TNvObjSimpleItem>, {})
NV_IMPLEMENT_CLASS(TNvObjWareHS, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjWareHS>, {
    info.SetXMLName(QStringLiteral("WAREHS")).SetModuleCode(QStringLiteral("AC")).SetDocumentCode(QStringLiteral("WHS"));
})
NV_IMPLEMENT_CLASS(TNvObjSimpleWareHS, &TNvObjWareHS::ClassInfo(), &NvFactory<TNvObjSimpleWareHS>, {})

namespace {
// Codes and captions are parallel lists matched by position: "1" stands first here, so the yes
// caption has to stand first in NvYesNoCaptions. The codes are built once and handed out by
// reference, which holds for the program's life because the list is static.
const QStringList& NvYesNoCodes()
{
    static const QStringList codes{QStringLiteral("1"), QStringLiteral("0")};
    return codes;
}
// Read when the columns are defined, in the program's language of that moment.
QStringList NvYesNoCaptions()
{
    // Built anew on each call and not kept in a static like the codes, because a static list would
    // freeze the captions in the language of the first call.
    return {ObjectCaptionText::CODED_YES.Text(), ObjectCaptionText::CODED_NO.Text()};
}
} // namespace

// ------------------------------------------------------------------ category

void TNvObjItemCategory::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("ITEMCATEGORY"));
    // With no property named, the key stays in the inherited Id, which DefineXML tags with the
    // same CATEGORYID. The item and the grouping report pass a property of their own instead.
    SetKeyField(QStringLiteral("CATEGORYID"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&Name, "NAME", "Category Name"}});
    NvSetListSource(Name, QStringLiteral("NAME"), QStringLiteral("NAME"), QStringLiteral("ITEMCATEGORY"));
    // The name is declared unique besides the key, so two categories are not meant to share one.
    UniqueKeys().Add(&Name);
}

void TNvObjItemCategory::DefineXML()
{
    TNvObjectMasterData::DefineXML();
    NvDefineTags({{&Id, "CATEGORYID"}, {&Name, "NAME", true}});
}

// ------------------------------------------------------------------ grouping lines

void TNvObjGrouping::DefineFields()
{
    TNvCustomObjectDetail::DefineFields();
    NvNoBranchColumn(*this);
    // Seq is inherited and gets its column here; the other four properties belong to this class.
    // No table is set in this method, in contrast to the report class below, which names GROUPDET
    // itself.
    NvDefineColumns({{&Seq, "SEQ", "SEQ"},
                     {&ItemID, "ITEMNO", "ITEMNO"},
                     {&Description, "ITEMDESCRIPTION", "Item Description"},
                     {&Quantity, "QUANTITY", "QUANTITY"},
                     {&ItemUnit, "ITEMUNIT", "ITEMUNIT"}});
    // Reads the field name back from Seq, so it has to stay after the column definitions that give
    // Seq its SEQ column.
    SetSecondKeyFieldName(Seq.FieldName());
}

void TNvObjGrouping::DefineXML()
{
    TNvCustomObjectDetail::DefineXML();
    // The line number travels as KeyID although its column is SEQ. The other tags match their
    // columns, so this is the one pair where a change on one side is not mirrored by the same name
    // on the other.
    NvDefineTags({{&Seq, "KeyID"},
                  {&ItemID, "ITEMNO"},
                  {&Description, "ITEMDESCRIPTION"},
                  {&Quantity, "QUANTITY"},
                  {&ItemUnit, "ITEMUNIT"}});
}

void TNvObjGroupingReport::DefineFields()
{
    TNvCustomObjectDetail::DefineFields();
    SetTableName(QStringLiteral("GROUPDET"));
    // The key is the group's number, which the lines of one group have in common. It therefore
    // picks out a group and not a single row; GroupSeq tells the rows apart within it.
    SetKeyField(QStringLiteral("GROUPNO"), GroupNo);
    SetPageClassName(QStringLiteral("TShowPage_ItemGroup"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&GroupNo, "GROUPNO", "Grouping"},
                     {&GroupSeq, "SEQ", "Seq"},
                     {&ItemNo, "ITEMNO", "Item"},
                     {&ItemUnit, "ITEMUNIT", "Unit"},
                     {&Quantity, "QUANTITY", "Quantity"},
                     {&QtyControl, "QTYCONTROL", nullptr}});
    // The sequence stays defined as a column, and is just not shown to the user.
    GroupSeq.SetVisible(false);
}

// ------------------------------------------------------------------ item commission

void TNvObjItemComission::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    // No key field is set after the table name, as the row is made up of nothing but an item and a
    // commission range. DefineXML has to take account of this for the inherited Id.
    SetTableName(QStringLiteral("ITEMCOMISSION"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&ItemID, "ITEMNO", nullptr}, {&ComissionID, "COMISSIONID", nullptr}});
}

void TNvObjItemComission::DefineXML()
{
    TNvCustomObjectTable::DefineXML();
    // The inherited Id has no column behind it here, so its tag name is taken away and the key
    // does not travel. This has to follow the base call, which could otherwise set the tag again.
    Id.GetXMLProperty().SetTagName(QString());
    NvDefineTags({{&ItemID, "ITEMNO"}, {&ComissionID, "COMISSIONID"}});
}

// ------------------------------------------------------------------ item

QString TNvObjItem::ItemTypeToText(int code)
{
    // Codes 1 to 3 have words of their own. Code 0 shares the default branch with every code
    // outside the range, so 0 and 9 both give "inventory", and a 9 written to XML comes back as 0.
    switch (code) {
    case 1:
        return QStringLiteral("noninventory");
    case 2:
        return QStringLiteral("service");
    case 3:
        return QStringLiteral("group");
    default:
        return QStringLiteral("inventory");
    }
}

// The inverse of ItemTypeToText, found by trying its words in turn, so that the words are written
// down in one place. "SERVICE" fails at code 1, matches at code 2 and returns 2. Digits are not
// understood as codes: the text "2" matches no word and gives 0.
int TNvObjItem::TextToItemType(const QString& text)
{
    // The loop starts at 1 because 0 is the fallback: "inventory" matches none of the three words
    // and reaches the final return, as does an unknown or empty text. A new type needs both a case
    // in ItemTypeToText and a higher limit here.
    for (int code = 1; code <= 3; ++code)
        if (text.compare(ItemTypeToText(code), Qt::CaseInsensitive) == 0)
            return code;
    return 0;
}

// Sets up the whole item row. The order matters: the base comes first, then the columns, then the
// code lists, visibility and scripts that refine those columns. Derived variants call this method
// and change the result, so a caption added here shows up in them too unless they clear it.
void TNvObjItem::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("ITEM"));
    // The item number itself is the key and no separate id column is named. Changing the number
    // therefore changes the key, and OldItemNo exists in the XML beside ItemNo.
    SetKeyField(QStringLiteral("ITEMNO"), ItemNo);
    // Some column names differ from the property and from the XML tag. ManageSerialBatch is
    // MANAGESN here and MANAGESERIALNUMBER in XML, CanDelivWhereNoStok is DELIVERNOSTOCKSN, SNType
    // is SERIALNUMBERTYPE, and AutoCalcGroupCost is stored in IMPORTDUTY_TYPE. Look up both lists
    // before renaming anything. The Reserved fields are left out here because the loop below
    // defines them.
    NvDefineColumns({{&ItemNo, "ITEMNO", "Item No.", 100},
                     {&ItemDescription, "ITEMDESCRIPTION", "Item Description", 150},
                     {&ItemType, "ITEMTYPE", "Item Type", 100},
                     {&SubItem, "SUBITEM", "Sub of Item"},
                     {&ParentItemID, "PARENTITEM", "Parent"},
                     {&Quantity, "QUANTITY", nullptr},
                     {&OnOrder, "ONORDER", nullptr},
                     {&OnSales, "ONSALES", nullptr},
                     {&UnitPrice, "UNITPRICE", "Unit Price"},
                     {&UnitPrice2, "UNITPRICE2", "Second Unit Price"},
                     {&UnitPrice3, "UNITPRICE3", "Third Unit Price"},
                     {&UnitPrice4, "UNITPRICE4", "Forth Unit Price"},
                     {&UnitPrice5, "UNITPRICE5", "Fifth Unit Price"},
                     {&Cost, "COST", nullptr},
                     {&Suspended, "SUSPENDED", "Suspended"},
                     {&MinimumQty, "MINIMUMQTY", "Minimum Qty."},
                     {&Unit1, "UNIT1", "Unit 1", 40},
                     {&Unit2, "UNIT2", "Unit 2", 40},
                     {&Unit3, "UNIT3", "Unit 3", 40},
                     {&UnitRatio2, "RATIO2", "Ratio 2"},
                     {&UnitRatio3, "RATIO3", "Ratio 3"},
                     {&DiscPC, "DISCPC", "Discount", 60},
                     {&TaxCodes, "TAXCODES", "Sls Tax", 60},
                     {&PTaxCodes, "PTAXCODES", "Pur Tax", 100},
                     {&PreferedVendor, "PREFEREDVENDOR", "Preferred Vendor", 90},
                     {&InventoryGLAccntID, "INVENTORYGLACCNT", "Inventory Account"},
                     {&COGSGLAccntID, "COGSGLACCNT", "COGS Account"},
                     {&PurchaseRetGLAccntID, "PURCHASERETGLACCNT", "Purchase Return Account"},
                     {&SalesGLAccntID, "SALESGLACCNT", "Sales Account"},
                     {&SalesRetGLAccntID, "SALESRETGLACCNT", "Sales Return Account"},
                     {&SalesDiscountAccntID, "SALESDISCOUNTACCNT", "Item Sales Discount Account"},
                     {&GoodsTransitAccntID, "GOODSTRANSITACCNT", "Goods In Transit Account"},
                     {&UnbilledInvAccountID, "UNBILLEDACCOUNT", "Unbilled Goods Account"},
                     {&Notes, "NOTES", "Notes"},
                     {&CostMethod, "COSTMETHOD", "Cost Method"},
                     {&FirstParentItemID, "FIRSTPARENTITEM", "First Parent Item"},
                     {&IndentLevel, "INDENTLEVEL", "Indent Level"},
                     {&WarehouseID, "WAREHOUSEID", "Default Warehouse"},
                     {&ProjectID, "PROJECTID", "Default Project"},
                     {&DeptID, "DEPTID", "Default Dept."},
                     {&FormatLogo, "FORMAT_LOGO", nullptr},
                     {&Weight, "WEIGHT", "Weight"},
                     {&DeliveryLeadTime, "DELIVERYLEADTIME", "Delv. Lead Time"},
                     {&DimHeight, "DIMHEIGHT", "Height"},
                     {&DimWidth, "DIMWIDTH", "Width"},
                     {&DimDepth, "DIMDEPTH", "Depth"},
                     {&InventoryGroup, "INVENTORYGROUP", "Inventory Part Type", 120},
                     {&CategoryID, "CATEGORYID", "Item Category"},
                     {&DefStandardCost, "DEFSTANDARDCOST", "Default Standard Cost", 100},
                     {&Lft, "LFT", "Left Node"},
                     {&Rgt, "RGT", "Right Node"},
                     {&IsRoot, "ISROOT", "Root Node"},
                     {&ManageSerialBatch, "MANAGESN", "Manage SN"},
                     {&ForceSN, "FORCESN", "Force SN"},
                     {&CanDelivWhereNoStok, "DELIVERNOSTOCKSN", "Deliver No Stock"},
                     {&SNType, "SERIALNUMBERTYPE", "Serial/Batch Type"},
                     {&ManageExpiredDate, "MANAGEEXPIRED", "Manage Expired"},
                     {&AutoCalcGroupCost, "IMPORTDUTY_TYPE", nullptr},
                     {&StockOpnameDate, "STOCKOPNAMEDATE", "Stock Opname"}});
    // A condition shared by both pick lists below: an item whose description is null is offered
    // neither by number nor by description.
    const QString described = QStringLiteral("ITEMDESCRIPTION is not null");
    NvSetListSource(ItemNo, QStringLiteral("ITEMNO"), QStringLiteral("ITEMNO"), QStringLiteral("ITEM"), described);
    NvSetListSource(ItemDescription, QStringLiteral("ITEMDESCRIPTION"), QStringLiteral("ITEMDESCRIPTION"), QStringLiteral("ITEM"),
                    described);
    // The position of each caption must agree with its code, and the codes with ItemTypeToText: 0
    // inventory, 1 non-inventory, 2 service, 3 group. The display script further down also
    // compares against the '0' of this list.
    NvSetCoded(ItemType, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
               {ObjectCaptionText::ITEMTYPE_INVENTORY.Text(), ObjectCaptionText::ITEMTYPE_NON_INVENTORY.Text(),
                ObjectCaptionText::ITEMTYPE_SERVICE.Text(), ObjectCaptionText::GROUPING.Text()});
    NvSetCoded(Suspended, NvYesNoCodes(), NvYesNoCaptions());
    // The custom fields: captions from the company setup, pick lists of the values in use.
    const auto reserved = ReservedFields();
    // Index and field number differ by one: i = 0 is Reserved1 with column RESERVED1, and i = 9 is
    // Reserved10 with RESERVED10. The same number selects the caption and the argument of the pick
    // list source.
    for (size_t i = 0; i < reserved.size(); ++i) {
        const int n = int(i) + 1;
        reserved[i]->SetFieldName(QStringLiteral("RESERVED%1").arg(n));
        reserved[i]->SetCaption(NvItemCustomFieldCaption(n));
        reserved[i]->SetHasValueList(true);
        // The number is put into the procedure call at the end, so for the third field the source
        // ends in GET_DISTINCTITEMRESERVED(3). The semicolons separate the parts of the source,
        // and the first part is left blank.
        reserved[i]->SetValueListSource(
            QStringLiteral(";Distinct RESERVEDDISTINCT;RESERVEDDISTINCT;GET_DISTINCTITEMRESERVED(%1)").arg(n));
    }
    FirstParentItemID.SetVisible(false);
    IndentLevel.SetVisible(false);
    // Five codes, 0 to 4, matched by position to five captions. A new part type has to be added to
    // both lists at the same place.
    NvSetCoded(InventoryGroup, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
               {ProjectResourceString::STR_INVENTORYPARTTYPERM.Text(), ProjectResourceString::STR_INVENTORYPARTTYPESM.Text(),
                ProjectResourceString::STR_INVENTORYPARTTYPEWIP.Text(), ProjectResourceString::STR_INVENTORYPARTTYPEGOODS.Text(),
                ProjectResourceString::STR_OTHERMTRL.Text()});
    // The part type prints for inventory parts only.
    InventoryGroup.DisplayScript() = QStringList{QStringLiteral("if (SELFTABLE.ITEMTYPE = '0' ) then"),
                                                 QStringLiteral("  TfrxMemoView(Sender).Visible := True"), QStringLiteral("else"),
                                                 QStringLiteral("  TfrxMemoView(Sender).Visible := False;")};
    // These four are integers in the class and not booleans, so they need the yes/no codes to show
    // words in place of 1 and 0. The casts give the list one common element type, as a braced list
    // in a for loop requires.
    for (TNvObjectProperty* p : {static_cast<TNvObjectProperty*>(&ManageSerialBatch), static_cast<TNvObjectProperty*>(&ForceSN),
                                 static_cast<TNvObjectProperty*>(&CanDelivWhereNoStok),
                                 static_cast<TNvObjectProperty*>(&ManageExpiredDate)})
        NvSetCoded(*p, NvYesNoCodes(), NvYesNoCaptions());
    // The codes start at 1, so a value of 0 has no caption in this list.
    NvSetCoded(SNType, {QStringLiteral("1"), QStringLiteral("2")}, {QStringLiteral("Serial"), QStringLiteral("Batch")});
    UniqueKeys().Add(&ItemNo);
    // The detail lists need to know the class of their lines and the item that owns them. Grouping
    // lines and commission lines are kept in two separate lists, each with its own class; mixing
    // up the two classes would give the lines the wrong columns and tags.
    DetailsGroup.ObjectList.SetItemClass(&TNvObjGrouping::ClassInfo());
    DetailsGroup.ObjectList.SetOwner(this);
    DetailsComm.ObjectList.SetItemClass(&TNvObjItemComission::ClassInfo());
    DetailsComm.ObjectList.SetOwner(this);
}

// Decides which properties travel in XML. Stock and order figures (Quantity, OnOrder, OnSales),
// Cost, CostMethod, the tree columns Lft, Rgt and IsRoot, and StockOpnameDate have a column but
// get no tag here.
void TNvObjItem::DefineXML()
{
    TNvObjectMasterData::DefineXML();
    SetTransactionXML(true);
    // OldItemNo is the reverse case: it has a tag but no column in DefineFields, so it exists for
    // the exchange and is not part of the stored row.
    NvDefineTags({{&OldItemNo, "OLD_ITEMNO"},
                  {&ItemNo, "ITEMNO", true},
                  {&ItemDescription, "ITEMDESCRIPTION"},
                  {&ItemType, "ITEMTYPE"},
                  {&SubItem, "SUBITEM"},
                  {&ParentItemID, "PARENTITEM"},
                  {&UnitPrice, "UNITPRICE"},
                  {&UnitPrice2, "UNITPRICE2"},
                  {&UnitPrice3, "UNITPRICE3"},
                  {&UnitPrice4, "UNITPRICE4"},
                  {&UnitPrice5, "UNITPRICE5"},
                  {&Suspended, "SUSPENDED"},
                  {&MinimumQty, "MINIMUMQTY"},
                  {&Unit1, "UNIT1"},
                  {&Unit2, "UNIT2"},
                  {&Unit3, "UNIT3"},
                  {&UnitRatio2, "RATIO2"},
                  {&UnitRatio3, "RATIO3"},
                  {&DiscPC, "DISCPC"},
                  {&TaxCodes, "TAXCODES"},
                  {&PTaxCodes, "PTAXCODES"},
                  {&PreferedVendor, "PREFEREDVENDOR"},
                  {&InventoryGLAccntID, "INVENTORYGLACCNT"},
                  {&COGSGLAccntID, "COGSGLACCNT"},
                  {&PurchaseRetGLAccntID, "PURCHASERETGLACCNT"},
                  {&SalesGLAccntID, "SALESGLACCNT"},
                  {&SalesRetGLAccntID, "SALESRETGLACCNT"},
                  {&SalesDiscountAccntID, "SALESDISCOUNTACCNT"},
                  {&GoodsTransitAccntID, "GOODSTRANSITACCNT"},
                  {&UnbilledInvAccountID, "UNBILLEDACCOUNT"},
                  {&Notes, "NOTES"},
                  {&FirstParentItemID, "FIRSTPARENTITEM"},
                  {&WarehouseID, "WAREHOUSEID"},
                  {&ProjectID, "PROJECTID"},
                  {&DeptID, "DEPTID"},
                  {&Weight, "WEIGHT"},
                  {&DeliveryLeadTime, "DELIVERYLEADTIME"},
                  {&DimHeight, "DIMHEIGHT"},
                  {&DimWidth, "DIMWIDTH"},
                  {&DimDepth, "DIMDEPTH"},
                  {&InventoryGroup, "INVENTORYGROUP"},
                  {&CategoryID, "CATEGORYID"},
                  {&DefStandardCost, "DEFSTANDARDCOST"},
                  {&ManageSerialBatch, "MANAGESERIALNUMBER"},
                  {&ForceSN, "FORCESN"},
                  {&CanDelivWhereNoStok, "CANDELIVWHERENOSTOK"},
                  {&SNType, "SNTYPE"},
                  {&ManageExpiredDate, "MANAGEEXPIREDDATE"},
                  {&AutoCalcGroupCost, "AUTOCALCGROUPPRICE"}});
    // Tags follow the same numbering as the columns, index plus one, and both rely on the order
    // that ReservedFields returns.
    const auto reserved = ReservedFields();
    for (size_t i = 0; i < reserved.size(); ++i)
        reserved[i]->GetXMLProperty().SetTagName(QStringLiteral("RESERVED%1").arg(i + 1));
    // Writes the word in place of the number, so a group item stored as 3 travels as "group". The
    // cast relies on ItemType being declared as TNvIntegerProperty; a change of its type must be
    // repeated here. The lambda captures nothing, since the translation is static and the property
    // is passed in.
    ItemType.OnGetXMLValue = [](TNvObjectProperty& prop, Variant& value) {
        value = ItemTypeToText(static_cast<TNvIntegerProperty&>(prop).GetInteger());
    };
    // A null or empty value becomes 0, inventory, without being turned into text first. Other
    // values go through TextToItemType, so "Group" is stored as 3 and an unknown word as 0.
    ItemType.OnSetXMLValue = [](TNvObjectProperty& prop, const Variant& value) {
        prop.SetValue(VarIsNullOrEmpty(value) ? 0 : TextToItemType(nvprop::VariantToText(value)));
    };
}

// Collects the ten fields so that they can be handled in a loop. Position i must hold the field
// numbered i + 1, because columns, captions and tags are all numbered from it. The pointers refer
// to members of this object and are good for as long as it lives.
std::array<TNvObjectProperty*, 10> TNvObjItem::ReservedFields()
{
    return {&Reserved1, &Reserved2, &Reserved3, &Reserved4, &Reserved5, &Reserved6, &Reserved7, &Reserved8, &Reserved9, &Reserved10};
}

// Goes straight to the table-level Load and passes over the version of the direct base class
// TNvObjectMasterData.
bool TNvObjItem::Load(const Variant& id) { return TNvCustomObjectTable::Load(id); }

// The base has to run first, as it sets the captions that are cleared here; in the opposite order
// they would all come back.
void TNvObjReorderItem::DefineFields()
{
    TNvObjItem::DefineFields();
    // Captions that remain include the number, description, type, units and ratios, minimum
    // quantity, preferred vendor, notes, category and the custom fields. The columns and tags of
    // the cleared properties are not touched here.
    NvClearCaptions({&SubItem, &TaxCodes, &UnitPrice, &UnitPrice2, &UnitPrice3, &UnitPrice4, &UnitPrice5, &Suspended, &DiscPC,
                     &ParentItemID, &CostMethod, &PTaxCodes, &WarehouseID, &FirstParentItemID, &DeptID, &ProjectID,
                     &DefStandardCost, &IndentLevel, &InventoryGLAccntID, &COGSGLAccntID, &PurchaseRetGLAccntID,
                     &SalesGLAccntID, &SalesRetGLAccntID, &SalesDiscountAccntID, &GoodsTransitAccntID,
                     &UnbilledInvAccountID, &Weight, &DeliveryLeadTime, &DimHeight, &DimWidth, &DimDepth,
                     &InventoryGroup, &Lft, &Rgt, &IsRoot, &ForceSN, &CanDelivWhereNoStok});
}

// Goes one step further than the reorder variant and drops the two captions that one still kept,
// minimum quantity and preferred vendor.
void TNvObjSimpleItem::DefineFields()
{
    TNvObjReorderItem::DefineFields();
    NvClearCaptions({&MinimumQty, &PreferedVendor});
}

// ------------------------------------------------------------------ warehouse

TNvObjWareHS::TNvObjWareHS() { SetKeyProcedure(NvNew<TNvSPROC_GETWAREHSID>()); }

void TNvObjWareHS::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("WAREHS"));
    // The key is the inherited Id, tagged WAREHOUSEID in DefineXML. Its values for new rows are
    // tied to the procedure that the constructor sets.
    SetKeyField(QStringLiteral("WAREHOUSEID"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&Name, "NAME", "Name", 100},
                     {&Description, "DESCRIPTION", "Description", 140},
                     {&Address1, "ADDRESS1", "Address 1"},
                     {&Address2, "ADDRESS2", "Address 2"},
                     {&Address3, "ADDRESS3", "Address 3"},
                     {&PIC, "PIC", "Person In Charge", 120},
                     {&Suspended, "SUSPENDED", "Status"}});
    NvSetListSource(Name, QStringLiteral("NAME"), QStringLiteral("NAME"), QStringLiteral("WAREHS"));
    NvSetListSource(Description, QStringLiteral("DESCRIPTION"), QStringLiteral("DESCRIPTION"), QStringLiteral("WAREHS"));
    // Here code 0 comes first and means Active, so a suspended warehouse with value 1 reads
    // Inactive under the caption Status. The item's Suspended shows the same 1 as a yes.
    NvSetCoded(Suspended, {QStringLiteral("0"), QStringLiteral("1")}, {QStringLiteral("Active"), QStringLiteral("Inactive")});
    UniqueKeys().Add(&Name);
}

void TNvObjWareHS::DefineXML()
{
    TNvObjectMasterData::DefineXML();
    // Both the id and the name travel. The name is also the unique key from DefineFields.
    NvDefineTags({{&Id, "WAREHOUSEID"},
                  {&Name, "NAME", true},
                  {&Description, "DESCRIPTION"},
                  {&Address1, "ADDRESS1"},
                  {&Address2, "ADDRESS2"},
                  {&Address3, "ADDRESS3"},
                  {&PIC, "PIC"}});
}

void TNvObjSimpleWareHS::DefineFields()
{
    TNvObjWareHS::DefineFields();
    // Leaves Name and Description as the captions set by the full warehouse definition, which has
    // to run before this line.
    NvClearCaptions({&Address1, &Address2, &Address3, &PIC, &Suspended});
}
