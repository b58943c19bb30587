#pragma once
// Old desktop-database tables read as rows of text: dBase tables (.dbf) through shapelib's DBF
// functions and Paradox tables (.db) through pxlib. Every field of every record that is not
// deleted, in field order: texts as they stand (decoded from the table's code page, Windows-1252
// unless the table says otherwise), numbers with '.' as decimal mark and no needless zeros,
// dates as yyyy-MM-dd, times as HH:mm:ss, logical fields as 1 and 0, empty fields as empty text.
// A Paradox table's records are read along its chain of data blocks, which is checked against
// the file first (every block within the file, none named twice, every record counted held);
// its memo fields are read from its .mb file beside it when there is one.
//
// The file is not trusted: a file that is no such table (another file, a renamed one), a damaged
// or cut-off table, an encrypted one and a table beyond the caller's limits raise an ETableError
// that says which; nothing is returned then. The library reads in a process of its own, so that
// a table that makes it fault, stall or claim all memory is refused as damaged.

#include "rtl/SysUtils.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

class ETableError : public Exception {
public:
    enum TFault {
        FileNotFound,  // no such file, or it cannot be opened
        FileTooLarge,  // larger than the caller takes
        NotTable,      // not a table of the kind asked for
        Damaged,       // a table whose structure is broken or cut off
        Encrypted,     // protected by a password
        TableTooLarge, // more records, fields or cells than the caller takes
        CellTooLong,   // a field's text longer than the caller takes (Row() names its record)
        CellUnreadable, // a field that cannot be read (Row() names its record)
        MemoUnreadable  // a memo whose text in the memo file beside the table is missing, cut off
                        // or damaged (Row() names its record)
    };
    ETableError(TFault fault, QString message, int row = 0) : Exception(std::move(message)), FFault(fault), FRow(row) {}
    TFault Fault() const noexcept { return FFault; }
    // The record the fault lies in, from 1; 0 when the fault is not a record's.
    int Row() const noexcept { return FRow; }

private:
    TFault FFault;
    int FRow;
};

struct TTableLimits {
    qint64 MaxFileBytes = 256 * 1024 * 1024;
    int MaxRows = 1000000;
    int MaxColumns = 255;
    qint64 MaxCells = 16 * 1024 * 1024;
    int MaxCellChars = 32767;
    int TimeoutMs = 60000; // a read that takes longer is given up as damaged
};

struct TTableData {
    QStringList FieldNames;
    // Beside FieldNames: each field's type as the library names it (shapelib's native dBase
    // letter, pxlib's Paradox type code) and its width in the record.
    QByteArray FieldTypes;
    std::vector<int> FieldLengths;
    std::vector<QStringList> Rows; // every row has FieldNames.size() cells
    // Beside Rows, one character a cell: ' ' empty, 's' text, 'n' number, 'd' date or time,
    // 'b' logical.
    std::vector<QByteArray> Kinds;
};

TTableData ReadDbfTable(const QString& fileName, const TTableLimits& limits = {});
TTableData ReadParadoxTable(const QString& fileName, const TTableLimits& limits = {});
