#include "model/objects/ReportQueryText.h"

namespace ReportQueryText {
// The texts, one line a text, are listed in ReportQueryText.def: TEXT(NAME, "English") is known by the key
// "NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{#name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "model/objects/ReportQueryText.def"
#undef TEXT
#undef TEXT_KEYED
} // namespace ReportQueryText
