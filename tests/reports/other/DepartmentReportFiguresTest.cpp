// The figures of the department reports on a company whose departments form a tree of three
// levels, with budgets saved through the budget module, vouchers posted with departments over two
// years and an opening balance entered through the department's window: every printed figure
// equals a plain computation over the ledger and the budgets, per account and department, per
// parent subtree and per budget type, and both options change the rows as they say.
#include "DepartmentReportsFixture.h"

#include "reports/other/DepartmentReports.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "support/QStringPrint.h"

#include <QtTest/QTest>

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>
#include <algorithm>
#include <map>

using namespace otherreporttest;
using namespace otherreporttest::depttree;
using testsupport::ReportRowCells;

namespace {

// The departments without sub-departments in the fixture's tree; the tests compute figures for
// these and add them up for the parents. One number holds an apostrophe, so the reports must cope
// with a quote in their data, while the tests' own statements select by id.
const char* const Leaves[] = {"OPS-JUAL-JKT", "OPS-JUAL-O'B", "OPS-GDG", "UMUM"};

// Turns a printed department number into the fixture's id, because the ledger and budget queries
// select by DEPTID while the reports print numbers. A number outside the table gives 0.
int DeptID(const QString& number)
{
    static const std::pair<const char*, int> ids[] = {{"OPS", Ops},         {"OPS-JUAL", Sales},  {"OPS-JUAL-JKT", Jakarta},
                                                      {"OPS-JUAL-O'B", Odd}, {"OPS-GDG", Warehouse}, {"UMUM", General}};
    for (const auto& [no, id] : ids)
        if (number == QLatin1String(no))
            return id;
    return 0;
}

// 100 * difference / budget in ten-thousandths, halves away from zero; 0 for a zero budget.
Currency PlainPercent(Currency diff, Currency budget)
{
    if (budget.Raw() == 0)
        return Currency();
    // Raw values are ten-thousandths, so the ratio times 100 for percent and times 10,000 for the
    // scale gives the factor 1,000,000. For 1.00 of 3.00 that is 10,000 * 1,000,000 / 30,000 =
    // 333,333, or 33.3333. The product needs 128 bits, as 64 would overflow from a difference of
    // about 922 million.
    const __int128 num = __int128(diff.Raw()) * 1000000;
    const __int128 den = budget.Raw();
    // The sign is taken before both numbers become magnitudes, so the rounding below works on
    // positive values and treats gains and shortfalls alike.
    const bool negative = (num < 0) != (den < 0);
    const __int128 a = num < 0 ? -num : num;
    const __int128 b = den < 0 ? -den : den;
    // Adds half a divisor before the integer division: for a = 5 and b = 2 it is (10 + 2) / 4 = 3,
    // so 2.5 becomes 3 and, with the sign put back, -2.5 becomes -3.
    const __int128 q = (2 * a + b) / (2 * b);
    return Currency::FromRaw(std::int64_t(negative ? -q : q));
}

bool IsAmountCell(const QString& c)
{
    // The two decimals are required, so account numbers such as 4101, dates and labels don't pass
    // for amounts. FooterAfter and the footer counts depend on that.
    static const QRegularExpression amount(QStringLiteral("^-?[0-9,]+\\.[0-9]{2}$"));
    return amount.match(c).hasMatch();
}

// The rows of one group: from the row holding the opening cell up to the row holding the total
// cell and the three balance lines after it.
QList<QStringList> Block(const QStringList& printed, const QString& opening, const QString& total)
{
    QList<QStringList> rows;
    bool in = false;
    // -1 means the total row has not been met; from 0 on it counts the rows taken after it. If the
    // total never comes, the block runs to the end of the print, and if the opening cell never
    // comes it is empty.
    int after = -1;
    for (const QString& r : printed) {
        const QStringList cells = ReportRowCells(r);
        // Whole cells are compared, so a block opened with OPS does not start at a row of
        // OPS-JUAL.
        if (!in && cells.contains(opening))
            in = true;
        if (!in)
            continue;
        rows << cells;
        // Checked before the total is looked for, so the total row itself is not counted. The
        // three rows after it take the counter to 1, 2 and 3, which leaves the total at size() -
        // 4, where the tests read it.
        if (after >= 0 && ++after == 3)
            break;
        if (cells.contains(total))
            after = 0;
    }
    return rows;
}

// The first row after the last row that holds the cell whose cells are two amounts only: the
// group footer of a department in the account history.
QStringList FooterAfter(const QList<QStringList>& rows, const QString& cell)
{
    // A department's number stands on its ledger lines too, so the search for the footer starts
    // after the last of them. Without such a row, last stays -1, the second loop does not run and
    // the result is empty.
    int last = -1;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].contains(cell))
            last = i;
    for (int i = last + 1; last >= 0 && i < rows.size(); ++i)
        if (rows[i].size() == 2 && IsAmountCell(rows[i][0]) && IsAmountCell(rows[i][1]))
            return rows[i];
    return {};
}

// The value after the label of a balance line.
QString BalanceLine(const QList<QStringList>& rows, const char* label)
{
    for (const QStringList& r : rows) {
        // Takes the first row with the label, so a caller whose block holds several groups must
        // pass just the rows of the one it means. The fallback text can't equal a printed amount,
        // so a missing line fails the comparison.
        const int at = int(r.indexOf(QLatin1String(label)));
        if (at >= 0 && at + 1 < r.size())
            return r[at + 1];
    }
    return QStringLiteral("<none>");
}

