#include "sales/SalesReposting.h"

#include "sales/ARInvoiceDM.h"
#include "sales/ARPaymentDM.h"

#include "ledger/GainOrLoss.h"

void TdmARPayment::RepostAsStored()
{
    // Held, read back as committed and marked changed: the save writes it whole again.
    BeginEdit();
    SavePayment();
}

void RegisterSalesReposting()
{
    TGainOrLossServices& services = GainOrLossServices();
    services.RepostCustomerReceipt = [](TIBDatabase* database, TIBTransaction* transaction, int userID, int id) {
        TdmARPayment receipt(nullptr, database, transaction, id, userID);
        receipt.IsRegisterEvent = false;
        receipt.UseBankNumbering = false;
        receipt.ConnectDatabase();
        receipt.OpenPayment(id);
        receipt.RepostAsStored();
    };
    services.RepostSalesInvoice = [](TIBDatabase* database, TIBTransaction* transaction, int userID, int id) {
        TdmARInvoice invoice(nullptr, false, userID, transaction, database);
        invoice.ConnectDatabase();
        invoice.OpenInvoice(id);
        // Only the journal: the invoice's rows, its item history and its owing stay.
        invoice.SetSaveJournalOnly(true);
        invoice.PostInvoiceJournal();
    };
}
