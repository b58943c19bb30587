#include "ledger/PeriodEndText.h"

namespace PeriodEndText {
// The texts, one line a text, are listed in PeriodEndText.def: TEXT(NAME, "English") is known by the key
// "PE_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"PE_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "ledger/PeriodEndText.def"
#undef TEXT
#undef TEXT_KEYED

// The message tables translate these texts.
const TResStringGroup PeriodEndTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "ledger/PeriodEndText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace PeriodEndText
