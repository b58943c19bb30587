#include "purchase/PaymentText.h"

namespace PaymentText {
constinit TResString SELECT_INVOICE_FIRST{"VP_SELECT_INVOICE_FIRST", "Select an invoice first!"};
constinit TResString SETTLEMENT_USED{"VP_SETTLEMENT_USED", "Cannot delete Payment %s. It has been used by settlement."};
constinit TResString NOTHING_TO_PAY{"VP_NOTHING_TO_PAY", "There's nothing to be paid"};
constinit TResString SELECT_ALL{"VP_SELECT_ALL", "&Select All Invoices"};
constinit TResString DESELECT_ALL{"VP_DESELECT_ALL", "&Deselect All Invoices"};
constinit TResString PPH23_OF{"VP_PPH23_OF", "PPh Ps.23 of \"%s\""};
constinit TResString PPH23_CERTIFICATE{"VP_PPH23_CERTIFICATE", "Bukti Potong PPh Ps 23"};
constinit TResString PPH23_CAPTION{"VP_PPH23_CAPTION", "PPh Ps.23"};
constinit TResString PPH23_KIND{"VP_PPH23_KIND", "Type PPh Ps. 23 :"};
constinit TResString NEW_PROJECT_ENTRY{"VP_NEW_PROJECT_ENTRY", "<New Project>"};
constinit TResString SETTLE_OVER_OWING{"VP_SETTLE_OVER_OWING", "The settlement is more than what is open of the down payment"};

const TResStringGroup PaymentTexts{&SELECT_INVOICE_FIRST, &SETTLEMENT_USED,   &NOTHING_TO_PAY,    &SELECT_ALL,
                                   &DESELECT_ALL,         &PPH23_OF,          &PPH23_CERTIFICATE, &PPH23_CAPTION,
                                   &SETTLE_OVER_OWING,    &PPH23_KIND,        &NEW_PROJECT_ENTRY};
} // namespace PaymentText
