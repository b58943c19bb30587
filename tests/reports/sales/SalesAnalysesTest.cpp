// The sales analyses over a company made through the sales data modules: the cross tables of
// customers and items hold in each cell the pair's sales as the item detail sums them, the return
// details list only the return lines under the returns' right, and the graphs run month by month
// in calendar order from the first of the year.
#include "SalesReportsFixture.h"

#include "support/ScopedPreferences.h"

#include "core/UserPrivilage.h"
#include "reports/framework/ReportFrameworkText.h"
#include "reports/sales/SalesReports.h"
#include "report/ReportCross.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"

#include <gtest/gtest.h>

using namespace salesreporttest;

namespace {

class SalesAnalysesTest : public SalesReportsTest {};

// A report over the tables named, with the date option given.
struct PeriodSample {
    // The report class is created through ReportClassOf, whose Create takes just a flag here, so
    // the table list and date option reach DefineReport through these statics. They keep the
    // previous case's values and must be set before the next report is created.
    static inline QStringList Tables;
    static inline int Option = 1;
};

class TNvxReportTestPeriodTables : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportTestPeriodTables)
public:
    // The date option is written after the tables are added. Options 3 and 4 give the same
    // definition up to that last call, so the differing labels the test expects can be decided
    // only once this method has set the option.
    void DefineReport() override
    {
        TNvxReport::DefineReport();
        // The join condition is always true because the test looks at table names alone and never
        // prints the report.
        for (const QString& t : PeriodSample::Tables)
            AddRelatedTable(t, QString(), QString(), QStringLiteral("ON 1=1"));
        Definition().SetInteger("OPTIONPARAMDATE", PeriodSample::Option);
    }
};

// The period labels a definition gets from the base: the seven hidden columns, in their order,
// once, for a table named exactly GET_PROPERTYOFTIME and a date option below 4.
TEST_F(SalesAnalysesTest, ThePeriodTableBringsItsSevenHiddenLabelsOnlyUnderItsOwnNameAndADateRange)
{
    const QStringList labels{"GET_PROPERTYOFTIME.REPORTDATE",    "GET_PROPERTYOFTIME.REPORTWEEK", "GET_PROPERTYOFTIME.REPORTPERIOD",
                             "GET_PROPERTYOFTIME.REPORTQUARTER", "GET_PROPERTYOFTIME.REPORTYEAR", "GET_PROPERTYOFTIME.MONTHCOMP",
                             "GET_PROPERTYOFTIME.QUARTERCOMP"};
    // Options 3 and 4 stand on either side of the limit. The two altered names, one longer at the
    // end and one at the front, rule out a match by prefix or by suffix. The last case names the
    // period table twice, the first time ahead of ARINV, and still expects seven labels, not
    // fourteen.
    const struct {
        QStringList Tables;
        int Option;
        bool Labelled;
    } cases[] = {{{"ARINV", "GET_PROPERTYOFTIME"}, 0, true},
                 {{"ARINV", "GET_PROPERTYOFTIME"}, 3, true},
                 {{"ARINV", "GET_PROPERTYOFTIME"}, 4, false},
                 {{"ARINV", "GET_PROPERTYOFTIME"}, 5, false},
                 {{"ARINV", "GET_PROPERTYOFTIME_OLD"}, 1, false},
                 {{"ARINV", "XGET_PROPERTYOFTIME"}, 1, false},
                 {{"GET_PROPERTYOFTIME", "ARINV", "GET_PROPERTYOFTIME"}, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(c.Tables.join(u',') + u' ' + QString::number(c.Option)).toStdString());
        PeriodSample::Tables = c.Tables;
        PeriodSample::Option = c.Option;
        const std::unique_ptr<TNvxReport> r = ReportClassOf<TNvxReportTestPeriodTables>().Create(false);
        QStringList periods;
        const TRptList used = r->Definition().Child("USEDCOLUMNS").List("COLUMN");
        // The prefix ends in the dot, so a column of GET_PROPERTYOFTIME_OLD would not be collected
        // as a period label. Comparing the whole list afterwards checks order and repetition as
        // well as presence.
        for (int i = 0; i < used.Count(); ++i)
            if (used[i].Text("ALIASNAME").startsWith(QLatin1String("GET_PROPERTYOFTIME."))) {
                periods << used[i].Text("ALIASNAME");
                EXPECT_FALSE(used[i].Flag("VISIBLEONVIEW")) << used[i].Text("ALIASNAME").toStdString();
            }
        EXPECT_EQ(periods, c.Labelled ? labels : QStringList{});
    }
}

