#include "sales/ARInvoicesText.h"

namespace ARInvoicesText {
// The texts, one line a text, are listed in ARInvoicesText.def: TEXT(NAME, "English") is known
// by the key "ARINVLIST_NAME".
#define TEXT(name, english) constinit TResString name{"ARINVLIST_" #name, english};
#include "sales/ARInvoicesText.def"
#undef TEXT

// The message tables translate these texts.
const TResStringGroup ARInvoicesTexts{
#define TEXT(name, english) &name,
#include "sales/ARInvoicesText.def"
#undef TEXT
};
} // namespace ARInvoicesText
