#include "posting/DeprFAText.h"

namespace DeprFAText {
// The texts, one line a text, are listed in DeprFAText.def: TEXT(NAME, "English") is known by the
// key "FAP_NAME".
#define TEXT(name, english) constinit TResString name{"FAP_" #name, english};
#include "posting/DeprFAText.def"
#undef TEXT

// The message tables translate these texts.
const TResStringGroup DeprFATexts{
#define TEXT(name, english) &name,
#include "posting/DeprFAText.def"
#undef TEXT
};
} // namespace DeprFAText
