#pragma once
// The department card: number, name, description, contact, the suspended switch and the parent
// department ("Su&b Dept." with the parent's number). Save && New keeps the window for the next
// department; Save && Close closes it.

#include "ui/MasterRecordForm.h"

class QCheckBox;
class QLabel;
class TDBCheckBox;
class TDBEdit;
class TdmDepartment;
class TfrmDepartment;

class TfrmDept : public TfrmMasterRecord {
    Q_OBJECT
public:
    TfrmDept(QWidget* owner, TIBDatabase* database, int recordID, int userID, HWND ownerHandle, int ownerMessage);

    QPushButton* btnSaveNew = nullptr;
    QPushButton* btnOB = nullptr;
    QPushButton* btnBudget = nullptr;
    TDBEdit* editDeptNo = nullptr;
    TDBEdit* editDeptName = nullptr;
    TDBEdit* editDescription = nullptr;
    TDBEdit* editContactName = nullptr;
    TDBCheckBox* chkSuspended = nullptr;
    TDBCheckBox* cbSubDept = nullptr;
    QLabel* lblOf = nullptr;
    TDBEdit* editSubDeptNo = nullptr;
    QPushButton* btnSubDept = nullptr;
    TdmDepartment* dmDepartment() const;

    void btnSaveNewClick();
    // Save, then the department's opening balance, respectively its budget, through their pages.
    void btnOBClick();
    void btnBudgetClick();
    // The department search over the departments that may be the parent; OK takes the choice.
    void btnSubDeptClick();
    // Made for each search: a test answers it.
    std::function<TModalResult(TfrmDepartment& search)> OnRunSearch;
    void WndProc(const TMessageEvent& message) override;
    // The period text the budget window answers (message 2061), handed to its next call.
    QString BudgetPeriod;
    void UpdateEditColors() override;

protected:
    TMasterRecordDM* CreateModule() override;
    void BuildControls() override;
    QString NewCaption() const override;
    QString CaptionText() const override;
    QWidget* FirstControl() const override;
    bool SaveData() override;
    void NotifyOwnerOnClose(bool savedByOK) override;

private:
    void CheckRecord();
    void ShowParent(bool shown);
    void EnableButtons(bool enabled);
    bool FParentDepartment = false;
};
