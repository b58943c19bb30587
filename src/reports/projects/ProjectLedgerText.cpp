#include "reports/projects/ProjectLedgerText.h"

namespace ProjectLedgerText {
// The texts, one line a text, are listed in ProjectLedgerText.def: TEXT(NAME, "English") is
// known by the key "PRJLED_NAME".
#define TEXT(name, english) constinit TResString name{"PRJLED_" #name, english};
#include "reports/projects/ProjectLedgerText.def"
#undef TEXT

const TResStringGroup ProjectLedgerTexts{
#define TEXT(name, english) &name,
#include "reports/projects/ProjectLedgerText.def"
#undef TEXT
};
} // namespace ProjectLedgerText
