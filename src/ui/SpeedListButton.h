#pragma once
// A tool-bar speed button with a split drop-down part at its right edge: a press of the
// drop-down part pops up a menu under the button instead of clicking it. The main part
// behaves as a speed button (up, down, exclusive in a group, flat hot tracking, glyph images
// per state, caption with an accelerator).

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>
#include <functional>

class QMenu;
class QShortcut;

enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TSpeedListButton : public QWidget {
public:
    explicit TSpeedListButton(QWidget* parent = nullptr);
    ~TSpeedListButton() override;

    // The drop-down part: the rightmost DropDownWidth pixels.
    int DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(int value);
    QColor DropDownArrowColor() const { return FDropDownArrowColor; }
    void SetDropDownArrowColor(const QColor& value);
    // The menu of the drop-down part; forgotten when the menu goes.
    QMenu* HistoryListMenu() const { return FHistoryListMenu; }
    void SetHistoryListMenu(QMenu* menu) { FHistoryListMenu = menu; }

    // Speed-button properties.
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value);
    bool Down() const { return FDown; }
    void SetDown(bool value);
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& value);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool value) { setEnabled(value); }
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    QFont Font() const { return font(); }
    void SetFont(const QFont& value);
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);
    // The glyph: NumGlyphs images side by side (up, disabled, down, exclusive).
    const QPixmap& Glyph() const { return FGlyph; }
    void SetGlyph(const QPixmap& value);
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    int Margin() const { return FMargin; }
    void SetMargin(int value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value) { FParentShowHint = value; }
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& value);
    bool Visible() const { return isVisible(); }
    void SetVisible(bool value) { setVisible(value); }

    // State seen by the painting and by tests.
    TButtonState State() const { return FState; }
    bool MenuArea() const { return FMenuArea; }
    bool MenuShowing() const { return FMenuShowing; }
    bool MouseInControl() const { return FMouseInControl; }
    // A point in the drop-down part.
    bool InDropDownPart(const QPoint& p) const { return p.x() > width() - FDropDownWidth; }
    // Where the menu opens (screen coordinates).
    QPoint MenuPosition() const;
    // How many buttons exist (they share the pattern bitmap of the exclusive state).
    static int InstanceCount();
    static bool PatternAllocated();

    // Raises OnClick.
    void Click();

    std::function<void(QObject* sender)> OnClick;
    std::function<void(QObject* sender)> OnDblClick;
    std::function<void(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)> OnMouseDown;
    std::function<void(QObject* sender, Qt::KeyboardModifiers shift, int x, int y)> OnMouseMove;
    std::function<void(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)> OnMouseUp;
    std::function<void(QObject* sender)> OnMenuShow;
    std::function<void(QObject* sender)> OnMenuHide;

protected:
    // Shows the menu under the button and waits until it closes.
    void DropDown();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void LeftPress(const QPoint& pos);
    void UpdateExclusive();
    void GroupButtonDown(TSpeedListButton* sender);
    void UpdateShortcut();
    QPixmap StateImage(TButtonState state) const;
    void DrawGlyphAndCaption(class QPainter& p, const QRect& area, const QPoint& offset, TButtonState state);

    int FDropDownWidth = 15;
    QColor FDropDownArrowColor = QColor(0, 0, 0);
    QPointer<QMenu> FHistoryListMenu;
    bool FAllowAllUp = false;
    int FGroupIndex = 0;
    bool FDown = false;
    QString FCaption;
    bool FFlat = false;
    bool FParentFont = true;
    QPixmap FGlyph;
    int FNumGlyphs = 1;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    bool FShowHint = false;
    bool FParentShowHint = true;
    QString FHint;

    TButtonState FState = bsUp;
    bool FDragging = false;
    bool FMouseInControl = false;
    bool FMenuArea = false;
    bool FMenuShowing = false;
    bool FWasDisabled = false;
    QShortcut* FShortcut = nullptr;
};
