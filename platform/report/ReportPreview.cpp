/*
 * Draws prepared pages in a scroll area and turns mouse, key and wheel input into navigation, zoom
 * and callbacks. Three coordinate spaces meet here: millimetres on a page, document pixels in
 * FPageRects, and viewport pixels, which are document pixels less the scroll offset. Relayout
 * computes FPageRects from the paper sizes and the zoom, and painting, hit testing and scrolling
 * all read them, so a change of pages or zoom must go through it first. Current page changes pass
 * through SetCurrentPage, except in SetPages, which sets the index and reports it itself.
 * FNavigating marks scrolling done by the code, so that it does not choose the current page again.
 */
#include "report/ReportPreview.h"

#include "report/ReportRender.h"
#include "vcl/Controls.h"

#include <QtGui/QHelpEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolTip>
#include <algorithm>
#include <cmath>

namespace ReportPreviewDetail {

constexpr double Gap = 10.0;                   // pixels between pages and around them
constexpr double ScreenPixelsPerMm = 96.0 / 25.4;
constexpr double MinZoom = 0.05;
constexpr double MaxZoom = 10.0;
constexpr double ZoomSteps[] = {0.1, 0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0};
constexpr double LineHitPixels = 3.0;          // how near a thin line counts as on it

// Projects p onto the line through a and b and limits the result to the segment. With a=(0,0) and
// b=(10,0), p=(5,3) gives t=0.5 and distance 3, while p=(14,3) gives t=1.4, cut to 1, and distance
// 5 to the end point.
double DistanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double len2 = d.x() * d.x() + d.y() * d.y();
    // A segment of zero length would divide by zero, so t stays 0 and the distance is measured to
    // point a.
    double t = len2 > 0 ? ((p.x() - a.x()) * d.x() + (p.y() - a.y()) * d.y()) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF q = a + d * t;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

} // namespace ReportPreviewDetail

TfrxPreview::TfrxPreview(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("ReportPriview"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is held, and TrackMouse would not see
    // plain hovering.
    viewport()->setMouseTracking(true);
    // paintEvent fills the whole viewport itself, so a background fill by Qt would be wasted.
    viewport()->setAutoFillBackground(false);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);

    FSplitter = new QWidget(viewport());
    FSplitter->setObjectName(QStringLiteral("pnlSplitter"));
    FSplitter->setAutoFillBackground(true);
    QPalette pal = FSplitter->palette();
    pal.setColor(QPalette::Window, Qt::white);
    FSplitter->setPalette(pal);
    // The line lies under the pointer during a drag. Mouse events pass through it to the viewport,
    // whose handlers move and end the drag.
    FSplitter->setAttribute(Qt::WA_TransparentForMouseEvents);
    FSplitter->hide();
}

TfrxPreview::~TfrxPreview() = default;

void TfrxPreview::SetPages(TfrxPreparedPages* pages)
{
    // Item indexes refer to the old pages, so hover, press, drag and search state are all dropped
    // along with them. Null is accepted and counts as no pages.
    FPages = pages;
    FOverPage = FOverItem = -1;
    FPressed = false;
    FDragItem = FDragPage = -1;
    FSplitter->hide();
    // Set before Relayout, because FitZoom takes the paper size from the current page.
    FPageIndex = PageCount() > 0 ? 0 : -1;
    FFoundPage = FFoundItem = -1;
    Relayout();
    ScrollToPage(FPageIndex);
    if (OnPageChanged)
        RunGuarded([&] { OnPageChanged(FPageIndex); });
}

void TfrxPreview::Refresh()
{
    // Relayout can shift the scroll bars and so change FPageIndex, hence the copy taken first.
    const int keep = FPageIndex;
    Relayout();
    // No valid index equals -1, so SetCurrentPage below reports the page even when its number is
    // the same as before.
    FPageIndex = -1;
    if (PageCount() > 0)
        SetCurrentPage(std::clamp(keep, 0, PageCount() - 1));
    viewport()->update();
}

int TfrxPreview::PageCount() const { return FPages ? FPages->Count() : 0; }

double TfrxPreview::Scale() const { return FZoom * ReportPreviewDetail::ScreenPixelsPerMm; }

