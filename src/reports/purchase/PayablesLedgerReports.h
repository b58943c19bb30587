#pragma once
// The payables subsidiary ledger, detail and summary, and the payables history: each vendor's
// opening balance, the movements of a period on its payable accounts and the ending balance, in
// its own and in the home currency.

#include "reports/framework/NvxReport.h"

// "AP Subsidiary Ledger Detail": every movement of each vendor with the running prime and tax
// balance from its opening balance.
class TNvxReportAPSubsidiaryDet : public TNvxVendorAPReport {
    NVX_REPORT_CLASS(TNvxReportAPSubsidiaryDet)
public:
    static QString GetReportTitle();
    static QString GetReportDescription() { return QString(); }
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "AP Subsidiary Ledger Summary": per vendor the opening balance, the movements by kind and the
// ending balance; an amount opens the detail of that vendor and period.
class TNvxReportAPSubsidiarySum : public TNvxVendorAPReport {
    NVX_REPORT_CLASS(TNvxReportAPSubsidiarySum)
public:
    static QString GetReportTitle();
    static QString GetReportDescription() { return QString(); }
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Account Payable History": the movements per currency, vendor and kind, with the counts and
// totals of invoices, payments, returns and journal vouchers in the currency footer.
class TNvxReportAPHistory : public TNvxVendorAPReport {
    NVX_REPORT_CLASS(TNvxReportAPHistory)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// Adds the report classes to the report-class registry and their query objects to the object
// registry.
void RegisterPayablesLedgerReports();
