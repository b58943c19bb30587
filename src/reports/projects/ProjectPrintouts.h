#pragma once
// The printouts of the contractor-project windows: each narrows itself to the document the
// window hands over (the project number, or the document's own number) and needs the right the
// window's document asks for.
//
// - TNvxReportRAB, TNvxReportRABIntern, TNvxReportAddendum: the priced bill of jobs of a project
//   over its job view (kinds 0, 2 and 1), with the project's totals under it.
// - TNvxReportRABSummary: the top-level jobs with the project's totals.
// - TNvxReportProjectPayment: the billing terms with the invoices that bill each term.
// - TNvxReportBudgetQuantity: the budget lines (materials, then costs) of the projects.
// - TNvxReportProjectStdCost: one labour cost adjustment with its cost lines.

#include "reports/projects/NvxReportProject.h"

#include <utility>

class TNvxReportRAB : public TNvxReportViewJob {
    NVX_REPORT_CLASS(TNvxReportRAB)
public:
    static QString GetReportTitle();
    void DefineReport() override;

    // The steps of the definition, in the order DefineReport calls them.
    virtual int GetJobViewKind() const { return 0; }
    virtual void AddRelatedTables();
    virtual void AddJobColumns();
    virtual void AddPriceColumns();
    virtual void AddProjectGroup();
    virtual void AddTotalFooterLines();
    virtual void AddProjectAmountLine();
    virtual void AddGroupResetScript();
    virtual void AddJobViewGroup();
    virtual void AddReportVariables();

    // "Report.Variables['<name>']".
    static QString VariableRef(const QString& name);
    // The column added last adds the expression to the variable on job rows and prints the
    // variable as its group total.
    void AddRunningTotal(const QString& variable, const QString& expression);
    void AddRunningTotalOfColumn(const QString& variable);

protected:
    // A computed column with its title and value.
    TRptNode AddCustomColumn(int n, bool visible, const QString& title, const QString& value);
    // One footer line under the total added last: a label cell and a value cell.
    void AddFooterLine(const QString& labelColumn, const QString& labelScript, const QString& valueColumn);
    void AddLabelFooterLine(const QString& labelColumn, const QString& label, const QString& valueColumn);
    void AddGroupScriptLine(const QString& line);
};

class TNvxReportRABIntern : public TNvxReportRAB {
    NVX_REPORT_CLASS(TNvxReportRABIntern)
public:
    static QString GetReportTitle();
    int GetJobViewKind() const override { return 2; }
    void AddJobColumns() override;
    void AddPriceColumns() override;
    void AddProjectGroup() override;
    void AddProjectAmountLine() override;
    void AddGroupResetScript() override;
    void AddReportVariables() override;
};

class TNvxReportAddendum : public TNvxReportRAB {
    NVX_REPORT_CLASS(TNvxReportAddendum)
public:
    static QString GetReportTitle();
    int GetJobViewKind() const override { return 1; }
    void AddTotalFooterLines() override;
};

class TNvxReportRABSummary : public TNvxReportProjectFiltered {
    NVX_REPORT_CLASS(TNvxReportRABSummary)
public:
    static QString GetReportTitle();
    void DefineReport() override;
};

class TNvxReportProjectPayment : public TNvxReportProjectFiltered {
    NVX_REPORT_CLASS(TNvxReportProjectPayment)
public:
    static QString GetReportTitle();
    void DefineReport() override;
};

class TNvxReportBudgetQuantity : public TNvxReportProjectFiltered {
    NVX_REPORT_CLASS(TNvxReportBudgetQuantity)
public:
    static QString GetReportTitle();
    void DefineReport() override;
};

class TNvxReportProjectStdCost : public TNvxReportProjectFiltered {
    NVX_REPORT_CLASS(TNvxReportProjectStdCost)
public:
    static QString GetReportTitle();
    bool HasViewRight() const override;
    QString GetFilterColumn() const override { return QStringLiteral("PROJECTSTANDARDCOST.STANDARDNO"); }
    void DefineReport() override;
};

// One survey: its header, and under it the surveyed project's jobs in the job view with their
// quantity, what the other surveys recorded and what this one records.
class TNvxReportProjectSurvey : public TNvxReportViewJob {
    NVX_REPORT_CLASS(TNvxReportProjectSurvey)
public:
    static QString GetReportTitle();
    bool HasViewRight() const override;
    QString GetFilterColumn() const override { return QStringLiteral("PROJECTSURVEY.SURVEYNO"); }
    void DefineReport() override;
};

// One material-in-use document: its materials and costs under its header.
class TNvxReportMatInUsed : public TNvxReportProjectFiltered {
    NVX_REPORT_CLASS(TNvxReportMatInUsed)
public:
    static QString GetReportTitle();
    bool HasViewRight() const override;
    QString GetFilterColumn() const override { return QStringLiteral("MATINUSED.USEDNO"); }
    void DefineReport() override;
};