// Over a range across the year's end December comes before January: the months order by year
// and month number, never by their labels.
TEST_F(SalesAnalysesTest, AcrossTheYearsEndTheMonthsRunInCalendarOrder)
{
    // One invoice on each side of the year's end, for the same customer and item, gives both
    // months a sale of 1 at 1500 and so something to print.
    for (const auto& [day, number] : {std::pair{D(2026, 12, 20), "YE-1220"}, std::pair{D(2027, 1, 10), "YE-0110"}})
        SaveSalesInvoice(HomeCustomer, day, number, [](TdmARInvoice& dm) {
            const int i = dm.AppendLine(QStringLiteral("A"));
            dm.SetLineQuantity(i, Currency(1));
            dm.SetLinePrice(i, Currency(1500));
        });
    // Stops here if either invoice was not saved; a missing month would otherwise show up below as
    // a wrong order.
    ASSERT_EQ(Rows(QStringLiteral("select count(*) from ARINV where INVOICENO in ('YE-1220', 'YE-0110')")), QStringList{QStringLiteral("2")});
    // The customers' sales month by month as a cross table.
    auto r = Report<TNvxCustomerSalesByItems>(D(2026, 12, 1), D(2027, 1, 31));
    // Puts the period label in place of the first horizontal field, so the months run across the
    // page. It has to happen before printing, and it relies on the definition already holding one
    // horizontal entry.
    r->Definition().Child("ANALYSISFIELDS").Child("HORIZONTALOPTION").List("ALIASNAMES")[0].SetText("ALIASNAME",
                                                                                                   QStringLiteral("GET_PROPERTYOFTIME.REPORTPERIOD"));
    const QStringList rows = Printed(*r);
    const QString text = rows.join(u'\n');
    // The labels come from the procedure itself, so the test does not depend on how a period is
    // written. December's select stands first, which makes months[0] December and months[1]
    // January.
    const QStringList months = Rows(QStringLiteral("select REPORTPERIOD from GET_PROPERTYOFTIME('2026-12-20', '2026-12-01', '2027-01-31') union all "
                                                   "select REPORTPERIOD from GET_PROPERTYOFTIME('2027-01-10', '2026-12-01', '2027-01-31')"));
    ASSERT_EQ(months.size(), 2);
    // The label of January sorts before December's as text.
    ASSERT_LT(months[1], months[0]);
    // indexOf gives -1 for a label that is not found. December needs its own check because -1
    // would pass the comparison; January does not, since a missing January makes the second check
    // fail.
    const int december = text.indexOf(months[0]), january = text.indexOf(months[1]);
    EXPECT_GE(december, 0) << text.toStdString() << "\n" << LastSql.toStdString();
    EXPECT_LT(december, january) << text.toStdString();
}

