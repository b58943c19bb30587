#pragma once
// The dialog that clears the audit trail: the date prompt, asking for the date before which
// the audit rows go. Yes asks for confirmation and runs TDeleteAudit on the statement the
// dialog was made with, committing its transaction; either button closes the dialog.

#include "ui/DateForm.h"

class TIBSQL;

class TDelAuditfrm : public TDatefrm {
    Q_OBJECT
public:
    TDelAuditfrm(QWidget* owner, TIBSQL* statement, int userID);

    void FormCreate(QObject* sender) override;
    void BtnYesClick();

    int UserID() const noexcept { return FUserID; }

private:
    TIBSQL* FStatement;
    int FUserID;
};

// The whole use from the main window's menu: the dialog made, shown modally and released.
void ShowDeleteAuditDialog(QWidget* owner, TIBSQL& statement, int userID);
