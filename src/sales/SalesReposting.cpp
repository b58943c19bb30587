#include "sales/SalesReposting.h"

#include "sales/ARInvoiceDM.h"
#include "sales/ARPaymentDM.h"

#include "core/ParentChild.h"
#include "fb/IBSQL.h"
#include "ledger/GainOrLoss.h"
#include "ledger/SalesInvoicePoster.h"

void TdmARPayment::RepostAsStored()
{
    // Held, read back as committed and marked changed: the save writes it whole again.
    BeginEdit();
    SavePayment();
}

void TdmARInvoice::RepostJournal()
{
    // Only a stored invoice has a journal to post again.
    if (FNew || FDeliveryOrder)
        return;
    BeginEdit();
    TIBSQL& q = *FSQL;
    try {
        RunInSavepoint(q, [&] {
            BuildPosting(BuildItemRecords());
            TSalesInvoicePoster(FPoster).Post(q, FPosting);
        });
    } catch (...) {
        q.Close();
        FTakenCosts.reset();
        FReadReceivableDefault.reset();
        throw;
    }
    FModified = false;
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
        invoice.RepostJournal();
    };
}
