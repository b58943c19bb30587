#pragma once
// The ledger report classes: the trial balance over a period and as of one date, the general
// ledger detail with each account's beginning and running balance, and the general ledger
// summary. Each fills a report definition; the report generator builds the statement and the
// pages from it and from the query objects of LedgerReportObjects.h.

#include "reports/framework/NvxReport.h"

// The base of the two trial balances: the financial-report right, the grand total, landscape
// pages, a date range and the zero-balance option (off: accounts without amounts are left out).
class TNvxReportCustomTrialBalance : public TNvxReportGeneralLedger {
    NVX_REPORT_CLASS(TNvxReportCustomTrialBalance)
public:
    bool HasViewRight() const override;
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;

protected:
    // The account table, the amounts' procedure and the tree-order tables; the amount columns
    // with their leaf totals; the report variables; the three groups of the tree order.
    void DefineTrialBalance(const QString& amountTable, const QString& amountJoin, std::initializer_list<const char*> amounts,
                            std::initializer_list<const char*> variables, std::initializer_list<const char*> hiddenAmounts);
    // The filter that leaves out accounts whose amounts are all zero.
    virtual QString ZeroBalanceFilter() const { return {}; }
};

// "Trial Balance": per account the opening balance, the movement and the ending balance of a
// period, each as debit and credit.
class TNvxReportTrialBalance : public TNvxReportCustomTrialBalance {
    NVX_REPORT_CLASS(TNvxReportTrialBalance)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;

protected:
    QString ZeroBalanceFilter() const override;
};

// "Trial Balance (Classic)": per account the balance as of one date, as debit or credit.
class TNvxReportTrialBalanceClassic : public TNvxReportCustomTrialBalance {
    NVX_REPORT_CLASS(TNvxReportTrialBalanceClassic)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;

protected:
    QString ZeroBalanceFilter() const override;
};

// "General Ledger Detail": every detail account with its beginning balance, its ledger lines of
// the period in date order with a running balance, and its debit and credit totals.
class TNvxReportGLDetail : public TNvxReportGeneralLedger {
    NVX_REPORT_CLASS(TNvxReportGLDetail)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "General Ledger Summary": every named account in tree order with its beginning balance,
// debits, credits, net change and ending balance of the period.
class TNvxReportGLSummary : public TNvxReportGeneralLedger {
    NVX_REPORT_CLASS(TNvxReportGLSummary)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// Cell-script steps of the account-tree reports; each appends to the script of the column.
// Parent accounts print bold.
void AddParentBoldScript(const TRptNode& column);
// The cell moves right and narrows by ten layout units per indent level of the account.
void AddIndentScript(const TRptNode& column);
// The column's grand total sums the detail accounts only, in the report variable named.
void AddLeafTotalScript(const TRptNode& column, const QString& variableName);

// Refuses a report whose end date comes before its start date, naming both.
void CheckLedgerReportDates(const TRptNode& root);

// Adds the report classes to the report-class registry and their query objects to the object
// registry.
void RegisterLedgerReports();