// Runs the same March sales through both layouts, customers against items and items against
// customers, and looks for the same names and the same net figure in each.
TEST_F(SalesAnalysesTest, TheCrossTablesHoldEachCustomersSalesOfEachItem)
{
    for (const bool customersDown : {true, false}) {
        SCOPED_TRACE(customersDown);
        std::unique_ptr<TNvxReport> r = customersDown ? Report<TNvxCustomerSalesByItems>(D(2026, 3, 1), D(2026, 3, 31))
                                                      : Report<TNvxItemSalesByCustomers>(D(2026, 3, 1), D(2026, 3, 31));
        EXPECT_TRUE(r->Definition().Flag("SHOWREPORTASANALYSIS"));
        EXPECT_EQ(r->Definition().Orientation("PAGEORIENTATION"), TRptOrientation::Landscape);
        const QString text = Printed(*r).join(u'\n');
        // The odd customer's sacks: the invoice less the return.
        const Currency oddSacks = Sum(QStringLiteral("select sum(SALESAMOUNT) from GET_SALESITEMPERINVOICE('A', '2026-03-01', '2026-03-31') "
                                                     "where PERSONID = %1").arg(OddCustomer));
        // Checks the procedure's figure against the ledger, negated because sales stand there as
        // negative amounts. The ledger query limits neither item nor dates, so the two agree only
        // while this customer's postings on these accounts are for item A and fall in March. A new
        // sale for this customer in the shared data would upset it.
        EXPECT_EQ(oddSacks, Sum(QStringLiteral("select -sum(BASEAMOUNT) from GLHIST where PERSONID = %1 and GLACCOUNT in ('4101', '4201') and "
                                               "TRANSTYPE in ('INV', 'RTR')").arg(OddCustomer)));
        for (const QString& t : {QStringLiteral("PT O'Neil 100%_Jaya"), QStringLiteral("Semen"), QStringLiteral("Jasa pasang"), Money(oddSacks)})
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString() << "\n" << LastSql.toStdString();
    }
}

