#pragma once
// Messages and captions of the serial-number entry dialog, the serial-number entry document and
// its list (their English defaults; the language file gives the Indonesian ones).

#include "rtl/ResString.h"

namespace SNText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "inventory/SNText.def"
#undef TEXT
#undef TEXT_KEYED
// The name of a kind of transaction a serial-number entry completes (1 to 12); empty otherwise.
QString TypeNameText(int type);
} // namespace SNText
