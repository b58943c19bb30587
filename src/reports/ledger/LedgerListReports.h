#pragma once
// The master lists of the ledger as reports: the chart of accounts with each account's balance
// as of one date, and the departments, each in tree order with parents in bold and every row
// indented by its level. Each fills a report definition; the report generator builds the
// statement and the pages from it and from the query objects of JournalReportObjects.h.

#include "reports/framework/NvxReport.h"

// "Account List": every account with a type, its name, type and balance as of the report date
// (on the type's normal side); a detail account's balance opens its ledger detail from the
// first day of the as-of month.
class TNvxReportAccountList : public TNvxReportGeneralLedger {
    NVX_REPORT_CLASS(TNvxReportAccountList)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
    // The procedure's raw balance stays out of the body: the printed balance is GET_CRDR's.
    void RemoveExcludedColumns(const TRptNode& root) override;
};

// "Department List": every numbered department with its name, contact, status and description.
class TNvxReportDepartmentList : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportDepartmentList)
public:
    static int GetIndexGroup() { return 13; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// Whether the signed-in user holds the right of that USERS column.
bool HasLedgerReportRight(const char* column);
// A group that only sorts (in the order given, "ASC" or "DESC"): no header, footer or underline.
void AddSortOnlyGroup(TNvxReport& report, const char* alias, const char* order = "ASC");

// The cell-script steps of the two lists; each appends to the script of the column.
void AddAccountIndentScript(const TRptNode& column);
void AddAccountBoldScript(const TRptNode& column);
void AddDepartmentBoldScript(const TRptNode& column);
void AddDepartmentIndentScript(const TRptNode& column);
