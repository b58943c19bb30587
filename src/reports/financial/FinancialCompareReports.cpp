/*
 * Builds the definitions of the comparing statements: the columns, the joined procedure tables and
 * the line filter, as data and SQL text, without computing an amount here. DefineReport lets the
 * base class fill the definition and then changes flags, dates and columns, so the base call comes
 * first. PrepareRelatedTables works on the node it is given; the statements with several amount
 * columns take out their GET_FS_BALANCE and GET_FS_CALCOF tables there and add one balance table
 * per date or range through FSRptAmountColumns. The calculation tables name those balance tables
 * by numbered aliases, so the order in which amounts are added decides what is compared with what.
 */
#include "reports/financial/FinancialCompareReports.h"

#include "core/UtilityPeriod.h"
#include "reports/financial/FinancialReportText.h"
#include "reports/financial/FinancialStatementColumns.h"
#include "reports/framework/ReportFrameworkText.h"
#include "reports/ledger/LedgerReports.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

namespace FSTxt = FinancialReportText;
using namespace fsrpt;

namespace {

// Both names carry the plain alias GET_FS_CALCOF. A calculation table under another alias, such as
// the revenue shares' GET_FS_CALCOF_R1, does not feed these columns.
const QString VarianceColumn = QStringLiteral("GET_FS_CALCOF.VARIANCE");
const QString PercentVarianceColumn = QStringLiteral("GET_FS_CALCOF.PERCENTVARIANCE");

QString FSCmpMonthTitle(int y, int m)
{
    return QStringLiteral("%1 %2").arg(GetLongMonthName(m)).arg(y);
}

// Gives an id as SQL text for a procedure argument. 7 becomes "7", while 0 and -1 both become
// "Null", so either value can stand for no choice.
QString FSCmpCostParam(int id)
{
    return id <= 0 ? QStringLiteral("Null") : QString::number(id);
}

// A ratio without a base (Null from the calculation procedure) prints nothing.
void FSCmpEmptyWithoutBase(const TRptNode& column)
{
    // The test goes into the cell's own script and refers to the column by its ALIASNAME, so the
    // column must have its alias before this is called. The line is added after the scripts
    // already there and therefore has the last word on the text.
    column.List("USERSCRIPTS").AddLine(QStringLiteral("if (%1 = Null) then TfrxMemoView(Sender).Memo.Text := '';").arg(column.Text("ALIASNAME")));
}

// A share's cell: the statement's line format, a total moved right when asked, " %" after the
// figure, and nothing when there is no base.
void FSCmpPercentCellScript(const TRptNode& column)
{
    const TRptList scripts = column.List("USERSCRIPTS");
    // The list is emptied first because PrepareRelatedTables can run again on the same definition.
    // Without it the ' %' line would stand twice and the cell would print two percent signs.
    scripts.Clear();
    // The order of the script lines matters. One memo object prints row after row, so visibility,
    // font style, frame and position are each set to their plain state before or beside the
    // condition that changes them; otherwise a total's bold font or top frame would carry over to
    // the next line. The last line inserts behind the final character: "12.50" becomes "12.50 %".
    for (const char* line : {"TfrxMemoView(Sender).Visible := True;",
                             "IF ((<ShowTotalOnParent>='0') and (FS_MAIN.NTYPE = '2')) OR (FS_MAIN.LINETYPE = 'Heading') THEN",
                             "TfrxMemoView(Sender).Visible := False;", "TfrxMemoView(Sender).FONT.STYLE := 0;",
                             "IF (FS_MAIN.NTYPE = '2') OR (FS_MAIN.LINETYPE = 'Heading') OR (FS_MAIN.LINETYPE='Total') THEN",
                             "TfrxMemoView(Sender).FONT.STYLE := fsBold;", "TfrxMemoView(Sender).Frame.Typ := 0;",
                             "IF (FS_MAIN.LINETYPE='Total') THEN", "TfrxMemoView(Sender).Frame.Typ := ftTop;",
                             "IF (FS_MAIN.LINETYPE = 'Total') AND (<ShiftRightTotalBalance> = '1') THEN BEGIN",
                             "TfrxMemoView(Sender).Left := TfrxMemoView(Sender).LeftAnchor + TfrxMemoView(Sender).Width;", "END ELSE BEGIN",
                             "TfrxMemoView(Sender).Left := TfrxMemoView(Sender).LeftAnchor;", "END;",
                             "Insert( ' %',TfrxMemoView(Sender).Memo.Text, Length(TfrxMemoView(Sender).Memo.Text)+1);"})
        scripts.AddLine(QLatin1String(line));
    // Added last on purpose: it clears the whole text, including the " %" just inserted. Placed
    // earlier, a line without a base would still print a lone percent sign.
    FSCmpEmptyWithoutBase(column);
}

// The variance and percent-variance columns, shown as the user left them.
void FSCmpVarianceColumns(FSRptAmountColumns& columns)
{
    for (const auto& [alias, width] : {std::pair{VarianceColumn, 70}, std::pair{PercentVarianceColumn, 50}}) {
        const TRptNode c = columns.AddColumn(alias, QString(), width, true);
        columns.RestoreGeneratedColumnWidth();
        c.SetFlag("VISIBLEONVIEW", columns.WasShown(alias, true));
        FSCmpEmptyWithoutBase(c);
    }
}

// Takes out of the list each column whose ALIASNAME contains the given part. Callers pass the part
// with its leading dot, so that it matches only from the start of a field name: ".BALANCE" finds
// GET_FS_BALANCE.BALANCE but not GET_FS_BALANCE.BUDGETBALANCE.
void FSCmpRemoveUsed(const TRptNode& root, const char* list, const char* part)
{
    const TRptList columns = root.Child(list).List("COLUMN");
    // Runs from the end so that a deletion does not shift the columns still to be looked at.
    for (int i = columns.Count() - 1; i >= 0; --i)
        if (columns.Items(i).Text("ALIASNAME").contains(QLatin1String(part)))
            columns.Delete(i);
}

// The budget columns of every month of the dates: at each month's end for a balance sheet, over
// each whole month for a profit and loss. No actual amount is shown.
void FSCmpBudgetMonths(TNvxReport& report, const TRptNode& root, bool balanceSheet, const QString& kinds, const QString& totalsOnly)
{
    root.SetFlag("SHIFTRIGHTTOTALBALANCE", false);
    int y = 0, m = 0, y2 = 0, m2 = 0;
    FSRptMonthSpan(root, y, m, y2, m2);
    FSRptRemoveTables(root, QStringLiteral("GET_FS_BALANCE"), false);
    FSRptAmountColumns columns(root);
    // The calculation table of the last run stands while the count of what fits is taken.
    FSRptCheckColumnCount(root, (y2 * 12 + m2) - (y * 12 + m) + 1);
    // The old calculation table goes only now, after the count above. That count includes both end
    // months: November 2023 to February 2024 is 24290 - 24287 + 1 = 4.
    FSRptRemoveTables(root, QStringLiteral("GET_FS_CALCOF"), true);
    // Year and month are compared as one number, y * 12 + m, so a span may cross a year's end.
    // After December the step sets the month to 1 and raises the year: 2023/12 is 24288 and 2024/1
    // is 24289.
    for (; y * 12 + m <= y2 * 12 + m2; m == 12 ? (m = 1, ++y) : ++m) {
        const TDateTime start = EncodeDate(y, m, 1), end = EncodeDate(y, m, DaysInAMonth(y, m));
        // A balance sheet passes Null as the start, which leaves its budget without a lower date;
        // a profit and loss passes the first of the month. The leading 1 in the last argument asks
        // for the budget amount.
        const QString alias = columns.AddTable(balanceSheet ? QStringLiteral("Null") : FSRptQuotedDate(start), balanceSheet ? end : start,
                                               end, QStringLiteral("1, Null, Null, Null"));
        columns.AddColumn(alias + QStringLiteral(".BUDGETBALANCE"), FSCmpMonthTitle(y, m), 110, false);
        columns.RestoreGeneratedColumnWidth();
        // Each month's budget is named here for the test on non-zero amounts, before SetLineFilter
        // is called once after the loop.
        columns.AddNonZero(alias + QStringLiteral(".BUDGETBALANCE"));
    }
    columns.SetLineFilter(kinds, totalsOnly);
    // There is nothing to compare in this statement, so the first month's budget is calculated
    // against the constant 1. The alias GET_FS_BALANCE_1 requires that the loop has added a month.
    columns.AddCalcTable(QStringLiteral("GET_FS_BALANCE_1.BUDGETBALANCE"), QStringLiteral("1"));
    RemovePercentOfTotalColumn(report, root);
}

void FSCmpDropActualColumns(const TRptNode& root, const char* list)
{
    FSCmpRemoveUsed(root, list, ".BALANCE");
}

} // namespace

