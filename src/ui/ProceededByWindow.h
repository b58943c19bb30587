#pragma once
// What the "Proceeded By" windows of orders share: the grid of the documents made from an order
// or one of its lines (date, number, source, amount, quantity used) with its titles from the
// window's language file, its rows, and the window's place at the top right of the screen.

#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QList>
#include <QtCore/QString>

class QTableWidget;
class QWidget;
class TLanguageForm;

struct TProceededByRow {
    TDateTime Date;
    QString Number;
    QString Source;
    Currency Amount;
    Currency QtyUsed;
};

// The grid, read only, one row selected at a time, laid into the window.
QTableWidget* NewProceededByGrid(QWidget* window, TLanguageForm* language);
// The rows; the amount shows when the first document took no quantity (a whole order), the
// quantity when it took some.
void FillProceededByGrid(QTableWidget* grid, const QList<TProceededByRow>& rows);
// Shows the window at the top right of the screen, in front.
void ShowProceededByWindow(QWidget* window);
