#pragma once
// The profit and loss with one column per project or per department, and the compare-period and
// multi-period profit and loss of one chosen project or department (under the project and
// department groups of the report index), and the balance sheet and profit and loss with one
// column per company of a consolidation and a total.

#include "reports/financial/FinancialCompareReports.h"
#include "reports/financial/FinancialReports.h"

// "Profit & Loss by Project": one column per chosen project, from the company's start to today;
// with none chosen, every project and the amounts without one.
class TNvxReportProfitLoss_ByProject : public TNvxReportProfitLoss_Standard {
    NVX_REPORT_CLASS(TNvxReportProfitLoss_ByProject)
public:
    static int GetIndexGroup() { return 12; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void SetDefaultParamDates() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Profit & Loss by Department": one column per chosen department; with none chosen, every
// department and the amounts without one.
class TNvxReportProfitLoss_ByDepartment : public TNvxReportProfitLoss_Standard {
    NVX_REPORT_CLASS(TNvxReportProfitLoss_ByDepartment)
public:
    static int GetIndexGroup() { return 13; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// The compare-period profit and loss of the project or department the clerk chooses (all when
// none), without the variance columns; the report title names the one chosen.
class TNvxReportProfitLoss_CostComparePeriod : public TNvxReportProfitLoss_ComparePeriod {
public:
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;

protected:
    explicit TNvxReportProfitLoss_CostComparePeriod(bool projects) : FProjects(projects) {}

private:
    const bool FProjects;
};

// "Profit & Loss (Compare Period) By Project".
class TNvxReportProfitLoss_ByProject_ComparePeriod : public TNvxReportProfitLoss_CostComparePeriod {
    NVX_REPORT_CLASS(TNvxReportProfitLoss_ByProject_ComparePeriod)
public:
    TNvxReportProfitLoss_ByProject_ComparePeriod() : TNvxReportProfitLoss_CostComparePeriod(true) {}
    static int GetIndexGroup() { return 12; }
    static QString GetReportTitle();
    static QString GetReportDescription();
};

// "Profit & Loss (Compare Period) By Department".
class TNvxReportProfitLoss_ByDepartment_ComparePeriod : public TNvxReportProfitLoss_CostComparePeriod {
    NVX_REPORT_CLASS(TNvxReportProfitLoss_ByDepartment_ComparePeriod)
public:
    TNvxReportProfitLoss_ByDepartment_ComparePeriod() : TNvxReportProfitLoss_CostComparePeriod(false) {}
    static int GetIndexGroup() { return 13; }
    static QString GetReportTitle();
    static QString GetReportDescription();
};

// "Profit & Loss (Multi Period) By Project": the months and their total of the multi-period
// profit and loss for the chosen project (all projects when none); the title names the project.
class TNvxReportProfitLoss_ByProject_MultiPeriod : public TNvxReportProfitLoss_MultiPeriod {
    NVX_REPORT_CLASS(TNvxReportProfitLoss_ByProject_MultiPeriod)
public:
    static int GetIndexGroup() { return 12; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Balance Sheet (Consolidation)": the balance as of the first date, one column per company.
class TNvxReportBalanceSheet_Consolidation : public TNvxReportBalanceSheet_Standard {
    NVX_REPORT_CLASS(TNvxReportBalanceSheet_Consolidation)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    void RemoveExcludedColumns(const TRptNode& root) override;
};

// "Profit & Loss (Consolidation)": the movement of the range, one column per company.
class TNvxReportProfitLoss_Consolidation : public TNvxReportProfitLoss_Standard {
    NVX_REPORT_CLASS(TNvxReportProfitLoss_Consolidation)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    void RemoveExcludedColumns(const TRptNode& root) override;
};

// Adds the report classes to the report-class registry.
void RegisterFinancialSplitReports();
