#pragma once
// The texts of the project reports of the ledger side (the opening balances, the account and
// ledger histories, the summary, the actual cost, the header spreadsheet and the general
// budgets): titles, descriptions, column titles and footer labels, with their English defaults.
#include "rtl/ResString.h"

namespace ProjectLedgerText {
#define TEXT(name, english) extern TResString name;
#include "reports/projects/ProjectLedgerText.def"
#undef TEXT
} // namespace ProjectLedgerText
