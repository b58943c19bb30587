#include "tax/SPTText.h"

namespace SPTText {
// The texts, one line a text, are listed in SPTText.def: TEXT(NAME, "English") is known by the key
// "SPTDOC_NAME".
#define TEXT(name, english) constinit TResString name{"SPTDOC_" #name, english};
#include "tax/SPTText.def"
#undef TEXT

// The message tables translate these texts.
const TResStringGroup SPTTexts{
#define TEXT(name, english) &name,
#include "tax/SPTText.def"
#undef TEXT
};
} // namespace SPTText
