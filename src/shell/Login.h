#pragma once
// The sign-in dialog shown after a company database is opened: user name and password are
// checked against USERS (SignInUser); on success the user is current, the rights are loaded
// and the main window keeps the password for a later password change.

#include "ui/AnchestorForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TLanguageForm;
class TNvFormProperty;

class TfrmLogin : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmLogin(QWidget* owner = nullptr);
    ~TfrmLogin() override;

    QLineEdit* editUser() const { return FeditUser; }
    QLineEdit* editPassword() const { return FeditPassword; }

    // The OK button's handler; also called directly when the password is known in advance.
    void btnOKClick();

    // The most characters a password may have (three cipher blocks of the legacy form).
    static constexpr int MaxPasswordLength = 24;

protected:
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormActivate(QObject* sender) override;
    void FormDestroy(QObject* sender) override;
    void ApplyColorScheme() override;

private:
    QLabel* FlblLogin = nullptr;
    QLineEdit* FeditUser = nullptr;
    QLineEdit* FeditPassword = nullptr;
    QPushButton* FbtnOK = nullptr;
    QPushButton* FbtnCancel = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;
    TNvFormProperty* FormProperty = nullptr;
    bool FLanguageReleased = false;
};

// The sign-in step of opening a company. userName comes in as the last user's name and goes
// out as typed; password likewise. With a password given the dialog is not shown and the
// check runs at once (a refusal then shows the dialog for another try). True when signed in,
// false when the user left with Exit.
bool ShowLogin(QString& userName, QString& password, QWidget* owner = nullptr);

// The administrator of a new company starts without a password. At a sign-in of an
// administrator with the empty password a new one is asked for (the change-password dialog):
// through a database server (databaseName "host:path" or "host/port:path", where anybody on the
// network could sign in) it must be set before the company opens and false is returned when it
// was not; a company file on this computer may keep it empty when the user answers No, and is
// not asked about again on this computer once so answered. The new password (upper case) is
// handed back; empty when none was set.
bool SetFirstAdministratorPasswordOf(const QString& userName, const QString& databaseName, QString& password);
