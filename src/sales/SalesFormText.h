#pragma once
// Texts of the sales entry windows and of their footer lines.

#include "rtl/ResString.h"

namespace SalesFormText {
extern TResString BALANCE;
extern TResString PAID;
extern TResString PAID_DISC;
extern TResString PPH23;
extern TResString RETURN_AMOUNT;
extern TResString TERM_DISC;
extern TResString DOWN_PAYMENT;
extern TResString DP_USED;
extern TResString AVAILABLE_DP;
extern TResString NO_INVOICE_OWING;
extern TResString NO_FISCAL_OWING;
extern TResString DO_ALREADY_INVOICED;
extern TResString ORDER_ALREADY_CLOSED;
extern TResString SALES_RECEIPT;
extern TResString INVOICE;
extern TResString ITEM;
extern TResString CUSTOMER;
extern TResString MEMORIZE_NUMBER;
extern TResString MEMORIZED_AS;
extern TResString ITEMS_CAPTION;
extern TResString NOT_A_NUMBER;
extern TResString SERIAL_NUMBERS;
extern TResString QUOTATION;
extern TResString SALES_ORDER;
extern TResString DELIVERY_ORDER;
extern TResString CANNOT_RECURRING;
extern TResString RECURRING;
} // namespace SalesFormText
