#include "reports/other/FiscalTaxText.h"

namespace FiscalTaxText {
// The texts, one line a text, are listed in FiscalTaxText.def: TEXT(NAME, "English") is known by
// the key "FISCALTAX_NAME".
#define TEXT(name, english) constinit TResString name{"FISCALTAX_" #name, english};
#include "reports/other/FiscalTaxText.def"
#undef TEXT

// The message tables translate these texts.
const TResStringGroup FiscalTaxTexts{
#define TEXT(name, english) &name,
#include "reports/other/FiscalTaxText.def"
#undef TEXT
};
} // namespace FiscalTaxText
