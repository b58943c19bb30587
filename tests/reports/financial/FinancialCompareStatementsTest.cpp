// What the statements that set amounts side by side print, compared with plain sums over GLHIST,
// DEPARTMENTBUDGET and PROJECTBUDGET written here: the balances at two month ends with their
// variance; each line's share of its section's total; the months of a profit and loss summing to
// its total, with their budgets, for all or one project; two date ranges with their shares of
// revenue and their variance; the account budgets per month; actual against budget. A ratio
// without a base prints empty; the regenerated columns keep the user's widths and hidden state.
#include "FinancialReportsFixture.h"

#include "support/QStringPrint.h"

#include "core/UtilityPeriod.h"
#include "reports/financial/FinancialCompareReports.h"
#include "reports/financial/FinancialReportText.h"
#include "reports/financial/FinancialSplitReports.h"
#include "rtl/SysUtils.h"

#include <QtCore/QHash>
#include <QtCore/QLocale>

#include <gtest/gtest.h>

using namespace financialreporttest;

namespace {

// One printed line of a statement with what is needed to work out its amount apart from the
// report. Text must match the printed label exactly, as Figure looks the row up by it. A wrong
// Sign would negate the whole expected row, its variance included.
struct StatementLine {
    const char* Text;
    // A comma-separated list that BudgetTypes puts unquoted into an SQL "in (...)", so it may hold
    // only numbers and commas. The common-sized test also compares this text as a string to choose
    // a base, so the order of the numbers matters as well.
    const char* Types;
    int Sign;
};

// The balance-sheet lines of the default layout and the account types they sum, with the sign
// they print in.
const StatementLine BalanceLines[] = {{"Jumlah Kas dan Bank", "7", 1},
                                      {"Jumlah Piutang Usaha", "8", 1},
                                      {"Jumlah AKTIVA LANCAR", "7,8,9,10", 1},
                                      {"Jumlah AKTIVA LAINNYA", "6", 1},
                                      {"Jumlah AKTIVA", "6,7,8,9,10,11,12", 1},
                                      {"Jumlah Kewajiban Lancar", "13,14", -1},
                                      {"Jumlah KEWAJIBAN", "13,14,15", -1},
                                      {"Laba Tahun Berjalan", "17,18,19,20,21", -1},
                                      {"Jumlah EKUITAS", "16,17,18,19,20,21", -1},
                                      {"Jumlah KEWAJIBAN dan EKUITAS", "13,14,15,16,17,18,19,20,21", -1}};

// The sign belongs to the line and not to the account type, because the sums are debit-positive.
// With revenue of -1,000 in type 17 and a debit of 600 in type 18, "LABA KOTOR" sums to -400 and
// prints as 400. "Jumlah Beban Usaha" sums debits alone and so keeps its sign.
const StatementLine ProfitLossLines[] = {{"Jumlah PENDAPATAN USAHA", "17", -1},
                                         {"LABA KOTOR", "17,18", -1},
                                         {"Jumlah Beban Usaha", "19", 1},
                                         {"LABA USAHA", "17,18,19", -1},
                                         {"Jumlah Pendapatan dan Beban Lain", "20,21", -1},
                                         {"LABA/RUGI BERSIH (Sebelum Pajak)", "17,18,19,20,21", -1}};

// Turns a debit-positive sum into the side the line prints on: -400 with sign -1 gives 400.
// Anything not above 0 negates, so a Sign of 0 would flip the amount too.
Currency OnSide(int sign, Currency c)
{
    return sign > 0 ? c : -c;
}

// The compare-budget months of one project, as a project statement asks for them.
class ProjectBudgetMultiPeriod : public TNvxReportProfitLoss_CompareBudgetMultiPeriod {
    NVX_REPORT_CLASS(ProjectBudgetMultiPeriod)
public:
    // The project has to be set before the base method runs, since that method writes the project
    // into the join of each period's table. Setting it here repeats it at every run, so a value
    // assigned from outside does not last.
    void PrepareRelatedTables(const TRptNode& root) override
    {
        ProjectID = 8; // the fixture's project
        TNvxReportProfitLoss_CompareBudgetMultiPeriod::PrepareRelatedTables(root);
    }
};

// The two ranges of one project, as a project comparison asks for them.
class ProjectComparePeriod : public TNvxReportProfitLoss_ComparePeriod {
    NVX_REPORT_CLASS(ProjectComparePeriod)
public:
    // Follows the same order as the class above: the project is in place before the base method
    // builds the two ranges' tables. Here the field is CompareProjectID and not ProjectID.
    void PrepareRelatedTables(const TRptNode& root) override
    {
        CompareProjectID = 8; // the fixture's project
        TNvxReportProfitLoss_ComparePeriod::PrepareRelatedTables(root);
    }
};

// Works out the expected figures without the report classes: the helpers sum the budget tables
// with plain SQL, round percentages in integers and drop the cells that do not print. A test then
// compares these with the cells Figures reads from the printed rows, so a mistake in a report
// cannot hide in its own expectation.
class CompareStatementsTest : public FinancialReportsTest {
protected:
    // The amount in percent of the base, four decimals half away from zero, as printed; empty
    // without a base.
    static QString Percent(Currency amount, Currency base)
    {
        // This must come before the division: a zero base would divide by zero below. The empty
        // text is later removed by Printable, so such a row is expected to be one cell shorter.
        if (base.Raw() == 0)
            return QString();
        // Raw amounts carry four decimals, so a percentage with four decimals is amount times 100
        // times 10,000 over base. The product needs 128 bits: 100 billion is 10^15 raw, and times
        // 10^6 that is 10^21, beyond a 64-bit integer.
        const __int128 n = __int128(amount.Raw()) * 1000000;
        const __int128 d = base.Raw();
        // Integer division cuts towards zero, so the remainder decides the last digit. For 2 of 3,
        // n is 20,000,000,000 and d is 30,000: q is 666,666 and the remainder 20,000; doubled,
        // that reaches 30,000, so q becomes 666,667, or 66.6667. The direction comes from the
        // signs of n and d, because q itself may be 0 and have no sign.
        __int128 q = n / d, rem = n % d;
        if ((rem < 0 ? -rem : rem) * 2 >= (d < 0 ? -d : d))
            q += (n < 0) != (d < 0) ? -1 : 1;
        return Money(Currency::FromRaw(std::int64_t(q))) + QStringLiteral(" %");
    }
    // The printed cells: empty ones are not printed.
    static QStringList Printable(const QStringList& cells)
    {
        // Expected rows go through here because Figures holds just the cells that were printed.
        // {"0.00", "5.00", "5.00", ""} becomes three cells. A zero amount is a non-empty text and
        // stays, so a missing percentage and a zero amount remain distinguishable.
        QStringList shown;
        for (const QString& c : cells)
            if (!c.isEmpty())
                shown << c;
        return shown;
    }
    // The budgets of the account types stored for the months of the year, debit-positive; the
    // department budgets, or the project's when one is named.
    Currency BudgetTypes(const QString& types, int year, int fromMonth, int toMonth, int project = -1, bool opening = false)
    {
        // Builds one SQL expression over the month columns. For months 2 to 3 without an opening
        // it is "0 + coalesce(b.PERIOD2, 0) + coalesce(b.PERIOD3, 0)". Each term needs its own
        // coalesce, as a single null month would make the row's whole sum null and drop its other
        // months. If fromMonth is after toMonth, just the leading term is left.
        QString months = opening ? QStringLiteral("coalesce(b.OPENINGBALANCE, 0)") : QStringLiteral("0");
        for (int m = fromMonth; m <= toMonth; ++m)
            months += QStringLiteral(" + coalesce(b.PERIOD%1, 0)").arg(m);
        // Both variants end inside an open where clause, one after "and" and one directly after
        // "where", so that the type condition below can follow either of them. A project of 0 or
        // less reads the department budgets of all departments together.
        const QString table = project > 0 ? QStringLiteral("PROJECTBUDGET b join GLACCNT a on a.GLACCOUNT = b.GLACCOUNT where b.PROJECTID = %1 and ")
                                                .arg(project)
                                          : QStringLiteral("DEPARTMENTBUDGET b join GLACCNT a on a.GLACCOUNT = b.GLACCOUNT where ");
        // The three texts are inserted in one call so that none of them is searched again for
        // place markers; the year then fills the one marker left, %4.
        return Sum(QStringLiteral("select sum(%1) from %2 a.ACCOUNTTYPE in (%3) and b.GLYEAR = %4").arg(months, table, types).arg(year));
    }
    // Stores budgets debit-positive, so those of 4100 and 2300 are negative. Accounts 1110 and
    // 4100 have rows in departments 5 and 7, which makes a statement that reads a single
    // department fail: the March budget of 4100 is -2,500,000.5 and -100.25, together
    // -2,500,100.75. Call it before the report is printed, and once per test, as it inserts rows.
    void Budgets()
    {
        for (const char* row : {"('1110', 5, 2026, 9000000, 250000.5, 125000.25, 300000, 0)", "('1110', 7, 2026, 0, 1000, 2000, 3000, 0)",
                                "('2300', 5, 2026, -500000, -100000, -50000.75, 0, 0)", "('4100', 5, 2026, 0, 0, -1000000, -2500000.5, 0)",
                                "('4100', 7, 2026, 0, 0, 0, -100.25, 0)", "('6200', 5, 2026, 0, 0, 400000.75, 333333.33, 0)",
                                "('6200', 5, 2025, 0, 0, 0, 0, 0)"})
            ExecCommit(QStringLiteral("insert into DEPARTMENTBUDGET (GLACCOUNT, DEPTID, GLYEAR, OPENINGBALANCE, PERIOD1, PERIOD2, PERIOD3, "
                                      "PERIOD4) values %1").arg(QLatin1String(row)));
        // The 2025 row of 6200 was inserted above with zeros so that this update finds it; the
        // insert lists no columns for November and December. They give the tests that cross the
        // turn of the year a budget on its earlier side, 19,000.5 in all.
        ExecCommit(QStringLiteral("update DEPARTMENTBUDGET set PERIOD11 = 12000.5, PERIOD12 = 7000 where GLACCOUNT = '6200' and GLYEAR = 2025"));
        // The project's budget differs from the department budgets of the same account,
        // -1,400,000.5 against -2,500,100.75 in March, so a statement reading the wrong table
        // shows a different figure.
        ExecCommit(QStringLiteral("insert into PROJECTBUDGET (GLACCOUNT, PROJECTID, GLYEAR, OPENINGBALANCE, PERIOD2, PERIOD3) values "
                                  "('4100', %1, 2026, 0, -300000, -1400000.5)").arg(Project));
    }
    // Finds a column of the definition by its alias. The node returned refers to the definition
    // itself: the tests set a flag or width through it and read it back through a new call. Look
    // the column up again after PrepareRelatedTables, which builds the generated columns anew.
    static TRptNode Column(TNvxReport& r, const QString& alias)
    {
        const int i = TNvxReport::IndexOfUsedColumn(r.Definition(), alias);
        // Throwing stops the test with the alias in the message; going on would ask the list for
        // an item at a negative index.
        if (i < 0)
            throw Exception(QStringLiteral("no used column ") + alias);
        return r.Definition().Child("USEDCOLUMNS").List("COLUMN").Items(i);
    }
    // A date range as the definition's date format writes it; the months of these ranges read
    // the same in both languages.
    static QString RangeText(TDateTime a, TDateTime b)
    {
        // Gives "01 Feb 2026 s/d 28 Feb 2026". The C locale writes English month names, which
        // agree with the Indonesian ones for January to April but not for May, August, October or
        // December, so a case with those months needs another way to build its title.
        return QLocale::c().toString(a.ToQDate(), QStringLiteral("dd MMM yyyy")) + QStringLiteral(" s/d ") +
               QLocale::c().toString(b.ToQDate(), QStringLiteral("dd MMM yyyy"));
    }
};

} // namespace

