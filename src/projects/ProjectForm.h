#pragma once
// The project card ("Project"): one general project with its number, name, description,
// contact and manager, dates, percent complete and finished flag, linked customer, suspended
// switch and parent project. It works through the project data module of kind 0, so that
// every project shares one save, delete, numbering and tree path; Budget and Opening Bal.
// save the project first and open its budget and its opening balance. A parent project (one
// with sub-projects) has neither and says so in the caption.

#include "ui/MasterRecordForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class TDBCheckBox;
class TDBDateEdit;
class TDBEdit;
class TDBMemo;
class TdmContractorProject;
class TfrmProjectSearch;
class TfrmSearchPerson;

class TfrmProject : public TfrmMasterRecord {
    Q_OBJECT
public:
    TfrmProject(QWidget* owner, TIBDatabase* database, int projectID, int userID, HWND ownerHandle, int ownerMessage);

    TDBCheckBox* cbSub = nullptr;
    TDBEdit* cedtSub = nullptr;
    QPushButton* btnSubProject = nullptr;
    TDBEdit* edtSubProject = nullptr;
    TDBCheckBox* cbSuspended = nullptr;
    QLineEdit* edtProjectNo = nullptr;
    TDBEdit* edtProjectName = nullptr;
    TDBMemo* edtDescription = nullptr;
    TDBEdit* edtContact = nullptr;
    TDBEdit* edtManager = nullptr;
    TDBDateEdit* edtStart = nullptr;
    TDBDateEdit* edtFinished = nullptr;
    TDBEdit* edtComplete = nullptr;
    QCheckBox* cbFinished = nullptr;
    QLineEdit* cedtCustomer = nullptr;
    QPushButton* btnCustomer = nullptr;
    TDBEdit* edtCustomer = nullptr;
    QPushButton* Button1 = nullptr;   // opening balance
    QPushButton* btnBudget = nullptr;
    QPushButton* btnNext = nullptr;   // save and new

    TdmContractorProject* dmProject() const;

    void btnNextClick();
    void btnBudgetClick();
    void Button1Click();
    void btnSubProjectClick();
    void btnCustomerClick();
    // The searches made for the parent and the customer: a test answers them.
    std::function<TModalResult(TfrmProjectSearch& search)> OnRunProjectSearch;
    std::function<TModalResult(TfrmSearchPerson& search)> OnRunPersonSearch;
    // What the card asks (yes/no); a test answers it.
    std::function<bool(const QString& question)> OnAsk;
    void UpdateEditColors() override;

protected:
    TMasterRecordDM* CreateModule() override;
    void BuildControls() override;
    QString NewCaption() const override;
    QString CaptionText() const override;
    QWidget* FirstControl() const override;
    bool SaveData() override;
    void NotifyOwnerOnClose(bool savedByOK) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ProjectOpened();
    void ShowParent(bool shown);
    void CustomerExit();
    void ProjectNoExit();
    void EnableButtons(bool enabled);
    // Saves an edited or new project and reopens it (before its budget or opening balance).
    bool SaveAndReload();
    QString FProjectNoOnEnter;
    bool FParentProject = false;
};

// Registers the card under its form class name for the project pages.
void RegisterProjectForms();
