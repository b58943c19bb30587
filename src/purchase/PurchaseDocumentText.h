#pragma once
// The messages of down-payment invoices of purchase orders and of the project lines of purchase
// documents.

#include "rtl/ResString.h"

namespace PurchaseDocumentText {
extern TResString DP_LARGER_THAN_PO;
extern TResString BUDGET_EXCEEDED;
extern TResString BUDGET_NOTHING_LEFT;
extern TResString BUDGET_ADD_ANYWAY;
extern TResString SUBCON_ITEM_MANUAL;
extern TResString NO_PROJECT_WITHOUT_ITEM;
} // namespace PurchaseDocumentText
