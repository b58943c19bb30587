#pragma once
// The texts of the first-in-first-out valuation detail and of the inventory aging reports
// (titles, descriptions, column captions and messages), with their English defaults.
#include "rtl/ResString.h"

namespace ItemFifoAgingText {
#define TEXT(name, english) extern TResString name;
#include "reports/inventory/ItemFifoAgingText.def"
#undef TEXT
} // namespace ItemFifoAgingText
