// The layout of an analysis report: the cross-tab's fields, sort orders, object settings and the
// page procedure that styles the memos it prints; the charts' series, sources, axes and marks.
#include "reports/generator/GeneratorFixture.h"

#include "model/NvModelRegistration.h"
#include "model/NvObject.h"
#include "report/ReportCross.h"

using namespace testsupport;

namespace {

// The lines of one procedure of the report's script, from its header line to its "end;".
QStringList ProcedureLines(TfrxReport& report, const QString& header)
{
    const QStringList& script = report.Script();
    // The header is compared as a whole line, letter case and spaces included, because indexOf
    // looks for an equal string and not for a part of one. A header that differs by one blank
    // gives -1, and the caller then gets an empty list.
    const qsizetype from = script.indexOf(header);
    QStringList lines;
    if (from < 0)
        return lines;
    // The copy begins with the header itself, so index 0 is the header and index 1 the line after
    // it. Without a closing line the loop runs on to the end of the script.
    for (qsizetype i = from; i < script.size(); ++i) {
        lines << script[i];
        // Only a line that is exactly "end;" closes the procedure. The "end;" of an inner block,
        // being indented, is not equal to it and is copied like any other line. The test comes
        // after the copy, so the closing line is the last one returned.
        if (script[i] == QLatin1String("end;"))
            break;
    }
    return lines;
}

// Must equal the script's line character for character, with its capital P and the blank before
// the closing bracket, or ProcedureLines finds nothing.
const QString PageHeader = QStringLiteral("Procedure ReportPageOnBeforePrint(Sender: TfrxComponent );");

// Picks the statements about one memo out of a procedure and keeps their order, so a test can
// compare both what is set and in which sequence. Without a match the list is empty, which is how
// the tests show that a memo is not mentioned at all.
QStringList LinesOf(const QStringList& lines, const QString& memo)
{
    QStringList mine;
    // The dot at the end keeps names apart that begin alike: "Cell1." does not match a line about
    // Cell12, nor "Column0." one about ColumnTotal0. The two leading blanks are part of the match,
    // so statements indented deeper are left out.
    const QString prefix = QStringLiteral("  ReportCrossData") + memo + QLatin1Char('.');
    for (const QString& l : lines)
        if (l.startsWith(prefix))
            mine << l;
    return mine;
}

// Replaces the fields of one axis of the definition. The levels down and across lie in the
// ALIASNAMES list of their own option node; a null option means the amounts, which lie in
// CONTENTFIELDS directly under the analysis node.
void SetAxis(const TRptNode& af, const char* option, const QStringList& names)
{
    const TRptList list = option ? af.Child(option).List("ALIASNAMES") : af.List("CONTENTFIELDS");
    // Clearing first drops the fields the definition came with; otherwise the new names would be
    // added behind them. An empty list of names therefore leaves the axis with no field, which the
    // cases with nothing down, nothing across or no amounts need.
    list.Clear();
    for (const QString& n : names)
        list.Add().SetText("ALIASNAME", n);
}

} // namespace

// Builds the definitions that the tests below vary. A test takes CrossTab, changes single settings
// through the definition's nodes, has Build turn it into a report and then reads the report's
// objects and script. What is printed can be read only after PrepareReport, which a test calls
// itself when it needs it.
class AnalysisLayoutTest : public ReportGeneratorTest {
protected:
    void SetUp() override
    {
        // The base class prepares its part first. The registry is reached through one shared
        // instance, so it may already be filled by an earlier test of the same run; the count
        // check keeps the objects from being registered a second time.
        ReportGeneratorTest::SetUp();
        // The column catalog of the business objects gives the body columns and their types.
        if (TRegisterObject::Instance().Count() == 0)
            RegisterBusinessObjects();
    }
    // The cross-tab analysis with fonts of its own for the detail, the headers and the totals.
    static TReportDefinition CrossTab(const QStringList& down, const QStringList& across, const QStringList& content)
    {
        // The three fonts differ in name, size and colour, so a memo styled from the wrong part of
        // the definition fails on each of these values: Tahoma 9 with 128 for the detail, Georgia
        // 10 with 16711680 for the column headers, Verdana 11 with 65280 for the totals.
        TReportDefinition def = AnalysisDefinition(0, 0);
        // Gives the tests a second amount beside JV.JVAMOUNT. Its title "Nomor" is what the
        // headers of the cells and the titles of the chart series are compared with.
        AddColumn(def, QStringLiteral("JV.JVID"), QStringLiteral("Nomor"), 2, 60);
        const TRptNode r = def.Root();
        const TRptNode uc = r.Child("USEDCOLUMNS");
        uc.SetText("FONTNAME", QStringLiteral("Tahoma"));
        uc.SetInteger("FONTSIZE", 9);
        uc.SetColour("FONTCOLOR", 128);
        const TRptNode ch = r.Child("COLUMHEADER");
        ch.SetText("FONTNAME", QStringLiteral("Georgia"));
        ch.SetInteger("FONTSIZE", 10);
        ch.SetColour("FONTCOLOR", 16711680);
        const TRptNode rg = r.Child("REPORTGROUPS");
        rg.SetText("FOOTERFONTNAME", QStringLiteral("Verdana"));
        rg.SetInteger("FONTSIZE", 11);
        rg.SetColour("FOOTERFONTCOLOR", 65280);
        const TRptNode af = r.Child("ANALYSISFIELDS");
        // The order of the names in each list is the order of the levels: the first name down is
        // row level 0, the first amount is cell 0 of its group.
        SetAxis(af, "VERTICALOPTION", down);
        SetAxis(af, "HORIZONTALOPTION", across);
        SetAxis(af, nullptr, content);
        return def;
    }
    // A chart over dates groups by the time-property procedure that a report class joins.
    static void JoinTimeProperties(TReportDefinition& def)
    {
        // The table is a procedure that takes arguments, so the join text holds them in brackets,
        // the date three times, in front of the ON condition. The condition ties each row of the
        // procedure to the date of the entry.
        def.Root().Child("RELATEDTABLES").List("TABLE").AddTable(QStringLiteral("GET_PROPERTYOFTIME"))
            .SetText("JOINFIELDS", QStringLiteral("(JV.TRANSDATE, JV.TRANSDATE, JV.TRANSDATE) ON JV.TRANSDATE=GET_PROPERTYOFTIME.PROPERTYDATE"));
    }
    // Gives null both when no object has this name and when the object is of another class; the
    // tests assert on it before they use it.
    TfrxDBCrossView* CrossOf(TfrxReport& report) { return qobject_cast<TfrxDBCrossView*>(report.FindObject(QStringLiteral("ReportCrossData"))); }
};

