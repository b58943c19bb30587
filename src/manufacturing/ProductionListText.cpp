#include "manufacturing/ProductionListText.h"

namespace ProductionListText {
// The texts, one line a text, are listed in ProductionListText.def: TEXT(NAME, "English") is known by
// the key "PLS_NAME".
#define TEXT(name, english) constinit TResString name{"PLS_" #name, english};
#include "manufacturing/ProductionListText.def"
#undef TEXT

const TResStringGroup ProductionListTexts{
#define TEXT(name, english) &name,
#include "manufacturing/ProductionListText.def"
#undef TEXT
};
} // namespace ProductionListText
