// The receivables and payables aging graphs, one amount per currency, over the company of the
// receivables aging (rupiah and dollar customers and vendors, invoices on terms paid early, late
// and in part): each period's amount per currency equals the open invoices of that currency aged
// here from their due or invoice dates; a memorized graph still runs after a currency is added,
// and the currency tables follow the company's currencies at every run.
#include "ReceivableAgingFixture.h"

#include "support/ReportIndexClerk.h"

#include "report/ReportCross.h"
#include "reports/designer/NvReportFormatsForm.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/generator/NvReportGenerator.h"
#include "reports/generator/ReportPriview.h"
#include "reports/ledger/LedgerAnalysisReports.h"

#include <gtest/gtest.h>

using namespace receivableagingtest;

namespace {

class AgingGraphTest : public ReceivableAgingTest {
protected:
    void SetUp() override
    {
        ReceivableAgingTest::SetUp();
        RegisterLedgerAnalysisReports();
    }
    // The open amounts of the invoices of the currency at the day, by period: each invoice's
    // owing at the day put in the period of its age (from its due date or its invoice date).
    QList<Currency> Aged(bool receivables, const QString& day, int range, int basis, int currency)
    {
        const QString sql = receivables
            ? QStringLiteral("select O.OWING, cast('%1' as date) - A.INVOICEDATE, cast('%1' as date) - (A.INVOICEDATE + "
                             "iif(coalesce(T.COD, 0) = 1 or T.NETDAYS is null or T.NETDAYS < 0, 0, T.NETDAYS)) from ARINV A join PERSONDATA P "
                             "on P.ID = A.CUSTOMERID left join TERMOPMT T on T.TERMID = A.TERMSID cross join OWING_SI('%1', A.ARINVOICEID) O "
                             "where coalesce(A.DELIVERYORDER, 0) = 0 and A.INVOICEDATE <= '%1' and P.CURRENCYID = %2")
            : QStringLiteral("select O.OWING, cast('%1' as date) - A.INVOICEDATE, cast('%1' as date) - (A.INVOICEDATE + "
                             "iif(coalesce(T.COD, 0) = 1 or T.NETDAYS is null or T.NETDAYS < 0, 0, T.NETDAYS)) from APINV A join PERSONDATA P "
                             "on P.ID = A.VENDORID left join TERMOPMT T on T.TERMID = A.TERMSID cross join OWING_PI('%1', A.APINVOICEID) O "
                             "where A.INVOICEDATE <= '%1' and P.CURRENCYID = %2");
        QList<Currency> periods(6);
        for (const QString& row : Rows(sql.arg(day).arg(currency))) {
            const QStringList f = row.split(u':');
            const int age = (basis == 0 ? f.value(2) : f.value(1)).toInt();
            periods[age <= 0 ? 0 : std::min(5, (age - 1) / range + 1)] += Currency::FromString(f.value(0));
        }
        return periods;
    }
    // The series of the last printed graph's chart and the amounts of each currency's column as
    // the statement gave them, by alias.
    QStringList Categories()
    {
        for (QObject* o : LastReport->findChildren<QObject*>())
            if (auto* chart = qobject_cast<TfrxChartView*>(o))
                return chart->Series().isEmpty() ? QStringList() : chart->Series().first()->Categories();
        return {};
    }
    QList<Currency> Drawn()
    {
        QList<Currency> v;
        for (QObject* o : LastReport->findChildren<QObject*>())
            if (auto* chart = qobject_cast<TfrxChartView*>(o))
                for (const QString& s : chart->Series().first()->Values2().split(u';', Qt::SkipEmptyParts))
                    v << Currency::FromString(s);
        return v;
    }
    QList<Currency> Procedure(bool receivables, const QString& day, int range, int basis, int currency)
    {
        QList<Currency> v;
        for (const QString& a : Rows(QStringLiteral("select AMOUNT from %1_AGINGPAY_BYCURR('%2', %3, %4, %5) order by SEQ")
                                         .arg(receivables ? QStringLiteral("AR") : QStringLiteral("AP"), day)
                                         .arg(range)
                                         .arg(basis)
                                         .arg(currency)))
            v << Currency::FromString(a);
        return v;
    }
    // Every amount of the aging that is not zero prints on a row of its own; one at least does.
    static void ExpectPrintedAmounts(const QStringList& rows, const QList<Currency>& amounts)
    {
        int printed = 0;
        for (const Currency& c : amounts)
            if (c.Raw() != 0) {
                EXPECT_FALSE(RowWith(rows, Money(c)).isEmpty()) << Money(c).toStdString() << "\n" << rows.join(u'\n').toStdString();
                ++printed;
            }
        EXPECT_GE(printed, 1);
    }
};

} // namespace

