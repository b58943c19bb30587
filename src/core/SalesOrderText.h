#pragma once
// The refusals and questions of sales orders and quotations (a purchase order gives some of them
// too); they are defined with the general texts.

#include "rtl/ResString.h"

namespace ProjectResourceString {
// Refusals and questions of sales orders and quotations.
extern TResString MSG_SO_DISCOUNT_OVER_SUBTOTAL;
extern TResString MSG_SO_CLOSED_CANNOT_EDIT;
extern TResString MSG_SO_LINE_CLOSED;
extern TResString MSG_SO_LARGER_THAN;
extern TResString MSG_SO_DELETE_USED;
extern TResString MSG_SO_DELETE_DOWN_PAYMENT;
extern TResString MSG_SO_DELETE_WORK_ORDER;
extern TResString MSG_QUOTATION_DELETE_USED;
extern TResString MSG_SO_DIFFERENT_RATE;
extern TResString MSG_QUOTATION_BEING_EDITED;
extern TResString MSG_RMA_ACTION_BEING_EDITED;
extern TResString MSG_RETURNED_INVOICE_NO_EDIT;
extern TResString MSG_SO_LINE_OVER_DELIVERED;
extern TResString MSG_SO_CUSTOMER_HAS_LINES;
extern TResString MSG_SO_OVERDUE_INVOICE;
extern TResString MSG_QUOTATION_CLOSED_CANNOT_EDIT;
extern TResString MSG_SO_LINE_BELOW_TAKEN;
extern TResString MSG_SO_UNDER_COST;
extern TResString MSG_SO_UNDER_COST_WARNING;
extern TResString MSG_SO_MEMORIZED_NOT_ORDER;
extern TResString MSG_SO_EDIT_USED_BY_INVOICE;
extern TResString MSG_QUOTATION_EDIT_USED_BY_ORDER;
extern TResString MSG_SO_ITEM_ON_DOCUMENT;
extern TResString MSG_SO_UNCHECK_ITEM;
extern TResString MSG_SO_GROUP_NO_CHANGE;
extern TResString MSG_SO_GROUP_COMPONENT_NO_CHANGE;
} // namespace ProjectResourceString
