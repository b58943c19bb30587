/*
 * Builds the standard balance sheets, the profit and loss statement and the ledger history list as
 * report definitions held in a node tree. DefineReport writes the default options, joined tables
 * and columns into the tree; PrepareRelatedTables later reshapes them to the options in force when
 * the report is built. A statement's layout id passes through BindStatementLayout, which turns -1
 * into the company's default, checks the layout and writes it into FS_MAIN's join. Statements with
 * several amount columns drop the single amount table and add one per period, department, project
 * or month. The helpers in fsrpt read the database inside the report's own snapshot when there is
 * one, so that columns and figures agree. RegisterFinancialReports makes all of this known to the
 * program.
 */
#include "reports/financial/FinancialReports.h"

#include "core/CompanyData.h"
#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "reports/financial/CashFlowReports.h"
#include "reports/financial/CustomFSUnit.h"
#include "reports/financial/FinancialAnalysisReports.h"
#include "reports/financial/FinancialCompareReports.h"
#include "reports/financial/FinancialReportObjects.h"
#include "reports/financial/FinancialReportText.h"
#include "reports/financial/FinancialSplitReports.h"
#include "reports/financial/LedgerBalanceLists.h"
#include "reports/financial/FinancialStatementColumns.h"
#include "reports/designer/StatementLayoutChoice.h"
#include "reports/framework/ReportFrameworkText.h"
#include "reports/ledger/LedgerAnalysisReports.h"
#include "reports/ledger/LedgerReports.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <functional>

namespace FSTxt = FinancialReportText;

namespace fsrpt {

// The most tables and procedures one Firebird statement may join.
constexpr int StatementContexts = 255;
// The tables the report generator joins to every report on its own (the custom-field and the
// row-count procedures).
constexpr int GeneratorOwnTables = 2;
// Runs the statement with its bound values and returns the rows' first columns as texts
// (invalid for Null): while a report is built in the snapshot of its statement, in that snapshot
// (the columns made from the rows then agree with the statement's figures), otherwise in a
// read-committed transaction of its own.
QList<QVariantList> FSRptRows(const QString& sql, const QVariantList& values, int columns)
{
    // Null means that no report is being built in a snapshot. Otherwise the transaction is
    // borrowed: it is not started, committed or rolled back in this function, because the
    // statement still has to read in it.
    TIBTransaction* snapshot = ReportBuildSnapshot();
    TIBDatabase* db = snapshot ? snapshot->DefaultDatabase() : GetIBDatabase();
    TIBTransaction own;
    // With rec_version Firebird returns the last committed version of a row that someone else is
    // changing, and with nowait a lock conflict fails at once and does not hang. The settings
    // matter only when this transaction is the one used.
    own.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    own.SetDefaultDatabase(db);
    TIBTransaction& tr = snapshot ? *snapshot : own;
    TIBSQL q;
    q.SetDatabase(db);
    q.SetTransaction(&tr);
    // Started before the try block, so if starting fails there is no open transaction for the
    // handler to roll back.
    if (!snapshot)
        tr.StartTransaction();
    QList<QVariantList> rows;
    try {
        for (ExecSQLValues(q, sql, values); !q.Eof(); q.Next()) {
            QVariantList row;
            // Fields are read by position, so the query must select at least as many columns as
            // asked for. Numbers arrive as text and callers convert them with toInt(); an invalid
            // value converts to 0, which is why callers that must tell Null from 0 test isValid().
            for (int c = 0; c < columns; ++c)
                row << (q.Fields(c).IsNull() ? QVariant() : QVariant(q.Fields(c).AsString()));
            rows << row;
        }
        q.Close();
        if (!snapshot)
            tr.Commit();
    } catch (...) {
        // The query is closed before the rollback, as it is before the commit above, and the
        // original exception then goes on to the caller. A failure inside a borrowed snapshot
        // leaves that transaction open for its owner to end.
        q.Close();
        if (!snapshot && tr.InTransaction())
            tr.Rollback();
        throw;
    }
    return rows;
}

// The oldest default layout of the kind in the current language (what the company data names).
int FSRptDefaultLayout(int fromIndex, int toIndex, int nameIndex)
{
    // Both sides of the format comparison are in upper case, so differences in case between stored
    // and built-in names do not matter.
    const auto rows = FSRptRows(QStringLiteral("select min(StmtID) from FStmt where IsDefault = 1 and FormatIndex between ? and ? "
                                               "and upper(ColumnFormat) = ?"),
                                {fromIndex, toIndex, GetColumnFormatName(nameIndex).toUpper()}, 1);
    // min() returns one row even when nothing matches, with Null in it, so an empty result is
    // recognised by the invalid value and not by the row count. 0 means that no such layout
    // exists.
    return rows.isEmpty() || !rows.first().first().isValid() ? 0 : rows.first().first().toInt();
}

bool FSRptLayoutExists(int id)
{
    // count(*) also returns a row when the layout is missing, so the number decides and not the
    // presence of a row.
    const auto found = FSRptRows(QStringLiteral("select count(*) from FStmt where StmtID = ?"), {id}, 1);
    return !found.isEmpty() && found.first().first().toInt() > 0;
}

// The company's default layout of the kind, written first when it has none (or when the one the
// company data remembers was deleted meanwhile).
int FSRptEnsureDefault(bool balanceSheet)
{
    // Without company data the id stays 0, the remembered layout is passed over, and the search by
    // format in the last line has to find one.
    TCompanyData* company = GetCompanyData();
    int id = company ? (balanceSheet ? company->DefaultBalanceSheetID : company->DefaultProfitLossID) : 0;
    if (id > 0 && FSRptLayoutExists(id))
        return id;
    if (balanceSheet)
        EnsureDefaultBalanceSheet(GetIBDatabase());
    else
        EnsureDefaultIncomeStatement(GetIBDatabase());
    // The statement that prints it must see the layout just written.
    RenewReportBuildSnapshot();
    // The company object still holds the ids it read earlier, so it is reloaded before the default
    // is looked up again.
    if (company) {
        company->Reload();
        id = balanceSheet ? company->DefaultBalanceSheetID : company->DefaultProfitLossID;
    }
    // Fallback when the company data names no layout: formats 6 to 10 with the column format name
    // of 6 for a balance sheet, formats 1 to 5 with that of 1 for profit and loss. The result is 0
    // when this finds nothing either.
    return id > 0 ? id : (balanceSheet ? FSRptDefaultLayout(6, 10, 6) : FSRptDefaultLayout(1, 5, 1));
}

// Matches the whole table name, unlike FSRptRemoveTables, which matches a part of it. An absent
// table gives an empty node, which the callers test in their if before writing to it.
TRptNode FSRptTableNamed(const TRptNode& root, const QString& name)
{
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < tables.Count(); ++i)
        if (tables.Items(i).Text("TABLENAME") == name)
            return tables.Items(i);
    return {};
}