QPointF TfrxPreview::DocOffset() const
{
    return QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

// Example for a 210 x 297 mm page (794 x 1123 pixels at zoom 1) in a 1000 x 800 viewport: the room
// inside the gaps is 980 x 780, so WholePage gives min(1.23, 0.69) = 0.69, PageWidth gives 1.23,
// and ManyPages gives min(970 / 1587, 0.69) = 0.61.
double TfrxPreview::FitZoom() const
{
    using namespace ReportPreviewDetail;
    if (PageCount() == 0)
        return FZoom;
    const TfrxPreparedPage page = FPages->PaperOf(std::clamp(FPageIndex, 0, PageCount() - 1));
    // The lower limits here and below keep the divisors above zero for a page without a size, and
    // the room positive in a tiny viewport.
    const double pw = std::max(page.PaperWidth, 1.0) * ScreenPixelsPerMm;
    const double ph = std::max(page.PaperHeight, 1.0) * ScreenPixelsPerMm;
    const double aw = std::max(viewport()->width() - 2 * Gap, 10.0);
    const double ah = std::max(viewport()->height() - 2 * Gap, 10.0);
    double z = FZoom;
    switch (FZoomMode) {
    case TfrxZoomMode::WholePage: z = std::min(aw / pw, ah / ph); break;
    case TfrxZoomMode::PageWidth: z = aw / pw; break;
    // Two pages side by side need one more gap between them, taken off the width before it is
    // halved.
    case TfrxZoomMode::ManyPages: z = std::min((aw - Gap) / (2 * pw), ah / ph); break;
    case TfrxZoomMode::Default: break;
    }
    return std::clamp(z, MinZoom, MaxZoom);
}

// Places the pages row by row. All pages of a row share its top, and the row is as high as its
// tallest page. In a fit mode the zoom is worked out first, since every rectangle depends on it.
void TfrxPreview::Relayout()
{
    using namespace ReportPreviewDetail;
    if (FZoomMode != TfrxZoomMode::Default)
        FZoom = FitZoom();
    const double scale = Scale();
    const int columns = FZoomMode == TfrxZoomMode::ManyPages ? 2 : 1;
    const int count = PageCount();
    FPageRects.assign(static_cast<size_t>(count), QRectF());
    const double viewWidth = viewport()->width();
    double y = Gap;
    double docWidth = 0;
    for (int first = 0; first < count; first += columns) {
        const int last = std::min(first + columns, count);
        double rowWidth = Gap, rowHeight = 0;
        for (int i = first; i < last; ++i) {
            const TfrxPreparedPage p = FPages->PaperOf(i);
            rowWidth += p.PaperWidth * scale + Gap;
            rowHeight = std::max(rowHeight, p.PaperHeight * scale);
        }
        // Centres a row narrower than the viewport. A 794-pixel page in a 1000-pixel viewport has
        // rowWidth 814, so x = 10 + 93 = 103, with the same margin on the right. A wider row
        // starts at the gap and is reached by scrolling.
        double x = Gap + std::max(0.0, (viewWidth - rowWidth) / 2);
        for (int i = first; i < last; ++i) {
            const TfrxPreparedPage p = FPages->PaperOf(i);
            FPageRects[static_cast<size_t>(i)] = QRectF(x, y, p.PaperWidth * scale, p.PaperHeight * scale);
            x += p.PaperWidth * scale + Gap;
        }
        docWidth = std::max(docWidth, rowWidth);
        y += rowHeight + Gap;
    }
    FDocSize = QSizeF(docWidth, y);
    // The rectangles must be complete by now: a smaller range can cut the bar's value, which calls
    // scrollContentsBy and from there reads FPageRects.
    horizontalScrollBar()->setRange(0, std::max(0, qCeil(FDocSize.width()) - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, qCeil(FDocSize.height()) - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    viewport()->update();
}

// Rounded outwards to whole pixels. A page that is not laid out gives a null rectangle.
QRect TfrxPreview::PageRect(int page) const
{
    if (page < 0 || page >= static_cast<int>(FPageRects.size()))
        return QRect();
    return FPageRects[static_cast<size_t>(page)].translated(-DocOffset()).toAlignedRect();
}

// The reverse of HitTest's Mm, up to rounding to whole pixels. A page that is not laid out gives
// (-1, -1).
QPoint TfrxPreview::ViewportPoint(int page, QPointF mm) const
{
    if (page < 0 || page >= static_cast<int>(FPageRects.size()))
        return QPoint(-1, -1);
    const QPointF topLeft = FPageRects[static_cast<size_t>(page)].topLeft() - DocOffset();
    return (topLeft + mm * Scale()).toPoint();
}

// A point on the desk or in a gap leaves Page and Item at -1, and a point on bare paper sets Page
// and Mm but leaves Item at -1.
TfrxPreviewMouse TfrxPreview::HitTest(QPoint viewportPos) const
{
    using namespace ReportPreviewDetail;
    TfrxPreviewMouse hit;
    hit.Pos = viewportPos;
    const QPointF doc = QPointF(viewportPos) + DocOffset();
    const double scale = Scale();
    // Pages changed without a Refresh: only the pages that still exist count.
    const int laidOut = std::min(static_cast<int>(FPageRects.size()), PageCount());
    for (int i = 0; i < laidOut; ++i) {
        const QRectF& r = FPageRects[static_cast<size_t>(i)];
        if (!r.contains(doc))
            continue;
        hit.Page = i;
        hit.Mm = (doc - r.topLeft()) / scale;
        const std::vector<TfrxPreparedItem>& items = Shown().Page(i).Items;
        // The item painted last lies on top.
        for (int k = static_cast<int>(items.size()) - 1; k >= 0; --k) {
            const TfrxPreparedItem& it = items[static_cast<size_t>(k)];
            bool on;
            if (it.Kind == TfrxItemKind::Line) {
                // The tolerance is chosen in pixels and then divided by the scale, so a thin line
                // is equally easy to hit at any zoom. At zoom 1, 3 pixels are about 0.79 mm. A
                // thick line counts over its whole drawn width.
                const double tolerance = std::max(LineHitPixels, frxPenWidth(it.Style->Pen.Width, scale) / 2) / scale;
                // Bounds is not normalized here, because a negative width or height tells which
                // diagonal the line follows.
                on = DistanceToSegment(hit.Mm, it.Bounds.topLeft(), it.Bounds.bottomRight()) <= tolerance;
            } else {
                on = it.Bounds.normalized().contains(hit.Mm);
            }
            if (on) {
                hit.Item = k;
                break;
            }
        }
        break;
    }
    return hit;
}

void TfrxPreview::SetCurrentPage(int index)
{
    if (index == FPageIndex)
        return;
    FPageIndex = index;
    if (OnPageChanged)
        RunGuarded([&] { OnPageChanged(FPageIndex); });
}

void TfrxPreview::ScrollToPage(int index)
{
    using namespace ReportPreviewDetail;
    if (index < 0 || index >= static_cast<int>(FPageRects.size()))
        return;
    const QRectF& r = FPageRects[static_cast<size_t>(index)];
    FNavigating = true;
    // The bar limits the value to its range, so a page near the end may not reach the top of the
    // viewport.
    verticalScrollBar()->setValue(qRound(r.top() - Gap));
    const double left = horizontalScrollBar()->value();
    // Moves sideways only when part of the page is cut off, so paging keeps the horizontal
    // position where it can.
    if (r.left() < left || r.right() > left + viewport()->width())
        horizontalScrollBar()->setValue(qRound(r.left() - Gap));
    FNavigating = false;
    viewport()->update();
}

void TfrxPreview::UpdateCurrentPageFromScroll()
{
    if (FPageRects.empty())
        return;
    // The page at a third of the viewport's height is the current one.
    const double probe = verticalScrollBar()->value() + viewport()->height() / 3.0;
    // The first page whose bottom reaches the probe wins, so a probe in a gap picks the page below
    // it. Beyond the last bottom, the last page stays chosen.
    int found = static_cast<int>(FPageRects.size()) - 1;
    for (int i = 0; i < static_cast<int>(FPageRects.size()); ++i)
        if (FPageRects[static_cast<size_t>(i)].bottom() >= probe) {
            found = i;
            break;
        }
    SetCurrentPage(found);
}

void TfrxPreview::SetPageIndex(int index)
{
    if (PageCount() == 0)
        return;
    index = std::clamp(index, 0, PageCount() - 1);
    SetCurrentPage(index);
    ScrollToPage(index);
}

void TfrxPreview::First() { SetPageIndex(0); }
void TfrxPreview::Prior() { SetPageIndex(FPageIndex - 1); }
void TfrxPreview::Next() { SetPageIndex(FPageIndex + 1); }
void TfrxPreview::Last() { SetPageIndex(PageCount() - 1); }

void TfrxPreview::SetZoom(double zoom)
{
    // Leaving the fit mode must come before Relayout, which would otherwise replace FZoom with the
    // fitted value.
    FZoomMode = TfrxZoomMode::Default;
    FZoom = std::clamp(zoom, ReportPreviewDetail::MinZoom, ReportPreviewDetail::MaxZoom);
    Relayout();
    ScrollToPage(FPageIndex);
}

void TfrxPreview::SetZoomMode(TfrxZoomMode mode)
{
    FZoomMode = mode;
    Relayout();
    ScrollToPage(FPageIndex);
}

// Goes to the next listed step, so a fitted zoom of 0.69 becomes 0.75. Above 4.0 it grows by a
// quarter, 4 to 5 to 6.25, until SetZoom stops it at MaxZoom.
void TfrxPreview::ZoomIn()
{
    for (double step : ReportPreviewDetail::ZoomSteps)
        if (step > FZoom + 1e-9) {
            SetZoom(step);
            return;
        }
    SetZoom(FZoom * 1.25);
}

// The mirror of ZoomIn: the steps are read from the largest down, and below 0.1 the zoom shrinks
// by a fifth until it reaches MinZoom.
void TfrxPreview::ZoomOut()
{
    const auto& steps = ReportPreviewDetail::ZoomSteps;
    for (auto it = std::rbegin(steps); it != std::rend(steps); ++it)
        if (*it < FZoom - 1e-9) {
            SetZoom(*it);
            return;
        }
    SetZoom(FZoom * 0.8);
}

void TfrxPreview::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(128, 128, 128));
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const double scale = Scale();
    const QPointF offset = DocOffset();
    const QRectF visible(QPointF(0, 0), QSizeF(viewport()->size()));
    // The pages may have changed since the last layout, so only indexes valid in both the
    // rectangles and the pages are drawn.
    const int laidOut = std::min(static_cast<int>(FPageRects.size()), PageCount());
    int firstShown = -1, lastShown = -1;
    for (int i = 0; i < laidOut; ++i) {
        const QRectF r = FPageRects[static_cast<size_t>(i)].translated(-offset);
        if (!r.intersects(visible))
            continue;
        if (firstShown < 0)
            firstShown = i;
        lastShown = i;
        const TfrxPreparedPage& page = Shown().Page(i);
        // Drawn before the page, which then covers all but a 3-pixel edge at the right and bottom.
        p.fillRect(r.translated(3, 3), QColor(64, 64, 64)); // shadow
        frxRenderPage(p, page, scale, r.topLeft());
        if (i == FFoundPage && FFoundItem >= 0 && FFoundItem < static_cast<int>(page.Items.size())) {
            const QRectF found = frxToDevice(page.Items[static_cast<size_t>(FFoundItem)].Bounds.normalized(), scale, r.topLeft());
            // Partly transparent, so the found text stays readable under the mark.
            p.fillRect(found, QColor(255, 255, 0, 96));
            p.setPen(QPen(QColor(255, 128, 0), 2));
            p.drawRect(found);
        }
        p.setPen(QColor(32, 32, 32));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
    // The pages out of view go back to their packed form (those around the view stay unpacked
    // for the mouse).
    if (FPages)
        FPages->ReleaseUnpacked(firstShown < 0 ? FPageIndex - 1 : firstShown - 1, lastShown < 0 ? FPageIndex + 1 : lastShown + 1);
}

void TfrxPreview::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    Relayout();
    // A fitted zoom changes with the viewport, which moves every page in the document, so the
    // current page is brought back. At a fixed zoom the scroll position is left alone.
    if (FZoomMode != TfrxZoomMode::Default)
        ScrollToPage(FPageIndex);
}

void TfrxPreview::scrollContentsBy(int, int)
{
    viewport()->update();
    // After a jump the scroll position can point at another page. With four pages 300 pixels high
    // in a 900-pixel viewport, Last asks for 930 but the bar stops at 350; the probe at 650 then
    // falls on page 2, not 3.
    if (!FNavigating)
        UpdateCurrentPageFromScroll();
}

TfrxPreviewMouse TfrxPreview::MouseAt(const QMouseEvent* event) const
{
    TfrxPreviewMouse m = HitTest(event->position().toPoint());
    m.Button = event->button();
    m.Modifiers = event->modifiers();
    return m;
}

void TfrxPreview::TrackMouse(QPoint pos)
{
    const TfrxPreviewMouse m = HitTest(pos);
    // Moves within the same item end here, so the cursor and OnMouseOverItem are handled once per
    // change. Going from an item to bare paper is a change too, reported with Item -1.
    if (m.Page == FOverPage && m.Item == FOverItem)
        return;
    FOverPage = m.Page;
    FOverItem = m.Item;
    int cursorId = 0;
    if (m.Item >= 0)
        cursorId = Shown().Page(m.Page).Items[static_cast<size_t>(m.Item)].Style->Cursor;
    if (cursorId == 0)
        viewport()->unsetCursor();
    else if (CursorFor)
        RunGuarded([&] { viewport()->setCursor(CursorFor(cursorId)); });
    else
        viewport()->setCursor(Qt::PointingHandCursor);
    if (OnMouseOverItem)
        RunGuarded([&] { OnMouseOverItem(m); });
}

void TfrxPreview::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    const TfrxPreviewMouse m = MouseAt(event);
    if (OnPreviewMouseDown)
        RunGuarded([&] { OnPreviewMouseDown(m); });
    FPressed = true;
    // The position hit before the handler ran is kept, and the release is compared with it to
    // recognise a click.
    FPressPage = m.Page;
    FPressItem = m.Item;
    // The handler above may have changed the pages: the item must still be there.
    const bool itemThere = m.Item >= 0 && m.Page < PageCount()
        && m.Item < static_cast<int>(Shown().Page(m.Page).Items.size());
    if (event->button() == Qt::LeftButton && itemThere && ColumnDragFilter) {
        const TfrxPreparedItem& item = Shown().Page(m.Page).Items[static_cast<size_t>(m.Item)];
        bool drag = false;
        RunGuarded([&] { drag = ColumnDragFilter(item); });
        if (drag) {
            FDragPage = m.Page;
            FDragItem = m.Item;
            FDragDownX = m.Pos.x();
            FSplitter->setGeometry(m.Pos.x(), 0, 1, viewport()->height());
            FSplitter->show();
            FSplitter->raise();
        }
    }
    event->accept();
}

