/*
 * Builds the definitions of the project ledger, cost, spreadsheet and budget reports: each
 * DefineReport fills a tree of nodes with tables, columns, groups, totals and Pascal script lines.
 * Little is computed here; joins pass arguments to database procedures, and sums run in script
 * variables while the report prints. Table aliases, column names and sum names tie the pieces
 * together as plain text, so a name changed in one place must change wherever it is spelled.
 * PrepareRelatedTables and RemoveExcludedColumns later fit a finished tree to the chosen project.
 */
#include "reports/projects/ProjectLedgerReports.h"

#include "core/CompanyData.h"
#include "core/DatabaseDM.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "reports/projects/ProjectLedgerText.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>

#include <initializer_list>

namespace LedTxt = ProjectLedgerText;

namespace {

// One right out of the list is enough: the columns are tried in turn and the first hit answers. An
// empty list grants nothing, and without a rights object the answer is false as well, so the
// report stays closed.
bool HoldsProjectRight(std::initializer_list<const char*> columns)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    if (!rights)
        return false;
    for (const char* c : columns)
        if (rights->HasRight(QLatin1String(c)))
            return true;
    return false;
}

// The label script of a footer cell: the cell prints the text.
QString MemoTextScript(const QString& label)
{
    QString t = label;
    // A quote inside a Pascal literal is written twice, so "Owner's share" goes into the script as
    // "Owner''s share". Without this, a translated title with an apostrophe would end the literal
    // early and break the script.
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return Format(QStringLiteral("TfrxMemoView(sender).memo.text := '%s';"), {t});
}

// One more footer line under the total: the left cell prints the column's title, the centre
// cell its value. The total's first line (empty when the total is added) takes the first.
void AddBalanceFooterLine(const TRptNode& total, const QString& column, const QString& title)
{
    const TRptList more = total.List("MOREFOOTER");
    // The last line is reused only while neither of its cells names a column. For the three
    // balances under one debit total, the first call fills the empty line, and the second and
    // third each find a filled line and add their own.
    TRptNode line = more.Last();
    if (!line || !line.Child("LEFTMEMO").Text("ALIASNAME").isEmpty() || !line.Child("CENTERMEMO").Text("ALIASNAME").isEmpty())
        line = more.Add();
    line.Child("CENTERMEMO").SetText("ALIASNAME", column);
    const TRptNode left = line.Child("LEFTMEMO");
    // The left cell carries the column name too, although its script replaces the text by the
    // title. The test above sees that name on the next call and adds a new line instead of
    // overwriting this one.
    left.SetText("ALIASNAME", column);
    left.List("SCRIPTS").AddLine(MemoTextScript(title));
}

// The beginning, net change and ending columns over the opening value and the period's debits
// and credits of one source (the report framework's computed columns 1 to 3), hidden and
// required; answers their names and titles. The net change is the group's debits less its
// credits, added up row by row in a report variable that the group's header resets.
const char* const NetChangeVariable = "VarNetChange";

// Name is the computed column a footer cell takes its value from, Title the translated text beside
// it. AddBalanceColumns hands them out in printing order and AddBalanceTotals turns each into one
// footer line.
struct TBalanceColumn {
    QString Name, Title;
};
std::vector<TBalanceColumn> AddBalanceColumns(TNvxReport& r, const QString& opening, const QString& debit, const QString& credit)
{
    const QString net = QStringLiteral("Report.Variables['%1']").arg(QLatin1String(NetChangeVariable));
    // With an opening value of 100, debits of 50 and 30 and a credit of 20, the three expressions
    // give 100, 60 and 160. The first and last read the opening column directly, so the caller has
    // to add that column to the report as well.
    const std::vector<std::pair<QString, QString>> columns = {{LedTxt::BEGINNING_BALANCE.Text(), QLatin1Char('[') + opening + QLatin1Char(']')},
                                                              {LedTxt::NET_CHANGE.Text(), net},
                                                              {LedTxt::ENDING_BALANCE.Text(), QLatin1Char('[') + opening + QStringLiteral("]+") + net}};
    std::vector<TBalanceColumn> out;
    int n = 1;
    for (const auto& [title, value] : columns) {
        // The names run from CUSTOMFIELD1 to CUSTOMFIELD3, counted afresh on each call. A report
        // can therefore hold one set of balances; a second call would hand out the same three
        // names again.
        const QString name = QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD%1").arg(n++);
        const TRptNode c = r.AddUsedColumn(name, false);
        c.SetFlag("COLUMNISREQUIRED", true);
        c.SetFlag("ENABLED", false);
        c.SetText("TITLE", title);
        c.SetText("CUSTOMVALUE", value);
        out.push_back({name, title});
    }
    const TRptNode root = r.Definition();
    // The row script reads the variable before it writes it, so it is declared here with a
    // starting value of 0. The script then adds debit less credit for each row.
    root.List("REPORTVARIABLE").AddVariable(QLatin1String(NetChangeVariable)).SetText("VARIABLEVALUE", QStringLiteral("0"));
    root.Child("USEDCOLUMNS").List("SCRIPTS").AddLine(
        Format(QStringLiteral("Report.Variables.Variables['%s'] := Report.Variables.Variables['%s'] + %s - %s;"),
               {QLatin1String(NetChangeVariable), QLatin1String(NetChangeVariable), debit, credit}));
    return out;
}

// The group whose footer closes with the balances starts its net change at nought.
void ResetNetChange(const TRptNode& group)
{
    // Without the reset the sum would run on from group to group: if the first account moved by 60
    // and the second by 15, the second footer would show 75.
    group.List("SCRIPTS").AddLine(Format(QStringLiteral("Report.Variables.Variables['%s'] := 0;"), {QLatin1String(NetChangeVariable)}));
}

// A group with its header and footer switches (order left at its default).
TRptNode AddGroup(TNvxReport& r, const QString& alias, bool header, bool footer)
{
    // Groups are appended, so the order of the calls is their order in the definition; callers add
    // the outer group before the inner ones.
    const TRptNode g = r.Definition().Child("REPORTGROUPS").List("GROUP").Add();
    g.SetText("ALIASNAME", alias);
    g.SetFlag("SHOWGROUPHEADER", header);
    g.SetFlag("SHOWGROUPFOOTER", footer);
    return g;
}

void AddGroupColumns(const TRptNode& group, std::initializer_list<const char*> columns)
{
    for (const char* c : columns)
        group.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(c));
}

TRptNode AddGroupTotal(const TRptNode& group, const QString& column)
{
    const TRptNode t = group.List("GROUPCOLUMNTOTAL").Add();
    t.SetText("ALIASNAME", column);
    return t;
}

// The debit total of the group with the three balance lines under it, then the credit total.
void AddBalanceTotals(const TRptNode& group, const QString& debit, const QString& credit, const std::vector<TBalanceColumn>& balances)
{
    // The balance lines hang on the node of the debit total, so that node is kept while they are
    // added. The credit total comes after it and gets no extra lines.
    const TRptNode dr = AddGroupTotal(group, debit);
    for (const TBalanceColumn& b : balances)
        AddBalanceFooterLine(dr, b.Name, b.Title);
    AddGroupTotal(group, credit);
}

// Rows of a statement with bound values, read in a transaction of its own (or the report
// build's snapshot) that is rolled back in every case.
std::vector<QVariantList> LookupRows(const QString& sql, const QVariantList& values, int columns)
{
    // A snapshot belongs to the report build, so it is neither started nor ended here; just the
    // local transaction is. The database is taken from the snapshot too, because the query and its
    // transaction must work on the same one.
    TIBTransaction* snapshot = ReportBuildSnapshot();
    TIBDatabase* db = snapshot ? snapshot->DefaultDatabase() : GetIBDatabase();
    if (!db)
        throw Exception(QStringLiteral("No company is open."));
    TIBTransaction own;
    // With rec_version a read takes the last committed version of a row that another user is
    // changing, and nowait makes a conflict fail at once instead of hanging the report.
    own.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    own.SetDefaultDatabase(db);
    TIBTransaction& tr = snapshot ? *snapshot : own;
    TIBSQL q;
    q.SetDatabase(db);
    q.SetTransaction(&tr);
    if (!snapshot)
        tr.StartTransaction();
    std::vector<QVariantList> rows;
    try {
        for (ExecSQLValues(q, sql, values); !q.Eof(); q.Next()) {
            QVariantList row;
            // Null becomes an invalid QVariant, anything else its text. Callers convert with toInt
            // or toString, which turn null into 0 or an empty string. The count in columns must
            // not exceed the number of fields the statement selects.
            for (int c = 0; c < columns; ++c)
                row << (q.Fields(c).IsNull() ? QVariant() : QVariant(q.Fields(c).AsString()));
            rows.push_back(row);
        }
        q.Close();
    } catch (...) {
        // The query is closed before the rollback because its cursor lives in that transaction.
        // The exception then goes on to the caller, and a snapshot is left as it was for the
        // report build to deal with.
        q.Close();
        if (!snapshot && tr.InTransaction())
            tr.Rollback();
        throw;
    }
    if (!snapshot && tr.InTransaction())
        tr.Rollback();
    return rows;
}

// Prefix and suffix enclose the sub-project's index, as in ACCPROJECT0.AMOUNT and
// ACCPROJECT1.AMOUNT. ChildIndexOfColumn cuts the index out between them, and ChildIdsInDefinition
// knows the amount tables by the prefix.
const QString ChildAliasPrefix = QStringLiteral("ACCPROJECT");
const QString AmountSuffix = QStringLiteral(".AMOUNT");
// The computed column with the sum over all sub-projects. It has the same name as the first column
// of AddBalanceColumns, so one report cannot use both.
const QString TotalColumn = QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1");
// Must match the filter text that DefineRelatedTables writes, blanks included.
// ProjectIdInDefinition searches for it to read the header's number back out of a stored
// definition.
const QString HeaderFilterPrefix = QStringLiteral("AND PROJECT.PROJECTID = ");
// RemoveExcludedColumns recognises the spreadsheet's two groups by these aliases, so DefineGroups
// has to use the same constants.
const QString KindGroup = QStringLiteral("GET_PROJCHILD_ACCOUNT.RECTYPE");
const QString ProjectGroup = QStringLiteral("PROJECT.PROJECTNO");

} // namespace

// ------------------------------------------------------------------ TNvxReportProjectOB

QString TNvxReportProjectOB::GetReportTitle()
{
    return LedTxt::OB_TITLE.Text();
}

QString TNvxReportProjectOB::GetReportDescription()
{
    return LedTxt::OB_DESCRIPTION.Text();
}

bool TNvxReportProjectOB::HasViewRight() const
{
    return HoldsProjectRight({"PROJC", "PROJE", "PROJR"});
}