// ------------------------------------------------------------------ compare-month balance sheet

QString TNvxReportBalanceSheet_ComparePeriod::GetReportTitle()
{
    return FSTxt::BSCP_TITLE.Text();
}

QString TNvxReportBalanceSheet_ComparePeriod::GetReportDescription()
{
    return FSTxt::BSCP_DESC.Text();
}

void TNvxReportBalanceSheet_ComparePeriod::DefineReport()
{
    TNvxReportBalanceSheet_Standard::DefineReport();
    const TRptNode root = Definition();
    root.SetFlag("OPTIONSHIFTRIGHTTOTALBALANCE", false);
    root.SetFlag("SHIFTRIGHTTOTALBALANCE", false);
    root.SetInteger("OPTIONPARAMDATE", 4);
    SetDefaultParamDates();
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Portrait);
}

// Rebuilds the amount tables from the two dates on each run. The tables of the run before are
// removed first, so that the new ones get the aliases GET_FS_BALANCE_1 and GET_FS_BALANCE_2 which
// the calculation table below names.
void TNvxReportBalanceSheet_ComparePeriod::PrepareRelatedTables(const TRptNode& root)
{
    BindStatementLayout(root);
    root.SetFlag("SHIFTRIGHTTOTALBALANCE", false);
    FSRptRemoveTables(root, QStringLiteral("GET_FS_BALANCE"), false);
    FSRptRemoveTables(root, QStringLiteral("GET_FS_CALCOF"), false);
    FSRptAmountColumns columns(root, {VarianceColumn, PercentVarianceColumn});
    // The dates keep their order: the second month's balance is compared with the first's.
    for (const char* date : {"PARAMDATE1", "PARAMDATE2"}) {
        int y = 0, m = 0, d = 0;
        DecodeDate(root.Date(date), y, m, d);
        // Only the month of each date counts: 15 February 2024 gives the balance at 29 February
        // 2024. Two dates in one month give the same balance twice.
        const TDateTime end = EncodeDate(y, m, DaysInAMonth(y, m));
        columns.Add(QStringLiteral("Null"), end, end, QStringLiteral("0, Null, Null, Null"), FSCmpMonthTitle(y, m), 0, false);
    }
    FSCmpVarianceColumns(columns);
    // The first argument is the amount looked at and the second its base, here the first month.
    // Swapping them would state the variance in percent of the second month.
    columns.AddCalcTable(QStringLiteral("GET_FS_BALANCE_2.BALANCE"), QStringLiteral("GET_FS_BALANCE_1.BALANCE"));
    columns.SetLineFilter(LineKinds(root), TotalsOnly(root));
}

