/*
 * Passes the Paradox reader to the shared ExtractTable, which does the rest.
 */
#include "importer/DBExtractData.h"

#include "importer/ImportText.h"
#include "imports/TableReader.h"

using namespace ImportText;

bool TDBExtractData::Extract()
{
    return ExtractTable(ReadParadoxTable, STR_KIND_PARADOX.Text());
}
