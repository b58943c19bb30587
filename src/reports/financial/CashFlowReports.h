#pragma once
// The statements of cash flows. Each shows one balance column per period of its period list: one
// period for the chosen months, or one per calendar month of the range. The monthly statements
// build their tables and columns again when the date range changed since the last run (the range
// they were built for is kept in the definition) and keep the user's column layout otherwise.

#include "reports/financial/FinancialReports.h"

#include "model/table/NvCustomObject.h"
#include "model/property/NvObjectProperty.h"

#include <QtCore/QList>

// One period of whole months: from the first day of the start month to the last day of the end
// month.
struct TParamPeriod {
    int StartMonth = 0;
    int StartYear = 0;
    int EndMonth = 0;
    int EndYear = 0;
};
using TArrParamPeriod = QList<TParamPeriod>;

// GET_CASHFLOWDIRECT(account, start month, start year, end month, end year, line): what a line of
// the direct cash-flow layout shows for the months; printed as the statement's figures are.
class TNvObjGet_CashFlowDirect : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_CashFlowDirect)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Balance{this, "Balance"};
    void DefineFields() override;
};

// The period list of every cash-flow statement.
class TNvxReportCustomCashFlow : public TNvxReportFinancialStatment {
    NVX_REPORT_CLASS(TNvxReportCustomCashFlow)
public:
    TArrParamPeriod Periods;
    // Set by the monthly statements when the date range changed: the next preparation builds
    // tables, columns and groups again.
    bool RebuildPending = false;
    virtual bool NeedsRebuild() const { return RebuildPending; }

    void AddPeriod(int startMonth, int startYear, int endMonth, int endYear);
    void AddPeriodOfDates(TDateTime from, TDateTime to);
    // One period per calendar month from the first date's month to the second's; at least the
    // first date's month.
    void AddMonthlyPeriods(TDateTime from, TDateTime to);
    int PeriodCount() const { return int(Periods.size()); }
    void ClearPeriods() { Periods.clear(); }
    // The two dates in the short date format, joined by ";".
    static QString DateRangeText(TDateTime from, TDateTime to);
    // Whether the range the definition was last built for differs from its dates.
    static bool DateRangeChanged(const TRptNode& root);
    static void StoreDateRange(const TRptNode& root);

protected:
    // The period tables one run may join besides the statement's other tables and lookups;
    // refuses more than that.
    void CheckPeriodTables(const TRptNode& root, const QString& periodTable) const;
    // The number of related tables whose name contains the part.
    static int CountTables(const TRptNode& root, const QString& part);
};

// The direct statement: a direct cash-flow layout through FS_MAIN, with one GET_CASHFLOWDIRECT
// per period.
class TNvxReportCustomCashFlow_Direct : public TNvxReportCustomCashFlow {
    NVX_REPORT_CLASS(TNvxReportCustomCashFlow_Direct)
public:
    // The layout the related tables were last built for.
    int StatementID = -1;
    virtual QString GetPeriodTitle(int index) const;
    static QString PeriodAlias(int index);
    static QString PeriodBalanceColumn(int index);
    QString PeriodJoin(int index) const;
    void BuildRelatedTables(const TRptNode& root) const;
    void BuildUsedColumns(const TRptNode& root) const;
    void UpdatePeriodJoins(const TRptNode& root) const;
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    void ApplyStatementLayout(const TRptNode& root) override;
};

// "Statement of Cash Flows (Direct Method)": the months of the chosen range in one column.
class TNvxReportCashFlow_Direct : public TNvxReportCustomCashFlow_Direct {
    NVX_REPORT_CLASS(TNvxReportCashFlow_Direct)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool NeedsRebuild() const override { return false; }
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Monthly Statement of Cash Flows (Direct Method)": one column per month of the range.
class TNvxReportCashFlow_Direct_Monthly : public TNvxReportCustomCashFlow_Direct {
    NVX_REPORT_CLASS(TNvxReportCashFlow_Direct_Monthly)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    QString GetPeriodTitle(int index) const override;
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// Adds the query objects to the object registry and the report classes to the report-class
// registry.
void RegisterCashFlowReports();
