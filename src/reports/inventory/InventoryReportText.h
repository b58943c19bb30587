#pragma once
// The texts of the inventory and warehouse reports (report titles, column titles, the captions
// of their query objects and the names of the movement kinds), with their English defaults.
#include "rtl/ResString.h"

namespace InventoryReportText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "reports/inventory/InventoryReportText.def"
#undef TEXT
#undef TEXT_KEYED
} // namespace InventoryReportText
