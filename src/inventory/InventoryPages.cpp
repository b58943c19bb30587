/*
 * Ties the names of inventory forms to functions that build them, and describes the warehouse and
 * item category lists as data for a shared list form. Registering creates no window: each function
 * runs when its page is opened, and reads the database and the current user at that moment. Cards
 * take their record from the page, while the list forms ignore it. The two list descriptions are
 * built anew for each opening, so a change made to one does not carry over to the next.
 */
#include "inventory/InventoryPages.h"

#include "core/DatabaseDM.h"
#include "inventory/AdjInvtoriesForm.h"
#include "inventory/AdjustForm.h"
#include "inventory/AssemblyFrm.h"
#include "inventory/HistItemForm.h"
#include "inventory/ItemByWarehsForm.h"
#include "inventory/ItemCategoryDM.h"
#include "inventory/ItemCategoryForm.h"
#include "inventory/MaterialStdCostForm.h"
#include "inventory/MaterialStdCostsForm.h"
#include "inventory/StockTransForm.h"
#include "inventory/StockTransfersForm.h"
#include "inventory/WarehouseDM.h"
#include "inventory/WarehouseForm.h"
#include "rtl/ResString.h"
#include "ui/MasterRecordList.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "ui/AnchestorForm.h"

namespace InventoryPageText {
// constinit has these texts initialised at compile time, so the group below can take their
// addresses whatever the order of start-up across source files.
constinit TResString WAREHOUSE_FIND_HINT{"WAREHOUSELIST_FIND_HINT", "Find by warehouse name"};
constinit TResString CATEGORY_FIND_HINT{"ITEMCATEGORYLIST_FIND_HINT", "Find by category name"};

// The message tables translate these texts.
const TResStringGroup InventoryPageTexts{&WAREHOUSE_FIND_HINT, &CATEGORY_FIND_HINT};
} // namespace InventoryPageText

namespace {

// A card made from what the page carries: the caller's window and reply message, the record.
template <class TForm>
void RegisterCard(const QString& formClass)
{
    // Fits a form whose constructor takes the owner, database, caller's window, reply message,
    // record ID and user in this order. Forms with another constructor are registered by hand in
    // RegisterInventoryPageForms.
    RegisterPageForm(formClass, [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TForm>(nullptr, GetIBDatabase(), page.Params().CallerHandle, page.Params().CallerMessage,
                                 page.RecordID(), GetCurrentUserID());
    });
}

} // namespace

TMasterListKind WarehouseListKind()
{
    // The values are matched to the members by position, so the empty string and the null pointer
    // among them hold places and cannot be dropped.
    TMasterListKind kind{QStringLiteral("frmWarehouses"),
            QStringLiteral("Warehouses"),
            QStringLiteral("TShowPage_Warehouse"),
            {QStringLiteral("NAME"), QStringLiteral("DESCRIPTION"), QStringLiteral("ADDRESS1"), QStringLiteral("PIC")},
            [](QObject* owner, TIBDatabase* db, int userID) -> TMasterRecordDM* {
                return new TdmWarehouse(owner, db, nullptr, 0, 0, -1, 1, userID);
            },
            QString(),
            QStringLiteral("NAME"),
            nullptr,
            &InventoryPageText::WAREHOUSE_FIND_HINT,
            QStringLiteral("TNvxReportWarehouseList")};
    // "Print by Warehouse": the movements of every item in the selected warehouse, each with its
    // opening and running balance there, for the report's default period.
    kind.PopupCommands.push_back({QStringLiteral("popPrintbyWarehouse"), QStringLiteral("&Print by Warehouse"),
                                  [](TfrmMasterRecordList& list) {
                                      const QString name = list.CurrentText(QStringLiteral("NAME"));
                                      // Without a current warehouse name there is nothing to
                                      // filter on, so the command does nothing.
                                      if (name.isEmpty())
                                          return;
                                      TShowPage_Report page(QStringLiteral("TNvxReportMutationByItemByWarehouse"));
                                      // The filter has three parts separated by "#": the field,
                                      // the operator and a list in brackets. Here the list holds
                                      // one name, put through QuotedFilterText because it is free
                                      // text.
                                      page.AddFilter(QStringLiteral("MUTASIBYITEM_WAREHOUSEID.NAME#in#(%1)")
                                                         .arg(TfrmList::QuotedFilterText(name)));
                                      page.Preview();
                                  }});
    return kind;
}