// Both cross tables are sales reports: without the sales right neither opens, and the refusal
// carries the message.
TEST_F(SalesAnalysesTest, TheCrossTablesAskForTheSalesRight)
{
    // The rights in force are those last loaded, so a change to USERS counts only after Reload.
    ExecCommit(QStringLiteral("update USERS set SALESR = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    for (const TNvxReportClass* c : {&ReportClassOf<TNvxCustomerSalesByItems>(), &ReportClassOf<TNvxItemSalesByCustomers>()}) {
        SCOPED_TRACE(c->ClassName.toStdString());
        // The index group stays 4 with the right withdrawn: the group does not depend on the
        // user's rights, only opening does.
        EXPECT_EQ(c->GetIndexGroup(), 4);
        try {
            // Create is expected to throw, so the next line is reached only when the report opens.
            // ADD_FAILURE records the failure and lets the loop go on to the other class.
            c->Create(false);
            ADD_FAILURE() << "opened without the sales right";
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), ReportFrameworkText::VIEW_RIGHT.Text());
        }
    }
    // Giving the right back and opening the report again shows that the refusal came from the
    // right and not from something else in the setup.
    ExecCommit(QStringLiteral("update USERS set SALESR = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    EXPECT_TRUE(ReportClassOf<TNvxCustomerSalesByItems>().Create(false)->HasViewRight());
}

TEST_F(SalesAnalysesTest, TheReturnDetailsListOnlyReturnsUnderTheReturnsRight)
{
    // The return's number is read from the database by its id, and is then used to find its row in
    // the printout.
    const QString ret = Rows(QStringLiteral("select INVOICENO from ARREFUND where ARREFUNDID = %1").arg(Return)).value(0);
    for (const bool byItem : {true, false}) {
        SCOPED_TRACE(byItem);
        std::unique_ptr<TNvxReport> r = byItem ? Report<TNvxReportSalesReturnByItemDetail>(D(2026, 3, 1), D(2026, 3, 31))
                                               : Report<TNvxReportSalesReturnByCustomerDetail>(D(2026, 3, 1), D(2026, 3, 31));
        const QString table = byItem ? QStringLiteral("GET_RETURNITEMPERINVOICE") : QStringLiteral("GET_RETURNPERSONPERINVOICE");
        const TRptNode type = r->Definition().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(table + QStringLiteral(".INVOICETYPE"));
        ASSERT_TRUE(bool(type));
        // Comparing the whole list requires this to be the column's one filter. It is what keeps
        // the invoices checked below out of the printout.
        EXPECT_EQ(type.List("FILTERS").Lines(), QStringList{table + QStringLiteral(".INVOICETYPE in ('1')")});
        const QStringList rows = Printed(*r);
        const QStringList row = RowWith(rows, ret);
        // The expected amount comes from the procedure for a single return, not from the table the
        // report reads, so the two sources check each other.
        EXPECT_TRUE(row.contains(Money(Sum(QStringLiteral("select SALESAMOUNT from GET_SALESARREFUND(%1)").arg(Return)))))
            << row.join(u'|').toStdString() << "\n" << rows.join(u'\n').toStdString() << "\n" << LastSql.toStdString();
        for (const char* invoice : {"SI-0305", "ON-100%_1", "US-0307"})
            EXPECT_TRUE(RowWith(rows, QLatin1String(invoice)).isEmpty()) << invoice;
        // The returns' right alone opens them; the sales right alone does not.
        EXPECT_TRUE(r->HasViewRight());
        // The same report object is asked three times while the rights change, so HasViewRight
        // must answer from the current rights and not from those at creation.
        ExecCommit(QStringLiteral("update USERS set CMR = 0 where USERID = 1"));
        GetUserPrivilage()->Reload();
        EXPECT_FALSE(r->HasViewRight());
        ExecCommit(QStringLiteral("update USERS set CMR = 1, SALESR = 0 where USERID = 1"));
        GetUserPrivilage()->Reload();
        EXPECT_TRUE(r->HasViewRight());
        // Built directly, not through Create, so that the right can be asked for while the sales
        // right is missing. It is the counterpart: a sales report is closed in the very state that
        // leaves the returns open.
        EXPECT_FALSE(TNvxReportItemSalesComparePerformance().HasViewRight());
        // CMR was already set back by the previous update, so this restores both rights before the
        // next pass creates its report.
        ExecCommit(QStringLiteral("update USERS set SALESR = 1 where USERID = 1"));
        GetUserPrivilage()->Reload();
    }
}

// The per-line table under the returns' alias is served by the return variant: it offers no
// delivery, order or payment columns; under its own name by the sales class, which does.
TEST_F(SalesAnalysesTest, TheReturnsAliasIsServedByTheReturnVariantAndTheSalesNameByTheSalesClass)
{
    // Lists the columns in the definition the last generator received, so the report must be
    // printed first and the names copied out before another one prints.
    const auto offered = [&](TNvxReport& r) {
        Printed(r);
        QStringList names;
        const TRptList body = LastGenerator->Definition().Child("BODYCOLUMNS").List("COLUMN");
        for (int i = 0; i < body.Count(); ++i)
            names << body[i].Text("ALIASNAME");
        return names;
    };
    auto returns = Report<TNvxReportSalesReturnByItemDetail>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList r = offered(*returns);
    auto sales = Report<TNvxReportSalesByItemDetail>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList s = offered(*sales);
    EXPECT_FALSE(s.filter(QStringLiteral("GET_SALESITEMPERINVOICE_LASTPAYMENTID.")).isEmpty()) << s.join(u'|').left(3000).toStdString();
    EXPECT_FALSE(s.filter(QStringLiteral("GET_SALESITEMPERINVOICE_SOID.")).isEmpty());
    EXPECT_TRUE(r.filter(QStringLiteral("GET_RETURNITEMPERINVOICE_LASTPAYMENTID.")).isEmpty()) << r.join(u'|').left(3000).toStdString();
    EXPECT_TRUE(r.filter(QStringLiteral("GET_RETURNITEMPERINVOICE_SOID.")).isEmpty());
    // Guards the two checks above it: an empty column list would satisfy them too, so the returns
    // must be seen to offer their sales amount.
    EXPECT_FALSE(r.filter(QStringLiteral("GET_RETURNITEMPERINVOICE.SALESAMOUNT")).isEmpty());
    // The same for the per-document table: no last payment under the returns' alias.
    auto personReturns = Report<TNvxReportSalesReturnByCustomerDetail>(D(2026, 3, 1), D(2026, 3, 31));
    EXPECT_TRUE(offered(*personReturns).filter(QStringLiteral("GET_RETURNPERSONPERINVOICE_LASTPAYMENTID.")).isEmpty());
    auto personSales = Report<TNvxReportSalesByCustomerDetail>(D(2026, 3, 1), D(2026, 3, 31));
    EXPECT_FALSE(offered(*personSales).filter(QStringLiteral("GET_SALESPERSONPERINVOICE_LASTPAYMENTID.")).isEmpty());
}

// Checks the default range and the analysis fields of four graphs first, then replaces the dates
// and prints. The defaults have to be read before that replacement.
TEST_F(SalesAnalysesTest, TheGraphsRunMonthByMonthInCalendarOrderFromTheFirstOfTheYear)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(::Date(), y, m, d);
    // Subject is the field the graph draws one series for; it is null for the annual graph, which
    // has no vertical field.
    struct Case {
        std::unique_ptr<TNvxReport> Report;
        const char* Amount;
        const char* Subject;
    };
    Case cases[] = {{ReportClassOf<TNvxReportItemSalesComparePerformance>().Create(false), "GET_SALESITEMPERINVOICE.SALESAMOUNT",
                     "GET_ITEMHASSALES_ITEMNO.ITEMDESCRIPTION"},
                    {ReportClassOf<TNvxReportSalesmanSalesComparePerformance>().Create(false), "GET_SALESITEMPERINVOICE.SALESAMOUNT",
                     "GET_SALESITEMPERINVOICE_SALESMANID.SALESMANNAME"},
                    {ReportClassOf<TNvxReportCustomerSalesComparePerformance>().Create(false), "GET_SALESITEMPERINVOICE.SALESAMOUNT",
                     "GET_SALESITEMPERINVOICE_PERSONID.NAME"},
                    {ReportClassOf<TNvxReportAnnualSales_Graph>().Create(false), "GET_SALESPERSONPERINVOICE.SALESAMOUNT", nullptr}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.Amount);
        const TRptNode root = c.Report->Definition();
        EXPECT_EQ(root.Date("PARAMDATE1"), EncodeDate(y, 1, 1));
        EXPECT_EQ(DateOf(root.Date("PARAMDATE2")), DateOf(::Date()));
        const TRptNode a = root.Child("ANALYSISFIELDS");
        EXPECT_EQ(a.Child("HORIZONTALOPTION").List("ALIASNAMES")[0].Text("ALIASNAME"), QStringLiteral("GET_PROPERTYOFTIME.REPORTPERIOD"));
        EXPECT_EQ(a.List("CONTENTFIELDS")[0].Text("ALIASNAME"), QLatin1String(c.Amount));
        EXPECT_EQ(a.Child("VERTICALOPTION").List("ALIASNAMES").Count(), c.Subject ? 1 : 0);
        if (c.Subject)
            EXPECT_EQ(a.Child("VERTICALOPTION").List("ALIASNAMES")[0].Text("ALIASNAME"), QLatin1String(c.Subject));
        // Over a range across the year's end the months sort by year and month, not by name.
        root.SetDate("PARAMDATE1", D(2025, 11, 1));
        root.SetDate("PARAMDATE2", D(2026, 3, 31));
        Printed(*c.Report);
        // Both keys are needed. From November 2025 to March 2026 the month number alone would give
        // 1, 2, 3, 11, 12 and put January 2026 ahead of November 2025.
        EXPECT_TRUE(LastSql.contains(QStringLiteral("GET_PROPERTYOFTIME.VYEAR"), Qt::CaseInsensitive)) << LastSql.toStdString();
        EXPECT_TRUE(LastSql.contains(QStringLiteral("GET_PROPERTYOFTIME.VPERIOD"), Qt::CaseInsensitive)) << LastSql.toStdString();
    }
    // The salesman graph is listed only while the company keeps categories.
    testsupport::ScopedPreferences preferences;
    // The group is worked out at each call: the salesman graph goes from -1 to 4 as the setting
    // changes, while the item graph stays at 4 without categories.
    GetPreferenceData()->UseCategory = false;
    EXPECT_EQ(TNvxReportSalesmanSalesComparePerformance::GetIndexGroup(), -1);
    EXPECT_EQ(TNvxReportItemSalesComparePerformance::GetIndexGroup(), 4);
    GetPreferenceData()->UseCategory = true;
    EXPECT_EQ(TNvxReportSalesmanSalesComparePerformance::GetIndexGroup(), 4);
}

