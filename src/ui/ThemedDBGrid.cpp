/*
 * Draws a data grid's titles and indicator column through the Qt style and tracks the mouse to
 * know which title is hot or pressed. The mouse handlers record the column, the last cell and the
 * sizing or dragging flags, and invalidate the cells affected; DrawCell later reads that state
 * when it paints. With themes switched off, drawing falls through to the platform grid, while the
 * mouse, width and wheel handling stays in force. The factory functions at the end swap this class
 * in for plain grids and restore the earlier factory.
 */
#include "ui/ThemedDBGrid.h"

#include <cmath>

#include <QtGui/QCursor>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

namespace ThemedDBGrid {

namespace {
bool& ThemesFlag()
{
    static bool enabled = true;
    return enabled;
}
} // namespace

bool ThemesEnabled() { return ThemesFlag(); }
// Nothing is repainted here: a grid picks up the new value the next time it paints.
void SetThemesEnabled(bool enabled) { ThemesFlag() = enabled; }

TDBGrid::TDBGrid(QWidget* parent) : ::TDBGrid(parent) {}

// With one title row and an indicator column, cell (1, 0) is a title and the corner (0, 0) is not.
// Without titles TitleOffset() is 0 and no cell passes.
bool TDBGrid::IsTitleCell(const TGridCoord& cell) const
{
    return cell.X >= IndicatorOffset() && cell.Y >= 0 && cell.Y < TitleOffset();
}

// A coordinate of -1 means that no cell is remembered. Callers that replace or reset FLastCell
// must call this first, or the old cell keeps its outdated look.
void TDBGrid::InvalidateLastCell()
{
    if (FLastCell.X != -1 && FLastCell.Y != -1) InvalidateCell(FLastCell.X, FLastCell.Y);
}

// ---- drawing

namespace {

// Relative luminance as WCAG defines it: each channel is made linear, then weighted by how bright
// the eye sees it. Black gives 0 and white gives 1.
double RelativeLuminance(const QColor& c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Runs from 1 for equal colours to 21 for black on white (1.05 / 0.05). The lighter colour is put
// on top, so the order of the arguments does not matter.
double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

TColor ReadableTitleColor(TColor wanted, const QPalette& palette)
{
    // The theme draws the header in the palette's button colour: a title colour meant for a
    // fixed row of another colour (white on a dark one) would vanish on it.
    const QColor header = palette.color(QPalette::Button);
    // On a header of RGB 240, 240, 240 a white title reaches only about 1.14 and is refused, while
    // black button text reaches about 18 and is taken.
    if (ContrastRatio(ColorToQColor(wanted), header) >= 3.0)
        return wanted;
    const QColor text = palette.color(QPalette::ButtonText);
    if (ContrastRatio(text, header) >= 3.0)
        return QColorToColor(text);
    // The two ratios multiply to 21, so the better one is at least about 4.5 and passes the limit
    // of 3 on any header colour.
    return QColorToColor(ContrastRatio(Qt::black, header) >= ContrastRatio(Qt::white, header) ? QColor(Qt::black)
                                                                                                : QColor(Qt::white));
}

void TDBGrid::DrawHeaderElement(THeaderElement element, const QRect& rect)
{
    QPainter* p = Canvas().Painter();
    if (!p) return;
    QStyleOptionHeader opt;
    // initFrom fills in the rectangle and state of the whole grid, so both are replaced
    // afterwards. Otherwise a title could look hot or focused because the grid is.
    opt.initFrom(this);
    opt.rect = rect;
    opt.orientation = Qt::Horizontal;
    opt.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    opt.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_HasFocus);
    switch (element) {
    case THeaderElement::Background:
        style()->drawControl(QStyle::CE_HeaderEmptyArea, &opt, p, this);
        return;
    case THeaderElement::Hot: opt.state |= QStyle::State_MouseOver | QStyle::State_Raised; break;
    case THeaderElement::Pressed: opt.state |= QStyle::State_Sunken; break;
    case THeaderElement::Normal: opt.state |= QStyle::State_Raised; break;
    }
    // Draws the section without its label; DrawThemedTitle puts the caption on top.
    style()->drawControl(QStyle::CE_HeaderSection, &opt, p, this);
}

void TDBGrid::DrawThemedTitle(int col, const QRect& rect)
{
    const int dataCol = col - IndicatorOffset();
    if (dataCol < 0 || dataCol >= Columns().Count()) return;
    TColumn* column = Columns().Items(dataCol);
    QRect elementRect = rect;
    QRect textRect = rect;
    THeaderElement element;
    // A title that is not pressed gets an element one pixel wider and two taller than its cell. A
    // pressed one keeps the cell's size.
    if (!FTitlePressed || col != FPressedColumn) {
        element = col == FHotColumn && !DesignMode() ? THeaderElement::Hot : THeaderElement::Normal;
        elementRect.adjust(0, 0, 1, 2);
    } else if (FAllowTitleClick) {
        element = THeaderElement::Pressed;
        textRect.adjust(1, -1, -1, 1);
    } else {
        element = col == FHotColumn ? THeaderElement::Hot : THeaderElement::Normal;
    }
    DrawHeaderElement(element, elementRect);

    TGridCanvas& c = Canvas();
    // The caption is drawn without a background so that the header element stays visible behind
    // it. The flag is reset below because the canvas also serves the cells drawn next.
    c.Brush.Clear = true;
    c.Font = column->Title().Font();
    c.FontColor = ReadableTitleColor(column->Title().FontColor(), palette());
    const QString caption = column->Title().Caption();
    // QRect::right() is one less than left plus width, hence the sum. For left 100, width 80 and a
    // caption 30 wide, right alignment starts at 148 and centring at 125.
    const int right = rect.left() + rect.width();
    const int y = rect.top() + (rect.height() - c.TextHeight(caption)) / 2;
    int x;
    switch (column->Title().Alignment()) {
    case TAlignment::taRightJustify: x = right - 2 - c.TextWidth(caption); break;
    case TAlignment::taCenter: x = rect.left() + (rect.width() - c.TextWidth(caption)) / 2; break;
    default: x = rect.left() + 2; break;
    }
    c.TextRect(textRect, x, y, caption);
    c.Brush.Clear = false;
}

void TDBGrid::DrawThemedIndicator(int row, const QRect& rect)
{
    QRect elementRect = rect.adjusted(0, 0, 1, 2);
    DrawHeaderElement(row < TitleOffset() ? THeaderElement::Normal : THeaderElement::Background, elementRect);
    if (row < TitleOffset() || !DataLink().Active()) return;
    // A negative mark means nothing to draw, 0 is the arrow drawn here, and higher values select
    // an image.
    const int mark = IndicatorMark(row);
    if (mark < 0) return;
    TGridCanvas& c = Canvas();
    QRect r = rect;
    if (mark == 0) {
        QPainter* p = c.Painter();
        if (!p) return;
        const TGridCanvas::TPen saved = c.Pen;
        auto arrow = [&](int x, int y, QColor color) {
            p->save();
            p->setPen(color);
            p->setBrush(color);
            const int size = 5;
            const QPoint tri[3] = {QPoint(x, y), QPoint(x + size, y + size), QPoint(x, y + 2 * size)};
            p->drawPolygon(tri, 3);
            p->restore();
        };
        // The white triangle goes first and one pixel further right, so the black one leaves a
        // light edge showing.
        arrow(r.left() + 4, r.top() + 3, Qt::white);
        arrow(r.left() + 3, r.top() + 3, Qt::black);
        c.Pen = saved;
        return;
    }
    r.setLeft(r.left() + 1);
    if (c.RightToLeft()) r.setLeft(r.left() + 1);
    const QPixmap& pm = IndicatorImage(mark);
    c.Draw(r.left() + (r.width() - pm.width()) / 2, r.top() + (r.height() - pm.height()) / 2, pm);
}

void TDBGrid::DrawCell(int col, int row, const QRect& rect, TGridDrawState state)
{
    if (ThemesEnabled()) {
        // The column test sends the corner cell on to the indicator branch below.
        if (row == 0 && TitleVisible() && col >= IndicatorOffset()) {
            DrawThemedTitle(col, rect);
            return;
        }
        if (col == 0 && IndicatorVisible()) {
            DrawThemedIndicator(row, rect);
            return;
        }
    }
    ::TDBGrid::DrawCell(col, row, rect, state);
}

void TDBGrid::Paint()
{
    // Repeated at each paint because themes can be switched on while the grid exists.
    if (ThemesEnabled()) SetFixedLines(false, false);
    ::TDBGrid::Paint();
}

// ---- mouse

void TDBGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (!DesignMode()) {
        // A press on a column border starts a resize: the hot and pressed state is left alone, and
        // MouseMove stops tracking until MouseUp clears the flag.
        FSizing = IsColumnBorder(QPoint(x, y));
        if (!FSizing) {
            FPressedColumn = -1;
            FTitlePressed = false;
            if (FAllowTitleClick) FHotColumn = -1;
            const TGridCoord cell = MouseCoord(x, y);
            if (button == TMouseButton::mbLeft && cell.X >= IndicatorOffset() && cell.Y >= 0 && FAllowTitleClick) {
                FTitlePressed = cell.Y < TitleOffset();
                // Set for a press on a data cell as well; FTitlePressed tells the two apart.
                FPressedColumn = cell.X;
                InvalidateLastCell();
                FLastCell = cell;
                InvalidateCell(cell.X, cell.Y);
            }
        }
    }
    ::TDBGrid::MouseDown(button, shift, x, y);
}

void TDBGrid::MouseMove(TShiftState shift, int x, int y)
{
    if (!DesignMode() && !FSizing && !FDragging) {
        FHotColumn = -1;
        const TGridCoord cell = MouseCoord(x, y);
        // Cells are invalidated only when the pointer enters another one. The old cell must be
        // handled before FLastCell is overwritten.
        if (cell != FLastCell) {
            if (IsTitleCell(cell)) {
                FHotColumn = cell.X;
                InvalidateCell(cell.X, cell.Y);
            }
            InvalidateLastCell();
            FLastCell = cell;
        }
    }
    ::TDBGrid::MouseMove(shift, x, y);
}

void TDBGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    ::TDBGrid::MouseUp(button, shift, x, y);
    FSizing = false;
    FDragging = false;
    FPressedColumn = -1;
    // Forgetting the cell makes the next move count as entering a new one, so hot tracking starts
    // afresh.
    FLastCell = TGridCoord{-1, -1};
    InvalidateGrid();
}

