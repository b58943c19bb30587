/*
 * Draws and runs a button split into a main part that clicks and a strip at the right that drops a
 * menu. A left press goes to LeftPress, which either opens the menu through DropDown or starts a
 * drag; moves then track whether the pointer is still over the button, and the release settles the
 * state and calls Click. Buttons under one parent that share a non-zero group index act like radio
 * buttons, through UpdateExclusive and GroupButtonDown. paintEvent draws from FState, FMenuArea
 * and FMenuShowing, so these must be set before a repaint.
 */
#include "SpeedListButton.h"

#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtGui/QBitmap>
#include <QtGui/QImage>
#include <QtGui/QKeySequence>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QShortcut>
#include <QtWidgets/QMenu>
#include <algorithm>
#include <exception>

namespace SpeedListButtonDetail {

// The 8 x 8 pattern of the exclusive state, shared by all buttons.
QPixmap* Pattern = nullptr;
// Live buttons, raised in the constructor and lowered in the destructor; the button that brings it
// back to 0 frees Pattern.
int ButtonCount = 0;

// Builds the checkerboard at the first call, from the palette given then, and returns the same
// pixmap until the last button is destroyed. Pixel (0,0) takes the highlight colour, (1,0) the
// face colour.
const QPixmap& EnsurePattern(const QPalette& pal)
{
    if (!Pattern) {
        QImage img(8, 8, QImage::Format_RGB32);
        const QRgb face = pal.color(QPalette::Button).rgb();
        const QRgb highlight = pal.color(QPalette::Light).rgb();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                img.setPixel(x, y, (x % 2) == (y % 2) ? highlight : face);
        Pattern = new QPixmap(QPixmap::fromImage(img));
    }
    return *Pattern;
}

void HLine(QPainter& p, const QColor& c, int x1, int x2, int y)
{
    p.setPen(c);
    p.drawLine(x1, y, x2, y);
}

void VLine(QPainter& p, const QColor& c, int x, int y1, int y2)
{
    p.setPen(c);
    p.drawLine(x, y1, x, y2);
}

// A one-pixel edge: raised has the light side at the top left.
void DrawEdge(QPainter& p, const QRect& r, bool sunken, const QPalette& pal)
{
    const QColor light = pal.color(QPalette::Light);
    const QColor shadow = pal.color(QPalette::Dark);
    const QColor& topLeft = sunken ? shadow : light;
    const QColor& bottomRight = sunken ? light : shadow;
    HLine(p, topLeft, r.left(), r.right(), r.top());
    VLine(p, topLeft, r.left(), r.top(), r.bottom());
    // Drawn last, so the bottom and right colour owns the top-right and bottom-left corner pixels.
    HLine(p, bottomRight, r.left(), r.right(), r.bottom());
    VLine(p, bottomRight, r.right(), r.top(), r.bottom());
}

// A push-button frame of two pixels with the face inside; the rectangle becomes the interior.
void DrawPushFrame(QPainter& p, QRect& r, bool pushed, const QPalette& pal)
{
    const QColor light = pal.color(QPalette::Light);
    const QColor mid = pal.color(QPalette::Midlight);
    const QColor shadow = pal.color(QPalette::Dark);
    const QColor dark = pal.color(QPalette::Shadow);
    if (pushed) {
        p.setPen(dark);
        // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and
        // height, hence the extra -1 at the right and bottom.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(shadow);
        p.drawRect(r.adjusted(1, 1, -2, -2));
    } else {
        HLine(p, light, r.left(), r.right() - 1, r.top());
        VLine(p, light, r.left(), r.top(), r.bottom() - 1);
        HLine(p, dark, r.left(), r.right(), r.bottom());
        VLine(p, dark, r.right(), r.top(), r.bottom());
        HLine(p, mid, r.left() + 1, r.right() - 2, r.top() + 1);
        VLine(p, mid, r.left() + 1, r.top() + 1, r.bottom() - 2);
        HLine(p, shadow, r.left() + 1, r.right() - 1, r.bottom() - 1);
        VLine(p, shadow, r.right() - 1, r.top() + 1, r.bottom() - 1);
    }
    // Callers go on with the shrunken rectangle: 45 x 25 at (0,0) becomes 41 x 21 at (2,2).
    r.adjust(2, 2, -2, -2);
    p.fillRect(r, pal.color(QPalette::Button));
}

} // namespace SpeedListButtonDetail


