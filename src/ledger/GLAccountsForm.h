#pragma once
// The chart of accounts: every account in tree order with its type, currency and balance up to
// today, filtered by account type and by suspension (active accounts at first). New and Edit
// open the account card through its page, Delete deletes the selected account through the
// chart-of-accounts module (after a confirmation), History opens the account history of the
// selected posting account, Bank Book the bank book of a cash or bank account and Balances the
// account balance list on the selected account.

#include "ui/NvListForm.h"

#include <functional>
#include <memory>

class QComboBox;
class QPushButton;
class QRadioButton;
class QToolButton;
class TDataSource;
class TIBDatabase;
class TdmGLAccount;

class TfrmGLAccounts : public TfrmList {
    Q_OBJECT
public:
    TfrmGLAccounts(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmGLAccounts() override;

    TdmGLAccount* Module() const { return FModule.get(); }
    // The account of the selected row; empty when none.
    QString SelectedAccount() const;
    // Moves to the row of the account; false when it is not listed.
    bool Locate(const QString& account);

    void FormCreate(QObject* sender) override;
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void btnRefreshClick() override;
    // Prints the account list.
    void btnPrintClick() override;
    void popRefreshClick() override;
    void Reopen();
    // The find boxes: the first account, in tree order, whose number or name starts with the
    // text typed.
    void edtFindCodeKeyPress(QChar& key) override;
    void edtFindDescKeyPress(QChar& key) override;

    // Applies the type and suspension chosen and reads the list again.
    void ApplyFilter();
    // "<All>" types, active accounts.
    void ResetFilter();
    void popBankBookClick();
    void Balances1Click();
    void popHistoryClick();
    // "Import From File": the import wizard on accounts (the create right).
    void ImportFromFileClick();
    // The commands that depend on the selected row follow it.
    void UpdateRowCommands();

    QToolButton* btnHistory = nullptr;
    QToolButton* btnImportFromFile = nullptr;
    QComboBox* cbType = nullptr;
    QRadioButton *rbSuspendedYes = nullptr, *rbSuspendedNo = nullptr, *rbSuspendedAll = nullptr;
    QPushButton* btnReset = nullptr;
    QAction *popBankBook = nullptr, *popBalances = nullptr, *popHistory = nullptr;
    // How a page is opened (the page name and the text key); the page registry by default.
    std::function<void(const QString& page, const QString& key)> OpenPage;

private:
    void BuildFilter();
    void SetListCaption();

    bool FFilling = false;
    std::unique_ptr<TdmGLAccount> FModule;
    std::unique_ptr<TDataSource> FSource;
};
