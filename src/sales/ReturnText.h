#pragma once
// The messages of the sales return modules and window.

#include "rtl/ResString.h"

namespace ReturnText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "sales/ReturnText.def"
#undef TEXT
#undef TEXT_KEYED
} // namespace ReturnText
