/*
 * Lays its items out from left to right and starts a new line when the next one no longer fits.
 * Arrange does the work for both heightForWidth, which only measures, and setGeometry, which also
 * places, so the height asked for and the lines drawn follow the same rules. The layout owns the
 * items in FItems, whose order is the order on screen, and adding or taking one invalidates the
 * layout.
 */
#include "ui/FlowLayout.h"

#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

#include <algorithm>

TFlowLayout::TFlowLayout(QWidget* parent) : QLayout(parent)
{
    // Without a parent widget the layout is meant to sit inside another one, whose margins already
    // apply.
    if (!parent)
        setContentsMargins(0, 0, 0, 0);
}

TFlowLayout::~TFlowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TFlowLayout::AddLayout(QLayout* layout)
{
    // Gives the inner layout this one as its parent; addItem alone only puts it in the list.
    addChildLayout(layout);
    addItem(layout);
}

void TFlowLayout::AddWidget(QWidget* widget)
{
    addWidget(widget);
}

void TFlowLayout::AddStretch()
{
    // The spacer has no size of its own: Arrange knows it by spacerItem() and gives it the spare
    // width of the line.
    addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void TFlowLayout::addItem(QLayoutItem* item)
{
    FItems.append(item);
    invalidate();
}

int TFlowLayout::count() const
{
    return int(FItems.size());
}

QLayoutItem* TFlowLayout::itemAt(int index) const
{
    // Null past the end is what Qt relies on to stop when it walks through a layout's items.
    return index >= 0 && index < FItems.size() ? FItems.at(index) : nullptr;
}

QLayoutItem* TFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= FItems.size())
        return nullptr;
    QLayoutItem* item = FItems.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations TFlowLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

bool TFlowLayout::hasHeightForWidth() const
{
    return true;
}

int TFlowLayout::heightForWidth(int width) const
{
    return Arrange(QRect(0, 0, width, 0), false);
}

// As narrow as its widest item at its least: the others go on further lines.
QSize TFlowLayout::minimumSize() const
{
    QSize least;
    for (QLayoutItem* item : FItems)
        if (!item->spacerItem() && !item->isEmpty())
            least = least.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return least + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// Every item on one line.
QSize TFlowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    int shown = 0;
    for (QLayoutItem* item : FItems) {
        if (item->spacerItem() || item->isEmpty())
            continue;
        width += item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
        ++shown;
    }
    // Gaps stand only between items: widths 80, 80 and 60 with a gap of 6 make 232.
    if (shown > 1)
        width += (shown - 1) * Spacing();
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void TFlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

int TFlowLayout::Spacing() const
{
    // A negative spacing is no usable gap, so the parent widget's style is asked, and 6 pixels
    // serve where there is no such widget.
    if (spacing() >= 0)
        return spacing();
    if (const QWidget* w = parentWidget())
        return w->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, w);
    return 6;
}

// With an area 200 wide, a gap of 6 and items of 80, 80 and 60, the first two fill 166 and the
// third would need 232, so it wraps. At 25 high each, the two lines use 56 plus margins.
int TFlowLayout::Arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = Spacing();
    struct TPlaced {
        QLayoutItem* Item;
        int Width;
    };
    QList<TPlaced> line;
    int lineWidth = 0;
    // Index in the current line of the item that the spare width is put before; -1 for none.
    int stretchAt = -1;
    // a stretch seen after the last item placed: what wraps past it stands at the right
    bool stretchPending = false;
    int y = area.top();
    int lines = 0;
    const auto finish = [&] {
        if (line.isEmpty())
            return;
        int lineHeight = 0;
        for (const TPlaced& p : line)
            lineHeight = std::max(lineHeight, p.Item->sizeHint().height());
        if (apply) {
            // With 34 spare and stretchAt 1, the second item of 80 moves from 86 to 120 and ends
            // at 200, the right edge.
            const int spare = std::max(0, area.width() - lineWidth);
            int x = area.left();
            for (int i = 0; i < line.size(); ++i) {
                if (i == stretchAt)
                    x += spare;
                const int h = std::min(lineHeight, line[i].Item->sizeHint().height());
                line[i].Item->setGeometry(QRect(x, y + (lineHeight - h) / 2, line[i].Width, h));
                x += line[i].Width + gap;
            }
        }
        y += lineHeight + gap;
        ++lines;
        line.clear();
        lineWidth = 0;
        stretchAt = -1;
    };
    for (QLayoutItem* item : FItems) {
        if (item->spacerItem()) {
            // Only the first stretch of a line counts; later ones do not move the split.
            if (stretchAt < 0)
                stretchAt = int(line.size());
            stretchPending = true;
            continue;
        }
        if (item->isEmpty())
            continue;
        // An item wider than the area is cut to it, but not below its minimum: a hint of 300 in
        // 200 becomes 200, or 250 if that is its least.
        const int width = std::min(item->sizeHint().width(), std::max(area.width(), item->minimumSize().width()));
        if (!line.isEmpty() && lineWidth + gap + width > area.width()) {
            const bool pushRight = stretchPending;
            finish();
            // Set after finish, which puts stretchAt back to -1 for the new line.
            if (pushRight)
                stretchAt = 0;
        }
        stretchPending = false;
        lineWidth += (line.isEmpty() ? 0 : gap) + width;
        line.append({item, width});
    }
    finish();
    const QMargins m = contentsMargins();
    // Each finished line added a gap below itself, so the last one is taken off.
    return lines == 0 ? m.top() + m.bottom() : y - gap - area.top() + m.top() + m.bottom();
}
