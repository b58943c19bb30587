// What the balance sheet and the profit and loss print on the company's default layouts and on a
// layout of one line per account, compared with plain sums over GLHIST written here: each type
// line, account and total; total assets equal liabilities and equities with the year's earning;
// net income is revenue less costs and expenses; month columns sum to the total column; the
// department and project columns with "Unclassified" sum to the undivided statement; the share
// of total assets of each line.
#include "FinancialReportsFixture.h"

#include "support/QStringPrint.h"

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "reports/financial/CustomFSUnit.h"
#include "core/UtilityPeriod.h"
#include "reports/financial/FinancialReports.h"
#include "rtl/SysUtils.h"

#include <gtest/gtest.h>

using namespace financialreporttest;

namespace {

// Ledger sums are positive for debits. A line of the credit side passes -1 to print positive:
// -910000.5 comes out as 910000.5.
Currency Signed(int sign, Currency c)
{
    return sign > 0 ? c : -c;
}

// The expected side of the comparisons. The helpers read names, types and sums straight from the
// tables, while the printed side comes from the fixture's Report, Printed and Figures, so a fault
// in the report does not reach both.
class StatementFiguresTest : public FinancialReportsTest {
protected:
    // The accounts with a name, by number, with their type.
    QList<QPair<QString, int>> NamedAccounts(const QString& types)
    {
        // Each row arrives as one text such as "1110|7" and is cut at the bar. Accounts without a
        // name are left out because the printed rows are found by name.
        QList<QPair<QString, int>> accounts;
        for (const QString& r : Rows(QStringLiteral("select GLACCOUNT || '|' || ACCOUNTTYPE from GLACCNT where ACCOUNTNAME is not null "
                                                    "and ACCOUNTTYPE in (%1) order by GLACCOUNT")
                                         .arg(types))) {
            const QStringList p = r.split(u'|');
            accounts.append({p[0], p[1].toInt()});
        }
        return accounts;
    }
    QString NameOf(const QString& account)
    {
        // The number goes into the query as it is, so it has to be a plain account number. An
        // unknown one gives an empty name.
        return Rows(QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = '%1'").arg(account)).value(0);
    }
    // The occurrence of an account's row among lines of the same text: the last one.
    static QStringList LastFigure(const QList<QPair<QString, QStringList>>& figures, const QString& text)
    {
        // Later matches overwrite earlier ones, which picks the account when a type line of the
        // same name stands above it. Text that is not found gives an empty list, which differs
        // from any expected amount.
        QStringList found;
        for (const auto& f : figures)
            if (f.first == text)
                found = f.second;
        return found;
    }
    // The split picks the columns: 0 the whole range, 1 days, 2 weeks, 3 months, 4 quarters, 5
    // years, 6 departments, 7 projects. The chosen names go into SPLITDEPTLIST for projects as
    // well as for departments.
    std::unique_ptr<TNvxReport> ProfitLoss(TDateTime from, TDateTime to, int split, const QStringList& chosen = {})
    {
        auto p = Report<TNvxReportProfitLoss_Standard>(from, to);
        p->Definition().SetInteger("SPLITAMOUNT", split);
        for (const QString& c : chosen)
            p->Definition().List("SPLITDEPTLIST").AddDeptName(c);
        return p;
    }
    // The profit-and-loss lines of the default layout and their debit-positive account types
    // with the sign they print in.
    struct PLLine {
        const char* Text;
        // Account types separated by commas, in the form RawTypes takes.
        const char* Types;
        // 1 for lines of costs, -1 for revenue and for results.
        int Sign;
    };
    static std::vector<PLLine> PLLines()
    {
        // A result is the negated sum of its types. With revenue of -100 and costs of 60 in the
        // ledger the sum is -40, and the line prints 40. The same rule serves gross profit,
        // operating profit and net income, each over a longer list of types.
        return {{"PENDAPATAN USAHA", "17", -1},       {"Jumlah PENDAPATAN USAHA", "17", -1}, {"Harga Pokok Penjualan", "18", 1},
                {"LABA KOTOR", "17,18", -1},          {"Beban Usaha", "19", 1},              {"LABA USAHA", "17,18,19", -1},
                {"Pendapatan Lain-lain", "21", -1},   {"Beban Lain-lain", "20", 1},
                {"Jumlah Pendapatan dan Beban Lain", "20,21", -1}, {"LABA/RUGI BERSIH (Sebelum Pajak)", "17,18,19,20,21", -1}};
    }
};

} // namespace

TEST_F(StatementFiguresTest, TheBalanceSheetPrintsEachLineAndAccountAsTheLedgerSumsAndBalances)
{
    // Two dates, so that a sheet ignoring its date could not match both sums.
    for (const TDateTime asOf : {D(2026, 2, 28), D(2026, 3, 31)}) {
        auto r = Report<TNvxReportBalanceSheet_Standard>(asOf, asOf);
        // Accounts of balance 0 must print too, as the loop over the named accounts below expects
        // a row with 0.00 for them rather than none.
        r->Definition().SetFlag("INCLUDEZEROBALANCE", true);
        const auto figures = Figures(Printed(*r));
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
        // Each printed line with the types it adds up. The year's earning is the sum of the
        // profit-and-loss types 17 to 21, and it enters total equities, which is what makes the
        // two sides meet.
        const struct {
            const char* Text;
            const char* Types;
            int Sign;
        } lines[] = {{"Kas dan Bank", "7", 1},
                     {"Jumlah Kas dan Bank", "7", 1},
                     {"Piutang Usaha", "8", 1},
                     {"Aktiva Lancar Lainnya", "10", 1},
                     {"Jumlah AKTIVA LANCAR", "7,8,9,10", 1},
                     {"Jumlah AKTIVA TETAP", "11,12", 1},
                     {"Aktiva Lainnya", "6", 1},
                     {"Jumlah AKTIVA LAINNYA", "6", 1},
                     {"Jumlah AKTIVA", "6,7,8,9,10,11,12", 1},
                     {"Hutang Usaha", "13", -1},
                     {"Jumlah Kewajiban Lancar", "13,14", -1},
                     {"Jumlah KEWAJIBAN", "13,14,15", -1},
                     {"EKUITAS", "16", -1},
                     {"Laba Tahun Berjalan", "17,18,19,20,21", -1},
                     {"Jumlah EKUITAS", "16,17,18,19,20,21", -1},
                     {"Jumlah KEWAJIBAN dan EKUITAS", "13,14,15,16,17,18,19,20,21", -1}};
        for (const auto& l : lines) {
            // A default start date takes in all earlier postings, since a balance runs from the
            // beginning of the ledger. Liabilities and equities are credits and are turned to
            // print positive.
            const Currency expected = l.Sign > 0 ? RawTypes(QLatin1String(l.Types), TDateTime(), asOf)
                                                 : -RawTypes(QLatin1String(l.Types), TDateTime(), asOf);
            // Compared with a list of one amount, so a second figure on the line would fail as
            // well.
            EXPECT_EQ(Figure(figures, QLatin1String(l.Text)), QStringList{Money(expected)}) << l.Text;
        }
        // Every account with its sub-accounts, on its type's side.
        for (const auto& [account, type] : NamedAccounts(QStringLiteral("6,7,8,9,10,11,12,13,14,15,16")))
            EXPECT_EQ(LastFigure(figures, NameOf(account)), QStringList{Money(AccountBalance(account, asOf))}) << account.toStdString();
        // Guards the equality below, which two empty sides would also satisfy.
        const Currency assets = RawTypes(QStringLiteral("6,7,8,9,10,11,12"), TDateTime(), asOf);
        EXPECT_NE(assets, Currency());
        EXPECT_EQ(Figure(figures, QStringLiteral("Jumlah AKTIVA")), Figure(figures, QStringLiteral("Jumlah KEWAJIBAN dan EKUITAS")))
            << "total assets equal liabilities and equities with the year's earning";
    }
}

TEST_F(StatementFiguresTest, AStatementOfOneLinePerAccountBalancesWithTheOtherAssets)
{
    const int layout = UserLayout();
    auto r = Report<TNvxReportBalanceSheet_Standard>(D(2026, 3, 31), D(2026, 3, 31));
    // Names the layout to print in place of the default one. The key is spelled this way in the
    // definition and has to be matched letter by letter.
    r->Definition().SetInteger("FINANCIALSTATMENTID", layout);
    const auto figures = Figures(Printed(*r));
    const Currency assets = RawTypes(QStringLiteral("6,7,8,9,10,11,12"), TDateTime(), D(2026, 3, 31));
    EXPECT_EQ(Figure(figures, QStringLiteral("Jumlah AKTIVA")), QStringList{Money(assets)});
    // Account 1700 alone makes up the other assets here, so the total of the group is that
    // account's balance.
    EXPECT_EQ(Figure(figures, QStringLiteral("Jumlah AKTIVA LAINNYA")), QStringList{Money(AccountBalance(QStringLiteral("1700"), D(2026, 3, 31)))});
    EXPECT_EQ(Figure(figures, QStringLiteral("Jumlah KEWAJIBAN dan EKUITAS")), QStringList{Money(assets)});
    // A parent prints as a heading, its sub-accounts and a total of them.
    EXPECT_EQ(Figure(figures, QStringLiteral("Jumlah Kas dan Bank")), QStringList{Money(AccountBalance(QStringLiteral("1100"), D(2026, 3, 31)))});
    // Accounts from both sides of the sheet; AccountBalance gives each on the side it prints on,
    // so no sign is applied here.
    for (const char* leaf : {"1110", "1120", "1510", "1520", "2100", "2200", "2300"})
        EXPECT_EQ(Figure(figures, NameOf(QLatin1String(leaf))), QStringList{Money(AccountBalance(QLatin1String(leaf), D(2026, 3, 31)))}) << leaf;
}

// A clerk's layout whose lines name parent accounts, one alone and one as a range of itself: each
// line and the total adding both stand for the parents with their sub-accounts, as a parent
// account's row does.
TEST_F(StatementFiguresTest, ALineNamingAParentAccountAndTheTotalAddingItCountItsSubAccounts)
{
    for (const char* sql :
         {"insert into FSTMT (STMTID, STMTTITLE, FORMATINDEX, ISDEFAULT, COLUMNFORMAT) values (900, 'Neraca Induk', 6, 0, 'Neraca: Standar')",
          "insert into FSTMTLIN (STMTLINID, STMTID, SEQ, LINENO, LINEHEADING, LINETYPE) values (9001, 900, 1, 1, 'Kas Induk', 'Detail')",
          "insert into FSTMTLAC (STMTLINID, SEQ, ACCOUNTFROM) values (9001, 1, '1100')",
          "insert into FSTMTLIN (STMTLINID, STMTID, SEQ, LINENO, LINEHEADING, LINETYPE) values (9002, 900, 2, 1, 'Aktiva Lain Induk', 'Detail')",
          "insert into FSTMTLAC (STMTLINID, SEQ, ACCOUNTFROM, ACCOUNTTO) values (9002, 1, '1500', '1500')",
          "insert into FSTMTLIN (STMTLINID, STMTID, SEQ, LINENO, LINEHEADING, LINETYPE, TOTALTYPE) values (9003, 900, 3, 1, 'Jumlah Induk', "
          "'Total', 1)",
          "insert into FSTMTLTO (STMTLINID, TOTALLINESEQ, SEQENTERED) values (9001, 9003, 1)",
          "insert into FSTMTLTO (STMTLINID, TOTALLINESEQ, SEQENTERED) values (9002, 9003, 2)"})
        ExecCommit(QLatin1String(sql));
    const TDateTime asOf = D(2026, 3, 31);
    auto r = Report<TNvxReportBalanceSheet_Standard>(asOf, asOf);
    r->Definition().SetInteger("FINANCIALSTATMENTID", 900);
    const auto figures = Figures(Printed(*r));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    const Currency cash = AccountBalance(QStringLiteral("1100"), asOf), other = AccountBalance(QStringLiteral("1500"), asOf);
    // Both balances have to differ from 0, or a total that left one of them out would go
    // unnoticed.
    ASSERT_NE(cash, Currency());
    ASSERT_NE(other, Currency());
    EXPECT_EQ(Figure(figures, QStringLiteral("Kas Induk")), QStringList{Money(cash)});
    EXPECT_EQ(Figure(figures, QStringLiteral("Aktiva Lain Induk")), QStringList{Money(other)});
    EXPECT_EQ(Figure(figures, QStringLiteral("Jumlah Induk")), QStringList{Money(cash + other)});
}

TEST_F(StatementFiguresTest, TheProfitAndLossPrintsEachLineAndNetIncomeIsRevenueLessCostsAndExpenses)
{
    // A profit and loss takes the movements between the two dates, not the balances since the
    // beginning as the balance sheet does.
    const TDateTime from = D(2026, 3, 1), to = D(2026, 3, 31);
    auto p = ProfitLoss(from, to, 0);
    p->Definition().SetFlag("INCLUDEZEROBALANCE", true);
    const auto figures = Figures(Printed(*p));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    for (const PLLine& l : PLLines()) {
        // The expected text is formed by Money from the raw sum, so both the amount and its
        // printed form are compared.
        EXPECT_EQ(Figure(figures, QLatin1String(l.Text)), QStringList{Money(Signed(l.Sign, RawTypes(QLatin1String(l.Types), from, to)))}) << l.Text;
    }
    for (const auto& [account, type] : NamedAccounts(QStringLiteral("17,18,19,20,21")))
        EXPECT_EQ(LastFigure(figures, NameOf(account)), QStringList{Money(AccountMovement(account, from, to))}) << account.toStdString();
    // Net income reached a second way: types 17 and 21 turned positive, less 18, 19 and 20. With
    // -100 and 60 in the ledger this gives 100 - 60 = 40, the same as the negated sum of all five
    // types in PLLines.
    const Currency revenue = -RawTypes(QStringLiteral("17,21"), from, to);
    const Currency costs = RawTypes(QStringLiteral("18,19,20"), from, to);
    EXPECT_NE(revenue, Currency());
    EXPECT_EQ(Figure(figures, QStringLiteral("LABA/RUGI BERSIH (Sebelum Pajak)")), QStringList{Money(revenue - costs)});
}

TEST_F(StatementFiguresTest, MonthColumnsSumToTheTotalColumnAndKeepTheWidthsTheUserGave)
{
    // The range cuts into its first and last month, so the outer columns must hold 15 to 28
    // February and 1 to 10 April, not the full months.
    const TDateTime from = D(2026, 2, 15), to = D(2026, 4, 10);
    auto p = ProfitLoss(from, to, 3);
    p->Definition().SetFlag("INCLUDEZEROBALANCE", true);
    const QStringList rows = Printed(*p);
    const auto figures = Figures(rows);
    const QList<QPair<TDateTime, TDateTime>> months{{from, D(2026, 2, 28)}, {D(2026, 3, 1), D(2026, 3, 31)}, {D(2026, 4, 1), to}};
    // The third printed row holds the column titles. A cut month shows its days, a full one its
    // name and year alone.
    EXPECT_EQ(Cells(rows.value(2)), (QStringList{QStringLiteral("Keterangan"), QStringLiteral("15-28 Feb 2026"), QStringLiteral("Mar 2026"),
                                                 QStringLiteral("1-10 Apr 2026"), QStringLiteral("Total")}));
    for (const PLLine& l : PLLines()) {
        QStringList expected;
        Currency sum;
        for (const auto& m : months) {
            const Currency v = Signed(l.Sign, RawTypes(QLatin1String(l.Types), m.first, m.second));
            sum += v;
            expected << Money(v);
        }
        // The three periods must cover the range without gap or overlap; otherwise the total
        // expected below would not be the statement's own.
        EXPECT_EQ(sum, Signed(l.Sign, RawTypes(QLatin1String(l.Types), from, to)));
        expected << Money(sum);
        EXPECT_EQ(Figure(figures, QLatin1String(l.Text)), expected) << l.Text;
    }

    // The user widens the second month and hides the total; the next run keeps both.
    p->PrepareRelatedTables(p->Definition());
    const TRptList used = p->Definition().Child("USEDCOLUMNS").List("COLUMN");
    // The three months take the numbers 1 to 3, so the second month is GET_FS_BALANCE_2 and the
    // total column is GET_FS_BALANCE_4.
    const int second = TNvxReport::IndexOfUsedColumn(p->Definition(), QStringLiteral("GET_FS_BALANCE_2.BALANCE"));
    const int total = TNvxReport::IndexOfUsedColumn(p->Definition(), QStringLiteral("GET_FS_BALANCE_4.BALANCE"));
    ASSERT_GE(second, 0);
    ASSERT_GE(total, 0);
    used.Items(second).SetInteger("WIDTH", 200);
    used.Items(total).SetFlag("VISIBLEONVIEW", false);
    p->PrepareRelatedTables(p->Definition());
    // The position is looked up again instead of reusing the earlier index, because the columns
    // may stand elsewhere after being rebuilt.
    EXPECT_EQ(used.Items(TNvxReport::IndexOfUsedColumn(p->Definition(), QStringLiteral("GET_FS_BALANCE_2.BALANCE"))).Integer("WIDTH"), 200);
    EXPECT_FALSE(used.Items(TNvxReport::IndexOfUsedColumn(p->Definition(), QStringLiteral("GET_FS_BALANCE_4.BALANCE"))).Flag("VISIBLEONVIEW"));
    // The definition has been prepared three times by now, once while printing and twice here, so
    // tables added without removing the old ones would raise the count.
    EXPECT_EQ(p->Definition().Child("RELATEDTABLES").List("TABLE").Count(), 9) << "no table piles up over two runs";
}

TEST_F(StatementFiguresTest, DepartmentAndProjectColumnsWithUnclassifiedSumToTheUndividedStatement)
{
    const TDateTime from = D(2026, 1, 1), to = D(2026, 4, 30);
    const struct {
        int Split;
        QStringList Names;
        // Runs parallel to Names: the id at a position gives the expected amounts of the column at
        // that position. An id of 0 stands for postings without a department or project.
        QList<int> Ids;
        bool Projects;
    } splits[] = {{6, {QStringLiteral("Kantor Pusat"), QStringLiteral("Cabang Bandung"), QStringLiteral("Tidak Terklasifikasi")}, {5, SecondDept, 0}, false},
                  {7, {QStringLiteral("Gedung O'Neil"), QStringLiteral("Tidak Terklasifikasi")}, {Project, 0}, true}};
    for (const auto& s : splits) {
        auto p = ProfitLoss(from, to, s.Split, s.Names);
        p->Definition().SetFlag("INCLUDEZEROBALANCE", true);
        const QStringList rows = Printed(*p);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
        // The titles are exactly the chosen names in their order; unlike the splits by period,
        // these splits add no total column.
        EXPECT_EQ(Cells(rows.value(2)), QStringList{QStringLiteral("Keterangan")} + s.Names);
        const auto figures = Figures(rows);
        for (const PLLine& l : PLLines()) {
            QStringList expected;
            Currency sum;
            for (int id : s.Ids) {
                // The id goes either to the department or to the project argument, and the other
                // gets -1, which leaves it unrestricted.
                const Currency v = Signed(l.Sign, RawTypes(QLatin1String(l.Types), from, to, s.Projects ? -1 : id, s.Projects ? id : -1));
                sum += v;
                expected << Money(v);
            }
            EXPECT_EQ(Figure(figures, QLatin1String(l.Text)), expected) << l.Text;
            // Proves that each amount falls into one column: a posting left out or counted twice
            // would make the sum differ from the undivided line.
            EXPECT_EQ(sum, Signed(l.Sign, RawTypes(QLatin1String(l.Types), from, to))) << l.Text << " columns sum to the undivided line";
        }
        // The drill-down filter of each column names it; the amounts without one are marked so.
        p->PrepareRelatedTables(p->Definition());
        const TRptList tables = p->Definition().Child("RELATEDTABLES").List("TABLE");
        QStringList filters;
        // All amount tables share the name GET_FS_BALANCE, one per column. The department filter
        // stands in TABLEDATAID1 and the project filter in TABLEDATAID2.
        for (int i = 0; i < tables.Count(); ++i)
            if (tables.Items(i).Text("TABLENAME") == QLatin1String("GET_FS_BALANCE"))
                filters << tables.Items(i).Text(s.Projects ? "TABLEDATAID2" : "TABLEDATAID1");
        // The unclassified column comes last, as in Names. The quotes are doubled because the
        // filter is itself placed inside a quoted SQL text.
        EXPECT_EQ(filters.last(), QStringLiteral("(''Unclassified'')"));
        // The apostrophe is doubled twice, once for the list and once for the text around it:
        // O'Neil becomes O''Neil and then O''''Neil.
        if (s.Projects)
            EXPECT_EQ(filters.first(), QStringLiteral("(''Gedung O''''Neil'')"));
    }
}

TEST_F(StatementFiguresTest, TheShareOfTotalAssetsIsExactAndEmptyWhenTheBaseIsZero)
{
    const TDateTime asOf = D(2026, 3, 31);
    auto r = Report<TNvxReportBalanceSheet_Standard>(asOf, asOf);
    const TRptList used = r->Definition().Child("USEDCOLUMNS").List("COLUMN");
    // The share column is already in the definition; making it visible is what adds a second
    // figure to each row.
    used.Items(TNvxReport::IndexOfUsedColumn(r->Definition(), QStringLiteral("GET_FS_CALCOF.PERCENTDEVIDED"))).SetFlag("VISIBLEONVIEW", true);
    const auto figures = Figures(Printed(*r));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString() << LastSql.toStdString();
    const Currency assets = RawTypes(QStringLiteral("6,7,8,9,10,11,12"), TDateTime(), asOf);
    // Four decimals half away from zero, printed with two.
    auto share = [&](Currency amount) {
        // The raw value counts ten-thousandths, so a factor of 1000000 yields a percentage with
        // four decimals: 1 of 3 gives 10000 * 1000000 / 30000 = 333333, which is 33.3333. In 64
        // bits the product would overflow from amounts of about 922 million.
        const __int128 n = __int128(amount.Raw()) * 1000000;
        const __int128 d = assets.Raw();
        // Integer division cuts towards zero and the remainder keeps the sign of n, which is why
        // the rounding below compares sizes without sign.
        __int128 q = n / d, rem = n % d;
        // A remainder of at least half the divisor moves the result one step away from zero,
        // downwards when the signs differ. For 2 of 3 the quotient is 666666 with a remainder of
        // 20000; twice that exceeds 30000, so the share becomes 66.6667.
        if ((rem < 0 ? -rem : rem) * 2 >= (d < 0 ? -d : d))
            q += (n < 0) != (d < 0) ? -1 : 1;
        return Currency::FromRaw(std::int64_t(q));
    };
    for (const char* account : {"1110", "1120", "1700"}) {
        const Currency b = AccountBalance(QLatin1String(account), asOf);
        // The amount first, then its share, which shows the order of the two columns.
        EXPECT_EQ(Figure(figures, NameOf(QLatin1String(account))), (QStringList{Money(b), Money(share(b))})) << account;
    }
    EXPECT_EQ(Figure(figures, QStringLiteral("Jumlah AKTIVA")), (QStringList{Money(assets), QStringLiteral("100.00")}));

    // A company without any posting up to the date: the base is 0 and the shares print empty.
    auto early = Report<TNvxReportBalanceSheet_Standard>(D(2025, 12, 31), D(2025, 12, 31));
    early->Definition().Child("USEDCOLUMNS").List("COLUMN")
        .Items(TNvxReport::IndexOfUsedColumn(early->Definition(), QStringLiteral("GET_FS_CALCOF.PERCENTDEVIDED"))).SetFlag("VISIBLEONVIEW", true);
    // With a balance of 0 throughout, the account rows checked below print only with zero lines
    // switched on.
    early->Definition().SetFlag("INCLUDEZEROBALANCE", true);
    const auto none = Figures(Printed(*early));
    // The list holds the amount alone: the share is blank, neither 0.00 nor an error from a
    // division by zero.
    EXPECT_EQ(Figure(none, QStringLiteral("Jumlah AKTIVA")), QStringList{Money(Currency())});
    EXPECT_EQ(Figure(none, QStringLiteral("Kas Kecil")), QStringList{Money(Currency())});
}

TEST_F(StatementFiguresTest, SharesAndVariancesOfLargeBalancesComputeExactlyWithoutOverflow)
{
    const struct {
        // Kept as text and put into the query as written, so that no binary floating-point value
        // rounds the large amounts on the way.
        const char* Amount;
        const char* Base;
        // The percentages are worked out from the amounts and not from the rounded ratio: 1 to 3
        // gives 0.3333 and 33.3333, not 33.33. The variance is measured against the size of the
        // base, so 0 against -400 gives +100. Ties go away from zero: -0.25025 becomes -0.2503. In
        // the last case the variance is too large, and its percentage is Null with it although 200
        // would fit.
        const char* Expected; // VARIANCE|PERCENTVARIANCE|DEVIDED|PERCENTDEVIDED
    } cases[] = {
        {"1000000000000", "3000000000000", "-2000000000000.0000|-66.6667|0.3333|33.3333"},
        {"5000000000.5", "15000", "4999985000.5000|33333233.3367|333333.3334|33333333.3367"},
        {"-250.25", "1000", "-1250.2500|-125.0250|-0.2503|-25.0250"},
        {"100", "0", "100.0000|<null>|<null>|<null>"},
        {"0", "-400", "400.0000|100.0000|0.0000|0.0000"},
        {"900000000000000", "123456789012345.6789", "776543210987654.3211|629.0000|7.2900|729.0000"},
        // Ratios beyond what an amount holds, and a difference beyond it, are Null rather than an
        // overflow of the statement.
        {"5000000000000", "0.5", "4999999999999.5000|<null>|10000000000000.0000|<null>"},
        {"100000000000", "0.01", "99999999999.9900|<null>|10000000000000.0000|<null>"},
        {"900000000000000", "-900000000000000", "<null>|<null>|-1.0000|-100.0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rows(QStringLiteral("select coalesce(VARIANCE, '<null>') || '|' || coalesce(PERCENTVARIANCE, '<null>') || '|' || coalesce(DEVIDED, '<null>') || "
                                      "'|' || coalesce(PERCENTDEVIDED, '<null>') from GET_FS_CALCOF(1, %1, %2)")
                           .arg(QLatin1String(c.Amount), QLatin1String(c.Base))),
                  QStringList{QLatin1String(c.Expected)})
            << c.Amount << " / " << c.Base;
}