// ------------------------------------------------------------------ common-sized balance sheet

QString TNvxReportBalanceSheet_CommonSized::GetReportTitle()
{
    return FSTxt::BSCS_TITLE.Text();
}

QString TNvxReportBalanceSheet_CommonSized::GetReportDescription()
{
    return FSTxt::BSCS_DESC.Text();
}

void TNvxReportBalanceSheet_CommonSized::DefineReport()
{
    // The base call must come first, because the share column looked up below is one that the base
    // definition brings along.
    TNvxReportBalanceSheet_Standard::DefineReport();
    const TRptNode root = Definition();
    // The share is the calculation procedure's, shown under its own caption.
    const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
    const TRptNode share = used.Items(IndexOfUsedColumn(root, QStringLiteral("GET_FS_CALCOF.PERCENTDEVIDED")));
    share.SetFlag("VISIBLEONVIEW", true);
    share.SetFlag("VISIBLEONMODIFY", true);
    share.SetText("TITLE", FSTxt::CAP_PERCENT_OF_TOTAL.Text());
    share.SetInteger("WIDTH", 90);
}

void TNvxReportBalanceSheet_CommonSized::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportBalanceSheet_Standard::PrepareRelatedTables(root);
    const int layout = root.Integer("FINANCIALSTATMENTID");
    // A line measures against the first Total line of its section: the total type of the nearest
    // line at or above it that carries one. Lines above the first such line have no base. The
    // layout's lines are read here; the totals themselves in the statement, with its lines.
    const QList<QVariantList> typed = FSRptRows(
        QStringLiteral("select L.Seq, L.StmtLinID, (select min(T.StmtLinID) from FStmtLin T where T.StmtID = L.StmtID and "
                       "T.LineType = 'Total' and T.TotalType = L.TotalType) from FStmtLin L where L.StmtID = ? and L.TotalType is not null "
                       "order by L.Seq desc, L.StmtLinID desc"),
        {layout}, 3);
    // Collects the WHEN branches of a CASE that maps a line to its section's Total line. Position
    // and id are joined into one key, Seq * 2147483648 + StmtLinID, which sorts by Seq and then by
    // id: Seq 3 with id 12 is 6442450956, above Seq 2 with id 900, which is 4294968196. The rows
    // arrive in descending order and a CASE takes its first match, so a line gets the nearest
    // typed line at or above it. In ascending order every line below the first typed one would get
    // the topmost section.
    QString section;
    for (const QVariantList& line : typed)
        if (line.value(2).isValid())
            section += QStringLiteral(" WHEN (CAST(FS_MAIN.SEQ AS BIGINT) * 2147483648 + FS_MAIN.STMTLINID) >= %1 THEN %2")
                           .arg(line.value(0).toLongLong() * 2147483648LL + line.value(1).toLongLong())
                           .arg(line.value(2).toString());
    // The CASE has no ELSE, so a line above all the keys' lines gets a Null id and with it no
    // total to measure against. With no branch at all the base is the plain word Null, since a
    // CASE without WHEN is not valid SQL.
    const QString base = section.isEmpty() ? QStringLiteral("Null")
                                           : QStringLiteral("(SELECT G.BALANCE FROM GET_FS_BALANCE(Null, Null, PARAMDATE1, CASE%1 END, 0, Null, "
                                                            "Null, Null) G)")
                                                 .arg(section);
    // Replaces the join set by the standard balance sheet: the line's balance stays the amount,
    // the section's total becomes its base. A balance of 50 under a total of 200 is shown as 25 %.
    if (const TRptNode calc = FSRptTableNamed(root, QStringLiteral("GET_FS_CALCOF")))
        calc.SetText("JOINFIELDS", QStringLiteral("(FS_MAIN.STMTLINID, GET_FS_BALANCE.BALANCE, %1) ON GET_FS_CALCOF.ID=FS_MAIN.STMTLINID").arg(base));
    const int share = IndexOfUsedColumn(root, QStringLiteral("GET_FS_CALCOF.PERCENTDEVIDED"));
    if (share >= 0)
        FSCmpPercentCellScript(root.Child("USEDCOLUMNS").List("COLUMN").Items(share));
}

