// How bands flow over pages: an endless page grows to hold every row, a multi-column page fills
// its columns one after the other, a band taller than a page goes on over the next pages; and
// layout files that name two components alike are refused.

#include "report/Report.h"
#include "rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace {

// The three arguments go in as raw XML, so a line break in a memo text has to come as &#10; and
// quotes as entities. The one arg() call fills all three places in a single pass, so a percent
// sign inside an argument is not taken for a place. The tests count on the fixed parts: a header
// and a footer of 20 pixels each, and the names Page1, PH, H, MD, PF and F, which a caller's memos
// must not use again.
QString FlowLayout(const QString& pageAttrs, const QString& bandAttrs, const QString& memos)
{
    return QStringLiteral("<KestrovaReport Version=\"1\">"
                          "<TfrxReportPage Name=\"Page1\" %1>"
                          "<TfrxPageHeader Name=\"PH\" Top=\"1\" Height=\"20\">"
                          "<TfrxMemoView Name=\"H\" Width=\"50\" Height=\"20\" Memo.Text=\"head\"/></TfrxPageHeader>"
                          "<TfrxMasterData Name=\"MD\" Top=\"2\" %2>%3</TfrxMasterData>"
                          "<TfrxPageFooter Name=\"PF\" Top=\"3\" Height=\"20\">"
                          "<TfrxMemoView Name=\"F\" Width=\"50\" Height=\"20\" Memo.Text=\"page [Page#]\"/></TfrxPageFooter>"
                          "</TfrxReportPage></KestrovaReport>")
        .arg(pageAttrs, bandAttrs, memos);
}

// Item points into the prepared pages and does not own anything. It holds as long as the report
// lives and its pages are neither prepared again nor changed, so a test prepares first and
// searches afterwards.
struct Placed {
    int Page;
    const TfrxPreparedItem* Item;
};

// Goes through the pages in order and through the items of a page in their stored order, so index
// 0 is the first item printed under that name. The tests use this order to compare rows with their
// numbers. The comparison is case-sensitive, and a name that was not printed gives an empty
// vector.
std::vector<Placed> Find(const TfrxPreparedPages& pages, const QString& name)
{
    std::vector<Placed> out;
    for (int p = 0; p < pages.Count(); ++p)
        for (const TfrxPreparedItem& it : pages.Page(p).Items)
            if (it.Style->Name == name)
                out.push_back({p, &it});
    return out;
}

// Every item lies on its paper.
void ExpectOnPaper(const TfrxPreparedPages& pages)
{
    // Checks the lower and right edges against the paper less its margins, in millimetres; the top
    // and left edges are not looked at. The 0.01 absorbs rounding in the conversion from pixels,
    // so an item that ends exactly on the margin passes.
    for (const TfrxPreparedPage& p : pages.Pages())
        for (const TfrxPreparedItem& it : p.Items) {
            EXPECT_LE(it.Bounds.bottom(), p.PaperHeight - p.BottomMargin + 0.01) << it.Style->Name.toStdString();
            EXPECT_LE(it.Bounds.right(), p.PaperWidth - p.RightMargin + 0.01) << it.Style->Name.toStdString();
        }
}

