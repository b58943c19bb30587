#pragma once
// Texts of the accountant's copy, English by default; the language tables may put translations
// in place.

#include "rtl/ResString.h"

namespace AccountantCopyText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "dbadmin/AccountantCopyText.def"
#undef TEXT
#undef TEXT_KEYED
} // namespace AccountantCopyText
