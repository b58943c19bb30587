#include "projects/LabourCostForms.h"

#include "core/DatabaseDM.h"
#include "projects/ProjectCostForm.h"
#include "ui/ShowPage.h"

void RegisterLabourCostForms()
{
    RegisterPageForm(QStringLiteral("TfrmProjectCost"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmProjectCost>(nullptr, GetIBDatabase(), page.RecordID(), GetCurrentUserID());
    });
}
