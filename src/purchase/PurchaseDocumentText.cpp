#include "purchase/PurchaseDocumentText.h"

namespace PurchaseDocumentText {
// The texts, one line a text, are listed in PurchaseDocumentText.def: TEXT(NAME, "English") is known by the key
// "PD_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"PD_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "purchase/PurchaseDocumentText.def"
#undef TEXT
#undef TEXT_KEYED

const TResStringGroup PurchaseDocumentTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "purchase/PurchaseDocumentText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace PurchaseDocumentText
