#include "purchase/PaymentText.h"

namespace PaymentText {
constinit TResString SELECT_INVOICE_FIRST{"VP_SELECT_INVOICE_FIRST", "Select an invoice first!"};
constinit TResString SETTLEMENT_USED{"VP_SETTLEMENT_USED", "Cannot delete Payment %s. It has been used by settlement."};
constinit TResString NOTHING_TO_PAY{"VP_NOTHING_TO_PAY", "There's nothing to be paid"};
constinit TResString FISCAL_CANNOT_CHANGE{"VP_FISCAL_CANNOT_CHANGE", "Fiscal Payment cannot be changed unless invoices are removed first"};
constinit TResString VENDOR_CANNOT_CHANGE{"VP_VENDOR_CANNOT_CHANGE", "%s cannot be changed unless invoices are removed first"};
constinit TResString SELECT_ALL{"VP_SELECT_ALL", "&Select All Invoices"};
constinit TResString DESELECT_ALL{"VP_DESELECT_ALL", "&Deselect All Invoices"};
constinit TResString PPH23_OF{"VP_PPH23_OF", "PPh Ps.23 of \"%s\""};
constinit TResString PPH23_CERTIFICATE{"VP_PPH23_CERTIFICATE", "Bukti Potong PPh Ps 23"};
constinit TResString PPH23_CAPTION{"VP_PPH23_CAPTION", "PPh Ps.23"};
constinit TResString ACCOUNT_PROMPT{"VP_ACCOUNT_PROMPT", "Type Account No or select Account from drop down list:"};
constinit TResString DP_ACCOUNT{"VP_DP_ACCOUNT", "DP Account"};
constinit TResString SETTLEMENT{"VP_SETTLEMENT", "Settlement"};
constinit TResString FROM_PO_NO{"VP_FROM_PO_NO", "From PO No :"};
constinit TResString SETTLE_OVER_OWING{"VP_SETTLE_OVER_OWING", "The settlement is more than what is open of the down payment"};

const TResStringGroup PaymentTexts{&SELECT_INVOICE_FIRST, &SETTLEMENT_USED,  &NOTHING_TO_PAY,   &FISCAL_CANNOT_CHANGE,
                                   &VENDOR_CANNOT_CHANGE, &SELECT_ALL,       &DESELECT_ALL,     &PPH23_OF,
                                   &PPH23_CERTIFICATE,    &PPH23_CAPTION,    &ACCOUNT_PROMPT,   &DP_ACCOUNT,
                                   &SETTLEMENT,           &FROM_PO_NO,       &SETTLE_OVER_OWING};
} // namespace PaymentText
