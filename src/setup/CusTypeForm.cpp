/*
 * Shows one customer type on a card with a single edit, bound to a TdmCusType that does the
 * checking and saving.
 */
#include "setup/CusTypeForm.h"

#include "core/ProjectResourceString.h"
#include "setup/CusTypeDM.h"
#include "vcl/DBCtrls.h"

#include <QtWidgets/QLabel>

TfrmCusType::TfrmCusType(QWidget* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage, int recordID,
                         int userID)
    : TfrmMasterRecord(owner, database, ownerHandle, ownerMessage, recordID, userID)
{
    setObjectName(QStringLiteral("frmCusType"));
    SetCaption(QStringLiteral("Customer Type"));
    SetHelpContext(24000);
}

TdmCusType* TfrmCusType::dmCusType() const
{
    return static_cast<TdmCusType*>(Module());
}

TMasterRecordDM* TfrmCusType::CreateModule()
{
    // No transaction is handed over, unlike on the currency card.
    return new TdmCusType(this, Database(), nullptr, OwnerHandle(), OwnerMessage(), RecordID(), 0, UserID());
}

void TfrmCusType::BuildControls()
{
    Label1 = AddLabel(QStringLiteral("Label1"), QStringLiteral("Name:"), 16, 24, 60);
    editTypeName = AddEdit(QStringLiteral("editTypeName"), QStringLiteral("TYPENAME"), 90, 24, 300);
    // The control number is ignored, as there is only one field to focus.
    dmCusType()->OnFocusedCtrl = [this](QObject*, int) { FocusControl(editTypeName); };
}

QString TfrmCusType::NewCaption() const
{
    return ProjectResourceString::STR_NEWCUSTOMERTYPE.Text();
}

// A transaction of the card's own that is still active marks unfinished work, so the owner is told
// of a cancel; otherwise it gets no message from here.
void TfrmCusType::NotifyOwnerOnClose(bool /*savedByOK*/)
{
    if (OwnTransactionActive())
        PostCancelToOwner();
}

QWidget* TfrmCusType::FirstControl() const
{
    return editTypeName;
}
