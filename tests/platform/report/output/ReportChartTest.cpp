// Charts of a layout file over a company's accounts: every setting of the chart view, its axes
// and its series loads from the file, reaches scripts and shows in the drawn chart that preview,
// print and exports take from the prepared pages.
#include "support/CompanyFixture.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "report/ReportCross.h"
#include "report/ReportData.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <gtest/gtest.h>

using namespace testsupport;

namespace reportchart_detail {

// Accounts ACCOUNTNAME, LFT (first values), RGT (second values): one negative second value.
struct ChartAccount {
    const char* Account;
    const char* Name;
    int Lft, Rgt;
};
// The codes sort in array order, so point 0 is Cash and point 1 is Bank in every series. The Lft
// values add up to 600, which makes Bank exactly half of the pie; the expected percentages, dates
// and axis ranges below all follow from these numbers.
constexpr ChartAccount kChartAccounts[] = {
    {"CHT1", "Cash", 100, 40}, {"CHT2", "Bank", 300, 20}, {"CHT3", "Receivables", 50, -30}, {"CHT4", "Stock", 150, 10}};

// `base` attributes with `overrides` put in place of (or after) those of the same name.
QString ChartAttrs(QString base, const QString& overrides)
{
    // Group 1 takes the whole attribute name with its dots, such as LeftAxis.GridColor; group 0 is
    // the complete name="value" text that goes into the base.
    static const QRegularExpression attr(QStringLiteral("([A-Za-z0-9.]+)=\"([^\"]*)\""));
    for (auto it = attr.globalMatch(overrides); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The name must follow a space or the start of the text and be followed by its equals
        // sign. An override of LeftAxis.Automatic therefore leaves LeftAxis.AutomaticMaximum
        // alone, and one of Title would not touch BottomAxis.Title. Escaping keeps the dots
        // literal.
        const QRegularExpression same(QStringLiteral("(^|\\s)%1=\"[^\"]*\"").arg(QRegularExpression::escape(m.captured(1))));
        // Replacing in place keeps each attribute single in the element, as XML demands. The
        // replacement puts back the space matched by group 1. If an override names the same
        // attribute twice, the second finds the first in the base and wins.
        if (base.contains(same))
            base.replace(same, QStringLiteral("\\1") + m.captured(0));
        else
            base += QLatin1Char(' ') + m.captured(0);
    }
    return base;
}

// The chart settings a generated analysis report writes: a bar chart of two series above a pie
// chart of the first. `barAttrs` and `pieAttrs` add or override attributes of the two views.
QString ChartLayout(const QString& barAttrs = QString(), const QString& seriesAttrs = QString(),
                    const QString& pieAttrs = QString(), const QString& script = QString())
{
    // The ORDER BY fixes the point order the tests index by. COLUMNVALUE_3 turns LFT into a date
    // (100 days after 1 January 2026 is 11 April) and COLUMNVALUE_4 into a fraction (50 / 4.0 is
    // 12.5), so one table feeds the text, date and number cases.
    const QString sql = QStringLiteral(
        "SELECT GLACCOUNT, ACCOUNTNAME AS COLUMNVALUE_0, LFT AS COLUMNVALUE_1, RGT AS COLUMNVALUE_2, "
        "DATEADD(LFT DAY TO DATE '2026-01-01') AS COLUMNVALUE_3, LFT / 4.0 AS COLUMNVALUE_4 "
        "FROM GLACCNT WHERE GLACCOUNT STARTING WITH 'CHT' ORDER BY GLACCOUNT");
    // Both views share these axis settings. They are joined to the base before ChartAttrs runs, so
    // a test can override any of them. The left axis starts with a fixed minimum and an automatic
    // maximum.
    const QString axes = QStringLiteral(
        "LeftAxis.GridColor=\"12500670\" BottomAxis.GridColor=\"12500670\" LeftAxis.Automatic=\"False\" "
        "LeftAxis.AutomaticMaximum=\"True\" LeftAxis.AutomaticMinimum=\"False\" BottomAxis.LabelsAngle=\"0\" "
        "BottomAxis.Title=\"Account\" BottomAxis.TitleFont.Size=\"12\" BottomAxis.TitleFont.Style=\"3\" "
        "BottomAxis.TitleFont.Color=\"255\" BottomAxis.AxisValuesFormat=\"####0\" BottomAxis.DateTimeFormat=\"dd/mm/yyyy\" ");
    // The data expressions are written already escaped, because they go straight into attribute
    // values; the script and the SQL are plain text and get escaped when the layout is put
    // together.
    const QString cat = QStringLiteral("&lt;First_Query.&quot;COLUMNVALUE_0&quot;&gt;");
    // Builds one series element. The title decides the index in the name: "Left" gives Series0,
    // anything else Series1. Source1 and Source3 both take the category and Source2 the values.
    // The last four texts go in with a single arg call, so a percent sign in one of them is not
    // taken for a placeholder.
    auto series = [&](int n, int type, const QString& values, const QString& title, const QString& extra) {
        return QStringLiteral("<TfrxSeriesItem Name=\"ReportChartData%1Series%2\" SeriesType=\"%3\" DataSetName=\"First_Query\" "
                              "Source1=\"%4\" Source3=\"%4\" Source2=\"%5\" Title=\"%6\" XType=\"0\" %7/>")
            .arg(n == 1 ? QStringLiteral("1") : QStringLiteral("2"))
            .arg(title == QLatin1String("Left") ? 0 : 1)
            .arg(type)
            .arg(cat, values, title, extra);
    };
    // Only the two bar series take `seriesAttrs` on top of this; the pie series has its own fixed
    // text below. A test that wants to change the pie series has to edit the finished layout.
    const QString barSeries = QStringLiteral("MarksStyle=\"0\" PenVisible=\"False\" MarksVisible=\"True\"");
    const QString v1 = QStringLiteral("&lt;First_Query.&quot;COLUMNVALUE_1&quot;&gt;");
    const QString v2 = QStringLiteral("&lt;First_Query.&quot;COLUMNVALUE_2&quot;&gt;");
    // All seven parts are filled in by one arg call, so placeholders inside an inserted part are
    // not replaced again. The line break in the second title is written as a character reference,
    // since a raw one in an attribute would be read as a space.
    return QStringLiteral("<KestrovaReport Version=\"1\"><Script>%1</Script>"
                          "<TfrxDataPage Name=\"Data\"><TfrxNvIBDatabase Name=\"NvxDatabase\"/>"
                          "<TfrxIBXQuery Name=\"First_Query\" Database=\"NvxDatabase\" SQL=\"%2\"/></TfrxDataPage>"
                          "<TfrxReportPage Name=\"ReportPage\">"
                          "<TfrxChartView Name=\"ReportChartData1\" Top=\"0\" Width=\"600\" Height=\"300\" Align=\"4\" "
                          "Title=\"Balances\" %3>%4%5</TfrxChartView>"
                          "<TfrxChartView Name=\"ReportChartData2\" Top=\"300\" Width=\"600\" Height=\"300\" Align=\"4\" "
                          "Title=\"Balances&#10;Left\" %6>%7</TfrxChartView>"
                          "</TfrxReportPage></KestrovaReport>")
        .arg(script.toHtmlEscaped(), sql.toHtmlEscaped(),
             ChartAttrs(QStringLiteral("TitleFontSize=\"10\" View3D=\"True\" View3DWalls=\"True\" AxisVisible=\"True\" "
                                       "Chart3DPercent=\"7\" LegendVisible=\"True\" DiagonalLabelLimit=\"12\" ") + axes,
                        barAttrs),
             series(1, stBar, v1, QStringLiteral("Left"), ChartAttrs(barSeries, seriesAttrs)),
             series(1, stBar, v2, QStringLiteral("Right"), ChartAttrs(barSeries, seriesAttrs)),
             ChartAttrs(QStringLiteral("View3D=\"False\" View3DWalls=\"False\" AxisVisible=\"False\" LegendTextStyle=\"0\" ") + axes,
                        pieAttrs),
             series(2, stPie, v1, QStringLiteral("Left"), QStringLiteral("MarksStyle=\"3\" PenVisible=\"False\" MarksVisible=\"True\"")));
}

// Each channel may differ by `tol` at most, the limit included. Black with a tolerance of 100 thus
// also takes dark greys up to (100, 100, 100), such as the smoothed edges of text.
bool ChartNear(QRgb px, QColor c, int tol)
{
    return std::abs(qRed(px) - c.red()) <= tol && std::abs(qGreen(px) - c.green()) <= tol && std::abs(qBlue(px) - c.blue()) <= tol;
}

int ChartCountColor(const QImage& img, QColor c, int tol = 6, QRect region = QRect())
{
    // A null region stands for the whole image. Any other region must lie inside the image,
    // because the pixels are read without a range check here. For a null image the loops do not
    // run and the count is 0.
    if (region.isNull())
        region = img.rect();
    int n = 0;
    // QRect's bottom and right are the last row and column inside the rectangle, hence the <= in
    // both loops.
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            n += ChartNear(img.pixel(x, y), c, tol);
    return n;
}

// Rows of the region that hold a pixel of the colour.
int ChartRowsWith(const QImage& img, QColor c, int tol, QRect region)
{
    int rows = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (ChartNear(img.pixel(x, y), c, tol)) {
                ++rows;
                // One hit is enough for a row, so the result measures how tall something is and
                // not how much ink it has; ChartCountColor measures the latter.
                break;
            }
    return rows;
}

// The first two palette colours. In the bar chart they belong to the series, blue to Left and
// orange to Right; in the pie they belong to the points, so Cash is blue and Bank, the largest
// slice, is orange.
const QColor kChartBlue(0x44, 0x72, 0xC4), kChartOrange(0xED, 0x7D, 0x31);

} // namespace reportchart_detail

