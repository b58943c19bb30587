#include "importer/ImportText.h"

namespace ImportText {
// The texts, one line a text, are listed in ImportText.def.
#define TEXT(name, english) constinit TResString name{#name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "importer/ImportText.def"
#undef TEXT
#undef TEXT_KEYED

// The message tables translate these texts.
const TResStringGroup ImportTextTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "importer/ImportText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace ImportText
