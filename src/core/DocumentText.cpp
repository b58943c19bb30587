#include "core/DocumentText.h"

namespace DocumentText {
constinit TResString BALANCE{"SALESFORM_BALANCE", "Balance"};
constinit TResString PAID{"SALESFORM_PAID", "Paid"};
constinit TResString PAID_DISC{"SALESFORM_PAID_DISC", "Paid Disc."};
constinit TResString PPH23{"SALESFORM_PPH23", "PPh Ps.23"};
constinit TResString RETURN_AMOUNT{"SALESFORM_RETURN", "Return"};
constinit TResString TERM_DISC{"SALESFORM_TERM_DISC", "Suggested Term Disc."};
constinit TResString DOWN_PAYMENT{"SALESFORM_DOWN_PAYMENT", "Down Payment"};
constinit TResString DP_USED{"SALESFORM_DP_USED", "DP Used"};
constinit TResString AVAILABLE_DP{"SALESFORM_AVAILABLE_DP", "Available DP"};
constinit TResString ORDER_ALREADY_CLOSED{"SALESFORM_ORDER_ALREADY_CLOSED", "Can not make Invoice, Order %s is already closed!"};
constinit TResString LESS_THAN_USED{"CR_LESS_THAN_USED", "Cannot edit Payment Amount less than used amount (%s)!"};
constinit TResString SETTLEMENT_OVER_DP{"CR_SETTLEMENT_OVER_DP", "Settlement amount must be less than or equal DP Amount!"};
constinit TResString DP_USED_OVER_DP{"CR_DP_USED_OVER_DP", "Total DP Used cannot be more than DP!"};
constinit TResString CONFIRM_VOID{"VP_CONFIRM_VOID", "Are you sure you want to void this cheque ? By choosing Yes,\r%s and "
                                                   "Paid Invoices information will be cleared."};
constinit TResString BUDGET_EXCEEDED{"PD_BUDGET_EXCEEDED", "Item \"%s\" quantity is larger than Project %s remaining Budget (%s)"};
constinit TResString BUDGET_NOTHING_LEFT{"PD_BUDGET_NOTHING_LEFT", "Item \"%s\" does not have any remaining quantity on Project %s Budget"};
constinit TResString BUDGET_ADD_ANYWAY{"PD_BUDGET_ADD_ANYWAY", "Some items has no remaining qty.\rDo you wish still to add these items ?"};
constinit TResString INVOICES_CAPTION{"RMA_INVOICES_CAPTION", "Invoices"};
constinit TResString DISCOUNT_INCOMPLETE{"CR_DISCOUNT_INCOMPLETE", "Discount Amount and Discount Account must be completed!"};

// The message tables translate these texts.
const TResStringGroup DocumentTexts{&BALANCE, &PAID, &PAID_DISC, &PPH23, &RETURN_AMOUNT, &TERM_DISC, &DOWN_PAYMENT, &DP_USED, &AVAILABLE_DP,
    &ORDER_ALREADY_CLOSED, &LESS_THAN_USED, &SETTLEMENT_OVER_DP, &DP_USED_OVER_DP, &CONFIRM_VOID,
    &BUDGET_EXCEEDED, &BUDGET_NOTHING_LEFT, &BUDGET_ADD_ANYWAY, &INVOICES_CAPTION, &DISCOUNT_INCOMPLETE};
} // namespace DocumentText
