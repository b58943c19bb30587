#pragma once
// The captions of the project reports' query objects and the texts of their value lists, with
// their English defaults.
#include "rtl/ResString.h"

namespace ProjectSourceText {
#define TEXT(name, english) extern TResString name;
#include "reports/projects/ProjectSourceText.def"
#undef TEXT
} // namespace ProjectSourceText
