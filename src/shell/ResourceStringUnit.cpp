#include "shell/ResourceStringUnit.h"

#include "core/ProjectResourceString.h"
#include "reports/framework/ReportConst.h"

#include "core/TextConstants.h"
#include "dbadmin/DbAdminText.h"
#include "dbadmin/RepairUnit.h"
#include "ledger/BankReconcileText.h"
#include "ledger/FinancialStmtText.h"
#include "ledger/JVText.h"
#include "ledger/PeriodEndText.h"
#include "setup/SetupText.h"
#include "templates/TemplateFieldText.h"

#include <algorithm>
#include <iterator>
#include <vector>

// The binding tables: each key of the message file and the text constant it translates. They
// are cut from the text-constant catalogue (general texts, then report texts, each in catalogue
// order), so a constant added to the catalogue is bound without a second list to keep: each
// table takes the general texts before the report texts of its share. The second spellings of
// keys that the language files write in two letter cases, and the late binding of
// "TypeInputSN" (which answers to the same constant as "TypeSerialNumberEntry" and wins over
// it), stand last.
namespace ResourceStringTables {

// Where the catalogue is cut: general texts [0, 2371) and report texts [0, 59) make the first
// table of 2430 bindings; general [2371, 2775) and report [59, 2064) the second of 2409; the
// rest the further bindings.
constexpr std::size_t FirstGeneralEnd = 2371;
constexpr std::size_t FirstReportEnd = 59;
constexpr std::size_t SecondGeneralEnd = 2775;
constexpr std::size_t SecondReportEnd = 2064;

const TLanguageBinding SecondSpellings[] = {
    {"STR_CODE", &ReportConst::Str_Code},
    {"Str_CostType", &ReportConst::STR_COSTTYPE},
    {"Str_FormNo", &ProjectResourceString::STR_FORMNO},
    {"Str_PONO", &ReportConst::STR_PONo},
    {"Str_ShipDate", &ReportConst::STR_SHIPDATE},
    {"Str_SONO", &ReportConst::STR_SONO},
    {"STR_SUBPROJECT", &ReportConst::STR_SubProject},
    {"TypeInputSN", &ProjectResourceString::TypeSerialNumberEntry},
};

// The texts the modules keep beside their own code (the journal voucher's, the set-up's, the
// database administration's, the printed-form fields'): bound after the catalogue's tables, so
// that they follow the language like every message. A module key that the catalogue also lists
// with another English text is left to the catalogue. (The shell's texts name the tree menu's
// stored folders: the tree menu stores their English defaults and shows the translations.)
const TLanguageBinding ModuleTexts[] = {
    {"TEMPLATE_FIELD_TITLE", &TemplateFieldText::TITLE},
    {"TEMPLATE_FIELD_PAID_FROM", &TemplateFieldText::PAID_FROM},
    {"TEMPLATE_FIELD_DEPOSIT_TO", &TemplateFieldText::DEPOSIT_TO},
    {"TEMPLATE_FIELD_VOUCHER_NO", &TemplateFieldText::VOUCHER_NO},
    {"TEMPLATE_FIELD_DATE", &TemplateFieldText::DATE},
    {"TEMPLATE_FIELD_PAYEE", &TemplateFieldText::PAYEE},
    {"TEMPLATE_FIELD_MULTI_CURRENCY", &TemplateFieldText::MULTI_CURRENCY},
    {"TEMPLATE_FIELD_RATE", &TemplateFieldText::RATE},
    {"TEMPLATE_FIELD_CHEQUE_NO", &TemplateFieldText::CHEQUE_NO},
    {"TEMPLATE_FIELD_CHEQUE_NO_LABEL", &TemplateFieldText::CHEQUE_NO_LABEL},
    {"TEMPLATE_FIELD_AMOUNT", &TemplateFieldText::AMOUNT},
    {"TEMPLATE_FIELD_CURRENCY", &TemplateFieldText::CURRENCY},
    {"TEMPLATE_FIELD_VOID_CHEQUE", &TemplateFieldText::VOID_CHEQUE},
    {"TEMPLATE_FIELD_VOID_CHEQUE_LABEL", &TemplateFieldText::VOID_CHEQUE_LABEL},
    {"TEMPLATE_FIELD_SEQUENCE_NO", &TemplateFieldText::SEQUENCE_NO},
    {"TEMPLATE_FIELD_ACCOUNT_NO", &TemplateFieldText::ACCOUNT_NO},
    {"TEMPLATE_FIELD_ACCOUNT_NAME", &TemplateFieldText::ACCOUNT_NAME},
    {"TEMPLATE_FIELD_DEBIT", &TemplateFieldText::DEBIT},
    {"TEMPLATE_FIELD_CREDIT", &TemplateFieldText::CREDIT},
    {"TEMPLATE_FIELD_PRIME_AMOUNT", &TemplateFieldText::PRIME_AMOUNT},
    {"TEMPLATE_FIELD_MEMO", &TemplateFieldText::MEMO},
    {"TEMPLATE_FIELD_DEPARTMENT", &TemplateFieldText::DEPARTMENT},
    {"TEMPLATE_FIELD_PROJECT", &TemplateFieldText::PROJECT},
    {"TEMPLATE_FIELD_TOTAL_PAYMENT", &TemplateFieldText::TOTAL_PAYMENT},
    {"TEMPLATE_FIELD_TOTAL_DEPOSIT", &TemplateFieldText::TOTAL_DEPOSIT},
    {"TEMPLATE_FIELD_SAY", &TemplateFieldText::SAY},
    {"TEMPLATE_FIELD_DESCRIPTION", &TemplateFieldText::DESCRIPTION},
    {"TEMPLATE_FIELD_PREPARED_BY", &TemplateFieldText::PREPARED_BY},
    {"TEMPLATE_FIELD_REVIEWED_BY", &TemplateFieldText::REVIEWED_BY},
    {"TEMPLATE_FIELD_APPROVED_BY", &TemplateFieldText::APPROVED_BY},
    {"TEMPLATE_FIELD_PAID_BY", &TemplateFieldText::PAID_BY},
    {"TEMPLATE_FIELD_DEPOSIT_BY", &TemplateFieldText::DEPOSIT_BY},
    {"TEMPLATE_FIELD_RECEIVED_BY", &TemplateFieldText::RECEIVED_BY},
    {"TEMPLATE_FIELD_BILL_TO", &TemplateFieldText::BILL_TO},
    {"TEMPLATE_FIELD_SHIP_TO", &TemplateFieldText::SHIP_TO},
    {"TEMPLATE_FIELD_INVOICE_DATE", &TemplateFieldText::INVOICE_DATE},
    {"TEMPLATE_FIELD_INVOICE_NO", &TemplateFieldText::INVOICE_NO},
    {"TEMPLATE_FIELD_TERMS", &TemplateFieldText::TERMS},
    {"TEMPLATE_FIELD_TERMS_LABEL", &TemplateFieldText::TERMS_LABEL},
    {"TEMPLATE_FIELD_SHIP_VIA", &TemplateFieldText::SHIP_VIA},
    {"TEMPLATE_FIELD_SHIP_DATE", &TemplateFieldText::SHIP_DATE},
    {"TEMPLATE_FIELD_PO_NO", &TemplateFieldText::PO_NO},
    {"TEMPLATE_FIELD_CUST_TAXABLE", &TemplateFieldText::CUST_TAXABLE},
    {"TEMPLATE_FIELD_CUST_IS_TAXABLE", &TemplateFieldText::CUST_IS_TAXABLE},
    {"TEMPLATE_FIELD_INC_TAX", &TemplateFieldText::INC_TAX},
    {"TEMPLATE_FIELD_INCLUSIVE_TAX", &TemplateFieldText::INCLUSIVE_TAX},
    {"TEMPLATE_FIELD_SALESMAN", &TemplateFieldText::SALESMAN},
    {"TEMPLATE_FIELD_WAREHOUSE", &TemplateFieldText::WAREHOUSE},
    {"TEMPLATE_FIELD_FISCAL_RATE", &TemplateFieldText::FISCAL_RATE},
    {"TEMPLATE_FIELD_INV_TAX_NO", &TemplateFieldText::INV_TAX_NO},
    {"TEMPLATE_FIELD_ITEM_NO", &TemplateFieldText::ITEM_NO},
    {"TEMPLATE_FIELD_ITEM", &TemplateFieldText::ITEM},
    {"TEMPLATE_FIELD_ITEM_DESCRIPN", &TemplateFieldText::ITEM_DESCRIPN},
    {"TEMPLATE_FIELD_ITEM_DESCRIPTION", &TemplateFieldText::ITEM_DESCRIPTION},
    {"TEMPLATE_FIELD_QUANTITY", &TemplateFieldText::QUANTITY},
    {"TEMPLATE_FIELD_QTY", &TemplateFieldText::QTY},
    {"TEMPLATE_FIELD_UNIT_PRICE", &TemplateFieldText::UNIT_PRICE},
    {"TEMPLATE_FIELD_ITEM_DISCOUNT", &TemplateFieldText::ITEM_DISCOUNT},
    {"TEMPLATE_FIELD_DISC_PC", &TemplateFieldText::DISC_PC},
    {"TEMPLATE_FIELD_TAX", &TemplateFieldText::TAX},
    {"TEMPLATE_FIELD_ITEM_UNIT", &TemplateFieldText::ITEM_UNIT},
    {"TEMPLATE_FIELD_GROSS_ITM_AMT", &TemplateFieldText::GROSS_ITM_AMT},
    {"TEMPLATE_FIELD_DISC_ITM_AMT_NAME", &TemplateFieldText::DISC_ITM_AMT_NAME},
    {"TEMPLATE_FIELD_DISC_ITM_AMT", &TemplateFieldText::DISC_ITM_AMT},
    {"TEMPLATE_FIELD_DEFAULT_QTY", &TemplateFieldText::DEFAULT_QTY},
    {"TEMPLATE_FIELD_DEF_QTY", &TemplateFieldText::DEF_QTY},
    {"TEMPLATE_FIELD_DEFAULT_UNIT", &TemplateFieldText::DEFAULT_UNIT},
    {"TEMPLATE_FIELD_DEF_UNIT", &TemplateFieldText::DEF_UNIT},
    {"TEMPLATE_FIELD_SO_NO", &TemplateFieldText::SO_NO},
    {"TEMPLATE_FIELD_DO_NO", &TemplateFieldText::DO_NO},
    {"TEMPLATE_FIELD_SHIPPED", &TemplateFieldText::SHIPPED},
    {"TEMPLATE_FIELD_QUOTE_NO", &TemplateFieldText::QUOTE_NO},
    {"TEMPLATE_FIELD_SERIAL_NUMBER", &TemplateFieldText::SERIAL_NUMBER},
    {"TEMPLATE_FIELD_CONTROL_QTY", &TemplateFieldText::CONTROL_QTY},
    {"TEMPLATE_FIELD_SUB_TOTAL", &TemplateFieldText::SUB_TOTAL},
    {"TEMPLATE_FIELD_DISCOUNT", &TemplateFieldText::DISCOUNT},
    {"TEMPLATE_FIELD_DESCRIPTION_LABEL", &TemplateFieldText::DESCRIPTION_LABEL},
    {"TEMPLATE_FIELD_DISC_INV_PC", &TemplateFieldText::DISC_INV_PC},
    {"TEMPLATE_FIELD_SUB_TOT_DISC", &TemplateFieldText::SUB_TOT_DISC},
    {"TEMPLATE_FIELD_SUB_TOT_AFTER_DISC", &TemplateFieldText::SUB_TOT_AFTER_DISC},
    {"TEMPLATE_FIELD_SUB_TOT_TAX", &TemplateFieldText::SUB_TOT_TAX},
    {"TEMPLATE_FIELD_SUB_TOT_AFTER_TAX", &TemplateFieldText::SUB_TOT_AFTER_TAX},
    {"TEMPLATE_FIELD_FREIGHT", &TemplateFieldText::FREIGHT},
    {"TEMPLATE_FIELD_ESTIMATED_FREIGHT", &TemplateFieldText::ESTIMATED_FREIGHT},
    {"TEMPLATE_FIELD_SUB_TOT_FREIGHT", &TemplateFieldText::SUB_TOT_FREIGHT},
    {"TEMPLATE_FIELD_SUB_TOT_AFTER_FREIGHT", &TemplateFieldText::SUB_TOT_AFTER_FREIGHT},
    {"TEMPLATE_FIELD_TOTAL_INVOICE", &TemplateFieldText::TOTAL_INVOICE},
    {"TEMPLATE_FIELD_TOTAL_ORDER", &TemplateFieldText::TOTAL_ORDER},
    {"TEMPLATE_FIELD_TOTAL_RETURN", &TemplateFieldText::TOTAL_RETURN},
    {"TEMPLATE_FIELD_PAYMENT", &TemplateFieldText::PAYMENT},
    {"TEMPLATE_FIELD_BALANCE", &TemplateFieldText::BALANCE},
    {"TEMPLATE_FIELD_TOTAL_OWING", &TemplateFieldText::TOTAL_OWING},
    {"TEMPLATE_FIELD_TOT_DISC", &TemplateFieldText::TOT_DISC},
    {"TEMPLATE_FIELD_TOTAL_DISCOUNT_COLON", &TemplateFieldText::TOTAL_DISCOUNT_COLON},
    {"TEMPLATE_FIELD_TOT_PAYMENT", &TemplateFieldText::TOT_PAYMENT},
    {"TEMPLATE_FIELD_TOTAL_PAYMENT_COLON", &TemplateFieldText::TOTAL_PAYMENT_COLON},
    {"TEMPLATE_FIELD_OVERPAY", &TemplateFieldText::OVERPAY},
    {"TEMPLATE_FIELD_SHIPPED_BY", &TemplateFieldText::SHIPPED_BY},
    {"TEMPLATE_FIELD_FREIGHT_ACCOUNT", &TemplateFieldText::FREIGHT_ACCOUNT},
    {"TEMPLATE_FIELD_CHEQUE_NO_PLAIN", &TemplateFieldText::CHEQUE_NO_PLAIN},
    {"TEMPLATE_FIELD_CHEQUE_DATE", &TemplateFieldText::CHEQUE_DATE},
    {"TEMPLATE_FIELD_TOTAL_QUANTITY", &TemplateFieldText::TOTAL_QUANTITY},
    {"TEMPLATE_FIELD_CUST_PHONE", &TemplateFieldText::CUST_PHONE},
    {"TEMPLATE_FIELD_CUSTOMER_PHONE", &TemplateFieldText::CUSTOMER_PHONE},
    {"TEMPLATE_FIELD_CUSTOMER_FAX", &TemplateFieldText::CUSTOMER_FAX},
    {"TEMPLATE_FIELD_CUST_CONTACT", &TemplateFieldText::CUST_CONTACT},
    {"TEMPLATE_FIELD_CUSTOMER_CONTACT", &TemplateFieldText::CUSTOMER_CONTACT},
    {"TEMPLATE_FIELD_CUSTOMER_EMAIL", &TemplateFieldText::CUSTOMER_EMAIL},
    {"TEMPLATE_FIELD_CUST_WEB_PAGE", &TemplateFieldText::CUST_WEB_PAGE},
    {"JV_OUT_OF_BALANCE", &JVText::OUT_OF_BALANCE},
    {"JV_HOME_RATE_MUST_BE_ONE", &JVText::HOME_RATE_MUST_BE_ONE},
    {"JV_SUBSIDIARY_MUST_HAVE_VALUE", &JVText::SUBSIDIARY_MUST_HAVE_VALUE},
    {"JV_RATE_CANNOT_BE_ZERO", &JVText::RATE_CANNOT_BE_ZERO},
    {"JV_CURRENCY_MISMATCH", &JVText::CURRENCY_MISMATCH},
    {"JV_NOT_FOUND", &JVText::NOT_FOUND},
    {"JV_NO_AR_AP_BANK", &JVText::NO_AR_AP_BANK},
    {"JV_ROLLOVER_NO_AR_AP_BANK", &JVText::ROLLOVER_NO_AR_AP_BANK},
    {"JV_ROLLOVER_DATE", &JVText::ROLLOVER_DATE},
    {"JV_VARIANCE_ACCOUNT_ASK", &JVText::VARIANCE_ACCOUNT_ASK},
    {"JV_VARIANCE_ACCOUNT", &JVText::VARIANCE_ACCOUNT},
    {"JV_WRONG_BANK_TYPE", &JVText::WRONG_BANK_TYPE},
    {"JV_EDIT_OPENING_BALANCE", &JVText::EDIT_OPENING_BALANCE},
    {"JV_EDIT_DEPRECIATION", &JVText::EDIT_DEPRECIATION},
    {"JV_EDIT_PERIOD_END", &JVText::EDIT_PERIOD_END},
    {"JV_EDIT_ROLLOVER", &JVText::EDIT_ROLLOVER},
    {"JV_EDIT_PROJECT_PAYMENT", &JVText::EDIT_PROJECT_PAYMENT},
    {"JV_KIND_JOURNAL_VOUCHER", &JVText::KIND_JOURNAL_VOUCHER},
    {"JV_KIND_PAYMENT", &JVText::KIND_PAYMENT},
    {"JV_KIND_DEPOSIT", &JVText::KIND_DEPOSIT},
    {"JV_NEW_CAPTION", &JVText::NEW_CAPTION},
    {"JV_PRIME", &JVText::PRIME},
    {"JV_AMOUNT", &JVText::AMOUNT},
    {"JV_CASH_BANK", &JVText::CASH_BANK},
    {"JV_FIXED_ASSET_DEPRECIATION", &JVText::FIXED_ASSET_DEPRECIATION},
    {"JV_DELETE_LOCKED", &JVText::DELETE_LOCKED},
    {"JV_TYPE_VOUCHER", &JVText::TYPE_VOUCHER},
    {"JV_TYPE_ROLL_OVER", &JVText::TYPE_ROLL_OVER},
    {"JV_TYPE_PERIOD_END", &JVText::TYPE_PERIOD_END},
    {"JV_TYPE_PRODUCTION_PERIOD_END", &JVText::TYPE_PRODUCTION_PERIOD_END},
    {"JV_TYPE_DEPRECIATION", &JVText::TYPE_DEPRECIATION},
    {"JV_TYPE_PROJECT_PAYMENT", &JVText::TYPE_PROJECT_PAYMENT},
    {"JV_TOTAL_PAYMENT", &JVText::TOTAL_PAYMENT},
    {"JV_TOTAL_DEPOSIT", &JVText::TOTAL_DEPOSIT},
    {"JV_DELETE_ASK", &JVText::DELETE_ASK},
    {"JV_DELETE_FAILED", &JVText::DELETE_FAILED},
    {"JV_ACCOUNT_NO_LABEL", &JVText::ACCOUNT_NO_LABEL},
    {"JV_ACCOUNT_NAME_LABEL", &JVText::ACCOUNT_NAME_LABEL},
    {"JV_DEPARTMENT_LABEL", &JVText::DEPARTMENT_LABEL},
    {"JV_PROJECT_LABEL", &JVText::PROJECT_LABEL},
    {"JV_SUB_LEDGER_LABEL", &JVText::SUB_LEDGER_LABEL},
    {"JV_MEMO_LABEL", &JVText::MEMO_LABEL},
    {"JV_RATE_LABEL", &JVText::RATE_LABEL},
    {"JV_PRIME_AMOUNT_LABEL", &JVText::PRIME_AMOUNT_LABEL},
    {"JV_DATE_LABEL", &JVText::DATE_LABEL},
    {"JV_MULTI_CURRENCIES", &JVText::MULTI_CURRENCIES},
    {"JV_CLEAR", &JVText::CLEAR},
    {"JV_PREVIEW_OF", &JVText::PREVIEW_OF},
    {"PE_NO_DEFAULT_CURRENCY", &PeriodEndText::NO_DEFAULT_CURRENCY},
    {"PE_BEFORE_START_DATE", &PeriodEndText::BEFORE_START_DATE},
    {"PE_NOT_END_OF_MONTH", &PeriodEndText::NOT_END_OF_MONTH},
    {"PE_DONE_BEFORE", &PeriodEndText::DONE_BEFORE},
    {"PE_PROCESS_FOR", &PeriodEndText::PROCESS_FOR},
    {"PE_DEFAULT_NOT_DEFINED", &PeriodEndText::DEFAULT_NOT_DEFINED},
    {"PE_GAIN_LOSS_KIND", &PeriodEndText::GAIN_LOSS_KIND},
    {"PE_CURRENCY", &PeriodEndText::CURRENCY},
    {"PE_DELETE_FAILED", &PeriodEndText::DELETE_FAILED},
    {"PE_CANNOT_REPOST", &PeriodEndText::CANNOT_REPOST},
    {"PE_VENDOR_PAYMENTS", &PeriodEndText::VENDOR_PAYMENTS},
    {"PE_CUSTOMER_RECEIPTS", &PeriodEndText::CUSTOMER_RECEIPTS},
    {"PE_PURCHASE_INVOICES", &PeriodEndText::PURCHASE_INVOICES},
    {"PE_SALES_INVOICES", &PeriodEndText::SALES_INVOICES},
    {"PE_CANNOT_DEPRECIATE", &PeriodEndText::CANNOT_DEPRECIATE},
    {"PE_NOT_ENOUGH_MEMORY", &PeriodEndText::NOT_ENOUGH_MEMORY},
    {"PE_NONE", &PeriodEndText::NONE},
    {"PE_CANNOT_CHANGE_DEFAULT", &PeriodEndText::CANNOT_CHANGE_DEFAULT},
    {"PE_FIELD_MUST_HAVE_VALUE", &PeriodEndText::FIELD_MUST_HAVE_VALUE},
    {"PE_PERIOD", &PeriodEndText::PERIOD},
    {"PE_INVALID_DATE", &PeriodEndText::INVALID_DATE},
    {"PE_COMPLETE", &PeriodEndText::COMPLETE},
    {"PE_PERIOD_END", &PeriodEndText::PERIOD_END},
    {"PE_INVALID_MONTH", &PeriodEndText::INVALID_MONTH},
    {"PE_INVALID_YEAR", &PeriodEndText::INVALID_YEAR},
    {"PE_FROM_PO_NO", &PeriodEndText::FROM_PO_NO},
    {"PE_FROM_SO_NO", &PeriodEndText::FROM_SO_NO},
    {"FS_TITLE", &FinancialStmtText::TITLE},
    {"FS_FORMAT", &FinancialStmtText::FORMAT},
    {"FS_LINE_HEADING", &FinancialStmtText::LINE_HEADING},
    {"FS_TYPE", &FinancialStmtText::TYPE},
    {"FS_ACCOUNT", &FinancialStmtText::ACCOUNT},
    {"FS_FROM", &FinancialStmtText::FROM},
    {"FS_TOTAL", &FinancialStmtText::TOTAL},
    {"FS_NO_LONGER_EXISTS", &FinancialStmtText::NO_LONGER_EXISTS},
    {"FS_LAST_RECORD", &FinancialStmtText::LAST_RECORD},
    {"FS_DELETE_QUESTION", &FinancialStmtText::DELETE_QUESTION},
    {"FS_USED_BY_OTHER", &FinancialStmtText::USED_BY_OTHER},
    {"FS_COPY_QUESTION", &FinancialStmtText::COPY_QUESTION},
    {"FS_CANNOT_BE_CHANGED", &FinancialStmtText::CANNOT_BE_CHANGED},
    {"FS_WANT_CONTINUE", &FinancialStmtText::WANT_CONTINUE},
    {"FS_BALANCE_SHEET", &FinancialStmtText::BALANCE_SHEET},
    {"FS_PROFIT_LOSS", &FinancialStmtText::PROFIT_LOSS},
    {"FS_STANDARD", &FinancialStmtText::STANDARD},
    {"FS_MOVE_UP_TIP", &FinancialStmtText::MOVE_UP_TIP},
    {"FS_MOVE_DOWN_TIP", &FinancialStmtText::MOVE_DOWN_TIP},
    {"STR_REPAIR_ATTACHING", &RepairText::STR_ATTACHING},
    {"STR_REPAIR_CANT_CONNECT", &RepairText::STR_CANT_CONNECT},
    {"STR_REPAIR_INVALID_FILE_TYPE", &RepairText::STR_INVALID_FILE_TYPE},
    {"STR_REPAIR_CANCELLED", &RepairText::STR_CANCELLED},
    {"STR_REPAIR_NO_ERROR", &RepairText::STR_NO_ERROR},
    {"STR_REPAIR_VALIDATION_FAILED", &RepairText::STR_VALIDATION_FAILED},
    {"STR_REPAIR_FIXING", &RepairText::STR_FIXING},
    {"STR_REPAIR_FINISHED", &RepairText::STR_FINISHED},
    {"STR_REPAIR_TRY_BACKUP", &RepairText::STR_TRY_BACKUP},
    {"STR_REPAIR_BACKUP_FAILED", &RepairText::STR_BACKUP_FAILED},
    {"STR_REPAIR_RESTORE_CAPTION", &RepairText::STR_RESTORE_CAPTION},
    {"STR_REPAIR_RESTORE_PROMPT", &RepairText::STR_RESTORE_PROMPT},
    {"STR_REPAIR_RESTORING", &RepairText::STR_RESTORING},
    {"STR_REPAIR_ALREADY_EXIST", &RepairText::STR_ALREADY_EXIST},
    {"STR_REPAIR_NAME_NOW", &RepairText::STR_NAME_NOW},
    {"STR_REPAIR_RESTORE_FAILED", &RepairText::STR_RESTORE_FAILED},
    {"STR_REPAIR_IMPORTING", &RepairText::STR_IMPORTING},
    {"STR_REPAIR_MOVE_CAPTION", &RepairText::STR_MOVE_CAPTION},
    {"STR_REPAIR_MOVE_PROMPT", &RepairText::STR_MOVE_PROMPT},
    {"STR_REPAIR_DROP", &RepairText::STR_DROP},
    {"STR_REPAIR_STARTING_SERVICE", &RepairText::STR_STARTING_SERVICE},
    {"STR_REPAIR_VALIDATING", &RepairText::STR_VALIDATING},
    {"STR_REPAIR_CANNOT_READ", &RepairText::STR_CANNOT_READ},
    {"STR_REPAIR_COPY_KEPT", &RepairText::STR_COPY_KEPT},
    {"STR_REPAIR_PUT_BACK", &RepairText::STR_PUT_BACK},
    {"STR_REPAIR_NOT_PUT_BACK", &RepairText::STR_NOT_PUT_BACK},
    {"STR_DATABASE_EXISTS", &DbAdminText::STR_DATABASE_EXISTS},
    {"STR_FOLDER_NOT_FOUND", &DbAdminText::STR_FOLDER_NOT_FOUND},
    {"STR_ERROR_CREATE_SCHEMA", &DbAdminText::STR_ERROR_CREATE_SCHEMA},
    {"STR_DBADMIN_NOT_FOUND", &DbAdminText::STR_NOT_FOUND},
    {"STR_OPEN_DATABASE", &DbAdminText::STR_OPEN_DATABASE},
    {"STR_NO_COMPANY_CREATED", &DbAdminText::STR_NO_COMPANY_CREATED},
    {"STR_NO_COMPANY_OPENED", &DbAdminText::STR_NO_COMPANY_OPENED},
    {"STR_DB_USED_BY_OTHER", &DbAdminText::STR_DB_USED_BY_OTHER},
    {"STR_DB_NAME_NOT_FOUND", &DbAdminText::STR_DB_NAME_NOT_FOUND},
    {"STR_SERVER_NAME_NOT_FOUND", &DbAdminText::STR_SERVER_NAME_NOT_FOUND},
    {"STR_DBADMIN_DIRECTORY", &DbAdminText::STR_DIRECTORY},
    {"STR_DBADMIN_ALIAS", &DbAdminText::STR_ALIAS},
    {"STR_CLOSE_DATA", &DbAdminText::STR_CLOSE_DATA},
    {"STR_BACKUP_TO", &DbAdminText::STR_BACKUP_TO},
    {"STR_DEFAULT_TEMPLATE", &DbAdminText::STR_DEFAULT_TEMPLATE},
    {"STR_NEW_COMPANY_DATABASE", &DbAdminText::STR_NEW_COMPANY_DATABASE},
    {"STR_OPEN_COMPANY_DATABASE", &DbAdminText::STR_OPEN_COMPANY_DATABASE},
    {"STR_TAX_IMPORBKP", &DbAdminText::STR_TAX_IMPORBKP},
    {"STR_TAX_JKPLUARPABEAN", &DbAdminText::STR_TAX_JKPLUARPABEAN},
    {"STR_TAX_PEROLEHANDN", &DbAdminText::STR_TAX_PEROLEHANDN},
    {"STR_TAX_PMTIDAKDAPATDIKREDITKAN", &DbAdminText::STR_TAX_PMTIDAKDAPATDIKREDITKAN},
    {"STR_TAX_BUKANPEMUNGUTPPN", &DbAdminText::STR_TAX_BUKANPEMUNGUTPPN},
    {"STR_TAX_PEMUNGUTPPN", &DbAdminText::STR_TAX_PEMUNGUTPPN},
    {"STR_TAX_DPPNILAILAIN", &DbAdminText::STR_TAX_DPPNILAILAIN},
    {"STR_TAX_PENYERAHANLAINNYA", &DbAdminText::STR_TAX_PENYERAHANLAINNYA},
    {"STR_TAX_PENYERAHANAKTIVA", &DbAdminText::STR_TAX_PENYERAHANAKTIVA},
    {"STR_TAX_PPNTIDAKDIPUNGUT", &DbAdminText::STR_TAX_PPNTIDAKDIPUNGUT},
    {"STR_TAX_PPNDIBEBASKAN", &DbAdminText::STR_TAX_PPNDIBEBASKAN},
    {"STR_UPGRADE_V3", &DbAdminText::STR_UPGRADE_V3},
    {"STR_CURRENCY_DEFACCOUNT_MISSING", &DbAdminText::STR_CURRENCY_DEFACCOUNT_MISSING},
    {"STR_LOGIN_AS", &DbAdminText::STR_LOGIN_AS},
    {"STR_BEING_COMPARED", &DbAdminText::STR_BEING_COMPARED},
    {"STR_SERVER_VERSION", &DbAdminText::STR_SERVER_VERSION},
    {"STR_CANNOT_OPEN_V3", &DbAdminText::STR_CANNOT_OPEN_V3},
    {"STR_INTERNET_NO_COMPARE", &DbAdminText::STR_INTERNET_NO_COMPARE},
    {"STR_COMPARE_IN_USE", &DbAdminText::STR_COMPARE_IN_USE},
    {"STR_COMPARE_ADMIN_ONLY", &DbAdminText::STR_COMPARE_ADMIN_ONLY},
    {"STR_COMPARE_FIRST", &DbAdminText::STR_COMPARE_FIRST},
    {"STR_V5_NOTICE", &DbAdminText::STR_V5_NOTICE},
    {"STR_VERSION_HIGHER", &DbAdminText::STR_VERSION_HIGHER},
    {"STR_PERFORMING_BACKUP", &DbAdminText::STR_PERFORMING_BACKUP},
    {"STR_CANNOT_BACKUP", &DbAdminText::STR_CANNOT_BACKUP},
    {"STR_V5_FAILED", &DbAdminText::STR_V5_FAILED},
    {"STR_DATA_UPGRADE_FAILED", &DbAdminText::STR_DATA_UPGRADE_FAILED},
    {"STR_COMPARE_FAILED", &DbAdminText::STR_COMPARE_FAILED},
    {"STR_STRUCTURE_ERRORS", &DbAdminText::STR_STRUCTURE_ERRORS},
    {"SETUP_SHIP_NAME_EXIST", &SetupText::SHIP_NAME_EXIST},
    {"SETUP_SHIP_USED_SO", &SetupText::SHIP_USED_SO},
    {"SETUP_SHIP_USED_ARINV", &SetupText::SHIP_USED_ARINV},
    {"SETUP_SHIP_USED_APINV", &SetupText::SHIP_USED_APINV},
    {"SETUP_SHIP_USED_PO", &SetupText::SHIP_USED_PO},
    {"SETUP_SHIP_NEW_CAPTION", &SetupText::SHIP_NEW_CAPTION},
    {"SETUP_TERM_ERRDEL", &SetupText::TERM_ERRDEL},
    {"SETUP_TERM_USED_PERSON", &SetupText::TERM_USED_PERSON},
    {"SETUP_TERM_USED_APINV", &SetupText::TERM_USED_APINV},
    {"SETUP_TERM_USED_SO", &SetupText::TERM_USED_SO},
    {"SETUP_TERM_USED_PO", &SetupText::TERM_USED_PO},
    {"SETUP_TERM_USED_ARINV", &SetupText::TERM_USED_ARINV},
    {"SETUP_TERM_DISC_OVER_100", &SetupText::TERM_DISC_OVER_100},
    {"SETUP_TERM_DISC_DAYS_NO_DISC", &SetupText::TERM_DISC_DAYS_NO_DISC},
    {"SETUP_TERM_NEW_CAPTION", &SetupText::TERM_NEW_CAPTION},
    {"SETUP_TAX_ERRDEL", &SetupText::TAX_ERRDEL},
    {"SETUP_TAX_INVALID_ACCOUNT", &SetupText::TAX_INVALID_ACCOUNT},
    {"SETUP_TAX_NOT_FOUND", &SetupText::TAX_NOT_FOUND},
    {"SETUP_TAX_NEW_GL_ACCOUNT", &SetupText::TAX_NEW_GL_ACCOUNT},
    {"SETUP_CUSTYPE_USED_PERSON", &SetupText::CUSTYPE_USED_PERSON},
    {"SETUP_CURR_DEFAULT_RATE", &SetupText::CURR_DEFAULT_RATE},
    {"SETUP_CURR_USED_PERSON", &SetupText::CURR_USED_PERSON},
    {"SETUP_CURR_USED_COMPANY", &SetupText::CURR_USED_COMPANY},
    {"SETUP_CURR_USED_GLACCOUNT", &SetupText::CURR_USED_GLACCOUNT},
    {"SETUP_CURR_ASK_DEFAULT", &SetupText::CURR_ASK_DEFAULT},
    {"SETUP_CURR_DELETE_ASK", &SetupText::CURR_DELETE_ASK},
    {"SETUP_COMM_ERREDIT", &SetupText::COMM_ERREDIT},
    {"SETUP_COMM_USED_SALESMAN", &SetupText::COMM_USED_SALESMAN},
    {"SETUP_COMM_USED_ITEM", &SetupText::COMM_USED_ITEM},
    {"SETUP_DEPT_SUB_OWN", &SetupText::DEPT_SUB_OWN},
    {"SETUP_DEPT_NOT_FOUND", &SetupText::DEPT_NOT_FOUND},
    {"SETUP_DEPT_CANNOT_DELETE", &SetupText::DEPT_CANNOT_DELETE},
    {"SETUP_DEPT_IS_PARENT", &SetupText::DEPT_IS_PARENT},
    {"SETUP_DEPT_PARENT_CAPTION", &SetupText::DEPT_PARENT_CAPTION},
    {"SETUP_PROJECT_CANNOT_USE", &SetupText::PROJECT_CANNOT_USE},
    {"SETUP_PROJECT_CONTRACTOR", &SetupText::PROJECT_CONTRACTOR},
    {"SETUP_OB_NOT_ENTERED", &SetupText::OB_NOT_ENTERED},
    {"SETUP_OB_TOO_BIG", &SetupText::OB_TOO_BIG},
    {"SETUP_OB_NET_BALANCE", &SetupText::OB_NET_BALANCE},
    {"SETUP_OB_OWNER_HAS_OB", &SetupText::OB_OWNER_HAS_OB},
    {"SETUP_OB_CAPTION", &SetupText::OB_CAPTION},
    {"SETUP_OB_DESCRIPTION", &SetupText::OB_DESCRIPTION},
    {"SETUP_BUDGET_PERIOD_LESS", &SetupText::BUDGET_PERIOD_LESS},
    {"SETUP_BUDGET_PERIOD_GREATER", &SetupText::BUDGET_PERIOD_GREATER},
    {"SETUP_BUDGET_YEAR_GREATER", &SetupText::BUDGET_YEAR_GREATER},
    {"SETUP_BUDGET_YEAR_LESS", &SetupText::BUDGET_YEAR_LESS},
    {"SETUP_BUDGET_PROJECT_CAPTION", &SetupText::BUDGET_PROJECT_CAPTION},
    {"SETUP_BUDGET_DEPT_CAPTION", &SetupText::BUDGET_DEPT_CAPTION},
    {"BRC_NOT_CLEARED", &BankReconcileText::NOT_CLEARED},
    {"BRC_BALANCE_DIFFERENT", &BankReconcileText::BALANCE_DIFFERENT},
    {"BRC_CLEARED_ELSEWHERE", &BankReconcileText::CLEARED_ELSEWHERE},
    {"BRC_CLEAR", &BankReconcileText::CLEAR},
    {"BRC_UNCLEAR", &BankReconcileText::UNCLEAR},
    {"BRC_CLEAR_ALL", &BankReconcileText::CLEAR_ALL},
    {"BRC_UNCLEAR_ALL", &BankReconcileText::UNCLEAR_ALL},
};

struct Tables {
    std::vector<TLanguageBinding> First, Second, More;
};

const Tables& TheTables()
{
    static const Tables tables = [] {
        std::vector<TLanguageBinding> general, report;
        for (const TTextConstantEntry& e : TextConstantEntries()) {
            if (qstrcmp(e.Key, "TypeInputSN") == 0)
                continue;  // bound last, after the key it shares its constant with
            (e.Group == TTextGroup::General ? general : report).push_back({e.Key, e.Constant});
        }
        auto slice = [](std::vector<TLanguageBinding>& to, const std::vector<TLanguageBinding>& from,
                        std::size_t begin, std::size_t end) {
            end = std::min(end, from.size());
            for (std::size_t i = std::min(begin, end); i < end; ++i)
                to.push_back(from[i]);
        };
        Tables t;
        slice(t.First, general, 0, FirstGeneralEnd);
        slice(t.First, report, 0, FirstReportEnd);
        slice(t.Second, general, FirstGeneralEnd, SecondGeneralEnd);
        slice(t.Second, report, FirstReportEnd, SecondReportEnd);
        slice(t.More, general, SecondGeneralEnd, general.size());
        slice(t.More, report, SecondReportEnd, report.size());
        t.More.insert(t.More.end(), std::begin(SecondSpellings), std::end(SecondSpellings));
        return t;
    }();
    return tables;
}

} // namespace ResourceStringTables

