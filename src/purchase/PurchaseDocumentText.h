#pragma once
// The messages of down-payment invoices of purchase orders and of the project lines of purchase
// documents.

#include "rtl/ResString.h"

namespace PurchaseDocumentText {
extern TResString DP_LARGER_THAN_PO;
} // namespace PurchaseDocumentText
