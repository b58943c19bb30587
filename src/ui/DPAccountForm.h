#pragma once
// "DP Account": the down-payment account of one order row of a payment (a purchase order of a
// vendor payment, a sales order of a customer receipt). The caller hands in the accounts the row
// may credit (GLACCOUNT, ACCOUNTNAME) and its own row (a data source whose current row has the
// field DPACCOUNT); the clerk types an account number or picks one by name. OK writes the
// account into the caller's row (empty: none), or keeps the dialog open with the error when the
// row refuses it; Cancel puts back the account the row had.

#include "ui/AnchestorForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TDataSource;
class TDBLookupComboBox;
class TLanguageForm;
class TNvFormProperty;

class TfrmDPAccount : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmDPAccount(QWidget* owner = nullptr);
    ~TfrmDPAccount() override;

    // The eligible accounts and the caller's row, set before the dialog is shown.
    void SetAccounts(TDataSource* accounts);
    void SetDPSource(TDataSource* source) { DPSource = source; }

    QLabel* Label1 = nullptr;
    QLineEdit* editDPAccount = nullptr;
    TDBLookupComboBox* cboDPAccount = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;
    TNvFormProperty* FormProperty = nullptr;

    TDataSource* dsDPAccount = nullptr;
    TDataSource* DPSource = nullptr;
    QString OriginalAccount;
    QString EnteredText;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The typed number found among the accounts; refused (focus kept) when it is not there.
    bool AccountEntered();
    void Accept();
    void Reject();
};
