#include "purchase/PurchaseForms.h"

#include "core/DatabaseDM.h"
#include "purchase/PurchaseOrderForm.h"
#include "purchase/PurchaseOrdersForm.h"
#include "purchase/RequisitionForm.h"
#include "shell/ShowPage.h"
#include "ui/AnchestorForm.h"

void RegisterPurchaseForms()
{
    // A document page asked without a key (or with a negative one) starts a new document.
    RegisterPageForm(QStringLiteral("TfrmPurchaseOrder"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmPurchaseOrder>(nullptr, GetIBDatabase(), GetCurrentUserID(),
                                             page.RecordID() > 0 ? int(page.RecordID()) : -1);
    });
    RegisterPageForm(QStringLiteral("TfrmRequisition"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmRequisition>(nullptr, GetIBDatabase(), GetCurrentUserID(),
                                           page.RecordID() > 0 ? int(page.RecordID()) : -1);
    });
    RegisterPageForm(QStringLiteral("TfrmPurchaseOrders"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmPurchaseOrders>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmReqs"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmRequisitions>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
}
