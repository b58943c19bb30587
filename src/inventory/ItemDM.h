#pragma once
// The item data module, as far as the shared routines use it: one item at a time in dstItem,
// saved with its transaction history entry (kind 15) and its place in the item tree.

#include "core/TreeRecordModule.h"

class TdmItem : public TTreeRecordModule {
public:
    TdmItem(QObject* owner, int mode, const QString& itemNo, int userID, TIBTransaction* transaction,
            TIBDatabase* database);
    ~TdmItem() override;

    bool IsRegisterEvent() const { return FIsRegisterEvent; }
    void SetIsRegisterEvent(bool v) { FIsRegisterEvent = v; }
    bool IsDefaultDB() const { return FIsDefaultDB; }
    void SetIsDefaultDB(bool v) { FIsDefaultDB = v; }
    // With it the reserved item numbers "0" and "-1" are accepted for items of type 1.
    bool IsAutoInsert() const { return FIsAutoInsert; }
    void SetIsAutoInsert(bool v) { FIsAutoInsert = v; }
    const QString& SItemNo() const { return CurrentKey(); }
    void SetSItemNo(const QString& v) { SetCurrentKey(v); }

    void ConnectDatabase(bool connect);
    // Refuses a reserved number ("0", "-1") unless IsAutoInsert is on and the item is of type 1.
    void SaveItem();
    void RefreshItemList() { Refresh(); }
    TDataSet& dstItem() { return Records(); }

private:
    int FMode;
    bool FIsRegisterEvent = true;
    bool FIsDefaultDB = true;
    bool FIsAutoInsert = false;
    TIndentUpdateItem FIndentUpdate;
};