// ------------------------------------------------------------------ multi-period profit and loss

QString TNvxReportProfitLoss_MultiPeriod::GetReportTitle()
{
    return FSTxt::PLMP_TITLE.Text();
}

QString TNvxReportProfitLoss_MultiPeriod::GetReportDescription()
{
    return FSTxt::PLMP_DESC.Text();
}

QString TNvxReportProfitLoss_MultiPeriod::DepartmentParam() const
{
    return FSCmpCostParam(DepartmentID);
}

QString TNvxReportProfitLoss_MultiPeriod::ProjectParam() const
{
    return FSCmpCostParam(ProjectID);
}

// Both ids are set back to -1 here, so a subclass that names a department or project must do so
// after calling this.
void TNvxReportProfitLoss_MultiPeriod::DefineReport()
{
    TNvxReportBalanceSheet_Multiperiod::DefineReport();
    DepartmentID = -1;
    ProjectID = -1;
    Definition().SetFlag("OPTIONSHIFTRIGHTTOTALBALANCE", false);
}

// The base may bind its own layout, so the statement id is set after it; the other order could
// leave a balance-sheet layout under a profit and loss.
void TNvxReportProfitLoss_MultiPeriod::ApplyStatementLayout(const TRptNode& root)
{
    TNvxReportBalanceSheet_Multiperiod::ApplyStatementLayout(root);
    root.SetInteger("FINANCIALSTATMENTID", FSRptEnsureDefault(false));
}

