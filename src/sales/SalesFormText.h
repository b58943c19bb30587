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
extern TResString NO_INVOICE_OWING;
extern TResString NO_FISCAL_OWING;
extern TResString DO_ALREADY_INVOICED;
using DocumentText::ORDER_ALREADY_CLOSED;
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
