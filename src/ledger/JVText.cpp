#include "ledger/JVText.h"

namespace JVText {
// The texts, one line a text, are listed in JVText.def: TEXT(NAME, "English") is known by the key
// "JV_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"JV_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "ledger/JVText.def"
#undef TEXT
#undef TEXT_KEYED

// The message tables translate these texts.
const TResStringGroup JVTextTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "ledger/JVText.def"
#undef TEXT
#undef TEXT_KEYED
};
}
