/*
 * Turns a spreadsheet into one flat list of cell texts, row after row, with each row brought to
 * the same width. Extract picks a reader by the file's signature, SetTable lays the rows it
 * returns out in the list, and CellText rewrites numbers and dates in the run's format on the way.
 * GetValue, GetRow and GetColumn then address that list through the row and column counts kept
 * beside it. A reader's own exception is mapped to the import's fault and given a message by
 * ExtractFaultText. The format and the cell limit have to be set before Extract, because the texts
 * are converted while the table is filled.
 */
#include "importer/ExtractData.h"

#include "importer/ImportText.h"
#include "importer/ImportUnit.h"
#include "imports/XlsReader.h"
#include "imports/XlsxReader.h"
#include "rtl/DateTime.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>

using namespace ImportText;

TExtractData::TExtractData() : FFormat(DefaultFormatSettings())
{
}

TExtractData::~TExtractData() = default;

bool TExtractData::FileExists(const QString& name)
{
    return QFileInfo(name).isFile();
}

// The counts go along with the list because the flat list does not know its own width.
QString TExtractData::GetValue(int row, int col) const
{
    return TMapingUtil::GetCell(row, col, FRowCount, FColCount, FCells);
}

bool TExtractData::GetRow(int row, QStringList& out) const
{
    return TMapingUtil::GetRow(row, FRowCount, FColCount, FCells, out);
}

bool TExtractData::GetColumn(int col, bool distinct, QStringList& out) const
{
    return TMapingUtil::GetColumn(col, FRowCount, FColCount, FCells, out, distinct);
}

// Empties only the table; the file name and the format stay, so the same object can extract again.
void TExtractData::Clear()
{
    FCells.clear();
    FRowCount = 0;
    FColCount = 0;
}

// Converts by the kind the reader gave: only 'n' and 'd' are rewritten, while texts and true/false
// values pass as they are.
QString TExtractData::CellText(const QString& text, char kind) const
{
    if (text.isEmpty())
        return text;
    switch (kind) {
    case 'n': {
        QString t = text;
        // For example 1.5e-3 becomes 0.001500000000000 and, after trimming, 0.0015. A text that
        // does not convert is left as it stands.
        if (t.contains(QLatin1Char('e')) || t.contains(QLatin1Char('E'))) {
            // Written out in full: the importers read no exponents.
            bool ok = false;
            const double v = t.toDouble(&ok);
            if (ok) {
                t = QString::number(v, 'f', 15);
                // The loop stops at the point, so 2000.000000000000000 shrinks to "2000." with its
                // own zeros kept, and the next step takes off the bare point.
                while (t.contains(QLatin1Char('.')) && t.endsWith(QLatin1Char('0')))
                    t.chop(1);
                if (t.endsWith(QLatin1Char('.')))
                    t.chop(1);
            }
        }
        if (FFormat.DecimalSeparator != u'.')
            t.replace(QLatin1Char('.'), FFormat.DecimalSeparator);
        return t;
    }
    case 'd': {
        // yyyy-MM-dd, a time of day after a blank; a time alone as it stands.
        const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid())
            return text;
        QString out = DateToStr(TDateTime::FromQDate(date), FFormat);
        // Position 10 is the blank and the time starts at 11: "2024-03-05 14:30:00" splits into
        // the date and "14:30:00", which becomes "14.30.00" when the time separator is a point.
        if (text.size() > 10) {
            QString time = text.mid(11);
            if (FFormat.TimeSeparator != u':')
                time.replace(QLatin1Char(':'), FFormat.TimeSeparator);
            out += QLatin1Char(' ') + time;
        }
        return out;
    }
    default:
        return text;
    }
}

// Keeps the rule the flat table rests on: each row adds exactly the given number of cells, so row
// r, counted from 0, begins at r * columns. A short row is padded with empty cells and cells
// beyond the width are dropped.
void TExtractData::SetTable(const std::vector<QStringList>& rows, const std::vector<QByteArray>& kinds, int columns,
                            bool dropLeadingEmpty)
{
    Clear();
    size_t first = 0;
    const auto empty = [&](size_t r) {
        for (const QString& c : rows[r])
            if (!c.isEmpty())
                return false;
        return true;
    };
    // Only rows above the first filled one go; empty rows further down keep their place. When all
    // rows are empty the table ends with no rows but still has its column count.
    while (dropLeadingEmpty && first < rows.size() && empty(first))
        ++first;
    FColCount = columns;
    FCells.reserve(qsizetype(rows.size() - first) * columns);
    for (size_t r = first; r < rows.size(); ++r) {
        const QStringList& row = rows[r];
        // A row without kinds, or a cell beyond them, is taken as text. The const reference keeps
        // the temporary alive for the whole pass of the loop.
        const QByteArray& k = r < kinds.size() ? kinds[r] : QByteArray();
        for (int c = 0; c < columns; ++c)
            FCells << CellText(c < row.size() ? row[c] : QString(), c < k.size() ? k[c] : 's');
        ++FRowCount;
    }
}

