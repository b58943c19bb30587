#pragma once
// The source readers of the import: each turns one source into the flat cell table of the
// importer (RowCount x ColCount texts, row after row). Numbers and dates of typed sources
// (spreadsheets, dBase and Paradox tables) are written in the run's format, handed over by the
// caller: the decimal separator without thousand separators, and the short date format.
//
// A source that cannot be read raises EExtractError naming the fault and, where it has one, the
// row; the table is then empty.

#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <vector>

class EExtractError : public Exception {
public:
    enum TFault {
        FileNotFound,
        FileLocked,
        FileEmpty,
        FileTooLarge,
        NotSourceFile,    // not of the kind its name says (a renamed file)
        Damaged,          // broken or cut off
        Encrypted,
        NoWorksheet,
        TooManyEntries,   // an archive of more parts than a workbook has
        UnpackedTooLarge, // an archive that unpacks beyond the limit (a zip bomb)
        TableTooLarge,    // more rows, columns or cells than may be imported
        CellTooLong,
        CellUnreadable,
        InvalidText,      // bytes that are no text
        NotCompany,       // a database that is no company file
        ConnectFailed
    };
    EExtractError(TFault fault, QString message, int row = 0) : Exception(std::move(message)), FFault(fault), FRow(row) {}
    TFault Fault() const noexcept { return FFault; }
    int Row() const noexcept { return FRow; }

private:
    TFault FFault;
    int FRow;
};

// Source kinds (informative).
enum : uint8_t { skSpreadsheet = 1, skText = 2, skDBase = 3, skParadox = 4, skCompany = 5 };

struct TTableData;
struct TTableLimits;

class TExtractData {
public:
    TExtractData();
    virtual ~TExtractData();
    TExtractData(const TExtractData&) = delete;
    TExtractData& operator=(const TExtractData&) = delete;

    // Reads the source into the table; true when at least one row was read.
    virtual bool Extract() = 0;

    void SetFileName(const QString& name) { FFileName = name; }
    const QString& FileName() const { return FFileName; }
    void SetSourceKind(uint8_t kind) { FSourceKind = kind; }
    uint8_t SourceKind() const { return FSourceKind; }
    // Lets the caller shrink the table after removing rows.
    void SetRowCount(int n) { FRowCount = n; }
    int RowCount() const { return FRowCount; }
    int ColCount() const { return FColCount; }
    const QStringList& Cells() const { return FCells; }
    QStringList& Cells() { return FCells; }
    // The format numbers and dates are written in.
    void SetFormatSettings(const TFormatSettings& settings) { FFormat = settings; }
    const TFormatSettings& FormatSettingsOfRun() const { return FFormat; }

    static bool FileExists(const QString& name);
    // The longest text a cell may hold; a longer one refuses the whole source, naming its row.
    int MaxCellChars = 32767;
    QString GetValue(int row, int col) const;
    bool GetRow(int row, QStringList& out) const;
    bool GetColumn(int col, bool distinct, QStringList& out) const;

protected:
    // Lays rows of typed cells out as the table: kinds as the platform readers give them (' '
    // empty, 's' text, 'n' number, 'd' date, 'b' true/false); leading empty rows are dropped.
    void SetTable(const std::vector<QStringList>& rows, const std::vector<QByteArray>& kinds, int columns,
                  bool dropLeadingEmpty = true);
    QString CellText(const QString& text, char kind) const;
    void Clear();
    // The whole table of the file through the platform reader given, its fault told as the
    // import's with the name of the kind of file; true when it holds at least one record.
    bool ExtractTable(TTableData (*read)(const QString&, const TTableLimits&), const QString& kindName);

    QString FFileName;
    uint8_t FSourceKind = 0;
    int FRowCount = 0;
    int FColCount = 0;
    QStringList FCells;
    TFormatSettings FFormat;
};

// Spreadsheets: the first worksheet's used range. A legacy workbook (.xls) and an Office Open
// XML one (.xlsx) are told apart by the file's first bytes, whatever its name says.
class TExcelExtractData : public TExtractData {
public:
    bool Extract() override;
};

class ETableError;
// The table reader's fault as the import's, in the program's language.
EExtractError TableFault(const ETableError& e, const QString& fileName, const QString& kindName, int maxChars);

// The message of a platform reader's fault, in the program's language.
QString ExtractFaultText(EExtractError::TFault fault, const QString& fileName, const QString& kindName, int row, int maxChars = 0);
