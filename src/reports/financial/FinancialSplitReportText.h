#pragma once
// The texts of the statements split by project, department and consolidation company and of the
// ledger balance and budget lists, with their English defaults.
#include "rtl/ResString.h"

namespace FinancialSplitReportText {
#define TEXT(name, english) extern TResString name;
#include "reports/financial/FinancialSplitReportText.def"
#undef TEXT
} // namespace FinancialSplitReportText
