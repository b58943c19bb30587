#pragma once
// The searches the line grids of the purchase order and the requisition open from a cell (its
// button: a double click, Ctrl+Enter, or the grid's New command): the item (of the kinds a
// purchase takes), the department, the project and a value of a custom field. Each opens on
// what the clerk typed into the cell, is modal, and hands back the number chosen; the grid puts
// it into the cell, so the document's own rule for the typed number runs on it.

#include "vcl/Messages.h"

#include <QtCore/QString>

class QTableWidget;
class TIBDatabase;

// What the clerk typed into the grid's open cell editor, or the cell's own text when none is
// open. The editor is closed on the cell's own text (the search hands the choice over, not the
// typing).
QString TakeTypedCellText(QTableWidget* grid, const QString& cellText);

// Each reads in a read transaction of its own and returns true when the clerk chose a row; the
// number (the value) is then in chosen. No second dialog opens while one is open.
// With a buffer the item search offers "New Item": the item card writes the new item's number
// into it and tells the caller's window (message 1030).
bool SearchPurchaseItem(TIBDatabase* database, const QString& typed, QString& chosen, QString* newItemBuffer = nullptr,
                        HWND caller = 0);
bool SearchDepartmentNo(TIBDatabase* database, const QString& typed, QString& chosen);
bool SearchProjectNo(TIBDatabase* database, const QString& typed, QString& chosen);
// index: the custom field, 1 to 10.
bool SearchReservedValue(TIBDatabase* database, int index, const QString& typed,
                         QString& chosen);