// A transaction of the test's own on the company, with a statement in it.
struct OwnTransaction {
    // The transaction is started before the statement is attached to it, so a test can run its SQL
    // at once. What it does stays apart from the fixture's own transactions until the test rolls
    // it back.
    explicit OwnTransaction(TIBDatabase* db)
    {
        T.SetDefaultDatabase(db);
        T.StartTransaction();
        Q.SetDatabase(db);
        Q.SetTransaction(&T);
    }
    // Declared before the statement, so that it is destroyed after it: the statement does not
    // outlive the transaction it points to.
    TIBTransaction T;
    TIBSQL Q;
};

} // namespace

// Adds sums per department over all accounts to the fixture's sums per account. They are read
// straight from GLHIST, so the expected figures do not pass through the reports' own sources.
class DepartmentReportFiguresTest : public DepartmentCompanyTest {
protected:
    static QString Month(int year, int month) { return QString::number(year * 12 + month); }
    // The department's lines of all accounts in the range.
    Currency PlainDeptSum(int dept, const char* sign, TDateTime from, TDateTime to)
    {
        // The sign chooses the side: "+" sums the positive amounts, "-" sums the negative ones
        // with their sign turned, so a line of -111,111.11 gives a credit of 111,111.11. Both end
        // dates are included.
        return Sum(QStringLiteral("select sum(%1BASEAMOUNT) from GLHIST where DEPTID = %2 and BASEAMOUNT %3 0 and TRANSDATE between '%4' and '%5'")
                       .arg(QLatin1String(sign[0] == '-' ? "-" : ""))
                       .arg(dept)
                       .arg(QLatin1String(sign[0] == '-' ? "<" : ">"))
                       .arg(SqlDate(from), SqlDate(to)));
    }
    Currency PlainDeptOpening(int dept, TDateTime before)
    {
        // Strictly before the date, as PlainDeptSum includes its first day: together they count
        // each ledger line up to the end date once, and opening + debit - credit is the ending
        // balance. The sum is signed and reaches back over the year end.
        return Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where DEPTID = %1 and TRANSDATE < '%2'").arg(dept).arg(SqlDate(before)));
    }
};

TEST_F(DepartmentReportFiguresTest, TheAccountHistoryTotalsEachDepartmentAndAccountAndBalancesEachAccount)
{
    const TDateTime from = D(2026, 3, 1), to = D(2026, 11, 30);
    for (const bool parents : {false, true}) {
        SCOPED_TRACE(parents ? "parents shown" : "no parents");
        std::unique_ptr<TNvxReport> r = Report<TNvxReportDepartAccountHist>(from, to);
        // The option is set on the definition before printing, since Printed builds the statement
        // and the rows from it.
        r->Definition().SetFlag("SHOWPARENT", parents);
        const QStringList printed = Printed(*r);
        for (const char* account : {"4101", "5101", "6201"}) {
            SCOPED_TRACE(account);
            const QList<QStringList> block = Block(printed, QLatin1String(account), QStringLiteral("Total dari ") + QLatin1String(account));
            ASSERT_FALSE(block.isEmpty()) << printed.join(u'\n').toStdString();
            Currency debit, credit;
            for (const char* dept : Leaves) {
                // Debit and credit are computed per department and also added up for the account's
                // total, so the same plain figures check both levels of the report.
                const Currency d = PlainDebit(account, DeptID(QString::fromUtf8(dept)), from, to);
                const Currency c = PlainCredit(account, DeptID(QString::fromUtf8(dept)), from, to);
                debit += d;
                credit += c;
                // A department without movement on the account has no group to look for, so no
                // footer is asked of it.
                if (d == Currency() && c == Currency())
                    continue;
                EXPECT_EQ(FooterAfter(block, QString::fromUtf8(dept)), (QStringList{Money(d), Money(c)})) << dept;
            }
            // Four rows from the end: the total, then the three balance lines. If the block is
            // shorter, value() gives an empty row and the comparison fails instead of reading
            // outside the list.
            const QStringList total = block.value(block.size() - 4);
            EXPECT_EQ(total.mid(total.size() - 2), (QStringList{Money(debit), Money(credit)}));
            // The opening comes from its own query and not from the printed rows, so a wrong
            // opening is not hidden by an ending balance that merely agrees with it.
            const Currency opening = PlainAccountOpening(account, from);
            EXPECT_EQ(BalanceLine(block, "Begining Balance"), Money(opening));
            EXPECT_EQ(BalanceLine(block, "NetChange"), Money(debit - credit));
            EXPECT_EQ(BalanceLine(block, "Ending Balance"), Money(opening + debit - credit));
            // With parents the tree's parents print before their sub-departments.
            const QString joined = printed.join(u'\n');
            // The separators on both sides make this the parent's own cell; without them the
            // numbers of its sales offices, which begin with the same text, would match as well.
            EXPECT_EQ(joined.contains(QStringLiteral(";OPS-JUAL;")), parents);
        }
        // The option reaches the statement in two places: row kind 1 joins the filter, and the
        // last argument of the source becomes 1 instead of 0. Both are checked, as either one
        // alone would leave the other half of the option untested.
        EXPECT_EQ(LastSql.contains(QStringLiteral("VIEW_HISTACCDEPT.NTYPE IN (0,2,1)")), parents) << LastSql.toStdString();
        EXPECT_TRUE(LastSql.contains(parents ? QStringLiteral(":PARAMDATE2, 1)") : QStringLiteral(":PARAMDATE2, 0)"))) << LastSql.toStdString();
        // Ledger lines before the period never print.
        EXPECT_FALSE(printed.join(u'\n').contains(QStringLiteral("10 Jan 2026")));
        // The department number's cell is bold for a parent and indented by its level only with parents.
        r->PrepareRelatedTables(r->Definition());
        // The position is checked before it is used as an index, so a column missing from the
        // definition ends the test with a message instead of reading past the list.
        const int at = TNvxReport::IndexOfUsedColumn(r->Definition(), QStringLiteral("VIEW_HISTACCDEPT.DEPTNO"));
        ASSERT_GE(at, 0);
        const QStringList scripts = r->Definition().Child("USEDCOLUMNS").List("COLUMN")[at].List("USERSCRIPTS").Lines();
        EXPECT_EQ(scripts.join(u'\n').contains(QStringLiteral("fsBold")), parents);
        EXPECT_EQ(scripts.join(u'\n').contains(QStringLiteral("VIEW_HISTACCDEPT.INDENTLEVEL * 10")), parents);
    }
}

