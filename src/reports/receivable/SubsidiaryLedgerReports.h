#pragma once
// The receivables subsidiary ledger, detail and summary, and the receivables history: each
// customer's opening balance, the movements of a period on its receivable accounts and the
// ending balance, in its own and in the home currency.

#include "reports/framework/NvxReport.h"

// "AR Subsidiary Ledger Detail": every movement of each customer with the running balance from
// its opening balance; a movement opens its document, an opening balance the aging detail.
class TNvxReportARSubsidiaryDet : public TNvxCustomerARReport {
    NVX_REPORT_CLASS(TNvxReportARSubsidiaryDet)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "AR Subsidiary Ledger Summary": per customer the opening balance, the movements by kind and
// the ending balance; an amount opens the detail of that customer and period.
class TNvxReportARSubsidiarySum : public TNvxCustomerARReport {
    NVX_REPORT_CLASS(TNvxReportARSubsidiarySum)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Account Receivable History": the movements per currency, customer and kind, with the counts
// and totals of invoices, receipts, returns and journal vouchers in the currency footer.
class TNvxReportARHistory : public TNvxCustomerARReport {
    NVX_REPORT_CLASS(TNvxReportARHistory)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// Adds the report classes to the report-class registry and their query objects to the object
// registry.
void RegisterSubsidiaryLedgerReports();
