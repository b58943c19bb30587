// The layout of an analysis report: the cross-tab's fields, sort orders, object settings and the
// page procedure that styles the memos it prints; the charts' series, sources, axes and marks.
#include "reports/generator/GeneratorFixture.h"

#include "model/NvModelRegistration.h"
#include "model/NvObject.h"
#include "report/ReportCross.h"

namespace {

// The lines of one procedure of the report's script, from its header line to its "end;".
QStringList ProcedureLines(TfrxReport& report, const QString& header)
{
    const QStringList& script = report.Script();
    const qsizetype from = script.indexOf(header);
    QStringList lines;
    if (from < 0)
        return lines;
    for (qsizetype i = from; i < script.size(); ++i) {
        lines << script[i];
        if (script[i] == QLatin1String("end;"))
            break;
    }
    return lines;
}

const QString PageHeader = QStringLiteral("Procedure ReportPageOnBeforePrint(Sender: TfrxComponent );");

QStringList LinesOf(const QStringList& lines, const QString& memo)
{
    QStringList mine;
    const QString prefix = QStringLiteral("  ReportCrossData") + memo + QLatin1Char('.');
    for (const QString& l : lines)
        if (l.startsWith(prefix))
            mine << l;
    return mine;
}

void SetAxis(const TRptNode& af, const char* option, const QStringList& names)
{
    const TRptList list = option ? af.Child(option).List("ALIASNAMES") : af.List("CONTENTFIELDS");
    list.Clear();
    for (const QString& n : names)
        list.Add().SetText("ALIASNAME", n);
}

} // namespace

class AnalysisLayoutTest : public ReportGeneratorTest {
protected:
    void SetUp() override
    {
        ReportGeneratorTest::SetUp();
        // The column catalog of the business objects gives the body columns and their types.
        if (TRegisterObject::Instance().Count() == 0)
            RegisterBusinessObjects();
    }
    // The cross-tab analysis with fonts of its own for the detail, the headers and the totals.
    static TReportDefinition CrossTab(const QStringList& down, const QStringList& across, const QStringList& content)
    {
        TReportDefinition def = AnalysisDefinition(0, 0);
        AddColumn(def, QStringLiteral("JV.JVID"), QStringLiteral("Nomor"), 2, 60);
        const TRptNode r = def.Root();
        const TRptNode uc = r.Child("USEDCOLUMNS");
        uc.SetText("FONTNAME", QStringLiteral("Tahoma"));
        uc.SetInteger("FONTSIZE", 9);
        uc.SetColour("FONTCOLOR", 128);
        const TRptNode ch = r.Child("COLUMHEADER");
        ch.SetText("FONTNAME", QStringLiteral("Georgia"));
        ch.SetInteger("FONTSIZE", 10);
        ch.SetColour("FONTCOLOR", 255);
        const TRptNode rg = r.Child("REPORTGROUPS");
        rg.SetText("FOOTERFONTNAME", QStringLiteral("Verdana"));
        rg.SetInteger("FONTSIZE", 11);
        rg.SetColour("FOOTERFONTCOLOR", 65280);
        const TRptNode af = r.Child("ANALYSISFIELDS");
        SetAxis(af, "VERTICALOPTION", down);
        SetAxis(af, "HORIZONTALOPTION", across);
        SetAxis(af, nullptr, content);
        return def;
    }
    TfrxDBCrossView* CrossOf(TfrxReport& report) { return qobject_cast<TfrxDBCrossView*>(report.FindObject(QStringLiteral("ReportCrossData"))); }
};

