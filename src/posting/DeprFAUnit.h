#pragma once
// The fixed-asset routines the ledger needs when a depreciation voucher is deleted: whether a
// later depreciation forbids it, whether the voucher is the asset's latest change, the undoing
// of that change (the asset's fields, change rows, revaluations, expenditure lines and the
// vouchers the change caused, back to their state before it), and the recomputation of the last
// journal date of every asset of a journal. Everything runs in the caller's transaction.

#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

class TIBSQL;

class DeprFA {
public:
    // Period-end depreciation: a later period-end depreciation voucher exists. Otherwise: the
    // assets of the journal have ledger entries dated after it.
    static bool HasLaterDepreciation(TIBSQL& q, const QString& source, int glHistID, TDateTime date,
                                     const QString& transType);
    // The asset's latest change is dated on its last journal date and on the voucher's date.
    static bool IsLastAssetChange(TIBSQL& q, int jvid, int assetID);
    // Undoes the changes of the asset dated lastJournalDate (or, after an imported opening
    // depreciation, every change after the purchase date), keeping the voucher keepJVID, and
    // sets the asset's last journal date again. A row another user holds raises the server's
    // lock error.
    void RestoreAsset(TIBSQL& q, TIBSQL& q2, int keepJVID, const QVariant& deptID, const QString& assetAcc,
                      TDateTime lastJournalDate, TDateTime purchaseDate, int userID, int assetID);
    // For every asset of the journal: the last journal date becomes the latest date of its other
    // vouchers (at least its latest change before the voucher date, at least the purchase date),
    // and its change and revaluation rows dated on the voucher date go.
    void RecomputeJournalAssets(TIBSQL& q, TIBSQL& q2, int glHistID);
    // Removes a voucher's lines, writes the deletion mark of its journal and deletes it.
    static void VoidVoucher(TIBSQL& q, int userID, int jvid);
    // The latest date of the asset's voucher journals (before the voucher beforeJVID when above 0),
    // at least fallback; with changes, at least the latest change before beforeDate.
    static TDateTime LastDepreciationDate(TIBSQL& q, int assetID, TDateTime beforeDate, bool withChanges,
                                          int beforeJVID, TDateTime fallback);
    // Stores the last journal date; none when it is not after fallback and the asset has no changes.
    static void UpdateLastJournalDate(TIBSQL& q, int assetID, TDateTime date, TDateTime fallback);
    static void UpdateDepreciationRate(TIBSQL& q, int assetID);

    bool UndoAll = false;
};
