#include "purchase/PaymentText.h"

namespace PaymentText {
// The texts, one line a text, are listed in PaymentText.def: TEXT(NAME, "English") is known by the key
// "VP_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"VP_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "purchase/PaymentText.def"
#undef TEXT
#undef TEXT_KEYED

const TResStringGroup PaymentTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "purchase/PaymentText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace PaymentText
