/*
 * Keeps an editable in-memory grid of items and passes each posted row through the full item
 * module, TdmItem. Reload opens FDummy, whose AfterOpen fills it through Load; from then on the
 * table's events do the work, with Validate checking cells, BeforePost saving and BeforeDelete
 * deleting. FRowModule is the item module of the row being worked on: it is made on first need,
 * and dropped after a save, a cancel, a delete or a reload. FLoading marks changes made by the
 * code itself, which validation and the row events then ignore. The queries run in the transaction
 * given to the constructor.
 */
#include "setup/ItemDummyDM.h"

#include "core/CompanyData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/ItemDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "setup/SqlQuickSetupUnit.h"

using namespace ProjectResourceString;

namespace ItemDummyText {
constinit TResString NOT_INVENTORY_PART{"ITEMDUMMY_NOT_INVENTORY_PART", "It is not an inventory part item"};
constinit TResString NOT_FOUND{"ITEMDUMMY_NOT_FOUND", "%s not found"};
constinit TResString ITEM_TYPE{"ITEMDUMMY_ITEM_TYPE", "Item Type"};
constinit TResString WAREHOUSE{"ITEMDUMMY_WAREHOUSE", "Warehouse"};
constinit TResString CANNOT_CHANGE{"ITEMDUMMY_CANNOT_CHANGE", "%s cannot be changed... "};
constinit TResString BAD_DATE{"ITEMDUMMY_BAD_DATE", "'%s' is not a valid date"};
// Takes two texts, as in "Purchase Tax must be Empty".
constinit TResString MUST_BE{"ITEMDUMMY_MUST_BE", "%s must be %s"};
constinit TResString PURCHASE_TAX{"ITEMDUMMY_PURCHASE_TAX", "Purchase Tax"};
constinit TResString EMPTY{"ITEMDUMMY_EMPTY", "Empty"};
constinit TResString HAS_TRANSACTIONS{"ITEMDUMMY_HAS_TRANSACTIONS", "Cannot change item type, this item already has transaction(s)"};

// The message tables translate these texts.
const TResStringGroup ItemDummyTexts{&NOT_INVENTORY_PART, &NOT_FOUND, &ITEM_TYPE, &WAREHOUSE, &CANNOT_CHANGE, &BAD_DATE,
                                     &MUST_BE, &PURCHASE_TAX, &EMPTY, &HAS_TRANSACTIONS};
} // namespace ItemDummyText

namespace {

// Numbering starts at 1 because tag 0 means a column without validation. Validate accepts tags up
// to idQtyControl, so that one has to stay last.
enum TItemDummyTag {
    idNo = 1, idDesc, idTax, idPTax, idTypeCaption, idPrice, idQuantity, idCost, idWarehouseName, idAsOf, idType,
    idWarehouse, idUnit1, idDefWarehouse, idDefWarehouseName, idUnit2, idUnit3, idRatio2, idRatio3, idQtyControl
};

// One stored column of the grid. A zero tag leaves the field without a validation handler, and a
// null label hides it.
struct ItemDummyColumn {
    const char* name;
    TFieldType type;
    int size;
    int tag;
    const char* label;
};

// StoredNo holds the number under which the item is in the database, while ItemNo may be retyped;
// an empty StoredNo marks a row that has not been saved. The two warehouse name columns are not
// listed because they are lookup fields, which the constructor adds.
const ItemDummyColumn ItemDummyColumns[] = {
    {"ItemNo", TFieldType::ftString, 30, idNo, "Item No"},
    {"ItemDescription", TFieldType::ftString, 240, idDesc, "Item Description"},
    {"TaxCodes", TFieldType::ftString, 3, idTax, "Sls Tax Codes"},
    {"PTaxCodes", TFieldType::ftString, 3, idPTax, "Purch Tax Codes"},
    {"CItemType", TFieldType::ftString, 20, idTypeCaption, "Item Type"},
    {"UnitPrice", TFieldType::ftBCD, 0, idPrice, "Unit Price"},
    {"Quantity", TFieldType::ftBCD, 0, idQuantity, "Quantity"},
    {"Cost", TFieldType::ftBCD, 0, idCost, "Cost"},
    {"AsOf", TFieldType::ftString, 20, idAsOf, "As Of"},
    {"ItemType", TFieldType::ftInteger, 0, idType, nullptr},
    {"WarehouseID", TFieldType::ftInteger, 0, idWarehouse, nullptr},
    {"IsSplit", TFieldType::ftBoolean, 0, 0, nullptr},
    {"Unit1", TFieldType::ftString, 3, idUnit1, "Unit"},
    {"DefWarehouseID", TFieldType::ftInteger, 0, idDefWarehouse, nullptr},
    {"ChildCount", TFieldType::ftInteger, 0, 0, nullptr},
    {"Unit2", TFieldType::ftString, 3, idUnit2, nullptr},
    {"Unit3", TFieldType::ftString, 3, idUnit3, nullptr},
    {"Ratio2", TFieldType::ftBCD, 0, idRatio2, nullptr},
    {"Ratio3", TFieldType::ftBCD, 0, idRatio3, nullptr},
    {"QtyControl", TFieldType::ftBCD, 0, idQtyControl, "Qty Control"},
    {"StoredNo", TFieldType::ftString, 30, 0, nullptr},
};

QString S(TDataSet& d, const char* f)
{
    return d.FieldByName(QLatin1String(f))->AsString();
}

// Accepts both the translated word and the fixed "SPLIT", so a row is recognised whichever of the
// two it holds.
bool ItemDummySplit(const QString& text)
{
    return text.trimmed() == SSPLIT.Text() || text.trimmed() == QLatin1String("SPLIT");
}

} // namespace

