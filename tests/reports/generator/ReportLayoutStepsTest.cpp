// The layout the generator makes of a definition, read off the built report: which memo each
// column gets and what it shows, where the rows of the group headers stand, which columns the
// grand total totals, the page footer's lines, and the refusals of a broken build.
#include "reports/generator/GeneratorFixture.h"

#include <QtCore/QTimer>

using namespace testsupport;

namespace {

// Gives null both when no object has that name and when the object is not a memo, so a test for
// null also proves that a column got no memo.
TfrxMemoView* Memo(TfrxReport& report, const QString& name)
{
    return qobject_cast<TfrxMemoView*>(report.FindObject(name));
}

// The number is the column's 1-based position among the used columns, counting hidden ones too:
// the first column added behind the journal's four is 5. The result holds no percent sign, so it
// can be passed on to a further arg() without being filled in again.
QString Ref(int n)
{
    return QStringLiteral("<First_Query.\"COLUMNVALUE_%1\">").arg(n);
}

} // namespace

// Builds the journal's four columns plus two calculated ones, one with an expression and one
// without, then compares each detail memo with a table row. The columns without a number format
// are the ones whose repeated values are suppressed.
TEST_F(ReportGeneratorTest, ColumnMemosShowTheirKindAndOnlyFiguresTurnRed)
{
    TReportDefinition def = JournalDefinition();
    def.Root().SetFlag("NEGATIFPRINTINRED", true);
    def.Root().Child("REPORTGROUPS").SetFlag("SUPPRESSREPEATEDVALUES", true);
    // The expression names the amount, not the column's own field, so the memo of column 5 has to
    // refer to COLUMNVALUE_4 and never to COLUMNVALUE_5.
    AddColumn(def, QStringLiteral("JV.JVID"), QStringLiteral("Dua kali"), 8, 90).SetText("CUSTOMVALUE", QStringLiteral("[JV.JVAMOUNT] * 2"));
    AddColumn(def, QStringLiteral("JV.POSTED"), QStringLiteral("Nilai"), 8, 50);
    TfrxReport report;
    Build(def, report);
    // (The kinds as the completed definition has them.)
    ASSERT_EQ(LastGenerator->FindUsedColumn(QStringLiteral("JV.JVID")).Integer("DATATYPE"), 8);
    ASSERT_EQ(LastGenerator->FindUsedColumn(QStringLiteral("JV.POSTED")).Integer("DATATYPE"), 8);
    // A null amount counts as 0 before the division, so it prints as a formatted zero. The text
    // holds the same placeholder twice and one arg() call fills both.
    const QString money = QStringLiteral("[FormatFloat(Report.Variables['CurrFormat'],IIF(%1 <> NULL, %1, 0)/Report.Variables['NumDivider'])]");
    struct Case {
        int Column;
        QString Text;     // empty: not compared (the date's text has a test of its own)
        bool Suppressed;  // SuppressRepeated
        bool Red;         // the negative highlight
    };
    // SUPPRESSREPEATEDVALUES is set on the whole report, yet columns 4 and 5 stay unsuppressed:
    // two vouchers of the same amount must both show it. Column 6 has kind 8 like column 5, but
    // without an expression it follows the rule of the plain columns.
    const Case cases[] = {
        {1, QStringLiteral("[%1]").arg(Ref(1)), true, false},
        {2, QString(), true, false},
        {3, QStringLiteral("[%1]").arg(Ref(3)), true, false},
        {4, money.arg(Ref(4)), false, true},
        {5, money.arg(Ref(4) + QStringLiteral(" * 2")), false, true},
        // A calculated column without its expression prints its field as it stands: never red.
        {6, QStringLiteral("[%1]").arg(Ref(6)), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Column);
        TfrxMemoView* m = Memo(report, QStringLiteral("Column%1").arg(c.Column));
        // An ASSERT leaves the whole test function, not just this round of the loop, which keeps
        // the lines below from using a null memo.
        ASSERT_NE(m, nullptr);
        if (!c.Text.isEmpty())
            EXPECT_EQ(m->Text(), c.Text);
        EXPECT_EQ(m->SuppressRepeated(), c.Suppressed);
        // An empty condition means that the memo has no highlight, so the flag is compared with
        // whether there is a condition at all.
        EXPECT_EQ(!m->Highlight()->Condition().isEmpty(), c.Red) << m->Highlight()->Condition().toStdString();
        if (c.Red) {
            // The condition looks at the formatted text rather than at the number, so it catches
            // both ways of writing a negative: in '-5.00' and in '(5.00)' Pos gives 1, which is
            // above 0, while '5.00' gives 0 twice.
            EXPECT_EQ(m->Highlight()->Condition(), QStringLiteral("(Pos('-',Value) > 0) or (Pos('(',Value) > 0)"));
            EXPECT_EQ(m->Highlight()->Font()->Color(), clRed);
        }
        EXPECT_EQ(m->Tag(), -1);
        // Both anchors must start out equal to the memo's own place and width; a layout step that
        // moves or resizes a memo without its anchors would show up here.
        EXPECT_EQ(m->LeftAnchor(), m->Left());
        EXPECT_EQ(m->WidthAnchor(), m->Width());
    }
}

