#pragma once
// The chart-of-accounts data module, as far as the shared routines use it: one account at a
// time in tblGLAccnt, saved with its transaction history entry (kind 10) and its place in
// the account tree.

#include "core/TreeRecordModule.h"

class TdmGLAccount : public TTreeRecordModule {
public:
    // mode 0: the account card; 16: accounts made by the program (opening balance, retained earnings).
    TdmGLAccount(QObject* owner, int mode, int userID, const QString& accountNo, TIBTransaction* transaction,
                 TIBDatabase* database);
    ~TdmGLAccount() override;

    void AttachDatabase(bool attach);
    void SaveAccount() { Save(); }
    void RefreshAccounts() { Refresh(); }
    void SetCurrentAccount(const QString& account) { SetCurrentKey(account); }
    int Mode() const { return FMode; }
    TDataSet& tblGLAccnt() { return Records(); }
    TIndentUpdateAccount& IndentUpdate() { return FIndentUpdate; }

private:
    int FMode;
    TIndentUpdateAccount FIndentUpdate;
};
