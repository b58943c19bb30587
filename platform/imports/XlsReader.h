#pragma once
// Legacy Excel workbooks (.xls, the binary formats of Excel 2 to Excel 2003) read through FreeXL.
// The reader gives the used range of the first worksheet as rows of text: whole numbers without
// a decimal part, other numbers with up to 15 significant digits, dates as yyyy-MM-dd (a time of
// day other than midnight follows after a blank), times as HH:mm:ss, empty cells as empty text.
// Trailing rows and columns that hold nothing are left off.
//
// The file is not trusted: a file that is no workbook, a damaged or cut-off one, an encrypted one
// and a sheet beyond the caller's limits raise an EXlsError that says which; nothing is returned
// then. The library reads in a process of its own, so that a workbook that makes it fault, stall
// or claim all memory is refused as damaged and the program goes on.

#include "rtl/SysUtils.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

class EXlsError : public Exception {
public:
    enum TFault {
        FileNotFound, // no such file, or it cannot be opened
        FileTooLarge, // larger than the caller takes
        NotWorkbook,  // not a legacy Excel workbook (another file, or an .xlsx)
        Damaged,      // a workbook whose structure is broken or cut off
        Encrypted,    // protected by a password
        NoWorksheet,  // the workbook holds no worksheet
        SheetTooLarge,// more rows, columns or cells than the caller takes
        CellTooLong,  // a cell's text longer than the caller takes (Row() names its row)
        CellUnreadable// a cell that cannot be read (Row() names its row)
    };
    EXlsError(TFault fault, QString message, int row = 0) : Exception(std::move(message)), FFault(fault), FRow(row) {}
    TFault Fault() const noexcept { return FFault; }
    // The row of the sheet the fault lies in, from 1; 0 when the fault is not a row's.
    int Row() const noexcept { return FRow; }

private:
    TFault FFault;
    int FRow;
};

struct TXlsLimits {
    qint64 MaxFileBytes = 16 * 1024 * 1024;
    int MaxRows = 65536;    // the most a BIFF8 sheet has
    int MaxColumns = 256;   // idem
    qint64 MaxCells = 1024 * 1024; // rows x columns of the used range
    int MaxCellChars = 32767;
    int TimeoutMs = 60000; // a read that takes longer is given up as damaged
};

struct TXlsSheet {
    QString Name;
    int Columns = 0;               // of the used range; every row has this many cells
    std::vector<QStringList> Rows; // the used range from A1, row by row
    // Beside Rows, one character a cell: ' ' empty, 's' text, 'n' number, 'd' date or time.
    std::vector<QByteArray> Kinds;
};

// The first worksheet of the workbook; an EXlsError when it cannot be read.
TXlsSheet ReadXlsFirstSheet(const QString& fileName, const TXlsLimits& limits = {});
// How a number cell reads as text.
QString XlsNumberText(double value);
