#pragma once
// The user and privilege editor: browse the users of the company by login name, create, save
// and delete users, set level, password and rights, grant memorized and designed reports and
// memorized transactions, and copy all of that from another user. Only an administrator works
// in it: the signed-in user's level is read again from the company before each change is
// written. A password is never shown (saved users show a placeholder) and is stored only in
// its salted hash. All work runs in one "nowait" transaction of its own, so a row another
// workstation holds is refused at once and the typed values stay on screen.

#include "core/CompanyServices.h"
#include "ui/AnchestorForm.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;
class TIBDatabase;
class TIBSQL;
class TIBTransaction;

// The right columns the editor zeroes, copies and saves, in the order of the rights object's
// load, without BRE and BRR, followed by CHANGEPRICE, PCLSC, PCLSE and PCLSR.
const QStringList& UserEditorRightColumns();

// The level captions of the level list; the item index is the level.
enum TUserLevel : int { ulAdmin = 0, ulSupervisor = 1, ulUser = 2 };

class TfrmNewUser : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmNewUser(QWidget* owner, TIBDatabase* database, const TDBInfo& info, HWND notifyWindow);
    ~TfrmNewUser() override;

    // ---- controls
    QComboBox* cboLoginName;
    QLineEdit* editFullName;
    QLineEdit* editPassword;
    QLineEdit* editConfirmation;
    QComboBox* cbxLevel;
    QTabWidget* PageControl1;
    QPushButton* btnFinish;
    QPushButton* btnCancel;
    QPushButton* btnNew;
    QPushButton* btnDelete;
    QPushButton* btnCopy;
    QPushButton* btnHelp;
    // The check box of a right column (the first one where a right shows twice).
    QCheckBox* RightCheckBox(const QString& column) const;
    // Report lists of the two report tabs (0 memorized, 1 designed) and the transaction lists.
    QListWidget* AvailableReports(int reportType) const { return FAvailableRpt[reportType]; }
    QListWidget* AllowedReports(int reportType) const { return FAllowedRpt[reportType]; }
    QListWidget* lstAvailableMemTrans;
    QListWidget* lstAllowedMemTrans;

    // ---- the shown row
    enum class TRowState { Inactive, Browse, Edit, Insert };
    TRowState RowState() const noexcept { return FState; }
    int ShownUserID() const noexcept { return FRow.UserID; }
    TIBTransaction* transUsers() const { return FTransUsers.get(); }

    // ---- handlers
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void FormKeyPress(QObject* sender, QChar& keyChar) override;
    void cboLoginNameChange();
    void cbxLevelChange();
    void editPasswordExit();
    void editConfirmationExit();
    void btnNewClick();
    void btnFinishClick();
    void btnCancelClick();
    void btnDeleteClick();
    void btnCopyClick();
    // Report grants: one, all of the tab's type, back.
    void btnGrantClick(int reportType);
    void btnRevokeClick(int reportType);
    void btnGrantAllClick(int reportType);
    void btnRevokeAllClick(int reportType);
    void btnGrantMemTransClick();
    void btnRevokeMemTransClick();
    void btnGrantAllMemTransClick();
    void btnRevokeAllMemTransClick();

    // Copies rights and grants of another user into the shown row (left in editing).
    void CopyPrivileges(int sourceUserID);

private:
    struct TUserRow {
        int UserID = -1;
        QString UserName;
        QString FullName;
        int UserLevel = ulUser;
        QHash<QString, int> Rights;
        // The stored form of a new password; empty while the password is unchanged.
        QString NewPassword;
        bool PasswordChanged = false;
    };

    void BuildRightsTab(int tabIndex);
    void BuildGrantTab(const QString& caption, const QString& name, QListWidget*& available, QListWidget*& allowed,
                       const std::function<void()>& grant, const std::function<void()>& grantAll,
                       const std::function<void()>& revoke, const std::function<void()>& revokeAll);
    TIBSQL& Sql();
    // Raises the missing-right message unless the signed-in user is an administrator now.
    void CheckCanChangeUsers();
    void OpenUser(const QString& userName);
    void FillLoginNames(bool keepShownRow);
    void ShowRow();
    void ReopenGrantLists();
    void EnsureEditing();
    // Asks about an unsaved row: true to go on (saved or discarded), false when cancelled.
    bool AskSaveChanges();
    void SaveUser();
    void SaveAndCommit();
    void RollBackAndReopen();
    void RestartTransaction();
    // Inserting: the row is saved first, so grants have a user to belong to.
    void SaveInsertedRowFirst();
    void SetRightChecked(const QString& column, bool checked);
    void RightToggled(const QString& column, bool checked);
    void RunGrant(bool reports, const QString& sql);
    void FocusChanged(QWidget* old, QWidget* now);
    QString SelectedLogin() const;
    bool IsEditingRow() const { return FState == TRowState::Edit || FState == TRowState::Insert; }

    TIBDatabase* FDatabase;
    TDBInfo FInfo;
    HWND FNotifyWindow;
    std::unique_ptr<TIBTransaction> FTransUsers;
    std::unique_ptr<TIBSQL> FSqlUsers;
    TUserRow FRow;
    TRowState FState = TRowState::Inactive;
    bool FReportsChanged = false;
    bool FMemTransChanged = false;
    bool FPasswordTyped = false;
    bool FFilling = false;
    QString FNameToSave;
    int FIndexBeforeEdit = -1;
    QWidget* FRightsTabs[7] = {};
    QListWidget* FAvailableRpt[2] = {};
    QListWidget* FAllowedRpt[2] = {};
    std::multimap<QString, QCheckBox*> FRightBoxes;
};

// Opens the editor (or brings the open one forward) on the company connection, for the user
// signed in under info.LastUserName; notifyWindow receives 2268 after the signed-in user's row
// was saved. Raises the missing-right message for a user who is no administrator.
TfrmNewUser* ShowUserEditor(TIBDatabase* database, const TDBInfo& info, HWND notifyWindow);

// Registers the editor's form for the page that opens it ("TfrmNewUser").
void RegisterUserEditorPageForm();