// Builds the fields and hooks up the events but opens nothing; the rows come with Reload.
TdmItemDummy::TdmItemDummy(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int userID)
    : TAnchestorDataModule(owner), FDatabase(database), FTransaction(transaction), FUserID(userID),
      FDummy(std::make_unique<TMemTable>()), FWarehouses(std::make_unique<TIBQuery>()),
      FDefWarehouses(std::make_unique<TIBQuery>())
{
    DataModuleCreate(this);
    FDummy->SetName(QStringLiteral("DummyItem"));
    FWarehouses->SetName(QStringLiteral("qryWarehouse"));
    FDefWarehouses->SetName(QStringLiteral("qryDefWarehouse"));
    for (const ItemDummyColumn& c : ItemDummyColumns) {
        TField* f = FDummy->AddField(QLatin1String(c.name), c.type, c.size);
        f->SetTag(c.tag);
        if (c.label)
            f->SetDisplayLabel(QString::fromLatin1(c.label));
        else
            f->SetVisible(false);
        if (c.tag != 0)
            f->OnValidate = [this](TField* v) { Validate(v); };
    }
    // the warehouse cells show names of the lists' rows
    const auto lookup = [this](const char* name, const char* key, TIBQuery* list, int tag, const char* label) {
        TField* f = FDummy->AddField(QLatin1String(name), TFieldType::ftString, 20, TFieldKind::fkLookup);
        f->SetKeyFields(QLatin1String(key));
        f->SetLookupDataSet(list);
        f->SetLookupKeyFields(QStringLiteral("WAREHOUSEID"));
        f->SetLookupResultField(QStringLiteral("NAME"));
        f->SetDisplayLabel(QString::fromLatin1(label));
        // The lookup field gets a tag but no validation handler: the checks sit on the key fields,
        // WarehouseID and DefWarehouseID.
        f->SetTag(tag);
    };
    lookup("Name", "WarehouseID", FWarehouses.get(), idWarehouseName, "Warehouse");
    lookup("DefWHName", "DefWarehouseID", FDefWarehouses.get(), idDefWarehouseName, "Default Warehouse");
    for (const char* money : {"UnitPrice", "Quantity", "Cost"}) {
        // The part after the semicolon is for negative values, so -1234.5 shows as (1,234.5).
        // Display rounds to two decimals while editing shows up to four: 2.3456 reads 2.35 in the
        // grid but opens in the editor as 2.3456.
        FDummy->FieldByName(QLatin1String(money))->SetDisplayFormat(QStringLiteral("#,##0.##;(#,##0.##)"));
        FDummy->FieldByName(QLatin1String(money))->SetEditFormat(QStringLiteral("###0.####"));
    }
    FDummy->FieldByName(QStringLiteral("QtyControl"))->SetDisplayFormat(QStringLiteral("#,##0.####;(#,##0.####)"));
    for (const char* ratio : {"Ratio2", "Ratio3"})
        FDummy->FieldByName(QLatin1String(ratio))->SetDisplayFormat(QStringLiteral("#,###.####"));
    // The stock date is kept as text in the short date format and shown in the user's date
    // format; "SPLIT" stands as it is.
    FDisplayDateFormat = GetPreferenceDateFormat();
    FDummy->FieldByName(QStringLiteral("AsOf"))->OnGetText = [this](TField* f, QString& text, bool displayText) {
        // Only the displayed text is converted; an editor gets the stored short date, the form
        // that Validate and RowModule parse. Text that is not a date is shown unchanged.
        text = f->AsString();
        TDateTime d;
        if (displayText && !text.trimmed().isEmpty() && !ItemDummySplit(text) && TryStrToDate(text.trimmed(), d, FormatSettings()))
            text = FormatDateTime(FDisplayDateFormat, d);
    };
    FDummy->AfterOpen = [this](TDataSet*) { Load(); };
    // Gives a row added by the clerk its defaults. Load appends rows too, but with FLoading set,
    // so those are left to be filled from the database.
    FDummy->OnNewRecord = [this](TDataSet*) {
        if (FLoading)
            return;
        FLoading = true;
        FRowModule.reset();
        // The new item's number as the item module gives it (the clerk may type another).
        {
            // The item module needs some type to make a new item, so 0 stands in when there is no
            // default. The row's own type then stays blank, and SaveRow insists that the clerk
            // chooses one.
            const int type = DefaultItemType >= 0 ? DefaultItemType : 0;
            // The module is kept in FRowModule, so RowModule later saves through the same item
            // that supplied this number.
            FRowModule = Module(QString());
            FRowModule->NewItem(type);
            FDummy->FieldByName(QStringLiteral("ItemNo"))->SetAsString(S(FRowModule->dstItem(), "ITEMNO"));
        }
        FDummy->FieldByName(QStringLiteral("AsOf"))->SetAsString(DateToStr(NewStockDate()));
        // A typed caption sets ItemType through Validate, but validation is off here, so number
        // and caption are both written.
        if (DefaultItemType >= 0) {
            FDummy->FieldByName(QStringLiteral("ItemType"))->SetAsInteger(DefaultItemType);
            FDummy->FieldByName(QStringLiteral("CItemType"))->SetAsString(CaptionOfItemType(DefaultItemType));
        }
        FDummy->FieldByName(QStringLiteral("IsSplit"))->SetAsBoolean(false);
        FDummy->FieldByName(QStringLiteral("ChildCount"))->SetAsInteger(0);
        // a company with a tax number gives its items the VAT of 10 %
        if (BasicMode && DefaultItemType != 2) {
            // Type 2, the service, is left out above because Validate refuses a purchase tax code
            // on it.
            const QString vat = DefaultVATCode();
            FDummy->FieldByName(QStringLiteral("TaxCodes"))->SetAsString(vat);
            FDummy->FieldByName(QStringLiteral("PTaxCodes"))->SetAsString(vat);
        }
        FLoading = false;
    };
    FDummy->BeforePost = [this](TDataSet*) {
        if (FLoading)
            return;
        // Counted before the save, so an attempt that fails is included.
        ++FPostAttempts;
        // without a first unit there are no others
        if (S(*FDummy, "Unit1").trimmed().isEmpty()) {
            // Clearing these cells is the code's own change, so it must not go through Validate.
            FLoading = true;
            for (const char* f : {"Unit2", "Unit3", "Ratio2", "Ratio3"})
                FDummy->FieldByName(QLatin1String(f))->Clear();
            FLoading = false;
        }
        // The item is written to the database before the grid posts the row, so an exception from
        // the save keeps the post from going through.
        SaveRow();
    };
    // The module may hold an unsaved opening balance or extra units; dropping it makes the next
    // edit start from the stored item.
    FDummy->BeforeCancel = [this](TDataSet*) {
        if (!FLoading)
            FRowModule.reset();
    };
    FDummy->BeforeDelete = [this](TDataSet*) {
        if (!FLoading)
            DeleteRow();
    };
    // By now SaveRow has released FRowModule, so a handler sees the row as saved and no module
    // attached to it.
    FDummy->AfterPost = [this](TDataSet*) {
        if (!FLoading && OnAfterPost)
            OnAfterPost(this);
    };
}

