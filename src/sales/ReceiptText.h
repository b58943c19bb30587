#pragma once
// The messages of the customer receipt modules.

#include "core/DocumentText.h"
#include "rtl/ResString.h"

namespace ReceiptText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "sales/ReceiptText.def"
#undef TEXT
#undef TEXT_KEYED
using DocumentText::LESS_THAN_USED;
using DocumentText::SETTLEMENT_OVER_DP;
using DocumentText::DP_USED_OVER_DP;
using DocumentText::DISCOUNT_INCOMPLETE;
} // namespace ReceiptText
