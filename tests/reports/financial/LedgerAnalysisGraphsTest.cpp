// The ledger analysis graphs on the company of two years: each month's totals of
// ACCOUNT_ANALYSISMONTH and ACCOUNT_ANALYSIS equal plain sums over GLHIST written here, and the
// graphs draw the months of their range in calendar order, across a year end too.
#include "FinancialAnalysisFixture.h"

#include "report/PreparedPages.h"
#include "report/Report.h"
#include "report/ReportCross.h"
#include "core/UserPrivilage.h"
#include "rtl/SysUtils.h"
#include "reports/ledger/LedgerAnalysisReports.h"
#include "reports/financial/LedgerBalanceLists.h"

#include <gtest/gtest.h>

using namespace financialreporttest;

namespace {

// Compares what printed graphs drew with figures summed independently from the ledger. A report is
// created for a range and run through Printed; Drawn then reads the series back out of LastReport,
// so it must follow the print it is meant to inspect. AtEnds and InMonths build the expected
// values over the same four months, one as balances and one as movements, and every list is
// matched by position. The remaining tests check the opening dates and the access right, and read
// the three-axis account comparison directly from its chart.
class LedgerGraphsTest : public FinancialAnalysisTest {
protected:
    // Categories and Values run in parallel: the value at a position belongs to the month label at
    // the same position. Values are held as Currency, so the comparison is of amounts and not of
    // their text.
    struct Series {
        QString Title;
        QStringList Categories;
        QList<Currency> Values;
    };
    // The series the last printed graph drew, with its points' categories and values.
    QList<Series> Drawn()
    {
        QList<Series> drawn;
        for (QObject* o : LastReport->findChildren<QObject*>())
            if (auto* chart = qobject_cast<TfrxChartView*>(o))
                for (TfrxSeriesItem* si : chart->Series()) {
                    Series s{si->Title(), si->Categories(), {}};
                    // The points come as one text separated by semicolons. Empty parts are
                    // dropped, so a closing semicolon adds no value, but "1;;3" yields two values
                    // and not three.
                    for (const QString& v : si->Values2().split(u';', Qt::SkipEmptyParts))
                        s.Values << Currency::FromString(v);
                    drawn << s;
                }
        return drawn;
    }
    // Two months on each side of the year end. The order must match the month labels of the test,
    // since expected values are found by position alone.
    static QList<TDateTime> MonthEnds() { return {D(2025, 11, 30), D(2025, 12, 31), D(2026, 1, 31), D(2026, 2, 28)}; }
    // Per month of the range, the balance at its end or the movement in it of the types, signed.
    QList<Currency> AtEnds(const QString& types, int sign)
    {
        QList<Currency> v;
        // Ledger sums are positive for debit, so liabilities and equity are asked for with sign
        // -1: a sum of -500 becomes 500. The balance runs from the beginning of the ledger up to
        // the month end, not from the start of the range.
        for (TDateTime e : MonthEnds())
            v << (sign > 0 ? TypesTo(types, e) : -TypesTo(types, e));
        return v;
    }
    QList<Currency> InMonths(const QString& types, int sign)
    {
        QList<Currency> v;
        for (TDateTime e : MonthEnds()) {
            int y = 0, m = 0, d = 0;
            // The month's first day is rebuilt from its end: 28 February 2026 gives 1 to 28
            // February 2026, so nothing of January enters the movement.
            DecodeDate(e, y, m, d);
            const Currency c = TypesIn(types, D(y, m, 1), e);
            v << (sign > 0 ? c : -c);
        }
        return v;
    }
};

} // namespace