TEST_F(StatementFiguresTest, TheMultiPeriodBalanceSheetPrintsTheBalancesAtEachMonthsEndAndItsBudgets)
{
    // The head office's budget of the cash box and of the payables for 2026, as the budget window
    // stores it: an opening budget and one per month.
    ExecCommit(QStringLiteral("insert into DEPARTMENTBUDGET (GLACCOUNT, DEPTID, GLYEAR, OPENINGBALANCE, PERIOD1, PERIOD2, PERIOD3) values "
                              "('1110', 5, 2026, 9000000, 250000.5, 125000.25, 300000)"));
    // A second department's budget of the same account, so the columns must add departments. At
    // the end of February these rows give 9000000 + 250000.5 + 125000.25 + 1000 + 2000 =
    // 9378000.75.
    ExecCommit(QStringLiteral("insert into DEPARTMENTBUDGET (GLACCOUNT, DEPTID, GLYEAR, OPENINGBALANCE, PERIOD1, PERIOD2, PERIOD3) values "
                              "('1110', %1, 2026, 0, 1000, 2000, 3000)").arg(SecondDept));
    // A credit budget is stored negative, and March is left without a value, which counts as 0.
    // The end of March therefore repeats February's -650000.75, printed as 650,000.75.
    ExecCommit(QStringLiteral("insert into DEPARTMENTBUDGET (GLACCOUNT, DEPTID, GLYEAR, OPENINGBALANCE, PERIOD1, PERIOD2) values "
                              "('2300', 5, 2026, -500000, -100000, -50000.75)"));
    // The dates asked for are 15 December and 10 March, but each column stands at its month's last
    // day, including the last month, which ends after the date given.
    const QList<TDateTime> ends{D(2025, 12, 31), D(2026, 1, 31), D(2026, 2, 28), D(2026, 3, 31)};
    for (const bool budget : {false, true}) {
        auto r = budget ? Report<TNvxReportBalanceSheet_CompareBudgetMultiperiod>(D(2025, 12, 15), D(2026, 3, 10))
                        : Report<TNvxReportBalanceSheet_Multiperiod>(D(2025, 12, 15), D(2026, 3, 10));
        r->Definition().SetFlag("INCLUDEZEROBALANCE", true);
        const QStringList rows = Printed(*r);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
        QStringList titles{QStringLiteral("Keterangan")};
        for (const TDateTime e : ends) {
            const QString month = QStringLiteral("%1 %2").arg(GetLongMonthName(e.ToQDate().month())).arg(e.ToQDate().year());
            // With budgets each month takes two columns, actual before budget, which sets the
            // positions used further down.
            titles << (budget ? QStringList{month + QStringLiteral(" Aktual"), month + QStringLiteral(" Anggaran")} : QStringList{month});
        }
        EXPECT_EQ(Cells(rows.value(2)), titles);
        const auto figures = Figures(rows);
        // The budget reached by a month's end: the opening budget plus the periods up to that
        // month, added over all departments because the query filters by account and year only.
        auto budgetOf = [&](const char* account, TDateTime e, int sign) {
            QString months = QStringLiteral("coalesce(OPENINGBALANCE, 0)");
            // For the end of February this adds PERIOD1 and PERIOD2 to the opening balance. The
            // coalesce around each keeps one empty period from making the whole sum Null.
            for (int m = 1; m <= e.ToQDate().month(); ++m)
                months += QStringLiteral(" + coalesce(PERIOD%1, 0)").arg(m);
            const Currency b = Sum(QStringLiteral("select sum(%1) from DEPARTMENTBUDGET where GLACCOUNT = '%2' and GLYEAR <= %3")
                                       .arg(months, QLatin1String(account))
                                       .arg(e.ToQDate().year()));
            return sign > 0 ? b : -b;
        };
        for (const auto& [account, sign] : {std::pair{"1110", 1}, std::pair{"2300", -1}}) {
            QStringList expected;
            for (const TDateTime e : ends) {
                expected << Money(AccountBalance(QLatin1String(account), e));
                if (budget)
                    expected << Money(e.ToQDate().year() < 2026 ? Currency() : budgetOf(account, e, sign));
            }
            EXPECT_EQ(LastFigure(figures, NameOf(QLatin1String(account))), expected) << account;
        }
        QStringList assets;
        for (const TDateTime e : ends) {
            assets << Money(RawTypes(QStringLiteral("6,7,8,9,10,11,12"), TDateTime(), e));
            if (budget)
                assets << Money(budgetOf("1110", e, 1));
        }
        // Position 1 is the budget of December 2025, which lies before the budgets entered. The 0
        // is written out here, as it is for the accounts above.
        if (budget)
            assets[1] = Money(Currency());
        EXPECT_EQ(Figure(figures, QStringLiteral("Jumlah AKTIVA")), assets);
        // March's actual column: with two columns per month it is at 3 * 2 = 6, otherwise at 3.
        EXPECT_EQ(Figure(figures, QStringLiteral("Jumlah AKTIVA")).value(budget ? 6 : 3),
                  Figure(figures, QStringLiteral("Jumlah KEWAJIBAN dan EKUITAS")).value(budget ? 6 : 3));
    }
}