// Prints the statement for three pairs of dates and compares every line of BalanceLines and three
// single accounts with sums over the ledger. It then checks the column settings on one report
// instance, because what the user sets has to survive a second PrepareRelatedTables on the same
// definition.
TEST_F(CompareStatementsTest, TheCompareMonthBalanceSheetPrintsBothMonthEndsTheirVarianceAndKeepsTheColumnsTheUserSet)
{
    // First and Second are the dates given to the report, FirstEnd and SecondEnd the days its
    // balances are expected at. The dates lie inside their months on purpose: 15 January has to
    // print the balance of 31 January, so a report that stops at the given day fails.
    const struct {
        TDateTime First, Second, FirstEnd, SecondEnd;
    } cases[] = {{D(2026, 1, 15), D(2026, 3, 10), D(2026, 1, 31), D(2026, 3, 31)},
                 // The dates keep their order: the second month is compared with the first.
                 {D(2026, 3, 2), D(2026, 2, 27), D(2026, 3, 31), D(2026, 2, 28)},
                 // Both dates in one month: two equal balances, every variance 0.
                 {D(2026, 3, 2), D(2026, 3, 20), D(2026, 3, 31), D(2026, 3, 31)}};
    for (const auto& c : cases) {
        auto r = Report<TNvxReportBalanceSheet_ComparePeriod>(c.First, c.Second);
        // Without this flag lines whose amounts are all 0 may be left out, and the lookup by label
        // would find no row to compare.
        r->Definition().SetFlag("INCLUDEZEROBALANCE", true);
        const QStringList rows = Printed(*r);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
        auto month = [](TDateTime e) { return QStringLiteral("%1 %2").arg(GetLongMonthName(e.ToQDate().month())).arg(e.ToQDate().year()); };
        EXPECT_EQ(Cells(rows.value(2)), (QStringList{QStringLiteral("Keterangan"), month(c.FirstEnd), month(c.SecondEnd),
                                                      QStringLiteral("Selisih"), QStringLiteral("% Selisih")}));
        const auto figures = Figures(rows);
        // The percentage is measured against the size of the first balance, so its sign follows
        // the variance. From -200 to -150 the variance is 50 and the base 200, giving 25 %; a base
        // of -200 would give -25 %. A first balance of 0 leaves three cells.
        auto expect = [&](Currency first, Currency second) {
            return Printable({Money(first), Money(second), Money(second - first), Percent(second - first, first < Currency() ? -first : first)});
        };
        // The empty start date asks for everything posted up to the month's end, which is what
        // makes the figure a balance and not the month's movement.
        for (const StatementLine& l : BalanceLines)
            EXPECT_EQ(Figure(figures, QLatin1String(l.Text)),
                      expect(OnSide(l.Sign, RawTypes(QLatin1String(l.Types), TDateTime(), c.FirstEnd)),
                             OnSide(l.Sign, RawTypes(QLatin1String(l.Types), TDateTime(), c.SecondEnd))))
                << l.Text;
        // AccountBalance takes a number while the statement prints names, so the number is looked
        // up first. If the account does not print, found stays empty and the comparison fails,
        // because the expected row always has its two balances and the variance.
        for (const char* account : {"Kas Kecil", "Bank Mandiri", "Deposito Jaminan"}) {
            const QString number = Rows(QStringLiteral("select GLACCOUNT from GLACCNT where ACCOUNTNAME = '%1'").arg(QLatin1String(account))).value(0);
            QStringList found;
            for (const auto& f : figures)
                if (f.first == QLatin1String(account))
                    found = f.second;
            EXPECT_EQ(found, expect(AccountBalance(number, c.FirstEnd), AccountBalance(number, c.SecondEnd))) << account;
        }
    }

    // A receivable that was 0 at the first month's end has no percent variance.
    auto r = Report<TNvxReportBalanceSheet_ComparePeriod>(D(2026, 1, 15), D(2026, 3, 10));
    // The generated columns exist in the definition once this has run, so it has to come before
    // the first Column call; no printing is needed to read their settings.
    r->PrepareRelatedTables(r->Definition());
    // A new report shows both variance columns; the month columns cannot be switched off.
    EXPECT_TRUE(Column(*r, QStringLiteral("GET_FS_CALCOF.VARIANCE")).Flag("VISIBLEONVIEW"));
    EXPECT_TRUE(Column(*r, QStringLiteral("GET_FS_CALCOF.PERCENTVARIANCE")).Flag("VISIBLEONVIEW"));
    EXPECT_EQ(Column(*r, QStringLiteral("GET_FS_CALCOF.VARIANCE")).Integer("WIDTH"), 70);
    EXPECT_EQ(Column(*r, QStringLiteral("GET_FS_CALCOF.PERCENTVARIANCE")).Integer("WIDTH"), 50);
    for (const char* month : {"GET_FS_BALANCE_1.BALANCE", "GET_FS_BALANCE_2.BALANCE"})
        EXPECT_FALSE(Column(*r, QLatin1String(month)).Flag("ENABLED")) << month;
    EXPECT_EQ(r->Definition().Orientation("PAGEORIENTATION"), TRptOrientation::Portrait);
    const Currency receivable = RawTypes(QStringLiteral("8"), TDateTime(), D(2026, 3, 31));
    // These two conditions make the check below meaningful: with a January balance other than 0 a
    // percentage would print, and with a March balance of 0 the row would not show that a real
    // change has none.
    ASSERT_EQ(RawTypes(QStringLiteral("8"), TDateTime(), D(2026, 1, 31)), Currency());
    ASSERT_NE(receivable, Currency());
    EXPECT_EQ(Figure(Figures(Printed(*r)), QStringLiteral("Jumlah Piutang Usaha")), (QStringList{Money(Currency()), Money(receivable), Money(receivable)}));

    // The user hides "% Selisih" and widens the first month; new dates keep both.
    Column(*r, QStringLiteral("GET_FS_CALCOF.PERCENTVARIANCE")).SetFlag("VISIBLEONVIEW", false);
    // 170 differs from the width a new column gets, so finding it again after the date change
    // shows that the width was kept and not set anew. The title must change at the same time, to
    // December 2025: settings belong to the position, titles to the dates.
    Column(*r, QStringLiteral("GET_FS_BALANCE_1.BALANCE")).SetInteger("WIDTH", 170);
    r->Definition().SetDate("PARAMDATE1", D(2025, 12, 1));
    r->PrepareRelatedTables(r->Definition());
    EXPECT_FALSE(Column(*r, QStringLiteral("GET_FS_CALCOF.PERCENTVARIANCE")).Flag("VISIBLEONVIEW"));
    EXPECT_TRUE(Column(*r, QStringLiteral("GET_FS_CALCOF.VARIANCE")).Flag("VISIBLEONVIEW"));
    EXPECT_EQ(Column(*r, QStringLiteral("GET_FS_BALANCE_1.BALANCE")).Integer("WIDTH"), 170);
    EXPECT_EQ(Column(*r, QStringLiteral("GET_FS_BALANCE_1.BALANCE")).Text("TITLE"), QStringLiteral("%1 2025").arg(GetLongMonthName(12)));
    EXPECT_EQ(r->Definition().Child("RELATEDTABLES").List("TABLE").Count(), 7) << "no table piles up over the runs";
    // The label, two months and the variance: the hidden percentage column leaves the heading row
    // too, not just its figures.
    EXPECT_EQ(Cells(Printed(*r).value(2)).size(), 4);
}

