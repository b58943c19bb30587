#pragma once
// The tax-code card.

#include "ui/MasterRecordForm.h"

class TDBEdit;
class TDBLookupComboBox;
class TdmTax;

class TfrmTax : public TfrmMasterRecord {
    Q_OBJECT
public:
    TfrmTax(QWidget* owner, TIBDatabase* database, int recordID, HWND ownerHandle, int ownerMessage, int userID);
    ~TfrmTax() override;

    TDBEdit* TaxName = nullptr;
    TDBEdit* Rate = nullptr;
    TDBEdit* TaxCode = nullptr;
    TDBEdit* TaxDescription = nullptr;
    TDBEdit* TaxGLAccount = nullptr;
    TDBLookupComboBox* cboTaxGLAccount = nullptr;
    TDBEdit* PTAXGLACCOUNT = nullptr;
    TDBLookupComboBox* cboPTaxGLAccount = nullptr;
    TdmTax* dmTax() const;

    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void WndProc(const TMessageEvent& message) override;

    // The numbers the account card answers for the sales (message 1025) and the purchase
    // (message 2051) account.
    QString NewSalesAccount, NewPurchaseAccount;

protected:
    TMasterRecordDM* CreateModule() override;
    void BuildControls() override;
    QString NewCaption() const override;
    QWidget* FirstControl() const override;
    void NotifyOwnerOnClose(bool savedByOK) override;

private:
    void NewAccountPicked(TDBLookupComboBox* combo);
    std::unique_ptr<TDataSource> FAccounts;
    QVariant FKeyBeforePick[2];
};
