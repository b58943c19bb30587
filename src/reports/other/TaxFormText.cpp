#include "reports/other/TaxFormText.h"

namespace TaxFormText {
// The texts, one line a text, are listed in TaxFormText.def: TEXT(NAME, "English") is known by
// the key "TAXFORM_NAME".
#define TEXT(name, english) constinit TResString name{"TAXFORM_" #name, english};
#include "reports/other/TaxFormText.def"
#undef TEXT

// The message tables translate these texts.
const TResStringGroup TaxFormTexts{
#define TEXT(name, english) &name,
#include "reports/other/TaxFormText.def"
#undef TEXT
};
} // namespace TaxFormText
