#pragma once
// The texts of the project reports (report titles and descriptions, column titles, footer
// labels and the captions of their query objects), with their English defaults.
#include "rtl/ResString.h"

namespace ProjectReportText {
#define TEXT(name, english) extern TResString name;
#include "reports/projects/ProjectReportText.def"
#undef TEXT
} // namespace ProjectReportText
