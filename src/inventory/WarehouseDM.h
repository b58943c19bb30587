#pragma once
// Warehouses: a unique name (letters' case aside) with description, address and person in
// charge. Warehouse 0 is the company's default: it is never suspended nor deleted. A saved
// second warehouse switches the company's multi-warehouse feature on. A warehouse with stock
// transfers, work-order executions, material adjustments or item history is never deleted;
// deleting one that documents only name clears their warehouse to 0 first.

#include "core/MasterRecordDM.h"

class TdmWarehouse : public TMasterRecordDM {
public:
    // openMode 0 card, 1 list; recordID -1 a new warehouse.
    TdmWarehouse(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, HWND ownerHandle, int ownerMessage,
                 int recordID, int openMode, int userID);

    void SaveWarehouse() { SaveRecord(); }
    void DeleteWarehouse() { DeleteRecord(false); }
    // Raises the empty-name error after asking for the focus.
    void CheckNameFilled();
    // List mode: 0 the active warehouses, 1 the suspended ones, 2 all (the default); reopens an
    // open list.
    void SetSuspendedFilter(int filter);
    int SuspendedFilter() const { return FSuspendedFilter; }

protected:
    void DefineFields() override;
    void CheckSaveRight() const override;
    void CheckBeforePost() override;
    void CheckBeforeDelete() override;
    void SetNewRecordDefaults() override;
    void AfterPostWork(bool inserting) override;
    void BuildListSelect(QStringList& select) override;
    QString ConfirmDelText() const override;
    QString NewKeyErrorMessage() const override;
    // The caller learns of every saved warehouse, new or changed.
    bool NotifyOwnerAfterEdit() const override { return true; }

private:
    void CheckUnique(const QString& name);
    int FSuspendedFilter = 2;
};
