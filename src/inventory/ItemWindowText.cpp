#include "inventory/ItemWindowText.h"

namespace ItemWindowText {
// The texts, one line a text, are listed in ItemWindowText.def: TEXT(NAME, "English") is known by the key
// "ITEMWIN_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"ITEMWIN_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "inventory/ItemWindowText.def"
#undef TEXT
#undef TEXT_KEYED

const TResStringGroup ItemWindowTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "inventory/ItemWindowText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace ItemWindowText