TSpeedListButton::TSpeedListButton(QWidget* parent) : QWidget(parent)
{
    ++SpeedListButtonDetail::ButtonCount;
    setGeometry(0, 0, 45, 25);
    // A click leaves the keyboard focus where it was, for example in the edit field beside the
    // button.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setAttribute(Qt::WA_Hover, true);
}

TSpeedListButton::~TSpeedListButton()
{
    FGlyph = QPixmap();
    if (--SpeedListButtonDetail::ButtonCount == 0) {
        delete SpeedListButtonDetail::Pattern;
        SpeedListButtonDetail::Pattern = nullptr;
    }
}

int TSpeedListButton::InstanceCount() { return SpeedListButtonDetail::ButtonCount; }
bool TSpeedListButton::PatternAllocated() { return SpeedListButtonDetail::Pattern != nullptr; }

void TSpeedListButton::SetDropDownWidth(int value)
{
    if (value == FDropDownWidth)
        return;
    FDropDownWidth = value;
    update();
}

void TSpeedListButton::SetDropDownArrowColor(const QColor& value)
{
    if (value == FDropDownArrowColor)
        return;
    FDropDownArrowColor = value;
    update();
}

void TSpeedListButton::SetAllowAllUp(bool value)
{
    if (value == FAllowAllUp)
        return;
    FAllowAllUp = value;
    UpdateExclusive();
}

// A button that is down when it joins a group pushes up the member that was down there, and its
// FAllowAllUp is copied to the other members.
void TSpeedListButton::SetGroupIndex(int value)
{
    if (value == FGroupIndex)
        return;
    FGroupIndex = value;
    UpdateExclusive();
}

// Latches or releases a grouped button; without a group the value is forced to false. While
// FAllowAllUp is off, a button that is down refuses to go up here: it is released by
// GroupButtonDown when another member goes down, so the group keeps one button down.
void TSpeedListButton::SetDown(bool value)
{
    if (FGroupIndex == 0)
        value = false;
    if (value == FDown)
        return;
    if (FDown && !FAllowAllUp)
        return;
    FDown = value;
    FState = value ? bsExclusive : bsUp;
    repaint();
    // FDown must already be set, because the siblings read it from this button to decide whether
    // to go up.
    if (value)
        UpdateExclusive();
}

void TSpeedListButton::SetCaption(const QString& value)
{
    if (value == FCaption)
        return;
    FCaption = value;
    UpdateShortcut();
    update();
}

void TSpeedListButton::SetFlat(bool value)
{
    if (value == FFlat)
        return;
    FFlat = value;
    // When flat, paintEvent does not fill the background, so Qt has to paint what lies behind the
    // button first; otherwise the whole rectangle is filled and that step can be spared.
    setAttribute(Qt::WA_OpaquePaintEvent, !value);
    update();
}

void TSpeedListButton::SetFont(const QFont& value)
{
    setFont(value);
    FParentFont = false;
}

void TSpeedListButton::SetParentFont(bool value)
{
    FParentFont = value;
    // A default QFont has no attributes set, so the widget takes its font from its parent again.
    if (value)
        setFont(QFont());
}

void TSpeedListButton::SetGlyph(const QPixmap& value)
{
    FGlyph = value;
    if (!FGlyph.isNull() && !FGlyph.hasAlphaChannel()) {
        // A bitmap without transparency: the colour of its bottom-left pixel is transparent.
        const QImage img = FGlyph.toImage();
        const QColor key = img.pixelColor(0, img.height() - 1);
        FGlyph.setMask(FGlyph.createMaskFromColor(key, Qt::MaskInColor));
    }
    // A strip of square images sets the image count by itself: 64 x 16 gives 4. 80 x 16 would give
    // 5, more than the 4 supported, and counts as one image. A width that is no multiple of the
    // height, such as 24 x 16, leaves FNumGlyphs as it was.
    if (!FGlyph.isNull() && FGlyph.height() > 0 && FGlyph.width() % FGlyph.height() == 0) {
        const int n = FGlyph.width() / FGlyph.height();
        FNumGlyphs = n <= 4 ? n : 1;
    }
    update();
}

void TSpeedListButton::SetNumGlyphs(int value)
{
    value = std::clamp(value, 1, 4);
    if (value == FNumGlyphs)
        return;
    FNumGlyphs = value;
    update();
}

void TSpeedListButton::SetLayout(TButtonLayout value)
{
    if (value == FLayout)
        return;
    FLayout = value;
    update();
}