void TNvxReportProfitLoss_MultiPeriod::PrepareRelatedTables(const TRptNode& root)
{
    BindStatementLayout(root);
    root.SetFlag("SHIFTRIGHTTOTALBALANCE", false);
    int y = 0, m = 0, y2 = 0, m2 = 0;
    FSRptMonthSpan(root, y, m, y2, m2);
    FSRptRemoveTables(root, QStringLiteral("GET_FS_BALANCE"), false);
    FSRptAmountColumns columns(root);
    // The calculation table of the last run stands while the count of what fits is taken.
    FSRptCheckColumnCount(root, (y2 * 12 + m2) - (y * 12 + m) + 2);
    // The count above adds 2, one for the second end month and one for the total: January to March
    // 2024 is 2 + 2 = 4.
    FSRptRemoveTables(root, QStringLiteral("GET_FS_CALCOF"), true);
    const bool budget = ShowBudget();
    // The arguments behind the line id: the budget switch, department, project and a closing Null.
    // Department 7 without budget gives "0, 7, Null, Null".
    const QString args = QStringLiteral("%1, %2, %3, Null").arg(budget ? 1 : 0).arg(DepartmentParam(), ProjectParam());
    // Adds one range's amount. With the budget on, this makes two columns, titled as actual and
    // budget; otherwise the budget title is empty and a single column is made. The loop over the
    // totals below counts on this.
    const auto add = [&](TDateTime start, TDateTime end, const QString& title) {
        return columns.Add(FSRptQuotedDate(start), start, end, args,
                           budget ? title + QLatin1Char(' ') + FSTxt::ACTUAL.Text() : title, 110, false,
                           budget ? title + QLatin1Char(' ') + FSTxt::BUDGET.Text() : QString());
    };
    // Both ends are taken before the loop, since the loop moves y and m past the last month.
    const TDateTime first = EncodeDate(y, m, 1), last = EncodeDate(y2, m2, DaysInAMonth(y2, m2));
    for (; y * 12 + m <= y2 * 12 + m2; m == 12 ? (m = 1, ++y) : ++m)
        add(EncodeDate(y, m, 1), EncodeDate(y, m, DaysInAMonth(y, m)), FSCmpMonthTitle(y, m));
    // The total is an amount of its own over the whole span, not a sum of the month columns. It
    // must be added last, because the step below finds it by its place at the end of the list.
    add(first, last, FSTxt::TOTAL.Text());
    // The months are closed to the user's filters, the total is not. The plain total keeps the
    // shown state the user gave it; the actual and budget totals open as it was shown.
    const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
    // Visits the total's columns only. Of 8 columns these are 6 and 7 with the budget on, and 7
    // alone without it.
    for (int i = used.Count() - (budget ? 2 : 1); i < used.Count(); ++i) {
        const TRptNode total = used.Items(i);
        total.SetFlag(budget ? "ENABLED" : "VISIBLEONVIEW", columns.TotalVisible);
        if (!budget)
            total.SetFlag("ENABLED", true);
    }
    columns.SetLineFilter(LineKinds(root), TotalsOnly(root));
    columns.AddCalcTable();
    RemovePercentOfTotalColumn(*this, root);
}

QString TNvxReportProfitLoss_CompareBudgetMultiPeriod::GetReportTitle()
{
    return FSTxt::PLMPB_TITLE.Text();
}

QString TNvxReportProfitLoss_CompareBudgetMultiPeriod::GetReportDescription()
{
    return FSTxt::PLMPB_DESC.Text();
}

void TNvxReportProfitLoss_CompareBudgetMultiPeriod::SetDefaultParamDates()
{
    int y = 0, m = 0, d = 0;
    DecodeDate(::Date(), y, m, d);
    Definition().SetDate("PARAMDATE2", EncodeDate(y, m, 1));
    // January has no month before it in the same year, so it is treated apart: on 10 January 2024
    // the dates become 1 December 2023 and 1 January 2024. The first of a month is enough, as the
    // statement covers whole months.
    Definition().SetDate("PARAMDATE1", m == 1 ? EncodeDate(y - 1, 12, 1) : EncodeDate(y, m - 1, 1));
}

// ------------------------------------------------------------------ compare-period profit and loss

QString TNvxReportProfitLoss_ComparePeriod::GetReportTitle()
{
    return FSTxt::PLCP_TITLE.Text();
}

QString TNvxReportProfitLoss_ComparePeriod::GetReportDescription()
{
    return FSTxt::PLCP_DESC.Text();
}

// This and ProjectParam hide the base class's functions and do not override them, as those are not
// virtual. Code in the base class would still read DepartmentID and ProjectID;
// PrepareRelatedTables of this class reads the Compare ids.
QString TNvxReportProfitLoss_ComparePeriod::DepartmentParam() const
{
    return FSCmpCostParam(CompareDepartmentID);
}

QString TNvxReportProfitLoss_ComparePeriod::ProjectParam() const
{
    return FSCmpCostParam(CompareProjectID);
}

void TNvxReportProfitLoss_ComparePeriod::DefineReport()
{
    TNvxReportProfitLoss_MultiPeriod::DefineReport();
    CompareProjectID = -1;
    const TRptNode root = Definition();
    root.SetFlag("OPTIONSHIFTRIGHTTOTALBALANCE", false);
    root.SetInteger("OPTIONPARAMDATE", 2);
    SetDefaultParamDates();
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Portrait);
}