// Hides the second and fourth column and varies the groups, so that the left edges show two things
// apart: the indent the groups cause and the room the hidden columns must not take.
TEST_F(ReportGeneratorTest, DetailMemosStandByTheirColumnsPositionSkippingInvisibleOnes)
{
    struct Case {
        int Groups;        // groups over the journal's source and type
        bool SecondHeader; // whether the second group shows a header
        bool Indent;
        double Shift;      // where the first memo starts
    };
    // Each group that shows a header adds 10 to the start, provided AUTOINDENT is on. Three groups
    // of which the second has no header give 2 * 10 = 20, with all three headers 30, and with the
    // indent off 0 in spite of three headers.
    const Case cases[] = {{0, false, false, 0}, {3, false, true, 20}, {3, true, true, 30}, {3, true, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Shift);
        TReportDefinition def = JournalDefinition();
        // The tests here that add groups first empty the ORDER of JV.JVNUMBER, so that the
        // definition asks for no order on that column when the groups come in.
        def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVNUMBER")).SetText("ORDER", QString());
        const TRptList cols = def.Root().Child("USEDCOLUMNS").List("COLUMN");
        // The list counts from 0 and the memo names from 1: items 1 and 3 are the columns whose
        // memos would be Column2 and Column4.
        cols[1].SetFlag("VISIBLEONVIEW", false);
        cols[3].SetFlag("VISIBLEONVIEW", false);
        AddColumn(def, QStringLiteral("JV.SOURCE"), QStringLiteral("Sumber"), 0, 60);
        def.Root().Child("REPORTGROUPS").SetFlag("AUTOINDENT", c.Indent);
        if (c.Groups) {
            AddGroup(def, QStringLiteral("JV.SOURCE"), true, false);
            // This group always shows a footer, so with SecondHeader false it is a group without a
            // header, which must not add to the indent.
            AddGroup(def, QStringLiteral("JV.TRANSTYPE"), c.SecondHeader, true);
            AddGroup(def, QStringLiteral("JV.JVNUMBER"), true, false);
        }
        TfrxReport report;
        Build(def, report);
        EXPECT_EQ(Memo(report, QStringLiteral("Column2")), nullptr);
        EXPECT_EQ(Memo(report, QStringLiteral("Column4")), nullptr);
        TfrxMemoView* m1 = Memo(report, QStringLiteral("Column1"));
        TfrxMemoView* m3 = Memo(report, QStringLiteral("Column3"));
        // The added column keeps number 5 although two before it are hidden: memo names follow the
        // place among the used columns, not among the visible ones.
        TfrxMemoView* m5 = Memo(report, QStringLiteral("Column5"));
        ASSERT_TRUE(m1 && m3 && m5);
        EXPECT_EQ(m1->Left(), c.Shift);
        // A hidden column takes neither its width nor its gap. With an indent of 20, Column3
        // stands at 20 + 80 + 12 = 112, right behind the first column's width of 80 and one gap of
        // 12.
        EXPECT_EQ(m3->Left(), c.Shift + 80 + 12);
        // Two visible columns and two gaps lie before it: with an indent of 20 that is 20 + 80 +
        // 160 + 24 = 284.
        EXPECT_EQ(m5->Left(), c.Shift + 80 + 160 + 24);
        // Every memo has its procedure: the drill tag and the cursor, and its double click drills.
        const QString script = report.Script().join(u'\n');
        for (const char* name : {"Column1", "Column3", "Column5"}) {
            const QString proc = QLatin1String(name) + QStringLiteral("OnBeforePrint");
            EXPECT_EQ(Memo(report, QLatin1String(name))->OnBeforePrint(), proc);
            // The count must be exactly 1: the name alone would also be found if the procedure had
            // been written twice.
            EXPECT_EQ(script.count(QStringLiteral("procedure %1(Sender: TfrxComponent);").arg(proc)), 1);
            EXPECT_TRUE(script.contains(QStringLiteral("procedure %1OnPreviewDblClick(Sender: TfrxView; Button: TMouseButton; Shift: Integer; "
                                                       "var Modified: Boolean);\nbegin\n  DrillMemo(TfrxView(Sender).TagStr);\nend;")
                                            .arg(QLatin1String(name))));
        }
        // The order of the branches matters: a tag holding both words gets cursor 213, because
        // MODULEDRILL is asked first. The last branch sets the default cursor, so a row without a
        // drill does not keep the cursor of the row before.
        EXPECT_TRUE(script.contains(QStringLiteral("if Pos('MODULEDRILL', TfrxView(Sender).TagStr) > 0 then begin\n"
                                                   "  TfrxMemoView(Sender).Cursor := 213;\n"
                                                   "end else if Pos('REPORTDRILL', TfrxView(Sender).TagStr) > 0 then begin\n"
                                                   "  TfrxMemoView(Sender).Cursor := 214;\n"
                                                   "end else begin\n"
                                                   "  TfrxMemoView(Sender).Cursor := crDefault;\n"
                                                   "end;")));
    }
}

// Sets up three groups that differ in kind: one with a footer only, one showing its own value, and
// one with a list of columns. The band conditions and the left edges then show how each kind is
// laid out and which of them count for the indent.
TEST_F(ReportGeneratorTest, GroupHeaderRowsIndentByTheirLevelAndPlaceTheirColumnsSideBySide)
{
    TReportDefinition def = JournalDefinition();
    def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVNUMBER")).SetText("ORDER", QString());
    // The three columns added here become numbers 5, 6 and 7 with widths 80, 100 and 60; the
    // references and left edges expected below come from these.
    AddColumn(def, QStringLiteral("JV.SOURCE"), QStringLiteral("Sumber"), 0, 80, false);
    AddColumn(def, QStringLiteral("JV.TRANSTYPE"), QStringLiteral("Tipe"), 0, 100, false);
    AddColumn(def, QStringLiteral("JV.POSTED"), QStringLiteral("Posting"), 0, 60, false);
    const TRptNode rg = def.Root().Child("REPORTGROUPS");
    rg.SetFlag("AUTOINDENT", true);
    // Footer only: a band for the change of group, no memos, no indent level.
    AddGroup(def, QStringLiteral("JV.POSTED"), false, true);
    const TRptNode second = AddGroup(def, QStringLiteral("JV.SOURCE"), true, false);
    // The underline and the page break are set on the second group alone, so the checks on
    // GroupHeader3 and GroupHeaderLine3 show that neither spreads to the next group.
    second.SetFlag("HEADERUNDERLINE", true);
    second.SetFlag("PAGEBREAK", true);
    const TRptNode third = AddGroup(def, QStringLiteral("JV.TRANSTYPE"), true, false);
    for (const char* c : {"JV.SOURCE", "JV.TRANSTYPE", "JV.POSTED"})
        third.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QString::fromLatin1(c));
    TfrxReport report;
    Build(def, report);
    auto* first = qobject_cast<TfrxGroupHeader*>(report.FindObject(QStringLiteral("GroupHeader1")));
    ASSERT_NE(first, nullptr);
    // The condition is the bare field reference. The square brackets belong to memo texts, where
    // they mark an expression inside the text. JV.POSTED was the third column added, hence number
    // 7.
    EXPECT_EQ(first->Condition(), Ref(7));
    EXPECT_EQ(Memo(report, QStringLiteral("Group1Column1")), nullptr);
    auto* band2 = qobject_cast<TfrxGroupHeader*>(report.FindObject(QStringLiteral("GroupHeader2")));
    ASSERT_NE(band2, nullptr);
    EXPECT_EQ(band2->Condition(), Ref(5));
    EXPECT_TRUE(band2->StartNewPage());
    EXPECT_FALSE(qobject_cast<TfrxGroupHeader*>(report.FindObject(QStringLiteral("GroupHeader3")))->StartNewPage());
    // The second group's value at indent level 0, the third group's columns at level 1.
    TfrxMemoView* value = Memo(report, QStringLiteral("Group2Column1"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->Left(), 0);
    // A group without a list of columns shows its own value in one memo that grows with its text.
    // The columns of a list have fixed widths, since a growing memo would run into the next one;
    // the third group's memos are checked for that below.
    EXPECT_TRUE(value->AutoWidth());
    EXPECT_EQ(value->Text(), QStringLiteral("[%1]").arg(Ref(5)));
    // The third group is the second one with a header, so it starts at 10. The next column stands
    // at 10 + 80 + 12 = 102, the last at 102 + 100 + 12 = 214.
    const double lefts[] = {10, 10 + 92, 10 + 204};
    for (int k = 1; k <= 3; ++k) {
        TfrxMemoView* m = Memo(report, QStringLiteral("Group3Column%1").arg(k));
        ASSERT_NE(m, nullptr) << k;
        EXPECT_EQ(m->Left(), lefts[k - 1]) << k;
        EXPECT_FALSE(m->AutoWidth());
    }
    // One underline under the second group's row, as wide as the column area.
    auto* line = qobject_cast<TfrxLineView*>(report.FindObject(QStringLiteral("GroupHeaderLine2")));
    ASSERT_NE(line, nullptr);
    // The top of the line is the height of the band, which puts it on the band's lower edge, below
    // the row of memos.
    EXPECT_EQ(line->Top(), band2->Height());
    // The third group has no HEADERUNDERLINE and therefore no line object at all, not just an
    // invisible one.
    EXPECT_EQ(report.FindObject(QStringLiteral("GroupHeaderLine3")), nullptr);
    // Each group's band has its procedure, without running sums here.
    const QString script = report.Script().join(u'\n');
    // The procedure is written even when its body is empty. The text between begin and end is
    // compared exactly, so any line added to it fails the test.
    EXPECT_TRUE(script.contains(QLatin1String("procedure GroupHeader2OnBeforePrint(Sender: TfrxComponent);\nbegin\nend;"))) << script.toStdString();
    EXPECT_FALSE(script.contains(QLatin1String("CalcSum(1, '', 0);")));
}

