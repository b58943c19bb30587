#pragma once
// The department reports of the report index (group 13): the opening balance of each department,
// the account history and the history of the departments over a period, and the budget analysis,
// detail and summary over a range of months, laid out along the department tree (parents before
// their sub-departments, sub-departments indented, a parent's closing footer after its subtree).
// Each fills a report definition; the report generator builds the statement and the pages from
// it and from the query objects of DepartmentReportObjects.h.

#include "reports/framework/NvxReport.h"

// The base of the department reports: the department report right and report-index group 13.
class TNvxReportDepartment : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportDepartment)
public:
    static int GetIndexGroup() { return 13; }
    bool HasViewRight() const override;
};

// The department reports that the department windows preview: any of the department rights.
class TNvxReportDepartmentPreview : public TNvxReportDepartment {
    NVX_REPORT_CLASS(TNvxReportDepartmentPreview)
public:
    bool HasViewRight() const override;
};

// "Department Opening Balance": the opening-balance journal of each department.
class TNvxReportDepartmentOB : public TNvxReportDepartmentPreview {
    NVX_REPORT_CLASS(TNvxReportDepartmentOB)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Department Account History": per account the ledger lines with a department in the tree of
// the departments, debit and credit totals per department and account and the account's
// beginning balance, net change and ending balance.
class TNvxReportDepartAccountHist : public TNvxReportDepartment {
    NVX_REPORT_CLASS(TNvxReportDepartAccountHist)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    // Follows the show-parent and zero-balance options of the definition being run; a definition
    // without the department number column is refused with a message.
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Department History": per department of the tree its lines of the period with its totals and
// beginning balance, net change and ending balance.
class TNvxReportDepartmentHist : public TNvxReportDepartment {
    NVX_REPORT_CLASS(TNvxReportDepartmentHist)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Department Budget Analysis": budget, actual, difference and difference in percent per
// department, budget type and account, for the months and the year to date.
class TNvxReportDeptBudgetAnalysis : public TNvxReportDepartment {
    NVX_REPORT_CLASS(TNvxReportDeptBudgetAnalysis)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Department Budget (Detail)": the budget per department, budget type and account; the project
// budget window previews it for one department.
class TNvxReportDeptBudgetDet : public TNvxReportDepartmentPreview {
    NVX_REPORT_CLASS(TNvxReportDeptBudgetDet)
public:
    static int GetIndexGroup() { return 13; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Department Budget (Summary)": budgeted revenue, cost, expense and profit (loss) per department.
class TNvxReportDeptBudgetSum : public TNvxReportDepartment {
    NVX_REPORT_CLASS(TNvxReportDeptBudgetSum)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// The report classes of the department reports in the order the report index lists them.
QStringList DepartmentReportClassNames();