void TNvxReportProjectOB::DefineReport()
{
    TNvxReportProject::DefineReport();
    // The project rows of general projects, each with the lines of its opening-balance voucher
    // that carry no project: they hold the balances as the opening-balance window shows them
    // (revenue positive, costs and expenses negative); the project's own lines hold the same
    // amounts with the other sign.
    AddRelatedTable(QStringLiteral("DEPTPROJECTOB"), QString(),
                    QStringLiteral("AND (PROJECTOB.PROJECTID IS NOT NULL) AND (PROJECTOB_JVID.PROJECTID IS NULL) AND "
                                   "(PROJECTOB_PROJECTID.TYPEOFPROJECT = 0) "),
                    QString())
        .SetText("ALIASTABLENAME", QStringLiteral("PROJECTOB"));
    // These names start with the alias PROJECTOB set just above, followed by the linking field:
    // PROJECTOB_JVID_GLACCOUNT is reached through JVID and then GLACCOUNT. A changed alias has to
    // be carried through the filter, the columns and the groups.
    AddUsedColumn(QStringLiteral("PROJECTOB_PROJECTID.PROJECTNO"), false);
    AddUsedColumn(QStringLiteral("PROJECTOB_PROJECTID.PROJECTNAME"), false).SetInteger("WIDTH", 120);
    for (const char* c : {"PROJECTOB.OBDATE", "PROJECTOB_PROJECTID.FINISHED", "PROJECTOB_PROJECTID.CONTACTNAME", "PROJECTOB_PROJECTID.MANAGERNAME",
                          "PROJECTOB_PROJECTID.START_DATE", "PROJECTOB_PROJECTID.FINSHED_DATE", "PROJECTOB_PROJECTID.DESCRIPTION",
                          "PROJECTOB_PROJECTID_LINKEDCUSTOMER.NAME", "PROJECTOB_PROJECTID_LINKEDCUSTOMER.PERSONNO"})
        AddUsedColumn(QLatin1String(c), false);
    AddUsedColumnTitled(QStringLiteral("PROJECTOB_JVID_GLACCOUNT.GLACCOUNT"), LedTxt::ACCOUNT_NO.Text(), true);
    AddUsedColumnTitled(QStringLiteral("PROJECTOB_JVID_GLACCOUNT.ACCOUNTNAME"), LedTxt::ACCOUNT_NAME.Text(), true);
    AddUsedColumnTitled(QStringLiteral("PROJECTOB_JVID.GLAMOUNT"), LedTxt::OPENING_BALANCE.Text(), true);
    // The date group and the account group below have neither header nor footer. What prints is
    // the project group between them, with its opening balance total.
    AddGroup(*this, QStringLiteral("PROJECTOB.OBDATE"), false, false);
    const TRptNode project = AddGroup(*this, QStringLiteral("PROJECTOB_PROJECTID.PROJECTNO"), true, true);
    AddGroupColumns(project, {"PROJECTOB_PROJECTID.PROJECTNO", "PROJECTOB_PROJECTID.PROJECTNAME", "PROJECTOB.OBDATE"});
    AddGroupTotal(project, QStringLiteral("PROJECTOB_JVID.GLAMOUNT"));
    AddGroup(*this, QStringLiteral("PROJECTOB_JVID_GLACCOUNT.GLACCOUNT"), false, false);
}

// ------------------------------------------------------------------ TNvxReportProjectAccountHistory

QString TNvxReportProjectAccountHistory::GetReportTitle()
{
    return LedTxt::ACCHIST_TITLE.Text();
}

QString TNvxReportProjectAccountHistory::GetReportDescription()
{
    return LedTxt::ACCHIST_DESCRIPTION.Text();
}

