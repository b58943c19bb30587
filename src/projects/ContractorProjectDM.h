#pragma once
// The project data module of the project card: one project of the table PROJECT of its kind
// (0 a general project, 1 a contractor project), opened by key (-1 a new one), saved, walked
// to the next or previous project of its kind and deleted with every row that belongs to it.
// It shares the save, delete, numbering and tree path of the simple-project module: the
// parent rules, the header split of a parent that carries postings, the subtree locks and the
// nested-set bounds, the budget months outside the project's dates and the budget totals.
//
// A save whose commit fails is rolled back, reported, and the row stays as it was typed.

#include "projects/ProjectDM.h"

class TdmContractorProject : public TdmProject {
public:
    // typeOfProject: the kind of project created and offered as parent (0 general, 1 contractor).
    TdmContractorProject(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int projectID, int userID,
                         int typeOfProject);

    // Binds and opens the project the module was created for.
    void SetupDataSets();
    // Opens another project (-1 a new one).
    void OpenProject(int id);

    // The number the project is saved under (the row's number).
    QString ProjectNo() const;
    // Puts the row into edit when the value differs, then stores it.
    void SetProjectNo(const QString& value);
    // The row into edit unless it is inserted or edited already.
    void EnsureProjectEdit() { EditProject(); }
    bool HasSubProjects();
    // The open project is a new one.
    bool IsNew() const;
    int TypeOfProject() const { return FTypeOfProject; }

    // The saves of the card; commit matters only in a caller's transaction (the module's own
    // transaction is committed by every save).
    void SaveData(bool commit);
    // Needs the create right.
    void SaveAndNew(bool commit);
    // The next, respectively the previous project of the module's kind by key; past the last
    // one a new project when the user may create one.
    void SaveAndNext(bool commit);
    void SaveAndPrevious(bool commit);
    void SaveAndReload(bool commit);

    // After each opening of the project.
    TDMNotifyEvent OnAfterOpenProject;
    // The finished flag changed (the percent complete or the flag itself).
    TDMNotifyEvent OnCheckedFinished;
    // After an opening: the number to show.
    TDMNotifyEvent OnSetProjectNo;
    // The caption of the card.
    TSetCaptionForm OnSetCaptionForm;
    // A yes/no question; true goes on.
    std::function<bool(QObject* sender, const QString& question)> OnGetToContinue;

    // The caption: "New Project", or "Project" with the number.
    QString Caption() const;

protected:
    void DefineFields() override;
    void SetNewRecordDefaults() override;

private:
    // A new project left as it was opened.
    bool Untouched() const;
    int FTypeOfProject;
};
