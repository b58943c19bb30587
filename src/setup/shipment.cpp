/*
 * Shows the card on which a shipment's name is edited. CreateModule supplies the TdmShipment that
 * holds the record, and BuildControls then hangs two callbacks on it and its data source, so the
 * module has to exist before the controls are built.
 */
#include "setup/shipment.h"

#include "setup/SetupText.h"
#include "setup/shipmentDM.h"
#include "vcl/DBCtrls.h"

#include <QtWidgets/QLabel>

TfrmShipment::TfrmShipment(QWidget* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage, int recordID,
                           int userID)
    : TfrmMasterRecord(owner, database, ownerHandle, ownerMessage, recordID, userID)
{
    setObjectName(QStringLiteral("frmShipment"));
    SetCaption(QStringLiteral("Shipments"));
    SetHelpContext(24000);
}

// The unchecked cast holds because CreateModule returns a TdmShipment.
TdmShipment* TfrmShipment::dmShipment() const
{
    return static_cast<TdmShipment*>(Module());
}

TMasterRecordDM* TfrmShipment::CreateModule()
{
    return new TdmShipment(this, Database(), nullptr, OwnerHandle(), OwnerMessage(), RecordID(), 0, UserID());
}

void TfrmShipment::BuildControls()
{
    Label1 = AddLabel(QStringLiteral("Label1"), QStringLiteral("Name:"), 16, 24, 60);
    editTypeName = AddEdit(QStringLiteral("editTypeName"), QStringLiteral("NAME"), 90, 24, 300);
    // Both arguments are ignored: with a single edit, a focus request can only mean this one.
    dmShipment()->OnFocusedCtrl = [this](QObject*, int) { FocusControl(editTypeName); };
    DataSource()->OnUpdateData = [this](TDataSource*) { dmShipment()->ValidateName(); };
}

QString TfrmShipment::NewCaption() const
{
    return SetupText::SHIP_NEW_CAPTION.Text();
}

QWidget* TfrmShipment::FirstControl() const
{
    return editTypeName;
}
