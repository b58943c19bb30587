#pragma once
// The data-aware grid: a table view over a data source whose current row follows the dataset's
// cursor, with a collection of columns (field, title, width, visibility, read-only, pick list,
// button style, alignment, colours, font), an indicator column, a title row, cell drawing through
// overridable steps with a canvas-like painter, the classic keyboard rules and one in-place
// editor that descendants replace through CreateEditor().
//
// Coordinates: "grid columns" and "grid rows" count the fixed cells, as the classic grid does:
// grid column 0 is the indicator while it is shown, grid row 0 the title row while titles are
// shown. A data column's grid column is its index in Columns() plus IndicatorOffset(); a record's
// grid row is its model row plus TitleOffset(). Points are in the grid widget's own coordinates.

#include "data/DataSource.h"
#include "vcl/Graphics.h"
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPixmap>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TDBGrid;
class TDBGridColumns;
class TInplaceEdit;
class QMenu;

// ---- colours: $00BBGGRR plain, $FF000000 + index for a system colour
namespace gridcolors {
inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clGray = 0x00808080;
inline constexpr TColor clAqua = 0x00FFFF00;
inline constexpr TColor clWindow = 0xFF000005;
inline constexpr TColor clWindowText = 0xFF000008;
inline constexpr TColor clHighlight = 0xFF00000D;
inline constexpr TColor clHighlightText = 0xFF00000E;
inline constexpr TColor clBtnFace = 0xFF00000F;
} // namespace gridcolors

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
// The base grid's button kinds (the program's grid has its own, wider set).
enum class TColumnButtonStyle { cbsAuto, cbsEllipsis, cbsNone };

// Grid options (flags).
enum TDBGridOption : unsigned {
    dgEditing = 1u << 0, dgAlwaysShowEditor = 1u << 1, dgTitles = 1u << 2, dgIndicator = 1u << 3,
    dgColumnResize = 1u << 4, dgColLines = 1u << 5, dgRowLines = 1u << 6, dgTabs = 1u << 7,
    dgRowSelect = 1u << 8, dgAlwaysShowSelection = 1u << 9, dgConfirmDelete = 1u << 10,
    dgCancelOnExit = 1u << 11, dgTitleClick = 1u << 12,
};
using TDBGridOptions = unsigned;
constexpr TDBGridOptions DefaultDBGridOptions = dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines |
                                                dgRowLines | dgTabs | dgConfirmDelete | dgCancelOnExit | dgTitleClick;

// State of a cell being drawn (flags).
enum TGridDrawStateFlag : unsigned { gdSelected = 1u << 0, gdFocused = 1u << 1, gdFixed = 1u << 2 };
using TGridDrawState = unsigned;

struct TGridCoord {
    int X = -1; // grid column
    int Y = -1; // grid row
    bool operator==(const TGridCoord& o) const { return X == o.X && Y == o.Y; }
    bool operator!=(const TGridCoord& o) const { return !(*this == o); }
};

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
using TShiftState = Qt::KeyboardModifiers;

// A canvas in the classic manner over the painter of the cell being drawn: a brush, a pen and a
// font that persist between cells (what one cell's drawing leaves is what the next one sees).
class TGridCanvas {
public:
    struct TBrush {
        TColor Color = gridcolors::clWindow;
        bool Clear = false; // transparent: text is drawn without filling its background
    };
    struct TPen {
        TColor Color = gridcolors::clBlack;
        int Width = 1;
    };
    TBrush Brush;
    TPen Pen;
    QFont Font;
    TColor FontColor = gridcolors::clWindowText;

    // The painter in use; nullptr outside drawing.
    QPainter* Painter() const { return FPainter; }
    bool RightToLeft() const { return FRightToLeft; }

    void FillRect(const QRect& r);
    // Draws the text at (x, y) (its top-left corner), clipped to the rectangle; the brush
    // fills the rectangle first unless it is clear.
    void TextRect(const QRect& r, int x, int y, const QString& text);
    void TextOut(int x, int y, const QString& text);
    // A filled polygon: outline in the pen's colour, inside in the brush's colour.
    void Polygon(const std::vector<QPoint>& points);
    void MoveTo(int x, int y) { FPenPos = QPoint(x, y); }
    void LineTo(int x, int y);
    void Draw(int x, int y, const QPixmap& pixmap);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;

