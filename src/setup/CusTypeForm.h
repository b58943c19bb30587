/*
 * Declares the card for a single customer type, built around one edit for its name.
 */
#pragma once
// The customer-type card.

#include "ui/MasterRecordForm.h"

class QLabel;
class TDBEdit;
class TdmCusType;

class TfrmCusType : public TfrmMasterRecord {
    Q_OBJECT
public:
    TfrmCusType(QWidget* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage, int recordID, int userID);

    QLabel* Label1 = nullptr;
    TDBEdit* editTypeName = nullptr;
    TdmCusType* dmCusType() const;

protected:
    TMasterRecordDM* CreateModule() override;
    void BuildControls() override;
    QString NewCaption() const override;
    QWidget* FirstControl() const override;
    // With a single edit there is no next field for Enter to move to.
    bool EnterMovesNext() const override { return false; }
    void NotifyOwnerOnClose(bool savedByOK) override;
};
