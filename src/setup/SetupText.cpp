#include "setup/SetupText.h"

namespace SetupText {
// The texts, one line a text, are listed in SetupText.def: TEXT(NAME, "English") is known by the key
// "SETUP_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"SETUP_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "setup/SetupText.def"
#undef TEXT
#undef TEXT_KEYED

// The message tables translate these texts.
const TResStringGroup SetupTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "setup/SetupText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace SetupText
