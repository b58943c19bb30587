#pragma once
// The texts of the payables invoices-paid reports (detail and summary): report titles and
// descriptions, the captions of their query objects and the texts their printed scripts write,
// with their English defaults.
#include "rtl/ResString.h"

namespace PayablesInvoicesPaidText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "reports/purchase/PayablesInvoicesPaidText.def"
#undef TEXT
#undef TEXT_KEYED

} // namespace PayablesInvoicesPaidText
