#include "inventory/InventoryForms.h"

#include "core/DatabaseDM.h"
#include "inventory/ImageItemForm.h"
#include "inventory/InventoryPages.h"
#include "inventory/InputSerialNumberForm.h"
#include "inventory/ItemForm.h"
#include "inventory/ItemsForm.h"
#include "inventory/SNTransactionEntriesForm.h"
#include "inventory/StockOpnameForm.h"
#include "reports/inventory/WarehouseReports.h"
#include "ui/ShowPage.h"
#include "ui/AnchestorForm.h"
#include "ui/NvPrinter.h"

void RegisterInventoryForms()
{
    RegisterPageForm(QStringLiteral("TfrmItem"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        // a page asked without a key carries "-1": a new item
        QString key = page.RecordIDText().trimmed();
        if (key == QLatin1String("-1"))
            key.clear();
        auto* card = CreateForm<TfrmItem>(nullptr, GetIBDatabase(), key, GetCurrentUserID());
        // A window that asked for a new item gets its number back once the card saves it.
        const TParamData& params = page.Params();
        if (card && key.isEmpty() && (params.CallerHandle || params.ResultBuffer))
            card->ReplyNewItem(static_cast<QString*>(params.ResultBuffer), params.CallerHandle, params.CallerMessage, QString());
        return card;
    });
    RegisterPageForm(QStringLiteral("TfrmItems"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmItems>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
    RegisterInventoryPageForms();
    // a grid column named ITEMIMAGE opens the item's picture window
    SetShowItemImageProc([](const QString& itemNo) { ShowItemImage(GetIBDatabase(), itemNo); });
    RegisterSerialNumberForms();
    RegisterSerialNumberListForm();
    RegisterStockOpnameForms();
    // The reports the inventory windows print through.
    RegisterInventoryReports();
}
