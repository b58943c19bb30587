#include "reports/framework/ReportFrameworkText.h"

namespace ReportFrameworkText {
// The texts, one line a text, are listed in ReportFrameworkText.def: TEXT(NAME, "English") is known by the key
// "RPTFW_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own;
// TEXT_ELSEWHERE(NAME) is a text of another file the group lists.
#define TEXT(name, english) constinit TResString name{"RPTFW_" #name, english};
#define TEXT_ELSEWHERE(name)
#include "reports/framework/ReportFrameworkText.def"
#undef TEXT
#undef TEXT_ELSEWHERE

// The message tables translate these texts.
const TResStringGroup ReportFrameworkTexts{
#define TEXT(name, english) &name,
#define TEXT_ELSEWHERE(name) &name,
#include "reports/framework/ReportFrameworkText.def"
#undef TEXT
#undef TEXT_ELSEWHERE
};
} // namespace ReportFrameworkText
