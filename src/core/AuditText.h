#pragma once
// The texts of the audit trail's descriptions, with their English defaults; the language files
// replace them by key.
#include "rtl/ResString.h"

namespace AuditText {
extern TResString STR_AUDIT_ITEMSTDCOST;    // "Standard Items Cost Adjustment"
extern TResString STR_AUDIT_SNENTRY;        // "Transaction Serial Numbers"
extern TResString STR_AUDIT_MATSTDCOST;     // "Material Budget & Price Adj."
extern TResString STR_AUDIT_PPA;            // "Work Price Analysis"
extern TResString STR_AUDIT_DELETEBEFORE;   // "Delete Audit Before %s"
} // namespace AuditText