TEST_F(AgingGraphTest, EachPeriodOfEachCurrencyHoldsTheOpenInvoicesAgedFromTheirDates)
{
    // Ages from the due date and from the invoice date, in ranges of 30 and of 15 days.
    for (const bool receivables : {true, false})
        for (const auto& [range, basis] : {std::pair{30, 0}, std::pair{15, 1}})
            for (const int currency : {1, 2}) {
                SCOPED_TRACE(testing::Message() << (receivables ? "AR" : "AP") << " range " << range << " basis " << basis << " currency " << currency);
                EXPECT_EQ(Procedure(receivables, QStringLiteral("2026-03-31"), range, basis, currency),
                          Aged(receivables, QStringLiteral("2026-03-31"), range, basis, currency));
            }
    // Something is owed in dollars and in rupiah, in more than one period.
    int filled = 0;
    for (const Currency& c : Aged(true, QStringLiteral("2026-03-31"), 30, 0, 1) + Aged(true, QStringLiteral("2026-03-31"), 30, 0, 2))
        filled += c.Raw() != 0 ? 1 : 0;
    EXPECT_GE(filled, 2);
}

TEST_F(AgingGraphTest, TheGraphDrawsTheHomeCurrencyByPeriodWithAColumnPerOtherCurrency)
{
    auto r = Report<TNvxReport_Analysis_ARAgingPayment>(D(2026, 3, 31), D(2026, 3, 31));
    r->Definition().SetInteger("AGINGRANGE", 30);
    r->Definition().SetInteger("AGINGTYPE", 0);
    Printed(*r);
    EXPECT_TRUE(LastSql.contains(QLatin1String("AR_AGINGPAY_BYCURR(:PARAMDATE1, 30, 0, 1) AR_AGINGPAY_BYCURR_DEF")) ||
                LastSql.contains(QLatin1String("AR_AGINGPAY_BYCURR (:PARAMDATE1, 30, 0, 1) AR_AGINGPAY_BYCURR_DEF")) ||
                LastSql.contains(QLatin1String("AR_AGINGPAY_BYCURR_DEF")))
        << LastSql.toStdString();
    EXPECT_TRUE(LastSql.contains(QLatin1String("AR_AGINGPAY_BYCURR_2 ON AR_AGINGPAY_BYCURR_DEF.PERIOD = AR_AGINGPAY_BYCURR_2.PERIOD")))
        << LastSql.toStdString();
    EXPECT_EQ(Categories(), (QStringList{QStringLiteral("Current"), QStringLiteral("1-30"), QStringLiteral("31-60"), QStringLiteral("61-90"),
                                         QStringLiteral("91-120"), QStringLiteral(">120")}));
    EXPECT_EQ(Drawn(), Aged(true, QStringLiteral("2026-03-31"), 30, 0, 1));
    // The dollar column stands ready, titled with its currency.
    const TRptList used = r->Definition().Child("USEDCOLUMNS").List("COLUMN");
    const TRptNode dollars = used.FindColumn(QStringLiteral("AR_AGINGPAY_BYCURR_2.AMOUNT"));
    ASSERT_TRUE(dollars);
    EXPECT_EQ(dollars.Text("TITLE"), Rows(QStringLiteral("select CURRENCYNAME from CURRENCY where CURRENCYID = 2")).value(0));
    EXPECT_FALSE(dollars.Flag("VISIBLEONVIEW"));
    // The payables graph the same way.
    auto p = Report<TNvxReport_Analysis_APAgingPayment>(D(2026, 3, 31), D(2026, 3, 31));
    p->Definition().SetInteger("AGINGRANGE", 15);
    p->Definition().SetInteger("AGINGTYPE", 1);
    Printed(*p);
    EXPECT_EQ(Drawn(), Aged(false, QStringLiteral("2026-03-31"), 15, 1, 1));
    EXPECT_EQ(Categories().value(1), QStringLiteral("1-15"));
}