// Puts the bare file name, not the path, into the message. Faults without a text of their own,
// such as InvalidText, end in the default and read as damaged; maxChars matters only for
// CellTooLong.
QString ExtractFaultText(EExtractError::TFault fault, const QString& fileName, const QString& kindName, int row, int maxChars)
{
    const QString name = QFileInfo(fileName).fileName();
    TFormatSettings f = DefaultFormatSettings();
    QString text;
    switch (fault) {
    case EExtractError::FileNotFound: text = STR_FILE_NOT_FOUND; break;
    case EExtractError::FileLocked: text = STR_FILE_LOCKED; break;
    case EExtractError::FileEmpty: text = STR_FILE_EMPTY; break;
    case EExtractError::FileTooLarge: text = Format(STR_FAULT_TOO_LARGE, {name}, f); break;
    case EExtractError::NotSourceFile: text = Format(STR_FAULT_NOT_SOURCE, {name, kindName}, f); break;
    case EExtractError::Encrypted: text = Format(STR_FAULT_ENCRYPTED, {name}, f); break;
    case EExtractError::NoWorksheet: text = Format(STR_FAULT_NO_SHEET, {name}, f); break;
    case EExtractError::TooManyEntries: text = Format(STR_FAULT_ENTRIES, {name}, f); break;
    case EExtractError::UnpackedTooLarge: text = Format(STR_FAULT_UNPACKED, {name}, f); break;
    case EExtractError::TableTooLarge: text = Format(STR_FAULT_SHEET_TOO_LARGE, {name}, f); break;
    case EExtractError::CellTooLong: text = Format(STR_FAULT_CELL_TOO_LONG, {name, maxChars}, f); break;
    case EExtractError::CellUnreadable: text = Format(STR_FAULT_CELL_UNREADABLE, {name}, f); break;
    case EExtractError::NotCompany: text = STR_NOT_COMPANY; break;
    default: text = Format(STR_FAULT_DAMAGED, {name}, f); break;
    }
    // Row 0 stands for "no row known"; otherwise the finished message becomes the first argument
    // of the text that adds the row.
    if (row > 0)
        text = Format(STR_FAULT_AT_ROW, {text, row}, f);
    return text;
}

namespace {

// A fault without a counterpart here is reported as Damaged, so the import still fails with a
// message. The same holds for FromXlsx.
EExtractError::TFault FromXls(EXlsError::TFault f)
{
    switch (f) {
    case EXlsError::FileNotFound: return EExtractError::FileNotFound;
    case EXlsError::FileTooLarge: return EExtractError::FileTooLarge;
    case EXlsError::NotWorkbook: return EExtractError::NotSourceFile;
    case EXlsError::Encrypted: return EExtractError::Encrypted;
    case EXlsError::NoWorksheet: return EExtractError::NoWorksheet;
    case EXlsError::SheetTooLarge: return EExtractError::TableTooLarge;
    case EXlsError::CellTooLong: return EExtractError::CellTooLong;
    case EXlsError::CellUnreadable: return EExtractError::CellUnreadable;
    default: return EExtractError::Damaged;
    }
}

EExtractError::TFault FromXlsx(EXlsxError::TFault f)
{
    switch (f) {
    case EXlsxError::FileNotFound: return EExtractError::FileNotFound;
    case EXlsxError::FileTooLarge: return EExtractError::FileTooLarge;
    case EXlsxError::NotWorkbook: return EExtractError::NotSourceFile;
    case EXlsxError::Encrypted: return EExtractError::Encrypted;
    case EXlsxError::NoWorksheet: return EExtractError::NoWorksheet;
    case EXlsxError::TooManyEntries: return EExtractError::TooManyEntries;
    case EXlsxError::UnpackedTooLarge: return EExtractError::UnpackedTooLarge;
    case EXlsxError::SheetTooLarge: return EExtractError::TableTooLarge;
    case EXlsxError::CellTooLong: return EExtractError::CellTooLong;
    case EXlsxError::CellUnreadable: return EExtractError::CellUnreadable;
    default: return EExtractError::Damaged;
    }
}

} // namespace

bool TExcelExtractData::Extract()
{
    // Emptied before the first check, so that a failed run cannot leave the rows of an earlier
    // source behind. SetTable is reached only after the reader has returned the whole sheet.
    Clear();
    if (!FileExists(FFileName))
        throw EExtractError(EExtractError::FileNotFound, STR_FILE_NOT_FOUND.Text());
    const QString kind = STR_KIND_SPREADSHEET.Text();
    switch (SpreadsheetSignature(FFileName)) {
    case TSpreadsheetSignature::Zip: {
        TXlsxLimits limits;
        // The same limit goes to the reader and, if it is exceeded, into the message, so the user
        // sees the number that was applied.
        limits.MaxCellChars = MaxCellChars;
        try {
            const TXlsxSheet sheet = ReadXlsxFirstSheet(FFileName, limits);
            SetTable(sheet.Rows, sheet.Kinds, sheet.Columns);
        } catch (const EXlsxError& e) {
            const auto fault = FromXlsx(e.Fault());
            throw EExtractError(fault, ExtractFaultText(fault, FFileName, kind, e.Row(), limits.MaxCellChars), e.Row());
        }
        break;
    }
    // Both kinds share this signature, so the test for an encrypted package has to come before the
    // legacy reader, which would otherwise be given a file that is not an .xls workbook.
    case TSpreadsheetSignature::CompoundFile: {
        // A legacy workbook, or an encrypted .xlsx.
        if (IsEncryptedPackage(FFileName))
            throw EExtractError(EExtractError::Encrypted, ExtractFaultText(EExtractError::Encrypted, FFileName, kind, 0));
        TXlsLimits limits;
        limits.MaxCellChars = MaxCellChars;
        try {
            const TXlsSheet sheet = ReadXlsFirstSheet(FFileName, limits);
            SetTable(sheet.Rows, sheet.Kinds, sheet.Columns);
        } catch (const EXlsError& e) {
            const auto fault = FromXls(e.Fault());
            throw EExtractError(fault, ExtractFaultText(fault, FFileName, kind, e.Row(), limits.MaxCellChars), e.Row());
        }
        break;
    }
    case TSpreadsheetSignature::Other:
        throw EExtractError(EExtractError::NotSourceFile,
                            ExtractFaultText(EExtractError::NotSourceFile, FFileName, kind, 0));
    }
    return true;
}
