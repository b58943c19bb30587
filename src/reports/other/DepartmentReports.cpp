/*
 * Builds the definitions of six department reports as trees of tables, columns, groups and
 * variables, in which the layout logic is held as lines of report script. Each DefineReport
 * extends the base definition in a fixed order, because totals and footer texts are added without
 * naming a group and filters are later placed by table position. Where PrepareRelatedTables is
 * overridden, it adapts a definition to its options before a run by rewriting filters, and in the
 * history reports also joins, scripts or total expressions. Scripts of bands, headers and footers
 * share report variables and the level stack of CalcSum: 1 opens a level, 3 adds to the open ones,
 * 2 closes one and 4 reads a sum.
 */
#include "reports/other/DepartmentReports.h"

#include "reports/framework/ReportConst.h"
#include "reports/other/DepartmentReportText.h"
#include "reports/other/OtherReportParts.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

namespace RC = ReportConst;
namespace DT = DepartmentReportText;
namespace RP = OtherReportParts;

namespace {

// Replaces whatever the list holds, so it comes before any AddLine on the same list. The lines go
// in literally: a %s or %1 in them is not filled, and callers that need a placeholder format the
// line themselves and append it.
void DeptLines(const TRptList& list, std::initializer_list<const char*> lines)
{
    list.Clear();
    for (const char* l : lines)
        list.AddLine(QLatin1String(l));
}

// A group sorted ascending with its header and footer flags and no script of its own.
TRptNode DeptGroup(TNvxReport& r, const char* alias, bool header, bool footer, bool totalDesc = false)
{
    const TRptNode g = r.AddReportGroup(QLatin1String(alias), QStringLiteral("ASC"), header, footer, false, totalDesc, QString(), QString());
    // Both lists are emptied so that callers which only append, such as the account footer of the
    // account history, know that the script starts with their own first line.
    g.List("SCRIPTS").Clear();
    g.List("FOOTERSCRIPTS").Clear();
    return g;
}

// Takes no group argument: call it directly after the group whose footer is to carry the totals,
// before the next group is added.
void DeptGroupTotals(TNvxReport& r, std::initializer_list<const char*> aliases)
{
    for (const char* a : aliases)
        r.AddGroupColumnTotal(QLatin1String(a));
}

// The text needs exactly two %s, from first and to second. The parameter names go in, not the
// dates: "BETWEEN %s AND %s" becomes "BETWEEN PARAMDATE1 AND PARAMDATE2", so the definition stays
// valid for any period.
QString DeptWithDates(const char* text)
{
    return Format(QString::fromLatin1(text), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")});
}

// The text needs four %s in the order month 1, year 1, month 2, year 2, which is the order in
// which the budget sources take their arguments after the department.
QString DeptWithMonths(const QString& text)
{
    return Format(text, {QStringLiteral("PARAMMONTH1"), QStringLiteral("PARAMYEAR1"), QStringLiteral("PARAMMONTH2"), QStringLiteral("PARAMYEAR2")});
}

void DeptGrandTotalHidden(const TRptNode& root)
{
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

// The history reports' options: a period, show parent and include zero balances offered, both off.
void DeptHistoryOptions(TNvxReport& r)
{
    const TRptNode root = r.Definition();
    root.SetInteger("OPTIONPARAMDATE", 1);
    // SHOWPARENT and INCLUDEZEROBALANCE are the values PrepareRelatedTables reads; the OPTION
    // flags beside them only say that the choice is offered.
    root.SetFlag("SHOWPARENT", false);
    root.SetFlag("OPTIONSHOWPARENT", true);
    root.SetFlag("INCLUDEZEROBALANCE", false);
    root.SetFlag("OPTIONINCLUDEZEROBALANCE", true);
    r.SetDefaultParamDates();
}

// The beginning balance, net change and ending balance of a group: the source's opening value,
// and the debits less the credits of the group's rows, which the detail band adds up in the report
// variable VarNetChange (a calculated column holds no aggregate) and the group header sets back to
// zero. Hidden, with the three extra footer lines under the group's debit total.
void DeptBalanceFields(TNvxReport& r, const QString& table, const QString& opening)
{
    // For HIST_TXDEPT and OBVALUE this gives "[HIST_TXDEPT.OBVALUE]", and the ending balance below
    // becomes "[HIST_TXDEPT.OBVALUE]+Report.Variables['VarNetChange']". With an opening value of
    // 50 and a net change of 70 it prints 120.
    const QString open = QLatin1Char('[') + table + QLatin1Char('.') + opening + QLatin1Char(']');
    const QString net = QStringLiteral("Report.Variables['VarNetChange']");
    const struct {
        const char* field;
        const TResString* title;
        QString value;
    } fields[] = {{"GET_REPORTCUSTOMFIELD.CUSTOMFIELD1", &DT::BEGINNING_BALANCE, open},
                  {"GET_REPORTCUSTOMFIELD.CUSTOMFIELD2", &DT::NET_CHANGE, net},
                  {"GET_REPORTCUSTOMFIELD.CUSTOMFIELD3", &DT::ENDING_BALANCE, open + QLatin1Char('+') + net}};
    // The three field names are a contract with DeptBalanceFooter, which prints them by name, and
    // with the department history, which later replaces the values of the first and third.
    for (const auto& f : fields) {
        const TRptNode c = r.AddUsedColumn(QLatin1String(f.field), false);
        // The columns are hidden yet marked as required, since the footer lines depend on them.
        c.SetFlag("COLUMNISREQUIRED", true);
        c.SetText("TITLE", f.title->Text());
        c.SetText("CUSTOMVALUE", f.value);
    }
    // Declares the variable that the band and header scripts assign; the 0 is only its value
    // before the first group header runs.
    r.Definition().List("REPORTVARIABLE").AddVariable(QStringLiteral("VarNetChange")).SetText("VARIABLEVALUE", QStringLiteral("0"));
}

// The detail band's line that adds the row to the group's net change.
QString DeptNetChangeLine(const QString& table)
{
    // The table name is passed twice because the line holds two %s. A row with debit 100 followed
    // by one with credit 30 leaves 100 - 30 = 70 in the variable. The line is a complete
    // statement, so the script line before it has to end with a semicolon.
    return Format(QStringLiteral("Report.Variables.Variables['VarNetChange'] := Report.Variables.Variables['VarNetChange'] + %s.DEBIT - "
                                 "%s.CREDIT;"),
                  {table, table});
}

// Belongs in the header script of the group that prints the balances. Without it the net change of
// one group would run on into the next.
const char* const NetChangeReset = "Report.Variables.Variables['VarNetChange'] := 0;";

// Adds three footer lines of three cells each: the label at position 0, the amount at 1 and the
// side at 2. It must be called after the debit total and before the credit total, because the
// lines attach to the total added last.
void DeptBalanceFooter(TNvxReport& r)
{
    const struct {
        const char* field;
        const char* label;
        const char* side;
    } lines[] = {{"GET_REPORTCUSTOMFIELD.CUSTOMFIELD1", "Begining Balance", "Dr"},
                 {"GET_REPORTCUSTOMFIELD.CUSTOMFIELD2", "NetChange", "Cr"},
                 {"GET_REPORTCUSTOMFIELD.CUSTOMFIELD3", "Ending Balance", "Cr/Dr"}};
    bool first = true;
    for (const auto& l : lines) {
        const QString field = QLatin1String(l.field);
        // The debit total starts with one empty extra line: the first line takes it.
        r.AddGroupFooterText(field, 0, Format(QStringLiteral("TfrxMemoView(sender).memo.text := '%s';"), {QLatin1String(l.label)}), !first);
        // The script is empty here, so the cell prints the value of the custom field itself,
        // unlike its two neighbours, whose text a script replaces.
        r.AddGroupFooterText(field, 1, QString(), false);
        // The first custom field is only a carrier for this cell: the script overwrites its text
        // with the side, so the same field serves in all three lines.
        r.AddGroupFooterText(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"), 2,
                             Format(QStringLiteral("TfrxMemoView(sender).memo.text := '%s';"), {QLatin1String(l.side)}), false);
        first = false;
    }
}

// A parent department's footer prints on its closing row only; the band the script runs for is the
// footer itself.
const char* const ParentFooterScript[] = {"if (%s.COUNTCHILD>0) then", "  if (Pos('ZZZZZ',%s.DEPTNO_INDENT)>0) then",
                                          "     TfrxGroupFooter(sender).Visible := True", "  else",
                                          "     TfrxGroupFooter(sender).Visible := False", "else",
                                          "  TfrxGroupFooter(sender).visible := True"};

// Gives the group footer its visibility script for the given tree table. COUNTCHILD 0 shows the
// footer; COUNTCHILD 3 shows it only if DEPTNO_INDENT contains "ZZZZZ", so a parent's total
// appears after its sub-departments and not under its opening row. With closeLevel false the
// script's last line has no closing semicolon, and a caller that appends more must first replace
// that line.
void DeptParentFooter(const TRptNode& group, const QString& table, bool closeLevel)
{
    const TRptList lines = group.List("FOOTERSCRIPTS");
    lines.Clear();
    for (const char* l : ParentFooterScript)
        lines.AddLine(QString::fromLatin1(l).replace(QLatin1String("%s"), table));
    // The level is closed only when the footer shows, which mirrors a header that opens one only
    // when it shows. A parent opens at its opening row and closes at its closing row, a department
    // without children does both in its own group, and so the levels nest properly. Use closeLevel
    // only with such a header.
    if (closeLevel) {
        // The last line ends its statement before the level is closed.
        lines.Items(lines.Count() - 1).SetText("SCRIPTLINE", QStringLiteral("  TfrxGroupFooter(sender).visible := True;"));
        lines.AddLine(QStringLiteral("if TfrxGroupFooter(sender).Visible then CalcSum(2, '', 0);"));
    }
}

// The department-tree frame of the budget reports: DEPARTMENT with its tree rows and the budget
// source joined by the month range.
void DeptTreeTables(TNvxReport& r, const char* source, const char* equals)
{
    // The order of the three tables matters: DeptParentFilter addresses DEPARTMENT as table 0 and
    // the budget source as the last one.
    r.AddRelatedTable(QStringLiteral("DEPARTMENT"), QString(), QStringLiteral("AND PARENT_DEPARTMENT.NTYPE IN (0,2,1)"), QString());
    r.AddRelatedTable(QStringLiteral("PARENT_DEPARTMENT"), QString(), QString(),
                      QStringLiteral("(DEPARTMENT.DEPTID,1) ON DEPARTMENT.DEPTID=PARENT_DEPARTMENT.DEPTID"));
    const QString s = QLatin1String(source);
    // For DEPARTMENT_BUDGET the join reads "(DEPARTMENT.DEPTID, PARAMMONTH1, PARAMYEAR1,
    // PARAMMONTH2, PARAMYEAR2) ON DEPARTMENT.DEPTID = DEPARTMENT_BUDGET.DEPTID". The parameter
    // called equals only decides the blanks around the equals sign.
    r.AddRelatedTable(s, QString(), QString(),
                      DeptWithMonths(QStringLiteral("(DEPARTMENT.DEPTID, %s, %s, %s, %s) ON DEPARTMENT.DEPTID") + QLatin1String(equals) + s +
                                     QStringLiteral(".DEPTID")));
}

// Unlike the history reports, the budget reports start with parents shown and offer no choice
// about zero balances.
void DeptTreeOptions(const TRptNode& root)
{
    root.SetInteger("OPTIONPARAMDATE", 4);
    root.SetFlag("SHOWPARENT", true);
    root.SetFlag("OPTIONSHOWPARENT", true);
}

// The band, header and footer scripts of the budget reports test PARENT_DEPARTMENT.COUNTCHILD by
// name, so the column has to be part of the definition.
void DeptChildCountColumn(TNvxReport& r)
{
    r.AddUsedColumnEx(false, true, true, QStringLiteral("PARENT_DEPARTMENT.COUNTCHILD"));
}

// Both groups have neither header nor footer and serve for the order alone. They go in ahead of
// the DEPARTMENT.DEPTNO group, because the running sums rely on meeting a parent's opening row
// first, then its sub-departments, then its closing row.
void DeptTreeSortGroups(TNvxReport& r)
{
    DeptGroup(r, "PARENT_DEPARTMENT.PARENT_DEPTNO", false, false);
    DeptGroup(r, "PARENT_DEPARTMENT.DEPTNO_INDENT", false, false);
}

// The budget source's table gets the parent filter (the DEPARTMENT table keeps its own).
void DeptParentFilter(const TRptNode& root, int table)
{
    // Expects the table order of DeptTreeTables. A definition without tables is left alone, which
    // also keeps the index below from becoming -1.
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    if (tables.Count() == 0)
        return;
    // A negative number means the last table: with three tables, -1 gives index 2, the budget
    // source, while 0 gives DEPARTMENT.
    const int at = table < 0 ? tables.Count() - 1 : table;
    // The two filters differ only in NTYPE 1, which is let through when parents are shown. SetText
    // replaces the table's earlier fixed filter instead of adding to it.
    tables.Items(at).SetText("FIXEDFILTER", root.Flag("SHOWPARENT") ? QStringLiteral("AND PARENT_DEPARTMENT.NTYPE IN (0,2,1)")
                                                                    : QStringLiteral("AND PARENT_DEPARTMENT.NTYPE IN (0,2)"));
}

// The running sums of the budget reports' rows: a parent's opening and closing rows both carry its
// own budget, which counts once, with the opening row.
void DeptAddOnce(const TRptList& scripts, std::initializer_list<const char*> sums)
{
    // Appends one begin/end block to the band's script, so the script before it must end with a
    // complete statement, and so must each line passed in. For a parent with a budget of 100 of
    // its own and a child with 40, the opening row adds 100, the child 40 and the closing row
    // nothing: 140, where an unguarded sum would give 240.
    scripts.AddLine(QStringLiteral("if (Pos('ZZZZZ',PARENT_DEPARTMENT.DEPTNO_INDENT)=0) then begin"));
    for (const char* l : sums)
        scripts.AddLine(QLatin1String(l));
    scripts.AddLine(QStringLiteral("end;"));
}

// Visible and required are independent: false with true is the usual pair for a column that only
// scripts read. An empty userTotal leaves the column's total text as it was.
TRptNode DeptColumn(TNvxReport& r, const char* alias, bool visible, bool required, const QString& userTotal = {})
{
    const TRptNode c = r.AddUsedColumn(QLatin1String(alias), visible);
    c.SetFlag("COLUMNISREQUIRED", required);
    if (!userTotal.isEmpty())
        c.SetText("USERTOTALTEXT", userTotal);
    return c;
}

// Builds a total text that chooses between two running sums when the footer is printed, so that
// one column can show a weighted sum in one footer and a plain one in another. The weighted name
// comes first, and its sum is read while the variable is 1. The arguments "TotalSPMultiply",
// "TotalSP" and "VarForMultiply" therefore read TotalSPMultiply at 1 and TotalSP at any other
// value.
QString DeptWeighted(const char* weightedName, const char* plainName, const char* variable)
{
    return Format(QStringLiteral("IIF(Report.Variables.Variables['%s']=1,CalcSum(4, '%s', 0),CalcSum(4, '%s', 0))"),
                  {QLatin1String(variable), QLatin1String(weightedName), QLatin1String(plainName)});
}

// The two %s take the period and the %d the show-parent flag. The rows are tied to their ledger
// line by id and line number together, as one GLHISTID can cover several lines.
const char* const HistAccDeptJoin =
    "(GLHIST.GLHISTID,GLHIST.SEQ, %s, %s, %d) ON GLHIST.GLHISTID=VIEW_HISTACCDEPT.GLHISTID AND GLHIST.SEQ=VIEW_HISTACCDEPT.SEQ";

// Takes 1 for show parent and 0 for not. DefineReport writes the join with 1, and
// PrepareRelatedTables writes it again with the value of the option.
QString HistAccDeptJoinText(int showParent)
{
    return Format(QLatin1String(HistAccDeptJoin), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2"), showParent});
}

// Set to 1 by the department footer of a parent's closing row, back to 0 by the others and by the
// account's footer.
const char* const SubtreeVariable = "VarSubtree";

// The total of the debit or credit column in a footer: on a parent's closing row the sums of its
// subtree, elsewhere the group's own sum. The column is read by its place in the statement, which
// the definition being run fixes.
void SubtreeTotalText(const TRptNode& root, const char* alias, const char* sum)
{
    // The place is looked up in the definition passed in, not assumed from DefineReport. If the
    // column is not among the used ones there is no total to set.
    const int at = TNvxReport::IndexOfUsedColumn(root, QLatin1String(alias));
    if (at < 0)
        return;
    const TRptNode column = root.Child("USEDCOLUMNS").List("COLUMN")[at];
    const TRptList variables = root.List("REPORTVARIABLE");
    bool kept = false;
    // The presence of the variable is what marks a definition as having the subtree scripts; its
    // value is not looked at.
    for (int i = 0; i < variables.Count() && !kept; ++i)
        kept = variables[i].Text("VARIABLENAME") == QLatin1String(SubtreeVariable);
    // A saved definition from before the subtree sums keeps the plain sums.
    if (!kept) {
        column.SetText("USERTOTALTEXT", QString());
        return;
    }
    // The two-string arg fills %1 and %2 in one step, and the next two calls fill %3 and %4, so
    // the order of the calls matters. Column places count from 0 but the query's field names from
    // 1: a debit column at place 6 is read as COLUMNVALUE_7.
    column.SetText("USERTOTALTEXT", QStringLiteral("IIF(Report.Variables.Variables['%1']=1,CalcSum(4, '%2', 0),SUM(<First_Query.\"COLUMNVALUE_%3\">,0,%4))")
                                        .arg(QLatin1String(SubtreeVariable), QLatin1String(sum))
                                        .arg(at + 1)
                                        .arg(root.Flag("SHOWLIMITEDROW") ? 1 : 0));
}

} // namespace

bool TNvxReportDepartment::HasViewRight() const
{
    return RP::AnyRight({"DEPTR"});
}

// Wider than the check of TNvxReportDepartment, which names DEPTR alone: here DEPTC and DEPTE are
// accepted besides it.
bool TNvxReportDepartmentPreview::HasViewRight() const
{
    return RP::AnyRight({"DEPTC", "DEPTE", "DEPTR"});
}

// ------------------------------------------------------------------ opening balance

QString TNvxReportDepartmentOB::GetReportTitle()
{
    return DT::DEPT_OB_TITLE.Text();
}

QString TNvxReportDepartmentOB::GetReportDescription()
{
    return DT::DEPT_OB_DESC.Text();
}

void TNvxReportDepartmentOB::DefineReport()
{
    TNvxReport::DefineReport();
    // Keeps opening balances that belong to a department and, of the voucher joined below, only
    // the lines without a department of their own. The condition names JVDET although it hangs on
    // the first table, so the two tables have to stay together.
    AddRelatedTable(QStringLiteral("DEPTPROJECTOB"), QString(), QStringLiteral("AND DEPTPROJECTOB.DEPTID IS NOT NULL AND JVDET.DEPTID IS NULL"),
                    QString());
    AddRelatedTable(QStringLiteral("JVDET"), QString(), QString(), QStringLiteral("ON DEPTPROJECTOB.JVID=JVDET.JVID"));
    for (const char* c : {"JVDET_GLACCOUNT.GLACCOUNT", "JVDET_GLACCOUNT.ACCOUNTNAME", "JVDET.GLAMOUNT"})
        AddUsedColumn(QLatin1String(c), true);
    // The date group stands outside the department group, so the report runs by date first and a
    // department with opening balances on two dates gets a header under each. The date itself is
    // printed in the department's header.
    DeptGroup(*this, "DEPTPROJECTOB.OBDATE", false, false);
    RP::GroupColumns(DeptGroup(*this, "DEPTPROJECTOB_DEPTID.DEPTNO", true, false),
                     {"DEPTPROJECTOB_DEPTID.DEPTNO", "DEPTPROJECTOB_DEPTID.DEPTNAME", "DEPTPROJECTOB.OBDATE"});
    DeptGroup(*this, "JVDET_GLACCOUNT.GLACCOUNT", false, false);
    DeptGrandTotalHidden(Definition());
}

// ------------------------------------------------------------------ account history

QString TNvxReportDepartAccountHist::GetReportTitle()
{
    return RC::DeptAccHist.Text();
}

QString TNvxReportDepartAccountHist::GetReportDescription()
{
    return DT::DEPT_ACCHIST_DESC.Text();
}

// Starts from the ledger: VIEW_HISTACCDEPT is called with each GLHIST line's id and number and
// returns that line's rows in the department tree. The groups run from account through tree order
// to department and date. Running sums are opened and closed by the detail band here, not by the
// group header and footer as in the budget reports.
void TNvxReportDepartAccountHist::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    DeptHistoryOptions(*this);
    AddRelatedTable(QStringLiteral("GLHIST"), QString(), QString(), QString());
    // The 1 does not follow the SHOWPARENT flag, which has just been set to false;
    // PrepareRelatedTables writes the join anew from the flag.
    AddRelatedTable(QStringLiteral("VIEW_HISTACCDEPT"), QString(), QString(), HistAccDeptJoinText(1));
    bool first = true;
    for (const char* c : {"VIEW_HISTACCDEPT.DEPTNO", "VIEW_HISTACCDEPT.PROJECTNO", "VIEW_HISTACCDEPT.TRANSDATE", "VIEW_HISTACCDEPT.SOURCETYPE",
                          "VIEW_HISTACCDEPT.INVNO", "VIEW_HISTACCDEPT.INVDESC", "VIEW_HISTACCDEPT.DEBIT", "VIEW_HISTACCDEPT.CREDIT"}) {
        const TRptNode col = AddUsedColumn(QLatin1String(c), true);
        // On a parent's row these cells are hidden, which leaves the department number alone on
        // the line. The number column, the first in the list, is left out because
        // PrepareRelatedTables sets its scripts.
        if (!first)
            DeptLines(col.List("USERSCRIPTS"), {"IF(VIEW_HISTACCDEPT.COUNTCHILD >0) then  TfrxMemoView(Sender).Visible := False",
                                                "ELSE  TfrxMemoView(Sender).Visible := True;"});
        first = false;
    }
    // COUNTCHILD and, further down, ACCOBVALUE are not printed as columns, but the scripts and the
    // beginning balance need them in the query.
    DeptColumn(*this, "VIEW_HISTACCDEPT.COUNTCHILD", false, true);
    AddUsedColumn(QStringLiteral("VIEW_HISTACCDEPT.DEPTNO_INDENT"), false);
    DeptColumn(*this, "VIEW_HISTACCDEPT.ACCOBVALUE", false, true);
    DeptBalanceFields(*this, QStringLiteral("VIEW_HISTACCDEPT"), QStringLiteral("ACCOBVALUE"));
    // Hides the detail line on a parent's closing row and shows it on the opening row and for
    // departments without children. The last line ends with a semicolon because more statements
    // are appended below.
    DeptLines(root.Child("USEDCOLUMNS").List("SCRIPTS"),
              {"if ( VIEW_HISTACCDEPT.COUNTCHILD >0) then", "  if (Pos('ZZZZZ',VIEW_HISTACCDEPT.DEPTNO_INDENT)>0) then",
               "     TfrxMasterData(sender).Visible := False", "  else", "     TfrxMasterData(sender).Visible := True", "else",
               "  TfrxMasterData(sender).visible := True;"});
    // Stands outside the condition above, so it runs for each row of the band, also where the line
    // itself has just been hidden.
    root.Child("USEDCOLUMNS").List("SCRIPTS").AddLine(DeptNetChangeLine(QStringLiteral("VIEW_HISTACCDEPT")));
    // A parent's subtree: its opening row opens a level of running sums, every row adds its
    // amounts to the levels open, its closing row closes the level, whose sums the closing
    // footer prints (SubtreeTotalText). The lines themselves are added once, by the band.
    for (const char* l : {"if (VIEW_HISTACCDEPT.COUNTCHILD>0) then if (Pos('ZZZZZ',VIEW_HISTACCDEPT.DEPTNO_INDENT)>0) then CalcSum(2, '', 0) else "
                          "CalcSum(1, '', 0);",
                          "CalcSum(3, 'SubtreeDebit', VIEW_HISTACCDEPT.DEBIT);", "CalcSum(3, 'SubtreeCredit', VIEW_HISTACCDEPT.CREDIT);"})
        root.Child("USEDCOLUMNS").List("SCRIPTS").AddLine(QLatin1String(l));
    // Besides giving the footers their switch, this declaration is what SubtreeTotalText looks for
    // before it uses the subtree sums.
    root.List("REPORTVARIABLE").AddVariable(QLatin1String(SubtreeVariable)).SetText("VARIABLEVALUE", QStringLiteral("0"));
    const TRptNode account = DeptGroup(*this, "VIEW_HISTACCDEPT.GLACCOUNT", true, true, true);
    RP::GroupColumns(account, {"VIEW_HISTACCDEPT.GLACCOUNT", "VIEW_HISTACCDEPT.ACCOUNTNAME"});
    // Net change and running sums both start afresh with each account; otherwise amounts and open
    // levels of the account before would carry over.
    account.List("SCRIPTS").AddLine(QLatin1String(NetChangeReset));
    account.List("SCRIPTS").AddLine(QStringLiteral("CalcSum(0, '', 0);"));
    // The last department footer before this one may be that of a closing row and leave the switch
    // at 1. Without the reset the account total would then print the sums of that last subtree
    // instead of the account's own.
    account.List("FOOTERSCRIPTS").AddLine(QStringLiteral("Report.Variables.Variables['%1'] := 0;").arg(QLatin1String(SubtreeVariable)));
    AddGroupColumnTotal(QStringLiteral("VIEW_HISTACCDEPT.DEBIT"));
    // Placed between the two totals on purpose: the balance lines go under the debit total just
    // added, and the credit total follows them.
    DeptBalanceFooter(*this);
    AddGroupColumnTotal(QStringLiteral("VIEW_HISTACCDEPT.CREDIT"));
    DeptGroup(*this, "VIEW_HISTACCDEPT.PARENT_DEPTNO", false, false);
    DeptGroup(*this, "VIEW_HISTACCDEPT.DEPTNO_INDENT", false, false);
    const TRptNode dept = DeptGroup(*this, "VIEW_HISTACCDEPT.DEPTNO", false, true);
    // Passes false because the detail band already closes the level on a parent's closing row.
    // Closing it again here would take away the level of the parent above.
    DeptParentFooter(dept, QStringLiteral("VIEW_HISTACCDEPT"), false);
    const TRptList footer = dept.List("FOOTERSCRIPTS");
    // Puts the missing semicolon on the last line, so that the statement appended next is not read
    // as part of the else branch.
    footer.Items(footer.Count() - 1).SetText("SCRIPTLINE", QStringLiteral("  TfrxGroupFooter(sender).visible := True;"));
    // Trace for a parent with two children whose debits are 40 and 60: the children's footers set
    // 0 and print their own 40 and 60, then the closing footer sets 1 and prints SubtreeDebit,
    // 100.
    footer.AddLine(QStringLiteral("if (Pos('ZZZZZ',VIEW_HISTACCDEPT.DEPTNO_INDENT)>0) then Report.Variables.Variables['%1'] := 1 else "
                                  "Report.Variables.Variables['%1'] := 0;")
                       .arg(QLatin1String(SubtreeVariable)));
    DeptGroupTotals(*this, {"VIEW_HISTACCDEPT.DEBIT", "VIEW_HISTACCDEPT.CREDIT"});
    DeptGroup(*this, "VIEW_HISTACCDEPT.TRANSDATE", false, false);
    DeptGrandTotalHidden(root);
}

void TNvxReportDepartAccountHist::PrepareRelatedTables(const TRptNode& root)
{
    // The base class goes first, so that the filter, join and scripts written below are the ones
    // that stand when the method ends.
    TNvxReport::PrepareRelatedTables(root);
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    TRptNode procedure;
    // The procedure is found by its table name, not by position; the loop stops at the first
    // match, and the node stays empty if there is none.
    for (int i = 0; i < tables.Count() && !procedure; ++i)
        if (tables[i].Text("TABLENAME").contains(QLatin1String("VIEW_HISTACCDEPT")))
            procedure = tables[i];
    // The cell scripts of the department number follow the show-parent option: without the
    // column the tree cannot be laid out.
    const int at = IndexOfUsedColumn(root, QStringLiteral("VIEW_HISTACCDEPT.DEPTNO"));
    if (at < 0)
        throw Exception(DT::MISSING_DEPTNO.Text());
    const TRptNode deptNo = root.Child("USEDCOLUMNS").List("COLUMN")[at];
    // Emptied before the option is applied: a second run on the same definition would otherwise
    // append the indent lines again and shift the cell twice, and lines from a run with parents
    // would remain in one without.
    deptNo.List("USERSCRIPTS").Clear();
    // The totals are set ahead of the return below, since they depend on the columns and the
    // variable and not on the procedure's table.
    SubtreeTotalText(root, "VIEW_HISTACCDEPT.DEBIT", "SubtreeDebit");
    SubtreeTotalText(root, "VIEW_HISTACCDEPT.CREDIT", "SubtreeCredit");
    if (!procedure)
        return;
    const bool parents = root.Flag("SHOWPARENT");
    const bool zero = root.Flag("INCLUDEZEROBALANCE");
    procedure.SetText("JOINFIELDS", HistAccDeptJoinText(parents ? 1 : 0));
    if (parents) {
        // The style is first set back to 0 and then made bold for parents, as the same memo object
        // prints row after row and would stay bold after the first parent.
        DeptLines(deptNo.List("USERSCRIPTS"), {"TfrxMemoView(Sender).FONT.STYLE := 0;",
                                               "IF(VIEW_HISTACCDEPT.COUNTCHILD >0) then  TfrxMemoView(Sender).FONT.STYLE := fsBold;"});
        // The %d becomes 10, so a department at level 3 starts 30 further right and is 30
        // narrower, which keeps its right edge within the column.
        for (const char* l : {"TfrxMemoView(Sender).Left := TfrxMemoView(Sender).Left + VIEW_HISTACCDEPT.INDENTLEVEL * %d;",
                              "TfrxMemoView(Sender).Width := TfrxMemoView(Sender).Width - VIEW_HISTACCDEPT.INDENTLEVEL * %d;"})
            deptNo.List("USERSCRIPTS").AddLine(Format(QLatin1String(l), {10}));
    }
    // The text ends in "AND " and the next piece continues it, so the row-kind condition has to
    // follow directly.
    QString filter = DeptWithDates("AND GLHIST.DEPTID IS NOT NULL AND GLHIST.TRANSDATE BETWEEN %s AND %s AND ");
    filter += parents ? QStringLiteral(" VIEW_HISTACCDEPT.NTYPE IN (0,2,1) AND VIEW_HISTACCDEPT.GLACCOUNT IS NOT NULL ")
                      : QStringLiteral(" VIEW_HISTACCDEPT.NTYPE IN (0,2) AND VIEW_HISTACCDEPT.GLACCOUNT IS NOT NULL ");
    // Drops rows with neither debit nor credit. With parents shown, rows with COUNTCHILD above 0
    // stay in any case: the scripts open and close the running sums on a parent's two rows, and
    // losing either would leave the levels out of step.
    if (!zero)
        filter += parents ? QStringLiteral("AND (VIEW_HISTACCDEPT.DEBIT <> 0 OR VIEW_HISTACCDEPT.CREDIT <> 0 OR VIEW_HISTACCDEPT.COUNTCHILD > 0) ")
                          : QStringLiteral("AND  (VIEW_HISTACCDEPT.DEBIT <> 0 OR VIEW_HISTACCDEPT.CREDIT <> 0)");
    // Table 0 is GLHIST, the first one DefineReport adds. The one filter holds the conditions on
    // the ledger and on the procedure's rows alike.
    tables[0].SetText("FIXEDFILTER", filter);
}

// ------------------------------------------------------------------ department history

QString TNvxReportDepartmentHist::GetReportTitle()
{
    return RC::DeptHist.Text();
}

QString TNvxReportDepartmentHist::GetReportDescription()
{
    return DT::DEPT_HIST_DESC.Text();
}

// Starts from the departments and not from the ledger: the tree gives each department its rows,
// and HIST_TXDEPT adds the lines of the period. A department row can therefore come without a
// ledger line, which the band script hides by testing GLACCOUNT.
void TNvxReportDepartmentHist::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    DeptHistoryOptions(*this);
    AddRelatedTable(QStringLiteral("DEPARTMENT"), QString(), QStringLiteral("AND PARENT_DEPARTMENT.NTYPE IN (0,2,1)"), QString());
    AddRelatedTable(QStringLiteral("PARENT_DEPARTMENT"), QString(), QString(),
                    QStringLiteral("(DEPARTMENT.DEPTID,1) ON DEPARTMENT.DEPTID=PARENT_DEPARTMENT.DEPTID"));
    AddRelatedTable(QStringLiteral("HIST_TXDEPT"), QString(), QString(),
                    DeptWithDates("(DEPARTMENT.DEPTNO, %s, %s) ON DEPARTMENT.DEPTID=HIST_TXDEPT.DEPTID"));
    for (const char* c : {"HIST_TXDEPT.PROJECTNO", "HIST_TXDEPT.PROJECTNAME", "HIST_TXDEPT.TRANSDATE", "HIST_TXDEPT.SRCDATA", "HIST_TXDEPT.INVNO",
                          "HIST_TXDEPT.INVDESC", "HIST_TXDEPT.GLACCOUNT", "HIST_TXDEPT.ACCOUNTNAME", "HIST_TXDEPT.DEBIT", "HIST_TXDEPT.CREDIT"}) {
        // Project name and account name are part of the definition but start hidden; the other
        // columns are visible.
        const QString alias = QLatin1String(c);
        AddUsedColumn(alias, !(alias == QLatin1String("HIST_TXDEPT.PROJECTNAME") || alias == QLatin1String("HIST_TXDEPT.ACCOUNTNAME")));
    }
    for (const char* c : {"DEPARTMENT.DEPTNO", "DEPARTMENT.DEPTNAME"}) {
        // These two columns are hidden in the detail and printed by the department header. Both
        // get the same shift, so number and name move together with the depth of the department.
        const TRptList scripts = AddUsedColumn(QLatin1String(c), false).List("USERSCRIPTS");
        DeptLines(scripts, {"TfrxMemoView(Sender).FONT.STYLE := 0;", "IF(PARENT_DEPARTMENT.COUNTCHILD >0) then  TfrxMemoView(Sender).FONT.STYLE := fsBold;"});
        // The depth the tree procedure worked out: a department's stored level may be empty.
        for (const char* l : {"TfrxMemoView(Sender).Left := TfrxMemoView(Sender).Left + PARENT_DEPARTMENT.INDENTLEVEL * %d;",
                              "TfrxMemoView(Sender).Width := TfrxMemoView(Sender).Width - PARENT_DEPARTMENT.INDENTLEVEL * %d;"})
            scripts.AddLine(Format(QLatin1String(l), {10}));
    }
    // The four columns from here on are hidden. Scripts and balance expressions refer to them, so
    // they are marked as required.
    DeptColumn(*this, "PARENT_DEPARTMENT.COUNTCHILD", false, true);
    DeptColumn(*this, "DEPARTMENT.INDENTLEVEL", false, true);
    DeptColumn(*this, "PARENT_DEPARTMENT.INDENTLEVEL", false, true);
    DeptColumn(*this, "HIST_TXDEPT.OBVALUE", false, true);
    DeptBalanceFields(*this, QStringLiteral("HIST_TXDEPT"), QStringLiteral("OBVALUE"));
    // On a parent's closing row the balances are its subtree's: the opening values of its
    // departments, itself included, and the net change of their lines.
    const QString opening = QStringLiteral("IIF(Report.Variables['%1']=1,Report.Variables['VarSubtreeOpening'],[HIST_TXDEPT.OBVALUE])")
                                .arg(QLatin1String(SubtreeVariable));
    // Replaces the beginning and ending balance that DeptBalanceFields has just set, so it can
    // only run after that call: before it the columns would not exist and the lookup would find no
    // place. The net change field keeps its expression, because the footer script puts the
    // subtree's figure into VarNetChange itself.
    for (const auto& [field, value] : {std::pair<const char*, QString>{"GET_REPORTCUSTOMFIELD.CUSTOMFIELD1", opening},
                                       std::pair<const char*, QString>{"GET_REPORTCUSTOMFIELD.CUSTOMFIELD3",
                                                                       opening + QStringLiteral("+Report.Variables['VarNetChange']")}})
        root.Child("USEDCOLUMNS").List("COLUMN")[IndexOfUsedColumn(root, QLatin1String(field))].SetText("CUSTOMVALUE", value);
    for (const char* v : {SubtreeVariable, "VarSubtreeOpening"})
        root.List("REPORTVARIABLE").AddVariable(QLatin1String(v)).SetText("VARIABLEVALUE", QStringLiteral("0"));
    // A parent's own lines print once, under its opening row.
    DeptLines(root.Child("USEDCOLUMNS").List("SCRIPTS"),
              {"if (Pos('ZZZZZ',PARENT_DEPARTMENT.DEPTNO_INDENT)>0) then", "  TfrxMasterData(Sender).Visible := False", "else",
               "  if (HIST_TXDEPT.GLACCOUNT=null) then", "    TfrxMasterData(Sender).Visible := False", "  else",
               "    TfrxMasterData(Sender).Visible := True;"});
    // Not guarded against the closing row, where a parent's own lines come a second time: the
    // footer script of that row replaces VarNetChange with the figure of the subtree before it is
    // used.
    root.Child("USEDCOLUMNS").List("SCRIPTS").AddLine(DeptNetChangeLine(QStringLiteral("HIST_TXDEPT")));
    // A parent's subtree: its header opens a level of running sums, every department's lines add
    // to the levels open (a parent's own lines come with both its rows: they count once, with the
    // opening row), its closing footer closes the level and prints its sums.
    DeptAddOnce(root.Child("USEDCOLUMNS").List("SCRIPTS"),
                {"CalcSum(3, 'SubtreeDebit', HIST_TXDEPT.DEBIT);", "CalcSum(3, 'SubtreeCredit', HIST_TXDEPT.CREDIT);"});
    DeptTreeSortGroups(*this);
    const TRptNode dept = DeptGroup(*this, "DEPARTMENT.DEPTNO", true, true, true);
    RP::GroupColumns(dept, {"DEPARTMENT.DEPTNO", "DEPARTMENT.DEPTNAME"});
    AddGroupColumnTotal(QStringLiteral("HIST_TXDEPT.DEBIT"));
    DeptBalanceFooter(*this);
    AddGroupColumnTotal(QStringLiteral("HIST_TXDEPT.CREDIT"));
    // The header adds the opening value because it belongs to the department and not to a line: in
    // the detail band it would count once per ledger line. The order matters: a root department
    // clears the sums, a parent then opens its level, and only then is its own value added, so
    // that its subtree includes it. With 50 for a parent and 20 for its child, the closing row
    // gets 70. Closing rows hide the header and skip the block.
    DeptLines(dept.List("SCRIPTS"), {"if (PARENT_DEPARTMENT.COUNTCHILD>0) then if (Pos('ZZZZZ',PARENT_DEPARTMENT.DEPTNO_INDENT)>0) then "
                                     "TfrxGroupHeader(sender).Visible := False else TfrxGroupHeader(sender).Visible := True else "
                                     "TfrxGroupHeader(sender).Visible:=True;",
                                     NetChangeReset, "if (Pos('ZZZZZ',PARENT_DEPARTMENT.DEPTNO_INDENT)=0) then begin",
                                     "  if (PARENT_DEPARTMENT.INDENTLEVEL=0) then CalcSum(0, '', 0);",
                                     "  if (PARENT_DEPARTMENT.COUNTCHILD>0) then CalcSum(1, '', 0);",
                                     "  CalcSum(3, 'SubtreeOpening', HIST_TXDEPT.OBVALUE);", "end;"});
    // Passes false because here only parents open a level. The script below closes it on the
    // closing row alone, whereas closeLevel would also close one for departments without children.
    DeptParentFooter(dept, QStringLiteral("PARENT_DEPARTMENT"), false);
    const TRptList footer = dept.List("FOOTERSCRIPTS");
    footer.Items(footer.Count() - 1).SetText("SCRIPTLINE", QStringLiteral("  TfrxGroupFooter(sender).visible := True;"));
    // The switch goes to 0 first and to 1 only on a closing row. There the level is closed before
    // its sums are read with CalcSum(4). With subtree debits of 300, credits of 120 and opening
    // values of 70, the net change is 180 and the ending balance 250.
    for (const char* l : {"Report.Variables.Variables['%1'] := 0;", "if (PARENT_DEPARTMENT.COUNTCHILD>0) then",
                          "  if (Pos('ZZZZZ',PARENT_DEPARTMENT.DEPTNO_INDENT)>0) then begin", "    CalcSum(2, '', 0);",
                          "    Report.Variables.Variables['%1'] := 1;",
                          "    Report.Variables.Variables['VarNetChange'] := CalcSum(4, 'SubtreeDebit', 0) - CalcSum(4, 'SubtreeCredit', 0);",
                          "    Report.Variables.Variables['VarSubtreeOpening'] := CalcSum(4, 'SubtreeOpening', 0);", "  end;"})
        footer.AddLine(QString::fromLatin1(l).replace(QLatin1String("%1"), QLatin1String(SubtreeVariable)));
    // The last two groups print nothing of their own; they put a department's lines in order of
    // project and then date.
    DeptGroup(*this, "HIST_TXDEPT.PROJECTNO", false, false);
    DeptGroup(*this, "HIST_TXDEPT.TRANSDATE", false, false);
    DeptGrandTotalHidden(root);
}

void TNvxReportDepartmentHist::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReport::PrepareRelatedTables(root);
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    if (tables.Count() == 0)
        return;
    // Both restrictions stay in the one filter: the tree rows of the option and, without zero
    // balances, the lines with an amount and the rows of parent departments (which carry none).
    QString filter = root.Flag("SHOWPARENT") ? QStringLiteral("AND PARENT_DEPARTMENT.NTYPE IN (0,2,1)") : QStringLiteral("AND PARENT_DEPARTMENT.NTYPE IN (0,2)");
    if (!root.Flag("INCLUDEZEROBALANCE"))
        filter += QStringLiteral(" AND (HIST_TXDEPT.DEBIT <> 0 OR HIST_TXDEPT.CREDIT <> 0 OR PARENT_DEPARTMENT.COUNTCHILD > 0)");
    // Table 0 is DEPARTMENT, and the filter DefineReport gave it is replaced, so the narrower row
    // kinds are not combined with an older condition.
    tables[0].SetText("FIXEDFILTER", filter);
    SubtreeTotalText(root, "HIST_TXDEPT.DEBIT", "SubtreeDebit");
    SubtreeTotalText(root, "HIST_TXDEPT.CREDIT", "SubtreeCredit");
}