TEST_F(AgingGraphTest, AMemorizedGraphStillRunsAfterACurrencyIsAddedAndFollowsAChangedRange)
{
    auto r = Report<TNvxReport_Analysis_ARAgingPayment>(D(2026, 3, 31), D(2026, 3, 31));
    r->Definition().SetInteger("AGINGRANGE", 30);
    r->Definition().SetInteger("AGINGTYPE", 0);
    const QByteArray memorized = r->SaveDefinition();
    // A third currency after the graph was memorized, and the range changed in the saved one.
    ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values "
                              "(3, 'Dolar Singapura Berjangka', 11000, 0)"));
    auto again = ReportClassOf<TNvxReport_Analysis_ARAgingPayment>().Create(false);
    again->LoadDefinition(memorized);
    again->BindDefinition();
    again->Definition().SetInteger("AGINGRANGE", 15);
    const QStringList rows = Printed(*again);
    EXPECT_TRUE(LastSql.contains(QLatin1String("AR_AGINGPAY_BYCURR_3 ON AR_AGINGPAY_BYCURR_DEF.PERIOD = AR_AGINGPAY_BYCURR_3.PERIOD")))
        << LastSql.toStdString();
    EXPECT_FALSE(LastSql.contains(QLatin1String(", 30, "))) << LastSql.toStdString();
    EXPECT_EQ(Drawn(), Aged(true, QStringLiteral("2026-03-31"), 15, 0, 1)) << LastSql.toStdString();
    // The new currency's column is titled with the first 20 characters of its name.
    const TRptNode added = LastGenerator->Definition().Child("USEDCOLUMNS").List("COLUMN").FindColumn(QStringLiteral("AR_AGINGPAY_BYCURR_3.AMOUNT"));
    ASSERT_TRUE(added);
    EXPECT_EQ(added.Text("TITLE"), QStringLiteral("Dolar Singapura Berj"));
    // A currency taken away: its table goes as well.
    ExecCommit(QStringLiteral("delete from CURRENCY where CURRENCYID = 3"));
    Printed(*again);
    EXPECT_FALSE(LastSql.contains(QLatin1String("AR_AGINGPAY_BYCURR_3"))) << LastSql.toStdString();
}

