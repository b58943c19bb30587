/*
 * Declares the form for one shipment record, a label and a name edit on top of TfrmMasterRecord,
 * and leaves the checks on the data to the TdmShipment that CreateModule returns.
 */
#pragma once
// The ship-via card.

#include "ui/MasterRecordForm.h"

class QLabel;
class TDBEdit;
class TdmShipment;

class TfrmShipment : public TfrmMasterRecord {
    Q_OBJECT
public:
    TfrmShipment(QWidget* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage, int recordID, int userID);

    QLabel* Label1 = nullptr;
    TDBEdit* editTypeName = nullptr;
    TdmShipment* dmShipment() const;

protected:
    TMasterRecordDM* CreateModule() override;
    void BuildControls() override;
    QString NewCaption() const override;
    QWidget* FirstControl() const override;
    bool EnterMovesNext() const override { return false; }
};