// -1 asks DrawGlyphAndCaption to work the margin out; smaller values are ignored.
void TSpeedListButton::SetMargin(int value)
{
    if (value == FMargin || value < -1)
        return;
    FMargin = value;
    update();
}

void TSpeedListButton::SetSpacing(int value)
{
    if (value == FSpacing)
        return;
    FSpacing = value;
    update();
}

// The text stays in FHint while hints are off, so switching them on again brings it back.
void TSpeedListButton::SetShowHint(bool value)
{
    FShowHint = value;
    FParentShowHint = false;
    setToolTip(FShowHint ? FHint : QString());
}

void TSpeedListButton::SetHint(const QString& value)
{
    FHint = value;
    setToolTip(FShowHint ? FHint : QString());
}

// Ties the caption's mnemonic to the button: "&Print" gives Alt+P, and a caption without a
// mnemonic leaves no shortcut. The old shortcut is deleted first, so the previous caption's key
// stops working.
void TSpeedListButton::UpdateShortcut()
{
    delete FShortcut;
    FShortcut = nullptr;
    const QKeySequence seq = QKeySequence::mnemonic(FCaption);
    if (seq.isEmpty())
        return;
    FShortcut = new QShortcut(seq, this);
    FShortcut->setContext(Qt::WindowShortcut);
    // Calls Click directly, so the key runs OnClick without changing FDown or drawing the button
    // as pressed.
    QObject::connect(FShortcut, &QShortcut::activated, this, [this] {
        RunGuarded([this] {
            if (isEnabled() && isVisible())
                Click();
        });
    });
}

void TSpeedListButton::Click()
{
    if (OnClick)
        OnClick(this);
}

// Tells the other members of the group about this button's FDown and FAllowAllUp. Only direct
// children of the same parent are asked, so equal group indexes under different parents do not
// affect each other.
void TSpeedListButton::UpdateExclusive()
{
    if (FGroupIndex == 0 || !parentWidget())
        return;
    // The speed buttons among the siblings: the class has no meta-object of its own, so a search
    // by its type would find every widget beside it.
    const auto siblings = parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* w : siblings)
        if (auto* b = dynamic_cast<TSpeedListButton*>(w); b && b != this && b->FGroupIndex == FGroupIndex)
            b->GroupButtonDown(this);
}

// Runs on the sibling, not on the button that changed. It sets the fields directly because SetDown
// would refuse to release a button while FAllowAllUp is off.
void TSpeedListButton::GroupButtonDown(TSpeedListButton* sender)
{
    if (sender->FDown && FDown) {
        FDown = false;
        FState = bsUp;
        update();
    }
    FAllowAllUp = sender->FAllowAllUp;
}

// The menu's top left in screen coordinates, just under the button. A button 25 high at (100,200)
// gives (100,225) when flat and (100,224) otherwise, where the menu covers the last row of the
// frame.
QPoint TSpeedListButton::MenuPosition() const
{
    const QPoint pt = mapToGlobal(QPoint(0, 0));
    return QPoint(pt.x(), pt.y() + height() - (FFlat ? 0 : 1));
}

// ------------------------------------------------------------------ mouse

void TSpeedListButton::LeftPress(const QPoint& pos)
{
    FMenuArea = InDropDownPart(pos);
    if (FMenuArea) {
        // The flag is set before the repaint so that the strip is drawn sunken, and it keeps a
        // second press from opening the menu again while the first is still running. FDragging is
        // not set on this path, so the release does not count as a click.
        if (!FMenuShowing) {
            FMenuShowing = true;
            repaint();
            DropDown();
        }
        return;
    }
    if (!FDown) {
        FState = bsDown;
        repaint();
    }
    FDragging = true;
}

// Shows the menu and returns once it has closed. Without a menu it just clears the flag LeftPress
// set, and neither OnMenuShow nor OnMenuHide is called.
void TSpeedListButton::DropDown()
{
    QPointer<QMenu> menu = FHistoryListMenu;
    if (!menu) {
        FMenuShowing = false;
        return;
    }
    const QPoint at = MenuPosition();
    std::exception_ptr error;
    // Everything between showing and hiding is guarded, so that the button is never left
    // pressed with its menu flagged as shown.
    try {
        if (OnMenuShow)
            OnMenuShow(this);
        // OnMenuShow may fill the menu or even delete it; the QPointer then reads null and nothing
        // is shown.
        if (menu) {
            // The click that closes the menu is not replayed onto the button.
            menu->setAttribute(Qt::WA_NoMouseReplay);
            menu->exec(at);
        }
    } catch (...) {
        // Raised again as it came (a silent abort stays silent) once the button is reset.
        error = std::current_exception();
    }
    // Reached after a normal close and after an exception alike. The button is reset and redrawn
    // before OnMenuHide, so that handler finds it in its final state.
    FDragging = false;
    FState = bsUp;
    FMenuArea = false;
    FMenuShowing = false;
    repaint();
    if (OnMenuHide)
        OnMenuHide(this);
    if (error)
        std::rethrow_exception(error);
}

