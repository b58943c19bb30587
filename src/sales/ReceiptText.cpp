#include "sales/ReceiptText.h"

namespace ReceiptText {
// The texts, one line a text, are listed in ReceiptText.def: TEXT(NAME, "English") is known by the key
// "CR_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"CR_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "sales/ReceiptText.def"
#undef TEXT
#undef TEXT_KEYED

const TResStringGroup ReceiptTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "sales/ReceiptText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace ReceiptText
