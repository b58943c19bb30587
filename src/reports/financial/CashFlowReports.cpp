/*
 * Builds the direct and indirect cash-flow reports on Firebird procedures, where every period is
 * one more join of a procedure and one more balance column. The period list drives the rest:
 * aliases, joins, titles, columns and group totals are all made from it, so it must be filled
 * before any of them is asked for. DefineReport writes a first definition; PrepareRelatedTables
 * refills the list from PARAMDATE1 and PARAMDATE2, then either rebuilds tables and columns or only
 * rewrites the joins. The direct statement follows a stored layout through FS_MAIN, while the
 * indirect detail and summary work without one and group their rows instead.
 */
#include "reports/financial/CashFlowReports.h"

#include "core/CompanyData.h"
#include "core/DatabaseDM.h"
#include "core/UtilityPeriod.h"
#include "core/ProjectResourceString.h"
#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/financial/CashFlowReportText.h"
#include "reports/financial/CustomFSUnit.h"
#include "reports/financial/FinancialStatementColumns.h"
#include "reports/framework/ReportFrameworkText.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QSet>

namespace CFTxt = CashFlowReportText;

// These four classes describe the columns of the procedures joined below. The class info made here
// is what RegisterCashFlowReports hands to the object registry, so a new procedure needs both an
// entry here and one there.
NV_IMPLEMENT_CLASS(TNvObjGet_CashFlowDirect, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_CashFlowDirect>, {})
NV_IMPLEMENT_CLASS(TNvObjAccount_CashFlow, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjAccount_CashFlow>, {})
NV_IMPLEMENT_CLASS(TNvObjGetSaldoAcc_Period, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGetSaldoAcc_Period>, {})
NV_IMPLEMENT_CLASS(TNvObjAccount_CashFlowSum, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjAccount_CashFlowSum>, {})

namespace {

// The most tables and procedures one Firebird statement joins, and those the generator joins to
// every report on its own.
constexpr int CashFlowStatementContexts = 255;
constexpr int CashFlowGeneratorTables = 2;

// Drops the day: the procedures take month and year numbers, so every period made from dates is
// counted in months.
void DecodeMonth(TDateTime d, int& y, int& m)
{
    int day = 0;
    DecodeDate(d, y, m, day);
}

// Moves the item of the list to the index (it stays last when the index is past the others).
void MoveTo(const TRptList& list, const TRptNode& item, int index)
{
    // The item has just been appended and is therefore last, so an index at or past the last place
    // needs no move.
    if (index >= list.Count() - 1)
        return;
    const TRptNode at = list.Items(index);
    if (at.Element() == item.Element())
        return;
    // insertBefore takes a node that already has a parent out of its old place, so the element is
    // moved, not copied, and the caller's node still refers to it.
    QDomElement e = item.Element();
    e.parentNode().insertBefore(e, at.Element());
}


} // namespace

// ------------------------------------------------------------------ query object

void TNvObjGet_CashFlowDirect::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_CASHFLOWDIRECT"));
    SetKeyField(QStringLiteral("GLACCOUNT"));
    Balance.SetFieldName(QStringLiteral("BALANCE"));
    Balance.SetCaption(CFTxt::CAP_BALANCE.Text());
    Balance.SetDisplayWidth(140);
    // Hidden on headings and, without totals on parents, on parent accounts; bold on parents,
    // headings and totals; totals with a rule above.
    Balance.DisplayScript() = {QStringLiteral("TfrxMemoView(Sender).Visible := True;"),
                               QStringLiteral("IF ((<ShowTotalOnParent>='0') and (FS_MAIN.NTYPE = '2')) OR (FS_MAIN.LINETYPE = 'Heading') THEN"),
                               QStringLiteral("TfrxMemoView(Sender).Visible := False;"),
                               QStringLiteral("TfrxMemoView(Sender).FONT.STYLE := 0;"),
                               QStringLiteral("IF (FS_MAIN.NTYPE = '2') OR (FS_MAIN.LINETYPE = 'Heading') OR (FS_MAIN.LINETYPE='Total') THEN"),
                               QStringLiteral("TfrxMemoView(Sender).FONT.STYLE := fsBold;"),
                               QStringLiteral("TfrxMemoView(Sender).Frame.Typ := 0;"),
                               QStringLiteral("IF (FS_MAIN.LINETYPE='Total') THEN"),
                               QStringLiteral("TfrxMemoView(Sender).Frame.Typ := ftTop;")};
}

// ------------------------------------------------------------------ period list

void TNvxReportCustomCashFlow::AddPeriod(int startMonth, int startYear, int endMonth, int endYear)
{
    Periods.append({startMonth, startYear, endMonth, endYear});
}

// One period from the month of the first date to the month of the second. 15 January to 10 March
// 2024 becomes 1, 2024, 3, 2024: a single balance column over the three months.
void TNvxReportCustomCashFlow::AddPeriodOfDates(TDateTime from, TDateTime to)
{
    int y = 0, m = 0, y2 = 0, m2 = 0;
    DecodeMonth(from, y, m);
    DecodeMonth(to, y2, m2);
    AddPeriod(m, y, m2, y2);
}

// Adds one period a month, both ends included. November 2023 to February 2024 gives 11/2023,
// 12/2023, 1/2024 and 2/2024.
void TNvxReportCustomCashFlow::AddMonthlyPeriods(TDateTime from, TDateTime to)
{
    int y = 0, m = 0, y2 = 0, m2 = 0;
    DecodeMonth(from, y, m);
    DecodeMonth(to, y2, m2);
    // The body runs before the test, so at least one month is added even when the second date lies
    // in an earlier month; AddMonthlyRange refuses such a range beforehand.
    do {
        AddPeriod(m, y, m, y);
        // December steps to January of the next year. The loop test compares year * 12 + month,
        // which grows by exactly one a step across the year end too: 12/2023 is 24288 and 1/2024
        // is 24289.
        m == 12 ? (m = 1, ++y) : ++m;
    } while (y * 12 + m <= y2 * 12 + m2);
}

// Fills the list from the definition's two dates, or raises before any period is added. The dates
// are compared by month, the unit the periods are counted in.
void TNvxReportCustomCashFlow::AddMonthlyRange(const TRptNode& root)
{
    int y = 0, m = 0, y2 = 0, m2 = 0;
    DecodeMonth(root.Date("PARAMDATE1"), y, m);
    DecodeMonth(root.Date("PARAMDATE2"), y2, m2);
    // A second month before the first would show the first month alone under dates that say
    // otherwise.
    if (y2 * 12 + m2 < y * 12 + m)
        throw Exception(Format(ReportFrameworkText::DATES_REVERSED.Text(), {DateToStr(root.Date("PARAMDATE2")), DateToStr(root.Date("PARAMDATE1"))}));
    AddMonthlyPeriods(root.Date("PARAMDATE1"), root.Date("PARAMDATE2"));
}

// Leaves the period list empty once the definition is built, so periods used while defining do not
// mix with those PrepareRelatedTables adds from the report's dates.
void TNvxReportCustomCashFlow::BuildDefinition()
{
    TNvxReportFinancialStatment::BuildDefinition();
    ClearPeriods();
}

// The one form in which a date range is stored and compared; StoreDateRange and DateRangeChanged
// must both go through it or the range would look changed on every run.
QString TNvxReportCustomCashFlow::DateRangeText(TDateTime from, TDateTime to)
{
    return DateToStr(from) + QLatin1Char(';') + DateToStr(to);
}

