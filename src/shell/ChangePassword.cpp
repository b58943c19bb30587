/*
 * Lets the signed-in user replace a password. ShowChangePassword opens the dialog; FormCreate
 * prepares a transaction and a statement, and btnOKClick uses them to check the old password,
 * write the new hash and record the change as one unit. Problems are raised as exceptions after
 * the transaction has been rolled back, so the modal result becomes mrOk only once the commit has
 * succeeded. The caller's TDBInfo is updated after that.
 */
#include "shell/ChangePassword.h"

#include "shell/ShellText.h"

#include "core/DatabaseDM.h"
#include "core/UserPrivilage.h"
#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

TfrmChangePassword::TfrmChangePassword(QWidget* owner, TIBDatabase* database, const TDBInfo& info)
    : TAnchestorForm(owner), FDatabase(database), FInfo(info)
{
    setObjectName(QStringLiteral("frmChangePassword"));
    setWindowTitle(ShellText::STR_CHANGEPASSWORD.Text());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QGridLayout(this);
    // Each call makes one row, and the order of the calls is also the tab order. The name must
    // start with the four letters "edit", which are cut off to form the label's name.
    auto addField = [&](int row, const char* name, const QString& caption) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setEchoMode(QLineEdit::Password);
        auto* label = new QLabel(caption, this);
        // Named after its field ("lblOldPassword"), so that the language file gives its text.
        label->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(name).mid(4));
        label->setBuddy(edit);
        layout->addWidget(label, row, 0);
        layout->addWidget(edit, row, 1);
        return edit;
    };
    editOldPassword = addField(0, "editOldPassword", QStringLiteral("Old Password"));
    editNewPassword = addField(1, "editNewPassword", QStringLiteral("New Password"));
    editConfirmation = addField(2, "editConfirmation", QStringLiteral("Confirmation"));
    layout->addLayout(AddOkCancelRow(btnOK, btnCancel, [this] { btnOKClick(); }), 3, 0, 1, 2);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Leaving the confirmation for another control of this dialog.
        if (old == editConfirmation && now && now->window() == this && now != btnCancel && isVisible())
            RunGuarded([this] { editConfirmationExit(); });
    });
}

TfrmChangePassword::~TfrmChangePassword()
{
    // The statement goes before the transaction it runs in. The null test covers a form whose
    // FormCreate never ran.
    FSqlPassword.reset();
    if (FTransPassword && FTransPassword->InTransaction())
        FTransPassword->Rollback();
}

void TfrmChangePassword::FormCreate(QObject* sender)
{
    TAnchestorForm::FormCreate(sender);
    LoadColorScheme();
    ApplySkin();
    FTransPassword = std::make_unique<TIBTransaction>();
    FTransPassword->SetDefaultDatabase(FDatabase);
    // With nowait, a USERS row locked by someone else gives an error at once instead of freezing
    // the dialog; btnOKClick then rolls back.
    FTransPassword->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    FSqlPassword = std::make_unique<TIBSQL>();
    FSqlPassword->SetDatabase(FDatabase);
    FSqlPassword->SetTransaction(FTransPassword.get());
}

void TfrmChangePassword::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    editOldPassword->clear();
    editNewPassword->clear();
    editConfirmation->clear();
    editOldPassword->setFocus(Qt::OtherFocusReason);
}

void TfrmChangePassword::CheckConfirmation()
{
    if (editConfirmation->text() == editNewPassword->text())
        return;
    // Both fields are emptied before the focus moves. If the confirmation has the focus, as when
    // Enter is pressed in it, the move calls editConfirmationExit, which finds an empty new
    // password and does not raise the same error a second time.
    editNewPassword->clear();
    editConfirmation->clear();
    editNewPassword->setFocus(Qt::OtherFocusReason);
    throw Exception(ShellText::MSG_PASSWORDCONFIRMERROR.Text());
}

// With no new password there is nothing to compare, so a stray confirmation is just cleared;
// btnOKClick reports the empty password.
void TfrmChangePassword::editConfirmationExit()
{
    if (editNewPassword->text().isEmpty())
        editConfirmation->clear();
    else
        CheckConfirmation();
}

void TfrmChangePassword::btnOKClick()
{
    const QString userName = FInfo.LastUserName.toUpper();
    try {
        // The check and the update share this transaction. It is ended on each way out: by Commit
        // on success, by the Rollback calls below or by the catch block.
        if (!FTransPassword->InTransaction())
            FTransPassword->StartTransaction();
        // The old password is checked against what the company stores for the user.
        TIBSQL& q = *FSqlPassword;
        q.Close();
        q.SetSQLText(QStringLiteral("select USERNAME, USERPASSWORD from USERS where USERNAME = :USERNAME "
                                    "and USERLEVEL > -1"));
        q.ParamByName(QStringLiteral("USERNAME")).SetAsString(userName);
        q.ExecQuery();
        bool rehash = false;
        // Eof is tested first, so the fields are read only when the user has a row. A missing user
        // and a wrong password give the same message.
        const bool oldOk = !q.Eof() && VerifyUserPassword(q.Fields(0).AsString(), editOldPassword->text(),
                                                          q.Fields(1).AsString(), rehash);
        q.Close();
        if (!oldOk) {
            FTransPassword->Rollback();
            editOldPassword->setFocus(Qt::OtherFocusReason);
            throw Exception(ShellText::MSG_WRONGOLDPASSWORD.Text());
        }
        if (editNewPassword->text().isEmpty()) {
            FTransPassword->Rollback();
            editNewPassword->setFocus(Qt::OtherFocusReason);
            throw Exception(ShellText::MSG_NEWPASSWORDEMPTY.Text());
        }
        // Repeated here because the check on leaving the field is skipped when OK is triggered
        // without moving the focus.
        CheckConfirmation();
        const QString newPassword = editNewPassword->text().toUpper();
        // Only the signed-in user's live row: a deleted user of the same name keeps its mark.
        q.SetSQLText(QStringLiteral("update USERS set USERPASSWORD = :USERPASSWORD where USERNAME = :USERNAME "
                                    "and USERLEVEL > -1"));
        q.ParamByName(QStringLiteral("USERPASSWORD")).SetAsString(HashUserPassword(newPassword));
        q.ParamByName(QStringLiteral("USERNAME")).SetAsString(userName);
        q.ExecQuery();
        // No row changed means that the user's row went away or was marked after the check above;
        // the exception keeps the audit entry from being written.
        const bool changed = q.RowsAffected() > 0;
        q.Close();
        if (!changed)
            throw Exception(ShellText::MSG_UPDATEFAILED.Text());
        // Written before the commit, so a failure here also takes back the new password.
        WriteUserAccountAudit(q, GetCurrentUserID(), QStringLiteral("PWD"), userName);
        FTransPassword->Commit();
        // Kept only after the commit, so NewPassword stays empty when the change was not stored.
        FNewPassword = newPassword;
    } catch (...) {
        FSqlPassword->Close();
        // The branches above may have rolled back already, and a second Rollback must not follow.
        if (FTransPassword->InTransaction())
            FTransPassword->Rollback();
        throw;
    }
    SetModalResult(mrOk);
}

bool ShowChangePassword(TIBDatabase* database, TDBInfo& info)
{
    auto* form = CreateForm<TfrmChangePassword>(GetMainWindow(), database, info);
    const bool ok = form->ShowModal() == mrOk;
    // The password is copied out before the form that owns it is deleted, and info is left as it
    // was on Cancel.
    if (ok)
        info.UserPassword = form->NewPassword();
    delete form;
    return ok;
}
