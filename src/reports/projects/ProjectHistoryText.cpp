#include "reports/projects/ProjectHistoryText.h"

namespace ProjectHistoryText {
// The texts, one line a text, are listed in ProjectHistoryText.def: TEXT(NAME, "English") is
// known by the key "PRJHIS_NAME".
#define TEXT(name, english) constinit TResString name{"PRJHIS_" #name, english};
#include "reports/projects/ProjectHistoryText.def"
#undef TEXT

const TResStringGroup ProjectHistoryTexts{
#define TEXT(name, english) &name,
#include "reports/projects/ProjectHistoryText.def"
#undef TEXT
};
} // namespace ProjectHistoryText