TEST_F(DepartmentReportFiguresTest, AParentsClosingRowTotalsItsSubtreeAndLinesOnAParentPrintWithTheirOwnTotal)
{
    // Revenue booked on the sales department and on the top department themselves, besides the
    // sales offices' lines below them.
    DeptVoucher(QStringLiteral("JV-PAR"), D(2026, 4, 5),
                {{"1101", "111111.11", 0}, {"4101", "-111111.11", Sales}, {"1101", "2222.22", 0}, {"4101", "-2222.22", Ops}});
    // The range holds the voucher of 5 April, and the expected sums are read after it was posted,
    // so they include its lines.
    const TDateTime from = D(2026, 3, 1), to = D(2026, 5, 31);
    // Given one department it is that department's own credit; given a parent with those below it,
    // the credit of the subtree.
    const auto credit = [&](std::initializer_list<int> depts) {
        Currency c;
        for (int d : depts)
            c += PlainCredit("4101", d, from, to);
        return c;
    };
    // Rows of exactly two amounts are the unlabelled group footers. The account's total and the
    // balance lines carry a label, so they stay out and the counts below are exact.
    const auto footers = [](const QList<QStringList>& block) {
        QList<QStringList> rows;
        for (const QStringList& r : block)
            if (r.size() == 2 && IsAmountCell(r[0]) && IsAmountCell(r[1]))
                rows << r;
        return rows;
    };
    // The minus turns the credit balance positive. It equals the credit column as long as the
    // account has no debit in these months, which the zero debit expected beside it states. Lines
    // without a department are left out.
    const Currency all = Sum(QStringLiteral("select -sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '4101' and DEPTID is not null and TRANSDATE between "
                                            "'%1' and '%2'")
                                 .arg(SqlDate(from), SqlDate(to)));
    for (const bool parents : {false, true}) {
        SCOPED_TRACE(parents ? "parents shown" : "no parents");
        std::unique_ptr<TNvxReport> r = Report<TNvxReportDepartAccountHist>(from, to);
        r->Definition().SetFlag("SHOWPARENT", parents);
        const QStringList printed = Printed(*r);
        const QList<QStringList> block = Block(printed, QStringLiteral("4101"), QStringLiteral("Total dari 4101"));
        ASSERT_FALSE(block.isEmpty()) << printed.join(u'\n').toStdString();
        // A line on a parent prints with its amount and its department's own total.
        for (const auto& [no, dept] : {std::pair{"OPS", Ops}, std::pair{"OPS-JUAL", Sales}}) {
            // The number, the voucher and the amount must stand in the same row. The voucher is
            // the parent's one revenue line here, so its amount equals the department's own
            // credit: 111,111.11 for the sales department and 2,222.22 for the top one.
            bool line = false;
            for (const QStringList& row : block)
                line = line || (row.contains(QLatin1String(no)) && row.contains(QStringLiteral("JV-PAR")) && row.contains(Money(credit({dept}))));
            EXPECT_TRUE(line) << no << "\n" << printed.join(u'\n').toStdString();
            EXPECT_EQ(FooterAfter(block, QLatin1String(no)), (QStringList{Money(Currency()), Money(credit({dept}))})) << no;
        }
        const QList<QStringList> sums = footers(block);
        // The account's total adds every line once.
        const QStringList total = block.value(block.size() - 4);
        // Holds with and without parents: the subtree rows repeat amounts of the lines below them,
        // and adding those in would make the account's total too large.
        EXPECT_EQ(total.mid(total.size() - 2), (QStringList{Money(Currency()), Money(all)}));
        EXPECT_EQ(BalanceLine(block, "NetChange"), Money(-all));
        if (!parents) {
            // One total per department: the two parents, the two sales offices.
            EXPECT_EQ(sums.size(), 4) << printed.join(u'\n').toStdString();
            continue;
        }
        // Each parent opens once in bold; its closing row totals its subtree, itself included:
        // the sales department's after its offices, then the top department's.
        for (const char* no : {"OPS", "OPS-JUAL"})
            EXPECT_EQ(std::count_if(block.begin(), block.end(), [no](const QStringList& row) { return row == QStringList{QLatin1String(no)}; }), 1) << no;
        // Four own totals and two closing rows. The count is asserted because the next lines index
        // the fifth and sixth entry.
        ASSERT_EQ(sums.size(), 6) << printed.join(u'\n').toStdString();
        EXPECT_EQ(sums[4], (QStringList{Money(Currency()), Money(credit({Sales, Jakarta, Odd}))}));
        EXPECT_EQ(sums[5], (QStringList{Money(Currency()), Money(credit({Ops, Sales, Jakarta, Odd, Warehouse}))}));
        // The top department's subtree equals the whole account, since the departments with
        // revenue on 4101 in these months all lie below it.
        EXPECT_EQ(sums[5][1], Money(all));
    }
}

