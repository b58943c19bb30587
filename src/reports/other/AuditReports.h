#pragma once
// The audit reports: the audit trail summary and detail over the audit rows of a range, the
// working-paper trial balance with the auditor's empty columns, and the inventory accounts'
// balance against the items' value with the transactions that explain the difference.

#include "reports/framework/NvxReport.h"

// The base of the audit reports: the financial report right and report-index group 14.
class TNvxReportAudit : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportAudit)
public:
    static int GetIndexGroup() { return 14; }
    bool HasViewRight() const override;
};

#define AUDIT_REPORT(Name)                                                                                             \
    class Name : public TNvxReportAudit {                                                                              \
        NVX_REPORT_CLASS(Name)                                                                                         \
    public:                                                                                                            \
        static int GetIndexGroup() { return 14; }                                                                      \
        static QString GetReportTitle();                                                                               \
        static QString GetReportDescription();                                                                         \
        void DefineReport() override;                                                                                  \
    };
// "Audit Trails Summary": one line a change.
AUDIT_REPORT(TNvxReportAuditTrailSummary)
// "Audit Trails Detail": the journal lines of each change under its header.
AUDIT_REPORT(TNvxReportAuditTrailDetail)
// "Working Paper Trial Balance": the balances of the date in tree order, parents bold, beside six
// framed empty columns for the auditor.
AUDIT_REPORT(TNvxReportAuditWorkingPaper)
#undef AUDIT_REPORT

// "Inventory Balance and Items Value Difference Report". Before the query runs the explanation
// total of the definition being printed is placed right of the amount column.
class TNvxReportItemValueToInvBalance : public TNvxReportAudit {
    NVX_REPORT_CLASS(TNvxReportItemValueToInvBalance)
public:
    static int GetIndexGroup() { return 14; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};
