#pragma once
// The preview of prepared pages: pages one under the other (two side by side in the
// many-pages mode) on a grey desk, zoom by percent or to fit, page navigation by buttons or
// keys, and the mouse: the item under the pointer is reported when it changes, on a click and
// on a double click (with its page and item index), and an item that the engine marks as a
// column splitter can be dragged sideways, a vertical line following the mouse, the move being
// reported on release.

#include "report/PreparedPages.h"

#include <QtCore/QPoint>
#include <QtGui/QCursor>
#include <QtWidgets/QAbstractScrollArea>
#include <functional>
#include <vector>

class QWidget;

// Zoom modes, numbered as the preview's menu sets them.
enum class TfrxZoomMode { Default = 0, WholePage = 1, PageWidth = 2, ManyPages = 3 };

// A mouse event over an item of a page.
struct TfrxPreviewMouse {
    int Page = -1;     // page index, -1 outside every page
    int Item = -1;     // index into that page's Items, -1 when no item is under the pointer
    Qt::MouseButton Button = Qt::NoButton;
    Qt::KeyboardModifiers Modifiers;
    QPoint Pos;        // viewport pixels
    QPointF Mm;        // millimetres from the page's top-left
};

// The end of a column-splitter drag.
struct TfrxColumnDrag {
    int Page = -1;
    int Item = -1;     // the splitter item that was pressed
    int DownX = 0;     // viewport x of the press, pixels
    int UpX = 0;       // viewport x of the release, pixels
    double DeltaMm = 0; // the move in millimetres at the zoom of the drag
};

class TfrxPreview : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TfrxPreview(QWidget* parent = nullptr);
    ~TfrxPreview() override;

    // The pages shown; not owned, and must outlive the preview or be replaced first.
    // Call Refresh after changing the pages (added copies, changed colours).
    void SetPages(TfrxPreparedPages* pages);
    TfrxPreparedPages* Pages() const { return FPages; }
    void Refresh();

    int PageCount() const;
    int PageIndex() const { return FPageIndex; } // 0-based, -1 without pages
    void SetPageIndex(int index);                 // clamped to the pages there are
    void First();
    void Prior();
    void Next();
    void Last();

    // 1.0 = real size on a 96 dpi screen. SetZoom switches to the percent mode.
    double Zoom() const { return FZoom; }
    void SetZoom(double zoom);
    TfrxZoomMode ZoomMode() const { return FZoomMode; }
    void SetZoomMode(TfrxZoomMode mode);
    void ZoomIn();
    void ZoomOut();
    // Viewport pixels per millimetre at the current zoom.
    double Scale() const;

    // The page and item under a viewport point.
    TfrxPreviewMouse HitTest(QPoint viewportPos) const;
    // The viewport point of a position on a page (millimetres).
    QPoint ViewportPoint(int page, QPointF mm) const;
    // The page's rectangle in viewport pixels.
    QRect PageRect(int page) const;

    bool UseReportHints = true; // the item's Hint as tool tip

    // Item under the pointer changed (Item -1: none).
    std::function<void(const TfrxPreviewMouse&)> OnMouseOverItem;
    // A click or a double click on an item; return true when the handler changed the pages,
    // so that the preview repaints.
    std::function<bool(const TfrxPreviewMouse&)> OnPreviewClick;
    std::function<bool(const TfrxPreviewMouse&)> OnPreviewDblClick;
    // Every press and release of a mouse button on the pages, item or not.
    std::function<void(const TfrxPreviewMouse&)> OnPreviewMouseDown;
    std::function<void(const TfrxPreviewMouse&)> OnPreviewMouseUp;
    // Which items start a column drag when pressed with the left button.
    std::function<bool(const TfrxPreparedItem&)> ColumnDragFilter;
    std::function<void(const TfrxColumnDrag&)> OnColumnDrag;
    std::function<void(int pageIndex)> OnPageChanged;
    // The mouse cursor for an item's cursor id (0 is the arrow); by default any other id is
    // the pointing hand.
    std::function<QCursor(int cursorId)> CursorFor;

    // Finds the next text item containing the text, after the last one found (from the first
    // page when fromStart or nothing was found yet), marks it and scrolls it into view.
    // False when there is no further match (the last mark stays).
    bool FindText(const QString& text, bool fromStart = false, Qt::CaseSensitivity cs = Qt::CaseInsensitive);
    int FoundPage() const { return FFoundPage; }
    int FoundItem() const { return FFoundItem; }
    void ClearFound();

    // The vertical line shown during a column drag.
    QWidget* SplitterLine() const { return FSplitter; }
    bool Dragging() const { return FDragItem >= 0; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void Relayout();
    void UpdateCurrentPageFromScroll();
    void SetCurrentPage(int index);
    void ScrollToPage(int index);
    void TrackMouse(QPoint pos);
    QPointF DocOffset() const;
    double FitZoom() const;
    TfrxPreviewMouse MouseAt(const QMouseEvent* event) const;

    TfrxPreparedPages* FPages = nullptr;
    // The pages as the preview reads them (never to change them).
    const TfrxPreparedPages& Shown() const { return *FPages; }
    double FZoom = 1.0;
    TfrxZoomMode FZoomMode = TfrxZoomMode::Default;
    int FPageIndex = -1;
    std::vector<QRectF> FPageRects; // document pixels at the current zoom
    QSizeF FDocSize;
    bool FNavigating = false;

    int FOverPage = -1;
    int FOverItem = -1;
    int FPressPage = -1;
    int FPressItem = -1;
    bool FPressed = false;
    int FDragPage = -1;
    int FDragItem = -1;
    int FDragDownX = 0;
    QWidget* FSplitter = nullptr;
    int FFoundPage = -1;
    int FFoundItem = -1;
};