void TNvxReportProjectAccountHistory::DefineReport()
{
    TNvxReportProject::DefineReport();
    const TRptNode root = Definition();
    const QString d1 = QStringLiteral("PARAMDATE1"), d2 = QStringLiteral("PARAMDATE2");
    // Format inserts the words PARAMDATE1 and PARAMDATE2, not dates, so the definition stays valid
    // for whatever period is chosen later. The filter drops lines where debit and credit are both
    // zero, and it keeps accounts without child accounts, so an amount is not listed again under a
    // parent account.
    AddRelatedTable(QStringLiteral("GLHIST"), QString(),
                    Format(QStringLiteral("AND GLHIST.PROJECTID IS NOT NULL AND GLHIST.TRANSDATE BETWEEN %s AND %s AND NTYPE IN (0,2) AND "
                                          "(VIEW_HIST_ACCOUNTPROJECT.CRAMOUNT <> 0 OR VIEW_HIST_ACCOUNTPROJECT.DRAMOUNT <> 0) AND "
                                          "VIEW_HIST_ACCOUNTPROJECT.GLACCOUNT IS NOT NULL AND VIEW_HIST_ACCOUNTPROJECT.COUNTCHILD = 0"),
                           {d1, d2}),
                    QString());
    // The join text first gives the arguments of the procedure and then the ON condition. Both
    // GLHISTID and SEQ are compared, because a line of the history is known by the two together;
    // with GLHISTID alone, lines of one entry would be paired with each other.
    AddRelatedTable(QStringLiteral("VIEW_HIST_ACCOUNTPROJECT"), QString(), QString(),
                    Format(QStringLiteral("(GLHIST.GLHISTID,GLHIST.SEQ, %s, %s, 0) ON VIEW_HIST_ACCOUNTPROJECT.GLHISTID = GLHIST.GLHISTID AND "
                                          "VIEW_HIST_ACCOUNTPROJECT.SEQ = GLHIST.SEQ "),
                           {d1, d2}));
    for (const char* c : {"VIEW_HIST_ACCOUNTPROJECT_PROJECTID.PROJECTNO", "VIEW_HIST_ACCOUNTPROJECT.TRANSDATE", "VIEW_HIST_ACCOUNTPROJECT.SOURCETRANS",
                          "VIEW_HIST_ACCOUNTPROJECT.INVNO", "VIEW_HIST_ACCOUNTPROJECT.INVDESC", "VIEW_HIST_ACCOUNTPROJECT.DRAMOUNT",
                          "VIEW_HIST_ACCOUNTPROJECT.CRAMOUNT"})
        AddUsedColumn(QLatin1String(c), true);
    // The beginning and ending balance expressions read this column, so it has to be in the report
    // although its value is not one of the listed columns.
    AddUsedColumnEx(false, false, true, QStringLiteral("VIEW_HIST_ACCOUNTPROJECT.ACCOBVALUE"));
    const QString debit = QStringLiteral("VIEW_HIST_ACCOUNTPROJECT.DRAMOUNT"), credit = QStringLiteral("VIEW_HIST_ACCOUNTPROJECT.CRAMOUNT");
    const auto balances = AddBalanceColumns(*this, QStringLiteral("VIEW_HIST_ACCOUNTPROJECT.ACCOBVALUE"), debit, credit);
    const TRptNode account = AddGroup(*this, QStringLiteral("VIEW_HIST_ACCOUNTPROJECT_GLACCOUNT.GLACCOUNT"), true, true);
    AddGroupColumns(account, {"VIEW_HIST_ACCOUNTPROJECT_GLACCOUNT.GLACCOUNT", "VIEW_HIST_ACCOUNTPROJECT_GLACCOUNT.ACCOUNTNAME"});
    // The reset belongs on the very group whose footer prints the balances. On an inner group such
    // as the date it would start over within an account, and the footer would show the net change
    // of the last date alone.
    ResetNetChange(account);
    AddBalanceTotals(account, debit, credit, balances);
    // These groups come after the account group and print no header or footer, so they leave the
    // account's running net change alone.
    for (const char* g : {"VIEW_HIST_ACCOUNTPROJECT.FIRSTPROJECTNO", "VIEW_HIST_ACCOUNTPROJECT.PROJECT_INDENT", "VIEW_HIST_ACCOUNTPROJECT.TRANSDATE"})
        AddGroup(*this, QLatin1String(g), false, false);
    root.SetInteger("OPTIONPARAMDATE", 1);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

// ------------------------------------------------------------------ TNvxReportProjectSummary

QString TNvxReportProjectSummary::GetReportTitle()
{
    return LedTxt::SUMMARY_TITLE.Text();
}

QString TNvxReportProjectSummary::GetReportDescription()
{
    return LedTxt::SUMMARY_DESCRIPTION.Text();
}

void TNvxReportProjectSummary::DefineReport()
{
    TNvxReportProject::DefineReport();
    // A null ISROOT counts as 0 through COALESCE, so projects that never had the mark set are
    // listed and those marked as roots are not.
    AddRelatedTable(QStringLiteral("PROJECT"), QString(),
                    Format(QStringLiteral("AND (CONTRACTORPROJECT.TYPEOFPROJECT = %d) AND (COALESCE(CONTRACTORPROJECT.ISROOT, 0) =0 )"), {1}),
                    QString())
        .SetText("ALIASTABLENAME", QStringLiteral("CONTRACTORPROJECT"));
    // The procedure takes a single date, PARAMDATE1, along with the project's own account, amount
    // and customer, so this report has no use for an end date.
    AddRelatedTable(QStringLiteral("PROJECTSUMMARY"), QString(), QString(),
                    QStringLiteral("(CONTRACTORPROJECT.PROJECTID, CONTRACTORPROJECT.PDPACCOUNT, CONTRACTORPROJECT.PROJECTAMOUNT, "
                                   "CONTRACTORPROJECT.LINKEDCUSTOMER, PARAMDATE1 ) ON CONTRACTORPROJECT.PROJECTID = PROJECTSUMMARY.PROJECTID "));
    // The flag says whether the column is shown at the start. Those with false are still part of
    // the definition and can carry a filter, as FINISHED does below.
    const std::pair<const char*, bool> columns[] = {
        {"CONTRACTORPROJECT.PROJECTNO", true},     {"CONTRACTORPROJECT.PROJECTNAME", true}, {"CONTRACTORPROJECT.DESCRIPTION", false},
        {"CONTRACTORPROJECT.START_DATE", false},   {"CONTRACTORPROJECT.FINSHED_DATE", false}, {"CONTRACTORPROJECT.FINISHED", false},
        {"PROJECTSUMMARY.COGSSI", false},          {"PROJECTSUMMARY.COGSUSED", false},      {"PROJECTSUMMARY.PDPPI", false},
        {"PROJECTSUMMARY.PDPAMOUNT", true},        {"PROJECTSUMMARY.DPAMOUNT", true},       {"PROJECTSUMMARY.DPUSED", true},
        {"PROJECTSUMMARY.DPPROJECT", false},       {"PROJECTSUMMARY.BILLAMOUNT", true},     {"CONTRACTORPROJECT.PROJECTAMOUNT", true}};
    // The names are wrapped in QLatin1String for the comparison so that their text is compared;
    // two plain char pointers would compare addresses.
    for (const auto& [name, shown] : columns) {
        const TRptNode c = AddUsedColumn(QLatin1String(name), shown);
        // Finished projects until the clerk changes the filter.
        if (QLatin1String(name) == QLatin1String("CONTRACTORPROJECT.FINISHED"))
            c.List("FILTERS").AddLine(QStringLiteral("CONTRACTORPROJECT.FINISHED in ('1')"));
    }
    Definition().SetInteger("OPTIONPARAMDATE", 0);
}

// ------------------------------------------------------------------ TNvxReportProjectLedgerHistory

QString TNvxReportProjectLedgerHistory::GetReportTitle()
{
    return LedTxt::LEDGER_TITLE.Text();
}

QString TNvxReportProjectLedgerHistory::GetReportDescription()
{
    return LedTxt::LEDGER_DESCRIPTION.Text();
}

void TNvxReportProjectLedgerHistory::DefineReport()
{
    TNvxReportProject::DefineReport();
    const TRptNode root = Definition();
    // The three tables form a chain: PARENT_PROJECT is called with the project's number, and
    // HIST_TXPROJECT with the number PARENT_PROJECT returns. Each join refers to the table before
    // it, so the order of the calls must stay. Rows without a debit or credit are filtered out.
    AddRelatedTable(QStringLiteral("PROJECT"), QString(),
                    QStringLiteral("AND NTYPE IN (0,2) AND (HIST_TXPROJECT.CRAMOUNT <> 0 OR HIST_TXPROJECT.DRAMOUNT <> 0)"), QString());
    AddRelatedTable(QStringLiteral("PARENT_PROJECT"), QString(), QString(),
                    QStringLiteral("(PROJECT.PROJECTNO,1) ON PARENT_PROJECT.PROJECTNO = PROJECT.PROJECTNO"));
    AddRelatedTable(QStringLiteral("HIST_TXPROJECT"), QString(), QString(),
                    QStringLiteral("(PARENT_PROJECT.PROJECTNO, PARAMDATE1, PARAMDATE2) on HIST_TXPROJECT.PROJECTNO = PARENT_PROJECT.PROJECTNO"));
    for (const char* c : {"HIST_TXPROJECT.TRANSDATE", "HIST_TXPROJECT.SRCDATA", "HIST_TXPROJECT.INVNO", "HIST_TXPROJECT.INVDESC",
                          "HIST_TXPROJECT.GLACCOUNT", "HIST_TXPROJECT.DRAMOUNT", "HIST_TXPROJECT.CRAMOUNT"})
        AddUsedColumn(QLatin1String(c), true);
    // The opening value is needed by the balance expressions but is not meant to be seen, so it is
    // hidden both in the report and in the dialog where columns are changed, and marked as
    // required.
    const TRptNode ob = root.Child("USEDCOLUMNS").List("COLUMN").AddColumn(QStringLiteral("HIST_TXPROJECT.OBVALUE"));
    ob.SetFlag("VISIBLEONVIEW", false);
    ob.SetFlag("VISIBLEONMODIFY", false);
    ob.SetFlag("COLUMNISREQUIRED", true);
    const QString debit = QStringLiteral("HIST_TXPROJECT.DRAMOUNT"), credit = QStringLiteral("HIST_TXPROJECT.CRAMOUNT");
    const auto balances = AddBalanceColumns(*this, QStringLiteral("HIST_TXPROJECT.OBVALUE"), debit, credit);
    // The project group does here what the account group does in the account history: its header
    // starts the net change at 0 and its footer prints beginning, net change and ending under the
    // debit total.
    const TRptNode project = AddGroup(*this, QStringLiteral("PROJECT.PROJECTNO"), true, true);
    AddGroupColumns(project, {"PROJECT.PROJECTNAME"});
    ResetNetChange(project);
    AddBalanceTotals(project, debit, credit, balances);
    AddGroup(*this, QStringLiteral("HIST_TXPROJECT.TRANSDATE"), false, false);
    root.SetInteger("OPTIONPARAMDATE", 1);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

// ------------------------------------------------------------------ TNvxReportProjectActCost

QString TNvxReportProjectActCost::GetReportTitle()
{
    return LedTxt::ACTCOST_TITLE.Text();
}

QString TNvxReportProjectActCost::GetReportDescription()
{
    return LedTxt::ACTCOST_DESCRIPTION.Text();
}

void TNvxReportProjectActCost::DefineReport()
{
    TNvxReportByProject_Filter::DefineReport();
    const TRptNode root = Definition();
    // Gives a table its own name as alias. The joins and columns below refer to the procedures by
    // these plain names, which lets each one be found under the name it was added with.
    const auto alias = [](const TRptNode& t) { return t.SetText("ALIASTABLENAME", t.Text("TABLENAME")); };
    // The chosen project is bound when the statement runs; until then every leaf contractor
    // project (PrepareRelatedTables settles it).
    AddRelatedTable(QStringLiteral("PROJECT"), QString(),
                    Format(QStringLiteral("AND CONTRACTORPROJECT.TYPEOFPROJECT = %d AND ISCHILDPROJECT.CHILDCOUNT = 0"), {1}), QString())
        .SetText("ALIASTABLENAME", GetProjectTableAlias());
    // Delivers the CHILDCOUNT that the fixed filter tests. The filter names this table, so the
    // join has to stay even though no column of it is printed.
    alias(AddRelatedTable(QStringLiteral("ISCHILDPROJECT"), QString(), QString(),
                          QStringLiteral("(CONTRACTORPROJECT.PROJECTID) ON CONTRACTORPROJECT.PROJECTID = ISCHILDPROJECT.PROJECTID")));
    alias(AddRelatedTable(QStringLiteral("VIEW_PROJECTCONTROL_ITEM"), QString(), QString(),
                          QStringLiteral("(CONTRACTORPROJECT.PROJECTID) ON CONTRACTORPROJECT.PROJECTID = VIEW_PROJECTCONTROL_ITEM.PROJECTID")));
    // The first five arguments, shared by both usage procedures. The two calls then differ in
    // their dates alone, so usage before the period and usage within it are measured for the same
    // item.
    const QString item = QStringLiteral("CONTRACTORPROJECT.PROJECTID, VIEW_PROJECTCONTROL_ITEM.COSTID, VIEW_PROJECTCONTROL_ITEM.ITEMCOSTNO, "
                                        "VIEW_PROJECTCONTROL_ITEM.JOBID, VIEW_PROJECTCONTROL_ITEM.UNITRATIO");
    // What was used before the period ends on the day before its first day.
    alias(AddRelatedTable(QStringLiteral("GETPROJECTMIU"), QString(), QString(),
                          Format(QStringLiteral("(%s, PARAMDATE1 -1) ON CONTRACTORPROJECT.PROJECTID = GETPROJECTMIU.PROJECTID"), {item})));
    alias(AddRelatedTable(QStringLiteral("GETPROJECTMIUFROMTO"), QString(), QString(),
                          Format(QStringLiteral("(%s, PARAMDATE1, PARAMDATE2) ON CONTRACTORPROJECT.PROJECTID = GETPROJECTMIUFROMTO.PROJECTID"),
                                 {item})));
    // The procedure gets what is left of the budget. With a total quantity of 100, 30 used before
    // the period and 20 within it, it is called with 50; the cost is worked out the same way.
    // Without the coalesce calls a single missing usage row would make the whole difference null.
    alias(AddRelatedTable(
        QStringLiteral("GETPROJECTACTCOST"), QString(), QString(),
        QStringLiteral("(VIEW_PROJECTCONTROL_ITEM.COSTID, VIEW_PROJECTCONTROL_ITEM.ITEMCOSTNO, coalesce(VIEW_PROJECTCONTROL_ITEM.TOTALQUANTITY,0) "
                       "-coalesce(GETPROJECTMIU.INUSEDQTY,0) -coalesce(GETPROJECTMIUFROMTO.INUSEDQTY,0), "
                       "coalesce(VIEW_PROJECTCONTROL_ITEM.TOTALSTANDARDCOST,0) -coalesce(GETPROJECTMIU.INUSEDCOST,0) "
                       "-coalesce(GETPROJECTMIUFROMTO.INUSEDCOST,0), VIEW_PROJECTCONTROL_ITEM.UNITRATIO, PARAMDATE1) ON "
                       "VIEW_PROJECTCONTROL_ITEM.ITEMCOSTNO = GETPROJECTACTCOST.COSTITEMNO")));
    const std::pair<const char*, bool> columns[] = {
        {"CONTRACTORPROJECT.PROJECTNO", false},         {"VIEW_PROJECTCONTROL_ITEM.ITEMCOSTNO", true},
        {"VIEW_PROJECTCONTROL_ITEM.DETAILDESCRIPTION", true}, {"VIEW_PROJECTCONTROL_ITEM.DETAILUNIT", true},
        {"VIEW_PROJECTCONTROL_ITEM.TOTALQUANTITY", true},     {"VIEW_PROJECTCONTROL_ITEM.TOTALSTANDARDCOST", true},
        {"GETPROJECTMIU.INUSEDQTY", true},                    {"GETPROJECTMIU.INUSEDCOST", true},
        {"GETPROJECTMIUFROMTO.INUSEDQTY", true},              {"GETPROJECTMIUFROMTO.INUSEDCOST", true},
        {"GETPROJECTACTCOST.TOTALQTY", true},                 {"GETPROJECTACTCOST.LASTCOST", false},
        {"GETPROJECTACTCOST.TOTALCOST", true}};
    for (const auto& [name, shown] : columns)
        AddUsedColumn(QLatin1String(name), shown);
    const TRptNode groups = root.Child("REPORTGROUPS");
    groups.SetInteger("DEVIDEDCOLUMN", 2);
    groups.SetFlag("FIRSTCOLUMNSHOWASBLOCK", true);
    // The same three cost totals close both the project and each detail type, so the footers of
    // the two groups line up column by column.
    const auto addCostTotals = [](const TRptNode& g) {
        for (const char* t : {"VIEW_PROJECTCONTROL_ITEM.TOTALSTANDARDCOST", "GETPROJECTMIU.INUSEDCOST", "GETPROJECTACTCOST.TOTALCOST"})
            AddGroupTotal(g, QLatin1String(t));
    };
    const TRptNode project = AddGroup(*this, QStringLiteral("CONTRACTORPROJECT.PROJECTNO"), true, true);
    project.SetText("GROUPORDER", QStringLiteral("ASC"));
    // Each project starts on its own page, which matters when no project is chosen and the filter
    // lets through every leaf project.
    project.SetFlag("PAGEBREAK", true);
    AddGroupColumns(project, {"CONTRACTORPROJECT.PROJECTNO", "CONTRACTORPROJECT.PROJECTNAME", "CONTRACTORPROJECT.PROJECTTYPE",
                              "CONTRACTORPROJECT.PROJECTSTATE", "CONTRACTORPROJECT.LOCATION", "CONTRACTORPROJECT.MANAGERNAME",
                              "CONTRACTORPROJECT.CONTRACTNO", "CONTRACTORPROJECT.SPKNO", "CONTRACTORPROJECT.START_DATE",
                              "CONTRACTORPROJECT.FINSHED_DATE"});
    addCostTotals(project);
    const TRptNode kind = AddGroup(*this, QStringLiteral("VIEW_PROJECTCONTROL_ITEM.DETAILTYPE"), true, true);
    kind.SetText("GROUPORDER", QStringLiteral("ASC"));
    addCostTotals(kind);
    // Orders the items within a detail type. It has no header or footer, and its underline is
    // switched off so that no rule is drawn after every item.
    const TRptNode item2 = AddGroup(*this, QStringLiteral("VIEW_PROJECTCONTROL_ITEM.ITEMCOSTNO"), false, false);
    item2.SetText("GROUPORDER", QStringLiteral("ASC"));
    item2.SetFlag("FOOTERUNDERLINE", false);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

void TNvxReportProjectActCost::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportByProject_Filter::PrepareRelatedTables(root);
    // Without a project table in this definition there is no filter to settle, and the definition
    // is left as the base class prepared it.
    const TRptNode table = ProjectTable(root);
    if (!table)
        return;
    const TRptNode filter = root.Child("REPORTFILTERPROJECT");
    // The raw text is tested first, so an empty or blank choice becomes -1 and the number is read
    // only when there is one. A stored -1 has the same meaning: no project chosen.
    const int projectID = filter.RawText("PROJECTID").trimmed().isEmpty() ? -1 : filter.Integer("PROJECTID");
    // The chosen project whether or not it has sub-projects, bound as a parameter.
    table.SetText("FIXEDFILTER",
                  projectID == -1
                      ? Format(QStringLiteral("AND %s.TYPEOFPROJECT = %d AND ISCHILDPROJECT.CHILDCOUNT = 0"), {GetProjectTableAlias(), 1})
                      : Format(QStringLiteral("AND %s.PROJECTID = %s"), {GetProjectTableAlias(), QStringLiteral("PARAMPROJECTID")}));
}

// ------------------------------------------------------------------ TNvxReportProjectHeaderSpreadSheet

QString TNvxReportProjectHeaderSpreadSheet::GetReportTitle()
{
    return LedTxt::SHEET_TITLE.Text();
}

QString TNvxReportProjectHeaderSpreadSheet::GetReportDescription()
{
    return LedTxt::SHEET_DESCRIPTION.Text();
}

// The index is the place in ChildProjects counted from 0, not the project's id: the third
// sub-project has the alias ACCPROJECT2.
QString TNvxReportProjectHeaderSpreadSheet::ChildAlias(int j)
{
    return ChildAliasPrefix + QString::number(j);
}

QString TNvxReportProjectHeaderSpreadSheet::ChildAmountColumn(int j)
{
    return ChildAlias(j) + AmountSuffix;
}

// The first number is the running sum (1 to 3), the second the column; a column number equal to
// ChildCount() stands for the total. With two sub-projects, TotalProfit10 and TotalProfit11 belong
// to them and TotalProfit12 to the total. As the first number has one digit, no two pairs share a
// name.
QString TNvxReportProjectHeaderSpreadSheet::ProfitVariable(int i, int j)
{
    return QStringLiteral("TotalProfit%1%2").arg(i).arg(j);
}

// For use directly in script code or in an expression.
QString TNvxReportProjectHeaderSpreadSheet::VariableRef(const QString& name)
{
    return QStringLiteral("Report.Variables['%1']").arg(name);
}

// For use inside a Pascal literal, where the quotes round the name must be doubled. Once the
// script has assigned the text they are single again, and the result reads like that of
// VariableRef.
QString TNvxReportProjectHeaderSpreadSheet::QuotedVariableRef(const QString& name)
{
    return QStringLiteral("Report.Variables[''%1'']").arg(name);
}

// In spite of its name, SUBPROJECTID holds the id of the header above a project, so this selects
// the header's direct sub-projects. The list is replaced on each call, and it sets ChildCount()
// and the index of every amount column. Names are cut to 60 characters because they serve as
// column titles.
void TNvxReportProjectHeaderSpreadSheet::LoadChildProjects(int headerID)
{
    ChildProjects.clear();
    const auto rows = LookupRows(QStringLiteral("select PROJECTID, PROJECTNAME from PROJECT where PROJECT.SUBPROJECTID = ?"), {headerID}, 2);
    for (const QVariantList& r : rows)
        ChildProjects.push_back({r[0].toInt(), r[1].toString().left(60)});
}

// A header is a project that is not marked as root and that at least one other project names in
// SUBPROJECTID; the inner select answers 1 as soon as it finds one. The lowest project number
// wins, and -1 means that there is no header at all.
int TNvxReportProjectHeaderSpreadSheet::FindFirstHeaderProject()
{
    const auto rows = LookupRows(QStringLiteral("SELECT FIRST 1 ProjectID FROM Project WHERE (COALESCE( Project.IsRoot, 0) = 0 ) AND  1=(SELECT "
                                                "FIRST 1 1 FROM Project p1 WHERE p1.SubProjectID = Project.ProjectID)ORDER BY ProjectNo"),
                                 {}, 1);
    return rows.empty() ? -1 : rows.front()[0].toInt();
}

// Both parts must occur, so other columns of an amount table, such as its account, do not count.
bool TNvxReportProjectHeaderSpreadSheet::IsChildAmountColumn(const QString& column)
{
    return column.contains(ChildAliasPrefix) && column.contains(AmountSuffix);
}

// The inverse of ChildAmountColumn. In ACCPROJECT12.AMOUNT the prefix starts at 0 and the suffix
// at 12, so the two characters from position 10 on are read as 12. A name without either part, or
// without a number between them, gives -1.
int TNvxReportProjectHeaderSpreadSheet::ChildIndexOfColumn(const QString& column)
{
    const int from = column.indexOf(ChildAliasPrefix), to = column.indexOf(AmountSuffix);
    if (from < 0 || to < 0)
        return -1;
    const int start = from + ChildAliasPrefix.size();
    bool ok = false;
    const int k = column.mid(start, to - start).toInt(&ok);
    return ok ? k : -1;
}

// Reads the header back from the first table, so the project table has to stay first. A filter of
// "AND PROJECT.PROJECTID = 17" gives 17.
int TNvxReportProjectHeaderSpreadSheet::ProjectIdInDefinition(const TRptNode& root)
{
    const QString filter = root.Child("RELATEDTABLES").List("TABLE").First().Text("FIXEDFILTER");
    const int at = filter.indexOf(HeaderFilterPrefix);
    const QString number = at < 0 ? QString() : filter.mid(at + HeaderFilterPrefix.size()).trimmed();
    return StrToInt(number);
}

std::vector<int> TNvxReportProjectHeaderSpreadSheet::ChildIdsInDefinition(const TRptNode& root)
{
    // Each amount table's join starts "(GET_PROJCHILD_ACCOUNT.GLACCOUNT, <id>, ...".
    std::vector<int> ids;
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < tables.Count(); ++i) {
        const TRptNode t = tables.Items(i);
        if (t.Text("TABLENAME") != QLatin1String("GET_ACCPROJECT") || !t.Text("ALIASTABLENAME").startsWith(ChildAliasPrefix))
            continue;
        bool ok = false;
        // The text between the first and second comma is the id:
        // "(GET_PROJCHILD_ACCOUNT.GLACCOUNT, 17, PARAMDATE1, ..." gives 17. An unreadable id is
        // stored as -1, which matches no real project and so leads PrepareRelatedTables to rebuild
        // the definition.
        const int id = t.Text("JOINFIELDS").section(QLatin1Char(','), 1, 1).trimmed().toInt(&ok);
        ids.push_back(ok ? id : -1);
    }
    return ids;
}

// The ids in the order of ChildProjects, which is also the order of the amount tables, so the
// result can be compared directly with ChildIdsInDefinition.
std::vector<int> TNvxReportProjectHeaderSpreadSheet::ChildIds() const
{
    std::vector<int> ids;
    for (const TChildProject& c : ChildProjects)
        ids.push_back(c.ProjectID);
    return ids;
}

// Declares TotalAmount and, for each of the three running sums, one variable per sub-project and
// one for the total. Two sub-projects make 3 times 3 and 1, so 10 variables. LoadChildProjects has
// to run first, as the count comes from there.
void TNvxReportProjectHeaderSpreadSheet::DefineVariables(const TRptNode& root) const
{
    const TRptList variables = root.List("REPORTVARIABLE");
    variables.Clear();
    variables.AddVariable(QStringLiteral("TotalAmount"));
    for (int i = 1; i <= 3; ++i)
        for (int j = 0; j <= ChildCount(); ++j)
            variables.AddVariable(ProfitVariable(i, j));
}

// The id goes into the filter as a plain number, unlike the period, which stays a parameter name.
// ProjectIdInDefinition and ChildIdsInDefinition depend on these written numbers to tell which
// projects a definition was made for.
void TNvxReportProjectHeaderSpreadSheet::DefineRelatedTables(const TRptNode& root, int headerID) const
{
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    tables.AddTable(QStringLiteral("PROJECT")).SetText("FIXEDFILTER", Format(QStringLiteral("AND PROJECT.PROJECTID = %d"), {headerID}));
    tables.AddTable(QStringLiteral("GET_PROJCHILD_ACCOUNT"))
        .SetText("JOINFIELDS", QStringLiteral("(PROJECT.PROJECTID) ON GET_PROJCHILD_ACCOUNT.PROJECTID=PROJECT.PROJECTID"));
    // The same procedure is joined once per sub-project, so each copy needs an alias of its own,
    // both in the node and in the join text. The rows come from GET_PROJCHILD_ACCOUNT, and each
    // copy supplies one column of amounts for the account of the row.
    for (int j = 0; j < ChildCount(); ++j) {
        const TRptNode t = tables.AddTable(QStringLiteral("GET_ACCPROJECT"));
        t.SetText("ALIASTABLENAME", ChildAlias(j));
        t.SetText("JOINFIELDS", Format(QStringLiteral("(GET_PROJCHILD_ACCOUNT.GLACCOUNT, %d, %s, %s) %s ON %s.GLACCOUNT=GET_PROJCHILD_ACCOUNT.GLACCOUNT"),
                                       {ChildProjects[size_t(j)].ProjectID, QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2"),
                                        ChildAlias(j), ChildAlias(j)}));
    }
}

// The net profit of one column: first sum less second plus third. If the sums stand at 400, 150
// and 20, the result is 270. Passing ChildCount() as k gives the same for the total column.
QString TNvxReportProjectHeaderSpreadSheet::ProfitLineTotalText(int k) const
{
    return Format(QStringLiteral("%s - %s + %s"),
                  {VariableRef(ProfitVariable(1, k)), VariableRef(ProfitVariable(2, k)), VariableRef(ProfitVariable(3, k))});
}

void TNvxReportProjectHeaderSpreadSheet::DefineUsedColumns(const TRptNode& root) const
{
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    // Adds the column as visible and with a grand total; the project number and name are then
    // hidden again. They still have to be in the list, since the project group's header and footer
    // use them.
    const auto shown = [&](const QString& name) {
        const TRptNode c = columns.AddColumn(name);
        c.SetFlag("VISIBLEONVIEW", true);
        c.SetFlag("SHOWGRANDTOTAL", true);
        return c;
    };
    shown(QStringLiteral("PROJECT.PROJECTNO")).SetFlag("VISIBLEONVIEW", false);
    shown(QStringLiteral("PROJECT.PROJECTNAME")).SetFlag("VISIBLEONVIEW", false);
    shown(QStringLiteral("GET_PROJCHILD_ACCOUNT.GLACCOUNT"));
    shown(QStringLiteral("GET_PROJCHILD_ACCOUNT.ACCOUNTNAME"));
    const TRptNode total = shown(TotalColumn);
    total.SetText("TITLE", LedTxt::TOTAL.Text());
    total.SetInteger("WIDTH", 100);
    // The total is not a database field. Its value is the variable TotalAmount, which the row
    // script fills from the amounts of the row.
    total.SetText("CUSTOMVALUE", VariableRef(QStringLiteral("TotalAmount")));
    total.SetText("GRANDTOTALTEXT", ProfitLineTotalText(ChildCount()));
    for (int j = 0; j < ChildCount(); ++j) {
        const TRptNode c = shown(ChildAmountColumn(j));
        c.SetText("TITLE", ChildProjects[size_t(j)].ProjectName);
        c.SetInteger("WIDTH", 100);
        c.SetText("GRANDTOTALTEXT", ProfitLineTotalText(j));
    }
    // The row script names every amount column, so it is written again whenever the columns are.
    // That way a rebuild for another header cannot keep lines for columns that are gone.
    DefineRowScript(root);
}

// Writes the script that runs for each row and sorts its amounts into three running sums by
// RECTYPE. Kinds 1 and 2 add to and subtract from the first sum, kind 3 adds to the second, kinds
// 4 and 5 add to and subtract from the third. Amounts of 1000, 600, 150, 30 and 10 for kinds 1 to
// 5 leave 400, 150 and 20.
void TNvxReportProjectHeaderSpreadSheet::DefineRowScript(const TRptNode& root) const
{
    const TRptList s = root.Child("USEDCOLUMNS").List("SCRIPTS");
    s.Clear();
    QStringList amounts;
    for (int j = 0; j < ChildCount(); ++j)
        amounts << ChildAmountColumn(j);
    const QString total = VariableRef(QStringLiteral("TotalAmount"));
    // TotalAmount is set before the sums below, which read it for the total column. Without
    // sub-projects the line assigns 0, because an assignment with nothing on its right would not
    // compile.
    s.AddLine(Format(QStringLiteral("%s := %s;"), {total, amounts.isEmpty() ? QStringLiteral("0") : amounts.join(QStringLiteral(" + "))}));
    // Writes one assignment per column for sum i, the last one for the total. The pattern takes
    // the variable twice, as target and as old value, and then the amount, so the callers'
    // patterns differ only in plus and minus.
    const auto lines = [&](int i, const char* pattern) {
        for (int j = 0; j <= ChildCount(); ++j) {
            const QString ref = VariableRef(ProfitVariable(i, j));
            s.AddLine(Format(QLatin1String(pattern), {ref, ref, j < ChildCount() ? ChildAmountColumn(j) : total}));
        }
    };
    // The pieces from here on form a single nested Pascal statement. The "end else" lines have no
    // semicolon since Pascal allows none before else; a line added between them must stay inside a
    // begin and end block.
    s.AddLine(QStringLiteral("if (GET_PROJCHILD_ACCOUNT.RECTYPE = 1) or (GET_PROJCHILD_ACCOUNT.RECTYPE = 2) then begin"));
    s.AddLine(QStringLiteral("  if (GET_PROJCHILD_ACCOUNT.RECTYPE = 1) then begin"));
    lines(1, "    %s := %s + %s;");
    s.AddLine(QStringLiteral("  end else begin"));
    lines(1, "    %s := %s - %s;");
    s.AddLine(QStringLiteral("  end;"));
    s.AddLine(QStringLiteral("end else"));
    s.AddLine(QStringLiteral("if (GET_PROJCHILD_ACCOUNT.RECTYPE = 3) then begin"));
    lines(2, "    %s := %s + %s;");
    s.AddLine(QStringLiteral("end else"));
    s.AddLine(QStringLiteral("if (GET_PROJCHILD_ACCOUNT.RECTYPE = 4) or (GET_PROJCHILD_ACCOUNT.RECTYPE = 5) then begin"));
    s.AddLine(QStringLiteral("  if (GET_PROJCHILD_ACCOUNT.RECTYPE = 4) then begin"));
    lines(3, "    %s := %s + %s;");
    s.AddLine(QStringLiteral("  end else begin"));
    lines(3, "    %s := %s - %s;");
    s.AddLine(QStringLiteral("  end;"));
    s.AddLine(QStringLiteral("end;"));
}

// Sets the same three rows of variables to 0 that DefineVariables declares. DefineGroups puts the
// lines into the project group's header script, so the sums begin anew with each project.
void TNvxReportProjectHeaderSpreadSheet::AddProfitResetLines(const TRptList& scripts) const
{
    for (int i = 1; i <= 3; ++i)
        for (int j = 0; j <= ChildCount(); ++j)
            scripts.AddLine(Format(QStringLiteral("%s := 0;"), {VariableRef(ProfitVariable(i, j))}));
}

// The project group is the outer one and the account kind the inner one. This order also fixes the
// footer names, because the project group's cells are addressed as Footer1 and would be called
// Footer2 if another group came first.
void TNvxReportProjectHeaderSpreadSheet::DefineGroups(const TRptNode& root) const
{
    const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
    const TRptNode project = groups.Add();
    project.SetText("ALIASNAME", ProjectGroup);
    project.SetFlag("SHOWGROUPHEADER", true);
    project.SetFlag("SHOWGROUPFOOTER", true);
    project.SetFlag("SHOWTOTALFOOTERDESC", true);
    // The label goes into a Pascal literal, so its quotes are doubled. Column0 is the label cell
    // of the footer; the totals are counted from 1.
    QString label = LedTxt::NET_PROFIT.Text();
    label.replace(QLatin1Char('\''), QStringLiteral("''"));
    project.List("SCRIPTS").AddLine(Format(QStringLiteral("Footer1Column0.Memo.Text := '%s ' + PROJECT.PROJECTNO;"), {label}));
    AddProfitResetLines(project.List("SCRIPTS"));
    AddGroupColumns(project, {"PROJECT.PROJECTNAME"});
    // Both groups get the total column first and then the sub-projects in order.
    // AddFooterProfitLine finds its cells by this order, so a total added in between would move
    // the numbers of those after it.
    const auto totals = [&](const TRptNode& g) {
        AddGroupTotal(g, TotalColumn);
        for (int j = 0; j < ChildCount(); ++j)
            AddGroupTotal(g, ChildAmountColumn(j));
    };
    totals(project);
    const TRptNode kind = groups.Add();
    kind.SetText("ALIASNAME", KindGroup);
    kind.SetFlag("SHOWGROUPHEADER", true);
    kind.SetFlag("SHOWGROUPFOOTER", true);
    totals(kind);
    // A band without an account prints nothing.
    kind.List("SCRIPTS").AddLine(QStringLiteral("TfrxBand(Sender).Visible := GET_PROJCHILD_ACCOUNT.GLACCOUNT <> Null;"));
    kind.List("FOOTERSCRIPTS").AddLine(QStringLiteral("TfrxBand(Sender).Visible := GET_PROJCHILD_ACCOUNT.GLACCOUNT <> Null;"));
}

// Script for the extra line under a kind's footer. After kind 2 it prints the first sum, after
// kind 3 the first less the second, and elsewhere it hides the cell. With sums of 400 and 150
// these are 400 and 250. The figures are right only if the lower kinds have been printed before,
// as the sums still grow from row to row.
QStringList TNvxReportProjectHeaderSpreadSheet::ProfitLineScript(int k) const
{
    const QString value = QStringLiteral("    TfrxMemoView(Sender).Memo.Text := '%1'");
    // The square brackets stay in the cell's text as an expression that the report engine works
    // out when printing. It uses the report's own number format and divides by NumDivider, so the
    // profit lines are scaled like the other amounts. The doubled quotes are needed because the
    // whole text sits in a literal.
    const QString format = QStringLiteral("[ FormatFloat(Report.Variables[''CurrFormat''],(%1)/Report.Variables[''NumDivider'']) ]");
    const QString r1 = QuotedVariableRef(ProfitVariable(1, k)), r2 = QuotedVariableRef(ProfitVariable(2, k));
    return {QStringLiteral("if (GET_PROJCHILD_ACCOUNT.RECTYPE = 2) or (GET_PROJCHILD_ACCOUNT.RECTYPE = 3) then begin"),
            QStringLiteral("  TfrxMemoView(Sender).Visible := True;"),
            QStringLiteral("  TfrxMemoView(Sender).Frame.Typ := ftTop;"),
            QStringLiteral("  if GET_PROJCHILD_ACCOUNT.RECTYPE = 2 then "),
            value.arg(format.arg(r1 + QLatin1Char(' '))),
            QStringLiteral("  else if GET_PROJCHILD_ACCOUNT.RECTYPE = 3 then "),
            value.arg(format.arg(r1 + QStringLiteral(" - ") + r2)),
            QStringLiteral("end else begin;"),
            QStringLiteral("  TfrxMemoView(Sender).Visible := False;"),
            QStringLiteral("end;")};
}

// The first two lines move the left edge by 50 and widen the cell by 50, so the right edge stays
// in place: left 200 and width 100 become 150 and 150, both ending at 300. The label then follows
// the same kinds as ProfitLineScript, so text and figure appear together, and other kinds clear
// it.
QStringList TNvxReportProjectHeaderSpreadSheet::LabelScript()
{
    return {QStringLiteral("TfrxMemoView(Sender).Left := TfrxMemoView(Sender).Left - 50;"),
            QStringLiteral("TfrxMemoView(Sender).Width := TfrxMemoView(Sender).Width + 50;"),
            Format(QStringLiteral("if GET_PROJCHILD_ACCOUNT.RECTYPE = 2 then TfrxMemoView(Sender).Memo.Text := %s"),
                   {ProjectScriptQuoted(LedTxt::GROSS_PROFIT.Text())}),
            Format(QStringLiteral("else if GET_PROJCHILD_ACCOUNT.RECTYPE = 3 then TfrxMemoView(Sender).Memo.Text := %s"),
                   {ProjectScriptQuoted(LedTxt::OPERATING_PROFIT.Text())}),
            QStringLiteral("else TfrxMemoView(Sender).Memo.Clear")};
}

// Writes the net profit straight into one cell of a group footer. The footer number is the group's
// place and memo the total's place in that group, both counted from 1, while k picks the column's
// sums. The quoted form of the names is used as the text is a script literal.
void TNvxReportProjectHeaderSpreadSheet::AddFooterProfitLine(const TRptList& scripts, int footer, int k, int memo) const
{
    const QString inner = Format(QStringLiteral("%s - %s + %s"), {QuotedVariableRef(ProfitVariable(1, k)), QuotedVariableRef(ProfitVariable(2, k)),
                                                                 QuotedVariableRef(ProfitVariable(3, k))});
    const QString value =
        QStringLiteral("[ FormatFloat(Report.Variables[''CurrFormat''],(%1)/Report.Variables[''NumDivider'']) ]").arg(inner);
    scripts.AddLine(Format(QStringLiteral("Footer%dColumn%d.Memo.Text := '%s';"), {footer, memo, value}));
}

// The order of steps matters: the header project must be known before its sub-projects can be
// loaded, and the variables, tables, columns and groups are all laid out from that list. A
// database without a header project gives -1 and a definition with no sub-project columns.
void TNvxReportProjectHeaderSpreadSheet::DefineReport()
{
    TNvxReportProject::DefineReport();
    const TRptNode root = Definition();
    const TRptNode filter = root.Child("REPORTFILTERPROJECT");
    filter.SetInteger("PROJECTID", FindFirstHeaderProject());
    const int header = filter.Integer("PROJECTID");
    LoadChildProjects(header);
    DefineVariables(root);
    DefineRelatedTables(root, header);
    DefineUsedColumns(root);
    DefineGroups(root);
    root.Child("COLUMHEADER").SetFlag("WORDWRAP", true);
    root.SetInteger("OPTIONPARAMDATE", 1);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    filter.SetFlag("VISIBLE", true);
    filter.SetInteger("PROJECTTYPE", 2);
}

void TNvxReportProjectHeaderSpreadSheet::PrepareRelatedTables(const TRptNode& root)
{
    // The base class goes first, so the comparison and a possible rebuild below work on the tables
    // as it leaves them.
    TNvxReportProject::PrepareRelatedTables(root);
    const TRptNode filter = root.Child("REPORTFILTERPROJECT");
    const int chosen = filter.RawText("PROJECTID").trimmed().isEmpty() ? -1 : filter.Integer("PROJECTID");
    // The definition already belongs to the chosen header as long as it was written for the
    // header's sub-projects of today: one kept from an earlier day (a memorized report, a saved
    // format) whose header has gained, lost or exchanged a sub-project since is rebuilt, or its
    // columns and totals would leave that sub-project out.
    const bool sameHeader = chosen == ProjectIdInDefinition(root);
    LoadChildProjects(chosen);
    // The ids are compared in order, since an index stands for a column. The same sub-projects in
    // another order therefore also lead to a rebuild, which keeps titles and amounts together.
    if (sameHeader && ChildIdsInDefinition(root) == ChildIds())
        return;
    // Tables, columns and groups are cleared and written as a whole. Replacing only some of them
    // would leave columns or totals that name an amount table which no longer exists.
    root.Child("RELATEDTABLES").List("TABLE").Clear();
    DefineRelatedTables(root, chosen);
    // The framework's own tables after the report's: the computed columns' source and the row
    // count (whose column goes with the columns cleared below).
    AddCustomFieldTable(root);
    root.Child("RELATEDTABLES").List("TABLE").AddTable(QStringLiteral("DATA_COUNT")).SetText("JOINFIELDS", QStringLiteral("ON 1=1"));
    root.Child("USEDCOLUMNS").List("COLUMN").Clear();
    DefineUsedColumns(root);
    root.Child("REPORTGROUPS").List("GROUP").Clear();
    DefineGroups(root);
}

void TNvxReportProjectHeaderSpreadSheet::RemoveExcludedColumns(const TRptNode& root)
{
    // The base class runs first, and the cells below are numbered by the totals as it leaves them.
    TNvxReportProject::RemoveExcludedColumns(root);
    const TRptNode filter = root.Child("REPORTFILTERPROJECT");
    // The list is loaded again because ChildCount() below is the index of the total column's
    // running sums; a count from another header would address the wrong variables.
    LoadChildProjects(filter.RawText("PROJECTID").trimmed().isEmpty() ? -1 : filter.Integer("PROJECTID"));
    const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
    // Counted from 1 because g becomes part of a cell name such as Footer1Column2; the list itself
    // counts from 0.
    for (int g = 1; g <= groups.Count(); ++g) {
        const TRptNode group = groups.Items(g - 1);
        const QString alias = group.Text("ALIASNAME");
        const TRptList totals = group.List("GROUPCOLUMNTOTAL");
        if (alias == KindGroup) {
            for (int t = 0; t < totals.Count(); ++t) {
                const TRptNode total = totals.Items(t);
                const QString column = total.Text("ALIASNAME");
                const TRptList more = total.List("MOREFOOTER");
                if (IsChildAmountColumn(column)) {
                    // Extra lines already on this total are dropped first, so a second run over
                    // the same definition leaves one profit line and not two.
                    more.Clear();
                    const TRptNode centre = more.Add().Child("CENTERMEMO");
                    centre.SetText("ALIASNAME", ChildAmountColumn(ChildIndexOfColumn(column)));
                    for (const QString& l : ProfitLineScript(ChildIndexOfColumn(column)))
                        centre.List("SCRIPTS").AddLine(l);
                } else if (column == TotalColumn) {
                    // The total column also carries the label: its left cell names the profit and
                    // its centre cell prints it. The sub-project columns have a centre cell only,
                    // so the label appears once per line.
                    more.Clear();
                    const TRptNode line = more.Add();
                    const TRptNode left = line.Child("LEFTMEMO");
                    left.SetText("ALIASNAME", TotalColumn);
                    for (const QString& l : LabelScript())
                        left.List("SCRIPTS").AddLine(l);
                    const TRptNode centre = line.Child("CENTERMEMO");
                    centre.SetText("ALIASNAME", TotalColumn);
                    for (const QString& l : ProfitLineScript(ChildCount()))
                        centre.List("SCRIPTS").AddLine(l);
                }
            }
        } else if (alias == ProjectGroup) {
            const TRptList scripts = group.List("FOOTERSCRIPTS");
            scripts.Clear();
            // With two sub-projects and no total removed, cell 1 is the total and uses the sums
            // numbered 2, while cells 2 and 3 are the sub-projects with the sums 0 and 1. The cell
            // number follows the place in the list, the sum number the column's own name.
            for (int c = 1; c <= totals.Count(); ++c) {
                const QString column = totals.Items(c - 1).Text("ALIASNAME");
                if (column == TotalColumn)
                    AddFooterProfitLine(scripts, g, ChildCount(), c);
                else if (IsChildAmountColumn(column))
                    AddFooterProfitLine(scripts, g, ChildIndexOfColumn(column), c);
            }
        }
    }
}

// The period runs from the company's start date to today, so the first view covers everything
// entered so far. Without company data it covers today alone.
void TNvxReportProjectHeaderSpreadSheet::SetDefaultParamDates()
{
    const TCompanyData* company = GetCompanyData();
    Definition().SetDate("PARAMDATE1", company ? company->StartDate : ::Date());
    Definition().SetDate("PARAMDATE2", ::Date());
}

// ------------------------------------------------------------------ the general budgets

namespace {

// The row and group scripts of the budget reports, line by line as the generator runs them.
const char* const HeaderVisibleLeafOrParent =
    "if (PARENT_PROJECT.COUNTCHILD>0) then if (Pos('ZZZZZ',PARENT_PROJECT.PROJECT_INDENT)>0) then TfrxGroupHeader(sender).Visible := False else "
    "TfrxGroupHeader(sender).Visible := True else TfrxGroupHeader(sender).Visible:=True;";
// Both header scripts treat a parent project the same way: its opening row shows the header, and
// its closing row, known by ZZZZZ in PROJECT_INDENT, hides it. They differ for a project without
// children, whose header is shown by the first script and hidden by this one.
const char* const HeaderVisibleParentOnly =
    "if (PARENT_PROJECT.COUNTCHILD>0) then if (Pos('ZZZZZ',PARENT_PROJECT.PROJECT_INDENT)>0) then TfrxGroupHeader(sender).Visible := False else "
    "TfrxGroupHeader(sender).Visible := True else TfrxGroupHeader(sender).Visible := false;";
// The mirror image of the header script: a parent's footer shows on the closing row and not on the
// opening one, and a project without children shows its footer too. CalcSum(1) runs with a visible
// header and CalcSum(2) with a visible footer, so each project has one call of either kind. A
// change to one condition needs the same change in the other.
const char* const FooterVisibleLines[] = {"if (PARENT_PROJECT.COUNTCHILD>0) then",
                                          "  if (Pos('ZZZZZ',PARENT_PROJECT.PROJECT_INDENT)>0) then",
                                          "     TfrxGroupHeader(sender).Visible := True",
                                          "  else",
                                          "     TfrxGroupHeader(sender).Visible := False",
                                          "else",
                                          "  TfrxGroupFooter(sender).visible := True;",
                                          "if TfrxGroupHeader(sender).Visible then CalcSum(2, '', 0);"};
// A percentage cannot be added up from rows, so it is worked out again from the summed difference
// and the summed budget: 50 on a budget of 200 gives 25. A budget of 0 gives 0 instead of a
// division by zero.
const char* const PercentLines[] = {
    "if (CalcSum(4, 'BudgetSPTotal', 0) <> 0) then",
    "Report.Variables.Variables('VarDIFFPCNTSPTotal') := CalcSum(4, 'DiffSPTotal', 0) / CalcSum(4, 'BudgetSPTotal', 0) * 100 ",
    "else Report.Variables.Variables('VarDIFFPCNTSPTotal') := 0;",
    "if (CalcSum(4, 'BudgetYTDTotal', 0) <> 0) then",
    "Report.Variables.Variables('VarDIFFPCNTYTDTotal') := CalcSum(4, 'DiffYTDTotal', 0) / CalcSum(4, 'BudgetYTDTotal', 0) * 100 ",
    "else Report.Variables.Variables('VarDIFFPCNTYTDTotal') := 0;"};

void AddLines(const TRptList& list, std::initializer_list<const char*> lines)
{
    for (const char* l : lines)
        list.AddLine(QLatin1String(l));
}

// For script parts kept as constant arrays. The length N is deduced from the array, so lines can
// be added to the array without touching the calls.
template <size_t N>
void AddLines(const TRptList& list, const char* const (&lines)[N])
{
    for (const char* l : lines)
        list.AddLine(QLatin1String(l));
}

// A shown column (VISIBLEONVIEW and SHOWGRANDTOTAL), with its group total text when given.
TRptNode ShownColumn(const TRptNode& root, const char* name, const char* totalText = nullptr, bool required = false)
{
    // The total text replaces the plain group sum by an expression, which these reports use to
    // read their named CalcSum sums. Columns without it keep the default.
    const TRptNode c = root.Child("USEDCOLUMNS").List("COLUMN").AddColumn(QLatin1String(name));
    c.SetFlag("VISIBLEONVIEW", true);
    c.SetFlag("SHOWGRANDTOTAL", true);
    if (totalText)
        c.SetText("USERTOTALTEXT", QLatin1String(totalText));
    if (required)
        c.SetFlag("COLUMNISREQUIRED", true);
    return c;
}

// Shown-added, then hidden and required.
void HiddenRequired(const TRptNode& root, const char* name)
{
    // ShownColumn sets the visible flag, so the flags here must come after it. Such columns are
    // read by the scripts, which would fail on a missing field if the column were left out.
    const TRptNode c = ShownColumn(root, name);
    c.SetFlag("VISIBLEONVIEW", false);
    c.SetFlag("COLUMNISREQUIRED", true);
}

// The row script's visibility part: parents' rows hidden, rows without an account hidden, the
// shown rows counted per budget type and per project.
void AddRowVisibility(const TRptList& s, const char* account)
{
    // A row is shown only if its project has no children and it has an account. Each shown row
    // raises VarValue1 and VarValue2; the budget type's header resets the first and the project's
    // header the second. The lines leave a complete statement, so callers can append their own
    // sums after it.
    AddLines(s, {"if (PARENT_PROJECT.COUNTCHILD>0) then", "  TfrxMasterData(Sender).Visible := False", "else begin"});
    s.AddLine(QStringLiteral("  if (%1=null) then").arg(QLatin1String(account)));
    AddLines(s, {"    TfrxMasterData(Sender).Visible := False", "  else begin", "    TfrxMasterData(Sender).Visible := True;",
                 "    Report.Variables.Variables('VarValue1') := Report.Variables.Variables('VarValue1') + 1;",
                 "    Report.Variables.Variables('VarValue2') := Report.Variables.Variables('VarValue2') + 1;", "  end", "end;"});
}

TRptNode AddAscGroup(const TRptNode& root, const char* alias, bool header, bool footer)
{
    // Unlike AddGroup it fixes the order as ascending. The budget reports depend on this, since a
    // parent's opening row, its subtree and its closing row must follow one another.
    const TRptNode g = root.Child("REPORTGROUPS").List("GROUP").Add();
    g.SetText("ALIASNAME", QLatin1String(alias));
    g.SetText("GROUPORDER", QStringLiteral("ASC"));
    g.SetFlag("SHOWGROUPHEADER", header);
    g.SetFlag("SHOWGROUPFOOTER", footer);
    return g;
}

void AddTotals(const TRptNode& group, std::initializer_list<const char*> columns)
{
    for (const char* c : columns)
        AddGroupTotal(group, QLatin1String(c));
}

// The budget-type group's header and footer scripts.
TRptNode AddBudgetTypeGroup(const TRptNode& root, const char* alias, bool analysis)
{
    const TRptNode g = AddAscGroup(root, alias, true, true);
    if (analysis)
        g.SetFlag("SHOWTOTALFOOTERDESC", true);
    // A parent project has no account rows of its own to show, so its type header is hidden.
    // CalcSum(1) stands outside the condition and runs in any case, as does the CalcSum(2) in the
    // footer, which keeps the two in step.
    AddLines(g.List("SCRIPTS"), {"if PARENT_PROJECT.COUNTCHILD > 0 then", "  TfrxGroupHeader(sender).Visible := False", "else",
                                 "  TfrxGroupHeader(sender).Visible := True;", "Report.Variables.Variables('VarValue1') := 0;", "CalcSum(1, '', 0);"});
    // VarValue1 is 0 if no row of this budget type was shown, and the footer then disappears
    // together with its rows instead of printing empty totals.
    AddLines(g.List("FOOTERSCRIPTS"), {"if Report.Variables.Variables('VarValue1') = 0 then", "  TfrxGroupFooter(sender).visible := False",
                                       "else", "  TfrxGroupFooter(sender).visible := True;", "CalcSum(2, '', 0);"});
    // Only the budget analysis declares VarForTotal and the percentage variables, so the other
    // budget reports must pass false here. The switch is set before the percentages are worked
    // out.
    if (analysis) {
        g.List("FOOTERSCRIPTS").AddLine(QStringLiteral("Report.Variables.Variables('VarForTotal') := 1;"));
        AddLines(g.List("FOOTERSCRIPTS"), PercentLines);
    }
    return g;
}

// Current period first and then year to date, each with actual, budget, difference and percentage.
// Project and budget type add their totals from this one list, so both footers have the same
// columns.
const char* const AnalysisAmounts[] = {"PROJ_BUDGET_ANALYSIS.ACTUALSP",  "PROJ_BUDGET_ANALYSIS.TOTALPERIODSP",  "PROJ_BUDGET_ANALYSIS.DIFFSP",
                                       "PROJ_BUDGET_ANALYSIS.DIFFPCNTSP", "PROJ_BUDGET_ANALYSIS.ACTUALYTD",      "PROJ_BUDGET_ANALYSIS.TOTALPERIODYTD",
                                       "PROJ_BUDGET_ANALYSIS.DIFFYTD",   "PROJ_BUDGET_ANALYSIS.DIFFPCNTYTD"};

} // namespace

void TNvxReportProjectBudgetBase::AddBudgetTables(const QString& procedure)
{
    // The project table has to be the first one added, because PrepareRelatedTables rewrites the
    // filter of the first table. The alias GENERALPROJECT is the name used by the joins, groups
    // and columns of the budget reports.
    AddRelatedTable(QStringLiteral("PROJECT"), QString(), QStringLiteral("AND PARENT_PROJECT.NTYPE IN (0,2,1)"), QString())
        .SetText("ALIASTABLENAME", QStringLiteral("GENERALPROJECT"));
    AddRelatedTable(QStringLiteral("PARENT_PROJECT"), QString(), QString(),
                    QStringLiteral("(GENERALPROJECT.PROJECTNO,1) ON GENERALPROJECT.PROJECTID=PARENT_PROJECT.PROJECTID"));
    // The procedure name becomes part of a Format pattern, so it must not contain a percent sign.
    // The four places take first month, first year, last month and last year, in that order.
    const QString join = procedure == QLatin1String("PROJ_BUDGET_ANALYSIS")
                             ? QStringLiteral("(GENERALPROJECT.PROJECTID, %s, %s, %s, %s) ON GENERALPROJECT.PROJECTID=PROJ_BUDGET_ANALYSIS.PROJECTID")
                             : QStringLiteral("(GENERALPROJECT.PROJECTID, %s, %s, %s, %s) ON GENERALPROJECT.PROJECTID = ") + procedure +
                                   QStringLiteral(".PROJECTID");
    AddRelatedTable(procedure, QString(), QString(),
                    Format(join, {QStringLiteral("PARAMMONTH1"), QStringLiteral("PARAMYEAR1"), QStringLiteral("PARAMMONTH2"),
                                  QStringLiteral("PARAMYEAR2")}));
}

TRptNode TNvxReportProjectBudgetBase::AddTreeGroups(bool summary)
{
    const TRptNode root = Definition();
    // The two outer groups print nothing; they put the projects into tree order, with the
    // sub-projects between the opening and closing row of their parent. Sums that open on the one
    // row and close on the other depend on this.
    AddAscGroup(root, "PARENT_PROJECT.FIRSTPROJECTNO", false, false);
    AddAscGroup(root, "PARENT_PROJECT.PROJECT_INDENT", false, false);
    const TRptNode project = AddAscGroup(root, "GENERALPROJECT.PROJECTNO", true, true);
    project.SetFlag("SHOWTOTALFOOTERDESC", true);
    // The visibility line has to be the first in the header script. The reports append a line that
    // tests whether the header is visible before it calls CalcSum(1), which would otherwise see
    // the state left by the row before.
    project.List("SCRIPTS").AddLine(QLatin1String(summary ? HeaderVisibleParentOnly : HeaderVisibleLeafOrParent));
    return project;
}

void TNvxReportProjectBudgetBase::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportProject::PrepareRelatedTables(root);
    // The first table by its place: the framework's own tables come after it. Without parents
    // a parent's closing row goes too: the running sums of its subtree open on its opening row,
    // so a closing row without it would print totals of nothing.
    const TRptNode first = root.Child("RELATEDTABLES").List("TABLE").First();
    // Written anew on each run from the SHOWPARENT flag, so the filter set by AddBudgetTables is
    // just the starting value. With parents all three row types pass; without them only type 0
    // remains.
    if (first)
        first.SetText("FIXEDFILTER", root.Flag("SHOWPARENT") ? QStringLiteral("AND PARENT_PROJECT.NTYPE IN (0,2,1)")
                                                             : QStringLiteral("AND PARENT_PROJECT.NTYPE IN (0)"));
}

