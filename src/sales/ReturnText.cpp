#include "sales/ReturnText.h"

namespace ReturnText {
constinit TResString RETURN_OVER_INVOICE{"SR_RETURN_OVER_INVOICE", "Cannot Return more than Sales Invoice amount"};
constinit TResString OVER_DELIVERED{"SR_OVER_DELIVERED", "%s must be less than or same as delivered Quantity"};
constinit TResString SERVICE_NOT_ALLOWED{"SR_SERVICE_NOT_ALLOWED", "Service Not Allowed"};
constinit TResString INVOICE_NOT_EXIST{"SR_INVOICE_NOT_EXIST", "Invoice does not exist"};
constinit TResString NO_RETURN_ACCOUNT{"SR_NO_RETURN_ACCOUNT", "Sales Return Account not exist, check your item"};
constinit TResString NO_DISCOUNT_ACCOUNT{"SR_NO_DISCOUNT_ACCOUNT", "Sales Item Discount Account not exist, check your item"};
constinit TResString LINE_NOT_IN_INVOICE{"SR_LINE_NOT_IN_INVOICE", "This item can't be found in Sales Invoice"};
constinit TResString BEFORE_INVOICE_DATE{"SR_BEFORE_INVOICE_DATE", "%s must be bigger than or same as Sales Invoice Date : %s"};
constinit TResString DELETE_RETURN{"SR_DELETE_RETURN", "Delete Credit Memo"};
constinit TResString NEW_RETURN{"SR_NEW_RETURN", "New Sales Return"};
constinit TResString RETURN_CAPTION{"SR_RETURN_CAPTION", "Sales Return "};
constinit TResString PRICE_LOCKED{"SR_PRICE_LOCKED", "%s cannot be changed... "};
constinit TResString DOUBLE_ENTRY{"SR_DOUBLE_ENTRY", "Double Entry Error, try again! "};
constinit TResString NO_TERM_DISCOUNT_ACCOUNT{"SR_NO_TERM_DISCOUNT_ACCOUNT", "Default %s for %s is not yet defined....\rSee \"Preferences\""};
constinit TResString INVOICE_NOT_OF_CUSTOMER{"SR_INVOICE_NOT_OF_CUSTOMER", "%s not found"};
constinit TResString FILTERED{"SR_FILTERED", "[Filtered]"};
constinit TResString ALL_CURRENCIES{"SR_ALL_CURRENCIES", "<All>"};
constinit TResString DELETE_ASK{"SR_DELETE_ASK", "Do you wish to delete %s ?"};
constinit TResString LIST_CAPTION{"SR_LIST_CAPTION", "Sales Return"};
constinit TResString CANNOT_CHANGE_EXIST{"SR_CANNOT_CHANGE_EXIST", "Cannot change %s, %s exist...."};
constinit TResString CANNOT_BE_CHANGED{"SR_CANNOT_BE_CHANGED", "%s cannot be changed"};
constinit TResString SALES_RECEIPT{"SR_SALES_RECEIPT", "Sales Receipt"};
constinit TResString AR_ACCOUNT{"SR_AR_ACCOUNT", "AR Account"};
constinit TResString CREATED{"SR_CREATED", "%s No. %s has been created"};
constinit TResString SALES_INVOICE{"SR_SALES_INVOICE", "Sales Invoice"};
constinit TResString INVOICE_HAS_PAYMENTS{"SR_INVOICE_HAS_PAYMENTS", "Unable to delete invoice '%s' ...\rPayment(s) exist"};
constinit TResString SN_IN_STOCK{"SR_SN_IN_STOCK", "Serial Number %s is in stock: it cannot come back"};
constinit TResString RETURN_ALL{"SR_RETURN_ALL", "Do You Want To Return all Quantity"};
constinit TResString NONE_ENTRY{"SR_NONE_ENTRY", "None"};
constinit TResString NEW_SALESMAN_ENTRY{"SR_NEW_SALESMAN_ENTRY", "<New Salesman>"};
constinit TResString ONLY_INVENTORY_WAREHOUSE{"SR_ONLY_INVENTORY_WAREHOUSE", "Only Item inventory part which is has warehouse"};

const TResStringGroup ReturnTexts{&RETURN_OVER_INVOICE, &OVER_DELIVERED, &SERVICE_NOT_ALLOWED, &INVOICE_NOT_EXIST,
                                  &NO_RETURN_ACCOUNT, &NO_DISCOUNT_ACCOUNT, &LINE_NOT_IN_INVOICE, &BEFORE_INVOICE_DATE,
                                  &DELETE_RETURN, &NEW_RETURN, &RETURN_CAPTION, &PRICE_LOCKED, &DOUBLE_ENTRY,
                                  &NO_TERM_DISCOUNT_ACCOUNT, &INVOICE_NOT_OF_CUSTOMER, &FILTERED, &ALL_CURRENCIES,
                                  &DELETE_ASK, &LIST_CAPTION, &CANNOT_CHANGE_EXIST, &CANNOT_BE_CHANGED,
                                  &SALES_RECEIPT, &AR_ACCOUNT, &CREATED, &SALES_INVOICE, &INVOICE_HAS_PAYMENTS,
                                  &SN_IN_STOCK, &RETURN_ALL, &NONE_ENTRY, &NEW_SALESMAN_ENTRY,
                                  &ONLY_INVENTORY_WAREHOUSE};
} // namespace ReturnText
