#pragma once
// The texts of the tax lists (English built in; the message tables translate them).

#include "rtl/ResString.h"

namespace TaxListText {
#define TEXT(name, english) extern TResString name;
#include "reports/other/TaxListText.def"
#undef TEXT
extern const TResStringGroup TaxListTexts;
} // namespace TaxListText