// Every column asks for a grand total, and the three cases differ only in the group's footer. Once
// a footer is shown, its totals decide which columns the grand total has; without one the columns'
// own flags do.
TEST_F(ReportGeneratorTest, GrandTotalTotalsTheColumnsTheGroupFootersTotal)
{
    struct Case {
        bool Footer;          // the group shows a footer
        bool Total;           // the footer totals the amount
        bool AmountTotal;     // the grand total has the amount's memo
        bool CalculatedTotal; // and the calculated column's
    };
    // With no footer both figures are totalled. With a footer that totals the amount only the
    // amount is, and with a footer that totals nothing no column is, although each still has
    // SHOWGRANDTOTAL set.
    const Case cases[] = {{false, false, true, true}, {true, true, true, false}, {true, false, false, false}};
    for (const Case& c : cases) {
        // The trace shows the two flags as digits: '10' is the case with a footer that has no
        // total.
        SCOPED_TRACE(std::to_string(c.Footer) + std::to_string(c.Total));
        TReportDefinition def = JournalDefinition();
        def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVNUMBER")).SetText("ORDER", QString());
        const TRptList cols = def.Root().Child("USEDCOLUMNS").List("COLUMN");
        for (int i = 0; i < cols.Count(); ++i)
            cols[i].SetFlag("SHOWGRANDTOTAL", true);
        AddColumn(def, QStringLiteral("JV.POSTED"), QStringLiteral("Baris"), 8, 50).SetFlag("SHOWGRANDTOTAL", true);
        const TRptNode g = AddGroup(def, QStringLiteral("JV.SOURCE"), true, c.Footer);
        if (c.Total)
            AddGroupTotal(g, QStringLiteral("JV.JVAMOUNT"), 1);
        TfrxReport report;
        Build(def, report);
        // Asked with the exact name and then in lower case. With no footer both get yes; with a
        // footer the exact name gets yes only if the footer totals it, and the lower-case one gets
        // no.
        EXPECT_EQ(LastGenerator->IsGrandTotalColumn(QStringLiteral("JV.JVAMOUNT")), c.AmountTotal);
        // Names are compared as they stand.
        EXPECT_EQ(LastGenerator->IsGrandTotalColumn(QStringLiteral("jv.jvamount")), !c.Footer);
        TfrxMemoView* amount = Memo(report, QStringLiteral("GrandFooterColumn4"));
        TfrxMemoView* count = Memo(report, QStringLiteral("GrandFooterColumn5"));
        EXPECT_EQ(amount != nullptr, c.AmountTotal);
        EXPECT_EQ(count != nullptr, c.CalculatedTotal);
        // The description asks for a grand total like the others, but being text it gets no memo
        // in any of the cases.
        EXPECT_EQ(Memo(report, QStringLiteral("GrandFooterColumn3")), nullptr);
        if (amount) {
            // The divider stands outside the SUM, so the sum is divided once, and the number
            // format is the one the detail rows use.
            EXPECT_EQ(amount->Text(), QStringLiteral("[FormatFloat(Report.Variables['CurrFormat'],<SUM(%1,0,1)>/Report.Variables['NumDivider'])]").arg(Ref(4)));
            EXPECT_EQ(amount->Frame()->Typ(), ftTop);
        }
        // A calculated column without its expression counts the records.
        if (count)
            EXPECT_EQ(count->Text(), QStringLiteral("[FormatFloat(Report.Variables['CurrFormat'],<COUNT(ReportMasterData)>)]"));
    }
}

// Runs once with a single line and once with three, following the running height from memo to
// memo. The same sum must come out as the height of the band.
TEST_F(ReportGeneratorTest, PageFooterLinesStandOneUnderTheOtherWithASilverRuleFromTheSecond)
{
    for (int lines : {1, 3}) {
        SCOPED_TRACE(lines);
        TReportDefinition def = JournalDefinition();
        const TRptNode rf = def.Root().Child("REPORTFOOTERS");
        rf.SetFlag("VISIBLE", true);
        for (int i = 0; i < lines; ++i) {
            const TRptNode f = rf.List("FOOTER").Add();
            f.SetText("TITLE", QStringLiteral("Footer line %1").arg(i));
            // The sizes 8, 10 and 12 differ from line to line, so a line's place has to come from
            // the real heights above it: the third stands at 5 + height(8) + height(10).
            f.SetInteger("FONTSIZE", 8 + 2 * i);
        }
        TfrxReport report;
        Build(def, report);
        // The lines start 5 below the band's top edge. No such space is added at the bottom, as
        // the band must end where the last line does.
        double y = 5;
        TfrxBand* band = nullptr;
        for (int i = 0; i < lines; ++i) {
            TfrxMemoView* m = Memo(report, QStringLiteral("MemoReportFooter%1").arg(i));
            ASSERT_NE(m, nullptr) << i;
            EXPECT_EQ(m->Top(), y) << i;
            EXPECT_EQ(m->Height(), TNvReportGenerator::HeightForFontSize(8 + 2 * i));
            EXPECT_EQ(m->Text(), QStringLiteral("Footer line %1").arg(i));
            y += m->Height();
            // Any of the lines would do, as the band is needed once; after the loop it is the
            // parent of the last memo.
            band = qobject_cast<TfrxBand*>(m->parent());
        }
        ASSERT_NE(band, nullptr);
        EXPECT_TRUE(qobject_cast<TfrxPageFooter*>(band));
        EXPECT_EQ(band->Height(), y);
        const QList<TfrxLineView*> rules = band->findChildren<TfrxLineView*>();
        // Three lines still have one rule, not two: it is drawn once at the top of the band, and a
        // footer of a single line has none.
        ASSERT_EQ(rules.size(), lines > 1 ? 1 : 0);
        if (!rules.isEmpty()) {
            EXPECT_EQ(rules[0]->Top(), 0);
            EXPECT_EQ(rules[0]->Frame()->Width(), 2);
            EXPECT_EQ(rules[0]->Frame()->Color(), clSilver);
        }
    }
}

