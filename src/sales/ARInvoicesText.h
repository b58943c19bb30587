#pragma once
// Texts of the list of sales invoices and delivery orders.

#include "rtl/ResString.h"

namespace ARInvoicesText {
#define TEXT(name, english) extern TResString name;
#include "sales/ARInvoicesText.def"
#undef TEXT
} // namespace ARInvoicesText