using namespace reportchart_detail;

// Puts the accounts into the company database and gives the tests two ways in: Load with Chart to
// look at the components, or Prepare to get just the drawn picture of one chart.
class ReportChartTest : public CompanyTest {
protected:
    void SetUp() override
    {
        // The base class must run first, since the statements after it already use the database
        // and the transaction.
        CompanyTest::SetUp();
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(QStringLiteral("INSERT INTO GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) VALUES (:A, :N, 1, :L, :R)"));
        for (const ChartAccount& a : kChartAccounts) {
            q.ParamByName(QStringLiteral("A")).SetAsString(QString::fromLatin1(a.Account));
            q.ParamByName(QStringLiteral("N")).SetAsString(QString::fromLatin1(a.Name));
            q.ParamByName(QStringLiteral("L")).SetAsInteger(a.Lft);
            q.ParamByName(QStringLiteral("R")).SetAsInteger(a.Rgt);
            q.ExecQuery();
        }
        // The accounts are committed, and the transaction is started again because Load hands the
        // same one to the report's query.
        Tr->Commit();
        Tr->StartTransaction();
    }

    // The layout only names its database component; the connection is set here, so Load has to run
    // before PrepareReport. The function returns void because ASSERT_NE needs that, and a failed
    // assertion leaves this function but not the test that called it.
    void Load(TfrxReport& r, const QString& layout)
    {
        r.LoadFromString(layout);
        auto* db = qobject_cast<TfrxNvIBDatabase*>(r.FindObject(QStringLiteral("NvxDatabase")));
        ASSERT_NE(db, nullptr);
        db->SetDatabase(Db.get(), Tr.get());
    }