TEST_F(StatementFiguresTest, MonthColumnsAreBuiltAgainForNewDatesKeepingTheWidthsByPositionAndReversedMonthsAreRefused)
{
    // From 20 January to 5 March makes three month columns, so the number 4 must not exist yet.
    auto r = Report<TNvxReportBalanceSheet_Multiperiod>(D(2026, 1, 20), D(2026, 3, 5));
    const TRptNode root = r->Definition();
    r->PrepareRelatedTables(root);
    const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
    ASSERT_EQ(TNvxReport::IndexOfUsedColumn(root, QStringLiteral("GET_FS_BALANCE_4.BALANCE")), -1);
    used.Items(TNvxReport::IndexOfUsedColumn(root, QStringLiteral("GET_FS_BALANCE_1.BALANCE"))).SetInteger("WIDTH", 150);
    // A width of 0 would hide the column for good if it were carried over; the check below expects
    // the default in its place.
    used.Items(TNvxReport::IndexOfUsedColumn(root, QStringLiteral("GET_FS_BALANCE_3.BALANCE"))).SetInteger("WIDTH", 0);
    // One day into April is enough to bring in a fourth month.
    root.SetDate("PARAMDATE2", D(2026, 4, 1));
    r->PrepareRelatedTables(root);
    const int first = TNvxReport::IndexOfUsedColumn(root, QStringLiteral("GET_FS_BALANCE_1.BALANCE"));
    // The January column is in the same position as before, so it gets back the width given to it.
    EXPECT_EQ(used.Items(first).Integer("WIDTH"), 150);
    EXPECT_EQ(used.Items(TNvxReport::IndexOfUsedColumn(root, QStringLiteral("GET_FS_BALANCE_3.BALANCE"))).Integer("WIDTH"), 110)
        << "a width of 0 is never carried";
    EXPECT_EQ(used.Items(TNvxReport::IndexOfUsedColumn(root, QStringLiteral("GET_FS_BALANCE_4.BALANCE"))).Text("TITLE"),
              QStringLiteral("%1 2026").arg(GetLongMonthName(4)));
    int amountTables = 0;
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    // Each match adds 1, giving one table per month: the three of the first run must have been
    // replaced, not joined by four more.
    for (int i = 0; i < tables.Count(); ++i)
        amountTables += tables.Items(i).Text("TABLENAME") == QLatin1String("GET_FS_BALANCE");
    EXPECT_EQ(amountTables, 4);

    root.SetDate("PARAMDATE1", D(2026, 5, 1));
    root.SetDate("PARAMDATE2", D(2026, 4, 30));
    try {
        // The exception has to come from here. If the call returns, the next line records the
        // failure; it throws nothing itself, so the handler below is not entered.
        r->PrepareRelatedTables(root);
        ADD_FAILURE() << "reversed months print";
    } catch (const Exception& e) {
        // The message names the end date first and then the start, both as day, month and year.
        EXPECT_EQ(e.Message(), QStringLiteral("Tanggal akhir 30/04/2026 lebih awal dari tanggal awal 01/05/2026."));
    }
}

