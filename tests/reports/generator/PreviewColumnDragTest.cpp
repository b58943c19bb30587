// The generator behind a shown report: dragging a column's width mark, the red drill and sort
// memos under the mouse, and the analysis pages moved to the middle.
#include "reports/generator/GeneratorFixture.h"

namespace {

class PreviewColumnDragTest : public ReportGeneratorTest {
protected:
    struct Shown {
        TfrxReport Report;
        TNvReportGenerator Generator;
    };
    std::unique_ptr<Shown> Show(TReportDefinition& def)
    {
        auto s = std::make_unique<Shown>();
        s->Generator.DefinitionDoc.LoadFromXml(def.ToXml());
        s->Generator.Report = &s->Report;
        s->Generator.Database = Db.get();
        s->Generator.BuildReport();
        s->Generator.ShowReport();
        return s;
    }
    // Page and index of the first prepared item that matches.
    template <class Match>
    static std::pair<int, int> Find(TfrxReport& report, const Match& match, int skip = 0)
    {
        const TfrxPreparedPages& pages = std::as_const(report).PreparedPages();
        for (int p = 0; p < pages.Count(); ++p)
            for (int i = 0; i < int(pages.Page(p).Items.size()); ++i)
                if (match(pages.Page(p).Items[size_t(i)]) && skip-- == 0)
                    return {p, i};
        return {-1, -1};
    }
    static const TfrxPreparedItem& Item(TfrxReport& report, std::pair<int, int> at)
    {
        return std::as_const(report).PreparedPages().Page(at.first).Items[size_t(at.second)];
    }
    static int WidthOf(const TNvReportGenerator& g, const char* alias)
    {
        return g.Definition().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QString::fromLatin1(alias)).Integer("WIDTH");
    }
};

} // namespace

TEST_F(PreviewColumnDragTest, ADraggedMarkSetsTheColumnsWidthNeverBelowFive)
{
    struct Case {
        double Move;
        int Width;
    };
    // The column's gap to the next mark stays what it is; the column is as wide as its width.
    double gap = -1;
    for (const Case& c : {Case{-30, 30}, Case{-58, 5}, Case{-56, 5}, Case{-55, 5}, Case{25, 85}}) {
        SCOPED_TRACE(c.Move);
        TReportDefinition def = JournalDefinition();
        def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.TRANSDATE")).SetInteger("WIDTH", 60);
        auto s = Show(def);
        // The date is the second used column: its mark carries position 1.
        const auto mark = Find(s->Report, [](const TfrxPreparedItem& i) { return i.TagStr == QLatin1String("SPLITER") && i.Style->Tag == 1; });
        ASSERT_GE(mark.first, 0);
        ASSERT_TRUE(s->Generator.StartColumnDrag(mark.first, mark.second));
        EXPECT_EQ(s->Generator.DragColumnIndex(), 1);
        EXPECT_TRUE(s->Generator.EndColumnDrag(c.Move));
        EXPECT_EQ(WidthOf(s->Generator, "JV.TRANSDATE"), c.Width);
        EXPECT_EQ(s->Generator.DragColumnIndex(), -1);
        // The bands are made again; shown again, the column prints at its new width.
        EXPECT_TRUE(s->Generator.PagesStale());
        s->Generator.ShowReport();
        const auto mark2 = Find(s->Report, [](const TfrxPreparedItem& i) { return i.TagStr == QLatin1String("SPLITER") && i.Style->Tag == 1; });
        const auto mark1 = Find(s->Report, [](const TfrxPreparedItem& i) { return i.TagStr == QLatin1String("SPLITER") && i.Style->Tag == 0; });
        ASSERT_GE(mark2.first, 0);
        ASSERT_GE(mark1.first, 0);
        const double spacing = frxMmToPixels(Item(s->Report, mark2).Bounds.left() - Item(s->Report, mark1).Bounds.left());
        if (gap < 0)
            gap = spacing - c.Width;
        EXPECT_NEAR(spacing - c.Width, gap, 0.5);
        // The width is the definition's: a memorized report keeps it.
        EXPECT_TRUE(s->Generator.DefinitionDoc.ToXml().contains(QByteArray(QByteArray("<WIDTH>") + QByteArray::number(c.Width) + QByteArray("</WIDTH>"))));
    }
}

