#pragma once
// The texts of the VAT lists (English built in; the message tables translate them).

#include "rtl/ResString.h"

namespace VatListText {
#define TEXT(name, english) extern TResString name;
#include "reports/other/VatListText.def"
#undef TEXT
extern const TResStringGroup VatListTexts;
} // namespace VatListText
