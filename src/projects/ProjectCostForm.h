#pragma once
// The labour cost card: number, name, unit, direct or indirect cost, default price and cost and
// the expense account the cost is booked to (a new account can be made from the account list).
// OK saves and closes, Next (a new item only) saves and opens a new one, Ctrl+S saves with the
// box being typed in still open; a refused save keeps everything typed and puts the cursor on
// the field at fault.

#include "ui/AnchestorForm.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TIBDatabase;
class TNewAccountComboBox;
class TdmProjectCost;

class TfrmProjectCost : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmProjectCost(QWidget* owner, TIBDatabase* database, int costID, int userID);
    ~TfrmProjectCost() override;

    TdmProjectCost& Module() { return *FModule; }

    QLineEdit* editNo = nullptr;
    QCheckBox* chkSuspended = nullptr;
    QLineEdit* editDescription = nullptr;
    QLineEdit* editUnit = nullptr;
    QComboBox* cboCostType = nullptr;
    QLineEdit* edtDefaultPrice = nullptr;
    QLineEdit* edtDefaultCost = nullptr;
    QLineEdit* editExpenseAccount = nullptr;
    TNewAccountComboBox* cboExpenseAccount = nullptr;
    QLineEdit* edtPrepaidAccount = nullptr;
    TNewAccountComboBox* cboPrepaidAccount = nullptr;
    QPushButton* btnSaveDefault = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    // Takes what the boxes hold into the item and saves it; false when refused.
    bool Save();
    void SaveAndNew();
    void SaveDefaultAccounts();
    // The number the chart of accounts leaves after making an account (message 1054).
    QString NewAccountBuffer;

protected:
    void FormShow(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void WndProc(const TMessageEvent& message) override;

private:
    void BuildControls();
    void ShowRecord();
    void TakeBoxes();
    void FillAccountCombo(TNewAccountComboBox* combo, const QString& account);
    void OpenNewAccount(bool expense);
    void BeginTyping();

    std::unique_ptr<TdmProjectCost> FModule;
    bool FFilling = false;
    bool FExpenseAsked = true;
    QString FCaption;
};