TEST(ReportPageFlow, EndlessPageGrowsToHoldEveryRow)
{
    TfrxReport r;
    // The given height of 100 is a starting size: the page has to grow for 40 rows of 18 pixels,
    // 720 in all, plus 40 for header and footer. Without that growth the rows would break onto a
    // second page and the count below would not be 1.
    r.LoadFromString(FlowLayout(QStringLiteral("PaperHeight=\"100\" EndlessHeight=\"True\""), QStringLiteral("Height=\"18\" RowCount=\"40\""),
                                QStringLiteral("<TfrxMemoView Name=\"M\" Width=\"50\" Height=\"18\" Memo.Text=\"[Line#]\"/>")));
    r.PrepareReport();
    const TfrxPreparedPages& out = r.PreparedPages();
    ASSERT_EQ(out.Count(), 1);
    const auto rows = Find(out, QStringLiteral("M"));
    // Fatal on purpose: back() on an empty vector is undefined, so the test must stop here if no
    // row was printed.
    ASSERT_EQ(rows.size(), 40u);
    EXPECT_EQ(rows.back().Item->Text, QStringLiteral("40"));
    // Header, forty rows and the footer, with the margins.
    EXPECT_NEAR(out.Page(0).PaperHeight, 10 + frxPixelsToMm(20 + 40 * 18 + 20) + 10, 0.01);
    const auto footer = Find(out, QStringLiteral("F"));
    ASSERT_EQ(footer.size(), 1u);
    // The footer follows the last row directly, with no gap left over. Together with the height
    // check this shows that the paper ends where the content ends.
    EXPECT_NEAR(footer[0].Item->Bounds.top(), rows.back().Item->Bounds.bottom(), 0.01);
    ExpectOnPaper(out);
}

TEST(ReportPageFlow, MultiColumnPageFillsItsColumnsInTurn)
{
    TfrxReport r;
    r.LoadFromString(FlowLayout(QStringLiteral("Columns=\"2\""), QStringLiteral("Height=\"18\" RowCount=\"150\""),
                                QStringLiteral("<TfrxMemoView Name=\"M\" Width=\"80\" Height=\"18\" Memo.Text=\"[Line#]\"/>")));
    r.PrepareReport();
    const TfrxPreparedPages& out = r.PreparedPages();
    const auto rows = Find(out, QStringLiteral("M"));
    ASSERT_EQ(rows.size(), 150u);
    auto* page = qobject_cast<TfrxReportPage*>(r.FindObject(QStringLiteral("Page1")));
    // Rows that fit in one column: content height less the header and footer of 20 each, divided
    // by the row height, with the fraction dropped because a row that does not fit moves on. A
    // content height of 1000 would give 960 / 18 = 53.3, so 53 rows. All the terms are in pixels.
    const int perColumn = int((page->ContentHeight() - 20 - 20) / 18);
    // Guards the indexes and the division below against a zero or negative count. The row count of
    // 150 must also stay above 2 * perColumn, since the test reads the first row of the second
    // page; keep that in mind when changing the row height or the count.
    ASSERT_GT(perColumn, 10);
    // Row perColumn + 1 starts the second column: the first row's top, half the width across.
    const TfrxPreparedItem& first = *rows[0].Item;
    const TfrxPreparedItem& second = *rows[size_t(perColumn)].Item;
    EXPECT_EQ(rows[size_t(perColumn)].Page, 0);
    EXPECT_NEAR(second.Bounds.top(), first.Bounds.top(), 0.01);
    // Prepared bounds are in millimetres while ContentWidth() is in pixels, so the expected
    // distance is converted before comparing.
    EXPECT_NEAR(second.Bounds.left() - first.Bounds.left(), frxPixelsToMm(page->ContentWidth() / 2), 0.01);
    // Two columns a page.
    EXPECT_EQ(rows[size_t(2 * perColumn)].Page, 1);
    // Division rounded up, so that a partly filled last page counts. With 53 rows a column: (150 +
    // 105) / 106 = 2 pages.
    EXPECT_EQ(out.Count(), (150 + 2 * perColumn - 1) / (2 * perColumn));
    // The text of a row is its line number, so matching it with the position shows that no row is
    // lost, doubled or out of order at a column or page break.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].Item->Text, QString::number(i + 1));
    ExpectOnPaper(out);
}