void TfrxPreview::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Hover tracking rests during a drag, so neither the cursor nor the item under the pointer is
    // reported.
    if (FDragItem >= 0) {
        FSplitter->move(pos.x(), 0);
        return;
    }
    TrackMouse(pos);
}

void TfrxPreview::mouseReleaseEvent(QMouseEvent* event)
{
    const TfrxPreviewMouse m = MouseAt(event);
    if (OnPreviewMouseUp)
        RunGuarded([&] { OnPreviewMouseUp(m); });
    const bool wasPressed = FPressed;
    FPressed = false;
    if (FDragItem >= 0 && event->button() == Qt::LeftButton) {
        FSplitter->hide();
        TfrxColumnDrag drag;
        drag.Page = FDragPage;
        drag.Item = FDragItem;
        drag.DownX = FDragDownX;
        drag.UpX = m.Pos.x();
        // Pixels become millimetres at the current scale: a press at 200 and a release at 276 at
        // zoom 1 give about 20.1 mm. A move to the left is negative.
        drag.DeltaMm = (drag.UpX - drag.DownX) / Scale();
        // Cleared before the callback, so Dragging() is already false when the handler runs. The
        // return below keeps a drag from also counting as a click.
        FDragItem = FDragPage = -1;
        if (OnColumnDrag)
            RunGuarded([&] { OnColumnDrag(drag); });
        return;
    }
    // A click needs the press and the release on the same item of the same page. Any button will
    // do, and the handler can read which from Button.
    if (wasPressed && m.Item >= 0 && m.Page == FPressPage && m.Item == FPressItem && OnPreviewClick) {
        bool modified = false;
        RunGuarded([&] { modified = OnPreviewClick(m); });
        // This repaints with the existing rectangles. A handler that changes page count or paper
        // size needs Refresh for a new layout.
        if (modified)
            viewport()->update();
    }
}

