#pragma once
// The texts of job costing (the sheets, their roll-over and their windows), with their English
// defaults.
#include "rtl/ResString.h"

namespace JobCostText {
#define TEXT(name, english) extern TResString name;
#include "manufacturing/JobCostText.def"
#undef TEXT
} // namespace JobCostText
