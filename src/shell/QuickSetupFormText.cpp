#include "shell/QuickSetupFormText.h"

#include "shell/QuickSetupForm.h"

#include "core/UtilitySettings.h"

namespace QuickSetupText {
constinit TResString STEP_COMPANY{"QS_STEP_COMPANY", "Step 1 of 7   - Company Information and Currency"};
constinit TResString STEP_CASHBANK{"QS_STEP_CASHBANK", "Step 2 of 7   - Cash/Bank Information"};
constinit TResString STEP_CUSTOMER{"QS_STEP_CUSTOMER", "Step 3 of 7   - Customers Information"};
constinit TResString STEP_VENDOR{"QS_STEP_VENDOR", "Step 4 of 7   - Vendors Information"};
constinit TResString STEP_COSTMETHOD{"QS_STEP_COSTMETHOD", "Step 5 of 7   - Inventory Cost Method"};
constinit TResString STEP_ITEM{"QS_STEP_ITEM", "Step 6 of 7   - Items Information"};
constinit TResString STEP_SERVICES{"QS_STEP_SERVICES", "Step 7 of 7   - Services Information"};
constinit TResString STEP{"QS_STEP", "Step %d of %d"};
constinit TResString CHOOSE_SETUP{"QS_CHOOSE_SETUP", "Please choose setup options."};
constinit TResString NO_DEFAULT_CURRENCY{"QS_NO_DEFAULT_CURRENCY",
                                         "Default currency does not exist. Please create one currency with rate = 1"};
constinit TResString FIELD_MUST_HAVE_VALUE{"QS_FIELD_MUST_HAVE_VALUE", "Field %s must have a value"};
constinit TResString COMPANY_NAME{"QS_COMPANY_NAME", "Company Name"};
constinit TResString START_DATE{"QS_START_DATE", "Start Date"};
constinit TResString FISCAL_YEAR{"QS_FISCAL_YEAR", "Fiscal Year"};
constinit TResString DEFAULT_PERIOD{"QS_DEFAULT_PERIOD", "Default Period"};
constinit TResString OPENING_BALANCE_EQUITY{"QS_OPENING_BALANCE_EQUITY", "Opening Balance Equity"};
constinit TResString RETAINED_EARNING{"QS_RETAINED_EARNING", "Retained Earning Account"};
constinit TResString NO_ITEM_DEFAULT{"QS_NO_ITEM_DEFAULT",
                                     "Default account for item does not exist, \rdefault account must be filled before "
                                     "entering new item"};
constinit TResString CURRENCY_DEFAULTS_INCOMPLETE{
    "QS_CURRENCY_DEFAULTS_INCOMPLETE",
    "Currency default accounts are not complete.\rKESTROVA will create them automatically. Do you wish to continue?"};
constinit TResString CREATE_STANDARD{"QS_CREATE_STANDARD",
                                     "KESTROVA will create accounts information used in general practice such as Currency, "
                                     "Item, Customer, Vendor, Chart of Accounts, etc. Do you want to continue ?"};
constinit TResString COMPLETE_ITEM_DEFAULTS{"QS_COMPLETE_ITEM_DEFAULTS",
                                            "Some item default account does not exist, KESTROVA will\rcreate the accounts "
                                            "and set it. Do you want to Continue ?"};
constinit TResString CREATING{"QS_CREATING", "Creating default data, please wait ..."};
constinit TResString SAVE_ASK{"QS_SAVE_ASK", "Data has not been saved yet, do you wish to save your data?"};
constinit TResString DELETE_ASK{"QS_DELETE_ASK", "Do you wish to delete %s ?"};
constinit TResString NOT_BALANCED{"QS_NOT_BALANCED",
                                  "The trial balance does not balance (debits %s, credits %s). Correct the opening "
                                  "balances before finishing."};
constinit TResString FINISH{"QS_FINISH", "&Finish"};
constinit TResString QUIT{"QS_QUIT", "&Quit"};
constinit TResString NO_RECORD_TO_DELETE{"QS_NO_RECORD_TO_DELETE", "No Record To Delete"};
constinit TResString PREPARE_LIST{"QS_PREPARE_LIST",
                                  "- Cash & Bank balance ( last bank statement ).\r- Customers Receivable balance.\r"
                                  "- Vendors Payable balance.\r- List of Items and Services that you sell or buy with "
                                  "current stock balance"};
constinit TResString GROUP_CASHBANK{"QS_GROUP_CASHBANK", "Cash/Bank"};
constinit TResString GROUP_ACCOUNTS{"QS_GROUP_ACCOUNTS", "Accounts && Other list"};
constinit TResString GROUP_ITEMS{"QS_GROUP_ITEMS", "Items && Services"};
constinit TResString GROUP_INVENTORY{"QS_GROUP_INVENTORY", "Inventory"};
constinit TResString TB_TOTALS{"QS_TB_TOTALS", "Debits : %s    Credits : %s"};
constinit TResString TOTAL{"QS_TOTAL", "Total"};
constinit TResString NOTE{"QS_NOTE", "Note :"};
constinit TResString IMPORT_LINK{"QS_IMPORT_LINK", "Click here to import from file"};
constinit TResString SUPPORT{"QS_SUPPORT", "For technical support contact by email to "};
constinit TResString ACCOUNT{"QS_ACCOUNT_WORD", "Account"};
constinit TResString ACCOUNT_NO{"QS_ACCOUNT_NO", "Account No."};
constinit TResString USED_IN_TRANSACTIONS{"QS_USED_IN_TRANSACTIONS", "It is used in transaction(s)"};
constinit TResString INVALID_OBE{"QS_INVALID_OBE", "%s is invalid for Opening Balance Equity.\rChoose another one from option box."};
constinit TResString CANNOT_BE_USED{"QS_CANNOT_BE_USED", "%s can not be used"};
constinit TResString CASH_BANK{"QS_CASH_BANK", "Cash/Bank"};
constinit TResString NOT_FOUND_OR_SUSPENDED{"QS_NOT_FOUND_OR_SUSPENDED", "%s not found or it has been suspended"};
constinit TResString EQUITY_TYPE{"QS_EQUITY_TYPE", "Default account for Opening Balance and Retained Earning must be in equity type"};
constinit TResString CANNOT_ASSIGN{"QS_CANNOT_ASSIGN", "Can not assign %s for currency: %s"};
constinit TResString SUM_LANGUAGE{"QS_SUM_LANGUAGE", "Language used in KESTROVA is %s."};
constinit TResString SUM_COMPANY{"QS_SUM_COMPANY", "Company Name is %s"};
constinit TResString SUM_LOCATED{"QS_SUM_LOCATED", "Located at :"};
constinit TResString SUM_CURRENCY{"QS_SUM_CURRENCY", "Your default Currency is %s"};
constinit TResString SUM_CASHBANK{"QS_SUM_CASHBANK", "Your company has %s total Cash/Bank"};
constinit TResString SUM_RECEIVABLE{"QS_SUM_RECEIVABLE", "Total outstanding Receivable is %s"};
constinit TResString SUM_PAYABLE{"QS_SUM_PAYABLE", "With Total outstanding payable %s"};
constinit TResString SUM_COSTING{"QS_SUM_COSTING", "For the Inventory costing method, you choose %s."};
constinit TResString AND{"QS_AND", " and "};
constinit TResString AVERAGE{"QS_AVERAGE", "Average"};
constinit TResString TOTAL_OB{"QS_TOTAL_OB", "Total Opening Balance : "};
constinit TResString COL_ITEM_NO{"QS_COL_ITEM_NO", "Item No."};
constinit TResString COL_CODE{"QS_COL_CODE", "Code"};
constinit TResString COL_UNIT{"QS_COL_UNIT", "Unit"};
constinit TResString ALREADY_DEPRECIATED{"QS_ALREADY_DEPRECIATED", "%s already has depreciation"};
constinit TResString STR_FIXED_ASSET_WORD{"QS_FIXED_ASSET_WORD", "Fixed Asset"};
constinit TResString CONTINUE_ASK{"QS_CONTINUE_ASK", "Do you want to continue ?"};

// The message tables translate these texts.
const TResStringGroup QuickSetupTexts{
    &STEP_COMPANY, &STEP_CASHBANK, &STEP_CUSTOMER, &STEP_VENDOR, &STEP_COSTMETHOD, &STEP_ITEM, &STEP_SERVICES, &STEP,
    &CHOOSE_SETUP, &NO_DEFAULT_CURRENCY, &FIELD_MUST_HAVE_VALUE, &COMPANY_NAME, &START_DATE, &FISCAL_YEAR,
    &DEFAULT_PERIOD, &OPENING_BALANCE_EQUITY, &RETAINED_EARNING, &NO_ITEM_DEFAULT, &CURRENCY_DEFAULTS_INCOMPLETE,
    &CREATE_STANDARD, &COMPLETE_ITEM_DEFAULTS, &CREATING, &SAVE_ASK, &DELETE_ASK, &NOT_BALANCED, &FINISH, &QUIT,
    &NO_RECORD_TO_DELETE, &PREPARE_LIST, &GROUP_CASHBANK, &GROUP_ACCOUNTS, &GROUP_ITEMS, &GROUP_INVENTORY, &TB_TOTALS,
    &TOTAL, &NOTE, &IMPORT_LINK, &SUPPORT, &ACCOUNT, &ACCOUNT_NO, &USED_IN_TRANSACTIONS, &INVALID_OBE, &CANNOT_BE_USED,
    &CASH_BANK, &NOT_FOUND_OR_SUSPENDED, &EQUITY_TYPE, &CANNOT_ASSIGN, &SUM_LANGUAGE, &SUM_COMPANY, &SUM_LOCATED,
    &SUM_CURRENCY, &SUM_CASHBANK, &SUM_RECEIVABLE, &SUM_PAYABLE, &SUM_COSTING, &AND, &AVERAGE, &TOTAL_OB, &COL_ITEM_NO,
    &COL_CODE, &COL_UNIT, &ALREADY_DEPRECIATED, &STR_FIXED_ASSET_WORD, &CONTINUE_ASK};

QString SupportAddress()
{
    return ReadPreferenceString(QStringLiteral("SupportEmail"), QStringLiteral("support@kestrova.co.id"));
}
} // namespace QuickSetupText
