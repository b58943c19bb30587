#include "core/AuditText.h"

namespace AuditText {
constinit TResString STR_AUDIT_ITEMSTDCOST{"STR_AUDIT_ITEMSTDCOST", "Standard Items Cost Adjustment"};
constinit TResString STR_AUDIT_SNENTRY{"STR_AUDIT_SNENTRY", "Transaction Serial Numbers"};
constinit TResString STR_AUDIT_MATSTDCOST{"STR_AUDIT_MATSTDCOST", "Material Budget & Price Adj."};
constinit TResString STR_AUDIT_PPA{"STR_AUDIT_PPA", "Work Price Analysis"};
constinit TResString STR_AUDIT_DELETEBEFORE{"STR_AUDIT_DELETEBEFORE", "Delete Audit Before %s"};

// The message tables translate these texts.
const TResStringGroup AuditTexts{&STR_AUDIT_ITEMSTDCOST, &STR_AUDIT_SNENTRY, &STR_AUDIT_MATSTDCOST,
    &STR_AUDIT_PPA, &STR_AUDIT_DELETEBEFORE};
} // namespace AuditText