TEST(ReportPageFlow, BandTallerThanAPageGoesOnOverTheNextPages)
{
    TfrxReport r;
    // Four memos spread over the height of one band, at 0, 900, 1500 and 2300, so that its parts
    // land on different pages. Two rows show that the second one starts properly after the first
    // has run over a page break.
    r.LoadFromString(FlowLayout(QString(), QStringLiteral("Height=\"2400\" RowCount=\"2\""),
                                QStringLiteral("<TfrxMemoView Name=\"A\" Top=\"0\" Width=\"80\" Height=\"18\" Memo.Text=\"a[Line#]\"/>"
                                               "<TfrxMemoView Name=\"B\" Top=\"900\" Width=\"80\" Height=\"18\" Memo.Text=\"b[Line#]\"/>"
                                               "<TfrxMemoView Name=\"C\" Top=\"1500\" Width=\"80\" Height=\"18\" Memo.Text=\"c[Line#]\"/>"
                                               "<TfrxMemoView Name=\"D\" Top=\"2300\" Width=\"80\" Height=\"18\" Memo.Text=\"d[Line#]\"/>")));
    r.PrepareReport();
    const TfrxPreparedPages& out = r.PreparedPages();
    // Nothing is dropped: every part of both rows is printed, in order, on the paper.
    QStringList seen;
    // Picks the band's memos A to D by their one-letter names and leaves out H and F, which repeat
    // with the pages and would stand between the parts.
    for (const TfrxPreparedPage& p : out.Pages())
        for (const TfrxPreparedItem& it : p.Items)
            if (it.Style->Name.size() == 1 && it.Style->Name != QLatin1String("H") && it.Style->Name != QLatin1String("F"))
                seen << it.Text;
    EXPECT_EQ(seen, (QStringList{"a1", "b1", "c1", "d1", "a2", "b2", "c2", "d2"}));
    const auto c = Find(out, QStringLiteral("C"));
    const auto a = Find(out, QStringLiteral("A"));
    ASSERT_EQ(c.size(), 2u);
    // Shows that the first row really was divided: its part at 1500 stands on a later page than
    // its part at 0.
    EXPECT_GT(c[0].Page, a[0].Page);
    EXPECT_GE(out.Count(), 4);
    ExpectOnPaper(out);
}

// A page header reading a dataset that its band runs over prints the first record on the
// final pass too, not the end the first pass left the dataset at.
TEST(ReportPageFlow, HeaderReadsTheFirstRecordOnEveryPass)
{
    // Both runs use the same layout and data. They differ in the header text set below, where
    // [TotalPages#] can be answered only once the pages have been counted, which takes the second
    // pass.
    for (const bool twoPasses : {false, true}) {
        TfrxReport r;
        r.LoadFromString(FlowLayout(QString(), QStringLiteral("Height=\"18\" DataSetName=\"Lines\""),
                                    QStringLiteral("<TfrxMemoView Name=\"M\" Width=\"50\" Height=\"18\" Memo.Text=\"[V]\"/>")));
        // The layout names the dataset Lines before it exists. That is allowed, because a dataset
        // name is looked up when the report is prepared, so the dataset has to be in place before
        // PrepareReport and not before loading.
        auto* ds = new TfrxUserDataSet(r.DataPage());
        ds->SetName(QStringLiteral("Lines"));
        ds->SetFields({QStringLiteral("V")});
        ds->AddRow({QStringLiteral("first")});
        ds->AddRow({QStringLiteral("second")});
        // The variable holds an expression, not a value: [V] in a memo is worked out through it to
        // the field V of the record the dataset stands on at that moment. This makes the header
        // depend on the dataset's position.
        r.Variables()->Add(QStringLiteral("V"), QStringLiteral("<Lines.\"V\">"));
        auto* header = qobject_cast<TfrxMemoView*>(r.FindObject(QStringLiteral("H")));
        ASSERT_NE(header, nullptr);
        header->SetText(twoPasses ? QStringLiteral("[V] of [TotalPages#]") : QStringLiteral("[V]"));
        r.PrepareReport();
        const auto head = Find(r.PreparedPages(), QStringLiteral("H"));
        // Two short rows fit on one page, so the header appears once. A second item here would
        // mean that the first pass left its pages in the result.
        ASSERT_EQ(head.size(), 1u);
        EXPECT_EQ(head[0].Item->Text, twoPasses ? QStringLiteral("first of 1") : QStringLiteral("first")) << twoPasses;
        const auto rows = Find(r.PreparedPages(), QStringLiteral("M"));
        // The final pass must run the band from the first record again: none missing because the
        // dataset stood at its end, and none added to those of the first pass.
        ASSERT_EQ(rows.size(), 2u) << twoPasses;
        EXPECT_EQ(rows[1].Item->Text, QStringLiteral("second"));
    }
}

