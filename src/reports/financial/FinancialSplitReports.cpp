/*
 * Prints profit and loss statements split or filtered by project or department, and balance sheets
 * and profit and loss statements with one column per consolidation company. The project and
 * department reports only prepare the choices, filters and titles around their base class, which
 * builds the amount columns. The two consolidation reports do not call the base
 * PrepareRelatedTables: they bind the layout and then let ConsPrepare build columns, joins and row
 * filter. All state lives in the report definition, which can still hold the columns and flags of
 * an earlier run, so preparation clears or resets what it depends on.
 */
#include "reports/financial/FinancialSplitReports.h"

#include "core/CompanyData.h"
#include "reports/financial/FinancialReportText.h"
#include "reports/financial/FinancialSplitReportText.h"
#include "reports/financial/FinancialStatementColumns.h"
#include "reports/ledger/LedgerReports.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

namespace SplitTxt = FinancialSplitReportText;
using namespace fsrpt;

namespace {

// One amount column of a consolidation statement. ID becomes the last argument of that column's
// GET_FS_BALANCE call, Name its title.
struct ConsCompany {
    QVariant ID; // -1 the company's own ledger, a consolidation company's id, invalid the total
    QString Name;
};

// The company itself, every consolidation company by id and the total; names and the total's
// text are bound values.
QList<ConsCompany> ConsCompanies()
{
    // The constant in the first select column ranks the rows: own company 0, consolidation
    // companies 1, total 2. ConsPrepare relies on the total coming last. The first and third
    // selects give one row per row of Company, so there is a single total only while that table
    // holds one row. The cast gives the bound total text a type, which Firebird cannot derive for
    // a bare parameter in a select list.
    QList<ConsCompany> companies;
    for (const QVariantList& row :
         FSRptRows(QStringLiteral("select 0, -1 ConsolID, CompanyName CompName from Company union all select 1, ID ConsolID, Name CompName "
                                  "from Persondata where persontype=2 union all select 2, Null ConsolID, cast(? as varchar(120)) CompName "
                                  "from Company order by 1, 2"),
                   {FinancialReportText::TOTAL.Text()}, 3))
        companies.append({row.value(1).isValid() ? QVariant(row.value(1).toInt()) : QVariant(), row.value(2).toString()});
    // The Null ID of the total has to stay an invalid QVariant. Passed through toInt() it would
    // become 0, and ConsPrepare would ask for the amounts of a company 0 instead of the total.
    return companies;
}

// Rebuilds the company columns: the columns of the previous run go (their widths kept by
// position, the total's visibility kept), one GET_FS_BALANCE per company comes, with the company
// as the last argument (Null for the total) and the dates as the report's own parameters.
void ConsPrepare(const TRptNode& root, bool balanceSheet, const QString& lineKinds, const QString& totalsOnly)
{
    // Cleared at every run as well as in ConsDefine, because a stored definition may still carry
    // the flag.
    root.SetFlag("SHIFTRIGHTTOTALBALANCE", false);
    int widths[SavedWidths] = {};
    bool totalVisible = true;
    // This call has to leave the used columns in place: the loop below still reads their widths
    // and the total's visibility before deleting them.
    FSRptRemoveTables(root, QStringLiteral("GET_FS_BALANCE"), false);
    const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
    const QString totalText = FinancialReportText::TOTAL.Text();
    // Runs backwards so that a deletion does not move the columns still to be visited. Index i is
    // therefore the position each column had in the previous run, which is the key under which its
    // width is saved.
    for (int i = used.Count() - 1; i >= 0; --i) {
        const TRptNode c = used.Items(i);
        if (!c.Text("ALIASNAME").contains(QLatin1String(".BALANCE")))
            continue;
        if (i < SavedWidths)
            widths[i] = c.Integer("WIDTH");
        // The total column is recognised by its title, the same text that ConsCompanies binds as
        // its name. If none is found, as on a first run, the total stays visible.
        if (c.Text("TITLE") == totalText)
            totalVisible = c.Flag("VISIBLEONVIEW");
        used.Delete(i);
    }
    FSRptRemoveTables(root, QStringLiteral("GET_FS_CALCOF"), true);

    const QList<ConsCompany> companies = ConsCompanies();
    const int most = MaxStatementAmountColumns(root);
    // The list includes the own company and the total, so three consolidation companies need five
    // amount columns.
    if (int(companies.size()) > most)
        throw Exception(SplitTxt::TOO_MANY_COMPANIES.Text().arg(companies.size()).arg(most));
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    // The first two date arguments of GET_FS_BALANCE. A balance sheet passes no start, so its
    // amounts run up to PARAMDATE1; a profit and loss passes both ends of its range.
    const QString dates = balanceSheet ? QStringLiteral("Null, PARAMDATE1") : QStringLiteral("PARAMDATE1, PARAMDATE2");
    QString nonZero;
    // Numbers the aliases from 1 and, after the loop, holds the number of the total, which comes
    // last. With two consolidation companies the total is GET_FS_BALANCE_4, and that is the column
    // GET_FS_CALCOF is joined on below.
    int n = 0;
    for (const ConsCompany& company : companies) {
        const QString alias = QStringLiteral("GET_FS_BALANCE_%1").arg(++n);
        if (!root.Flag("INCLUDEZEROBALANCE"))
            nonZero += (n == 1 ? QStringLiteral("(%1.BALANCE <> 0)") : QStringLiteral("OR (%1.BALANCE <> 0)")).arg(alias);
        const TRptNode c = used.AddColumn(alias + QStringLiteral(".BALANCE"));
        c.SetText("TITLE", company.Name);
        // Columns are appended, so the new position meets its saved width as long as the columns
        // before the amounts are unchanged. With two such columns, the first company is at
        // position 2 and takes widths[2]. A width of 0 means none was saved, and the column keeps
        // its default.
        const int p = used.Count() - 1;
        if (p < SavedWidths && widths[p] > 0)
            c.SetInteger("WIDTH", widths[p]);
        const TRptNode t = tables.AddTable(QStringLiteral("GET_FS_BALANCE"));
        t.SetText("ALIASTABLENAME", alias);
        const bool total = !company.ID.isValid();
        if (total)
            c.SetFlag("VISIBLEONVIEW", totalVisible);
        else
            c.SetFlag("ENABLED", false);
        // For consolidation company 5 as second column of a balance sheet this gives
        // (FS_MAIN.GLACCOUNT, Null, PARAMDATE1, FS_MAIN.STMTLINID, 0, Null, Null, 5)
        // GET_FS_BALANCE_2 ON GET_FS_BALANCE_2.STMTLINID=FS_MAIN.STMTLINID. The alias must be the
        // one used in the column and in the zero filter.
        t.SetText("JOINFIELDS", QStringLiteral("(FS_MAIN.GLACCOUNT, %1, FS_MAIN.STMTLINID, 0, Null, Null, %2) %3 ON %3.STMTLINID=FS_MAIN.STMTLINID")
                                    .arg(dates, total ? QStringLiteral("Null") : QString::number(company.ID.toInt()), alias));
        // The ledger history a company's amount opens lists that company's rows.
        if (!total)
            t.SetText(company.ID.toInt() == -1 ? "TABLEDATAID4" : "TABLEDATAID3",
                      company.ID.toInt() == -1 ? QStringLiteral("NULL") : QStringLiteral("(%1)").arg(company.ID.toInt()));
        t.SetDate("TABLEPARAMDATE1", root.Date("PARAMDATE1"));
        if (!balanceSheet)
            t.SetDate("TABLEPARAMDATE2", root.Date("PARAMDATE2"));
    }
    // A row stays when at least one column, the total included, is not zero, so a company's zero
    // is still printed beside another's amount. Rows without an account are kept whatever their
    // amounts. When zero balances are included, nonZero is empty and no condition is added.
    const QString condition = nonZero.isEmpty() ? QString() : Format(QStringLiteral("AND (%s OR (FS_MAIN.GLACCOUNT IS NULL))"), {nonZero});
    if (const TRptNode main = FSRptTableNamed(root, QStringLiteral("FS_MAIN")))
        main.SetText("FIXEDFILTER", Format(FSMainFilter, {lineKinds, totalsOnly, condition}));
    // The variance table reads the total column; no used column is left on it once the share
    // column is removed, so the statement leaves it out.
    tables.AddTable(QStringLiteral("GET_FS_CALCOF"))
        .SetText("JOINFIELDS", QStringLiteral("(FS_MAIN.STMTLINID, GET_FS_BALANCE_%1.BALANCE, 1) ON GET_FS_CALCOF.ID=FS_MAIN.STMTLINID").arg(n));
}

// A split with nothing chosen shows every department or project that may get a column, and the
// amounts without one.
void SplitChooseAll(const TRptNode& root, bool projects)
{
    // SPLITDEPTLIST serves both splits and holds names, not ids, so project names also go in
    // through AddDeptName. A list with any line in it is taken as the user's choice and left
    // alone.
    const TRptList chosen = root.List("SPLITDEPTLIST");
    if (!chosen.Lines().isEmpty())
        return;
    const QString sql = projects ? QStringLiteral("select ProjectName from Project where Suspended = 0 and (IsRoot is null or IsRoot=0) "
                                                  "order by ProjectID")
                                 : QStringLiteral("select DeptName from Department where Suspended = 0 and (IsRoot is null or IsRoot=0) "
                                                  "order by DeptID");
    for (const QVariantList& row : FSRptRows(sql, {}, 1))
        chosen.AddDeptName(row.value(0).toString());
    chosen.AddDeptName(FinancialReportText::UNCLASSIFIED.Text());
}

// The chosen project's or department's id from its filter (0 or less: all), and the report title
// line naming it.
int FilteredCost(const TRptNode& root, bool project)
{
    const TRptNode filter = root.Child(project ? "REPORTFILTERPROJECT" : "REPORTFILTERDEPARTMENT");
    return filter.Integer(project ? "PROJECTID" : "DEPARTMENTID");
}

// The title is built anew from the given text, never from the header's current one, so names do
// not pile up over runs and clearing the filter restores the plain title. A filter on project
// Alpha turns "Title" into "Title - Alpha". Only the first header of type 2 is changed; headers
// with a blank type are passed over.
void TitleFilteredCost(const TRptNode& root, bool project, const QString& title)
{
    const TRptNode filter = root.Child(project ? "REPORTFILTERPROJECT" : "REPORTFILTERDEPARTMENT");
    const QString text = FilteredCost(root, project) <= 0
                             ? title
                             : Format(QStringLiteral("%s - %s"), {title, filter.Text(project ? "PROJECTNAME" : "DEPARTMENTNAME")});
    const TRptList headers = root.Child("REPORTHEADERS").List("HEADER");
    for (int i = 0; i < headers.Count(); ++i)
        if (const TRptNode h = headers.Items(i); !h.RawText("HEADERTYPE").trimmed().isEmpty() && h.Integer("HEADERTYPE") == 2) {
            h.SetText("TITLE", text);
            return;
        }
}

// The filtered comparison shows the two ranges without their variance, whatever the last run
// showed.
void HideVariance(const TRptNode& root)
{
    const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
    for (const QString& alias : {QStringLiteral("GET_FS_CALCOF.VARIANCE"), QStringLiteral("GET_FS_CALCOF.PERCENTVARIANCE")})
        if (const int i = TNvxReport::IndexOfUsedColumn(root, alias); i >= 0)
            used.Items(i).SetFlag("VISIBLEONVIEW", false);
}

// Settings shared by both consolidation reports, applied after their base definition. The option
// to shift totals right is withdrawn together with its value.
void ConsDefine(const TRptNode& root)
{
    root.SetFlag("OPTIONSHIFTRIGHTTOTALBALANCE", false);
    root.SetFlag("SHIFTRIGHTTOTALBALANCE", false);
    root.Child("COLUMHEADER").SetFlag("WORDWRAP", true);
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
}

} // namespace

