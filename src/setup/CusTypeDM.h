#pragma once
// Customer types: one name per row, unique, with branch-exchange columns and transaction
// history; refused for deletion while a customer or vendor carries the type.

#include "core/UserPrivilage.h"
#include "core/MasterRecordDM.h"

class TdmCusType : public TMasterRecordDM {
public:
    // openMode 0 card, 1 list.
    TdmCusType(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, HWND ownerHandle,
               int ownerMessage, int recordID, int openMode, int userID);

    void SaveData() { SaveRecord(); }
    void DeleteData() { DeleteRecord(false); }
    // LoadRecord with the key of the current row.
    void ReloadCurrent();
    // Raises the empty-name error after asking for the focus.
    void ValidateName();

protected:
    void DefineFields() override;
    // An administrative list: refused to the plain user.
    void CheckSaveRight() const override { CheckAdministratorItemRight(); }
    void CheckBeforePost() override;
    void CheckBeforeDelete() override;
    void EventRefresh() override;

private:
    void CheckUnique(const QString& name);
};
