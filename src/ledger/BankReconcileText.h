#pragma once
// Messages and captions of the bank reconciliation (their English defaults).

#include "rtl/ResString.h"

namespace BankReconcileText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "ledger/BankReconcileText.def"
#undef TEXT
#undef TEXT_KEYED
} // namespace BankReconcileText
