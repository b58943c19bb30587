#include "reports/other/TaxListText.h"

namespace TaxListText {
// The texts, one line a text, are listed in TaxListText.def: TEXT(NAME, "English") is known by the
// key "TAXLIST_NAME".
#define TEXT(name, english) constinit TResString name{"TAXLIST_" #name, english};
#include "reports/other/TaxListText.def"
#undef TEXT

// The message tables translate these texts.
const TResStringGroup TaxListTexts{
#define TEXT(name, english) &name,
#include "reports/other/TaxListText.def"
#undef TEXT
};
} // namespace TaxListText
