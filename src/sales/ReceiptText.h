#pragma once
// The messages of the customer receipt modules.

#include "core/DocumentText.h"
#include "rtl/ResString.h"

namespace ReceiptText {
extern TResString ORDER_BEING_EDITED;
extern TResString FISCAL_ONLY_SETTLEMENT;
using DocumentText::LESS_THAN_USED;
using DocumentText::SETTLEMENT_OVER_DP;
extern TResString TOTAL_OVER_DISTRIBUTE;
extern TResString DP_OVER_ORDER;
using DocumentText::DP_USED_OVER_DP;
extern TResString NO_DEFAULT_AR;
extern TResString DP_IN_USE;
extern TResString CREDIT_IN_USE;
extern TResString OVERPAY_LESS_THAN_USED;
extern TResString SELECT_INVOICE_FIRST;
using DocumentText::DISCOUNT_INCOMPLETE;
extern TResString RETURN_NO_CHEQUE;
extern TResString WARN_OVERPAY;
extern TResString CREDIT_NOT_REQUIRED;
extern TResString DP_ACCOUNT_IN_USE;
} // namespace ReceiptText
