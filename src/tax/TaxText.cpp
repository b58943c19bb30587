#include "tax/TaxText.h"

namespace TaxText {
// The texts, one line a text, are listed in TaxText.def: TEXT(NAME, "English") is known by the key
// "TAXDOC_NAME".
#define TEXT(name, english) constinit TResString name{"TAXDOC_" #name, english};
#include "tax/TaxText.def"
#undef TEXT

// The message tables translate these texts.
const TResStringGroup TaxTexts{
#define TEXT(name, english) &name,
#include "tax/TaxText.def"
#undef TEXT
};
} // namespace TaxText