// Two levels down, one across and two amounts: 12 cells styled, the 8 totals in the footer font;
// the date level keeps the statement's order, the text level is sorted; the column headers and
// column totals get their font in the order size, colour, name.
TEST_F(AnalysisLayoutTest, CrossTabFieldsSortsAndTheStylingOfEveryCell)
{
    TReportDefinition def = CrossTab({QStringLiteral("JV.SOURCE"), QStringLiteral("JV.TRANSDATE")}, {QStringLiteral("JV.TRANSTYPE")},
                                     {QStringLiteral("JV.JVAMOUNT"), QStringLiteral("JV.JVID")});
    TfrxReport report;
    Build(def, report);
    TfrxDBCrossView* cross = CrossOf(report);
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->RowFields().size(), 2);
    EXPECT_EQ(cross->ColumnFields().size(), 1);
    EXPECT_EQ(cross->CellFields().size(), 2);
    EXPECT_EQ(cross->CellLevels(), 2);
    EXPECT_TRUE(cross->DownThenAcross());
    EXPECT_EQ(cross->RowSort(), (QList<int>{soAscending, soNone}));
    EXPECT_EQ(cross->ColumnSort(), (QList<int>{soAscending}));
    EXPECT_EQ(cross->OnPrintCell(), QStringLiteral("ReportCrossDataOnPrintCell"));
    EXPECT_EQ(report.FindObject(QStringLiteral("ReportPage"))->property("OnBeforePrint").toString(), QStringLiteral("ReportPageOnBeforePrint"));

    const QStringList page = ProcedureLines(report, PageHeader);
    ASSERT_FALSE(page.isEmpty());
    EXPECT_EQ(page[1], QStringLiteral("begin"));
    EXPECT_EQ(page.last(), QStringLiteral("end;"));
    for (int m = 0; m < 12; ++m) {
        SCOPED_TRACE(m);
        const bool data = m < 4; // column position 0, row positions 0 and 1
        const QStringList cell = LinesOf(page, QStringLiteral("Cell%1").arg(m));
        const QString name = QStringLiteral("ReportCrossDataCell%1").arg(m);
        EXPECT_EQ(cell.mid(0, 4),
                  (QStringList{QStringLiteral("  %1.Font.Size := %2;").arg(name).arg(data ? 9 : 11),
                               QStringLiteral("  %1.Font.Name := '%2';").arg(name, data ? QStringLiteral("Tahoma") : QStringLiteral("Verdana")),
                               QStringLiteral("  %1.Font.Color := %2;").arg(name).arg(data ? 128 : 65280),
                               QStringLiteral("  %1.Font.Style := 0;").arg(name)}));
    }
    EXPECT_TRUE(LinesOf(page, QStringLiteral("Cell12")).isEmpty());
    EXPECT_EQ(LinesOf(page, QStringLiteral("Column0")),
              (QStringList{QStringLiteral("  ReportCrossDataColumn0.Font.Size := 10;"), QStringLiteral("  ReportCrossDataColumn0.Font.Color := 255;"),
                           QStringLiteral("  ReportCrossDataColumn0.Font.Name := 'Georgia';"), QStringLiteral("  ReportCrossDataColumn0.Font.Style := 0;"),
                           QStringLiteral("  ReportCrossDataColumn0.WordBreak := True;")}));
    EXPECT_EQ(LinesOf(page, QStringLiteral("ColumnTotal0")),
              (QStringList{QStringLiteral("  ReportCrossDataColumnTotal0.Font.Size := 10;"), QStringLiteral("  ReportCrossDataColumnTotal0.Font.Color := 255;"),
                           QStringLiteral("  ReportCrossDataColumnTotal0.Font.Name := 'Georgia';"),
                           QStringLiteral("  ReportCrossDataColumnTotal0.Font.Style := 0;")}));
    EXPECT_EQ(LinesOf(page, QStringLiteral("Row1")),
              (QStringList{QStringLiteral("  ReportCrossDataRow1.HAlign    := haLeft;"), QStringLiteral("  ReportCrossDataRow1.vAlign    := vaTop;"),
                           QStringLiteral("  ReportCrossDataRow1.Font.Size := 9;"), QStringLiteral("  ReportCrossDataRow1.Font.Name := 'Tahoma';"),
                           QStringLiteral("  ReportCrossDataRow1.Font.Color := 128;"), QStringLiteral("  ReportCrossDataRow1.Font.Style := 0;")}));
    // Side by side: the content fields' headers once (K = 1) and once more, centred.
    EXPECT_EQ(LinesOf(page, QStringLiteral("CellHeader3")).size(), 6);
    EXPECT_TRUE(LinesOf(page, QStringLiteral("CellHeader4")).isEmpty());
    // No red: no highlight of a cell or a total.
    EXPECT_FALSE(page.join(u'\n').contains(QLatin1String("Highlight")));
    // The cell's before-print procedure carries the drill cursor block; its double click drills.
    const QStringList cell0 = ProcedureLines(report, QStringLiteral("procedure ReportCrossDataCell0OnBeforePrint(Sender: TfrxComponent);"));
    EXPECT_TRUE(cell0.contains(QStringLiteral("  TfrxMemoView(Sender).Cursor := 213;"))) << cell0.join(u'\n').toStdString();
    EXPECT_TRUE(ProcedureLines(report, QStringLiteral("procedure ReportCrossDataCell1OnPreviewDblClick(Sender: TfrxView; Button: TMouseButton; "
                                                      "Shift: Integer; var Modified: Boolean);"))
                    .contains(QStringLiteral("  DrillMemo(TfrxView(Sender).TagStr);")));
}

