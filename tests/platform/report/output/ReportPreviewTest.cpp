// The preview offscreen: hit-testing under clicks and double clicks, hover, the column drag,
// page navigation by calls and keys, and the zoom modes.
#include "report/ReportPreview.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <gtest/gtest.h>

namespace {

// Mouse and key input delivered as the window system would, without the QtTest library.
void PreviewSend(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = {})
{
    // As Qt reports it, a press counts its own button among those held, while a release no longer
    // does. Moves carry no held button either, so the column drag test depends on the preview
    // remembering the press and not on what a move says about buttons.
    Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : button;
    if (type == QEvent::MouseMove)
        button = Qt::NoButton;
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, held, modifiers);
    // sendEvent delivers synchronously: the preview's callbacks have run by the time this returns,
    // so a test can check their effect on its next line.
    QApplication::sendEvent(w, &e);
}

void PreviewClick(QWidget* w, QPoint pos, Qt::KeyboardModifiers modifiers = {})
{
    PreviewSend(w, QEvent::MouseButtonPress, pos, Qt::LeftButton, modifiers);
    PreviewSend(w, QEvent::MouseButtonRelease, pos, Qt::LeftButton, modifiers);
}

// Qt's sequence for a double click is press, release, double-click, release: the double-click
// event stands in for the second press. A click handler can therefore see the first pair as well.
void PreviewDoubleClick(QWidget* w, QPoint pos, Qt::KeyboardModifiers modifiers = {})
{
    PreviewClick(w, pos, modifiers);
    PreviewSend(w, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, modifiers);
    PreviewSend(w, QEvent::MouseButtonRelease, pos, Qt::LeftButton, modifiers);
}

// Keys go to the widget passed in, so the tests hand over the preview itself here, whereas mouse
// events go to its viewport.
void PreviewKey(QWidget* w, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// The name is stored twice on purpose: in the style, where the tests read it back through
// Style->Name, and as the text, which gives FindText something to match.
TfrxPreparedItem PreviewItem(TfrxItemKind kind, const QRectF& bounds, const QString& name)
{
    TfrxPreparedItem it;
    it.Kind = kind;
    it.Bounds = bounds;
    it.Edit().Name = name;
    it.Text = name;
    return it;
}

} // namespace

// Four equal pages shown in a real but small window. Every page has the same items in the same
// order, and the tests name them by index: 0 title, 1 "Under", 2 "Over", 3 the line, 4 the
// splitter. Inserting or reordering items here breaks those numbers.
class ReportPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 4; ++i) {
            TfrxPreparedPage& page = Pages.AddPage();
            // Sizes are in millimetres. At zoom 1 and 96 pixels per inch a page is about 378 by
            // 529 pixels, taller than the 400 pixel window, so even the last page can be scrolled
            // until its top is at the top of the view.
            page.PaperWidth = 100;
            page.PaperHeight = 140;
            // "Under" covers x 10 to 50 and "Over" x 30 to 60 at the same height, so x 15 hits
            // only the first, and x 40 lies in both.
            page.Items.push_back(PreviewItem(TfrxItemKind::Text, QRectF(10, 10, 40, 10), QStringLiteral("Title%1").arg(i)));
            page.Items.push_back(PreviewItem(TfrxItemKind::Text, QRectF(10, 30, 40, 10), QStringLiteral("Under")));
            // Drawn later, so on top of "Under" where they overlap.
            page.Items.push_back(PreviewItem(TfrxItemKind::Rect, QRectF(30, 30, 30, 10), QStringLiteral("Over")));
            // The bounds have no height, so a hit on this item depends on the preview allowing
            // some distance around it.
            TfrxPreparedItem line = PreviewItem(TfrxItemKind::Line, QRectF(10, 60, 80, 0), QStringLiteral("Rule"));
            line.Edit().Pen.Width = 1;
            page.Items.push_back(line);
            TfrxPreparedItem splitter = PreviewItem(TfrxItemKind::Rect, QRectF(50, 80, 2, 6), QStringLiteral("Split"));
            // The drag test's filter compares this exact string, so the spelling here and there
            // must stay the same.
            splitter.TagStr = QStringLiteral("SPLITER");
            splitter.Edit().Tag = 3;
            // The hover test expects the pointing hand over this item because its cursor id is
            // set; the other items leave theirs alone.
            splitter.Edit().Cursor = 213;
            page.Items.push_back(splitter);
        }
        Preview = std::make_unique<TfrxPreview>();
        Preview->resize(500, 400);
        Preview->SetPages(&Pages);
        Preview->show();
        // A fixed zoom replaces whatever fit the window would give, so distances in pixels are the
        // same in each test. Pending show and layout events are then processed before any test
        // asks for a position.
        Preview->SetZoom(1.0);
        QApplication::processEvents();
    }

    // Turns page millimetres into viewport pixels for the current scroll position and zoom. A
    // point taken before scrolling or zooming is stale afterwards, so call this right before
    // sending the event.
    QPoint At(int page, QPointF mm) const { return Preview->ViewportPoint(page, mm); }
    QWidget* Viewport() const { return Preview->viewport(); }

    // Declared before Preview so that it is destroyed after it: the preview was given a pointer to
    // these pages.
    TfrxPreparedPages Pages;
    std::unique_ptr<TfrxPreview> Preview;
};

