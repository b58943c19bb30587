#pragma once
// The texts of the payables reports (vendor statement, outstanding payables, vendor payments and
// payables aging): report titles and descriptions, the captions of their query objects and the
// texts their printed scripts write, with their English defaults.
#include "rtl/ResString.h"

namespace PayablesReportText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "reports/purchase/PayablesReportText.def"
#undef TEXT
#undef TEXT_KEYED

} // namespace PayablesReportText
