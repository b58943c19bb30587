#pragma once
// Messages of the fixed-asset posting routines (their English defaults).

#include "rtl/ResString.h"

namespace DeprFAText {
#define TEXT(name, english) extern TResString name;
#include "posting/DeprFAText.def"
#undef TEXT
} // namespace DeprFAText