// The month tables read each month's balance at its last day (29 February in a leap year) under
// the names GET_FS_BALANCE_1 onwards; without zero lines an account with a balance in any one
// month stays with all its months, and one that is 0 at every month's end goes.
TEST_F(StatementFiguresTest, EachMonthReadsItsLastDaysBalanceAndOnlyAccountsZeroInEveryMonthGo)
{
    for (const bool budget : {false, true}) {
        auto r = budget ? Report<TNvxReportBalanceSheet_CompareBudgetMultiperiod>(D(2027, 12, 5), D(2028, 2, 3))
                        : Report<TNvxReportBalanceSheet_Multiperiod>(D(2027, 12, 5), D(2028, 2, 3));
        const TRptNode root = r->Definition();
        r->PrepareRelatedTables(root);
        const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
        // The request ends on 3 February 2028, so the last date also shows that the whole month is
        // taken and that the leap day is known.
        const TDateTime ends[] = {D(2027, 12, 31), D(2028, 1, 31), D(2028, 2, 29)};
        for (int k = 1; k <= 3; ++k) {
            const QString alias = QStringLiteral("GET_FS_BALANCE_%1").arg(k);
            TRptNode table;
            // Searched by alias, because the table name is the same for all the months.
            for (int i = 0; i < tables.Count(); ++i)
                if (tables.Items(i).Text("ALIASTABLENAME") == alias)
                    table = tables.Items(i);
            // A node that was not filled by the loop tests as false, which stops the test before
            // its fields are read.
            ASSERT_TRUE(table) << alias.toStdString();
            EXPECT_EQ(table.Text("TABLENAME"), QStringLiteral("GET_FS_BALANCE"));
            // The arguments of the balance procedure: the date goes in as month, day and year, and
            // the flag of 1 or 0 asks for budgets or not. The alias is used twice, as the name of
            // the joined table and in its condition, and the two must agree.
            EXPECT_EQ(table.Text("JOINFIELDS"), QStringLiteral("(FS_MAIN.GLACCOUNT, Null, '%1', FS_MAIN.STMTLINID, %2, Null, Null, Null) %3 ON "
                                                               "%3.STMTLINID=FS_MAIN.STMTLINID")
                                                    .arg(DateToMDYStr(ends[k - 1]))
                                                    .arg(budget ? 1 : 0)
                                                    .arg(alias));
            // The date is also kept in the table's own field, and it has to match the one written
            // into the join.
            EXPECT_EQ(table.Date("TABLEPARAMDATE1").Value(), ends[k - 1].Value()) << alias.toStdString();
            const TRptNode c = root.Child("USEDCOLUMNS").List("COLUMN").Items(TNvxReport::IndexOfUsedColumn(root, alias + QStringLiteral(".BALANCE")));
            for (const char* flag : {"VISIBLEONVIEW", "VISIBLEONMODIFY", "ENABLED", "SHOWGRANDTOTAL"})
                EXPECT_TRUE(c.Flag(flag)) << alias.toStdString() << " " << flag;
            EXPECT_EQ(c.Integer("WIDTH"), 110);
            // The budget column exists exactly when the budget report is run.
            EXPECT_EQ(TNvxReport::IndexOfUsedColumn(root, alias + QStringLiteral(".BUDGETBALANCE")) >= 0, budget);
        }
        EXPECT_EQ(TNvxReport::IndexOfUsedColumn(root, QStringLiteral("GET_FS_BALANCE_4.BALANCE")), -1);
        if (!budget)
            continue;
        // Widened by the user and built again: a month's budget column keeps its width, its actual
        // column, rebuilt before it, takes the default.
        const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
        // Two different widths, so that a value handed to the wrong one of the pair would be
        // noticed.
        used.Items(TNvxReport::IndexOfUsedColumn(root, QStringLiteral("GET_FS_BALANCE_1.BALANCE"))).SetInteger("WIDTH", 150);
        used.Items(TNvxReport::IndexOfUsedColumn(root, QStringLiteral("GET_FS_BALANCE_1.BUDGETBALANCE"))).SetInteger("WIDTH", 160);
        r->PrepareRelatedTables(root);
        EXPECT_EQ(used.Items(TNvxReport::IndexOfUsedColumn(root, QStringLiteral("GET_FS_BALANCE_1.BALANCE"))).Integer("WIDTH"), 110);
        EXPECT_EQ(used.Items(TNvxReport::IndexOfUsedColumn(root, QStringLiteral("GET_FS_BALANCE_1.BUDGETBALANCE"))).Integer("WIDTH"), 160);
    }

    // A bank holding money only at the end of January, and one that never held any.
    NewAccount("1130", "Bank Sementara", 7, "1100");
    // An account without any posting, the counterpart to the one above that moves and returns to
    // 0.
    NewAccount("1140", "Bank Tak Terpakai", 7, "1100");
    // The money comes in January and goes out again in February, so the month ends read
    // 7,500,000.50, 0 and 0.
    SaveVoucher(1, "2026-01-10", nullptr, {{"1130", "7500000.5"}, {"2100", "-7500000.5"}});
    SaveVoucher(1, "2026-02-10", nullptr, {{"1130", "-7500000.5"}, {"2100", "7500000.5"}});
    for (const bool zero : {false, true}) {
        auto r = Report<TNvxReportBalanceSheet_Multiperiod>(D(2026, 1, 1), D(2026, 3, 1));
        r->Definition().SetFlag("INCLUDEZEROBALANCE", zero);
        const auto figures = Figures(Printed(*r));
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
        QStringList once, never;
        bool unused = false;
        for (const auto& f : figures) {
            if (f.first == QLatin1String("Bank Sementara"))
                once = f.second;
            // Only the presence of the row is recorded, since its amounts would all be 0.
            unused = unused || f.first == QLatin1String("Bank Tak Terpakai");
        }
        // Holds in both runs: one month with a balance keeps the row, and its empty months print
        // as 0.00 instead of being left out.
        EXPECT_EQ(once, (QStringList{Money(AccountBalance(QStringLiteral("1130"), D(2026, 1, 31))), Money(Currency()), Money(Currency())}))
            << zero;
        // The account that was never used shows up only when zero lines are asked for.
        EXPECT_EQ(unused, zero);
    }
}

