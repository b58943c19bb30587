#include "reports/ledger/LedgerReportText.h"

namespace LedgerReportText {
constinit TResString TB_TITLE{"GLRPT_TB_TITLE", "Trial Balance"};
constinit TResString TB_DESC{"GLRPT_TB_DESC", "Trial balance for certain period.."};
constinit TResString TBC_TITLE{"GLRPT_TBC_TITLE", "Trial Balance (Classic)"};
constinit TResString TBC_DESC{"GLRPT_TBC_DESC", "This Report shows Trial Balance Classic"};
constinit TResString GLD_TITLE{"GLRPT_GLD_TITLE", "General Ledger Detail"};
constinit TResString GLS_TITLE{"GLRPT_GLS_TITLE", "General Ledger Summary"};
constinit TResString GLS_DESC{"GLRPT_GLS_DESC",
                              "Shows general ledger balance. This report consist of account number, account name and balance. "};
constinit TResString CAP_OP_BAL{"GLRPT_CAP_OP_BAL", "Op Bal"};
constinit TResString CAP_END_BAL{"GLRPT_CAP_END_BAL", "End Bal"};
constinit TResString CAP_DEBIT{"GLRPT_CAP_DEBIT", "Debit"};
constinit TResString CAP_CREDIT{"GLRPT_CAP_CREDIT", "Credit"};
constinit TResString CAP_CHANGE_DEBIT{"GLRPT_CAP_CHANGE_DEBIT", "Change Debit"};
constinit TResString CAP_CHANGE_CREDIT{"GLRPT_CAP_CHANGE_CREDIT", "Change Credit"};
constinit TResString CAP_BALANCE{"GLRPT_CAP_BALANCE", "Balance"};
constinit TResString CAP_SOURCE_NO{"GLRPT_CAP_SOURCE_NO", "Source No."};
constinit TResString CAP_DESCRIPTION{"GLRPT_CAP_DESCRIPTION", "Description"};
constinit TResString CAP_PRIME{"GLRPT_CAP_PRIME", "Prime"};
constinit TResString CAP_RATE{"GLRPT_CAP_RATE", "Rate"};
constinit TResString CAP_DATE{"GLRPT_CAP_DATE", "Date"};
constinit TResString CAP_TYPE{"GLRPT_CAP_TYPE", "Type"};
constinit TResString CAP_INVOICE_NO{"GLRPT_CAP_INVOICE_NO", "Invoice No."};
constinit TResString CAP_BEGINNING_BALANCE{"GLRPT_CAP_BEGINNING_BALANCE", "Beginning Balance"};
constinit TResString CAP_ENDING_BALANCE{"GLRPT_CAP_ENDING_BALANCE", "Ending Balance"};
constinit TResString CAP_STATUS{"GLRPT_CAP_STATUS", "Status"};
constinit TResString CAP_CUSTOMER{"GLRPT_CAP_CUSTOMER", "Customer"};
constinit TResString CAP_VENDOR{"GLRPT_CAP_VENDOR", "Vendor"};
constinit TResString CAP_DEPT{"GLRPT_CAP_DEPT", "Dept."};
constinit TResString CAP_PROJECT{"GLRPT_CAP_PROJECT", "Project"};
constinit TResString CAP_SOURCE{"GLRPT_CAP_SOURCE", "Source"};
constinit TResString CAP_SOURCE_DESCRIPTION{"GLRPT_CAP_SOURCE_DESCRIPTION", "Source Description"};
constinit TResString CAP_STRING_FIELD{"GLRPT_CAP_STRING_FIELD", "STRINGFIELD"};
constinit TResString CAP_WEEK{"GLRPT_CAP_WEEK", "Week"};
constinit TResString CAP_MONTH{"GLRPT_CAP_MONTH", "Month"};
constinit TResString CAP_QUARTER{"GLRPT_CAP_QUARTER", "Quarter"};
constinit TResString CAP_YEAR{"GLRPT_CAP_YEAR", "Year"};
constinit TResString CAP_MONTH_COMPARE{"GLRPT_CAP_MONTH_COMPARE", "Month Compare"};
constinit TResString CAP_QUARTER_COMPARE{"GLRPT_CAP_QUARTER_COMPARE", "Quarter Compare"};
constinit TResString SRC_ROLL_OVER{"GLRPT_SRC_ROLL_OVER", "Roll Over Goods"};
constinit TResString SRC_DEPRECIATION{"GLRPT_SRC_DEPRECIATION", "Depreciation Asset"};
constinit TResString SRC_PERIOD_END_GAIN_LOSS{"GLRPT_SRC_PERIOD_END_GAIN_LOSS", "Period End(Gain/Loss)"};
constinit TResString SRC_PERIOD_END_DEPRECIATION{"GLRPT_SRC_PERIOD_END_DEPRECIATION", "Period End(Depreciation)"};
const TResStringGroup LedgerReportTexts{
    &TB_TITLE, &TB_DESC, &TBC_TITLE, &TBC_DESC, &GLD_TITLE, &GLS_TITLE, &GLS_DESC, &CAP_OP_BAL, &CAP_END_BAL,
    &CAP_DEBIT, &CAP_CREDIT, &CAP_CHANGE_DEBIT, &CAP_CHANGE_CREDIT, &CAP_BALANCE, &CAP_SOURCE_NO, &CAP_DESCRIPTION,
    &CAP_PRIME, &CAP_RATE, &CAP_DATE, &CAP_TYPE, &CAP_INVOICE_NO, &CAP_BEGINNING_BALANCE, &CAP_ENDING_BALANCE,
    &CAP_STATUS, &CAP_CUSTOMER, &CAP_VENDOR, &CAP_DEPT, &CAP_PROJECT, &CAP_SOURCE, &CAP_SOURCE_DESCRIPTION,
    &CAP_STRING_FIELD, &CAP_WEEK, &CAP_MONTH, &CAP_QUARTER, &CAP_YEAR, &CAP_MONTH_COMPARE, &CAP_QUARTER_COMPARE,
    &SRC_ROLL_OVER, &SRC_DEPRECIATION, &SRC_PERIOD_END_GAIN_LOSS, &SRC_PERIOD_END_DEPRECIATION};
} // namespace LedgerReportText
