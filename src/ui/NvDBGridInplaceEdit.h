#pragma once
// The cell editor of the program's data grid: a single-line edit inside the cell with an
// optional button at its right edge. For the selected column it takes one of five edit
// styles: no button, an ellipsis button that raises the grid's edit-button event, a pick list
// from the column's pick list, a lookup list for lookup fields, and a calendar for date
// fields. Also the numeric-input rule the grid applies to numeric columns.

#include "rtl/Format.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QListWidget>
#include <cstdint>
#include <functional>
#include <memory>

class TCustomNVDBGrid;
class TnvExColumn;
class TNvDBGridInplaceEdit;

// The editor's kinds of button (one byte, in this order).
enum TNvEditStyle : std::uint8_t { esSimple = 0, esEllipsis = 1, esPickList = 2, esDataList = 3, esCalendar = 4 };

// The pick-list drop-down: typing searches the entries by their beginning.
class TNvPopupListbox : public QListWidget {
public:
    explicit TNvPopupListbox(TNvDBGridInplaceEdit* owner);
    // Height of one entry in pixels.
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int v);
    const QString& SearchText() const { return FSearchText; }
    // A new drop-down starts a new search.
    void ClearSearch() { FSearchText.clear(); }
    // Milliseconds of a steady clock (replaceable, for tests of the search pause).
    std::function<qint64()> TickCount;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TNvDBGridInplaceEdit* FOwner;
    QString FSearchText;
    qint64 FSearchTime = 0;
    int FItemHeight = 11;
};

// The calendar drop-down.
class TNvPopupCalendar : public TRxCalendarPanel {
public:
    explicit TNvPopupCalendar(TNvDBGridInplaceEdit* owner);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TNvDBGridInplaceEdit* FOwner;
};

class TNvDBGridInplaceEdit : public TInplaceEdit {
public:
    // The grid creates the editor with itself as the owner; the editor needs the grid to be
    // the program's grid to find its selected column.
    explicit TNvDBGridInplaceEdit(QWidget* grid);
    ~TNvDBGridInplaceEdit() override;

    void UpdateContents() override;
    // Forms call it after changing ButtonStyle of the selected column.
    void ApplyColumnButtonStyle();
    void DropDown() override;
    void CloseUp(bool accept) override;
    bool ListVisible() const override { return FListVisible; }
    // Only the pick list and the lookup list open from the keyboard; the calendar opens by its button.
    bool DropsDownFromKeyboard() const override { return FEditStyle == esPickList || FEditStyle == esDataList; }

    TNvEditStyle EditStyle() const { return FEditStyle; }
    // The drop-down of the current style (none for the simple and ellipsis styles).
    QWidget* ActiveList() const { return FActiveList; }
    TNvPopupListbox* PickList() const { return FPickList; }
    TNvPopupCalendar* Calendar() const { return FCalendar; }
    TPopupDataList* DataList() const { return FDataList; }
    TDataSource* LookupSource() const { return FLookupSource.get(); }
    // The grid's selected column; raises when the grid is missing or not the program's grid.
    TnvExColumn* GetSelectedColumn() const;

    // A release of the left button over a drop-down: closes it, accepting when the point lies
    // inside the active list (point in that list's coordinates).
    void ListMouseUp(Qt::MouseButton button, const QPoint& pos);

protected:
    void SetEditStyle(TNvEditStyle style);
    void keyPressEvent(QKeyEvent* e) override;
    bool KeyDown(int key, TShiftState shift) override;
    void PaintButton(QPainter& painter, const QRect& r, bool pressed) override;
    void ButtonMouseDown(TMouseButton button, TShiftState shift, const QPoint& pos) override;
    void ButtonMouseMove(TShiftState shift, const QPoint& pos) override;
    void ButtonMouseUp(TMouseButton button, TShiftState shift, const QPoint& pos) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TCustomNVDBGrid* NvGrid() const;
    TNvEditStyle ChooseStyle() const;
    // True when the key was taken by the drop-down rules.
    bool DropDownKey(QKeyEvent* e);
    QWidget* ListTargetAt(const QPoint& listPos) const;
    void ForwardMouse(QEvent::Type type, const QPoint& globalPos);
    void WatchApplication(bool on);

    std::unique_ptr<TDataSource> FLookupSource;
    TPopupDataList* FDataList = nullptr;
    TNvPopupListbox* FPickList = nullptr;
    TNvPopupCalendar* FCalendar = nullptr;
    QWidget* FActiveList = nullptr;
    TNvEditStyle FEditStyle = esSimple;
    bool FListVisible = false;
    // The left button went down on the button and was dragged into the open list.
    QPointer<QWidget> FListDragTarget;
    QPixmap FDateBitmap;
    bool FWatching = false;
};

// The numeric-input rule: the text the editor would hold with the key typed over its
// selection, after NormalizeDecimalSeparators, has at most four characters after the decimal
// separator and passes IsValidNumberText. Without settings the program-wide ones are used.
bool IsValidNumericKey(const QLineEdit* editor, QChar key, const TFormatSettings& settings);
bool IsValidNumericKey(const QLineEdit* editor, QChar key);
// Every character a sign, a digit or the decimal separator, and the first 63 characters a number.
bool IsValidNumberText(const QString& text, const TFormatSettings& settings);
bool IsValidNumberText(const QString& text);
// "." and then "," become the decimal separator when neither separator is that character;
// "" becomes "0" and "-" becomes "-0".
QString NormalizeDecimalSeparators(const QString& text, const TFormatSettings& settings);
QString NormalizeDecimalSeparators(const QString& text);
// Removes the pending posted events of one kind for the object; a removed quit request is
// posted again.
void KillMessage(QObject* window, QEvent::Type kind);
