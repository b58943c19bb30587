#pragma once
// The master lists of the sales side: the customer types, the salesmen, the salesmen with the
// commission ranges assigned to them, and the commission ranges. Each reads its master table
// directly, without dates; the salesman lists are listed in the report index only while the
// company keeps salesman categories.

#include "reports/framework/NvxReport.h"

// "Customer Type List".
class TNvxReportCustomerType : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportCustomerType)
public:
    static int GetIndexGroup() { return 16; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Salesman List".
class TNvxReportSalesmanList : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportSalesmanList)
public:
    // 16 while the company preference of salesman categories is on, otherwise not listed.
    static int GetIndexGroup();
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "Salesman List Detail": each salesman with the commission ranges assigned to him.
class TNvxReportSalesmanListDetail : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportSalesmanListDetail)
public:
    static int GetIndexGroup() { return TNvxReportSalesmanList::GetIndexGroup(); }
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "Commission Range List".
class TNvxReportCommissionRangeList : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportCommissionRangeList)
public:
    static int GetIndexGroup() { return 16; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// Adds the report classes to the report-class registry.
void RegisterReceivableListsMasters();
