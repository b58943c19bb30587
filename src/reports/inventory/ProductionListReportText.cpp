#include "reports/inventory/ProductionListReportText.h"

namespace ProductionListReportText {
// The texts, one line a text, are listed in ProductionListReportText.def: TEXT(NAME, "English") is known by
// the key "PLR_NAME".
#define TEXT(name, english) constinit TResString name{"PLR_" #name, english};
#include "reports/inventory/ProductionListReportText.def"
#undef TEXT

const TResStringGroup ProductionListReportTexts{
#define TEXT(name, english) &name,
#include "reports/inventory/ProductionListReportText.def"
#undef TEXT
};
} // namespace ProductionListReportText
