#pragma once
// The texts of the ledger reports (trial balances, ledger detail and summary): report titles and
// descriptions, the captions of their query objects, the names of the ledger's source kinds and
// the messages, with their English defaults.
#include "rtl/ResString.h"

namespace LedgerReportText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "reports/ledger/LedgerReportText.def"
#undef TEXT
#undef TEXT_KEYED
} // namespace LedgerReportText
