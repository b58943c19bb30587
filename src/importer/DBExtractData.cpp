#include "importer/DBExtractData.h"

#include "importer/ImportText.h"
#include "imports/TableReader.h"

using namespace ImportText;

bool TDBExtractData::Extract()
{
    Clear();
    if (!FileExists(FFileName))
        throw EExtractError(EExtractError::FileNotFound, STR_FILE_NOT_FOUND.Text());
    TTableLimits limits;
    limits.MaxCellChars = MaxCellChars;
    try {
        const TTableData table = ReadParadoxTable(FFileName, limits);
        SetTable(table.Rows, table.Kinds, int(table.FieldNames.size()), false);
    } catch (const ETableError& e) {
        throw TableFault(e, FFileName, STR_KIND_PARADOX.Text(), limits.MaxCellChars);
    }
    return FRowCount > 0;
}
