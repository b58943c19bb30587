#pragma once
// Messages and captions of journal vouchers, other payments and other deposits (their English
// defaults).

#include "rtl/ResString.h"

namespace JVText {
extern TResString OUT_OF_BALANCE;
extern TResString HOME_RATE_MUST_BE_ONE;
extern TResString SUBSIDIARY_MUST_HAVE_VALUE;
extern TResString RATE_CANNOT_BE_ZERO;
extern TResString CURRENCY_MISMATCH;
extern TResString NOT_FOUND;
extern TResString NO_AR_AP_BANK;
extern TResString ROLLOVER_NO_AR_AP_BANK;
extern TResString ROLLOVER_DATE;
extern TResString VARIANCE_ACCOUNT_ASK;
extern TResString VARIANCE_ACCOUNT;
extern TResString WRONG_BANK_TYPE;
extern TResString EDIT_OPENING_BALANCE;
extern TResString EDIT_DEPRECIATION;
extern TResString EDIT_PERIOD_END;
extern TResString EDIT_ROLLOVER;
extern TResString EDIT_PROJECT_PAYMENT;
extern TResString KIND_JOURNAL_VOUCHER;
extern TResString KIND_PAYMENT;
extern TResString KIND_DEPOSIT;
extern TResString NEW_CAPTION;
extern TResString PRIME;
extern TResString AMOUNT;
extern TResString CASH_BANK;
extern TResString FIXED_ASSET_DEPRECIATION;
extern TResString DELETE_LOCKED;
extern TResString TYPE_VOUCHER;
extern TResString TYPE_ROLL_OVER;
extern TResString TYPE_PERIOD_END;
extern TResString TYPE_PRODUCTION_PERIOD_END;
extern TResString TYPE_DEPRECIATION;
extern TResString TYPE_PROJECT_PAYMENT;
extern TResString TOTAL_PAYMENT;
extern TResString TOTAL_DEPOSIT;
extern TResString DELETE_ASK;
extern TResString DELETE_FAILED;
extern TResString ACCOUNT_NO_LABEL;
extern TResString ACCOUNT_NAME_LABEL;
extern TResString DEPARTMENT_LABEL;
extern TResString PROJECT_LABEL;
extern TResString SUB_LEDGER_LABEL;
extern TResString MEMO_LABEL;
extern TResString RATE_LABEL;
extern TResString PRIME_AMOUNT_LABEL;
extern TResString DATE_LABEL;
extern TResString MULTI_CURRENCIES;
extern TResString CLEAR;
extern TResString PREVIEW_OF; // "Preview of %s"
extern TResString NO_LAYOUT;
extern TResString NUMBER_HINT;
extern TResString NO_CHART_HERE;
}
