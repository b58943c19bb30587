#pragma once
// The quick-setup grid of items: one in-memory row per item the wizard's page shows (number,
// description, type, unit, price and the opening balance: quantity, cost, warehouse and date).
// A posted row is saved through the item module with every rule of an item card, its opening
// balance included (stored as the item's opening-balance adjustment, which posts the item
// history and the ledger); a refused row stays in edit as typed. The grid never commits: the
// wizard owns the transaction.
#include "core/AnchestorDataModule.h"
#include "data/MemTable.h"
#include <functional>
#include <memory>
class TIBDatabase;
class TIBTransaction;
class TdmItem;
class TdmItemDummy : public TAnchestorDataModule {
public:
    TdmItemDummy(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int userID);
    ~TdmItemDummy() override;
    TMemTable* DummyItem() const { return FDummy.get(); }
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
    // The item type of a caption, -1 when the caption is none of them, and back.
    static int ItemTypeOfCaption(const QString& caption);
    static QString CaptionOfItemType(int type);
    // The row's number, description and opening balance as its item now holds them.
    std::function<void(const QString& text, bool& cancel)> OnConfirmDelete;
    TDMNotifyEvent OnAfterPost;
private:
    void Load();
    void SaveRow();
    void DeleteRow();
    std::unique_ptr<TdmItem> Module(const QString& itemNo);
    int WarehouseByName(const QString& name);
    TIBDatabase* FDatabase;
    TIBTransaction* FTransaction;
    int FUserID;
    int FTypeFilter = -1;
    bool FLoading = false;
    std::unique_ptr<TMemTable> FDummy;
};