// ------------------------------------------------------------------ by project and department

QString TNvxReportProfitLoss_ByProject::GetReportTitle()
{
    return SplitTxt::PLPRJ_TITLE.Text();
}

QString TNvxReportProfitLoss_ByProject::GetReportDescription()
{
    return SplitTxt::PLPRJ_DESC.Text();
}

void TNvxReportProfitLoss_ByProject::DefineReport()
{
    TNvxReportProfitLoss_Standard::DefineReport();
    const TRptNode root = Definition();
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
    root.SetInteger("SPLITAMOUNT", 7);
    root.Child("REPORTHEADERS").SetFlag("RANGEDATE_VISIBLE", false);
}

// The default range runs from the company's start date to today. Without company data the start
// date set by the base class remains.
void TNvxReportProfitLoss_ByProject::SetDefaultParamDates()
{
    TNvxReportProfitLoss_Standard::SetDefaultParamDates();
    const TCompanyData* company = GetCompanyData();
    if (company)
        Definition().SetDate("PARAMDATE1", company->StartDate);
    Definition().SetDate("PARAMDATE2", ::Date());
}

// The list has to be filled before the base call, which makes one column per chosen name.
void TNvxReportProfitLoss_ByProject::PrepareRelatedTables(const TRptNode& root)
{
    SplitChooseAll(root, true);
    TNvxReportProfitLoss_Standard::PrepareRelatedTables(root);
}

