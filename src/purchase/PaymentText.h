#pragma once
// The messages of the vendor payment window, its dialogs and the list of vendor payments.

#include "rtl/ResString.h"

namespace PaymentText {
extern TResString SELECT_INVOICE_FIRST;
extern TResString SETTLEMENT_USED;
extern TResString NOTHING_TO_PAY;
extern TResString FISCAL_CANNOT_CHANGE;
extern TResString VENDOR_CANNOT_CHANGE;
extern TResString SELECT_ALL;
extern TResString DESELECT_ALL;
extern TResString PPH23_OF;
extern TResString PPH23_CERTIFICATE;
extern TResString PPH23_CAPTION;
extern TResString ACCOUNT_PROMPT;
extern TResString DP_ACCOUNT;
extern TResString SETTLEMENT;
extern TResString FROM_PO_NO;
extern TResString SETTLE_OVER_OWING;
} // namespace PaymentText
