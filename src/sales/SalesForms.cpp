#include "sales/SalesForms.h"

#include "core/DatabaseDM.h"
#include "reports/receivable/ReceivableAgingReports.h"
#include "reports/receivable/SubsidiaryLedgerReports.h"
#include "reports/receivable/ReceivableListsReports.h"
#include "reports/sales/SalesReports.h"
#include "sales/ARInvoiceForm.h"
#include "sales/ARInvoicesForm.h"
#include "sales/SalesOrdersForm.h"
#include "sales/SalesOrderForm.h"
#include "ui/ShowPage.h"
#include "ui/AnchestorForm.h"

void RegisterSalesForms()
{
    RegisterSalesReports();
    RegisterReceivableAgingReports();
    RegisterSubsidiaryLedgerReports();
    RegisterReceivableListsReports();
    // A document page asked without a key (or with a negative one) starts a new document; mode 1
    // of the invoice window is the delivery order.
    RegisterPageForm(QStringLiteral("TfrmARInvoice"), [](TShowPage& page, int32_t mode) -> TAnchestorForm* {
        return CreateForm<TfrmARInvoice>(nullptr, GetIBDatabase(), GetCurrentUserID(),
                                         page.RecordID() > 0 ? int(page.RecordID()) : -1, mode == 1);
    });
    // The lists: mode 1 the sales invoices, 0 the delivery orders.
    RegisterPageForm(QStringLiteral("TfrmARInvoices"), [](TShowPage&, int32_t mode) -> TAnchestorForm* {
        // A child of the main window, where its page finds it again by name.
        return CreateForm<TfrmARInvoices>(GetMainWindow(), GetIBDatabase(), GetCurrentUserID(), mode == 0 ? 0 : 1);
    });
    RegisterPageForm(QStringLiteral("TfrmSalesOrders"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmSalesOrders>(GetMainWindow(), GetIBDatabase(), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmQuotations"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmQuotations>(GetMainWindow(), GetIBDatabase(), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmSalesOrder"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmSalesOrder>(nullptr, GetIBDatabase(), GetCurrentUserID(),
                                          page.RecordID() > 0 ? int(page.RecordID()) : -1);
    });
    RegisterPageForm(QStringLiteral("TfrmQuotation"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmQuotation>(nullptr, GetIBDatabase(), GetCurrentUserID(),
                                         page.RecordID() > 0 ? int(page.RecordID()) : -1);
    });
}