// ------------------------------------------------------------------ budget analysis

QString TNvxReportDeptBudgetAnalysis::GetReportTitle()
{
    return RC::Dept_BudgetAnalysis.Text();
}

QString TNvxReportDeptBudgetAnalysis::GetReportDescription()
{
    return RC::Dept_BudgetAnalysisDesc.Text();
}

// Lists the budgeted accounts by budget type within department, with actual, budget, difference
// and percentage for the months and the year to date. Two nested groups each keep a level of
// running sums: the type group for its accounts, the department group for its types and, on a
// parent, for its whole subtree.
void TNvxReportDeptBudgetAnalysis::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    // VarForTotal switches the total texts to the weighted sums; the other two hold the
    // percentages that the footer scripts work out beforehand.
    const TRptList vars = root.List("REPORTVARIABLE");
    for (const char* v : {"VarForTotal", "VarDIFFPCNTSPTotal", "VarDIFFPCNTYTDTotal"})
        vars.AddVariable(QLatin1String(v)).SetText("VARIABLEVALUE", QStringLiteral("0"));
    DeptTreeOptions(root);
    SetDefaultParamDates();
    DeptTreeTables(*this, "DEPT_BUDGET_ANALYSIS", "=");
    DeptColumn(*this, "DEPT_BUDGET_ANALYSIS.GLACCOUNT", true, false);
    DeptColumn(*this, "DEPT_BUDGET_ANALYSIS.ACCOUNTNAME", true, false);
    // Percentages cannot be added up, so the total is worked out from the sums: a difference of 50
    // on a budget of 200 gives 25. A budget of 0 gives 0 instead of a division by zero. Each %1 is
    // replaced by SP or YTD, so the names must match the sums added in the band script.
    const QString pcnt = QStringLiteral(
        "IIF(Report.Variables.Variables['VarForTotal']=1,Report.Variables.Variables['VarDIFFPCNT%1Total'],IIF(CalcSum(4, 'Budget%1', 0) <> 0, "
        "(CalcSum(4, 'Diff%1', 0) / CalcSum(4, 'Budget%1', 0) * 100), 0))");
    for (const char* period : {"SP", "YTD"}) {
        const QString p = QLatin1String(period);
        // The four names are kept in local arrays because DeptColumn takes a plain pointer, which
        // is valid only as long as the array it comes from.
        const QByteArray actual = ("DEPT_BUDGET_ANALYSIS.ACTUAL" + p).toLatin1();
        const QByteArray budget = ("DEPT_BUDGET_ANALYSIS.TOTALPERIOD" + p).toLatin1();
        const QByteArray diff = ("DEPT_BUDGET_ANALYSIS.DIFF" + p).toLatin1();
        const QByteArray percent = ("DEPT_BUDGET_ANALYSIS.DIFFPCNT" + p).toLatin1();
        DeptColumn(*this, actual.constData(), true, false, DeptWeighted(("Actual" + p + "Total").toLatin1().constData(), ("Actual" + p).toLatin1().constData(), "VarForTotal"));
        DeptColumn(*this, budget.constData(), true, true, DeptWeighted(("Budget" + p + "Total").toLatin1().constData(), ("Budget" + p).toLatin1().constData(), "VarForTotal"));
        DeptColumn(*this, diff.constData(), true, true, DeptWeighted(("Diff" + p + "Total").toLatin1().constData(), ("Diff" + p).toLatin1().constData(), "VarForTotal"));
        DeptColumn(*this, percent.constData(), true, true, pcnt.arg(p));
    }
    DeptColumn(*this, "DEPT_BUDGET_ANALYSIS.MULTIPLYFORTOTAL", false, true);
    DeptChildCountColumn(*this);
    // Prints accounts of departments without children only; parents' rows and rows without an
    // account are hidden. VarValue1 and VarValue2 go up for printed rows alone, and the type
    // footer uses VarValue1 to see whether there was anything to total.
    DeptLines(root.Child("USEDCOLUMNS").List("SCRIPTS"),
              {"if (PARENT_DEPARTMENT.COUNTCHILD>0) then", "  TfrxMasterData(Sender).Visible := False", "else begin",
               "  if (DEPT_BUDGET_ANALYSIS.GLACCOUNT=null) then", "    TfrxMasterData(Sender).Visible := False", "  else begin",
               "    TfrxMasterData(Sender).Visible := True;",
               "    Report.Variables.Variables['VarValue1'] := Report.Variables.Variables['VarValue1'] + 1;",
               "    Report.Variables.Variables['VarValue2'] := Report.Variables.Variables['VarValue2'] + 1;", "  end", "end;"});
    // Six plain sums and six weighted ones run side by side. A row of 300 with the factor -1
    // raises BudgetSP by 300 and lowers BudgetSPTotal by 300. The names are matched as text by the
    // total expressions, so a change here has to be made there too.
    DeptAddOnce(root.Child("USEDCOLUMNS").List("SCRIPTS"),
              {"CalcSum(3, 'ActualSP', DEPT_BUDGET_ANALYSIS.ACTUALSP);", "CalcSum(3, 'BudgetSP', DEPT_BUDGET_ANALYSIS.TOTALPERIODSP);",
               "CalcSum(3, 'DiffSP', DEPT_BUDGET_ANALYSIS.DIFFSP);", "CalcSum(3, 'ActualYTD', DEPT_BUDGET_ANALYSIS.ACTUALYTD);",
               "CalcSum(3, 'BudgetYTD', DEPT_BUDGET_ANALYSIS.TOTALPERIODYTD);", "CalcSum(3, 'DiffYTD', DEPT_BUDGET_ANALYSIS.DIFFYTD);",
               "CalcSum(3, 'ActualSPTotal', DEPT_BUDGET_ANALYSIS.ACTUALSP * DEPT_BUDGET_ANALYSIS.MULTIPLYFORTOTAL );",
               "CalcSum(3, 'BudgetSPTotal', DEPT_BUDGET_ANALYSIS.TOTALPERIODSP * DEPT_BUDGET_ANALYSIS.MULTIPLYFORTOTAL);",
               "CalcSum(3, 'DiffSPTotal', DEPT_BUDGET_ANALYSIS.DIFFSP * DEPT_BUDGET_ANALYSIS.MULTIPLYFORTOTAL);",
               "CalcSum(3, 'ActualYTDTotal', DEPT_BUDGET_ANALYSIS.ACTUALYTD * DEPT_BUDGET_ANALYSIS.MULTIPLYFORTOTAL);",
               "CalcSum(3, 'BudgetYTDTotal', DEPT_BUDGET_ANALYSIS.TOTALPERIODYTD * DEPT_BUDGET_ANALYSIS.MULTIPLYFORTOTAL);",
               "CalcSum(3, 'DiffYTDTotal', DEPT_BUDGET_ANALYSIS.DIFFYTD * DEPT_BUDGET_ANALYSIS.MULTIPLYFORTOTAL);"});
    DeptTreeSortGroups(*this);
    static const char* const Totals[] = {"DEPT_BUDGET_ANALYSIS.ACTUALSP",  "DEPT_BUDGET_ANALYSIS.TOTALPERIODSP",  "DEPT_BUDGET_ANALYSIS.DIFFSP",
                                         "DEPT_BUDGET_ANALYSIS.DIFFPCNTSP", "DEPT_BUDGET_ANALYSIS.ACTUALYTD",     "DEPT_BUDGET_ANALYSIS.TOTALPERIODYTD",
                                         "DEPT_BUDGET_ANALYSIS.DIFFYTD",   "DEPT_BUDGET_ANALYSIS.DIFFPCNTYTD"};
    // Run by both footers, so both print weighted sums and the percentages based on them. The
    // assignments before "else" deliberately have no semicolon: condition, assignment and else
    // branch are one statement spread over three lines. With DiffSPTotal 30 and BudgetSPTotal 120
    // the variable becomes 25.
    static const char* const Percentages[] = {
        "Report.Variables.Variables['VarForTotal'] := 1;", "if (CalcSum(4, 'BudgetSPTotal', 0) <> 0) then",
        "Report.Variables.Variables['VarDIFFPCNTSPTotal'] := CalcSum(4, 'DiffSPTotal', 0) / CalcSum(4, 'BudgetSPTotal', 0) * 100 ",
        "else Report.Variables.Variables['VarDIFFPCNTSPTotal'] := 0;", "if (CalcSum(4, 'BudgetYTDTotal', 0) <> 0) then",
        "Report.Variables.Variables['VarDIFFPCNTYTDTotal'] := CalcSum(4, 'DiffYTDTotal', 0) / CalcSum(4, 'BudgetYTDTotal', 0) * 100 ",
        "else Report.Variables.Variables['VarDIFFPCNTYTDTotal'] := 0;"};
    const TRptNode dept = DeptGroup(*this, "DEPARTMENT.DEPTNO", true, true, true);
    RP::GroupColumns(dept, {"DEPARTMENT.DEPTNO", "DEPARTMENT.DEPTNAME"});
    for (const char* t : Totals)
        AddGroupColumnTotal(QLatin1String(t));
    // A level is opened only where the header shows, so a parent's closing row opens none. That
    // matches the footer, which closes one only where it shows.
    DeptLines(dept.List("SCRIPTS"), {"if (PARENT_DEPARTMENT.COUNTCHILD>0) then if (Pos('ZZZZZ',PARENT_DEPARTMENT.DEPTNO_INDENT)>0) then "
                                     "TfrxGroupHeader(sender).Visible := False else TfrxGroupHeader(sender).Visible := True else "
                                     "TfrxGroupHeader(sender).Visible:=True;",
                                     "Report.Variables.Variables['VarValue2'] := 0;", "if TfrxGroupHeader(sender).Visible then CalcSum(1, '', 0);"});
    DeptParentFooter(dept, QStringLiteral("PARENT_DEPARTMENT"), true);
    // Appended after the line that closes the level, so that CalcSum(4) reads the sums of the
    // department just finished.
    for (const char* l : Percentages)
        dept.List("FOOTERSCRIPTS").AddLine(QLatin1String(l));
    const TRptNode type = DeptGroup(*this, "DEPT_BUDGET_ANALYSIS.TIPEBUDGET", true, true, true);
    for (const char* t : Totals)
        AddGroupColumnTotal(QLatin1String(t));
    // Opens a level unconditionally, even where the header is hidden, and the type footer closes
    // one in the same way. Making only one of the two conditional would shift the levels of the
    // departments around it.
    DeptLines(type.List("SCRIPTS"), {"if PARENT_DEPARTMENT.COUNTCHILD > 0 then", "  TfrxGroupHeader(sender).Visible := False", "else",
                                     "  TfrxGroupHeader(sender).Visible := True;", "Report.Variables.Variables['VarValue1'] := 0;",
                                     "CalcSum(1, '', 0);", "Report.Variables.Variables['VarForTotal'] := 0;"});
    // Without a printed row for the type the footer is hidden, but its level is still closed.
    DeptLines(type.List("FOOTERSCRIPTS"), {"if Report.Variables.Variables['VarValue1'] = 0 then", "  TfrxGroupFooter(sender).visible := False",
                                           "else", "  TfrxGroupFooter(sender).visible := True;", "CalcSum(2, '', 0);"});
    for (const char* l : Percentages)
        type.List("FOOTERSCRIPTS").AddLine(QLatin1String(l));
    DeptGroup(*this, "DEPT_BUDGET_ANALYSIS.GLACCOUNT", false, false);
    DeptGrandTotalHidden(root);
}

