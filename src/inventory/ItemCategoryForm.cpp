/*
 * Shows one category's name on a card whose data comes from the TdmItemCategory that CreateModule
 * makes. The base form keeps that module, and dmItemCategory() casts it back, which holds as long
 * as CreateModule returns this type.
 */
#include "inventory/ItemCategoryForm.h"

#include "core/ProjectResourceString.h"
#include "data/IBCustomDataSet.h"
#include "inventory/ItemCategoryDM.h"
#include "vcl/DBCtrls.h"

#include <QtWidgets/QLabel>

TfrmItemCategory::TfrmItemCategory(QWidget* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage,
                                   int recordID, int userID)
    : TfrmMasterRecord(owner, database, ownerHandle, ownerMessage, recordID, userID)
{
    setObjectName(QStringLiteral("frmItemCategory"));
    SetCaption(QStringLiteral("Item Category"));
}

TdmItemCategory* TfrmItemCategory::dmItemCategory() const
{
    return static_cast<TdmItemCategory*>(Module());
}

TMasterRecordDM* TfrmItemCategory::CreateModule()
{
    // Mode 0 asks for a single record; the null transaction means that the card passes none of its
    // own.
    return new TdmItemCategory(this, Database(), nullptr, OwnerHandle(), OwnerMessage(), RecordID(), 0, UserID());
}

void TfrmItemCategory::BuildControls()
{
    lblName = AddLabel(QStringLiteral("lblName"), QStringLiteral("Name:"), 16, 24, 60);
    edtCategoryName = AddEdit(QStringLiteral("edtCategoryName"), QStringLiteral("NAME"), 90, 24, 300);
    edtCategoryName->setMaxLength(60);
    lblName->setBuddy(edtCategoryName);
    // The control number is ignored, since the name is the one field that a refused check can
    // point to.
    dmItemCategory()->OnFocusedCtrl = [this](QObject*, int) { FocusControl(edtCategoryName); };
}

QString TfrmItemCategory::NewCaption() const
{
    return ProjectResourceString::STRNEW_ITEMCATEG.Text();
}

QString TfrmItemCategory::CaptionText() const
{
    // Both the module and an open data set are needed to read the name; otherwise the caption is
    // that of a new category.
    const QString name = Module() && Module()->DataSet()->Active() ? Module()->DataSet()->FieldByName(QStringLiteral("NAME"))->AsString().trimmed() : QString();
    if (name.isEmpty())
        return NewCaption();
    return ProjectResourceString::STR_ITEMCATEGORY.Text() + QLatin1Char(' ') + name;
}

void TfrmItemCategory::NotifyOwnerOnClose(bool savedByOK)
{
    if (!savedByOK)
        PostCancelToOwner();
}

QWidget* TfrmItemCategory::FirstControl() const
{
    return edtCategoryName;
}