void TNvxReportProfitLoss_ComparePeriod::PrepareRelatedTables(const TRptNode& root)
{
    BindStatementLayout(root);
    root.SetFlag("SHIFTRIGHTTOTALBALANCE", false);
    // The first pair feeds GET_FS_BALANCE_1 and the second GET_FS_BALANCE_2. A range of a single
    // day is accepted, since only an end before its start is refused. The check comes before any
    // table is removed.
    const struct {
        const char* From;
        const char* To;
    } ranges[] = {{"PARAMDATE1", "PARAMDATE2"}, {"PARAMDATE3", "PARAMDATE4"}};
    // A range ending before it starts would print nothing for it: refused naming both dates.
    for (const auto& r : ranges)
        if (root.Date(r.To) < root.Date(r.From))
            throw Exception(Format(ReportFrameworkText::DATES_REVERSED.Text(), {DateToStr(root.Date(r.To)), DateToStr(root.Date(r.From))}));
    FSRptRemoveTables(root, QStringLiteral("GET_FS_BALANCE"), false);
    FSRptRemoveTables(root, QStringLiteral("GET_FS_CALCOF"), false);
    // Each range's share has a calculation table under its own alias, so that the two shares and
    // the variance, which uses GET_FS_CALCOF, can stand in one statement.
    const QString revenue[] = {QStringLiteral("GET_FS_CALCOF_R1"), QStringLiteral("GET_FS_CALCOF_R2")};
    FSRptAmountColumns columns(root, {VarianceColumn, PercentVarianceColumn, revenue[0] + u'.', revenue[1] + u'.'});
    const QString costs = DepartmentParam() + QStringLiteral(", ") + ProjectParam();
    const QString format = root.Text("FORMATDATE");
    const int layout = root.Integer("FINANCIALSTATMENTID");
    // The revenue total: the layout's first Total line of type 1 (none: no share).
    const QList<QVariantList> revenueLine = FSRptRows(
        QStringLiteral("select min(StmtLinID) from FStmtLin where StmtID = ? and LineType = 'Total' and TotalType = 1"), {layout}, 1);
    // min() over no rows still returns one row holding Null, so the value is tested as well as the
    // list. An empty id leads to a Null base below, and the share cells stay blank.
    const QString revenueID = revenueLine.isEmpty() || !revenueLine.first().first().isValid() ? QString() : revenueLine.first().first().toString();
    for (int k = 0; k < 2; ++k) {
        const TDateTime from = root.Date(ranges[k].From), to = root.Date(ranges[k].To);
        const QString range = FormatDateTime(format, from) + QLatin1Char(' ') + FSTxt::TO.Text() + QLatin1Char(' ') + FormatDateTime(format, to);
        // The alias given to the new balance table is read back from the column, because the
        // share's calculation table must name that same table.
        const QString alias = columns.Add(FSRptQuotedDate(from), from, to, QStringLiteral("1, %1, Null").arg(costs), range, 0, false)
                                  .Text("ALIASTABLENAME");
        // The line's share of the range's revenue: the whole statement's Total line of type 1
        // over the same dates, whatever department or project the amounts are of.
        const TRptNode share = columns.AddColumn(revenue[k] + QStringLiteral(".PERCENTDEVIDED"),
                                                 FSTxt::PERCENT_OF_REVENUE.Text() + QLatin1Char(' ') + range, 95, true);
        columns.RestoreGeneratedColumnWidth();
        share.SetFlag("VISIBLEONVIEW", columns.WasShown(revenue[k] + u'.', false));
        FSCmpPercentCellScript(share);
        // Measures the line's balance against the revenue total of the same dates: 500 against a
        // revenue of 2000 is 25 %. The inner call passes Null for department and project, so the
        // base is not narrowed when the amounts are.
        columns.AddCalcTable(alias + QStringLiteral(".BALANCE"),
                             revenueID.isEmpty() ? QStringLiteral("Null")
                                                 : QStringLiteral("(SELECT G.BALANCE FROM GET_FS_BALANCE(Null, %1, %2, %3, 0, Null, Null, Null) G)")
                                                       .arg(FSRptQuotedDate(from), FSRptQuotedDate(to), revenueID),
                             revenue[k]);
    }
    FSCmpVarianceColumns(columns);
    // Named by number, so both ranges must have been added, the first one first: the second range
    // is the amount and the first its base.
    columns.AddCalcTable(QStringLiteral("GET_FS_BALANCE_2.BALANCE"), QStringLiteral("GET_FS_BALANCE_1.BALANCE"));
    columns.SetLineFilter(LineKinds(root), TotalsOnly(root));
}