// The clerk shows the dollar column in the table view of a memorized graph and retitles it: the
// run that rebuilds the currency tables keeps both, and prints the dollar amounts by period.
TEST_F(AgingGraphTest, AColumnTheClerkShowedAndRetitledStaysShownAndTitledAtEveryRun)
{
    auto r = Report<TNvxReport_Analysis_ARAgingPayment>(D(2026, 3, 31), D(2026, 3, 31));
    r->Definition().SetInteger("AGINGRANGE", 30);
    r->Definition().SetInteger("AGINGTYPE", 0);
    r->Definition().SetFlag("SHOWREPORTASANALYSIS", false);
    const TRptList used = r->Definition().Child("USEDCOLUMNS").List("COLUMN");
    for (const char* alias : {"AR_AGINGPAY_BYCURR_DEF.PERIOD", "AR_AGINGPAY_BYCURR_2.AMOUNT"}) {
        const TRptNode c = used.FindColumn(QLatin1String(alias));
        ASSERT_TRUE(c) << alias;
        c.SetFlag("VISIBLEONVIEW", true);
    }
    used.FindColumn(QStringLiteral("AR_AGINGPAY_BYCURR_2.AMOUNT")).SetText("TITLE", QStringLiteral("Piutang Dolar"));
    const QByteArray memorized = r->SaveDefinition();
    auto again = ReportClassOf<TNvxReport_Analysis_ARAgingPayment>().Create(false);
    again->LoadDefinition(memorized);
    again->BindDefinition();
    const QList<Currency> dollars = Aged(true, QStringLiteral("2026-03-31"), 30, 0, 2);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const QStringList rows = Printed(*again);
        const TRptNode shown = LastGenerator->Definition().Child("USEDCOLUMNS").List("COLUMN").FindColumn(QStringLiteral("AR_AGINGPAY_BYCURR_2.AMOUNT"));
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown.Flag("VISIBLEONVIEW"));
        EXPECT_EQ(shown.Text("TITLE"), QStringLiteral("Piutang Dolar"));
        EXPECT_TRUE(rows.join(u'\n').contains(QLatin1String("Piutang Dolar"))) << rows.join(u'\n').toStdString();
        ExpectPrintedAmounts(rows, dollars);
    }
}