TMasterListKind ItemCategoryListKind()
{
    // Filled by position like the warehouse kind, with one more value at the end, the sort order
    // by name.
    TMasterListKind kind{QStringLiteral("frmItemCategories"),
            QStringLiteral("Item Categories"),
            QStringLiteral("TShowPage_ItemCategory"),
            {QStringLiteral("NAME")},
            [](QObject* owner, TIBDatabase* db, int userID) -> TMasterRecordDM* {
                return new TdmItemCategory(owner, db, nullptr, 0, 0, -1, 1, userID);
            },
            QString(),
            QStringLiteral("NAME"),
            nullptr,
            &InventoryPageText::CATEGORY_FIND_HINT,
            QStringLiteral("TNvxReportItemCategory"),
            QStringLiteral("ITEMCATEGORY.NAME ASC")};
    // The item-category kind of the import wizard.
    kind.ImportKind = 9;
    return kind;
}

// Each name given here is the key under which a page finds its form, so it has to match the name
// the openers use. The functions capture nothing and can be called any number of times.
void RegisterInventoryPageForms()
{
    RegisterCard<TfrmWarehouse>(QStringLiteral("TfrmWarehouse"));
    RegisterCard<TfrmItemCategory>(QStringLiteral("TfrmItemCategory"));
    RegisterPageForm(QStringLiteral("TfrmWarehouses"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        // The list kind is made at opening, inside the function, so each window gets its own copy
        // with its own popup commands.
        return CreateForm<TfrmMasterRecordList>(nullptr, WarehouseListKind(), GetIBDatabase(), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmItemCategories"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmMasterRecordList>(nullptr, ItemCategoryListKind(), GetIBDatabase(), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmItemByWarehs"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmItemByWarehs>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmStockTransfers"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmStockTransfers>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmStockTrans"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmStockTrans>(nullptr, GetIBDatabase(), GetCurrentUserID(), page.RecordID());
    });
    RegisterPageForm(QStringLiteral("TfrmAdjust"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        bool ok = false;
        const int id = page.RecordIDText().trimmed().toInt(&ok);
        // Only a whole number above zero counts as a record: "12" opens 12, while "", "abc", "0"
        // and "-1" give -1. The material standard cost card below follows the same rule.
        return CreateForm<TfrmAdjust>(nullptr, GetIBDatabase(), GetCurrentUserID(), ok && id > 0 ? id : -1);
    });
    RegisterPageForm(QStringLiteral("TfrmMaterialStdCost"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        bool ok = false;
        const int id = page.RecordIDText().trimmed().toInt(&ok);
        return CreateForm<TfrmMaterialStdCost>(nullptr, GetIBDatabase(), GetCurrentUserID(), ok && id > 0 ? id : -1);
    });
    RegisterPageForm(QStringLiteral("TfrmAdjInventories"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmAdjInventories>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmMaterialStdCosts"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        // This list gets the main window as its owner, where the other forms registered here are
        // created without one.
        return CreateForm<TfrmMaterialStdCosts>(GetMainWindow(), GetIBDatabase(), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmAssembly"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        const QString key = page.RecordIDText().trimmed();
        // This card takes its key as text and is given "-1" when the page carries none, so its
        // constructor does not receive an empty key.
        return CreateForm<TfrmAssembly>(nullptr, GetCurrentUserID(), key.isEmpty() ? QStringLiteral("-1") : key, GetIBDatabase());
    });
    RegisterPageForm(QStringLiteral("TfrmHistItem"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        QString key = page.RecordIDText().trimmed();
        // The reverse of the assembly card: here "-1" is turned into an empty key, so the history
        // form sees one form of "no item".
        if (key == QLatin1String("-1"))
            key.clear();
        return CreateForm<TfrmHistItem>(nullptr, GetIBDatabase(), key, GetCurrentUserID());
    });
}