void TNvxReportDeptBudgetAnalysis::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReport::PrepareRelatedTables(root);
    // The DEPARTMENT table's filter is replaced: the query holds one row-kind condition.
    DeptParentFilter(root, 0);
}

// ------------------------------------------------------------------ budget detail and summary

QString TNvxReportDeptBudgetDet::GetReportTitle()
{
    return RC::Dept_BudgetDetail.Text();
}

QString TNvxReportDeptBudgetDet::GetReportDescription()
{
    return RC::Dept_BudgetDetailDesc.Text();
}

// Like the budget analysis but with the budget alone. Type footers print plain sums and department
// footers weighted ones, switched by VarForMultiply.
void TNvxReportDeptBudgetDet::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    DeptTreeOptions(root);
    root.List("REPORTVARIABLE").AddVariable(QStringLiteral("VarForMultiply")).SetText("VARIABLEVALUE", QStringLiteral("0"));
    DeptTreeTables(*this, "DEPARTMENT_BUDGET", " = ");
    DeptColumn(*this, "DEPARTMENT_BUDGET.GLACCOUNT", true, false);
    DeptColumn(*this, "DEPARTMENT_BUDGET.ACCOUNTNAME", true, false);
    DeptColumn(*this, "DEPARTMENT_BUDGET.ACCOUNTTYPE", true, false);
    DeptColumn(*this, "DEPARTMENT_BUDGET.TOTALPERIODSP", true, false, DeptWeighted("TotalSPMultiply", "TotalSP", "VarForMultiply"));
    DeptColumn(*this, "DEPARTMENT_BUDGET.TOTALPERIODYTD", true, false, DeptWeighted("TotalYTDMultiply", "TotalYTD", "VarForMultiply"));
    DeptColumn(*this, "DEPARTMENT_BUDGET.MULTIPLYFORTOTAL", false, true);
    DeptChildCountColumn(*this);
    // Same rule as in the budget analysis: only accounts of departments without children are
    // printed, and the counters record those rows for the type footer.
    DeptLines(root.Child("USEDCOLUMNS").List("SCRIPTS"),
              {"if (PARENT_DEPARTMENT.COUNTCHILD>0) then", "  TfrxMasterData(Sender).Visible := False", "else begin",
               "  if (DEPARTMENT_BUDGET.GLACCOUNT=null) then", "    TfrxMasterData(Sender).Visible := False", "  else begin",
               "    TfrxMasterData(Sender).Visible := True;",
               "    Report.Variables.Variables['VarValue1'] := Report.Variables.Variables['VarValue1'] + 1;",
               "    Report.Variables.Variables['VarValue2'] := Report.Variables.Variables['VarValue2'] + 1;", "  end", "end;"});
    // Added for each row that is not a parent's closing row, whether or not its line is printed,
    // so a parent's own budget still reaches its total.
    DeptAddOnce(root.Child("USEDCOLUMNS").List("SCRIPTS"),
              {"CalcSum(3, 'TotalSP', DEPARTMENT_BUDGET.TOTALPERIODSP);", "CalcSum(3, 'TotalYTD', DEPARTMENT_BUDGET.TOTALPERIODYTD);",
               "CalcSum(3, 'TotalSPMultiply', DEPARTMENT_BUDGET.TOTALPERIODSP * DEPARTMENT_BUDGET.MULTIPLYFORTOTAL);",
               "CalcSum(3, 'TotalYTDMultiply', DEPARTMENT_BUDGET.TOTALPERIODYTD * DEPARTMENT_BUDGET.MULTIPLYFORTOTAL);"});
    DeptTreeSortGroups(*this);
    const TRptNode dept = DeptGroup(*this, "DEPARTMENT.DEPTNO", true, true, true);
    RP::GroupColumns(dept, {"DEPARTMENT.DEPTNO", "DEPARTMENT.DEPTNAME"});
    DeptGroupTotals(*this, {"DEPARTMENT.DEPTNO", "DEPARTMENT.DEPTNAME", "DEPARTMENT_BUDGET.TOTALPERIODSP", "DEPARTMENT_BUDGET.TOTALPERIODYTD"});
    // Sets VarForMultiply to 0 before the department's types are printed, since the footer of the
    // department before has left it at 1.
    DeptLines(dept.List("SCRIPTS"), {"if (PARENT_DEPARTMENT.COUNTCHILD>0) then if (Pos('ZZZZZ',PARENT_DEPARTMENT.DEPTNO_INDENT)>0) then "
                                     "TfrxGroupHeader(sender).Visible := False else TfrxGroupHeader(sender).Visible := True else "
                                     "TfrxGroupHeader(sender).Visible:=True;",
                                     "Report.Variables.Variables['VarValue2'] := 0;", "if TfrxGroupHeader(sender).Visible then CalcSum(1, '', 0);",
                                     "Report.Variables.Variables['VarForMultiply'] := 0;"});
    DeptParentFooter(dept, QStringLiteral("PARENT_DEPARTMENT"), true);
    // Set only now, after the type footers have printed. With one type of 500 at factor 1 and one
    // of 300 at factor -1, those footers show 500 and 300 and the department footer shows 200.
    dept.List("FOOTERSCRIPTS").AddLine(QStringLiteral("Report.Variables.Variables['VarForMultiply'] := 1;"));
    const TRptNode type = DeptGroup(*this, "DEPARTMENT_BUDGET.TIPEBUDGET", true, true);
    DeptGroupTotals(*this, {"DEPARTMENT_BUDGET.TOTALPERIODSP", "DEPARTMENT_BUDGET.TOTALPERIODYTD"});
    DeptLines(type.List("SCRIPTS"), {"if PARENT_DEPARTMENT.COUNTCHILD > 0 then", "  TfrxGroupHeader(sender).Visible := False", "else",
                                     "  TfrxGroupHeader(sender).Visible := True;", "Report.Variables.Variables['VarValue1'] := 0;",
                                     "CalcSum(1, '', 0);"});
    // Closes the level whether or not the footer shows, to match the unconditional opening in the
    // type header.
    DeptLines(type.List("FOOTERSCRIPTS"), {"if Report.Variables.Variables['VarValue1'] = 0 then", "  TfrxGroupFooter(sender).visible := False",
                                           "else", "  TfrxGroupFooter(sender).visible := True;", "CalcSum(2, '', 0);"});
    DeptGroup(*this, "DEPARTMENT_BUDGET.GLACCOUNT", false, false);
    DeptGrandTotalHidden(root);
}