namespace {

// One balance-sheet account row of the default layout: its name, whether it is a parent (2), a
// sub-account (3) or a top-level account (1), and whether its balance at the date is 0.
struct SheetAccount {
    QString Name;
    // Being a parent decides first: an account that has sub-accounts and is one itself counts as
    // 2.
    int Kind;
    bool Zero;
};

} // namespace

// Each choice of the balance sheet keeps the account rows it names and never a line of the
// layout itself: parent accounts only when they are shown, sub-accounts likewise, no account at
// all with totals only, accounts of balance 0 only with zero lines.
TEST_F(StatementFiguresTest, TheBalanceSheetsChoicesKeepTheAccountRowsTheyNameAndEveryLayoutLine)
{
    const TDateTime asOf = D(2026, 3, 31);
    // A lone account and a sub-account without postings.
    NewAccount("1710", "Deposito Kosong", 6, nullptr);
    // Besides giving a sub-account of balance 0, this makes 1700 a parent, so 1700 follows the
    // switch for parents.
    NewAccount("1711", "Deposito Kosong Cabang", 6, "1700");
    // The default layout must exist before its id is read in the next statement, which runs ahead
    // of the first report.
    EnsureDefaultBalanceSheet(Db.get());
    const QString layout = Rows(QStringLiteral("select min(StmtID) from FStmt where IsDefault = 1 and FormatIndex = 6")).value(0);
    // The texts of the layout's own lines. They serve to leave out accounts of the same name and,
    // further down, to check that no line is lost.
    QStringList headings = Rows(QStringLiteral("select LineHeading from FStmtLin where StmtID = %1").arg(layout));
    // An account named as a line of the layout is left out of the comparison.
    QList<SheetAccount> accounts;
    for (const QString& r : Rows(QStringLiteral(
             "select a.GLACCOUNT || '|' || a.ACCOUNTNAME || '|' || iif(exists(select 1 from GLACCNT k where k.PARENTACCOUNT = "
             "a.GLACCOUNT), 2, iif(coalesce(a.SUBACCOUNT, 0) = 1, 3, 1)) from GLACCNT a where a.ACCOUNTTYPE between 6 and 16 and "
             "a.ACCOUNTNAME is not null"))) {
        const QStringList p = r.split(u'|');
        // Printed rows are told apart by their text alone, so an account that shares its name with
        // a line could not be assigned to either list.
        if (!headings.contains(p[1]))
            accounts.append({p[1], p[2].toInt(), AccountBalance(p[0], asOf) == Currency()});
    }
    QSet<int> kinds;
    for (const SheetAccount& a : accounts)
        kinds.insert(a.Kind);
    // If the chart lacked one of the kinds, the switch meant for it would pass without having been
    // tested.
    ASSERT_EQ(kinds, (QSet<int>{1, 2, 3})) << "the chart has parents, sub-accounts and lone accounts";
    ASSERT_TRUE(std::any_of(accounts.begin(), accounts.end(), [](const SheetAccount& a) { return a.Zero; }));
    QStringList names;
    for (const SheetAccount& a : accounts)
        names << a.Name;

    // The fifth case shows parents and sub-accounts and still expects no account, because totals
    // only overrides both. The last is the one case that drops accounts of balance 0.
    const struct {
        bool Parent, Child, TotalsOnly, Zero;
    } cases[] = {{true, true, false, true},  {false, false, false, true}, {true, false, false, true},
                 {false, true, false, true}, {true, true, true, true},    {true, true, false, false}};
    for (const auto& c : cases) {
        const std::string name = "parent " + std::to_string(c.Parent) + " child " + std::to_string(c.Child) + " totals only " +
                                 std::to_string(c.TotalsOnly) + " zero lines " + std::to_string(c.Zero);
        auto r = Report<TNvxReportBalanceSheet_Standard>(asOf, asOf);
        r->Definition().SetFlag("SHOWPARENT", c.Parent);
        r->Definition().SetFlag("SHOWCHILD", c.Child);
        r->Definition().SetFlag("JUSTSHOWTOTAL", c.TotalsOnly);
        r->Definition().SetFlag("INCLUDEZEROBALANCE", c.Zero);
        const QStringList rows = Printed(*r);
        ASSERT_TRUE(Errors.isEmpty()) << name << Errors.join(u'\n').toStdString();
        QStringList printedAccounts, printedLines;
        // Rows whose first cell is neither an account nor a line, such as the page heading or the
        // column titles, fall through both tests.
        for (const QString& row : rows) {
            const QString first = Cells(row).value(0);
            if (names.contains(first))
                printedAccounts << first;
            else if (headings.contains(first))
                printedLines << first;
        }
        QStringList expected;
        // Without totals only, a lone account passes whatever the two switches say, a parent needs
        // the first and a sub-account the second. The condition on zero then applies to all three:
        // 1711 prints with sub-accounts shown and zero lines on, and drops out once zero lines are
        // off.
        for (const SheetAccount& a : accounts)
            if (!c.TotalsOnly && (a.Kind == 1 || (a.Kind == 2 && c.Parent) || (a.Kind == 3 && c.Child)) && (c.Zero || !a.Zero))
                expected << a.Name;
        // Both lists are sorted because this test asks which rows print, not in which order.
        // Duplicates are kept, so an account printed twice fails.
        printedAccounts.sort();
        expected.sort();
        EXPECT_EQ(printedAccounts, expected) << name;
        QStringList lines = headings;
        lines.sort();
        printedLines.sort();
        // A layout may use the same heading on more than one line, so here the texts are compared
        // as sets.
        printedLines.removeDuplicates();
        lines.removeDuplicates();
        EXPECT_EQ(printedLines, lines) << name << ": every line of the layout prints";
    }
}

