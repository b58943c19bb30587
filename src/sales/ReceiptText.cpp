#include "sales/ReceiptText.h"

namespace ReceiptText {
constinit TResString ORDER_BEING_EDITED{"CR_ORDER_BEING_EDITED", "Can not edit! Order: %s is being edited"};
constinit TResString FISCAL_ONLY_SETTLEMENT{"CR_FISCAL_ONLY_SETTLEMENT", "If you check Fiscal Payment, you can only choose settlement for %s!"};
constinit TResString TOTAL_OVER_DISTRIBUTE{"CR_TOTAL_OVER_DISTRIBUTE", "Total invoice(s) amount should not more than\rthe total amount to distribute!"};
constinit TResString DP_OVER_ORDER{"CR_DP_OVER_ORDER", "Total DP cannot be more than %s Amount!"};
constinit TResString NO_DEFAULT_AR{"CR_NO_DEFAULT_AR", "Default account receivable not exist, check\ryour %s currency default account."};
constinit TResString DP_IN_USE{"CR_DP_IN_USE", "Cannot delete Payment %s. It has been used by settlement."};
constinit TResString CREDIT_IN_USE{"CR_CREDIT_IN_USE", "Cannot delete Payment %s.\rIts credit (overpay) has been applied by other payment."};
constinit TResString OVERPAY_LESS_THAN_USED{"CR_OVERPAY_LESS_THAN_USED", "Sum amount of this Payment's overpay has been used by another payment.\rPlease edit the other payment before you edit this Payment's amount."};
constinit TResString SELECT_INVOICE_FIRST{"CR_SELECT_INVOICE_FIRST", "Select an invoice first!"};
constinit TResString RETURN_NO_CHEQUE{"CR_RETURN_NO_CHEQUE", "In order to return credit, no cheque amount required for cheque!."};
constinit TResString WARN_OVERPAY{"CR_WARN_OVERPAY", "Cheque has over pay. Are you sure this cheque has over pay ?"};
constinit TResString DP_ACCOUNT_IN_USE{"CR_DP_ACCOUNT_IN_USE", "Cannot edit DPAccount! There's other Payment using this account."};
constinit TResString CREDIT_NOT_REQUIRED{"CR_CREDIT_NOT_REQUIRED", "Cheque Amount is enough for total cheque, apply from credit is\rnot required. KESTROVA automatically deactivate apply from credit option."};

const TResStringGroup ReceiptTexts{&ORDER_BEING_EDITED, &FISCAL_ONLY_SETTLEMENT, &TOTAL_OVER_DISTRIBUTE, &DP_OVER_ORDER, &NO_DEFAULT_AR,
    &DP_IN_USE, &CREDIT_IN_USE, &OVERPAY_LESS_THAN_USED, &SELECT_INVOICE_FIRST,
    &RETURN_NO_CHEQUE, &WARN_OVERPAY, &CREDIT_NOT_REQUIRED, &DP_ACCOUNT_IN_USE};
} // namespace ReceiptText
