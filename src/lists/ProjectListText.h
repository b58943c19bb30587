#pragma once
// Messages and captions of the project list windows (their English defaults).

#include "rtl/ResString.h"

namespace ProjectListText {
#define TEXT(name, english) extern TResString name;
#include "lists/ProjectListText.def"
#undef TEXT
} // namespace ProjectListText