// Builds a good report first and breaks the generator's own definition afterwards, then runs the
// one step that looks the column up. Put into the definition before the build, the column would
// pass through the completing of the columns first.
TEST_F(ReportGeneratorTest, AGroupColumnThatIsNoUsedColumnStopsTheBuildAsABrokenRule)
{
    TReportDefinition def = JournalDefinition();
    def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVNUMBER")).SetText("ORDER", QString());
    AddGroup(def, QStringLiteral("JV.SOURCE"), true, false);
    TfrxReport report;
    Build(def, report);
    // A group column added after the columns were completed is none of the used columns.
    LastGenerator->Definition().Child("REPORTGROUPS").List("GROUP")[0].List("GROUPCOLUMN").Add().SetText("ALIASNAME", QStringLiteral("JV.NOSUCH"));
    try {
        LastGenerator->CreateGroupHeaderMemos();
        // Reached only if the step returns normally. FAIL leaves the function without throwing,
        // and an exception of any other type is not caught here but reported by the test framework
        // as a failure.
        FAIL() << "no failure";
    } catch (const EReportGeneratorError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Assertion failure (Source\\Report\\NvReportGenerator)"))) << e.Message().toStdString();
        // The message has to name the column, because the fixed start of it does not tell which
        // group column of a definition is wrong.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("JV.NOSUCH"))) << e.Message().toStdString();
    }
}

// Uses a QTimer as the object, since its start() and stop() methods can be called by name and
// isActive() tells which of them ran. No report or fixture is needed for this.
TEST(ReportGeneratorPublishedMethod, CallsTheObjectsMethodOfThatNameAndNothingElse)
{
    QTimer timer;
    // The interval of 100 seconds is far longer than the test, so the timer's firing plays no
    // part.
    timer.setInterval(100000);
    // Written in capitals while the method is start(): the case of the letters does not count.
    TNvReportGenerator::DynUserFunction(&timer, QStringLiteral("START"));
    EXPECT_TRUE(timer.isActive());
    // No method of that name, a longer name (only its first 255 characters are read), no object: nothing happens.
    TNvReportGenerator::DynUserFunction(&timer, QStringLiteral("Halt"));
    // The name is 304 characters long. Cut to 255 it is still 'stop' with 251 spaces behind it,
    // which matches no method, as the spaces are not trimmed away.
    TNvReportGenerator::DynUserFunction(&timer, QStringLiteral("stop") + QString(300, u' '));
    TNvReportGenerator::DynUserFunction(nullptr, QStringLiteral("stop"));
    // Still active after the three calls, so none of them reached stop().
    EXPECT_TRUE(timer.isActive());
    // QTimer's stop() takes no arguments, yet the call with two extra values must still find and
    // run it.
    TNvReportGenerator::DynUserFunction(&timer, QStringLiteral("stop"), 1, 2);
    EXPECT_FALSE(timer.isActive());
}

// The outer group totals the amount in its footer, which makes the report need running sums. From
// then on the header of each group, even of the inner one that totals nothing, must call CalcSum,
// and the figures shown in a header take part in the sums.
TEST_F(ReportGeneratorTest, NestedGroupTotalsStartEachGroupHeaderAndFeedTheShownAmounts)
{
    TReportDefinition def = JournalDefinition();
    def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVNUMBER")).SetText("ORDER", QString());
    AddColumn(def, QStringLiteral("JV.TRANSTYPE"), QStringLiteral("Jenis"), 0, 60, false);
    const TRptNode outer = AddGroup(def, QStringLiteral("JV.SOURCE"), true, true);
    AddGroupTotal(outer, QStringLiteral("JV.JVAMOUNT"), 1);
    const TRptNode inner = AddGroup(def, QStringLiteral("JV.TRANSTYPE"), true, false);
    // These two become Group2Column1 and Group2Column2, a figure and a text, which the script has
    // to treat differently.
    inner.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QStringLiteral("JV.JVAMOUNT"));
    inner.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QStringLiteral("JV.TRANSDESCRIPTION"));
    TfrxReport report;
    Build(def, report);
    // The script checks below rest on the running sums being needed, so there is no point in going
    // on without them.
    ASSERT_TRUE(LastGenerator->NeedsCalcSum());
    const QString script = report.Script().join(u'\n');
    for (int g = 1; g <= 2; ++g)
        EXPECT_TRUE(script.contains(QStringLiteral("procedure GroupHeader%1OnBeforePrint(Sender: TfrxComponent);\nbegin\nCalcSum(1, '', 0);\nend;").arg(g)))
            << g << "\n" << script.toStdString();
    // The amount shown in the inner header is added to the running sums, the text is not.
    EXPECT_TRUE(script.contains(QLatin1String("procedure Group2Column1OnBeforePrint(Sender: TfrxComponent);\nbegin\nCalcSum(3, 'Group2Column1', ")))
        << script.toStdString();
    EXPECT_EQ(Memo(report, QStringLiteral("Group2Column1"))->OnBeforePrint(), QStringLiteral("Group2Column1OnBeforePrint"));
    // A text column gets a procedure only for script or drill lines of its own (the catalog may give it some).
    const TRptNode text = LastGenerator->FindUsedColumn(QStringLiteral("JV.TRANSDESCRIPTION"));
    // Counts the lines in the completed definition instead of expecting a fixed answer, so the
    // test holds whether or not the catalog gives this column lines. The memo's event and the
    // script must then agree with the count.
    const bool lines = text.List("SCRIPTS").Count() + text.List("GHSCRIPTS").Count() + text.List("USERSCRIPTS").Count()
                       + text.List("TAGSTRDRILLREPORT").Count() > 0;
    EXPECT_EQ(!Memo(report, QStringLiteral("Group2Column2"))->OnBeforePrint().isEmpty(), lines);
    EXPECT_EQ(script.contains(QLatin1String("Group2Column2OnBeforePrint")), lines);
    // Whether or not the text column has a procedure, it must not be added to the sums.
    EXPECT_FALSE(script.contains(QLatin1String("CalcSum(3, 'Group2Column2'")));
}

