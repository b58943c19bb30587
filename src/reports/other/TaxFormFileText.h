#pragma once
// The texts of the tax forms read from their layout files (English built in; the message tables translate them).

#include "rtl/ResString.h"

namespace TaxFormFileText {
#define TEXT(name, english) extern TResString name;
#include "reports/other/TaxFormFileText.def"
#undef TEXT
extern const TResStringGroup TaxFormFileTexts;
} // namespace TaxFormFileText
