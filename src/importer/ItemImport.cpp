/*
 * Turns one source row into a saved item. ReadRow fills a single set of fields from the cells and
 * the lookup lists, and SaveRow writes that set through a TdmItem module made for the row: as a
 * new item, or as one more opening-balance entry when AddBalanceIfExist is on and the number is
 * found in ITEM. The field set is used again for the next row, so ReadRow resets values before it
 * reads. The template answer and the shared run reads outlive the row. A failed save drops the
 * pending edit; an Exception becomes an error on the row, while EImportRowRefused goes on to the
 * caller.
 */
#include "importer/ItemImport.h"

#include "core/ParentChild.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySQL.h"
#include "data/DB.h"
#include "fb/IBSQL.h"
#include "importer/ImportDataText.h"
#include "importer/ImportText.h"
#include "inventory/ItemDM.h"
#include "inventory/ItemOB.h"
#include "inventory/ItemText.h"
#include "rtl/Format.h"

using namespace ImportDataText;

TItemDataField::TItemDataField()
{
    ItemNo.SetText(fkCode, 30);
    Description.SetText(fkName, 240);
    CostMethod.SetText(fkName, 7);
    UnitControl.SetText(fkName, 10);
    Unit1.SetText(fkName, 3);
    Unit2.SetText(fkName, 3);
    Unit3.SetText(fkName, 3);
    // The column holds 20 characters.
    Discount.SetText(fkCode, 20);
    for (TFieldPropString& r : Reserved)
        r.SetText(fkText, 80);
    Notes.SetText(fkText, 500);
    ParentItem.SetText(fkCode, 30);
    Warehouse.SetText(fkName, 30);
    SalesTaxCodes.SetText(fkName, 3);
    PurchaseTaxCodes.SetText(fkName, 3);
    for (TFieldPropString& a : Accounts)
        a.SetText(fkCode, 30);
}

// The position in this list is the link between three places: Accounts[i] is looked up with list
// ltInventoryAccount + i and stored in column i. A new or moved account has to change in all
// three, or accounts end up in each other's columns.
const std::array<const char*, 8>& TItemDataField::AccountColumns()
{
    static const std::array<const char*, 8> columns = {"INVENTORYGLACCNT", "SALESGLACCNT",       "SALESRETGLACCNT",
                                                       "SALESDISCOUNTACCNT", "COGSGLACCNT",      "PURCHASERETGLACCNT",
                                                       "UNBILLEDACCOUNT",  "GOODSTRANSITACCNT"};
    return columns;
}

TItemImport::TItemImport() : FFields(std::make_unique<TItemDataField>()), FRunReads(std::make_shared<TItemRunReads>()) {}

TItemImport::~TItemImport() = default;

// SaveRow takes no arguments and works only from the fields ReadRow has left, so the order is
// fixed.
bool TItemImport::ImportRow()
{
    ReadRow();
    return SaveRow();
}

