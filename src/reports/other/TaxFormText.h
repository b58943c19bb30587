#pragma once
// The texts of the official tax forms printed from their layout files (English built in; the
// message tables translate them).

#include "rtl/ResString.h"

namespace TaxFormText {
#define TEXT(name, english) extern TResString name;
#include "reports/other/TaxFormText.def"
#undef TEXT
extern const TResStringGroup TaxFormTexts;
} // namespace TaxFormText
