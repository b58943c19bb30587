#pragma once
// Messages and captions of the labour costs, their adjustments, the price-analysis categories and
// the price analyses (their English defaults).

#include "rtl/ResString.h"

namespace LabourCostText {
#define TEXT(name, english) extern TResString name;
#include "projects/LabourCostText.def"
#undef TEXT
} // namespace LabourCostText
