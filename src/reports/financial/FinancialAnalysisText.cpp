#include "reports/financial/FinancialAnalysisText.h"

namespace FinancialAnalysisText {
// The texts, one line a text, are listed in FinancialAnalysisText.def: TEXT(NAME, "English") is known by the
// key "FSANALYSIS_NAME".
#define TEXT(name, english) constinit TResString name{"FSANALYSIS_" #name, english};
#include "reports/financial/FinancialAnalysisText.def"
#undef TEXT

const TResStringGroup FinancialAnalysisTexts{
#define TEXT(name, english) &name,
#include "reports/financial/FinancialAnalysisText.def"
#undef TEXT
};
} // namespace FinancialAnalysisText