    // Gives the component with its settings and series, not the drawing. The result is null if the
    // report has no such object or it is of another class.
    static TfrxChartView* Chart(TfrxReport& r, int n)
    {
        return qobject_cast<TfrxChartView*>(r.FindObject(QStringLiteral("ReportChartData%1").arg(n)));
    }

    // The drawn chart of the prepared page, as preview, print and exports take it.
    static QImage Drawn(const TfrxReport& r, int n)
    {
        // Only the first prepared page is searched, so both charts have to fit on it. The
        // conversion to RGB32 gives the pixel counts one format to work on, whatever the picture
        // was stored in.
        for (const TfrxPreparedItem& it : r.PreparedPages().Page(0).Items)
            if (it.Style->Name == QStringLiteral("ReportChartData%1").arg(n))
                return it.Style->Picture.convertToFormat(QImage::Format_RGB32);
        // ADD_FAILURE marks the test as failed without leaving the function, which an ASSERT could
        // not do here because a value is returned. The null image then counts as 0 pixels.
        ADD_FAILURE() << "no chart " << n;
        return QImage();
    }

    // Each call loads, queries and draws a report of its own, so two pictures differ only by the
    // layouts they came from. The image stays valid after the local report is gone.
    QImage Prepare(const QString& layout, int n = 1)
    {
        TfrxReport r;
        Load(r, layout);
        r.PrepareReport();
        return Drawn(r, n);
    }
};

