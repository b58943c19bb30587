// The sales graph from "Laporan Penjualan" as a clerk opens it: listed in Indonesian, the range
// typed in its format window, the preview draws the sales of each month of the range as one
// series, against plain sums of the per-document procedure; without the sales-report right it is
// refused.
#include "SalesReportsFixture.h"

#include "support/ReportIndexClerk.h"

#include "core/UserPrivilage.h"
#include "report/ReportCross.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/generator/ReportPriview.h"
#include "sales/ARInvoiceDM.h"
#include "rtl/SysUtils.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

using namespace salesreporttest;

namespace {

// Drives the report index, the format window and the preview with simulated clicks and typing,
// then reads the chart out of the previewed report and compares its month captions and values with
// SQL sums over the same range. Each test notes which previews are open before it clicks, so that
// the one its own click opens can be told apart. Messages gathered in Errors are checked as well:
// none where a graph is drawn, exactly one where it is refused. The tests delete the index and
// preview they open.
class SalesGraphWindowTest : public SalesReportsTest {
protected:
    void TearDown() override
    {
        // A failed ASSERT returns from the test body before its delete w, so a preview can still
        // be open here. It is deleted before the base fixture takes down its own state.
        for (TfrmReportPriview* w : testsupport::ShownReportPreviews())
            delete w;
        SalesReportsTest::TearDown();
    }
};

TEST_F(SalesGraphWindowTest, TheSalesGraphOpensFromTheIndexAndDrawsEachMonthsSales)
{
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Laporan Penjualan"));
    QStringList titles;
    for (int i = 0; i < index->lvDetail->count(); ++i)
        titles << index->lvDetail->item(i)->text();
    ASSERT_TRUE(titles.contains(QStringLiteral("Grafik Penjualan"))) << titles.join(u'|').toStdString();
    // Has to be taken before the report is shown: NewReportPreview finds the new window by
    // comparing with this list.
    const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
    testsupport::ShowIndexedReport(index, QStringLiteral("Grafik Penjualan"), D(2026, 3, 1), D(2026, 4, 30));
    TfrmReportPriview* w = testsupport::NewReportPreview(before);
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Grafik Penjualan"));
    // The cast gives null both when no component has this name and when it is not a chart, so the
    // ASSERT below covers either case before the series is read.
    auto* chart = qobject_cast<TfrxChartView*>(w->Report()->FindComponent(QStringLiteral("ReportChartData1")));
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->Series().size(), 1);
    TfrxSeriesItem* series = chart->Series()[0];
    EXPECT_EQ(series->Categories(), (QStringList{QStringLiteral("03/2026"), QStringLiteral("04/2026")}));
    QList<Currency> drawn;
    // The values are one string separated by semicolons. Empty parts are skipped, so "2500;1800;"
    // gives two amounts, not a third empty one.
    for (const QString& v : series->Values2().split(u';', Qt::SkipEmptyParts))
        drawn << Currency::FromString(v);
    QList<Currency> expected;
    // The procedure is run once for each customer with sales in the range, and its rows are summed
    // by invoice month. The coalesce turns a month without rows into 0 instead of null. Comparing
    // the month number alone is enough because the range holds each month only once.
    for (int month : {3, 4})
        expected << Sum(QStringLiteral("select coalesce(sum(V.SALESAMOUNT), 0) from PERSONDATA P join "
                                       "GET_SALESPERSONPERINVOICE(P.ID, '2026-03-01', '2026-04-30') V on 1 = 1 where P.ID in "
                                       "(select CUSTOMERID from GET_CUSTOMERHASSALES('2026-03-01', '2026-04-30')) and "
                                       "(V.SALESAMOUNT <> 0 or V.COGSAMOUNT <> 0) and extract(month from V.INVOICEDATE) = %1")
                            .arg(month));
    // List equality checks the number of points and their order along with the amounts, so March
    // must come first.
    EXPECT_EQ(drawn, expected);
    delete w;
    delete index;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Without the sales-report right the graph is refused with the message and nothing opens.
TEST_F(SalesGraphWindowTest, AClerkWithoutTheSalesReportRightGetsTheMessageAndNoGraph)
{
    ExecCommit(QStringLiteral("update USERS set SALESR = 0 where USERID = 1"));
    // The right is changed directly in the table, so the shared privilege object has to be
    // reloaded before the index is used.
    GetUserPrivilage()->Reload();
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Laporan Penjualan"));
    // Emptied so that the exact comparison below sees only the message caused by the preview
    // click.
    Errors.clear();
    testsupport::ClickListRow(index->lvDetail, QStringLiteral("Grafik Penjualan"));
    const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
    QTest::mouseClick(index->btnPreview, Qt::LeftButton);
    // Lets queued events run first, so that a preview opened late would still be noticed.
    QApplication::processEvents();
    EXPECT_EQ(testsupport::NewReportPreview(before), nullptr);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")});
    delete index;
    // Puts the right back and reloads it, since the privilege object is reached through a global
    // function. The checks above are EXPECTs, so a failed one does not skip this step.
    ExecCommit(QStringLiteral("update USERS set SALESR = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
}

// The clerk picks the graph: the index describes it in Indonesian and the format window offers
// the first of this year to today; over a range the clerk types across a year's end December
// comes before January, each month's point the plain sum of its sales, under the month's caption.
TEST_F(SalesGraphWindowTest, TheSalesGraphOffersThisYearAndRunsDecemberBeforeJanuary)
{
    // Saves an invoice with a single service line of quantity 2, without discount, tax or freight
    // set here, so its sales are twice the price given.
    const auto service = [&](TDateTime day, const char* number, const char* price) {
        TdmARInvoice dm(nullptr, false, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(HomeCustomer);
        dm.SetInvoiceDate(day);
        dm.EnteredInvoiceNo = QString::fromLatin1(number);
        const int i = dm.AppendLine(QStringLiteral("S"));
        dm.SetLineQuantity(i, Currency(2));
        dm.SetLinePrice(i, Currency::FromString(QLatin1String(price)));
        dm.SaveAndCommit();
    };
    service(D(2026, 12, 15), "YE-1215", "1250");
    service(D(2027, 1, 2), "YE-0102", "900");
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Laporan Penjualan"));
    testsupport::ClickListRow(index->lvDetail, QStringLiteral("Grafik Penjualan"));
    EXPECT_EQ(index->meDescription->toPlainText(), QStringLiteral("Menampilkan penjualan per bulan dalam bentuk grafik"));
    int y = 0, m = 0, d = 0;
    DecodeDate(::Date(), y, m, d);
    TDateTime offeredFrom, offeredTo;
    // Registered before the click on Preview because the format window is modal: the click does
    // not return until the window closes, and this handler works it meanwhile.
    testsupport::WhenModalShown<TfrmNvReportFormats>(index, [&](TfrmNvReportFormats* f) {
        f->ChoosePage(rfpFilters);
        f->pcFilterParameter->setCurrentWidget(f->TabSheet2);
        // The offered dates are read before TypeFormatDates overwrites them.
        offeredFrom = f->DateFrom->Date();
        offeredTo = f->DateTo->Date();
        testsupport::TypeFormatDates(f, D(2026, 11, 1), D(2027, 1, 31), D(2027, 1, 31));
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
        // If OK leaves the window open, closing it ends the modal wait, so the test goes on to its
        // checks instead of hanging.
        if (f->isVisible())
            QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
    QTest::mouseClick(index->btnPreview, Qt::LeftButton);
    EXPECT_EQ(DateOf(offeredFrom), EncodeDate(y, 1, 1));
    EXPECT_EQ(DateOf(offeredTo), DateOf(::Date()));
    TfrmReportPriview* w = testsupport::NewReportPreview(before);
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    auto* chart = qobject_cast<TfrxChartView*>(w->Report()->FindComponent(QStringLiteral("ReportChartData1")));
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->Series().size(), 1);
    EXPECT_EQ(chart->BottomAxis()->Title(), QStringLiteral("Bulan"));
    TfrxSeriesItem* series = chart->Series()[0];
    // Sorting by month number or by caption text would put 01/2027 first. November lies in the
    // range but has no sales, and gets no point.
    EXPECT_EQ(series->Categories(), (QStringList{QStringLiteral("12/2026"), QStringLiteral("01/2027")}));
    QList<Currency> drawn;
    for (const QString& v : series->Values2().split(u';', Qt::SkipEmptyParts))
        drawn << Currency::FromString(v);
    QList<Currency> expected;
    for (int month : {12, 1})
        expected << Sum(QStringLiteral("select coalesce(sum(V.SALESAMOUNT), 0) from PERSONDATA P join "
                                       "GET_SALESPERSONPERINVOICE(P.ID, '2026-11-01', '2027-01-31') V on 1 = 1 where P.ID in "
                                       "(select CUSTOMERID from GET_CUSTOMERHASSALES('2026-11-01', '2027-01-31')) and "
                                       "(V.SALESAMOUNT <> 0 or V.COGSAMOUNT <> 0) and extract(month from V.INVOICEDATE) = %1")
                            .arg(month));
    EXPECT_EQ(drawn, expected);
    // Fixed amounts keep the comparison above from passing on two equally wrong results: 2 x 1,250
    // = 2,500 for December and 2 x 900 = 1,800 for January.
    EXPECT_EQ(expected, (QList<Currency>{Currency(2500), Currency(1800)}));
    delete w;
    delete index;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The clerk looks at the analysis page before OK: it shows the chart of the month against the
// sales amount, and the graph drawn after it is still the one series of the months.
TEST_F(SalesGraphWindowTest, TheAnalysisPageShowsTheMonthChartAndLeavesItDrawnAsBefore)
{
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Laporan Penjualan"));
    testsupport::ClickListRow(index->lvDetail, QStringLiteral("Grafik Penjualan"));
    bool analysisShown = false, chartChosen = false;
    QString horizontal;
    QStringList content;
    testsupport::WhenModalShown<TfrmNvReportFormats>(index, [&](TfrmNvReportFormats* f) {
        f->ChoosePage(rfpAnalysis);
        // The page's state is copied into locals while the window exists and checked after it has
        // closed.
        analysisShown = f->cbShowasAnalysis->isChecked();
        chartChosen = f->cbAnlysisType->currentIndex() == 1;
        horizontal = f->cbColumnField->currentText();
        content = f->ChLiBoxAnalysis->CheckedItems();
        // The dates are typed after the visit to the analysis page, so the graph is drawn from a
        // window where that page has already been opened.
        testsupport::TypeFormatDates(f, D(2026, 3, 1), D(2026, 4, 30), D(2026, 4, 30));
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
        if (f->isVisible())
            QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
    QTest::mouseClick(index->btnPreview, Qt::LeftButton);
    EXPECT_TRUE(analysisShown);
    EXPECT_TRUE(chartChosen);
    EXPECT_EQ(horizontal, QStringLiteral("Bulan"));
    EXPECT_EQ(content.size(), 1) << content.join(u'|').toStdString();
    TfrmReportPriview* w = testsupport::NewReportPreview(before);
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    auto* chart = qobject_cast<TfrxChartView*>(w->Report()->FindComponent(QStringLiteral("ReportChartData1")));
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->Series().size(), 1);
    EXPECT_EQ(chart->Series()[0]->Categories(), (QStringList{QStringLiteral("03/2026"), QStringLiteral("04/2026")}));
    delete w;
    delete index;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

} // namespace