void TDBGrid::MouseEnter()
{
    ::TDBGrid::MouseEnter();
    if (!TitleVisible()) return;
    // The enter handler gets no coordinates, so the pointer's position is asked for and mapped
    // into the grid.
    const QPoint p = mapFromGlobal(QCursor::pos());
    const TGridCoord cell = MouseCoord(p.x(), p.y());
    if (IsTitleCell(cell)) InvalidateCell(cell.X, cell.Y);
}

void TDBGrid::MouseLeave()
{
    ::TDBGrid::MouseLeave();
    // Must come before the reset, since it reads FLastCell.
    InvalidateLastCell();
    FLastCell = TGridCoord{-1, -1};
    FHotColumn = -1;
    FPressedColumn = -1;
}

// ---- columns

void TDBGrid::ColExit()
{
    ::TDBGrid::ColExit();
    FHotColumn = -1;
    InvalidateLastCell();
}

bool TDBGrid::BeginColumnDrag(int origin, int destination, const QPoint& pos)
{
    // While a drag is accepted, MouseMove leaves the hot title alone. ColumnMoved or MouseUp ends
    // that.
    FDragging = ::TDBGrid::BeginColumnDrag(origin, destination, pos);
    return FDragging;
}

void TDBGrid::ColumnMoved(int from, int to)
{
    ::TDBGrid::ColumnMoved(from, to);
    FDragging = false;
    InvalidateGrid();
}

