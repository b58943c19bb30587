#include "reports/inventory/ItemFifoAgingText.h"

namespace ItemFifoAgingText {
// The texts, one line a text, are listed in ItemFifoAgingText.def: TEXT(NAME, "English") is known
// by the key "INVRPT_NAME".
#define TEXT(name, english) constinit TResString name{"INVRPT_" #name, english};
#include "reports/inventory/ItemFifoAgingText.def"
#undef TEXT

const TResStringGroup ItemFifoAgingTexts{
#define TEXT(name, english) &name,
#include "reports/inventory/ItemFifoAgingText.def"
#undef TEXT
};
} // namespace ItemFifoAgingText