TEST_F(DepartmentReportFiguresTest, TheZeroBalanceOptionKeepsOrDropsLinesWithoutAmount)
{
    // A ledger line of nothing on the general department (a zero-cost line), and its partner.
    ExecCommit(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, "
                              "PRIMEAMOUNT, TRANSDESCRIPTION, DEPTID) values (990001, 1, '6201', 2026, 4, 'GL', 'JV', '2026-04-04', 0, 0, "
                              "'Tanpa nilai', 600)"));
    // The line's description serves as its marker in the print. Its amount of zero is neither
    // above nor below zero, so it enters neither the debit nor the credit side and shows just
    // through its row.
    for (const bool zero : {false, true}) {
        SCOPED_TRACE(zero ? "zero balances" : "no zero balances");
        std::unique_ptr<TNvxReport> history = Report<TNvxReportDepartAccountHist>(D(2026, 3, 1), D(2026, 11, 30));
        history->Definition().SetFlag("INCLUDEZEROBALANCE", zero);
        EXPECT_EQ(Printed(*history).join(u'\n').contains(QStringLiteral("Tanpa nilai")), zero);
        std::unique_ptr<TNvxReport> depts = Report<TNvxReportDepartmentHist>(D(2026, 3, 1), D(2026, 11, 30));
        depts->Definition().SetFlag("INCLUDEZEROBALANCE", zero);
        EXPECT_EQ(Printed(*depts).join(u'\n').contains(QStringLiteral("Tanpa nilai")), zero);
        // Both restrictions stay in the one filter.
        EXPECT_TRUE(LastSql.contains(QStringLiteral("PARENT_DEPARTMENT.NTYPE IN (0,2)"))) << LastSql.toStdString();
        EXPECT_EQ(LastSql.contains(QStringLiteral("HIST_TXDEPT.DEBIT <> 0")), !zero) << LastSql.toStdString();
    }
}

TEST_F(DepartmentReportFiguresTest, TheDepartmentHistoryTotalsAndBalancesEachDepartment)
{
    // The range crosses the year end, so the opening comes from before December 2025 and the
    // movement from two ledger years; a balance restarted in January would show as a difference.
    const TDateTime from = D(2025, 12, 1), to = D(2026, 6, 30);
    for (const bool parents : {false, true}) {
        SCOPED_TRACE(parents ? "parents shown" : "no parents");
        std::unique_ptr<TNvxReport> r = Report<TNvxReportDepartmentHist>(from, to);
        r->Definition().SetFlag("SHOWPARENT", parents);
        const QStringList printed = Printed(*r);
        for (const char* dept : Leaves) {
            SCOPED_TRACE(dept);
            const QString no = QString::fromUtf8(dept);
            const int id = DeptID(no);
            const QList<QStringList> block = Block(printed, no, QStringLiteral("Total dari ") + no);
            ASSERT_FALSE(block.isEmpty()) << printed.join(u'\n').toStdString();
            // Sums over all accounts of the department, unlike the account history, which splits
            // them by account.
            const Currency debit = PlainDeptSum(id, "+", from, to), credit = PlainDeptSum(id, "-", from, to);
            const QStringList total = block.value(block.size() - 4);
            EXPECT_EQ(total.mid(total.size() - 2), (QStringList{Money(debit), Money(credit)}));
            const Currency opening = PlainDeptOpening(id, from);
            EXPECT_EQ(BalanceLine(block, "Begining Balance"), Money(opening));
            EXPECT_EQ(BalanceLine(block, "NetChange"), Money(debit - credit));
            EXPECT_EQ(BalanceLine(block, "Ending Balance"), Money(opening + debit - credit));
        }
        const QString joined = printed.join(u'\n');
        // The parents' headers print before their sub-departments only with the option.
        EXPECT_EQ(joined.contains(QStringLiteral(";OPS-JUAL;")), parents) << joined.toStdString();
        // The first place of the parent's cell must come before the first office's number, which
        // shows that the header stands above its sub-departments.
        if (parents)
            EXPECT_LT(joined.indexOf(QStringLiteral(";OPS-JUAL;")), joined.indexOf(QStringLiteral("OPS-JUAL-JKT")));
    }
}

