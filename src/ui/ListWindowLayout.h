#pragma once
// The parts every simple list window lays out alike: a read-only grid picked a whole row at a
// time, the New / Edit / Delete / Refresh buttons, and the window's layout of buttons over the
// filter row over the grid, with every column title shown whole.

#include <QtCore/QStringList>
#include <QtCore/qnamespace.h>

#include <functional>

class QCheckBox;
class QLayout;
class QPushButton;
class QTableWidget;
class QWidget;
class TDateEdit;

struct TListWindowButtons {
    QPushButton* New = nullptr;
    QPushButton* Edit = nullptr;
    QPushButton* Delete = nullptr;
    QPushButton* Refresh = nullptr;
};

// A read-only grid named "DBGrid" with the given number of columns; one whole row is current.
QTableWidget* NewListGrid(QWidget* window, int columns);

// Makes the four buttons (in their tab order) and lays the window out: the buttons on top, the
// filter row below them, and the grid taking the rest of the height.
TListWindowButtons LayOutListWindow(QWidget* window, QLayout* filter, QTableWidget* grid);

// Every title shows whole: each column but the one that stretches is at least as wide as its
// title in bold.
void FitColumnsToTitles(QTableWidget* grid, const QStringList& titles, int stretchColumn);

// The list window's keys: Enter on the grid opens its current row (the Edit button), Ctrl+Del
// deletes it, Esc closes the window. A key dealt with is used up (set to 0).
void ListWindowKeyDown(int& key, Qt::KeyboardModifiers shift, QTableWidget* grid, QPushButton* edit,
                       const std::function<void()>& deleteRow);

// A list's date filter: the box shows or hides the range (its labels and two dates) and reloads
// when it is ticked or cleared; leaving either date reloads when the range now differs from the
// one the list shows.
void ConnectDateRangeFilter(QWidget* window, QCheckBox* use, const QList<QWidget*>& range, TDateEdit* start, TDateEdit* end,
                            const std::function<bool()>& rangeChanged, const std::function<void()>& reload);
