#pragma once
// Texts of the exchange between company files, English by default; the language tables may
// put translations in place.

#include "rtl/ResString.h"

namespace ExchangeText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "exchange/ExchangeText.def"
#undef TEXT
#undef TEXT_KEYED
} // namespace ExchangeText
