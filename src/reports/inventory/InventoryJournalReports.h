#pragma once
// The list of selling-price adjustments of a date range and the journal of the inventory
// transactions (inventory adjustments and job costing) of a date range.

#include "reports/framework/NvxReport.h"

// "Selling Price Adjustment List": one line per selling-price adjustment document dated in the
// range, in number order. The adjustments of this schema are MATERIALSTANDARDCOST.
class TNvxReportSellingPriceHistory : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportSellingPriceHistory)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "Inventory Journal": the journal lines of the inventory adjustments and of job costing in the
// range, per document in date, source and number order, with each document's totals.
class TNvxReportInventoryJournal : public TNvxReportInventory {
    NVX_REPORT_CLASS(TNvxReportInventoryJournal)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

void RegisterInventoryJournalReports();
