/*
 * Builds the one-field card on top of TdmWpaCategory. CreateModule makes the module with the
 * owner's handle and message, BuildControls ties the module's focus requests to the name box, and
 * the caption follows the dataset's state.
 */
#include "projects/WpaCategoryForm.h"

#include "core/ProjectResourceString.h"
#include "data/IBCustomDataSet.h"
#include "projects/WpaCategoryDM.h"
#include "vcl/DBCtrls.h"

#include <QtWidgets/QLabel>

TfrmWpaCategory::TfrmWpaCategory(QWidget* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage, int categoryID,
                                 int userID)
    : TfrmMasterRecord(owner, database, ownerHandle, ownerMessage, categoryID, userID)
{
    setObjectName(QStringLiteral("frmWpaCategory"));
    SetCaption(ProjectResourceString::STR_WPACATEGORY.Text());
}

// The unchecked cast holds because CreateModule makes no other type; BuildControls dereferences
// the result, so the module must exist by then.
TdmWpaCategory* TfrmWpaCategory::dmWpaCategory() const { return static_cast<TdmWpaCategory*>(Module()); }

TMasterRecordDM* TfrmWpaCategory::CreateModule()
{
    return new TdmWpaCategory(this, Database(), nullptr, OwnerHandle(), OwnerMessage(), RecordID(), 0);
}

void TfrmWpaCategory::BuildControls()
{
    Label1 = AddLabel(QStringLiteral("Label1"), QStringLiteral("Name:"), 16, 24, 60);
    edtCategoryName = AddEdit(QStringLiteral("edtCategoryName"), QStringLiteral("NAME"), 90, 24, 270);
    // Same limit as the width of the module's NAME field.
    edtCategoryName->setMaxLength(60);
    // The control number is ignored, since the name is the only box to focus.
    dmWpaCategory()->OnFocusedCtrl = [this](QObject*, int) { FocusControl(edtCategoryName); };
}

QString TfrmWpaCategory::NewCaption() const { return ProjectResourceString::STRNEW_WPACATEGORY.Text(); }

QString TfrmWpaCategory::CaptionText() const
{
    const TMasterRecordDM* m = Module();
    // No module, a closed dataset or a record being inserted gives the new caption, so NAME is
    // read below only from an open dataset.
    if (!m || !m->DataSet()->Active() || m->DataSet()->State() == TDataSetState::dsInsert)
        return NewCaption();
    return ProjectResourceString::STR_WPACATEGORY.Text() + QLatin1Char(' ') + m->DataSet()->FieldByName(QStringLiteral("NAME"))->AsString();
}

QWidget* TfrmWpaCategory::FirstControl() const { return edtCategoryName; }

// Sends nothing, however the card was closed.
void TfrmWpaCategory::NotifyOwnerOnClose(bool /*savedByOK*/) {}