// The balance sheet in two halves of the page: parent and lone accounts with their balances,
// never a sub-account; the total-assets row fills the first half, so the liabilities and
// equities begin at the top of the second.
TEST_F(StatementFiguresTest, TheParentScontroSheetPrintsParentAccountsWithTheirBalancesAndNoSubAccount)
{
    const TDateTime asOf = D(2026, 3, 31);
    auto r = Report<TNvxReportBalanceSheet_ParentScontro>(asOf, asOf);
    r->Definition().SetFlag("INCLUDEZEROBALANCE", true);
    const QStringList rows = Printed(*r);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    // Each printed row holds a row of each half: its text and its amount (empty for none).
    QList<QPair<QString, QString>> halves[2];
    int firstBody = -1;
    bool inBody = false;
    for (const QString& row : rows) {
        // Split directly, so that empty cells keep their places; the position is what tells the
        // left half from the right.
        const QStringList cells = row.split(u';');
        // The body: from the first line of the statement to the end of the assets.
        inBody = inBody || (cells.size() == 14 && cells[0] == QLatin1String("AKTIVA"));
        // A statement row has 14 cells, seven for each half; rows of any other shape belong to the
        // page around it.
        if (!inBody || cells.size() != 14)
            continue;
        for (int h = 0; h < 2; ++h) {
            QString text, amount;
            // Half 0 reads cells 0 to 6 and half 1 cells 7 to 13. The first filled cell is taken
            // as the text and a later one as the amount, so a heading ends up with an empty
            // amount.
            for (int i = h * 7; i < h * 7 + 7; ++i)
                if (!cells[i].isEmpty())
                    (text.isEmpty() ? text : amount) = cells[i];
            if (!text.isEmpty())
                halves[h].append({text, amount});
        }
        // Recorded once, after the first row of the body. A 1 means the second half had its first
        // line on that same row.
        if (firstBody < 0)
            firstBody = int(halves[1].size());
        // Total assets close the first half. The row has already been stored above, so leaving the
        // loop here loses nothing of it.
        if (cells[0] == QLatin1String("Jumlah AKTIVA"))
            break;
    }
    ASSERT_EQ(firstBody, 1) << "the first row of the statement holds the first line of each half";
    EXPECT_EQ(halves[1].first().first, QStringLiteral("KEWAJIBAN dan EKUITAS"));
    // An absent row gives a marker text and a heading gives an empty amount, so the checks can
    // tell the two apart. The last row of a name wins, as in LastFigure.
    auto last = [&](int h, const QString& text) {
        QString found = QStringLiteral("<none>");
        for (const auto& [t, a] : halves[h])
            if (t == text)
                found = a;
        return found;
    };
    int parents = 0;
    // Each row carries number, name, kind and half. Types up to 12 are assets and give 0, the
    // others 1, which is directly the index into halves.
    for (const QString& line : Rows(QStringLiteral(
             "select a.GLACCOUNT || '|' || a.ACCOUNTNAME || '|' || iif(exists(select 1 from GLACCNT k where k.PARENTACCOUNT = "
             "a.GLACCOUNT), 2, iif(coalesce(a.SUBACCOUNT, 0) = 1, 3, 1)) || '|' || iif(a.ACCOUNTTYPE <= 12, 0, 1) from GLACCNT a "
             "where a.ACCOUNTTYPE between 6 and 16 and a.ACCOUNTNAME is not null"))) {
        const QStringList p = line.split(u'|');
        const int half = p[3].toInt();
        if (p[2] == QLatin1String("3")) {
            // Sub-accounts must be missing from the half where their type belongs.
            EXPECT_EQ(last(half, p[1]), QStringLiteral("<none>")) << "sub-account " << p[0].toStdString();
        } else {
            parents += p[2] == QLatin1String("2");
            EXPECT_EQ(last(half, p[1]), Money(AccountBalance(p[0], asOf))) << p[0].toStdString();
        }
    }
    // Shows that the chart really had parents to check.
    EXPECT_GT(parents, 0);
    EXPECT_EQ(last(0, QStringLiteral("Jumlah AKTIVA")), last(1, QStringLiteral("Jumlah KEWAJIBAN dan EKUITAS")));
    EXPECT_EQ(last(0, QStringLiteral("Jumlah AKTIVA")), Money(RawTypes(QStringLiteral("6,7,8,9,10,11,12"), TDateTime(), asOf)));
}

