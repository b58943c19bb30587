#include "reports/financial/FinancialReportText.h"

namespace FinancialReportText {
// The texts, one line a text, are listed in FinancialReportText.def: TEXT(NAME, "English") is known by the key
// "FSRPT_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"FSRPT_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "reports/financial/FinancialReportText.def"
#undef TEXT
#undef TEXT_KEYED

const TResStringGroup FinancialReportTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "reports/financial/FinancialReportText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace FinancialReportText
