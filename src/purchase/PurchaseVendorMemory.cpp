/*
 * Reads the remembered vendor only while the workstation's preference is on, and stores it
 * whatever the preference says.
 */
#include "purchase/PurchaseVendorMemory.h"

#include "core/PreferenceData.h"
#include "core/UtilityMasterRecord.h"
#include "fb/IBSQL.h"
#include "ledger/MemorizeDetailForm.h"

#include <exception>

namespace PurchaseVendorMemory {

int RememberedVendor(TIBSQL& q, int moduleID)
{
    if (!TPreferenceData::GetRememberVendor())
        return 0;
    const int vendor = GetLastPersonID(q, moduleID);
    return vendor > 0 ? vendor : 0;
}

void RememberVendor(TIBSQL& q, TIBDatabase* database, int moduleID, int vendorID)
{
    if (!database || vendorID <= 0)
        return;
    try {
        if (GetLastPersonID(q, moduleID) == vendorID)
            return;
        // The lambda's q hides the parameter: this write goes through the statement of the
        // separate transaction, not the document's.
        RunInOwnTransaction(database, [&](TIBSQL& q) { SetLastPersonID(q, moduleID, vendorID); });
    } catch (const std::exception&) {
    }
}

} // namespace PurchaseVendorMemory