// ------------------------------------------------------------------ budget statements

QString TNvxReportBalanceSheet_BudgetMultiPeriod::GetReportTitle()
{
    return FSTxt::BSBP_TITLE.Text();
}

QString TNvxReportBalanceSheet_BudgetMultiPeriod::GetReportDescription()
{
    return FSTxt::BSBP_DESC.Text();
}

QString TNvxReportProfitLoss_BudgetMultiPeriod::GetReportTitle()
{
    return FSTxt::PLBP_TITLE.Text();
}

QString TNvxReportProfitLoss_BudgetMultiPeriod::GetReportDescription()
{
    return FSTxt::PLBP_DESC.Text();
}

// Shared by both budget statements. Members of Base are reached through this-> or Base::, because
// Base depends on the template parameter and a plain name would not be looked up in it.
template <class Base, bool BalanceSheet>
void TNvxReportBudgetMonths<Base, BalanceSheet>::DefineReport()
{
    Base::DefineReport();
    this->Definition().SetFlag("OPTIONSHIFTRIGHTTOTALBALANCE", false);
    FSCmpDropActualColumns(this->Definition(), "USEDCOLUMNS");
}

template <class Base, bool BalanceSheet>
void TNvxReportBudgetMonths<Base, BalanceSheet>::PrepareRelatedTables(const TRptNode& root)
{
    this->BindStatementLayout(root);
    FSCmpBudgetMonths(*this, root, BalanceSheet, Base::LineKinds(root), Base::TotalsOnly(root));
}

// PrepareRelatedTables adds only budget columns; this clears the actual amounts from the body
// columns too, in place of the base class's own removal.
template <class Base, bool BalanceSheet>
void TNvxReportBudgetMonths<Base, BalanceSheet>::RemoveExcludedColumns(const TRptNode& root)
{
    FSCmpDropActualColumns(root, "BODYCOLUMNS");
}

// The template's members are defined in this source file, so they are instantiated here for the
// two bases in use. A budget statement on another base needs its own line, or it will not link.
template class TNvxReportBudgetMonths<TNvxReportBalanceSheet_Multiperiod, true>;
template class TNvxReportBudgetMonths<TNvxReportProfitLoss_MultiPeriod, false>;

QString TNvxReportBalanceSheet_CompareBudget::GetReportTitle()
{
    return FSTxt::BSCB_TITLE.Text();
}

QString TNvxReportBalanceSheet_CompareBudget::GetReportDescription()
{
    return FSTxt::BSCB_DESC.Text();
}

void TNvxReportBalanceSheet_CompareBudget::DefineReport()
{
    TNvxReportBalanceSheet_Standard::DefineReport();
    const TRptNode root = Definition();
    root.SetFlag("OPTIONSHIFTRIGHTTOTALBALANCE", false);
    root.SetFlag("SHIFTRIGHTTOTALBALANCE", false);
    AddUsedColumn(QStringLiteral("GET_FS_BALANCE.BUDGETBALANCE"), true);
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    // Rewrites the joins the standard balance sheet has defined. The 1 after the line id asks
    // GET_FS_BALANCE for the budget as well, and GET_FS_CALCOF takes the balance as amount and the
    // budget as base, which makes the variance one against the budget.
    for (int i = 0; i < tables.Count(); ++i) {
        const TRptNode t = tables.Items(i);
        if (t.Text("TABLENAME").contains(QLatin1String("GET_FS_BALANCE")))
            t.SetText("JOINFIELDS", Format(QStringLiteral("(FS_MAIN.GLACCOUNT, Null, %s, FS_MAIN.STMTLINID, 1, Null, Null, Null) ON "
                                                          "GET_FS_BALANCE.STMTLINID=FS_MAIN.STMTLINID"),
                                           {QStringLiteral("PARAMDATE1")}));
        else if (t.Text("TABLENAME").contains(QLatin1String("GET_FS_CALCOF")))
            t.SetText("JOINFIELDS", QStringLiteral("(FS_MAIN.STMTLINID, GET_FS_BALANCE.BALANCE, GET_FS_BALANCE.BUDGETBALANCE) ON "
                                                   "GET_FS_CALCOF.ID=FS_MAIN.STMTLINID"));
    }
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Portrait);
    AddUsedColumn(VarianceColumn, true).SetInteger("WIDTH", 70);
    const TRptNode percent = AddUsedColumn(PercentVarianceColumn, true);
    percent.SetInteger("WIDTH", 50);
    FSCmpEmptyWithoutBase(percent);
}

