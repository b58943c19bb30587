#pragma once
// The payment-terms card.

#include "ui/MasterRecordForm.h"

class QLabel;
class TDBCheckBox;
class TDBEdit;
class TDBMemo;
class TdmTerm;

class TfrmTerm : public TfrmMasterRecord {
    Q_OBJECT
public:
    TfrmTerm(QWidget* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage, int recordID, int userID);
    ~TfrmTerm() override;

    TDBEdit* editNetDays = nullptr;
    TDBEdit* editDiscDays = nullptr;
    TDBEdit* editDiscPC = nullptr;
    TDBCheckBox* chkCOD = nullptr;
    TDBMemo* memoTermMemo = nullptr;
    TdmTerm* dmTerm() const;

protected:
    TMasterRecordDM* CreateModule() override;
    void BuildControls() override;
    QString NewCaption() const override;
    QWidget* FirstControl() const override;
    bool SaveData() override;
    void NotifyOwnerOnClose(bool savedByOK) override;
    // While the card is the active window the program's decimal separator is the point; the
    // separator it had comes back when the card is left or closed.
    void changeEvent(QEvent* event) override;

private:
    void RestoreDecimalSeparator();
    QChar FSavedDecimalSeparator;
    bool FSeparatorSwitched = false;
};
