#pragma once
// Texts of the master-data import, English by default; the language tables may put
// translations in place.

#include "rtl/ResString.h"

namespace ImportText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "importer/ImportText.def"
#undef TEXT
#undef TEXT_KEYED
} // namespace ImportText
