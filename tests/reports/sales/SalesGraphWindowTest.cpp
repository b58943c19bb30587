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
#include "rtl/SysUtils.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

using namespace salesreporttest;

namespace {

class SalesGraphWindowTest : public SalesReportsTest {
protected:
    void TearDown() override
    {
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
    const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
    testsupport::ShowIndexedReport(index, QStringLiteral("Grafik Penjualan"), D(2026, 3, 1), D(2026, 4, 30));
    TfrmReportPriview* w = testsupport::NewReportPreview(before);
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Grafik Penjualan"));
    auto* chart = qobject_cast<TfrxChartView*>(w->Report()->FindComponent(QStringLiteral("ReportChartData1")));
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->Series().size(), 1);
    TfrxSeriesItem* series = chart->Series()[0];
    EXPECT_EQ(series->Categories(), (QStringList{QStringLiteral("03/2026"), QStringLiteral("04/2026")}));
    QList<Currency> drawn;
    for (const QString& v : series->Values2().split(u';', Qt::SkipEmptyParts))
        drawn << Currency::FromString(v);
    QList<Currency> expected;
    for (int month : {3, 4})
        expected << Sum(QStringLiteral("select coalesce(sum(V.SALESAMOUNT), 0) from PERSONDATA P join "
                                       "GET_SALESPERSONPERINVOICE(P.ID, '2026-03-01', '2026-04-30') V on 1 = 1 where P.ID in "
                                       "(select CUSTOMERID from GET_CUSTOMERHASSALES('2026-03-01', '2026-04-30')) and "
                                       "(V.SALESAMOUNT <> 0 or V.COGSAMOUNT <> 0) and extract(month from V.INVOICEDATE) = %1")
                            .arg(month));
    EXPECT_EQ(drawn, expected);
    delete w;
    delete index;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Without the sales-report right the graph is refused with the message and nothing opens.
TEST_F(SalesGraphWindowTest, AClerkWithoutTheSalesReportRightGetsTheMessageAndNoGraph)
{
    ExecCommit(QStringLiteral("update USERS set SALESR = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Laporan Penjualan"));
    Errors.clear();
    testsupport::ClickListRow(index->lvDetail, QStringLiteral("Grafik Penjualan"));
    const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
    QTest::mouseClick(index->btnPreview, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(testsupport::NewReportPreview(before), nullptr);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")});
    delete index;
    ExecCommit(QStringLiteral("update USERS set SALESR = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
}

} // namespace
