#pragma once
// The texts of the product and material status, its window and its report, with their English
// defaults.
#include "rtl/ResString.h"

namespace ProductStatusText {
#define TEXT(name, english) extern TResString name;
#include "manufacturing/ProductStatusText.def"
#undef TEXT
} // namespace ProductStatusText