void TDBGrid::TitleClick(TColumn* column)
{
    ::TDBGrid::TitleClick(column);
    if (FAllowTitleClick) {
        FTitlePressed = false;
        FPressedColumn = -1;
        InvalidateLastCell();
    }
}

// Copies the widths shown in the grid back to the visible columns that differ. It calls
// GridColWidthsChanged and not the data grid's own handler, whose place the copying below takes.
void TDBGrid::ColWidthsChanged()
{
    GridColWidthsChanged();
    if (!(DataLink().Active() || Columns().State() == TDBGridColumns::TColumnsState::csCustomized)) return;
    if (!AcquireLayoutLock()) return;
    // Ends the layout on each way out, an exception included.
    struct LayoutRelease {
        ::TDBGrid* Grid;
        ~LayoutRelease() { Grid->EndLayout(); }
    } release{this};
    // Counting stops at 2, because the code below only needs to tell none, one and several apart.
    int differing = 0;
    for (int i = 0; i < Columns().Count() && differing < 2; ++i) {
        TColumn* c = Columns().Items(i);
        if (c->Visible() && c->Width() != ColWidths(i + IndicatorOffset())) ++differing;
    }
    if (differing == 0) return;
    TDataSet* ds = DataLink().Active() ? DataSet() : nullptr;
    // With several changes the data set's controls are held back, so that they need not follow
    // each width. A single change goes straight through.
    const bool disable = ds && differing > 1;
    if (disable) ds->DisableControls();
    // Declared after the layout guard and so destroyed before it: controls are enabled again while
    // the layout lock is still held.
    struct ControlsRelease {
        TDataSet* DataSet;
        ~ControlsRelease() { if (DataSet) DataSet->EnableControls(); }
    } controls{disable ? ds : nullptr};
    for (int i = 0; i < Columns().Count(); ++i) {
        TColumn* c = Columns().Items(i);
        const int shown = ColWidths(i + IndicatorOffset());
        if (c->Visible() && c->Width() != shown) c->SetWidth(shown);
    }
}

