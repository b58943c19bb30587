/*
 * Defines the list printouts, each with one table, its columns and no grand total except where the
 * category report keeps the base setting. A report page asks HasViewRight first, through
 * ListRight, and DefineReport then runs the base definition and hands table, filter and columns to
 * DefineList. The reports on dated documents take their filter from DatedFilter and set
 * OPTIONPARAMDATE to 1 along with it, since that filter leaves PARAMDATE1 and PARAMDATE2 to be
 * bound.
 */
#include "reports/projects/ProjectListReports.h"

#include "core/UserPrivilage.h"
#include "reports/projects/ProjectReportText.h"
#include "rtl/Format.h"

namespace PrjTxt = ProjectReportText;

namespace {

// Answers no when there is no rights object, so a missing user closes the report instead of
// opening it.
bool ListRight(const char* column)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QLatin1String(column));
}

// A column with Shown false still enters the definition; it just does not start out on the printed
// page.
struct TListColumn {
    const char* Name;
    bool Shown;
};

// One table, its columns (each also offered for the grand total), no grand total printed.
void DefineList(TNvxReport& r, const char* table, const QString& fixedFilter, std::initializer_list<TListColumn> columns)
{
    // The two empty arguments are the ones a report with joins fills; here the fixed filter is the
    // only condition that comes with the table.
    r.AddRelatedTable(QLatin1String(table), QString(), fixedFilter, QString());
    // The flag is set on the node AddUsedColumn gives back, so hidden columns carry it too and are
    // ready for a total once shown.
    for (const TListColumn& c : columns)
        r.AddUsedColumn(QLatin1String(c.Name), c.Shown).SetFlag("SHOWGRANDTOTAL", true);
    // This hides the total as a whole, while the SHOWGRANDTOTAL flags above stay on the columns.
    // Making REPORTGRANDTOTAL visible again is therefore enough to get the totals.
    r.Definition().Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

// The documents dated within the report's from and to dates (both included).
QString DatedFilter(const char* column)
{
    // For MATINUSED.USEDDATE this gives "AND (MATINUSED.USEDDATE BETWEEN PARAMDATE1 AND
    // PARAMDATE2)". It opens with AND because it continues a condition, and it holds the parameter
    // names and not dates, so the definition is not tied to one period.
    return Format(QStringLiteral("AND (%s BETWEEN %s AND %s)"), {QLatin1String(column), QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")});
}

} // namespace

// ------------------------------------------------------------------ labour costs

QString TNvxReportProjectCostList::GetReportTitle() { return PrjTxt::LIST_COST_TITLE.Text(); }
bool TNvxReportProjectCostList::HasViewRight() const { return ListRight("PROJECTCOSTR"); }
void TNvxReportProjectCostList::DefineReport()
{
    TNvxReport::DefineReport();
    // No dated filter here: cost types carry no document date among these columns, so the date
    // option is left as the base class sets it.
    DefineList(*this, "PROJECTCOST", QString(),
               {{"PROJECTCOST.PROJECTCOSTNO", true}, {"PROJECTCOST.DESCRIPTION", true}, {"PROJECTCOST.COSTTYPE", true},
                {"PROJECTCOST.SUSPENDED", true}, {"PROJECTCOST_EXPENSEACCOUNT.GLACCOUNT", false},
                {"PROJECTCOST_EXPENSEACCOUNT.ACCOUNTNAME", false}, {"PROJECTCOST.DEFAULTPRICE", false}, {"PROJECTCOST.DEFAULTCOST", false}});
}

// ------------------------------------------------------------------ labour cost adjustments

QString TNvxReportProjectStdCostList::GetReportTitle() { return PrjTxt::LIST_STDCOST_TITLE.Text(); }
bool TNvxReportProjectStdCostList::HasViewRight() const { return ListRight("PROJSTDCOSTR"); }
void TNvxReportProjectStdCostList::DefineReport()
{
    TNvxReport::DefineReport();
    DefineList(*this, "PROJECTSTANDARDCOST", QString(),
               {{"PROJECTSTANDARDCOST.STANDARDNO", true}, {"PROJECTSTANDARDCOST.STANDARDDATE", true},
                {"PROJECTSTANDARDCOST.EFFECTIVEDATE", true}, {"PROJECTSTANDARDCOST.DESCRIPTION", true}});
    // The list hands its dates over as filters: the report asks for none.
    Definition().SetInteger("OPTIONPARAMDATE", -1);
}

// ------------------------------------------------------------------ works price analyses

QString TNvxReportPPAList::GetReportTitle() { return PrjTxt::LIST_PPA_TITLE.Text(); }
bool TNvxReportPPAList::HasViewRight() const { return ListRight("PROJANALYSISR"); }
void TNvxReportPPAList::DefineReport()
{
    TNvxReport::DefineReport();
    DefineList(*this, "PROJECTPRICEANALYSIS", QString(),
               {{"PROJECTPRICEANALYSIS.ANALYSISNO", true}, {"PROJECTPRICEANALYSIS.DESCRIPTION", true},
                {"PROJECTPRICEANALYSIS_PPACATEGORYID.NAME", true}, {"PROJECTPRICEANALYSIS.ESTIMATOR", true},
                {"PROJECTPRICEANALYSIS.SUSPENDED", true}});
}

// ------------------------------------------------------------------ materials in use

QString TNvxReportMatinUsedList::GetReportTitle() { return PrjTxt::LIST_MATINUSED_TITLE.Text(); }
bool TNvxReportMatinUsedList::HasViewRight() const { return ListRight("MATINUSEDR"); }
void TNvxReportMatinUsedList::DefineReport()
{
    TNvxReport::DefineReport();
    DefineList(*this, "MATINUSED", DatedFilter("MATINUSED.USEDDATE"),
               {{"MATINUSED.USEDNO", true}, {"MATINUSED.USEDDATE", true}, {"MATINUSED.DESCRIPTION", true},
                {"MATINUSED_PROJECTID.PROJECTNO", true}, {"MATINUSED_PROJECTID.PROJECTNAME", false}});
    // Goes with DatedFilter above: the filter names the two date parameters, so the report has to
    // offer a period.
    Definition().SetInteger("OPTIONPARAMDATE", 1);
}

// ------------------------------------------------------------------ surveys

QString TNvxReportProjectSurveyList::GetReportTitle() { return PrjTxt::LIST_SURVEY_TITLE.Text(); }
bool TNvxReportProjectSurveyList::HasViewRight() const { return ListRight("PROJSURVEYR"); }
void TNvxReportProjectSurveyList::DefineReport()
{
    TNvxReport::DefineReport();
    DefineList(*this, "PROJECTSURVEY", DatedFilter("PROJECTSURVEY.SURVEYDATE"),
               {{"PROJECTSURVEY.SURVEYNO", true}, {"PROJECTSURVEY.SURVEYDATE", true}, {"PROJECTSURVEY.SURVEYOR", true},
                {"PROJECTSURVEY.DESCRIPTION", true}, {"PROJECTSURVEY_PROJECTID.PROJECTNO", true},
                {"PROJECTSURVEY_PROJECTID.PROJECTNAME", true}});
    Definition().SetInteger("OPTIONPARAMDATE", 1);
}

// ------------------------------------------------------------------ project endings

QString TNvxReportProjectEndingList::GetReportTitle() { return PrjTxt::LIST_ENDING_TITLE.Text(); }
bool TNvxReportProjectEndingList::HasViewRight() const { return ListRight("PROJENDINGR"); }
void TNvxReportProjectEndingList::DefineReport()
{
    TNvxReport::DefineReport();
    DefineList(*this, "PROJECTENDING", DatedFilter("PROJECTENDING.ENDINGDATE"),
               {{"PROJECTENDING.ENDINGDATE", true}, {"PROJECTENDING.DESCRIPTION", true}, {"PROJECTENDING_PROJECTID.PROJECTNO", true},
                {"PROJECTENDING_PROJECTID.PROJECTNAME", true}});
    Definition().SetInteger("OPTIONPARAMDATE", 1);
}

// ------------------------------------------------------------------ price-analysis categories

QString TNvxReportWpaCategory::GetReportTitle() { return PrjTxt::LIST_WPACATEGORY_TITLE.Text(); }
QString TNvxReportWpaCategory::GetReportDescription() { return PrjTxt::LIST_WPACATEGORY_TITLE.Text(); }
void TNvxReportWpaCategory::DefineReport()
{
    TNvxReport::DefineReport();
    // Defined by hand and not through DefineList, so REPORTGRANDTOTAL keeps the setting of the
    // base definition.
    AddRelatedTable(QStringLiteral("PPACATEGORY"), QString(), QString(), QString());
    // AddNamed works on the column list directly, which is why the visibility is set in a step of
    // its own below.
    const TRptNode c = Definition().Child("USEDCOLUMNS").List("COLUMN").AddNamed(QStringLiteral("PPACATEGORY.NAME"));
    c.SetFlag("VISIBLEONVIEW", true);
    c.SetFlag("SHOWGRANDTOTAL", true);
}
