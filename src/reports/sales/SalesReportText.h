#pragma once
// The texts of the sales reports: report titles and descriptions and the captions of their
// query objects, with their English defaults.
#include "rtl/ResString.h"

namespace SalesReportText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "reports/sales/SalesReportText.def"
#undef TEXT
#undef TEXT_KEYED
} // namespace SalesReportText
