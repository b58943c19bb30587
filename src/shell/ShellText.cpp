#include "shell/ShellText.h"

namespace ShellText {
// The texts, one line a text, are listed in ShellText.def: TEXT(NAME, "English") is known by the key
// "NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{#name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "shell/ShellText.def"
#undef TEXT
#undef TEXT_KEYED

// The message tables translate these texts.
const TResStringGroup ShellTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "shell/ShellText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace ShellText