// ---- wheel

bool TDBGrid::AcquireWheelFocus()
{
    // Returning true lets the wheel move the records even though the grid does not take the focus.
    if (!AcquireFocus() || focusPolicy() == Qt::NoFocus || !isEnabled() || !isVisible() || DesignMode()) return true;
    setFocus(Qt::MouseFocusReason);
    return hasFocus() || (InplaceEditor() && InplaceEditor()->hasFocus());
}

bool TDBGrid::DoMouseWheelDown(TShiftState shift, const QPoint& pos)
{
    bool handled = false;
    // The event handler comes first; setting handled keeps the grid from moving at all.
    if (OnMouseWheelDown) OnMouseWheelDown(this, shift, pos, handled);
    if (!handled && AcquireWheelFocus()) {
        int distance = 2;
        // One less than a page: with 20 visible rows it moves 19, so one row stays in view as a
        // landmark.
        if (shift & Qt::ControlModifier) distance = VisibleRowCount() - 1;
        else if (shift & Qt::ShiftModifier) distance = 1;
        // MoveBy returns how far it got, so a turn at the last record counts as not handled.
        if (DataLink().Active()) handled = DataSet()->MoveBy(distance) != 0;
    }
    return handled;
}

bool TDBGrid::DoMouseWheelUp(TShiftState shift, const QPoint& pos)
{
    bool handled = false;
    if (OnMouseWheelUp) OnMouseWheelUp(this, shift, pos, handled);
    if (!handled && AcquireWheelFocus()) {
        const bool ctrl = shift & Qt::ControlModifier;
        const bool shiftKey = shift & Qt::ShiftModifier;
        const bool alt = shift & Qt::AltModifier;
        int distance = 2;
        // Ctrl pages only without Shift and Alt: Ctrl+Shift moves 1 record and Ctrl+Alt moves 2.
        if (ctrl && !shiftKey && !alt) distance = VisibleRowCount() - 1;
        else if (shiftKey) distance = 1;
        if (DataLink().Active()) handled = DataSet()->MoveBy(-distance) != 0;
    }
    return handled;
}

} // namespace ThemedDBGrid

namespace {
struct ThemedFactoryState {
    bool Installed = false;
    TDBGridFactory Previous;
};
ThemedFactoryState& ThemedFactory()
{
    static ThemedFactoryState state;
    return state;
}
} // namespace

void InstallThemedDBGridFactory()
{
    ThemedFactoryState& s = ThemedFactory();
    // A second install would save the themed factory as Previous, and uninstalling could then no
    // longer bring back the earlier one.
    if (s.Installed) return;
    s.Previous = SetDBGridFactory([](QWidget* parent) -> TDBGrid* { return new ThemedDBGrid::TDBGrid(parent); });
    s.Installed = true;
}

void UninstallThemedDBGridFactory()
{
    ThemedFactoryState& s = ThemedFactory();
    if (!s.Installed) return;
    SetDBGridFactory(std::move(s.Previous));
    // A moved-from function object has an unspecified value, so it is emptied explicitly.
    s.Previous = nullptr;
    s.Installed = false;
}