// A bank account left with a few sen at the end of February that holds Rp 100 billion at the end of
// March: its percent variance is beyond what an amount column holds, so it prints empty while the
// balances and the variance print, instead of the whole statement failing.
TEST_F(CompareStatementsTest, AChangeTooLargeForItsPercentPrintsTheVarianceWithAnEmptyPercent)
{
    // A new account is used so that its February balance is exactly what the next voucher posts.
    // Each voucher has a second leg of the opposite sign on 2100, which keeps it balanced.
    NewAccount("1130", "Bank BCA", 7, "1100");
    SaveVoucher(1, "2026-02-10", nullptr, {{"1130", "0.01"}, {"2100", "-0.01"}});
    SaveVoucher(1, "2026-03-10", nullptr, {{"1130", "100000000000"}, {"2100", "-100000000000"}});
    auto r = Report<TNvxReportBalanceSheet_ComparePeriod>(D(2026, 2, 15), D(2026, 3, 15));
    r->Definition().SetFlag("INCLUDEZEROBALANCE", true);
    const QStringList rows = Printed(*r);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    const Currency feb = AccountBalance(QStringLiteral("1130"), D(2026, 2, 28)), mar = AccountBalance(QStringLiteral("1130"), D(2026, 3, 31));
    // 0.01 is 100 raw units. The change of 100,000,000,000 over it is 10^15 percent, or 10^19 raw
    // units, while a 64-bit amount ends near 9.2 * 10^18. Percent could not return that value
    // either, so the expected row below is written without calling it.
    ASSERT_EQ(feb, Currency::FromRaw(100));
    const auto figures = Figures(rows);
    EXPECT_EQ(Printable(Figure(figures, QStringLiteral("Bank BCA"))), (QStringList{Money(feb), Money(mar), Money(mar - feb)}));
    // The total above the account has a larger February base, so its percentage fits and must
    // still print. This shows that the overflow empties one cell and leaves the rest of the column
    // alone.
    const Currency cashFeb = RawTypes(QStringLiteral("7"), TDateTime(), D(2026, 2, 28)), cashMar = RawTypes(QStringLiteral("7"), TDateTime(), D(2026, 3, 31));
    EXPECT_EQ(Figure(figures, QStringLiteral("Jumlah Kas dan Bank")),
              (QStringList{Money(cashFeb), Money(cashMar), Money(cashMar - cashFeb), Percent(cashMar - cashFeb, cashFeb)}));
}