// True when the definition was last prepared for other dates, or never. It must be asked before
// StoreDateRange, which overwrites the text it compares with.
bool TNvxReportCustomCashFlow::DateRangeChanged(const TRptNode& root)
{
    return root.Text("TEXTONLYWITHTRANS") != DateRangeText(root.Date("PARAMDATE1"), root.Date("PARAMDATE2"));
}

// Keeps the range in the definition itself, so the comparison still works on a definition that is
// prepared again later.
void TNvxReportCustomCashFlow::StoreDateRange(const TRptNode& root)
{
    root.SetText("TEXTONLYWITHTRANS", DateRangeText(root.Date("PARAMDATE1"), root.Date("PARAMDATE2")));
}

// Counts by TABLENAME, not by alias: all period tables share the procedure's name and differ only
// in ALIASTABLENAME.
int TNvxReportCustomCashFlow::CountTables(const TRptNode& root, const QString& part)
{
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    int n = 0;
    for (int i = 0; i < tables.Count(); ++i)
        if (tables.Items(i).Text("TABLENAME").contains(part))
            ++n;
    return n;
}

void TNvxReportCustomCashFlow::UpdateJoins(const TRptNode& root, const QString& periodTable, const std::function<QString(int)>& join) const
{
    // The k-th period table takes the k-th period's join; none past the period list.
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    // Counts the period tables met so far, apart from the table index, because other related
    // tables may stand between them.
    int k = 0;
    for (int i = 0; i < tables.Count() && k < PeriodCount(); ++i)
        if (tables.Items(i).Text("TABLENAME").contains(periodTable))
            tables.Items(i).SetText("JOINFIELDS", join(k++));
}

void TNvxReportCustomCashFlow::AddPeriodColumns(const TRptNode& root, int first, const QString& hideScript,
                                                const std::function<QString(int)>& alias, const std::function<QString(int)>& title) const
{
    // Each period column goes to its place after the first columns; its total counts the
    // columns from the front. The rows the script hides (the cash lines) print only in their
    // group's total; a column's own scripts are those of its property.
    const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
    const TRptList rowScripts = root.Child("USEDCOLUMNS").List("SCRIPTS");
    for (int i = 0; i < PeriodCount(); ++i) {
        const TRptNode c = used.AddColumn(alias(i));
        c.SetText("TITLE", title(i));
        c.SetInteger("WIDTH", 120);
        // The script belongs to the whole row and is needed once, whatever the number of periods.
        // Rebuild deletes columns but not these scripts, so without the check each rebuild would
        // add the line again.
        if (!rowScripts.Lines().contains(hideScript))
            rowScripts.AddLine(hideScript);
        // Puts the period columns side by side in period order: with first = 2 the first period
        // goes to index 2, the second to index 3.
        MoveTo(used, c, first + i);
        // The column values are numbered from 1, so index first + i is value first + i + 1: with
        // two columns in front, the first period sums COLUMNVALUE_3. Placing another column before
        // the periods would shift these numbers.
        c.SetText("USERTOTALTEXT", Format(QStringLiteral("<SUM(<First_Query.\"COLUMNVALUE_%d\">,0,1)>"), {first + i + 1}));
    }
}

// The second test catches a definition whose period tables do not match the list, for example one
// built for 3 months and now run for 12. An equal count is not enough for the monthly reports,
// which also set RebuildPending when the dates change.
bool TNvxReportCustomCashFlow::RebuildDue(const TRptNode& root, const QString& periodTable) const
{
    return NeedsRebuild() || CountTables(root, periodTable) != PeriodCount();
}

// Replaces the report's own tables and columns, and its groups where asked, with what build makes
// from the present period list. Related tables and columns that match neither the period table nor
// the given names stay, as does the width set for each replaced column.
void TNvxReportCustomCashFlow::Rebuild(const TRptNode& root, const QString& periodTable, const QStringList& ownTables,
                                       const QStringList& ownColumns, bool groups, const std::function<void()>& build)
{
    // Comes before the first deletion, so a range with too many periods raises while the
    // definition is still whole.
    CheckPeriodTables(root, periodTable);
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    // Runs backwards so that a deletion does not shift the entries still to be visited; the column
    // loop below does the same.
    for (int i = tables.Count() - 1; i >= 0; --i) {
        const QString name = tables.Items(i).Text("TABLENAME");
        if (name.contains(periodTable) || ownTables.contains(name))
            tables.Delete(i);
    }
    const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
    QList<int> widths;
    for (int i = used.Count() - 1; i >= 0; --i) {
        const QString alias = used.Items(i).Text("ALIASNAME");
        // Own columns are told by the start of their alias, so one prefix covers many: FS_MAIN
        // matches FS_MAIN.LINENO as well as FS_MAIN_GLACCOUNT.INDENTLEVEL.
        for (const QString& own : ownColumns)
            if (alias.startsWith(own)) {
                // Prepending while walking backwards leaves the widths in column order, first
                // column first.
                widths.prepend(used.Items(i).Integer("WIDTH"));
                used.Delete(i);
                // The column is gone now and index i may hold its follower; trying a further
                // prefix against it could delete a second column.
                break;
            }
    }
    // build adds its groups anew, so the old ones would otherwise appear twice. The totals inside
    // a group name each period's column, which is why groups cannot survive a change of periods.
    if (groups)
        root.Child("REPORTGROUPS").List("GROUP").Clear();
    build();
    // Widths go back by position, which works because build puts its columns at the front. If the
    // detail had widths 100, 230 and 150 for one period and now has three, the first three columns
    // take these and the other two keep the 120 of AddPeriodColumns. A stored 0 leaves the new
    // default.
    for (int i = 0; i < widths.size() && i < used.Count(); ++i)
        if (widths[i] > 0)
            used.Items(i).SetInteger("WIDTH", widths[i]);
    // Cleared only after build has finished, so a rebuild that raises stays due. The call that
    // follows names the base class on purpose: a virtual call would enter the report's own
    // PrepareRelatedTables again.
    RebuildPending = false;
    // The new tables take the report's dates.
    TNvxReport::PrepareRelatedTables(root);
}

// Raises when the statement would join more than Firebird allows. It runs on the definition as it
// stands before the rebuild, whose own tables are then removed and put back, so they are rightly
// part of the count.
void TNvxReportCustomCashFlow::CheckPeriodTables(const TRptNode& root, const QString& periodTable) const
{
    // Every related table other than the period tables, and every lookup the used columns read
    // through, is one context of the statement; each period is one more.
    QSet<QString> contexts;
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < tables.Count(); ++i) {
        const TRptNode t = tables.Items(i);
        if (!t.Text("TABLENAME").contains(periodTable))
            contexts.insert((t.Text("ALIASTABLENAME").isEmpty() ? t.Text("TABLENAME") : t.Text("ALIASTABLENAME")).toUpper());
    }
    const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
    for (int i = 0; i < used.Count(); ++i) {
        const QString alias = used.Items(i).Text("ALIASNAME");
        // An alias without a dot gives -1 from indexOf, and left then returns the whole text.
        // Upper case and the set make a table count once even if it is joined and also read by
        // several columns.
        const QString table = alias.left(alias.indexOf(u'.')).toUpper();
        if (!table.startsWith(periodTable))
            contexts.insert(table);
    }
    // For the direct statement as built here the contexts are FS_MAIN, GLACCOUNT_INDENTED_VER3,
    // FS_MAIN_GLACCOUNT and FS_MAIN_GLACCOUNT_FIRSTPARENTACCOUNT, so 255 - 2 - 4 leaves 249
    // periods; every further table or lookup takes one away. Exactly that many is still accepted.
    const int most = CashFlowStatementContexts - CashFlowGeneratorTables - int(contexts.size());
    if (PeriodCount() > most)
        throw Exception(CFTxt::TOO_MANY_MONTHS.Text().arg(PeriodCount()).arg(most));
}

