#pragma once
// The messages of the purchase return modules, window, printing and list.

#include "rtl/ResString.h"

namespace DebitMemoText {
extern TResString RETURN_CAPTION;
extern TResString NEW_RETURN;
extern TResString INVOICE_NOT_EXIST;
extern TResString VENDORS;
extern TResString CANNOT_BE_CHANGED;
extern TResString RETURN_OVER_PURCHASE;
extern TResString ONLY_RECEIPT_ITEMS;
extern TResString RECEIPT_PRICE_LOCKED;
extern TResString SERVICE_NOT_ALLOWED;
extern TResString GROUP_NOT_ALLOWED;
extern TResString WAREHOUSE_NEEDED;
extern TResString WAREHOUSE_NOT_ALLOWED;
extern TResString NOT_FOUND_PRESS_ESC;
extern TResString PICK_OUT_OF_LIST;
extern TResString DATE_EARLIER;
extern TResString RETURN_ALL;
extern TResString COST_NOTICE;
extern TResString INVOICE_CREATED;
extern TResString PURCHASE_INVOICE;
extern TResString RETURNED_INVOICE;
extern TResString RATE_ZERO;
extern TResString MUST_BE;
extern TResString CANNOT_CHANGE_EXIST;
extern TResString PURCHASE_PAYMENT;
extern TResString RATE;
extern TResString FISCAL_RATE;
extern TResString AP_ACCOUNT;
extern TResString DETAIL;
extern TResString JOB;
extern TResString NO_PROJECT_ACCOUNT;
extern TResString SERIAL_NOT_IN_STOCK;
extern TResString NO_LONGER_EXISTS;
extern TResString DELETE_RETURN;
extern TResString DELETE_ASK;
extern TResString PAYMENT_EXISTS;
extern TResString RETURNED_INVOICE_LOCKED;
extern TResString TAX_NOT_EXIST;
extern TResString CREATE_TEMPLATE_FIRST;
extern TResString NOTA_RETUR;
extern TResString ACCOUNT_CURRENCY;
extern TResString RETURN_LIST;
extern TResString CANNOT_BE_USED;
extern TResString LINE_NOT_IN_INVOICE;
extern TResString EXPORT_EFAKTUR;
extern TResString EXPORT_PPH23;
extern TResString EXPORT_FILTER;
extern TResString EXPORT_DONE;
} // namespace DebitMemoText
