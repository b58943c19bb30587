#pragma once
// The data grid of every list and entry form: alternate row colours, click-to-sort on the
// titles (the ORDER BY line of the dataset's statement is rewritten and the dataset reopened)
// with a sort mark, per-column order clauses for the grid and for printouts, per-column button
// styles and bitmaps for the in-place editor, type-ahead completion from a per-column list, a
// numeric key filter, column layouts in INI files, forced scroll bars and a few keyboard and
// mouse rules.

#include "ui/NvAutoCompleteList.h"
#include "ui/ThemedDBGrid.h"
#include <QtGui/QPixmap>
#include <cstdint>
#include <functional>
#include <memory>

class QLineEdit;

class QAction;

// The in-place editor's button kind of a column.
enum TNvColumnButtonStyle : std::uint8_t { cbsAuto, cbsEllipsis, cbsNone, cbsCalendar };
enum TScrollBarStatus : std::uint8_t { sbNormal, sbAlways, sbNone };

// The alternate-row colour set.
class TRowColors {
public:
    bool Colored = false;
    TColor OddRow = 0x00FFFFFE;
    TColor EvenRow = 0x00FFFF00;
    TColor Highlight = gridcolors::clHighlight;
    TColor OddText = gridcolors::clWindowText;
    TColor EvenText = gridcolors::clWindowText;
    TColor HighlightText = gridcolors::clHighlightText;

    void Assign(const TRowColors& source) { *this = source; }
};

class TCustomNVDBGrid;

class TnvExColumn : public TColumn {
public:
    explicit TnvExColumn(TDBGridColumns* collection);
    ~TnvExColumn() override;

    const QString& OrderSQLAsc() const { return FOrderSQLAsc; }
    void SetOrderSQLAsc(const QString& v) { FOrderSQLAsc = v; }
    const QString& OrderSQLDesc() const { return FOrderSQLDesc; }
    void SetOrderSQLDesc(const QString& v) { FOrderSQLDesc = v; }
    const QString& RptOrderSQLAsc() const { return FRptOrderSQLAsc; }
    void SetRptOrderSQLAsc(const QString& v) { FRptOrderSQLAsc = v; }
    const QString& RptOrderSQLDesc() const { return FRptOrderSQLDesc; }
    void SetRptOrderSQLDesc(const QString& v) { FRptOrderSQLDesc = v; }

    // A menu item of the grid's form that gets its check mark when this title is clicked.
    QAction* OrderMenuItem() const { return FOrderMenuItem; }
    // nullptr is accepted; an item of another form is refused with a message.
    void SetOrderMenuItem(QAction* item);

    bool UseAutoSearch() const { return FUseAutoSearch; }
    void SetUseAutoSearch(bool v) { FUseAutoSearch = v; }
    TNvCustomAutoCompleteList* AutoCompleteList() const { return FAutoCompleteList; }
    void SetAutoCompleteList(TNvCustomAutoCompleteList* v) { FAutoCompleteList = v; }
    QStringList* AutoSearchList() const { return FAutoSearchList.get(); }
    void SetAutoSearchList(const QStringList& v) { *FAutoSearchList = v; }

    // The ellipsis button's image (empty until one is given).
    const QPixmap& Bitmap() const { return FBitmap; }
    void SetBitmap(const QPixmap& v) { FBitmap = v; }

    TNvColumnButtonStyle ButtonStyle() const { return FNvButtonStyle; }
    void SetButtonStyle(TNvColumnButtonStyle v);
    int DesignWidth() const { return FDesignWidth; }
    void SetDesignWidth(int v) { FDesignWidth = v; }

    void Assign(const TColumn& source) override;

private:
    QString FOrderSQLAsc, FOrderSQLDesc, FRptOrderSQLAsc, FRptOrderSQLDesc;
    QAction* FOrderMenuItem = nullptr;
    bool FUseAutoSearch = false;
    TNvCustomAutoCompleteList* FAutoCompleteList = nullptr;
    std::unique_ptr<QStringList> FAutoSearchList;
    QPixmap FBitmap;
    TNvColumnButtonStyle FNvButtonStyle = cbsAuto;
    int FDesignWidth = 0;
};

class TCustomNVDBGrid : public TThemeDBGrid {
    Q_OBJECT
public:
    explicit TCustomNVDBGrid(QWidget* parent = nullptr);
    ~TCustomNVDBGrid() override;

    int TagSort() const { return FTagSort; }
    void SetTagSort(int v) { FTagSort = v; }
    int SortedColumn() const { return FSortedColumn; }
    void SetSortedColumn(int v) { FSortedColumn = v; }
    TRowColors& RowColors() { return FRowColors; }
    // Copies the set; nullptr is ignored.
    void SetRowColors(const TRowColors* v);
    bool IsActivity() const { return FIsActivity; }
    void SetIsActivity(bool v) { FIsActivity = v; }
    int DataSetOrderIdx() const { return FDataSetOrderIdx; }
    void SetDataSetOrderIdx(int v) { FDataSetOrderIdx = v; }
    TColor SortedColor() const { return FSortedColor; }
    void SetSortedColor(TColor v) { FSortedColor = v; }
    const QPixmap& Bitmap() const { return FBitmap; }
    // Copies the image, then gives it to the columns without one.
    void SetBitmap(const QPixmap& v);

