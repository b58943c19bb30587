#include "posting/PostingText.h"

namespace PostingText {
// The texts, one line a text, are listed in PostingText.def: TEXT(NAME, "English") is known by the key
// "PE_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"PE_" #name, english};
#include "posting/PostingText.def"
#undef TEXT
} // namespace PostingText
