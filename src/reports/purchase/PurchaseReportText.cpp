#include "reports/purchase/PurchaseReportText.h"

namespace PurchaseReportText {
// The texts, one line a text, are listed in PurchaseReportText.def: TEXT(NAME, "English") is known by the key
// "PURCHRPT_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"PURCHRPT_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "reports/purchase/PurchaseReportText.def"
#undef TEXT
#undef TEXT_KEYED

const TResStringGroup PurchaseReportTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "reports/purchase/PurchaseReportText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace PurchaseReportText
