#include "reports/receivable/ReceivableAgingText.h"

namespace ReceivableAgingText {
// The texts, one line a text, are listed in ReceivableAgingText.def: TEXT(NAME, "English") is known by the key
// "ARAGING_NAME".
#define TEXT(name, english) constinit TResString name{"ARAGING_" #name, english};
#include "reports/receivable/ReceivableAgingText.def"
#undef TEXT

const TResStringGroup ReceivableAgingTexts{
#define TEXT(name, english) &name,
#include "reports/receivable/ReceivableAgingText.def"
#undef TEXT
};
} // namespace ReceivableAgingText
