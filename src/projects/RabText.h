#pragma once
// Messages of the RAB and the budget of a contractor project (their English defaults; the
// language file gives the Indonesian ones).

#include "rtl/ResString.h"

namespace RabText {
#define TEXT(name, english) extern TResString name;
#include "projects/RabText.def"
#undef TEXT
} // namespace RabText