// A dataset the caller opened and moved to the record to print (a form printing its current
// record), read by the page header and run over by no band, prints that record on the final
// pass as on the first, and stays there.
TEST(ReportPageFlow, HeaderReadsTheCallersRecordOnEveryPass)
{
    for (const bool twoPasses : {false, true}) {
        TfrxReport r;
        // The band counts rows by RowCount and names no dataset, so nothing in this layout moves
        // the dataset Current.
        r.LoadFromString(FlowLayout(QString(), QStringLiteral("Height=\"18\" RowCount=\"2\""),
                                    QStringLiteral("<TfrxMemoView Name=\"M\" Width=\"50\" Height=\"18\" Memo.Text=\"[Line#]\"/>")));
        auto* ds = new TfrxUserDataSet(r.DataPage());
        ds->SetName(QStringLiteral("Current"));
        ds->SetFields({QStringLiteral("V")});
        ds->AddRow({QStringLiteral("first")});
        ds->AddRow({QStringLiteral("second")});
        ds->AddRow({QStringLiteral("third")});
        // Moves to the second of three records. The middle one tells the faults apart: a dataset
        // rewound between the passes would print "first", and one run on to its end would print
        // "third".
        ds->Open();
        ds->First();
        ds->Next();
        auto* header = qobject_cast<TfrxMemoView*>(r.FindObject(QStringLiteral("H")));
        ASSERT_NE(header, nullptr);
        // Set on the memo and not in the layout text, where the angle brackets and quotes of the
        // field expression would have to be escaped.
        header->SetText(twoPasses ? QStringLiteral("[<Current.\"V\">] of [TotalPages#]") : QStringLiteral("[<Current.\"V\">]"));
        r.PrepareReport();
        const auto head = Find(r.PreparedPages(), QStringLiteral("H"));
        ASSERT_EQ(head.size(), 1u);
        EXPECT_EQ(head[0].Item->Text, twoPasses ? QStringLiteral("second of 1") : QStringLiteral("second")) << twoPasses;
        // RecNo counts from 1, so 2 is the record the caller chose: preparing leaves the dataset
        // where it was.
        EXPECT_EQ(ds->RecNo(), 2) << twoPasses;
        EXPECT_EQ(Find(r.PreparedPages(), QStringLiteral("M")).size(), 2u) << twoPasses;
    }
}

TEST(ReportLayoutNames, TwoComponentsOfOneNameAreRefused)
{
    TfrxReport r;
    r.LoadFromString(FlowLayout(QString(), QStringLiteral("Height=\"18\" RowCount=\"2\""),
                                QStringLiteral("<TfrxMemoView Name=\"M\" Width=\"50\" Height=\"18\" Memo.Text=\"x\"/>")));
    const struct {
        const char* what;
        QString memos;
    } cases[] = {
        {"siblings", QStringLiteral("<TfrxMemoView Name=\"M\" Width=\"50\"/><TfrxMemoView Name=\"M\" Width=\"60\"/>")},
        {"other band", QStringLiteral("<TfrxMemoView Name=\"H\" Width=\"50\"/>")},
        {"case differs", QStringLiteral("<TfrxMemoView Name=\"m1\" Width=\"50\"/><TfrxLineView Name=\"M1\" Width=\"60\"/>")},
        {"a band's name", QStringLiteral("<TfrxMemoView Name=\"PF\" Width=\"50\"/>")},
    };
    // The cases share one report, so each load is tried on what the refused loads before it left
    // behind. H and PF are taken by the header memo and the footer band of FlowLayout, and the
    // pair m1 and M1 shows that names are compared without regard to case and across component
    // types.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            r.LoadFromString(FlowLayout(QString(), QStringLiteral("Height=\"18\""), c.memos));
            ADD_FAILURE() << "loaded";
        } catch (const EReportError& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String("two objects are named"))) << e.Message().toStdString();
        }
        // The report keeps what it had.
        ASSERT_NE(r.FindObject(QStringLiteral("M")), nullptr);
        // The text tells the old memo from a new one: the siblings case also has memos named M,
        // but without a text, so finding an M alone would not prove that the earlier layout
        // survived.
        EXPECT_EQ(qobject_cast<TfrxMemoView*>(r.FindObject(QStringLiteral("M")))->Text(), QStringLiteral("x"));
    }
}

