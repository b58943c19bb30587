#pragma once
// The texts of the tax windows and modules (English built in; the message tables translate them).

#include "rtl/ResString.h"

namespace TaxText {
#define TEXT(name, english) extern TResString name;
#include "tax/TaxText.def"
#undef TEXT
extern const TResStringGroup TaxTexts;
} // namespace TaxText