    // The grid attaches the painter around each cell.
    void Attach(QPainter* painter, bool rightToLeft);
    void Detach() { FPainter = nullptr; }

private:
    QPainter* FPainter = nullptr;
    bool FRightToLeft = false;
    QPoint FPenPos;
};

// The title of a column. Its colour, font and font colour follow the grid's FixedColor,
// TitleFont and TitleFontColor until the column sets its own.
class TColumnTitle {
public:
    explicit TColumnTitle(class TColumn* column) : FColumn(column) {}
    // The caption set, or the field's display label, or the field name.
    QString Caption() const;
    void SetCaption(const QString& v);
    bool CaptionAssigned() const { return FCaptionAssigned; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment v);
    QFont Font() const;
    void SetFont(const QFont& v);
    TColor Color() const;
    void SetColor(TColor v);
    TColor FontColor() const;
    void SetFontColor(TColor v);
    // True when the column set a value of its own (it then wins over the grid's).
    bool FontAssigned() const { return FFontAssigned; }
    bool ColorAssigned() const { return FColorAssigned; }
    bool FontColorAssigned() const { return FFontColorAssigned; }
    // Back to following the grid.
    void RestoreDefaults();
    void Assign(const TColumnTitle& source);

private:
    TColumn* FColumn;
    QString FCaption;
    bool FCaptionAssigned = false;
    TAlignment FAlignment = TAlignment::taLeftJustify;
    QFont FFont;
    bool FFontAssigned = false;
    TColor FColor = gridcolors::clBtnFace;
    TColor FFontColor = gridcolors::clWindowText;
    bool FColorAssigned = false;
    bool FFontColorAssigned = false;
};

// One column of the grid.
class TColumn {
public:
    explicit TColumn(TDBGridColumns* collection);
    virtual ~TColumn();
    TColumn(const TColumn&) = delete;
    TColumn& operator=(const TColumn&) = delete;

    TDBGridColumns* Collection() const { return FCollection; }
    TDBGrid* Grid() const;
    // Position in the collection.
    int Index() const;
    // Moves the column to another position in the collection.
    void SetIndex(int v);

    const QString& FieldName() const { return FFieldName; }
    void SetFieldName(const QString& v);
    // The dataset's field of that name, nullptr without one.
    TField* Field() const;
    TColumnTitle& Title() { return FTitle; }
    const TColumnTitle& Title() const { return FTitle; }

    // Width in pixels: the set width, else from the field's display width, at least the title's.
    int Width() const;
    void SetWidth(int v);
    bool Visible() const { return FVisible; }
    void SetVisible(bool v);
    // Read-only: the value set, else the field's or the grid's.
    bool ReadOnly() const;
    void SetReadOnly(bool v);
    // True when a read-only value was set on the column itself.
    bool ReadOnlyAssigned() const { return FReadOnlyAssigned; }
    const QStringList& PickList() const { return FPickList; }
    QStringList& PickList() { return FPickList; }
    void SetPickList(const QStringList& v) { FPickList = v; }
    int DropDownRows() const { return FDropDownRows; }
    void SetDropDownRows(int v) { FDropDownRows = v; }
    TColumnButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TColumnButtonStyle v) { FButtonStyle = v; }
    // Alignment: the value set, else right for numbers and left for the rest.
    TAlignment Alignment() const;
    void SetAlignment(TAlignment v);
    TColor Color() const { return FColor; }
    void SetColor(TColor v);
    QFont Font() const;
    void SetFont(const QFont& v);
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor v);
    // Input-method mode and name (kept for the editor).
    int ImeMode() const { return FImeMode; }
    void SetImeMode(int v) { FImeMode = v; }
    const QString& ImeName() const { return FImeName; }
    void SetImeName(const QString& v) { FImeName = v; }

    virtual void Assign(const TColumn& source);

protected:
    void Changed();

