#include "sales/ReturnText.h"

namespace ReturnText {
// The texts, one line a text, are listed in ReturnText.def: TEXT(NAME, "English") is known by the key
// "SR_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"SR_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "sales/ReturnText.def"
#undef TEXT
#undef TEXT_KEYED

const TResStringGroup ReturnTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "sales/ReturnText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace ReturnText
