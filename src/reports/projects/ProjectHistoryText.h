#pragma once
// The texts of the contractor project history, S-curve, expense payment and cash flow reports,
// with their English defaults.
#include "rtl/ResString.h"

namespace ProjectHistoryText {
#define TEXT(name, english) extern TResString name;
#include "reports/projects/ProjectHistoryText.def"
#undef TEXT
} // namespace ProjectHistoryText