TEST_F(DepartmentReportFiguresTest, TheDepartmentHistorysParentClosingRowTotalsAndBalancesItsSubtree)
{
    // Revenue booked on the sales department and on the top department themselves.
    DeptVoucher(QStringLiteral("JV-PAR"), D(2026, 4, 5),
                {{"1101", "111111.11", 0}, {"4101", "-111111.11", Sales}, {"1101", "2222.22", 0}, {"4101", "-2222.22", Ops}});
    const TDateTime from = D(2026, 3, 1), to = D(2026, 5, 31);
    std::unique_ptr<TNvxReport> r = Report<TNvxReportDepartmentHist>(from, to);
    r->Definition().SetFlag("SHOWPARENT", true);
    const QStringList printed = Printed(*r);
    // For each parent: the ids whose lines its closing row must add up, itself included, and its
    // own voucher line as printed. OPS also takes in the sales department's whole subtree, so
    // nested parents are covered.
    const struct {
        const char* no;
        std::initializer_list<int> subtree;
        const char* ownLine;
    } parents[] = {{"OPS-JUAL", {Sales, Jakarta, Odd}, "111,111.11"}, {"OPS", {Ops, Sales, Jakarta, Odd, Warehouse}, "2,222.22"}};
    for (const auto& p : parents) {
        SCOPED_TRACE(p.no);
        const QString no = QLatin1String(p.no);
        const QList<QStringList> block = Block(printed, no, QStringLiteral("Total dari ") + no);
        ASSERT_FALSE(block.isEmpty()) << printed.join(u'\n').toStdString();
        Currency debit, credit, opening;
        // Opening, debit and credit are added over the same departments, so the balance equation
        // holds for the subtree as it does for a single department.
        for (const int dept : p.subtree) {
            debit += PlainDeptSum(dept, "+", from, to);
            credit += PlainDeptSum(dept, "-", from, to);
            opening += PlainDeptOpening(dept, from);
        }
        // The parent's own line prints once, under its opening row.
        EXPECT_EQ(std::count_if(block.begin(), block.end(),
                                [&](const QStringList& row) { return row.contains(QStringLiteral("JV-PAR")) && row.contains(QLatin1String(p.ownLine)); }),
                  1)
            << printed.join(u'\n').toStdString();
        // The parent's closing footer: its total and the three balance lines after it.
        const QList<QStringList> footer = block.mid(block.size() - 4);
        // The last four rows are the parent's own footer. The block of OPS also holds the closing
        // rows of the departments inside it, and BalanceLine on the whole block would return the
        // first of their values.
        const QStringList total = footer.value(0);
        EXPECT_EQ(total.mid(total.size() - 2), (QStringList{Money(debit), Money(credit)}));
        EXPECT_EQ(BalanceLine(footer, "Begining Balance"), Money(opening));
        EXPECT_EQ(BalanceLine(footer, "NetChange"), Money(debit - credit));
        EXPECT_EQ(BalanceLine(footer, "Ending Balance"), Money(opening + debit - credit));
    }
}

TEST_F(DepartmentReportFiguresTest, TheBudgetAnalysisComparesBudgetAndActualPerAccountDepartmentAndSubtree)
{
    // March to May 2026: the year to date runs from January.
    std::unique_ptr<TNvxReport> r = Report<TNvxReportDeptBudgetAnalysis>(D(2026, 3, 1), D(2026, 5, 1));
    const QStringList printed = Printed(*r);
    // Months are numbered year * 12 + month, so March 2026 is 24,315 and May 24,317, and December
    // 2025 at 24,312 is directly followed by January 2026 at 24,313. A range of months is then a
    // plain interval, even over a year end.
    const int from = 2026 * 12 + 3, to = 2026 * 12 + 5, yearFrom = 2026 * 12 + 1;
    // Amounts already signed for profit: revenue positive, cost and expense negative. They can
    // therefore be added up through the tree without looking at the accounts again.
    struct Weighted {
        Currency Actual, Budget, ActualYtd, BudgetYtd;
    };
    std::map<QString, Weighted> byDept;
    for (const char* dept : Leaves) {
        const QString no = QString::fromUtf8(dept);
        const int id = DeptID(no);
        const QList<QStringList> block = Block(printed, no, QStringLiteral("Total dari ") + no);
        for (const auto& [account, revenue] : {std::pair{"4101", true}, std::pair{"4401", true}, std::pair{"5101", false}, std::pair{"6201", false}}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(no, QLatin1String(account)).toStdString());
            const Currency budget = PlainBudget(id, account, from, to), budgetYtd = PlainBudget(id, account, yearFrom, to);
            const Currency actual = PlainActual(id, account, from, to, revenue), actualYtd = PlainActual(id, account, yearFrom, to, revenue);
            // The report lists an account for a department just when it has a budget row in the
            // year. The count comes back as a Currency, hence the comparison with a zero Currency.
            // An unbudgeted account must have no row, and its actual stays out of the footers too.
            const bool listed = Sum(QStringLiteral("select count(*) from DEPARTMENTBUDGET where DEPTID = %1 and GLACCOUNT = '%2' and GLYEAR = 2026")
                                        .arg(id)
                                        .arg(QLatin1String(account))) != Currency();
            QStringList row;
            for (const QStringList& cells : block)
                if (cells.value(0) == QLatin1String(account))
                    row = cells;
            if (!listed) {
                EXPECT_TRUE(row.isEmpty()) << row.join(u'|').toStdString();
                continue;
            }
            // After the two leading cells come actual, budget, difference and percentage for the
            // months, then the same four for the year to date. With 120 against a budget of 100
            // they are 120, 100, 20 and 20 percent; a zero budget gives 0 percent.
            EXPECT_EQ(row.mid(2), (QStringList{Money(actual), Money(budget), Money(actual - budget), Money(PlainPercent(actual - budget, budget)),
                                               Money(actualYtd), Money(budgetYtd), Money(actualYtd - budgetYtd),
                                               Money(PlainPercent(actualYtd - budgetYtd, budgetYtd))}))
                << block.size();
            Weighted& w = byDept[no];
            // Revenue enters the department's profit, cost and expense leave it.
            const auto signed_ = [revenue](Currency c) { return revenue ? c : Currency() - c; };
            w.Actual += signed_(actual);
            w.Budget += signed_(budget);
            w.ActualYtd += signed_(actualYtd);
            w.BudgetYtd += signed_(budgetYtd);
        }
    }
    const auto footer = [&](const QString& no) {
        for (const QString& row : printed) {
            const QStringList cells = ReportRowCells(row);
            if (cells.value(0) == QStringLiteral("Total dari ") + no)
                return cells.mid(1);
        }
        return QStringList();
    };
    // The percentage is worked out from the summed amounts, not summed itself: differences of 10
    // and 0 on budgets of 100 each are 10 and 0 percent, but together 10 of 200, or 5 percent.
    const auto expected = [](const Weighted& w) {
        return QStringList{Money(w.Actual),    Money(w.Budget),    Money(w.Actual - w.Budget),       Money(PlainPercent(w.Actual - w.Budget, w.Budget)),
                           Money(w.ActualYtd), Money(w.BudgetYtd), Money(w.ActualYtd - w.BudgetYtd), Money(PlainPercent(w.ActualYtd - w.BudgetYtd, w.BudgetYtd))};
    };
    const auto add = [](std::initializer_list<Weighted> parts) {
        Weighted t;
        for (const Weighted& p : parts) {
            t.Actual += p.Actual;
            t.Budget += p.Budget;
            t.ActualYtd += p.ActualYtd;
            t.BudgetYtd += p.BudgetYtd;
        }
        return t;
    };
    for (const char* dept : Leaves)
        EXPECT_EQ(footer(QString::fromUtf8(dept)), expected(byDept[QString::fromUtf8(dept)])) << dept;
    // A parent's closing footer totals its whole subtree, weighted by the rows' factors.
    const Weighted sales = add({byDept[QStringLiteral("OPS-JUAL-JKT")], byDept[QStringLiteral("OPS-JUAL-O'B")]});
    EXPECT_EQ(footer(QStringLiteral("OPS-JUAL")), expected(sales));
    // The sales subtree goes in as one part beside the warehouse, so each office counts once; the
    // general department stands outside this tree.
    EXPECT_EQ(footer(QStringLiteral("OPS")), expected(add({sales, byDept[QStringLiteral("OPS-GDG")]})));
    EXPECT_TRUE(LastSql.contains(QStringLiteral("PARENT_DEPARTMENT.NTYPE IN (0,2,1)")));

    // Without parents the tree's parents and their closing footers are gone; one row-kind condition.
    r->Definition().SetFlag("SHOWPARENT", false);
    const QString flat = Printed(*r).join(u'\n');
    // The separator after the number keeps the offices' own footers, which go on with a dash
    // there, from matching.
    EXPECT_FALSE(flat.contains(QStringLiteral("Total dari OPS-JUAL;"))) << flat.toStdString();
    EXPECT_FALSE(flat.contains(QStringLiteral(";OPS;")));
    EXPECT_EQ(LastSql.count(QStringLiteral("PARENT_DEPARTMENT.NTYPE IN")), 1) << LastSql.toStdString();
    EXPECT_TRUE(LastSql.contains(QStringLiteral("PARENT_DEPARTMENT.NTYPE IN (0,2))")));
}