// Runs from the end so that a deletion does not move the tables still to be looked at. With
// lastOnly just the match nearest the end goes: of matches at positions 2 and 5, position 5 is
// deleted and 2 stays.
void FSRptRemoveTables(const TRptNode& root, const QString& part, bool lastOnly)
{
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = tables.Count() - 1; i >= 0; --i)
        if (tables.Items(i).Text("TABLENAME").contains(part)) {
            tables.Delete(i);
            if (lastOnly)
                return;
        }
}

// The quotes make the date a literal of the statement, because the join arguments it goes into are
// text and not bound values.
QString FSRptQuotedDate(TDateTime d)
{
    return QLatin1Char('\'') + DateToMDYStr(d) + QLatin1Char('\'');
}

// No privilege object counts as no right. The statements and the ledger history both answer
// HasViewRight through this one check.
bool FSRptRight()
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QStringLiteral("FINANCIALREPORTR"));
}

struct FSRptCost {
    int ID; // 0 the amounts without one, -2 those of the suspended and root entries together
    QString Name;
    QStringList DrillNames; // the names the column's drill-down lists; empty: Name
};

// The departments or projects the split names, in the order the company lists them, the
// amounts without one ("Unclassified") last. Suspended and root entries get no column of their
// own; when the amounts without one are chosen and such entries carry postings of the range,
// those amounts stand together in a column that says so, before "Unclassified", so that the
// columns still add up to the undivided statement.
QList<FSRptCost> FSRptChosenCosts(const TRptNode& root, bool projects)
{
    // The second half of the union adds a row with id 0 and an empty name, which stands for the
    // amounts without a department or project and comes after the listed entries.
    const QString sql = projects ? QStringLiteral("select ProjectID CostID, ProjectName CostName from Project where Suspended = 0 and "
                                                  "(IsRoot is null or IsRoot=0) union all select 0 CostID, '' CostName from Company")
                                 : QStringLiteral("select DeptID CostID, DeptName CostName from Department where Suspended = 0 and "
                                                  "(IsRoot is null or IsRoot=0) union all select 0 CostID, '' CostName from Company");
    // The split stores names and not ids, so an entry is matched by the name it has now; one
    // renamed since the choice was made is no longer found.
    const QStringList chosen = root.List("SPLITDEPTLIST").Lines();
    QList<FSRptCost> costs;
    for (const QVariantList& row : FSRptRows(sql, {}, 2)) {
        const int id = row.value(0).toInt();
        // Only an empty name on id 0 is replaced by the "Unclassified" text. That text is in the
        // current language and must equal the name stored in the split list to be matched below.
        const QString name = id == 0 && row.value(1).toString().isEmpty() ? FSTxt::UNCLASSIFIED.Text() : row.value(1).toString();
        if (id == 0 && chosen.contains(name)) {
            // This condition is the exact opposite of the one in the first query. A Null in
            // Suspended fails "Suspended = 0" there and is turned into 1 here, while a Null in
            // IsRoot counts as not a root in both. An entry therefore falls on one side or the
            // other, and its postings are neither lost nor counted twice.
            const QString inactive =
                projects ? QStringLiteral("select distinct P.ProjectName from GLHist H join Project P on P.ProjectID = H.ProjectID where "
                                          "H.TransDate between ? and ? and (coalesce(P.Suspended, 1) <> 0 or coalesce(P.IsRoot, 0) <> 0) "
                                          "order by 1")
                         : QStringLiteral("select distinct D.DeptName from GLHist H join Department D on D.DeptID = H.DeptID where "
                                          "H.TransDate between ? and ? and (coalesce(D.Suspended, 1) <> 0 or coalesce(D.IsRoot, 0) <> 0) "
                                          "order by 1");
            QStringList names;
            for (const QVariantList& n : FSRptRows(inactive, {root.Date("PARAMDATE1").ToQDate(), root.Date("PARAMDATE2").ToQDate()}, 1))
                names << n.value(0).toString();
            // An entry without postings in the date range adds no name, so the extra column
            // appears only when it would have something to hold. The names are kept because the
            // column's own title would match no department or project in a drill-down.
            if (!names.isEmpty())
                costs.append({-2, (projects ? FSTxt::INACTIVE_PROJECTS : FSTxt::INACTIVE_DEPARTMENTS).Text(), names});
        }
        if (chosen.contains(name))
            costs.append({id, name, {}});
        // Company is read without a condition and would give one such row for each of its records;
        // stopping at the first keeps "Unclassified" to a single column.
        if (id == 0)
            break;
    }
    return costs;
}

// The period columns' starts and ends from the first date to the last.
QList<QPair<TDateTime, TDateTime>> FSRptPeriods(int split, TDateTime from, TDateTime to)
{
    // Each period starts the day after the previous one ended, so a period ending on the 10th is
    // followed by one starting on the 11th, with no gap or overlap. The loop ends only because
    // ClampPeriodEnd returns a day not before the start it was given. A first date after the last
    // gives an empty list.
    QList<QPair<TDateTime, TDateTime>> periods;
    for (TDateTime s = from; !(to < s);) {
        const TDateTime e = TNvxReport::ClampPeriodEnd(split, s, to);
        periods.append({s, e});
        s = IncDay(e, 1);
    }
    return periods;
}

void FSRptCheckColumnCount(const TRptNode& root, int needed)
{
    // The count passed in must include a total column if there is one, since that joins a
    // procedure of its own too. Refusing here names both numbers, before the database would reject
    // the finished statement.
    const int most = MaxStatementAmountColumns(root);
    if (needed > most)
        throw Exception(FSTxt::TOO_MANY_COLUMNS.Text().arg(needed).arg(most));
}

void FSRptMonthSpan(const TRptNode& root, int& y, int& m, int& y2, int& m2)
{
    // Months are compared as year * 12 + month: December 2023 is 24288 and January 2024 is 24289,
    // so neighbouring months differ by 1 across a year's end. The day is decoded and dropped, so
    // two reversed dates within one month still pass as that month.
    const TDateTime from = root.Date("PARAMDATE1"), to = root.Date("PARAMDATE2");
    int d = 0;
    DecodeDate(from, y, m, d);
    DecodeDate(to, y2, m2, d);
    // A second month before the first would give no month at all: refused naming both dates.
    if (y2 * 12 + m2 < y * 12 + m)
        throw Exception(Format(ReportFrameworkText::DATES_REVERSED.Text(), {DateToStr(to), DateToStr(from)}));
}

