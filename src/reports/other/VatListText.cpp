#include "reports/other/VatListText.h"

namespace VatListText {
// The texts, one line a text, are listed in VatListText.def: TEXT(NAME, "English") is known by the
// key "VATLIST_NAME".
#define TEXT(name, english) constinit TResString name{"VATLIST_" #name, english};
#include "reports/other/VatListText.def"
#undef TEXT

// The message tables translate these texts.
const TResStringGroup VatListTexts{
#define TEXT(name, english) &name,
#include "reports/other/VatListText.def"
#undef TEXT
};
} // namespace VatListText