// ------------------------------------------------------------------ direct statement

QString TNvxReportCustomCashFlow_Direct::GetPeriodTitle(int) const
{
    return CFTxt::CAP_BALANCE.Text();
}

// Numbers from 1, so the first period is GET_CASHFLOWDIRECT_1. Every period has a number here;
// none carries the bare procedure name.
QString TNvxReportCustomCashFlow_Direct::PeriodAlias(int index)
{
    return Format(QStringLiteral("GET_CASHFLOWDIRECT_%d"), {index + 1});
}

QString TNvxReportCustomCashFlow_Direct::PeriodBalanceColumn(int index)
{
    return PeriodAlias(index) + QStringLiteral(".BALANCE");
}

// The procedure's arguments, its alias and the join condition in one text. January to March 2024
// as first period gives (FS_MAIN.GLACCOUNT, 1, 2024, 3, 2024, FS_MAIN.STMTLINID)
// GET_CASHFLOWDIRECT_1 ON GET_CASHFLOWDIRECT_1.STMTLINID=FS_MAIN.STMTLINID. The index must lie
// within the period list.
QString TNvxReportCustomCashFlow_Direct::PeriodJoin(int index) const
{
    const TParamPeriod& p = Periods.at(index);
    return Format(QStringLiteral("(FS_MAIN.GLACCOUNT, %d, %d, %d, %d, FS_MAIN.STMTLINID) %s ON %s.STMTLINID=FS_MAIN.STMTLINID"),
                  {p.StartMonth, p.StartYear, p.EndMonth, p.EndYear, PeriodAlias(index), PeriodAlias(index)});
}

void TNvxReportCustomCashFlow_Direct::BuildRelatedTables(const TRptNode& root) const
{
    // The statement's own tables come first, in their order; tables the framework joins to every
    // report stay after them.
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    int at = 0;
    const auto add = [&](const QString& name) {
        const TRptNode t = tables.AddTable(name);
        MoveTo(tables, t, at++);
        return t;
    };
    // FS_MAIN has to lead: the period procedures and GLACCOUNT_INDENTED_VER3 take its columns as
    // arguments, so it must already be joined when they are reached.
    const TRptNode main = add(QStringLiteral("FS_MAIN"));
    // The layout to print is the procedure's only argument, so StatementID must be set before this
    // method runs; a StatementID of 7 gives (7).
    main.SetText("JOINFIELDS", Format(QStringLiteral("(%d)"), {StatementID}));
    main.SetText("FIXEDORDER", QStringLiteral("FS_MAIN.SEQ, FS_MAIN_GLACCOUNT_FIRSTPARENTACCOUNT.GLACCOUNT, GLACCOUNT_INDENTED_VER3.ACCOUNT_INDENT, "
                                              "FS_MAIN.GLACCOUNT"));
    // A starting filter that lets all four kinds through; PrepareRelatedTables overwrites it with
    // one made from the report's options.
    main.SetText("FIXEDFILTER", QStringLiteral("AND (FS_MAIN.NTYPE IN (0,1,2,3) OR FS_MAIN.GLACCOUNT IS NULL)"));
    for (int i = 0; i < PeriodCount(); ++i) {
        const TRptNode t = add(QStringLiteral("GET_CASHFLOWDIRECT"));
        t.SetText("ALIASTABLENAME", PeriodAlias(i));
        t.SetText("JOINFIELDS", PeriodJoin(i));
    }
    add(QStringLiteral("GLACCOUNT_INDENTED_VER3"))
        .SetText("JOINFIELDS", QStringLiteral("(FS_MAIN.GLACCOUNT) ON FS_MAIN.GLACCOUNT=GLACCOUNT_INDENTED_VER3.GLACCOUNT"));
}

// The order of the add calls is the order of the columns, since each goes to the next place from
// the front. The two flags say separately whether a column shows in the report and in the
// designer's choice.
void TNvxReportCustomCashFlow_Direct::BuildUsedColumns(const TRptNode& root) const
{
    const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
    int at = 0;
    const auto add = [&](const QString& alias, bool visible, bool modify) {
        const TRptNode c = used.AddColumn(alias);
        c.SetFlag("VISIBLEONVIEW", visible);
        c.SetFlag("VISIBLEONMODIFY", modify);
        MoveTo(used, c, at++);
        return c;
    };
    add(QStringLiteral("FS_MAIN_GLACCOUNT_FIRSTPARENTACCOUNT.GLACCOUNT"), false, true);
    // These columns show nowhere, but they have to be in the query: the balance column's display
    // script reads FS_MAIN.NTYPE and FS_MAIN.LINETYPE to hide, embolden and rule the amounts.
    for (const char* technical : {"FS_MAIN_GLACCOUNT.INDENTLEVEL", "FS_MAIN.LINENO", "FS_MAIN.NTYPE", "FS_MAIN.LINETYPE"})
        add(QLatin1String(technical), false, false);
    add(QStringLiteral("FS_MAIN.DESCRIPTION"), true, true);
    for (int i = 0; i < PeriodCount(); ++i)
        add(PeriodBalanceColumn(i), true, true).SetText("TITLE", GetPeriodTitle(i));
}

// The short way when the number of periods is unchanged: only the month and year arguments in the
// joins are written again, and columns and titles stay as they are.
void TNvxReportCustomCashFlow_Direct::UpdatePeriodJoins(const TRptNode& root) const
{
    UpdateJoins(root, QStringLiteral("GET_CASHFLOWDIRECT"), [this](int k) { return PeriodJoin(k); });
}

// Expects the derived report to have filled the period list already, because the tables and
// columns below are made one for each period.
void TNvxReportCustomCashFlow_Direct::DefineReport()
{
    TNvxReportFinancialStatment::DefineReport();
    const TRptNode root = Definition();
    for (const char* option : {"OPTIONJUSTSHOWTOTAL", "OPTIONSHOWPARENT", "OPTIONSHOWCHILD", "OPTIONINCLUDEZEROBALANCE",
                               "OPTIONSHOWTOTALONPARENT", "OPTIONSHIFTRIGHTTOTALBALANCE", "SHOWPARENT", "SHOWCHILD", "SHOWTOTALONPARENT"})
        root.SetFlag(option, true);
    root.SetFlag("SHIFTRIGHTTOTALBALANCE", false);
    // Read after the inherited DefineReport and before BuildRelatedTables, which writes it into
    // the FS_MAIN join.
    StatementID = root.Integer("FINANCIALSTATMENTID");
    BuildRelatedTables(root);
    BuildUsedColumns(root);
    root.SetInteger("OPTIONPARAMDATE", 4);
}

// Decides which layout the report prints and leaves its number in FINANCIALSTATMENTID. When the
// company names no layout, or one that is no longer stored, the default layout is written first.
void TNvxReportCustomCashFlow_Direct::ApplyStatementLayout(const TRptNode& root)
{
    TNvxReportFinancialStatment::ApplyStatementLayout(root);
    // The company's direct layout, written first when it has none.
    TCompanyData* company = GetCompanyData();
    int id = company ? company->DefaultCashFlowID : 0;
    // A company may still hold the number of a deleted layout, so a positive number is looked up
    // before it is used. The check on id comes first and spares the query when there is none.
    const bool exists = id > 0 && !fsrpt::FSRptRows(QStringLiteral("select StmtID from FStmt where StmtID = ?"), {id}, 1).isEmpty();
    if (!exists) {
        EnsureDefaultCashFlowDirect(GetIBDatabase());
        // The run's snapshot began before the layout was written: it starts again to see it.
        RenewReportBuildSnapshot();
        // The company data were read before the layout was written, so they are read again for the
        // new default number. This follows the renewed snapshot.
        if (company) {
            company->Reload();
            id = company->DefaultCashFlowID;
        }
        // Reached with 0 when there is no company object or the reload brought no number; the
        // lowest default layout with these marks is used instead.
        if (id == 0) {
            // min over no rows still returns one row, holding null. Testing the value as well as
            // the row list turns that case into 0.
            const auto rows = fsrpt::FSRptRows(QStringLiteral("select min(StmtID) from FStmt where IsDefault = 3 and FormatIndex = 6"), {}, 1);
            id = rows.isEmpty() || !rows.first().first().isValid() ? 0 : rows.first().first().toInt();
        }
    }
    // Written last, so it replaces whatever number the inherited step left in the definition.
    root.SetInteger("FINANCIALSTATMENTID", id);
}

