#pragma once
// Texts of the job-costing and returned-goods work of a cut-off, English by default; the language
// tables may put translations in place.

#include "rtl/ResString.h"

namespace CutOffProjectText {
#define TEXT(name, key, english) extern TResString name;
#include "transfer/CutOffProjectText.def"
#undef TEXT
} // namespace CutOffProjectText
