#pragma once
// The data side of the list of journal vouchers, other payments or other deposits: the browse
// query of table JV with each row's origin, the table's database events, and the one place
// where a voucher is deleted with everything that hangs on it (its lines, its ledger entries,
// opening-balance and period-end bookkeeping rows, roll-over and recurring-schedule links,
// fixed-asset depreciation state and the transaction history).

#include "core/AnchestorDataModule.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include "rtl/DateTime.h"

#include <functional>
#include <utility>
#include <memory>

class TIBEvents;
class TPost_JV;

class TdmJVs : public TAnchestorDataModule {
public:
    // kind: 1 journal voucher, 2 other payment, 3 other deposit. transaction: none for the
    // module's own (committed by a deletion), else the caller's.
    TdmJVs(QObject* owner, TIBTransaction* transaction, int kind, int userID, TIBDatabase* database);
    ~TdmJVs() override;

    TIBDataSet qryJV;
    TIBSQL sqlMisc;
    TIBSQL sqlBalTemp;
    TIBTransaction TransMD;
    TIBEvents* IBEvents1 = nullptr;

    TDMNotifyEvent OnRefresh;
    std::function<void(QObject* sender, const QString& text)> OnRaise;
    TDMNotifyEvent OnGetMinMaxDate;
    bool IsRegisterEvent = true;

    int Kind() const { return FKind; }
    TIBTransaction* WorkTransaction() const;

    void AttachDatabase();
    // The condition that replaces the always-true line of the browse query (empty: none). It may
    // name :DateFrom and :DateTo, bound at every open to the range below.
    void SetCondition(const QString& condition);
    TDateTime DateFrom, DateTo;
    // The first and the last voucher date of the kind; today for both when there is none.
    std::pair<TDateTime, TDateTime> KindDateRange();
    void Reopen();
    // Deletes one voucher; false when it is not in the query or its deletion failed (then
    // nothing of it was changed). The voucher's stored date must lie in an open period: a
    // closed one refuses with the period message before anything is touched.
    bool DeleteVoucher(int jvid);
    // The period check of a deletion on its own, for a window that checks before it asks for
    // confirmation (DeleteVoucher checks again: the period may close or the voucher move while
    // the question is on screen).
    void CheckDeletePeriod(int jvid);
    // What an event of the table means for this list: a refresh for the kind's own event.
    void EventAlert(const QString& eventName);

    // The origin of a voucher by its transaction type, as the list's TYPE column shows it.
    static QString TypeCaption(const QString& transType);

private:
    void BeforeDeleteRules();
    void CleanPeriodEnd(int period, int year, const QString& transType, int jvid);
    // A depreciation voucher's assets go back to their state before it (Source "FA", the asset's
    // latest change) or have their last journal date recomputed.
    void RestoreDepreciatedAssets(int jvid, const QString& source, int glHistID);

    int FKind;
    int FUserID;
    TIBDatabase* FDatabase;
    TIBTransaction* FOutside;
    QString FCondition;
    std::unique_ptr<TPost_JV> FPost;
};