// Brings the definition into line with the period list and the options: first the tables and
// columns, then the line filter, then the column widths. The derived reports fill the list before
// they call this.
void TNvxReportCustomCashFlow_Direct::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportFinancialStatment::PrepareRelatedTables(root);
    const QString periodTable = QStringLiteral("GET_CASHFLOWDIRECT");
    if (RebuildDue(root, periodTable)) {
        // Read again because the rebuild writes the FS_MAIN join anew from this field, and the
        // layout may have changed since the report was defined.
        StatementID = root.Integer("FINANCIALSTATMENTID");
        // No groups are cleared, as the direct statement builds none; the order of its lines comes
        // from FS_MAIN's FIXEDORDER.
        Rebuild(root, periodTable, {QStringLiteral("FS_MAIN"), QStringLiteral("GLACCOUNT_INDENTED_VER3")},
                {QStringLiteral("FS_MAIN"), periodTable}, false, [&] {
                    BuildRelatedTables(root);
                    BuildUsedColumns(root);
                });
    } else {
        UpdatePeriodJoins(root);
    }
    // The lines the options ask for; with zero balances left out, a line with an account goes
    // only when every period shows 0.
    QString kinds;
    // Kinds 0 and 1 are always let through and the options add to them: with parents on and
    // children off the list becomes (0,1,2).
    if (root.Flag("SHOWPARENT"))
        kinds += QStringLiteral(",2");
    if (root.Flag("SHOWCHILD"))
        kinds += QStringLiteral(",3");
    const QString totalsOnly = root.Flag("JUSTSHOWTOTAL") ? QStringLiteral("AND FS_MAIN.GLACCOUNT IS NULL") : QString();
    QString nonZero;
    // Without a period there is no balance to test, and the chop below would cut into the opening
    // AND( itself, leaving broken SQL.
    if (!root.Flag("INCLUDEZEROBALANCE") && PeriodCount() > 0) {
        nonZero = QStringLiteral("AND(");
        for (int i = 0; i < PeriodCount(); ++i)
            nonZero += Format(QStringLiteral("(%s.Balance<> 0) OR"), {PeriodAlias(i)});
        // Takes off the last " OR". Two periods give AND((GET_CASHFLOWDIRECT_1.Balance<> 0)
        // OR(GET_CASHFLOWDIRECT_2.Balance<> 0), and the next line adds the exception for lines
        // without an account and closes the bracket.
        nonZero.chop(3);
        nonZero += QStringLiteral(" OR (FS_MAIN.GLACCOUNT IS NULL))");
    }
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < tables.Count(); ++i)
        if (tables.Items(i).Text("TABLENAME") == QLatin1String("FS_MAIN")) {
            // The filter is written whole on each preparation, so options switched off since the
            // last run leave nothing behind.
            tables.Items(i).SetText("FIXEDFILTER", Format(QStringLiteral("AND (FS_MAIN.NTYPE IN %s OR FS_MAIN.GLACCOUNT IS NULL) %s %s"),
                                                          {Format(QStringLiteral("(0,1%s)"), {kinds}), totalsOnly, nonZero}));
            break;
        }
    // A visible column after a balance column leaves no room to shift totals right.
    const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
    for (int i = 0; i < used.Count(); ++i) {
        const TRptNode c = used.Items(i);
        const QString alias = c.Text("ALIASNAME");
        if (alias.contains(QLatin1String(".BALANCE"))) {
            // With several periods the first balance column already has a visible one after it, so
            // the shift goes off for the whole report before any scale width is set. A single
            // balance column in last place keeps the option as chosen and gets double width when
            // it is on.
            for (int j = i + 1; j < used.Count(); ++j)
                if (used.Items(j).Flag("VISIBLEONVIEW"))
                    root.SetFlag("SHIFTRIGHTTOTALBALANCE", false);
            c.SetInteger("SCALEWIDTH", root.Flag("SHIFTRIGHTTOTALBALANCE") ? 2 : 1);
        } else if (alias.contains(QLatin1String(".DESCRIPTION")) && c.Integer("WIDTH") == 0) {
            // Only a width of 0 is filled in, so a width that was set stays.
            c.SetInteger("WIDTH", 400);
        }
    }
}

QString TNvxReportCashFlow_Direct::GetReportTitle()
{
    return CFTxt::CFD_TITLE.Text();
}

QString TNvxReportCashFlow_Direct::GetReportDescription()
{
    return CFTxt::CFD_DESC.Text();
}

// The period must be in the list before the inherited call, which makes one table and one column
// for it. Today's date serves until the report's own dates are known.
void TNvxReportCashFlow_Direct::DefineReport()
{
    AddPeriodOfDates(::Date(), ::Date());
    TNvxReportCustomCashFlow_Direct::DefineReport();
}

// Always one period, so the table count normally matches and new dates only change the join.
void TNvxReportCashFlow_Direct::PrepareRelatedTables(const TRptNode& root)
{
    ClearPeriods();
    AddPeriodOfDates(root.Date("PARAMDATE1"), root.Date("PARAMDATE2"));
    TNvxReportCustomCashFlow_Direct::PrepareRelatedTables(root);
}

QString TNvxReportCashFlow_Direct_Monthly::GetReportTitle()
{
    return CFTxt::CFDM_TITLE.Text();
}

QString TNvxReportCashFlow_Direct_Monthly::GetReportDescription()
{
    return CFTxt::CFDM_DESC.Text();
}

// The month and year that head the column, for a period of 3 and 2024 the short name of March and
// 2024. Each monthly period starts and ends in the same month, so the start is enough.
QString TNvxReportCashFlow_Direct_Monthly::GetPeriodTitle(int index) const
{
    const TParamPeriod& p = Periods.at(index);
    return Format(QStringLiteral("%s %d"), {GetShortMonthName(p.StartMonth), p.StartYear});
}

// Landscape is set after the inherited call so that it holds whatever orientation that call chose;
// DefineReport keeps the same order.
void TNvxReportCashFlow_Direct_Monthly::SetPlainLayout(bool plain)
{
    TNvxReportCustomCashFlow_Direct::SetPlainLayout(plain);
    Definition().SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
}

// Three equal periods give the definition three balance columns until real dates arrive. The first
// PrepareRelatedTables finds another date text and rebuilds them with the true months.
void TNvxReportCashFlow_Direct_Monthly::DefineReport()
{
    for (int i = 0; i < 3; ++i)
        AddPeriodOfDates(::Date(), ::Date());
    TNvxReportCustomCashFlow_Direct::DefineReport();
    Definition().SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
}

