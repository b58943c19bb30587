#include "transfer/CutOffText.h"

namespace CutOffText {
// The texts, one line a text, are listed in CutOffText.def.
#define TEXT(name, key, english) constinit TResString name{key, english};
#include "transfer/CutOffText.def"
#undef TEXT

// The message tables translate these texts.
const TResStringGroup CutOffTextTexts{
#define TEXT(name, key, english) &name,
#include "transfer/CutOffText.def"
#undef TEXT
};
} // namespace CutOffText
