#pragma once
// Messages of the warehouse and item-category cards (their English defaults).

#include "rtl/ResString.h"

namespace WarehouseText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "inventory/WarehouseText.def"
#undef TEXT
#undef TEXT_KEYED
} // namespace WarehouseText