void TNvxReportCashFlow_Direct_Monthly::PrepareRelatedTables(const TRptNode& root)
{
    // A changed range needs a rebuild even when the number of months is the same. January to March
    // and April to June both have three tables; rewriting the joins alone would show the new
    // amounts under the old month titles.
    RebuildPending = DateRangeChanged(root);
    ClearPeriods();
    AddMonthlyRange(root);
    // Comes after AddMonthlyRange, so a reversed range raises before its text is stored and the
    // next attempt still counts as changed.
    StoreDateRange(root);
    TNvxReportCustomCashFlow_Direct::PrepareRelatedTables(root);
}

// ------------------------------------------------------------------ indirect statement

namespace {

QStringList Numbers(std::initializer_list<int> values)
{
    QStringList list;
    for (int v : values)
        list << QString::number(v);
    return list;
}

// Codes and captions are paired by position, so both lists must keep the same length and order.
// Code 1 is the net cash part; 2 and 3 are the beginning and ending cash, the lines NonZeroFilter
// is told to keep.
void HeaderCodes(TNvObjectProperty& p)
{
    NvSetCoded(p, Numbers({1, 2, 3}), {CFTxt::HEADER_NET_CASH.Text(), CFTxt::HEADER_BEGINNING.Text(), CFTxt::HEADER_END.Text()});
}

void ActivityCodes(TNvObjectProperty& p)
{
    NvSetCoded(p, Numbers({1, 2, 3}), {CFTxt::CF_OPERATING.Text(), CFTxt::CF_INVESTING.Text(), CFTxt::CF_FINANCING.Text()});
}

// The last two details reuse the captions of the investing and financing activities, so these read
// the same as their activity.
void DetailCodes(TNvObjectProperty& p)
{
    NvSetCoded(p, Numbers({1, 2, 3, 4, 5}),
               {CFTxt::DETAIL_PROFIT_LOSS.Text(), CFTxt::DETAIL_DEPRECIATION.Text(), CFTxt::DETAIL_EXCEPT_DEPRECIATION.Text(),
                CFTxt::CF_INVESTING.Text(), CFTxt::CF_FINANCING.Text()});
}

void Column(TNvObjectProperty& p, const char* column, const QString& caption)
{
    p.SetFieldName(QLatin1String(column));
    p.SetCaption(caption);
}

// One group of the statement, its totals the period columns.
void AddCashFlowGroup(const TRptNode& root, const QString& alias, bool header, bool footer, bool totalDesc, const QString& script,
                      const QStringList& totals)
{
    // Groups nest in the order in which they are added, so the callers begin with the outermost.
    const TRptNode g = root.Child("REPORTGROUPS").List("GROUP").Add();
    g.SetText("ALIASNAME", alias);
    g.SetText("GROUPORDER", QStringLiteral("ASC"));
    g.SetFlag("SHOWGROUPHEADER", header);
    g.SetFlag("SHOWGROUPFOOTER", footer);
    g.SetFlag("HEADERUNDERLINE", false);
    g.SetFlag("FOOTERUNDERLINE", false);
    g.SetFlag("SHOWTOTALFOOTERDESC", totalDesc);
    // The scripts run on the group's header and footer bands (cast as a memo, as the layouts
    // write it: the visibility is every component's).
    if (!script.isEmpty()) {
        g.List("SCRIPTS").AddLine(QStringLiteral("TfrxMemoView(sender).Visible := %1;").arg(script));
        g.List("FOOTERSCRIPTS").AddLine(QStringLiteral("TfrxMemoView(Sender).Visible := %1;").arg(script));
    }
    // Each total names its column by alias and gets one empty further-footer entry. An empty list,
    // as the summary's STATUS group passes, gives a group without totals.
    for (const QString& t : totals) {
        const TRptNode c = g.List("GROUPCOLUMNTOTAL").Add();
        c.SetText("ALIASNAME", t);
        c.List("MOREFOOTER").Add();
    }
}

// Moves the columns added since the count to the front, in their order.
void ColumnsToFront(const TRptNode& root, int before)
{
    // The new columns must all stand at the end of the list, from index before onwards.
    const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
    const int added = used.Count() - before;
    // Each move takes one column from behind and puts it in front, so the next new one is always
    // at before + k. With a, b, c and new X, Y: k = 0 gives X, a, b, c, Y, and k = 1 gives X, Y,
    // a, b, c.
    for (int k = 0; k < added; ++k)
        MoveTo(used, used.Items(before + k), k);
}

// With zero balances left out, a line goes only when every period shows 0; the cash lines stay.
QString NonZeroFilter(const TRptNode& root, const QStringList& aliases, const QString& keep)
{
    // An empty text also wipes a filter left in the definition by an earlier run with zero
    // balances hidden.
    if (root.Flag("INCLUDEZEROBALANCE"))
        return {};
    // The loop leaves a trailing OR for keep to follow, and keep must also bring the bracket that
    // closes this one. For one alias the result is AND ((GETSALDOACC_PERIOD.Balance<> 0)
    // OR(ACCOUNT_CASHFLOW.TYPEHEADERCF>1)). With no alias keep alone still makes a valid
    // condition.
    QString filter = QStringLiteral("AND (");
    for (const QString& a : aliases)
        filter += Format(QStringLiteral("(%s.Balance<> 0) OR"), {a});
    return filter + keep;
}

} // namespace

// One row for an account with its place in the statement; the amounts come from
// GETSALDOACC_PERIOD, joined by account number.
void TNvObjAccount_CashFlow::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("ACCOUNT_CASHFLOW"));
    SetKeyField(QStringLiteral("GLACCOUNT"));
    Column(TypeHeaderCF, "TYPEHEADERCF", CFTxt::CAP_TYPE.Text());
    Column(GLAccount, "GLACCOUNT", CFTxt::CAP_ACCOUNT_NO.Text());
    Column(TypeCF, "TYPECF", CFTxt::CAP_CASH_FLOW_FROM.Text());
    Column(DetailCF, "DETAILCF", CFTxt::CAP_DETAIL_CASH_FLOW.Text());
    Column(TypeDetail, "TYPEDETAIL", CFTxt::CAP_IS_NET_INCOME.Text());
    HeaderCodes(TypeHeaderCF);
    ActivityCodes(TypeCF);
    DetailCodes(DetailCF);
}

void TNvObjGetSaldoAcc_Period::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GETSALDOACC_PERIOD"));
    SetKeyField(QStringLiteral("GLACCOUNT"));
    Column(GLAccount, "GLACCOUNT", CFTxt::CAP_ACCOUNT.Text());
    Column(Balance, "BALANCE", CFTxt::CAP_BALANCE.Text());
    Column(PBalance, "PBALANCE", CFTxt::CAP_BALANCE_PRIME.Text());
    Column(Status, "STATUS", CFTxt::CAP_STATUS.Text());
    NvSetCoded(Status, Numbers({0, 1}), {CFTxt::STATUS_ADDED.Text(), CFTxt::STATUS_DEDUCT.Text()});
    // The net income opens the period's profit and loss; an account its ledger detail.
    const QString from = Format(QStringLiteral("%s#=#'%s'"), {QStringLiteral("PARAMDATE1"), QStringLiteral("TABLE_PARAMDATE1")});
    const QString to = Format(QStringLiteral("%s#=#'%s'"), {QStringLiteral("PARAMDATE2"), QStringLiteral("TABLE_PARAMDATE2")});
    // The script names the procedure without a number, so it reads the status from the period
    // whose alias is the bare GETSALDOACC_PERIOD.
    Balance.DrillDownScript() = {QStringLiteral("IF (GETSALDOACC_PERIOD.STATUS = '-1') THEN BEGIN"),
                                 Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QStringLiteral("TNvxReportProfitLoss_Standard")}),
                                 from,
                                 to,
                                 QStringLiteral("END ELSE BEGIN"),
                                 Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QStringLiteral("TNvxReportGLDetail")}),
                                 QStringLiteral("GLACCNT.GLACCOUNT#LIKE#GETSALDOACC_PERIOD_GLACCOUNT.GLACCOUNT"),
                                 from,
                                 to,
                                 QStringLiteral("END;")};
    Balance.SetDrillDown(false);
}