void TNvxReportDeptBudgetDet::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReport::PrepareRelatedTables(root);
    // The last table, the budget source, gets the filter, while DEPARTMENT keeps the one that
    // admits all three row kinds. Both begin with AND, so with parents off the narrower condition
    // decides.
    DeptParentFilter(root, -1);
}

QString TNvxReportDeptBudgetSum::GetReportTitle()
{
    return RC::Dept_Budget.Text();
}

QString TNvxReportDeptBudgetSum::GetReportDescription()
{
    return RC::Dept_BudgetDesc.Text();
}

// Prints one line for each department without children and a header and footer around the subtree
// of each parent. There is no type group and no weighting, so the totals are plain running sums.
void TNvxReportDeptBudgetSum::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    DeptTreeOptions(root);
    DeptTreeTables(*this, "DEPT_BUDGET_SUM", " = ");
    DeptColumn(*this, "DEPARTMENT.DEPTNO", true, false);
    DeptColumn(*this, "DEPARTMENT.DEPTNAME", true, false);
    const struct {
        const char* column;
        const char* sum;
    } amounts[] = {{"DEPT_BUDGET_SUM.REVENUE", "Revenue"}, {"DEPT_BUDGET_SUM.COST", "Cost"}, {"DEPT_BUDGET_SUM.EXPENSE", "Expense"},
                   {"DEPT_BUDGET_SUM.PROFITLOSS", "ProfitLoss"}};
    // The second name of each pair must match the name used by the CalcSum(3) lines below, as the
    // two meet only as text.
    for (const auto& a : amounts)
        DeptColumn(*this, a.column, true, false, Format(QStringLiteral("CalcSum(4, '%s', 0)"), {QLatin1String(a.sum)}));
    DeptChildCountColumn(*this);
    DeptLines(root.Child("USEDCOLUMNS").List("SCRIPTS"),
              {"if (PARENT_DEPARTMENT.COUNTCHILD>0) then", "  TfrxMasterData(Sender).Visible := False", "else",
               "  TfrxMasterData(Sender).Visible := True;"});
    DeptAddOnce(root.Child("USEDCOLUMNS").List("SCRIPTS"),
              {"CalcSum(3, 'Revenue', DEPT_BUDGET_SUM.REVENUE);",
               "CalcSum(3, 'Cost', DEPT_BUDGET_SUM.COST);", "CalcSum(3, 'Expense', DEPT_BUDGET_SUM.EXPENSE);",
               "CalcSum(3, 'ProfitLoss', DEPT_BUDGET_SUM.PROFITLOSS);"});
    DeptTreeSortGroups(*this);
    const TRptNode dept = DeptGroup(*this, "DEPARTMENT.DEPTNO", true, true, true);
    DeptGroupTotals(*this, {"DEPT_BUDGET_SUM.REVENUE", "DEPT_BUDGET_SUM.COST", "DEPT_BUDGET_SUM.EXPENSE", "DEPT_BUDGET_SUM.PROFITLOSS"});
    // Differs from the other budget reports in the last branch: a department without children
    // shows no header, because its detail line says it all, and therefore opens no level.
    DeptLines(dept.List("SCRIPTS"), {"if (PARENT_DEPARTMENT.COUNTCHILD>0) then if (Pos('ZZZZZ',PARENT_DEPARTMENT.DEPTNO_INDENT)>0) then "
                                     "TfrxGroupHeader(sender).Visible := False else TfrxGroupHeader(sender).Visible := True else "
                                     "TfrxGroupHeader(sender).Visible := false;",
                                     "if TfrxGroupHeader(sender).Visible then CalcSum(1, '', 0);"});
    // Written out because DeptParentFooter would show a footer for departments without children
    // too. Here they have none and close no level, in step with the header. For a parent with 10
    // of its own and children with 20 and 30, the closing row prints 60.
    DeptLines(dept.List("FOOTERSCRIPTS"), {"if (PARENT_DEPARTMENT.COUNTCHILD>0) then if (Pos('ZZZZZ',PARENT_DEPARTMENT.DEPTNO_INDENT)>0) then "
                                           "TfrxGroupFooter(sender).Visible := True else TfrxGroupFooter(sender).Visible := False else "
                                           "TfrxGroupFooter(sender).Visible := false;",
                                           "if TfrxGroupFooter(sender).Visible then CalcSum(2, '', 0);"});
    DeptGrandTotalHidden(root);
}

void TNvxReportDeptBudgetSum::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReport::PrepareRelatedTables(root);
    DeptParentFilter(root, -1);
}

// Names the six reports defined above. The two classes that contribute only a rights check,
// TNvxReportDepartment and TNvxReportDepartmentPreview, are not in the list.
QStringList DepartmentReportClassNames()
{
    return {TNvxReportDepartmentOB::StaticClassName(),       TNvxReportDepartAccountHist::StaticClassName(),
            TNvxReportDepartmentHist::StaticClassName(),     TNvxReportDeptBudgetAnalysis::StaticClassName(),
            TNvxReportDeptBudgetDet::StaticClassName(),      TNvxReportDeptBudgetSum::StaticClassName()};
}