// Two levels down, one across and two amounts: 12 cells styled, the 8 totals in the footer font;
// the date level keeps the statement's order, the text level is sorted; the column headers and
// column totals get their font in the order size, colour, name.
TEST_F(AnalysisLayoutTest, CrossTabFieldsSortsAndTheStylingOfEveryCell)
{
    // The memo numbers follow from these lists. Two levels down give three row positions with the
    // total, one level across gives two column positions, and each position holds two amounts: 3 x
    // 2 x 2 = 12 cells, Cell0 to Cell11.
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
    // The lists have one entry for each level, in the order of the fields: SOURCE is sorted
    // ascending, TRANSDATE is not sorted by the cross-tab.
    EXPECT_EQ(cross->RowSort(), (QList<int>{soAscending, soNone}));
    EXPECT_EQ(cross->ColumnSort(), (QList<int>{soAscending}));
    EXPECT_EQ(cross->OnPrintCell(), QStringLiteral("ReportCrossDataOnPrintCell"));
    EXPECT_EQ(report.FindObject(QStringLiteral("ReportPage"))->property("OnBeforePrint").toString(), QStringLiteral("ReportPageOnBeforePrint"));

    const QStringList page = ProcedureLines(report, PageHeader);
    // Has to stop the test here, because the next lines index into the list and take its last
    // entry.
    ASSERT_FALSE(page.isEmpty());
    EXPECT_EQ(page[1], QStringLiteral("begin"));
    EXPECT_EQ(page.last(), QStringLiteral("end;"));
    for (int m = 0; m < 12; ++m) {
        SCOPED_TRACE(m);
        // The numbers run through the amounts first, then the row positions, then the column
        // positions. Cells 0 to 3 are the two levels with two amounts each, 4 and 5 the last row
        // position of the same column, 6 to 11 the whole total column.
        const bool data = m < 4; // column position 0, row positions 0 and 1
        const QStringList cell = LinesOf(page, QStringLiteral("Cell%1").arg(m));
        const QString name = QStringLiteral("ReportCrossDataCell%1").arg(m);
        // Only the first four lines are compared, so a cell may have further statements after its
        // font. The order here is size, name, colour, style, while the column headers below have
        // the colour before the name.
        EXPECT_EQ(cell.mid(0, 4),
                  (QStringList{QStringLiteral("  %1.Font.Size := %2;").arg(name).arg(data ? 9 : 11),
                               QStringLiteral("  %1.Font.Name := '%2';").arg(name, data ? QStringLiteral("Tahoma") : QStringLiteral("Verdana")),
                               QStringLiteral("  %1.Font.Color := %2;").arg(name).arg(data ? 128 : 65280),
                               QStringLiteral("  %1.Font.Style := 0;").arg(name)}));
    }
    // Cell12 would be the first number past the 12 cells; a statement for it would name a memo the
    // cross-tab does not have.
    EXPECT_TRUE(LinesOf(page, QStringLiteral("Cell12")).isEmpty());
    // The full list is compared, so an additional statement fails as well. The header ends with
    // WordBreak, which the column total below does not have.
    EXPECT_EQ(LinesOf(page, QStringLiteral("Column0")),
              (QStringList{QStringLiteral("  ReportCrossDataColumn0.Font.Size := 10;"), QStringLiteral("  ReportCrossDataColumn0.Font.Color := 16711680;"),
                           QStringLiteral("  ReportCrossDataColumn0.Font.Name := 'Georgia';"), QStringLiteral("  ReportCrossDataColumn0.Font.Style := 0;"),
                           QStringLiteral("  ReportCrossDataColumn0.WordBreak := True;")}));
    // The total at the head of the total column takes the font of the column headers, Georgia 10,
    // and not the footer font that the total cells get.
    EXPECT_EQ(LinesOf(page, QStringLiteral("ColumnTotal0")),
              (QStringList{QStringLiteral("  ReportCrossDataColumnTotal0.Font.Size := 10;"), QStringLiteral("  ReportCrossDataColumnTotal0.Font.Color := 16711680;"),
                           QStringLiteral("  ReportCrossDataColumnTotal0.Font.Name := 'Georgia';"),
                           QStringLiteral("  ReportCrossDataColumnTotal0.Font.Style := 0;")}));
    // Row headers take the detail font and get their alignment before it. The blanks in front of
    // ":=" are part of the compared text.
    EXPECT_EQ(LinesOf(page, QStringLiteral("Row1")),
              (QStringList{QStringLiteral("  ReportCrossDataRow1.HAlign    := haLeft;"), QStringLiteral("  ReportCrossDataRow1.vAlign    := vaTop;"),
                           QStringLiteral("  ReportCrossDataRow1.Font.Size := 9;"), QStringLiteral("  ReportCrossDataRow1.Font.Name := 'Tahoma';"),
                           QStringLiteral("  ReportCrossDataRow1.Font.Color := 128;"), QStringLiteral("  ReportCrossDataRow1.Font.Style := 0;")}));
    // Side by side: the content fields' headers once (K = 1) and once more, centred.
    EXPECT_EQ(LinesOf(page, QStringLiteral("CellHeader3")).size(), 6);
    // Two amounts under one value position and under the total make four headers, CellHeader0 to
    // CellHeader3, so number 4 must not appear.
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

// Printed, the page procedure's fonts reach the memos the cross-tab prints: the figures in the
// detail font, the totals in the group footers' font and the column headers in theirs, and the
// figures are the database's sums.
TEST_F(AnalysisLayoutTest, CrossTabPrintsItsSumsInTheFontsOfTheDefinition)
{
    // The changes are committed before the report is built and prepared, so the report and the
    // later control queries read the same rows. They spread the entries over several types, which
    // gives the cross-tab more than one value column.
    ExecCommit(QStringLiteral("update JV set TRANSTYPE = 'RCV' where JVID in (2, 4)"));
    ExecCommit(QStringLiteral("update JV set TRANSTYPE = 'ADJ' where JVID = 3"));
    TReportDefinition def = CrossTab({QStringLiteral("JV.SOURCE")}, {QStringLiteral("JV.TRANSTYPE")},
                                     {QStringLiteral("JV.JVAMOUNT"), QStringLiteral("JV.JVID")});
    // Turns on the highlight of negative values that the last check of this test counts on.
    def.Root().SetFlag("NEGATIFPRINTINRED", true);
    TfrxReport report;
    Build(def, report);
    report.PrepareReport();
    ASSERT_GE(report.PreparedPages().Count(), 1);
    // The printed items are gathered by the memo they come from: their texts, and their fonts as a
    // set. Since a set drops repeats, a set equal to one font means that every printed item of
    // that memo had this font.
    QMap<QString, QStringList> byMemo;
    QMap<QString, QSet<QString>> fonts;
    QStringList red;
    for (const TfrxPreparedItem& item : report.PreparedPages().Page(0).Items) {
        if (!item.Style->Name.startsWith(QLatin1String("ReportCrossData")))
            continue;
        // "ReportCrossData" has 15 characters, so the rest is the short name of the memo:
        // "ReportCrossDataCell0" becomes "Cell0".
        const QString part = item.Style->Name.mid(15);
        byMemo[part] << item.Text;
        fonts[part] << QStringLiteral("%1 %2").arg(item.Style->Font.Family).arg(item.Style->Font.Size);
        if (item.Style->FontColor == QColor(Qt::red))
            red << item.Text;
    }
    // One level down and across, two amounts: cells 0-1 are the figures, 2-7 the totals.
    for (const char* cell : {"Cell0", "Cell1"})
        EXPECT_EQ(fonts[QLatin1String(cell)], QSet<QString>{QStringLiteral("Tahoma 9")}) << cell;
    // A total memo that printed nothing has no entry and is passed over. The figures above get no
    // such exception: for them a missing entry reads as an empty set and fails.
    for (const char* cell : {"Cell2", "Cell3", "Cell4", "Cell5", "Cell6", "Cell7"})
        if (fonts.contains(QLatin1String(cell)))
            EXPECT_EQ(fonts[QLatin1String(cell)], QSet<QString>{QStringLiteral("Verdana 11")}) << cell;
    EXPECT_EQ(fonts[QStringLiteral("Column0")], QSet<QString>{QStringLiteral("Georgia 10")});
    EXPECT_EQ(fonts[QStringLiteral("Row0")], QSet<QString>{QStringLiteral("Tahoma 9")});
    // The totals of the rows use the footer font, while the row headers themselves use the detail
    // font and the totals of the columns that of the column headers.
    EXPECT_EQ(fonts[QStringLiteral("RowTotal0")], QSet<QString>{QStringLiteral("Verdana 11")});
    // Each figure: the amounts and the numbers of every source and type, and their totals.
    QStringList printed;
    // Puts the texts of all memos in one list. The checks that follow show that a sum was printed,
    // not in which cell it stands.
    for (const QStringList& texts : byMemo)
        printed += texts;
    // One statement for each kind of place a sum can stand in: a cell, the total of a row, the
    // total of a column, the grand total. EnglishMoney brings the database's text into the form
    // the report prints.
    for (const char* sql : {"select sum(JVAMOUNT) from JV group by SOURCE, TRANSTYPE", "select sum(JVAMOUNT) from JV group by SOURCE",
                            "select sum(JVAMOUNT) from JV group by TRANSTYPE", "select sum(JVAMOUNT) from JV",
                            "select sum(JVID) from JV group by SOURCE, TRANSTYPE", "select sum(JVID) from JV"})
        for (const QString& sum : RowsOnFile(Company.Path(), QLatin1String(sql)))
            EXPECT_TRUE(printed.contains(EnglishMoney(sum))) << sql << " " << EnglishMoney(sum).toStdString() << "\n"
                                                            << printed.join(u'|').toStdString();
    // The one negative figure, the salary of GJ/ADJ, prints red, and so does the total of ADJ;
    // nothing else does.
    EXPECT_EQ(red, QStringList(2, EnglishMoney(QStringLiteral("-250")))) << printed.join(u'|').toStdString();
}

// The shapes the definition can take: headers written per row level when the cells stand one
// under the other, the totals of the levels past the first hidden, the title in the corner when
// nothing goes across, the red highlight of negative totals, and the colour styles.
TEST_F(AnalysisLayoutTest, CrossTabShapesOfTheDefinition)
{
    // One shape of the cross-tab. The loop at the end builds the definition from the three lists,
    // lets Change alter it, builds the report and hands it to Check. The report is not yet
    // prepared at that point, so a Check that looks at printed items has to prepare it first.
    struct Case {
        const char* Name;
        QStringList Down, Across, Content;
        // Runs before the report is built, so it can change the rows of the database as well as
        // the definition.
        std::function<void(const TRptNode& root)> Change;
        // An ASSERT that fails in here leaves only this function; the loop then goes on with the
        // next case.
        std::function<void(TfrxReport&, TfrxDBCrossView*, const QStringList& page)> Check;
    };
    // The order of the cases matters for those that change rows: the changes are committed and the
    // loop does not take them back, so each later case works on the changed rows. The cases after
    // them look at object settings, or set the values they need themselves.
    const Case cases[] = {
        {"cells one under the other over three levels", {"JV.SOURCE", "JV.TRANSTYPE", "JV.JVNUMBER"}, {"JV.TRANSDESCRIPTION"}, {"JV.JVAMOUNT"},
         [](const TRptNode& r) { r.Child("ANALYSISFIELDS").SetFlag("SIDEBYSIDECELL", false); },
         [](TfrxReport&, TfrxDBCrossView* cross, const QStringList& page) {
             // 3 x C + C headers, numbered 0 to 3, none centred.
             for (int n = 0; n < 4; ++n)
                 EXPECT_EQ(LinesOf(page, QStringLiteral("CellHeader%1").arg(n)).first(),
                           QStringLiteral("  ReportCrossDataCellHeader%1.Memo.Text := 'Jumlah';").arg(n));
             // With C = 1 amount the sum is 3 x 1 + 1 = 4, so the headers end at number 3.
             EXPECT_TRUE(LinesOf(page, QStringLiteral("CellHeader4")).isEmpty());
             EXPECT_FALSE(page.join(u'\n').contains(QLatin1String("CellHeader0.HAlign")));
             EXPECT_FALSE(cross->PlainCells());
             // Three levels down have the total memos 0 to 2; of these only number 2 is hidden.
             EXPECT_TRUE(cross->RowTotalMemo(0)->Visible());
             EXPECT_TRUE(cross->RowTotalMemo(1)->Visible());
             EXPECT_FALSE(cross->RowTotalMemo(2)->Visible());
             // With a field across the title stays off; the next case, which has none, expects it
             // on.
             EXPECT_FALSE(cross->ShowTitle());
             // Row titles in the corners 3 to 5.
             EXPECT_EQ(LinesOf(page, QStringLiteral("Corner5")).first(), QStringLiteral("  ReportCrossDataCorner5.Memo.Text := 'No. Bukti';"));
         }},
        {"nothing across and one amount", {"JV.SOURCE"}, {}, {"JV.JVAMOUNT"}, [](const TRptNode&) {},
         [](TfrxReport& report, TfrxDBCrossView* cross, const QStringList& page) {
             EXPECT_TRUE(cross->ShowTitle());
             // The corner takes its name and colour from the column headers but its size, 9, from
             // the detail. The alignment comes last.
             EXPECT_EQ(LinesOf(page, QStringLiteral("Corner1")),
                       (QStringList{QStringLiteral("  ReportCrossDataCorner1.Memo.Text := 'Jumlah';"),
                                    QStringLiteral("  ReportCrossDataCorner1.Font.Style := 0;"), QStringLiteral("  ReportCrossDataCorner1.Font.Size := 9;"),
                                    QStringLiteral("  ReportCrossDataCorner1.Font.Name := 'Georgia';"),
                                    QStringLiteral("  ReportCrossDataCorner1.Font.Color := 16711680;"),
                                    QStringLiteral("  ReportCrossDataCorner1.HAlign := haCenter;")}));
             // Prepared twice, the title shows once.
             for (int run = 0; run < 2; ++run) {
                 // The second run must start afresh. If the text of the first were kept and added
                 // to, the corner would hold the title twice and the comparison with a list of one
                 // would fail.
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
             // One level down, one across and one amount give 2 x 2 x 1 = 4 cells; with the two
             // total headers these are the six memos that can show a negative total.
             for (const char* memo : {"Cell0", "Cell1", "Cell2", "Cell3", "RowTotal0", "ColumnTotal0"}) {
                 const QString self = QStringLiteral("ReportCrossData") + QLatin1String(memo);
                 const QStringList lines = LinesOf(page, QLatin1String(memo));
                 // Guards the next line, which counts six back from the end of the list.
                 ASSERT_GE(lines.size(), 6) << memo;
                 // The highlight has to come last because it copies the memo's own colour, font
                 // name, size and style. Placed before the font statements it would copy the
                 // values from before the styling, and a negative total would print in another
                 // font than its neighbours. Only the font colour is meant to differ.
                 EXPECT_EQ(lines.mid(lines.size() - 6),
                           (QStringList{QStringLiteral("  %1.Highlight.Color := %1.Color;").arg(self),
                                        QStringLiteral("  %1.Highlight.Condition := 'Value < 0';").arg(self),
                                        QStringLiteral("  %1.Highlight.Font.Color := clRed;").arg(self),
                                        QStringLiteral("  %1.Highlight.Font.Name := %1.Font.Name;").arg(self),
                                        QStringLiteral("  %1.Highlight.Font.Size := %1.Font.Size;").arg(self),
                                        QStringLiteral("  %1.Highlight.Font.Style := %1.Font.Style;").arg(self)}))
                     << memo;
             }
             // One condition for each of the six memos checked above, so no other memo, such as
             // the row header, has a highlight.
             EXPECT_EQ(page.join(u'\n').count(QLatin1String("Highlight.Condition")), 6);
         }},
        {"coded values across show their names", {"JV.TRANSTYPE"}, {"JV.SOURCE"}, {"JV.JVAMOUNT"},
         // Written in other letter cases, the codes still find their names.
         [this](const TRptNode&) { ExecCommit(QStringLiteral("update JV set SOURCE = iif(SOURCE = 'GJ', 'gl', 'PE')")); },
         [](TfrxReport& report, TfrxDBCrossView* cross, const QStringList&) {
             // The lookup pairs of the column across, as the catalog gives them.
             ASSERT_FALSE(cross->HeaderLookup().isEmpty());
             QMap<QString, QString> names;
             // The key ends at the first equals sign and everything after it is the name, so a
             // name may hold an equals sign of its own.
             for (const QString& pair : cross->HeaderLookup())
                 names.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
             // The catalog has the key in capitals while the rows now hold 'gl', so a name printed
             // for that column shows that the letter case was ignored.
             ASSERT_TRUE(names.contains(QStringLiteral("GL"))) << cross->HeaderLookup().join(u'|').toStdString();
             ASSERT_TRUE(names.contains(QStringLiteral("PE"))) << cross->HeaderLookup().join(u'|').toStdString();
             report.PrepareReport();
             QStringList headers;
             for (const TfrxPreparedItem& item : report.PreparedPages().Page(0).Items)
                 if (item.Style->Name == QLatin1String("ReportCrossDataColumn0"))
                     headers << item.Text;
             // Also fixes the order of the columns. By plain character codes 'PE' would come
             // before 'gl', because capitals have the lower codes; expected is the column of GL
             // first.
             EXPECT_EQ(headers, (QStringList{names.value(QStringLiteral("GL")), names.value(QStringLiteral("PE"))}));
         }},
        {"lookup keys holding an equals sign or a backslash", {"JV.SOURCE"}, {"JV.TRANSTYPE"}, {"JV.JVAMOUNT"},
         [this](const TRptNode& r) {
             ExecCommit(QStringLiteral("update JV set TRANSTYPE = 'A=B' where JVID in (2, 4)"));
             // The doubled backslash is C++ spelling; the database gets a single one, as in C\D.
             ExecCommit(QStringLiteral("update JV set TRANSTYPE = 'C\\D' where JVID = 3"));
             const TRptList cols = r.Child("USEDCOLUMNS").List("COLUMN");
             // The lookups belong to the used column, not to the axis, so the column is searched
             // by its alias and its pairs are replaced.
             for (int i = 0; i < cols.Count(); ++i)
                 if (cols[i].Text("ALIASNAME") == QLatin1String("JV.TRANSTYPE")) {
                     const TRptList lookups = cols[i].List("LOOKUPS");
                     lookups.Clear();
                     // Both the first key and its text hold an equals sign. Joined as
                     // a=b=Sama=Setara and cut at the first sign, the key would be "a" and match
                     // nothing; cut at the last, the text would be only "Setara". The keys are in
                     // small letters, the rows in capitals, so the match must ignore the case here
                     // too.
                     for (const auto& [key, text] : {std::pair{"a=b", "Sama=Setara"}, std::pair{"c\\d", "Garis miring"}}) {
                         const TRptNode pair = lookups.Add();
                         pair.SetText("KEYFIELDLINE", QLatin1String(key));
                         pair.SetText("VALUEFIELDLINE", QLatin1String(text));
                     }
                 }
         },
         [](TfrxReport& report, TfrxDBCrossView*, const QStringList&) {
             report.PrepareReport();
             QStringList headers;
             for (const TfrxPreparedItem& item : report.PreparedPages().Page(0).Items)
                 if (item.Style->Name == QLatin1String("ReportCrossDataColumn0"))
                     headers << item.Text;
             EXPECT_TRUE(headers.contains(QStringLiteral("Sama=Setara"))) << headers.join(u'|').toStdString();
             EXPECT_TRUE(headers.contains(QStringLiteral("Garis miring"))) << headers.join(u'|').toStdString();
             // The raw code must not appear beside its text, which would mean that the lookup
             // missed some of the rows.
             EXPECT_FALSE(headers.contains(QStringLiteral("A=B"))) << headers.join(u'|').toStdString();
         }},
        {"the style without frames", {"JV.SOURCE"}, {"JV.TRANSTYPE"}, {"JV.JVAMOUNT"},
         [](const TRptNode& r) { r.Child("ANALYSISFIELDS").SetInteger("COLORSTYLE", 0); },
         [](TfrxReport&, TfrxDBCrossView* cross, const QStringList&) {
             // The fill colour equals that of the default style in the next case; what tells the
             // two apart is the frame.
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
             // Here the frame lines have the colour that the other two styles use to fill their
             // cells, while the cells and the row headers each have a darker fill of their own.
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
        // Unlike an ASSERT inside a Check, this one ends the whole test and leaves the remaining
        // cases unrun.
        ASSERT_NE(cross, nullptr);
        c.Check(report, cross, ProcedureLines(report, PageHeader));
    }
}

// Nothing down, one field across and the cells side by side: the page procedure titles the
// cells under the value columns and again under the total column, and every memo it names is
// there; printed, the figures are the database's sums and the total column's cells carry their
// own titles.
TEST_F(AnalysisLayoutTest, ACrossTabWithNothingDownPrintsItsCellsSideBySide)
{
    ExecCommit(QStringLiteral("update JV set TRANSTYPE = 'RCV' where JVID in (2, 4)"));
    // One amount and two are both tried, because the number of cell headers depends on it.
    const QList<QStringList> contents = {{QStringLiteral("JV.JVAMOUNT")}, {QStringLiteral("JV.JVAMOUNT"), QStringLiteral("JV.JVID")}};
    for (const QStringList& content : contents) {
        SCOPED_TRACE(content.join(u',').toStdString());
        TReportDefinition def = CrossTab({}, {QStringLiteral("JV.TRANSTYPE")}, content);
        def.Root().Child("ANALYSISFIELDS").SetFlag("SIDEBYSIDECELL", true);
        TfrxReport report;
        Build(def, report);
        TfrxDBCrossView* cross = CrossOf(report);
        ASSERT_NE(cross, nullptr);
        const QStringList page = ProcedureLines(report, PageHeader);
        // One header for each amount under the value columns and one more under the total: one
        // amount gives CellHeader0 and 1, two amounts give 0 to 3. The last number must be styled
        // and the next one must not occur.
        const int headers = 2 * int(content.size());
        EXPECT_EQ(LinesOf(page, QStringLiteral("CellHeader%1").arg(headers - 1)).size(), 6);
        EXPECT_TRUE(LinesOf(page, QStringLiteral("CellHeader%1").arg(headers)).isEmpty());
        ASSERT_NO_THROW(report.PrepareReport());
        ASSERT_GE(report.PreparedPages().Count(), 1);
        QMap<QString, QStringList> byMemo;
        QStringList printed;
        for (const TfrxPreparedItem& item : report.PreparedPages().Page(0).Items)
            if (item.Style->Name.startsWith(QLatin1String("ReportCrossData"))) {
                byMemo[item.Style->Name.mid(15)] << item.Text;
                printed << item.Text;
            }
        // With nothing down there are only the sums of each type and the grand total to look for.
        QStringList sqls = {QStringLiteral("select sum(JVAMOUNT) from JV group by TRANSTYPE"), QStringLiteral("select sum(JVAMOUNT) from JV")};
        if (content.size() > 1) {
            sqls << QStringLiteral("select sum(JVID) from JV group by TRANSTYPE") << QStringLiteral("select sum(JVID) from JV");
            // Under each type the amount and the number; under the total its own two titles.
            EXPECT_EQ(byMemo.value(QStringLiteral("CellHeader0")).size(), byMemo.value(QStringLiteral("Column0")).size());
            // Numbers 0 and 1 repeat under every type, but 2 and 3 stand under the total column
            // alone, so each prints exactly once.
            EXPECT_EQ(byMemo.value(QStringLiteral("CellHeader2")), QStringList{QStringLiteral("Jumlah")}) << printed.join(u'|').toStdString();
            EXPECT_EQ(byMemo.value(QStringLiteral("CellHeader3")), QStringList{QStringLiteral("Nomor")}) << printed.join(u'|').toStdString();
        }
        for (const QString& sql : sqls)
            for (const QString& sum : RowsOnFile(Company.Path(), sql))
                EXPECT_TRUE(printed.contains(EnglishMoney(sum))) << sql.toStdString() << " " << EnglishMoney(sum).toStdString() << "\n"
                                                                << printed.join(u'|').toStdString();
    }
}

namespace {

// The charts are numbered from 1. The result is null when there is no such chart or the object is
// not of this class, which the tests also use to show that a second chart is absent.
TfrxChartView* ChartOf(TfrxReport& report, int number)
{
    return qobject_cast<TfrxChartView*>(report.FindObject(QStringLiteral("ReportChartData%1").arg(number)));
}

} // namespace

// The charts of an analysis: the kind of every series, its sources, marks and pens, the legend,
// the title, the axes and the two charts of kind 5 one above the other.
TEST_F(AnalysisLayoutTest, ChartsTakeTheirSeriesSourcesAxesAndMarksFromTheDefinition)
{
    // One kind of chart. Check gets the report before it is prepared, so these cases look at the
    // settings of the chart and not at its figures, together with the name of the data set, which
    // the sources of the series begin with.
    struct Case {
        const char* Name;
        int ChartType;
        QStringList Across, Content;
        bool PointValues;
        std::function<void(TfrxReport&, const QString& query)> Check;
    };
    const Case cases[] = {
        {"a bar and a pie chart of three amounts", 5, {"JV.TRANSTYPE"}, {"JV.JVAMOUNT", "JV.JVID", "JV.GLPERIOD"}, true,
         [](TfrxReport& report, const QString&) {
             TfrxChartView* bar = ChartOf(report, 1);
             TfrxChartView* pie = ChartOf(report, 2);
             ASSERT_TRUE(bar && pie);
             // A bar chart has one series for each amount, in the order of the content fields, so
             // index 1 below is JV.JVID with its title "Nomor".
             ASSERT_EQ(bar->Series().size(), 3);
             for (TfrxSeriesItem* s : bar->Series()) {
                 EXPECT_EQ(s->SeriesType(), stBar);
                 EXPECT_FALSE(s->PenVisible());
                 EXPECT_EQ(s->MarksStyle(), smsValue);
             }
             EXPECT_EQ(bar->Series()[1]->Title(), QStringLiteral("Nomor"));
             EXPECT_TRUE(bar->LegendVisible());
             EXPECT_TRUE(bar->View3D());
             EXPECT_TRUE(bar->AxisVisible());
             EXPECT_EQ(bar->Chart3DPercent(), 7);
             EXPECT_EQ(bar->Title(), QStringList{QStringLiteral("Amounts by source")});
             // A pie can show one amount only, so of the three the first is taken. For the same
             // reason its title has a second line, the name of that amount.
             ASSERT_EQ(pie->Series().size(), 1);
             EXPECT_EQ(pie->Series()[0]->SeriesType(), stPie);
             EXPECT_EQ(pie->Series()[0]->MarksStyle(), smsLabelPercent);
             EXPECT_EQ(pie->LegendTextStyle(), ltsPlain);
             EXPECT_FALSE(pie->View3D());
             EXPECT_FALSE(pie->AxisVisible());
             EXPECT_FALSE(pie->View3DWalls());
             EXPECT_EQ(pie->Title(), (QStringList{QStringLiteral("Amounts by source"), QStringLiteral("Jumlah")}));
             // One above the other, each half of the room.
             EXPECT_GT(bar->Height(), 0);
             // The height was just found to be above zero, so two equal heights cannot be two
             // charts without any room.
             EXPECT_DOUBLE_EQ(pie->Height(), bar->Height());
             EXPECT_DOUBLE_EQ(pie->Top(), bar->Top() + bar->Height());
         }},
        {"a pie of three amounts", 4, {"JV.TRANSTYPE"}, {"JV.JVAMOUNT", "JV.JVID", "JV.GLPERIOD"}, true,
         [](TfrxReport& report, const QString&) {
             TfrxChartView* pie = ChartOf(report, 1);
             ASSERT_TRUE(pie);
             EXPECT_EQ(ChartOf(report, 2), nullptr);
             ASSERT_EQ(pie->Series().size(), 1);
             EXPECT_EQ(pie->Series()[0]->SeriesType(), stPie);
             EXPECT_EQ(pie->Title(), (QStringList{QStringLiteral("Amounts by source"), QStringLiteral("Jumlah")}));
         }},
        {"lines over dates without point values", 0, {"JV.TRANSDATE"}, {"JV.JVAMOUNT"}, false,
         [](TfrxReport& report, const QString& query) {
             TfrxChartView* chart = ChartOf(report, 1);
             ASSERT_TRUE(chart);
             ASSERT_EQ(chart->Series().size(), 1);
             TfrxSeriesItem* s = chart->Series()[0];
             EXPECT_EQ(s->SeriesType(), stLine);
             EXPECT_EQ(s->PenColor(), s->Color());
             // The marks follow the PointValues of the case: off here, on in the area case below.
             EXPECT_FALSE(s->MarksVisible());
             EXPECT_FALSE(chart->LegendVisible());
             EXPECT_EQ(s->Title(), QStringLiteral("Jumlah"));
             EXPECT_EQ(s->DataSetName(), query);
             // Source1 gives the categories and Source2 the amounts, both as quoted columns of the
             // chart's query. Only the beginning of the column name is compared, so the test does
             // not depend on how the columns are numbered.
             EXPECT_TRUE(s->Source2().startsWith(query + QStringLiteral(".\"COLUMNVALUE_"))) << s->Source2().toStdString();
             EXPECT_TRUE(s->Source1().startsWith(query + QStringLiteral(".\"COLUMNVALUE_"))) << s->Source1().toStdString();
             EXPECT_EQ(s->Source3(), s->Source1());
             // Both sources begin alike, so this is the check that the categories and the amounts
             // come from different columns.
             EXPECT_NE(s->Source1(), s->Source2());
             // Dates are treated as text categories, with a limit for diagonal labels; the numeric
             // period in the area case has number categories and a limit of 0.
             EXPECT_EQ(s->XType(), xtText);
             EXPECT_EQ(chart->DiagonalLabelLimit(), 12);
             TfrxChartAxis* bottom = chart->BottomAxis();
             EXPECT_EQ(bottom->Title(), QStringLiteral("Tanggal"));
             EXPECT_EQ(bottom->LabelsAngle(), 0);
             EXPECT_EQ(bottom->AxisValuesFormat(), QStringLiteral("####0"));
             EXPECT_EQ(bottom->DateTimeFormat(), QStringLiteral("dd/mm/yy"));
             // The axis title is written in the font of the column headers: size 10 and colour
             // from CrossTab, bold from the flag the loop sets.
             EXPECT_EQ(bottom->TitleFont()->Size(), 10);
             EXPECT_EQ(bottom->TitleFont()->Style(), fsBold);
             EXPECT_EQ(bottom->TitleFont()->Color(), 16711680);
             for (TfrxChartAxis* axis : {chart->BottomAxis(), chart->LeftAxis()})
                 EXPECT_EQ(axis->GridColor(), 12500670);
             // The axis is only half automatic: its maximum follows the data while its minimum is
             // fixed.
             EXPECT_FALSE(chart->LeftAxis()->Automatic());
             EXPECT_TRUE(chart->LeftAxis()->AutomaticMaximum());
             EXPECT_FALSE(chart->LeftAxis()->AutomaticMinimum());
         }},
        {"areas over numbers", 1, {"JV.GLPERIOD"}, {"JV.JVAMOUNT", "JV.JVID"}, true,
         [](TfrxReport& report, const QString&) {
             TfrxChartView* chart = ChartOf(report, 1);
             ASSERT_TRUE(chart);
             ASSERT_EQ(chart->Series().size(), 2);
             for (TfrxSeriesItem* s : chart->Series()) {
                 EXPECT_EQ(s->SeriesType(), stArea);
                 EXPECT_FALSE(s->AreaLinesVisible());
                 EXPECT_FALSE(s->PenVisible());
                 EXPECT_TRUE(s->MarksVisible());
                 EXPECT_EQ(s->XType(), xtNumber);
             }
             EXPECT_EQ(chart->DiagonalLabelLimit(), 0);
             EXPECT_TRUE(chart->LegendVisible());
         }},
        {"fast lines without categories", 3, {}, {"JV.JVAMOUNT"}, true,
         [](TfrxReport& report, const QString&) {
             TfrxChartView* chart = ChartOf(report, 1);
             ASSERT_TRUE(chart);
             ASSERT_EQ(chart->Series().size(), 1);
             EXPECT_EQ(chart->Series()[0]->SeriesType(), stFastLine);
             // With no field across there is nothing to take categories or a title for the bottom
             // axis from, yet the series itself is still made.
             EXPECT_TRUE(chart->Series()[0]->Source1().isEmpty());
             EXPECT_TRUE(chart->Series()[0]->Source3().isEmpty());
             EXPECT_TRUE(chart->BottomAxis()->Title().isEmpty());
         }},
        {"no amounts", 2, {"JV.TRANSTYPE"}, {}, true,
         [](TfrxReport& report, const QString&) {
             TfrxChartView* chart = ChartOf(report, 1);
             ASSERT_TRUE(chart);
             // The chart object is there even without an amount; it merely has no series.
             EXPECT_TRUE(chart->Series().isEmpty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TReportDefinition def = CrossTab({QStringLiteral("JV.SOURCE")}, c.Across, c.Content);
        // Adds the numeric column that some of the cases put across or use as an amount. It has to
        // be a used column of the definition before an axis names it.
        AddColumn(def, QStringLiteral("JV.GLPERIOD"), QStringLiteral("Periode"), 1, 40);
        const TRptNode af = def.Root().Child("ANALYSISFIELDS");
        af.SetInteger("ANALYSISTYPE", 1);
        af.SetInteger("CHARTTYPE", c.ChartType);
        af.SetFlag("SHOWPOINTVALUE", c.PointValues);
        def.Root().Child("COLUMHEADER").SetFlag("FONTBOLD", true);
        // Joined in every case, although only the case over dates groups by it.
        JoinTimeProperties(def);
        TfrxReport report;
        Build(def, report);
        EXPECT_EQ(report.FindObject(QStringLiteral("ReportCrossData")), nullptr);
        // The two chart classes share the object name ReportChartData1, so the class has to be
        // checked to tell a flat chart from one with three axes.
        EXPECT_EQ(qobject_cast<Tfrx3AxisChartView*>(report.FindObject(QStringLiteral("ReportChartData1"))), nullptr);
        // Guards against a report without a data set, where first() on the empty list would not be
        // allowed.
        const QString query = report.DataSets().isEmpty() ? QString() : report.DataSets().first()->UserName();
        c.Check(report, query);
    }
}

// The three-axis chart: the series kind by chart kind, and the axes of the first column field,
// the first amount and the first split field.
TEST_F(AnalysisLayoutTest, TheThreeAxisChartTakesItsAxesAndSeriesKind)
{
    // Pairs the chart kind of the definition with the series kind expected. Line and fast line
    // have a counterpart with three axes; bar, area (1) and pie (4) all become bars.
    const std::pair<int, int> kinds[] = {{0, c3sLine}, {3, c3sFastLine}, {2, c3sBar}, {1, c3sBar}, {4, c3sBar}};
    for (const auto& [chartType, seriesType] : kinds) {
        SCOPED_TRACE(chartType);
        TReportDefinition def = CrossTab({QStringLiteral("JV.SOURCE")}, {QStringLiteral("JV.TRANSDATE")}, {QStringLiteral("JV.JVAMOUNT")});
        const TRptNode af = def.Root().Child("ANALYSISFIELDS");
        af.SetInteger("ANALYSISTYPE", 3);
        af.SetInteger("CHARTTYPE", chartType);
        // Switched off for kind 0 only, so both settings of the marks are met while the loop runs
        // through the kinds.
        af.SetFlag("SHOWPOINTVALUE", chartType != 0);
        JoinTimeProperties(def);
        TfrxReport report;
        Build(def, report);
        auto* chart = qobject_cast<Tfrx3AxisChartView*>(report.FindObject(QStringLiteral("ReportChartData1")));
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(report.FindObject(QStringLiteral("ReportChartData2")), nullptr);
        EXPECT_EQ(chart->SeriesType(), seriesType);
        EXPECT_EQ(chart->ShowMarks(), chartType != 0);
        const QString query = report.DataSets().first()->UserName();
        EXPECT_EQ(chart->DataSetName(), query);
        // Takes the addresses of the strings, which works because the chart returns references to
        // its own members.
        for (const QString* axis : {&chart->AxisX(), &chart->AxisY(), &chart->AxisZ()})
            EXPECT_TRUE(axis->startsWith(query + QStringLiteral(".\"COLUMNVALUE_"))) << axis->toStdString();
        // All three begin with the same text, so only these comparisons show that the date is not
        // also used as the amount or as the field that splits the series.
        EXPECT_NE(chart->AxisX(), chart->AxisY());
        EXPECT_NE(chart->AxisX(), chart->AxisZ());
        EXPECT_EQ(chart->BottomAxis()->Title(), QStringLiteral("Tanggal"));
        EXPECT_EQ(chart->BottomAxis()->AxisValuesFormat(), QStringLiteral("####0"));
        EXPECT_EQ(chart->LeftAxis()->Title(), QStringLiteral("Jumlah"));
        EXPECT_EQ(chart->LeftAxis()->DateTimeFormat(), QStringLiteral("dd/mm/yy"));
        EXPECT_EQ(chart->Title(), QStringList{QStringLiteral("Amounts by source")});
        EXPECT_EQ(chart->BottomAxis()->GridColor(), 12500670);
        EXPECT_FALSE(chart->LeftAxis()->Automatic());
        // Prepared, every source gives one series per source value.
        report.PrepareReport();
        // There is one amount but two series: here the series come from the values of SOURCE found
        // in the data, whereas the flat charts have one for each amount.
        EXPECT_EQ(chart->SeriesNames(), (QStringList{QStringLiteral("GJ"), QStringLiteral("PAY")}));
    }
}

// A chart over a date column: with the time-property table joined the dates are put in order by
// it; a definition that does not join it orders them by the date itself. Either way each date's
// bar is the database's sum for that day, in date order.
TEST_F(AnalysisLayoutTest, AChartOverDatesNeedsNoTimeTableToBeJoined)
{
    // The expected bars, one sum for each day in date order, read from the database itself and
    // without the time table.
    const QStringList sums = RowsOnFile(Company.Path(), QStringLiteral("select sum(JVAMOUNT) from JV group by TRANSDATE order by TRANSDATE"));
    // With a single day every order would be right and the test would show nothing.
    ASSERT_GT(sums.size(), 1);
    for (const bool joined : {true, false}) {
        SCOPED_TRACE(joined ? "the time table joined" : "no time table");
        TReportDefinition def = CrossTab({QStringLiteral("JV.SOURCE")}, {QStringLiteral("JV.TRANSDATE")}, {QStringLiteral("JV.JVAMOUNT")});
        const TRptNode af = def.Root().Child("ANALYSISFIELDS");
        af.SetInteger("ANALYSISTYPE", 1);
        af.SetInteger("CHARTTYPE", 2);
        if (joined)
            JoinTimeProperties(def);
        TfrxReport report;
        Build(def, report);
        // Compares two truth values, so the procedure must be in the statement when it was joined
        // and must be missing when it was not.
        EXPECT_EQ(LastSql.contains(QLatin1String("GET_PROPERTYOFTIME")), joined) << LastSql.toStdString();
        ASSERT_NO_THROW(report.PrepareReport()) << LastSql.toStdString();
        TfrxChartView* chart = ChartOf(report, 1);
        ASSERT_TRUE(chart);
        ASSERT_EQ(chart->Series().size(), 1);
        const QList<double> bars = chart->Series()[0]->Numbers();
        // One bar for each day, although SOURCE is also set as a field down: entries of different
        // sources on one day have to be summed into the same bar. Equal sizes also keep the index
        // below within both lists.
        ASSERT_EQ(bars.size(), sums.size()) << LastSql.toStdString();
        for (int i = 0; i < bars.size(); ++i)
            EXPECT_DOUBLE_EQ(bars[i], sums[i].toDouble()) << i;
    }
}
