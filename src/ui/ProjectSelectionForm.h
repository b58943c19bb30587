#pragma once
// The selections with which a purchase document or a project's material use takes lines from a
// contractor project: the material budget items of a project ("Project Budget Material") that
// the documents of its kind have not taken whole yet, or the jobs of a project ("Job"). They are
// the multi-row selection dialog with a project in its Search By strip: the clerk picks the
// project (or the caller fixes it), may narrow the list by number or description, ticks rows
// (Space or a click; Select All ticks the rows shown) and answers OK or Cancel; the caller's
// list receives the keys of the ticked rows: "ID;Seq" of a budget item, the ID of a job.

#include "core/ProjectJobActivities.h"
#include "ui/ItemSelectionForm.h"

class TfrmDataSelectionProjectFiltered : public TfrmDataSelection {
    Q_OBJECT
public:
    // A project given before showing is chosen at once and cannot be changed; none lists
    // nothing until the clerk chooses one.
    int ProjectID = 0;
    // Lists the rows of the project (0 lists nothing), as the clerk's choice in the strip does.
    void ChooseProject(int projectID);

protected:
    TfrmDataSelectionProjectFiltered(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction,
                                     QStringList* resultList, const char* name, const char* caption);
    // The projects the clerk may choose (ID, number, name).
    virtual QString ProjectsStatement() const = 0;
    // The rows of the project.
    virtual void ReadProjectRows(TIBSQL& q, int projectID, std::vector<TRow>& rows) = 0;
    // Another project was chosen.
    virtual void ProjectChanged() {}
    // The columns of the grid: number and description titles by their language keys, and the
    // further columns (key, English title, width, amount).
    struct TColumnText {
        const char* Key;
        const char* Title;
        int Width;
        bool Amount;
    };
    void SetColumnTexts(const TColumnText& number, const TColumnText& description, const std::vector<TColumnText>& extra);

    void ReadRows(std::vector<TRow>& rows) override;
    // The typed texts narrow the rows read (any letter case); headings stay.
    void Filter(bool byNumber) override;
    void ApplyFilterValue() override;
    void FormShow(QObject* sender) override;

private:
    void LoadProjects();
    int FProject = 0;
    bool FProjectsLoaded = false;
};

// The budget items of a project, each with what the documents of the kind have not taken of it
// yet (in the budget's unit, exact to four decimals); only items with something left are offered.
class TfrmProjectBudgetItemSelection : public TfrmDataSelectionProjectFiltered {
    Q_OBJECT
public:
    TfrmProjectBudgetItemSelection(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction,
                                   QStringList* resultList, TProjectJobDocument kind, int userID,
                                   const char* name = nullptr);

protected:
    QString ProjectsStatement() const override;
    void ReadProjectRows(TIBSQL& q, int projectID, std::vector<TRow>& rows) override;

private:
    TProjectJobDocument FKind;
    int FUserID;
};

class TfrmProjectBudgetItemPOSelection : public TfrmProjectBudgetItemSelection {
    Q_OBJECT
public:
    TfrmProjectBudgetItemPOSelection(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction,
                                     QStringList* resultList, int userID);
};

class TfrmProjectBudgetItemReqSelection : public TfrmProjectBudgetItemSelection {
    Q_OBJECT
public:
    TfrmProjectBudgetItemReqSelection(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction,
                                      QStringList* resultList, int userID);
};

class TfrmProjectBudgetItemPISelection : public TfrmProjectBudgetItemSelection {
    Q_OBJECT
public:
    TfrmProjectBudgetItemPISelection(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction,
                                     QStringList* resultList, int userID);
};

class TfrmProjectBudgetItemRISelection : public TfrmProjectBudgetItemSelection {
    Q_OBJECT
public:
    TfrmProjectBudgetItemRISelection(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction,
                                     QStringList* resultList, int userID);
};

// The jobs of a project under their headings (bold, never ticked); with ShowSubConJob also the
// jobs given to sub-contractors (painted apart). Choosing another project drops the jobs ticked.
class TfrmProjectJobSelection : public TfrmDataSelectionProjectFiltered {
    Q_OBJECT
public:
    TfrmProjectJobSelection(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, QStringList* resultList);
    bool ShowSubConJob = true;

protected:
    QString ProjectsStatement() const override;
    void ReadProjectRows(TIBSQL& q, int projectID, std::vector<TRow>& rows) override;
    void ProjectChanged() override;
};
