#include "projects/LabourCostForms.h"

#include "core/DatabaseDM.h"
#include "projects/ProjectCostForm.h"
#include "projects/LabourCostText.h"
#include "projects/ProjectStdCostForm.h"
#include "reports/framework/NvxReport.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvActivitiesForm.h"
#include "ui/ShowPage.h"

void RegisterLabourCostForms()
{
    RegisterPageForm(QStringLiteral("TfrmProjectCost"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmProjectCost>(nullptr, GetIBDatabase(), page.RecordID(), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmProjectStdCost"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmProjectStdCost>(nullptr, GetIBDatabase(), page.RecordID(), GetCurrentUserID());
    });
}

void PreviewLabourCostReport(const QString& reportClass, const QString& filter)
{
    const auto& services = ActivityFormServices();
    if (!ReportClassRegistry().FindReportClass(reportClass) || !services.PreviewReportPage)
        throw Exception(Format(LabourCostText::REPORT_MISSING.Text(), {reportClass}));
    services.PreviewReportPage(reportClass, {filter});
}
