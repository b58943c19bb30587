#pragma once
// Messages and captions of the project card and the project modules (their English defaults;
// the language file gives the Indonesian ones).

#include "rtl/ResString.h"

namespace ProjectText {
#define TEXT(name, english) extern TResString name;
#include "projects/ProjectText.def"
#undef TEXT
} // namespace ProjectText