// Block mode sets title, colon and value side by side and fills one block column downwards before
// starting the next. Five items over two block columns need 5 / 2 rounded up, so 3 rows: items 1
// to 3 on the left, 4 and 5 on the right.
TEST_F(ReportGeneratorTest, BlockOfFiveItemsInTwoBlockColumnsTakesThreeRows)
{
    TReportDefinition def = JournalDefinition();
    def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVNUMBER")).SetText("ORDER", QString());
    // The order matters: the items are added as used columns 5 to 9 in this order, so the value of
    // item k must refer to column 4 + k.
    const char* items[] = {"JV.SOURCE", "JV.TRANSTYPE", "JV.POSTED", "JV.JVID", "JV.GLYEAR"};
    for (const char* c : items)
        AddColumn(def, QString::fromLatin1(c), QString::fromLatin1(c).mid(3), 0, 60, false);
    const TRptNode rg = def.Root().Child("REPORTGROUPS");
    rg.SetFlag("FIRSTCOLUMNSHOWASBLOCK", true);
    rg.SetInteger("DEVIDEDCOLUMN", 2);
    const TRptNode g = AddGroup(def, QStringLiteral("JV.SOURCE"), true, false);
    for (const char* c : items)
        g.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QString::fromLatin1(c));
    TfrxReport report;
    Build(def, report);
    // The height of a row comes from the font size of the column titles, not from one of the
    // group's own.
    const double h = TNvReportGenerator::HeightForFontSize(def.Root().Child("COLUMHEADER").Integer("FONTSIZE"));
    auto* band = qobject_cast<TfrxGroupHeader*>(report.FindObject(QStringLiteral("GroupHeader1")));
    ASSERT_NE(band, nullptr);
    // Three rows with 5 above the first and 5 below the last.
    EXPECT_EQ(band->Height(), 3 * h + 10);
    EXPECT_TRUE(band->ReprintOnNewPage());
    // The group's own page break decides, not the column titles' band step.
    EXPECT_FALSE(band->StartNewPage());
    // The fourth item goes back to the top, at 5, because it opens the second block column.
    const double tops[] = {5, 5 + h, 5 + 2 * h, 5, 5 + h};
    TfrxMemoView* first = Memo(report, QStringLiteral("BlockGHTitle1"));
    TfrxMemoView* fourth = Memo(report, QStringLiteral("BlockGHTitle4"));
    ASSERT_TRUE(first && fourth);
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        TfrxMemoView* title = Memo(report, QStringLiteral("BlockGHTitle%1").arg(k));
        TfrxMemoView* colon = Memo(report, QStringLiteral("GroupHeaderColon%1").arg(k));
        TfrxMemoView* value = Memo(report, QStringLiteral("BlockGHValue%1").arg(k));
        ASSERT_TRUE(title && colon && value);
        EXPECT_EQ(title->Top(), tops[k - 1]);
        EXPECT_EQ(title->Left(), k <= 3 ? first->Left() : fourth->Left());
        // The titles were given to the columns as the alias without its first three characters, so
        // 'JV.SOURCE' must show 'SOURCE'.
        EXPECT_EQ(title->Text(), QString::fromLatin1(items[k - 1]).mid(3));
        EXPECT_EQ(colon->Text(), QStringLiteral(":"));
        EXPECT_EQ(colon->Width(), 10);
        // Title, colon and value touch each other: the colon begins where the title ends and the
        // value begins 10 further on, which is the colon's width.
        EXPECT_EQ(colon->Left(), title->Left() + title->Width());
        EXPECT_EQ(value->Left(), colon->Left() + 10);
        EXPECT_EQ(value->Text(), QStringLiteral("[%1]").arg(Ref(4 + k)));
        EXPECT_EQ(value->HAlign(), haLeft);
    }
    EXPECT_EQ(first->Left(), 0);
    // The second block column starts two block widths (and their gaps) to the right.
    EXPECT_GT(fourth->Left(), first->Width() + 10);
    // This test does not set HEADERUNDERLINE itself; the block's band must hold exactly one line,
    // on its lower edge.
    EXPECT_EQ(band->findChildren<TfrxLineView*>().size(), 1);
    EXPECT_EQ(band->findChildren<TfrxLineView*>()[0]->Top(), band->Height());
}

