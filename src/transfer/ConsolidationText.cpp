#include "transfer/ConsolidationText.h"

namespace ConsolidationText {
// The texts, one line a text, are listed in ConsolidationText.def.
#define TEXT(name, key, english) constinit TResString name{key, english};
#include "transfer/ConsolidationText.def"
#undef TEXT

// The message tables translate these texts.
const TResStringGroup ConsolidationTextTexts{
#define TEXT(name, key, english) &name,
#include "transfer/ConsolidationText.def"
#undef TEXT
};
} // namespace ConsolidationText
