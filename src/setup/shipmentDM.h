#pragma once
// Ship-via methods: one name per row, unique; refused for deletion while orders or invoices
// name them.

#include "core/UserPrivilage.h"
#include "core/MasterRecordDM.h"

class TdmShipment : public TMasterRecordDM {
public:
    // openMode 0 card, 1 list.
    TdmShipment(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, HWND ownerHandle,
                int ownerMessage, int recordID, int openMode, int userID);

    void SaveShipment() { SaveRecord(); }
    void DeleteShipment() { DeleteRecord(false); }
    // Raises the empty-name error after asking for the focus.
    void ValidateName();

protected:
    void DefineFields() override;
    // An administrative list: refused to the plain user.
    void CheckSaveRight() const override { CheckAdministratorItemRight(); }
    void CheckBeforePost() override;
    void CheckBeforeDelete() override;
    bool RestartAfterSave() const override { return true; }

private:
    void CheckUnique(const QString& name);
};
