#include "reports/financial/FinancialReportText.h"

namespace FinancialReportText {
constinit TResString INCOME_STATEMENT_TITLE{"FSRPT_INCOME_STATEMENT_TITLE", "Income Statement"};
constinit TResString ACCOUNT_CYCLE{"FSRPT_ACCOUNT_CYCLE",
                                   "The parent accounts of account %1 lead back to the account itself. Correct its parent account "
                                   "in the chart of accounts, then build the statement again."};
constinit TResString BS_TITLE{"FSRPT_BS_TITLE", "Balance Sheet (Standard)"};
constinit TResString BS_DESC{"FSRPT_BS_DESC", "Simple Balance Sheet "};
constinit TResString BSPS_TITLE{"FSRPT_BSPS_TITLE", "Balance Sheet (Parent Scontro)"};
constinit TResString BSPS_DESC{"FSRPT_BSPS_DESC",
                               "Show financial report in scontro (horizontal) form, not for all accounts, but only for parent accounts "
                               "that has child and chart of account type by as of date"};
constinit TResString PL_TITLE{"FSRPT_PL_TITLE", "Profit & Loss (Standard)"};
constinit TResString PL_DESC{"FSRPT_PL_DESC", "Shows report of Profit and Loss (Income Statement) for selected period"};
constinit TResString BSMP_TITLE{"FSRPT_BSMP_TITLE", "Balance Sheet (Multi Period)"};
constinit TResString BSMP_DESC{"FSRPT_BSMP_DESC", "Shows Balance Sheet per month selected"};
constinit TResString BSMPB_TITLE{"FSRPT_BSMPB_TITLE", "Balance Sheet (Compare Budget Period)"};
constinit TResString BSMPB_DESC{"FSRPT_BSMPB_DESC", "Shows Balance Sheet per month selected with an additional budget column."};
constinit TResString ACTUAL{"FSRPT_ACTUAL", "Actual"};
constinit TResString BUDGET{"FSRPT_BUDGET", "Budget"};
constinit TResString CAP_PERCENT_VAR{"FSRPT_CAP_PERCENT_VAR", "% Var."};
constinit TResString GLH_TITLE{"FSRPT_GLH_TITLE", "General Ledger History"};
constinit TResString GLH_DESC{"FSRPT_GLH_DESC", "Show Transaction history for certain period. "};
constinit TResString CAP_LINE_NO{"FSRPT_CAP_LINE_NO", "Line No"};
constinit TResString CAP_LINE_TYPE{"FSRPT_CAP_LINE_TYPE", "Line Type"};
constinit TResString CAP_GL_ACCOUNT{"FSRPT_CAP_GL_ACCOUNT", "GL Account"};
constinit TResString CAP_DESCRIPTION{"FSRPT_CAP_DESCRIPTION", "Description"};
constinit TResString CAP_NTYPE{"FSRPT_CAP_NTYPE", "NType"};
constinit TResString CAP_TOTAL_TYPE{"FSRPT_CAP_TOTAL_TYPE", "Total Type"};
constinit TResString CAP_BALANCE{"FSRPT_CAP_BALANCE", "Balance"};
constinit TResString CAP_BUDGET{"FSRPT_CAP_BUDGET", "Budget"};
constinit TResString CAP_VARIANCE{"FSRPT_CAP_VARIANCE", "Variance"};
constinit TResString CAP_PERCENT_VARIANCE{"FSRPT_CAP_PERCENT_VARIANCE", "% Variance"};
constinit TResString CAP_PERCENT_OF_TOTAL{"FSRPT_CAP_PERCENT_OF_TOTAL", "% of Total"};
constinit TResString CAP_SOURCE_NO{"FSRPT_CAP_SOURCE_NO", "Source No."};
constinit TResString CAP_DEBIT_AMOUNT{"FSRPT_CAP_DEBIT_AMOUNT", "Debit Amount"};
constinit TResString CAP_CREDIT_AMOUNT{"FSRPT_CAP_CREDIT_AMOUNT", "Credit Amount"};
constinit TResString CAP_DEBIT{"FSRPT_CAP_DEBIT", "Debit"};
constinit TResString CAP_CREDIT{"FSRPT_CAP_CREDIT", "Credit"};
constinit TResString CAP_RATE{"FSRPT_CAP_RATE", "Rate"};
constinit TResString CAP_INVOICE_NO{"FSRPT_CAP_INVOICE_NO", "Invoice No."};
constinit TResString CAP_SUBLEDGER_NO{"FSRPT_CAP_SUBLEDGER_NO", "Sub Ledger No."};
constinit TResString CAP_SUBLEDGER_NAME{"FSRPT_CAP_SUBLEDGER_NAME", "Sub Ledger Name"};
constinit TResString CAP_HISTORY_AMOUNT{"FSRPT_CAP_HISTORY_AMOUNT", "History Amt."};
constinit TResString CAP_ACCOUNT_AMOUNT{"FSRPT_CAP_ACCOUNT_AMOUNT", "Account Amt."};
constinit TResString CAP_SOURCE_TYPE{"FSRPT_CAP_SOURCE_TYPE", "Source Type"};
constinit TResString CAP_SOURCE_DESCRIPTION{"FSRPT_CAP_SOURCE_DESCRIPTION", "Source Description"};
constinit TResString CAP_PROJECT_NO{"FSRPT_CAP_PROJECT_NO", "Project No"};
constinit TResString CAP_PROJECT_NAME{"FSRPT_CAP_PROJECT_NAME", "Project Name"};
constinit TResString UNCLASSIFIED{"FSRPT_UNCLASSIFIED", "Unclassified"};
constinit TResString TOTAL{"FSRPT_TOTAL", "Total"};
constinit TResString SRC_MATERIAL_IN_USE{"FSRPT_SRC_MATERIAL_IN_USE", "Material In Used"};
constinit TResString SRC_MATERIAL_RELEASE{"FSRPT_SRC_MATERIAL_RELEASE", "Material Release"};
constinit TResString SRC_PRODUCTION_RESULT{"FSRPT_SRC_PRODUCTION_RESULT", "Product And Material Result"};
constinit TResString SRC_PRODUCTION_PERIOD_END{"FSRPT_SRC_PRODUCTION_PERIOD_END", "Production Period End"};
constinit TResString LAYOUT_DELETED{"FSRPT_LAYOUT_DELETED",
                                    "The statement layout chosen for this report (number %1) no longer exists. Another user may have "
                                    "deleted it. Choose a layout in Modify."};
constinit TResString TOO_MANY_COLUMNS{"FSRPT_TOO_MANY_COLUMNS",
                                      "This report would need %1 amount columns, but one report holds at most %2. Choose a shorter "
                                      "period, a longer split or fewer departments or projects."};
const TResStringGroup FinancialReportTexts{
    &INCOME_STATEMENT_TITLE, &ACCOUNT_CYCLE, &BS_TITLE, &BS_DESC, &BSPS_TITLE, &BSPS_DESC, &PL_TITLE, &PL_DESC, &BSMP_TITLE, &BSMP_DESC, &BSMPB_TITLE, &BSMPB_DESC, &ACTUAL, &BUDGET, &CAP_PERCENT_VAR, &GLH_TITLE, &GLH_DESC, &CAP_LINE_NO, &CAP_LINE_TYPE, &CAP_GL_ACCOUNT, &CAP_DESCRIPTION, &CAP_NTYPE, &CAP_TOTAL_TYPE, &CAP_BALANCE, &CAP_BUDGET, &CAP_VARIANCE, &CAP_PERCENT_VARIANCE, &CAP_PERCENT_OF_TOTAL, &CAP_SOURCE_NO, &CAP_DEBIT_AMOUNT, &CAP_CREDIT_AMOUNT, &CAP_DEBIT, &CAP_CREDIT, &CAP_RATE, &CAP_INVOICE_NO, &CAP_SUBLEDGER_NO, &CAP_SUBLEDGER_NAME, &CAP_HISTORY_AMOUNT, &CAP_ACCOUNT_AMOUNT, &CAP_SOURCE_TYPE, &CAP_SOURCE_DESCRIPTION, &CAP_PROJECT_NO, &CAP_PROJECT_NAME, &UNCLASSIFIED, &TOTAL, &SRC_MATERIAL_IN_USE, &SRC_MATERIAL_RELEASE, &SRC_PRODUCTION_RESULT, &SRC_PRODUCTION_PERIOD_END, &LAYOUT_DELETED, &TOO_MANY_COLUMNS};
} // namespace FinancialReportText
