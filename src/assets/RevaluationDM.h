#pragma once
// The revaluation of a fixed asset: a new value on a date with the remaining life, salvage value
// and method that hold from then on. A save, in this order: the asset depreciated up to the
// revaluation date with its values before it; for a depreciable asset the difference between the
// book value and the new value (at most the net cost) settled against the accumulated
// depreciation (the gain or loss voucher); the part of the new value above the cost before it
// (for a non-depreciable asset the whole difference) added to the cost as an acquisition journal
// with an expenditure line of the asset; the values before it recorded as change rows (codes 1,
// 2, 3, 4 and 11 under the revaluation's key); the new cost, life, salvage value, method and
// last journal date written to the asset. A saved revaluation saved again re-posts each voucher
// and journal in place and moves the cost only by the change of its increase.
//
// Everything runs in the caller's transaction, which the module never commits or rolls back;
// a save that fails takes back what it wrote itself (its own savepoint) and puts the record back
// as typed. Undoing a revaluation is the undo of the asset's changes of its date.

#include "core/AnchestorDataModule.h"
#include "posting/DeprFAUnit.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>

class QObject;
class TField;
class TIBDatabase;
class TIBQuery;
class TIBSQL;
class TIBTransaction;
class TMemTable;

// The command record of the module entries.
struct TDLLData {
    TIBDatabase* Database = nullptr;
    TIBTransaction* Transaction = nullptr;
    int UserID = 0;
    int AssetID = 0;
    int RevaluationID = -1; // -1 a new revaluation
    std::uintptr_t Window = 0; // the window told when the revaluation was saved
    unsigned Message = 0;
};

// The message the asset card is told a saved revaluation with.
constexpr unsigned WM_REVALUATION_SAVED = 2053;

class TdmRevaluation : public TAnchestorDataModule {
public:
    TdmRevaluation(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int revaluationID, int assetID,
                   int userID);
    ~TdmRevaluation() override;

    // Reads the asset, the accounts and the revaluation (a new one when the key is -1).
    void OpenRevaluation();
    // Posts the record and writes the revaluation with its vouchers; nothing unless the record is
    // being inserted or edited.
    void SaveRevaluation();

    TMemTable* tblRevaluation() const { return FRevaluation.get(); }
    TMemTable* tblDeprMethod() const { return FMethods.get(); }
    TIBQuery* tblAccount() const { return FAccounts.get(); }
    bool Loaded() const { return FLoaded; }
    // The gain or loss and the cost increase the record gives now.
    Currency GainOrLoss();
    Currency CostIncrease();
    // The depreciation months from the asset's usage date to date.
    int MonthsUsed(TDateTime date) const;

    TDMNotifyEvent OnRefreshFA, OnFocusGOrLAccount, OnFocusAmount, OnFocusRevDate, OnFocusResidu;
    std::function<void(QObject* sender, int value)> OnSetEstLifeYear, OnSetEstLifeMonth, OnSetDeprMethod;
    std::function<void(QObject* sender, bool value)> OnVisLastJournal;

private:
    struct TAssetRow {
        QString Code, AssetAcc, AcmDeprAcc, DeprExpAcc;
        Currency Cost, Residue;
        TDateTime UsageDate;
        std::optional<TDateTime> LastJournalDate;
        int Life = 0;
        int Method = 0;
        QVariant DeptID;
    };
    struct TSnapshot {
        Currency GainOrLoss, CostIncrease;
        TDateTime Date;
    };
    TField* F(const char* name) const;
    void DefineFields();
    void ReadAsset();
    void LoadRevaluation();
    void NewRecord();
    void BeforePost();
    void WriteRecord();
    void SaveSteps();
    void RecalcRate();
    void FireLifeEvents();
    [[noreturn]] void Refuse(const TDMNotifyEvent& focus, const QString& message);
    // The asset's accumulated depreciation from its usage date to date, the vouchers left out.
    Currency Accumulated(TDateTime date, const QList<int>& excluded);
    QList<int> Vouchers(bool withDepreciation) const;
    // A value before the revaluation: its own change row of the code, else the asset's.
    Currency ValueBefore(int code, Currency fallback);
    static QVariant Key(TField* field);

    TIBDatabase* FDatabase;
    TIBTransaction* FTransaction;
    int FRevaluationID, FAssetID, FUserID;
    std::unique_ptr<TMemTable> FRevaluation, FMethods;
    std::unique_ptr<TIBQuery> FAccounts;
    std::unique_ptr<TIBSQL> FMisc;
    std::unique_ptr<DeprFA> FDepr;
    TAssetRow FAsset;
    TSnapshot FSnapshot;
    Currency FDisposed;
    bool FRight = true;
    bool FLoaded = false;
    bool FStored = false;
    bool FSaving = false;
};
