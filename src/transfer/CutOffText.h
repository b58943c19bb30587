#pragma once
// Texts of the cut-off of a company file, English by default; the language tables may put
// translations in place.

#include "rtl/ResString.h"

namespace CutOffText {
#define TEXT(name, key, english) extern TResString name;
#include "transfer/CutOffText.def"
#undef TEXT
} // namespace CutOffText
