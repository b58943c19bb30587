#pragma once
// The messages and captions of the returned-goods service: claims, the actions taken on them
// and their lists.

#include "core/DocumentText.h"
#include "rtl/ResString.h"

namespace RMAText {
extern TResString RMA_CAPTION;
extern TResString NEW_RMA;
extern TResString ACTION_CAPTION;
extern TResString NEW_ACTION;
extern TResString ITEM_USED_IN_ACTION;
extern TResString SN_USED_IN_ACTION;
extern TResString EDIT_WORD;
extern TResString SALES_INVOICE_PREFIX;
extern TResString CHANGED_BY_OTHERS;
extern TResString SAME_WAREHOUSES;
extern TResString ITEM_NO_TRAILING;
extern TResString ACTION_TYPE;
extern TResString ZERO_VALUE_REPLACEMENT;
extern TResString COMPONENT_BILLED_EDIT;
extern TResString COMPONENT_BILLED_DELETE;
extern TResString REPLACEMENT_ITEM;
extern TResString SCRAP_ITEM;
extern TResString RMA_ACTION;
extern TResString CANCELED;
extern TResString REPAIRED;
extern TResString REPLACED;
extern TResString RECEIVED;
extern TResString RETURNED;
extern TResString CLAIM_HAS_ACTION;
using DocumentText::INVOICES_CAPTION;
extern TResString RMA_LIST_CAPTION;
extern TResString ACTION_LIST_CAPTION;
} // namespace RMAText