// The grid's lookup fields refer to the two warehouse queries, so the grid is closed before them.
TdmItemDummy::~TdmItemDummy()
{
    FRowModule.reset();
    FDummy->Close();
    FWarehouses->Close();
    FDefWarehouses->Close();
}

// The position in the array is the type number and has to agree with CaptionOfItemType:
// STR_SERVICE at index 2 gives type 2. Both the translated and the default caption match, ignoring
// case and outer blanks; an unknown or empty text gives -1.
int TdmItemDummy::ItemTypeOfCaption(const QString& caption)
{
    const QString c = caption.trimmed();
    const TResString* captions[] = {&STR_INVENTORYPART, &STR_NON_INVENTORYPART, &STR_SERVICE, &STR_GROUPING};
    for (int i = 0; i < 4; ++i)
        if (c.compare(captions[i]->Text(), Qt::CaseInsensitive) == 0 ||
            c.compare(captions[i]->Default(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TdmItemDummy::CaptionOfItemType(int type)
{
    switch (type) {
    case 0: return STR_INVENTORYPART.Text();
    case 1: return STR_NON_INVENTORYPART.Text();
    case 2: return STR_SERVICE.Text();
    case 3: return STR_GROUPING.Text();
    default: return QString();
    }
}

// Makes a connected item module with no owner, so the returned pointer alone decides how long it
// lives. An empty number is passed for a new item. OnBindItemModule runs before ConnectDatabase,
// so whatever it attaches is in place when the module connects.
std::unique_ptr<TdmItem> TdmItemDummy::Module(const QString& itemNo)
{
    auto m = std::make_unique<TdmItem>(nullptr, 0, itemNo, FUserID, FTransaction, FDatabase);
    m->SetIsRegisterEvent(false);
    m->SetQuickSetupGrid(FTypeFilter);
    if (OnBindItemModule)
        OnBindItemModule(*m);
    m->ConnectDatabase(true);
    return m;
}

// Returns an empty code when token 2 of the company's memo is blank; otherwise it looks for a tax
// code with a rate of 10.
QString TdmItemDummy::DefaultVATCode()
{
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FTransaction);
    const QString memo = SelectText(q, QStringLiteral("select MEMO from COMPANY"));
    if (GetDelimitedToken(memo, QStringLiteral("|"), 2).trimmed().isEmpty())
        return QString();
    return SelectText(q, QStringLiteral("select first 1 TAXCODE from TAX where RATE = 10"));
}

// Looks through the document tables one by one and stops at the first that mentions the item.
// Validate uses the answer to lock the type of an item in use.
bool TdmItemDummy::ItemHasTransactions(const QString& itemNo)
{
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FTransaction);
    // Names are in upper case because RDB$RELATIONS stores unquoted table names that way.
    // BOMMATDET and GROUPDET keep the item under another column name.
    const std::pair<const char*, const char*> uses[] = {
        {"ITEMHIST", "ITEMNO"}, {"APITMDET", "ITEMNO"}, {"APRETDET", "ITEMNO"}, {"ARINVDET", "ITEMNO"},
        {"ARREFDET", "ITEMNO"}, {"BOM", "ITEMNO"},      {"BOMMATDET", "MATERIALNO"}, {"GROUPDET", "GROUPNO"},
        {"ITADJDET", "ITEMNO"}, {"MFSHTDET", "ITEMNO"}, {"PODET", "ITEMNO"},     {"SODET", "ITEMNO"},
        {"WTRANDET", "ITEMNO"}};
    for (const auto& [table, column] : uses) {
        // a company file of an older structure may not hold every document table
        if (!SelectExists(q, QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = ?"), {QString::fromLatin1(table)}))
            continue;
        // SQL takes no parameter for a table or column name, so these are put in from the fixed
        // list above, while the item number is bound as a parameter.
        if (SelectExists(q, QStringLiteral("select first 1 1 from %1 where %2 = ?").arg(QLatin1String(table), QLatin1String(column)),
                         {itemNo}))
            return true;
    }
    return false;
}

// Reads both warehouse lists again. Reload calls this before opening the grid, so the lookup
// fields find their rows when the items are loaded.
void TdmItemDummy::ReopenWarehouses()
{
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    TSqlWarehouse sql;
    FWarehouses->Close();
    FWarehouses->SetDatabase(FDatabase);
    FWarehouses->SetTransaction(FTransaction);
    FWarehouses->SetSQLText(sql.GetSQL());
    FWarehouses->Open();
    FDefWarehouses->Close();
    FDefWarehouses->SetDatabase(FDatabase);
    FDefWarehouses->SetTransaction(FTransaction);
    // Adds a row with the key -2 to the real warehouses; choosing it makes Validate call OnNewWH.
    // The caption is cut to 20 characters before its quotes are doubled: the other way round, the
    // cut could split a doubled quote and break the statement, and a doubled quote would count
    // twice towards the 20.
    FDefWarehouses->SetSQLText(QStringLiteral("Select cast(-2 as Integer) wareHouseID, cast('%1' as varchar(20)) Name, cast('' as "
                                              "varchar(40)) description from ABS(1) UNION Select wareHouseID, name, description "
                                              "from Warehs")
                                   .arg(STR_NEWWH.Text().left(20).replace(QLatin1Char('\''), QStringLiteral("''"))));
    FDefWarehouses->Open();
}

// The grid is closed first because Load hangs on AfterOpen, which only a real opening fires. An
// item module with unsaved changes is dropped.
void TdmItemDummy::Reload()
{
    FRowModule.reset();
    ReopenWarehouses();
    if (FDummy->Active())
        FDummy->Close();
    FDummy->Open();
}

// A row already being inserted or edited is left in its state.
void TdmItemDummy::EditRow()
{
    if (FDummy->State() == TDataSetState::dsBrowse)
        FDummy->Edit();
}

// An empty value, or one that is zero at four decimals, passes for any type, so the stock figures
// of a service can be emptied or zeroed; any other figure requires type 0.
void TdmItemDummy::CheckInventoryPart(TField* field)
{
    const Variant v = field->ValidatingValue();
    if (VarIsNullOrEmpty(v) || v.value<Currency>().RoundedAway(4) == Currency())
        return;
    if (FDummy->FieldByName(QStringLiteral("ItemType"))->AsInteger() != 0)
        throw Exception(ItemDummyText::NOT_INVENTORY_PART.Text());
}

// Checks a cell's new value before it is accepted; throwing refuses it. ValidatingValue gives the
// value on its way in. Values written under FLoading skip all of this.
void TdmItemDummy::Validate(TField* field)
{
    if (FLoading || (FDummy->State() != TDataSetState::dsInsert && FDummy->State() != TDataSetState::dsEdit))
        return;
    const Variant v = field->ValidatingValue();
    // Writes another cell without validating it. Clearing the quantity of a split row would
    // otherwise be refused by the check on split rows below.
    const auto set = [this](const char* name, const Variant& value) {
        FLoading = true;
        FDummy->FieldByName(QLatin1String(name))->SetValue(value);
        FLoading = false;
    };
    const bool split = FDummy->FieldByName(QStringLiteral("IsSplit"))->AsBoolean();
    switch (field->Tag()) {
    case idPTax:
        if (!v.toString().trimmed().isEmpty() && FDummy->FieldByName(QStringLiteral("ItemType"))->AsInteger() == 2)
            throw Exception(Format(ItemDummyText::MUST_BE.Text(), {ItemDummyText::PURCHASE_TAX.Text(), ItemDummyText::EMPTY.Text()}));
        break;
    case idTypeCaption: {
        const int type = ItemTypeOfCaption(v.toString());
        if (type < 0)
            throw Exception(Format(ItemDummyText::NOT_FOUND.Text(), {ItemDummyText::ITEM_TYPE.Text()}));
        // FLoading is off here, so this assignment runs the idType case as well: a typed caption
        // thereby gets the check for transactions and the clearing of stock cells.
        FDummy->FieldByName(QStringLiteral("ItemType"))->SetAsInteger(type);
        break;
    }
    case idType: {
        // An empty type becomes -1, which counts as not being an inventory part and so clears the
        // stock cells.
        const int type = VarIsNullOrEmpty(v) ? -1 : v.toInt();
        // the field shows the new type while it is checked: the item's own type is the saved one
        const QString stored = S(*FDummy, "StoredNo");
        // A row that was never saved has no number in the database and can change its type freely.
        if (!stored.isEmpty()) {
            TIBSQL q;
            q.SetDatabase(FDatabase);
            q.SetTransaction(FTransaction);
            // The comparison is with the saved type: an item saved as 0 and already sold cannot
            // become 2, but setting it to 0 again is accepted.
            const QString saved = SelectText(q, QStringLiteral("select ITEMTYPE from ITEM where ITEMNO = ?"), {stored});
            if (!saved.isEmpty() && saved.toInt() != type && ItemHasTransactions(stored))
                throw Exception(ItemDummyText::HAS_TRANSACTIONS.Text());
        }
        if (type != 0) {
            // only an inventory part holds stock
            for (const char* f : {"Quantity", "Cost", "WarehouseID", "QtyControl"})
                set(f, Variant());
        }
        break;
    }
    case idQuantity:
    case idCost:
    case idQtyControl:
        // A split row has several opening entries, and one cell cannot say which of them is meant,
        // so its figures are locked here and the entries are reached through OnMultiWHOB.
        CheckInventoryPart(field);
        if (split)
            throw Exception(Format(ItemDummyText::CANNOT_CHANGE.Text(), {field->DisplayLabel()}));
        break;
    case idAsOf: {
        const QString text = v.toString().trimmed();
        // An empty date and the split word pass without a check; RowModule hands neither of them
        // to the item module.
        if (text.isEmpty() || ItemDummySplit(text))
            break;
        TDateTime d;
        if (!TryStrToDate(text, d, FormatSettings()))
            throw Exception(Format(ItemDummyText::BAD_DATE.Text(), {text}));
        if (split)
            throw Exception(Format(ItemDummyText::CANNOT_CHANGE.Text(), {field->DisplayLabel()}));
        break;
    }
    case idWarehouse: {
        if (VarIsNullOrEmpty(v))
            break;
        const int id = v.toInt();
        if (FDummy->FieldByName(QStringLiteral("ItemType"))->AsInteger() != 0)
            throw Exception(ItemDummyText::NOT_INVENTORY_PART.Text());
        // -2 is a command and not a warehouse. Abort refuses the value after the handler returns,
        // so the key does not end up in the row.
        if (id == -2) {
            if (OnNewWH)
                OnNewWH(this, TFormInsertWH_QS::fiwWarehouseOB);
            Abort();
        }
        if (id == -1) {
            // the quantity over several warehouses or dates is typed in the opening-balance window
            if (OnMultiWHOB)
                OnMultiWHOB(this);
            // The choice of -1 is refused as well. When the balance really is split,
            // TakeOpeningBalance writes -1 itself, under FLoading and so past this check.
            Abort();
        }
        if (split)
            throw Exception(Format(ItemDummyText::CANNOT_CHANGE.Text(), {ItemDummyText::WAREHOUSE.Text()}));
        break;
    }
    case idDefWarehouse:
        if (!VarIsNullOrEmpty(v) && v.toInt() == -2) {
            if (OnNewWH)
                OnNewWH(this, TFormInsertWH_QS::fiwDefaultWH);
            Abort();
        }
        break;
    default:
        // Tags with no case of their own, such as idPrice, need no check and pass; a tag outside
        // the enum's range is a programming error.
        if (field->Tag() < 1 || field->Tag() > idQtyControl)
            throw EAssertionFailed(QStringLiteral("Assertion failure"));
        break;
    }
}

// Copies the item list into the grid row by row. FLoading has to be on throughout: without it each
// Append would draw a new item number and each Post would save the item again.
void TdmItemDummy::Load()
{
    FLoading = true;
    try {
        TdmItem list(nullptr, 2, QString(), FUserID, FTransaction, FDatabase);
        list.SetIsRegisterEvent(false);
        // A filter of 0 covers both types 0 and 1, so the module is not asked for type 0 alone and
        // the loop drops the others. A filter of 2 goes to the module as it is, and a negative one
        // lets every type through.
        list.SetQuickSetupType(FTypeFilter == 0 ? -1 : FTypeFilter);
        list.ConnectDatabase(true);
        list.SetListOrder(FOrder);
        list.OpenList();
        TDataSet& l = list.tblList();
        const auto value = [&l](const char* n) { return l.FieldByName(QLatin1String(n))->Value(); };
        for (l.First(); !l.Eof(); l.Next()) {
            const int type = l.FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger();
            // a grid of one type holds no grouping items; the grid of every type shows them too
            if ((type == 3 && FTypeFilter >= 0) || (FTypeFilter == 0 && type != 0 && type != 1))
                continue;
            // the program's own items ("0" carries opening balances, "-1" stands for none) are not the clerk's
            const QString no = S(l, "ITEMNO").trimmed();
            if (no == QLatin1String("0") || no == QLatin1String("-1"))
                continue;
            FDummy->Append();
            const auto put = [this](const char* n, const Variant& v) { FDummy->FieldByName(QLatin1String(n))->SetValue(v); };
            put("ItemNo", value("ITEMNO"));
            // Both numbers start out equal; they differ only while the clerk is renumbering the
            // item.
            put("StoredNo", value("ITEMNO"));
            put("ItemDescription", value("ITEMDESCRIPTION"));
            put("ItemType", Variant(type));
            put("CItemType", Variant(CaptionOfItemType(type)));
            for (const auto& [grid, item] : {std::pair<const char*, const char*>{"TaxCodes", "TAXCODES"}, {"PTaxCodes", "PTAXCODES"},
                                             {"Unit1", "UNIT1"}, {"Unit2", "UNIT2"}, {"Unit3", "UNIT3"}, {"Ratio2", "RATIO2"},
                                             {"Ratio3", "RATIO3"}, {"UnitPrice", "UNITPRICE"}, {"Quantity", "QTY"},
                                             {"Cost", "COST"}, {"QtyControl", "QTYCONTROL"}, {"DefWarehouseID", "WAREHOUSEID"},
                                             {"ChildCount", "CHILDCOUNT"}})
                put(grid, value(item));
            // The number of opening entries decides the stock cells. Three entries give the split
            // word and warehouse -1, one entry gives its own warehouse and date, and none leaves
            // the warehouse blank with the company's start date as the proposed date.
            const int entries = l.FieldByName(QStringLiteral("COUNTOB"))->AsInteger();
            put("IsSplit", Variant(entries > 1));
            if (entries > 1) {
                put("AsOf", Variant(SSPLIT.Text()));
                put("WarehouseID", Variant(-1));
            } else if (entries == 1) {
                put("WarehouseID", value("OBWAREHOUSEID"));
                put("AsOf", Variant(DateToStr(l.FieldByName(QStringLiteral("ADJDATE"))->AsDateTime())));
            } else {
                put("AsOf", Variant(DateToStr(NewStockDate())));
            }
            FDummy->Post();
        }
        FDummy->First();
    } catch (...) {
        // Were the flag left on, validation and saving would stay switched off for the rest of the
        // grid's life.
        FLoading = false;
        throw;
    }
    FLoading = false;
}

// Returns the item module of the current row with the row's cells copied into it, making the
// module if there is none. The copying happens on each call, so the module follows later typing.
// FRowModule keeps ownership, and the pointer is good only until that is reset.
TdmItem* TdmItemDummy::RowModule()
{
    TDataSet& r = *FDummy;
    const bool inserting = r.State() == TDataSetState::dsInsert;
    const QString stored = S(r, "StoredNo");
    const int type = r.FieldByName(QStringLiteral("ItemType"))->IsNull() ? 0 : r.FieldByName(QStringLiteral("ItemType"))->AsInteger();
    if (!FRowModule) {
        // A new row has no stored number to open; an existing one is opened by StoredNo, since
        // ItemNo may already hold the clerk's new number.
        FRowModule = Module(inserting ? QString() : stored);
        if (inserting || stored.isEmpty()) {
            FRowModule->NewItem(type);
        } else {
            FRowModule->LoadOpeningBalanceState();
            FRowModule->EditItem();
        }
    }
    TDataSet& d = FRowModule->dstItem();
    // A module kept from an earlier call may have gone back to browse state, in which its fields
    // could not be written.
    if (d.State() == TDataSetState::dsBrowse)
        FRowModule->EditItem();
    const QString no = S(r, "ItemNo").trimmed();
    // A blank number in the grid leaves the one the item module already has.
    if (!no.isEmpty())
        d.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(no);
    d.FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(S(r, "ItemDescription"));
    if (d.FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger() != type)
        d.FieldByName(QStringLiteral("ITEMTYPE"))->SetAsInteger(type);
    for (const auto& [grid, item] : {std::pair<const char*, const char*>{"TaxCodes", "TAXCODES"}, {"PTaxCodes", "PTAXCODES"},
                                     {"Unit1", "UNIT1"}, {"Unit2", "UNIT2"}, {"Unit3", "UNIT3"}})
        d.FieldByName(QLatin1String(item))->SetAsString(S(r, grid));
    // Copied as raw values and not as text, so an empty ratio or price stays null.
    for (const auto& [grid, item] : {std::pair<const char*, const char*>{"Ratio2", "RATIO2"}, {"Ratio3", "RATIO3"},
                                     {"UnitPrice", "UNITPRICE"}})
        d.FieldByName(QLatin1String(item))->SetValue(r.FieldByName(QLatin1String(grid))->Value());
    TField* defWarehouse = r.FieldByName(QStringLiteral("DefWarehouseID"));
    // Negative keys are commands of the list, not warehouses, so neither they nor an empty cell
    // replaces the module's value.
    if (!defWarehouse->IsNull() && defWarehouse->AsInteger() >= 0)
        d.FieldByName(QStringLiteral("WAREHOUSEID"))->SetAsInteger(defWarehouse->AsInteger());
    // The entries of a split balance live in the item module, and a single quantity, warehouse and
    // date from the row cannot stand for them. Other types hold no stock.
    if (type == 0 && !r.FieldByName(QStringLiteral("IsSplit"))->AsBoolean()) {
        d.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(r.FieldByName(QStringLiteral("Quantity"))->AsCurrency());
        d.FieldByName(QStringLiteral("COST"))->SetAsCurrency(r.FieldByName(QStringLiteral("Cost"))->AsCurrency());
        d.FieldByName(QStringLiteral("QTYCONTROL"))->SetAsCurrency(r.FieldByName(QStringLiteral("QtyControl"))->AsCurrency());
        TField* wh = r.FieldByName(QStringLiteral("WarehouseID"));
        if (!wh->IsNull() && wh->AsInteger() >= 0)
            FRowModule->SetCardWarehouseID(wh->AsInteger());
        const QString asOf = S(r, "AsOf").trimmed();
        if (!asOf.isEmpty() && !ItemDummySplit(asOf))
            FRowModule->SetCardAsOfDate(StrToDate(asOf));
    }
    return FRowModule.get();
}

TDateTime TdmItemDummy::NewStockDate() const
{
    // An opening stock is stock at the company's start, in either setup (dated today, the
    // basic setup's stock would miss the balance sheet at the start of the books).
    return CompanyStartDate();
}

TDateTime TdmItemDummy::CompanyStartDate() const
{
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FTransaction);
    return GetCompanyStartDate(q);
}

// The way back from RowModule: brings an opening balance held by the item module into the row.
// Without a module there is nothing to take. FLoading is needed because Validate would refuse
// changes to the figures of a split row.
void TdmItemDummy::TakeOpeningBalance()
{
    if (!FRowModule)
        return;
    EditRow();
    TDataSet& d = FRowModule->dstItem();
    const int entries = FRowModule->OpeningBalance().EntryCount;
    FLoading = true;
    FDummy->FieldByName(QStringLiteral("Quantity"))->SetAsCurrency(d.FieldByName(QStringLiteral("QUANTITY"))->AsCurrency());
    FDummy->FieldByName(QStringLiteral("Cost"))->SetAsCurrency(d.FieldByName(QStringLiteral("COST"))->AsCurrency());
    FDummy->FieldByName(QStringLiteral("QtyControl"))->SetAsCurrency(d.FieldByName(QStringLiteral("QTYCONTROL"))->AsCurrency());
    FDummy->FieldByName(QStringLiteral("IsSplit"))->SetAsBoolean(entries > 1);
    if (entries > 1) {
        FDummy->FieldByName(QStringLiteral("AsOf"))->SetAsString(SSPLIT.Text());
        FDummy->FieldByName(QStringLiteral("WarehouseID"))->SetAsInteger(-1);
    } else {
        // Reached with one entry or none, so a row that was split before has to lose its marks: a
        // single entry with a date supplies it, and otherwise a leftover split word gives way to
        // the company's start date.
        if (FRowModule->CardWarehouseID() >= 0)
            FDummy->FieldByName(QStringLiteral("WarehouseID"))->SetAsInteger(FRowModule->CardWarehouseID());
        // The one line's date is the row's: the save dates the opening balance by it.
        if (entries == 1 && FRowModule->CardAsOfDate() != TDateTime())
            FDummy->FieldByName(QStringLiteral("AsOf"))->SetAsString(DateToStr(FRowModule->CardAsOfDate()));
        else if (ItemDummySplit(S(*FDummy, "AsOf")))
            FDummy->FieldByName(QStringLiteral("AsOf"))->SetAsString(DateToStr(CompanyStartDate()));
    }
    FLoading = false;
}

// Brings the second and third unit with their ratios from the item module into the row; the first
// unit is typed in the grid and is not touched.
void TdmItemDummy::TakeExtraUnits()
{
    if (!FRowModule)
        return;
    EditRow();
    TDataSet& d = FRowModule->dstItem();
    FLoading = true;
    for (const auto& [grid, item] : {std::pair<const char*, const char*>{"Unit2", "UNIT2"}, {"Unit3", "UNIT3"},
                                     {"Ratio2", "RATIO2"}, {"Ratio3", "RATIO3"}})
        FDummy->FieldByName(QLatin1String(grid))->SetValue(d.FieldByName(QLatin1String(item))->Value());
    FLoading = false;
}

// Saves the row through the item module and then reads back what the save made of it. It runs from
// BeforePost, so the values written here are still part of the post.
void TdmItemDummy::SaveRow()
{
    TDataSet& r = *FDummy;
    if (r.FieldByName(QStringLiteral("CItemType"))->AsString().trimmed().isEmpty() ||
        r.FieldByName(QStringLiteral("ItemType"))->IsNull())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {ItemDummyText::ITEM_TYPE.Text()}));
    const int type = r.FieldByName(QStringLiteral("ItemType"))->AsInteger();
    TdmItem* m = RowModule();
    // If this throws, FRowModule is kept, so the next attempt goes on with the same item and any
    // balance entered for it.
    m->SaveItem();
    TDataSet& d = m->dstItem();
    // What the item module made of the row: its number, and the opening balance's place.
    FLoading = true;
    r.FieldByName(QStringLiteral("ItemNo"))->SetAsString(S(d, "ITEMNO"));
    // From here on the row counts as saved: later edits, the type check and DeleteRow find the
    // item by this number.
    r.FieldByName(QStringLiteral("StoredNo"))->SetAsString(S(d, "ITEMNO"));
    if (type == 0 && !r.FieldByName(QStringLiteral("IsSplit"))->AsBoolean() &&
        r.FieldByName(QStringLiteral("Quantity"))->AsCurrency() != Currency()) {
        // Reads where and when the opening stock was booked, taking the entry with the lowest
        // ADJNO. If there is none, the cells keep what the clerk typed.
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(FTransaction);
        ExecSQLValues(q, QStringLiteral("select first 1 j.ADJDATE, j.WAREHOUSEID from ITEMOBLIST o join ITEMADJ j on "
                                        "j.ITEMADJID = o.ITEMADJID where o.ITEMNO = ? order by j.ADJNO"),
                      {S(d, "ITEMNO")});
        if (!q.Eof()) {
            r.FieldByName(QStringLiteral("AsOf"))->SetAsString(DateToStr(q.Fields(0).AsDateTime()));
            r.FieldByName(QStringLiteral("WarehouseID"))->SetAsInteger(q.Fields(1).AsInteger());
        }
        q.Close();
    }
    FLoading = false;
    // The next edit has to start from the item as it is now stored.
    FRowModule.reset();
}

// Deletes the item behind the current row. It runs before the grid removes the row, so an Abort or
// a refusal by the item module leaves the row in place.
void TdmItemDummy::DeleteRow()
{
    FRowModule.reset();
    const QString stored = S(*FDummy, "StoredNo");
    // A row that was never saved has nothing in the database; only the grid row goes, without a
    // question.
    if (stored.isEmpty())
        return;
    if (OnConfirmDelete) {
        // The handler has to set this to true to stop the deletion; without a handler no question
        // is asked.
        bool cancel = false;
        OnConfirmDelete(S(*FDummy, "ItemDescription"), cancel);
        if (cancel)
            Abort();
    }
    // Uses a module of its own, opened by the stored number, so numbers or changes typed in the
    // row have no influence on which item is deleted.
    auto m = Module(stored);
    m->DeleteItem();
}