// The layouts the definition's statement may print for the format window's picker: the company
// default first, then the layouts of the statement's column formats by title (the direct
// cash-flow layouts are not statements of these kinds).
std::optional<QList<TStatementLayoutChoice>> FSRptLayoutChoices(const TRptNode& definition)
{
    // Makes a temporary report just to ask which formats it prints; the unique_ptr frees it on
    // return. The cast of a null pointer gives null, so the single test below covers an unknown
    // class, a class that cannot be created and a report that is not a financial statement. For
    // these the answer is nullopt, while a statement without stored layouts still gets a list with
    // the default entry.
    const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(definition.Text("REPORTCLASSNAME"));
    const std::unique_ptr<TNvxReport> report = cls && cls->New ? cls->New() : nullptr;
    const auto* statement = dynamic_cast<const TNvxReportFinancialStatment*>(report.get());
    if (!statement)
        return std::nullopt;
    const QPair<int, int> formats = statement->LayoutFormats();
    // -1 is the value BindStatementLayout replaces with the company's default at build time, so a
    // report saved with this choice follows a later change of the default.
    QList<TStatementLayoutChoice> choices{{-1, FSTxt::DEFAULT_LAYOUT.Text()}};
    for (const QVariantList& row : FSRptRows(QStringLiteral("select StmtID, StmtTitle from FStmt where FormatIndex between ? and ? and "
                                                            "IsDefault in (0, 1) order by StmtTitle, StmtID"),
                                             {formats.first, formats.second}, 2))
        choices.append({row.value(0).toInt(), row.value(1).toString()});
    return choices;
}

} // namespace fsrpt

using namespace fsrpt;

// ------------------------------------------------------------------ shared routines

void RemovePercentOfTotalColumn(TNvxReport&, const TRptNode& root)
{
    // The column is taken from the printed body and from the list of columns in use. The break
    // after the deletion limits each list to one removal, the match nearest its end.
    for (const char* list : {"BODYCOLUMNS", "USEDCOLUMNS"}) {
        const TRptList columns = root.Child(list).List("COLUMN");
        for (int i = columns.Count() - 1; i >= 0; --i)
            if (columns.Items(i).Text("ALIASNAME").contains(QLatin1String(".PERCENTDEVIDED"))) {
                columns.Delete(i);
                break;
            }
    }
}

// Computes how many amount columns still fit into one statement. The amount tables themselves are
// left out of the count, because they are what the remaining room is for.
int MaxStatementAmountColumns(const TRptNode& root)
{
    // Every related table other than the amount columns, and every lookup the used columns
    // read through (FS_MAIN_GLACCOUNT and the like), is one context of the statement.
    QSet<QString> contexts;
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < tables.Count(); ++i) {
        const TRptNode t = tables.Items(i);
        if (t.Text("TABLENAME").contains(QLatin1String("GET_FS_BALANCE")))
            continue;
        // The alias is preferred because a table joined twice under two aliases takes up two
        // contexts. Upper case lets a lookup read by several columns, or also joined as a table,
        // count once in the set.
        contexts.insert((t.Text("ALIASTABLENAME").isEmpty() ? t.Text("TABLENAME") : t.Text("ALIASTABLENAME")).toUpper());
    }
    const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
    for (int i = 0; i < used.Count(); ++i) {
        const QString alias = used.Items(i).Text("ALIASNAME");
        // The part before the dot names the joined table: FS_MAIN_GLACCOUNT.INDENTLEVEL gives
        // FS_MAIN_GLACCOUNT. A name without a dot is taken whole, as left(-1) returns the full
        // text.
        const QString table = alias.left(alias.indexOf(u'.')).toUpper();
        if (!table.startsWith(QLatin1String("GET_FS_BALANCE")))
            contexts.insert(table);
    }
    // With ten other contexts this leaves 255 - 2 - 10 = 243 amount columns.
    return StatementContexts - GeneratorOwnTables - int(contexts.size());
}

// ------------------------------------------------------------------ statement base

bool TNvxReportFinancialStatment::HasViewRight() const
{
    return FSRptRight();
}

void TNvxReportFinancialStatment::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetFlag("ANALYSISABILITY", false);
    // -1 stands for "the company's default layout" and is resolved when the report is built, not
    // when it is defined.
    root.SetInteger("FINANCIALSTATMENTID", -1);
}

void TNvxReportFinancialStatment::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReport::PrepareRelatedTables(root);
    // Comes after the base class's step, and writes the layout id into the FS_MAIN table that the
    // derived DefineReport added.
    BindStatementLayout(root);
}

// The base class knows no default. A statement that does not override this keeps -1, and
// BindStatementLayout then finds no such layout and refuses to print.
void TNvxReportFinancialStatment::ApplyStatementLayout(const TRptNode&) {}

namespace {

// A Total line that reaches itself through the lines it adds (two totals adding each other)
// would have no amount: refused naming the chain. A line that names itself is left out by the
// statement and is no loop.
void FSRptCheckTotalLoops(int layout)
{
    // Holds, for each Total line, the lines it adds. It is read for all layouts together, not just
    // the one printed, so a chain that leaves this layout can still be followed.
    QHash<int, QList<int>> adds;
    for (const QVariantList& row : FSRptRows(QStringLiteral("select T.TOTALLINESEQ, T.STMTLINID from FSTMTLTO T join FSTMTLIN L on "
                                                            "L.STMTLINID = T.TOTALLINESEQ where L.LINETYPE = 'Total' and T.STMTLINID <> "
                                                            "T.TOTALLINESEQ order by T.TOTALLINESEQ, T.SEQENTERED, T.STMTLINID"),
                                             {}, 2))
        adds[row.value(0).toInt()].append(row.value(1).toInt());
    // Only this layout's lines have their headings loaded; a line from elsewhere appears in the
    // message by its number.
    QHash<int, QString> headings;
    QList<int> totals;
    for (const QVariantList& row : FSRptRows(QStringLiteral("select STMTLINID, LINEHEADING, LINETYPE from FSTMTLIN where STMTID = ? "
                                                            "order by SEQ, STMTLINID"),
                                             {layout}, 3)) {
        headings.insert(row.value(0).toInt(), row.value(1).toString().trimmed());
        if (row.value(2).toString() == QLatin1String("Total"))
            totals << row.value(0).toInt();
    }
    // Depth first from every total: a line met again on the path closes a loop.
    QSet<int> done;
    QList<int> path;
    // A std::function, because the lambda has to call itself by name.
    const std::function<void(int)> walk = [&](int line) {
        if (const qsizetype at = path.indexOf(line); at >= 0) {
            QStringList chain;
            for (qsizetype i = at; i < path.size(); ++i)
                chain << headings.value(path[i], QString::number(path[i]));
            chain << headings.value(line, QString::number(line));
            throw Exception(FSTxt::TOTAL_LOOP.Text().arg(chain.first(), chain.join(QStringLiteral(" > "))));
        }
        if (done.contains(line))
            return;
        path << line;
        // A line that adds nothing has no entry in the hash and yields an empty list, which ends
        // the recursion there.
        for (int added : adds.value(line))
            walk(added);
        // The line leaves the path before it is marked done, so the path holds just the lines
        // between the starting total and the current one. Two totals that add the same line are
        // therefore not mistaken for a loop.
        path.removeLast();
        done.insert(line);
    };
    for (int total : totals)
        walk(total);
}

} // namespace