// ------------------------------------------------------------------ TNvxReportProjectBudgetAnalysis

QString TNvxReportProjectBudgetAnalysis::GetReportTitle()
{
    return LedTxt::BUDGET_ANALYSIS_TITLE.Text();
}

QString TNvxReportProjectBudgetAnalysis::GetReportDescription()
{
    return LedTxt::BUDGET_ANALYSIS_DESCRIPTION.Text();
}

void TNvxReportProjectBudgetAnalysis::DefineReport()
{
    TNvxReportProjectBudgetBase::DefineReport();
    const TRptNode root = Definition();
    // The variables are declared with 0 because the total texts read them, and one of those texts
    // may be worked out before a footer script has set them.
    for (const char* v : {"VarForTotal", "VarDIFFPCNTSPTotal", "VarDIFFPCNTYTDTotal"})
        root.List("REPORTVARIABLE").AddVariable(QLatin1String(v)).SetText("VARIABLEVALUE", QStringLiteral("0"));
    root.SetInteger("OPTIONPARAMDATE", 4);
    root.SetFlag("SHOWPARENT", true);
    root.SetFlag("OPTIONSHOWPARENT", true);
    SetDefaultParamDates();
    AddBudgetTables(QStringLiteral("PROJ_BUDGET_ANALYSIS"));
    ShownColumn(root, "PROJ_BUDGET_ANALYSIS.GLACCOUNT");
    ShownColumn(root, "PROJ_BUDGET_ANALYSIS.ACCOUNTNAME");
    // Each total text chooses between two sums by VarForTotal: with 0 the plain sum, with 1 the
    // one whose name ends in Total. The names must be spelled exactly as in the row script below,
    // since they are plain text in both places.
    ShownColumn(root, "PROJ_BUDGET_ANALYSIS.ACTUALSP",
                "IIF(Report.Variables.Variables['VarForTotal']=1,CalcSum(4, 'ActualSPTotal', 0),CalcSum(4, 'ActualSP', 0))");
    ShownColumn(root, "PROJ_BUDGET_ANALYSIS.TOTALPERIODSP",
                "IIF(Report.Variables.Variables['VarForTotal']=1,CalcSum(4, 'BudgetSPTotal', 0),CalcSum(4, 'BudgetSP', 0))", true);
    ShownColumn(root, "PROJ_BUDGET_ANALYSIS.DIFFSP",
                "IIF(Report.Variables.Variables['VarForTotal']=1,CalcSum(4, 'DiffSPTotal', 0),CalcSum(4, 'DiffSP', 0))", true);
    // Percentages are taken from sums, not added. Budgets of 100 and 300 with differences of 50
    // and 30 give 80 / 400 * 100 = 20, whereas the rows show 50 and 10. A budget sum of 0 gives 0.
    ShownColumn(root, "PROJ_BUDGET_ANALYSIS.DIFFPCNTSP",
                "IIF(Report.Variables.Variables['VarForTotal']=1,Report.Variables.Variables['VarDIFFPCNTSPTotal'],IIF(CalcSum(4, 'BudgetSP', 0) "
                "<> 0, (CalcSum(4, 'DiffSP', 0) / CalcSum(4, 'BudgetSP', 0) * 100), 0))",
                true);
    ShownColumn(root, "PROJ_BUDGET_ANALYSIS.ACTUALYTD",
                "IIF(Report.Variables.Variables['VarForTotal']=1,CalcSum(4, 'ActualYTDTotal', 0),CalcSum(4, 'ActualYTD', 0))");
    ShownColumn(root, "PROJ_BUDGET_ANALYSIS.TOTALPERIODYTD",
                "IIF(Report.Variables.Variables['VarForTotal']=1,CalcSum(4, 'BudgetYTDTotal', 0),CalcSum(4, 'BudgetYTD', 0))", true);
    ShownColumn(root, "PROJ_BUDGET_ANALYSIS.DIFFYTD",
                "IIF(Report.Variables.Variables['VarForTotal']=1,CalcSum(4, 'DiffYTDTotal', 0),CalcSum(4, 'DiffYTD', 0))", true);
    ShownColumn(root, "PROJ_BUDGET_ANALYSIS.DIFFPCNTYTD",
                "IIF(Report.Variables.Variables['VarForTotal']=1,Report.Variables.Variables['VarDIFFPCNTYTDTotal'],IIF(CalcSum(4, 'BudgetYTD', "
                "0) <> 0, (CalcSum(4, 'DiffYTD', 0) / CalcSum(4, 'BudgetYTD', 0) * 100), 0))",
                true);
    // Hidden, but the budget type group below is built on this column.
    AddUsedColumn(QStringLiteral("PROJ_BUDGET_ANALYSIS.TIPEBUDGET"), false);
    HiddenRequired(root, "PROJ_BUDGET_ANALYSIS.MULTIPLYFORTOTAL");
    HiddenRequired(root, "PARENT_PROJECT.COUNTCHILD");
    const TRptList s = root.Child("USEDCOLUMNS").List("SCRIPTS");
    AddRowVisibility(s, "PROJ_BUDGET_ANALYSIS.GLACCOUNT");
    // Pairs each sum name with its column. The two loops that follow make a plain and a weighted
    // sum from each pair, so a new amount needs one entry here and a total text above.
    const std::pair<const char*, const char*> sums[] = {{"ActualSP", "ACTUALSP"},   {"BudgetSP", "TOTALPERIODSP"},   {"DiffSP", "DIFFSP"},
                                                        {"ActualYTD", "ACTUALYTD"}, {"BudgetYTD", "TOTALPERIODYTD"}, {"DiffYTD", "DIFFYTD"}};
    for (const auto& [name, column] : sums)
        s.AddLine(QStringLiteral("CalcSum(3, '%1', PROJ_BUDGET_ANALYSIS.%2);").arg(QLatin1String(name), QLatin1String(column)));
    // The weighted sums multiply each amount by the row's MULTIPLYFORTOTAL. If one row has 500
    // with a factor of 1 and another 300 with a factor of -1, ActualSP reaches 800 and
    // ActualSPTotal 200, which is how income and cost can share one column and still give a
    // result.
    for (const auto& [name, column] : sums)
        s.AddLine(QStringLiteral("CalcSum(3, '%1Total', PROJ_BUDGET_ANALYSIS.%2 * PROJ_BUDGET_ANALYSIS.MULTIPLYFORTOTAL);")
                      .arg(QLatin1String(name), QLatin1String(column)));
    const TRptNode project = AddTreeGroups(false);
    // Appended after the visibility line from AddTreeGroups, whose outcome the last line here
    // tests. VarForTotal goes back to 0 at each project header, after a footer has set it to 1.
    AddLines(project.List("SCRIPTS"), {"Report.Variables.Variables('VarForTotal') := 0;", "Report.Variables.Variables('VarValue2') := 0;",
                                       "if TfrxGroupHeader(sender).Visible then CalcSum(1, '', 0);"});
    // The visibility and CalcSum(2) lines go in first, then the switch to the weighted sums, and
    // last the percentages, which read those sums.
    AddLines(project.List("FOOTERSCRIPTS"), FooterVisibleLines);
    project.List("FOOTERSCRIPTS").AddLine(QStringLiteral("Report.Variables.Variables('VarForTotal') := 1;"));
    AddLines(project.List("FOOTERSCRIPTS"), PercentLines);
    AddGroupColumns(project, {"GENERALPROJECT.PROJECTNO", "GENERALPROJECT.PROJECTNAME"});
    for (const char* a : AnalysisAmounts)
        AddGroupTotal(project, QLatin1String(a));
    const TRptNode type = AddBudgetTypeGroup(root, "PROJ_BUDGET_ANALYSIS.TIPEBUDGET", true);
    for (const char* a : AnalysisAmounts)
        AddGroupTotal(type, QLatin1String(a));
    AddAscGroup(root, "PROJ_BUDGET_ANALYSIS.GLACCOUNT", false, false);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

// ------------------------------------------------------------------ TNvxReportProjectBudgetDetail

QString TNvxReportProjectBudgetDetail::GetReportTitle()
{
    return LedTxt::BUDGET_DETAIL_TITLE.Text();
}

QString TNvxReportProjectBudgetDetail::GetReportDescription()
{
    return LedTxt::BUDGET_DETAIL_DESCRIPTION.Text();
}

bool TNvxReportProjectBudgetDetail::HasViewRight() const
{
    return HoldsProjectRight({"PROJC", "PROJE", "PROJR"});
}

void TNvxReportProjectBudgetDetail::DefineReport()
{
    TNvxReportProjectBudgetBase::DefineReport();
    const TRptNode root = Definition();
    root.SetInteger("OPTIONPARAMDATE", 4);
    root.SetFlag("SHOWPARENT", true);
    root.SetFlag("OPTIONSHOWPARENT", true);
    // The switch of this report between plain and weighted sums, used like VarForTotal in the
    // budget analysis; it starts at 0, the plain sums.
    root.List("REPORTVARIABLE").AddVariable(QStringLiteral("VarForMultiply")).SetText("VARIABLEVALUE", QStringLiteral("0"));
    AddBudgetTables(QStringLiteral("PROJ_BUDGET"));
    ShownColumn(root, "PROJ_BUDGET.GLACCOUNT");
    ShownColumn(root, "PROJ_BUDGET.ACCOUNTNAME");
    ShownColumn(root, "PROJ_BUDGET.ACCOUNTTYPE");
    // The project header sets VarForMultiply to 0 and the project footer to 1, while the budget
    // type footers leave it alone. A type therefore closes with its plain sum, say 500 and 300,
    // and the project with the weighted one, 200 if the factors are 1 and -1.
    ShownColumn(root, "PROJ_BUDGET.TOTALPERIODSP",
                "IIF(Report.Variables.Variables['VarForMultiply']=1,CalcSum(4, 'TotalSPMultiply', 0),CalcSum(4, 'TotalSP', 0))");
    ShownColumn(root, "PROJ_BUDGET.TOTALPERIODYTD",
                "IIF(Report.Variables.Variables['VarForMultiply']=1,CalcSum(4, 'TotalYTDMultiply', 0),CalcSum(4, 'TotalYTD', 0))");
    HiddenRequired(root, "PROJ_BUDGET.MULTIPLYFORTOTAL");
    HiddenRequired(root, "PARENT_PROJECT.COUNTCHILD");
    const TRptList s = root.Child("USEDCOLUMNS").List("SCRIPTS");
    AddRowVisibility(s, "PROJ_BUDGET.GLACCOUNT");
    // The names must match those in the total texts above. Each amount is added twice, once as it
    // is and once multiplied by its factor, because the footer decides later which of the two to
    // print.
    AddLines(s, {"CalcSum(3, 'TotalSP', PROJ_BUDGET.TOTALPERIODSP);", "CalcSum(3, 'TotalYTD', PROJ_BUDGET.TOTALPERIODYTD);",
                 "CalcSum(3, 'TotalSPMultiply', PROJ_BUDGET.TOTALPERIODSP * PROJ_BUDGET.MULTIPLYFORTOTAL);",
                 "CalcSum(3, 'TotalYTDMultiply', PROJ_BUDGET.TOTALPERIODYTD * PROJ_BUDGET.MULTIPLYFORTOTAL);"});
    const TRptNode project = AddTreeGroups(false);
    AddLines(project.List("SCRIPTS"), {"Report.Variables.Variables('VarValue2') := 0;", "if TfrxGroupHeader(sender).Visible then CalcSum(1, '', 0);",
                                       "Report.Variables.Variables('VarForMultiply') := 0;"});
    AddLines(project.List("FOOTERSCRIPTS"), FooterVisibleLines);
    // Comes after the visibility lines and applies to the project footer; the next project header
    // sets the switch back before its budget types print.
    project.List("FOOTERSCRIPTS").AddLine(QStringLiteral("Report.Variables.Variables('VarForMultiply') := 1;"));
    AddGroupColumns(project, {"GENERALPROJECT.PROJECTNO", "GENERALPROJECT.PROJECTNAME", "GENERALPROJECT.START_DATE", "GENERALPROJECT.FINSHED_DATE"});
    AddTotals(project, {"GENERALPROJECT.PROJECTNO", "GENERALPROJECT.PROJECTNAME", "PROJ_BUDGET.TOTALPERIODSP", "PROJ_BUDGET.TOTALPERIODYTD"});
    // Passing false leaves out the percentages and the VarForTotal switch, which this report does
    // not declare.
    const TRptNode type = AddBudgetTypeGroup(root, "PROJ_BUDGET.TIPEBUDGET", false);
    AddTotals(type, {"PROJ_BUDGET.TOTALPERIODSP", "PROJ_BUDGET.TOTALPERIODYTD"});
    AddAscGroup(root, "PROJ_BUDGET.GLACCOUNT", false, false);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

// ------------------------------------------------------------------ TNvxReportProjectBudgetSummary

QString TNvxReportProjectBudgetSummary::GetReportTitle()
{
    return LedTxt::BUDGET_SUMMARY_TITLE.Text();
}

QString TNvxReportProjectBudgetSummary::GetReportDescription()
{
    return LedTxt::BUDGET_SUMMARY_DESCRIPTION.Text();
}

void TNvxReportProjectBudgetSummary::DefineReport()
{
    TNvxReportProjectBudgetBase::DefineReport();
    const TRptNode root = Definition();
    root.SetInteger("OPTIONPARAMDATE", 4);
    root.SetFlag("SHOWPARENT", true);
    root.SetFlag("OPTIONSHOWPARENT", true);
    AddBudgetTables(QStringLiteral("PROJ_BUDGET_SUM"));
    ShownColumn(root, "GENERALPROJECT.PROJECTNO");
    ShownColumn(root, "GENERALPROJECT.PROJECTNAME");
    // One set of sums is enough here, as revenue, cost, expense and profit have columns of their
    // own and no factor is needed. Each text reads the sum that the row script fills under the
    // same name.
    ShownColumn(root, "PROJ_BUDGET_SUM.REVENUE", "CalcSum(4, 'Revenue', 0)");
    ShownColumn(root, "PROJ_BUDGET_SUM.COST", "CalcSum(4, 'Cost', 0)");
    ShownColumn(root, "PROJ_BUDGET_SUM.EXPENSE", "CalcSum(4, 'Expense', 0)");
    ShownColumn(root, "PROJ_BUDGET_SUM.PROFITLOSS", "CalcSum(4, 'ProfitLoss', 0)");
    HiddenRequired(root, "PARENT_PROJECT.COUNTCHILD");
    // Parents' rows are hidden and projects without children print as rows. The CalcSum lines
    // stand after the condition and do not depend on it, and what they add up is printed in the
    // parents' footers.
    AddLines(root.Child("USEDCOLUMNS").List("SCRIPTS"),
             {"if (PARENT_PROJECT.COUNTCHILD>0) then", "  TfrxMasterData(Sender).Visible := False", "else", "  TfrxMasterData(Sender).Visible := True;",
              "CalcSum(3, 'Revenue', PROJ_BUDGET_SUM.REVENUE);", "CalcSum(3, 'Cost', PROJ_BUDGET_SUM.COST);",
              "CalcSum(3, 'Expense', PROJ_BUDGET_SUM.EXPENSE);", "CalcSum(3, 'ProfitLoss', PROJ_BUDGET_SUM.PROFITLOSS);"});
    // With true, headers appear for parents only; a project without children is a single row and
    // needs no header round it.
    const TRptNode project = AddTreeGroups(true);
    project.List("SCRIPTS").AddLine(QStringLiteral("if TfrxGroupHeader(sender).Visible then CalcSum(1, '', 0);"));
    // Matches the header script: the footer shows on a parent's closing row and nowhere else. A
    // project without children therefore calls neither CalcSum(1) nor CalcSum(2), and its amounts
    // go into the sums of the parents that are open at that point.
    AddLines(project.List("FOOTERSCRIPTS"),
             {"if (PARENT_PROJECT.COUNTCHILD>0) then if (Pos('ZZZZZ',PARENT_PROJECT.PROJECT_INDENT)>0) then TfrxGroupHeader(sender).Visible := True "
              "else TfrxGroupHeader(sender).Visible := False else TfrxGroupHeader(sender).Visible := false;",
              "if TfrxGroupHeader(sender).Visible then CalcSum(2, '', 0);"});
    AddTotals(project, {"PROJ_BUDGET_SUM.REVENUE", "PROJ_BUDGET_SUM.COST", "PROJ_BUDGET_SUM.EXPENSE", "PROJ_BUDGET_SUM.PROFITLOSS"});
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}
