#include "ledger/JVText.h"

namespace JVText {
constinit TResString OUT_OF_BALANCE{"JV_OUT_OF_BALANCE", "Debits and Credits are out of balance by  %s"};
constinit TResString HOME_RATE_MUST_BE_ONE{"JV_HOME_RATE_MUST_BE_ONE", "Default Currency's rate must be = 1"};
constinit TResString SUBSIDIARY_MUST_HAVE_VALUE{"JV_SUBSIDIARY_MUST_HAVE_VALUE", "Subsidiary must have a value"};
constinit TResString RATE_CANNOT_BE_ZERO{"JV_RATE_CANNOT_BE_ZERO", "Rate cannot be Zero!"};
constinit TResString CURRENCY_MISMATCH{"JV_CURRENCY_MISMATCH", "Account and Subledger Currency does not match"};
constinit TResString NOT_FOUND{"JV_NOT_FOUND", "%s not found"};
constinit TResString NO_AR_AP_BANK{"JV_NO_AR_AP_BANK", "Account cannot be in AR, AP or Bank\rYou can enter it in the general journal entry"};
constinit TResString ROLLOVER_NO_AR_AP_BANK{"JV_ROLLOVER_NO_AR_AP_BANK", "This is Cost Roll Over process.\rAccount cannot be in AR, AP or Bank."};
constinit TResString ROLLOVER_DATE{"JV_ROLLOVER_DATE", "This is Cost Roll Over process.\rJV Date cannot less than related Job Cost Date (%s)!"};
constinit TResString VARIANCE_ACCOUNT_ASK{"JV_VARIANCE_ACCOUNT_ASK", "%s is invalid, It is %s.\rDo you want to continue ?"};
constinit TResString VARIANCE_ACCOUNT{"JV_VARIANCE_ACCOUNT", "Variance Account"};
constinit TResString WRONG_BANK_TYPE{"JV_WRONG_BANK_TYPE", "%s can't be inserted! Account type is different!"};
constinit TResString EDIT_OPENING_BALANCE{"JV_EDIT_OPENING_BALANCE", "Cannot edit this data because this is Department/Project Opening Balance."};
constinit TResString EDIT_DEPRECIATION{"JV_EDIT_DEPRECIATION", "Cannot edit this data because this is Depreciation process."};
constinit TResString EDIT_PERIOD_END{"JV_EDIT_PERIOD_END", "Cannot edit this data because this is period end process."};
constinit TResString EDIT_ROLLOVER{"JV_EDIT_ROLLOVER", "Cannot edit this data because this is Cost Roll Over process."};
constinit TResString EDIT_PROJECT_PAYMENT{"JV_EDIT_PROJECT_PAYMENT", "Cannot edit this data because this is Project Expense Payment process."};
constinit TResString KIND_JOURNAL_VOUCHER{"JV_KIND_JOURNAL_VOUCHER", "Journal Voucher"};
constinit TResString KIND_PAYMENT{"JV_KIND_PAYMENT", "Payment"};
constinit TResString KIND_DEPOSIT{"JV_KIND_DEPOSIT", "Deposit"};
constinit TResString NEW_CAPTION{"JV_NEW_CAPTION", "New %s"};
constinit TResString PRIME{"JV_PRIME", "Prime"};
constinit TResString AMOUNT{"JV_AMOUNT", "Amount"};
constinit TResString CASH_BANK{"JV_CASH_BANK", "Cash/Bank"};
constinit TResString FIXED_ASSET_DEPRECIATION{"JV_FIXED_ASSET_DEPRECIATION", "Fixed Asset Depreciation "};
constinit TResString DELETE_LOCKED{"JV_DELETE_LOCKED", "Can not delete, it is being edited by another user."};
constinit TResString TYPE_VOUCHER{"JV_TYPE_VOUCHER", "Voucher"};
constinit TResString TYPE_ROLL_OVER{"JV_TYPE_ROLL_OVER", "Roll Over Goods"};
constinit TResString TYPE_PERIOD_END{"JV_TYPE_PERIOD_END", "Period End"};
constinit TResString TYPE_PRODUCTION_PERIOD_END{"JV_TYPE_PRODUCTION_PERIOD_END", "Production Period End"};
constinit TResString TYPE_DEPRECIATION{"JV_TYPE_DEPRECIATION", "Depreciation Asset"};
constinit TResString TYPE_PROJECT_PAYMENT{"JV_TYPE_PROJECT_PAYMENT", "Project Expense Payment"};
constinit TResString TOTAL_PAYMENT{"JV_TOTAL_PAYMENT", "Total Payment"};
constinit TResString TOTAL_DEPOSIT{"JV_TOTAL_DEPOSIT", "Total Deposit"};
constinit TResString DELETE_ASK{"JV_DELETE_ASK", "Do you wish to delete %s ?"};
constinit TResString DELETE_FAILED{"JV_DELETE_FAILED", "%s could not be deleted; nothing was changed."};
constinit TResString ACCOUNT_NO_LABEL{"JV_ACCOUNT_NO_LABEL", "Account No."};
constinit TResString ACCOUNT_NAME_LABEL{"JV_ACCOUNT_NAME_LABEL", "Account Name"};
constinit TResString DEPARTMENT_LABEL{"JV_DEPARTMENT_LABEL", "Department"};
constinit TResString PROJECT_LABEL{"JV_PROJECT_LABEL", "Project"};
constinit TResString SUB_LEDGER_LABEL{"JV_SUB_LEDGER_LABEL", "Sub Ledger"};
constinit TResString MEMO_LABEL{"JV_MEMO_LABEL", "Memo"};
constinit TResString RATE_LABEL{"JV_RATE_LABEL", "Rate"};
constinit TResString PRIME_AMOUNT_LABEL{"JV_PRIME_AMOUNT_LABEL", "Prime Amount"};
constinit TResString DATE_LABEL{"JV_DATE_LABEL", "Date"};
constinit TResString MULTI_CURRENCIES{"JV_MULTI_CURRENCIES", "Mu&lti Currencies"};
constinit TResString CLEAR{"JV_CLEAR", "Clear"};
constinit TResString PREVIEW_OF{"JV_PREVIEW_OF", "Preview of %s"};
constinit TResString NO_LAYOUT{"JV_NO_LAYOUT", "The printed form of this voucher has no layout"};
constinit TResString NUMBER_HINT{"JV_NUMBER_HINT", "Enter JV Number"};
constinit TResString NO_CHART_HERE{"JV_NO_CHART_HERE", "The chart of accounts cannot be opened from here"};

// The message tables translate these texts.
const TResStringGroup JVTextTexts{&NO_LAYOUT, &NUMBER_HINT, &NO_CHART_HERE};
}
