#include "projects/LabourCostText.h"

namespace LabourCostText {
// The texts, one line a text, are listed in LabourCostText.def: TEXT(NAME, "English") is known by
// the key "LABOURCOST_NAME".
#define TEXT(name, english) constinit TResString name{"LABOURCOST_" #name, english};
#include "projects/LabourCostText.def"
#undef TEXT

// The message tables translate these texts.
const TResStringGroup LabourCostTexts{
#define TEXT(name, english) &name,
#include "projects/LabourCostText.def"
#undef TEXT
};
} // namespace LabourCostText
