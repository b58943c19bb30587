#pragma once
// Pieces the inventory entry windows share: the tool bar buttons, the closing buttons, the
// amount a clerk types, the page a window opens, the lookup list with its "new card" entry and
// the custom-value cells.

#include "rtl/Currency.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyledItemDelegate>

class QAbstractButton;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class QWidget;
struct TParamData;

// A flat tool bar button with its text beside its theme icon.
QToolButton* NewEntryToolButton(QWidget* owner, const char* name, const char* text, const char* icon,
                                QStyle::StandardPixmap fallback);

// A label of the window named name, the buddy (when given) the box its mnemonic moves to.
QLabel* NewBuddyLabel(QWidget* owner, const char* name, const char* text, QWidget* buddy);

// "Save & Close", "Save & New" and "Cancel" at the right of their row; none is the default button.
struct TEntryCloseButtons {
    QPushButton* SaveClose = nullptr;
    QPushButton* SaveNew = nullptr;
    QPushButton* Cancel = nullptr;
    QHBoxLayout* Row = nullptr;
};
TEntryCloseButtons NewEntryCloseButtons(QWidget* owner);

// What an entry window's moves do: the tool bar's Previous and Next, Save & New, and the save of
// Save & Close (true when it saved).
struct TEntryMoves {
    std::function<void()> Previous;
    std::function<void()> Next;
    std::function<void()> SaveNew;
    std::function<bool()> Save;
};
// Wires the buttons of window to moves: Save & Close closes the window once the save saved,
// Cancel closes it.
void ConnectEntryMoves(QWidget* window, QAbstractButton* previous, QAbstractButton* next, QAbstractButton* saveNew,
                       QAbstractButton* saveClose, QAbstractButton* cancel, const TEntryMoves& moves);

// An amount as the clerk types it with the program's separators; empty is 0. With
// bracketsNegative a negative may be typed as the grids show it, in brackets. Anything else
// raises the program's "not a valid value" message.
Currency ParseEnteredAmount(const QString& text, bool bracketsNegative);

// Opens a page of the program's page registry with a record key and call parameters (nothing
// without a registry).
void OpenRegisteredPage(const QString& page, const QString& idText, const TParamData& params);

// The keys of a document-number box: an apostrophe is refused (true); with the box full, a
// character typed before its end takes the place of the one after the caret.
bool NumberBoxRefusesKey(QLineEdit* box, QKeyEvent* key);

// Closes the cell editor open in the grid, its text going into the cell.
void CommitGridEditor(QTableWidget* grid);

// The cell's text, its item made when the cell has none yet.
void SetGridCellText(QTableWidget* grid, int row, int column, const QString& text);

// What the clerk has typed into the grid's open cell editor (typed when none is open); the
// editor gives up its partial text for held, the text the line keeps until a search chooses.
QString TakeGridEditorText(QTableWidget* grid, const QString& held, const QString& typed);

// A lookup list whose entry of NewEntryData reads NewEntryText ("<New Warehouse>", "<New GL
// Account>") only while the list is dropped down, so that walking the closed list with the arrow
// keys never lands on it by its text; PickedFromList tells, until the pick has been handled,
// that the dropped list made it.
class TNewEntryCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    QString NewEntryText;
    QVariant NewEntryData;
    bool PickedFromList = false;
    void showPopup() override;
    void hidePopup() override;

private:
    void SetEntryText(const QString& text);
};

// The custom-value cells of a line take at most the 80 characters a line stores.
class TReservedValueDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