QString TNvxReportProfitLoss_ByDepartment::GetReportTitle()
{
    return SplitTxt::PLDEPT_TITLE.Text();
}

QString TNvxReportProfitLoss_ByDepartment::GetReportDescription()
{
    return SplitTxt::PLDEPT_DESC.Text();
}

void TNvxReportProfitLoss_ByDepartment::DefineReport()
{
    TNvxReportProfitLoss_Standard::DefineReport();
    const TRptNode root = Definition();
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Portrait);
    root.SetInteger("SPLITAMOUNT", 6);
}

void TNvxReportProfitLoss_ByDepartment::PrepareRelatedTables(const TRptNode& root)
{
    SplitChooseAll(root, false);
    TNvxReportProfitLoss_Standard::PrepareRelatedTables(root);
}

// ------------------------------------------------------------------ one project or department

QString TNvxReportProfitLoss_ByProject_ComparePeriod::GetReportTitle()
{
    return SplitTxt::PLPRJCP_TITLE.Text();
}

QString TNvxReportProfitLoss_ByProject_ComparePeriod::GetReportDescription()
{
    return SplitTxt::PLPRJCP_DESC.Text();
}

QString TNvxReportProfitLoss_ByDepartment_ComparePeriod::GetReportTitle()
{
    return SplitTxt::PLDEPTCP_TITLE.Text();
}