// A cross-tab makes its memos itself: a saved cross-tab loads again with its memos' settings.
TEST(ReportLayoutNames, CrossTabMemosLoadIntoTheOnesItMakes)
{
    TfrxReport r;
    TfrxReportPage* page = r.AddReportPage(QStringLiteral("ReportPage"));
    auto* cross = new TfrxDBCrossView(page);
    cross->SetName(QStringLiteral("ReportCrossData"));
    cross->SetRowLevels(1);
    cross->SetCellLevels(1);
    // Makes the memos for the levels set above. It has to come before CellMemo(0), which needs the
    // memo of the first cell level to be there.
    cross->UpdateMemos();
    cross->CellMemo(0)->SetHAlign(haRight);
    const QString xml = r.SaveToString();
    TfrxReport again;
    again.LoadFromString(xml);
    // The memo is found under the cross-tab's name followed by Cell and the level's index from 0.
    // The right alignment set before saving shows that its settings were read back into it.
    auto* cell = qobject_cast<TfrxMemoView*>(again.FindObject(QStringLiteral("ReportCrossDataCell0")));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->HAlign(), haRight);
    auto* loaded = qobject_cast<TfrxCrossView*>(again.FindObject(QStringLiteral("ReportCrossData")));
    ASSERT_NE(loaded, nullptr);
    // Equal counts show that the saved memos were not added beside the ones the cross-tab makes
    // itself.
    EXPECT_EQ(loaded->Objects().size(), cross->Objects().size());
}


// Every level multiplies the memos a cross-tab keeps: a layout file asking for more levels than a
// cross-tab shows is refused with its reason, and one at the most loads.
TEST(ReportLayoutNames, ACrossTabOfMoreLevelsThanItShowsIsRefusedWhenLoaded)
{
    TfrxReport r;
    TfrxReportPage* page = r.AddReportPage(QStringLiteral("ReportPage"));
    auto* cross = new TfrxDBCrossView(page);
    cross->SetName(QStringLiteral("ReportCrossData"));
    cross->SetRowLevels(1);
    cross->SetCellLevels(1);
    const QString saved = r.SaveToString();
    struct Case {
        const char* From;
        const char* To;
        const char* Refusal; // empty: loads
    };
    // The limit is 16 for each kind of level, tried just above it, far above it and exactly at it.
    // The CellFields case lists 17 names, A to Q, and leaves CellLevels at 1: the number of fields
    // counts as the number of cell levels, so the limit cannot be passed that way either.
    const Case cases[] = {
        {"RowLevels=\"1\"", "RowLevels=\"17\"", "at most 16 row levels, not 17"},
        {"ColumnLevels=\"0\"", "ColumnLevels=\"100000\"", "at most 16 column levels, not 100000"},
        {"CellLevels=\"1\"", "CellLevels=\"40\"", "at most 16 cell levels, not 40"},
        {"CellFields=\"\"", "CellFields=\"A&#10;B&#10;C&#10;D&#10;E&#10;F&#10;G&#10;H&#10;I&#10;J&#10;K&#10;L&#10;M&#10;N&#10;O&#10;P&#10;Q\"",
         "at most 16 cell levels, not 17"},
        {"RowLevels=\"1\"", "RowLevels=\"16\"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.To);
        QString xml = saved;
        // The replacement does nothing when the text is not found, and the unchanged layout would
        // then load. This check keeps a change in the saved form from passing as a failure of the
        // limit.
        ASSERT_TRUE(xml.contains(QLatin1String(c.From)));
        xml.replace(QLatin1String(c.From), QLatin1String(c.To));
        TfrxReport again;
        if (!*c.Refusal) {
            ASSERT_NO_THROW(again.LoadFromString(xml));
            auto* loaded = qobject_cast<TfrxCrossView*>(again.FindObject(QStringLiteral("ReportCrossData")));
            ASSERT_NE(loaded, nullptr);
            EXPECT_EQ(loaded->RowLevels(), 16);
            continue;
        }
        try {
            again.LoadFromString(xml);
            ADD_FAILURE() << "loaded";
        } catch (const EReportError& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.Refusal))) << e.Message().toStdString();
        }
    }
}