void TfrxPreview::mouseDoubleClickEvent(QMouseEvent* event)
{
    const TfrxPreviewMouse m = MouseAt(event);
    // Qt sends a second release after the double click. With FPressed cleared, that release does
    // not report another click.
    FPressed = false;
    if (m.Item >= 0 && OnPreviewDblClick) {
        bool modified = false;
        RunGuarded([&] { modified = OnPreviewDblClick(m); });
        if (modified)
            viewport()->update();
    }
}

void TfrxPreview::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: Next(); break;
    case Qt::Key_PageUp: Prior(); break;
    case Qt::Key_Home: First(); break;
    case Qt::Key_End: Last(); break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: ZoomIn(); break;
    case Qt::Key_Minus: ZoomOut(); break;
    // Other keys, such as the arrows, go to the base class, which scrolls with them. The return
    // skips accept, leaving that decision to the base class.
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

void TfrxPreview::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // Each event moves one zoom step, whatever the size of its delta. A purely sideways turn
        // changes nothing but is still accepted.
        if (event->angleDelta().y() > 0)
            ZoomIn();
        else if (event->angleDelta().y() < 0)
            ZoomOut();
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

bool TfrxPreview::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const TfrxPreviewMouse m = HitTest(help->pos());
        QString hint;
        if (UseReportHints && m.Item >= 0)
            hint = Shown().Page(m.Page).Items[static_cast<size_t>(m.Item)].Style->Hint;
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, viewport());
        return true;
    }
    // The base class hands the viewport's paint, mouse and wheel events to the handlers above, so
    // whatever is not handled here must reach it.
    return QAbstractScrollArea::viewportEvent(event);
}

