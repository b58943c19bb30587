#pragma once
// Messages and captions of journal vouchers, other payments and other deposits (their English
// defaults).

#include "rtl/ResString.h"

namespace JVText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "ledger/JVText.def"
#undef TEXT
#undef TEXT_KEYED
}
