#pragma once
// The statements that set amounts side by side: balances at two month ends, shares of their
// section's total, profit and loss per month with a total, two date ranges compared with their
// shares of revenue, the account budgets per month and actual against budget. Every amount,
// variance and share comes from GET_FS_BALANCE and GET_FS_CALCOF in the report's one statement.

#include "reports/financial/FinancialReports.h"

// "Balance Sheet (Compare Month)": the balances at the end of the first date's month and of the
// second date's month, their variance and the variance in percent of the first.
class TNvxReportBalanceSheet_ComparePeriod : public TNvxReportBalanceSheet_Standard {
    NVX_REPORT_CLASS(TNvxReportBalanceSheet_ComparePeriod)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    void RemoveExcludedColumns(const TRptNode&) override {}
};

// "Balance Sheet (Common Sized)": the balance sheet with each line's balance in percent of the
// total line of its section (the last section heading or total above it).
class TNvxReportBalanceSheet_CommonSized : public TNvxReportBalanceSheet_Standard {
    NVX_REPORT_CLASS(TNvxReportBalanceSheet_CommonSized)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Profit & Loss (Multi Period)": the income-statement layout with one column per calendar month
// and a total over them, for one department and project when a subclass names them.
class TNvxReportProfitLoss_MultiPeriod : public TNvxReportBalanceSheet_Multiperiod {
    NVX_REPORT_CLASS(TNvxReportProfitLoss_MultiPeriod)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    void ApplyStatementLayout(const TRptNode& root) override;
    QPair<int, int> LayoutFormats() const override { return {1, 5}; }
    // "Null" for 0 or less (all), else the id's digits.
    QString DepartmentParam() const;
    QString ProjectParam() const;

    int DepartmentID = -1;
    int ProjectID = -1;
};

// "Profit & Loss (Compare Budget Period)": each month's and the total's amount beside its budget.
class TNvxReportProfitLoss_CompareBudgetMultiPeriod : public TNvxReportProfitLoss_MultiPeriod {
    NVX_REPORT_CLASS(TNvxReportProfitLoss_CompareBudgetMultiPeriod)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    // The previous and the current month.
    void SetDefaultParamDates() override;

protected:
    bool ShowBudget() const override { return true; }
};

// "Profit & Loss (Compare Period)": two date ranges side by side (by default the previous and the
// current month), each with its share of that range's revenue, then their variance in amount and
// in percent.
class TNvxReportProfitLoss_ComparePeriod : public TNvxReportProfitLoss_MultiPeriod {
    NVX_REPORT_CLASS(TNvxReportProfitLoss_ComparePeriod)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    void RemoveExcludedColumns(const TRptNode&) override {}
    QString DepartmentParam() const;
    QString ProjectParam() const;

    int CompareDepartmentID = 0;
    int CompareProjectID = -1;
};

// The budget statements of one column per month of the dates, no actual amount: at each
// month's end for a balance sheet, over each whole month for a profit and loss.
template <class Base, bool BalanceSheet>
class TNvxReportBudgetMonths : public Base {
public:
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    void RemoveExcludedColumns(const TRptNode& root) override;
};

// "Balance Sheet (Budget Period)": the budget balances at each month's end.
class TNvxReportBalanceSheet_BudgetMultiPeriod : public TNvxReportBudgetMonths<TNvxReportBalanceSheet_Multiperiod, true> {
    NVX_REPORT_CLASS(TNvxReportBalanceSheet_BudgetMultiPeriod)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
};

// "Profit & Loss (Budget Period)": each month's budget amount.
class TNvxReportProfitLoss_BudgetMultiPeriod : public TNvxReportBudgetMonths<TNvxReportProfitLoss_MultiPeriod, false> {
    NVX_REPORT_CLASS(TNvxReportProfitLoss_BudgetMultiPeriod)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
};

// "Balance Sheet (Compare Budget)": the balance as of the date beside its budget, the variance
// and the variance in percent of the budget.
class TNvxReportBalanceSheet_CompareBudget : public TNvxReportBalanceSheet_Standard {
    NVX_REPORT_CLASS(TNvxReportBalanceSheet_CompareBudget)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    void RemoveExcludedColumns(const TRptNode& root) override;
};

// "Profit & Loss (Compare Budget)": the amounts of a date range beside their budget.
class TNvxReportProfitLoss_CompareBudget : public TNvxReportBalanceSheet_CompareBudget {
    NVX_REPORT_CLASS(TNvxReportProfitLoss_CompareBudget)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    void ApplyStatementLayout(const TRptNode& root) override;
    QPair<int, int> LayoutFormats() const override { return {1, 5}; }
};

// Adds these report classes to the report-class registry.
void RegisterFinancialCompareReports();
