#pragma once
// The texts of the production documents (work orders, material releases, product results) and
// their windows, with their English defaults.
#include "rtl/ResString.h"

namespace ProductionText {
#define TEXT(name, english) extern TResString name;
#include "manufacturing/ProductionText.def"
#undef TEXT
} // namespace ProductionText