private:
    friend class TColumnTitle;
    friend class TDBGridColumns;
    friend class TDBGrid;
    // A new title shows whole: a width set too narrow for it (a title in another language is
    // often longer) grows to it, a width from the field follows it.
    void TitleChanged();
    TDBGridColumns* FCollection;
    QString FFieldName;
    TColumnTitle FTitle;
    int FWidth = -1;
    bool FVisible = true;
    bool FReadOnly = false;
    bool FReadOnlyAssigned = false;
    QStringList FPickList;
    int FDropDownRows = 7;
    TColumnButtonStyle FButtonStyle = TColumnButtonStyle::cbsAuto;
    TAlignment FAlignment = TAlignment::taLeftJustify;
    bool FAlignmentAssigned = false;
    TColor FColor = gridcolors::clWindow;
    QFont FFont;
    bool FFontAssigned = false;
    TColor FFontColor = gridcolors::clWindowText;
    int FImeMode = 0;
    QString FImeName;
};

// The columns of a grid. Default columns are made from the dataset's visible fields while no
// column was added by code; adding one makes the set customised.
class TDBGridColumns {
public:
    enum class TColumnsState { csDefault, csCustomized };
    explicit TDBGridColumns(TDBGrid* grid) : FGrid(grid) {}
    TDBGridColumns(const TDBGridColumns&) = delete;
    TDBGridColumns& operator=(const TDBGridColumns&) = delete;

    TDBGrid* Grid() const { return FGrid; }
    int Count() const { return int(FItems.size()); }
    TColumn* Items(int index) const { return FItems.at(size_t(index)).get(); }
    TColumn* operator[](int index) const { return Items(index); }
    // A new column of the grid's column class (CreateColumn), at the end.
    TColumn* Add();
    void Clear();
    void Delete(int index);
    void Move(int from, int to);
    int IndexOf(const TColumn* column) const;
    TColumnsState State() const { return FState; }
    void SetState(TColumnsState v);
    // Rebuilds default columns from the dataset's visible fields (only in the default state).
    void RebuildDefault();

private:
    friend class TColumn;
    friend class TDBGrid;
    TDBGrid* FGrid;
    std::vector<std::unique_ptr<TColumn>> FItems;
    TColumnsState FState = TColumnsState::csDefault;
    bool FBuildingDefault = false;
};

// The single-line cell editor. The grid creates one through CreateEditor(), shows it over the
// current cell and hides it when editing ends. An optional button sits at the right edge; a
// click on it (or Ctrl+Enter) raises the grid's edit-button event in the base editor, and
// descendants give it other meanings (drop-downs through DropDown/CloseUp).
class TInplaceEdit : public QLineEdit {
public:
    explicit TInplaceEdit(TDBGrid* grid);
    ~TInplaceEdit() override;

    TDBGrid* Grid() const { return FGrid; }
    // Called whenever the editor is bound to a cell: loads the cell's edit text, the column's
    // font and read-only state, and chooses the button.
    virtual void UpdateContents();
    // Drop-down hook: opens the editor's list (nothing in the base editor).
    virtual void DropDown() {}
    // Closes the list, taking its value when accepting (nothing in the base editor).
    virtual void CloseUp(bool accept) { (void)accept; }
    virtual bool ListVisible() const { return false; }
    // Whether Alt+Down and Alt+Up open the list (some lists open only by the button).
    virtual bool DropsDownFromKeyboard() const { return true; }

    bool ButtonVisible() const { return FButtonVisible; }
    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int v);
    // The button's rectangle in the editor's coordinates (empty without a button).
    QRect ButtonRect() const;
    bool ButtonPressed() const { return FPressed; }

    // Raised for every character before the editor takes it; setting the key to QChar()
    // drops it, another character replaces it.
    std::function<void(TInplaceEdit* sender, QChar& key)> OnKeyPress;
    // Raised when the user changed the text.
    std::function<void(TInplaceEdit* sender)> OnChange;

    // Places the editor over a rectangle of the grid's viewport and shows it.
    void Move(const QRect& cellRect);
    // Sets the text the way the grid loads it (no change notification).
    void SetEditText(const QString& text);
    // Text arriving in one go (several characters of one key, an input method's commit, a
    // paste) is typed: character by character through KeyPress, each one taken inserted at the
    // caret with the change notification, exactly as if the clerk had typed them. Control
    // characters (line breaks, tabs of pasted text) are left out. A refusal with a message
    // stops there: what was taken before it stays, the rest is dropped, the error is raised.
    void TypeText(const QString& text);
    // Pastes the clipboard (or the mouse selection) as typed text.
    void PasteAsTyped(bool selection = false);
    // The editor's context menu: the line edit's own, whose Paste types the clipboard.
    QMenu* CreateContextMenu();

