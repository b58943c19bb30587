#pragma once
// The texts of the subsidiary ledgers and histories of both sides: report titles and
// descriptions, the captions and kinds of their query objects and the titles and words their
// printed scripts write, with their English defaults.
#include "rtl/ResString.h"

namespace PersonLedgerText {
#define TEXT(name, english) extern TResString name;
#include "reports/purchase/PersonLedgerText.def"
#undef TEXT

} // namespace PersonLedgerText
