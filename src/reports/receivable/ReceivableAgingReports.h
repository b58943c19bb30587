#pragma once
// The receivables aging reports: what each customer owes at a date, one line per customer or one
// line per sales invoice, split into the age buckets of the aging range, per currency with the
// home-currency part under every amount of a customer of another currency.

#include "reports/framework/NvxReport.h"

// "Aging Receivable Detail": each sales invoice owing at the aging date in its bucket, by
// currency and customer; every cell opens the invoice.
class TNvxReportARAgingDet : public TNvxCustomerARReport {
    NVX_REPORT_CLASS(TNvxReportARAgingDet)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Aging Receivable Summary": the aging per customer, by currency; every amount opens the detail
// of that customer at the same date.
class TNvxReportARAgingSummary : public TNvxCustomerARReport {
    NVX_REPORT_CLASS(TNvxReportARAgingSummary)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// Adds the report classes to the report-class registry and their query objects to the object
// registry.
void RegisterReceivableAgingReports();
