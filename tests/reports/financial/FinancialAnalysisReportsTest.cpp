// The statement of retained earnings and the financial ratios and highlights on a company of two
// years, compared with plain sums over GLHIST written here: the retained earnings open with the
// retained-earnings account and every earlier year's profit and loss, add each month's net
// income and what was posted to the account directly, and close on the same sums taken to the
// year's end; every ratio and highlight of both years is worked here from the sums of the
// account types it names.
#include "FinancialAnalysisFixture.h"

#include "core/ExactAmount.h"
#include "core/UtilityPeriod.h"
#include "report/PreparedPages.h"
#include "reports/financial/FinancialAnalysisReports.h"

#include <gtest/gtest.h>

using namespace financialreporttest;

namespace {

// Turns the fixture's debit-positive sums into credit-positive ones, so that a profit or a balance
// kept in the company reads as a positive figure, the way the statements print it. The ratio tests
// derive from this class and take its sign rule with them.
class AnalysisReportsTest : public FinancialAnalysisTest {
protected:
    // The retained earnings as the ledger gives them at the end of the day: the account's and
    // every profit-and-loss account's rows, credit-positive.
    Currency RetainedTo(TDateTime to) { return -(RetainedIn(D(1900, 1, 1), to) + TypesTo(QStringLiteral("17,18,19,20,21"), to)); }
    // One negated sum is enough for the profit, because credits are negative in the ledger:
    // revenue rows of -100 and cost rows of 60 sum to -40, which gives a net income of 40.
    Currency NetIncome(TDateTime from, TDateTime to) { return -TypesIn(QStringLiteral("17,18,19,20,21"), from, to); }
};

} // namespace

