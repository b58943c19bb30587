#pragma once
// The texts of the statement of retained earnings and of the financial ratios and highlights,
// with their English defaults.
#include "rtl/ResString.h"

namespace FinancialAnalysisText {
#define TEXT(name, english) extern TResString name;
#include "reports/financial/FinancialAnalysisText.def"
#undef TEXT
} // namespace FinancialAnalysisText
