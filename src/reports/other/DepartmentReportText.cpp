#include "reports/other/DepartmentReportText.h"

namespace DepartmentReportText {
// The texts, one line a text, are listed in DepartmentReportText.def: TEXT(NAME, "English") is
// known by the key "DEPTRPT_NAME".
#define TEXT(name, english) constinit TResString name{"DEPTRPT_" #name, english};
#include "reports/other/DepartmentReportText.def"
#undef TEXT

const TResStringGroup DepartmentReportTexts{
#define TEXT(name, english) &name,
#include "reports/other/DepartmentReportText.def"
#undef TEXT
};
} // namespace DepartmentReportText
