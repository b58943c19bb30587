#pragma once
// Texts of the consolidation, its undo and the balance import, English by default; the language tables may put
// translations in place.

#include "rtl/ResString.h"

namespace ConsolidationText {
#define TEXT(name, key, english) extern TResString name;
#include "transfer/ConsolidationText.def"
#undef TEXT
} // namespace ConsolidationText
