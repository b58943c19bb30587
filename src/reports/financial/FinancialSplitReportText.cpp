#include "reports/financial/FinancialSplitReportText.h"

namespace FinancialSplitReportText {
// The texts, one line a text, are listed in FinancialSplitReportText.def: TEXT(NAME, "English") is known by the
// key "FSSPLIT_NAME".
#define TEXT(name, english) constinit TResString name{"FSSPLIT_" #name, english};
#include "reports/financial/FinancialSplitReportText.def"
#undef TEXT

const TResStringGroup FinancialSplitReportTexts{
#define TEXT(name, english) &name,
#include "reports/financial/FinancialSplitReportText.def"
#undef TEXT
};
} // namespace FinancialSplitReportText