void TNvxReportFinancialStatment::BindStatementLayout(const TRptNode& root)
{
    // Only -1 is replaced; a layout chosen by the user stays. The id is read again below because
    // ApplyStatementLayout writes its result into the tree and returns nothing.
    if (root.Integer("FINANCIALSTATMENTID") == -1)
        ApplyStatementLayout(root);
    const int id = root.Integer("FINANCIALSTATMENTID");
    // A layout another user deleted would print an empty statement.
    if (!FSRptLayoutExists(id))
        throw Exception(FSTxt::LAYOUT_DELETED.Text().arg(id));
    // Checked before the statement runs, so a faulty layout is reported with its line headings.
    // This has to follow the existence check, since a missing layout has no lines to examine.
    FSRptCheckTotalLoops(id);
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < tables.Count(); ++i)
        if (tables.Items(i).Text("TABLENAME").contains(QLatin1String("FS_MAIN"))) {
            // The join text is the argument list of the FS_MAIN procedure: layout 12 gives "(12)".
            // It overwrites the value put there when the report was defined, which may still be
            // -1.
            tables.Items(i).SetText("JOINFIELDS", Format(QStringLiteral("(%d)"), {id}));
            return;
        }
}

// ------------------------------------------------------------------ balance sheet

QString TNvxReportBalanceSheet_Standard::GetReportTitle()
{
    return FSTxt::BS_TITLE.Text();
}

QString TNvxReportBalanceSheet_Standard::GetReportDescription()
{
    return FSTxt::BS_DESC.Text();
}

void TNvxReportBalanceSheet_Standard::DefineReport()
{
    TNvxReportFinancialStatment::DefineReport();
    const TRptNode root = Definition();
    // The names with the OPTION prefix are separate nodes from those without it. The code in this
    // class reads the plain ones, such as SHOWPARENT in LineKinds, so setting one of a pair does
    // not set the other.
    for (const char* option : {"OPTIONJUSTSHOWTOTAL", "OPTIONSHOWPARENT", "OPTIONSHOWCHILD", "OPTIONINCLUDEZEROBALANCE",
                               "OPTIONSHOWTOTALONPARENT", "OPTIONSHIFTRIGHTTOTALBALANCE"})
        root.SetFlag(option, true);
    root.SetFlag("SHOWPARENT", true);
    root.SetFlag("SHOWCHILD", true);
    root.SetFlag("SHOWTOTALONPARENT", true);
    root.SetFlag("SHIFTRIGHTTOTALBALANCE", false);
    // The tables are added in the order their joins depend on each other: the procedures below
    // take FS_MAIN's account and line as arguments, and GET_FS_CALCOF also takes the balance from
    // GET_FS_BALANCE. Rows follow the layout's sequence first, then the first parent account, the
    // indented account and the account itself.
    AddRelatedTable(QStringLiteral("FS_MAIN"),
                    QStringLiteral("FS_MAIN.SEQ, FS_MAIN_GLACCOUNT_FIRSTPARENTACCOUNT.GLACCOUNT, GLACCOUNT_INDENTED_VER3.ACCOUNT_INDENT, "
                                   "FS_MAIN.GLACCOUNT"),
                    QStringLiteral("AND (FS_MAIN.NTYPE IN (0,1,2,3) OR FS_MAIN.GLACCOUNT IS NULL)"),
                    Format(QStringLiteral("(%d)"), {root.Integer("FINANCIALSTATMENTID")}));
    // The start date is Null because a balance sheet shows the balance at one date and not the
    // movement of a range. The 0 selects no budget, and the last three Nulls leave department,
    // project and company open.
    AddRelatedTable(QStringLiteral("GET_FS_BALANCE"), QString(), QString(),
                    Format(QStringLiteral("(FS_MAIN.GLACCOUNT, Null, %s, FS_MAIN.STMTLINID, 0, Null, Null, Null) ON "
                                          "GET_FS_BALANCE.STMTLINID=FS_MAIN.STMTLINID"),
                           {QStringLiteral("PARAMDATE1")}));
    AddRelatedTable(QStringLiteral("GLACCOUNT_INDENTED_VER3"), QString(), QString(),
                    QStringLiteral("(FS_MAIN.GLACCOUNT) ON FS_MAIN.GLACCOUNT=GLACCOUNT_INDENTED_VER3.GLACCOUNT"));
    // The base of 1 is a stand-by value. PrepareRelatedTables puts total assets in its place when
    // the share column is shown.
    AddRelatedTable(QStringLiteral("GET_FS_CALCOF"), QString(), QString(),
                    QStringLiteral("(FS_MAIN.STMTLINID, GET_FS_BALANCE.BALANCE, 1) ON GET_FS_CALCOF.ID=FS_MAIN.STMTLINID"));
    // These columns are not meant for the reader but for the cell scripts, which test NTYPE and
    // LINETYPE and compute the indent from INDENTLEVEL and LINENO.
    for (const char* technical : {"FS_MAIN_GLACCOUNT_FIRSTPARENTACCOUNT.GLACCOUNT", "FS_MAIN_GLACCOUNT_FIRSTPARENTACCOUNT.ACCOUNTTYPE",
                                  "FS_MAIN_GLACCOUNT.INDENTLEVEL", "FS_MAIN.LINENO", "FS_MAIN.NTYPE", "FS_MAIN.LINETYPE"})
        AddUsedColumnEx(false, false, true, QLatin1String(technical));
    AddUsedColumn(QStringLiteral("FS_MAIN_GLACCOUNT.GLACCOUNT"), false);
    AddUsedColumn(QStringLiteral("FS_MAIN_GLACCOUNT.ACCOUNTTYPE"), false);
    AddUsedColumn(QStringLiteral("FS_MAIN.DESCRIPTION"), true);
    AddUsedColumn(QStringLiteral("GET_FS_BALANCE.BALANCE"), true);
    root.SetInteger("OPTIONPARAMDATE", 0);
    // Available but hidden at first; showing it makes PrepareRelatedTables look up total assets.
    AddUsedColumn(QStringLiteral("GET_FS_CALCOF.PERCENTDEVIDED"), false);
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Portrait);
}