TEST_F(DepartmentReportFiguresTest, TheBudgetDetailAndSummaryTotalEachTypeDepartmentAndSubtree)
{
    const int from = 2026 * 12 + 11, to = 2026 * 12 + 12, yearFrom = 2026 * 12 + 1;
    std::unique_ptr<TNvxReport> summary = Report<TNvxReportDeptBudgetSum>(D(2026, 11, 1), D(2026, 12, 1));
    const QStringList sumPrinted = Printed(*summary);
    std::unique_ptr<TNvxReport> detail = Report<TNvxReportDeptBudgetDet>(D(2026, 11, 1), D(2026, 12, 1));
    const QStringList detPrinted = Printed(*detail);
    // One department's budget by type, with the profit derived from the three. Cells() gives them
    // in the order of the summary's last four columns.
    struct Budget {
        Currency Revenue, Cost, Expense;
        Currency Profit() const { return Revenue - Cost - Expense; }
        QStringList Cells() const { return {Money(Revenue), Money(Cost), Money(Expense), Money(Profit())}; }
    };
    std::map<QString, Budget> byDept;
    for (const char* dept : Leaves) {
        const QString no = QString::fromUtf8(dept);
        const int id = DeptID(no);
        Budget b;
        b.Revenue = PlainBudget(id, "4101", from, to) + PlainBudget(id, "4401", from, to);
        b.Cost = PlainBudget(id, "5101", from, to);
        b.Expense = PlainBudget(id, "6201", from, to);
        byDept[no] = b;
        const QStringList row = RowWith(sumPrinted, no);
        EXPECT_EQ(row.mid(row.size() - 4), b.Cells()) << dept;
        // The detail: each account's budget of the months and of the year, the department's
        // footer weighted into its profit.
        const QList<QStringList> block = Block(detPrinted, no, QStringLiteral("Total dari ") + no);
        for (const char* account : {"4101", "5101", "6201"}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(no, QLatin1String(account)).toStdString());
            QStringList cells;
            for (const QStringList& c : block)
                if (cells.isEmpty() && c.value(0) == QLatin1String(account))
                    cells = c;
            const Currency months = PlainBudget(id, account, from, to);
            // Without a budget in either range there is nothing to compare, so no row is asked
            // for. If just the year to date has a budget, the row is still expected, with zero for
            // the months.
            if (months == Currency() && PlainBudget(id, account, yearFrom, to) == Currency())
                continue;
            EXPECT_EQ(cells.mid(cells.size() - 2), (QStringList{Money(months), Money(PlainBudget(id, account, yearFrom, to))}));
        }
        QStringList footer;
        for (const QStringList& c : block)
            if (c.value(0) == QStringLiteral("Total dari ") + no)
                footer = c;
        // The footer's second-last cell is the profit for the months, the last one the year to
        // date. It includes revenue account 4401, which the loop above does not check by itself.
        EXPECT_EQ(footer.value(footer.size() - 2), Money(b.Profit())) << dept;
    }
    // The summary's parents close with the sums of their subtrees.
    const auto total = [&](std::initializer_list<const char*> depts) {
        Budget t;
        for (const char* d : depts) {
            const Budget& b = byDept[QString::fromUtf8(d)];
            t.Revenue += b.Revenue;
            t.Cost += b.Cost;
            t.Expense += b.Expense;
        }
        return t.Cells();
    };
    const QStringList sales = RowWith(sumPrinted, QStringLiteral("Total dari OPS-JUAL"));
    EXPECT_EQ(sales.mid(sales.size() - 4), total({"OPS-JUAL-JKT", "OPS-JUAL-O'B"}));
    const QStringList ops = RowWith(sumPrinted, QStringLiteral("Total dari OPS"));
    EXPECT_EQ(ops.mid(ops.size() - 4), total({"OPS-JUAL-JKT", "OPS-JUAL-O'B", "OPS-GDG"}));
    // The detail's budget-type footer of the Jakarta office's revenue is the plain sum of its
    // rows; the parent's closing footer the profit of its subtree.
    const QStringList salesDetail = RowWith(detPrinted, QStringLiteral("Total dari OPS-JUAL"));
    const Budget& jkt = byDept[QStringLiteral("OPS-JUAL-JKT")];
    const Budget& odd = byDept[QStringLiteral("OPS-JUAL-O'B")];
    EXPECT_EQ(salesDetail.value(salesDetail.size() - 2), Money(jkt.Profit() + odd.Profit()));
    const QList<QStringList> jakarta = Block(detPrinted, QStringLiteral("OPS-JUAL-JKT"), QStringLiteral("Total dari OPS-JUAL-JKT"));
    bool revenueFooter = false;
    // This footer carries no label, so it is recognised by its shape and its value: two cells, the
    // first being both revenue accounts together.
    for (const QStringList& c : jakarta)
        revenueFooter = revenueFooter || (c.size() == 2 && c[0] == Money(jkt.Revenue));
    EXPECT_TRUE(revenueFooter);
    // The show-parent option narrows the budget source's rows; the department table keeps its filter.
    summary->Definition().SetFlag("SHOWPARENT", false);
    // Printed again for its statement alone: the detail was the last report to run, so LastSql
    // would otherwise still be the detail's.
    Printed(*summary);
    EXPECT_TRUE(LastSql.contains(QStringLiteral("AND (PARENT_DEPARTMENT.NTYPE IN (0,2,1))")));
    EXPECT_TRUE(LastSql.contains(QStringLiteral("AND (PARENT_DEPARTMENT.NTYPE IN (0,2))")));
}

