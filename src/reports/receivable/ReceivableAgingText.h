#pragma once
// The texts of the receivables aging reports: their titles and descriptions and the captions of
// their query objects that the payables aging does not share, with their English defaults.
#include "rtl/ResString.h"

namespace ReceivableAgingText {
#define TEXT(name, english) extern TResString name;
#include "reports/receivable/ReceivableAgingText.def"
#undef TEXT

} // namespace ReceivableAgingText