QString TNvxReportBalanceSheet_Standard::LineKinds(const TRptNode& root)
{
    // Kinds 0 and 1 are always included. With parents and children both shown the result is
    // (0,1,2,3), with parents alone (0,1,2).
    QString extra;
    if (root.Flag("SHOWPARENT"))
        extra += QStringLiteral(",2");
    if (root.Flag("SHOWCHILD"))
        extra += QStringLiteral(",3");
    return Format(QStringLiteral("(0,1%s)"), {extra});
}

QString TNvxReportBalanceSheet_Standard::TotalsOnly(const TRptNode& root)
{
    // Rows without an account are the lines that are not accounts, such as headings and totals.
    // The text begins with AND because it is inserted into a longer filter, and an empty text
    // leaves that filter valid.
    return root.Flag("JUSTSHOWTOTAL") ? QStringLiteral("AND FS_MAIN.GLACCOUNT IS NULL") : QString();
}

void TNvxReportBalanceSheet_Standard::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportFinancialStatment::PrepareRelatedTables(root);
    // Lines without an account are exempt, or a heading, which has no amount, would vanish with
    // the zero accounts. An account whose balance is Null is dropped as well, because Null <> 0 is
    // not true in SQL.
    const QString zero = root.Flag("INCLUDEZEROBALANCE")
                             ? QString()
                             : QStringLiteral("AND ((GET_FS_BALANCE.BALANCE <> 0) OR (FS_MAIN.GLACCOUNT IS NULL))");
    // Replaces the filter set in DefineReport, so the options of this run decide and not those of
    // the last one.
    if (const TRptNode main = FSRptTableNamed(root, QStringLiteral("FS_MAIN")))
        main.SetText("FIXEDFILTER", Format(FSMainFilter, {LineKinds(root), TotalsOnly(root), zero}));

    // Totals move one column right only when no shown column follows the amount.
    const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
    // The dot in ".BALANCE" keeps BUDGETBALANCE from matching. If a shown PERCENTDEVIDED follows
    // the amount, the flag is turned off and the scale stays 1; if nothing shown follows, the
    // user's setting holds and a shift doubles the scale to make room for it.
    for (int i = 0; i < used.Count(); ++i) {
        if (!used.Items(i).Text("ALIASNAME").contains(QLatin1String(".BALANCE")))
            continue;
        for (int j = i + 1; j < used.Count(); ++j)
            if (used.Items(j).Flag("VISIBLEONVIEW"))
                root.SetFlag("SHIFTRIGHTTOTALBALANCE", false);
        used.Items(i).SetInteger("SCALEWIDTH", root.Flag("SHIFTRIGHTTOTALBALANCE") ? 2 : 1);
    }

    // The share of total assets: the Total line of type 1 of the company's default balance
    // sheet at the statement date, read by the report's own statement so that the share and the
    // lines come from the same reading; no such line or a total of 0 leaves the share empty.
    bool shown = false;
    for (int i = used.Count() - 1; i >= 0; --i)
        if (const TRptNode c = used.Items(i); c.Text("ALIASNAME").contains(QLatin1String(".PERCENTDEVIDED"))) {
            shown = c.Flag("VISIBLEONVIEW");
            // A share of nothing prints empty, not as zero.
            const TRptList scripts = c.List("USERSCRIPTS");
            // Cleared first so that preparing the same definition again does not add the line a
            // second time.
            scripts.Clear();
            scripts.AddLine(QStringLiteral("if (%1 = Null) then TfrxMemoView(Sender).Memo.Text := '';").arg(c.Text("ALIASNAME")));
            break;
        }
    // Leaving here saves the work below, which may even write a default layout to the database,
    // when nobody asked for the share.
    if (!shown)
        return;
    // Total assets come from the company's default balance sheet and not from the layout being
    // printed, so the shares keep the same base when another layout is chosen.
    const int layout = FSRptEnsureDefault(true);
    if (const TRptNode calc = FSRptTableNamed(root, QStringLiteral("GET_FS_CALCOF")))
        calc.SetText("JOINFIELDS",
                     Format(QStringLiteral("(FS_MAIN.STMTLINID, GET_FS_BALANCE.BALANCE, (SELECT G.BALANCE FROM GET_FS_BALANCE(Null, Null, %s, "
                                           "(SELECT MIN(F.STMTLINID) FROM FSTMTLIN F WHERE F.STMTID = %d AND F.LINETYPE = 'Total' AND "
                                           "F.TOTALTYPE = 1), 0, Null, Null, Null) G)) ON GET_FS_CALCOF.ID=FS_MAIN.STMTLINID"),
                            {QStringLiteral("PARAMDATE1"), layout}));
}

void TNvxReportBalanceSheet_Standard::RemoveExcludedColumns(const TRptNode& root)
{
    TNvxReportFinancialStatment::RemoveExcludedColumns(root);
    const TRptList body = root.Child("BODYCOLUMNS").List("COLUMN");
    for (int i = body.Count() - 1; i >= 0; --i) {
        const QString alias = body.Items(i).Text("ALIASNAME");
        // The leading dots matter: ".DEVIDED" does not match ".PERCENTDEVIDED", so the share of
        // total assets stays in the body. After a deletion the inner loop must stop, since index i
        // then belongs to another column.
        for (const char* part : {".BUDGETBALANCE", ".VARIANCE", ".PERCENTVARIANCE", ".DEVIDED"})
            if (alias.contains(QLatin1String(part))) {
                body.Delete(i);
                break;
            }
    }
}

void TNvxReportBalanceSheet_Standard::ApplyStatementLayout(const TRptNode& root)
{
    TNvxReportFinancialStatment::ApplyStatementLayout(root);
    root.SetInteger("FINANCIALSTATMENTID", FSRptEnsureDefault(true));
}

QString TNvxReportBalanceSheet_ParentScontro::GetReportTitle()
{
    return FSTxt::BSPS_TITLE.Text();
}

QString TNvxReportBalanceSheet_ParentScontro::GetReportDescription()
{
    return FSTxt::BSPS_DESC.Text();
}

