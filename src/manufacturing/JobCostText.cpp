#include "manufacturing/JobCostText.h"

namespace JobCostText {
// The texts, one line a text, are listed in JobCostText.def: TEXT(NAME, "English") is known by
// the key "JCS_NAME".
#define TEXT(name, english) constinit TResString name{"JCS_" #name, english};
#include "manufacturing/JobCostText.def"
#undef TEXT

const TResStringGroup JobCostTexts{
#define TEXT(name, english) &name,
#include "manufacturing/JobCostText.def"
#undef TEXT
};
} // namespace JobCostText