    void SetSkipTitleClick(bool v) { FSkipTitleClick = v; }
    bool SkipTitleClick() const { return FSkipTitleClick; }
    // Reads the sort state from section "Sorted" of a layout file; changes no statement.
    void LoadSortState(const QString& fileName);
    void BeginUpdateLayout() { BeginLayout(); }
    void EndUpdateLayout() { EndLayout(); }

    TnvExColumn* ExColumn(int index) const;
    TnvExColumn* SelectedExColumn() const;
    // What a click on the column's title does (the sort of a column with an order).
    void SortByTitle(TColumn* column) { TitleClick(column); }
    // The ORDER BY expression the grid would use now (empty when none).
    QString CurrentOrderExpression() const;
    // The printout order expression of the sorted column for the current direction.
    QString ReportOrderExpression() const;
    // Set by F2 and by every mouse release; consumed when the editor shows.
    bool CaretFlag() const { return FCaretFlag; }

    // Whether the grid would show an editor now (the base grid's decision, no side effects).
    bool EditorAllowed() { return TThemeDBGrid::CanEditShow(); }
    // The completion routines the grid uses.
    TNvAutoComplete& AutoComplete() { return *FAutoComplete; }

    // The editor key press (numeric filter and type-ahead), installed on the editor.
    void EditorKeyPress(TInplaceEdit* editor, QChar& key);

protected:
    std::unique_ptr<TColumn> CreateColumn() override;
    TInplaceEdit* CreateEditor() override;
    void DrawCell(int col, int row, const QRect& rect, TGridDrawState state) override;
    void DrawColumnCell(const QRect& rect, int dataCol, TColumn* column, TGridDrawState state) override;
    void TitleClick(TColumn* column) override;
    bool CanEditShow() override;
    void KeyDown(int& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void EditorShown() override;

    // Rewrites the ORDER BY line of the dataset's statement and reopens it.
    void ApplySortToDataSet(TnvExColumn* column);
    void DrawSortMark(const QRect& titleRect, TnvExColumn* column);

private:
    int FTagSort = 0;
    int FSortedColumn = -1;
    TRowColors FRowColors;
    bool FIsActivity = false;
    int FDataSetOrderIdx = 0;
    TColor FSortedColor = gridcolors::clGray;
    bool FSkipTitleClick = false;
    bool FCaretFlag = false;
    bool FCollapseSelection = false;
    QPixmap FBitmap;
    std::unique_ptr<TNvAutoComplete> FAutoComplete;
};

class TNvDBGrid : public TCustomNVDBGrid {
    Q_OBJECT
public:
    explicit TNvDBGrid(QWidget* parent = nullptr) : TCustomNVDBGrid(parent) {}

    TScrollBarStatus VScrollBarStatus() const { return FVScrollBarStatus; }
    void SetVScrollBarStatus(TScrollBarStatus v);
    TScrollBarStatus HScrollBarStatus() const { return FHScrollBarStatus; }
    void SetHScrollBarStatus(TScrollBarStatus v);
    int DesignID() const { return FDesignID; }
    void SetDesignID(int v) { FDesignID = v; }

private:
    TScrollBarStatus FVScrollBarStatus = sbNormal;
    TScrollBarStatus FHScrollBarStatus = sbNormal;
    int FDesignID = 0;
};

// The per-user folder (+ "KESTROVA5/"), made with its parents; the default folder when the
// user's application-data folder is unknown.
QString GetAppDataFolder(const QString& defaultFolder);
// Column layout files: widths and order by field name, and the sort state.
void SaveGridLayout(TCustomNVDBGrid* grid, const QString& fileName);
void LoadGridLayout(TCustomNVDBGrid* grid, const QString& fileName);
// The first column whose field name matches (ignoring case); it becomes the selected one.
TnvExColumn* SelectGridColumnByField(TCustomNVDBGrid* grid, const QString& fieldName);
TnvExColumn* GetGridColumn(TCustomNVDBGrid* grid, int index);
TInplaceEdit* GetGridInplaceEditor(TCustomNVDBGrid* grid);
void ApplyGridBitmapToColumns(TCustomNVDBGrid* grid);
bool IsGridEditTextListed(TCustomNVDBGrid* grid);
bool IsGridEditTextKnown(TCustomNVDBGrid* grid);
// The layout file name of a grid: folder + name + "_DBGrid.ini".
QString GridLayoutFileName(const QString& folder, const QString& name);