TEST_F(ReportPreviewTest, ClickAndDoubleClickReportTheItemOnTop)
{
    std::vector<TfrxPreviewMouse> clicks, doubles;
    Preview->OnPreviewClick = [&](const TfrxPreviewMouse& m) { clicks.push_back(m); return false; };
    Preview->OnPreviewDblClick = [&](const TfrxPreviewMouse& m) { doubles.push_back(m); return false; };

    // At about 3.78 pixels per millimetre, y 60.3 is roughly one pixel from the line at y 60 and
    // still hits it, while y 64 is about 15 pixels away and does not.
    const struct {
        QPointF mm;
        int item; // -1: no click reported
    } cases[] = {
        {{12, 12}, 0},   // the title
        {{15, 35}, 1},   // only "Under" there
        {{40, 35}, 2},   // both: the later one
        {{70, 60.3}, 3}, // on the thin line, within a few pixels
        {{70, 64}, -1},  // clear of the line
        {{80, 50}, -1}, // empty page area
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        clicks.clear();
        PreviewClick(Viewport(), At(0, c.mm));
        if (c.item < 0) {
            EXPECT_TRUE(clicks.empty());
            continue;
        }
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0].Page, 0);
        EXPECT_EQ(clicks[0].Item, c.item);
        EXPECT_EQ(clicks[0].Button, Qt::LeftButton);
        // The point was rounded to a whole pixel, about 0.26 mm, so the millimetres that come back
        // can't match exactly.
        EXPECT_NEAR(clicks[0].Mm.x(), c.mm.x(), 0.5);
        EXPECT_NEAR(clicks[0].Mm.y(), c.mm.y(), 0.5);
    }

    // A double click on the second page's title.
    Preview->SetPageIndex(1);
    // Page 1 has to be made current first, so that its title is inside the viewport when the point
    // is computed.
    PreviewDoubleClick(Viewport(), At(1, {20, 15}), Qt::ShiftModifier);
    ASSERT_EQ(doubles.size(), 1u);
    EXPECT_EQ(doubles[0].Page, 1);
    EXPECT_EQ(doubles[0].Item, 0);
    EXPECT_TRUE(doubles[0].Modifiers & Qt::ShiftModifier);
    EXPECT_EQ(Pages.Page(doubles[0].Page).Items[doubles[0].Item].Style->Name, "Title1");

    // Outside every page nothing is hit; press and release on different items is no click.
    EXPECT_EQ(Preview->HitTest(QPoint(2, 2)).Page, -1);
    // Drops anything the double click's own first press and release may have recorded, so only the
    // mismatched pair below counts.
    clicks.clear();
    PreviewSend(Viewport(), QEvent::MouseButtonPress, At(1, {12, 12}));
    PreviewSend(Viewport(), QEvent::MouseButtonRelease, At(1, {15, 35}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ReportPreviewTest, HandlerThatChangesThePageIsShown)
{
    // The engine turns a drill memo red on hover and repaints.
    std::vector<std::pair<int, int>> over;
    // Called when the item under the pointer changes, with item -1 for bare page. Of the five
    // moves below, three are reported: onto the empty page area, onto the title and onto the
    // splitter.
    Preview->OnMouseOverItem = [&](const TfrxPreviewMouse& m) {
        over.emplace_back(m.Page, m.Item);
        if (m.Item == 0)
            Pages.Page(m.Page).Items[0].Edit().FontColor = Qt::red;
    };
    PreviewSend(Viewport(), QEvent::MouseMove, QPoint(2, 2)); // the desk: nothing under the pointer yet
    PreviewSend(Viewport(), QEvent::MouseMove, At(0, {80, 50}));
    PreviewSend(Viewport(), QEvent::MouseMove, At(0, {12, 12}));
    PreviewSend(Viewport(), QEvent::MouseMove, At(0, {13, 13})); // same item: not reported again
    PreviewSend(Viewport(), QEvent::MouseMove, At(0, {51, 82}));
    ASSERT_EQ(over.size(), 3u);
    EXPECT_EQ(over[0], std::make_pair(0, -1));
    EXPECT_EQ(over[1], std::make_pair(0, 0));
    EXPECT_EQ(over[2], std::make_pair(0, 4));
    EXPECT_EQ(Viewport()->cursor().shape(), Qt::PointingHandCursor); // the splitter has a cursor id
    EXPECT_EQ(Pages.Page(0).Items[0].Style->FontColor, QColor(Qt::red));

    // What the pages show is what gets painted: the title's ink is red now.
    const QImage shot = Preview->viewport()->grab().toImage();
    const QRect title = QRect(At(0, {10, 10}), At(0, {50, 20}));
    int red = 0;
    for (int y = title.top(); y <= title.bottom(); ++y)
        for (int x = title.left(); x <= title.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Counts clearly red pixels only. White paper fails on green and blue, black ink fails
            // on red, and pale antialiased edges are left out, so the title's glyphs must really
            // be drawn in red.
            red += c.red() > 150 && c.green() < 100 && c.blue() < 100 ? 1 : 0;
        }
    EXPECT_GT(red, 10);
}

TEST_F(ReportPreviewTest, ColumnDragReportsTheMoveAndNoClick)
{
    Preview->ColumnDragFilter = [](const TfrxPreparedItem& it) { return it.TagStr == QLatin1String("SPLITER"); };
    std::vector<TfrxColumnDrag> drags;
    int clicks = 0;
    Preview->OnColumnDrag = [&](const TfrxColumnDrag& d) { drags.push_back(d); };
    Preview->OnPreviewClick = [&](const TfrxPreviewMouse&) { ++clicks; return false; };

    const QPoint down = At(0, {51, 82});
    PreviewSend(Viewport(), QEvent::MouseButtonPress, down);
    EXPECT_TRUE(Preview->Dragging());
    EXPECT_TRUE(Preview->SplitterLine()->isVisible());
    // The guide line is placed in viewport coordinates, the same as the mouse position, and
    // follows only the horizontal part of the move.
    EXPECT_EQ(Preview->SplitterLine()->x(), down.x());
    PreviewSend(Viewport(), QEvent::MouseMove, down + QPoint(-30, 5));
    EXPECT_EQ(Preview->SplitterLine()->x(), down.x() - 30);
    PreviewSend(Viewport(), QEvent::MouseButtonRelease, down + QPoint(-30, 5));
    EXPECT_FALSE(Preview->SplitterLine()->isVisible());
    EXPECT_FALSE(Preview->Dragging());
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].Page, 0);
    EXPECT_EQ(drags[0].Item, 4);
    EXPECT_EQ(drags[0].UpX - drags[0].DownX, -30);
    // Scale is pixels per millimetre, so 30 pixels to the left at zoom 1 is about -7.9 mm.
    EXPECT_NEAR(drags[0].DeltaMm, -30 / Preview->Scale(), 1e-9);
    EXPECT_EQ(clicks, 0);

    // A press elsewhere starts no drag; its release is an ordinary click.
    PreviewClick(Viewport(), At(0, {12, 12}));
    EXPECT_EQ(drags.size(), 1u);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ReportPreviewTest, NavigationByCallsAndKeys)
{
    std::vector<int> changes;
    Preview->OnPageChanged = [&](int i) { changes.push_back(i); };
    EXPECT_EQ(Preview->PageCount(), 4);
    EXPECT_EQ(Preview->PageIndex(), 0);

    Preview->Next();
    EXPECT_EQ(Preview->PageIndex(), 1);
    EXPECT_EQ(Preview->PageRect(1).top(), 10); // scrolled to the page's top
    Preview->Last();
    EXPECT_EQ(Preview->PageIndex(), 3);
    Preview->Next(); // stays
    EXPECT_EQ(Preview->PageIndex(), 3);
    Preview->Prior();
    EXPECT_EQ(Preview->PageIndex(), 2);
    Preview->First();
    EXPECT_EQ(Preview->PageIndex(), 0);
    Preview->SetPageIndex(99);
    EXPECT_EQ(Preview->PageIndex(), 3);
    // Only real changes are reported: the Next on the last page adds nothing, and index 99 is
    // limited to 3 and reported as 3.
    EXPECT_EQ(changes, std::vector<int>({1, 3, 2, 0, 3}));

    Preview->setFocus();
    // The rows form a sequence, each starting from the page the one before left. Home comes first
    // because the calls above ended on page 3.
    const struct {
        Qt::Key key;
        int page;
    } keys[] = {{Qt::Key_Home, 0}, {Qt::Key_PageDown, 1}, {Qt::Key_PageDown, 2}, {Qt::Key_PageUp, 1}, {Qt::Key_End, 3}};
    for (const auto& k : keys) {
        PreviewKey(Preview.get(), k.key);
        EXPECT_EQ(Preview->PageIndex(), k.page) << k.key;
    }

    // Scrolling by hand makes the page at the top the current one.
    Preview->verticalScrollBar()->setValue(Preview->PageRect(0).top() + Preview->verticalScrollBar()->value());
    EXPECT_EQ(Preview->PageIndex(), 0);
    Preview->verticalScrollBar()->setValue(Preview->verticalScrollBar()->value() + Preview->PageRect(2).top());
    EXPECT_EQ(Preview->PageIndex(), 2);
}

