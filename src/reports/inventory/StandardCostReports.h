#pragma once
// The printouts of the item standard-cost adjustment and of the conversion standard cost:
// every document as a header (number, date, effective date, description) followed by its lines,
// the items with their standard cost or the production expenses with their rate per hour. Not
// in the report index: the two standard-cost windows print the document they show by its
// number, through the report page builder by class name.

#include "reports/framework/NvxReport.h"

// "Standard Item Cost".
class TNvxReportItemStandardCost : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportItemStandardCost)
public:
    static QString GetReportTitle();
    static QString GetReportDescription() { return {}; }
    bool HasViewRight() const override;
    QString GetFilterColumn() const override;
    void DefineReport() override;
};

// "Standard Conversion Cost".
class TNvxReportStandardConvCost : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportStandardConvCost)
public:
    static QString GetReportTitle();
    static QString GetReportDescription() { return {}; }
    bool HasViewRight() const override;
    QString GetFilterColumn() const override;
    void DefineReport() override;
};

// Adds the two classes to the report-class registry, so their windows open them by name.
void RegisterStandardCostReports();
