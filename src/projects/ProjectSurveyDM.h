#pragma once
// Project surveys (PROJECTSURVEY): how far the work of a running contractor project has come at
// a date. For every job line of the project's RAB the survey holds the cumulative quantity done
// (PROJECTSURVEYDET, one row per job whose progress goes beyond what the other surveys up to
// that date recorded), or the job marked complete; the percentage per job and the project's
// progress as a share of its contract value follow. A survey posts nothing; while it is changed
// its row and its project's row are held, so two clerks cannot survey one project at once. The
// save runs in a savepoint: a failure on the way, or a refused commit, stores nothing and the
// survey stays as typed.

#include "projects/ProjectDocumentSession.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <functional>
#include <vector>

class TIBDatabase;
class TIBTransaction;

struct TSurveyJobLine {
    int ProjectJobId = 0;
    int LineNo = 0;
    QString JobNo;
    QString Description;
    Currency Quantity;        // |QUANTITY| of the job; 0 on header lines
    QString JobUnit;
    int LineType = 0;         // 0 header, 1 job
    Currency Progress;        // this survey's cumulative quantity (0: none)
    Currency OtherProgress;   // what the other surveys up to the date recorded
    Currency UnitPrice;       // the price of the whole job line
    // Progress when not 0, else OtherProgress.
    Currency EffectiveProgress() const;
    bool Complete() const { return LineType != 0 && EffectiveProgress() >= Quantity; }
    // 0 to 100.
    Currency ProgressPc() const;
    // The share of the line's price the effective progress stands for (the whole price of a
    // line without quantity), at four decimals.
    Currency ProgressValue() const;
};

struct TSurveyListRow {
    int ID = 0;
    QString SurveyNo;
    TDateTime SurveyDate;
    QString Surveyor;
    QString ProjectNo;
    QString Description;
};

class TFilterSurvey {
public:
    TFilterSurvey();
    bool UseDate = true;
    TDateTime StartDate, EndDate;
    int ProjectId = -1;
    QString ProjectName;
    QString GetWhereClause(QVariantList& values) const;
};

class TdmProjectSurvey : public TProjectDocumentSession {
public:
    TdmProjectSurvey(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int id, int projectID, int userID,
                     bool listMode);
    ~TdmProjectSurvey() override;

    void ConnectDatabase();
    void OpenSurvey(int id);

    void BeginEdit() override;
    void SetSurveyNo(const QString& text);
    void SetSurveyDate(TDateTime d);
    void SetSurveyor(const QString& text);
    void SetDescription(const QString& text);
    // The contractor project by its number; refused for a general or finished project, while
    // the survey holds progress, and while another clerk holds the project.
    void SetProjectNo(const QString& projectNo);
    void SetProjectID(int projectID);

    // The cumulative quantity done of a job line; its percentage (0 to 100) instead.
    void SetLineProgress(int row, Currency progress);
    void SetLineProgressPc(int row, Currency percent);
    // The Complete mark: an incomplete line takes its whole quantity, a complete one goes back
    // to what the other surveys recorded.
    void ToggleComplete(int row);

    // The project's progress as a share of its contract value (a contract of 0 counts as 1).
    Currency ProgressValue() const;
    Currency ProjectProgressPercent() const;

    bool SaveData(bool commit);
    void SaveAndNew(bool commit);
    void SaveAndNext(bool commit);
    void SaveAndPrevious(bool commit);
    void SaveAndReload(bool commit);
    void DeleteSurvey(bool commit);

    int SurveyID() const { return FId; }
    bool IsNew() const { return FIsNew; }
    bool Modified() const { return FModified; }
    QString SurveyNo() const { return FSurveyNo; }
    QString NumberText;
    TDateTime SurveyDate;
    QString Surveyor;
    QString Description;
    QString ProjectNo;
    Currency ContractAmount;
    std::vector<TSurveyJobLine> Lines;
    std::vector<TSurveyListRow> ListRows;
    TFilterSurvey Filter;

    std::function<void(const QString&)> OnSetCaptionForm;
    std::function<void()> OnSetSurveyNo;
    std::function<void()> OnSetFocusSurveyNo;
    // The number proposed to a new survey was taken by another clerk: true takes newNumber.
    std::function<bool(const QString& oldNumber, const QString& newNumber)> OnConfirmNumberChange;
    std::function<void(Currency)> OnSetProgress;
    // A project was added, changed or ended: the projects a survey may take are to be read again.
    std::function<void()> OnProjectsChanged;
    std::function<void()> OnPlaySound;
    // For tests: runs inside the save after its last write, before the savepoint is kept.
    std::function<void()> OnBeforeKeep;

private:
    void Caption();
    void FollowSurveyEvents();
    void LoadProjectData();
    void LoadLastProgress();
    QString ProjectHeldMessage() const override;
    void CheckNoStoredDetail();
    void CheckProject(int projectID, const QString& typed, bool byNumber);
    TSurveyJobLine& JobLine(int row);
    void NotifyProgress();

    QString FSurveyNo;
    QString FNumberAtOpen;
    // The number a new survey proposed when it was opened.
    QString FProposedNo;
    QString FDescriptionAtOpen;
    bool FHasStoredDetail = false;
    // The survey's date was found in an open period when a new survey took its first job line.
    bool FDateChecked = false;
};