// Carries classification and amount in the same row, totalled by account type, so the summary
// needs no separate table for the classification.
void TNvObjAccount_CashFlowSum::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("ACCOUNT_CASHFLOWSUM"));
    SetKeyField(QStringLiteral("TYPEHEADERCF"));
    Column(TypeHeaderCF, "TYPEHEADERCF", CFTxt::CAP_TYPE.Text());
    Column(TypeCF, "TYPECF", CFTxt::CAP_CASH_FLOW_FROM.Text());
    Column(DetailCF, "DETAILCF", CFTxt::CAP_DETAIL_CASH_FLOW.Text());
    Column(TypeDetail, "TYPEDETAIL", CFTxt::CAP_IS_NET_INCOME.Text());
    Column(Status, "STATUS", CFTxt::CAP_STATUS.Text());
    Column(AccountType, "ACCOUNTTYPE", CFTxt::CAP_ACCOUNT_TYPE.Text());
    Column(Balance, "BALANCE", CFTxt::CAP_BALANCE.Text());
    HeaderCodes(TypeHeaderCF);
    ActivityCodes(TypeCF);
    DetailCodes(DetailCF);
    NvSetCoded(Status, Numbers({-1, 0, 1}), {CFTxt::STATUS_NET_INCOME.Text(), CFTxt::STATUS_ADDED.Text(), CFTxt::STATUS_DEDUCT.Text()});
    using namespace ProjectResourceString;
    // Seventeen codes and seventeen captions, matched by position: -1 is the net income, 6 the
    // other assets, 7 the bank and so on up to 21, the other income. Inserting a code in one list
    // only would rename every type after it.
    NvSetCoded(AccountType, Numbers({-1, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}),
               {CFTxt::STATUS_NET_INCOME.Text(), ACCOUNTNAME_OTHER_ASSET.Text(), ACCOUNTNAME_BANK.Text(), ACCOUNTNAME_AR.Text(),
                ACCOUNTNAME_INVENTORY.Text(), ACCOUNTNAME_OTR_CURR_ASSET.Text(), ACCOUNTNAME_FA.Text(), ACCOUNTNAME_ACCDEP.Text(),
                ACCOUNTNAME_AP.Text(), ACCOUNTNAME_OTR_CURR_LIA.Text(), ACCOUNTNAME_LONG_TERM_LIA.Text(), ACCOUNTNAME_EQUITY.Text(),
                ACCOUNTNAME_REVENUE.Text(), ACCOUNTNAME_COGS.Text(), ACCOUNTNAME_EXPENSE.Text(), ACCOUNTNAME_OTR_EXPENSE.Text(),
                ACCOUNTNAME_OTR_INCOME.Text()});
    // Names the detail report by its class name as text, so renaming that class means changing
    // this line too.
    Balance.DrillDownScript() = {Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QStringLiteral("TNvxReportCashFlowIndirect_Detail")}),
                                 Format(QStringLiteral("%s#=#'%s'"), {QStringLiteral("PARAMDATE1"), QStringLiteral("TABLE_PARAMDATE1")}),
                                 Format(QStringLiteral("%s#=#'%s'"), {QStringLiteral("PARAMDATE2"), QStringLiteral("TABLE_PARAMDATE2")})};
    Balance.SetDrillDown(false);
}

// --- detail

QString TNvxReportCustomCashFlowIndirect_Detail::GetPeriodTitle(int) const
{
    return CFTxt::CAP_BALANCE.Text();
}

QString TNvxReportCustomCashFlowIndirect_Detail::PeriodAlias(int index) const
{
    // The last period keeps the procedure's name: the status group and the drills read it.
    const QString table = QStringLiteral("GETSALDOACC_PERIOD");
    // For three periods the aliases are GETSALDOACC_PERIOD_1, GETSALDOACC_PERIOD_2 and
    // GETSALDOACC_PERIOD. The result depends on the length of the list, so aliases may be asked
    // for only once all periods are added. A single period has the bare name.
    return index == PeriodCount() - 1 ? table : Format(QStringLiteral("%s_%d"), {table, index + 1});
}

// Passes the account of the ACCOUNT_CASHFLOW row with the period's months and joins the answer
// back on the same account, so each period adds a balance to the row and not further rows.
QString TNvxReportCustomCashFlowIndirect_Detail::PeriodJoin(int index) const
{
    const TParamPeriod& p = Periods.at(index);
    return Format(QStringLiteral("(ACCOUNT_CASHFLOW.GLACCOUNT,%d,%d,%d,%d) %s ON %s.GLACCOUNT=ACCOUNT_CASHFLOW.GLACCOUNT"),
                  {p.StartMonth, p.StartYear, p.EndMonth, p.EndYear, PeriodAlias(index), PeriodAlias(index)});
}

void TNvxReportCustomCashFlowIndirect_Detail::BuildRelatedTables(const TRptNode& root) const
{
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    // First place matters twice: the period joins take this table's GLACCOUNT as an argument, and
    // PrepareRelatedTables writes the line filter on table 0.
    MoveTo(tables, tables.AddTable(QStringLiteral("ACCOUNT_CASHFLOW")), 0);
    for (int i = 0; i < PeriodCount(); ++i) {
        const TRptNode t = tables.AddTable(QStringLiteral("GETSALDOACC_PERIOD"));
        t.SetText("ALIASTABLENAME", PeriodAlias(i));
        t.SetText("JOINFIELDS", PeriodJoin(i));
        MoveTo(tables, t, i + 1);
    }
}

void TNvxReportCustomCashFlowIndirect_Detail::BuildUsedColumns(const TRptNode& root) const
{
    const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
    const int before = used.Count();
    used.AddColumn(QStringLiteral("ACCOUNT_CASHFLOW_GLACCOUNT.GLACCOUNT")).SetInteger("WIDTH", 100);
    used.AddColumn(QStringLiteral("ACCOUNT_CASHFLOW_GLACCOUNT.ACCOUNTNAME")).SetInteger("WIDTH", 230);
    // The account number and name are brought to the front first, so that the period columns can
    // be given first = 2 and their total expressions count from a known place.
    ColumnsToFront(root, before);
    AddPeriodColumns(root, 2, QStringLiteral("TfrxMemoView(sender).Visible := ACCOUNT_CASHFLOW.TYPECF <> '-1';"),
                     [this](int i) { return PeriodBalanceColumn(i); }, [this](int i) { return GetPeriodTitle(i); });
}

// Four nested levels: part of the statement, activity, status and detail, each totalling every
// period. It runs after the period list is complete, since the totals list one column for each
// period.
void TNvxReportCustomCashFlowIndirect_Detail::BuildReportGroups(const TRptNode& root) const
{
    QStringList totals;
    for (int i = 0; i < PeriodCount(); ++i)
        totals << PeriodBalanceColumn(i);
    // Hides the status and detail bands on the cash lines, whose TYPECF is -1, and on the net
    // income line, whose status is -1; neither is broken down further. The status tested is that
    // of the last period's table.
    const QString status = QStringLiteral("(ACCOUNT_CASHFLOW.TYPECF <> '-1') AND (GETSALDOACC_PERIOD.STATUS <> '-1')");
    AddCashFlowGroup(root, QStringLiteral("ACCOUNT_CASHFLOW.TYPEHEADERCF"), false, true, true, QString(), totals);
    AddCashFlowGroup(root, QStringLiteral("ACCOUNT_CASHFLOW.TYPECF"), true, true, true, QStringLiteral("ACCOUNT_CASHFLOW.TYPECF <> '-1'"), totals);
    AddCashFlowGroup(root, QStringLiteral("GETSALDOACC_PERIOD.STATUS"), true, true, true, status, totals);
    AddCashFlowGroup(root, QStringLiteral("ACCOUNT_CASHFLOW.DETAILCF"), true, true, true, status, totals);
}

