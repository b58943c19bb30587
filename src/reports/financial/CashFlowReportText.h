#pragma once
// The texts of the cash-flow statements, with their English defaults.
#include "rtl/ResString.h"

namespace CashFlowReportText {
#define TEXT(name, english) extern TResString name;
#include "reports/financial/CashFlowReportText.def"
#undef TEXT
} // namespace CashFlowReportText