TEST_F(DepartmentReportFiguresTest, ADepartmentThatGotASubDepartmentAfterItsBudgetCountsItsOwnBudgetOnceInItsSubtree)
{
    // The general department, budgeted as a department of its own, gets a sub-department.
    ExecCommit(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, SUBDEPTID, INDENTLEVEL, PARENTDEPTID, SUSPENDED) "
                              "values (601, 'UMUM-A', 'Umum A', 1, 600, 1, 600, 0)"));
    const int from = 2026 * 12 + 3, to = 2026 * 12 + 5;
    // The budget stays on the general department itself, as its new sub-department has none. The
    // parent's closing row must equal it once; counting it both as the department and as part of
    // its subtree would double the figures.
    const auto budget = [&](const char* account, int first) { return PlainBudget(General, account, first, to); };
    const Currency revenue = budget("4101", from) + budget("4401", from), cost = budget("5101", from), expense = budget("6201", from);
    const Currency ytd = budget("4101", 2026 * 12 + 1) + budget("4401", 2026 * 12 + 1) - budget("5101", 2026 * 12 + 1) - budget("6201", 2026 * 12 + 1);
    std::unique_ptr<TNvxReport> summary = Report<TNvxReportDeptBudgetSum>(D(2026, 3, 1), D(2026, 5, 31));
    const QStringList sums = RowWith(Printed(*summary), QStringLiteral("Total dari UMUM"));
    EXPECT_EQ(sums.mid(sums.size() - 4), (QStringList{Money(revenue), Money(cost), Money(expense), Money(revenue - cost - expense)}));
    std::unique_ptr<TNvxReport> detail = Report<TNvxReportDeptBudgetDet>(D(2026, 3, 1), D(2026, 5, 31));
    const QStringList weighted = RowWith(Printed(*detail), QStringLiteral("Total dari UMUM"));
    EXPECT_EQ(weighted.mid(weighted.size() - 2), (QStringList{Money(revenue - cost - expense), Money(ytd)}));
}

TEST_F(DepartmentReportFiguresTest, TheOpeningBalanceListsEachDepartmentsOpeningJournal)
{
    std::unique_ptr<TNvxReport> r = Report<TNvxReportDepartmentOB>(D(2026, 1, 1), D(2026, 1, 1));
    const QStringList printed = Printed(*r);
    // The lines without a department of the department's journal, as its window shows them.
    const QStringList expected = Rows(QStringLiteral("select d.GLACCOUNT, d.GLAMOUNT from JVDET d join DEPTPROJECTOB o on o.JVID = d.JVID where "
                                                     "o.DEPTID = %1 and d.DEPTID is null order by d.GLACCOUNT")
                                          .arg(Jakarta));
    // Fixes the number of lines first, so that an empty journal can't let the loop below pass
    // without checking anything.
    ASSERT_EQ(expected.size(), 2);
    for (const QString& line : expected) {
        // Rows joins the columns with a colon: the account, then the amount. The amount is parsed
        // and formatted again, so that it is compared in the report's form.
        const QStringList parts = line.split(u':');
        const QStringList row = RowWith(printed, parts[0]);
        EXPECT_EQ(row.value(row.size() - 1), Money(Amount(parts[1]))) << printed.join(u'\n').toStdString();
    }
    EXPECT_EQ(RowWith(printed, QStringLiteral("OPS-JUAL-JKT")).value(2), QStringLiteral("01 Jan 2025"));
}