void TNvxReportBalanceSheet_CompareBudget::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportBalanceSheet_Standard::PrepareRelatedTables(root);
    root.SetFlag("SHIFTRIGHTTOTALBALANCE", false);
    // A line stays when its actual or its budget amount is not 0.
    const QString zero = root.Flag("INCLUDEZEROBALANCE") ? QString()
                                                         : QStringLiteral("AND ((GET_FS_BALANCE.BALANCE <> 0) OR (GET_FS_BALANCE.BUDGETBALANCE <> 0) OR "
                                                                          "(FS_MAIN.GLACCOUNT IS NULL))");
    // Replaces the filter the base has just set. A line with an actual of 0 and a budget of 300
    // stays, one with 0 in both goes, and a line without an account stays whatever its amounts.
    if (const TRptNode main = FSRptTableNamed(root, QStringLiteral("FS_MAIN")))
        main.SetText("FIXEDFILTER", Format(FSMainFilter, {LineKinds(root), TotalsOnly(root), zero}));
}

// Two calls are needed because of the leading dot: ".DEVIDED" does not match a name ending in
// ".PERCENTDEVIDED".
void TNvxReportBalanceSheet_CompareBudget::RemoveExcludedColumns(const TRptNode& root)
{
    FSCmpRemoveUsed(root, "BODYCOLUMNS", ".PERCENTDEVIDED");
    FSCmpRemoveUsed(root, "BODYCOLUMNS", ".DEVIDED");
    RemovePercentOfTotalColumn(*this, root);
}

QString TNvxReportProfitLoss_CompareBudget::GetReportTitle()
{
    return FSTxt::PLCB_TITLE.Text();
}

QString TNvxReportProfitLoss_CompareBudget::GetReportDescription()
{
    return FSTxt::PLCB_DESC.Text();
}

void TNvxReportProfitLoss_CompareBudget::DefineReport()
{
    TNvxReportBalanceSheet_CompareBudget::DefineReport();
    const TRptNode root = Definition();
    root.SetFlag("OPTIONSHIFTRIGHTTOTALBALANCE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
    SetDefaultParamDates();
    // The base joined the balances with Null as the start, up to PARAMDATE1. A profit and loss
    // needs both ends, so that join is replaced after the base call; the calculation join is kept
    // as it is.
    if (const TRptNode t = FSRptTableNamed(root, QStringLiteral("GET_FS_BALANCE")))
        t.SetText("JOINFIELDS", Format(QStringLiteral("(FS_MAIN.GLACCOUNT, %s, %s, FS_MAIN.STMTLINID, 1, Null, Null, Null) ON "
                                                      "GET_FS_BALANCE.STMTLINID=FS_MAIN.STMTLINID"),
                                       {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}));
}

void TNvxReportProfitLoss_CompareBudget::PrepareRelatedTables(const TRptNode& root)
{
    // Dates in the wrong order would give nothing at all: refused with both dates named.
    CheckLedgerReportDates(root);
    // Runs after the date check, so a refused pair of dates leaves the tables and filter as they
    // were.
    TNvxReportBalanceSheet_CompareBudget::PrepareRelatedTables(root);
}

void TNvxReportProfitLoss_CompareBudget::ApplyStatementLayout(const TRptNode& root)
{
    TNvxReportBalanceSheet_CompareBudget::ApplyStatementLayout(root);
    root.SetInteger("FINANCIALSTATMENTID", FSRptEnsureDefault(false));
}

// ------------------------------------------------------------------ registration

void RegisterFinancialCompareReports()
{
    // A new report class must be added to this list to be registered. TNvxReportBudgetMonths is
    // left out, as it is only the base of the two budget statements that are listed.
    ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReportBalanceSheet_ComparePeriod>(),
                                                 &ReportClassOf<TNvxReportBalanceSheet_CommonSized>(),
                                                 &ReportClassOf<TNvxReportProfitLoss_MultiPeriod>(),
                                                 &ReportClassOf<TNvxReportProfitLoss_CompareBudgetMultiPeriod>(),
                                                 &ReportClassOf<TNvxReportProfitLoss_ComparePeriod>(),
                                                 &ReportClassOf<TNvxReportBalanceSheet_BudgetMultiPeriod>(),
                                                 &ReportClassOf<TNvxReportProfitLoss_BudgetMultiPeriod>(),
                                                 &ReportClassOf<TNvxReportBalanceSheet_CompareBudget>(),
                                                 &ReportClassOf<TNvxReportProfitLoss_CompareBudget>()});
}
