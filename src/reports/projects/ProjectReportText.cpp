#include "reports/projects/ProjectReportText.h"

namespace ProjectReportText {
// The texts, one line a text, are listed in ProjectReportText.def: TEXT(NAME, "English") is
// known by the key "PRJRPT_NAME".
#define TEXT(name, english) constinit TResString name{"PRJRPT_" #name, english};
#include "reports/projects/ProjectReportText.def"
#undef TEXT

const TResStringGroup ProjectReportTexts{
#define TEXT(name, english) &name,
#include "reports/projects/ProjectReportText.def"
#undef TEXT
};
} // namespace ProjectReportText