void TSpeedListButton::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    RunGuarded([&] {
        if (OnMouseDown)
            OnMouseDown(this, event->button(), event->modifiers(), pos.x(), pos.y());
        if (event->button() == Qt::LeftButton && isEnabled())
            LeftPress(pos);
    });
    event->accept();
}

void TSpeedListButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click is a second press; OnDblClick follows only while the button is down.
    mousePressEvent(event);
    if (event->button() == Qt::LeftButton && FDown)
        RunGuarded([this] {
            if (OnDblClick)
                OnDblClick(this);
        });
}

// While dragging, the button looks pressed as long as the pointer is inside and pops up when it
// leaves. One that is latched down keeps its exclusive look in both places. Repainting on a change
// of state alone avoids flicker.
void TSpeedListButton::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    RunGuarded([&] {
        if (OnMouseMove)
            OnMouseMove(this, event->modifiers(), pos.x(), pos.y());
        if (!FDragging)
            return;
        TButtonState next = FDown ? bsExclusive : bsUp;
        if (rect().contains(pos))
            next = FDown ? bsExclusive : bsDown;
        if (next != FState) {
            FState = next;
            repaint();
        }
    });
}

// Ends the drag LeftPress began; a release without one, such as after the menu strip, stops after
// OnMouseUp. The state is settled before Click, so an OnClick handler already sees the new FDown.
void TSpeedListButton::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    RunGuarded([&] {
        if (OnMouseUp)
            OnMouseUp(this, event->button(), event->modifiers(), pos.x(), pos.y());
        if (!FDragging)
            return;
        FDragging = false;
        const bool doClick = pos.x() >= 0 && pos.x() < width() && pos.y() >= 0 && pos.y() <= height();
        if (FGroupIndex == 0) {
            FState = bsUp;
            FMouseInControl = false;
            update();
        } else if (doClick) {
            // SetDown may refuse: pressing the member that is already down, with FAllowAllUp off,
            // leaves it down, yet Click still runs.
            SetDown(!FDown);
            if (FDown)
                repaint();
        } else {
            if (FDown)
                FState = bsExclusive;
            repaint();
        }
        if (doClick)
            Click();
        // Asked again after Click, since the handler may have taken time or opened a window and
        // the pointer may be elsewhere by now.
        if (FFlat && isEnabled())
            FMouseInControl = underMouse();
    });
}

void TSpeedListButton::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (FFlat && !FMouseInControl && isEnabled()) {
        FMouseInControl = true;
        repaint();
    }
}

void TSpeedListButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // During a drag the hot state is kept although the pointer has left; the release works it out
    // anew.
    if (FFlat && FMouseInControl && isEnabled() && !FDragging) {
        FMouseInControl = false;
        update();
    }
}

void TSpeedListButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    // The repaint is needed for more than looks: paintEvent is where FState goes to and from
    // bsDisabled.
    case QEvent::EnabledChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        update();
        break;
    default:
        break;
    }
}

// ------------------------------------------------------------------ painting

QPixmap TSpeedListButton::StateImage(TButtonState state) const
{
    if (FGlyph.isNull())
        return QPixmap();
    // FGlyph is a strip of FNumGlyphs images of equal width, and the state's value is the index of
    // its image.
    const int w = FGlyph.width() / FNumGlyphs;
    int index = int(state);
    // States without an image of their own fall back: pressed needs three images or it shows the
    // first, and exclusive needs four, or it borrows the third of three, else the first.
    if (state == bsDown && FNumGlyphs < 3)
        index = 0;
    if (state == bsExclusive && FNumGlyphs < 4)
        index = FNumGlyphs >= 3 ? 2 : 0;
    if (state == bsDisabled && FNumGlyphs < 2) {
        // A generated disabled image: the glyph's shape in the shadow colour.
        const QPixmap up = FGlyph.copy(0, 0, w, FGlyph.height());
        QImage img = up.toImage().convertToFormat(QImage::Format_ARGB32);
        const QColor shadow = palette().color(QPalette::Dark);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.alpha() > 0) {
                    QColor s = shadow;
                    // Keeping each pixel's alpha preserves soft edges and leaves the transparent
                    // parts clear.
                    s.setAlpha(c.alpha());
                    img.setPixelColor(x, y, s);
                }
            }
        return QPixmap::fromImage(img);
    }
    return FGlyph.copy(index * w, 0, w, FGlyph.height());
}

