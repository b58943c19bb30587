// The three-axis chart of analysis reports beyond its basic case: the kind of every series by
// the chart's series type, marks as asked, a chart without records, and series rebuilt from the
// records each time the report runs.

#include "report/Report.h"

#include <gtest/gtest.h>

namespace {

struct ThreeAxisFixture {
    TfrxReport Report;
    TfrxUserDataSet* Data = nullptr;
    Tfrx3AxisChartView* Chart = nullptr;

    ThreeAxisFixture()
    {
        Data = new TfrxUserDataSet(Report.DataPage());
        Data->SetName(QStringLiteral("Sales"));
        Data->SetFields({QStringLiteral("MONTH"), QStringLiteral("BRANCH"), QStringLiteral("AMOUNT")});
        TfrxReportPage* page = Report.AddReportPage(QStringLiteral("ReportPage"));
        Chart = new Tfrx3AxisChartView(page);
        Chart->SetName(QStringLiteral("ReportChartData1"));
        Chart->SetHeight(200);
        Chart->SetWidth(400);
        Chart->SetAxisX(QStringLiteral("<Sales.\"MONTH\">"));
        Chart->SetAxisY(QStringLiteral("<Sales.\"AMOUNT\">"));
        Chart->SetAxisZ(QStringLiteral("<Sales.\"BRANCH\">"));
    }
};

TEST(ReportThreeAxisChartKinds, DefaultsAndTheKindOfEverySeries)
{
    {
        ThreeAxisFixture f;
        EXPECT_EQ(f.Chart->SeriesType(), int(c3sLine));
        EXPECT_TRUE(f.Chart->ShowMarks());
        EXPECT_TRUE(f.Chart->View3D());
        EXPECT_TRUE(f.Chart->View3DWalls());
        EXPECT_EQ(f.Chart->Chart3DPercent(), 10);
        EXPECT_TRUE(f.Chart->DataSetName().isEmpty());
        f.Chart->SetDataSet(f.Data);
        EXPECT_EQ(f.Chart->DataSetName(), QStringLiteral("Sales"));
        f.Chart->SetDataSet(nullptr);
        EXPECT_TRUE(f.Chart->DataSetName().isEmpty());
    }
    struct Case {
        int ChartType;
        int SeriesKind;
    };
    const Case cases[] = {
        {c3sLine, stLine}, {c3sPoint, stPoint}, {c3sBar, stBar}, {c3sHorizBar, stHorizBar}, {c3sFastLine, stFastLine}, {9, stBar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ChartType);
        ThreeAxisFixture f;
        f.Data->AddRow({QStringLiteral("Jan"), QStringLiteral("Jakarta"), 10});
        f.Data->AddRow({QStringLiteral("Jan"), QStringLiteral("jakarta"), 5});
        f.Data->AddRow({QStringLiteral("Feb"), QStringLiteral("Bandung"), 4});
        f.Chart->SetDataSet(f.Data);
        f.Chart->SetSeriesType(c.ChartType);
        f.Chart->SetShowMarks(c.ChartType != c3sPoint);
        f.Report.PrepareReport();
        // Series names compare without regard to case: "jakarta" is Jakarta's series.
        ASSERT_EQ(f.Chart->Series().size(), 2);
        EXPECT_EQ(f.Chart->SeriesNames(), (QStringList{QStringLiteral("Jakarta"), QStringLiteral("Bandung")}));
        for (TfrxSeriesItem* s : f.Chart->Series()) {
            EXPECT_EQ(s->SeriesType(), c.SeriesKind);
            EXPECT_EQ(s->MarksVisible(), c.ChartType != c3sPoint);
            EXPECT_EQ(s->XType(), int(xtText));
            EXPECT_EQ(s->DataSetName(), QStringLiteral("Sales"));
        }
        EXPECT_EQ(f.Chart->Series()[0]->Title(), QStringLiteral("Jakarta"));
        // A second record of a category adds a point of its own; a new series starts level with
        // the first one, at 0, and every series has a point for every category met.
        EXPECT_EQ(f.Chart->Series()[0]->Values1(), QStringLiteral(";Jan;Jan"));
        EXPECT_EQ(f.Chart->Series()[0]->Values2(), QStringLiteral(";10;5"));
        EXPECT_EQ(f.Chart->Series()[1]->Values1(), QStringLiteral(";Jan;Jan;Feb"));
        EXPECT_EQ(f.Chart->Series()[1]->Values2(), QStringLiteral(";0;0;4"));
        EXPECT_EQ(f.Chart->Series()[1]->ValuesCount(), 3);
    }
}

TEST(ReportThreeAxisChartKinds, NoDataSetNoSeriesAndEveryRunStartsAgain)
{
    ThreeAxisFixture f;
    // Series left from an earlier run go; without records there are none.
    f.Chart->AddSeries(stBar);
    f.Report.PrepareReport();
    EXPECT_TRUE(f.Chart->Series().isEmpty());
    EXPECT_TRUE(f.Chart->SeriesNames().isEmpty());
    f.Data->AddRow({QStringLiteral("Mar"), QStringLiteral("Medan"), 8});
    f.Chart->SetDataSet(f.Data);
    f.Report.PrepareReport();
    f.Report.PrepareReport();
    ASSERT_EQ(f.Chart->Series().size(), 1);
    EXPECT_EQ(f.Chart->Series()[0]->Values2(), QStringLiteral(";8"));
    EXPECT_EQ(f.Chart->Series()[0]->ValuesCount(), 1);
}

} // namespace
