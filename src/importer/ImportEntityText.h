#pragma once
// Texts of the fixed-asset, project, category, price and bill-of-material importers, English by
// default; the language tables may put translations in place.

#include "rtl/ResString.h"

namespace ImportEntityText {
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "importer/ImportEntityText.def"
#undef TEXT_KEYED
} // namespace ImportEntityText
