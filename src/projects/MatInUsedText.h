#pragma once
// Messages and captions of the materials in use and
// their windows (their English defaults).

#include "rtl/ResString.h"

namespace MatInUsedText {
#define TEXT(name, english) extern TResString name;
#include "projects/MatInUsedText.def"
#undef TEXT
} // namespace MatInUsedText
