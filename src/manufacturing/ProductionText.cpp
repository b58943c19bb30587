#include "manufacturing/ProductionText.h"

namespace ProductionText {
// The texts, one line a text, are listed in ProductionText.def: TEXT(NAME, "English") is known by
// the key "PRD_NAME".
#define TEXT(name, english) constinit TResString name{"PRD_" #name, english};
#include "manufacturing/ProductionText.def"
#undef TEXT

const TResStringGroup ProductionTexts{
#define TEXT(name, english) &name,
#include "manufacturing/ProductionText.def"
#undef TEXT
};
} // namespace ProductionText
