#pragma once
// The amount cells of an entry window's grid: shown in an amount's display format (thousands
// grouped, a currency's symbol where the format has one) straight from the exact value, edited
// as the bare number a clerk types ("1500,25" with the settings' decimal mark), and read back
// exactly: the value the cell shows, or what the clerk typed over it.

#include "rtl/Currency.h"

#include <QtCore/QString>

class QModelIndex;
class QTableWidgetItem;
class QWidget;

// The display format of a document's amounts in a currency: its symbol in front
// ("Rp #,##0.####;Rp (#,##0.####)"), or the bare grouped number for a currency without one.
QString CurrencyAmountFormat(const QString& currencySymbol);
// The cell shows value in format (blank for 0 when blankZero) and keeps the value itself.
void SetAmountCell(QTableWidgetItem* item, Currency value, const QString& format, bool blankZero = false);
// The amount of a cell: the value it shows, or (once the clerk typed over it) the typed text
// read by ParseTypedAmount, which refuses text that is no amount. 0 for no cell.
Currency AmountCellValue(const QTableWidgetItem* item);
// The amount as a clerk types it: no grouping, the settings' decimal mark, no trailing zeros.
QString AmountEditText(Currency value);
// A cell editor of an amount cell starts with the bare number of the value the cell shows
// (selected, so that a key typed replaces it); false, and nothing done, for other cells.
bool SetAmountEditorData(QWidget* editor, const QModelIndex& index);
// The editor of an amount cell holds the bare number it started with: the clerk changed nothing,
// and the cell keeps the text it shows (writing the bare number back would tell the cell changed).
bool AmountEditorUnchanged(QWidget* editor, const QModelIndex& index);
