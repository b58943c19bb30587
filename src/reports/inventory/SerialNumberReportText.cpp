#include "reports/inventory/SerialNumberReportText.h"

namespace SerialNumberReportText {
// The texts, one line a text, are listed in SerialNumberReportText.def: TEXT(NAME, "English") is
// known by the key "SNRPT_NAME".
#define TEXT(name, english) constinit TResString name{"SNRPT_" #name, english};
#include "reports/inventory/SerialNumberReportText.def"
#undef TEXT

const TResStringGroup SerialNumberReportTexts{
#define TEXT(name, english) &name,
#include "reports/inventory/SerialNumberReportText.def"
#undef TEXT
};
} // namespace SerialNumberReportText
