#pragma once
// Texts the sales and the purchase documents both give (footer lines, down payments, the
// budget of a project's job, the invoice search's caption, the discount dialog of a paid
// invoice), with their English defaults; the language files replace them by key. Each
// folder's own text namespace names them too.
#include "rtl/ResString.h"

namespace DocumentText {
extern TResString BALANCE;
extern TResString PAID;
extern TResString PAID_DISC;
extern TResString PPH23;
extern TResString RETURN_AMOUNT;
extern TResString TERM_DISC;
extern TResString DOWN_PAYMENT;
extern TResString DP_USED;
extern TResString AVAILABLE_DP;
extern TResString ORDER_ALREADY_CLOSED;
extern TResString LESS_THAN_USED;
extern TResString SETTLEMENT_OVER_DP;
extern TResString DP_USED_OVER_DP;
extern TResString CONFIRM_VOID;
extern TResString BUDGET_EXCEEDED;
extern TResString BUDGET_NOTHING_LEFT;
extern TResString BUDGET_ADD_ANYWAY;
extern TResString INVOICES_CAPTION;
extern TResString DISCOUNT_INCOMPLETE;
} // namespace DocumentText
