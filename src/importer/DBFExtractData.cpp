/*
 * Holds the extraction shared by the table formats, with the dBase reader as one caller:
 * ExtractTable runs the given reader, fills the cell table and turns the reader's faults into the
 * import's own.
 */
#include "importer/DBFExtractData.h"

#include "importer/ImportText.h"
#include "imports/TableReader.h"

using namespace ImportText;

// The table reader's fault as the import's, in the program's language.
EExtractError TableFault(const ETableError& e, const QString& fileName, const QString& kindName, int maxChars)
{
    // Damaged also stands for any reader fault the switch does not list.
    EExtractError::TFault fault = EExtractError::Damaged;
    switch (e.Fault()) {
    case ETableError::FileNotFound: fault = EExtractError::FileNotFound; break;
    case ETableError::FileTooLarge: fault = EExtractError::FileTooLarge; break;
    case ETableError::NotTable: fault = EExtractError::NotSourceFile; break;
    case ETableError::Encrypted: fault = EExtractError::Encrypted; break;
    case ETableError::TableTooLarge: fault = EExtractError::TableTooLarge; break;
    case ETableError::CellTooLong: fault = EExtractError::CellTooLong; break;
    case ETableError::CellUnreadable: fault = EExtractError::CellUnreadable; break;
    default: break;
    }
    return EExtractError(fault, ExtractFaultText(fault, fileName, kindName, e.Row(), maxChars), e.Row());
}

// The old cells are cleared before anything can fail, so a fault leaves no rows of an earlier
// file. Only ETableError is translated; other exceptions pass through unchanged.
bool TExtractData::ExtractTable(TTableData (*read)(const QString&, const TTableLimits&), const QString& kindName)
{
    Clear();
    if (!FileExists(FFileName))
        throw EExtractError(EExtractError::FileNotFound, STR_FILE_NOT_FOUND.Text());
    TTableLimits limits;
    limits.MaxCellChars = MaxCellChars;
    try {
        const TTableData table = read(FFileName, limits);
        SetTable(table.Rows, table.Kinds, int(table.FieldNames.size()), false);
    } catch (const ETableError& e) {
        throw TableFault(e, FFileName, kindName, limits.MaxCellChars);
    }
    // A table with fields but no records is no fault; it gives false.
    return FRowCount > 0;
}

bool TDBFExtractData::Extract()
{
    return ExtractTable(ReadDbfTable, STR_KIND_DBASE.Text());
}