std::span<const TLanguageBinding> TLanguageResources::Bindings()
{
    return ResourceStringTables::TheTables().First;
}

std::span<const TLanguageBinding> TLanguageResourceMsg::OwnBindings()
{
    return ResourceStringTables::TheTables().Second;
}

std::span<const TLanguageBinding> TLanguageResourceMsg::MoreBindings()
{
    return ResourceStringTables::TheTables().More;
}

std::span<const TLanguageBinding> TLanguageResourceMsg::ModuleBindings()
{
    // The table above, then the texts that source files keep for themselves and list in a
    // group, each under its own key (a text the table binds already is not bound twice).
    static const std::vector<TLanguageBinding> all = [] {
        std::vector<TLanguageBinding> bindings(std::begin(ResourceStringTables::ModuleTexts),
                                               std::end(ResourceStringTables::ModuleTexts));
        for (TResString* text : TResStringGroup::All()) {
            const bool bound = std::any_of(bindings.begin(), bindings.end(),
                                           [text](const TLanguageBinding& b) { return b.Constant == text; });
            if (!bound)
                bindings.push_back({text->Key(), text});
        }
        return bindings;
    }();
    return all;
}

void TLanguageResources::BindTable(std::span<const TLanguageBinding> table)
{
    for (const TLanguageBinding& b : table)
        if (b.Key && b.Constant) // a binding without key or constant binds nothing
            BindText(QString::fromLatin1(b.Key), *b.Constant);
}

void TLanguageResources::BindResources()
{
    BindTable(Bindings());
}

void TLanguageResourceMsg::BindResources()
{
    TLanguageResources::BindResources();
    BindTable(OwnBindings());
    BindMoreResources();
    BindTable(ModuleBindings());
}

void TLanguageResourceMsg::BindMoreResources()
{
    BindTable(MoreBindings());
}