// Totals shifted right print the amount column at twice its width with each total in its right
// half; shown with the share of total assets the shift would cover the share, so it is off for
// that run.
TEST_F(StatementFiguresTest, TotalsShiftRightUnlessTheShareOfTotalAssetsFollowsTheAmount)
{
    const TDateTime asOf = D(2026, 3, 31);
    for (const bool share : {false, true}) {
        auto r = Report<TNvxReportBalanceSheet_Standard>(asOf, asOf);
        const TRptNode root = r->Definition();
        // The shift is asked for in both runs; only the visibility of the share differs, so any
        // change in the print comes from that.
        root.SetFlag("SHIFTRIGHTTOTALBALANCE", true);
        const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
        used.Items(TNvxReport::IndexOfUsedColumn(root, QStringLiteral("GET_FS_CALCOF.PERCENTDEVIDED"))).SetFlag("VISIBLEONVIEW", share);
        const QStringList rows = Printed(*r);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
        // The amount's column by its title, and where the total assets and the cash print.
        int amount = -1;
        QStringList total, cash;
        for (const QString& row : rows) {
            // The raw cells are used because the check depends on empty ones: a shifted total
            // leaves the left half of its column blank.
            const QStringList cells = row.split(u';');
            if (amount < 0)
                amount = int(cells.indexOf(QStringLiteral("Saldo")));
            if (cells.contains(QStringLiteral("Jumlah AKTIVA")))
                total = cells;
            if (cells.contains(QStringLiteral("Kas Kecil")))
                cash = cells;
        }
        ASSERT_GT(amount, 0);
        const QString assets = Money(RawTypes(QStringLiteral("6,7,8,9,10,11,12"), TDateTime(), asOf));
        // Accounts stay in the left part of the column in both runs, as the shift concerns totals.
        EXPECT_EQ(cash.value(amount), Money(AccountBalance(QStringLiteral("1110"), asOf))) << share;
        if (share) {
            EXPECT_EQ(total.value(amount), assets);
            // With the share shown, the cell after the amount belongs to the percentage, and a
            // shifted total would have landed on it.
            EXPECT_EQ(total.value(amount + 1), QStringLiteral("100.00"));
        } else {
            EXPECT_EQ(total.value(amount), QString());
            EXPECT_EQ(total.value(amount + 1), assets) << "the total in the right half of the amount column";
            // The right half stays empty for an account, which sets the totals apart from the rows
            // they add up.
            EXPECT_EQ(cash.value(amount + 1), QString());
        }
    }
}

// Each split of the profit and loss: a column per day, week, quarter or year up to the last date,
// then the total column; the whole range alone without a total. Every line of every column is
// the ledger's sum over that column's dates.
TEST_F(StatementFiguresTest, EverySplitOfTheProfitAndLossSumsItsPeriodsAsTheLedgerDoes)
{
    using Periods = QList<QPair<TDateTime, TDateTime>>;
    const struct {
        // A week here is seven days counted from the first date, not a calendar week: 20 to 29
        // March gives 20 to 26 and 27 to 29. Quarters and years do follow the calendar, so 15
        // February starts a short first quarter that ends on 31 March.
        int Split;
        TDateTime From, To;
        // The exact periods expected, with the last one cut at the end date.
        Periods Columns;
    } cases[] = {
        {0, D(2026, 3, 1), D(2026, 3, 31), Periods{{D(2026, 3, 1), D(2026, 3, 31)}}},
        {1, D(2026, 3, 4), D(2026, 3, 6), Periods{{D(2026, 3, 4), D(2026, 3, 4)}, {D(2026, 3, 5), D(2026, 3, 5)}, {D(2026, 3, 6), D(2026, 3, 6)}}},
        {2, D(2026, 3, 20), D(2026, 3, 29), Periods{{D(2026, 3, 20), D(2026, 3, 26)}, {D(2026, 3, 27), D(2026, 3, 29)}}},
        {4, D(2026, 2, 15), D(2026, 4, 10), Periods{{D(2026, 2, 15), D(2026, 3, 31)}, {D(2026, 4, 1), D(2026, 4, 10)}}},
        {5, D(2025, 12, 1), D(2026, 4, 30), Periods{{D(2025, 12, 1), D(2025, 12, 31)}, {D(2026, 1, 1), D(2026, 4, 30)}}},
    };
    for (const auto& c : cases) {
        auto p = ProfitLoss(c.From, c.To, c.Split);
        p->Definition().SetFlag("INCLUDEZEROBALANCE", true);
        const QStringList rows = Printed(*p);
        ASSERT_TRUE(Errors.isEmpty()) << c.Split << Errors.join(u'\n').toStdString();
        const QStringList titles = Cells(rows.value(2));
        // The text column, the periods and a total unless the range is undivided: the week case
        // gives 1 + 2 + 1 = 4 titles.
        ASSERT_EQ(titles.size(), 1 + c.Columns.size() + (c.Split == 0 ? 0 : 1)) << c.Split;
        EXPECT_EQ(titles.last() == QLatin1String("Total"), c.Split != 0) << c.Split;
        const auto figures = Figures(rows);
        // Tells whether any line of the case was other than 0; a range without postings would
        // compare zeros with zeros and prove nothing.
        bool moved = false;
        for (const PLLine& l : PLLines()) {
            QStringList expected;
            for (const auto& [from, to] : c.Columns) {
                const Currency v = Signed(l.Sign, RawTypes(QLatin1String(l.Types), from, to));
                moved = moved || v != Currency();
                expected << Money(v);
            }
            // Summed from the ledger over the whole range instead of adding up the columns, so a
            // gap between periods would show.
            if (c.Split != 0)
                expected << Money(Signed(l.Sign, RawTypes(QLatin1String(l.Types), c.From, c.To)));
            EXPECT_EQ(Figure(figures, QLatin1String(l.Text)), expected) << c.Split << " " << l.Text;
        }
        EXPECT_TRUE(moved) << c.Split << ": the dates hold postings";
    }
}

// Without zero lines, a profit-and-loss account stays while any of its columns is not 0 and goes
// only when all are; with zero lines it stays.
TEST_F(StatementFiguresTest, WithoutZeroLinesAnAccountGoesOnlyWhenEveryColumnIsZero)
{
    const TDateTime from = D(2026, 1, 1), to = D(2026, 3, 31);
    // An expense account without postings, the one that must vanish when zero lines are off.
    NewAccount("6990", "Beban Tanpa Transaksi", 19, nullptr);
    // As with the balance sheet, the default layout has to be there before its lines are read for
    // the comparison.
    EnsureDefaultIncomeStatement(Db.get());
    const QString layout = Rows(QStringLiteral("select min(StmtID) from FStmt where IsDefault = 1 and FormatIndex = 1")).value(0);
    const QStringList headings = Rows(QStringLiteral("select LineHeading from FStmtLin where StmtID = %1").arg(layout));
    const QList<QPair<TDateTime, TDateTime>> months{{D(2026, 1, 1), D(2026, 1, 31)}, {D(2026, 2, 1), D(2026, 2, 28)}, {D(2026, 3, 1), D(2026, 3, 31)}};
    QStringList names, moving;
    bool partly = false;
    for (const QString& r : Rows(QStringLiteral("select GLACCOUNT || '|' || ACCOUNTNAME from GLACCNT where ACCOUNTTYPE between 17 and 21 "
                                                "and ACCOUNTNAME is not null"))) {
        const QStringList a = r.split(u'|');
        // An account named like a line of the layout could not be told from it in the print.
        if (headings.contains(a[1]))
            continue;
        names << a[1];
        // Months are counted rather than added, because movements that cancel over the quarter
        // give a total of 0 while the row still has to stay.
        int nonZero = 0;
        for (const auto& [f, t] : months)
            nonZero += AccountMovement(a[0], f, t) != Currency();
        if (nonZero > 0)
            moving << a[1];
        partly = partly || (nonZero > 0 && nonZero < 3);
    }
    // An account with one or two months of movement is what separates the rule "all columns are 0"
    // from "some column is 0"; without one, both would pass.
    ASSERT_TRUE(partly) << "an account moves in some months only";
    ASSERT_LT(moving.size(), names.size()) << "an account does not move at all";
    for (const bool zero : {false, true}) {
        // Split 3 gives month columns, the same three periods used above to sort the accounts.
        auto p = ProfitLoss(from, to, 3);
        p->Definition().SetFlag("INCLUDEZEROBALANCE", zero);
        const QStringList rows = Printed(*p);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
        QStringList printed;
        for (const QString& row : rows)
            if (const QString first = Cells(row).value(0); names.contains(first))
                printed << first;
        printed.sort();
        // With zero lines all the names are expected, otherwise those that moved in at least one
        // month.
        QStringList expected = zero ? names : moving;
        expected.sort();
        EXPECT_EQ(printed, expected) << "zero lines " << zero;
    }
}