// The clerk opens "Grafik Umur Piutang" from the index, types the day and an aging range of 15 on
// the format window's aging page: the chart draws the periods of 15 days with the rupiah amounts
// the procedure gives for that range.
TEST_F(AgingGraphTest, TheGraphFromTheIndexAgesByTheRangeTypedOnTheAgingPage)
{
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Piutang Usaha & Pelanggan"));
    TfrmReportPriview* w = testsupport::ShowRangedReport(index, QStringLiteral("Grafik Umur Piutang"), D(2026, 3, 31), D(2026, 3, 31),
                                                         QStringLiteral("15"));
    delete index;
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Grafik Umur Piutang"));
    const TRptNode run = w->Generator()->Definition();
    EXPECT_EQ(run.Integer("AGINGRANGE"), 15);
    QStringList categories;
    QList<Currency> drawn;
    for (QObject* o : w->Report()->findChildren<QObject*>())
        if (auto* chart = qobject_cast<TfrxChartView*>(o))
            if (!chart->Series().isEmpty()) {
                categories = chart->Series().first()->Categories();
                for (const QString& v : chart->Series().first()->Values2().split(u';', Qt::SkipEmptyParts))
                    drawn << Currency::FromString(v);
            }
    EXPECT_EQ(categories, (QStringList{QStringLiteral("Current"), QStringLiteral("1-15"), QStringLiteral("16-30"), QStringLiteral("31-45"),
                                       QStringLiteral("46-60"), QStringLiteral(">60")}));
    EXPECT_EQ(drawn, Procedure(true, QStringLiteral("2026-03-31"), 15, run.Integer("AGINGTYPE"), 1));
    EXPECT_EQ(drawn, Aged(true, QStringLiteral("2026-03-31"), 15, run.Integer("AGINGTYPE"), 1));
    delete w;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The clerk drew a third currency's amounts beside the dollars' in a memorized graph; the
// currency is taken away since: its series goes with its column, the dollars' is still drawn.
TEST_F(AgingGraphTest, TheSeriesOfACurrencyTakenAwayGoesAndTheOthersAreStillDrawn)
{
    ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (3, 'Yen', 110, 0)"));
    auto r = Report<TNvxReport_Analysis_ARAgingPayment>(D(2026, 3, 31), D(2026, 3, 31));
    r->Definition().SetInteger("AGINGRANGE", 30);
    r->Definition().SetInteger("AGINGTYPE", 0);
    const TRptList content = r->Definition().Child("ANALYSISFIELDS").List("CONTENTFIELDS");
    content.Add().SetText("ALIASNAME", QStringLiteral("AR_AGINGPAY_BYCURR_3.AMOUNT"));
    content.Add().SetText("ALIASNAME", QStringLiteral("AR_AGINGPAY_BYCURR_2.AMOUNT"));
    const QByteArray memorized = r->SaveDefinition();
    ExecCommit(QStringLiteral("delete from CURRENCY where CURRENCYID = 3"));
    auto again = ReportClassOf<TNvxReport_Analysis_ARAgingPayment>().Create(false);
    again->LoadDefinition(memorized);
    again->BindDefinition();
    ASSERT_NO_THROW(Printed(*again));
    QStringList titles;
    QList<Currency> dollars;
    for (QObject* o : LastReport->findChildren<QObject*>())
        if (auto* chart = qobject_cast<TfrxChartView*>(o))
            for (TfrxSeriesItem* s : chart->Series()) {
                titles << s->Title();
                if (titles.size() == 2)
                    for (const QString& v : s->Values2().split(u';', Qt::SkipEmptyParts))
                        dollars << Currency::FromString(v);
            }
    const QString home = Rows(QStringLiteral("select CURRENCYNAME from CURRENCY where CURRENCYID = 1")).value(0);
    const QString dollar = Rows(QStringLiteral("select CURRENCYNAME from CURRENCY where CURRENCYID = 2")).value(0);
    EXPECT_EQ(titles, (QStringList{home, dollar.left(20)}));
    EXPECT_EQ(dollars, Aged(true, QStringLiteral("2026-03-31"), 30, 0, 2));
}

// A saved graph whose aging range was edited below one day is refused before the run, as the
// aging summary and detail refuse it, on either side.
TEST_F(AgingGraphTest, AnAgingRangeBelowOneDayIsRefusedBeforeTheRun)
{
    for (const TNvxReportClass* c : {&ReportClassOf<TNvxReport_Analysis_ARAgingPayment>(), &ReportClassOf<TNvxReport_Analysis_APAgingPayment>()})
        for (int range : {0, -5}) {
            SCOPED_TRACE(testing::Message() << c->ClassName.toStdString() << " " << range);
            auto r = c->Create(false);
            r->Definition().SetInteger("AGINGRANGE", range);
            QString refused;
            try {
                r->PrepareRelatedTables(r->Definition());
            } catch (const Exception& e) {
                refused = e.Message();
            }
            EXPECT_EQ(refused, QStringLiteral("Rentang umur minimal satu hari."));
        }
}

// Three more currencies, put in out of the order of their ids and named longer than a column
// title holds: the graph joins one table per currency after the home currency's, in the order of
// the ids, titles each amount column with the first 20 characters of its name and prints each
// currency's amounts by period as the procedure gives them.
TEST_F(AgingGraphTest, EveryOtherCurrencyGetsATableAndACutTitleInTheOrderOfItsId)
{
    for (const char* c : {"(5, 'Dolar Australia Berjangka', 10000, 0)", "(3, 'Dolar Singapura Berjangka', 11000, 0)",
                          "(4, 'Yen', 110, 0)"})
        ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values ") + QLatin1String(c));
    auto r = Report<TNvxReport_Analysis_ARAgingPayment>(D(2026, 3, 31), D(2026, 3, 31));
    r->Definition().SetInteger("AGINGRANGE", 30);
    r->Definition().SetInteger("AGINGTYPE", 0);
    const TRptList tables = r->Definition().Child("RELATEDTABLES").List("TABLE");
    QStringList aliases;
    for (int i = 0; i < tables.Count(); ++i)
        if (tables.Items(i).Text("TABLENAME") == QLatin1String("AR_AGINGPAY_BYCURR"))
            aliases << tables.Items(i).Text("ALIASTABLENAME");
    EXPECT_EQ(aliases.join(u' ').toStdString(), (QStringList{QStringLiteral("AR_AGINGPAY_BYCURR_DEF"), QStringLiteral("AR_AGINGPAY_BYCURR_2"),
                                    QStringLiteral("AR_AGINGPAY_BYCURR_3"), QStringLiteral("AR_AGINGPAY_BYCURR_4"),
                                    QStringLiteral("AR_AGINGPAY_BYCURR_5")}).join(u' ').toStdString());
    const TRptList used = r->Definition().Child("USEDCOLUMNS").List("COLUMN");
    QStringList columns, titles;
    for (int i = 0; i < used.Count(); ++i) {
        if (!used.Items(i).Text("ALIASNAME").startsWith(QLatin1String("AR_AGINGPAY_BYCURR")))
            continue;
        columns << used.Items(i).Text("ALIASNAME");
        titles << used.Items(i).Text("TITLE");
        EXPECT_FALSE(used.Items(i).Flag("VISIBLEONVIEW")) << columns.last().toStdString();
    }
    const QString home = Rows(QStringLiteral("select CURRENCYNAME from CURRENCY where CURRENCYID = 1")).value(0);
    const QString dollar = Rows(QStringLiteral("select CURRENCYNAME from CURRENCY where CURRENCYID = 2")).value(0);
    EXPECT_EQ(columns.join(u' ').toStdString(), (QStringList{QStringLiteral("AR_AGINGPAY_BYCURR_DEF.PERIOD"), QStringLiteral("AR_AGINGPAY_BYCURR_DEF.AMOUNT"),
                                    QStringLiteral("AR_AGINGPAY_BYCURR_2.AMOUNT"), QStringLiteral("AR_AGINGPAY_BYCURR_3.AMOUNT"),
                                    QStringLiteral("AR_AGINGPAY_BYCURR_4.AMOUNT"), QStringLiteral("AR_AGINGPAY_BYCURR_5.AMOUNT")}).join(u' ').toStdString());
    EXPECT_EQ(titles.mid(1).join(u'|').toStdString(), (QStringList{home, dollar.left(20), QStringLiteral("Dolar Singapura Berj"), QStringLiteral("Yen"),
                                                                   QStringLiteral("Dolar Australia Berj")}).join(u'|').toStdString());
    // Each currency's column shown in the table view prints its own amounts.
    r->Definition().SetFlag("SHOWREPORTASANALYSIS", false);
    used.FindColumn(QStringLiteral("AR_AGINGPAY_BYCURR_DEF.PERIOD")).SetFlag("VISIBLEONVIEW", true);
    used.FindColumn(QStringLiteral("AR_AGINGPAY_BYCURR_2.AMOUNT")).SetFlag("VISIBLEONVIEW", true);
    const QStringList rows = Printed(*r);
    for (const char* p : {"(:PARAMDATE1, 30, 0, 3) AR_AGINGPAY_BYCURR_3 ON AR_AGINGPAY_BYCURR_DEF.PERIOD = AR_AGINGPAY_BYCURR_3.PERIOD",
                          "(:PARAMDATE1, 30, 0, 4) AR_AGINGPAY_BYCURR_4 ON AR_AGINGPAY_BYCURR_DEF.PERIOD = AR_AGINGPAY_BYCURR_4.PERIOD",
                          "(:PARAMDATE1, 30, 0, 5) AR_AGINGPAY_BYCURR_5 ON AR_AGINGPAY_BYCURR_DEF.PERIOD = AR_AGINGPAY_BYCURR_5.PERIOD"})
        EXPECT_TRUE(LastSql.contains(QLatin1String(p))) << p << "\n" << LastSql.toStdString();
    ExpectPrintedAmounts(rows, Aged(true, QStringLiteral("2026-03-31"), 30, 0, 2));
}
