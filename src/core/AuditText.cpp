#include "core/AuditText.h"

namespace AuditText {
// The texts, one line a text, are listed in AuditText.def: TEXT(NAME, "English") is known by the key
// "NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{#name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "core/AuditText.def"
#undef TEXT
#undef TEXT_KEYED

// The message tables translate these texts.
const TResStringGroup AuditTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "core/AuditText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace AuditText