TEST_F(LedgerGraphsTest, EachGraphDrawsTheMonthsTotalsOfTheLedgerInCalendarOrderAcrossTheYearEnd)
{
    // Sorted as text, these labels would put 01/2026 and 02/2026 before 11/2025. Comparing whole
    // lists in this order therefore fails for a graph that sorts by label instead of by date.
    const QStringList months{QStringLiteral("11/2025"), QStringLiteral("12/2025"), QStringLiteral("01/2026"), QStringLiteral("02/2026")};
    // Equity takes in types 17 to 21, the same types that make up profit, so the result earned so
    // far counts towards net worth. Costs keep their debit sign while income is turned, which
    // makes each month's profit equal income less costs.
    const QList<Currency> assets = AtEnds(QStringLiteral("6,7,8,9,10,11,12"), 1), liabilities = AtEnds(QStringLiteral("13,14,15"), -1),
                          equity = AtEnds(QStringLiteral("16,17,18,19,20,21"), -1), cash = AtEnds(QStringLiteral("7"), 1),
                          payables = AtEnds(QStringLiteral("13"), -1), profit = InMonths(QStringLiteral("17,18,19,20,21"), -1),
                          income = InMonths(QStringLiteral("17,21"), -1), costs = InMonths(QStringLiteral("18,19,20"), 1);
    // The net worth is what the assets exceed the liabilities by.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(assets[k] - liabilities[k], equity[k]) << k;
    // Each entry owns its report, so the entries can't be copied and the loop below takes them by
    // reference. The order of the expected series is part of the check, as drawn series are
    // compared by index.
    const struct {
        std::unique_ptr<TNvxReport> Report;
        QList<Series> Expected;
    } graphs[] = {
        {Report<TNvxReport_Analysis_NetWorth>(D(2025, 11, 1), D(2026, 2, 28)),
         {{QStringLiteral("AKTIVA"), months, assets}, {QStringLiteral("KEWAJIBAN"), months, liabilities},
          {QStringLiteral("Kekayaan Bersih"), months, equity}}},
        {Report<TNvxReport_Analysis_LiquidityRatio>(D(2025, 11, 1), D(2026, 2, 28)),
         {{QStringLiteral("Kas/Bank"), months, cash}, {QStringLiteral("Utang Usaha"), months, payables}}},
        {Report<TNvxReport_Analysis_ReturnOnAsset>(D(2025, 11, 1), D(2026, 2, 28)),
         {{QStringLiteral("Laba/Rugi"), months, profit}, {QStringLiteral("AKTIVA"), months, assets}}},
        {Report<TNvxReport_Analysis_ReturnOnEquity>(D(2025, 11, 1), D(2026, 2, 28)),
         {{QStringLiteral("Laba/Rugi"), months, profit}, {QStringLiteral("Ekuitas"), months, equity}}},
        {Report<TNvxReport_Analysis_IncomeAndExpense>(D(2025, 11, 1), D(2026, 2, 28)),
         {{QStringLiteral("Total Pendapatan"), months, income}, {QStringLiteral("Total Biaya & Beban"), months, costs}}},
    };
    for (const auto& g : graphs) {
        SCOPED_TRACE(g.Report->ClassName().toStdString());
        EXPECT_TRUE(g.Report->Definition().Flag("SHOWREPORTASANALYSIS"));
        EXPECT_EQ(g.Report->Definition().Orientation("PAGEORIENTATION"), TRptOrientation::Landscape);
        Printed(*g.Report);
        const QList<Series> drawn = Drawn();
        // Stops the test on a differing count, because the loop below uses the drawn index on the
        // expected list as well.
        ASSERT_EQ(drawn.size(), g.Expected.size());
        for (int i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].Title, g.Expected[i].Title);
            EXPECT_EQ(drawn[i].Categories, g.Expected[i].Categories);
            EXPECT_EQ(drawn[i].Values, g.Expected[i].Values) << drawn[i].Title.toStdString();
        }
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(LedgerGraphsTest, TheGraphsOpenOnThisYearToTodayForAClerkWithTheFinancialReportRightOnly)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(::Date(), y, m, d);
    for (const TNvxReportClass* c : {&ReportClassOf<TNvxReport_Analysis_NetWorth>(), &ReportClassOf<TNvxReport_Analysis_IncomeAndExpense>()}) {
        auto r = c->Create(false);
        EXPECT_EQ(r->Definition().Date("PARAMDATE1").Value(), EncodeDate(y, 1, 1).Value()) << c->ClassName.toStdString();
        EXPECT_EQ(r->Definition().Date("PARAMDATE2").Value(), ::Date().Value());
        // Every total is read, none shown in the table view.
        const TRptList used = r->Definition().Child("USEDCOLUMNS").List("COLUMN");
        // Counts the used columns without the view flag. The limits are minimums, so further
        // hidden columns don't break the test, while showing one of the counted totals can.
        int hidden = 0;
        for (int i = 0; i < used.Count(); ++i)
            hidden += used.Items(i).Flag("VISIBLEONVIEW") ? 0 : 1;
        // The class is recognised by address, which relies on ReportClassOf returning the same
        // object at every call.
        EXPECT_GE(hidden, c == &ReportClassOf<TNvxReport_Analysis_NetWorth>() ? 24 : 8);
    }
    // The right is withdrawn only after the graphs above were opened with it. The reload has to
    // follow the commit so that the privileges in use reflect the changed row.
    ExecCommit(QStringLiteral("update USERS set FINANCIALREPORTR = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    // The refusal is expected from Create itself, before anything is prepared or printed.
    for (const TNvxReportClass* c : {&ReportClassOf<TNvxReport_Analysis_NetWorth>(), &ReportClassOf<TNvxReport_Analysis_LiquidityRatio>(),
                                     &ReportClassOf<TNvxReport_Analysis_ReturnOnAsset>(), &ReportClassOf<TNvxReport_Analysis_ReturnOnEquity>(),
                                     &ReportClassOf<TNvxReport_Analysis_IncomeAndExpense>()})
        EXPECT_THROW(c->Create(false), Exception) << c->ClassName.toStdString();
}

// The account comparison graph is a three-axis chart: one line per account, one point per
// period of the range in which any account moved (0 where the account did not), each the
// period's movement of the account in its normal sign.
TEST_F(LedgerGraphsTest, TheAccountComparisonDrawsALinePerAccountWithEveryPeriodsMovement)
{
    auto r = Report<TNvxReportAccountValueComparison>(D(2025, 11, 1), D(2026, 2, 28));
    Printed(*r);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    Tfrx3AxisChartView* chart = nullptr;
    for (QObject* o : LastReport->findChildren<QObject*>())
        if (auto* c = qobject_cast<Tfrx3AxisChartView*>(o))
            chart = c;
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Name(), QStringLiteral("ReportChartData1"));
    EXPECT_EQ(chart->SeriesType(), int(c3sLine));
    // The database's movements, by account name and period, and the periods in their order.
    const QString from = QStringLiteral("'2025-11-01'"), to = QStringLiteral("'2026-02-28'");
    // Keyed by account name, not number, because the name is what a line carries as its title.
    // Accounts sharing a name would be added together.
    QMap<QString, QMap<QString, Currency>> expected;
    QStringList periods;
    // Types 13 to 17 and 21 are turned to their credit side: -250 on type 17 is expected as 250,
    // while 250 on type 19 stays as it is.
    for (const QString& row : Rows(QStringLiteral(
             "select a.ACCOUNTNAME || '|' || p.REPORTPERIOD || '|' || sum(iif((a.ACCOUNTTYPE between 13 and 17) or a.ACCOUNTTYPE = 21, "
             "-h.BASEAMOUNT, h.BASEAMOUNT)) from GLHIST h join GLACCNT a on a.GLACCOUNT = h.GLACCOUNT "
             "left join GET_PROPERTYOFTIME(h.TRANSDATE, %1, %2) p on p.PROPERTYDATE = h.TRANSDATE "
             "where h.TRANSDATE between %1 and %2 group by a.ACCOUNTNAME, p.REPORTPERIOD")
                                           .arg(from, to))) {
        // The parts are name, period and amount, so an account name must not contain the separator
        // itself.
        const QStringList f = row.split(u'|');
        expected[f[0]][f[1]] += Amount(f[2]);
        if (!periods.contains(f[1]))
            periods << f[1];
    }
    // With a single account or period, the checks on separate lines and shared categories would
    // prove little.
    ASSERT_GE(expected.size(), 2);
    ASSERT_GE(periods.size(), 2);
    // Both lists are sorted because the order of the lines in the chart is left open; only the set
    // of names matters.
    QStringList drawnNames = chart->SeriesNames();
    QStringList wantNames = expected.keys();
    std::sort(drawnNames.begin(), drawnNames.end());
    std::sort(wantNames.begin(), wantNames.end());
    EXPECT_EQ(drawnNames, wantNames);
    for (TfrxSeriesItem* s : chart->Series()) {
        SCOPED_TRACE(s->Title().toStdString());
        const QStringList categories = s->Categories();
        const QStringList values = s->Values2().split(u';', Qt::SkipEmptyParts);
        ASSERT_EQ(categories.size(), values.size());
        // Every series has a point for every period, in one order.
        EXPECT_EQ(categories, chart->Series().first()->Categories());
        // Points with the same category are added up, so an amount drawn twice shows as a wrong
        // total.
        QMap<QString, Currency> drawn;
        for (int i = 0; i < categories.size(); ++i)
            drawn[categories[i]] += Currency::FromString(values[i]);
        // A period without movement gives zero on the expected side, and so does a period absent
        // from the drawn map. A missing zero point is therefore noticed only by the category
        // comparison below.
        for (const QString& period : periods)
            EXPECT_EQ(drawn.value(period), expected[s->Title()].value(period)) << period.toStdString();
        // Sets ignore order and repetition, so this proves that no period is missing or extra, not
        // that the periods run in calendar order.
        EXPECT_EQ(QSet<QString>(categories.begin(), categories.end()), QSet<QString>(periods.begin(), periods.end()));
    }
}
