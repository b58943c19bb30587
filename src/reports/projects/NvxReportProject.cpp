/*
 * Base classes for project reports: they decide who may view them, add a filter on one column,
 * attach print scripts to a column and restrict the project table. The script helpers all go
 * through AddLastColumnScript, so each must be called directly after its column was added. The
 * project restriction is written in PrepareRelatedTables, where the filtering subclass extends the
 * text its base has just set.
 */
#include "reports/projects/NvxReportProject.h"

#include "core/UserPrivilage.h"
#include "rtl/Format.h"

namespace {

// One right of the list is enough. No privilege object and an empty list both give false.
bool ProjectRight(std::initializer_list<const char*> columns)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    if (!rights)
        return false;
    for (const char* c : columns)
        if (rights->HasRight(QLatin1String(c)))
            return true;
    return false;
}

} // namespace

// Doubles the quotes inside, so that the literal does not end early: O'Neil becomes 'O''Neil'.
QString ProjectScriptQuoted(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString ProjectEqualFilter(const QString& column, const QString& value)
{
    return column + QStringLiteral(" = ") + ProjectScriptQuoted(value);
}

// ------------------------------------------------------------------ TNvxReportProject

bool TNvxReportProject::HasViewRight() const
{
    return ProjectRight({"PROJR"});
}

// ------------------------------------------------------------------ TNvxReportProjectFiltered

bool TNvxReportProjectFiltered::HasViewRight() const
{
    return ProjectRight({"PROJC", "PROJE"});
}

// The column must be in the definition already; when it is not found, the text is kept but no
// filter is added. The filter line is appended to those the column has.
void TNvxReportProjectFiltered::SetFilterText(const QString& text)
{
    FilterText = text;
    const QString column = GetFilterColumn();
    if (text.isEmpty() || column.isEmpty())
        return;
    const TRptNode c = Definition().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(column);
    if (c)
        c.List("FILTERS").AddLine(ProjectEqualFilter(column, text));
}

// ------------------------------------------------------------------ TNvxReportViewJob

void TNvxReportViewJob::AddLastColumnScript(std::initializer_list<QString> lines)
{
    const TRptNode column = Definition().Child("USEDCOLUMNS").List("COLUMN").Last();
    if (!column)
        return;
    const TRptList scripts = column.List("USERSCRIPTS");
    for (const QString& l : lines)
        scripts.AddLine(l);
}

// Rows of VIEWTYPE 1 keep their text; the others print empty.
void TNvxReportViewJob::AddBlankUnlessViewType1()
{
    AddLastColumnScript({Format(QStringLiteral("if (VIEW_PROJECTJOB.VIEWTYPE <> %d) then begin"), {1}),
                         QStringLiteral("TfrxMemoView(Sender).Memo.Text := '';"), QStringLiteral("end;")});
}

// Rows of the types 0 and 1 thus keep their text.
void TNvxReportViewJob::AddBlankOnViewTypeMinus1Or2()
{
    AddLastColumnScript({Format(QStringLiteral("if (VIEW_PROJECTJOB.VIEWTYPE =%d) or (VIEW_PROJECTJOB.VIEWTYPE =%d) then begin"), {-1, 2}),
                         QStringLiteral("TfrxMemoView(Sender).Memo.Text := '';"), QStringLiteral("end;")});
}

// Width shrinks by what Left gains, so the right edge stays: Left 5 and Width 200 become 15 and
// 190. The style is set to 0 before the test, so only type 0 prints bold.
void TNvxReportViewJob::AddIndentAndBoldByViewType()
{
    AddLastColumnScript({Format(QStringLiteral("if (VIEW_PROJECTJOB.VIEWTYPE = %d) then begin"), {1}),
                         Format(QStringLiteral("TfrxMemoView(Sender).Left := TfrxMemoView(Sender).Left + %d;"), {10}),
                         Format(QStringLiteral("TfrxMemoView(Sender).Width := TfrxMemoView(Sender).Width - %d;"), {10}),
                         QStringLiteral("end;"), QStringLiteral("TfrxMemoView(Sender).FONT.STYLE := 0;"),
                         Format(QStringLiteral("if (VIEW_PROJECTJOB.VIEWTYPE = %d) then begin"), {0}),
                         QStringLiteral("TfrxMemoView(Sender).FONT.STYLE := fsBold;"), QStringLiteral("end;")});
}

// Three outcomes: type 1 prints plain, type 2 bold with a line on top, and other types print
// empty. Frame and style are cleared first, so nothing but type 2 gets them.
void TNvxReportViewJob::AddSubtotalFrameScript()
{
    AddLastColumnScript({QStringLiteral("TfrxMemoView(sender).Frame.Typ := 0;"), QStringLiteral("TfrxMemoView(Sender).FONT.STYLE := 0;"),
                         Format(QStringLiteral("if (VIEW_PROJECTJOB.VIEWTYPE <> %d) then begin"), {1}),
                         Format(QStringLiteral("  if (VIEW_PROJECTJOB.VIEWTYPE = %d) then begin"), {2}),
                         QStringLiteral("     TfrxMemoView(sender).Frame.Typ := ftTop;"),
                         QStringLiteral("     TfrxMemoView(sender).FONT.STYLE := fsBold;"), QStringLiteral("  end else begin"),
                         QStringLiteral("     TfrxMemoView(Sender).Memo.Text := '';"), QStringLiteral("  end;"), QStringLiteral("end;")});
}

// ------------------------------------------------------------------ TNvxReportByProject

TRptNode TNvxReportByProject::ProjectTable(const TRptNode& root) const
{
    const QString alias = GetProjectTableAlias();
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < tables.Count(); ++i)
        if (tables.Items(i).Text("ALIASTABLENAME") == alias)
            return tables.Items(i);
    // The empty node tells the caller that the report has no such table.
    return {};
}

