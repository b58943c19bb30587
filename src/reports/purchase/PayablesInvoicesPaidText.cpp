#include "reports/purchase/PayablesInvoicesPaidText.h"

namespace PayablesInvoicesPaidText {
// The texts, one line a text, are listed in PayablesInvoicesPaidText.def: TEXT(NAME, "English") is known by the key
// "APPAID_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"APPAID_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "reports/purchase/PayablesInvoicesPaidText.def"
#undef TEXT
#undef TEXT_KEYED

const TResStringGroup PayablesInvoicesPaidTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "reports/purchase/PayablesInvoicesPaidText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace PayablesInvoicesPaidText