TEST_F(ReportPreviewTest, ZoomModes)
{
    // Pixels per millimetre at 96 pixels per inch, about 3.78; at zoom 2 the 100 mm page should be
    // about 756 pixels wide.
    const double screenPxPerMm = 96.0 / 25.4;
    Preview->SetZoom(2.0);
    EXPECT_EQ(Preview->ZoomMode(), TfrxZoomMode::Default);
    EXPECT_NEAR(Preview->PageRect(0).width(), 100 * screenPxPerMm * 2, 2);

    Preview->SetZoomMode(TfrxZoomMode::PageWidth);
    // The 20 pixels are a 10 pixel margin on either side of the page. The whole-page checks below
    // subtract 19 instead, leaving one pixel for rounding.
    const int avail = Preview->viewport()->width() - 20;
    EXPECT_NEAR(Preview->PageRect(0).width(), avail, 2);

    Preview->SetZoomMode(TfrxZoomMode::WholePage);
    const QRect whole = Preview->PageRect(0);
    EXPECT_LE(whole.height(), Preview->viewport()->height() - 19);
    EXPECT_LE(whole.width(), Preview->viewport()->width() - 19);
    EXPECT_TRUE(Preview->viewport()->rect().contains(whole));

    // Two pages side by side, both in view.
    Preview->SetZoomMode(TfrxZoomMode::ManyPages);
    EXPECT_EQ(Preview->PageRect(0).top(), Preview->PageRect(1).top());
    EXPECT_GT(Preview->PageRect(1).left(), Preview->PageRect(0).right());
    EXPECT_TRUE(Preview->viewport()->rect().contains(Preview->PageRect(1)));

    // A different window size refits.
    Preview->SetZoomMode(TfrxZoomMode::PageWidth);
    // Only the width grows, and in this mode the zoom depends on it, so a larger zoom shows that
    // the fit was computed again.
    const double before = Preview->Zoom();
    Preview->resize(800, 400);
    QApplication::processEvents();
    EXPECT_GT(Preview->Zoom(), before);

    Preview->SetZoom(1.0);
    // The steps are uneven: 1.0 goes up to 1.5, then down through 1.0 to 0.75, and the plus key
    // takes it from 0.75 back to 1.0.
    Preview->ZoomIn();
    EXPECT_DOUBLE_EQ(Preview->Zoom(), 1.5);
    Preview->ZoomOut();
    Preview->ZoomOut();
    EXPECT_DOUBLE_EQ(Preview->Zoom(), 0.75);
    Preview->setFocus();
    PreviewKey(Preview.get(), Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(Preview->Zoom(), 1.0);

    // Hit-testing follows the zoom.
    Preview->SetZoom(0.5);
    EXPECT_EQ(Preview->HitTest(At(0, {40, 35})).Item, 2);
    EXPECT_EQ(Preview->HitTest(At(0, {15, 35})).Item, 1);
}

TEST_F(ReportPreviewTest, FindTextGoesFromMatchToMatch)
{
    // Puts the match in the middle of a longer text, and gives page 2 a word no other page has for
    // the "budget" search below.
    Pages.Page(2).Items[1].Text = QStringLiteral("Total under budget");
    Preview->Refresh();
    const struct {
        bool fromStart;
        int page, item;
    } steps[] = {{true, 0, 1}, {false, 1, 1}, {false, 2, 1}, {false, 3, 1}};
    // The first search starts at the beginning and the rest carry on after the last match. "UNDER"
    // finds "Under" because case is ignored unless asked for.
    for (const auto& s : steps) {
        ASSERT_TRUE(Preview->FindText(QStringLiteral("UNDER"), s.fromStart));
        EXPECT_EQ(Preview->FoundPage(), s.page);
        EXPECT_EQ(Preview->FoundItem(), s.item);
        EXPECT_EQ(Preview->PageIndex(), s.page);
        // Computed after the search, since FindText may have scrolled the view.
        const QPoint at = At(s.page, Pages.Page(s.page).Items[s.item].Bounds.center());
        EXPECT_TRUE(Viewport()->rect().contains(at)); // scrolled into view
    }
    // After the match on page 3 the search ends and does not wrap round to page 0.
    EXPECT_FALSE(Preview->FindText(QStringLiteral("UNDER")));
    EXPECT_EQ(Preview->FoundPage(), 3); // the last match stays marked
    EXPECT_FALSE(Preview->FindText(QStringLiteral("UNDER"), true, Qt::CaseSensitive));
    EXPECT_TRUE(Preview->FindText(QStringLiteral("budget"), true));
    EXPECT_EQ(Preview->FoundPage(), 2);
    Preview->ClearFound();
    EXPECT_EQ(Preview->FoundPage(), -1);
}

TEST_F(ReportPreviewTest, PagesRemovedBeforeRefreshAreNotHit)
{
    int clicks = 0;
    Preview->OnPreviewClick = [&](const TfrxPreviewMouse&) { ++clicks; return false; };
    Preview->Last();
    // Taken while page 3 still exists; the preview keeps its old layout until Refresh, so this
    // point still falls where it drew that page.
    const QPoint onLast = At(3, {12, 12});
    Pages.DeletePage(3); // the engine rebuilt its pages and has not refreshed yet
    EXPECT_EQ(Preview->HitTest(onLast).Page, -1);
    PreviewClick(Viewport(), onLast);
    EXPECT_EQ(clicks, 0);
    Preview->viewport()->grab(); // paints without the missing page
    Preview->Refresh();
    // The current page was 3, which is gone, so Refresh moves it to the new last page.
    EXPECT_EQ(Preview->PageIndex(), 2);
    EXPECT_EQ(Preview->PageCount(), 3);
}

TEST_F(ReportPreviewTest, MouseDownHandlerThatRemovesThePressedItem)
{
    // The mouse-down handler rebuilds the pages: the item under the press is gone before the
    // column drag looks at it.
    int filtered = 0;
    // Accepts everything and counts its calls, so if the preview offered it any item after the
    // change, the count at the end would show it.
    Preview->ColumnDragFilter = [&](const TfrxPreparedItem&) { ++filtered; return true; };
    struct Case { const char* Name; std::function<void()> Change; };
    // The cases run in order on the same pages. The first leaves three pages; the second then cuts
    // the last of them, index 2, down to its title, so index 4 no longer exists there.
    const Case cases[] = {
        {"page removed", [&] { Pages.DeletePage(3); }},
        {"items removed", [&] { Pages.Page(Pages.Count() - 1).Items.resize(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Preview->Last();
        const QPoint onSplit = At(Pages.Count() - 1, {51, 83});
        // Makes sure the press really lands on the splitter; otherwise the case would pass without
        // testing anything.
        ASSERT_EQ(Preview->HitTest(onSplit).Item, 4);
        Preview->OnPreviewMouseDown = [&](const TfrxPreviewMouse& m) {
            if (m.Item >= 0)
                c.Change();
        };
        EXPECT_NO_THROW(PreviewClick(Viewport(), onSplit));
        EXPECT_FALSE(Preview->Dragging());
        // Brings the preview's layout in line with the changed pages before the next case
        // navigates and hit-tests.
        Preview->Refresh();
    }
    EXPECT_EQ(filtered, 0);
}
