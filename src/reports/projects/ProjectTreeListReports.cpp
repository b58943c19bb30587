/*
 * Builds the definitions of the two project lists by adding related tables, columns, cell scripts
 * and sort groups one after another. The script helpers write to the column added last, so each
 * call has to follow the AddUsedColumn call it belongs to and come before the next one. The
 * profit-and-loss list runs the whole base definition first and then appends its own join, amount
 * columns and period option.
 */
#include "reports/projects/ProjectTreeListReports.h"

#include "reports/projects/ProjectReportText.h"
#include "rtl/Format.h"

namespace PrjTxt = ProjectReportText;

namespace {

// The tree level's shift of a number or name cell, in report units.
constexpr int IndentStep = 10;

// Adds to the scripts a column already has instead of replacing them, so one column can collect
// the indent lines and then the bold lines. Without a column yet, nothing is written.
void AddLastColumnLines(TNvxReport& r, std::initializer_list<QString> lines)
{
    const TRptNode column = r.Definition().Child("USEDCOLUMNS").List("COLUMN").Last();
    if (!column)
        return;
    const TRptList scripts = column.List("USERSCRIPTS");
    for (const QString& l : lines)
        scripts.AddLine(l);
}

} // namespace

QString TNvxReportProjectlist::GetReportTitle()
{
    return PrjTxt::PROJECT_LIST_TITLE.Text();
}

void TNvxReportProjectlist::AddIndentScript()
{
    // Only the step is filled in here; PROJECT.INDENTLEVEL stays a name that the script reads for
    // the row being printed. At level 3 a cell with Left 50 and Width 100 becomes Left 80 and
    // Width 70, so its right edge stays at 150.
    AddLastColumnLines(*this, {Format(QStringLiteral("TfrxMemoView(Sender).Left := TfrxMemoView(Sender).Left + PROJECT.INDENTLEVEL * %d;"),
                                      {IndentStep}),
                               Format(QStringLiteral("TfrxMemoView(Sender).Width := TfrxMemoView(Sender).Width - PROJECT.INDENTLEVEL * %d;"),
                                      {IndentStep})});
}

void TNvxReportProjectlist::AddParentBoldScript()
{
    // The style is cleared first, so the second line alone decides: a CHILDCOUNT of 0 leaves the
    // cell plain, 2 makes it bold.
    AddLastColumnLines(*this, {QStringLiteral("TfrxMemoView(Sender).FONT.STYLE := 0;"),
                               QStringLiteral("IF(ISCHILDPROJECT.CHILDCOUNT >0) then  TfrxMemoView(Sender).FONT.STYLE := fsBold;")});
}

void TNvxReportProjectlist::DefineReport()
{
    TNvxReport::DefineReport();
    // A null ISROOT counts as 0, so such a project stays in the list.
    AddRelatedTable(QStringLiteral("PROJECT"), QString(), QStringLiteral("AND (COALESCE(PROJECT.ISROOT, 0) =0 )"), QString());
    // The join text starts with an argument list, so the source is called with the id of each
    // project.
    AddRelatedTable(QStringLiteral("ISCHILDPROJECT"), QString(), QString(),
                    QStringLiteral("(PROJECT.PROJECTID) ON ISCHILDPROJECT.PROJECTID = PROJECT.PROJECTID"));
    AddRelatedTable(QStringLiteral("PROJECT_INDENT"), QString(), QString(),
                    QStringLiteral("(PROJECT.PROJECTID) ON PROJECT_INDENT.PROJECTID = PROJECT.PROJECTID"));
    // CHILDCOUNT and PROJECTNO_INDENT are added hidden: the bold script tests the first, the
    // second group sorts by the other.
    const struct {
        const char* Column;
        bool Shown;
        bool Indent;
    } columns[] = {{"PROJECT.PROJECTNO", true, true},
                   {"PROJECT.PROJECTNAME", true, true},
                   {"PROJECT.DESCRIPTION", true, false},
                   {"PROJECT_LINKEDCUSTOMER.NAME", true, false},
                   {"PROJECT.FINISHED", true, false},
                   {"PROJECT.TYPEOFPROJECT", false, false},
                   {"ISCHILDPROJECT.CHILDCOUNT", false, false},
                   {"PROJECT_INDENT.PROJECTNO_INDENT", false, false}};
    for (const auto& c : columns) {
        AddUsedColumn(QLatin1String(c.Column), c.Shown);
        if (c.Indent)
            AddIndentScript();
        AddParentBoldScript();
    }
    // The two groups only order the rows: by the top project's number, then by the project's
    // place below it.
    AddReportGroup(QStringLiteral("PROJECT_PARENTPROJECTID.PROJECTNO"), QStringLiteral("ASC"), false, false, false, false, QString(),
                   QString());
    AddReportGroup(QStringLiteral("PROJECT_INDENT.PROJECTNO_INDENT"), QStringLiteral("ASC"), false, false, false, false, QString(),
                   QString());
}

QString TNvxReportProjectList_PL::GetReportDescription()
{
    return PrjTxt::PROJECT_LIST_PL_DESCRIPTION.Text();
}

void TNvxReportProjectList_PL::DefineReport()
{
    // Has to run first: the join below names PROJECT and the bold script names ISCHILDPROJECT, and
    // both are added there.
    TNvxReportProjectlist::DefineReport();
    AddRelatedTable(QStringLiteral("GETPROFITLOSSPROJECT"), QString(), QString(),
                    Format(QStringLiteral("(PROJECT.PROJECTID, %s, %s) ON GETPROFITLOSSPROJECT.PROJECTID = PROJECT.PROJECTID"),
                           {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}));
    for (const char* column :
         {"GETPROFITLOSSPROJECT.REVENUE", "GETPROFITLOSSPROJECT.COGS", "GETPROFITLOSSPROJECT.EXPENSE", "GETPROFITLOSSPROJECT.PROFITLOSS"}) {
        // The amounts get the bold script but no indent, so the figures of all tree levels stay in
        // line.
        AddUsedColumn(QLatin1String(column), true);
        AddParentBoldScript();
    }
    // A period, by default this month up to today.
    Definition().SetInteger("OPTIONPARAMDATE", 1);
}

void RegisterProjectTreeListReports()
{
    ReportClassRegistry().RegisterReportClass(ReportClassOf<TNvxReportProjectlist>());
    ReportClassRegistry().RegisterReportClass(ReportClassOf<TNvxReportProjectList_PL>());
}
