#pragma once
// Commission ranges: the rule by which a salesman earns commission (computed from quantity,
// amount or gross profit, per invoice or per item, a range or a step, fixed or a percentage,
// settled per invoice or per period). The choice lists narrow each other so that only
// meaningful combinations can be chosen.

#include "core/MasterRecordDM.h"

class TMemTable;

using TSetVisibleEvent = std::function<void(QObject* sender, bool visible)>;

class TdmComission : public TMasterRecordDM {
public:
    TdmComission(QObject* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage, int recordID,
                 TIBTransaction* transaction, bool listMode, int userID);
    ~TdmComission() override;

    void OpenData() override;
    // Posts and commits; the owner is told the key.
    void SaveAndCommit() { SaveRecord(); }
    void DeleteComission() { DeleteRecord(false); }

    TMemTable* lsCalcFrom() const { return FLists[0].get(); }
    TMemTable* lsCalcFromOf() const { return FLists[1].get(); }
    TMemTable* lsComType() const { return FLists[2].get(); }
    TMemTable* lsGetPer() const { return FLists[3].get(); }
    TMemTable* lsSelect() const { return FLists[4].get(); }

    // The handlers that narrow the lists (the card runs them once when it shows).
    void CalculateFromChange();
    void SelectRangeChange();

    TDMNotifyEvent OnSetPersen;
    TSetVisibleEvent OnVisibleCompRange;

protected:
    void DefineFields() override;
    void CheckBeforeDelete() override;
    bool NotifyOwnerAfterEdit() const override { return true; }
    bool RefreshOnEvent(const QString& eventName) const override;
    QString DuplicateMessage() const override;

private:
    void FillList(TMemTable& list, const QList<QPair<int, QString>>& rows);
    void AddRow(TMemTable& list, int id, const QString& caption, bool first = false);
    void DeleteRow(TMemTable& list, bool first);

    std::unique_ptr<TMemTable> FLists[5];
};
