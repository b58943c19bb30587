/*
 * Declares the card on which one category's name is edited, with the data module made by an
 * override.
 */
#pragma once
// The item-category card: the category's name.

#include "ui/MasterRecordForm.h"

class QLabel;
class TDBEdit;
class TdmItemCategory;

class TfrmItemCategory : public TfrmMasterRecord {
    Q_OBJECT
public:
    TfrmItemCategory(QWidget* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage, int recordID, int userID);

    QLabel* lblName = nullptr;
    TDBEdit* edtCategoryName = nullptr;
    // Module() cast to the type CreateModule makes; it must not be used before the module exists.
    TdmItemCategory* dmItemCategory() const;

protected:
    TMasterRecordDM* CreateModule() override;
    void BuildControls() override;
    QString NewCaption() const override;
    QString CaptionText() const override;
    QWidget* FirstControl() const override;
    void NotifyOwnerOnClose(bool savedByOK) override;
};
