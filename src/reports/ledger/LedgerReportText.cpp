#include "reports/ledger/LedgerReportText.h"

namespace LedgerReportText {
// The texts, one line a text, are listed in LedgerReportText.def: TEXT(NAME, "English") is known by the key
// "GLRPT_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"GLRPT_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "reports/ledger/LedgerReportText.def"
#undef TEXT
#undef TEXT_KEYED

const TResStringGroup LedgerReportTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "reports/ledger/LedgerReportText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace LedgerReportText