// The settings are checked three times: as loaded, after saving and loading again, and after a
// script has changed some of them during preparation.
TEST_F(ReportChartTest, EverySettingLoadsSavesAndReachesScripts)
{
    TfrxReport r;
    Load(r, ChartLayout(QString(), QString(), QString(),
                        QStringLiteral("procedure ReportChartData1OnBeforePrint(Sender: TfrxComponent);\n"
                                       "begin\n"
                                       "  ReportChartData1.LeftAxis.Title := 'Amount ' + IntToStr(ReportChartData1.SeriesCount);\n"
                                       "  ReportChartData1.LeftAxis.TitleFont.Size := ReportChartData1.BottomAxis.TitleFont.Size + 2;\n"
                                       "  ReportChartData1.SeriesData(1).MarksStyle := 4;\n"
                                       "  ReportChartData2.LegendTextStyle := ReportChartData1.Chart3DPercent - 5;\n"
                                       "end;\n"
                                       "begin\nend.")));
    TfrxChartView* bar = Chart(r, 1);
    ASSERT_NE(bar, nullptr);
    // The values are spelled as in the layout, so the check compares texts and needs no type for
    // each setting.
    const std::pair<const char*, const char*> expected[] = {
        {"View3D", "True"}, {"View3DWalls", "True"}, {"AxisVisible", "True"}, {"Chart3DPercent", "7"},
        {"LegendVisible", "True"}, {"DiagonalLabelLimit", "12"}, {"LeftAxis.GridColor", "12500670"},
        {"BottomAxis.GridColor", "12500670"}, {"LeftAxis.Automatic", "False"}, {"LeftAxis.AutomaticMaximum", "True"},
        {"LeftAxis.AutomaticMinimum", "False"}, {"BottomAxis.LabelsAngle", "0"}, {"BottomAxis.Title", "Account"},
        {"BottomAxis.TitleFont.Size", "12"}, {"BottomAxis.TitleFont.Style", "3"}, {"BottomAxis.TitleFont.Color", "255"},
        {"BottomAxis.AxisValuesFormat", "####0"}, {"BottomAxis.DateTimeFormat", "dd/mm/yyyy"}};
    auto check = [&](TfrxChartView* chart, const char* when) {
        const QVariantMap props = frxSaveProperties(chart, true);
        for (const auto& [key, value] : expected) {
            const QVariant v = props.value(QString::fromLatin1(key));
            // QVariant would turn a bool into lower-case "true", while the file has "True". A
            // setting that is absent from the map gives an empty text, which differs from every
            // expected value and fails.
            const QString text = v.metaType().id() == QMetaType::Bool ? (v.toBool() ? QStringLiteral("True") : QStringLiteral("False"))
                                                                     : v.toString();
            EXPECT_EQ(text, QString::fromLatin1(value)) << key << " " << when;
        }
        // Guards the indexing below it. Inside the lambda a failed ASSERT ends only this check,
        // and the test goes on.
        ASSERT_EQ(chart->Series().size(), 2) << when;
        EXPECT_FALSE(chart->Series()[0]->PenVisible()) << when;
        EXPECT_TRUE(chart->Series()[0]->MarksVisible()) << when;
        EXPECT_EQ(chart->Series()[0]->MarksStyle(), smsValue) << when;
    };
    check(bar, "loaded");
    EXPECT_EQ(Chart(r, 2)->LegendTextStyle(), ltsPlain);
    EXPECT_EQ(Chart(r, 2)->Series()[0]->MarksStyle(), smsLabelPercent);
    EXPECT_FALSE(Chart(r, 2)->AxisVisible());

    // Saved and loaded again, the file keeps them all.
    TfrxReport again;
    // Saved before PrepareReport, so the text holds the loaded settings and not those the script
    // sets later.
    Load(again, r.SaveToString());
    check(Chart(again, 1), "reloaded");

    // The layout carries the procedure but does not attach it to the chart; that happens here. The
    // script then works out 'Amount ' + 2 series, a font size of 12 + 2 = 14 and a legend style of
    // 7 - 5 = 2, which is ltsRightValue.
    bar->SetOnBeforePrint(QStringLiteral("ReportChartData1OnBeforePrint"));
    r.PrepareReport();
    EXPECT_EQ(bar->LeftAxis()->Title(), QStringLiteral("Amount 2"));
    EXPECT_EQ(bar->LeftAxis()->TitleFont()->Size(), 14);
    EXPECT_EQ(bar->Series()[1]->MarksStyle(), smsLabelValue);
    EXPECT_EQ(Chart(r, 2)->LegendTextStyle(), ltsRightValue);
    // Point 1 of the second series is Bank with its RGT value 20, and the style set by the script
    // puts the label before the value.
    EXPECT_EQ(bar->Series()[1]->MarkText(1), QStringLiteral("Bank 20"));
}

