/*
 * Builds the card for a single warehouse on top of a general master-record form. CreateModule
 * supplies the data module, BuildControls binds the edits to its fields, and the base form's
 * SaveData stores the record. BuildControls reads the module's state and sets its focus callback,
 * so the module has to exist by then. Next saves and reloads the same form with an empty record,
 * so several warehouses can be entered in a row.
 */
#include "inventory/WarehouseForm.h"
#include "inventory/ItemWindowText.h"

#include "core/ProjectResourceString.h"
#include "data/IBCustomDataSet.h"
#include "inventory/WarehouseDM.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

TfrmWarehouse::TfrmWarehouse(QWidget* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage, int recordID,
                             int userID)
    : TfrmMasterRecord(owner, database, ownerHandle, ownerMessage, recordID, userID)
{
    setObjectName(QStringLiteral("frmWarehouse"));
    SetCaption(QStringLiteral("Warehouse"));
}

// The cast holds because CreateModule creates nothing but a TdmWarehouse.
TdmWarehouse* TfrmWarehouse::dmWarehouse() const
{
    return static_cast<TdmWarehouse*>(Module());
}

TMasterRecordDM* TfrmWarehouse::CreateModule()
{
    return new TdmWarehouse(this, Database(), nullptr, OwnerHandle(), OwnerMessage(), RecordID(), 0, UserID());
}

void TfrmWarehouse::BuildControls()
{
    PageControl1->setGeometry(4, 4, 462, 290);
    Panel1->move(0, 298);
    resize(470, 346);
    lblHeading = AddLabel(QStringLiteral("lblHeading"), QStringLiteral("Warehouse Data"), 16, 8, 300);
    QFont bold = lblHeading->font();
    bold.setBold(true);
    lblHeading->setFont(bold);
    // Creates a label and its edit on one line and hands the edit back through the reference. The
    // buddy link makes the label's & shortcut move the focus to the edit.
    const auto row = [this](const char* labelName, const char* caption, TDBEdit*& edit, const char* name,
                            const char* field, int y) {
        QLabel* l = AddLabel(QString::fromLatin1(labelName), QString::fromLatin1(caption), 16, y, 130);
        edit = AddEdit(QString::fromLatin1(name), QString::fromLatin1(field), 150, y, 280);
        l->setBuddy(edit);
    };
    row("lblName", "&Warehouse Name", editName, "editName", "NAME", 36);
    // Matches the 20 characters of the NAME field.
    editName->setMaxLength(20);
    row("lblAddress", "&Address", editAddress1, "editAddress1", "ADDRESS1", 64);
    editAddress2 = AddEdit(QStringLiteral("editAddress2"), QStringLiteral("ADDRESS2"), 150, 92, 280);
    editAddress3 = AddEdit(QStringLiteral("editAddress3"), QStringLiteral("ADDRESS3"), 150, 120, 280);
    row("lblPIC", "Person &In Charge", editPIC, "editPIC", "PIC", 148);
    row("lblDescription", "&Description", editDescription, "editDescription", "DESCRIPTION", 176);
    chkSuspended = new TDBCheckBox(tabGeneral);
    chkSuspended->setObjectName(QStringLiteral("chkSuspended"));
    chkSuspended->setText(QStringLiteral("&Suspended"));
    chkSuspended->setToolTip(ItemWindowText::TIP_SUSPENDED.Text());
    chkSuspended->setGeometry(150, 206, 200, 22);
    chkSuspended->SetDataSource(DataSource());
    chkSuspended->SetDataField(QStringLiteral("SUSPENDED"));
    chkSuspended->SetValueChecked(QStringLiteral("1"));
    chkSuspended->SetValueUnchecked(QStringLiteral("0"));
    btnNext = new QPushButton(QStringLiteral("Nex&t"), Panel1);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setAutoDefault(false);
    if (auto* buttons = qobject_cast<QHBoxLayout*>(Panel1->layout()))
        buttons->insertWidget(buttons->indexOf(btnOK), btnNext);
    else
        btnNext->setGeometry(btnOK->x() - 90, btnOK->y(), 84, btnOK->height());
    btnNext->setVisible(Module()->DataSet()->State() == TDataSetState::dsInsert);
    connect(btnNext, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnNextClick(); }); });
    // The control number is ignored, as the warehouse module asks for the focus only for its name.
    dmWarehouse()->OnFocusedCtrl = [this](QObject*, int) { FocusControl(editName); };
}

void TfrmWarehouse::btnNextClick()
{
    // A save that fails keeps the entered record on screen.
    if (!SaveData())
        return;
    // Loading -1 begins a new record, after which the caption has to be worked out again from the
    // now empty name.
    Module()->LoadRecord(-1);
    btnNext->setVisible(true);
    UpdateCaption();
    FocusControl(editName);
}

QString TfrmWarehouse::NewCaption() const
{
    return ProjectResourceString::SNew_WareHs.Text();
}

QString TfrmWarehouse::CaptionText() const
{
    // The caption may be asked for before the module exists or its data is open; both cases give
    // the caption of a new warehouse.
    const QString name = Module() && Module()->DataSet()->Active() ? Module()->DataSet()->FieldByName(QStringLiteral("NAME"))->AsString().trimmed() : QString();
    if (name.isEmpty())
        return NewCaption();
    return ProjectResourceString::STR_WAREHOUSE.Text() + QLatin1Char(' ') + name;
}

void TfrmWarehouse::NotifyOwnerOnClose(bool savedByOK)
{
    // Closing without OK is reported as a cancel. Saves need no message here, as the module itself
    // notifies the owner of them.
    if (!savedByOK)
        PostCancelToOwner();
}

QWidget* TfrmWarehouse::FirstControl() const
{
    return editName;
}
