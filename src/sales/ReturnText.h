#pragma once
// The messages of the sales return modules and window.

#include "rtl/ResString.h"

namespace ReturnText {
extern TResString RETURN_OVER_INVOICE;
extern TResString OVER_DELIVERED;
extern TResString SERVICE_NOT_ALLOWED;
extern TResString INVOICE_NOT_EXIST;
extern TResString NO_RETURN_ACCOUNT;
extern TResString NO_DISCOUNT_ACCOUNT;
extern TResString LINE_NOT_IN_INVOICE;
extern TResString BEFORE_INVOICE_DATE;
extern TResString DELETE_RETURN;
extern TResString NEW_RETURN;
extern TResString RETURN_CAPTION;
extern TResString PRICE_LOCKED;
extern TResString DOUBLE_ENTRY;
extern TResString NO_TERM_DISCOUNT_ACCOUNT;
extern TResString INVOICE_NOT_OF_CUSTOMER;
extern TResString FILTERED;
extern TResString ALL_CURRENCIES;
extern TResString DELETE_ASK;
extern TResString LIST_CAPTION;
extern TResString CANNOT_CHANGE_EXIST;
extern TResString CANNOT_BE_CHANGED;
extern TResString SALES_RECEIPT;
extern TResString AR_ACCOUNT;
extern TResString CREATED;
extern TResString SALES_INVOICE;
extern TResString INVOICE_HAS_PAYMENTS;
extern TResString SN_IN_STOCK;
extern TResString RETURN_ALL;
extern TResString NONE_ENTRY;
extern TResString NEW_SALESMAN_ENTRY;
extern TResString ONLY_INVENTORY_WAREHOUSE;
} // namespace ReturnText
