#pragma once
// The warehouse card: name, address, person in charge, description and the suspension.
// "Nex&t" (shown for a new warehouse) saves and starts the next new one.

#include "ui/MasterRecordForm.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TDBCheckBox;
class TDBEdit;
class TdmWarehouse;

class TfrmWarehouse : public TfrmMasterRecord {
    Q_OBJECT
public:
    TfrmWarehouse(QWidget* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage, int recordID, int userID);

    QLabel* lblHeading = nullptr;
    TDBEdit* editName = nullptr;
    TDBEdit* editAddress1 = nullptr;
    TDBEdit* editAddress2 = nullptr;
    TDBEdit* editAddress3 = nullptr;
    TDBEdit* editPIC = nullptr;
    TDBEdit* editDescription = nullptr;
    TDBCheckBox* chkSuspended = nullptr;
    QPushButton* btnNext = nullptr;
    TdmWarehouse* dmWarehouse() const;

    // Saves and starts a new warehouse.
    void btnNextClick();

protected:
    TMasterRecordDM* CreateModule() override;
    void BuildControls() override;
    QString NewCaption() const override;
    QString CaptionText() const override;
    QWidget* FirstControl() const override;
    void NotifyOwnerOnClose(bool savedByOK) override;
};
