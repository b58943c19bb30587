/*
 * Builds the report definitions for contractor projects as trees of nodes and SQL fragments, and
 * lists the report classes for the registry. Every DefineReport first runs its base, then adds to
 * the same definition tree the related tables, used columns, groups and, for the charts, the
 * analysis fields. Tables, columns, groups and scripts find each other only through alias text, so
 * an alias changed in one place must change in all. PrepareRelatedTables later rewrites the parts
 * that depend on the chosen project or that have to be fresh for the run. The cash flows also
 * share two script variables, which carry the balance from row to row and the project number from
 * header to header.
 */
#include "reports/projects/ProjectHistoryReports.h"

#include "core/DatabaseDM.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "reports/projects/ProjectHistoryText.h"
#include "rtl/Format.h"

#include <QtCore/QStringList>

namespace HisTxt = ProjectHistoryText;

namespace {

// The group header prints its columns as caption-and-value pairs, in that many columns.
void HistoryBlockHeader(const TRptNode& root, int columns)
{
    // Both settings sit on the node above the group list, so they hold for the report's groups
    // together and not for a single one.
    const TRptNode groups = root.Child("REPORTGROUPS");
    groups.SetInteger("DEVIDEDCOLUMN", columns);
    groups.SetFlag("FIRSTCOLUMNSHOWASBLOCK", true);
}

// Appends to the group's columns in the order given. A second call on the same group adds to the
// first and does not replace it.
void HistoryGroupColumns(const TRptNode& group, std::initializer_list<const char*> columns)
{
    // QLatin1String fits because the aliases are plain ASCII identifiers; translated captions come
    // from HisTxt instead.
    for (const char* c : columns)
        group.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(c));
}

// A group that only orders the rows: neither header nor footer.
TRptNode HistoryOrderGroup(TNvxReport& report, const char* alias)
{
    return report.AddReportGroup(QLatin1String(alias), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
}

// The contractor projects' table under its alias; the chosen project is a bound value that the
// project condition writes anew before each run.
void AddContractorProjectTable(TNvxReport& report)
{
    // The alias has to equal what GetProjectTableAlias of TNvxReportByProject_Filter returns,
    // letter case included, because the table that receives the project condition is looked up by
    // it. It is also the name that the joins and columns of the callers refer to.
    report.AddRelatedTable(QStringLiteral("PROJECT"), QString(), QStringLiteral("AND CONTRACTORPROJECT.PROJECTID = PARAMPROJECTID"), QString())
        .SetText("ALIASTABLENAME", QStringLiteral("CONTRACTORPROJECT"));
}

// The chart of the analysis: one line per content field against the time labels.
void LineChart(const TRptNode& root, const char* rowField, std::initializer_list<const char*> series)
{
    // The caller must have joined GET_PROPERTYOFTIME, since the horizontal axis below takes its
    // labels from that table.
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
    root.SetFlag("SHOWREPORTASANALYSIS", true);
    const TRptNode a = root.Child("ANALYSISFIELDS");
    a.SetInteger("ANALYSISTYPE", 1);
    a.SetInteger("CHARTTYPE", 0);
    // With a null rowField the vertical option gets no field, so the chart has nothing that tells
    // one project from another.
    if (rowField)
        a.Child("VERTICALOPTION").List("ALIASNAMES").Add().SetText("ALIASNAME", QLatin1String(rowField));
    a.Child("HORIZONTALOPTION").List("ALIASNAMES").Add().SetText("ALIASNAME", QStringLiteral("GET_PROPERTYOFTIME.REPORTDATE"));
    for (const char* s : series)
        a.List("CONTENTFIELDS").Add().SetText("ALIASNAME", QLatin1String(s));
}

// The type column takes the longest type name of the program's language ("Pembayaran
// Pembelian") on one line.
void WideTypeColumn(const TRptNode& root, const char* alias)
{
    // Looks the column up among those already added, so it must run after AddUsedColumn for that
    // alias; when the alias is not found, nothing changes.
    if (const TRptNode c = root.Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QLatin1String(alias)))
        c.SetInteger("WIDTH", 130);
}

// The plain layout of a report that is a chart: the chart stays, landscape.
void KeepChart(TNvxReport& report, bool plain)
{
    // The qualified name is essential: the callers are themselves overrides of SetPlainLayout, and
    // a plain virtual call would come back to them and recurse without end.
    report.TNvxReport::SetPlainLayout(plain);
    if (!plain)
        return;
    // Written after the base call, so these two values stand whatever the base has set for the
    // plain layout.
    report.Definition().SetFlag("SHOWREPORTASANALYSIS", true);
    report.Definition().SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
}