// The report is compared with sums taken straight from the ledger rows, first line by line, then
// as a whole, and last through the drill tags that its month lines carry.
TEST_F(AnalysisReportsTest, TheRetainedEarningsAgreeWithTheLedgerMonthByMonth)
{
    // A date in March selects the whole year.
    auto r = Report<TNvxReportRetainingStatment>(D(2026, 3, 15), D(2026, 3, 15));
    // The printing comes first because the checks below on LastSql and LastReport read what the
    // printed report leaves in them.
    const QStringList rows = Printed(*r);
    // The procedure is given the year alone, so 15 March and any other day of 2026 must lead to
    // the same call.
    EXPECT_TRUE(LastSql.contains(QLatin1String("RS_MAIN(2026)"))) << LastSql.toStdString();
    // The opening balance is everything up to the last day of the year before: the account's own
    // rows and the profit and loss rows of all earlier years, since those stay on their own
    // accounts.
    const Currency opening = RetainedTo(D(2025, 12, 31));
    // The whole list of the row's amounts is compared, so a second amount on the line fails as
    // well as a wrong one.
    EXPECT_EQ(Amounts(rows, QStringLiteral("Laba Ditahan (Awal - 2026)")), QStringList{Money(opening)}) << rows.join(u'\n').toStdString();
    // The heading of the year's income shows no amount.
    EXPECT_EQ(Amounts(rows, QStringLiteral("Laba Bersih Tahun Berjalan (Tahun 2026)")), QStringList{});
    // An empty list of amounts does not tell whether the heading was printed at all, so the row
    // itself is looked for too.
    EXPECT_FALSE(RowOf(rows, QStringLiteral("Laba Bersih Tahun Berjalan (Tahun 2026)")).isEmpty());
    Currency total;
    for (int m = 1; m <= 12; ++m) {
        // EndOfMonthDate closes each month on its own last day, 28 February in 2026, so the twelve
        // ranges join without a gap or an overlap and their total can stand for the year.
        const Currency month = NetIncome(D(2026, m, 1), EndOfMonthDate(m, 2026));
        total += month;
        EXPECT_EQ(Amounts(rows, GetLongMonthName(m)), QStringList{Money(month)}) << m;
    }
    // Only rows posted to the retained-earnings account itself count here; the year's profit is
    // already in the month sums and would otherwise be added twice.
    const Currency direct = -RetainedIn(D(2026, 1, 1), D(2026, 12, 31));
    // The fixture's drawing on the account is a debit of 2,000,000, which becomes -2,000,000 once
    // the sign is turned. The fixed figure makes sure that the line checked below has something to
    // show; another 2026 voucher on this account would change it.
    EXPECT_EQ(direct, Currency::FromString(QStringLiteral("-2000000")));
    EXPECT_EQ(Amounts(rows, QStringLiteral("Jumlah Laba Bersih Tahun Berjalan (Tahun 2026)")), QStringList{Money(total)});
    EXPECT_EQ(Amounts(rows, QStringLiteral("Perubahan Saldo Transaksi Laba Ditahan Tahun 2026")), QStringList{Money(direct)});
    // The increase takes both movements: the drawing lowers it, because direct is negative here.
    EXPECT_EQ(Amounts(rows, QStringLiteral("Kenaikan (Penurunan) Laba Ditahan 2026")), QStringList{Money(total + direct)});
    // The closing balance is the opening one moved by the year, and what the ledger holds at the
    // year's end.
    EXPECT_EQ(opening + total + direct, RetainedTo(D(2026, 12, 31)));
    EXPECT_EQ(Amounts(rows, QStringLiteral("Laba Ditahan (Akhir Periode 2026)")), QStringList{Money(RetainedTo(D(2026, 12, 31)))});
    // The twelve month sums must equal one sum over the whole year, which shows that no row was
    // missed or counted twice where two months meet.
    EXPECT_EQ(total, NetIncome(D(2026, 1, 1), D(2026, 12, 31)));

    // Each month's net income opens the profit and loss of exactly that month.
    QStringList tags;
    // The tags are gathered in the order in which the items were printed, so index 0 is January, 1
    // is February and 11 is December.
    const TfrxPreparedPages& pages = LastReport->PreparedPages();
    for (int p = 0; p < pages.Count(); ++p)
        for (const TfrxPreparedItem& item : pages.Page(p).Items)
            if (item.TagStr.contains(QLatin1String("REPORTDRILL")))
                tags << item.TagStr;
    // Exactly twelve tags means that only the month lines open another report, not the opening,
    // the totals or the closing balance. It has to be an ASSERT, because the lines below index up
    // to 11.
    ASSERT_EQ(tags.size(), 12) << tags.join(u'\n').toStdString();
    for (const QString& t : tags)
        EXPECT_TRUE(t.contains(QLatin1String("<PAGENAME>TNvxReportProfitLoss_Standard</PAGENAME>"))) << t.toStdString();
    // February is checked because its end differs from the other months: the filter must run from
    // 1/2/2026 to 28/2/2026, with day and month written without leading zeros.
    EXPECT_TRUE(tags[1].contains(QLatin1String("PARAMDATE1#=#1/2/2026</FILTERLINE>"))) << tags[1].toStdString();
    EXPECT_TRUE(tags[1].contains(QLatin1String("PARAMDATE2#=#28/2/2026</FILTERLINE>"))) << tags[1].toStdString();
    // December is the last month and must end inside the same year, on 31/12/2026.
    EXPECT_TRUE(tags[11].contains(QLatin1String("PARAMDATE1#=#1/12/2026<"))) << tags[11].toStdString();
    EXPECT_TRUE(tags[11].contains(QLatin1String("PARAMDATE2#=#31/12/2026<"))) << tags[11].toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// How each line of the retained earnings prints: the net-income heading bold without an amount,
// the totals bold with a rule above their amount, the months, their total and the increase
// indented.
TEST_F(AnalysisReportsTest, TheRetainedEarningsLinesPrintTheirEmphasisRulesAndIndents)
{
    auto r = Report<TNvxReportRetainingStatment>(D(2026, 3, 15), D(2026, 3, 15));
    Printed(*r);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    // Text items of the first page only. The two helpers below return pointers into this vector,
    // so nothing may be added to it once the loop has filled it.
    std::vector<TfrxPreparedItem> items;
    const TfrxPreparedPages& pages = LastReport->PreparedPages();
    for (int p = 0; p < pages.Count(); ++p)
        for (const TfrxPreparedItem& item : pages.Page(p).Items)
            if (item.Kind == TfrxItemKind::Text && p == 0)
                items.push_back(item);
    // Finds a line by its complete text without the outer blanks, so "Laba Bersih Tahun Berjalan
    // (Tahun 2026)" does not match the longer total line that contains the same words. The result
    // is null when no item has the text.
    const auto itemOf = [&](const QString& text) -> const TfrxPreparedItem* {
        for (const TfrxPreparedItem& i : items)
            if (i.Text.trimmed() == text)
                return &i;
        return nullptr;
    };
    // The amount printed on the line's row, right of its description.
    const auto amountOf = [&](const TfrxPreparedItem& line) -> const TfrxPreparedItem* {
        // An amount belongs to a line when it has the same top within 0.01, starts at or beyond
        // the right edge of the description and is not blank. The tolerance absorbs rounding in
        // the positions; the blank test keeps an empty cell from passing as an amount.
        for (const TfrxPreparedItem& i : items)
            if (&i != &line && qAbs(i.Bounds.top() - line.Bounds.top()) < 0.01 && i.Bounds.left() >= line.Bounds.right() - 0.01 &&
                !i.Text.trimmed().isEmpty())
                return &i;
        return nullptr;
    };
    // Type names the line in a failure message and singles out the heading, which is 1. A month
    // has its number plus one, so January (2) and December (13) stand for the twelve. An indent of
    // 10 units comes to 10 * 25.4 / 96, about 2.65.
    const struct {
        int Type;
        QString Text;
        bool Bold, Rule, Indented;
    } lines[] = {{0, QStringLiteral("Laba Ditahan (Awal - 2026)"), false, false, false},
                 {1, QStringLiteral("Laba Bersih Tahun Berjalan (Tahun 2026)"), true, false, false},
                 {2, GetLongMonthName(1), false, false, true},
                 {13, GetLongMonthName(12), false, false, true},
                 {14, QStringLiteral("Jumlah Laba Bersih Tahun Berjalan (Tahun 2026)"), true, true, true},
                 {15, QStringLiteral("Perubahan Saldo Transaksi Laba Ditahan Tahun 2026"), false, false, false},
                 {16, QStringLiteral("Kenaikan (Penurunan) Laba Ditahan 2026"), true, true, true},
                 {17, QStringLiteral("Laba Ditahan (Akhir Periode 2026)"), true, true, false}};
    // The opening line is not indented, so its left edge is the zero from which the indents of the
    // other lines are measured.
    const TfrxPreparedItem* opening = itemOf(lines[0].Text);
    ASSERT_NE(opening, nullptr);
    for (const auto& l : lines) {
        const TfrxPreparedItem* text = itemOf(l.Text);
        ASSERT_NE(text, nullptr) << l.Type;
        EXPECT_EQ(text->Style->Font.Bold, l.Bold) << l.Type;
        // 10 report units (pixels of 1/96 inch) in from the description column's left.
        EXPECT_NEAR(text->Bounds.left() - opening->Bounds.left(), l.Indented ? 10 * 25.4 / 96 : 0.0, 0.01) << l.Type;
        const TfrxPreparedItem* amount = amountOf(*text);
        // The heading is the one line that must have no amount. The loop goes on to the next line
        // here, because the checks below need an amount to look at.
        if (l.Type == 1) {
            EXPECT_EQ(amount, nullptr) << "the heading prints no amount";
            continue;
        }
        ASSERT_NE(amount, nullptr) << l.Type;
        EXPECT_EQ(amount->Style->Font.Bold, l.Bold) << l.Type;
        // Only the top bit of the frame is tested, so other sides of the frame do not influence
        // the result.
        EXPECT_EQ((amount->Style->Frame.Sides & fsTop) != 0, l.Rule) << l.Type;
    }
}

namespace {

// The year's figures from plain sums by account type, credit types negated.
struct YearFigures {
    // Cash up to Equity are balances at the year's end, except ReceivableOpen, which is the
    // balance at the end of the year before. Revenue up to OtherIncome are the movements of the
    // one year. The signs are set so that an ordinary balance or movement is positive.
    Currency Cash, Receivable, ReceivableOpen, Inventory, CurrentAsset, FixedAsset, TotalAsset, Payable, CurrentLiability,
        LongTermLiability, Equity, Revenue, Cogs, Expense, OtherExpense, OtherIncome;
    // Figures replaces the default with the length of the real year, so a leap year such as 2024
    // counts 366 days.
    int Days = 365;
};

// One expected ratio, worth Num * Factor / Den. Factor is 100 for a percentage, the days of the
// year for a number of days and 1 for a plain multiple; Unit tells these apart as 1, 3 and 2.
struct RatioCase {
    int Code, Group, Unit;
    Currency Num, Den;
    int Factor;
};

// The ratio as the database rounds it; empty for a zero divisor.
QString Ratio(Currency num, Currency den, int factor)
{
    // Rows shows an empty database value as the word null, so the same word is returned here and
    // the two can be compared as text.
    if (den.Raw() == 0)
        return QStringLiteral("null");
    // Raw values count ten-thousandths, and dividing one by another cancels that scale. The extra
    // 10000 puts it back: for 2 / 3 it is 20000 * 1 * 10000 / 30000, about 6666.7 raw, which
    // rounds to 0.6667.
    return RawRatio({num.Raw(), factor, 10000}, {den.Raw()}, RoundingPolicy::FinancialRatio).ToString();
}

// A row of figures as Currency writes them (the database writes its four decimals).
QString Normalized(const QString& row)
{
    // Only cells with a decimal point are rewritten, so whole numbers such as the group, the code
    // and the unit stay as they are, and so does the word null.
    QStringList cells = row.split(u':');
    for (QString& v : cells)
        if (v != QLatin1String("null") && v.contains(u'.'))
            v = Currency::FromString(v).ToString();
    return cells.join(u':');
}

} // namespace

// Works the expected ratios in three steps: Figures sums the ledger for a year, Cases turns the
// sums into 25 divisions, and ExpectRatios carries them out for two years and compares them with
// the procedure's rows.
class RatioReportsTest : public AnalysisReportsTest {
protected:
    // Balances are summed from the beginning of the ledger to the last day of the year, movements
    // only from its first day to its last. Mixing the two would carry earlier years' sales into
    // the revenue.
    YearFigures Figures(int y)
    {
        const TDateTime first = D(y, 1, 1), last = D(y, 12, 31);
        YearFigures f;
        f.Cash = TypesTo(QStringLiteral("7"), last);
        f.Receivable = TypesTo(QStringLiteral("8"), last);
        // The closing balance of the year before is this year's opening one; ratio 34 needs both
        // ends of the year.
        f.ReceivableOpen = TypesTo(QStringLiteral("8"), D(y - 1, 12, 31));
        f.Inventory = TypesTo(QStringLiteral("9"), last);
        f.CurrentAsset = TypesTo(QStringLiteral("7,8,9,10"), last);
        f.FixedAsset = TypesTo(QStringLiteral("11,12"), last);
        // Type 6 enters only here: it belongs neither to the current assets nor to the fixed
        // assets, so the total is more than those two sums added together.
        f.TotalAsset = TypesTo(QStringLiteral("6,7,8,9,10,11,12"), last);
        f.Payable = -TypesTo(QStringLiteral("13"), last);
        f.CurrentLiability = -TypesTo(QStringLiteral("13,14"), last);
        f.LongTermLiability = -TypesTo(QStringLiteral("15"), last);
        // The profit and loss types belong to the equity as well, because the profits of this and
        // earlier years are still on those accounts.
        f.Equity = -TypesTo(QStringLiteral("16,17,18,19,20,21"), last);
        f.Revenue = -TypesIn(QStringLiteral("17"), first, last);
        f.Cogs = TypesIn(QStringLiteral("18"), first, last);
        f.Expense = TypesIn(QStringLiteral("19"), first, last);
        f.OtherExpense = TypesIn(QStringLiteral("20"), first, last);
        f.OtherIncome = -TypesIn(QStringLiteral("21"), first, last);
        f.Days = QDate(y, 1, 1).daysInYear();
        return f;
    }
    // The list has to keep the order in which the procedure returns its rows, since ExpectRatios
    // pairs the two by position.
    static QList<RatioCase> Cases(const YearFigures& f)
    {
        // With a revenue of 1000, goods sold of 600 and expenses of 250 the operating profit is
        // 150. Other expenses of 30 and other income of 10 then leave a net income of 130, and
        // ratio 25 is (130 + 30) / 30 = 5.3333.
        const Currency operating = f.Revenue - f.Cogs - f.Expense;
        const Currency net = operating - f.OtherExpense + f.OtherIncome;
        // This difference can be zero or negative. Ratios 15 and 36 divide by it, and at zero both
        // come out as null.
        const Currency working = f.CurrentAsset - f.CurrentLiability;
        const Currency debt = f.CurrentLiability + f.LongTermLiability;
        // Ratio 34 works on the average receivable without halving it first: both sides are
        // doubled instead. With 100 at the opening, 300 at the close, a revenue of 1000 and 365
        // days it is 400 * 365 / 2000 = 73 days, while ratio 37 takes the closing balance alone
        // and gives 109.5.
        return {{11, 1, 2, f.CurrentAsset, f.CurrentLiability, 1},
                {12, 1, 2, f.CurrentAsset - f.Inventory, f.CurrentLiability, 1},
                {13, 1, 2, f.Cash, f.CurrentLiability, 1},
                {14, 1, 2, f.Revenue, f.Cash, 1},
                {15, 1, 1, f.Inventory, working, 100},
                {21, 2, 1, debt, f.TotalAsset, 100},
                {22, 2, 1, debt, f.Equity, 100},
                {23, 2, 1, f.LongTermLiability, f.Equity, 100},
                {24, 2, 2, operating, f.OtherExpense, 1},
                {25, 2, 2, net + f.OtherExpense, f.OtherExpense, 1},
                {26, 2, 2, f.TotalAsset, f.Equity, 1},
                {31, 3, 2, f.Revenue, f.TotalAsset, 1},
                {32, 3, 2, f.Revenue, f.Receivable, 1},
                {33, 3, 2, f.Cogs, f.Payable, 1},
                {34, 3, 3, f.ReceivableOpen + f.Receivable, f.Revenue + f.Revenue, f.Days},
                {35, 3, 2, f.Cogs, f.Inventory, 1},
                {36, 3, 2, f.Revenue, working, 1},
                {37, 3, 3, f.Receivable, f.Revenue, f.Days},
                {38, 3, 3, f.Inventory, f.Cogs, f.Days},
                {39, 3, 2, f.Revenue, f.FixedAsset, 1},
                {41, 4, 1, f.Revenue - f.Cogs, f.Revenue, 100},
                {42, 4, 1, operating, f.Revenue, 100},
                {43, 4, 1, net, f.Revenue, 100},
                {44, 4, 1, net, f.TotalAsset, 100},
                {45, 4, 1, net, f.Equity, 100}};
    }
    // Every ratio of the year and the year before, as VIEW_FINANRATIO gives them and as worked here.
    void ExpectRatios(int year)
    {
        // Both lists come from the same function, so the same index means the same ratio in either
        // year.
        const QList<RatioCase> now = Cases(Figures(year)), before = Cases(Figures(year - 1));
        QStringList expected;
        for (int i = 0; i < now.size(); ++i) {
            const QString a = Ratio(now[i].Num, now[i].Den, now[i].Factor), b = Ratio(before[i].Num, before[i].Den, before[i].Factor);
            // A year without a value does not pull the average down: the other year's value stands
            // alone, and two empty years stay null. When both exist, their rounded values are
            // averaged, so 1.5 and 2.5 give 2.
            QString average = a == QLatin1String("null") ? b : a;
            if (a != QLatin1String("null") && b != QLatin1String("null"))
                average = Ratio(Currency::FromString(a) + Currency::FromString(b), Currency::FromString(QStringLiteral("2")), 1);
            // The cells follow the column order of the query below, with the unit before the
            // average; changing one means changing the other.
            expected << QStringLiteral("%1:%2:%3:%4:%5:%6").arg(now[i].Group).arg(now[i].Code).arg(a, b).arg(now[i].Unit).arg(average);
        }
        const QStringList got = Rows(QStringLiteral("select LINETYPE, RATIOTYPE, NCURRENT, NLAST, RATIOUNIT, AVERAGERATIO from VIEW_FINANRATIO(%1)")
                                         .arg(year));
        // The sizes must agree before the rows are compared by index. A failing ASSERT leaves only
        // this helper, so a test that calls it twice still makes the second call.
        ASSERT_EQ(got.size(), expected.size());
        for (int i = 0; i < got.size(); ++i) {
            EXPECT_EQ(Normalized(got[i]), expected[i]) << year;
        }
    }
};

TEST_F(RatioReportsTest, EveryRatioOfBothYearsEqualsTheRatioOfTheLedgerSums)
{
    // The ratios are checked on the fixture's ordinary figures first, so that a failure after the
    // large vouchers points to their size.
    ExpectRatios(2026);
    // Figures of a thousand billion rupiah work without overflow and to the last digit.
    SaveVoucher(1, "2026-11-11", nullptr, {{"1300", "1500000000000.5", 0, 10}, {"4100", "-1500000000000.5"}});
    // Amounts of this size outgrow 64 bits during the division: 1500000000000.5 is
    // 15000000000005000 raw, and multiplying by 10000 passes the limit of about 9.2 * 10^18 even
    // before a factor of 100 or 365.
    SaveVoucher(1, "2026-11-12", nullptr, {{"1600", "2750000000000.25"}, {"2500", "-2750000000000.25"}});
    ExpectRatios(2026);
    // In 2027 the large year moves to the column of the year before. Nothing is posted in 2027
    // itself, so its movements are zero while its balances carry on, and ratios with revenue as
    // divisor take their average from 2026 alone.
    ExpectRatios(2027);
}

TEST_F(RatioReportsTest, ACompanyOfAHundredTrillionRupiahAndARatioOfHundredsOfTrillionsWorkToTheLastDigit)
{
    // Assets of a hundred trillion rupiah divide a revenue of as much exactly.
    SaveVoucher(1, "2026-11-11", nullptr, {{"1600", "100000000000000"}, {"3100", "-100000000000000"}});
    // The fractions of this voucher and the next use all four decimals. Their credits add up to
    // 99999999999999.9999, one ten-thousandth short of a hundred trillion, so a lost last digit
    // would show.
    SaveVoucher(1, "2026-11-12", nullptr, {{"1300", "3333333333333.3333", 0, 10}, {"4100", "-3333333333333.3333"}});
    SaveVoucher(1, "2026-11-13", nullptr, {{"5100", "96666666666666.6666"}, {"4100", "-96666666666666.6666"}});
    ExpectRatios(2026);
    ExpectRatios(2027);
    // A quotient of hundreds of trillions is still a figure; past what an amount holds it is none.
    const struct {
        // 922337203685477 / 0.5 is about twice the largest amount that four decimals in 64 bits
        // can hold, hence null. -0.0001 / 2 is -0.00005 and rounds away from zero to -0.0001, and
        // -99999999999999.9999 over a hundred trillion rounds to -1.
        const char *Num, *Den;
        int Factor;
        const char* Ratio;
    } cases[] = {{"900000000000000", "1", 1, "900000000000000"},
                 {"1000000000000", "0.01", 1, "100000000000000"},
                 {"-99999999999999.9999", "100000000000000", 1, "-1"},
                 {"922337203685477", "0.5", 1, "null"},
                 {"2", "3", 1, "0.6667"},
                 {"-0.0001", "2", 1, "-0.0001"}};
    for (const auto& c : cases)
        EXPECT_EQ(Normalized(Rows(QStringLiteral("select RATIO from GET_EXACTRATIO(%1, %2, %3)").arg(QLatin1String(c.Num), QLatin1String(c.Den)).arg(c.Factor))
                                 .value(0)),
                  c.Ratio == QLatin1String("null") ? QStringLiteral("null") : Currency::FromString(QLatin1String(c.Ratio)).ToString())
            << c.Num << " / " << c.Den;
}

TEST_F(RatioReportsTest, TheRatioReportTitlesItsYearsGroupsTheRatiosAndNamesTheUnits)
{
    // A date in January selects its year; the columns read the year and the one before.
    auto r = Report<TNvxReportFinancialRatio>(D(2026, 1, 20), D(2026, 1, 20));
    const QStringList rows = Printed(*r);
    EXPECT_TRUE(LastSql.contains(QLatin1String("VIEW_FINANRATIO(2026)"))) << LastSql.toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral(";;Nama Rasio;2026;2025;Satuan"))) << rows.join(u'\n').toStdString();
    QStringList groups;
    // A group heading leaves just the first cell empty, while the column titles begin with two
    // empty cells and are passed over.
    for (const QString& row : rows)
        if (row.startsWith(u';') && !row.startsWith(QLatin1String(";;")))
            groups << Cells(row).value(0);
    EXPECT_EQ(groups, (QStringList{QStringLiteral("Rasio Likuiditas"), QStringLiteral("Rasio Solvabilitas"), QStringLiteral("Rasio Aktivitas"),
                                   QStringLiteral("Rasio Profitabilitas")}));
    // Each ratio prints both years' values with its unit.
    const QStringList values = Rows(QStringLiteral("select NCURRENT, NLAST from VIEW_FINANRATIO(2026) where RATIOTYPE in (11, 21, 37)"));
    // The entries stand in the order of the codes 11, 21 and 37 in the query above, and together
    // they cover the three units.
    const struct {
        const char* Name;
        const char* Unit;
    } shown[] = {{"Rasio Lancar", "Kali"}, {"Rasio Utang terhadap Aktiva", "%"}, {"Hari Piutang", "Hari"}};
    for (int i = 0; i < 3; ++i) {
        const QStringList v = values.value(i).split(u':');
        // The unit is expected as a third entry of the same list, after the value of the year and
        // that of the year before.
        EXPECT_EQ(Amounts(rows, QLatin1String(shown[i].Name)),
                  (QStringList{Money(Currency::FromString(v.value(0))), Money(Currency::FromString(v.value(1))), QLatin1String(shown[i].Unit)}))
            << shown[i].Name;
    }
    // The company average and the formula come with the definition, hidden until shown.
    const TRptList used = r->Definition().Child("USEDCOLUMNS").List("COLUMN");
    // The two columns are shown by changing the report's own definition, after a check that they
    // started hidden.
    for (int i = 0; i < used.Count(); ++i)
        if (used.Items(i).Text("ALIASNAME").contains(QLatin1String(".AVERAGERATIO")) || used.Items(i).Text("ALIASNAME").contains(QLatin1String(".FORMULA"))) {
            EXPECT_FALSE(used.Items(i).Flag("VISIBLEONVIEW"));
            used.Items(i).SetFlag("VISIBLEONVIEW", true);
        }
    // The second print works from the changed definition. Its texts also catch the case in which
    // the loop above found neither column and therefore checked nothing.
    const QStringList shownAll = Printed(*r);
    EXPECT_TRUE(shownAll.join(u'\n').contains(QLatin1String("Current Assets / Current Liabilities"))) << shownAll.join(u'\n').toStdString();
    EXPECT_TRUE(shownAll.join(u'\n').contains(QLatin1String("Rata-rata Perusahaan"))) << shownAll.join(u'\n').toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(RatioReportsTest, TheHighlightsOfBothYearsEqualTheLedgerSumsWithTheirChange)
{
    auto r = Report<TNvxReportFinancialhighlight>(D(2026, 6, 30), D(2026, 6, 30));
    const QStringList rows = Printed(*r);
    EXPECT_TRUE(LastSql.contains(QLatin1String("VIEW_FINANHIGH(2026)"))) << LastSql.toStdString();
    const YearFigures now = Figures(2026), before = Figures(2025);
    // The position in this list is the LINETYPE asked for below, and names follows the same order.
    // Both years need current liabilities: for a zero divisor Ratio returns the word null, which
    // is no amount to convert back.
    const auto lines = [](const YearFigures& f) {
        const Currency operating = f.Revenue - f.Cogs - f.Expense;
        return QList<Currency>{f.Revenue, operating, operating - f.OtherExpense + f.OtherIncome, f.CurrentAsset - f.CurrentLiability,
                               Currency::FromString(Ratio(f.CurrentAsset, f.CurrentLiability, 1)), f.LongTermLiability, f.Equity};
    };
    const QList<Currency> a = lines(now), b = lines(before);
    const char* names[] = {"Total Pendapatan", "Laba Operasi", "Laba Bersih", "Modal Kerja", "Rasio Lancar", "Kewajiban Jangka Panjang", "Ekuitas"};
    for (int i = 0; i < 7; ++i) {
        // The change is measured against the size of the earlier figure without its sign. From -50
        // to 25 it is 75 / 50 * 100 = 150, a rise; dividing by -50 would turn it into a fall. An
        // earlier figure of zero has no percentage, so null is expected.
        const Currency change = b[i].Raw() == 0 ? Currency() : Currency::FromString(Ratio(a[i] - b[i], b[i] < Currency() ? -b[i] : b[i], 100));
        EXPECT_EQ(Normalized(Rows(QStringLiteral("select NCURRENT, NLAST, PERINC from VIEW_FINANHIGH(2026) where LINETYPE = %1").arg(i)).value(0)),
                  QStringLiteral("%1:%2:%3").arg(a[i].ToString(), b[i].ToString(), b[i].Raw() == 0 ? QStringLiteral("null") : change.ToString()))
            << names[i];
        const QStringList printed = Amounts(rows, QLatin1String(names[i]));
        ASSERT_GE(printed.size(), 2) << names[i] << rows.join(u'\n').toStdString();
        // Only the two years' amounts are compared in the print; the percentage has been compared
        // in the procedure's row above.
        EXPECT_EQ(printed.mid(0, 2), (QStringList{Money(a[i]), Money(b[i])})) << names[i];
    }
    EXPECT_TRUE(rows.join(u'\n').contains(QLatin1String("2026;2025;Kenaikan(%)"))) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The year statements follow a changed report date to the new year, title their two years'
// columns after it, and a definition whose tables were all taken out prepares without an error.
TEST_F(RatioReportsTest, TheYearStatementsFollowAChangedDateAndBearADefinitionWithoutTables)
{
    const struct {
        // A pointer to the fixture's template method, already bound to one report class, lets a
        // single loop build three different types of report.
        std::unique_ptr<TNvxReport> (RatioReportsTest::*Make)(TDateTime, TDateTime);
        const char* Procedure;
        bool TwoYears;
    } cases[] = {{&RatioReportsTest::Report<TNvxReportRetainingStatment>, "RS_MAIN", false},
                 {&RatioReportsTest::Report<TNvxReportFinancialRatio>, "VIEW_FINANRATIO", true},
                 {&RatioReportsTest::Report<TNvxReportFinancialhighlight>, "VIEW_FINANHIGH", true}};
    for (const auto& c : cases) {
        auto r = (this->*c.Make)(D(2026, 1, 5), D(2026, 1, 5));
        // The report was built for 2026 and only its definition is changed, so a query for 2025
        // shows that the year is read from the definition at printing and not kept from the
        // construction.
        r->Definition().SetDate("PARAMDATE1", D(2025, 11, 30));
        const QStringList rows = Printed(*r);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        EXPECT_TRUE(LastSql.contains(QStringLiteral("%1(2025)").arg(QLatin1String(c.Procedure)))) << LastSql.toStdString();
        if (c.TwoYears)
            EXPECT_TRUE(rows.join(u'\n').contains(QLatin1String(";2025;2024;"))) << rows.join(u'\n').toStdString();
        else
            EXPECT_TRUE(rows.join(u'\n').contains(QLatin1String("Laba Ditahan (Awal - 2025)"))) << rows.join(u'\n').toStdString();

        // The emptied list must be accepted and must also stay empty: preparing the report may not
        // put the tables back.
        r->Definition().Child("RELATEDTABLES").List("TABLE").Clear();
        EXPECT_NO_THROW(r->PrepareRelatedTables(r->Definition())) << c.Procedure;
        EXPECT_EQ(r->Definition().Child("RELATEDTABLES").List("TABLE").Count(), 0) << c.Procedure;
    }
}

TEST_F(RatioReportsTest, AYearWithoutLiabilitiesOrSalesPrintsEmptyRatiosWithoutAnError)
{
    // 2024 holds nothing: no liabilities, no sales, no month with an amount.
    EXPECT_EQ(MessageOf(*Report<TNvxReportFinancialRatio>(D(2024, 5, 1), D(2024, 5, 1))), QString());
    // The report returned by the call lives until the end of the whole expression, long enough for
    // MessageOf to use it.
    EXPECT_EQ(MessageOf(*Report<TNvxReportFinancialhighlight>(D(2024, 5, 1), D(2024, 5, 1))), QString());
    EXPECT_EQ(MessageOf(*Report<TNvxReportRetainingStatment>(D(2024, 5, 1), D(2024, 5, 1))), QString());
    // The codes listed divide by current liabilities, equity, other expenses, receivables or
    // revenue, all of which are zero in 2024.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from VIEW_FINANRATIO(2024) where NCURRENT is not null and RATIOTYPE in (11, 12, 13, 22, 24, 32, 41)")),
              QStringList{QStringLiteral("0")});
    // Each change is measured against 2023, which is as empty as 2024, so no line can have a
    // percentage.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from VIEW_FINANHIGH(2024) where PERINC is not null")), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(AnalysisReportsTest, TheOwnersEquityClosesOnTheOpeningMovedByIncomeInvestmentsAndWithdrawals)
{
    // The dates cross the turn of the year on purpose: the statement works from day to day and not
    // by calendar year.
    auto r = Report<TNvxReportOwnersEquityStatment>(D(2025, 6, 1), D(2026, 5, 31));
    const QStringList rows = Printed(*r);
    EXPECT_TRUE(LastSql.contains(QLatin1String("CHANGE_EQUITY ('2025-06-01', '2026-05-31')")) ||
                LastSql.contains(QLatin1String("CHANGE_EQUITY")))
        << LastSql.toStdString();
    const QString equity = QStringLiteral("16,17,18,19,20,21");
    // The opening balance ends on 31 May 2025, the day before the first date, so the movements of
    // 1 June belong to the period.
    const Currency opening = -TypesTo(equity, D(2025, 5, 31)), closing = -TypesTo(equity, D(2026, 5, 31));
    const Currency income = NetIncome(D(2025, 6, 1), D(2026, 5, 31));
    // The placeholder takes the comparison sign: credits are negative rows and count as
    // investments, debits are positive rows and count as withdrawals.
    const QString rowsOf16 = QStringLiteral("select sum(h.BASEAMOUNT) from GLHIST h join GLACCNT a on a.GLACCOUNT = h.GLACCOUNT where "
                                            "a.ACCOUNTTYPE = 16 and h.TRANSDATE between '2025-06-01' and '2026-05-31' and h.BASEAMOUNT %1 0");
    const Currency invested = -Sum(rowsOf16.arg(QStringLiteral("<"))), withdrawn = Sum(rowsOf16.arg(QStringLiteral(">")));
    // Both kinds of movement must exist in the period, otherwise the two lines below would only be
    // compared with zero.
    EXPECT_GT(withdrawn, Currency());
    EXPECT_GT(invested, Currency());
    // Checks the expected figures against each other before the report is judged by them: type 16
    // moves by investments and withdrawals, types 17 to 21 by the income, and together they
    // explain the whole change.
    EXPECT_EQ(opening + income + invested - withdrawn, closing);
    const struct {
        const char* Text;
        Currency Amount;
    } lines[] = {{"Ekuitas pemilik pada awal periode", opening},     {"Laba Bersih", income},
                 {"Investasi pada periode", invested},               {"Dikurangi Penarikan", withdrawn},
                 {"Kenaikan Ekuitas Pemilik", income + invested - withdrawn}, {"Ekuitas pemilik pada akhir periode", closing}};
    for (const auto& l : lines)
        EXPECT_EQ(Amounts(rows, QLatin1String(l.Text)), QStringList{Money(l.Amount)}) << l.Text << "\n" << rows.join(u'\n').toStdString();
    // The net income opens the profit and loss of the dates, the investments and withdrawals the
    // equity accounts' credits and debits in the ledger detail; the totals open nothing.
    QStringList tags;
    for (int p = 0; p < LastReport->PreparedPages().Count(); ++p)
        for (const TfrxPreparedItem& item : LastReport->PreparedPages().Page(p).Items)
            if (item.TagStr.contains(QLatin1String("REPORTDRILL")))
                tags << item.TagStr;
    // The tags come in printing order, income, investments and withdrawals, and the count must
    // hold before they are indexed.
    ASSERT_EQ(tags.size(), 3) << tags.join(u'\n').toStdString();
    EXPECT_TRUE(tags[0].contains(QLatin1String("<PAGENAME>TNvxReportProfitLoss_Standard</PAGENAME>"))) << tags[0].toStdString();
    EXPECT_TRUE(tags[0].contains(QLatin1String("PARAMDATE1#=#1/6/2025<"))) << tags[0].toStdString();
    EXPECT_TRUE(tags[1].contains(QLatin1String("<PAGENAME>TNvxReportGLDetail</PAGENAME>"))) << tags[1].toStdString();
    // Investments and withdrawals open the same detail report and differ by the side they ask for,
    // credits here and debits in the next tag.
    EXPECT_TRUE(tags[1].contains(QLatin1String("BCREDIT"))) << tags[1].toStdString();
    EXPECT_TRUE(tags[2].contains(QLatin1String("BDEBIT"))) << tags[2].toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}
