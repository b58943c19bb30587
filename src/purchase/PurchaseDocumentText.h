#pragma once
// The messages of down-payment invoices of purchase orders, of the project lines of purchase
// documents and of the commands of the order and requisition windows.

#include "core/DocumentText.h"
#include "rtl/ResString.h"

namespace PurchaseDocumentText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "purchase/PurchaseDocumentText.def"
#undef TEXT
#undef TEXT_KEYED
using DocumentText::BUDGET_EXCEEDED;
using DocumentText::BUDGET_NOTHING_LEFT;
using DocumentText::BUDGET_ADD_ANYWAY;
} // namespace PurchaseDocumentText
