/*
 * Keeps FList, the item records an item posting works from, in step with edits to the line
 * dataset. Starting to edit the header loads the stored lines; each line change then goes through
 * a before-event that captures FOld and an after-event that builds FNew and passes both to
 * ReplaceItemRecord. FillItemRecord is the one reader of the current line and serves the header
 * load as well as the line events. The owner sets the dataset pointers before HookDataSetEvents,
 * and the other pointers before the first event fires. One SQL statement is shared by the lookups,
 * so each closes it when done.
 */
#include "manufacturing/ManufactureItemHistPost.h"

#include "core/ProjectResourceString.h"
#include "core/UtilitySerialNumber.h"
#include "fb/IBSQL.h"
#include "manufacturing/ManufactureUtility.h"
#include "posting/ItemUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

namespace PRS = ProjectResourceString;

namespace {
// A missing, null or zero ratio counts as 1, which is why FillItemRecord can divide a cost by the
// result.
Currency RatioOf(const TField* f)
{
    const Currency r = f && !f->IsNull() ? f->AsCurrency() : Currency();
    return r == Currency() ? Currency(1) : r;
}

Currency ValueOf(const TField* f) { return f && !f->IsNull() ? f->AsCurrency() : Currency(); }

// Moves the present handler into the new one and runs it first; if it throws, the own step is
// skipped. Hooking the same event twice would run the own step twice.
void Chain(TDataSetNotifyEvent& event, std::function<void()> own)
{
    TDataSetNotifyEvent kept = std::move(event);
    event = [kept = std::move(kept), own = std::move(own)](TDataSet* ds) {
        if (kept)
            kept(ds);
        own();
    };
}
} // namespace

// Builds the record from the line the cursor is on, with quantity and cost converted by the unit
// ratio: 2 units at ratio 12 give a NewQty of 24, and a line cost of 120 becomes 10. Null keys and
// warehouses become -1.
TItemRecord TManufactureItemHistPost::FillItemRecord()
{
    TItemRecord r;
    r.LineSeq = SeqField->AsInteger();
    r.ItemNo = ItemNoField->AsString().left(30);
    const Currency ratio = RatioOf(UnitRatioField);
    r.UnitRatio = ratio;
    r.NewQty = ValueOf(QuantityField) * ratio;
    r.ItemHistID = ItemHistIDField->IsNull() ? -1 : ItemHistIDField->AsInteger();
    r.LineDate = DateField ? DateField->AsDateTime() : TDateTime();
    r.NewWarehouseID = WarehouseIDField && !WarehouseIDField->IsNull() ? WarehouseIDField->AsInteger() : -1;
    r.OldWarehouseID = r.NewWarehouseID;
    // Three sources of cost: the line's own cost field, none yet when the owner costs at the save,
    // or a database lookup as of the line's date. QtyControl keeps its sign only in the first case
    // and is negated in the other two.
    if (CostField) {
        r.LineCost = ValueOf(CostField) / ratio;
        r.QtyControl = ValueOf(QtyControlField);
    } else if (CostAtSave) {
        r.QtyControl = Currency() - ValueOf(QtyControlField);
    } else if (!r.ItemNo.isEmpty()) {
        SQL->Close();
        SQL->SetSQLText(QStringLiteral("select Cost from Get_ItemCost(:ITEMNO, :ASOFDATE, :QTY, :EXCLUDEHIST)"));
        SQL->ParamByName(QStringLiteral("ITEMNO")).SetAsString(r.ItemNo);
        SQL->ParamByName(QStringLiteral("ASOFDATE")).SetAsDate(r.LineDate);
        SQL->ParamByName(QStringLiteral("QTY")).SetAsCurrency(r.NewQty);
        SQL->ParamByName(QStringLiteral("EXCLUDEHIST")).SetAsInteger(r.ItemHistID);
        SQL->ExecQuery();
        // No row or a null cost gives a cost of zero rather than an error.
        r.LineCost = SQL->Eof() || SQL->Fields(0).IsNull() ? Currency() : SQL->Fields(0).AsCurrency();
        SQL->Close();
        r.QtyControl = Currency() - ValueOf(QtyControlField);
    }
    // An item without an inventory account throws here, and since the line events call this
    // method, the edit or delete that asked for the record stops too. A line without an item skips
    // the test.
    if (!r.ItemNo.isEmpty()) {
        r.InventoryAccount = ManufactureUtility::GetItemInventoryAccount(*SQL, r.ItemNo);
        if (r.InventoryAccount.isEmpty())
            throw Exception(Format(PRS::MSG_DEFAULT_NOT_DEFINED.Text(),
                                   {PRS::STR_INVACC.Text(), PRS::STR_ITEMNO.Text() + QStringLiteral(" ") + r.ItemNo}));
    }
    return r;
}

// The old record of a line about to be inserted: its empty item number tells AssignItemHistID that
// there was no earlier item.
void TManufactureItemHistPost::EmptyOld()
{
    FOld = TItemRecord();
    FOld.LineSeq = -1;
    FOld.ItemHistID = -1;
    FOld.UnitRatio = Currency(1);
    FOld.NewWarehouseID = -1;
    FOld.OldWarehouseID = -1;
}

// Putting the header into edit fires its BeforeEdit and so loads FList before the first line
// change. The line events call this before reading FOld, because the load walks the lines and then
// returns the cursor.
void TManufactureItemHistPost::EditHeaderIfBrowsing()
{
    if (HeaderDataSet->State() == TDataSetState::dsBrowse)
        HeaderDataSet->Edit();
}

