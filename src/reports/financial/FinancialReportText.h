#pragma once
// The texts of the financial statements and the ledger history: the default layout titles, the
// report titles and descriptions, the captions of their query objects and their messages, with
// their English defaults.
#include "rtl/ResString.h"

namespace FinancialReportText {
extern TResString INCOME_STATEMENT_TITLE; // "Income Statement"
extern TResString ACCOUNT_CYCLE; // "The parent account chain of account %1 leads back to itself ..."
extern TResString BS_TITLE; // "Balance Sheet (Standard)"
extern TResString BS_DESC; // "Simple Balance Sheet "
extern TResString BSPS_TITLE; // "Balance Sheet (Parent Scontro)"
extern TResString BSPS_DESC;
extern TResString PL_TITLE; // "Profit & Loss (Standard)"
extern TResString PL_DESC;
extern TResString BSMP_TITLE; // "Balance Sheet (Multi Period)"
extern TResString BSMP_DESC;
extern TResString BSMPB_TITLE; // "Balance Sheet (Compare Budget Period)"
extern TResString BSMPB_DESC;
extern TResString ACTUAL; // "Actual"
extern TResString BUDGET; // "Budget"
extern TResString CAP_PERCENT_VAR; // "% Var."
extern TResString GLH_TITLE; // "General Ledger History"
extern TResString GLH_DESC; // "Show Transaction history for certain period. "
extern TResString CAP_LINE_NO;
extern TResString CAP_LINE_TYPE;
extern TResString CAP_GL_ACCOUNT;
extern TResString CAP_DESCRIPTION;
extern TResString CAP_NTYPE;
extern TResString CAP_TOTAL_TYPE;
extern TResString CAP_BALANCE;
extern TResString CAP_BUDGET;
extern TResString CAP_VARIANCE;
extern TResString CAP_PERCENT_VARIANCE;
extern TResString CAP_PERCENT_OF_TOTAL;
extern TResString CAP_SOURCE_NO;
extern TResString CAP_DEBIT_AMOUNT;
extern TResString CAP_CREDIT_AMOUNT;
extern TResString CAP_DEBIT;
extern TResString CAP_CREDIT;
extern TResString CAP_RATE;
extern TResString CAP_INVOICE_NO;
extern TResString CAP_SUBLEDGER_NO;
extern TResString CAP_SUBLEDGER_NAME;
extern TResString CAP_HISTORY_AMOUNT;
extern TResString CAP_ACCOUNT_AMOUNT;
extern TResString CAP_SOURCE_TYPE;
extern TResString CAP_SOURCE_DESCRIPTION;
extern TResString CAP_PROJECT_NO;
extern TResString CAP_PROJECT_NAME;
extern TResString UNCLASSIFIED; // "Unclassified"
extern TResString TOTAL; // "Total"
extern TResString SRC_MATERIAL_IN_USE;
extern TResString SRC_MATERIAL_RELEASE;
extern TResString SRC_PRODUCTION_RESULT;
extern TResString SRC_PRODUCTION_PERIOD_END;
extern TResString LAYOUT_DELETED; // "The statement layout %1 chosen for this report no longer exists ..."
extern TResString TOO_MANY_COLUMNS; // "... %1 amount columns ... %2 ..."
} // namespace FinancialReportText