TEST_F(PreviewColumnDragTest, APressAwayFromAMarkChangesNoWidth)
{
    TReportDefinition def = JournalDefinition();
    auto s = Show(def);
    const QByteArray before = s->Generator.DefinitionDoc.ToXml();
    const auto title = Find(s->Report, [](const TfrxPreparedItem& i) { return i.Text == QLatin1String("Tanggal"); });
    ASSERT_GE(title.first, 0);
    EXPECT_FALSE(s->Generator.StartColumnDrag(title.first, title.second));
    EXPECT_FALSE(s->Generator.EndColumnDrag(40));
    EXPECT_FALSE(s->Generator.PagesStale());
    EXPECT_EQ(s->Generator.DefinitionDoc.ToXml(), before);
    // Nor does a release after the mouse left the mark.
    const auto mark = Find(s->Report, [](const TfrxPreparedItem& i) { return i.TagStr == QLatin1String("SPLITER"); });
    ASSERT_TRUE(s->Generator.StartColumnDrag(mark.first, mark.second));
    s->Generator.PreviewMouseOver(title.first, title.second);
    EXPECT_FALSE(s->Generator.EndColumnDrag(40));
    EXPECT_EQ(s->Generator.DefinitionDoc.ToXml(), before);
}

TEST_F(PreviewColumnDragTest, OnlyTheDrillOrSortMemoUnderTheMouseIsRed)
{
    TReportDefinition def = JournalDefinition();
    auto s = Show(def);
    TNvReportGenerator& g = s->Generator;
    const auto sortable = [](const TfrxPreparedItem& i) { return i.Kind == TfrxItemKind::Text && i.Style->Cursor == 215; };
    const auto first = Find(s->Report, sortable), second = Find(s->Report, sortable, 1);
    const auto plain = Find(s->Report, [](const TfrxPreparedItem& i) { return i.Text == QLatin1String("Journal list"); });
    const auto shape = Find(s->Report, [](const TfrxPreparedItem& i) { return i.Kind != TfrxItemKind::Text; });
    ASSERT_GE(first.first, 0);
    ASSERT_GE(second.first, 0);
    ASSERT_GE(plain.first, 0);
    ASSERT_GE(shape.first, 0);
    const QColor own1 = Item(s->Report, first).Style->FontColor, own2 = Item(s->Report, second).Style->FontColor;
    ASSERT_NE(own1, QColor(Qt::red));

    g.PreviewMouseOver(first.first, first.second);
    EXPECT_EQ(Item(s->Report, first).Style->FontColor, QColor(Qt::red));
    // Onto something that is no memo: the highlight stays.
    g.PreviewMouseOver(shape.first, shape.second);
    EXPECT_EQ(Item(s->Report, first).Style->FontColor, QColor(Qt::red));
    EXPECT_EQ(g.HighlightedItem(), first.second);
    // From one sort title to the next: the first takes its colour again, the second turns red.
    g.PreviewMouseOver(second.first, second.second);
    EXPECT_EQ(Item(s->Report, first).Style->FontColor, own1);
    EXPECT_EQ(Item(s->Report, second).Style->FontColor, QColor(Qt::red));
    // Onto a plain memo: nothing is red.
    g.PreviewMouseOver(plain.first, plain.second);
    EXPECT_EQ(Item(s->Report, second).Style->FontColor, own2);
    EXPECT_NE(Item(s->Report, plain).Style->FontColor, QColor(Qt::red));
    EXPECT_EQ(g.HighlightedItem(), -1);
}

TEST_F(PreviewColumnDragTest, AnalysisPagesMoveByTheWidestPartFoundSoFar)
{
    TReportDefinition def = AnalysisDefinition(0, 0);
    def.Root().SetInteger("LEFTMARGIN", 10);
    def.Root().SetInteger("RIGHTMARGIN", 10);
    TfrxReport report;
    TNvReportGenerator g;
    g.DefinitionDoc.LoadFromXml(def.ToXml());
    g.Report = &report;
    g.Database = Db.get();
    g.PrepareDefinition();
    // Three pages 800 pixels wide whose widest memos end at 600, 500 and 700.
    TfrxPreparedPages& pages = report.PreparedPages();
    pages.Clear();
    for (const double right : {600.0, 500.0, 700.0}) {
        TfrxPreparedPage page;
        page.PaperWidth = frxPixelsToMm(800);
        TfrxPreparedItem memo;
        memo.Text = QStringLiteral("cell");
        memo.Bounds = QRectF(frxPixelsToMm(right - 100), 10, frxPixelsToMm(100), 5);
        page.Items.push_back(memo);
        // A memo of its own tag stays where it is.
        TfrxPreparedItem tagged = memo;
        tagged.Bounds.moveLeft(frxPixelsToMm(50));
        tagged.Edit().Tag = -1;
        page.Items.push_back(tagged);
        pages.AddPage(page);
    }
    g.CenterAnalysisPages();
    const double moved[] = {60, 60, 10};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const TfrxPreparedPage& page = std::as_const(pages).Page(p);
        const double right = p == 0 ? 600 : p == 1 ? 500 : 700;
        EXPECT_NEAR(frxMmToPixels(page.Items[0].Bounds.right()), right + moved[p], 0.01);
        EXPECT_NEAR(frxMmToPixels(page.Items[1].Bounds.left()), 50, 0.01);
    }
}
