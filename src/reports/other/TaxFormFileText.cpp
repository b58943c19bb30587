#include "reports/other/TaxFormFileText.h"

namespace TaxFormFileText {
// The texts, one line a text, are listed in TaxFormFileText.def: TEXT(NAME, "English") is known by the
// key "TAXFORMFILE_NAME".
#define TEXT(name, english) constinit TResString name{"TAXFORMFILE_" #name, english};
#include "reports/other/TaxFormFileText.def"
#undef TEXT

// The message tables translate these texts.
const TResStringGroup TaxFormFileTexts{
#define TEXT(name, english) &name,
#include "reports/other/TaxFormFileText.def"
#undef TEXT
};
} // namespace TaxFormFileText