void TItemImport::ReadRow()
{
    if (Cells().isEmpty())
        return;
    TItemDataField& f = *FFields;
    // The default goes into the field before the lookup, so nothing from the row before can linger
    // there.
    const auto lookup = [this](TFieldPropInteger& p, int value, TList list) {
        p.Value = value;
        LookupInteger(p.Column, p.Value, FLookups[size_t(list)]);
    };
    f.CostMethod.Value = FDefaultCostMethod;
    f.Warehouse.Value.clear();
    lookup(f.ItemType, FDefaultItemType, ltItemType);
    // -1 stands for no choice: SaveRow then leaves the vendor, category, department or project
    // column alone. The serial type starts at 1 and the flags at 0, and those are values SaveRow
    // does write to a new item.
    lookup(f.PreferredVendor, -1, ltVendor);
    lookup(f.SerialType, 1, ltSerialType);
    lookup(f.ForceSN, 0, ltForceSN);
    lookup(f.ManageExpired, 0, ltManageExpired);
    lookup(f.ManageSN, 0, ltManageSN);
    lookup(f.DeliverNoStock, 0, ltDeliverNoStock);
    lookup(f.ItemCategory, -1, ltCategory);
    lookup(f.Department, -1, ltDepartment);
    lookup(f.Project, -1, ltProject);
    const auto text = [this](TFieldPropString& p, TList list) {
        p.Value.clear();
        LookupString(p, FLookups[size_t(list)]);
    };
    text(f.SalesTaxCodes, ltSalesTax);
    text(f.PurchaseTaxCodes, ltPurchaseTax);
    // Works because the eight account entries of TList are consecutive and in the order of
    // Accounts: i = 4 gives ltCOGSAccount, whose column is COGSGLACCNT.
    for (size_t i = 0; i < f.Accounts.size(); ++i)
        text(f.Accounts[i], TList(ltInventoryAccount + int(i)));
    text(f.Warehouse, ltWarehouse);

    ReadString(f.ItemNo);
    CheckNoLineBreak(f.ItemNo);
    ReadString(f.Description);
    // Zeroed before the read, so an amount of the row before cannot be booked again for this one.
    // The same holds for the other amounts below.
    for (TFieldPropCurrency* c : {&f.Quantity, &f.ControlQty, &f.TotalCost})
        c->Value = Currency();
    ReadCurrency(f.Quantity);
    ReadCurrency(f.ControlQty);
    ReadCurrency(f.TotalCost);
    ReadDate(f.AsOf);
    f.MinimumQty.Value = Currency();
    ReadCurrency(f.MinimumQty);
    for (TFieldPropString* s : {&f.UnitControl, &f.Unit1, &f.Unit2, &f.Unit3})
        ReadString(*s);
    for (TFieldPropCurrency* c : {&f.Ratio2, &f.Ratio3}) {
        c->Value = Currency();
        ReadCurrency(*c);
    }
    for (TFieldPropCurrency& p : f.Prices) {
        p.Value = Currency();
        ReadCurrency(p);
    }
    ReadString(f.Discount);
    for (int i = int(f.Reserved.size()) - 1; i >= 0; --i)
        ReadString(f.Reserved[size_t(i)]);
    ReadString(f.Notes);
    ReadString(f.ParentItem);
    for (TFieldPropCurrency* c : {&f.Weight, &f.LeadTime, &f.Height, &f.Width, &f.Length}) {
        c->Value = Currency();
        ReadCurrency(*c);
    }
}

// Works on the raw whole numbers, so no floating-point error enters the cost. The raw total is
// multiplied by 10000 before the division to keep four decimals, and that product can pass 64
// bits, hence the 128-bit type.
Currency TItemImport::UnitCost(Currency total, Currency quantity)
{
    // Also keeps a zero divisor out of the division below.
    if (quantity == Currency())
        return total;
    // Ten-thousandths: total / quantity, rounded half away from zero to four decimals.
    const __int128 num = __int128(total.Raw()) * 10000;
    const __int128 den = quantity.Raw();
    __int128 q = num / den;
    const __int128 r = num % den;
    // Twice the remainder is compared with the divisor, which tests for half without fractions. 20
    // / 3: 200000 * 10000 / 30000 gives 66666, remainder 20000; 40000 >= 30000 adds one, so
    // 6.6667. The direction comes from the signs of num and den because q may be 0 here and has no
    // sign: -0.0001 / 2 becomes -0.0001.
    if ((r < 0 ? -r : r) * 2 >= (den < 0 ? -den : den))
        q += ((num < 0) != (den < 0)) ? -1 : 1;
    return Currency::FromRaw(int64_t(q));
}

// Gives -1 for an empty name, a name not in WAREHS and a null ID alike. The callers test for >= 0,
// so an ID of 0 counts as found.
int TItemImport::WarehouseID(const QString& name)
{
    if (name.isEmpty())
        return -1;
    const Variant id = SelectValue(SQL(), QStringLiteral("select WAREHOUSEID from WAREHS where NAME = ?"), {name});
    return id.isValid() && !id.isNull() ? id.toInt() : -1;
}

// An empty text leaves the column as NewItem set it instead of blanking it.
void TItemImport::SetTextIfGiven(TDataSet& ds, const char* column, const QString& text)
{
    if (!text.isEmpty())
        ds.FieldByName(QLatin1String(column))->SetAsString(text);
}

// The test is on the unit, not on the ratio: a ratio without the name of its unit is dropped.
void TItemImport::SetRatioIfUnit(TDataSet& ds, const char* column, const QString& unit, Currency ratio)
{
    if (!unit.isEmpty())
        ds.FieldByName(QLatin1String(column))->SetAsCurrency(ratio);
}

