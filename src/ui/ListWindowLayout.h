#pragma once
// The parts every simple list window lays out alike: a read-only grid picked a whole row at a
// time, the New / Edit / Delete / Refresh buttons, and the window's layout of buttons over the
// filter row over the grid.

class QLayout;
class QPushButton;
class QTableWidget;
class QWidget;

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
