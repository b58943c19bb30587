#include "reports/sales/SalesReportText.h"

namespace SalesReportText {
// The texts, one line a text, are listed in SalesReportText.def: TEXT(NAME, "English") is known by the key
// "SALESRPT_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"SALESRPT_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "reports/sales/SalesReportText.def"
#undef TEXT
#undef TEXT_KEYED

const TResStringGroup SalesReportTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "reports/sales/SalesReportText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace SalesReportText