TEST_F(ReportChartTest, MarksAndLegendTextsFollowTheirStyles)
{
    TfrxReport r;
    Load(r, ChartLayout());
    r.PrepareReport();
    TfrxSeriesItem* s = Chart(r, 2)->Series()[0];
    // The loops below read point 1 as Bank, so the order is made sure of first. The categories are
    // there only because the report has been prepared.
    ASSERT_EQ(s->Categories(), QStringList({QStringLiteral("Cash"), QStringLiteral("Bank"), QStringLiteral("Receivables"),
                                            QStringLiteral("Stock")}));
    // 300 of 600.
    const struct {
        int Style;
        const char* Mark;
    } marks[] = {{smsValue, "300"}, {smsPercent, "50 %"}, {smsLabel, "Bank"}, {smsLabelPercent, "Bank 50 %"},
                 {smsLabelValue, "Bank 300"}};
    // The report is prepared once for all styles: MarkText works from the style set at the moment
    // and the points already collected.
    for (const auto& m : marks) {
        s->SetMarksStyle(m.Style);
        EXPECT_EQ(s->MarkText(1), QString::fromLatin1(m.Mark)) << m.Style;
    }
    const struct {
        int Style;
        const char* Text;
    } legends[] = {{ltsPlain, "Bank"}, {ltsLeftValue, "300 Bank"}, {ltsRightValue, "Bank 300"},
                   {ltsLeftPercent, "50 % Bank"}, {ltsRightPercent, "Bank 50 %"}};
    // The marks style is still smsLabelValue from the loop above, yet ltsPlain gives only "Bank":
    // the legend goes by the chart's own style.
    for (const auto& l : legends) {
        Chart(r, 2)->SetLegendTextStyle(l.Style);
        EXPECT_EQ(Chart(r, 2)->LegendText(s, 1), QString::fromLatin1(l.Text)) << l.Style;
    }
}

