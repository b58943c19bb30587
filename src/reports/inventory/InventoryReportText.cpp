#include "reports/inventory/InventoryReportText.h"

namespace InventoryReportText {
// The texts, one line a text, are listed in InventoryReportText.def: TEXT(NAME, "English") is known by the key
// "INVRPT_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"INVRPT_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "reports/inventory/InventoryReportText.def"
#undef TEXT
#undef TEXT_KEYED

const TResStringGroup InventoryReportTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "reports/inventory/InventoryReportText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace InventoryReportText
