#include "reports/financial/CashFlowReportText.h"

namespace CashFlowReportText {
// The texts, one line a text, are listed in CashFlowReportText.def: TEXT(NAME, "English") is known by the
// key "CASHFLOW_NAME".
#define TEXT(name, english) constinit TResString name{"CASHFLOW_" #name, english};
#include "reports/financial/CashFlowReportText.def"
#undef TEXT

const TResStringGroup CashFlowReportTexts{
#define TEXT(name, english) &name,
#include "reports/financial/CashFlowReportText.def"
#undef TEXT
};
} // namespace CashFlowReportText