// The time labels of a dated column. The two reference dates are the day the report runs
// (CURRENT_DATE), so a memorized report does not keep the day it was made.
QString TimeLabelsJoin(const QString& dateColumn)
{
    // The column goes in twice, as the first argument of the procedure and as the left side of the
    // join. PROJECT_CASHFLOWCOMPARE_RPT.TXDATE gives "(PROJECT_CASHFLOWCOMPARE_RPT.TXDATE,
    // CURRENT_DATE, CURRENT_DATE) ON
    // PROJECT_CASHFLOWCOMPARE_RPT.TXDATE=GET_PROPERTYOFTIME.PROPERTYDATE".
    return Format(QStringLiteral("(%s, CURRENT_DATE, CURRENT_DATE) ON %s=GET_PROPERTYOFTIME.PROPERTYDATE"), {dateColumn, dateColumn});
}

} // namespace

// ------------------------------------------------------------------ TNvxReportContractorProjectHistory

QString TNvxReportContractorProjectHistory::GetReportTitle()
{
    return HisTxt::HISTORY_TITLE.Text();
}

QString TNvxReportContractorProjectHistory::GetReportDescription()
{
    return HisTxt::HISTORY_DESCRIPTION.Text();
}

void TNvxReportContractorProjectHistory::DefineReport()
{
    TNvxReportByProject_Filter::DefineReport();
    const TRptNode root = Definition();
    AddContractorProjectTable(*this);
    // The procedure takes the project ID from the contractor project's row, so the table with that
    // alias is added before it.
    AddRelatedTable(QStringLiteral("GET_PROJECTHISTORY"), QString(), QString(),
                    QStringLiteral("(CONTRACTORPROJECT.PROJECTID) ON CONTRACTORPROJECT.PROJECTID = GET_PROJECTHISTORY.PROJECTID"));
    AddUsedColumn(QStringLiteral("CONTRACTORPROJECT.PROJECTNO"), false);
    for (const char* c : {"GET_PROJECTHISTORY.TXDATE", "GET_PROJECTHISTORY.TXTYPE", "GET_PROJECTHISTORY.TXNUMBER", "GET_PROJECTHISTORY.TXDESC"})
        AddUsedColumn(QLatin1String(c), true);
    WideTypeColumn(root, "GET_PROJECTHISTORY.TXTYPE");
    HistoryBlockHeader(root, 1);
    // The project group comes first and is therefore the outer one; the two order groups added
    // later sort only within a project.
    const TRptNode project =
        AddReportGroup(QStringLiteral("CONTRACTORPROJECT.PROJECTNO"), QStringLiteral("ASC"), true, false, false, false, QString(), QString());
    project.SetFlag("PAGEBREAK", true);
    HistoryGroupColumns(project, {"CONTRACTORPROJECT.PROJECTNO", "CONTRACTORPROJECT.PROJECTNAME", "CONTRACTORPROJECT.DESCRIPTION"});
    // By date, then by type on the same date.
    HistoryOrderGroup(*this, "GET_PROJECTHISTORY.TXDATE");
    HistoryOrderGroup(*this, "GET_PROJECTHISTORY.TXTYPE");
    // The columns are a date, a type, a number and a description, so there is no amount to total.
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

// ------------------------------------------------------------------ TNvxReportProjectEstimation

QString TNvxReportProjectEstimation::GetReportTitle()
{
    return HisTxt::ESTIMATION_TITLE.Text();
}

QString TNvxReportProjectEstimation::GetReportDescription()
{
    return HisTxt::ESTIMATION_DESCRIPTION.Text();
}

void TNvxReportProjectEstimation::DefineReport()
{
    TNvxReportByProject_Filter::DefineReport();
    const TRptNode root = Definition();
    // The cost points of the chosen project (-1: every project), its ID bound when the
    // statement runs.
    AddRelatedTable(QStringLiteral("GET_PROJECT_COSTPOINT"), QString(), QStringLiteral("AND GET_PROJECT_COSTPOINT.PROJECTID = PARAMPROJECTID"),
                    QStringLiteral("(PARAMPROJECTID)"));
    // This procedure and the next take their arguments from a cost-point row, so the cost points
    // come before them. The cost points must also stay the first table of the list, because
    // PrepareRelatedTables reaches them by index 0 and not by alias.
    AddRelatedTable(QStringLiteral("GET_PROJECT_COSTAMOUNT"), QString(), QString(),
                    QStringLiteral("(GET_PROJECT_COSTPOINT.PROJECTID, GET_PROJECT_COSTPOINT.TRANSID, GET_PROJECT_COSTPOINT.TRANSDATE, "
                                   "GET_PROJECT_COSTPOINT.SOURCETRANS) ON GET_PROJECT_COSTPOINT.TRANSID = GET_PROJECT_COSTAMOUNT.ID"));
    AddRelatedTable(QStringLiteral("BQAMOUNTBYMIU"), QString(), QString(),
                    QStringLiteral("(GET_PROJECT_COSTPOINT.PROJECTID, GET_PROJECT_COSTPOINT.TRANSID, GET_PROJECT_COSTPOINT.TRANSDATE) ON "
                                   "GET_PROJECT_COSTPOINT.TRANSID = BQAMOUNTBYMIU.MIUID"));
    // Gives each cost point the time label of its transaction date, the field that LineChart puts
    // on the horizontal axis.
    AddRelatedTable(QStringLiteral("GET_PROPERTYOFTIME"), QString(), QString(), TimeLabelsJoin(QStringLiteral("GET_PROJECT_COSTPOINT.TRANSDATE")));
    // The chart's fields are columns of the report, so that its analysis page offers them.
    for (const char* c : {"GET_PROJECT_COSTPOINT_PROJECTID.PROJECTNO", "GET_PROJECT_COSTPOINT_PROJECTID.PROJECTNAME",
                          "GET_PROJECT_COSTAMOUNT.COSTAMOUNT", "BQAMOUNTBYMIU.BQAMOUNT"})
        AddUsedColumn(QLatin1String(c), false);
    // The project name as row field keeps the projects apart when the report runs over more than
    // one; each then has a cost line and a budget line.
    LineChart(root, "GET_PROJECT_COSTPOINT_PROJECTID.PROJECTNAME", {"GET_PROJECT_COSTAMOUNT.COSTAMOUNT", "BQAMOUNTBYMIU.BQAMOUNT"});
}

void TNvxReportProjectEstimation::SetPlainLayout(bool plain)
{
    KeepChart(*this, plain);
}

// The base call comes first and the join fields are written after it, so the argument is there
// whatever the base did to the table. With no project chosen, the condition is gone but the
// procedure still receives -1 and returns every project; a condition left in place would compare
// PROJECTID with -1.
void TNvxReportProjectEstimation::PrepareRelatedTables(const TRptNode& root)
{
    // The project condition on the cost points (none for every project).
    TNvxReportByProject_Filter::PrepareRelatedTables(root);
    // The procedure always takes the chosen ID, -1 when none is chosen.
    const TRptNode first = root.Child("RELATEDTABLES").List("TABLE").Items(0);
    // An empty table list yields a null node, and then there is nothing to rewrite.
    if (first)
        first.SetText("JOINFIELDS", QStringLiteral("(PARAMPROJECTID)"));
}

// ------------------------------------------------------------------ the expense payments

namespace NvxReportProjectExpensePayment {

// Replaces the project right of the base and does not add to it: the base method is not called.
// Without a privilege object the answer is no.
bool TNvxReportProjectPayment::HasViewRight() const
{
    // Where the company's USERS has no such column, the voucher right stands for it.
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QStringLiteral("PROJEXPENSEPAYMENT"));
}

QString TNvxReportProjectPayment_RPT::GetVoucherFilter() const
{
    // The text becomes "AND JV_PRJ.TRANSTYPE = 'PRJ' AND JV_PRJ.TRANSDATE BETWEEN PARAMDATE1 AND
    // PARAMDATE2". The two dates stay parameter names here, and BETWEEN includes both end days.
    return Format(QStringLiteral("AND JV_PRJ.TRANSTYPE = %s AND JV_PRJ.TRANSDATE BETWEEN %s AND %s"),
                  {ProjectScriptQuoted(QStringLiteral("PRJ")), QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")});
}

// The frame for both payment reports: GetVoucherFilter and DefineGroups are virtual calls, through
// which a descendant changes the vouchers taken and their grouping without repeating the tables
// and columns.
void TNvxReportProjectPayment_RPT::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    // The alias must remain JV_PRJ, since the filter texts, the join below, the columns and the
    // groups all name it.
    AddRelatedTable(QStringLiteral("JV"), QString(), GetVoucherFilter(), QString()).SetText("ALIASTABLENAME", QStringLiteral("JV_PRJ"));
    // Runs the procedure once for a voucher, with its JVID, and joins the expense lines it returns
    // to that voucher.
    AddRelatedTable(QStringLiteral("PROJ_EXP_PAY_RPT"), QString(), QString(), QStringLiteral("(JV_PRJ.JVID) ON PROJ_EXP_PAY_RPT.JVID=JV_PRJ.JVID"));
    // Plain columns for the groups and the user; then the shown expense lines.
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    // Adds a column node with only an alias, and a title when one is given; an empty title leaves
    // TITLE unset.
    const auto plain = [&](const char* alias, const QString& title) {
        const TRptNode c = columns.Add();
        c.SetText("ALIASNAME", QLatin1String(alias));
        if (!title.isEmpty())
            c.SetText("TITLE", title);
    };
    plain("JV_PRJ.JVNUMBER", {});
    plain("JV_PRJ.TRANSDATE", {});
    plain("JV_PRJ.TRANSDESCRIPTION", {});
    plain("PROJ_EXP_PAY_RPT_PROJECTID.PROJECTNO", {});
    plain("PROJ_EXP_PAY_RPT_PROJECTID.PROJECTNAME", {});
    // This column and the next are both an ACCOUNTNAME, so each gets its own caption to tell the
    // two accounts apart.
    plain("PROJ_EXP_PAY_RPT_PDPACCOUNT.ACCOUNTNAME", HisTxt::CAP_PDP_ACCOUNT.Text());
    plain("PROJ_EXP_PAY_RPT_BANKACCOUNT.ACCOUNTNAME", HisTxt::CAP_BANK.Text());
    for (const char* c : {"PROJ_EXP_PAY_RPT_EXPENSEACCOUNT.GLACCOUNT", "PROJ_EXP_PAY_RPT_EXPENSEACCOUNT.ACCOUNTNAME", "PROJ_EXP_PAY_RPT.AMOUNT",
                          "PROJ_EXP_PAY_RPT.MEMO"})
        AddUsedColumn(QLatin1String(c), true);
    DefineGroups(root.Child("REPORTGROUPS").List("GROUP"));
    // Goes with the date range in GetVoucherFilter. A descendant that drops the dates from the
    // filter has to change this option too, as the voucher print does.
    root.SetInteger("OPTIONPARAMDATE", 1);
}

// Adds one group per voucher number at the end of the list, so groups already in it stay outside
// this one.
void TNvxReportProjectPayment_RPT::DefineGroups(const TRptList& groups)
{
    const TRptNode g = groups.Add();
    g.SetText("ALIASNAME", QStringLiteral("JV_PRJ.JVNUMBER"));
    g.SetText("GROUPORDER", QStringLiteral("ASC"));
    g.SetFlag("SHOWGROUPHEADER", true);
    g.SetFlag("SHOWGROUPFOOTER", true);
    HistoryGroupColumns(g, {"JV_PRJ.JVNUMBER", "JV_PRJ.TRANSDATE", "PROJ_EXP_PAY_RPT_PROJECTID.PROJECTNAME", "PROJ_EXP_PAY_RPT_BANKACCOUNT.ACCOUNTNAME"});
    // The footer sums the expense lines of the voucher: lines of 100 and 250 print 350 under it.
    const TRptNode total = g.List("GROUPCOLUMNTOTAL").Add();
    total.SetText("ALIASNAME", QStringLiteral("PROJ_EXP_PAY_RPT.AMOUNT"));
    total.List("MOREFOOTER").Add();
}

QString TNvxReportProjectExpensePayment::GetReportTitle()
{
    return HisTxt::EXPENSE_PAYMENT_TITLE.Text();
}

QString TNvxReportProjectExpensePayment::GetVoucherFilter() const
{
    // Leaves out PARAMDATE1 and PARAMDATE2, so the statement does not depend on a period.
    return Format(QStringLiteral("AND JV_PRJ.TRANSTYPE = %s "), {ProjectScriptQuoted(QStringLiteral("PRJ"))});
}

void TNvxReportProjectExpensePayment::DefineReport()
{
    TNvxReportProjectPayment_RPT::DefineReport();
    const TRptNode root = Definition();
    const TRptNode groups = root.Child("REPORTGROUPS");
    groups.SetFlag("AUTOINDENT", false);
    HistoryBlockHeader(root, 1);
    // Must follow the base call, which sets the option to 1; with no dates in this report's filter
    // it becomes -1.
    root.SetInteger("OPTIONPARAMDATE", -1);
}

QString TNvxReportProjectExpensePaymentList::GetReportTitle()
{
    return HisTxt::EXPENSE_PAYMENT_TITLE.Text();
}

QString TNvxReportProjectExpensePaymentList::GetReportDescription()
{
    return HisTxt::EXPENSE_PAYMENT_DESCRIPTION.Text();
}

void TNvxReportProjectExpensePaymentList::DefineReport()
{
    TNvxReportProjectPayment_RPT::DefineReport();
    Definition().Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", true);
}

// The date group is added before the base adds the voucher group, which makes it the outer order.
// Voucher B of an earlier day then prints before voucher A of a later one; with the two steps
// swapped, A would come first. Having neither header nor footer, the date group only sorts.
void TNvxReportProjectExpensePaymentList::DefineGroups(const TRptList& groups)
{
    // By date, then by voucher.
    const TRptNode g = groups.Add();
    g.SetText("ALIASNAME", QStringLiteral("JV_PRJ.TRANSDATE"));
    g.SetText("GROUPORDER", QStringLiteral("ASC"));
    g.SetFlag("SHOWGROUPHEADER", false);
    g.SetFlag("SHOWGROUPFOOTER", false);
    TNvxReportProjectPayment_RPT::DefineGroups(groups);
}

} // namespace NvxReportProjectExpensePayment

// ------------------------------------------------------------------ the cash flows

void TNvxReportGeneralCashFlow::DefineReport()
{
    TNvxReportByProject_Filter::DefineReport();
    const TRptNode root = Definition();
    // Declares the variable in which the group script keeps the project number of the header it
    // ran for last.
    const TRptNode variable = root.List("REPORTVARIABLE").Add();
    variable.SetText("VARIABLENAME", QStringLiteral("VarProjectNo"));
    variable.SetText("VARIABLEVALUE", QString());
    AddContractorProjectTable(*this);
    // The second argument is the virtual GetCashFlowKind, the only thing in the definition that
    // separates the planned from the real flow. For the real one the text starts
    // "(CONTRACTORPROJECT.PROJECTID, 1) ON".
    AddRelatedTable(QStringLiteral("GETTXCASHFLOWPROJECT"), QString(), QString(),
                    Format(QStringLiteral("(CONTRACTORPROJECT.PROJECTID, %d) ON CONTRACTORPROJECT.PROJECTID = GETTXCASHFLOWPROJECT.PROJECTID "),
                           {GetCashFlowKind()}));
    AddUsedColumn(QStringLiteral("CONTRACTORPROJECT.PROJECTNO"), false);
    for (const char* c : {"GETTXCASHFLOWPROJECT.TXDATE", "GETTXCASHFLOWPROJECT.TXTYPE", "GETTXCASHFLOWPROJECT.INVOICENO"})
        AddUsedColumn(QLatin1String(c), true);
    WideTypeColumn(root, "GETTXCASHFLOWPROJECT.TXTYPE");
    // Added between the two loops because it takes a different flag but must keep its place among
    // the columns, after the invoice number and before the description.
    AddUsedColumn(QStringLiteral("GETTXCASHFLOWPROJECT.CHEQUENO"), false);
    for (const char* c : {"GETTXCASHFLOWPROJECT.DESCRIPTION", "GETTXCASHFLOWPROJECT.AMOUNT", "GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"})
        AddUsedColumn(QLatin1String(c), true);
    HistoryBlockHeader(root, 1);
    // The balance starts again at zero whenever the project changes.
    const TRptNode project =
        AddReportGroup(QStringLiteral("CONTRACTORPROJECT.PROJECTNO"), QStringLiteral("ASC"), true, false, false, false, QString(), QString());
    project.SetFlag("PAGEBREAK", true);
    // The header script compares before it remembers. Rows of 100 and -30 in one project bring
    // VarValue1 to 100 and then 70; the header of the next project sets it to 0, and its first row
    // of 50 gives 50. A header that runs again for the same project finds the same number and
    // leaves the sum alone.
    const TRptList scripts = project.List("SCRIPTS");
    scripts.Clear();
    for (const char* line : {"if (Report.variables['VarProjectNo'] <> CONTRACTORPROJECT.PROJECTNO) then begin", "Report.variables['VarValue1'] := 0;",
                             "end;", "Report.variables['VarProjectNo'] := CONTRACTORPROJECT.PROJECTNO;"})
        scripts.AddLine(QLatin1String(line));
    HistoryGroupColumns(project, {"CONTRACTORPROJECT.PROJECTNO", "CONTRACTORPROJECT.PROJECTNAME"});
    AddGroupColumnTotal(QStringLiteral("GETTXCASHFLOWPROJECT.AMOUNT"));
    // The balance adds up in the order the rows print, so this sort by date is what makes it a
    // balance over time.
    HistoryOrderGroup(*this, "GETTXCASHFLOWPROJECT.TXDATE");
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

// Sets up the balance column again for the run and finds it by alias, so it may stand anywhere
// among the columns; if it is not among them, nothing is added.
void TNvxReportGeneralCashFlow::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportByProject_Filter::PrepareRelatedTables(root);
    // The running balance: each row adds its amount and prints the sum so far.
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    for (int i = 0; i < columns.Count(); ++i) {
        const TRptNode c = columns.Items(i);
        if (c.Text("ALIASNAME") != QLatin1String("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"))
            continue;
        const TRptList scripts = c.List("USERSCRIPTS");
        // Clearing first keeps the script to one line however often this method runs. A second
        // copy of the line would add every amount twice, so that a row of 100 raised the balance
        // by 200.
        scripts.Clear();
        scripts.AddLine(QStringLiteral("Report.variables['VarValue1'] := Report.variables['VarValue1'] + GETTXCASHFLOWPROJECT.AMOUNT; "));
        c.SetText("TITLE", HisTxt::CAP_BALANCE.Text());
        c.SetInteger("WIDTH", 100);
        // Prints the variable that the script above has just raised, in place of a database value.
        c.SetText("CUSTOMVALUE", QStringLiteral("Report.variables['VarValue1']"));
        // A sum of running balances means nothing: balances of 100 and 70 would total 170 where
        // the project stands at 70.
        c.SetFlag("SHOWGRANDTOTAL", false);
    }
}

QString TNvxReportProjectCashFlow::GetReportTitle()
{
    return HisTxt::CASHFLOW_TITLE.Text();
}

QString TNvxReportProjectCashFlow::GetReportDescription()
{
    return HisTxt::CASHFLOW_DESCRIPTION.Text();
}

QString TNvxReportProjectRealCashFlow::GetReportTitle()
{
    return HisTxt::REALCASHFLOW_TITLE.Text();
}

QString TNvxReportProjectRealCashFlow::GetReportDescription()
{
    return HisTxt::REALCASHFLOW_DESCRIPTION.Text();
}

QString TNvxReportCashFlowCompare::GetReportTitle()
{
    return HisTxt::CASHFLOWCOMPARE_TITLE.Text();
}

QString TNvxReportCashFlowCompare::GetReportDescription()
{
    return HisTxt::CASHFLOWCOMPARE_DESCRIPTION.Text();
}

// Needs no report object. Because DefineReport calls it, defining the comparison report runs a
// query each time.
int TNvxReportCashFlowCompare::FirstHeaderProject()
{
    // Only the database is taken from the build snapshot, so the query goes where the report
    // reads; the transaction is a separate one. Without a snapshot the program's main database
    // serves.
    TIBTransaction* snapshot = ReportBuildSnapshot();
    TIBDatabase* db = snapshot ? snapshot->DefaultDatabase() : GetIBDatabase();
    // No database gives the same answer as no matching project, so the caller has a single case to
    // handle.
    if (!db)
        return -1;
    // Declared before the query, so that it is destroyed after it and the query never outlives its
    // transaction.
    TIBTransaction tr;
    // In Firebird these options read the latest committed version of a row and return at once
    // instead of waiting for another transaction's uncommitted change.
    tr.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    tr.SetDefaultDatabase(db);
    TIBSQL q;
    q.SetDatabase(db);
    q.SetTransaction(&tr);
    tr.StartTransaction();
    try {
        // COALESCE counts a null IsRoot as not a root. The inner SELECT yields 1 as soon as some
        // project names this one in SubProjectID; with none it yields null, the comparison is not
        // true and the row drops out. Of a root R, a project H below it and a project S below H,
        // only H qualifies.
        const bool found = ReadOneRow(q, QStringLiteral("SELECT FIRST 1 ProjectID FROM Project WHERE (COALESCE( Project.IsRoot, 0) = 0 ) AND  "
                                                        "1=(SELECT FIRST 1 1 FROM Project p1 WHERE p1.SubProjectID = Project.ProjectID)"
                                                        "ORDER BY ProjectNo"));
        // The ID is copied out before Close, while the row can still be read.
        const int id = found ? q.Fields(0).AsInteger() : -1;
        q.Close();
        // The transaction has only read, so a rollback ends it and loses nothing.
        tr.Rollback();
        return id;
    } catch (...) {
        // Releases the query and then the transaction before passing the error on, so a failed
        // query makes the definition of the report fail instead of looking like "no project".
        q.Close();
        // The error may have come from the rollback itself or after it, so the state is checked
        // before rolling back.
        if (tr.InTransaction())
            tr.Rollback();
        throw;
    }
}

void TNvxReportCashFlowCompare::SetPlainLayout(bool plain)
{
    KeepChart(*this, plain);
}

void TNvxReportCashFlowCompare::DefineReport()
{
    TNvxReportByProject_Filter::DefineReport();
    const TRptNode root = Definition();
    AddContractorProjectTable(*this);
    // The procedure supplies both balances in one row per date, so one join serves the two lines
    // of the chart.
    AddRelatedTable(QStringLiteral("PROJECT_CASHFLOWCOMPARE_RPT"), QString(), QString(),
                    QStringLiteral("(CONTRACTORPROJECT.PROJECTID) ON CONTRACTORPROJECT.PROJECTID = PROJECT_CASHFLOWCOMPARE_RPT.PROJECTID "));
    AddRelatedTable(QStringLiteral("GET_PROPERTYOFTIME"), QString(), QString(), TimeLabelsJoin(QStringLiteral("PROJECT_CASHFLOWCOMPARE_RPT.TXDATE")));
    for (const char* c : {"CONTRACTORPROJECT.PROJECTNO", "CONTRACTORPROJECT.PROJECTNAME", "PROJECT_CASHFLOWCOMPARE_RPT.BALANCE",
                          "PROJECT_CASHFLOWCOMPARE_RPT.REALBALANCE"})
        AddUsedColumn(QLatin1String(c), false);
    // No row field is given, so the chart holds one line for each balance and does not separate
    // projects; it reads properly for a single project, which the filter below presets.
    LineChart(root, nullptr, {"PROJECT_CASHFLOWCOMPARE_RPT.BALANCE", "PROJECT_CASHFLOWCOMPARE_RPT.REALBALANCE"});
    // The chart opens on one project rather than all; the clerk may pick another.
    root.Child("REPORTFILTERPROJECT").SetInteger("PROJECTID", FirstHeaderProject());
}

// ------------------------------------------------------------------ registration

namespace {

// The one list behind both registration and the names, so the two cannot disagree. A new report
// has to be entered here, and its position sets its place in ProjectHistoryReportClassNames.
const std::initializer_list<const TNvxReportClass*>& HistoryReportClasses()
{
    // The list must be static: an initializer_list only refers to its array, and that array lives
    // as long as the list it initializes. It is filled on the first call.
    static const std::initializer_list<const TNvxReportClass*> classes = {
        &ReportClassOf<TNvxReportContractorProjectHistory>(),
        &ReportClassOf<TNvxReportProjectEstimation>(),
        &ReportClassOf<NvxReportProjectExpensePayment::TNvxReportProjectExpensePayment>(),
        &ReportClassOf<NvxReportProjectExpensePayment::TNvxReportProjectExpensePaymentList>(),
        &ReportClassOf<TNvxReportProjectCashFlow>(),
        &ReportClassOf<TNvxReportProjectRealCashFlow>(),
        &ReportClassOf<TNvxReportCashFlowCompare>(),
    };
    return classes;
}

} // namespace

void RegisterProjectHistoryReports()
{
    for (const TNvxReportClass* c : HistoryReportClasses())
        ReportClassRegistry().RegisterReportClass(*c);
}

QStringList ProjectHistoryReportClassNames()
{
    QStringList names;
    for (const TNvxReportClass* c : HistoryReportClasses())
        names << c->ClassName;
    return names;
}