bool TfrxPreview::FindText(const QString& text, bool fromStart, Qt::CaseSensitivity cs)
{
    if (text.isEmpty() || PageCount() == 0)
        return false;
    // The rectangles are indexed by page further down, so a layout with a different page count is
    // renewed first.
    if (static_cast<int>(FPageRects.size()) != PageCount())
        Relayout();
    int page = 0, item = 0;
    if (!fromStart && FFoundPage >= 0) {
        page = FFoundPage;
        // The search goes on behind the last match: after item 5 of page 2 it starts at item 6.
        // Later pages start at item 0 through the loop's step.
        item = FFoundItem + 1;
    }
    for (; page < PageCount(); ++page, item = 0) {
        // The items are read from this local copy, so they stay valid while SetCurrentPage runs
        // the OnPageChanged handler.
        const TfrxPreparedPage copy = FPages->PageCopy(page);
        const std::vector<TfrxPreparedItem>& items = copy.Items;
        for (; item < static_cast<int>(items.size()); ++item) {
            const TfrxPreparedItem& it = items[static_cast<size_t>(item)];
            if (it.Kind != TfrxItemKind::Text || !it.Text.contains(text, cs))
                continue;
            FFoundPage = page;
            FFoundItem = item;
            SetCurrentPage(page);
            // Bring the item into view, a third down the viewport.
            const QRectF r = FPageRects[static_cast<size_t>(page)];
            const double top = r.top() + it.Bounds.normalized().top() * Scale();
            const double left = r.left() + it.Bounds.normalized().left() * Scale();
            FNavigating = true;
            verticalScrollBar()->setValue(qRound(top - viewport()->height() / 3.0));
            // An item starting in the last 20 pixels at the right counts as out of view, since
            // hardly any of it would show.
            if (left < horizontalScrollBar()->value() || left > horizontalScrollBar()->value() + viewport()->width() - 20)
                horizontalScrollBar()->setValue(qRound(left - ReportPreviewDetail::Gap));
            FNavigating = false;
            viewport()->update();
            return true;
        }
    }
    return false;
}

void TfrxPreview::ClearFound()
{
    // With no found page, the next FindText starts from the first page again.
    FFoundPage = FFoundItem = -1;
    viewport()->update();
}
