#include "core/CommonText.h"

namespace CommonText {
// The texts, one line a text, are listed in CommonText.def: TEXT(NAME, "English") is known by the key
// "NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own;
// the _UNLISTED ones are in no group.
#define TEXT(name, english) constinit TResString name{#name, english};
#define TEXT_UNLISTED(name, english) constinit TResString name{#name, english};
#define TEXT_KEYED_UNLISTED(name, key, english) constinit TResString name{key, english};
#include "core/CommonText.def"
#undef TEXT
#undef TEXT_UNLISTED
#undef TEXT_KEYED_UNLISTED

// The message tables translate these texts.
const TResStringGroup CommonTexts{
#define TEXT(name, english) &name,
#define TEXT_UNLISTED(name, english)
#define TEXT_KEYED_UNLISTED(name, key, english)
#include "core/CommonText.def"
#undef TEXT
#undef TEXT_UNLISTED
#undef TEXT_KEYED_UNLISTED
};
} // namespace CommonText