void TNvxReportBalanceSheet_ParentScontro::DefineReport()
{
    TNvxReportBalanceSheet_Standard::DefineReport();
    const TRptNode root = Definition();
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Portrait);
    const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
    // The lookup relies on the parent's DefineReport having added both the description and the
    // balance column.
    const TRptNode description = used.Items(IndexOfUsedColumn(root, QStringLiteral("FS_MAIN.DESCRIPTION")));
    description.SetInteger("WIDTH", 180);
    // The total-assets row fills the rest of the first half of the page, and is never shorter
    // than its text (assets longer than the half leave it no room).
    const TRptList scripts = description.List("USERSCRIPTS");
    // While FCalcUsage is true each row adds its height to FTotalUsage. The total-assets row takes
    // what is left of the half page less that sum, then switches the counting off, so that neither
    // it nor the rows below are added. The CalcHeight test must come after the subtraction,
    // because only then can the height be too small or negative.
    for (const char* line :
         {"if ((FS_MAIN.LINETYPE = 'Total') and ((FS_MAIN.TOTALTYPE = 1))) then begin",
          "  FStartMasterData := PageHeader1.Height + ReportColumnHeader.Height + TitleHeaderColumn1.Height;",
          "  FStartMasterData := FStartMasterData + 83 + (ReportPage.TopMargin * 4);",
          "  FFooterHeight := (ReportPage.BottomMargin * 4) - (ReportPage.BottomMargin / 3) - 85 + (PageFooter1.Height);",
          "  TfrxMemoView(Sender).Height := (ReportPage.PaperHeight * 10 * 15 / 40) - FStartMasterData - FTotalUsage - FFooterHeight;",
          "  if TfrxMemoView(Sender).Height < TfrxMemoView(Sender).CalcHeight then",
          "    TfrxMemoView(Sender).Height := TfrxMemoView(Sender).CalcHeight;",
          "  FCalcUsage := False;", "end;",
          "if FCalcUsage then FTotalUsage := FTotalUsage + TfrxMemoView(Sender).Height;"})
        scripts.AddLine(QLatin1String(line));
    used.Items(IndexOfUsedColumn(root, QStringLiteral("GET_FS_BALANCE.BALANCE"))).SetInteger("WIDTH", 120);
    // These variables carry values from one row to the next in the description script, so they
    // need their starting values before the first row prints.
    const TRptList init = root.List("INITSCRIPTS");
    for (const char* line : {"FCalcUsage := True;", "FStartMasterData := 0;", "FTotalUsage := 0;", "FFooterHeight := 0;",
                             "ReportMasterData.Stretched := True;"})
        init.AddLine(QLatin1String(line));
    root.SetFlag("JUSTSHOWTOTAL", false);
    root.SetFlag("SHOWPARENT", true);
    // With children off and parents on, LineKinds gives (0,1,2), which shortens the list to fit
    // half a page.
    root.SetFlag("SHOWCHILD", false);
    root.SetFlag("SHOWTOTALONPARENT", true);
    root.SetFlag("SHIFTRIGHTTOTALBALANCE", false);
    root.SetFlag("SHOWSPLITPAGE", true);
    root.SetInteger("SPLITPAGECOUNT", 2);
}

// ------------------------------------------------------------------ profit and loss

QString TNvxReportProfitLoss_Standard::GetReportTitle()
{
    return FSTxt::PL_TITLE.Text();
}

QString TNvxReportProfitLoss_Standard::GetReportDescription()
{
    return FSTxt::PL_DESC.Text();
}

void TNvxReportProfitLoss_Standard::DefineReport()
{
    TNvxReportBalanceSheet_Standard::DefineReport();
    const TRptNode root = Definition();
    root.SetInteger("OPTIONPARAMDATE", 1);
    SetDefaultParamDates();
    root.SetFlag("OPTIONSPLITAMOUNT", true);
    root.SetFlag("OPTIONSPLITDEPTPROJECT", true);
    root.SetFlag("OPTIONSPLITPROJECTJOB", false);
    root.SetFlag("OPTIONSHIFTRIGHTTOTALBALANCE", false);
    root.SetFlag("SHIFTRIGHTTOTALBALANCE", false);
    if (const TRptNode main = FSRptTableNamed(root, QStringLiteral("FS_MAIN")))
        main.SetText("JOINFIELDS", Format(QStringLiteral("(%d)"), {root.Integer("FINANCIALSTATMENTID")}));
}

void TNvxReportProfitLoss_Standard::RemoveExcludedColumns(const TRptNode& root)
{
    TNvxReportBalanceSheet_Standard::RemoveExcludedColumns(root);
    // The parent's removal keeps the share of total assets, which has no meaning on a profit and
    // loss statement, so it is taken out here from both column lists.
    RemovePercentOfTotalColumn(*this, root);
}

void TNvxReportProfitLoss_Standard::ApplyStatementLayout(const TRptNode& root)
{
    TNvxReportBalanceSheet_Standard::ApplyStatementLayout(root);
    // The parent's call has just stored the default balance sheet in the same node. This line must
    // stay after it, or the profit and loss statement would print a balance sheet layout.
    root.SetInteger("FINANCIALSTATMENTID", FSRptEnsureDefault(false));
}