void TNvxReportByProject::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReport::PrepareRelatedTables(root);
    const TRptNode table = ProjectTable(root);
    if (!table)
        return;
    const TRptNode filter = root.Child("REPORTFILTERPROJECT");
    // A blank is caught on the raw text and becomes -1, which means no restriction; the filter is
    // then set to empty, so that an earlier choice does not linger.
    const int projectID = filter.RawText("PROJECTID").trimmed().isEmpty() ? -1 : filter.Integer("PROJECTID");
    // The chosen project is bound when the statement runs (PARAMPROJECTID), never written in.
    table.SetText("FIXEDFILTER", projectID == -1 ? QString()
                                                 : Format(QStringLiteral("AND %s.PROJECTID = %s"),
                                                          {GetProjectTableAlias(), QStringLiteral("PARAMPROJECTID")}));
}

// ------------------------------------------------------------------ TNvxReportByProject_Filter

void TNvxReportByProject_Filter::DefineReport()
{
    TNvxReportByProject::DefineReport();
    const TRptNode filter = Definition().Child("REPORTFILTERPROJECT");
    filter.SetFlag("VISIBLE", true);
    filter.SetInteger("PROJECTTYPE", 1);
}

void TNvxReportByProject_Filter::PrepareRelatedTables(const TRptNode& root)
{
    // Sets FIXEDFILTER anew, so the type condition below is added once, however often this runs.
    TNvxReportByProject::PrepareRelatedTables(root);
    if (GetProjectTableAlias() != QLatin1String("CONTRACTORPROJECT"))
        return;
    const TRptNode table = ProjectTable(root);
    if (!table)
        return;
    // The two conditions stand apart: a blank between the project and the type condition.
    const QString project = table.Text("FIXEDFILTER");
    // With a project chosen the result is AND CONTRACTORPROJECT.PROJECTID = PARAMPROJECTID AND
    // CONTRACTORPROJECT.TYPEOFPROJECT = 1; with none, the type condition stands alone.
    const QString type = Format(QStringLiteral("AND %s.TYPEOFPROJECT = %d"), {GetProjectTableAlias(), 1});
    table.SetText("FIXEDFILTER", project.isEmpty() ? type : project + QLatin1Char(' ') + type);
}
