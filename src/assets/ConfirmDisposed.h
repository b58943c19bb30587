#pragma once
// "Do you want to Dispose this Fixed Asset ?": the details of a disposal asked of the clerk in a
// modal dialog: the date (not before the earliest date the asset allows), the gain-or-loss
// account, the units disposed of (not more than are left) and, for a sale, the price and the
// account receiving it. "&Yes" checks them in order and keeps the dialog open on the field at
// fault; the caller reads the one row of tblDisposal afterwards.

#include "ui/AnchestorForm.h"

#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class TDataSource;
class TDBDateEdit;
class TDBEdit;
class TDBLookupComboBox;
class TIBDatabase;
class TIBEvents;
class TIBQuery;
class TIBTransaction;
class TMemTable;

class TfrmConfirmDisposed : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmConfirmDisposed(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, int userID, int homeCurrencyID);
    ~TfrmConfirmDisposed() override;

    void SetStartDate(TDateTime date);
    void SetEndDate(TDateTime date) { FEndDate = date; }
    void SetOutstandingQuantity(Currency quantity);
    TMemTable* tblDisposal() const { return FDisposal.get(); }
    // The checks of "&Yes", in their order; a refusal focuses its field and raises.
    void CheckDisposal();

    QLabel* pnlHeader = nullptr;
    TDBDateEdit* edtDisposal = nullptr;
    TDBLookupComboBox* CboLossAccnt = nullptr;
    TDBEdit* edtQuantity = nullptr;
    QCheckBox* cbSalesASset = nullptr;
    TDBEdit* edtAssetPrice = nullptr;
    TDBLookupComboBox* cboBankAcc = nullptr;
    QPushButton* btnYes = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

private:
    void SetSale(bool sale);
    void Refuse(QWidget* control, const QString& message);
    void ReopenAccounts();
    TField* Field(const char* name) const;

    std::unique_ptr<TMemTable> FDisposal;
    std::unique_ptr<TIBQuery> FGainLoss, FBanks;
    std::unique_ptr<TDataSource> FDisposalSource, FGainLossSource, FBankSource;
    TIBEvents* FEvents = nullptr;
    int FHomeCurrencyID;
    TDateTime FStartDate, FEndDate;
    Currency FOutstanding;
};