// One work price analysis: its lines by kind with their cost and price totals.
class TNvxReportWorkPriceAnalysis : public TNvxReportProjectFiltered {
    NVX_REPORT_CLASS(TNvxReportWorkPriceAnalysis)
public:
    static QString GetReportTitle();
    bool HasViewRight() const override;
    QString GetFilterColumn() const override { return QStringLiteral("PROJECTPRICEANALYSIS.ANALYSISNO"); }
    void SetFilterText(const QString& text) override { TNvxReportProjectFiltered::SetFilterText(text); }
    void DefineReport() override;
    // The total cost and total price of the group added last.
    void AddAnalysisTotals();
};

// The budget plan of one project's RAB: each job followed by its materials and costs with the
// job's factors applied, the job's columns and the detail kind printed on the first row of their
// block only; a subtotal per kind and a total per job.
class TNvxReportRABwithMaterial : public TNvxReportProjectFiltered {
    NVX_REPORT_CLASS(TNvxReportRABwithMaterial)
public:
    static QString GetReportTitle();
    void DefineReport() override;
};

// The same listing over the contractor projects of the report index at the projects' budget
// costs, with the project filter of the report-format dialog.
class TNvxReportRAP : public TNvxReportByProject_Filter {
    NVX_REPORT_CLASS(TNvxReportRAP)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// The items of a contractor project's material budget with their last cost and, for every job
// picked in the report options, a pair of columns: the quantity the job takes and its total at
// the last cost. The job columns are made anew each time the query is prepared.
class TNvxReportBudgetByJob : public TNvxReportByProject_Filter {
    NVX_REPORT_CLASS(TNvxReportBudgetByJob)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    // The two column titles' parts of a job's name: the whole of a short name in both, the two
    // halves of a longer one, characters 1 to 30 and 31 to 90 of a long one.
    static std::pair<QString, QString> SplitJobName(const QString& name);

private:
    // The last-cost procedure's arguments with the company's costing method of now.
    static QString LastCostJoin();
};

// The quantity and cost control of the projects' budget lines against what was requested,
// ordered, received, invoiced and used; the project-control window prints one of the three
// variants by its "Show" choice.
class TNvxReportProjectControl : public TNvxReportProjectFiltered {
    NVX_REPORT_CLASS(TNvxReportProjectControl)
public:
    static QString GetReportTitle();
    bool HasViewRight() const override;
    void DefineReport() override;
    // The fourteen totals of the group added last.
    void AddControlTotals();
};

class TNvxReportProjectControl_Preview : public TNvxReportProjectControl {
    NVX_REPORT_CLASS(TNvxReportProjectControl_Preview)
public:
    void DefineReport() override;
    // The variants say which columns they show and hide; the common base (never registered)
    // changes none.
    virtual bool ShowsColumn(const QString&) const { return false; }
    virtual bool HidesColumn(const QString&) const { return false; }
    static bool IsCostColumn(const QString& name);
    static bool IsQtyColumn(const QString& name);
};

class TNvxReportProjectControl_Qty : public TNvxReportProjectControl_Preview {
    NVX_REPORT_CLASS(TNvxReportProjectControl_Qty)
public:
    bool ShowsColumn(const QString& name) const override { return IsQtyColumn(name); }
    bool HidesColumn(const QString& name) const override { return IsCostColumn(name); }
};

class TNvxReportProjectControl_Cost : public TNvxReportProjectControl_Preview {
    NVX_REPORT_CLASS(TNvxReportProjectControl_Cost)
public:
    bool ShowsColumn(const QString& name) const override { return IsCostColumn(name); }
    bool HidesColumn(const QString& name) const override { return IsQtyColumn(name); }
};

class TNvxReportProjectControl_QtyCost : public TNvxReportProjectControl_Preview {
    NVX_REPORT_CLASS(TNvxReportProjectControl_QtyCost)
public:
    bool ShowsColumn(const QString& name) const override { return IsCostColumn(name) || IsQtyColumn(name); }
    bool HidesColumn(const QString&) const override { return false; }
};

// A project at a glance as of today under its header: contract, amounts, budget, progress,
// billed and used; the lines' names in the program's language.
class TNvxReportProjectOverview : public TNvxReportProjectFiltered {
    NVX_REPORT_CLASS(TNvxReportProjectOverview)
public:
    static QString GetReportTitle();
    void DefineReport() override;
};

// The survey progress and the RAB progress of a project's jobs against the survey dates, as a
// line chart; the dates of the period labels are the report's own, bound when it runs.
class TNvxReportProjectProgress : public TNvxReportProject {
    NVX_REPORT_CLASS(TNvxReportProjectProgress)
public:
    static int GetIndexGroup() { return -1; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    QString GetFilterColumn() const override { return QStringLiteral("PROJECT.PROJECTNO"); }
    void SetFilterText(const QString& text) override;
    void DefineReport() override;
};

// The project's header block of the printouts: number, name, type, state, location, manager,
// contract, work order and dates, as the columns of the group added last.
void AddProjectHeaderColumns(const TRptNode& group);
