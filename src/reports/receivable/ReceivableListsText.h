#pragma once
// The texts of the receivables lists (customer statement, confirmation of receivables,
// outstanding invoices and invoices paid): report titles and descriptions, the captions of their
// query objects and the texts their printed scripts write, with their English defaults.
#include "rtl/ResString.h"

namespace ReceivableListsText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "reports/receivable/ReceivableListsText.def"
#undef TEXT
#undef TEXT_KEYED

} // namespace ReceivableListsText