// The shapes the definition can take: headers written per row level when the cells stand one
// under the other, the totals of the levels past the first hidden, the title in the corner when
// nothing goes across, the red highlight of negative totals, and the colour styles.
TEST_F(AnalysisLayoutTest, CrossTabShapesOfTheDefinition)
{
    struct Case {
        const char* Name;
        QStringList Down, Across, Content;
        std::function<void(const TRptNode& root)> Change;
        std::function<void(TfrxReport&, TfrxDBCrossView*, const QStringList& page)> Check;
    };
    const Case cases[] = {
        {"cells one under the other over three levels", {"JV.SOURCE", "JV.TRANSTYPE", "JV.JVNUMBER"}, {"JV.TRANSDESCRIPTION"}, {"JV.JVAMOUNT"},
         [](const TRptNode& r) { r.Child("ANALYSISFIELDS").SetFlag("SIDEBYSIDECELL", false); },
         [](TfrxReport&, TfrxDBCrossView* cross, const QStringList& page) {
             // 3 x C + C headers, numbered 0 to 3, none centred.
             for (int n = 0; n < 4; ++n)
                 EXPECT_EQ(LinesOf(page, QStringLiteral("CellHeader%1").arg(n)).first(),
                           QStringLiteral("  ReportCrossDataCellHeader%1.Memo.Text := 'Jumlah';").arg(n));
             EXPECT_TRUE(LinesOf(page, QStringLiteral("CellHeader4")).isEmpty());
             EXPECT_FALSE(page.join(u'\n').contains(QLatin1String("CellHeader0.HAlign")));
             EXPECT_FALSE(cross->PlainCells());
             EXPECT_TRUE(cross->RowTotalMemo(0)->Visible());
             EXPECT_TRUE(cross->RowTotalMemo(1)->Visible());
             EXPECT_FALSE(cross->RowTotalMemo(2)->Visible());
             EXPECT_FALSE(cross->ShowTitle());
             // Row titles in the corners 3 to 5.
             EXPECT_EQ(LinesOf(page, QStringLiteral("Corner5")).first(), QStringLiteral("  ReportCrossDataCorner5.Memo.Text := 'No. Bukti';"));
         }},
        {"nothing across and one amount", {"JV.SOURCE"}, {}, {"JV.JVAMOUNT"}, [](const TRptNode&) {},
         [](TfrxReport& report, TfrxDBCrossView* cross, const QStringList& page) {
             EXPECT_TRUE(cross->ShowTitle());
             EXPECT_EQ(LinesOf(page, QStringLiteral("Corner1")),
                       (QStringList{QStringLiteral("  ReportCrossDataCorner1.Memo.Text := 'Jumlah';"),
                                    QStringLiteral("  ReportCrossDataCorner1.Font.Style := 0;"), QStringLiteral("  ReportCrossDataCorner1.Font.Size := 9;"),
                                    QStringLiteral("  ReportCrossDataCorner1.Font.Name := 'Georgia';"),
                                    QStringLiteral("  ReportCrossDataCorner1.Font.Color := 255;"),
                                    QStringLiteral("  ReportCrossDataCorner1.HAlign := haCenter;")}));
             // Prepared twice, the title shows once.
             for (int run = 0; run < 2; ++run) {
                 report.PrepareReport();
                 QStringList corner;
                 for (const TfrxPreparedItem& item : report.PreparedPages().Page(0).Items)
                     if (item.Style->Name == QLatin1String("ReportCrossDataCorner1"))
                         corner << item.Text;
                 EXPECT_EQ(corner, QStringList{QStringLiteral("Jumlah")}) << run;
             }
         }},
        {"negative totals in red", {"JV.SOURCE"}, {"JV.TRANSTYPE"}, {"JV.JVAMOUNT"},
         [](const TRptNode& r) { r.SetFlag("NEGATIFPRINTINRED", true); },
         [](TfrxReport&, TfrxDBCrossView*, const QStringList& page) {
             for (const char* memo : {"Cell0", "Cell1", "Cell2", "Cell3", "RowTotal0", "ColumnTotal0"}) {
                 const QString self = QStringLiteral("ReportCrossData") + QLatin1String(memo);
                 const QStringList lines = LinesOf(page, QLatin1String(memo));
                 ASSERT_GE(lines.size(), 6) << memo;
                 EXPECT_EQ(lines.mid(lines.size() - 6),
                           (QStringList{QStringLiteral("  %1.Highlight.Color := %1.Color;").arg(self),
                                        QStringLiteral("  %1.Highlight.Condition := 'Value < 0';").arg(self),
                                        QStringLiteral("  %1.Highlight.Font.Color := clRed;").arg(self),
                                        QStringLiteral("  %1.Highlight.Font.Name := %1.Font.Name;").arg(self),
                                        QStringLiteral("  %1.Highlight.Font.Size := %1.Font.Size;").arg(self),
                                        QStringLiteral("  %1.Highlight.Font.Style := %1.Font.Style;").arg(self)}))
                     << memo;
             }
             EXPECT_EQ(page.join(u'\n').count(QLatin1String("Highlight.Condition")), 6);
         }},
        {"the style without frames", {"JV.SOURCE"}, {"JV.TRANSTYPE"}, {"JV.JVAMOUNT"},
         [](const TRptNode& r) { r.Child("ANALYSISFIELDS").SetInteger("COLORSTYLE", 0); },
         [](TfrxReport&, TfrxDBCrossView* cross, const QStringList&) {
             EXPECT_EQ(cross->CellMemo(0)->Frame()->Typ(), 0);
             EXPECT_EQ(cross->CellMemo(0)->Color(), 16777215);
         }},
        {"the default style", {"JV.SOURCE"}, {"JV.TRANSTYPE"}, {"JV.JVAMOUNT"}, [](const TRptNode&) {},
         [](TfrxReport&, TfrxDBCrossView* cross, const QStringList&) {
             EXPECT_EQ(cross->CellMemo(0)->Frame()->Typ(), ftLeft | ftTop | ftRight | ftBottom);
             EXPECT_EQ(cross->CellMemo(0)->Color(), 16777215);
             EXPECT_TRUE(cross->ShowColumnTotal());
             EXPECT_TRUE(cross->ShowRowTotal());
             EXPECT_FALSE(cross->Border());
             EXPECT_EQ(cross->GapX(), 6);
             EXPECT_EQ(cross->GapY(), 2);
         }},
        {"the gray style", {"JV.SOURCE"}, {"JV.TRANSTYPE"}, {"JV.JVAMOUNT"},
         [](const TRptNode& r) { r.Child("ANALYSISFIELDS").SetInteger("COLORSTYLE", 2); },
         [](TfrxReport&, TfrxDBCrossView* cross, const QStringList&) {
             EXPECT_EQ(cross->CellMemo(0)->Color(), 15790320);
             EXPECT_EQ(cross->RowMemo(0)->Color(), 14211288);
             EXPECT_EQ(cross->CellMemo(0)->Frame()->Color(), 16777215);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TReportDefinition def = CrossTab(c.Down, c.Across, c.Content);
        c.Change(def.Root());
        TfrxReport report;
        Build(def, report);
        TfrxDBCrossView* cross = CrossOf(report);
        ASSERT_NE(cross, nullptr);
        c.Check(report, cross, ProcedureLines(report, PageHeader));
    }
}