TEST_F(ReportChartTest, CategoriesTakeTheAxisDateAndNumberFormats)
{
    const QString dates = QStringLiteral("&lt;First_Query.&quot;COLUMNVALUE_3&quot;&gt;");
    // COLUMNVALUE_4 is LFT / 4.0, so the points are 25, 75, 12.5 and 37.5; the two halves are
    // there to show the rounding.
    const QString thirds = QStringLiteral("&lt;First_Query.&quot;COLUMNVALUE_4&quot;&gt;");
    const QString cat = QStringLiteral("&lt;First_Query.&quot;COLUMNVALUE_0&quot;&gt;");
    const struct {
        QString Source;
        int XType;
        // Each value is preceded by a semicolon, so the text also begins with one. With ####0 both
        // halves round up, 12.5 to 13 and 37.5 to 38; rounding to the even neighbour would give 12
        // for the first.
        const char* Values;
    } cases[] = {
        {dates, xtText, ";11/04/2026;28/10/2026;20/02/2026;31/05/2026"}, // text axis, date format
        {thirds, xtNumber, ";25;75;13;38"}, // number axis, ####0
        {thirds, xtText, ";25;75;12.5;37.5"}, // text axis: as it stands
    };
    for (const auto& c : cases) {
        QString layout = ChartLayout();
        // The search text must match what ChartLayout writes to the letter, or nothing is replaced
        // and the account names stay. The change reaches the series of both charts; Source2, the
        // values, is left as it is.
        layout.replace(QStringLiteral("Source1=\"%1\" Source3=\"%1\"").arg(cat),
                       QStringLiteral("Source1=\"%1\" Source3=\"%1\"").arg(c.Source));
        layout.replace(QStringLiteral("XType=\"0\""), QStringLiteral("XType=\"%1\"").arg(c.XType));
        TfrxReport r;
        Load(r, layout);
        r.PrepareReport();
        TfrxSeriesItem* s = Chart(r, 1)->Series()[0];
        EXPECT_EQ(s->Values1(), QString::fromLatin1(c.Values)) << c.XType;
        EXPECT_EQ(s->Values3(), QString::fromLatin1(c.Values)) << c.XType;
    }
}

TEST_F(ReportChartTest, LeftAxisScalingCutsWhatLiesOutsideItsRange)
{
    // Range needs no chart or data, so the rules are checked on an axis alone before the drawings.
    TfrxChartAxis axis;
    const struct {
        bool Automatic, AutoMin, AutoMax;
        double Min, Max;
        double Lo, Hi;
    } cases[] = {
        {true, false, false, 10, 20, -30, 300},  // automatic: the values and zero
        {false, false, true, 0, 0, 0, 300},      // fixed minimum, automatic maximum
        {false, true, false, 0, 100, -30, 100},  // fixed maximum
        {false, false, false, 500, 400, 500, 501}, // an empty range opens by one
    };
    // The one axis serves all cases, so every setting is written each time and none is left over
    // from the case before. In the first case the limits 10 and 20 are ignored because Automatic
    // is on; in the last 500 is not below 400, so the end becomes 500 + 1.
    for (const auto& c : cases) {
        axis.SetAutomatic(c.Automatic);
        axis.SetAutomaticMinimum(c.AutoMin);
        axis.SetAutomaticMaximum(c.AutoMax);
        axis.SetMinimum(c.Min);
        axis.SetMaximum(c.Max);
        EXPECT_EQ(axis.Range(-30, 300), std::make_pair(c.Lo, c.Hi));
    }
    // Drawn: with the minimum fixed at 0 the negative receivables bar is not drawn; with an
    // automatic left axis it hangs below the zero line.
    const QString flat = QStringLiteral("View3D=\"False\"");
    const int fixed = ChartCountColor(Prepare(ChartLayout(flat)), kChartOrange);
    const int automatic = ChartCountColor(Prepare(ChartLayout(flat + QStringLiteral(" LeftAxis.Automatic=\"True\""))), kChartOrange);
    // With the range 0 to 300 the orange bars cover 40 + 20 + 10 = 70 of 300, about 23 % of a plot
    // height in all. With -30 to 300 they cover 100 of 330, about 30 %, so orange grows although
    // each positive bar gets shorter.
    EXPECT_GT(automatic, fixed + 50);
    // A fixed maximum below the values cuts the bars at the top of the plot: more blue.
    const int capped = ChartCountColor(Prepare(ChartLayout(flat + QStringLiteral(" LeftAxis.AutomaticMaximum=\"False\" LeftAxis.Maximum=\"100\""))), kChartBlue);
    // Up to 300 the blue bars add up to 600 / 300 = 2 plot heights. Capped at 100 they are 100,
    // 100, 50 and 100, which makes 350 / 100 = 3.5.
    EXPECT_GT(capped, ChartCountColor(Prepare(ChartLayout(flat)), kChartBlue) + 500);
}

