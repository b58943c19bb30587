#pragma once
// The cells of an entry window's line grid that take only some input: a column chosen from a
// list (the units of the line's item), a column of tax letters (only the company's letters,
// upper-cased as typed) and a column of a discount formula (digits and the signs of a formula).

#include <QtCore/QStringList>
#include <QtWidgets/QStyledItemDelegate>

#include <functional>

class QComboBox;
class QTableWidget;

class TDocumentGridDelegate : public QStyledItemDelegate {
public:
    explicit TDocumentGridDelegate(QTableWidget* grid);

    int ChoiceColumn = -1;                       // chosen from a drop-down list
    std::function<QStringList(int row)> Choices; // its entries for a row
    int TaxColumn = -1;
    QString TaxLetters;                          // every tax code letter of the company
    int DiscountColumn = -1;
    // Watches the keys of the drop-down lists it opens (a list takes Ctrl+S for its own search:
    // the window saves instead).
    QObject* KeyFilter = nullptr;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

// The combo box whose drop-down list holds w, or w itself when it is a combo box; nullptr for
// anything else.
QComboBox* ComboOfList(QObject* w);
// A save with a cell's combo box open: when its drop-down list is shown, the entry highlighted
// there is taken, as Enter takes it, and the list closes. The combo box, or nullptr when w is
// none and in none's list.
QComboBox* TakeOpenList(QObject* w);
// The combo box's drop-down list passes its keys through filter first, as the combo box does.
void FilterListKeys(QComboBox* combo, QObject* filter);

// A value the grid's cell refused (told in a message box): once the cell has closed and the
// message is answered, the grid stands on that cell again and has the focus, also when the
// window is given back its activation only later, so the clerk's next keys go into it.
void ReturnToRefusedCell(QTableWidget* grid, int row, int column);
// The cell the clerk types next once the line just keyed is shown (a question answered on the
// way included): the grid stands on it and has the focus, also when the window is given back its
// activation only later.
void GoOnTypingInCell(QTableWidget* grid, int row, int column);

// Shift+Tab on the first shown cell of a grid's first line: the focus goes back to the control
// before the grid (true); anywhere else the grid moves one cell back itself (false).
bool LeaveGridBackwards(QTableWidget* grid);
// The focus goes on to the control after the grid in the window's tab order (true; false when
// there is none).
bool LeaveGridForwards(QTableWidget* grid);
// The grid stands on the first shown cell of its first line.
bool IsFirstGridCell(QTableWidget* grid);
// The first column of a grid in the order it is shown that is not hidden; -1 when none is shown.
int FirstShownGridColumn(QTableWidget* grid);
// From now on, whenever the focus leaves the grid for another control of its window (not for the
// grid's own cell editor, a drop-down list, a menu or a dialog over the window), the grid goes
// back to its first line at its first shown column once the cell left has taken its text.
void ReturnGridToStartWhenLeft(QTableWidget* grid);
// From now on, whenever the focus comes into the grid from another control of its window, the
// grid stands at its first shown column of the line it is on (a cell clicked is still the cell
// clicked; coming back from a dialog or a drop-down list changes nothing).
void StartGridAtFirstColumnWhenEntered(QTableWidget* grid);