protected:
    void SetButtonVisible(bool v);
    void SetPressed(bool v);
    // Key handling: true when the key was consumed. The base forwards the grid's navigation
    // keys to the grid, drops down on Alt+Down and raises the edit button on Ctrl+Enter.
    virtual bool KeyDown(int key, TShiftState shift);
    // A character typed into the editor: the grid's key handling first (its KeyPress and
    // OnKeyPress, where a window keeps the rules of its columns), then the editor's own part.
    // Every character goes this way, not only the one that opened the editor; while the
    // editor's list is dropped down, the characters are the list's alone.
    virtual void KeyPress(QChar& key);
    // The editor's own part of a character: OnKeyPress, then the grid's modify rule. The grid
    // calls it alone for the character that opens the editor, whose grid part has run already.
    void EditKeyPress(QChar& key);
    // Draws the button; the base draws a push button with three dots.
    virtual void PaintButton(QPainter& painter, const QRect& r, bool pressed);
    // Mouse on the button (editor coordinates).
    virtual void ButtonMouseDown(TMouseButton button, TShiftState shift, const QPoint& pos);
    virtual void ButtonMouseMove(TShiftState shift, const QPoint& pos);
    virtual void ButtonMouseUp(TMouseButton button, TShiftState shift, const QPoint& pos);
    // Raises the grid's edit-button event.
    void DoEditButtonClick();
    // Keeps the text clear of the button.
    void UpdateTextMargins();

    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool event(QEvent* e) override;

    bool FTracking = false;

private:
    friend class TDBGrid;
    TDBGrid* FGrid;
    bool FButtonVisible = false;
    bool FPressed = false;
    int FButtonWidth;
    bool FLoading = false;
};

// A control the focus may move to from a grid without the row being typed there checked and
// posted: a form's Cancel button, which asks what becomes of the typed rows itself. Set the
// property to true on the control.
inline constexpr const char* LeavesRowUncheckedProperty = "LeavesRowUnchecked";

class TDBGrid : public QTableView {
    Q_OBJECT
    // Also reachable by name (setProperty("FixedColor", ...)), as forms colour their grids.
    Q_PROPERTY(uint FixedColor READ FixedColor WRITE SetFixedColor)
    Q_PROPERTY(uint TitleFontColor READ TitleFontColor WRITE SetTitleFontColor)
public:
    explicit TDBGrid(QWidget* parent = nullptr);
    ~TDBGrid() override;

    // ---- data
    TDataSource* DataSource() const { return FLink.DataSource(); }
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const { return FLink.DataSet(); }
    TDataLink& DataLink() { return FLink; }
    const TDataLink& DataLink() const { return FLink; }

    // ---- columns
    TDBGridColumns& Columns() { return *FColumns; }
    const TDBGridColumns& Columns() const { return *FColumns; }
    // Index of the selected column in Columns(), -1 when there is none.
    int SelectedIndex() const { return FSelectedIndex; }
    void SetSelectedIndex(int v);
    TColumn* SelectedColumn() const;
    TField* SelectedField() const;
    void SetSelectedField(TField* field);
    int FieldCount() const { return Columns().Count(); }

