#pragma once
// Captions of the field rows the default-layout builders write: language texts, taken at the
// moment a template is made. Also the switch sets and rectangles the builders pass around.

#include "rtl/ResString.h"

namespace TemplateFieldText {

extern TResString TITLE;
extern TResString PAID_FROM;
extern TResString DEPOSIT_TO;
extern TResString VOUCHER_NO;
extern TResString DATE;
extern TResString PAYEE;
extern TResString MULTI_CURRENCY;
extern TResString RATE;
extern TResString CHEQUE_NO;
extern TResString CHEQUE_NO_LABEL;
extern TResString AMOUNT;
extern TResString CURRENCY;
extern TResString VOID_CHEQUE;
extern TResString VOID_CHEQUE_LABEL;
extern TResString SEQUENCE_NO;
extern TResString ACCOUNT_NO;
extern TResString ACCOUNT_NAME;
extern TResString DEBIT;
extern TResString CREDIT;
extern TResString PRIME_AMOUNT;
extern TResString MEMO;
extern TResString DEPARTMENT;
extern TResString PROJECT;
extern TResString TOTAL_PAYMENT;
extern TResString TOTAL_DEPOSIT;
extern TResString SAY;
extern TResString DESCRIPTION;
extern TResString PREPARED_BY;
extern TResString REVIEWED_BY;
extern TResString APPROVED_BY;
extern TResString PAID_BY;
extern TResString DEPOSIT_BY;
extern TResString RECEIVED_BY;
extern TResString BILL_TO;
extern TResString SHIP_TO;
extern TResString INVOICE_DATE;
extern TResString INVOICE_NO;
extern TResString TERMS;
extern TResString TERMS_LABEL;
extern TResString SHIP_VIA;
extern TResString SHIP_DATE;
extern TResString PO_NO;
extern TResString CUST_TAXABLE;
extern TResString CUST_IS_TAXABLE;
extern TResString INC_TAX;
extern TResString INCLUSIVE_TAX;
extern TResString SALESMAN;
extern TResString WAREHOUSE;
extern TResString FISCAL_RATE;
extern TResString INV_TAX_NO;
extern TResString ITEM_NO;
extern TResString ITEM;
extern TResString ITEM_DESCRIPN;
extern TResString ITEM_DESCRIPTION;
extern TResString QUANTITY;
extern TResString QTY;
extern TResString UNIT_PRICE;
extern TResString ITEM_DISCOUNT;
extern TResString DISC_PC;
extern TResString TAX;
extern TResString ITEM_UNIT;
extern TResString GROSS_ITM_AMT;
extern TResString DISC_ITM_AMT_NAME;
extern TResString DISC_ITM_AMT;
extern TResString DEFAULT_QTY;
extern TResString DEF_QTY;
extern TResString DEFAULT_UNIT;
extern TResString DEF_UNIT;
extern TResString SO_NO;
extern TResString DO_NO;
extern TResString SHIPPED;
extern TResString QUOTE_NO;
extern TResString SERIAL_NUMBER;
extern TResString CONTROL_QTY;
extern TResString SUB_TOTAL;
extern TResString DISCOUNT;
extern TResString DESCRIPTION_LABEL;
extern TResString DISC_INV_PC;
extern TResString SUB_TOT_DISC;
extern TResString SUB_TOT_AFTER_DISC;
extern TResString SUB_TOT_TAX;
extern TResString SUB_TOT_AFTER_TAX;
extern TResString FREIGHT;
extern TResString ESTIMATED_FREIGHT;
extern TResString SUB_TOT_FREIGHT;
extern TResString SUB_TOT_AFTER_FREIGHT;
extern TResString TOTAL_INVOICE;
extern TResString TOTAL_ORDER;
extern TResString TOTAL_RETURN;
extern TResString PAYMENT;
extern TResString BALANCE;
extern TResString TOTAL_OWING;
extern TResString TOT_DISC;
extern TResString TOTAL_DISCOUNT_COLON;
extern TResString TOT_PAYMENT;
extern TResString TOTAL_PAYMENT_COLON;
extern TResString OVERPAY;
extern TResString SHIPPED_BY;
extern TResString FREIGHT_ACCOUNT;
extern TResString CHEQUE_NO_PLAIN;
extern TResString CHEQUE_DATE;
extern TResString TOTAL_QUANTITY;
extern TResString CUST_PHONE;
extern TResString CUSTOMER_PHONE;
extern TResString CUSTOMER_FAX;
extern TResString CUST_CONTACT;
extern TResString CUSTOMER_CONTACT;
extern TResString CUSTOMER_EMAIL;
extern TResString CUST_WEB_PAGE;

// The switches of a row: screen, screen editable, print, print default, print editable.
struct TFlags {
    int S, ES, P, DP, EP;
};
inline constexpr TFlags All{1, 1, 1, 1, 1};
inline constexpr TFlags PrintOnlyEditable{0, 0, 0, 0, 1};
inline constexpr TFlags ShownFixed{1, 0, 1, 1, 1};
inline constexpr TFlags Signature{0, 0, 1, 1, 1};
inline constexpr TFlags ScreenOnly{1, 0, 0, 0, 1};

// A rectangle of a row: left, top, width, height.
struct TRect {
    int X, Y, W, H;
};

} // namespace TemplateFieldText
