#include "purchase/DebitMemoText.h"

namespace DebitMemoText {
constinit TResString RETURN_CAPTION{"PR_RETURN_CAPTION", "Purchase Return"};
constinit TResString NEW_RETURN{"PR_NEW_RETURN", "New Purchase Return"};
constinit TResString INVOICE_NOT_EXIST{"PR_INVOICE_NOT_EXIST", "Invoice does not exist"};
constinit TResString VENDORS{"PR_VENDORS", "Vendors"};
constinit TResString CANNOT_BE_CHANGED{"PR_CANNOT_BE_CHANGED", "%s cannot be changed"};
constinit TResString RETURN_OVER_PURCHASE{"PR_RETURN_OVER_PURCHASE", "Cannot return more than you purchase"};
constinit TResString ONLY_RECEIPT_ITEMS{"PR_ONLY_RECEIPT_ITEMS", "Can not insert an item because it is returned from an Item Receipt"};
constinit TResString RECEIPT_PRICE_LOCKED{"PR_RECEIPT_PRICE_LOCKED", "Can not change the unit price because it is returned from an Item Receipt"};
constinit TResString SERVICE_NOT_ALLOWED{"PR_SERVICE_NOT_ALLOWED", "Can not enter a Service...\rPress Esc or enter a different item no"};
constinit TResString GROUP_NOT_ALLOWED{"PR_GROUP_NOT_ALLOWED", "Can not enter a group...\rPress Esc or enter a different item no"};
constinit TResString WAREHOUSE_NEEDED{"PR_WAREHOUSE_NEEDED", "Item inventory part must has warehouse"};
constinit TResString WAREHOUSE_NOT_ALLOWED{"PR_WAREHOUSE_NOT_ALLOWED", "Only Item inventory part which is has warehouse"};
constinit TResString NOT_FOUND_PRESS_ESC{"PR_NOT_FOUND_PRESS_ESC", "%s not found.\rPress Esc or enter a different value"};
constinit TResString PICK_OUT_OF_LIST{"PR_PICK_OUT_OF_LIST", "Line %s is not a line of the invoice"};
constinit TResString DATE_EARLIER{"PR_DATE_EARLIER", "Return date is earlier than the purchase invoice date\rDo you want to continue?"};
constinit TResString RETURN_ALL{"PR_RETURN_ALL", "Do You Want To Return all Quantity"};
constinit TResString COST_NOTICE{"PR_COST_NOTICE", "Current cost will be used as the return cost. \rIf it differs from return price, the difference will be allocated to COGS"};
constinit TResString INVOICE_CREATED{"PR_INVOICE_CREATED", "%s No. %s has been created"};
constinit TResString PURCHASE_INVOICE{"PR_PURCHASE_INVOICE", "Purchase Invoice"};
constinit TResString RETURNED_INVOICE{"PR_RETURNED_INVOICE", "Returned Invoice"};
constinit TResString RATE_ZERO{"PR_RATE_ZERO", "Rate cannot be Zero!"};
constinit TResString MUST_BE{"PR_MUST_BE", "%s must be %s"};
constinit TResString CANNOT_CHANGE_EXIST{"PR_CANNOT_CHANGE_EXIST", "Cannot change %s, %s exist...."};
constinit TResString PURCHASE_PAYMENT{"PR_PURCHASE_PAYMENT", "Purchase Payment"};
constinit TResString RATE{"PR_RATE", "Rate"};
constinit TResString FISCAL_RATE{"PR_FISCAL_RATE", "Fiscal Rate"};
constinit TResString AP_ACCOUNT{"PR_AP_ACCOUNT", "AP Account"};
constinit TResString DETAIL{"PR_DETAIL", "Detail"};
constinit TResString JOB{"PR_JOB", "Job"};
constinit TResString NO_PROJECT_ACCOUNT{"PR_NO_PROJECT_ACCOUNT", "Default %s for %s is not yet defined...."};
constinit TResString SERIAL_NOT_IN_STOCK{"PR_SERIAL_NOT_IN_STOCK", "Serial/Batch number \"%s\" is not in stock"};
constinit TResString NO_LONGER_EXISTS{"PR_NO_LONGER_EXISTS", "%s no longer exists"};
constinit TResString DELETE_RETURN{"PR_DELETE_RETURN", "Delete Debit Memo"};
constinit TResString DELETE_ASK{"PR_DELETE_ASK", "Do you wish to delete %s ?"};
constinit TResString PAYMENT_EXISTS{"PR_PAYMENT_EXISTS", "Unable to delete invoice '%s' ...\rPayment(s) exist"};
constinit TResString RETURNED_INVOICE_LOCKED{"PR_RETURNED_INVOICE_LOCKED", "Cannot edit/delete this data because this is Returned Invoice."};
constinit TResString TAX_NOT_EXIST{"PR_TAX_NOT_EXIST", "Tax does not exist"};
constinit TResString CREATE_TEMPLATE_FIRST{"PR_CREATE_TEMPLATE_FIRST", "Please create %s template first"};
constinit TResString NOTA_RETUR{"PR_NOTA_RETUR", "Nota Retur"};
constinit TResString ACCOUNT_CURRENCY{"PR_ACCOUNT_CURRENCY", "%s currency of Item '%s' is different with %s currency."};
constinit TResString RETURN_LIST{"PR_RETURN_LIST", "Purchase Returns"};
constinit TResString CANNOT_BE_USED{"PR_CANNOT_BE_USED", "%s can not be used"};
constinit TResString LINE_NOT_IN_INVOICE{"PR_LINE_NOT_IN_INVOICE", "This item can't be found in the Purchase Invoice"};
constinit TResString EXPORT_EFAKTUR{"PR_EXPORT_EFAKTUR", "Export e-Faktur"};
constinit TResString EXPORT_PPH23{"PR_EXPORT_PPH23", "Export PPh 23"};
constinit TResString EXPORT_FILTER{"PR_EXPORT_FILTER", "CSV File (*.csv)"};
constinit TResString EXPORT_DONE{"PR_EXPORT_DONE", "The file %s has been written"};

const TResStringGroup DebitMemoTexts{
    &RETURN_CAPTION, &NEW_RETURN, &INVOICE_NOT_EXIST, &VENDORS, &CANNOT_BE_CHANGED, &RETURN_OVER_PURCHASE,
    &ONLY_RECEIPT_ITEMS, &RECEIPT_PRICE_LOCKED, &SERVICE_NOT_ALLOWED, &GROUP_NOT_ALLOWED, &WAREHOUSE_NEEDED,
    &WAREHOUSE_NOT_ALLOWED, &NOT_FOUND_PRESS_ESC, &PICK_OUT_OF_LIST, &DATE_EARLIER, &RETURN_ALL, &COST_NOTICE,
    &INVOICE_CREATED, &PURCHASE_INVOICE, &RETURNED_INVOICE, &RATE_ZERO, &MUST_BE, &CANNOT_CHANGE_EXIST,
    &PURCHASE_PAYMENT, &RATE, &FISCAL_RATE, &AP_ACCOUNT, &DETAIL, &JOB, &NO_PROJECT_ACCOUNT, &SERIAL_NOT_IN_STOCK,
    &NO_LONGER_EXISTS, &DELETE_RETURN, &DELETE_ASK, &PAYMENT_EXISTS,
    &RETURNED_INVOICE_LOCKED, &TAX_NOT_EXIST, &CREATE_TEMPLATE_FIRST, &NOTA_RETUR, &ACCOUNT_CURRENCY, &RETURN_LIST,
    &CANNOT_BE_USED, &LINE_NOT_IN_INVOICE, &EXPORT_EFAKTUR, &EXPORT_PPH23, &EXPORT_FILTER, &EXPORT_DONE};
} // namespace DebitMemoText
