#include "sales/RMAText.h"

namespace RMAText {
// The texts, one line a text, are listed in RMAText.def: TEXT(NAME, "English") is known by the key
// "RMA_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"RMA_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "sales/RMAText.def"
#undef TEXT
#undef TEXT_KEYED

const TResStringGroup RMATexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "sales/RMAText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace RMAText
