/*
 * Keeps the project report classes in two fixed sequences, hands them to the report registry and
 * gives out their class names. Registration and the name functions loop over the same two lists,
 * so a class added to a list is both registered and named without any further change. The query
 * objects are registered before the first report, and the history and tree list reports follow
 * last through functions of their own.
 */
#include "reports/projects/ProjectReports.h"

#include "reports/framework/NvxReport.h"
#include "reports/projects/ProjectHistoryReports.h"
#include "reports/projects/ProjectLedgerReports.h"
#include "reports/projects/ProjectListReports.h"
#include "reports/projects/ProjectPrintouts.h"
#include "reports/projects/ProjectReportObjects.h"
#include "reports/projects/ProjectSourceObjects.h"
#include "reports/projects/ProjectTreeListReports.h"

namespace {

const std::initializer_list<const TNvxReportClass*>& ProjectReportClasses()
{
    // The list has to stay static. An initializer_list does not own its elements: the array behind
    // it lives only as long as the list object it initialises, so returning an automatic one would
    // leave the callers reading dead storage.
    static const std::initializer_list<const TNvxReportClass*> classes = {
        &ReportClassOf<TNvxReportRAB>(),
        &ReportClassOf<TNvxReportRABIntern>(),
        &ReportClassOf<TNvxReportAddendum>(),
        &ReportClassOf<TNvxReportRABSummary>(),
        &ReportClassOf<TNvxReportProjectPayment>(),
        &ReportClassOf<TNvxReportBudgetQuantity>(),
        &ReportClassOf<TNvxReportProjectStdCost>(),
        &ReportClassOf<TNvxReportProjectSurvey>(),
        &ReportClassOf<TNvxReportMatInUsed>(),
        &ReportClassOf<TNvxReportWorkPriceAnalysis>(),
        &ReportClassOf<TNvxReportRABwithMaterial>(),
        &ReportClassOf<TNvxReportRAP>(),
        &ReportClassOf<TNvxReportBudgetByJob>(),
        &ReportClassOf<TNvxReportProjectControl>(),
        &ReportClassOf<TNvxReportProjectControl_Qty>(),
        &ReportClassOf<TNvxReportProjectControl_Cost>(),
        &ReportClassOf<TNvxReportProjectControl_QtyCost>(),
        &ReportClassOf<TNvxReportProjectOverview>(),
        &ReportClassOf<TNvxReportProjectProgress>(),
        &ReportClassOf<TNvxReportProjectCostList>(),
        &ReportClassOf<TNvxReportProjectStdCostList>(),
        &ReportClassOf<TNvxReportPPAList>(),
        &ReportClassOf<TNvxReportMatinUsedList>(),
        &ReportClassOf<TNvxReportProjectSurveyList>(),
        &ReportClassOf<TNvxReportProjectEndingList>(),
        &ReportClassOf<TNvxReportWpaCategory>(),
    };
    return classes;
}

// The reports of the ledger side, listed in the report index in this order.
const std::initializer_list<const TNvxReportClass*>& ProjectLedgerReportClasses()
{
    static const std::initializer_list<const TNvxReportClass*> classes = {
        &ReportClassOf<TNvxReportProjectOB>(),
        &ReportClassOf<TNvxReportProjectAccountHistory>(),
        &ReportClassOf<TNvxReportProjectActCost>(),
        &ReportClassOf<TNvxReportProjectSummary>(),
        &ReportClassOf<TNvxReportProjectLedgerHistory>(),
        &ReportClassOf<TNvxReportProjectHeaderSpreadSheet>(),
        &ReportClassOf<TNvxReportProjectBudgetAnalysis>(),
        &ReportClassOf<TNvxReportProjectBudgetDetail>(),
        &ReportClassOf<TNvxReportProjectBudgetSummary>(),
    };
    return classes;
}

} // namespace

// Builds a new list on each call from the sequence that registration walks, so the order of the
// names follows the order of the entries above.
QStringList ProjectReportClassNames()
{
    QStringList names;
    for (const TNvxReportClass* c : ProjectReportClasses())
        names << c->ClassName;
    return names;
}

QStringList ProjectLedgerReportClassNames()
{
    QStringList names;
    for (const TNvxReportClass* c : ProjectLedgerReportClasses())
        names << c->ClassName;
    return names;
}

void RegisterProjectReports()
{
    // The query objects first, in their fixed order (a second call changes nothing).
    RegisterProjectQueryObjects();
    for (const TNvxReportClass* c : ProjectReportClasses())
        ReportClassRegistry().RegisterReportClass(*c);
    for (const TNvxReportClass* c : ProjectLedgerReportClasses())
        ReportClassRegistry().RegisterReportClass(*c);
    // What these two calls add is not taken from the lists above, so the name functions do not
    // draw on it.
    RegisterProjectHistoryReports();
    RegisterProjectTreeListReports();
}
