#pragma once
// The texts of the annual income-tax return (English built in; the message tables translate them).

#include "rtl/ResString.h"

namespace SPTText {
#define TEXT(name, english) extern TResString name;
#include "tax/SPTText.def"
#undef TEXT
extern const TResStringGroup SPTTexts;
} // namespace SPTText
