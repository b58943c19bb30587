#pragma once
// The reports the Print buttons of the contractor-project lists open through the report page,
// with the list's filters and sort column: labour costs, labour cost adjustments, works price
// analyses, materials in use, surveys, project endings and price-analysis categories. Each is
// opened by the Report right of its own document (the categories by everybody) and is not listed
// in the report index.

#include "reports/framework/NvxReport.h"

#define PROJECT_LIST_REPORT(Name)                                                                                      \
    class Name : public TNvxReport {                                                                                   \
        NVX_REPORT_CLASS(Name)                                                                                         \
    public:                                                                                                            \
        static QString GetReportTitle();                                                                               \
        bool HasViewRight() const override;                                                                            \
        void DefineReport() override;                                                                                  \
    };

PROJECT_LIST_REPORT(TNvxReportProjectCostList)
PROJECT_LIST_REPORT(TNvxReportProjectStdCostList)
PROJECT_LIST_REPORT(TNvxReportPPAList)
PROJECT_LIST_REPORT(TNvxReportMatinUsedList)
PROJECT_LIST_REPORT(TNvxReportProjectSurveyList)
PROJECT_LIST_REPORT(TNvxReportProjectEndingList)
#undef PROJECT_LIST_REPORT

class TNvxReportWpaCategory : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportWpaCategory)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};
