#pragma once
// The signed-in user changes its own password: the old one is checked against the stored
// hash, the new one confirmed and stored as a salted hash in a short transaction of its own.

#include "core/CompanyServices.h"
#include "ui/AnchestorForm.h"

#include <memory>

class QLineEdit;
class QPushButton;
class TIBDatabase;
class TIBSQL;
class TIBTransaction;

class TfrmChangePassword : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmChangePassword(QWidget* owner, TIBDatabase* database, const TDBInfo& info);
    ~TfrmChangePassword() override;

    QLineEdit* editOldPassword;
    QLineEdit* editNewPassword;
    QLineEdit* editConfirmation;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void editConfirmationExit();
    void btnOKClick();

    // The new password (upper case) once the change was stored.
    const QString& NewPassword() const noexcept { return FNewPassword; }

private:
    void CheckConfirmation();

    TIBDatabase* FDatabase;
    TDBInfo FInfo;
    std::unique_ptr<TIBTransaction> FTransPassword;
    std::unique_ptr<TIBSQL> FSqlPassword;
    QString FNewPassword;
};

// Shows the dialog modally; when the password was changed, info.UserPassword holds the new one
// (upper case) and the result is true.
bool ShowChangePassword(TIBDatabase* database, TDBInfo& info);
