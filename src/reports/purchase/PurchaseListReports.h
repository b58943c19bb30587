#pragma once
// The purchase list reports that the purchase lists print: each fills a report definition over
// the documents of a date range; the report generator builds the statement and the pages.

#include "reports/framework/NvxReport.h"

// "Purchase Order List": the orders of the date range with their status, vendor, expected date,
// amount and down payment, newest first.
class TNvxReportPurchaseOrderList : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportPurchaseOrderList)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// Adds the report classes to the report-class registry.
void RegisterPurchaseListReports();
