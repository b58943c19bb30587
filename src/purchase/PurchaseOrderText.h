/*
 * Declares the texts that purchase order and requisition code shows or throws; the objects are
 * defined elsewhere, and callers get the wording with Text().
 */
#pragma once
// The messages of purchase orders and requisitions.

#include "rtl/ResString.h"

namespace ProjectResourceString {
extern TResString MSG_PO_EDIT_FULL_RECEIVED;
// Thrown when memorized or project lines are to be added to an order that is closed and not new.
extern TResString MSG_PO_EDIT_CLOSED;
extern TResString MSG_PO_EDIT_BILLED;
extern TResString MSG_PO_ITEM_RECEIVED;
extern TResString MSG_PO_USED_BY_INVOICE;
extern TResString MSG_PO_REQUISITION_EDITED;
extern TResString MSG_PO_FREIGHT_ACCOUNT_EMPTY;
extern TResString MSG_PO_DELETE_DOWN_PAYMENT;
extern TResString MSG_PO_DELETE_USED;
extern TResString MSG_PO_DELETE_RETURN;
extern TResString MSG_PO_RECEIVED_LINE;
extern TResString MSG_PO_DELETE_RECEIVED_ITEM;
extern TResString MSG_PO_DELETE_CLOSED_ITEM;
extern TResString MSG_PO_ITEM_CLOSED;
extern TResString MSG_PO_CLOSED_ORDER_LINE;
extern TResString STR_PO_LINE_UNIT;
extern TResString STR_PO_LINE_CLOSE;
extern TResString MSG_REQ_DELETE_USED;
extern TResString MSG_REQ_ORDERED_LINE;
extern TResString MSG_REQ_NOT_REQUIRED;
extern TResString MSG_REQ_BELOW_ORDERED;
} // namespace ProjectResourceString
