#pragma once
// Messages and captions of the period end (their English defaults).

#include "posting/PostingText.h"
#include "rtl/ResString.h"

namespace PeriodEndText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "ledger/PeriodEndText.def"
#undef TEXT
#undef TEXT_KEYED
using PostingText::INVALID_MONTH;
using PostingText::INVALID_YEAR;
} // namespace PeriodEndText
