#pragma once
// The texts of the list reports of production and
// their columns, with their English defaults.
#include "rtl/ResString.h"

namespace ProductionListReportText {
#define TEXT(name, english) extern TResString name;
#include "reports/inventory/ProductionListReportText.def"
#undef TEXT
} // namespace ProductionListReportText
