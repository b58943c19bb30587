/*
 * Saves a stored vendor payment or purchase invoice again with no change made to it. Registration
 * fills two function slots; each call builds a module on the caller's database and transaction,
 * opens the document by its id and runs RepostAsStored on it.
 */
#include "purchase/PurchaseReposting.h"

#include "purchase/APChequeDM.h"
#include "purchase/APInvoiceDM.h"

#include "ledger/GainOrLoss.h"

void TdmAPCheque::RepostAsStored()
{
    // Held, read back as committed and marked changed: the save writes it whole again.
    BeginEdit();
    SaveCheque();
}

void TdmAPInvoice::RepostAsStored()
{
    BeginEdit();
    SaveInvoice();
}

void RegisterPurchaseReposting()
{
    TGainOrLossServices& services = GainOrLossServices();
    services.RepostVendorPayment = [](TIBDatabase* database, TIBTransaction* transaction, int userID, int id) {
        TdmAPCheque payment(nullptr, database, transaction, id, userID);
        payment.UseBankNumbering = false;
        payment.IsRegisterEvent = false;
        payment.ConnectDatabase();
        payment.OpenCheque(id);
        // The payment must be open by now, since RepostAsStored loads nothing by id itself.
        payment.RepostAsStored();
    };
    services.RepostPurchaseInvoice = [](TIBDatabase* database, TIBTransaction* transaction, int userID, int id) {
        TdmAPInvoice invoice(nullptr, false, userID, transaction, database);
        invoice.IsReposting = true;
        invoice.ConnectDatabase();
        invoice.OpenInvoice(id);
        invoice.RepostAsStored();
    };
}