// Sign-in values belong to the report that was given them.
class CredentialsProbe : public TfrxNvIBDatabase {
public:
    using TfrxNvIBDatabase::TfrxNvIBDatabase;
    using TfrxNvIBDatabase::ConnectionParams;
};

// Two reports live side by side and one is given sign-in values. The database made on the other
// one's data page must get none, which would fail if the values were kept in a place shared by all
// reports.
TEST(ReportCredentials, EachReportSignsInWithItsOwn)
{
    TfrxReport a, b;
    a.SetDatabaseCredentials(QStringLiteral("CLERK"), QStringLiteral("secret"));
    auto* da = new CredentialsProbe(a.DataPage());
    auto* db = new CredentialsProbe(b.DataPage());
    EXPECT_EQ(da->ConnectionParams(), (QStringList{QStringLiteral("USER_NAME=CLERK"), QStringLiteral("PASSWORD=secret")}));
    EXPECT_TRUE(db->ConnectionParams().isEmpty());
    // Never written into the layout.
    EXPECT_FALSE(a.SaveToString().contains(QLatin1String("secret")));
}

} // namespace

// A stretched memo longer than a page prints the lines that fit and goes on over the next pages,
// every line once and in order, on the paper; the memo beside it stays on the row's first page.
TEST(ReportPageFlow, StretchedMemoTallerThanAPageGoesOnOverTheNextPages)
{
    QString text;
    QStringList expected;
    for (int row = 1; row <= 2; ++row)
        for (int i = 1; i <= 150; ++i)
            expected << QStringLiteral("%1.%2").arg(row).arg(i);
    // Builds 150 lines such as "[Line#].7", joined by the XML form of a line break. The last line
    // gets no break, since a trailing one would add an empty line that the expected list does not
    // have.
    for (int i = 1; i <= 150; ++i)
        text += QStringLiteral("[Line#].%1%2").arg(i).arg(i < 150 ? QStringLiteral("&#10;") : QString());
    TfrxReport r;
    r.LoadFromString(FlowLayout(QString(), QStringLiteral("Height=\"18\" RowCount=\"2\" Stretched=\"True\""),
                                QStringLiteral("<TfrxMemoView Name=\"M\" Width=\"80\" Height=\"18\" StretchMode=\"1\" Memo.Text=\"%1\"/>"
                                               "<TfrxMemoView Name=\"N\" Left=\"100\" Width=\"80\" Height=\"18\" Memo.Text=\"n[Line#]\"/>")
                                    .arg(text)));
    r.PrepareReport();
    const TfrxPreparedPages& out = r.PreparedPages();
    QStringList seen;
    const auto pieces = Find(out, QStringLiteral("M"));
    // A memo that runs over several pages comes out as one item per piece. Splitting the pieces at
    // their line breaks and joining them in print order gives back the 300 lines, "1.1" to
    // "2.150", if none was cut, dropped or repeated at a page break.
    for (const Placed& m : pieces)
        seen << m.Item->Text.split(QLatin1Char('\n'));
    EXPECT_EQ(seen, expected);
    // Two rows, each divided at least once, make four pieces or more.
    EXPECT_GE(pieces.size(), 4u);
    const auto n = Find(out, QStringLiteral("N"));
    ASSERT_EQ(n.size(), 2u);
    EXPECT_EQ(n[0].Page, pieces.front().Page);
    EXPECT_EQ(Find(out, QStringLiteral("F")).size(), size_t(out.Count()));
    ExpectOnPaper(out);
}

