#include "reports/purchase/PersonLedgerText.h"

namespace PersonLedgerText {
// The texts, one line a text, are listed in PersonLedgerText.def: TEXT(NAME, "English") is known by the key
// "LEDGERRPT_NAME".
#define TEXT(name, english) constinit TResString name{"LEDGERRPT_" #name, english};
#include "reports/purchase/PersonLedgerText.def"
#undef TEXT

const TResStringGroup PersonLedgerTexts{
#define TEXT(name, english) &name,
#include "reports/purchase/PersonLedgerText.def"
#undef TEXT
};
} // namespace PersonLedgerText
