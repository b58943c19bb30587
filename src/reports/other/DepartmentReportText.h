#pragma once
// The texts of the department reports that the program-wide report texts do not hold already
// (titles, descriptions, column titles and captions of their query objects), with their English
// defaults.
#include "rtl/ResString.h"

namespace DepartmentReportText {
#define TEXT(name, english) extern TResString name;
#include "reports/other/DepartmentReportText.def"
#undef TEXT
} // namespace DepartmentReportText