    // ---- options and look
    TDBGridOptions Options() const { return FOptions; }
    void SetOptions(TDBGridOptions v);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool v);
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool v) { FDefaultDrawing = v; }
    // Grid lines between fixed cells (the title row and the indicator).
    bool FixedVertLine() const { return FFixedVertLine; }
    bool FixedHorzLine() const { return FFixedHorzLine; }
    void SetFixedLines(bool vertical, bool horizontal);
    int DefaultRowHeight() const;
    int DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int v) { FDefaultColWidth = v; }
    // Colour of the fixed cells (titles and indicator); column titles without a colour of
    // their own take it, also those added later.
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor v);
    // Font of the titles: the grid's font until one is set; column titles without a font of
    // their own take it.
    QFont TitleFont() const;
    void SetTitleFont(const QFont& v);
    bool TitleFontAssigned() const { return FTitleFontAssigned; }
    // Follow the grid's font again.
    void RestoreTitleFont();
    // Text colour of the titles (the colour of the title font).
    TColor TitleFontColor() const { return FTitleFontColor; }
    void SetTitleFontColor(TColor v);
    // Indicator marks: 0 arrow (current record), 1 edit, 2 insert.
    const QPixmap& IndicatorImage(int index) const;
    TGridCanvas& Canvas() { return FCanvas; }
    // Whether the pointer is over a title (for title clicks).
    bool TitleVisible() const { return (FOptions & dgTitles) != 0; }
    bool IndicatorVisible() const { return (FOptions & dgIndicator) != 0; }
    int IndicatorOffset() const { return IndicatorVisible() ? 1 : 0; }
    int TitleOffset() const { return TitleVisible() ? 1 : 0; }
    // Design mode (never in the running program; kept for the drawing rules).
    bool DesignMode() const { return false; }
    // Whether the grid may take the focus when a wheel turn or a click asks for it.
    bool AcquireFocus() const { return FAcquireFocus; }
    void SetAcquireFocus(bool v) { FAcquireFocus = v; }

    // ---- geometry in grid coordinates
    int ColCount() const { return Columns().Count() + IndicatorOffset(); }
    int RowCount() const;
    // Current cell.
    int Col() const { return FSelectedIndex < 0 ? -1 : FSelectedIndex + IndicatorOffset(); }
    int Row() const;
    // The cell under a point of the grid widget; (-1, -1) parts where nothing is.
    TGridCoord MouseCoord(int x, int y) const;
    // A cell's rectangle in the grid widget's coordinates (empty when not shown).
    QRect CellRect(int col, int row) const;
    int ColWidths(int col) const;
    int VisibleRowCount() const;
    // Whether the point (grid widget coordinates) lies on a title's resize border.
    virtual bool IsColumnBorder(const QPoint& pos) const;
    void InvalidateCell(int col, int row);
    void InvalidateGrid();
    void InvalidateTitles();

    // ---- layout
    void BeginLayout();
    void EndLayout();
    // Takes the layout lock when no layout is in progress; EndLayout releases it.
    bool AcquireLayoutLock();
    bool LayoutLocked() const { return FLayoutLock > 0; }
    // Brings the view in line with the columns (widths, order, visibility) and the dataset.
    virtual void LayoutChanged();

    // ---- editing
    TInplaceEdit* InplaceEditor() const { return FEditor; }
    bool EditorMode() const { return FEditor && FEditor->isVisible(); }
    void SetEditorMode(bool v);
    void ShowEditor();
    void HideEditor();
    // The dataset is editing or inserting the current row.
    bool RowBeingEdited() const;
    // Shows the editor (when it is not open yet) with a first typed character.
    void ShowEditorChar(QChar ch);
    // The cell's text for the editor, and the text typed for it.
    virtual QString GetEditText(int col, int row) const;
    virtual void SetEditText(int col, int row, const QString& value);
    // Writes the editor's text to the field when it was changed.
    void UpdateData();
    // Whether the current cell can be modified (dataset, field, column, options).
    bool CanEditModify();

    // ---- events
    std::function<void(TColumn* column)> OnTitleClick;
    std::function<void(TColumn* column)> OnCellClick;
    std::function<void(TDBGrid* sender, const QRect& rect, int dataCol, TColumn* column, TGridDrawState state)>
        OnDrawColumnCell;
    std::function<void(TDBGrid* sender, const QRect& rect, TField* field, TGridDrawState state)> OnDrawDataCell;
    std::function<void(TDBGrid* sender)> OnColEnter;
    std::function<void(TDBGrid* sender)> OnColExit;
    std::function<void(TDBGrid* sender, int from, int to)> OnColumnMoved;
    std::function<void(TDBGrid* sender)> OnEditButtonClick;
    std::function<void(TDBGrid* sender)> OnDblClick;
    std::function<void(TDBGrid* sender, int& key, TShiftState shift)> OnKeyDown;
    std::function<void(TDBGrid* sender, QChar& key)> OnKeyPress;
    // Asked before the editor shows; clear allow to keep it hidden.
    std::function<void(TDBGrid* sender, TField* field, bool& allow)> OnShowEditor;
    std::function<void(TDBGrid* sender, TShiftState shift, const QPoint& pos, bool& handled)> OnMouseWheelDown;
    std::function<void(TDBGrid* sender, TShiftState shift, const QPoint& pos, bool& handled)> OnMouseWheelUp;

    // The edit-button step (raises OnEditButtonClick).
    virtual void EditButtonClick();

