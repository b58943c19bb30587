/*
 * Deletes one stored return in a fixed order: row locks, the side's check and the confirmation
 * come first, and the writes follow inside one savepoint. The goods are read into a list before
 * their lines are deleted, and the two item hooks share that list. Nothing here commits; that is
 * left to the caller.
 */
#include "posting/ReturnDeletion.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySerialNumber.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

using namespace ProjectResourceString;

bool DeleteStoredReturn(TIBSQL& q, int returnID, const TStoredReturn& stored, const TReturnDeletion& d)
{
    const TReturnSide& side = d.Side;
    if (!d.ReturnPoster.LockRecord(q, returnID, true))
        throw Exception(MSG_CANNOT_LOCKED.Text());
    // A SourceID of 0 or below means there is no source document to hold.
    if (stored.SourceID > 0 && !d.SourcePoster.LockRecord(q, stored.SourceID, false))
        throw Exception(Format(MSG_PI_INVOICE_BEING_EDITED.Text(), {stored.SourceNo}));
    // Read once the source is held: nothing commits against it from here on.
    if (d.CheckHeld)
        d.CheckHeld(q);
    // A missing Confirm counts as yes. On a no, nothing has been written yet, but the locks taken
    // above are not released here.
    if (d.Confirm && !d.Confirm())
        return false;
    CheckOwnTransaction(q, stored.TransactionID);
    CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, stored.Date, false);
    RunInSavepoint(q, [&] {
        // The goods of the lines move back.
        TItemList items;
        // The inner join drops lines whose ItemNo has no Item row, so they move no goods.
        AppendWithdrawnItems(q, QStringLiteral("select d.Seq, d.ItemNo, d.Quantity, d.UnitRatio, d.WarehouseId, "
                                               "d.ItemHistID, d.%1 OrderID, i.ItemType from %2 d join Item i on "
                                               "i.ItemNo = d.ItemNo where d.%3 = ? order by d.Seq")
                                    .arg(d.OrderColumn, side.ReturnLines, side.ReturnKey),
                             returnID, items);
        for (TItemRecord& r : items)
            r.OldWarehouseID = r.NewWarehouseID;
        if (d.TakeItems)
            d.TakeItems(q, items);
        DeleteSNHistoryOf(q, side.ReturnLines, side.ReturnKey, QString(), returnID);
        ExecSQLValues(q, QStringLiteral("delete from %1 where %2 = ?").arg(side.ReturnLines, side.ReturnKey), {returnID});
        ExecSQLValues(q, QStringLiteral("delete from %1 where %2 = ?").arg(side.Header, side.ReturnKey), {returnID});
        q.Close();
        // Without a journal, both the reversal and the audit number are skipped.
        if (stored.GLHistID > 0) {
            d.ReturnPoster.InsertBalanceTemp(q, d.UserID, stored.GLHistID, d.JournalText);
            SetLatestAuditNumber(q, stored.GLHistID, stored.Number);
        }
        if (d.PostItems)
            d.PostItems(q, items);
        AddDeleteHistory(q, d.HistoryType, stored.BranchCodeID, stored.Number, d.UserID, stored.TransactionID);
        // Still inside the savepoint, so an exception from this hook also undoes the deletions
        // above.
        if (d.After)
            d.After(q);
    });
    return true;
}
