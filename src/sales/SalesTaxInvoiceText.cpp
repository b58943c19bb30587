#include "sales/SalesTaxInvoiceText.h"

namespace SalesTaxInvoiceText {
// The texts, one line a text, are listed in SalesTaxInvoiceText.def: TEXT(NAME, "English") is known by the
// key "SALESTAXINV_NAME".
#define TEXT(name, english) constinit TResString name{"SALESTAXINV_" #name, english};
#include "sales/SalesTaxInvoiceText.def"
#undef TEXT

// The message tables translate these texts.
const TResStringGroup SalesTaxInvoiceTexts{
#define TEXT(name, english) &name,
#include "sales/SalesTaxInvoiceText.def"
#undef TEXT
};
} // namespace SalesTaxInvoiceText
