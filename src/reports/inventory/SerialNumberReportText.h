#pragma once
// The texts of the serial-number reports (report titles, column titles and the captions of their
// query objects), with their English defaults.
#include "rtl/ResString.h"

namespace SerialNumberReportText {
#define TEXT(name, english) extern TResString name;
#include "reports/inventory/SerialNumberReportText.def"
#undef TEXT
} // namespace SerialNumberReportText