// The annual sales graph draws one series, the sales amount of each month of its range in
// calendar order, each month's point the sum of that month's invoices and returns as the
// per-document procedure gives them for the customers with sales.
TEST_F(SalesAnalysesTest, TheAnnualGraphDrawsEachMonthsSalesInCalendarOrder)
{
    // Creates a fresh report for the range, checks its fixed settings, prints it and returns the
    // categories and values of each series found in the charts of the last report.
    const auto drawn = [&](TDateTime from, TDateTime to) {
        auto r = ReportClassOf<TNvxReportAnnualSales_Graph>().Create(false);
        EXPECT_EQ(r->Definition().Child("REPORTGROUPS").List("GROUP").Count(), 0);
        EXPECT_EQ(r->Definition().Integer("OPTIONPARAMDATE"), 1);
        EXPECT_EQ(r->Definition().Orientation("PAGEORIENTATION"), TRptOrientation::Landscape);
        EXPECT_EQ(r->Definition().Child("ANALYSISFIELDS").Integer("ANALYSISTYPE"), 1);
        r->Definition().SetDate("PARAMDATE1", from);
        r->Definition().SetDate("PARAMDATE2", to);
        Printed(*r);
        QList<std::pair<QStringList, QList<Currency>>> series;
        for (QObject* o : LastReport->findChildren<QObject*>())
            if (auto* chart = qobject_cast<TfrxChartView*>(o))
                for (TfrxSeriesItem* si : chart->Series()) {
                    QList<Currency> values;
                    // The values arrive as one text separated by semicolons. Empty parts are
                    // dropped, so a point without a value shortens the list and fails the
                    // comparison with the expected months.
                    for (const QString& v : si->Values2().split(u';', Qt::SkipEmptyParts))
                        values << Currency::FromString(v);
                    series.append({si->Categories(), values});
                }
        return series;
    };
    // Works out a month's sales without the report. Only the month number is compared, so the
    // range must not hold the same month of two years. The coalesce turns a month without rows
    // into 0. The first arg call fills both dates at once, leaving %3 for the month.
    const auto month = [&](TDateTime from, TDateTime to, int m) {
        const QString f = FormatDateTime(QStringLiteral("yyyy-mm-dd"), from), t = FormatDateTime(QStringLiteral("yyyy-mm-dd"), to);
        return Sum(QStringLiteral("select coalesce(sum(V.SALESAMOUNT), 0) from PERSONDATA P join GET_SALESPERSONPERINVOICE(P.ID, '%1', '%2') V "
                                  "on 1 = 1 where P.ID in (select CUSTOMERID from GET_CUSTOMERHASSALES('%1', '%2')) and "
                                  "(V.SALESAMOUNT <> 0 or V.COGSAMOUNT <> 0) and extract(month from V.INVOICEDATE) = %3")
                       .arg(f, t)
                       .arg(m));
    };
    struct Case {
        TDateTime From, To;
        QStringList Months;
    };
    // The first range covers four months but expects two points, as months without sales get none.
    // The second is a single day: its point still carries the month's label, but its amount is
    // that day's sales alone.
    for (const Case& c : {Case{D(2026, 1, 1), D(2026, 4, 30), {QStringLiteral("03/2026"), QStringLiteral("04/2026")}},
                          Case{D(2026, 3, 6), D(2026, 3, 6), {QStringLiteral("03/2026")}}}) {
        SCOPED_TRACE(c.Months.join(u' ').toStdString());
        const auto series = drawn(c.From, c.To);
        ASSERT_EQ(series.size(), 1);
        EXPECT_EQ(series[0].first, c.Months);
        QList<Currency> expected;
        // The month number is taken from the label, "03/2026" giving 3.
        for (const QString& m : c.Months)
            expected << month(c.From, c.To, m.left(2).toInt());
        EXPECT_EQ(series[0].second, expected);
        // A month without sales would sum to 0, and a graph drawing 0 would then match it;
        // requiring nonzero sums keeps the comparison above meaningful.
        for (const Currency& v : expected)
            EXPECT_NE(v, Currency());
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

} // namespace
