#pragma once
// The data grid in the look of the desktop's visual theme: titles drawn as theme header items
// with hot (pointer over) and pressed states, the indicator column as header cells with the
// record-state marks, no grid lines between fixed cells. It also changes the wheel (a pending
// edit is cancelled, Ctrl pages), the bookkeeping of column widths (only changed widths are
// copied), and tracks the title under the pointer.
//
// ThemedDBGrid::TDBGrid is the themed form of the platform grid; TThemeDBGrid publishes
// AllowTitleClick and is the base of the program's own grid. InstallThemedDBGridFactory()
// makes every plain grid made through NewDBGrid() a themed one.

#include "vcl/DBGrids.h"

namespace ThemedDBGrid {

// The colour a title is drawn in on the theme's header (the palette's button colour): the wanted
// one when it reads on that header, else the palette's button text (or black or white).
TColor ReadableTitleColor(TColor wanted, const QPalette& palette);

// Whether the desktop's visual themes are in use (on unless switched off).
bool ThemesEnabled();
void SetThemesEnabled(bool enabled);

// Its meta-object is named "ThemedDBGrid::TDBGrid", apart from the platform's "TDBGrid".
class TDBGrid : public ::TDBGrid {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr);

    bool AllowTitleClick() const { return FAllowTitleClick; }
    void SetAllowTitleClick(bool v) { FAllowTitleClick = v; }

    // Tracking state, for inspection.
    int HotColumn() const { return FHotColumn; }
    int PressedColumn() const { return FPressedColumn; }
    bool TitlePressed() const { return FTitlePressed; }
    bool Sizing() const { return FSizing; }
    bool Dragging() const { return FDragging; }
    TGridCoord LastCell() const { return FLastCell; }

    // Grid column index of a data column (counting the indicator).
    int GridColumnOf(int dataCol) const { return dataCol + IndicatorOffset(); }

protected:
    void DrawCell(int col, int row, const QRect& rect, TGridDrawState state) override;
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void ColExit() override;
    bool BeginColumnDrag(int origin, int destination, const QPoint& pos) override;
    void ColumnMoved(int from, int to) override;
    void TitleClick(TColumn* column) override;
    void ColWidthsChanged() override;
    bool DoMouseWheelDown(TShiftState shift, const QPoint& pos) override;
    bool DoMouseWheelUp(TShiftState shift, const QPoint& pos) override;

    // The theme elements of the header class.
    enum class THeaderElement { Background, Normal, Hot, Pressed };
    void DrawHeaderElement(THeaderElement element, const QRect& rect);
    void DrawThemedTitle(int col, const QRect& rect);
    void DrawThemedIndicator(int row, const QRect& rect);
    // Takes the focus for a wheel turn: true when the grid or its editor has it afterwards,
    // or at once when the grid does not take the focus.
    bool AcquireWheelFocus();
    bool IsTitleCell(const TGridCoord& cell) const;
    void InvalidateLastCell();

private:
    int FHotColumn = -1;
    bool FTitlePressed = false;
    int FPressedColumn = -1;
    bool FSizing = false;
    bool FDragging = false;
    TGridCoord FLastCell{-1, -1};
    bool FAllowTitleClick = true;
};

} // namespace ThemedDBGrid

class TThemeDBGrid : public ThemedDBGrid::TDBGrid {
    Q_OBJECT
public:
    explicit TThemeDBGrid(QWidget* parent = nullptr) : ThemedDBGrid::TDBGrid(parent) {}
};

// Makes NewDBGrid() give themed grids (once per process; later calls do nothing), and puts the
// platform's own factory back.
void InstallThemedDBGridFactory();
void UninstallThemedDBGridFactory();
