#pragma once
// Messages and captions of the item master, its card and its list (their English defaults).

#include "rtl/ResString.h"

namespace ItemText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "inventory/ItemText.def"
#undef TEXT
#undef TEXT_KEYED
// The item types 0-3 as the item card shows them.
QString TypeName(int type);
} // namespace ItemText
