#include "cutoff/CutOffText.h"

namespace CutOffText {
// The texts, one line a text, are listed in CutOffText.def.
#define TEXT(name, key, english) constinit TResString name{key, english};
#include "cutoff/CutOffText.def"
#undef TEXT

// The message tables translate these texts.
const TResStringGroup CutOffTextTexts{
#define TEXT(name, key, english) &name,
#include "cutoff/CutOffText.def"
#undef TEXT
};
} // namespace CutOffText
