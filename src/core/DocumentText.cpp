#include "core/DocumentText.h"

namespace DocumentText {
// The texts, one line a text, are listed in DocumentText.def: TEXT(NAME, "English") is known by the key
// "SALESFORM_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"SALESFORM_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "core/DocumentText.def"
#undef TEXT
#undef TEXT_KEYED

// The message tables translate these texts.
const TResStringGroup DocumentTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "core/DocumentText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace DocumentText