// Line# numbers the records of each group from 1; LineThrough# runs on over the groups.
TEST(ReportPageFlow, LineRestartsWithEveryGroupAndLineThroughRunsOn)
{
    TfrxReport r;
    // The condition is worked out before LineThrough# moves on, so record 1 sees 0 and record 4
    // sees 3, both giving 0 with div 4. Record 5 sees 4, which gives 1 and starts the second
    // group; record 9 sees 8 and starts the third.
    r.LoadFromString(QStringLiteral(
        "<KestrovaReport Version=\"1\"><TfrxReportPage Name=\"Page1\">"
        "<TfrxGroupHeader Name=\"GH\" Top=\"2\" Height=\"18\" Condition=\"[LineThrough#] div 4\">"
        "<TfrxMemoView Name=\"G\" Width=\"50\" Height=\"18\" Memo.Text=\"g\"/></TfrxGroupHeader>"
        "<TfrxMasterData Name=\"MD\" Top=\"3\" Height=\"18\" RowCount=\"10\">"
        "<TfrxMemoView Name=\"M\" Width=\"80\" Height=\"18\" Memo.Text=\"[Line#]/[LineThrough#]\"/></TfrxMasterData>"
        "<TfrxGroupFooter Name=\"GF\" Top=\"4\" Height=\"18\">"
        "<TfrxMemoView Name=\"T\" Width=\"50\" Height=\"18\" Memo.Text=\"t[Line#]\"/></TfrxGroupFooter>"
        "</TfrxReportPage></KestrovaReport>"));
    r.PrepareReport();
    QStringList rows, footers;
    for (const Placed& m : Find(r.PreparedPages(), QStringLiteral("M")))
        rows << m.Item->Text;
    for (const Placed& t : Find(r.PreparedPages(), QStringLiteral("T")))
        footers << t.Item->Text;
    // The condition sees the record before: the groups hold records 1-4, 5-8 and 9-10.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1/1"), QStringLiteral("2/2"), QStringLiteral("3/3"), QStringLiteral("4/4"),
                                 QStringLiteral("1/5"), QStringLiteral("2/6"), QStringLiteral("3/7"), QStringLiteral("4/8"),
                                 QStringLiteral("1/9"), QStringLiteral("2/10")}));
    // A group footer is printed before Line# starts again, so it shows the number of the last
    // record in its own group: 4, 4 and 2.
    EXPECT_EQ(footers, (QStringList{QStringLiteral("t4"), QStringLiteral("t4"), QStringLiteral("t2")}));
}