void TManufactureItemHistPost::HeaderBeforeEdit()
{
    FList.clear();
    TDataSet& lines = *LineDataSet;
    if (!lines.Active() || lines.IsEmpty())
        return;
    lines.DisableControls();
    const int at = lines.RecNo();
    try {
        for (lines.First(); !lines.Eof(); lines.Next()) {
            TItemRecord r = FillItemRecord();
            // Old and new start out equal, so an untouched line shows no difference: a stored 24
            // is held as 24 and 24.
            r.OldQty = r.NewQty;
            r.OldValue = r.NewValue;
            FList.push_back(r);
            FList.back().Posted = true;
        }
    } catch (...) {
        lines.EnableControls();
        throw;
    }
    if (at > 0)
        lines.SetRecNo(at);
    lines.EnableControls();
}

void TManufactureItemHistPost::HookDataSetEvents()
{
    Chain(HeaderDataSet->BeforeInsert, [this] { FList.clear(); });
    Chain(HeaderDataSet->BeforeEdit, [this] { HeaderBeforeEdit(); });
    Chain(LineDataSet->BeforeInsert, [this] {
        EditHeaderIfBrowsing();
        EmptyOld();
    });
    Chain(LineDataSet->BeforeEdit, [this] {
        EditHeaderIfBrowsing();
        FOld = FillItemRecord();
    });
    Chain(LineDataSet->BeforeDelete, [this] {
        EditHeaderIfBrowsing();
        // A line deleted in the middle of an edit keeps the FOld taken when that edit began, not
        // its half-typed values.
        if (LineDataSet->State() != TDataSetState::dsEdit && LineDataSet->State() != TDataSetState::dsInsert)
            FOld = FillItemRecord();
    });
    Chain(LineDataSet->AfterDelete, [this] {
        // The row is already gone, so the new record is made from FOld: same sequence and history
        // key, but no item, quantity or cost.
        FNew = FOld;
        FNew.ItemNo.clear();
        FNew.NewQty = Currency();
        FNew.LineCost = Currency();
        ReplaceItemRecord(FList, FNew, FOld);
    });
    Chain(LineDataSet->BeforePost, [this] {
        // The key comes first because the serial number check passes it on.
        AssignItemHistID();
        if (!DeferSerialNumberCheck || !DeferSerialNumberCheck())
            ValidateLineSerialNumbers();
    });
    Chain(LineDataSet->AfterPost, [this] {
        FNew = FillItemRecord();
        ReplaceItemRecord(FList, FNew, FOld);
        // The cost is written onto the listed record once more, so that it holds the line's latest
        // cost whatever the replacement kept.
        if (CostField) {
            const int i = FindItemRecord(FList, FNew);
            if (i >= 0)
                FList[size_t(i)].LineCost = FNew.LineCost;
        }
    });
}

// Keeps the key when the line has one and its item is unchanged or had no predecessor. Otherwise
// it looks in FList for this sequence with the new item: a line changed from A to B and back to A
// finds A's key if A is still listed with one, and else draws a new key.
void TManufactureItemHistPost::AssignItemHistID()
{
    const QString item = ItemNoField->AsString();
    if (!ItemHistIDField->IsNull() && (FOld.ItemNo.isEmpty() || FOld.ItemNo == item))
        return;
    TItemRecord probe;
    probe.LineSeq = SeqField->AsInteger();
    probe.ItemNo = item;
    const int i = FindItemRecord(FList, probe);
    // Runs before the field changes, so the owner can still read the previous key in it. A line
    // that has no key yet comes through here too.
    if (OnItemChanged)
        OnItemChanged();
    if (i >= 0 && FList[size_t(i)].ItemHistID > 0)
        ItemHistIDField->SetAsInteger(FList[size_t(i)].ItemHistID);
    else
        ItemHistIDField->Clear();
    if (ItemHistIDField->IsNull()) {
        SQL->Close();
        SQL->SetSQLText(QStringLiteral("Select ItemHistID from GetItemHistID"));
        SQL->ExecQuery();
        ItemHistIDField->SetAsInteger(SQL->Fields(0).AsInteger());
        SQL->Close();
    }
}

void TManufactureItemHistPost::ValidateLineSerialNumbers()
{
    if (!ManageSNField || ManageSNField->AsInteger() != 1)
        return;
    try {
        ValidateSerialNumbers(*SQL, ItemNoField->AsString(), ForceSNField ? ForceSNField->AsInteger() : 0, true, nullptr,
                              nullptr, ValueOf(QuantityField), RatioOf(UnitRatioField),
                              ItemHistIDField->IsNull() ? -1 : ItemHistIDField->AsInteger(), 0);
    } catch (...) {
        // The owner is told first; the rethrow then stops the post that asked for the check.
        if (OnSerialNumbersRefused)
            OnSerialNumbersRefused();
        throw;
    }
}

void TManufactureItemHistPost::ValidateAllSerialNumbers()
{
    TDataSet& lines = *LineDataSet;
    if (lines.IsEmpty())
        return;
    const TBookmark at = lines.GetBookmark();
    lines.DisableControls();
    try {
        for (lines.First(); !lines.Eof(); lines.Next())
            ValidateLineSerialNumbers();
    } catch (...) {
        // the refused line stays the current one
        lines.EnableControls();
        throw;
    }
    if (lines.BookmarkValid(at))
        lines.GotoBookmark(at);
    lines.EnableControls();
}
