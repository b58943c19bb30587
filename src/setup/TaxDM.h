#pragma once
// Sales and purchase taxes: name, one-letter code (unique), description, rate and the two
// posting accounts, with the list of accounts that may be chosen for them.

#include "core/UserPrivilage.h"
#include "core/MasterRecordDM.h"

class TIBQuery;

// Sender, an integer (the new key, the field number).
using TSetIntegerEvent = std::function<void(QObject* sender, int value)>;

class TdmTax : public TMasterRecordDM {
public:
    // openMode 0 card, 1 list.
    TdmTax(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int recordID, int openMode, int userID);
    ~TdmTax() override;

    void OpenData() override;
    void LoadRecord(int id) override;
    void SaveTax() { SaveRecord(); }
    void DeleteTax() { DeleteRecord(false); }

    // Leaf accounts without currency or of the default currency.
    TIBQuery* tblGLAccnt() const { return FGLAccnt.get(); }
    // Reads the account list again (a new account was made meanwhile).
    void OpenAccounts();

    // The new key after a saved insert.
    TSetIntegerEvent OnSetMsgHandle;
    // Focus the code edit.
    TDMNotifyEvent OnFocuseditTax;

protected:
    void DefineFields() override;
    // An administrative list: refused to the plain user.
    void CheckSaveRight() const override { CheckAdministratorItemRight(); }
    void BeforeEditWork() override;
    void CheckBeforePost() override;
    void CheckBeforeDelete() override;
    QString ConfirmDelText() const override;
    QString DeleteHistoryText() const override;
    bool ReopenAfterDelete() const override { return true; }
    bool RefreshOnEvent(const QString& eventName) const override;
    void EventReceived(const QString& eventName) override;
    void KeySaved(int key) override;

private:
    void CheckAccount(const QString& value);
    void AccountChanged(TField* account, const QString& nameField);

    std::unique_ptr<TIBQuery> FGLAccnt;
    QString FOldCode;
};
