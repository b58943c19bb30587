#include "reports/purchase/PayablesReportText.h"

namespace PayablesReportText {
// The texts, one line a text, are listed in PayablesReportText.def: TEXT(NAME, "English") is known by the key
// "PAYRPT_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"PAYRPT_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "reports/purchase/PayablesReportText.def"
#undef TEXT
#undef TEXT_KEYED

const TResStringGroup PayablesReportTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "reports/purchase/PayablesReportText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace PayablesReportText
