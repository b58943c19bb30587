#pragma once
// The texts of the purchase analysis reports (open orders, histories, down payments, purchases
// by item, vendor, period and expense, purchase returns) and of their query objects, with their
// English defaults.
#include "rtl/ResString.h"

namespace PurchaseAnalysisText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "reports/purchase/PurchaseAnalysisText.def"
#undef TEXT
#undef TEXT_KEYED
} // namespace PurchaseAnalysisText
