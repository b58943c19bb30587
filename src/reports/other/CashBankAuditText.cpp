#include "reports/other/CashBankAuditText.h"

namespace CashBankAuditText {
// The texts, one line a text, are listed in CashBankAuditText.def: TEXT(NAME, "English") is known by
// the key "CBRPT_NAME".
#define TEXT(name, english) constinit TResString name{"CBRPT_" #name, english};
#include "reports/other/CashBankAuditText.def"
#undef TEXT

const TResStringGroup CashBankAuditTexts{
#define TEXT(name, english) &name,
#include "reports/other/CashBankAuditText.def"
#undef TEXT
};
} // namespace CashBankAuditText