protected:
    // ---- steps descendants override
    // Makes the column objects (the collection's item class).
    virtual std::unique_ptr<TColumn> CreateColumn();
    // Makes the in-place editor.
    virtual TInplaceEdit* CreateEditor();
    // Every cell: title cells, indicator cells and data cells.
    virtual void DrawCell(int col, int row, const QRect& rect, TGridDrawState state);
    // A data cell after the default drawing: raises OnDrawColumnCell / OnDrawDataCell.
    virtual void DrawColumnCell(const QRect& rect, int dataCol, TColumn* column, TGridDrawState state);
    // Default drawing of a data cell: brush fill and the field's display text.
    void DefaultDrawColumnCell(const QRect& rect, int dataCol, TColumn* column, TGridDrawState state);
    void DefaultDrawDataCell(const QRect& rect, TField* field, TGridDrawState state);
    // Fills the rectangle and writes the text with the alignment, 2 pixels in from the edges.
    void WriteCellText(const QRect& rect, const QString& text, TAlignment alignment);
    // Default drawing of title and indicator cells.
    void DefaultDrawFixedCell(int col, int row, const QRect& rect, TGridDrawState state);
    // The title click step (raises OnTitleClick).
    virtual void TitleClick(TColumn* column);
    virtual void CellClick(TColumn* column);
    virtual void ColEnter();
    virtual void ColExit();
    // A column was moved by the user (collection indexes).
    virtual void ColumnMoved(int from, int to);
    // The user starts dragging a title; false refuses the drag.
    virtual bool BeginColumnDrag(int origin, int destination, const QPoint& pos);
    // After the user resized a column: the general bookkeeping, then the columns take the
    // widths shown.
    virtual void ColWidthsChanged();
    // General part of the width bookkeeping (the editor follows its cell).
    void GridColWidthsChanged();
    // Whether the editor may show now (options, dataset, OnShowEditor).
    virtual bool CanEditShow();
    // Editor text changed by the user.
    virtual void EditChanged();
    // The editor was just shown over the current cell (its text all selected).
    virtual void EditorShown() {}
    // Keys and characters reaching the grid (also those the editor passes on). KeyPress
    // raises OnKeyPress for every character typed on the grid or into its editor; a character
    // typed on the grid then opens the editor with it.
    virtual void KeyDown(int& key, TShiftState shift);
    virtual void KeyPress(QChar& key);
    // Several characters reaching the grid at once (one key event, an input method's commit):
    // each through KeyPress; once one of them opened the editor the rest is typed into it.
    void TypeText(const QString& text);
    // The second half of the character KeyPress is handling, when it has two.
    QString FSurrogateTail;
    // The character being handled was typed into the open editor (not on the grid itself).
    bool KeyFromEditor() const { return FKeyFromEditor; }
    // Mouse in grid coordinates.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseEnter();
    virtual void MouseLeave();
    // The wheel: the event, then wheel down or up. True when handled.
    virtual bool DoMouseWheel(TShiftState shift, int delta, const QPoint& pos);
    virtual bool DoMouseWheelDown(TShiftState shift, const QPoint& pos);
    virtual bool DoMouseWheelUp(TShiftState shift, const QPoint& pos);
    // Before every paint of the grid.
    virtual void Paint();
    // The dataset's record number (1-based) of the row being drawn; 0 for a row being
    // inserted. Valid inside DrawCell/DrawColumnCell.
    int DrawRecNo() const { return FDrawRecNo; }
    // The grid row being drawn is the current record.
    bool DrawingCurrentRow() const { return FDrawCurrent; }
    // The record state mark of a grid row's indicator cell: -1 none, else an IndicatorImage index.
    int IndicatorMark(int row) const;
    // Runs the action with the given grid row's record as the current one for its fields.
    void WithDrawRow(int row, const std::function<void()>& action);

    // ---- Qt plumbing
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool event(QEvent* e) override;

