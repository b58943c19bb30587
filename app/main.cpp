#include <QtWidgets/QApplication>
#include "rtl/Heap.h"
#include "shell/MainForm.h"
#include "shell/Startup.h"
#include "ui/ThemedDBGrid.h"
#include "model/NvModelRegistration.h"
#include "setup/SetupCardForms.h"
#include "ledger/LedgerForms.h"
#include "inventory/InventoryForms.h"
#include "purchase/DebitMemoForm.h"
#include "purchase/PurchaseForms.h"
#include "sales/ARPaymentForm.h"
#include "sales/SalesReturnForms.h"
#include "sales/SalesForms.h"
#include "ledger/ItemUpdateUnit.h"
#include "ledger/JVForm.h"
#include "setup/QuickSetupForm.h"
int main(int argc, char** argv)
{
    ConfigureProcessHeap();
    PrepareProcessStart();
    QApplication app(argc, argv);
    PrepareApplication();
    // Plain data grids made anywhere in the program come out themed.
    InstallThemedDBGridFactory();
    // The business-object classes, found by name, XML element and transaction type.
    RegisterBusinessObjects();
    // The master-record cards and their lists, opened by the pages under their form class names.
    RegisterSetupCardForms();
    // The journal voucher, other payment and other deposit windows and their lists.
    RegisterJournalVoucherForms();
    // The account card, the chart of accounts and the account history.
    RegisterLedgerForms();
    // The item card and the item list.
    RegisterInventoryForms();
    // The purchase order and requisition windows and their lists.
    RegisterPurchaseForms();
    RegisterPurchaseReturnForms();
    // The customer receipt window and list.
    RegisterReceiptForms();
    // The quick-setup wizard.
    RegisterQuickSetupForms();
    // The sales return window, the returned-goods service windows and the salesman card.
    RegisterSalesReturnForms();
    // The sales invoice, delivery order, sales order and quotation windows.
    RegisterSalesForms();
    // Deleted documents take their lines out of the item history through the item posters.
    RegisterItemHistoryRemover();
    // The company commands of the main window reach the modules that carry them out.
    ConnectCompanyModules();
    TfrmMain* mainWindow = CreateMainWindows();
    QuitOnTerminationSignals(mainWindow);
    mainWindow->showMaximized();
    const int result = app.exec();
    FinishProcess(mainWindow);
    return result;
}
