#include "sales/SalesFormText.h"

namespace SalesFormText {
constinit TResString BALANCE{"SALESFORM_BALANCE", "Balance"};
constinit TResString PAID{"SALESFORM_PAID", "Paid"};
constinit TResString PAID_DISC{"SALESFORM_PAID_DISC", "Paid Disc."};
constinit TResString PPH23{"SALESFORM_PPH23", "PPh Ps.23"};
constinit TResString RETURN_AMOUNT{"SALESFORM_RETURN", "Return"};
constinit TResString TERM_DISC{"SALESFORM_TERM_DISC", "Suggested Term Disc."};
constinit TResString DOWN_PAYMENT{"SALESFORM_DOWN_PAYMENT", "Down Payment"};
constinit TResString DP_USED{"SALESFORM_DP_USED", "DP Used"};
constinit TResString AVAILABLE_DP{"SALESFORM_AVAILABLE_DP", "Available DP"};
constinit TResString NO_INVOICE_OWING{"SALESFORM_NO_INVOICE_OWING", "There is no invoice owing to be paid!"};
constinit TResString NO_FISCAL_OWING{"SALESFORM_NO_FISCAL_OWING", "There is no fiscal owing to be paid!"};
constinit TResString DO_ALREADY_INVOICED{"SALESFORM_DO_ALREADY_INVOICED",
                                         "Can not make Invoice, Delivery Order %s has been used in another Invoice!"};
constinit TResString ORDER_ALREADY_CLOSED{"SALESFORM_ORDER_ALREADY_CLOSED", "Can not make Invoice, Order %s is already closed!"};
constinit TResString SALES_RECEIPT{"SALESFORM_SALES_RECEIPT", "Sales Receipt"};
constinit TResString INVOICE{"SALESFORM_INVOICE", "Invoice"};
constinit TResString ITEM{"SALESFORM_ITEM", "Item"};
constinit TResString CUSTOMER{"SALESFORM_CUSTOMER", "Customer"};
constinit TResString MEMORIZE_NUMBER{"SALESFORM_MEMORIZE_NUMBER", "Memorize No."};
constinit TResString MEMORIZED_AS{"SALESFORM_MEMORIZED_AS", "The document was memorized as %s"};
constinit TResString ITEMS_CAPTION{"SALESFORM_ITEMS_CAPTION", "#%d | %d Items"};
constinit TResString NOT_A_NUMBER{"SALESFORM_NOT_A_NUMBER", "'%s' is not a valid number"};
constinit TResString QUOTATION{"SALESFORM_QUOTATION", "Quotation"};
constinit TResString SALES_ORDER{"SALESFORM_SALES_ORDER", "Sales Order"};
constinit TResString DELIVERY_ORDER{"SALESFORM_DELIVERY_ORDER", "Delivery Order"};
constinit TResString SERIAL_NUMBERS{"SALESFORM_SERIAL_NUMBERS", "Serial No. of %s"};
constinit TResString CANNOT_RECURRING{"SALESFORM_CANNOT_RECURRING", "Cannot recurring %s"};
constinit TResString RECURRING{"SALESFORM_RECURRING", "Recurring"};

// The message tables translate these texts.
const TResStringGroup SalesFormTexts{&BALANCE, &PAID, &PAID_DISC, &PPH23, &RETURN_AMOUNT, &TERM_DISC, &DOWN_PAYMENT,
                                     &DP_USED, &AVAILABLE_DP, &NO_INVOICE_OWING, &NO_FISCAL_OWING, &DO_ALREADY_INVOICED,
                                     &ORDER_ALREADY_CLOSED, &SALES_RECEIPT, &INVOICE, &ITEM, &CUSTOMER, &MEMORIZE_NUMBER,
                                     &MEMORIZED_AS, &ITEMS_CAPTION, &NOT_A_NUMBER, &SERIAL_NUMBERS,
                                     &QUOTATION, &SALES_ORDER, &DELIVERY_ORDER, &CANNOT_RECURRING, &RECURRING};
} // namespace SalesFormText
