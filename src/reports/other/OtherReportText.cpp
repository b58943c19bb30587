#include "reports/other/OtherReportText.h"

namespace OtherReportText {
// The texts, one line a text, are listed in OtherReportText.def: TEXT(NAME, "English") is known by
// the key "OTHRPT_NAME".
#define TEXT(name, english) constinit TResString name{"OTHRPT_" #name, english};
#include "reports/other/OtherReportText.def"
#undef TEXT

const TResStringGroup OtherReportTexts{
#define TEXT(name, english) &name,
#include "reports/other/OtherReportText.def"
#undef TEXT
};
} // namespace OtherReportText
