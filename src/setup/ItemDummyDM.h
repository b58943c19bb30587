#pragma once
// The quick-setup grid of items: one in-memory row per item the wizard's page shows (number,
// description, type, units, taxes, price, default warehouse and the opening balance: quantity,
// cost, control quantity, warehouse and date). A posted row is saved through the item module
// with every rule of an item card, its opening balance included (stored as the item's
// opening-balance adjustments, which post the item history and the ledger); a refused row stays
// in edit as typed. An opening balance spread over several warehouses or dates ("SPLIT") is
// typed in the item opening-balance window over the row's own item module, which the grid keeps
// until the row is posted or given up. The grid never commits: the wizard owns the transaction.
#include "core/AnchestorDataModule.h"
#include "data/MemTable.h"
#include "inventory/ItemListFilter.h"
#include <functional>
#include <memory>
class TIBDatabase;
class TIBQuery;
class TIBTransaction;
class TdmItem;
// Which cell asked for a new warehouse.
enum class TFormInsertWH_QS { fiwNone, fiwWarehouseOB, fiwDefaultWH };
class TdmItemDummy : public TAnchestorDataModule {
public:
    TdmItemDummy(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int userID);
    ~TdmItemDummy() override;
    TMemTable* DummyItem() const { return FDummy.get(); }
    // The warehouses a cell offers: "<New Warehouse>" (-2), "SPLIT" (-1) and every warehouse.
    TIBQuery* Warehouses() const { return FWarehouses.get(); }
    bool BasicMode = false;
    // The item type of a new row (0 inventory part, 1 non-inventory part, 2 service; -1 none:
    // the row's type must be chosen).
    int DefaultItemType = -1;
    // The types the grid shows: -1 every leaf item, else that type only (0 also shows type 1
    // items, which the items page keeps with the stock items).
    void SetItemTypeFilter(int type) { FTypeFilter = type; }
    int ItemTypeFilter() const { return FTypeFilter; }
    // Reads the rows again.
    void Reload();
    // The order of the rows from the next reading on: by number, description or type (the kinds
    // of the item list); the kind in force again turns it the other way round.
    void SetItemOrder(int kind) { FOrder.Set(kind); }
    // How many times a typed row was put to the save, taken or refused.
    int PostAttempts() const { return FPostAttempts; }
    void ReopenWarehouses();
    // Puts the row into edit unless it is being inserted or edited.
    void EditRow();
    // The item module of the row being typed (made for it when none is held), holding what
    // the row holds: the opening-balance and additional-units windows edit it.
    TdmItem* RowModule();
    // What the opening-balance window left in the row's module: quantity, cost, control
    // quantity, and the warehouse and date of a single entry or "SPLIT" for several.
    void TakeOpeningBalance();
    // The additional units the row's module holds now.
    void TakeExtraUnits();
    // The item type of a caption, -1 when the caption is none of them, and back.
    static int ItemTypeOfCaption(const QString& caption);
    static QString CaptionOfItemType(int type);
    // The number occurs in a document or in the item history.
    bool ItemHasTransactions(const QString& itemNo);
    std::function<void(const QString& text, bool& cancel)> OnConfirmDelete;
    TDMNotifyEvent OnAfterPost;
    // "SPLIT" was chosen as the opening balance's warehouse.
    TDMNotifyEvent OnMultiWHOB;
    // Given each item module the grid makes for a row, before it is used (the page binds the
    // module's focus requests and its opening-balance window).
    std::function<void(TdmItem& module)> OnBindItemModule;
    // "<New Warehouse>" was chosen in a warehouse cell.
    std::function<void(QObject* sender, TFormInsertWH_QS which)> OnNewWH;
private:
    TDateTime CompanyStartDate() const;
    // The stock date of a row without opening stock.
    TDateTime NewStockDate() const;
    void Load();
    void SaveRow();
    void DeleteRow();
    void Validate(TField* field);
    void CheckInventoryPart(TField* field);
    std::unique_ptr<TdmItem> Module(const QString& itemNo);
    QString DefaultVATCode();
    TIBDatabase* FDatabase;
    TIBTransaction* FTransaction;
    int FUserID;
    int FTypeFilter = -1;
    TItemListOrder FOrder;
    int FPostAttempts = 0;
    bool FLoading = false;
    QString FDisplayDateFormat;
    std::unique_ptr<TMemTable> FDummy;
    std::unique_ptr<TIBQuery> FWarehouses, FDefWarehouses;
    std::unique_ptr<TdmItem> FRowModule;
};