TEST_F(ReportChartTest, DepthWallsPensGridAndAxesShowInTheDrawing)
{
    const QImage deep = Prepare(ChartLayout());
    const QImage flat = Prepare(ChartLayout(QStringLiteral("View3D=\"False\"")));
    const QImage noWalls = Prepare(ChartLayout(QStringLiteral("View3DWalls=\"False\"")));
    const QImage deeper = Prepare(ChartLayout(QStringLiteral("Chart3DPercent=\"20\"")));
    // darker(140) divides the brightness by 1.4, here from 196 to 140. The narrow tolerances used
    // with these two colours keep blended pixels and other pale areas out of the counts.
    const QColor sideFace = kChartBlue.darker(140), wall(0xF5, 0xF0, 0xE1);
    // The 3-D view gives the bars dark side faces and the plot its walls; the depth follows the
    // percentage.
    EXPECT_GT(ChartCountColor(deep, sideFace, 3), 100);
    EXPECT_LT(ChartCountColor(flat, sideFace, 3), 5); // a stray blend at most
    // A depth of 20 percent is nearly three times the default 7, so asking for twice the side area
    // leaves some room.
    EXPECT_GT(ChartCountColor(deeper, sideFace, 3), ChartCountColor(deep, sideFace, 3) * 2);
    EXPECT_GT(ChartCountColor(deep, wall, 1), 1000);
    EXPECT_EQ(ChartCountColor(noWalls, wall, 1), 0);
    // The flat layout still has View3DWalls="True"; no wall pixels here means that the walls need
    // the 3-D view as well.
    EXPECT_EQ(ChartCountColor(flat, wall, 1), 0);

    // Hidden bar pens leave no black outline round the bars: visible pens add black pixels.
    const QString flatAttr = QStringLiteral("View3D=\"False\"");
    // Labels and marks are black too, so the count without pens is the base and only the increase
    // speaks for the outlines.
    const int hiddenPens = ChartCountColor(flat, Qt::black, 40);
    const int shownPens = ChartCountColor(Prepare(ChartLayout(flatAttr, QStringLiteral("PenVisible=\"True\" PenColor=\"0\""))), Qt::black, 40);
    EXPECT_GT(shownPens, hiddenPens + 200);

    // Grid colours per axis: horizontal lines of the left axis, vertical lines of the bottom axis.
    const QImage grid = Prepare(ChartLayout(flatAttr + QStringLiteral(" LeftAxis.GridColor=\"65280\" BottomAxis.GridColor=\"16711680\"")));
    // Colour numbers in the layout keep red in the lowest byte: 65280 is 255 * 256 and comes out
    // green, 16711680 is 255 * 65536 and comes out blue.
    EXPECT_GT(ChartCountColor(grid, QColor(0, 255, 0), 40), 300);
    EXPECT_GT(ChartCountColor(grid, QColor(0, 0, 255), 40), 100);
    const QImage noAxes = Prepare(ChartLayout(flatAttr + QStringLiteral(" AxisVisible=\"False\" LeftAxis.GridColor=\"65280\"")));
    // The layout asks for green grid lines all the same, so a count of 0 shows that hiding the
    // axes takes their grid with them.
    EXPECT_EQ(ChartCountColor(noAxes, QColor(0, 255, 0), 40), 0);
    EXPECT_EQ(ChartCountColor(noAxes, QColor(255, 0, 0), 60), 0); // nor the red bottom axis title

    // Marks: value marks add text over the bars.
    const int marked = ChartCountColor(flat, Qt::black, 100);
    const int unmarked = ChartCountColor(Prepare(ChartLayout(flatAttr, QStringLiteral("MarksVisible=\"False\""))), Qt::black, 100);
    EXPECT_GT(marked, unmarked + 50);
}

