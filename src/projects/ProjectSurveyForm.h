#pragma once
// The survey window: the contractor project (by its number or from its list), the survey's
// number, date, surveyor and description over the job lines of the project's RAB, where the clerk
// types the cumulative quantity done or its percentage, or ticks a job complete; the project's
// progress follows under the lines. The list window shows the surveys a filter passes.

#include "inventory/AdjustmentEntryForm.h"
#include "projects/ProjectListSort.h"
#include "ui/AnchestorForm.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TDateEdit;
class TIBDatabase;
class TdmProjectSurvey;
class TLanguageForm;

class TfrmProjectSurvey : public TfrmAdjustmentEntry {
    Q_OBJECT
public:
    TfrmProjectSurvey(QWidget* owner, TIBDatabase* database, int surveyID, int projectID, int userID);
    ~TfrmProjectSurvey() override;

    TdmProjectSurvey& Module() { return *FModule; }

    QLineEdit* edtProjectNo = nullptr;
    QComboBox* cboProject = nullptr;
    QLineEdit* editSurveyNo = nullptr;
    TDateEdit* edtSurveyDate = nullptr;
    QLineEdit* edtSurveyor = nullptr;
    QPlainTextEdit* edtDescription = nullptr;
    QComboBox* cboHeader = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QLabel* lblProgress = nullptr;

    enum Column { ColJobNo, ColDescription, ColQuantity, ColJobUnit, ColOtherProgress, ColProgress, ColStatus, ColProgressPc,
                  Columns };

    bool Save();
    void Print();
    // "Go To": the first line under the header of the line number.
    void GoToHeader(int lineNo);
    // A click (or a blank) in the Complete column of a row.
    void ToggleRow(int row);

protected:
    bool HasUnsavedWork() override;
    bool SaveEntry() override { return Save(); }
    void FormShow(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void FillProjects();
    void FillHeaders();
    void ShowHeader() override;
    void ShowLines();
    void ShowProgress();
    void LineChanged(int row, int column);
    bool CommitOpenEditor() override;
    void TakeHeader() override;

    std::unique_ptr<TdmProjectSurvey> FModule;
    TIBDatabase* FDatabase = nullptr;
    int FUserID = 0;
    int FHeadersOf = -1;
};

// The list of surveys: those of a date range and one project (or all), opened with Edit or a
// double click, new ones with New, deleted whole, printed; the find box goes to a survey by the
// start of its number.
class TfrmProjectSurveys : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmProjectSurveys(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmProjectSurveys() override;

    TdmProjectSurvey& Module() { return *FModule; }

    QComboBox* cboProject = nullptr;
    QCheckBox* chkDate = nullptr;
    TDateEdit* edtStartDate = nullptr;
    TDateEdit* edtEndDate = nullptr;
    QLineEdit* edtFindCode = nullptr;
    QTableWidget* DBGrid = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    // Shows or hides the filter panel.
    QPushButton* btnFilter = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnPrint = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    void Reload();
    void EditCurrent();
    void DeleteCurrent();
    void Print();
    // Goes to the first survey whose number starts with the text (any case); false for none.
    bool FindSurvey(const QString& text);
    // Opens a survey (its ID; -1 a new one). The entry window by default.
    std::function<void(int id)> OpenDocument;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // "<All>" and every contractor project, the one chosen kept.
    void FillProjects();
    void ShowRows();
    std::unique_ptr<TdmProjectSurvey> FModule;
    TIBDatabase* FDatabase = nullptr;
    int FUserID = 0;
    QString FFindHint;

public:
    // The list's sort (by its column titles and the pop-up menu).
    TProjectListSort Sort;
};

void RegisterProjectSurveyForms();
