#pragma once
// The price-analysis category card: its name. Saved, it tells the window that asked for it the
// new category's key.

#include "ui/MasterRecordForm.h"

class QLabel;
class TDBEdit;
class TdmWpaCategory;

class TfrmWpaCategory : public TfrmMasterRecord {
    Q_OBJECT
public:
    TfrmWpaCategory(QWidget* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage, int categoryID, int userID);

    QLabel* Label1 = nullptr;
    TDBEdit* edtCategoryName = nullptr;
    TdmWpaCategory* dmWpaCategory() const;

protected:
    TMasterRecordDM* CreateModule() override;
    void BuildControls() override;
    QString NewCaption() const override;
    QString CaptionText() const override;
    QWidget* FirstControl() const override;
    void NotifyOwnerOnClose(bool savedByOK) override;
};
