#pragma once
// Terms of payment. The name is never typed: it is built on save from the discount, its days
// and the net days ("2/10 n/30"), the net days alone ("Net 30"), or "C.O.D".

#include "core/UserPrivilage.h"
#include "core/MasterRecordDM.h"

class TdmTerm : public TMasterRecordDM {
public:
    // openMode 0 card, 1 list.
    TdmTerm(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, HWND ownerHandle, int ownerMessage,
            int recordID, int openMode, int userID);

    void SaveTerm() { SaveRecord(); }
    void DeleteTerm() { DeleteRecord(false); }
    // Ticked: net days 0, discount "0", discount days 0.
    void ClearForCOD(bool ticked);
    // Builds TERMNAME from the numbers (only while editing).
    void BuildTermName();

protected:
    void DefineFields() override;
    // An administrative list: refused to the plain user.
    void CheckSaveRight() const override { CheckAdministratorItemRight(); }
    void SetNewRecordDefaults() override;
    void CheckBeforePost() override;
    void CheckBeforeDelete() override;
    QString ConfirmDelText() const override;
    bool ReopenAfterDelete() const override { return true; }

private:
    // C.O.D is ticked and no other term carries the current name.
    bool Locked();
};
