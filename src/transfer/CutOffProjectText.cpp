#include "transfer/CutOffProjectText.h"

namespace CutOffProjectText {
// The texts, one line a text, are listed in CutOffProjectText.def.
#define TEXT(name, key, english) constinit TResString name{key, english};
#include "transfer/CutOffProjectText.def"
#undef TEXT

// The message tables translate these texts.
const TResStringGroup CutOffProjectTextTexts{
#define TEXT(name, key, english) &name,
#include "transfer/CutOffProjectText.def"
#undef TEXT
};
} // namespace CutOffProjectText
