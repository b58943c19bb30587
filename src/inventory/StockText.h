#pragma once
// Messages and captions of item transfers, stock counts and serial-number imports (their
// English defaults; the language file gives the Indonesian ones).

#include "rtl/ResString.h"

namespace StockText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "inventory/StockText.def"
#undef TEXT
#undef TEXT_KEYED
} // namespace StockText