TEST_F(DepartmentReportFiguresTest, ALaterStatementOfTheSameTransactionSeesTheLedgerAsItIsThen)
{
    // The account history's source keeps each account's opening value for the lines of one
    // statement: a line posted meanwhile in the same transaction counts in the next statement.
    OwnTransaction own(Db.get());
    TIBTransaction& t = own.T;
    TIBSQL& q = own.Q;
    // The source gives the account's opening value on each of its lines in the period, and max()
    // reduces them to one figure. The fixed dates match the opening computed below.
    const QString opening = QStringLiteral(
        "select max(v.ACCOBVALUE) from GLHIST g left join VIEW_HISTACCDEPT(g.GLHISTID, g.SEQ, '2026-03-01', '2026-11-30', 0) v on v.GLHISTID = "
        "g.GLHISTID and v.SEQ = g.SEQ where g.GLACCOUNT = '4101' and g.DEPTID is not null and g.TRANSDATE between '2026-03-01' and '2026-11-30'");
    const auto read = [&] { return SelectCurrency(q, opening); };
    const Currency before = read();
    EXPECT_EQ(before, PlainAccountOpening("4101", D(2026, 3, 1)));
    // Dated June 2025, before the period, so it changes the opening but adds no line to the
    // period. It is not committed, so just this transaction can see it.
    ExecSQLValues(q, QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, "
                                    "PRIMEAMOUNT, DEPTID) values (990002, 1, '4101', 2025, 6, 'GL', 'JV', '2025-06-06', -12345, -12345, %1)")
                         .arg(Jakarta));
    // Lets a few milliseconds pass, so that the next statement does not start at the same moment
    // as the one before.
    QTest::qWait(5);
    // The new line is a credit, stored as -12,345, so the opening drops by that amount. An opening
    // kept from the first statement would still be the old one.
    EXPECT_EQ(read(), before - Amount("12345"));
    t.Rollback();
}

TEST_F(DepartmentReportFiguresTest, TheParentsRowsOfTheAccountHistoryAreTheSameWhenTheTransactionsContextIsFull)
{
    // Each account opens each parent once, with the period's first line of the account in the
    // parent's subtree; the source keeps those first lines in the transaction's context, and a
    // full context leaves each line to look for an earlier one itself.
    DeptVoucher(QStringLiteral("JV-PAR"), D(2026, 4, 5),
                {{"1101", "111111.11", 0}, {"4101", "-111111.11", Sales}, {"1101", "2222.22", 0}, {"6201", "-2222.22", Ops}});
    // Selects the parents' rows alone, with the key of the ledger line that carries them, so the
    // comparison also shows a row attached to another line. The fixed order makes the two lists
    // comparable.
    const QString sql = QStringLiteral(
        "select v.GLACCOUNT, v.DEPTNO_INDENT, v.GLHISTID, v.SEQ from GLHIST g left join VIEW_HISTACCDEPT(g.GLHISTID, g.SEQ, '2026-03-01', "
        "'2026-11-30', 1) v on v.GLHISTID = g.GLHISTID and v.SEQ = g.SEQ where g.DEPTID is not null and g.TRANSDATE between '2026-03-01' and "
        "'2026-11-30' and v.NTYPE = 1 order by 1, 2");
    const auto rows = [&](bool fill) {
        OwnTransaction own(Db.get());
        TIBSQL& q = own.Q;
        // Must run before the query and in the same transaction, whose context it fills. The first
        // refused entry ends the loop through its handler, so reaching the limit is not an error;
        // 1,100 is just where the attempts stop.
        if (fill)
            ExecSQLValues(q, QStringLiteral("execute block as declare i integer = 0; begin while (i < 1100) do begin "
                                            "begin rdb$set_context('USER_TRANSACTION', 'FILL_' || i, 'x'); when any do i = 1100; end "
                                            "i = i + 1; end end"));
        QStringList r;
        ExecSQLValues(q, sql);
        for (; !q.Eof(); q.Next())
            r << QStringLiteral("%1|%2|%3|%4").arg(q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString(), q.Fields(3).AsString());
        q.Close();
        // Each run has its own transaction and gives it up at the end, so the second starts
        // without the first lines kept by the first.
        own.T.Rollback();
        return r;
    };
    const QStringList kept = rows(false);
    // An opening and a closing row for every account with lines in each parent's subtree.
    const auto accounts = [&](const QString& subtree) {
        const Currency n = Sum(QStringLiteral("select count(distinct GLACCOUNT) from GLHIST where DEPTID in (%1) and TRANSDATE between "
                                              "'2026-03-01' and '2026-11-30'")
                                   .arg(subtree));
        // The count arrives as a Currency in ten-thousandths: three accounts have the raw value
        // 30,000, which divided by 10,000 is 3 again.
        return int(n.Raw() / Currency::FromRaw(10000).Raw());
    };
    const QString salesTree = QStringLiteral("%1,%2,%3").arg(Sales).arg(Jakarta).arg(Odd);
    const QString opsTree = salesTree + QStringLiteral(",%1,%2").arg(Ops).arg(Warehouse);
    // An account with lines just in the Jakarta office lies in both subtrees and so gives four
    // rows, an opening and a closing one for each parent. The voucher's 6201 line on the top
    // department counts for that parent alone.
    EXPECT_EQ(kept.size(), 2 * (accounts(salesTree) + accounts(opsTree)))
        << kept.join(u'\n').toStdString();
    EXPECT_EQ(rows(true), kept);
}
