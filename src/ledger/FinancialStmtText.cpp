#include "ledger/FinancialStmtText.h"

namespace FinancialStmtText {
// The texts, one line a text, are listed in FinancialStmtText.def: TEXT(NAME, "English") is known by the key
// "FS_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"FS_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "ledger/FinancialStmtText.def"
#undef TEXT
#undef TEXT_KEYED

// The message tables translate these texts.
const TResStringGroup FinancialStmtTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "ledger/FinancialStmtText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace FinancialStmtText
