/*
 * Declares a master-record window that overrides its base's hooks for the data module, the
 * controls, the caption and the first focus. The controls are public raw pointers that start null,
 * so nothing may use them before they are created.
 */
#pragma once
// The commission-range card: the rule reads as a sentence of edits and choice boxes.

#include "ui/MasterRecordForm.h"

#include <array>

class QLabel;
class TDBEdit;
class TDBLookupComboBox;
class TdmComission;

class TfrmComission : public TfrmMasterRecord {
    Q_OBJECT
public:
    TfrmComission(QWidget* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage, int recordID, int userID);
    ~TfrmComission() override;

    TDBEdit* editCode = nullptr;
    TDBLookupComboBox* cboCalcFrom = nullptr;
    TDBLookupComboBox* cboCalcFromOf = nullptr;
    TDBLookupComboBox* cboSelect = nullptr;
    TDBEdit* editFromAmount = nullptr;
    QLabel* lblTo = nullptr;
    TDBEdit* editToAmount = nullptr;
    TDBLookupComboBox* cboComType = nullptr;
    TDBEdit* editCommission = nullptr;
    QLabel* lblPersen = nullptr;
    TDBLookupComboBox* cboGetPer = nullptr;
    TdmComission* dmComission() const;

    void FormShow(QObject* sender) override;

protected:
    TMasterRecordDM* CreateModule() override;
    void BuildControls() override;
    QString NewCaption() const override;
    QWidget* FirstControl() const override;

private:
    void CheckRecord();
    // Owned by the form, with as many slots as there are lookup boxes above.
    std::array<std::unique_ptr<TDataSource>, 5> FListSources;
};
