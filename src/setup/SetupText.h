#pragma once
// Messages and captions of the master-record cards (their English defaults).

#include "core/CommonText.h"
#include "rtl/ResString.h"

namespace SetupText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "setup/SetupText.def"
#undef TEXT
#undef TEXT_KEYED
using CommonText::CURR_DELETE_ASK;
} // namespace SetupText
