#pragma once
// Messages and captions of the period end (their English defaults).

#include "posting/PostingText.h"
#include "rtl/ResString.h"

namespace PeriodEndText {
extern TResString NO_DEFAULT_CURRENCY;
extern TResString BEFORE_START_DATE;
extern TResString NOT_END_OF_MONTH;
extern TResString DONE_BEFORE;
extern TResString PROCESS_FOR;
extern TResString DEFAULT_NOT_DEFINED;
extern TResString GAIN_LOSS_KIND;
extern TResString CURRENCY;
extern TResString DELETE_FAILED;
extern TResString CANNOT_REPOST;
extern TResString VENDOR_PAYMENTS;
extern TResString CUSTOMER_RECEIPTS;
extern TResString PURCHASE_INVOICES;
extern TResString SALES_INVOICES;
extern TResString CANNOT_DEPRECIATE;
extern TResString NOT_ENOUGH_MEMORY;
extern TResString NONE;
extern TResString CANNOT_CHANGE_DEFAULT;
extern TResString FIELD_MUST_HAVE_VALUE;
extern TResString PERIOD;
extern TResString INVALID_DATE;
extern TResString COMPLETE;
extern TResString PERIOD_END;
using PostingText::INVALID_MONTH;
using PostingText::INVALID_YEAR;
extern TResString FROM_PO_NO;
extern TResString FROM_SO_NO;
} // namespace PeriodEndText