// Compares the printed others line and grand totals with sums asked from the database itself,
// first with the rows cut off at ten and then with a limit above the number of records. The second
// part checks how the band shrinks when there is nothing left out.
TEST_F(ReportGeneratorTest, OthersAndGrandTotalsOfEveryColumnKindAgreeWithTheDatabase)
{
    // Twenty more vouchers, so that the first ten print and fifteen are left out.
    for (int i = 0; i < 20; ++i)
        ExecCommit(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, JVAMOUNT, TRANSDESCRIPTION, POSTED) "
                                  "values (%1, 'JV-1%2', 'GJ', 'GJ', '2024-04-01', %3, 'row %1', 1)")
                       .arg(100 + i)
                       .arg(i, 2, 10, QLatin1Char('0'))
                       .arg(QString::number((i * 37 % 101 - 50) * 1.25, 'f', 2)));
    TReportDefinition def = JournalDefinition();
    def.Root().SetFlag("SHOWLIMITEDROW", true);
    // No row count given: ten rows.
    const TRptList cols = def.Root().Child("USEDCOLUMNS").List("COLUMN");
    cols.FindByAliasName(QStringLiteral("JV.JVAMOUNT")).SetFlag("SHOWGRANDTOTAL", true);
    const TRptNode twice = AddColumn(def, QStringLiteral("JV.JVID"), QStringLiteral("Dua kali"), 8, 90);
    twice.SetText("CUSTOMVALUE", QStringLiteral("[JV.JVAMOUNT] * 2"));
    twice.SetFlag("SHOWGRANDTOTAL", true);
    AddColumn(def, QStringLiteral("JV.POSTED"), QStringLiteral("Baris"), 8, 50).SetFlag("SHOWGRANDTOTAL", true);
    const QStringList rows = CsvRows(def);
    const QString csv = rows.join(u'\n');
    // Gives the first value of the result; an empty result gives an empty string instead of
    // reading past the end.
    const auto sql = [&](const QString& s) { return RowsOnFile(Company.Path(), s).value(0); };
    // The order must be the one the report prints in. The first ten are JV-001 to JV-005 and
    // JV-100 to JV-104, which leaves JV-105 to JV-119, fifteen records, for the others line.
    const QString firstTen = QStringLiteral("(select first 10 JVNUMBER from JV order by JVNUMBER)");
    const QString leftOut = sql(QStringLiteral("select sum(JVAMOUNT) from JV where JVNUMBER not in %1").arg(firstTen));
    const QString all = sql(QStringLiteral("select sum(JVAMOUNT) from JV"));
    const QString count = sql(QStringLiteral("select count(*) from JV"));
    ASSERT_EQ(count, QStringLiteral("25"));
    EXPECT_EQ(rows.filter(QRegularExpression(QStringLiteral("^JV-"))).size(), 10) << csv.toStdString();
    // indexOf with a regular expression has to match the whole row, hence the '.*' at the end,
    // while filter above accepts a match anywhere. Without a matching row the result is -1, which
    // the next line stops.
    const int others = int(rows.indexOf(QRegularExpression(QStringLiteral("^") + ReportConst::StrOthers.Text() + QStringLiteral(";.*"))));
    ASSERT_GE(others, 0) << csv.toStdString();
    const QStringList otherCells = rows[others].split(u';');
    EXPECT_TRUE(otherCells.contains(EnglishMoney(leftOut))) << rows[others].toStdString();
    // The expression doubles each amount, so its total must be twice the amount's total.
    EXPECT_TRUE(otherCells.contains(EnglishMoney(QString::number(leftOut.toDouble() * 2, 'f', 4)))) << rows[others].toStdString();
    // Of the calculated column without its expression nothing is summed.
    EXPECT_EQ(otherCells.filter(QRegularExpression(QStringLiteral("\\d"))).size(), 2) << rows[others].toStdString();
    const int grand = int(rows.indexOf(QRegularExpression(QStringLiteral("^Grand total;.*"))));
    ASSERT_GT(grand, others) << csv.toStdString();
    const QStringList grandCells = rows[grand].split(u';');
    // The grand total covers all 25 records, including the fifteen that were not printed as rows.
    EXPECT_TRUE(grandCells.contains(EnglishMoney(all))) << rows[grand].toStdString();
    EXPECT_TRUE(grandCells.contains(EnglishMoney(QString::number(all.toDouble() * 2, 'f', 4)))) << rows[grand].toStdString();
    // The record count, formatted and not divided.
    EXPECT_TRUE(grandCells.contains(QStringLiteral("25.00"))) << rows[grand].toStdString();

    // With every record printed the others line is hidden and the grand totals stand at the top.
    def.Root().SetInteger("MAXROWSSHOW", 30);
    TfrxReport report;
    Build(def, report);
    report.PrepareReport();
    const QString text = frxCsvText(report.PreparedPages());
    EXPECT_FALSE(text.contains(ReportConst::StrOthers.Text())) << text.toStdString();
    EXPECT_TRUE(text.contains(EnglishMoney(all))) << text.toStdString();
    auto* band = qobject_cast<TfrxBand*>(report.FindObject(QStringLiteral("GrandTotalBand")));
    ASSERT_NE(band, nullptr);
    const TRptNode gt = def.Root().Child("REPORTGRANDTOTAL");
    // The band keeps the height of a single total row, rounded to a whole number, in its Tag, and
    // the script below must set the band's height to that same number.
    EXPECT_EQ(band->Tag(), int(std::lround(TNvReportGenerator::HeightForFontSize(gt.Integer("FONTSIZE")))));
    const QString script = report.Script().join(u'\n');
    // With 25 records the last line number is 25, which is not above 30: the band shrinks to one
    // row, the totals move up to its top edge and the others memos are hidden. All three script
    // parts must use the same limit, or the totals would be cut off or leave a gap.
    EXPECT_TRUE(script.contains(QStringLiteral("IF <Line#> <= 30 then Begin\nTfrxFooter(Sender).Height := %1\nend;").arg(band->Tag())))
        << script.toStdString();
    EXPECT_TRUE(script.contains(QLatin1String("procedure GrandFooterColumn4OnBeforePrint(Sender: TfrxComponent);\nbegin\nIF <Line#> <= 30 then\n"
                                              "TfrxMemoView(Sender).Top := 0;\nend;")))
        << script.toStdString();
    EXPECT_TRUE(script.contains(QLatin1String("TfrxMemoView(Sender).Visible := <Line#> > 30;")));
}

namespace {

// Pages count from 0. Lines and other items without text are left out, and the texts keep the
// order they have on the page.
QStringList PageTexts(TfrxReport& report, int page)
{
    QStringList texts;
    for (const TfrxPreparedItem& item : report.PreparedPages().Page(page).Items)
        if (item.Kind == TfrxItemKind::Text)
            texts << item.Text;
    return texts;
}

} // namespace

// Prints a report of two pages and looks for a title on each of them. Besides the printed text it
// checks which band carries the titles, since with block mode on they move from the report's
// column header to a child of the group header.
TEST_F(ReportGeneratorTest, ColumnTitlesPrintOnThePagesTheDefinitionAsksFor)
{
    struct Case {
        bool Visible;
        bool EachPage;
        bool Block;
        bool TitlesOnSecondPage;
    };
    // Titles on the second page need both Visible and EachPage, with or without the block;
    // EachPage alone shows nothing.
    const Case cases[] = {{true, true, false, true},  {true, false, false, false}, {false, true, false, false},
                          {false, true, true, false}, {true, true, true, true},     {true, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Visible) + std::to_string(c.EachPage) + std::to_string(c.Block));
        TReportDefinition def = JournalDefinition();
        def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVNUMBER")).SetText("ORDER", QString());
        AddColumn(def, QStringLiteral("JV.SOURCE"), QStringLiteral("Sumber"), 0, 60, false);
        const TRptNode ch = def.Root().Child("COLUMHEADER");
        ch.SetFlag("VISIBLE", c.Visible);
        ch.SetFlag("SHOWONEACHPAGE", c.EachPage);
        def.Root().Child("REPORTGROUPS").SetFlag("FIRSTCOLUMNSHOWASBLOCK", c.Block);
        // Each source on a page of its own.
        const TRptNode g = AddGroup(def, QStringLiteral("JV.SOURCE"), true, false);
        g.SetFlag("PAGEBREAK", true);
        if (c.Block)
            g.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QStringLiteral("JV.SOURCE"));
        TfrxReport report;
        Build(def, report);
        // With block mode on the band must not exist at all, or the titles would be printed twice.
        EXPECT_EQ(report.FindObject(QStringLiteral("ReportColumnHeader")) != nullptr, c.Visible && !c.Block);
        const QString script = report.Script().join(u'\n');
        // The line that limits the titles to page 1 is written only if there is something to
        // limit: the titles are visible, not wanted on each page, and stand in this band.
        EXPECT_EQ(script.contains(QLatin1String("procedure ReportColumnHeaderOnBeforePrint(Sender: TfrxComponent);\nbegin\n"
                                                "TfrxColumnHeader(Sender).Visible := <PAGE#> = 1;\nend;")),
                  c.Visible && !c.EachPage && !c.Block);
        if (c.Block) {
            // The titles print in the child band under the block; without them there is none.
            auto* band = qobject_cast<TfrxGroupHeader*>(report.FindObject(QStringLiteral("GroupHeader1")));
            ASSERT_NE(band, nullptr);
            EXPECT_EQ(band->Child() != nullptr, c.Visible);
            if (band->Child())
                EXPECT_EQ(script.contains(QStringLiteral("procedure %1OnBeforePrint(Sender: TfrxComponent);\nbegin\n"
                                                         "TfrxColumnHeader(Sender).Visible := <PAGE#> = 1;\nend;")
                                              .arg(band->Child()->Name())),
                          !c.EachPage);
        }
        EXPECT_EQ(report.ReportName(), QStringLiteral("Journal list"));
        report.PrepareReport();
        // The texts of the second page are read below, so a report of one page must stop the test
        // here.
        ASSERT_EQ(report.PreparedPages().Count(), 2);
        EXPECT_EQ(PageTexts(report, 0).contains(QStringLiteral("No. Bukti")), c.Visible);
        EXPECT_EQ(PageTexts(report, 1).contains(QStringLiteral("No. Bukti")), c.TitlesOnSecondPage) << PageTexts(report, 1).join(u'|').toStdString();
    }
}

