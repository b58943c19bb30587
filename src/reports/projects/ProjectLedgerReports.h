#pragma once
// The project reports of the ledger side, listed in the report index under the project group:
//
// - TNvxReportProjectOB: the opening balances entered for general projects, per project its
//   accounts and amounts (the opening-balance window of a project prints it too).
// - TNvxReportProjectAccountHistory: per ledger account the lines of the period that carry a
//   leaf project, closed by the beginning balance, the net change and the ending balance.
// - TNvxReportProjectSummary: one row per contractor project with its down payments, billing,
//   work in process and cost of goods as of a date.
// - TNvxReportProjectLedgerHistory: per project its ledger lines of the period with its
//   beginning balance, net change and ending balance.
// - TNvxReportProjectActCost: per cost item of a contractor project's plan, the budget against
//   what was used before the period and within it, and the estimate to complete.
// - TNvxReportProjectHeaderSpreadSheet: one header project as a profit-and-loss spreadsheet,
//   one amount column per sub-project.
// - TNvxReportProjectBudgetAnalysis, TNvxReportProjectBudgetDetail,
//   TNvxReportProjectBudgetSummary: the general budget of projects over a range of months,
//   down the project tree with every parent's subtree totals.
//
// The reports whose definition depends on the data (the spreadsheet, the budgets) adjust the
// definition about to run in PrepareRelatedTables and RemoveExcludedColumns; the generator calls
// each on a fresh object, so they read what they need in each call and keep nothing.

#include "reports/projects/NvxReportProject.h"

#include <QtCore/QString>

#include <vector>

class TNvxReportProjectOB : public TNvxReportProject {
    NVX_REPORT_CLASS(TNvxReportProjectOB)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    // The Create, the Edit or the Report right on projects.
    bool HasViewRight() const override;
    void DefineReport() override;
};

class TNvxReportProjectAccountHistory : public TNvxReportProject {
    NVX_REPORT_CLASS(TNvxReportProjectAccountHistory)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

class TNvxReportProjectSummary : public TNvxReportProject {
    NVX_REPORT_CLASS(TNvxReportProjectSummary)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

class TNvxReportProjectLedgerHistory : public TNvxReportProject {
    NVX_REPORT_CLASS(TNvxReportProjectLedgerHistory)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

class TNvxReportProjectActCost : public TNvxReportByProject_Filter {
    NVX_REPORT_CLASS(TNvxReportProjectActCost)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    // All projects: every contractor project without sub-projects; one chosen: that project.
    void PrepareRelatedTables(const TRptNode& root) override;
};

// One sub-project of the header: its id and its name (at most 60 characters).
struct TChildProject {
    int ProjectID = 0;
    QString ProjectName;
};
using TChildProjectList = std::vector<TChildProject>;

class TNvxReportProjectHeaderSpreadSheet : public TNvxReportProject {
    NVX_REPORT_CLASS(TNvxReportProjectHeaderSpreadSheet)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    // Another header chosen: tables, columns and groups rebuilt for its sub-projects.
    void PrepareRelatedTables(const TRptNode& root) override;
    // The footers' profit lines written for the sub-projects of the chosen header.
    void RemoveExcludedColumns(const TRptNode& root) override;
    // From the company's start date to today.
    void SetDefaultParamDates() override;

    // The sub-projects of the header, loaded by LoadChildProjects.
    TChildProjectList ChildProjects;

    void LoadChildProjects(int headerID);
    // The first header project (one with sub-projects, not a root) by number; -1 when none.
    static int FindFirstHeaderProject();
    static bool IsChildAmountColumn(const QString& column);
    static int ChildIndexOfColumn(const QString& column);
    // The header the definition's first related table narrows to; raises when it holds none.
    static int ProjectIdInDefinition(const TRptNode& root);
    // The sub-projects the definition's amount columns were written for, in column order.
    static std::vector<int> ChildIdsInDefinition(const TRptNode& root);
    // The ids of ChildProjects, in their order.
    std::vector<int> ChildIds() const;

    void DefineVariables(const TRptNode& root) const;
    void DefineRelatedTables(const TRptNode& root, int headerID) const;
    void DefineUsedColumns(const TRptNode& root) const;
    void DefineRowScript(const TRptNode& root) const;
    void DefineGroups(const TRptNode& root) const;
    void AddProfitResetLines(const TRptList& scripts) const;
    void AddFooterProfitLine(const TRptList& scripts, int footer, int k, int memo) const;

    // "ACCPROJECT<j>", "ACCPROJECT<j>.AMOUNT", "TotalProfit<i><j>".
    static QString ChildAlias(int j);
    static QString ChildAmountColumn(int j);
    static QString ProfitVariable(int i, int j);
    // "Report.Variables['name']" and its form inside a quoted memo text.
    static QString VariableRef(const QString& name);
    static QString QuotedVariableRef(const QString& name);

private:
    int ChildCount() const { return int(ChildProjects.size()); }
    QString ProfitLineTotalText(int k) const;
    QStringList ProfitLineScript(int k) const;
    static QStringList LabelScript();
};

// The three general budget reports share one scheme; each names its budget procedure.
class TNvxReportProjectBudgetBase : public TNvxReportProject {
    NVX_REPORT_CLASS(TNvxReportProjectBudgetBase)
public:
    // Parents shown or not: the first related table keeps or drops the parents' rows.
    void PrepareRelatedTables(const TRptNode& root) override;

protected:
    // The two tree tables and the budget procedure with its month range.
    void AddBudgetTables(const QString& procedure);
    // The tree groups (first project, indented number) and the project group.
    TRptNode AddTreeGroups(bool summary);
};

class TNvxReportProjectBudgetAnalysis : public TNvxReportProjectBudgetBase {
    NVX_REPORT_CLASS(TNvxReportProjectBudgetAnalysis)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

class TNvxReportProjectBudgetDetail : public TNvxReportProjectBudgetBase {
    NVX_REPORT_CLASS(TNvxReportProjectBudgetDetail)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    // The Create, the Edit or the Report right on projects.
    bool HasViewRight() const override;
    void DefineReport() override;
};

class TNvxReportProjectBudgetSummary : public TNvxReportProjectBudgetBase {
    NVX_REPORT_CLASS(TNvxReportProjectBudgetSummary)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};
