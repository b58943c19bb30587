#include "reports/ledger/JournalReportText.h"

namespace JournalReportText {
// The texts, one line a text, are listed in JournalReportText.def: TEXT(NAME, "English") is known by the key
// "GLJRPT_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"GLJRPT_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "reports/ledger/JournalReportText.def"
#undef TEXT
#undef TEXT_KEYED

const TResStringGroup JournalReportTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "reports/ledger/JournalReportText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace JournalReportText
