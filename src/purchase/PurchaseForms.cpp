#include "purchase/PurchaseForms.h"

#include "core/DatabaseDM.h"
#include "purchase/APChequeForm.h"
#include "purchase/APInvoiceForm.h"
#include "purchase/APInvoicesForm.h"
#include "purchase/PurchaseOrderForm.h"
#include "purchase/PurchaseOrdersForm.h"
#include "purchase/RequisitionsForm.h"
#include "purchase/RequisitionForm.h"
#include "reports/purchase/PayablesLedgerReports.h"
#include "reports/purchase/PayablesInvoicesPaid.h"
#include "reports/purchase/PayablesReports.h"
#include "reports/purchase/PurchaseListReports.h"
#include "ui/ShowPage.h"
#include "ui/AnchestorForm.h"

void RegisterPurchaseForms()
{
    RegisterPurchaseListReports();
    RegisterPayablesReports();
    RegisterPayablesLedgerReports();
    RegisterPayablesInvoicesPaid();
    // A document page asked without a key (or with a negative one) starts a new document.
    // Key -2 with an item number (the reorder reminder): a new order for that item.
    RegisterPageForm(QStringLiteral("TfrmPurchaseOrder"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        const QString itemNo = page.Params().Text1.trimmed();
        const int id = page.RecordID() > 0 ? int(page.RecordID()) : page.RecordID() == -2 && !itemNo.isEmpty() ? -2 : -1;
        return CreateForm<TfrmPurchaseOrder>(nullptr, GetIBDatabase(), GetCurrentUserID(), id,
                                             id == -2 ? itemNo : QString());
    });
    RegisterPageForm(QStringLiteral("TfrmRequisition"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmRequisition>(nullptr, GetIBDatabase(), GetCurrentUserID(),
                                           page.RecordID() > 0 ? int(page.RecordID()) : -1);
    });
    // A list opened as a page opens its documents as pages too: in the main window, with the
    // clerk's rights checked.
    RegisterPageForm(QStringLiteral("TfrmPurchaseOrders"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return OpeningPages(CreateForm<TfrmPurchaseOrders>(nullptr, GetIBDatabase(), GetCurrentUserID()),
                            "TShowPage_PurchaseOrder");
    });
    RegisterPageForm(QStringLiteral("TfrmReqs"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmReqs>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
    // The purchase invoice (mode 0) and the receive item (mode 1); a new invoice may come with the
    // vendor and the receive item it bills, a new document with the vendor and the purchase order
    // (its number) it takes in, a new down-payment invoice with the order (its ID, Int5).
    RegisterPageForm(QStringLiteral("TfrmAPInvoice"), [](TShowPage& page, int32_t mode) -> TAnchestorForm* {
        auto* form = CreateForm<TfrmAPInvoice>(nullptr, GetIBDatabase(), GetCurrentUserID(),
                                               page.RecordID() > 0 ? int(page.RecordID()) : -1, mode == 1,
                                               int(page.Params().Int1), int(page.Params().Int2), page.Params().Text1,
                                               int(page.Params().Int5));
        // A due row of a recurring schedule, or (row 0) a memorized transaction.
        if (form && page.RecordID() <= 0)
            form->StartFromRecurring(int(page.Params().Int3), int(page.Params().Int4));
        return form;
    });
    // A vendor payment; "-2" with a vendor and an invoice pays that invoice's owing, "-1" with
    // both its fiscal owing.
    RegisterPageForm(QStringLiteral("TfrmAPCheque"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        int id = page.RecordID() > 0 ? int(page.RecordID()) : -1;
        if (id < 0 && page.RecordIDText().trimmed() == QLatin1String("-2"))
            id = -2;
        // "-3" with a vendor and an order: a down payment of the order.
        if (id < 0 && page.RecordIDText().trimmed() == QLatin1String("-3"))
            id = -3;
        return CreateForm<TfrmAPCheque>(nullptr, GetIBDatabase(), id, int(page.Params().Int1), int(page.Params().Int2),
                                        GetCurrentUserID());
    });
    // The lists of purchase invoices (mode 1), receive items (mode 0) and vendor payments.
    RegisterPageForm(QStringLiteral("TfrmAPInvoices"), [](TShowPage&, int32_t mode) -> TAnchestorForm* {
        return OpeningPages(CreateForm<TfrmAPInvoices>(nullptr, GetIBDatabase(), GetCurrentUserID(), mode == 1),
                            mode == 1 ? "TShowPage_PurchaseInvoice" : "TShowPage_ReceiptItem");
    });
    RegisterPageForm(QStringLiteral("TfrmAPCheques"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return OpeningPages(CreateForm<TfrmAPCheques>(nullptr, GetIBDatabase(), GetCurrentUserID()),
                            "TShowPage_VendorPayment");
    });
}
