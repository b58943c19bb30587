#include "imports/XlsReader.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cmath>
#include <freexl.h>

namespace {

// Closes the library's handle whatever way the read ends.
class TXlsHandle {
public:
    TXlsHandle() = default;
    TXlsHandle(const TXlsHandle&) = delete;
    TXlsHandle& operator=(const TXlsHandle&) = delete;
    ~TXlsHandle()
    {
        if (FHandle)
            freexl_close(FHandle);
    }
    const void** Out() { return &FHandle; }
    const void* Get() const { return FHandle; }

private:
    const void* FHandle = nullptr;
};

[[noreturn]] void Fail(EXlsError::TFault fault, const QString& message, int row = 0)
{
    throw EXlsError(fault, message, row);
}

// What an error of the library's open says about the file.
EXlsError::TFault OpenFault(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return EXlsError::FileNotFound;
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return EXlsError::NotWorkbook;
    default:
        return EXlsError::Damaged;
    }
}

QString CellText(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return XlsNumberText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_TIME:
        return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    case FREEXL_CELL_DATETIME: {
        // A date at midnight reads as the date alone.
        QString text = cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
        if (text.endsWith(QLatin1String(" 00:00:00")))
            text.chop(9);
        return text;
    }
    default:
        return QString();
    }
}

} // namespace

QString XlsNumberText(double value)
{
    if (!std::isfinite(value))
        return QString();
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

TXlsSheet ReadXlsFirstSheet(const QString& fileName, const TXlsLimits& limits)
{
    const QFileInfo info(fileName);
    {
        QFile probe(fileName);
        if (!info.isFile() || !probe.open(QIODevice::ReadOnly))
            Fail(EXlsError::FileNotFound, QStringLiteral("File not found"));
    }
    if (info.size() > limits.MaxFileBytes)
        Fail(EXlsError::FileTooLarge, QStringLiteral("The file is larger than %1 bytes").arg(limits.MaxFileBytes));
    // An empty file, or one shorter than a compound file's header, is no workbook.
    if (info.size() < 512)
        Fail(EXlsError::NotWorkbook, QStringLiteral("The file is not an Excel 97-2003 workbook"));

    TXlsHandle handle;
    const QByteArray path = QFile::encodeName(info.absoluteFilePath());
    const int opened = freexl_open(path.constData(), handle.Out());
    if (opened != FREEXL_OK) {
        if (opened == FREEXL_FILE_NOT_FOUND) {
            // The library keeps its half-made handle in that case: freeing it is not safe.
            *handle.Out() = nullptr;
            Fail(EXlsError::FileNotFound, QStringLiteral("File not found"));
        }
        Fail(OpenFault(opened), QStringLiteral("The workbook cannot be read (%1)").arg(opened));
    }

    unsigned int password = 0;
    if (freexl_get_info(handle.Get(), FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED)
        Fail(EXlsError::Encrypted, QStringLiteral("The workbook is protected by a password"));
    unsigned int sheets = 0;
    if (freexl_get_info(handle.Get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        Fail(EXlsError::NoWorksheet, QStringLiteral("The workbook holds no worksheet"));
    if (freexl_select_active_worksheet(handle.Get(), 0) != FREEXL_OK)
        Fail(EXlsError::Damaged, QStringLiteral("The first worksheet cannot be read"));

    TXlsSheet sheet;
    const char* name = nullptr;
    if (freexl_get_worksheet_name(handle.Get(), 0, &name) == FREEXL_OK && name)
        sheet.Name = QString::fromUtf8(name);

    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle.Get(), &rows, &columns) != FREEXL_OK)
        Fail(EXlsError::Damaged, QStringLiteral("The first worksheet cannot be read"));
    // The declared size may reach past the cells that hold something: find the used range.
    // A declared size beyond what the format has is refused before any cell is read.
    if (rows > 65536u || columns > 256u)
        Fail(EXlsError::SheetTooLarge, QStringLiteral("The worksheet has %1 rows and %2 columns").arg(rows).arg(columns));

    std::vector<QStringList> cells;
    cells.reserve(std::min<size_t>(rows, 4096));
    int usedRows = 0;
    int usedColumns = 0;
    for (unsigned int r = 0; r < rows; ++r) {
        // A row keeps its cells up to the last one that holds something.
        QStringList row;
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell{};
            if (freexl_get_cell_value(handle.Get(), r, c, &cell) != FREEXL_OK)
                Fail(EXlsError::CellUnreadable, QStringLiteral("Row %1 cannot be read").arg(r + 1), int(r) + 1);
            const QString text = CellText(cell);
            if (text.isEmpty())
                continue;
            if (text.size() > limits.MaxCellChars)
                Fail(EXlsError::CellTooLong,
                     QStringLiteral("Row %1 holds a text longer than %2 characters").arg(r + 1).arg(limits.MaxCellChars),
                     int(r) + 1);
            while (row.size() < qsizetype(c))
                row << QString();
            row << text;
        }
        if (!row.isEmpty()) {
            usedRows = int(r) + 1;
            usedColumns = std::max(usedColumns, int(row.size()));
            if (usedRows > limits.MaxRows || usedColumns > limits.MaxColumns ||
                qint64(usedRows) * usedColumns > limits.MaxCells)
                Fail(EXlsError::SheetTooLarge,
                     QStringLiteral("The worksheet has more than %1 cells in use").arg(limits.MaxCells));
        }
        cells.push_back(std::move(row));
    }
    cells.resize(size_t(usedRows));
    for (QStringList& row : cells)
        while (row.size() < qsizetype(usedColumns))
            row << QString();
    sheet.Columns = usedColumns;
    sheet.Rows = std::move(cells);
    return sheet;
}
