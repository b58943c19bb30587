#pragma once
// The texts of the account and department lists, the journal reports and the exchange-difference
// reports: titles and descriptions, the captions of their query objects, the names of the
// ledger's source kinds and of the settlement kinds, with their English defaults.
#include "rtl/ResString.h"

namespace JournalReportText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "reports/ledger/JournalReportText.def"
#undef TEXT
#undef TEXT_KEYED
} // namespace JournalReportText