QString TNvxReportProfitLoss_ByDepartment_ComparePeriod::GetReportDescription()
{
    return SplitTxt::PLDEPTCP_DESC.Text();
}

void TNvxReportProfitLoss_CostComparePeriod::DefineReport()
{
    TNvxReportProfitLoss_ComparePeriod::DefineReport();
    Definition().Child(FProjects ? "REPORTFILTERPROJECT" : "REPORTFILTERDEPARTMENT").SetFlag("VISIBLE", true);
}

// The filter's id must be in the base class's field before the base call, which prepares the two
// ranges from it. Title and variance are set afterwards, so that nothing the base prepares
// overrides them.
void TNvxReportProfitLoss_CostComparePeriod::PrepareRelatedTables(const TRptNode& root)
{
    (FProjects ? CompareProjectID : CompareDepartmentID) = FilteredCost(root, FProjects);
    TNvxReportProfitLoss_ComparePeriod::PrepareRelatedTables(root);
    TitleFilteredCost(root, FProjects, TNvxReportProfitLoss_ComparePeriod::GetReportTitle());
    HideVariance(root);
}

QString TNvxReportProfitLoss_ByProject_MultiPeriod::GetReportTitle()
{
    return SplitTxt::PLPRJMP_TITLE.Text();
}

QString TNvxReportProfitLoss_ByProject_MultiPeriod::GetReportDescription()
{
    return SplitTxt::PLPRJMP_DESC.Text();
}

