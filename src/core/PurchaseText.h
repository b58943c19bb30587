#pragma once
// The messages of the purchase invoice and vendor payment modules (the sales side gives some of
// them too); they are defined with the general texts.

#include "rtl/ResString.h"

namespace ProjectResourceString {
extern TResString MSG_PI_PAYMENT_EXCEEDS_DUE;
extern TResString MSG_PI_INVOICE_BEING_EDITED;
extern TResString MSG_PI_DISCOUNT_OVER_OWING;
extern TResString MSG_PI_NOT_ENTERED_IF_VOID;
extern TResString MSG_PI_NO_LONGER_EXISTS;
extern TResString MSG_PI_PAYMENTDATE_EMPTY;
extern TResString MSG_PI_CHANGE_UNLESS_INVOICES;
extern TResString MSG_PI_CHANGE_UNLESS_ITEMS;
extern TResString MSG_PI_DISCOUNT_OVER_ITEMS;
extern TResString MSG_PI_ITEM_NEEDS_WAREHOUSE;
extern TResString MSG_PI_EXPENSE_AS_COST;
extern TResString MSG_PI_SERVICE_ITEM;
extern TResString MSG_PI_GROUP_ITEM;
extern TResString MSG_PI_DIFFERENT_ITEM_NO;
extern TResString MSG_PI_EMPTY_DISCOUNT;
extern TResString STR_PI_DISCOUNT_ACCOUNT;
// Refusals of the invoice list's delete, shared with the sales side.
extern TResString MSG_INVOICE_PAYMENT_EXISTS;
extern TResString MSG_PI_RETURN_EXISTS;
extern TResString MSG_PI_PPH23_EXISTS;
extern TResString STR_PI_FISCAL_PAYMENT;
extern TResString MSG_PI_BILLS_EXIST;
// A line the purchase returns took goods back from is kept as they took it.
extern TResString MSG_PI_LINE_RETURNS_EXIST;
extern TResString MSG_PI_DIFF_UNBILLED;
extern TResString MSG_PI_CHANGE_HAS;
extern TResString MSG_PI_ORDER_BEING_EDITED;
extern TResString MSG_PO_TOTAL_DP_OVER;
extern TResString MSG_PI_FISCAL_ONLY_SETTLEMENT;
extern TResString MSG_PI_DPACCOUNT_USED;
extern TResString MSG_PI_CHARGED_VENDOR_EMPTY;
extern TResString MSG_PI_EXPENSES_BILLED;
extern TResString MSG_PI_EXPENSES_USED_IN;
extern TResString STR_PI_DIFF_EXPENSE_ACCOUNT;
extern TResString MSG_PI_USED_TAXABLE_DP;
extern TResString MSG_PI_OPENING_BALANCE;
extern TResString MSG_PI_ONLY_PAYABLE_SUSPENDED;
// The invoice's total refused at its save: each total of its grids, and what is left over.
extern TResString MSG_PI_TOTAL_IS;
extern TResString MSG_PI_YET_ALLOCATED;
} // namespace ProjectResourceString
