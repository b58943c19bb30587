#pragma once
// The texts of the tax invoices printed away from their sales invoice (English built in; the message tables translate them).

#include "rtl/ResString.h"

namespace SalesTaxInvoiceText {
#define TEXT(name, english) extern TResString name;
#include "sales/SalesTaxInvoiceText.def"
#undef TEXT
extern const TResStringGroup SalesTaxInvoiceTexts;
} // namespace SalesTaxInvoiceText