// Each line's share is taken from its own section: asset lines from total assets, liability lines
// from total liabilities, equity lines from total equity. The result of the year, types 17 to 21,
// counts as equity in both the amounts and the base. A second report before any posting covers
// bases of 0.
TEST_F(CompareStatementsTest, TheCommonSizedBalanceSheetMeasuresEachLineAgainstItsSectionsTotal)
{
    const TDateTime asOf = D(2026, 3, 31);
    auto r = Report<TNvxReportBalanceSheet_CommonSized>(asOf, asOf);
    r->Definition().SetFlag("INCLUDEZEROBALANCE", true);
    const QStringList rows = Printed(*r);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString() << LastSql.toStdString();
    EXPECT_EQ(Cells(rows.value(2)), (QStringList{QStringLiteral("Keterangan"), QStringLiteral("Saldo"), QStringLiteral("% dari Total")}));
    const auto figures = Figures(rows);
    const Currency assets = RawTypes(QStringLiteral("6,7,8,9,10,11,12"), TDateTime(), asOf);
    const Currency liabilities = -RawTypes(QStringLiteral("13,14,15"), TDateTime(), asOf);
    const Currency equity = -RawTypes(QStringLiteral("16,17,18,19,20,21"), TDateTime(), asOf);
    for (const StatementLine& l : BalanceLines) {
        const QString types = QLatin1String(l.Types);
        // The order of the tests matters. The combined liabilities and equity line also starts
        // with "13", so it has to be recognised by its whole text first, or it would be measured
        // against liabilities. "Laba Tahun Berjalan" starts with "17" and falls through to equity.
        const Currency base = types == QLatin1String("13,14,15,16,17,18,19,20,21") ? assets
                              : l.Sign > 0                                           ? assets
                              : types.startsWith(QLatin1String("13"))               ? liabilities
                                                                                      : equity;
        const Currency v = OnSide(l.Sign, RawTypes(types, TDateTime(), asOf));
        EXPECT_EQ(Figure(figures, QLatin1String(l.Text)), Printable({Money(v), Percent(v, base)})) << l.Text;
    }
    // Written out as text, so that the two section totals are checked apart from the Percent
    // helper: a total measured against itself has to be exactly 100.
    EXPECT_EQ(Figure(figures, QStringLiteral("Jumlah AKTIVA")).value(1), QStringLiteral("100.00 %"));
    EXPECT_EQ(Figure(figures, QStringLiteral("Jumlah EKUITAS")).value(1), QStringLiteral("100.00 %"));
    const Currency cash = AccountBalance(QStringLiteral("1110"), asOf), payable = AccountBalance(QStringLiteral("2300"), asOf);
    EXPECT_EQ(Figure(figures, QStringLiteral("Kas Kecil")), (QStringList{Money(cash), Percent(cash, assets)}));
    const QString payableName = Rows(QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = '2300'")).value(0);
    QStringList payableRow;
    for (const auto& f : figures)
        if (f.first == payableName)
            payableRow = f.second;
    EXPECT_EQ(payableRow, (QStringList{Money(payable), Percent(payable, liabilities)}));

    // Before any posting every total is 0: the shares print empty, without a division error.
    auto early = Report<TNvxReportBalanceSheet_CommonSized>(D(2025, 12, 31), D(2025, 12, 31));
    early->Definition().SetFlag("INCLUDEZEROBALANCE", true);
    const auto none = Figures(Printed(*early));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    // A list of one cell, the zero amount. A share printed as "0.00 %" would add a second cell and
    // fail here.
    EXPECT_EQ(Figure(none, QStringLiteral("Jumlah AKTIVA")), QStringList{Money(Currency())});
    EXPECT_EQ(Figure(none, QStringLiteral("Kas Kecil")), QStringList{Money(Currency())});
}

// Runs the months of a profit and loss in three forms: actual amounts alone, with department
// budgets, and with the budgets of one project. The last part checks which user settings move with
// the total column when the number of months changes.
TEST_F(CompareStatementsTest, TheMultiPeriodProfitAndLossPrintsEachMonthAndItsBudgetSummingToTheTotal)
{
    Budgets();
    // The test's own class has to be registered before the loop asks Report for it.
    ReportClassRegistry().RegisterReportClasses({&ReportClassOf<ProjectBudgetMultiPeriod>()});
    // Both dates lie inside a month, while the expected periods are whole months: 15 February to
    // 10 March has to print 1 to 28 February and 1 to 31 March. The range thus touches postings
    // and budgets outside the dates given.
    const TDateTime from = D(2026, 2, 15), to = D(2026, 3, 10);
    const QList<QPair<TDateTime, TDateTime>> months{{D(2026, 2, 1), D(2026, 2, 28)}, {D(2026, 3, 1), D(2026, 3, 31)}};
    const struct {
        bool Budget;
        int Project;
    } cases[] = {{false, -1}, {true, -1}, {true, Project}};
    for (const auto& c : cases) {
        auto r = c.Budget ? c.Project > 0 ? Report<ProjectBudgetMultiPeriod>(from, to) : Report<TNvxReportProfitLoss_CompareBudgetMultiPeriod>(from, to)
                          : Report<TNvxReportProfitLoss_MultiPeriod>(from, to);
        r->Definition().SetFlag("INCLUDEZEROBALANCE", true);
        const QStringList rows = Printed(*r);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString() << LastSql.toStdString();
        // With budgets each period gives two titles, so two months and the total become seven
        // cells with the label: "Februari 2026 Aktual", "Februari 2026 Anggaran" and so on. The
        // figures in expected follow the same alternating order.
        QStringList titles{QStringLiteral("Keterangan")};
        for (const QString& t : {QStringLiteral("Februari 2026"), QStringLiteral("Maret 2026"), QStringLiteral("Total")})
            titles << (c.Budget ? QStringList{t + QStringLiteral(" Aktual"), t + QStringLiteral(" Anggaran")} : QStringList{t});
        EXPECT_EQ(Cells(rows.value(2)), titles);
        const auto figures = Figures(rows);
        for (const StatementLine& l : ProfitLossLines) {
            QStringList expected;
            Currency sum, budgetSum;
            for (const auto& m : months) {
                const Currency v = OnSide(l.Sign, RawTypes(QLatin1String(l.Types), m.first, m.second, -1, c.Project));
                const int month = m.first.ToQDate().month();
                const Currency b = OnSide(l.Sign, BudgetTypes(QLatin1String(l.Types), 2026, month, month, c.Project));
                sum += v;
                budgetSum += b;
                expected << Money(v);
                if (c.Budget)
                    expected << Money(b);
            }
            // Checks the expectation against itself: the months added up must equal one sum over
            // the whole range. A posting counted twice or missed between two months would show
            // here and not be mistaken for an error of the report.
            EXPECT_EQ(sum, OnSide(l.Sign, RawTypes(QLatin1String(l.Types), D(2026, 2, 1), D(2026, 3, 31), -1, c.Project)));
            EXPECT_EQ(budgetSum, OnSide(l.Sign, BudgetTypes(QLatin1String(l.Types), 2026, 2, 3, c.Project)));
            expected << Money(sum);
            if (c.Budget)
                expected << Money(budgetSum);
            EXPECT_EQ(Figure(figures, QLatin1String(l.Text)), expected) << l.Text << " budget " << c.Budget << " project " << c.Project;
        }
        if (c.Budget)
            EXPECT_NE(BudgetTypes(QStringLiteral("17"), 2026, 3, 3, c.Project), Currency());
        // Runs again build the budget columns again, none piles up.
        r->PrepareRelatedTables(r->Definition());
        // Two runs in a row would leave extra budget columns if a run added to the earlier ones.
        // The count stays 3: February, March and the total.
        r->PrepareRelatedTables(r->Definition());
        const TRptList used = r->Definition().Child("USEDCOLUMNS").List("COLUMN");
        int budgets = 0;
        for (int i = 0; i < used.Count(); ++i)
            budgets += used.Items(i).Text("ALIASNAME").contains(QLatin1String(".BUDGETBALANCE"));
        EXPECT_EQ(budgets, c.Budget ? 3 : 0);
    }

    // The user hides the total and widens February; later dates keep both by position.
    auto r = Report<TNvxReportProfitLoss_MultiPeriod>(from, to);
    r->PrepareRelatedTables(r->Definition());
    // With two months the total stands at position 3. After the end moves to April it stands at 4
    // and position 3 holds April. The hidden state has to go with the total, or April would vanish
    // and the total reappear, while the width of position 1 stays where it is.
    Column(*r, QStringLiteral("GET_FS_BALANCE_3.BALANCE")).SetFlag("VISIBLEONVIEW", false);
    Column(*r, QStringLiteral("GET_FS_BALANCE_1.BALANCE")).SetInteger("WIDTH", 140);
    r->Definition().SetDate("PARAMDATE2", D(2026, 4, 2));
    r->PrepareRelatedTables(r->Definition());
    EXPECT_EQ(Column(*r, QStringLiteral("GET_FS_BALANCE_1.BALANCE")).Integer("WIDTH"), 140);
    EXPECT_EQ(Column(*r, QStringLiteral("GET_FS_BALANCE_4.BALANCE")).Text("TITLE"), QStringLiteral("Total"));
    EXPECT_FALSE(Column(*r, QStringLiteral("GET_FS_BALANCE_4.BALANCE")).Flag("VISIBLEONVIEW"));
    EXPECT_TRUE(Column(*r, QStringLiteral("GET_FS_BALANCE_3.BALANCE")).Flag("VISIBLEONVIEW"));
}

// The month columns are generated and closed to the user's filters; the total columns stay open
// (the plain total also keeps the shown state the user gave it). Every period's balance table
// names its whole month, the total's names the whole range, each with the department and project.
TEST_F(CompareStatementsTest, TheMultiPeriodProfitAndLossClosesItsMonthColumnsAndNamesEachPeriodsDatesDepartmentAndProject)
{
    // Dept and Proj try both -1 and 0, which must each come out as Null in the join. Costs is the
    // text expected after the line number: 1 or 0 for with or without budgets, then department and
    // project. The second case covers a single month, where a total column with the same dates
    // still follows.
    const struct {
        bool Budget;
        TDateTime From, To;
        int Dept, Proj;
        QStringList Periods; // 'first', 'last' of each period (month/day/year), the total last
        QString Costs;
    } cases[] = {
        {false, D(2026, 1, 15), D(2026, 3, 10), -1, 0, {"'1/1/2026', '1/31/2026'", "'2/1/2026', '2/28/2026'", "'3/1/2026', '3/31/2026'",
                                                         "'1/1/2026', '3/31/2026'"}, "0, Null, Null"},
        {false, D(2026, 2, 3), D(2026, 2, 20), SecondDept, Project, {"'2/1/2026', '2/28/2026'", "'2/1/2026', '2/28/2026'"},
         QStringLiteral("0, %1, %2").arg(SecondDept).arg(Project)},
        {true, D(2025, 12, 1), D(2026, 1, 31), 0, -1, {"'12/1/2025', '12/31/2025'", "'1/1/2026', '1/31/2026'", "'12/1/2025', '1/31/2026'"},
         "1, Null, Null"},
    };
    for (const auto& c : cases) {
        auto r = c.Budget ? Report<TNvxReportProfitLoss_CompareBudgetMultiPeriod>(c.From, c.To) : Report<TNvxReportProfitLoss_MultiPeriod>(c.From, c.To);
        // Both reports are handled as the multi-period class, which holds the department and
        // project fields. They must be set before PrepareRelatedTables, because that call writes
        // them into the joins checked below.
        auto* months = dynamic_cast<TNvxReportProfitLoss_MultiPeriod*>(r.get());
        ASSERT_NE(months, nullptr);
        months->DepartmentID = c.Dept;
        months->ProjectID = c.Proj;
        r->PrepareRelatedTables(r->Definition());
        const int periods = int(c.Periods.size());
        for (int k = 1; k <= periods; ++k) {
            // The total is the last period, so its columns alone are expected to be open to the
            // user.
            const bool total = k == periods;
            const QString table = QStringLiteral("GET_FS_BALANCE_%1").arg(k);
            QStringList aliases{table + QStringLiteral(".BALANCE")};
            if (c.Budget)
                aliases << table + QStringLiteral(".BUDGETBALANCE");
            for (const QString& alias : aliases)
                EXPECT_EQ(Column(*r, alias).Flag("ENABLED"), total) << alias.toStdString() << " budget " << c.Budget;
            const TRptList tables = r->Definition().Child("RELATEDTABLES").List("TABLE");
            QString joins;
            // If no table has the alias, joins stays empty and the comparison fails. With the
            // second case's first period the expected text begins "(FS_MAIN.GLACCOUNT, '2/1/2026',
            // '2/28/2026', FS_MAIN.STMTLINID, 0," and goes on with the department and project.
            for (int i = 0; i < tables.Count(); ++i)
                if (tables.Items(i).Text("ALIASTABLENAME") == table)
                    joins = tables.Items(i).Text("JOINFIELDS");
            EXPECT_EQ(joins, QStringLiteral("(FS_MAIN.GLACCOUNT, %1, FS_MAIN.STMTLINID, %2, Null) %3 ON %3.STMTLINID=FS_MAIN.STMTLINID")
                                 .arg(c.Periods[k - 1], c.Costs, table));
        }
        EXPECT_EQ(Column(*r, QStringLiteral("GET_FS_BALANCE_%1.BALANCE").arg(periods)).Text("TITLE"),
                  c.Budget ? QStringLiteral("Total Aktual") : QStringLiteral("Total"));
    }
}

// Unlike the multi-period statements, the ranges here are taken to the day and not widened to
// months. The second case shares 6 to 22 March between its ranges, so those postings have to count
// in both.
TEST_F(CompareStatementsTest, TheComparePeriodProfitAndLossPrintsBothRangesTheirSharesOfRevenueAndTheirVariance)
{
    const struct {
        TDateTime From1, To1, From2, To2;
    } cases[] = {{D(2026, 2, 1), D(2026, 2, 28), D(2026, 3, 1), D(2026, 3, 31)},
                 // Ranges of different lengths that overlap.
                 {D(2026, 3, 1), D(2026, 3, 22), D(2026, 3, 6), D(2026, 4, 30)}};
    for (const auto& c : cases) {
        auto r = Report<TNvxReportProfitLoss_ComparePeriod>(c.From1, c.To1);
        r->Definition().SetDate("PARAMDATE3", c.From2);
        r->Definition().SetDate("PARAMDATE4", c.To2);
        r->Definition().SetFlag("INCLUDEZEROBALANCE", true);
        // The shares of revenue are hidden until the user shows them.
        r->PrepareRelatedTables(r->Definition());
        for (const char* share : {"GET_FS_CALCOF_R1.PERCENTDEVIDED", "GET_FS_CALCOF_R2.PERCENTDEVIDED"}) {
            EXPECT_FALSE(Column(*r, QLatin1String(share)).Flag("VISIBLEONVIEW"));
            // The shares are switched on after one PrepareRelatedTables and before printing, so
            // the printed row also shows that the choice is kept when the columns are built for
            // the print.
            Column(*r, QLatin1String(share)).SetFlag("VISIBLEONVIEW", true);
        }
        const QStringList rows = Printed(*r);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString() << LastSql.toStdString();
        const QString first = RangeText(c.From1, c.To1), second = RangeText(c.From2, c.To2);
        const QStringList titles{QStringLiteral("Keterangan"), first, QStringLiteral("% dari Pendapatan ") + first, second,
                                 QStringLiteral("% dari Pendapatan ") + second, QStringLiteral("Selisih"), QStringLiteral("% Selisih")};
        EXPECT_EQ(Cells(rows.value(2)), titles);
        const auto figures = Figures(rows);
        // Each range is measured against its own revenue. In the first case February has none, so
        // the first share is empty while the second prints.
        const Currency revenue1 = -RawTypes(QStringLiteral("17"), c.From1, c.To1), revenue2 = -RawTypes(QStringLiteral("17"), c.From2, c.To2);
        for (const StatementLine& l : ProfitLossLines) {
            const Currency v1 = OnSide(l.Sign, RawTypes(QLatin1String(l.Types), c.From1, c.To1));
            const Currency v2 = OnSide(l.Sign, RawTypes(QLatin1String(l.Types), c.From2, c.To2));
            EXPECT_EQ(Figure(figures, QLatin1String(l.Text)),
                      Printable({Money(v1), Percent(v1, revenue1), Money(v2), Percent(v2, revenue2), Money(v2 - v1),
                                 Percent(v2 - v1, v1 < Currency() ? -v1 : v1)}))
                << l.Text;
        }
    }
    // February has no revenue: its shares print empty.
    EXPECT_EQ(RawTypes(QStringLiteral("17"), D(2026, 2, 1), D(2026, 2, 28)), Currency());

    // A range that ends before it starts is refused naming both dates.
    auto reversed = Report<TNvxReportProfitLoss_ComparePeriod>(D(2026, 2, 1), D(2026, 2, 28));
    // The first range is left in order, so the refusal has to come from the check of the second
    // one.
    reversed->Definition().SetDate("PARAMDATE3", D(2026, 3, 31));
    reversed->Definition().SetDate("PARAMDATE4", D(2026, 3, 1));
    EXPECT_EQ(MessageOf(*reversed), QStringLiteral("Tanggal akhir 01/03/2026 lebih awal dari tanggal awal 31/03/2026."));
}

// A project's lines measure against the revenue total of the whole statement over the range,
// not the project's own revenue.
TEST_F(CompareStatementsTest, AProjectsComparePeriodSharesAreOfTheWholeStatementsRevenue)
{
    ReportClassRegistry().RegisterReportClasses({&ReportClassOf<ProjectComparePeriod>()});
    // The ranges start on the same day and the first lies inside the second, so taking the base
    // from the wrong range gives other shares wherever revenue was posted after 15 March.
    const TDateTime from1 = D(2026, 3, 1), to1 = D(2026, 3, 15), from2 = D(2026, 3, 1), to2 = D(2026, 3, 31);
    auto r = Report<ProjectComparePeriod>(from1, to1);
    r->Definition().SetDate("PARAMDATE3", from2);
    r->Definition().SetDate("PARAMDATE4", to2);
    r->Definition().SetFlag("INCLUDEZEROBALANCE", true);
    r->PrepareRelatedTables(r->Definition());
    for (const char* share : {"GET_FS_CALCOF_R1.PERCENTDEVIDED", "GET_FS_CALCOF_R2.PERCENTDEVIDED"})
        Column(*r, QLatin1String(share)).SetFlag("VISIBLEONVIEW", true);
    const QStringList rows = Printed(*r);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString() << LastSql.toStdString();
    const Currency revenue1 = -RawTypes(QStringLiteral("17"), from1, to1), revenue2 = -RawTypes(QStringLiteral("17"), from2, to2);
    // If the project held all the revenue, both possible bases would be equal and the test would
    // pass with either, so this must hold first. The -1 before Project asks for all departments.
    ASSERT_NE(revenue2, -RawTypes(QStringLiteral("17"), from2, to2, -1, Project)) << "the project has part of the revenue";
    const auto figures = Figures(rows);
    for (const StatementLine& l : ProfitLossLines) {
        const Currency v1 = OnSide(l.Sign, RawTypes(QLatin1String(l.Types), from1, to1, -1, Project));
        const Currency v2 = OnSide(l.Sign, RawTypes(QLatin1String(l.Types), from2, to2, -1, Project));
        EXPECT_EQ(Figure(figures, QLatin1String(l.Text)),
                  Printable({Money(v1), Percent(v1, revenue1), Money(v2), Percent(v2, revenue2), Money(v2 - v1),
                             Percent(v2 - v1, v1 < Currency() ? -v1 : v1)}))
            << l.Text;
    }
}

// A new compare-period statement compares the previous month with the current one, its titles
// written in the definition's date format; a new compare-budget one runs over the same two
// months: two pairs of month columns and the pair of totals.
TEST_F(CompareStatementsTest, TheComparisonsOfTwoMonthsDefaultToThePreviousAndTheCurrentMonth)
{
    const QDate today = QDate::currentDate();
    // addMonths falls back to the last day of a shorter month, so 31 March gives 28 or 29 February
    // and not a day in March. The year changes with it: January leads to December of the year
    // before.
    const QDate previous = today.addMonths(-1);
    const QDate from1(previous.year(), previous.month(), 1), to1(previous.year(), previous.month(), previous.daysInMonth());
    const QDate from2(today.year(), today.month(), 1), to2(today.year(), today.month(), today.daysInMonth());

    // Created directly and not through Report, which takes dates: the point is to see the dates
    // the report gives itself.
    auto compare = ReportClassOf<TNvxReportProfitLoss_ComparePeriod>().Create(false);
    const TRptNode root = compare->Definition();
    const QList<QDate> dates{from1, to1, from2, to2};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(root.Date(QStringLiteral("PARAMDATE%1").arg(i + 1).toLatin1().constData()).ToQDate(), dates[i]) << i + 1;
    // The definition's format writes the month as "mm", but in a Qt format that means minutes. The
    // expected text below therefore spells it "MM".
    root.SetText("FORMATDATE", QStringLiteral("dd/mm/yy"));
    compare->PrepareRelatedTables(root);
    const auto range = [](QDate a, QDate b) -> QString {
        return a.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral(" s/d ") + b.toString(QStringLiteral("dd/MM/yy"));
    };
    EXPECT_EQ(Column(*compare, QStringLiteral("GET_FS_BALANCE_1.BALANCE")).Text("TITLE"), range(from1, to1));
    EXPECT_EQ(Column(*compare, QStringLiteral("GET_FS_BALANCE_2.BALANCE")).Text("TITLE"), range(from2, to2));

    auto budget = ReportClassOf<TNvxReportProfitLoss_CompareBudgetMultiPeriod>().Create(false);
    budget->PrepareRelatedTables(budget->Definition());
    const TRptList used = budget->Definition().Child("USEDCOLUMNS").List("COLUMN");
    // The order of this list is part of the check: actual before budget in each period and the
    // totals last, as the printed columns follow it.
    QStringList generated;
    for (int i = 0; i < used.Count(); ++i)
        if (used.Items(i).Text("ALIASNAME").startsWith(QLatin1String("GET_FS_BALANCE_")))
            generated << used.Items(i).Text("ALIASNAME");
    EXPECT_EQ(generated, (QStringList{QStringLiteral("GET_FS_BALANCE_1.BALANCE"), QStringLiteral("GET_FS_BALANCE_1.BUDGETBALANCE"),
                                      QStringLiteral("GET_FS_BALANCE_2.BALANCE"), QStringLiteral("GET_FS_BALANCE_2.BUDGETBALANCE"),
                                      QStringLiteral("GET_FS_BALANCE_3.BALANCE"), QStringLiteral("GET_FS_BALANCE_3.BUDGETBALANCE")}));
    EXPECT_EQ(Column(*budget, QStringLiteral("GET_FS_BALANCE_3.BUDGETBALANCE")).Text("TITLE"), QStringLiteral("Total Anggaran"));
}

// Covers a range across two years, November 2025 to February 2026, for both budget statements. A
// balance sheet's figure adds up from the opening budget to the month, a profit and loss shows the
// single month, so the expectation differs while the four titles are the same.
TEST_F(CompareStatementsTest, TheBudgetPeriodStatementsPrintEachMonthsBudgetAndNoActualAmount)
{
    Budgets();
    const QList<TDateTime> ends{D(2025, 11, 30), D(2025, 12, 31), D(2026, 1, 31), D(2026, 2, 28)};
    QStringList titles{QStringLiteral("Keterangan")};
    for (const TDateTime e : ends)
        titles << QStringLiteral("%1 %2").arg(GetLongMonthName(e.ToQDate().month())).arg(e.ToQDate().year());
    for (const bool balanceSheet : {true, false}) {
        auto r = balanceSheet ? Report<TNvxReportBalanceSheet_BudgetMultiPeriod>(D(2025, 11, 10), D(2026, 2, 5))
                              : Report<TNvxReportProfitLoss_BudgetMultiPeriod>(D(2025, 11, 10), D(2026, 2, 5));
        r->Definition().SetFlag("INCLUDEZEROBALANCE", true);
        const QStringList rows = Printed(*r);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString() << LastSql.toStdString();
        EXPECT_EQ(Cells(rows.value(2)), titles);
        const auto figures = Figures(rows);
        // The reference keeps the temporary vector alive through the loop. The balance sheet takes
        // a shorter list here, without the lines that include the year's result.
        const auto& lines = balanceSheet ? std::vector<StatementLine>{{"Jumlah Kas dan Bank", "7", 1}, {"Jumlah AKTIVA", "6,7,8,9,10,11,12", 1},
                                                                      {"Jumlah Kewajiban Lancar", "13,14", -1}}
                                         : std::vector<StatementLine>(std::begin(ProfitLossLines), std::end(ProfitLossLines));
        for (const StatementLine& l : lines) {
            QStringList expected;
            for (const TDateTime e : ends) {
                // From the rows of Budgets(), cash at the end of January 2026 is 9,000,000 +
                // 250,000.5 + 1,000 = 9,251,000.50, and February adds 125,000.25 and 2,000. The
                // profit and loss asks for one month and leaves the opening out.
                const int y = e.ToQDate().year(), m = e.ToQDate().month();
                // A balance sheet's budget runs from each year's opening budget to the month.
                const Currency b = balanceSheet ? BudgetTypes(QLatin1String(l.Types), y, 1, m, -1, true) +
                                                      (y == 2026 ? BudgetTypes(QLatin1String(l.Types), 2025, 1, 12, -1, true) : Currency())
                                                : BudgetTypes(QLatin1String(l.Types), y, m, m);
                expected << Money(OnSide(l.Sign, b));
            }
            EXPECT_EQ(Figure(figures, QLatin1String(l.Text)), expected) << l.Text;
        }
        // A month range in the wrong order is refused naming both dates.
        r->Definition().SetDate("PARAMDATE1", D(2026, 5, 1));
        r->Definition().SetDate("PARAMDATE2", D(2026, 4, 30));
        EXPECT_EQ(MessageOf(*r), QStringLiteral("Tanggal akhir 30/04/2026 lebih awal dari tanggal awal 01/05/2026."));
    }
    // Makes sure November 2025 has an expense budget; otherwise the columns of the earlier year
    // would hold nothing but zeros and prove little.
    EXPECT_NE(BudgetTypes(QStringLiteral("19"), 2025, 11, 11), Currency());
}

// The month columns are built again at every run: one column for a range inside one month,
// a width the user gave kept for whatever month then stands at its position, no actual amount
// and no share; without zero lines an account is hidden only when its
// budget is 0 in every month.
TEST_F(CompareStatementsTest, TheBudgetPeriodColumnsAreBuiltAgainEachRunKeepingWidthsByPosition)
{
    Budgets();
    // Collects the balance and calculated columns alike, so that comparing the whole list also
    // shows that no actual amount and no share was generated beside the budgets.
    const auto budgetColumns = [](TNvxReport& r) {
        QStringList aliases;
        const TRptList used = r.Definition().Child("USEDCOLUMNS").List("COLUMN");
        for (int i = 0; i < used.Count(); ++i) {
            const QString alias = used.Items(i).Text("ALIASNAME");
            if (alias.contains(QLatin1String("GET_FS_BALANCE")) || alias.contains(QLatin1String("GET_FS_CALCOF")))
                aliases << alias;
        }
        return aliases;
    };
    for (const bool balanceSheet : {true, false}) {
        auto r = balanceSheet ? Report<TNvxReportBalanceSheet_BudgetMultiPeriod>(D(2026, 3, 3), D(2026, 3, 20))
                              : Report<TNvxReportProfitLoss_BudgetMultiPeriod>(D(2026, 3, 3), D(2026, 3, 20));
        r->Definition().SetFlag("INCLUDEZEROBALANCE", true);
        Printed(*r);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString() << LastSql.toStdString();
        r->PrepareRelatedTables(r->Definition());
        EXPECT_EQ(budgetColumns(*r), QStringList{QStringLiteral("GET_FS_BALANCE_1.BUDGETBALANCE")}) << balanceSheet;
        EXPECT_FALSE(Column(*r, QStringLiteral("GET_FS_BALANCE_1.BUDGETBALANCE")).Flag("ENABLED"));

        // The second column widened, then the range moved on by a month.
        r->Definition().SetDate("PARAMDATE1", D(2025, 11, 10));
        r->Definition().SetDate("PARAMDATE2", D(2026, 2, 5));
        r->PrepareRelatedTables(r->Definition());
        const int first = Column(*r, QStringLiteral("GET_FS_BALANCE_1.BUDGETBALANCE")).Integer("WIDTH");
        // The width is set relative to the one the report chose, so it surely differs from it.
        // Position 2 holds December 2025 now and January 2026 after the move; that position must
        // have the new width and its neighbours the old one.
        Column(*r, QStringLiteral("GET_FS_BALANCE_2.BUDGETBALANCE")).SetInteger("WIDTH", first + 47);
        r->Definition().SetDate("PARAMDATE1", D(2025, 12, 1));
        r->Definition().SetDate("PARAMDATE2", D(2026, 3, 31));
        r->PrepareRelatedTables(r->Definition());
        EXPECT_EQ(Cells(Printed(*r).value(2)).size(), 5);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
        EXPECT_EQ(budgetColumns(*r).size(), 4);
        const TRptNode second = Column(*r, QStringLiteral("GET_FS_BALANCE_2.BUDGETBALANCE"));
        EXPECT_EQ(second.Text("TITLE"), QStringLiteral("%1 2026").arg(GetLongMonthName(1)));
        EXPECT_EQ(second.Integer("WIDTH"), first + 47);
        EXPECT_EQ(Column(*r, QStringLiteral("GET_FS_BALANCE_1.BUDGETBALANCE")).Integer("WIDTH"), first);
        EXPECT_EQ(Column(*r, QStringLiteral("GET_FS_BALANCE_3.BUDGETBALANCE")).Integer("WIDTH"), first);
    }

    // Without zero lines: the cash account has a budget in January 2026 only and stays with its
    // zero months; the bank account has none in any month and is hidden.
    const QString cash = Rows(QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = '1110'")).value(0);
    const QString bank = Rows(QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = '1120'")).value(0);
    ASSERT_FALSE(cash.isEmpty());
    auto bs = Report<TNvxReportBalanceSheet_BudgetMultiPeriod>(D(2025, 11, 1), D(2026, 1, 31));
    bs->Definition().SetFlag("INCLUDEZEROBALANCE", false);
    const auto figures = Figures(Printed(*bs));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString() << LastSql.toStdString();
    // Both departments' rows count: 9,000,000 + 250,000.5 for department 5 and 1,000 for
    // department 7. The opening belongs to January, as it is the planned balance at the start of
    // the year.
    const Currency january = Sum(QStringLiteral("select sum(coalesce(OPENINGBALANCE, 0) + coalesce(PERIOD1, 0)) from DEPARTMENTBUDGET where "
                                                "GLACCOUNT = '1110' and GLYEAR = 2026"));
    EXPECT_NE(january, Currency());
    EXPECT_EQ(Figure(figures, cash), (QStringList{Money(Currency()), Money(Currency()), Money(january)}));
    EXPECT_TRUE(Figure(figures, bank).isEmpty()) << "no budget in any month";
    // Only November and December 2025: nothing of the cash account's budget falls in them.
    bs->Definition().SetDate("PARAMDATE2", D(2025, 12, 31));
    EXPECT_TRUE(Figure(Figures(Printed(*bs)), cash).isEmpty());
}

// A company without default layouts: the profit and loss against budget writes the default
// income statement and prints through it.
TEST_F(CompareStatementsTest, TheProfitAndLossAgainstBudgetWritesTheDefaultIncomeStatementWhenTheCompanyHasNone)
{
    // The order matters: the first two statements find their rows through FSTMTLIN and FSTMT. Were
    // those emptied first, the subqueries would select nothing and the dependent rows would stay
    // behind.
    for (const char* sql : {"delete from FSTMTLTO where STMTLINID in (select STMTLINID from FSTMTLIN where STMTID in (select STMTID from "
                            "FSTMT where ISDEFAULT = 1))",
                            "delete from FSTMTLAC where STMTLINID in (select STMTLINID from FSTMTLIN where STMTID in (select STMTID from "
                            "FSTMT where ISDEFAULT = 1))",
                            "delete from FSTMTLIN where STMTID in (select STMTID from FSTMT where ISDEFAULT = 1)",
                            "delete from FSTMT where ISDEFAULT = 1"})
        ExecCommit(QLatin1String(sql));
    auto r = Report<TNvxReportProfitLoss_CompareBudget>(D(2026, 3, 1), D(2026, 3, 31));
    const auto figures = Figures(Printed(*r));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    const QStringList layouts = Rows(QStringLiteral("select STMTID from FSTMT where ISDEFAULT = 1 and FORMATINDEX = 1"));
    // Exactly one layout must have been written. The next PrepareRelatedTables has to point the
    // definition at that same layout, so the ID is compared with the one found in the table.
    ASSERT_EQ(layouts.size(), 1);
    r->PrepareRelatedTables(r->Definition());
    EXPECT_EQ(r->Definition().Integer("FINANCIALSTATMENTID"), layouts.value(0).toInt());
    EXPECT_EQ(Figure(figures, QStringLiteral("LABA/RUGI BERSIH (Sebelum Pajak)")).value(0),
              Money(-RawTypes(QStringLiteral("17,18,19,20,21"), D(2026, 3, 1), D(2026, 3, 31))));
}

// Checks actual, budget, variance and percentage for both statements, where the variance is actual
// less budget in the line's printed sign. The last part prints without zero lines to see which
// accounts stay.
TEST_F(CompareStatementsTest, TheCompareBudgetStatementsSetTheActualBesideTheBudgetWithTheirVariance)
{
    Budgets();
    for (const bool balanceSheet : {true, false}) {
        // The balance sheet gets the same day twice, as it is drawn up at one date; the profit and
        // loss gets the whole of March.
        const TDateTime from = balanceSheet ? D(2026, 3, 31) : D(2026, 3, 1), to = D(2026, 3, 31);
        auto r = balanceSheet ? Report<TNvxReportBalanceSheet_CompareBudget>(from, to) : Report<TNvxReportProfitLoss_CompareBudget>(from, to);
        r->Definition().SetFlag("INCLUDEZEROBALANCE", true);
        const QStringList rows = Printed(*r);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString() << LastSql.toStdString();
        EXPECT_EQ(Cells(rows.value(2)), (QStringList{QStringLiteral("Keterangan"), QStringLiteral("Saldo"), QStringLiteral("Anggaran"),
                                                      QStringLiteral("Selisih"), QStringLiteral("% Selisih")}));
        const auto figures = Figures(rows);
        const auto& lines = balanceSheet ? std::vector<StatementLine>(std::begin(BalanceLines), std::end(BalanceLines))
                                         : std::vector<StatementLine>(std::begin(ProfitLossLines), std::end(ProfitLossLines));
        for (const StatementLine& l : lines) {
            const QString types = QLatin1String(l.Types);
            // The 2025 term counts for the lines that hold the year's result: the budget of 6200
            // from that year, 12,000.5 + 7,000, has no 2026 opening to replace it and runs on. The
            // cash and liability accounts of Budgets() have no 2025 rows.
            const Currency actual = OnSide(l.Sign, balanceSheet ? RawTypes(types, TDateTime(), to) : RawTypes(types, from, to));
            // A balance's budget runs from every year's opening budget up to the month.
            const Currency budget = OnSide(l.Sign, balanceSheet ? BudgetTypes(types, 2026, 1, 3, -1, true) + BudgetTypes(types, 2025, 1, 12, -1, true)
                                                                : BudgetTypes(types, 2026, 3, 3));
            EXPECT_EQ(Figure(figures, QLatin1String(l.Text)),
                      Printable({Money(actual), Money(budget), Money(actual - budget), Percent(actual - budget, budget < Currency() ? -budget : budget)}))
                << l.Text;
        }
    }
    // Without zero lines an account stays while its actual or its budget is not 0.
    auto bs = Report<TNvxReportBalanceSheet_CompareBudget>(D(2025, 12, 31), D(2025, 12, 31));
    // 4,000 is 40,000,000 raw units. With nothing posted yet the actual is 0, so the variance is
    // -4,000 and the percentage -100. Cash has a budget in 2026 alone and therefore drops out at
    // the end of 2025.
    ExecCommit(QStringLiteral("insert into DEPARTMENTBUDGET (GLACCOUNT, DEPTID, GLYEAR, OPENINGBALANCE) values ('1120', 5, 2025, 4000)"));
    const auto early = Figures(Printed(*bs));
    EXPECT_EQ(Figure(early, QStringLiteral("Bank Mandiri")), (QStringList{Money(Currency()), Money(Currency::FromRaw(40000000)),
                                                                          Money(Currency::FromRaw(-40000000)), QStringLiteral("-100.00 %")}));
    EXPECT_TRUE(Figure(early, QStringLiteral("Kas Kecil")).isEmpty()) << "no actual and no budget";
    // A profit and loss over dates in the wrong order is refused naming both.
    auto reversed = Report<TNvxReportProfitLoss_CompareBudget>(D(2026, 3, 31), D(2026, 3, 1));
    EXPECT_EQ(MessageOf(*reversed), QStringLiteral("Tanggal akhir 01/03/2026 lebih awal dari tanggal awal 31/03/2026."));
}

TEST_F(CompareStatementsTest, MoreMonthsThanOneStatementHoldsAreRefusedNamingHowManyFit)
{
    auto r = Report<TNvxReportProfitLoss_MultiPeriod>(D(2000, 1, 1), D(2026, 12, 31));
    // The limit is read from the report's own definition, so the expected message follows it. The
    // 27 years give 324 months and the total makes 325 columns; the budget statement below has no
    // total and asks for 324.
    const int most = MaxStatementAmountColumns(r->Definition());
    EXPECT_EQ(MessageOf(*r), FinancialReportText::TOO_MANY_COLUMNS.Text().arg(27 * 12 + 1).arg(most));
    auto budget = Report<TNvxReportBalanceSheet_BudgetMultiPeriod>(D(2000, 1, 1), D(2026, 12, 31));
    EXPECT_TRUE(MessageOf(*budget).startsWith(QLatin1String("Laporan ini memerlukan 324 kolom nilai")));
}

// The comparison and the months of one project or department: the figures of the chosen one
// only (all when none is chosen), the title naming it, no variance; the departments' figures and
// those without a department sum to the undivided statement.
TEST_F(CompareStatementsTest, TheProjectAndDepartmentComparisonsAndMonthsPrintTheChosenOnesFiguresUnderItsName)
{
    const TDateTime from1 = D(2026, 1, 1), to1 = D(2026, 2, 28), from2 = D(2026, 3, 1), to2 = D(2026, 4, 30);
    enum Kind { ProjectCompare, DepartmentCompare, ProjectMonths };
    // An ID of -1 and one of 0 both stand for no choice, and then the title must end without a
    // name. The apostrophe in the project's name must reach the title unchanged.
    const struct {
        Kind Class;
        int ID;
        const char* Name;
        const char* Title;
    } cases[] = {{ProjectCompare, -1, "<Semua>", "Laba Rugi (Bandingkan Periode)"},
                 {ProjectCompare, Project, "Gedung O'Neil", "Laba Rugi (Bandingkan Periode) - Gedung O'Neil"},
                 {DepartmentCompare, 0, "", "Laba Rugi (Bandingkan Periode)"},
                 {DepartmentCompare, 5, "Kantor Pusat", "Laba Rugi (Bandingkan Periode) - Kantor Pusat"},
                 {DepartmentCompare, SecondDept, "Cabang Bandung", "Laba Rugi (Bandingkan Periode) - Cabang Bandung"},
                 {ProjectMonths, -1, "<Semua>", "Laba Rugi (Multi Periode)"},
                 {ProjectMonths, Project, "Gedung O'Neil", "Laba Rugi (Multi Periode) - Gedung O'Neil"}};
    // Adds up the second range by line: under the label for the two departments and under the
    // label with "|all" for the undivided statement. A missing entry starts at zero, so the cases
    // may come in any order.
    QHash<QString, Currency> departments;
    for (const auto& c : cases) {
        std::unique_ptr<TNvxReport> r;
        switch (c.Class) {
        case ProjectCompare: r = Report<TNvxReportProfitLoss_ByProject_ComparePeriod>(from1, to1); break;
        case DepartmentCompare: r = Report<TNvxReportProfitLoss_ByDepartment_ComparePeriod>(from1, to1); break;
        case ProjectMonths: r = Report<TNvxReportProfitLoss_ByProject_MultiPeriod>(from2, to2); break;
        }
        const TRptNode root = r->Definition();
        const bool project = c.Class != DepartmentCompare;
        const TRptNode filter = root.Child(project ? "REPORTFILTERPROJECT" : "REPORTFILTERDEPARTMENT");
        EXPECT_TRUE(filter.Flag("VISIBLE")) << "the format window offers the choice";
        // ID and name are set separately: the figures depend on the ID, the title shows the name.
        filter.SetInteger(project ? "PROJECTID" : "DEPARTMENTID", c.ID);
        filter.SetText(project ? "PROJECTNAME" : "DEPARTMENTNAME", QString::fromUtf8(c.Name));
        root.SetDate("PARAMDATE3", from2);
        root.SetDate("PARAMDATE4", to2);
        root.SetFlag("INCLUDEZEROBALANCE", true);
        // The variance stays hidden even when the user showed it before.
        if (c.Class != ProjectMonths) {
            r->PrepareRelatedTables(root);
            // Shown on purpose after a first run. Printing builds the columns again and has to
            // hide the variance, which is why the expected rows below have two amounts and no
            // third.
            Column(*r, QStringLiteral("GET_FS_CALCOF.VARIANCE")).SetFlag("VISIBLEONVIEW", true);
        }
        const QStringList rows = Printed(*r);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString() << LastSql.toStdString();
        EXPECT_TRUE(rows.mid(0, 2).join(u'|').contains(QString::fromUtf8(c.Title))) << rows.mid(0, 3).join(u'\n').toStdString();
        // An unchosen ID has to become -1 here. For RawTypes a department of 0 means the postings
        // without a department, as used after the loop, so passing the 0 of the unchosen case
        // through would compare against the wrong sum.
        const int dept = project ? -1 : c.ID <= 0 ? -1 : c.ID, proj = project ? (c.ID <= 0 ? -1 : c.ID) : -1;
        const auto figures = Figures(rows);
        for (const StatementLine& l : ProfitLossLines) {
            // -2 stands for the department of the case, because -1 and 0 already have meanings of
            // their own.
            const auto amount = [&](TDateTime a, TDateTime b, int d = -2) {
                return OnSide(l.Sign, RawTypes(QLatin1String(l.Types), a, b, d == -2 ? dept : d, proj));
            };
            QStringList expected;
            if (c.Class == ProjectMonths)
                expected = {Money(amount(D(2026, 3, 1), D(2026, 3, 31))), Money(amount(D(2026, 4, 1), D(2026, 4, 30))), Money(amount(from2, to2))};
            else
                expected = {Money(amount(from1, to1)), Money(amount(from2, to2))};
            EXPECT_EQ(Figure(figures, QLatin1String(l.Text)), expected) << l.Text << " " << c.Title;
            // What printed (checked above) for the second range, by department or undivided.
            if (c.Class == DepartmentCompare)
                departments[QLatin1String(l.Text) + (c.ID > 0 ? QString() : QStringLiteral("|all"))] += amount(from2, to2);
        }
        if (c.Class != ProjectMonths) {
            r->PrepareRelatedTables(root);
            EXPECT_FALSE(Column(*r, QStringLiteral("GET_FS_CALCOF.VARIANCE")).Flag("VISIBLEONVIEW"));
            EXPECT_FALSE(Column(*r, QStringLiteral("GET_FS_CALCOF.PERCENTVARIANCE")).Flag("VISIBLEONVIEW"));
        }
    }
    for (const StatementLine& l : ProfitLossLines) {
        // Postings without a department appear in neither department's statement, so they have to
        // be added before the parts can equal the whole.
        const Currency without = OnSide(l.Sign, RawTypes(QLatin1String(l.Types), from2, to2, 0, -1));
        EXPECT_EQ(departments.value(QLatin1String(l.Text)) + without, departments.value(QLatin1String(l.Text) + QStringLiteral("|all"))) << l.Text;
    }
    // Without revenue in the project its revenue lines would be zero, and a zero would also match
    // a statement that finds no postings of the project at all.
    EXPECT_NE(OnSide(-1, RawTypes(QStringLiteral("17"), from2, to2, -1, Project)), Currency()) << "the project has revenue";
}

// A year's opening budget is the planned balance at its start: with budgets for two years the
// balance budget of the later year starts from its own opening, the earlier year's opening and
// months are not counted again; a department budget without openings runs on from its first year.
TEST_F(CompareStatementsTest, ABalanceBudgetRestartsFromTheLatestYearsOpeningBudget)
{
    // The restart is judged for each department. Department 5 has a new opening in 2026, so its
    // 4,150,000.50 of 2025 is dropped; department 7 has none, so its 700 is carried on. Counting
    // the earlier year again for department 5 would give 9,154,720.75 in March instead of
    // 5,004,720.25.
    for (const char* row : {"('1120', 5, 2025, 4000000, 100000, 0, 0, 50000.5)", "('1120', 5, 2026, 5000000.25, 1000, 0, 3000, 0)",
                            "('1120', 7, 2025, 0, 0, 0, 0, 700)", "('1120', 7, 2026, 0, 0, 20, 0, 0)"})
        ExecCommit(QStringLiteral("insert into DEPARTMENTBUDGET (GLACCOUNT, DEPTID, GLYEAR, OPENINGBALANCE, PERIOD1, PERIOD2, PERIOD3, "
                                  "PERIOD12) values %1").arg(QLatin1String(row)));
    const struct {
        TDateTime Date;
        const char* Budget;
    } cases[] = {{D(2025, 12, 31), "4,150,700.50"}, // 4,000,000 + 100,000 + 50,000.5 and 700
                 {D(2026, 3, 31), "5,004,720.25"},  // 5,000,000.25 + 1,000 + 3,000 and 700 + 20
                 {D(2026, 1, 31), "5,001,700.25"}};
    for (const auto& c : cases) {
        auto r = Report<TNvxReportBalanceSheet_CompareBudget>(c.Date, c.Date);
        const QStringList rows = Printed(*r);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
        // Cell 0 is the actual balance, which prints even when it is 0, so the budget is always
        // found at cell 1.
        EXPECT_EQ(Figure(Figures(rows), QStringLiteral("Bank Mandiri")).value(1), QLatin1String(c.Budget)) << rows.join(u'\n').toStdString();
    }
}
