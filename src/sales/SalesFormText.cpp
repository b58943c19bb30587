#include "sales/SalesFormText.h"

namespace SalesFormText {
constinit TResString NO_INVOICE_OWING{"SALESFORM_NO_INVOICE_OWING", "There is no invoice owing to be paid!"};
constinit TResString NO_FISCAL_OWING{"SALESFORM_NO_FISCAL_OWING", "There is no fiscal owing to be paid!"};
constinit TResString DO_ALREADY_INVOICED{"SALESFORM_DO_ALREADY_INVOICED",
                                         "Can not make Invoice, Delivery Order %s has been used in another Invoice!"};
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
const TResStringGroup SalesFormTexts{&NO_INVOICE_OWING, &NO_FISCAL_OWING, &DO_ALREADY_INVOICED,
                                     &SALES_RECEIPT, &INVOICE, &ITEM, &CUSTOMER, &MEMORIZE_NUMBER,
                                     &MEMORIZED_AS, &ITEMS_CAPTION, &NOT_A_NUMBER, &SERIAL_NUMBERS,
                                     &QUOTATION, &SALES_ORDER, &DELIVERY_ORDER, &CANNOT_RECURRING, &RECURRING};
} // namespace SalesFormText
