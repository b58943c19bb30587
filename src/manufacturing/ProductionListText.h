#pragma once
// The texts of the production lists and
// their filters, with their English defaults.
#include "rtl/ResString.h"

namespace ProductionListText {
#define TEXT(name, english) extern TResString name;
#include "manufacturing/ProductionListText.def"
#undef TEXT
} // namespace ProductionListText