TEST_F(ReportChartTest, AxisTitleFontAndLabelAngleShowInTheDrawing)
{
    const QString flat = QStringLiteral("View3D=\"False\" ");
    const QColor red(255, 0, 0);
    // Bold italic red at 12 points against plain red at 8: taller and heavier.
    const QImage big = Prepare(ChartLayout(flat));
    const QImage small = Prepare(ChartLayout(flat + QStringLiteral("BottomAxis.TitleFont.Size=\"8\" BottomAxis.TitleFont.Style=\"0\"")));
    // Counting rows measures the height of the title, and the pixel count on the next line its
    // weight; a title that was only longer would pass the second but not the first.
    EXPECT_GT(ChartRowsWith(big, red, 60, big.rect()), ChartRowsWith(small, red, 60, small.rect()) + 3);
    EXPECT_GT(ChartCountColor(big, red, 60), ChartCountColor(small, red, 60) * 3 / 2);
    const QImage black = Prepare(ChartLayout(flat + QStringLiteral("BottomAxis.TitleFont.Color=\"0\"")));
    // No red is left once the title is black, so the red counted in the other two pictures was the
    // title's alone.
    EXPECT_EQ(ChartCountColor(black, red, 60), 0);

    // The labels under the plot: level by default, turned when there are more points than the
    // diagonal limit or when the axis says so; turned labels reach further down.
    auto labelRows = [&](const QString& attrs) {
        // The axis title is emptied because its black or red text would lie in the same strip as
        // the labels. The strip ends at the lower edge of the image: were it 300 pixels high, rows
        // 200 to 299 would be searched.
        QImage img = Prepare(ChartLayout(flat + attrs + QStringLiteral(" BottomAxis.Title=\"\"")));
        // Below the lowest bar's foot: the bottom fifth of the chart.
        return ChartRowsWith(img, Qt::black, 100, QRect(0, img.height() * 4 / 5 - 40, img.width(), img.height() / 5 + 40));
    };
    const int level = labelRows(QString());
    // There are four points. A limit of 3 is exceeded and turns the labels, while a limit of 4 is
    // only reached and must give exactly the level picture.
    EXPECT_GT(labelRows(QStringLiteral("DiagonalLabelLimit=\"3\"")), level + 10);
    EXPECT_EQ(labelRows(QStringLiteral("DiagonalLabelLimit=\"4\"")), level);
    EXPECT_GT(labelRows(QStringLiteral("BottomAxis.LabelsAngle=\"90\"")), level + 10);
}

TEST_F(ReportChartTest, PieOfTheSecondChartFlatWithoutPensAndWithItsLegend)
{
    const QImage pie = Prepare(ChartLayout(), 2);
    // Slices in the palette colours, no 3-D side, no outlines, a legend with swatches.
    EXPECT_GT(ChartCountColor(pie, kChartBlue), 1000);
    EXPECT_LT(ChartCountColor(pie, kChartOrange.darker(140), 3), 5);
    const QImage deep = Prepare(ChartLayout(QString(), QString(), QStringLiteral("View3D=\"True\" Chart3DPercent=\"20\"")), 2);
    // The largest slice lies at the front, where the pie's side shows.
    EXPECT_GT(ChartCountColor(deep, kChartOrange.darker(140), 3), 200);
    const QImage noLegend = Prepare(ChartLayout(QString(), QString(), QStringLiteral("LegendVisible=\"False\"")), 2);
    // The upper right corner, where the legend stands. The orange slice must not reach into it,
    // since the picture without a legend is expected to have no orange there at all.
    const QRect legendArea(pie.width() - 220, 0, 220, pie.height() / 2);
    EXPECT_GT(ChartCountColor(pie, kChartOrange, 6, legendArea), 50);
    EXPECT_EQ(ChartCountColor(noLegend, kChartOrange, 6, legendArea), 0);
    // ChartLayout has no parameter for the pie's series, so its pens are switched on in the
    // finished text. MarksStyle="3" occurs only in that series, which leaves the bars as they are.
    const int outlined = ChartCountColor(Prepare(ChartLayout(QString(), QString(), QStringLiteral("")).replace(
                                                QStringLiteral("MarksStyle=\"3\" PenVisible=\"False\""),
                                                QStringLiteral("MarksStyle=\"3\" PenVisible=\"True\"")),
                                            2),
                                    Qt::black, 60);
    EXPECT_GT(outlined, ChartCountColor(pie, Qt::black, 60) + 100);
}