void TNvxReportCustomCashFlowIndirect_Detail::UpdatePeriodJoins(const TRptNode& root) const
{
    UpdateJoins(root, QStringLiteral("GETSALDOACC_PERIOD"), [this](int k) { return PeriodJoin(k); });
}

void TNvxReportCustomCashFlowIndirect_Detail::DefineReport()
{
    TNvxReportFinancialStatment::DefineReport();
    // Sets the report's dates on the definition only; the periods themselves come from the derived
    // report.
    SetDefaultParamDates();
    const TRptNode root = Definition();
    BuildRelatedTables(root);
    BuildUsedColumns(root);
    BuildReportGroups(root);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    // The option to include zero balances is offered, but starts switched off, so a first run
    // leaves out lines that are 0 in every period.
    root.SetFlag("OPTIONINCLUDEZEROBALANCE", true);
    root.SetFlag("INCLUDEZEROBALANCE", false);
    root.SetInteger("OPTIONPARAMDATE", 4);
}

void TNvxReportCustomCashFlowIndirect_Detail::PrepareRelatedTables(const TRptNode& root)
{
    // No statement layout: the dates reach the tables and nothing is bound.
    TNvxReport::PrepareRelatedTables(root);
    const QString periodTable = QStringLiteral("GETSALDOACC_PERIOD");
    // The prefix ends with a dot, so only the account number and name columns are replaced;
    // another column of ACCOUNT_CASHFLOW itself, such as one the user added, stays. All groups are
    // cleared and built again.
    if (RebuildDue(root, periodTable))
        Rebuild(root, periodTable, {QStringLiteral("ACCOUNT_CASHFLOW")}, {QStringLiteral("ACCOUNT_CASHFLOW_GLACCOUNT."), periodTable}, true, [&] {
            BuildRelatedTables(root);
            BuildUsedColumns(root);
            BuildReportGroups(root);
        });
    else
        UpdatePeriodJoins(root);
    QStringList aliases;
    for (int i = 0; i < PeriodCount(); ++i)
        aliases << PeriodAlias(i);
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    // Table 0 is ACCOUNT_CASHFLOW, put there by BuildRelatedTables. TYPEHEADERCF above 1 keeps the
    // beginning and ending cash even when they are 0.
    if (tables.Count() > 0)
        tables.Items(0).SetText("FIXEDFILTER", NonZeroFilter(root, aliases, QStringLiteral("(ACCOUNT_CASHFLOW.TYPEHEADERCF>1))")));
}

// Adds print scripts to the body columns after the inherited step has taken out the excluded ones,
// so only columns that will print are touched. An excluded number or name column is simply not
// found.
void TNvxReportCustomCashFlowIndirect_Detail::RemoveExcludedColumns(const TRptNode& root)
{
    TNvxReportCustomCashFlow::RemoveExcludedColumns(root);
    // The net income line names itself in place of an account.
    const TRptList body = root.Child("BODYCOLUMNS").List("COLUMN");
    bool number = false, name = false;
    // Ends early once both columns have their script; each is treated at its first occurrence.
    for (int i = 0; i < body.Count() && !(number && name); ++i) {
        const TRptNode c = body.Items(i);
        const QString alias = c.Text("ALIASNAME");
        QString text;
        if (alias == QLatin1String("ACCOUNT_CASHFLOW_GLACCOUNT.GLACCOUNT")) {
            number = true;
            text = CFTxt::STATUS_NET_INCOME.Text();
        } else if (alias == QLatin1String("ACCOUNT_CASHFLOW_GLACCOUNT.ACCOUNTNAME")) {
            name = true;
            text = CFTxt::DETAIL_PROFIT_LOSS.Text();
        } else {
            continue;
        }
        // The IF governs just the one statement added next, so other rows keep the account's own
        // number and name.
        c.List("SCRIPTS").AddLine(QStringLiteral("IF (GETSALDOACC_PERIOD.STATUS = '-1') THEN"));
        // The caption becomes a quoted literal in a Pascal-style script, so each apostrophe in it
        // is doubled; a translation containing one would otherwise end the text early.
        c.List("SCRIPTS").AddLine(Format(QStringLiteral("TfrxMemoView(Sender).Memo.Text := '%s';"), {text.replace(u'\'', QStringLiteral("''"))}));
    }
}

QString TNvxReportCashFlowIndirect_Detail::GetReportTitle()
{
    return CFTxt::CFID_TITLE.Text();
}

QString TNvxReportCashFlowIndirect_Detail::GetReportDescription()
{
    return CFTxt::CFID_DESC.Text();
}

// Clears first, so defining a report again does not pile up periods; the inherited call then
// builds for the one period added.
void TNvxReportCashFlowIndirect_Detail::DefineReport()
{
    ClearPeriods();
    AddPeriodOfDates(::Date(), ::Date());
    TNvxReportCustomCashFlowIndirect_Detail::DefineReport();
}

void TNvxReportCashFlowIndirect_Detail::PrepareRelatedTables(const TRptNode& root)
{
    ClearPeriods();
    AddPeriodOfDates(root.Date("PARAMDATE1"), root.Date("PARAMDATE2"));
    TNvxReportCustomCashFlowIndirect_Detail::PrepareRelatedTables(root);
}

QString TNvxReportCashFlowIndirect_Detail_Monthly::GetReportTitle()
{
    return CFTxt::CFIDM_TITLE.Text();
}

QString TNvxReportCashFlowIndirect_Detail_Monthly::GetReportDescription()
{
    return CFTxt::CFIDM_DESC.Text();
}

QString TNvxReportCashFlowIndirect_Detail_Monthly::GetPeriodTitle(int index) const
{
    const TParamPeriod& p = Periods.at(index);
    return Format(QStringLiteral("%s %d"), {GetShortMonthName(p.StartMonth), p.StartYear});
}

void TNvxReportCashFlowIndirect_Detail_Monthly::SetPlainLayout(bool plain)
{
    TNvxReportCustomCashFlowIndirect_Detail::SetPlainLayout(plain);
    Definition().SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
}

// Adds no period itself. The monthly tables, columns and totals come with the first
// PrepareRelatedTables, whose range holds at least one month and so differs from a definition
// without period tables.
void TNvxReportCashFlowIndirect_Detail_Monthly::DefineReport()
{
    TNvxReportCustomCashFlowIndirect_Detail::DefineReport();
    Definition().SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
}

// The order is fixed: compare the range with the stored one, refill the list, store the new range,
// then let the inherited method rebuild or rewrite the joins. Month titles are written only in a
// rebuild, hence the flag for changed dates.
void TNvxReportCashFlowIndirect_Detail_Monthly::PrepareRelatedTables(const TRptNode& root)
{
    RebuildPending = DateRangeChanged(root);
    ClearPeriods();
    AddMonthlyRange(root);
    StoreDateRange(root);
    TNvxReportCustomCashFlowIndirect_Detail::PrepareRelatedTables(root);
}

// --- summary

QString TNvxReportCustomCashFlowIndirect_Summary::GetPeriodTitle(int) const
{
    return CFTxt::CAP_BALANCE.Text();
}

