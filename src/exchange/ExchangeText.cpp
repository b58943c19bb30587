#include "exchange/ExchangeText.h"

namespace ExchangeText {
// The texts, one line a text, are listed in ExchangeText.def: TEXT(NAME, "English") is known by
// the key "NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{#name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "exchange/ExchangeText.def"
#undef TEXT
#undef TEXT_KEYED

// The message tables translate these texts.
const TResStringGroup ExchangeTextTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "exchange/ExchangeText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace ExchangeText