// Places image and caption along one axis, chosen by FLayout, and centres each across it. A margin
// or spacing of -1 is worked out from the free room. The offset moves both together, which gives
// the pressed look.
void TSpeedListButton::DrawGlyphAndCaption(QPainter& p, const QRect& area, const QPoint& offset, TButtonState state)
{
    const QPixmap image = StateImage(state);
    const QSize glyph = image.isNull() ? QSize(0, 0) : image.size();
    const QFontMetrics fm(font());
    const QSize text = FCaption.isEmpty() ? QSize(0, 0) : fm.size(Qt::TextShowMnemonic, FCaption);
    const QSize client = area.size();
    int margin = FMargin;
    int spacing = FSpacing;
    const bool horizontal = FLayout == blGlyphLeft || FLayout == blGlyphRight;
    QPoint glyphPos, textPos;
    if (horizontal) {
        glyphPos.setY((client.height() - glyph.height() + 1) / 2);
        textPos.setY((client.height() - text.height() + 1) / 2);
    } else {
        glyphPos.setX((client.width() - glyph.width() + 1) / 2);
        textPos.setX((client.width() - text.width() + 1) / 2);
    }
    // With just one of the two there is no gap to keep, and a spacing of -1 no longer counts as
    // automatic, so an automatic margin centres what is there.
    if (text.width() == 0 || glyph.width() == 0)
        spacing = 0;
    const int axis = horizontal ? client.width() : client.height();
    const int glyphAxis = horizontal ? glyph.width() : glyph.height();
    const int textAxis = horizontal ? text.width() : text.height();
    // Take 100 pixels, an image of 16 and a text of 40. With both automatic, margin and spacing
    // are (100 - 56) / 3 = 14, the image starting at 14 and the text at 44. With a spacing of 4
    // the margin is (100 - 60 + 1) / 2 = 20. With a margin of 10 the spacing is (100 - 26 - 40) /
    // 2 = 17, which leaves 17 after the text.
    if (margin == -1) {
        if (spacing == -1) {
            margin = (axis - (glyphAxis + textAxis)) / 3;
            spacing = margin;
        } else {
            margin = (axis - (glyphAxis + spacing + textAxis) + 1) / 2;
        }
    } else if (spacing == -1) {
        spacing = (axis - (margin + glyphAxis) - textAxis) / 2;
    }
    switch (FLayout) {
    case blGlyphLeft:
        glyphPos.setX(margin);
        textPos.setX(glyphPos.x() + glyph.width() + spacing);
        break;
    case blGlyphRight:
        glyphPos.setX(client.width() - margin - glyph.width());
        textPos.setX(glyphPos.x() - spacing - text.width());
        break;
    case blGlyphTop:
        glyphPos.setY(margin);
        textPos.setY(glyphPos.y() + glyph.height() + spacing);
        break;
    case blGlyphBottom:
        glyphPos.setY(client.height() - margin - glyph.height());
        textPos.setY(glyphPos.y() - spacing - text.height());
        break;
    }
    const QPoint origin = area.topLeft() + offset;
    if (!image.isNull())
        p.drawPixmap(origin + glyphPos, image);
    if (!FCaption.isEmpty()) {
        const QRect textRect(origin + textPos, text);
        // The light copy one pixel down and right, under the dark text, gives an etched look.
        if (state == bsDisabled) {
            p.setPen(palette().color(QPalette::Light));
            p.drawText(textRect.translated(1, 1), Qt::TextShowMnemonic | Qt::AlignCenter, FCaption);
            p.setPen(palette().color(QPalette::Dark));
        } else {
            p.setPen(palette().color(QPalette::ButtonText));
        }
        p.drawText(textRect, Qt::TextShowMnemonic | Qt::AlignCenter, FCaption);
    }
}

