#pragma once
// One item opening-balance entry (an inventory adjustment dated at the start) with the values
// read from the database beside the current ones, and the list operations that keep the
// entries of the item opening-balance window and of the item module in step: when the user
// renumbers entries so that one shows the number another stored adjustment had, the stored
// adjustment moves with its number, so posting updates it instead of adding a second document
// with that number.

#include "core/UtilitySerialNumber.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QSet>
#include <QtCore/QString>
#include <memory>
#include <vector>

struct TDetailOB {
    int EntryNo = 0;
    int ItemAdjID = -1;
    TDateTime Date, SavedDate;
    QString Number, SavedNumber;
    int WarehouseID = 0, SavedWarehouseID = 0;
    Currency Quantity, SavedQuantity;
    Currency UnitCost, SavedUnitCost;
    Currency QuantityControl, SavedQuantityControl;
    QString ItemhistID;
    // The number was proposed by the program, not typed: one another user takes meanwhile moves
    // on to the next free number when the entry is saved.
    bool NumberProposed = false;
};

using TDetailOBList = std::vector<std::unique_ptr<TDetailOB>>;

namespace ItemOB {

class TOpeningBalance {
public:
    // Entries read from the database, and entries of the window when it was confirmed.
    int LoadedCount = 0;
    int EntryCount = 0;
    void SetEntryCount(int count) { EntryCount = count; }

    // Appends a copy of the entry ("Not Enough Memory" when it cannot be made).
    static void AddDetail(TDetailOBList& list, const TDetailOB& entry);
    // Moves stored adjustments with their numbers, then copies into kept the edited entries
    // below the entry count or the loaded count.
    void SyncDetails(TDetailOBList& edited, TDetailOBList& kept) const;
    static void ReconcileNumbers(TDetailOBList& edited, const TDetailOBList& kept);
    static void SwapIdentity(TDetailOBList& edited, const TDetailOB& kept, int b, int a);
};

} // namespace ItemOB

class TIBSQL;

namespace ItemOB {

// The opening balance of one item: its entries, each stored as an inventory adjustment of its
// own (ItemAdj with one ItAdjDet row, tied to the item through ITEMOBLIST) that posts the item
// history and the ledger (inventory account against the adjustment account). Everything runs
// on the caller's statement and transaction; nothing here commits or rolls back.
class TItemOpeningBalance : public TOpeningBalance {
public:
    QString ItemNo;
    // TotalCost: the sum of the entries' unit costs (not of their values).
    Currency TotalQty, AverageCost, TotalValue, TotalQtyControl, TotalCost;
    TDateTime LastDate;
    // Asks and tells about an entry's serial numbers at the save (a forced item's entry must
    // carry as many numbers as its quantity): a refusal after telling aborts silently with
    // "ERRHAVENOSN"; unassigned, the refusal is an error naming the item.
    TSNMessageCallback OnShowMessage;

    TItemOpeningBalance();
    void Reset();
    // Fills the list with the item's entries as stored, both sides alike.
    void Load(TIBSQL& q, TDetailOBList& list);
    static bool IsDetailChanged(const TDetailOB& entry);
    // Copies the current side of the entry of the same number; false when there is none.
    static bool UpdateDetail(TDetailOBList& list, const TDetailOB& entry);
    static int FindByEntryNo(const TDetailOBList& list, int entryNo);
    // Entries past EntryCount are removed with their postings, changed ones re-posted, new ones
    // created and posted. False when the list is empty.
    bool Save(TIBSQL& q, TDetailOBList& list, const QString& adjAccount, int userID);
    // Removes every opening-balance adjustment of the item with its postings.
    void DeleteAll(TIBSQL& q, int userID);

private:
    // carried: the history rows the entries kept now hold.
    void PostEntry(TIBSQL& q, TDetailOB& entry, const QString& adjAccount, int userID, const QSet<int>& carried);
    void RemoveEntry(TIBSQL& q, const TDetailOB& entry, int userID, const QSet<int>& carried);
    // The serial numbers entered under the entry's history row against its quantity, for an
    // inventory part managed by serial numbers.
    void CheckSerialNumbers(TIBSQL& q, const TDetailOB& entry) const;
    void InsertLine(TIBSQL& q, const TDetailOB& entry, int histID, const QString& unit, Currency value,
                    Currency currentQty, Currency currentValue);
    void StockBefore(TIBSQL& q, TDateTime date, int histID, Currency& qty, Currency& value) const;
};

} // namespace ItemOB
