#include "inventory/InventoryForms.h"

#include "core/DatabaseDM.h"
#include "inventory/ImageItemForm.h"
#include "inventory/InventoryPages.h"
#include "inventory/InputSerialNumberForm.h"
#include "inventory/ItemForm.h"
#include "inventory/ItemsForm.h"
#include "inventory/StockOpnameForm.h"
#include "shell/ShowPage.h"
#include "ui/AnchestorForm.h"
#include "ui/NvPrinter.h"

void RegisterInventoryForms()
{
    RegisterPageForm(QStringLiteral("TfrmItem"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        // a page asked without a key carries "-1": a new item
        QString key = page.RecordIDText().trimmed();
        if (key == QLatin1String("-1"))
            key.clear();
        return CreateForm<TfrmItem>(nullptr, GetIBDatabase(), key, GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmItems"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmItems>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
    RegisterInventoryPageForms();
    // a grid column named ITEMIMAGE opens the item's picture window
    SetShowItemImageProc([](const QString& itemNo) { ShowItemImage(GetIBDatabase(), itemNo); });
    RegisterSerialNumberForms();
    RegisterStockOpnameForms();
}
