#pragma once
// The financial statements and the ledger history. A statement prints one statement layout
// (FStmt and its lines): FS_MAIN gives the layout's rows, GET_FS_BALANCE each row's amount in
// every amount column and GET_FS_CALCOF its share of a base; the program adds no amount of its
// own. Each class fills a report definition; the report generator builds the statement and the
// pages from it and from the query objects of FinancialReportObjects.h.

#include "reports/framework/NvxReport.h"

class TIBDatabase;

// The base of every statement: the financial-report right, the financial-statements group of
// the report index, no grand total (totals are layout lines) and no analysis; each generation
// binds the chosen layout, or the company's default when none was chosen, to FS_MAIN.
class TNvxReportFinancialStatment : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportFinancialStatment)
public:
    static int GetIndexGroup() { return 0; }
    bool HasViewRight() const override;
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    // Makes FINANCIALSTATMENTID name the layout to print; empty here.
    virtual void ApplyStatementLayout(const TRptNode& root);
    // Resolves an unchosen layout, refuses one that no longer exists and writes the layout's id
    // into the first FS_MAIN table.
    void BindStatementLayout(const TRptNode& root);
    // The column formats (FStmt.FormatIndex, from and to) of the layouts this statement may
    // print: the balance-sheet formats here.
    virtual QPair<int, int> LayoutFormats() const { return {6, 10}; }
};

// "Balance Sheet (Standard)": the layout as of one date, with the options for parent and
// sub-accounts, zero lines, totals on parents, totals shifted right and a share of total assets.
class TNvxReportBalanceSheet_Standard : public TNvxReportFinancialStatment {
    NVX_REPORT_CLASS(TNvxReportBalanceSheet_Standard)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    void RemoveExcludedColumns(const TRptNode& root) override;
    void ApplyStatementLayout(const TRptNode& root) override;

protected:
    // The kinds of account row to keep and the totals-only text, as the choices ask.
    static QString LineKinds(const TRptNode& root);
    static QString TotalsOnly(const TRptNode& root);
};

// "Balance Sheet (Parent Scontro)": the balance sheet in two halves of the page, parent accounts
// only, the liabilities and equities starting at the top of the second half.
class TNvxReportBalanceSheet_ParentScontro : public TNvxReportBalanceSheet_Standard {
    NVX_REPORT_CLASS(TNvxReportBalanceSheet_ParentScontro)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Profit & Loss (Standard)": an income-statement layout over a date range, in one column, one
// column per day, week, month, quarter or year with a total, or one per chosen department or
// project ("Unclassified" the amounts without one). The columns are built again at every run
// and keep the widths the user gave them by position.
class TNvxReportProfitLoss_Standard : public TNvxReportBalanceSheet_Standard {
    NVX_REPORT_CLASS(TNvxReportProfitLoss_Standard)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    void RemoveExcludedColumns(const TRptNode& root) override;
    void ApplyStatementLayout(const TRptNode& root) override;
    QPair<int, int> LayoutFormats() const override { return {1, 5}; }
};

// "Balance Sheet (Multi Period)": the balance-sheet layout with one column per calendar month
// from the first date's month to the second's, each the balances at the month's last day. The
// columns are built again at every run and keep the widths the user gave them by position.
class TNvxReportBalanceSheet_Multiperiod : public TNvxReportBalanceSheet_Standard {
    NVX_REPORT_CLASS(TNvxReportBalanceSheet_Multiperiod)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    void RemoveExcludedColumns(const TRptNode& root) override;

protected:
    // A budget column beside every month's actual column.
    virtual bool ShowBudget() const { return false; }
};

// "Balance Sheet (Compare Budget Period)": the multi-period balance sheet with each month's
// budget beside its actual balance.
class TNvxReportBalanceSheet_CompareBudgetMultiperiod : public TNvxReportBalanceSheet_Multiperiod {
    NVX_REPORT_CLASS(TNvxReportBalanceSheet_CompareBudgetMultiperiod)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();

protected:
    bool ShowBudget() const override { return true; }
};

// "General Ledger History": every ledger row of a date range with its account, source document,
// description and debit and credit, by date; the target of the profit-and-loss drill-down.
class TNvxReportGLHistList : public TNvxReportGeneralLedger {
    NVX_REPORT_CLASS(TNvxReportGLHistList)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    // A row's description is read, not clicked: its cell opens nothing.
    void RemoveExcludedColumns(const TRptNode& root) override;
};

// Removes the last body and the last used column whose alias contains ".PERCENTDEVIDED".
void RemovePercentOfTotalColumn(TNvxReport& report, const TRptNode& root);
// The most amount columns one statement joins: Firebird refuses a statement of more than 255
// tables and procedures, and every amount column is one more.
int MaxStatementAmountColumns(const TRptNode& root);

// Adds the report classes to the report-class registry and their query objects to the object
// registry.
void RegisterFinancialReports();
