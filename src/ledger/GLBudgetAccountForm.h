#pragma once
// "Budget for Account": the budget of one account and year, an amount for the opening balance
// and one for each period. The account is typed or picked from the accounts without
// sub-accounts ("<New GL Account>" opens the account card and takes the number it answers);
// the year is typed with two digits. "&OK" saves and closes, "&Cancel" closes; closing with
// unsaved changes asks whether to save them.

#include "ui/AnchestorForm.h"

#include <array>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class TIBDatabase;
class TdmGLBudgetAcc;

class TfrmGLBudgetAccount : public TAnchestorForm {
    Q_OBJECT
public:
    // key "ID_INSERT" for a new budget, else the account of an existing one.
    TfrmGLBudgetAccount(QWidget* owner, TIBDatabase* database, const QString& key, const QString& accountNo, int year,
                        int userID);
    ~TfrmGLBudgetAccount() override;

    QLineEdit* edtAccount = nullptr;
    QComboBox* cbAccount = nullptr;
    QLineEdit* edtYear = nullptr;
    std::array<QLineEdit*, 13> edtAmount{}; // 0 the opening balance, 1-12 the periods
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    TdmGLBudgetAcc* Module() const { return FModule.get(); }
    bool SaveData();
    // The number the account card answered (message 1025).
    QString NewAccountBuffer;

    void FormShow(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void WndProc(const TMessageEvent& message) override;

private:
    void FillAccounts();
    void ShowAmounts();
    void AccountChosen(const QString& account);

    std::unique_ptr<TdmGLBudgetAcc> FModule;
    TIBDatabase* FDatabase;
    bool FLoading = false;
    bool FSaved = false;
};

// Opens the budget window (returns 1, or -1 when it could not be made).
int ShowBudgetForAccount(TIBDatabase* database, const QString& key, const QString& account, int year, int userID);