void TNvxReportProfitLoss_ByProject_MultiPeriod::DefineReport()
{
    TNvxReportProfitLoss_MultiPeriod::DefineReport();
    Definition().Child("REPORTFILTERPROJECT").SetFlag("VISIBLE", true);
}

void TNvxReportProfitLoss_ByProject_MultiPeriod::PrepareRelatedTables(const TRptNode& root)
{
    ProjectID = FilteredCost(root, true);
    TNvxReportProfitLoss_MultiPeriod::PrepareRelatedTables(root);
    TitleFilteredCost(root, true, TNvxReportProfitLoss_MultiPeriod::GetReportTitle());
}

// ------------------------------------------------------------------ consolidation

QString TNvxReportBalanceSheet_Consolidation::GetReportTitle()
{
    return SplitTxt::BSCONS_TITLE.Text();
}

QString TNvxReportBalanceSheet_Consolidation::GetReportDescription()
{
    return SplitTxt::BSCONS_DESC.Text();
}

void TNvxReportBalanceSheet_Consolidation::DefineReport()
{
    TNvxReportBalanceSheet_Standard::DefineReport();
    ConsDefine(Definition());
}

// Binding comes first because it can refuse a layout that no longer exists, before ConsPrepare has
// removed any column. It also writes into the FS_MAIN table whose filter ConsPrepare then sets.
void TNvxReportBalanceSheet_Consolidation::PrepareRelatedTables(const TRptNode& root)
{
    BindStatementLayout(root);
    ConsPrepare(root, true, LineKinds(root), TotalsOnly(root));
}

// Dropping the share column takes the last used column off GET_FS_CALCOF, so that table is left
// out of the statement.
void TNvxReportBalanceSheet_Consolidation::RemoveExcludedColumns(const TRptNode& root)
{
    TNvxReportBalanceSheet_Standard::RemoveExcludedColumns(root);
    RemovePercentOfTotalColumn(*this, root);
}

QString TNvxReportProfitLoss_Consolidation::GetReportTitle()
{
    return SplitTxt::PLCONS_TITLE.Text();
}

QString TNvxReportProfitLoss_Consolidation::GetReportDescription()
{
    return SplitTxt::PLCONS_DESC.Text();
}

// The splits by period, department and project are withdrawn, since ConsPrepare makes its columns
// from the companies alone and reads no split choice.
void TNvxReportProfitLoss_Consolidation::DefineReport()
{
    TNvxReportProfitLoss_Standard::DefineReport();
    const TRptNode root = Definition();
    for (const char* option : {"OPTIONSPLITAMOUNT", "OPTIONSPLITDEPTPROJECT", "OPTIONSPLITPROJECTJOB"})
        root.SetFlag(option, false);
    ConsDefine(root);
}

void TNvxReportProfitLoss_Consolidation::PrepareRelatedTables(const TRptNode& root)
{
    // Dates in the wrong order would give an empty range: refused naming both.
    CheckLedgerReportDates(root);
    BindStatementLayout(root);
    ConsPrepare(root, false, LineKinds(root), TotalsOnly(root));
}

void TNvxReportProfitLoss_Consolidation::RemoveExcludedColumns(const TRptNode& root)
{
    TNvxReportProfitLoss_Standard::RemoveExcludedColumns(root);
    RemovePercentOfTotalColumn(*this, root);
}

// TNvxReportProfitLoss_CostComparePeriod is not registered: it holds the preparation for the
// filtered comparison and has no title or description here.
void RegisterFinancialSplitReports()
{
    ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReportProfitLoss_ByProject>(),
                                                 &ReportClassOf<TNvxReportProfitLoss_ByDepartment>(),
                                                 &ReportClassOf<TNvxReportProfitLoss_ByProject_ComparePeriod>(),
                                                 &ReportClassOf<TNvxReportProfitLoss_ByProject_MultiPeriod>(),
                                                 &ReportClassOf<TNvxReportProfitLoss_ByDepartment_ComparePeriod>(),
                                                 &ReportClassOf<TNvxReportBalanceSheet_Consolidation>(),
                                                 &ReportClassOf<TNvxReportProfitLoss_Consolidation>()});
}
