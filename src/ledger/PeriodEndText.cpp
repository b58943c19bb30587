#include "ledger/PeriodEndText.h"

namespace PeriodEndText {
constinit TResString NO_DEFAULT_CURRENCY{"PE_NO_DEFAULT_CURRENCY", "Default Currency does not exist,\rCheck your Company Info"};
constinit TResString BEFORE_START_DATE{"PE_BEFORE_START_DATE", "Period End must be greater than or same as %s\n\ras in start date in Company Info"};
constinit TResString NOT_END_OF_MONTH{"PE_NOT_END_OF_MONTH", "It is not End of Month yet.\rDo you want to continue ?"};
constinit TResString DONE_BEFORE{"PE_DONE_BEFORE", "Period End Process has been done before.\rDo you want to continue ?"};
constinit TResString PROCESS_FOR{"PE_PROCESS_FOR", "Period End Process for"};
constinit TResString DEFAULT_NOT_DEFINED{"PE_DEFAULT_NOT_DEFINED", "Default %s for %s is not yet defined....\rSee \"Preferences\""};
constinit TResString GAIN_LOSS_KIND{"PE_GAIN_LOSS_KIND", "Account Realize Gain or Loss or Unrealize Gain or Loss"};
constinit TResString CURRENCY{"PE_CURRENCY", "Currency"};
constinit TResString DELETE_FAILED{"PE_DELETE_FAILED", "The earlier period end voucher %d could not be deleted."};
constinit TResString CANNOT_REPOST{"PE_CANNOT_REPOST", "%s of the next month (%d) must be posted again with the new rates, but they cannot be posted in this program.\rThe period end is not done."};
constinit TResString VENDOR_PAYMENTS{"PE_VENDOR_PAYMENTS", "Vendor payments"};
constinit TResString CUSTOMER_RECEIPTS{"PE_CUSTOMER_RECEIPTS", "Customer receipts"};
constinit TResString PURCHASE_INVOICES{"PE_PURCHASE_INVOICES", "Purchase invoices"};
constinit TResString SALES_INVOICES{"PE_SALES_INVOICES", "Sales invoices"};
constinit TResString CANNOT_DEPRECIATE{"PE_CANNOT_DEPRECIATE", "%d fixed assets must be depreciated up to the period end, but they cannot be depreciated in this program.\rThe period end is not done."};
constinit TResString NOT_ENOUGH_MEMORY{"PE_NOT_ENOUGH_MEMORY", "Not Enough Memory"};
constinit TResString NONE{"PE_NONE", "None"};
constinit TResString CANNOT_CHANGE_DEFAULT{"PE_CANNOT_CHANGE_DEFAULT", "Can not change Default Currency"};
constinit TResString FIELD_MUST_HAVE_VALUE{"PE_FIELD_MUST_HAVE_VALUE", "Field %s must have a value"};
constinit TResString PERIOD{"PE_PERIOD", "Period"};
constinit TResString INVALID_DATE{"PE_INVALID_DATE", "Invalid date "};
constinit TResString COMPLETE{"PE_COMPLETE", "Period end complete ..."};
constinit TResString PERIOD_END{"PE_PERIOD_END", "Period End"};
constinit TResString FROM_PO_NO{"PE_FROM_PO_NO", "From PO No :"};
constinit TResString FROM_SO_NO{"PE_FROM_SO_NO", "From SO No :"};
} // namespace PeriodEndText
