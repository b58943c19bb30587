#pragma once
// The ending window: the date, the contractor project (by its number or from the list of the
// unfinished ones) and a remark; choosing the project shows in red what is left unbilled of its
// contract and what its work-in-process account still holds. OK saves the ending (the project
// then counts as finished). The list window shows the endings of a date range.

#include "ui/AnchestorForm.h"
#include "projects/ProjectListSort.h"
#include "ui/NvActivitiesForm.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TDateEdit;
class TIBDatabase;
class TdmProjectEnding;
class TLanguageForm;

class TfrmProjectEnding : public TfrmActivity {
    Q_OBJECT
public:
    TfrmProjectEnding(QWidget* owner, TIBDatabase* database, int endingID, int projectID, int userID);
    ~TfrmProjectEnding() override;

    TdmProjectEnding& Module() { return *FModule; }

    TDateEdit* edtStartDate = nullptr;
    QLineEdit* edtMasterNo = nullptr;
    QComboBox* cboMasterProject = nullptr;
    QLineEdit* edtDescription = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    bool Save();

protected:
    bool HasUnsavedWork() override;
    bool SaveEntry() override { return Save(); }
    // The boxes' text taken into the ending (as on leaving them).
    bool CommitOpenEditor() override;
    void FormShow(QObject* sender) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void FillProjects();
    void ShowHeader() override;
    void ShowWarnings(Currency outstanding, Currency pdp);
    void TakeHeader();

    std::unique_ptr<TdmProjectEnding> FModule;
    TIBDatabase* FDatabase = nullptr;
    // The project typed was refused: the Enter that handed it over stays in its box.
    bool FKeepFocus = false;
};

// The list of project endings: those of a date range, opened with Edit or a double click, new
// ones with New, deleted (the project reopened), printed.
class TfrmProjectsEnding : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmProjectsEnding(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmProjectsEnding() override;

    TdmProjectEnding& Module() { return *FModule; }

    QCheckBox* chkDate = nullptr;
    TDateEdit* edtStartDate = nullptr;
    TDateEdit* edtEndDate = nullptr;
    QTableWidget* DBGrid = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnFilter = nullptr;
    QPushButton* btnPrint = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    void Reload();
    void EditCurrent();
    void DeleteCurrent();
    void Print();
    // Opens an ending (its ID; -1 a new one) as a modal window by default.
    std::function<void(int id)> OpenDocument;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowRows();
    std::unique_ptr<TdmProjectEnding> FModule;
    TIBDatabase* FDatabase = nullptr;
    int FUserID = 0;

public:
    // The list's sort (by its column titles and the pop-up menu).
    TProjectListSort Sort;
};

void RegisterProjectEndingForms();