// On a multi-column page the group headers and footers go down the columns with their rows,
// and the summary spans the page below the lowest column: nothing overlaps.
TEST(ReportPageFlow, MultiColumnPageKeepsGroupsInTheirColumnsAndTheSummaryBelow)
{
    TfrxReport r;
    r.LoadFromString(QStringLiteral(
        "<KestrovaReport Version=\"1\"><TfrxReportPage Name=\"Page1\" Columns=\"3\">"
        "<TfrxPageHeader Name=\"PH\" Top=\"1\" Height=\"20\">"
        "<TfrxMemoView Name=\"H\" Width=\"50\" Height=\"20\" Memo.Text=\"head\"/></TfrxPageHeader>"
        "<TfrxGroupHeader Name=\"GH\" Top=\"2\" Height=\"18\" Condition=\"[LineThrough#] div 20\">"
        "<TfrxMemoView Name=\"G\" Width=\"50\" Height=\"18\" Memo.Text=\"g[LineThrough#]\"/></TfrxGroupHeader>"
        "<TfrxMasterData Name=\"MD\" Top=\"3\" Height=\"18\" RowCount=\"300\">"
        "<TfrxMemoView Name=\"M\" Width=\"50\" Height=\"18\" Memo.Text=\"[Line#]\"/></TfrxMasterData>"
        "<TfrxGroupFooter Name=\"GF\" Top=\"4\" Height=\"18\">"
        "<TfrxMemoView Name=\"T\" Width=\"50\" Height=\"18\" Memo.Text=\"t[COUNT(MD)]\"/></TfrxGroupFooter>"
        "<TfrxReportSummary Name=\"RS\" Top=\"6\" Height=\"18\">"
        "<TfrxMemoView Name=\"S\" Width=\"500\" Height=\"18\" Memo.Text=\"sum\"/></TfrxReportSummary>"
        "<TfrxPageFooter Name=\"PF\" Top=\"5\" Height=\"20\">"
        "<TfrxMemoView Name=\"F\" Width=\"50\" Height=\"20\" Memo.Text=\"page [Page#]\"/></TfrxPageFooter>"
        "</TfrxReportPage></KestrovaReport>"));
    r.PrepareReport();
    const TfrxPreparedPages& out = r.PreparedPages();
    const auto rows = Find(out, QStringLiteral("M"));
    ASSERT_EQ(rows.size(), 300u);
    QStringList footers;
    for (const Placed& t : Find(out, QStringLiteral("T")))
        footers << t.Item->Text;
    // The 300 rows see the values 0 to 299, and div 20 turns these into 15 groups of 20. COUNT(MD)
    // starts again with each group; a running count would print t40 in the second footer.
    EXPECT_EQ(footers, QStringList(15, QStringLiteral("t20"))); // the condition sees the row before
    for (int p = 0; p < out.Count(); ++p) {
        const auto& items = out.Page(p).Items;
        for (size_t i = 0; i < items.size(); ++i)
            for (size_t j = i + 1; j < items.size(); ++j) {
                // Compares each pair of items on a page once. Neighbours that share an edge are
                // fine, so an overlap counts only when it is more than 0.01 mm both wide and high.
                const QRectF both = items[i].Bounds.intersected(items[j].Bounds);
                EXPECT_FALSE(both.width() > 0.01 && both.height() > 0.01)
                    << "page " << p << ": " << items[i].Text.toStdString() << " over " << items[j].Text.toStdString();
            }
    }
    const auto summary = Find(out, QStringLiteral("S"));
    ASSERT_EQ(summary.size(), 1u);
    // Rows on the summary's page may stand in several columns, so all of them are checked and not
    // just the last one printed: an earlier column can reach further down.
    for (const Placed& row : rows)
        if (row.Page == summary[0].Page) {
            EXPECT_LE(row.Item->Bounds.bottom(), summary[0].Item->Bounds.top() + 0.01);
        }
    ExpectOnPaper(out);
}

// A script that assigns to a name the engine answers itself (Page, Line, ...) gets an error
// naming the line, instead of a report variable that is never read back and stays in the list.
TEST(ReportSystemVariables, AssignmentsToThemAreRefused)
{
    // The lower-case "line" shows that these names are recognised whatever their case.
    for (const char* name : {"Page", "line", "TotalPages", "FinalPass", "Date", "Time"}) {
        SCOPED_TRACE(name);
        TfrxReport r;
        r.LoadFromString(FlowLayout(QString(), QStringLiteral("Height=\"18\" RowCount=\"3\" OnBeforePrint=\"MDOnBeforePrint\""),
                                    QStringLiteral("<TfrxMemoView Name=\"M\" Width=\"80\" Height=\"18\" Memo.Text=\"[Page#]\"/>")));
        r.Script() << QStringLiteral("procedure MDOnBeforePrint(Sender: TfrxComponent);") << QStringLiteral("begin")
                   << QStringLiteral("  %1 := 7;").arg(QString::fromLatin1(name)) << QStringLiteral("end;") << QStringLiteral("begin")
                   << QStringLiteral("end.");
        try {
            r.PrepareReport();
            ADD_FAILURE() << "prepared";
        } catch (const EReportError& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String("system variable"))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QLatin1String("line 3"))) << e.Message().toStdString();
        }
        // A negative index means the name is not in the list: the refused assignment has not left
        // a variable behind.
        EXPECT_LT(r.Variables()->IndexOf(QString::fromLatin1(name)), 0);
    }
}