// Brings FState in line with the enabled state first, then draws the frame, the pattern, the image
// with the caption, and the arrow. Disabling overwrites FState, so after enabling it is rebuilt
// from FDown: a latched group button comes back as exclusive, others as up.
void TSpeedListButton::paintEvent(QPaintEvent*)
{
    if (!isEnabled()) {
        FState = bsDisabled;
        FDragging = false;
        FWasDisabled = true;
    } else if (FState == bsDisabled || FWasDisabled) {
        FWasDisabled = false;
        if (FState == bsDisabled)
            FState = FDown && FGroupIndex != 0 ? bsExclusive : bsUp;
    }

    QPainter p(this);
    const QPalette& pal = palette();
    const int w = width();
    const int h = height();
    const bool pressed = FState == bsDown || FState == bsExclusive;
    QRect paintRect = rect();
    QRect dropRect(w - FDropDownWidth, 0, FDropDownWidth, h);
    const int s = w - FDropDownWidth;
    auto separator = [&](bool down) {
        if (down) {
            SpeedListButtonDetail::VLine(p, pal.color(QPalette::Light), s + 1, 2, h - 3);
            SpeedListButtonDetail::VLine(p, pal.color(QPalette::Dark), s, 2, h - 3);
        } else {
            SpeedListButtonDetail::VLine(p, pal.color(QPalette::Light), s, 1, h - 2);
            SpeedListButtonDetail::VLine(p, pal.color(QPalette::Dark), s - 1, 1, h - 2);
        }
    };

    if (FFlat) {
        const bool frame = pressed || (FMouseInControl && isEnabled());
        if (frame) {
            // Three looks, here and in the branch that is not flat: the main part in use draws one
            // frame around the whole button, an open menu draws the button raised with the strip
            // sunken, and otherwise both are raised.
            if (!FMenuArea) {
                SpeedListButtonDetail::DrawEdge(p, paintRect, pressed, pal);
                separator(pressed);
            } else if (FMenuShowing) {
                SpeedListButtonDetail::DrawEdge(p, paintRect, false, pal);
                SpeedListButtonDetail::DrawEdge(p, dropRect, true, pal);
            } else {
                SpeedListButtonDetail::DrawEdge(p, paintRect, false, pal);
                SpeedListButtonDetail::DrawEdge(p, dropRect, false, pal);
                separator(false);
            }
        }
        // DrawEdge leaves its rectangle alone, so the one-pixel edge is taken off here, whether
        // drawn or not; that keeps the contents from jumping when the edge appears. DrawPushFrame
        // shrinks the rectangle itself.
        paintRect.adjust(1, 1, -1, -1);
    } else {
        p.fillRect(rect(), pal.color(QPalette::Button));
        if (!FMenuArea) {
            SpeedListButtonDetail::DrawPushFrame(p, paintRect, pressed, pal);
            separator(pressed);
        } else if (FMenuShowing) {
            SpeedListButtonDetail::DrawPushFrame(p, paintRect, false, pal);
            SpeedListButtonDetail::DrawPushFrame(p, dropRect, true, pal);
        } else {
            SpeedListButtonDetail::DrawPushFrame(p, paintRect, false, pal);
            SpeedListButtonDetail::DrawPushFrame(p, dropRect, false, pal);
            separator(false);
        }
    }

    QPoint offset(0, 0);
    if (pressed && !FMenuArea) {
        // The pattern marks a latched button; a flat one under the pointer goes without it.
        if (FState == bsExclusive && (!FFlat || !FMouseInControl))
            p.fillRect(paintRect, QBrush(SpeedListButtonDetail::EnsurePattern(pal)));
        offset = QPoint(1, 1);
    }

    QRect layoutArea = paintRect;
    // Image and caption share the main part alone, so they are centred left of the strip.
    layoutArea.setRight(layoutArea.right() - FDropDownWidth);
    DrawGlyphAndCaption(p, layoutArea, offset, FState);

    // The arrow: rows of 6, 4 and 2 pixels.
    int x = w - FDropDownWidth + (FDropDownWidth + 5) / 2 - 6;
    // With a strip 15 wide on a 45 x 25 button, x is 30 + 10 - 6 = 34 and y is 12: the rows run
    // from 34 to 39, 35 to 38 and 36 to 37.
    int y = h / 2;
    // The arrow moves a pixel with an open menu or a pressed main part, but not for a button that
    // is merely latched.
    if ((FMenuArea && FMenuShowing) || (FState == bsDown && !FMenuArea)) {
        ++x;
        ++y;
    }
    p.setPen(FDropDownArrowColor);
    p.drawLine(x, y, x + 5, y);
    p.drawLine(x + 1, y + 1, x + 4, y + 1);
    p.drawLine(x + 2, y + 2, x + 3, y + 2);
}
