#pragma once
// The texts of the master-data lists and the fixed-asset reports that the program-wide report
// texts do not hold already (titles, descriptions, column titles and captions of their query
// objects), with their English defaults.
#include "rtl/ResString.h"

namespace OtherReportText {
#define TEXT(name, english) extern TResString name;
#include "reports/other/OtherReportText.def"
#undef TEXT
} // namespace OtherReportText