void TNvxReportProfitLoss_Standard::PrepareRelatedTables(const TRptNode& root)
{
    // Dates in the wrong order would give no period at all: refused with both dates named.
    CheckLedgerReportDates(root);
    // The layout is bound directly and the parent's PrepareRelatedTables is not called, because
    // that one works on a single amount column and would add the total-assets share.
    BindStatementLayout(root);
    // The amount table from DefineReport serves as a single-column default and would stand beside
    // the columns added below. GET_FS_CALCOF goes as well, and AddCalcTable brings the calculation
    // back once the new amount columns exist.
    FSRptRemoveTables(root, QStringLiteral("GET_FS_BALANCE"), false);
    FSRptAmountColumns columns(root);
    FSRptRemoveTables(root, QStringLiteral("GET_FS_CALCOF"), true);

    const TDateTime from = root.Date("PARAMDATE1"), to = root.Date("PARAMDATE2");
    const int split = root.Integer("SPLITAMOUNT");
    // 0 is one column for the whole range, 1 to 5 divide it into periods, 6 into departments and 7
    // into projects. Another value adds no amount column.
    if (split >= 0 && split <= 5) {
        const auto periods = split == 0 ? QList<QPair<TDateTime, TDateTime>>{{from, to}} : FSRptPeriods(split, from, to);
        // The extra 1 is the total column: twelve periods need thirteen amount tables, while an
        // undivided statement needs one and has no separate total.
        FSRptCheckColumnCount(root, int(periods.size()) + (split == 0 ? 0 : 1));
        const int width = split == 1 ? 80 : split == 3 ? 90 : split == 2 ? 100 : 120;
        // The fixed arguments are budget, department, project and company. -1 leaves the
        // department or project unrestricted, while 0 would select the amounts without one, as the
        // split by cost below uses it.
        for (const auto& p : periods)
            columns.Add(FSRptQuotedDate(p.first), p.first, p.second, QStringLiteral("0, -1, -1, Null"),
                        split == 3 ? FormatPeriodText(p.first, p.second) : FormatDateRangeText(p.first, p.second),
                        split == 0 ? 120 : width, false);
        if (split != 0) {
            // The total is computed by the procedure over the full range and is not a sum of the
            // printed columns, so it also takes one of the available amount tables.
            columns.Add(FSRptQuotedDate(from), from, to, QStringLiteral("0, -1, -1, Null"), FSTxt::TOTAL.Text(), width, false);
            // The column just added is the last one in use. It stays in the definition when the
            // total is hidden, and only its visibility changes.
            root.Child("USEDCOLUMNS").List("COLUMN").Items(root.Child("USEDCOLUMNS").List("COLUMN").Count() - 1)
                .SetFlag("VISIBLEONVIEW", columns.TotalVisible);
        }
    } else if (split == 6 || split == 7) {
        const bool projects = split == 7;
        const QList<FSRptCost> costs = FSRptChosenCosts(root, projects);
        FSRptCheckColumnCount(root, int(costs.size()));
        for (const FSRptCost& c : costs) {
            // The id goes into the project or the department place and the other stays at -1:
            // department 7 gives "0, 7, -1, Null", project 7 gives "0, -1, 7, Null".
            const TRptNode t = columns.Add(FSRptQuotedDate(from), from, to,
                                           projects ? QStringLiteral("0, -1, %1, Null").arg(c.ID) : QStringLiteral("0, %1, -1, Null").arg(c.ID),
                                           c.Name, 100, false);
            // The drill-down filter names the column's departments or projects; the column of the
            // amounts without one is marked as such whatever the language.
            QStringList names;
            // The loop variable is a copy because replace() changes it in place. Quotes are
            // doubled twice, as the list itself ends up inside a quoted text: O'Neil becomes
            // ''O''''Neil'', and one level of unquoting leaves 'O''Neil', a valid SQL literal.
            for (QString name : c.DrillNames.isEmpty() ? QStringList{c.ID == 0 ? QStringLiteral("Unclassified") : c.Name} : c.DrillNames)
                names << QStringLiteral("''") + name.replace(QLatin1Char('\''), QStringLiteral("''''")) + QStringLiteral("''");
            // The list goes under the number that the balance's drill line reads, 1 for
            // departments and 2 for projects. The other is emptied so that the ledger history is
            // not also filtered by it.
            t.SetText(projects ? "TABLEDATAID2" : "TABLEDATAID1", QLatin1Char('(') + names.join(QLatin1Char(',')) + QLatin1Char(')'));
            t.SetText(projects ? "TABLEDATAID1" : "TABLEDATAID2", QString());
        }
    }
    columns.SetLineFilter(LineKinds(root), TotalsOnly(root));
    columns.AddCalcTable();
}

// ------------------------------------------------------------------ multi-period balance sheet

QString TNvxReportBalanceSheet_Multiperiod::GetReportTitle()
{
    return FSTxt::BSMP_TITLE.Text();
}

QString TNvxReportBalanceSheet_Multiperiod::GetReportDescription()
{
    return FSTxt::BSMP_DESC.Text();
}

void TNvxReportBalanceSheet_Multiperiod::DefineReport()
{
    TNvxReportBalanceSheet_Standard::DefineReport();
    const TRptNode root = Definition();
    root.SetFlag("OPTIONSHIFTRIGHTTOTALBALANCE", false);
    root.SetFlag("SHIFTRIGHTTOTALBALANCE", false);
    root.SetInteger("OPTIONPARAMDATE", 4);
    SetDefaultParamDates();
}

void TNvxReportBalanceSheet_Multiperiod::PrepareRelatedTables(const TRptNode& root)
{
    // Binds the layout directly for the same reason as the profit and loss statement: the parent's
    // preparation expects one amount column.
    BindStatementLayout(root);
    root.SetFlag("SHIFTRIGHTTOTALBALANCE", false);
    int y = 0, m = 0, y2 = 0, m2 = 0;
    FSRptMonthSpan(root, y, m, y2, m2);
    FSRptRemoveTables(root, QStringLiteral("GET_FS_BALANCE"), false);
    FSRptAmountColumns columns(root);
    FSRptRemoveTables(root, QStringLiteral("GET_FS_CALCOF"), true);
    // Counts both end months: November 2023 to February 2024 is 24290 - 24287 + 1 = 4. A budget
    // does not raise the count, because one amount table delivers the actual and the budget figure
    // of its month.
    FSRptCheckColumnCount(root, (y2 * 12 + m2) - (y * 12 + m) + 1);
    const bool budget = ShowBudget();
    // The step rolls December over into January of the next year, and the condition compares the
    // same running month number, so ranges across years need no special case.
    for (; y * 12 + m <= y2 * 12 + m2; m == 12 ? (m = 1, ++y) : ++m) {
        // Each column stands at the last day of its month, whatever day the user entered: a second
        // date of 15 March gives a column at 31 March.
        const TDateTime end = EncodeDate(y, m, DaysInAMonth(y, m));
        const QString month = QStringLiteral("%1 %2").arg(GetLongMonthName(m)).arg(y);
        // The start is Null, so each column is a balance up to its date and not the month's
        // movement. The first of the four arguments asks the procedure for the budget, and the
        // last text captions the budget column, left empty when there is none.
        columns.Add(QStringLiteral("Null"), end, end, QStringLiteral("%1, Null, Null, Null").arg(budget ? 1 : 0),
                    budget ? month + QLatin1Char(' ') + FSTxt::ACTUAL.Text() : month, 110, true,
                    budget ? month + QLatin1Char(' ') + FSTxt::BUDGET.Text() : QString());
    }
    columns.SetLineFilter(LineKinds(root), TotalsOnly(root));
    columns.AddCalcTable();
}

void TNvxReportBalanceSheet_Multiperiod::RemoveExcludedColumns(const TRptNode& root)
{
    // The parent's version is not called, because it removes BUDGETBALANCE in every case, while
    // here that column must stay when the budget is shown.
    const TRptList body = root.Child("BODYCOLUMNS").List("COLUMN");
    for (int i = body.Count() - 1; i >= 0; --i) {
        const QString alias = body.Items(i).Text("ALIASNAME");
        if (alias.contains(QLatin1String(".VARIANCE")) || alias.contains(QLatin1String(".PERCENTVARIANCE")) ||
            alias.contains(QLatin1String(".DEVIDED")) || (!ShowBudget() && alias.contains(QLatin1String(".BUDGETBALANCE"))))
            body.Delete(i);
    }
    RemovePercentOfTotalColumn(*this, root);
}

QString TNvxReportBalanceSheet_CompareBudgetMultiperiod::GetReportTitle()
{
    return FSTxt::BSMPB_TITLE.Text();
}

QString TNvxReportBalanceSheet_CompareBudgetMultiperiod::GetReportDescription()
{
    return FSTxt::BSMPB_DESC.Text();
}