// A column of 400 makes the portrait report too wide. The change must reach three places: the page
// that is built, the definition the generator holds, and that definition once it is written to XML
// and read back.
TEST_F(ReportGeneratorTest, APortraitReportTooWideForItsPageTurnsLandscapeForGood)
{
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide);
        TReportDefinition def = JournalDefinition();
        def.Root().SetOrientation("PAGEORIENTATION", TRptOrientation::Portrait);
        if (wide)
            AddColumn(def, QStringLiteral("JV.PAYEE"), QStringLiteral("Penerima"), 0, 400);
        TfrxReport report;
        Build(def, report);
        const TRptOrientation expected = wide ? TRptOrientation::Landscape : TRptOrientation::Portrait;
        EXPECT_EQ(LastGenerator->Definition().Orientation("PAGEORIENTATION"), expected);
        EXPECT_EQ(LastGenerator->ReportPage()->Orientation(), wide ? poLandscape : poPortrait);
        // The definition the generator keeps says so when it is saved.
        TReportDefinition saved;
        saved.LoadFromXml(LastGenerator->DefinitionDoc.ToXml());
        EXPECT_EQ(saved.Root().Orientation("PAGEORIENTATION"), expected);
    }
    // A landscape report of narrow columns stays landscape.
    TReportDefinition narrow = JournalDefinition();
    narrow.Root().SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
    TfrxReport report;
    Build(narrow, report);
    EXPECT_EQ(LastGenerator->Definition().Orientation("PAGEORIENTATION"), TRptOrientation::Landscape);
}

// Columns that stay within the page less twice its margins but, from a wide left margin, would
// run past the paper's edge turn the page too; a little narrower, they stay portrait.
TEST_F(ReportGeneratorTest, APortraitReportWhoseColumnsWouldRunOffThePaperTurnsLandscape)
{
    // The two widths lie 16 apart on either side of the limit: 240 still fits and 256 does not, so
    // a slightly different calculation of the limit is noticed.
    for (const int payee : {240, 256}) {
        SCOPED_TRACE(payee);
        TReportDefinition def = JournalDefinition();
        def.Root().SetOrientation("PAGEORIENTATION", TRptOrientation::Portrait);
        // The wide left margin pushes the columns to the right, so the right edge of the paper
        // becomes the limit although the columns' width alone would be accepted.
        def.Root().SetInteger("LEFTMARGIN", 25);
        AddColumn(def, QStringLiteral("JV.PAYEE"), QStringLiteral("Penerima"), 0, payee);
        TfrxReport report;
        Build(def, report);
        const bool off = payee == 256;
        EXPECT_EQ(LastGenerator->Definition().Orientation("PAGEORIENTATION"), off ? TRptOrientation::Landscape : TRptOrientation::Portrait);
        report.PrepareReport();
        ASSERT_GT(report.PreparedPages().Count(), 0);
        const TfrxPreparedPage& page = report.PreparedPages().Page(0);
        // Whichever way the page was turned, no visible text may end beyond the paper. Blank texts
        // do not count, and 0.01 allows for rounding in the positions.
        for (const TfrxPreparedItem& item : page.Items)
            if (item.Kind == TfrxItemKind::Text && !item.Text.trimmed().isEmpty())
                EXPECT_LE(item.Bounds.right(), page.PaperWidth + 0.01) << item.Text.toStdString();
    }
}

// Adds a voucher whose date and amount are both null and reads its printed row. The date's cell
// stays empty, while the amount is taken as 0 and formatted like any other.
TEST_F(ReportGeneratorTest, MissingDatesPrintNothingAndMissingAmountsAZero)
{
    ExecCommit(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, JVAMOUNT, TRANSDESCRIPTION, POSTED) "
                              "values (9, 'JV-009', 'GJ', 'GJ', NULL, NULL, 'Empty', 1)"));
    TReportDefinition def = JournalDefinition();
    const QStringList rows = CsvRows(def);
    const int at = int(rows.indexOf(QRegularExpression(QStringLiteral("^JV-009;.*"))));
    ASSERT_GE(at, 0) << rows.join(u'\n').toStdString();
    EXPECT_EQ(rows[at], QStringLiteral("JV-009;;Empty;0.00")) << rows[at].toStdString();
}

// Mixes three things that change a row: a script line for the whole row, one for a single column,
// and the suppression of repeated values. The second part adds the row limit and shows which of
// the lines that set the row's visibility wins.
TEST_F(ReportGeneratorTest, TheRowsScriptLinesRunBeforeEachRowAndRepeatedValuesPrintOnce)
{
    TReportDefinition def = JournalDefinition();
    const TRptNode uc = def.Root().Child("USEDCOLUMNS");
    AddColumn(def, QStringLiteral("JV.SOURCE"), QStringLiteral("Sumber"), 0, 60);
    def.Root().Child("REPORTGROUPS").SetFlag("SUPPRESSREPEATEDVALUES", true);
    // The rows' own line hides the negative voucher; a column's own line names the large ones.
    uc.List("SCRIPTS").AddLine(QStringLiteral("TfrxMasterData(Sender).Visible := JV.JVAMOUNT >= 0;"));
    uc.List("COLUMN").FindByAliasName(QStringLiteral("JV.TRANSDESCRIPTION"))
        .List("USERSCRIPTS")
        .AddLine(QStringLiteral("if JV.JVAMOUNT > 2000 then TfrxMemoView(Sender).Text := 'Large';"));
    // Only the voucher rows are kept, so titles and totals do not matter to the comparison.
    QStringList rows = CsvRows(def).filter(QRegularExpression(QStringLiteral("^JV-")));
    // JV-002 loses its source because JV-001 above it has the same one, and so does JV-005 after
    // JV-004. Its 3,000.00 is above 2000 and turns the text into 'Large', the 1,500.00 of JV-001
    // is not. JV-003 is the negative one and is missing.
    const QStringList expected{QStringLiteral("JV-001;01/03/24;Opening;1,500.00;GJ"), QStringLiteral("JV-002;05/03/24;Large;3,000.00;"),
                               QStringLiteral("JV-004;25/03/24;Water;700.00;PAY"), QStringLiteral("JV-005;28/03/24;x' OR '1'='1;1,000.00;")};
    EXPECT_EQ(rows, expected) << rows.join(u'\n').toStdString();

    // With the rows limited the limit is the band's last word.
    def.Root().SetFlag("SHOWLIMITEDROW", true);
    // The limit sets the row's Visible after the definition's own line, so JV-003 comes back: the
    // first three vouchers print whatever their amount, and the rest do not.
    def.Root().SetInteger("MAXROWSSHOW", 3);
    rows = CsvRows(def).filter(QRegularExpression(QStringLiteral("^JV-")));
    EXPECT_EQ(rows.size(), 3) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows.join(u'\n').contains(QLatin1String("JV-003"))) << rows.join(u'\n').toStdString();
}

