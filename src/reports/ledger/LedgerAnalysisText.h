#pragma once
// The texts of the ledger analysis graphs, with their English defaults.
#include "rtl/ResString.h"

namespace LedgerAnalysisText {
#define TEXT(name, english) extern TResString name;
#include "reports/ledger/LedgerAnalysisText.def"
#undef TEXT
} // namespace LedgerAnalysisText