// Returns true when the row needs nothing more, which includes an existing item with no opening
// stock to add. False means that an error was added for the row.
bool TItemImport::SaveRow()
{
    TItemDataField& f = *FFields;
    // The number of the hidden root of the item tree is no item's: the row would otherwise
    // find it as the item that exists and give it the row's opening balance.
    if (IsTreeRootKey(f.ItemNo.Value)) {
        AddError(Format(ItemText::RESERVED_NUMBER.Text(), {f.ItemNo.Value.trimmed()}));
        return false;
    }
    // Stays empty when the option is off, and the row then takes the path of a new item without a
    // look into ITEM. When a number is found, the stored ITEMNO is what the module is opened with.
    QString existing;
    if (AddBalanceIfExist)
        existing = SelectText(SQL(), QStringLiteral("select ITEMNO from ITEM where ITEMNO = ?"), {f.ItemNo.Value}).trimmed();
    const bool forExisting = !existing.isEmpty();
    // One module serves one row and works in the import's own transaction. It is made before the
    // try block so that both handlers can still pass it to UndoRow.
    auto module = std::make_unique<TdmItem>(nullptr, 0, existing, UserID(), Transaction(), Database());
    module->SetIsRegisterEvent(false);
    // One save a module: nothing is read back after it.
    module->SetReloadAfterSave(false);
    module->SetRunReads(FRunReads);
    // A run asks nothing: opening stock without the serial numbers its item needs fails its row.
    module->OpeningBalance().OnShowMessage = {};
    try {
        module->ConnectDatabase(true);
        // The row's type counts one higher than ITEMTYPE: 1 here is stored as 0, the inventory
        // part.
        const bool inventory = f.ItemType.Value == 1;
        // Opening stock needs both a quantity and a cost. A quantity of 5 with cost 0 is refused
        // for the cost, a cost of 50 with quantity 0 for the quantity; a row with both at zero
        // passes and needs no template.
        if (inventory && (f.Quantity.Value > Currency() || f.TotalCost.Value > Currency())) {
            if (f.Quantity.Value > Currency() && f.TotalCost.Value == Currency())
                throw Exception(Format(STR_MUST_HAVE_VALUE.Text(), {STR_COST.Text()}));
            if (f.Quantity.Value == Currency() && f.TotalCost.Value > Currency())
                throw Exception(Format(STR_MUST_HAVE_VALUE.Text(), {STR_QUANTITY.Text()}));
            // -1 means not asked yet, so the query waits for the first row with opening stock. The
            // function answers whether the template is missing, so its yes is kept as 0.
            if (FHasTemplate < 0)
                FHasTemplate = HasNoTemplateType13(SQL()) ? 0 : 1;
            if (FHasTemplate == 0)
                throw Exception(STR_NO_ADJ_TEMPLATE.Text());
        }
        TDataSet& ds = module->dstItem();
        // An as-of date of 1 January 1980 is replaced by the company's start date; another date is
        // taken as it was read.
        const TDateTime asOf = f.AsOf.Value == EncodeDate(1980, 1, 1) ? module->CompanyStartDate() : f.AsOf.Value;
        // The test is for exactly zero, so a negative quantity or cost goes on and is refused
        // below. A control quantity alone adds no entry. Returning here, before EditItem, leaves
        // no edit pending.
        if (forExisting && f.Quantity.Value == Currency() && f.TotalCost.Value == Currency()) {
            // No opening stock to add: the item stays as it is.
            return true;
        }
        if (forExisting) {
            // The state has to be loaded first: the new entry's number and the trimming of the
            // list both rest on EntryCount.
            module->LoadOpeningBalanceState();
            module->EditItem();
            TDetailOBList& entries = module->OpeningEntries();
            ItemOB::TItemOpeningBalance& ob = module->OpeningBalance();
            TDetailOB e;
            e.EntryNo = ob.EntryCount + 1;
            e.ItemAdjID = -1;
            e.Date = asOf;
            e.NumberProposed = true;
            e.WarehouseID = 0;
            // The stored type of the existing item decides here, not the type given in the row. A
            // name that is not found leaves the warehouse at 0.
            if (ds.FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger() == 0) {
                const int wh = WarehouseID(f.Warehouse.Value);
                if (wh >= 0)
                    e.WarehouseID = wh;
            }
            if (f.Quantity.Value < Currency())
                throw Exception(Format(ImportText::STR_CANNOT_BE_LESS.Text(), {STR_QUANTITY.Text()}));
            e.Quantity = f.Quantity.Value;
            e.UnitCost = UnitCost(f.TotalCost.Value, f.Quantity.Value);
            // The quantity is known not to be negative by now, so a negative unit cost can only
            // come from a negative total.
            if (e.UnitCost < Currency())
                throw Exception(Format(ImportText::STR_CANNOT_BE_LESS.Text(), {STR_COST.Text()}));
            e.QuantityControl = f.ControlQty.Value;
            // Entries past the count are ones the item no longer has: the new one follows the kept ones.
            while (int(entries.size()) > ob.EntryCount)
                entries.pop_back();
            ItemOB::TOpeningBalance::AddDetail(entries, e);
            // The count is taken from the list itself, so this must follow AddDetail. With
            // EntryCount 2 and four entries in the list, two are dropped and the new one, numbered
            // 3, brings the count to 3.
            ob.SetEntryCount(int(entries.size()));
            module->SetEntriesEdited(true);
        } else {
            // The row's own number is the item's; a row without one takes the next of the series.
            module->NewItem(qMax(0, f.ItemType.Value - 1), f.ItemNo.Value);
            // NewItem got the type with a floor of 0. The column is written again only when the
            // row has a type of 1 or more: type 3 is stored as 2.
            if (f.ItemType.Value >= 1)
                ds.FieldByName(QStringLiteral("ITEMTYPE"))->SetAsInteger(f.ItemType.Value - 1);
            ds.FieldByName(QStringLiteral("INVENTORYGROUP"))->SetAsInteger(4);
            ds.FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(f.Description.Value);
            // Read back from the data set, so it also holds for a row without a type, and
            // therefore asked only after ITEMTYPE has been set.
            const bool stock = ds.FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger() == 0;
            // Only an inventory part keeps stock and an opening balance.
            ds.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(stock ? f.Quantity.Value : Currency());
            // The row gives the cost of the whole quantity, but the column takes that of one unit:
            // 100 for 8 pieces is stored as 12.5.
            ds.FieldByName(QStringLiteral("COST"))->SetAsCurrency(stock ? UnitCost(f.TotalCost.Value, f.Quantity.Value) : Currency());
            ds.FieldByName(QStringLiteral("QTYCONTROL"))->SetAsCurrency(stock ? f.ControlQty.Value : Currency());
            // The value is the default of the run, set directly in ReadRow, so the limit of seven
            // characters is applied here.
            if (!f.CostMethod.Value.isEmpty())
                ds.FieldByName(QStringLiteral("COSTMETHOD"))->SetAsString(f.CostMethod.Value.left(7));
            if (stock) {
                const int wh = WarehouseID(f.Warehouse.Value);
                if (wh >= 0) {
                    // The module's card is told the same warehouse as the item's column. An
                    // unknown name changes neither of them.
                    ds.FieldByName(QStringLiteral("WAREHOUSEID"))->SetAsInteger(wh);
                    module->SetCardWarehouseID(wh);
                }
                module->SetCardAsOfDate(asOf);
            } else {
                // Makes the column null even if NewItem has filled it.
                ds.FieldByName(QStringLiteral("WAREHOUSEID"))->Clear();
            }
            ds.FieldByName(QStringLiteral("MINIMUMQTY"))->SetAsCurrency(f.MinimumQty.Value);
            SetTextIfGiven(ds, "UNITCONTROL", f.UnitControl.Value);
            SetTextIfGiven(ds, "UNIT1", f.Unit1.Value);
            SetTextIfGiven(ds, "UNIT2", f.Unit2.Value);
            SetTextIfGiven(ds, "UNIT3", f.Unit3.Value);
            SetRatioIfUnit(ds, "RATIO2", f.Unit2.Value, f.Ratio2.Value);
            SetRatioIfUnit(ds, "RATIO3", f.Unit3.Value, f.Ratio3.Value);
            static const char* const prices[] = {"UNITPRICE", "UNITPRICE2", "UNITPRICE3", "UNITPRICE4", "UNITPRICE5"};
            // Column 0 marks a field without a source column, which leaves the item's value alone.
            // A price with a column is written even when it is zero.
            for (size_t i = 0; i < f.Prices.size(); ++i)
                if (f.Prices[i].Column != 0)
                    ds.FieldByName(QLatin1String(prices[i]))->SetAsCurrency(f.Prices[i].Value);
            if (f.Discount.Column != 0)
                ds.FieldByName(QStringLiteral("DISCPC"))->SetAsString(f.Discount.Value);
            if (f.SalesTaxCodes.Column != 0)
                ds.FieldByName(QStringLiteral("TAXCODES"))->SetAsString(f.SalesTaxCodes.Value);
            if (f.PurchaseTaxCodes.Column != 0)
                ds.FieldByName(QStringLiteral("PTAXCODES"))->SetAsString(f.PurchaseTaxCodes.Value);
            if (f.PreferredVendor.Value != -1)
                ds.FieldByName(QStringLiteral("PREFEREDVENDOR"))->SetAsInteger(f.PreferredVendor.Value);
            for (size_t i = 0; i < f.Accounts.size(); ++i)
                SetTextIfGiven(ds, TItemDataField::AccountColumns()[i], f.Accounts[i].Value);
            for (size_t i = 0; i < f.Reserved.size(); ++i)
                if (f.Reserved[i].Column != 0)
                    ds.FieldByName(QStringLiteral("RESERVED%1").arg(i + 1))->SetAsString(f.Reserved[i].Value);
            if (f.Notes.Column != 0)
                ds.FieldByName(QStringLiteral("NOTES"))->SetAsString(f.Notes.Value);
            // The two columns go together: an item with a parent is also marked as a sub-item.
            if (!f.ParentItem.Value.isEmpty()) {
                ds.FieldByName(QStringLiteral("PARENTITEM"))->SetAsString(f.ParentItem.Value);
                ds.FieldByName(QStringLiteral("SUBITEM"))->SetAsInteger(1);
            }
            const std::pair<TFieldPropInteger*, const char*> ids[] = {
                {&f.ItemCategory, "CATEGORYID"}, {&f.Department, "DEPTID"}, {&f.Project, "PROJECTID"}};
            // Both -1 and 0 count as no record here, unlike the flags below, where 0 is a setting
            // of its own and has to be written.
            for (const auto& [prop, column] : ids)
                if (prop->Value > 0)
                    ds.FieldByName(QLatin1String(column))->SetAsInteger(prop->Value);
            const std::pair<TFieldPropInteger*, const char*> flags[] = {
                {&f.SerialType, "SERIALNUMBERTYPE"}, {&f.ManageSN, "MANAGESN"}, {&f.ForceSN, "FORCESN"},
                {&f.DeliverNoStock, "DELIVERNOSTOCKSN"}, {&f.ManageExpired, "MANAGEEXPIRED"}};
            for (const auto& [prop, column] : flags)
                if (prop->Value >= 0)
                    ds.FieldByName(QLatin1String(column))->SetAsInteger(prop->Value);
            const std::pair<TFieldPropCurrency*, const char*> sizes[] = {
                {&f.Weight, "WEIGHT"}, {&f.LeadTime, "DELIVERYLEADTIME"}, {&f.Height, "DIMHEIGHT"},
                {&f.Width, "DIMWIDTH"}, {&f.Length, "DIMDEPTH"}};
            for (const auto& [prop, column] : sizes)
                if (prop->Column != 0)
                    ds.FieldByName(QLatin1String(column))->SetAsCurrency(prop->Value);
        }
        // Both paths end here, inside the try block, so a failed save is undone and reported like
        // a failed check above.
        module->SaveItem();
    } catch (const EImportRowRefused&) {
        // Undone like another failure, but passed on without adding an error here. This handler
        // stands first so that a refusal is not turned into an ordinary row error.
        UndoRow(*module);
        throw;
    } catch (const Exception& e) {
        UndoRow(*module);
        AddError(e.Message());
        return false;
    }
    return true;
}

void TItemImport::UndoRow(TdmItem& module)
{
    // The row's savepoint undoes what the save wrote; the pending insert or edit is dropped.
    TDataSet& ds = module.dstItem();
    // A row can fail before the data set is open or before it is in insert or edit, and then there
    // is nothing to cancel.
    if (ds.Active() && (ds.State() == TDataSetState::dsInsert || ds.State() == TDataSetState::dsEdit))
        ds.Cancel();
}