// Here the first period keeps the bare name, unlike the detail, because it leads the statement:
// the later periods join to it and the groups and first columns read it. Two periods are
// ACCOUNT_CASHFLOWSUM and ACCOUNT_CASHFLOWSUM_2.
QString TNvxReportCustomCashFlowIndirect_Summary::PeriodAlias(int index) const
{
    const QString table = QStringLiteral("ACCOUNT_CASHFLOWSUM");
    return index == 0 ? table : Format(QStringLiteral("%s_%d"), {table, index + 1});
}

QString TNvxReportCustomCashFlowIndirect_Summary::PeriodJoin(int index) const
{
    const TParamPeriod& p = Periods.at(index);
    const QString args = Format(QStringLiteral("(%d,%d,%d,%d)"), {p.StartMonth, p.StartYear, p.EndMonth, p.EndYear});
    // The first period has nothing before it to join to, so its text is the arguments alone, such
    // as (1,2024,1,2024).
    if (index == 0)
        return args;
    const QString a = PeriodAlias(index);
    // Later periods are matched on status, account type and statement part together, as the rows
    // have no account number to join on. The alias stands four times: once to name the table and
    // once in each of the three conditions.
    return Format(QStringLiteral("%s %s ON %s.STATUS = ACCOUNT_CASHFLOWSUM.STATUS AND %s.ACCOUNTTYPE = ACCOUNT_CASHFLOWSUM.ACCOUNTTYPE AND "
                                 "%s.TYPEHEADERCF = ACCOUNT_CASHFLOWSUM.TYPEHEADERCF"),
                  {args, a, a, a, a});
}

// The periods are the report's only own tables, so the first takes place 0 and later receives the
// line filter.
void TNvxReportCustomCashFlowIndirect_Summary::BuildRelatedTables(const TRptNode& root) const
{
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < PeriodCount(); ++i) {
        const TRptNode t = tables.AddTable(QStringLiteral("ACCOUNT_CASHFLOWSUM"));
        t.SetText("ALIASTABLENAME", PeriodAlias(i));
        t.SetText("JOINFIELDS", PeriodJoin(i));
        MoveTo(tables, t, i);
    }
}

void TNvxReportCustomCashFlowIndirect_Summary::BuildUsedColumns(const TRptNode& root) const
{
    const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
    const int before = used.Count();
    used.AddColumn(QStringLiteral("ACCOUNT_CASHFLOWSUM.STATUS")).SetInteger("WIDTH", 100);
    used.AddColumn(QStringLiteral("ACCOUNT_CASHFLOWSUM.ACCOUNTTYPE")).SetInteger("WIDTH", 230);
    // As in the detail, two describing columns go in front and the period columns follow from
    // index 2.
    ColumnsToFront(root, before);
    AddPeriodColumns(root, 2, QStringLiteral("TfrxMemoView(sender).Visible := ACCOUNT_CASHFLOWSUM.TYPECF <> '-1';"),
                     [this](int i) { return PeriodBalanceColumn(i); }, [this](int i) { return GetPeriodTitle(i); });
}

void TNvxReportCustomCashFlowIndirect_Summary::BuildReportGroups(const TRptNode& root) const
{
    QStringList totals;
    for (int i = 0; i < PeriodCount(); ++i)
        totals << PeriodBalanceColumn(i);
    AddCashFlowGroup(root, QStringLiteral("ACCOUNT_CASHFLOWSUM.TYPEHEADERCF"), false, true, true, QString(), totals);
    AddCashFlowGroup(root, QStringLiteral("ACCOUNT_CASHFLOWSUM.TYPECF"), true, true, true, QStringLiteral("ACCOUNT_CASHFLOWSUM.TYPECF <> '-1'"),
                     totals);
    // Shows neither header nor footer and carries no totals: it only keeps the rows of one status
    // together in ascending order within the activity.
    AddCashFlowGroup(root, QStringLiteral("ACCOUNT_CASHFLOWSUM.STATUS"), false, false, false, QString(), {});
}

void TNvxReportCustomCashFlowIndirect_Summary::UpdatePeriodJoins(const TRptNode& root) const
{
    UpdateJoins(root, QStringLiteral("ACCOUNT_CASHFLOWSUM"), [this](int k) { return PeriodJoin(k); });
}

// Makes its tables, columns and groups from the periods already in the list, so a derived report
// must add them first.
void TNvxReportCustomCashFlowIndirect_Summary::DefineReport()
{
    TNvxReportFinancialStatment::DefineReport();
    const TRptNode root = Definition();
    root.SetInteger("OPTIONPARAMDATE", 4);
    SetDefaultParamDates();
    BuildRelatedTables(root);
    BuildUsedColumns(root);
    BuildReportGroups(root);
    root.SetFlag("OPTIONINCLUDEZEROBALANCE", true);
    root.SetFlag("INCLUDEZEROBALANCE", false);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

void TNvxReportCustomCashFlowIndirect_Summary::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReport::PrepareRelatedTables(root);
    const QString periodTable = QStringLiteral("ACCOUNT_CASHFLOWSUM");
    // No other own table is named, since all of them are period tables. The single prefix
    // ACCOUNT_CASHFLOWSUM covers the status and account type columns as well as the balances of
    // all periods.
    if (RebuildDue(root, periodTable))
        Rebuild(root, periodTable, {}, {periodTable}, true, [&] {
            BuildRelatedTables(root);
            BuildUsedColumns(root);
            BuildReportGroups(root);
        });
    else
        UpdatePeriodJoins(root);
    QStringList aliases;
    for (int i = 0; i < PeriodCount(); ++i)
        aliases << PeriodAlias(i);
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    // Written on the leading period's table but testing the balances of all periods, so a line
    // stays if any one of them is not 0.
    if (tables.Count() > 0)
        tables.Items(0).SetText("FIXEDFILTER", NonZeroFilter(root, aliases, QStringLiteral("(ACCOUNT_CASHFLOWSUM.TYPEHEADERCF>1))")));
}

QString TNvxReportCashFlowIndirect_Summary::GetReportTitle()
{
    return CFTxt::CFIS_TITLE.Text();
}

QString TNvxReportCashFlowIndirect_Summary::GetReportDescription()
{
    return CFTxt::CFIS_DESC.Text();
}

void TNvxReportCashFlowIndirect_Summary::DefineReport()
{
    ClearPeriods();
    AddPeriodOfDates(::Date(), ::Date());
    TNvxReportCustomCashFlowIndirect_Summary::DefineReport();
}

// One period from the report's dates; a definition that already has its one table gets only a new
// join.
void TNvxReportCashFlowIndirect_Summary::PrepareRelatedTables(const TRptNode& root)
{
    ClearPeriods();
    AddPeriodOfDates(root.Date("PARAMDATE1"), root.Date("PARAMDATE2"));
    TNvxReportCustomCashFlowIndirect_Summary::PrepareRelatedTables(root);
}

// ------------------------------------------------------------------ registration

void RegisterCashFlowReports()
{
    // The query objects describe the procedures the reports name in their related tables. Of the
    // report classes only the finished ones are registered; the shared bases that supply their
    // tables and columns are left out.
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_CashFlowDirect::ClassInfo(), &TNvObjAccount_CashFlow::ClassInfo(),
                                                 &TNvObjGetSaldoAcc_Period::ClassInfo(), &TNvObjAccount_CashFlowSum::ClassInfo()});
    ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReportCashFlow_Direct>(), &ReportClassOf<TNvxReportCashFlow_Direct_Monthly>(),
                                                 &ReportClassOf<TNvxReportCashFlowIndirect_Detail>(),
                                                 &ReportClassOf<TNvxReportCashFlowIndirect_Detail_Monthly>(),
                                                 &ReportClassOf<TNvxReportCashFlowIndirect_Summary>()});
}
