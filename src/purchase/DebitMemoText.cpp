#include "purchase/DebitMemoText.h"

namespace DebitMemoText {
// The texts, one line a text, are listed in DebitMemoText.def: TEXT(NAME, "English") is known by the key
// "PR_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"PR_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "purchase/DebitMemoText.def"
#undef TEXT
#undef TEXT_KEYED

const TResStringGroup DebitMemoTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "purchase/DebitMemoText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace DebitMemoText
