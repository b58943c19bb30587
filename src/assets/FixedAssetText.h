#pragma once
// Texts of the fixed-asset windows and modules (their English defaults).

#include "rtl/ResString.h"

namespace FixedAssetText {
#define TEXT(name, english) extern TResString name;
#include "assets/FixedAssetText.def"
#undef TEXT
} // namespace FixedAssetText
