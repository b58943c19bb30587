#pragma once
// The vendor a purchase window starts its next new document with: the vendor of the last new
// document of the kind (the last-person table, per document module), when the workstation's
// switch to remember the vendor is on.

class TIBDatabase;
class TIBSQL;

namespace PurchaseVendorMemory {

// The document modules of the last-person table.
constexpr int PurchaseOrderModule = 1;
constexpr int PurchaseReturnModule = 2;
constexpr int PurchaseInvoiceModule = 13;
constexpr int ReceiveItemModule = 14;
constexpr int VendorPaymentModule = 17;

// The vendor to start a new document of the module with; 0 when the switch is off or there is
// none.
int RememberedVendor(TIBSQL& q, int moduleID);
// Keeps the vendor of a new document as the module's last vendor, in a short transaction of its
// own so that two clerks saving at once never wait on each other; a keeping that fails (the row
// held by the other clerk that very moment) is let pass: it is a convenience, not a record.
// q, a statement of the document's own open transaction, first reads whether the vendor is the
// module's last already: then nothing is written.
void RememberVendor(TIBSQL& q, TIBDatabase* database, int moduleID, int vendorID);

} // namespace PurchaseVendorMemory
