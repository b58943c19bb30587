#pragma once
// The texts of the fiscal profit-and-loss reports (English built in; the message tables translate
// them).

#include "rtl/ResString.h"

namespace FiscalTaxText {
#define TEXT(name, english) extern TResString name;
#include "reports/other/FiscalTaxText.def"
#undef TEXT
extern const TResStringGroup FiscalTaxTexts;
} // namespace FiscalTaxText
