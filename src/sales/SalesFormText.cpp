#include "sales/SalesFormText.h"

namespace SalesFormText {
// The texts, one line a text, are listed in SalesFormText.def: TEXT(NAME, "English") is known by the key
// "SALESFORM_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"SALESFORM_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "sales/SalesFormText.def"
#undef TEXT
#undef TEXT_KEYED

// The message tables translate these texts.
const TResStringGroup SalesFormTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "sales/SalesFormText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace SalesFormText
