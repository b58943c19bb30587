#pragma once
// Texts of the sales entry windows and of their footer lines.

#include "core/DocumentText.h"
#include "rtl/ResString.h"

namespace SalesFormText {
using DocumentText::BALANCE;
using DocumentText::PAID;
using DocumentText::PAID_DISC;
using DocumentText::PPH23;
using DocumentText::RETURN_AMOUNT;
using DocumentText::TERM_DISC;
using DocumentText::DOWN_PAYMENT;
using DocumentText::DP_USED;
using DocumentText::AVAILABLE_DP;
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "sales/SalesFormText.def"
#undef TEXT
#undef TEXT_KEYED
using DocumentText::ORDER_ALREADY_CLOSED;
} // namespace SalesFormText