// ------------------------------------------------------------------ ledger history

QString TNvxReportGLHistList::GetReportTitle()
{
    return FSTxt::GLH_TITLE.Text();
}

QString TNvxReportGLHistList::GetReportDescription()
{
    return FSTxt::GLH_DESC.Text();
}

bool TNvxReportGLHistList::HasViewRight() const
{
    return FSRptRight();
}

void TNvxReportGLHistList::DefineReport()
{
    TNvxReportGeneralLedger::DefineReport();
    const TRptNode root = Definition();
    // The date filter is part of the table's own condition and includes both end dates.
    AddRelatedTable(QStringLiteral("GLHIST"), QString(),
                    Format(QStringLiteral("AND GLHIST.TRANSDATE BETWEEN %s AND %s"), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}),
                    QString());
    // The account table is joined under the name GLHIST_GLACCOUNT, which the columns below and the
    // drill-down lines of the statement amounts use.
    AddRelatedTable(QStringLiteral("GLACCNT"), QString(), QString(),
                    QStringLiteral("INNER JOIN GLACCNT GLHIST_GLACCOUNT ON GLHIST.GLACCOUNT=GLHIST_GLACCOUNT.GLACCOUNT"));
    AddRelatedTable(QStringLiteral("GET_SOURCENO"), QString(), QString(),
                    QStringLiteral("(GLHIST.GLHISTID,GLHIST.INVOICEID,GLHIST.FASSETID,GLHIST.TRANSTYPE,GLHIST.SOURCE,GLHIST.SEQ, 1) ON "
                                   "GLHIST.GLHISTID=GET_SOURCENO.GLHISTID"));
    AddRelatedTable(QStringLiteral("GET_PROPERTYOFTIME"), QString(), QString(),
                    Format(QStringLiteral("(GLHIST.TRANSDATE, %s, %s) ON GLHIST.TRANSDATE=GET_PROPERTYOFTIME.PROPERTYDATE"),
                           {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}));
    // A column marked false is defined but not shown. That is enough for GLHIST_DEPTID.DEPTNAME,
    // which a statement split by department filters on when one of its amounts is opened.
    const struct {
        const char* Alias;
        bool Shown;
    } columns[] = {{"GLHIST.TRANSDATE", true},          {"GET_SOURCENO.SOURCETYPE", true},       {"GET_SOURCENO.SOURCENO", true},
                   {"GLHIST_GLACCOUNT.GLACCOUNT", true}, {"GLHIST_GLACCOUNT.ACCOUNTNAME", true},  {"GET_SOURCENO.NAME", false},
                   {"GLHIST_GLACCOUNT.ACCOUNTTYPE", false}, {"GLHIST.TRANSDESCRIPTION", true},    {"GET_SOURCENO.BDEBIT", true},
                   {"GET_SOURCENO.BCREDIT", true},       {"GLHIST_DEPTID.DEPTNO", false},         {"GLHIST_DEPTID.DEPTNAME", false}};
    for (const auto& c : columns)
        AddUsedColumn(QLatin1String(c.Alias), c.Shown);
    // The account's number and name are headed as the chart of accounts heads them, in the
    // program's language.
    const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
    // The titles can be set only after the loop above, because the lookup needs both columns to be
    // in the list already.
    used.Items(IndexOfUsedColumn(root, QStringLiteral("GLHIST_GLACCOUNT.GLACCOUNT"))).SetText("TITLE", ProjectResourceString::STR_ACCOUNTNO.Text());
    used.Items(IndexOfUsedColumn(root, QStringLiteral("GLHIST_GLACCOUNT.ACCOUNTNAME")))
        .SetText("TITLE", ProjectResourceString::STR_ACCOUNTNAME.Text());
    AddUsedColumnTitled(QStringLiteral("GLHIST_PROJECTID.PROJECTNO"), FSTxt::CAP_PROJECT_NO.Text(), false);
    AddUsedColumnTitled(QStringLiteral("GLHIST_PROJECTID.PROJECTNAME"), FSTxt::CAP_PROJECT_NAME.Text(), false);
    // The consolidation company of a row (none for the company's own), which a consolidated
    // statement's drill-down filters on.
    AddUsedColumnTitled(QStringLiteral("GLHIST.CONSOLIDATIONID"), FSTxt::CAP_CONSOLIDATION.Text(), false);
    // Sorting by date, then by entry id and then by sequence keeps the rows of one entry together
    // and gives equal dates a fixed order.
    for (const char* group : {"GLHIST.TRANSDATE", "GLHIST.GLHISTID", "GLHIST.SEQ"})
        AddReportGroup(QLatin1String(group), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", true);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

void TNvxReportGLHistList::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportGeneralLedger::PrepareRelatedTables(root);
    // Refuses reversed dates, which would make the BETWEEN filter match nothing and print an empty
    // list.
    CheckLedgerReportDates(root);
}

void TNvxReportGLHistList::RemoveExcludedColumns(const TRptNode& root)
{
    TNvxReportGeneralLedger::RemoveExcludedColumns(root);
    const TRptList body = root.Child("BODYCOLUMNS").List("COLUMN");
    // Emptying the list leaves the description cell without a report to open, while the other body
    // columns keep their own drill-down.
    for (int i = 0; i < body.Count(); ++i)
        if (body.Items(i).Text("ALIASNAME") == QLatin1String("GLHIST.TRANSDESCRIPTION"))
            body.Items(i).List("TAGSTRDRILLREPORT").Clear();
}

// ------------------------------------------------------------------ registration

void RegisterFinancialReports()
{
    // The query objects come first, because the report classes registered below name their
    // procedures as related tables.
    RegisterFinancialReportObjects();
    // Gives the format window a function to call for its list of layouts, so the window needs no
    // knowledge of the statement classes.
    SetStatementLayoutLister(&FSRptLayoutChoices);
    ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReportBalanceSheet_Standard>(),
                                                 &ReportClassOf<TNvxReportBalanceSheet_ParentScontro>(),
                                                 &ReportClassOf<TNvxReportProfitLoss_Standard>(),
                                                 &ReportClassOf<TNvxReportBalanceSheet_Multiperiod>(),
                                                 &ReportClassOf<TNvxReportBalanceSheet_CompareBudgetMultiperiod>(),
                                                 &ReportClassOf<TNvxReportGLHistList>()});
    // The other report groups register themselves through their own functions; a report class
    // added to this file belongs in the list above.
    RegisterFinancialSplitReports();
    RegisterLedgerBalanceLists();
    RegisterFinancialCompareReports();
    RegisterFinancialAnalysisReports();
    RegisterCashFlowReports();
    RegisterLedgerAnalysisReports();
}
