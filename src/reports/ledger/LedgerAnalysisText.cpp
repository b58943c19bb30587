#include "reports/ledger/LedgerAnalysisText.h"

namespace LedgerAnalysisText {
// The texts, one line a text, are listed in LedgerAnalysisText.def: TEXT(NAME, "English") is known by the
// key "GLANALYSIS_NAME".
#define TEXT(name, english) constinit TResString name{"GLANALYSIS_" #name, english};
#include "reports/ledger/LedgerAnalysisText.def"
#undef TEXT

const TResStringGroup LedgerAnalysisTexts{
#define TEXT(name, english) &name,
#include "reports/ledger/LedgerAnalysisText.def"
#undef TEXT
};
} // namespace LedgerAnalysisText
