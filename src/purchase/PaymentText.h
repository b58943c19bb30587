#pragma once
// The messages of the vendor payment window, its dialogs and the list of vendor payments.

#include "core/DocumentText.h"
#include "rtl/ResString.h"

namespace PaymentText {
extern TResString SELECT_INVOICE_FIRST;
extern TResString SETTLEMENT_USED;
extern TResString NOTHING_TO_PAY;
extern TResString SELECT_ALL;
extern TResString DESELECT_ALL;
extern TResString PPH23_OF;
extern TResString PPH23_CERTIFICATE;
extern TResString PPH23_CAPTION;
extern TResString SETTLE_OVER_OWING;
extern TResString PPH23_KIND;
using DocumentText::CONFIRM_VOID;
extern TResString NEW_PROJECT_ENTRY;
} // namespace PaymentText
