#include "ledger/BankReconcileText.h"

namespace BankReconcileText {
// The texts, one line a text, are listed in BankReconcileText.def: TEXT(NAME, "English") is known by the key
// "BRC_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"BRC_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "ledger/BankReconcileText.def"
#undef TEXT
#undef TEXT_KEYED

// The message tables translate these texts.
const TResStringGroup BankReconcileTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "ledger/BankReconcileText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace BankReconcileText
