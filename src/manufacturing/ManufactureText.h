#pragma once
// The texts of the manufacturing windows and modules, with their English defaults.
#include "rtl/ResString.h"

namespace ManufactureText {
#define TEXT(name, english) extern TResString name;
#include "manufacturing/ManufactureText.def"
#undef TEXT
} // namespace ManufactureText
