#pragma once
// The messages of down-payment invoices of purchase orders, of the project lines of purchase
// documents and of the commands of the order and requisition windows.

#include "core/DocumentText.h"
#include "rtl/ResString.h"

namespace PurchaseDocumentText {
extern TResString DP_LARGER_THAN_PO;
using DocumentText::BUDGET_EXCEEDED;
using DocumentText::BUDGET_NOTHING_LEFT;
using DocumentText::BUDGET_ADD_ANYWAY;
extern TResString SUBCON_ITEM_MANUAL;
extern TResString NO_PROJECT_WITHOUT_ITEM;
extern TResString CANNOT_CREATE;
extern TResString ASK_REQUISITION;
extern TResString CHOOSE_REQUISITION;
extern TResString ITEM_FOR_BLANK_LINE;
extern TResString EXPECTED_BEFORE_DATE;
} // namespace PurchaseDocumentText
