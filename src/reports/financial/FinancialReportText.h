#pragma once
// The texts of the financial statements and the ledger history: the default layout titles, the
// report titles and descriptions, the captions of their query objects and their messages, with
// their English defaults.
#include "rtl/ResString.h"

namespace FinancialReportText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "reports/financial/FinancialReportText.def"
#undef TEXT
#undef TEXT_KEYED
} // namespace FinancialReportText
