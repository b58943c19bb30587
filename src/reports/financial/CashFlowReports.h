#pragma once
// The statements of cash flows. Each shows one balance column per period of its period list: one
// period for the chosen months, or one per calendar month of the range. The monthly statements
// build their tables and columns again when the date range changed since the last run (the range
// they were built for is kept in the definition) and keep the user's column layout otherwise.

#include "reports/financial/FinancialReports.h"

#include "model/table/NvCustomObject.h"
#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"

#include <QtCore/QList>

#include <functional>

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

// ACCOUNT_CASHFLOW: the lines of the indirect statement, one per account (the net income and the
// opening cash one line each), with the codes they are grouped by.
class TNvObjAccount_CashFlow : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjAccount_CashFlow)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty TypeHeaderCF{this, "TypeHeaderCF"};
    TNvLUGLAccntProperty GLAccount{this, "GLAccount"};
    TNvIntegerProperty TypeCF{this, "TypeCF"};
    TNvIntegerProperty DetailCF{this, "DetailCF"};
    TNvIntegerProperty TypeDetail{this, "TypeDetail"};
    void DefineFields() override;
};

// GETSALDOACC_PERIOD(account, start month, start year, end month, end year): what a line of the
// indirect statement shows for the months; the net income opens the period's profit and loss,
// an account its ledger detail.
class TNvObjGetSaldoAcc_Period : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGetSaldoAcc_Period)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUGLAccntProperty GLAccount{this, "GLAccount"};
    TNvCurrencyProperty Balance{this, "Balance"};
    TNvCurrencyProperty PBalance{this, "PBalance"};
    TNvIntegerProperty Status{this, "Status"};
    void DefineFields() override;
};

// ACCOUNT_CASHFLOWSUM(start month, start year, end month, end year): the indirect statement
// summed per status, account type and kind of line; a sum opens the detail statement.
class TNvObjAccount_CashFlowSum : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjAccount_CashFlowSum)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty TypeHeaderCF{this, "TypeHeaderCF"};
    TNvIntegerProperty TypeCF{this, "TypeCF"};
    TNvIntegerProperty DetailCF{this, "DetailCF"};
    TNvIntegerProperty TypeDetail{this, "TypeDetail"};
    TNvIntegerProperty Status{this, "Status"};
    TNvIntegerProperty AccountType{this, "AccountType"};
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
    // The monthly periods of the definition's dates; a second date in an earlier month is refused.
    void AddMonthlyRange(const TRptNode& root);
    int PeriodCount() const { return int(Periods.size()); }
    void ClearPeriods() { Periods.clear(); }
    // The definition is built with the periods its class starts from; the list is empty once
    // the report stands, and every preparation fills it again.
    void BuildDefinition() override;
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
    // The k-th related table of the period table takes the k-th period's join.
    void UpdateJoins(const TRptNode& root, const QString& periodTable, const std::function<QString(int)>& join) const;
    // One balance column per period, from position first on, titled, hidden on the cash lines
    // by the script and totalled by its position.
    void AddPeriodColumns(const TRptNode& root, int first, const QString& hideScript, const std::function<QString(int)>& alias,
                          const std::function<QString(int)>& title) const;
    // Whether this run builds the period tables, columns and groups again: when asked, or when
    // the definition's period tables no longer match the period list (one edited by hand).
    bool RebuildDue(const TRptNode& root, const QString& periodTable) const;
    // Builds them again: the statement's own tables, generated columns (and groups, when it has
    // them) go, build makes the new ones; a width the user gave a generated column is kept for
    // the column generated at the same position.
    void Rebuild(const TRptNode& root, const QString& periodTable, const QStringList& ownTables, const QStringList& ownColumns,
                 bool groups, const std::function<void()>& build);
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
    // A plain layout keeps the month columns on a landscape page.
    void SetPlainLayout(bool plain) override;
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// The indirect statement account by account: the lines of ACCOUNT_CASHFLOW with one
// GETSALDOACC_PERIOD per period (the last period's table keeps the procedure's own name), grouped
// by kind of line, activity, status and detail line.
class TNvxReportCustomCashFlowIndirect_Detail : public TNvxReportCustomCashFlow {
    NVX_REPORT_CLASS(TNvxReportCustomCashFlowIndirect_Detail)
public:
    virtual QString GetPeriodTitle(int index) const;
    QString PeriodAlias(int index) const;
    QString PeriodBalanceColumn(int index) const { return PeriodAlias(index) + QStringLiteral(".BALANCE"); }
    QString PeriodJoin(int index) const;
    void BuildRelatedTables(const TRptNode& root) const;
    void BuildUsedColumns(const TRptNode& root) const;
    void BuildReportGroups(const TRptNode& root) const;
    void UpdatePeriodJoins(const TRptNode& root) const;
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    void RemoveExcludedColumns(const TRptNode& root) override;
};

// "Statement of Cash Flows Detail (Indirect Method)": the months of the range in one column.
class TNvxReportCashFlowIndirect_Detail : public TNvxReportCustomCashFlowIndirect_Detail {
    NVX_REPORT_CLASS(TNvxReportCashFlowIndirect_Detail)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool NeedsRebuild() const override { return false; }
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Monthly Statement of Cash Flows Detail (Indirect Method)": one column per month of the range.
class TNvxReportCashFlowIndirect_Detail_Monthly : public TNvxReportCustomCashFlowIndirect_Detail {
    NVX_REPORT_CLASS(TNvxReportCashFlowIndirect_Detail_Monthly)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    QString GetPeriodTitle(int index) const override;
    // A plain layout keeps the month columns on a landscape page.
    void SetPlainLayout(bool plain) override;
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// The indirect statement summed: one ACCOUNT_CASHFLOWSUM per period, the first the main table and
// every further one joined on status, account type and kind of line.
class TNvxReportCustomCashFlowIndirect_Summary : public TNvxReportCustomCashFlow {
    NVX_REPORT_CLASS(TNvxReportCustomCashFlowIndirect_Summary)
public:
    virtual QString GetPeriodTitle(int index) const;
    QString PeriodAlias(int index) const;
    QString PeriodBalanceColumn(int index) const { return PeriodAlias(index) + QStringLiteral(".BALANCE"); }
    QString PeriodJoin(int index) const;
    void BuildRelatedTables(const TRptNode& root) const;
    void BuildUsedColumns(const TRptNode& root) const;
    void BuildReportGroups(const TRptNode& root) const;
    void UpdatePeriodJoins(const TRptNode& root) const;
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Statement of Cash Flows Summary (Indirect Method)": the months of the range in one column.
class TNvxReportCashFlowIndirect_Summary : public TNvxReportCustomCashFlowIndirect_Summary {
    NVX_REPORT_CLASS(TNvxReportCashFlowIndirect_Summary)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool NeedsRebuild() const override { return false; }
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// Adds the query objects to the object registry and the report classes to the report-class
// registry.
void RegisterCashFlowReports();
