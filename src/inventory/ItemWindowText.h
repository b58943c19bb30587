#pragma once
// Messages and captions of the item's own dialogs: the opening-balance lines and the extra units.

#include "rtl/ResString.h"

namespace ItemWindowText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "inventory/ItemWindowText.def"
#undef TEXT
#undef TEXT_KEYED
} // namespace ItemWindowText
