#pragma once
// Texts of the new branch and the accountant's copy windows, English by default; the language tables may put translations
// in place.

#include "rtl/ResString.h"

namespace BranchCopyText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "transfer/BranchCopyText.def"
#undef TEXT
#undef TEXT_KEYED
} // namespace BranchCopyText
