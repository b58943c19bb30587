#pragma once
// Texts of the import drivers and entity importers, English by default; the language tables
// may put translations in place.

#include "rtl/ResString.h"

namespace ImportDataText {
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "importer/ImportDataText.def"
#undef TEXT_KEYED
} // namespace ImportDataText
