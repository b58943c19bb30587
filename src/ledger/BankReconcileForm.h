#pragma once
// The window in which a clerk reconciles one cash/bank account with the bank's statement:
// the account, the statement date and balance, the account's movements to tick as cleared
// (a click or Space on the Clear cell, or the menu), the calculated balance and what is still
// out of balance; Save & New, Save & Close and the printed summary. It owns a
// TdmBankReconcile and shows what the module reports.

#include "data/DataSource.h"
#include "ui/NvActivitiesForm.h"

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class TDBDateEdit;
class TDBEdit;
class TDBLookupComboBox;
class TdmBankReconcile;
class TIBDatabase;

class TfrmBankReconcile : public TfrmActivity {
public:
    // reconcileID below 0: a new reconciliation; bankAccount may preset its account.
    TfrmBankReconcile(QWidget* owner, TIBDatabase* database, int reconcileID, const QString& bankAccount, int userID);
    ~TfrmBankReconcile() override;

    // ---- controls
    TDBEdit* edtBankAcc = nullptr;
    TDBLookupComboBox* dbcbBankAccounr = nullptr;
    TDBEdit* edtBankAmount = nullptr;
    TDBEdit* dbedtBankBookBal = nullptr;
    QLabel* lblOutBalance = nullptr;
    QLabel* lblCurrency = nullptr;
    TDBDateEdit* ToRecDate = nullptr;
    QLabel* lblLastRecDate = nullptr;
    QLabel* lblTotalClear = nullptr;
    QLabel* lblTotalOutStanding = nullptr;
    QToolButton* OthPaymentButton = nullptr;
    QToolButton* OthDepositButton = nullptr;
    QToolButton* ClearButton = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Clear1 = nullptr;
    QAction* ClearAll1 = nullptr;
    QAction* ShowInvoice1 = nullptr;

    TDataSource dsBank;
    TDataSource dsReconcile;
    TDataSource dsReconcileDet;

    TdmBankReconcile* Module() const { return FModule; }
    const QPixmap& RedTickBitmap() const { return FRedTick; }

    // ---- the form base's steps
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormKeyPress(QObject* sender, QChar& key) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void DoSaveNew() override;
    void DoSaveClose() override;
    void DoPreview() override;
    void ConfirmClose(TCloseAction& action) override;
    void SetActionButtonsEnabled(bool enabled) override;
    void DBGrid1DblClick(QObject* sender) override;
    void DBGrid1Enter(QObject* sender) override;
    void DBGrid1KeyPress(QObject* sender, QChar& key) override;
    int GridCaretColumn() const override;

    void DBGrid1CellClick(TColumn* column);
    void Clear1Click();
    void ClearButtonClick();
    void PopupMenu1Popup();
    void ShowInvoice1Click();
    void OthPaymentButtonClick();
    void OthDepositButtonClick();

private:
    void BuildControls();
    void BuildColumns();
    void BindModuleEvents();
    void ToggleCurrentRow();
    int ClearColumnIndex() const;
    void DrawCell(const QRect& rect, TColumn* column, unsigned state);
    void CommitHeaderEdits();
    void CheckHeader();

    TIBDatabase* FDatabase = nullptr;
    int FReconcileID = -1;
    QString FBankAccount;
    int FUserID = 0;
    TdmBankReconcile* FModule = nullptr;
    QPixmap FRedTick;
    bool FAllCleared = false;
};