private:
    friend class TDBGridColumns;
    friend class TColumn;
    friend class TInplaceEdit;
    friend class TDBGridDetail;
    class TGridLink : public TDataLink {
    public:
        explicit TGridLink(TDBGrid* g) : FGrid(g) {}
    protected:
        void RecordChanged(TField* field) override;
        void DataSetChanged() override;
        void DataSetScrolled(int distance) override;
        void EditingChanged() override;
        void ActiveChanged() override;
        void LayoutChanged() override;
        void UpdateData() override;
    private:
        TDBGrid* FGrid;
    };
    class TGridModel;
    class THeader;
    class TDelegate;

    void PaintCell(QPainter* painter, int col, int row, const QRect& rect, TGridDrawState state);
    void ColumnsChanged();
    void SyncCurrent();
    void MoveToModelRow(int row);
    void PlaceEditor();
    // Puts the editor on the current cell; false when there is no cell to stand on.
    bool MoveEditorToCell();
    // Hides the cell editor, the focus going back to the grid when the editor held it.
    void HideEditorWidget();
    void LinkActiveChanged();
    void DataChanged();
    void ApplyColumnsToView();
    void HandleSectionMoved(int logical, int oldVisual, int newVisual);
    void HandleSectionResized(int logical, int oldSize, int newSize);
    void DispatchMouse(QObject* watched, QEvent* e);
    int ModelRowOfRecord() const;
    int SourceRow(int modelRow) const;
    void MoveCol(int dataCol, int direction);
    void InsertRecord(bool append);
    void DeleteRecord();
    void CancelEdit();
    bool RowInserting() const;
    // Loads the editor from the current cell; selects its text when the cell is another one.
    void LoadEditor();

    TGridLink FLink;
    std::unique_ptr<TDBGridColumns> FColumns;
    TGridModel* FModel = nullptr;
    THeader* FTitleHeader = nullptr;
    THeader* FIndicatorHeader = nullptr;
    TDelegate* FDelegate = nullptr;
    QPointer<TInplaceEdit> FEditor;
    TGridCanvas FCanvas;
    TDBGridOptions FOptions = DefaultDBGridOptions;
    bool FReadOnly = false;
    bool FDefaultDrawing = true;
    bool FFixedVertLine = true;
    bool FFixedHorzLine = true;
    bool FAcquireFocus = true;
    int FDefaultColWidth = 64;
    int FSelectedIndex = -1;
    int FLayoutLock = 0;
    int FUpdateLock = 0;
    bool FSyncing = false;
    bool FDestroying = false;
    bool FApplying = false;
    bool FEditModified = false;
    bool FHidingEditor = false;  // the focus comes back from the editor being hidden
    bool FKeyFromEditor = false; // KeyPress runs for a character typed into the editor
    TGridCoord FEditorCell;      // the cell the editor was last loaded from
    QString FEditText;
    int FDrawRecNo = 0;
    bool FDrawCurrent = false;
    TGridCoord FTitlePress;      // title cell the left button went down on
    bool FTitleSizing = false;   // that press was on a column border
    bool FTitleDragged = false;  // the title was dragged away
    bool FMouseInside = false;
    mutable QPixmap FIndicators[3];
    TColor FFixedColor = gridcolors::clBtnFace;
    QFont FTitleFont;
    bool FTitleFontAssigned = false;
    TColor FTitleFontColor = gridcolors::clWindowText;
};

// Plain grids made by code go through this factory, so that the program can make every plain
// grid a themed one. SetDBGridFactory returns the factory it replaces; an empty one restores
// the platform's own.
using TDBGridFactory = std::function<TDBGrid*(QWidget* parent)>;
TDBGrid* NewDBGrid(QWidget* parent = nullptr);
TDBGridFactory SetDBGridFactory(TDBGridFactory factory);

// A Ctrl+Enter the keyboard repeats while the keys are held: it acts once, on the first press.
bool IsRepeatedCtrlEnter(const QKeyEvent* e);
