#pragma once
// The serial-number import file: a comma-separated text file (UTF-8, a byte-order mark allowed)
// with one number a line. A first line naming the columns ("Item No.", "Serial/Batch Number",
// "Quantity", "Expired Date", or the short forms "Item", "SN", "Qty", "Expired") says which
// column holds what; without it the columns are the number, the quantity and the expiry date.
// The whole file is read before anything is imported: a fault anywhere raises an error that
// names the line, and nothing of the file is taken.

#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <vector>

struct TSerialNumberImportRow {
    int Line = 0;             // line of the file, from 1
    QString ItemNo;           // empty: the item of the line being entered
    QString Number;
    Currency Quantity = Currency(1);
    bool HasExpiry = false;
    TDateTime Expiry;
};

// Longest line the reader takes, in bytes, and longest file.
inline constexpr int SerialNumberImportMaxLine = 1024;
inline constexpr qint64 SerialNumberImportMaxFile = 16 * 1024 * 1024;

// One line of the file that holds something, split into its cells.
struct TSerialNumberCells {
    int Line = 0; // line of the file, from 1
    QStringList Cells;
};

// The cells of every line that holds something; a line that cannot be read raises an error
// naming it.
std::vector<TSerialNumberCells> ReadSerialNumberCells(const QByteArray& content);
// The rows of the lines, columns[m] being the cell of meaning m (1 item, 2 number, 3 quantity,
// 4 expiry; -1 none). Every line is checked before any row is returned: a fault raises an error
// naming its line.
std::vector<TSerialNumberImportRow> SerialNumberRowsFromCells(const std::vector<TSerialNumberCells>& lines,
                                                              const std::array<int, 5>& columns, int kind,
                                                              bool expiryManaged);
// kind 1: serial numbers (quantity 1 or empty), 2: batch numbers (a quantity above zero).
std::vector<TSerialNumberImportRow> ParseSerialNumberFile(const QByteArray& content, int kind, bool expiryManaged);
// The file's bytes; "File not found !" when it is missing, a clear error when it is too large.
QByteArray ReadSerialNumberFile(const QString& fileName);
