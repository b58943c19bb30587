#pragma once
// The item work list of a material release or product result, kept in step with its lines while
// the clerk edits them: the lines as stored when the header's edit began, each line's change
// applied as it is posted, and a deleted line's quantities cleared, so that the item posting
// writes only the differences at the save. Each line keeps its item-history key while it keeps
// its item; a line given another item takes the key that item had on it, or a new one.

#include "posting/ItemRecord.h"
#include "data/DB.h"

#include <functional>

class TIBSQL;

class TManufactureItemHistPost {
public:
    // The owner's datasets, fields and statement.
    TDataSet* HeaderDataSet = nullptr;
    TDataSet* LineDataSet = nullptr;
    TField* SeqField = nullptr;
    TField* ItemNoField = nullptr;
    TField* QuantityField = nullptr;
    TField* UnitRatioField = nullptr;
    TField* ItemHistIDField = nullptr;
    TField* QtyControlField = nullptr;
    TField* WarehouseIDField = nullptr;
    TField* ManageSNField = nullptr;
    TField* ForceSNField = nullptr;
    TField* DateField = nullptr;
    // The product result's line cost; none for a material release.
    TField* CostField = nullptr;
    // Without a cost field: the owner costs each line once at the save (LineCost) instead of as
    // each line is posted.
    bool CostAtSave = false;
    TIBSQL* SQL = nullptr;
    // The line's item changed: the owner drops its serial numbers.
    std::function<void()> OnItemChanged;
    // The line's serial numbers do not match its quantity: the owner puts the cursor on the line.
    std::function<void()> OnSerialNumbersRefused;
    // True while the owner adds lines itself (from a selection or a job): their numbers are
    // checked at the save instead (ValidateAllSerialNumbers).
    std::function<bool()> DeferSerialNumberCheck;

    TItemList& ItemList() { return FList; }
    const TItemRecord& OldRecord() const { return FOld; }
    const TItemRecord& NewRecord() const { return FNew; }

    // Puts its handlers in front of the datasets' own (which run first).
    void HookDataSetEvents();
    void AssignItemHistID();
    void ValidateLineSerialNumbers();
    // Every line's numbers against its quantity, the refused line made current.
    void ValidateAllSerialNumbers();
    // The current line as an item record.
    TItemRecord FillItemRecord();
    // The work list as the save found it, put back when the save fails: the database undid what
    // the failed save wrote, so the records it marked as posted are to be written by the next one.
    void KeepListForSave()
    {
        FKeptList = FList;
        FListKept = true;
    }
    void RestoreListAfterFailedSave()
    {
        if (FListKept)
            FList = FKeptList;
        FListKept = false;
    }

private:
    void HeaderBeforeEdit();
    void EmptyOld();
    void EditHeaderIfBrowsing();

    TItemList FList;
    TItemList FKeptList;
    bool FListKept = false;
    TItemRecord FOld;
    TItemRecord FNew;
};
