#pragma once
// Office Open XML workbooks (.xlsx) read through minizip and Qt's XML stream reader. The reader
// gives the used range of the first worksheet from A1 as rows of text, as the legacy reader does:
// whole numbers without a decimal part, other numbers with up to 15 significant digits and '.'
// as decimal mark, dates (numbers whose cell style is a date format) as yyyy-MM-dd with the time
// of day after a blank when it is not midnight, shared and inline strings as they stand,
// booleans as 1 and 0, empty cells as empty text. Each cell's kind is given beside its text.
//
// The file is not trusted: a file that is no workbook (another archive, a renamed file), a
// damaged or cut-off archive, an encrypted workbook, an archive of more entries or more unpacked
// bytes than the caller takes (a zip bomb), a sheet or cell beyond the caller's limits raise an
// EXlsxError that says which; nothing is returned then.

#include "rtl/SysUtils.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

class EXlsxError : public Exception {
public:
    enum TFault {
        FileNotFound,     // no such file, or it cannot be opened
        FileTooLarge,     // larger than the caller takes
        NotWorkbook,      // not an Office Open XML workbook (another file or archive)
        Damaged,          // an archive or part whose structure is broken or cut off
        Encrypted,        // protected by a password
        NoWorksheet,      // the workbook names no worksheet
        TooManyEntries,   // the archive holds more entries than the caller takes
        UnpackedTooLarge, // the archive unpacks to more bytes than the caller takes
        SheetTooLarge,    // more rows, columns or cells than the caller takes
        CellTooLong,      // a cell's text longer than the caller takes (Row() names its row)
        CellUnreadable    // a cell that cannot be read (Row() names its row)
    };
    EXlsxError(TFault fault, QString message, int row = 0) : Exception(std::move(message)), FFault(fault), FRow(row) {}
    TFault Fault() const noexcept { return FFault; }
    // The row of the sheet the fault lies in, from 1; 0 when the fault is not a row's.
    int Row() const noexcept { return FRow; }

private:
    TFault FFault;
    int FRow;
};

struct TXlsxLimits {
    qint64 MaxFileBytes = 64 * 1024 * 1024;
    int MaxEntries = 2000;
    qint64 MaxUnpackedBytes = 512 * 1024 * 1024; // all parts read together
    int MaxRows = 1048576;                       // the most a sheet has
    int MaxColumns = 16384;                      // idem
    qint64 MaxCells = 8 * 1024 * 1024;           // rows x columns of the used range
    int MaxCellChars = 32767;
};

// Kinds of a cell, one character each.
enum : char { xkEmpty = ' ', xkText = 's', xkNumber = 'n', xkDate = 'd', xkBoolean = 'b', xkError = 'e' };

struct TXlsxSheet {
    QString Name;
    int Columns = 0;                 // of the used range; every row has this many cells
    std::vector<QStringList> Rows;   // the used range from A1, row by row
    std::vector<QByteArray> Kinds;   // beside Rows: one kind a cell
};

// The first worksheet of the workbook; an EXlsxError when it cannot be read.
TXlsxSheet ReadXlsxFirstSheet(const QString& fileName, const TXlsxLimits& limits = {});

// What a file's first bytes say it is: a zip archive (an .xlsx), a compound file (an .xls, or an
// encrypted .xlsx), or neither.
// Whether a compound file holds an encrypted Office Open XML package.
bool IsEncryptedPackage(const QString& fileName);

enum class TSpreadsheetSignature { Zip, CompoundFile, Other };
TSpreadsheetSignature SpreadsheetSignature(const QString& fileName);