// Changes the kind of the date column on a finished generator and makes the rows again, because
// the text of a memo is chosen from the column's kind when the memo is made.
TEST_F(ReportGeneratorTest, ADateAndTimeColumnPrintsTheTimeAfterTheDate)
{
    TReportDefinition def = JournalDefinition();
    TfrxReport report;
    Build(def, report);
    // The catalog makes the voucher date a date: its rows are made again as a date and time.
    LastGenerator->FindUsedColumn(QStringLiteral("JV.TRANSDATE")).SetInteger("DATATYPE", 4);
    // The old memos have to go first, otherwise the new rows would stand beside the old ones under
    // the same names.
    LastGenerator->DeleteGeneratedMemos();
    LastGenerator->CreateMasterData();
    LastGenerator->ResolveScriptColumns();
    // Two checks guard the format: a null date and a date of 0 both print an empty text. One arg()
    // call fills each of the placeholders.
    EXPECT_EQ(Memo(report, QStringLiteral("Column2"))->Text(),
              QStringLiteral("[IIF(%1 <> NULL, IIF(%1 <> 0, FormatDateTime('dd/mm/yy, HH:NN:SS',%1),''),'')]").arg(Ref(2)));
    report.PrepareReport();
    // The voucher has no time of day, so midnight is printed after its date.
    EXPECT_TRUE(PageTexts(report, 0).contains(QStringLiteral("05/03/24, 00:00:00"))) << PageTexts(report, 0).join(u'|').toStdString();
}

// With a divider of 10 the rows and the total of the amount shrink alike, while a count of records
// must stay as it is.
TEST_F(ReportGeneratorTest, AmountsAndTheirTotalsAreDividedAndTheRecordCountIsNot)
{
    TReportDefinition def = JournalDefinition();
    def.Root().SetInteger("DIVIDEDVALUE", 10);
    def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVAMOUNT")).SetFlag("SHOWGRANDTOTAL", true);
    AddColumn(def, QStringLiteral("JV.POSTED"), QStringLiteral("Baris"), 8, 50).SetFlag("SHOWGRANDTOTAL", true);
    const QStringList rows = CsvRows(def);
    // The division is done in the database, so the expected figure does not come from the
    // generator's own way of dividing.
    const QString all = RowsOnFile(Company.Path(), QStringLiteral("select sum(JVAMOUNT) / 10 from JV")).value(0);
    const int grand = int(rows.indexOf(QRegularExpression(QStringLiteral("^Grand total;.*"))));
    ASSERT_GE(grand, 0) << rows.join(u'\n').toStdString();
    // The five records give 5.00; had the count been divided it would read 0.50. The two empty
    // cells are the date and the description.
    EXPECT_EQ(rows[grand], QStringLiteral("Grand total;;;%1;5.00").arg(EnglishMoney(all))) << rows[grand].toStdString();
    // The amount of 1,500.00 prints as 150.00. The last cell is the calculated column without an
    // expression, which shows its field as 1, neither divided nor formatted.
    EXPECT_TRUE(rows.contains(QStringLiteral("JV-001;01/03/24;Opening;150.00;1"))) << rows.join(u'\n').toStdString();
}

// Looks for doubles after two builds into the same report, and again after sorting twice on the
// same generator. Objects are counted by name and procedures by their heading, as both would pile
// up if a step did not clear what it had made before.
TEST_F(ReportGeneratorTest, BuildingTwiceIntoOneReportMakesEverythingOnce)
{
    TReportDefinition def = JournalDefinition();
    def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVNUMBER")).SetText("ORDER", QString());
    AddGroup(def, QStringLiteral("JV.SOURCE"), true, false).SetFlag("HEADERUNDERLINE", true);
    TfrxReport report;
    Build(def, report);
    Build(def, report);
    EXPECT_EQ(report.findChildren<TfrxReportPage*>().size(), 1);
    EXPECT_EQ(report.findChildren<TfrxLineView*>(QStringLiteral("GroupHeaderLine1")).size(), 1);
    const QString script = report.Script().join(u'\n');
    // The heading is searched with 'procedure ' in front and the bracket behind, so that Column1
    // is not also found in names like Group1Column1 or Column10.
    for (const char* proc : {"Column1OnBeforePrint(", "Column1OnPreviewDblClick(", "GroupHeader1OnBeforePrint(", "ReportMasterDataOnBeforePrint("})
        EXPECT_EQ(script.count(QStringLiteral("procedure ") + QLatin1String(proc)), 1) << proc;
    report.PrepareReport();
    EXPECT_EQ(frxCsvText(report.PreparedPages()).count(QLatin1String("JV-001")), 1);

    // The bands made again on the same generator (a sort by a column title) keep one of each too.
    LastGenerator->SortTheColumn(QStringLiteral("JV.JVAMOUNT"));
    // Sorted by the same column a second time; after this call the amounts run from the largest
    // down within a source, which the last check relies on.
    LastGenerator->SortTheColumn(QStringLiteral("JV.JVAMOUNT"));
    EXPECT_EQ(report.findChildren<TfrxLineView*>(QStringLiteral("GroupHeaderLine1")).size(), 1);
    EXPECT_EQ(report.findChildren<TfrxMemoView*>(QStringLiteral("Column1")).size(), 1);
    // The script has to be read again, as the text fetched before holds the state before the
    // sorting.
    const QString again = report.Script().join(u'\n');
    for (const char* proc : {"Column1OnBeforePrint(", "Column1OnPreviewDblClick(", "GroupHeader1OnBeforePrint(", "ReportMasterDataOnBeforePrint("})
        EXPECT_EQ(again.count(QStringLiteral("procedure ") + QLatin1String(proc)), 1) << proc;
    report.PrepareReport();
    // Quotes are removed so that the search for numbers and amounts does not depend on which cells
    // the CSV text puts in quotes.
    const QString csv = frxCsvText(report.PreparedPages()).remove(u'"');
    EXPECT_EQ(csv.count(QLatin1String("JV-001")), 1);
    // Largest amount first within each source.
    EXPECT_LT(csv.indexOf(QLatin1String("3,000.00")), csv.indexOf(QLatin1String("1,500.00"))) << csv.toStdString();
}
