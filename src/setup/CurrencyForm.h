/*
 * Declares the card for a single currency, which edits through a TdmCurrency and can work in a
 * transaction given by its caller.
 */
#pragma once
// The currency card.

#include "ui/MasterRecordForm.h"

class TDBEdit;
class TDBLookupComboBox;
class TdmCurrency;

class TfrmCurrency : public TfrmMasterRecord {
    Q_OBJECT
public:
    TfrmCurrency(QWidget* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage, int recordID, int userID,
                 TIBTransaction* transaction);
    ~TfrmCurrency() override;

    // The control pointers are null until BuildControls has run.
    TDBEdit* editCurrencyName = nullptr;
    TDBEdit* editExchangeRate = nullptr;
    TDBLookupComboBox* cboExchangeRateType = nullptr;
    TDBEdit* editCountryName = nullptr;
    TDBEdit* editCurrencySymbol = nullptr;
    TdmCurrency* dmCurrency() const;

    void btnCancelClick() override;

protected:
    TMasterRecordDM* CreateModule() override;
    void BuildControls() override;
    QString NewCaption() const override;
    QWidget* FirstControl() const override;

private:
    // A plain pointer that the card only passes to its module; it does not delete it.
    TIBTransaction* FTransaction;
    std::unique_ptr<TDataSource> FRateTypes;
};
