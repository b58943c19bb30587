#pragma once
// Messages and captions of the custom financial statements (their English defaults).

#include "rtl/ResString.h"

namespace FinancialStmtText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "ledger/FinancialStmtText.def"
#undef TEXT
#undef TEXT_KEYED
} // namespace FinancialStmtText