// Assets longer than the first half of the page: the total-assets row, which otherwise fills the
// rest of the half, is still as tall as its text.
TEST_F(StatementFiguresTest, TheParentScontroTotalOfAssetsLongerThanHalfAPageKeepsTheHeightOfItsText)
{
    // Forty-five sub-accounts of 1100, numbered 1150 to 1194, to make the assets outgrow half a
    // page. The temporary texts live until the call returns, so passing their pointers is valid.
    for (int i = 0; i < 45; ++i)
        NewAccount(QStringLiteral("11%1").arg(50 + i).toLatin1().constData(),
                   QStringLiteral("Kas Cabang %1").arg(i + 1).toLatin1().constData(), 7, "1100", "1000");
    const TDateTime asOf = D(2026, 3, 31);
    auto r = Report<TNvxReportBalanceSheet_ParentScontro>(asOf, asOf);
    // This sheet leaves sub-accounts out by itself, as the earlier test shows, so the new rows
    // lengthen it only when they are asked for.
    r->Definition().SetFlag("SHOWCHILD", true);
    // Called for its effect: it prepares the pages that are read through LastReport below, and the
    // returned rows are not needed.
    Printed(*r);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    // The -1 marks a row that was not found. It fails the check on the line directly and, for the
    // total, the comparison that follows.
    double total = -1, line = -1;
    for (int p = 0; p < LastReport->PreparedPages().Count(); ++p)
        for (const TfrxPreparedItem& item : LastReport->PreparedPages().Page(p).Items) {
            // The height is read from the prepared item, since the exported text used elsewhere
            // does not carry it.
            if (item.Text.trimmed() == QLatin1String("Jumlah AKTIVA"))
                total = item.Bounds.height();
            if (item.Text.trimmed() == QLatin1String("Kas Cabang 1"))
                line = item.Bounds.height();
        }
    ASSERT_GT(line, 0);
    // An ordinary account row serves as the measure of one line of text; the total may be taller
    // but not flatter.
    EXPECT_GE(total, line);
}

// Without totals on parents a parent account's row prints its name alone; with them, the sum of
// its sub-accounts. Headings never print an amount.
TEST_F(StatementFiguresTest, AParentAccountPrintsItsAmountOnlyWithTotalsOnParents)
{
    const TDateTime asOf = D(2026, 3, 31);
    // Only accounts that some other account names as its parent, since the switch concerns those
    // rows.
    const QStringList parents = Rows(QStringLiteral(
        "select a.GLACCOUNT || '|' || a.ACCOUNTNAME from GLACCNT a where a.ACCOUNTTYPE between 6 and 16 and a.ACCOUNTNAME is not null "
        "and exists(select 1 from GLACCNT k where k.PARENTACCOUNT = a.GLACCOUNT) order by a.GLACCOUNT"));
    ASSERT_FALSE(parents.isEmpty());
    for (const bool onParent : {false, true}) {
        auto r = Report<TNvxReportBalanceSheet_Standard>(asOf, asOf);
        r->Definition().SetFlag("SHOWTOTALONPARENT", onParent);
        const QStringList rows = Printed(*r);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
        for (const QString& p : parents) {
            const QStringList a = p.split(u'|');
            // The account's row is the last row of its name (a type line may share it).
            QStringList cells;
            for (const QString& row : rows)
                if (Cells(row).value(0) == a[1])
                    cells = Cells(row);
            // The row must be there in both runs; the switch removes the amount, not the parent.
            ASSERT_FALSE(cells.isEmpty()) << a[0].toStdString();
            // Everything after the name is compared, so without the switch the row has no further
            // filled cell, not even a 0.00.
            EXPECT_EQ(cells.mid(1), onParent ? QStringList{Money(AccountBalance(a[0], asOf))} : QStringList())
                << a[0].toStdString() << " totals on parents " << onParent;
        }
        // The heading has a total line of its own further down, so it stays without an amount
        // whichever way the switch is set.
        EXPECT_EQ(RowWith(rows, QStringLiteral("AKTIVA LANCAR")), QStringList{QStringLiteral("AKTIVA LANCAR")});
    }
}

// A split that builds no amount column prints the layout's lines without amounts: a department
// or project split with nothing chosen, or with only a name the company no longer lists, and a
// split kind the report does not know.
TEST_F(StatementFiguresTest, AProfitAndLossSplitWithoutAColumnPrintsItsLinesWithoutAmounts)
{
    const TDateTime from = D(2026, 1, 1), to = D(2026, 4, 30);
    // The names in the third and fourth cases are not in the company's lists, so they match
    // nothing, and 8 lies beyond the split codes in use.
    const struct {
        int Split;
        QStringList Chosen;
    } cases[] = {{6, {}}, {7, {}}, {6, {QStringLiteral("Gudang Lama")}}, {7, {QStringLiteral("Proyek Lama")}}, {8, {}}};
    for (const auto& c : cases) {
        auto p = ProfitLoss(from, to, c.Split, c.Chosen);
        p->Definition().SetFlag("INCLUDEZEROBALANCE", true);
        const QStringList rows = Printed(*p);
        ASSERT_TRUE(Errors.isEmpty()) << c.Split << Errors.join(u'\n').toStdString();
        // The description is the only column left, without a total column either.
        EXPECT_EQ(Cells(rows.value(2)), QStringList{QStringLiteral("Keterangan")}) << c.Split;
        EXPECT_TRUE(Figures(rows).isEmpty()) << c.Split;
        // Shows that the lines still print; without this, an empty statement would pass the two
        // checks above.
        EXPECT_FALSE(RowOf(rows, QStringLiteral("LABA/RUGI BERSIH (Sebelum Pajak)")).isEmpty()) << c.Split;
    }
}

// More than 100 used columns: the widths the user gave amount columns standing below position
// 100 come back on the next run; those at 100 and beyond are neither kept nor given back.
TEST_F(StatementFiguresTest, DayColumnsPastTheHundredthUsedColumnTakeTheirOwnWidthAgain)
{
    // From 1 January to 30 April is 31 + 28 + 31 + 30 = 120 day columns, enough to pass position
    // 100.
    auto p = ProfitLoss(D(2026, 1, 1), D(2026, 4, 30), 1);
    const TRptNode def = p->Definition();
    p->PrepareRelatedTables(def);
    const TRptList used = def.Child("USEDCOLUMNS").List("COLUMN");
    // Leaves room on both sides of position 100, which the loop below depends on.
    ASSERT_GT(used.Count(), 110);
    // Widens the amount columns alone; the text column and others are passed over here and in the
    // check, so both loops look at the same set.
    for (int i = 0; i < used.Count(); ++i)
        if (used.Items(i).Text("ALIASNAME").contains(QLatin1String(".BALANCE")))
            used.Items(i).SetInteger("WIDTH", 150);
    // The dates are unchanged, so the same columns come back in the same positions and any
    // difference in width is due to the limit.
    p->PrepareRelatedTables(def);
    int kept = 0, own = 0;
    for (int i = 0; i < used.Count(); ++i) {
        if (!used.Items(i).Text("ALIASNAME").contains(QLatin1String(".BALANCE")))
            continue;
        // Position 99 gets its 150 back, while position 100 returns to 80, the width a day column
        // is built with.
        EXPECT_EQ(used.Items(i).Integer("WIDTH"), i < 100 ? 150 : 80) << i;
        (i < 100 ? kept : own) += 1;
    }
    // Confirms that many columns were checked on each side of the limit, so neither branch of the
    // comparison passed by being empty.
    EXPECT_GT(kept, 80);
    EXPECT_GT(own, 10);
}
