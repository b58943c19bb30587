#pragma once
// The messages of the purchase return modules, window, printing and list.

#include "rtl/ResString.h"

namespace DebitMemoText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "purchase/DebitMemoText.def"
#undef TEXT
#undef TEXT_KEYED
} // namespace DebitMemoText
