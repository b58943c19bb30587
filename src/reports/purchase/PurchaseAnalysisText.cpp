#include "reports/purchase/PurchaseAnalysisText.h"

namespace PurchaseAnalysisText {
// The texts, one line a text, are listed in PurchaseAnalysisText.def: TEXT(NAME, "English") is known by the key
// "PURCHANA_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"PURCHANA_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "reports/purchase/PurchaseAnalysisText.def"
#undef TEXT
#undef TEXT_KEYED

const TResStringGroup PurchaseAnalysisTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "reports/purchase/PurchaseAnalysisText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace PurchaseAnalysisText
